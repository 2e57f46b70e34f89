// The items of the assembly: products and services, their numbers, the customer's order, the
// approximate taxes, fuel, the import declaration, returned goods, and what the year decides.
#include "MontagemNFeTeste.h"

#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"

using namespace MontagemTeste;

namespace {

using MontagemNFeItensTest = TMontagemNFeTeste;

TEST_F(MontagemNFeItensTest, ProdutoEServicoComSuasUnidadesNCMEIndicadorDeTotal)
{
    const int iCod = Cabecalho();
    Item(iCod, {{"CM_IND_TOT", 2}, {"CM_EXT_IPI", s("01")}});
    Item(iCod, {{"CM_PC_SV", s("SV")}, {"CM_IND_TOT", 2}, {"CM_NCM", s("99999999")}, {"CM_UNI_DAD", s("UN")},
                {"CM_CEST", s("  ")}, {"CM_EXT_IPI", s("01")}, {"CM_COD_PROD", s("S010")}, {"CM_DES_PROD", s("MÃO DE OBRA")}});
    Item(iCod, {{"CM_PC_SV", s("SV")}, {"CM_IND_TOT", 0}, {"CM_CEST", s("0100100")}});
    Item(iCod, {{"CM_IND_TOT", 1}, {"CM_CEST", s("")}});
    const QString xml = Monta(iCod);
    EXPECT_EQ(Valores(xml, s("prod/NCM")), QStringList({s("87083090"), s("00"), s("00"), s("87083090")}));
    EXPECT_EQ(Valores(xml, s("prod/uCom")), QStringList({s("UN"), s("SV"), s("SV"), s("UN")}));
    EXPECT_EQ(Valores(xml, s("prod/uTrib")), QStringList({s("UN"), s("SV"), s("SV"), s("UN")}));
    // A product adds to the total only with 1; a service with anything but 0.
    EXPECT_EQ(Valores(xml, s("prod/indTot")), QStringList({s("0"), s("1"), s("0"), s("1")}));
    // A service's blank CEST is not sent; its IPI exception code never.
    EXPECT_EQ(Valores(xml, s("prod/CEST")), QStringList({s("0107500"), s("0100100")}));
    EXPECT_EQ(Valores(xml, s("prod/EXTIPI")), QStringList({s("01")}));
    EXPECT_EQ(Valores(xml, s("prod/xProd"))[1], s("MAO DE OBRA"));
}

TEST_F(MontagemNFeItensTest, GtinSoComDigitoVerificadorCertoEForaDaCirculacaoRestrita)
{
    const struct {
        const char* codigo;
        bool bGtin;
    } casos[] = {
        {"7891000315507", true},   {" 7891000315507 ", true}, {"7891000315508", false}, {"96385074", true},
        {"036000291452", true},    {"17891234567892", true},  {"17891234567893", false}, {"78910003", true},
        {"789100031550", false},   {"2000000000015", false},  {"0000000000000", false}, {"78910003155070", false},
        {"7891OOO315507", false},  {"", false},               {"SEM GTIN", false},       {"12345", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TMontagemNFe::Gtin(s(c.codigo)), c.bGtin ? s(c.codigo).trimmed() : QString()) << c.codigo;
}

// The barcode the shop keeps in the product's register reaches the document; a code that is no
// GTIN, or none, is "SEM GTIN", in both fields and the same way in both.
TEST_F(MontagemNFeItensTest, CodigoDeBarrasDoProdutoOuSemGtin)
{
    const auto produto = [&](const QString& sEan, const QString& sBarras) {
        return Insere("TAB_CAD_PROD", "CM_COD_EST", {},
                      {{"CM_DES_PROD", s("PASTILHA")}, {"CM_COD_EAN", sEan}, {"CM_COD_BAR", sBarras}});
    };
    const int iBarras = produto(s(""), s("7891000315507"));
    const int iEan = produto(s("96385074"), s("7891234567895"));
    const int iInvalido = produto(s(""), s("7891000315508"));
    const int iLoja = produto(s(""), s("2000000000015"));
    const int iCod = Cabecalho();
    Item(iCod, {{"CM_COD_EST", iBarras}});
    Item(iCod, {{"CM_COD_EST", iEan}});
    Item(iCod, {{"CM_COD_EST", iInvalido}});
    Item(iCod, {{"CM_COD_EST", iLoja}});
    Item(iCod, {{"CM_COD_EST", -1}});
    // The line's own codes go before the product's; a line whose only GTIN is the taxable one.
    Item(iCod, {{"CM_COD_EST", iBarras}, {"CM_COD_EAN", s("036000291452")}, {"CM_EAN_TRIB", s("17891234567892")}});
    Item(iCod, {{"CM_COD_EST", -1}, {"CM_EAN_TRIB", s("7891234567895")}});
    Item(iCod, {{"CM_COD_EST", iBarras}, {"CM_COD_EAN", s("7891000315508")}, {"CM_EAN_TRIB", s("123")}});
    Item(iCod, {{"CM_PC_SV", s("SV")}, {"CM_COD_EST", iBarras}});
    const QString xml = Monta(iCod);
    const QString sem = s("SEM GTIN");
    EXPECT_EQ(Valores(xml, s("prod/cEAN")),
              QStringList({s("7891000315507"), s("96385074"), sem, sem, sem, s("036000291452"), s("7891234567895"),
                           s("7891000315507"), sem}));
    EXPECT_EQ(Valores(xml, s("prod/cEANTrib")),
              QStringList({s("7891000315507"), s("96385074"), sem, sem, sem, s("17891234567892"), s("7891234567895"),
                           s("7891000315507"), sem}));
}

TEST_F(MontagemNFeItensTest, AteDoisMilEQuinzeSemCESTNemTotaisInterestaduais)
{
    const int iCod = Documento({{"CM_DES_TINO", 2}, {"CM_CONSU_FINAL", 1}, {"CM_COD_CLI", base.iCodCliMG},
                                {"CM_TOT_FCP", 2.0}, {"CM_TOT_ICMS_DEST_INTER", 5.0}, {"CM_TOT_ICMS_ORIG_INTER", 1.0}});
    const QString xml2026 = Monta(iCod);
    EXPECT_EQ(Valor(xml2026, s("prod/CEST")), s("0107500"));
    EXPECT_EQ(Valor(xml2026, s("ICMSTot/vFCPUFDest")), s("2.00"));
    EXPECT_EQ(Valor(xml2026, s("ICMSTot/vICMSUFDest")), s("5.00"));
    EXPECT_EQ(Valor(xml2026, s("ICMSTot/vICMSUFRemet")), s("1.00"));

    TMontagemNFe::DataAtual = [] { return QDate(2015, 12, 31); };
    const QString xml2015 = Monta(iCod);
    EXPECT_EQ(Valor(xml2015, s("prod/CEST")), s("(ausente)"));
    // The engine writes the two shares only above 0.
    EXPECT_EQ(Valor(xml2015, s("ICMSTot/vFCPUFDest")), s("0.00"));
    EXPECT_EQ(Valor(xml2015, s("ICMSTot/vICMSUFDest")), s("(ausente)"));
    EXPECT_EQ(Valor(xml2015, s("ICMSTot/vICMSUFRemet")), s("(ausente)"));

    // The days are the calendar's: an installation whose file moves the CEST's start past today
    // (the days before it not in force) writes none, the shares staying.
    TMontagemNFe::DataAtual = [] { return QDate(2026, 6, 1); };
    banco.inst.Escreve(s("Calendario.csv"), "regra;documento;de;ate;ambiente;valor;fonte\n"
                                            "nfe.cest;NFe;2016-01-01;2026-06-30;;0;ato que adiou\n");
    const QString xmlAdiado = Monta(iCod);
    EXPECT_EQ(Valor(xmlAdiado, s("prod/CEST")), s("(ausente)"));
    EXPECT_EQ(Valor(xmlAdiado, s("ICMSTot/vICMSUFDest")), s("5.00"));
}

TEST_F(MontagemNFeItensTest, TotaisInterestaduaisSoParaConsumidorFinalNaoContribuinte)
{
    Producao();
    // The São Paulo company is a contributor: the three stay 0.
    const int iCod = Documento({{"CM_DES_TINO", 2}, {"CM_CONSU_FINAL", 1}, {"CM_TOT_FCP", 2.0},
                                {"CM_TOT_ICMS_DEST_INTER", 5.0}, {"CM_TOT_ICMS_ORIG_INTER", 1.0}});
    const QString xml = Monta(iCod);
    EXPECT_EQ(Valor(xml, s("ICMSTot/vICMSUFDest")), s("(ausente)"));
    EXPECT_EQ(Valor(xml, s("ICMSTot/vFCPUFDest")), s("0.00"));
}

TEST_F(MontagemNFeItensTest, NumerosDosItensEPedidoDoCliente)
{
    Atualiza(s("UPDATE TAB_NFE_CFG SET CM_MULTI_NUM_ITEM = 10"), {});
    const int iCod = Cabecalho({{"CM_NUM_PED", s("PED-9")}});
    // Keys out of the insertion order: the document's order is that of the keys.
    const int i1 = Item(iCod, {{"CM_NUM_ITE_PED", s("7")}, {"CM_NUM_ITE", 99}});
    const int i2 = Item(iCod, {{"CM_NUM_ITE_PED", s("")}});
    const int i3 = Item(iCod, {{"CM_NUM_ITE_PED", s("abc")}});
    const QString xml = Monta(iCod, TModoEnvioNFe::ValidacaoGrade);
    EXPECT_EQ(Valores(xml, s("prod/xPed")), QStringList({s("PED-9"), s("PED-9"), s("PED-9")}));
    EXPECT_EQ(Valores(xml, s("prod/nItemPed")), QStringList({s("7"), s("20"), s("30")}));
    QStringList numeros;
    for (int i : {i1, i2, i3})
        numeros << banco.Valor(s("SELECT CM_NUM_ITE FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {i}).toString();
    EXPECT_EQ(numeros, QStringList({s("1"), s("2"), s("3")}));
    EXPECT_TRUE(xml.contains(s("<det nItem=\"3\">")));

    // Without the customer's order no element of it.
    const QString semPedido = Monta(Documento());
    EXPECT_EQ(Valor(semPedido, s("prod/xPed")), s("(ausente)"));
    EXPECT_EQ(Valor(semPedido, s("prod/nItemPed")), s("(ausente)"));
}

TEST_F(MontagemNFeItensTest, TributosAproximadosNoTextoDoItemENoTotal)
{
    const int iCod = Cabecalho();
    // (100,00 - 10,00) x 13,45 % = 12,105: the text shows 12,11; the total rounds the system's way.
    Item(iCod, {{"CM_TOT_DESCONTO", 10.0}, {"CM_POR_CNT_TRIB", 13.45}, {"CM_FONTE_TRIB", s("IBPT")},
                {"CM_INFO_ADI", s("Garantia 3 meses")}});
    Item(iCod, {{"CM_VAL_TOT", 1234.56}, {"CM_POR_CNT_TRIB", 10.0}, {"CM_FONTE_TRIB", s("IBPT")}});
    Item(iCod, {{"CM_INFO_ADI", s("Sem tributos")}});
    const QString xml = Monta(iCod);
    EXPECT_EQ(Valores(xml, s("det/infAdProd")),
              QStringList({s("Total aproximado de tributos: R$12,11 Fonte: IBPT Garantia 3 meses"),
                           s("Total aproximado de tributos: R$123,46 Fonte: IBPT"), s("Sem tributos")}));
    EXPECT_EQ(Valores(xml, s("imposto/vTotTrib")), QStringList({s("12.11"), s("123.46")})); // 0 is not written
    EXPECT_EQ(Valor(xml, s("ICMSTot/vTotTrib")), s("135.57"));
}

TEST_F(MontagemNFeItensTest, CombustivelEDeclaracaoDeImportacao)
{
    const int iCod = Cabecalho();
    const int iItem = Item(iCod, {{"CM_PROD_COMB", s("S")},
                                  {"CM_COD_ANP", s("320102001")},
                                  {"CM_COD_IF", s("12345")},
                                  {"CM_QTD_COMB", 1.9876},
                                  {"CM_UF_CONS", s("SP")},
                                  {"CM_BC_CIDE", 2.0},
                                  {"CM_ALQ_CIDE", 0.05},
                                  {"CM_VAL_CIDE", 0.10},
                                  {"CM_NUM_DI", s("2612345678")},
                                  {"CM_DAT_REG_II", QDate(2026, 11, 3)},
                                  {"CM_LOC_DESMB_II", s("SANTOS")},
                                  {"CM_UF_DESMB_II", s("SP")},
                                  {"CM_DAT_DESMB_II", QDate(2026, 11, 5)},
                                  {"CM_TRANSP_II", 1},
                                  {"CM_VAL_AFRMM", 25.0},
                                  {"CM_ITERMEDIO_II", 2},
                                  {"CM_CNPJ_ADQ_ENCOMEND_II", s("45678901000175")},
                                  {"CM_UF_ADQ_ENCOMEND_II", s("SP")},
                                  {"CM_COD_EXPORTADOR_II", s("EXP-1")}});
    for (int n : {2, 1})
        Insere("TAB_ADICOES_II", "CM_COD_ADI", {},
               {{"CM_COD_DANFE", iCod}, {"CM_COD_ITE_DANFE", iItem}, {"CM_NUM_ADI", n}, {"CM_NUM_SEQ_ADI", n},
                {"CM_COD_FAB_EXTRANGEIRO", s("FAB%1").arg(n)}, {"CM_VAL_DESC_ADI", 1.5}, {"CM_NUM_DRAW", s("")}});
    // A second line without a DI, with an import declaration of its own rows elsewhere: none.
    Item(iCod, {{"CM_PC_SV", s("SV")}, {"CM_NUM_DI", s("999")}, {"CM_PROD_COMB", s("S")}});
    const QString xml = Monta(iCod);
    EXPECT_EQ(Valor(xml, s("comb/cProdANP")), s("320102001"));
    EXPECT_EQ(Valor(xml, s("comb/descANP")), s("PASTILHA DE FREIO"));
    EXPECT_EQ(Valor(xml, s("comb/CODIF")), s("12345"));
    EXPECT_EQ(Valor(xml, s("comb/qTemp")), s("1.9876"));
    EXPECT_EQ(Valor(xml, s("comb/UFCons")), s("SP"));
    EXPECT_EQ(Valor(xml, s("CIDE/vCIDE")), s("0.10"));
    EXPECT_EQ(Valor(xml, s("DI/nDI")), s("2612345678"));
    EXPECT_EQ(Valor(xml, s("DI/dDI")), s("2026-11-03"));
    EXPECT_EQ(Valor(xml, s("DI/tpViaTransp")), s("1"));
    EXPECT_EQ(Valor(xml, s("DI/vAFRMM")), s("25.00"));
    EXPECT_EQ(Valor(xml, s("DI/tpIntermedio")), s("2"));
    EXPECT_EQ(Valor(xml, s("DI/CNPJ")), s("45678901000175"));
    // The additions in the table's order.
    EXPECT_EQ(Valores(xml, s("adi/nAdicao")), QStringList({s("2"), s("1")}));
    EXPECT_EQ(Valores(xml, s("adi/cFabricante")), QStringList({s("FAB2"), s("FAB1")}));
    // A service carries neither.
    EXPECT_EQ(Valores(xml, s("prod/DI")).size(), 1);
    EXPECT_EQ(Valores(xml, s("prod/comb")).size(), 1);
}

// A DUIMP's line: its number of 15 characters and an addition without number go as stored, the
// addition's number left out, the sequence of five digits and a drawback act of 20 written whole.
TEST_F(MontagemNFeItensTest, DeclaracaoUnicaDeImportacao)
{
    const int iCod = Cabecalho();
    const int iItem = Item(iCod, {{"CM_NUM_DI", s("26BR00000012345")},
                                  {"CM_DAT_REG_II", QDate(2026, 11, 3)},
                                  {"CM_LOC_DESMB_II", s("SANTOS")},
                                  {"CM_UF_DESMB_II", s("SP")},
                                  {"CM_DAT_DESMB_II", QDate(2026, 11, 5)},
                                  {"CM_TRANSP_II", 7},
                                  {"CM_ITERMEDIO_II", 1},
                                  {"CM_COD_EXPORTADOR_II", s("EXP-1")}});
    Insere("TAB_ADICOES_II", "CM_COD_ADI", {},
           {{"CM_COD_DANFE", iCod}, {"CM_COD_ITE_DANFE", iItem}, {"CM_NUM_ADI", QVariant()}, {"CM_NUM_SEQ_ADI", 12345},
            {"CM_COD_FAB_EXTRANGEIRO", s("FAB")}, {"CM_NUM_DRAW", s("AC2025000012345678-9")}});
    const QString xml = Monta(iCod);
    EXPECT_EQ(Valor(xml, s("DI/nDI")), s("26BR00000012345"));
    EXPECT_TRUE(Valores(xml, s("adi/nAdicao")).isEmpty()) << xml.toStdString();
    EXPECT_EQ(Valor(xml, s("adi/nSeqAdic")), s("12345"));
    EXPECT_EQ(Valor(xml, s("adi/nDraw")), s("AC2025000012345678-9"));
    EXPECT_FALSE(xml.contains(s("<nAdicao>")));
}

TEST_F(MontagemNFeItensTest, DevolucaoLevaOPercentualEOIPIDevolvido)
{
    const int iCod = Cabecalho({{"CM_FIN_ALD", 4}, {"CM_TIP_OPE", 0}});
    Item(iCod, {{"CM_PERC_DEV", 100.0}, {"CM_IPI_DEV", 7.5}});
    Item(iCod);
    const QString xml = Monta(iCod);
    EXPECT_EQ(Valores(xml, s("impostoDevol/pDevol")), QStringList({s("100.00")}));
    EXPECT_EQ(Valores(xml, s("impostoDevol/IPI/vIPIDevol")), QStringList({s("7.50")}));
    EXPECT_EQ(Valor(xml, s("ICMSTot/vIPIDevol")), s("7.50"));
    // A return moves no money.
    EXPECT_EQ(Valores(xml, s("detPag/tPag")), QStringList({s("90")}));
    EXPECT_EQ(Valores(xml, s("detPag/vPag")), QStringList({s("0.00")}));

    // Not a return: nothing of it.
    const int iNormal = Cabecalho();
    Item(iNormal, {{"CM_PERC_DEV", 100.0}, {"CM_IPI_DEV", 7.5}});
    EXPECT_EQ(Valor(Monta(iNormal), s("impostoDevol/pDevol")), s("(ausente)"));
}

} // namespace
