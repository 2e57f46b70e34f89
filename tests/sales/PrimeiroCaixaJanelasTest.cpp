// The first cash day of a new shop, through the windows as its cashier meets it: a counter sale
// made in its window, "Receber..." asks the cash mode (the settings as a new installation has
// them), "Manual" chosen; "Enviar para o caixa e abrir caixa" opens the cash screen, which, with
// no register at all, offers to register the first one and open its day: the screen then works
// on it, the sale listed. With one register closed, the screen offers to open it; declined, the
// register chooser opens as before. And the first card payment of that installation: in
// receiving, "Cartão (manual)" opens the card window, which, with no card registered, offers the
// common brands and takes the operator and the card without leaving it, then launches the payment.
#include "BaseRecebimentoVenda.h"
#include "invoicing/Caixa.h"
#include "invoicing/FrmCaixa.h"
#include "invoicing/FrmFatura.h"
#include "invoicing/FrmPergNFCE.h"
#include "invoicing/FrmPgtFatura.h"
#include "cash/FrmSelModoCaixa.h"
#include "cash/FrmSelecionarCaixa.h"
#include "receivables/FrmParcelaCard.h"
#include "sales/FrmNovoVenda.h"
#include "ui/ModeloConsulta.h"
#include "support/Janela.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace BaseRecebimentoVenda;

namespace {

const QString kPrimeiroCaixaJanelas =
    s("Nenhum CAIXA cadastrado. Deseja cadastrar o primeiro CAIXA (CAIXA 01) e abrir o seu dia de movimento agora?\n"
      "A descrição pode ser alterada depois no CADASTRO DE CAIXAS.");

// What the cash screen showed once its start work ran: its register, its day, the sale's row.
struct TCaixaVista {
    bool bAberta = false;
    QString sCaixa;
    int iDia = -1;
    int iLinhaVenda = -1;
};

// Runs the cash screen's start at once when it shows (its timer waits a second for a cashier),
// records what it shows and closes it.
void VeCaixa(TCaixaVista& v, int iCodVnd)
{
    QuandoAbrir<TFrmCaixa>([&v, iCodVnd](TFrmCaixa* c) {
        c->TimerStartTimer();
        v.bAberta = true;
        v.sCaixa = c->EdtCaixa->text();
        v.iDia = c->Caixa().iCodMovDia;
        v.iLinhaVenda = c->Caixa().LinhaDoEnvio(s("VENDA"), iCodVnd);
        c->reject();
    });
}

class PrimeiroCaixaJanelas : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT, CM_DES_PROD, CM_DESTINACAO, CM_STA_TUS, CM_UNI_DAD, CM_VAL_VND, "
                "CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (7, 'FLT77', 'FILTRO', 'VENDA', 'AT', 'UN', 12.5, 9, 0, "
                "9, 0, 9)"));
    }
    // A new sale of one product typed and saved in the sale window; its key.
    int NovaVenda(TFrmNovoVenda*& frm)
    {
        frm = MostraJanela<TFrmNovoVenda>(janela, s("TFrmNovoVenda"), *b.dm);
        EXPECT_NE(frm, nullptr);
        if (!frm)
            return -1;
        frm->BtnInsert->click();
        DigitaEm(frm->EdtPesq, s("1*FLT77"));
        QTest::keyClick(frm->EdtPesq, Qt::Key_Return);
        frm->BtnPost->click();
        return b.Valor(s("SELECT MAX(CM_COD_VND) FROM TAB_VND_BAL")).toInt();
    }
    // "Receber..." on a new installation: the mode asked in its window, "Manual" chosen.
    void ModoManual(TFrmNovoVenda* frm)
    {
        bool bPerguntou = false;
        QuandoAbrir<TFrmSelModoCaixa>([&bPerguntou](TFrmSelModoCaixa* d) {
            bPerguntou = true;
            d->RbManual->click();
            d->BtnContinuar->click();
        });
        frm->BtnReceber->click();
        EXPECT_TRUE(bPerguntou);
        EXPECT_EQ(b.msg.Textos().value(0), s("Clique novamente em: RECEBER."));
        b.msg.ditas.clear();
    }
    // The ordinary registers (a new installation has its automatic one only).
    QString Caixas()
    {
        return b.Valor(s("SELECT LIST(CM_DES_CXA || '/' || CM_STA_TUS || '/' || CM_INA_TVO, ';') FROM TAB_CAD_CXA "
                         "WHERE COALESCE(CM_AUTOMATICO, 'N') <> 'S'"))
            .toString();
    }
    int DiasAbertos() { return b.Valor(s("SELECT COUNT(*) FROM TAB_DIA_CXA WHERE CM_STA_TUS = 'ABERTO' AND CM_DIA = CURRENT_DATE")).toInt(); }
};

TEST_F(PrimeiroCaixaJanelas, SemCaixaCadastraOPrimeiroEAbreODia)
{
    EXPECT_EQ(Caixas(), QString());
    TFrmNovoVenda* frm = nullptr;
    const int iCodVnd = NovaVenda(frm);
    ASSERT_GT(iCodVnd, 0);
    ModoManual(frm);

    TCaixaVista vista;
    VeCaixa(vista, iCodVnd);
    b.msg.respostas = {true, false}; // the first register and its day; no opening receipt
    QString menu;
    NoMenu(frm->BtnReceber, "Enviareabrircaixa1", &menu);
    EXPECT_EQ(menu, s("PopEnvCaixa"));
    ASSERT_TRUE(vista.bAberta);
    EXPECT_EQ(b.msg.Textos().value(0), kPrimeiroCaixaJanelas);
    EXPECT_EQ(Caixas(), s("CAIXA 01/A/A"));
    EXPECT_EQ(DiasAbertos(), 1);
    EXPECT_EQ(vista.sCaixa, s("CAIXA 01"));
    EXPECT_EQ(vista.iDia, b.Valor(s("SELECT CM_COD_DIA_CXA FROM TAB_DIA_CXA")).toInt());
    EXPECT_GE(vista.iLinhaVenda, 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCodVnd}).toString().trimmed(), s("CAIXA"));
    // No register chooser was needed on the way.
    EXPECT_FALSE(b.msg.Textos().contains(s("Necessário selecionar um CAIXA para continuar nessa janela. Deseja selecionar agora?")));
}

TEST_F(PrimeiroCaixaJanelas, PrimeiroCartaoCadastradoSemSairDoRecebimento)
{
    TFrmNovoVenda* frm = nullptr;
    const int iCodVnd = NovaVenda(frm);
    ASSERT_GT(iCodVnd, 0);
    ModoManual(frm);

    bool bCartao = false, bLancado = false, bConcluida = false;
    QStringList bandeiras;
    QuandoAbrir<TFrmFatura>([&](TFrmFatura* f) {
        QuandoAbrir<TFrmPgtFatura>([&](TFrmPgtFatura* w) {
            QuandoAbrir<TFrmParcelaCard>([&](TFrmParcelaCard* p) {
                bCartao = true;
                // No card yet: the group is there at once, the brands shipped with the base data.
                EXPECT_EQ(p->DbLookCard->count(), 0);
                ASSERT_TRUE(p->GrpNovoCartao->isVisible());
                for (int i = 0; i < p->CmbNovaBandeira->count(); ++i)
                    bandeiras << p->CmbNovaBandeira->itemText(i);
                p->CmbNovaBandeira->setCurrentIndex(p->CmbNovaBandeira->findText(s("VISA")));
                p->CmbNovoTipo->setCurrentIndex(p->CmbNovoTipo->findText(s("CRÉDITO")));
                EXPECT_EQ(p->EdtNovosDias->text(), s("30;"));
                DigitaEm(p->EdtNovaTarifa, s("2,5"));
                p->CmbNovaOperadora->setEditText(s("cielo"));
                EXPECT_TRUE(p->CmbNovaConta->isEnabled());
                EXPECT_EQ(p->CmbNovaConta->currentText(), s("CAIXA INTERNO"));
                p->BtnCadastrarCartao->click();
                EXPECT_FALSE(p->GrpNovoCartao->isVisible());
                EXPECT_EQ(p->DbLookCard->currentText(), s("VISA - CRÉDITO"));
                p->BtnLanc->click(); // "F2 - Lançar parcelas"
                bLancado = !p->isVisible() && p->result() == QDialog::Accepted;
                if (p->isVisible())
                    p->reject();
            });
            // The first invoice this PC concludes asks what it does about the NFC-e: none here.
            QuandoAbrir<TFrmPergNFCE>([](TFrmPergNFCE* d) { d->BtnNaoGerar->click(); });
            w->PgcFatura->setCurrentWidget(w->TabRecebimentos);
            w->Manualmente1->trigger();
            EXPECT_TRUE(bCartao) << b.msg.Textos().join(s(" / ")).toStdString();
            b.msg.respostas = {true};
            w->BtnConcluir->click();
            bConcluida = !w->isVisible() && w->result() == QDialog::Accepted;
            if (w->isVisible()) {
                ADD_FAILURE() << b.msg.Textos().join(s(" / ")).toStdString();
                w->TimerFechaTimer(); // a window left only by its own buttons
            }
        });
        f->btnConcluir->click(); // "Receber"
        if (f->isVisible()) // the invoice form closes itself once its receiving concluded
            f->reject();
        FechaCaixaDepoisDaFatura<TFrmCaixa, TFrmFatura>();
    });
    b.msg.respostas = {true}; // the first register and its day
    QString menu;
    NoMenu(frm->BtnReceber, "Faturar1", &menu);
    EXPECT_TRUE(bCartao) << b.msg.Textos().join(s(" / ")).toStdString();
    for (const char* m : {"VISA", "MASTERCARD", "ELO", "HIPERCARD", "AMERICAN EXPRESS"})
        EXPECT_TRUE(bandeiras.contains(s(m))) << m;
    EXPECT_TRUE(bLancado) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_TRUE(bConcluida) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_NOM_OPE || '/' || CM_COD_BCO, ';') FROM TAB_CAD_OPE")).toString(), s("CIELO/1"));
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_BND_CARD || '/' || CM_TIP_CARD || '/' || CM_TAR_IFA || '/' || CM_RCB_DIA || '/' || CM_NOM_OPE, ';') "
                        "FROM TAB_CAD_CARD"))
                  .toString(),
              s("VISA/CRÉDITO/2.50/30;/CIELO"));
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_TIP_PGT || '/' || CM_VAL_PGT || '/' || CM_BND_CARD, ';') FROM TAB_PGT_VND")).toString(),
              s("CAR/12.50/VISA"));
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCodVnd}).toString().trimmed(), s("QUITADA"));
}

// The next day the one register is closed: the screen offers to open it; declined, the chooser
// opens (and nothing is opened).
TEST_F(PrimeiroCaixaJanelas, UmCaixaFechadoEOferecidoParaAbrir)
{
    b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_URS_PODE_ABRIR) VALUES (5, 'Frente', 'F', 'A', -1)"));
    for (const bool bAceita : {false, true}) {
        SCOPED_TRACE(bAceita);
        b.msg.ditas.clear();
        bool bEscolha = false;
        QuandoAbrir<TFrmSelecionarCaixa>([&bEscolha](TFrmSelecionarCaixa* d) {
            bEscolha = true;
            d->reject();
        });
        std::unique_ptr<QDialog> caixa;
        auto* c = MostraJanela<TFrmCaixa>(caixa, s("TFrmCaixa"), *b.dm);
        ASSERT_NE(c, nullptr);
        b.msg.respostas = {bAceita, false, false};
        c->TimerStartTimer();
        EXPECT_EQ(b.msg.Textos().value(0), s("Nenhum CAIXA está aberto. Deseja abrir o CAIXA FRENTE agora?"));
        EXPECT_EQ(bEscolha, !bAceita);
        EXPECT_EQ(DiasAbertos(), bAceita ? 1 : 0);
        EXPECT_EQ(c->Caixa().iCodCxa, bAceita ? 5 : -1);
        if (bAceita) {
            EXPECT_EQ(c->EdtCaixa->text(), s("FRENTE"));
            EXPECT_GT(c->Caixa().iCodMovDia, 0);
        }
        c->TimerStart->stop();
        c->reject();
    }
}

} // namespace
