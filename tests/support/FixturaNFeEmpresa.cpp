// The company, the NF-e settings, the fill-in defaults and the parties of the NF-e preparation's
// tests. Keys of new rows come from the tables' generators, as the program's own saves take them.
#include "support/FixturaNFe.h"
#include "support/TestesIbsCbs.h"

#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <QDate>
#include <QVariantMap>

#include <stdexcept>

namespace FixturaNFe {

namespace {

int InsereEmpresaNFe(TDMPrincipal& dm, const QString& tabela, const QString& chave, const QVariantMap& valores)
{
    QString erro;
    const int iCod = dm.InsereLinhaIncrementa(tabela, chave, valores, &erro);
    if (iCod <= 0)
        throw std::runtime_error((tabela + QStringLiteral(": ") + erro).toStdString());
    return iCod;
}

} // namespace

int Empresa(TDMPrincipal& dm, int iRegTri)
{
    // The year's CBS, which the shop types, so that its documents of 2027 are issued.
    TestesIbsCbs::DigitaCbs(dm.DBAUTO());
    TestesIbsCbs::DigitaSimples(dm.DBAUTO());
    Sql::Consulta(dm.DBAUTO(),
                  QStringLiteral("UPDATE OR INSERT INTO TAB_CAD_AUT (CM_COD_AUT, CM_RAZ_SOC, CM_FAN_TAS, CM_CEP, CM_END, "
                                 "CM_NUM_END, CM_CMPL, CM_BAI, CM_CID, CM_UF, CM_COD_MUN, CM_COD_PAIS, CM_PAIS, CM_CNPJ, "
                                 "CM_IE, CM_INS_MUN, CM_CNAE, CM_REG_TRI, CM_TELS, CM_TEL_NFE, CM_MAIL) "
                                 "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) MATCHING (CM_COD_AUT)"),
                  {QStringLiteral("AUTO MECÂNICA QUELLOX LTDA"), QStringLiteral("QUELLOX AUTO"), QStringLiteral("01310100"),
                   QStringLiteral("AVENIDA PAULISTA"), QStringLiteral("1000"), QStringLiteral("LOJA 2"),
                   QStringLiteral("BELA VISTA"), QStringLiteral("São Paulo"), kUFEmpresa, kMunEmpresa,
                   QStringLiteral("01058"), QStringLiteral("BRASIL"), kCnpjEmpresa, QStringLiteral("110042490114"),
                   QStringLiteral("12345"), QStringLiteral("4520001"), iRegTri, QStringLiteral("(11) 3333-4444"),
                   QStringLiteral("1133334444"), QStringLiteral("fiscal@quellox.com.br")});
    return 1;
}

int ConfiguracaoNFe(TDMPrincipal& dm)
{
    Sql::Consulta(dm.DBAUTO(),
                  QStringLiteral("UPDATE OR INSERT INTO TAB_NFE_CFG (CM_COD_CFG, CM_CERT_SEL, CM_UF_EMI, CM_VER_NFE, "
                                 "CM_TIP_AMB, CM_DAT_VEN, CM_NUM_SERIE, CM_SERIE_NFE, CM_SERIE_DEV, CM_SERIE_ENT, "
                                 "CM_NAT_OPE_NFE, CM_NAT_OPE_DEV, CM_NAT_OPE_ENT, CM_CFOP_PROD, CM_CFOP_SV, "
                                 "CM_MULTI_NUM_ITEM, CM_REG_TRI_ISSQN, CM_ZERO_NCM, CM_NAO_INFO_AUTO) "
                                 "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) MATCHING (CM_COD_CFG)"),
                  {QStringLiteral("5A3F0C11"), kUFEmpresa, QStringLiteral("4.00"), QStringLiteral("2"),
                   QDate::currentDate().addYears(1), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                   QStringLiteral("1"), QStringLiteral("VENDA DE MERCADORIA"), QStringLiteral("DEVOLUÇÃO DE COMPRA"),
                   QStringLiteral("ENTRADA DE MERCADORIA"), QStringLiteral("5102"), QStringLiteral("5933"), 1, 0,
                   QStringLiteral("N"), QStringLiteral("N")});
    return 1;
}

int Padrao(TDMPrincipal& dm, const QString& tipo, const QString& cstCsosn)
{
    QString interno = QStringLiteral("5102"), interestadual = QStringLiteral("6102");
    if (tipo == QStringLiteral("ENTRADA")) {
        interno = QStringLiteral("1102");
        interestadual = QStringLiteral("2102");
    } else if (tipo == QStringLiteral("DEVOLUÇÃO")) {
        interno = QStringLiteral("5202");
        interestadual = QStringLiteral("6202");
    }
    const QString percentual = QStringLiteral("Percentual"), naoCalcula = QStringLiteral("Não calcular");
    return InsereEmpresaNFe(dm, QStringLiteral("TAB_PADROES_NFE"), QStringLiteral("CM_COD_PADROES_NFE"),
                            {{QStringLiteral("CM_TIPO"), tipo},
                             {QStringLiteral("CM_CFOP_INTERNO"), interno},
                             {QStringLiteral("CM_CFOP_INTERESTADUAL"), interestadual},
                             {QStringLiteral("CM_ORI_GEM"), QStringLiteral("0")},
                             {QStringLiteral("CM_CST_CSOSN"), cstCsosn},
                             {QStringLiteral("CM_CST_PIS"), QStringLiteral("01")},
                             {QStringLiteral("CM_CALCULO_PIS"), percentual},
                             {QStringLiteral("CM_PERCENT_PIS"), 1.65},
                             {QStringLiteral("CM_VALOR_PIS"), 0},
                             {QStringLiteral("CM_CALCULO_PISST"), naoCalcula},
                             {QStringLiteral("CM_CST_COFINS"), QStringLiteral("01")},
                             {QStringLiteral("CM_CALCULO_COFINS"), percentual},
                             {QStringLiteral("CM_PERCENT_COFINS"), 7.60},
                             {QStringLiteral("CM_VALOR_COFINS"), 0},
                             {QStringLiteral("CM_CALCULO_COFINSST"), naoCalcula}});
}

void Padroes(TDMPrincipal& dm, const QString& cstCsosn)
{
    for (const QString& tipo : {QStringLiteral("SAÍDA"), QStringLiteral("ENTRADA"), QStringLiteral("DEVOLUÇÃO")})
        Padrao(dm, tipo, cstCsosn);
}

namespace {

// A customer with the address and fiscal columns an NF-e reads.
int ClienteEmpresaNFe(TDMPrincipal& dm, const QVariantMap& proprios)
{
    QVariantMap v{{QStringLiteral("CM_COD_PAIS"), QStringLiteral("1058")},
                  {QStringLiteral("CM_DAT_CAD"), QDate(2024, 1, 10)},
                  {QStringLiteral("CM_ATI_VO"), QStringLiteral("True")},
                  {QStringLiteral("CM_ISE_NTO"), QStringLiteral("N")},
                  {QStringLiteral("CM_NUM_END"), QStringLiteral("150")}};
    for (auto it = proprios.begin(); it != proprios.end(); ++it)
        v.insert(it.key(), it.value());
    return InsereEmpresaNFe(dm, QStringLiteral("TAB_CAD_CLI"), QStringLiteral("CM_COD_CLI"), v);
}

} // namespace

int ClienteSP(TDMPrincipal& dm)
{
    return ClienteEmpresaNFe(dm, {{QStringLiteral("CM_RAZ_SOC"), QStringLiteral("TRANSPORTES PAULISTA LTDA")},
                                  {QStringLiteral("CM_PES_SOA"), QStringLiteral("J")},
                                  {QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("45678901000175")},
                                  {QStringLiteral("CM_IE_CLI"), QStringLiteral("114814878119")},
                                  {QStringLiteral("CM_IND_IE"), 1},
                                  {QStringLiteral("CM_END_CLI"), QStringLiteral("RUA VERGUEIRO")},
                                  {QStringLiteral("CM_BAI_CLI"), QStringLiteral("LIBERDADE")},
                                  {QStringLiteral("CM_CEP_CLI"), QStringLiteral("01504001")},
                                  {QStringLiteral("CM_CID_CLI"), QStringLiteral("São Paulo")},
                                  {QStringLiteral("CM_UF_CLI"), QStringLiteral("SP")},
                                  {QStringLiteral("CM_COD_MUN"), QStringLiteral("3550308")},
                                  {QStringLiteral("CM_MAIL_SPED"), QStringLiteral("nfe@paulista.com.br")}});
}

int ClienteMG(TDMPrincipal& dm)
{
    return ClienteEmpresaNFe(dm, {{QStringLiteral("CM_RAZ_SOC"), QStringLiteral("JOSÉ DA SILVA")},
                                  {QStringLiteral("CM_PES_SOA"), QStringLiteral("F")},
                                  {QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("11144477735")},
                                  {QStringLiteral("CM_IND_IE"), 9},
                                  {QStringLiteral("CM_END_CLI"), QStringLiteral("AVENIDA AFONSO PENA")},
                                  {QStringLiteral("CM_BAI_CLI"), QStringLiteral("CENTRO")},
                                  {QStringLiteral("CM_CEP_CLI"), QStringLiteral("30130003")},
                                  {QStringLiteral("CM_CID_CLI"), QStringLiteral("Belo Horizonte")},
                                  {QStringLiteral("CM_UF_CLI"), QStringLiteral("MG")},
                                  {QStringLiteral("CM_COD_MUN"), QStringLiteral("3106200")}});
}

int ClienteFrota(TDMPrincipal& dm, const QString& sCnpj)
{
    return ClienteEmpresaNFe(dm, {{QStringLiteral("CM_RAZ_SOC"), QStringLiteral("FROTA LOCADORA DE VEICULOS LTDA")},
                                  {QStringLiteral("CM_PES_SOA"), QStringLiteral("J")},
                                  {QStringLiteral("CM_CNPJ_CLI"), sCnpj},
                                  {QStringLiteral("CM_IND_IE"), 9},
                                  {QStringLiteral("CM_END_CLI"), QStringLiteral("AVENIDA JOHN BOYD DUNLOP")},
                                  {QStringLiteral("CM_BAI_CLI"), QStringLiteral("JARDIM IPAUSSURAMA")},
                                  {QStringLiteral("CM_CEP_CLI"), QStringLiteral("13060904")},
                                  {QStringLiteral("CM_CID_CLI"), QStringLiteral("Campinas")},
                                  {QStringLiteral("CM_UF_CLI"), QStringLiteral("SP")},
                                  {QStringLiteral("CM_COD_MUN"), QStringLiteral("3509502")}});
}

int ClienteIsento(TDMPrincipal& dm)
{
    return ClienteEmpresaNFe(dm, {{QStringLiteral("CM_RAZ_SOC"), QStringLiteral("ASSOCIAÇÃO DOS TAXISTAS")},
                                  {QStringLiteral("CM_PES_SOA"), QStringLiteral("J")},
                                  {QStringLiteral("CM_CNPJ_CLI"), QStringLiteral("33444555000181")},
                                  {QStringLiteral("CM_IE_CLI"), QStringLiteral("ISENTO")},
                                  {QStringLiteral("CM_IND_IE"), 2},
                                  {QStringLiteral("CM_ISE_NTO"), QStringLiteral("S")},
                                  {QStringLiteral("CM_END_CLI"), QStringLiteral("RUA DA MOOCA")},
                                  {QStringLiteral("CM_BAI_CLI"), QStringLiteral("MOOCA")},
                                  {QStringLiteral("CM_CEP_CLI"), QStringLiteral("03104002")},
                                  {QStringLiteral("CM_CID_CLI"), QStringLiteral("São Paulo")},
                                  {QStringLiteral("CM_UF_CLI"), QStringLiteral("SP")},
                                  {QStringLiteral("CM_COD_MUN"), QStringLiteral("3550308")}});
}

int Seguradora(TDMPrincipal& dm)
{
    return InsereEmpresaNFe(dm, QStringLiteral("TAB_CAD_SEG"), QStringLiteral("CM_COD_SEG"),
                            {{QStringLiteral("CM_NOM_SEG"), QStringLiteral("SEGURADORA CARIOCA S.A.")},
                             {QStringLiteral("CM_CNPJ"), QStringLiteral("60701190000104")},
                             {QStringLiteral("CM_IE"), QStringLiteral("86553374")},
                             {QStringLiteral("CM_IND_IE"), 1},
                             {QStringLiteral("CM_ISE_NTO"), QStringLiteral("N")},
                             {QStringLiteral("CM_END"), QStringLiteral("AVENIDA RIO BRANCO")},
                             {QStringLiteral("CM_NUM_END"), QStringLiteral("80")},
                             {QStringLiteral("CM_BAI"), QStringLiteral("CENTRO")},
                             {QStringLiteral("CM_CEP"), QStringLiteral("20040001")},
                             {QStringLiteral("CM_CID"), QStringLiteral("Rio de Janeiro")},
                             {QStringLiteral("CM_UF"), QStringLiteral("RJ")},
                             {QStringLiteral("CM_COD_MUN"), QStringLiteral("3304557")},
                             {QStringLiteral("CM_COD_PAIS"), QStringLiteral("1058")},
                             {QStringLiteral("CM_MAIL_SPED"), QStringLiteral("sinistros@carioca.com.br")}});
}

int Fornecedor(TDMPrincipal& dm)
{
    return InsereEmpresaNFe(dm, QStringLiteral("TAB_CAD_FOR"), QStringLiteral("CM_COD_FOR"),
                            {{QStringLiteral("CM_RAZ_SOC"), QStringLiteral("DISTRIBUIDORA DE PEÇAS IPIRANGA LTDA")},
                             {QStringLiteral("CM_FAN_TAS"), QStringLiteral("IPIRANGA PEÇAS")},
                             {QStringLiteral("CM_PES_SOA"), QStringLiteral("J")},
                             {QStringLiteral("CM_CNPJ_FOR"), QStringLiteral("11444777000161")},
                             {QStringLiteral("CM_IE_FOR"), QStringLiteral("111222333444")},
                             {QStringLiteral("CM_IND_IE"), 1},
                             {QStringLiteral("CM_ISE_NTO"), QStringLiteral("N")},
                             {QStringLiteral("CM_END_FOR"), QStringLiteral("RUA SILVA BUENO")},
                             {QStringLiteral("CM_NUM_END"), QStringLiteral("2000")},
                             {QStringLiteral("CM_BAI_FOR"), QStringLiteral("IPIRANGA")},
                             {QStringLiteral("CM_CEP_FOR"), QStringLiteral("04208001")},
                             {QStringLiteral("CM_CID_FOR"), QStringLiteral("São Paulo")},
                             {QStringLiteral("CM_UF_FOR"), QStringLiteral("SP")},
                             {QStringLiteral("CM_COD_MUN"), QStringLiteral("3550308")},
                             {QStringLiteral("CM_COD_PAIS"), QStringLiteral("1058")}});
}

TBaseNFe Base(TDMPrincipal& dm, int iRegTri)
{
    TBaseNFe b;
    b.iCodEmpresa = Empresa(dm, iRegTri);
    b.iCodCfg = ConfiguracaoNFe(dm);
    Padroes(dm, iRegTri == kRegimeNormal ? QStringLiteral("00") : QStringLiteral("102"));
    b.iCodCliSP = ClienteSP(dm);
    b.iCodCliMG = ClienteMG(dm);
    b.iCodCliIsento = ClienteIsento(dm);
    b.iCodSeg = Seguradora(dm);
    b.iCodFor = Fornecedor(dm);
    return b;
}

} // namespace FixturaNFe
