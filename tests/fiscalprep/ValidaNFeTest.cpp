// The validation run before a send, over a document that passes everything and is spoiled one
// way per case: each group's findings with their texts, the run stopped at the first group that
// found a problem, a notice that does not fail, typed totals that disagree, and the return CFOPs.
#include "ValidaNFeTeste.h"
#include "fiscal/nfe/preparacao/ValidacaoNFe.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class ValidaNFe : public ::testing::Test {
protected:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;

    void SetUp() override { base = FixturaNFe::Base(*b.dm); }

    struct Resultado {
        bool valida;
        QStringList linhas; // "ABA|CAMPO|VALIDAÇÃO"
    };
    Resultado valida(int iCod)
    {
        TPrepNFe prep(*b.dm);
        prep.CarregaEmpresa();
        EXPECT_TRUE(prep.Abre(iCod));
        TValidacaoNFe v(prep);
        // A row of an earlier run is gone when the run starts.
        v.AddLinhaGradeValidacao(s("VELHA"), s("VELHA"), s("VELHA"));
        Resultado r{v.ValidaNFE(nullptr), {}};
        for (const TLinhaValidacaoNFe& l : v.Linhas())
            r.linhas << l.sAba + QLatin1Char('|') + l.sCampo + QLatin1Char('|') + l.sDescr;
        return r;
    }

    // Each case spoils a fresh complete document (its key passed to the statements it runs).
    struct Caso {
        const char* caso;
        std::vector<const char*> sql;
        bool valida;
        QStringList linhas;
    };
    void casos(const std::vector<Caso>& lista)
    {
        for (const Caso& c : lista) {
            SCOPED_TRACE(c.caso);
            const int iCod = ValidaNFeTeste::DocumentoCompleto(*b.dm, base.iCodCliSP);
            ASSERT_GT(iCod, 0);
            for (const char* sql : c.sql) {
                const QString sSql = s(sql);
                if (sSql.contains(QLatin1Char('?')))
                    b.Sql(sSql, {iCod});
                else
                    b.Sql(sSql);
            }
            const Resultado r = valida(iCod);
            EXPECT_EQ(r.linhas, c.linhas);
            EXPECT_EQ(r.valida, c.valida);
        }
    }
    static QString l(const char* aba, const char* campo, const char* texto)
    {
        return s(aba) + QLatin1Char('|') + s(campo) + QLatin1Char('|') + s(texto);
    }
};

// The statements that spoil the document's product line, service line or header.
#define VALIDANFE_LINHA "UPDATE TAB_ITEM_DANFE SET "
#define VALIDANFE_PC " WHERE CM_COD_DANFE = ? AND CM_PC_SV = 'PC'"
#define VALIDANFE_SV " WHERE CM_COD_DANFE = ? AND CM_PC_SV = 'SV'"
#define VALIDANFE_CAB(c) "UPDATE TAB_CAB_DANFE SET " c " WHERE CM_COD_DANFE = ?"

} // namespace

TEST_F(ValidaNFe, UmDocumentoCompletoPassa)
{
    const Resultado r = valida(ValidaNFeTeste::DocumentoCompleto(*b.dm, base.iCodCliSP));
    EXPECT_EQ(r.linhas, QStringList());
    EXPECT_TRUE(r.valida);
}

TEST_F(ValidaNFe, AsLinhasDeProdutos)
{
    casos({
        {"no CFOP", {VALIDANFE_LINHA "CM_CFOP = ' '" VALIDANFE_PC}, false,
         {l("PRODUTOS", "CFOP", "O CFOP do produto: FILTRO DE ÓLEO deve ser preenchido.")}},
        {"an NCM of seven digits", {VALIDANFE_LINHA "CM_NCM = '8421230'" VALIDANFE_PC}, false,
         {l("PRODUTOS", "NCM", "FILTRO DE ÓLEO\rO NCM[8421230] deve possui 8 caracteres.")}},
        {"no NCM", {VALIDANFE_LINHA "CM_NCM = NULL" VALIDANFE_PC}, false,
         {l("PRODUTOS", "NCM", "FILTRO DE ÓLEO O NCM deve ser informado.")}},
        {"no origin", {VALIDANFE_LINHA "CM_ORI_GEM = ''" VALIDANFE_PC}, false,
         {l("PRODUTOS", "ORIGEM", "A origem do produto: FILTRO DE ÓLEO deve ser informada.")}},
        {"no code", {VALIDANFE_LINHA "CM_COD_PROD = NULL" VALIDANFE_PC}, false,
         {l("PRODUTOS", "CÓDIGO", "O código do produto: FILTRO DE ÓLEO deve ser preenchido.")}},
        {"\"&\" in the code and the description",
         {VALIDANFE_LINHA "CM_COD_PROD = 'FO&1', CM_DES_PROD = 'FILTRO & CIA'" VALIDANFE_PC}, false,
         {l("PRODUTOS", "CÓDIGO", "O código do produto(FILTRO & CIA) não pode conter o caracter \"&\"."),
          l("PRODUTOS", "DESCRIÇÃO", "A descrição do produto(FILTRO & CIA) não pode conter o caracter \"&\".")}},
        {"no description", {VALIDANFE_LINHA "CM_DES_PROD = ''" VALIDANFE_PC}, false,
         {l("PRODUTOS", "DESCRIÇÃO", "A descrição do produto: FO-1 deve ser preenchida.")}},
        {"no approximate tax and its source with \"&\"",
         {VALIDANFE_LINHA "CM_POR_CNT_TRIB = NULL, CM_FONTE_TRIB = 'IBPT & CIA'" VALIDANFE_PC}, false,
         {l("PRODUTOS", "% TRIB. APROX", "A porcentagem aproximada de tributos do produto: FO-1 deve ser preenchida."),
          l("PRODUTOS", "FONTE TRIB.",
            "A fonte da porcentagem aproximada de tributos do produto(FILTRO DE ÓLEO) não pode conter o caracter \"&\".")}},
        {"no source of the approximate tax", {VALIDANFE_LINHA "CM_FONTE_TRIB = NULL" VALIDANFE_PC}, false,
         {l("PRODUTOS", "FONTE TRIB.", "A fonte da porcentagem aproximada de tributos do produto: FO-1 deve ser preenchida.")}},
        {"a Simples line without its CSOSN", {VALIDANFE_LINHA "CM_REG_TRI = 'S', CM_CSOSN = NULL" VALIDANFE_PC}, false,
         {l("PRODUTOS", "ICMS", "O ICMS do produto(FILTRO DE ÓLEO) deve ser informado.")}},
        {"a Simples line with its CSOSN", {VALIDANFE_LINHA "CM_REG_TRI = 'S', CM_CSOSN = 102" VALIDANFE_PC}, true, {}},
        {"no regime", {VALIDANFE_LINHA "CM_REG_TRI = NULL" VALIDANFE_PC}, false,
         {l("PRODUTOS", "REGIME", "O regime tributário do produto(FILTRO DE ÓLEO) deve ser informado.")}},
        {"a normal line without its CST", {VALIDANFE_LINHA "CM_CST = ''" VALIDANFE_PC}, false,
         {l("PRODUTOS", "ICMS", "O ICMS do produto(FILTRO DE ÓLEO) deve ser informado.")}},
        // SP applies rule 938: goods whose ST was paid before go to a contributor with the ST
        // retained earlier, which needs the consumer's rate; to a final consumer they need none.
        {"CST 60 to a contributor without the retained ST",
         {VALIDANFE_LINHA "CM_CST = '60'" VALIDANFE_PC, VALIDANFE_CAB("CM_CONSU_FINAL = 0")}, false,
         {l("PRODUTOS", "ICMS ST RETIDO",
            "O produto(FILTRO DE ÓLEO) vai a um contribuinte com a ST retida anteriormente: a SEFAZ de SP exige a BC, a "
            "alíquota suportada pelo consumidor final, o ICMS próprio do substituto e o ICMS ST retidos (rejeição 938). "
            "Preencha-os na aba ICMS ST do produto, ou dê entrada da compra pelo XML do fornecedor e escolha a situação de "
            "novo.")}},
        {"CST 60 to a contributor with the retained ST",
         {VALIDANFE_LINHA "CM_CST = '60', CM_BC_ICMS_ST_RET_ANT = 100, CM_ALQ_ICMS_ST_RET_ANT = 18, CM_TOT_ICMS_ST_RET_ANT = 6"
              VALIDANFE_PC,
          VALIDANFE_CAB("CM_CONSU_FINAL = 0")},
         true, {}},
        {"CST 60 to a final consumer without the retained ST",
         {VALIDANFE_LINHA "CM_CST = '60'" VALIDANFE_PC, VALIDANFE_CAB("CM_CONSU_FINAL = 1")}, true, {}},
    });
}

TEST_F(ValidaNFe, AsLinhasDeServicos)
{
    casos({
        {"no CFOP, no code", {VALIDANFE_LINHA "CM_CFOP = NULL, CM_COD_PROD = ''" VALIDANFE_SV}, false,
         {l("SERVIÇOS", "CFOP", "O CFOP do serviço: ALINHAMENTO deve ser preenchido."),
          l("SERVIÇOS", "CÓDIGO", "O código do serviço: ALINHAMENTO deve ser preenchido.")}},
        {"\"&\" in the code, no description",
         {VALIDANFE_LINHA "CM_COD_PROD = 'SV&9', CM_DES_PROD = NULL" VALIDANFE_SV}, false,
         {l("SERVIÇOS", "CÓDIGO", "O código do serviço() não pode conter o caracter \"&\"."),
          l("SERVIÇOS", "DESCRIÇÃO", "A descrição do serviço: SV&9 deve ser preenchida.")}},
        {"no approximate tax", {VALIDANFE_LINHA "CM_POR_CNT_TRIB = NULL" VALIDANFE_SV}, false,
         {l("SERVIÇOS", "% TRIB. APROX", "A porcentagem aproximada de tributos do produto: SV-9 deve ser preenchida.")}},
        {"no ISSQN data",
         {VALIDANFE_LINHA "CM_COD_MUN_IBGE = NULL, CM_COD_MUN_SV = ' ', CM_IND_ISS_SV = NULL, CM_IND_INCENT_SV = -1, CM_COD_SV = ''"
                  VALIDANFE_SV},
         false,
         {l("SERVIÇOS", "MUNICÍPIO OCOR.", "ISSQN - O município de ocorrência do serviço(ALINHAMENTO) deve ser selecionado."),
          l("SERVIÇOS", "MUNICÍPIO INCID.", "ISSQN - O município de incidência do serviço(ALINHAMENTO) deve ser selecionado."),
          l("SERVIÇOS", "EXIG. ISS", "ISSQN - A Exigibilidade do ISS do serviço(ALINHAMENTO) deve ser informada."),
          l("SERVIÇOS", "IND. INCENT.", "ISSQN - O Indicador de incentivo fiscal do serviço(ALINHAMENTO) deve ser informado."),
          l("SERVIÇOS", "COD. SERVIÇO", "ISSQN - O código do serviço(ALINHAMENTO) deve ser informado.")}},
        {"indicators of 0 are indicators", {VALIDANFE_LINHA "CM_IND_ISS_SV = 0, CM_IND_INCENT_SV = 0" VALIDANFE_SV}, true, {}},
    });
}

TEST_F(ValidaNFe, OsDadosDaNFeOPagamentoEOCupom)
{
    casos({
        {"no freight mode", {VALIDANFE_CAB("CM_MOD_FRETE = NULL")}, false,
         {l("TRANSPORTE", "MOD. FRETEDESCRIÇÃO", "A modalidade de frete deve ser informada.")}},
        {"no destination, a nature with \"&\", no emission type, no purpose",
         {VALIDANFE_CAB("CM_DES_TINO = NULL, CM_NAT_OPE = 'VENDA & TROCA', CM_TIP_EMI = NULL, CM_FIN_ALD = NULL")}, false,
         {l("NF-E", "DEST. DA OPERAÇÃO", "O destino da operação deve ser informado."),
          l("NF-E", "NAT. OPERAÇÃO", "A natureza da operação não pode conter o caracter \"&\"."),
          l("NF-E", "TIPO DE EMISSÃO", "O tipo de emissão deve ser selecionado."),
          l("NF-E", "FINALIDADE", "A finalidade da NF-e deve ser selecionada.")}},
        {"no nature", {VALIDANFE_CAB("CM_NAT_OPE = ' '")}, false,
         {l("NF-E", "NAT. OPERAÇÃO", "A natureza da operação deve ser informada.")}},
        // 3 is the NFF special regime in the current layout, no longer SCAN; 4 (EPEC) needs its event first.
        {"emission type 3, once SCAN",
         {VALIDANFE_CAB("CM_TIP_EMI = 3, CM_JUST_DPEC = 'SEFAZ FORA DO AR HA UMA HORA', CM_DAT_DPEC = CURRENT_DATE")}, false,
         {l("NF-E", "TIPO DE EMISSÃO",
            "O tipo de emissão 3 não é mais a contingência SCAN: no leiaute atual é o Regime Especial NFF. Escolha 1 - Normal "
            "ou a contingência SVC do estado.")}},
        {"emission type 4, EPEC", {VALIDANFE_CAB("CM_TIP_EMI = 4, CM_JUST_DPEC = 'SEFAZ FORA DO AR HA UMA HORA'")}, false,
         {l("NF-E", "TIPO DE EMISSÃO",
            "O tipo de emissão 4 (EPEC) exige o evento EPEC autorizado antes, que o programa não envia. Escolha 1 - Normal ou "
            "a contingência SVC do estado.")}},
        {"SVC as it should be",
         {VALIDANFE_CAB("CM_TIP_EMI = 6, CM_JUST_DPEC = 'SEFAZ FORA DO AR HA UMA HORA', CM_DAT_DPEC = CURRENT_DATE")}, true, {}},
        {"a high series", {VALIDANFE_CAB("CM_SER_IE = '900'")}, false,
         {l("NF-E", "SÉRIE", "As séries acima de 889 não são do emitente: utilize uma série até 889.")}},
        // 890 to 899 are the authority's own.
        {"a series of the authority's", {VALIDANFE_CAB("CM_SER_IE = '890'")}, false,
         {l("NF-E", "SÉRIE", "As séries acima de 889 não são do emitente: utilize uma série até 889.")}},
        {"the company's last series", {VALIDANFE_CAB("CM_SER_IE = '889'")}, true, {}},
        {"a series with a letter", {VALIDANFE_CAB("CM_SER_IE = '1A'")}, false,
         {l("NF-E", "SÉRIE", "A série da NF-e está preechida de forma incorreta. Informar apenas números.")}},
        {"no series: nothing else of it checked", {VALIDANFE_CAB("CM_SER_IE = NULL, CM_TIP_EMI = 6, CM_JUST_DPEC = 'X', "
                                                             "CM_DAT_DPEC = CURRENT_DATE")},
         false, {l("NF-E", "SÉRIE", "A série da NF-e deve ser informada.")}},
        {"no form of payment", {VALIDANFE_CAB("CM_FOR_PGT = NULL")}, false,
         {l("PAGAMENTOS", "FORMA DE PAGTO.", "A forma de pagamentos deve ser informada.")}},
        // Dated before the NF-e's references to a consumer's document were banned.
        {"a receipt referenced without its numbers",
         {VALIDANFE_CAB("CM_DAT_EMI = '2026-12-13', CM_REF_ECF = 'S', CM_NUM_COO_ECF = NULL, CM_NUM_SEQ_ECF = 0")},
         false,
         {l("CUPOM FISCAL", "Nº COO", "Quando a opção referenciar cupom está marcada, o número de COO deve ser informado."),
          l("CUPOM FISCAL", "Nº COO", "O número de COO deve ser maior que zero."),
          l("CUPOM FISCAL", "Nº SEQ. ECF", "O número sequêncial do ECF deve ser maior que zero.")}},
        {"a receipt referenced with its numbers",
         {VALIDANFE_CAB("CM_DAT_EMI = '2026-12-13', CM_REF_ECF = 'S', CM_NUM_COO_ECF = 123, CM_NUM_SEQ_ECF = 1")}, true, {}},
        {"totals typed that disagree with the lines",
         {VALIDANFE_CAB("CM_CALC_PADRAO = 'N', CM_TOT_SEGURO = 1, CM_TOT_PROD = 31")}, false,
         {l("TOTAIS", "TOT. PRODUTOS", "O Total dos PRODUTOS informado, está diferente do padrão de cálculo do sistema."),
          l("TOTAIS", "TOT. SEGURO", "O Total do SEGURO informado, está diferente do padrão de cálculo do sistema.")}},
    });
}

TEST_F(ValidaNFe, UmaDevolucao)
{
    casos({
        {"with its key and return CFOPs",
         {VALIDANFE_CAB("CM_FIN_ALD = 4, CM_CHV_NFE_REF = '35240111222333000181550010000000011000000010'"),
          VALIDANFE_LINHA "CM_CFOP = '5202'" VALIDANFE_PC},
         true, {}},
        {"without the key",
         {VALIDANFE_CAB("CM_FIN_ALD = 4, CM_CHV_NFE_REF = NULL"), VALIDANFE_LINHA "CM_CFOP = '5202'" VALIDANFE_PC}, false,
         {l("NF-E REFERENCIADA", "CHAVE DA NF-E",
            "A Chave da NF-e referênciada deve ser informada para notas com finalidade: 4 - Devolução/Retorno.")}},
        {"with a sale's CFOP",
         {VALIDANFE_CAB("CM_FIN_ALD = 4, CM_CHV_NFE_REF = '35240111222333000181550010000000011000000010'")}, false,
         {l("PRODUTOS", "CFOP", "O CFOP do produto: FILTRO DE ÓLEO não é um CFOP de DEVOLUÇÃO."),
          l("PRODUTOS", "CFOP", "O CFOP 5102 não pode ser utilizado em uma NF-e com finalidade 4 - Devolução/Retorno.")}},
    });
    for (const char* cfop : {"1201", "2919", "3211", "5202", "6918", "7556"})
        EXPECT_TRUE(TValidacaoNFe::ValidaCFOPDevolucao(s(cfop))) << cfop;
    for (const char* cfop : {"5102", "1200", "520", "05202", " 5202", ""})
        EXPECT_FALSE(TValidacaoNFe::ValidaCFOPDevolucao(s(cfop))) << cfop;
}

// Since 2026-12-14 an NF-e refers to no consumer's document (an NFC-e, a CF-e, a fiscal printer's
// receipt) unless it is a complementary note or a return; the refusal names the day and the act.
TEST_F(ValidaNFe, UmaNFeNaoReferenciaDocumentoDoConsumidorDesdeAVedacao)
{
#define VALIDANFE_NFCE "'35261211222333000181650010000000011000000010'"
#define VALIDANFE_CFE "'35261211222333000181590010000000011000000010'"
    const auto vedada = [](const char* documento) {
        return l("NF-E REFERENCIADA", "CHAVE DA NF-E",
                 (std::string("Desde 14/12/2026 a NF-e não pode referenciar ") + documento
                  + " (Ajuste SINIEF 32/2025); só a NF-e complementar e a de devolução/retorno podem. Retire a referência e "
                    "emita a NF-e sem ela.")
                     .c_str());
    };
    casos({
        {"a sale referring to an NFC-e", {VALIDANFE_CAB("CM_DAT_EMI = '2027-01-02', CM_CHV_NFE_REF = " VALIDANFE_NFCE)}, false,
         {vedada("uma NFC-e")}},
        {"a sale referring to a CF-e", {VALIDANFE_CAB("CM_DAT_EMI = '2026-12-14', CM_CHV_NFE_REF = " VALIDANFE_CFE)}, false,
         {vedada("um CF-e")}},
        {"a sale referring to an NFC-e the day before", {VALIDANFE_CAB("CM_DAT_EMI = '2026-12-13', CM_CHV_NFE_REF = " VALIDANFE_NFCE)},
         true, {}},
        {"a sale referring to an NF-e",
         {VALIDANFE_CAB("CM_DAT_EMI = '2027-01-02', CM_CHV_NFE_REF = '35261211222333000181550010000000011000000010'")}, true, {}},
        {"a return of an NFC-e",
         {VALIDANFE_CAB("CM_DAT_EMI = '2027-01-02', CM_FIN_ALD = 4, CM_CHV_NFE_REF = " VALIDANFE_NFCE),
          VALIDANFE_LINHA "CM_CFOP = '5202'" VALIDANFE_PC},
         true, {}},
        {"a sale referring to a fiscal printer's receipt",
         {VALIDANFE_CAB("CM_DAT_EMI = '2027-01-02', CM_REF_ECF = 'S', CM_NUM_COO_ECF = 123, CM_NUM_SEQ_ECF = 1")}, false,
         {l("CUPOM FISCAL", "REFERENCIAR CUPOM",
            "Desde 14/12/2026 a NF-e não pode referenciar um cupom fiscal (Ajuste SINIEF 32/2025); só a NF-e complementar e a "
            "de devolução/retorno podem. Retire a referência e emita a NF-e sem ela.")}},
    });
#undef VALIDANFE_NFCE
#undef VALIDANFE_CFE
}

TEST_F(ValidaNFe, OPrimeiroGrupoComProblemaEncerraOsGrupos)
{
    casos({
        {"the delivery place hides the products",
         {"INSERT INTO TAB_LOC_ENTRG (CM_COD_LOC, CM_FIS_JUR, CM_CNPJ, CM_END, CM_NUM_END, CM_BAI, CM_CID, CM_COD_MUN, CM_UF) "
          "VALUES (91, 'J', '11222333000181', 'RUA A', '1', NULL, 'São Paulo', '3550308', 'SP')",
          VALIDANFE_CAB("CM_LOC_ENTRG = 'S', CM_COD_LOC_ENTRG = 91"), VALIDANFE_LINHA "CM_NCM = NULL" VALIDANFE_PC},
         false,
         {l("RETIRADA/ENTREGA", "BAIRRO", "ENTREGA: O bairro do endereço do local de entrega deve ser informado.")}},
        {"the products hide the services and the transport",
         {VALIDANFE_LINHA "CM_ORI_GEM = NULL" VALIDANFE_PC, VALIDANFE_LINHA "CM_CFOP = NULL" VALIDANFE_SV, VALIDANFE_CAB("CM_MOD_FRETE = NULL")}, false,
         {l("PRODUTOS", "ORIGEM", "A origem do produto: FILTRO DE ÓLEO deve ser informada.")}},
        {"the services hide the transport", {VALIDANFE_LINHA "CM_CFOP = NULL" VALIDANFE_SV, VALIDANFE_CAB("CM_MOD_FRETE = NULL")}, false,
         {l("SERVIÇOS", "CFOP", "O CFOP do serviço: ALINHAMENTO deve ser preenchido.")}},
        {"the transport hides the data", {VALIDANFE_CAB("CM_MOD_FRETE = NULL, CM_SER_IE = NULL")}, false,
         {l("TRANSPORTE", "MOD. FRETEDESCRIÇÃO", "A modalidade de frete deve ser informada.")}},
        {"the data hide the payment", {VALIDANFE_CAB("CM_SER_IE = NULL, CM_FOR_PGT = NULL")}, false,
         {l("NF-E", "SÉRIE", "A série da NF-e deve ser informada.")}},
        {"the payment hides the totals", {VALIDANFE_CAB("CM_FOR_PGT = NULL, CM_CALC_PADRAO = 'N', CM_TOT_SEGURO = 1")}, false,
         {l("PAGAMENTOS", "FORMA DE PAGTO.", "A forma de pagamentos deve ser informada.")}},
        {"the totals hide the receipt", {VALIDANFE_CAB("CM_CALC_PADRAO = 'N', CM_TOT_SEGURO = 1, CM_REF_ECF = 'S'")}, false,
         {l("TOTAIS", "TOT. SEGURO", "O Total do SEGURO informado, está diferente do padrão de cálculo do sistema.")}},
        // Volumes go without a carrier too: an incomplete one stops the document.
        {"a volume without a carrier is checked",
         {"INSERT INTO TAB_CAD_VOL (CM_COD_VOL, CM_COD_DANFE, CM_QTD_VOL, CM_MAR_CA, CM_NUM_VOL, CM_PES_LIQ, CM_PES_BRT) "
          "VALUES (9001, ?, 2, 'QX', '1', 1.5, 1.75)"},
         false, {l("VOLUMES", "ESPÉCIE", "A espécie do volume deve ser informada.")}},
        // Last: it spoils the customer every document names.
        {"the recipient hides the products, the data and the payment",
         {"UPDATE TAB_CAD_CLI SET CM_NUM_END = NULL WHERE CM_COD_CLI = (SELECT CM_COD_CLI FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?)",
          VALIDANFE_LINHA "CM_NCM = NULL" VALIDANFE_PC, VALIDANFE_CAB("CM_SER_IE = 'A', CM_FOR_PGT = NULL")},
         false, {l("DESTINATÁRIO", "NÚMERO", "O número do endereço deve ser informado.")}},
    });
}

#undef VALIDANFE_LINHA
#undef VALIDANFE_PC
#undef VALIDANFE_SV
#undef VALIDANFE_CAB
