#include "support/Ambiente.h"

#include "products/FilaSufixos.h"

#include "database/ErroBanco.h"
#include "database/FbApi.h"
#include "database/SchemaRunner.h"
#include "core/Instalacao.h"
#include "core/Codificacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>

#include <csignal>

#include <latch>
#include <stdexcept>

namespace {

constexpr int kPaginasCacheTestes = 2048;

// The model databases, made once per test program in a folder of its own as a new installation
// makes them: from the build's model, and any script newer than it run over it.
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
            dm.sPastaModelo = QStringLiteral(QUELLOX_MODELO);
            dm.AtualizaDatabase();
            if (dm.bProblemas || !dm.ExecutaScriptsPendentes())
                throw std::runtime_error(("falha ao criar as bases modelo: " + msg.Textos().join(QLatin1Char('\n'))).toStdString());
        }
        // The shop's main cache (128 MB, in the header) is set up and torn down at every opening
        // of a copy, and a case opens its copy once: on databases of a few MB that cost more
        // processor time than most cases. The engine's default serves them, and the tests of the
        // header itself make their own databases.
        fb::DefinePaginasCache(dir.filePath(QStringLiteral("ZAVOR.CDB")),
                               {QStringLiteral("SYSDBA"), Instalacao::SenhaBD()}, kPaginasCacheTestes);
        if (antigo.isEmpty())
            qunsetenv("ZAVOR_DIR");
        else
            qputenv("ZAVOR_DIR", antigo);
        feito = true;
    }
    return dir.path();
}

} // namespace

QString BancoAntesDoScript(TDMPrincipal& dm, const TMensagensRoteiro& msg, int numero)
{
    // The empty main database an older first start left for the login's scripts (a new one is
    // made whole by them before it is named).
    if (const QString zavor = Instalacao::Arquivo(QStringLiteral("ZAVOR.CDB")); !QFileInfo::exists(zavor))
        fb::CriaBanco(zavor, {QStringLiteral("SYSDBA"), Instalacao::SenhaBD()});
    dm.AtualizaDatabase();
    if (dm.bProblemas)
        return msg.Textos().join(QLatin1Char('\n'));
    QList<TScript> antes;
    for (const TScript& sc : TSchemaRunner::ScriptsCompilados(QStringLiteral("main")))
        if (sc.numero < numero)
            antes << sc;
    const TResultadoScripts r = TSchemaRunner(dm.DBAUTO(), antes).ExecutaPendentes();
    return r.ok ? QString() : r.scriptFalho + QStringLiteral(": ") + r.erro;
}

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
    // No NF-e window of a test asks a real authority for its status; the tests of the emission
    // that want it say so.
    dm->bConsultaStatus = false;
    dm->AtualizaDatabase();
    if (dm->bProblemas)
        throw std::runtime_error(("sem conexão: " + msg.Textos().join(QLatin1Char('\n'))).toStdString());
}

TTesteBanco::~TTesteBanco()
{
    // The finder's suffix worker an import started runs on a connection of its own to this
    // installation's database: it ends before the database goes.
    FilaSufixos::Para();
    dm.reset();
}

void TTesteBanco::SemMontadorasEBancosIniciais()
{
    Sql(QStringLiteral("DELETE FROM TAB_MONTADORA"));
    Sql(QStringLiteral("DELETE FROM TAB_BCO"));
}

void TTesteBanco::SemBandeirasIniciais()
{
    Sql(QStringLiteral("DELETE FROM TAB_CAD_BND"));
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

namespace {
void executaComValores(QSqlQuery& q, const QString& sql, const QVariantList& valores)
{
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
}
} // namespace

QVariantMap LinhaBanco(TDMPrincipal& dm, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(dm.DBAUTO());
    executaComValores(q, sql, valores);
    QVariantMap m;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            m.insert(q.record().fieldName(i), q.value(i));
    return m;
}

void TTesteBanco::Sql(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(dm->DBAUTO());
    executaComValores(q, sql, valores);
}

QVariant TTesteBanco::Valor(const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(dm->DBAUTO());
    executaComValores(q, sql, valores);
    return q.next() ? q.value(0) : QVariant();
}

QVariantMap TTesteBanco::Linha(const QString& sql, const QVariantList& valores)
{
    return LinhaBanco(*dm, sql, valores);
}

namespace {

void iniciaQuellox(QProcess& p, const QString& pasta, const QStringList& argumentos, const QString& programa = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZAVOR_DIR"), pasta);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa.isEmpty() ? QStringLiteral(QUELLOX_EXE) : programa, argumentos);
}

int fimDe(QProcess& p, int limiteMs)
{
    if (!p.waitForFinished(limiteMs)) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

const QString kMarcaJanela = QStringLiteral("temp[50].xml");

} // namespace

QStringList PassosDoLog(const QString& pasta)
{
    QFile f(QDir(pasta).filePath(QStringLiteral("LOGABERTURA.TXT")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList passos;
    for (const QString& l : Codificacao::DeWindows1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        passos << l.section(QLatin1Char(';'), 0, 0);
    return passos;
}

int RodaQuellox(const QString& pasta, const QStringList& argumentos, int limiteMs, QString* saida)
{
    QProcess p;
    iniciaQuellox(p, pasta, argumentos);
    const int codigo = fimDe(p, limiteMs);
    if (saida)
        *saida = QString::fromLocal8Bit(p.readAll());
    return codigo;
}

QString QuelloxSemModelo()
{
    static QTemporaryDir dir;
    const QString copia = dir.filePath(QStringLiteral("Quellox"));
    if (!QFileInfo::exists(copia) && !QFile::copy(QStringLiteral(QUELLOX_EXE), copia))
        throw std::runtime_error("cópia do programa");
    return copia;
}

TQuelloxRodando::TQuelloxRodando(const QString& pasta, const QStringList& argumentos, const QString& programa)
    : m_pasta(pasta), m_p(new QProcess)
{
    QFile marca(QDir(pasta).filePath(kMarcaJanela));
    if (!marca.open(QIODevice::WriteOnly))
        throw std::runtime_error("temp[50].xml");
    marca.close();
    iniciaQuellox(*m_p, pasta, argumentos, programa);
}

TQuelloxRodando::~TQuelloxRodando()
{
    if (m_p->state() != QProcess::NotRunning) {
        m_p->kill();
        m_p->waitForFinished();
    }
    delete m_p;
}

bool TQuelloxRodando::AguardaJanela(int limiteMs)
{
    const QString marca = QDir(m_pasta).filePath(kMarcaJanela);
    (void)QTest::qWaitFor([&] { return !QFileInfo::exists(marca) || m_p->state() == QProcess::NotRunning; }, limiteMs);
    return !QFileInfo::exists(marca) && m_p->state() != QProcess::NotRunning;
}

bool TQuelloxRodando::AguardaPasso(const QString& passo, int limiteMs)
{
    bool achou = false;
    (void)QTest::qWaitFor(
        [&] {
            achou = PassosDoLog(m_pasta).contains(passo);
            return achou || m_p->state() == QProcess::NotRunning;
        },
        limiteMs);
    // It may have ended just after writing the step.
    return achou || PassosDoLog(m_pasta).contains(passo);
}

void TQuelloxRodando::Envia(int sinal)
{
    if (m_p->processId() > 0)
        ::kill(static_cast<pid_t>(m_p->processId()), sinal);
}

int TQuelloxRodando::Fim(int limiteMs)
{
    return fimDe(*m_p, limiteMs);
}

QString TQuelloxRodando::Saida()
{
    return QString::fromLocal8Bit(m_p->readAll());
}

std::vector<std::string> EstacoesJuntas(int n, const std::function<void(TDMPrincipal& dm, int estacao)>& estacao)
{
    std::latch juntas(n);
    std::vector<std::string> erros(static_cast<size_t>(n));
    std::vector<std::unique_ptr<QThread>> estacoes;
    for (int i = 0; i < n; ++i)
        estacoes.emplace_back(QThread::create([&, i] {
            // Each station's module and connections live in its own thread, as in its own process.
            TMensagensRoteiro msg;
            TDMPrincipal dm(msg);
            dm.AtualizaDatabase();
            juntas.arrive_and_wait();
            try {
                if (dm.bProblemas)
                    throw std::runtime_error(msg.Textos().join(QLatin1Char('\n')).toStdString());
                estacao(dm, i);
            } catch (const std::exception& e) {
                erros[static_cast<size_t>(i)] = e.what();
            }
        }));
    for (auto& t : estacoes)
        t->start();
    for (auto& t : estacoes)
        t->wait();
    return erros;
}
