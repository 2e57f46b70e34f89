// The manual exit window driven offscreen: the checks in their order, the exit written as one
// line of kind "MA" with its total, and the stock taken out by the line's triggers.
#include "shell/Editores.h"
#include "shell/Janelas.h"
#include "shell/Mensagens.h"
#include "shell/Utf8.h"
#include "stock/FrmSaiManual.h"
#include "support/Ambiente.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FrmSaiManualTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    TFrmSaiManual* f = nullptr;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_COD_AUT, CM_VAL_VND, CM_ENT_EST, "
                "CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (7, 'PASTILHA', 'AT', 'P7', 10.5, 5, 0, 5, 0, 5)"));
        janela = Janelas::CriaModal(s("TFrmSaiManual"), *b.dm, nullptr, {{"iCodEst", 7}});
        ASSERT_TRUE(janela);
        f = qobject_cast<TFrmSaiManual*>(janela.get());
        ASSERT_TRUE(f);
        f->show();
    }

    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    int saidas() { return b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND")).toInt(); }
};

TEST_F(FrmSaiManualTeste, AbreComOProdutoEOsPadroes)
{
    EXPECT_EQ(f->windowTitle(), s("SAÍDA MANUAL"));
    EXPECT_EQ(f->lblDescricao->text(), s("PASTILHA"));
    EXPECT_EQ(f->lblCodLoja->text(), s("P7"));
    double q = 0, v = 0;
    ASSERT_TRUE(f->edtQuantidade->LeValor(q));
    ASSERT_TRUE(f->edtValor->LeValor(v));
    EXPECT_EQ(q, 1);
    EXPECT_EQ(v, 10.5);
    EXPECT_TRUE(f->edtData->dateTime().isValid());
}

TEST_F(FrmSaiManualTeste, ChecagensRecusamSemGravar)
{
    struct {
        const char* qtd;
        const char* valor;
        const char* diz;
    } casos[] = {
        {"", "", "Quantidade deve ser preenchida."},
        {"0", "10", "A quantidade deve ser maior que zero."},
        {"-2", "10", "A quantidade deve ser maior que zero."},
        {"2", "", "Valor de saída deve ser preenchido."},
    };
    for (const auto& c : casos) {
        f->edtQuantidade->setText(s(c.qtd));
        f->edtValor->setText(s(c.valor));
        QTest::mouseClick(f->BtnDarSaida, Qt::LeftButton);
        EXPECT_EQ(ultima(), s(c.diz)) << c.qtd << " / " << c.valor;
        EXPECT_TRUE(f->isVisible());
    }
    EXPECT_EQ(saidas(), 0);
}

TEST_F(FrmSaiManualTeste, DarSaidaGravaALinhaEBaixaOEstoqueAbaixoDeZero)
{
    f->edtQuantidade->DefineValor(8);
    f->edtObs->setText(s("QUEBRA NO TRANSPORTE"));
    QTest::mouseClick(f->BtnDarSaida, Qt::LeftButton);
    ASSERT_GT(f->iCodSaida, 0);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    const QVariantMap l = b.Linha(s("SELECT CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_VAL_TOT, CM_QTD_CAN, CM_COD_VND, CM_OBS "
                                    "FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ?"),
                                  {f->iCodSaida});
    EXPECT_EQ(l.value(s("CM_TIP")).toString(), s("MA"));
    EXPECT_EQ(l.value(s("CM_QTD_ITE")).toDouble(), 8);
    EXPECT_EQ(l.value(s("CM_VAL_TOT")).toDouble(), 84);
    EXPECT_EQ(l.value(s("CM_QTD_CAN")).toDouble(), 0);
    EXPECT_TRUE(l.value(s("CM_COD_VND")).isNull());
    EXPECT_EQ(l.value(s("CM_OBS")).toString(), s("QUEBRA NO TRANSPORTE"));
    // Nothing refuses an exit past the stock: on hand and available go negative.
    const QVariantMap p = b.Linha(s("SELECT CM_QTD_EST, CM_QTD_DSP, CM_SAI_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"));
    EXPECT_EQ(p.value(s("CM_QTD_EST")).toDouble(), -3);
    EXPECT_EQ(p.value(s("CM_QTD_DSP")).toDouble(), -3);
    EXPECT_EQ(p.value(s("CM_SAI_EST")).toDouble(), 8);
}

TEST_F(FrmSaiManualTeste, TresA10e50Dao31e50)
{
    f->edtQuantidade->DefineValor(3);
    QTest::mouseClick(f->BtnDarSaida, Qt::LeftButton);
    ASSERT_GT(f->iCodSaida, 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ?"), {f->iCodSaida}).toDouble(), 31.5);
}

TEST_F(FrmSaiManualTeste, EscFechaSemGravar)
{
    f->edtQuantidade->DefineValor(4);
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(saidas(), 0);
}

} // namespace
