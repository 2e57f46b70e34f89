#include "support/Ambiente.h"

#include "database/ErroBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlQuery>

#include <stdexcept>

namespace {

// The model databases, made once per test program in a folder of its own.
QString pastaModelo()
{
    static QTemporaryDir dir;
    static bool feito = false;
    if (!feito) {
        const QByteArray antigo = qgetenv("ZAVOR_DIR");
        qputenv("ZAVOR_DIR", dir.path().toLocal8Bit());
        {
            TMensagensRoteiro msg;
            TDMPrincipal dm(msg);
            dm.AtualizaDatabase();
            if (dm.bProblemas || !dm.ExecutaScriptsPendentes())
                throw std::runtime_error(("falha ao criar as bases modelo: " + msg.Textos().join(QLatin1Char('\n'))).toStdString());
        }
        if (antigo.isEmpty())
            qunsetenv("ZAVOR_DIR");
        else
            qputenv("ZAVOR_DIR", antigo);
        feito = true;
    }
    return dir.path();
}

} // namespace

QString BaseModelo(const QString& nome)
{
    return pastaModelo() + QLatin1Char('/') + nome;
}

TTesteInstalacao::TTesteInstalacao() : m_antigo(qgetenv("ZAVOR_DIR"))
{
    qputenv("ZAVOR_DIR", m_dir.path().toLocal8Bit());
}

TTesteInstalacao::~TTesteInstalacao()
{
    if (m_antigo.isEmpty())
        qunsetenv("ZAVOR_DIR");
    else
        qputenv("ZAVOR_DIR", m_antigo);
}

namespace {
void restauraVariavel(const char* nome, const QByteArray& valor)
{
    if (valor.isNull())
        qunsetenv(nome);
    else
        qputenv(nome, valor);
}
} // namespace

TTesteCasa::TTesteCasa() : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME"))
{
    if (!qEnvironmentVariableIsSet("HOME"))
        m_home = QByteArray();
    if (!qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
        m_config = QByteArray();
    qputenv("HOME", m_dir.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral(".config")).toLocal8Bit());
}

TTesteCasa::~TTesteCasa()
{
    restauraVariavel("HOME", m_home);
    restauraVariavel("XDG_CONFIG_HOME", m_config);
}

void TTesteCasa::PastasDoUsuario(const QByteArray& linhas) const
{
    QDir().mkpath(m_dir.filePath(QStringLiteral(".config")));
    QFile f(m_dir.filePath(QStringLiteral(".config/user-dirs.dirs")));
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("user-dirs.dirs");
    f.write(linhas);
}

QString TTesteInstalacao::Caminho(const QString& relativo) const
{
    return m_dir.filePath(relativo);
}

void TTesteInstalacao::Escreve(const QString& relativo, const QByteArray& conteudo) const
{
    const QString c = Caminho(relativo);
    QDir().mkpath(QFileInfo(c).absolutePath());
    QFile f(c);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("escrita");
    f.write(conteudo);
}

bool TTesteInstalacao::Existe(const QString& relativo) const
{
    return QFileInfo::exists(Caminho(relativo));
}

void TTesteInstalacao::CopiaBasesModelo() const
{
    const QString modelo = pastaModelo();
    for (const char* nome : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"}) {
        const QString n = QString::fromLatin1(nome);
        QFile::remove(Caminho(n));
        if (!QFile::copy(modelo + QLatin1Char('/') + n, Caminho(n)))
            throw std::runtime_error("copia do modelo");
        QFile(Caminho(n)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TTesteBanco::TTesteBanco()
{
    inst.CopiaBasesModelo();
    dm = std::make_unique<TDMPrincipal>(msg);
    dm->AtualizaDatabase();
    if (dm->bProblemas)
        throw std::runtime_error(("sem conexão: " + msg.Textos().join(QLatin1Char('\n'))).toStdString());
}

TTesteBanco::~TTesteBanco()
{
    dm.reset();
}

void TTesteBanco::Sql(const QString& sql)
{
    QSqlQuery q(dm->DBAUTO());
    Executa(q, sql);
}

QVariant TTesteBanco::Valor(const QString& sql)
{
    QSqlQuery q(dm->DBAUTO());
    Executa(q, sql);
    return q.next() ? q.value(0) : QVariant();
}

int RodaQuellox(const QString& pasta, const QStringList& argumentos, int limiteMs, QString* saida)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZAVOR_DIR"), pasta);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(QUELLOX_EXE), argumentos);
    if (!p.waitForFinished(limiteMs)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    if (saida)
        *saida = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
