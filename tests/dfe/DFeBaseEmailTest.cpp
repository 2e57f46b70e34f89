// E-mail of the fiscal-document component through its linked mail component, against the
// loopback SMTP server.
#include "dfe/componente/DFeBase.h"
#include "support/SenhasTeste.h"
#include "support/ServidorSmtp.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString erroDe(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EZvDFeException& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(sem erro)");
}

// The decoded content of the attachment of that name in a received message.
QByteArray anexo(const QByteArray& mensagem, const QByteArray& nome)
{
    const qsizetype i = mensagem.indexOf("filename=\"" + nome + '"');
    const qsizetype inicio = i < 0 ? -1 : mensagem.indexOf("\r\n\r\n", i);
    const qsizetype fim = inicio < 0 ? -1 : mensagem.indexOf("\r\n--", inicio + 4);
    if (fim < 0)
        return {};
    return QByteArray::fromBase64(mensagem.mid(inicio + 4, fim - inicio - 4).replace("\r\n", ""));
}

void configura(TVAZuDevo& m, const TServidorSmtp& srv)
{
    m.Host = QStringLiteral("127.0.0.1");
    m.Porta = srv.Porta();
    m.Usuario = QStringLiteral("loja@oficina.test");
    m.Senha = SenhasTeste::Senha("smtp");
    m.De = QStringLiteral("loja@oficina.test");
    m.NomeDe = QString::fromUtf8("Oficina São Jorge");
    m.ArquivoCA = TServidorSmtp::ArquivoCertificado();
}

TEST(EmailDFe, TheDocumentGoesWithBothBodiesItsAttachmentsCopiesAndReplyAddress)
{
    TServidorSmtp::Opcoes op;
    op.tls = TServidorSmtp::TTls::StartTls;
    TServidorSmtp srv(op);
    TVAZuDevo mail;
    configura(mail, srv);
    TZvDFe dfe;
    dfe.MAIL = &mail;

    QTemporaryDir dir;
    const QString danfe = dir.path() + "/danfe.pdf";
    {
        QFile f(danfe);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 danfe");
    }
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc>Ação</nfeProc>";
    QBuffer stream(&xml);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    stream.seek(10); // wherever the caller left it, the whole document goes
    const QStringList corpo = {"<p>Segue a <b>NF-e</b> 123</p>", "<p>Obrigado</p>"};
    const QStringList cc = {"contador@escritorio.test", "  "};
    const QStringList responder = {"fiscal@oficina.test"};
    const QStringList anexos = {danfe};
    dfe.EnviarEmail("cliente@a.test;\"compras@b.test\"", QString::fromUtf8("NF-e nº 123"), &corpo, &cc, &anexos,
                    &stream, "123-nfe.xml", &responder);

    const auto msgs = srv.Mensagens();
    ASSERT_EQ(msgs.size(), 1);
    const auto& m = msgs[0];
    EXPECT_TRUE(m.tls);
    EXPECT_FALSE(srv.SenhaSemTls());
    EXPECT_EQ(m.usuario, "loja@oficina.test");
    EXPECT_EQ(m.de, "loja@oficina.test");
    EXPECT_EQ(m.para, QList<QByteArray>({"cliente@a.test", "compras@b.test", "contador@escritorio.test"}));
    const QByteArray& d = m.dados;
    EXPECT_TRUE(d.contains("To: <cliente@a.test>, <compras@b.test>\r\n")) << d.toStdString();
    EXPECT_TRUE(d.contains("Cc: <contador@escritorio.test>\r\n"));
    EXPECT_TRUE(d.contains("Reply-To: <fiscal@oficina.test>\r\n"));
    EXPECT_TRUE(d.contains("Subject: =?UTF-8?B?" + QString::fromUtf8("NF-e nº 123").toUtf8().toBase64() + "?="));
    EXPECT_TRUE(d.contains("multipart/alternative"));
    EXPECT_TRUE(d.contains("text/html; charset=utf-8"));
    EXPECT_TRUE(d.contains("<p>Segue a <b>NF-e</b> 123</p>"));
    EXPECT_TRUE(d.contains("Segue a NF-e 123\r\nObrigado")); // the plain alternative, tags removed
    EXPECT_EQ(anexo(d, "123-nfe.xml"), xml);
    EXPECT_EQ(anexo(d, "danfe.pdf"), "%PDF-1.4 danfe");
}

TEST(EmailDFe, RecipientListsAreSplitAtSemicolonsElseCommasAndQuotedPartsStayWhole)
{
    TVAZuDevo semServidor; // no host: the send stops after the message was made
    TZvDFe dfe;
    dfe.MAIL = &semServidor;
    const struct {
        const char* para;
        QStringList esperados;
    } casos[] = {
        {"a@x.test", {"a@x.test"}},
        {"a@x.test, b@x.test", {"a@x.test", "b@x.test"}},
        {"a@x.test; b@x.test,c@x.test", {"a@x.test", "b@x.test,c@x.test"}},
        {"\"a@x.test;b@x.test\";c@x.test", {"a@x.test;b@x.test", "c@x.test"}},
        {"a@x.test;;", {"a@x.test"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.para);
        EXPECT_EQ(erroDe([&] { dfe.EnviarEmail(c.para, "assunto"); }), QString::fromUtf8("Servidor SMTP não informado."));
        EXPECT_EQ(semServidor.Destinatarios(), c.esperados);
    }
}

TEST(EmailDFe, NoMailComponentAMissingAttachmentOrAServerWithoutTlsStopTheSend)
{
    TZvDFe dfe;
    EXPECT_EQ(erroDe([&] { dfe.EnviarEmail("a@x.test", "assunto"); }),
              QString::fromUtf8("Componente VAZuDevo não associado"));
    {
        auto mail = std::make_unique<TVAZuDevo>();
        dfe.MAIL = mail.get();
    }
    EXPECT_TRUE(dfe.MAIL.isNull()); // a mail component that went is no longer linked

    TServidorSmtp::Opcoes op;
    op.tls = TServidorSmtp::TTls::StartTls;
    TServidorSmtp srv(op);
    TVAZuDevo mail;
    configura(mail, srv);
    dfe.MAIL = &mail;
    const QStringList anexos = {"/nao/existe/danfe.pdf"};
    EXPECT_EQ(erroDe([&] { dfe.EnviarEmail("a@x.test", "assunto", nullptr, nullptr, &anexos); }),
              QString::fromUtf8("O anexo \"/nao/existe/danfe.pdf\" não foi encontrado ou não pode ser lido."));
    EXPECT_EQ(srv.Conexoes(), 0);

    // A server that offers no TLS never gets the login.
    TServidorSmtp::Opcoes semTls;
    semTls.tls = TServidorSmtp::TTls::Nenhum;
    TServidorSmtp aberto(semTls);
    configura(mail, aberto);
    EXPECT_TRUE(erroDe([&] { dfe.EnviarEmail("a@x.test", "assunto"); }).startsWith(QString::fromUtf8("Erro ao enviar o e-mail: ")));
    EXPECT_FALSE(aberto.SenhaSemTls());
    EXPECT_TRUE(aberto.Mensagens().isEmpty());
}

} // namespace
