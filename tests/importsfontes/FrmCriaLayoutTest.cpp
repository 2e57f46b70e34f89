// The layout register through its window, as the user works it: a new layout and the checks of
// its name, the fields typed in the grid with their checks, the "Tamanho" column of fixed-column
// layouts, the list of field codes, and the deletes.
#include "context/DMPrincipal.h"
#include "imports/FrmCriaLayout.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "ui/Cadastro.h"
#include "ui/DelegadosGrade.h"
#include "ui/FrmCadastro.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace testes_cria_layout {

// Each test gets its own database and its own shown window, and works through real clicks, keys
// and focus changes. What the window did is then read in two places: the messages collected in
// b.msg and the rows counted by SQL. Checking both proves that a refusal was told to the user and
// also wrote nothing.
class CriaLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use w without
        // checking it for null.
        w = MostraJanela<TFrmCriaLayout>(janela, QStringLiteral("TFrmCriaLayout"), *b.dm);
        ASSERT_NE(w, nullptr);
    }
    // "Criar novo modelo", the panel filled in, "Salvar".
    void novoModelo(const QString& nome, const QString& tipo, bool bAtualiza = false)
    {
        w->btnNovo->click();
        // A fatal assertion in a helper ends only the helper, and the calling test goes on. It is
        // allowed here because the helper returns void.
        ASSERT_TRUE(w->PnlNovo->isVisible());
        DigitaEm(w->EdtNomeLyt, nome);
        // The type is chosen by its stored code (XLS, CSV, SPC), not by its caption. A code the
        // list lacks gives index -1, which leaves nothing selected.
        w->CmbTipo->setCurrentIndex(w->CmbTipo->findData(tipo));
        // Set in both directions, so a tick left by an earlier layout cannot carry over into this
        // one.
        w->ChkAtuVal->setChecked(bAtualiza);
        w->BtnSalvaLayout->click();
    }
    // A field row begun by the down arrow, its cells typed, then the grid left for the list.
    void campo(const QVariant& codigo, const QVariant& coluna, const QVariant& tamanho = {})
    {
        // The focus has effects of its own in this window, so the events are processed before the
        // key is sent; with no layout registered, entering this grid only brings a message.
        w->DbGridEsquema->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(w->DbGridEsquema, Qt::Key_Down);
        QAbstractItemModel* m = w->DbGridEsquema->model();
        // Read after the down arrow, so that it is the row just begun and not the one that was
        // current before.
        const int r = w->Campos().Atual();
        // An invalid QVariant means the cell is never touched, which differs from typing 0 or
        // blanks. The cases "sem coluna" and "coluna zero" rest on that difference.
        if (codigo.isValid())
            m->setData(m->index(r, 0), codigo);
        if (coluna.isValid())
            m->setData(m->index(r, 1), coluna);
        if (tamanho.isValid())
            m->setData(m->index(r, 2), tamanho);
        // Leaving the grid is what makes the row be checked and saved. Callers look at the
        // messages and at TAB_LAY_OUT only after this step.
        w->DbGridLyt->setFocus();
        QCoreApplication::processEvents();
    }
    // Gives an empty text when nothing was said, so a comparison fails with a readable result
    // instead of reading past an empty list.
    QString ultimo() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    int conta(const QString& sql) { return b.Valor(sql).toInt(); }

    // Members are destroyed in reverse order, so the window in janela goes before the database it
    // works on. Keep b declared first.
    TTesteBanco b;
    std::unique_ptr<QDialog> janela;
    TFrmCriaLayout* w = nullptr;
};

TEST_F(CriaLayout, AnEmptyRegisterSendsTheUserToMakeALayout)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("CADASTRO DE LAYOUT"));
    EXPECT_FALSE(w->PnlNovo->isVisible());
    w->DbGridEsquema->setFocus();
    QCoreApplication::processEvents();
    // Focus alone brings the message, and the user is then put on the button that begins a layout.
    EXPECT_EQ(ultimo(), QStringLiteral("Cadastre um modelo antes de definir a configuração do modelo."));
    EXPECT_TRUE(w->btnNovo->hasFocus());
    // With nothing to delete the answer is a plain notice, not the confirmation question that a
    // real deletion brings.
    w->Excluirlayout1->trigger();
    EXPECT_EQ(ultimo(), QStringLiteral("Nenhum modelo para ser excluído."));
    EXPECT_EQ(b.msg.ditas.last().titulo, QStringLiteral("Aviso"));
}

TEST_F(CriaLayout, ANewLayoutIsSavedWithItsChoicesAndANameOnlyOnce)
{
    w->btnNovo->click();
    EXPECT_EQ(w->CmbTipo->currentData().toString(), QStringLiteral("XLS"));
    EXPECT_EQ(w->CmbTabela->currentText(), QStringLiteral("CADASTRO DE PEÇAS"));
    EXPECT_EQ(w->CmbTipo->count(), 3);
    EXPECT_EQ(w->CmbTipo->itemText(w->CmbTipo->findData(QStringLiteral("CSV"))), QStringLiteral("Arquivo separado por \" ; \" (*.CSV)"));
    // Three blanks count as no name: the panel stays open with the cursor back in the field, and
    // cancelling it leaves the table empty.
    DigitaEm(w->EdtNomeLyt, QStringLiteral("   "));
    w->BtnSalvaLayout->click();
    EXPECT_EQ(ultimo(), QStringLiteral("NOME do modelo deve ser preenchido."));
    EXPECT_TRUE(w->PnlNovo->isVisible());
    EXPECT_TRUE(w->EdtNomeLyt->hasFocus());
    w->BtnCancelLyt->click();
    EXPECT_FALSE(w->PnlNovo->isVisible());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_LYT")), 0);

    novoModelo(QStringLiteral("DISTRIBUIDORA A"), QStringLiteral("CSV"), true);
    EXPECT_FALSE(w->PnlNovo->isVisible());
    const QVariantMap linha = b.Linha(QStringLiteral("SELECT CM_COD_LYT, CM_TAB_NAM, CM_TIP_LYT, CM_ATU_PRE FROM TAB_CAD_LYT "
                                                     "WHERE CM_NOM_LYT = 'DISTRIBUIDORA A'"));
    EXPECT_GT(linha.value(QStringLiteral("CM_COD_LYT")).toInt(), 0);
    EXPECT_EQ(linha.value(QStringLiteral("CM_TAB_NAM")).toString(), QStringLiteral("PROD"));
    EXPECT_EQ(linha.value(QStringLiteral("CM_TIP_LYT")).toString(), QStringLiteral("CSV"));
    // The ticked box is stored as the letter S.
    EXPECT_EQ(linha.value(QStringLiteral("CM_ATU_PRE")).toString(), QStringLiteral("S"));
    // The list shows it by its captions.
    QAbstractItemModel* lista = w->DbGridLyt->model();
    ASSERT_EQ(lista->rowCount(), 1);
    // The model holds codes such as PROD and CSV, so a column with a choice delegate is asked for
    // the caption it would show. Other columns, such as the name, give their display text
    // directly.
    auto mostrado = [&](int coluna) {
        QStyleOptionViewItem o;
        o.initFrom(w->DbGridLyt);
        auto* d = w->DbGridLyt->itemDelegateForColumn(coluna);
        if (auto* e = qobject_cast<TDelegadoEscolhaGrade*>(d))
            return e->Mostra(lista->index(0, coluna).data(Qt::EditRole));
        return lista->index(0, coluna).data().toString();
    };
    EXPECT_EQ(mostrado(0), QStringLiteral("DISTRIBUIDORA A"));
    EXPECT_EQ(mostrado(1), QStringLiteral("CADASTRO DE PEÇAS"));
    // The same code CSV has a longer caption here than in the type list of the new-layout panel,
    // so the two texts are checked apart.
    EXPECT_EQ(mostrado(2), QStringLiteral("Arquivo texto (*.txt , *.csv) separado por ; (pontos e virgulas)"));

    struct Caso {
        QString nome;
        bool aceito;
    };
    // The database's equality decides: letter case makes another name, trailing blanks do not.
    const QList<Caso> casos = {
        {QStringLiteral("DISTRIBUIDORA A"), false},
        {QStringLiteral("DISTRIBUIDORA A  "), false},
        {QStringLiteral("distribuidora a"), true},
        {QStringLiteral(" DISTRIBUIDORA A"), true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        b.msg.ditas.clear();
        // Taken anew for each case because accepted names stay in the table: the count goes 1, 1,
        // 2, 3 over the four cases.
        const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_LYT"));
        // Saved as XLS while the first layout is CSV, so the refusals show that the name alone
        // must be unique, whatever the type.
        novoModelo(c.nome, QStringLiteral("XLS"));
        if (c.aceito) {
            EXPECT_TRUE(b.msg.ditas.isEmpty()) << ultimo().toStdString();
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_LYT")), antes + 1);
        } else {
            EXPECT_EQ(ultimo(), QStringLiteral("Esse NOME de modelo ja foi utilizado e programa não aceita nomes de modelos "
                                               "repetidos. Altere o nome do modelo antes de salva-lo."));
            EXPECT_TRUE(w->PnlNovo->isVisible());
            // The refused name is left wholly selected for retyping, trailing blanks included, so
            // it was not trimmed in the field.
            EXPECT_EQ(w->EdtNomeLyt->selectedText(), c.nome);
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_LYT")), antes);
            // A refusal keeps the panel open, so it is closed before the next case clicks "Criar
            // novo modelo" again.
            w->BtnCancelLyt->click();
        }
    }
}

TEST_F(CriaLayout, FieldsAreCheckedBeforeTheyAreSaved)
{
    novoModelo(QStringLiteral("TEXTO FIXO"), QStringLiteral("SPC"));
    const int lyt = b.Valor(QStringLiteral("SELECT CM_COD_LYT FROM TAB_CAD_LYT WHERE CM_NOM_LYT = 'TEXTO FIXO'")).toInt();
    // The field codes by their descriptions, in the order of the descriptions.
    TDelegadoEscolhaGrade* codigos = w->findChild<TDelegadoEscolhaGrade*>(QStringLiteral("DbLookCampos"));
    ASSERT_NE(codigos, nullptr);
    ASSERT_EQ(codigos->Itens().size(), 27);
    QStringList descricoes;
    for (const TItemEscolha& i : codigos->Itens())
        descricoes << i.sLista;
    QStringList ordenadas = descricoes;
    // QString's operator< compares character codes, not the rules of a language, so an accented
    // capital sorts after Z. The list must follow that same order.
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(descricoes, ordenadas);
    EXPECT_EQ(codigos->Mostra(QStringLiteral("CM_DES_PROD")), QStringLiteral("DESCRIÇÃO DA PEÇA"));
    // "Tamanho" only for fixed columns.
    EXPECT_FALSE(w->DbGridEsquema->isColumnHidden(2));

    struct Caso {
        const char* nome;
        QVariant codigo, coluna, tamanho;
        const char* aviso; // null: saved
    };
    // A missing, zero or negative column gets the same refusal. The size is optional, and one
    // field may appear twice in a layout, here at columns 1 and 60.
    const QList<Caso> casos = {
        {"sem campo", {}, 3, {}, "Selecione um campo, ou tecle \"ESC\" para cancelar essa linha."},
        {"campo em branco", QStringLiteral("  "), 3, {}, "Selecione um campo, ou tecle \"ESC\" para cancelar essa linha."},
        {"coluna zero", QStringLiteral("CM_DES_PROD"), 0, 40, "A coluna deve ser preenchida."},
        {"sem coluna", QStringLiteral("CM_DES_PROD"), {}, 40, "A coluna deve ser preenchida."},
        {"coluna negativa", QStringLiteral("CM_DES_PROD"), -2, 40, "A coluna deve ser preenchida."},
        {"completo", QStringLiteral("CM_DES_PROD"), 1, 40, nullptr},
        {"sem tamanho", QStringLiteral("CM_COD_FOR"), 41, {}, nullptr},
        {"o mesmo campo de novo", QStringLiteral("CM_DES_PROD"), 60, 10, nullptr},
    };
    // The number of rows expected so far: it stays 0 through the five refused cases and then goes
    // 1, 2, 3.
    int salvos = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.msg.ditas.clear();
        campo(c.codigo, c.coluna, c.tamanho);
        if (c.aviso) {
            EXPECT_EQ(ultimo(), QString::fromUtf8(c.aviso));
            // The refused row stays pending in the grid, so it must be dropped or the next case
            // would start with it still there.
            EXPECT_TRUE(w->Campos().Pendente());
            // Esc in the grid drops the refused row.
            w->DbGridEsquema->setFocus();
            QTest::keyClick(w->DbGridEsquema, Qt::Key_Escape);
            EXPECT_FALSE(w->Campos().Pendente());
        } else {
            EXPECT_TRUE(b.msg.ditas.isEmpty()) << ultimo().toStdString();
            ++salvos;
        }
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_LAY_OUT WHERE CM_COD_LYT = %1").arg(lyt)), salvos);
    }
    const QVariantMap semTamanho = b.Linha(
        QStringLiteral("SELECT CM_POS_INI, CM_TAM_NHO FROM TAB_LAY_OUT WHERE CM_COD_LYT = %1 AND CM_CAM_PO = 'CM_COD_FOR'").arg(lyt));
    EXPECT_EQ(semTamanho.value(QStringLiteral("CM_POS_INI")).toInt(), 41);
    // A size never typed is stored as NULL, not as 0.
    EXPECT_TRUE(semTamanho.value(QStringLiteral("CM_TAM_NHO")).isNull());

    // Another layout, of another kind: its own fields, and no "Tamanho".
    novoModelo(QStringLiteral("PLANILHA"), QStringLiteral("XLS"));
    // A layout just saved becomes the current one, so the fields typed next belong to it.
    EXPECT_EQ(w->Layouts().Valor(QStringLiteral("CM_NOM_LYT")).toString(), QStringLiteral("PLANILHA"));
    EXPECT_TRUE(w->DbGridEsquema->isColumnHidden(2));
    EXPECT_EQ(w->DbGridEsquema->model()->rowCount(), 0);
    campo(QStringLiteral("CM_VAL_CMP"), 4);
    // Counting the rows outside the first layout shows that the new field went to PLANILHA.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_LAY_OUT WHERE CM_COD_LYT <> %1").arg(lyt)), 1);
    // Back to the first: its three fields, the column shown again.
    w->DbGridLyt->setCurrentIndex(w->DbGridLyt->model()->index(0, 0));
    // TEXTO FIXO is in row 0 although PLANILHA comes first by name, so the list is not sorted by
    // name. Moving to it reloads the fields grid at once, with no event processing between.
    EXPECT_EQ(w->DbGridEsquema->model()->rowCount(), 3);
    EXPECT_FALSE(w->DbGridEsquema->isColumnHidden(2));

    // The drop-down of the "Campo" column: every code by its description, 30 at a time.
    {
        // The delegate is called directly, without opening an editor in the grid. The block
        // destroys the editor before the grid is used again.
        std::unique_ptr<QWidget> editor(
            codigos->createEditor(w->DbGridEsquema->viewport(), QStyleOptionViewItem(), w->DbGridEsquema->model()->index(0, 0)));
        auto* lista = qobject_cast<QComboBox*>(editor.get());
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->maxVisibleItems(), 30);
        EXPECT_EQ(lista->count(), 27);
        EXPECT_EQ(lista->itemText(lista->findData(QStringLiteral("CM_CLS_FSC"))), QStringLiteral("CLASSIFICAÇÃO FISCAL (NCM)"));
    }
    // "Excluir campo do modelo" deletes the current row at once.
    w->DbGridEsquema->setCurrentIndex(w->DbGridEsquema->model()->index(2, 0));
    // The action works on the grid's current row, so the third field is made current first, and
    // two remain.
    w->BtnDelCampo->trigger();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_LAY_OUT WHERE CM_COD_LYT = %1").arg(lyt)), 2);
}

TEST_F(CriaLayout, DeletingALayoutTakesItsFieldsWithIt)
{
    novoModelo(QStringLiteral("VELHO"), QStringLiteral("CSV"));
    campo(QStringLiteral("CM_DES_PROD"), 1);
    campo(QStringLiteral("CM_VAL_CMP"), 2);
    novoModelo(QStringLiteral("NOVO"), QStringLiteral("CSV"));
    campo(QStringLiteral("CM_DES_PROD"), 1);
    // Two fields of VELHO and one of NOVO, so the single row left at the end shows that only the
    // deleted layout lost its fields.
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_LAY_OUT")), 3);
    w->DbGridLyt->setCurrentIndex(w->DbGridLyt->model()->index(0, 0));
    // Fatal on purpose: with another layout current, the deletes below would prove nothing about
    // VELHO.
    ASSERT_EQ(w->Layouts().Valor(QStringLiteral("CM_NOM_LYT")).toString(), QStringLiteral("VELHO"));
    b.msg.respostas = {false};
    w->Excluirlayout1->trigger();
    EXPECT_EQ(ultimo(), QStringLiteral("Tem certeza que deseja excluir esse modelo?"));
    EXPECT_EQ(b.msg.ditas.last().titulo, QStringLiteral("Pergunta"));
    // Answering No leaves both layouts in place.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_LYT")), 2);
    b.msg.respostas = {true};
    w->Excluirlayout1->trigger();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_LYT WHERE CM_NOM_LYT = 'VELHO'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_LAY_OUT")), 1);
    EXPECT_EQ(w->DbGridLyt->model()->rowCount(), 1);
    // The remaining layout becomes current by itself and its one field is loaded, with no
    // selection made by the test.
    EXPECT_EQ(w->Layouts().Valor(QStringLiteral("CM_NOM_LYT")).toString(), QStringLiteral("NOVO"));
    EXPECT_EQ(w->DbGridEsquema->model()->rowCount(), 1);
    // Kept even when the window is left at once: the delete was committed with its fields.
    janela.reset();
    // The window is gone by now, so w must not be used any more; only the database is asked.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_LYT")), 1);
}

} // namespace testes_cria_layout
