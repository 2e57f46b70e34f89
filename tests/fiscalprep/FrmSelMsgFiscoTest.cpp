// "SELECIONAR: INFORMAÇÕES ADICIONAIS - NFe(Danfe)" offscreen on a real database: the text chosen
// fills an empty header, is added on a new line on Yes or replaces the header's on No; a row
// being typed must be saved first; and from the NF-e window the choice shows in its memo.
#include "AbrePrepNFeTeste.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/nfe/preparacao/FrmSelMsgFisco.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class FrmSelMsgFiscoJanela : public ::testing::Test {
public:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    int iCod = 0;

    void SetUp() override
    {
        base = FixturaNFe::Base(*b.dm);
        TPrepNFe prep(*b.dm);
        TRegistroNFe& cab = prep.NovoCabecalho();
        cab.Define(s("CM_COD_CLI"), base.iCodCliSP);
        ASSERT_TRUE(prep.GravaCabecalho());
        iCod = prep.iCodDanfeCriada;
        b.Sql(s("INSERT INTO TAB_MSG_FISCO (CM_COD_MSG_FISCO, CM_MSG_FISCO) VALUES (1, 'PRIMEIRA')"));
        b.Sql(s("INSERT INTO TAB_MSG_FISCO (CM_COD_MSG_FISCO, CM_MSG_FISCO) VALUES (2, 'NOVA MSG')"));
    }
    // The window over the document, on the message of row iLinha.
    TFrmSelMsgFisco* abre(std::unique_ptr<QDialog>& janela, TPrepNFe& prep, int iLinha)
    {
        janela = Janelas::CriaModal(s("TFrmSelMsgFisco"), *b.dm, nullptr);
        auto* w = qobject_cast<TFrmSelMsgFisco*>(janela.get());
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        w->pPrep = &prep;
        w->show();
        w->Grade->setCurrentIndex(w->Modelo->index(iLinha, 0));
        b.msg.ditas.clear();
        return w;
    }
};

} // namespace

TEST_F(FrmSelMsgFiscoJanela, ChosenTextFillsAddsOrReplaces)
{
    const struct {
        QString antes;
        bool resposta;
        QString depois;
    } casos[] = {{QString(), false, s("NOVA MSG")},
                 {s("ANTIGO"), true, s("ANTIGO\rNOVA MSG")},
                 {s("ANTIGO"), false, s("NOVA MSG")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.antes.toStdString() + (c.resposta ? " sim" : " nao"));
        b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_INFO_AD_FISCO = ? WHERE CM_COD_DANFE = ?"),
              {c.antes.isEmpty() ? QVariant() : QVariant(c.antes), iCod});
        TPrepNFe prep(*b.dm);
        ASSERT_TRUE(prep.Abre(iCod));
        std::unique_ptr<QDialog> janela;
        TFrmSelMsgFisco* w = abre(janela, prep, 1);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), s("SELECIONAR: INFORMAÇÕES ADICIONAIS - NFe(Danfe)"));
        b.msg.respostas = {c.resposta};
        w->BtnSelecionar->click();
        EXPECT_EQ(prep.Documento().Cabecalho().Texto(s("CM_INFO_AD_FISCO")), c.depois);
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_EQ(b.msg.ditas.isEmpty(), c.antes.isEmpty()) << "an empty header is not asked about";
    }
}

TEST_F(FrmSelMsgFiscoJanela, RowBeingTypedMustBeSavedFirst)
{
    TPrepNFe prep(*b.dm);
    ASSERT_TRUE(prep.Abre(iCod));
    std::unique_ptr<QDialog> janela;
    TFrmSelMsgFisco* w = abre(janela, prep, 0);
    ASSERT_NE(w, nullptr);
    w->BtnNovo->click();
    ASSERT_TRUE(w->Modelo->setData(w->Modelo->index(2, 0), s("TERCEIRA")));
    w->BtnSelecionar->click();
    EXPECT_EQ(b.msg.Textos().last(), s("Necessário salvar as alterações antes de selecionar uma informação."));
    EXPECT_TRUE(prep.Documento().Cabecalho().Nulo(s("CM_INFO_AD_FISCO")));
    w->BtnSalvar->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_MSG_FISCO FROM TAB_MSG_FISCO WHERE CM_COD_MSG_FISCO = 3")).toString(), s("TERCEIRA"));
}

TEST_F(FrmSelMsgFiscoJanela, ChoiceFromTheNFeWindowShowsInItsMemo)
{
    std::unique_ptr<QDialog> janela;
    TFrmNovoPrepNFE* w = AbrePrepNFe(janela, *b.dm, iCod);
    ASSERT_NE(w, nullptr);
    QuandoAbrir<TFrmSelMsgFisco>([](TFrmSelMsgFisco* d) {
        d->Grade->setCurrentIndex(d->Modelo->index(0, 0));
        d->BtnSelecionar->click();
    });
    w->BtnSelInfoAdi->click();
    EXPECT_EQ(w->MemoInfoFisco->toPlainText(), s("PRIMEIRA"));
    w->BtnSalvar->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_INFO_AD_FISCO FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString(), s("PRIMEIRA"));
}
