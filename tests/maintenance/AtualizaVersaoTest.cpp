// A new release fetched from an HTTP server of the test's own, unpacked and checked before it
// may take the ".NEW" name, and the hand-over to a stub update script that records what it got.
// The containers and digests are made by Python (zlib, hashlib), the signatures by openssl.
#include "maintenance/AtualizaVersao.h"
#include "support/Processo.h"
#include "support/ServidorFtp.h"
#include "support/ServidorHttp.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace testes_atualiza_versao {

// 27 bytes repeated 300 times make 8100 bytes, so the zlib stream is far shorter than the content
// and the packed and unpacked forms cannot be mistaken for each other.
const QByteArray kNovo = QByteArray("#!/bin/sh\necho nova versao\n").repeated(300);

// A file that cannot be opened reads as "<ausente>", a text no test writes, so one comparison
// tells an absent file from an empty one and from one with the wrong content.
QByteArray leArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// WriteOnly truncates, so a second call for the same path replaces the content. The file is closed
// when f goes out of scope, before a child process reads it. A failed ASSERT leaves only this
// function, which is why it returns void; the calling test runs on.
void grava(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// What a small Python script printed, its arguments given.
QByteArray python(const QString& script, const QStringList& argumentos)
{
    QByteArray saida;
    // EXPECT and not ASSERT, because ASSERT's bare return does not compile in a function that
    // returns a value. A failing script marks the test and still hands back what was captured;
    // trimming drops the newline that print adds.
    const int rc = ExecutaPrograma(QStringLiteral("python3"), QStringList{QStringLiteral("-c"), script} + argumentos, &saida);
    EXPECT_EQ(rc, 0) << saida.toStdString();
    return saida.trimmed();
}

// The older update layout: the stored name's length and the name, the size, the zlib stream.
QByteArray container(const QString& pasta, const QString& nomeGuardado, const QByteArray& conteudo)
{
    // Both integers are 4 bytes, little-endian, and the first counts cp1252 bytes: "QUELLOX.EXE"
    // with kNovo starts 0b 00 00 00, the 11 letters, then a4 1f 00 00 for 8100. Each call
    // overwrites the same two files, so the caller gets the bytes and not a path.
    const QString origem = pasta + QStringLiteral("/origem.bin"), destino = pasta + QStringLiteral("/c.zqv");
    grava(origem, conteudo);
    python(QStringLiteral("import sys,zlib,struct\n"
                          "d=open(sys.argv[1],'rb').read(); n=sys.argv[2].encode('cp1252')\n"
                          "open(sys.argv[3],'wb').write(struct.pack('<i',len(n))+n+struct.pack('<i',len(d))+zlib.compress(d))"),
           {origem, nomeGuardado, destino});
    return leArquivo(destino);
}

// Upper-case hex from hashlib, so the expected digest does not come from the code being tested.
QString md5(const QString& pasta, const QByteArray& conteudo)
{
    const QString origem = pasta + QStringLiteral("/md5.bin");
    grava(origem, conteudo);
    return QString::fromLatin1(
        python(QStringLiteral("import sys,hashlib\nprint(hashlib.md5(open(sys.argv[1],'rb').read()).hexdigest().upper())"),
               {origem}));
}

// pasta plays the program's folder; keys, scripts and packed sources go to trabalho. Keeping the
// two apart lets a test search pasta for whatever the download left behind.
class AtualizaVersaoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        exe = pasta.filePath(QStringLiteral("QUELLOX"));
        grava(exe, "programa em uso");
        grava(exe + QStringLiteral(".OLD"), "programa anterior");
    }
    // The download on a worker while this thread serves the HTTP server.
    AtualizaVersao::TResultado baixa(const AtualizaVersao::TPedido& pedido)
    {
        // Written by the worker and read here only after wait() has returned, so the two threads
        // do not touch it at the same time.
        AtualizaVersao::TResultado r;
        QThread* t = QThread::create([&] { r = AtualizaVersao::Baixa(pedido); });
        QEventLoop laco;
        // Connected before the start, so an early finish is not lost: laco belongs to this thread,
        // and the queued quit is delivered once exec() runs.
        QObject::connect(t, &QThread::finished, &laco, &QEventLoop::quit);
        t->start();
        laco.exec();
        // finished is emitted just before the thread really ends, and deleting a QThread that
        // still runs aborts the process, so the join has to come first.
        t->wait();
        delete t;
        return r;
    }
    // A request by HTTP with no public key set, where the MD5 decides. The signature test adds
    // sChavePublica; the FTP test turns bHttp off and fills conta.
    AtualizaVersao::TPedido pedido(const QString& sMD5)
    {
        AtualizaVersao::TPedido p;
        p.sExecutavel = exe;
        p.bHttp = true;
        p.sUrl = http.Endereco(QStringLiteral("/v/ATUALICAO.ZQV"));
        p.sMD5 = sMD5;
        return p;
    }
    // Called again for a path already served, the tests count on the latest answer being the one
    // given.
    void serve(const QByteArray& caminho, const QByteArray& corpo, int status = 200)
    {
        TServidorHttp::Resposta r;
        r.status = status;
        r.corpo = corpo;
        r.tipo = "application/octet-stream";
        http.Responde(caminho, r);
    }
    QTemporaryDir pasta;
    QTemporaryDir trabalho;
    TServidorHttp http;
    QString exe;
};

TEST_F(AtualizaVersaoTest, OnlyTheCheckedExecutableTakesTheNewName)
{
    // MD5 of "abc", as the RFC gives it.
    grava(trabalho.filePath(QStringLiteral("abc")), "abc");
    EXPECT_EQ(AtualizaVersao::MD5Arquivo(trabalho.filePath(QStringLiteral("abc"))),
              QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));

    const QString digest = md5(trabalho.path(), kNovo);
    // The stored name differs from the installed program's. The result must still land on exe +
    // ".NEW", and the stored name must not appear in the program's folder.
    const QByteArray bom = container(trabalho.path(), QStringLiteral("QUELLOX_2018.EXE"), kNovo);
    struct Caso {
        const char* nome;
        QByteArray corpo;
        int status;
        QString md5;
        AtualizaVersao::TEstado estado;
        const char* texto;
    };
    using E = AtualizaVersao::TEstado;
    // Three failures are told apart: a 404 is FalhaConexao, a body that does not unpack is
    // FalhaDownload, an unpacked file with another digest is FalhaVerificacao. The HTML body shows
    // why lengths need checking: "<htm" read as a little-endian length is 1836345404, in a body of
    // 17 bytes. The cut container loses its last 40 bytes, the zlib checksum among them.
    const QList<Caso> casos = {
        {"bom", bom, 200, digest, E::Pronta, "Concluir atualização"},
        {"digest em minúsculas", bom, 200, digest.toLower(), E::Pronta, "Concluir atualização"},
        {"nome guardado curto", container(trabalho.path(), QStringLiteral("Q"), kNovo), 200, digest, E::Pronta,
         "Concluir atualização"},
        {"digest errado", bom, 200, md5(trabalho.path(), "outro"), E::FalhaVerificacao, "Falha no MD5"},
        {"digest vazio", bom, 200, QString(), E::FalhaVerificacao, "Falha no MD5"},
        {"container cortado", bom.left(bom.size() - 40), 200, digest, E::FalhaDownload, "Falha no download"},
        {"nome com ..", container(trabalho.path(), QStringLiteral("../QUELLOX"), kNovo), 200, digest, E::FalhaDownload,
         "Falha no download"},
        {"não é container", QByteArray("<html>erro</html>"), 200, digest, E::FalhaDownload, "Falha no download"},
        {"404", QByteArray(), 404, digest, E::FalhaConexao, "Falha na conexão"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Otherwise the ".NEW" of an earlier good case would still be there when a failing one
        // checks that none appeared.
        QFile::remove(exe + QStringLiteral(".NEW"));
        serve("/v/ATUALICAO.ZQV", c.corpo, c.status);
        const AtualizaVersao::TResultado r = baixa(pedido(c.md5));
        EXPECT_EQ(r.estado, c.estado) << r.sDica.toStdString();
        EXPECT_EQ(r.sTexto, QString::fromUtf8(c.texto));
        EXPECT_EQ(r.sDica.isEmpty(), c.estado == E::Pronta);
        if (c.estado == E::Pronta) {
            EXPECT_EQ(leArquivo(exe + QStringLiteral(".NEW")), kNovo);
        } else {
            EXPECT_FALSE(QFile::exists(exe + QStringLiteral(".NEW")));
        }
        if (c.estado == E::FalhaVerificacao) {
            EXPECT_EQ(r.sDica, QStringLiteral("Erro : Checksum MD5 difere do esperado"));
        }
        // The running program and the previous one stay as they were; nothing is left unpacked.
        EXPECT_EQ(leArquivo(exe), QByteArray("programa em uso"));
        EXPECT_EQ(leArquivo(exe + QStringLiteral(".OLD")), QByteArray("programa anterior"));
        EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("QUELLOX_2018.EXE"))));
        EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("atualizacao-*")}, QDir::AllEntries).isEmpty());
    }
}

TEST_F(AtualizaVersaoTest, WithAPublicKeyTheSignatureDecides)
{
    const QString chave = trabalho.filePath(QStringLiteral("chave.pem")), publica = trabalho.filePath(QStringLiteral("pub.pem"));
    ASSERT_EQ(ExecutaPrograma(QStringLiteral("openssl"), {"genpkey", "-algorithm", "ed25519", "-out", chave}), 0);
    ASSERT_EQ(ExecutaPrograma(QStringLiteral("openssl"), {"pkey", "-in", chave, "-pubout", "-out", publica}), 0);
    // Signs the executable's content, not the container it travels in. -rawin passes openssl the
    // message itself, since Ed25519 does its own hashing.
    auto assina = [&](const QByteArray& conteudo) {
        const QString origem = trabalho.filePath(QStringLiteral("assinar.bin")), sig = trabalho.filePath(QStringLiteral("s.sig"));
        grava(origem, conteudo);
        EXPECT_EQ(ExecutaPrograma(QStringLiteral("openssl"),
                                  {"pkeyutl", "-sign", "-rawin", "-inkey", chave, "-in", origem, "-out", sig}),
                  0);
        return leArquivo(sig);
    };
    serve("/v/ATUALICAO.ZQV", container(trabalho.path(), QStringLiteral("QUELLOX.EXE"), kNovo));
    struct Caso {
        const char* nome;
        QByteArray assinatura;
        bool pronta;
    };
    const QList<Caso> casos = {
        {"assinatura do executável", assina(kNovo), true},
        {"assinatura de outro conteúdo", assina("outro"), false},
        {"assinatura vazia", QByteArray(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(exe + QStringLiteral(".NEW"));
        serve("/v/ATUALICAO.ZQV.sig", c.assinatura);
        // This text is no digest, so a ready result can come only from the signature.
        AtualizaVersao::TPedido p = pedido(QStringLiteral("digest ignorado"));
        p.sChavePublica = publica;
        const AtualizaVersao::TResultado r = baixa(p);
        EXPECT_EQ(r.estado == AtualizaVersao::TEstado::Pronta, c.pronta) << r.sDica.toStdString();
        EXPECT_EQ(QFile::exists(exe + QStringLiteral(".NEW")), c.pronta);
    }
    // No signature on the server: nothing checked, nothing in place.
    QFile::remove(exe + QStringLiteral(".NEW"));
    serve("/v/ATUALICAO.ZQV.sig", QByteArray(), 404);
    // The digest is right here, so the failure shows that with a key configured an unavailable
    // signature does not fall back to the MD5.
    AtualizaVersao::TPedido p = pedido(md5(trabalho.path(), kNovo));
    p.sChavePublica = publica;
    EXPECT_EQ(baixa(p).estado, AtualizaVersao::TEstado::FalhaDownload);
    EXPECT_FALSE(QFile::exists(exe + QStringLiteral(".NEW")));
}

TEST_F(AtualizaVersaoTest, TheScriptGetsTheProgramOnlyWithACheckedUpdate)
{
    const QString registro = trabalho.filePath(QStringLiteral("argumentos.txt"));
    const QString script = trabalho.filePath(QStringLiteral("atualiza.sh"));
    // The arguments go to a ".tmp" file that is then renamed, so the polling below sees either no
    // record or a complete one. arg() fills the three %1 and leaves printf's %s alone.
    grava(script, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n").arg(registro).toUtf8());
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QString erro;
    // Nothing downloaded: not handed over.
    EXPECT_FALSE(AtualizaVersao::ChamaAtuSistema(script, exe, erro));
    serve("/v/ATUALICAO.ZQV", container(trabalho.path(), QStringLiteral("QUELLOX.EXE"), kNovo));
    // A real download puts the ".NEW" in place, so the next refusal is due to the empty script
    // path alone.
    ASSERT_EQ(baixa(pedido(md5(trabalho.path(), kNovo))).estado, AtualizaVersao::TEstado::Pronta);
    // No script configured.
    EXPECT_FALSE(AtualizaVersao::ChamaAtuSistema(QString(), exe, erro));
    EXPECT_FALSE(erro.isEmpty());
    ASSERT_TRUE(AtualizaVersao::ChamaAtuSistema(script, exe, erro)) << erro.toStdString();
    // The script runs on its own; its record appears whole once it is done.
    for (int i = 0; i < 1000 && !QFile::exists(registro); ++i)
        QThread::msleep(10);
    // printf writes one line per argument, so this single line also shows that the script got
    // exactly one.
    EXPECT_EQ(leArquivo(registro), (QStringLiteral("ATUSIST:") + exe + QLatin1Char('\n')).toUtf8());
}

// RetornaEXEOLD moves ".OLD" to ".NEW", replacing one already there, and returns whether there was
// an ".OLD". With none to bring back, a ".NEW" already waiting is removed, as the {true, false,
// false} row shows.
TEST_F(AtualizaVersaoTest, ThePreviousProgramComesBackAsTheNewOne)
{
    struct Caso {
        bool novo, velho;
        bool entrega;
    };
    for (const Caso& c : QList<Caso>{{true, true, true}, {false, true, true}, {true, false, false}, {false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.novo << c.velho);
        QFile::remove(exe + QStringLiteral(".NEW"));
        QFile::remove(exe + QStringLiteral(".OLD"));
        if (c.novo)
            grava(exe + QStringLiteral(".NEW"), "nova com defeito");
        if (c.velho)
            grava(exe + QStringLiteral(".OLD"), "programa anterior");
        EXPECT_EQ(AtualizaVersao::RetornaEXEOLD(exe), c.entrega);
        EXPECT_FALSE(QFile::exists(exe + QStringLiteral(".OLD")));
        EXPECT_EQ(leArquivo(exe + QStringLiteral(".NEW")), c.velho ? QByteArray("programa anterior") : QByteArray("<ausente>"));
        EXPECT_EQ(leArquivo(exe), QByteArray("programa em uso"));
    }
}

// Without DownloadHttp.ini the container comes by FTP from the release row's account and folder:
// a good one takes the ".NEW" name, a wrong digest, a missing file or a wrong password none.
TEST_F(AtualizaVersaoTest, TheFtpDownloadIsCheckedTheSameWay)
{
    // A fresh folder served as the FTP root, so "versoes" in the request resolves inside it.
    QTemporaryDir raiz;
    ASSERT_TRUE(QDir(raiz.path()).mkpath(QStringLiteral("versoes")));
    TServidorFtp ftp(raiz.path());
    ASSERT_TRUE(ftp.Ouvindo());
    const QString digest = md5(trabalho.path(), kNovo);
    grava(raiz.filePath(QStringLiteral("versoes/QUELLOX.ZQV")), container(trabalho.path(), QStringLiteral("QUELLOX.EXE"), kNovo));
    struct Caso {
        const char* nome;
        QString arquivo;
        QString senha;
        QString md5;
        AtualizaVersao::TEstado estado;
    };
    using E = AtualizaVersao::TEstado;
    // The login and the file lookup both end in FalhaConexao; only a file that arrived and
    // unpacked can reach FalhaVerificacao.
    const QList<Caso> casos = {
        {"bom", QStringLiteral("QUELLOX.ZQV"), ftp.senha, digest, E::Pronta},
        {"digest errado", QStringLiteral("QUELLOX.ZQV"), ftp.senha, md5(trabalho.path(), "outro"), E::FalhaVerificacao},
        {"arquivo ausente", QStringLiteral("NENHUM.ZQV"), ftp.senha, digest, E::FalhaConexao},
        {"senha errada", QStringLiteral("QUELLOX.ZQV"), QStringLiteral("errada"), digest, E::FalhaConexao},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(exe + QStringLiteral(".NEW"));
        AtualizaVersao::TPedido p = pedido(c.md5);
        // bHttp alone picks the transport: sUrl is still filled by pedido(), but nothing is
        // registered on the HTTP server in this test.
        p.bHttp = false;
        p.sArquivo = c.arquivo;
        p.conta.sHost = QStringLiteral("127.0.0.1");
        p.conta.iPorta = ftp.porta;
        p.conta.sUsuario = ftp.usuario;
        p.conta.sSenha = c.senha;
        p.conta.sPasta = QStringLiteral("versoes");
        const AtualizaVersao::TResultado r = baixa(p);
        EXPECT_EQ(r.estado, c.estado) << r.sDica.toStdString();
        EXPECT_EQ(leArquivo(exe + QStringLiteral(".NEW")), c.estado == E::Pronta ? kNovo : QByteArray("<ausente>"));
        EXPECT_EQ(leArquivo(exe), QByteArray("programa em uso"));
        EXPECT_EQ(leArquivo(exe + QStringLiteral(".OLD")), QByteArray("programa anterior"));
    }
}

} // namespace testes_atualiza_versao
