// The price chain of the product record: purchase, add-on, cost, profit, sale, discount and second
// price follow the edit left (cut to cents, the percentages worked back out of a typed value), and
// the save recalculates the chain rounded to cents.
#include "products/CadProd.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

namespace {

using P = TCadProd::TPrecos;
using C = TCadProd::TCampoPreco;

struct TCasoCadeia {
    const char* nome;
    P antes;
    C campo;
    double valor;
    P depois;
};

class CadeiaPrecos : public ::testing::TestWithParam<TCasoCadeia> {};

TEST_P(CadeiaPrecos, SegueOCampoDeixado)
{
    const TCasoCadeia& k = GetParam();
    bool ok = false;
    const P p = TCadProd::Cadeia(k.campo, k.valor, k.antes, &ok);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(p.dValCmp, k.depois.dValCmp, 1e-9);
    EXPECT_NEAR(p.dAcrCmp, k.depois.dAcrCmp, 1e-9);
    EXPECT_NEAR(p.dValCust, k.depois.dValCust, 1e-9);
    EXPECT_NEAR(p.dPorLcr, k.depois.dPorLcr, 1e-9);
    EXPECT_NEAR(p.dValVnd, k.depois.dValVnd, 1e-9);
    EXPECT_NEAR(p.dDesVrj, k.depois.dDesVrj, 1e-9);
    EXPECT_NEAR(p.dValVrj, k.depois.dValVrj, 1e-9);
}

// Fields: purchase, add-on, cost, profit %, sale, discount %, second price.
INSTANTIATE_TEST_SUITE_P(
    Precos, CadeiaPrecos,
    ::testing::Values(
        TCasoCadeia{"AcrescimoCortaOCusto", {10, 0, 10, 0, 10, 0, 10}, C::AcrescimoCompra, 15.55, {10, 15.55, 11.55, 0, 11.55, 0, 11.55}},
        TCasoCadeia{"AcrescimoNegativo", {200, 0, 200, 50, 300, 10, 270}, C::AcrescimoCompra, -10, {200, -10, 180, 50, 270, 10, 243}},
        TCasoCadeia{"CompraComLucroEDesconto", {0, 20, 0, 50, 0, 10, 0}, C::Compra, 100, {100, 20, 120, 50, 180, 10, 162}},
        TCasoCadeia{"CustoSemCompra", {0, 0, 0, 0, 0, 0, 0}, C::Custo, 50, {50, 0, 50, 0, 50, 0, 50}},
        TCasoCadeia{"CustoComCompraDaOAcrescimo", {40, 0, 40, 100, 80, 0, 80}, C::Custo, 50, {40, 25, 50, 100, 100, 0, 100}},
        TCasoCadeia{"CustoZeradoComCompra", {40, 10, 44, 50, 66, 0, 66}, C::Custo, 0, {40, -100, 0, 50, 0, 0, 0}},
        TCasoCadeia{"CustoZeradoTomaAVenda", {0, 0, 44, 50, 66, 0, 66}, C::Custo, 0, {66, 0, 66, 0, 66, 0, 66}},
        TCasoCadeia{"LucroRefazVendas", {10, 0, 10, 0, 10, 5, 9.5}, C::Lucro, 33.333, {10, 0, 10, 33.333, 13.33, 5, 12.66}},
        TCasoCadeia{"VendaZeradaSemCusto", {0, 0, 0, 0, 25, 10, 22.5}, C::Venda, 0, {0, 0, 0, 0, 0, 10, 0}},
        TCasoCadeia{"VendaZeradaComCusto", {40, 0, 40, 50, 60, 0, 60}, C::Venda, 0, {40, 0, 40, -100, 0, 0, 0}},
        TCasoCadeia{"VendaSemCustoViraCusto", {0, 0, 0, 0, 0, 0, 0}, C::Venda, 30, {0, 0, 30, 0, 30, 0, 30}},
        TCasoCadeia{"Venda2AcimaDaVenda", {0, 0, 0, 0, 100, 0, 100}, C::Venda2, 110, {0, 0, 0, 0, 100, -10, 110}},
        TCasoCadeia{"Venda2AbaixoDaVenda", {0, 0, 0, 0, 100, 0, 100}, C::Venda2, 90, {0, 0, 0, 0, 100, 10, 90}},
        TCasoCadeia{"Venda2Zerada", {0, 0, 0, 0, 100, 10, 90}, C::Venda2, 0, {0, 0, 0, 0, 100, 0, 100}},
        TCasoCadeia{"Venda2SemVenda", {0, 0, 0, 0, 0, 0, 0}, C::Venda2, 15, {0, 0, 0, 0, 0, 0, 15}},
        TCasoCadeia{"DescontoCorta", {0, 0, 0, 0, 13.33, 0, 13.33}, C::Desconto, 7.5, {0, 0, 0, 0, 13.33, 7.5, 12.33}}),
    [](const ::testing::TestParamInfo<TCasoCadeia>& i) { return std::string(i.param.nome); });

TEST(CadeiaPrecosCorte, CortaNuncaArredonda)
{
    EXPECT_DOUBLE_EQ(TCadProd::RecalcValCusto(13.3399, 0), 13.33);
    EXPECT_DOUBLE_EQ(TCadProd::RecalcValVenda(10, 9.99), 10.99);
    EXPECT_DOUBLE_EQ(TCadProd::RecalcValVenda2(10.99, 50), 5.49);
}

TEST(CadeiaPrecosSalvar, ArredondaACadeiaInteira)
{
    // 10,00 + 15,55 % is 11,555: 11,56 at save, and the sale and second price follow from it.
    const P p = TCadProd::RecalcProd({10, 15.55, 11.55, 100, 23.10, 10, 20.79});
    EXPECT_DOUBLE_EQ(p.dValCust, 11.56);
    EXPECT_DOUBLE_EQ(p.dValVnd, 23.12);
    EXPECT_DOUBLE_EQ(p.dValVrj, 20.81);
    // With no purchase value the typed cost stays; with no cost the typed sale stays, cut.
    const P q = TCadProd::RecalcProd({0, 0, 0, 0, 10.999, 0, 0});
    EXPECT_DOUBLE_EQ(q.dValVnd, 10.99);
    EXPECT_DOUBLE_EQ(q.dValVrj, 11.0); // rounded from the sale before its cut, as the save does it
}

TEST(CadeiaPrecosSalvar, UmValorDigitadoFicaQuandoOPercentualGuardadoEODele)
{
    struct Caso {
        const char* nome;
        P antes;
        double cust, vnd, vrj;
    };
    const Caso casos[] = {
        // 270,00 over 199,99 is 35,0067 %, kept 35,01, which would give 270,01.
        {"venda digitada", {0, 0, 199.99, 35.01, 270, 0, 270}, 199.99, 270, 270},
        // The same for a cost typed over its purchase value.
        {"custo digitado", {199.99, 35.01, 270, 0, 270, 0, 270}, 270, 270, 270},
        // 2.410,00 from 2.700,00 is 10,7407 % off, kept 10,74, which would give 2.410,02.
        {"venda 2 digitada", {0, 0, 2000, 35, 2700, 10.74, 2410}, 2000, 2700, 2410},
        // A margin that is not the price's own still reprices it.
        {"margem mudada", {0, 0, 199.99, 40, 270, 0, 270}, 199.99, 279.99, 279.99},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const P p = TCadProd::RecalcProd(c.antes);
        EXPECT_DOUBLE_EQ(p.dValCust, c.cust);
        EXPECT_DOUBLE_EQ(p.dValVnd, c.vnd);
        EXPECT_DOUBLE_EQ(p.dValVrj, c.vrj);
    }
}

class CadProdPrecos : public ::testing::Test {
protected:
    TTesteBanco b;
    TCadProd c{*b.dm};
};

TEST_F(CadProdPrecos, SaidaDosCamposESalvar)
{
    ASSERT_TRUE(c.Insere());
    c.DefineCampo(QStringLiteral("CM_DES_PROD"), QStringLiteral("JUNTA"));
    bool ok = false;
    c.SaiPreco(C::Compra, 10, &ok);
    ASSERT_TRUE(ok);
    P p = c.SaiPreco(C::AcrescimoCompra, 15.55, &ok);
    EXPECT_DOUBLE_EQ(p.dValCust, 11.55);
    EXPECT_DOUBLE_EQ(c.Numero(QStringLiteral("CM_VAL_CUST")), 11.55);
    c.SaiPreco(C::Lucro, 100, &ok);
    ASSERT_TRUE(c.Salva());
    const int cod = c.Codigo();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_VAL_CUST || '|' || CM_VAL_VND || '|' || CM_VAL_VRJ FROM TAB_CAD_PROD "
                                     "WHERE CM_COD_EST = %1").arg(cod)).toString(),
              QStringLiteral("11.56|23.12|23.12"));
    // Leaving an edit with its number unchanged starts no edit.
    c.SaiPreco(C::Venda, 23.12, &ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(c.Pendente());
    c.SaiPreco(C::Venda, 30, &ok);
    EXPECT_TRUE(c.Pendente());
    EXPECT_NEAR(c.Numero(QStringLiteral("CM_POR_LCR")), 30 * 100 / 11.56 - 100, 1e-9);
}

} // namespace
