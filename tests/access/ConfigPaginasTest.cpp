// The settings pages OFICINA, VENDA and PRODUTOS: what each writes into the settings row, the
// entry CFOP checks, the options that need a kind of staff member, and the change of the stored
// product code, which rewrites the parts grids only when the user says so.
#include "access/Config.h"
#include "access/FrmConfig.h"
#include "database/Manut.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Reads a settings column straight from the database, so the checks see what was stored and not
// what the window holds. The name is put into the SQL text because a column cannot be a bound
// parameter.
QVariant ColunaPaginas(TTesteBanco& b, const QString& coluna)
{
    return b.Valor(QStringLiteral("SELECT %1 FROM TAB_CON_FIG").arg(coluna));
}

TEST(ConfigPaginas, RecusaDoCfop)
{
    // An empty recusa means the code is accepted, and blanks count as no code at all. "5102" has
    // four digits like "1102" but is refused for its value, while "11A2" has the right length and
    // fails on its letter. The "<venda>" in the texts is the second argument, handed back inside
    // the message.
    const struct {
        const char* cfop;
        const char* recusa;
    } casos[] = {
        {"", ""},
        {"   ", ""},
        {"1102", ""},
        {"2403", ""},
        {"5102", "CFOP de Entrada <venda> inválido!"},
        {"110", "O CFOP de Entrada <venda> deve conter 4 caracteres."},
        {"11020", "O CFOP de Entrada <venda> deve conter 4 caracteres."},
        {"11A2", "O CFOP de Entrada <venda> deve conter apenas números."},
        {"1-02", "O CFOP de Entrada <venda> deve conter apenas números."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cfop);
        EXPECT_EQ(TConfig::RecusaCfop(QString::fromLatin1(c.cfop), QStringLiteral("<venda>")), QString::fromUtf8(c.recusa));
    }
}

class JanelaConfigPaginas : public ::testing::Test {
protected:
    // Declared before j so that it is destroyed after it: the dialog goes while the database it
    // was opened on still exists.
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    TFrmConfig* w = nullptr;

    void SetUp() override
    {
        // The cash mode stays as it is, and one of each kind of staff member exists.
        b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_ENV_CAIXA = 'QUESTIONAR', CM_CMP_BUS = 'LOJA', CM_VALID_ORC = 7, "
                             "CM_VALOR_INSUMO = 'MEDIACUSTO', CM_INC_COD_AUT = 'L'"));
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_VND_BAL, CM_GER_ENT, CM_VND_DOR, CM_SV_OS) "
                             "VALUES (1, 'ANA', 'S', 'S', 'S', 'S')"));
        // Shown only once the rows are in place, because the window loads its boxes from them; the
        // first test expects the 7 and LOJA set above.
        w = MostraJanela<TFrmConfig>(j, QStringLiteral("TFrmConfig"), *b.dm);
        ASSERT_NE(w, nullptr);
    }
    // The guard is needed because last() must not be called on an empty list.
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

TEST_F(JanelaConfigPaginas, CadaPaginaGravaSuasColunas)
{
    EXPECT_EQ(w->PgConfig->tabText(2), QStringLiteral("OFICINA"));
    EXPECT_EQ(w->PgConfig->tabText(3), QStringLiteral("VENDA"));
    EXPECT_EQ(w->PgConfig->tabText(4), QStringLiteral("PRODUTOS"));
    EXPECT_EQ(w->SpnValidOrc->value(), 7);
    EXPECT_TRUE(w->RadCmpLoja->isChecked());
    EXPECT_EQ(w->CmbValorInsumo->currentData().toString(), QStringLiteral("MEDIACUSTO"));
    const struct {
        QCheckBox* caixa;
        const char* coluna;
    } caixas[] = {
        {w->ChkKmOs, "CM_KM_OS"},           {w->ChkOsComFun, "CM_OS_COM_FUN"},   {w->ChkPedGerEnt, "CM_PED_GER_ENT"},
        {w->ChkAviRimpOs, "CM_AVI_RIMP_OS"}, {w->ChkSelFunVndBal, "CM_SEL_FUN_VND_BAL"}, {w->ChkBloqVndBal, "CM_BLOQ_VND_BAL"},
        {w->ChkPecEst, "CM_PEC_EST"},       {w->ChkPodeCadInsumo, "CM_PODE_CAD_INSUMO"},
    };
    // Inverting each box, instead of ticking it, makes it differ from what was loaded, so a column
    // the save skips fails the test whatever value it started with.
    for (const auto& c : caixas)
        c.caixa->setChecked(!c.caixa->isChecked());
    w->SpnValidOrc->setValue(15);
    w->RadIncCodNao->setChecked(true);
    w->EdtCfopEnt->setText(QStringLiteral("1102"));
    w->CmbValorInsumo->setCurrentIndex(w->CmbValorInsumo->findData(QStringLiteral("COMPRA")));
    // The states are copied before the save, so the comparison does not depend on what the boxes
    // hold once the window has closed.
    const QMap<QString, bool> marcadas = [&] {
        QMap<QString, bool> m;
        for (const auto& c : caixas)
            m.insert(QString::fromLatin1(c.coluna), c.caixa->isChecked());
        return m;
    }();
    w->BtnSalvaClick();
    // A closed window is the sign that the save was accepted; otherwise the last notice is printed
    // as the reason.
    ASSERT_FALSE(w->isVisible()) << ultima().toStdString();
    for (auto it = marcadas.cbegin(); it != marcadas.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(ColunaPaginas(b, it.key()).toString(), it.value() ? QStringLiteral("S") : QStringLiteral("N"));
    }
    EXPECT_EQ(ColunaPaginas(b, QStringLiteral("CM_VALID_ORC")).toInt(), 15);
    EXPECT_EQ(ColunaPaginas(b, QStringLiteral("CM_INC_COD_AUT")).toString().trimmed(), QStringLiteral("N"));
    EXPECT_EQ(ColunaPaginas(b, QStringLiteral("CM_CFOP_ENT_PDR")).toString(), QStringLiteral("1102"));
    EXPECT_EQ(ColunaPaginas(b, QStringLiteral("CM_VALOR_INSUMO")).toString(), QStringLiteral("COMPRA"));
    // This choice was not touched, so the save must leave it as it was loaded.
    EXPECT_EQ(ColunaPaginas(b, QStringLiteral("CM_CMP_BUS")).toString().trimmed(), QStringLiteral("LOJA"));
}

TEST_F(JanelaConfigPaginas, CfopRecusadoParaNaPaginaDeProdutos)
{
    // Four digits, so it passes the length and digit checks and is refused for its value.
    w->EdtCfopEntInsumo->setText(QStringLiteral("5102"));
    w->BtnSalvaClick();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ultima(), QStringLiteral("CFOP de Entrada <insumo> inválido!"));
    EXPECT_EQ(w->PgConfig->currentWidget(), w->TabProdutos);
    // The refusal must stop the save before this column is written, and the products tab must come
    // to the front.
    EXPECT_TRUE(ColunaPaginas(b, QStringLiteral("CM_CFOP_ENT_INSUMO_PDR")).toString().isEmpty());
}

TEST_F(JanelaConfigPaginas, OpcaoSemFuncionarioDoTipoEDesmarcada)
{
    // ANA loses the two marks behind the first two options but keeps CM_VND_DOR and CM_SV_OS, so
    // CM_OS_COM_VND is still stored as "S" below.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_FUN SET CM_GER_ENT = 'N', CM_VND_BAL = 'N'"));
    w->ChkPedGerEnt->setChecked(true);
    w->ChkSelFunVndBal->setChecked(true);
    w->ChkOsComVnd->setChecked(true);
    w->BtnSalvaClick();
    // Unlike a refused CFOP, a missing kind of staff member does not keep the window open: the
    // notice is shown, the option is stored as "N" and the rest is saved.
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(ultima().startsWith(QStringLiteral("Não existe funcionário habilitado como vendedor para aba: VENDAS.")));
    EXPECT_EQ(ColunaPaginas(b, QStringLiteral("CM_PED_GER_ENT")).toString(), QStringLiteral("N"));
    EXPECT_EQ(ColunaPaginas(b, QStringLiteral("CM_SEL_FUN_VND_BAL")).toString(), QStringLiteral("N"));
    EXPECT_EQ(ColunaPaginas(b, QStringLiteral("CM_OS_COM_VND")).toString(), QStringLiteral("S"));
}

// Adds a product with two codes, L1 and F1, and two sale items: item 1 points at that product and
// holds L1, item 2 points at product 99, which has no row.
class CodigoArmazenado : public JanelaConfigPaginas {
protected:
    void SetUp() override
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT, CM_COD_FOR) VALUES (1, 'FILTRO', 'L1', 'F1')"));
        b.Sql(QStringLiteral("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_COD_ITE) VALUES (1, 1, 1, 'L1')"));
        b.Sql(QStringLiteral("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_COD_ITE) VALUES (2, 1, 99, 'X')"));
        // Called last so that the window opens on a database that already has these rows. It also
        // sets CM_CMP_BUS to LOJA, which agrees with the L1 held by item 1.
        JanelaConfigPaginas::SetUp();
    }
    // The inner query fixes the order by item key, so that the joined text can be compared whole,
    // as in "L1,X".
    QString itens() { return b.Valor(QStringLiteral("SELECT LIST(CM_COD_ITE, ',') FROM (SELECT CM_COD_ITE FROM TAB_ITE_VND ORDER BY CM_COD_ITE_VND)")).toString(); }
};

TEST_F(CodigoArmazenado, NaoMantemOCodigoESimReescreveAsGrades)
{
    w->RadCmpFab->setChecked(true);
    // The answer is queued before the click, because the question is asked during the save. A No
    // still closes the window, but the choice stays LOJA and both items keep their codes.
    b.msg.respostas = {false};
    w->BtnSalvaClick();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(b.msg.ditas.last().titulo, QStringLiteral("ATENÇÃO - AVISO"));
    EXPECT_EQ(ColunaPaginas(b, QStringLiteral("CM_CMP_BUS")).toString().trimmed(), QStringLiteral("LOJA"));
    EXPECT_EQ(itens(), QStringLiteral("L1,X"));

    // The first window closed with its save, so the Yes needs a new one. LOJA is still stored,
    // which makes picking the other code a change again and brings the question back.
    auto* w2 = MostraJanela<TFrmConfig>(j, QStringLiteral("TFrmConfig"), *b.dm);
    ASSERT_NE(w2, nullptr);
    w2->RadCmpFab->setChecked(true);
    b.msg.respostas = {true};
    w2->BtnSalvaClick();
    EXPECT_FALSE(w2->isVisible());
    EXPECT_EQ(ColunaPaginas(b, QStringLiteral("CM_CMP_BUS")).toString().trimmed(), QStringLiteral("FAB"));
    // The item whose product is gone keeps its code.
    EXPECT_EQ(itens(), QStringLiteral("F1,X"));
    // And back to the shop's code by the job itself.
    b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_CMP_BUS = 'LOJA'"));
    // Run without the window, the job follows the stored setting: with LOJA back in place, item 1
    // goes from F1 to L1, and X stays because no product supplies another code.
    EXPECT_EQ(TManut(b.dm->DBAUTO()).MudaCodPcOS(), 1);
    EXPECT_EQ(itens(), QStringLiteral("L1,X"));
}

} // namespace
