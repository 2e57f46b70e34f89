// The window's sending commands driven offscreen: the window makes its emission module when it
// loads, makes a fresh one after the settings window and frees it when it closes; "Transmitir"
// refuses unsaved changes, numbers the document and shows its number; "Enviar por e-mail" refuses a
// document that is not authorised; "Converter p/ Produção" brings a test document back unnumbered;
// the wait for a batch still in processing shows "Cancelar", which ends it with the document sent.
#include "AbrePrepNFeTeste.h"
#include "core/Utf8.h"
#include "fiscal/comum/FrmConfigDanfe.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "fiscal/nfe/emissao/FrmMsgNFE.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/nfe/preparacao/GeraNFeOS.h"
#include "fiscal/nfe/preparacao/FrmNovoPrepNFE.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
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
        iCod = CabecalhoNFe(*b.dm, base.iCodCliSP);
        ASSERT_GT(iCod, 0);
        b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_DAT_EMI = ? WHERE CM_COD_DANFE = ?"), {RelogioFiscal::Hoje(*b.dm), iCod});
    }
    void abre()
    {
        w = AbrePrepNFe(janela, *b.dm, iCod);
        ASSERT_NE(w, nullptr);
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

// Another window freed the process's module (as the control lists do when they open): the next
// command works with a module of its own, never with the one that is gone.
TEST_F(FrmNovoPrepNFETransmit, ModuloLiberadoPorOutraJanela)
{
    abre();
    w->BtnSalvar->click();
    LiberaModuloNFE();
    b.msg.ditas.clear();
    b.msg.respostas = {true, false};
    w->BtnTransmitir->click();
    ASSERT_NE(w->Modulo(), nullptr);
    EXPECT_EQ(FrmNovoModuloNFE, w->Modulo());
    EXPECT_EQ(coluna("CM_NUM_NF").toInt(), 1);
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

// The window on a document of an order, against the loopback authority.
class FrmNovoPrepNFETransmitAutoridade : public TEmissaoNFeTeste {};

TEST_F(FrmNovoPrepNFETransmitAutoridade, EsperaDoLoteCanceladaDeixaEnviada)
{
    TDMPrincipal& dm = *banco.dm;
    FixturaNFe::ProdutoEmissao(dm);
    FixturaNFe::Ordem(dm, 5101);
    banco.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_CLI = (SELECT MAX(CM_COD_CLI) FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = "
                "'45678901000175') WHERE CM_COD_OS = 5101"));
    FixturaNFe::PecaOrdem(dm, 1, 5101, FixturaNFe::kProdutoCest, s("PF-1"), s("PC"), 1, 50, 50);
    FixturaNFe::FechaOrdem(dm, 5101, 0);
    int iCod = 0;
    {
        TPrepNFe prep(dm);
        ASSERT_TRUE(GeraNFeOS(prep, 5101, false, true, false));
        iCod = prep.iCodDanfeCriada;
    }
    TAutoridadeNFe::Roteiro r;
    r.iEmProcessamento = -1;
    autoridade.Proxima(r);

    std::unique_ptr<QDialog> janela = Janelas::CriaModal(s("TFrmNovoPrepNFE"), dm, nullptr);
    auto* w = qobject_cast<TFrmNovoPrepNFE*>(janela.get());
    ASSERT_NE(w, nullptr);
    JanelaPrepNFe(janela.get())->AbreDocumento(iCod);
    // Shown as a plain window: the test drives it from outside any modal loop.
    w->setWindowModality(Qt::NonModal);
    w->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->Modulo());
    w->Modulo()->ExibeRetorno = [this](TFrmMsgRetornoNFE&) { retornos.append(Retorno{}); };
    w->Modulo()->ZvNFe1().WebServices().Retorno().Esperar = [](int) {};

    // The user cancels the first wait as soon as it shows.
    QString sNota;
    QTimer vigia;
    vigia.setInterval(10);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        for (QWidget* j : QApplication::topLevelWidgets()) {
            auto* nota = qobject_cast<TFrmMsgNFE*>(j);
            auto* cancelar = nota ? nota->findChild<QPushButton*>(s("BtnCancelar")) : nullptr;
            if (nota && nota->isVisible() && cancelar && cancelar->isVisible()) {
                sNota = nota->Mensagem();
                cancelar->click();
                vigia.stop();
                return;
            }
        }
    });
    vigia.start();
    banco.msg.ditas.clear();
    banco.msg.respostas = {true, true, true};
    w->BtnTransmitir->click();
    vigia.stop();

    EXPECT_EQ(sNota, s("Aguardando proc. do lote"));
    EXPECT_EQ(banco.Valor(s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString(), s("EV"));
    ASSERT_FALSE(banco.msg.ditas.isEmpty());
    EXPECT_EQ(banco.msg.ditas.last().texto,
              s("Essa NF-e já foi enviada. Acesse o controle de NF-e para consultar o status e/ou cancelar essa NF-e."));
    // The batch row shows its number in the window.
    EXPECT_GT(banco.Valor(s("SELECT CM_NUM_NF FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toInt(), 0);
    w->close();
    janela.reset();
}

} // namespace
