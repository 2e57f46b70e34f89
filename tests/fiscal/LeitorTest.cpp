// The fiscal XML reader: groups cut by level and occurrence, typed fields with stop tags,
// attributes, and files in UTF-8 read into the 8-bit code page.
#include "fiscal/core/Leitor.h"
#include "fiscal/core/ZvDFeException.h"
#include "core/Utf8.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

namespace {

// XML placed in TLeitor::Arquivo is cut into groups by rExtrai, and rCampo and rAtributo then read
// from the group cut last, so the order of calls decides what a read sees. The sample mixes forms
// the reader must cope with: single and double quotes, a decimal comma, escaped and numeric
// characters, empty and unreadable values, and trailing blanks. Later tests load files from a
// temporary folder and read back what TGerador wrote.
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
    // EXPECT is used because ASSERT returns without a value, which does not compile in a function
    // that returns a QString. The file is closed when f goes out of scope, so the caller can read
    // it at once.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << nome;
    f.write(dados);
    return caminho;
}

} // namespace

TEST(Leitor, ExtraiGruposPorNivelEOcorrencia)
{
    TLeitor l;
    l.Arquivo = kNotaLeitor;
    // Level 0 is the document as assigned, trailing blanks included.
    EXPECT_EQ(l.Nivel(0), kNotaLeitor);
    EXPECT_TRUE(l.rExtrai(1, "infNFe").startsWith("<infNFe Id="));
    // The last argument is the occurrence, counted from 1, so 2 picks the second det.
    EXPECT_EQ(l.rExtrai(2, "det", QString(), 2),
              QByteArray("<det nItem=\"2\"><prod><cProd>B2</cProd><qCom>1,25</qCom></prod></det>"));
    // The reads now see only the second det, hence B2 and not A1. Its quantity is written 1,25, so
    // a comma must work as the decimal separator.
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "cProd").toString(), QStringLiteral("B2"));
    EXPECT_DOUBLE_EQ(l.rCampo(TpcnTipoCampo::tcDe4, "qCom").toDouble(), 1.25);
    // Cutting at level 2 leaves level 1 in place, which is why another det can be cut from infNFe
    // without extracting infNFe again.
    EXPECT_EQ(l.Nivel(1).left(7), QByteArray("<infNFe"));
    l.rExtrai(2, "det", QString(), 1);
    // The tag is asked for in capitals although the document has cProd, so names must match
    // regardless of case.
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "CPROD").toString(), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(l.rCampo(TpcnTipoCampo::tcDe4, "qCom").toDouble(), 2.5);
    // An occurrence that does not exist gives an empty result and also empties Grupo, so later
    // reads cannot pick up the previous item by mistake.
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
    // A level out of range is an error in the call, so it raises and does not return empty.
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
    // Some results are not obvious: -5 is read as 5, since the sign is dropped; the date and time
    // keep 10:20:30 and ignore the offset; 05/06/2026 is 5 June, day first. A missing date or an
    // empty or missing logical value gives 0, and text that is no number gives zero as well.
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
    // 2026-02-30 has the right shape but is no real day, so it raises, unlike a missing date.
    EXPECT_THROW(l.rCampo(T::tcDat, "dRuim"), EZvDFeException);
    // A try block is used in place of EXPECT_THROW because the message is checked too: it names
    // the tag in capitals and quotes the content. ADD_FAILURE covers the case where nothing is
    // raised.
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
    // The third argument is a stop tag: a field counts only if it comes before it. CNPJ sits in
    // emit, ahead of dest, and is found; CPF sits inside dest and gives an empty text. A stop tag
    // that does not occur sets no limit, so CPF is found again.
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "CNPJ", "dest").toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "CPF", "dest").toString(), QString());
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "CPF", "naoHa").toString(), QStringLiteral("11144477735"));
    // infNFe holds both a CNPJ and a CPF, and the CNPJ is returned. Once the group is cut to dest,
    // only the CPF remains.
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
    // Id is written in single quotes in the sample and versao in double quotes; both forms must be
    // read.
    EXPECT_EQ(l.rAtributo("Id=", "infNFe").toString(), QStringLiteral("NFe35260311222333000181550010000000011000000010"));
    EXPECT_EQ(l.rAtributo("versao=", "infNFe").toString(), QStringLiteral("4.00"));
    // Two det elements are in the group, and the attribute comes from the first.
    EXPECT_EQ(l.rAtributo("nItem=", "det").toString(), QStringLiteral("1"));
    EXPECT_EQ(l.rAtributo("naoHa=", "infNFe").toString(), QString());
    // Grupo can be set directly, which lets the attribute cases run without a whole document or a
    // call to rExtrai.
    l.Grupo = "<a b=\"\">";
    EXPECT_EQ(l.rAtributo("b=", "a").toString(), QString());
    l.Grupo = "<a x=\"1\"><b c = \" d&amp;e \">";
    // The name may come without the equals sign and the tag with its opening bracket. Blanks
    // around the sign and inside the quotes are dropped, and the entity is decoded: " d&amp;e "
    // becomes d&e.
    EXPECT_EQ(l.rAtributo("c", "<b").toString(), QStringLiteral("d&e"));
    // A malformed character reference from a peer is the engine's error, in a field and an attribute.
    l.Grupo = "<a x=\"&#xZZ;\"><t>a&#xZZ;b</t></a>";
    EXPECT_THROW(l.rAtributo("x=", "a"), EZvDFeException);
    EXPECT_THROW(l.rCampo(TpcnTipoCampo::tcStr, "t"), EZvDFeException);
    // Positions count from 1: in xabyab the last ab starts at 5, and 0 means not found.
    EXPECT_EQ(TLeitor::PosLast("ab", "xabyab"), 5);
    EXPECT_EQ(TLeitor::PosLast("zz", "xabyab"), 0);
}

TEST(Leitor, CarregarArquivoUtf8)
{
    QTemporaryDir dir;
    // The input starts with a UTF-8 byte order mark and uses bare line feeds. After loading, the
    // mark is gone, lines end in CR LF, the final line break is dropped, and the two bytes C3 A3
    // have become the single byte E3.
    const QString caminho =
        gravaArquivoLeitor(dir, "nota.xml", "\xEF\xBB\xBF<a>\n<xNome>S\xC3\xA3o Paulo</xNome>\n</a>\n");
    TLeitor l;
    EXPECT_TRUE(l.CarregarArquivo(caminho));
    EXPECT_EQ(l.Arquivo, QByteArray("<a>\r\n<xNome>S\xE3o Paulo</xNome>\r\n</a>"));
    l.rExtrai(1, "a");
    EXPECT_EQ(l.rCampo(TpcnTipoCampo::tcStr, "xNome").toString(), s("São Paulo"));
    // A file that does not exist raises and does not return false.
    EXPECT_THROW(l.CarregarArquivo(dir.filePath(QStringLiteral("nao.xml"))), EZvDFeException);
}

// Replies come from outside: the reader never expands entities a document declares, nor reads a
// file or an address one names.
TEST(Leitor, EntidadesDeclaradasNaoSaoExpandidas)
{
    QTemporaryDir dir;
    // The named file really exists and can be read, so an expansion would show its content in the
    // field; with a missing file the test could pass for the wrong reason.
    const QString segredo = gravaArquivoLeitor(dir, "segredo.txt", "SEGREDO");
    TLeitor l;
    l.Arquivo = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + segredo.toUtf8() +
                "\"><!ENTITY y \"interno\">]><r><xMotivo>&x;&y;</xMotivo></r>";
    l.rExtrai(1, "r");
    const QString motivo = l.rCampo(TpcnTipoCampo::tcStr, "xMotivo").toString();
    // Both references, the external x and the internal y, must come through as plain text.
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
    // The values sit where a round trip is easily lost: text with each character that needs
    // escaping plus accents, the smallest number four decimals can hold, and a time just before
    // midnight.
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
    // With accent removal on, the name would be written without its accents and could not compare
    // equal when read back.
    g.Opcoes.RetirarAcentos = false;
    // The attribute travels inside the group name, and a leading slash in the name closes the
    // group.
    g.wGrupo(QStringLiteral("grupo versao=\"1.00\""));
    for (const auto& c : casos)
        g.wCampo(c.tipo, QStringLiteral("X"), QString::fromLatin1(c.tag), 1, 99, 1, c.valor);
    g.wGrupo(QStringLiteral("/grupo"));
    // An alert would mean the writer objected to a value, so the test stops here and does not
    // blame the reader for it.
    ASSERT_TRUE(g.ListaDeAlertas.isEmpty()) << g.ListaDeAlertas.join('|').toStdString();

    TLeitor l;
    l.Arquivo = g.ArquivoFormatoXML;
    ASSERT_FALSE(l.rExtrai(1, QStringLiteral("grupo")).isEmpty());
    EXPECT_EQ(l.rAtributo(QStringLiteral("versao="), QStringLiteral("<grupo")).toString(), QStringLiteral("1.00"));
    for (const auto& c : casos) {
        const QVariant lido = l.rCampo(c.tipo, QString::fromLatin1(c.tag));
        // Decimals pass through text, so they are compared with floating-point tolerance, while
        // the other types must match exactly.
        if (c.tipo == T::tcDe2 || c.tipo == T::tcDe4)
            EXPECT_DOUBLE_EQ(lido.toDouble(), c.valor.toDouble()) << c.tag;
        else
            EXPECT_EQ(lido, c.valor) << c.tag;
    }
}
