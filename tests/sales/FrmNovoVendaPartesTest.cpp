// The counter-sale window's supplies, seller, delivery charge and discount driven through its
// controls: a supply typed in its search box and removed by the grid's menu, the seller's code
// bringing his commission rows into
// the grid, a delivery charge, and a line removed from a discounted sale zeroing a discount the
// signed-in user may no longer give.
#include "BaseRecebimentoVenda.h"
#include "context/Escolha.h"
#include "core/Utf8.h"
#include "sales/FrmNovoVenda.h"
#include "context/Senhas.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Exercises supplies, seller, delivery charge, discount, representative, deliverer, help menu and
// returns of a counter sale, comparing the labels and grids with the stored rows. There is no
// shared fixture: each test builds its own TTesteBanco, fills the tables and only then shows the
// window, which reads them on opening. Rows changed afterwards behind the window's back reach the
// widgets through its refresh, by F10 or BtnAtualizar. In this first test the steps build on one
// another, so the amounts expected at the end depend on the seller, charge and lines set before.
TEST(FrmNovoVendaPartes, InsumoVendedorEntregaEDesconto)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT, CM_DES_PROD, CM_DESTINACAO, CM_STA_TUS, CM_UNI_DAD, CM_VAL_CUST, "
            "CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (2, 'G1', 'GRAXA', 'INSUMO', 'AT', 'KG', 3, 10, 0, 10, 0, 10)"));
    // Makes a supply go in at cost: GRAXA costs 3 and has no sale price here, so two of them come
    // to 6,00 further down.
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_VALOR_INSUMO = 'CUSTO'"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_VND_BAL) VALUES (7, 'ANA', 'S')"));
    b.Sql(s("INSERT INTO TAB_CAD_COM (CM_COD_COM, CM_COD_FUN, CM_TIP_COM, CM_PER_COM) VALUES (1, 7, 'TV', 5)"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, CM_VAL_TOT, "
            "CM_VAL_DES, CM_VAL_ENTREGA) VALUES (1, 40, 'VENDA', 'EM ABERTO', 1, ?, -1, 100, 0, 0)"),
          {s("BALCÃO")});
    // Lines of 60 and 40 add up to the 100 stored as the sale's total. Removing the first later
    // leaves 40 as the base for the discount.
    for (int i : {11, 12})
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_QTD_ITE, CM_VAL_UNI, "
                "CM_VAL_TOT, CM_VAL_LIQ, CM_TIP, CM_COD_FUN) VALUES (?, 1, -1, '', 'PECA', 1, ?, ?, ?, 'RS', -1)"),
              {i, i == 11 ? 60 : 40, i == 11 ? 60 : 40, i == 11 ? 60 : 40});
    std::unique_ptr<QDialog> janela;
    auto* frm = MostraJanela<TFrmNovoVenda>(janela, QStringLiteral("TFrmNovoVenda"), *b.dm);
    ASSERT_NE(frm, nullptr);
    ASSERT_EQ(frm->GrdItens->rowCount(), 2);

    // The box takes quantity and code together: "2*G1" is two of product G1. That lowers the
    // available stock from 10 to 8 and gives a supplies total of 6,00, while the sale's own total
    // stays at 100,00.
    DigitaEm(frm->EdtPesqInsumo, s("2*G1"));
    QTest::keyClick(frm->EdtPesqInsumo, Qt::Key_Return);
    ASSERT_EQ(frm->GrdInsumos->rowCount(), 1);
    EXPECT_EQ(frm->GrdInsumos->item(0, 1)->text(), s("KG"));
    EXPECT_EQ(frm->GrdInsumos->item(0, 3)->text(), s("GRAXA"));
    EXPECT_EQ(frm->GrdInsumos->item(0, 5)->text(), s("6,00"));
    EXPECT_EQ(frm->LblTotalInsumos->text(), s("Total Insumos: 6,00"));
    EXPECT_EQ(frm->EdtTotal->text(), s("100,00"));
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 2")).toDouble(), 8);
    // The grid's menu removes it again.
    frm->GrdInsumos->setCurrentCell(0, 0);
    b.msg.respostas = {true};
    // The action works on the grid's current row, which is why a cell is made current first, and
    // it asks for confirmation, already answered above. The two units go back to stock, 8 + 2 =
    // 10.
    AchaControle<QAction>(frm->GrdInsumos, "ActApagarInsumo")->trigger();
    EXPECT_EQ(frm->GrdInsumos->rowCount(), 0);
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 2")).toDouble(), 10);

    DigitaEm(frm->EdtCodVendedor, s("7"));
    QTest::keyClick(frm->EdtCodVendedor, Qt::Key_Return);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FUN FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toInt(), 7);
    // Two line rows and the total row, all the seller's.
    ASSERT_EQ(frm->GrdComissoes->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(frm->GrdComissoes->item(r, 1)->text(), s("ANA"));

    // The amount the button will ask for, queued before the click. The charge is added to the
    // sale: 100 + 15 = 115.
    b.msg.valores = {15};
    AchaControle<QPushButton>(frm, "BtnTaxaEntrega")->click();
    EXPECT_EQ(frm->EdtEntrega->text(), s("15,00"));
    EXPECT_EQ(frm->EdtTotal->text(), s("115,00"));

    // ANA signs in with a limit of 10 %: 10,00 on 100,00 of products is hers to give.
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR, CM_DESC_VND) VALUES (1, 'ANA', 'ANA', ?, 10)"),
          {Senhas::Hash(QStringLiteral("SENHA"))});
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 1, 56, 1)"));
    // The user changes while the window stays open, so the discount check made on removing a line
    // has to use whoever is signed in at that moment.
    b.dm->iCodLogado = 1;
    b.dm->sLogado = s("ANA");
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_VAL_DES = 10, CM_USER_DESC = 'ANA' WHERE CM_COD_VND = 1"));
    // The discount was written straight to the table, so the window shows it only after this key
    // makes it read the sale again.
    QTest::keyClick(frm, Qt::Key_F10); // "Atualizar (Rede)"
    EXPECT_EQ(frm->EdtDescontos->text(), s("10,00"));

    // The 60,00 line goes: 10,00 is 25 % of what is left, nobody authorises, the discount is 0.
    frm->GrdItens->setCurrentCell(0, 0);
    b.msg.respostas = {true};
    b.msg.ditas.clear();
    frm->ActRemover->trigger();
    // Looks for this notice among the others, because removing a line also asks for confirmation.
    EXPECT_TRUE(b.msg.Textos().contains(s("ATENÇÃO!!!! O Desconto será zerado.")));
    EXPECT_EQ(frm->EdtDescontos->text(), s("0,00"));
    // 40 of remaining products plus 15 of delivery, with no discount. Had the 10 been kept, the
    // total would be 45.
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toDouble(), 55);
}

// What the window holds of the sale's parties it shows: the representative (the customer himself,
// one of his, one of another customer), the deliverer, and the seller through his own buttons;
// the help menu's topics, each telling when the manual cannot open.
TEST(FrmNovoVendaPartes, MostraRepresentanteEntregadorEVendedor)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (50, 'JOSE DA SILVA')"));
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (51, 'OUTRO')"));
    b.Sql(s("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_CPF_REP) VALUES (3, 50, 'MARIA', '12345678901')"));
    // Representative 9 belongs to customer 51, while the sale is customer 50's; the last case
    // below needs that mismatch.
    b.Sql(s("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_CPF_REP) VALUES (9, 51, 'PEDRO', '98765432100')"));
    b.Sql(s("INSERT INTO TAB_CAD_ENTREGADOR (CM_COD_ENTREGADOR, CM_NOME, CM_APE_LID, CM_ATIVO) VALUES (4, 'JOSE ENTREGAS', 'ZE', 'S')"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_NOM_FUN, CM_VND_BAL) VALUES (7, 'ANA', 'ANA PAULA', 'S')"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, CM_VAL_TOT, "
            "CM_VAL_DES, CM_VAL_ENTREGA, CM_COD_USR_CLI, CM_COD_ENTREGADOR) VALUES (1, 40, 'VENDA', 'EM ABERTO', 50, 'JOSE DA SILVA', -1, "
            "0, 0, 0, -1, -1)"));
    BaseRecebimentoVenda::TJanelasVenda janelas{"TFrmSelVendedor"};
    janelas.acoes.insert(s("TFrmSelVendedor"), [&](QDialog* d) {
        d->setProperty(Janelas::kPropriedadeEscolha, 7);
        d->accept();
    });
    std::unique_ptr<QDialog> janela;
    auto* frm = MostraJanela<TFrmNovoVenda>(janela, QStringLiteral("TFrmNovoVenda"), *b.dm);
    ASSERT_NE(frm, nullptr);
    ASSERT_EQ(frm->EdtNumero->text(), s("40"));

    // Representative -1 means the customer himself, shown with a CPF of nines. A representative of
    // this customer is shown by name and CPF, and one of another customer leaves both labels
    // blank. Deliverer 4 appears by the nickname ZE, not by the full name.
    const struct {
        int rep, entregador;
        const char *nome, *cpf, *feitaPor;
    } casos[] = {
        {-1, -1, "O PRÓPRIO", "99999999999", "Não selecionado"},
        {3, 4, "MARIA", "12345678901", "ZE"},
        {9, -1, "", "", "Não selecionado"}, // another customer's representative
    };
    for (const auto& c : casos) {
        // Each case is written to the table directly, and the refresh button then makes the same
        // window read it, so the labels must also be cleared of what the previous case left.
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_COD_USR_CLI = ?, CM_COD_ENTREGADOR = ? WHERE CM_COD_VND = 1"), {c.rep, c.entregador});
        frm->BtnAtualizar->click();
        EXPECT_EQ(frm->LblRepresentante->text(), s(c.nome)) << c.rep;
        EXPECT_EQ(frm->LblCpfRepresentante->text(), s(c.cpf)) << c.rep;
        EXPECT_EQ(frm->LblEntregador->text(), s(c.feitaPor)) << c.entregador;
    }

    EXPECT_EQ(frm->BtnSelVendedor->toolTip(), s("Selecionar o vendedor"));
    EXPECT_EQ(frm->BtnRemVendedor->toolTip(), s("Remover vendedor"));
    frm->BtnSelVendedor->click();
    EXPECT_EQ(janelas.abertas, QStringList{s("TFrmSelVendedor")});
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FUN FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toInt(), 7);
    EXPECT_EQ(frm->EdtCodVendedor->text(), s("7"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    frm->BtnRemVendedor->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja remover o VENDEDOR informado?")});
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FUN FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toInt(), -1);
    EXPECT_EQ(frm->LblVendedor->text(), s("Não selecionado"));
    b.msg.ditas.clear();
    // With the code already at -1 there is nothing to confirm: the notice comes alone, without the
    // question.
    frm->BtnRemVendedor->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum VENDEDOR informado.")});

    // "Instruções": the manual's topics in their submenus and the reference guide.
    EXPECT_EQ(frm->btnVideoAula->toolTip(), s("Instruções"));
    QStringList raiz;
    for (QAction* a : frm->popManual->actions())
        raiz << a->text();
    EXPECT_EQ(raiz, (QStringList{s("Manual passo-a-passo"), s("Guia de referência")}));
    // menu() is null for an action that has no submenu, so it is checked before its entries are
    // read.
    QMenu* manual = frm->popManual->actions().first()->menu();
    ASSERT_NE(manual, nullptr);
    const QList<QAction*> itens = manual->actions();
    ASSERT_EQ(itens.size(), 16); // two submenus and fourteen topics
    EXPECT_EQ(itens.first()->text(), s("Alterar/definir/incluir dados da Venda"));
    ASSERT_NE(itens.first()->menu(), nullptr);
    EXPECT_EQ(itens.first()->menu()->actions().size(), 9);
    EXPECT_EQ(itens.last()->text(), s("Notas Fiscais"));
    ASSERT_NE(itens.last()->menu(), nullptr);
    EXPECT_EQ(itens.last()->menu()->actions().size(), 6);
    // Without the maker's site in the settings the page cannot open, and the user is told.
    b.msg.ditas.clear();
    // Index 1 is the entry right after the first submenu, a plain topic, so triggering it tries to
    // open a page.
    itens.at(1)->trigger();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Não foi possível abrir o manual passo-a-passo.")});
}

// Typing in the supply grid: the quantity and the unit value cells, each under its right; what is
// typed is stored with its total and stock when the cell is left, and a bad text changes nothing.
TEST(FrmNovoVendaPartes, InsumoDigitadoNaGrade)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT, CM_DES_PROD, CM_DESTINACAO, CM_STA_TUS, CM_UNI_DAD, CM_VAL_CUST, "
            "CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (2, 'G1', 'GRAXA', 'INSUMO', 'AT', 'KG', 3, 10, 0, 10, 0, 10)"));
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_VALOR_INSUMO = 'CUSTO'"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, CM_VAL_TOT, "
            "CM_VAL_DES, CM_VAL_ENTREGA) VALUES (1, 40, 'VENDA', 'EM ABERTO', 1, ?, -1, 0, 0, 0)"),
          {s("BALCÃO")});
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (3, 'CAIXA', 'CAIXA')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 3, 56, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (4, 'BALCAO', 'BALCAO')"));
    // User 4 receives 240 and 239 but not 56, the right user 3 has, and the end of the test
    // expects both cells closed to him.
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 4, 240, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (3, 4, 239, 1)"));
    b.dm->iCodLogado = 3;
    b.dm->sLogado = s("CAIXA");
    std::unique_ptr<QDialog> janela;
    auto* frm = MostraJanela<TFrmNovoVenda>(janela, QStringLiteral("TFrmNovoVenda"), *b.dm);
    ASSERT_NE(frm, nullptr);
    DigitaEm(frm->EdtPesqInsumo, s("2*G1"));
    QTest::keyClick(frm->EdtPesqInsumo, Qt::Key_Return);
    ASSERT_EQ(frm->GrdInsumos->rowCount(), 1);
    // The supplies page has to be in front, because a widget on a hidden page cannot take the
    // focus and the typing below finds the editor by its focus.
    frm->PgcVenda->setCurrentWidget(frm->TabInsumos);

    // Types into row 0 as a user would: it opens the cell's editor, takes it from the focused
    // widget, selects the old text so that the new one replaces it, and confirms with Return. A
    // failed ASSERT leaves only this lambda, and the test goes on.
    auto digita = [&](int coluna, const QString& texto) {
        frm->GrdInsumos->setFocus();
        frm->GrdInsumos->setCurrentCell(0, coluna);
        frm->GrdInsumos->editItem(frm->GrdInsumos->item(0, coluna));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << coluna;
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets work queued by leaving the cell finish before the caller reads the table and the
        // grid.
        QTest::qWait(0);
        QCoreApplication::processEvents();
    };
    // Needs no row code because the sale has a single supply row throughout this test.
    auto insumo = [&](const char* coluna) {
        return b.Valor(s("SELECT %1 FROM TAB_INSUMO_VND WHERE CM_COD_VND = 1").arg(QLatin1String(coluna)));
    };
    digita(0, s("3"));
    EXPECT_DOUBLE_EQ(insumo("CM_QTD").toDouble(), 3);
    EXPECT_DOUBLE_EQ(insumo("CM_VAL_TOT").toDouble(), 9);
    // 10 - 3 = 7: the new quantity replaces the earlier 2 in the stock count. Taking 3 on top of
    // the 2 would leave 5.
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 2")).toDouble(), 7);
    digita(4, s("4,50"));
    EXPECT_DOUBLE_EQ(insumo("CM_VAL_UNIT").toDouble(), 4.5);
    // The total follows the typed unit value, 3 x 4,50 = 13,50, and no longer the product's cost
    // of 3.
    EXPECT_DOUBLE_EQ(insumo("CM_VAL_TOT").toDouble(), 13.5);
    EXPECT_EQ(frm->LblTotalInsumos->text(), s("Total Insumos: 13,50"));

    // Bad texts: their notices, and the stored row shown again.
    const QList<QPair<int, QString>> recusas = {{0, s("X")}, {0, s("0")}, {4, s("abc")}, {4, s("0")}};
    for (const auto& [coluna, texto] : recusas) {
        b.msg.ditas.clear();
        digita(coluna, texto);
        EXPECT_EQ(b.msg.ditas.size(), 1) << texto.toStdString();
        EXPECT_DOUBLE_EQ(insumo("CM_QTD").toDouble(), 3) << texto.toStdString();
        EXPECT_DOUBLE_EQ(insumo("CM_VAL_TOT").toDouble(), 13.5) << texto.toStdString();
        // The cell must go back to the stored value in its display format, 3,00 or 4,50, and not
        // keep the refused text.
        EXPECT_EQ(frm->GrdInsumos->item(0, coluna)->text(), coluna == 0 ? s("3,00") : s("4,50")) << texto.toStdString();
    }

    // A user without the two rights finds both cells closed.
    janela.reset();
    // The first window was destroyed above and another is opened after the change of user, so its
    // cells are built under user 4's rights.
    b.dm->iCodLogado = 4;
    b.dm->sLogado = s("BALCAO");
    frm = MostraJanela<TFrmNovoVenda>(janela, QStringLiteral("TFrmNovoVenda"), *b.dm);
    ASSERT_NE(frm, nullptr);
    // The supply stored through the first window is read back by the new one. Without this row,
    // item(0, 0) would be null and the flags below could not be read.
    ASSERT_EQ(frm->GrdInsumos->rowCount(), 1);
    EXPECT_FALSE(frm->GrdInsumos->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(frm->GrdInsumos->item(0, 4)->flags() & Qt::ItemIsEditable);
}

// The "Devoluções" page lists what the sale's returns took back, and nothing of another document's.
TEST(FrmNovoVendaPartes, DevolucoesDaVenda)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_COD_FUN, CM_VAL_TOT, "
            "CM_VAL_DES, CM_VAL_ENTREGA) VALUES (1, 40, 'VENDA', 'QUITADA', 1, ?, -1, 100, 0, 0)"),
          {s("BALCÃO")});
    // Only the first return belongs to the sale: the second has the same origin code 1 but is of
    // an OS, and the third is of sale 2. All three carry number 40, so the page has to match on
    // type and code together.
    for (auto [dev, tipo, org] : {std::tuple{1, "VENDA", 1}, std::tuple{2, "OS", 1}, std::tuple{3, "VENDA", 2}})
        b.Sql(s("INSERT INTO TAB_DEV_PROD_CLI (CM_COD_DEV_CLI, CM_TIP_ORG, CM_COD_ORG, CM_NUM_ORG, CM_COD_CLI, CM_NOM_CLI, CM_VAL_TOT) "
                "VALUES (?, ?, ?, 40, 1, 'X', 0)"),
              {dev, QString::fromLatin1(tipo), org});
    // One item per return, with the return's code in the description, so the text in the grid
    // tells which return a row came from.
    for (int dev : {1, 2, 3})
        b.Sql(s("INSERT INTO TAB_ITEM_DEV_PROD_CLI (CM_COD_ITEM_DEV, CM_COD_DEV_CLI, CM_COD_PK, CM_QTD_DEV, CM_UNI_DAD, CM_COD_PROD, "
                "CM_DES_PROD, CM_VAL_UNIT, CM_VAL_TOT) VALUES (?, ?, 5, 2, 'UN', 'FLT77', ?, 12.5, 25)"),
              {10 + dev, dev, s("FILTRO %1").arg(dev)});
    std::unique_ptr<QDialog> janela;
    auto* frm = MostraJanela<TFrmNovoVenda>(janela, QStringLiteral("TFrmNovoVenda"), *b.dm);
    ASSERT_NE(frm, nullptr);
    ASSERT_EQ(frm->GrdDevolucoes->rowCount(), 1);
    QStringList linha;
    for (int c = 0; c < frm->GrdDevolucoes->columnCount(); ++c)
        linha << frm->GrdDevolucoes->item(0, c)->text();
    // FILTRO 1 is the item of the first return, and its columns are compared in order, from the
    // quantity to the total: 2 x 12,50 = 25,00.
    EXPECT_EQ(linha, (QStringList{s("2,00"), s("UN"), s("FLT77"), s("FILTRO 1"), s("12,50"), s("25,00")}));
}

} // namespace
