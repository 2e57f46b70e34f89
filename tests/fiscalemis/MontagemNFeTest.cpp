// The assembly of a prepared NF-e, read back from the XML it builds: the header's groups, the
// recipient by its sources, the items, the totals, transport and the fiscal texts.
#include "MontagemNFeTeste.h"

#include "fiscal/core/ZvDFeException.h"

using namespace MontagemTeste;

namespace {

using MontagemNFeTest = TMontagemNFeTeste;

TEST_F(MontagemNFeTest, DocumentoSimplesLevaCabecalhoEmitenteItemETotais)
{
    const int iCod = Cabecalho({{"CM_NUM_NF", 57}});
    const int iItem = Item(iCod);
    const QString xml = Monta(iCod);
    EXPECT_EQ(Valor(xml, s("ide/natOp")), s("VENDA DE MERCADORIA"));
    EXPECT_EQ(Valor(xml, s("ide/nNF")), s("57"));
    EXPECT_EQ(Valor(xml, s("ide/mod")), s("55"));
    EXPECT_EQ(Valor(xml, s("ide/tpAmb")), s("2"));
    EXPECT_EQ(Valor(xml, s("ide/verProc")), s("1.0.0.0"));
    EXPECT_EQ(Valor(xml, s("ide/tpImp")), s("1"));
    EXPECT_EQ(Valor(xml, s("ide/cUF")), s("35"));
    EXPECT_EQ(Valor(xml, s("ide/cMunFG")), s("3550308"));
    EXPECT_EQ(Valor(xml, s("emit/CNPJ")), s("11222333000181"));
    EXPECT_EQ(Valor(xml, s("emit/enderEmit/CEP")), s("01310100"));
    EXPECT_EQ(Valor(xml, s("det/prod/xProd")), s("PASTILHA DE FREIO"));
    EXPECT_EQ(Valor(xml, s("det/prod/vProd")), s("100.00"));
    EXPECT_EQ(Valor(xml, s("total/ICMSTot/vNF")), s("100.00"));
    EXPECT_EQ(Valor(xml, s("transp/modFrete")), s("9"));
    EXPECT_EQ(Valor(xml, s("pag/detPag/tPag")), s("01"));
    EXPECT_EQ(Valor(xml, s("pag/detPag/vPag")), s("100.00"));
    // The key is kept by a preview, and the line numbered.
    EXPECT_EQ(modulo->sChaveNFE.size(), 44);
    EXPECT_EQ(banco.Valor(s("SELECT CM_CHA_VE_NFE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString(),
              modulo->sChaveNFE);
    EXPECT_EQ(banco.Valor(s("SELECT CM_NUM_ITE FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {iItem}).toInt(), 1);
}

} // namespace
