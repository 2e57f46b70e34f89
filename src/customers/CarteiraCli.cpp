/*
 * Answers what a customer owes and may still owe, straight from the database. Orders and counter
 * sales in portfolio status are listed by Itens and added up by Utilizado under the same filters,
 * while TotalAReceber adds the full totals. Planned receipts are read from the payment rows, and
 * AvisoDividas joins both kinds of debt into one notice. The limits per payment kind go through a
 * check, an insert and a delete, and the caller has to run the check before the insert. Nothing is
 * kept between calls, so each answer shows the database as it is at that moment.
 */
#include "customers/CarteiraCli.h"

#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>
#include <QVariant>

namespace CarteiraCli {

namespace {

// The status bound by each order and sale query below, so the list and the sums select by the same
// code.
QString kCarteiraCarteiraCli()
{
    return Codigo(TStatusDocumento::Carteira);
}

// Runs a query whose first column is one amount and turns it into cents. The SUM queries wrap the
// sum in COALESCE because SUM over no rows is null, not 0.
TCentavos somaCarteiraCli(TDMPrincipal& principal, const QString& sql, const QVariantList& valores)
{
    return TCentavos::DeColuna(Sql::Primeiro(principal.DBAUTO(), sql, valores));
}

// The period filter of the orders' exit date and the sales' date, and its binds.
QString periodoCarteiraCli(const TPeriodo& p, const char* coluna, QVariantList& valores)
{
    // With no period neither text nor values are added, so the number of placeholders and of binds
    // stays equal.
    if (p.bSemPeriodo)
        return {};
    // The two dates go to the end of the list, so the returned text must come after the other
    // placeholders of the WHERE. The cast drops the time of day and BETWEEN takes both ends: for a
    // period ending on 31 March, a document of 31 March at 18:00 is still in. The column name goes
    // into the SQL text itself, so pass only constants.
    valores << p.de << p.ate;
    return QStringLiteral(" AND CAST(%1 AS DATE) BETWEEN ? AND ?").arg(QLatin1String(coluna));
}

} // namespace

// Orders come first and sales after them, each group by its own date; the two groups are not
// merged into one date order.
QList<TItemCarteira> Itens(TDMPrincipal& principal, int iCodCli, const TPeriodo& periodo)
{
    QList<TItemCarteira> itens;
    {
        QVariantList v{iCodCli, kCarteiraCarteiraCli()};
        // The filter is built in a statement of its own because the call also appends the dates to
        // v. Inside the query call, the order in which the arguments are evaluated would not be
        // certain.
        const QString filtro = periodoCarteiraCli(periodo, "CM_DAT_SAI", v);
        QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                    QStringLiteral("SELECT CM_COD_OS, CM_COD_CLI, CM_NUM_OS, CM_NOM_CLI, CM_VEC, CM_PLC_VEC, "
                                                   "CM_DAT_SAI, IIF(COALESCE(CM_COD_SEG, 0) > 0, CM_FRAN_QUIA, CM_VAL_TOT) "
                                                   "FROM TAB_CAD_OS WHERE CM_COD_CLI = ? AND CM_STA_TUS = ?")
                                        + filtro + QStringLiteral(" ORDER BY CM_DAT_SAI, CM_COD_OS"),
                                    v);
        while (q.next()) {
            TItemCarteira i;
            i.sTipo = QStringLiteral("OS");
            i.iCodPk = q.value(0).toInt();
            i.iCodCli = q.value(1).toInt();
            i.sNumero = q.value(2).toString();
            i.sCliente = q.value(3).toString();
            i.sComplemento = q.value(4).toString() + QLatin1Char(' ') + q.value(5).toString();
            i.data = q.value(6).toDate();
            // Column 7 is the deductible when the order has an insurer code above 0, otherwise the
            // total. With CM_COD_SEG 5, a total of 1200.00 and a deductible of 300.00 the item
            // shows 300.00; with a null or 0 code it shows 1200.00.
            i.total = TCentavos::DeColuna(q.value(7));
            itens << i;
        }
    }
    // The sales query needs a fresh list: the one above already holds the binds of the orders'
    // filter.
    QVariantList v{iCodCli, kCarteiraCarteiraCli()};
    const QString filtro = periodoCarteiraCli(periodo, "CM_DAT_VND", v);
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_VND, CM_COD_CLI, CM_NUM_ORC, CM_NOM_CLI, CM_CPF_CLI, "
                                               "CAST(CM_DAT_VND AS DATE), CM_VAL_TOT FROM TAB_VND_BAL "
                                               "WHERE CM_COD_CLI = ? AND CM_STA_TUS = ?")
                                    + filtro + QStringLiteral(" ORDER BY CM_DAT_VND, CM_COD_VND"),
                                v);
    while (q.next()) {
        TItemCarteira i;
        i.sTipo = QStringLiteral("VENDA");
        i.iCodPk = q.value(0).toInt();
        i.iCodCli = q.value(1).toInt();
        i.sNumero = q.value(2).toString();
        i.sCliente = q.value(3).toString();
        i.sComplemento = QStringLiteral("CPF:") + q.value(4).toString();
        i.data = q.value(5).toDate();
        i.total = TCentavos::DeColuna(q.value(6));
        itens << i;
    }
    return itens;
}

// Must keep the status, period and deductible rules of Itens, or the limit used stops agreeing
// with the documents listed. An insured order of 1200.00 with a deductible of 300.00 plus a sale
// of 50.00 gives 350.00 here and 1250.00 in TotalAReceber.
TCentavos Utilizado(TDMPrincipal& principal, int iCodCli, const TPeriodo& periodo)
{
    // One list of binds per statement, since each has its own placeholders and its own date
    // column.
    QVariantList vo{iCodCli, kCarteiraCarteiraCli()};
    const QString fo = periodoCarteiraCli(periodo, "CM_DAT_SAI", vo);
    QVariantList vv{iCodCli, kCarteiraCarteiraCli()};
    const QString fv = periodoCarteiraCli(periodo, "CM_DAT_VND", vv);
    return somaCarteiraCli(principal,
                           QStringLiteral("SELECT COALESCE(SUM(IIF(COALESCE(CM_COD_SEG, 0) > 0, CM_FRAN_QUIA, CM_VAL_TOT)), 0) "
                                          "FROM TAB_CAD_OS WHERE CM_COD_CLI = ? AND CM_STA_TUS = ?")
                               + fo,
                           vo)
           + somaCarteiraCli(principal,
                             QStringLiteral("SELECT COALESCE(SUM(CM_VAL_TOT), 0) FROM TAB_VND_BAL "
                                            "WHERE CM_COD_CLI = ? AND CM_STA_TUS = ?")
                                 + fv,
                             vv);
}

// Takes no period and ignores the insurer code, so it can be higher than Utilizado for the same
// customer.
TCentavos TotalAReceber(TDMPrincipal& principal, int iCodCli)
{
    const QVariantList v{iCodCli, kCarteiraCarteiraCli()};
    return somaCarteiraCli(principal,
                           QStringLiteral("SELECT COALESCE(SUM(CM_VAL_TOT), 0) FROM TAB_CAD_OS WHERE CM_COD_CLI = ? AND CM_STA_TUS = ?"), v)
           + somaCarteiraCli(principal,
                             QStringLiteral("SELECT COALESCE(SUM(CM_VAL_TOT), 0) FROM TAB_VND_BAL WHERE CM_COD_CLI = ? AND CM_STA_TUS = ?"), v);
}

TCentavos LimiteDeCompra(TDMPrincipal& principal, int iCodCli)
{
    // COALESCE makes a limit that was never filled in count as 0.
    return somaCarteiraCli(principal, QStringLiteral("SELECT COALESCE(CM_LIM_CSG, 0) FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                           {iCodCli});
}

// One entry per planned payment row, so an invoice with three such rows comes three times, each
// with the same totalFatura. Adding those totals would count the invoice three times;
// DividaPrevista is the sum to use. The join leaves out payments without an invoice, and with no
// ORDER BY the order of the entries is not fixed.
QList<TPrevistoCli> Previstos(TDMPrincipal& principal, int iCodCli)
{
    QList<TPrevistoCli> l;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT F.CM_COD_FATURA, F.CM_NUM_ERO, P.CM_BOM_PAR, F.CM_TOT_TAL, P.CM_VAL_PGT "
                                               "FROM TAB_PGT_VND P JOIN TAB_FATURA F ON F.CM_COD_FATURA = P.CM_COD_FATURA "
                                               "WHERE P.CM_COD_CLI = ? AND P.CM_TIP_PGT = ?"),
                                {iCodCli, Codigo(TFormaPagamento::Previsto)});
    while (q.next()) {
        TPrevistoCli p;
        p.iCodFatura = q.value(0).toInt();
        p.sNumFatura = q.value(1).toString();
        p.bomPara = q.value(2).toDate();
        p.totalFatura = TCentavos::DeColuna(q.value(3));
        p.previsto = TCentavos::DeColuna(q.value(4));
        l << p;
    }
    return l;
}

// The left join keeps a limit whose payment kind has no row in TAB_FORMA_RECEBIMENTO; its
// description then comes back empty and the short code still identifies it.
QList<TLimiteCli> Limites(TDMPrincipal& principal, int iCodCli)
{
    QList<TLimiteCli> l;
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT L.CM_COD_LIMITE_RECEB_CLI, L.CM_SIGLA, L.CM_COD_FORMA_RECEBIMENTO, "
                                               "F.CM_DESCRICAO, L.CM_LIMITE FROM TAB_LIMITE_RECEB_CLI L "
                                               "LEFT JOIN TAB_FORMA_RECEBIMENTO F "
                                               "ON F.CM_COD_FORMA_RECEBIMENTO = L.CM_COD_FORMA_RECEBIMENTO "
                                               "WHERE L.CM_COD_CLI = ? ORDER BY L.CM_COD_LIMITE_RECEB_CLI"),
                                {iCodCli});
    while (q.next()) {
        TLimiteCli c;
        c.iCod = q.value(0).toInt();
        c.sSigla = q.value(1).toString();
        c.iCodForma = q.value(2).toInt();
        c.sDescricao = q.value(3).toString();
        c.limite = TCentavos::DeColuna(q.value(4));
        l << c;
    }
    return l;
}

// No row gives an invalid value, which toInt reads as 0. MotivoSemLimite and CadastraLimite both
// go through here, so the key checked is found the same way as the key stored.
int CodFormaReceb(TDMPrincipal& principal, const QString& sSigla)
{
    return Sql::Primeiro(principal.DBAUTO(),
                         QStringLiteral("SELECT FIRST 1 CM_COD_FORMA_RECEBIMENTO FROM TAB_FORMA_RECEBIMENTO WHERE CM_SIGLA = ?"),
                         {sSigla})
        .toInt();
}

// The customer codes are tested before any query: 0 or less means no customer, and 1 is the
// counter customer, who may have no limit.
QString MotivoSemLimite(TDMPrincipal& principal, int iCodCli, const QString& sSigla)
{
    if (iCodCli <= 0)
        return s("Nenhum cliente cadastrado para adicionar um limite.");
    if (iCodCli == 1)
        return s("Não é possível definir um limite para o cliente balcão.");
    // The key is bound twice. With key 3 the part "? > 0" holds, so a stored limit with key 3
    // refuses whatever its short code. With key 0 it fails, and only a row with key 0 and the same
    // short code refuses, so two kinds without a key can each have a limit.
    const int iForma = CodFormaReceb(principal, sSigla);
    // A kind with no row of its own (key 0) is told apart by its code.
    const int n = Sql::Primeiro(principal.DBAUTO(),
                                QStringLiteral("SELECT COUNT(*) FROM TAB_LIMITE_RECEB_CLI WHERE CM_COD_CLI = ? AND "
                                               "CM_COD_FORMA_RECEBIMENTO = ? AND (? > 0 OR CM_SIGLA = ?)"),
                                {iCodCli, iForma, iForma, sSigla})
                      .toInt();
    if (n > 0)
        return s("Esse cliente já possui um limite para essa forma de recebimento.");
    return {};
}

// Does not look for an existing limit of the same kind, so call MotivoSemLimite first and insert
// only when it returns an empty text.
void CadastraLimite(TDMPrincipal& principal, int iCodCli, const QString& sSigla, TCentavos valor)
{
    QVariantMap p;
    p[QStringLiteral("CLI")] = iCodCli;
    p[QStringLiteral("SIGLA")] = sSigla;
    p[QStringLiteral("FORMA")] = CodFormaReceb(principal, sSigla);
    p[QStringLiteral("LIMITE")] = valor.ParaColuna();
    QString erro;
    // CHAVE is absent from the map because InsereIncrementa supplies the new key. A negative
    // result is taken as failure.
    const int chave = principal.InsereIncrementa(
        QStringLiteral("TAB_LIMITE_RECEB_CLI"), QStringLiteral("CM_COD_LIMITE_RECEB_CLI"),
        QStringLiteral("INSERT INTO TAB_LIMITE_RECEB_CLI (CM_COD_LIMITE_RECEB_CLI, CM_COD_CLI, CM_SIGLA, "
                       "CM_COD_FORMA_RECEBIMENTO, CM_LIMITE) VALUES (:CHAVE, :CLI, :SIGLA, :FORMA, :LIMITE)"),
        p, &erro);
    // The database's own message is preferred; the general one covers a failure that left no text.
    if (chave < 0)
        throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o limite. Tente novamente.") : erro);
}

// Deletes by the limit's own key, not by customer and kind. A key that no longer exists deletes
// nothing and raises no error.
void ExcluiLimite(TDMPrincipal& principal, int iCodLimite)
{
    Sql::Consulta(principal.DBAUTO(), QStringLiteral("DELETE FROM TAB_LIMITE_RECEB_CLI WHERE CM_COD_LIMITE_RECEB_CLI = ?"),
                  {iCodLimite});
}

// IN only tests membership, where a join would repeat the invoice for each payment row. An invoice
// of 900.00 with three planned rows of 300.00 counts 900.00, not 2700.00. The whole invoice total
// counts, even when only part of it is planned.
TCentavos DividaPrevista(TDMPrincipal& principal, int iCodCli)
{
    // An invoice paid in several planned rows is one debt, not one per row.
    return somaCarteiraCli(principal,
                           QStringLiteral("SELECT COALESCE(SUM(F.CM_TOT_TAL), 0) FROM TAB_FATURA F WHERE F.CM_COD_FATURA IN "
                                          "(SELECT P.CM_COD_FATURA FROM TAB_PGT_VND P WHERE P.CM_COD_CLI = ? AND P.CM_TIP_PGT = ?)"),
                           {iCodCli, Codigo(TFormaPagamento::Previsto)});
}

// The portfolio side calls Utilizado without a period, so documents of any date count, insured
// orders by their deductible.
QString AvisoDividas(TDMPrincipal& principal, int iCodCli)
{
    // Any cent owed is a debt: rounding to whole reais hid debts of up to fifty cents.
    const bool bCarteira = Utilizado(principal, iCodCli).Positivo();
    const bool bPrevisto = DividaPrevista(principal, iCodCli).Positivo();
    // The case of both debts has to be tested first, or one of the single notices would answer for
    // it.
    if (bCarteira && bPrevisto)
        return s("Esse cliente possui dívidas em CARTEIRA e PREVISTO.");
    if (bPrevisto)
        return s("Esse cliente possui dívidas em PREVISTO.");
    if (bCarteira)
        return s("Esse cliente possui dívidas em CARTEIRA.");
    return {};
}

} // namespace CarteiraCli
