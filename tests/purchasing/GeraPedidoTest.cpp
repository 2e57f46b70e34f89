// Orders generated from a service order: the stock situation of its products, the preparation
// order with the vehicle copied, one order per supplier keeping the unit typed for its quantity,
// the refusals of the run, and its two ends; the product picker's hand-back.
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/SqlLinhas.h"
#include "context/DMPrincipal.h"
#include "purchasing/FrmGeraPedidoProd.h"
#include "purchasing/FrmSelProdutosPedido.h"
#include "purchasing/GeraPedido.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

TEST(GeraPedidoCalculos, NeededAndToTheMaximum)
{
    struct Caso {
        double qtd, disp, nec;
    };
    for (const Caso& c : {Caso{3, 0, 3}, Caso{3, 1, 2}, Caso{3, 5, 0}, Caso{3, -2, 3}, Caso{3, 3, 0}})
        EXPECT_DOUBLE_EQ(GeraPedido::Necessaria(c.qtd, c.disp), c.nec) << c.qtd << " " << c.disp;
    EXPECT_DOUBLE_EQ(GeraPedido::ParaMaximo(0, -3), 0);
    EXPECT_DOUBLE_EQ(GeraPedido::ParaMaximo(10, 4), 6);
    EXPECT_DOUBLE_EQ(GeraPedido::ParaMaximo(10, 12), 0);
}

class GeraPedidoTeste : public ::testing::Test {
protected:
    TTesteBanco b;

    void produto(int cod, const char* des, const char* uni, double valCmp, double dsp, double max = 0)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_VAL_CMP, CM_COD_FOR, CM_MAX_EST, CM_ENT_EST, "
                "CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (?, ?, ?, 'AT', ?, 'FAB-' || ?, ?, ?, 0, ?, 0, ?)"),
              {cod, s(des), s(uni), valCmp, cod, max, dsp, dsp, dsp});
    }
    void SetUp() override
    {
        produto(1, "OLEO", "LT", 20, 0);
        produto(2, "FILTRO", "UN", 30, 1, 10);
        produto(3, "PASTILHA", "JG", 80, 5);
        b.Sql(s("INSERT INTO TAB_PROD_CONV (CM_COD_CONV, CM_COD_EST, CM_UNI_DAD_CMP, CM_FAT_CONV, CM_QTD_CONV) VALUES (1, 1, 'CX', 'M', 12)"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (4, 'DISTRIBUIDORA')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (5, 'RETIFICA')"));
        b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD, CM_ULT_VALOR) VALUES (1, 1, 4, 'D-OLEO', 18.5)"));
        b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD, CM_ULT_VALOR) VALUES (2, 2, 4, 'D-FILTRO', 28)"));
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_VEC, CM_ANO_MOD, CM_CAM_BIO, CM_COR_VEC) VALUES (71, 700, 'UNO', '2010', 'MAN', 'PRATA')"));
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_CTR_VEC) "
                "VALUES (20, 'OS', 123, 700, 'JOSE', 'EM ABERTO', 71)"));
        int pos = 21;
        for (const auto& [est, qtd] : {std::pair{1, 3.0}, std::pair{2, 3.0}, std::pair{3, 3.0}})
            b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, "
                    "CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT) VALUES (?, 20, 123, 'OC', ?, 'C', 'D', 'UN', ?, 1, 1)"),
                  {pos++, est, qtd});
    }
};

TEST_F(GeraPedidoTeste, TheOrdersProductsShowWhatIsNeeded)
{
    EXPECT_EQ(GeraPedido::ContaProdutos(*b.dm, 20, -1), 3);
    const QList<GeraPedido::TProdutoOrigem> p = GeraPedido::ProdutosOrigem(*b.dm, 20, -1);
    ASSERT_EQ(p.size(), 3);
    EXPECT_DOUBLE_EQ(p[0].dNecessaria, 3);
    EXPECT_DOUBLE_EQ(p[1].dNecessaria, 2);
    EXPECT_DOUBLE_EQ(p[2].dNecessaria, 0);
    EXPECT_EQ(p[0].iFornecedores, 1);
    EXPECT_EQ(p[2].iFornecedores, 0);
}

TEST_F(GeraPedidoTeste, ARunMakesOneOrderPerSupplierKeepingTheTypedUnit)
{
    GeraPedido::TGeracao g(*b.dm, 20, -1, 123);
    g.Inicia(s("-1:0;1:3,00;2:3,00;3:3,00;999:1,00"));
    EXPECT_EQ(g.iQtdProd, 3);
    const QVariantMap prep = b.Linha(s("SELECT * FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {g.iCodPedido});
    EXPECT_EQ(prep.value(s("CM_SIT_CAO")).toString(), s("PREPARANDO"));
    EXPECT_EQ(prep.value(s("CM_ORI_GEM")).toString(), s("SERVIÇO"));
    EXPECT_EQ(prep.value(s("CM_NUM_ORG")).toInt(), 123);
    EXPECT_EQ(prep.value(s("CM_VEC")).toString(), s("UNO"));
    EXPECT_EQ(prep.value(s("CM_CAM_BIO")).toString(), s("MAN"));
    EXPECT_EQ(prep.value(s("CM_DADOS_VEC")).toString(), s("S"));

    QList<GeraPedido::TItemPreparo> itens = g.Itens();
    ASSERT_EQ(itens.size(), 3);
    EXPECT_EQ(itens[0].sUniDadEntr, s("CX"));
    EXPECT_EQ(itens[0].sUnidades, s("CX: 1 para 12"));
    EXPECT_DOUBLE_EQ(itens[1].dParaMaximo, 9);
    g.PreencheQtd(false);
    itens = g.Itens();
    EXPECT_DOUBLE_EQ(itens[0].dQtdEntr, 3);
    EXPECT_DOUBLE_EQ(itens[1].dQtdEntr, 2);
    EXPECT_DOUBLE_EQ(itens[2].dQtdEntr, 0);
    // Three litres typed in litres, not in boxes of 12.
    g.GravaItem(itens[0].iCodItePed, 3, s("lt"));

    const QList<int> todos = {itens[0].iCodItePed, itens[1].iCodItePed, itens[2].iCodItePed};
    b.msg.respostas = {true};
    EXPECT_TRUE(g.ConfereMarcados(todos)); // asks about the zero quantity
    EXPECT_EQ(b.msg.ditas.value(0).texto,
              s("Existem produtos marcados com quantidade a pedir igual a zero que não serão incluídos no pedido.\rDeseja continuar?"));
    const int p4 = g.CriaPedido(todos, 4, s("DISTRIBUIDORA"), true);
    ASSERT_GT(p4, 0);
    const QList<QVariantMap> l4 = Sql::Linhas(b.dm->DBAUTO(), s("SELECT * FROM TAB_ITE_PED WHERE CM_COD_PED = ? ORDER BY CM_COD_EST"), {p4});
    ASSERT_EQ(l4.size(), 2);
    EXPECT_EQ(l4[0].value(s("CM_UNI_DAD_ENTR")).toString(), s("LT"));
    EXPECT_EQ(l4[0].value(s("CM_COD_PEC")).toString(), s("D-OLEO"));
    EXPECT_EQ(std::llround(l4[0].value(s("CM_VAL_TOT")).toDouble() * 100), 5550);
    EXPECT_TRUE(l4[0].value(s("CM_QTD_ORG")).isNull());
    EXPECT_EQ(std::llround(b.Valor(s("SELECT CM_TOT_PED FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {p4}).toDouble() * 100), 5550 + 5600);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_PED_PREP FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {p4}).toInt(), g.iCodPedido);

    b.msg.ditas.clear();
    EXPECT_EQ(g.CriaPedido(todos, 4, s("DISTRIBUIDORA"), true), 0);
    EXPECT_EQ(b.msg.ditas.value(0).texto, s("Já foi criado um pedido para esse fornecedor."));
    // A supplier without codes for them, by the picker: the products at their own values and codes.
    const int p5 = g.CriaPedido(todos, 5, s("RETIFICA"), false);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_PED WHERE CM_COD_PED = ?"), {p5}).toInt(), 2);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_PEC FROM TAB_ITE_PED WHERE CM_COD_PED = ? AND CM_COD_EST = 2"), {p5}).toString(), s("FAB-2"));
    EXPECT_EQ(g.Pedidos().size(), 2);

    ASSERT_TRUE(g.Conclui());
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PED WHERE CM_COD_PED = ?"), {g.iCodPedido}).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_PED WHERE CM_COD_PED = ?"), {g.iCodPedido}).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PED WHERE CM_COD_PED_PREP = ? AND CM_SIT_CAO = 'CRIADO'"), {g.iCodPedido}).toInt(), 2);
}

TEST_F(GeraPedidoTeste, RefusalsAndTheCancelLeaveNothing)
{
    GeraPedido::TGeracao g(*b.dm, 20, -1, 123);
    g.Inicia(s("-1:0;1:3,00;3:1,00"));
    const QList<GeraPedido::TItemPreparo> itens = g.Itens();
    EXPECT_FALSE(g.ConfereMarcados({}));
    EXPECT_EQ(b.msg.ditas.value(0).texto, s("Nenhum produto marcado para ser adicionado no pedido."));
    b.msg.ditas.clear();
    EXPECT_FALSE(g.Conclui());
    EXPECT_EQ(b.msg.ditas.value(0).texto, s("Nenhum pedido a ser criado. Utilize o botão: CANCELAR."));
    g.GravaItem(itens[0].iCodItePed, 0, s("CX"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(g.ConfereMarcados({itens[0].iCodItePed}));
    EXPECT_EQ(b.msg.ditas.value(1).texto, s("Nenhum produto a ser incluído."));
    g.GravaItem(itens[0].iCodItePed, 2, s("CX"));
    g.CriaPedido({itens[0].iCodItePed}, 4, s("DISTRIBUIDORA"), true);
    g.Cancela();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PED")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_PED")).toInt(), 0);
}

TEST_F(GeraPedidoTeste, ASupplierRowExpandsToTheProductsItSuppliesAndStandsForThem)
{
    b.Sql(s("UPDATE TAB_FOR_NEC_PROD SET CM_ULT_CMP = '2026-03-05' WHERE CM_COD_FOR_PROD = 2"));
    std::unique_ptr<QDialog> janela;
    auto* f = MostraJanela<TFrmGeraPedidoProd>(janela, s("TFrmGeraPedidoProd"), *b.dm, nullptr,
                                               {{"iCodOs", 20}, {"iCodVnd", -1}, {"sCodProdSel", s("-1:0;1:3,00;2:3,00;3:3,00")},
                                                {"iNumeroOrigem", 123}});
    ASSERT_NE(f, nullptr);
    // One supplier has codes for two of the three products: its row, and under it those two.
    ASSERT_EQ(f->GridFornec->topLevelItemCount(), 1);
    QTreeWidgetItem* d = f->GridFornec->topLevelItem(0);
    EXPECT_EQ(d->text(0), s("DISTRIBUIDORA"));
    EXPECT_EQ(d->text(1), s("2 de 3"));
    ASSERT_EQ(d->childCount(), 2);
    const QStringList titulos = {f->GridFornec->headerItem()->text(2), f->GridFornec->headerItem()->text(3),
                                 f->GridFornec->headerItem()->text(4), f->GridFornec->headerItem()->text(5)};
    EXPECT_EQ(titulos, (QStringList{s("Cód. no Fornecedor"), s("Descrição"), s("Última Compra\nData"), s("Última Compra\nValor")}));
    EXPECT_EQ((QStringList{d->child(0)->text(2), d->child(0)->text(3), d->child(0)->text(4), d->child(0)->text(5)}),
              (QStringList{s("D-FILTRO"), s("FILTRO"), s("05/03/2026"), s("28,00")}));
    EXPECT_EQ((QStringList{d->child(1)->text(2), d->child(1)->text(3), d->child(1)->text(4), d->child(1)->text(5)}),
              (QStringList{s("D-OLEO"), s("OLEO"), QString(), s("18,50")}));

    // "Criar Pedido" with a product's row chosen makes the order of its supplier.
    f->GridItens->item(0, 0)->setCheckState(Qt::Checked);
    f->GridFornec->setCurrentItem(d->child(1));
    f->cxButton4->click();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PED WHERE CM_COD_PED_PREP IS NOT NULL AND CM_COD_FOR = 4")).toInt(), 1);
    EXPECT_EQ(f->GridPedidos->rowCount(), 1);
}

TEST_F(GeraPedidoTeste, ThePickerHandsBackTheMarkedProductsWithTheirQuantities)
{
    std::unique_ptr<QDialog> janela;
    auto* f = MostraJanela<TFrmSelProdutosPedido>(janela, s("TFrmSelProdutosPedido"), *b.dm, nullptr, {{"iCodOs", 20}, {"iCodVnd", -1}});
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->GridProdutos->rowCount(), 3);
    f->cxButton9->click();
    EXPECT_EQ(b.msg.ditas.value(0).texto, s("Nenhum produto marcado para ser adicionado no pedido."));
    EXPECT_EQ(f->sCodProdSel, s("-1:0"));
    f->GridProdutos->item(0, 0)->setCheckState(Qt::Checked);
    f->GridProdutos->item(2, 0)->setCheckState(Qt::Checked);
    f->cxButton9->click();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(f->property("sCodProdSel").toString(), s("-1:0;1:3,00;3:3,00"));
}

} // namespace
