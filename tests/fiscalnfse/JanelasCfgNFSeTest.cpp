// The engine's and São Paulo's settings windows closing with a change typed in them: a save
// refused on closing keeps the window open and the row as stored; a "No" drops the change (the
// engine's window, with a row stored, still ends with OK: the family stays set up; São Paulo's ends
// with Cancel and offers the send test of the row as stored).
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "fiscal/nfse/CfgNFSeZv.h"
#include "support/EmpresaNFSeFamilias.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QLineEdit>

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
