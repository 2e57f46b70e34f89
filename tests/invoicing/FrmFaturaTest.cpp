// The invoice form driven offscreen from the cash screen as a cashier would: "Faturar" on an order
// opens the form on its new invoice; Esc does not close it; "Receber" hands it to receiving (a
// stand-in here, FrmPgtFaturaTest drives the real one) with the invoice in "RC"; "Cancelar" sends
// the order back to the cash and closes the form.
#include "invoicing/FrmCaixa.h"
#include "invoicing/FrmEnviados.h"
#include "invoicing/FrmFatura.h"
#include "orders/BaseOs.h"
#include "ui/ModeloConsulta.h"
#include "support/Janela.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class TFixtureFrmFaturaTest : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    // Invoice receiving stands in: it tells which invoice it was opened on and closes unconcluded.
    int iRecebida = -1;
    Janelas::TRegistro recebimento{s("TFrmPgtFatura"), [this](TDMPrincipal&, QWidget* pai) -> QDialog* {
                                       auto* d = new QDialog(pai);
                                       QTimer::singleShot(0, d, [this, d] {
                                           iRecebida = d->property("icodFatura").toInt();
                                           d->reject();
                                       });
                                       return d;
                                   }};

    void SetUp() override
    {
        b.dm->bCancelaRandom = true;
        b.dm->iCodLogado = 3;
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (7, 'JOSE DA SILVA', '11144477735')"));
        Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                     "VALUES (60, 'Caixa da frente', 'A', 'A', 'N')"));
        Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) "
                     "VALUES (61, 60, CURRENT_DATE, 'ABERTO')"));
        b.dm->iCodCxaSel = 60;
        Os(b, 10, s("CAIXA"), 110, 0);
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = 7, CM_NOM_CLI = 'JOSE', CM_VEC = 'GOL', CM_PLC_VEC = 'ABC1234', "
                     "CM_DAT_SAI = CURRENT_DATE WHERE CM_COD_OS = 10"));
    }
};

TEST_F(TFixtureFrmFaturaTest, DoFaturarDoCaixaAoReceber)
{
    auto* caixa = MostraJanela<TFrmCaixa>(janela, s("TFrmCaixa"), *b.dm);
    ASSERT_TRUE(caixa);
    caixa->TimerStartTimer();
    ASSERT_EQ(caixa->Caixa().Enviados().rowCount(), 1);

    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<TFrmFatura*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        visto = true;
        EXPECT_EQ(w->windowTitle(), s("FATURA"));
        EXPECT_EQ(w->icodCxa, 60);
        EXPECT_EQ(w->iCodDiaCxa, 61);
        EXPECT_FALSE(w->GrpCliente->isHidden());
        EXPECT_TRUE(w->GrpSacado->isHidden());
        EXPECT_EQ(w->EdtCliente->text(), s("JOSE DA SILVA"));
        EXPECT_EQ(w->GridItens->model()->rowCount(), 1);
        EXPECT_EQ(w->GridItens->model()->index(0, 3).data().toString(), s("110,00"));
        EXPECT_EQ(w->EdtTotal->text(), s("110,00"));
        if (const char* pasta = getenv("QUELLOX_TELAS"))
            w->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmFatura.png"));

        b.msg.ditas.clear();
        w->reject(); // Esc, Alt+F4
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Utilize o botão: CANCELAR.")});

        b.msg.ditas.clear();
        w->btnConcluir->click();
        EXPECT_EQ(b.msg.Textos(), QStringList{});
        EXPECT_EQ(iRecebida, w->Fatura().Dados.iCod);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_FATURA")), QStringList{s("RC")});

        b.msg.ditas.clear();
        b.msg.respostas = {true};
        w->BtnCancelar->click();
        EXPECT_FALSE(w->isVisible());
    });
    caixa->BtnFaturar->click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA")), 0);
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("CAIXA")});
    EXPECT_EQ(caixa->Caixa().Enviados().rowCount(), 1); // back in the cash screen's list
}

// The portfolio list of the customer: an insured order by its deductible and a sale; the totals
// of "Marcar Todos" and "Desmarcar Todos"; nothing marked is refused; the marked deductible becomes
// an item from the portfolio, the order FATURADA.
TEST_F(TFixtureFrmFaturaTest, ListaDaCarteiraAdicionaNaFatura)
{
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CARTEIRA', CM_COD_SEG = 3, CM_FRAN_QUIA = 40 WHERE CM_COD_OS = 10"));
    Executa(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_CPF_CLI, CM_STA_TUS, CM_VAL_TOT, "
                 "CM_DAT_VND) VALUES (20, 120, 7, 'JOSE', '11144477735', 'CARTEIRA', 25.5, CURRENT_TIMESTAMP)"));
    TCaixa c(*b.dm);
    const int fatura = c.CriaRecebimentoCarteira(7);
    auto* w = MostraJanela<TFrmEnviadosCarteira>(janela, s("TFrmEnviadosCarteira"), *b.dm, nullptr,
                                                 {{"iCodcli", 7}, {"iCodFatura", fatura}});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), s("RELAÇÃO DE ENVIADOS PARA CARTEIRA"));
    EXPECT_EQ(w->EdtCliente->text(), s("JOSE DA SILVA"));
    ASSERT_EQ(w->Lista().Linhas.size(), 2);
    EXPECT_EQ(w->EdtTotalCarteira->text(), s("65,50"));
    if (const char* pasta = getenv("QUELLOX_TELAS"))
        w->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmEnviadosCarteira.png"));
    w->BtnMarcarTodos->click();
    EXPECT_EQ(w->EdtTotalSelecionado->text(), s("65,50"));
    w->BtnDesmarcarTodos->click();
    EXPECT_EQ(w->EdtTotalSelecionado->text(), s("0,00"));
    b.msg.ditas.clear();
    w->BtnIncluir->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum envio marcado para ser adicionado.")});
    w->Marca(0, true); // the deductible ("FRANQUIA" comes first)
    EXPECT_EQ(w->EdtTotalSelecionado->text(), s("40,00"));
    b.msg.respostas = {true};
    w->BtnIncluir->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_DOC, CM_COD_OS, CM_VALOR_DOC, CM_CART_ERA FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"),
                     {fatura}),
              QStringList{s("FRANQUIA|10|40.00|S")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = 10")), QStringList{s("FATURADA")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_TOT_TAL FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {fatura}), QStringList{s("40.00")});
}

// The list in its pick mode, for receiving the portfolio: nothing marked is refused; the marked
// documents are handed to the opener by their keys and nothing is written here.
TEST_F(TFixtureFrmFaturaTest, ListaDaCarteiraEscolheOQueReceber)
{
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CARTEIRA', CM_COD_SEG = 3, CM_FRAN_QUIA = 40 WHERE CM_COD_OS = 10"));
    Executa(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_CPF_CLI, CM_STA_TUS, CM_VAL_TOT, "
                 "CM_DAT_VND) VALUES (20, 120, 7, 'JOSE', '11144477735', 'CARTEIRA', 25.5, CURRENT_TIMESTAMP)"));
    auto* w = MostraJanela<TFrmEnviadosCarteira>(janela, s("TFrmEnviadosCarteira"), *b.dm, nullptr,
                                                 {{"iCodcli", 7}, {"bEscolhe", true}});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->BtnIncluir->text(), s("Receber marcados"));
    b.msg.ditas.clear();
    w->BtnIncluir->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum envio marcado para ser recebido.")});
    EXPECT_FALSE(w->property("escolha").isValid());
    w->Marca(1, true); // the sale
    if (const char* pasta = getenv("QUELLOX_TELAS"))
        w->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmEnviadosCarteiraEscolha.png"));
    w->BtnIncluir->click();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->property("escolha").toStringList(), QStringList{s("VENDA;20")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_FATURA")), 0);
}

} // namespace
