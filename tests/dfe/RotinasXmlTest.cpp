// Reading elements out of replies by text search, entity coding, the UTF-8 declaration, gzip of
// downloaded documents (made by the real gzip tool), files and the password scrambler.
#include "dfe/core/RotinasXml.h"
#include "dfe/core/ZvDFeException.h"
#include "core/Utf8.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ZvUtil;

namespace {

QByteArray gzipDe(const QByteArray& dados)
{
    QProcess p;
    p.start(QStringLiteral("gzip"), {QStringLiteral("-c"), QStringLiteral("-n")});
    p.write(dados);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
}

} // namespace

TEST(RotinasXml, ReadXmlTagFindsContentAndWholeElement)
{
    const QString ret = QStringLiteral("<retConsStatServ versao=\"4.00\"><tpAmb>2</tpAmb><cStat>107</cStat>"
                                       "<xMotivo>Servico em Operacao</xMotivo></retConsStatServ>");
    EXPECT_EQ(ReadXmlTag(ret, QStringLiteral("cStat")), QStringLiteral("107"));
    EXPECT_EQ(ReadXmlTag(ret, QStringLiteral("cstat")), QStringLiteral("107"));
    EXPECT_EQ(ReadXmlTag(ret, QStringLiteral("cStat"), true), QStringLiteral("<cStat>107</cStat>"));
    EXPECT_EQ(ReadXmlTag(ret, QStringLiteral("retConsStatServ"), true), ret);

    const QString ns2 = QStringLiteral("<ns2:ret><ns2:cStat>138</ns2:cStat></ns2:ret>");
    EXPECT_EQ(ReadXmlTag(ns2, QStringLiteral("cStat")), QStringLiteral("138"));
    EXPECT_EQ(ReadXmlTag(ns2, QStringLiteral("cStat"), true), QStringLiteral("<ns2:cStat>138</ns2:cStat>"));

    const QString prot = QStringLiteral("<protNFe><infProt Id=\"ID135\"><nProt>135</nProt></infProt></protNFe>");
    EXPECT_EQ(ReadXmlTag(prot, QStringLiteral("infProt")), QStringLiteral("<nProt>135</nProt>"));
    EXPECT_EQ(ReadXmlTag(prot, QStringLiteral("ausente")), QString());

    EXPECT_EQ(ReadFirstXmlTag({QStringLiteral("nada"), QStringLiteral("xMotivo"), QStringLiteral("cStat")}, ret),
              QStringLiteral("Servico em Operacao"));
    EXPECT_EQ(ReadFirstXmlTag({QStringLiteral("nada")}, ret), QString());
    EXPECT_EQ(ReadFirstXmlTag({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("<a>  </a><b> x </b>")),
              QStringLiteral("x"));
}

TEST(RotinasXml, ReadPlainXmlTagWithoutAttributes)
{
    const QString x = QStringLiteral("<Signature><DigestValue>abc=</DigestValue></Signature>");
    EXPECT_EQ(ReadPlainXmlTag(x, QStringLiteral("DigestValue")), QStringLiteral("abc="));
    EXPECT_EQ(ReadPlainXmlTag(x, QStringLiteral("digestvalue")), QString());
    EXPECT_EQ(ReadPlainXmlTag(x, QStringLiteral("digestvalue"), true), QStringLiteral("abc="));
}

TEST(RotinasXml, EntitiesDecodeInSequenceAndEncodeFiveCharacters)
{
    // Decoded once: an escaped entity text stays that text.
    EXPECT_EQ(EncodeXmlEntities("&amp;lt;", true, false), QStringLiteral("&lt;"));
    EXPECT_EQ(EncodeXmlEntities("&amp;amp;&lt;&amp;", true, false), QStringLiteral("&amp;<&"));
    EXPECT_EQ(EncodeXmlEntities("&AMP;", true, false), QStringLiteral("&AMP;"));
    EXPECT_EQ(EncodeXmlEntities(s("a&ccedil;&atilde;o &apos;x&#39;").toUtf8(), true, true), s("ação 'x'"));
    EXPECT_EQ(EncodeXmlEntities(s("ção").toUtf8(), true, true), s("ção"));
    EXPECT_EQ(EncodeXmlEntities(QByteArray("a<b&c'd'"), false, false), QStringLiteral("a&lt;b&amp;c&#39;d&#39;"));
    EXPECT_EQ(EncodeXmlEntities(QByteArray("\"x\">"), false, false), QStringLiteral("&quot;x&quot;&gt;"));
    EXPECT_EQ(EncodeXmlEntities(QByteArray("\xE9"), false, false), s("é"));
    EXPECT_EQ(ReplaceAllIfPresent(QStringLiteral("aXbX"), QStringLiteral("X"), QStringLiteral("y")), QStringLiteral("ayby"));
}

TEST(RotinasXml, Utf8Declaration)
{
    const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_TRUE(HasUtf8Declaration(decl + QStringLiteral("<a/>")));
    EXPECT_FALSE(HasUtf8Declaration(QStringLiteral("<?xml version='1.0' encoding='utf-8'?><a/>")));
    EXPECT_FALSE(HasUtf8Declaration(QStringLiteral("<?xml version=\"1.0\"                standalone=\"yes\" encoding=\"UTF-8\"?>")));
    EXPECT_EQ(EnsureUtf8Declaration(s("<a>é</a>")), decl.toLatin1() + QByteArray("<a>\xC3\xA9</a>"));
    EXPECT_EQ(EnsureUtf8Declaration(QByteArray("<a>\xC3\xA9</a>")), decl.toLatin1() + QByteArray("<a>\xC3\xA9</a>"));
    // A declaration without UTF-8 stays after the new one.
    EXPECT_EQ(EnsureUtf8Declaration(QStringLiteral("<?xml version=\"1.0\"?><a/>")),
              decl.toLatin1() + QByteArray("<?xml version=\"1.0\"?><a/>"));
    // With the declaration, the characters are the bytes.
    const QString bytes = decl + QString::fromLatin1("<a>\xC3\xA9</a>");
    EXPECT_EQ(EnsureUtf8Declaration(bytes), bytes.toLatin1());
    EXPECT_EQ(DecodeUtf8Xml(bytes), s("<a>é</a>"));
    EXPECT_EQ(DecodeUtf8Xml(QStringLiteral("<a/>")), QStringLiteral("<a/>"));
    EXPECT_EQ(XmlDeclaration(QStringLiteral("x<?a b?>y")), QStringLiteral("<?a b?>"));
    EXPECT_EQ(RemoveXmlDeclaration(QStringLiteral("<?xml sem fim <a/>")), QStringLiteral("<?xml sem fim <a/>"));
    EXPECT_EQ(RemoveXmlDeclaration(decl + QStringLiteral("<a/>")), QStringLiteral("<a/>"));
    // The bytes form cuts the same, and leaves bytes that are no UTF-8 as they are.
    EXPECT_EQ(RemoveXmlDeclaration(QByteArray("<?xml sem fim <a/>")), QByteArray("<?xml sem fim <a/>"));
    EXPECT_EQ(RemoveXmlDeclaration(QByteArray("x<?a b?>y<?c?>")), QByteArray("xy<?c?>"));
    EXPECT_EQ(RemoveXmlDeclaration(decl.toLatin1() + QByteArray("<a>\xE9</a>")), QByteArray("<a>\xE9</a>"));
    EXPECT_EQ(RemoveXmlDeclaration(QByteArray("<a/>")), QByteArray("<a/>"));
}

TEST(RotinasXml, EightBitTextKeepsEveryByte)
{
    QByteArray todos;
    for (int i = 0; i < 256; ++i)
        todos += static_cast<char>(i);
    EXPECT_EQ(TextToAnsiBytes(AnsiBytesToText(todos)), todos);
    EXPECT_EQ(ConvertTextEncoding(QByteArray("\xC3\xA7"), true), s("ç"));
    EXPECT_EQ(ConvertTextEncoding(QByteArray("\xE7"), false), s("ç"));
    EXPECT_EQ(Utf8BytesToText(TextToUtf8Bytes(s("São Paulo"))), s("São Paulo"));
}

// The byte search answers as QByteArray::indexOf does, at every start, on needles of each length
// it searches in its own way (one and two bytes, longer), near the ends and past them.
TEST(RotinasXml, FindBytesAnswersAsIndexOf)
{
    const QByteArray texto = "<a>&amp;&#10;</a><b x=\"&#\">&</b></a>&#";
    const QByteArray trechos[] = {"", "<", "&", "&#", "#", "</a>", "</b>", "&#10;", "x", "&#9", "a>&", "zz", "&#&"};
    for (const QByteArray& trecho : trechos)
        for (qsizetype de = -2; de <= texto.size() + 2; ++de)
            EXPECT_EQ(FindBytes(texto, trecho, de), texto.indexOf(trecho, qMax<qsizetype>(de, 0)))
                << trecho.constData() << " from " << de;
    EXPECT_EQ(FindBytes(QByteArray(), "a"), -1);
    EXPECT_EQ(FindBytes("a", "ab"), -1);
    EXPECT_EQ(FindBytes("ab", "ab"), 0);
}

TEST(RotinasXml, GzipOfTheRealToolInflatesAndDamageRaises)
{
    QByteArray doc = s("<resNFe><xNome>Oficina Ação</xNome></resNFe>").toUtf8().repeated(500);
    const QByteArray gz = gzipDe(doc);
    ASSERT_GT(gz.size(), 18);
    EXPECT_EQ(TextFromBytes(gz), doc);

    QByteArray crc = gz;
    crc[crc.size() - 6] = static_cast<char>(crc[crc.size() - 6] ^ 0x55); // trailer CRC-32
    QByteArray cortado = gz.left(gz.size() / 2);
    QByteArray semCabecalho = gz.mid(10);
    for (const QByteArray& ruim : {crc, cortado, semCabecalho, QByteArray("texto puro")})
        EXPECT_THROW(TextFromBytes(ruim), EZvDFeException);
}

TEST(RotinasXml, PathsAndFiles)
{
    EXPECT_EQ(WithTrailingBackslash(QString()), QString());
    EXPECT_EQ(WithTrailingBackslash(QStringLiteral(" /tmp/a ")), QStringLiteral("/tmp/a/"));
    EXPECT_EQ(WithTrailingBackslash(QStringLiteral("/tmp/a/")), QStringLiteral("/tmp/a/"));
    EXPECT_EQ(WithoutTrailingSlashes(QStringLiteral("/tmp/a\\/\\")), QStringLiteral("/tmp/a"));
    EXPECT_TRUE(ApplicationFolder().endsWith(QLatin1Char('/')));

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pasta = dir.path() + QLatin1Char('/');
    const QString arq = pasta + QStringLiteral("nfe_v4.00.xsd");
    WriteTextToFile(arq, QByteArray("um"), true, true);
    WriteTextToFile(arq, QByteArray("dois"), true, false);
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("um\r\ndois"));
    f.close();
    WriteTextToFile(arq, QByteArray("novo"), false, false);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("novo"));
    f.close();
    WriteTextToFile(pasta + QStringLiteral("nfe_v3.10.xsd"), QByteArray("x"), false, false);
    EXPECT_THROW(WriteTextToFile(pasta + QStringLiteral("falta/x.xml"), QByteArray("x"), false, false), EZvDFeException);

    EXPECT_TRUE(FilesExist(pasta + QStringLiteral("nfe_v*.xsd")));
    EXPECT_FALSE(FilesExist(pasta + QStringLiteral("cte_v*.xsd")));
    QStringList lista;
    ListFilesByMask(pasta + QStringLiteral("nfe_v*.xsd"), lista, true);
    EXPECT_EQ(lista, (QStringList{pasta + QStringLiteral("nfe_v3.10.xsd"), pasta + QStringLiteral("nfe_v4.00.xsd")}));
    ListFilesByMask(pasta + QStringLiteral("*.xsd"), lista, false);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("nfe_v3.10.xsd"), QStringLiteral("nfe_v4.00.xsd")}));
}

TEST(RotinasXml, ScrambleTwiceRestores)
{
    const QByteArray chave("k3y!");
    const QByteArray senha = s("S3nha-Certificado ção").toUtf8();
    const QByteArray guardada = ScrambleWithKey(senha, chave);
    EXPECT_NE(guardada, senha);
    EXPECT_FALSE(guardada.contains("S3nha"));
    EXPECT_EQ(ScrambleWithKey(guardada, chave), senha);
    // A byte equal to its key byte stays.
    EXPECT_EQ(ScrambleWithKey(QByteArray("kx"), chave), QByteArray("k") + static_cast<char>('x' ^ '3'));
}
