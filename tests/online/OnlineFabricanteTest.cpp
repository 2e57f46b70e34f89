// The maker's messages, remote-support consent and form surveys against a MariaDB server of the
// test's own standing in for the maker (its online-service and quality-control databases), with
// the installation's side on a real database; and TLS to the maker verified against a CA of the
// test's own.
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "online/ConectaMYSQL.h"
#include "online/Enquetes.h"
#include "online/FrmAcessoRemoto.h"
#include "online/FrmEnquete.h"
#include "online/FrmMsgZavor.h"
#include "online/MensagensZavor.h"
#include "online/ServicoFabricante.h"
#include "support/Ambiente.h"
#include "support/CacheTestes.h"
#include "support/EscutaLocal.h"
#include "support/Janela.h"
#include "support/Processo.h"
#include "support/ServidorHttp.h"
#include "support/PkiFiscal.h"
#include "support/ServidorMariaDB.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QDesktopServices>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace testes_online_fabricante {

// The one account the client code signs in with, both on the suite's shared server and on the
// servers the TLS tests start for themselves.
const QString kUsuario = QStringLiteral("zavor_online");
// Kept distinctive on purpose of the last TLS test, which searches the error text for this string
// to be sure a failed connection does not show the password.
const QString kSenha = QStringLiteral("0nl1ne-Fabr!");

// One server process serves the whole suite, since starting one per test would be slow. It is null
// outside the suite, and the tests written with plain TEST do not use it.
TServidorMariaDB* servidor = nullptr;
// Goes up at every SetUp and is not reset, so two tests on the shared server get different
// database names: cli1_CHATONLINE, then cli2_CHATONLINE.
int bancos = 0;

// The case tables hold plain char pointers, which QStringLiteral cannot take. Their accented
// Portuguese is UTF-8, so a Latin-1 conversion would make every comparison with "Necessário" fail.
QString texto(const char* s)
{
    return QString::fromUtf8(s);
}

// The outside browser as the test sees it: the addresses it was asked to open.
class TAbridorOnline : public QObject {
    Q_OBJECT
public:
    // Kept in the order of opening, so one comparison of the list shows both what was opened and
    // that nothing else was.
    QList<QUrl> abertas;
    // QDesktopServices finds this method by its name at run time, so it must stay invokable and
    // keep the name given to setUrlHandler. The moc include at the end of the file is there for
    // this class.
    Q_INVOKABLE void abre(const QUrl& u) { abertas.append(u); }
};

// Google Test builds a new object of this class for each test, so the local side in b starts
// afresh, while the server is shared and is kept apart by new database names.
class OnlineFabricante : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The check lets the function run twice without starting a second server, which happens
        // when another suite derives from this one.
        if (!servidor)
            servidor = new TServidorMariaDB;
    }
    static void TearDownTestSuite()
    {
        // Setting the pointer back to null matters when the tests are repeated in one process: the
        // next SetUpTestSuite then starts a new server instead of keeping a dangling pointer.
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override
    {
        const int n = ++bancos;
        banco = QStringLiteral("cli%1_CHATONLINE").arg(n);
        qualidade = QStringLiteral("cli%1_CTRLQUALIDADE").arg(n);
        // Customer 77 starts as not authorized, with JOSE DA SILVA as the person who refused; the
        // consent test reads exactly that. The customer code is a number in the first database and
        // text in the second, hence 77 in some inserts and '77' in others. CM_RESP holds 20
        // characters, a limit the form survey test exceeds deliberately. The first database names
        // InnoDB because a refused submission must leave the earlier answers standing, and an
        // engine without transactions could not undo a half-done one.
        servidor->Sql(QStringLiteral(
                          "CREATE DATABASE %1;\nUSE %1;\n"
                          "CREATE TABLE TAB_CLI_ADM (CM_COD_CLI_ADM INT, CM_LOGIN VARCHAR(15), CM_VER_SAO VARCHAR(40),"
                          " CM_DAT_ULT_ACESSO DATETIME, CM_SITU_AR VARCHAR(20), CM_NOME_AUT_AR VARCHAR(100),"
                          " CM_CPF_AUT_AR VARCHAR(20), CM_DAT_AUT_AR VARCHAR(20), CM_NOME_NAUT_AR VARCHAR(100),"
                          " CM_CPF_NAUT_AR VARCHAR(20), CM_DAT_NAUT_AR VARCHAR(20)) ENGINE=InnoDB;\n"
                          "INSERT INTO TAB_CLI_ADM VALUES (77, 'OFICINA', '', NULL, 'NAO AUTORIZADO', '', '', '', 'JOSE DA SILVA',"
                          " '11144477735', '01/02/2026 10:00');\n"
                          "CREATE TABLE TAB_MSG_CLI_SIST (CM_COD_MSG INT NOT NULL, CM_COD_CLI_ADM INT, CM_LOGIN VARCHAR(15),"
                          " CM_LOGIN_HOME VARCHAR(15), CM_MSG_LIDA VARCHAR(1), CM_DAT_MSG VARCHAR(15), CM_ASU_NTO VARCHAR(50),"
                          " CM_MSG_MKT VARCHAR(1), CM_URL_MKT VARCHAR(255), CM_MSG VARCHAR(700)) ENGINE=InnoDB;\n"
                          "CREATE TABLE TAB_CAD_EQT (CM_COD_EQT INT, CM_DAT_EQT VARCHAR(10), CM_TIT_ULO VARCHAR(50),"
                          " CM_QTD_RESP INT) ENGINE=InnoDB;\n"
                          "CREATE TABLE TAB_PERG_EQT (CM_COD_PERG INT, CM_COD_EQT INT, CM_PER_GNT VARCHAR(200),"
                          " CM_TIPO VARCHAR(15), CM_OUTROS VARCHAR(1)) ENGINE=InnoDB;\n"
                          "CREATE TABLE TAB_RESP_PERG (CM_COD_RESP_PERG INT, CM_COD_PERG INT, CM_COD_EQT INT,"
                          " CM_DES_CRI VARCHAR(150), CM_TIPO VARCHAR(15), CM_VALOR_RESP VARCHAR(150), CM_ALT_URA INT)"
                          " ENGINE=InnoDB;\n"
                          "CREATE TABLE TAB_CAD_RESP_EQT (CM_COD_EQT INT, CM_COD_PERG INT, CM_COD_CLI_ADM INT,"
                          " CM_LOGIN VARCHAR(15), CM_DAT_ENV VARCHAR(10), CM_RESP VARCHAR(20), CM_OUTROS VARCHAR(150))"
                          " ENGINE=InnoDB;\n"
                          "CREATE DATABASE %2;\nUSE %2;\n"
                          "CREATE TABLE TAB_CTR_ENQUETE_CLI (CM_COD_ENQUETE INT, CM_COD_CLI_ADM VARCHAR(10),"
                          " CM_ONLINE VARCHAR(1));\n"
                          "CREATE TABLE TAB_ENQUETE_CLI (CM_COD_CLI_ADM VARCHAR(10), CM_COD_ENQUETE INT,"
                          " CM_STA_TUS VARCHAR(20));\n")
                          .arg(banco, qualidade));
        // The account has to exist before the grants below can name it.
        servidor->CriaUsuario(kUsuario, kSenha, banco);
        // The second database is granted for reading alone. The web survey window test depends on
        // that: closing the survey fails there until the test itself grants INSERT and UPDATE.
        servidor->Sql(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1.* TO '%3'@'127.0.0.1';\n"
                                     "GRANT SELECT ON %2.* TO '%3'@'127.0.0.1';")
                          .arg(banco, qualidade, kUsuario));
        // From here the connection data live in b.dm, and both conexao() and the windows take them
        // from there. A test imitates a wrong password or an unreachable maker by changing these
        // members before it builds the object to be tested.
        b.dm->sHOSTMYSQL = servidor->Host();
        b.dm->sPORTAMYSQL = QString::number(servidor->Porta());
        b.dm->sDATABASEMYSQL = banco;
        b.dm->sUSERMYSQL = kUsuario;
        b.dm->sPASSWORDMYSQL = kSenha;
        Instalacao::GravaConfig(QStringLiteral("Online/Login"), QStringLiteral("OFICINA"));
        // The customer code the client works with, matching the row inserted above. The file ends
        // in CR LF and the code is still expected to read as "77". Tests that write 78 here get a
        // customer without a row in TAB_CLI_ADM.
        b.inst.Escreve(QStringLiteral("CodCli.txt"), "77\r\n");
        // The buffer is static and outlives the fixture, so it is emptied before and after each
        // test; otherwise one test's messages would show up in the next one's list.
        MensagensZavor::Buffer().clear();
    }
    void TearDown() override { MensagensZavor::Buffer().clear(); }
    // Puts one message at the maker, with the subject built from its code ("Assunto 10"). cli goes
    // in without quotes, so "NULL" becomes an SQL NULL, meaning no particular customer, while "77"
    // becomes a number. The other texts stand between quotes as given and must hold no apostrophe.
    void Mensagem(int codigo, const QString& cli, const char* login, const char* home, const char* lida, const char* mkt,
                  const QString& url = {}, const QString& msg = QStringLiteral("texto"))
    {
        // All eight values are strings so that the one arg() call replaces them in a single pass;
        // with chained calls, a percent sign and digit inside url or msg would be taken for a
        // placeholder.
        servidor->Sql(QStringLiteral("INSERT INTO TAB_MSG_CLI_SIST VALUES (%1, %2, '%3', '%4', '%5', '30/12/2026',"
                                     " 'Assunto %1', '%6', '%7', '%8');")
                          .arg(QString::number(codigo), cli, texto(login), texto(home), texto(lida), texto(mkt), url, msg),
                      banco);
    }
    // Reads b.dm at the moment of the call, so it reflects changes a test made to port or
    // password. Callers that need the quality-control tables replace sBanco in the copy they get.
    TConexaoOnline conexao() const { return TConexaoOnline::DoPrincipal(*b.dm); }
    // Asks the server directly instead of going through the code under test, so it shows what was
    // really stored. It adds the semicolon itself and looks in the first database; queries on the
    // other one call Valor with its name.
    QString lidoDoServidor(const QString& sql) { return servidor->Valor(sql + QLatin1Char(';'), banco); }
    // Counts whole messages that match exactly, punctuation included, among those b.msg has
    // recorded since the test began. An expected 1 therefore also proves that the message was not
    // repeated.
    int ditas(const QString& t) const { return int(b.msg.Textos().count(t)); }

    TTesteBanco b;
    QString banco, qualidade;
};

TEST_F(OnlineFabricante, MessagesAreCountedAndListedAsTheMakerAndTheLocalMarksSay)
{
    // CM_COD_MSG_ON carries the maker's code and CM_COD_MSG the local one. These two marks make 13
    // a message read here and 14 a survey answered here, whatever the maker's own mark says.
    b.Sql(QStringLiteral("INSERT INTO TAB_MSG_LIDA (CM_COD_MSG, CM_COD_MSG_ON) VALUES (1, 13)"));
    b.Sql(QStringLiteral("INSERT INTO TAB_MSG_LIDA (CM_COD_MSG, CM_COD_MSG_ON) VALUES (2, 14)"));
    Mensagem(10, QStringLiteral("77"), "", "", "N", "P");        // personal, unread
    Mensagem(11, QStringLiteral("NULL"), "ALL", "", "S", "S");   // general, read at the maker
    Mensagem(12, QStringLiteral("78"), "", "", "N", "P");        // another customer's
    Mensagem(13, QStringLiteral("NULL"), "", "OFICINA", "G", "P"); // read here
    Mensagem(14, QStringLiteral("NULL"), "ALL", "", "N", "E", QStringLiteral("5")); // survey answered here
    Mensagem(15, QStringLiteral("NULL"), "ALL", "", "N", "E", QStringLiteral("6")); // survey not answered

    // The link connects while it is being built and reports failure in bProblemas, so that is
    // checked before anything is asked of it.
    TFrmConexaoMYSQL link(*b.dm);
    ASSERT_FALSE(link.bProblemas);
    EXPECT_EQ(link.sCodCliADM, QStringLiteral("77"));
    EXPECT_TRUE(link.TemMsg(QStringLiteral("OFICINA")));
    // Counts the unread messages, not the listed ones: 10 and 15. Message 11 is read at the maker,
    // 12 belongs to customer 78, and 13 and 14 have local marks.
    EXPECT_EQ(link.iQtdMsg, 2);
    // A reference to the live buffer, not a copy: the next TemMsg changes what it shows, so the
    // codes are collected before that call.
    const QString& blocos = MensagensZavor::Buffer();
    QStringList codigos;
    for (const QString& linha : blocos.split(QLatin1Char('\n')))
        if (linha.startsWith(QLatin1String("<Codigo>")))
            codigos << MensagensZavor::DevolveValorNode(QStringLiteral("Codigo"), linha);
    // Highest code first. Being read does not take a message off the list, so 13 and 11 stay, but
    // an answered survey does, so 14 is gone. Message 12 is not this customer's.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("15"), QStringLiteral("13"), QStringLiteral("11"), QStringLiteral("10")}));

    // With no unread message the buffer still holds the read ones.
    servidor->Sql(QStringLiteral("UPDATE TAB_MSG_CLI_SIST SET CM_MSG_LIDA = 'S';"), banco);
    // The update above already makes survey 15 read at the maker; it takes this local mark to drop
    // it from the buffer, as the last check expects.
    b.Sql(QStringLiteral("INSERT INTO TAB_MSG_LIDA (CM_COD_MSG, CM_COD_MSG_ON) VALUES (3, 15)"));
    // False here means nothing unread, not an empty list. A failed connection also gives false, so
    // callers cannot tell the two apart by this result; bProblemas does that.
    EXPECT_FALSE(link.TemMsg(QStringLiteral("OFICINA")));
    EXPECT_EQ(link.iQtdMsg, 0);
    EXPECT_TRUE(MensagensZavor::Buffer().contains(QLatin1String("<Codigo>10</Codigo>")));
    EXPECT_FALSE(MensagensZavor::Buffer().contains(QLatin1String("<Codigo>15</Codigo>")));
}

TEST_F(OnlineFabricante, TheListKeepsFiveHundredCharactersAndCutsAtALessThanSign)
{
    // Fills the 700 characters the maker's column can hold, so the cut down to 500 comes from the
    // client and not from the database.
    const QString longo = QString(QLatin1Char('a')).repeated(700);
    Mensagem(20, QStringLiteral("77"), "", "", "N", "P", {}, longo);
    Mensagem(21, QStringLiteral("77"), "", "", "N", "P", {}, QStringLiteral("antes < depois"));
    TFrmConexaoMYSQL link(*b.dm);
    ASSERT_TRUE(link.TemMsg(QStringLiteral("OFICINA")));
    // The path of a message: TemMsg fills the buffer, CriaPaineis moves it to the local database
    // and empties the buffer, and Linhas reads it back from there. Without TemMsg first there
    // would be nothing to move.
    MensagensZavor::CriaPaineis(*b.dm, MensagensZavor::Buffer());
    EXPECT_TRUE(MensagensZavor::Buffer().isEmpty());
    const QList<MensagensZavor::TLinha> linhas = MensagensZavor::Linhas(b.dm->DBAUTO());
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].iCodigo, 21);
    // The messages travel as tagged text, where a less-than sign starts the next tag. "antes <
    // depois" is therefore read up to the sign, and the blank before it stays.
    EXPECT_EQ(linhas[0].sTexto, QStringLiteral("antes "));
    EXPECT_EQ(linhas[1].sTexto, longo.left(500));
    // A tag that is missing from the block gives "N/A", not an empty string, so code that tests
    // for a missing address must compare with that text.
    EXPECT_EQ(MensagensZavor::DevolveValorNode(QStringLiteral("URL"), QStringLiteral("<MSG><Codigo>1</Codigo>")),
              QStringLiteral("N/A"));
}

TEST_F(OnlineFabricante, TheListReadsDeletesAndRefusesAsEachKindSays)
{
    Mensagem(30, QStringLiteral("77"), "", "", "N", "P", {}, QStringLiteral("pessoal"));
    Mensagem(31, QStringLiteral("NULL"), "ALL", "", "N", "S", {}, QStringLiteral("geral"));
    Mensagem(32, QStringLiteral("78"), "", "", "N", "P");
    Instalacao::GravaConfig(QStringLiteral("Online/Site"), QStringLiteral("https://zavor.test"));
    Mensagem(33, QStringLiteral("NULL"), "ALL", "", "N", "S", QStringLiteral("https://intruso.test/pagina"));
    Mensagem(34, QStringLiteral("NULL"), "ALL", "", "N", "S", QStringLiteral("https://www.zavor.test/novidade"));
    TAbridorOnline abridor;
    const QList<QUrl>& abertas = abridor.abertas;
    // Catches the https addresses that would otherwise start a real browser on the machine running
    // the tests.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &abridor, "abre");

    TFrmConexaoMYSQL link(*b.dm);
    // Fills the message buffer before the list window is opened.
    ASSERT_TRUE(link.TemMsg(QStringLiteral("OFICINA")));
    TFrmMsgZavor lista(*b.dm);
    QStringList lidos;
    // Takes the text the window would show for reading, so the test can compare it and nothing
    // waits for a user.
    lista.MostraTexto = [&lidos](const QString& t) { lidos << t; };
    lista.show();
    QTableWidget* grade = lista.dbGridMSg;
    // Message 32 is absent because it is addressed to customer 78.
    ASSERT_EQ(grade->rowCount(), 4); // 34, 33, 31, 30
    // Finds a row by the maker's code kept in its first cell. The row is looked up again before
    // each use, because reading and deleting may rebuild the grid and a remembered index could
    // point to another message. The result is -1 when the code is not listed.
    const auto linhaDe = [grade](int codigo) {
        for (int i = 0; i < grade->rowCount(); ++i)
            if (grade->item(i, 0)->data(Qt::UserRole).toInt() == codigo)
                return i;
        return -1;
    };

    // A personal message: read here and at the maker.
    grade->setCurrentCell(linhaDe(30), 1);
    lista.btnLerClick();
    EXPECT_EQ(lidos, QStringList{QStringLiteral("pessoal")});
    // A personal message leaves two marks: a row in the local table and, since the maker's row
    // belongs to this one customer, an S in that row too.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_MSG_LIDA WHERE CM_COD_MSG_ON = 30")).toInt(), 1);
    EXPECT_EQ(lidoDoServidor(QStringLiteral("SELECT CM_MSG_LIDA FROM TAB_MSG_CLI_SIST WHERE CM_COD_MSG = 30")),
              QStringLiteral("S"));
    // The state kept beside the code must follow at once, without the window being opened again.
    EXPECT_EQ(grade->item(linhaDe(30), 0)->data(Qt::UserRole + 1).toInt(), 2);

    // A page of the maker opens outside; one of another host is refused and stays unread.
    grade->setCurrentCell(linhaDe(34), 1);
    lista.btnLerClick();
    grade->setCurrentCell(linhaDe(33), 1);
    lista.btnLerClick();
    // Comparing the whole list also proves that the address of message 33 was not handed over.
    EXPECT_EQ(abertas, QList<QUrl>{QUrl(QStringLiteral("https://www.zavor.test/novidade"))});
    // The refusal has to come before the local mark; otherwise a page the user did not see would
    // count as read.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_MSG_LIDA WHERE CM_COD_MSG_ON = 33")).toInt(), 0);

    // A general message is not deleted; a personal one is, at the maker and here.
    grade->setCurrentCell(linhaDe(31), 1);
    lista.BtnApagarClick();
    EXPECT_EQ(ditas(QStringLiteral("Essa é uma mensagem geral que é apagada automaticamente.")), 1);
    // Besides the notice, the row must still be there: a refused deletion may not take it out of
    // the grid.
    EXPECT_NE(linhaDe(31), -1);
    grade->setCurrentCell(linhaDe(30), 1);
    lista.BtnApagarClick();
    EXPECT_EQ(ditas(QStringLiteral("Mensagem apagada com sucesso.")), 1);
    EXPECT_EQ(linhaDe(30), -1);
    EXPECT_EQ(lidoDoServidor(QStringLiteral("SELECT COUNT(*) FROM TAB_MSG_CLI_SIST WHERE CM_COD_MSG = 30")),
              QStringLiteral("0"));
    // Another customer's message is never deleted by this one, whatever code is asked.
    EXPECT_FALSE(link.ApagaMSG(32));
    EXPECT_EQ(lidoDoServidor(QStringLiteral("SELECT COUNT(*) FROM TAB_MSG_CLI_SIST WHERE CM_COD_MSG = 32")),
              QStringLiteral("1"));
    // Qt keeps a pointer to the receiver, so the handler is removed before abridor goes out of
    // scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    // An empty grid has no current row, and the button must answer with a notice instead of
    // reaching for a cell that does not exist.
    grade->setRowCount(0);
    lista.btnLerClick();
    EXPECT_EQ(ditas(QStringLiteral("Nenhuma mensagem selecionada para ser lida.")), 1);
}

TEST_F(OnlineFabricante, RemoteCallsFailWithoutAMakerAndWithoutARow)
{
    // Found, not found, refused, no answer: each ends at once or within the time-outs.
    TEscutaLocal mudo("MariaDB mudo");
    // The handler sends nothing and waits in steps of 10 ms until the listener is stopped. A
    // client gets its connection but no greeting, so only its own time-out can end the attempt.
    mudo.Inicia([&mudo](int) {
        while (!mudo.Fim())
            usleep(10000);
    });
    struct Caso {
        const char* nome;
        QString porta;
        QString senha;
        bool conecta;
    };
    // The cases vary port and password and leave the rest of the connection data alone. The first
    // one proves that the same calls succeed when both are right, so the others do not fail for
    // some unrelated reason.
    const QList<Caso> casos = {
        {"servidor", QString::number(servidor->Porta()), kSenha, true},
        {"senha errada", QString::number(servidor->Porta()), QStringLiteral("errada"), false},
        {"porta fechada", QString::number(TServidorHttp::PortaFechada()), kSenha, false},
        {"sem resposta", QString::number(mudo.Porta()), kSenha, false},
    };
    // An unread message makes TemMsg true on a working connection. Without it the result would be
    // false in all four cases and would prove nothing.
    Mensagem(40, QStringLiteral("77"), "", "", "N", "P");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Set before the link is built, since it connects in its constructor.
        b.dm->sPORTAMYSQL = c.porta;
        b.dm->sPASSWORDMYSQL = c.senha;
        // Passes in a service with short time-outs, so the case without an answer does not hold up
        // the suite.
        TFrmConexaoMYSQL link(*b.dm, CriaServicoFabricanteMariaDB(1, 1));
        EXPECT_EQ(link.bProblemas, !c.conecta);
        // With a broken link the methods are still called: they have to return false and must not
        // assume a connection.
        EXPECT_EQ(link.TemMsg(QStringLiteral("OFICINA")), c.conecta);
        EXPECT_EQ(link.LeAcessoRemoto(QStringLiteral("OFICINA")), c.conecta);
        // False in the connected case as well, because no message has the code 999.
        EXPECT_FALSE(link.ApagaMSG(999));
        // The call comes first in the expression, so it runs in each case. What fails the test is
        // a grant reported as done without a connection; with one, either result is accepted.
        EXPECT_FALSE(link.AcessoRemoto(true, QStringLiteral("MARIA SOUZA"), QStringLiteral("52998224725")) && !c.conecta);
    }
    // Ends the waiting handler once the last case that needs it is over.
    mudo.Para();

    // A row the maker does not have: no consent read, none recorded.
    b.dm->sPORTAMYSQL = QString::number(servidor->Porta());
    // The loop left the mute port behind, so both settings are put back before the next link is
    // built.
    b.dm->sPASSWORDMYSQL = kSenha;
    // Customer 78 has no row in TAB_CLI_ADM. The statement that records the consent then runs
    // without an error but changes nothing, and that must come out as false.
    b.inst.Escreve(QStringLiteral("CodCli.txt"), "78\r\n");
    TFrmConexaoMYSQL link(*b.dm);
    EXPECT_FALSE(link.LeAcessoRemoto(QStringLiteral("OFICINA")));
    EXPECT_FALSE(link.AcessoRemoto(true, QStringLiteral("MARIA SOUZA"), QStringLiteral("52998224725")));
    // A broken row (a message code that is no number) fails the read rather than list it.
    servidor->Sql(QStringLiteral("ALTER TABLE TAB_MSG_CLI_SIST MODIFY CM_COD_MSG VARCHAR(10);"
                                 " INSERT INTO TAB_MSG_CLI_SIST (CM_COD_MSG, CM_LOGIN, CM_MSG_LIDA) VALUES ('x', 'ALL', 'N');"),
                  banco);
    // Works on the service itself, below the link, because the error text is checked too.
    auto s = CriaServicoFabricanteMariaDB();
    ASSERT_TRUE(s->Conecta(conexao()));
    QList<TMensagemOnline> msgs;
    // The broken row is addressed to ALL, so it falls within this customer's messages. One
    // unreadable code fails the whole read, though message 40 in the same table is sound.
    EXPECT_FALSE(s->LeMensagens(QStringLiteral("77"), QStringLiteral("OFICINA"), msgs));
    EXPECT_FALSE(s->Erro().isEmpty());
}

TEST_F(OnlineFabricante, TheConsentIsReadGrantedAndRevokedInTheCustomersRow)
{
    TFrmAcessoRemoto janela(*b.dm);
    janela.show();
    // Lets the events posted while the window opens run, so that its state is settled before it is
    // checked.
    QCoreApplication::processEvents();
    ASSERT_FALSE(janela.bFecha);
    EXPECT_EQ(janela.EdtsituAtual->text(), QStringLiteral("NAO AUTORIZADO"));
    // The name shown follows the situation: the person who refused while it is NAO AUTORIZADO, the
    // person who granted once it is AUTORIZADO, as the second window shows with MARIA.
    EXPECT_EQ(janela.EdtNomeAtu->text(), QStringLiteral("JOSE DA SILVA"));
    // isHidden() tells whether the widget itself was hidden, regardless of its parents;
    // isVisible() would also depend on the window being on screen.
    EXPECT_FALSE(janela.GrpAutorizar->isHidden());
    EXPECT_TRUE(janela.grpdesautoriza->isHidden());

    // The terms first, then a name of more than four letters, then a CPF.
    janela.EdtNomeAut->setText(QStringLiteral("MARIA"));
    janela.EdtCPFAUT->setText(QStringLiteral("52998224725"));
    janela.btnAutClick();
    EXPECT_EQ(ditas(QStringLiteral("Necessário ler e concordar(marcando a opção de: Li e concordo) com os termos para "
                                   "acesso remoto antes de autorizar.")),
              1);
    janela.chkConcordo->setChecked(true);
    // The answer to the confirmation question has to be in place before the click, because the
    // question is asked while the click is being handled.
    b.msg.respostas = {true};
    janela.btnAutClick();
    EXPECT_EQ(ditas(QStringLiteral("O acesso remoto foi autorizado com sucesso.")), 1);
    // Joins the three columns so that one comparison covers the situation, the name and the CPF
    // written together.
    EXPECT_EQ(lidoDoServidor(QStringLiteral("SELECT CONCAT(CM_SITU_AR, '|', CM_NOME_AUT_AR, '|', CM_CPF_AUT_AR) FROM "
                                            "TAB_CLI_ADM WHERE CM_COD_CLI_ADM = 77")),
              QStringLiteral("AUTORIZADO|MARIA|52998224725"));

    // Open again: the grant shows, and only the revocation is offered.
    TFrmAcessoRemoto outra(*b.dm);
    outra.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(outra.EdtsituAtual->text(), QStringLiteral("AUTORIZADO"));
    EXPECT_EQ(outra.EdtNomeAtu->text(), QStringLiteral("MARIA"));
    EXPECT_TRUE(outra.GrpAutorizar->isHidden());
    outra.EdtNomeNAut->setText(QStringLiteral("PEDRO ALVES"));
    outra.EdtCPFNAut->setText(QStringLiteral("11144477735"));
    b.msg.respostas = {true};
    outra.BntNAutClick();
    EXPECT_EQ(ditas(QStringLiteral("O acesso remoto foi desautorizado com sucesso.")), 1);
    // Needs no condition because the table has just the one row of customer 77.
    EXPECT_EQ(lidoDoServidor(QStringLiteral("SELECT CONCAT(CM_SITU_AR, '|', CM_NOME_NAUT_AR) FROM TAB_CLI_ADM")),
              QStringLiteral("NAO AUTORIZADO|PEDRO ALVES"));

    // Without a row at the maker the window says so and closes by itself.
    b.inst.Escreve(QStringLiteral("CodCli.txt"), "78\r\n");
    TFrmAcessoRemoto sem(*b.dm);
    sem.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sem.bFecha);
    EXPECT_EQ(ditas(QStringLiteral("Não foi possível acessar seu cadastro online. Tente novamente.")), 1);
    // Closing goes through the event loop after the notice, so the test waits up to five seconds
    // for it instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&sem] { return !sem.isVisible(); }, 5000));
}

// Confere is static and touches no database, so this runs without the fixture and its server.
TEST(AcessoRemoto, TheChecksComeInTheirOrder)
{
    struct Caso {
        bool concordo;
        const char* nome;
        const char* cpf;
        const char* aviso;
    };
    // The first failing check decides. In row one all three data are missing and only the terms
    // are mentioned. "  JOSE  " has eight characters but four letters, so blanks at the ends do
    // not count. "1234" is too short and is treated as not given, while 12345678900 has its eleven
    // digits but wrong check digits: 123456789 calls for 09. An empty notice means everything is
    // accepted.
    const QList<Caso> casos = {
        {false, "", "", "Necessário ler e concordar(marcando a opção de: Li e concordo) com os termos para acesso remoto "
                        "antes de autorizar."},
        {true, "JOSE", "52998224725", "O NOME deve ser informado."},
        {true, "  JOSE  ", "52998224725", "O NOME deve ser informado."},
        {true, "JOSEF", "1234", "O CPF deve ser informado."},
        {true, "JOSEF", "12345678900", "O CPF informado está incorreto."},
        {true, "JOSEF", "52998224725", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TFrmAcessoRemoto::Confere(c.concordo, texto(c.nome), texto(c.cpf)), texto(c.aviso));
    }
}

TEST_F(OnlineFabricante, TheCustomerCodeIsAskedWhenMissingAndKept)
{
    // Removed before the link is built, which otherwise would find code 77 in it.
    QFile::remove(b.inst.Caminho(QStringLiteral("CodCli.txt")));
    TFrmConexaoMYSQL link(*b.dm);
    EXPECT_TRUE(link.sCodCliADM.isEmpty());
    // Three requests, in order: blanks give no code and no notice, "abc" gives the notice, and "
    // 77 " is accepted without its blanks.
    QStringList respostas = {QStringLiteral("  "), QStringLiteral("abc"), QStringLiteral(" 77 ")};
    // Stands in for the input dialog; true means the user confirmed. takeFirst() needs an entry
    // left, so the code may ask three times at most.
    link.PedeCodigo = [&respostas](QString& s) {
        s = respostas.takeFirst();
        return true;
    };
    EXPECT_TRUE(link.ObtemCodZavor().isEmpty());
    EXPECT_TRUE(link.ObtemCodZavor().isEmpty());
    EXPECT_EQ(ditas(QStringLiteral("Informe apenas números.")), 1);
    // Neither refused entry may leave a file behind, or the next start would take it for the
    // customer's code.
    EXPECT_FALSE(QFile::exists(b.inst.Caminho(QStringLiteral("CodCli.txt"))));
    // The grant asks for it, records it and writes CodCli.txt.
    EXPECT_TRUE(link.AcessoRemoto(true, QStringLiteral("MARIA SOUZA"), QStringLiteral("52998224725")));
    EXPECT_EQ(link.sCodCliADM, QStringLiteral("77"));
    // Reads the file again instead of the link's member, so it proves that the code was written.
    EXPECT_EQ(TFrmConexaoMYSQL::LeCodCli(), 77);
}

TEST_F(OnlineFabricante, AFormSurveyIsCopiedAnsweredAndSentWhole)
{
    // Survey 5 has a question with several choices and an "other" field (50) and one with a single
    // choice (51). BOA lies within MUITO BOA on purpose, for the check of the preselection further
    // down.
    servidor->Sql(QStringLiteral(
                      "INSERT INTO TAB_CAD_EQT VALUES (5, '30/12/2026', 'Atendimento', 0);\n"
                      "INSERT INTO TAB_PERG_EQT VALUES (50, 5, 'Como nos conheceu?', 'CHK', 'S'), (51, 5, 'Nota', 'RAD', 'N');\n"
                      "INSERT INTO TAB_RESP_PERG VALUES (500, 50, 5, 'Internet', 'CHK', 'NET', 20),"
                      " (501, 50, 5, 'Outros', 'CHK', 'OUTROS', 20), (502, 50, 5, 'Revista', 'CHK', 'REV', 20),"
                      " (510, 51, 5, 'Boa', 'RAD', 'BOA', 20), (511, 51, 5, 'Muito boa', 'RAD', 'MUITO BOA', 20);\n"),
                  banco);
    TFrmConexaoMYSQL link(*b.dm);
    // Copies the survey from the maker into the local tables; the questions, options and answers
    // below are then read and saved locally, until MandaRespEnquete sends them.
    ASSERT_TRUE(link.CarregaEnquete(5));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_TIT_ULO FROM TAB_CAD_EQT WHERE CM_COD_EQT = 5")).toString(),
              QStringLiteral("Atendimento"));
    ASSERT_EQ(Enquetes::Perguntas(b.dm->DBAUTO(), 5).size(), 2);
    ASSERT_EQ(Enquetes::Opcoes(b.dm->DBAUTO(), 50).size(), 3);
    // Copied again, the local copy is replaced, not doubled.
    ASSERT_TRUE(link.CarregaEnquete(5));
    // Three options of question 50 and two of question 51. Ten would mean that the second copy was
    // added to the first.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_RESP_PERG")).toInt(), 5);

    // The confirmation's rules.
    struct Caso {
        const char* tipo;
        QStringList escolhidos;
        const char* memo;
        bool outros;
        const char* textoOutros;
        const char* resposta;
        const char* aviso;
        bool pergunta;
    };
    // Chosen values are joined with a plus sign before each: NET and REV give "+NET+REV". Blanks
    // alone count as nothing, both in the memo and in the "other" field. The last case has
    // "jornal" typed while OUTROS is not ticked: the answer is accepted, but bPergunta asks for a
    // question to the user first. Where a notice is expected, resposta serves only the trace.
    const QList<Caso> casos = {
        {"CHK", {QStringLiteral("NET"), QStringLiteral("REV")}, "", true, "", "+NET+REV", "", false},
        {"CHK", {}, "", false, "", "", "Necessário selecionar pelo menos uma opção.", false},
        {"RAD", {}, "", false, "", "", "Necessário selecionar uma opção.", false},
        {"MEMO", {}, "  ", false, "", "  ", "Necessário informar uma resposta.", false},
        {"CHK", {QStringLiteral("OUTROS")}, "", true, " ", "+OUTROS",
         "Se a opção: OUTROS - estiver marcada, é necessário informar o campo: OUTROS.", false},
        {"CHK", {QStringLiteral("OUTROS")}, "", true, "jornal", "+OUTROS", "", false},
        {"CHK", {QStringLiteral("NET")}, "", true, "jornal", "+NET", "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.resposta);
        const Enquetes::TConfirmacao r =
            Enquetes::Confirma(texto(c.tipo), c.escolhidos, texto(c.memo), c.outros, texto(c.textoOutros));
        EXPECT_EQ(r.sAviso, texto(c.aviso));
        // A notice and permission to save exclude each other; the answer text has a meaning only
        // when saving is allowed.
        EXPECT_EQ(r.bGrava, r.sAviso.isEmpty());
        if (r.bGrava)
            EXPECT_EQ(r.sResposta, texto(c.resposta));
        EXPECT_EQ(r.bPergunta, c.pergunta);
    }
    // A value inside a longer one preselects both.
    EXPECT_TRUE(Enquetes::Preseleciona(QStringLiteral("BOA"), QStringLiteral("MUITO BOA")));
    EXPECT_FALSE(Enquetes::Preseleciona(QStringLiteral("REV"), QStringLiteral("+NET")));

    Enquetes::GravaResposta(*b.dm, 5, TRespostaEnquete{50, QStringLiteral("+NET+REV"), QString()}, QStringLiteral("OFICINA"));
    Enquetes::GravaResposta(*b.dm, 5, TRespostaEnquete{51, QStringLiteral("BOA"), QString()}, QStringLiteral("OFICINA"));
    Enquetes::GravaResposta(*b.dm, 5, TRespostaEnquete{51, QStringLiteral("MUITO BOA"), QString()}, QStringLiteral("OFICINA"));
    // Three saves and two rows: the second answer to question 51 replaced the first.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_RESP_EQT")).toInt(), 2);
    ASSERT_TRUE(link.MandaRespEnquete(5));
    ASSERT_TRUE(link.MandaRespEnquete(5));
    // Sent twice: this customer's answers replaced, the count of submissions up by two.
    EXPECT_EQ(lidoDoServidor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_RESP_EQT WHERE CM_COD_CLI_ADM = 77")),
              QStringLiteral("2"));
    EXPECT_EQ(lidoDoServidor(QStringLiteral("SELECT GROUP_CONCAT(CM_RESP ORDER BY CM_COD_PERG) FROM TAB_CAD_RESP_EQT")),
              QStringLiteral("+NET+REV,MUITO BOA"));
    // The counter started at 0 and goes up with each submission, even when the same customer sends
    // again, so it is no count of customers.
    EXPECT_EQ(lidoDoServidor(QStringLiteral("SELECT CM_QTD_RESP FROM TAB_CAD_EQT")), QStringLiteral("2"));

    // An answer the maker refuses (longer than its column) sends nothing of the submission.
    Enquetes::GravaResposta(*b.dm, 5, TRespostaEnquete{51, QString(QLatin1Char('x')).repeated(40), QString()},
                            QStringLiteral("OFICINA"));
    // In strict mode a value too long for its column is an error; otherwise the server would cut
    // it and report success. GLOBAL applies to sessions opened after this statement.
    servidor->Sql(QStringLiteral("SET GLOBAL sql_mode = 'STRICT_ALL_TABLES';"));
    EXPECT_FALSE(link.MandaRespEnquete(5));
    // The answer to question 50 would have fitted, yet the old pair is still complete and the
    // counter stays at 2: deletion, inserts and count stand or fall together.
    EXPECT_EQ(lidoDoServidor(QStringLiteral("SELECT GROUP_CONCAT(CM_RESP ORDER BY CM_COD_PERG) FROM TAB_CAD_RESP_EQT")),
              QStringLiteral("+NET+REV,MUITO BOA"));
    EXPECT_EQ(lidoDoServidor(QStringLiteral("SELECT CM_QTD_RESP FROM TAB_CAD_EQT")), QStringLiteral("2"));
}

TEST_F(OnlineFabricante, TheWebSurveyOfferedIsTheFirstNotFinished)
{
    // For customer 77, survey 5 is offered to all but finished, 6 is started and therefore still
    // open, 7 is not online, and 8 is for customer 78. That leaves 6.
    servidor->Sql(QStringLiteral("INSERT INTO TAB_CTR_ENQUETE_CLI VALUES (5, 'ALL', 'S'), (6, '77', 'S'), (7, '77', 'N'),"
                                 " (8, '78', 'S');\n"
                                 "INSERT INTO TAB_ENQUETE_CLI VALUES ('77', 5, 'FINALIZADA'), ('77', 6, 'INICIADA');"),
                  qualidade);
    TConexaoOnline c = conexao();
    // The tables that control the surveys are in the other database, so the connection is pointed
    // there before connecting.
    c.sBanco = qualidade;
    auto s = CriaServicoFabricanteMariaDB();
    ASSERT_TRUE(s->Conecta(c));
    int pendente = 0;
    ASSERT_TRUE(s->EnquetePendente(QStringLiteral("77"), pendente));
    EXPECT_EQ(pendente, 6);
    servidor->Sql(QStringLiteral("UPDATE TAB_ENQUETE_CLI SET CM_STA_TUS = 'FINALIZADA';"), qualidade);
    ASSERT_TRUE(s->EnquetePendente(QStringLiteral("77"), pendente));
    // The call succeeds and gives -1 when nothing is open, so the return value tells about the
    // query and the code tells about the survey.
    EXPECT_EQ(pendente, -1);
    ASSERT_TRUE(s->EnquetePendente(QStringLiteral("78"), pendente));
    // Surveys 5 and 8 are both open for customer 78, and the lower one comes first. The finished
    // marks belong to 77 and do not count here.
    EXPECT_EQ(pendente, 5);
}

// The web survey's window: its questions from the maker's survey tables, answered in the question
// windows; answers the maker refuses and a survey it cannot close are said and leave the survey
// offered; once both went, the survey is finished and no longer offered. An unreachable maker and
// a survey not held there are said in the window.
TEST_F(OnlineFabricante, TheWebSurveyWindowSendsItsAnswersAndFinishesTheSurvey)
{
    servidor->Sql(QStringLiteral("INSERT INTO TAB_CAD_EQT VALUES (6, '30/12/2026', 'Satisfação', 0);\n"
                                 "INSERT INTO TAB_PERG_EQT VALUES (60, 6, 'Como foi o atendimento?', 'RAD', 'N');\n"
                                 "INSERT INTO TAB_RESP_PERG VALUES (600, 60, 6, 'Bom', 'RAD', 'BOM', 20),"
                                 " (601, 60, 6, 'Ruim', 'RAD', 'RUIM', 20);"),
                  banco);
    servidor->Sql(QStringLiteral("INSERT INTO TAB_CTR_ENQUETE_CLI VALUES (6, 'ALL', 'S');\n"
                                 "INSERT INTO TAB_ENQUETE_CLI VALUES ('77', 6, 'INICIADA');"),
                  qualidade);
    // Opens a new connection for each question, so the reply reflects what is stored at that
    // moment. If it fails, the expectation reports the reason and the code stays 0, which matches
    // none of the values compared below.
    const auto pendente = [this] {
        auto s = CriaServicoFabricanteMariaDB();
        TConexaoOnline c = conexao();
        c.sBanco = qualidade;
        int cod = 0;
        EXPECT_TRUE(s->Conecta(c) && s->EnquetePendente(QStringLiteral("77"), cod)) << s->Erro().toStdString();
        return cod;
    };
    // The question answered "Bom" the first time, confirmed as shown afterwards.
    int perguntas = 0;
    // Has to be called before the click on BtnResponder: the click opens the question window and
    // waits for it, so the action that answers it must already be set. It is set again for each
    // attempt, and perguntas shows that the window really opened.
    const auto responde = [&perguntas] {
        QuandoAbrir<TFrmEnquete>([&perguntas](TFrmEnquete* q) {
            ++perguntas;
            if (auto* bom = q->findChild<QAbstractButton*>(QStringLiteral("Rad_600")))
                bom->setChecked(true);
            q->BtnProxFinalizClick();
        });
    };

    TFrmEnqueteOnline w(*b.dm);
    // Survey and customer are given before show(), which loads the survey with them.
    w.iCodEnquete = 6;
    w.iCodCliAdm = 77;
    w.show();
    EXPECT_EQ(w.lblTitulo->text(), QStringLiteral("Satisfação"));
    // Stops here if the survey did not load, since a click on a disabled button does nothing and
    // the later checks would only hide the reason.
    ASSERT_TRUE(w.BtnResponder->isEnabled()) << w.lblSituacao->text().toStdString();

    // The maker refuses the answers.
    servidor->Sql(QStringLiteral("REVOKE INSERT ON %1.* FROM '%2'@'127.0.0.1';").arg(banco, kUsuario));
    responde();
    w.BtnResponder->click();
    EXPECT_EQ(perguntas, 1);
    const QString naoEnviadas = QStringLiteral("Não foi possível enviar suas respostas para a ZAVOR. Elas ficam guardadas "
                                               "neste computador.\nA enquete será oferecida novamente na próxima vez que o "
                                               "sistema for aberto.");
    EXPECT_EQ(ditas(naoEnviadas), 1) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(w.bEnviada);
    EXPECT_EQ(lidoDoServidor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_RESP_EQT")), QStringLiteral("0"));
    // The failed sending must leave the survey open at the maker, or the promise in the notice, to
    // offer it again, would not hold.
    EXPECT_EQ(pendente(), 6);

    // The answers go, but the quality-control database takes no write.
    servidor->Sql(QStringLiteral("GRANT INSERT ON %1.* TO '%2'@'127.0.0.1';").arg(banco, kUsuario));
    responde();
    w.BtnResponder->click();
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(ditas(QStringLiteral("Suas respostas foram enviadas, mas não foi possível registrar na ZAVOR o fim da "
                                   "enquete.\nA enquete será oferecida novamente na próxima vez que o sistema for aberto.")),
              1);
    // bEnviada stands for both halves, so it stays false although the answers are already at the
    // maker.
    EXPECT_FALSE(w.bEnviada);
    EXPECT_EQ(pendente(), 6);

    // Both taken: the answer once at the maker, the survey finished and no longer offered.
    servidor->Sql(QStringLiteral("GRANT INSERT, UPDATE ON %1.* TO '%2'@'127.0.0.1';").arg(qualidade, kUsuario));
    responde();
    w.BtnResponder->click();
    EXPECT_EQ(perguntas, 3);
    EXPECT_TRUE(w.bEnviada);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(ditas(QStringLiteral("Obrigado por responder a enquete!")), 1);
    // The answer went out in the second attempt and again in the third, and there is still one
    // row: sending again replaces this customer's answers, which is what makes a retry possible.
    EXPECT_EQ(lidoDoServidor(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(CM_COD_CLI_ADM, ':', CM_RESP)) FROM TAB_CAD_RESP_EQT")),
              QStringLiteral("77:BOM"));
    EXPECT_EQ(servidor->Valor(QStringLiteral("SELECT CM_STA_TUS FROM TAB_ENQUETE_CLI WHERE CM_COD_ENQUETE = 6;"), qualidade),
              QStringLiteral("FINALIZADA"));
    EXPECT_EQ(pendente(), -1);

    // A survey the maker offers without a row here: its page, outside, when the server is known.
    Instalacao::GravaConfig(QStringLiteral("Suporte/Host"), QStringLiteral("https://online.zavor.test"));
    TFrmEnqueteOnline semPerguntas(*b.dm);
    semPerguntas.iCodEnquete = 8;
    semPerguntas.iCodCliAdm = 77;
    semPerguntas.show();
    EXPECT_FALSE(semPerguntas.BtnResponder->isEnabled());
    EXPECT_FALSE(semPerguntas.BtnPagina->isHidden());
    // The customer goes in as cl and the survey as eq, here 77 and 8. The comparison covers only
    // the start of the address.
    EXPECT_TRUE(semPerguntas.sUrl.startsWith(QStringLiteral("https://online.zavor.test/enquetes/responderenquete.php?cl=77&eq=8")));

    // An unreachable maker.
    b.dm->sPORTAMYSQL = QString::number(TServidorHttp::PortaFechada());
    TFrmEnqueteOnline semMaker(*b.dm);
    semMaker.iCodEnquete = 6;
    semMaker.iCodCliAdm = 77;
    semMaker.show();
    EXPECT_FALSE(semMaker.BtnResponder->isEnabled());
    EXPECT_TRUE(semMaker.lblSituacao->text().startsWith(QStringLiteral("Não foi possível conectar ao servidor da ZAVOR.")))
        << semMaker.lblSituacao->text().toStdString();
    // Still the count of the three attempts above: neither of the last two windows opened a
    // question.
    EXPECT_EQ(perguntas, 3);
}

// The question window over the local copy: its rows from the options, the saved answer shown
// chosen, the buttons by position, the "other" rules on confirming.
TEST(EnqueteJanela, TheQuestionShowsItsOptionsAndTheSavedAnswer)
{
    // Uses a local database alone; no maker is involved, because the question window works on the
    // copied survey.
    TTesteBanco b;
    TEnqueteOnline e;
    e.iCodigo = 9;
    e.sTitulo = QStringLiteral("Teste");
    e.perguntas = {TEnqueteOnline::TPergunta{90, QStringLiteral("Nota?"), QStringLiteral("RAD"), QStringLiteral("N")},
                   TEnqueteOnline::TPergunta{91, QStringLiteral("Onde?"), QStringLiteral("CHK"), QStringLiteral("S")}};
    e.opcoes = {TEnqueteOnline::TOpcao{900, 90, QStringLiteral("Boa"), QStringLiteral("RAD"), QStringLiteral("BOA"), 20},
                TEnqueteOnline::TOpcao{901, 90, QStringLiteral("Muito boa"), QStringLiteral("RAD"), QStringLiteral("MUITO BOA"), 20},
                TEnqueteOnline::TOpcao{910, 91, QStringLiteral("Internet"), QStringLiteral("CHK"), QStringLiteral("NET"), 20},
                TEnqueteOnline::TOpcao{911, 91, QStringLiteral("Outros"), QStringLiteral("CHK"), QStringLiteral("OUTROS"), 20}};
    // Writes the survey straight from the structure into the local tables, as if it had been read
    // from the maker. The answer saved next refers to it.
    Enquetes::CopiaLocal(*b.dm, e, true);
    Enquetes::GravaResposta(*b.dm, 9, TRespostaEnquete{90, QStringLiteral("MUITO BOA"), QString()}, QStringLiteral("OFICINA"));

    TFrmEnquete primeira(*b.dm);
    primeira.iCodEQT = 9;
    primeira.iCodPerg = 90;
    primeira.iTotPerg = 2;
    // The position counts from 1 and decides the buttons: 1 of 2 hides the way back and offers
    // "Próxima", 2 of 2 shows it and offers "Concluir".
    primeira.iNumPerg = 1;
    primeira.show();
    EXPECT_EQ(primeira.lblPergunta->text(), QStringLiteral("Nota?"));
    EXPECT_EQ(primeira.lblQtdPergunta->text(), QStringLiteral("1/2"));
    EXPECT_TRUE(primeira.BtnAnterior->isHidden());
    EXPECT_EQ(primeira.BtnProxFinaliz->text(), QStringLiteral("Próxima"));
    // "BOA" lies within the saved "MUITO BOA": both show chosen, and the radio keeps the last.
    auto* muitoBoa = primeira.findChild<QAbstractButton*>(QStringLiteral("Rad_901"));
    ASSERT_TRUE(muitoBoa);
    EXPECT_TRUE(muitoBoa->isChecked());
    primeira.BtnProxFinalizClick();
    EXPECT_TRUE(primeira.bProxima);

    TFrmEnquete ultima(*b.dm);
    ultima.iCodEQT = 9;
    ultima.iCodPerg = 91;
    ultima.iTotPerg = 2;
    ultima.iNumPerg = 2;
    ultima.show();
    EXPECT_FALSE(ultima.BtnAnterior->isHidden());
    EXPECT_EQ(ultima.BtnProxFinaliz->text(), QStringLiteral("Concluir"));
    // The field for the "other" text is there because question 91 carries the S mark; it is
    // checked first since the test writes into it.
    ASSERT_TRUE(ultima.memoOutros);
    ultima.findChild<QAbstractButton*>(QStringLiteral("Chk_911"))->setChecked(true);
    ultima.BtnProxFinalizClick();
    EXPECT_EQ(b.msg.Textos().count(QStringLiteral("Se a opção: OUTROS - estiver marcada, é necessário informar o campo: OUTROS.")), 1);
    // After the refusal the window must not report that it can go on, and the same window accepts
    // the answer once the text is given.
    EXPECT_FALSE(ultima.bProxima);
    ultima.memoOutros->setPlainText(QStringLiteral("jornal"));
    ultima.BtnProxFinalizClick();
    EXPECT_TRUE(ultima.bProxima);
    TRespostaEnquete salva;
    ASSERT_TRUE(Enquetes::Resposta(b.dm->DBAUTO(), 9, 91, salva));
    EXPECT_EQ(salva.sResposta, QStringLiteral("+OUTROS"));
    // The typed text is kept in a field of its own; the answer itself holds just the value of the
    // ticked option.
    EXPECT_EQ(salva.sOutros, QStringLiteral("jornal"));
}

// TLS to the maker with the installation's CA: a server with a certificate of that CA is reached,
// one whose certificate another authority signed is refused.
TEST(OnlineTls, TheMakersCertificateIsCheckedAgainstTheInstallationsCA)
{
    // Declared before the server that uses its files, so the server is destroyed first and the
    // directory removed after it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto caminho = [&dir](const char* n) { return dir.filePath(QString::fromLatin1(n)); };
    // The keys are the build's (one per role), the certificates this test's own.
    for (const char* n : {"ca", "outra", "srv"})
        ChaveRsaDaCompilacao(QStringLiteral("online-") + QString::fromLatin1(n), caminho(n) + QStringLiteral(".key"));
    // Makes two separate authorities and a server certificate signed by the first. The address is
    // put in the subjectAltName because the client connects by IP and compares it with the
    // certificate. "set -e" ends the script at the first step that fails, so the exit code speaks
    // for all of them.
    const QString script = QStringLiteral(
        "set -e; cd '%1';"
        "openssl req -x509 -new -key ca.key -days 2 -subj /CN=CA-Teste -out ca.pem 2>/dev/null;"
        "openssl req -x509 -new -key outra.key -days 2 -subj /CN=Outra -out outra.pem 2>/dev/null;"
        "openssl req -new -key srv.key -subj /CN=127.0.0.1 -out srv.csr 2>/dev/null;"
        "printf 'subjectAltName=IP:127.0.0.1\\n' > ext.cnf;"
        "openssl x509 -req -in srv.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile ext.cnf -out srv.pem"
        " 2>/dev/null")
                               .arg(dir.path());
    ASSERT_EQ(ExecutaPrograma(QStringLiteral("sh"), {QStringLiteral("-c"), script}), 0);
    TServidorMariaDB tls({QStringLiteral("--ssl-ca=") + caminho("ca.pem"), QStringLiteral("--ssl-cert=") + caminho("srv.pem"),
                          QStringLiteral("--ssl-key=") + caminho("srv.key")});
    tls.Sql(QStringLiteral("CREATE DATABASE tls_teste;"));
    tls.CriaUsuario(kUsuario, kSenha, QStringLiteral("tls_teste"));
    TConexaoOnline c;
    c.sHost = tls.Host();
    c.sPorta = QString::number(tls.Porta());
    c.sBanco = QStringLiteral("tls_teste");
    c.sUsuario = kUsuario;
    c.sSenha = kSenha;
    struct Caso {
        const char* nome;
        QString ca;
        bool conecta;
    };
    // Host, account and password are the same in all cases, so the authority alone decides. A file
    // that does not exist must lead to a refusal and not to a connection without the check.
    const QList<Caso> casos = {
        {"a autoridade do servidor", caminho("ca.pem"), true},
        {"outra autoridade", caminho("outra.pem"), false},
        {"arquivo ausente", caminho("nenhum.pem"), false},
        // the system's store does not know this test's own authority
        {"sem autoridade: as raízes do sistema", QString(), false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        c.sCA = k.ca;
        // A new service for each case, so no earlier connection or error can influence the next.
        auto s = CriaServicoFabricanteMariaDB(5, 5);
        EXPECT_EQ(s->Conecta(c), k.conecta) << s->Erro().toStdString();
    }
}

// TLS is required and the server verified: a server that offers no TLS is refused with or without
// the installation's CA, with the reason in Portuguese; the test PKI's server, whose CA the
// system's store knows, is reached without a CA setting.
TEST(OnlineTls, AServerWithoutTlsIsRefusedAndTheSystemStoreVerifiesTheOthers)
{
    TServidorMariaDB pki;
    // The same server software with TLS switched off; it gets the same database and account, so a
    // refusal cannot come from those.
    TServidorMariaDB semTls({}, TServidorMariaDB::TTls::Nenhum);
    for (const TServidorMariaDB* srv : {&pki, &semTls}) {
        srv->Sql(QStringLiteral("CREATE DATABASE tls_teste;"));
        srv->CriaUsuario(kUsuario, kSenha, QStringLiteral("tls_teste"));
    }
    struct Caso {
        const char* nome;
        const TServidorMariaDB& srv;
        QString ca;
        bool conecta;
    };
    // The third case shows that a configured authority takes the place of the system's store and
    // is not added to it: the server that the first case reaches through the store is refused once
    // another authority is set.
    const QList<Caso> casos = {
        {"raízes do sistema", pki, QString(), true},
        {"autoridade configurada", pki, PkiFiscal().caPem, true},
        {"autoridade estranha configurada", pki, PkiFiscal().pasta + QStringLiteral("/ca-estranha.pem"), false},
        {"sem TLS, raízes do sistema", semTls, QString(), false},
        {"sem TLS, autoridade configurada", semTls, PkiFiscal().caPem, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TConexaoOnline c;
        c.sHost = k.srv.Host();
        c.sPorta = QString::number(k.srv.Porta());
        c.sBanco = QStringLiteral("tls_teste");
        c.sUsuario = kUsuario;
        c.sSenha = kSenha;
        c.sCA = k.ca;
        auto s = CriaServicoFabricanteMariaDB(5, 5);
        EXPECT_EQ(s->Conecta(c), k.conecta) << s->Erro().toStdString();
        // A refusal has to name TLS as its reason; a wrong port or password would also give false
        // and would otherwise pass unnoticed.
        if (!k.conecta) {
            EXPECT_TRUE(s->Erro().startsWith(QStringLiteral("Não foi possível estabelecer uma conexão segura (TLS) com o "
                                                            "servidor online")))
                << s->Erro().toStdString();
            EXPECT_FALSE(s->Erro().contains(kSenha));
        }
    }
}

} // namespace testes_online_fabricante

#include "OnlineFabricanteTest.moc"
