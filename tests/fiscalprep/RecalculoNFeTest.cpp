// The line recompute and the totals at the figures the shop's documents must show, the ICMS
// clean-up by situation code, amounts that follow a base or rate down to 0, the post that leaves a
// half-filled line alone, the service line of the NFC-e, and the NCM copied to the catalogue.
#include "fiscal/nfe/preparacao/RecalculoNFe.h"
#include "fiscal/nfe/preparacao/RegrasICMSNFe.h"
#include "core/Dinheiro.h"
#include "fiscal/nfe/preparacao/TotaisNFe.h"
#include "RecalculoDocumentoTeste.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using RecalculoTeste::TDocumento;

namespace {

class RecalculoNFe : public ::testing::Test {
protected:
    TTesteBanco b;
};

TEST_F(RecalculoNFe, FigurasDoDocumento)
{
    struct Figura {
        const char* nome;
        std::function<std::vector<double>(TDMPrincipal&)> obtido;
        std::vector<double> esperado;
    };
    const std::vector<Figura> figuras = {
        {"3 x 10,00 + frete 5 - desconto 2, CST 00 a 18%: valor, base e ICMS",
         [](TDMPrincipal& dm) {
             TDocumento d(dm);
             TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", 3}, {"CM_VAL_UNI", 10}, {"CM_TOT_FRETE", 5},
                                                               {"CM_TOT_DESCONTO", 2}, {"CM_REG_TRI", s("N")}, {"CM_CST", s("00")},
                                                               {"CM_ALQ_ICMS", 18}, {"CM_CALC_AUTO", s("S")}}));
             d.prep.GravaProduto(l);
             return std::vector<double>{d.Banco(l, "CM_VAL_TOT"), d.Banco(l, "CM_BC_ICMS"), d.Banco(l, "CM_TOT_ICMS")};
         },
         {30, 33, 5.94}},
        {"ST margem 40, 18/12%, base 100, IPI 10: ICMS próprio na base da ST, base e valor",
         [](TDMPrincipal& dm) {
             TDocumento d(dm);
             TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas(
                 {{"CM_REG_TRI", s("N")}, {"CM_CST", s("10")}, {"CM_TOT_IPI", 10}, {"CM_PER_MRG_ICMS_ST", 40}, {"CM_CALC_AUTO", s("N")}}));
             d.prep.Recalculo().ReCalculaICMSST(l, 100, 18, 12);
             d.prep.GravaProduto(l);
             return std::vector<double>{d.Banco(l, "CM_BC_ICMS_ST"), d.Banco(l, "CM_ALQ_ICMS_ST"), d.Banco(l, "CM_TOT_ICMS_ST")};
         },
         {154, 18, 15.72}},
        {"ST sem MVA: base 110, 19,80 - 13,20",
         [](TDMPrincipal& dm) {
             TDocumento d(dm);
             TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas({{"CM_REG_TRI", s("N")}, {"CM_CST", s("10")}, {"CM_TOT_IPI", 10},
                                                               {"CM_PER_MRG_ICMS_ST", 40}, {"CM_SEM_MVA", s("S")}, {"CM_CALC_AUTO", s("N")}}));
             d.prep.Recalculo().ReCalculaICMSST(l, 100, 18, 12);
             d.prep.GravaProduto(l);
             return std::vector<double>{d.Banco(l, "CM_BC_ICMS_ST"), d.Banco(l, "CM_TOT_ICMS_ST")};
         },
         {110, 6.60}},
        // The share the line held gives way to the law's for the document's year: all of it to the
        // destination since 2019.
        {"partilha 18/12%, toda ao destino sobre 100, FCP 2%",
         [](TDMPrincipal& dm) {
             TDocumento d(dm, "55", 2);
             TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas({{"CM_BC_ICMS_INTER", 100}, {"CM_ALQ_ICMS_INTERNA_INTER", 18},
                                                               {"CM_ALQ_ICMS_INTER", 12}, {"CM_PERC_PARTILHA_INTER", 80},
                                                               {"CM_PERC_FCP", 2}, {"CM_CALC_AUTO", s("N")}}));
             d.prep.Recalculo().RecalcICMSInter(l);
             d.prep.GravaProduto(l);
             return std::vector<double>{d.Banco(l, "CM_TOT_PART_DEST_INTER"), d.Banco(l, "CM_TOT_PART_ORIG_INTER"),
                                        d.Banco(l, "CM_TOT_FCP_INTER")};
         },
         {6.00, 0.00, 2.00}},
        {"CST 20 com redução de 40% sobre 100, 18%",
         [](TDMPrincipal& dm) {
             TDocumento d(dm);
             TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 100}, {"CM_REG_TRI", s("N")},
                                                               {"CM_CST", s("20")}, {"CM_PER_REDU_BC_ICMS", 40}, {"CM_ALQ_ICMS", 18},
                                                               {"CM_CALC_AUTO", s("S")}}));
             d.prep.GravaProduto(l);
             return std::vector<double>{d.Banco(l, "CM_BC_ICMS"), d.Banco(l, "CM_TOT_ICMS")};
         },
         {60, 10.8}},
        {"CSOSN 101, crédito de 2,5% sobre 200",
         [](TDMPrincipal& dm) {
             TDocumento d(dm);
             TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", 2}, {"CM_VAL_UNI", 100}, {"CM_REG_TRI", s("S")},
                                                               {"CM_CSOSN", 101}, {"CM_ALQ_CRED_SN", 2.5}, {"CM_CALC_AUTO", s("S")}}));
             d.prep.GravaProduto(l);
             return std::vector<double>{d.Banco(l, "CM_VAL_CRED_ICMS_SN")};
         },
         {5}},
        {"NFC-e: CSOSN 101 guardado como texto no CST",
         [](TDMPrincipal& dm) {
             TDocumento d(dm, "65");
             TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", 2}, {"CM_VAL_UNI", 100}, {"CM_REG_TRI", s("S")},
                                                               {"CM_CST", s("101")}, {"CM_ALQ_CRED_SN", 2.5}, {"CM_CALC_AUTO", s("S")}}));
             d.prep.GravaProduto(l);
             return std::vector<double>{d.Banco(l, "CM_VAL_CRED_ICMS_SN")};
         },
         {5}},
        {"PIS 1,65% sobre 200, COFINS 0,10 por unidade em 3, IPI 10% sobre 150",
         [](TDMPrincipal& dm) {
             TDocumento d(dm);
             TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", 3}, {"CM_VAL_UNI", 50}, {"CM_TIP_CALC_PIS", 1}, {"CM_ALQ_PIS", 1.65}, {"CM_TIP_CALC_COFINS", 2},
                                                               {"CM_ALQ_REAIS_COFINS", 0.10}, {"CM_TIP_CALC_IPI", 1}, {"CM_ALQ_IPI", 10}, {"CM_CALC_AUTO", s("S")}}));
             d.prep.GravaProduto(l);
             const double dIPI = d.Banco(l, "CM_TOT_IPI");
             l.DefineNumero(s("CM_TOT_FRETE"), 50);
             d.prep.GravaProduto(l);
             return std::vector<double>{dIPI, d.Banco(l, "CM_TOT_PIS"), d.Banco(l, "CM_QTD_COFINS"), d.Banco(l, "CM_TOT_COFINS")};
         },
         {15, 3.3, 3, 0.30}},
        {"frete 10,00 em três linhas de 10,00",
         [](TDMPrincipal& dm) {
             TDocumento d(dm);
             for (int i = 0; i < 3; ++i)
                 d.prep.GravaProduto(d.Produto(
                     RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 10}, {"CM_IND_TOT", 1}, {"CM_CALC_AUTO", s("S")}})));
             if (!d.prep.Totais().DistribuiValor(s("CM_TOT_FRETE"), TCentavos::DeCentavos(1000)))
                 return std::vector<double>{};
             return std::vector<double>{d.Banco(d.P(0), "CM_TOT_FRETE"), d.Banco(d.P(1), "CM_TOT_FRETE"),
                                        d.Banco(d.P(2), "CM_TOT_FRETE"), d.Cabecalho("CM_TOT_FRETE"), d.Cabecalho("CM_TOT_NF")};
         },
         {3.33, 3.33, 3.34, 10, 40}},
        {"produtos 100 + serviços 50 (fora do total) + frete 10 + IPI 5 - desconto 2",
         [](TDMPrincipal& dm) {
             TDocumento d(dm);
             d.prep.GravaProduto(d.Produto(RecalculoTeste::Colunas({{"CM_VAL_TOT", 100}, {"CM_TOT_FRETE", 10}, {"CM_TOT_IPI", 5},
                                                                 {"CM_TOT_DESCONTO", 2}, {"CM_IND_TOT", 1}, {"CM_CALC_AUTO", s("N")}})));
             d.prep.GravaServico(d.Servico(RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 50}, {"CM_IND_TOT", 0}})));
             return std::vector<double>{d.Cabecalho("CM_TOT_NF"), d.Cabecalho("CM_TOT_SV"), d.Cabecalho("CM_TOT_PROD_SV"),
                                        d.Cabecalho("CM_TOT_PROD")};
         },
         {163, 50, 100, 100}},
        {"Arredondar a 2 casas: corte na terceira, meio ao par",
         [](TDMPrincipal&) {
             std::vector<double> v;
             for (double x : {2.125, 2.375, 3.3339, 0.0067, 2.126, -2.375})
                 v.push_back(Dinheiro::ArredondaRateioNFe(2, x));
             return v;
         },
         {2.12, 2.38, 3.33, 0.01, 2.12, -2.38}},
    };
    for (const Figura& f : figuras) {
        SCOPED_TRACE(f.nome);
        const std::vector<double> obtido = f.obtido(*b.dm);
        ASSERT_EQ(obtido.size(), f.esperado.size());
        for (std::size_t i = 0; i < obtido.size(); ++i)
            EXPECT_NEAR(obtido[i], f.esperado[i], 1e-9) << "valor " << i;
    }
}

// The destination's share of the interstate difference is the one of the document's year (EC
// 87/2015: 40, 60, 80, then 100 % from 2019), whatever the line held; a return, a complement or a
// line with a goods-return CFOP counts from the referenced document's year, read from its key.
TEST_F(RecalculoNFe, PartilhaDoAnoDoDocumentoOuDoReferenciado)
{
    const struct {
        const char* nome;
        QDate emissao;
        int iFinalidade;
        const char* sChaveRef;
        const char* sCFOP;
        double dPartilha, dDestino, dOrigem;
    } casos[] = {
        {"2016", QDate(2016, 6, 1), 1, "", "6102", 40, 2.40, 3.60},
        {"2017", QDate(2017, 6, 1), 1, "", "6102", 60, 3.60, 2.40},
        {"2018", QDate(2018, 12, 31), 1, "", "6102", 80, 4.80, 1.20},
        {"2019", QDate(2019, 1, 1), 1, "", "6102", 100, 6.00, 0.00},
        {"2027", QDate(2027, 1, 2), 1, "", "6102", 100, 6.00, 0.00},
        {"devolução de nota de 2017", QDate(2027, 1, 2), 4, "35170611444777000161550010000001231000001234", "6202", 60, 3.60,
         2.40},
        {"normal com referência não muda o ano", QDate(2027, 1, 2), 1, "35170611444777000161550010000001231000001234", "6102", 100,
         6.00, 0.00},
        {"retorno de conserto de nota de 2018", QDate(2027, 1, 2), 1, "35181111444777000161550010000001231000001234", "6916", 80,
         4.80, 1.20},
        {"complementar sem referência: o ano da nota", QDate(2018, 3, 1), 2, "", "6102", 80, 4.80, 1.20},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TDocumento d(*b.dm, "55", 2);
        TRegistroNFe& cab = d.prep.Documento().Cabecalho();
        cab.Define(s("CM_DAT_EMI"), c.emissao);
        cab.Define(s("CM_FIN_ALD"), c.iFinalidade);
        cab.Define(s("CM_CHV_NFE_REF"), s(c.sChaveRef));
        TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas({{"CM_BC_ICMS_INTER", 100}, {"CM_ALQ_ICMS_INTERNA_INTER", 18},
                                                          {"CM_ALQ_ICMS_INTER", 12}, {"CM_PERC_PARTILHA_INTER", 40},
                                                          {"CM_CFOP", s(c.sCFOP)}, {"CM_CALC_AUTO", s("N")}}));
        d.prep.Recalculo().RecalcICMSInter(l);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_PERC_PARTILHA_INTER")), c.dPartilha);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_TOT_PART_DEST_INTER")), c.dDestino);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_TOT_PART_ORIG_INTER")), c.dOrigem);
    }
}

TEST_F(RecalculoNFe, LimpezaDoICMSPorSituacao)
{
    // Every column of the six groups holds 1,50; the code says which groups go to 0.
    const std::vector<std::pair<char, QStringList>> grupos = {
        {'A', {s("CM_PER_REDU_BC_ICMS"), s("CM_BC_ICMS"), s("CM_ALQ_ICMS"), s("CM_TOT_ICMS")}},
        {'B', {s("CM_PER_BC_OPE_PROPRIA")}},
        {'C', {s("CM_PER_REDU_BC_ICMS_ST"), s("CM_PER_MRG_ICMS_ST"), s("CM_BC_ICMS_ST"), s("CM_ALQ_ICMS_ST"), s("CM_TOT_ICMS_ST")}},
        {'D', {s("CM_BC_ICMS_ST_RET_UF_REM"), s("CM_TOT_ICMS_ST_RET_UF_REM"), s("CM_BC_ICMS_ST_RET_UF_DEST"),
               s("CM_TOT_ICMS_ST_RET_UF_DEST")}},
        {'E', {s("CM_BC_ICMS_ST_RET_ANT"), s("CM_TOT_ICMS_ST_RET_ANT"), s("CM_ALQ_ICMS_ST_RET_ANT"), s("CM_VAL_ICMS_SUBSTITUTO")}},
        {'F', {s("CM_ALQ_CRED_SN"), s("CM_VAL_CRED_ICMS_SN")}},
    };
    struct Caso {
        bool bSimples;
        const char* codigo;
        const char* zerados; // groups; 'a' is CM_PER_REDU_BC_ICMS alone
    };
    const std::vector<Caso> casos = {
        {false, "", "ABCDEF"},  {true, "", "ABCDEF"},    {true, "102", "ABCDEF"}, {true, "103", "ABCDEF"},  {true, "300", "ABCDEF"},
        {true, "400", "ABCDEF"}, {true, "500", "ABCDF"},  {false, "40", "ABCDEF"}, {false, "41", "ABCDEF"},
        {false, "041", "ABCDEF"}, {false, "50", "ABCDEF"}, {false, "60", "ABCDF"}, {true, "101", "ABCDE"},
        {true, "201", "ABDE"},  {true, "202", "ABDEF"},  {true, "203", "ABDEF"},  {false, "00", "aBCDEF"},
        {false, "10", "aBDE"},  {false, "010", "aDEF"},  {false, "20", "BCDEF"},  {false, "51", "BCDEF"},
        {false, "30", "ABDEF"}, {false, "70", "BDEF"},   {false, "090", "BDEF"},  {false, "90", "DEF"},
        {true, "900", "E"},     {false, "99", "E"},
    };
    TDocumento d(*b.dm);
    for (const Caso& c : casos) {
        const QString sCaso = QStringLiteral("%1 %2").arg(c.bSimples ? s("CSOSN") : s("CST"), s(c.codigo));
        SCOPED_TRACE(sCaso.toStdString());
        TRegistroNFe& l = d.Produto({});
        l.Define(s("CM_REG_TRI"), c.bSimples ? s("S") : s("N"));
        if (c.bSimples && *c.codigo)
            l.Define(s("CM_CSOSN"), QString::fromLatin1(c.codigo).toInt());
        else if (*c.codigo)
            l.Define(s("CM_CST"), s(c.codigo));
        for (const auto& g : grupos)
            for (const QString& col : g.second)
                l.DefineNumero(col, 1.5);
        d.prep.Recalculo().VerificaICMS(l);
        const QString zerados = QString::fromLatin1(c.zerados);
        for (const auto& [letra, colunas] : grupos)
            for (const QString& col : colunas) {
                bool bZera = zerados.contains(QLatin1Char(letra));
                if (letra == 'A' && zerados.contains(QLatin1Char('a')))
                    bZera = col == s("CM_PER_REDU_BC_ICMS");
                EXPECT_EQ(l.Numero(col), bZera ? 0.0 : 1.5) << col.toStdString();
            }
    }
}

// The post of a CST "60" or CSOSN "500" line clears what it does not carry and keeps the ST
// retained earlier (base, amount, the consumer's rate, the substitute's own ICMS); a line posted
// while it is being filled keeps everything.
TEST_F(RecalculoNFe, PostaLinhaComLimpezaOuSemRecalculo)
{
    TDocumento d(*b.dm);
    const QVariantMap valores = RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 100}, {"CM_BC_ICMS", 100}, {"CM_ALQ_ICMS", 18},
                                                      {"CM_TOT_ICMS", 18}, {"CM_BC_ICMS_ST", 140}, {"CM_TOT_ICMS_ST", 7.2},
                                                      {"CM_TOT_ICMS_ST_RET_UF_REM", 3}, {"CM_VAL_CRED_ICMS_SN", 2},
                                                      {"CM_BC_ICMS_ST_RET_ANT", 80}, {"CM_TOT_ICMS_ST_RET_ANT", 9.6},
                                                      {"CM_ALQ_ICMS_ST_RET_ANT", 18}, {"CM_VAL_ICMS_SUBSTITUTO", 4.8},
                                                      {"CM_CALC_AUTO", s("S")}});
    TRegistroNFe& cst60 = d.Produto(valores);
    cst60.Define(s("CM_REG_TRI"), s("N"));
    cst60.Define(s("CM_CST"), s("60"));
    d.prep.GravaProduto(cst60);
    for (const char* c : {"CM_BC_ICMS", "CM_TOT_ICMS", "CM_BC_ICMS_ST", "CM_TOT_ICMS_ST", "CM_TOT_ICMS_ST_RET_UF_REM",
                          "CM_VAL_CRED_ICMS_SN"})
        EXPECT_EQ(d.Banco(d.P(0), c), 0.0) << c;

    TRegistroNFe& csosn500 = d.Produto(valores);
    csosn500.Define(s("CM_REG_TRI"), s("S"));
    csosn500.Define(s("CM_CSOSN"), 500);
    d.prep.GravaProduto(csosn500);
    EXPECT_EQ(d.Banco(d.P(1), "CM_TOT_ICMS"), 0.0);
    for (int iLinha : {0, 1}) {
        SCOPED_TRACE(iLinha == 0 ? "CST 60" : "CSOSN 500");
        EXPECT_EQ(d.Banco(d.P(iLinha), "CM_TOT_ICMS_ST_RET_ANT"), 9.6);
        EXPECT_EQ(d.Banco(d.P(iLinha), "CM_BC_ICMS_ST_RET_ANT"), 80.0);
        EXPECT_EQ(d.Banco(d.P(iLinha), "CM_ALQ_ICMS_ST_RET_ANT"), 18.0);
        EXPECT_EQ(d.Banco(d.P(iLinha), "CM_VAL_ICMS_SUBSTITUTO"), 4.8);
    }

    TRegistroNFe& enchendo = d.Produto(valores);
    enchendo.Define(s("CM_REG_TRI"), s("N"));
    enchendo.Define(s("CM_CST"), s("60"));
    enchendo.DefineNumero(s("CM_QTD_VND"), 2); // a recompute would make the value 200
    d.prep.bNaoRecalcProd = true;
    d.prep.GravaProduto(enchendo);
    d.prep.bNaoRecalcProd = false;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        if (it.key() != s("CM_CALC_AUTO") && it.key() != s("CM_QTD_VND"))
            EXPECT_EQ(d.Banco(d.P(2), it.key().toLatin1().constData()), it.value().toDouble()) << it.key().toStdString();
    EXPECT_EQ(d.Banco(d.P(2), "CM_VAL_TOT"), 0.0);
}

// A CST 51 line with deferral: every post works the operation's ICMS on the (reduced) base, the
// deferred part of it and the ICMS due, the difference, which the authority checks (353); no
// deferral leaves the operation's ICMS due whole.
TEST_F(RecalculoNFe, DiferimentoDoCST51)
{
    struct Caso {
        const char* nome;
        double dReducao, dPercDif;
        double dOperacao, dDiferido, dICMS;
    };
    const std::vector<Caso> casos = {
        {"um terço diferido", 0, 33.3333, 18.0, 6.0, 12.0},
        {"base reduzida e diferimento", 40, 33.3333, 10.8, 3.6, 7.2},
        {"diferimento integral", 0, 100, 18.0, 18.0, 0.0},
        {"sem diferimento", 0, 0, 18.0, 0.0, 18.0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDocumento d(*b.dm);
        TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 100}, {"CM_REG_TRI", s("N")},
                                                            {"CM_CST", s("51")}, {"CM_ALQ_ICMS", 18},
                                                            {"CM_PER_REDU_BC_ICMS", c.dReducao}, {"CM_PERC_ICMS_DIF", c.dPercDif},
                                                            {"CM_TOT_ICMS", 99}, {"CM_CALC_AUTO", s("S")}}));
        d.prep.GravaProduto(l);
        EXPECT_EQ(d.Banco(d.P(0), "CM_VAL_ICMS_OPE"), c.dOperacao);
        EXPECT_EQ(d.Banco(d.P(0), "CM_VAL_ICMS_DIF"), c.dDiferido);
        EXPECT_EQ(d.Banco(d.P(0), "CM_TOT_ICMS"), c.dICMS);
    }
}

// A base or rate that drops to 0 takes its amount to 0; an ST below the own ICMS is 0.
TEST_F(RecalculoNFe, ValoresSemBaseOuAliquotaVaoAZero)
{
    struct Caso {
        const char* nome;
        int iDesTino;
        QVariantMap colunas;
        const char* valor;
    };
    const std::vector<Caso> casos = {
        {"PIS percentual sem base", 1,
         RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 0}, {"CM_TIP_CALC_PIS", 1}, {"CM_ALQ_PIS", 1.65}, {"CM_TOT_PIS", 3.3}}),
         "CM_TOT_PIS"},
        {"COFINS por unidade sem quantidade", 1,
         RecalculoTeste::Colunas({{"CM_QTD_VND", 0}, {"CM_VAL_UNI", 10}, {"CM_TIP_CALC_COFINS", 2}, {"CM_ALQ_REAIS_COFINS", 0.1},
                               {"CM_TOT_COFINS", 0.3}}),
         "CM_TOT_COFINS"},
        {"ICMS próprio com alíquota 0", 1,
         RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 33}, {"CM_REG_TRI", s("N")}, {"CM_CST", s("00")}, {"CM_ALQ_ICMS", 0},
                               {"CM_TOT_ICMS", 5.94}}),
         "CM_TOT_ICMS"},
        {"IPI percentual sem base", 1,
         RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 0}, {"CM_TIP_CALC_IPI", 1}, {"CM_ALQ_IPI", 10}, {"CM_TOT_IPI", 15}}),
         "CM_TOT_IPI"},
        {"IPI com alíquota 0", 1,
         RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 150}, {"CM_TIP_CALC_IPI", 1}, {"CM_ALQ_IPI", 0}, {"CM_TOT_IPI", 15}}),
         "CM_TOT_IPI"},
        {"crédito do Simples sem base", 1,
         RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 0}, {"CM_REG_TRI", s("S")}, {"CM_CSOSN", 101}, {"CM_ALQ_CRED_SN", 2.5},
                               {"CM_VAL_CRED_ICMS_SN", 5}}),
         "CM_VAL_CRED_ICMS_SN"},
        {"partilha sem percentual do destino", 2,
         RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 100}, {"CM_ALQ_ICMS_INTER", 12}, {"CM_PERC_PARTILHA_INTER", 0},
                               {"CM_TOT_PART_DEST_INTER", 4.8}}),
         "CM_TOT_PART_DEST_INTER"},
        {"FCP sem percentual", 2,
         RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 100}, {"CM_PERC_FCP", 0}, {"CM_TOT_FCP_INTER", 2}}),
         "CM_TOT_FCP_INTER"},
        {"partilha de documento interno", 1,
         RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 100}, {"CM_TOT_PART_ORIG_INTER", 1.2}}), "CM_TOT_PART_ORIG_INTER"},
        {"CIDE com alíquota 0", 1,
         RecalculoTeste::Colunas({{"CM_QTD_VND", 2}, {"CM_VAL_UNI", 10}, {"CM_PROD_COMB", s("S")}, {"CM_ALQ_CIDE", 0}, {"CM_VAL_CIDE", 1}}),
         "CM_VAL_CIDE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDocumento d(*b.dm, "55", c.iDesTino);
        TRegistroNFe& l = d.Produto(c.colunas);
        l.Define(s("CM_CALC_AUTO"), s("S"));
        d.prep.GravaProduto(l);
        EXPECT_EQ(d.Banco(d.P(0), c.valor), 0.0);
    }

    // Own ICMS of 18% above an ST of 12%: nothing left to pay, never a negative amount.
    TDocumento d(*b.dm);
    TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas({{"CM_REG_TRI", s("N")}, {"CM_CST", s("30")}, {"CM_TOT_ICMS_ST", 5}}));
    d.prep.Recalculo().ReCalculaICMSST(l, 100, 12, 18);
    EXPECT_EQ(l.Numero(s("CM_TOT_ICMS_ST")), 0.0);
    EXPECT_EQ(l.Numero(s("CM_BC_ICMS_ST")), 100.0);
}

// A fuel line's CIDE follows its quantity on every post: the fuel quantity when it has one, else
// the quantity sold, times the rate in reais per unit, to the cent; the stored amount is what the
// XML carries as vCIDE.
TEST_F(RecalculoNFe, CIDEAcompanhaAQuantidade)
{
    struct Caso {
        double dQtdVnd, dQtdComb, dAliq, dBase, dCide;
    };
    const Caso casos[] = {
        {1000, 0, 0.10, 1000, 100.00},
        {10, 1000, 0.10, 1000, 100.00}, // the fuel quantity wins
        {3.333, 0, 0.2129, 3.333, 0.71}, // 0,70959...
        {12.5, 0, 0.0004, 12.5, 0.01},   // 0,005: half a cent rounds up
    };
    for (const char* modelo : {"55", "65"}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(modelo) + " " + std::to_string(c.dQtdVnd) + " x " + std::to_string(c.dAliq));
            TDocumento d(*b.dm, modelo);
            TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", c.dQtdVnd}, {"CM_QTD_COMB", c.dQtdComb}, {"CM_VAL_UNI", 5},
                                                              {"CM_PROD_COMB", s("S")}, {"CM_ALQ_CIDE", c.dAliq},
                                                              {"CM_VAL_CIDE", 1}, {"CM_CALC_AUTO", s("S")}}));
            d.prep.GravaProduto(l);
            EXPECT_EQ(d.Banco(d.P(0), "CM_BC_CIDE"), c.dBase);
            EXPECT_EQ(d.Banco(d.P(0), "CM_VAL_CIDE"), c.dCide);
        }
    }
}

// The NF-e recomputes a service line on every post; the NFC-e only one that follows its values.
TEST_F(RecalculoNFe, LinhaDeServicoPorModelo)
{
    struct Caso {
        const char* modelo;
        const char* calcAuto;
        double valorTotal, iss;
    };
    for (const Caso& c : std::vector<Caso>{{"55", "N", 20, 1}, {"55", "S", 20, 1}, {"65", "N", 5, 0}, {"65", "S", 20, 1}}) {
        SCOPED_TRACE(std::string(c.modelo) + " " + c.calcAuto);
        TDocumento d(*b.dm, c.modelo);
        TRegistroNFe& l = d.Servico(RecalculoTeste::Colunas(
            {{"CM_QTD_VND", 2}, {"CM_VAL_UNI", 10}, {"CM_VAL_TOT", 5}, {"CM_ALQ_ISSQN", 5}, {"CM_CALC_AUTO", s(c.calcAuto)}}));
        d.prep.GravaServico(l);
        EXPECT_EQ(d.Banco(d.S(0), "CM_VAL_TOT"), c.valorTotal);
        EXPECT_EQ(d.Banco(d.S(0), "CM_TOT_ISSQN"), c.iss);
        EXPECT_EQ(d.Cabecalho("CM_TOT_SV"), c.valorTotal);
    }
}

// A service line whose rate or base went to 0 declares no ISSQN, not the amount it had.
TEST_F(RecalculoNFe, ISSQNSemBaseOuAliquotaVaiAZero)
{
    struct Caso {
        const char* nome;
        double dUni, dAlq;
    };
    for (const Caso& c : std::vector<Caso>{{"alíquota 0", 10, 0}, {"sem base", 0, 5}}) {
        SCOPED_TRACE(c.nome);
        TDocumento d(*b.dm);
        TRegistroNFe& l = d.Servico(RecalculoTeste::Colunas(
            {{"CM_QTD_VND", 2}, {"CM_VAL_UNI", c.dUni}, {"CM_ALQ_ISSQN", c.dAlq}, {"CM_BC_ISSQN", 20}, {"CM_TOT_ISSQN", 1}}));
        d.prep.GravaServico(l);
        EXPECT_EQ(d.Banco(d.S(0), "CM_TOT_ISSQN"), 0.0);
    }
}

TEST_F(RecalculoNFe, NCMDaLinhaParaOCadastro)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_NCM) VALUES (?, ?, ?)"), {41, s("PASTILHA DE FREIO"), s("87083090")});
    TDocumento d(*b.dm);
    TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas({{"CM_COD_EST", 41}, {"CM_NCM", s("08083090")}}));
    d.prep.bGerandoNFe = true; // the post asks nothing while a document is being made
    d.prep.GravaProduto(l);
    d.prep.bGerandoNFe = false;
    b.msg.ditas.clear();
    auto ncm = [&] { return b.Valor(s("SELECT CM_NCM FROM TAB_CAD_PROD WHERE CM_COD_EST = 41")).toString(); };

    b.msg.respostas = {false};
    EXPECT_FALSE(d.prep.Recalculo().PerguntaNCM(d.P(0)));
    EXPECT_EQ(ncm(), s("87083090"));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto,
              s("Deseja atualizar o NCM no cadastro do produto(87083090) de acordo com o NCM(08083090) preenchido agora?"));
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Pergunta"));

    b.msg.respostas = {true};
    EXPECT_TRUE(d.prep.Recalculo().PerguntaNCM(d.P(0)));
    EXPECT_EQ(ncm(), s("08083090")); // the leading 0 kept

    // The same NCM, or a line without a catalogue product: nothing asked.
    b.msg.ditas.clear();
    EXPECT_FALSE(d.prep.Recalculo().PerguntaNCM(d.P(0)));
    TRegistroNFe& avulsa = d.Produto(RecalculoTeste::Colunas({{"CM_COD_EST", -1}, {"CM_NCM", s("12345678")}}));
    EXPECT_FALSE(d.prep.Recalculo().PerguntaNCM(avulsa));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// The ST of a line posted for a customer in MG by a company in SP takes its rates from the
// state matrix: MG's internal 18% and SP to MG's 12%.
TEST_F(RecalculoNFe, STComAliquotasDosEstadosDoDocumento)
{
    b.Sql(s("UPDATE TAB_CAD_AUT SET CM_UF = ?"), {s("SP")});
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_UF_CLI) VALUES (?, ?, ?)"), {21, s("MECÂNICA SERRA AZUL"), s("MG")});
    TDocumento d(*b.dm, "55", 2);
    d.prep.Documento().Cabecalho().Define(s("CM_COD_CLI"), 21);
    d.prep.GravaCabecalho();
    TRegistroNFe& l = d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 100}, {"CM_REG_TRI", s("N")}, {"CM_CST", s("10")},
                                                      {"CM_ALQ_ICMS", 12}, {"CM_TIP_CALC_IPI", 1}, {"CM_ALQ_IPI", 10},
                                                      {"CM_PER_MRG_ICMS_ST", 40}, {"CM_CALC_AUTO", s("S")}}));
    ASSERT_GT(d.prep.ICMS().DevolveAlqIcmsST(l), 0);
    d.prep.GravaProduto(l);
    EXPECT_EQ(d.Banco(d.P(0), "CM_ALQ_ICMS_INTERNA_INTER"), 18.0);
    EXPECT_EQ(d.Banco(d.P(0), "CM_TOT_IPI"), 10.0);
    EXPECT_EQ(d.Banco(d.P(0), "CM_TOT_ICMS"), 12.0);
    EXPECT_EQ(d.Banco(d.P(0), "CM_BC_ICMS_ST"), 154.0);
    EXPECT_EQ(d.Banco(d.P(0), "CM_ALQ_ICMS_ST"), 18.0);
    EXPECT_EQ(d.Banco(d.P(0), "CM_TOT_ICMS_ST"), 15.72);
}

} // namespace

namespace {

// A line's post by the document's day, whatever filled it: from 2027 an IPI typed (a rate, a value
// per unit, an amount on a line that does not follow its values) or kept from December is zeroed
// and the user told so, save the Zona Franca's product (its own IPI row marked); the PIS and
// COFINS typed go, the code becoming the one the note carries; a line of 2026 keeps them all.
TEST_F(RecalculoNFe, ImpostosQueAReformaZeraSaemDaLinhaPelaDataDoDocumento)
{
    FixturaNFe::Base(*b.dm);
    FixturaNFe::ImpostosNFe(*b.dm);
    b.Sql(s("UPDATE TAB_IPI_PROD SET CM_IPI_ZFM = 'S' WHERE CM_COD_EST = ?"), {FixturaNFe::kProdImpPadrao});
    const auto porcento = RecalculoTeste::Colunas({{"CM_TIP_CALC_IPI", 1}, {"CM_ALQ_IPI", 10}, {"CM_CALC_AUTO", s("S")}});
    const auto porUnidade = RecalculoTeste::Colunas({{"CM_TIP_CALC_IPI", 2}, {"CM_VAL_UNI_IPI", 2.5}, {"CM_CALC_AUTO", s("S")}});
    const auto digitado = RecalculoTeste::Colunas({{"CM_TOT_IPI", 10}, {"CM_CALC_AUTO", s("N")}});
    const auto pis = RecalculoTeste::Colunas({{"CM_CST_PIS", s("01")}, {"CM_TIP_CALC_PIS", 1}, {"CM_ALQ_PIS", 1.65},
                                              {"CM_CST_COFINS", s("01")}, {"CM_TIP_CALC_COFINS", 1}, {"CM_ALQ_COFINS", 7.6},
                                              {"CM_CALC_AUTO", s("S")}});
    const struct {
        const char* caso;
        QDate dia;
        QVariantMap colunas;
        int iCodEst;
        double dIpi, dAlqIpi, dPis;
        const char* cstPis;
        const char* aviso; // what the user is told, in part; nullptr: nothing
    } casos[] = {
        {"rate of 2026", QDate(2026, 12, 30), porcento, -1, 10, 10, 0, "", nullptr},
        {"rate typed in 2027", QDate(2027, 1, 4), porcento, -1, 0, 0, 0, "08", "o IPI foi zerado: alíquotas zero desde 01/01/2027 (EC 132/2023, ADCT art. 126, III, a"},
        {"value per unit typed in 2027", QDate(2027, 1, 4), porUnidade, -1, 0, 0, 0, "08", "o IPI foi zerado"},
        {"amount typed on a line that does not follow its values", QDate(2027, 1, 4), digitado, -1, 0, 0, 0, "08",
         "o IPI foi zerado"},
        {"the Zona Franca's product", QDate(2027, 1, 4), porcento, FixturaNFe::kProdImpPadrao, 10, 10, 0, "08", nullptr},
        {"PIS and COFINS of 2026", QDate(2026, 12, 30), pis, -1, 0, 0, 1.65, "01", nullptr},
        {"PIS and COFINS typed in 2027", QDate(2027, 1, 4), pis, -1, 0, 0, 0, "08",
         "o PIS e a COFINS saíram: extintos desde 01/01/2027"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TDocumento d(*b.dm);
        d.prep.Documento().Cabecalho().Define(s("CM_DAT_EMI"), c.dia);
        d.prep.GravaCabecalho();
        QVariantMap colunas = c.colunas;
        colunas.insert(s("CM_COD_EST"), c.iCodEst);
        colunas.insert(s("CM_PC_SV"), s("PC"));
        colunas.insert(s("CM_QTD_VND"), 4);
        colunas.insert(s("CM_VAL_UNI"), 25);
        colunas.insert(s("CM_VAL_TOT"), 100);
        b.msg.ditas.clear();
        TRegistroNFe& l = d.Produto(colunas);
        d.prep.GravaProduto(l);
        EXPECT_NEAR(d.Banco(l, "CM_TOT_IPI"), c.dIpi, 1e-9);
        EXPECT_NEAR(d.Banco(l, "CM_ALQ_IPI"), c.dAlqIpi, 1e-9);
        EXPECT_NEAR(d.Banco(l, "CM_TOT_PIS"), c.dPis, 1e-9);
        EXPECT_EQ(l.Texto(s("CM_CST_PIS")).trimmed(), s(c.cstPis));
        const QStringList ditas = b.msg.Textos();
        if (c.aviso) {
            ASSERT_EQ(ditas.size(), 1) << ditas.join(s(" | ")).toStdString();
            EXPECT_TRUE(ditas.first().startsWith(s("Item "))) << ditas.first().toStdString();
            EXPECT_TRUE(ditas.first().contains(s(c.aviso))) << ditas.first().toStdString();
        } else {
            EXPECT_TRUE(ditas.isEmpty()) << ditas.join(s(" | ")).toStdString();
        }
    }
}

// The header's date moved into 2027 in the window (its save): every line loses what the reform
// ended or zeroed, the totals follow, and the user is told of each line.
TEST_F(RecalculoNFe, DataMovidaPara2027TiraOIpiDeTodasAsLinhas)
{
    FixturaNFe::Base(*b.dm);
    TDocumento d(*b.dm);
    for (int i = 0; i < 2; ++i)
        d.prep.GravaProduto(d.Produto(RecalculoTeste::Colunas({{"CM_PC_SV", s("PC")}, {"CM_COD_EST", -1}, {"CM_QTD_VND", 1},
                                                               {"CM_VAL_UNI", 100}, {"CM_VAL_TOT", 100}, {"CM_IND_TOT", 1},
                                                               {"CM_TIP_CALC_IPI", 1}, {"CM_ALQ_IPI", 10}, {"CM_CALC_AUTO", s("S")}})));
    d.prep.Totais().CalcTotaisNFE();
    EXPECT_NEAR(d.Cabecalho("CM_TOT_IPI"), 20, 1e-9);
    EXPECT_NEAR(d.Cabecalho("CM_TOT_NF"), 220, 1e-9);
    b.msg.ditas.clear();
    d.prep.Documento().Cabecalho().Define(s("CM_DAT_EMI"), QDate(2027, 1, 4));
    ASSERT_TRUE(d.prep.GravaCabecalho());
    EXPECT_NEAR(d.Banco(d.P(0), "CM_TOT_IPI"), 0, 1e-9);
    EXPECT_NEAR(d.Banco(d.P(1), "CM_TOT_IPI"), 0, 1e-9);
    EXPECT_NEAR(d.Cabecalho("CM_TOT_IPI"), 0, 1e-9);
    EXPECT_NEAR(d.Cabecalho("CM_TOT_NF"), 200, 1e-9);
    const QStringList ditas = b.msg.Textos();
    ASSERT_EQ(ditas.size(), 1) << ditas.join(s(" | ")).toStdString();
    EXPECT_EQ(ditas.first().count(s("o IPI foi zerado")), 2) << ditas.first().toStdString();
}

} // namespace
