// The settings windows on the families' base. The engine's and São Paulo's closing with a change
// typed in them: a save refused on closing keeps the window open and the row as stored; a "No"
// drops the change (the engine's window, with a row stored, still ends with OK: the family stays
// set up; São Paulo's ends with Cancel and offers the send test of the row as stored). Every one
// refusing a rate that is no number.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "fiscal/nfse/AcessorFrm.h"
#include "fiscal/nfse/BethaFrmCfg.h"
#include "fiscal/nfse/CfgNFSeZv.h"
#include "fiscal/nfse/FrmCfgNFSeZv.h"
#include "fiscal/nfse/FrmConfigNFSESP.h"
#include "fiscal/nfse/IpmFrm.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/FixturaNFe.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

struct TJanelaCfg {
    const char* classe;
    const char* tabela;
    std::function<void(TTesteBanco&)> prepara; // a complete settings row, its series "1"
};

const QList<TJanelaCfg>& janelasCfg()
{
    static const QList<TJanelaCfg> r = {
        {"TFrmCfgNFSeZv", "TAB_CFG_NFSE_ZV",
         [](TTesteBanco& b) {
             b.Sql(s("UPDATE OR INSERT INTO TAB_CAD_AUT (CM_COD_AUT, CM_COD_MUN, CM_CID, CM_UF) VALUES (1, '3509502', 'CAMPINAS', 'SP') "
                     "MATCHING (CM_COD_AUT)"));
             TCfgNFSeZv c(*b.dm, &b.msg);
             c.Abre();
             c.DefineCertificado(s("AB12"), s("01/01/2026"), b.dm->DataServidor().addYears(1).toString(s("dd/MM/yyyy")), s("AC TESTE"),
                                 s("0099"));
             c.Define(s("CM_TIP_CERT"), s("A1"));
             c.Define(s("CM_SER_IE"), s("1"));
             c.Define(s("CM_TIP_RPS"), s("1"));
             ASSERT_TRUE(c.Posta());
         }},
        {"TFrmConfigNFSESP", "TAB_CFG_NFSE",
         [](TTesteBanco& b) {
             EmpresaNFSeFamilias::ConfiguracaoSaoPaulo(*b.dm);
             b.Sql(s("UPDATE TAB_CFG_NFSE SET CM_SER_IE = '1'"));
         }},
    };
    return r;
}

} // namespace

TEST(JanelasCfgNFSe, ClosingWithAChangeTyped)
{
    const char* const salvar = "Deseja salvar as alterações nas configurações da NFS-e?";
    const struct {
        const char* classe;
        const char* caso;
        const char* serie; // typed in the series box
        QList<bool> respostas;
        QList<const char*> textos;
        bool aberta;
        int resultado;
    } casos[] = {
        {"TFrmCfgNFSeZv", "a refused save keeps the window", " ", {true}, {salvar, "Informe a série do RPS."}, true, QDialog::Rejected},
        {"TFrmCfgNFSeZv", "No drops the change", "B", {false}, {salvar}, false, QDialog::Accepted},
        {"TFrmConfigNFSESP", "a refused save keeps the window", " ", {true}, {salvar, "Informe a série do RPS."}, true, QDialog::Rejected},
        {"TFrmConfigNFSESP", "No drops the change", "B", {false, false}, {salvar, "Deseja testar as configurações da NFS-e agora?"}, false,
         QDialog::Rejected},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.classe) + ": " + c.caso);
        const auto j = std::find_if(janelasCfg().begin(), janelasCfg().end(), [&](const TJanelaCfg& x) { return qstrcmp(x.classe, c.classe) == 0; });
        ASSERT_NE(j, janelasCfg().end());
        TTesteBanco b;
        j->prepara(b);
        std::unique_ptr<QDialog> janela;
        QDialog* w = MostraJanela<QDialog>(janela, s(c.classe), *b.dm);
        ASSERT_NE(w, nullptr);
        DigitaEm(AchaControle<QLineEdit>(w, "EdtSerie"), s(c.serie));
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        w->reject();
        QStringList textos;
        for (const char* t : c.textos)
            textos << s(t);
        EXPECT_EQ(b.msg.Textos(), textos);
        EXPECT_EQ(w->isVisible(), c.aberta);
        if (!c.aberta)
            EXPECT_EQ(w->result(), c.resultado);
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_SER_IE FROM %1").arg(QLatin1String(j->tabela))).toString().trimmed(), s("1"));
    }
}

// A rate typed that is no number refuses the save in every settings window on the base: it would
// keep the stored rate while the save told nothing.
TEST(JanelasCfgNFSe, ARateThatIsNoNumberRefusesTheSave)
{
    using TAbre = std::function<QDialog*(TDMPrincipal&)>;
    const struct {
        const char* familia;
        const char* tabela;
        std::function<void(TTesteBanco&)> prepara;
        TAbre abre;
        const char* serie; // the series box
        const char* pis;   // the PIS rate's box
    } casos[] = {
        {"ZV", "TAB_CFG_NFSE_ZV", janelasCfg().at(0).prepara, [](TDMPrincipal& p) -> QDialog* { return new TFrmCfgNFSeZv(p); }, "EdtSerie",
         "EdtPis"},
        {"PAULISTANA", "TAB_CFG_NFSE", janelasCfg().at(1).prepara, [](TDMPrincipal& p) -> QDialog* { return new TFrmConfigNFSESP(p); },
         "EdtSerie", "EdtAlqPis"},
        {"BETHA", "TAB_CFG_NFSE_BETHA",
         [](TTesteBanco& b) { EmpresaNFSeFamilias::ConfiguracaoBetha(*b.dm, s(EmpresaNFSeFamilias::kMunicipioBetha)); },
         [](TDMPrincipal& p) -> QDialog* { return new TFrmCfgNFSeBetha(p, nullptr); }, "EdtSerie", "EdtAlqPIS"},
        {"IPM", "TAB_CFG_NFSE_IPM", [](TTesteBanco& b) { ASSERT_TRUE(EmpresaNFSeFamilias::ConfiguracaoIpmAcessor(*b.dm, true, &b.msg)); },
         [](TDMPrincipal& p) -> QDialog* { return new TFrmCfgNfseIPM(p); }, "Edt_CM_SER_IE", "EdtAlqPIS"},
        {"ACESSOR", "TAB_CFG_NFSE_ACESSOR",
         [](TTesteBanco& b) { ASSERT_TRUE(EmpresaNFSeFamilias::ConfiguracaoIpmAcessor(*b.dm, false, &b.msg)); },
         [](TDMPrincipal& p) -> QDialog* { return new TFrmCfgNfseAcessorPublico(p); }, "Edt_CM_SER_IE", "EdtAlqPIS"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.familia);
        TTesteBanco b;
        FixturaNFe::BaseOrdem(*b.dm);
        c.prepara(b);
        const QString sql = QStringLiteral("SELECT * FROM %1").arg(QLatin1String(c.tabela));
        const QVariantMap antes = b.Linha(sql);
        ASSERT_FALSE(antes.isEmpty());
        std::unique_ptr<QDialog> w(c.abre(*b.dm));
        w->show();
        DigitaEm(AchaControle<QLineEdit>(w.get(), c.serie), s("B"));
        DigitaEm(AchaControle<QLineEdit>(w.get(), c.pis), s("1.2,00"));
        b.msg.ditas.clear();
        AchaControle<QPushButton>(w.get(), "BtnSalva")->click();
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Valor incorreto")});
        EXPECT_EQ(b.Linha(sql), antes);
    }
}
