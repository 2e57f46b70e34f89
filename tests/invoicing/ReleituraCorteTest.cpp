// The money windows' actions on a station attached to a real server through a relay that drops
// the connection right after the action's commit, as the window reads its rows back: the action
// stands, the user is told it was done and that the window will be read again (never the
// driver's "não foi concluída", which would send a repeat into its own work), and the database
// holds it once.
#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "database/UnitOfWork.h"
#include "finance/RecebSeguradora.h"
#include "invoicing/Fatura.h"
#include "invoicing/PgtFatura.h"
#include "payables/EdtParcelas.h"
#include "payables/PgtFornec.h"
#include "support/EstacaoNoRelay.h"
#include "support/PgtFornecNoRelay.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

struct TSiteReleitura {
    const char* nome;
    // The trigger that marks the action's transaction: "FOR <table> AFTER ... AS BEGIN IF (<cond>) THEN".
    const char* marca;
    // The rows the action needs, written before the hold (the mark stays off for them).
    std::function<void(TEstacaoNoRelay&)> prepara;
    // The action, true when it said it was done.
    std::function<bool(TEstacaoNoRelay&)> acao;
    const char* feito; // what the notice says was done
    const char* confere; // a query whose first value...
    const char* esperado; // ...is this once the action stands
};

// A supplier's invoice paid in cash, concluded; its payment key in *iCodPgt.
void pagamentoConcluido(TEstacaoNoRelay& e, int& iCodPgt)
{
    TPgtFornec p(e.Dm());
    ASSERT_EQ(PgtFornecNoRelay::EmDinheiro(e, p), QString());
    ASSERT_TRUE(p.Concluir()) << e.Ditas().toStdString();
    iCodPgt = p.iCodPgt;
}

std::unique_ptr<TFatura> g_fatura;
int g_iCodPgt = -1;

const QList<TSiteReleitura>& sites()
{
    static const QList<TSiteReleitura> r = {
        {"fatura nova", "FOR TAB_FATURA AFTER INSERT AS BEGIN IF (1 = 1) THEN", [](TEstacaoNoRelay&) {},
         [](TEstacaoNoRelay& e) {
             g_fatura = std::make_unique<TFatura>(e.Dm());
             return g_fatura->Novo(false, -1) > 0;
         },
         "A fatura foi criada.", "SELECT COUNT(*) FROM TAB_FATURA WHERE CM_STA_TUS = 'PR'", "1"},
        {"acréscimo da fatura", "FOR TAB_FATURA AFTER UPDATE AS BEGIN IF (NEW.CM_TOT_ACR = 12.34) THEN",
         [](TEstacaoNoRelay& e) {
             g_fatura = std::make_unique<TFatura>(e.Dm());
             ASSERT_GT(g_fatura->Novo(false, -1), 0);
         },
         [](TEstacaoNoRelay&) {
             g_fatura->DefineAcrescimo(TCentavos::DeCentavos(1234));
             return true;
         },
         "O acréscimo da fatura foi gravado.", "SELECT CAST(CM_TOT_ACR * 100 AS INTEGER) FROM TAB_FATURA", "1234"},
        {"totais do recebimento da fatura", "FOR TAB_FATURA AFTER UPDATE AS BEGIN IF (1 = 1) THEN",
         [](TEstacaoNoRelay& e) {
             g_fatura = std::make_unique<TFatura>(e.Dm());
             ASSERT_GT(g_fatura->Novo(false, -1), 0);
             // the invoice's own writes reached the mark: the hold waits for the action's
             ASSERT_EQ(e.Direto(s("ALTER SEQUENCE G_CHEGOU RESTART WITH 0")), QString());
         },
         [](TEstacaoNoRelay& e) {
             TPgtFatura r(e.Dm());
             r.icodFatura = g_fatura->Dados.iCod;
             r.RecalcFaturaTotal();
             return true;
         },
         "Os totais da fatura foram recalculados.", "SELECT COUNT(*) FROM TAB_FATURA", "1"},
        {"recebimento da seguradora", "FOR TAB_RECEB_SEG AFTER INSERT AS BEGIN IF (1 = 1) THEN",
         [](TEstacaoNoRelay& e) {
             ASSERT_EQ(e.Direto(s("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG) VALUES (70, 'SEGURADORA TESTE')")), QString());
         },
         [](TEstacaoNoRelay& e) {
             TRecebSeguradora r(e.Dm());
             r.Abre(70, -1, -1, TCentavos());
             return r.iCodReceb > 0;
         },
         "O recebimento foi criado.", "SELECT COUNT(*) FROM TAB_RECEB_SEG WHERE CM_COD_SEG = 70", "1"},
        {"lembretes das parcelas",
         "FOR TAB_FOR_PGT_FORNEC AFTER UPDATE AS BEGIN IF (NEW.CM_DAT_LMB IS NOT NULL AND OLD.CM_DAT_LMB IS NULL) THEN",
         [](TEstacaoNoRelay& e) { pagamentoConcluido(e, g_iCodPgt); },
         [](TEstacaoNoRelay& e) {
             TEdtParcelaBltFornec ep(e.Dm());
             ep.iCodPgt = g_iCodPgt;
             ep.sFormaPgt = QStringLiteral("DIN");
             ep.Le();
             if (ep.Linhas.isEmpty())
                 return false;
             ep.CarregaLembretes();
             return true;
         },
         "Os lembretes das parcelas foram gravados.", "SELECT COUNT(*) FROM TAB_FOR_PGT_FORNEC WHERE CM_DAT_LMB IS NOT NULL", "1"},
        {"fluxo de caixa do pagamento", "FOR TAB_FOR_PGT_FORNEC AFTER UPDATE AS BEGIN IF (NEW.CM_FLX_CXA = 'N') THEN",
         [](TEstacaoNoRelay& e) { pagamentoConcluido(e, g_iCodPgt); },
         [](TEstacaoNoRelay& e) {
             TPgtFornec p(e.Dm());
             p.iCodPgt = g_iCodPgt;
             p.Le();
             return !p.Partes.isEmpty() && p.AlteraFlags(0, p.Partes.at(0).bBaixa, false);
         },
         "A forma de pagamento foi alterada.", "SELECT COUNT(*) FROM TAB_FOR_PGT_FORNEC WHERE CM_FLX_CXA = 'N'", "1"},
    };
    return r;
}

} // namespace

TEST(ReleituraCorte, ACommittedActionWhoseReadBackLosesTheConnectionIsToldAsDone)
{
    for (const TSiteReleitura& site : sites()) {
        SCOPED_TRACE(site.nome);
        const QStringList ddl = TEstacaoNoRelay::DdlTravaAoConfirmar(s(site.marca));
        TEstacaoNoRelay e(s("Corte-Releitura1"), ddl);
        ASSERT_TRUE(e.Pronta()) << e.Falhas().toStdString();
        site.prepara(e);
        if (::testing::Test::HasFatalFailure())
            return;
        e.Msg().ditas.clear();
        QString excecao;
        const bool ok = e.TravaNoGatilho([&] { return site.acao(e); }, TEstacaoNoRelay::TCorte::AposResposta, excecao);
        g_fatura.reset();
        EXPECT_TRUE(e.Relay().Cortado());
        EXPECT_TRUE(ok) << excecao.toStdString();
        EXPECT_EQ(excecao, QString());
        EXPECT_TRUE(e.Ditas().contains(TUnitOfWork::AvisoReleitura(s(site.feito)))) << e.Ditas().toStdString();
        EXPECT_FALSE(e.Ditas().contains(s("não foi concluída"))) << e.Ditas().toStdString();
        EXPECT_EQ(e.Valor(s(site.confere)).toString().trimmed(), s(site.esperado));
        EXPECT_TRUE(e.Pronta()) << e.Falhas().toStdString();
    }
}
