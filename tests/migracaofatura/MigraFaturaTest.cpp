// The move of an older database into the invoice model, over the older-model fixture laid on a
// new database: the documents' invoices and amounts, the sale items, returns, instalments,
// portfolios and cash registers as tables of cases in cents; a run stopped after each step or in
// the middle of one and started again ends as one clean run, row by row; a second run writes
// nothing; a broken row stays as it was and is listed; the window runs the list to its message.
#include "maintenance/FrmManutCriaFatura.h"
#include "maintenance/MigraFatura.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/SchemaRunner.h"
#include "support/Ambiente.h"

#include <QFile>
#include <QProgressBar>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace {

// Thrown from the AntesDeConfirmar hook to stand for a run that dies before a unit is confirmed.
// Its text comes back through the step's error: one test expects exactly "parada simulada" and
// another the same words after the step's name, so rewording it means changing both.
struct TParada : std::runtime_error {
    TParada() : std::runtime_error("parada simulada") {}
};

// Lays the older model on the database the test has just created. The script is read from the
// source tree, not from beside the test program, and cut into statements by the same TSchemaRunner
// the application code offers, so a statement holding inner semicolons depends on how that
// function divides it.
void carregaFixtura(TTesteBanco& b)
{
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/migracao/fatura.sql"));
    // A missing script throws instead of returning. On a database without the older rows no step
    // would be needed, and a run over it would end well without having migrated anything.
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("sem a fixtura do modelo antigo");
    // What is left after a final separator can be blank, and such a piece is not sent to the
    // database as a statement.
    for (const QString& c : TSchemaRunner::DivideComandos(QString::fromUtf8(f.readAll())))
        if (!c.trimmed().isEmpty())
            b.Sql(c);
}

// What one call of roda gathered over the steps it ran. The two maps are keyed by step name and
// hold an entry just for steps that reported something, so reading them with at() throws for a
// step that was skipped or stayed silent.
struct TRodada {
    // The texts of the steps in the order they were told, with the texts of several steps running
    // on in one list.
    QStringList linhas;
    std::map<QString, int> maximos; // the largest maximum each step declared
    std::map<QString, int> feitos;  // the rows it reported done
    QString erro;
    // Stays true when no step was needed. It turns false when a step's executa returns false, and
    // erro then holds what that step gave as its reason.
    bool ok = true;
};

// Runs steps [de, ate) as the runner does: each only when it is needed.
TRodada roda(TDMPrincipal& dm, const TPassosMigracao& passos, size_t de = 0, size_t ate = size_t(-1))
{
    TRodada r;
    // The default end is the largest size_t, so the size of the list is what stops the loop. For a
    // step k, the range (0, k) prepares the database up to it and runs nothing when k is 0, while
    // (k, k + 1) runs that step alone.
    for (size_t i = de; i < passos.size() && i < ate; ++i) {
        const TPassoMigracao& p = passos[i];
        // The need is asked just before each step, after the earlier ones have written, because a
        // step's work can be made by the one before it. Asking for the whole list beforehand could
        // give a different answer.
        if (!p.precisa(dm))
            continue;
        // The callbacks hold references to r and to the current step. That holds good because pr
        // is made anew for each step and ends with the loop's turn.
        TProgressoMigracao pr;
        // A step may declare its maximum more than once. The largest is kept, so a later, smaller
        // figure does not hide it; the map starts a new name at 0.
        pr.defineMaximo = [&](int m) { r.maximos[p.sNome] = std::max(r.maximos[p.sNome], m); };
        // The figure is a running count and not an increment, so it is stored over the last one.
        // After the step the map holds the final count it reported.
        pr.avanca = [&](int n) { r.feitos[p.sNome] = n; };
        pr.informa = [&](const QString& s) { r.linhas << s; };
        // The first failure ends the run, and the steps after it are not tried. What was gathered
        // until then is returned along with the error.
        if (!p.executa(dm, pr, r.erro)) {
            r.ok = false;
            return r;
        }
    }
    return r;
}

// The database as rows of text, without what differs from one run to another by nature: the keys
// counters hand out (an invoice is named by its documents instead), the numbers made of them, and
// the moments written as "now".
QStringList retrato(TTesteBanco& b)
{
    // Gives each invoice a name that is the same in two databases although their keys differ. A
    // portfolio is named by its customer, as "CARTEIRA:2001"; another invoice by its items, each
    // written as kind:order:sale:receipt. A key that finds no name here is later shown as the bare
    // number.
    std::map<int, QString> nomeFatura;
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT F.CM_COD_FATURA, F.CM_NOM_CLI, F.CM_COD_CLI, (SELECT LIST(I.CM_TIP_DOC || ':' || I.CM_COD_OS || ':' || "
                 "I.CM_COD_VND || ':' || I.CM_COD_REC_AVU) FROM TAB_ITENS_FATURA I WHERE I.CM_COD_FATURA = F.CM_COD_FATURA) FROM TAB_FATURA F"));
        while (q.next())
            nomeFatura[q.value(0).toInt()] = q.value(1).toString() == s("CARTEIRA") ? s("CARTEIRA:") + q.value(2).toString() : q.value(3).toString();
    }
    // Each table with the columns left out of the comparison. CM_COD_PARC goes because a slip's
    // code is built from its payment key, as in "1016-1". Being a std::map, it is walked in order
    // of table name, so two snapshots list their tables alike. A table the migration starts to
    // write has to be added here to be compared.
    const std::map<QString, QStringList> tabelas{
        {s("TAB_FATURA"), {s("CM_COD_FATURA"), s("CM_NUM_ERO")}},
        {s("TAB_ITENS_FATURA"), {s("CM_COD_ITEM_FATURA")}},
        {s("TAB_PGT_VND"), {s("CM_COD_PARC")}},
        {s("TAB_TROCO"), {s("CM_COD_TROCO")}},
        {s("TAB_VALE_COMPRA"), {s("CM_COD_VALE_COMPRA"), s("CM_NUM_VALE")}},
        {s("TAB_VALE_CARTEIRA"), {s("CM_COD_VALE_COMPRA")}},
        {s("TAB_DEV_PROD_CLI"), {s("CM_COD_DEV_CLI")}},
        {s("TAB_ITEM_DEV_PROD_CLI"), {s("CM_COD_ITEM_DEV"), s("CM_COD_DEV_CLI")}},
        {s("TAB_PGT_DEV_PROD_CLI"), {s("CM_COD_PGT_DEV"), s("CM_COD_DEV_CLI")}},
        {s("TAB_CAD_OS"), {}},
        {s("TAB_VND_BAL"), {}},
        {s("TAB_ITE_VND"), {}},
        {s("TAB_REC_IBO"), {}},
        {s("TAB_MOV_CXA"), {s("CM_COD_MOV")}},
        {s("TAB_CAD_SGR"), {s("CM_COD_SGR")}},
        {s("TAB_CAD_CTA"), {s("CM_COD_CTA")}},
        {s("TAB_ABR_FEC_CXA"), {s("CM_COD_CTR")}},
        {s("TAB_CAD_CXA"), {}},
        {s("TAB_MIGRA_FATURA"), {}},
    };
    QStringList linhas;
    for (const auto& [tabela, fora] : tabelas) {
        QStringList desta;
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT * FROM ") + tabela);
        while (q.next()) {
            const QSqlRecord r = q.record();
            QStringList cols;
            // In the marks of the step named FATURA the key column holds an invoice key, so it is
            // translated as CM_COD_FATURA is. The marks of other steps keep their key as it
            // stands.
            const bool bMarcaFatura = tabela == s("TAB_MIGRA_FATURA") && r.value(s("CM_PASSO")).toString() == s("FATURA");
            for (int c = 0; c < r.count(); ++c) {
                const QString nome = r.fieldName(c);
                const QVariant v = r.value(c);
                // Date-times are dropped by the type of the value, whatever the column, so those
                // that came with the fixture are left out as well. Plain dates are kept and
                // compared.
                if (fora.contains(nome) || v.typeId() == QMetaType::QDateTime)
                    continue;
                // New payments and their keys: the older ones keep theirs, which are in the fixture.
                if (tabela == s("TAB_PGT_VND") && nome == s("CM_COD_PGT") && v.toInt() > 1019)
                    continue;
                // Null gets a text of its own, so that a column left null and one written as empty
                // text show up as a difference.
                QString texto = v.isNull() ? s("<nulo>") : v.toString();
                // The name replaces the key wherever an invoice is pointed to, in payments, items,
                // change and the rest. This way a row tied to the wrong invoice still differs,
                // even though the keys themselves are not compared.
                if ((nome == s("CM_COD_FATURA") || (bMarcaFatura && nome == s("CM_CHAVE"))) && nomeFatura.count(v.toInt()))
                    texto = nomeFatura[v.toInt()];
                cols << nome + QLatin1Char('=') + texto;
            }
            desta << cols.join(QLatin1Char('|'));
        }
        // The SELECT has no ORDER BY, and the order in which rows come back may depend on how they
        // were written. Sorting the finished texts makes two databases with the same rows give the
        // same list. It must come after the keys are translated, or the keys would decide the
        // order.
        desta.sort();
        for (const QString& l : desta)
            linhas << tabela + QLatin1Char(' ') + l;
    }
    return linhas;
}

// The older-model fixture on a database of its own for each test, since GoogleTest builds the
// class anew each time. Tests pick the steps out of passos and drive them with roda, with executa
// directly or through the window, then read the outcome with v or retrato.
class MigracaoFatura : public ::testing::Test {
protected:
    // The hook belongs to the migration and not to this object, so it is cleared before anything
    // runs, whatever an earlier test left in it.
    void SetUp() override
    {
        MigraFatura::AntesDeConfirmar() = {};
        carregaFixtura(b);
    }
    // Runs also when an ASSERT leaves the test early. A hook left behind would throw in the next
    // test of the same process, and it may hold references to local variables that are gone.
    void TearDown() override { MigraFatura::AntesDeConfirmar() = {}; }
    // Reads one value as text. A null result comes out as an empty string, so a query that finds
    // no row does not match an expected "0".
    QString v(const char* sql, const QVariantList& valores = {}) { return b.Valor(s(sql), valores).toString(); }
    TTesteBanco b;
    // The list in the order the steps must run. Tests lean on this order, by index and by running
    // everything before a given step.
    TPassosMigracao passos = PassosMigracaoFatura();
};

// ---- the figures and each step's edge cases, over one clean run ----------------------------

struct TCaso {
    // Printed when the case fails. A name that starts with "..." goes on from the case above it
    // and looks at the same document.
    const char* nome;
    const char* sql;      // one value; money as cents
    // Compared as one whole text. In SQL a null within a chain of || makes the whole chain null,
    // which v turns into an empty string, so a part that is missing cannot go unnoticed.
    const char* esperado;
};

// Every case reads the same migrated database, and none writes: GEN_ID with 0 reads a counter
// without moving it. Money is multiplied by 100 and cast to a whole number to be compared exactly.
// Some of the sums behind the figures: order 101 is 100.00 less 60.00 paid, so 4000 planned;
// customer 2001's portfolio is 200.00 + 30.00 - 180.00, so 5000; register 801 is 100.00 + 50.00 +
// 20.00 - 30.00, so a bleed of 14000.
const TCaso kCasos[] = {
    // Service orders.
    {"an order of 100.00 with 60.00 settled cash: an invoice of 100.00",
     "SELECT CAST(F.CM_TOT_TAL * 100 AS INTEGER) FROM TAB_FATURA F JOIN TAB_ITENS_FATURA I ON I.CM_COD_FATURA = F.CM_COD_FATURA WHERE I.CM_COD_OS = 101",
     "10000"},
    {"... and a planned receipt of 40.00 on its exit date",
     "SELECT LIST(CAST(P.CM_VAL_PGT * 100 AS INTEGER) || ' ' || P.CM_BOM_PAR || ' ' || P.CM_COD_CLI) FROM TAB_PGT_VND P JOIN TAB_ITENS_FATURA I ON "
     "I.CM_COD_FATURA = P.CM_COD_FATURA WHERE I.CM_COD_OS = 101 AND P.CM_TIP_PGT = 'PRV'",
     "4000 2026-01-10 2002"},
    {"an order paid in full has no planned receipt and no change",
     "SELECT (SELECT COUNT(*) FROM TAB_PGT_VND P WHERE P.CM_COD_FATURA = I.CM_COD_FATURA AND P.CM_TIP_PGT = 'PRV') || '/' || "
     "(SELECT COUNT(*) FROM TAB_TROCO T WHERE T.CM_COD_FATURA = I.CM_COD_FATURA) FROM TAB_ITENS_FATURA I WHERE I.CM_COD_OS = 102",
     "0/0"},
    {"unsettled cash of an order becomes planned on its own date and gives no change",
     "SELECT P.CM_TIP_PGT || ' ' || P.CM_BOM_PAR || ' ' || P.CM_LAN_FLX || ' ' || P.CM_COD_BCO || ' ' || (SELECT COUNT(*) FROM TAB_TROCO T WHERE "
     "T.CM_COD_FATURA = P.CM_COD_FATURA) FROM TAB_PGT_VND P WHERE P.CM_COD_PGT = 1004",
     "PRV 2026-01-08 N -1 0"},
    {"an order never closed leaves on the day it came in", "SELECT CM_DAT_SAI FROM TAB_CAD_OS WHERE CM_COD_OS = 103", "2026-01-07"},
    {"orders without payments are given no exit date",
     "SELECT COUNT(*) || '/' || COUNT(CM_DAT_SAI) FROM TAB_CAD_OS WHERE CM_COD_OS IN (107, 108)", "2/0"},
    {"an order overpaid in settled cash gives change",
     "SELECT CAST(T.CM_VALOR * 100 AS INTEGER) || ' ' || CAST(F.CM_TROCO_DIN * 100 AS INTEGER) FROM TAB_TROCO T JOIN TAB_FATURA F ON F.CM_COD_FATURA = "
     "T.CM_COD_FATURA JOIN TAB_ITENS_FATURA I ON I.CM_COD_FATURA = F.CM_COD_FATURA WHERE I.CM_COD_OS = 104",
     "2000 2000"},
    {"orders paid on account share their customer's one portfolio invoice, marked S",
     "SELECT COUNT(DISTINCT I.CM_COD_FATURA) || ' ' || LIST(DISTINCT I.CM_CART_ERA) || ' ' || MIN(F.CM_NOM_CLI) FROM TAB_ITENS_FATURA I JOIN TAB_FATURA F "
     "ON F.CM_COD_FATURA = I.CM_COD_FATURA WHERE I.CM_COD_OS IN (105, 106) OR I.CM_COD_VND = 305",
     "1 S CARTEIRA"},
    {"what an order's payments exceed on account is the portfolio's surcharge; a sale adds none",
     "SELECT CAST(CM_TOT_ACR * 100 AS INTEGER) FROM TAB_FATURA WHERE CM_COD_CLI = 2001 AND CM_NOM_CLI = 'CARTEIRA'", "3000"},
    {"orders without payments: cancelled when refused, open otherwise",
     "SELECT LIST(CM_STA_TUS, ',') FROM (SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS IN (107, 108) ORDER BY CM_COD_OS)", "CANCELADA,EM ABERTO"},
    {"budgets: cancelled when refused, open otherwise",
     "SELECT LIST(CM_STA_TUS, ',') FROM (SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS IN (201, 202) ORDER BY CM_COD_OS)", "CANCELADA,EM ABERTO"},
    // Counter sales.
    {"an older cancelled sale with payments: an invoice and CANCELADA",
     "SELECT V.CM_STA_TUS || ' ' || V.CM_TIPO || ' ' || (SELECT COUNT(*) FROM TAB_ITENS_FATURA I WHERE I.CM_COD_VND = V.CM_COD_VND) FROM TAB_VND_BAL V "
     "WHERE V.CM_COD_VND = 302",
     "CANCELADA VENDA 1"},
    {"a sale without payments or returns is an open quote",
     "SELECT CM_TIPO || ' ' || CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = 303", "ORÇAMENTO EM ABERTO"},
    {"a sale with a return and no payment is a sale, open",
     "SELECT CM_TIPO || ' ' || CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = 307", "VENDA EM ABERTO"},
    {"a sale overpaid in unsettled cash still gives change",
     "SELECT CAST(T.CM_VALOR * 100 AS INTEGER) || ' ' || P.CM_TIP_PGT FROM TAB_TROCO T JOIN TAB_PGT_VND P ON P.CM_COD_FATURA = T.CM_COD_FATURA WHERE P.CM_COD_PGT = 1013",
     "500 PRV"},
    // Loose receipts.
    {"a loose receipt with payments: an invoice of customer -1 with a RECIBO item",
     "SELECT F.CM_COD_CLI || ' ' || I.CM_TIP_DOC || ' ' || CAST(I.CM_VALOR_DOC * 100 AS INTEGER) || ' ' || R.CM_STA_TUS FROM TAB_ITENS_FATURA I JOIN TAB_FATURA F "
     "ON F.CM_COD_FATURA = I.CM_COD_FATURA JOIN TAB_REC_IBO R ON R.CM_COD_REC = I.CM_COD_REC_AVU WHERE I.CM_COD_REC_AVU = 501",
     "-1 RECIBO 7000 FATURADA"},
    {"... its planned rest has customer -1 and the receipt's date",
     "SELECT CAST(P.CM_VAL_PGT * 100 AS INTEGER) || ' ' || P.CM_COD_CLI || ' ' || P.CM_BOM_PAR FROM TAB_PGT_VND P JOIN TAB_ITENS_FATURA I ON "
     "I.CM_COD_FATURA = P.CM_COD_FATURA WHERE I.CM_COD_REC_AVU = 502 AND P.CM_TIP_PGT = 'PRV'",
     "3000 -1 2026-01-21"},
    {"a slip with a bank number gets its instalment code", "SELECT CM_COD_PARC FROM TAB_PGT_VND WHERE CM_COD_PGT = 1016", "1016-1"},
    {"a payment without a settlement flag gets N", "SELECT CM_BAX_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = 1013", "N"},
    // Sale items.
    {"5 at 10.00 with 2 cancelled: 3 and 30.00, the cancelled quantity kept",
     "SELECT CAST(CM_QTD_ITE AS INTEGER) || ' ' || CAST(CM_VAL_TOT * 100 AS INTEGER) || ' ' || CAST(CM_QTD_CAN AS INTEGER) || ' ' || "
     "CAST(CM_VAL_LIQ * 100 AS INTEGER) FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 401",
     "3 3000 2 3000"},
    {"an item of a sale of total 0 is left as it was",
     "SELECT CAST(CM_QTD_ITE AS INTEGER) || ' ' || CAST(CM_VAL_TOT * 100 AS INTEGER) || ' ' || COALESCE(CM_VAL_LIQ, 'nulo') FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 402",
     "1 1000 nulo"},
    {"a manual stock exit is not touched", "SELECT CAST(CM_QTD_ITE AS INTEGER) || ' ' || COALESCE(CM_VAL_LIQ, 'nulo') FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 403",
     "4 nulo"},
    {"an item takes its share of the sale's discount (5.00 over 30.00)",
     "SELECT CAST(CM_VAL_LIQ * 100 AS INTEGER) FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 404", "2500"},
    {"the stock triggers are on again",
     "SELECT SUM(COALESCE(RDB$TRIGGER_INACTIVE, 0)) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('TAB_ITE_VND_AI0', 'TAB_ITE_VND_AU0', "
     "'TAB_ITE_VND_BD0', 'TAB_ITE_VND_BU0')",
     "0"},
    // Returns.
    {"a registered customer's return takes the customer's name and tax number",
     "SELECT CM_COD_CLI || ' ' || CM_NOM_CLI || ' ' || CM_CPF_CLI || ' ' || CM_TIP_ORG || ' ' || CM_NUM_ORG || ' ' || CM_STA_TUS || ' ' || "
     "CAST(CM_VAL_TOT * 100 AS INTEGER) FROM TAB_DEV_PROD_CLI WHERE CM_COD_ORG = 307",
     "2002 JOAO DA SILVA 12345678909 VENDA 37 CONCLUIDA 4500"},
    {"... one returned item per older item",
     "SELECT LIST(I.CM_DES_PROD || ':' || CAST(I.CM_QTD_DEV AS INTEGER) || ':' || I.CM_UNI_DAD || ':' || I.CM_TIP_DEV, ',') FROM (SELECT I.* FROM "
     "TAB_ITEM_DEV_PROD_CLI I JOIN TAB_DEV_PROD_CLI D ON D.CM_COD_DEV_CLI = I.CM_COD_DEV_CLI WHERE D.CM_COD_ORG = 307 ORDER BY I.CM_DES_PROD) I",
     "CABO:1:UN:DEVOLUÇÃO,VELA:2:UN:DEVOLUÇÃO"},
    {"... a refund to the account is CTA/DEVOLUÇÃO, any other its own kind/ESTORNO",
     "SELECT LIST(P.CM_TIP_PGT || ':' || P.CM_FOR_EST || ':' || CAST(P.CM_VAL_PGT * 100 AS INTEGER), ',') FROM (SELECT P.* FROM TAB_PGT_DEV_PROD_CLI P "
     "JOIN TAB_DEV_PROD_CLI D ON D.CM_COD_DEV_CLI = P.CM_COD_DEV_CLI WHERE D.CM_COD_ORG = 307 ORDER BY P.CM_VAL_PGT DESC) P",
     "CTA:DEVOLUÇÃO:2500,DIN:ESTORNO:2000"},
    {"a counter customer's return without items: the sale's name, no tax number, no items",
     "SELECT D.CM_COD_CLI || ' ' || D.CM_NOM_CLI || ' [' || COALESCE(D.CM_CPF_CLI, '') || '] ' || (SELECT COUNT(*) FROM TAB_ITEM_DEV_PROD_CLI I WHERE "
     "I.CM_COD_DEV_CLI = D.CM_COD_DEV_CLI) FROM TAB_DEV_PROD_CLI D WHERE D.CM_COD_ORG = 308",
     "1 CLIENTE DE BALCAO [] 0"},
    {"a return of a sale that is gone is not copied", "SELECT COUNT(*) FROM TAB_DEV_PROD_CLI WHERE CM_COD_ORG = 9999", "0"},
    // Portfolio instalments.
    {"a cash instalment is copied without a due date and with 1/1",
     "SELECT COALESCE(CM_BOM_PAR, 'nulo') || ' ' || CM_PAR_CEL || ' ' || CM_PRO_CES || ' ' || CM_COD_CXA FROM TAB_PGT_VND WHERE CM_COD_CLI = 2001 AND "
     "CM_TIP_PGT = 'DIN' AND CM_VAL_PGT = 50",
     "nulo 1/1 S -1"},
    {"a card instalment of 100.00 at 97.00 has a fee of 3",
     "SELECT CAST(CM_TAR_IFA AS INTEGER) || ' ' || CM_PAR_CEL FROM TAB_PGT_VND WHERE CM_COD_CLI = 2001 AND CM_TIP_PGT = 'CAR'", "3 1/2"},
    {"a slip instalment's code is its new key and -1",
     "SELECT IIF(CM_COD_PARC = CM_COD_PGT || '-1', 'sim', CM_COD_PARC) FROM TAB_PGT_VND WHERE CM_COD_CLI = 2003 AND CM_TIP_PGT = 'BLT'", "sim"},
    {"no older portfolio payment (DPL) is left", "SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_TIP_PGT = 'DPL'", "0"},
    // Portfolio recalculation.
    {"a portfolio of 300.00 paid 250.00: totals 300.00 and a planned 50.00 of today",
     "SELECT CAST(F.CM_SUB_TOT * 100 AS INTEGER) || ' ' || CAST(F.CM_TOT_TAL * 100 AS INTEGER) || ' ' || (SELECT LIST(CAST(P.CM_VAL_PGT * 100 AS INTEGER) "
     "|| ' ' || IIF(P.CM_BOM_PAR = CURRENT_DATE, 'hoje', P.CM_BOM_PAR)) FROM TAB_PGT_VND P WHERE P.CM_COD_FATURA = F.CM_COD_FATURA AND P.CM_TIP_PGT = 'PRV') "
     "FROM TAB_FATURA F WHERE F.CM_COD_CLI = 2003 AND F.CM_NOM_CLI = 'CARTEIRA'",
     "30000 30000 5000 hoje"},
    {"a portfolio of 300.00 paid 320.00: one voucher of 20.00 recorded against it, no planned receipt",
     "SELECT (SELECT LIST(CAST(V.CM_VALOR * 100 AS INTEGER) || ' ' || V.CM_STA_TUS || ' ' || V.CM_NOM_CLI || ' ' || CHAR_LENGTH(V.CM_NUM_VALE)) FROM TAB_VALE_COMPRA V "
     "WHERE V.CM_COD_CLI = 2004) || ' / ' || (SELECT LIST(CAST(C.CM_VALOR * 100 AS INTEGER)) FROM TAB_VALE_CARTEIRA C WHERE C.CM_COD_FATURA = F.CM_COD_FATURA) "
     "|| ' / ' || (SELECT COUNT(*) FROM TAB_PGT_VND P WHERE P.CM_COD_FATURA = F.CM_COD_FATURA AND P.CM_TIP_PGT = 'PRV') FROM TAB_FATURA F "
     "WHERE F.CM_COD_CLI = 2004 AND F.CM_NOM_CLI = 'CARTEIRA'",
     "2000 EMITIDO TRANSPORTADORA QUE PAGOU A MAIS 12 / 2000 / 0"},
    {"a portfolio with a surcharge: items 200.00 + 30.00, paid 180.00, planned 50.00",
     "SELECT CAST(F.CM_SUB_TOT * 100 AS INTEGER) || ' ' || CAST(F.CM_TOT_TAL * 100 AS INTEGER) || ' ' || (SELECT LIST(CAST(P.CM_VAL_PGT * 100 AS INTEGER)) FROM "
     "TAB_PGT_VND P WHERE P.CM_COD_FATURA = F.CM_COD_FATURA AND P.CM_TIP_PGT = 'PRV') FROM TAB_FATURA F WHERE F.CM_COD_CLI = 2001 AND F.CM_NOM_CLI = 'CARTEIRA'",
     "20000 23000 5000"},
    // Cash registers.
    {"opening 100.00, DIN 50.00, REF 20.00, SDIN 30.00: a bleed SDIN of 140.00",
     "SELECT LIST(M.CM_TIP_MOV || ':' || CAST(M.CM_VAL_MOV * 100 AS INTEGER), ',') FROM (SELECT * FROM TAB_MOV_CXA WHERE CM_COD_CXA = 801 AND "
     "CM_ORI_MOV = 'SANGRIA DE CAIXA' ORDER BY CM_TIP_MOV) M",
     "SCAR:4500,SCHQ:5000,SDIN:14000"},
    {"... and a settled receivable of 140.00 to account 1",
     "SELECT CM_TIP_CTA || ' ' || CM_STA_TUS || ' ' || CM_COD_BCO || ' ' || CAST(CM_VAL_LAN * 100 AS INTEGER) || ' ' || CM_REF_REN FROM TAB_CAD_CTA "
     "WHERE CM_DES_CRI = 'CAIXA' AND CM_VAL_LAN = 140",
     "RC QUITADO 1 14000 SANGRIA DE CAIXA (DINHEIRO)"},
    {"... the bleed and the closed control row carry the amounts bled",
     "SELECT CAST(S.CM_VAL_DIN * 100 AS INTEGER) || ' ' || CAST(S.CM_VAL_CAR * 100 AS INTEGER) || ' ' || CAST(S.CM_VAL_CHQ * 100 AS INTEGER) || ' ' || S.CM_OBS "
     "|| ' / ' || (SELECT CAST(A.CM_VAL_DIN_FEC * 100 AS INTEGER) || IIF(A.CM_DAT_FEC IS NULL, ' aberto', ' fechado') FROM TAB_ABR_FEC_CXA A WHERE A.CM_COD_CTR = 811) "
     "|| ' / ' || (SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = 801) FROM TAB_CAD_SGR S WHERE S.CM_COD_CXA = 801",
     "14000 4500 5000 SANGRIA DE MIGRACAO / 14000 fechado / F"},
    {"card payments without an account go to their operator's, those with one stay; cheques go to account 1",
     "SELECT LIST(CM_COD_PGT || ':' || CM_COD_BCO || ':' || CM_COD_CXA, ',') FROM (SELECT * FROM TAB_PGT_VND WHERE CM_COD_PGT IN (1017, 1018, 1019) ORDER BY CM_COD_PGT)",
     "1017:3:801,1018:7:-1,1019:1:-1"},
    {"a closed register still holding 10.00 is opened with it, bled and closed again",
     "SELECT (SELECT COUNT(*) FROM TAB_ABR_FEC_CXA WHERE CM_COD_CXA = 802) || ' ' || (SELECT LIST(CAST(CM_VAL_DIN * 100 AS INTEGER)) FROM TAB_CAD_SGR "
     "WHERE CM_COD_CXA = 802) || ' ' || (SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = 802) FROM RDB$DATABASE",
     "2 1000 F"},
    {"an empty register is only closed; its control row stays open",
     "SELECT (SELECT COUNT(*) FROM TAB_CAD_SGR WHERE CM_COD_CXA = 803) || ' ' || (SELECT TRIM(IIF(CM_DAT_FEC IS NULL, 'aberto', 'fechado')) FROM TAB_ABR_FEC_CXA "
     "WHERE CM_COD_CTR = 813) || ' ' || (SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = 803) FROM RDB$DATABASE",
     "0 aberto F"},
    {"the register a new database starts with is not touched",
     "SELECT LIST(CM_STA_TUS) FROM TAB_CAD_CXA WHERE CM_COD_CXA NOT IN (801, 802, 803)", "A"},
    // Numbering.
    {"quote numbers go on after the last sale number", "SELECT GEN_ID(GEN_NUM_ORC, 0) FROM RDB$DATABASE", "40"},
};

// Runs the migration once and then holds the table of cases against the result. A new rule is best
// added as a row there, with its older rows in the fixture, as each further run costs a whole
// database.
TEST_F(MigracaoFatura, EachDocumentRegisterAndPortfolioEndsAsTheOlderRowsSay)
{
    const TRodada r = roda(*b.dm, passos);
    // An assertion that ends the test: after a step that failed the cases would fail in a row and
    // hide the reason, which is in r.erro.
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    for (const TCaso& c : kCasos) {
        // A case whose query throws becomes a failure under its own name, and the rest of the
        // table is still read.
        try {
            EXPECT_EQ(v(c.sql), s(c.esperado)) << c.nome;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.nome << ": " << e.what();
        }
    }
}

// A row that cannot be converted must not fail the run: the step leaves it, tells of it and goes
// on. Item 402 belongs to a sale of total 0, and return 603 to a sale that is gone.
TEST_F(MigracaoFatura, BrokenRowsAreLeftAsTheyWereAndListed)
{
    const TRodada r = roda(*b.dm, passos);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    const QString todas = r.linhas.join(QLatin1Char('\n'));
    EXPECT_TRUE(todas.contains(s("Item 402 da venda 306 deixado como estava"))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(s("Devolução 603 deixada como estava: a venda 9999 não existe mais."))) << todas.toStdString();
    EXPECT_TRUE(todas.contains(s("Devolução 602 sem itens"))) << todas.toStdString();
    // Refused rows get a mark under a step name of their own, and the pattern takes in both
    // endings, RECUSADO and RECUSADA. Return 602, which has no items, is told of above but is not
    // marked refused, as it is still converted.
    EXPECT_EQ(v("SELECT LIST(CM_PASSO || ':' || CM_CHAVE) FROM TAB_MIGRA_FATURA WHERE CM_PASSO LIKE '%RECUSAD%'"), s("ITEM_RECUSADO:402,DEVOLUCAO_RECUSADA:603"));
}

// Holds the maximum each step declares, and the count it ends on, against the number of rows in
// the fixture. Adding a document to the fixture changes these figures.
TEST_F(MigracaoFatura, ProgressMaximaAreTheRowsEachStepWalks)
{
    const TRodada r = roda(*b.dm, passos);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // 10 orders, 8 sales, 3 of their items (the manual exit is not walked), 2 receipts, 3 returns,
    // 4 instalments, 4 portfolios, 3 older registers.
    const std::map<QString, int> esperados{{s("FATURA_OS"), 10},        {s("FATURA_VENDAS"), 8},          {s("FATURA_ITENS_VENDA"), 3},
                                           {s("FATURA_RECIBOS"), 2},   {s("FATURA_DEVOLUCOES"), 3},      {s("FATURA_PARCELAS_CARTEIRA"), 4},
                                           {s("FATURA_RECALCULO_CARTEIRAS"), 3}, {s("FATURA_CAIXAS"), 3}};
    // Both figures must match: a right maximum with a smaller count would leave the bar short of
    // its end. With at(), a step that reported nothing ends the test with an exception instead of
    // passing as 0.
    for (const auto& [passo, n] : esperados) {
        EXPECT_EQ(r.maximos.at(passo), n) << passo.toStdString();
        EXPECT_EQ(r.feitos.at(passo), n) << passo.toStdString();
    }
}

// Checks two separate guards against doubling. After a full run no step may say it is needed, and
// a step that is run all the same must find its own rows done, by its marks or by their state.
TEST_F(MigracaoFatura, ASecondRunFindsNothingToDoAndWritesNothing)
{
    ASSERT_TRUE(roda(*b.dm, passos).ok);
    // Taken before precisa is asked, so the comparison at the end also covers anything written
    // while asking.
    const QStringList depois = retrato(b);
    for (const TPassoMigracao& p : passos)
        EXPECT_FALSE(p.precisa(*b.dm)) << p.sNome.toStdString();
    // Even run again regardless, no step doubles a row.
    for (const TPassoMigracao& p : passos) {
        QString erro;
        // The progress object is empty, with none of its callbacks set, so this also shows that a
        // step works when no one listens to it.
        ASSERT_TRUE(p.executa(*b.dm, {}, erro)) << p.sNome.toStdString() << erro.toStdString();
    }
    EXPECT_EQ(retrato(b), depois);
}

// On a database without the fixture the first-run question must be answered with no for each step.
// Only precisa is called here, so the registers read before and after show that asking does not
// change them.
TEST(MigraFaturaBancoNovo, ANewDatabaseNeedsNoStepAndKeepsItsRegister)
{
    TTesteBanco b;
    const QString antes = b.Valor(s("SELECT LIST(CM_COD_CXA || CM_STA_TUS) FROM TAB_CAD_CXA")).toString();
    for (const TPassoMigracao& p : PassosMigracaoFatura())
        EXPECT_FALSE(p.precisa(*b.dm)) << p.sNome.toStdString();
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_CXA || CM_STA_TUS) FROM TAB_CAD_CXA")).toString(), antes);
}

// ---- crash and rerun -----------------------------------------------------------------------

QStringList umaRodadaLimpa()
{
    // The clean run is built at the first call and kept for the rest of the process, as it needs a
    // whole database. When that run fails the exception leaves r empty, and the next call tries
    // again.
    static QStringList r;
    if (r.isEmpty()) {
        TTesteBanco b;
        carregaFixtura(b);
        const TRodada rod = roda(*b.dm, PassosMigracaoFatura());
        // Throws because a fatal GoogleTest assertion can be used only in a function that returns
        // void.
        if (!rod.ok)
            throw std::runtime_error(rod.erro.toStdString());
        r = retrato(b);
    }
    return r;
}

// Each step gives two cases, each on a new database: the run is cut there, the whole list is
// started again, and the result must equal one run without a stop. A step added to the list is
// covered without a change here, provided its fixture rows give it at least two units.
TEST(MigraFaturaParada, StoppedAfterEachStepOrInItsMiddleARerunEndsAsOneCleanRun)
{
    const QStringList limpa = umaRodadaLimpa();
    const TPassosMigracao passos = PassosMigracaoFatura();
    // For each step: stopped right after it, and stopped inside it at its second unit (or its
    // commit) with everything of the unfinished units rolled back.
    for (size_t k = 0; k < passos.size(); ++k) {
        for (bool bNoMeio : {false, true}) {
            SCOPED_TRACE(passos[k].sNome.toStdString() + (bNoMeio ? " no meio" : " depois"));
            TTesteBanco b;
            carregaFixtura(b);
            // One unit to a commit: the stop at the second unit leaves the first one done.
            MigraFatura::UnidadesPorCommit() = 1;
            // The earlier steps run before the hook is set, so that unidades counts the units of
            // step k alone. The hook is called before a unit is confirmed: with one unit to a
            // commit, throwing at the second call leaves the first one written and loses the
            // second.
            if (bNoMeio) {
                int unidades = 0;
                const TRodada antes = roda(*b.dm, passos, 0, k);
                ASSERT_TRUE(antes.ok) << antes.erro.toStdString();
                // FATURA_ORCAMENTOS is stopped at its first call, since waiting for a second unit
                // would let it finish.
                MigraFatura::AntesDeConfirmar() = [&](const QString&, int) {
                    if (++unidades == 2 || passos[k].sNome == s("FATURA_ORCAMENTOS"))
                        throw TParada();
                };
                const TRodada parada = roda(*b.dm, passos, k, k + 1);
                // Cleared before the rerun, which would otherwise be stopped too. The hook also
                // refers to unidades, which ends with this block.
                MigraFatura::AntesDeConfirmar() = {};
                // A step that called the hook must have been stopped by it. When no call was
                // counted there was nothing to stop and the result is not judged. A step with a
                // single unit would get past the hook and fail here.
                if (unidades > 0 || passos[k].sNome == s("FATURA_ORCAMENTOS"))
                    EXPECT_FALSE(parada.ok);
            } else {
                ASSERT_TRUE(roda(*b.dm, passos, 0, k + 1).ok);
            }
            // Puts back the figure of 200, for the rerun and for the tests that follow, as the
            // setting is shared by the whole process.
            MigraFatura::UnidadesPorCommit() = 200;
            // The whole list is run from its start, as after a real stop. Finished steps are
            // passed over by precisa, and the interrupted one has to go on from what it had
            // confirmed.
            const TRodada resto = roda(*b.dm, passos);
            ASSERT_TRUE(resto.ok) << resto.erro.toStdString();
            const QStringList depois = retrato(b);
            // Goes up to the longer list and takes a row that is not there as empty, so a missing
            // or an extra row counts as a difference. It stops at the first one: after a row too
            // many, the rest would be out of step and say nothing new.
            for (qsizetype i = 0; i < std::max(depois.size(), limpa.size()); ++i) {
                const QString a = i < limpa.size() ? limpa[i] : QString(), d = i < depois.size() ? depois[i] : QString();
                if (a != d) {
                    ADD_FAILURE() << "primeira diferença:\n limpa:  " << a.toStdString() << "\n depois: " << d.toStdString();
                    break;
                }
            }
        }
    }
}

// Looks at what a failure leaves behind: the error text, the triggers, the unit that was open and
// the work confirmed earlier. Three steps run normally first, so there is something confirmed to
// be kept.
TEST_F(MigracaoFatura, AFailedStepSaysWhyKeepsWhatWasCommittedAndSwitchesTheTriggersBackOn)
{
    const size_t itens = 3;
    // The index is tied to the order of the list. If a step is put in or moved, the test stops
    // here and does not go on to try another step.
    ASSERT_EQ(passos[itens].sNome, s("FATURA_ITENS_VENDA"));
    ASSERT_TRUE(roda(*b.dm, passos, 0, itens).ok);
    // Throws at the first unit, so no unit of this step is confirmed.
    MigraFatura::AntesDeConfirmar() = [](const QString&, int) { throw TParada(); };
    QString erro;
    EXPECT_FALSE(passos[itens].executa(*b.dm, {}, erro));
    // The step gives the bare text of the exception. The step's name in front of it is put there
    // by the window, as its own test shows.
    EXPECT_EQ(erro, s("parada simulada"));
    MigraFatura::AntesDeConfirmar() = {};
    // The column is 1 for a trigger that is switched off, so a sum of 0 means that every trigger
    // of the table is on. The state is kept in the database, and one left off would stay so after
    // the program ends.
    EXPECT_EQ(v("SELECT SUM(COALESCE(RDB$TRIGGER_INACTIVE, 0)) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME STARTING WITH 'TAB_ITE_VND_'"), s("0"));
    // The item's change went with the unit; the earlier steps' work stays.
    EXPECT_EQ(v("SELECT CAST(CM_QTD_ITE AS INTEGER) FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 401"), s("5"));
    EXPECT_EQ(v("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 101"), s("FATURADA"));
    // The step must still count as needed after its failure; otherwise the next run would pass
    // over it and item 401 would keep its older quantity.
    EXPECT_TRUE(passos[itens].precisa(*b.dm));
}

// ---- a run of documents at once against one at a time -------------------------------------

// Documents the run's statements decide apart from the fixture's: an order without a number
// (walked first) opening a new customer's portfolio that later runs join, a portfolio of no
// customer, a total that is null, a refused order with payments, unsettled cash that covers its
// order, a payment of no value and one of no kind, two orders of one number, a sale of total 0
// with settled cash, a cancelled sale on account and one without payments, a sale overpaid in
// unsettled cash, a receipt paid on account.
void carregaCasosDeLote(TTesteBanco& b)
{
    // Laid over the fixture, as it uses its customer 2002 and gives order 118 a number already
    // taken there. Customers come first, then documents, items and payments. The last statement
    // moves the payment counter up to the highest key written by hand: from 1019, say, it would
    // move by 95 to 1114. Without it, new payments could be given the keys of these rows.
    const char* const linhas[] = {
        "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_PES_SOA) VALUES (2005, 'CLIENTE NOVO DE CARTEIRA', '55666777000112', 'J')",
        "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_DAT_SAI, CM_STA_TUS) "
        "VALUES (111, NULL, 'OS', 2005, 50.00, '2026-02-01', NULL, 'OK')",
        "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_DAT_SAI, CM_STA_TUS) "
        "VALUES (112, 13, 'OS', 2005, 30.00, '2026-02-01', '2026-02-02', 'PD')",
        "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_DAT_SAI, CM_STA_TUS) "
        "VALUES (113, 14, 'OS', NULL, 40.00, '2026-02-01', '2026-02-02', 'OK')",
        "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_DAT_SAI, CM_STA_TUS) "
        "VALUES (114, 15, 'OS', 2002, NULL, '2026-02-03', '2026-02-03', 'OK')",
        "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_DAT_SAI, CM_NAO_APR, CM_STA_TUS) "
        "VALUES (115, 16, 'OS', 2002, 60.00, '2026-02-03', '2026-02-04', 'True', 'OK')",
        "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_DAT_SAI, CM_STA_TUS) "
        "VALUES (116, 17, 'OS', 2002, 50.00, '2026-02-03', NULL, 'OK')",
        "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_DAT_SAI, CM_STA_TUS) "
        "VALUES (117, 18, 'OS', 2002, 70.00, '2026-02-05', '2026-02-06', 'OK')",
        "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_DAT_SAI, CM_STA_TUS) "
        "VALUES (118, 2, 'OS', 2002, 10.00, '2026-02-05', '2026-02-06', 'OK')",
        "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES) "
        "VALUES (309, 39, 'PGO', 2002, 'JOAO DA SILVA', '2026-02-07 10:30:00', 0, 0)",
        "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES) "
        "VALUES (310, 40, 'CAN', 2005, 'CLIENTE NOVO DE CARTEIRA', '2026-02-07', 25.00, 0)",
        "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES) "
        "VALUES (311, 41, 'CAN', 2002, 'JOAO DA SILVA', '2026-02-07', 10.00, 0)",
        "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES) "
        "VALUES (312, 42, 'PGO', 2002, 'JOAO DA SILVA', '2026-02-08', 20.00, 0)",
        "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_DES_ITE, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_DES) "
        "VALUES (405, 309, 'P', 'BRINDE', 1, 0, 0, 0, 0)",
        "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_DES_ITE, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_DES) "
        "VALUES (406, 312, 'P', 'ARRUELA', 3, 1, 10.00, 30.00, 0)",
        "INSERT INTO TAB_REC_IBO (CM_COD_REC, CM_RAZ_SOC, CM_DAT_REC, CM_VAL_REC, CM_STA_TUS) VALUES (503, 'LOCADORA', '2026-02-09', 40.00, NULL)",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) VALUES (1101, 111, 2005, 'DPL', 50.00, 'N', '2026-02-01')",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT, CM_COD_CXA) VALUES (1102, 111, 2005, 'DIN', 20.00, 'S', '2026-02-01', 801)",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) VALUES (1103, 112, 2005, 'DPL', 30.00, 'N', '2026-02-02')",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) VALUES (1104, 113, NULL, 'DPL', 40.00, 'N', '2026-02-02')",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) VALUES (1105, 114, 2002, 'DIN', 10.00, 'S', '2026-02-03')",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) VALUES (1106, 115, 2002, 'CHQ', 60.00, 'S', '2026-02-04')",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT, CM_COD_CXA) VALUES (1107, 116, 2002, 'DIN', 80.00, NULL, '2026-02-03 15:00:00', 801)",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) VALUES (1108, 117, 2002, 'CHQ', NULL, 'S', '2026-02-06')",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) VALUES (1109, 117, 2002, NULL, 20.00, 'S', '2026-02-06')",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) VALUES (1110, 118, 2002, 'DIN', 10.00, 'S', '2026-02-06')",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_VND, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT, CM_COD_CXA) VALUES (1111, 309, 2002, 'DIN', 5.00, 'S', '2026-02-07', 801)",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_VND, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) VALUES (1112, 310, 2005, 'DPL', 25.00, 'N', '2026-02-07')",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_VND, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT, CM_COD_CXA) VALUES (1113, 312, 2002, 'DIN', 30.00, 'N', '2026-02-08', 801)",
        "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_REC, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) VALUES (1114, 503, -1, 'DPL', 40.00, 'N', '2026-02-09')",
        "EXECUTE BLOCK AS DECLARE V BIGINT; BEGIN SELECT MAX(CM_COD_PGT) FROM TAB_PGT_VND INTO :V; "
        "IF (V > GEN_ID(GEN_COD_PGT, 0)) THEN V = GEN_ID(GEN_COD_PGT, V - GEN_ID(GEN_COD_PGT, 0)); END",
    };
    for (const char* l : linhas)
        b.Sql(s(l));
}

// Every row the document steps write or change, keys and numbers included, but the moments
// written as "now".
QStringList linhasDosDocumentos(TTesteBanco& b)
{
    // Unlike retrato, this keeps the generated keys and numbers. Two ways of running then match
    // only if they also hand out keys in the same order, which is a stricter demand than the same
    // content.
    QStringList linhas;
    for (const char* tabela : {"TAB_FATURA", "TAB_ITENS_FATURA", "TAB_PGT_VND", "TAB_TROCO", "TAB_CAD_OS", "TAB_VND_BAL", "TAB_ITE_VND",
                               "TAB_REC_IBO", "TAB_MIGRA_FATURA", "TAB_VALE_COMPRA", "TAB_VALE_CARTEIRA", "TAB_LOG_SITUACAO"}) {
        QSqlQuery q(b.dm->DBAUTO());
        // A failed SELECT throws, because an empty result on both sides of the comparison would
        // look like agreement.
        if (!q.exec(s("SELECT * FROM ") + s(tabela)))
            throw std::runtime_error(q.lastError().text().toStdString());
        QStringList desta;
        while (q.next()) {
            const QSqlRecord r = q.record();
            QStringList cols;
            // CM_DAT_HOR is left out by name, in whichever table it appears. Another column
            // written with the current moment would have to join it, or two runs would differ by
            // their clock.
            for (int c = 0; c < r.count(); ++c)
                if (r.fieldName(c) != s("CM_DAT_HOR"))
                    cols << r.fieldName(c) + QLatin1Char('=') + (r.value(c).isNull() ? s("<nulo>") : r.value(c).toString());
            desta << s(tabela) + QLatin1Char(' ') + cols.join(QLatin1Char('|'));
        }
        // Sorted within the table, as the rows come back in no promised order. The tables
        // themselves follow the order of the list above.
        desta.sort();
        linhas << desta;
    }
    return linhas;
}

// The migration can convert documents one by one or many at once, and both must write the same
// rows. The one-by-one result serves as the measure; the batches are tried in two sizes, and a few
// figures are then checked on their own, since two ways could agree on a wrong one.
TEST(MigraFaturaLotes, ARunOfDocumentsAtOnceEndsAsOneDocumentAtATime)
{
    // Migrates a new database in the given manner and returns its rows. A new database each time
    // keeps the counters at the same start, without which the keys could not match.
    const auto migrada = [](bool bUmPorVez, int unidades) {
        TTesteBanco b;
        carregaFixtura(b);
        carregaCasosDeLote(b);
        MigraFatura::UmDocumentoPorVez() = bUmPorVez;
        MigraFatura::UnidadesPorCommit() = unidades;
        const TRodada r = roda(*b.dm, PassosMigracaoFatura());
        // Both settings are shared by the process, so they go back to their usual values before
        // the result is looked at, as the throw below would pass over them.
        MigraFatura::UmDocumentoPorVez() = false;
        MigraFatura::UnidadesPorCommit() = 200;
        if (!r.ok)
            throw std::runtime_error(r.erro.toStdString());
        return linhasDosDocumentos(b);
    };
    // The commit size plays no part in what is compared, which makes this list a fair measure for
    // both batch sizes.
    const QStringList umAUm = migrada(true, 200);
    // Runs of three split customers' documents across runs; one run takes the whole step.
    for (int unidades : {3, 5000}) {
        SCOPED_TRACE(unidades);
        const QStringList emLotes = migrada(false, unidades);
        // The same walk as in the stop-and-rerun test: the shorter list is filled up with empty
        // rows, and the first difference ends it.
        for (qsizetype i = 0; i < std::max(umAUm.size(), emLotes.size()); ++i) {
            const QString a = i < umAUm.size() ? umAUm[i] : QString(), d = i < emLotes.size() ? emLotes[i] : QString();
            if (a != d) {
                ADD_FAILURE() << "primeira diferença:\n um a um:  " << a.toStdString() << "\n em lotes: " << d.toStdString();
                break;
            }
        }
    }
    // The cases came out as the rules say (a few, in cents): the new customer's one portfolio with
    // the surcharge, the sale of total 0 giving its change, the receipt's planned rest.
    TTesteBanco b;
    // The databases used above ended with the calls that made them, so the figures are read from
    // one more, migrated in batches of three.
    carregaFixtura(b);
    carregaCasosDeLote(b);
    MigraFatura::UnidadesPorCommit() = 3;
    ASSERT_TRUE(roda(*b.dm, PassosMigracaoFatura()).ok);
    MigraFatura::UnidadesPorCommit() = 200;
    // Order 111 is 50.00 and carries 50.00 on account and 20.00 in settled cash, 70.00 together.
    // The 20.00 beyond its total is the portfolio's surcharge, hence 2000. The count of 1 shows
    // that the later documents joined this portfolio and did not open another.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) || ' ' || CAST(MIN(CM_TOT_ACR) * 100 AS INTEGER) FROM TAB_FATURA WHERE CM_COD_CLI = 2005 AND CM_NOM_CLI = 'CARTEIRA'")).toString(),
              s("1 2000"));
    // The items in the order they were written, with -1 where an item has no order or no sale.
    // Order 111, which has no number, comes first, then order 112 and at last sale 310, which
    // belongs to a later step.
    EXPECT_EQ(b.Valor(s("SELECT LIST(I.CM_COD_OS || '/' || I.CM_COD_VND, ',') FROM (SELECT I.* FROM TAB_ITENS_FATURA I JOIN TAB_FATURA F ON "
                        "F.CM_COD_FATURA = I.CM_COD_FATURA WHERE F.CM_COD_CLI = 2005 ORDER BY I.CM_COD_ITEM_FATURA) I")).toString(),
              s("111/-1,112/-1,-1/310"));
    // Being put on the customer's portfolio does not bring a cancelled sale back: its state stays
    // CANCELADA.
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = 310")).toString(), s("CANCELADA"));
    // Sale 309 has a total of 0 and 5.00 in settled cash, so the whole payment is change: 500.
    EXPECT_EQ(b.Valor(s("SELECT CAST(T.CM_VALOR * 100 AS INTEGER) FROM TAB_TROCO T JOIN TAB_ITENS_FATURA I ON I.CM_COD_FATURA = T.CM_COD_FATURA "
                        "WHERE I.CM_COD_VND = 309")).toString(),
              s("500"));
    // Receipt 503 is 40.00, and its one payment is on account, which does not count as money
    // received. The full 40.00 is therefore planned, on the receipt's own date.
    EXPECT_EQ(b.Valor(s("SELECT CAST(P.CM_VAL_PGT * 100 AS INTEGER) || ' ' || P.CM_BOM_PAR FROM TAB_PGT_VND P JOIN TAB_ITENS_FATURA I ON "
                        "I.CM_COD_FATURA = P.CM_COD_FATURA WHERE I.CM_COD_REC_AVU = 503 AND P.CM_TIP_PGT = 'PRV'")).toString(),
              s("4000 2026-02-09"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_MIGRA_FATURA_DOC")).toInt(), 0) << "the run's table is left empty";
}

// ---- the window ----------------------------------------------------------------------------

TEST_F(MigracaoFatura, TheWindowRunsTheListToItsMessageAndCountsEachStepDone)
{
    TFrmManutCriaFatura janela(*b.dm, passos);
    EXPECT_EQ(janela.windowTitle(), s("ATUALIZAÇÃO - 2014.09.08-A"));
    QStringList concluidos;
    janela.aoConcluirPasso = [&](const QString& n) { concluidos << n; };
    // Showing the window is enough to start the run; Executa is not called here. The wait below
    // keeps the event loop turning and ends when the window hides, or after 300 seconds at most.
    janela.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !janela.isVisible(); }, 300000));
    EXPECT_EQ(janela.result(), int(QDialog::Accepted)) << janela.sErro.toStdString();
    // The callback must come once for each step of the list, which on the fixture are all needed.
    EXPECT_EQ(concluidos.size(), qsizetype(passos.size()));
    EXPECT_EQ(janela.progressGeral->value(), janela.progressGeral->maximum());
    // Ends the test when no message was given, because last() may not be called on an empty list.
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Processo de atualização concluído."));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Aviso"));
    EXPECT_EQ(v("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 101"), s("FATURADA"));
    // The rows left as they were (the item of the sale of total 0, the return of a sale that is
    // gone) are listed in the maintenance log.
    EXPECT_EQ(v("SELECT COUNT(*) FROM TAB_LOG_MANUT WHERE CM_MANUT CONTAINING 'deixad'"), s("2"));
}

// Stops the list at the sales and checks that the window reports failure and counts as done just
// the steps that were.
TEST_F(MigracaoFatura, TheWindowClosesRejectedOnAFailureWithoutItsMessage)
{
    b.dm->bScriptsOnly = false;
    // The hook is told the kind of unit, here VENDA, and not the name of the step, FATURA_VENDAS.
    // Orders pass through it untouched, and the first sale is stopped.
    MigraFatura::AntesDeConfirmar() = [](const QString& passo, int) {
        if (passo == s("VENDA"))
            throw TParada();
    };
    TFrmManutCriaFatura janela(*b.dm, passos);
    QStringList concluidos;
    janela.aoConcluirPasso = [&](const QString& n) { concluidos << n; };
    // Called directly, without showing the window, so the result is there on return and no event
    // loop is needed.
    EXPECT_FALSE(janela.Executa());
    // The window puts the step's name before the step's own error, so that the text alone says
    // where the list stopped.
    EXPECT_EQ(janela.sErro, s("FATURA_VENDAS: parada simulada"));
    EXPECT_FALSE(concluidos.contains(s("FATURA_VENDAS")));
    EXPECT_TRUE(concluidos.contains(s("FATURA_OS")));
}

// ---- the portfolio recalculation on its own ------------------------------------------------

struct TCasoCarteira {
    const char* nome;
    // In money, not cents. The surcharge adds to the items in the total, whereas the discount is
    // stored but leaves it as it is: 300 with a discount of 50 still expects 30000.
    double itens, acrescimo, desconto;
    // "DINA" is a kind of this test alone. It is written to the database as DIN with the
    // settlement flag N, while the others go in as they stand with S.
    std::vector<std::pair<const char*, double>> pagamentos; // kind ("DIN" settled, "DINA" cash not settled), value
    const char* esperado; // "planned" cents / voucher cents / total cents
};

// Calls the recalculation directly, without the steps, on a portfolio built by hand. Each case is
// checked after one call and again after a second, which must change nothing.
TEST(MigraFaturaCarteira, RecalculationBalancesAPortfolioOnceWhateverRunsAgain)
{
    // The sums behind the figures: 300 - 250 leaves 50 planned; 200 + 120 is 20 over 300 and gives
    // a voucher; 300 + 10 against 310 leaves nothing either way. In the third case the same 20 is
    // over, but 120 of the money is not settled, so no voucher is given.
    const TCasoCarteira casos[] = {
        {"items 300.00, paid 250.00: planned 50.00", 300, 0, 0, {{"DIN", 250}}, "5000/0/30000"},
        {"items 300.00, paid 320.00: a voucher of 20.00", 300, 0, 0, {{"DIN", 200}, {"CHQ", 120}}, "0/2000/30000"},
        {"unsettled cash among the 320.00: no voucher", 300, 0, 0, {{"DIN", 200}, {"DINA", 120}}, "0/0/30000"},
        {"paid to the cent: only the totals", 300, 10, 0, {{"CHQ", 310}}, "0/0/31000"},
        {"a discount does not lower the total", 300, 0, 50, {{"DIN", 250}}, "5000/0/30000"},
    };
    for (const TCasoCarteira& c : casos) {
        SCOPED_TRACE(c.nome);
        // A database for each case, which lets them all use the same keys 7, 70 and 71 and keeps
        // one case's voucher out of the next one's sum.
        TTesteBanco b;
        // The name has 150 characters so that the check at the end of the case can tell whether
        // the voucher carries it uncut.
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (7, ?, '1')"), {QString(s("X")).repeated(150)});
        // The totals are not given here, so the total read later has to come from the
        // recalculation.
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_TOT_ACR, CM_TOT_DES) VALUES (70, 7, 'CARTEIRA', 'EM', ?, ?)"),
              {c.acrescimo, c.desconto});
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_VALOR_DOC) "
                "VALUES (71, 70, 'OS', 1, -1, ?)"),
              {c.itens});
        int k = 9100;
        for (const auto& [tipo, valor] : c.pagamentos) {
            const bool aberto = qstrcmp(tipo, "DINA") == 0;
            b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) "
                    "VALUES (?, 70, 7, ?, ?, ?, '2026-01-02')"),
                  {k++, aberto ? s("DIN") : s(tipo), valor, aberto ? s("N") : s("S")});
        }
        // Reads planned, voucher and total as one text in cents. SUM over no rows is null, so
        // COALESCE makes it 0. Planned receipts count only when dated today, which sets those made
        // by this call apart from money of an earlier date. Vouchers are summed, so one given
        // twice would show as 4000 and not 2000.
        const auto estado = [&] {
            return b.Valor(s("SELECT COALESCE((SELECT CAST(SUM(CM_VAL_PGT) * 100 AS INTEGER) FROM TAB_PGT_VND WHERE CM_COD_FATURA = 70 AND CM_TIP_PGT = 'PRV' "
                             "AND CM_DAT_PGT = CURRENT_DATE), 0) || '/' || COALESCE((SELECT CAST(SUM(CM_VALOR) * 100 AS INTEGER) FROM TAB_VALE_COMPRA WHERE CM_COD_CLI = 7), 0) "
                             "|| '/' || (SELECT CAST(CM_TOT_TAL * 100 AS INTEGER) FROM TAB_FATURA WHERE CM_COD_FATURA = 70) FROM RDB$DATABASE"))
                .toString();
        };
        // The result is above 0 when something was written. That holds even for the portfolio paid
        // to the cent, where the totals are still to be filled in.
        EXPECT_GT(MigraFatura::RecalculaCarteira(*b.dm, 7), 0);
        EXPECT_EQ(estado(), s(c.esperado));
        // The second call meets the planned receipt or the voucher of the first and must take it
        // into account. With 250.00 paid and 50.00 already planned, the 300.00 is covered and no
        // further receipt is due.
        EXPECT_EQ(MigraFatura::RecalculaCarteira(*b.dm, 7), 0) << "a second recalculation writes nothing";
        EXPECT_EQ(estado(), s(c.esperado));
        // Takes the middle part of the expected text, the voucher. Cases that expect 0 there have
        // no voucher row whose name could be measured.
        if (QString(s(c.esperado)).section(QLatin1Char('/'), 1, 1) != s("0"))
            EXPECT_EQ(b.Valor(s("SELECT CHAR_LENGTH(CM_NOM_CLI) FROM TAB_VALE_COMPRA WHERE CM_COD_CLI = 7")).toInt(), 150);
    }
    // A new database holds no portfolio for this customer, and the call has to return 0 instead of
    // failing or opening one.
    TTesteBanco b;
    EXPECT_EQ(MigraFatura::RecalculaCarteira(*b.dm, 12345), 0) << "a customer without a portfolio is passed over";
}

} // namespace
