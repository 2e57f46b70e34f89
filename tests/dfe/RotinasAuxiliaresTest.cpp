// Element content prepared for the writer and decoded for the reader, and the small digit,
// marker and hexadecimal helpers the documents use.
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "core/Utf8.h"

#include <gtest/gtest.h>

#include <limits>

using namespace zvAuxiliar;

// Runs the text helpers over tables of inputs and exact outputs, including the inputs they must
// refuse. The first two tests cover opposite directions, escaping content for a document and
// decoding it again, but they are not exact inverses, since trimming, accent removal and
// line-break replacement lose information. Refusal takes the form of an EConvertError, while a
// search without a match gives an empty text, false or 0.
TEST(RotinasAuxiliares, ContentForTheWriter)
{
    const struct
    {
        // The three switches are independent, and escaping happens even with all of them off, as
        // the second row shows. With all on, the CR LF pair gives a single semicolon, not two. A
        // sign without a plain letter, the ordinal in the third row, becomes a space.
        bool espacos, acentos, quebras;
        const char* entrada;
        const char* esperado;
    } casos[] = {
        {true, true, true, "  Pe\xC3\xA7""a  de   a\xC3\xA7o\r\nnova  ", "Peca de aco;nova"},
        {false, false, false, "a  &  b", "a  &amp;  b"},
        {false, true, false, "<x a=\"1\">'s\xC2\xBA</x>", "&lt;x a=&quot;1&quot;&gt;&#39;s &lt;/x&gt;"},
        {false, false, true, "linha1\nlinha2\rlinha3", "linha1;linha2;linha3"},
        {true, false, false, "\xC3\xA7\xC3\xA3o    x", "\xC3\xA7\xC3\xA3o x"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NormalizarTextoXML(c.espacos, s(c.entrada), c.acentos, c.quebras), s(c.esperado)) << c.entrada;
}

TEST(RotinasAuxiliares, ContentFromTheReader)
{
    // One pass: what a reference decodes to is text, never the start of another reference.
    const struct
    {
        // In "&#x26;#x41;" the reference gives "&" and the following "#x41;" stays text; a second
        // pass would turn it into "A". A reference cut off by the end of the text is still
        // decoded, and names that are unknown or in capitals stay as written. Outer spaces are
        // removed, even around a decoded sign.
        const char* entrada;
        const char* esperado;
    } casos[] = {
        {"&amp;lt;", "&lt;"},
        {"&amp;amp;", "&amp;"},
        {"&amp;lt;b&gt; &quot;x&quot; &#39;y&#39; ", "&lt;b> \"x\" 'y'"},
        {"&#x26;#x41;", "&#x41;"},
        {"&#x26;lt;", "&lt;"},
        {"&#x41;&#x42;C", "ABC"},
        {"fim &#x41", "fim A"},
        {"Jo&#xE3;o &#xe7;", "Jo\xC3\xA3o \xC3\xA7"},
        {"&#x20AC;", "\xE2\x82\xAC"},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        {"a & b &", "a & b &"},
        {"&AMP; &apos; &#X41;", "&AMP; &apos; &#X41;"},
        {"  &lt;  ", "<"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DecodificarTextoXML(s(c.entrada)), s(c.esperado)) << c.entrada;
    // Refused are bad or absent digits, the zero character, a lone surrogate and a value above
    // 10FFFF. The last entry lacks its semicolon in mid-text, unlike the accepted one at the end.
    for (const char* ruim : {"&#xZZ;", "&#x;", "&#x0;", "&#xD800;", "&#x110000;", "a &#x41 b"})
        EXPECT_THROW(DecodificarTextoXML(QString::fromLatin1(ruim)), ZvUtil::EConvertError) << ruim;
}

TEST(RotinasAuxiliares, HexadecimalDigitsAndMarkers)
{
    EXPECT_EQ(HexParaInteiro(QStringLiteral("ff")), 255);
    EXPECT_EQ(HexParaInteiro(QStringLiteral("1A2b")), 0x1A2B);
    EXPECT_EQ(HexParaInteiro(QStringLiteral("7FFFFFFFFFFFFFFF")), std::numeric_limits<qint64>::max());
    // 8000000000000000 is one more than the largest qint64 and must throw instead of turning
    // negative. Signs, spaces and an empty text are refused too.
    for (const char* ruim : {"", "G1", "12 3", "-1", "8000000000000000", "10000000000000000"})
        EXPECT_THROW(HexParaInteiro(QString::fromLatin1(ruim)), ZvUtil::EConvertError) << ruim;
    EXPECT_EQ(HexParaTexto(QStringLiteral("4142")), QStringLiteral("AB"));
    // Digits are taken in pairs from the left, so 414 gives 41, the letter A, and then a lone 4,
    // the character with code 4.
    EXPECT_EQ(HexParaTexto(QStringLiteral("414")), QStringLiteral("A") + QChar(4));
    // Each pair becomes one character; the two bytes are not joined as UTF-8.
    EXPECT_EQ(HexParaTexto(QStringLiteral("C3A7")), QString::fromLatin1("\xC3\xA7"));
    EXPECT_THROW(HexParaTexto(QStringLiteral("4x")), ZvUtil::EConvertError);

    EXPECT_EQ(SomenteDigitos(QStringLiteral("a1-2.3")), QStringLiteral("123"));
    EXPECT_TRUE(TextoNumerico(QStringLiteral("0012")));
    EXPECT_FALSE(TextoNumerico(QString()));
    EXPECT_EQ(IntComZeros(42, 5), QStringLiteral("00042"));
    EXPECT_EQ(IntComZeros(123456, 3), QStringLiteral("456")); // the rightmost digits stay
    EXPECT_EQ(EscolherValor(true, 1, 2), 1);
    EXPECT_EQ(EscolherValor(false, QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));

    EXPECT_EQ(TextoEntre(QStringLiteral("a[b]c[d]"), QStringLiteral("["), QStringLiteral("]")), QStringLiteral("b"));
    // The closing mark counts only after the opening one, so the earlier "]" is ignored and
    // nothing is found.
    EXPECT_EQ(TextoEntre(QStringLiteral("a]b[c"), QStringLiteral("["), QStringLiteral("]")), QString());
    EXPECT_EQ(TextoEntre(QStringLiteral("abc"), QStringLiteral("["), QStringLiteral("]")), QString());

    // An entry may be a bare name, which matches whatever attributes follow, or a name with its
    // first attribute. That is why "infNFe Id" fails below although "infNFe versao" is listed.
    const QString lista = QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
    EXPECT_TRUE(TagNaLista(QStringLiteral("obsCont xCampo=\"a\""), lista));
    EXPECT_TRUE(TagNaLista(QStringLiteral("?xml version=\"1.0\""), lista));
    EXPECT_FALSE(TagNaLista(QStringLiteral("infNFe Id"), lista));
    EXPECT_FALSE(TagNaLista(QStringLiteral("x"), QStringLiteral("||")));

    // Positions count from 1, and so does the start: in "xxabab" the matches are at 3 and 5, and a
    // search from 4 gives 5. Zero is left to mean not found.
    EXPECT_EQ(PosicaoDesde(QByteArray("ab"), QByteArray("xxabab"), 4), 5);
    EXPECT_EQ(PosicaoDesde(QByteArray("ab"), QByteArray("xxabab"), 1), 3);
    EXPECT_EQ(PosicaoDesde(QByteArray("ab"), QByteArray("xxab"), 4), 0);

    // With the flag on, a number is trimmed and padded to three digits; longer numbers and texts
    // such as S/N are not changed. With it off, only the trimming remains.
    EXPECT_EQ(AjustarNumeroEndereco(true, QStringLiteral(" 7 ")), QStringLiteral("007"));
    EXPECT_EQ(AjustarNumeroEndereco(true, QStringLiteral("12")), QStringLiteral("012"));
    EXPECT_EQ(AjustarNumeroEndereco(true, QStringLiteral("1234")), QStringLiteral("1234"));
    EXPECT_EQ(AjustarNumeroEndereco(true, QStringLiteral("S/N")), QStringLiteral("S/N"));
    EXPECT_EQ(AjustarNumeroEndereco(false, QStringLiteral(" 7")), QStringLiteral("7"));

    EXPECT_TRUE(XMLTemAssinatura(QStringLiteral("<NFe><infNFe/><Signature xmlns=\"x\"/></NFe>")));
    EXPECT_FALSE(XMLTemAssinatura(QStringLiteral("<NFe><infNFe/></NFe>")));
    // The bytes of a document: a start tag "<signature" in any case, up to the text's very end.
    const struct {
        // The name must follow "<" directly, but nothing has to come after it, so a text ending
        // right there still counts.
        const char* xml;
        bool tem;
    } bytes[] = {{"<NFe><Signature xmlns=\"x\"/></NFe>", true}, {"<SIGNATURE", true}, {"<sIgNaTuRe>", true},
                 {"x<signature", true},  {"<signatur", false}, {"<NFe><infNFe/></NFe>", false},
                 {"signature", false}, {"< signature>", false}, {"", false}};
    for (const auto& c : bytes)
        EXPECT_EQ(XMLTemAssinatura(QByteArray(c.xml)), c.tem) << c.xml;
}
