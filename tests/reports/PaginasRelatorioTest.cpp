// The further pages of a report (a part with its own bands and rows, each starting on a page of
// its own, that a report module may leave out) and the items a parameter shows or hides, read
// back from the PDF.
#include "reports/Relatorio.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Forty-five lines of 6 mm (two pages of the first part), then the pictures, three to a page.
const char* const kLayoutComFotos = R"({
  "pagina": {"papel": "A4", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "titulo": {"altura": 10, "itens": [{"tipo": "texto", "texto": "DOCUMENTO"}]},
  "detalhe": {"altura": 6, "itens": [{"tipo": "campo", "campo": "LINHA"}]},
  "resumo": {"altura": 10, "itens": [{"tipo": "texto", "texto": "FIM DO DOCUMENTO"}]},
  "rodapePagina": {"altura": 6, "itens": [{"tipo": "texto", "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"}]},
  "paginas": [{"nome": "PageFotos",
    "titulo": {"altura": 10, "itens": [{"tipo": "texto", "texto": "FOTOS DO DOCUMENTO"}]},
    "detalhe": {"altura": 85, "itens": [
      {"tipo": "campo", "campo": "CM_TITULO", "altura": 5},
      {"tipo": "imagem", "campo": "FOTO", "y": 5, "altura": 78}]},
    "rodapePagina": {"altura": 6, "itens": [{"tipo": "texto", "texto": "Fotos - {pagina}/{paginas}"}]}}]
})";

// Rows are numbered from 1, so their text shows in the PDF which of them came out.
TDadosRelatorio linhasDocumento(int n)
{
    QList<QVariantMap> l;
    for (int i = 1; i <= n; ++i)
        l << QVariantMap{{QStringLiteral("LINHA"), QStringLiteral("LINHA %1").arg(i)}};
    return TDadosRelatorio::DasLinhas(l);
}

// Every picture gets its own width and colour, so that no two are the same image when the PDF's
// images are counted. The hue i * 40 has to stay below 360, which allows up to 8 rows.
TDadosRelatorio fotos(int n)
{
    QList<QVariantMap> l;
    for (int i = 1; i <= n; ++i) {
        QImage img(40 + i, 30, QImage::Format_RGB32);
        img.fill(QColor::fromHsv(i * 40, 200, 200));
        l << QVariantMap{{QStringLiteral("CM_TITULO"), QStringLiteral("FOTO NUMERO %1").arg(i)}, {QStringLiteral("FOTO"), img}};
    }
    return TDadosRelatorio::DasLinhas(l);
}

} // namespace

// The four pages follow from the heights. A4 leaves 277 mm between the margins and 271 above the
// footer; after the title of 10 mm, 43 lines of 6 mm fit, so 2 of the 45 and the summary go to
// page two. The photos have the same 261 mm, enough for three of 85 mm, and the fourth opens page
// four.
TEST(PaginasRelatorio, AsFotosVemDepoisDoDocumentoEmPaginasProprias)
{
    TTesteBanco b;
    TRelatorio r(*b.dm, QByteArray(kLayoutComFotos));
    ASSERT_TRUE(r.Valido()) << r.Erro().toStdString();
    ASSERT_NE(r.Layout()->Pagina(QStringLiteral("PageFotos")), nullptr);
    EXPECT_TRUE(r.TemPagina(QStringLiteral("PageFotos")));
    EXPECT_FALSE(r.TemPagina(QStringLiteral("PageOutra")));
    r.DefineDados(linhasDocumento(45));
    r.DefineDados(QStringLiteral("PageFotos"), fotos(4));
    EXPECT_EQ(r.Paginas(), 4);

    const QString pdf = b.inst.Caminho(QStringLiteral("fotos.pdf"));
    ASSERT_TRUE(r.GeraPDF(pdf)) << r.Erro().toStdString();
    const QStringList p = Pdf::Paginas(pdf);
    ASSERT_EQ(p.size(), 4);
    // The document ends on its second page; the photos start on a page of their own, with their
    // title once, their own footer and the report's page count.
    EXPECT_TRUE(p[0].contains(QStringLiteral("Página 1 de 4")));
    EXPECT_TRUE(p[1].contains(QStringLiteral("FIM DO DOCUMENTO")));
    // The search respects case: neither the titles of the photos nor their heading, both in
    // capitals, may appear on the document's last page.
    EXPECT_FALSE(p[1].contains(QStringLiteral("FOTO")));
    EXPECT_TRUE(p[2].contains(QStringLiteral("FOTOS DO DOCUMENTO")));
    EXPECT_FALSE(p[3].contains(QStringLiteral("FOTOS DO DOCUMENTO")));
    EXPECT_FALSE(p[2].contains(QStringLiteral("LINHA")));
    EXPECT_TRUE(p[2].contains(QStringLiteral("Fotos - 3/4")));
    EXPECT_TRUE(p[3].contains(QStringLiteral("Fotos - 4/4")));
    const QString fotosTexto = p[2] + p[3];
    // Each title is searched from the place of the one before, which checks the order as well as
    // the presence. A missing title gives -1, below any desde, and std::max keeps the position for
    // the next search.
    qsizetype desde = 0;
    for (int i = 1; i <= 4; ++i) {
        const qsizetype k = fotosTexto.indexOf(QStringLiteral("FOTO NUMERO %1").arg(i), desde);
        EXPECT_GE(k, desde) << i;
        desde = std::max(desde, k);
    }
    EXPECT_EQ(Pdf::Imagens(pdf), 4);

    // Left out, the report is the document alone.
    r.RemovePagina(QStringLiteral("PageFotos"));
    EXPECT_FALSE(r.TemPagina(QStringLiteral("PageFotos")));
    // The rows given for the photos are still there; leaving out the page is enough to drop them
    // from the count and from the PDF.
    EXPECT_EQ(r.Paginas(), 2);
    const QString sem = b.inst.Caminho(QStringLiteral("sem.pdf"));
    ASSERT_TRUE(r.GeraPDF(sem)) << r.Erro().toStdString();
    EXPECT_EQ(Pdf::Paginas(sem).size(), 2);
    EXPECT_EQ(Pdf::Imagens(sem), 0);
}

// Three outcomes for a further part: without rows it still prints its page and title, with a
// column missing from its rows the PDF fails, and with a wrong layout the report is not even
// valid.
TEST(PaginasRelatorio, UmaPaginaSemLinhasSaiComSeuTituloEUmaColunaQueFaltaENomeada)
{
    TTesteBanco b;
    {
        TRelatorio r(*b.dm, QByteArray(kLayoutComFotos));
        r.DefineDados(linhasDocumento(3));
        // No rows are defined for PageFotos, yet its page counts: one for the three lines and one
        // for the title alone.
        EXPECT_EQ(r.Paginas(), 2);
        const QString pdf = b.inst.Caminho(QStringLiteral("vazia.pdf"));
        ASSERT_TRUE(r.GeraPDF(pdf)) << r.Erro().toStdString();
        const QStringList p = Pdf::Paginas(pdf);
        ASSERT_EQ(p.size(), 2);
        EXPECT_TRUE(p[1].contains(QStringLiteral("FOTOS DO DOCUMENTO")));
        EXPECT_EQ(Pdf::Imagens(pdf), 0);
    }
    {
        TRelatorio r(*b.dm, QByteArray(kLayoutComFotos));
        r.DefineDados(linhasDocumento(3));
        // The row has a title but no FOTO column, which the layout's image item asks for.
        r.DefineDados(QStringLiteral("PageFotos"), TDadosRelatorio::DasLinhas({{{QStringLiteral("CM_TITULO"), QStringLiteral("X")}}}));
        EXPECT_FALSE(r.GeraPDF(b.inst.Caminho(QStringLiteral("erro.pdf"))));
        EXPECT_TRUE(r.Erro().contains(QStringLiteral("PageFotos"))) << r.Erro().toStdString();
        // Both names are needed to find the mistake. "PageFotos" does not contain FOTO in
        // capitals, so the first check cannot satisfy this one.
        EXPECT_TRUE(r.Erro().contains(QStringLiteral("FOTO"))) << r.Erro().toStdString();
    }
    // Every message begins with the path to the faulty place, counted from 0: the second page
    // named A is reported at paginas[1], and a band's error adds the band's name.
    const std::pair<const char*, const char*> erros[] = {
        {R"({"paginas": [{"detalhe": {"altura": 5}}]})", "paginas[0]: falta \"nome\""},
        {R"({"paginas": [{"nome": "A"}, {"nome": "A"}]})", "paginas[1]: a página \"A\" já existe"},
        {R"({"paginas": [{"nome": "A", "pagina": {"papel": "A4"}}]})", "paginas[0]: \"pagina\" não é conhecido"},
        {R"({"paginas": [{"nome": "A", "detalhe": {"itens": []}}]})", "paginas[0].detalhe: falta \"altura\""},
    };
    for (const auto& [json, erro] : erros) {
        TRelatorio r(*b.dm, QByteArray(json));
        EXPECT_FALSE(r.Valido()) << json;
        EXPECT_TRUE(r.Erro().contains(QString::fromUtf8(erro))) << r.Erro().toStdString();
    }
}

// "visivel" names a parameter, and its value decides whether the item is printed. Parameters never
// defined, empty or blank texts and false hide it; true, a text such as S and the number 1 show
// it.
TEST(PaginasRelatorio, UmItemComVisivelSoSaiQuandoOParametroTemValor)
{
    TTesteBanco b;
    const char* const layout = R"({
      "resumo": {"altura": 20, "itens": [
        {"tipo": "texto", "texto": "SEMPRE", "altura": 5},
        {"tipo": "texto", "texto": "MARCADO", "y": 5, "altura": 5, "visivel": "mostra"},
        {"tipo": "parametro", "parametro": "valor", "y": 10, "altura": 5, "visivel": "mostra"},
        {"tipo": "caixa", "y": 15, "altura": 4, "preenchimento": "000000", "visivel": "mostra"}]}
    })";
    struct TCaso {
        QVariant valor;
        bool aparece;
    };
    // The first two differ: an invalid QVariant means the parameter is not defined at all, while
    // QString() defines it with an empty text.
    const TCaso casos[] = {{QVariant(), false}, {QString(), false}, {QStringLiteral("  "), false}, {false, false},
                           {true, true},        {QStringLiteral("S"), true}, {1, true}};
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.valor.toString().toStdString() + " " + (c.valor.isValid() ? c.valor.typeName() : "nenhum"));
        TRelatorio r(*b.dm, QByteArray(layout));
        ASSERT_TRUE(r.Valido()) << r.Erro().toStdString();
        if (c.valor.isValid())
            r.DefineParametro(QStringLiteral("mostra"), c.valor);
        // Defined in every case, so when its text is absent from the page, only "visivel" can have
        // hidden it.
        r.DefineParametro(QStringLiteral("valor"), QStringLiteral("VALOR DO PARAMETRO"));
        const QString pdf = b.inst.Caminho(QStringLiteral("visivel.pdf"));
        // Every case writes to the same path; removing the file first keeps a case from reading
        // the PDF of the one before.
        QFile::remove(pdf);
        ASSERT_TRUE(r.GeraPDF(pdf)) << r.Erro().toStdString();
        const QString t = Pdf::Paginas(pdf).join(QString());
        EXPECT_TRUE(t.contains(QStringLiteral("SEMPRE")));
        EXPECT_EQ(t.contains(QStringLiteral("MARCADO")), c.aparece);
        EXPECT_EQ(t.contains(QStringLiteral("VALOR DO PARAMETRO")), c.aparece);
    }
    // A number cannot name a parameter, so the layout is refused when it is read, with the key in
    // the message, and not later when printing.
    TRelatorio errado(*b.dm, QByteArray(R"({"detalhe": {"altura": 5, "itens": [{"tipo": "linha", "visivel": 3}]}})"));
    EXPECT_FALSE(errado.Valido());
    EXPECT_TRUE(errado.Erro().contains(QStringLiteral("visivel"))) << errado.Erro().toStdString();
}
