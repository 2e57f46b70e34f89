// A new installation starts from the build's model databases: copied to their place (on the server
// PC checked by its server), dated with the installation's day, with forced writes and
// the main cache already in their headers; a model that is no database is passed over for the
// scripts.
#include "database/DriverFirebird.h"
#include "database/FbApi.h"
#include "database/SchemaRunner.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "support/Ambiente.h"
#include "support/ServidorFirebird.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const QString kSenhaModelo = QStringLiteral("Modelo-Teste-7");
const fb::Credenciais kCred{QStringLiteral("SYSDBA"), kSenhaModelo};

// Runs f over an attachment of its own to the database named so.
template <class F>
void NoBanco(const QString& nome, F f)
{
    const QString con = QStringLiteral("modelo-teste");
    {
        fb::RegistraDriver();
        QSqlDatabase db = QSqlDatabase::addDatabase(fb::NomeDriver(), con);
        db.setDatabaseName(nome);
        db.setUserName(kCred.usuario);
        db.setPassword(kCred.senha);
        ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
        f(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(con);
}

// The build's model copied into a folder of the test's own, its install-day rows dated long ago
// (as a model made months before a shop installs it).
struct TModelo {
    TModelo()
    {
        for (const char* n : {"ZAVOR", "LOG", "FOTOS"}) {
            const QString de = QStringLiteral(QUELLOX_MODELO "/") + QString::fromLatin1(n) + QStringLiteral(".CDB");
            const QString para = Arquivo(QString::fromLatin1(n), QStringLiteral(".CDB"));
            if (!QFile::copy(de, para))
                throw std::runtime_error("o modelo do build não está lá");
            QFile(para).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        NoBanco(Arquivo(QStringLiteral("ZAVOR"), QStringLiteral(".CDB")), [](QSqlDatabase db) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_DAT_CAD = DATE '2020-01-02' WHERE CM_COD_CLI = 1")));
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE TAB_CAD_BCO SET CM_DATA_SALDO = DATE '2020-01-02' WHERE CM_COD_BCO = 1")));
        });
    }
    QString Arquivo(const QString& base, const QString& ext) const { return dir.filePath(base + ext); }
    QTemporaryDir dir;
};

struct TInstalacaoModelo {
    TInstalacaoModelo(bool bServidor, const QString& pastaModelo)
    {
        if (bServidor) {
            srv.emplace(kSenhaModelo);
            inst.Escreve(QStringLiteral("Firebird20.txt"));
            Instalacao::GravaConfig(QStringLiteral("Firebird/Conf"), srv->Conf());
        }
        Instalacao::GravaSegredo(QStringLiteral("BancoDeDados/SenhaSYSDBA"), kSenhaModelo);
        dm = std::make_unique<TDMPrincipal>(msg);
        dm->sCaminhoPrograma = inst.Caminho(QStringLiteral("Quellox"));
        dm->sPastaModelo = pastaModelo;
        dm->bLogAbertura = true;
    }
    ~TInstalacaoModelo() { dm.reset(); }
    QStringList Arquivos() const
    {
        return {inst.Caminho(srv ? QStringLiteral("DB/ZAVOR.CDB") : QStringLiteral("ZAVOR.CDB")),
                inst.Caminho(QStringLiteral("LOG.CDB")), inst.Caminho(QStringLiteral("FOTOS.CDB"))};
    }
    QString Nome(const QString& arquivo) const { return srv ? srv->Nome(arquivo) : arquivo; }
    // How many scripts a run of the pending ones ran, over the three databases.
    int ScriptsExecutados()
    {
        int feitos = 0;
        EXPECT_TRUE(dm->ExecutaScriptsPendentes([&](int n, int, const QString&) { feitos = std::max(feitos, n); }))
            << msg.Textos().join(QLatin1Char('\n')).toStdString();
        return feitos;
    }

    std::optional<TServidorFirebird> srv;
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    std::unique_ptr<TDMPrincipal> dm;
};

class ModeloBanco : public ::testing::TestWithParam<bool> {};

} // namespace

// The three databases come from the model: nothing left for the scripts, forced writes on, the
// main cache in the header, the two rows the scripts date dated today; beside the program the
// files are the user's alone.
TEST_P(ModeloBanco, ANewInstallationStartsFromTheModel)
{
    const TModelo modelo;
    TInstalacaoModelo t(GetParam(), modelo.dir.path());
    t.dm->AtualizaDatabase();
    ASSERT_FALSE(t.dm->bProblemas) << t.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(t.ScriptsExecutados(), 0) << PassosDoLog(t.inst.Pasta()).join(QLatin1Char('\n')).toStdString();
    const QStringList arquivos = t.Arquivos();
    for (const QString& a : arquivos) {
        SCOPED_TRACE(a.toStdString());
        const fb::TPropriedadesBanco p = fb::Propriedades(t.Nome(a), kCred);
        EXPECT_TRUE(p.escritasForcadas);
        EXPECT_EQ(p.tamanhoPagina, fb::kTamanhoPagina);
        EXPECT_EQ(p.paginasCache, a == arquivos.first() ? fb::PaginasCachePrincipal(fb::kTamanhoPagina) : 0);
        EXPECT_FALSE(QFile::exists(a + QStringLiteral(".novo")));
        if (!GetParam())
            EXPECT_EQ(QFile(a).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    }
    QSqlQuery q(t.dm->DBAUTO());
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT (SELECT CM_DAT_CAD FROM TAB_CAD_CLI WHERE CM_COD_CLI = 1), "
                                      "(SELECT CM_DATA_SALDO FROM TAB_CAD_BCO WHERE CM_COD_BCO = 1), CURRENT_DATE FROM RDB$DATABASE"))
                && q.next());
    EXPECT_EQ(q.value(0).toDate(), q.value(2).toDate());
    EXPECT_EQ(q.value(1).toDate(), q.value(2).toDate());
    EXPECT_EQ(TSchemaRunner(t.dm->DBAUTO(), QStringLiteral("main")).Versao(),
              TSchemaRunner::ScriptsCompilados(QStringLiteral("main")).constLast().numero);
}

// A model the engine cannot open (a damaged copy beside the program), or none at all: the
// database is made by its scripts, and nothing of the attempt is left beside it.
TEST_P(ModeloBanco, AModelThatIsNoDatabaseLeavesTheScriptsToMakeIt)
{
    for (const bool bVazia : {false, true}) {
        SCOPED_TRACE(bVazia ? "no model" : "a damaged model");
        QTemporaryDir pasta;
        if (!bVazia) {
            for (const char* n : {"ZAVOR.CDB", "LOG.CDB", "FOTOS.CDB"}) {
                QFile f(pasta.filePath(QString::fromLatin1(n)));
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(QByteArray(64 * 1024, 'x'));
            }
        }
        TInstalacaoModelo t(GetParam(), pasta.path());
        t.dm->AtualizaDatabase();
        ASSERT_FALSE(t.dm->bProblemas) << t.msg.Textos().join(QLatin1Char('\n')).toStdString();
        // Made by the scripts instead, whole, before the login's run, which finds none to run.
        EXPECT_EQ(TSchemaRunner(t.dm->DBAUTO(), QStringLiteral("main")).Versao(),
                  TSchemaRunner::ScriptsCompilados(QStringLiteral("main")).constLast().numero);
        EXPECT_EQ(t.ScriptsExecutados(), 0);
        for (const QString& a : t.Arquivos()) {
            EXPECT_TRUE(fb::Propriedades(t.Nome(a), kCred).escritasForcadas) << a.toStdString();
            EXPECT_FALSE(QFile::exists(a + QStringLiteral(".novo"))) << a.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EmbutidoEServidor, ModeloBanco, ::testing::Values(false, true),
                         [](const auto& i) { return i.param ? std::string("Servidor") : std::string("Embutido"); });

// The model's rows are dated the day the build ran its scripts; the installation redates those
// the scripts date with CURRENT_DATE. A script that dates another row must be redated too.
TEST(ModeloBancoDatas, EveryRowTheScriptsDateIsRedatedAtInstallation)
{
    static const QRegularExpression data(QStringLiteral("CURRENT_DATE|CURRENT_TIMESTAMP|CURRENT_TIME|'NOW'|'TODAY'"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression escrita(QStringLiteral("^\\s*(?:INSERT\\s+INTO|UPDATE|UPDATE\\s+OR\\s+INSERT\\s+INTO)\\s+(\\w+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression comentario(QStringLiteral("--[^\\n]*"));
    QSet<QString> tabelas;
    for (const char* serie : {"main", "log", "fotos"}) {
        for (const TScript& sc : TSchemaRunner::ScriptsCompilados(QString::fromLatin1(serie))) {
            for (QString c : TSchemaRunner::DivideComandos(sc.texto)) {
                c.remove(comentario);
                const auto m = escrita.match(c);
                if (m.hasMatch() && data.match(c).hasMatch())
                    tabelas.insert(m.captured(1).toUpper() + QLatin1Char(' ') + QString::fromLatin1(serie));
            }
        }
    }
    EXPECT_EQ(tabelas, (QSet<QString>{QStringLiteral("TAB_CAD_CLI main"), QStringLiteral("TAB_CAD_BCO main")}));
}
