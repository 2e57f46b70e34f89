// PIS and COFINS of a line being prepared: the product's own row, the standard row or the fill-in
// defaults, by percentage of the line's base or by value per unit of the quantity sold; the ST
// groups of an NF-e (none on an NFC-e); services without defaults; an amount that goes to 0 with
// its base; and which panels the line page shows for a calculation kind. From the day the
// contributions are extinguished a document's lines get neither.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RegrasPisCofinsNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

class RegrasPisCofinsNFe : public ::testing::Test {
protected:
    TTesteBanco b;
    std::optional<TPrepNFe> prep;

    void SetUp() override
    {
        FixturaNFe::Empresa(*b.dm);
        FixturaNFe::ImpostosNFe(*b.dm);
        // The "SAÍDA" defaults with a mode of each kind; no row of the other uses, none of the NFC-e.
        FixturaNFe::Padrao(*b.dm, s("SAÍDA"));
        b.Sql(s("UPDATE TAB_PADROES_NFE SET CM_CST_PIS = '49', CM_CALCULO_PIS = 'Percentual', CM_PERCENT_PIS = 0.65, "
                "CM_CALCULO_PISST = 'Não calcular', CM_CST_COFINS = '50', CM_CALCULO_COFINS = 'Valor', CM_VALOR_COFINS = 0.25, "
                "CM_CALCULO_COFINSST = 'Percentual', CM_PERCENT_COFINSST = 1 WHERE CM_TIPO = 'SAÍDA'"));
        ASSERT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PADROES_NFE")).toInt(), 1);
        // A missing default is not told here: the cases read what the fill-in does without one.
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_INF_PREENCHE_NFE = 'N', CM_INF_PREENCHE_NFCE = 'N'"));
        ASSERT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PADROES_NFCE")).toInt(), 0);
        prep.emplace(*b.dm);
    }

    // A document of the last days of the PIS and COFINS unless dated otherwise.
    void documento(const char* modelo, const QDate& dEmissao = QDate(2026, 12, 31))
    {
        ASSERT_TRUE(FixturaNFe::DocumentoLote(*prep, s(modelo), dEmissao));
    }
    TRegistroNFe& produto(int iCodEst, double dQtd, double dValTot)
    {
        return FixturaNFe::LinhaNova(*prep, false, iCodEst, dQtd, dValTot);
    }
    TRegistroNFe& servico(int iCodSv, double dQtd, double dValTot)
    {
        return FixturaNFe::LinhaNova(*prep, true, iCodSv, dQtd, dValTot);
    }
    void nfcePadrao(const char* cstPis)
    {
        b.Sql(s("INSERT INTO TAB_PADROES_NFCE (CM_COD_PADROES_NFCE, CM_CST_PIS, CM_CALCULO_PIS, CM_PERCENT_PIS, CM_VALOR_PIS, "
                "CM_CST_COFINS, CM_CALCULO_COFINS, CM_PERCENT_COFINS, CM_VALOR_COFINS) VALUES (?, ?, 'Percentual', 1.65, 0, '-1', "
                "'Percentual', 7.6, 0)"),
              {b.dm->Incrementa(s("TAB_PADROES_NFCE"), s("CM_COD_PADROES_NFCE")), s(cstPis)});
    }
};

// The columns of one group as a text, so a case shows every column at once.
QString GrupoRegrasPisCofins(const TRegistroNFe& l, const char* cst, const char* tipo, const char* bc, const char* alq, const char* qtd,
                            const char* reais, const char* tot)
{
    auto v = [&](const char* c) -> QString {
        if (!c)
            return s("-");
        return l.Nulo(s(c)) ? s("null") : l.Valor(s(c)).toString();
    };
    return QStringList{v(cst), v(tipo), v(bc), v(alq), v(qtd), v(reais), v(tot)}.join(QLatin1Char(' '));
}

QString PisRegrasPisCofins(const TRegistroNFe& l)
{
    return GrupoRegrasPisCofins(l, "CM_CST_PIS", "CM_TIP_CALC_PIS", "CM_BC_PIS", "CM_ALQ_PIS", "CM_QTD_PIS", "CM_ALQ_REAIS_PIS", "CM_TOT_PIS");
}
QString CofinsRegrasPisCofins(const TRegistroNFe& l)
{
    return GrupoRegrasPisCofins(l, "CM_CST_COFINS", "CM_TIP_CALC_COFINS", "CM_BC_COFINS", "CM_ALQ_COFINS", "CM_QTD_COFINS",
                               "CM_ALQ_REAIS_COFINS", "CM_TOT_COFINS");
}
QString PisSTRegrasPisCofins(const TRegistroNFe& l)
{
    return GrupoRegrasPisCofins(l, nullptr, "CM_TIP_CALC_PIS_ST", "CM_BC_PIS_ST", "CM_ALQ_PIS_ST", "CM_QTD_PIS_ST", "CM_ALQ_REAIS_PIS_ST",
                               "CM_TOT_PIS_ST");
}
QString CofinsSTRegrasPisCofins(const TRegistroNFe& l)
{
    return GrupoRegrasPisCofins(l, nullptr, "CM_TIP_CALC_COFINS_ST", "CM_BC_COFINS_ST", "CM_ALQ_COFINS_ST", "CM_QTD_CONFIS_ST",
                               "CM_ALQ_REAIS_COFINS_ST", "CM_TOT_COFINS_ST");
}

} // namespace

// Columns: CST, kind, base, rate, quantity, value per unit, amount.
TEST_F(RegrasPisCofinsNFe, ProdutoPorRegistroOuPadroes)
{
    documento("55");
    struct Caso {
        const char* caso;
        int iCodEst;
        double dQtd, dValTot;
        const char *pis, *cofins, *pisST, *cofinsST;
    };
    const Caso casos[] = {
        {"standard rows by percentage; ST by value and by percentage", FixturaNFe::kProdImpPadrao, 3, 200,
         "01 1 200 1.65 null null 3.3", "01 1 200 7.6 null null 15.2", "- 2 null null 3 0.05 0.15", "- 1 200 3 null null 6"},
        {"own rows by value per unit, not rounded further than the column", FixturaNFe::kProdImpProprio, 3, 90,
         "03 2 null null 3 0.1 0.3", "03 2 null null 3 0.2 0.6", "- 1 90 2 null null 1.8", "- 2 null null 3 0.3 0.9"},
        {"no own row: the defaults of the document's kind", FixturaNFe::kProdImpSemLinhas, 2, 100,
         "49 1 100 0.65 null null 0.65", "50 2 null null 2 0.25 0.5", "- null null null null null null", "- 1 100 1 null null 1"},
        {"a line typed in without product: the defaults", -1, 2, 100,
         "49 1 100 0.65 null null 0.65", "50 2 null null 2 0.25 0.5", "- null null null null null null", "- 1 100 1 null null 1"},
        {"a product that is not there: the defaults", 999999, 2, 100,
         "49 1 100 0.65 null null 0.65", "50 2 null null 2 0.25 0.5", "- null null null null null null", "- 1 100 1 null null 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        TRegistroNFe& l = produto(c.iCodEst, c.dQtd, c.dValTot);
        prep->PisCofins().PreenchePIS(l);
        prep->PisCofins().PreencheCOFINS(l);
        EXPECT_EQ(PisRegrasPisCofins(l), s(c.pis));
        EXPECT_EQ(CofinsRegrasPisCofins(l), s(c.cofins));
        EXPECT_EQ(PisSTRegrasPisCofins(l), s(c.pisST));
        EXPECT_EQ(CofinsSTRegrasPisCofins(l), s(c.cofinsST));
        // What the line keeps is what the table stores.
        prep->GravaProduto(l);
        const QVariantMap gravada = b.Linha(s("SELECT CM_TOT_PIS, CM_QTD_CONFIS_ST FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {l.Chave()});
        EXPECT_EQ(TCentavos::DeColuna(gravada.value(s("CM_TOT_PIS"))), l.Centavos(s("CM_TOT_PIS")));
    }
}

// A base that went to 0 leaves no amount behind (the kind, base and rate stay as they were).
TEST_F(RegrasPisCofinsNFe, BaseZeroZeraOValor)
{
    documento("55");
    TRegistroNFe& l = produto(FixturaNFe::kProdImpPadrao, 3, 200);
    prep->PisCofins().PreenchePIS(l);
    prep->PisCofins().PreencheCOFINS(l);
    ASSERT_EQ(PisRegrasPisCofins(l), s("01 1 200 1.65 null null 3.3"));
    l.DefineNumero(s("CM_VAL_TOT"), 0);
    l.Define(s("CM_CST_PIS"), s("99"));
    l.DefineNumero(s("CM_QTD_VND"), 0);
    prep->PisCofins().PreenchePIS(l);
    prep->PisCofins().PreencheCOFINS(l);
    EXPECT_EQ(PisRegrasPisCofins(l), s("01 1 200 1.65 null null 0"));
    EXPECT_EQ(CofinsRegrasPisCofins(l), s("01 1 200 7.6 null null 0"));
    EXPECT_EQ(PisSTRegrasPisCofins(l), s("- 2 null null 3 0.05 0"));
    EXPECT_EQ(CofinsSTRegrasPisCofins(l), s("- 1 200 3 null null 0"));
}

// The defaults' modes: "Não calcular" sets the code alone; no defaults row leaves PIS untouched.
TEST_F(RegrasPisCofinsNFe, PadroesNaoCalcularESemPadrao)
{
    documento("55");
    b.Sql(s("UPDATE TAB_PADROES_NFE SET CM_CALCULO_PIS = 'Não calcular', CM_CALCULO_COFINS = 'Não calcular'"));
    TRegistroNFe& l = produto(FixturaNFe::kProdImpSemLinhas, 2, 100);
    prep->PisCofins().PreenchePIS(l);
    prep->PisCofins().PreencheCOFINS(l);
    EXPECT_EQ(PisRegrasPisCofins(l), s("49 null null null null null null"));
    EXPECT_EQ(CofinsRegrasPisCofins(l), s("50 null null null null null null"));

    prep->sPadrao = s("DEVOLUÇÃO"); // no row of that use
    prep->bAvisaPadrao = false;      // the missing default was told already
    TRegistroNFe& d = produto(FixturaNFe::kProdImpSemLinhas, 2, 100);
    prep->PisCofins().PreenchePIS(d);
    EXPECT_EQ(PisRegrasPisCofins(d), s("null null null null null null null"));
    EXPECT_EQ(PisSTRegrasPisCofins(d), s("- null null null null null null"));
}

// COFINS takes the percentage kind from its own row before it looks at the rate; PIS only with
// an amount. Service lines use the services' registers and have no defaults.
TEST_F(RegrasPisCofinsNFe, Servicos)
{
    documento("55");
    struct Caso {
        const char* caso;
        int iCodSv;
        double dQtd, dValTot;
        const char *pis, *cofins;
    };
    const Caso casos[] = {
        {"standard rows of services", FixturaNFe::kSvImpISS, 1, 200, "01 1 200 0.65 null null 1.3", "01 1 200 3 null null 6"},
        {"own rows: PIS by value, COFINS by percentage", FixturaNFe::kSvImpProprio, 2, 150, "02 2 null null 2 0.5 1",
         "02 1 150 1 null null 1.5"},
        {"own rows on a base of 0: COFINS still takes its kind", FixturaNFe::kSvImpProprio, 0, 0, "02 null null null null null 0",
         "02 1 null null null null 0"},
        {"no rows and no defaults for services", FixturaNFe::kSvImpSemLinhas, 1, 100, "null null null null null null null",
         "null null null null null null null"},
        {"a service that is not there", 999999, 1, 100, "null null null null null null null", "null null null null null null null"},
        {"a line without service", -1, 1, 100, "null null null null null null null", "null null null null null null null"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        TRegistroNFe& l = servico(c.iCodSv, c.dQtd, c.dValTot);
        prep->PisCofins().PreenchePISSV(l);
        prep->PisCofins().PreencheCOFINSSV(l);
        EXPECT_EQ(PisRegrasPisCofins(l), s(c.pis));
        EXPECT_EQ(CofinsRegrasPisCofins(l), s(c.cofins));
        EXPECT_EQ(PisSTRegrasPisCofins(l), s("- null null null null null null"));
    }
}

// An NFC-e has no ST and takes its one defaults row, whose "-1" is a situation not informed.
TEST_F(RegrasPisCofinsNFe, NFCe)
{
    documento("65");
    nfcePadrao("07");
    TRegistroNFe& l = produto(FixturaNFe::kProdImpPadrao, 3, 200);
    prep->PisCofins().PreenchePIS(l);
    prep->PisCofins().PreencheCOFINS(l);
    EXPECT_EQ(PisRegrasPisCofins(l), s("01 1 200 1.65 null null 3.3"));
    EXPECT_EQ(PisSTRegrasPisCofins(l), s("- null null null null null null"));
    EXPECT_EQ(CofinsSTRegrasPisCofins(l), s("- null null null null null null"));

    TRegistroNFe& d = produto(FixturaNFe::kProdImpSemLinhas, 1, 100);
    prep->PisCofins().PreenchePIS(d);
    prep->PisCofins().PreencheCOFINS(d);
    EXPECT_EQ(PisRegrasPisCofins(d), s("07 1 100 1.65 null null 1.65"));
    EXPECT_EQ(CofinsRegrasPisCofins(d), s("null null null null null null null")); // "-1": no COFINS default

    b.Sql(s("UPDATE TAB_PADROES_NFCE SET CM_CST_PIS = '-1'"));
    TRegistroNFe& n = produto(FixturaNFe::kProdImpSemLinhas, 1, 100);
    prep->PisCofins().PreenchePIS(n);
    EXPECT_EQ(PisRegrasPisCofins(n), s("null null null null null null null"));
}

// From the day the contributions are extinguished (2027-01-01) no fill-in gives a line PIS or
// COFINS, whatever register or default would have given them the day before, and a line filled
// before the date was moved keeps none of it.
// From the extinction an NF-e's line keeps the code of the groups without values its note
// carries (08 for this regular company), with nothing in them; an NFC-e's line keeps nothing.
TEST_F(RegrasPisCofinsNFe, DesdeAExtincaoNenhumaLinhaTemPisNemCofins)
{
    const char* const kNada = "null null 0 0 0 0 0";
    const char* const kSemIncidencia = "08 null 0 0 0 0 0";
    const char* const kNadaST = "- null 0 0 0 0 0";
    struct Caso {
        const char* caso;
        const char* modelo;
        bool bServico;
        int iCodigo;
        const char *pis2026, *cofins2026;
    };
    const Caso casos[] = {
        {"a product's standard rows", "55", false, FixturaNFe::kProdImpPadrao, "01 1 200 1.65 null null 3.3",
         "01 1 200 7.6 null null 15.2"},
        {"a product's own rows", "55", false, FixturaNFe::kProdImpProprio, "03 2 null null 3 0.1 0.3", "03 2 null null 3 0.2 0.6"},
        {"the fill-in defaults", "55", false, FixturaNFe::kProdImpSemLinhas, "49 1 200 0.65 null null 1.3",
         "50 2 null null 3 0.25 0.75"},
        {"a service's rows", "55", true, FixturaNFe::kSvImpISS, "01 1 200 0.65 null null 1.3", "01 1 200 3 null null 6"},
        {"an NFC-e's product", "65", false, FixturaNFe::kProdImpPadrao, "01 1 200 1.65 null null 3.3",
         "01 1 200 7.6 null null 15.2"},
    };
    for (const Caso& c : casos) {
        for (const QDate& dia : {QDate(2026, 12, 31), QDate(2027, 1, 1)}) {
            SCOPED_TRACE(std::string(c.caso) + " " + dia.toString(Qt::ISODate).toStdString());
            prep.emplace(*b.dm);
            documento(c.modelo, dia);
            TRegistroNFe& l = c.bServico ? servico(c.iCodigo, 3, 200) : produto(c.iCodigo, 3, 200);
            const auto preenche = [&] {
                if (c.bServico) {
                    prep->PisCofins().PreenchePISSV(l);
                    prep->PisCofins().PreencheCOFINSSV(l);
                } else {
                    prep->PisCofins().PreenchePIS(l);
                    prep->PisCofins().PreencheCOFINS(l);
                }
            };
            preenche();
            const bool bExtintos = dia.year() >= 2027;
            const bool bNFe = std::string(c.modelo) == "55";
            EXPECT_EQ(PisRegrasPisCofins(l), s(!bExtintos ? c.pis2026 : bNFe ? kSemIncidencia : kNada));
            EXPECT_EQ(CofinsRegrasPisCofins(l), s(!bExtintos ? c.cofins2026 : bNFe ? kSemIncidencia : kNada));
            if (bExtintos && std::string(c.modelo) == "55") {
                EXPECT_EQ(PisSTRegrasPisCofins(l), s(kNadaST));
                EXPECT_EQ(CofinsSTRegrasPisCofins(l), s(kNadaST));
            }
            if (bExtintos)
                continue;
            // The same line once the document is moved into 2027 and the line filled again.
            prep->Documento().Cabecalho().Define(s("CM_DAT_EMI"), QDate(2027, 1, 1));
            preenche();
            EXPECT_EQ(TCentavos::DeColuna(l.Valor(s("CM_TOT_PIS"))), TCentavos());
            EXPECT_EQ(TCentavos::DeColuna(l.Valor(s("CM_TOT_COFINS"))), TCentavos());
            EXPECT_EQ(l.Valor(s("CM_CST_PIS")).toString(), bNFe ? s("08") : QString());
        }
    }
}

TEST(PaineisPisCofinsNFe, PorTipoDeCalculo)
{
    TTesteBanco b;
    TRegistroNFe l(b.dm->DBAUTO(), s("TAB_ITEM_DANFE"), s("CM_COD_ITE_DANFE"));
    const TPaineisCalculoNFe percentual{true, false, true}, reais{false, true, true}, nenhum{};
    struct Caso {
        QVariant tipo, tipoST;
        bool bNFCe;
        TPaineisCalculoNFe normal, st;
    };
    const Caso casos[] = {
        {2, 1, false, reais, percentual},
        {1, 2, false, percentual, reais},
        {0, QVariant(), false, percentual, percentual}, // 0 or empty shows the rate
        {2, 2, true, reais, nenhum},                    // no ST on an NFC-e
    };
    for (const Caso& c : casos) {
        l.Define(s("CM_TIP_CALC_PIS"), c.tipo);
        l.Define(s("CM_TIP_CALC_PIS_ST"), c.tipoST);
        l.Define(s("CM_TIP_CALC_COFINS"), c.tipo);
        l.Define(s("CM_TIP_CALC_COFINS_ST"), c.tipoST);
        const TPaineisPisCofinsNFe esperado{c.normal, c.st};
        EXPECT_EQ(TRegrasPisCofinsNFe::CarregaPIS(&l, c.bNFCe), esperado);
        EXPECT_EQ(TRegrasPisCofinsNFe::CarregaCOFINSSV(&l, c.bNFCe), esperado);
    }
    EXPECT_EQ(TRegrasPisCofinsNFe::CarregaPIS(nullptr), (TPaineisPisCofinsNFe{nenhum, nenhum}));
}
