// The Signature element written from a signature's four values, the empty template the signers
// fill and the Id it refers to. The template and the written element are checked by the
// independent xmlsec1 tool: it signs the template and verifies the element written from its values.
#include "dfe/core/Assinatura.h"
#include "dfe/core/Leitor.h"
#include "dfe/core/ZvDFeException.h"
#include "core/Utf8.h"
#include "support/CacheTestes.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kChaveAssinatura = QStringLiteral("35260311222333000181550010000000011000000010");

QString elementoAssinatura(const QString& digest, const QString& valor, const QString& certificado)
{
    return s("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
             "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
             "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
             "<Reference URI=\"#NFe35260311222333000181550010000000011000000010\"><Transforms>"
             "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
             "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
             "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>") +
           digest + s("</DigestValue></Reference></SignedInfo><SignatureValue>") + valor +
           s("</SignatureValue><KeyInfo><X509Data><X509Certificate>") + certificado +
           s("</X509Certificate></X509Data></KeyInfo></Signature>");
}

// Runs a tool to its end; its exit code, with its output in saida.
int executaAssinatura(const QString& programa, const QStringList& argumentos, QString* saida = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForStarted() || !p.waitForFinished(-1))
        return -1;
    if (saida)
        *saida = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

TEST(Assinatura, ElementoComValoresVaziosEIdentado)
{
    TSignature a;
    a.URI = kChaveAssinatura;
    EXPECT_TRUE(a.GerarXML());
    EXPECT_EQ(QString::fromLatin1(a.Gerador.ArquivoFormatoXML), elementoAssinatura({}, {}, {}));

    // Indented, the self-closed tags keep the levels in balance.
    TSignature b;
    b.URI = kChaveAssinatura;
    b.DigestValue = QStringLiteral("ZGln");
    b.Gerador.Opcoes.IdentarXML = true;
    b.Gerador.Opcoes.TamanhoIdentacao = 1;
    EXPECT_TRUE(b.GerarXML());
    EXPECT_EQ(b.Gerador.NivelIdentacao, 0);
    const QStringList linhas = QString::fromLatin1(b.Gerador.ArquivoFormatoXML).split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas.value(1), QStringLiteral(" <SignedInfo>"));
    EXPECT_TRUE(linhas.value(3).startsWith(QStringLiteral("  <SignatureMethod")));
    EXPECT_TRUE(linhas.value(4).startsWith(QStringLiteral("  <Reference URI")));
    EXPECT_TRUE(linhas.value(7).startsWith(QStringLiteral("    <Transform Algorithm=\"http://www.w3.org/TR/")));
    EXPECT_EQ(linhas.value(8), QStringLiteral("   </Transforms>"));
    EXPECT_EQ(linhas.value(11), QStringLiteral("  </Reference>"));
    EXPECT_EQ(linhas.value(13), QStringLiteral(" <SignatureValue></SignatureValue>"));
    EXPECT_EQ(linhas.value(19), QStringLiteral("</Signature>"));

    // A certificate beyond 999 characters is written whole and makes the result false.
    TSignature c;
    c.URI = kChaveAssinatura;
    c.X509Certificate = QString(1000, QLatin1Char('M'));
    EXPECT_FALSE(c.GerarXML());
    EXPECT_EQ(QString::fromLatin1(c.Gerador.ArquivoFormatoXML), elementoAssinatura({}, {}, c.X509Certificate));
    ASSERT_EQ(c.Gerador.ListaDeAlertas.size(), 1);
    EXPECT_TRUE(c.Gerador.ListaDeAlertas.first().contains(s("X509 Certificate) - Tamanho maior que o máximo permitido [MMM")));

    TSignature d;
    d.Assign(c);
    EXPECT_EQ(d.X509Certificate, c.X509Certificate);
    d.Clear();
    EXPECT_TRUE(d.URI.isEmpty() && d.X509Certificate.isEmpty());
}

// Values read back from a document of others cannot close their element or add attributes.
TEST(Assinatura, ValoresDeForaFicamTexto)
{
    TSignature a;
    a.URI = QStringLiteral("1\" Id=\"x");
    a.DigestValue = QStringLiteral("ZGln</DigestValue><x a='1'>");
    a.SignatureValue = QStringLiteral("AAAA\nBBBB");
    EXPECT_TRUE(a.GerarXML());
    const QString xml = QString::fromLatin1(a.Gerador.ArquivoFormatoXML);
    EXPECT_TRUE(xml.contains(QStringLiteral("<Reference URI=\"#NFe1&quot; Id=&quot;x\">")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<DigestValue>ZGln&lt;/DigestValue&gt;&lt;x a=&#39;1&#39;&gt;</DigestValue>")));
    // A Base64 value broken in lines keeps its line break.
    EXPECT_TRUE(xml.contains(QStringLiteral("<SignatureValue>AAAA\nBBBB</SignatureValue>")));
}

TEST(Assinatura, ModeloEUri)
{
    EXPECT_EQ(MontarModeloAssinatura(QString(), false),
              s("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
                "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
                "<Reference URI=\"\"><Transforms>"
                "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
                "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
                "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" />"
                "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
                "<KeyInfo></KeyInfo></Signature>"));
    const QString comCert = MontarModeloAssinatura(QStringLiteral("ID1"), true, QStringLiteral(" Id=\"Ass\""));
    EXPECT_TRUE(comCert.startsWith(s("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Ass\">")));
    EXPECT_TRUE(comCert.contains(QStringLiteral("<Reference URI=\"#ID1\">")));
    EXPECT_TRUE(comCert.endsWith(
        QStringLiteral("<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>")));

    EXPECT_EQ(ExtrairURI(QStringLiteral("<infNFe Id=\"NFe123\" versao=\"4.00\">")), QStringLiteral("NFe123"));
    EXPECT_EQ(ExtrairURI(QStringLiteral("<a><b>sem id</b></a>")), QString());
    EXPECT_EQ(ExtrairURI(QStringLiteral("Id=\"x\" depois")), QString()); // before the sixth character
    struct Caso { const char* xml; const char* erro; };
    const Caso erros[] = {
        {"<infNFe Id=NFe123>", "Não encontrei inicio do URI: aspas inicial"},
        {"<infNFe Id=\"NFe123>", "Não encontrei inicio do URI: aspas final"},
    };
    for (const auto& c : erros) {
        try {
            ExtrairURI(s(c.xml));
            ADD_FAILURE() << c.xml;
        } catch (const EZvDFeException& e) {
            EXPECT_EQ(e.Mensagem(), s(c.erro));
        }
    }
}

// The template is what xmlsec1 signs; the element written from the values it produced verifies in
// its place, and one changed byte of the signed group does not.
TEST(Assinatura, ModeloAssinadoEElementoVerificadosPeloXmlsec1)
{
    QTemporaryDir dir;
    const QString chave = dir.filePath(QStringLiteral("chave.pem"));
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    QString saida;
    ChaveRsaDaCompilacao(QStringLiteral("dfe-assinatura"), chave); // the build's, the certificate this test's own
    ASSERT_EQ(executaAssinatura(QStringLiteral("openssl"),
                                {"req", "-x509", "-new", "-key", chave, "-out", cert,
                                 "-subj", "/CN=Oficina Teste", "-days", "2"},
                                &saida),
              0)
        << saida.toStdString();

    const QString inf = QStringLiteral("<infNFe Id=\"NFe%1\" versao=\"4.00\"><ide><nNF>1</nNF></ide>"
                                       "<emit><xNome>Oficina</xNome></emit></infNFe>")
                            .arg(kChaveAssinatura);
    const QString documento = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + inf +
                              MontarModeloAssinatura(QStringLiteral("NFe") + kChaveAssinatura, true) +
                              QStringLiteral("</NFe>");
    const QString modelo = dir.filePath(QStringLiteral("modelo.xml"));
    const QString assinado = dir.filePath(QStringLiteral("assinado.xml"));
    {
        QFile f(modelo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(documento.toUtf8());
    }
    const QString idAttr = QStringLiteral("--id-attr:Id");
    const QString elemento = QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe");
    ASSERT_EQ(executaAssinatura(QStringLiteral("xmlsec1"),
                                {"--sign", "--privkey-pem", chave + QLatin1Char(',') + cert, idAttr, elemento,
                                 "--output", assinado, modelo},
                                &saida),
              0)
        << saida.toStdString();

    TLeitor l;
    ASSERT_TRUE(l.CarregarArquivo(assinado));
    l.rExtrai(1, QStringLiteral("Signature"));
    TSignature a;
    a.URI = kChaveAssinatura;
    a.DigestValue = l.rCampo(TpcnTipoCampo::tcStr, QStringLiteral("DigestValue")).toString();
    a.SignatureValue = l.rCampo(TpcnTipoCampo::tcStr, QStringLiteral("SignatureValue")).toString()
                           .remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    a.X509Certificate = l.rCampo(TpcnTipoCampo::tcStr, QStringLiteral("X509Certificate")).toString()
                            .remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    ASSERT_FALSE(a.DigestValue.isEmpty());
    ASSERT_FALSE(a.SignatureValue.isEmpty());
    a.GerarXML();

    const auto verifica = [&](const QString& infNFe) {
        const QString nome = dir.filePath(QStringLiteral("refeito.xml"));
        QFile f(nome);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return -2;
        f.write((QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + infNFe +
                 QString::fromLatin1(a.Gerador.ArquivoFormatoXML) + QStringLiteral("</NFe>"))
                    .toUtf8());
        f.close();
        return executaAssinatura(QStringLiteral("xmlsec1"),
                                 {"--verify", "--trusted-pem", cert, idAttr, elemento, nome}, &saida);
    };
    EXPECT_EQ(verifica(inf), 0) << saida.toStdString();
    QString mudado = inf;
    mudado.replace(QStringLiteral("<nNF>1</nNF>"), QStringLiteral("<nNF>2</nNF>"));
    EXPECT_NE(verifica(mudado), 0);
}
