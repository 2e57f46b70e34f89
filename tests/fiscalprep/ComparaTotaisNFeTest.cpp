// The header's totals compared with its lines: a header that follows the lines agrees on every
// total (the import tax included); each total typed off by one cent is one "TOTAIS" row under
// its own label; typed other charges count in the expected document total; the NFC-e leaves the
// NF-e's totals out and compares its freight with 0; the interstate sharing is not compared on a
// workstation dated 2015; an exempt customer's ICMS is 0. The header is never changed.
#include "fiscal/nfe/preparacao/TotaisNFe.h"
#include "fiscal/nfe/preparacao/ValidacaoNFe.h"
#include "RecalculoDocumentoTeste.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

using RecalculoTeste::TDocumento;

namespace {

class ComparaTotaisNFe : public ::testing::Test {
protected:
    TTesteBanco b;

    // A document of model sModelo with one product line and one service line carrying every
    // amount the totals sum (set straight in the table, as another window would leave them),
    // its header recomputed from them. Returns its key.
    int documento(const char* sModelo = "55")
    {
        TDocumento d(*b.dm, sModelo);
        d.prep.GravaProduto(d.Produto(RecalculoTeste::Colunas({{"CM_VAL_TOT", 100}, {"CM_IND_TOT", 1}, {"CM_REG_TRI", s("N")},
                                                               {"CM_CST", s("10")}, {"CM_CALC_AUTO", s("N")}})));
        d.prep.GravaServico(d.Servico(RecalculoTeste::Colunas({{"CM_QTD_VND", 1}, {"CM_VAL_UNI", 50}, {"CM_VAL_TOT", 50}, {"CM_IND_TOT", 1},
                                                               {"CM_CALC_AUTO", s("N")}})));
        const int iCod = d.prep.Documento().CodDanfe();
        b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_VAL_TOT = 100, CM_BC_ICMS = 100, CM_TOT_ICMS = 18, CM_BC_ICMS_ST = 120, "
                "CM_TOT_ICMS_ST = 3.6, CM_VAL_DESO_ICMS = 1, CM_BC_IPI = 100, CM_TOT_IPI = 5, CM_TOT_II = 3, CM_TOT_PIS = 1.65, "
                "CM_TOT_COFINS = 7.6, CM_TOT_FRETE = 10, CM_TOT_SEGURO = 2, CM_TOT_OUTRAS = 4, CM_TOT_DESCONTO = 2, "
                "CM_TOT_PART_DEST_INTER = 4.8, CM_TOT_PART_ORIG_INTER = 1.2, CM_TOT_FCP_INTER = 2 "
                "WHERE CM_COD_DANFE = ? AND CM_PC_SV = 'PC'"),
              {iCod});
        b.Sql(s("UPDATE TAB_ITEM_DANFE SET CM_BC_ISSQN = 50, CM_TOT_ISSQN = 2.5, CM_TOT_PIS = 0.33, CM_TOT_COFINS = 1.5, "
                "CM_VAL_DEDU_SV = 1, CM_VAL_OUTRO_SV = 0.5, CM_DESC_INCOND_SV = 0.7, CM_DESC_COND_SV = 0.2, "
                "CM_VAL_ISS_RET_SV = 0.4, CM_TOT_SEGURO = 1, CM_TOT_OUTRAS = 1, CM_TOT_DESCONTO = 1 "
                "WHERE CM_COD_DANFE = ? AND CM_PC_SV = 'SV'"),
              {iCod});
        TPrepNFe prep(*b.dm);
        EXPECT_TRUE(prep.Abre(iCod));
        prep.Totais().CalcTotaisNFE();
        return iCod;
    }

    struct Resultado {
        bool iguais;
        QStringList linhas; // "CAMPO|VALIDAÇÃO", each under "TOTAIS"
    };
    static Resultado compara(TPrepNFe& prep, bool bValidando = true)
    {
        TValidacaoNFe v(prep);
        Resultado r{prep.Totais().ComparaTotaisNFE(bValidando, &v), {}};
        for (const TLinhaValidacaoNFe& l : v.Linhas()) {
            EXPECT_EQ(l.sAba, s("TOTAIS"));
            r.linhas << l.sCampo + QLatin1Char('|') + l.sDescr;
        }
        return r;
    }
    static QString linha(const char* campo, const char* texto) { return s(campo) + QLatin1Char('|') + s(texto); }
    // The header column one cent above what it holds, in the header only (not saved).
    static void umCentavoAMais(TPrepNFe& prep, const char* sColuna)
    {
        TRegistroNFe& cab = prep.Documento().Cabecalho();
        cab.DefineCentavos(s(sColuna), cab.Centavos(s(sColuna)) + TCentavos::DeCentavos(1));
    }
};

} // namespace

TEST_F(ComparaTotaisNFe, UmCabecalhoQueSegueAsLinhasConfereEmTudo)
{
    for (const char* modelo : {"55", "65"}) {
        SCOPED_TRACE(modelo);
        const int iCod = documento(modelo);
        TPrepNFe prep(*b.dm);
        ASSERT_TRUE(prep.Abre(iCod));
        const Resultado r = compara(prep);
        EXPECT_TRUE(r.iguais);
        EXPECT_EQ(r.linhas, QStringList());
    }
}

TEST_F(ComparaTotaisNFe, CadaTotalDigitadoDiferenteEhUmaLinhaComOSeuRotulo)
{
    struct Caso {
        const char* coluna;
        QStringList linhas;
    };
    const std::vector<Caso> casos = {
        {"CM_TOT_ICMS", {linha("ICMS", "O Total do ICMS informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_II", {linha("II", "O Total do II informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_IPI", {linha("IPI", "O Total do IPI informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_ICMS_ST", {linha("ICMS ST", "O Total do ICMS ST informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_ISSQN", {linha("ISSQN", "O Total do ISSQN informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_NF", {linha("TOTAL DA NF-E", "O Total da NF-e informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_SV", {linha("TOT. SERVIÇOS", "O Total dos serviços informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_PROD", {linha("TOT. PRODUTOS", "O Total dos PRODUTOS informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_PROD_SV",
         {linha("TOT. PROD + SV", "O Total dos PRODUTOS + SERVIÇOS informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_FRETE", {linha("TOT. FRETE", "O Total do FRETE informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_SEGURO", {linha("TOT. SEGURO", "O Total do SEGURO informado, está diferente do padrão de cálculo do sistema.")}},
        // The typed other charges are what the document's total counts: it disagrees too.
        {"CM_TOT_OUTROS",
         {linha("TOTAL DA NF-E", "O Total da NF-e informado, está diferente do padrão de cálculo do sistema."),
          linha("TOT. OUTROS", "O Total do OUTROS informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_BASE_ICMS", {linha("BC ICMS", "A base de cálculo do ICMS informada, está diferente do padrão de cálculo do sistema.")}},
        {"CM_BASE_IPI", {linha("BC IPI", "A base de cálculo do IPI informada, está diferente do padrão de cálculo do sistema.")}},
        {"CM_BASE_ICMS_ST",
         {linha("BC ICMS ST", "A base de cálculo do ICMS ST informada,, está diferente do padrão de cálculo do sistema.")}},
        {"CM_BASE_ISSQN",
         {linha("BC ISSQN", "A base de cálculo do ISSQN informada,, está diferente do padrão de cálculo do sistema.")}},
        {"CM_VAL_PIS", {linha("TOT. PIS", "O total do PIS informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_VAL_COFINS", {linha("TOT. COFINS", "O total do COFINS informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_VAL_PIS_SV", {linha("TOT. PIS SV", "O total do PIS SV informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_VAL_COFINS_SV",
         {linha("TOT. COFINS SV", "O total do COFINS SV informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_ICMS_DESO",
         {linha("TOT. ICMS DESONERADO", "O total do ICMS DESONERADO informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_DEDU_SV",
         {linha("TOT. DEDUÇÕES SV", "O total de DEDUÇÕES DE SERVIÇO informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_OUTRO_SV",
         {linha("TOT. OUTRAS RET. SV",
                "O total de OUTRAS RETENÇÕES DE SERVIÇO informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_DESC_INCOND_SV",
         {linha("TOT. DESC. INCOND. SV",
                "O total de DESCONTO INCONDICIONAL DE SERVIÇO informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_DESC_COND_SV",
         {linha("TOT. DESC. COND. SV",
                "O total de DESCONTO CONDICIONAL DE SERVIÇO informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_ISS_RET",
         {linha("TOT. ISS RETIDO", "O total de ISS RETIDO informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_ICMS_DEST_INTER",
         {linha("TOT. ICMS INTER. DESTINO",
                "O total de ICMS interestadual no destino informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_ICMS_ORIG_INTER",
         {linha("TOT. ICMS INTER. REMETENTE",
                "O total de ICMS interestadual no remetente informado, está diferente do padrão de cálculo do sistema.")}},
        {"CM_TOT_FCP", {linha("TOT. ICMS INTER. FCP", "O total de FCP informado, está diferente do padrão de cálculo do sistema.")}},
    };
    const int iCod = documento();
    const QVariantMap antes = b.Linha(s("SELECT * FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.coluna);
        TPrepNFe prep(*b.dm);
        ASSERT_TRUE(prep.Abre(iCod));
        umCentavoAMais(prep, c.coluna);
        const Resultado r = compara(prep);
        EXPECT_FALSE(r.iguais);
        EXPECT_EQ(r.linhas, c.linhas);
        // Outside a validation it only answers.
        const Resultado semGrade = compara(prep, false);
        EXPECT_FALSE(semGrade.iguais);
        EXPECT_EQ(semGrade.linhas, QStringList());
        // The typed value stays typed: neither the header nor the table is corrected.
        EXPECT_TRUE(prep.Documento().Cabecalho().Alteradas().contains(s(c.coluna)));
    }
    EXPECT_EQ(b.Linha(s("SELECT * FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}), antes);
}

TEST_F(ComparaTotaisNFe, OutrosDigitadosEntramNoTotalEsperado)
{
    // The lines carry 5,00 of other charges; the header says 7,00.
    const int iCod = documento();
    TPrepNFe prep(*b.dm);
    ASSERT_TRUE(prep.Abre(iCod));
    TRegistroNFe& cab = prep.Documento().Cabecalho();
    ASSERT_EQ(cab.Centavos(s("CM_TOT_OUTROS")), TCentavos::DeReais(5));
    const TCentavos vTotal = cab.Centavos(s("CM_TOT_NF"));
    cab.DefineCentavos(s("CM_TOT_OUTROS"), TCentavos::DeReais(7));
    cab.DefineCentavos(s("CM_TOT_NF"), vTotal + TCentavos::DeReais(2));
    const Resultado r = compara(prep);
    EXPECT_FALSE(r.iguais);
    EXPECT_EQ(r.linhas,
              QStringList{linha("TOT. OUTROS", "O Total do OUTROS informado, está diferente do padrão de cálculo do sistema.")});
}

TEST_F(ComparaTotaisNFe, OQueCadaCasoCompara)
{
    struct Caso {
        const char* caso;
        const char* modelo;
        std::function<void(TPrepNFe&)> altera;
        bool iguais;
        QStringList linhas;
    };
    const std::vector<Caso> casos = {
        {"an NFC-e compares its freight with 0",
         "65",
         [](TPrepNFe& p) { p.Documento().Cabecalho().DefineCentavos(s("CM_TOT_FRETE"), TCentavos::DeReais(10)); },
         false,
         {linha("TOT. FRETE", "O Total do FRETE informado, está diferente do padrão de cálculo do sistema.")}},
        {"an NFC-e has no IPI, ST, import tax, relief or sharing totals to compare",
         "65",
         [](TPrepNFe& p) {
             for (const char* c : {"CM_TOT_IPI", "CM_TOT_II", "CM_TOT_ICMS_ST", "CM_BASE_IPI", "CM_BASE_ICMS_ST", "CM_TOT_ICMS_DESO",
                                   "CM_TOT_ICMS_DEST_INTER", "CM_TOT_ICMS_ORIG_INTER", "CM_TOT_FCP"})
                 umCentavoAMais(p, c);
         },
         true,
         {}},
        {"on a workstation dated 2015 the sharing is not compared",
         "55",
         [](TPrepNFe& p) {
             p.Totais().Hoje = [] { return QDate(2015, 12, 31); };
             for (const char* c : {"CM_TOT_ICMS_DEST_INTER", "CM_TOT_ICMS_ORIG_INTER", "CM_TOT_FCP"})
                 umCentavoAMais(p, c);
         },
         true,
         {}},
        {"in 2016 it is",
         "55",
         [](TPrepNFe& p) {
             p.Totais().Hoje = [] { return QDate(2016, 1, 1); };
             umCentavoAMais(p, "CM_TOT_FCP");
         },
         false,
         {linha("TOT. ICMS INTER. FCP", "O total de FCP informado, está diferente do padrão de cálculo do sistema.")}},
        {"an exempt customer's header has no ICMS though its lines do",
         "55",
         [this](TPrepNFe& p) {
             b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_UF_CLI, CM_ISE_NTO) VALUES (77, 'PREFEITURA', 'SP', 'S')"));
             TRegistroNFe& cab = p.Documento().Cabecalho();
             cab.Define(s("CM_COD_CLI"), 77);
             cab.DefineCentavos(s("CM_TOT_ICMS"), TCentavos());
             cab.DefineCentavos(s("CM_BASE_ICMS"), TCentavos());
         },
         true,
         {}},
        {"a document of services alone must have no products",
         "55",
         [this](TPrepNFe& p) {
             b.Sql(s("DELETE FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ? AND CM_PC_SV = 'PC'"), {p.Documento().CodDanfe()});
             p.Totais().CalcTotaisNFE();
             p.Documento().Cabecalho().DefineCentavos(s("CM_TOT_PROD_SV"), TCentavos::DeReais(50));
         },
         false,
         {linha("TOT. PROD + SV", "O Total dos PRODUTOS + SERVIÇOS informado, está diferente do padrão de cálculo do sistema.")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const int iCod = documento(c.modelo);
        TPrepNFe prep(*b.dm);
        ASSERT_TRUE(prep.Abre(iCod));
        c.altera(prep);
        const Resultado r = compara(prep);
        EXPECT_EQ(r.iguais, c.iguais);
        EXPECT_EQ(r.linhas, c.linhas);
    }
}
