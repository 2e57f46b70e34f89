// The FTP link over TLS: a copy goes to and comes back from a loopback FTPS server whole, the
// server's certificate checked against the system's store or the installation's CA file; a
// server without TLS gets no login unless the user agreed for that very server; a certificate of
// an authority nobody trusts is refused whatever the user said.
#include "support/Ambiente.h"
#include "support/PkiFiscal.h"
#include "support/ServidorFtp.h"

#include "core/Instalacao.h"
#include "maintenance/Ftp.h"
#include "ui/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QByteArray aleatorios(qsizetype n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gerador(1234);
    for (char& c : b)
        c = static_cast<char>(gerador.bounded(256));
    return b;
}

QByteArray le(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TContaFtp contaNo(const TServidorFtp& srv)
{
    return TContaFtp{QStringLiteral("127.0.0.1"), srv.usuario, srv.senha, QStringLiteral("web/backups"), srv.porta};
}

int perguntas(const TMensagensRoteiro& msg)
{
    int n = 0;
    for (const auto& d : msg.ditas)
        n += d.tipo == TTipoMensagem::Pergunta ? 1 : 0;
    return n;
}

} // namespace

// Over FTPS the container arrives byte for byte and comes back the same, with the server's
// certificate checked by the system's store and by the installation's CA file alike.
TEST(FtpSeguro, ACopyGoesAndComesBackWholeOverTls)
{
    TTesteInstalacao inst;
    QDir().mkpath(inst.Caminho(QStringLiteral("ftp")));
    TServidorFtp srv(inst.Caminho(QStringLiteral("ftp")));
    ASSERT_TRUE(srv.Ouvindo());
    const QByteArray conteudo = aleatorios(700000);
    inst.Escreve(QStringLiteral("COPIA.ZQV"), conteudo);
    struct Caso {
        const char* nome;
        QString ca;
    };
    const QList<Caso> casos = {{"raízes do sistema", QString()}, {"arquivo da autoridade", PkiFiscal().caPem}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Instalacao::GravaConfig(QStringLiteral("Ftp/CA"), k.ca);
        QFile::remove(inst.Caminho(QStringLiteral("ftp/web/backups/COPIA.ZQV")));
        QFile::remove(inst.Caminho(QStringLiteral("volta.zqv")));
        QString erro;
        ASSERT_TRUE(Ftp::UpLoadArquivo(inst.Caminho(QStringLiteral("COPIA.ZQV")), contaNo(srv), QString(), erro))
            << erro.toStdString();
        EXPECT_EQ(le(inst.Caminho(QStringLiteral("ftp/web/backups/COPIA.ZQV"))), conteudo);
        ASSERT_TRUE(Ftp::DownloadArquivo(QStringLiteral("COPIA.ZQV"), inst.Caminho(QStringLiteral("volta.zqv")), contaNo(srv), erro))
            << erro.toStdString();
        EXPECT_EQ(le(inst.Caminho(QStringLiteral("volta.zqv"))), conteudo);
        EXPECT_TRUE(Ftp::TestaConexaoFTP(contaNo(srv), true, false, erro)) << erro.toStdString();
    }
    // The server took the login only inside TLS (it requires it before USER), and the user was
    // never asked to waive anything.
    const QByteArray registro = srv.Registro();
    ASSERT_TRUE(registro.contains("<- AUTH ") && registro.contains("<- USER ")) << registro.right(2000).toStdString();
    EXPECT_LT(registro.indexOf("<- AUTH "), registro.indexOf("<- USER "));
    EXPECT_TRUE(registro.contains("<- PROT P")) << registro.right(2000).toStdString();
    EXPECT_FALSE(Ftp::EmClaroPermitido(contaNo(srv)));
}

// A server that keeps only part of the file yet answers "226 Transfer complete": the upload is a
// failure that says how much arrived, and a file that fits whole under its cut still goes.
TEST(FtpSeguro, AnUploadTheServerCutShortIsAFailure)
{
    TTesteInstalacao inst;
    QDir().mkpath(inst.Caminho(QStringLiteral("ftp")));
    TServidorFtp srv(inst.Caminho(QStringLiteral("ftp")), TServidorFtp::TModo::CortaArquivos);
    ASSERT_TRUE(srv.Ouvindo());
    inst.Escreve(QStringLiteral("COPIA.ZQV"), aleatorios(300000));
    inst.Escreve(QStringLiteral("PEQUENA.ZQV"), aleatorios(TServidorFtp::kCorteFtp / 2));
    QString erro;
    EXPECT_FALSE(Ftp::UpLoadArquivo(inst.Caminho(QStringLiteral("COPIA.ZQV")), contaNo(srv), QString(), erro));
    EXPECT_TRUE(srv.Registro().contains("226 ")) << srv.Registro().right(6000).toStdString();
    EXPECT_EQ(erro, QStringLiteral("O servidor de FTP ficou com 100000 de 300000 bytes do arquivo COPIA.ZQV: o envio não se completou."));
    erro.clear();
    EXPECT_TRUE(Ftp::UpLoadArquivo(inst.Caminho(QStringLiteral("PEQUENA.ZQV")), contaNo(srv), QString(), erro))
        << erro.toStdString();
    EXPECT_EQ(le(inst.Caminho(QStringLiteral("ftp/web/backups/PEQUENA.ZQV"))), le(inst.Caminho(QStringLiteral("PEQUENA.ZQV"))));
}

// A server without TLS: refused before the login goes, with the reason; asked, a no keeps it
// refused, a yes lets the copy go to that server (host and port) and to no other.
TEST(FtpSeguro, APlainServerGetsNothingUnlessTheUserAgreedForIt)
{
    TTesteInstalacao inst;
    QDir().mkpath(inst.Caminho(QStringLiteral("ftp")));
    QDir().mkpath(inst.Caminho(QStringLiteral("outro")));
    TServidorFtp claro(inst.Caminho(QStringLiteral("ftp")), TServidorFtp::TModo::Claro);
    TServidorFtp outro(inst.Caminho(QStringLiteral("outro")), TServidorFtp::TModo::Claro);
    ASSERT_TRUE(claro.Ouvindo() && outro.Ouvindo());
    const QByteArray conteudo = aleatorios(50000);
    inst.Escreve(QStringLiteral("COPIA.ZQV"), conteudo);
    const QString arquivo = inst.Caminho(QStringLiteral("COPIA.ZQV"));
    const QString chegou = inst.Caminho(QStringLiteral("ftp/web/backups/COPIA.ZQV"));

    QString erro;
    EXPECT_FALSE(Ftp::UpLoadArquivo(arquivo, contaNo(claro), QString(), erro));
    const QString recusa = erro;
    EXPECT_TRUE(Ftp::SemTls(erro)) << erro.toStdString();
    EXPECT_TRUE(erro.startsWith(QStringLiteral("O servidor de FTP não aceita conexão segura (TLS)."))) << erro.toStdString();
    EXPECT_FALSE(erro.contains(claro.senha));
    EXPECT_FALSE(QFile::exists(chegou));
    EXPECT_FALSE(claro.Registro().contains("USER ")) << claro.Registro().toStdString();
    EXPECT_FALSE(claro.Registro().contains("PASS ")) << claro.Registro().toStdString();

    TMensagensRoteiro msg;
    msg.respostas = {false};
    EXPECT_FALSE(Ftp::PerguntaEmClaro(msg, contaNo(claro), erro));
    ASSERT_EQ(perguntas(msg), 1);
    EXPECT_TRUE(msg.ditas.last().texto.startsWith(QStringLiteral("O servidor de FTP 127.0.0.1 não aceita conexão segura (TLS)")));
    EXPECT_FALSE(Ftp::UpLoadArquivo(arquivo, contaNo(claro), QString(), erro));
    EXPECT_FALSE(QFile::exists(chegou));

    msg.respostas = {true};
    EXPECT_TRUE(Ftp::PerguntaEmClaro(msg, contaNo(claro), erro));
    EXPECT_TRUE(Ftp::EmClaroPermitido(contaNo(claro)));
    ASSERT_TRUE(Ftp::UpLoadArquivo(arquivo, contaNo(claro), QString(), erro)) << erro.toStdString();
    EXPECT_EQ(le(chegou), conteudo);
    // Remembered: the next failure of that server is no question any more (nothing to waive).
    EXPECT_FALSE(Ftp::PerguntaEmClaro(msg, contaNo(claro), recusa));
    EXPECT_EQ(perguntas(msg), 2);

    // The other server (another port) is still refused.
    EXPECT_FALSE(Ftp::EmClaroPermitido(contaNo(outro)));
    EXPECT_FALSE(Ftp::UpLoadArquivo(arquivo, contaNo(outro), QString(), erro));
    EXPECT_TRUE(Ftp::SemTls(erro)) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(inst.Caminho(QStringLiteral("outro/web/backups/COPIA.ZQV"))));
    // The settings keep the choice, never the password.
    EXPECT_FALSE(le(inst.Caminho(QStringLiteral("Instalacao.ini"))).contains(claro.senha.toUtf8()));
}

// A certificate the store does not vouch for, or a CA file that is missing, refuses the link;
// the user is not asked (that is no server without TLS), and an earlier "send in clear" for
// that server changes nothing while it offers TLS.
TEST(FtpSeguro, AnUntrustedCertificateIsRefused)
{
    TTesteInstalacao inst;
    QDir().mkpath(inst.Caminho(QStringLiteral("ftp")));
    TServidorFtp estranho(inst.Caminho(QStringLiteral("ftp")), TServidorFtp::TModo::CertificadoEstranho);
    TServidorFtp bom(inst.Caminho(QStringLiteral("ftp")));
    ASSERT_TRUE(estranho.Ouvindo() && bom.Ouvindo());
    inst.Escreve(QStringLiteral("COPIA.ZQV"), aleatorios(1000));
    const QString arquivo = inst.Caminho(QStringLiteral("COPIA.ZQV"));
    const QString chegou = inst.Caminho(QStringLiteral("ftp/web/backups/COPIA.ZQV"));
    struct Caso {
        const char* nome;
        const TServidorFtp& srv;
        QString ca;
        bool bEmClaro;
        const char* motivo;
    };
    const QList<Caso> casos = {
        {"autoridade estranha", estranho, QString(), false, "O certificado do servidor de FTP não foi reconhecido"},
        {"autoridade estranha, envio em claro aceito", estranho, QString(), true,
         "O certificado do servidor de FTP não foi reconhecido"},
        {"outra autoridade no arquivo", bom, PkiFiscal().pasta + QStringLiteral("/ca-estranha.pem"), false,
         "O certificado do servidor de FTP não foi reconhecido"},
        {"arquivo da autoridade ausente", bom, PkiFiscal().caPem + QStringLiteral(".nenhum"), false,
         "O arquivo da autoridade certificadora do FTP (Ftp/CA) não pôde ser lido."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        Instalacao::GravaConfig(QStringLiteral("Ftp/CA"), k.ca);
        Instalacao::GravaConfig(QStringLiteral("Ftp/EmClaro/127.0.0.1_") + QString::number(k.srv.porta), k.bEmClaro);
        QString erro;
        EXPECT_FALSE(Ftp::UpLoadArquivo(arquivo, contaNo(k.srv), QString(), erro));
        EXPECT_TRUE(erro.startsWith(QString::fromUtf8(k.motivo))) << erro.toStdString();
        EXPECT_FALSE(Ftp::SemTls(erro));
        TMensagensRoteiro msg;
        msg.respostas = {true};
        EXPECT_FALSE(Ftp::PerguntaEmClaro(msg, contaNo(k.srv), erro));
        EXPECT_EQ(perguntas(msg), 0);
        EXPECT_FALSE(QFile::exists(chegou));
        EXPECT_FALSE(k.srv.Registro().contains("PASS ")) << k.srv.Registro().toStdString();
    }
}
