#include "cash/Suprimento.h"
#include "core/TipoMovimentoCaixa.h"
#include "core/TipoTransferencia.h"

#include "cash/FrmDMImpSuprimentos.h"
#include "devices/ImpressaoCaixa.h"
#include "cash/LancamentosFatura.h"
#include "cash/Sangria.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "posting/Querys1.h"
#include "money/Razao.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QVariantMap>

#include <memory>

namespace {
constexpr int kTelaSuprimento = 3;

// What differs between the roll widths: the description's characters, the amount's label, the
// observation's heading, the signature line and the column the "CAIXA: " line starts in.
struct TLarguraSuprimento {
    int iDescricao;
    const char* rotulo;
    const char* titObs;
    int iAssinatura;
    const char* recuo;
};

TLarguraSuprimento larguraSuprimento(int iColunas)
{
    if (iColunas <= 32)
        return {32, "VAL. SUPRIMENTO(R$):", "OBSERVACAO:", 21, ""};
    if (iColunas <= 40)
        return {38, "VALOR DO SUPRIMENTO(R$):", "OBSERVAÇÃO:", 21, ""};
    if (iColunas <= 48)
        return {46, "VALOR DO SUPRIMENTO(R$):", "OBSERVAÇÃO:", 28, " "};
    return {58, "VALOR DO SUPRIMENTO(R$):", "OBSERVAÇÃO:", 40, ""};
}
} // namespace

TSuprimento::TSuprimento(TDMPrincipal& principal) : m_p(principal) {}

QString TSuprimento::DescricaoCaixa()
{
    return Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_COD_CXA = ? AND CM_STA_TUS = 'A'"),
                         {iCodCxa})
        .toString()
        .toUpper();
}

QStringList TSuprimento::TodasContas()
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO ORDER BY CM_COD_BCO"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QStringList TSuprimento::Contas()
{
    QStringList r = TodasContas();
    r.removeIf([](const QString& n) { return n.trimmed().isEmpty(); });
    return r;
}

int TSuprimento::CodigoConta(const QString& sNome)
{
    const QVariant v = Sql::Primeiro(m_p.DBAUTO(),
                                     QStringLiteral("SELECT FIRST 1 CM_COD_BCO FROM TAB_CAD_BCO WHERE CM_NOME_CTA = ? ORDER BY CM_COD_BCO"),
                                     {sNome});
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

bool TSuprimento::Lanca(const QString& sValor, const QString& sConta, const QString& sObs, int* pFoco)
{
    IMensagens& msg = m_p.Mensagens();
    m_lancado = {};
    const auto recusa = [&](const QString& texto, const QString& titulo, int foco) {
        if (titulo == kInformacao)
            msg.Informacao(texto, titulo);
        else
            msg.Aviso(texto, titulo);
        if (pFoco)
            *pFoco = foco;
        return false;
    };
    TCentavos iValor;
    if (!LancamentosFatura::LeCentavos(sValor, iValor))
        return recusa(s("Valor inválido."), kInformacao, 0);
    if (!iValor.Positivo())
        return recusa(s("O valor do SUPRIMENTO deve ser maior que zero."), kAviso, 1);
    if (sConta.trimmed().isEmpty())
        return recusa(s("A ORIGEM - BANCO/CONTA a ser debitado deve ser informada."), kAviso, 2);
    if (CodigoConta(sConta) < 0)
        return recusa(s("Problemas ao selecionar BANCO/CONTA a ser debitado. Selecione novamente."), kAviso, 0);
    if (!m_p.TemAutorizacao(kTelaSuprimento))
        return false;

    const QString sCaixa = DescricaoCaixa();
    TFrmQuerys1& q1 = TFrmQuerys1::De(m_p);
    {
        TUnitOfWork u(m_p.DBAUTO());
        if (!TSangria::SeguraDia(m_p, iCodCxa, iCodDiaCxa))
            return recusa(s("O dia desse CAIXA não está aberto: ele pode ter sido fechado em outro computador."), kAviso, 0);
        m_lancado.iCodPgt = q1.GravaPgtSuprimento(iCodCxa, iValor);
        m_lancado.iCodMov =
            q1.GravaMovCaixaDia(iCodCxa, iCodDiaCxa, Codigo(TTipoMovimentoCaixa::Suprimento), sObs, -1, -1, iValor);
        const QDateTime agora = m_p.DataHoraServidor();
        QString erro;
        m_lancado.iCodRef = m_p.InsereLinhaIncrementa(QStringLiteral("TAB_REF_CXA"), QStringLiteral("CM_COD_REF"),
                                                      {{QStringLiteral("CM_COD_CXA"), iCodCxa},
                                                       {QStringLiteral("CM_DAT_REF"), agora},
                                                       {QStringLiteral("CM_VAL_REF"), iValor.ParaColuna()},
                                                       {QStringLiteral("CM_COD_USR"), m_p.iCodUsado},
                                                       {QStringLiteral("CM_COD_PGT_VND"), m_lancado.iCodPgt},
                                                       {QStringLiteral("CM_COD_BCO"), 1}},
                                                      &erro);
        if (m_lancado.iCodRef < 1)
            throw TErroBanco(erro);
        // The account is looked up again: it may have been renamed while the window was open.
        const int iConta = CodigoConta(sConta);
        m_lancado.iCodBco = iConta >= 0 ? iConta : 1;
        const QString sHistorico = s("Suprimento de caixa:") + sCaixa + s(" Data:") + Texto::DateToStr(agora.date());
        TLinhaDinheiro conta = TRazao::LinhaCaixa(agora.date(), s("SUPRIMENTO DE CAIXA"), sHistorico, TRazao::kPagar, iValor,
                                                  m_lancado.iCodBco);
        conta.Valor(QStringLiteral("CM_VAL_REAL"), iValor);
        TRazao(m_p).Insere(conta);
        m_lancado.iCodTransf = q1.LancaTransferenciaCaixa(m_lancado.iCodBco, iCodCxa, iCodDiaCxa, -1, iValor, true,
                                                          false, Codigo(TTipoTransferencia::Suprimento), sHistorico);
        // The notice and the receipt follow the commit (the outermost unit's), never a supply
        // rolled back; they hold their own copies, since this object may be gone by then.
        u.AposConfirmar([&principal = m_p, sCaixa, sObs, iCodRef = m_lancado.iCodRef] {
            IMensagens& msgSuprimento = principal.Mensagens();
            msgSuprimento.Informacao(s("SUPRIMENTO lançado com sucesso."), kInformacao);

            TReciboSuprimento recibo;
            recibo.sCaixa = sCaixa;
            // The supply stands once committed: a connection lost before its receipt is read is
            // told as that, never as a supply not made.
            if (!TUnitOfWork::ReleAposConfirmar(
                    [&] {
                        recibo.iValor = TCentavos::DeColuna(Sql::Primeiro(
                            principal.DBAUTO(), QStringLiteral("SELECT CM_VAL_REF FROM TAB_REF_CXA WHERE CM_COD_REF = ?"),
                            {iCodRef}));
                    },
                    msgSuprimento, s("O SUPRIMENTO foi lançado; o recibo não pôde ser lido.")))
                return;
            recibo.sObs = sObs;
            try {
                ImpressaoCaixa::Imprime(principal, s("SUPRIMENTO DE CAIXA"), s("Deseja imprimir o SUPRIMENTO DE CAIXA?"),
                                        Rotinas(principal, recibo));
            } catch (const TErroImpressora& e) {
                // The supply is stored; only its receipt is missing.
                msgSuprimento.Erro(e.Texto(), s("ERRO"));
            }
        });
        u.Confirma();
    }
    return true;
}

// ---- the receipt -------------------------------------------------------------------------------

TRotinasRecibo TSuprimento::Rotinas(TDMPrincipal& principal, const TReciboSuprimento& recibo)
{
    auto dados = std::make_shared<TReciboSuprimento>(recibo);
    TDMPrincipal* p = &principal;
    auto completo = [p, dados]() -> const TReciboSuprimento& {
        if (!dados->dataHora.isValid())
            dados->dataHora = p->DataHoraServidor();
        return *dados;
    };
    TRotinasRecibo r;
    r.texto = [p, completo](TPrintGNRDialog& imp, int iColunas) { EscreveRecibo(*p, imp, iColunas, completo()); };
    r.blocos48 = [completo] { return BlocosRecibo(completo()); };
    r.tinta = [p, dados](int iCopias) {
        TFrmDMImpSuprimentos modulo(*p);
        modulo.sCaixa = dados->sCaixa;
        modulo.sTotDin = TSangria::Valor(dados->iValor);
        modulo.sObs = dados->sObs;
        modulo.iQtdCop = iCopias;
        modulo.Imprimir();
    };
    return r;
}

void TSuprimento::EscreveRecibo(TDMPrincipal& principal, TPrintGNRDialog& imp, int iColunas, const TReciboSuprimento& recibo)
{
    using namespace Texto;
    const int w = iColunas;
    const TLarguraSuprimento l = larguraSuprimento(w);
    auto linha = [&imp](const QString& t) { ImpressaoCaixa::Linha(imp, t); };
    auto vazias = [&imp](int n) { ImpressaoCaixa::LinhasEmBranco(imp, n); };
    const QString rotulo = QString::fromUtf8(l.rotulo);
    linha(Centraliza(s("-"), s("SUPRIMENTO"), w));
    linha(QString::fromLatin1(l.recuo) + s("CAIXA: ") + recibo.sCaixa.left(l.iDescricao));
    linha(s("DATA/HORA: ") + recibo.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    linha(AddCarater(s("-"), w));
    linha(rotulo + TrataTexto(TSangria::Valor(recibo.iValor), true, false, false, w - int(rotulo.size())));
    if (!recibo.sObs.trimmed().isEmpty()) {
        vazias(1);
        linha(QString::fromUtf8(l.titObs));
        principal.ImprimeObs(recibo.sObs, w, imp, 1);
    }
    vazias(3);
    linha(Centraliza(s(" "), AddCarater(s("_"), l.iAssinatura), w));
    linha(Centraliza(s(" "), s("ASS. RESP. PELO CAIXA"), w));
    vazias(1);
    linha(AddCarater(s("-"), w));
    vazias(5);
    imp.Guilhotina();
}

QStringList TSuprimento::BlocosRecibo(const TReciboSuprimento& recibo)
{
    using namespace Texto;
    const QString fim = s("\n");
    const QString tracos = AddCarater(s("-"), 48) + fim;
    const QString obs = recibo.sObs.trimmed().isEmpty() ? QString() : s("Observações:") + fim + TSangria::Observacao48(recibo.sObs);
    const QString rotulo = s("VALOR DO SUPRIMENTO(R$):");
    return {Centraliza(s("-"), s("SUPRIMENTO"), 48) + fim + s("CAIXA: ") + recibo.sCaixa.left(40) + fim + s("DATA/HORA:")
                + recibo.dataHora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) + fim + tracos,
            rotulo + TrataTexto(TSangria::Valor(recibo.iValor), true, false, false, 48 - int(rotulo.size())) + fim + obs,
            fim + Centraliza(s(" "), AddCarater(s("_"), 38), 48) + fim + Centraliza(s(" "), s("ASS. RESP. PELO CAIXA"), 48) + fim
                + tracos + fim};
}
