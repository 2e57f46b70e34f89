// Actions that commit and then read their rows back, on a station attached to a real server
// through a relay that drops the connection right after the commit: the action stands, the user
// is told it was done and that the window will be read again (never that it failed, nor "Tente
// novamente", which would send a repeat into its own work), and the database holds it once.
#include "cash/CfgImpMatricial.h"
#include "cash/FechaCaixa.h"
#include "cash/Sangria.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/UnitOfWork.h"
#include "invoicing/CorrecaoFatura.h"
#include "invoicing/PgtFatura.h"
#include "receivables/PgtCartOs.h"
#include "receivables/PgtOs.h"
#include "sales/Devolucao.h"
#include "services/CadTipSv.h"
#include "suppliers/CadFornec.h"
#include "support/EstacaoNoRelay.h"
#include "taxes/TabelasUF.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

struct TSiteCorte {
    const char* nome;
    // The trigger that marks the action's transaction: "FOR <table> AFTER ... AS BEGIN IF (<cond>) THEN".
    const char* marca;
    std::function<void(TEstacaoNoRelay&)> prepara; // the rows the action needs (the mark stays off for them)
    std::function<bool(TEstacaoNoRelay&)> acao;    // true when it said it was done
    const char* feito;                            // what the notice says was done
    const char* confere;                          // a query whose first value...
    const char* esperado;                         // ...is this once the action stands
};

std::unique_ptr<TDevolucao> g_dev;
std::unique_ptr<TCfgImpMatricial> g_cfg;
std::unique_ptr<TCadTipSv> g_tip;
std::unique_ptr<TCadFornec> g_for;
std::unique_ptr<TPgtFatura> g_rec;
std::unique_ptr<TCorrecaoFatura> g_corr;

// Invoice 30 being received for customer 7, with an unprocessed cash payment of 100,00 and a
// cheque of 100,00 (number 123), open in the receiving window's logic.
void faturaRecebendo(TEstacaoNoRelay& e)
{
    for (const char* sql :
         {"INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_COD_FOR, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, CM_SUB_TOT, "
          "CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_SEM_CAIXA) VALUES (30, 7, -1, CURRENT_DATE, 'RC', 'NORMAL', 200, 0, 0, 200, 'N')",
          "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI, CM_PAR_CEL, CM_DAT_PGT, "
          "CM_BOM_PAR, CM_BAX_PGT, CM_LAN_FLX, CM_PRO_CES, CM_COD_CXA, CM_COD_DIA_CAIXA, CM_COD_BCO) VALUES (301, 'DIN', 100, 30, "
          "7, '1/1', CURRENT_TIMESTAMP, CURRENT_DATE, 'S', 'S', 'N', -1, -1, 1)",
          "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_CLI, CM_PAR_CEL, CM_DAT_PGT, "
          "CM_BOM_PAR, CM_BAX_PGT, CM_LAN_FLX, CM_PRO_CES, CM_COD_CXA, CM_COD_DIA_CAIXA, CM_COD_BCO, CM_NUM_CHQ) VALUES (302, "
          "'CHQ', 100, 30, 7, '1/1', CURRENT_TIMESTAMP, CURRENT_DATE, 'N', 'S', 'N', -1, -1, 1, '123')"})
        ASSERT_EQ(e.Direto(s(sql)), QString());
    g_rec = std::make_unique<TPgtFatura>(e.Dm());
    g_rec->icodFatura = 30;
    ASSERT_TRUE(g_rec->AbreFatura()) << e.Ditas().toStdString();
    g_rec->RecalcFatura();
    g_corr = std::make_unique<TCorrecaoFatura>(*g_rec);
}

// The row of the window's payment list holding payment iCodPgt.
int linhaDoPagamento(int iCodPgt)
{
    for (int i = 0; i < g_rec->Pagamentos.size(); ++i)
        if (g_rec->Pagamentos.at(i).iCodPgt == iCodPgt)
            return i;
    return -1;
}

// Sale 5 (number 41) of two units of product 1 to customer 7, never invoiced, and a return of it opened.
void vendaComDevolucao(TEstacaoNoRelay& e)
{
    for (const char* sql :
         {"INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_FAN_TAS) VALUES (7, 'JOSE DA SILVA', '11144477735', 'ZE')",
          "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, "
          "CM_VAL_VND, CM_COD_AUT, CM_UNI_DAD) VALUES (1, 'OLEO', 'AT', 10, 0, 10, 0, 10, 50, 'OL1', 'UN')",
          "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_VAL_TOT, CM_VAL_DES, "
          "CM_VAL_ENTREGA, CM_VAL_SINAL, CM_DAT_VND) VALUES (5, 41, 'VENDA', 'EM ABERTO', 7, 'JOSE DA SILVA', 100, 0, 0, 0, "
          "CURRENT_TIMESTAMP)",
          "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_UNI_ADE, "
          "CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_VAL_DES, CM_TIP, CM_DAT_SAI) VALUES (50, 5, '001', 1, 'OL1', 'OLEO', "
          "'UN', 2, 50, 100, 100, 0, 'RS', CURRENT_TIMESTAMP)",
          "UPDATE TAB_VND_BAL SET CM_STA_TUS = 'FATURADA' WHERE CM_COD_VND = 5"})
        ASSERT_EQ(e.Direto(s(sql)), QString());
    g_dev = std::make_unique<TDevolucao>(e.Dm());
    g_dev->AbreJanela = [](const QString&, const Janelas::Propriedades&) { return Janelas::TResposta(0); };
    g_dev->Imprime = [](int, int, bool) {};
    g_dev->Novo();
    ASSERT_TRUE(g_dev->DefineOrigem(s("VENDA"), 41)) << e.Ditas().toStdString();
}

const QList<TSiteCorte>& sites()
{
    static const QList<TSiteCorte> r = {
        {"devolução concluída", "FOR TAB_DEV_PROD_CLI AFTER UPDATE AS BEGIN IF (NEW.CM_STA_TUS = 'CONCLUIDA') THEN",
         [](TEstacaoNoRelay& e) {
             vendaComDevolucao(e);
             // Every line returned, the conclusion declined for now.
             e.Msg().respostas = {true, false};
             ASSERT_TRUE(g_dev->DevolverTodos()) << e.Ditas().toStdString();
         },
         [](TEstacaoNoRelay& e) {
             e.Msg().respostas = {true, false};
             return g_dev->Concluir() == TDevolucao::TFim::Concluida;
         },
         "A devolução foi concluída.",
         "SELECT D.CM_STA_TUS || '|' || V.CM_STA_TUS FROM TAB_DEV_PROD_CLI D, TAB_VND_BAL V WHERE V.CM_COD_VND = 5",
         "CONCLUIDA|CANCELADA"},
        {"devolver todos", "FOR TAB_ITEM_DEV_PROD_CLI AFTER INSERT AS BEGIN IF (1 = 1) THEN", vendaComDevolucao,
         [](TEstacaoNoRelay& e) {
             e.Msg().respostas = {true, false};
             return g_dev->DevolverTodos();
         },
         "Os itens foram devolvidos; conclua a devolução quando a janela for atualizada.",
         "SELECT COUNT(*) FROM TAB_ITEM_DEV_PROD_CLI", "1"},
        {"FCP padrão", "FOR TAB_FCP_UF AFTER UPDATE AS BEGIN IF (NEW.CM_UF = 'AC') THEN", [](TEstacaoNoRelay&) {},
         [](TEstacaoNoRelay& e) {
             TFcpPadrao f(e.Dm());
             f.Abre();
             f.Define(0, 0, s("2"));
             return f.Salva(0);
         },
         "Os valores foram gravados.", "SELECT CAST(CM_FCP * 100 AS INTEGER) FROM TAB_FCP_UF WHERE CM_UF = 'AC'", "200"},
        {"impressoras matriciais", "FOR TAB_CAD_IMP_MTR AFTER UPDATE AS BEGIN IF (NEW.CM_CMH_IMP = '/tmp/corte') THEN",
         [](TEstacaoNoRelay& e) {
             g_cfg = std::make_unique<TCfgImpMatricial>(e.Dm(), s("CAIXA>"), true);
             g_cfg->Verifica();
         },
         [](TEstacaoNoRelay&) { return g_cfg->DefineTodas(s("/tmp/corte"), false) > 0; },
         "As impressoras foram gravadas.", "SELECT MIN(CM_CMH_IMP) FROM TAB_CAD_IMP_MTR WHERE CM_CMH_IMP = '/tmp/corte'", "/tmp/corte"},
        {"tipo de serviço apagado", "FOR TAB_TIP_SV AFTER DELETE AS BEGIN IF (1 = 1) THEN",
         [](TEstacaoNoRelay& e) {
             ASSERT_EQ(e.Direto(s("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (1, 'MECANICA')")), QString());
             g_tip = std::make_unique<TCadTipSv>(e.Dm());
             g_tip->Cadastro().Abre();
         },
         [](TEstacaoNoRelay& e) {
             e.Msg().respostas = {true};
             return g_tip->ExcluiTipo();
         },
         "O tipo de serviço foi apagado.", "SELECT COUNT(*) FROM TAB_TIP_SV", "0"},
        {"fornecedor apagado", "FOR TAB_CAD_FOR AFTER DELETE AS BEGIN IF (1 = 1) THEN",
         [](TEstacaoNoRelay& e) {
             ASSERT_EQ(e.Direto(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (9, 'AUTOPECAS LTDA')")), QString());
             g_for = std::make_unique<TCadFornec>(e.Dm());
             g_for->Abre(9);
         },
         [](TEstacaoNoRelay& e) {
             e.Msg().respostas = {true};
             return g_for->Apaga();
         },
         "O fornecedor foi apagado.", "SELECT COUNT(*) FROM TAB_CAD_FOR WHERE CM_COD_FOR = 9", "0"},
        {"recebimentos em dinheiro removidos", "FOR TAB_PGT_VND AFTER DELETE AS BEGIN IF (OLD.CM_TIP_PGT = 'DIN') THEN",
         faturaRecebendo, [](TEstacaoNoRelay&) { return g_corr->RemoveFormaPgt(s("DINHEIRO"), s("DIN")); },
         "Os recebimentos em DINHEIRO foram removidos com sucesso.",
         "SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = 30 AND CM_TIP_PGT = 'DIN'", "0"},
        {"valor do cheque alterado", "FOR TAB_PGT_VND AFTER UPDATE AS BEGIN IF (NEW.CM_VAL_PGT = 80) THEN", faturaRecebendo,
         [](TEstacaoNoRelay& e) {
             e.Msg().valores = {80};
             return g_corr->AlterarValor(linhaDoPagamento(302));
         },
         "O valor do recebimento foi alterado.", "SELECT CAST(CM_VAL_PGT AS INTEGER) FROM TAB_PGT_VND WHERE CM_COD_PGT = 302",
         "80"},
        {"número do cheque alterado", "FOR TAB_PGT_VND AFTER UPDATE AS BEGIN IF (NEW.CM_NUM_CHQ = '999') THEN", faturaRecebendo,
         [](TEstacaoNoRelay&) {
             g_corr->PedeTexto = [](QString& t) {
                 t = s("999");
                 return true;
             };
             return g_corr->AlterarNumCheque(linhaDoPagamento(302));
         },
         "O número do cheque foi alterado.", "SELECT CM_NUM_CHQ FROM TAB_PGT_VND WHERE CM_COD_PGT = 302", "999"},
        {"lançamento em carteira da OS", "FOR TAB_PGT_VND AFTER INSERT AS BEGIN IF (NEW.CM_TIP_PGT = 'DPL') THEN",
         [](TEstacaoNoRelay& e) {
             for (const char* sql : {"INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_LIM_CSG) VALUES (7, 'JOSE DA SILVA', 1000)",
                                     "INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_COD_CLI, CM_STA_TUS, CM_VAL_TOT) "
                                     "VALUES (40, 40, 7, 'EM ABERTO', 300)"})
                 ASSERT_EQ(e.Direto(s(sql)), QString());
         },
         [](TEstacaoNoRelay& e) {
             TPgtCartOs p(e.Dm());
             p.iCodCli = 7;
             p.iCodOS = 40;
             return p.Lanca(s("150,00"));
         },
         "Pagamento em carteira lançado com sucesso!.",
         "SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_OS = 40 AND CM_TIP_PGT = 'DPL'", "1"},
        {"recebimentos em dinheiro da OS estornados", "FOR TAB_PGT_VND AFTER DELETE AS BEGIN IF (OLD.CM_COD_OS = 41) THEN",
         [](TEstacaoNoRelay& e) {
             for (const char* sql :
                  {"INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_COD_CLI, CM_STA_TUS, CM_VAL_TOT) VALUES (41, 41, 1, 'EM ABERTO', 300)",
                   "INSERT INTO TAB_CTR_PGT (CM_COD_CTR_PGT, CM_COD_OS, CM_COD_CLI, CM_VAL_TOT, CM_TOT_PGO, CM_DIV_RST) "
                   "VALUES (41, 41, 1, 300, 100, 200)",
                   "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_OS, CM_COD_CLI, CM_BAX_PGT, CM_DAT_PGT) "
                   "VALUES (411, 'DIN', 100, 41, 1, 'S', CURRENT_TIMESTAMP)"})
                 ASSERT_EQ(e.Direto(s(sql)), QString());
         },
         [](TEstacaoNoRelay& e) {
             e.Msg().respostas = {true};
             return TPgtOs(e.Dm(), 41).EstornaTipo(s("DIN")) == 1;
         },
         "Os recebimentos foram estornados.", "SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_OS = 41", "0"},
    };
    return r;
}

} // namespace

TEST(CorteAposConfirmar, ACommittedActionWhoseReadBackLosesTheConnectionIsToldAsDone)
{
    for (const TSiteCorte& site : sites()) {
        SCOPED_TRACE(site.nome);
        const QStringList ddl = TEstacaoNoRelay::DdlTravaAoConfirmar(s(site.marca));
        TEstacaoNoRelay e(s("Corte-Confirma1"), ddl);
        ASSERT_TRUE(e.Pronta()) << e.Falhas().toStdString();
        site.prepara(e);
        if (::testing::Test::HasFatalFailure())
            return;
        e.Msg().ditas.clear();
        QString excecao;
        const bool ok = e.TravaNoGatilho([&] { return site.acao(e); }, TEstacaoNoRelay::TCorte::AposResposta, excecao);
        g_dev.reset();
        g_cfg.reset();
        g_tip.reset();
        g_for.reset();
        g_corr.reset();
        g_rec.reset();
        EXPECT_TRUE(e.Relay().Cortado());
        EXPECT_TRUE(ok) << excecao.toStdString() << " | " << e.Ditas().toStdString();
        EXPECT_EQ(excecao, QString());
        EXPECT_TRUE(e.Ditas().contains(TUnitOfWork::AvisoReleitura(s(site.feito)))) << e.Ditas().toStdString();
        EXPECT_FALSE(e.Ditas().contains(s("não foi concluída"))) << e.Ditas().toStdString();
        EXPECT_FALSE(e.Ditas().contains(s("Tente novamente"))) << e.Ditas().toStdString();
        EXPECT_EQ(e.Valor(s(site.confere)).toString().trimmed(), s(site.esperado));
    }
}


// The cash closing reads nothing back after its commit: a connection lost right after it leaves
// the day closed and the closing told as done, its receipt dated by the day it wrote.
TEST(CorteAposConfirmar, ACashClosingCutAfterItsCommitIsDone)
{
    const QStringList ddl =
        TEstacaoNoRelay::DdlTravaAoConfirmar(s("FOR TAB_DIA_CXA AFTER UPDATE AS BEGIN IF (NEW.CM_STA_TUS = 'FECHADO') THEN"));
    TEstacaoNoRelay e(s("Corte-Confirma2"), ddl);
    ASSERT_TRUE(e.Pronta()) << e.Falhas().toStdString();
    for (const char* sql : {"INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                            "VALUES (10, 'Caixa Balcão', 'A', 'A', 'N')",
                            "INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE, "
                            "CM_DIN_SUPRI_ABRE, CM_CARD_ABRE, CM_CHQ_ABRE) VALUES (500, 10, CURRENT_DATE, 'ABERTO', 0, 0, 0, 0)"})
        ASSERT_EQ(e.Direto(s(sql)), QString());
    TFechaCaixa f(e.Dm());
    f.iCodCxa = 10;
    f.iCodDiaCxa = 500;
    ASSERT_TRUE(f.Carrega()) << e.Ditas().toStdString();
    TContagemFechamento c;
    for (QString& v : c.sContagem)
        v = s("0,00");
    c.sFundo = s("0,00");
    e.Msg().ditas.clear();
    e.Msg().respostas = {true, false};
    QString excecao;
    const bool ok = e.TravaNoGatilho([&] { return f.FechaCaixa(c, QString()); }, TEstacaoNoRelay::TCorte::AposResposta, excecao);
    EXPECT_TRUE(e.Relay().Cortado());
    EXPECT_TRUE(ok) << excecao.toStdString() << " | " << e.Ditas().toStdString();
    EXPECT_EQ(excecao, QString());
    EXPECT_FALSE(e.Ditas().contains(s("nada foi lançado"))) << e.Ditas().toStdString();
    EXPECT_TRUE(f.Recibo().dataFechamento.isValid());
    EXPECT_EQ(e.Valor(s("SELECT CM_STA_TUS FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = 500")).toString().trimmed(), s("FECHADO"));
}

// A bleed whose receipt is read after the commit: the connection lost there leaves the bleed made
// and told so, never "not concluded".
TEST(CorteAposConfirmar, ABleedCutAfterItsCommitIsDone)
{
    const QStringList ddl = TEstacaoNoRelay::DdlTravaAoConfirmar(s("FOR TAB_CAD_SGR AFTER INSERT AS BEGIN IF (1 = 1) THEN"));
    TEstacaoNoRelay e(s("Corte-Confirma3"), ddl);
    ASSERT_TRUE(e.Pronta()) << e.Falhas().toStdString();
    for (const char* sql : {"INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                            "VALUES (10, 'Balcao', 'A', 'A', 'N')",
                            "INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE, "
                            "CM_DIN_SUPRI_ABRE, CM_CARD_ABRE, CM_CHQ_ABRE) VALUES (20, 10, CURRENT_DATE, 'ABERTO', 0, 0, 0, 0)",
                            "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR) "
                            "VALUES (1, 10, 20, CURRENT_TIMESTAMP, 'DIN', 100)"})
        ASSERT_EQ(e.Direto(s(sql)), QString());
    TSangria sg(e.Dm());
    sg.iCodCxa = 10;
    sg.iCodDiaCxa = 20;
    e.Msg().ditas.clear();
    e.Msg().respostas = {true, false};
    QString excecao;
    const bool ok = e.TravaNoGatilho([&] { return sg.Efetua(s("50,00"), false, false, s("para o banco")); },
                                     TEstacaoNoRelay::TCorte::AposResposta, excecao);
    EXPECT_TRUE(e.Relay().Cortado());
    EXPECT_TRUE(ok) << excecao.toStdString() << " | " << e.Ditas().toStdString();
    EXPECT_EQ(excecao, QString());
    EXPECT_FALSE(e.Ditas().contains(s("não foi concluída"))) << e.Ditas().toStdString();
    EXPECT_TRUE(e.Ditas().contains(s("SANGRIA efetuada com sucesso."))) << e.Ditas().toStdString();
    EXPECT_EQ(e.Valor(s("SELECT COUNT(*) FROM TAB_CAD_SGR")).toInt(), 1);
}
