// Purchase entries: the spread of the header's amounts over the lines to the cent, the unit
// conversion and each line's cost per stock unit, the products' new prices from those costs, the
// stock counters as the entry is saved, changed and deleted, and a save that fails half-way.
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "stock/EntradaCompra.h"
#include "stock/PrecosEntrada.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

class EntradaCompra : public ::testing::Test {
protected:
    TTesteBanco b;

    void produto(int cod, const char* des, const char* uni, double acr, double lcr, double vnd, double desVrj)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_VAL_CMP, CM_ACR_CMP, "
                "CM_VAL_CUST, CM_POR_LCR, CM_VAL_VND, CM_DES_VRJ, CM_VAL_VRJ, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, "
                "CM_QTD_RSV, CM_QTD_DSP) VALUES (?, ?, ?, 'AT', 0, ?, 0, ?, ?, ?, 0, 0, 0, 0, 0, 0)"),
              {cod, s(des), s(uni), acr, lcr, vnd, desVrj});
    }
    // The five counters of a product, in cents of a unit: entered, out, on hand, reserved, available.
    std::vector<qint64> contadores(int cod)
    {
        const QVariantMap l = b.Linha(s("SELECT CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP FROM TAB_CAD_PROD "
                                        "WHERE CM_COD_EST = ?"),
                                      {cod});
        std::vector<qint64> v;
        for (const char* c : {"CM_ENT_EST", "CM_SAI_EST", "CM_QTD_EST", "CM_QTD_RSV", "CM_QTD_DSP"})
            v.push_back(std::llround(l.value(QString::fromLatin1(c)).toDouble() * 100));
        return v;
    }
    std::vector<qint64> entrou(qint64 centesimos) { return {centesimos, 0, centesimos, 0, centesimos}; }
    qint64 centavos(const QString& sql, const QVariantList& v = {}) { return std::llround(b.Valor(sql, v).toDouble() * 100); }

    static TLinhaEntrada linha(int codEst, const char* des, const char* uni, const char* uniEntr, const char* fator,
                               double conv, double qtdEntr, double valUni)
    {
        TLinhaEntrada l;
        l.iCodEst = codEst;
        l.sDesIte = s(des);
        l.sUniDad = s(uni);
        l.sUniDadEntr = s(uniEntr);
        l.sFatConv = s(fator);
        l.dQtdConv = conv;
        l.dQtdEntr = qtdEntr;
        l.dValUni = valUni;
        return l;
    }

    // Three lines worth 100,00, 60,00 and 40,00: a box of 10 pads, a case of 12 cans of oil
    // bought as 24 cans making 2 cases, and half a filter.
    TEntradaCompra entrada()
    {
        produto(1, "PASTILHA", "UN", 10, 50, 0, 0);
        produto(2, "OLEO", "CX", 0, 0, 0, 0);
        produto(3, "FILTRO", "UN", 0, 0, 120, 10);
        TEntradaCompra e;
        e.sNrNf = s("4711");
        e.dDatNf = QDate(2026, 12, 1);
        e.sForNec = s("AUTOPEÇAS SUL");
        e.iFrete = TCentavos::DeCentavos(1000);
        e.iSeguro = TCentavos::DeCentavos(500);
        e.iOutros = TCentavos::DeCentavos(333);
        e.iIcmsSt = TCentavos::DeCentavos(777);
        e.iDesconto = TCentavos::DeCentavos(201);
        e.iIpi = TCentavos::DeCentavos(150);
        e.linhas << linha(1, "PASTILHA", "UN", "CX", "M", 10, 2, 50) << linha(2, "OLEO", "CX", "LT", "D", 12, 24, 2.5)
                 << linha(3, "FILTRO", "UN", "UN", "M", 0, 0.5, 80);
        e.Rateia();
        return e;
    }
};

TEST(EntradaCompraDistribui, SharesSumToTheAmountWithTheRestOnTheLastLine)
{
    struct Caso {
        qint64 valor;
        QList<qint64> pesos;
        QList<qint64> partes;
    };
    const Caso casos[] = {
        {1000, {10, 10, 10}, {333, 333, 334}}, // 33,33 % each, the cent left over on the last
        {5, {1, 1, 1}, {2, 2, 1}},             // shares rounded up: the last gives the cent back
        {777, {50, 30, 20}, {389, 233, 155}},
        {1000, {0, 0}, {0, 0}},                // nothing to weigh by: nothing spread, no division by zero
        {1000, {}, {}},
    };
    for (const Caso& c : casos) {
        QList<qint64> partes;
        for (TCentavos p : TEntradaCompra::Distribui(TCentavos::DeCentavos(c.valor), c.pesos))
            partes << p.Centavos();
        EXPECT_EQ(partes, c.partes) << c.valor;
        qint64 soma = 0;
        for (qint64 p : partes)
            soma += p;
        if (!c.pesos.isEmpty() && c.partes != QList<qint64>(c.pesos.size(), 0))
            EXPECT_EQ(soma, c.valor);
    }
}

TEST(EntradaCompraLinha, ConversionAndCostPerStockUnit)
{
    struct Caso {
        const char* fator;
        double conv, qtdEntr, valUni;
        qint64 frete;
        double qtdPec;
        qint64 custoUni, custoTot;
    };
    const Caso casos[] = {
        {"D", 12, 24, 2.5, 0, 2, 3000, 6000},    // 24 cans make 2 cases at 12 × the can's value
        {"M", 10, 2, 50, 500, 20, 525, 10500},   // 2 boxes of 10; the freight 0,25 per unit
        {"M", 0, 3, 4, 0, 3, 400, 1200},         // a factor of 0 counts as 1
        {"M", 1, 1, 7, 100, 1, 800, 800},        // one unit carries the whole freight
        {"M", 1, 0.5, 7, 100, 0.5, 900, 450},    // half a unit carries it twice per unit, once in the line
        {"M", 1, 1.255, 10, 0, 1.255, 1000, 1255}, // thousandths of a unit enter as typed
    };
    for (const Caso& c : casos) {
        TLinhaEntrada l;
        l.sFatConv = s(c.fator);
        l.dQtdConv = c.conv;
        l.dQtdEntr = c.qtdEntr;
        l.dValUni = c.valUni;
        l.iFrete = TCentavos::DeCentavos(c.frete);
        l.Calcula();
        EXPECT_DOUBLE_EQ(l.dQtdPec, c.qtdPec) << c.fator << c.conv;
        EXPECT_EQ(l.iCustoUni.Centavos(), c.custoUni) << c.fator << c.conv;
        EXPECT_EQ(l.iCustoTot.Centavos(), c.custoTot) << c.fator << c.conv;
        EXPECT_GT(l.dQtdConv, 0);
    }
}

TEST_F(EntradaCompra, SpreadCostsToTheCentAndTheProductsNewPrices)
{
    TEntradaCompra e = entrada();
    const QList<qsizetype> novos = e.Salva(*b.dm);
    EXPECT_EQ(novos, (QList<qsizetype>{0, 1, 2}));
    ASSERT_GT(e.iCodNf, 0);

    struct Esperado {
        qint64 qtdPec, frete, seguro, outros, icmsSt, desc, valTot, custoUni, custoTot;
    };
    const Esperado esperado[] = {
        {2000, 500, 250, 167, 389, 101, 9899, 560, 11200},
        {200, 300, 150, 100, 233, 60, 5940, 3362, 6724},
        {50, 200, 100, 66, 155, 40, 3960, 8962, 4481}, // other costs: the rest of -0,01 lands here
    };
    for (int i = 0; i < 3; ++i) {
        const QVariantMap l = b.Linha(s("SELECT * FROM TAB_ITE_NF WHERE CM_COD_ITE = ?"), {e.linhas[i].iCodIte});
        const auto c = [&](const char* col) { return std::llround(l.value(QString::fromLatin1(col)).toDouble() * 100); };
        const Esperado& x = esperado[i];
        EXPECT_EQ(c("CM_QTD_PEC"), x.qtdPec) << i;
        EXPECT_EQ(c("CM_TOT_FRETE"), x.frete) << i;
        EXPECT_EQ(c("CM_TOT_SEGURO"), x.seguro) << i;
        EXPECT_EQ(c("CM_TOT_OUTROS"), x.outros) << i;
        EXPECT_EQ(c("CM_TOT_ICMS_ST"), x.icmsSt) << i;
        EXPECT_EQ(c("CM_TOT_DESC"), x.desc) << i;
        EXPECT_EQ(c("CM_VAL_TOT"), x.valTot) << i;
        EXPECT_EQ(c("CM_CUSTO_UNI"), x.custoUni) << i;
        EXPECT_EQ(c("CM_CUSTO_TOT"), x.custoTot) << i;
        EXPECT_EQ(l.value(s("CM_COD_NF")).toInt(), e.iCodNf);
        EXPECT_EQ(l.value(s("CM_DAT_ENT")).toDate(), QDate(2026, 12, 1));
        EXPECT_EQ(l.value(s("CM_FOR_NEC")).toString(), s("AUTOPEÇAS SUL"));
        EXPECT_GT(l.value(s("CM_QTD_CONV")).toDouble(), 0);
    }
    // Each spread amount sums exactly over the lines; the header holds the sums and the total.
    for (const char* col : {"CM_TOT_FRETE", "CM_TOT_SEGURO", "CM_TOT_OUTROS", "CM_TOT_ICMS_ST", "CM_TOT_DESC"}) {
        const QString sCol = QString::fromLatin1(col);
        const QString sCab = sCol == s("CM_TOT_DESC") ? s("CM_TOT_DESCONTO") : sCol;
        EXPECT_EQ(centavos(s("SELECT SUM(%1) FROM TAB_ITE_NF WHERE CM_COD_NF = ?").arg(sCol), {e.iCodNf}),
                  centavos(s("SELECT %1 FROM TAB_CAD_NF WHERE CM_COD_NF = ?").arg(sCab), {e.iCodNf}))
            << col;
    }
    const QVariantMap cab = b.Linha(s("SELECT * FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {e.iCodNf});
    EXPECT_EQ(std::llround(cab.value(s("CM_TOT_PROD")).toDouble() * 100), 20000);
    EXPECT_EQ(std::llround(cab.value(s("CM_VAL_NF")).toDouble() * 100), 22559);
    EXPECT_EQ(std::llround(cab.value(s("CM_DES_PSA")).toDouble() * 100), 1500);
    EXPECT_EQ(cab.value(s("CM_STA_TUS")).toString(), s("EM ABERTO"));
    EXPECT_EQ(cab.value(s("CM_CALC_AUTO")).toString(), s("S"));

    // The prices: the pads at once with the option on; the oil, with no markup nor profit, is
    // asked all the same (and once more as cost equals sale); the filter keeps its sale price.
    TPrecosEntrada precos;
    precos.bAuto = true;
    EXPECT_TRUE(precos.Verifica(*b.dm, 1, e.linhas[0].iCustoUni));
    EXPECT_FALSE(precos.bAuto);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    precos.bAuto = true;
    b.msg.respostas = {true, true};
    EXPECT_TRUE(precos.Verifica(*b.dm, 2, e.linhas[1].iCustoUni));
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[1].texto, s("O valor de custo é IGUAL ao valor de venda declarado na janela: CADASTRO DE PRODUTOS. "
                                      "Deseja continuar?"));
    precos.bMantemVenda = true;
    b.msg.respostas = {true};
    EXPECT_TRUE(precos.Verifica(*b.dm, 3, e.linhas[2].iCustoUni));
    ASSERT_EQ(b.msg.ditas.size(), 3);
    EXPECT_EQ(b.msg.ditas[2].texto,
              s("Deseja atualizar o valor desse produto?\r\rProduto :\rFILTRO\rValor de compra atual  : 0,00"
                "\rValor de custo atual   : 0,00\rValor de venda atual   : 120,00\r\rNovo valor de compra : 89,62"
                "\rNovo valor de custo   : 89,62\rNovo valor de venda   : 120,00"));

    struct Precos {
        int cod;
        qint64 cmp, cust, vnd, vrj, lcr;
    };
    const Precos novosPrecos[] = {
        {1, 560, 616, 924, 924, 5000},
        {2, 3362, 3362, 3362, 3362, 0},
        {3, 8962, 8962, 12000, 10800, 3390},
    };
    for (const Precos& p : novosPrecos) {
        const QVariantMap l = b.Linha(s("SELECT CM_VAL_CMP, CM_VAL_CUST, CM_VAL_VND, CM_VAL_VRJ, CM_POR_LCR FROM TAB_CAD_PROD "
                                        "WHERE CM_COD_EST = ?"),
                                      {p.cod});
        const auto c = [&](const char* col) { return std::llround(l.value(QString::fromLatin1(col)).toDouble() * 100); };
        EXPECT_EQ(c("CM_VAL_CMP"), p.cmp) << p.cod;
        EXPECT_EQ(c("CM_VAL_CUST"), p.cust) << p.cod;
        EXPECT_EQ(c("CM_VAL_VND"), p.vnd) << p.cod;
        EXPECT_EQ(c("CM_VAL_VRJ"), p.vrj) << p.cod;
        EXPECT_EQ(c("CM_POR_LCR"), p.lcr) << p.cod;
    }
    // The same cost again changes nothing and asks nothing.
    EXPECT_FALSE(precos.Verifica(*b.dm, 3, TCentavos::DeCentavos(8962)));
    EXPECT_EQ(b.msg.ditas.size(), 3);
}

TEST_F(EntradaCompra, StockCountersFollowSavingChangingAndDeleting)
{
    TEntradaCompra e = entrada();
    e.Salva(*b.dm);
    EXPECT_EQ(contadores(1), entrou(2000));
    EXPECT_EQ(contadores(2), entrou(200));
    EXPECT_EQ(contadores(3), entrou(50));

    // A bill of the old accounts for the entry.
    b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_NF, CM_VAL_REAL) VALUES (1, ?, 225.59)"), {e.iCodNf});

    // One more box of pads, the filter taken out of the entry, the oil left alone: only the
    // differences move, and the spread follows the new values.
    e.linhas[0].dQtdEntr = 3;
    e.linhas.removeAt(2);
    e.Rateia();
    const QList<qsizetype> novos = e.Salva(*b.dm);
    EXPECT_EQ(contadores(1), entrou(3000));
    EXPECT_EQ(contadores(2), entrou(200));
    EXPECT_EQ(contadores(3), entrou(0));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {e.iCodNf}).toInt(), 2);
    EXPECT_FALSE(novos.isEmpty());
    EXPECT_EQ(centavos(s("SELECT SUM(CM_TOT_FRETE) FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {e.iCodNf}), 1000);

    // A stock entry without a document counts too, and stays when the entry goes.
    b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC) VALUES (-100, 1, 4)"));
    EXPECT_EQ(contadores(1), entrou(3400));

    TEntradaCompra::Exclui(*b.dm, e.iCodNf);
    EXPECT_EQ(contadores(1), entrou(400));
    EXPECT_EQ(contadores(2), entrou(0));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_NF")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA")).toInt(), 0);

    // A product deleted with its entry lines goes, though the lines' triggers touch its row.
    b.Sql(s("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = 1"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF")).toInt(), 0);
}

// A quantity with thousandths (1,255 kg) enters the stock, the line and the totals as typed: the
// line and stock columns keep three decimals.
TEST_F(EntradaCompra, ThousandthsOfAUnitEnterTheStockAndTheTotalsAsTyped)
{
    produto(7, "GRAXA", "KG", 0, 0, 0, 0);
    TEntradaCompra e;
    e.sNrNf = s("88");
    e.dDatNf = QDate(2026, 12, 1);
    e.sForNec = s("AUTOPEÇAS SUL");
    e.iFrete = TCentavos::DeCentavos(100);
    e.linhas << linha(7, "GRAXA", "KG", "KG", "M", 1, 1.255, 10);
    e.Rateia();
    e.Salva(*b.dm);
    const auto milesimos = [this](const char* sql) { return std::llround(b.Valor(s(sql)).toDouble() * 1000); };
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 1255);
    EXPECT_EQ(milesimos("SELECT CM_ENT_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 1255);
    EXPECT_EQ(milesimos("SELECT CM_QTD_PEC FROM TAB_ITE_NF"), 1255);
    EXPECT_EQ(milesimos("SELECT CM_QTD_ENTR FROM TAB_ITE_NF"), 1255);
    EXPECT_EQ(centavos(s("SELECT CM_VAL_TOT FROM TAB_ITE_NF")), 1255);
    EXPECT_EQ(centavos(s("SELECT CM_CUSTO_TOT FROM TAB_ITE_NF")), 1355);
    EXPECT_EQ(centavos(s("SELECT CM_TOT_PROD FROM TAB_CAD_NF")), 1255);
    EXPECT_EQ(centavos(s("SELECT CM_VAL_NF FROM TAB_CAD_NF")), 1355);

    // Loaded again, the line is the one saved, and deleting the entry takes the whole of it out.
    TEntradaCompra c;
    ASSERT_TRUE(c.Carrega(*b.dm, e.iCodNf));
    EXPECT_DOUBLE_EQ(c.linhas[0].dQtdPec, 1.255);
    TEntradaCompra::Exclui(*b.dm, e.iCodNf);
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 0);
}

TEST_F(EntradaCompra, AFailureHalfWayLeavesNothing)
{
    TEntradaCompra e = entrada();
    // The last line's description does not fit its column: header and two lines were written
    // when it fails.
    e.linhas[2].sDesIte = QString(130, QLatin1Char('X'));
    EXPECT_THROW(e.Salva(*b.dm), TErroBanco);
    EXPECT_EQ(e.iCodNf, 0);
    for (const TLinhaEntrada& l : e.linhas)
        EXPECT_EQ(l.iCodIte, 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_NF")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF")).toInt(), 0);
    for (int cod : {1, 2, 3})
        EXPECT_EQ(contadores(cod), entrou(0)) << cod;

    // Mended, the same entry saves whole.
    e.linhas[2].sDesIte = s("FILTRO");
    e.Salva(*b.dm);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {e.iCodNf}).toInt(), 3);
    EXPECT_EQ(contadores(1), entrou(2000));

    // A deletion that fails on its last step gives the lines (and their stock) back.
    b.Sql(s("CREATE TABLE TESTE_REF (CM_COD_NF INTEGER REFERENCES TAB_CAD_NF (CM_COD_NF))"));
    b.Sql(s("INSERT INTO TESTE_REF VALUES (?)"), {e.iCodNf});
    EXPECT_THROW(TEntradaCompra::Exclui(*b.dm, e.iCodNf), TErroBanco);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {e.iCodNf}).toInt(), 3);
    EXPECT_EQ(contadores(1), entrou(2000));
}

// An entry another station put in a supplier payment while it was being edited keeps what was
// paid: the edit's save is refused whole, lines and stock included.
TEST_F(EntradaCompra, AnEntryPaidElsewhereWhileEditedIsNotSaved)
{
    TEntradaCompra e = entrada();
    e.Salva(*b.dm);
    const qint64 valor = centavos(s("SELECT CM_VAL_NF FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {e.iCodNf});
    for (const char* situacao : {"QUITADA", "FATURADA"}) {
        SCOPED_TRACE(situacao);
        b.Sql(s("UPDATE TAB_CAD_NF SET CM_STA_TUS = ? WHERE CM_COD_NF = ?"), {s(situacao), e.iCodNf});
        TEntradaCompra editada = e;
        editada.linhas[0].dQtdEntr = 5;
        editada.Rateia();
        try {
            editada.Salva(*b.dm);
            ADD_FAILURE() << "saved";
        } catch (const TErroBanco& erro) {
            EXPECT_EQ(erro.Mensagem(), s("Essa entrada foi incluída em um pagamento de fornecedor em outra estação; as alterações "
                                         "não foram salvas."));
        }
        EXPECT_EQ(centavos(s("SELECT CM_VAL_NF FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {e.iCodNf}), valor);
        EXPECT_EQ(contadores(1), entrou(2000));
        EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {e.iCodNf}).toString(), s(situacao));
    }
    // Open again, the same edit saves.
    b.Sql(s("UPDATE TAB_CAD_NF SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_NF = ?"), {e.iCodNf});
    e.linhas[0].dQtdEntr = 5;
    e.Rateia();
    e.Salva(*b.dm);
    EXPECT_EQ(contadores(1), entrou(5000));
}

// Two stations with the same entry open: whichever saves second saved over lines it never saw.
// A line the first removed was "saved" by the second into nothing, and a line both typed entered
// the stock twice. The second save is refused whole and says why; the first one's entry stays.
TEST_F(EntradaCompra, TheSecondOfTwoStationsEditingOneEntryIsToldAndPostsNothing)
{
    TEntradaCompra e = entrada();
    e.Salva(*b.dm);
    struct TCaso {
        const char* nome;
        void (*primeira)(TEntradaCompra&);
        void (*segunda)(TEntradaCompra&);
    };
    const TCaso casos[] = {
        {"a line removed at one station, changed at the other", [](TEntradaCompra& x) { x.linhas.removeAt(2); },
         [](TEntradaCompra& x) { x.linhas[2].dQtdEntr = 4; }},
        {"the same missing line typed at both", [](TEntradaCompra& x) { x.linhas << linha(3, "FILTRO", "UN", "UN", "M", 0, 6, 80); },
         [](TEntradaCompra& x) { x.linhas << linha(3, "FILTRO", "UN", "UN", "M", 0, 6, 80); }},
        {"one quantity changed at both", [](TEntradaCompra& x) { x.linhas[0].dQtdEntr = 3; },
         [](TEntradaCompra& x) { x.linhas[0].dQtdEntr = 4; }},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEntradaCompra a, bb;
        ASSERT_TRUE(a.Carrega(*b.dm, e.iCodNf));
        ASSERT_TRUE(bb.Carrega(*b.dm, e.iCodNf));
        c.primeira(a);
        a.Rateia();
        a.Salva(*b.dm);
        const std::vector<qint64> depoisDaPrimeira[] = {contadores(1), contadores(3)};
        const int linhasDaPrimeira = b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {e.iCodNf}).toInt();
        const qint64 valorDaPrimeira = centavos(s("SELECT CM_VAL_NF FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {e.iCodNf});
        c.segunda(bb);
        bb.Rateia();
        try {
            bb.Salva(*b.dm);
            ADD_FAILURE() << "the second station's save went through";
        } catch (const TErroBanco& erro) {
            EXPECT_EQ(erro.Mensagem(), s("Essa entrada foi alterada em outra estação enquanto estava aberta aqui; as alterações "
                                         "não foram salvas. Feche-a e abra-a de novo para ver o que foi gravado."));
        }
        EXPECT_EQ(contadores(1), depoisDaPrimeira[0]);
        EXPECT_EQ(contadores(3), depoisDaPrimeira[1]);
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = ?"), {e.iCodNf}).toInt(), linhasDaPrimeira);
        EXPECT_EQ(centavos(s("SELECT CM_VAL_NF FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {e.iCodNf}), valorDaPrimeira);
        // The first station goes on saving what it has open; opened again, the second may too.
        a.Salva(*b.dm);
        ASSERT_TRUE(bb.Carrega(*b.dm, e.iCodNf));
        bb.Rateia();
        bb.Salva(*b.dm);
    }
}

TEST(PrecosEntradaProposta, RulesOfTheProposal)
{
    struct Caso {
        TPrecosEntrada::TAtual atual;
        double custo;
        bool mantem;
        bool muda, obrigatoria;
        double compra, custoP, venda, venda2, lucro;
    };
    const Caso casos[] = {
        {{0, 10, 0, 50, 0, 0}, 10, false, true, false, 10, 11, 16.5, 0, 50},      // markup and profit
        {{5, 0, 5, 0, 5, 0}, 7.004, false, true, true, 7, 7, 7, 0, 0},            // neither: always asked
        {{9, 0, 9, 0, 20, 0}, 11, true, true, false, 11, 11, 20, 0, 81.82},       // sale kept, profit follows
        {{9, 0, 9, 0, 0, 0}, 11, true, true, false, 11, 11, 11, 0, 0},            // no sale price: sale = cost
        {{9, 0, 9, 0, 11, 0}, 11, true, true, false, 11, 11, 11, 0, 0},           // sale equal to the cost
        {{0, 0, 0, 20, 0, 10}, 10, false, true, false, 10, 10, 12, 10.8, 20},     // second price off the sale
        {{10, 10, 11, 50, 16.5, 0}, 10.004, false, false, false, 10, 0, 0, 0, 0}, // same purchase price
    };
    for (const Caso& c : casos) {
        const TPrecosEntrada::TProposta p = TPrecosEntrada::Propoe(c.atual, c.custo, c.mantem);
        EXPECT_EQ(p.bMuda, c.muda) << c.custo;
        EXPECT_EQ(p.bObrigatoria, c.obrigatoria) << c.custo;
        if (!c.muda)
            continue;
        EXPECT_DOUBLE_EQ(p.dCompra, c.compra) << c.custo;
        EXPECT_DOUBLE_EQ(p.dCusto, c.custoP) << c.custo;
        EXPECT_DOUBLE_EQ(p.dVenda, c.venda) << c.custo;
        EXPECT_DOUBLE_EQ(p.dVenda2, c.venda2) << c.custo;
        EXPECT_NEAR(p.dLucro, c.lucro, 1e-9) << c.custo;
    }
}

TEST_F(EntradaCompra, AnsweringNoLeavesTheProductAndClearsTheAutomaticOption)
{
    produto(7, "CORREIA", "UN", 10, 50, 0, 0);
    TPrecosEntrada precos;
    b.msg.respostas = {false};
    EXPECT_FALSE(precos.Verifica(*b.dm, 7, TCentavos::DeCentavos(1000)));
    EXPECT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_CMP FROM TAB_CAD_PROD WHERE CM_COD_EST = 7")).toDouble(), 0.0);

    // With the option on but no markup nor profit it is asked all the same, and then switched off.
    produto(8, "GRAXA", "UN", 0, 0, 0, 0);
    precos.bAuto = true;
    b.msg.respostas = {false};
    EXPECT_FALSE(precos.Verifica(*b.dm, 8, TCentavos::DeCentavos(1000)));
    EXPECT_EQ(b.msg.ditas.size(), 2);
    EXPECT_FALSE(precos.bAuto);

    // Yes, with the cost above the kept sale price, asks once more; its Yes writes the chain.
    produto(9, "JUNTA", "UN", 0, 0, 5, 0);
    precos.bMantemVenda = true;
    b.msg.respostas = {true, true};
    EXPECT_TRUE(precos.Verifica(*b.dm, 9, TCentavos::DeCentavos(1000)));
    ASSERT_EQ(b.msg.ditas.size(), 4);
    EXPECT_EQ(b.msg.ditas[3].texto, s("O valor de custo é MAIOR que o valor de venda declarado na janela: CADASTRO DE "
                                      "PRODUTOS. Deseja continuar?"));
    const QVariantMap l = b.Linha(s("SELECT CM_VAL_CMP, CM_VAL_CUST, CM_VAL_VND, CM_VAL_VRJ, CM_POR_LCR FROM TAB_CAD_PROD "
                                    "WHERE CM_COD_EST = 9"));
    EXPECT_EQ(std::llround(l.value(s("CM_VAL_CMP")).toDouble() * 100), 1000);
    EXPECT_EQ(std::llround(l.value(s("CM_VAL_CUST")).toDouble() * 100), 1000);
    // profit -50 %: the chain gives the sale price 5,00 back from the cost
    EXPECT_EQ(std::llround(l.value(s("CM_POR_LCR")).toDouble() * 100), -5000);
    EXPECT_EQ(std::llround(l.value(s("CM_VAL_VND")).toDouble() * 100), 500);
    EXPECT_EQ(std::llround(l.value(s("CM_VAL_VRJ")).toDouble() * 100), 500);
}

TEST(EntradaCompraDistribuiValor, OneAmountAtATimeOverTheProductsTotal)
{
    struct Caso {
        bool calcAuto;
        qint64 produtos;                // typed products total (without the automatic calculation)
        QList<double> valores;          // each line: one unit at this value
        qint64 valor;
        bool distribui;
        QList<qint64> partes;
    };
    const Caso casos[] = {
        {true, 0, {10, 10, 10}, 1000, true, {333, 333, 334}}, // 33,33 % each, the cent over on the last
        {true, 0, {10, 10, 10}, 5, true, {2, 2, 1}},          // the rest of -0,01 is taken from the last
        {false, 6000, {10, 10, 10}, 600, true, {100, 100, 400}}, // a typed base: 16,66 % each, the rest on the last
        {false, 0, {10, 10}, 600, false, {0, 0}},             // no products total: nothing to weigh by
        {true, 0, {}, 600, false, {}},                        // no line
    };
    for (const Caso& c : casos) {
        TEntradaCompra e;
        e.bCalcAuto = c.calcAuto;
        e.iProdutos = TCentavos::DeCentavos(c.produtos);
        for (double v : c.valores) {
            TLinhaEntrada l;
            l.dQtdEntr = 1;
            l.dValUni = v;
            l.Calcula();
            e.linhas << l;
        }
        EXPECT_EQ(e.DistribuiValor(TEntradaCompra::TParcela::Outros, TCentavos::DeCentavos(c.valor)), c.distribui) << c.valor;
        QList<qint64> partes;
        for (const TLinhaEntrada& l : e.linhas) {
            partes << l.iOutros.Centavos();
            EXPECT_EQ((l.iFrete + l.iSeguro + l.iDesconto + l.iIcmsSt).Centavos(), 0); // only the one amount moved
        }
        EXPECT_EQ(partes, c.partes) << c.valor;
        EXPECT_EQ(e.iOutros.Centavos(), c.distribui ? c.valor : 0) << c.valor;
        if (c.distribui)
            EXPECT_EQ(e.linhas.last().iCustoUni.Centavos(), std::llround(c.valores.last() * 100) + c.partes.last());
    }
}

TEST_F(EntradaCompra, TypedTotalsLoadingAndTheClosingStamp)
{
    TEntradaCompra e = entrada();
    e.Salva(*b.dm);
    b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_NF, CM_VAL_REAL) VALUES (1, ?, 225.59)"), {e.iCodNf});
    b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_NF, CM_VAL_REAL) VALUES (2, -5, 10)"));

    // Loaded back, the entry is as written, and saving it again changes no cost.
    TEntradaCompra c;
    ASSERT_TRUE(c.Carrega(*b.dm, e.iCodNf));
    EXPECT_FALSE(TEntradaCompra().Carrega(*b.dm, e.iCodNf + 100));
    ASSERT_EQ(c.linhas.size(), 3);
    EXPECT_TRUE(c.bCalcAuto);
    EXPECT_EQ(c.iProdutos.Centavos(), 20000);
    EXPECT_EQ(c.iValNf.Centavos(), 22559);
    EXPECT_EQ(c.iFrete.Centavos(), 1000);
    EXPECT_EQ(c.iIpi.Centavos(), 150);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(c.linhas[i].iCodIte, e.linhas[i].iCodIte);
        EXPECT_EQ(c.linhas[i].iCustoUni, e.linhas[i].iCustoUni) << i;
        EXPECT_EQ(c.linhas[i].sFatConv, e.linhas[i].sFatConv) << i;
        EXPECT_DOUBLE_EQ(c.linhas[i].dQtdPec, e.linhas[i].dQtdPec) << i;
    }
    EXPECT_EQ(c.LinhaDoProduto(2), 1);
    EXPECT_EQ(c.LinhaDoProduto(99), -1);
    EXPECT_TRUE(c.Salva(*b.dm).isEmpty());

    // Typed totals: the lines' sums no longer count, the total comes from the typed amounts.
    c.bCalcAuto = false;
    c.iProdutos = TCentavos::DeCentavos(30000);
    c.iFrete = TCentavos::DeCentavos(0);
    c.Recalcula();
    EXPECT_EQ(c.iValNf.Centavos(), 30000 + 777 + 500 + 150 + 333 - 201);
    c.sNrNf = s("NF 88");
    c.sForNec = s("AUTO PECAS SILVA");
    c.iCodFor = 7;
    c.dDatNf = QDate(2026, 12, 9);
    c.Conclui(*b.dm);
    const QVariantMap cab = b.Linha(s("SELECT * FROM TAB_CAD_NF WHERE CM_COD_NF = ?"), {c.iCodNf});
    EXPECT_EQ(cab.value(s("CM_CALC_AUTO")).toString(), s("N"));
    EXPECT_EQ(std::llround(cab.value(s("CM_TOT_PROD")).toDouble() * 100), 30000);
    EXPECT_EQ(std::llround(cab.value(s("CM_VAL_NF")).toDouble() * 100), c.iValNf.Centavos());
    EXPECT_EQ(std::llround(cab.value(s("CM_DES_PSA")).toDouble() * 100), 500);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_NF WHERE CM_COD_NF = ? AND CM_DAT_ENT = ? AND CM_FOR_NEC = ?"),
                      {c.iCodNf, QDate(2026, 12, 9), s("AUTO PECAS SILVA")})
                  .toInt(),
              3);
    const QVariantMap cta = b.Linha(s("SELECT * FROM TAB_CAD_CTA WHERE CM_COD_CTA = 1"));
    EXPECT_EQ(cta.value(s("CM_FOR_NEC")).toString(), s("AUTO PECAS SILVA"));
    EXPECT_EQ(cta.value(s("CM_COD_FOR")).toInt(), 7);
    EXPECT_EQ(cta.value(s("CM_NUM_NF")).toString(), s("NF 88"));
    // Another entry's bill is left alone.
    EXPECT_TRUE(b.Linha(s("SELECT * FROM TAB_CAD_CTA WHERE CM_COD_CTA = 2")).value(s("CM_NUM_NF")).isNull());

    // Loaded again, the typed totals stay typed.
    TEntradaCompra d;
    ASSERT_TRUE(d.Carrega(*b.dm, c.iCodNf));
    EXPECT_FALSE(d.bCalcAuto);
    EXPECT_EQ(d.iProdutos.Centavos(), 30000);
    EXPECT_EQ(d.sNrNf, s("NF 88"));
}

// The closing checks in their order: each entry below is complete but for one thing, and the
// first check that fails names it.
TEST(EntradaCompraConclusao, OPrimeiroProblemaDaEntradaEOQueAConclusaoDiz)
{
    const auto completa = [] {
        TEntradaCompra e;
        e.sNrNf = s("123");
        e.iCodFor = 5;
        e.iProdutos = TCentavos::DeCentavos(10000);
        e.iValNf = TCentavos::DeCentavos(10000);
        e.dDatNf = QDate(2026, 12, 17);
        return e;
    };
    EXPECT_TRUE(completa().ConfereConclusao().sMensagem.isEmpty());
    struct TCaso {
        const char* nome;
        void (*estraga)(TEntradaCompra&);
        const char* mensagem;
        bool bProdutos, bNumero;
    };
    const TCaso casos[] = {
        {"numero", [](TEntradaCompra& e) { e.sNrNf = s("  "); e.iCodFor = 0; }, "O número da Entrada deve ser preenchido.", false, true},
        {"fornecedor", [](TEntradaCompra& e) { e.iCodFor = -1; e.iProdutos = TCentavos::DeCentavos(0); }, "O fornecedor deve ser selecionado.", false, false},
        {"produtos", [](TEntradaCompra& e) { e.iProdutos = TCentavos::DeCentavos(0); e.iFrete = TCentavos::DeCentavos(-1); }, nullptr, true, false},
        {"icms_st", [](TEntradaCompra& e) { e.iIcmsSt = TCentavos::DeCentavos(-1); e.iFrete = TCentavos::DeCentavos(-1); },
         "O valor da Substituição tributária da entrada deve ser maior ou igual que zero.", false, false},
        {"frete", [](TEntradaCompra& e) { e.iFrete = TCentavos::DeCentavos(-1); }, "O valor do frete da entrada deve ser maior ou igual a zero.", false, false},
        {"total", [](TEntradaCompra& e) { e.iValNf = TCentavos::DeCentavos(0); e.dDatNf = QDate(); }, "O valor da entrada deve ser maior que zero.", false, false},
        {"data", [](TEntradaCompra& e) { e.dDatNf = QDate(); }, "A data da entrada deve ser preenchida.", false, false},
    };
    for (const TCaso& c : casos) {
        TEntradaCompra e = completa();
        c.estraga(e);
        const TEntradaCompra::TFalhaConclusao f = e.ConfereConclusao();
        EXPECT_FALSE(f.sMensagem.isEmpty()) << c.nome;
        if (c.mensagem)
            EXPECT_EQ(f.sMensagem, s(c.mensagem)) << c.nome;
        EXPECT_EQ(f.bProdutos, c.bProdutos) << c.nome;
        EXPECT_EQ(f.bNumero, c.bNumero) << c.nome;
    }
}
