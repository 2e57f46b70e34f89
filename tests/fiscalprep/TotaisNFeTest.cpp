// The document's totals: an ICMS-exempt customer, the interstate sharing of non-fuel ANP
// products left out, the NFC-e without freight, IPI or ST; and a header value spread over the
// lines that always adds up, gives nothing to lines outside the total and refuses a zero base.
#include "fiscal/nfe/preparacao/TotaisNFe.h"
#include "RecalculoDocumentoTeste.h"

#include <gtest/gtest.h>

using RecalculoTeste::TDocumento;

namespace {

class TotaisNFe : public ::testing::Test {
protected:
    TTesteBanco b;
};

TEST_F(TotaisNFe, ClienteIsentoFicaSemICMSNoCabecalho)
{
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_UF_CLI, CM_ISE_NTO) VALUES (?, ?, ?, ?)"),
          {7, s("PREFEITURA DE SANTOS"), s("SP"), s("S")});
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_UF_CLI, CM_ISE_NTO) VALUES (?, ?, ?, ?)"),
          {8, s("AUTO PEÇAS LITORAL"), s("SP"), s("N")});
    for (int iCli : {7, 8}) {
        SCOPED_TRACE(iCli);
        TDocumento d(*b.dm);
        d.prep.Documento().Cabecalho().Define(s("CM_COD_CLI"), iCli);
        d.prep.GravaCabecalho();
        d.prep.GravaProduto(d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", 3}, {"CM_VAL_UNI", 10}, {"CM_TOT_FRETE", 5}, {"CM_TOT_DESCONTO", 2},
                                                         {"CM_REG_TRI", s("N")}, {"CM_CST", s("00")}, {"CM_ALQ_ICMS", 18},
                                                         {"CM_IND_TOT", 1}, {"CM_CALC_AUTO", s("S")}})));
        EXPECT_EQ(d.Banco(d.P(0), "CM_TOT_ICMS"), 5.94);
        EXPECT_EQ(d.Cabecalho("CM_TOT_ICMS"), iCli == 7 ? 0.0 : 5.94);
        EXPECT_EQ(d.Cabecalho("CM_BASE_ICMS"), iCli == 7 ? 0.0 : 33.0);
        EXPECT_EQ(d.Cabecalho("CM_TOT_NF"), 33.0);
    }
}

TEST_F(TotaisNFe, PartilhaDeProdutoANPQueNaoEhCombustivelFicaFora)
{
    TDocumento d(*b.dm, "55", 2);
    for (const char* anp : {"", "820101001", "320102001"})
        d.prep.GravaProduto(d.Produto(RecalculoTeste::Colunas({{"CM_VAL_TOT", 100}, {"CM_IND_TOT", 1}, {"CM_CALC_AUTO", s("N")},
                                                         {"CM_COD_ANP", s(anp)}, {"CM_TOT_PART_DEST_INTER", 4.8},
                                                         {"CM_TOT_PART_ORIG_INTER", 1.2}, {"CM_TOT_FCP_INTER", 2}})));
    EXPECT_EQ(d.Cabecalho("CM_TOT_ICMS_DEST_INTER"), 9.6);
    EXPECT_EQ(d.Cabecalho("CM_TOT_ICMS_ORIG_INTER"), 2.4);
    EXPECT_EQ(d.Cabecalho("CM_TOT_FCP"), 4.0);
}

// The IPI a return gives back (declared by the assembly on a return's lines only) is part of the
// note's total, or the authority refuses the return with 610.
TEST_F(TotaisNFe, IPIDevolvidoEntraNoTotalDaDevolucao)
{
    for (int iFinalidade : {4, 1}) {
        SCOPED_TRACE(iFinalidade);
        TDocumento d(*b.dm);
        d.prep.Documento().Cabecalho().Define(s("CM_FIN_ALD"), iFinalidade);
        d.prep.GravaCabecalho();
        d.prep.GravaProduto(d.Produto(RecalculoTeste::Colunas({{"CM_VAL_TOT", 30}, {"CM_TOT_OUTRAS", 2}, {"CM_IPI_DEV", 12.5},
                                                               {"CM_PERC_DEV", 25}, {"CM_IND_TOT", 1}, {"CM_CALC_AUTO", s("N")}})));
        EXPECT_NEAR(d.Cabecalho("CM_TOT_NF"), iFinalidade == 4 ? 44.5 : 32.0, 1e-9);
    }
}

// The same lines in an NF-e and an NFC-e: the NFC-e leaves out freight, IPI, ST and import tax
// and sums the PIS and COFINS of products and services together.
TEST_F(TotaisNFe, NFCeSemFreteIPIST)
{
    struct Caso {
        const char* modelo;
        double totNF, frete, pis, pisSv, ipi, st;
    };
    for (const Caso& c : std::vector<Caso>{{"55", 100 + 40 + 10 + 5 + 3 + 7 + 4 - 2, 10, 1.1, 0.6, 5, 7},
                                           {"65", 100 + 40 + 4 - 2, 0, 1.7, 0.6, 0, 0}}) {
        SCOPED_TRACE(c.modelo);
        TDocumento d(*b.dm, c.modelo);
        d.prep.GravaProduto(d.Produto(RecalculoTeste::Colunas({{"CM_VAL_TOT", 100}, {"CM_TOT_FRETE", 10}, {"CM_TOT_IPI", 5}, {"CM_TOT_II", 3},
                                                         {"CM_TOT_ICMS_ST", 7}, {"CM_TOT_OUTRAS", 4}, {"CM_TOT_DESCONTO", 2},
                                                         {"CM_TOT_PIS", 1.1}, {"CM_REG_TRI", s("N")}, {"CM_CST", s("10")},
                                                         {"CM_IND_TOT", 1}, {"CM_CALC_AUTO", s("N")}})));
        d.prep.GravaServico(d.Servico(RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 40}, {"CM_VAL_TOT", 40}, {"CM_TIP_CALC_PIS", 1}, {"CM_ALQ_PIS", 1.5},
                                                         {"CM_TOT_PIS", 0.6}, {"CM_IND_TOT", 1},
                                                         {"CM_CALC_AUTO", s("N")}})));
        EXPECT_NEAR(d.Cabecalho("CM_TOT_NF"), c.totNF, 1e-9);
        EXPECT_EQ(d.Cabecalho("CM_TOT_FRETE"), c.frete);
        EXPECT_EQ(d.Cabecalho("CM_VAL_PIS"), c.pis);
        EXPECT_EQ(d.Cabecalho("CM_VAL_PIS_SV"), c.pisSv);
        EXPECT_EQ(d.Cabecalho("CM_TOT_IPI"), c.ipi);
        EXPECT_EQ(d.Cabecalho("CM_TOT_ICMS_ST"), c.st);
        EXPECT_EQ(d.Cabecalho("CM_TOT_PROD_SV"), 100.0);
        EXPECT_EQ(d.Cabecalho("CM_TOT_SV"), 40.0);
    }
}

// A line outside the total holds no share (what it held is taken off); the others share the
// discount against their own sum; the header's discount is the value spread.
TEST_F(TotaisNFe, DistribuiSoEntreLinhasDoTotal)
{
    TDocumento d(*b.dm);
    for (auto [valor, indTot] : {std::pair{25, 1}, std::pair{100, 0}})
        d.prep.GravaProduto(d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", valor}, {"CM_IND_TOT", indTot},
                                                         {"CM_TOT_DESCONTO", 9}, {"CM_CALC_AUTO", s("S")}})));
    d.prep.GravaServico(d.Servico(RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 75}, {"CM_IND_TOT", 1}})));
    ASSERT_TRUE(d.prep.Totais().DistribuiValor(s("CM_TOT_DESCONTO"), TCentavos::DeCentavos(300)));
    EXPECT_EQ(d.Banco(d.P(0), "CM_TOT_DESCONTO"), 0.75);
    EXPECT_EQ(d.Banco(d.P(1), "CM_TOT_DESCONTO"), 0.0);
    EXPECT_EQ(d.Banco(d.S(0), "CM_TOT_DESCONTO"), 2.25);
    EXPECT_EQ(d.Cabecalho("CM_TOT_DESCONTO"), 3.0);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(TotaisNFe, DistribuicaoSemBaseRecusada)
{
    struct Caso {
        const char* nome;
        const char* modelo;
        int valorLinha, indTot;
        const char* coluna;
        const char* aviso;
    };
    const std::vector<Caso> casos = {
        {"linhas sem valor", "55", 0, 1, "CM_TOT_FRETE",
         "Não há valor de produtos ou serviços na NF-e para distribuir o valor de FRETE."},
        {"nenhuma linha no total", "65", 50, 0, "CM_TOT_SEGURO",
         "Não há valor de produtos ou serviços na NFC-e para distribuir o valor de SEGURO."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.msg.ditas.clear();
        TDocumento d(*b.dm, c.modelo);
        d.prep.GravaProduto(d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", c.valorLinha}, {"CM_IND_TOT", c.indTot},
                                                         {"CM_TOT_FRETE", 1}, {"CM_TOT_SEGURO", 1}, {"CM_CALC_AUTO", s("S")}})));
        EXPECT_FALSE(d.prep.Totais().DistribuiValor(s(c.coluna), TCentavos::DeCentavos(500)));
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas[0].texto, s(c.aviso));
        EXPECT_EQ(d.Banco(d.P(0), c.coluna), 1.0);
    }
}

// "Recalcular" and the header's "+" buttons ask first; a No changes nothing, a Yes recomputes
// the totals of a header that does not follow its lines and says so.
TEST_F(TotaisNFe, BotoesPerguntamAntesEAvisamDepois)
{
    const QString sSeguro = s("O valor de SEGURO atual, se existir, será substituído.\n"
                              "Deseja distribuir o valor informado de SEGURO entre os produtos e serviços da NF-e?");
    struct Caso {
        const char* nome;
        bool bDistribui, bResposta;
        QStringList textos;
        double totNF, seguro;
    };
    const std::vector<Caso> casos = {
        {"Recalcular, Não", false, false, {s("Deseja recalcular os valores da NF-e?")}, 0, 0},
        {"Recalcular, Sim", false, true, {s("Deseja recalcular os valores da NF-e?"), s("Valores da NF-e recalculados.")}, 20, 0},
        {"+ seguro, Não", true, false, {sSeguro}, 0, 0},
        {"+ seguro, Sim", true, true, {sSeguro, s("O valor de SEGURO foi aplicado. Valores da NF-e recalculados.")}, 21, 0.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TDocumento d(*b.dm);
        d.prep.Documento().Cabecalho().Define(s("CM_CALC_PADRAO"), s("N"));
        d.prep.GravaCabecalho();
        for (int i = 0; i < 2; ++i)
            d.prep.GravaProduto(
                d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 10}, {"CM_IND_TOT", 1}, {"CM_CALC_AUTO", s("S")}})));
        b.msg.ditas.clear();
        b.msg.respostas = {c.bResposta};
        const bool bFeito = c.bDistribui ? d.prep.Totais().AplicaValor(s("CM_TOT_SEGURO"), TCentavos::DeCentavos(100))
                                         : d.prep.Totais().Recalcular() == TTotaisNFe::TRecalculo::Feito;
        EXPECT_EQ(bFeito, c.bResposta);
        QStringList textos;
        for (const auto& m : b.msg.ditas)
            textos << m.texto;
        EXPECT_EQ(textos, c.textos);
        if (b.msg.ditas.size() == 2)
            EXPECT_EQ(b.msg.ditas[1].titulo, s("Informação"));
        EXPECT_EQ(d.Cabecalho("CM_TOT_NF"), c.totNF);
        EXPECT_EQ(d.Banco(d.P(0), "CM_TOT_SEGURO"), c.seguro);
        EXPECT_EQ(d.Banco(d.P(1), "CM_TOT_SEGURO"), c.seguro);
    }
}

} // namespace

// A discount spread by value: the rounding's cents never pile on a small last line, no line's
// base goes below 0, and a discount above what the lines are worth is refused with nothing changed.
TEST_F(TotaisNFe, DescontoNaoPassaDoValorDaLinha)
{
    TDocumento d(*b.dm);
    for (int i = 0; i < 60; ++i)
        d.prep.GravaProduto(d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 100}, {"CM_REG_TRI", s("N")}, {"CM_CST", s("00")},
                                                               {"CM_ALQ_ICMS", 18}, {"CM_IND_TOT", 1}, {"CM_CALC_AUTO", s("S")}})));
    d.prep.GravaProduto(d.Produto(RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 0.5}, {"CM_REG_TRI", s("N")}, {"CM_CST", s("00")},
                                                           {"CM_ALQ_ICMS", 18}, {"CM_IND_TOT", 1}, {"CM_CALC_AUTO", s("S")}})));
    b.msg.respostas = {true};
    ASSERT_TRUE(d.prep.Totais().AplicaValor(s("CM_TOT_DESCONTO"), TCentavos::DeCentavos(100000)));
    for (int i = 0; i < 61; ++i) {
        EXPECT_LE(d.Banco(d.P(i), "CM_TOT_DESCONTO"), d.Banco(d.P(i), "CM_VAL_TOT")) << i;
        EXPECT_GE(d.Banco(d.P(i), "CM_BC_ICMS"), 0.0) << i;
    }
    EXPECT_EQ(d.Banco(d.P(0), "CM_TOT_DESCONTO"), 16.67);
    EXPECT_EQ(d.Banco(d.P(60), "CM_TOT_DESCONTO"), 0.0);
    EXPECT_EQ(d.Cabecalho("CM_TOT_DESCONTO"), 1000.0);
    EXPECT_EQ(d.Cabecalho("CM_TOT_NF"), 5000.5);

    b.msg.respostas = {true};
    EXPECT_FALSE(d.prep.Totais().AplicaValor(s("CM_TOT_DESCONTO"), TCentavos::DeCentavos(600051)));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, QString::fromUtf8("O desconto de 6.000,51 é maior que o valor dos produtos e serviços da NF-e (6.000,50)."));
    EXPECT_EQ(d.Cabecalho("CM_TOT_DESCONTO"), 1000.0);
}
