/*
 * Prints one counter sale or quote, on paper, on screen or as a PDF. Both Imprimir and GerarPDF go
 * through Relatorio, which opens the layout, calls CarregaDados to read the sale iCodVnd, fills
 * the header, customer and total parameters and attaches the rows. Item and payment lines travel
 * in a single row set, told apart by GRUPO. The sale key, the kind of print and the options must
 * be set before that, since they are read while the report is built. Failures return null or
 * false, with the reason in m_erro.
 */
#include "sales/FrmDMImpVnd.h"

#include "access/Cabecalho.h"
#include "core/Dinheiro.h"
#include "core/FormaPagamento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/SqlLinhas.h"
#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

#include <QDate>
#include <QDateTime>

namespace {

// A missing column and a null value both give an empty text, so callers need only one test,
// isEmpty.
QString txtFrmDMImpVnd(const QVariantMap& m, const char* coluna) { return m.value(s(coluna)).toString().trimmed(); }

// A null or unreadable date prints as blank.
QString dataFrmDMImpVnd(const QVariant& v, const char* formato)
{
    const QDateTime dt = v.toDateTime();
    return v.isNull() || !dt.isValid() ? QString() : dt.toString(s(formato));
}

QString dinFrmDMImpVnd(const QVariant& v) { return TCentavos::DeColuna(v).Texto(); }

// Every column of the report's rows, so that a row of one group names the other group's too.
const char* const kColunasFrmDMImpVnd[] = {
    "GRUPO",   "G_TITULO", "H_QTD",  "H_COD",   "H_UN",   "H_DES",   "H_UN2",  "H_DES2", "H_LOC",  "H_UNIT", "H_TOTAL",
    "I_QTD",   "I_COD",    "I_UN",   "I_DES",   "I_UN2",  "I_DES2",  "I_LOC",  "I_UNIT", "I_TOTAL", "H_DATA", "H_BOM",
    "H_TIPO",  "H_VALOR",  "H_SITU", "H_OBS",   "P_DATA", "P_BOM",   "P_TIPO", "P_VALOR", "P_SITU", "P_OBS"};

// Group 1 is an item line and group 2 a payment. GRUPO is itself in the column list, so its number
// must be set after the loop, which would otherwise overwrite it with an empty text.
QVariantMap linhaFrmDMImpVnd(int grupo)
{
    QVariantMap m;
    for (const char* c : kColunasFrmDMImpVnd)
        m.insert(s(c), QString());
    m.insert(s("GRUPO"), grupo);
    return m;
}

} // namespace

// Joins customer or counter format with the location variant: a customer print with locations uses
// "NovoOrcVendaCliente2", a counter print without them "NovoOrcVendaBalcao". A layout must exist
// under each of these names.
QString TFrmDMImpVnd::Layout(ImpVnd tipo, bool bLocalizacao)
{
    return (Cliente(tipo) ? s("NovoOrcVendaCliente") : s("NovoOrcVendaBalcao")) + (bLocalizacao ? s("2") : QString());
}

// The location has two sources. Unless the setting CM_TIP_LOCAL is "AT", it is the text kept on
// the product; with "AT" it is the description of the TAB_LOCAL_PROD row that CM_COD_LOC points
// to. An unknown product, an empty product text, a key of 0 or less or a key without a row gives
// "-".
QString TFrmDMImpVnd::DevolveLocal(int iCodEst)
{
    const QSqlDatabase db = m_p.DBAUTO();
    const QVariantMap prod = Sql::PrimeiraLinha(db, s("SELECT CM_LOC_EST, CM_COD_LOC FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {iCodEst});
    if (prod.isEmpty())
        return s("-");
    m_p.AbreCfgGer();
    if (m_p.QryCfgGer.Texto(s("CM_TIP_LOCAL")).trimmed() != s("AT")) {
        const QString t = txtFrmDMImpVnd(prod, "CM_LOC_EST");
        return t.isEmpty() ? s("-") : t;
    }
    const int iLoc = prod.value(s("CM_COD_LOC")).toInt();
    if (iLoc <= 0)
        return s("-");
    const QVariant l = Sql::Primeiro(db, s("SELECT CM_DES_CRI FROM TAB_LOCAL_PROD WHERE CM_COD_LOCAL = ?"), {iLoc});
    return l.isValid() && !l.isNull() ? l.toString().trimmed() : s("-");
}

// Replaces everything loaded before, so the same object can build several reports. Without a
// matching sale, Vnd is empty, the customer is looked up with key 0, and the texts taken from Vnd
// print blank.
void TFrmDMImpVnd::CarregaDados()
{
    const QSqlDatabase db = m_p.DBAUTO();
    Vnd = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCodVnd});
    const QList<QVariantMap> itens = Sql::Linhas(db, s("SELECT * FROM TAB_ITE_VND WHERE CM_COD_VND = ? ORDER BY CM_COD_ITE_VND"), {iCodVnd});
    iQtdIte = int(itens.size());
    // Not the same figure as iQtdIte, which counts lines: two lines with quantities 2 and 3 give
    // iQtdIte 2 and dQtdItens 5. With no lines the SUM is null and becomes 0.
    dQtdItens = Sql::Primeiro(db, s("SELECT SUM(CM_QTD_ITE) FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {iCodVnd}).toDouble();
    Cli = Sql::PrimeiraLinha(db, s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {Vnd.value(s("CM_COD_CLI")).toInt()});

    // The seller: several professionals in the sale's commissions are "MULTIPLOS".
    const int nFun = Sql::Primeiro(db, s("SELECT COUNT(DISTINCT CM_COD_FUN) FROM TAB_COMISSOES WHERE CM_COD_VND = ?"), {iCodVnd}).toInt();
    sVendedor.clear();
    if (nFun >= 2)
        sVendedor = s("MULTIPLOS");
    else {
        // The count above covers commissions of every type, but a single seller is taken only from
        // a "VPRO" one. A sale without such a commission leaves sVendedor empty, and Relatorio
        // then drops the caption too.
        const QVariant fun = Sql::Primeiro(db, s("SELECT FIRST 1 CM_COD_FUN FROM TAB_COMISSOES WHERE CM_COD_VND = ? AND CM_TIPO = ?"),
                                           {iCodVnd, s("VPRO")});
        if (fun.isValid() && !fun.isNull())
            sVendedor = Sql::Primeiro(db, s("SELECT CM_APL_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = ?"), {fun.toInt()})
                            .toString()
                            .trimmed()
                            .left(50);
    }

    const bool bSemCodigo = bOcultacodprod;
    Itens.clear();
    for (const QVariantMap& l : itens) {
        QVariantMap m = linhaFrmDMImpVnd(1);
        // Only the first line of the group carries the column titles; the others keep the empty
        // texts from linhaFrmDMImpVnd.
        if (Itens.isEmpty()) {
            m.insert(s("H_QTD"), s("QTDE."));
            // With the product code hidden, unit and description move to the fields ending in 2,
            // for titles and values alike, and the normal ones stay empty. Both sides must follow
            // the same choice, or a title would stand over an empty column.
            m.insert(bSemCodigo ? s("H_UN2") : s("H_UN"), s("UN."));
            m.insert(bSemCodigo ? s("H_DES2") : s("H_DES"), s("DESCRIÇÃO"));
            if (!bSemCodigo)
                m.insert(s("H_COD"), s("CÓDIGO"));
            m.insert(s("H_LOC"), s("LOCALIZAÇÃO"));
            m.insert(s("H_UNIT"), s("UNIT. R$"));
            m.insert(s("H_TOTAL"), s("TOTAL R$"));
        }
        double dQtd = l.value(s("CM_QTD_ITE")).toDouble();
        const double dCan = l.value(s("CM_QTD_CAN")).toDouble();
        // Cancelled units are taken off the printed quantity: 5 sold with 2 cancelled prints 3. A
        // cancelled quantity of zero or below changes nothing.
        if (dCan > 0)
            dQtd -= dCan;
        m.insert(s("I_QTD"), Texto::FloatToStr(dQtd));
        if (!bSemCodigo)
            m.insert(s("I_COD"), txtFrmDMImpVnd(l, "CM_COD_ITE"));
        m.insert(bSemCodigo ? s("I_UN2") : s("I_UN"), txtFrmDMImpVnd(l, "CM_UNI_ADE"));
        m.insert(bSemCodigo ? s("I_DES2") : s("I_DES"), txtFrmDMImpVnd(l, "CM_DES_ITE"));
        // Runs one or two queries for each item line, hence only when locations are wanted.
        if (bLocalizacao)
            m.insert(s("I_LOC"), DevolveLocal(l.value(s("CM_COD_EST")).toInt()));
        m.insert(s("I_UNIT"), dinFrmDMImpVnd(l.value(s("CM_VAL_UNI"))));
        // The line total is printed after its discount: 100,00 with a discount of 10,00 gives
        // 90,00. The unit price is printed as stored.
        m.insert(s("I_TOTAL"),
                 (TCentavos::DeColuna(l.value(s("CM_VAL_TOT"))) - TCentavos::DeColuna(l.value(s("CM_VAL_DES")))).Texto());
        Itens << m;
    }

    // The payments of the invoice that holds the sale, only when asked for.
    Pagamentos.clear();
    // Pagamentos is cleared before this return, so a report without payments does not show those
    // of an earlier load.
    if (!bImpPgt)
        return;
    const QVariant fatura = Sql::Primeiro(db, s("SELECT FIRST 1 CM_COD_FATURA FROM TAB_ITENS_FATURA WHERE CM_COD_VND = ?"), {iCodVnd});
    // A sale that is in no invoice uses -2 in place of the key, which lets the query below run
    // without a special case.
    const int iFatura = fatura.isValid() && !fatura.isNull() ? fatura.toInt() : -2;
    const QList<QVariantMap> pgts =
        Sql::Linhas(db, s("SELECT * FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? ORDER BY CM_COD_PGT"), {iFatura});
    for (const QVariantMap& p : pgts) {
        QVariantMap m = linhaFrmDMImpVnd(2);
        if (Pagamentos.isEmpty()) {
            m.insert(s("G_TITULO"), Cliente(TipoImpressao) ? s("PAGAMENTOS") : s("RECEBIMENTOS"));
            m.insert(s("H_DATA"), s("DATA"));
            m.insert(s("H_BOM"), s("BOM PARA"));
            m.insert(s("H_TIPO"), s("TIPO"));
            m.insert(s("H_VALOR"), s("VALOR R$"));
            m.insert(s("H_SITU"), s("SITUAÇÃO"));
            m.insert(s("H_OBS"), s("OBSERVAÇÕES"));
        }
        bool ok = false;
        // ok is false for a payment code that is not recognised. forma means nothing then, so each
        // later test on it checks ok first; such a payment still prints, with an empty type.
        const TFormaPagamento forma = StrToFormaPagamento(ok, p.value(s("CM_TIP_PGT")).toString());
        QString tipo, detalhes;
        if (ok)
            switch (forma) {
            case TFormaPagamento::Dinheiro: tipo = s("DINHEIRO"); break;
            case TFormaPagamento::Cartao: {
                const QString bandeira =
                    Sql::Primeiro(db, s("SELECT CM_BND_CARD FROM TAB_CAD_CARD WHERE CM_COD_CARD = ?"), {p.value(s("CM_COD_CARD")).toInt()})
                        .toString()
                        .trimmed();
                tipo = s("CARTÃO");
                detalhes = bandeira + s(" ") + txtFrmDMImpVnd(p, "CM_TIP_CARD") + s(" Nº aut: ") + txtFrmDMImpVnd(p, "CM_NUM_APR");
                break;
            }
            case TFormaPagamento::Cheque:
                tipo = s("CHEQUE");
                detalhes = s("Nº: ") + txtFrmDMImpVnd(p, "CM_NUM_CHQ") + s(" - ") + txtFrmDMImpVnd(p, "CM_NOM_BCO") + s(" Ag: ") +
                           txtFrmDMImpVnd(p, "CM_NUM_AGC");
                break;
            case TFormaPagamento::Boleto: {
                QString nosso = txtFrmDMImpVnd(p, "CM_NOS_NUM");
                // The bank's number comes first; CM_NUM_CHQ serves only when it is empty.
                if (nosso.isEmpty())
                    nosso = txtFrmDMImpVnd(p, "CM_NUM_CHQ");
                tipo = s("BOLETO");
                detalhes = s("Nº: ") + nosso + s(" ") + txtFrmDMImpVnd(p, "CM_NOM_BCO");
                break;
            }
            case TFormaPagamento::Vale:
                tipo = s("VALE");
                detalhes = s("Nº: ") + txtFrmDMImpVnd(p, "CM_NUM_CHQ");
                break;
            case TFormaPagamento::Troco: tipo = s("TROCO"); break;
            case TFormaPagamento::Previsto: tipo = s("PREVISTO"); break;
            case TFormaPagamento::Deposito: tipo = s("DEP. DOC. TED."); break;
            default: break;
            }
        // These forms print "---" in place of a "BOM PARA" date, whatever the column holds.
        const bool bSemBom = ok && (forma == TFormaPagamento::Vale || forma == TFormaPagamento::Dinheiro ||
                                    forma == TFormaPagamento::Duplicata);
        // A card or a voucher counts as received even when CM_BAX_PGT is not "S". A cheque not
        // marked "S" prints "À RECEBER", and a card in the same state "RECEBIDO".
        const bool bRecebido = txtFrmDMImpVnd(p, "CM_BAX_PGT") == s("S") ||
                               (ok && (forma == TFormaPagamento::Cartao || forma == TFormaPagamento::Vale));
        QString obs = txtFrmDMImpVnd(p, "CM_OBS");
        // Details go before the typed remark, and the dash appears only when both exist: "Nº: 12"
        // and "loja" become "Nº: 12 - loja".
        if (!detalhes.trimmed().isEmpty())
            obs = obs.isEmpty() ? detalhes.trimmed() : detalhes.trimmed() + s(" - ") + obs;
        m.insert(s("P_DATA"), dataFrmDMImpVnd(p.value(s("CM_DAT_PGT")), "dd/MM/yyyy"));
        m.insert(s("P_BOM"), bSemBom ? s("---") : dataFrmDMImpVnd(p.value(s("CM_BOM_PAR")), "dd/MM/yyyy"));
        m.insert(s("P_TIPO"), tipo);
        m.insert(s("P_VALOR"), dinFrmDMImpVnd(p.value(s("CM_VAL_PGT"))));
        m.insert(s("P_SITU"), bRecebido ? s("RECEBIDO") : s("À RECEBER"));
        m.insert(s("P_OBS"), obs);
        Pagamentos << m;
    }
}

// The caller owns the returned report. The layout is checked before the sale is read, so a layout
// that fails costs no queries: the result is null and m_erro holds the reason. m_erro is cleared
// first, so an old failure is not reported again.
std::unique_ptr<TRelatorio> TFrmDMImpVnd::Relatorio()
{
    m_erro.clear();
    auto r = std::make_unique<TRelatorio>(m_p, Layout(TipoImpressao, bLocalizacao));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    CarregaDados();
    const auto par = [&r](const char* nome, const QVariant& valor) { r->DefineParametro(s(nome), valor); };
    // The shop's header: its picture when there is one, else the company's own texts, so that a
    // registered shop's print and PDF never go out nameless.
    if (m_p.DevolvePathCabecalho().isEmpty()) {
        par("cabAuto", true);
        TCabecalhoAutomatico(m_p).DefineTextos(*r);
    }
    const bool bOrc = Orcamento(TipoImpressao);
    const QString sDoc = bOrc ? s("DO ORÇAMENTO") : s("DA VENDA");
    // The title of the other kind stays empty, as does the seller's caption without a seller.
    par("lblTituloVenda", bOrc ? QString() : s("VENDA:"));
    par("lblTituloOrc", bOrc ? (Cliente(TipoImpressao) ? s("Orçamento:") : s("ORÇAMENTO:")) : QString());
    par("CM_NUM_ORC", txtFrmDMImpVnd(Vnd, "CM_NUM_ORC"));
    par("CM_DAT_VND", dataFrmDMImpVnd(Vnd.value(s("CM_DAT_VND")), "dd/MM/yyyy hh:mm:ss"));
    par("lblTituloVendedor", sVendedor.isEmpty() ? QString() : s("VENDEDOR:"));
    par("vendedor", sVendedor);
    par("lblItens", s("ITENS %1: %2").arg(sDoc).arg(iQtdIte));
    par("lblQtdItens", s("SOMA DA QUANTIDADE DE ITENS %1: %2").arg(sDoc, Texto::FloatToStr(dQtdItens)));

    // The customer, with what the options cover left empty.
    par("CM_RAZ_SOC", txtFrmDMImpVnd(Cli, "CM_RAZ_SOC"));
    QString end = txtFrmDMImpVnd(Cli, "CM_END_CLI");
    if (!txtFrmDMImpVnd(Cli, "CM_NUM_END").isEmpty())
        end += s(", ") + txtFrmDMImpVnd(Cli, "CM_NUM_END");
    if (!txtFrmDMImpVnd(Cli, "CM_COM_PLE").isEmpty())
        end += s("- ") + txtFrmDMImpVnd(Cli, "CM_COM_PLE");
    par("End", bOcultaEnd ? QString() : end);
    par("CM_CEP_CLI", bOcultaEnd ? QString() : txtFrmDMImpVnd(Cli, "CM_CEP_CLI"));
    par("CM_CID_CLI", bOcultaEnd ? QString() : txtFrmDMImpVnd(Cli, "CM_CID_CLI"));
    par("CM_BAI_CLI", bOcultaEnd ? QString() : txtFrmDMImpVnd(Cli, "CM_BAI_CLI"));
    // Only the filled numbers are joined, so no stray separator shows: two of the four give "A /
    // B". The address and CNPJ options do not affect them.
    QStringList tel;
    for (const char* c : {"CM_TEL1_CLI", "CM_TEL2_CLI", "CM_TC1_CLI", "CM_TCM_CLI"})
        if (!txtFrmDMImpVnd(Cli, c).isEmpty())
            tel << txtFrmDMImpVnd(Cli, c);
    par("tel", tel.join(s(" / ")));
    par("CM_CNPJ_CLI", bOcultaCNPJ ? QString() : txtFrmDMImpVnd(Cli, "CM_CNPJ_CLI"));
    par("CM_IE_CLI", bOcultaCNPJ ? QString() : txtFrmDMImpVnd(Cli, "CM_IE_CLI"));

    // Totals, remark and closing.
    const TCentavos totProd =
        TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(), s("SELECT SUM(CM_VAL_TOT) FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {iCodVnd}));
    // This is the sum of the lines before their discounts. Zero or a negative sum prints as
    // "0,00".
    par("TOTPRODUTO", totProd > TCentavos() ? totProd.Texto() : s("0,00"));
    par("CM_VAL_ENTREGA", dinFrmDMImpVnd(Vnd.value(s("CM_VAL_ENTREGA"))));
    const TCentavos tot = TCentavos::DeColuna(Vnd.value(s("CM_VAL_TOT"))), des = TCentavos::DeColuna(Vnd.value(s("CM_VAL_DES")));
    // The subtotal is worked back from the stored total, which already has the discount taken off:
    // 90,00 plus 10,00 gives 100,00.
    par("subtotal", (tot + des).Texto());
    par("Desconto", des.Texto());
    par("total", tot.Texto());
    // bObs set to true leaves the remark out, caption included; false prints it.
    par("lblObs", bObs ? QString() : s("Observações:"));
    par("MemoObs", bObs ? QString() : txtFrmDMImpVnd(Vnd, "CM_OBS_VND"));
    par("emissao", m_p.DataHoraServidor().toString(s("dd/MM/yyyy hh:mm:ss")));
    par("NaoFiscal", m_p.ImprimeNaoFiscal() ? s("Não é documento fiscal") : QString());

    // Items go before payments, so the rows of each GRUPO value stay together.
    r->DefineDados(TDadosRelatorio::DasLinhas(Itens + Pagamentos));
    return r;
}

// Returns false when the report cannot be built, with m_erro already set by Relatorio, or when the
// preview or the printing fails.
bool TFrmDMImpVnd::Imprimir()
{
    std::unique_ptr<TRelatorio> r = Relatorio();
    if (!r)
        return false;
    // Guarantees at least one copy: 0 or a negative number becomes 1, and 3 stays 3.
    const int iCopias = qMax(1, iNumCopias);
    const bool ok = bPreview ? r->Visualiza(nullptr, iCopias) : r->ImprimePadrao(iCopias);
    // The text has to be copied now, since the report is destroyed when the method ends.
    if (!ok)
        m_erro = r->Erro();
    return ok;
}

QString TFrmDMImpVnd::CaminhoPDF(const QString& sCaminho) { return TRelatorio::CaminhoPDF(sCaminho); }

// Builds the report again through Relatorio, so the PDF has the same parameters and rows as the
// print, with the sale read at that moment.
bool TFrmDMImpVnd::GerarPDF(const QString& sCaminho)
{
    // The path keeps its case: upper-casing it would name another folder on this system.
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}
