// The small routines the emission module's NF-e routines share: padding, the goods origin, the
// country and state look-ups (values bound, so a code with a quote is only a code), and the
// reply's scratch file of this process.
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(ModuloConfigRotinas, SizeStringPadsOrCuts)
{
    struct Caso {
        const char* texto;
        bool bZeros;
        int tamanho;
        const char* esperado;
    } casos[] = {
        {"123", true, 14, "00000000000123"},
        {"11.222.333/0001-81", true, 14, "11.222.333/000"},
        {"AB", false, 5, "AB   "},
        {" 12", true, 5, "000 1"}, // measured trimmed, padded as given, then cut
        {"12345", true, 5, "12345"},
        {"", false, 3, "   "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TFrmNovoModuloNFE::SizeString(QString::fromUtf8(c.texto), c.bZeros, c.tamanho),
                  QString::fromUtf8(c.esperado))
            << c.texto;
}

TEST(ModuloConfigRotinas, DevolveOrigemKnowsOneToEight)
{
    const struct {
        const char* origem;
        int esperado;
    } casos[] = {{"0", 0}, {"1", 1}, {"5", 5}, {"8", 8}, {"9", 0}, {"", 0}, {"A", 0}, {"12", 0}, {"-1", 0}};
    for (const auto& c : casos)
        EXPECT_EQ(TFrmNovoModuloNFE::DevolveOrigem(QString::fromLatin1(c.origem)), c.esperado) << c.origem;
}

TEST(ModuloConfigRotinas, CountryAndStateByIbgeCode)
{
    TTesteBanco banco;
    TFrmNovoModuloNFE m(*banco.dm, banco.msg);
    EXPECT_EQ(m.SelecionaPais("01058"), QStringLiteral("BRASIL"));
    EXPECT_EQ(m.SelecionaPais("99999"), QString());
    EXPECT_EQ(m.SelecionaPais("1' OR '1'='1"), QString());
    EXPECT_EQ(m.RetornaUF("35"), QStringLiteral("SP"));
    EXPECT_EQ(m.RetornaUF("53"), QStringLiteral("DF"));
    EXPECT_EQ(m.RetornaUF(""), QString());
    EXPECT_EQ(m.RetornaUF("1' OR '1'='1"), QString());
}

// The reply's file is this process's own; when "temp.xml" cannot be replaced the first free
// numbered name takes the text.
TEST(ModuloConfigRotinas, LoadXMLWritesTheProcessOwnFile)
{
    TTesteBanco banco;
    TFrmNovoModuloNFE m(*banco.dm, banco.msg);
    const QString texto = QStringLiteral("<retConsStatServ><xMotivo>Serviço em Operação</xMotivo></retConsStatServ>");
    m.LoadXML(texto);
    EXPECT_EQ(QFileInfo(m.sTempXML).fileName(), QStringLiteral("temp.xml"));
    EXPECT_FALSE(m.sTempXML.startsWith(banco.inst.Pasta())); // never beside the program
    QFile f(m.sTempXML);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), texto.toUtf8());
    f.close();
    m.LoadXML(QStringLiteral("<b/>")); // replaced
    EXPECT_EQ(QFileInfo(m.sTempXML).fileName(), QStringLiteral("temp.xml"));

    // temp.xml held (a folder with something in it cannot be removed), 1 to 3 taken.
    const QDir pasta = QFileInfo(m.sTempXML).absoluteDir();
    QFile::remove(m.sTempXML);
    ASSERT_TRUE(pasta.mkpath(QStringLiteral("temp.xml/preso")));
    for (int n = 1; n <= 3; ++n) {
        QFile o(pasta.filePath(QStringLiteral("temp[%1].xml").arg(n)));
        ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    }
    m.LoadXML(QStringLiteral("<c/>"));
    EXPECT_EQ(QFileInfo(m.sTempXML).fileName(), QStringLiteral("temp[4].xml"));
    QFile q(m.sTempXML);
    ASSERT_TRUE(q.open(QIODevice::ReadOnly));
    EXPECT_EQ(q.readAll(), QByteArray("<c/>"));
}
