// The schema files shipped with the program: written into the Schemas folder when missing, a
// partial folder completed without touching what is there, a folder that cannot take them told,
// and what is written is enough for the engine to validate an NF-e and a service message.
#include "ui/Mensagens.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/nfe/preparacao/PastaSchemas.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray ConteudoPastaSchemas(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PastaSchemasTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    TMensagensRoteiro msg;
    QString pasta = tmp.filePath(QStringLiteral("Quellox/Schemas"));
    const QStringList nomes = SchemasNFe();
    QStringList Arquivos() const { return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

} // namespace

TEST_F(PastaSchemasTest, PastaAusentePreenchida)
{
    ASSERT_TRUE(nomes.contains(QStringLiteral("nfe_v4.00.xsd")));
    ASSERT_TRUE(nomes.contains(QStringLiteral("xmldsig-core-schema_v1.01.xsd")));
    EXPECT_FALSE(PastaSchemas(msg, pasta));
    // Every file whole, no temporary left beside them, nothing asked or told.
    EXPECT_EQ(Arquivos(), nomes);
    for (const QString& n : nomes)
        EXPECT_EQ(ConteudoPastaSchemas(QDir(pasta).filePath(n)),
                  ConteudoPastaSchemas(QStringLiteral(":/fiscal/nfe/preparacao/schemas/") + n)) << n.toStdString();
    EXPECT_TRUE(msg.ditas.isEmpty());
    // Already complete: nothing to do, no problem.
    EXPECT_FALSE(PastaSchemas(msg, pasta));
}

TEST_F(PastaSchemasTest, ConjuntoParcialCompletado)
{
    ASSERT_FALSE(PastaSchemas(msg, pasta));
    const QDir d(pasta);
    ASSERT_TRUE(QFile::remove(d.filePath(QStringLiteral("leiauteNFe_v4.00.xsd"))));
    ASSERT_TRUE(QFile::remove(d.filePath(QStringLiteral("consStatServ_v4.00.xsd"))));
    // A schema the shop put in by hand stays as it is.
    QFile proprio(d.filePath(QStringLiteral("nfe_v4.00.xsd")));
    ASSERT_TRUE(proprio.open(QIODevice::WriteOnly | QIODevice::Truncate));
    proprio.write("<xs:schema/>");
    proprio.close();

    EXPECT_FALSE(PastaSchemas(msg, pasta));
    EXPECT_EQ(Arquivos(), nomes);
    EXPECT_EQ(ConteudoPastaSchemas(d.filePath(QStringLiteral("leiauteNFe_v4.00.xsd"))),
              ConteudoPastaSchemas(QStringLiteral(":/fiscal/nfe/preparacao/schemas/leiauteNFe_v4.00.xsd")));
    EXPECT_EQ(ConteudoPastaSchemas(d.filePath(QStringLiteral("nfe_v4.00.xsd"))), QByteArray("<xs:schema/>"));
}

TEST_F(PastaSchemasTest, PastaQueNaoRecebeOsArquivos)
{
    // Root writes anywhere, so the folders are made impossible rather than read-only: a file where
    // the folder should be, and a folder where one schema should be.
    QFile arquivo(tmp.filePath(QStringLiteral("Quellox")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    EXPECT_TRUE(PastaSchemas(msg, pasta));

    const QString outra = tmp.filePath(QStringLiteral("Outra/Schemas"));
    ASSERT_TRUE(QDir().mkpath(outra + QStringLiteral("/tiposBasico_v4.00.xsd")));
    EXPECT_TRUE(PastaSchemas(msg, outra));
    // The others were still put in place.
    EXPECT_TRUE(QFile::exists(outra + QStringLiteral("/nfe_v4.00.xsd")));
    EXPECT_TRUE(msg.ditas.isEmpty());
}

TEST_F(PastaSchemasTest, SchemasGravadosValidam)
{
    ASSERT_FALSE(PastaSchemas(msg, pasta));
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    QString erro;
    const QByteArray status = "<consStatServ versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                              "<cUF>35</cUF><xServ>STATUS</xServ></consStatServ>";
    EXPECT_TRUE(ssl.Validar(status, pasta + QStringLiteral("/consStatServ_v4.00.xsd"), erro)) << erro.toStdString();
    // The NF-e schema loads with everything it includes: an empty NF-e is refused for its content.
    EXPECT_FALSE(ssl.Validar("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"/>", pasta + QStringLiteral("/nfe_v4.00.xsd"), erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("infNFe"))) << erro.toStdString();
}

TEST_F(PastaSchemasTest, OMotorAchaOsSchemasDeCadaServico)
{
    ASSERT_FALSE(PastaSchemas(msg, pasta));
    TZvNFe nfe;
    nfe.Configuracoes().Arquivos().SetPathSchemas(pasta);
    struct Caso {
        TLayOut layout;
        double versao;
        const char* arquivo;
    };
    const Caso casos[] = {
        {TLayOut::LayNfeAutorizacao, 4.0, "nfe_v4.00.xsd"},
        {TLayOut::LayNfeRetAutorizacao, 4.0, "retEnviNFe_v4.00.xsd"},
        {TLayOut::LayNfeRetRecepcao, 4.0, "consReciNFe_v4.00.xsd"},
        {TLayOut::LayNfeStatusServico, 4.0, "consStatServ_v4.00.xsd"},
        {TLayOut::LayNfeConsulta, 4.0, "consSitNFe_v4.00.xsd"},
        {TLayOut::LayNfeInutilizacao, 4.0, "inutNFe_v4.00.xsd"},
        {TLayOut::LayNfeCadastro, 2.0, "consCad_v2.00.xsd"},
        {TLayOut::LayNFeEvento, 1.0, "envEvento_v1.00.xsd"},
        {TLayOut::LayNFeConsNFeDest, 1.01, "consNFeDest_v1.01.xsd"},
        {TLayOut::LayNFeDownloadNFe, 1.0, "downloadNFe_v1.00.xsd"},
        {TLayOut::LayDistDFeInt, 1.01, "distDFeInt_v1.01.xsd"},
        {TLayOut::LayNFCeEPEC, 1.0, "eventoEPEC_v1.00.xsd"},
    };
    for (const Caso& c : casos) {
        const QString arq = nfe.GerarNomeArqSchema(c.layout, c.versao);
        EXPECT_EQ(QFileInfo(arq).fileName(), QString::fromLatin1(c.arquivo));
        EXPECT_TRUE(QFileInfo(arq).isFile()) << c.arquivo;
    }
}

TEST_F(PastaSchemasTest, PastaDoMotorPorPadrao)
{
    // Without a folder given, the files go where an engine left at its defaults reads them.
    ASSERT_FALSE(PastaSchemas(msg));
    TZvNFe nfe;
    EXPECT_TRUE(QFileInfo(nfe.GerarNomeArqSchema(TLayOut::LayNfeAutorizacao, 4.0)).isFile());
}

// A folder an older version filled holds the package it shipped (PL_009): those files, found as
// they were shipped, give way to the current package's, which takes a supplier's NF-e with an
// alphanumeric CNPJ; a file changed by hand stays.
TEST_F(PastaSchemasTest, PacoteAnteriorDaLugarAoAtual)
{
    const QString pl009 = QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas");
    ASSERT_TRUE(QDir().mkpath(pasta));
    for (const QString& n : nomes)
        if (QFileInfo::exists(pl009 + QLatin1Char('/') + n))
            ASSERT_TRUE(QFile::copy(pl009 + QLatin1Char('/') + n, QDir(pasta).filePath(n))) << n.toStdString();
    QFile proprio(QDir(pasta).filePath(QStringLiteral("consCad_v2.00.xsd")));
    ASSERT_TRUE(proprio.open(QIODevice::Append));
    proprio.write("\n<!-- ajustado pelo suporte -->\n");
    proprio.close();
    const QByteArray ajustado = ConteudoPastaSchemas(proprio.fileName());

    QFile fixture(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_compra/nfe400_proc_cnpj_alfanumerico.xml"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QByteArray alfanumerico = fixture.readAll();
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    QString erro;
    ASSERT_FALSE(ssl.Validar(alfanumerico, pasta + QStringLiteral("/procNFe_v4.00.xsd"), erro));

    EXPECT_FALSE(PastaSchemas(msg, pasta));
    EXPECT_EQ(Arquivos(), nomes);
    for (const QString& n : nomes)
        if (n != QLatin1String("consCad_v2.00.xsd"))
            EXPECT_EQ(ConteudoPastaSchemas(QDir(pasta).filePath(n)),
                      ConteudoPastaSchemas(QStringLiteral(":/fiscal/nfe/preparacao/schemas/") + n)) << n.toStdString();
    EXPECT_EQ(ConteudoPastaSchemas(proprio.fileName()), ajustado);
    // The schema read before is read again: the files it includes changed, though not itself.
    EXPECT_TRUE(ssl.Validar(alfanumerico, pasta + QStringLiteral("/procNFe_v4.00.xsd"), erro)) << erro.toStdString();
    EXPECT_TRUE(msg.ditas.isEmpty());
}

// A folder the version before filled holds PL_010 v1.30: the files PL_010h changed, found as they
// were shipped, give way to the current package's, which takes the Simples Nacional's gTribSN.
TEST_F(PastaSchemasTest, PacoteDe2026DaLugarAoDoSimplesNacional)
{
    const QString pl010 = QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas-pl010");
    ASSERT_TRUE(QDir().mkpath(pasta));
    for (const QString& n : nomes)
        if (QFileInfo::exists(pl010 + QLatin1Char('/') + n))
            ASSERT_TRUE(QFile::copy(pl010 + QLatin1Char('/') + n, QDir(pasta).filePath(n))) << n.toStdString();
    ASSERT_FALSE(ConteudoPastaSchemas(QDir(pasta).filePath(QStringLiteral("DFeTiposBasicos_v1.00.xsd"))).contains("TTribSN"));
    EXPECT_FALSE(PastaSchemas(msg, pasta));
    for (const QString& n : nomes)
        EXPECT_EQ(ConteudoPastaSchemas(QDir(pasta).filePath(n)),
                  ConteudoPastaSchemas(QStringLiteral(":/fiscal/nfe/preparacao/schemas/") + n)) << n.toStdString();
    for (const char* n : {"leiauteNFe_v4.00.xsd", "DFeTiposBasicos_v1.00.xsd", "tiposBasico_v4.00.xsd"})
        EXPECT_EQ(ConteudoPastaSchemas(QDir(pasta).filePath(QLatin1String(n))),
                  ConteudoPastaSchemas(QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas-pl010h/") + QLatin1String(n)))
            << n;
    EXPECT_TRUE(msg.ditas.isEmpty());
}
