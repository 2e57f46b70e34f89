// The item's other tax groups in the XML: the interstate destination share and its sums, import
// tax, IPI, PIS and COFINS with their ST groups by percentage and by value, the ISSQN of a
// service (which gets no ICMS), and the columns that must be whole numbers.
#include "dfe/core/ZvDFeException.h"
#include "MontagemImpostosTeste.h"

#include <gtest/gtest.h>

using MontagemImpostosTeste::Define;
using MontagemImpostosTeste::TCabecalho;

namespace {

class MontagemImpostosOutros : public MontagemImpostosTeste::TImpostosItemTeste {
protected:
    void SetUp() override
    {
        TImpostosItemTeste::SetUp();
        Documento(base.iCodCliMG);
    }
    // A saved product line (CST 00) or service line, as the database holds it.
    QSqlRecord Produto()
    {
        TRegistroNFe& l = Linha(false);
        l.Define(s("CM_REG_TRI"), s("N"));
        l.Define(s("CM_CST"), s("00"));
        const int iChave = l.Chave();
        prep->GravaProduto(l);
        return Registro(iChave);
    }
    QSqlRecord Servico()
    {
        TRegistroNFe& l = Linha(true);
        // What the preparation's ISSQN fill gives a catalogue service: the company's city.
        l.Define(s("CM_COD_MUN_IBGE"), FixturaNFe::kMunEmpresa);
        l.Define(s("CM_ITE_LST_SV_ISSQN"), s("14.01"));
        const int iChave = l.Chave();
        prep->GravaServico(l);
        return Registro(iChave);
    }
    // The sale to a final consumer in another state who pays no ICMS.
    static TCabecalho Interestadual()
    {
        TCabecalho c;
        c.idDest = TpcnDestinoOperacao::doInterestadual;
        c.indFinal = TpcnConsumidorFinal::cfConsumidorFinal;
        c.indIEDest = TpcnindIEDest::inNaoContribuinte;
        return c;
    }
};

// 18 % in MG against 12 % between the states, all of it to the destination, fund 2 %.
void partilhaMontagemImpostosOutros(QSqlRecord& r, double dDestino, double dOrigem, double dFCP)
{
    Define(r, {{"CM_BC_ICMS_INTER", 100.0}, {"CM_PERC_FCP", 2.0}, {"CM_ALQ_ICMS_INTERNA_INTER", 18.0},
               {"CM_ALQ_ICMS_INTER", 12.0}, {"CM_PERC_PARTILHA_INTER", 100.0}, {"CM_TOT_FCP_INTER", dFCP},
               {"CM_TOT_PART_DEST_INTER", dDestino}, {"CM_TOT_PART_ORIG_INTER", dOrigem}});
}

} // namespace

TEST_F(MontagemImpostosOutros, PartilhaInterestadualSoAoConsumidorFinalNaoContribuinteDeOutraUF)
{
    const QString grupo = s("vBCUFDest=100.00 vBCFCPUFDest=100.00 pFCPUFDest=2.0000 pICMSUFDest=18.0000 "
                            "pICMSInter=12.00 pICMSInterPart=100.0000 vFCPUFDest=2.00 vICMSUFDest=6.00 vICMSUFRemet=0.00");
    struct Caso {
        const char* nome;
        QVariant anp;
        TCabecalho cab;
        bool bGrupo;
    };
    TCabecalho interna = Interestadual();
    interna.idDest = TpcnDestinoOperacao::doInterna;
    TCabecalho naoFinal = Interestadual();
    naoFinal.indFinal = TpcnConsumidorFinal::cfNao;
    TCabecalho contribuinte = Interestadual();
    contribuinte.indIEDest = TpcnindIEDest::inContribuinte;
    const std::vector<Caso> casos = {
        {"peça sem código ANP", QVariant(), Interestadual(), true},
        {"código ANP em branco", s("   "), Interestadual(), true},
        {"combustível da lista (810101001)", s("810101001"), Interestadual(), true},
        {"combustível da lista (220101006)", s("220101006"), Interestadual(), true},
        {"combustível fora da lista (210203001)", s("210203001"), Interestadual(), false},
        {"operação interna", QVariant(), interna, false},
        {"não é consumidor final", QVariant(), naoFinal, false},
        {"destinatário contribuinte", QVariant(), contribuinte, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlRecord r = Produto();
        partilhaMontagemImpostosOutros(r, 6, 0, 2);
        Define(r, {{"CM_COD_ANP", c.anp}});
        NotaFiscal& n = NovaNota(c.cab);
        TSomasInterNFe somas;
        Item(n, r, somas);
        const QMap<QString, QString> g = MontagemImpostosTeste::GruposDoItem(n.GerarXML());
        EXPECT_EQ(g.value(s("ICMSUFDest")).toStdString(), c.bGrupo ? grupo.toStdString() : std::string());
        EXPECT_EQ(g.contains(s("ICMS")), true);
        EXPECT_DOUBLE_EQ(somas.dDestino, c.bGrupo ? 6.0 : 0.0);
        EXPECT_DOUBLE_EQ(somas.dFCP, c.bGrupo ? 2.0 : 0.0);
    }
}

TEST_F(MontagemImpostosOutros, SomasDaPartilhaEmCentavosSobreOsItensComOGrupo)
{
    NotaFiscal& n = NovaNota(Interestadual());
    TSomasInterNFe somas;
    // Two parts to the destination (300 and 200) and a fuel outside the list that adds nothing.
    const std::vector<std::tuple<double, double, double, QVariant>> itens = {
        {300.10, 0.20, 10.30, QVariant()}, {200.20, 0.10, 20.40, s("810102004")}, {999.99, 9.99, 9.99, s("210203001")}};
    for (const auto& [dDest, dOrig, dFCP, anp] : itens) {
        QSqlRecord r = Produto();
        partilhaMontagemImpostosOutros(r, dDest, dOrig, dFCP);
        Define(r, {{"CM_COD_ANP", anp}});
        Item(n, r, somas);
    }
    EXPECT_EQ(TCentavos::DeReais(somas.dDestino).Centavos(), 50030);
    EXPECT_EQ(TCentavos::DeReais(somas.dOrigem).Centavos(), 30);
    EXPECT_EQ(TCentavos::DeReais(somas.dFCP).Centavos(), 3070);
    const QByteArray xml = n.GerarXML();
    EXPECT_TRUE(MontagemImpostosTeste::GruposDoItem(xml, 1).contains(s("ICMSUFDest")));
    EXPECT_TRUE(MontagemImpostosTeste::GruposDoItem(xml, 2).contains(s("ICMSUFDest")));
    EXPECT_FALSE(MontagemImpostosTeste::GruposDoItem(xml, 3).contains(s("ICMSUFDest")));
}

TEST_F(MontagemImpostosOutros, ImpostoDeImportacaoSoComValor)
{
    QSqlRecord r = Produto();
    Define(r, {{"CM_BC_II", 1000.0}, {"CM_VAL_DESP_ADUANEIRA", 85.5}, {"CM_TOT_II", 0.0}, {"CM_TOT_IOF", 3.8}});
    EXPECT_FALSE(Grupos(r).contains(s("II")));
    Define(r, {{"CM_TOT_II", 140.0}});
    EXPECT_EQ(Grupos(r).value(s("II")).toStdString(), "vBC=1000.00 vDespAdu=85.50 vII=140.00 vIOF=3.80");
}

TEST_F(MontagemImpostosOutros, IPIPorPercentualPorValorNaoTributadoESoEnquadramento)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<const char*, QVariant>> colunas;
        const char* esperado; // "" no group
    };
    const std::vector<Caso> casos = {
        {"sem nenhum dos cinco campos", {{"CM_TOT_IPI", 10.0}}, ""},
        {"50 por percentual",
         {{"CM_CST_IPI", s("50")}, {"CM_COD_ENQ_IPI", s("999")}, {"CM_TIP_CALC_IPI", 1}, {"CM_BC_IPI", 100.0},
          {"CM_ALQ_IPI", 10.0}, {"CM_TOT_IPI", 10.0}, {"CM_QTD_IPI", 4.0}, {"CM_VAL_UNI_IPI", 2.5}},
         "cEnq=999 IPITrib[CST=50 vBC=100.00 pIPI=10.0000 vIPI=10.00]"},
        {"99 por valor, com produtor e selo",
         {{"CM_CST_IPI", s("99")}, {"CM_COD_ENQ_IPI", s("301")}, {"CM_CLASSE_ENQ_IPI", s("ABC12")},
          {"CM_CNPJ_PRODUTOR_IPI", s("11.222.333/0001-81")}, {"CM_COD_SELO_IPI", s("SELO-1")}, {"CM_QTD_SELO_IPI", 3.0},
          {"CM_TIP_CALC_IPI", 2}, {"CM_BC_IPI", 100.0}, {"CM_ALQ_IPI", 10.0}, {"CM_QTD_IPI", 4.0}, {"CM_VAL_UNI_IPI", 2.5},
          {"CM_TOT_IPI", 10.0}},
         // Layout 4.00 has no place for the class (clEnq).
         "CNPJProd=11222333000181 cSelo=SELO-1 qSelo=3 cEnq=301 IPITrib[CST=99 qUnid=4.0000 vUnid=2.5000 vIPI=10.00]"},
        {"53 não tributado", {{"CM_CST_IPI", s("53")}, {"CM_COD_ENQ_IPI", s("999")}, {"CM_TIP_CALC_IPI", 1}, {"CM_BC_IPI", 100.0},
                              {"CM_ALQ_IPI", 10.0}},
         "cEnq=999 IPINT[CST=53]"},
        {"só o enquadramento, sem CST", {{"CM_COD_ENQ_IPI", s("999")}, {"CM_TIP_CALC_IPI", 1}, {"CM_BC_IPI", 100.0}},
         "cEnq=999 IPITrib[CST=00 vBC=0.00 pIPI=0.0000 vIPI=0.00]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlRecord r = Produto();
        Define(r, {{"CM_TOT_IPI", 0.0}});
        Define(r, c.colunas);
        EXPECT_EQ(Grupos(r).value(s("IPI")).toStdString(), c.esperado);
    }
}

TEST_F(MontagemImpostosOutros, PISECOFINSPorCodigoPorPercentualEPorValor)
{
    struct Caso {
        const char* nome;
        bool bServico;
        const char* sCst;
        int iTipCalc;
        const char* pis;
        const char* cofins;
    };
    // Base 100 at 1,65 % / 7,60 %, or 100 units at 0,02 / 0,08 a unit (the amounts are copied, not worked).
    const std::vector<Caso> casos = {
        {"01 por percentual", false, "01", 2, "PISAliq[CST=01 vBC=100.00 pPIS=1.6500 vPIS=1.65]",
         "COFINSAliq[CST=01 vBC=100.00 pCOFINS=7.6000 vCOFINS=7.60]"},
        {"03 por quantidade", false, "03", 1, "PISQtde[CST=03 qBCProd=100.0000 vAliqProd=0.0200 vPIS=1.65]",
         "COFINSQtde[CST=03 qBCProd=100.0000 vAliqProd=0.0800 vCOFINS=7.60]"},
        {"99 por percentual", false, "99", 1, "PISOutr[CST=99 vBC=100.00 pPIS=1.6500 vPIS=1.65]",
         "COFINSOutr[CST=99 vBC=100.00 pCOFINS=7.6000 vCOFINS=7.60]"},
        {"99 por valor", false, "99", 2, "PISOutr[CST=99 qBCProd=100.0000 vAliqProd=0.0200 vPIS=1.65]",
         "COFINSOutr[CST=99 qBCProd=100.0000 vAliqProd=0.0800 vCOFINS=7.60]"},
        {"07 sem valores", false, "07", 1, "PISNT[CST=07]", "COFINSNT[CST=07]"},
        {"49 de produto", false, "49", 1, "PISOutr[CST=49 vBC=0.00 pPIS=0.0000 vPIS=0.00]",
         "COFINSOutr[CST=49 vBC=0.00 pCOFINS=0.0000 vCOFINS=0.00]"},
        // A service's "49" is no code of its table: the engine's own (01) stays, with no values.
        {"49 de serviço", true, "49", 1, "PISAliq[CST=01 vBC=0.00 pPIS=0.0000 vPIS=0.00]",
         "COFINSAliq[CST=01 vBC=0.00 pCOFINS=0.0000 vCOFINS=0.00]"},
        {"01 de serviço", true, "01", 1, "PISAliq[CST=01 vBC=100.00 pPIS=1.6500 vPIS=1.65]",
         "COFINSAliq[CST=01 vBC=100.00 pCOFINS=7.6000 vCOFINS=7.60]"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlRecord r = c.bServico ? Servico() : Produto();
        Define(r, {{"CM_CST_PIS", s(c.sCst)}, {"CM_TIP_CALC_PIS", c.iTipCalc}, {"CM_BC_PIS", 100.0}, {"CM_ALQ_PIS", 1.65},
                   {"CM_QTD_PIS", 100.0}, {"CM_ALQ_REAIS_PIS", 0.02}, {"CM_TOT_PIS", 1.65},
                   {"CM_CST_COFINS", s(c.sCst)}, {"CM_TIP_CALC_COFINS", c.iTipCalc}, {"CM_BC_COFINS", 100.0},
                   {"CM_ALQ_COFINS", 7.6}, {"CM_QTD_COFINS", 100.0}, {"CM_ALQ_REAIS_COFINS", 0.08}, {"CM_TOT_COFINS", 7.6}});
        const QMap<QString, QString> g = Grupos(r);
        EXPECT_EQ(g.value(s("PIS")).toStdString(), c.pis);
        EXPECT_EQ(g.value(s("COFINS")).toStdString(), c.cofins);
        EXPECT_FALSE(g.contains(s("PISST")));
        EXPECT_FALSE(g.contains(s("COFINSST")));
    }
}

TEST_F(MontagemImpostosOutros, PISECOFINSSTSoComValorPorPercentualOuPorValor)
{
    struct Caso {
        const char* nome;
        int iTipCalc;
        double dTotal;
        const char* pisST;
        const char* cofinsST;
    };
    const std::vector<Caso> casos = {
        {"sem valor", 1, 0, "", ""},
        {"por percentual", 1, 2.0, "vBC=100.00 pPIS=2.0000 vPIS=2.00", "vBC=100.00 pCOFINS=2.0000 vCOFINS=2.00"},
        {"por valor", 2, 2.0, "qBCProd=4.0000 vAliqProd=0.5000 vPIS=2.00", "qBCProd=4.0000 vAliqProd=0.5000 vCOFINS=2.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const bool bServico : {false, true}) {
            QSqlRecord r = bServico ? Servico() : Produto();
            Define(r, {{"CM_TIP_CALC_PIS_ST", c.iTipCalc}, {"CM_BC_PIS_ST", 100.0}, {"CM_ALQ_PIS_ST", 2.0},
                       {"CM_QTD_PIS_ST", 4.0}, {"CM_ALQ_REAIS_PIS_ST", 0.5}, {"CM_TOT_PIS_ST", c.dTotal},
                       {"CM_TIP_CALC_COFINS_ST", c.iTipCalc}, {"CM_BC_COFINS_ST", 100.0}, {"CM_ALQ_COFINS_ST", 2.0},
                       {"CM_QTD_CONFIS_ST", 4.0}, {"CM_ALQ_REAIS_COFINS_ST", 0.5}, {"CM_TOT_COFINS_ST", c.dTotal}});
            const QMap<QString, QString> g = Grupos(r);
            EXPECT_EQ(g.value(s("PISST")).toStdString(), c.pisST);
            EXPECT_EQ(g.value(s("COFINSST")).toStdString(), c.cofinsST);
        }
    }
}

TEST_F(MontagemImpostosOutros, ISSQNDoServicoSemICMS)
{
    QSqlRecord r = Servico();
    Define(r, {{"CM_BC_ISSQN", 100.0}, {"CM_ALQ_ISSQN", 5.0}, {"CM_TOT_ISSQN", 5.0}, {"CM_COD_MUN_IBGE", s("3550308")},
               {"CM_ITE_LST_SV_ISSQN", s("14.01")}, {"CM_VAL_DEDU_SV", 0.0}, {"CM_VAL_OUTRO_SV", 0.0},
               {"CM_DESC_INCOND_SV", 0.0}, {"CM_DESC_COND_SV", 12.5}, {"CM_VAL_ISS_RET_SV", 4.25}, {"CM_IND_ISS_SV", 1},
               {"CM_COD_SV", s("1401")}, {"CM_COD_MUN_SV", s("3550308")}, {"CM_COD_PAIS_SV_SV", s("1058")},
               {"CM_NUM_PROC_SV", s("PRC-9")}, {"CM_IND_INCENT_SV", 2}, {"CM_TOT_IPI", 0.0}});
    QMap<QString, QString> g = Grupos(r);
    EXPECT_EQ(g.value(s("ISSQN")).toStdString(),
              "vBC=100.00 vAliq=5.0000 vISSQN=5.00 cMunFG=3550308 cListServ=14.01 vDescCond=12.50 vISSRet=4.25 indISS=1 "
              "cServico=1401 cMun=3550308 cPais=1058 nProcesso=PRC-9 indIncentivo=2");
    EXPECT_FALSE(g.contains(s("ICMS")));
    EXPECT_FALSE(g.contains(s("II")));
    EXPECT_FALSE(g.contains(s("ICMSUFDest")));

    // The other amounts when above zero; a blank process, an incentive, another obligation, and
    // no country or municipality of incidence.
    Define(r, {{"CM_VAL_DEDU_SV", 1.0}, {"CM_VAL_OUTRO_SV", 2.0}, {"CM_DESC_INCOND_SV", 3.0}, {"CM_DESC_COND_SV", 0.0},
               {"CM_VAL_ISS_RET_SV", 0.0}, {"CM_IND_ISS_SV", 5}, {"CM_NUM_PROC_SV", s("  ")}, {"CM_IND_INCENT_SV", 1},
               {"CM_COD_MUN_SV", QVariant()}, {"CM_COD_PAIS_SV_SV", s("")}});
    EXPECT_EQ(Grupos(r).value(s("ISSQN")).toStdString(),
              "vBC=100.00 vAliq=5.0000 vISSQN=5.00 cMunFG=3550308 cListServ=14.01 vDeducao=1.00 vOutro=2.00 "
              "vDescIncond=3.00 indISS=5 cServico=1401 indIncentivo=1");

    // A service is never sent as goods, its list item missing or not.
    Define(r, {{"CM_ITE_LST_SV_ISSQN", QVariant()}, {"CM_SOT_TRIB_ISSQN", QVariant()}});
    g = Grupos(r);
    EXPECT_TRUE(g.contains(s("ISSQN")));
    EXPECT_FALSE(g.contains(s("ICMS")));
}

TEST_F(MontagemImpostosOutros, NumeroInteiroQueNaoEPareAMontagemNomeandoItemECampo)
{
    struct Caso {
        const char* nome;
        bool bServico;
        std::vector<std::pair<const char*, QVariant>> colunas;
        const char* mensagem; // empty: goes through
    };
    const std::vector<Caso> casos = {
        {"município de ocorrência com letras", true, {{"CM_COD_MUN_IBGE", s("35503A8")}},
         "Item 1: o município de ocorrência do ISSQN \"35503A8\" não é um número inteiro."},
        {"município de ocorrência vazio", true, {{"CM_COD_MUN_IBGE", QVariant()}},
         "Item 1: o município de ocorrência do ISSQN \"\" não é um número inteiro."},
        {"município de incidência com letras", true, {{"CM_COD_MUN_SV", s("SP")}},
         "Item 1: o município de incidência do ISSQN \"SP\" não é um número inteiro."},
        {"país do serviço com letras", true, {{"CM_COD_PAIS_SV_SV", s("BR")}},
         "Item 1: o país do serviço \"BR\" não é um número inteiro."},
        {"selos fracionados", false, {{"CM_COD_ENQ_IPI", s("999")}, {"CM_QTD_SELO_IPI", 1.5}},
         "Item 1: a quantidade de selos do IPI \"1,5\" não é um número inteiro."},
        {"selos além de um inteiro", false, {{"CM_COD_ENQ_IPI", s("999")}, {"CM_QTD_SELO_IPI", 3000000000.0}},
         "Item 1: a quantidade de selos do IPI \"3000000000\" não é um número inteiro."},
        {"selos inteiros", false, {{"CM_COD_ENQ_IPI", s("999")}, {"CM_QTD_SELO_IPI", 2.0}}, ""},
        // Goods take none of the service's codes.
        {"peça com município de serviço com letras", false, {{"CM_COD_MUN_IBGE", s("x")}, {"CM_COD_MUN_SV", s("y")}}, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QSqlRecord r = c.bServico ? Servico() : Produto();
        Define(r, {{"CM_COD_MUN_IBGE", s("3550308")}, {"CM_COD_MUN_SV", s("3550308")}, {"CM_COD_PAIS_SV_SV", s("1058")}});
        Define(r, c.colunas);
        NotaFiscal& n = NovaNota();
        TDetCollectionItem& det = n.NFe().Det.Add();
        det.Prod.nItem = 1;
        TSomasInterNFe somas;
        QString erro;
        try {
            modulo->MontaImpostosItem(det, r, somas);
        } catch (const EZvDFeException& e) {
            erro = e.Mensagem();
        }
        EXPECT_EQ(erro.toStdString(), c.mensagem);
    }
}
