// The manual entry and exit windows driven offscreen: the checks in their order, the row written
// with its total and its key from the generator, the defaults (the supplies valuation setting,
// the supplier), and the stock moved by the row's triggers.
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "stock/FrmEntrmanual.h"
#include "stock/FrmSaiManual.h"
#include "stock/FrmSaiManualInsumo.h"
#include "support/Ambiente.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// One of the manual windows, made as its opener makes it for one product and shown.
template <class T>
class JanelaManual : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    T* f = nullptr;

    void abre(const char* classe, int iCodEst)
    {
        janela = Janelas::CriaModal(s(classe), *b.dm, nullptr, {{"iCodEst", iCodEst}});
        ASSERT_TRUE(janela);
        f = qobject_cast<T*>(janela.get());
        ASSERT_TRUE(f);
        f->show();
    }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

class FrmSaiManualTeste : public JanelaManual<TFrmSaiManual> {
protected:
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_COD_AUT, CM_VAL_VND, CM_ENT_EST, "
                "CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (7, 'PASTILHA', 'AT', 'P7', 10.5, 5, 0, 5, 0, 5)"));
        abre("TFrmSaiManual", 7);
    }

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
    ASSERT_GT(f->iCodGravado, 0);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    const QVariantMap l = b.Linha(s("SELECT CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_VAL_TOT, CM_QTD_CAN, CM_COD_VND, CM_OBS "
                                    "FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ?"),
                                  {f->iCodGravado});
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
    ASSERT_GT(f->iCodGravado, 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ?"), {f->iCodGravado}).toDouble(), 31.5);
}

TEST_F(FrmSaiManualTeste, TotalArredondaAosCentavos)
{
    f->edtQuantidade->setText(s("1,5"));
    f->edtValor->setText(s("0,33"));
    QTest::mouseClick(f->BtnDarSaida, Qt::LeftButton);
    ASSERT_GT(f->iCodGravado, 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = ?"), {f->iCodGravado}).toDouble(), 0.5);
}

TEST_F(FrmSaiManualTeste, EscFechaSemGravar)
{
    f->edtQuantidade->DefineValor(4);
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(saidas(), 0);
}

TEST_F(FrmSaiManualTeste, MostraOFabricanteDoProduto)
{
    EXPECT_EQ(f->lblFabricante->text(), QString()); // no manufacturer code: an empty name
    f->reject();
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (3, 'BOSCH')"));
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_COD_FAB = 3 WHERE CM_COD_EST = 7"));
    abre("TFrmSaiManual", 7);
    EXPECT_EQ(f->lblFabricante->text(), s("BOSCH"));
    // A code with no manufacturer row shows no name either.
    f->reject();
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_COD_FAB = 99 WHERE CM_COD_EST = 7"));
    abre("TFrmSaiManual", 7);
    EXPECT_EQ(f->lblFabricante->text(), QString());
}

// ---- supply exits ------------------------------------------------------------------------------

class FrmSaiManualInsumoTeste : public JanelaManual<TFrmSaiManualInsumo> {
protected:
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_COD_AUT, CM_COD_FOR, CM_DESTINACAO, "
                "CM_VAL_CMP, CM_VAL_CUST, CM_VAL_VND, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) "
                "VALUES (9, 'ESTOPA', 'AT', 'E9', 'FAB-77', 'INSUMO', 4, 5, 12, 10, 0, 10, 0, 10)"));
    }
    void abre() { JanelaManual::abre("TFrmSaiManualInsumo", 9); }
    double valor()
    {
        double v = -1;
        EXPECT_TRUE(f->edtValor->LeValor(v));
        return v;
    }
};

TEST_F(FrmSaiManualInsumoTeste, ValorPadraoSegueAConfiguracaoDeInsumos)
{
    struct {
        const char* regra;
        bool comEntradas;
        double valor;
    } casos[] = {
        {"MEDIACOMPRA", false, 0}, // no entries: no average
        {"MEDIACUSTO", false, 0},  {"COMPRA", false, 4}, {"CUSTO", false, 5}, {"", false, 5}, {"OUTRA", false, 5},
        {"MEDIACOMPRA", true, 6},  {"MEDIACUSTO", true, 7},
    };
    for (const auto& c : casos) {
        b.Sql(s("DELETE FROM TAB_ITE_NF"));
        if (c.comEntradas) {
            b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_VAL_UNI, CM_CUSTO_UNI, CM_DAT_ENT) "
                    "VALUES (1, 9, 10, 5, 6, DATE '2026-01-01')"));
            b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_VAL_UNI, CM_CUSTO_UNI, CM_DAT_ENT) "
                    "VALUES (2, 9, 10, 7, 8, DATE '2026-01-05')"));
        }
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_VALOR_INSUMO = ?"), {s(c.regra)});
        abre();
        EXPECT_NEAR(valor(), c.valor, 0.005) << c.regra << " " << c.comEntradas;
        f->reject();
    }
}

TEST_F(FrmSaiManualInsumoTeste, DarSaidaGravaOInsumoComOCodigoDeBusca)
{
    struct {
        const char* busca;
        const char* codigo;
    } casos[] = {{"FAB", "FAB-77"}, {"AUT", "E9"}, {"", "E9"}};
    double saiu = 0;
    for (const auto& c : casos) {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_CMP_BUS = ?, CM_VALOR_INSUMO = 'COMPRA'"), {s(c.busca)});
        abre();
        EXPECT_EQ(f->windowTitle(), s("SAÍDA MANUAL"));
        EXPECT_EQ(f->lblDescricao->text(), s("ESTOPA"));
        f->edtQuantidade->DefineValor(3);
        f->edtValor->setText(s("10,50"));
        f->edtObs->setText(s("LIMPEZA"));
        QTest::mouseClick(f->findChild<QPushButton*>(s("BtnDarSaida")), Qt::LeftButton);
        ASSERT_GT(f->iCodGravado, 0) << c.busca;
        EXPECT_EQ(f->result(), QDialog::Accepted);
        saiu += 3;
        const QVariantMap l = b.Linha(s("SELECT CM_TIPO, CM_COD_EST, CM_QTD, CM_VAL_UNIT, CM_VAL_TOT, CM_CODIGO, CM_DESCRICAO, "
                                        "CM_OBS, CM_DATA, CM_COD_VND, CM_NUM_ORC, CM_UNID FROM TAB_INSUMO_VND "
                                        "WHERE CM_COD_INSUMO_VND = ?"),
                                      {f->iCodGravado});
        EXPECT_EQ(l.value(s("CM_TIPO")).toString(), s("MA"));
        EXPECT_EQ(l.value(s("CM_COD_EST")).toInt(), 9);
        EXPECT_EQ(l.value(s("CM_QTD")).toDouble(), 3);
        EXPECT_EQ(l.value(s("CM_VAL_UNIT")).toDouble(), 10.5);
        EXPECT_EQ(l.value(s("CM_VAL_TOT")).toDouble(), 31.5);
        EXPECT_EQ(l.value(s("CM_CODIGO")).toString(), s(c.codigo)) << c.busca;
        EXPECT_EQ(l.value(s("CM_DESCRICAO")).toString(), s("ESTOPA"));
        EXPECT_EQ(l.value(s("CM_OBS")).toString(), s("LIMPEZA"));
        EXPECT_EQ(l.value(s("CM_DATA")).toDate(), b.dm->DataServidor());
        EXPECT_TRUE(l.value(s("CM_COD_VND")).isNull());
        EXPECT_TRUE(l.value(s("CM_NUM_ORC")).isNull());
        EXPECT_TRUE(l.value(s("CM_UNID")).isNull());
        EXPECT_EQ(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 9")).toDouble(), 10 - saiu);
    }
    // Nothing went into the sale lines.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_VND")).toInt(), 0);
}

// ---- manual entries ----------------------------------------------------------------------------

class FrmEntrmanualTeste : public JanelaManual<TFrmEntrmanual> {
protected:
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_COD_AUT, CM_VAL_CMP, CM_VAL_VND, "
                "CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (7, 'PASTILHA', 'AT', 'P7', 8.25, 10.5, "
                "5, 0, 5, 0, 5)"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (1, 'ZETA PECAS LTDA')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (2, 'ALFA DISTRIBUIDORA')"));
        abre("TFrmEntrmanual", 7);
    }
};

TEST_F(FrmEntrmanualTeste, AbreComOsPadroesEOsFornecedoresEmOrdem)
{
    EXPECT_EQ(f->windowTitle(), s("ENTRADA MANUAL"));
    EXPECT_EQ(f->lblCodLoja->text(), s("P7"));
    double q = 0, v = 0;
    ASSERT_TRUE(f->edtQuantidade->LeValor(q));
    ASSERT_TRUE(f->edtValor->LeValor(v));
    EXPECT_EQ(q, 1);
    EXPECT_EQ(v, 8.25);
    EXPECT_EQ(f->edtData->date(), b.dm->DataServidor());
    EXPECT_EQ(f->cmbFornecedor->currentText(), s("Entrada Manual"));
    ASSERT_EQ(f->cmbFornecedor->count(), 2);
    EXPECT_EQ(f->cmbFornecedor->itemText(0), s("ALFA DISTRIBUIDORA"));
    EXPECT_EQ(f->cmbFornecedor->itemText(1), s("ZETA PECAS LTDA"));
}

TEST_F(FrmEntrmanualTeste, DarEntradaGravaSemNotaEAumentaOEstoque)
{
    f->edtQuantidade->DefineValor(3);
    f->edtValor->setText(s("10,50"));
    f->edtObs->setText(s("ACERTO DE INVENTARIO"));
    QTest::mouseClick(f->BtnDarEntrada, Qt::LeftButton);
    ASSERT_GT(f->iCodGravado, 0);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    const QVariantMap l = b.Linha(s("SELECT CM_COD_EST, CM_QTD_PEC, CM_VAL_UNI, CM_VAL_TOT, CM_CUSTO_UNI, CM_CUSTO_TOT, "
                                    "CM_DAT_ENT, CM_FOR_NEC, CM_OBS, CM_COD_NF, CM_DES_ITE FROM TAB_ITE_NF WHERE CM_COD_ITE = ?"),
                                  {f->iCodGravado});
    EXPECT_EQ(l.value(s("CM_COD_EST")).toInt(), 7);
    EXPECT_EQ(l.value(s("CM_QTD_PEC")).toDouble(), 3);
    EXPECT_EQ(l.value(s("CM_VAL_UNI")).toDouble(), 10.5);
    EXPECT_EQ(l.value(s("CM_VAL_TOT")).toDouble(), 31.5);
    EXPECT_EQ(l.value(s("CM_CUSTO_UNI")).toDouble(), 10.5);
    EXPECT_EQ(l.value(s("CM_CUSTO_TOT")).toDouble(), 31.5);
    EXPECT_EQ(l.value(s("CM_DAT_ENT")).toDate(), b.dm->DataServidor());
    EXPECT_EQ(l.value(s("CM_FOR_NEC")).toString(), s("Entrada Manual"));
    EXPECT_EQ(l.value(s("CM_OBS")).toString(), s("ACERTO DE INVENTARIO"));
    EXPECT_TRUE(l.value(s("CM_COD_NF")).isNull());
    EXPECT_TRUE(l.value(s("CM_DES_ITE")).isNull());
    const QVariantMap p = b.Linha(s("SELECT CM_ENT_EST, CM_QTD_EST, CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"));
    EXPECT_EQ(p.value(s("CM_ENT_EST")).toDouble(), 8);
    EXPECT_EQ(p.value(s("CM_QTD_EST")).toDouble(), 8);
    EXPECT_EQ(p.value(s("CM_QTD_DSP")).toDouble(), 8);
}

TEST_F(FrmEntrmanualTeste, FornecedorEscolhidoEGravadoComoTexto)
{
    f->cmbFornecedor->setCurrentIndex(1);
    QTest::mouseClick(f->BtnDarEntrada, Qt::LeftButton);
    ASSERT_GT(f->iCodGravado, 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_FOR_NEC FROM TAB_ITE_NF WHERE CM_COD_ITE = ?"), {f->iCodGravado}).toString(),
              s("ZETA PECAS LTDA"));
}

TEST_F(FrmEntrmanualTeste, EscFechaSemGravar)
{
    f->edtQuantidade->DefineValor(4);
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF")).toInt(), 0);
}

// The checks of the supply exit and the entry, in their order, each window with its own texts.
TEST(JanelasManuais, ChecagensRecusamSemGravar)
{
    struct Caso {
        const char* qtd;
        const char* valor;
        const char* diz;
    };
    struct {
        const char* classe;
        const char* botao;
        const char* tabela;
        std::vector<Caso> casos;
    } janelas[] = {
        {"TFrmSaiManualInsumo", "BtnDarSaida", "TAB_INSUMO_VND",
         {{" ", "1", "Quantidade deve ser preenchida."},
          {"0", "1", "A quantidade deve ser maior que zero."},
          {"1", "", "Valor de saída deve ser preenchido."}}},
        {"TFrmEntrmanual", "BtnDarEntrada", "TAB_ITE_NF",
         {{"", "", "Quantidade deve ser preenchida."},
          {"-1", "", "A quantidade deve ser maior que zero."},
          {"2", " ", "Valor de compra deve ser preenchido."}}},
    };
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS) VALUES (7, 'PASTILHA', 'AT')"));
    for (const auto& j : janelas) {
        std::unique_ptr<QDialog> janela = Janelas::CriaModal(s(j.classe), *b.dm, nullptr, {{"iCodEst", 7}});
        auto* f = qobject_cast<TFrmMovManual*>(janela.get());
        ASSERT_TRUE(f) << j.classe;
        f->show();
        for (const Caso& c : j.casos) {
            f->edtQuantidade->setText(s(c.qtd));
            f->edtValor->setText(s(c.valor));
            QTest::mouseClick(f->findChild<QPushButton*>(s(j.botao)), Qt::LeftButton);
            ASSERT_FALSE(b.msg.ditas.isEmpty());
            EXPECT_EQ(b.msg.ditas.last().texto, s(c.diz)) << j.classe << " " << c.qtd;
            EXPECT_EQ(b.msg.ditas.last().titulo, s("Aviso"));
            EXPECT_TRUE(f->isVisible());
        }
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM %1").arg(s(j.tabela))).toInt(), 0) << j.classe;
    }
}

// A quantity with a thousandth (1,255 kg at 10,00) moves the stock and makes the total as typed,
// in each of the three windows: the lines and the counters keep three decimals.
TEST(MovimentoManual, ThousandthsOfAUnitMoveTheStockAndTheTotalAsTyped)
{
    const struct {
        const char* classe;
        const char* botao;
        const char* tabela;
        const char* quantidade; // the column of the row's quantity
        qint64 estoque;         // the stock after, in thousandths
    } janelas[] = {
        {"TFrmEntrmanual", "BtnDarEntrada", "TAB_ITE_NF", "CM_QTD_PEC", 1255},
        {"TFrmSaiManual", "BtnDarSaida", "TAB_ITE_VND", "CM_QTD_ITE", -1255},
        {"TFrmSaiManualInsumo", "BtnDarSaida", "TAB_INSUMO_VND", "CM_QTD", -1255},
    };
    for (const auto& j : janelas) {
        TTesteBanco b;
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, "
                "CM_QTD_RSV, CM_QTD_DSP) VALUES (7, 'GRAXA', 'KG', 'AT', 0, 0, 0, 0, 0)"));
        std::unique_ptr<QDialog> janela = Janelas::CriaModal(s(j.classe), *b.dm, nullptr, {{"iCodEst", 7}});
        auto* f = qobject_cast<TFrmMovManual*>(janela.get());
        ASSERT_TRUE(f) << j.classe;
        f->show();
        f->edtQuantidade->setText(s("1,255"));
        f->edtValor->setText(s("10,00"));
        QTest::mouseClick(f->findChild<QPushButton*>(s(j.botao)), Qt::LeftButton);
        ASSERT_GT(f->iCodGravado, 0) << j.classe;
        const QVariantMap l = b.Linha(s("SELECT %1 AS QTD, CM_VAL_TOT FROM %2").arg(s(j.quantidade), s(j.tabela)));
        EXPECT_EQ(std::llround(l.value(s("QTD")).toDouble() * 1000), 1255) << j.classe;
        EXPECT_EQ(std::llround(l.value(s("CM_VAL_TOT")).toDouble() * 100), 1255) << j.classe;
        EXPECT_EQ(std::llround(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7")).toDouble() * 1000), j.estoque)
            << j.classe;
    }
}

} // namespace
