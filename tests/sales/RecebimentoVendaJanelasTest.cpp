// The road of a counter sale through the real windows of the cash, driven offscreen as a cashier
// would: the sale window's "Receber...", with the manual cash set to "Faturar", sends the sale and
// opens the cash screen on it, which invoices it; "Receber" of the invoice form opens receiving,
// "Dinheiro" takes the cash and "Concluir recebimento" settles the sale, "QUITADA", with its cash
// movement. Then
// "Reabrir Venda" > "Remover recebimentos (CORRIGIR)" through receiving's own reopening: the
// payment and its movement undone, the invoice gone, the sale "EM ABERTO" with its line reserved
// again. And a deposit taken in the automatic cash: the deposit invoice, the cash on the automatic
// register's day, the sale still open holding the deposit.
#include "BaseRecebimentoVenda.h"
#include "invoicing/FrmCaixa.h"
#include "invoicing/FrmFatura.h"
#include "invoicing/FrmLancDin.h"
#include "invoicing/FrmPgtDevProdCli.h"
#include "invoicing/FrmPgtFatura.h"
#include "invoicing/PgtDevProdCli.h"
#include "sales/FrmNovoVenda.h"
#include "sales/RecebimentoVenda.h"
#include "support/Janela.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>

using namespace BaseRecebimentoVenda;

namespace {

class RecebimentoVendaJanelasTeste : public TBaseVenda {
protected:
    void SetUp() override
    {
        TBaseVenda::SetUp();
        b.dm->sLogado = s("CAIXA1");
        b.Sql(s("UPDATE TAB_CFG_PC_CAIXA SET CM_IMP_NFCE = 'NIMP'")); // this cash issues no NFC-e
        b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                "VALUES (70, 'Caixa da frente', 'A', 'A', 'N')"));
        b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (71, 70, CURRENT_DATE, 'ABERTO')"));
        b.dm->iCodCxaSel = 70;
    }
    // Cash of dValor typed in receiving, then the conclusion answered Yes.
    void RecebeEmDinheiro(TFrmPgtFatura* w, const QString& sValor, bool* bConcluida)
    {
        QuandoAbrir<TFrmLancDin>([sValor](TFrmLancDin* d) {
            DigitaEm(d->EdtValor, sValor);
            QTest::keyClick(d->EdtValor, Qt::Key_Return);
        });
        w->PgcFatura->setCurrentWidget(w->TabRecebimentos);
        w->Dinheiro1->trigger();
        b.msg.respostas = {true};
        w->BtnConcluir->click();
        *bConcluida = !w->isVisible() && w->result() == QDialog::Accepted;
    }
};


TEST_F(RecebimentoVendaJanelasTeste, FaturarReceberEReabrirRemovendoRecebimentos)
{
    Modo("QUESTIONAR", "FATURAR");
    std::unique_ptr<QDialog> janela;
    auto* frm = MostraJanela<TFrmNovoVenda>(janela, s("TFrmNovoVenda"), *b.dm, nullptr, {{"iCodVnd", 5}});
    ASSERT_NE(frm, nullptr);
    bool bFatura = false, bConcluida = false;
    QuandoAbrir<TFrmFatura>([&](TFrmFatura* f) {
        bFatura = true;
        QuandoAbrir<TFrmPgtFatura>([&](TFrmPgtFatura* w) {
            EXPECT_EQ(w->EdtTotal->text(), s("110,00"));
            EXPECT_EQ(w->iCodCxa, 70);
            RecebeEmDinheiro(w, s("110"), &bConcluida);
        });
        f->btnConcluir->click(); // "Receber"
        FechaCaixaDepoisDaFatura<TFrmCaixa, TFrmFatura>();
    });
    frm->BtnReceber->click();
    EXPECT_TRUE(bFatura) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_TRUE(bConcluida);
    EXPECT_EQ(Status(), s("QUITADA"));
    EXPECT_EQ(frm->LblStatus->text(), s("QUITADA"));
    EXPECT_FALSE(frm->BtnReceber->isVisible());
    EXPECT_TRUE(frm->BtnVisualizarFatura->isVisible());
    EXPECT_EQ(Estoque(), s("VD|8|0|8"));
    EXPECT_EQ(b.Linha(s("SELECT CM_TIPO, CM_VALOR, CM_COD_CXA, CM_COD_DIA_CXA FROM TAB_MOVIMENTO_CAIXA")),
              (QVariantMap{{s("CM_TIPO"), s("DIN")}, {s("CM_VALOR"), 110.0}, {s("CM_COD_CXA"), 70}, {s("CM_COD_DIA_CXA"), 71}}));
    ASSERT_EQ(frm->GrdRecebimentos->rowCount(), 1);
    EXPECT_EQ(frm->GrdRecebimentos->item(0, 2)->text(), s("110,00"));

    // "Reabrir Venda" of the settled sale: its menu, and the removal of the receipts.
    ASSERT_TRUE(frm->BtnReabrirVenda->isVisible());
    b.msg.ditas.clear();
    b.msg.respostas = {true, true}; // the sale's question, then receiving's own
    QString menu;
    NoMenu(frm->BtnReabrirVenda, "RemoverpagamentosCorrigir1", &menu);
    EXPECT_EQ(menu, s("PopReabrir"));
    EXPECT_TRUE(b.msg.Textos().contains(s("A origem referente a essa fatura foi alterada para: EM ABERTO/CARTEIRA.")))
        << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(Status(), s("EM ABERTO"));
    EXPECT_TRUE(frm->BtnReceber->isVisible());
    EXPECT_EQ(frm->GrdRecebimentos->rowCount(), 0);
    EXPECT_EQ(Estoque(), s("RS|10|2|8"));
    EXPECT_EQ(TRecebimentoVenda::FaturaDaVenda(*b.dm, 5), -1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND")).toInt(), 0);
    // The cash taken in went out again with the payment removed.
    EXPECT_EQ(b.Valor(s("SELECT COALESCE(SUM(CM_VALOR), 0) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_DIA_CXA = 71 AND CM_TIPO = 'DIN'"))
                  .toDouble(),
              0.0);
}

// A deposit in the automatic cash: receiving makes the deposit invoice, the cash goes onto the
// automatic register's day, and the sale stays open holding the deposit.
TEST_F(RecebimentoVendaJanelasTeste, SinalNoCaixaAutomatico)
{
    Modo("AUTOMATICO");
    CaixaAutomatico();
    TRecebimentoVenda r(*b.dm, Janela());
    bool bConcluida = false;
    QuandoAbrir<TFrmPgtFatura>([&](TFrmPgtFatura* w) { RecebeEmDinheiro(w, s("30"), &bConcluida); });
    ASSERT_TRUE(r.ReceberSinal());
    EXPECT_TRUE(bConcluida);
    EXPECT_EQ(Status(), s("EM ABERTO"));
    EXPECT_EQ(Estoque(), s("RS|10|2|8"));
    QString tipo;
    EXPECT_GT(TRecebimentoVenda::FaturaDaVenda(*b.dm, 5, &tipo), 0);
    EXPECT_EQ(tipo, s("SINAL"));
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_SINAL FROM TAB_VND_BAL WHERE CM_COD_VND = 5")).toDouble(), 30.0);
    EXPECT_EQ(b.Linha(s("SELECT CM_TIPO, CM_VALOR, CM_COD_CXA FROM TAB_MOVIMENTO_CAIXA")),
              (QVariantMap{{s("CM_TIPO"), s("DIN")}, {s("CM_VALOR"), 30.0}, {s("CM_COD_CXA"), 60}}));

    // "Estornar sinal": the refund window makes the deposit's own return, paid back here as a
    // payable (its dialog standing in, on account 1); the sale then holds no deposit.
    bool bDevolvida = false;
    QuandoAbrir<TFrmPgtDevProdCli>([&](TFrmPgtDevProdCli* w) {
        EXPECT_EQ(w->EdtTotDevolver->text(), s("30,00"));
        w->Logica().EscolheJanela = [](const QString& classe, const Janelas::Propriedades&) {
            EXPECT_EQ(classe, s("TFrmPgtDevCtaPagar"));
            return QVariant::fromValue(TEstornoConta{1, TCentavos::DeReais(30)});
        };
        EXPECT_TRUE(w->Logica().AdicionarContaPagar()) << b.msg.Textos().join(s(" / ")).toStdString();
        b.msg.respostas = {true};
        w->BtnConcluir->click();
        bDevolvida = !w->isVisible() && w->result() == QDialog::Accepted;
    });
    b.msg.respostas = {true};
    ASSERT_TRUE(r.EstornarSinal());
    EXPECT_TRUE(bDevolvida);
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_DEV_PROD_CLI")).toString().trimmed(), s("CONCLUIDA"));
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_SINAL FROM TAB_VND_BAL WHERE CM_COD_VND = 5")).toDouble(), 0.0);
    EXPECT_EQ(TRecebimentoVenda::FaturaDaVenda(*b.dm, 5), -1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_TIP_CTA = 3 AND CM_VALOR = 30")).toInt(), 1);
    b.msg.ditas.clear();
    EXPECT_FALSE(r.EstornarSinal());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum sinal lançado para essa venda.")});
}

} // namespace
