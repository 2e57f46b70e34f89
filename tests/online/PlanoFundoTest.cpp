// The main window's background composer over a real database: the row a first opening makes, the
// models' warnings, the picture kept as a bitmap, the font text, and "Aplicar alterações" writing
// the picture the main window then shows from its "Fundo" button.
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "principal/FrmMontaPlanoDeFundo.h"
#include "principal/FrmPrincipal.h"
#include "principal/FrmStatusBar.h"
#include "principal/PlanoFundo.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace testes_plano_fundo {

// Both notices are matched whole against the messages the test records, so the "\r" that parts
// their two lines counts as much as the wording: a changed character gives a count of 0 in the
// tests below.
const QString kSemTexto = QStringLiteral("Esse modelo não possui texto.\rCaso queira utilizar um texto ou texto com imagem, "
                                         "clique em: SELECIONE O MODELO - e escolha um que tenha texto.");
const QString kSemImagem = QStringLiteral("Esse modelo não possui uma imagem.\rCaso queira utilizar uma imagem, clique em: "
                                          "SELECIONE O MODELO - e escolha um que tenha imagem");

// Writes a 64 x 48 picture of one colour under a fixed name in the test's own installation folder,
// so a second call replaces the first file. It is a PNG on purpose: the row is later expected to
// hold another format.
QString imagemDeTeste(const TTesteBanco& b, const QColor& cor)
{
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(cor);
    const QString arquivo = b.inst.Caminho(QStringLiteral("foto.png"));
    img.save(arquivo, "PNG");
    return arquivo;
}

TEST(PlanoFundo, AnEmptyTableOpensModelFourWithZavorInTahomaFifteenOnce)
{
    TTesteBanco b;
    {
        // The inner block destroys this first composer before the second one is built, so the
        // second can find its row only in the database.
        TFrmMontaPlanoDeFundo w(*b.dm);
        // Models are numbered from 1 but the group and label arrays from 0, so model 4 is
        // grpMod[3] and lblTexto[3].
        EXPECT_EQ(w.Dados().iModelo, 4);
        EXPECT_EQ(w.ModeloVisivel(), w.grpMod[3]);
        // The window is never shown here, so isVisible() would be false for all five groups;
        // isHidden() tells which ones were hidden explicitly.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(w.grpMod[i]->isHidden(), i != 3) << i;
        const QLabel* t = w.lblTexto[3];
        EXPECT_EQ(t->text(), QStringLiteral("ZAVOR"));
        EXPECT_EQ(t->font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(t->font().pointSize(), 15);
        EXPECT_FALSE(t->font().bold());
        EXPECT_EQ(t->palette().color(QPalette::WindowText), QColor(0x08, 0x00, 0x00));
        EXPECT_TRUE(t->alignment() & Qt::AlignHCenter);
    }
    // A second opening has to reuse the row: an insert on each opening would make the count below
    // 2.
    TFrmMontaPlanoDeFundo outra(*b.dm);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_PLANO_FUNDO")).toInt(), 1);
    const QVariantMap r = b.Linha(QStringLiteral("SELECT * FROM TAB_PLANO_FUNDO"));
    EXPECT_EQ(r.value(QStringLiteral("CM_TXT_FONT")).toString(), QStringLiteral("Tahoma,15,[]"));
    // Six hexadecimal digits with red first: "080000" is the QColor(0x08, 0x00, 0x00) seen on the
    // label above.
    EXPECT_EQ(r.value(QStringLiteral("CM_TXT_COR")).toString(), QStringLiteral("080000"));
    EXPECT_EQ(r.value(QStringLiteral("CM_TXT_ALIGN")).toString(), QStringLiteral("taCenter"));
}

TEST(PlanoFundo, FontTextsRoundTrip)
{
    // The form is family, size, then the styles in brackets. The brackets may hold a comma of
    // their own, so "Arial,20,[fsBold,fsItalic]" cut at every comma would give four pieces, not
    // three.
    const struct {
        const char* texto;
        const char* familia;
        int tamanho;
        bool negrito, italico;
    } casos[] = {
        {"Tahoma,15,[]", "Tahoma", 15, false, false},
        {"Arial,20,[fsBold,fsItalic]", "Arial", 20, true, true},
        {"Verdana,9,[fsItalic]", "Verdana", 9, false, true},
    };
    // Each text is read into a font and that same font is written back, so the spelling and the
    // order of the styles must match exactly, with fsBold before fsItalic.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QFont f = PlanoFundo::Fonte(QString::fromLatin1(c.texto));
        EXPECT_EQ(f.family(), QString::fromLatin1(c.familia));
        EXPECT_EQ(f.pointSize(), c.tamanho);
        EXPECT_EQ(f.bold(), c.negrito);
        EXPECT_EQ(f.italic(), c.italico);
        EXPECT_EQ(PlanoFundo::TextoFonte(f), QString::fromLatin1(c.texto));
    }
}

TEST(PlanoFundo, ModelsWithoutTextOrPictureWarnAndEveryChangeIsKept)
{
    TTesteBanco b;
    TFrmMontaPlanoDeFundo w(*b.dm);
    w.show();
    // Counts how often the picture chooser is called. It must still be 0 after model 1, where
    // Selecionar has to warn before it asks for a file.
    int escolhas = 0;
    w.EscolheImagem = [&] {
        ++escolhas;
        return imagemDeTeste(b, Qt::red);
    };

    // Model 5: each key warns, and still goes in.
    w.SelecionaModelo(5);
    // No save is called between the choice and this query: choosing a model writes it to the row
    // at once.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_MODELO FROM TAB_PLANO_FUNDO")).toInt(), 5);
    w.EdtTexto->setFocus();
    w.EdtTexto->clear();
    QTest::keyClicks(w.EdtTexto, QStringLiteral("SOL"));
    // One warning per typed letter, S, O and L; the clear() before them adds none.
    EXPECT_EQ(b.msg.Textos().count(kSemTexto), 3);
    EXPECT_EQ(w.EdtTexto->text(), QStringLiteral("SOL"));
    QTest::keyClick(w.EdtTexto, Qt::Key_Return);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_TEXTO FROM TAB_PLANO_FUNDO")).toString(), QStringLiteral("SOL"));

    // Model 1: no picture, and no dialog.
    w.SelecionaModelo(1);
    w.Selecionar();
    EXPECT_EQ(b.msg.Textos().count(kSemImagem), 1);
    EXPECT_EQ(escolhas, 0);

    // A file that is no picture: its warning, nothing saved.
    w.SelecionaModelo(2);
    // The name ends in .png but the content is plain text, so only a check of the content itself
    // can refuse it.
    b.inst.Escreve(QStringLiteral("falsa.png"), "isto nao e uma imagem");
    w.EscolheImagem = [&] { return b.inst.Caminho(QStringLiteral("falsa.png")); };
    w.Selecionar();
    EXPECT_EQ(b.msg.Textos().count(QStringLiteral("O arquivo selecionado não é uma imagem válida.")), 1);
    EXPECT_TRUE(b.Valor(QStringLiteral("SELECT CM_IMAGEM FROM TAB_PLANO_FUNDO")).isNull());

    // A picture: kept as a bitmap; "Remover " clears it.
    w.EscolheImagem = [&] { return imagemDeTeste(b, Qt::red); };
    w.Selecionar();
    const QByteArray guardada = b.Valor(QStringLiteral("SELECT CM_IMAGEM FROM TAB_PLANO_FUNDO")).toByteArray();
    // "BM" opens a Windows bitmap, and the chosen file was a PNG, so the picture was converted
    // before it was stored; the next line shows its size was kept.
    EXPECT_TRUE(guardada.startsWith("BM"));
    EXPECT_EQ(QImage::fromData(guardada).size(), QSize(64, 48));

    // Font, colour, alignment and picture options as the row keeps them.
    w.EscolheFonte = [](QFont& f) {
        // The hook stands in for the font dialog: the choice goes back through the reference, and
        // true means it was accepted. The colour hook below works alike.
        f = PlanoFundo::Fonte(QStringLiteral("Arial,20,[fsBold,fsItalic]"));
        return true;
    };
    w.Fonte();
    w.EscolheCor = [](QColor& c) {
        c = QColor(0x12, 0x34, 0x56);
        return true;
    };
    w.CorDeFundo();
    w.CmbAlinhamento->setCurrentIndex(2);
    w.Posta();
    // Nothing is posted after this tick, yet the row read next has "S": the box saves by itself.
    // The proportion option, left alone, stays "N", and the text typed under model 5 has outlived
    // two changes of model.
    w.ChkEsticar->setChecked(true);
    const QVariantMap r = b.Linha(QStringLiteral("SELECT * FROM TAB_PLANO_FUNDO"));
    EXPECT_EQ(r.value(QStringLiteral("CM_TXT_FONT")).toString(), QStringLiteral("Arial,20,[fsBold,fsItalic]"));
    EXPECT_EQ(r.value(QStringLiteral("CM_COR_FUNDO")).toString(), QStringLiteral("123456"));
    EXPECT_EQ(r.value(QStringLiteral("CM_TXT_ALIGN")).toString(), QStringLiteral("taRightJustify"));
    EXPECT_EQ(r.value(QStringLiteral("CM_IMG_STRECH")).toString(), QStringLiteral("S"));
    EXPECT_EQ(r.value(QStringLiteral("CM_IMG_PROPOR")).toString(), QStringLiteral("N"));
    EXPECT_EQ(r.value(QStringLiteral("CM_TEXTO")).toString(), QStringLiteral("SOL"));

    w.Remover();
    EXPECT_TRUE(b.Valor(QStringLiteral("SELECT CM_IMAGEM FROM TAB_PLANO_FUNDO")).isNull());
}

// Acts on the composer once the main window has opened it modally.
void AoAbrirCompositor(const std::function<void(TFrmMontaPlanoDeFundo*)>& acao)
{
    // The button's click() does not return while the composer is open, so the action must be
    // scheduled before it. The timer looks every 5 ms until the active modal window is a composer,
    // and holds its own copy of the action because this function has returned by then.
    auto* t = new QTimer;
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, [t, acao] {
        auto* w = qobject_cast<TFrmMontaPlanoDeFundo*>(QApplication::activeModalWidget());
        if (!w)
            return;
        // Stopped before the action runs, since an event loop inside it would let the timer fire
        // again and repeat the action. The deletion is deferred because this code is running from
        // the timer's own signal.
        t->stop();
        t->deleteLater();
        acao(w);
        // After a "No" the composer is still open, and the click() waiting on it would never
        // return; one that has already closed itself is left alone.
        if (w->isVisible())
            w->reject();
    });
    t->start();
}

TEST(PlanoFundo, TheFundoButtonAppliesTheComposedPictureToTheMainWindow)
{
    TTesteBanco b;
    TfrmPrincipal frm(*b.dm);
    // The test puts the status bar into its panel by hand before the main window is used.
    frm.StatusBar = new TFrmStatusBar(frm.PnlstatusBar);
    frm.PnlstatusBar->layout()->addWidget(frm.StatusBar);
    ASSERT_NE(frm.BtnFundo, nullptr);
    const QString arquivo = b.inst.Caminho(QStringLiteral("IMG_FUNDO.BMP"));

    // No at the question: nothing written, the title label stays.
    AoAbrirCompositor([&](TFrmMontaPlanoDeFundo* w) {
        b.msg.respostas = {false};
        EXPECT_FALSE(w->Aplicar());
    });
    frm.BtnFundo->click();
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(frm.Imgfundo->isHidden());

    // Yes: model 1 on a dark blue background becomes the main window's picture.
    QSize tamanho;
    AoAbrirCompositor([&](TFrmMontaPlanoDeFundo* w) {
        w->SelecionaModelo(1);
        w->EscolheCor = [](QColor& c) {
            c = QColor(0x10, 0x20, 0x60);
            return true;
        };
        w->CorDeFundo();
        b.msg.respostas = {true};
        // Measured before Aplicar, while the composer is open, to be compared with the saved file
        // once the click has returned.
        tamanho = w->ModeloVisivel()->size();
        EXPECT_TRUE(w->Aplicar());
    });
    frm.BtnFundo->click();
    ASSERT_TRUE(QFile::exists(arquivo));
    const QImage img(arquivo);
    EXPECT_EQ(img.size(), tamanho);
    // A bitmap loses no colour, so a pixel near the corner must equal the chosen background
    // exactly.
    EXPECT_EQ(img.pixelColor(1, 1), QColor(0x10, 0x20, 0x60));
    EXPECT_FALSE(frm.Imgfundo->isHidden());
    EXPECT_TRUE(frm.lblFantasia->isHidden());
    EXPECT_EQ(frm.EdtImgFundo->text(), arquivo);

    // "Remover imagem" after its question.
    b.msg.respostas = {false};
    // The handler is called directly: a "No" must leave the file, and the "Yes" after it must
    // delete the file and bring the title label back in place of the picture.
    frm.BtnDelImgClick();
    EXPECT_TRUE(QFile::exists(arquivo));
    b.msg.respostas = {true};
    frm.BtnDelImgClick();
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(frm.Imgfundo->isHidden());
    EXPECT_FALSE(frm.lblFantasia->isHidden());
    ASSERT_NE(frm.popImg, nullptr);
    EXPECT_EQ(frm.popImg->actions().value(0)->text(), QStringLiteral("Remover imagem"));
}

} // namespace testes_plano_fundo
