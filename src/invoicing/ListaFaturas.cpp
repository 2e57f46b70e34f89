/*
 * Builds and runs the queries behind the issued-invoice lists. Lista is the centre: it turns a
 * filter into SQL text plus the values for its placeholders, AbreLista runs that pair as it is,
 * and Total wraps the same statement in a sum, so the total covers exactly the rows listed. Text
 * and values must grow in step, since binding is by position. Itens and Pagamentos read the
 * details of one invoice by column index, so their SELECT lists and the indexes have to change
 * together.
 */
#include "invoicing/ListaFaturas.h"

#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <QVariant>

namespace {

const char* const kStatusEmitidaListaFaturas = "EM";

// Null dates become an empty text, so the information line simply shows nothing in that place.
QString dataListaFaturas(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Same names and order as the outer SELECT in Lista; a column added or moved there must be moved
// here too.
QStringList TListaFaturas::Colunas()
{
    return {QStringLiteral("NUMEROFATURA"), QStringLiteral("ITENS"),   QStringLiteral("PAGTOS"),
            QStringLiteral("DATAEMI"),      QStringLiteral("TOTAL"),   QStringLiteral("NOMECLI"),
            QStringLiteral("CPFCNPJ"),      QStringLiteral("CODCLI"),  QStringLiteral("CODFATURA"),
            QStringLiteral("STATUS")};
}

bool TListaFaturas::OrdemValida(const QString& sCampo)
{
    // This list guards the sort column, which cannot be bound as a value and is joined into the
    // SQL text. The comparison is exact, so lower case does not match.
    static const QStringList ordens{QStringLiteral("NUMEROFATURA"), QStringLiteral("DATAEMI"), QStringLiteral("TOTAL"),
                                    QStringLiteral("NOMECLI"), QStringLiteral("CPFCNPJ")};
    return ordens.contains(sCampo);
}

TListaFaturas::TConsulta TListaFaturas::Lista(const TFiltroFaturas& f)
{
    TConsulta c;
    // The two halves of the UNION ALL never overlap: codes above 1 go to the first, while 1, lower
    // codes and null (read as -1) go to the second. That is why no duplicate removal is needed.
    const QString emitida = QString::fromLatin1(kStatusEmitidaListaFaturas);
    // Registered customers through their own row (an invoice whose customer row is gone is not
    // listed); walk-in customers with what was typed on the invoice.
    c.sSql = QStringLiteral(
        "SELECT L.NUMEROFATURA, CAST('+' AS VARCHAR(1)) AS ITENS, CAST('+' AS VARCHAR(1)) AS PAGTOS, L.DATAEMI, "
        "L.TOTAL, L.NOMECLI, L.CPFCNPJ, L.CODCLI, L.CODFATURA, L.STATUS FROM ("
        "SELECT F.CM_NUM_ERO AS NUMEROFATURA, C.CM_COD_CLI AS CODCLI, CAST(C.CM_RAZ_SOC AS VARCHAR(150)) AS NOMECLI, "
        "F.CM_TOT_TAL AS TOTAL, CAST(C.CM_CNPJ_CLI AS VARCHAR(25)) AS CPFCNPJ, F.CM_DAT_EMI AS DATAEMI, "
        "F.CM_COD_FATURA AS CODFATURA, F.CM_STA_TUS AS STATUS "
        "FROM TAB_FATURA F JOIN TAB_CAD_CLI C ON C.CM_COD_CLI = F.CM_COD_CLI "
        "WHERE F.CM_COD_CLI > 1 AND F.CM_STA_TUS = ? "
        "UNION ALL "
        "SELECT F.CM_NUM_ERO, F.CM_COD_CLI, CAST(F.CM_NOM_CLI AS VARCHAR(150)), F.CM_TOT_TAL, "
        "CAST(F.CM_CNPJ_CLI AS VARCHAR(25)), F.CM_DAT_EMI, F.CM_COD_FATURA, F.CM_STA_TUS "
        "FROM TAB_FATURA F WHERE COALESCE(F.CM_COD_CLI, -1) < 2 AND F.CM_STA_TUS = ?) L WHERE 1 = 1");
    // One value for each half's status placeholder; these come first because both marks stand
    // before any condition added below.
    c.valores << emitida << emitida;
    // Code 2 is the first registered customer for this list. With a lower code, bSoDoCliente
    // decides between an empty list and no customer condition at all.
    if (f.iCodCliSel >= 2) {
        c.sSql += QStringLiteral(" AND L.CODCLI = ?");
        c.valores << f.iCodCliSel;
    } else if (f.bSoDoCliente) {
        // A walk-in customer has no invoices of his own to list.
        c.sSql += QStringLiteral(" AND 1 = 0");
    }
    if (f.iExcluiFatura > 0) {
        c.sSql += QStringLiteral(" AND L.CODFATURA <> ?");
        c.valores << f.iExcluiFatura;
    }
    // The invoice number wins: when both numbers are filled in, the order or sale number is
    // ignored.
    if (f.iNumero > 0) {
        c.sSql += QStringLiteral(" AND L.NUMEROFATURA = ?");
        c.valores << f.iNumero;
    } else if (f.iNumeroOsVenda > 0) {
        // EXISTS keeps an invoice to one row even if several of its items match, which a plain
        // join would repeat and so inflate Total. The number is looked for among orders and
        // counter sales alike, hence bound twice.
        c.sSql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM TAB_ITENS_FATURA I "
            "LEFT JOIN TAB_CAD_OS O ON O.CM_COD_OS = I.CM_COD_OS AND I.CM_COD_OS > 0 "
            "LEFT JOIN TAB_VND_BAL V ON V.CM_COD_VND = I.CM_COD_VND AND I.CM_COD_VND > 0 "
            "WHERE I.CM_COD_FATURA = L.CODFATURA AND (O.CM_NUM_OS = ? OR V.CM_NUM_ORC = ?))");
        c.valores << f.iNumeroOsVenda << f.iNumeroOsVenda;
    }
    // EXISTS again, as an invoice in three planned instalments must still be listed and summed
    // once.
    if (f.bComPrevisto) {
        c.sSql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TAB_PGT_VND P WHERE P.CM_COD_FATURA = L.CODFATURA "
                                 "AND P.CM_TIP_PGT = ?)");
        c.valores << Codigo(TFormaPagamento::Previsto);
    }
    if (!f.bSemPeriodo) {
        c.sSql += QStringLiteral(" AND L.DATAEMI BETWEEN ? AND ?");
        c.valores << f.dIni << f.dFim;
    }
    // The sort column is one of the list's own; anything else sorts by number.
    const QString ordem = OrdemValida(f.sOrdem) ? f.sOrdem : QStringLiteral("NUMEROFATURA");
    // The invoice key breaks ties, so rows with the same date, total or name keep a fixed order
    // between runs.
    c.sSql += QStringLiteral(" ORDER BY L.") + ordem + QStringLiteral(", L.CODFATURA");
    return c;
}

QSqlQuery TListaFaturas::AbreLista(const TFiltroFaturas& f)
{
    const TConsulta c = Lista(f);
    QSqlQuery q(m_p.DBAUTO());
    // Has to be set before the query runs. Rows can then be read only once from first to last,
    // with no going back.
    q.setForwardOnly(true);
    q.prepare(c.sSql);
    for (const QVariant& v : c.valores)
        q.addBindValue(v);
    Executa(q);
    // Returned before the first row; the caller has to call next() to reach it.
    return q;
}

TCentavos TListaFaturas::Total(const TFiltroFaturas& f)
{
    TConsulta c = Lista(f);
    // The sort is cut off because it is useless inside a sum. Searching for the last ORDER BY
    // finds the one Lista appends at the end, and since it holds no placeholder the values still
    // match the marks that remain.
    c.sSql = c.sSql.left(c.sSql.lastIndexOf(QStringLiteral(" ORDER BY ")));
    // SUM over no rows gives null, so COALESCE makes the total of an empty list 0.
    c.sSql = QStringLiteral("SELECT COALESCE(SUM(T.TOTAL), 0) FROM (") + c.sSql + QStringLiteral(") T");
    return TCentavos::DeColuna(Sql::Primeiro(m_p.DBAUTO(), c.sSql, c.valores));
}

int TListaFaturas::NumeroPesquisa(const QString& sTexto, IMensagens& msg)
{
    const QString t = sTexto.trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    // A number too large for an int fails here like a text such as "12a". A negative one converts
    // and is returned, but Lista applies a number filter only above 0.
    const int n = t.toInt(&ok);
    if (!ok) {
        msg.Aviso(s("Informe apenas números no campo: PESQUISAR."), kAviso);
        return 0;
    }
    return n;
}

QString TListaFaturas::NomeCliente(int iCodCli)
{
    if (iCodCli < 1)
        return QString();
    const QVariant v =
        Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    if (!v.isValid())
        return QString();
    return iCodCli == 1 ? QStringLiteral("TODOS") : v.toString().trimmed();
}

QList<TItemListaFatura> TListaFaturas::Itens(int iCodFatura)
{
    QList<TItemListaFatura> r;
    // The left joins keep each item even when its order, sale or receipt is gone. The keys are
    // unset at 0 or below, so each join also demands a key above 0.
    QSqlQuery q = Sql::Consulta(
        m_p.DBAUTO(),
        QStringLiteral("SELECT I.CM_TIP_DOC, I.CM_VALOR_DOC, I.CM_DES_CRI, O.CM_NUM_OS, O.CM_DAT_SAI, O.CM_VEC, O.CM_PLC_VEC, "
                       "V.CM_NUM_ORC, V.CM_DAT_VND, R.CM_COD_REC, R.CM_DAT_REC, R.CM_RAZ_SOC "
                       "FROM TAB_ITENS_FATURA I "
                       "LEFT JOIN TAB_CAD_OS O ON O.CM_COD_OS = I.CM_COD_OS AND I.CM_COD_OS > 0 "
                       "LEFT JOIN TAB_VND_BAL V ON V.CM_COD_VND = I.CM_COD_VND AND I.CM_COD_VND > 0 "
                       "LEFT JOIN TAB_REC_IBO R ON R.CM_COD_REC = I.CM_COD_REC_AVU AND I.CM_COD_REC_AVU > 0 "
                       "WHERE I.CM_COD_FATURA = ? ORDER BY I.CM_COD_ITEM_FATURA"),
        {iCodFatura});
    while (q.next()) {
        TItemListaFatura it;
        it.sTipo = q.value(0).toString().trimmed();
        it.iValor = TCentavos::DeColuna(q.value(1));
        const bool os = it.sTipo == QLatin1String("OS"), franquia = it.sTipo == QLatin1String("FRANQUIA");
        // Column 3 comes from the joined order and is null when no order was found; the item is
        // then listed with its kind and value but no number or information. Sales and receipts
        // below follow the same rule.
        if ((os || franquia) && !q.value(3).isNull()) {
            it.sNumero = q.value(3).toString().trimmed();
            // An order 120 that left on 05/03/2024 with X and Y in the last two columns reads
            // "Número:120 - Saída em:05/03/2024 -X/Y".
            it.sInfo = (os ? s("Número:") : s("Franquia da OS Número:")) + it.sNumero + s(" - Saída em:")
                       + dataListaFaturas(q.value(4)) + QStringLiteral(" -") + q.value(5).toString().trimmed()
                       + QLatin1Char('/') + q.value(6).toString().trimmed();
        } else if (it.sTipo == QLatin1String("VENDA") && !q.value(7).isNull()) {
            it.sNumero = q.value(7).toString().trimmed();
            it.sInfo = s("Número:") + it.sNumero + QStringLiteral(" - Data:") + dataListaFaturas(q.value(8));
        } else if (it.sTipo == QLatin1String("RECIBO") && !q.value(9).isNull()) {
            it.sNumero = q.value(9).toString().trimmed();
            // The customer's name is cut to 60 characters to keep the line short; the dots follow
            // in every case, even after a shorter name.
            it.sInfo = s("Número:") + it.sNumero + QStringLiteral(" - Data:") + dataListaFaturas(q.value(10))
                       + QStringLiteral(" - Cliente:") + q.value(11).toString().trimmed().left(60) + QStringLiteral("...");
        } else if (it.sTipo == QLatin1String("AVULSO")) {
            // A loose item has no document behind it, so its own description is the information
            // and the number stays empty.
            it.sInfo = q.value(2).toString().trimmed();
        }
        // Added whatever the kind, so an unknown one still shows its type and value.
        r << it;
    }
    return r;
}

QList<TPagamentoListaFatura> TListaFaturas::Pagamentos(int iCodFatura)
{
    QList<TPagamentoListaFatura> r;
    // The cast drops the time of day from the payment date. Ordering by key lists payments in key
    // order, which keeps instalments written one after another together.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_PGT, CM_TIP_PGT, CAST(CM_DAT_PGT AS DATE), CM_BOM_PAR, CM_DAT_LMB, "
                                               "CM_VAL_PGT, CM_PAR_CEL, CM_BAX_PGT, CM_LAN_FLX FROM TAB_PGT_VND "
                                               "WHERE CM_COD_FATURA = ? ORDER BY CM_COD_PGT"),
                                {iCodFatura});
    while (q.next()) {
        TPagamentoListaFatura p;
        p.iCodPgt = q.value(0).toInt();
        p.sTipo = q.value(1).toString().trimmed();
        p.sForma = FormaPagamento(p.sTipo);
        p.dData = q.value(2).toDate();
        // A null date gives an invalid QDate, as for a payment with no good-for or reminder date.
        p.dBomPara = q.value(3).toDate();
        p.dLembrete = q.value(4).toDate();
        p.iValor = TCentavos::DeColuna(q.value(5));
        p.sParcela = q.value(6).toString().trimmed();
        // Just "S" counts as yes; null, blank or any other mark reads as false, here and for
        // CM_LAN_FLX.
        p.bBaixa = q.value(7).toString().trimmed() == QLatin1String("S");
        p.bFluxo = q.value(8).toString().trimmed() == QLatin1String("S");
        r << p;
    }
    return r;
}

QString TListaFaturas::FormaPagamento(const QString& sCodigo)
{
    using F = TFormaPagamento;
    // Pairs each kind with its display name and takes the code from Codigo, so the codes are not
    // written a second time here. A new kind needs an entry, or its name shows empty.
    static const QList<QPair<F, const char*>> nomes{{F::Dinheiro, "DINHEIRO"}, {F::Cartao, "CARTÃO"},   {F::Cheque, "CHEQUE"},
                                                    {F::Boleto, "BOLETO"},     {F::Vale, "VALE"},       {F::Previsto, "PREVISTO"},
                                                    {F::Deposito, "DEP. DOC. TED."}, {F::Troco, "TROCO"}};
    // Trimmed so that a code padded with spaces by a fixed-width column still matches.
    const QString c = sCodigo.trimmed();
    for (const auto& [forma, nome] : nomes)
        if (Codigo(forma) == c)
            return QString::fromUtf8(nome);
    return QString();
}
