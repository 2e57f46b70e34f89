// The DANFE header designer: the seeded design of a first opening, the border rule, fonts and
// colours stored in the system's text forms and read back, the pictures CABNFE.bmp / CABNFE.jpg
// written at 315 x 110 from the preview (never half-replaced), and the whole-picture mode.
#include "fiscal/comum/FrmMontCabNFe.h"
#include "fiscal/comum/MontCabNFe.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

namespace {

// Makes a picture of one flat colour. A new QImage has undefined pixels, so the fill is what gives
// it content.
QImage lisaCabNFe(const QColor& cor, const QSize& tamanho)
{
    QImage i(tamanho, QImage::Format_RGB32);
    i.fill(cor);
    return i;
}

// Counts the pixels of the area that pass the test. QRect's bottom() and right() are the last row
// and column inside, hence <=: QRect(8, 5, 301, 13) covers x 8 to 308 and y 5 to 17. The area must
// lie within the picture, because pixelColor has no valid colour to give outside it.
int corCabNFe(const QImage& imagem, const QRect& area, bool (*teste)(const QColor&))
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += teste(imagem.pixelColor(x, y));
    return n;
}
// The margins accept edge-smoothed letters and JPEG rounding as red, while the seeded line colour
// 080000 is far too dark to count.
bool vermelhoCabNFe(const QColor& c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; }
// Judges by grey level, so the very dark red 080000 counts as dark (grey 2). Pure red does too, at
// grey 87, so this test cannot tell a red line from a black one.
bool escuroCabNFe(const QColor& c) { return qGray(c.rgb()) < 100; }

// A file that can't be opened reads as empty, just like a file with no bytes.
QByteArray conteudoCabNFe(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Googletest builds this fixture anew for each test, so every test begins with its own TTesteBanco
// and no design left by another.
class MontCab : public ::testing::Test {
protected:
    TTesteBanco b;

    // The column name is pasted into the SQL because a column can't be a bound parameter. There is
    // no WHERE, which suits a table holding a single design row.
    QVariant coluna(const QString& nome) { return b.Valor(QStringLiteral("SELECT %1 FROM TAB_CAB_ECA_LHO_NFE").arg(nome)); }
    QStringList restos() const
    {
        // Lists leftovers of a picture write, folders included. The finished CABNFE.bmp and
        // CABNFE.jpg have a dot where the pattern wants an underscore, so they don't match.
        return QDir(b.inst.Pasta()).entryList({QStringLiteral("CABNFE_*")}, QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

// Constructing the form is enough to seed the row. The first form lives in its own block and is
// gone before the second opens, which must then find the stored row instead of adding another.
TEST_F(MontCab, FirstOpeningSeedsTheSuggestionOnce)
{
    {
        TFrmMontCabNFE frm(*b.dm);
        const char* const textos[] = {"(Sugestão) Nome da Empresa", "(Sugestão) Logradouro + Nr + complemento",
                                      "(Sugestão) Bairro + Municipio + Estado", "(Sugestão) CEP", "(Sugestão) Telefones",
                                      "(Sugestão) Site", "(Sugestão) e-mail"};
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(frm.EdtTexto[i]->text(), s(textos[i]));
            // Tops run 5, 20, 35 and so on to 95 for the seventh line. Controls are indexed from 0
            // but columns from 1, so index 2 is CM_LN3.
            EXPECT_EQ(frm.SpnTopo[i]->value(), 5 + 15 * i);
            EXPECT_EQ(frm.CmbAlinhamento[i]->currentData().toString(), i == 0 ? QStringLiteral("taCenter") : QStringLiteral("taLeftJustify"));
            const QString n = QString::number(i + 1);
            EXPECT_EQ(coluna(QStringLiteral("CM_LN%1_FONTE").arg(n)).toString(),
                      i == 0 ? QStringLiteral("MS Sans Serif,8,[fsBold]") : QStringLiteral("MS Sans Serif,8,[]"));
            EXPECT_EQ(coluna(QStringLiteral("CM_LN%1_COR").arg(n)).toString(), QStringLiteral("080000"));
        }
        for (int i = 1; i <= 4; ++i) {
            EXPECT_TRUE(coluna(QStringLiteral("CM_LN%1_ROD_TXT").arg(i)).isNull());
            EXPECT_EQ(coluna(QStringLiteral("CM_LN%1_ROD_FONTE").arg(i)).toString(), QStringLiteral("MS Sans Serif,8,[]"));
            EXPECT_EQ(coluna(QStringLiteral("CM_LN%1_ROD_ALI_GN").arg(i)).toString(), QStringLiteral("taLeftJustify"));
        }
        EXPECT_TRUE(coluna(QStringLiteral("CM_BOR_DA")).isNull());
        EXPECT_TRUE(frm.ImgAtual->pixmap().isNull()); // no CABNFE.BMP yet
        // The seeded row is already stored when the form opens, so there is nothing to save or
        // cancel.
        EXPECT_FALSE(frm.BtnSalvar->isEnabled());
        EXPECT_FALSE(frm.BtnCancelar->isEnabled());
        // Line 1 is drawn bold across the top in its very dark red.
        const QImage previa = frm.ImgPrevia->pixmap().toImage();
        EXPECT_EQ(previa.size(), QSize(315, 110));
        EXPECT_GT(corCabNFe(previa, QRect(8, 5, 301, 13), escuroCabNFe), 30);
    }
    TFrmMontCabNFE outra(*b.dm);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAB_ECA_LHO_NFE")).toInt(), 1);
    EXPECT_EQ(coluna(QStringLiteral("CM_COD_CAB_NFE")).toInt(), 1);
}

// Each width is confirmed with Return and the row is read straight away, with no click on save.
// The widths go up and back down, so a border drawn for one case has to disappear in the next.
TEST_F(MontCab, BorderWidthIsNeverNegativeAndDecidesTheBorder)
{
    TFrmMontCabNFE frm(*b.dm);
    frm.show();
    const struct {
        int largura;
        int gravada;
        const char* borda;
        int moldura; // dark pixels in from the left edge of the preview
    } casos[] = {{-3, 0, "N", 0}, {2, 2, "S", 2}, {0, 0, "N", 0}, {1, 1, "S", 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.largura);
        frm.EdtLrgBrd->setFocus();
        frm.EdtLrgBrd->setValue(c.largura);
        QTest::keyClick(frm.EdtLrgBrd, Qt::Key_Return);
        EXPECT_EQ(coluna(QStringLiteral("CM_LRG_BRD")).toInt(), c.gravada);
        EXPECT_EQ(coluna(QStringLiteral("CM_BOR_DA")).toString(), QString::fromLatin1(c.borda));
        EXPECT_EQ(frm.EdtLrgBrd->value(), c.gravada);
        const QImage previa = frm.ImgPrevia->pixmap().toImage();
        // Row 60 is sampled at x 0 to 3. With width 2, x 0 and 1 must be dark and x 2 and 3 light,
        // so a border too thin or too thick both fail.
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(escuroCabNFe(previa.pixelColor(x, 60)), x < c.moldura) << x;
    }
}

TEST_F(MontCab, FontsColoursAndAlignmentAreStoredAndReadBack)
{
    {
        TFrmMontCabNFE frm(*b.dm);
        frm.show();
        // A font alone waits for the next save; the alignment too.
        QFont f(QStringLiteral("DejaVu Sans"), 20);
        f.setBold(true);
        f.setItalic(true);
        frm.MudaFonteLinha(2, f, QColor(0xFF, 0x00, 0x00));
        frm.CmbAlinhamento[2]->setCurrentIndex(2);
        // setCurrentIndex doesn't emit activated, which Qt keeps for a choice made by the user, so
        // the test emits it itself.
        emit frm.CmbAlinhamento[2]->activated(2);
        EXPECT_EQ(coluna(QStringLiteral("CM_LN3_FONTE")).toString(), QStringLiteral("MS Sans Serif,8,[]"));
        EXPECT_TRUE(frm.BtnSalvar->isEnabled());
        // The font shows at once, cut to the line's box 13 pixels high.
        const QImage previa = frm.ImgPrevia->pixmap().toImage();
        EXPECT_GT(corCabNFe(previa, QRect(87, 35, 222, 13), vermelhoCabNFe), 20);
        // Nothing red may appear below the box (y 48 on) or, in the next check, above it (y 0 to
        // 34). Unclipped 20-point letters would spill into the neighbouring lines.
        EXPECT_EQ(corCabNFe(previa, QRect(0, 48, 315, 62), vermelhoCabNFe), 0);
        EXPECT_EQ(corCabNFe(previa, QRect(0, 0, 315, 35), vermelhoCabNFe), 0);

        // A second font while the row has changes is saved at once, with the first.
        QFont sublinhada(QStringLiteral("Liberation Serif"), 9);
        sublinhada.setUnderline(true);
        sublinhada.setStrikeOut(true);
        // Three different components show a swapped order in the stored text, and 0x0C shows a
        // lost leading zero: the result must be 12AB0C.
        frm.MudaFonteLinha(6, sublinhada, QColor(0x12, 0xAB, 0x0C));
        EXPECT_FALSE(frm.BtnSalvar->isEnabled());
    }
    // The form is destroyed by now, so these values can only come from the database.
    EXPECT_EQ(coluna(QStringLiteral("CM_LN3_FONTE")).toString(), QStringLiteral("DejaVu Sans,20,[fsBold,fsItalic]"));
    EXPECT_EQ(coluna(QStringLiteral("CM_LN3_COR")).toString(), QStringLiteral("FF0000"));
    EXPECT_EQ(coluna(QStringLiteral("CM_LN3_ALI_GN")).toString(), QStringLiteral("taRightJustify"));
    EXPECT_EQ(coluna(QStringLiteral("CM_LN7_FONTE")).toString(), QStringLiteral("Liberation Serif,9,[fsUnderline,fsStrikeOut]"));
    EXPECT_EQ(coluna(QStringLiteral("CM_LN7_COR")).toString(), QStringLiteral("12AB0C"));

    // Loads the design without a form, so the stored text is checked apart from any control.
    TMontCabNFe lida(*b.dm);
    lida.CarregaCab();
    EXPECT_EQ(lida.Cabecalho.linhas[2].fonte, QStringLiteral("DejaVu Sans,20,[fsBold,fsItalic]"));
    // Read back into the preview: a short text ends at the right of its box.
    b.Sql(QStringLiteral("UPDATE TAB_CAB_ECA_LHO_NFE SET CM_LN3_TXT = 'ABC'"));
    // The seeded text is long and would hide the alignment; ABC leaves most of the box empty.
    // Aligned right, it must leave red within x 249 to 308 and none within x 87 to 236.
    TFrmMontCabNFE outra(*b.dm);
    EXPECT_EQ(outra.CmbAlinhamento[2]->currentData().toString(), QStringLiteral("taRightJustify"));
    const QImage previa = outra.ImgPrevia->pixmap().toImage();
    EXPECT_GT(corCabNFe(previa, QRect(249, 35, 60, 13), vermelhoCabNFe), 20);
    EXPECT_EQ(corCabNFe(previa, QRect(87, 35, 150, 13), vermelhoCabNFe), 0);
}

TEST_F(MontCab, UpdateWritesBothPicturesAsThePreviewAndClosingLeavesThem)
{
    TFrmMontCabNFE frm(*b.dm);
    frm.show();
    // Answers are queued before the click that raises the question. With No, neither the question
    // nor the click may create a picture.
    b.msg.respostas << false;
    frm.BtnAtualizar->click();
    EXPECT_EQ(b.msg.ditas.last().texto,
              s("O cabeçalho da NF-e em uso será substituído pelo cabeçalho da NF-e em montagem. Deseja continuar?"));
    EXPECT_FALSE(b.inst.Existe(QStringLiteral("CABNFE.bmp")));

    DigitaEm(frm.EdtTexto[0], QStringLiteral("AUTO PECAS LTDA"));
    b.msg.respostas << true;
    frm.BtnAtualizar->click();
    for (const char* nome : {"CABNFE.bmp", "CABNFE.jpg"}) {
        QImageReader leitor(b.inst.Caminho(QString::fromLatin1(nome)));
        EXPECT_EQ(leitor.size(), QSize(315, 110)) << nome;
    }
    // Both sides are brought to one format so that only pixels are compared. BMP loses nothing and
    // must match exactly; JPEG is lossy, so only its size is checked.
    const QImage gravada = QImage(b.inst.Caminho(QStringLiteral("CABNFE.bmp"))).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(gravada, frm.ImgPrevia->pixmap().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(frm.ImgAtual->pixmap().isNull());
    EXPECT_TRUE(restos().isEmpty()) << restos().join(QLatin1Char(' ')).toStdString();

    // A changed design closed with Yes saves the row; the pictures stay as they were.
    const QByteArray jpg = conteudoCabNFe(b.inst.Caminho(QStringLiteral("CABNFE.jpg")));
    DigitaEm(frm.EdtTexto[1], QStringLiteral("RUA DAS FLORES, 10"));
    b.msg.respostas << true;
    frm.reject();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(b.msg.ditas.last().texto, s("As alterações na montagem de cabeçalho da NF-e não foram salvas. Deseja salvar as alterações?"));
    EXPECT_EQ(coluna(QStringLiteral("CM_LN2_TXT")).toString(), QStringLiteral("RUA DAS FLORES, 10"));
    // The design has changed since the pictures were written, so a rewrite on closing would show
    // up as different bytes.
    EXPECT_EQ(conteudoCabNFe(b.inst.Caminho(QStringLiteral("CABNFE.jpg"))), jpg);
}

TEST_F(MontCab, AFailedWriteKeepsTheOldPictures)
{
    TFrmMontCabNFE frm(*b.dm);
    b.msg.respostas << true;
    ASSERT_TRUE(frm.Dados.AtualizaCabecalho());
    const QByteArray bmpAntigo = conteudoCabNFe(CabecalhoNFe::CaminhoBmp());
    const QByteArray jpgAntigo = conteudoCabNFe(CabecalhoNFe::CaminhoJpg());
    ASSERT_FALSE(bmpAntigo.isEmpty());
    // The design must differ from the written pictures, or a wrongly replaced file could pass for
    // the old one.
    frm.Dados.Cabecalho.linhas[0].texto = QStringLiteral("OUTRO NOME");

    // Each picture is blocked in turn because the two must change together: when only one can't be
    // replaced, the other has to keep its old bytes too.
    for (const char* bloqueado : {"CABNFE.bmp", "CABNFE.jpg"}) {
        SCOPED_TRACE(bloqueado);
        // The old file is set aside and a folder takes its name: it cannot be replaced.
        const QString guardado = b.inst.Caminho(QStringLiteral("guardado"));
        ASSERT_TRUE(QFile::rename(b.inst.Caminho(QString::fromLatin1(bloqueado)), guardado));
        // The inner folder keeps the blocking folder from being empty, so it can't simply be
        // removed or replaced by a file.
        ASSERT_TRUE(QDir(b.inst.Pasta()).mkpath(QString::fromLatin1(bloqueado) + QStringLiteral("/dentro")));
        b.msg.respostas << true;
        EXPECT_FALSE(frm.Dados.AtualizaCabecalho());
        EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Não foi possível gravar o cabeçalho da NF-e; o cabeçalho anterior foi mantido.")));
        // The folder goes first, since QFile::rename doesn't overwrite and the name would still be
        // taken.
        ASSERT_TRUE(QDir(b.inst.Caminho(QString::fromLatin1(bloqueado))).removeRecursively());
        ASSERT_TRUE(QFile::rename(guardado, b.inst.Caminho(QString::fromLatin1(bloqueado))));
        EXPECT_EQ(conteudoCabNFe(CabecalhoNFe::CaminhoBmp()), bmpAntigo);
        EXPECT_EQ(conteudoCabNFe(CabecalhoNFe::CaminhoJpg()), jpgAntigo);
        EXPECT_TRUE(restos().isEmpty()) << restos().join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(MontCab, WholePictureModeShowsOnlyThatPicture)
{
    TFrmMontCabNFE frm(*b.dm);
    frm.show();
    const QString arquivo = b.inst.Caminho(QStringLiteral("inteira.png"));
    // The picture has exactly the header's size, so no scaling or margin can explain a pixel that
    // isn't red.
    ASSERT_TRUE(lisaCabNFe(Qt::red, QSize(315, 110)).save(arquivo));
    frm.ChkUsaImg->click();
    EXPECT_EQ(coluna(QStringLiteral("CM_USA_IMG")).toString(), QStringLiteral("S"));
    frm.SelecionaImagem(arquivo);
    EXPECT_TRUE(frm.BtnSalvar->isEnabled());
    b.msg.respostas << true;
    frm.BtnSalvar->click(); // the pictures, then the row
    EXPECT_FALSE(frm.BtnSalvar->isEnabled());
    EXPECT_FALSE(coluna(QStringLiteral("CM_IMG_TOT")).toByteArray().isEmpty());

    // The box starts one pixel in: the rest of the header is the picture, no line, no logo.
    const QImage jpg(b.inst.Caminho(QStringLiteral("CABNFE.jpg")));
    ASSERT_EQ(jpg.size(), QSize(315, 110));
    // The area holds 313 * 110 = 34430 pixels and 33804 must be red, which leaves room for two
    // rows at the edges but not for a line of text or a logo.
    EXPECT_GE(corCabNFe(jpg, QRect(2, 0, 313, 110), vermelhoCabNFe), 313 * 108);

    // An unreadable file changes nothing and says so; removing twice changes nothing more.
    b.inst.Escreve(QStringLiteral("logo.png"), "nada de imagem");
    frm.SelecionaLogo(b.inst.Caminho(QStringLiteral("logo.png")));
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Não foi possível abrir a imagem")));
    EXPECT_FALSE(frm.Dados.Modificado());
    // No logo was loaded, so removing it must not mark the design as changed.
    frm.BtnRemLogo->click();
    EXPECT_FALSE(frm.Dados.Modificado());
    frm.BtnRemImg->click();
    EXPECT_TRUE(frm.Dados.Modificado());
    // Cancelling the removal brings back the stored picture, so the next step switches the mode
    // off with a picture still there.
    frm.BtnCancelar->click();
    EXPECT_FALSE(frm.Dados.Cabecalho.imagem.isEmpty());

    // Switched off again: the lines and the logo come back.
    frm.ChkUsaImg->click();
    EXPECT_EQ(coluna(QStringLiteral("CM_USA_IMG")).toString(), QStringLiteral("N"));
    // The picture is still kept in the design, so a count of zero shows that the mode alone
    // decides whether it is drawn.
    EXPECT_EQ(corCabNFe(frm.ImgPrevia->pixmap().toImage(), QRect(0, 0, 315, 110), vermelhoCabNFe), 0);
}

} // namespace
