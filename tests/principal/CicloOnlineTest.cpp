// The start's online checks of the main window against a MariaDB server of the test's own: the
// maker's messages (also on a station, also without a customer code) and the web survey, each on
// a worker, their ends shown on the window's thread; an unreachable maker shows nothing.
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "online/FrmEnquete.h"
#include "online/MensagensZavor.h"
#include "principal/CicloAtualizacao.h"
#include "support/Ambiente.h"
#include "support/ServidorHttp.h"
#include "support/ServidorMariaDB.h"

#include <QSignalSpy>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace testes_ciclo_online {

const QString kUsuario = QStringLiteral("zavor_inicio");
const QString kSenha = QStringLiteral("1n1c10-Onl!");

// The server is shared by the whole suite, while each test gets its own pair of databases on it, a
// local test database and a fresh TCicloAtualizacao. The two callbacks replace the windows: they
// only count message lists and record surveys, so a test can tell what would have been shown.
class CicloOnline : public ::testing::Test {
protected:
    static void SetUpTestSuite() { servidor = new TServidorMariaDB; }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override
    {
        // The counter is static because the server outlives each fixture and CREATE DATABASE fails
        // on a name already taken. It is raised here only, so the first test gets
        // inicio1_CHATONLINE and, below, inicio1_CTRLQUALIDADE.
        banco = QStringLiteral("inicio%1_CHATONLINE").arg(++bancos);
        qualidade = QStringLiteral("inicio%1_CTRLQUALIDADE").arg(bancos);
        // One unread message and survey 6, both addressed to 'ALL', are what a working connection
        // can find; TAB_CLI_ADM and TAB_ENQUETE_CLI start empty.
        servidor->Sql(QStringLiteral(
                          "CREATE DATABASE %1;\nUSE %1;\n"
                          "CREATE TABLE TAB_MSG_CLI_SIST (CM_COD_MSG INT NOT NULL, CM_COD_CLI_ADM INT, CM_LOGIN VARCHAR(15),"
                          " CM_LOGIN_HOME VARCHAR(15), CM_MSG_LIDA VARCHAR(1), CM_DAT_MSG VARCHAR(15), CM_ASU_NTO VARCHAR(50),"
                          " CM_MSG_MKT VARCHAR(1), CM_URL_MKT VARCHAR(255), CM_MSG VARCHAR(700));\n"
                          "INSERT INTO TAB_MSG_CLI_SIST VALUES (1, NULL, 'ALL', '', 'N', '30/12/2026', 'Aviso geral', 'S', '',"
                          " 'Bem-vindo');\n"
                          "CREATE TABLE TAB_CLI_ADM (CM_COD_CLI_ADM INT, CM_LOGIN VARCHAR(15), CM_VER_SAO VARCHAR(40),"
                          " CM_DAT_ULT_ACESSO DATETIME);\n"
                          "CREATE DATABASE %2;\nUSE %2;\n"
                          "CREATE TABLE TAB_CTR_ENQUETE_CLI (CM_COD_ENQUETE INT, CM_COD_CLI_ADM VARCHAR(10), CM_ONLINE VARCHAR(1));\n"
                          "CREATE TABLE TAB_ENQUETE_CLI (CM_COD_CLI_ADM VARCHAR(10), CM_COD_ENQUETE INT, CM_STA_TUS VARCHAR(20));\n"
                          "INSERT INTO TAB_CTR_ENQUETE_CLI VALUES (6, 'ALL', 'S');\n")
                          .arg(banco, qualidade));
        servidor->CriaUsuario(kUsuario, kSenha, banco);
        // The survey tables live in the second database, so the user is granted reading there
        // separately.
        servidor->Sql(QStringLiteral("GRANT SELECT ON %1.* TO '%2'@'127.0.0.1';").arg(qualidade, kUsuario));
        b.dm->sHOSTMYSQL = servidor->Host();
        b.dm->sPORTAMYSQL = QString::number(servidor->Porta());
        b.dm->sDATABASEMYSQL = banco;
        b.dm->sUSERMYSQL = kUsuario;
        b.dm->sPASSWORDMYSQL = kSenha;
        // The space, the ampersand and the plus sign are there for the survey page's query, where
        // each must be percent-encoded.
        b.dm->sLogado = QStringLiteral("ANA & CIA+1");
        Instalacao::GravaConfig(QStringLiteral("Online/Login"), QStringLiteral("OFICINA"));
        Instalacao::GravaConfig(QStringLiteral("Suporte/Host"), QStringLiteral("https://online.zavor.test"));
        // This buffer is shared outside the fixture, so text left by an earlier test would
        // otherwise show up in this one.
        MensagensZavor::Buffer().clear();
        ciclo = std::make_unique<TCicloAtualizacao>(*b.dm, nullptr);
        ciclo->MostraMensagens = [this] { ++listas; };
        ciclo->MostraEnquete = [this](int iCodEnquete, int iCodCliAdm) { enquetes << qMakePair(iCodEnquete, iCodCliAdm); };
    }
    void TearDown() override
    {
        // The callbacks write to listas and enquetes, which are declared after ciclo and so would
        // be destroyed before it. Ending it here keeps them alive for as long as it exists.
        ciclo.reset();
        MensagensZavor::Buffer().clear();
    }
    static TServidorMariaDB* servidor;
    static int bancos;
    TTesteBanco b;
    QString banco, qualidade;
    std::unique_ptr<TCicloAtualizacao> ciclo;
    int listas = 0;
    QList<QPair<int, int>> enquetes; // survey, customer
};

TServidorMariaDB* CicloOnline::servidor = nullptr;
int CicloOnline::bancos = 0;

TEST_F(CicloOnline, TheStartFetchesMessagesAndTheWebSurveyOnWorkers)
{
    b.dm->bEstacao = true; // messages come to stations too
    QSignalSpy mensagens(ciclo.get(), &TCicloAtualizacao::MensagensTerminadas);
    QSignalSpy enquete(ciclo.get(), &TCicloAtualizacao::EnqueteTerminada);
    EXPECT_FALSE(ciclo->MandaVersaoOnline(77)); // no report from a station
    // QSignalSpy::wait() succeeds only on a new emission, so a signal that has already arrived
    // must be looked for in the count first.
    ASSERT_TRUE(mensagens.count() > 0 || mensagens.wait(60000));
    ASSERT_TRUE(enquete.count() > 0 || enquete.wait(60000));
    EXPECT_EQ(ciclo->iQtdMsgNova, 1);
    EXPECT_EQ(listas, 1);
    EXPECT_TRUE(MensagensZavor::Buffer().contains(QLatin1String("<Assunto>Aviso geral</Assunto>")));
    EXPECT_EQ(ciclo->iCodEnquetePendente, 6);
    ASSERT_EQ(enquetes.size(), 1);
    // The callback gives survey then customer; Pagina below takes them the other way round.
    EXPECT_EQ(enquetes[0], qMakePair(6, 77));
    // Its page, for a survey the program cannot show itself.
    const QUrl url(TFrmEnqueteOnline::Pagina(77, 6, b.dm->sLogado));
    EXPECT_EQ(url.host(), QStringLiteral("online.zavor.test"));
    EXPECT_EQ(url.path(), QStringLiteral("/enquetes/responderenquete.php"));
    // A bare & would end the contato value after "ANA ", and a bare + may be read as a space.
    EXPECT_EQ(url.query(QUrl::FullyEncoded), QStringLiteral("cl=77&eq=6&contato=ANA%20%26%20CIA%2B1"));

    // Read here, the message no longer counts and nothing opens; without a code no survey.
    b.Sql(QStringLiteral("INSERT INTO TAB_MSG_LIDA (CM_COD_MSG, CM_COD_MSG_ON) VALUES (1, 1)"));
    ciclo->MandaVersaoOnline(-1);
    // The spy still holds the first run's signal, so its count proves nothing here; only a fresh
    // emission will do.
    ASSERT_TRUE(mensagens.wait(60000));
    EXPECT_EQ(ciclo->iQtdMsgNova, 0);
    // Both totals carry over from the first run: staying at 1 means the second run opened nothing.
    EXPECT_EQ(listas, 1);
    EXPECT_EQ(enquetes.size(), 1);
}

TEST_F(CicloOnline, AnUnreachableMakerLeavesTheBufferAndShowsNothing)
{
    // The old text and the count of 3 are markers: a failed fetch that cleared or reset either
    // would be noticed.
    MensagensZavor::Buffer() = QStringLiteral("<MSG>\n<Codigo>9</Codigo>\n</MSG>\n");
    ciclo->iQtdMsgNova = 3;
    // This replaces the port from SetUp after ciclo was built, so the test relies on the port
    // being read when the check runs.
    b.dm->sPORTAMYSQL = QString::number(TServidorHttp::PortaFechada());
    QSignalSpy mensagens(ciclo.get(), &TCicloAtualizacao::MensagensTerminadas);
    QSignalSpy enquete(ciclo.get(), &TCicloAtualizacao::EnqueteTerminada);
    ciclo->MandaVersaoOnline(77);
    ASSERT_TRUE(mensagens.count() > 0 || mensagens.wait(60000));
    // Both end signals are expected on failure too.
    ASSERT_TRUE(enquete.count() > 0 || enquete.wait(60000));
    EXPECT_EQ(ciclo->iQtdMsgNova, 3);
    EXPECT_EQ(MensagensZavor::Buffer(), QStringLiteral("<MSG>\n<Codigo>9</Codigo>\n</MSG>\n"));
    EXPECT_EQ(listas, 0);
    EXPECT_TRUE(enquetes.isEmpty());
    // Survey 6 is waiting on the server for this customer as well, so -1 comes from the failed
    // connection and not from a lack of surveys.
    EXPECT_EQ(ciclo->iCodEnquetePendente, -1);
}

} // namespace testes_ciclo_online
