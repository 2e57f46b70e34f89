// The sales-quote window driven offscreen as the counter staff would: opened by the launcher's
// class name, a quote started, a line typed in the search box and saved; "Converter..." with the
// manual cash's menu, "Em venda e faturar", through the real cash screen, invoice and receiving,
// until the sale is settled; and the quote's own controls (caption, what a quote lacks, the
// validity and the buttons by status).
#include "BaseRecebimentoVenda.h"
#include "invoicing/FrmCaixa.h"
#include "invoicing/FrmFatura.h"
#include "invoicing/FrmLancDin.h"
#include "invoicing/FrmPgtFatura.h"
#include "sales/FrmNovoOrcamento.h"
#include "sales/Orcamento.h"
#include "context/DMPrincipal.h"
#include "support/Janela.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace BaseRecebimentoVenda;

namespace {

class FrmNovoOrcamentoTeste : public TBaseVenda {
protected:
    void SetUp() override
    {
        TBaseVenda::SetUp();
        b.Valor(s("SELECT GEN_ID(GEN_COD_VND, 100) FROM RDB$DATABASE"));
        b.dm->sLogado = s("CAIXA1");
        b.Sql(s("UPDATE TAB_CAD_PROD SET CM_VAL_VND = 55, CM_DESTINACAO = 'VENDA' WHERE CM_COD_EST = 1"));
        b.Sql(s("UPDATE TAB_CFG_PC_CAIXA SET CM_IMP_NFCE = 'NIMP'")); // this cash issues no NFC-e
        b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                "VALUES (70, 'Caixa da frente', 'A', 'A', 'N')"));
        b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS) VALUES (71, 70, CURRENT_DATE, 'ABERTO')"));
        b.dm->iCodCxaSel = 70;
    }
};

TEST_F(FrmNovoOrcamentoTeste, DoLancadorAteAVendaQuitada)
{
    Modo("QUESTIONAR");
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_BTN_ORC_VND = 'QUESTIONAR', CM_VALID_ORC = 7"));
    // The launcher's entry "Orçamento" opens this class.
    ASSERT_TRUE(Janelas::Existe(s("TFrmNovoOrcamento")));
    std::unique_ptr<QDialog> janela;
    auto* frm = MostraJanela<TFrmNovoOrcamento>(janela, s("TFrmNovoOrcamento"), *b.dm);
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->windowTitle(), s("ORÇAMENTO DE VENDA"));
    EXPECT_EQ(frm->PgcVenda->indexOf(frm->TabRecebimentos), -1);
    EXPECT_EQ(frm->PgcVenda->indexOf(frm->TabDevolucoes), -1);
    EXPECT_FALSE(frm->EdtSinal->isVisible());
    EXPECT_FALSE(frm->EdtNFe->isVisible());
    // No quote yet: a new one, valid for the setting's seven days.
    ASSERT_TRUE(frm->Orcamento().EmAndamento());
    const int iCod = frm->Orcamento().Codigo();
    EXPECT_EQ(frm->EdtDatValid->text(), b.dm->DataServidor().addDays(7).toString(s("dd/MM/yyyy")));

    DigitaEm(frm->EdtPesq, s("2*OLEO"));
    QTest::keyClick(frm->EdtPesq, Qt::Key_Return);
    ASSERT_EQ(frm->GrdItens->rowCount(), 1) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_EQ(frm->EdtTotProd->text(), s("110,00"));
    frm->BtnPost->click();
    ASSERT_FALSE(frm->Orcamento().EmAndamento()) << b.msg.Textos().join(s(" / ")).toStdString();
    const QString numOrc = frm->EdtNumero->text();
    EXPECT_FALSE(numOrc.isEmpty());
    ASSERT_TRUE(frm->BtnEnviaCaixa->isVisible());
    EXPECT_EQ(frm->BtnEnviaCaixa->text(), s("Converter..."));
    EXPECT_EQ(frm->LblStatus->text(), s("EM ABERTO"));
    // The quote holds no stock: only the base sale's 2 are reserved.
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_RSV FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toDouble(), 2.0);

    bool bFatura = false, bConcluida = false;
    QuandoAbrir<TFrmFatura>([&](TFrmFatura* f) {
        bFatura = true;
        QuandoAbrir<TFrmPgtFatura>([&](TFrmPgtFatura* w) {
            EXPECT_EQ(w->EdtTotal->text(), s("110,00"));
            QuandoAbrir<TFrmLancDin>([](TFrmLancDin* d) {
                DigitaEm(d->EdtValor, s("110"));
                QTest::keyClick(d->EdtValor, Qt::Key_Return);
            });
            w->PgcFatura->setCurrentWidget(w->TabRecebimentos);
            w->Dinheiro1->trigger();
            b.msg.respostas = {true};
            w->BtnConcluir->click();
            bConcluida = !w->isVisible() && w->result() == QDialog::Accepted;
        });
        f->btnConcluir->click(); // "Receber"
        FechaCaixaDepoisDaFatura<TFrmCaixa, TFrmFatura>();
    });
    b.msg.ditas.clear();
    b.msg.respostas = {true, false}; // "faturá-lo?", then the quote's date kept
    QString menu;
    NoMenu(frm->BtnEnviaCaixa, "Faturar1", &menu);
    EXPECT_EQ(menu, s("PopEnvCaixa"));
    EXPECT_TRUE(bFatura) << b.msg.Textos().join(s(" / ")).toStdString();
    EXPECT_TRUE(bConcluida);
    const QVariantMap l = b.Linha(s("SELECT CM_TIPO, CM_STA_TUS, CM_NUM_ORC FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {iCod});
    EXPECT_EQ(l.value(s("CM_TIPO")).toString().trimmed(), s("VENDA"));
    EXPECT_EQ(l.value(s("CM_STA_TUS")).toString().trimmed(), s("QUITADA"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_EFT_VND WHERE CM_COD_VND = ?"), {iCod}).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP FROM TAB_ITE_VND WHERE CM_COD_VND = ?"), {iCod}).toString(), s("VD"));
    // No quote is left: asked to start one, No closes the window.
    EXPECT_EQ(b.msg.Textos().last(), s("Não existe nenhum ORÇAMENTO. Nesse caso, para continuar nessa janela é necessário criar um novo "
                                       "ORÇAMENTO. Deseja criar um novo ORÇAMENTO agora?"));
    EXPECT_FALSE(frm->isVisible());
}

// The buttons by status, the validity change from its image and the print guard of a row that
// became a sale elsewhere.
TEST_F(FrmNovoOrcamentoTeste, BotoesValidadeEImpressao)
{
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, "
            "CM_VAL_TOT, CM_VAL_DES, CM_VAL_ENTREGA, CM_VAL_SINAL, CM_DAT_VND, CM_DAT_VALID) VALUES (8, 12, 'ORÇAMENTO', "
            "'CANCELADA', 7, 'JOSE DA SILVA', 3, 0, 0, 0, 0, CURRENT_TIMESTAMP, CURRENT_DATE - 2)"));
    std::unique_ptr<QDialog> janela;
    auto* frm = MostraJanela<TFrmNovoOrcamento>(janela, s("TFrmNovoOrcamento"), *b.dm, nullptr, {{"iCodVnd", 8}});
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->EdtNumero->text(), s("12"));
    EXPECT_TRUE(frm->BtnReabrirVenda->isVisible());
    EXPECT_FALSE(frm->BtnEnviaCaixa->isVisible());
    EXPECT_FALSE(frm->BtnCancelarVenda->isVisible());
    EXPECT_EQ(frm->LblStatus->text(), s("CANCELADA"));

    b.msg.respostas = {true};
    frm->BtnReabrirVenda->click();
    EXPECT_EQ(frm->LblStatus->text(), s("EM ABERTO"));
    EXPECT_TRUE(frm->BtnEnviaCaixa->isVisible());
    EXPECT_TRUE(frm->BtnCancelarVenda->isVisible());

    b.msg.datas = {QDateTime(b.dm->DataServidor().addDays(10), QTime())};
    frm->Image1->click();
    EXPECT_EQ(frm->EdtDatValid->text(), b.dm->DataServidor().addDays(10).toString(s("dd/MM/yyyy")));

    // F9 opens the print options on the quote.
    {
        TJanelasVenda impressao{"TFrmNovoOptionImpVnd"};
        QTest::keyClick(frm, Qt::Key_F9);
        EXPECT_EQ(impressao.abertas, QStringList{s("TFrmNovoOptionImpVnd")});
        EXPECT_EQ(impressao.props.value(s("iCodVnd")).toInt(), 8);
    }

    // Converted at another station meanwhile: F9 refuses it and no quote is left to show.
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_TIPO = 'VENDA', CM_NUM_ORC = 90 WHERE CM_COD_VND = 8"));
    b.msg.ditas.clear();
    QTest::keyClick(frm, Qt::Key_F9);
    EXPECT_EQ(b.msg.Textos().value(0),
              s("Esse ORÇAMENTO já foi EFETIVADO, gerando a VENDA de número:90, Portanto não pode ser impresso nessa janela."));
    EXPECT_TRUE(frm->EdtNumero->text().isEmpty());
}

// An expired quote: the items grid, the seller's code box key by key, the customer and the
// deliverer are each refused with the guard's notice before anything opens.
TEST_F(FrmNovoOrcamentoTeste, ExpiradoRecusaAsEntradas)
{
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, "
            "CM_VAL_TOT, CM_VAL_DES, CM_VAL_ENTREGA, CM_VAL_SINAL, CM_DAT_VND, CM_DAT_VALID) VALUES (8, 12, 'ORÇAMENTO', "
            "'EM ABERTO', 1, 'BALCAO', 3, 0, 0, 0, 0, CURRENT_TIMESTAMP, CURRENT_DATE - 1)"));
    TJanelasVenda janelas{"TFrmLoccli", "TFrmSelEntregador"};
    std::unique_ptr<QDialog> janela;
    auto* frm = MostraJanela<TFrmNovoOrcamento>(janela, s("TFrmNovoOrcamento"), *b.dm, nullptr, {{"iCodVnd", 8}});
    ASSERT_NE(frm, nullptr);
    const QString expirado = s("Esse ORÇAMENTO está com a validade expirada, portanto, não poderá ser alterado.\rPara alterar esse "
                               "ORÇAMENTO, altere sua data de validade.");
    b.msg.ditas.clear();
    frm->GrdItens->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(b.msg.Textos(), QStringList{expirado});
    EXPECT_TRUE(frm->EdtNumVnd->hasFocus());

    b.msg.ditas.clear();
    frm->EdtCodVendedor->setFocus();
    QTest::keyClicks(frm->EdtCodVendedor, s("9"));
    EXPECT_EQ(b.msg.Textos(), QStringList{expirado});
    EXPECT_EQ(frm->EdtCodVendedor->text(), s("3"));

    b.msg.ditas.clear();
    frm->BtnDefinirCliente->click();
    frm->BtnEntregador->click();
    EXPECT_EQ(b.msg.Textos(), (QStringList{expirado, expirado}));
    EXPECT_TRUE(janelas.abertas.isEmpty());
}

// The customer's name on a quote: the register's differing name asks the quote's question and the
// update writes the quote's audit line; a click on the name tells the quote's way.
TEST_F(FrmNovoOrcamentoTeste, NomeDoClienteComOsTextosDoOrcamento)
{
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, "
            "CM_VAL_TOT, CM_VAL_DES, CM_VAL_ENTREGA, CM_VAL_SINAL, CM_DAT_VND, CM_DAT_VALID) VALUES (8, 12, 'ORÇAMENTO', "
            "'EM ABERTO', 7, 'JOSE', 3, 0, 0, 0, 0, CURRENT_TIMESTAMP, CURRENT_DATE + 1)"));
    TJanelasVenda janelas{"TFrmNovoCadcli"};
    std::unique_ptr<QDialog> janela;
    auto* frm = MostraJanela<TFrmNovoOrcamento>(janela, s("TFrmNovoOrcamento"), *b.dm, nullptr, {{"iCodVnd", 8}});
    ASSERT_NE(frm, nullptr);

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    AchaControle<QAction>(frm, "AbrircadastrodoCliente1")->trigger();
    EXPECT_EQ(janelas.abertas, QStringList{s("TFrmNovoCadcli")});
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O NOME do cliente no ORÇAMENTO está diferente do NOME no cadastro.\r"
                                            "Deseja atualizar o NOME do cliente no ORÇAMENTO?")});
    EXPECT_EQ(b.Valor(s("SELECT CM_NOM_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = 8")).toString().trimmed(), s("JOSE DA SILVA"));
    EXPECT_TRUE(Logs("GERAL").contains(s("Alterou nome cliente do ORÇAMENTO de: JOSE para:JOSE DA SILVA ORÇAMENTO nr-12")));

    b.msg.ditas.clear();
    QTest::mouseClick(frm->LblCliente, Qt::LeftButton);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_TRUE(b.msg.ditas.first().texto.startsWith(s("Para alterar o nome do cliente no ORÇAMENTO.\r1 - Acesse o cadastro do cliente "
                                                       "utilizado no ORÇAMENTO.\r")));
}

} // namespace
