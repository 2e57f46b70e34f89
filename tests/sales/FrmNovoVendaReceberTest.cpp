// The sale window's receiving and status buttons, driven through its controls offscreen:
// "Receber..." pops the manual cash's menu and "Enviar para o Caixa" sends the sale; "Corrigir" and
// "Concluir correção"; "Cancelar Venda" and "Reabrir Venda" with the stock; the invoiced sale's
// reopening menu, offered only while its invoice holds this sale alone; the payments tab and its
// "Baixa" refused on cash. The windows of the cash stand in.
#include "BaseRecebimentoVenda.h"
#include "sales/FrmNovoVenda.h"
#include "support/Janela.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

using namespace BaseRecebimentoVenda;

namespace {

class FrmNovoVendaReceberTeste : public TBaseVenda {
protected:
    TJanelasVenda janelas{"TFrmPgtFatura", "TFrmCaixa", "TFrmEnvioParaCarteira", "TFrmPgtDevProdCli", "TFrmTrataTroco"};
    std::unique_ptr<QDialog> janela;

    TFrmNovoVenda* Abre() { return MostraJanela<TFrmNovoVenda>(janela, s("TFrmNovoVenda"), *b.dm, nullptr, {{"iCodVnd", 5}}); }
};

TEST_F(FrmNovoVendaReceberTeste, ReceberPeloMenuECorrigir)
{
    Modo("QUESTIONAR", "QUESTIONAR");
    TFrmNovoVenda* frm = Abre();
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->EdtNumero->text(), s("41"));
    ASSERT_TRUE(frm->BtnReceber->isVisible());
    EXPECT_TRUE(frm->BtnCancelarVenda->isVisible());
    QString menu;
    NoMenu(frm->BtnReceber, "ApenasEnviar1", &menu);
    EXPECT_EQ(menu, s("PopEnvCaixa"));
    EXPECT_EQ(Status(), s("CAIXA"));
    EXPECT_EQ(b.msg.Textos().value(0), s("A VENDA foi enviada ao CAIXA."));
    EXPECT_FALSE(frm->BtnReceber->isVisible());
    EXPECT_FALSE(frm->BtnCancelarVenda->isVisible());
    ASSERT_TRUE(frm->BtnCorrigir->isVisible());
    EXPECT_EQ(frm->LblStatus->text(), s("CAIXA"));

    b.msg.respostas = {true};
    frm->BtnCorrigir->click();
    EXPECT_EQ(Status(), s("CORRIGINDO"));
    EXPECT_FALSE(frm->BtnCorrigir->isVisible());
    ASSERT_TRUE(frm->BtnConcluirCorrecao->isVisible());
    // While correcting, no deposit.
    b.msg.ditas.clear();
    frm->ImgLocCli->click();
    EXPECT_TRUE(b.msg.Textos().value(0).startsWith(s("A função CORRIGIR permite alterar")));
    frm->BtnConcluirCorrecao->click();
    EXPECT_EQ(Status(), s("CAIXA"));
    EXPECT_TRUE(frm->BtnCorrigir->isVisible());
    EXPECT_TRUE(janelas.abertas.isEmpty());
}

// The automatic cash's menu: "Receber Agora" opens receiving to make the sale's invoice.
TEST_F(FrmNovoVendaReceberTeste, ReceberAgoraPeloMenuAutomatico)
{
    Modo("AUTOMATICO");
    CaixaAutomatico();
    TFrmNovoVenda* frm = Abre();
    ASSERT_NE(frm, nullptr);
    QString menu;
    NoMenu(frm->BtnReceber, "MenuItem6", &menu);
    EXPECT_EQ(menu, s("PopCaixaAuto"));
    EXPECT_EQ(janelas.sAberta, s("TFrmPgtFatura"));
    EXPECT_TRUE(janelas.props.value(s("bCriaFatura")).toBool());
    EXPECT_EQ(janelas.props.value(s("iCodPK")).toInt(), 5);
    EXPECT_EQ(janelas.props.value(s("iCodCxa")).toInt(), 60);
    EXPECT_EQ(Status(), s("EM ABERTO"));
}

TEST_F(FrmNovoVendaReceberTeste, CancelarEReabrirPelaJanela)
{
    TFrmNovoVenda* frm = Abre();
    ASSERT_NE(frm, nullptr);
    b.msg.respostas = {true};
    frm->BtnCancelarVenda->click();
    EXPECT_EQ(Status(), s("CANCELADA"));
    EXPECT_EQ(Estoque(), s("OC|10|0|10"));
    EXPECT_FALSE(frm->BtnCancelarVenda->isVisible());
    ASSERT_TRUE(frm->BtnReabrirVenda->isVisible());
    b.msg.respostas = {true};
    frm->BtnReabrirVenda->click();
    EXPECT_EQ(Status(), s("EM ABERTO"));
    EXPECT_EQ(Estoque(), s("RS|10|2|8"));
    EXPECT_TRUE(frm->BtnReceber->isVisible());
}

// A settled sale: its payment on the tab, "Baixa" of cash refused and shown ticked again, and
// "Reabrir Venda" with its menu while the invoice holds this sale alone.
TEST_F(FrmNovoVendaReceberTeste, FaturadaRecebimentosEReabrir)
{
    Fatura("NORMAL", 110);
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_VND = 5"));
    TFrmNovoVenda* frm = Abre();
    ASSERT_NE(frm, nullptr);
    EXPECT_TRUE(frm->BtnVisualizarFatura->isVisible());
    ASSERT_TRUE(frm->BtnReabrirVenda->isVisible());
    ASSERT_EQ(frm->GrdRecebimentos->rowCount(), 1);
    EXPECT_EQ(frm->GrdRecebimentos->item(0, 0)->text(), s("DINHEIRO"));
    EXPECT_EQ(frm->GrdRecebimentos->item(0, 2)->text(), s("110,00"));
    QTableWidgetItem* baixa = frm->GrdRecebimentos->item(0, 5);
    ASSERT_EQ(baixa->checkState(), Qt::Checked);
    baixa->setCheckState(Qt::Unchecked);
    QCoreApplication::processEvents();
    EXPECT_EQ(b.msg.Textos().value(0), s("Não é possivel alterar a baixa dos recebimentos em: DINHEIRO, VALE e PREVISTO."));
    EXPECT_EQ(frm->GrdRecebimentos->item(0, 5)->checkState(), Qt::Checked);

    QString menu;
    b.msg.respostas = {true};
    NoMenu(frm->BtnReabrirVenda, "RemoverpagamentosCorrigir1", &menu);
    EXPECT_EQ(menu, s("PopReabrir"));
    EXPECT_EQ(janelas.sAberta, s("TFrmPgtFatura"));
    EXPECT_TRUE(janelas.props.value(s("bReabrirCorrige")).toBool());

    // Another document on the same invoice: it can no longer be reopened from the sale.
    b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, CM_VALOR_DOC) "
            "VALUES (95, 90, 'AVULSO', -1, -1, 10)"));
    frm->BtnAtualizar->click();
    EXPECT_FALSE(frm->BtnReabrirVenda->isVisible());
    EXPECT_TRUE(frm->BtnCorrigir->isVisible());
}

} // namespace
