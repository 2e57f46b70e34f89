// The backup benchmark program.
//   backup_bench gera <folder> [orders]   makes ZAVOR.CDB there: the service-order history of
//                                         that many orders (100,000 by default, ten lines each)
//                                         and the catalogue brought to 200,000 products; a
//                                         database already there is grown to that many orders
//   backup_bench mede <folder> [runs]     times, at the median of the runs (3 by default):
//     - the backup run of "Criar Backup" (the information file with every table's rows, the
//       engine's backup service, the container, the move to its destination) against
//       `gbak -b -l -nt` of the same file, gbak doing the same work (the service options the
//       program's backup uses: limbo transactions left aside, not transportable; both collect
//       garbage), which decides (target: within 20 %, the median of the runs' ratios, each run's
//       three backups in an order that turns); `gbak -b` beside it;
//     - the restore with its checks (the backup restored into a new file, opened and counted
//       against the information file, swapped for the live one) against `gbak -c` of the same
//       .FBK (target: within 20 %), and the whole restore as the user waits for it, whose
//       services backup of the live database first is told apart;
//     - the comparison window "Pré-Restauração de Backup" loaded until both sides are shown
//       (target: under 1 s), as "Restaurar Backup" opens it: the live counts started as the
//       container is chosen, while it unpacks; beside it, the live counts alone, the container's
//       unpacking, and the window with its counts started only when it is made.
// gbak runs on the same embedded engine, with this program's connections closed. With
// BACKUP_SO_BACKUP=1 in the environment only the backups are timed (a large database's restores
// take minutes each).
#include "../comum/Cronometro.h"
#include "../comum/Ditas.h"
#include "../comum/Carga.h"
#include "../comum/Principal.h"
#include "../comum/motor.h"
#include "ordens_bench.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "database/ErroBanco.h"
#include "database/FbApi.h"
#include "database/Sql.h"
#include "maintenance/Backup.h"
#include "maintenance/ContainerZQV.h"
#include "maintenance/FrmBackup.h"
#include "platform/Processos.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {
QTextStream saida(stdout);

constexpr int kProdutosBackup = 200000;
constexpr int kProdutosDasOrdens = 5000; // the service-order generator's catalogue
constexpr int kLimiteGbakMs = 3600 * 1000;

// The orders made one by one, with their triggers, by the service-order generator; the rest are
// copied from them inside the engine, which is many times faster.
constexpr int kOrdensSemente = 20000;
constexpr int kOrdensPorRodada = 50000; // orders copied per transaction

// The offsets a pass of copies adds to each key, the largest key of each table at the start.
struct TDeslocamentos {
    qint64 os = 0, pos = 0, sos = 0, pgt = 0, ins = 0, cms = 0;
};
// The tables an order's rows are in, parents first, each with the columns holding a key that a
// copy takes further: {OS} the order's, {POS} a product line's, {SOS} a service line's and the
// table's own. The other columns are copied as they are (what the triggers made included).
struct TColunaDeslocada {
    const char* coluna;
    const char* expressao;
};
struct TTabelaDaOrdem {
    const char* tabela;
    std::vector<TColunaDeslocada> colunas;
};
const TTabelaDaOrdem kTabelasDaOrdem[] = {
    {"TAB_CAD_OS", {{"CM_COD_OS", "CM_COD_OS + {OS}"}, {"CM_NUM_OS", "CM_NUM_OS + {OS}"}}},
    {"TAB_CTR_PGT", {{"CM_COD_CTR_PGT", "CM_COD_CTR_PGT + {PGT}"}, {"CM_COD_OS", "CM_COD_OS + {OS}"}}},
    {"TAB_PEC_OS", {{"CM_COD_POS", "CM_COD_POS + {POS}"}, {"CM_COD_OS", "CM_COD_OS + {OS}"}, {"CM_NUM_OS", "CM_NUM_OS + {OS}"}}},
    {"TAB_SVC_OS", {{"CM_COD_SOS", "CM_COD_SOS + {SOS}"}, {"CM_COD_OS", "CM_COD_OS + {OS}"}, {"CM_NUM_OS", "CM_NUM_OS + {OS}"}}},
    {"TAB_INSUMO_OS",
     {{"CM_COD_INSUMO_OS", "CM_COD_INSUMO_OS + {INS}"},
      {"CM_COD_OS", "CM_COD_OS + {OS}"},
      {"CM_NUM_OS", "CM_NUM_OS + {OS}"},
      {"CM_COD_SOS", "IIF(CM_COD_SOS > 0, CM_COD_SOS + {SOS}, CM_COD_SOS)"}}},
    // A line's commission points at its line, an order's at the order.
    {"TAB_COMISSOES",
     {{"CM_COD_CMS", "CM_COD_CMS + {CMS}"},
      {"CM_COD_OS", "CM_COD_OS + {OS}"},
      {"CM_COD_PK", "CM_COD_PK + DECODE(CM_TIPO, 'PROD', {POS}, 'SERV', {SOS}, {OS})"}}},
};

// The stored columns of a table in their order (the computed ones are not inserted).
QStringList colunasDe(QSqlDatabase& db, const char* tabela)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT TRIM(F.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS F JOIN RDB$FIELDS T ON "
                             "T.RDB$FIELD_NAME = F.RDB$FIELD_SOURCE WHERE F.RDB$RELATION_NAME = ? AND T.RDB$COMPUTED_BLR IS NULL "
                             "ORDER BY F.RDB$FIELD_POSITION"));
    q.addBindValue(QString::fromLatin1(tabela));
    QStringList c;
    if (q.exec())
        while (q.next())
            c << q.value(0).toString();
    return c;
}

// The copy of one table's rows of the orders [de, ate] with the pass's offsets; empty (the reason
// written out) when a column the copy moves is not in the table.
QString copiaDaTabela(QSqlDatabase& db, const TTabelaDaOrdem& t, const TDeslocamentos& d, qint64 de, qint64 ate)
{
    const QStringList colunas = colunasDe(db, t.tabela);
    QStringList valores = colunas;
    for (const TColunaDeslocada& c : t.colunas) {
        const qsizetype i = colunas.indexOf(QLatin1String(c.coluna));
        if (i < 0) {
            saida << t.tabela << " has no column " << c.coluna << Qt::endl;
            return {};
        }
        valores[i] = QString::fromLatin1(c.expressao)
                         .replace(QLatin1String("{OS}"), QString::number(d.os))
                         .replace(QLatin1String("{POS}"), QString::number(d.pos))
                         .replace(QLatin1String("{SOS}"), QString::number(d.sos))
                         .replace(QLatin1String("{PGT}"), QString::number(d.pgt))
                         .replace(QLatin1String("{INS}"), QString::number(d.ins))
                         .replace(QLatin1String("{CMS}"), QString::number(d.cms));
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE CM_COD_OS BETWEEN %4 AND %5")
        .arg(QString::fromLatin1(t.tabela), colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")))
        .arg(de)
        .arg(ate);
}

bool executaSql(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    saida << sql << ": " << TErroBanco::texto(q.lastError()) << Qt::endl;
    return false;
}

// The after-insert triggers of the order's tables (stock moved, commissions and consumables laid
// out) switched off while the copies are made, and back on when it ends however it ends: their
// rows are copied with the rest, and a copy's stock moves would only rewrite the same products
// millions of times. The key-keeping triggers stay on.
class TGatilhosDesligados {
public:
    explicit TGatilhosDesligados(QSqlDatabase& db) : m_db(db) {}
    bool desliga()
    {
        QStringList tabelas;
        for (const TTabelaDaOrdem& t : kTabelasDaOrdem)
            tabelas << QStringLiteral("'%1'").arg(QString::fromLatin1(t.tabela));
        QSqlQuery q(m_db);
        if (!q.exec(QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                                   "AND COALESCE(RDB$TRIGGER_INACTIVE, 0) = 0 AND RDB$TRIGGER_TYPE = 2 AND RDB$RELATION_NAME IN (%1)")
                        .arg(tabelas.join(QStringLiteral(", "))))) {
            saida << "the triggers: " << TErroBanco::texto(q.lastError()) << Qt::endl;
            return false;
        }
        QStringList nomes;
        while (q.next())
            nomes << q.value(0).toString();
        q.finish();
        for (const QString& n : nomes) {
            if (!executaSql(m_db, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(n)))
                return false;
            m_desligados << n;
        }
        return true;
    }
    ~TGatilhosDesligados()
    {
        for (const QString& n : m_desligados)
            if (!executaSql(m_db, QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(n)))
                saida << "trigger " << n << " left inactive" << Qt::endl;
    }

private:
    QSqlDatabase& m_db;
    QStringList m_desligados;
};

// The database's orders, with their lines, payments, consumables and commissions, copied inside
// the engine until there are `alvo` orders: pass after pass over the orders there at the start,
// each pass's keys past every key there was, in transactions of kOrdensPorRodada orders.
int cresce(const QString& pasta, int alvo)
{
    QElapsedTimer total;
    total.start();
    TMensagensConsole msg;
    const auto modulo = AbreParaCarga(pasta, msg, saida);
    if (!modulo)
        return 1;
    QSqlDatabase db = modulo->DBAUTO();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_CAD_OS), (SELECT COALESCE(MAX(CM_COD_OS), 0) FROM TAB_CAD_OS), "
                               "(SELECT COALESCE(MAX(CM_COD_POS), 0) FROM TAB_PEC_OS), (SELECT COALESCE(MAX(CM_COD_SOS), 0) FROM TAB_SVC_OS), "
                               "(SELECT COALESCE(MAX(CM_COD_CTR_PGT), 0) FROM TAB_CTR_PGT), "
                               "(SELECT COALESCE(MAX(CM_COD_INSUMO_OS), 0) FROM TAB_INSUMO_OS), "
                               "(SELECT COALESCE(MAX(CM_COD_CMS), 0) FROM TAB_COMISSOES) FROM RDB$DATABASE"))
        || !q.next()) {
        saida << "the keys: " << TErroBanco::texto(q.lastError()) << Qt::endl;
        return 1;
    }
    const qint64 nInicio = q.value(0).toLongLong();
    const TDeslocamentos maior{q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong(),
                               q.value(4).toLongLong(), q.value(5).toLongLong(), q.value(6).toLongLong()};
    q.finish();
    qint64 n = nInicio;
    if (n >= alvo || n == 0) {
        saida << QStringLiteral("%1 orders there, none copied").arg(n) << Qt::endl;
        DevolveEscritasForcadas(db, saida);
        return n == 0 ? 1 : 0;
    }
    bool ok = true;
    {
        TGatilhosDesligados gatilhos(db);
        ok = gatilhos.desliga();
        // Pass p adds p times the largest key of each table, so no copy meets another's keys; the
        // orders [de, ate] of the start are copied per transaction (their keys are 1 .. maior.os).
        for (qint64 passo = 1; ok && n < alvo; ++passo) {
            const TDeslocamentos d{maior.os * passo, maior.pos * passo, maior.sos * passo,
                                   maior.pgt * passo, maior.ins * passo, maior.cms * passo};
            const qint64 nAntes = n;
            for (qint64 de = 1; ok && de <= maior.os && n < alvo; de += kOrdensPorRodada) {
                const qint64 ate = std::min({de + kOrdensPorRodada - 1, maior.os, de + (alvo - n) - 1});
                QElapsedTimer t;
                t.start();
                db.transaction();
                qint64 linhas = 0, ordensCopiadas = 0;
                for (const TTabelaDaOrdem& tab : kTabelasDaOrdem) {
                    const QString sql = copiaDaTabela(db, tab, d, de, ate);
                    QSqlQuery c(db);
                    if (sql.isEmpty() || !c.exec(sql)) {
                        if (!sql.isEmpty())
                            saida << tab.tabela << ": " << TErroBanco::texto(c.lastError()) << Qt::endl;
                        ok = false;
                        break;
                    }
                    linhas += c.numRowsAffected();
                    if (&tab == &kTabelasDaOrdem[0])
                        ordensCopiadas = c.numRowsAffected();
                }
                if (!ok || !db.commit()) {
                    if (ok)
                        saida << "commit: " << TErroBanco::texto(db.lastError()) << Qt::endl;
                    db.rollback();
                    ok = false;
                    break;
                }
                n += ordensCopiadas;
                const double s = t.nsecsElapsed() / 1e9;
                saida << QStringLiteral("  orders %1 .. %2 copied (%3 rows in %4 s, %5 rows/s), %6 orders")
                             .arg(de + d.os)
                             .arg(ate + d.os)
                             .arg(linhas)
                             .arg(s, 0, 'f', 1)
                             .arg(linhas / qMax(s, 0.001), 0, 'f', 0)
                             .arg(n)
                      << Qt::endl;
            }
            if (ok && n == nAntes) {
                saida << "no orders among the keys 1 .. " << maior.os << " to copy" << Qt::endl;
                ok = false;
            }
        }
    }
    // The generators past the keys taken, and fresh index statistics for the grown tables.
    ok = ok && executaSql(db, QStringLiteral("EXECUTE BLOCK AS DECLARE M BIGINT; BEGIN "
                                          "SELECT MAX(CM_COD_OS) FROM TAB_CAD_OS INTO :M; "
                                          "EXECUTE STATEMENT 'ALTER SEQUENCE GEN_TAB_CAD_OS_ID RESTART WITH ' || M; "
                                          "EXECUTE STATEMENT 'ALTER SEQUENCE GER_OC_NUM RESTART WITH ' || M; "
                                          "SELECT MAX(CM_COD_POS) FROM TAB_PEC_OS INTO :M; "
                                          "EXECUTE STATEMENT 'ALTER SEQUENCE GEN_TAB_PEC_OS_ID RESTART WITH ' || M; "
                                          "SELECT MAX(CM_COD_SOS) FROM TAB_SVC_OS INTO :M; "
                                          "EXECUTE STATEMENT 'ALTER SEQUENCE GEN_TAB_SVC_OS_ID RESTART WITH ' || M; END"));
    QStringList tabelas;
    for (const TTabelaDaOrdem& t : kTabelasDaOrdem)
        tabelas << QString::fromLatin1(t.tabela);
    ok = ok && EstatisticasCarga(db, saida, tabelas);
    const double s = total.nsecsElapsed() / 1e9;
    saida << QStringLiteral("%1 orders copied to %2 in %3 s (%4 orders/s)")
                 .arg(n - nInicio)
                 .arg(n)
                 .arg(s, 0, 'f', 1)
                 .arg((n - nInicio) / qMax(s, 0.001), 0, 'f', 0)
          << Qt::endl;
    DevolveEscritasForcadas(db, saida);
    return ok ? 0 : 1;
}

int gera(const QString& pasta, int ordens)
{
    if (!QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("ZAVOR.CDB")))) {
        const int semente = std::min(ordens, kOrdensSemente);
        if (const int r = GeraOrdens(pasta, {semente, semente * 10}, saida); r != 0)
            return r;
        TMensagensRoteiro msg;
        const auto modulo = AbrePrincipal(pasta, msg);
        if (!modulo)
            return 1;
        QSqlDatabase db = modulo->DBAUTO();
        const bool ok = ExecutaCarga(
            db, saida, "TAB_CAD_PROD (the rest of the catalogue)",
            QStringLiteral("EXECUTE BLOCK AS DECLARE E INTEGER = %1; BEGIN WHILE (E < %2) DO BEGIN E = E + 1; "
                           "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_VND, "
                           "CM_VAL_VRJ, CM_VAL_CMP, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_DESTINACAO, CM_STA_TUS) VALUES (:E, "
                           "'PRODUTO DE CATALOGO ' || :E, 'UN', 'C' || :E, 'FC' || :E, 10 + MOD(:E, 500), 9 + MOD(:E, 450), "
                           "5 + MOD(:E, 270), 100, 0, 100, 'VENDA', 'AT'); END END")
                .arg(kProdutosDasOrdens)
                .arg(kProdutosBackup));
        if (!ok)
            return 1;
    }
    return cresce(pasta, ordens);
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString linha(const QString& nome, const std::vector<double>& ms)
{
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    return QStringLiteral("%1: median %2 s  min %3 s  max %4 s  (%5 runs)")
        .arg(nome)
        .arg(mediana(v) / 1000, 0, 'f', 2)
        .arg(v.front() / 1000, 0, 'f', 2)
        .arg(v.back() / 1000, 0, 'f', 2)
        .arg(v.size());
}

QString relacao(const char* nome, double nosso, double gbak)
{
    const double p = gbak > 0 ? (nosso / gbak - 1) * 100 : 0;
    return QStringLiteral("%1: %2 % of gbak's time (target: within 20 %) %3")
        .arg(QLatin1String(nome))
        .arg(p >= 0 ? QStringLiteral("+%1").arg(p, 0, 'f', 1) : QString::number(p, 'f', 1))
        .arg(p <= 20 ? QStringLiteral("[ok]") : QStringLiteral("[OVER]"));
}

QString porCento(double nosso, double gbak)
{
    const double p = gbak > 0 ? (nosso / gbak - 1) * 100 : 0;
    return (p >= 0 ? QStringLiteral("+%1 %") : QStringLiteral("%1 %")).arg(p, 0, 'f', 1);
}

// The machine's 1-minute load.
QString carga()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 0) : QStringLiteral("?");
}

// gbak on the embedded engine, timed; false with its output written out when it failed.
bool gbak(const QStringList& argumentos, double& ms)
{
    QElapsedTimer t;
    t.start();
    const Processos::TExecucao r = Processos::Executa(
        QStringLiteral("gbak"), argumentos + QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA")}, kLimiteGbakMs);
    ms = t.nsecsElapsed() / 1e6;
    if (!r.Ok())
        saida << "gbak " << argumentos.join(QLatin1Char(' ')) << " failed: " << r.saida << Qt::endl;
    return r.Ok();
}

int mede(const QString& pasta, int rodadas)
{
    TMensagensRoteiro msg;
    auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return 1;
    TDMPrincipal& dm = *modulo;
    dm.bEmbarcado = true;
    TBackup bk(dm);
    const QString banco = bk.ArquivoBanco();
    const QString destinos = QDir(pasta).filePath(QStringLiteral("medidas"));
    QDir(destinos).removeRecursively();
    QDir().mkpath(destinos);
    const int produtos = Sql::Primeiro(dm.DBAUTO(), QStringLiteral("select count(*) from TAB_CAD_PROD")).toInt();
    const int ordens = Sql::Primeiro(dm.DBAUTO(), QStringLiteral("select count(*) from TAB_CAD_OS")).toInt();
    saida << QStringLiteral("database: %1 products, %2 orders, %3 MB").arg(produtos).arg(ordens).arg(QFileInfo(banco).size() >> 20)
          << Qt::endl;

    const bool bSoBackup = qEnvironmentVariableIntValue("BACKUP_SO_BACKUP") == 1;
    std::vector<double> tBackup, tGbakB, tGbakNt, tRestauraChecks, tRestauraTudo, tGbakC, tCompara, tDesempacota, tContagens,
        tComparaSo;
    qint64 tamFbk = 0, tamContainer = 0;
    std::vector<double> tRazaoNt; // each run's backup over its gbak -b -l -nt
    for (int i = 0; i <= rodadas; ++i) { // run 0 warms the cache and the files, untimed
        // The backup run, as "Criar Backup" makes it.
        TBackup::TRun run;
        run.sDestino = bk.DestinoDoTipo(TBackup::kManual, QDir(destinos).filePath(QStringLiteral("bckZavor.zqv")));
        QElapsedTimer t;
        double msBackup = 0;
        // When each of the run's steps began, to see what it adds to the engine's backup.
        QList<QPair<QString, double>> etapas;
        const auto textoEtapas = [&] {
            QStringList l;
            for (const auto& e : std::as_const(etapas))
                l << QStringLiteral("%1 at %2 s").arg(e.first).arg(e.second / 1000, 0, 'f', 2);
            return l.join(QStringLiteral(", "));
        };
        const auto programa = [&]() -> bool {
            if (!dm.DBAUTO().isOpen() && !dm.DBAUTO().open())
                return false;
            etapas.clear();
            t.start();
            const TBackup::TResultado r = bk.CriaBackup(run, [&](const QString& rotulo, int, int) {
                if (etapas.isEmpty() || etapas.last().first != rotulo)
                    etapas.append({rotulo, t.nsecsElapsed() / 1e6});
            });
            msBackup = t.nsecsElapsed() / 1e6;
            if (!r.bOk) {
                saida << "backup failed: " << r.sErro << " " << Ditas(msg) << Qt::endl;
                return false;
            }
            tamContainer = QFileInfo(run.sDestino).size();
            return true;
        };
        // gbak's backups of the same file, with this program's connection closed.
        const QString fbkGbak = QDir(destinos).filePath(QStringLiteral("gbak.fbk"));
        const auto gbakB = [&](const QStringList& opcoes, double& ms) {
            dm.CloseBD();
            QFile::remove(fbkGbak);
            const bool ok = gbak(opcoes + QStringList{banco, fbkGbak}, ms);
            QFile::remove(fbkGbak);
            return ok;
        };
        double msGbakB = 0, msGbakNt = 0;
        // The three backups of the same work, the one that goes first turning with the runs, so
        // that none is always the one the cache or a busy minute favours.
        const std::function<bool()> passos[] = {
            programa,
            [&] { return gbakB({QStringLiteral("-b"), QStringLiteral("-l"), QStringLiteral("-nt")}, msGbakNt); },
            [&] { return gbakB({QStringLiteral("-b")}, msGbakB); }};
        for (int k = 0; k < 3; ++k)
            if (!passos[(i + k) % 3]())
                return 1;
        if (!dm.DBAUTO().isOpen() && !dm.DBAUTO().open())
            return 1;
        if (i > 0)
            tRazaoNt.push_back(msBackup / msGbakNt);
        if (bSoBackup) {
            if (i > 0) {
                tBackup.push_back(msBackup);
                tGbakB.push_back(msGbakB);
                tGbakNt.push_back(msGbakNt);
            }
            saida << QStringLiteral("  run %1%2: backup %3 s, gbak -b -l -nt %4 s (%5), gbak -b %6 s; load %7")
                         .arg(i)
                         .arg(i == 0 ? QStringLiteral(" (warming, not counted)") : QString())
                         .arg(msBackup / 1000, 0, 'f', 2)
                         .arg(msGbakNt / 1000, 0, 'f', 2)
                         .arg(porCento(msBackup, msGbakNt))
                         .arg(msGbakB / 1000, 0, 'f', 2)
                         .arg(carga())
                  << Qt::endl
                  << "    the backup's steps: " << textoEtapas() << Qt::endl;
            continue;
        }
        // The comparison window as "Restaurar Backup" opens it: the live counts start as the
        // container is chosen and run while it unpacks; the window's load is timed from its
        // making until both sides are shown.
        const QString restaurar = Instalacao::Arquivo(QStringLiteral("RESTAURAR"));
        QString fbk, erro;
        double msCompara = 0, msDesempacota = 0, msContagens = 0, msComparaSo = 0;
        const auto carrega = [&](TFrmComparaBck& c) {
            c.sInfoBck = QDir(restaurar).filePath(Containers::kInfoBck);
            c.sPathBck = fbk;
            c.Carrega();
            QString dito;
            while (!c.bCarregado && (dito = Ditas(msg)).isEmpty())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            if (!c.bCarregado)
                saida << "the comparison did not load: " << dito << Qt::endl;
            return c.bCarregado;
        };
        {
            t.start();
            auto contagem = std::make_shared<TContagemAtual>(dm);
            if (!Containers::AbreBackupZQV(run.sDestino, restaurar, fbk, erro)) {
                saida << "the container did not open: " << erro << Qt::endl;
                return 1;
            }
            msDesempacota = t.nsecsElapsed() / 1e6;
            t.start();
            TFrmComparaBck c(dm, nullptr, contagem);
            if (!carrega(c))
                return 1;
            msCompara = t.nsecsElapsed() / 1e6;
        }
        tamFbk = QFileInfo(fbk).size();
        {
            t.start();
            TContagemAtual contagem(dm);
            contagem.Linhas();
            msContagens = t.nsecsElapsed() / 1e6;
        }
        {
            t.start();
            TFrmComparaBck c(dm, nullptr);
            if (!carrega(c))
                return 1;
            msComparaSo = t.nsecsElapsed() / 1e6;
        }
        // The restore as the user waits for it (its services backup of the live database first),
        // and its own part: into a new file, opened, counted, swapped.
        QString erroRest;
        QElapsedTimer tBefore;
        tBefore.start();
        if (!bk.BackupEmContainer(Instalacao::Arquivo(QStringLiteral("BeforeRest.zqv")), erroRest)) {
            saida << "the safety backup failed: " << erroRest << Qt::endl;
            return 1;
        }
        const double msBefore = tBefore.nsecsElapsed() / 1e6;
        t.start();
        if (!bk.RestauraBck(fbk, QDir(restaurar).filePath(Containers::kInfoBck), erroRest)) {
            saida << "restore failed: " << erroRest << " " << Ditas(msg) << Qt::endl;
            return 1;
        }
        const double msRestaura = t.nsecsElapsed() / 1e6;
        QFile::remove(banco + QStringLiteral(".OLD"));
        dm.CloseBD();
        // gbak on the same files, with this program's connection closed.
        double msGbakC = 0;
        const QString cdbGbak = QDir(destinos).filePath(QStringLiteral("gbak.cdb"));
        QFile::remove(cdbGbak);
        dm.CloseBD();
        if (!gbak({QStringLiteral("-c"), fbk, cdbGbak}, msGbakC))
            return 1;
        QFile::remove(cdbGbak);
        QFile::remove(fbk);
        // Each run's figures as it ends: a large database's run takes many minutes.
        saida << QStringLiteral("  run %1%2: backup %3 s, gbak -b -l -nt %4 s (%9), gbak -b %5 s, restore with its checks %6 s, "
                                "gbak -c %7 s, comparison window %8 s; load %10")
                     .arg(i)
                     .arg(i == 0 ? QStringLiteral(" (warming, not counted)") : QString())
                     .arg(msBackup / 1000, 0, 'f', 2)
                     .arg(msGbakNt / 1000, 0, 'f', 2)
                     .arg(msGbakB / 1000, 0, 'f', 2)
                     .arg(std::max(0.0, msRestaura - msBefore) / 1000, 0, 'f', 2)
                     .arg(msGbakC / 1000, 0, 'f', 2)
                     .arg(msCompara / 1000, 0, 'f', 2)
                     .arg(porCento(msBackup, msGbakNt))
                     .arg(carga())
              << Qt::endl
              << "    the backup's steps: " << textoEtapas() << Qt::endl;
        if (i == 0)
            continue;
        // RestauraBck makes its own safety backup first; the checks' part is the rest of it.
        tBackup.push_back(msBackup);
        tGbakB.push_back(msGbakB);
        tGbakNt.push_back(msGbakNt);
        tCompara.push_back(msCompara);
        tDesempacota.push_back(msDesempacota);
        tContagens.push_back(msContagens);
        tComparaSo.push_back(msComparaSo);
        tRestauraTudo.push_back(msRestaura);
        tRestauraChecks.push_back(std::max(0.0, msRestaura - msBefore));
        tGbakC.push_back(msGbakC);
    }
    if (bSoBackup)
        saida << QStringLiteral("container %1 MB").arg(tamContainer >> 20) << Qt::endl;
    else
        saida << QStringLiteral(".FBK %1 MB, container %2 MB").arg(tamFbk >> 20).arg(tamContainer >> 20) << Qt::endl;
    saida << linha(QStringLiteral("backup with its container"), tBackup) << Qt::endl;
    saida << linha(QStringLiteral("gbak -b -l -nt (the same work: the program's options)"), tGbakNt) << Qt::endl;
    saida << linha(QStringLiteral("gbak -b"), tGbakB) << Qt::endl;
    saida << relacao("backup against gbak -b", mediana(tBackup), mediana(tGbakB)) << Qt::endl;
    // The one that decides: the same work, each run's pair under the same minute's load.
    saida << relacao("backup against gbak -b -l -nt by medians", mediana(tBackup), mediana(tGbakNt)) << Qt::endl;
    saida << relacao("DECISIVE: backup against gbak -b -l -nt, the median of the runs' ratios", 1000 * mediana(tRazaoNt), 1000)
          << Qt::endl;
    if (bSoBackup)
        return 0;
    saida << linha(QStringLiteral("restore with its checks"), tRestauraChecks) << Qt::endl;
    saida << linha(QStringLiteral("gbak -c"), tGbakC) << Qt::endl;
    saida << relacao("restore", mediana(tRestauraChecks), mediana(tGbakC)) << Qt::endl;
    saida << linha(QStringLiteral("whole restore (its safety backup first)"), tRestauraTudo) << Qt::endl;
    saida << linha(QStringLiteral("container unpacked for the comparison (the live counts running)"), tDesempacota)
          << Qt::endl;
    saida << linha(QStringLiteral("comparison window load"), tCompara)
          << (mediana(tCompara) < 1000 ? QStringLiteral(" (target: under 1 s) [ok]") : QStringLiteral(" (target: under 1 s) [OVER]"))
          << Qt::endl;
    saida << linha(QStringLiteral("the live counts alone"), tContagens) << Qt::endl;
    saida << linha(QStringLiteral("comparison window load, its counts started when it is made"), tComparaSo) << Qt::endl;
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    return GeraMede<QApplication>(argc, argv, QStringLiteral("backup_bench gera <folder> [orders] | mede <folder> [runs]"), gera,
                                  100000, mede, 3);
}
