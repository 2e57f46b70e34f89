// An order turned into a purchase entry: the lines it gives (stock quantity by the conversion of
// the order's unit, cost per stock unit), the entry's total from the lines written, the order
// gone, the questions before; a failing last write leaving everything as it was; and the
// products' prices from each line's cost per stock unit.
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "purchasing/EfetivaPedido.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

namespace {

// Turns orders into purchase entries and then reprices products from them, checking the rows left
// in the database. Confere checks an order and asks the questions, Efetiva writes the entry and
// returns its key, and TPrecosPedido::Atualiza takes that key to update the products' prices.
// Efetiva doesn't depend on a call to Confere, so several tests go straight to it. The fixture's
// helpers insert one row each, and the calculation of prices is also tested alone, without a
// database.
class EfetivaPedidoTeste : public ::testing::Test {
protected:
    TTesteBanco b;

    // The optional values are the purchase price, the percentage added to it to give the cost, the
    // profit percentage and the sale price. Cost and stock start at zero, so the stock found after
    // an entry is exactly what the entry added.
    void produto(int cod, const char* des, const char* uni, double valCmp = 0, double acr = 0, double lcr = 0, double vnd = 0)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_VAL_CMP, CM_ACR_CMP, CM_VAL_CUST, "
                "CM_POR_LCR, CM_VAL_VND, CM_DES_VRJ, CM_VAL_VRJ, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) "
                "VALUES (?, ?, ?, 'AT', ?, ?, 0, ?, ?, 0, 0, 0, 0, 0, 0, 0)"),
              {cod, s(des), s(uni), valCmp, acr, lcr, vnd});
    }
    // Factor "M" multiplies the ordered quantity and "D" divides it: 3 CX with M 12 give 36, and 2
    // FD with D 4 give 0,5.
    void conversao(int cod, int est, const char* uni, const char* fat, double qtd)
    {
        b.Sql(s("INSERT INTO TAB_PROD_CONV (CM_COD_CONV, CM_COD_EST, CM_UNI_DAD_CMP, CM_FAT_CONV, CM_QTD_CONV) VALUES (?, ?, ?, ?, ?)"),
              {cod, est, s(uni), s(fat), qtd});
    }
    void pedido(int ped, double total)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PED (CM_COD_PED, CM_FOR_NEC, CM_NR_PED, CM_TOT_PED, CM_COD_FOR, CM_SIT_CAO, CM_ORI_GEM, CM_COD_ORG) "
                "VALUES (?, 'AUTOPEÇAS SUL', 'P-77', ?, 7, 'CRIADO', 'ESTOQUE', -1)"),
              {ped, total});
    }
    // The row itself always carries the neutral conversion M by 1, whatever its unit, so another
    // factor seen in an entry must come from a conversao row.
    void item(int ite, int ped, int est, double qtd, const char* uni, double valUni)
    {
        b.Sql(s("INSERT INTO TAB_ITE_PED (CM_COD_ITE_PED, CM_COD_PED, CM_COD_EST, CM_COD_PEC, CM_DES_ITE, CM_QTD_PEC, CM_QTD_ENTR, "
                "CM_UNI_DAD_ENTR, CM_VAL_UNI, CM_VAL_TOT, CM_FAT_CONV, CM_QTD_CONV) VALUES (?, ?, ?, 'COD', 'ITEM', ?, ?, ?, ?, ?, 'M', 1)"),
              {ite, ped, est, qtd, qtd, s(uni), valUni, qtd * valUni});
    }
    // Rounds to whole hundredths, so that amounts and quantities compare as integers without
    // binary fractions getting in the way: 0,5 becomes 50.
    qint64 cent(const QVariant& v) { return std::llround(v.toDouble() * 100); }
};

TEST_F(EfetivaPedidoTeste, LinesTakeTheStockQuantityOfTheirUnitAndTheCostPerStockUnit)
{
    produto(1, "ZERADO", "UN");
    produto(2, "OLEO", "LT");
    produto(3, "PASTILHA", "UN");
    produto(4, "GRAXA", "KG");
    produto(5, "FILTRO", "UN");
    conversao(1, 2, "CX", "M", 12);
    conversao(2, 3, "PC", "M", 2);
    conversao(3, 4, "FD", "D", 4);
    pedido(10, 999);
    item(1, 10, 1, 0, "UN", 5);      // quantity 0: left out after the question
    item(2, 10, 2, 3, "CX", 12);     // 3 boxes of 12 → 36 litres at 1,00
    item(3, 10, 3, 6, "PC", 25);     // 6 pieces of 2 → 12 units at 12,50
    item(4, 10, 4, 2, "FD", 10);     // 4 bales make one kilo → 0,5 kg
    item(5, 10, 5, 2, "XX", 7.5);    // a unit without a conversion: the ordered quantity
    item(6, 10, 999, 4, "UN", 100);  // a product deleted since
    // One answer for each question, in the order Confere asks them: first the zero quantities,
    // then the final confirmation.
    b.msg.respostas = {true, true};
    ASSERT_TRUE(EfetivaPedido::Confere(*b.dm, 10));
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Existem produtos do pedido com quantidade zerada. Esses produtos não serão incluídos na ENTRADA. "
                                      "Deseja continuar?"));
    EXPECT_EQ(b.msg.ditas[1].texto, s("Deseja efetivar o pedido nº:P-77.\rFornecedor:AUTOPEÇAS SUL.\rGerando uma entrada?"));

    const int nf = EfetivaPedido::Efetiva(*b.dm, 10, s("4711"));
    ASSERT_GT(nf, 0);
    const QVariantMap h = b.Linha(s("SELECT * FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {nf});
    EXPECT_EQ(h.value(s("CM_NR_NF")).toString(), s("4711"));
    EXPECT_EQ(h.value(s("CM_COD_FOR")).toInt(), 7);
    EXPECT_EQ(h.value(s("CM_STA_TUS")).toString(), s("EM ABERTO"));
    EXPECT_EQ(h.value(s("CM_CALC_AUTO")).toString(), s("N"));
    // 36,00 + 150,00 + 20,00 + 15,00: the lines written, not the order's 999,00.
    EXPECT_EQ(cent(h.value(s("CM_VAL_NF"))), 22100);
    EXPECT_EQ(cent(h.value(s("CM_TOT_PROD"))), 22100);

    // Expected values in hundredths, as cent() gives them.
    struct Esperado {
        int est;
        qint64 qtdPec, qtdEntr, valUni, valTot, custoUni, estoque;
    };
    // For product 2, 36 litres came from 3 boxes at 12,00, a total of 36,00 and so 1,00 a litre.
    // Product 4 shows a cost above the ordered price: 20,00 over 0,5 kg is 40,00 a kilo.
    for (const Esperado& e : {Esperado{2, 3600, 300, 1200, 3600, 100, 3600}, Esperado{3, 1200, 600, 2500, 15000, 1250, 1200},
                              Esperado{4, 50, 200, 1000, 2000, 4000, 50}, Esperado{5, 200, 200, 750, 1500, 750, 200}}) {
        const QVariantMap l = b.Linha(s("SELECT * FROM TAB_ITE_NF WHERE CM_COD_NF = ? AND CM_COD_EST = ?"), {nf, e.est});
        ASSERT_FALSE(l.isEmpty()) << e.est;
        EXPECT_EQ(cent(l.value(s("CM_QTD_PEC"))), e.qtdPec) << e.est;
        EXPECT_EQ(cent(l.value(s("CM_QTD_ENTR"))), e.qtdEntr) << e.est;
        EXPECT_EQ(cent(l.value(s("CM_VAL_UNI"))), e.valUni) << e.est;
        EXPECT_EQ(cent(l.value(s("CM_VAL_TOT"))), e.valTot) << e.est;
        EXPECT_EQ(cent(l.value(s("CM_CUSTO_UNI"))), e.custoUni) << e.est;
        EXPECT_EQ(cent(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {e.est})), e.estoque) << e.est;
    }
    // Four of the six items: the one with quantity zero and the one whose product is missing write
    // no line.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {nf}).toInt(), 4);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PED WHERE CM_COD_PED = 10")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_PED WHERE CM_COD_PED = 10")).toInt(), 0);
}

// An order with no items and one whose items all have quantity zero get different messages, and
// neither reaches a question.
TEST_F(EfetivaPedidoTeste, OrdersWithoutItemsOrQuantitiesAreRefusedBeforeAnything)
{
    produto(1, "OLEO", "LT");
    pedido(10, 0);
    EXPECT_FALSE(EfetivaPedido::Confere(*b.dm, 10));
    // value(0) gives an empty entry when nothing was said, so a missing message fails the
    // comparison instead of reading past the list.
    EXPECT_EQ(b.msg.ditas.value(0).texto, s("Nenhum PRODUTO no pedido. Para efetivar um pedido é necessário inserir ao menos um produto."));
    item(1, 10, 1, 0, "LT", 5);
    // Without this, index 0 would still hold the first refusal.
    b.msg.ditas.clear();
    EXPECT_FALSE(EfetivaPedido::Confere(*b.dm, 10));
    EXPECT_EQ(b.msg.ditas.value(0).texto, s("Não existem produtos do pedido com quantidade maior que zero. Pedido não pode ser efetivado."));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_NF")).toInt(), 0);
}

TEST_F(EfetivaPedidoTeste, AFailingLastWriteLeavesNoEntryNoStockAndTheOrder)
{
    produto(2, "OLEO", "LT");
    conversao(1, 2, "CX", "M", 12);
    pedido(10, 36);
    item(2, 10, 2, 3, "CX", 12);
    // The order's own deletion, the last write, refused by the engine.
    b.Sql(s("CREATE TRIGGER TESTE_FALHA_PED FOR TAB_CAD_PED BEFORE DELETE AS DECLARE X INTEGER; BEGIN X = 1 / 0; END"));
    // The error must reach the caller as well as undo the writes; the checks that follow cover
    // each table involved.
    EXPECT_THROW(EfetivaPedido::Efetiva(*b.dm, 10, s("4711")), TErroBanco);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_NF")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA")).toInt(), 0);
    // 3 boxes of 12 would have left 36 litres here if the stock had been kept.
    EXPECT_EQ(cent(b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 2"))), 0);
    // The items are deleted before the order itself, so finding this one shows that an earlier
    // deletion was undone too.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_PED WHERE CM_COD_PED = 10")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PED WHERE CM_COD_PED = 10")).toInt(), 1);
}

TEST(PrecosPedido, NewPricesKeepThePercentageOrTheSalePrice)
{
    // The first five numbers and manter are the input; the last four are the expected cost, sale
    // price, second price and profit percentage.
    struct Caso {
        double acr, lcr, vnd, desVrj, cmp;
        bool manter;
        double custo, venda, vrj, lucro;
    };
    // In the first row 100 plus 10% gives a cost of 110, and 50% on that gives 165. In the third,
    // 165 less 10% is 148,5. In the fourth the old sale price of 80 is dropped because it isn't
    // kept, and in the last the profit of 25% becomes 0 because the kept price equals the cost.
    const Caso casos[] = {
        {10, 50, 0, 0, 100, false, 110, 165, 165, 50},      // the figures of a box of 12 at 1.200,00
        {10, 50, 165, 0, 100, true, 110, 165, 165, 50},     // the sale kept: 165 × 100 / 110 − 100
        {10, 50, 0, 10, 100, false, 110, 165, 148.5, 50},   // the second price less its discount
        {0, 0, 80, 0, 12.5, false, 12.5, 12.5, 12.5, 0},    // no percentages: all the purchase price
        {0, 0, 0, 0, 12.5, true, 12.5, 12.5, 12.5, 0},      // sale kept but none: the cost
        {0, 25, 12.5, 0, 12.5, true, 12.5, 12.5, 12.5, 0},  // cost equal to the sale
    };
    for (const Caso& c : casos) {
        TPrecosPedido::TAtual a;
        a.dPorCmp = c.acr;
        a.dPercent = c.lcr;
        a.dValVnd = c.vnd;
        a.dDescVrj = c.desVrj;
        const TPrecosPedido::TNovos n = TPrecosPedido::Calcula(a, c.cmp, c.manter);
        // This comparison allows a few units in the last place, since percentages computed in
        // doubles need not come out exact.
        EXPECT_DOUBLE_EQ(n.dValCusto, c.custo) << c.cmp << " " << c.manter;
        EXPECT_DOUBLE_EQ(n.dValVnd, c.venda) << c.cmp << " " << c.manter;
        EXPECT_DOUBLE_EQ(n.dValVrj, c.vrj) << c.cmp << " " << c.manter;
        EXPECT_DOUBLE_EQ(n.dPercent, c.lucro) << c.cmp << " " << c.manter;
    }
}

// Product 2 goes from 90,00 to 100,00 and product 3 from 10,00 to 15,00, while product 4 keeps its
// price and must be passed over.
TEST_F(EfetivaPedidoTeste, PricesFollowTheCostPerStockUnitAndApplyToAllSilently)
{
    produto(2, "OLEO", "LT", 90, 10, 50, 0);
    produto(3, "PASTILHA", "UN", 10, 0, 100, 20);
    produto(4, "FILTRO", "UN", 12.5, 0, 0, 0);
    conversao(1, 2, "CX", "M", 12);
    pedido(10, 0);
    item(1, 10, 2, 2, "CX", 1200); // 2 boxes → 24 litres at 100,00 a litre
    item(2, 10, 3, 4, "UN", 15);
    item(3, 10, 4, 1, "UN", 12.5); // the same purchase price: no dialog
    const int nf = EfetivaPedido::Efetiva(*b.dm, 10, s("1"));
    EXPECT_EQ(cent(b.Valor(s("SELECT CM_QTD_PEC FROM TAB_ITE_NF WHERE CM_COD_NF = ? AND CM_COD_EST = 2"), {nf})), 2400);

    TPrecosPedido precos;
    int vezes = 0;
    // Takes the place of the dialog that shows the old and new purchase price; the answer is given
    // by setting fields on the object it receives.
    precos.PedeValorCmp = [&vezes](TPrecosPedido& p, const QString& sProduto, double dAnt, double dNovo) {
        ++vezes;
        EXPECT_EQ(sProduto, s("OLEO"));
        EXPECT_DOUBLE_EQ(dAnt, 90);
        EXPECT_DOUBLE_EQ(dNovo, 100); // per litre, not the 1.200,00 of a box
        p.bAplica = false;
        // Applying to all makes this one answer serve product 3 as well, so the callback runs once
        // for two changed products.
        p.bAplicaTodos = true;
        // With this set, the changes are made without the confirmation message, as the empty log
        // below shows.
        p.bAtualizarValor = true;
    };
    EXPECT_EQ(precos.Atualiza(*b.dm, nf), 2);
    EXPECT_EQ(vezes, 1);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    QVariantMap p = b.Linha(s("SELECT * FROM TAB_CAD_PROD WHERE CM_COD_EST = 2"));
    EXPECT_EQ(cent(p.value(s("CM_VAL_CMP"))), 10000);
    EXPECT_EQ(cent(p.value(s("CM_VAL_CUST"))), 11000);
    EXPECT_EQ(cent(p.value(s("CM_VAL_VND"))), 16500);
    // Equal to the sale price, as the product has no discount for the second price.
    EXPECT_EQ(cent(p.value(s("CM_VAL_VRJ"))), 16500);
    p = b.Linha(s("SELECT * FROM TAB_CAD_PROD WHERE CM_COD_EST = 3"));
    EXPECT_EQ(cent(p.value(s("CM_VAL_CMP"))), 1500);
    // Cost stays at 15,00 with nothing added, and 100% profit doubles it.
    EXPECT_EQ(cent(p.value(s("CM_VAL_VND"))), 3000);
    EXPECT_EQ(cent(b.Valor(s("SELECT CM_VAL_CMP FROM TAB_CAD_PROD WHERE CM_COD_EST = 4"))), 1250);
}

// The price dialog accepts the change, but with bAtualizarValor left alone a message still asks
// about the product.
TEST_F(EfetivaPedidoTeste, WithoutTheAutomaticBoxEachChangeIsAskedAndNoSkipsIt)
{
    produto(2, "OLEO", "LT", 90, 10, 50, 0);
    pedido(10, 0);
    item(1, 10, 2, 1, "LT", 100);
    const int nf = EfetivaPedido::Efetiva(*b.dm, 10, s("1"));
    TPrecosPedido precos;
    precos.PedeValorCmp = [](TPrecosPedido& p, const QString&, double, double) { p.bAplica = true; };
    // The no is given to that message, not to the dialog, and leaves Atualiza with a count of 0.
    b.msg.respostas = {false};
    EXPECT_EQ(precos.Atualiza(*b.dm, nf), 0);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    // The current cost and sale price are the zeros produto() stored; the new ones are 100,00 plus
    // 10%, then plus 50%.
    EXPECT_EQ(b.msg.ditas[0].texto,
              s("Deseja atualizar o valor desse produto?\r\rProduto :\rOLEO\rValor de compra atual  : 90,00\r"
                "Valor de custo atual   : 0,00\rValor de venda atual   : 0,00\r\rNovo valor de compra : 100,00\r"
                "Novo valor de custo   : 110,00\rNovo valor de venda   : 165,00"));
    EXPECT_EQ(cent(b.Valor(s("SELECT CM_VAL_CMP FROM TAB_CAD_PROD WHERE CM_COD_EST = 2"))), 9000);
}

} // namespace
