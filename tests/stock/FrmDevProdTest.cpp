// The return window driven by its widgets: a manual return is refused without a supplier, then
// saved; the search box adds a product with the typed quantity and the prompted value, the stock
// follows, and deleting the return gives it back. The status register stores its texts trimmed
// in capitals and keeps a status in use. The value prompt cuts to two decimals.
#include "core/Utf8.h"
#include "context/Janelas.h"
#include "ui/Cadastro.h"
#include "stock/FrmCadStatusDevProd.h"
#include "stock/FrmDevProd.h"
#include "suppliers/Fornecedores.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FrmDevProdTeste : public ::testing::Test {
public:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (7, 'AUTOPECAS SUL')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, "
                "CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_VAL_CMP) VALUES (1, 'PASTILHA DIANTEIRA', 'PD-9', 'AT', 10, 0, 10, 0, 10, 30)"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, "
                "CM_QTD_DSP) VALUES (2, 'PASTILHA INATIVA', 'IN', 10, 0, 10, 0, 10)"));
    }
    double emEstoque(int cod)
    {
        return b.Valor(s("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod}).toDouble();
    }
};

TEST_F(FrmDevProdTeste, UmaDevolucaoManualComItemPesquisadoMoveOEstoque)
{
    std::unique_ptr<QDialog> j = Janelas::CriaModal(s("TFrmDevProd"), *b.dm, nullptr);
    auto* w = qobject_cast<TFrmDevProd*>(j.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), s("DEVOLUÇÃO DE PRODUTOS PARA O FORNECEDOR"));
    int escolhas = 0;
    w->EscolheFornecedor = [&] {
        ++escolhas;
        return std::optional<TFornecedorEscolhido>(TFornecedorEscolhido{7, QString()});
    };
    double proposto = -1;
    w->PedeValor = [&](double d) {
        proposto = d;
        w->dValorCmp = 27.5;
        return true;
    };
    w->show();

    // Searching with no return says so.
    w->EdtPesquisa->setText(s("2*PASTILHA"));
    b.msg.ditas.clear();
    w->Pesquisa();
    EXPECT_TRUE(b.msg.Textos().contains(s("Você deve cadastrar ao menos uma devolução antes de lançar um item.")));

    w->ActManual->trigger();
    ASSERT_EQ(w->GradeDev->rowCount(), 1);
    b.msg.ditas.clear();
    // The number typed: without a supplier the save is refused and the picker opens.
    w->GradeDev->item(0, 0)->setText(s("DV-1"));
    EXPECT_TRUE(w->SalvaDevolucao() == false);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O fornecedor deve ser selecionado.")});
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_DEV")).toInt(), 0);
    EXPECT_EQ(w->GradeDev->item(0, 2)->text(), s("AUTOPECAS SUL"));
    ASSERT_TRUE(w->SalvaDevolucao());
    ASSERT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_DEV")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_NUM_DEV FROM TAB_CAD_DEV")).toString(), s("DV-1"));
    ASSERT_GT(w->DevAtual(), 0);

    // "2*PASTILHA" matches the active product alone: 2 at the value prompted.
    w->EdtPesquisa->setText(s("2*PASTILHA"));
    w->Pesquisa();
    EXPECT_DOUBLE_EQ(proposto, 30);
    ASSERT_EQ(w->GradeItens->rowCount(), 1);
    EXPECT_EQ(w->GradeItens->item(0, 1)->text(), s("PD-9"));
    EXPECT_EQ(w->EdtTotal->text(), s("55,00"));
    EXPECT_DOUBLE_EQ(emEstoque(1), 8);

    // The quantity typed over in the grid: 0,5 is taken, the total follows.
    w->GradeItens->item(0, 0)->setText(s("0,5"));
    EXPECT_EQ(w->EdtTotal->text(), s("13,75"));
    EXPECT_DOUBLE_EQ(emEstoque(1), 9.5);
    b.msg.ditas.clear();
    w->GradeItens->item(0, 0)->setText(s("0"));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A Quantidade deve ser maior que zero.")});
    EXPECT_DOUBLE_EQ(emEstoque(1), 9.5);

    // Leaving the return grid with a new return not saved asks; No drops it.
    QApplication::setActiveWindow(w);
    w->ActManual->trigger();
    QApplication::processEvents();
    w->GradeDev->item(0, 0)->setText(s("DV-2"));
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    w->EdtNumDev->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->EdtNumDev);
    EXPECT_EQ(b.msg.Textos().value(0), s("Os dados da DEVOLUÇÃO foram alterados. Deseja salva-los?"));
    EXPECT_EQ(w->GradeDev->rowCount(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_DEV")).toInt(), 1);
    w->GradeDev->setCurrentCell(0, 0);

    // Deleting the return gives the stock back.
    w->ActApagarDev->trigger();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_DEV")).toInt(), 0);
    EXPECT_EQ(w->GradeDev->rowCount(), 0);
    EXPECT_DOUBLE_EQ(emEstoque(1), 10);
}

// A return whose NF-e was authorised is only shown: number, date and lines cannot be typed over,
// the search box, "Incluir item não cadastrado" and "Excluir produto selecionado" are off, the
// supplier picker does not open; its status still changes. One whose NF-e another station sent
// after the window read it is refused at the write, the stock stays, and the window shows it
// read-only from then on.
TEST_F(FrmDevProdTeste, UmaDevolucaoComNFeEnviadaSoEhMostrada)
{
    b.Sql(s("INSERT INTO TAB_STA_TUS_DEV (CM_COD_STA_TUS, CM_STA_TUS) VALUES (1, 'ENVIADA')"));
    for (int cod : {1, 2}) {
        b.Sql(s("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_NUM_DEV, CM_DAT_DEV, CM_COD_FOR) VALUES (?, ?, DATE '2026-03-1%1', 7)")
                  .arg(cod),
              {cod, s("DV-%1").arg(cod)});
        b.Sql(s("INSERT INTO TAB_ITE_DEV (CM_COD_ITE_DEV, CM_COD_DEV, CM_COD_EST, CM_COD_PROD, CM_DES_PROD, CM_QTD_PEC, "
                "CM_VAL_UNI, CM_VAL_TOT, CM_DAT_SAI) VALUES (?, ?, 1, 'PD-9', 'PASTILHA DIANTEIRA', 2, 30, 60, CURRENT_DATE)"),
              {cod, cod});
        b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_COD_DEV) VALUES (?, ?)"), {cod, cod});
        b.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_DEV) VALUES (?, ?, ?)"), {cod, cod, cod});
    }
    // Return 1's NF-e is authorised; return 2's only prepared.
    b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (1, 1, 'AT')"));
    b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (2, 2, 'PR')"));
    ASSERT_DOUBLE_EQ(emEstoque(1), 6);

    std::unique_ptr<QDialog> j = Janelas::CriaModal(s("TFrmDevProd"), *b.dm, nullptr);
    auto* w = qobject_cast<TFrmDevProd*>(j.get());
    ASSERT_TRUE(w);
    int escolhas = 0;
    w->EscolheFornecedor = [&] {
        ++escolhas;
        return std::optional<TFornecedorEscolhido>(TFornecedorEscolhido{7, QString()});
    };
    w->show();
    ASSERT_EQ(w->GradeDev->rowCount(), 2);
    const auto linhaDe = [&](int cod) {
        for (int i = 0; i < w->Devolucoes().size(); ++i)
            if (w->Devolucoes()[i].iCodDev == cod)
                return i;
        return -1;
    };
    const auto editavel = [](QTableWidgetItem* i) { return (i->flags() & Qt::ItemIsEditable) != 0; };

    w->GradeDev->setCurrentCell(linhaDe(1), 0);
    ASSERT_EQ(w->DevAtual(), 1);
    EXPECT_TRUE(w->DevAtualPresa());
    EXPECT_FALSE(editavel(w->GradeDev->item(linhaDe(1), 0)));
    EXPECT_FALSE(editavel(w->GradeDev->item(linhaDe(1), 1)));
    ASSERT_EQ(w->GradeItens->rowCount(), 1);
    for (int col : {0, 1, 2, 4})
        EXPECT_FALSE(editavel(w->GradeItens->item(0, col))) << col;
    EXPECT_FALSE(w->EdtPesquisa->isEnabled());
    EXPECT_FALSE(w->BtnNaoCadastrado->isEnabled());
    w->GradeItens->setCurrentCell(0, 0);
    EXPECT_FALSE(w->ActExcluirItem->isEnabled());
    b.msg.ditas.clear();
    w->SelecionaFornecedor();
    EXPECT_EQ(escolhas, 0);
    EXPECT_EQ(b.msg.Textos(), QStringList{TDevolucoes::kPresa});
    // Its status is the shop's own.
    w->EscolheStatus(w->GradeDev->currentRow(), s("ENVIADA"));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_STA_TUS FROM TAB_CAD_DEV WHERE CM_COD_DEV = 1")).toInt(), 1);

    // Return 2, prepared only, may be worked on; then its NF-e goes out on another station.
    w->GradeDev->setCurrentCell(linhaDe(2), 0);
    ASSERT_EQ(w->DevAtual(), 2);
    EXPECT_FALSE(w->DevAtualPresa());
    EXPECT_TRUE(editavel(w->GradeItens->item(0, 0)));
    EXPECT_TRUE(w->EdtPesquisa->isEnabled());
    b.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'EV' WHERE CM_COD_DANFE = 2"));
    b.msg.ditas.clear();
    w->GradeItens->item(0, 0)->setText(s("7"));
    EXPECT_EQ(b.msg.Textos(), QStringList{TDevolucoes::kPresa});
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_QTD_PEC FROM TAB_ITE_DEV WHERE CM_COD_DEV = 2")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(emEstoque(1), 6);
    ASSERT_EQ(w->DevAtual(), 2);
    EXPECT_TRUE(w->DevAtualPresa());
    EXPECT_EQ(w->GradeItens->item(0, 0)->text(), s("2"));
    EXPECT_FALSE(editavel(w->GradeItens->item(0, 0)));
}

TEST_F(FrmDevProdTeste, OStatusEhGuardadoEmMaiusculasENaoSaiEmUso)
{
    std::unique_ptr<QDialog> j = Janelas::CriaModal(s("TFrmCadStatusDevProd"), *b.dm, nullptr);
    auto* w = qobject_cast<TFrmCadStatusDevProd*>(j.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), s("STATUS DAS DEVOLUÇÕES"));
    w->show();
    auto* m = w->Grade->model();
    w->BtnNovo->click();
    m->setData(m->index(0, 0), s("   "));
    b.msg.ditas.clear();
    w->BtnSalvar->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O STATUS deve ser preenchido.")});
    m->setData(m->index(0, 0), s("  aguardando coleta "));
    w->BtnSalvar->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_STA_TUS_DEV")).toString(), s("AGUARDANDO COLETA"));
    const int cod = b.Valor(s("SELECT CM_COD_STA_TUS FROM TAB_STA_TUS_DEV")).toInt();
    b.Sql(s("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_NUM_DEV, CM_DAT_DEV, CM_COD_FOR, CM_COD_STA_TUS) VALUES (1, 'A', CURRENT_DATE, 7, ?)"),
          {cod});
    w->Cadastro().Posiciona(0);
    b.msg.ditas.clear();
    w->BtnExcluir->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Essa SITUAÇÃO está sendo utilizada, portanto não pode ser apagada.")});
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_STA_TUS_DEV")).toInt(), 1);
    b.Sql(s("DELETE FROM TAB_CAD_DEV"));
    b.msg.ditas.clear();
    w->BtnExcluir->click();
    EXPECT_TRUE(b.msg.Textos().isEmpty());
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_STA_TUS_DEV")).toInt(), 0);
}

TEST_F(FrmDevProdTeste, OValorDeDevolucaoEhCortadoEmDuasCasas)
{
    struct Caso {
        const char* texto;
        const char* aviso; // empty: accepted
        double valor;
    };
    const Caso casos[] = {{"", "O valor de devolução deve ser preenchido.", 0},
                          {"abc", "O valor de devolução deve ser preenchido de forma correta.", 0},
                          {"12,349", "", 12.34},
                          {"7", "", 7}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        TFrmValDev v(*b.dm, 3.5, nullptr);
        EXPECT_EQ(v.EdtValor->text(), s("3,50"));
        v.EdtValor->setText(s(c.texto));
        b.msg.ditas.clear();
        v.Confirma();
        if (*c.aviso) {
            EXPECT_EQ(b.msg.Textos(), QStringList{s(c.aviso)});
            EXPECT_NE(v.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(v.result(), QDialog::Accepted);
            EXPECT_DOUBLE_EQ(v.dValorCmp, c.valor);
        }
    }
}

} // namespace
