// The sale window's kit button and situation box: a kit's products become lines of the open sale
// (its services are told of and left out), no kit at all is told, and a label chosen in the box is
// stored on a cancelled sale with its history shown.
#include "core/Utf8.h"
#include "pickers/FrmAddKit.h"
#include "sales/FrmNovoOrcamento.h"
#include "sales/FrmNovoVenda.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

// Adds a kit to a sale and to a quote, and stores a situation label on a cancelled sale, checking
// the grids against the rows in TAB_ITE_VND and TAB_VND_BAL. Each test first inserts the document
// it needs and then opens the window, through abre() for a sale and directly for a quote. The kit
// picker is handled by a callback registered before the click that opens it, and the answer to its
// question is also set beforehand.
class FrmNovoVendaKits : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    TFrmNovoVenda* frm = nullptr;

    // Returns nothing and leaves the window in frm because ASSERT_NE can only be used in a
    // function returning void. A failure there ends abre() itself, not the test that called it.
    void abre()
    {
        frm = MostraJanela<TFrmNovoVenda>(janela, QStringLiteral("TFrmNovoVenda"), *b.dm);
        ASSERT_NE(frm, nullptr);
    }
    // With no message at all this gives an empty string, so a comparison fails cleanly instead of
    // calling last() on an empty list.
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

TEST_F(FrmNovoVendaKits, KitEntraComSeusProdutos)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT, CM_DES_PROD, CM_DESTINACAO, CM_STA_TUS, CM_UNI_DAD, CM_VAL_VND, "
            "CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (7, 'FLT77', 'FILTRO', 'VENDA', 'AT', 'UN', 12.5, 9, 0, 9, 0, 9)"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI) VALUES (1, 40, 'VENDA', 'EM ABERTO', 1, ?)"),
          {s("BALCÃO")});
    abre();
    frm->BtnIncluirKitClick();
    // The same window is used again once a kit exists, so the presence of kits has to be looked up
    // at each click, not remembered from opening.
    EXPECT_EQ(ultima(), s("Não existe nenhum KIT a ser incluído na VENDA. Para criar um KIT clique na aba: PRODUTOS > MONTAGEM DE KIT."));

    b.Sql(s("INSERT INTO TAB_CAD_KIT (CM_COD_KIT, CM_NOM_KIT) VALUES (1, 'REVISAO')"));
    b.Sql(s("INSERT INTO TAB_ITE_KIT (CM_COD_ITE, CM_COD_KIT, CM_TIPO_ITE, CM_COD_EST, CM_DES_ITE, CM_QTD_PEC, CM_VAL_UNI) "
            "VALUES (1, 1, 'PRODUTO', 7, 'FILTRO', 2, 10)"));
    b.Sql(s("INSERT INTO TAB_ITE_KIT (CM_COD_ITE, CM_COD_KIT, CM_TIPO_ITE, CM_COD_EST, CM_DES_ITE, CM_QTD_PEC, CM_VAL_UNI) "
            "VALUES (2, 1, 'SERVIÇO', -1, 'MAO DE OBRA', 1, 50)"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    // Registered before the click because BtnIncluirKitClick() returns only after the picker has
    // been dealt with; the checks on the grid follow it directly.
    QuandoAbrir<TFrmAddKit>([](TFrmAddKit* w) {
        EXPECT_TRUE(w->bVenda);
        w->BtnIncluirKit->click();
    });
    frm->BtnIncluirKitClick();
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.first().texto,
              s("Os SERVIÇOS constantes nesse KIT não serão incluídos. Não é possível incluir SERVIÇOS em VENDAS/ORÇAMENTOS."));
    // Of the kit's two items only the product becomes a line, with the kit's own quantity of 2;
    // the service, which has no stock code (-1), is left out.
    ASSERT_EQ(frm->GrdItens->rowCount(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_ITE FROM TAB_ITE_VND WHERE CM_COD_VND = 1")).toDouble(), 2);
}

// The quote takes a kit the same way: its own notice without kits, the picker told it is a quote,
// and the kit's product as a quote line ("OC"), which holds no stock.
TEST_F(FrmNovoVendaKits, KitNoOrcamentoDeVenda)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT, CM_DES_PROD, CM_DESTINACAO, CM_STA_TUS, CM_UNI_DAD, CM_VAL_VND, "
            "CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (7, 'FLT77', 'FILTRO', 'VENDA', 'AT', 'UN', 12.5, 9, 0, 9, 0, 9)"));
    // A quote lives in the same table as the sales, told apart by CM_TIPO. Its validity is counted
    // from the current date, so it lies five days ahead on whatever day the test runs.
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, CM_VAL_TOT, "
            "CM_VAL_DES, CM_VAL_ENTREGA, CM_VAL_SINAL, CM_DAT_VND, CM_DAT_VALID) VALUES (8, 12, 'ORÇAMENTO', 'EM ABERTO', 1, ?, -1, 0, 0, 0, 0, "
            "CURRENT_TIMESTAMP, CURRENT_DATE + 5)"),
          {s("BALCÃO")});
    auto* orc = MostraJanela<TFrmNovoOrcamento>(janela, s("TFrmNovoOrcamento"), *b.dm, nullptr, {{"iCodVnd", 8}});
    ASSERT_NE(orc, nullptr);
    b.msg.ditas.clear();
    orc->BtnIncluirKitClick();
    EXPECT_EQ(ultima(), s("Não existe nenhum KIT a ser incluído no ORÇAMENTO. Para criar um KIT, clique na aba: PRODUTOS > MONTAGEM DE KIT."));

    b.Sql(s("INSERT INTO TAB_CAD_KIT (CM_COD_KIT, CM_NOM_KIT) VALUES (1, 'REVISAO')"));
    b.Sql(s("INSERT INTO TAB_ITE_KIT (CM_COD_ITE, CM_COD_KIT, CM_TIPO_ITE, CM_COD_EST, CM_DES_ITE, CM_QTD_PEC, CM_VAL_UNI) "
            "VALUES (1, 1, 'PRODUTO', 7, 'FILTRO', 2, 10)"));
    b.msg.ditas.clear();
    b.msg.respostas = {true}; // "Deseja incluir o KIT selecionado?"
    // Both start at the opposite of what is expected, so the checks below fail if the picker never
    // opens.
    bool quote = false, venda = true;
    QuandoAbrir<TFrmAddKit>([&](TFrmAddKit* w) {
        quote = w->bOrcVenda;
        venda = w->bVenda;
        w->BtnIncluirKit->click();
        // A picker still visible after its button would keep the click below from returning.
        // Recording the failure with the messages and rejecting the dialog lets the test end.
        if (w->isVisible()) {
            ADD_FAILURE() << "the picker stayed open: " << b.msg.Textos().join(QLatin1Char('/')).toStdString();
            w->reject();
        }
    });
    orc->BtnIncluirKitClick();
    EXPECT_TRUE(quote);
    EXPECT_FALSE(venda);
    ASSERT_EQ(orc->GrdItens->rowCount(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_ITE FROM TAB_ITE_VND WHERE CM_COD_VND = 8")).toDouble(), 2);
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP FROM TAB_ITE_VND WHERE CM_COD_VND = 8")).toString().trimmed(), s("OC"));
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 7")).toDouble(), 9);
}

TEST_F(FrmNovoVendaKits, SituacaoDaCaixaNumaVendaCancelada)
{
    // With the table emptied first, the count of 1 below proves the filter: of the two labels only
    // the one with CM_VND 'S' reaches the sale's box.
    b.Sql(s("DELETE FROM TAB_SITUACAO")); // only the two labels below
    b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_OS) VALUES (5, 'AGUARDANDO', 'S', 'N')"));
    b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_VND, CM_OS) VALUES (6, 'SO OS', 'N', 'S')"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_SITUACAO) "
            "VALUES (1, 40, 'VENDA', 'CANCELADA', 1, 'X', -1)"));
    abre();
    ASSERT_EQ(frm->CmbSituacao->count(), 1);
    EXPECT_EQ(frm->CmbSituacao->currentIndex(), -1);
    frm->CmbSituacao->setCurrentIndex(0);
    // Setting the index from code does not emit Qt's activated signal, which is kept for a choice
    // made by the user, so the handler is called directly.
    frm->CmbSituacaoChange();
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_SITUACAO FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toInt(), 5);
    EXPECT_EQ(frm->CmbSituacao->currentText(), s("AGUARDANDO"));
    ASSERT_EQ(frm->GrdLogSituacao->rowCount(), 1);
    EXPECT_EQ(frm->GrdLogSituacao->item(0, 0)->text(), s("AGUARDANDO"));
}

} // namespace
