#include "support/ServidorFirebird.h"
#include "support/Ambiente.h"
#include "core/Instalacao.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <signal.h>
#include <sys/prctl.h>

#include <stdexcept>

namespace {

// Debian's layout of Firebird 3: the engine, its plugins and messages, and the pristine security
// database the package installs.
const QString kBinario = QStringLiteral("/usr/sbin/firebird");
const QString kIsql = QStringLiteral("/usr/bin/isql-fb");
const QString kLib = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString kSeguranca = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");
const QString kPlugins = QStringLiteral("/etc/firebird/3.0/plugins.conf");

void escreve(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(conteudo) != conteudo.size())
        throw std::runtime_error(("servidor de teste: não gravou " + caminho).toStdString());
}

void liga(const QString& origem, const QString& destino)
{
    if (!QFile::link(origem, destino))
        throw std::runtime_error(("servidor de teste: não ligou " + destino).toStdString());
}

QString literal(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

} // namespace

quint16 TServidorFirebird::PortaLivre()
{
    // Below the system's range for chosen-by-the-system ports: the port is free when the server
    // binds it a moment later, not taken meanwhile by another test's loopback server (which binds
    // port 0) or the local end of a connection.
    for (int i = 0; i < 500; ++i) {
        const auto porta = quint16(20000 + QRandomGenerator::global()->bounded(12000));
        QTcpServer s;
        if (s.listen(QHostAddress::LocalHost, porta))
            return porta;
    }
    QTcpServer s;
    if (!s.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("servidor de teste: sem porta livre");
    return s.serverPort();
}

TServidorFirebird::TServidorFirebird(const QString& senhaSysdba) : m_senha(senhaSysdba)
{
    if (!m_raiz.isValid())
        throw std::runtime_error("servidor de teste: sem pasta temporária");
    m_porta = PortaLivre();
    preparaRaiz();
    defineSenha();

    inicia();
}

void TServidorFirebird::inicia()
{
    m_processo.setProcessEnvironment(ambiente());
    m_processo.setWorkingDirectory(m_raiz.path());
    m_processo.setProcessChannelMode(QProcess::MergedChannels);
    // Should the test program die without its destructors, the server goes with it.
    m_processo.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_processo.start(kBinario, {});
    if (!m_processo.waitForStarted())
        throw std::runtime_error("servidor de teste: firebird não iniciou");

    // Up when the port answers; a server that ends before that tells why in its output.
    QDeadlineTimer limite(30000);
    for (;;) {
        QTcpSocket s;
        s.connectToHost(QHostAddress::LocalHost, m_porta);
        if (s.waitForConnected(500))
            break;
        if (m_processo.state() == QProcess::NotRunning || limite.hasExpired()) {
            const QString saida = QString::fromLocal8Bit(m_processo.readAll());
            m_processo.kill();
            m_processo.waitForFinished();
            throw std::runtime_error(("servidor de teste: a porta não abriu: " + saida).toStdString());
        }
        QThread::msleep(20);
    }
}

void TServidorFirebird::Reinicia()
{
    Para();
    Volta();
}

void TServidorFirebird::Para()
{
    m_processo.kill();
    m_processo.waitForFinished(-1);
}

void TServidorFirebird::Volta() { inicia(); }

TServidorFirebird::~TServidorFirebird()
{
    // Killed, not asked to stop: Firebird 3's own shutdown on SIGTERM now and then never ends,
    // and nothing the server holds is wanted after the test.
    if (m_processo.state() == QProcess::NotRunning)
        return;
    m_processo.kill();
    m_processo.waitForFinished(-1);
}

QString TServidorFirebird::Servidor() const
{
    return QStringLiteral("127.0.0.1/") + QString::number(m_porta);
}

QString TServidorFirebird::Nome(const QString& caminho) const
{
    return Servidor() + QLatin1Char(':') + caminho;
}

QString TServidorFirebird::Conf() const
{
    return m_raiz.filePath(QStringLiteral("firebird.conf"));
}

QProcessEnvironment TServidorFirebird::ambiente() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), m_raiz.path());
    env.insert(QStringLiteral("FIREBIRD_LOCK"), m_raiz.filePath(QStringLiteral("lock")));
    env.insert(QStringLiteral("FIREBIRD_TMP"), m_raiz.filePath(QStringLiteral("tmp")));
    return env;
}

void TServidorFirebird::preparaRaiz()
{
    const QString raiz = m_raiz.path();
    QDir().mkpath(raiz + QStringLiteral("/lock"));
    QDir().mkpath(raiz + QStringLiteral("/tmp"));
    // The engine and character sets are the installed ones; everything the server writes is ours.
    // The character-set module is copied, not linked: the server refuses it when its real path
    // lies outside the root, and then knows no character set but the built-in ones.
    liga(kLib + QStringLiteral("/plugins"), raiz + QStringLiteral("/plugins"));
    liga(kLib + QStringLiteral("/firebird.msg"), raiz + QStringLiteral("/firebird.msg"));
    QDir().mkpath(raiz + QStringLiteral("/intl"));
    for (const char* nome : {"libfbintl.so", "fbintl.conf"})
        if (!QFile::copy(kLib + QStringLiteral("/intl/") + QLatin1String(nome), raiz + QStringLiteral("/intl/") + QLatin1String(nome)))
            throw std::runtime_error(std::string("servidor de teste: sem intl/") + nome);
    if (!QFile::copy(kPlugins, raiz + QStringLiteral("/plugins.conf")))
        throw std::runtime_error("servidor de teste: sem plugins.conf");
    const QString seguranca = raiz + QStringLiteral("/security3.fdb");
    if (!QFile::copy(kSeguranca, seguranca))
        throw std::runtime_error("servidor de teste: sem security3.fdb");
    QFile(seguranca).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // The port line is followed by comment lines, as the program's reading of it expects.
    const QString conf = QStringLiteral(
                             "RemoteBindAddress = 127.0.0.1\n"
                             "RemoteServicePort = %1\n"
                             "# Servidor de teste: só no endereço local.\n"
                             "ServerMode = Super\n"
                             "SecurityDatabase = %2\n"
                             "AuthServer = Srp\n"
                             "UserManager = Srp\n"
                             "UdfAccess = None\n")
                             .arg(m_porta)
                             .arg(seguranca);
    escreve(Conf(), conf.toUtf8());
    escreve(raiz + QStringLiteral("/databases.conf"), QStringLiteral("security.db = %1\n").arg(seguranca).toUtf8());
}

void TServidorFirebird::defineSenha()
{
    // isql on the security database itself, embedded and under our root, so that the user is
    // made in this database and no other. The statement goes in on standard input, not on the
    // command line.
    QProcess isql;
    isql.setProcessEnvironment(ambiente());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(kIsql, {QStringLiteral("-q"), QStringLiteral("-bail"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                       m_raiz.filePath(QStringLiteral("security3.fdb"))});
    if (!isql.waitForStarted())
        throw std::runtime_error("servidor de teste: isql-fb não iniciou");
    isql.write((QStringLiteral("CREATE OR ALTER USER SYSDBA PASSWORD %1 USING PLUGIN Srp;\nCOMMIT;\nEXIT;\n")
                    .arg(literal(m_senha)))
                   .toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(60000) || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0) {
        isql.kill();
        isql.waitForFinished();
        QString saida = QString::fromLocal8Bit(isql.readAll());
        saida.replace(m_senha, QStringLiteral("***"));
        throw std::runtime_error(("servidor de teste: SYSDBA não definido: " + saida).toStdString());
    }
}

void InstalaEstacao(TTesteInstalacao& inst, const TServidorFirebird& srv)
{
    inst.Escreve(QStringLiteral("Firebird20.txt"));
    Instalacao::GravaSegredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"), srv.Senha());
    Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), srv.Conf());
    QDir().mkpath(inst.Caminho(QStringLiteral("DB")));
    for (const char* nome : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"}) {
        const QString destino = inst.Caminho(QStringLiteral("DB/") + QString::fromLatin1(nome));
        if (!QFile::copy(BaseModelo(QString::fromLatin1(nome)), destino))
            throw std::runtime_error("servidor de teste: a base modelo não foi copiada");
        QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    LigaEstacao(inst, srv.Porta());
}

void LigaEstacao(const TTesteInstalacao& inst, quint16 porta)
{
    inst.Escreve(QStringLiteral("zvnetwork.net"), QStringLiteral("[NETCFG]\r\nKRIPTO=N\r\nADDDB=127.0.0.1/%1:%2\r\nADDIP=127.0.0.1\r\n")
                                                      .arg(porta)
                                                      .arg(inst.Caminho(QStringLiteral("DB/ZAVOR.CDB")))
                                                      .toUtf8());
}
