/*
 * Turns the orders, counter sales and loose receipts of an older database into invoices, then
 * carries over returns, instalments, portfolio balances, payment flags, cash registers and the
 * quote counter. PassosMigracaoFatura lists the steps; each pairs a test for work left with a
 * body, and passo wraps the body with the shared day, the generator cache and the stock triggers.
 * Progress is kept in the database: markers in TAB_MIGRA_FATURA, or the changed rows themselves,
 * take finished work out of the conditions that select it. The order of steps matters, since later
 * ones look for what earlier ones wrote and some read statuses that a later one replaces.
 */
#include "maintenance/MigraFatura.h"

#include "invoicing/ValesFatura.h"
#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/TipoMovimentoCaixa.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "database/GeradoresChave.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "money/MigraFaturaPagamentos.h"
#include "money/PagamentosVenda.h"
#include "money/Razao.h"
#include "products/ManutCarteira.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QStringList>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <optional>

namespace {

using TVinculo = TMigraFaturaPagamentos::TVinculo;


// Amounts are added and compared as whole cents, so tests such as total against paid are exact. A
// null column counts as zero, which also covers a SUM over no rows.
qint64 cent(const QVariant& v)
{
    return v.isNull() ? 0 : TCentavos::DeColuna(v).Centavos();
}

// The server's date, read once per step: a step writes the same day on every row.
QDate& hojeDoPasso()
{
    // Invalid outside a step. Its validity doubles as the sign that a step is running, which
    // geradorDoPasso tests before it touches a generator.
    static QDate d;
    return d;
}

// Outside a step, as when ConverteDocumento is called directly, the server is asked on each call.
QDate hoje(TDMPrincipal& p)
{
    return hojeDoPasso().isValid() ? hojeDoPasso() : p.DataServidor();
}

// The way back from cent: a count of cents becomes the value bound to a money column.
QVariant reais(qint64 c)
{
    return TCentavos::DeCentavos(c).ParaColuna();
}

QString t(const char* s)
{
    return QString::fromUtf8(s);
}

// A document's status as the older program left it: the current model writes none of these.
const char* const kOsAntiga = "COALESCE(TRIM(O.CM_STA_TUS), '') IN ('', 'OK', 'PD')";
// The sale steps find their rows by this status list, so it holds only until the sales step
// rewrites CM_STA_TUS. fonteDocs repeats the list under the alias D; the two must stay equal,
// because the step's test counts with this one and the batch route reads with the other.
const char* const kVendaAntiga = "COALESCE(TRIM(V.CM_STA_TUS), '') IN ('', 'PGO', 'CAN', 'EFT', 'ABE', 'ORC')";
// Receipts are chosen the other way round: whatever is not a current code counts as older, a null
// or blank status included. A status code added to the current model has to be added here and in
// fonteDocs, or receipts that carry it would be converted again unless marked.
const char* const kReciboAntigo =
    "COALESCE(TRIM(R.CM_STA_TUS), '') NOT IN ({ST_ABERTO}, {ST_CARTEIRA}, {ST_CAIXA}, {ST_FATURADA}, {ST_QUITADA}, {ST_CANCELADA})";

// The statements name the stored codes by mark (TMigraFaturaPagamentos::ComCodigos) and the
// portfolio invoice's name as {NOMECARTEIRA}.
QString codigos(const QString& sql)
{
    // Worked out once per text: a document runs the same few statements.
    thread_local QHash<QString, QString> feitos;
    // The cache is keyed by the text before the marks are replaced, and values travel as bound
    // parameters, so the same statement for another document hits the same entry. The portfolio
    // name is fixed in the cached text at its first use.
    const auto it = feitos.constFind(sql);
    if (it != feitos.cend())
        return *it;
    const QString r = TMigraFaturaPagamentos::ComCodigos(sql).replace(
        QLatin1String("{NOMECARTEIRA}"), QLatin1Char('\'') + TManutCarteira::NomeCarteira() + QLatin1Char('\''));
    feitos.insert(sql, r);
    return r;
}

// Statements go through codigos here and in the two helpers below. A text with {…} marks handed
// straight to Sql would reach the server with the marks still in it.
QSqlQuery consulta(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    return Sql::Consulta(db, codigos(sql), valores);
}

// Callers use isValid() on the result to tell "no row" from a value, as with faturaCarteira, so it
// should not be turned into a number too early.
QVariant primeiro(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    return Sql::Primeiro(db, codigos(sql), valores);
}

// The result is used as the number of rows touched: leDocumentos takes it as the count of
// documents and tiposVenda as the count of progress ticks.
int executa(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    return ExecutaComando(db, codigos(sql), valores);
}

// Builds a condition, not a result. `passos` is a list of quoted names, so one test can cover both
// a done and a refused marker; `chave` is a column of the outer query with its alias. The alias M
// is taken here and cannot be used by the query around it.
QString naoMarcado(const char* passos, const char* chave)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM TAB_MIGRA_FATURA M WHERE M.CM_PASSO IN (%1) AND M.CM_CHAVE = %2)")
        .arg(QLatin1String(passos), QLatin1String(chave));
}

// The marker belongs in the same transaction as the work it stands for. Committed earlier, a crash
// would leave the work undone and skipped on the next run; committed later, the work would be done
// twice.
void marca(const QSqlDatabase& db, const QString& sPasso, int iChave)
{
    executa(db, QStringLiteral("INSERT INTO TAB_MIGRA_FATURA (CM_PASSO, CM_CHAVE, CM_DAT_HOR) VALUES (?, ?, CURRENT_TIMESTAMP)"),
                   {sPasso, iChave});
}

int conta(const QSqlDatabase& db, const QString& sql)
{
    return primeiro(db, sql).toInt();
}

// The list is read to its end before the caller writes. The walks that use it commit as they go
// and change the very rows the condition looks at, so they must not depend on a cursor still being
// open.
QList<int> chaves(const QSqlDatabase& db, const QString& sql)
{
    QList<int> r;
    QSqlQuery q = consulta(db, sql);
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

// A few units of work to a transaction, each with its marker; a throw anywhere rolls back the
// units not yet committed, whole.
class TLote {
public:
    // The first transaction opens with the object, so work done before the first call of Unidade
    // is already inside it.
    explicit TLote(const QSqlDatabase& db) : m_db(db) { m_uow.emplace(m_db); }
    // Called after a unit's rows and marker are written. With 5000 units to a commit, 12,000
    // documents commit at 5000 and 10,000, and Fim commits the last 2000.
    void Unidade(const QString& sPasso, int iChave)
    {
        // The hook runs while the unit is still uncommitted, so a throw from it leaves by the same
        // path as a database error and takes the open batch back.
        if (auto& f = MigraFatura::AntesDeConfirmar())
            f(sPasso, iChave);
        if (++m_n >= MigraFatura::UnidadesPorCommit())
            Confirma();
    }
    void Confirma()
    {
        m_uow->Confirma();
        m_uow.reset();
        m_n = 0;
        m_uow.emplace(m_db);
    }
    // Has to be called at the end of every walk, or the units since the last full batch are not
    // confirmed. No unit is open afterwards, so neither Unidade nor Confirma may follow.
    void Fim()
    {
        m_uow->Confirma();
        m_uow.reset();
    }

private:
    QSqlDatabase m_db;
    std::optional<TUnitOfWork> m_uow;
    int m_n = 0;
};

using TProg = TAvancoMigracao;

// The tables whose key generator the running step has set past their largest key, with the
// generator's name.
QHash<QString, QString>& geradoresConferidos()
{
    // passo clears this at both ends of a step: a check made earlier says nothing about keys
    // posted by hand since.
    static QHash<QString, QString> s;
    return s;
}

// A new row, its key from the table's generator. Within a step (which runs with no other station
// attached) the key is drawn by the insert itself, one statement instead of a draw and an insert:
// the generator is first set past the table's largest key, once per step, as a draw that met a
// key posted by hand would set it. `expressoes` are columns whose value the statement works out
// (another generator's number), in their order.
// The generator of a table's keys set past its largest key for the running step (empty outside a
// step, or when no generator serves the table).
QString geradorDoPasso(const QSqlDatabase& db, const QString& sTabela, const QString& sChave)
{
    // The connection's name is part of the key because two connections may lead to different
    // databases, where the same table has another largest key.
    const QString conferido = db.connectionName() + QLatin1Char('|') + sTabela;
    QString gerador = geradoresConferidos().value(conferido);
    if (gerador.isEmpty() && hojeDoPasso().isValid()) {
        gerador = GeradoresChave::Nome(db, sTabela, sChave);
        if (!gerador.isEmpty()) {
            // Moves the generator forward only. With a largest key of 120 and a generator at 100
            // the difference is 20, so it goes to 120 and the next key is 121; with the generator
            // at 150 the difference is negative, MAXVALUE makes it 0 and nothing moves. An empty
            // table counts as 0. Generators stand outside transactions, so a rollback does not
            // undo this and the cached entry stays true.
            primeiro(db, QStringLiteral("SELECT GEN_ID(%1, MAXVALUE(COALESCE((SELECT MAX(%2) FROM %3), 0) - GEN_ID(%1, 0), 0)) "
                                        "FROM RDB$DATABASE")
                             .arg(gerador, sChave, sTabela));
            geradoresConferidos().insert(conferido, gerador);
        }
    }
    return gerador;
}

// Returns the new key or throws, so callers can use the result without testing it. There are two
// routes: the key drawn inside the INSERT when a step is running and the table has a generator,
// else the main module's own insert.
int insere(TDMPrincipal& p, const char* tabela, const char* chave, QVariantMap valores,
           const QList<QPair<QString, QString>>& expressoes = {})
{
    const QSqlDatabase db = p.DBAUTO();
    const QString sTabela = QLatin1String(tabela), sChave = QLatin1String(chave);
    const QString gerador = geradorDoPasso(db, sTabela, sChave);
    // On this route the extra expressions are worked out first, each by its own SELECT, and join
    // the ordinary values, since the row is written by a method that takes values and not SQL.
    if (gerador.isEmpty()) {
        for (const auto& [coluna, expressao] : expressoes)
            valores.insert(coluna, primeiro(db, QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(expressao)));
        QString erro;
        const int k = p.InsereLinhaIncrementa(sTabela, sChave, valores, &erro);
        if (k < 1)
            throw TErroBanco(erro.isEmpty() ? t("Não foi possível salvar o registro. Tente novamente.") : erro);
        return k;
    }
    // Columns and marks grow in step, so each position of one matches the other. Only ordinary
    // values are bound: an expression adds a column and its text but nothing to `v`, which keeps
    // the question marks and the bound list the same length.
    QStringList colunas{sChave}, marcas{QStringLiteral("GEN_ID(%1, 1)").arg(gerador)};
    QVariantList v;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        colunas << it.key();
        marcas << QStringLiteral("?");
        v << it.value();
    }
    for (const auto& [coluna, expressao] : expressoes) {
        colunas << coluna;
        marcas << expressao;
    }
    // RETURNING hands back the key the statement itself drew, so no second query has to guess
    // which row was added.
    const QVariant k = primeiro(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                        .arg(sTabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")), sChave),
                                v);
    if (k.toInt() < 1)
        throw TErroBanco(t("Não foi possível salvar o registro. Tente novamente."));
    return k.toInt();
}

// A portfolio invoice is told from the customer's others by its name alone. Should there be
// several, the lowest key wins, so every step settles on the same one. The result is an invalid
// variant when there is none.
QVariant faturaCarteira(const QSqlDatabase& db, int iCodCli)
{
    // The first is sorted out of the customer's few invoices ("+ 0"): ordered by the key itself the
    // engine walks the key index of every invoice, more of them with each document migrated.
    return primeiro(db,
                         QStringLiteral("SELECT FIRST 1 CM_COD_FATURA FROM TAB_FATURA WHERE CM_COD_CLI = ? AND CM_NOM_CLI = {NOMECARTEIRA} "
                                        "ORDER BY CM_COD_FATURA + 0"),
                         {iCodCli});
}

// The whole total starts as debt, with nothing paid. A portfolio is made with zero totals and gets
// its real ones from RecalculaCarteira. The number comes from its own generator, apart from the
// key.
int novaFatura(TDMPrincipal& p, const QVariant& cli, bool bCarteira, qint64 total, qint64 troco)
{
    const QVariant zero = reais(0);
    QVariantMap v{{QStringLiteral("CM_COD_CLI"), cli},
                  {QStringLiteral("CM_COD_FOR"), -1},
                  {QStringLiteral("CM_DAT_EMI"), hoje(p)},
                  {QStringLiteral("CM_STA_TUS"), QStringLiteral("EM")},
                  {QStringLiteral("CM_TOT_ACR"), zero},
                  {QStringLiteral("CM_TOT_DES"), zero},
                  {QStringLiteral("CM_SUB_TOT"), reais(total)},
                  {QStringLiteral("CM_TOT_TAL"), reais(total)},
                  {QStringLiteral("CM_TOT_PGO"), zero},
                  {QStringLiteral("CM_DIV_REST"), reais(total)},
                  {QStringLiteral("CM_TROCO_DIN"), reais(troco)}};
    // Without this name faturaCarteira would not find the invoice again, and the customer's next
    // document on account would make a second portfolio.
    if (bCarteira)
        v.insert(QStringLiteral("CM_NOM_CLI"), TManutCarteira::NomeCarteira());
    const int f = insere(p, "TAB_FATURA", "CM_COD_FATURA", v, {{QStringLiteral("CM_NUM_ERO"), QStringLiteral("GEN_ID(GEN_NUM_FATURA, 1)")}});
    // The mark tells invoices made by the migration from others. The recalculation, the slip
    // instalments and part of the payment flags are limited to invoices that carry it.
    marca(p.DBAUTO(), QStringLiteral("FATURA"), f);
    return f;
}

// An invoice made for one document is seen by the next of the same customer even before the
// commit, because both run in the same transaction. Two documents on account therefore share one
// portfolio.
int faturaCarteiraOuNova(TDMPrincipal& p, int iCodCli)
{
    const QVariant f = faturaCarteira(p.DBAUTO(), iCodCli);
    return f.isValid() ? f.toInt() : novaFatura(p, iCodCli, true, 0, 0);
}

// Writes money still expected: one instalment of the kind Previsto, its flags at 'N' and its
// register and bank keys at -1. It names the invoice but no document. The same date goes into all
// three date columns, so a null date stays null in each.
void planejado(TDMPrincipal& p, int iCodFatura, const QVariant& cli, qint64 valor, const QVariant& data)
{
    TPagamentosVenda(p).Insere({{QStringLiteral("CM_PAR_CEL"), QStringLiteral("1/1")},
                                {QStringLiteral("CM_VAL_PGT"), reais(valor)},
                                {QStringLiteral("CM_TIP_PGT"), Codigo(TFormaPagamento::Previsto)},
                                {QStringLiteral("CM_COD_FATURA"), iCodFatura},
                                {QStringLiteral("CM_COD_CLI"), cli},
                                {QStringLiteral("CM_LAN_FLX"), QStringLiteral("N")},
                                {QStringLiteral("CM_BAX_PGT"), QStringLiteral("N")},
                                {QStringLiteral("CM_DAT_PGT"), data},
                                {QStringLiteral("CM_DAT_LMB"), data},
                                {QStringLiteral("CM_BOM_PAR"), data},
                                {QStringLiteral("CM_COD_CXA"), -1},
                                {QStringLiteral("CM_COD_BCO"), -1},
                                {QStringLiteral("CM_COD_DIA_CAIXA"), -1},
                                {QStringLiteral("CM_PRO_CES"), QStringLiteral("N")}});
}

// ---- one document (an order, a sale or a loose receipt) ------------------------------------

struct TDocumento {
    // What both callers of converte fill in: the walk in documentos and the hook
    // ConverteDocumento. The amounts are in cents.
    TVinculo tipo;
    int k = 0;
    qint64 total = 0;
    // Kept as a variant so that an order or sale without a customer gives its own invoice a null
    // customer. On the way to a portfolio it is read as a number, and null then becomes customer
    // 0.
    QVariant cli;
    QVariant data;        // the date of a planned receipt
    QString sSemPgt;      // the status without payments
    bool bCancelada = false; // an older cancelled sale
};

// These names are stored in the markers, so changing one would make documents converted by an
// earlier run look undone. Only the status test would then keep them out.
const char* passoDoc(TVinculo v)
{
    return v == TVinculo::Os ? "OS" : v == TVinculo::Venda ? "VENDA" : "RECIBO";
}

// bFaturado: the document went onto an invoice (it had payments).
void statusDoc(const QSqlDatabase& db, const TDocumento& d, const QString& st, bool bFaturado)
{
    switch (d.tipo) {
    case TVinculo::Os:
        // The exit-date rule: an invoiced order never closed leaves on the day it came in. One
        // without payments stays open without an exit date, so its closing still asks for it.
        if (bFaturado)
            executa(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ?, CM_DAT_SAI = COALESCE(CM_DAT_SAI, CM_DAT_ENT) "
                                       "WHERE CM_COD_OS = ?"),
                    {st, d.k});
        else
            executa(db, QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"), {st, d.k});
        break;
    case TVinculo::Venda:
        executa(db, QStringLiteral("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = ?"), {st, d.k});
        break;
    case TVinculo::Recibo:
        executa(db, QStringLiteral("UPDATE TAB_REC_IBO SET CM_STA_TUS = ? WHERE CM_COD_REC = ?"), {st, d.k});
        break;
    }
}

// One of the three document keys is filled and the other two are -1. CM_VALOR_DOC matters later:
// the sum of it over a portfolio's items becomes that invoice's subtotal.
void item(TDMPrincipal& p, int iCodFatura, const TDocumento& d, bool bCarteira)
{
    insere(p, "TAB_ITENS_FATURA", "CM_COD_ITEM_FATURA",
           {{QStringLiteral("CM_COD_FATURA"), iCodFatura},
            {QStringLiteral("CM_TIP_DOC"), d.tipo == TVinculo::Os ? QStringLiteral("OS") : d.tipo == TVinculo::Venda ? QStringLiteral("VENDA") : QStringLiteral("RECIBO")},
            {QStringLiteral("CM_CART_ERA"), bCarteira ? QStringLiteral("S") : QStringLiteral("N")},
            {QStringLiteral("CM_COD_OS"), d.tipo == TVinculo::Os ? d.k : -1},
            {QStringLiteral("CM_COD_VND"), d.tipo == TVinculo::Venda ? d.k : -1},
            {QStringLiteral("CM_COD_REC_AVU"), d.tipo == TVinculo::Recibo ? d.k : -1},
            {QStringLiteral("CM_VALOR_DOC"), reais(d.total)}});
}

// A document ends in one of three ways. Without payments it just takes a new status; with a
// payment of the older portfolio kind, an order or sale joins its customer's portfolio; with
// others it gets an invoice of its own. For an order of 100.00, settled payments of 70.00 leave a
// planned receipt of 30.00, and payments of 120.00 give change of 20.00. It writes no marker and
// opens no transaction: both are the caller's.
void converte(TDMPrincipal& p, const TDocumento& d)
{
    const QSqlDatabase db = p.DBAUTO();
    TMigraFaturaPagamentos pag(p);
    const QString link = d.tipo == TVinculo::Os ? QStringLiteral("CM_COD_OS") : d.tipo == TVinculo::Venda ? QStringLiteral("CM_COD_VND")
                                                                                                        : QStringLiteral("CM_COD_REC");
    qint64 semDpl = 0, todos = 0;
    bool bTem = false, bDpl = false, bDinAberto = false;
    {
        // The block closes the query before the payments it reads are changed further down.
        QSqlQuery q = consulta(db, QStringLiteral("SELECT TRIM(CM_TIP_PGT), CM_VAL_PGT, CM_BAX_PGT FROM TAB_PGT_VND WHERE %1 = ?").arg(link),
                                    {d.k});
        while (q.next()) {
            bTem = true;
            const QString tipo = q.value(0).toString();
            const qint64 v = cent(q.value(1));
            todos += v;
            if (tipo == Codigo(TFormaPagamento::Duplicata)) {
                bDpl = true;
                continue;
            }
            semDpl += v;
            // Anything but 'S' counts as unsettled, a null flag included.
            if (tipo == Codigo(TFormaPagamento::Dinheiro) && q.value(2).toString() != QLatin1String("S"))
                bDinAberto = true;
        }
    }
    // A cancelled sale that has payments still gets its invoice, but keeps the cancelled status
    // instead of becoming invoiced.
    const QString faturada = Codigo(d.bCancelada ? TStatusDocumento::Cancelada : TStatusDocumento::Faturada);
    if (!bTem) {
        statusDoc(db, d, d.sSemPgt, false);
        return;
    }
    // A loose receipt does not go to a portfolio, as its customer is -1. Its part on account is
    // left out of `semDpl` instead, so a receipt of 50.00 paid wholly on account ends with a
    // planned receipt of 50.00 on its own invoice.
    if (bDpl && d.tipo != TVinculo::Recibo) {
        // On account: the document joins its customer's portfolio, which the recalculation balances.
        const int f = faturaCarteiraOuNova(p, d.cli.toInt());
        item(p, f, d, true);
        // The portfolio's total is later worked out as items plus surcharge. An order of 100.00
        // with payments of 130.00 adds 30.00 here, so the total comes to 130.00 and the extra does
        // not look like an overpayment. The amount is added, not set, because several orders can
        // share the portfolio.
        if (d.tipo == TVinculo::Os && d.total < todos)
            executa(db, QStringLiteral("UPDATE TAB_FATURA SET CM_TOT_ACR = COALESCE(CM_TOT_ACR, 0) + ? WHERE CM_COD_FATURA = ?"),
                           {reais(todos - d.total), f});
        pag.AnexaAFatura(d.tipo, d.k, f);
        statusDoc(db, d, faturada, true);
        return;
    }
    statusDoc(db, d, faturada, true);
    // Unsettled cash is a planned receipt and still counts as paid; for an order or a receipt it
    // means no change is handed back.
    const bool bConvertido = bDinAberto && d.tipo != TVinculo::Venda;
    qint64 troco = 0;
    if (d.total < semDpl && !bConvertido)
        troco = semDpl - d.total;
    // The change has to be known before the invoice is made, because the invoice row carries it as
    // well as the TAB_TROCO row further down.
    const int f = novaFatura(p, d.cli, false, d.total, troco);
    item(p, f, d, false);
    pag.PrevistoEAnexa(d.tipo, d.k, f);
    // At most one of the two branches runs: a planned receipt for what is missing, or a change row
    // for what was handed back. Payments equal to the total need neither, and unsettled cash on an
    // order leaves `troco` at 0 even when the payments are higher.
    if (d.total > semDpl)
        planejado(p, f, d.cli, d.total - semDpl, d.data);
    else if (troco > 0)
        insere(p, "TAB_TROCO", "CM_COD_TROCO",
               {{QStringLiteral("CM_COD_FATURA"), f},
                {QStringLiteral("CM_VALOR"), reais(troco)},
                {QStringLiteral("CM_DATA"), hoje(p)},
                {QStringLiteral("CM_COD_CXA"), -1}});
}

QString statusSemPagamento(bool bCancelado)
{
    return Codigo(bCancelado ? TStatusDocumento::Cancelada : TStatusDocumento::EmAberto);
}

// The walk of one kind of document: the rows still older and not yet marked.
QString consultaDocs(TVinculo v, bool bConta)
{
    // The counting form serves the step's test and the other form the walk, with the same
    // conditions, so a step is offered exactly while the walk would find rows. The columns are
    // read by position: key, total, customer, date, status or refusal flag, and the number shown.
    switch (v) {
    case TVinculo::Os:
        // Only CM_TIP 'OS' is taken; the 'OC' rows of the same table belong to the quotes step.
        // The sort by order number decides the order in which invoice numbers are given out.
        return bConta ? QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS O WHERE O.CM_TIP = 'OS' AND %1 AND %2")
                            .arg(QLatin1String(kOsAntiga), naoMarcado("'OS'", "O.CM_COD_OS"))
                      : QStringLiteral("SELECT O.CM_COD_OS, O.CM_VAL_TOT, O.CM_COD_CLI, COALESCE(O.CM_DAT_SAI, O.CM_DAT_ENT), "
                                       "O.CM_NAO_APR, O.CM_NUM_OS FROM TAB_CAD_OS O WHERE O.CM_TIP = 'OS' AND %1 AND %2 "
                                       "ORDER BY O.CM_NUM_OS, O.CM_COD_OS")
                            .arg(QLatin1String(kOsAntiga), naoMarcado("'OS'", "O.CM_COD_OS"));
    case TVinculo::Venda:
        return bConta ? QStringLiteral("SELECT COUNT(*) FROM TAB_VND_BAL V WHERE %1 AND %2")
                            .arg(QLatin1String(kVendaAntiga), naoMarcado("'VENDA'", "V.CM_COD_VND"))
                      : QStringLiteral("SELECT V.CM_COD_VND, V.CM_VAL_TOT, V.CM_COD_CLI, V.CM_DAT_VND, V.CM_STA_TUS, V.CM_NUM_ORC "
                                       "FROM TAB_VND_BAL V WHERE %1 AND %2 ORDER BY V.CM_COD_VND")
                            .arg(QLatin1String(kVendaAntiga), naoMarcado("'VENDA'", "V.CM_COD_VND"));
    case TVinculo::Recibo:
        return bConta ? QStringLiteral("SELECT COUNT(*) FROM TAB_REC_IBO R WHERE %1 AND %2")
                            .arg(QLatin1String(kReciboAntigo), naoMarcado("'RECIBO'", "R.CM_COD_REC"))
                      : QStringLiteral("SELECT R.CM_COD_REC, R.CM_VAL_REC, -1, R.CM_DAT_REC, R.CM_STA_TUS, R.CM_COD_REC "
                                       "FROM TAB_REC_IBO R WHERE %1 AND %2 ORDER BY R.CM_COD_REC")
                            .arg(QLatin1String(kReciboAntigo), naoMarcado("'RECIBO'", "R.CM_COD_REC"));
    }
    return {};
}

// Converts one document at a time, for when the batch route cannot run or is switched off. All
// rows are held in memory first, because converting a document changes the status that the query
// selects by.
void documentos(TDMPrincipal& p, TVinculo v, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    QList<TDocumento> docs;
    QList<QString> numeros;
    {
        QSqlQuery q = consulta(db, consultaDocs(v, false));
        while (q.next()) {
            TDocumento d;
            d.tipo = v;
            d.k = q.value(0).toInt();
            d.total = cent(q.value(1));
            d.cli = q.value(2);
            d.data = q.value(3);
            if (v == TVinculo::Os) {
                // The refusal flag decides only the status of an order without payments.
                // bCancelada stays false for orders, so a refused order that has payments becomes
                // invoiced like the others.
                d.sSemPgt = statusSemPagamento(q.value(4).toString().trimmed() == QLatin1String("True"));
            } else if (v == TVinculo::Venda) {
                d.bCancelada = q.value(4).toString().trimmed() == QLatin1String("CAN");
                d.sSemPgt = statusSemPagamento(d.bCancelada);
            } else {
                d.sSemPgt = Codigo(TStatusDocumento::EmAberto);
            }
            docs << d;
            // The number serves the progress line alone; a missing one shows as question marks and
            // stops nothing.
            numeros << (q.value(5).isNull() ? QStringLiteral("???") : q.value(5).toString());
        }
    }
    pr.maximo(int(docs.size()));
    TLote lote(db);
    const QString passo = QLatin1String(passoDoc(v));
    for (int i = 0; i < docs.size(); ++i) {
        const TDocumento& d = docs[i];
        pr.linha(v == TVinculo::Os      ? t("Criando Faturas: Ordens de Serviço - Nº: ") + numeros[i]
                 : v == TVinculo::Venda ? t("Criando Faturas: Venda - Nº: ") + numeros[i]
                                        : t("Criando Fatura: Recibo [%1]").arg(d.k));
        converte(p, d);
        // The marker comes before the call of Unidade, which may commit at once.
        marca(db, passo, d.k);
        lote.Unidade(passo, d.k);
        pr.passo();
    }
    lote.Fim();
}

// ---- documents a run at a time -------------------------------------------------------------

// The same conversion as `converte` over a run of documents at once. The step's documents still to
// convert are read once into TAB_MIGRA_FATURA_DOC, in the order of the walk above, with what their
// payments say; then each run of positions becomes its invoices, items, payments, planned
// receipts, change and markers in a few statements and one transaction. Keys and invoice numbers
// are drawn in the walk's order, as one document at a time draws them.
struct TFonteDocs {
    // Each field is a piece of SQL put into the statement of leDocumentos, written for the alias
    // D. The {V_…} marks are turned there into typed status codes.
    const char* tabela;  // the document's table, aliased D
    const char* chave;
    const char* numero;  // what the progress line names it by
    const char* total;
    const char* cliente;
    const char* data;    // the date of a planned receipt
    const char* semPgt;  // the status without payments
    const char* cancelada;
    const char* ordem;
    const char* pendente;
};

// Says in SQL what documentos works out in C++, kind by kind: the refusal or 'CAN' test, the exit
// date falling back on the entry date, and -1 as a receipt's customer. A change to one route needs
// the same change in the other, or the result would depend on which of them ran.
TFonteDocs fonteDocs(TVinculo v)
{
    switch (v) {
    case TVinculo::Os:
        return {"TAB_CAD_OS", "CM_COD_OS", "D.CM_NUM_OS", "D.CM_VAL_TOT", "D.CM_COD_CLI", "COALESCE(D.CM_DAT_SAI, D.CM_DAT_ENT)",
                "IIF(TRIM(D.CM_NAO_APR) = 'True', {V_CANCELADA}, {V_ABERTO})", "0", "D.CM_NUM_OS, D.CM_COD_OS",
                "D.CM_TIP = 'OS' AND COALESCE(TRIM(D.CM_STA_TUS), '') IN ('', 'OK', 'PD')"};
    case TVinculo::Venda:
        return {"TAB_VND_BAL", "CM_COD_VND", "D.CM_NUM_ORC", "D.CM_VAL_TOT", "D.CM_COD_CLI", "D.CM_DAT_VND",
                "IIF(TRIM(D.CM_STA_TUS) = 'CAN', {V_CANCELADA}, {V_ABERTO})", "IIF(TRIM(D.CM_STA_TUS) = 'CAN', 1, 0)", "D.CM_COD_VND",
                "COALESCE(TRIM(D.CM_STA_TUS), '') IN ('', 'PGO', 'CAN', 'EFT', 'ABE', 'ORC')"};
    case TVinculo::Recibo:
        break;
    }
    return {"TAB_REC_IBO", "CM_COD_REC", "D.CM_COD_REC", "D.CM_VAL_REC", "-1", "D.CM_DAT_REC", "{V_ABERTO}", "0", "D.CM_COD_REC",
            "COALESCE(TRIM(D.CM_STA_TUS), '') NOT IN ({ST_ABERTO}, {ST_CARTEIRA}, {ST_CAIXA}, {ST_FATURADA}, {ST_QUITADA}, {ST_CANCELADA})"};
}

// Reads the documents still to convert into TAB_MIGRA_FATURA_DOC; the rows read.
int leDocumentos(const QSqlDatabase& db, TVinculo v)
{
    // Nothing is converted here. Each document's payments are boiled down to a few facts once, and
    // the later statements work from those.
    const TFonteDocs f = fonteDocs(v);
    // A payment names its document by a column of the document key's own name.
    const QString link = QStringLiteral("P.%1 = D.%1").arg(QLatin1String(f.chave));
    // What `converte` reads of a document's payments: how many, their sum with and without the
    // older portfolio kind, whether one is of that kind, whether cash is unsettled.
    const QString pgts = QStringLiteral("SELECT %2 FROM TAB_PGT_VND P WHERE ") + link;
    // The inner query X gathers the facts and numbers the rows from 1 without gaps, which the runs
    // rely on; the outer one derives status, portfolio flag and change. A total of 100.00 with
    // 120.00 received and no open cash gives CM_TROCO 20.00. The first inserted condition is false
    // for receipts, which take no portfolio, and the second is false for sales, where open cash
    // does not hold back change. The texts of the first arg call must hold no % number, or the
    // second call would fill it.
    const QString sql =
        QStringLiteral(
            "INSERT INTO TAB_MIGRA_FATURA_DOC (CM_ORDEM, CM_CHAVE, CM_NUMERO, CM_TOTAL, CM_COD_CLI, CM_CLI_CARTEIRA, CM_DATA, CM_STATUS, "
            "CM_PGTS, CM_TODOS, CM_SEM_DPL, CM_CARTEIRA, CM_TROCO) "
            "SELECT X.ORDEM, X.K, X.NUMERO, X.TOTAL, X.CLI, COALESCE(X.CLI, 0), X.DATA, "
            "IIF(X.PGTS = 0, X.SEM_PGT, IIF(X.CANCELADA = 1, {V_CANCELADA}, {V_FATURADA})), X.PGTS, X.TODOS, X.SEM_DPL, "
            "IIF(X.PGTS > 0 AND X.DPL = 1 AND %1, 1, 0), "
            "IIF(X.PGTS > 0 AND NOT (X.DPL = 1 AND %1) AND X.TOTAL < X.SEM_DPL AND NOT (X.DIN_ABERTO = 1 AND %2), X.SEM_DPL - X.TOTAL, 0) "
            "FROM (SELECT ROW_NUMBER() OVER (ORDER BY %3) ORDEM, D.%4 K, CAST(%5 AS VARCHAR(20)) NUMERO, COALESCE(%6, 0) TOTAL, "
            "%7 CLI, %8 DATA, %9 SEM_PGT, %10 CANCELADA, "
            "(%11) PGTS, COALESCE((%12), 0) TODOS, COALESCE((%13), 0) SEM_DPL, "
            "IIF(EXISTS (%14), 1, 0) DPL, IIF(EXISTS (%15), 1, 0) DIN_ABERTO "
            "FROM %16 D WHERE %17 AND NOT EXISTS (SELECT 1 FROM TAB_MIGRA_FATURA M WHERE M.CM_PASSO = '%18' AND M.CM_CHAVE = D.%4)) X")
            .arg(v == TVinculo::Recibo ? QStringLiteral("1 = 0") : QStringLiteral("1 = 1"),
                 v == TVinculo::Venda ? QStringLiteral("1 = 0") : QStringLiteral("1 = 1"), QLatin1String(f.ordem), QLatin1String(f.chave),
                 QLatin1String(f.numero), QLatin1String(f.total), QLatin1String(f.cliente), QLatin1String(f.data), QLatin1String(f.semPgt))
            .arg(QLatin1String(f.cancelada), pgts.arg(QStringLiteral("COUNT(*)")), pgts.arg(QStringLiteral("SUM(P.CM_VAL_PGT)")),
                 pgts.arg(QStringLiteral("SUM(P.CM_VAL_PGT)")) + QStringLiteral(" AND TRIM(P.CM_TIP_PGT) IS DISTINCT FROM {DPL}"),
                 pgts.arg(QStringLiteral("1")) + QStringLiteral(" AND TRIM(P.CM_TIP_PGT) = {DPL}"),
                 pgts.arg(QStringLiteral("1")) + QStringLiteral(" AND TRIM(P.CM_TIP_PGT) = {DIN} AND P.CM_BAX_PGT IS DISTINCT FROM 'S'"),
                 QLatin1String(f.tabela), QLatin1String(f.pendente), QLatin1String(passoDoc(v)));
    // Typed as texts of their own length: two bare literals of an IIF come out blank-padded to
    // the longer one.
    static const QRegularExpression status(QStringLiteral("\\{V_([A-Z]+)\\}"));
    // Two replacements follow each other: {V_ABERTO} becomes a CAST around {ST_ABERTO}, then
    // executa puts in the stored code. Used the other way round, the {V_…} marks would still be in
    // the text sent.
    return executa(db, QString(sql).replace(status, QStringLiteral("CAST({ST_\\1} AS VARCHAR(10))")));
}

// One run of positions iDe to iAte, in the caller's unit of work.
void converteLote(TDMPrincipal& p, TVinculo v, int iDe, int iAte, const QString& gFatura, const QString& gItem, const QString& gTroco)
{
    // The order of the statements carries the logic. First each document with payments gets an
    // invoice key: an existing portfolio, a new invoice, or a portfolio made by an earlier
    // document of the run. Only then are invoices, items, payments, change, statuses and markers
    // written, all reading that key from the work table.
    const QSqlDatabase db = p.DBAUTO();
    const TFonteDocs f = fonteDocs(v);
    const QVariantList lote{iDe, iAte};
    const QString doLote = QStringLiteral("W.CM_ORDEM BETWEEN ? AND ?");
    // A document on account joins its customer's portfolio invoice: the first there is, or the one
    // its first such document of the run makes. Every other document with payments has its own.
    executa(db, QStringLiteral("UPDATE TAB_MIGRA_FATURA_DOC W SET W.CM_COD_FATURA = (SELECT FIRST 1 F.CM_COD_FATURA FROM TAB_FATURA F "
                               "WHERE F.CM_COD_CLI = W.CM_CLI_CARTEIRA AND F.CM_NOM_CLI = {NOMECARTEIRA} ORDER BY F.CM_COD_FATURA + 0) "
                               "WHERE %1 AND W.CM_CARTEIRA = 1")
                    .arg(doLote),
            lote);
    // CM_NOVA marks the documents that create an invoice. If positions 3 and 7 of a run are both
    // on account for customer 12, who has no portfolio, only 3 is marked, since 7 finds an earlier
    // one. Looking back no further than the start of the run is enough: a portfolio made by a
    // previous run is already in TAB_FATURA and was found above.
    executa(db, QStringLiteral("UPDATE TAB_MIGRA_FATURA_DOC W SET W.CM_NOVA = 1 WHERE %1 AND ((W.CM_PGTS > 0 AND W.CM_CARTEIRA = 0) OR "
                               "(W.CM_CARTEIRA = 1 AND W.CM_COD_FATURA IS NULL AND NOT EXISTS (SELECT 1 FROM TAB_MIGRA_FATURA_DOC A "
                               "WHERE A.CM_CLI_CARTEIRA = W.CM_CLI_CARTEIRA AND A.CM_ORDEM >= ? AND A.CM_ORDEM < W.CM_ORDEM AND A.CM_CARTEIRA = 1)))")
                    .arg(doLote),
            {iDe, iAte, iDe});
    // The ORDER BY makes the two generators advance in position order, so keys and invoice numbers
    // follow the walk. Documents that only join a portfolio draw nothing and leave no gap.
    executa(db, QStringLiteral("UPDATE TAB_MIGRA_FATURA_DOC W SET W.CM_COD_FATURA = GEN_ID(%1, 1), W.CM_NUM_FATURA = GEN_ID(GEN_NUM_FATURA, 1) "
                               "WHERE %2 AND W.CM_NOVA = 1 ORDER BY W.CM_ORDEM")
                    .arg(gFatura, doLote),
            lote);
    // Gives position 7 of the example above the key just drawn for position 3. The limits are
    // bound twice, first for the inner query and then for the outer one, in the order the question
    // marks appear.
    executa(db, QStringLiteral("UPDATE TAB_MIGRA_FATURA_DOC W SET W.CM_COD_FATURA = (SELECT A.CM_COD_FATURA FROM TAB_MIGRA_FATURA_DOC A "
                               "WHERE A.CM_CLI_CARTEIRA = W.CM_CLI_CARTEIRA AND A.CM_ORDEM BETWEEN ? AND ? AND A.CM_CARTEIRA = 1 AND A.CM_NOVA = 1) "
                               "WHERE %1 AND W.CM_CARTEIRA = 1 AND W.CM_COD_FATURA IS NULL")
                    .arg(doLote),
            {iDe, iAte, iDe, iAte});
    const QVariant dia = hoje(p);
    // A portfolio goes in with zero totals, since RecalculaCarteira sets them from its items; any
    // other invoice takes the document's total as subtotal, total and debt. CM_CLI_CARTEIRA holds
    // 0 for a missing customer, so such documents share one portfolio, as they do on the other
    // route.
    executa(db, QStringLiteral("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, CM_TOT_ACR, "
                               "CM_TOT_DES, CM_SUB_TOT, CM_TOT_TAL, CM_TOT_PGO, CM_DIV_REST, CM_TROCO_DIN, CM_NOM_CLI) "
                               "SELECT W.CM_COD_FATURA, W.CM_NUM_FATURA, IIF(W.CM_CARTEIRA = 1, W.CM_CLI_CARTEIRA, W.CM_COD_CLI), -1, CAST(? AS DATE), "
                               "'EM', 0, 0, IIF(W.CM_CARTEIRA = 1, 0, W.CM_TOTAL), IIF(W.CM_CARTEIRA = 1, 0, W.CM_TOTAL), 0, "
                               "IIF(W.CM_CARTEIRA = 1, 0, W.CM_TOTAL), W.CM_TROCO, "
                               "IIF(W.CM_CARTEIRA = 1, CAST({NOMECARTEIRA} AS VARCHAR(150)), CAST(NULL AS VARCHAR(150))) "
                               "FROM TAB_MIGRA_FATURA_DOC W WHERE %1 AND W.CM_NOVA = 1")
                    .arg(doLote),
            {dia, iDe, iAte});
    // The same 'FATURA' mark that novaFatura writes, needed for the later steps to see these
    // invoices.
    executa(db, QStringLiteral("INSERT INTO TAB_MIGRA_FATURA (CM_PASSO, CM_CHAVE, CM_DAT_HOR) SELECT 'FATURA', W.CM_COD_FATURA, CURRENT_TIMESTAMP "
                               "FROM TAB_MIGRA_FATURA_DOC W WHERE %1 AND W.CM_NOVA = 1")
                    .arg(doLote),
            lote);
    const QString tipoDoc = QLatin1String(v == TVinculo::Os ? "OS" : v == TVinculo::Venda ? "VENDA" : "RECIBO");
    // Gives the document's key for the column of its own kind and -1 for the other two, as item
    // does.
    const auto seDoTipo = [&](TVinculo t) { return v == t ? QStringLiteral("W.CM_CHAVE") : QStringLiteral("-1"); };
    // The inner query sorts and the outer one draws the keys, so item keys also follow the walk.
    // Documents without payments have no invoice and are left out.
    executa(db, QStringLiteral("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_CART_ERA, CM_COD_OS, CM_COD_VND, "
                               "CM_COD_REC_AVU, CM_VALOR_DOC) SELECT GEN_ID(%1, 1), X.FATURA, '%2', X.CARTEIRA, X.OS, X.VND, X.REC, X.TOTAL FROM "
                               "(SELECT W.CM_COD_FATURA FATURA, IIF(W.CM_CARTEIRA = 1, 'S', 'N') CARTEIRA, %3 OS, %4 VND, %5 REC, W.CM_TOTAL TOTAL "
                               "FROM TAB_MIGRA_FATURA_DOC W WHERE %6 AND W.CM_PGTS > 0 ORDER BY W.CM_ORDEM) X")
                    .arg(gItem, tipoDoc, seDoTipo(TVinculo::Os), seDoTipo(TVinculo::Venda), seDoTipo(TVinculo::Recibo), doLote),
            lote);
    // Grouped so that each portfolio is updated once with the whole sum: two orders exceeded by
    // 10.00 and 5.00 add 15.00.
    if (v == TVinculo::Os)
        // What an order's payments exceed on account is its portfolio's surcharge.
        executa(db, QStringLiteral("MERGE INTO TAB_FATURA F USING (SELECT W.CM_COD_FATURA FATURA, SUM(W.CM_TODOS - W.CM_TOTAL) ACRESCIMO "
                                   "FROM TAB_MIGRA_FATURA_DOC W WHERE %1 AND W.CM_CARTEIRA = 1 AND W.CM_TOTAL < W.CM_TODOS "
                                   "GROUP BY W.CM_COD_FATURA) S ON F.CM_COD_FATURA = S.FATURA "
                                   "WHEN MATCHED THEN UPDATE SET CM_TOT_ACR = COALESCE(F.CM_TOT_ACR, 0) + S.ACRESCIMO")
                        .arg(doLote),
                lote);
    TMigraFaturaPagamentos pag(p);
    // Both calls are given just the positions. By now every document with payments has its invoice
    // key in the work table, and the invoices themselves exist.
    pag.AnexaLote(v, iDe, iAte);
    pag.PrevistosLote(iDe, iAte);
    // The day is bound first because its question mark stands before those of the limits.
    executa(db, QStringLiteral("INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_VALOR, CM_DATA, CM_COD_CXA) "
                               "SELECT GEN_ID(%1, 1), X.FATURA, X.TROCO, CAST(? AS DATE), -1 FROM (SELECT W.CM_COD_FATURA FATURA, "
                               "W.CM_TROCO TROCO FROM TAB_MIGRA_FATURA_DOC W WHERE %2 AND W.CM_TROCO > 0 ORDER BY W.CM_ORDEM) X")
                    .arg(gTroco, doLote),
            {dia, iDe, iAte});
    // The exit-date rule: an invoiced order (one with payments) never closed leaves on the day it
    // came in; one without payments keeps no exit date, so its closing still asks for it.
    executa(db, QStringLiteral("MERGE INTO %1 D USING (SELECT W.CM_CHAVE, W.CM_STATUS, W.CM_PGTS FROM TAB_MIGRA_FATURA_DOC W WHERE %2) S "
                               "ON D.%3 = S.CM_CHAVE WHEN MATCHED THEN UPDATE SET CM_STA_TUS = S.CM_STATUS%4")
                    .arg(QLatin1String(f.tabela), doLote, QLatin1String(f.chave),
                         v == TVinculo::Os ? QStringLiteral(", CM_DAT_SAI = IIF(S.CM_PGTS > 0, COALESCE(D.CM_DAT_SAI, D.CM_DAT_ENT), D.CM_DAT_SAI)")
                                           : QString()),
            lote);
    // Covers the whole run, also documents without payments, which only changed status.
    executa(db, QStringLiteral("INSERT INTO TAB_MIGRA_FATURA (CM_PASSO, CM_CHAVE, CM_DAT_HOR) SELECT '%1', W.CM_CHAVE, CURRENT_TIMESTAMP "
                               "FROM TAB_MIGRA_FATURA_DOC W WHERE %2")
                    .arg(QLatin1String(passoDoc(v)), doLote),
            lote);
}

// Fills the work table, converts it run by run, each in its own transaction, and empties it at the
// end. The reading has a transaction to itself, so the positions are settled before the first run
// begins.
void documentosEmLotes(TDMPrincipal& p, TVinculo v, TProg& pr, const QString& gFatura, const QString& gItem, const QString& gTroco)
{
    const QSqlDatabase db = p.DBAUTO();
    int n = 0;
    {
        TUnitOfWork uow(db);
        // Rows left by an interrupted run are thrown away, not resumed. What that run committed is
        // already marked, and the new reading numbers the rest from 1 again.
        executa(db, QStringLiteral("DELETE FROM TAB_MIGRA_FATURA_DOC"));
        n = leDocumentos(db, v);
        uow.Confirma();
    }
    pr.maximo(n);
    const QString passo = QLatin1String(passoDoc(v));
    // A setting of 0 or less would keep the loop below from advancing, so a run has at least one
    // document.
    const int tamanho = std::max(1, MigraFatura::UnidadesPorCommit());
    // Positions are inclusive at both ends: 12,000 documents in runs of 5000 give 1 to 5000, 5001
    // to 10,000 and 10,001 to 12,000.
    for (int de = 1; de <= n; de += tamanho) {
        const int ate = std::min(n, de + tamanho - 1);
        TUnitOfWork uow(db);
        // The last document of the run stands for all of it in the progress line and in the hook.
        QSqlQuery q = consulta(db, QStringLiteral("SELECT CM_CHAVE, CM_NUMERO FROM TAB_MIGRA_FATURA_DOC WHERE CM_ORDEM = ?"), {ate});
        q.next();
        const int ultimo = q.value(0).toInt();
        const QString numero = q.value(1).isNull() ? QStringLiteral("???") : q.value(1).toString();
        q.finish();
        pr.linha(v == TVinculo::Os      ? t("Criando Faturas: Ordens de Serviço - Nº: ") + numero
                 : v == TVinculo::Venda ? t("Criando Faturas: Venda - Nº: ") + numero
                                        : t("Criando Fatura: Recibo [%1]").arg(ultimo));
        converteLote(p, v, de, ate, gFatura, gItem, gTroco);
        // Called once per run here, against once per document in the other route.
        if (auto& f = MigraFatura::AntesDeConfirmar())
            f(passo, ultimo);
        uow.Confirma();
        // Progress moves after the commit, so the bar does not count documents that a failure
        // would take back.
        for (int i = de; i <= ate; ++i)
            pr.passo();
    }
    TUnitOfWork uow(db);
    executa(db, QStringLiteral("DELETE FROM TAB_MIGRA_FATURA_DOC"));
    uow.Confirma();
}

void documentosDoPasso(TDMPrincipal& p, TVinculo v, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    // The batch route needs its work table and the generators of all three tables it inserts into,
    // because it writes their names into the statements. If one is missing, the documents are
    // converted one by one, to the same rules.
    if (!MigraFatura::UmDocumentoPorVez() && Sql::ExisteTabela(db, QStringLiteral("TAB_MIGRA_FATURA_DOC"))) {
        const QString gFatura = geradorDoPasso(db, QStringLiteral("TAB_FATURA"), QStringLiteral("CM_COD_FATURA"));
        const QString gItem = geradorDoPasso(db, QStringLiteral("TAB_ITENS_FATURA"), QStringLiteral("CM_COD_ITEM_FATURA"));
        const QString gTroco = geradorDoPasso(db, QStringLiteral("TAB_TROCO"), QStringLiteral("CM_COD_TROCO"));
        if (!gFatura.isEmpty() && !gItem.isEmpty() && !gTroco.isEmpty()) {
            documentosEmLotes(p, v, pr, gFatura, gItem, gTroco);
            return;
        }
    }
    documentos(p, v, pr);
}

// ---- the single-statement steps -----------------------------------------------------------

const char* const kOrcAntigo = "O.CM_TIP = 'OC' AND COALESCE(TRIM(O.CM_STA_TUS), '') IN ('', 'OK', 'PD')";

// Quotes need no marker: both new statuses lie outside the older list, so a converted quote no
// longer meets the condition.
int orcamentosAntigos(const QSqlDatabase& db)
{
    return conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS O WHERE %1").arg(QLatin1String(kOrcAntigo)));
}

void orcamentos(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    pr.maximo(2);
    // Both updates share one transaction and their order counts. The first takes the refused
    // quotes; the second opens whatever is still older. Reversed, the refused ones would be opened
    // too and nothing would be left for the other.
    TUnitOfWork uow(db);
    pr.linha(t("Orçamentos de Serviço: Definindo cancelados"));
    executa(db, QStringLiteral("UPDATE TAB_CAD_OS O SET O.CM_STA_TUS = {ST_CANCELADA} WHERE %1 AND TRIM(O.CM_NAO_APR) = 'True'")
                           .arg(QLatin1String(kOrcAntigo)));
    pr.passo();
    pr.linha(t("Orçamentos de Serviço: Definindo Em Aberto"));
    executa(db, QStringLiteral("UPDATE TAB_CAD_OS O SET O.CM_STA_TUS = {ST_ABERTO} WHERE %1").arg(QLatin1String(kOrcAntigo)));
    if (auto& f = MigraFatura::AntesDeConfirmar())
        f(QStringLiteral("ORCAMENTOS"), 0);
    uow.Confirma();
    pr.passo();
}

// Returns an SQL expression over the alias V, not a kind. It is used both to set the kind and to
// find the rows where it differs.
QString tipoVendaFora(const QSqlDatabase& db)
{
    // A sale is one that was paid or had goods returned; the rest were quotes.
    const QString dev = Sql::ExisteTabela(db, QStringLiteral("TAB_EST_ORN"))
        ? QStringLiteral(" OR EXISTS (SELECT 1 FROM TAB_EST_ORN E WHERE E.CM_COD_VND = V.CM_COD_VND)")
        : QString();
    return QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM TAB_PGT_VND P WHERE P.CM_COD_VND = V.CM_COD_VND)%1 THEN 'VENDA' "
                          "ELSE 'ORÇAMENTO' END")
        .arg(dev);
}

// IS DISTINCT FROM lets a null kind count as different, where a plain inequality would pass over
// it. Rows that already hold the right kind are left out, so the count falls to zero once the step
// has run.
QString condTiposVenda(const QSqlDatabase& db)
{
    // A sale stays a sale (its trigger keeps the kind once it is "VENDA").
    return QStringLiteral("%1 AND %2 AND V.CM_TIPO IS DISTINCT FROM 'VENDA' AND V.CM_TIPO IS DISTINCT FROM %3")
        .arg(QLatin1String(kVendaAntiga), naoMarcado("'VENDA'", "V.CM_COD_VND"), tipoVendaFora(db));
}

void tiposVenda(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    const QString cond = condTiposVenda(db);
    pr.maximo(conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_VND_BAL V WHERE ") + cond));
    TUnitOfWork uow(db);
    // One statement for all rows in one transaction. No marker is written, because the updated
    // rows no longer meet the condition.
    const int n = executa(db, QStringLiteral("UPDATE TAB_VND_BAL V SET V.CM_TIPO = %1 WHERE %2").arg(tipoVendaFora(db), cond));
    uow.Confirma();
    for (int i = 0; i < n; ++i)
        pr.passo();
}

// ---- sale items ----------------------------------------------------------------------------

// The items of the sales still older: walked before the sales change status, whose rule rewrites
// their lines' kinds.
QString condItens()
{
    // Lines of type 'MA' stay as they are. The second list of markers leaves out items already
    // done as well as those refused, so neither is walked again while their sale is still older.
    return QStringLiteral("COALESCE(TRIM(I.CM_TIP), '') <> 'MA' AND EXISTS (SELECT 1 FROM TAB_VND_BAL V WHERE V.CM_COD_VND = I.CM_COD_VND "
                          "AND %1 AND %2) AND %3")
        .arg(QLatin1String(kVendaAntiga), naoMarcado("'VENDA'", "V.CM_COD_VND"), naoMarcado("'ITEM_VENDA', 'ITEM_RECUSADO'", "I.CM_COD_ITE_VND"));
}

// Takes cancelled quantities off each item and works out its net value, with its share of the
// sale's discount removed. The sale's own figures come along in the same query, so the loop does
// not query the sale for each item.
void itensVenda(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    struct TItem {
        int k, vnd;
        // Quantities and the unit price are plain numbers; the totals and discounts are cents.
        // vTot and vDes repeat the sale's own total and discount on each of its items.
        double qtd, can, uni;
        qint64 tot, des;
        bool bVenda;
        qint64 vTot, vDes;
    };
    QList<TItem> itens;
    {
        QSqlQuery q = consulta(db, QStringLiteral("SELECT I.CM_COD_ITE_VND, I.CM_COD_VND, I.CM_QTD_ITE, I.CM_QTD_CAN, I.CM_VAL_UNI, "
                                                       "I.CM_VAL_TOT, I.CM_VAL_DES, V.CM_COD_VND, V.CM_VAL_TOT, V.CM_VAL_DES FROM TAB_ITE_VND I "
                                                       "LEFT JOIN TAB_VND_BAL V ON V.CM_COD_VND = I.CM_COD_VND WHERE %1 "
                                                       "ORDER BY I.CM_COD_ITE_VND")
                                            .arg(condItens()));
        while (q.next())
            itens << TItem{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(),
                           cent(q.value(5)), cent(q.value(6)), !q.value(7).isNull(), cent(q.value(8)), cent(q.value(9))};
    }
    pr.maximo(int(itens.size()));
    // A run of items to a transaction: each changed item is one statement, its marker comes with
    // those of the whole run in one (the items walked are those of the condition above, in key
    // order, less the ones refused, which are marked apart first).
    const int tamanho = std::max(1, MigraFatura::UnidadesPorCommit());
    for (int de = 0; de < itens.size(); de += tamanho) {
        const int ate = std::min(int(itens.size()), de + tamanho) - 1;
        TUnitOfWork uow(db);
        for (int i = de; i <= ate; ++i) {
            const TItem& it = itens[i];
            pr.linha(t("Verificando item da venda [%1/%2]").arg(i + 1).arg(itens.size()));
            double qtd = it.qtd;
            qint64 tot = it.tot;
            // Five units with two cancelled at 10.00 become three units and 30.00. CM_QTD_CAN
            // keeps its value, so a second pass would take the two off again: the marker is what
            // prevents that.
            if (it.can > 0) {
                qtd = it.qtd - it.can;
                tot = TCentavos::DeReais(it.uni * qtd).Centavos();
            }
            // Left invalid when no net value can be worked out, and the update then leaves
            // CM_VAL_LIQ alone.
            QVariant liq;
            bool bRecusado = false;
            if (it.vnd > 0 && it.bVenda) {
                if (tot > 0) {
                    // The base is the sale before its discount. With a total of 90.00 and a
                    // discount of 10.00 the base is 100.00 and the share 10 percent, so an item of
                    // 30.00 with a discount of 1.00 of its own nets 30.00 - 3.00 - 1.00 = 26.00.
                    const qint64 base = it.vTot + it.vDes;
                    // Nothing to divide by, so the item is refused instead of given an invented
                    // net value.
                    if (base == 0) {
                        bRecusado = true;
                    } else {
                        // The sale's discount share in percent, applied to the item's value at once.
                        const double parte = double(it.vDes) * 100.0 / double(base);
                        const TCentavos valor = TCentavos::DeCentavos(tot);
                        liq = (valor - valor.Percentual(parte) - TCentavos::DeCentavos(it.des)).ParaColuna();
                    }
                } else {
                    // An item with nothing left, such as one cancelled whole, has a net value of
                    // zero.
                    liq = reais(0);
                }
            }
            // A refused item keeps its quantity and total too, not just its net value. Its marker
            // must be written before the statement after the loop, which would otherwise mark it
            // as done.
            if (bRecusado) {
                pr.linha(t("Item %1 da venda %2 deixado como estava: a venda não tem valor para repartir o desconto.").arg(it.k).arg(it.vnd));
                marca(db, QStringLiteral("ITEM_RECUSADO"), it.k);
            } else if (liq.isValid()) {
                executa(db, QStringLiteral("UPDATE TAB_ITE_VND SET CM_QTD_ITE = ?, CM_VAL_TOT = ?, CM_VAL_LIQ = ? WHERE CM_COD_ITE_VND = ?"),
                        {qtd, reais(tot), liq, it.k});
            } else {
                executa(db, QStringLiteral("UPDATE TAB_ITE_VND SET CM_QTD_ITE = ?, CM_VAL_TOT = ? WHERE CM_COD_ITE_VND = ?"), {qtd, reais(tot), it.k});
            }
        }
        executa(db, QStringLiteral("INSERT INTO TAB_MIGRA_FATURA (CM_PASSO, CM_CHAVE, CM_DAT_HOR) SELECT 'ITEM_VENDA', I.CM_COD_ITE_VND, "
                                   "CURRENT_TIMESTAMP FROM TAB_ITE_VND I WHERE I.CM_COD_ITE_VND BETWEEN ? AND ? AND %1")
                    .arg(condItens()),
                {itens[de].k, itens[ate].k});
        if (auto& f = MigraFatura::AntesDeConfirmar())
            f(QStringLiteral("ITEM_VENDA"), itens[ate].k);
        uow.Confirma();
        for (int i = de; i <= ate; ++i)
            pr.passo();
    }
}

// ---- older returns -------------------------------------------------------------------------

QString condDevolucoes()
{
    // A refused return counts as dealt with, so it does not keep the step pending for ever.
    return naoMarcado("'DEVOLUCAO', 'DEVOLUCAO_RECUSADA'", "E.CM_COD_STR");
}

int devolucoesPendentes(const QSqlDatabase& db)
{
    if (!Sql::ExisteTabela(db, QStringLiteral("TAB_EST_ORN")))
        return 0;
    return conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_EST_ORN E WHERE ") + condDevolucoes());
}

// Copies each older return, with its items and payments, into the current tables. The older rows
// stay and are not changed, so only the marker keeps a rerun from copying a return twice.
void devolucoes(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    if (!Sql::ExisteTabela(db, QStringLiteral("TAB_EST_ORN"))) {
        pr.maximo(0);
        return;
    }
    const bool bItens = Sql::ExisteTabela(db, QStringLiteral("TAB_ITE_STR"));
    const bool bPgts = Sql::ExisteTabela(db, QStringLiteral("TAB_FOR_PGT_EST"));
    struct TDev {
        int k;
        QVariant vnd, dat, val;
    };
    QList<TDev> devs;
    {
        QSqlQuery q = consulta(db, QStringLiteral("SELECT E.CM_COD_STR, E.CM_COD_VND, E.CM_DAT_STR, E.CM_VAL_STR FROM TAB_EST_ORN E WHERE %1 "
                                                       "ORDER BY E.CM_COD_STR")
                                            .arg(condDevolucoes()));
        while (q.next())
            devs << TDev{q.value(0).toInt(), q.value(1), q.value(2), q.value(3)};
    }
    pr.maximo(int(devs.size()));
    // The older tables of a return's items and payments have no index by return: their rows of
    // every pending return are read in one pass each, in the order a read per return gives.
    const auto porDevolucao = [&](bool bTem, const char* sql, int nColunas) {
        // Groups rows by the return key in column 0. The lists hold the columns after it, so l[0]
        // is the second column of the SELECT; a new column belongs at the end, with nColunas
        // raised to match. A missing table gives an empty result, the same as a return without
        // rows.
        QHash<int, QList<QVariantList>> r;
        if (!bTem || devs.isEmpty())
            return r;
        QSqlQuery q = consulta(db, QString::fromLatin1(sql).arg(condDevolucoes()));
        while (q.next()) {
            QVariantList l;
            for (int c = 1; c <= nColunas; ++c)
                l << q.value(c);
            r[q.value(0).toInt()] << l;
        }
        return r;
    };
    // Positions in each list: 0 date, 1 quantity, 2 description, 3 unit price, 4 total.
    const QHash<int, QList<QVariantList>> itensDe =
        porDevolucao(bItens,
                     "SELECT I.CM_COD_STR, I.CM_DAT_EST, I.CM_QTD_STR, I.CM_DES_ITE, I.CM_VAL_UNI, I.CM_VAL_TOT FROM TAB_ITE_STR I "
                     "WHERE EXISTS (SELECT 1 FROM TAB_EST_ORN E WHERE E.CM_COD_STR = I.CM_COD_STR AND %1)",
                     5);
    // Positions in each list: 0 payment key, 1 CM_FOR_EST, 2 payment kind, 3 value, 4 date, 5
    // CM_COD_BCO, 6 CM_PRO_CES.
    const QHash<int, QList<QVariantList>> pgtsDe =
        porDevolucao(bPgts,
                     "SELECT G.CM_COD_STR, G.CM_COD_PGT, G.CM_FOR_EST, G.CM_TIP_PGT, G.CM_VAL_EST, G.CM_DAT_EST, G.CM_COD_BCO, "
                     "G.CM_PRO_CES FROM TAB_FOR_PGT_EST G WHERE EXISTS (SELECT 1 FROM TAB_EST_ORN E WHERE E.CM_COD_STR = "
                     "G.CM_COD_STR AND %1)",
                     7);
    TLote lote(db);
    for (int i = 0; i < devs.size(); ++i) {
        const TDev& d = devs[i];
        pr.linha(t("Atualizando devolução [%1/%2]").arg(i + 1).arg(devs.size()));
        // An empty map means the sale no longer exists. The field names are put in capitals so
        // that the lookups below do not depend on how the driver reports them.
        const QVariantMap venda = [&] {
            QVariantMap m;
            QSqlQuery q = consulta(db, QStringLiteral("SELECT CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, CM_NUM_ORC FROM TAB_VND_BAL WHERE CM_COD_VND = ?"),
                                        {d.vnd});
            if (q.next())
                for (int c = 0; c < 4; ++c)
                    m.insert(q.record().fieldName(c).toUpper(), q.value(c));
            return m;
        }();
        if (venda.isEmpty()) {
            // A return of a sale that is gone names no customer, date or number: it stays where it is.
            pr.linha(t("Devolução %1 deixada como estava: a venda %2 não existe mais.").arg(d.k).arg(d.vnd.toString()));
            marca(db, QStringLiteral("DEVOLUCAO_RECUSADA"), d.k);
            // The hook hears the ordinary step name even for a refused return; only the stored
            // marker differs.
            lote.Unidade(QStringLiteral("DEVOLUCAO"), d.k);
            pr.passo();
            continue;
        }
        const int cli = venda.value(QStringLiteral("CM_COD_CLI")).toInt();
        QVariant nome = venda.value(QStringLiteral("CM_NOM_CLI")), cpf = QString();
        // From code 2 up the name and number come from the customer's record, and both become null
        // if that record is gone. Below 2 the name written on the sale is kept and no number is
        // given.
        if (cli >= 2) {
            QSqlQuery q = consulta(db, QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {cli});
            if (q.next()) {
                nome = q.value(0);
                cpf = q.value(1);
            } else {
                nome = QVariant();
                cpf = QVariant();
            }
        }
        const int dev = insere(p, "TAB_DEV_PROD_CLI", "CM_COD_DEV_CLI",
                               {{QStringLiteral("CM_DAT_DEV"), d.dat},
                                {QStringLiteral("CM_VAL_TOT"), d.val},
                                {QStringLiteral("CM_COD_CLI"), venda.value(QStringLiteral("CM_COD_CLI"))},
                                {QStringLiteral("CM_NOM_CLI"), nome},
                                {QStringLiteral("CM_CPF_CLI"), cpf},
                                {QStringLiteral("CM_TIP_ORG"), QStringLiteral("VENDA")},
                                {QStringLiteral("CM_DAT_ORG"), venda.value(QStringLiteral("CM_DAT_VND"))},
                                {QStringLiteral("CM_COD_ORG"), d.vnd},
                                {QStringLiteral("CM_NUM_ORG"), venda.value(QStringLiteral("CM_NUM_ORC"))},
                                {QStringLiteral("CM_STA_TUS"), Codigo(TStatusDevolucao::Concluida)}});
        int nItens = 0;
        if (bItens) {
            // A return with no rows in the map gives an empty list, so the loop is skipped and the
            // header is still copied; the progress line further down reports it.
            for (const QVariantList& l : itensDe.value(d.k)) {
                insere(p, "TAB_ITEM_DEV_PROD_CLI", "CM_COD_ITEM_DEV",
                       {{QStringLiteral("CM_COD_DEV_CLI"), dev},
                        {QStringLiteral("CM_DAT_SAI"), venda.value(QStringLiteral("CM_DAT_VND"))},
                        {QStringLiteral("CM_DAT_DEV"), l[0]},
                        {QStringLiteral("CM_QTD_DEV"), l[1]},
                        {QStringLiteral("CM_UNI_DAD"), QStringLiteral("UN")},
                        {QStringLiteral("CM_COD_PROD"), QStringLiteral("")},
                        {QStringLiteral("CM_DES_PROD"), l[2]},
                        {QStringLiteral("CM_VAL_UNIT"), l[3]},
                        {QStringLiteral("CM_VAL_TOT"), l[4]},
                        {QStringLiteral("CM_TIP_DEV"), t("DEVOLUÇÃO")},
                        {QStringLiteral("CM_COD_PK"), -1},
                        {QStringLiteral("CM_COD_EST"), -1},
                        {QStringLiteral("CM_ORI_GEM"), QStringLiteral("VENDA")}});
                ++nItens;
            }
        }
        if (bPgts) {
            for (const QVariantList& l : pgtsDe.value(d.k)) {
                // 'CTA' is carried over as the payment kind itself and described as a return. The
                // other payments keep their older kind and are described as a reversal.
                const bool bConta = l[1].toString().trimmed() == QLatin1String("CTA");
                insere(p, "TAB_PGT_DEV_PROD_CLI", "CM_COD_PGT_DEV",
                       {{QStringLiteral("CM_COD_DEV_CLI"), dev},
                        {QStringLiteral("CM_COD_PGT"), l[0]},
                        {QStringLiteral("CM_TIP_PGT"), bConta ? QVariant(QStringLiteral("CTA")) : l[2]},
                        {QStringLiteral("CM_FOR_EST"), bConta ? t("DEVOLUÇÃO") : QStringLiteral("ESTORNO")},
                        {QStringLiteral("CM_VAL_PGT"), l[3]},
                        {QStringLiteral("CM_DAT_PGT"), l[4]},
                        {QStringLiteral("CM_COD_BCO"), l[5]},
                        {QStringLiteral("CM_PRO_CES"), l[6]}});
            }
        }
        if (nItens == 0)
            pr.linha(t("Devolução %1 sem itens: copiada sem itens.").arg(d.k));
        // Header, items, payments and marker share the transaction, so a crash cannot leave half a
        // return marked as copied.
        marca(db, QStringLiteral("DEVOLUCAO"), d.k);
        lote.Unidade(QStringLiteral("DEVOLUCAO"), d.k);
        pr.passo();
    }
    lote.Fim();
}

// ---- slip instalments, portfolio invoices and instalments ----------------------------------

bool temParcelasCarteira(const QSqlDatabase& db)
{
    // The older instalment table is optional, so the functions that query it ask here first.
    return Sql::ExisteTabela(db, QStringLiteral("TAB_PGT_DPL"));
}

QString condParcelas()
{
    return naoMarcado("'PARCELA_DPL'", "D.CM_COD_PGT_DPL");
}

// The customers of older instalments still to copy who have no portfolio invoice yet.
QString clientesSemCarteiraSql(const char* colunas)
{
    // The caller supplies the column list, so counting customers and listing them use the same
    // conditions.
    return QStringLiteral("SELECT %1 FROM TAB_PGT_DPL D WHERE D.CM_COD_CLI IS NOT NULL AND %2 AND NOT EXISTS "
                          "(SELECT 1 FROM TAB_FATURA F WHERE F.CM_COD_CLI = D.CM_COD_CLI AND F.CM_NOM_CLI = {NOMECARTEIRA})")
        .arg(QLatin1String(colunas), condParcelas());
}

// Counts customers and not instalments, because each of them needs one portfolio invoice however
// many instalments are to be copied.
int clientesSemCarteira(const QSqlDatabase& db)
{
    return temParcelasCarteira(db) ? conta(db, clientesSemCarteiraSql("COUNT(DISTINCT D.CM_COD_CLI)")) : 0;
}

int boletosSemParcela(const QSqlDatabase& db)
{
    // The row's own columns are tested before the look into the marks, which most rows then skip.
    return conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE {TIPO=BLT} AND CM_NOS_NUM IS NOT NULL AND "
                                    "CM_COD_PARC IS DISTINCT FROM CAST(CM_COD_PGT AS VARCHAR(15)) || '-1' AND "
                                    "EXISTS (SELECT 1 FROM TAB_MIGRA_FATURA M WHERE M.CM_PASSO = 'FATURA' AND M.CM_CHAVE = TAB_PGT_VND.CM_COD_FATURA)"));
}

// Two jobs in one step: the slip payments get their instalment code, then customers with older
// instalments but no portfolio get one. The second must come before parcelasCarteira, which looks
// portfolios up but makes none.
void boletosECarteiras(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    // The customers are listed once, each one time, before any portfolio is made. The test for a
    // missing portfolio would change its answer as they appear.
    const QList<int> clientes = temParcelasCarteira(db)
        ? chaves(db, clientesSemCarteiraSql("DISTINCT D.CM_COD_CLI") + QStringLiteral(" ORDER BY 1"))
        : QList<int>();
    pr.maximo(1 + int(clientes.size()));
    {
        TUnitOfWork uow(db);
        TMigraFaturaPagamentos(p).ParcelaBoletos();
        uow.Confirma();
    }
    pr.passo();
    TLote lote(db);
    for (int cli : clientes) {
        // No marker is needed for the customer: once the invoice exists, he no longer meets the
        // condition.
        novaFatura(p, cli, true, 0, 0);
        lote.Unidade(QStringLiteral("NOVA_CARTEIRA"), cli);
        pr.passo();
    }
    lote.Fim();
}

int parcelasPendentes(const QSqlDatabase& db)
{
    if (!temParcelasCarteira(db))
        return 0;
    return conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_DPL D WHERE D.CM_COD_CLI IS NOT NULL AND ") + condParcelas());
}

// Copies each older instalment as a payment of its customer's portfolio. The sort by customer
// keeps his instalments together, so the invoice is looked up once per customer and not once per
// row.
void parcelasCarteira(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    if (!temParcelasCarteira(db)) {
        pr.maximo(0);
        return;
    }
    const QList<int> parcelas = chaves(db, QStringLiteral("SELECT D.CM_COD_PGT_DPL FROM TAB_PGT_DPL D WHERE D.CM_COD_CLI IS NOT NULL AND %1 "
                                                          "ORDER BY D.CM_COD_CLI, D.CM_COD_PGT_DPL")
                                               .arg(condParcelas()));
    pr.maximo(int(parcelas.size()));
    TPagamentosVenda pagamentos(p);
    TLote lote(db);
    int cliAnterior = 0;
    QVariant fatura;
    for (int i = 0; i < parcelas.size(); ++i) {
        pr.linha(t("Atualizando: Pagamentos da Carteira [%1/%2]").arg(i + 1).arg(parcelas.size()));
        QSqlQuery q = consulta(db, QStringLiteral("SELECT * FROM TAB_PGT_DPL WHERE CM_COD_PGT_DPL = ?"), {parcelas[i]});
        if (!q.next())
            continue;
        const QSqlRecord r = q.record();
        const int cli = r.value(QStringLiteral("CM_COD_CLI")).toInt();
        // cliAnterior starts at 0, which could also be a customer's code; the test on `i` makes
        // the first row look its invoice up all the same.
        if (i == 0 || cli != cliAnterior)
            fatura = faturaCarteira(db, cli);
        cliAnterior = cli;
        // Without a portfolio the instalment is neither copied nor marked, so it stays pending for
        // a later run.
        if (fatura.isValid()) {
            // The key is drawn beforehand because the copy of the row is built with it.
            const int iCodPgt = pagamentos.NovaChave();
            pagamentos.Insere(TManutCarteira::CopiaParcela(r, iCodPgt, fatura));
            marca(db, QStringLiteral("PARCELA_DPL"), parcelas[i]);
        }
        lote.Unidade(QStringLiteral("PARCELA_DPL"), parcelas[i]);
        pr.passo();
    }
    lote.Fim();
}

// ---- portfolio recalculation ---------------------------------------------------------------

QString condRecalculo()
{
    // The customer's own mark first: once recalculated, his invoices are not read again.
    return QStringLiteral("C.CM_COD_CLI > 1 AND %1 AND EXISTS (SELECT 1 FROM TAB_FATURA F WHERE F.CM_COD_CLI = C.CM_COD_CLI AND "
                          "F.CM_NOM_CLI = {NOMECARTEIRA} AND EXISTS (SELECT 1 FROM TAB_MIGRA_FATURA M WHERE "
                          "M.CM_PASSO = 'FATURA' AND M.CM_CHAVE = F.CM_COD_FATURA))")
        .arg(naoMarcado("'RECALCULO'", "C.CM_COD_CLI"));
}

// Counted on its own in the step's test, so the step also runs when the older portfolio payments
// are still to be deleted but no customer is waiting for a recalculation.
int dplAntigos(const QSqlDatabase& db)
{
    return conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE ") + TMigraFaturaPagamentos::CondicaoCarteiraAntiga());
}

// Deletes the older portfolio payments in a transaction of their own, then balances the portfolios
// that the migration made. Customers with code 1 or below are left out by the condition, as are
// portfolios without the 'FATURA' mark.
void recalculo(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    {
        TUnitOfWork uow(db);
        TMigraFaturaPagamentos(p).ApagaCarteiraAntiga();
        uow.Confirma();
    }
    const QList<int> clientes = chaves(db, QStringLiteral("SELECT C.CM_COD_CLI FROM TAB_CAD_CLI C WHERE %1 ORDER BY C.CM_COD_CLI").arg(condRecalculo()));
    pr.maximo(int(clientes.size()));
    TLote lote(db);
    for (int cli : clientes) {
        MigraFatura::RecalculaCarteira(p, cli);
        // The marker keeps finished customers out of the next run, so an interrupted step goes on
        // with those that remain.
        marca(db, QStringLiteral("RECALCULO"), cli);
        lote.Unidade(QStringLiteral("RECALCULO"), cli);
        pr.passo();
    }
    lote.Fim();
}

// ---- payment flags -------------------------------------------------------------------------

int flagsPendentes(const QSqlDatabase& db)
{
    // The row's own columns are tested before the look into the marks, which most rows then skip.
    return conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND WHERE %1 OR (CM_BAX_PGT = 'S' AND {TIPO=BLT} "
                                    "AND CM_NOS_NUM IS NULL AND (CM_VAL_PGO IS DISTINCT FROM CM_VAL_PGT OR CM_DES_CNT IS DISTINCT FROM 0 "
                                    "OR CM_TAR_BLT IS DISTINCT FROM 0) AND EXISTS (SELECT 1 FROM TAB_MIGRA_FATURA M WHERE "
                                    "M.CM_PASSO = 'FATURA' AND M.CM_CHAVE = TAB_PGT_VND.CM_COD_FATURA))")
                         .arg(TMigraFaturaPagamentos::SemBaixa()));
}

// The corrections are made as one piece of work, so the bar has a single tick and a failure takes
// all of them back.
void flags(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    pr.maximo(1);
    TUnitOfWork uow(db);
    TMigraFaturaPagamentos(p).AjustaBaixas();
    uow.Confirma();
    pr.passo();
}

// ---- cash registers ------------------------------------------------------------------------

bool temCaixasAntigos(const QSqlDatabase& db)
{
    // Both tables are needed, since the condition for the registers names the two of them.
    return Sql::ExisteTabela(db, QStringLiteral("TAB_MOV_CXA")) && Sql::ExisteTabela(db, QStringLiteral("TAB_ABR_FEC_CXA"));
}

// The registers the older program kept: those with a control row or a movement of its own. A
// register of the current model (the automatic one a new database starts with) is not touched.
QString condCaixas()
{
    return QStringLiteral("(EXISTS (SELECT 1 FROM TAB_ABR_FEC_CXA A WHERE A.CM_COD_CXA = X.CM_COD_CXA) OR EXISTS (SELECT 1 FROM "
                          "TAB_MOV_CXA V WHERE V.CM_COD_CXA = X.CM_COD_CXA)) AND %1")
        .arg(naoMarcado("'REGISTRO'", "X.CM_COD_CXA"));
}

// The quick look at one row of each table saves testing every register in a database that never
// used the older ones.
int caixasPendentes(const QSqlDatabase& db)
{
    if (!temCaixasAntigos(db))
        return 0;
    // Only a database that has an older register's movement or control row has registers to close.
    if (conta(db, QStringLiteral("SELECT (SELECT COUNT(*) FROM (SELECT FIRST 1 1 X FROM TAB_MOV_CXA)) + (SELECT COUNT(*) FROM "
                                 "(SELECT FIRST 1 1 X FROM TAB_ABR_FEC_CXA)) FROM RDB$DATABASE"))
        == 0)
        return 0;
    return conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CXA X WHERE ") + condCaixas());
}

void caixas(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    const QList<int> cxs = chaves(db, QStringLiteral("SELECT X.CM_COD_CXA FROM TAB_CAD_CXA X WHERE %1 ORDER BY X.CM_COD_CXA").arg(condCaixas()));
    pr.maximo(int(cxs.size()));
    TLote lote(db);
    for (int cx : cxs) {
        pr.linha(t("Fechamento dos Caixas [%1]").arg(cx));
        // Closing and marker are in one transaction. Otherwise a crash between them could withdraw
        // a balance and leave the register to be closed again.
        MigraFatura::FechaCaixa(p, cx);
        marca(db, QStringLiteral("REGISTRO"), cx);
        lote.Unidade(QStringLiteral("REGISTRO"), cx);
        pr.passo();
    }
    lote.Fim();
}

// ---- quote numbering -----------------------------------------------------------------------

qint64 gerador(const QSqlDatabase& db, const char* nome)
{
    // Adding 0 reads the counter without moving it.
    return primeiro(db, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QLatin1String(nome))).toLongLong();
}

// Whether this database holds documents the migration moved (only there do its database-wide
// rules apply).
bool houveMigracao(const QSqlDatabase& db)
{
    // The table is checked first because a query on a missing one fails. The inner FIRST 1 stops
    // at the first marker found, so a long list is not counted through.
    return Sql::ExisteTabela(db, QStringLiteral("TAB_MIGRA_FATURA"))
        && conta(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST 1 1 X FROM TAB_MIGRA_FATURA WHERE CM_PASSO IN ('OS', 'VENDA', 'RECIBO'))")) > 0;
}

// Pending only where documents were converted, the marker is absent, both counters exist and the
// quotes are behind the sales. The counters are read last, once they are known to exist.
bool numeracaoPendente(TDMPrincipal& p)
{
    const QSqlDatabase db = p.DBAUTO();
    if (!houveMigracao(db) || conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_MIGRA_FATURA WHERE CM_PASSO = 'NUMERACAO'")) > 0)
        return false;
    if (!p.TemGenerator(QStringLiteral("GEN_NUM_ORC")) || !p.TemGenerator(QStringLiteral("GEN_NUM_VND")))
        return false;
    return gerador(db, "GEN_NUM_ORC") < gerador(db, "GEN_NUM_VND");
}

void numeracao(TDMPrincipal& p, TProg& pr)
{
    const QSqlDatabase db = p.DBAUTO();
    pr.maximo(1);
    // Quote numbers go on after the last sale number; a quote counter already past it stays.
    const qint64 vnd = gerador(db, "GEN_NUM_VND"), orc = gerador(db, "GEN_NUM_ORC");
    // With sales at 850 and quotes at 300 the counter moves by 550 to 850, and the next quote is
    // 851.
    if (orc < vnd)
        primeiro(db, QStringLiteral("SELECT GEN_ID(GEN_NUM_ORC, %1) FROM RDB$DATABASE").arg(vnd - orc));
    // One marker with key 0 stands for the whole database. The count keeps a repeated call from
    // adding a second one.
    if (conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_MIGRA_FATURA WHERE CM_PASSO = 'NUMERACAO'")) == 0)
        marca(db, QStringLiteral("NUMERACAO"), 0);
    pr.passo();
}

// ---- the steps -----------------------------------------------------------------------------

// The stock triggers of entry items, order parts and sale items stay off while the documents
// change status (a sale's status rewrites its lines) and the sale items take their quantities:
// the older stock already counts them. They go back on whatever happens; those this run did not
// switch off are left as they were.
class TGatilhosDesligados {
public:
    // Goes through twelve names, each of three tables with each of four suffixes. A trigger that
    // is missing or already inactive is not noted, so the destructor does not switch it on.
    explicit TGatilhosDesligados(TDMPrincipal& p) : m_p(p)
    {
        for (const char* tab : {"TAB_ITE_NF", "TAB_PEC_OS", "TAB_ITE_VND"})
            for (const char* suf : {"AI0", "AU0", "BD0", "BU0"}) {
                const QString nome = QStringLiteral("%1_%2").arg(QLatin1String(tab), QLatin1String(suf));
                try {
                    if (!m_p.TemTrigger(nome) || !ativo(nome))
                        continue;
                    m_p.AtivaDesativaTrigger(nome, false);
                    // Noted only after the switch succeeded, so the list holds just what has to be
                    // undone.
                    m_desligados << nome;
                } catch (const std::exception&) {
                    // The first error ends the switching without failing the step. The triggers
                    // already off are in the list and still come back on.
                    return;
                }
            }
    }
    // Each trigger has its own try, so one that fails does not keep the others off. Nothing may
    // leave a destructor: during another exception that would end the program.
    ~TGatilhosDesligados()
    {
        for (const QString& nome : m_desligados) {
            try {
                m_p.AtivaDesativaTrigger(nome, true);
            } catch (const std::exception&) {
            }
        }
    }

private:
    bool ativo(const QString& nome)
    {
        // Firebird stores 0, or null in some rows, for an active trigger, so null is read as
        // active.
        return primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?"),
                             {nome})
                   .toInt()
            == 0;
    }
    TDMPrincipal& m_p;
    QStringList m_desligados;
};


// Packs a test and a body into one step. Errors in the body do not reach the caller as exceptions:
// they come back as false with the message. The captures are copies, because the step is run long
// after this function has returned.
TPassoMigracao passo(const char* nome, const char* titulo, std::function<bool(TDMPrincipal&)> precisa,
                     std::function<void(TDMPrincipal&, TProg&)> faz, bool bSemGatilhos = false)
{
    const QString sTitulo = QString::fromUtf8(titulo);
    return {QString::fromLatin1(nome), std::move(precisa),
            [sTitulo, faz, bSemGatilhos](TDMPrincipal& p, const TProgressoMigracao& progresso, QString& erro) {
                TProg pr{progresso};
                pr.linha(sTitulo);
                // From here on the helpers treat a step as running: hoje gives this day, and
                // insere may draw keys inside its statements.
                hojeDoPasso() = p.DataServidor();
                geradoresConferidos().clear();
                // Ends the step's state on every way out. It is declared before the try block, so
                // it acts last, after the triggers are back on.
                struct TFimDoDia {
                    ~TFimDoDia()
                    {
                        hojeDoPasso() = QDate();
                        geradoresConferidos().clear();
                    }
                } fimDoDia;
                try {
                    // Lives inside the try block so that an error from the body first restores the
                    // triggers and only then reaches the handler. It is made only for the steps
                    // that ask for it.
                    std::optional<TGatilhosDesligados> gatilhos;
                    if (bSemGatilhos)
                        gatilhos.emplace(p);
                    faz(p, pr);
                    return true;
                } catch (const std::exception& e) {
                    erro = QString::fromUtf8(e.what());
                    pr.linha(sTitulo + QStringLiteral(": ") + erro);
                    return false;
                }
            }};
}

// Turns a counting function into the yes or no that a step expects.
std::function<bool(TDMPrincipal&)> haLinhas(std::function<int(const QSqlDatabase&)> f)
{
    return [f](TDMPrincipal& p) { return f(p.DBAUTO()) > 0; };
}

// The conditions of the steps name the marker table, so without it they would fail. The tests ask
// here first and then report no work.
bool temMarcas(const QSqlDatabase& db)
{
    return Sql::ExisteTabela(db, QStringLiteral("TAB_MIGRA_FATURA"));
}

} // namespace

// Returned by reference so that the caller can change the size of a batch; the value is read anew
// at each use.
int& MigraFatura::UnidadesPorCommit()
{
    // Few enough that a crash loses little, enough that 100,000 documents do not wait on as many
    // flushes (each commit writes every page it changed through to the disk, and the indexes by
    // date, customer or invoice take many documents on pages of their own).
    static int n = 5000;
    return n;
}

// Off unless set. When on, documentosDoPasso takes the one-by-one route even where the batch route
// could run.
bool& MigraFatura::UmDocumentoPorVez()
{
    static bool b = false;
    return b;
}

// Empty unless set, and tested before each call.
std::function<void(const QString&, int)>& MigraFatura::AntesDeConfirmar()
{
    static std::function<void(const QString&, int)> f;
    return f;
}

// The order is part of the logic. Sale kinds and sale items go before the sales, because they
// select by the older status that the sales step replaces. The step for slips makes the portfolios
// the copied instalments need, and the recalculation follows once documents and instalments are
// all in them. The stock triggers stay off for the orders, the sale items and the sales.
TPassosMigracao PassosMigracaoFatura()
{
    const auto doc = [](TVinculo v) {
        return [v](TDMPrincipal& p, TProg& pr) { documentosDoPasso(p, v, pr); };
    };
    // Without the marker table there is nothing to compare with, so a kind of document counts as
    // having no work.
    const auto pendentes = [](TVinculo v) {
        return haLinhas([v](const QSqlDatabase& db) { return temMarcas(db) ? conta(db, consultaDocs(v, true)) : 0; });
    };
    return {
        passo("FATURA_OS", "Criando Faturas: Ordens de Serviço", pendentes(TVinculo::Os), doc(TVinculo::Os), true),
        passo("FATURA_ORCAMENTOS", "Orçamentos de Serviço: Definindo cancelados", haLinhas(orcamentosAntigos), orcamentos),
        passo("FATURA_TIPOS_VENDA", "Definindo Orçamento e Vendas Balcão",
              haLinhas([](const QSqlDatabase& db) {
                  return temMarcas(db) ? conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_VND_BAL V WHERE ") + condTiposVenda(db)) : 0;
              }),
              tiposVenda),
        passo("FATURA_ITENS_VENDA", "Verificando itens da venda",
              haLinhas([](const QSqlDatabase& db) {
                  // Whether any is left, found from the sales still older (none once migrated) and
                  // their items, instead of from every item and its sale.
                  return temMarcas(db) ? conta(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST 1 1 X FROM TAB_VND_BAL V "
                                                                  "JOIN TAB_ITE_VND I ON I.CM_COD_VND = V.CM_COD_VND WHERE %1 AND %2 "
                                                                  "AND COALESCE(TRIM(I.CM_TIP), '') <> 'MA' AND %3)")
                                                       .arg(QLatin1String(kVendaAntiga), naoMarcado("'VENDA'", "V.CM_COD_VND"),
                                                            naoMarcado("'ITEM_VENDA', 'ITEM_RECUSADO'", "I.CM_COD_ITE_VND")))
                                         : 0;
              }),
              itensVenda, true),
        passo("FATURA_VENDAS", "Criando Faturas: Vendas Balcão", pendentes(TVinculo::Venda), doc(TVinculo::Venda), true),
        passo("FATURA_RECIBOS", "Criando Faturas: Recibos Avulso", pendentes(TVinculo::Recibo), doc(TVinculo::Recibo)),
        passo("FATURA_DEVOLUCOES", "Atualizando Devoluções", haLinhas([](const QSqlDatabase& db) { return temMarcas(db) ? devolucoesPendentes(db) : 0; }),
              devolucoes),
        passo("FATURA_PARCELAS_BOLETO", "Atualizando Parcelamento de Boletos",
              haLinhas([](const QSqlDatabase& db) { return temMarcas(db) ? boletosSemParcela(db) + clientesSemCarteira(db) : 0; }),
              boletosECarteiras),
        passo("FATURA_PARCELAS_CARTEIRA", "Atualizando: Pagamentos da Carteira",
              haLinhas([](const QSqlDatabase& db) { return temMarcas(db) ? parcelasPendentes(db) : 0; }), parcelasCarteira),
        passo("FATURA_RECALCULO_CARTEIRAS", "Recalculo de Carteiras",
              haLinhas([](const QSqlDatabase& db) {
                  return temMarcas(db) ? dplAntigos(db) + conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI C WHERE ") + condRecalculo()) : 0;
              }),
              recalculo),
        passo("FATURA_PAGAMENTOS", "Atualizando Pagamentos", haLinhas([](const QSqlDatabase& db) { return houveMigracao(db) ? flagsPendentes(db) : 0; }),
              flags),
        passo("FATURA_CAIXAS", "Fechamento dos Caixas", haLinhas([](const QSqlDatabase& db) { return temMarcas(db) ? caixasPendentes(db) : 0; }),
              caixas),
        passo("FATURA_NUMERACAO_ORCAMENTOS", "Numeração dos orçamentos", numeracaoPendente, numeracao),
    };
}

// A separate step for customers listed in TAB_AUX_CARTEIRA. It is offered as long as that table
// exists, filled or not, and the whole list is one transaction.
TPassosMigracao PassosRecalculoCarteiras()
{
    return {passo("RECALCULO_CARTEIRAS_AUX", "Recalculo de Carteiras",
                  [](TDMPrincipal& p) { return Sql::ExisteTabela(p.DBAUTO(), QStringLiteral("TAB_AUX_CARTEIRA")); },
                  [](TDMPrincipal& p, TProg& pr) {
                      const QSqlDatabase db = p.DBAUTO();
                      const int n = conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_AUX_CARTEIRA"));
                      pr.maximo(n);
                      TUnitOfWork uow(db);
                      MigraFatura::RecalculaCarteirasListadas(p);
                      uow.Confirma();
                      for (int i = 0; i < n; ++i)
                          pr.passo();
                  })};
}

// Runs in the caller's transaction and gives the number of writes, not of customers. Rows without
// a customer are skipped, and customers without a portfolio add 0.
int MigraFatura::RecalculaCarteirasListadas(TDMPrincipal& principal)
{
    const QSqlDatabase db = principal.DBAUTO();
    int n = 0;
    for (int cli : chaves(db, QStringLiteral("SELECT CM_COD_CLI FROM TAB_AUX_CARTEIRA WHERE CM_COD_CLI IS NOT NULL")))
        n += RecalculaCarteira(principal, cli);
    return n;
}

// Brings a portfolio's totals in line with its items, then balances it. Items of 500.00 and a
// surcharge of 20.00 make 520.00; with 400.00 paid, a planned receipt of 120.00 is added. Returns
// the number of writes, 0 when all was already right. A second call adds nothing more, since it
// counts the receipt or voucher of the first.
int MigraFatura::RecalculaCarteira(TDMPrincipal& p, int iCodCli)
{
    const QSqlDatabase db = p.DBAUTO();
    const QVariant fv = faturaCarteira(db, iCodCli);
    if (!fv.isValid())
        return 0;
    const int f = fv.toInt();
    int escritas = 0;
    // Turns open cash on the invoice into planned receipts. This must come before the sums below,
    // and it also rules out a voucher in this call.
    const bool bConvertido = TMigraFaturaPagamentos(p).DinheiroAbertoPrevistoDaFatura(f) > 0;
    if (bConvertido)
        ++escritas;
    const qint64 itens = cent(primeiro(db, QStringLiteral("SELECT SUM(CM_VALOR_DOC) FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {f}));
    QSqlQuery qf = consulta(db, QStringLiteral("SELECT CM_TOT_ACR, CM_SUB_TOT, CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {f});
    qf.next();
    const qint64 acr = cent(qf.value(0));
    const qint64 total = itens + acr;
    // The nulls are tested apart because cent reads them as zero, and an empty portfolio would
    // then keep its null totals.
    if (qf.value(1).isNull() || qf.value(2).isNull() || cent(qf.value(1)) != itens || cent(qf.value(2)) != total) {
        executa(db, QStringLiteral("UPDATE TAB_FATURA SET CM_SUB_TOT = ?, CM_TOT_TAL = ? WHERE CM_COD_FATURA = ?"),
                       {reais(itens), reais(total), f});
        ++escritas;
    }
    // Planned receipts are included here. That is why a repeated call finds total and paid equal
    // and plans nothing again.
    const qint64 pago = cent(primeiro(db, QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? "
                                                              "AND TRIM(CM_TIP_PGT) IS DISTINCT FROM {DPL}"),
                                           {f}));
    // What comes back as a voucher is money received beyond the total: a planned receipt is not,
    // and what an earlier voucher gave back is not again.
    const qint64 recebido = cent(primeiro(db, QStringLiteral("SELECT SUM(CM_VAL_PGT) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? "
                                                                  "AND TRIM(CM_TIP_PGT) NOT IN ({DPL}, {PRV})"),
                                               {f}));
    // Vouchers already given for this invoice, from the rows written at the end of this function.
    const qint64 devolvido = cent(primeiro(db, QStringLiteral("SELECT SUM(CM_VALOR) FROM TAB_VALE_CARTEIRA WHERE CM_COD_FATURA = ?"), {f}));
    if (total > pago) {
        planejado(p, f, iCodCli, total - pago, hoje(p));
        ++escritas;
    } else if (recebido - devolvido > total && !bConvertido) {
        // With 600.00 received, 30.00 given back earlier and a total of 520.00, the new voucher is
        // for 50.00.
        const qint64 excesso = recebido - devolvido - total;
        QString nome, cnpj;
        QSqlQuery qc = consulta(db, QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
        if (qc.next()) {
            // Cut to the lengths handed on to the voucher. Both stay empty if the customer has no
            // record.
            nome = qc.value(0).toString().left(150);
            cnpj = qc.value(1).toString().left(25);
        }
        QString numero;
        const int vale = ValesFatura::EmiteVale(p, hoje(p), TCentavos::DeCentavos(excesso), iCodCli, nome, cnpj, QString(), numero);
        // The link to the invoice is what the next call subtracts as already given back. Without
        // it the same excess would be paid out again.
        executa(db, QStringLiteral("INSERT INTO TAB_VALE_CARTEIRA (CM_COD_VALE_COMPRA, CM_COD_FATURA, CM_VALOR) VALUES (?, ?, ?)"),
                       {vale, f, reais(excesso)});
        escritas += 2;
    }
    return escritas;
}

// An open register is worked out from its opening values and its movements since then; any other
// takes the values stored when it was last closed. A register that does not exist has no status
// 'A' and goes the second way. The amounts are in cents.
MigraFatura::TSaldoCaixa MigraFatura::TotaisCaixa(TDMPrincipal& p, int iCodCxa)
{
    const QSqlDatabase db = p.DBAUTO();
    TSaldoCaixa s;
    const QString st = primeiro(db, QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {iCodCxa}).toString().trimmed();
    if (st != QLatin1String("A")) {
        // NULLS LAST puts control rows never closed behind the closed ones, and the higher key
        // decides between equal dates.
        QSqlQuery q = consulta(db, QStringLiteral("SELECT FIRST 1 CM_VAL_DIN_FEC, CM_VAL_CAR_FEC, CM_VAL_CHQ_FEC FROM TAB_ABR_FEC_CXA "
                                                       "WHERE CM_COD_CXA = ? ORDER BY CM_DAT_FEC DESC NULLS LAST, CM_COD_CTR DESC"),
                                    {iCodCxa});
        if (q.next())
            s = {cent(q.value(0)), cent(q.value(1)), cent(q.value(2))};
        return s;
    }
    qint64 din = 0, car = 0, chq = 0;
    QVariant abertura;
    {
        // If several control rows are still open, the one with the lowest key gives the opening
        // values and the date the movements are counted from.
        QSqlQuery q = consulta(db, QStringLiteral("SELECT FIRST 1 CM_VAL_DIN_ABR, CM_VAL_CAR_ABR, CM_VAL_CHQ_ABR, CM_DAT_ABR FROM TAB_ABR_FEC_CXA "
                                                       "WHERE CM_COD_CXA = ? AND CM_DAT_FEC IS NULL ORDER BY CM_COD_CTR"),
                                    {iCodCxa});
        if (q.next()) {
            din = cent(q.value(0));
            car = cent(q.value(1));
            chq = cent(q.value(2));
            abertura = q.value(3);
        }
    }
    // Without an open control row there is no starting date, so every movement of the register
    // counts, on top of opening values of zero.
    const auto soma = [&](const char* tipos) {
        if (abertura.isValid() && !abertura.isNull())
            return cent(primeiro(db, QStringLiteral("SELECT SUM(CM_VAL_MOV) TOTAL FROM TAB_MOV_CXA WHERE TRIM(CM_TIP_MOV) IN (%1) "
                                                         "AND CM_COD_CXA = ? AND CM_DAT_MOV >= ?")
                                              .arg(QLatin1String(tipos)),
                                      {iCodCxa, abertura}));
        return cent(primeiro(db, QStringLiteral("SELECT SUM(CM_VAL_MOV) TOTAL FROM TAB_MOV_CXA WHERE TRIM(CM_TIP_MOV) IN (%1) AND CM_COD_CXA = ?")
                                          .arg(QLatin1String(tipos)),
                                  {iCodCxa}));
    };
    // Cash of 100.00 at the opening, 250.00 in and 80.00 out gives 270.00. The result can be
    // negative, which FechaCaixa treats as nothing to withdraw.
    s.din = din + soma("{DIN}, {REF}") - soma("{DDI}, {SDIN}, {DTR}");
    s.card = car + soma("{CAR}") - soma("{DCA}, {SCAR}");
    s.chq = chq + soma("{CHQ}") - soma("{DCH}, {SCHQ}");
    return s;
}

namespace {

// Opens a new control row that starts from what the last one closed with, so the balance passes
// from one to the next. With no earlier row it starts at zero.
void abreCaixa(TDMPrincipal& p, int iCodCxa)
{
    const QSqlDatabase db = p.DBAUTO();
    QVariantMap v{{QStringLiteral("CM_COD_CXA"), iCodCxa},
                  {QStringLiteral("CM_COD_USR_ABR"), -1},
                  {QStringLiteral("CM_DAT_ABR"), p.DataHoraServidor()},
                  {QStringLiteral("CM_VAL_DIN_ABR"), reais(0)},
                  {QStringLiteral("CM_VAL_CAR_ABR"), reais(0)},
                  {QStringLiteral("CM_VAL_CHQ_ABR"), reais(0)},
                  {QStringLiteral("CM_VAL_CSG_ABR"), reais(0)}};
    QSqlQuery q = consulta(db, QStringLiteral("SELECT FIRST 1 CM_VAL_DIN_FEC, CM_VAL_CAR_FEC, CM_VAL_CHQ_FEC, CM_VAL_CSG_FEC FROM TAB_ABR_FEC_CXA "
                                                   "WHERE CM_COD_CXA = ? ORDER BY CM_COD_CTR DESC"),
                                {iCodCxa});
    if (q.next()) {
        // The way through cents turns a null closing value into zero.
        v[QStringLiteral("CM_VAL_DIN_ABR")] = reais(cent(q.value(0)));
        v[QStringLiteral("CM_VAL_CAR_ABR")] = reais(cent(q.value(1)));
        v[QStringLiteral("CM_VAL_CHQ_ABR")] = reais(cent(q.value(2)));
        v[QStringLiteral("CM_VAL_CSG_ABR")] = reais(cent(q.value(3)));
    }
    insere(p, "TAB_ABR_FEC_CXA", "CM_COD_CTR", v);
    executa(db, QStringLiteral("UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'A' WHERE CM_COD_CXA = ?"), {iCodCxa});
}

// The value is stored as a positive amount; the direction lies in the kind, by which TotaisCaixa
// adds or subtracts.
void gravaMov(TDMPrincipal& p, int iCodCxa, TTipoMovimentoCaixa tipo, qint64 valor, const QDateTime& agora)
{
    insere(p, "TAB_MOV_CXA", "CM_COD_MOV",
           {{QStringLiteral("CM_COD_CXA"), iCodCxa},
            {QStringLiteral("CM_ORI_MOV"), QStringLiteral("SANGRIA DE CAIXA")},
            {QStringLiteral("CM_DAT_MOV"), agora},
            {QStringLiteral("CM_VAL_MOV"), reais(valor)},
            {QStringLiteral("CM_TIP_MOV"), Codigo(tipo)},
            {QStringLiteral("CM_COD_USR"), p.iCodUsr},
            {QStringLiteral("CM_LOG_IN"), p.sLogado}});
}

} // namespace

// Withdraws what the register still holds, moves it to the bank side and closes it. It needs the
// caller's transaction, for the movement, the ledger entry, the withdrawal record and the status
// belong together. With no positive balance only the status is set.
void MigraFatura::FechaCaixa(TDMPrincipal& p, int iCodCxa)
{
    const QSqlDatabase db = p.DBAUTO();
    TMigraFaturaPagamentos pag(p);
    TSaldoCaixa s = TotaisCaixa(p, iCodCxa);
    if (s.din > 0 || s.card > 0 || s.chq > 0) {
        const QString st = primeiro(db, QStringLiteral("SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {iCodCxa}).toString().trimmed();
        // A closed register that still shows a balance is opened again, so that the withdrawal
        // falls within an open control row. Closed with 150.00 in cash, it reopens with 150.00 and
        // the fresh totals give the same amount.
        if (st == QLatin1String("F")) {
            abreCaixa(p, iCodCxa);
            s = TotaisCaixa(p, iCodCxa);
        }
        // Read after a possible reopening, so it is the new control row that gets closed below and
        // not the old one.
        const QVariant ctr = primeiro(db, QStringLiteral("SELECT MAX(CM_COD_CTR) FROM TAB_ABR_FEC_CXA WHERE CM_COD_CXA = ?"), {iCodCxa});
        // One moment serves the movements, the ledger entry, the withdrawal record and the
        // closing, so they can be matched later.
        const QDateTime agora = p.DataHoraServidor();
        if (s.din > 0) {
            gravaMov(p, iCodCxa, TTipoMovimentoCaixa::SangriaDinheiro, s.din, agora);
            // Cash has no payment row to pass on, so it enters the ledger as a receipt already
            // settled. Cards and cheques go by their own payments in the two branches below.
            TRazao(p).Insere({{QStringLiteral("CM_TIP_CTA"), TRazao::kReceber},
                              {QStringLiteral("CM_DES_CRI"), QStringLiteral("CAIXA")},
                              {QStringLiteral("CM_REF_REN"), QStringLiteral("SANGRIA DE CAIXA (DINHEIRO)")},
                              {QStringLiteral("CM_OBS"), QStringLiteral("Sangria de caixa:") + p.DataServidor().toString(QStringLiteral("dd/MM/yyyy"))},
                              {QStringLiteral("CM_PAR_CEL"), QStringLiteral("1/1")},
                              {QStringLiteral("CM_STA_TUS"), QStringLiteral("QUITADO")},
                              {QStringLiteral("CM_VAL_LAN"), reais(s.din)},
                              {QStringLiteral("CM_DAT_VEN"), agora},
                              {QStringLiteral("CM_DAT_LAN"), agora},
                              {QStringLiteral("CM_JUR_OS"), 0},
                              {QStringLiteral("CM_DES_CNT"), 0},
                              {QStringLiteral("CM_COD_BCO"), 1}});
        }
        if (s.card > 0) {
            gravaMov(p, iCodCxa, TTipoMovimentoCaixa::SangriaCartao, s.card, agora);
            pag.CartoesAoBanco(iCodCxa);
        }
        if (s.chq > 0) {
            gravaMov(p, iCodCxa, TTipoMovimentoCaixa::SangriaCheque, s.chq, agora);
            pag.ChequesAoBanco(iCodCxa);
        }
        // One record sums up the whole withdrawal, so kinds without a positive balance are written
        // here too, with the value found.
        insere(p, "TAB_CAD_SGR", "CM_COD_SGR",
               {{QStringLiteral("CM_COD_CXA"), iCodCxa},
                {QStringLiteral("CM_DAT_SGR"), agora},
                {QStringLiteral("CM_VAL_DIN"), reais(s.din)},
                {QStringLiteral("CM_VAL_CAR"), reais(s.card)},
                {QStringLiteral("CM_VAL_CHQ"), reais(s.chq)},
                {QStringLiteral("CM_VAL_CSG"), reais(0)},
                {QStringLiteral("CM_COD_USR"), p.iCodUsr},
                {QStringLiteral("CM_OBS"), QStringLiteral("SANGRIA DE MIGRACAO")}});
        // MAX over no rows still returns a row, holding null, so both tests are needed. The
        // closing values are the computed balances, which is why the differences are set to zero.
        if (ctr.isValid() && !ctr.isNull())
            executa(db, QStringLiteral("UPDATE TAB_ABR_FEC_CXA SET CM_DAT_FEC = ?, CM_COD_USR_FEC = ?, CM_VAL_DIN_FEC = ?, CM_VAL_CAR_FEC = ?, "
                                              "CM_VAL_CHQ_FEC = ?, CM_VAL_CSG_FEC = 0, CM_VAL_DIF_DIN = 0, CM_VAL_DIF_CAR = 0, CM_VAL_DIF_CHQ = 0, "
                                              "CM_VAL_DIF_CSG = 0 WHERE CM_COD_CTR = ?"),
                           {agora, p.iCodUsr, reais(s.din), reais(s.card), reais(s.chq), ctr});
    }
    executa(db, QStringLiteral("UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'F' WHERE CM_COD_CXA = ?"), {iCodCxa});
}

// ---- the re-migration's hooks ----------------------------------------------------------------

void MigraFatura::ConverteDocumento(TDMPrincipal& p, bool bVenda, int iChave)
{
    // Converts one document whatever its status or markers, and writes no marker: choosing the
    // document, the transaction and the marking are the caller's. A key that does not exist is
    // passed over without an error. Both queries give the same four columns, so the lines below
    // need not tell them apart.
    QSqlQuery q = consulta(p.DBAUTO(),
                           bVenda ? QStringLiteral("SELECT CM_VAL_TOT, CM_COD_CLI, CM_DAT_VND, CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?")
                                  : QStringLiteral("SELECT CM_VAL_TOT, CM_COD_CLI, COALESCE(CM_DAT_SAI, CM_DAT_ENT), CM_NAO_APR FROM TAB_CAD_OS "
                                                   "WHERE CM_COD_OS = ?"),
                           {iChave});
    if (!q.next())
        return;
    TDocumento d;
    d.tipo = bVenda ? TVinculo::Venda : TVinculo::Os;
    d.k = iChave;
    d.total = cent(q.value(0));
    d.cli = q.value(1);
    d.data = q.value(2);
    // The last column means different things: for a sale its older status, where 'CAN' is
    // cancelled, and for an order the refusal flag, where 'True' is refused. As in the walk, only
    // a sale sets bCancelada.
    const QString marca = q.value(3).toString().trimmed();
    d.bCancelada = bVenda && marca == QLatin1String("CAN");
    d.sSemPgt = statusSemPagamento(bVenda ? d.bCancelada : marca == QLatin1String("True"));
    converte(p, d);
}

// The triggers come back on when `f` ends, also by an exception, which then goes on to the caller.
void MigraFatura::SemGatilhosDeEstoque(TDMPrincipal& p, const std::function<void()>& f)
{
    TGatilhosDesligados gatilhos(p);
    f();
}

QString MigraFatura::ComCodigos(const QString& sql)
{
    return codigos(sql);
}

// The expression names the sale by the alias V, so the query that uses it must give TAB_VND_BAL
// that alias.
QString MigraFatura::TipoVendaSql(const QSqlDatabase& db)
{
    return tipoVendaFora(db);
}
