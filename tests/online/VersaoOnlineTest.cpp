// The version check and the version report against a MariaDB server of the test's own standing in
// for the maker, an address that never answers and a closed port; the local record of the
// report on a real database.
#include "online/ServicoFabricante.h"
#include "online/VersaoOnline.h"
#include "support/Ambiente.h"
#include "support/EscutaLocal.h"
#include "support/ServidorHttp.h"
#include "support/ServidorMariaDB.h"

#include <QDate>

#include <gtest/gtest.h>

#include <unistd.h>

namespace testes_versao_online {

// Runs the version check and report against a real MariaDB server and against ports that refuse or
// stay silent, then tests the version comparison and the local record without that server. The
// remote tests share one server, but each gets a new database and a conexao that leads to it.
// Versao stores a release row, which Verifica reads through a service object and returns together
// with its decision. Manda goes the other way and updates the customer's row. Locally, DeveMandar
// decides from what RegistraEnvio stored before.
const QString kUsuario = QStringLiteral("zavor_versao");
const QString kSenha = QStringLiteral("V3rs4o-Onl1ne!");
const QString kAtual = QStringLiteral("2017.05.22-A");
// A well-formed MD5 has 32 hexadecimal digits; the refused rows below use one with 31 digits and
// one that begins with Z.
const QString kMD5 = QStringLiteral("900150983CD24FB0D6963F7D28E17F72");

TServidorMariaDB* servidor = nullptr;
// It only grows, so no two tests of one run share a database name.
int bancos = 0;

class VersaoOnlineRemota : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // GoogleTest can set the suite up again when tests are repeated; the check, with the reset
        // to null in the tear-down, gives one live server at a time.
        if (!servidor)
            servidor = new TServidorMariaDB;
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override
    {
        banco = QStringLiteral("zavor_chatonline_%1").arg(++bancos);
        // Customer 77 with login OFICINA is the only row a report can match. The one arg call
        // fills both places of %1.
        servidor->Sql(QStringLiteral(
                          "CREATE DATABASE %1;\nUSE %1;\n"
                          "CREATE TABLE TAB_VER_SAO (CM_REF_REN VARCHAR(40), CM_VER_SAO VARCHAR(40), CM_ONLINE VARCHAR(1),"
                          " CM_NAME VARCHAR(100), CM_MD5 VARCHAR(40), CM_URL_ZQV VARCHAR(255), CM_DIR_URL VARCHAR(255),"
                          " CM_HOST VARCHAR(100), CM_USER VARCHAR(50), CM_SEN_NHA VARCHAR(50), CM_DIR_FTP VARCHAR(100));\n"
                          "CREATE TABLE TAB_CLI_ADM (CM_COD_CLI_ADM INT, CM_LOGIN VARCHAR(15), CM_VER_SAO VARCHAR(40),"
                          " CM_DAT_ULT_ACESSO DATETIME);\n"
                          "INSERT INTO TAB_CLI_ADM VALUES (77, 'OFICINA', '2016.01.01-A', NULL);\n")
                          .arg(banco));
        servidor->CriaUsuario(kUsuario, kSenha, banco);
        // The report changes a row of TAB_CLI_ADM, so the user needs UPDATE, granted on this
        // test's database alone.
        servidor->Sql(QStringLiteral("GRANT UPDATE ON %1.* TO '%2'@'127.0.0.1';").arg(banco, kUsuario));
        conexao.sHost = servidor->Host();
        conexao.sPorta = QString::number(servidor->Porta());
        conexao.sBanco = banco;
        conexao.sUsuario = kUsuario;
        conexao.sSenha = kSenha;
    }
    void Versao(const QString& versao, const QString& online, const QString& md5, const QString& url,
                const QString& nome = QStringLiteral("QUELLOX.ZQV"))
    {
        // The insert names no columns, so the values follow the table's order, where the name
        // comes before the MD5 and the address. That is why arg() takes them in another order than
        // the parameters.
        servidor->Sql(QStringLiteral("INSERT INTO TAB_VER_SAO VALUES ('EXECUTAVEL17', '%1', '%2', '%3', '%4', '%5',"
                                     " 'http://zavor.test/util/', 'ftp.zavor.test', 'ftpuser', 'ftpsenha', 'versoes');")
                          .arg(versao, online, nome, md5, url),
                      banco);
    }
    QString banco;
    TConexaoOnline conexao;
};

TEST_F(VersaoOnlineRemota, OnlyAHigherWellFormedOfferedReleaseIsOffered)
{
    struct Caso {
        const char* versao;
        const char* online;
        QString md5;
        const char* url;
        bool bHttp;
        bool oferece;
        bool registra; // a log line says why it was not offered
    };
    // An equal or older release and one marked N are ordinary states and leave no log line; a
    // malformed version, MD5 or address does. 2017.05.22-B is offered because its letter is higher
    // than that of kAtual, and an MD5 in small letters is accepted.
    const QList<Caso> casos = {
        {"2018.01.10-A", "S", kMD5, "https://zavor.test/v/ATUALICAO.ZQV", true, true, false},
        {"2017.05.22-B", "S", kMD5.toLower(), "https://zavor.test/v/ATUALICAO.ZQV", true, true, false},
        {"2017.05.22-A", "S", kMD5, "https://zavor.test/v/ATUALICAO.ZQV", true, false, false},
        {"2016.12.01-A", "S", kMD5, "https://zavor.test/v/ATUALICAO.ZQV", true, false, false},
        {"2018.01.10-A", "N", kMD5, "https://zavor.test/v/ATUALICAO.ZQV", true, false, false},
        {"", "S", kMD5, "https://zavor.test/v/ATUALICAO.ZQV", true, false, true},
        {"2018.xx", "S", kMD5, "https://zavor.test/v/ATUALICAO.ZQV", true, false, true},
        {"2018.01.10-A", "S", QStringLiteral("900150983CD24FB0D6963F7D28E17F7"), "https://zavor.test/v/A.ZQV", true, false, true},
        {"2018.01.10-A", "S", QStringLiteral("Z00150983CD24FB0D6963F7D28E17F72"), "https://zavor.test/v/A.ZQV", true, false, true},
        {"2018.01.10-A", "S", kMD5, "file:///etc/passwd", true, false, true},
        {"2018.01.10-A", "S", kMD5, "", true, false, true},
        {"2018.01.10-A", "S", kMD5, "", false, true, false}, // by FTP the name and host are what count
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((QString::fromUtf8(c.versao) + QLatin1Char(' ') + QString::fromUtf8(c.online) + QLatin1Char(' ') + c.md5
                      + QLatin1Char(' ') + QString::fromUtf8(c.url))
                         .toStdString());
        // Removes the previous row's release, so the check finds exactly one.
        servidor->Sql(QStringLiteral("DELETE FROM TAB_VER_SAO;"), banco);
        Versao(QString::fromUtf8(c.versao), QString::fromUtf8(c.online), c.md5, QString::fromUtf8(c.url));
        auto servico = CriaServicoFabricanteMariaDB();
        VersaoOnline::TExigencias ex;
        ex.bHttp = c.bHttp;
        const VersaoOnline::TResultado r = VersaoOnline::Verifica(*servico, conexao, kAtual, ex);
        // This speaks of the connection, not of the release, so it holds for the malformed rows
        // too.
        EXPECT_TRUE(r.bServidorOnline);
        EXPECT_EQ(r.bNovaVersao, c.oferece);
        EXPECT_EQ(!r.sLog.isEmpty(), c.registra) << r.sLog.toStdString();
        // What the row says is handed over even when it is not offered.
        EXPECT_EQ(r.versao.sMD5, c.md5);
        EXPECT_EQ(r.versao.sNome, QStringLiteral("QUELLOX.ZQV"));
    }
}

TEST_F(VersaoOnlineRemota, ServerStatesAreToldApart)
{
    // No release row: the server answered, nothing offered.
    {
        auto servico = CriaServicoFabricanteMariaDB();
        const auto r = VersaoOnline::Verifica(*servico, conexao, kAtual, {});
        EXPECT_TRUE(r.bServidorOnline);
        EXPECT_FALSE(r.bNovaVersao);
    }
    // A valid newer release is stored first, so "nothing offered" in the cases below comes from
    // the failed connection and not from an empty table.
    Versao(QStringLiteral("2018.01.10-A"), QStringLiteral("S"), kMD5, QStringLiteral("https://zavor.test/a.zqv"));
    // A refused login, a closed port, and an address that takes the connection and never answers:
    // each ends, within the time-outs, with no server and nothing offered.
    TEscutaLocal mudo("MariaDB mudo");
    // Holds the connection open without sending a byte, looking every 10 ms whether to end, so the
    // client waits in vain for the server's greeting.
    mudo.Inicia([&mudo](int s) {
        while (!mudo.Fim())
            usleep(10000);
        (void)s;
    });
    struct Caso {
        const char* nome;
        QString porta;
        QString senha;
    };
    const QList<Caso> casos = {
        {"senha errada", QString::number(servidor->Porta()), QStringLiteral("errada")},
        {"porta fechada", QString::number(TServidorHttp::PortaFechada()), kSenha},
        {"sem resposta", QString::number(mudo.Porta()), kSenha},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Works on a copy; each case spoils only the port or the password and the rest stays
        // valid.
        TConexaoOnline x = conexao;
        x.sPorta = c.porta;
        x.sSenha = c.senha;
        // The time-outs are passed here, unlike in the other tests, because the silent port ends
        // only when one runs out.
        auto servico = CriaServicoFabricanteMariaDB(1, 1);
        const auto r = VersaoOnline::Verifica(*servico, x, kAtual, {});
        EXPECT_FALSE(r.bServidorOnline);
        EXPECT_FALSE(r.bNovaVersao);
        EXPECT_FALSE(servico->Erro().isEmpty());
    }
    // The handler loops until Fim() is true, so the listener is stopped once the last case is
    // done.
    mudo.Para();
}

TEST_F(VersaoOnlineRemota, TheReportCountsOnlyWhenTheMakersRowTookIt)
{
    struct Caso {
        const char* login;
        int codigo;
        bool aceito;
    };
    // Login and code must match the same row: OUTRA with 77 fails, and so does OFICINA with 78.
    const QList<Caso> casos = {{"OFICINA", 77, true}, {"OUTRA", 77, false}, {"OFICINA", 78, false},
                               {"OFICINA", 0, false}, {"OFICINA", -1, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.login) + " " + std::to_string(c.codigo));
        auto servico = CriaServicoFabricanteMariaDB();
        EXPECT_EQ(VersaoOnline::Manda(*servico, conexao, QString::fromUtf8(c.login), c.codigo, kAtual), c.aceito);
    }
    // A report again within the same second still counts: the row matched.
    auto servico = CriaServicoFabricanteMariaDB();
    // MariaDB by default counts changed rows, not matched ones. A second identical report may
    // change nothing, and must still not be read as refused.
    EXPECT_TRUE(VersaoOnline::Manda(*servico, conexao, QStringLiteral("OFICINA"), 77, kAtual));
    EXPECT_TRUE(VersaoOnline::Manda(*servico, conexao, QStringLiteral("OFICINA"), 77, kAtual));
}

TEST(VersaoOnline, VersionTextsCompareByTheirParts)
{
    struct Caso {
        const char* a;
        const char* b;
        int r; // 2: malformed
    };
    // The parts compare as numbers: 2017.10.01 is above 2017.9.30 because 10 > 9, though as plain
    // text it would sort below. A missing letter ranks under A, and the letter's case does not
    // matter.
    const QList<Caso> casos = {
        {"2017.05.22-A", "2017.05.22-A", 0}, {"2017.05.22-B", "2017.05.22-A", 1}, {"2017.05.22", "2017.05.22-A", -1},
        {"2017.10.01-A", "2017.9.30-A", 1},  {"2018.01.01", "2017.12.31-Z", 1},   {"2017.05.22-a", "2017.05.22-A", 0},
        {"", "2017.05.22-A", 2},             {"2017..05", "2017.05", 2},          {"v2017", "2017", 2},
        {"2017.05.22-A B", "2017", 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.a) + " ? " + c.b);
        // 99 is no possible result, so a comparison that succeeds without setting r fails below.
        int r = 99;
        const bool ok = VersaoOnline::Compara(QString::fromUtf8(c.a), QString::fromUtf8(c.b), r);
        if (c.r == 2) {
            // For malformed text only the return value counts; r is not looked at.
            EXPECT_FALSE(ok);
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_EQ(r, c.r);
    }
}

TEST(VersaoOnline, OneReportPerDayAndVersion)
{
    TTesteBanco b;
    // A fixed date keeps the test independent of the clock.
    const QDate hoje(2026, 12, 30);
    EXPECT_TRUE(VersaoOnline::DeveMandar(b.dm->DBAUTO(), 77, hoje, kAtual));
    // Nothing is recorded yet, so the refusal of 0 and -1 comes from the customer code alone.
    EXPECT_FALSE(VersaoOnline::DeveMandar(b.dm->DBAUTO(), 0, hoje, kAtual));
    EXPECT_FALSE(VersaoOnline::DeveMandar(b.dm->DBAUTO(), -1, hoje, kAtual));
    VersaoOnline::RegistraEnvio(b.dm->DBAUTO(), hoje, kAtual);
    EXPECT_FALSE(VersaoOnline::DeveMandar(b.dm->DBAUTO(), 77, hoje, kAtual));
    // With a report recorded for today, another day or another version is enough to make one due
    // again.
    EXPECT_TRUE(VersaoOnline::DeveMandar(b.dm->DBAUTO(), 77, hoje.addDays(1), kAtual));
    EXPECT_TRUE(VersaoOnline::DeveMandar(b.dm->DBAUTO(), 77, hoje, QStringLiteral("2018.01.10-A")));
    // The next report replaces the one row.
    VersaoOnline::RegistraEnvio(b.dm->DBAUTO(), hoje.addDays(1), kAtual);
    // The record holds only the latest report, so the table does not grow from day to day.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_ENVIO_VERSAO_ONLINE")).toInt(), 1);
    // The surviving row must be the new one: tomorrow's report now counts as sent.
    EXPECT_FALSE(VersaoOnline::DeveMandar(b.dm->DBAUTO(), 77, hoje.addDays(1), kAtual));
}

} // namespace testes_versao_online
