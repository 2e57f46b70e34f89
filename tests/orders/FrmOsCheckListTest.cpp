// "CheckList" of the order window driven offscreen: an order never saved asks to be saved and,
// refused, pops no menu up; a saved order pops the menu of the sheets up, whose "Preenchido"
// prints the customer and the order's own copy of the vehicle, and whose Land Rover items print
// the blank front sheet of the model or, for "Verso", the back sheet.
#include "BaseOs.h"

#include "orders/AbaPecasOs.h"
#include "orders/FrmOs.h"
#include "orders/Os.h"
#include "context/DMPrincipal.h"
#include "support/Janela.h"
#include "support/PreviaPDF.h"

#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace BaseOs;

namespace {

class JanelaOsCheckList : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir dir;
    std::unique_ptr<QDialog> j;
    TFrmOs* frm = nullptr;

    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'OFICINA DO ZECA'"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_END_CLI, CM_CNPJ_CLI, CM_ATI_VO, CM_BLOQ_SALDO) "
                "VALUES (2, 'JOÃO DAS NEVES', 'AV. BRASIL 900', '11122233396', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_VEC) VALUES (70, 2, 'ABC1D23', 'CIVIC')"));
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_DAT_ENT, CM_VAL_PCS, "
                "CM_VAL_SVS, CM_VAL_TOT, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_TIP_VRJ, CM_BLO_QUE, CM_COD_FUN, CM_CTR_VEC, CM_VEC, "
                "CM_PLC_VEC, CM_COR_VEC, CM_ANO_VEC) VALUES (101, 'OS', 1, 2, 'JOÃO DAS NEVES', 'EM ABERTO', DATE '2026-01-10', 0, "
                "0, 0, 0, 0, 0, 'N', 'N', -1, 70, 'CIVIC LXS', 'ABC1D23', 'GRAFITE', '2015')"));
        frm = MostraJanela<TFrmOs>(j, QStringLiteral("TFrmOs"), *b.dm, nullptr, {{"iCodOS", 101}});
        ASSERT_NE(frm, nullptr);
    }
    QAction* item(const char* nome) { return frm->PopChkList->findChild<QAction*>(s(nome)); }
};

} // namespace

// Never saved: the question, and No leaves the order unsaved, the menu down and the products
// page in front.
TEST_F(JanelaOsCheckList, OsNaoSalvaRecusadaNaoMostraMenu)
{
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_NUM_OS = NULL WHERE CM_COD_OS = 101"));
    frm->Logica().Abre(101);
    b.msg.respostas = {false};
    frm->BtnCheckList->click();
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas[0].texto, s("Antes de utilizar essa função é necessário salvar a OS. Deseja salvar agora?"));
    EXPECT_FALSE(frm->PopChkList->isVisible());
    EXPECT_EQ(frm->PageControl->currentWidget(), static_cast<QWidget*>(frm->TabProdutos));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_OS = 101 AND CM_NUM_OS IS NULL")), 1);
}

// A saved order pops the menu up; "Carro" > "Preenchido" prints the order's plate, colour and year
// although the customer's vehicle has changed since.
TEST_F(JanelaOsCheckList, PreenchidoImprimeACopiaDaOS)
{
    b.Sql(s("UPDATE TAB_CTR_CLI_VEC SET CM_PLC_VEC = 'NEW0A00', CM_VEC = 'CIVIC 2.0' WHERE CM_COD_CTR = 70"));
    frm->BtnCheckList->click();
    EXPECT_TRUE(frm->PopChkList->isVisible());
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
    frm->PopChkList->hide();
    QStringList menus;
    for (QAction* a : frm->PopChkList->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{s("Carro"), s("Moto"), s("Caminhão"), s("Personalizado"), s("Land Rover")}));

    const QString caminho = dir.filePath(s("preenchido.pdf"));
    ASSERT_TRUE(ImprimePreviaEmPDF([&] { item("ComDados1")->trigger(); }, caminho));
    const QString t = TextoDoPDF(caminho);
    for (const char* v : {"OFICINA DO ZECA", "JOÃO DAS NEVES", "AV. BRASIL 900", "11122233396", "CIVIC LXS", "GRAFITE", "ABC1D23", "2015",
                          "EXTINTOR"})
        EXPECT_TRUE(t.contains(s(v))) << v << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(s("NEW0A00")));

    // "Personalizado": its print opens the preview, "Configurar" the list's register.
    EXPECT_EQ(FechaPreviaAoAbrir([&] { item("Imprimir1")->trigger(); }).nome, s("VisualizaRelatorio"));
    {
        TJanelasSubstitutas janelas({"TFrmCadChkPer"});
        item("Configurar1")->trigger();
        EXPECT_EQ(janelas.abertas, QStringList{s("TFrmCadChkPer")});
    }

    const QString branco = dir.filePath(s("branco.pdf"));
    ASSERT_TRUE(ImprimePreviaEmPDF([&] { item("Embranco2")->trigger(); }, branco));
    const QString tb = TextoDoPDF(branco);
    EXPECT_TRUE(tb.contains(s("CAPACETE")));
    EXPECT_FALSE(tb.contains(s("JOÃO")));
}

// The Land Rover items by model number: each model's front sheet, "Verso" the back sheet, any
// other number nothing.
TEST_F(JanelaOsCheckList, LandRoverPorModelo)
{
    struct Caso {
        int modelo;
        const char* item;
        const char* texto; // empty: nothing printed
    } casos[] = {{1, "Defender901", "Defender 90"},       {2, "Defender1101", "Defender 110"},
                 {6, "RRSprot1", "Range Rover Sport"},    {7, "RRVogue1", "Range Rover Vogue"},
                 {8, "Verso1", "FICHA DE VISTORIA - VERSO"}, {0, nullptr, ""}, {9, nullptr, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        const QString caminho = dir.filePath(s("land%1.pdf").arg(c.modelo));
        const bool impressa = ImprimePreviaEmPDF(
            [&] {
                if (c.item)
                    item(c.item)->trigger();
                else
                    frm->ImpchkLand(c.modelo);
            },
            caminho);
        EXPECT_EQ(impressa, *c.texto != 0);
        if (impressa) {
            const QString t = TextoDoPDF(caminho);
            EXPECT_TRUE(t.contains(s(c.texto))) << t.toStdString();
            EXPECT_FALSE(t.contains(s("JOÃO")));
        }
    }
}
