// The finance migration of an older database:
//   migracaofinanc_bench gera <folder> [payments]   makes ZAVOR.CDB there with every schema script and
//                                                   the older rows (200,000 payments by default)
//   migracaofinanc_bench mede <folder> [runs]       each run migrates a fresh copy of it, then runs
//                                                   the migration again on the migrated copy
// The older rows are loaded by the engine itself: cash payments of invoices (one in ten with a
// change), cheques, a tenth as many older ledger rows of 40 categories, vouchers, staff
// payments, and a cash day for every 100 payments with a supply, two bleeds and a change, and the
// bleed's bank-side row in the older ledger.
#include "../comum/Carga.h"
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"

#include "context/DMPrincipal.h"
#include "maintenance/MigraFinanc.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {
QTextStream saida(stdout);

// Keeps the stream out of the calls in gera and returns the loader's result, which the && chain
// there relies on to stop at the first failure.
bool executa(QSqlDatabase& db, const char* nome, const QString& sql)
{
    return ExecutaCarga(db, saida, nome, sql);
}

// Fills the older tables so that their rows refer to one another the way the migration will meet
// them: change to invoices, ledger rows to cheques, register movements to days. Returns 0 only
// when every load and the statistics succeeded.
int gera(const QString& pasta, int nPagamentos)
{
    TMensagensConsole msg;
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    // One cash day per 100 payments, and at least one however few are asked for. The default
    // 200,000 gives 2,000 days.
    const int nDias = std::max(1, nPagamentos / 100);
    // One ledger row per ten payments, at least one. It is also the base for the keys of the
    // bleeds' ledger rows, which run from nContas + 1 so as not to meet the ordinary rows 1 to
    // nContas.
    const int nContas = std::max(1, nPagamentos / 10);
    // The links are arithmetic, so a change to one formula must follow in the others. Payment P
    // belongs to invoice P / 2 + 1, and is a cheque when P ends in 3. Ledger row 20 names cheque
    // 20 * 10 - 7 = 193, which ends in 3 and so is one of them. Day 1's DTR movement names invoice
    // 51, the same one for which payment 101 wrote a TAB_TROCO row of 2.5. Each day takes four
    // movement keys, 4 to 7 for day 1 and 8 to 11 for day 2, so none repeat.
    const bool ok =
        executa(db, "cash register", QStringLiteral("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_AUTOMATICO) "
                                                    "VALUES (50, 'CAIXA BALCAO', 'F', 'N')"))
        // Payment p: cash of invoice p/2 (a tenth cheques), dated over four years.
        && executa(db, "TAB_PGT_VND",
                   QStringLiteral("EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE D DATE; BEGIN WHILE (P <= %1) DO BEGIN "
                                  "D = DATEADD(MOD(P, 1460) DAY TO DATE '2010-01-04'); "
                                  "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, "
                                  "CM_VAL_PGT, CM_BAX_PGT, CM_COD_OS, CM_COD_VND, CM_NUM_CHQ) VALUES (:P, 1, :P / 2 + 1, "
                                  "IIF(MOD(:P, 10) = 3, 'CHQ', 'DIN'), :D, :D, 10 + MOD(:P, 90), 'S', -1, -1, IIF(MOD(:P, 10) = 3, :P, NULL)); "
                                  "IF (MOD(P, 10) = 1) THEN INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_VALOR, CM_DATA, CM_COD_CXA) "
                                  "VALUES (:P, :P / 2 + 1, 2.5, :D, 50); P = P + 1; END END")
                       .arg(nPagamentos))
        && executa(db, "TAB_CAD_CTA",
                   QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 1; BEGIN WHILE (C <= %1) DO BEGIN "
                                  "INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_TIP_CTA, CM_DES_CRI, CM_REF_REN, CM_STA_TUS, CM_VAL_REAL, "
                                  "CM_VAL_LAN, CM_DAT_VEN, CM_DAT_LAN, CM_PAR_CEL, CM_COD_BCO, CM_COD_FOR, CM_FOR_NEC, CM_COD_CHQ, CM_MOV_INT) "
                                  "VALUES (:C, IIF(MOD(:C, 4) = 0, 'RC', 'PG'), 'CATEGORIA ' || MOD(:C, 40), 'REFERENCIA ' || MOD(:C, 7), "
                                  "IIF(MOD(:C, 3) = 0, 'EM ABERTO', 'QUITADO'), 100, 100 + MOD(:C, 11) - 5, "
                                  "DATEADD(MOD(:C, 1460) DAY TO DATE '2010-01-04'), DATEADD(MOD(:C, 1460) DAY TO DATE '2010-01-04'), "
                                  "'1/1', 1, 0, 'PAGADOR ' || MOD(:C, 50), IIF(MOD(:C, 20) = 0, :C * 10 - 7, 0), "
                                  "IIF(MOD(:C, 25) = 0, 'S', 'N')); C = C + 1; END END")
                       .arg(nContas))
        && executa(db, "TAB_CAD_VAL and TAB_PGT_FUN",
                   QStringLiteral("EXECUTE BLOCK AS DECLARE V INTEGER = 1; BEGIN WHILE (V <= %1) DO BEGIN "
                                  "INSERT INTO TAB_CAD_VAL (CM_COD_VAL, CM_COD_FUN, CM_DAT_VAL, CM_VAL_PGT, CM_ESP_CIE, CM_PAG_POR, CM_COD_BCO) "
                                  "VALUES (:V, 1, DATEADD(MOD(:V, 1460) DAY TO DATE '2010-01-04'), 50, 'DINHEIRO', 'GERENTE', 1); "
                                  "INSERT INTO TAB_PGT_FUN (CM_COD_PGT, CM_COD_FUN, CM_DAT_PGT, CM_COD_BCO, CM_VAL_PGO) "
                                  "VALUES (:V, 1, DATEADD(MOD(:V, 1460) DAY TO DATE '2010-01-04'), 1, 1000); V = V + 1; END END")
                       .arg(std::max(1, nPagamentos / 100)))
        && executa(db, "TAB_DIA_CXA and TAB_MOVIMENTO_CAIXA",
                   QStringLiteral("EXECUTE BLOCK AS DECLARE D INTEGER = 1; DECLARE T TIMESTAMP; BEGIN WHILE (D <= %1) DO BEGIN "
                                  "T = DATEADD(D DAY TO TIMESTAMP '2010-01-04 08:00:00'); "
                                  "INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DATA_FECHA, CM_DIN_ABRE, "
                                  "CM_DIN_FECHA, CM_DIN_SUPRI_FECHA) VALUES (:D, 50, CAST(:T AS DATE), 'FECHADO', DATEADD(10 HOUR TO :T), "
                                  "100, 150, 0); "
                                  "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, "
                                  "CM_COD_FATURA, CM_OBS) VALUES (:D * 4, 50, :D, DATEADD(1 HOUR TO :T), 'REF', 20, -1, ''); "
                                  "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, "
                                  "CM_COD_FATURA, CM_OBS) VALUES (:D * 4 + 1, 50, :D, DATEADD(2 HOUR TO :T), 'SDIN', 80, -1, ''); "
                                  "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, "
                                  "CM_COD_FATURA, CM_OBS) VALUES (:D * 4 + 2, 50, :D, DATEADD(3 HOUR TO :T), 'SDIN', 80, -1, ''); "
                                  "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, "
                                  "CM_COD_FATURA, CM_OBS) VALUES (:D * 4 + 3, 50, :D, DATEADD(4 HOUR TO :T), 'DTR', 2.5, :D * 50 + 1, ''); "
                                  // The older ledger's bank side of the day's bleed, as the older program wrote it.
                                  "INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_TIP_CTA, CM_DES_CRI, CM_REF_REN, CM_STA_TUS, CM_VAL_REAL, "
                                  "CM_VAL_LAN, CM_DAT_VEN, CM_DAT_LAN, CM_COD_BCO, CM_COD_CHQ, CM_MOV_INT) VALUES (%2 + :D, 'RC', 'CAIXA', "
                                  "'SANGRIA DE CAIXA (DINHEIRO)', 'QUITADO', 80, 80, CAST(:T AS DATE), CAST(:T AS DATE), 1, 0, 'S'); "
                                  "D = D + 1; END END")
                       .arg(nDias)
                       .arg(nContas))
        && EstatisticasCarga(db, saida, {QStringLiteral("TAB_PGT_VND"), QStringLiteral("TAB_CAD_CTA"), QStringLiteral("TAB_TROCO"),
                                         QStringLiteral("TAB_MOVIMENTO_CAIXA"), QStringLiteral("TAB_CONTAS")});
    // Runs whatever ok says, so a load that failed halfway goes through it too.
    DevolveEscritasForcadas(db, saida);
    return ok ? 0 : 1;
}

// The steps in order; each step's time is told when `passos` is given.
bool migra(TDMPrincipal& dm, QString& erro, QStringList* passos = nullptr)
{
    // Unlike the invoice benchmark, this loop does not ask precisa first: every step is executed
    // in both passes, and the second pass measures how quickly the steps themselves get through
    // data already migrated. The order of the list is kept, and the first failure ends the pass
    // with erro left for the caller to print.
    for (const TPassoMigracao& p : PassosMigracaoFinanc()) {
        QElapsedTimer t;
        t.start();
        // The empty braces pass a default progress object, as nothing here follows a step's
        // progress.
        if (!p.executa(dm, {}, erro))
            return false;
        // The lines are collected instead of written, so the caller decides which run's steps are
        // shown. The rerun passes no list and skips this.
        if (passos)
            *passos << QStringLiteral("  %1 %2 s").arg(p.sNome).arg(t.nsecsElapsed() / 1e9, 0, 'f', 1);
    }
    return true;
}

// Each run has its own temporary folder, so every first pass meets the older rows and every second
// pass meets what the first one left. Any failure ends the whole measurement with 1, without
// medians.
int mede(const QString& pasta, int rodadas)
{
    std::vector<double> migracao, segunda;
    // Both are overwritten in each run, and the closing report shows those of the last one. The
    // runs all start from the same files, so the payment count does not vary between them.
    int contas = 0, pagamentos = 0;
    for (int i = 0; i < rodadas; ++i) {
        // Each run on a fresh copy of the older database.
        QTemporaryDir copia;
        // Only the files that exist are copied, so a folder without the log or photo database can
        // still be measured. Other files in the folder are left behind.
        for (const char* f : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"})
            if (QFile::exists(QDir(pasta).filePath(QLatin1String(f))))
                QFile::copy(QDir(pasta).filePath(QLatin1String(f)), copia.filePath(QLatin1String(f)));
        TMensagensRoteiro msg;
        // Declared after copia and msg, and therefore destroyed before them: the database is let
        // go before the temporary folder is deleted and while the message object still exists.
        // Keep this order.
        auto dm = AbrePrincipal(copia.path(), msg);
        if (!dm)
            return 1;
        // Counted before the timer starts, so the query is not part of the migration's time.
        pagamentos = ContaCarga(dm->DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_PGT_VND"));
        QString erro;
        QElapsedTimer t;
        // From here the time covers the migration alone, without the copying and the opening.
        t.start();
        QStringList passos;
        if (!migra(*dm, erro, &passos)) {
            saida << "failed: " << erro << Qt::endl;
            return 1;
        }
        // The list is told once, since the later runs go through the same steps on the same data.
        if (i == 0)
            saida << "steps of the first run:" << Qt::endl << passos.join(QLatin1Char('\n')) << Qt::endl;
        migracao.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        // Runs on the connection still open from the first pass, so the rerun pays nothing for
        // opening the database and finds whatever the engine has already cached.
        if (!migra(*dm, erro)) {
            saida << "failed: " << erro << Qt::endl;
            return 1;
        }
        segunda.push_back(t.nsecsElapsed() / 1e6);
        // Taken after the second pass, so entries that a rerun added by mistake would show up in
        // this number.
        contas = ContaCarga(dm->DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_CONTAS"));
    }
    saida << QStringLiteral("%1 older payments, %2 finance entries after the migration")
                 .arg(pagamentos)
                 .arg(contas)
          << Qt::endl;
    // The limits are in milliseconds, like the times collected above: 60 s for the migration and 2
    // s for the rerun.
    saida << LinhaMediana(QStringLiteral("finance migration"), migracao, 60000) << Qt::endl;
    saida << LinhaMediana(QStringLiteral("rerun on the migrated database"), segunda, 2000) << Qt::endl;
    return 0;
}
} // namespace

// The defaults are 200,000 payments for gera and 3 runs for mede.
int main(int argc, char** argv)
{
    return GeraMede(argc, argv, QStringLiteral("migracaofinanc_bench gera <folder> [payments] | mede <folder> [runs]"), gera, 200000,
                    mede, 3);
}
