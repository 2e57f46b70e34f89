// The report layer: bands, groups, totals, page numbers and formats read back from the PDF; the
// page set-up; the header picture; the PDF path and replace rules; the preview; the company sheet.
#include "database/Sql.h"
#include "reports/FrmDMImpCadEmpresa.h"
#include "reports/Relatorio.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"
#include "support/Previa.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTimer>
#include <QWindow>
#include <QTest>

#include <gtest/gtest.h>
#include <QSqlError>

namespace {

// Width and height of the first page in points.
QSizeF tamanhoPdf(const QString& caminho)
{
    // pdfinfo prints a line such as "Page size: 595 x 842 pts", and the two captured numbers
    // become the size. When nothing matches, the default QSizeF is -1 x -1, so a caller's
    // comparison with a real page size fails instead of passing by chance.
    const QString info = Pdf::Roda(QStringLiteral("pdfinfo"), {caminho});
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Takes the page count from pdfinfo. A result of -1 means that no count could be read, and it can
// never equal a real count.
int paginasInfo(const QString& caminho)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+([0-9]+)")).match(Pdf::Roda(QStringLiteral("pdfinfo"), {caminho}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A file that cannot be opened gives the same empty array as an empty file. The callers compare
// with text that is not empty, so a missing file fails their check.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sales of three customers, thirty a piece, one a day from 01/01/2017, the i-th worth i x 100,25.
const char* const kVendas = R"(
WITH RECURSIVE N (I) AS (SELECT 1 FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 90)
SELECT CAST('CLIENTE ' || ((I - 1) / 30 + 1) AS VARCHAR(20)) AS CLIENTE,
       DATEADD(DAY, I - 1, DATE '2017-01-01') AS DATA,
       CAST(I * 100.25 AS NUMERIC(18,2)) AS VALOR
FROM N)";

// Positions and sizes are millimetres inside the margins: A4 is 210 wide, less 10 on each side,
// which leaves the 190 where the rule under the column titles ends. The tests rely on the wording
// here, on the x and largura shared by a column's title, values and totals, and on the band
// heights, which decide the page count.
const char* const kLayoutVendas = R"({
  "descricao": "Vendas por cliente",
  "pagina": {"papel": "A4", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "fonte": {"familia": "Arial", "tamanho": 9},
  "titulo": {"altura": 20, "itens": [
    {"tipo": "texto", "texto": "RELATÓRIO DE VENDAS", "altura": 10, "alinhamento": "centro", "fonte": {"tamanho": 14, "negrito": true}},
    {"tipo": "parametro", "parametro": "periodo", "y": 10, "altura": 8, "alinhamento": "centro"}]},
  "cabecalhoColunas": {"altura": 8, "itens": [
    {"tipo": "texto", "texto": "Data", "x": 20, "largura": 30, "fonte": {"negrito": true}},
    {"tipo": "texto", "texto": "Valor", "x": 60, "largura": 40, "alinhamento": "direita", "fonte": {"negrito": true}},
    {"tipo": "linha", "x": 0, "y": 7.5, "x2": 190, "y2": 7.5}]},
  "grupos": [{"campo": "CLIENTE",
    "cabecalho": {"altura": 8, "itens": [{"tipo": "campo", "campo": "CLIENTE", "fonte": {"negrito": true}}]},
    "rodape": {"altura": 8, "itens": [
      {"tipo": "texto", "texto": "Total do cliente", "x": 20, "largura": 30},
      {"tipo": "total", "funcao": "soma", "campo": "VALOR", "formato": "#,##0.00", "x": 60, "largura": 40, "alinhamento": "direita"},
      {"tipo": "total", "funcao": "contagem", "formato": "0 vendas", "x": 110, "largura": 30}]}}],
  "detalhe": {"altura": 6, "itens": [
    {"tipo": "campo", "campo": "DATA", "formato": "DD/MM/YYYY", "x": 20, "largura": 30},
    {"tipo": "campo", "campo": "VALOR", "formato": "#,##0.00", "x": 60, "largura": 40, "alinhamento": "direita"}]},
  "resumo": {"altura": 10, "itens": [
    {"tipo": "caixa", "altura": 9},
    {"tipo": "texto", "texto": "Total geral", "x": 20, "largura": 30, "fonte": {"negrito": true}},
    {"tipo": "total", "funcao": "soma", "campo": "VALOR", "formato": "#,##0.00", "x": 60, "largura": 40, "alinhamento": "direita"}]},
  "rodapePagina": {"altura": 8, "itens": [
    {"tipo": "texto", "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"}]}
})";

// The caller owns the returned model. It reads through the connection of b, so it must be
// destroyed before b; the tests get this by declaring its unique_ptr after b. A failed query is
// reported with EXPECT, because ASSERT cannot be used in a function that returns a value.
QSqlQueryModel* modeloVendas(TTesteBanco& b)
{
    auto* m = new QSqlQueryModel;
    m->setQuery(QString::fromLatin1(kVendas), b.dm->DBAUTO());
    EXPECT_FALSE(m->lastError().isValid()) << m->lastError().text().toStdString();
    return m;
}

// Shared by the PDF and the printer output, so both are held to the same text. It has to return
// void for the ASSERT below, and a failure there leaves this function but not the test that called
// it.
void confereVendas(const QStringList& paginas)
{
    // Must stop here on a wrong count, since the loop below indexes pages 0 to 2.
    ASSERT_EQ(paginas.size(), 3);
    // A customer's rows can run over a page break, so the order and the counts are checked on the
    // text of all pages joined.
    const QString tudo = paginas.join(QString());
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k + 1);
        const QString& p = paginas[k];
        EXPECT_TRUE(p.contains(QStringLiteral("Página %1 de 3").arg(k + 1)));
        // Column titles on every page, the title and the summary once.
        EXPECT_TRUE(p.contains(QRegularExpression(QStringLiteral("Data\\s+Valor"))));
        // Comparing contains() with k == 0 checks two things at once: the text is on the first
        // page, and it is absent from the other two.
        EXPECT_EQ(p.contains(QStringLiteral("RELATÓRIO DE VENDAS")), k == 0);
        EXPECT_EQ(p.contains(QStringLiteral("Janeiro a março de 2017")), k == 0);
        EXPECT_EQ(p.contains(QStringLiteral("Total geral")), k == 2);
    }
    // Dates and money in the system's formats; the 10th sale is 1.002,50 on 10/01/2017.
    EXPECT_TRUE(tudo.contains(QRegularExpression(QStringLiteral("10/01/2017\\s+1\\.002,50"))));
    // The last row: 31 + 28 + 31 = 90 days bring the date to 31/03/2017, and 90 x 100,25 =
    // 9.022,50.
    EXPECT_TRUE(tudo.contains(QRegularExpression(QStringLiteral("31/03/2017\\s+9\\.022,50"))));
    // Each customer under its header, closed by its own total and count, in order.
    const QStringList ordem = {QStringLiteral("CLIENTE 1"), QStringLiteral("Total do cliente"),
                               QStringLiteral("46.616,25"), QStringLiteral("30 vendas"),
                               QStringLiteral("CLIENTE 2"), QStringLiteral("136.841,25"),
                               QStringLiteral("CLIENTE 3"), QStringLiteral("227.066,25"),
                               QStringLiteral("Total geral"), QStringLiteral("410.523,75")};
    qsizetype desde = 0;
    for (const QString& t : ordem) {
        // A text that is not found leaves the starting point alone, so the ones after it are still
        // checked and reported on their own.
        const qsizetype i = tudo.indexOf(t, desde);
        EXPECT_GE(i, 0) << t.toStdString();
        if (i >= 0)
            desde = i + t.size();
    }
    // The ordered list names the group footer's texts just once, so the counts make sure that all
    // three customers got one, and that a page break did not repeat or drop any.
    EXPECT_EQ(tudo.count(QStringLiteral("Total do cliente")), 3);
    EXPECT_EQ(tudo.count(QStringLiteral("30 vendas")), 3);
}

} // namespace

TEST(Relatorio, BandsGroupsTotalsAndPageNumbersReadBackFromThePdf)
{
    TTesteBanco b;
    std::unique_ptr<QSqlQueryModel> modelo(modeloVendas(b));
    // Given a QByteArray, the constructor takes the layout's JSON itself; given a QString, it
    // takes the name of a layout, as in LayoutMistakesAreNamed.
    TRelatorio r(*b.dm, QByteArray(kLayoutVendas));
    ASSERT_TRUE(r.Valido()) << r.Erro().toStdString();
    r.DefineDados(TDadosRelatorio::DoModelo(*modelo));
    ASSERT_EQ(r.Dados().Linhas(), 90); // every row, past the model's first fetch
    r.DefineParametro(QStringLiteral("periodo"), QStringLiteral("Janeiro a março de 2017"));
    // The bands explain the three pages. Of 297 mm, the margins leave 277 and the page footer 269.
    // Title and column titles leave 241 on page one; column titles alone leave 261 on page two.
    // The rows need 90 x 6 = 540, the three groups 3 x 16 = 48 and the summary 10, in all 598, so
    // about 96 mm go on to page three. A changed band height can change this count.
    EXPECT_EQ(r.Paginas(), 3);

    const QString pdf = b.inst.Caminho(QStringLiteral("vendas.pdf"));
    // GeraPDF tells success by its return value and leaves the reason for a failure in Erro(),
    // which is why that text goes into the message.
    ASSERT_TRUE(r.GeraPDF(pdf)) << r.Erro().toStdString();
    confereVendas(Pdf::Paginas(pdf));
    // Laid out as on paper, the right-aligned values end where their column's title ends.
    const QString primeira = Pdf::Paginas(pdf, Pdf::TLeitura::ComoNoPapel).value(0);
    // In this reading the columns are kept apart by runs of spaces, so the place of a match in its
    // line stands for its place on the paper. The value pattern ends at the two decimals, the
    // right edge of the number.
    const QRegularExpression titulo(QStringLiteral("Data +Valor")), valor(QStringLiteral("\\d\\d/\\d\\d/2017 +[0-9.]+,\\d\\d"));
    // Starts at -1 so that a sale found before the column titles could not pass the comparison
    // below, as no match ends at -1.
    int fimTitulo = -1, valores = 0;
    for (const QString& linha : primeira.split(QLatin1Char('\n'))) {
        // Remembers the character column where "Valor" ends. Title and values share x 60, largura
        // 40 and right alignment in the layout, so the values must end in that same column.
        if (const auto m = titulo.match(linha); m.hasMatch())
            fimTitulo = int(m.capturedEnd());
        else if (const auto v = valor.match(linha); v.hasMatch()) {
            ++valores;
            EXPECT_EQ(int(v.capturedEnd()), fimTitulo) << linha.toStdString() << "\n" << primeira.toStdString();
        }
    }
    // Without this check and the next, a page on which neither pattern matched would pass, as the
    // loop would have compared nothing.
    EXPECT_GT(fimTitulo, 0) << primeira.toStdString();
    // The first customer alone puts 30 rows on this page: header 8 and rows 180 mm, within the 241
    // mm available.
    EXPECT_GT(valores, 20);

    // The printer draws the very same pages.
    QPrinter impressora(QPrinter::HighResolution);
    // With the PDF format set, QPrinter writes to the named file and needs no printing device, so
    // the printing path can be read back like any other PDF.
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(b.inst.Caminho(QStringLiteral("impressora.pdf")));
    // This overload draws on the printer it is given. The one without arguments shows the print
    // dialog first, as PrintDialogCancelledPrintsNothing relies on.
    ASSERT_TRUE(r.Imprime(impressora)) << r.Erro().toStdString();
    confereVendas(Pdf::Paginas(b.inst.Caminho(QStringLiteral("impressora.pdf"))));
}

TEST(Relatorio, EmptyDataStillPrintsTitleAndSummary)
{
    TTesteBanco b;
    // No rows but three columns: the header labels carry the field names that the layout refers
    // to.
    QStandardItemModel vazio(0, 3);
    vazio.setHorizontalHeaderLabels({QStringLiteral("CLIENTE"), QStringLiteral("DATA"), QStringLiteral("VALOR")});
    // The layout's "periodo" parameter is left undefined here, and the report must still come out.
    TRelatorio r(*b.dm, QByteArray(kLayoutVendas));
    r.DefineDados(TDadosRelatorio::DoModelo(vazio));
    const QString pdf = b.inst.Caminho(QStringLiteral("vazio.pdf"));
    ASSERT_TRUE(r.GeraPDF(pdf)) << r.Erro().toStdString();
    const QStringList paginas = Pdf::Paginas(pdf);
    // Title, column titles, summary and page footer fit on one page, and having no rows must not
    // mean having no page.
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("RELATÓRIO DE VENDAS")));
    // A sum over no rows is zero and goes through the same number format, so it prints as 0,00 and
    // not as a blank.
    EXPECT_TRUE(paginas[0].contains(QRegularExpression(QStringLiteral("Total geral\\s+0,00"))));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("Página 1 de 1")));
    // No row means that no group was opened, so neither must a group footer be printed.
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Total do cliente")));
}

TEST(Relatorio, PageSetUp)
{
    // Twenty rows of 5 mm between a 10 mm title and a 10 mm summary, a 5 mm page footer.
    const QString corpo = QStringLiteral(R"(,
      "titulo": {"altura": 10, "itens": [{"tipo": "texto", "texto": "CUPOM"}]},
      "detalhe": {"altura": 5, "itens": [{"tipo": "campo", "campo": "N"}]},
      "resumo": {"altura": 10, "itens": [{"tipo": "total", "funcao": "contagem"}]},
      "rodapePagina": {"altura": 5, "itens": [{"tipo": "texto", "texto": "{pagina}/{paginas}"}]}})");
    // pagina is the JSON object for the layout's "pagina" key; the two sizes are what pdfinfo must
    // report for it.
    struct Caso {
        const char* pagina;
        double largura, altura; // points
    };
    // A roll has a width but no altura, so the page is as long as its content: margin 3, title 10,
    // twenty rows of 5, summary 10, footer 5, margin 3, in all 131 mm. At 72 points to 25.4 mm
    // that is about 371 points.
    const double bobina = (3 + 10 + 20 * 5 + 10 + 5 + 3) * 72 / 25.4;
    const Caso casos[] = {
        {R"({"papel": "A4"})", 595, 842},
        {R"({"papel": "A4", "orientacao": "paisagem"})", 842, 595},
        {R"({"papel": "Carta"})", 612, 792},
        {R"({"papel": "Personalizado", "largura": 100, "altura": 150, "margens": {"esquerda": 5, "topo": 5, "direita": 5, "base": 5}})",
         100 * 72 / 25.4, 150 * 72 / 25.4},
        {R"({"papel": "Bobina", "largura": 80, "margens": {"esquerda": 3, "topo": 3, "direita": 3, "base": 3}})",
         80 * 72 / 25.4, bobina},
    };
    TTesteBanco b;
    // Built once and given to each case's report, so the page set-up is the one thing that differs
    // between cases.
    QList<QVariantMap> linhas;
    for (int i = 1; i <= 20; ++i)
        linhas << QVariantMap{{QStringLiteral("N"), i}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pagina);
        // The layout is put together from three pieces: the opening with the "pagina" key, the
        // case's object, and corpo, which begins with the comma after that object and ends with
        // the brace that closes the whole.
        TRelatorio r(*b.dm, (QStringLiteral(R"({"pagina": )") + QString::fromLatin1(c.pagina) + corpo).toUtf8());
        ASSERT_TRUE(r.Valido()) << r.Erro().toStdString();
        r.DefineDados(TDadosRelatorio::DasLinhas(linhas));
        const QString pdf = b.inst.Caminho(QStringLiteral("pagina.pdf"));
        // The cases write to the same name, and GeraPDF asks before it replaces a file. Removing
        // the last case's file keeps that question out of this test.
        QFile::remove(pdf);
        ASSERT_TRUE(r.GeraPDF(pdf)) << r.Erro().toStdString();
        const QSizeF t = tamanhoPdf(pdf);
        // One point of tolerance covers the rounding: A4 is really 595.28 x 841.89 points.
        EXPECT_NEAR(t.width(), c.largura, 1.0);
        EXPECT_NEAR(t.height(), c.altura, 1.0);
        // The content needs 10 + 100 + 10 + 5 = 125 mm. The custom page has 150 - 5 - 5 = 140 mm
        // for it, and the roll grows to fit, so a second page means that a height was worked out
        // wrongly.
        EXPECT_EQ(paginasInfo(pdf), 1);
        const QString texto = Pdf::Paginas(pdf).join(QString());
        EXPECT_TRUE(texto.contains(QStringLiteral("CUPOM")));
        EXPECT_TRUE(texto.contains(QStringLiteral("1/1")));
    }
}

// Formata is static, so the format rules can be tested without a database, a layout or rows.
TEST(Relatorio, ValuesInTheSystemsFormats)
{
    // The hour, minute and second have one digit each, so the expected "08:05:09" also shows that
    // they are padded with a zero.
    const QDateTime momento(QDate(2017, 5, 22), QTime(8, 5, 9));
    struct Caso {
        QVariant valor;
        const char* formato;
        const char* esperado;
    };
    // What the rows settle: a half rounds away from zero (-0.005 gives -0,01); text holding a
    // number is formatted as one, whether its decimal mark is a comma or a point; an empty format
    // falls back on the value's type; a null gives empty text, not zero; and text that is no
    // number passes through unchanged.
    const Caso casos[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {-0.005, "#,##0.00", "-0,01"},
        {QStringLiteral("1234,5"), "#,##0.00", "1.234,50"},
        {QStringLiteral("12.5"), "#,##0.00", "12,50"},
        {QDate(2017, 5, 2), "DD/MM/YYYY", "02/05/2017"},
        {QDate(2017, 5, 2), "", "02/05/2017"},
        {QStringLiteral("02/05/2017"), "DD/MM/YYYY", "02/05/2017"},
        {momento, "dd/mm/yy hh:mm", "22/05/17 08:05"}, // "mm" after the hour is minutes
        {momento, "hh:nn:ss", "08:05:09"},
        {momento, "'Emitido em' DD/MM/YYYY", "Emitido em 22/05/2017"},
        {12.5, "", "12,5"},
        {QVariant(), "#,##0.00", ""},
        {QStringLiteral("N/D"), "#,##0.00", "N/D"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TRelatorio::Formata(c.valor, QString::fromLatin1(c.formato)), QString::fromUtf8(c.esperado))
            << c.formato << " " << c.valor.toString().toStdString();
}

// Whatever family a layout names, the PDF embeds the program's own (ui/Aplicacao.h), so its
// text is laid out alike on every machine.
TEST(Relatorio, ThePdfEmbedsTheProgramsFontWhateverFamilyTheLayoutNames)
{
    // A false result ends the test here, before the fonts named in the PDF are judged.
    ASSERT_TRUE(FontesDoPrograma());
    TTesteBanco b;
    // Four families at different heights of one band, one of them in bold, so the bold face is
    // looked at as well as the regular one.
    TRelatorio r(*b.dm, QByteArray(R"({
      "pagina": {"papel": "A4"},
      "titulo": {"altura": 40, "itens": [
        {"tipo": "texto", "texto": "ARIAL", "altura": 8, "fonte": {"familia": "Arial"}},
        {"tipo": "texto", "texto": "TAHOMA", "y": 10, "altura": 8, "fonte": {"familia": "Tahoma", "negrito": true}},
        {"tipo": "texto", "texto": "VERDANA", "y": 20, "altura": 8, "fonte": {"familia": "Verdana"}},
        {"tipo": "texto", "texto": "MS SANS SERIF", "y": 30, "altura": 8, "fonte": {"familia": "MS Sans Serif"}}]}
    })"));
    ASSERT_TRUE(r.Valido()) << r.Erro().toStdString();
    const QString pdf = b.inst.Caminho(QStringLiteral("fontes.pdf"));
    ASSERT_TRUE(r.GeraPDF(pdf)) << r.Erro().toStdString();
    // simplified() turns line breaks and runs of spaces into single spaces, so this compares the
    // words and their order from top to bottom, not the spacing.
    EXPECT_EQ(Pdf::Texto(pdf).simplified(), QStringLiteral("ARIAL TAHOMA VERDANA MS SANS SERIF"));
    // Two heading lines, then one line per font: "ABCDEF+LiberationSans-Bold TrueType ...".
    const QStringList linhas =
        Pdf::Roda(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    // With no fonts listed, the loop below would check nothing and the test would pass.
    ASSERT_FALSE(linhas.isEmpty());
    // Font names inside a PDF have no spaces, so the family name is compared without its own.
    const QString familia = QString::fromLatin1(TAplicacao::kFamiliaSans).remove(QLatin1Char(' '));
    // From "ABCDEF+LiberationSans-Bold TrueType ..." the first section keeps the name up to the
    // space and the second drops the subset prefix, which leaves "LiberationSans-Bold". Comparing
    // just the start accepts any style of the family. A name without a "+" stays whole.
    for (const QString& l : linhas)
        EXPECT_TRUE(l.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('+'), -1).startsWith(familia)) << l.toStdString();
}

TEST(Relatorio, PdfPathGetsItsEndingAndKeepsItsCase)
{
    // The ending counts in any mix of case and is then left as typed; otherwise ".PDF" is added.
    // Just the end of the file name decides: a folder called pasta.pdf does not count, nor does a
    // ".pdf" followed by ".bak".
    const std::pair<const char*, const char*> casos[] = {
        {"/tmp/relatorio", "/tmp/relatorio.PDF"},
        {"/tmp/Relatorio.pdf", "/tmp/Relatorio.pdf"},
        {"/tmp/RELATORIO.PDF", "/tmp/RELATORIO.PDF"},
        {"/tmp/relatorio.Pdf", "/tmp/relatorio.Pdf"},
        {"/tmp/pasta.pdf/ficha", "/tmp/pasta.pdf/ficha.PDF"},
        {"/tmp/ficha.pdf.bak", "/tmp/ficha.pdf.bak.PDF"},
    };
    for (const auto& [dado, esperado] : casos)
        EXPECT_EQ(TRelatorio::CaminhoPDF(QString::fromLatin1(dado)), QString::fromLatin1(esperado));
}

TEST(Relatorio, ExistingFileIsReplacedOnlyWhenTheUserAgreesAndOnlyByAWholeReport)
{
    TTesteBanco b;
    // The known content "antigo" lets the later checks tell an untouched file from a rewritten
    // one.
    b.inst.Escreve(QStringLiteral("saida/vendas.PDF"), "antigo");
    const QString pdf = b.inst.Caminho(QStringLiteral("saida/vendas.PDF"));
    std::unique_ptr<QSqlQueryModel> modelo(modeloVendas(b));
    TRelatorio r(*b.dm, QByteArray(kLayoutVendas));
    r.DefineDados(TDadosRelatorio::DoModelo(*modelo));

    // respostas holds the answer to the coming question, here a refusal. The path below has no
    // ending, so the question also shows that the existing file is looked for under the completed
    // name, vendas.PDF.
    b.msg.respostas = {false};
    EXPECT_FALSE(r.GeraPDF(b.inst.Caminho(QStringLiteral("saida/vendas"))));
    EXPECT_EQ(le(pdf), QByteArray("antigo"));
    // Asked once, and a refusal is not followed by any further message. The ASSERT also guards the
    // indexing below.
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].tipo, TTipoMensagem::Pergunta);
    EXPECT_EQ(b.msg.ditas[0].titulo, QStringLiteral("Pergunta"));
    EXPECT_EQ(b.msg.ditas[0].texto,
              QStringLiteral("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?"));

    // A report that cannot be drawn leaves the old file, and says it failed.
    TRelatorio quebrado(*b.dm, QByteArray(kLayoutVendas));
    // These rows have a single column, OUTRA, while the layout groups by CLIENTE, so the layout is
    // valid and the failure comes when it meets the data.
    quebrado.DefineDados(TDadosRelatorio::DasLinhas({QVariantMap{{QStringLiteral("OUTRA"), 1}}}));
    // The user agrees this time, so the false result comes from the drawing and not from a
    // refusal. The old file must survive even then, which means it may be replaced only once the
    // new report is complete.
    b.msg.respostas = {true};
    EXPECT_FALSE(quebrado.GeraPDF(pdf));
    EXPECT_TRUE(quebrado.Erro().contains(QStringLiteral("CLIENTE")));
    EXPECT_EQ(le(pdf), QByteArray("antigo"));

    b.msg.respostas = {true};
    EXPECT_TRUE(r.GeraPDF(pdf)) << r.Erro().toStdString();
    // A PDF file begins with these four characters, so this shows that "antigo" is gone and a
    // report is in its place.
    EXPECT_TRUE(le(pdf).startsWith("%PDF"));
    // Nothing of the temporary name is left beside it.
    EXPECT_EQ(QDir(b.inst.Caminho(QStringLiteral("saida"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("vendas.PDF")});

    // No file, no question.
    b.msg.ditas.clear();
    EXPECT_TRUE(r.GeraPDF(b.inst.Caminho(QStringLiteral("saida/novo.pdf"))));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // A folder that is not there gives false, not a stray file.
    EXPECT_FALSE(r.GeraPDF(b.inst.Caminho(QStringLiteral("naoexiste/vendas"))));
}

TEST(Relatorio, APdfNamedWithoutAFolderIsWrittenInTheDocumentsFolder)
{
    TTesteBanco b;
    TTesteCasa casa;
    std::unique_ptr<QSqlQueryModel> modelo(modeloVendas(b));
    TRelatorio r(*b.dm, QByteArray(kLayoutVendas));
    r.DefineDados(TDadosRelatorio::DoModelo(*modelo));
    // The bare name gains both a folder and an ending: "vendas" becomes Documents/vendas.PDF under
    // casa.
    const QString esperado = casa.Caminho(QStringLiteral("Documents/vendas.PDF"));
    EXPECT_EQ(TRelatorio::CaminhoPDF(QStringLiteral("vendas")), esperado);
    ASSERT_TRUE(r.GeraPDF(QStringLiteral("vendas"))) << r.Erro().toStdString();
    EXPECT_TRUE(le(esperado).startsWith("%PDF"));
    // Two places where a bare name could wrongly land: the working directory, and the top of the
    // home folder instead of its Documents.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("vendas.PDF"))));
    EXPECT_FALSE(QFile::exists(casa.Caminho(QStringLiteral("vendas.PDF"))));
}

TEST(Relatorio, LayoutMistakesAreNamed)
{
    TTesteBanco b;
    // Each layout is paired with a piece of the message it must give. The place of the mistake is
    // part of it, with items counted from 0, as in detalhe.itens[0]. In the margins case the sides
    // add up to 150 + 150 = 300 mm, more than the 210 mm width of A4. The last one is cut short,
    // so it is not JSON at all.
    const std::pair<const char*, const char*> casos[] = {
        {R"({"detalhe": {"altura": 5, "itens": [{"tipo": "texto", "txto": "x"}]}})", "detalhe.itens[0]: \"txto\""},
        {R"({"cabecalho": {"altura": 5}})", "\"cabecalho\" não é conhecido"},
        {R"({"detalhe": {"itens": []}})", "detalhe: falta \"altura\""},
        {R"({"detalhe": {"altura": 5, "itens": [{"tipo": "grafico"}]}})", "\"grafico\" não é um de"},
        {R"({"detalhe": {"altura": 5, "itens": [{"tipo": "campo"}]}})", "detalhe.itens[0]: falta \"campo\""},
        {R"({"pagina": {"papel": "A3"}})", "pagina.papel"},
        {R"({"pagina": {"margens": {"esquerda": 150, "direita": 150}}})", "margens"},
        {R"({"detalhe": {"altura": 5, "itens": [{"tipo": "texto", "cor": "verde"}]}})", "RRGGBB"},
        {R"({"detalhe": )", "layout inválido"},
    };
    for (const auto& [json, erro] : casos) {
        TRelatorio r(*b.dm, QByteArray(json));
        EXPECT_FALSE(r.Valido()) << json;
        EXPECT_TRUE(r.Erro().contains(QString::fromUtf8(erro))) << r.Erro().toStdString();
        // Trying to print an invalid layout anyway must fail and leave no file behind.
        EXPECT_FALSE(r.GeraPDF(b.inst.Caminho(QStringLiteral("erro.pdf"))));
        EXPECT_FALSE(b.inst.Existe(QStringLiteral("erro.pdf")));
    }
    // "CadEmpresa" is a good layout name, as the next test shows, yet with a path in front of it
    // the report is not valid: a layout is asked for by its bare name.
    for (const char* nome : {"NaoExiste", "../CadEmpresa", "layouts/CadEmpresa"}) {
        TRelatorio r(*b.dm, QString::fromLatin1(nome));
        EXPECT_FALSE(r.Valido()) << nome;
    }
}

// A module's report loaded with its rows: a layout that cannot be read, or rows the database
// refuses, give no report and say why; a good load clears the earlier error. The rows as maps keep
// the text as the column gives it unless asked to trim it.
TEST(Relatorio, ALoadedReportSaysWhyItFailed)
{
    TTesteBanco b;
    // Builds the function that Carrega calls to get the rows, so the query runs inside Carrega and
    // its failure can be reported there. The returned function holds its own copies of sql and
    // bApara and a reference to b, so it stays usable after this call ends.
    const auto linhas = [&b](const char* sql, bool bApara) {
        return [&b, sql, bApara] {
            QSqlQuery q = Sql::Consulta(b.dm->DBAUTO(), QString::fromLatin1(sql), {});
            return TDadosRelatorio::DasLinhas(TDadosRelatorio::MapasDaConsulta(q, bApara));
        };
    };
    // CHAR(6) pads ' ANA' to six characters, giving one space in front and two behind. That makes
    // the trimmed "ANA" and the untouched " ANA  " easy to tell apart.
    const char* const kUma = "SELECT CAST(' ANA' AS CHAR(6)) AS NOME, 5 AS N FROM RDB$DATABASE";
    // Starts with an old text so that the checks can see it replaced by the new reason.
    QString erro = QStringLiteral("antigo");
    EXPECT_EQ(TRelatorio::Carrega(*b.dm, QStringLiteral("NaoExiste"), linhas(kUma, true), erro), nullptr);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_NE(erro, QStringLiteral("antigo"));
    // The layout exists this time, so the failure can come only from the SELECT, and the
    // database's message has to name the table.
    EXPECT_EQ(TRelatorio::Carrega(*b.dm, QStringLiteral("CadEmpresa"), linhas("SELECT X FROM TAB_QUE_NAO_HA", true), erro), nullptr);
    EXPECT_TRUE(erro.contains(QStringLiteral("TAB_QUE_NAO_HA"))) << erro.toStdString();
    // On the first pass erro still holds the refused query's message, so finding it empty
    // afterwards proves that a good load clears it.
    for (const bool bApara : {true, false}) {
        const std::unique_ptr<TRelatorio> r = TRelatorio::Carrega(*b.dm, QStringLiteral("CadEmpresa"), linhas(kUma, bApara), erro);
        ASSERT_NE(r, nullptr) << erro.toStdString();
        EXPECT_TRUE(erro.isEmpty());
        ASSERT_EQ(r->Dados().Linhas(), 1);
        // The column is NOME and is asked for as "nome": field names are matched without regard to
        // case.
        EXPECT_EQ(r->Dados().Valor(0, QStringLiteral("nome")).toString(), bApara ? QStringLiteral("ANA") : QStringLiteral(" ANA  "));
        EXPECT_EQ(r->Dados().Valor(0, QStringLiteral("N")).toInt(), 5);
    }
}

TEST(Relatorio, PreviewShowsThePages)
{
    TTesteBanco b;
    std::unique_ptr<QSqlQueryModel> modelo(modeloVendas(b));
    TRelatorio r(*b.dm, QByteArray(kLayoutVendas));
    r.DefineDados(TDadosRelatorio::DoModelo(*modelo));

    // Visualiza blocks while the preview is open, so the helper closes the window and hands back
    // what it saw. The title expected below is the layout's "descricao".
    const TPreviaVista vista = FechaPreviaAoAbrir([&] { EXPECT_TRUE(r.Visualiza()); });
    EXPECT_EQ(vista.nome, QStringLiteral("VisualizaRelatorio"));
    EXPECT_EQ(vista.paginas, 3);
    EXPECT_EQ(vista.titulo, QStringLiteral("Vendas por cliente"));
}

// The preview belongs to the window that opened it and comes to the front over it, whether the
// caller names that window (or a control in it) or not: a preview of no window could open behind
// the open windows, modal, and the program looked frozen.
TEST(Relatorio, PreviewOpensOverTheWindowThatOpenedIt)
{
    TTesteBanco b;
    TRelatorio r(*b.dm, QByteArray(kLayoutVendas));
    // The three ways of opening: from a modal dialog with no parent named, from one that names a
    // button inside it, and from an ordinary window with no parent named.
    enum class TAbridor { ModalSemNome, ModalPeloBotao, JanelaSemNome };
    for (const TAbridor modo : {TAbridor::ModalSemNome, TAbridor::ModalPeloBotao, TAbridor::JanelaSemNome}) {
        SCOPED_TRACE(int(modo));
        QDialog abridor;
        abridor.setWindowTitle(QStringLiteral("Janela que abre"));
        abridor.resize(500, 300);
        auto* botao = new QPushButton(QStringLiteral("Imprimir"), &abridor);
        // These are filled in while the preview is open and judged after it has closed, when the
        // dialog can no longer be asked.
        QWidget* pai = nullptr;
        QWindow* transitoria = nullptr;
        bool ativa = false;
        bool vista = false;
        const auto abre = [&] {
            // In the second case the parent passed is the button, yet the check further down
            // expects the dialog around it: the preview must climb from a control to its window.
            vista = QuandoPreviaPronta([&] { EXPECT_TRUE(r.Visualiza(modo == TAbridor::ModalPeloBotao ? botao : nullptr)); },
                                       [&](QPrintPreviewDialog* dlg, QPrintPreviewWidget*) {
                                           pai = dlg->parentWidget();
                                           // The transient parent is what tells the window system
                                           // to keep the preview above its opener. A widget has no
                                           // windowHandle() until its native window exists, hence
                                           // the test for null.
                                           transitoria = dlg->windowHandle() ? dlg->windowHandle()->transientParent() : nullptr;
                                           // Activation arrives from the window system some time
                                           // after the window is shown, so it is waited for, up to
                                           // two seconds.
                                           ativa = QTest::qWaitFor([dlg] { return QApplication::activeWindow() == dlg; }, 2000);
                                           // The whole screen, to look at what lies on top (under a real display).
                                           if (!qEnvironmentVariableIsEmpty("QUELLOX_TELAS"))
                                               dlg->screen()->grabWindow(0).save(qEnvironmentVariable("QUELLOX_TELAS")
                                                                                 + QStringLiteral("/VisualizaRelatorio_%1.png").arg(int(modo)));
                                       });
        };
        // With no parent named, the preview has to find its opener by itself, so the window must
        // really be active before the preview is asked for.
        if (modo == TAbridor::JanelaSemNome) {
            abridor.show();
            abridor.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&abridor));
            abre();
        } else {
            // exec() blocks until the dialog closes, so the preview is opened from a timer that
            // fires inside its event loop. accept() then ends that loop and lets the test go on.
            QTimer::singleShot(0, &abridor, [&] {
                abre();
                abridor.accept();
            });
            abridor.exec();
        }
        // False means that the preview was never looked at, and the values below would still be
        // the initial ones.
        ASSERT_TRUE(vista);
        EXPECT_EQ(pai, &abridor);
        EXPECT_EQ(transitoria, abridor.windowHandle());
        EXPECT_TRUE(ativa);
    }
}

// A window the preview belongs to that goes while the preview is open takes the preview along,
// and the call comes back.
TEST(Relatorio, PreviewGoesWithTheWindowItBelongsTo)
{
    TTesteBanco b;
    TRelatorio r(*b.dm, QByteArray(kLayoutVendas));
    // Created with new because the callback below deletes it; an object on the stack would be
    // destroyed a second time at the end of the test.
    auto* abridor = new QDialog;
    abridor->show();
    abridor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(abridor));
    // A QPointer turns null by itself when its object is destroyed, so it can be asked about the
    // preview after it has gone.
    QPointer<QPrintPreviewDialog> previa;
    bool devolvido = false;
    EXPECT_TRUE(QuandoPreviaPronta([&] { devolvido = r.Visualiza(); },
                                   [&](QPrintPreviewDialog* dlg, QPrintPreviewWidget*) {
                                       previa = dlg;
                                       // Runs while Visualiza is still waiting on the preview.
                                       // Deleting the opener destroys the preview as its child, so
                                       // Visualiza must not touch the dialog after its event loop
                                       // ends.
                                       delete abridor;
                                   }));
    // True also shows that the call came back, and that losing the window does not count as a
    // failure to show the report.
    EXPECT_TRUE(devolvido);
    EXPECT_TRUE(previa.isNull());
}

TEST(Relatorio, PrintDialogCancelledPrintsNothing)
{
    TTesteBanco b;
    TRelatorio r(*b.dm, QByteArray(kLayoutVendas));
    bool visto = false;
    // Queued before Imprime() is called, since that call blocks on its dialog; the timer fires
    // inside the dialog's event loop and cancels it.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dlg);
        // Recorded by object name, so cancelling some other modal window would not satisfy the
        // check after the call.
        visto = dlg->objectName() == QStringLiteral("ImprimeRelatorio");
        dlg->reject();
    });
    // Cancelling gives false, the same as a failure, so a caller cannot tell the two apart by this
    // value alone.
    EXPECT_FALSE(r.Imprime());
    EXPECT_TRUE(visto);
}

TEST(Relatorio, HeaderPictureComesFromTheInstallationFolder)
{
    struct Caso {
        const char* arquivo; // written beside the executable, none when null
        bool achado;
    };
    // The name is matched in any case, but the ending has to be that of a bitmap: a JPG of the
    // same name is ignored.
    const Caso casos[] = {{nullptr, false}, {"CABECALHO.bmp", true}, {"cabecalho.BMP", true}, {"CABECALHO.jpg", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo ? c.arquivo : "nenhum");
        // Made anew for each case, so the picture written for one case is not there to be found in
        // the next.
        TTesteBanco b;
        if (c.arquivo) {
            QImage img(300, 60, QImage::Format_RGB32);
            img.fill(QColor(20, 60, 160));
            ASSERT_TRUE(img.save(b.inst.Caminho(QString::fromLatin1(c.arquivo)), c.achado ? "BMP" : "JPG"));
        }
        const QString caminho = b.dm->DevolvePathCabecalho();
        // An empty path is how DevolvePathCabecalho says that there is no picture. When there is
        // one, the path keeps the file's name in the case in which it was saved.
        EXPECT_EQ(caminho.isEmpty(), !c.achado);
        if (c.achado)
            EXPECT_EQ(QFileInfo(caminho).fileName(), QString::fromLatin1(c.arquivo));

        // The company sheet carries the picture, or prints without it.
        TFrmDMImpCadEmpresa ficha(*b.dm);
        const QString pdf = b.inst.Caminho(QStringLiteral("ficha.pdf"));
        ASSERT_TRUE(ficha.GerarPDF(pdf)) << ficha.Erro().toStdString();
        // Counting the images in the PDF shows that the picture was really drawn, not merely
        // found. The label checked next shows that its absence does not stop the sheet.
        EXPECT_EQ(Pdf::Imagens(pdf), c.achado ? 1 : 0);
        EXPECT_TRUE(Pdf::Paginas(pdf).join(QString()).contains(QStringLiteral("Razão/Nome:")));
    }
}

TEST(FichaEmpresa, SheetShowsTheCompanyRow)
{
    TTesteBanco b;
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.prepare(QStringLiteral(
        "UPDATE TAB_CAD_AUT SET CM_RAZ_SOC = :RAZ, CM_FAN_TAS = :FAN, CM_END = :ENDE, CM_NUM_END = :NUM, "
        "CM_CMPL = :CMPL, CM_BAI = :BAI, CM_CID = :CID, CM_UF = :UF, CM_CEP = :CEP, CM_CNPJ = :CNPJ, CM_IE = :IE, "
        "CM_INS_MUN = :IM, CM_TELS = :TELS, CM_MAIL = :MAIL, CM_SITE = :SITE WHERE CM_COD_AUT = 1")));
    // Accented letters, brackets, slashes and an e-mail address are here to show that they go
    // through the database and the PDF unchanged.
    const QList<std::pair<QString, QString>> valores = {
        {QStringLiteral(":RAZ"), QStringLiteral("AUTO MECÂNICA SÃO JOÃO LTDA")},
        {QStringLiteral(":FAN"), QStringLiteral("OFICINA DO JOÃO")},
        {QStringLiteral(":ENDE"), QStringLiteral("RUA DAS FLORES")},
        {QStringLiteral(":NUM"), QStringLiteral("123")},
        {QStringLiteral(":CMPL"), QStringLiteral("FUNDOS")},
        {QStringLiteral(":BAI"), QStringLiteral("CENTRO")},
        {QStringLiteral(":CID"), QStringLiteral("CAMPINAS")},
        {QStringLiteral(":UF"), QStringLiteral("SP")},
        {QStringLiteral(":CEP"), QStringLiteral("13010000")},
        {QStringLiteral(":CNPJ"), QStringLiteral("11.222.333/0001-81")},
        {QStringLiteral(":IE"), QStringLiteral("123.456.789.110")},
        {QStringLiteral(":IM"), QStringLiteral("998877")},
        {QStringLiteral(":TELS"), QStringLiteral("(19) 3232-4545 / (19) 99876-5432")},
        {QStringLiteral(":MAIL"), QStringLiteral("contato@oficinadojoao.com.br")},
        {QStringLiteral(":SITE"), QStringLiteral("www.oficinadojoao.com.br")},
    };
    for (const auto& [nome, valor] : valores)
        q.bindValue(nome, valor);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();

    // A lower-case path without extension: the sheet goes to that name with ".PDF".
    TFrmDMImpCadEmpresa ficha(*b.dm);
    ASSERT_TRUE(ficha.GerarPDF(b.inst.Caminho(QStringLiteral("ficha_empresa")))) << ficha.Erro().toStdString();
    const QString pdf = b.inst.Caminho(QStringLiteral("ficha_empresa.PDF"));
    // The name was given without an ending, so finding the file here confirms that ".PDF" was
    // added and the lower-case name kept.
    ASSERT_TRUE(QFile::exists(pdf));
    const QStringList paginas = Pdf::Paginas(pdf);
    // The whole sheet fits on one page, and the reading below uses page 0 alone.
    ASSERT_EQ(paginas.size(), 1);

    // Each label, right-aligned, with its value beside it, in this order.
    const std::pair<const char*, const char*> linhas[] = {
        {"Razão/Nome:", "AUTO MECÂNICA SÃO JOÃO LTDA"},
        {"Fantasia/Apl.:", "OFICINA DO JOÃO"},
        {"Endereço:", "RUA DAS FLORES, 123"},
        {"Compl.:", "FUNDOS"},
        {"Bairro:", "CENTRO"},
        {"Cidade:", "CAMPINAS"},
        {"UF:", "SP"},
        {"CEP:", "13010000"},
        {"CNPJ/CPF:", "11.222.333/0001-81"},
        {"IE/RG:", "123.456.789.110"},
        {"Inscr. Municipal:", "998877"},
        {"Telefones:", "(19) 3232-4545 / (19) 99876-5432"},
        {"e-mail:", "contato@oficinadojoao.com.br"},
        {"Site:", "www.oficinadojoao.com.br"},
    };
    // One entry for each printed line, with the blank ones dropped.
    const QStringList texto = paginas[0].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    qsizetype desde = 0;
    for (const auto& [rotulo, valor] : linhas) {
        // Anchored at both ends, so label and value must stand alone on one line: "UF:" followed
        // by anything but "SP" fails. Both are escaped because they hold characters with a meaning
        // in a pattern, such as the brackets in "(19)". The street and its number are two columns
        // but one printed value, "RUA DAS FLORES, 123".
        const QRegularExpression linha(QStringLiteral("^\\s*%1\\s+%2\\s*$")
                                           .arg(QRegularExpression::escape(QString::fromUtf8(rotulo)),
                                                QRegularExpression::escape(QString::fromUtf8(valor))));
        // Takes the first match at or after desde, and -1 when there is none. Going on from the
        // line after it proves the order; a missing line leaves desde alone, so the later ones are
        // still found.
        qsizetype achada = -1;
        for (qsizetype i = desde; i < texto.size() && achada < 0; ++i)
            if (linha.match(texto[i]).hasMatch())
                achada = i;
        EXPECT_GE(achada, 0) << rotulo << " " << valor << "\n" << paginas[0].toStdString();
        if (achada >= 0)
            desde = achada + 1;
    }

    // The row is read afresh each time; an empty number leaves the street alone.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_NUM_END = NULL, CM_RAZ_SOC = 'OUTRA RAZÃO'")));
    // The sheet from the first run is still there, so GerarPDF will ask, and has to be told to
    // replace it.
    b.msg.respostas = {true};
    ASSERT_TRUE(ficha.GerarPDF(pdf));
    const QString depois = Pdf::Paginas(pdf).join(QString());
    EXPECT_TRUE(depois.contains(QRegularExpression(QStringLiteral("Razão/Nome:\\s+OUTRA RAZÃO"))));
    // After the street just white space may come before the line break, so a leftover comma or the
    // old 123 would fail here.
    EXPECT_TRUE(depois.contains(QRegularExpression(QStringLiteral("Endereço:\\s+RUA DAS FLORES\\s*\\n"))));
}
