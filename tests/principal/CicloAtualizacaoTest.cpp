// The update cycle of the main window end to end: the maker's database (a MariaDB server of the
// test's own) offers a release, the user agrees, the container comes from an HTTP server of the
// test's own, the digest is checked, the status bar tells it, and the close hands it to a stub
// update script that records what it got. Also an unreachable maker, a station, a bad digest and
// the once-a-day report.
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "principal/CicloAtualizacao.h"
#include "principal/FrmStatusBar.h"
#include "support/Ambiente.h"
#include "support/Processo.h"
#include "support/ServidorFtp.h"
#include "support/ServidorHttp.h"
#include "support/ServidorMariaDB.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace testes_ciclo_atualizacao {

// Runs the update cycle against local database, HTTP and FTP servers, with the container and its
// digest made outside C++. SetUp gives each test its own database, files and cycle object, while
// the database server is shared by the suite. A test adds a release row, puts its answers in
// b.msg.respostas, starts the cycle, and afterwards reads the questions asked from b.msg.ditas.
// Checks and downloads end by signal, so the spies are made before the call and waited on before
// labels and files are checked.
const QString kUsuario = QStringLiteral("zavor_ciclo");
const QString kSenha = QStringLiteral("C1cl0-Atu!");
// 24 bytes repeated 500 times make 12000. Such regular text compresses well, so the size field in
// the container clearly differs from the length of the compressed data.
const QByteArray kNovo = QByteArray("nova versao do programa\n").repeated(500);
// Perguntas compares whole texts, so this must match the message exactly, including the \r.
const QString kOferta = QStringLiteral("Há disponível uma nova versão do programa. Você pode continuar trabalhando "
                                       "normalmente enquanto o programa é atualizado.\rDeseja atualizar a versão agora?");
const QString kNoFechamento = QStringLiteral("Uma atualização foi baixada mas ainda não foi instalada.\rDeseja atualizar agora?");

TServidorMariaDB* servidor = nullptr;
// Not reset between tests: the first gets ciclo_1, the next ciclo_2, so rows left by one are not
// seen by another.
int bancos = 0;

// A file that cannot be opened gives a marker text, so a failed comparison tells a missing file
// from an empty one.
QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

class CicloAtualizacao : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!servidor)
            servidor = new TServidorMariaDB;
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        // The null lets SetUpTestSuite make a new server if the suite is run again in the same
        // process, instead of using the deleted one.
        servidor = nullptr;
    }
    void SetUp() override
    {
        banco = QStringLiteral("ciclo_%1").arg(++bancos);
        // The tests insert into TAB_VER_SAO without column names, so its 11 columns must stay in
        // this order. The one client row has code 77, which the report test sends.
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
        servidor->Sql(QStringLiteral("GRANT UPDATE ON %1.* TO '%2'@'127.0.0.1';").arg(banco, kUsuario));
        b.dm->sHOSTMYSQL = servidor->Host();
        b.dm->sPORTAMYSQL = QString::number(servidor->Porta());
        b.dm->sDATABASEMYSQL = banco;
        b.dm->sUSERMYSQL = kUsuario;
        b.dm->sPASSWORDMYSQL = kSenha;
        b.dm->bEstacao = false;
        b.dm->bEmbarcado = true;
        // With this file present the container is fetched by HTTP; the FTP test removes it first.
        b.inst.Escreve(QStringLiteral("DownloadHttp.ini"));
        // The same login as in the client row inserted above.
        Instalacao::GravaConfig(QStringLiteral("Online/Login"), QStringLiteral("OFICINA"));

        // The container in the older update layout and the executable's digest, made by Python.
        const QString origem = b.inst.Caminho(QStringLiteral("origem.bin"));
        QFile f(origem);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kNovo);
        // Closing flushes the data, which Python reads from disk next.
        f.close();
        QByteArray saida;
        // Layout: name length as a 4-byte little-endian integer, the name, the uncompressed size
        // in the same form, then the zlib stream. Here that is 11, the 11 name bytes and 12000, so
        // the compressed data starts at offset 19.
        ASSERT_EQ(ExecutaPrograma(QStringLiteral("python3"),
                                  {QStringLiteral("-c"),
                                   QStringLiteral("import sys,zlib,struct,hashlib\nd=open(sys.argv[1],'rb').read()\n"
                                                  "n=b'QUELLOX.EXE'\nsys.stdout.buffer.write(struct.pack('<i',len(n))+n+"
                                                  "struct.pack('<i',len(d))+zlib.compress(d))"),
                                   origem},
                                  &saida),
                  0);
        TServidorHttp::Resposta r;
        // A copy stays in container for the FTP test, since saida is reused for the digest below.
        r.corpo = container = saida;
        r.tipo = "application/octet-stream";
        http.Responde("/v/ATUALICAO.ZQV", r);
        ASSERT_EQ(ExecutaPrograma(QStringLiteral("python3"),
                                  {QStringLiteral("-c"),
                                   QStringLiteral("import sys,hashlib\nprint(hashlib.md5(open(sys.argv[1],'rb').read())"
                                                  ".hexdigest().upper())"),
                                   origem},
                                  &saida),
                  0);
        // print ends the digest with a newline, which trimmed removes.
        md5 = QString::fromLatin1(saida.trimmed());

        exe = b.inst.Caminho(QStringLiteral("QUELLOX"));
        QFile e(exe);
        ASSERT_TRUE(e.open(QIODevice::WriteOnly));
        e.write("programa em uso");
        e.close();
        registro = b.inst.Caminho(QStringLiteral("argumentos.txt"));
        const QString script = b.inst.Caminho(QStringLiteral("atualiza.sh"));
        // Writes one argument per line to a temporary file and then renames it. The record thus
        // appears under its final name only when complete, which the polling in the first test
        // relies on.
        b.inst.Escreve(QStringLiteral("atualiza.sh"),
                       QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(registro).toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Instalacao::GravaConfig(QStringLiteral("Atualizacao/Script"), script);

        ciclo = std::make_unique<TCicloAtualizacao>(*b.dm, &barra);
        // The installed version in these tests: 2018.01.10-A counts as newer, 2016.01.01-A as
        // older.
        ciclo->sVersaoAtual = QStringLiteral("2017.05.22-A");
        ciclo->sExecutavel = exe;
        // A counter takes the place of the restore point, so a test can tell how often the cycle
        // asked for one.
        ciclo->PontoDeRestauracao = [this](QWidget*) { ++pontos; };
    }
    // Adds a row and leaves earlier ones in place, so a test with several releases must empty the
    // table between them.
    void Release(const QString& versao, const QString& digest)
    {
        servidor->Sql(QStringLiteral("INSERT INTO TAB_VER_SAO VALUES ('EXECUTAVEL17', '%1', 'S', 'QUELLOX.ZQV', '%2', '%3',"
                                     " '', '', '', '', '');")
                          .arg(versao, digest, http.Endereco(QStringLiteral("/v/ATUALICAO.ZQV"))),
                      banco);
    }
    int Perguntas(const QString& texto)
    {
        int n = 0;
        for (const auto& d : b.msg.ditas)
            n += d.texto == texto;
        return n;
    }

    TTesteBanco b;
    TServidorHttp http;
    TFrmStatusBar barra;
    // Declared after b, http and barra, so it is destroyed before them; it was built on the data
    // module and the status bar.
    std::unique_ptr<TCicloAtualizacao> ciclo;
    QString banco, md5, exe, registro;
    QByteArray container;
    int pontos = 0;
};

TEST_F(CicloAtualizacao, ANewerReleaseIsOfferedFetchedCheckedAndHandedOverAtTheClose)
{
    // The digest was made in upper case. Passing it in lower case checks that the comparison
    // ignores case.
    Release(QStringLiteral("2018.01.10-A"), md5.toLower());
    // One answer for the offer, one for the question at the close.
    b.msg.respostas = {true, true};
    QSignalSpy baixou(ciclo.get(), &TCicloAtualizacao::DownloadTerminado);
    ciclo->ChamaAtualizacao();
    // wait runs the event loop and counts only signals that arrive while it is waiting.
    ASSERT_TRUE(baixou.wait(60000));
    EXPECT_EQ(Perguntas(kOferta), 1);
    EXPECT_EQ(barra.PnlServidor->text(), QStringLiteral("SERVIDOR."));
    EXPECT_EQ(barra.lblAtualizando->text(), QStringLiteral("Concluir atualização"));
    EXPECT_TRUE(ciclo->bAtualizacaoPronta);
    // The new program lies beside the one in use, which keeps its content until the handover.
    EXPECT_EQ(leArquivo(exe + QStringLiteral(".NEW")), kNovo);
    EXPECT_EQ(leArquivo(exe), QByteArray("programa em uso"));

    ASSERT_TRUE(ciclo->OfereceNoFechamento(nullptr));
    EXPECT_EQ(Perguntas(kNoFechamento), 1);
    EXPECT_EQ(pontos, 1);
    // The script runs in its own process, so its record may come later: up to 1000 tries of 10 ms,
    // about 10 seconds.
    for (int i = 0; i < 1000 && !QFile::exists(registro); ++i)
        QThread::msleep(10);
    // The prefix and the path arrive as a single argument; the newline is from printf.
    EXPECT_EQ(leArquivo(registro), (QStringLiteral("ATUSIST:") + exe + QLatin1Char('\n')).toUtf8());
}

TEST_F(CicloAtualizacao, NothingIsHandedOverWithoutACheckedDownload)
{
    struct Caso {
        const char* nome;
        QString versao;
        QString digest;
        bool pergunta;     // the offer is made
        const char* label; // the update label after the download
    };
    // The first case is newer but has a wrong digest. The other two have the right digest but an
    // equal or older version, so only a strictly newer one may be offered.
    const QList<Caso> casos = {
        {"digest errado", QStringLiteral("2018.01.10-A"), QStringLiteral("00000000000000000000000000000000"), true, "Falha no MD5"},
        {"mesma versão", QStringLiteral("2017.05.22-A"), md5, false, ""},
        {"versão anterior", QStringLiteral("2016.01.01-A"), md5, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor->Sql(QStringLiteral("DELETE FROM TAB_VER_SAO;"), banco);
        Release(c.versao, c.digest);
        // The fixture is shared by the cases, so messages, answers and label are reset; otherwise
        // the text of the digest case would still stand where an empty label is expected.
        b.msg.ditas.clear();
        b.msg.respostas = {true, true};
        barra.lblAtualizando->clear();
        QSignalSpy verificou(ciclo.get(), &TCicloAtualizacao::VerificacaoTerminada);
        QSignalSpy baixou(ciclo.get(), &TCicloAtualizacao::DownloadTerminado);
        ciclo->ChamaAtualizacao();
        ASSERT_TRUE(verificou.wait(60000));
        EXPECT_EQ(Perguntas(kOferta), c.pergunta ? 1 : 0);
        // Without an offer no download starts, and waiting for one would run into the timeout.
        if (c.pergunta) {
            ASSERT_TRUE(baixou.wait(60000));
        }
        EXPECT_EQ(barra.lblAtualizando->text(), QString::fromUtf8(c.label));
        EXPECT_FALSE(QFile::exists(exe + QStringLiteral(".NEW")));
        EXPECT_FALSE(ciclo->OfereceNoFechamento(nullptr));
        EXPECT_EQ(Perguntas(kNoFechamento), 0);
    }
    EXPECT_EQ(pontos, 0);
    EXPECT_FALSE(QFile::exists(registro));
}

TEST_F(CicloAtualizacao, AnUnreachableMakerOrAStationOffersNothing)
{
    Release(QStringLiteral("2018.01.10-A"), md5);
    // The release in the table is newer, so only the closed port can explain that no offer is
    // made.
    b.dm->sPORTAMYSQL = QString::number(TServidorHttp::PortaFechada());
    b.msg.respostas = {true};
    QSignalSpy verificou(ciclo.get(), &TCicloAtualizacao::VerificacaoTerminada);
    ciclo->ChamaAtualizacao(true);
    ASSERT_TRUE(verificou.wait(60000));
    // No final dot here; a check that reached the database leaves "SERVIDOR." instead.
    EXPECT_EQ(barra.PnlServidor->text(), QStringLiteral("SERVIDOR"));
    EXPECT_EQ(Perguntas(QStringLiteral("Você já está utilizando a última versão ou não foi possível verificar.")), 1);
    EXPECT_EQ(Perguntas(kOferta), 0);

    b.dm->bEstacao = true;
    b.msg.ditas.clear();
    // A station is turned away at once by the return value, so there is no signal to wait for. The
    // report below is refused too, though 77 is a valid code.
    EXPECT_FALSE(ciclo->ChamaAtualizacao(true));
    EXPECT_EQ(Perguntas(QStringLiteral("Função disponível apenas no servidor.")), 1);
    EXPECT_FALSE(ciclo->MandaVersaoOnline(77));
}

TEST_F(CicloAtualizacao, TheVersionIsReportedOncePerDay)
{
    QSignalSpy mandou(ciclo.get(), &TCicloAtualizacao::RelatorioTerminado);
    // Codes of zero or below are refused before anything is sent.
    EXPECT_FALSE(ciclo->MandaVersaoOnline(0));
    EXPECT_FALSE(ciclo->MandaVersaoOnline(-1));
    ASSERT_TRUE(ciclo->MandaVersaoOnline(77));
    ASSERT_TRUE(mandou.wait(60000));
    EXPECT_TRUE(ciclo->bVersaoEnviada);
    // A second start of the server on the same day with the same version sends nothing.
    EXPECT_FALSE(ciclo->MandaVersaoOnline(77));
    // After an update the report goes again.
    ciclo->sVersaoAtual = QStringLiteral("2018.01.10-A");
    ASSERT_TRUE(ciclo->MandaVersaoOnline(77));
    // The spy already holds the first report's signal, but wait needs a new one, so this proves a
    // second report.
    ASSERT_TRUE(mandou.wait(60000));
    EXPECT_TRUE(ciclo->bVersaoEnviada);
}

} // namespace testes_ciclo_atualizacao

namespace testes_ciclo_atualizacao {

// A release on the maker's FTP server without TLS: refused before the login and the user asked;
// No fetches nothing, Yes fetches it in clear.
TEST_F(CicloAtualizacao, APlainFtpServerIsAskedAboutBeforeTheLogin)
{
    QFile::remove(b.inst.Caminho(QStringLiteral("DownloadHttp.ini")));
    QTemporaryDir raiz;
    // The folder and file name must match the last column and the name column of the row inserted
    // below.
    ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("versoes")));
    QFile f(raiz.filePath(QStringLiteral("versoes/QUELLOX.ZQV")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(container);
    f.close();
    TServidorFtp claro(raiz.path(), TServidorFtp::TModo::Claro);
    ASSERT_TRUE(claro.Ouvindo());
    b.dm->sPORTAFTP = QString::number(claro.porta);
    // The URL columns stay empty and the host, user, password and folder are filled, the reverse
    // of what Release writes.
    servidor->Sql(QStringLiteral("INSERT INTO TAB_VER_SAO VALUES ('EXECUTAVEL17', '2018.01.10-A', 'S', 'QUELLOX.ZQV', '%1', '', '',"
                                 " '127.0.0.1', '%2', '%3', 'versoes');")
                      .arg(md5, claro.usuario, claro.senha),
                  banco);
    const struct {
        const char* nome;
        bool concorda;
    } casos[] = {{"recusado", false}, {"concordou", true}};
    // The refusal must come first: both cases share the cycle, the files and the server's log, and
    // acceptance leaves a .NEW file, a ready update and a login behind.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        b.msg.ditas.clear();
        b.msg.respostas = {true, c.concorda}; // the offer, then sending in clear
        QSignalSpy baixou(ciclo.get(), &TCicloAtualizacao::DownloadTerminado);
        ciclo->ChamaAtualizacao();
        // The signal comes after a refusal as well, so both cases can wait for it.
        ASSERT_TRUE(baixou.wait(60000));
        int perguntas = 0;
        // Only the start of the question is compared; on failure all texts shown are printed.
        for (const auto& d : b.msg.ditas)
            perguntas += d.texto.startsWith(QStringLiteral("O servidor de FTP 127.0.0.1 não aceita conexão segura (TLS)"));
        EXPECT_EQ(perguntas, 1) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(ciclo->bAtualizacaoPronta, c.concorda);
        EXPECT_EQ(QFile::exists(exe + QStringLiteral(".NEW")), c.concorda);
        if (!c.concorda) {
            // Neither login command may be in the server's log, so the question came before the
            // name and password were sent.
            EXPECT_FALSE(claro.Registro().contains("USER ")) << claro.Registro().toStdString();
            EXPECT_FALSE(claro.Registro().contains("PASS ")) << claro.Registro().toStdString();
        } else {
            EXPECT_EQ(leArquivo(exe + QStringLiteral(".NEW")), kNovo);
        }
    }
}

} // namespace testes_ciclo_atualizacao
