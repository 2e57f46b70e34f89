// The Argox windows driven as a user does: the print options of one product and of a batch
// sending their run to a loopback printer through the print window, the connection row they
// keep, "Parar" before the run, the options without a model, the model editor (typing, saving,
// adding a field from its menu, Ctrl+L) and the models list.
#include "products/CadModEtqArgox.h"
#include "products/FrmCadModEtqArgox.h"
#include "products/FrmComunicaARGOX.h"
#include "products/FrmModelosEtqArgox.h"
#include "products/FrmOptionArgox.h"
#include "core/Utf8.h"
#include "ui/Cadastro.h"
#include "ui/DelegadosGrade.h"
#include "ui/FrmCadastro.h"
#include "support/Ambiente.h"
#include "support/ImpressoraRede.h"
#include "support/Janela.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

class FrmArgox : public ::testing::Test {
protected:
    TTesteBanco b;
    // Runs before each test and gives it two products and one model with a single field. The model
    // has 2 labels across, each 40 wide and 25 high, with a margin of 3 and gaps of 2 across and 3
    // down. The expected printer commands follow from these numbers, so changing one means working
    // them out again.
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (10, 'FILTRO')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (11, 'VELA')"));
        b.Sql(s("INSERT INTO TAB_MOD_ETQ_ARGOX (CM_COD_MOD_ETQ_ARGOX, CM_NOME_MOD, CM_QTD_LINHA, CM_LARGURA, "
                "CM_DISTANCIA_ENTRE, CM_MARGEM, CM_ALTURA, CM_DIST_VERTICAL, CM_LARGURA_PIXEL, CM_ALTURA_PIXEL) "
                "VALUES (1, 'PADRAO', 2, 40, 2, 3, 25, 3, 2, 2)"));
        b.Sql(s("INSERT INTO TAB_CAMPOS_MODELO_ARGOX (CM_COD_CAMPO_MODELO_ARGOX, CM_COD_MOD_ETQ_ARGOX, "
                "CM_COD_CAMPO_ARGOX, CM_DESCRICAO, CM_QTD_LETRAS, CM_POS_INI, CM_FONTE, CM_ESCALA_HORIZONTAL, "
                "CM_ESCALA_VERTICAL, CM_POS_HORIZONTAL, CM_POS_VERTICAL, CM_ORIENTACAO, CM_COD_TIPO_BARRAS_ARGOX, "
                "CM_ALTURA_BARRAS, CM_ESTILO_BARRAS) VALUES (1, 1, 1, 'Descrição', 30, 1, 1, 0, 0, 1, 5, 0, -1, 60, "
                "'sem texto')"));
    }
    // "A<x>,39,0,1,0,0,N,\"<descrição>\"" of a PPLB label at x dots.
    static QByteArray texto(int x, const char* desc) { return QByteArray("A") + QByteArray::number(x) + ",39,0,1,0,0,N,\"" + desc + "\"\r\n"; }
};

} // namespace

TEST_F(FrmArgox, OneProductsLabelsGoToThePrinterAndThePathIsKept)
{
    // The argument is the number of documents the test expects: 3 labels at 2 across need two
    // rows, and each row arrives as a document of its own.
    TImpressoraRede impressora(2);
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmOptionArgox>(j, s("TFrmOptionArgox"), *b.dm, nullptr,
                                            {{"bLote", false}, {"iCodEst", 10}});
    ASSERT_NE(w, nullptr);
    // The connection row is made on the window's first opening.
    EXPECT_EQ(b.Valor(s("SELECT CM_NOME_CFG || '/' || CM_LINGUAGEM FROM TAB_CFG_ARGOX")).toString(), s("GERAL/PPLB"));
    auto* modelos = AchaControle<QComboBox>(w, "CmbModelo");
    ASSERT_EQ(modelos->count(), 1);
    EXPECT_EQ(modelos->currentText(), s("PADRAO"));
    auto* qtd = AchaControle<QLineEdit>(w, "EdtQtd");
    EXPECT_EQ(qtd->text(), s("1"));
    EXPECT_FALSE(qtd->isReadOnly());
    DigitaEm(qtd, s("3"));
    DigitaEm(AchaControle<QLineEdit>(w, "EdtCaminho"), impressora.Caminho());

    QString progresso;
    // Set up before the click, because the print window opens and runs while the click is being
    // handled. Setting iEsperaLinha to 0 takes out the wait between rows.
    QuandoAbrir<TFrmComunicaARGOX>([&progresso](TFrmComunicaARGOX* p) {
        p->iEsperaLinha = 0;
        EXPECT_EQ(p->LblProgresso->text(), s("INICIANDO...."));
        // The progress text is copied when the window finishes, as the window may no longer exist
        // once the click returns.
        QObject::connect(p, &QDialog::finished, p, [p, &progresso] { progresso = p->LblProgresso->text(); });
    });
    QTest::mouseClick(AchaControle<QPushButton>(w, "BtnImprimir"), Qt::LeftButton);
    EXPECT_EQ(progresso, s("Imprimindo Linha 2 de 2"));
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 2);
    // 2 across: the roll is (3 + 2 + 80) mm; the first label lies at the far end (3 + 42 mm).
    EXPECT_TRUE(docs.at(0).contains("q671\r\n"));
    EXPECT_TRUE(docs.at(0).endsWith(texto(363, "FILTRO") + texto(31, "FILTRO") + "P1\r\n")) << docs.at(0).toStdString();
    // The third label is alone in its row and takes the far position, 363 and not 31. Label height
    // and gap become 197 and 23 (25 and 3 times 7.9, cut).
    EXPECT_TRUE(docs.at(1).endsWith("Q197,23\r\n" + texto(363, "FILTRO") + "P1\r\n")) << docs.at(1).toStdString();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
    // The window is closed before the path is read from the table, so the check covers what is
    // kept after closing.
    j->reject();
    EXPECT_EQ(b.Valor(s("SELECT CM_CAMINHO FROM TAB_CFG_ARGOX")).toString(), impressora.Caminho());
}

TEST_F(FrmArgox, ABatchPrintsItsListAndStopsBeforeTheRunWhenAsked)
{
    TImpressoraRede impressora(1);
    std::unique_ptr<QDialog> j;
    // Each entry of MemoAux is a product code and its number of labels, split by a semicolon. The
    // total comes in through EdtQtd and can't be edited, since the list already settles it.
    auto* w = MostraJanela<TFrmOptionArgox>(
        j, s("TFrmOptionArgox"), *b.dm, nullptr,
        {{"bLote", true}, {"MemoAux", QStringList{s("11;1"), s("10;1")}}, {"EdtQtd", s("2")}});
    ASSERT_NE(w, nullptr);
    auto* qtd = AchaControle<QLineEdit>(w, "EdtQtd");
    EXPECT_TRUE(qtd->isReadOnly());
    EXPECT_EQ(qtd->text(), s("2"));
    DigitaEm(AchaControle<QLineEdit>(w, "EdtCaminho"), impressora.Caminho());
    QuandoAbrir<TFrmComunicaARGOX>([](TFrmComunicaARGOX* p) { p->iEsperaLinha = 0; });
    QTest::mouseClick(AchaControle<QPushButton>(w, "BtnImprimir"), Qt::LeftButton);
    const QList<QByteArray> docs = impressora.Documentos();
    ASSERT_EQ(docs.size(), 1);
    // The list's order is kept, not the order of the codes: product 11 comes first and takes the
    // far label, product 10 the near one. Two labels fill one row, hence one document.
    EXPECT_TRUE(docs.at(0).endsWith(texto(363, "VELA") + texto(31, "FILTRO") + "P1\r\n")) << docs.at(0).toStdString();

    // "Parar" before the run began: no row is sent, no file made.
    const QString arquivo = b.inst.Caminho(s("parado.prn"));
    DigitaEm(AchaControle<QLineEdit>(w, "EdtCaminho"), arquivo);
    // Parar is pressed as soon as the window opens, before any row has gone out. The output file
    // must not exist afterwards, so it isn't created ahead of the run.
    QuandoAbrir<TFrmComunicaARGOX>([](TFrmComunicaARGOX* p) { QTest::mouseClick(p->BtnParar, Qt::LeftButton); });
    QTest::mouseClick(AchaControle<QPushButton>(w, "BtnImprimir"), Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
}

TEST_F(FrmArgox, WithoutAModelNothingIsPrinted)
{
    // The fields refer to their model by its code, so they are deleted before it.
    b.Sql(s("DELETE FROM TAB_CAMPOS_MODELO_ARGOX"));
    b.Sql(s("DELETE FROM TAB_MOD_ETQ_ARGOX"));
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmOptionArgox>(j, s("TFrmOptionArgox"), *b.dm, nullptr, {{"iCodEst", 10}});
    ASSERT_NE(w, nullptr);
    auto* imprimir = AchaControle<QPushButton>(w, "BtnImprimir");
    // The first click meets an empty path and stops there. With a path typed in, the second gets
    // as far as the missing model, so each click yields one message and the order of the two
    // checks is fixed.
    QTest::mouseClick(imprimir, Qt::LeftButton);
    DigitaEm(AchaControle<QLineEdit>(w, "EdtCaminho"), s("cups:ARGOX"));
    QTest::mouseClick(imprimir, Qt::LeftButton);
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("O CAMINHO/PORTA para comunicação com a impressora deve ser informado."),
                                           s("Não foi possível selecionar o modelo. Tente novamente.")}));
    EXPECT_EQ(AchaControle<QComboBox>(w, "CmbModelo")->count(), 0);
}

TEST_F(FrmArgox, TheEditorSavesANewModelAddsFieldsAndImportsTheOldIni)
{
    std::unique_ptr<QDialog> j;
    // A code of -1 opens the editor on a new model: saving is enabled from the start and the
    // fields hold their defaults. Once saved, the model has a code above 0, which the property of
    // the same name must also return.
    auto* w = MostraJanela<TFrmCadModEtqArgox>(j, s("TFrmCadModEtqArgox"), *b.dm, nullptr, {{"iCodModEtq", -1}});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->BtnSalvar->isEnabled());
    EXPECT_EQ(w->EdtLargura->value(), 35);
    EXPECT_EQ(w->CmbAlturaPixel->currentText(), s("2"));
    QTest::keyClicks(w->EdtDescricao, s("rolo 3"));
    EXPECT_EQ(w->EdtDescricao->text(), s("ROLO 3"));
    w->EdtQtdLinha->setValue(3);
    // A field before the model is saved is refused.
    w->findChild<QAction*>(s("AcaoCampo1"))->trigger();
    QTest::mouseClick(w->BtnSalvar, Qt::LeftButton);
    ASSERT_GT(w->iCodModEtq, 0);
    EXPECT_EQ(w->property("iCodModEtq").toInt(), w->iCodModEtq);
    EXPECT_FALSE(w->BtnSalvar->isEnabled());
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_LINHA FROM TAB_MOD_ETQ_ARGOX WHERE CM_NOME_MOD = 'ROLO 3'")).toInt(), 3);

    w->findChild<QAction*>(s("AcaoCampo1"))->trigger();
    ASSERT_EQ(w->GradeCampos->model()->rowCount(), 1);
    EXPECT_EQ(w->GradeCampos->model()->index(0, 0).data().toString(), s("Descrição"));
    // Takes the stored value of a cell in row 0 and turns it into the text the column's delegate
    // shows. A column without such a delegate gives an empty string, so the comparison fails
    // instead of a null pointer being used.
    const auto celula = [w](int coluna) {
        auto* d = qobject_cast<TDelegadoEscolhaGrade*>(w->GradeCampos->itemDelegateForColumn(coluna));
        return d ? d->Mostra(w->GradeCampos->model()->index(0, coluna).data(TModeloCadastro::PapelValor)) : QString();
    };
    EXPECT_EQ(celula(7), s("0º"));
    EXPECT_EQ(celula(8), s("Não gerar"));
    EXPECT_EQ(celula(10), s("sem texto"));
    // A value typed into the grid is kept when the window closes.
    w->GradeCampos->model()->setData(w->GradeCampos->model()->index(0, 1), 12);
    // The single message comes from the attempt to add a field before saving. The second attempt
    // and the edit in the grid must add none.
    EXPECT_EQ(b.msg.Textos(), QStringList{s("SALVE ou CANCELE as alterações nos DADOS DO MODELO antes de adicionar um campo.")});

    // Ctrl+L on the saved model: the old file renames it and adds its fields.
    QFile::copy(s(QUELLOX_SOURCE_DIR "/tests/fixtures/argox/ARGOX.INI"), b.inst.Caminho(s("ARGOX.INI")));
    b.msg.ditas.clear();
    // The yes is queued before the key press, since the import asks for confirmation while the key
    // is being handled.
    b.msg.respostas = {true};
    QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(b.msg.Textos().last(), s("O modelo foi importado com sucesso.\rO VALOR, que o padrão anterior imprimia, não foi "
                                       "importado: os modelos de etiqueta Argox não têm campo de valor."));
    EXPECT_EQ(w->EdtDescricao->text(), s("ARGOX"));
    EXPECT_EQ(w->CmbLarguraPixel->currentText(), s("1"));
    // The field added by hand stays and the import adds to it: one row before, five after.
    EXPECT_EQ(w->GradeCampos->model()->rowCount(), 5);
    const int iCod = w->iCodModEtq;
    w->reject();
    EXPECT_FALSE(w->isVisible());
    // The lowest field code belongs to the field added by hand. Its 12 proves that the value typed
    // into the grid reached the table and that the import didn't overwrite it.
    EXPECT_EQ(b.Valor(s("SELECT FIRST 1 CM_QTD_LETRAS FROM TAB_CAMPOS_MODELO_ARGOX WHERE CM_COD_MOD_ETQ_ARGOX = ? "
                        "ORDER BY CM_COD_CAMPO_MODELO_ARGOX"),
                      {iCod})
                  .toInt(),
              12);
}

TEST_F(FrmArgox, TheListOpensTheEditorAndDeletesAModel)
{
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmModelosEtqArgox>(j, s("TFrmModelosEtqArgox"), *b.dm);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GradeModelos->model()->rowCount(), 1);
    EXPECT_EQ(w->GradeModelos->model()->index(0, 0).data().toString(), s("PADRAO"));
    EXPECT_EQ(w->GradeModelos->model()->index(0, 1).data().toString(), s("2"));
    EXPECT_EQ(w->ModeloAtual(), 1);

    // Starts at -2, which is neither the code of the seeded model nor the -1 that stands for a new
    // one, so an editor that never opens can't pass for either.
    int aberto = -2;
    // Registered before the click, because the editor runs inside it. The callback has to close
    // the editor with reject(), or the click would not return.
    QuandoAbrir<TFrmCadModEtqArgox>([&aberto](TFrmCadModEtqArgox* e) {
        aberto = e->iCodModEtq;
        e->EdtLargura->setValue(45);
        QTest::mouseClick(e->BtnSalvar, Qt::LeftButton);
        e->reject();
    });
    QTest::mouseClick(w->BtnAlterar, Qt::LeftButton);
    EXPECT_EQ(aberto, 1);
    // The new width shows in the list without reopening it, so the list is read again after the
    // editor closes.
    EXPECT_EQ(w->GradeModelos->model()->index(0, 2).data().toString(), s("45"));

    b.msg.respostas = {true};
    QTest::mouseClick(w->BtnExcluir, Qt::LeftButton);
    EXPECT_EQ(w->GradeModelos->model()->rowCount(), 0);
    // Deleting the model takes its fields along; none may be left pointing to a model that is
    // gone.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAMPOS_MODELO_ARGOX")).toInt(), 0);
    // With the list empty there is no current model, so Alterar answers with a notice instead of
    // opening the editor.
    QTest::mouseClick(w->BtnAlterar, Qt::LeftButton);
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja remover o MODELO de etiqueta ARGOX selecionado?"),
                                           s("O MODELO foi excluído com sucesso."),
                                           s("Nenhum MODELO selecionado para ser alterado.")}));
}
