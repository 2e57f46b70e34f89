// The invoice migration on an older-model database of a busy shop.
//   migracao_bench gera <folder> [orders]   makes ZAVOR.CDB there: the older tables of the test
//       fixture, then (orders) service orders, as many counter sales with two items each, four
//       payments per order or sale (cash settled and not, cheque, card; one order in ten on
//       account), 5,000 loose receipts, 5,000 older returns, 20,000 portfolio instalments over
//       5,000 customers and 20 older cash registers with their movements.
//   migracao_bench mede <folder> [runs]     copies the database for each run and times, at the
//       median of the runs (3 by default): the invoice migration (target: under 120 s) and a
//       rerun on the migrated database (target: under 2 s).
// The finance migration (its own benchmark, benchmarks/migracaofinanc.sh) runs after this one on
// the same kind of database; its steps go where the comment in `mede` says.
#include "../comum/Carga.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"

#include "database/SchemaRunner.h"
#include "maintenance/MigraFatura.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace {
// One stream serves the whole program, and each message ends with Qt::endl, which flushes it, so
// progress shows while a long load is still running.
QTextStream saida(stdout);

// Gives the loader this program's stream and passes its result on, so that the loads in gera can
// be chained with && and the first one that fails stops those after it.
bool carga(QSqlDatabase& db, const char* nome, const QString& sql)
{
    return ExecutaCarga(db, saida, nome, sql);
}

// Builds the database in stages that depend on each other: the fixture brings the older tables,
// the chained loads fill them, and the payment generator is raised last, from the keys already
// loaded. Returns 0 only when the fixture and every load succeeded.
int gera(const QString& pasta, int ordens)
{
    TMensagensRoteiro msg;
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    {
        // The older tables (and the fixture's few rows, whose keys lie below the generated ones).
        QFile f(QStringLiteral(QUELLOX_FIXTURA));
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        QSqlQuery q(db);
        // QSqlQuery runs one statement per exec, so the fixture script is split first. Blank
        // pieces are passed over, and the first statement that fails ends the program's work,
        // since the loads below need the tables the script creates.
        for (const QString& c : TSchemaRunner::DivideComandos(QString::fromUtf8(f.readAll())))
            if (!c.trimmed().isEmpty() && !q.exec(c)) {
                saida << "fixture: " << TErroBanco::texto(q.lastError()) << Qt::endl;
                return 1;
            }
    }
    // All sizes below are multiples of n, while the key bases are fixed. Payments take keys 100001
    // to 100000 + 4n and the receipts' payments start at 2000001, so the two ranges stay apart
    // only up to 475,000 orders. Return 5000 points at sale 115000, so every return names a
    // generated sale only from 15,000 orders up.
    const int n = ordens;
    // Children find their parent by integer division: items 1 and 2 both give (I + 1) / 2 = 1 and
    // belong to sale 100001. Payments do the same, the first 2n for orders and the rest for sales,
    // with n taken off again: for n = 50000, payment 100001 gives D = 150001 and so sale 100001.
    // Each order or sale thus gets two. The closing block reads MAX(CM_COD_PGT), so it must follow
    // both payment loads; it moves the generator up to that key and never down.
    const bool ok =
        carga(db, "TAB_CAD_CLI (5,000 customers)",
              QStringLiteral("EXECUTE BLOCK AS DECLARE C INTEGER = 10000; BEGIN WHILE (C < 15000) DO BEGIN C = C + 1; "
                             "INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_PES_SOA) VALUES (:C, 'CLIENTE ' || :C, :C, 'F'); END END"))
        && carga(db, "TAB_CAD_OS (orders)",
                 QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN I = I + 1; "
                                "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_CLI, CM_VAL_TOT, CM_DAT_ENT, CM_DAT_SAI, CM_STA_TUS) "
                                "VALUES (100000 + :I, 100000 + :I, 'OS', 10001 + MOD(:I, 5000), 100 + MOD(:I, 50), DATEADD(-MOD(:I, 700) DAY TO DATE '2026-01-01'), "
                                "IIF(MOD(:I, 5) = 0, NULL, DATE '2026-01-01'), IIF(MOD(:I, 2) = 0, 'OK', 'PD')); END END")
                     .arg(n))
        && carga(db, "TAB_VND_BAL (sales)",
                 QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN I = I + 1; "
                                "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, CM_VAL_TOT, CM_VAL_DES) "
                                "VALUES (100000 + :I, 100000 + :I, IIF(MOD(:I, 20) = 0, 'CAN', 'PGO'), 10001 + MOD(:I, 5000), 'CLIENTE', "
                                "DATE '2025-06-01', 40, IIF(MOD(:I, 3) = 0, 4, 0)); END END")
                     .arg(n))
        && carga(db, "TAB_ITE_VND (two items per sale)",
                 QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN I = I + 1; "
                                "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_DES) "
                                "VALUES (100000 + :I, 100000 + (:I + 1) / 2, 'P', 4, MOD(:I, 2), 10, 40, 0); END END")
                     .arg(2 * n))
        && carga(db, "TAB_PGT_VND (two payments per order or sale)",
                 QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE D INTEGER; DECLARE K INTEGER; BEGIN "
                                "WHILE (I < %1) DO BEGIN I = I + 1; D = 100000 + (:I + 1) / 2; K = MOD(:I, 2); "
                                "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_OS, CM_COD_VND, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT, "
                                "CM_COD_CXA, CM_COD_BCO, CM_COD_OPE) VALUES (100000 + :I, IIF(:I <= %2, :D, NULL), IIF(:I > %2, :D - %3, NULL), "
                                "10001 + MOD(:D, 5000), IIF(:I <= %2 AND MOD(:D, 10) = 0 AND :K = 0, 'DPL', IIF(:K = 0, 'DIN', "
                                "DECODE(MOD(:D, 3), 0, 'DIN', 1, 'CHQ', 'CAR'))), 45, IIF(:K = 1 AND MOD(:D, 3) = 0, 'N', 'S'), DATE '2025-06-01', "
                                "2000 + MOD(:D, 20), -1, 901); END END")
                     .arg(4 * n)
                     .arg(2 * n)
                     .arg(n))
        && carga(db, "TAB_REC_IBO (5,000 receipts) and their payments",
                 QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5000) DO BEGIN I = I + 1; "
                                "INSERT INTO TAB_REC_IBO (CM_COD_REC, CM_RAZ_SOC, CM_DAT_REC, CM_VAL_REC, CM_STA_TUS) VALUES (10000 + :I, 'SEGURADORA', "
                                "DATE '2025-06-01', 80, NULL); "
                                "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_REC, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT) "
                                "VALUES (2000000 + :I, 10000 + :I, -1, 'DIN', 50, 'S', DATE '2025-06-01'); END END"))
        && carga(db, "TAB_EST_ORN (5,000 older returns) with items and refunds",
                 QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5000) DO BEGIN I = I + 1; "
                                "INSERT INTO TAB_EST_ORN (CM_COD_STR, CM_COD_VND, CM_DAT_STR, CM_VAL_STR) VALUES (10000 + :I, 100000 + :I * 3, "
                                "DATE '2025-06-02', 10); "
                                "INSERT INTO TAB_ITE_STR (CM_COD_STR, CM_DAT_EST, CM_QTD_STR, CM_DES_ITE, CM_VAL_UNI, CM_VAL_TOT) VALUES (10000 + :I, "
                                "DATE '2025-06-02', 1, 'PECA', 10, 10); "
                                "INSERT INTO TAB_FOR_PGT_EST (CM_COD_STR, CM_COD_PGT, CM_FOR_EST, CM_TIP_PGT, CM_VAL_EST, CM_DAT_EST, CM_COD_BCO, CM_PRO_CES) "
                                "VALUES (10000 + :I, 0, IIF(MOD(:I, 2) = 0, 'CTA', 'DIN'), 'DIN', 10, DATE '2025-06-02', 1, 'S'); END END"))
        && carga(db, "TAB_PGT_DPL (20,000 portfolio instalments)",
                 QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 20000) DO BEGIN I = I + 1; "
                                "INSERT INTO TAB_PGT_DPL (CM_COD_PGT_DPL, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_DAT_PGT, CM_PAR_CEL, "
                                "CM_VAL_CARD, CM_NOS_NUM) VALUES (10000 + :I, 10001 + MOD(:I, 5000), DECODE(MOD(:I, 3), 0, 'DIN', 1, 'CAR', 'BLT'), 25, 'S', "
                                "DATE '2025-07-01', '1/1', 24, IIF(MOD(:I, 3) = 2, :I, NULL)); END END"))
        && carga(db, "TAB_CAD_CXA (20 older registers) with control rows and movements",
                 QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE M INTEGER; BEGIN WHILE (I < 20) DO BEGIN I = I + 1; "
                                "INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS) VALUES (2000 + :I, 'CAIXA ' || :I, 'A'); "
                                "INSERT INTO TAB_ABR_FEC_CXA (CM_COD_CTR, CM_COD_CXA, CM_DAT_ABR, CM_VAL_DIN_ABR, CM_VAL_CAR_ABR, CM_VAL_CHQ_ABR, "
                                "CM_VAL_CSG_ABR) VALUES (2000 + :I, 2000 + :I, TIMESTAMP '2025-06-01 08:00:00', 100, 0, 0, 0); M = 0; "
                                "WHILE (M < 500) DO BEGIN M = M + 1; INSERT INTO TAB_MOV_CXA (CM_COD_MOV, CM_COD_CXA, CM_DAT_MOV, CM_TIP_MOV, CM_VAL_MOV) "
                                "VALUES (100000 + :I * 1000 + :M, 2000 + :I, TIMESTAMP '2025-06-01 09:00:00', DECODE(MOD(:M, 4), 0, 'DIN', 1, 'CAR', 2, 'CHQ', "
                                "'SDIN'), 10); END END END"))
        && carga(db, "GEN_COD_PGT past the payment keys",
                 QStringLiteral("EXECUTE BLOCK AS DECLARE V BIGINT; BEGIN SELECT MAX(CM_COD_PGT) FROM TAB_PGT_VND INTO :V; "
                                "IF (V > GEN_ID(GEN_COD_PGT, 0)) THEN V = GEN_ID(GEN_COD_PGT, V - GEN_ID(GEN_COD_PGT, 0)); END"));
    // The tables listed are the ones whose size grows with the number of orders, plus the register
    // movements. Nothing is done for them when a load failed.
    if (ok)
        EstatisticasCarga(db, saida, {QStringLiteral("TAB_PGT_VND"), QStringLiteral("TAB_CAD_OS"), QStringLiteral("TAB_VND_BAL"),
                                      QStringLiteral("TAB_ITE_VND"), QStringLiteral("TAB_MOV_CXA")});
    // Stands outside the if so that it runs after a failed load as well as after a complete one.
    DevolveEscritasForcadas(db, saida);
    return ok ? 0 : 1;
}

// Takes its own copy, so the caller's times keep their run order. With an even count the upper of
// the two middle values is returned: 1, 2, 3, 4 gives index 2, which is 3. An empty list gives 0.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Every step that is needed, its time and rows written out; false when one failed.
bool migra(TDMPrincipal& dm, const TPassosMigracao& passos, bool bFala)
{
    // The steps run in list order, and each is asked whether it is needed only when its turn
    // comes, so the answer reflects what the earlier steps have already changed.
    for (const TPassoMigracao& p : passos) {
        // Started before the check, so both times written below include what precisa itself costs.
        QElapsedTimer t;
        t.start();
        // This branch is what makes a rerun cheap: a step with nothing left to do costs only its
        // check. The time gets three decimals here because it is expected to be a fraction of a
        // second.
        if (!p.precisa(dm)) {
            if (bFala)
                saida << QStringLiteral("    %1: nothing to do, found in %2 s").arg(p.sNome).arg(t.nsecsElapsed() / 1e9, 0, 'f', 3) << Qt::endl;
            continue;
        }
        // Holds the largest maximum the step announces through defineMaximo, which is then written
        // as its row count. It stays 0 for a step that announces none. The callback keeps a
        // reference to it, so it must live as long as the call to executa.
        int maximo = 0;
        TProgressoMigracao pr;
        pr.defineMaximo = [&](int m) { maximo = std::max(maximo, m); };
        QString erro;
        // A failure is written even when bFala is false, so a later, silent run still says which
        // step broke.
        if (!p.executa(dm, pr, erro)) {
            saida << p.sNome << ": " << erro << Qt::endl;
            return false;
        }
        if (bFala)
            saida << QStringLiteral("    %1: %2 rows in %3 s").arg(p.sNome).arg(maximo).arg(t.nsecsElapsed() / 1e9, 0, 'f', 1) << Qt::endl;
    }
    return true;
}

// Times the migration on a new copy in each run, because a database that has been migrated once no
// longer has the work to measure. The times are kept in milliseconds and divided by 1000 only for
// printing. The copy lies beside the given folder, so the generated database stays in its older
// form.
int mede(const QString& pasta, int rodadas)
{
    std::vector<double> tMigra, tReroda;
    const QString copia = pasta + QStringLiteral("/../rodada");
    for (int i = 1; i <= rodadas; ++i) {
        // QFile::copy refuses to overwrite, so a copy left by the previous run, or by one that
        // stopped halfway, must go first; otherwise the run would start on a database already
        // migrated.
        QDir(copia).removeRecursively();
        QDir().mkpath(copia);
        for (const QString& f : QDir(pasta).entryList(QDir::Files))
            QFile::copy(pasta + QLatin1Char('/') + f, copia + QLatin1Char('/') + f);
        TMensagensRoteiro msg;
        auto dm = AbrePrincipal(copia, msg);
        if (!dm)
            return 1;
        // Starts only now, so copying the files and opening the database are not counted.
        QElapsedTimer t;
        t.start();
        // Only the first run writes its steps; the later ones give just their summary line.
        if (!migra(*dm, PassosMigracaoFatura(), i == 1))
            return 1;
        tMigra.push_back(t.nsecsElapsed() / 1e6);
        // The finance migration's steps run here, after the invoice model is in place
        // (benchmarks/migracaofinanc.sh times them on their own).
        t.restart();
        if (i == 1)
            saida << "  the rerun:" << Qt::endl;
        // The same steps on the same open database. What is timed is mostly the precisa checks,
        // plus any step that still reports work.
        if (!migra(*dm, PassosMigracaoFatura(), i == 1))
            return 1;
        tReroda.push_back(t.nsecsElapsed() / 1e6);
        saida << QStringLiteral("  run %1: migration %2 s, rerun %3 s").arg(i).arg(tMigra.back() / 1000, 0, 'f', 2).arg(tReroda.back() / 1000, 0, 'f', 3)
              << Qt::endl;
    }
    const double m = mediana(tMigra), r = mediana(tReroda);
    // The comparison is in milliseconds, so 120000 is the 120 s of the message. A missed target
    // shows as [OVER] but leaves the exit code at 0.
    saida << QStringLiteral("invoice migration: median %1 s (target: under 120 s) %2").arg(m / 1000, 0, 'f', 2).arg(m < 120000 ? "[ok]" : "[OVER]") << Qt::endl;
    saida << QStringLiteral("rerun on the migrated database: median %1 s (target: under 2 s) %2").arg(r / 1000, 0, 'f', 3).arg(r < 2000 ? "[ok]" : "[OVER]")
          << Qt::endl;
    // The last run's database object went out of scope with the loop body, so the folder can be
    // removed here. A run that returned early leaves its copy on disk until the next one clears
    // it.
    QDir(copia).removeRecursively();
    return 0;
}

} // namespace

// The two numbers are the defaults for the optional last argument: 50,000 orders for gera and 3
// runs for mede.
int main(int argc, char** argv)
{
    return GeraMede(argc, argv, QStringLiteral("migracao_bench gera <folder> [orders] | mede <folder> [runs]"), gera, 50000, mede, 3);
}
