// The signer's guarantees on what it hands out: no line break in any form (so what is signed is
// what is sent), a signature that verifies or an error, one Signature referring to the current Id
// however often a text is signed, and the NF-e order infNFe, infNFeSupl, Signature. Each signed
// text is also checked by the independent xmlsec1 command.
#include "NFeExemplo.h"
#include "PkiTeste.h"

#include "core/Codificacao.h"
#include "dfe/nfe/NFeW.h"

#include "dfe/core/RotinasXml.h"
#include "dfe/ssl/Assinador.h"
#include "dfe/ssl/DFeSSL.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>

namespace {
const QByteArray kNsNFe = "http://www.portalfiscal.inf.br/nfe";
const QByteArray kIdNFe = "NFe35171111222333000181650010000000011000000014";

QByteArray AssinadorNFe(const QByteArray& miolo, const QByteArray& id = kIdNFe, const QByteArray& depois = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"" + kNsNFe + "\"><infNFe versao=\"4.00\" Id=\"" + id
           + "\"><ide><cUF>35</cUF><mod>65</mod></ide><det nItem=\"1\"><prod>" + miolo + "</prod></det></infNFe>" + depois
           + "</NFe>";
}

void AssinadorPrepara(TDFeSSL& ssl, const QString& pfx = QStringLiteral("a1.pfx"))
{
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(xsXmlSec);
    ssl.SetArquivoPFX(TPkiTeste::Instancia().Caminho(pfx));
    ssl.SetSenha(TPkiTeste::kSenha);
}

QString AssinadorErro(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EZvDFeException& e) {
        return e.Mensagem();
    }
    return QStringLiteral("(nenhum erro)");
}

// Both checks, ours and the xmlsec1 command, on the text as handed out.
void AssinadorConfere(TDFeSSL& ssl, const QByteArray& assinado, const QString& elemento)
{
    QString msg;
    EXPECT_TRUE(ssl.VerificarAssinatura(assinado, msg, elemento)) << msg.toStdString();
    QByteArray saida;
    EXPECT_TRUE(TPkiTeste::Instancia().XmlSecVerifica(assinado, elemento, &saida)) << saida.toStdString();
}

QByteArray AssinadorDe(const QByteArray& xml, const char* tag)
{
    return ZvUtil::ReadPlainXmlTag(QString::fromLatin1(xml), QString::fromLatin1(tag)).toLatin1();
}
} // namespace

TEST(Assinador, QuebrasDeLinhaSaemAntesDoResumo)
{
    // A reference like &#10; is a line break to the digest; if it went only afterwards (the
    // text is sent without breaks) the signature would no longer hold on what was sent.
    struct Caso { const char* nome; QByteArray miolo, esperado; };
    const Caso casos[] = {
        {"LF literal", "<xProd>FILTRO\nDE AR</xProd>", "<xProd>FILTRODE AR</xProd>"},
        {"CR LF entre elementos", "<cProd>1</cProd>\r\n<xProd>A</xProd>", "<cProd>1</cProd><xProd>A</xProd>"},
        {"&#10;", "<xProd>FILTRO&#10;DE AR</xProd>", "<xProd>FILTRODE AR</xProd>"},
        {"&#13;&#10;", "<xProd>FILTRO&#13;&#10;DE AR</xProd>", "<xProd>FILTRODE AR</xProd>"},
        {"&#xA; e &#xa;", "<xProd>A&#xA;B&#xa;C</xProd>", "<xProd>ABC</xProd>"},
        {"&#xD;&#xA; e zeros", "<xProd>A&#xD;&#xA;B&#x000a;C&#0013;D</xProd>", "<xProd>ABCD</xProd>"},
        {"no atributo", "<xProd x=\"1&#10;2\">A</xProd>", "<xProd x=\"12\">A</xProd>"},
        // Not line breaks: the text "&#10;" escaped, and other characters by reference.
        {"texto &amp;#10;", "<xProd>A&amp;#10;B</xProd>", "<xProd>A&amp;#10;B</xProd>"},
        {"outros caracteres", "<xProd>&#100;&#x6E;&#9;</xProd>", "<xProd>dn\t</xProd>"},
    };
    TDFeSSL ssl;
    AssinadorPrepara(ssl);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray assinado = ssl.Assinar(AssinadorNFe(c.miolo), "NFe", "infNFe");
        EXPECT_TRUE(assinado.contains(c.esperado)) << assinado.toStdString();
        EXPECT_FALSE(assinado.contains('\n') || assinado.contains('\r'));
        for (const char* ref : {"&#10;", "&#13;", "&#xA;", "&#xa;", "&#xD;"})
            EXPECT_FALSE(assinado.contains(ref)) << ref;
        AssinadorConfere(ssl, assinado, "infNFe");
    }
    EXPECT_EQ(XmlSemQuebrasDeLinha("a&#10b&#;c&#x;d&#xAe"), QByteArray("a&#10b&#;c&#x;d&#xAe"));
}

TEST(Assinador, AssinaturaQueNaoConfereEhErro)
{
    // The record names another certificate than the key's (a token holding a renewed
    // certificate beside its old key): the signature cannot verify, and signing says so.
    TDFeSSL estranho;
    AssinadorPrepara(estranho, "estranho.pfx");
    estranho.CarregarCertificado();
    TDFeSSL ssl;
    AssinadorPrepara(ssl);
    ssl.CarregarCertificado();
    ssl.GetDadosCertificado().DERBase64 = estranho.GetDadosCertificado().DERBase64;
    const QString erro = AssinadorErro([&] { ssl.Assinar(AssinadorNFe("<xProd>A</xProd>"), "NFe", "infNFe"); });
    EXPECT_EQ(erro, s("Erro: A Assinatura gerada não confere: Erro: Assinatura é inválida"));
    EXPECT_EQ(AssinadorErro([&] { AssinarNFe(ssl, AssinadorNFe("<xProd>A</xProd>")); }), erro);
}

TEST(Assinador, ReassinarDeixaUmaAssinaturaDoIdAtual)
{
    TDFeSSL ssl;
    AssinadorPrepara(ssl);
    const QByteArray primeira = ssl.Assinar(AssinadorNFe("<xProd>A</xProd>"), "NFe", "infNFe");
    const QByteArray outroId = "NFe35171111222333000181650010000000021000000029";
    QByteArray novoId = primeira;
    novoId.replace(kIdNFe, outroId).replace("<xProd>A</xProd>", "<xProd>B</xProd>");
    QByteArray novoIdSemRef = novoId; // the old reference kept: it points at no element now
    novoIdSemRef.replace("URI=\"#" + outroId, "URI=\"#" + kIdNFe);
    const qsizetype inicio = primeira.indexOf("<Signature ");
    const QByteArray antiga = primeira.mid(inicio, primeira.indexOf("</NFe>") - inicio);
    const QByteArray duas = AssinadorNFe("<xProd>A</xProd>", kIdNFe, antiga + antiga);
    // The first Id of the text is another element's: the reference is the signed element's.
    const QByteArray lote = "<lote xmlns=\"" + kNsNFe + "\"><idLote Id=\"L1\">1</idLote><evento Id=\"E2\">x</evento></lote>";
    struct Caso { const char* nome; QByteArray xml, doc, inf, id; QString no; };
    const Caso casos[] = {
        {"o mesmo texto de novo", primeira, "NFe", "infNFe", kIdNFe, {}},
        {"Id e conteúdo mudados", novoIdSemRef, "NFe", "infNFe", outroId, {}},
        {"com o nó de assinatura nomeado", primeira, "NFe", "infNFe", kIdNFe, QStringLiteral("ds:Signature")},
        {"duas assinaturas antigas", duas, "NFe", "infNFe", kIdNFe, {}},
        {"primeiro Id de outro elemento", lote, "lote", "evento", "E2", {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray r = ssl.Assinar(c.xml, c.doc, c.inf, c.no);
        EXPECT_EQ(r.count("<Signature "), 1) << r.toStdString();
        EXPECT_EQ(r.count("<Reference URI=\"#" + c.id + "\">"), 1) << r.toStdString();
        EXPECT_TRUE(r.endsWith("</Signature></" + c.doc + ">")) << r.toStdString();
        AssinadorConfere(ssl, r, QString::fromLatin1(c.inf));
    }
}

TEST(Assinador, NFCeComSuplementoEntreInfNFeEAssinatura)
{
    TDFeSSL ssl;
    AssinadorPrepara(ssl);
    QByteArray recebido;
    const TSuplementoNFe qrCode = [&recebido](const QByteArray& digest) {
        recebido = digest;
        return "<infNFeSupl><qrCode><![CDATA[https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?digVal="
               + digest.toHex() + "&cHashQRCode=0]]></qrCode></infNFeSupl>";
    };
    const QByteArray antigo = "<infNFeSupl><qrCode><![CDATA[antigo]]></qrCode></infNFeSupl>";
    const QByteArray semSupl = AssinadorNFe("<xProd>A</xProd>");
    const QByteArray comSupl = AssinadorNFe("<xProd>A</xProd>", kIdNFe, antigo);
    // Signed once with the Signature before the supplement (the order of a text put together
    // afterwards): the new signing puts both in their places.
    QByteArray foraDeOrdem = ssl.Assinar(semSupl, "NFe", "infNFe");
    foraDeOrdem.replace("</NFe>", antigo + "</NFe>");
    struct Caso { const char* nome; QByteArray xml; bool gera; QByteArray supl; };
    const Caso casos[] = {
        {"NF-e sem suplemento", semSupl, false, {}},
        {"suplemento já no texto", comSupl, false, antigo},
        {"suplemento feito do resumo", semSupl, true, "digVal="},
        {"suplemento trocado", comSupl, true, "digVal="},
        {"assinada antes do suplemento", foraDeOrdem, true, "digVal="},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        recebido.clear();
        const QByteArray r = AssinarNFe(ssl, c.xml, c.gera ? qrCode : TSuplementoNFe());
        const qsizetype fimInf = r.indexOf("</infNFe>");
        EXPECT_EQ(r.count("<Signature "), 1);
        EXPECT_EQ(r.count("<infNFeSupl>"), c.supl.isEmpty() ? 0 : 1);
        EXPECT_FALSE(r.contains("antigo") && c.gera);
        if (c.supl.isEmpty())
            EXPECT_EQ(r.mid(fimInf, 20), QByteArray("</infNFe><Signature "));
        else {
            EXPECT_TRUE(r.mid(fimInf).startsWith("</infNFe><infNFeSupl>")) << r.toStdString();
            EXPECT_TRUE(r.mid(fimInf, r.indexOf("<Signature ") - fimInf).contains(c.supl));
            EXPECT_TRUE(r.contains("</infNFeSupl><Signature ")) << r.toStdString();
        }
        EXPECT_TRUE(r.endsWith("</Signature></NFe>"));
        // The QR code carries the very digest the signature holds.
        if (c.gera) {
            EXPECT_EQ(recebido, AssinadorDe(r, "DigestValue"));
            EXPECT_TRUE(r.contains("digVal=" + recebido.toHex() + "&"));
        }
        AssinadorConfere(ssl, r, "infNFe");
    }
    EXPECT_EQ(AssinadorErro([&] { AssinarNFe(ssl, semSupl, [](const QByteArray&) { return QByteArray("<qrCode/>"); }); }),
              s("Erro: O suplemento da NFC-e deve ser o elemento infNFeSupl"));
}

TEST(Assinador, NFCeDoEscritorValidaNoSchema)
{
    // The writer's NFC-e signed with its QR code made from the digest: the schema's order
    // (infNFe, infNFeSupl, Signature) and the QR code's form hold, and so does the signature.
    TNFe nfe = NFeExemplo(2, 65);
    TNFeW escritor(nfe);
    escritor.GerarXml();
    const QByteArray xml = Codificacao::DeWindows1252(escritor.Gerador().ArquivoFormatoXML).toUtf8();
    const QByteArray chave = nfe.infNFe.ID.mid(3).toLatin1();
    const TSuplementoNFe qrCode = [&chave](const QByteArray& digest) {
        return "<infNFeSupl><qrCode><![CDATA[https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?chNFe=" + chave
               + "&nVersao=100&tpAmb=2&dhEmi=" + QByteArray("2024-11-20T10:30:00-03:00").toHex() + "&vNF=10.00"
               "&vICMS=1.80&digVal=" + digest.toHex() + "&cIdToken=000001&cHashQRCode=" + QByteArray(40, 'A')
               + "]]></qrCode><urlChave>https://www.homologacao.nfce.fazenda.sp.gov.br/consulta</urlChave></infNFeSupl>";
    };
    TDFeSSL ssl;
    AssinadorPrepara(ssl);
    const QByteArray r = AssinarNFe(ssl, xml, qrCode);
    EXPECT_TRUE(r.contains("</infNFe><infNFeSupl><qrCode>")) << r.toStdString();
    QString msg;
    EXPECT_TRUE(ssl.Validar(r, PastaSchemasNFe() + "/nfe_v4.00.xsd", msg)) << msg.toStdString();
    AssinadorConfere(ssl, r, "infNFe");
}

TEST(Assinador, ReassinarDentroDeOutroElementoGuardaORestoDoTexto)
{
    // A signed NF-e inside its nfeProc, and an event inside its envelope: the signed element gets
    // its one Signature, and the rest of the text after it comes out byte for byte (its own line
    // breaks, quotes and the authority's Signature included).
    TDFeSSL ssl;
    AssinadorPrepara(ssl);
    QByteArray nfe = ssl.Assinar(AssinadorNFe("<xProd>A</xProd>"), "NFe", "infNFe");
    nfe = nfe.sliced(nfe.indexOf("<NFe "));
    const QByteArray protocolo =
        "<protNFe versao=\"4.00\">\n<infProt Id='ID135170000000001'><tpAmb>2</tpAmb><chNFe>" + kIdNFe.sliced(3)
        + "</chNFe><digVal>AAAA</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>\r\n"
          "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo></SignedInfo>"
          "<SignatureValue>AUTORIDADE</SignatureValue></Signature></protNFe></nfeProc>";
    const QByteArray evento = "<evento versao=\"1.00\"><infEvento Id=\"ID1101113517111122233300018155001000000001100000001401\">"
                              "<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>" + kIdNFe.sliced(3)
                              + "</chNFe><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento></infEvento></evento>";
    struct Caso { const char* nome; QByteArray antes, resto, doc, inf; };
    const Caso casos[] = {
        {"nfeProc", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" xmlns=\"" + kNsNFe + "\">" + nfe,
         protocolo, "NFe", "infNFe"},
        {"envelope do evento", "<envEvento versao=\"1.00\" xmlns=\"" + kNsNFe + "\"><idLote>1</idLote>" + evento,
         "\r\n<!-- um evento -->\n</envEvento>", "evento", "infEvento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray fecha = "</" + c.doc + ">";
        const QByteArray xml = c.antes.first(c.antes.lastIndexOf(fecha)) + fecha + c.resto;
        QByteArray r;
        ASSERT_NO_THROW(r = ssl.Assinar(xml, c.doc, c.inf));
        const qsizetype fim = r.lastIndexOf(fecha) + fecha.size();
        EXPECT_EQ(r.sliced(fim), c.resto);
        EXPECT_TRUE(r.first(fim).endsWith("</Signature>" + fecha)) << r.toStdString();
        EXPECT_EQ(r.first(fim).count("<Signature "), 1) << r.toStdString();
        EXPECT_FALSE(r.first(fim).contains('\n'));
        AssinadorConfere(ssl, r, QString::fromLatin1(c.inf));
    }
}

TEST(Assinador, FormasDoTextoAssinadoConferemNoXmlsec1)
{
    // The digest is of the referenced element's canonical form, whatever the text's own form:
    // attributes out of order, what must be escaped in values and texts, CDATA, comments, an
    // element of no content, namespaces declared above with a prefix; and the forms written by
    // libxml2's canonicaliser instead (a prefix inside, a processing instruction, a namespace
    // declared inside). The independent xmlsec1 command takes each one.
    struct Caso { const char* nome; QByteArray antes, miolo, depois; };
    const Caso casos[] = {
        {"atributos fora de ordem", {}, "<xProd z=\"1\" a=\"2\" m=\"&amp;&lt;&gt;&quot;'\">A</xProd>", {}},
        {"caracteres a escapar", {}, "<xProd>A &amp; B &lt; C &gt; D \"E\" 'F'</xProd><cEAN>\t</cEAN>", {}},
        {"tabulação e CR em atributo", {}, "<xProd x=\"a&#9;b&#13;c\">A&#13;</xProd>", {}},
        {"CDATA e comentário", {}, "<xProd><![CDATA[<b>&amp;</b>]]></xProd><!-- nota --><cEAN/>", {}},
        {"acentos", {}, "<xProd>\xC3\x93LEO DE CAMBIO \xE2\x82\xAC</xProd>", {}},
        {"prefixo declarado acima", "<nfeProc xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                    "xmlns:ab=\"urn:ab\" versao=\"4.00\" xmlns=\"" + kNsNFe + "\">",
         "<xProd>A</xProd>", "</nfeProc>"},
        {"prefixo dentro", {}, "<ab:x xmlns:ab=\"urn:ab\" ab:y=\"1\">A</ab:x>", {}},
        {"instrução de processamento", {}, "<xProd>A<?pi dado?></xProd>", {}},
        {"namespace vazio dentro", {}, "<x xmlns=\"\">A</x>", {}},
    };
    TDFeSSL ssl;
    AssinadorPrepara(ssl);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray xml = AssinadorNFe(c.miolo);
        if (!c.antes.isEmpty())
            xml = c.antes + xml.sliced(xml.indexOf("<NFe")) + c.depois;
        const QByteArray r = ssl.Assinar(xml, "NFe", "infNFe");
        AssinadorConfere(ssl, r, "infNFe");
    }
}
