// Label sheets: the models' save checks, the barcode each kind can carry (decoded back from the
// PDF by zbarimg), the positions of one product's labels and the sheets a batch fills, the batch
// from a purchase entry kept per station, and the two windows driven by name.
#include "products/BarrasEtiqueta.h"
#include "products/CadModetq.h"
#include "products/Etiquetas.h"
#include "products/FrmEtiquetas.h"
#include "products/FrmImpEtq.h"
#include "products/FrmImpEtqLote.h"
#include "products/LoteEtiquetas.h"
#include "products/ModeloEtq.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "ui/Cadastro.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using TTipoBarrasEtq = BarrasEtiqueta::TTipo;

// Shared setup of the sheet tests. Google Test builds a new fixture object for each test, so rows,
// scripted answers and recorded messages are set up within the test that needs them. Several tests
// count or read whole tables without a filter, so a row added here for everyone would break them.
class EtiquetasFolha : public ::testing::Test {
protected:
    TTesteBanco b;
    // The script has two sides: a test queues answers in respostas or quantidades before the
    // action that asks, and reads in ditas, oldest first, what was shown.
    TMensagensRoteiro& msg() { return b.msg; }

    // A model of the test's own; the measures in mm, the barcode as given.
    int modelo(int linhas, int colunas, const QString& tipo = s("CodeEAN13"), const QString& campo = s("BAR"),
               double topo = 12.5, double margem = 4.0)
    {
        const int cod = b.dm->Incrementa(s("TAB_IMP_ETQ"), s("CM_COD_IMP"));
        // The bound values follow the column list, where CM_QTD_CL comes before CM_QTD_LN, so
        // colunas is passed ahead of linhas, the reverse of this helper's own parameters. Swapping
        // them would turn a 3 x 2 sheet into 2 x 3.
        b.Sql(s("INSERT INTO TAB_IMP_ETQ (CM_COD_IMP, CM_NOM_IMP, CM_TOP_INI, CM_MRG_INI, CM_DST_HOR, CM_DST_VRT, "
                "CM_ALT_ETQ, CM_LRG_ETQ, CM_QTD_CL, CM_QTD_LN, CM_TAM_FNT, CM_ALT_BAR, CM_TIP_BAR, CM_CAM_PO, "
                "CM_TXT_BAR, CM_IMP_FAB, CM_IMP_LOC) VALUES (?, ?, ?, ?, 2.5, 3, 40, 80, ?, ?, 8, 15, ?, ?, 'bcoCode', 'S', 'S')"),
              {cod, s("MODELO %1").arg(cod), topo, margem, colunas, linhas, tipo, campo});
        return cod;
    }
    // Without a store code the product gets "L" plus its number, so product 7 has L7 and the two
    // codes can be told apart on a label. The price is fixed at 1234.5, printed as 1.234,50.
    void produto(int cod, const QString& barras, QString loja = QString(), double estoque = 0)
    {
        if (loja.isEmpty())
            loja = s("L%1").arg(cod);
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT, CM_COD_BAR, CM_VAL_VND, CM_QTD_EST) "
                "VALUES (?, ?, ?, ?, 1234.5, ?)"),
              {cod, s("PASTILHA DE FREIO %1").arg(cod), loja, barras, estoque});
    }
    TModeloEtq le(int cod)
    {
        TModeloEtq m;
        // EXPECT and not ASSERT, because a fatal Google Test assertion can only be used in a
        // function that returns void. On a failed read the caller still gets a default model.
        EXPECT_TRUE(TModeloEtq::Le(*b.dm, cod, m));
        return m;
    }
    // With nothing said yet this gives an empty string, so a missing message shows up as a failed
    // comparison instead of a read past an empty list.
    QString ultimaFala() { return msg().ditas.isEmpty() ? QString() : msg().ditas.last().texto; }
};

// ---- barcodes ---------------------------------------------------------------------------------

TEST(BarrasEtiquetaTest, EachKindCarriesOnlyWhatItCanPrint)
{
    // Short EAN codes are padded with zeros on the left and given their check digit. For "789654"
    // the twelve digits are 000000789654; weighted 1 and 3 in turn they sum to 7+24+9+18+5+12 =
    // 75, so the check digit is 5. A code of full length must already end in the right digit,
    // which is why 4006381333932 is refused. Code 128 C and Interleaved 2 of 5 encode digits in
    // pairs, so an odd count gains a leading zero.
    struct Caso {
        TTipoBarrasEtq tipo;
        const char* texto;
        const char* conteudo; // "" when the kind cannot carry it
    } casos[] = {
        {TTipoBarrasEtq::Ean13, "789654", "0000007896545"},   {TTipoBarrasEtq::Ean13, "4006381333931", "4006381333931"},
        {TTipoBarrasEtq::Ean13, "4006381333932", ""},         {TTipoBarrasEtq::Ean13, "ABC123", ""},
        {TTipoBarrasEtq::Ean13, "", ""},                      {TTipoBarrasEtq::Ean13, "40063813339310", ""},
        {TTipoBarrasEtq::Ean8, "96385074", "96385074"},       {TTipoBarrasEtq::Ean8, "1234", "00012348"},
        {TTipoBarrasEtq::UpcA, "036000291452", "036000291452"}, {TTipoBarrasEtq::UpcA, "03600029145", "036000291452"},
        {TTipoBarrasEtq::Code128A, "ABC-12", "ABC-12"},       {TTipoBarrasEtq::Code128A, "abc", ""},
        {TTipoBarrasEtq::Code128B, "abc 12", "abc 12"},       {TTipoBarrasEtq::Code128B, "peça", ""},
        {TTipoBarrasEtq::Code128C, "12345", "012345"},        {TTipoBarrasEtq::Code128C, "12A", ""},
        {TTipoBarrasEtq::Itf, "12345", "012345"},             {TTipoBarrasEtq::Itf, "1234", "1234"},
        {TTipoBarrasEtq::Itf, "12A4", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(BarrasEtiqueta::Conteudo(c.tipo, s(c.texto)), s(c.conteudo));
    }
    // The older kinds a script turned into "Code2e5I", and any unknown one, print Interleaved 2 of 5.
    for (const char* t : {"Code2e5I", "CodePostNet", "CodeUPC_E0", "", "xyz"})
        EXPECT_EQ(BarrasEtiqueta::TipoDe(s(t)), TTipoBarrasEtq::Itf) << t;
    // The 128 C name must keep its own kind and not drop into the Interleaved 2 of 5 fallback
    // checked above.
    EXPECT_EQ(BarrasEtiqueta::TipoDe(s("CodeEAN128C")), TTipoBarrasEtq::Code128C);
}

// Every kind printed on a label is read back from the PDF as the code it carries.
TEST_F(EtiquetasFolha, EveryKindIsDecodedBackFromTheSheetPdf)
{
    // codigo is what the product stores and lido what a reader must return. They differ where the
    // kind completes the code: the EAN-13 gains zeros and a check digit, and the seven digits of 2
    // of 5 become eight.
    struct Caso {
        const char* tipo;
        const char* codigo;
        const char* lido;
    } casos[] = {
        {"CodeEAN13", "789654", "0000007896545"},     {"CodeEAN8", "96385074", "96385074"},
        {"CodeUPC_A", "036000291452", "036000291452"}, {"CodeEAN128A", "PEC-123", "PEC-123"},
        {"CodeEAN128B", "Freio-7b", "Freio-7b"},     {"CodeEAN128C", "123456", "123456"},
        {"Code2e5I", "1234567", "01234567"},
    };
    QTemporaryDir dir;
    int cod = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Each kind gets its own product, numbered from 101, and that number also names its PDF
        // and image, so no pass can read the picture left by an earlier one.
        produto(++cod, s(c.codigo));
        TEtiquetas e(*b.dm);
        e.iCodEst = cod;
        // A 1 x 1 model puts a single barcode on the page, so zbarimg has just one code to report
        // and its whole output can be compared.
        ASSERT_TRUE(e.EscolheModelo(modelo(1, 1, s(c.tipo))));
        auto pagina = e.Monta();
        ASSERT_TRUE(pagina);
        const QString pdf = dir.filePath(s("%1.pdf").arg(cod));
        ASSERT_TRUE(pagina->SalvaPdf(pdf));
        // Given without an extension because pdftoppm adds .pgm itself; with -singlefile it adds
        // no page number either, so the name handed to zbarimg below is known in advance.
        const QString pgm = dir.filePath(s("%1").arg(cod));
        Pdf::Roda(s("pdftoppm"), {s("-r"), s("300"), s("-gray"), s("-singlefile"), pdf, pgm});
        QProcess z;
        // With --raw only the data is printed, without the symbology prefix that would otherwise
        // come before it.
        z.start(s("zbarimg"), {s("--quiet"), s("--raw"), pgm + s(".pgm")});
        // Also fails when zbarimg could not be started, so a machine without the tool reports an
        // error here and not a puzzling empty code.
        ASSERT_TRUE(z.waitForFinished(60000));
        QString lido = QString::fromUtf8(z.readAllStandardOutput()).trimmed();
        // zbar reads a UPC-A as the EAN-13 it is a part of.
        if (QLatin1String(c.tipo) == QLatin1String("CodeUPC_A") && lido.size() == 13 && lido.startsWith(QLatin1Char('0')))
            lido.remove(0, 1);
        EXPECT_EQ(lido, s(c.lido));
    }
}

// ---- the models' register ---------------------------------------------------------------------

TEST_F(EtiquetasFolha, ASaveRefusesEachEmptyMeasureInOrderAndTakesZeroMeasures)
{
    TCadModetq reg(*b.dm);
    TCadastro& c = reg.Cadastro();
    c.Abre();
    ASSERT_TRUE(c.Novo());
    // A new model starts with the table's defaults.
    EXPECT_EQ(c.Valor(s("CM_TIP_BAR")).toString(), s("CodeUPC_A"));
    EXPECT_EQ(c.Valor(s("CM_CAM_PO")).toString(), s("BAR"));
    EXPECT_EQ(c.Valor(s("CM_TXT_BAR")).toString(), s("bcoNone"));
    EXPECT_EQ(c.Valor(s("CM_IMP_COD_INT")).toString(), s("S"));
    EXPECT_EQ(c.Valor(s("CM_IMP_FAB")).toString(), s("N"));
    // The list follows the order in which the save checks the fields. Each pass expects the
    // refusal for its own field and then fills just that one, so the next save gets one step
    // further. A check moved in the register must be moved here too.
    const QList<QPair<const char*, const char*>> passos{
        {"CM_NOM_IMP", "Preencha o nome do modelo antes de salvar."},
        {"CM_TOP_INI", "Preencha o \"Topo\" do modelo antes de salvar."},
        {"CM_MRG_INI", "Preencha a \"Margem\" do modelo antes de salvar."},
        {"CM_DST_VRT", "Preencha a \"Distancia vertical\" do modelo antes de salvar."},
        {"CM_DST_HOR", "Preencha a \"Distancia horizontal\" do modelo antes de salvar."},
        {"CM_ALT_ETQ", "Preencha a \"Altura da etiqueta\" do modelo antes de salvar."},
        {"CM_LRG_ETQ", "Preencha a \"Largura da etiqueta\" do modelo antes de salvar."},
        {"CM_QTD_CL", "Preencha a \"Quantidade por Linha\" do modelo antes de salvar."},
        {"CM_QTD_LN", "Preencha a \"Quantidade por Coluna\" do modelo antes de salvar."},
        {"CM_TAM_FNT", "Preencha o \"Tamanho da fonte\" do modelo antes de salvar."}};
    for (const auto& [col, texto] : passos) {
        SCOPED_TRACE(col);
        EXPECT_FALSE(c.Salva());
        EXPECT_EQ(ultimaFala(), s(texto));
        EXPECT_EQ(msg().ditas.last().titulo, s("Aviso"));
        const QString coluna = QString::fromLatin1(col);
        // The name takes text and each measure takes 0, which proves that an empty field is
        // refused while a zero is a valid measure.
        c.DefineValor(coluna, coluna == s("CM_NOM_IMP") ? QVariant(s("PIMACO 6180")) : QVariant(s("0")));
        // These three must be above zero: a sheet needs at least one row and one column, and the
        // text a font size. They are saved once more with 0 to see the second message before 1
        // lets the loop go on.
        if (coluna == s("CM_QTD_CL") || coluna == s("CM_QTD_LN") || coluna == s("CM_TAM_FNT")) {
            // A count of 0 is refused too, then 1 goes.
            EXPECT_FALSE(c.Salva());
            EXPECT_TRUE(ultimaFala().contains(s("maior que zero")));
            c.DefineValor(coluna, s("1"));
        }
    }
    // Every measure 0, one label per row and per column: saved.
    ASSERT_TRUE(c.Salva()) << c.UltimaRecusa().toStdString();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_IMP_ETQ WHERE CM_NOM_IMP = 'PIMACO 6180' AND CM_TOP_INI = 0")).toInt(), 1);
    // A key above zero shows that the register moved from the unsaved new record to the stored
    // one.
    EXPECT_GT(c.Chave(), 0);
    // "Apagar" asks nothing; with no model it says so.
    EXPECT_TRUE(reg.Apaga());
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_IMP_ETQ")).toInt(), 0);
    // The single model went with the first call, so this second one has nothing to delete and must
    // return false with a notice.
    EXPECT_FALSE(reg.Apaga());
    EXPECT_EQ(ultimaFala(), s("Nenhum modelo para ser apagado."));
}

// The register shows the instructions first, then edits a new model in place.
TEST_F(EtiquetasFolha, TheModelWindowSavesWhatIsTypedAndFollowsTheState)
{
    int instrucoes = 0;
    QTimer t;
    // A modal dialog holds its caller in a nested event loop, but timers still fire inside it. The
    // callback looks for the instructions dialog by object name, counts it and closes it;
    // otherwise the test would wait forever.
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (d && d->objectName() == s("FrmExemploEtq")) {
            ++instrucoes;
            d->reject();
        }
    });
    t.start(20);
    std::unique_ptr<QDialog> j;
    QDialog* w = MostraJanela<QDialog>(j, s("TFrmCadModetq"), *b.dm);
    ASSERT_NE(w, nullptr);
    // Leaves room for several 20 ms ticks, so the count below also catches instructions that open
    // just after the window is shown, or open twice.
    QTest::qWait(100);
    EXPECT_EQ(instrucoes, 1);
    auto* salvar = AchaControle<QPushButton>(w, "BtnSalvar");
    EXPECT_FALSE(salvar->isEnabled());
    AchaControle<QPushButton>(w, "BtnNovo")->click();
    EXPECT_TRUE(salvar->isEnabled());
    // Moving to another record is blocked while a new one is being edited.
    EXPECT_FALSE(AchaControle<QPushButton>(w, "BtnProximo")->isEnabled());
    EXPECT_TRUE(AchaControle<QCheckBox>(w, "ChkCodInt")->isChecked());
    DigitaEm(AchaControle<QLineEdit>(w, "EdtNome"), s("PIMACO A4"));
    // Typed with a decimal comma, as a user would: "10,5" has to reach the table as 10.5, which is
    // checked after the save.
    const QList<QPair<const char*, const char*>> campos{{"EdtTopo", "10,5"},   {"EdtMargem", "4"},  {"EdtDstHor", "2,5"},
                                                        {"EdtDstVrt", "0"},    {"EdtAltura", "25,4"}, {"EdtLargura", "63,5"},
                                                        {"EdtQtdLinha", "3"},  {"EdtQtdColuna", "10"}, {"EdtFonte", "7"},
                                                        {"EdtAltBar", "8"}};
    for (const auto& [nome, valor] : campos)
        DigitaEm(AchaControle<QLineEdit>(w, nome), s(valor));
    AchaControle<QCheckBox>(w, "ChkLocal")->click();
    auto* tipo = AchaControle<QComboBox>(w, "CmbTipo");
    tipo->setCurrentIndex(tipo->findData(s("CodeEAN13")));
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand for the window to take the new kind.
    tipo->activated(tipo->currentIndex());
    salvar->click();
    // The button goes dark again once the save succeeds; if it was refused, the last message is
    // printed as the reason.
    EXPECT_FALSE(salvar->isEnabled()) << ultimaFala().toStdString();
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_IMP_ETQ"));
    EXPECT_EQ(r.value(s("CM_NOM_IMP")).toString(), s("PIMACO A4"));
    EXPECT_DOUBLE_EQ(r.value(s("CM_TOP_INI")).toDouble(), 10.5);
    EXPECT_EQ(r.value(s("CM_QTD_LN")).toInt(), 10);
    EXPECT_EQ(r.value(s("CM_IMP_LOC")).toString(), s("S"));
    EXPECT_EQ(r.value(s("CM_TIP_BAR")).toString(), s("CodeEAN13"));
    t.stop();
}

// ---- one product's labels ---------------------------------------------------------------------

TEST_F(EtiquetasFolha, OnlyTheMarkedPositionsGetALabelAtTheirPlace)
{
    produto(7, s("789654"));
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'BOSCH')"));
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_COD_FAB = 1 WHERE CM_COD_EST = 7"));
    TEtiquetas e(*b.dm);
    e.iCodEst = 7;
    const int cod = modelo(3, 2);
    ASSERT_TRUE(e.EscolheModelo(cod));
    ASSERT_TRUE(e.TemGrade());
    // All cells of the 3 x 2 sheet start marked once a model is chosen.
    EXPECT_EQ(e.Marcas(), QVector<bool>(6, true));
    e.MarcaTodas(false);
    // A grid with no mark yields no page, and the user is told why.
    EXPECT_FALSE(e.Monta());
    EXPECT_EQ(ultimaFala(), s("Nenhuma etiqueta selecionada selecione no minimo uma etiqueta antes de imprimir."));
    // Cells are numbered along the rows from 0, so 5 is row 2, column 1: 2 * 2 + 1.
    e.Alterna(5);
    auto pagina = e.Monta();
    ASSERT_TRUE(pagina);
    const TModeloEtq m = le(cod);
    ASSERT_EQ(pagina->Etiquetas().size(), 1);
    // The last cell of 3 x 2: two rows down, one column across.
    EXPECT_DOUBLE_EQ(pagina->Etiquetas()[0].pos.y(), m.dTopo + 2 * (m.dAltura + m.dDstVrt));
    // With the model's measures this is 4 + 80 + 2.5 = 86.5 mm.
    EXPECT_DOUBLE_EQ(pagina->Etiquetas()[0].pos.x(), m.dMargem + m.dLargura + m.dDstHor);
    EXPECT_DOUBLE_EQ(pagina->Etiquetas()[0].pos.y(), 12.5 + 2 * 43);
    // Its boxes stack down from the label's top plus 0.1 mm, one line each, prefixes without a blank.
    QStringList textos;
    for (const auto& c : pagina->Caixas())
        textos << c.sTexto;
    // The two "Cod:" lines are the product number and the store code. "Local:" is printed although
    // the product has no location, and the last text is the barcode's completed content, not the
    // "789654" stored.
    EXPECT_EQ(textos, (QStringList{s("PASTILHA DE FREIO 7"), s("Fab:BOSCH"), s("Cod:7"), s("Cod:L7"), s("Local:"),
                                   s("R$:1.234,50"), s("0000007896545")}));
    // The line height is taken from the page, so the box positions are checked in multiples of it
    // and no font metric is written into the test.
    const double h = pagina->AlturaLinha();
    EXPECT_GT(h, 0);
    EXPECT_DOUBLE_EQ(pagina->Caixas()[0].mm.top(), m.dTopo + 2 * 43 + 0.1);
    EXPECT_DOUBLE_EQ(pagina->Caixas()[6].mm.top(), m.dTopo + 2 * 43 + 0.1 + 6 * h);
    // The text box is half a millimetre narrower than the label.
    EXPECT_DOUBLE_EQ(pagina->Caixas()[0].mm.width(), 80 - 0.5);
    EXPECT_TRUE(pagina->Caixas()[6].bBarras);
    EXPECT_DOUBLE_EQ(pagina->Caixas()[6].mm.height(), 15);
}

TEST_F(EtiquetasFolha, OneRowModelPrintsOneLabelAndLettersStopAnEanLabel)
{
    produto(8, s("123"), s("AB-12"));
    TEtiquetas e(*b.dm);
    e.iCodEst = 8;
    // No model has been chosen yet, and that is checked before anything is laid out.
    EXPECT_FALSE(e.Monta());
    EXPECT_EQ(ultimaFala(), s("Selecione um modelo de etiqueta antes de imprimir."));
    ASSERT_TRUE(e.EscolheModelo(modelo(1, 3)));
    // A single row offers no cells to mark even with three columns, so the label goes to the first
    // position, at x = margin 4 and y = top 12.5.
    EXPECT_FALSE(e.TemGrade());
    auto pagina = e.Monta();
    ASSERT_TRUE(pagina);
    ASSERT_EQ(pagina->Etiquetas().size(), 1);
    EXPECT_EQ(pagina->Etiquetas()[0].pos, QPointF(4.0, 12.5));
    // EAN-13 from the store code "AB-12": the notice, and nothing to print.
    ASSERT_TRUE(e.EscolheModelo(modelo(1, 3, s("CodeEAN13"), s("LOJA"))));
    // Counting before the call shows that exactly one notice is given, not one per label or per
    // attempt.
    const int antes = int(msg().ditas.size());
    EXPECT_FALSE(e.Monta());
    ASSERT_EQ(int(msg().ditas.size()), antes + 1);
    EXPECT_EQ(ultimaFala(), s(kMsgBarrasEtiqueta));
    EXPECT_EQ(msg().ditas.last().titulo, s("Informação"));
}

// ---- batches ----------------------------------------------------------------------------------

TEST(LoteEtiquetasInteiro, AQuantityBecomesWholeLabels)
{
    // The cases fit a rounding to two decimals followed by a cut: 2.999 becomes 3.00 and gives 3,
    // 2.994 becomes 2.99 and gives 2, and 2.5 is cut to 2.
    const QList<QPair<double, int>> casos{{2.999, 3}, {2.994, 2}, {2.5, 2}, {0, 0}, {10, 10}, {1234.567, 1234}};
    for (const auto& [qtd, n] : casos)
        EXPECT_EQ(TLoteEtiquetas::Inteiro(qtd), n) << qtd;
    // Sheets are rounded up, since a sheet begun counts whole: 25 labels at 12 a sheet take 3,
    // while 24 take exactly 2.
    EXPECT_EQ(TLoteEtiquetas::FolhasPara(25, 12), 3);
    EXPECT_EQ(TLoteEtiquetas::FolhasPara(5, 12), 1);
    EXPECT_EQ(TLoteEtiquetas::FolhasPara(24, 12), 2);
}

TEST_F(EtiquetasFolha, ABatchFromAPurchaseEntryFillsSheetAfterSheet)
{
    produto(1, s("4006381333931"), s("L1"), 7.5);
    produto(2, s("ABC"), s("L2"));  // its barcode cannot be drawn in EAN-13: labels without it
    produto(3, s("96385074"), s("L3"));
    b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF) VALUES (50, '123')"));
    // Each row holds item, product and quantity. Product 2 comes twice, with 0 and with 1, to show
    // that items are not merged by product, and the fractions show the conversion to whole labels.
    const QList<QVariantList> itens{{11, 1, 20.004}, {12, 2, 0}, {13, 3, 4.999}, {14, 2, 1}};
    for (const QVariantList& i : itens)
        b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT) "
                "VALUES (?, 50, ?, ?, CURRENT_DATE)"),
              i);
    // Another station's batch is neither read nor emptied here.
    b.Sql(s("INSERT INTO TAB_AUX_IMP_ETQ (CM_COD_AUT, CM_COD_EST, CM_QTD_IMP, CM_IMP_ESS, CM_ESTACAO) "
            "VALUES (900, 1, 99, 'S', 'OUTRA ESTACAO')"));
    TLoteEtiquetas lote(*b.dm);
    lote.CarregaEntrada(50);
    const auto linhas = lote.Linhas();
    ASSERT_EQ(linhas.size(), 4);
    QList<int> qtds, prods;
    for (const auto& l : linhas) {
        qtds << l.iQtd;
        prods << l.iCodEst;
        // Rows arrive marked for printing, including the one whose quantity is 0.
        EXPECT_TRUE(l.bImprime);
    }
    EXPECT_EQ(prods, (QList<int>{1, 2, 3, 2}));
    EXPECT_EQ(qtds, (QList<int>{20, 0, 5, 1}));
    // 7.5 in stock and the entry's 20 that came in: 27.5 makes 27 labels' worth.
    EXPECT_EQ(linhas[0].iEstoque, 27);
    // 20 + 0 + 5 + 1.
    EXPECT_EQ(lote.Total(), 26);
    // Each entry is product number, semicolon, quantity; the row with 0 is left out.
    EXPECT_EQ(lote.ListaArgox(), (QStringList{s("1;20"), s("3;5"), s("2;1")}));

    // 25 labels on 3 x 4: the question asks for 3 sheets, 12 + 12 + 1.
    lote.DefineQtd(linhas[3].iCodAut, 0);
    EXPECT_EQ(lote.Total(), 25);
    const int cod = modelo(3, 4);
    // The second argument says whether a model was picked: with false the batch is refused even
    // though the model code exists, and no question is asked.
    EXPECT_FALSE(lote.Monta(cod, false));
    EXPECT_EQ(ultimaFala(), s("Selecione um modelo de etiqueta antes de imprimir."));
    // The answer has to be queued before the call that asks. A "no" gives back no sheets, and the
    // same call is then repeated with a "yes".
    msg().respostas = {false};
    EXPECT_FALSE(lote.Monta(cod, true));
    EXPECT_EQ(ultimaFala(), s("Serão necessárias 3 folhas de etiqueta do modelo selecionado para imprimir esse lote. "
                              "Não haverá pré-visualização das impressões.\rDeseja continuar?"));
    msg().respostas = {true};
    auto folhas = lote.Monta(cod, true);
    ASSERT_TRUE(folhas);
    EXPECT_TRUE(folhas->bLote);
    ASSERT_EQ(folhas->Folhas(), 3);
    QList<int> porFolha{0, 0, 0};
    for (const auto& e : folhas->Etiquetas())
        ++porFolha[e.iFolha];
    EXPECT_EQ(porFolha, (QList<int>{12, 12, 1}));
    const TModeloEtq m = le(cod);
    // Along a row first; the 5th label starts the second row; the last sits at the first position.
    EXPECT_EQ(folhas->Etiquetas()[1].pos, m.Posicao(0, 1));
    EXPECT_EQ(folhas->Etiquetas()[4].pos, m.Posicao(1, 0));
    // Index 24 is the 25th label: two sheets of 12 take 0 to 23, so this one opens the third
    // sheet.
    EXPECT_EQ(folhas->Etiquetas()[24].pos, m.Posicao(0, 0));
    // The row of 0 labels took no position: product 3's labels follow product 1's at once, and
    // its EAN-8 barcode is there while product 2 had none to give.
    int barras = 0;
    for (const auto& c : folhas->Caixas())
        barras += c.bBarras ? 1 : 0;
    // 20 from product 1 and 5 from product 3.
    EXPECT_EQ(barras, 25);

    // "Qtde. última entrada": a product never entered gets 0.
    produto(4, s("1"));
    // Stored under the batch's own station, without which the batch would not see the row. Its
    // quantity of 9 must be replaced by 0 and not just be left alone.
    b.Sql(s("INSERT INTO TAB_AUX_IMP_ETQ (CM_COD_AUT, CM_COD_EST, CM_QTD_IMP, CM_IMP_ESS, CM_ESTACAO) VALUES (?, 4, 9, 'S', ?)"),
          {b.dm->Incrementa(s("TAB_AUX_IMP_ETQ"), s("CM_COD_AUT")), lote.Estacao()});
    lote.QtdUltimaEntrada();
    qtds.clear();
    for (const auto& l : lote.Linhas())
        qtds << l.iQtd;
    // Both rows of product 2 become 1, the quantity of item 14, and not the 0 of item 12, though
    // the two entered on the same date.
    EXPECT_EQ(qtds, (QList<int>{20, 1, 5, 1, 0}));
    EXPECT_FALSE(lote.DefineTodas(s("2,5")));
    EXPECT_EQ(ultimaFala(), s("A quantidade definida é inválida. Utilize apenas números inteiros."));
    EXPECT_TRUE(lote.DefineTodas(s("3")));
    // The quantities stay at 3; an unmarked row simply no longer counts, so the total is 0 and
    // there is nothing to print.
    lote.MarcaTodas(false);
    EXPECT_EQ(lote.Total(), 0);
    EXPECT_FALSE(lote.Monta(cod, true));
    EXPECT_EQ(ultimaFala(), s("Nenhum produto selecionado para impressão de etiquetas."));

    lote.Esvazia();
    // The one row left belongs to the other station, so emptying is limited to the station's own
    // rows.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_AUX_IMP_ETQ")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_ESTACAO FROM TAB_AUX_IMP_ETQ")).toString(), s("OUTRA ESTACAO"));
}

// ---- the windows ------------------------------------------------------------------------------

TEST_F(EtiquetasFolha, TheBatchWindowOpenedFromAnEntryPrintsItsSheetsAndEmptiesTheBatchOnClosing)
{
    produto(1, s("4006381333931"));
    b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF) VALUES (60, '9')"));
    b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT) VALUES (1, 60, 1, 3, CURRENT_DATE)"));
    const int cod = modelo(2, 2);
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmImpEtqLote>(j, s("TFrmImpEtqLote"), *b.dm, nullptr, {{"iCodEntrada", 60}});
    ASSERT_NE(w, nullptr);
    auto* grade = AchaControle<QTableWidget>(w, "DbgridProd");
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 5)->text(), s("3"));
    grade->item(0, 5)->setText(s("5")); // typed in the grid: stored at once
    EXPECT_EQ(b.Valor(s("SELECT CM_QTD_IMP FROM TAB_AUX_IMP_ETQ")).toInt(), 5);
    // Starting at -1 makes the checks fail if the print hook is never called.
    int folhas = -1, etiquetas = -1;
    // The hook receives the finished sheets in place of a printer, so the test can count them
    // without printing anything.
    w->Imprime = [&](const TFrmImpEtq& f) {
        folhas = f.Folhas();
        etiquetas = int(f.Etiquetas().size());
    };
    auto* cmb = AchaControle<QComboBox>(w, "CmbModelo");
    cmb->setCurrentIndex(cmb->findData(cod));
    msg().respostas = {true};
    AchaControle<QPushButton>(w, "BtnImprimir")->click();
    // 5 labels at 4 a sheet: one full sheet and one label on the second.
    EXPECT_EQ(folhas, 2);
    EXPECT_EQ(etiquetas, 5);
    w->reject();
    // Closing the window empties the batch, so the next one opened on this station does not start
    // with old rows.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_AUX_IMP_ETQ")).toInt(), 0);
}

// Leaving a prompt of the batch window with Esc changes and prints nothing: "Definir p/ todas..."
// keeps the quantities set before, and a batch of several sheets whose printer dialog was
// cancelled sends no sheet anywhere.
TEST_F(EtiquetasFolha, ACancelledPromptOfTheBatchWindowChangesAndPrintsNothing)
{
    produto(1, s("4006381333931"));
    b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF) VALUES (61, '10')"));
    b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT) VALUES (1, 61, 1, 5, CURRENT_DATE)"));
    const int cod = modelo(2, 2);
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmImpEtqLote>(j, s("TFrmImpEtqLote"), *b.dm, nullptr, {{"iCodEntrada", 61}});
    ASSERT_NE(w, nullptr);
    auto qtd = [&] { return b.Valor(s("SELECT CM_QTD_IMP FROM TAB_AUX_IMP_ETQ")).toInt(); };
    ASSERT_EQ(qtd(), 5);
    // A null string queued as the quantity plays the part of leaving the prompt with Esc.
    msg().quantidades = {QString()};
    AchaControle<QPushButton>(w, "BtnDefinir")->click();
    EXPECT_EQ(qtd(), 5);
    EXPECT_EQ(AchaControle<QTableWidget>(w, "DbgridProd")->item(0, 5)->text(), s("5"));
    msg().quantidades = {s("7")};
    AchaControle<QPushButton>(w, "BtnDefinir")->click();
    EXPECT_EQ(qtd(), 7);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(s("lote.pdf"));
    // The cancelled pass has to come first: the accepted one leaves the PDF behind, and the check
    // that no file exists would then fail.
    for (const bool bEscolhe : {false, true}) {
        int perguntas = 0;
        // The output is pointed at the PDF in both passes, so the returned value alone decides
        // whether a file appears.
        w->EscolheImpressora = [&](QPrinter& p) {
            ++perguntas;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return bEscolhe;
        };
        auto* cmb = AchaControle<QComboBox>(w, "CmbModelo");
        cmb->setCurrentIndex(cmb->findData(cod));
        msg().respostas = {true}; // 7 labels on 2 x 2: two sheets
        AchaControle<QPushButton>(w, "BtnImprimir")->click();
        // The printer is asked for once for the whole batch, not once per sheet.
        EXPECT_EQ(perguntas, 1);
        EXPECT_EQ(QFile::exists(pdf), bEscolhe) << bEscolhe;
    }
    w->reject();
}

// The entries list's "Gerar Lote de Etiquetas" opens the batch of its current entry.
TEST_F(EtiquetasFolha, TheEntriesListOpensTheBatchOfItsCurrentEntry)
{
    produto(1, s("4006381333931"));
    produto(2, s("96385074"));
    b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_STA_TUS, CM_TEM_NFE) "
            "VALUES (70, 'NF-70', CURRENT_DATE, 'EM ABERTO', 'N')"));
    // The first item is product 2 and the second product 1, so the order seen in the grid shows
    // that the batch follows the items and not the product numbers.
    b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT) VALUES (1, 70, 2, 4, CURRENT_DATE)"));
    b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT) VALUES (2, 70, 1, 6, CURRENT_DATE)"));
    std::unique_ptr<QDialog> j;
    QDialog* lista = MostraJanela<QDialog>(j, s("TFrmNovoEntradaProd"), *b.dm, nullptr, {{"iCodAbre", 70}});
    ASSERT_NE(lista, nullptr);
    QStringList vistas;
    QTimer t;
    // The click further down does not return while the batch window is open, so its rows are read
    // from this callback, which then closes the window and lets the click finish. Texts are
    // appended on each sighting, so a window opened twice would show up as doubled rows.
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TFrmImpEtqLote*>(QApplication::activeModalWidget());
        if (!d)
            return;
        auto* grade = d->findChild<QTableWidget*>(s("DbgridProd"));
        for (int i = 0; grade && i < grade->rowCount(); ++i)
            vistas << grade->item(i, 0)->text() + s(":") + grade->item(i, 5)->text();
        d->reject();
    });
    t.start(20);
    AchaControle<QPushButton>(lista, "BtnGerarLote")->click();
    t.stop();
    EXPECT_EQ(vistas, (QStringList{s("PASTILHA DE FREIO 2:4"), s("PASTILHA DE FREIO 1:6")}));
    // Closing with reject has emptied the batch here as well.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_AUX_IMP_ETQ")).toInt(), 0);
}

// "Jato de Tinta/Laser" of the product register opens the labels of the product on screen.
TEST_F(EtiquetasFolha, TheProductRegisterOpensTheLabelsOfItsProduct)
{
    produto(9, s("4006381333931"));
    std::unique_ptr<QDialog> j;
    QDialog* reg = MostraJanela<QDialog>(j, s("TFrmNovoCadProd"), *b.dm, nullptr, {{"iCodAbre", 9}});
    ASSERT_NE(reg, nullptr);
    QString vista;
    int cod = -1;
    QTimer t;
    // The labels window is modal too, so its product and description are copied out before it is
    // closed, while it still exists.
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TFrmEtiquetas*>(QApplication::activeModalWidget());
        if (!d)
            return;
        cod = d->CodEst();
        vista = d->findChild<QLineEdit*>(s("EdtDescricao"))->text();
        d->reject();
    });
    t.start(20);
    AchaControle<QAction>(reg, "JatodeTintaLaser1")->trigger();
    t.stop();
    EXPECT_EQ(cod, 9);
    EXPECT_EQ(vista, s("PASTILHA DE FREIO 9"));
}

TEST_F(EtiquetasFolha, TheLabelWindowTogglesCellsAndPreviewsOnlyTheMarkedOnes)
{
    produto(5, s("4006381333931"));
    const int cod = modelo(3, 2);
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmEtiquetas>(j, s("TFrmEtiquetas"), *b.dm, nullptr, {{"iCodEst", 5}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtDescricao")->text(), s("PASTILHA DE FREIO 5"));
    auto* cmb = AchaControle<QComboBox>(w, "CmbModelo");
    cmb->setCurrentIndex(cmb->findData(cod));
    // Called directly so that the cells are built for the chosen model whether or not setting the
    // index from code triggers it.
    w->CmbModeloChange();
    ASSERT_EQ(w->Celulas.size(), 6);
    EXPECT_EQ(w->Celulas[0]->text(), s("OK"));
    // Clears all cells at once; a click on a cell then flips it between "X", left out, and "OK",
    // printed.
    AchaControle<QRadioButton>(w, "RdbDesmarcar")->click();
    EXPECT_EQ(w->Celulas[5]->text(), s("X"));
    w->Celulas[5]->click();
    w->Celulas[0]->click();
    EXPECT_EQ(w->Celulas[5]->text(), s("OK"));
    QList<QPointF> posicoes;
    // Takes the place of the preview and keeps the positions it would have shown.
    w->Visualiza = [&](const TFrmImpEtq& p) {
        for (const auto& e : p.Etiquetas())
            posicoes << e.pos;
    };
    AchaControle<QPushButton>(w, "BtnImprimir")->click();
    const TModeloEtq m = le(cod);
    // The last cell was clicked before the first, yet the labels come in sheet order: cell 0 at
    // row 0, column 0, then cell 5 at row 2, column 1.
    EXPECT_EQ(posicoes, (QList<QPointF>{m.Posicao(0, 0), m.Posicao(2, 1)}));
}

} // namespace
