// The header's totals, the service and withholding totals, the fiscal texts, the number a
// validation shows without taking it, and what stops the assembly.
#include "MontagemNFeTeste.h"

#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/comum/NumeracaoNFe.h"

#include <functional>
#include <vector>

using namespace MontagemTeste;

namespace {

using MontagemNFeTotaisTest = TMontagemNFeTeste;

TEST_F(MontagemNFeTotaisTest, TotaisDoCabecalho)
{
    const int iCod = Documento({{"CM_BASE_ICMS", 100.0}, {"CM_TOT_ICMS", 18.0}, {"CM_BASE_ICMS_ST", 140.0},
                                {"CM_TOT_ICMS_ST", 7.2}, {"CM_TOT_FRETE", 10.0}, {"CM_TOT_SEGURO", 2.0},
                                {"CM_TOT_DESCONTO", 5.0}, {"CM_TOT_OUTROS", 1.0}, {"CM_TOT_II", 3.0},
                                {"CM_TOT_IPI", 4.0}, {"CM_VAL_PIS", 1.65}, {"CM_VAL_COFINS", 7.6},
                                {"CM_TOT_ICMS_DESO", 0.5}, {"CM_TOT_NF", 122.2},
                                // A day that still has the PIS and the COFINS.
                                {"CM_DAT_EMI", QDate(2026, 12, 31)}});
    const QString xml = Monta(iCod);
    const std::vector<std::pair<const char*, const char*>> esperado{
        {"vBC", "100.00"}, {"vICMS", "18.00"}, {"vBCST", "140.00"}, {"vST", "7.20"}, {"vProd", "100.00"},
        {"vFrete", "10.00"}, {"vSeg", "2.00"}, {"vDesc", "5.00"}, {"vOutro", "1.00"}, {"vII", "3.00"},
        {"vIPI", "4.00"}, {"vPIS", "1.65"}, {"vCOFINS", "7.60"}, {"vICMSDeson", "0.50"}, {"vNF", "122.20"}};
    for (const auto& [e, v] : esperado)
        EXPECT_EQ(Valor(xml, s("ICMSTot/") + s(e)), s(v)) << e;
    EXPECT_EQ(Valor(xml, s("total/ISSQNtot")), s("(ausente)"));
    EXPECT_EQ(Valor(xml, s("total/retTrib")), s("(ausente)"));
}

// The PIS and the COFINS up to the day before their extinction (2027-01-01), on both models:
// each item's groups, the totals of goods and of services, and the IBS/CBS base that takes them
// off; from that day an NF-e item carries both groups without values (the authority refuses it
// without them) and an NFC-e item neither, no ST group, every total of theirs is 0,00 and the
// base is the item's value whole, what the preparation stored notwithstanding.
TEST_F(MontagemNFeTotaisTest, PisECofinsSoAteOUltimoDiaAntesDaExtincao)
{
    Atualiza(s("UPDATE TAB_NFE_CFG SET CM_REG_TRI_ISSQN = 5"), {});
    struct Caso {
        const char* caso;
        const char* modelo;
        QDate dia;
        bool bGrupos;
        const char *vPIS, *vCOFINS, *vPISServ, *vBC;
    };
    const Caso casos[] = {
        {"NF-e of 2026-12-31", "55", QDate(2026, 12, 31), true, "1.65", "7.60", "0.52", "90.75"},
        {"NF-e of 2027-01-01", "55", QDate(2027, 1, 1), false, "0.00", "0.00", "(ausente)", "100.00"},
        {"NFC-e of 2027-01-01", "65", QDate(2027, 1, 1), false, "0.00", "0.00", "(ausente)", "100.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        const int iCod = Cabecalho({{"CM_DAT_EMI", c.dia}, {"CM_MOD_ELO", s(c.modelo)}, {"CM_VAL_PIS", 1.65},
                                    {"CM_VAL_COFINS", 7.6}, {"CM_BASE_ISSQN", 80.0}, {"CM_TOT_SV", 80.0},
                                    {"CM_VAL_PIS_SV", 0.52}, {"CM_VAL_COFINS_SV", 2.4}, {"CM_DAT_SV", c.dia}});
        Item(iCod, {{"CM_CST_PIS", s("01")}, {"CM_BC_PIS", 100.0}, {"CM_ALQ_PIS", 1.65}, {"CM_TOT_PIS", 1.65},
                    {"CM_CST_COFINS", s("01")}, {"CM_BC_COFINS", 100.0}, {"CM_ALQ_COFINS", 7.6}, {"CM_TOT_COFINS", 7.6},
                    {"CM_TIP_CALC_PIS_ST", 1}, {"CM_BC_PIS_ST", 100.0}, {"CM_ALQ_PIS_ST", 1.0}, {"CM_TOT_PIS_ST", 1.0}});
        const QString xml = Monta(iCod);
        if (std::string(c.modelo) == "55") {
            EXPECT_EQ(Valor(xml, s("ICMSTot/vPIS")), s(c.vPIS));
            EXPECT_EQ(Valor(xml, s("ICMSTot/vCOFINS")), s(c.vCOFINS));
            EXPECT_EQ(Valor(xml, s("ISSQNtot/vPIS")), s(c.vPISServ));
        }
        const bool bNFe = std::string(c.modelo) == "55";
        for (const char* grupo : {"imposto/PIS", "imposto/COFINS"})
            EXPECT_EQ(Valor(xml, s(grupo)) != s("(ausente)"), c.bGrupos || bNFe) << grupo << "\n" << xml.toStdString();
        if (!c.bGrupos && bNFe) {
            EXPECT_EQ(Valor(xml, s("PISNT/CST")), s("08"));
            EXPECT_EQ(Valor(xml, s("COFINSNT/CST")), s("08"));
        }
        EXPECT_EQ(Valor(xml, s("imposto/PISST")) != s("(ausente)"), c.bGrupos && bNFe);
        EXPECT_EQ(Valor(xml, s("gIBSCBS/vBC")), s(c.vBC));
    }
}

// What every road leaves on a line reaches the note of 2027 as the rules of its day have it: the
// PIS and COFINS of the line (a rate typed, a code of before) become the groups without values
// under the calendar's CST for the issuer's regime (an installation's row replacing it, one of
// another form stopping the note and naming its rule), and an IPI typed or kept from December is
// zeroed and taken off vIPI and vNF, save the Zona Franca's product; a note of 2026-12-31 keeps
// them all. Each line: 100,00 of goods, PIS 1,65 and COFINS 7,60 by percentage, IPI 10 % (10,00),
// the header's total 110,00.
TEST_F(MontagemNFeTotaisTest, ContribuicoesEIpiDe2027QualquerQueSejaOCaminho)
{
    FixturaNFe::ImpostosNFe(*banco.dm);
    // The product with its own IPI row, marked as industrialised with the Zona Franca's incentive.
    const int kZonaFranca = FixturaNFe::kProdImpPadrao;
    Atualiza(s("UPDATE TAB_IPI_PROD SET CM_IPI_ZFM = 'S' WHERE CM_COD_EST = ?"), {kZonaFranca});
    struct Caso {
        const char* caso;
        const char* modelo;
        int iRegime;         // the company's CM_REG_TRI
        QDate dia;
        const char* cstLinha;
        int iCodEst;         // the line's product
        const char* calendario; // the installation's rows, or nullptr
        const char* pis;     // the PIS group's element and CST ("PISNT 08"), "(ausente)", or the error's rule
        const char *vIPI, *vNF;
    };
    const char* const kCabecalhoCalendario = "regra;documento;de;ate;ambiente;valor;fonte\n";
    const Caso casos[] = {
        {"regular of 2026-12-31", "55", 3, QDate(2026, 12, 31), "01", -1, nullptr, "PISAliq 01", "10.00", "110.00"},
        {"regular of 2027", "55", 3, QDate(2027, 1, 4), "01", -1, nullptr, "PISNT 08", "0.00", "100.00"},
        {"Simples keeps its 49", "55", 1, QDate(2027, 1, 4), "49", -1, nullptr, "PISOutr 49", "0.00", "100.00"},
        {"Simples whose line said 01", "55", 1, QDate(2027, 1, 4), "01", -1, nullptr, "PISOutr 99", "0.00", "100.00"},
        {"excess of the Simples without a code", "55", 2, QDate(2027, 1, 4), "", -1, nullptr, "PISOutr 99", "0.00", "100.00"},
        {"the accountant's code for the Simples", "55", 1, QDate(2027, 1, 4), "49", -1,
         "piscofins.extintos.cst.simples;NFe;2027-01-01;;;07;contador\n", "PISNT 07", "0.00", "100.00"},
        {"the accountant's code for the regular", "55", 3, QDate(2027, 1, 4), "01", -1,
         "piscofins.extintos.cst.regular;NFe;2027-01-01;;;99;contador\n", "PISOutr 99", "0.00", "100.00"},
        {"a code of another form", "55", 3, QDate(2027, 1, 4), "01", -1,
         "piscofins.extintos.cst.regular;NFe;2027-01-01;;;01;contador\n", "piscofins.extintos.cst.regular", nullptr, nullptr},
        {"the Zona Franca's product keeps its IPI", "55", 3, QDate(2027, 1, 4), "01", kZonaFranca, nullptr, "PISNT 08", "10.00",
         "110.00"},
        {"an NFC-e of 2027", "65", 3, QDate(2027, 1, 4), "01", -1, nullptr, "(ausente)", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        banco.inst.Escreve(s("Calendario.csv"), QByteArray(kCabecalhoCalendario) + (c.calendario ? c.calendario : ""));
        Atualiza(s("UPDATE TAB_CAD_AUT SET CM_REG_TRI = ? WHERE CM_COD_AUT = 1"), {c.iRegime});
        const int iCod = Cabecalho({{"CM_DAT_EMI", c.dia}, {"CM_MOD_ELO", s(c.modelo)}, {"CM_VAL_PIS", 1.65}, {"CM_VAL_COFINS", 7.6},
                                    {"CM_TOT_IPI", 10.0}, {"CM_TOT_NF", 110.0}});
        Item(iCod, {{"CM_COD_EST", c.iCodEst}, {"CM_CST_PIS", s(c.cstLinha)}, {"CM_TIP_CALC_PIS", 1}, {"CM_BC_PIS", 100.0},
                    {"CM_ALQ_PIS", 1.65}, {"CM_TOT_PIS", 1.65}, {"CM_CST_COFINS", s(c.cstLinha)}, {"CM_TIP_CALC_COFINS", 1},
                    {"CM_BC_COFINS", 100.0}, {"CM_ALQ_COFINS", 7.6}, {"CM_TOT_COFINS", 7.6}, {"CM_CST_IPI", s("50")},
                    {"CM_COD_ENQ_IPI", s("999")}, {"CM_TIP_CALC_IPI", 1}, {"CM_BC_IPI", 100.0}, {"CM_ALQ_IPI", 10.0},
                    {"CM_TOT_IPI", 10.0}});
        const std::string sRegra(c.pis);
        if (sRegra.rfind("piscofins.", 0) == 0) {
            try {
                Monta(iCod);
                ADD_FAILURE() << "montada com o CST " << c.calendario;
            } catch (const EZvDFeException& e) {
                EXPECT_TRUE(e.Mensagem().contains(s(c.pis)) && e.Mensagem().contains(s("\"01\""))) << e.Mensagem().toStdString();
            }
            continue;
        }
        const QString xml = Monta(iCod);
        QString pis = s("(ausente)");
        for (const char* g : {"PISAliq", "PISNT", "PISOutr"})
            if (Valor(xml, s(g)) != s("(ausente)"))
                pis = s(g) + s(" ") + Valor(xml, s(g) + s("/CST"));
        EXPECT_EQ(pis, s(c.pis)) << xml.toStdString();
        EXPECT_EQ(Valor(xml, s("COFINS/COFINSNT")) != s("(ausente)"), pis.startsWith(s("PISNT")));
        if (pis.startsWith(s("PISOutr")))
            EXPECT_EQ(Valor(xml, s("PISOutr/vPIS")), s("0.00"));
        if (c.vIPI) {
            EXPECT_EQ(Valor(xml, s("ICMSTot/vIPI")), s(c.vIPI));
            EXPECT_EQ(Valor(xml, s("IPITrib/vIPI")), s(c.vIPI));
            EXPECT_EQ(Valor(xml, s("ICMSTot/vNF")), s(c.vNF));
        }
        EXPECT_EQ(Valor(xml, s("ICMSTot/vPIS")), c.dia.year() >= 2027 ? s("0.00") : s("1.65"));
    }
    banco.inst.Escreve(s("Calendario.csv"), kCabecalhoCalendario);
}

TEST_F(MontagemNFeTotaisTest, ServicosERetencoesSoQuandoHa)
{
    Atualiza(s("UPDATE TAB_NFE_CFG SET CM_REG_TRI_ISSQN = 5"), {});
    const int iCod = Documento({{"CM_BASE_ISSQN", 80.0}, {"CM_TOT_SV", 80.0}, {"CM_TOT_ISSQN", 4.0},
                                {"CM_VAL_PIS_SV", 0.52}, {"CM_VAL_COFINS_SV", 2.4}, {"CM_DAT_SV", QDate(2026, 12, 1)},
                                {"CM_TOT_ISS_RET", 1.0}, {"CM_VAL_RET_IRRF", 1.2}, {"CM_BASE_IRRF", 80.0}});
    const QString xml = Monta(iCod);
    EXPECT_EQ(Valor(xml, s("ISSQNtot/vServ")), s("80.00"));
    EXPECT_EQ(Valor(xml, s("ISSQNtot/vISS")), s("4.00"));
    EXPECT_EQ(Valor(xml, s("ISSQNtot/dCompet")), s("2026-12-01"));
    EXPECT_EQ(Valor(xml, s("ISSQNtot/vISSRet")), s("1.00"));
    EXPECT_EQ(Valor(xml, s("ISSQNtot/cRegTrib")), s("5"));
    EXPECT_EQ(Valor(xml, s("retTrib/vIRRF")), s("1.20"));
    EXPECT_EQ(Valor(xml, s("retTrib/vBCIRRF")), s("80.00"));
}

// A service without ISSQN (exempt, or no rate) still counts in the note's total as vServ.
TEST_F(MontagemNFeTotaisTest, ServicoSemISSQNEntraNoTotalDosServicos)
{
    Atualiza(s("UPDATE TAB_NFE_CFG SET CM_REG_TRI_ISSQN = 5"), {});
    const int iCod = Documento({{"CM_TOT_SV", 80.0}, {"CM_TOT_NF", 180.0}, {"CM_DAT_SV", QDate(2026, 12, 1)}});
    const QString xml = Monta(iCod);
    EXPECT_EQ(Valor(xml, s("ISSQNtot/vServ")), s("80.00"));
    EXPECT_EQ(Valor(xml, s("ISSQNtot/vBC")), s("(ausente)"));
    EXPECT_EQ(Valor(xml, s("ISSQNtot/vISS")), s("(ausente)"));
}

struct TCasoTextoMontagem {
    const char* nome;
    int iRegTri;
    const char* sNaoInfoAuto;
    double dCred, dAlq;
    QVariant fisco, contribuinte;
    const char *infAdFisco, *infCpl;
};

TEST_F(MontagemNFeTotaisTest, TextosFiscais)
{
    const char* simples = "I. Documento emitido por ME ou EPP optante pelo simples nacional. II. Não gera direito à "
                          "crédito de IPI";
    const QString comCredito = s(simples) + s(" Permite o aproveitamento do crédito de ICMS no valor de R$12,50 "
                                              "Correspondente à alíquota de 2,50% nos termos do ART 23 DA LC 123/2006 .");
    const std::vector<TCasoTextoMontagem> casos{
        {"Simples sem crédito", 1, "N", 0, 0, QVariant(), QVariant(), simples, "(ausente)"},
        {"Simples com crédito", 1, "N", 12.5, 2.5, QVariant(), QVariant(), nullptr, "(ausente)"},
        {"Simples com o texto do fisco e do contribuinte, & vira E", 1, "N", 0, 0, s("Regime especial & cia"),
         s("  Obrigado & volte sempre  "), nullptr, "Obrigado E volte sempre"},
        {"sem informações automáticas: só o texto do fisco", 1, "S", 12.5, 2.5, s("Nota do fisco"), QVariant(),
         "Nota do fisco", "(ausente)"},
        {"regime normal sem textos: nenhum", 3, "N", 12.5, 2.5, s("   "), s(" "), "(ausente)", "(ausente)"},
    };
    for (const TCasoTextoMontagem& c : casos) {
        SCOPED_TRACE(c.nome);
        Atualiza(s("UPDATE TAB_CAD_AUT SET CM_REG_TRI = ? WHERE CM_COD_AUT = 1"), {c.iRegTri});
        Atualiza(s("UPDATE TAB_NFE_CFG SET CM_NAO_INFO_AUTO = ?"), {s(c.sNaoInfoAuto)});
        modulo->dCredICMS = c.dCred;
        modulo->dAlqCredICMS = c.dAlq;
        const QString xml = Monta(Documento({{"CM_INFO_AD_FISCO", c.fisco}, {"CM_INFO_ADI_CONTRIBUINTE", c.contribuinte}}));
        const QString fisco = c.infAdFisco ? s(c.infAdFisco)
                              : c.dCred > 0 ? comCredito
                                            : s(simples) + s(" Regime especial E cia");
        // The texts as assembled (the engine then writes them without accents).
        const TInfAdic& info = modulo->ZvNFe1().NotasFiscais()[0].NFe().InfAdic;
        EXPECT_EQ(info.infAdFisco, fisco == s("(ausente)") ? QString() : fisco);
        EXPECT_EQ(info.infCpl, s(c.infCpl) == s("(ausente)") ? QString() : s(c.infCpl));
        EXPECT_EQ(Valor(xml, s("infAdic/infCpl")), s(c.infCpl));
    }
}

TEST_F(MontagemNFeTotaisTest, TextoDoIcmsInterestadualSomaOsItens)
{
    Producao();
    const int iCod = Cabecalho({{"CM_DES_TINO", 2}, {"CM_CONSU_FINAL", 1}, {"CM_COD_CLI", base.iCodCliMG}});
    for (double dDestino : {300.0, 200.0})
        Item(iCod, {{"CM_CFOP", s("6108")}, {"CM_BC_ICMS_INTER", 1000.0}, {"CM_ALQ_ICMS_INTERNA_INTER", 18.0},
                    {"CM_ALQ_ICMS_INTER", 12.0}, {"CM_PERC_PARTILHA_INTER", 100.0}, {"CM_PERC_FCP", 2.0},
                    {"CM_TOT_FCP_INTER", 20.0}, {"CM_TOT_PART_DEST_INTER", dDestino}, {"CM_TOT_PART_ORIG_INTER", 0.0}});
    const QString xml = Monta(iCod);
    ASSERT_EQ(Valores(xml, s("det/imposto/ICMSUFDest")).size(), 2);
    EXPECT_TRUE(Valor(xml, s("infAdic/infAdFisco"))
                    .endsWith(s("Valores totais do ICMS Interestadual: DIFAL da UF destino R$500,00 + FCP R$40,00 "
                                "DIFAL da UF origem R$0,00")))
        << Valor(xml, s("infAdic/infAdFisco")).toStdString();
}

TEST_F(MontagemNFeTotaisTest, ValidacaoDeDocumentoSemNumeroMostraOProximoSemToma_lo)
{
    Documento({{"CM_NUM_NF", 7}, {"CM_TIP_AMB", 2}});
    const int iCod = Documento();
    const qint64 proximo = NumeracaoNFe::Proximo(banco.dm->DBAUTO(), s("55"), s("1"), s("2"));
    ASSERT_EQ(proximo, 8);
    for (TModoEnvioNFe modo : {TModoEnvioNFe::ValidacaoGrade, TModoEnvioNFe::ValidacaoJanela, TModoEnvioNFe::Salvar}) {
        SCOPED_TRACE(static_cast<int>(modo));
        const QString xml = Monta(iCod, modo);
        EXPECT_EQ(Valor(xml, s("ide/nNF")), s("8"));
        EXPECT_EQ(modulo->sChaveNFE.mid(25, 9), s("000000008"));
    }
    // Nothing taken, nothing written in the header.
    EXPECT_EQ(NumeracaoNFe::Proximo(banco.dm->DBAUTO(), s("55"), s("1"), s("2")), 8);
    const QVariantMap cab = banco.Linha(s("SELECT CM_NUM_NF, CM_CHA_VE_NFE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
    EXPECT_TRUE(cab.value(s("CM_NUM_NF")).isNull());
    EXPECT_TRUE(cab.value(s("CM_CHA_VE_NFE")).isNull());

    // A preview shows the document as it stands: number 0.
    const QString previa = Monta(iCod, TModoEnvioNFe::Previsualizacao);
    EXPECT_EQ(Valor(previa, s("ide/nNF")), s("0"));
    EXPECT_EQ(modulo->sChaveNFE.mid(25, 9), s("000000000"));
    // A numbered one keeps its number in every mode.
    const int iNumerado = Documento({{"CM_NUM_NF", 41}});
    EXPECT_EQ(Valor(Monta(iNumerado, TModoEnvioNFe::ValidacaoGrade), s("ide/nNF")), s("41"));
    const QString cNF = Valor(Monta(iNumerado, TModoEnvioNFe::Envio), s("ide/cNF"));
    EXPECT_EQ(cNF.size(), 8);
    EXPECT_NE(cNF.toInt(), 41);
}

TEST_F(MontagemNFeTotaisTest, OQueImpedeAMontagemVemComMensagem)
{
    const auto erro = [&](int iCod) -> QString {
        try {
            modulo->MontaNFE(iCod, TModoEnvioNFe::ValidacaoGrade);
        } catch (const EZvDFeException& e) {
            return e.Mensagem();
        }
        return s("(sem erro)");
    };
    EXPECT_EQ(erro(987654), s("A NF-e 987654 não foi encontrada."));
    EXPECT_EQ(erro(Documento({{"CM_SER_IE", s("A")}})), s("Série da NF-e inválido(a): \"A\" não é um número."));
    EXPECT_EQ(erro(Documento({{"CM_DAT_EMI", QVariant()}})), s("A data de emissão da NF-e não foi informada."));
    Atualiza(s("UPDATE TAB_CAD_AUT SET CM_CEP = ? WHERE CM_COD_AUT = 1"), {s("")});
    EXPECT_EQ(erro(Documento()), s("CEP da empresa inválido: \"\"."));
}

} // namespace
