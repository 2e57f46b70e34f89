// Markup and price adjustment: the price chain of each bulk operation, the product list under
// its filters, and an operation applied to a small catalogue of the test's own.
#include "products/FrmMarkup.h"
#include "products/Markup.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlError>
#include <QTableWidget>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <cmath>

using namespace Markup;

namespace {

// Compares all seven values, the result first and the expected ones second. The tiny tolerance
// only absorbs binary fractions such as 178.2, so a difference of one cent still fails. Googletest
// reports the lines of this helper, not the line that called it.
void esperaPrecos(const TPrecos& r, const TPrecos& e)
{
    EXPECT_NEAR(r.P, e.P, 1e-9);
    EXPECT_NEAR(r.A, e.A, 1e-9);
    EXPECT_NEAR(r.C, e.C, 1e-9);
    EXPECT_NEAR(r.L, e.L, 1e-9);
    EXPECT_NEAR(r.V, e.V, 1e-9);
    EXPECT_NEAR(r.D, e.D, 1e-9);
    EXPECT_NEAR(r.V2, e.V2, 1e-9);
}

// ---- the formulas -----------------------------------------------------------------------------

struct Caso {
    // Becomes part of the googletest name, so it must be unique and use only letters, digits and
    // underscores.
    const char* nome;
    TOperacao op;
    double p;
    // The cases fill this by position, as do the brace lists in the rest of the file, so a change
    // to the order of the fields would silently shift every expected number.
    TPrecos antes;  // P, A, C, L, V, D, V2
    TPrecos depois;
};

class Formulas : public ::testing::TestWithParam<Caso> {};

// Works on numbers alone, with no database: prices and a percentage go in, and the whole new chain
// comes out.
TEST_P(Formulas, CadeiaDePrecos)
{
    const Caso& c = GetParam();
    esperaPrecos(Calcula(c.op, c.antes, c.p), c.depois);
}

// In compra10 a purchase of 100 rises to 110; its 20 % makes the cost 132, the 50 % markup makes
// the sale 198, and 10 % off gives 178.2. Adjusting a later link recomputes the percentage before
// it: custo10 takes the cost to 132, so the surcharge becomes 32, and venda10 takes the sale to
// 198 over a cost of 120, so the markup becomes 65. In the 66.67 case the second price stays at
// 100, though recomputing it from the rounded discount would give 99.99.
const Caso kCasos[] = {
    {"compra10", TOperacao::AjustaCompra, 10, {100, 20, 120, 50, 180, 10, 162}, {110, 20, 132, 50, 198, 10, 178.2}},
    {"compraMenos100ZeraTudo", TOperacao::AjustaCompra, -100, {100, 20, 120, 50, 180, 10, 162}, {0, 0, 0, 0, 0, 0, 0}},
    {"compraMenos150ZeraTudo", TOperacao::AjustaCompra, -150, {100, 20, 120, 50, 180, 10, 162}, {0, 0, 0, 0, 0, 0, 0}},
    {"custo10RecalculaAcrescimo", TOperacao::AjustaCusto, 10, {100, 20, 120, 50, 180, 10, 162}, {100, 32, 132, 50, 198, 10, 178.2}},
    {"custoSemCompraZeraAcrescimo", TOperacao::AjustaCusto, 10, {0, 5, 50, 0, 50, 0, 50}, {0, 0, 55, 0, 55, 0, 55}},
    {"custoMenos100VoltaACompra", TOperacao::AjustaCusto, -100, {50, 20, 60, 0, 60, 0, 60}, {50, 0, 50, 0, 50, 0, 50}},
    {"venda10RecalculaMarkup", TOperacao::AjustaVenda, 10, {100, 20, 120, 50, 180, 10, 162}, {100, 20, 120, 65, 198, 10, 178.2}},
    {"vendaAZeroZeraVendas", TOperacao::AjustaVenda, -100, {100, 20, 120, 50, 180, 10, 162}, {100, 20, 120, 0, 0, 0, 0}},
    {"venda2SemVendaZeraDesconto", TOperacao::AjustaVenda2, 10, {0, 0, 0, 0, 0, 5, 50}, {0, 0, 0, 0, 0, 0, 55}},
    {"venda2Exemplo", TOperacao::AjustaVenda2, -10, {0, 0, 0, 0, 100, 0, 100}, {0, 0, 0, 0, 100, 10, 90}},
    // The discount matches the new second price exactly: 100 of 300 is 66,67 % off.
    {"venda2DescontoCasaComOPreco", TOperacao::AjustaVenda2, -50, {0, 0, 0, 0, 300, 0, 200}, {0, 0, 0, 0, 300, 66.67, 100}},
    {"venda2AZero", TOperacao::AjustaVenda2, -100, {0, 0, 0, 0, 100, 10, 90}, {0, 0, 0, 0, 100, 0, 0}},
    {"defineAcrCompra", TOperacao::DefineAcrCompra, 25, {100, 0, 100, 50, 150, 10, 135}, {100, 25, 125, 50, 187.5, 10, 168.75}},
    // A negative markup lowers the sale.
    {"defineAcrCompraMarkupNegativo", TOperacao::DefineAcrCompra, 10, {100, 0, 100, -10, 90, 0, 90}, {100, 10, 110, -10, 99, 0, 99}},
    {"defineAcrCustoZeroVendaIgualCusto", TOperacao::DefineAcrCusto, 0, {0, 0, 80, 25, 100, 10, 90}, {0, 0, 80, 0, 80, 10, 72}},
    {"defineAcrCusto", TOperacao::DefineAcrCusto, 30, {0, 0, 80, 25, 100, 0, 100}, {0, 0, 80, 30, 104, 0, 104}},
    {"defineDescontoAcimaDe100", TOperacao::DefineDescVenda, 150, {0, 0, 0, 0, 100, 0, 100}, {0, 0, 0, 0, 100, 150, 0}},
    {"defineDesconto", TOperacao::DefineDescVenda, 12.5, {0, 0, 0, 0, 80, 0, 80}, {0, 0, 0, 0, 80, 12.5, 70}},
    {"baseZeroNaoMuda", TOperacao::AjustaCompra, 10, {0, 20, 30, 10, 33, 0, 33}, {0, 20, 30, 10, 33, 0, 33}},
};

// Names each instance after its case, so one can be run alone with a filter such as
// Markup/Formulas.CadeiaDePrecos/compra10.
INSTANTIATE_TEST_SUITE_P(Markup, Formulas, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// The inputs are picked to tell rounding from cutting: 0.9 / 0.99 is 0.909..., which rounding
// would take to 0.91, and 0.8889 would go to 0.89. The expected 0.90 and 0.88 accept neither. The
// negative case must mirror the positive one.
TEST(Arredondamento, CentavosEQCortaOTerceiroDecimal)
{
    EXPECT_DOUBLE_EQ(R(2.345), 2.35);
    EXPECT_DOUBLE_EQ(R(-2.345), -2.35);
    EXPECT_DOUBLE_EQ(R(178.2), 178.2);
    EXPECT_DOUBLE_EQ(Q(0.9 / 0.99), 0.90);
    EXPECT_DOUBLE_EQ(Q(0.8889), 0.88);
}

// ---- the list and the bulk operations on a small catalogue ------------------------------------

class MarkupBanco : public ::testing::Test {
protected:
    TTesteBanco b;
    // Built from the database and message recorder of b, so b must stay declared above it: members
    // are constructed in the order of their declaration.
    TMarkup m{*b.dm, b.msg};

    // The codes begin at 9001 so that codigos can tell these products from others the database may
    // hold. Between them they cover a full price chain, a blank status, an inactive product, a
    // purchase of zero and a purchase that is null.
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (9101, 'BOSCH TESTE')"));
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (9201, 'MOTOR TESTE')"));
        b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (9301, 'JUNTAS TESTE', 9201)"));
        // code, description, shop code, status, maker, group, subgroup, P, A, C, L, V, D, V2
        produto(9001, "FILTRO DE OLEO", "F1", "AT", 9101, 9201, 9301, 100, 20, 120, 50, 180, 10, 162);
        // The description carries both a quote and a percent sign, the two characters that mean
        // something in SQL text and in LIKE.
        produto(9002, "O'RING 10%", "OR", "", 0, 9201, 0, 10, 0, 10, 100, 20, 0, 20);
        produto(9003, "VELA", "V1", "IN", 9101, 0, 0, 20, 0, 20, 50, 30, 0, 30);
        // Has a sale price but a purchase of zero, so it is listed, yet an operation based on the
        // purchase has nothing to work from.
        produto(9004, "ADESIVO", "A1", "AT", 0, 0, 0, 0, 0, 0, 0, 15, 0, 15);
        // No purchase value at all: never listed.
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_VAL_VND) VALUES (9005, 'SEM COMPRA', 50)"));
    }

    // Zero for the maker, group or subgroup stands for none and is stored as NULL.
    void produto(int cod, const char* des, const char* aut, const char* sta, int fab, int grp, int sub, double P,
                 double A, double C, double L, double V, double D, double V2)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT, CM_STA_TUS, CM_COD_FAB, CM_COD_GRP, "
                    "CM_COD_SUB, CM_VAL_CMP, CM_ACR_CMP, CM_VAL_CUST, CM_POR_LCR, CM_VAL_VND, CM_DES_VRJ, CM_VAL_VRJ) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // The values are bound by position, so this list must keep the order of the fourteen
        // columns named in the insert.
        for (const QVariant& v : QVariantList{cod, s(des), s(aut), s(sta), fab ? QVariant(fab) : QVariant(),
                                              grp ? QVariant(grp) : QVariant(), sub ? QVariant(sub) : QVariant(), P,
                                              A, C, L, V, D, V2})
            q.addBindValue(v);
        // Inside a helper this leaves only the helper; the test that called it goes on with the
        // failure recorded.
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    // Keeps the order in which Filtra returned the products, so the expected lists check the
    // sorting as well as the selection.
    QList<int> codigos(const TFiltro& f)
    {
        QList<int> r;
        for (const TProduto& p : m.Filtra(f))
            if (p.iCodEst >= 9000)
                r << p.iCodEst;
        return r;
    }

    // Asks the database again, so a test sees what was stored and not what a list in memory says.
    // Inactive products are included, but one with no purchase value cannot be found this way; a
    // missing product fails the test and gives back default prices.
    TPrecos lidos(int cod)
    {
        TFiltro f;
        f.bIncluiInativos = true;
        for (const TProduto& p : m.Filtra(f))
            if (p.iCodEst == cod)
                return p.precos;
        ADD_FAILURE() << "produto " << cod << " não listado";
        return {};
    }
};

TEST_F(MarkupBanco, FiltrosComoParametros)
{
    TFiltro f;
    EXPECT_EQ(codigos(f), (QList<int>{9004, 9001, 9002})); // by description, no inactive, none without purchase
    f.bIncluiInativos = true;
    EXPECT_EQ(codigos(f), (QList<int>{9004, 9001, 9002, 9003}));

    TFiltro t;
    t.sTexto = s("O'RING");  // a quote is only text
    // Also shows that a blank status counts as active, since inactive products are not asked for
    // here.
    EXPECT_EQ(codigos(t), QList<int>{9002});
    t.sTexto = s("%OLEO");   // the user's own wildcard still works
    EXPECT_EQ(codigos(t), QList<int>{9001});
    // Pasted into the statement this would be true for every row. The empty result shows that it
    // is compared as a plain description.
    t.sTexto = s("X' OR '1'='1");
    EXPECT_TRUE(codigos(t).isEmpty());
    t.pesquisaPor = TPesquisaPor::CodLoja;
    t.sTexto = s("V");
    // VELA is the only one whose shop code begins with V, and it is inactive, so it needs this to
    // appear.
    t.bIncluiInativos = true;
    EXPECT_EQ(codigos(t), QList<int>{9003});

    TFiltro fab;
    fab.sFabricante = s("BOSCH TESTE");
    fab.bIncluiInativos = true;
    EXPECT_EQ(codigos(fab), (QList<int>{9001, 9003}));
    fab.sFabricante = s("NAO EXISTE"); // an unknown maker filters nothing
    // All four listed products come back, the same as with no maker chosen.
    EXPECT_EQ(codigos(fab).size(), 4);

    TFiltro g;
    g.sGrupo = s("MOTOR TESTE");
    EXPECT_EQ(codigos(g), (QList<int>{9001, 9002}));
    g.sSubgrupo = s("JUNTAS TESTE");
    // O'RING is in the group but has no subgroup, so the narrower filter drops it.
    EXPECT_EQ(codigos(g), QList<int>{9001});
}

TEST_F(MarkupBanco, FiltroPorValor)
{
    TFiltro f;
    f.bFiltroValor = true;
    // By default the filter looks at the purchase value. ADESIVO has zero there, although its sale
    // is 15.
    f.dValor1 = f.dValor2 = 0; // both zero: the value equal to zero
    EXPECT_EQ(codigos(f), QList<int>{9004});
    f.valorPor = TValorPor::Venda;
    f.dValor1 = 20;
    f.dValor2 = 180; // inclusive
    f.ordem = TOrdem::ValorVenda;
    // The two products sit exactly on the limits, 20 and 180. VELA at 30 is in range but inactive.
    // Sorted by sale, O'RING comes first; by description it would come last.
    EXPECT_EQ(codigos(f), (QList<int>{9002, 9001}));

    double d1 = -1, d2 = -1;
    // Each refusal shows one message, while the accepted pair shows none, hence the two messages
    // counted below. The texts use a decimal comma.
    EXPECT_FALSE(m.LeLimites(s("abc"), s("1,00"), d1, d2));
    EXPECT_FALSE(m.LeLimites(s("5,00"), s("1,00"), d1, d2));
    EXPECT_TRUE(m.LeLimites(s("1,00"), s("5,00"), d1, d2));
    EXPECT_DOUBLE_EQ(d1, 1);
    EXPECT_DOUBLE_EQ(d2, 5);
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Informação"));
    EXPECT_EQ(b.msg.ditas[1].texto, s("O primeiro valor deve ser menor que o segundo."));
}

TEST_F(MarkupBanco, AjusteDeCompraGravaOsListadosEPulaBaseZero)
{
    TFiltro f;
    QList<TProduto> lista = m.Filtra(f);
    // Raising prices asks one question only; the answers are used in the order given.
    b.msg.respostas = {true};
    ASSERT_TRUE(m.Executa(TOperacao::AjustaCompra, s("10"), lista));
    esperaPrecos(lidos(9001), {110, 20, 132, 50, 198, 10, 178.2});
    // With no surcharge and a markup of 100 %, a purchase of 11 gives a cost of 11 and a sale of
    // 22.
    esperaPrecos(lidos(9002), {11, 0, 11, 100, 22, 0, 22});
    esperaPrecos(lidos(9004), {0, 0, 0, 0, 15, 0, 15}); // purchase zero: skipped
    esperaPrecos(lidos(9003), {20, 0, 20, 50, 30, 0, 30}); // not listed: untouched
    ASSERT_EQ(lista.size(), 3); // the list itself carries the new prices
    // Position 1 is FILTRO DE OLEO, because the list is sorted by description and ADESIVO comes
    // first.
    esperaPrecos(lista[1].precos, {110, 20, 132, 50, 198, 10, 178.2});
}

TEST_F(MarkupBanco, ReducaoPerguntaENaoNadaMuda)
{
    QList<TProduto> lista = m.Filtra(TFiltro{});
    // A negative percentage brings a question of its own before the usual confirmation, so a no to
    // the second must still stop everything.
    b.msg.respostas = {true, false}; // yes to reducing, no to the confirmation
    EXPECT_FALSE(m.Executa(TOperacao::AjustaVenda, s("-10"), lista));
    ASSERT_EQ(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas[0].texto,
              s("O AJUSTE DE - irá reduzir o VALOR DE VENDA dos produtos selecionados na grade. Deseja continuar?"));
    EXPECT_TRUE(b.msg.ditas[1].texto.endsWith(s("\nDeseja continuar?")));
    EXPECT_EQ(b.msg.ditas[1].titulo, s("Perguntar"));
    // Read from the database again: the refused confirmation left the prices as they were.
    esperaPrecos(lidos(9001), {100, 20, 120, 50, 180, 10, 162});
}

TEST_F(MarkupBanco, DefinirMarkupZeroPerguntaEIgualaVendaAoCusto)
{
    QList<TProduto> lista = m.Filtra(TFiltro{});
    // Zero is accepted when a markup is being defined, but it first brings a warning, so two
    // answers are needed.
    b.msg.respostas = {true, true};
    ASSERT_TRUE(m.Executa(TOperacao::DefineAcrCusto, s("0"), lista));
    EXPECT_EQ(b.msg.ditas[0].texto,
              s("O valor definido no ajuste está igual a zero. Nessa situação o VALOR DE VENDA será igual ao VALOR DE CUSTO.\nDeseja continuar?"));
    // With no markup the sale falls to the cost of 120, and the 10 % discount is then taken from
    // that, giving 108.
    esperaPrecos(lidos(9001), {100, 20, 120, 0, 120, 10, 108});
    esperaPrecos(lidos(9002), {10, 0, 10, 0, 10, 0, 10});
}

struct Recusa {
    TOperacao op;
    const char* percentual;
    const char* aviso;
};

TEST_F(MarkupBanco, RecusasNaoMudamNada)
{
    // The texts are compared whole, and the wording differs slightly between operations, with a
    // colon or a full stop in one and not in another. Zero is refused when adjusting, unlike when
    // defining, where only a negative value is.
    const Recusa recusas[] = {
        {TOperacao::AjustaCompra, "  ", "O valor do: AJUSTE DE - deve ser preenchido."},
        {TOperacao::AjustaCusto, "", "O valor do AJUSTE DE - deve ser preenchido."},
        {TOperacao::AjustaVenda, "1x", "O valor definido no: AJUSTE DE - está incorreto."},
        {TOperacao::DefineDescVenda, "abc", "O valor definido no AJUSTE DE - está incorreto."},
        {TOperacao::AjustaCompra, "0", "O AJUSTE DE - deve ser diferente de zero."},
        {TOperacao::AjustaVenda2, "0", "O AJUSTE DE - deve ser diferente de zero"},
        {TOperacao::DefineAcrCompra, "-5", "O valor definido no AJUSTE DE - não pode ser menor que zero."},
    };
    QList<TProduto> lista = m.Filtra(TFiltro{});
    for (const Recusa& r : recusas) {
        b.msg.ditas.clear();
        // Two yeses are ready so that a bad value slipping past the check would go on to write,
        // and the prices read at the end would show it. A proper refusal asks nothing: its notice
        // is the only message.
        b.msg.respostas = {true, true};
        EXPECT_FALSE(m.Executa(r.op, s(r.percentual), lista)) << r.aviso;
        ASSERT_EQ(b.msg.ditas.size(), 1) << r.aviso;
        EXPECT_EQ(b.msg.ditas[0].texto, s(r.aviso));
    }
    b.msg.ditas.clear();
    QList<TProduto> vazia;
    // The percentage is good here, so the refusal comes from the empty list alone.
    EXPECT_FALSE(m.Executa(TOperacao::AjustaCompra, s("10"), vazia));
    EXPECT_EQ(b.msg.ditas[0].texto, s("Nenhum produto selecionado na grade para ajustar o VALOR DE COMPRA."));
    TFiltro zero;
    zero.bFiltroValor = true; // only the product whose purchase is zero
    b.msg.ditas.clear();
    QList<TProduto> soZero = m.Filtra(zero);
    // The list is not empty, but its only product has a purchase of zero, so nothing in it can
    // serve as a base.
    EXPECT_FALSE(m.Executa(TOperacao::DefineAcrCompra, s("10"), soZero));
    EXPECT_TRUE(b.msg.ditas[0].texto.startsWith(s("Nenhum produto selecionado na grade com VALOR DE COMPRA maior que zero.")));
    // One check after all the refusals: any of them that wrote would show here.
    esperaPrecos(lidos(9001), {100, 20, 120, 50, 180, 10, 162});
}

TEST_F(MarkupBanco, FalhaNoMeioNaoDeixaNadaGravado)
{
    // A row the database refuses, after another row was already written, fails the whole
    // operation: nothing is kept.
    b.Sql(s("ALTER TABLE TAB_CAD_PROD ADD CONSTRAINT CK_TESTE_MARKUP CHECK (CM_COD_EST <> 9002 OR CM_VAL_CMP < 50)"));
    const QList<TProduto> lista = m.Filtra(TFiltro{});
    // The test depends on this order: 9001 must come before the row that is refused, or there
    // would be no earlier write to undo.
    ASSERT_EQ(lista.last().iCodEst, 9002);
    // Aplica takes the percentage as a number and is called without any answers prepared. The
    // failure reaches the caller as an exception.
    EXPECT_ANY_THROW(m.Aplica(TOperacao::AjustaCompra, 1000, lista));
    esperaPrecos(lidos(9001), {100, 20, 120, 50, 180, 10, 162});
    // Both rows are back to their first prices, the one already written as well as the refused
    // one.
    esperaPrecos(lidos(9002), {10, 0, 10, 100, 20, 0, 20});
}

TEST_F(MarkupBanco, MarcaInativosEAtivos)
{
    QList<TProduto> vazia;
    EXPECT_FALSE(m.Marca(true, vazia));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhum produto selecionado na grade para marcar como inativo."));

    TFiltro motor;
    motor.sGrupo = s("MOTOR TESTE");
    b.msg.respostas = {false};
    // A no to the question returns false, and the status is read from the table to show that it
    // did not change.
    EXPECT_FALSE(m.Marca(true, m.Filtra(motor)));
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_PROD WHERE CM_COD_EST = 9001")).toString(), s("AT"));
    b.msg.respostas = {true};
    ASSERT_TRUE(m.Marca(true, m.Filtra(motor)));
    // This filter leaves inactive products out, so once both of its products are marked it finds
    // none.
    EXPECT_TRUE(codigos(motor).isEmpty());
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_PROD WHERE CM_COD_EST = 9002")).toString(), s("IN"));
    TFiltro todos;
    todos.bIncluiInativos = true;
    b.msg.respostas = {true};
    // Marks in the other direction, over a list that includes inactive ones. All four end as AT,
    // even 9002, whose status began blank.
    ASSERT_TRUE(m.Marca(false, m.Filtra(todos)));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_EST IN (9001, 9002, 9003, 9004) "
                        "AND CM_STA_TUS = 'AT'")).toInt(), 4);
}

TEST_F(MarkupBanco, ValorDigitadoNaGradeECortado)
{
    double d = 0;
    ASSERT_TRUE(m.GravaValor(9001, TValorPor::Venda, s("10,999"), &d));
    // The third decimal is cut, not rounded: 10,999 would round to 11. The value handed back is
    // the one stored, so the caller can show it.
    EXPECT_DOUBLE_EQ(d, 10.99);
    EXPECT_DOUBLE_EQ(lidos(9001).V, 10.99);
    ASSERT_TRUE(m.GravaValor(9001, TValorPor::Compra, s("7"), &d));
    EXPECT_DOUBLE_EQ(lidos(9001).P, 7);
    EXPECT_FALSE(m.GravaValor(9001, TValorPor::Custo, s("abc")));
    // The refused text left the cost alone, and so did the purchase of 7 typed just before: a
    // single value is stored without recalculating the chain.
    EXPECT_DOUBLE_EQ(lidos(9001).C, 120);
}

// ---- the window ---------------------------------------------------------------------------------

TEST_F(MarkupBanco, JanelaListaEAjustaPeloMenu)
{
    // The test finds the controls by their object names, so renaming one in the window breaks it
    // here.
    auto* j = new TFrmMarkup(*b.dm);
    auto* grade = j->findChild<QTableWidget*>(s("dbgridBusca"));
    ASSERT_NE(grade, nullptr);
    // Compared with the count after the click, and not with a fixed number, since the grid may
    // also list products that are not the test's own.
    const int antes = grade->rowCount();
    j->findChild<QCheckBox*>(s("ChkIncluiInat"))->click();
    EXPECT_EQ(grade->rowCount(), antes + 1); // the inactive product joins

    auto* pesq = j->findChild<QLineEdit*>(s("EdtPesquisa"));
    pesq->setText(s("filtro"));
    // Setting the text from code does not send textEdited, so the signal is sent by hand to act as
    // typing would.
    emit pesq->textEdited(pesq->text());
    EXPECT_EQ(pesq->text(), s("FILTRO"));
    ASSERT_EQ(grade->rowCount(), 1);

    auto* fab = j->findChild<QComboBox*>(s("CmbFabri"));
    fab->setEditText(s("BOS"));
    emit fab->lineEdit()->editingFinished();
    EXPECT_EQ(fab->currentText(), s("Todos"));

    j->findChild<QLineEdit*>(s("EdtAcrescimo"))->setText(s("10"));
    // The window was given only the database, yet its question is answered from the same recorder
    // that the other tests use.
    b.msg.respostas = {true};
    j->findChild<QAction*>(s("Ajuste1"))->trigger();
    EXPECT_EQ(grade->item(0, 2)->text(), s("BOSCH TESTE"));
    // The grid has been redrawn with the new prices: 100 plus 10 % in the purchase column, and
    // 178,20 in the last one.
    EXPECT_EQ(grade->item(0, 5)->text(), s("110,00"));
    EXPECT_EQ(grade->item(0, 11)->text(), s("178,20"));
    // Moving to the row is what fills in the labels below the grid.
    grade->setCurrentCell(0, 1);
    EXPECT_EQ(j->findChild<QLabel*>(s("LblSubgrupo"))->text(), s("JUNTAS TESTE"));
    grade->item(0, 9)->setText(s("1.234,569")); // typed sale, thousands point and all
    EXPECT_EQ(grade->item(0, 9)->text(), s("1.234,56"));
    EXPECT_DOUBLE_EQ(lidos(9001).V, 1234.56);
    // Even the second price keeps its 178.2, although the sale it had been worked out from is now
    // another.
    esperaPrecos(lidos(9001), {110, 20, 132, 50, 1234.56, 10, 178.2}); // only the typed column changes

    b.msg.respostas = {true};
    j->findChild<QAction*>(s("MarcarInativos"))->trigger();
    EXPECT_EQ(grade->rowCount(), 1); // inactive ones stay listed: "Incluir Inativos" is checked
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CAD_PROD WHERE CM_COD_EST = 9001")).toString(), s("IN"));
    // The window goes before the fixture takes down the database it was built on.
    delete j;
}

} // namespace
