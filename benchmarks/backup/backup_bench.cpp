// The backup benchmark program.
//   backup_bench gera <folder> [orders]   makes ZAVOR.CDB there: the service-order history of
//                                         that many orders (100,000 by default, ten lines each)
//                                         and the catalogue brought to 200,000 products
//   backup_bench mede <folder> [runs]     times, at the median of the runs (3 by default):
//     - the backup run of "Criar Backup" (the information file with every table's rows, the
//       engine's backup service, the container, the move to its destination) against
//       `gbak -b` of the same file (target: within 20 %), and beside it against
//       `gbak -b -l -nt`, gbak with the service options the program's backup uses (limbo
//       transactions left aside, not transportable; both collect garbage);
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
#include "ordens_bench.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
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
#include <QTextStream>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
QTextStream saida(stdout);

constexpr int kProdutosBackup = 200000;
constexpr int kProdutosDasOrdens = 5000; // the service-order generator's catalogue
constexpr int kLimiteGbakMs = 3600 * 1000;

int gera(const QString& pasta, int ordens)
{
    if (const int r = GeraOrdens(pasta, {ordens, ordens * 10}, saida); r != 0)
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
    return ok ? 0 : 1;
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
    for (int i = 0; i <= rodadas; ++i) { // run 0 warms the cache and the files, untimed
        if (!dm.DBAUTO().isOpen() && !dm.DBAUTO().open())
            return 1;
        // The backup run, as "Criar Backup" makes it.
        TBackup::TRun run;
        run.sDestino = bk.DestinoDoTipo(TBackup::kManual, QDir(destinos).filePath(QStringLiteral("bckZavor.zqv")));
        QElapsedTimer t;
        t.start();
        const TBackup::TResultado r = bk.CriaBackup(run);
        const double msBackup = t.nsecsElapsed() / 1e6;
        if (!r.bOk) {
            saida << "backup failed: " << r.sErro << " " << Ditas(msg) << Qt::endl;
            return 1;
        }
        tamContainer = QFileInfo(run.sDestino).size();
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
        if (bSoBackup) {
            if (!gbakB({QStringLiteral("-b")}, msGbakB)
                || !gbakB({QStringLiteral("-b"), QStringLiteral("-l"), QStringLiteral("-nt")}, msGbakNt))
                return 1;
            if (i > 0) {
                tBackup.push_back(msBackup);
                tGbakB.push_back(msGbakB);
                tGbakNt.push_back(msGbakNt);
            }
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
        if (!gbakB({QStringLiteral("-b")}, msGbakB) || !gbakB({QStringLiteral("-b"), QStringLiteral("-l"), QStringLiteral("-nt")}, msGbakNt)
            || !gbak({QStringLiteral("-c"), fbk, cdbGbak}, msGbakC))
            return 1;
        QFile::remove(cdbGbak);
        QFile::remove(fbk);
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
    saida << linha(QStringLiteral("gbak -b"), tGbakB) << Qt::endl;
    saida << relacao("backup", mediana(tBackup), mediana(tGbakB)) << Qt::endl;
    saida << linha(QStringLiteral("gbak -b -l -nt (the program's options)"), tGbakNt) << Qt::endl;
    saida << relacao("backup against gbak -b -l -nt", mediana(tBackup), mediana(tGbakNt)) << Qt::endl;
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
