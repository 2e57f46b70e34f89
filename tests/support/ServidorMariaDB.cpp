#include "support/ServidorMariaDB.h"

#include "support/PkiFiscal.h"
#include "support/RaizesTeste.h"
#include "support/ServidorFirebird.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace {

const QString kServidor = QStringLiteral("/usr/sbin/mariadbd");
const QString kInstala = QStringLiteral("/usr/bin/mariadb-install-db");
const QString kCliente = QStringLiteral("/usr/bin/mariadb");

QString literalServidorMariaDB(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

QString identificador(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + r + QLatin1Char('`');
}

// The server refuses to run as root unless told to, and then as which user.
QStringList usuarioDoSistema()
{
    if (geteuid() != 0)
        return {};
    const passwd* pw = getpwuid(geteuid());
    return {QStringLiteral("--user=") + QString::fromLocal8Bit(pw ? pw->pw_name : "root")};
}

void falha(const QString& o_que, QProcess& p)
{
    const QString saida = QString::fromLocal8Bit(p.readAll());
    throw std::runtime_error(("servidor MariaDB de teste: " + o_que + ": " + saida).toStdString());
}

} // namespace

bool TServidorMariaDB::Instalado()
{
    return QFile::exists(kServidor) && QFile::exists(kInstala) && QFile::exists(kCliente);
}

TServidorMariaDB::TServidorMariaDB(const QStringList& opcoesDoTeste, TTls tls)
{
    QStringList opcoes = opcoesDoTeste;
    const bool bCertificadoProprio = std::any_of(opcoes.cbegin(), opcoes.cend(), [](const QString& o) {
        return o.startsWith(QLatin1String("--ssl-cert="));
    });
    if (tls == TTls::Nenhum) {
        opcoes << QStringLiteral("--skip-ssl");
    } else if (!bCertificadoProprio) {
        const TPkiFiscal& pki = PkiFiscal();
        opcoes << QStringLiteral("--ssl-cert=") + pki.servidorPem << QStringLiteral("--ssl-key=") + pki.servidorChave;
        ConfiaNaPkiDeTeste();
    }
    if (!m_raiz.isValid())
        throw std::runtime_error("servidor MariaDB de teste: sem pasta temporária");
    const QString dados = m_raiz.filePath(QStringLiteral("dados"));
    // Its own temporary folder: in the shared /tmp another test's clean-up, or a second server
    // started at the same moment, can take the bootstrap's temporary tables from under it.
    const QString temporarios = m_raiz.filePath(QStringLiteral("tmp"));
    QDir().mkpath(temporarios);

    QProcess instala;
    instala.setProcessChannelMode(QProcess::MergedChannels);
    instala.start(kInstala, QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--auth-root-authentication-method=normal"),
                                        QStringLiteral("--skip-test-db"), QStringLiteral("--skip-name-resolve"),
                                        QStringLiteral("--datadir=") + dados, QStringLiteral("--tmpdir=") + temporarios}
                                << usuarioDoSistema());
    if (!instala.waitForStarted())
        falha(QStringLiteral("mariadb-install-db não iniciou"), instala);
    if (!instala.waitForFinished(120000) || instala.exitStatus() != QProcess::NormalExit || instala.exitCode() != 0) {
        instala.kill();
        instala.waitForFinished();
        falha(QStringLiteral("mariadb-install-db falhou"), instala);
    }

    m_porta = TServidorFirebird::PortaLivre();
    m_processo.setProcessChannelMode(QProcess::MergedChannels);
    m_processo.setStandardOutputFile(m_raiz.filePath(QStringLiteral("servidor.log")));
    // Should the test program die without its destructors, the server goes with it.
    m_processo.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_processo.start(kServidor,
                     QStringList{QStringLiteral("--no-defaults"), QStringLiteral("--datadir=") + dados,
                                 QStringLiteral("--tmpdir=") + temporarios,
                                 QStringLiteral("--socket=") + m_raiz.filePath(QStringLiteral("mysql.sock")),
                                 QStringLiteral("--pid-file=") + m_raiz.filePath(QStringLiteral("mysql.pid")),
                                 QStringLiteral("--port=") + QString::number(m_porta),
                                 QStringLiteral("--bind-address=127.0.0.1"), QStringLiteral("--skip-name-resolve"),
                                 QStringLiteral("--skip-log-bin"), QStringLiteral("--innodb-buffer-pool-size=16M")}
                         << opcoes << usuarioDoSistema());
    if (!m_processo.waitForStarted())
        throw std::runtime_error("servidor MariaDB de teste: mariadbd não iniciou");

    QDeadlineTimer limite(60000);
    while (!responde()) {
        if (m_processo.state() == QProcess::NotRunning || limite.hasExpired()) {
            m_processo.kill();
            m_processo.waitForFinished();
            QFile log(m_raiz.filePath(QStringLiteral("servidor.log")));
            const QString saida = log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll().right(4000)) : QString();
            throw std::runtime_error(("servidor MariaDB de teste: não respondeu: " + saida).toStdString());
        }
        QThread::msleep(50);
    }
}

TServidorMariaDB::~TServidorMariaDB()
{
    if (m_processo.state() == QProcess::NotRunning)
        return;
    // SIGTERM is the server's own orderly shutdown.
    m_processo.terminate();
    if (!m_processo.waitForFinished(30000)) {
        m_processo.kill();
        m_processo.waitForFinished(-1);
    }
}

QStringList TServidorMariaDB::argumentosCliente() const
{
    // The seeding goes through the socket without TLS: the client would otherwise take it up with
    // a server that offers it, and read the whole system store (SSL_CERT_FILE) for each command.
    return {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + m_raiz.filePath(QStringLiteral("mysql.sock")),
            QStringLiteral("--user=root"), QStringLiteral("--skip-ssl"), QStringLiteral("--default-character-set=utf8mb4"),
            QStringLiteral("--batch")};
}

bool TServidorMariaDB::responde() const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(kCliente, argumentosCliente() << QStringLiteral("--execute=SELECT 1"));
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void TServidorMariaDB::Sql(const QString& sql, const QString& banco) const
{
    executa(sql, banco, {});
}

QString TServidorMariaDB::Valor(const QString& sql, const QString& banco) const
{
    return QString::fromUtf8(executa(sql, banco, {QStringLiteral("--skip-column-names")})).trimmed();
}

QByteArray TServidorMariaDB::executa(const QString& sql, const QString& banco, const QStringList& mais) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args = argumentosCliente() << mais;
    if (!banco.isEmpty())
        args << QStringLiteral("--database=") + banco;
    p.start(kCliente, args);
    if (!p.waitForStarted())
        falha(QStringLiteral("cliente não iniciou"), p);
    p.write(sql.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished();
        falha(QStringLiteral("comando recusado"), p);
    }
    return p.readAll();
}

void TServidorMariaDB::CriaUsuario(const QString& usuario, const QString& senha, const QString& banco) const
{
    const QString conta = literalServidorMariaDB(usuario) + QStringLiteral("@'127.0.0.1'");
    Sql(QStringLiteral("CREATE USER IF NOT EXISTS %1 IDENTIFIED BY %2;\nGRANT SELECT ON %3.* TO %1;\n")
            .arg(conta, literalServidorMariaDB(senha), identificador(banco)));
}
