// The output options' "Preparar NFS-e" (through the dispatch of the company's city) and the
// declarant of "DECLARAÇÃO ADICIONAL" taken from one of the customer's representatives.
#include "orders/FrmoptionsOS.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "fiscal/nfse/FamiliasNFSe.h"
#include "sales/FrmPesqRepreGeral.h"
#include "support/Janela.h"
#include "OpcoesTeste.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace BaseOs;

namespace {

constexpr int kOsNFSe = 101; // number 77 of customer 2

class OpcoesOsNFSe : public TTesteOpcoes<TFrmoptionsOS> {
protected:
    OpcoesOsNFSe() : TTesteOpcoes(s("TFrmoptionsOS"), kOsNFSe, {{"iCodOS", kOsNFSe}, {"iCodRep", 0}}) {}
    TFrmoptionsOS* w = nullptr;
    void SetUp() override
    {
        OsDoCliente(b);
        b.Sql(s("UPDATE OR INSERT INTO TAB_CAD_AUT (CM_COD_AUT, CM_COD_MUN, CM_CNPJ, CM_INS_MUN) VALUES (1, '9999998', "
                "'11222333000181', '4455') MATCHING (CM_COD_AUT)"));
        w = abre();
        ASSERT_TRUE(w);
    }
};

} // namespace

TEST_F(OpcoesOsNFSe, PrepararNFSeDispatchesByTheCompanysCity)
{
    ASSERT_NE(w->BtnPrepNFSe, nullptr);
    EXPECT_EQ(w->BtnPrepNFSe->text(), s("Preparar NFS-e                  "));
    b.msg.ditas.clear();
    w->BtnPrepNFSe->click();
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s("Sistema de emissão da NFS-e não disponível")));

    // A system no family of the program has yet.
    b.Sql(s("INSERT INTO TAB_CAD_MUN_NFSE (CM_COD_MUN_NFSE, CM_COD_MUN, CM_MUN_CIP, CM_UF, CM_ZV, CM_SIS_TMA) "
            "VALUES ((SELECT MAX(CM_COD_MUN_NFSE) + 1 FROM TAB_CAD_MUN_NFSE), '9000002', 'CIDADE', 'XX', 'N', 'XPTO')"));
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_COD_MUN = '9000002'"));
    b.msg.ditas.clear();
    w->BtnPrepNFSe->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{FamiliasNFSe::TextoIndisponivel(s("XPTO"))});
    EXPECT_TRUE(w->BtnPrepNFSe->isEnabled());
}

TEST_F(OpcoesOsNFSe, TheDeclarantFromARepresentative)
{
    const int iCli = b.Valor(s("SELECT CM_COD_CLI FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOsNFSe}).toInt();
    b.Sql(s("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_CPF_REP) VALUES (901, ?, 'ANA REPRESENTANTE', '12345678909')"),
          {iCli});
    QuandoAbrir<TfrmPesqRepreGeral>([](TfrmPesqRepreGeral* p) {
        p->iCodRep = 901;
        p->accept();
    });
    w->BtnRepDeclaracao->click();
    EXPECT_EQ(w->EdtNomeDeclaracao->text(), s("ANA REPRESENTANTE"));
    EXPECT_EQ(w->EdtCpfDeclaracao->text(), s("12345678909"));
    EXPECT_EQ(coluna("CM_NOM_DECLARACAO").toString(), s("ANA REPRESENTANTE"));
    EXPECT_EQ(coluna("CM_CPF_DECLARACAO").toString(), s("12345678909"));
}
