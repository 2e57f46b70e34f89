// The DANFE of a stored document: written to PDF from the nfeProc (its key and number read back
// from the file), refused for a document the authority never authorised, and the preview from
// the preview XML, whose mode holds for one print.
#include "ConsultaNFeTeste.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Processo.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class XmlImpressaoTest : public TConsultaNFeTeste {
protected:
    QString Arquivo(const char* nome) const { return banco.inst.Caminho(QString::fromLatin1(nome)); }
    QByteArray Assinada(TFrmNovoModuloNFE& m)
    {
        QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_emissao/nfe-nao-assinada.xml"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(m.GeraXmlSemProtocolo(Arquivo("assinada.xml"), QString::fromUtf8(f.readAll()), 0));
        QFile a(Arquivo("assinada.xml"));
        EXPECT_TRUE(a.open(QIODevice::ReadOnly));
        return a.readAll();
    }
    // The authority's protocol of the document iCod, as an authorised send leaves it.
    static void Autoriza(TFrmNovoModuloNFE& m, int iCod)
    {
        TProtocoloAutorizacao p;
        p.nProt = QStringLiteral("135240000001234");
        p.tpAmb = QStringLiteral("2");
        p.chNFe = QString::fromLatin1(kChave);
        p.cStat = 100;
        p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
        p.dhRecbto = QDateTime::fromString(QStringLiteral("2024-11-20T10:35:05-03:00"), Qt::ISODate);
        m.GravaAutorizacao(iCod, p);
    }
    // The PDF's text, blanks taken out (the key is printed in groups).
    static QString TextoDoPdf(const QString& pdf)
    {
        QByteArray saida;
        EXPECT_EQ(ExecutaPrograma(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &saida), 0);
        return QString::fromUtf8(saida).remove(QRegularExpression(QStringLiteral("\\s")));
    }
};

TEST_F(XmlImpressaoTest, DanfeEmPdfDoDocumentoAutorizado)
{
    TFrmNovoModuloNFE& m = Consultor();
    Cabecalho(1, 2, 1, {}, Assinada(m));
    Autoriza(m, 1);

    ASSERT_TRUE(m.ImprimirNFE(1, true, Arquivo("danfe.pdf")));
    const QString texto = TextoDoPdf(Arquivo("danfe.pdf"));
    EXPECT_TRUE(texto.contains(QString::fromLatin1(kChave))) << texto.left(400).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("000.001.234")));
    EXPECT_TRUE(texto.contains(QStringLiteral("135240000001234")));
    // Loaded into the engine as it was printed.
    EXPECT_EQ(m.LerDadoXMLcarregado(QStringLiteral("CHAVE")), QString::fromLatin1(kChave));
}

// The module prints with the settings its DANFE is made for: the shop's header picture (made by
// the header designer as the whole issuer block, name and address included) fills the issuer's
// block, and the receipt stub carries the document's summary.
TEST_F(XmlImpressaoTest, DanfeComOCabecalhoDaOficinaEOResumoNoCanhoto)
{
    QImage cabecalho(315, 110, QImage::Format_RGB32);
    cabecalho.fill(Qt::white);
    ASSERT_TRUE(cabecalho.save(Arquivo("CABNFE.jpg"), "JPG", 100));
    TFrmNovoModuloNFE& m = Consultor();
    Cabecalho(1, 2, 1, {}, Assinada(m));
    Autoriza(m, 1);

    ASSERT_TRUE(m.ImprimirNFE(1, true, Arquivo("danfe.pdf")));
    const QString texto = TextoDoPdf(Arquivo("danfe.pdf"));
    EXPECT_TRUE(texto.contains(QString::fromLatin1(kChave)));
    // The summary of the stub: issue date, recipient and total.
    EXPECT_TRUE(texto.contains(s("Emissão:20/11/2024Dest/Rem:"))) << texto.left(600).toStdString();
    // The issuer's block is the shop's picture: the program writes no address of its own there.
    EXPECT_FALSE(texto.contains(QStringLiteral("RUADASOFICINAS"))) << texto.left(600).toStdString();
}

TEST_F(XmlImpressaoTest, SemAutorizacaoNaoHaDanfe)
{
    TFrmNovoModuloNFE& m = Consultor();
    Cabecalho(1, 2, 1, {}, Assinada(m));
    EXPECT_FALSE(m.ImprimirNFE(1, true, Arquivo("danfe.pdf")));
    EXPECT_FALSE(QFile::exists(Arquivo("danfe.pdf")));
}

TEST_F(XmlImpressaoTest, PreviaDoXmlDePreviaUmaVez)
{
    TFrmNovoModuloNFE& m = Consultor();
    const QByteArray assinada = Assinada(m);
    Cabecalho(1, 2, 1, {}, assinada, "CM_XML_PRE");
    EXPECT_TRUE(m.ImprimirPreviaNFE(1, false, Arquivo("previa.pdf")));
    EXPECT_TRUE(TextoDoPdf(Arquivo("previa.pdf")).contains(QStringLiteral("000.001.234")));
    // A print is not the preview's: it wants the stored, authorised document, which there is not.
    EXPECT_FALSE(m.ImprimirNFE(1, true, Arquivo("outra.pdf")));
}

} // namespace
