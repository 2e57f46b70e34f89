// The fiscal XML reader: groups cut by level and occurrence, typed fields with stop tags,
// attributes, and files in UTF-8 read into the 8-bit code page.
#include "dfe/core/Leitor.h"
#include "dfe/nfe/NFeWSTexto.h"
#include "dfe/core/ZvDFeException.h"
#include "core/Utf8.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

namespace {

const QByteArray kNotaLeitor =
    "<nfeProc versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
    "<NFe><infNFe Id='NFe35260311222333000181550010000000011000000010' versao=\"4.00\">"
    "<emit><CNPJ>11222333000181</CNPJ><xNome>Oficina &amp;amp; Pecas</xNome></emit>"
    "<dest><CPF>11144477735</CPF><xNome>Jo&#xE3;o &lt;Cliente&gt;</xNome></dest>"
    "<det nItem=\"1\"><prod><cProd>A1</cProd><qCom>2.5000</qCom></prod></det>"
    "<det nItem=\"2\"><prod><cProd>B2</cProd><qCom>1,25</qCom></prod></det>"
    "<ide><dhEmi>2026-03-04T10:20:30-03:00</dhEmi><dEmi>2026-03-04</dEmi><nNF>-5</nNF>"
    "<hSaiEnt>08:09:10</hSaiEnt><dVenc>05/06/2026</dVenc><dCFe>20260304</dCFe><hCFe>101112</hCFe>"
    "<dhCFe>20260304101112</dhCFe><vazio></vazio><ruim>abc</ruim><dRuim>2026-02-30</dRuim></ide>"
    "</infNFe></NFe></nfeProc>  ";

// A new file of dir holding dados; its path.
QString gravaArquivoLeitor(const QTemporaryDir& dir, const char* nome, const QByteArray& dados)
{
    const QString caminho = dir.filePath(QString::fromLatin1(nome));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << nome;
    f.write(dados);
    return caminho;
}

} // namespace

TEST(Leitor, ExtraiGruposPorNivelEOcorrencia)
{
    TLeitor l;
    l.Arquivo = kNotaLeitor;
    EXPECT_EQ(l.Nivel(0), kNotaLeitor);
    EXPECT_TRUE(l.rExtrai(1, "infNFe").startsWith("<infNFe Id="));
    EXPECT_EQ(l.rExtrai(2, "det", QString(), 2),
              QByteArray("<det nItem=\"2\"><prod><cProd>B2</cProd><qCom>1,25</qCom></prod></det>"));
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "cProd").toString(), QStringLiteral("B2"));
    EXPECT_DOUBLE_EQ(l.rCampo(TpcnTipoCampo::tcDe4, "qCom").toDouble(), 1.25);
    EXPECT_EQ(l.Nivel(1).left(7), QByteArray("<infNFe"));
    l.rExtrai(2, "det", QString(), 1);
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "cProd").toString(), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(l.rCampo(TpcnTipoCampo::tcDe4, "qCom").toDouble(), 2.5);
    EXPECT_TRUE(l.rExtrai(2, "det", QString(), 3).isEmpty());
    EXPECT_TRUE(l.Grupo.isEmpty());
    EXPECT_TRUE(l.rExtrai(1, "cobr").isEmpty());

    // A prefixed reply: the outer groups are found through their prefix.
    l.Arquivo = "<soap:Envelope xmlns:soap=\"x\"><soap:Body><retConsStatServ><cStat>107</cStat>"
                "</retConsStatServ></soap:Body></soap:Envelope>";
    EXPECT_EQ(l.rExtrai(1, "soap:Body"), QByteArray("<soap:Body><retConsStatServ><cStat>107</cStat>"
                                                    "</retConsStatServ></soap:Body>"));
    l.rExtrai(2, "retConsStatServ");
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcInt, "cStat").toLongLong(), 107);
    EXPECT_THROW(l.rExtrai(10, "x"), EZvDFeException);
}

TEST(Leitor, CamposPorTipo)
{
    TLeitor l;
    l.Arquivo = kNotaLeitor;
    l.rExtrai(1, "ide");
    struct Caso {
        TpcnTipoCampo tipo;
        const char* tag;
        QVariant esperado;
    };
    using T = TpcnTipoCampo;
    const Caso casos[] = {
        {T::tcInt, "nNF", qint64(5)},
        {T::tcDatHor, "dhEmi", QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30))},
        {T::tcDat, "dEmi", QDate(2026, 3, 4)},
        {T::tcHor, "hSaiEnt", QTime(8, 9, 10)},
        {T::tcDatVcto, "dVenc", QDate(2026, 6, 5)},
        {T::tcDatCFe, "dCFe", QDate(2026, 3, 4)},
        {T::tcHorCFe, "hCFe", QTime(10, 11, 12)},
        {T::tcDatHorCFe, "dhCFe", QDateTime(QDate(2026, 3, 4), QTime(10, 11, 12))},
        {T::tcEsp, "dEmi", QStringLiteral("2026-03-04")},
        {T::tcStr, "vazio", QString()},
        {T::tcInt, "vazio", 0},
        {T::tcDat, "ausente", 0},
        {T::tcDe2, "ruim", 0.0},
        {T::tcInt, "ruim", qint64(0)},
        {T::tcBoolStr, "ausente", 0},
        {T::tcBoolStr, "vazio", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(l.rCampo(c.tipo, c.tag), c.esperado) << c.tag;
    EXPECT_THROW(l.rCampo(T::tcDat, "dRuim"), EZvDFeException);
    try {
        l.rCampo(T::tcBoolStr, "ruim");
        ADD_FAILURE() << "lógico não deve ser lido";
    } catch (const EZvDFeException& e) {
        EXPECT_EQ(e.Mensagem(), s("Tag <RUIM> com conteúdo inválido. abc"));
    }
}

TEST(Leitor, TextoParadaECnpjCpf)
{
    TLeitor l;
    l.Arquivo = kNotaLeitor;
    l.rExtrai(1, "infNFe");
    // One level of entities only; the hexadecimal reference is the accented letter.
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "xNome").toString(), s("Oficina &amp; Pecas"));
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "CNPJ", "dest").toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "CPF", "dest").toString(), QString());
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "CPF", "naoHa").toString(), QStringLiteral("11144477735"));
    EXPECT_EQ(l.rCampoCNPJCPF(), QStringLiteral("11222333000181"));
    l.rExtrai(2, "dest");
    EXPECT_EQ(l.rCampoCNPJCPF(), QStringLiteral("11144477735"));
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "xNome").toString(), s("João <Cliente>"));
}

TEST(Leitor, Atributos)
{
    TLeitor l;
    l.Arquivo = kNotaLeitor;
    l.rExtrai(1, "infNFe");
    EXPECT_EQ(l.rAtributo("Id=", "infNFe").toString(), QStringLiteral("NFe35260311222333000181550010000000011000000010"));
    EXPECT_EQ(l.rAtributo("versao=", "infNFe").toString(), QStringLiteral("4.00"));
    EXPECT_EQ(l.rAtributo("nItem=", "det").toString(), QStringLiteral("1"));
    EXPECT_EQ(l.rAtributo("naoHa=", "infNFe").toString(), QString());
    l.Grupo = "<a b=\"\">";
    EXPECT_EQ(l.rAtributo("b=", "a").toString(), QString());
    l.Grupo = "<a x=\"1\"><b c = \" d&amp;e \">";
    EXPECT_EQ(l.rAtributo("c", "<b").toString(), QStringLiteral("d&e"));
    // A malformed character reference from a peer is the engine's error, in a field and an attribute.
    l.Grupo = "<a x=\"&#xZZ;\"><t>a&#xZZ;b</t></a>";
    EXPECT_THROW(l.rAtributo("x=", "a"), EZvDFeException);
    EXPECT_THROW(l.rCampo(TpcnTipoCampo::tcStr, "t"), EZvDFeException);
    EXPECT_EQ(TLeitor::PosLast("ab", "xabyab"), 5);
    EXPECT_EQ(TLeitor::PosLast("zz", "xabyab"), 0);
}

TEST(Leitor, CarregarArquivoUtf8)
{
    QTemporaryDir dir;
    const QString caminho =
        gravaArquivoLeitor(dir, "nota.xml", "\xEF\xBB\xBF<a>\n<xNome>S\xC3\xA3o Paulo</xNome>\n</a>\n");
    TLeitor l;
    EXPECT_TRUE(l.CarregarArquivo(caminho));
    EXPECT_EQ(l.Arquivo, QByteArray("<a>\r\n<xNome>S\xE3o Paulo</xNome>\r\n</a>"));
    l.rExtrai(1, "a");
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "xNome").toString(), s("São Paulo"));
    EXPECT_THROW(l.CarregarArquivo(dir.filePath(QStringLiteral("nao.xml"))), EZvDFeException);
}

TEST(Leitor, OTextoDeUmArquivoGuardaOQueACodificacaoNaoTem)
{
    // An emoji in a text, in an attribute and in a CDATA section comes back whole; in a comment it
    // only stands as "?"; a Latin-1 file is taken as it is.
    const QByteArray utf8 = "\xEF\xBB\xBF<a t=\"x\xF0\x9F\x94\xA5\"><!-- \xF0\x9F\x94\xA5 --><b>S\xC3\xA3o \xF0\x9F\x94\xA5</b>"
                            "<c><![CDATA[<\xF0\x9F\x94\xA5> & \xC5\x90]]></c></a>";
    TLeitor l;
    l.Arquivo = TLeitor::TextoDeArquivo(utf8);
    EXPECT_EQ(l.Arquivo, QByteArray("<a t=\"x&#x1F525;\"><!-- ? --><b>S\xE3o &#x1F525;</b>"
                                    "<c><![CDATA[<]]>&#x1F525;<![CDATA[> & ]]>&#x150;<![CDATA[]]></c></a>"));
    QString erro;
    EXPECT_TRUE(TLeitor::XmlBemFormado(l.Arquivo, erro)) << erro.toStdString();
    l.rExtrai(1, "a");
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "b").toString(), s("São \U0001F525"));
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "c").toString(), s("<\U0001F525> & \u0150"));
    EXPECT_EQ(l.rAtributo("t", "a").toString(), s("x\U0001F525"));
    EXPECT_EQ(TLeitor::TextoDeArquivo("<b>S\xE3o</b>"), QByteArray("<b>S\xE3o</b>"));
}

// Replies come from outside: the reader never expands entities a document declares, nor reads a
// file or an address one names.
TEST(Leitor, EntidadesDeclaradasNaoSaoExpandidas)
{
    QTemporaryDir dir;
    const QString segredo = gravaArquivoLeitor(dir, "segredo.txt", "SEGREDO");
    TLeitor l;
    l.Arquivo = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + segredo.toUtf8() +
                "\"><!ENTITY y \"interno\">]><r><xMotivo>&x;&y;</xMotivo></r>";
    l.rExtrai(1, "r");
    const QString motivo = l.rCampo(TpcnTipoCampo::tcStr, "xMotivo").toString();
    EXPECT_EQ(motivo, QStringLiteral("&x;&y;"));
}

// What the writer writes, the reader reads back as the same value.
TEST(Leitor, LeOQueOGeradorEscreve)
{
    using T = TpcnTipoCampo;
    struct Caso {
        T tipo;
        const char* tag;
        QVariant valor;
    };
    const Caso casos[] = {
        {T::tcStr, "xNome", s("Peças & Cia <Ltda> \"Sul\" d'Oeste São João")},
        {T::tcInt, "nNF", qint64(123456789)},
        {T::tcDe2, "vNF", 1234.56},
        {T::tcDe4, "qCom", 0.0001},
        {T::tcDat, "dEmi", QDate(2026, 12, 31)},
        {T::tcDatHor, "dhEmi", QDateTime(QDate(2026, 1, 2), QTime(23, 59, 58))},
        {T::tcHor, "hSaiEnt", QTime(7, 8, 9)},
        {T::tcDatVcto, "dVenc", QDate(2027, 2, 28)},
    };
    TGerador g;
    g.Opcoes.RetirarAcentos = false;
    g.wGrupo(QStringLiteral("grupo versao=\"1.00\""));
    for (const auto& c : casos)
        g.wCampo(c.tipo, QStringLiteral("X"), QString::fromLatin1(c.tag), 1, 99, 1, c.valor);
    g.wGrupo(QStringLiteral("/grupo"));
    ASSERT_TRUE(g.ListaDeAlertas.isEmpty()) << g.ListaDeAlertas.join('|').toStdString();

    TLeitor l;
    l.Arquivo = g.ArquivoFormatoXML;
    ASSERT_FALSE(l.rExtrai(1, QStringLiteral("grupo")).isEmpty());
    EXPECT_EQ(l.rAtributo(QStringLiteral("versao="), QStringLiteral("<grupo")).toString(), QStringLiteral("1.00"));
    for (const auto& c : casos) {
        const QVariant lido = l.rCampo(c.tipo, QString::fromLatin1(c.tag));
        if (c.tipo == T::tcDe2 || c.tipo == T::tcDe4)
            EXPECT_DOUBLE_EQ(lido.toDouble(), c.valor.toDouble()) << c.tag;
        else
            EXPECT_EQ(lido, c.valor) << c.tag;
    }
}

// Documents as peers write them: prefixes, comments, CDATA, references, blanks in attributes and
// names that differ only in case. Each case reads one field (or attribute) of one small text.
TEST(Leitor, DocumentosComoOsParceirosEscrevem)
{
    struct Caso {
        const char* texto;
        const char* grupo; // extracted at level 1 first; empty: the whole text
        const char* tag;   // a field, or "@attr@tag" for an attribute
        const char* esperado;
    };
    const Caso casos[] = {
        // CDATA: literal text, markers off; a tag inside it is no element
        {"<infNFeSupl><qrCode><![CDATA[https://x/?p=1&q=2|<b>]]></qrCode></infNFeSupl>", "infNFeSupl", "qrCode",
         "https://x/?p=1&q=2|<b>"},
        {"<r><a> x<![CDATA[&amp;]]>&amp;y </a></r>", "r", "a", "x&amp;&y"},
        {"<r><![CDATA[<CST>00</CST>]]><CST>10</CST></r>", "r", "CST", "10"},
        // character references and the five names of XML, one level only
        {"<r><x>&#201;&#xC9;&#XE7;&#39;&apos;&quot;&lt;&gt;</x></r>", "r", "x", "\xC3\x89\xC3\x89\xC3\xA7''\"<>"},
        {"<r><x>&amp;lt; &nbsp; &amp;#201;</x></r>", "r", "x", "&lt; &nbsp; &#201;"},
        {"<r a='&#193;gua &amp; &#xF3;leo'/>", "", "@a@r", "\xC3\x81gua & \xC3\xB3leo"},
        // a namespace prefix on groups, fields and attributes' elements
        {"<nfe:NFe xmlns:nfe=\"u\"><nfe:infNFe Id=\"NFe9\"><nfe:cUF>35</nfe:cUF></nfe:infNFe></nfe:NFe>", "infNFe",
         "cUF", "35"},
        {"<nfe:NFe xmlns:nfe=\"u\"><nfe:infNFe Id=\"NFe9\"><nfe:cUF>35</nfe:cUF></nfe:infNFe></nfe:NFe>", "infNFe",
         "@Id@infNFe", "NFe9"},
        {"<s:E xmlns:s=\"x\"><s:Body><cStat>107</cStat></s:Body></s:E>", "s:Body", "cStat", "107"},
        {"<r><nfeX>1</nfeX><X>2</X></r>", "r", "X", "2"},
        {"<r><CNPJProd>1</CNPJProd><CNPJ>2</CNPJ></r>", "r", "CNPJ", "2"},
        // comments are never elements nor attributes
        {"<r><!-- <CST>00</CST> --><CST>10</CST></r>", "r", "CST", "10"},
        {"<r><!-- <det nItem=\"1\"></det> --><det nItem=\"2\">x</det></r>", "", "@nItem@det", "2"},
        {"<r><x>a<!-- b -->c</x></r>", "r", "x", "ac"},
        // blanks around "=", either quote, whole attribute names only
        {"<infNFe xId=\"0\" Id = \"NFe1\" versao = '4.00'>", "", "@Id@infNFe", "NFe1"},
        {"<infNFe xId=\"0\" Id = \"NFe1\" versao = '4.00'>", "", "@versao@infNFe", "4.00"},
        {"<infNFe Id\t=\n'NFe2'>", "", "@Id=@<infNFe", "NFe2"},
        {"<Signature><Reference URI=\"#NFe3\"/></Signature>", "", "@Reference URI=@", "#NFe3"},
        // names matched with their case
        {"<r><cst>00</cst><CST>10</CST></r>", "r", "CST", "10"},
        {"<r><cst>00</cst><CST>10</CST></r>", "r", "cst", "00"},
        {"<r><cst>00</cst></r>", "r", "CST", ""},
        // self-closed: present and empty; a stop tag also found with a prefix
        {"<r><xNome/><xNome>b</xNome></r>", "r", "xNome", ""},
    };
    for (const auto& c : casos) {
        TLeitor l;
        l.Arquivo = c.texto;
        l.Grupo = l.Arquivo;
        if (*c.grupo)
            ASSERT_FALSE(l.rExtrai(1, QString::fromLatin1(c.grupo)).isEmpty()) << c.texto;
        const QString tag = QString::fromLatin1(c.tag);
        QString lido;
        if (tag.startsWith(QLatin1Char('@'))) {
            const QStringList partes = tag.split(QLatin1Char('@'));
            lido = l.rAtributo(partes[1], partes[2]).toString();
        } else {
            lido = l.rCampo(TpcnTipoCampo::tcStr, tag).toString();
        }
        EXPECT_EQ(lido, QString::fromUtf8(c.esperado)) << c.texto << " / " << c.tag;
    }

    // Groups: the second det under a prefix, and a det inside a comment not counted.
    TLeitor l;
    l.Arquivo = "<n:r><!-- <n:det>0</n:det> --><n:det a=\"1\">1</n:det><n:det>2</n:det></n:r>";
    EXPECT_EQ(l.rExtrai(1, "det", {}, 2), QByteArray("<n:det>2</n:det>"));
    EXPECT_EQ(l.rExtrai(1, "det"), QByteArray("<n:det a=\"1\">1</n:det>"));
    EXPECT_TRUE(l.rExtrai(1, "det", {}, 3).isEmpty());
    // The same walk by position.
    QList<QByteArray> grupos;
    for (qsizetype de = 0; de >= 0;)
        if (const QByteArray g = l.rExtraiProximo(1, "det", de); !g.isEmpty())
            grupos << g;
    EXPECT_EQ(grupos, (QList<QByteArray>{"<n:det a=\"1\">1</n:det>", "<n:det>2</n:det>"}));
    EXPECT_TRUE(l.Grupo.isEmpty());
    // A malformed numeric reference is the engine's error.
    for (const char* ruim :
         {"<x>&#0;</x>", "<x>&#12a;</x>", "<x>&#;</x>", "<x>&#xD800;</x>", "<x>&#65</x>", "<x>&#x\x80;</x>"}) {
        l.Grupo = ruim;
        EXPECT_THROW(l.rCampo(TpcnTipoCampo::tcStr, "x"), EZvDFeException) << ruim;
    }
}

TEST(Leitor, XmlMalFormadoDizOQueHa)
{
    struct Caso {
        const char* texto;
        const char* mensagem; // part of the message; empty: well formed
    };
    const Caso casos[] = {
        {"<?xml version=\"1.0\"?>\n<!-- c --><a x='1' y = \"2\"><b/><![CDATA[<z>]]>&amp;&#201;</a>\n", ""},
        {"<nfe:NFe xmlns:nfe=\"u\"><nfe:x>1</nfe:x></nfe:NFe>", ""},
        {"<a><b></a>", "</a> fecha <b>, aberta na linha 1"},
        {"<a>\n<det>\n<prod>", "(linha 3): <prod> não foi fechada"},
        {"<a></a></b>", "</b> sem a abertura"},
        {"<a x=1></a>", "atributo x sem aspas na marca <a>"},
        {"<a x=\"1></a>", "atributo x sem aspas de fim"},
        {"<a>R&D</a>", "\"&\" que não começa uma referência"},
        {"<a>1 < 2</a>", "\"<\" que não começa uma marca"},
        {"<a><!-- sem fim </a>", "comentário sem fim"},
        {"<a><![CDATA[x</a>", "seção CDATA sem fim"},
        {"<a></a><b></b>", "<b> depois do fim do elemento principal"},
        {"lixo", "texto fora do elemento principal"},
        {"", "nenhum elemento"},
        {"<a><b", "marca <b> sem fim"},
        {"<A></a>", "</a> fecha <A>"},
    };
    for (const auto& c : casos) {
        QString mensagem;
        const bool bom = TLeitor::XmlBemFormado(c.texto, mensagem);
        EXPECT_EQ(bom, *c.mensagem == 0) << c.texto << " / " << mensagem.toStdString();
        if (*c.mensagem) {
            EXPECT_TRUE(mensagem.startsWith(s("XML mal formado (linha "))) << mensagem.toStdString();
            EXPECT_TRUE(mensagem.contains(QString::fromUtf8(c.mensagem))) << mensagem.toStdString();
        }
    }
}

// An authority's reply read as it came: an XML message, or the same message escaped inside the
// result element (some authorities send it so); a "&" of the reason reads as "&" either way.
TEST(Leitor, RespostaDaAutoridadeEscapadaOuNaoLidaIgual)
{
    const QByteArray xml = "<retConsSitNFe versao=\"4.00\"><cStat>217</cStat>"
                           "<xMotivo>Rejeicao: Pe\xC3\xA7""as &amp; Cia &lt;Sul&gt; &amp;amp;</xMotivo></retConsSitNFe>";
    QByteArray escapado = xml;
    escapado.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;");
    for (const QByteArray& resposta : {xml, escapado}) {
        TLeitor l;
        l.Arquivo = NFeWSTexto::ParaLeitor(resposta);
        ASSERT_FALSE(l.rExtrai(1, "retConsSitNFe").isEmpty()) << resposta.constData();
        EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcInt, "cStat").toInt(), 217) << resposta.constData();
        EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "xMotivo").toString(), s("Rejeicao: Peças & Cia <Sul> &amp;"))
            << resposta.constData();
    }
}
