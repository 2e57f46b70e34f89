// The window's sending commands driven offscreen: the window makes its emission module when it
// loads, makes a fresh one after the settings window and frees it when it closes; "Transmitir"
// refuses unsaved changes, numbers the document and shows its number; "Enviar por e-mail" refuses a
// document that is not authorised; "Converter p/ Produção" brings a test document back unnumbered.
#include "core/Utf8.h"
#include "fiscal/config/FrmConfigDanfe.h"
#include "fiscal/emissao/NovoModuloNFE.h"
#include "fiscal/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/preparacao/JanelaPrepNFe.h"
#include "fiscal/preparacao/PrepNFe.h"
#include "shell/modulo/Janelas.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class FrmNovoPrepNFETransmit : public ::testing::Test {
public:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    std::unique_ptr<QDialog> janela;
    TFrmNovoPrepNFE* w = nullptr;
    int iCod = 0;

    void SetUp() override
    {
        base = FixturaNFe::Base(*b.dm);
        TPrepNFe prep(*b.dm);
        TRegistroNFe& cab = prep.NovoCabecalho();
        cab.Define(s("CM_COD_CLI"), base.iCodCliSP);
        cab.Define(s("CM_DES_TINO"), 1);
        ASSERT_TRUE(prep.GravaCabecalho());
        iCod = prep.iCodDanfeCriada;
        b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_DAT_EMI = CURRENT_DATE WHERE CM_COD_DANFE = ?"), {iCod});
    }
    void abre()
    {
        janela = Janelas::CriaModal(s("TFrmNovoPrepNFE"), *b.dm, nullptr);
        w = qobject_cast<TFrmNovoPrepNFE*>(janela.get());
        ASSERT_NE(w, nullptr);
        IJanelaPrepNFe* j = JanelaPrepNFe(janela.get());
        ASSERT_FALSE(j->ProblemaIni());
        j->AbreDocumento(iCod);
        w->show();
        QCoreApplication::processEvents();
        b.msg.ditas.clear();
    }
    QVariant coluna(const char* c)
    {
        return b.Valor(s("SELECT %1 FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(c)), {iCod});
    }
};

TEST_F(FrmNovoPrepNFETransmit, OModuloViveComAJanela)
{
    abre();
    TFrmNovoModuloNFE* antes = w->Modulo();
    ASSERT_NE(antes, nullptr);
    EXPECT_EQ(FrmNovoModuloNFE, antes);
    // The settings window closed: a module with the settings as they are now.
    QuandoAbrir<TFrmConfigDanfe>([](TFrmConfigDanfe* c) { c->reject(); });
    w->BtnConfiguracoes->click();
    ASSERT_NE(w->Modulo(), nullptr);
    EXPECT_EQ(FrmNovoModuloNFE, w->Modulo());
    w->close();
    janela.reset();
    EXPECT_EQ(FrmNovoModuloNFE, nullptr);
}

TEST_F(FrmNovoPrepNFETransmit, TransmitirPedeSalvarENumera)
{
    abre();
    DigitaEm(w->EdtNatOpe, s("CONSERTO"));
    w->BtnTransmitir->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Salve as alterações da NF-e antes de enviar a NF-e.")});
    EXPECT_TRUE(coluna("CM_NUM_NF").isNull());

    w->BtnSalvar->click();
    b.msg.ditas.clear();
    // The pre-validation's findings overridden, the send not confirmed: numbered all the same.
    b.msg.respostas = {true, false};
    w->BtnTransmitir->click();
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(b.msg.ditas.last().texto.endsWith(s("Deseja enviar a NF-e agora?"))) << b.msg.Textos().join(s("|")).toStdString();
    EXPECT_EQ(coluna("CM_NUM_NF").toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_LOTE_DANFE")).toInt(), 0);
    EXPECT_EQ(w->EdtProxNumNF->text(), s("2"));

    b.msg.ditas.clear();
    w->BtnEnviarEmail->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Só é possível enviar uma NF-e com uso AUTORIZADO.")});
}

TEST_F(FrmNovoPrepNFETransmit, ConverterParaProducaoPelaJanela)
{
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TIP_AMB = 2, CM_NUM_NF = 9 WHERE CM_COD_DANFE = ?"), {iCod});
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_TIP_AMB = '1'"));
    abre();
    ASSERT_TRUE(w->BtnConverterProducao->isEnabled());
    b.msg.respostas = {true};
    w->BtnConverterProducao->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Atenção! Agora essa NF-e deve ser enviada novamente."));
    EXPECT_TRUE(coluna("CM_NUM_NF").isNull());
    EXPECT_EQ(coluna("CM_TIP_AMB").toInt(), 1);
    // Now a production document: nothing more to convert.
    EXPECT_FALSE(w->BtnConverterProducao->isEnabled());
}

} // namespace
