// The supplier invoices the import tests read stand as the tax authority's schemas want them: every
// 3.10 and 4.00 file of tests/fixtures/nfe_compra that is not broken on purpose passes its layout's
// procNFe (or bare NFe) schema of the package in force (PL_010), so a reading test never rests on
// an invoice no supplier could send; one of a numeric CNPJ passes the older package (PL_009) too.
#include "core/Utf8.h"
#include "dfe/ssl/DFeSSL.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

QString pastaSchemasFixturesNFe(const char* pacote = "nfe-schemas")
{
    return QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/") + QLatin1String(pacote);
}

// Files whose refusal is what their tests check: not well formed, truncated, a wrong element or
// value, a DOCTYPE. The schemas have nothing to say of them.
const QSet<QString> kQuebradosDePropositoFixturesNFe = {
    QStringLiteral("nfe_malformado.xml"),  QStringLiteral("ruim_digito.xml"),     QStringLiteral("ruim_doctype.xml"),
    QStringLiteral("ruim_qcom_texto.xml"), QStringLiteral("ruim_sem_vuncom.xml"), QStringLiteral("ruim_truncado.xml"),
};

} // namespace

TEST(FixturesNFeCompra, InvoicesOfLayouts310And400PassTheirSchemas)
{
    const QString schemas = pastaSchemasFixturesNFe();
    const QString schemas010 = pastaSchemasFixturesNFe("nfe-schemas-pl010");
    ASSERT_TRUE(QFileInfo::exists(schemas + QStringLiteral("/procNFe_v4.00.xsd"))) << schemas.toStdString();
    ASSERT_TRUE(QFileInfo::exists(schemas010 + QStringLiteral("/procNFe_v4.00.xsd"))) << schemas010.toStdString();
    const QRegularExpression cnpjAlfanumerico(QStringLiteral("<CNPJ>[0-9A-Z]*[A-Z][0-9A-Z]*</CNPJ>"));
    QStringList alfanumericos;
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);

    const QDir pasta(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_compra"));
    const QRegularExpression versao(QStringLiteral("<infNFe[^>]*\\bversao=\"([0-9.]+)\""));
    QStringList validados;
    for (const QString& nome : pasta.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        if (kQuebradosDePropositoFixturesNFe.contains(nome))
            continue;
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        const QByteArray xml = f.readAll();
        const QString texto = QString::fromLatin1(xml);
        const QString v = versao.match(texto).captured(1);
        if (v != QLatin1String("3.10") && v != QLatin1String("4.00"))
            continue;
        const bool proc = texto.contains(QLatin1String("<nfeProc"));
        const QString schema = (proc ? QStringLiteral("/procNFe_v") : QStringLiteral("/nfe_v")) + v + QStringLiteral(".xsd");
        QString msg;
        EXPECT_TRUE(ssl.Validar(xml, schemas010 + schema, msg)) << nome.toStdString() << ": " << msg.toStdString();
        if (cnpjAlfanumerico.match(texto).hasMatch())
            alfanumericos << nome;
        else
            EXPECT_TRUE(ssl.Validar(xml, schemas + schema, msg)) << nome.toStdString() << ": " << msg.toStdString();
        validados << nome;
    }
    // The invoices the reading and writing tests are built on are among them.
    for (const char* nome : {"nfe310_proc_cpf.xml", "nfe400_proc_simples.xml", "nfe_compra_400.xml", "nfe_chave_invalida.xml",
                             "nfe400_proc_cnpj_alfanumerico.xml"})
        EXPECT_TRUE(validados.contains(s(nome))) << nome;
    // The older package refuses the alphanumeric CNPJ: the invoice that carries one needs the new.
    EXPECT_EQ(alfanumericos, QStringList{s("nfe400_proc_cnpj_alfanumerico.xml")});
    QFile alfa(pasta.filePath(s("nfe400_proc_cnpj_alfanumerico.xml")));
    ASSERT_TRUE(alfa.open(QIODevice::ReadOnly));
    QString msg;
    EXPECT_FALSE(ssl.Validar(alfa.readAll(), schemas + QStringLiteral("/procNFe_v4.00.xsd"), msg));
}

TEST(FixturesNFeCompra, ASchemaFaultIsToldNamingTheElement)
{
    // The check itself: the 3.10 invoice with its CEP written with a dash, as the schema refuses.
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/nfe_compra/nfe310_proc_cpf.xml"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray xml = f.readAll();
    ASSERT_TRUE(xml.contains("<CEP>80000123</CEP>"));
    xml.replace("<CEP>80000123</CEP>", "<CEP>80000-123</CEP>");
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    QString msg;
    EXPECT_FALSE(ssl.Validar(xml, pastaSchemasFixturesNFe() + QStringLiteral("/procNFe_v3.10.xsd"), msg));
    EXPECT_TRUE(msg.contains(QLatin1String("CEP"))) << msg.toStdString();
}
