// The invoice payment receipt's print module: the cash print family's routines and the report.
#include "invoicing/FrmDMImpReciboFatura.h"

#include "devices/ImpressaoCaixa.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "ui/PrintGNRDialog.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QVariantMap>

// Prints the payment receipt of one invoice on whichever printer this PC is set to. The static
// ChamaImpressao fills a temporary module and calls the instance one, which passes the output
// routines to ImpressaoCaixa::Imprime. Those routines read m_recibo, which CarregaInfo fills from
// a hook that runs before the output starts. TrocoDaFatura stands apart and works out the stored
// change that a caller can pass in as sTroco.
TFrmDMImpReciboFatura::TFrmDMImpReciboFatura(TDMPrincipal& principal) : m_principal(principal) {}
TFrmDMImpReciboFatura::~TFrmDMImpReciboFatura() = default;

bool TFrmDMImpReciboFatura::ChamaImpressao(TDMPrincipal& principal, int iCodFatura, const QString& sTroco, bool bForcaImp)
{
    TFrmDMImpReciboFatura modulo(principal);
    modulo.iCodFatura = iCodFatura;
    modulo.sTroco = sTroco;
    modulo.bForcaImp = bForcaImp;
    return modulo.ChamaImpressao();
}

bool TFrmDMImpReciboFatura::ChamaImpressao()
{
    // The receipt is read once the option (or the user) says to print, before any printer is
    // opened: a conclusion that prints nothing reads nothing.
    TRotinasRecibo r = Rotinas();
    // Rotinas leaves this hook unset, so it is added here. m_recibo is empty until it runs. It
    // returns false for a missing invoice, silently, and for a database failure, after the
    // message, and either one stops the print.
    r.antes = [this](const QString&) {
        try {
            return CarregaInfo();
        } catch (const TErroBanco& e) {
            m_principal.Mensagens().Erro(s("Não foi possível ler a fatura para imprimir o RECIBO: ") + e.Mensagem(), s("ERRO"));
            return false;
        }
    };
    return ImpressaoCaixa::Imprime(m_principal, s("RECIBO"), s("Deseja imprimir o RECIBO DA FATURA agora?"), r, bForcaImp);
}

bool TFrmDMImpReciboFatura::CarregaInfo()
{
    // The whole receipt is replaced on each call, so nothing of an earlier invoice stays in
    // m_recibo.
    m_recibo = ReciboFatura::Carrega(m_principal, iCodFatura);
    return m_recibo.Existe();
}

// The lambdas capture this, so the module must outlive the returned routines. Code that uses them
// without going through ChamaImpressao has to call CarregaInfo first.
TRotinasRecibo TFrmDMImpReciboFatura::Rotinas()
{
    TRotinasRecibo r;
    r.tinta = [this](int iCopias) { Imprimir(iCopias); };
    r.texto = [this](TPrintGNRDialog& imp, int iColunas) { ImprimirBob(imp, iColunas); };
    r.blocos48 = [this] { return BlocosBematech(); };
    r.blocosDaruma = [this] { return BlocosDaruma(); };
    return r;
}

void TFrmDMImpReciboFatura::ImprimirBob(TPrintGNRDialog& imp, int iColunas)
{
    ReciboFatura::EscreveBobina(m_principal, imp, iColunas, m_recibo);
}

QStringList TFrmDMImpReciboFatura::BlocosBematech()
{
    // The last argument picks the printer family: false here, true for Daruma.
    return ReciboFatura::Blocos(m_principal, m_recibo, false);
}

QStringList TFrmDMImpReciboFatura::BlocosDaruma()
{
    return ReciboFatura::Blocos(m_principal, m_recibo, true);
}

namespace {

// The report's rows: the items, then the payments, each part under its own heading (a group by
// SECAO), in the same columns.
QList<QVariantMap> linhasDMImpReciboFatura(const TReciboFatura& r)
{
    QList<QVariantMap> linhas;
    // The headings are repeated on every row, so a group can take its captions from any row of its
    // section. Captions that do not belong to a section are set to empty strings, which lets both
    // sections share one set of columns.
    const auto cabecalho = [](QVariantMap& m, bool bItens) {
        m[QStringLiteral("SECAO")] = bItens ? 1 : 2;
        m[QStringLiteral("CAB_TITULO")] = bItens ? s("ITENS DA FATURA") : s("FORMAS DE PAGAMENTOS");
        m[QStringLiteral("CAB_TIPO")] = s("Tipo");
        m[QStringLiteral("CAB_INFO")] = bItens ? s("Informações") : QString();
        m[QStringLiteral("CAB_PARCELA")] = bItens ? QString() : s("Parcela");
        m[QStringLiteral("CAB_DATA")] = bItens ? QString() : s("Data");
        m[QStringLiteral("CAB_BOMPARA")] = bItens ? QString() : s("Bom para");
        m[QStringLiteral("CAB_VALOR")] = s("Valor R$");
    };
    // Items go in before payments, so the rows of SECAO 1 and SECAO 2 each stay together, as
    // grouping by that column needs.
    for (const TItemFatura& it : r.itens) {
        QVariantMap m;
        cabecalho(m, true);
        m[QStringLiteral("TIPO")] = it.sTipo;
        m[QStringLiteral("INFO")] = it.sInfoAdicional;
        m[QStringLiteral("VALOR")] = it.iValor.Reais();
        linhas << m;
    }
    for (const TPagamentoRecibo& pgt : r.pagamentos) {
        QVariantMap m;
        cabecalho(m, false);
        m[QStringLiteral("TIPO")] = pgt.sTipoPgt;
        m[QStringLiteral("PARCELA")] = pgt.sParcela;
        // An invalid date becomes a null value, so the report receives no date at all instead of
        // an invalid one.
        m[QStringLiteral("DATA")] = pgt.data.isValid() ? QVariant(pgt.data) : QVariant();
        m[QStringLiteral("BOMPARA")] = pgt.bomPara.isValid() ? QVariant(pgt.bomPara) : QVariant();
        m[QStringLiteral("VALOR")] = pgt.iValor.Reais();
        linhas << m;
    }
    return linhas;
}

} // namespace

std::unique_ptr<TRelatorio> TFrmDMImpReciboFatura::Relatorio()
{
    // Clears the reason of an earlier failure, so Erro() speaks of this attempt only.
    m_erro.clear();
    auto relatorio = std::make_unique<TRelatorio>(m_principal, QStringLiteral("ImpReciboFatura"));
    if (!relatorio->Valido()) {
        m_erro = relatorio->Erro();
        return nullptr;
    }
    const TReciboFatura& r = m_recibo;
    relatorio->DefineDados(TDadosRelatorio::DasLinhas(linhasDMImpReciboFatura(r)));
    relatorio->DefineParametro(QStringLiteral("NOMECLI"), r.sNome);
    relatorio->DefineParametro(QStringLiteral("CNPJ"), Texto::ColocaMascaraCPFCNPJ(r.sCnpj));
    // Without a number the payer's kind cannot be told, so the caption names both documents.
    // Otherwise PagadorJuridico chooses between CNPJ and CPF.
    const QString sTitCnpj = r.sCnpj.trimmed().isEmpty() ? s(", CNPJ/CPF:")
                             : ReciboFatura::PagadorJuridico(r) ? s(", CNPJ:")
                                                                : s(", CPF:");
    relatorio->DefineParametro(QStringLiteral("edtTitCPFCNPJ"), sTitCnpj);
    // With 150,00 received and sExtenso "cento e cinquenta reais", the first line reads "O valor
    // de 150,00 (cento e cinquenta reais)". The amount here is what was received, while the one
    // closing the second line is the invoice total.
    relatorio->DefineParametro(QStringLiteral("MemoRecibo"),
                               s("O valor de ") + r.iRecibo.Texto() + s(" (") + r.sExtenso + s(")\n")
                                   + s("Referente a fatura de número ") + ReciboFatura::Numero(r, true) + s(",de valor: ")
                                   + r.fatura.iTotal.Texto());
    const QString sMostraTroco = sTroco.trimmed();
    // The test compares text, not a value: "5,00" is shown, " 0,00 " is hidden after trimming, but
    // "0" or "0,0" would count as change. Callers must therefore keep the two-decimal format.
    const bool bTroco = !sMostraTroco.isEmpty() && sMostraTroco != QLatin1String("0,00");
    relatorio->DefineParametro(QStringLiteral("lblTroco"), bTroco ? s("Troco: ") : QString());
    relatorio->DefineParametro(QStringLiteral("edtTroco"), bTroco ? sMostraTroco : QString());
    // AbreAut has to come before the read from QryAut on the next line.
    m_principal.AbreAut();
    relatorio->DefineParametro(QStringLiteral("CM_FAN_TAS"), m_principal.QryAut.Texto(QStringLiteral("CM_FAN_TAS")));
    relatorio->DefineParametro(QStringLiteral("impresso"),
                               s("Impresso em: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm")));
    return relatorio;
}

void TFrmDMImpReciboFatura::Imprimir(int iCopias)
{
    std::unique_ptr<TRelatorio> relatorio = Relatorio();
    // Two sources of error: when no report was built the reason is in m_erro, and when the preview
    // fails it is in the report itself.
    if (!relatorio)
        throw TErroImpressora(s("Não foi possível imprimir o RECIBO: ") + m_erro);
    Q_UNUSED(iCopias); // the copies are chosen in the preview's print dialog
    if (!relatorio->Visualiza(nullptr))
        throw TErroImpressora(s("Não foi possível imprimir o RECIBO: ") + relatorio->Erro());
}

QString TFrmDMImpReciboFatura::TrocoDaFatura(TDMPrincipal& principal, int iCodFatura)
{
    const QSqlDatabase db = principal.DBAUTO();
    // Each part is turned into cents before adding, so the sum does not gather floating-point
    // error: 3.50 in cash and 1.50 given another way make "5,00".
    const TCentavos iDinheiro = TCentavos::DeColuna(
        Sql::Primeiro(db, QStringLiteral("SELECT CM_TROCO_DIN FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {iCodFatura}).toDouble());
    const TCentavos iDefinido = TCentavos::DeColuna(
        Sql::Primeiro(db, QStringLiteral("SELECT SUM(CM_VAL_TROCO) FROM TAB_TROCO_FATURA WHERE CM_COD_FATURA = ?"), {iCodFatura})
            .toDouble());
    return (iDinheiro + iDefinido).Texto();
}
