#include "orders/PagamentosOs.h"
#include "context/Escolha.h"

#include "core/FormaPagamento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/PagamentosVenda.h"
#include "orders/Os.h"
#include "posting/BaixaPagamento.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "posting/RecebimentoDocumento.h"
#include "core/Utf8.h"

#include <QDialog>

TPagamentosOs::TPagamentosOs(TDMPrincipal& principal, TOs& os) : m_p(principal), m_os(os)
{
    AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        return Janelas::AbreModalEsmaecido(sClasse, m_p, pai, props);
    };
    EscolheJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
        return Janelas::AbreEscolhaEsmaecido(sClasse, m_p, pai, props).escolha;
    };
}

int TPagamentosOs::abre(const QString& sClasse, const Janelas::Propriedades& props) { return AbreJanela(sClasse, props); }

void TPagamentosOs::releOs()
{
    if (m_os.TemOS())
        m_os.Abre(m_os.Codigo());
    Abre();
}

void TPagamentosOs::Abre()
{
    Pagamentos.clear();
    iCodFatura = -2;
    if (!m_os.TemOS())
        return;
    const int fatura = m_os.CodigoFatura();
    if (fatura <= 0)
        return;
    iCodFatura = fatura;
    TPgtFatura f(m_p);
    f.icodFatura = fatura;
    f.AbrePagamentos();
    Pagamentos = f.Pagamentos;
}

QString TPagamentosOs::TipoPgt(const QString& sTipo)
{
    const QString t = sTipo.trimmed();
    const QString texto = TPgtFatura::TextoTipo(t);
    // A kind without a name of its own (a portfolio row, say) shows none.
    return texto == t ? QString() : texto;
}

QString TPagamentosOs::Detalhes(const TPagamentoFatura& p)
{
    const QString t = p.sTipo.trimmed();
    if (t == Codigo(TFormaPagamento::Cartao))
        return p.sBandeira.trimmed() + QLatin1Char(' ') + p.sTipoCard.trimmed() + s(" Nº aut: ") + p.sNumApr.trimmed();
    if (t == Codigo(TFormaPagamento::Cheque))
        return s("Nº: ") + p.sNumero.trimmed() + s(" - ") + p.sBanco.trimmed() + s(" Ag: ") + p.sAgencia.trimmed();
    if (t == Codigo(TFormaPagamento::Boleto)) {
        const QString numero = p.sNosNum.trimmed().isEmpty() ? p.sNumero.trimmed() : p.sNosNum.trimmed();
        return s("Nº: ") + numero + QLatin1Char(' ') + p.sBanco.trimmed();
    }
    if (t == Codigo(TFormaPagamento::Vale))
        return s("Nº: ") + p.sNumero.trimmed();
    return QString();
}

QString TPagamentosOs::Data(const TPagamentoFatura& p)
{
    return p.dataPgt.isValid() ? p.dataPgt.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

bool TPagamentosOs::AlteraBaixa(int iLinha, bool bBaixa)
{
    if (iLinha < 0 || iLinha >= Pagamentos.size())
        return false;
    const bool mudou = BaixaPagamento::Altera(m_p, Pagamentos.at(iLinha).iCodPgt, bBaixa,
                                              [this](const QString& sClasse, const Janelas::Propriedades& props) {
                                                  return abre(sClasse, props);
                                              });
    releOs();
    return mudou;
}

bool TPagamentosOs::AlteraObservacao(int iLinha)
{
    if (iLinha < 0 || iLinha >= Pagamentos.size()) {
        m_p.Mensagens().Aviso(s("Nenhum recebimento selecionado para ser alterado."), kAviso);
        return false;
    }
    const TPagamentoFatura p = Pagamentos.at(iLinha);
    const auto r = RecebimentoDocumento::AlteraObservacao(
        m_p, p.iCodPgt, p.sObs, iCodFatura, EscolheJanela);
    if (r == RecebimentoDocumento::TObservacao::Cancelada)
        return false;
    Abre();
    return r == RecebimentoDocumento::TObservacao::Gravada;
}

bool TPagamentosOs::Recebimento()
{
    if (!m_os.TemOS())
        return false;
    abre(QStringLiteral("TFrmPgtOs"), {{"iCodOS", m_os.Codigo()}, {"bAltData", m_p.TemAutorizacaoAcesso(kTelaAlteraData)}});
    releOs();
    return true;
}
