// Signing through the facade with the xmlsec signer: the Signature's place and shape, the clean
// output (no CR/LF, one certificate), the independent xmlsec1 command accepting it, one changed
// byte or another signer refused, a token key signing alike, outside XML read without entities,
// and validation against the NF-e schemas.
#include "PkiTeste.h"

#include "dfe/core/RotinasXml.h"
#include "dfe/ssl/Assinador.h"
#include "dfe/ssl/DFeSSL.h"
#include "core/Utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
const QByteArray kChave = "35171111222333000181550010000000011000000014";

QByteArray NFe(const QByteArray& declaracao = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
{
    return declaracao + "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe versao=\"4.00\" Id=\"NFe" + kChave
           + "\"><ide><cUF>35</cUF><natOp>VENDA DE PE\xC3\x87" "AS</natOp></ide><emit><CNPJ>11222333000181</CNPJ>"
           "<xNome>OFICINA TESTE LTDA</xNome></emit><det nItem=\"1\"><prod><xProd>FILTRO &amp; \xC3\x93LEO</xProd>"
           "</prod></det></infNFe></NFe>";
}

QString ErroAssin(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EZvDFeException& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

void PreparaAssin(TDFeSSL& ssl, const QString& pfx = QStringLiteral("a1.pfx"))
{
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(xsXmlSec);
    ssl.SetArquivoPFX(TPkiTeste::Instancia().Caminho(pfx));
    ssl.SetSenha(TPkiTeste::kSenha);
}

QString PastaSchemasAssinatura()
{
    return QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas");
}
} // namespace

TEST(AssinaturaXml, NFeAssinadaConfereComXmlsec1)
{
    TDFeSSL ssl;
    PreparaAssin(ssl);
    const QByteArray assinado = ssl.Assinar(NFe(), "NFe", "infNFe");

    // The Signature is the last child of NFe and points at the document's Id.
    EXPECT_TRUE(assinado.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(assinado.endsWith("</Signature></NFe>"));
    EXPECT_TRUE(assinado.contains("</infNFe><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"));
    EXPECT_TRUE(assinado.contains("<Reference URI=\"#NFe" + kChave + "\">"));
    EXPECT_TRUE(assinado.contains("http://www.w3.org/TR/2001/REC-xml-c14n-20010315"));
    EXPECT_TRUE(assinado.contains("http://www.w3.org/2000/09/xmldsig#rsa-sha1"));
    EXPECT_FALSE(assinado.contains('\r'));
    EXPECT_FALSE(assinado.contains('\n'));
    EXPECT_EQ(assinado.count("<X509Certificate>"), 1);
    EXPECT_TRUE(assinado.contains("<X509Certificate>" + ssl.GetDadosCertificado().DERBase64 + "</X509Certificate>"));
    // The signed element's bytes are kept as they came.
    const QByteArray corpo = NFe().mid(NFe().indexOf("<infNFe"));
    EXPECT_TRUE(assinado.contains(corpo.left(corpo.indexOf("</infNFe>") + 9)));
    const int sv = assinado.indexOf("<SignatureValue>");
    EXPECT_FALSE(assinado.mid(sv, assinado.indexOf("</KeyInfo>") - sv).contains(' '));

    QByteArray saida;
    EXPECT_TRUE(TPkiTeste::Instancia().XmlSecVerifica(assinado, "infNFe", &saida)) << saida.toStdString();
    QString msg;
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, "infNFe")) << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty());

    // One changed byte inside the signed element: both checks refuse it.
    QByteArray alterado = assinado;
    alterado.replace("<cUF>35</cUF>", "<cUF>36</cUF>");
    EXPECT_FALSE(TPkiTeste::Instancia().XmlSecVerifica(alterado, "infNFe"));
    EXPECT_FALSE(ssl.VerificarAssinatura(alterado, msg, "infNFe"));
    EXPECT_EQ(msg, s("Erro: Assinatura é inválida"));
    // A changed signature value too.
    QByteArray valor = assinado;
    const int p = valor.indexOf("<SignatureValue>") + 20;
    valor[p] = valor[p] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(TPkiTeste::Instancia().XmlSecVerifica(valor, "infNFe"));
    EXPECT_FALSE(ssl.VerificarAssinatura(valor, msg, "infNFe"));
}

TEST(AssinaturaXml, OutroAssinanteNaoConfere)
{
    TDFeSSL estranho;
    PreparaAssin(estranho, "estranho.pfx");
    const QByteArray assinado = estranho.Assinar(NFe(), "NFe", "infNFe");
    QString msg;
    // Intact, yet not from a certificate of the trusted CA.
    EXPECT_TRUE(estranho.VerificarAssinatura(assinado, msg, "infNFe")) << msg.toStdString();
    EXPECT_FALSE(TPkiTeste::Instancia().XmlSecVerifica(assinado, "infNFe"));
    // The certificate swapped for the real A1's: the signature value no longer matches.
    TDFeSSL a1;
    PreparaAssin(a1);
    QByteArray trocado = assinado;
    trocado.replace(estranho.GetDadosCertificado().DERBase64, a1.GetCertNumeroSerie().isEmpty() ? QByteArray() : a1.GetDadosCertificado().DERBase64);
    EXPECT_FALSE(a1.VerificarAssinatura(trocado, msg, "infNFe"));
}

TEST(AssinaturaXml, SignatarioDeAutoridadeConfiavel)
{
    // With the trusted authorities configured, an intact signature of a certificate from another
    // authority is refused; the A1 of the trusted one passes, also once expired (the chain counts,
    // not today's date).
    const TPkiTeste& pki = TPkiTeste::Instancia();
    struct Caso { const char* pfx; bool valida; };
    const Caso casos[] = {{"a1.pfx", true}, {"vencido.pfx", true}, {"estranho.pfx", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pfx);
        TDFeSSL ssl;
        PreparaAssin(ssl, c.pfx);
        const QByteArray assinado = ssl.Assinar(NFe(), "NFe", "infNFe");
        TDFeSSL verificador;
        verificador.SetSSLXmlSignLib(xsXmlSec);
        QString msg;
        EXPECT_TRUE(verificador.VerificarAssinatura(assinado, msg, "infNFe")) << msg.toStdString();
        verificador.ArquivoCertificadosConfiaveis = pki.Caminho("ca.pem");
        EXPECT_EQ(verificador.VerificarAssinatura(assinado, msg, "infNFe"), c.valida);
        EXPECT_EQ(msg, c.valida ? QString() : s("Erro: Assinatura íntegra, mas o Certificado não é de uma Autoridade confiável"));
    }
    TDFeSSL verificador;
    verificador.SetSSLXmlSignLib(xsXmlSec);
    verificador.ArquivoCertificadosConfiaveis = pki.Caminho("nao-existe.pem");
    TDFeSSL a1;
    PreparaAssin(a1);
    QString msg;
    EXPECT_FALSE(verificador.VerificarAssinatura(a1.Assinar(NFe(), "NFe", "infNFe"), msg, "infNFe"));
    EXPECT_TRUE(msg.startsWith(s("Erro: Falha ao ler as Autoridades confiáveis de "))) << msg.toStdString();
}

TEST(AssinaturaXml, FormasDoDocumento)
{
    TDFeSSL ssl;
    PreparaAssin(ssl);
    // Without a UTF-8 declaration the output has none.
    const QByteArray semDecl = ssl.Assinar(NFe(""), "NFe", "infNFe");
    EXPECT_TRUE(semDecl.startsWith("<NFe xmlns="));
    EXPECT_TRUE(TPkiTeste::Instancia().XmlSecVerifica(semDecl, "infNFe"));
    // ... and its accented letters stay UTF-8 letters, not character references; a text declared
    // in ISO-8859-1 comes out in UTF-8, without that declaration.
    struct CasoTexto { const char* nome; QByteArray xml, doc, inf, esperado; };
    const CasoTexto textos[] = {
        {"sem declaração", NFe(""), "NFe", "infNFe", "<xProd>FILTRO &amp; \xC3\x93LEO</xProd>"},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><lote><item>\xD3LEO</item></lote>", "lote", "",
         "<lote><item>\xC3\x93LEO</item>"},
    };
    // The input's UTF-8 declaration is kept as it was written.
    QByteArray minusculas = NFe();
    minusculas.replace("encoding=\"UTF-8\"", "encoding=\"utf-8\"");
    EXPECT_TRUE(ssl.Assinar(minusculas, "NFe", "infNFe").startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?><NFe"));
    for (const CasoTexto& c : textos) {
        SCOPED_TRACE(c.nome);
        const QByteArray r = ssl.Assinar(c.xml, c.doc, c.inf);
        EXPECT_TRUE(r.contains(c.esperado)) << r.toStdString();
        EXPECT_FALSE(r.contains("&#x")) << r.toStdString();
        EXPECT_FALSE(r.startsWith("<?xml")) << r.toStdString();
        QString m;
        EXPECT_TRUE(ssl.VerificarAssinatura(r, m, QString::fromLatin1(c.inf))) << m.toStdString();
    }
    // No Id: an empty reference, the whole document signed.
    const QByteArray semId = ssl.Assinar("<lote><item>1</item></lote>", "lote", "");
    EXPECT_TRUE(semId.contains("<Reference URI=\"\">"));
    QString msg;
    EXPECT_TRUE(ssl.VerificarAssinatura(semId, msg)) << msg.toStdString();
    // Anything after the document element's last closing tag is dropped.
    EXPECT_TRUE(ssl.Assinar(NFe() + "<!-- fim -->", "NFe", "infNFe").endsWith("</Signature></NFe>"));
    EXPECT_EQ(ErroAssin([&] { ssl.Assinar(NFe(), "nfeProc", "infNFe"); }), s("Não encontrei final do elemento: </nfeProc>"));
    EXPECT_EQ(ErroAssin([&] { ssl.Assinar("<a><b Id=x></b></a>", "a", "b"); }), s("Não encontrei inicio do URI: aspas inicial"));
    // A text that already holds a Signature element gets one only, with a signature node named too.
    const QByteArray comModelo = TDFeSSLXmlSignClass::InserirModeloAssinatura(NFe(), true, {}, "NFe");
    const QByteArray noModelo = ssl.Assinar(comModelo, "NFe", "infNFe");
    EXPECT_EQ(noModelo.count("<Signature xmlns="), 1);
    EXPECT_TRUE(TPkiTeste::Instancia().XmlSecVerifica(noModelo, "infNFe"));
    EXPECT_EQ(ssl.Assinar(comModelo, "NFe", "infNFe", "ds:Signature").count("<Signature xmlns="), 1);
    // The handler before signing: a changed text is the result, no signer runs.
    ssl.AntesDeAssinar = [](QByteArray& xml, const QString&, const QString&, const QString&, const QString&,
                            const QString&) { xml = "<feito/>"; };
    EXPECT_EQ(ssl.Assinar(NFe(), "NFe", "infNFe"), QByteArray("<feito/>"));
}

TEST(AssinaturaXml, AssinaComOTokenA3)
{
    const TPkiTeste& pki = TPkiTeste::Instancia();
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryWinCrypt);
    ssl.SetSSLXmlSignLib(xsXmlSec);
    ssl.ModuloPKCS11 = pki.ModuloSoftHsm();
    ssl.SetNumeroSerie(TPkiTeste::kSerieA1);
    ssl.SetSenha(TPkiTeste::kPin);
    const QByteArray assinado = ssl.Assinar(NFe(), "NFe", "infNFe");
    QByteArray saida;
    EXPECT_TRUE(pki.XmlSecVerifica(assinado, "infNFe", &saida)) << saida.toStdString();
    EXPECT_EQ(assinado.count("<X509Certificate>"), 1);
}

TEST(AssinaturaXml, XmlDeForaNaoSubstituiEntidades)
{
    QTemporaryDir dir;
    QFile segredo(dir.filePath("segredo.txt"));
    segredo.open(QIODevice::WriteOnly);
    segredo.write("SEGREDO-LOCAL");
    segredo.close();
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE NFe [<!ENTITY e SYSTEM \"file://"
                           + dir.filePath("segredo.txt").toUtf8() + "\">]>" + NFe("").replace("OFICINA TESTE LTDA", "&e;");
    TDFeSSL ssl;
    PreparaAssin(ssl);
    // A document with a DTD is neither signed, nor verified, nor validated; the file is never read.
    EXPECT_EQ(ErroAssin([&] { ssl.Assinar(xml, "NFe", "infNFe"); }), s("Erro: XML com DOCTYPE não é aceito"));
    const QByteArray assinado = ssl.Assinar(NFe(), "NFe", "infNFe");
    QByteArray comDtd = assinado;
    comDtd.insert(comDtd.indexOf("<NFe"), "<!DOCTYPE NFe [<!ENTITY e SYSTEM \"file://" + dir.filePath("segredo.txt").toUtf8()
                                               + "\">]>");
    comDtd.replace("OFICINA TESTE LTDA", "&e;");
    QString msg;
    EXPECT_FALSE(ssl.VerificarAssinatura(comDtd, msg, "infNFe"));
    EXPECT_EQ(msg, s("Erro: XML com DOCTYPE não é aceito"));
    EXPECT_FALSE(ssl.Validar(xml, PastaSchemasAssinatura() + "/nfe_v4.00.xsd", msg));
    EXPECT_EQ(msg, s("Erro: XML com DOCTYPE não é aceito"));
}

TEST(AssinaturaXml, ValidacaoPelosSchemas)
{
    const QString schemas = PastaSchemasAssinatura();
    TDFeSSL ssl;
    PreparaAssin(ssl);
    QString msg;
    const QByteArray status = "<consStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                              "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>";
    EXPECT_TRUE(ssl.Validar(status, schemas + "/consStatServ_v4.00.xsd", msg)) << msg.toStdString();
    EXPECT_TRUE(msg.isEmpty());
    QByteArray errado = status;
    errado.replace("<tpAmb>2</tpAmb>", "<tpAmb>3</tpAmb>");
    EXPECT_FALSE(ssl.Validar(errado, schemas + "/consStatServ_v4.00.xsd", msg));
    EXPECT_TRUE(msg.startsWith("1840 - ")) << msg.toStdString();
    EXPECT_TRUE(msg.contains("tpAmb")) << msg.toStdString();
    EXPECT_FALSE(ssl.Validar("<consStatServ", schemas + "/consStatServ_v4.00.xsd", msg));
    EXPECT_EQ(msg, QStringLiteral("Erro: unable to parse"));

    // A signed voiding request is valid against its schema, the signature's shape included.
    const QByteArray inut = "<inutNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infInut "
                            "Id=\"ID35171122233300018155001000000001000000001\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ>"
                            "<cUF>35</cUF><ano>17</ano><CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie>"
                            "<nNFIni>1</nNFIni><nNFFin>1</nNFFin><xJust>Teste de inutilizacao de numeracao</xJust>"
                            "</infInut></inutNFe>";
    EXPECT_FALSE(ssl.Validar(inut, schemas + "/inutNFe_v4.00.xsd", msg));
    const QByteArray assinado = ssl.Assinar(inut, "inutNFe", "infInut");
    EXPECT_TRUE(ssl.Validar(assinado, schemas + "/inutNFe_v4.00.xsd", msg)) << msg.toStdString();
    EXPECT_TRUE(TPkiTeste::Instancia().XmlSecVerifica(assinado, "infInut"));
}

TEST(AssinaturaXml, OTextoAcabadoDeAssinarValidaComoSeLidoDeNovo)
{
    // The validation of the text just signed reads the signer's tree of it: the verdict and the
    // message are those of the text read anew, and any other text (one byte changed) is its own.
    const QString schema = PastaSchemasAssinatura() + "/inutNFe_v4.00.xsd";
    TDFeSSL ssl;
    PreparaAssin(ssl);
    const QByteArray inut = "<inutNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infInut "
                            "Id=\"ID35171122233300018155001000000001000000001\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ>"
                            "<cUF>35</cUF><ano>17</ano><CNPJ>11222333000181</CNPJ><mod>55</mod><serie>1</serie>"
                            "<nNFIni>1</nNFIni><nNFFin>1</nNFFin><xJust>Teste de inutilizacao de numeracao</xJust>"
                            "</infInut></inutNFe>";
    QByteArray invalido = inut;
    invalido.replace("<tpAmb>2</tpAmb>", "<tpAmb>3</tpAmb>");
    struct Caso { const char* nome; QByteArray xml; bool valido; };
    const Caso casos[] = {{"válido", inut, true}, {"inválido", invalido, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray assinado = ssl.Assinar(c.xml, "inutNFe", "infInut");
        QString daArvore, lido;
        EXPECT_EQ(ssl.Validar(assinado, schema, daArvore), c.valido) << daArvore.toStdString();
        EXPECT_EQ(ssl.Validar(assinado, schema, lido), c.valido) << lido.toStdString();
        EXPECT_EQ(daArvore, lido);
        ssl.Assinar(c.xml, "inutNFe", "infInut");
        QByteArray mudado = assinado;
        mudado.replace("<mod>55</mod>", "<mod>5X</mod>");
        QString msg;
        EXPECT_FALSE(ssl.Validar(mudado, schema, msg));
        EXPECT_TRUE(msg.contains("mod")) << msg.toStdString();
    }
}

TEST(AssinaturaXml, SchemaAlteradoValeNaProximaValidacao)
{
    // The parsed schema is kept between validations; a changed file is read again, a broken one
    // gives its message, and the parsing failures leave nothing kept.
    QTemporaryDir dir;
    const QString arq = dir.filePath("pedido.xsd");
    auto grava = [&](const QByteArray& tipo) {
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"pedido\" type=\"" + tipo
                + "\"/></xs:schema>");
    };
    TDFeSSL ssl;
    PreparaAssin(ssl);
    QString msg;
    struct Caso { QByteArray tipo; bool numero, texto; QString erro; };
    const Caso casos[] = {
        {"xs:integer", true, false, {}},
        {"xs:string", true, true, {}},
        {"xs:inexistente", false, false, QStringLiteral("Error: the schema itself is not valid")},
        {"xs:integer\"><quebrado", false, false, s("Erro: Schema não pode ser carregado ou está corrompido")},
        {"xs:integer", true, false, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        grava(c.tipo);
        EXPECT_EQ(ssl.Validar("<pedido>12</pedido>", arq, msg), c.numero) << msg.toStdString();
        EXPECT_EQ(ssl.Validar("<pedido>doze</pedido>", arq, msg), c.texto) << msg.toStdString();
        if (!c.erro.isEmpty())
            EXPECT_EQ(msg, c.erro);
    }
}

// A change in a schema the document's schema includes, and in one that the included one imports
// in turn, is read at the next validation as a change of the schema itself.
TEST(AssinaturaXml, SchemaIncluidoAlteradoValeNaProximaValidacao)
{
    QTemporaryDir dir;
    const auto grava = [&](const char* nome, const QByteArray& texto) {
        QFile f(dir.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
    };
    const QByteArray xs = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"";
    grava("pedido.xsd", xs + "><xs:include schemaLocation=\"tipos.xsd\"/><xs:element name=\"pedido\" type=\"TPedido\"/></xs:schema>");
    const auto tipos = [&](const QByteArray& base) {
        grava("tipos.xsd", xs + "><xs:include schemaLocation=\"base.xsd\"/><xs:simpleType name=\"TPedido\"><xs:restriction base=\"TBase\"/>"
                           "</xs:simpleType></xs:schema>");
        grava("base.xsd", xs + "><xs:simpleType name=\"TBase\"><xs:restriction base=\"" + base + "\"/></xs:simpleType></xs:schema>");
    };
    TDFeSSL ssl;
    PreparaAssin(ssl);
    const QString arq = dir.filePath(QStringLiteral("pedido.xsd"));
    QString msg;
    const struct {
        const char* base;
        bool texto;
    } casos[] = {{"xs:integer", false}, {"xs:string", true}, {"xs:integer", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.base);
        tipos(c.base);
        EXPECT_TRUE(ssl.Validar("<pedido>12</pedido>", arq, msg)) << msg.toStdString();
        EXPECT_EQ(ssl.Validar("<pedido>doze</pedido>", arq, msg), c.texto) << msg.toStdString();
    }
}

TEST(AssinaturaXml, OsMesmosBytesValemPorCadaSchemaQueOsJulgou)
{
    // A text found valid is known valid again by the schema that found it so, and by that one
    // only: another schema judges the very same bytes itself, each time.
    QTemporaryDir dir;
    const auto schema = [&](const char* nome, const QByteArray& tipo) {
        const QString arq = dir.filePath(QString::fromLatin1(nome));
        QFile f(arq);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"pedido\" type=\"" + tipo
                + "\"/></xs:schema>");
        return arq;
    };
    const QString numero = schema("numero.xsd", "xs:integer"), data = schema("data.xsd", "xs:date");
    TDFeSSL ssl;
    PreparaAssin(ssl);
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        QString msg;
        EXPECT_TRUE(ssl.Validar("<pedido>12</pedido>", numero, msg)) << msg.toStdString();
        EXPECT_TRUE(msg.isEmpty());
        EXPECT_FALSE(ssl.Validar("<pedido>12</pedido>", data, msg));
        EXPECT_TRUE(msg.contains("pedido")) << msg.toStdString();
        EXPECT_FALSE(ssl.Validar("<pedido>doze</pedido>", numero, msg));
        EXPECT_TRUE(msg.contains("pedido")) << msg.toStdString();
    }
}

TEST(AssinaturaXml, LimpezaDoXmlAssinado)
{
    // The clean-up every signer's output goes through, by its rules: no line breaks, the
    // declaration only when UTF-8, the given certificate alone in X509Data (or only the last one
    // of a chain without it), no blanks from SignatureValue to the end of KeyInfo.
    struct Caso { const char* nome; QByteArray xml, cert, esperado; };
    const QByteArray sv = "<SignatureValue>AB CD\r\nEF</SignatureValue>";
    const Caso casos[] = {
        {"declaração UTF-8 fica", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\r\n<b>x y</b></a>", "",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><b>x y</b></a>"},
        {"outra declaração sai", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a/>", "", "<a/>"},
        {"certificado trocado", "<a x=\"1 2\">" + sv + "<KeyInfo><X509Data>\n<X509Certificate>AA\nBB</X509Certificate>"
                                "<X509Certificate>CC</X509Certificate></X509Data></KeyInfo></a>", "MEU",
         "<a x=\"1 2\"><SignatureValue>ABCDEF</SignatureValue><KeyInfo><X509Data><X509Certificate>MEU</X509Certificate>"
         "</X509Data></KeyInfo></a>"},
        {"KeyInfo vazio recebe o certificado", "<a>" + sv + "<KeyInfo></KeyInfo></a>", "MEU",
         "<a><SignatureValue>ABCDEF</SignatureValue><KeyInfo><X509Data><X509Certificate>MEU</X509Certificate>"
         "</X509Data></KeyInfo></a>"},
        {"sem certificado: só o último da cadeia", "<a>" + sv + "<KeyInfo><X509Data><X509Certificate>CA</X509Certificate>"
                                                 "<X509Certificate>EU</X509Certificate></X509Data></KeyInfo></a>", "",
         "<a><SignatureValue>ABCDEF</SignatureValue><KeyInfo><X509Data><X509Certificate>EU</X509Certificate>"
         "</X509Data></KeyInfo></a>"},
        {"sem SignatureValue: só as quebras", "<a>\n<X509Data> x </X509Data></a>", "MEU", "<a><X509Data> x </X509Data></a>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TDFeSSLXmlSignClass::NormalizarXmlAssinado(c.xml, c.cert), c.esperado);
    }
}

TEST(AssinaturaXml, MesmaAssinaturaQueOXmlsec1)
{
    // RSA PKCS#1 v1.5 is deterministic: the same canonical forms give the same DigestValue and
    // SignatureValue as the xmlsec1 command signing the same template. The shapes that canonical
    // XML treats apart: the inherited default namespace, a prefix declared above the signed element,
    // attributes out of order, escaped characters and character references, an inherited xml:
    // attribute, blanks between elements, the whole document without an Id.
    struct Caso { const char* nome; QByteArray xml; QByteArray doc, inf; QString idAttr; };
    const QByteArray ns = "http://www.portalfiscal.inf.br/nfe";
    const Caso casos[] = {
        {"NF-e", NFe(), "NFe", "infNFe", "http://www.portalfiscal.inf.br/nfe:infNFe"},
        {"prefixo herdado e atributos", "<evento xmlns=\"" + ns + "\" xmlns:q=\"urn:q\" versao=\"1.00\">"
             "<infEvento q:b=\"2\" Id=\"ID1101113517\" a=\"1\"><q:x z=\"&quot;&lt;&amp;&#13;\">A&amp;B &lt; C &#xD; &gt;</q:x>"
             "<descEvento>Cancelamento</descEvento></infEvento></evento>",
         "evento", "infEvento", "http://www.portalfiscal.inf.br/nfe:infEvento"},
        {"xml:lang herdado e brancos", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<inutNFe xmlns=\"" + ns + "\" xml:lang=\"pt\">\n"
             "  <infInut Id=\"ID3517\">\n    <xJust>sem   uso</xJust>\n  </infInut>\n</inutNFe>",
         "inutNFe", "infInut", "http://www.portalfiscal.inf.br/nfe:infInut"},
        {"documento inteiro", "<lote><item n=\"1\">um</item><!-- nota --><item n=\"2\"/></lote>", "lote", "", ""},
    };
    TDFeSSL ssl;
    PreparaAssin(ssl);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray nosso = ssl.Assinar(c.xml, c.doc, c.inf);
        // The signed text carries no line breaks: what xmlsec1 signs is the text without them.
        const QByteArray semQuebras = XmlSemQuebrasDeLinha(c.xml);
        const QByteArray modelo = TDFeSSLXmlSignClass::InserirModeloAssinatura(semQuebras, true, {}, c.doc);
        const QByteArray deles = TPkiTeste::Instancia().XmlSecAssina(modelo, c.idAttr);
        for (const QByteArray tag : {QByteArray("DigestValue"), QByteArray("SignatureValue")}) {
            const auto marca = [&tag](const QByteArray& xml) {
                return ZvUtil::ReadPlainXmlTag(QString::fromLatin1(xml), QString::fromLatin1(tag)).toLatin1();
            };
            QByteArray a = marca(nosso), b = marca(deles);
            b.replace("\n", "");
            EXPECT_FALSE(a.isEmpty()) << tag.constData();
            EXPECT_EQ(a, b) << tag.constData();
        }
        EXPECT_FALSE(nosso.contains('\n') || nosso.contains('\r'));
        QString msg;
        EXPECT_TRUE(ssl.VerificarAssinatura(nosso, msg, c.inf)) << msg.toStdString();
        if (!c.idAttr.isEmpty())
            EXPECT_TRUE(TPkiTeste::Instancia().XmlSecVerifica(nosso, QString::fromLatin1(c.inf)));
    }
}

TEST(AssinaturaXml, VerificacaoRelataCadaFalha)
{
    // Verification never raises: each failing step gives its message and a false result.
    TDFeSSL ssl;
    PreparaAssin(ssl);
    const QByteArray assinado = ssl.Assinar(NFe(), "NFe", "infNFe");
    QByteArray renomeado = assinado;
    renomeado.replace("<Signature xmlns=", "<Assinatura xmlns=").replace("</Signature>", "</Assinatura>");
    struct Caso { const char* nome; QByteArray xml; QString inf, erro; };
    const Caso casos[] = {
        {"sem assinatura", NFe(), "infNFe", s("Erro: Falha ao ler informação do Certificado no Gerenciador de Chaves")},
        {"XML quebrado", assinado.left(assinado.size() - 6), "infNFe", QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"")},
        {"sem elemento Signature", renomeado, "infNFe", s("Erro: Falha ao localizar o nó de Assinatura")},
        {"elemento assinado ausente", assinado, "infEvento", s("Erro: Falha ao localizar o nó Raiz")},
        {"outro elemento", assinado, "emit", s("Erro: A Assinatura não se refere ao elemento emit")},
        {"íntegra", assinado, "infNFe", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString msg = QStringLiteral("anterior");
        EXPECT_EQ(ssl.VerificarAssinatura(c.xml, msg, c.inf), c.erro.isEmpty());
        EXPECT_EQ(msg, c.erro);
    }
}
