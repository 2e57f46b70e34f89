#include "receivables/PgtCartOs.h"

#include "core/FormaPagamento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "receivables/Parcelamento.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "posting/Querys1.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QVariant>

namespace {

TFrmQuerys1& querysPgtCartOs(TDMPrincipal& p)
{
    if (!p.DM1)
        p.DM1 = new TFrmQuerys1(p, &p);
    return *p.DM1;
}

// The amount refused while the portfolio is read under the customer's lock: nothing is written.
struct TForaDoLimitePgtCartOs {};

} // namespace

QString TPgtCartOs::kMsgLimite()
{
    return s("O valor a ser pago em carteira é superior ao limite do cliente. Consulte a gerência.\n"
             "Caso os dados do cliente tenham sido atualizados, clique em: ATUALIZAR - para que as alterações "
             "entrem em vigor.");
}

QString TPgtCartOs::RazaoSocial() const
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli})
        .toString()
        .trimmed()
        .toUpper();
}

bool TPgtCartOs::ClienteExiste() const
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT 1 FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli}).isValid();
}

TCentavos TPgtCartOs::LimiteCadastro() const
{
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_LIM_CSG FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli}));
}

void TPgtCartOs::RecalcValues()
{
    const TFrmQuerys1::TCarteira c = querysPgtCartOs(m_p).NovoRecalcCart(iCodCli, false);
    iLimite = c.iLimite;
    iLimiteDisp = c.iLimiteDisp;
}

void TPgtCartOs::Atualiza()
{
    RecalcValues();
    m_p.Mensagens().Informacao(s("Dados atualizados!."), s("Informação"));
}

bool TPgtCartOs::Lanca(const QString& sValor)
{
    recusa = TRecusa::Nenhuma;
    iCodPgt = -1;
    RecalcValues();
    if (sValor.trimmed().isEmpty()) {
        recusa = TRecusa::Vazio;
        m_p.Mensagens().Aviso(s("O valor do pagamento deve ser preenchido."), s("Aviso"));
        return false;
    }
    double dPgt = 0;
    if (!Texto::LeNumero(sValor, dPgt) || !qIsFinite(dPgt)) {
        recusa = TRecusa::Invalido;
        m_p.Mensagens().Aviso(s("Valor inválido."), s("Aviso"));
        return false;
    }
    const TCentavos iPgt = TCentavos::DeReais(dPgt);
    // Nothing or less than nothing on the portfolio would lower the customer's open debt and pass
    // the limit with the next posting.
    if (!iPgt.Positivo()) {
        recusa = TRecusa::NaoPositivo;
        m_p.Mensagens().Aviso(s("O valor do pagamento deve ser maior que zero."), s("Aviso"));
        return false;
    }
    TModoParcela modo;
    modo.iCodOs = iCodOS;
    const QDateTime agora = m_p.DataHoraServidor();
    // The limit is decided again inside the unit of work, under the customer's lock, so that what
    // the screen showed cannot be overtaken by another station's posting.
    try {
        const QList<int> chaves = Parcelamento::GravaPagamentos(
            m_p, modo,
            {{{QStringLiteral("CM_TIP_PGT"), Codigo(TFormaPagamento::Duplicata)},
              {QStringLiteral("CM_VAL_PGT"), iPgt.ParaColuna()},
              {QStringLiteral("CM_PAR_CEL"), QStringLiteral("1/1")},
              {QStringLiteral("CM_LAN_FLX"), QStringLiteral("S")},
              {QStringLiteral("CM_DAT_PGT"), agora}}},
            [this, iPgt] {
                RecalcValues();
                if (iLimiteDisp < iPgt)
                    throw TForaDoLimitePgtCartOs{};
            });
        iCodPgt = chaves.value(0, -1);
    } catch (const TForaDoLimitePgtCartOs&) {
        recusa = TRecusa::Limite;
        m_p.Mensagens().Aviso(kMsgLimite(), s("AVISO"));
        return false;
    }
    // The row is committed: a connection lost while the figures are read again tells it posted,
    // never failed, so that it is not posted a second time.
    const QString sFeito = s("Pagamento em carteira lançado com sucesso!.");
    if (TUnitOfWork::ReleAposConfirmar([this] { RecalcValues(); }, m_p.Mensagens(), sFeito))
        m_p.Mensagens().Informacao(sFeito, s("Informação"));
    return true;
}

bool TNovoLimite::Altera(const QString& sNovo)
{
    double dNovo = 0;
    if (!Texto::LeNumero(sNovo, dNovo) || !qIsFinite(dNovo)) {
        m_p.Mensagens().Informacao(s("Valor invalido"), s("Informação"));
        return false;
    }
    const TCentavos iNovo = TCentavos::DeReais(dNovo);
    if (iNovo.Negativo()) {
        m_p.Mensagens().Aviso(s("Valor do novo limite deve ser maior que zero."), s("Aviso"));
        return false;
    }
    if (!m_p.TemAutorizacao(10)) {
        m_p.Mensagens().Aviso(s("Valor da carteira não foi alterado."), s("Aviso"));
        return false;
    }
    const int n = ExecutaComando(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_CLI SET CM_LIM_CSG = ? WHERE CM_COD_CLI = ?"),
                                 {iNovo.ParaColuna(), iCodCli});
    if (n != 1) {
        m_p.Mensagens().Aviso(s("Valor da carteira não foi alterado."), s("Aviso"));
        return false;
    }
    dLimite = iNovo;
    m_p.Mensagens().Aviso(s("Valor da carteira foi alterado com sucesso."), s("Aviso"));
    return true;
}
