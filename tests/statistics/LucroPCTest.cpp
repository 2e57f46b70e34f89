// The profit per product by first-in-first-out cost: the walk over a table of cases, the list and
// totals from a real database (an order, an earlier manual exit, entries on one day), the window's
// period guard, and the print read back from its PDF.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "statistics/FrmDMImpLucroPc.h"
#include "statistics/FrmLucroPC.h"
#include "statistics/LucroPC.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using LucroPC::TEntrada;
using LucroPC::TSaida;

TEST(LucroPCCaminho, PrimeiroQueEntraPrimeiroQueSai)
{
    const QDate de(2026, 3, 1), ate(2026, 3, 31), antes(2026, 2, 10), dentro(2026, 3, 10);
    struct TCaso {
        const char* nome;
        QList<TSaida> saidas;
        QList<TEntrada> entradas;
        double lucro, compras;
    };
    const QList<TCaso> casos = {
        {"duas entradas, uma ordem", {{dentro, 3, 120}}, {{2, 20}, {3, 25}}, 55, 65},
        {"venda anterior consome a primeira", {{antes, 2, 60}, {dentro, 3, 120}}, {{2, 20}, {3, 25}}, 45, 75},
        {"saídas além das entradas", {{dentro, 5, 200}}, {{3, 10}}, 90, 30},
        {"sem entradas", {{dentro, 2, 50}}, {}, 0, 0},
        {"sem saídas", {}, {{2, 10}}, 0, 0},
        {"entrada zero passa", {{dentro, 2, 40}}, {{0, 99}, {2, 5}}, 30, 10},
        // A negative entry adds its share and leaves the output more to match.
        {"entrada negativa", {{dentro, 2, 40}}, {{3, 10}, {-1, 10}, {5, 12}}, 20, 20},
        // A textbook lot exercise: 10 @ 4, 10 @ 5; sold 8 @ 7 then 6 @ 8.
        {"lotes", {{dentro, 8, 56}, {dentro.addDays(1), 6, 48}}, {{10, 4}, {10, 5}}, 104 - (40 + 20), 60},
        {"fora do período não conta", {{ate.addDays(1), 2, 100}}, {{2, 10}}, 0, 0},
        // Tenths that empty an entry exactly: it closes, and the period's output starts on the next.
        {"décimos esvaziam a entrada",
         {{antes, 0.1, 1}, {antes, 0.1, 1}, {antes, 0.1, 1}, {antes, 0.1, 1}, {antes, 0.1, 1}, {antes, 0.1, 1},
          {antes, 0.1, 1}, {dentro, 1, 10}},
         {{0.7, 1}, {2, 3}}, 7, 3},
        {"as mesmas saídas somadas", {{antes, 0.7, 7}, {dentro, 1, 10}}, {{0.7, 1}, {2, 3}}, 7, 3},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        const LucroPC::TCaminho r = LucroPC::Caminha(c.saidas, c.entradas, de, ate);
        EXPECT_NEAR(r.dLucro, c.lucro, 1e-9);
        EXPECT_NEAR(r.dCompras, c.compras, 1e-9);
    }
}

namespace {

class TFixtureLucroPC : public ::testing::Test {
protected:
    TTesteBanco b;
    QDate hoje, de;
    int chave = 100;
    void SetUp() override
    {
        hoje = b.dm->DataServidor();
        de = QDate(hoje.year(), hoje.month(), 1);
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO PECAS MODELO'"));
        for (auto [k, des] : {std::pair{1, "AMORTECEDOR"}, {2, "BIELA"}, {3, "CORREIA"}})
            b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR, CM_COD_AUT, CM_UNI_DAD) VALUES (?, ?, ?, ?, 'UN')"),
                  {k, s(des), s("F%1").arg(k), s("L%1").arg(k)});
        // Product 1: 2 @ 20,00 then 3 @ 25,00, the same day (item order), long before; a manual
        // exit of 2 before the period, an order of 3 @ 40,00 in it.
        entrada(1, de.addDays(-40), 2, 20);
        entrada(1, de.addDays(-40), 3, 25);
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
                "CM_DAT_SAI) VALUES (1, 'MA', 1, 2, 0, 30, 60, ?)"),
              {QDateTime(de.addDays(-5), QTime(10, 0))});
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_DAT_SAI) VALUES "
                "(20, 'OS', 123, 1, 'JOSE', 'EM ABERTO', ?)"),
              {de});
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, "
                "CM_VAL_TOT, CM_VAL_LIQ, CM_SAI_OS) VALUES (21, 20, 123, 'OS', 1, 'AMORTECEDOR', 3, 40, 120, 120, ?)"),
              {de});
        // Product 2: sold without entries, stock -4. Product 3: no output in the period.
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
                "CM_DAT_SAI) VALUES (2, 'MA', 2, 4, 0, 10, 40, ?)"),
              {QDateTime(hoje, QTime(9, 0))});
        entrada(3, de.addDays(-3), 1, 7);
        b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = -4 WHERE CM_COD_EST = 2"));
    }
    void entrada(int k, const QDate& d, double q, double c)
    {
        b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_VAL_UNI, CM_VAL_TOT, CM_CUSTO_UNI, CM_CUSTO_TOT, "
                "CM_DAT_ENT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {++chave, k, q, c, q * c, c, q * c, d});
    }
};

} // namespace

TEST_F(TFixtureLucroPC, ListaETotaisDoPeriodo)
{
    const LucroPC::TResultado r = LucroPC::Calcula(*b.dm, de, hoje);
    ASSERT_EQ(r.linhas.size(), 2);
    const LucroPC::TLinha& a = r.linhas[0];
    EXPECT_EQ(a.sDescricao, s("AMORTECEDOR"));
    EXPECT_EQ(a.dVendido, 3);
    EXPECT_EQ(a.compras.Centavos(), 7500);
    EXPECT_EQ(a.vendas.Centavos(), 12000);
    EXPECT_EQ(a.lucro.Centavos(), 4500);
    const LucroPC::TLinha& bi = r.linhas[1];
    EXPECT_EQ(bi.dFaltou, 4);
    EXPECT_EQ(bi.vendas.Centavos(), 4000);
    EXPECT_EQ(bi.lucro.Centavos(), 0);
    // The totals are the sums of the rows listed.
    EXPECT_EQ(r.dVendido, 7);
    EXPECT_EQ(r.compras.Centavos(), 7500);
    EXPECT_EQ(r.vendas.Centavos(), 16000);
    EXPECT_EQ(r.lucro.Centavos(), 4500);
    // Without the earlier exit the order takes the 20,00 entry first.
    b.Sql(s("DELETE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 1"));
    const LucroPC::TResultado r2 = LucroPC::Calcula(*b.dm, de, hoje);
    EXPECT_EQ(r2.linhas[0].lucro.Centavos(), 5500);
    EXPECT_EQ(r2.linhas[0].compras.Centavos(), 6500);
    const QList<LucroPC::TDetalhe> d = LucroPC::Detalhes(*b.dm, 1, de, hoje);
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].sTipo, s("ORDEM DE SERVIÇO"));
    EXPECT_EQ(d[0].sCliente, s("JOSE"));
    EXPECT_EQ(d[0].sNumero, s("123"));
}

// Products whose keys run against their descriptions, each walking only its own entries; an
// output after the period takes nothing from the ones in it.
TEST_F(TFixtureLucroPC, CadaProdutoCaminhaSoSuasEntradas)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR, CM_COD_AUT, CM_UNI_DAD) VALUES (4, 'ALAVANCA', 'F4', 'L4', 'UN')"));
    entrada(4, de.addDays(-60), 4, 10);
    entrada(4, de.addDays(-50), 4, 12);
    const auto saida = [&](int k, const QDate& d, double q, double tot) {
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
                "CM_DAT_SAI) VALUES (?, 'MA', 4, ?, 0, ?, ?, ?)"),
              {k, q, tot / q, tot, QDateTime(d, QTime(11, 0))});
    };
    saida(40, de.addDays(-5), 2, 30);  // takes 2 @ 10,00 before the period
    saida(41, hoje, 3, 60);            // 2 @ 10,00 and 1 @ 12,00
    saida(42, hoje.addDays(1), 5, 500); // after the period
    QList<std::pair<int, int>> passos;
    const LucroPC::TResultado r = LucroPC::Calcula(*b.dm, de, hoje, [&](int i, int n) { passos << std::pair{i, n}; });
    ASSERT_EQ(r.linhas.size(), 3);
    EXPECT_EQ(r.linhas[0].sDescricao, s("ALAVANCA"));
    EXPECT_EQ(r.linhas[0].dVendido, 3);
    EXPECT_EQ(r.linhas[0].vendas.Centavos(), 6000);
    EXPECT_EQ(r.linhas[0].compras.Centavos(), 3200);
    EXPECT_EQ(r.linhas[0].lucro.Centavos(), 2800);
    EXPECT_EQ(r.linhas[1].sDescricao, s("AMORTECEDOR"));
    EXPECT_EQ(r.linhas[1].compras.Centavos(), 7500);
    EXPECT_EQ(r.linhas[1].lucro.Centavos(), 4500);
    EXPECT_EQ(r.linhas[2].sDescricao, s("BIELA"));
    EXPECT_EQ(r.linhas[2].compras.Centavos(), 0);
    EXPECT_EQ(r.linhas[2].lucro.Centavos(), 0);
    EXPECT_EQ(r.dVendido, 10);
    EXPECT_EQ(r.compras.Centavos(), 10700);
    EXPECT_EQ(r.lucro.Centavos(), 7300);
    ASSERT_EQ(passos.size(), 3);
    EXPECT_EQ(passos.last(), (std::pair{3, 3}));
}

// Before the period only how much went out counts: fractional exits, a negative entry between
// them and an entry emptied across two exits leave the period's sale on the right entry.
TEST_F(TFixtureLucroPC, SaidasAnterioresSoConsomemEntradas)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR, CM_COD_AUT, CM_UNI_DAD) VALUES (5, 'CABO', 'F5', 'L5', 'UN')"));
    entrada(5, de.addDays(-90), 0.7, 1);
    entrada(5, de.addDays(-80), -0.2, 1);
    entrada(5, de.addDays(-70), 2, 3);
    const auto saida = [&](int k, const QDate& d, double q, double tot) {
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
                "CM_DAT_SAI) VALUES (?, 'MA', 5, ?, 0, ?, ?, ?)"),
              {k, q, tot / q, tot, QDateTime(d, QTime(11, 0))});
    };
    for (int k = 0; k < 5; ++k)
        saida(50 + k, de.addDays(-10 + k), 0.1, 1);
    saida(55, de.addDays(-3), 0.3, 3); // 0.2 of the first entry, the negative one, then 0.3 of the last
    saida(56, hoje, 1, 10);            // 1 @ 3,00
    const LucroPC::TResultado r = LucroPC::Calcula(*b.dm, de, hoje, {});
    const auto l = std::find_if(r.linhas.begin(), r.linhas.end(), [](const LucroPC::TLinha& x) { return x.iCodEst == 5; });
    ASSERT_NE(l, r.linhas.end());
    EXPECT_EQ(l->compras.Centavos(), 300);
    EXPECT_EQ(l->lucro.Centavos(), 700);
}

TEST_F(TFixtureLucroPC, JanelaCalculaImprimeEGuardaOPeriodo)
{
    QTemporaryDir dir;
    TFrmLucroPC j(*b.dm);
    EXPECT_EQ(j.GrpPeriodo->Inicio(), de);
    EXPECT_EQ(j.GrpPeriodo->Fim(), hoje);
    j.BtnImprimirClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Necessário clicar em calcular antes de imprimir."));
    j.BtnCalculaClick();
    EXPECT_TRUE(j.GradeVisivel());
    EXPECT_EQ(j.lblqtdpc->text(), s("7"));
    EXPECT_EQ(j.lblTotLucro->text(), s("45,00"));
    EXPECT_EQ(j.lblTotcompras->text(), s("75,00"));
    EXPECT_EQ(j.lbltotVnd->text(), s("160,00"));
    j.MostraDetalhes(1);
    // The CSV is the grid.
    const QString csv = dir.filePath(s("lucro.csv"));
    j.BtnSalvaEmCSVClick(csv);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(texto.contains(s("AMORTECEDOR"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("45,00"))) << texto.toStdString();
    // The print of the same list.
    TFrmDMImpLucroPc m(*b.dm);
    m.Dados = j.Resultado();
    m.sDataIni = de.toString(s("dd/MM/yyyy"));
    m.sDataFim = hoje.toString(s("dd/MM/yyyy"));
    m.sQtdPc = j.lblqtdpc->text();
    m.sTotCompras = j.lblTotcompras->text();
    m.sTotLucro = j.lblTotLucro->text();
    m.sTotVnd = j.lbltotVnd->text();
    const QString pdf = dir.filePath(s("lucro.pdf"));
    ASSERT_TRUE(m.GerarPDF(pdf)) << m.Erro().toStdString();
    const QString t = Pdf::Texto(pdf);
    qsizetype pos = 0;
    for (const QString& l : {s("AUTO PECAS MODELO"), s("PEPS"), m.sDataIni, m.sDataFim, s("Compras(R$)"), s("3 0 UN AMORTECEDOR F1 L1 75,00 120,00 45,00"),
                             s("4 4 UN BIELA F2 L2 0,00 40,00 0,00"), s("Qtde. de produtos vendidos:"), s("7"), s("Lucro produtos vendidos:"),
                             s("45,00")}) {
        const qsizetype p = t.indexOf(l, pos);
        EXPECT_GE(p, 0) << l.toStdString() << "\n" << t.toStdString();
        if (p >= 0)
            pos = p;
    }
    // Another period hides the list and resets the totals; printing is refused.
    j.GrpPeriodo->datapickini->setDate(de.addDays(-1));
    j.GrpPeriodo->ConfereInicio();
    EXPECT_FALSE(j.GradeVisivel());
    EXPECT_EQ(j.lblTotLucro->text(), s("0,00"));
    j.BtnSalvaEmCSVClick(csv);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Necessário clicar em calcular antes de salvar o CSV."));
    // A start after the end is refused with the window's own words.
    j.GrpPeriodo->datapickini->setDate(hoje.addDays(1));
    j.GrpPeriodo->ConfereInicio();
    EXPECT_EQ(b.msg.ditas.last().texto, s("A data \"INÍCIO\" não pode ser maior que a data \"TÉRMINO\"."));
}
