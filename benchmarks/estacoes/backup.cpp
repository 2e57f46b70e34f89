// The server PC making backups while the stations sell and receive, and their check once every
// station has gone. From the server PC's installation, until the stop file appears, a backup of
// "Criar Backup" (the information file, the engine's backup service through the server, the
// container) every few seconds, up to kBackupsServidor of them; after the first, a restore asked
// while the stations are attached, which must be refused with its message. Each is one line of
// the backups' file:
//   BACKUP   <n> <ms> OK|FALHA <container> <messages>
//   RESTAURA RECUSA|ACEITA <messages>
// The check (ConfereBackups) restores each container through the server into a new file, has
// gfix check it, and finds every numbered service order whole with its two lines and no line
// without its document.
#include "estacoes_bench.h"

#include "context/DMPrincipal.h"
#include "database/FbApi.h"
#include "maintenance/Backup.h"
#include "maintenance/ContainerZQV.h"
#include "platform/Processos.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace Estacoes {

int BackupServidor(const QString& raiz, const QString& arquivo, const QString& parar)
{
    TArquivoEstacao saida(arquivo);
    TMensagensRoteiro msg;
    const std::unique_ptr<TDMPrincipal> pdm = AbreNoServidor(raiz, msg, saida);
    if (!pdm)
        return 1;
    TDMPrincipal& dm = *pdm;
    TBackup bk(dm);
    const QString pasta = PastaBackups(raiz);
    QDir().mkpath(pasta);
    for (int n = 1; n <= kBackupsServidor && !QFile::exists(parar); ++n) {
        // The stations work a while between backups.
        for (int i = 0; i < 30 && !QFile::exists(parar); ++i)
            QThread::msleep(100);
        TBackup::TRun run;
        run.sDestino = bk.DestinoDoTipo(TBackup::kManual, QDir(pasta).filePath(QStringLiteral("BCK%1.ZQV").arg(n)));
        QElapsedTimer t;
        TBackup::TResultado r;
        // A backup the server's restart cut short is made again, as the server PC's user does.
        for (int vez = 0;; ++vez) {
            t.start();
            try {
                r = bk.CriaBackup(run);
            } catch (const std::exception& e) {
                r = TBackup::TResultado();
                r.bOk = false;
                r.sErro = QString::fromUtf8(e.what());
            }
            const QString texto = r.sErro + QStringLiteral(" ") + msg.Textos().join(QStringLiteral(" / "));
            if (r.bOk || vez >= kRepeticoesAposCorte || !CortadoNoServico(texto))
                break;
            saida.linha({QStringLiteral("REPETE"), QStringLiteral("backup"), QString::number(n), texto});
            msg.ditas.clear();
            PausaAposCorte();
        }
        saida.linha({QStringLiteral("BACKUP"), QString::number(n), QString::number(t.elapsed()),
                     r.bOk ? QStringLiteral("OK") : QStringLiteral("FALHA"), run.sDestino,
                     r.sErro + QStringLiteral(" ") + msg.Textos().join(QStringLiteral(" / "))});
        msg.ditas.clear();
        if (n == 1 && r.bOk && bk.OutrasConexoes() > 0) {
            // A file that is no backup: were the refusal missing, nothing could be restored either.
            QString erro;
            const bool aceita = bk.RestauraBck(QDir(pasta).filePath(QStringLiteral("NENHUM.FBK")), QString(), erro);
            saida.linha({QStringLiteral("RESTAURA"), aceita ? QStringLiteral("ACEITA") : QStringLiteral("RECUSA"), erro});
            if (!dm.DBAUTO().isOpen())
                dm.DBAUTO().open();
        }
    }
    return 0;
}

namespace {

int conta(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q = Consulta(db, sql);
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

QStringList ConfereBackups(const QString& raiz, const QString& servidor)
{
    QStringList linhas;
    const auto resultado = [&](const QString& o, const QString& esperado, const QString& achado, bool ok) {
        linhas << QStringLiteral("%1 %2 %3 %4").arg(o, -58).arg(esperado, 14).arg(achado, 14).arg(ok ? QStringLiteral("  ok") : QStringLiteral("  FAILED"));
    };
    QFile f(ArquivoBackups(raiz));
    if (!f.open(QIODevice::ReadOnly)) {
        resultado(QStringLiteral("backups made while the stations sold"), QStringLiteral("1 or more"), QStringLiteral("no file"), false);
        return linhas;
    }
    int feitos = 0, falhos = 0, limpos = 0, inteiros = 0, recusas = 0, aceitas = 0;
    QStringList partidos, ordensNosBackups;
    const fb::Credenciais cred{QStringLiteral("SYSDBA"), Senha()};
    for (const QByteArray& bruta : f.readAll().split('\n')) {
        const QStringList c = QString::fromUtf8(bruta).split(QLatin1Char('\t'));
        if (c.value(0) == QLatin1String("RESTAURA")) {
            (c.value(1) == QLatin1String("RECUSA") && c.value(2).startsWith(QStringLiteral("Existem outras estações conectadas")) ? recusas
                                                                                                                              : aceitas) += 1;
            continue;
        }
        if (c.value(0) != QLatin1String("BACKUP"))
            continue;
        if (c.value(3) != QLatin1String("OK")) {
            ++falhos;
            continue;
        }
        ++feitos;
        const QString pasta = PastaBackups(raiz) + QStringLiteral("/restaura") + c.value(1);
        QString fbk, erro;
        if (!Containers::AbreBackupZQV(c.value(4), pasta, fbk, erro))
            continue;
        const QString novo = pasta + QStringLiteral("/RESTAURADO.CDB");
        try {
            fb::Restaura(servidor, fbk, novo, cred, fb::kTamanhoPagina, 3000);
        } catch (const std::exception&) {
            continue;
        }
        const QString nome = servidor + QLatin1Char(':') + novo;
        const Processos::TExecucao gfix = Processos::Executa(
            QStringLiteral("gfix"), {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                     QStringLiteral("-password"), Senha(), nome},
            600000);
        if (gfix.Ok() && gfix.saida.trimmed().isEmpty())
            ++limpos;
        const QString conexao = QStringLiteral("backup") + c.value(1);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), conexao);
            db.setDatabaseName(nome);
            db.setUserName(QStringLiteral("SYSDBA"));
            db.setPassword(Senha());
            if (db.open()) {
                // A numbered order was saved with its two lines; a line never outlives its document.
                const int ordensPartidas = conta(db, QStringLiteral(
                    "SELECT COUNT(*) FROM TAB_CAD_OS O WHERE O.CM_TIP = 'OS' AND O.CM_NUM_OS IS NOT NULL "
                    "AND COALESCE(O.CM_TIP_ORC, '') <> 'AVU' AND (SELECT COUNT(*) FROM TAB_PEC_OS P WHERE P.CM_COD_OS = O.CM_COD_OS) <> 2"));
                const int linhasSoltas = conta(db, QStringLiteral(
                    "SELECT (SELECT COUNT(*) FROM TAB_PEC_OS P WHERE NOT EXISTS (SELECT 1 FROM TAB_CAD_OS O WHERE O.CM_COD_OS = P.CM_COD_OS)) "
                    "+ (SELECT COUNT(*) FROM TAB_ITE_VND I WHERE NOT EXISTS (SELECT 1 FROM TAB_VND_BAL V WHERE V.CM_COD_VND = I.CM_COD_VND)) "
                    "FROM RDB$DATABASE"));
                const int ordens = conta(db, QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_TIP = 'OS' AND CM_NUM_OS IS NOT NULL"));
                // A backup made before the first order was numbered holds none, and is whole.
                if (ordensPartidas == 0 && linhasSoltas == 0)
                    ++inteiros;
                else
                    partidos << QStringLiteral("backup %1: %2 numbered orders, %3 not of two lines, %4 lines without document")
                                    .arg(c.value(1)).arg(ordens).arg(ordensPartidas).arg(linhasSoltas);
                ordensNosBackups << QString::number(ordens);
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(conexao);
    }
    resultado(QStringLiteral("backups made while the stations sold"), QStringLiteral("1 or more"), QString::number(feitos),
              feitos > 0 && falhos == 0);
    resultado(QStringLiteral("  containers restored that gfix -v -full finds clean"), QString::number(feitos), QString::number(limpos),
              limpos == feitos);
    resultado(QStringLiteral("  restored: numbered orders whole, no line without document"), QString::number(feitos),
              QString::number(inteiros), inteiros == feitos);
    if (!ordensNosBackups.isEmpty())
        linhas << QStringLiteral("    numbered orders in each restored backup: %1").arg(ordensNosBackups.join(QStringLiteral(", ")));
    for (const QString& p : partidos)
        linhas << QStringLiteral("    ") + p;
    resultado(QStringLiteral("  restore asked while stations attached, refused"), QStringLiteral("1"), QString::number(recusas),
              recusas == 1 && aceitas == 0);
    return linhas;
}

} // namespace Estacoes
