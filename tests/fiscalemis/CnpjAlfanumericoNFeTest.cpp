// A customer with an alphanumeric CNPJ, registered through the customer register's record as a
// user types it, and billed: the NF-e to it carries the CNPJ with its letters (and a carrier's
// likewise), is signed with the test certificate and validates against the authority's current
// schema package (PL_010), which takes [0-9A-Z]{12}[0-9]{2} for a CNPJ.
#include "MontagemNFeTeste.h"

#include "customers/CadCli.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "support/FixturaEmissao.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace MontagemTeste;

namespace {

QString pastaSchemasPL010()
{
    return QStringLiteral(QUELLOX_SOURCE_DIR "/referencia/nfe-schemas-pl010");
}

// xmllint's verdict on the bytes against the package's nfe_v4.00.xsd ("" when they validate).
QString XmllintPL010(const QByteArray& xml)
{
    QTemporaryDir d;
    QFile f(d.filePath(QStringLiteral("nfe.xml")));
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
        return QStringLiteral("não gravou");
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"),
            {QStringLiteral("--noout"), QStringLiteral("--schema"), pastaSchemasPL010() + QStringLiteral("/nfe_v4.00.xsd"), f.fileName()});
    if (!p.waitForFinished(60000))
        return QStringLiteral("xmllint não terminou");
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

// The customer as the register's record takes it from the window's boxes.
int RegistraCliente(TTesteBanco& banco)
{
    TCadCli cad(*banco.dm);
    EXPECT_TRUE(cad.Insere());
    const std::pair<const char*, QVariant> campos[] = {
        {"CM_PES_SOA", s("J")},
        {"CM_RAZ_SOC", s("AUTOPEÇAS ALFA LTDA")},
        {"CM_CNPJ_CLI", s("12.abc.345/01de-35")}, // small letters, with the mask's signs
        {"CM_IE_CLI", s("114814878119")},
        {"CM_IND_IE", 1},
        {"CM_TIP_END", s("RUA")},
        {"CM_LGR_DRO", s("VERGUEIRO")},
        {"CM_NUM_END", s("150")},
        {"CM_BAI_CLI", s("LIBERDADE")},
        {"CM_CEP_CLI", s("01504001")},
        {"CM_CID_CLI", s("São Paulo")},
        {"CM_UF_CLI", s("SP")},
        {"CM_COD_MUN", s("3550308")},
    };
    for (const auto& [coluna, valor] : campos)
        cad.DefineCampo(QString::fromLatin1(coluna), valor);
    EXPECT_TRUE(cad.Salva()) << banco.msg.Textos().join(QLatin1Char('|')).toStdString();
    return cad.Codigo();
}

class CnpjAlfanumericoNFeTest : public TEmissaoNFeTeste {
protected:
    CnpjAlfanumericoNFeTest()
    {
        // The register refuses a wrong CNPJ when the shop asks for the document.
        banco.Sql(s("UPDATE TAB_CON_FIG SET CM_PED_CPF = 'True'"));
        banco.Sql(s("UPDATE TAB_NFE_CFG SET CM_TIP_AMB = '1'")); // production: the customer is the recipient
    }
};

} // namespace

TEST_F(CnpjAlfanumericoNFeTest, ClienteRegistradoEFaturadoComOCnpjComLetras)
{
    const int iCodCli = RegistraCliente(banco);
    ASSERT_GT(iCodCli, 0);
    EXPECT_EQ(banco.Valor(s("SELECT CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli}).toString(),
              s("12ABC34501DE35"));
    // A wrong check digit is refused by the same register.
    {
        TCadCli outro(*banco.dm);
        ASSERT_TRUE(outro.Insere());
        outro.DefineCampo(s("CM_PES_SOA"), s("J"));
        outro.DefineCampo(s("CM_RAZ_SOC"), s("OUTRA LTDA"));
        outro.DefineCampo(s("CM_CNPJ_CLI"), s("12.ABC.345/01DE-36"));
        EXPECT_FALSE(outro.Salva());
        EXPECT_TRUE(banco.msg.Textos().contains(s("CNPJ digitado não é válido."))) << banco.msg.Textos().join(QLatin1Char('|')).toStdString();
    }

    TLinhasMontagem linhas(banco, iCodCli);
    TFrmNovoModuloNFE& modulo = Modulo();
    ASSERT_EQ(modulo.Controles.rgTipoAmb, 0);
    const int iTransp = linhas.Insere("TAB_CAD_TRANSP", "CM_COD_TRANSP", {},
                                      {{"CM_RAZ_SOC", s("TRANSPORTADORA BETA LTDA")},
                                       {"CM_CNPJ", s("A1B2C3D4E5F668")},
                                       {"CM_IE", s("110042490114")},
                                       {"CM_END", s("RUA DOS TRANSPORTES")},
                                       {"CM_NUM_END", s("55")},
                                       {"CM_CID", s("São Paulo")},
                                       {"CM_UF", s("SP")}});
    const int iCod = linhas.Cabecalho({{"CM_NUM_NF", 322}, {"CM_MOD_FRETE", 0}, {"CM_COD_TRANSP", iTransp}});
    linhas.Item(iCod);
    modulo.MontaNFE(iCod, TModoEnvioNFe::Envio);
    const QString xml = modulo.MemoEnvio;
    EXPECT_EQ(Valor(xml, s("dest/CNPJ")), s("12ABC34501DE35"));
    EXPECT_EQ(Valor(xml, s("dest/xNome")), s("AUTOPECAS ALFA LTDA"));
    EXPECT_EQ(Valor(xml, s("dest/enderDest/xLgr")), s("RUA VERGUEIRO"));
    EXPECT_EQ(Valor(xml, s("transporta/CNPJ")), s("A1B2C3D4E5F668"));

    NotaFiscal& n = modulo.ZvNFe1().NotasFiscais()[0];
    n.Assinar();
    const QByteArray assinado = n.XMLAssinado();
    EXPECT_EQ(XmllintPL010(assinado), QString());
    EXPECT_TRUE(n.Validar()) << n.ErroValidacaoCompleto().toStdString();
}
