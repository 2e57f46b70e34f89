// The ready-made catalogue's download for the import, from an FTP server of the test's own
// (pyftpdlib): the states the main window goes through, the pending import it leaves, and a
// download that fails always ending in "LYTFAIL" with the running flag cleared.
#include "context/DMPrincipal.h"
#include "maintenance/BaixaLyt.h"
#include "principal/CicloAtualizacao.h"
#include "support/Ambiente.h"
#include "support/ServidorFtp.h"
#include "support/ServidorHttp.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testes_baixa_lyt {

// A file that cannot be opened gives a marker text instead of an empty array, so a missing file
// cannot pass for one that arrived empty.
QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

class BaixaLytImport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server is already running over raiz at this point, since it is a member and SetUp
        // comes later. The folder is filled afterwards and read when a download asks for it.
        ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("base/LayoutPc")));
        QFile catalogo(raiz.filePath(QStringLiteral("base/LayoutPc/ZAVOR.csv")));
        ASSERT_TRUE(catalogo.open(QIODevice::WriteOnly));
        catalogo.write("COD;DESCRICAO\n1;FILTRO\n");
        // Closed explicitly so that the content is flushed to disk before the server reads it.
        catalogo.close();
        ASSERT_TRUE(ftp.Ouvindo());
        b.dm->sHOSTFTP = QStringLiteral("127.0.0.1");
        b.dm->sPORTAFTP = QString::number(ftp.porta);
        b.dm->sUSERFTP = ftp.usuario;
        b.dm->sPASSWORDFTP = ftp.senha;
        b.dm->sDIRFTP = QStringLiteral("base");
        // Created without a parent, so the unique_ptr is its one owner, and after the connection
        // settings above have been filled in.
        ciclo = std::make_unique<TCicloAtualizacao>(*b.dm, nullptr);
        // The path lies inside the test installation, the folder in which the tests later look for
        // the downloaded catalogue.
        ciclo->sExecutavel = b.inst.Caminho(QStringLiteral("QUELLOX"));
        // Replaces the opening of the import window with a counter, so a test can tell whether the
        // user's Yes led there.
        ciclo->AbreImportacao = [this] { ++importacoes; };
    }
    int ditas(const QString& t) const { return int(b.msg.Textos().count(t)); }
    TTesteBanco b;
    QTemporaryDir raiz;
    // Must stay below raiz: members are initialised in the order of declaration, and the server
    // takes its folder from it. For the same reason ciclo stays below b, so that it is destroyed
    // before the module it was given.
    TServidorFtp ftp{raiz.path()};
    std::unique_ptr<TCicloAtualizacao> ciclo;
    int importacoes = 0;
};

TEST_F(BaixaLytImport, TheCatalogueArrivesAndThePendingImportIsRecorded)
{
    // An older catalogue is already in place, so the test can check that it is kept as .OLD
    // instead of being lost.
    b.inst.Escreve(QStringLiteral("ZAVOR.csv"), "anterior");
    // The spy is connected before the download starts, so the end signal cannot slip past it.
    QSignalSpy fim(ciclo.get(), &TCicloAtualizacao::LayoutTerminado);
    // The Yes for the question about starting the import now. The counter at the end reaches 1
    // because of it.
    b.msg.respostas = {true};
    ciclo->sNomeLyt = QStringLiteral("ZAVOR");
    ciclo->sMsgUpdate = BaixaLyt::kPedido;
    // The timer's handler is called by hand. It finds the request in sMsgUpdate, takes the model
    // from sNomeLyt and starts the download, so both have to be set before this call.
    ciclo->TimerUpdateTimer();
    EXPECT_TRUE(ciclo->bBaixando);
    // A second request while it runs is refused.
    EXPECT_FALSE(ciclo->BaixaLytImport(QStringLiteral("CHG")));
    EXPECT_EQ(ditas(QStringLiteral("Já existe um download em execução espere o termino desse download antes de iniciar a "
                                   "importação.")),
              1);
    // Waiting runs the event loop, which the transfer needs to make progress; the limit is 60
    // seconds.
    ASSERT_TRUE(fim.wait(60000));
    EXPECT_EQ(fim.at(0).at(0).toString(), BaixaLyt::kPronto);
    EXPECT_FALSE(ciclo->bBaixando);
    EXPECT_EQ(leArquivo(b.inst.Caminho(QStringLiteral("ZAVOR.csv"))), QByteArray("COD;DESCRICAO\n1;FILTRO\n"));
    EXPECT_EQ(leArquivo(b.inst.Caminho(QStringLiteral("ZAVOR.csv.OLD"))), QByteArray("anterior"));
    // The .new file must be gone at the end: the fresh content is under the final name and the
    // former content under .OLD.
    EXPECT_FALSE(QFile::exists(b.inst.Caminho(QStringLiteral("ZAVOR.csv.new"))));
    QString modelo, arquivo;
    ASSERT_TRUE(BaixaLyt::Pendente(*b.dm, modelo, arquivo));
    EXPECT_EQ(modelo, QStringLiteral("ZAVOR"));
    EXPECT_EQ(arquivo, QStringLiteral("ZAVOR.csv"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_AUX_IMPT")).toInt(), 1);
    EXPECT_EQ(ditas(QStringLiteral("A importação de dados está pronta para começar. Deseja iniciar a importação agora?")), 1);
    EXPECT_EQ(importacoes, 1);
}

TEST_F(BaixaLytImport, AFailedDownloadAlwaysReportsAndFreesTheNextOne)
{
    struct Caso {
        const char* nome;
        QString modelo;
        QString porta;
    };
    // A file the server does not have, a port nobody listens on, and a model name containing a
    // path. They fail for different reasons and must still end in the same signal, message and
    // state.
    const QList<Caso> casos = {
        {"arquivo ausente", QStringLiteral("CHG"), QString::number(ftp.porta)},
        {"servidor fechado", QStringLiteral("ZAVOR"), QString::number(TServidorHttp::PortaFechada())},
        {"nome com caminho", QStringLiteral("../ZAVOR"), QString::number(ftp.porta)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared for every case, so that the single message expected below belongs to this
        // download.
        b.msg.ditas.clear();
        b.dm->sPORTAFTP = c.porta;
        QSignalSpy fim(ciclo.get(), &TCicloAtualizacao::LayoutTerminado);
        // The call returns true even for a download that is going to fail, because the failure is
        // reported later by signal. From the second case on, true also proves that the previous
        // failure released the running flag.
        ASSERT_TRUE(ciclo->BaixaLytImport(c.modelo));
        ASSERT_TRUE(fim.wait(60000));
        EXPECT_EQ(fim.at(0).at(0).toString(), BaixaLyt::kFalha);
        EXPECT_FALSE(ciclo->bBaixando);
        EXPECT_EQ(ditas(QStringLiteral("Não foi possivel concluir  o download do modelo de importação. Tente novamente.")), 1);
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_AUX_IMPT")).toInt(), 0);
    }
    // After three failures no catalogue may stand under the final name.
    EXPECT_FALSE(QFile::exists(b.inst.Caminho(QStringLiteral("ZAVOR.csv"))));
    EXPECT_EQ(importacoes, 0);
}

} // namespace testes_baixa_lyt

namespace testes_baixa_lyt {

// The maker's FTP server without TLS: the download is refused before the login and the user
// asked; No ends it as a failure, Yes fetches the catalogue in clear.
TEST_F(BaixaLytImport, APlainServerIsAskedAboutBeforeTheLogin)
{
    // A second server over the same folder, this time in clear. The settings below redirect the
    // download from the fixture's server to this one.
    TServidorFtp claro(raiz.path(), TServidorFtp::TModo::Claro);
    ASSERT_TRUE(claro.Ouvindo());
    b.dm->sPORTAFTP = QString::number(claro.porta);
    b.dm->sUSERFTP = claro.usuario;
    b.dm->sPASSWORDFTP = claro.senha;
    // The order matters. No comes first, while the installation has no catalogue yet; after a Yes
    // the file would still be there and the refused case would find the right content.
    const struct {
        const char* nome;
        bool concorda;
        QString fim;
    } casos[] = {{"recusado", false, BaixaLyt::kFalha}, {"concordou", true, BaixaLyt::kPronto}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        b.msg.ditas.clear();
        // Assigned anew for each case, which drops an answer left over: after a No the second
        // question is not reached.
        b.msg.respostas = {c.concorda, false}; // then "start the import now?": not yet
        QSignalSpy fim(ciclo.get(), &TCicloAtualizacao::LayoutTerminado);
        ASSERT_TRUE(ciclo->BaixaLytImport(QStringLiteral("ZAVOR")));
        ASSERT_TRUE(fim.wait(60000));
        EXPECT_EQ(fim.at(0).at(0).toString(), c.fim);
        EXPECT_FALSE(ciclo->bBaixando);
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(QStringLiteral("O servidor de FTP 127.0.0.1 não aceita conexão segura (TLS)")))
            << b.msg.ditas[0].texto.toStdString();
        // Checks both directions in one line: the content must be there after Yes and must not be
        // there after No.
        EXPECT_EQ(leArquivo(b.inst.Caminho(QStringLiteral("ZAVOR.csv"))) == QByteArray("COD;DESCRICAO\n1;FILTRO\n"), c.concorda);
        if (!c.concorda) {
            // The server's own log shows whether credentials were sent. It is checked for the
            // refused case alone, because after a Yes the login takes place and is logged.
            EXPECT_FALSE(claro.Registro().contains("USER ")) << claro.Registro().toStdString();
            EXPECT_FALSE(claro.Registro().contains("PASS ")) << claro.Registro().toStdString();
        }
    }
}

} // namespace testes_baixa_lyt
