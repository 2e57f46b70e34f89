// The reminder dialog of an order on a real database: days and the revised flag saved line by
// line (negative days as 0), the registers' days loaded into the linked lines only, the offer to
// load them only while no line has a reminder, and the dialog's grids writing what is typed.
#include "BaseOs.h"
#include "services/FrmCadLmbRev.h"
#include "services/LembreteRevisao.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class Lembretes : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        BaseOs::Os(b, 101);
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_LMB_REV) VALUES (7, 'OLEO', 180)"));
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_LMB_REV) VALUES (8, 'TROCA', 90)"));
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, "
                "CM_LMB_REV) VALUES (1, 101, 7, 'OLEO', 1, 50, 50, 0)"));
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, "
                "CM_LMB_REV, CM_LMB_ADO) VALUES (2, 101, -1, 'AVULSO', 1, 5, 5, 15, 'S')"));
        b.Sql(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_COD_SV, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT) "
                "VALUES (3, 101, 8, 'TROCA', 1, 30, 30)"));
    }
    QStringList dias()
    {
        return BaseOs::Linhas(b, s("SELECT 'P', CM_COD_POS, CM_LMB_REV, CM_LMB_ADO FROM TAB_PEC_OS WHERE CM_COD_OS = 101 UNION ALL "
                                   "SELECT 'S', CM_COD_SOS, CM_LMB_REV, CM_LMB_ADO FROM TAB_SVC_OS WHERE CM_COD_OS = 101 ORDER BY 1, 2"));
    }
};

TEST_F(Lembretes, CadastroSoNasLinhasLigadasEGravacaoPorLinha)
{
    TLembreteRevisao l(*b.dm, 101);
    EXPECT_FALSE(l.OfereceCadastro()); // line 2 already has a reminder
    l.CarregaValores();
    EXPECT_EQ(dias(), (QStringList{s("P|1|180|N"), s("P|2|15|S"), s("S|3|90|N")}));

    struct TCaso {
        bool bServico;
        int chave, dias;
        bool revisado;
        const char* linha;
    };
    for (const TCaso& c : {TCaso{false, 1, -5, false, "P|1|0|N"}, TCaso{false, 2, 30, false, "P|2|30|N"},
                           TCaso{true, 3, 10, true, "S|3|10|S"}}) {
        l.Grava(c.bServico, c.chave, c.dias, c.revisado);
        EXPECT_TRUE(dias().contains(s(c.linha))) << c.linha;
    }
    // Another order's line of the same key is never touched.
    BaseOs::Os(b, 102);
    TLembreteRevisao(*b.dm, 102).Grava(false, 1, 99, true);
    EXPECT_TRUE(dias().contains(s("P|1|0|N")));

    b.Sql(s("UPDATE TAB_PEC_OS SET CM_LMB_REV = 0"));
    b.Sql(s("UPDATE TAB_SVC_OS SET CM_LMB_REV = 0"));
    EXPECT_TRUE(l.OfereceCadastro());
    EXPECT_FALSE(TLembreteRevisao(*b.dm, 999).OfereceCadastro()); // no lines
}

TEST_F(Lembretes, DialogoGravaODigitadoNaGrade)
{
    TFrmCadLmbRev frm(*b.dm);
    frm.iCodOs = 101;
    frm.Carrega();
    ASSERT_EQ(frm.GrdProdutos->rowCount(), 2);
    ASSERT_EQ(frm.GrdServicos->rowCount(), 1);
    EXPECT_EQ(frm.GrdProdutos->item(0, 3)->text(), s("OLEO"));
    frm.GrdProdutos->item(0, 4)->setText(QStringLiteral("45"));
    frm.GrdServicos->item(0, 5)->setCheckState(Qt::Checked);
    frm.GrdProdutos->item(1, 4)->setText(QStringLiteral("-3"));
    EXPECT_EQ(dias(), (QStringList{s("P|1|45|N"), s("P|2|0|S"), s("S|3|0|S")}));
    EXPECT_EQ(frm.GrdProdutos->item(1, 4)->text(), s("0"));

    // "Carregar valores do cadastro" asks first; No changes nothing.
    b.msg.respostas = {false};
    frm.BtnCarregarClick();
    EXPECT_EQ(dias().first(), s("P|1|45|N"));
    b.msg.respostas = {true};
    frm.BtnCarregarClick();
    EXPECT_EQ(dias().first(), s("P|1|180|N"));
    EXPECT_EQ(frm.GrdProdutos->item(0, 4)->text(), s("180"));
}

} // namespace
