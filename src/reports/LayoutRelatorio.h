#pragma once
// The layout of a printed report: page set-up, bands and the items drawn in them, read from a JSON
// file kept as a resource (src/reports/layouts/<name>.json, ":/layouts/<name>.json").
//
// {
//   "descricao": "Impressão do cadastro da Empresa",      title of the preview and of the PDF
//   "pagina": { "papel": "A4" | "Carta" | "Bobina" | "Personalizado",
//               "orientacao": "retrato" | "paisagem",
//               "largura": 80, "altura": 100,              mm; a roll ("Bobina") takes only the width
//                                                          and is one page as long as its content
//               "margens": { "esquerda": 10, "topo": 10, "direita": 10, "base": 10 } },
//   "fonte": { "familia": "Arial", "tamanho": 9 },         default font of every text item
//   "titulo": band,            once, at the top of the first page
//   "cabecalhoColunas": band,  at the top of every page (under the title on the first)
//   "grupos": [ { "campo": "COLUMN", "cabecalho": band, "rodape": band } ],  outermost first; a
//                              group starts where its column (or an outer group's) changes value
//   "detalhe": band,           once per row of the data
//   "resumo": band,            once, after the last row
//   "rodapePagina": band,      at the bottom of every page
//   "paginas": [ { "nome": "PageFotos", "fonte": ..., "titulo": ..., "cabecalhoColunas": ...,
//                  "grupos": ..., "detalhe": ..., "resumo": ..., "rodapePagina": ... } ]
//                              further pages of the same report after the first part, each
//                              starting on a new page, with its own bands and rows (named by
//                              "nome", TRelatorio::DefineDados(nome, ...)); the paper is the
//                              report's; "continua": true goes on below the part before it
//                              instead, as a list that follows another on one form
// }
// band: { "altura": mm, "itens": [ item, ... ] }
// item, positioned in mm from the band's top left ("largura" and "altura" default to the rest of
// the band):
//   { "tipo": "texto", "texto": "Página {pagina} de {paginas}" }
//   { "tipo": "campo", "campo": "CM_RAZ_SOC", "formato": "#,##0.00" | "DD/MM/YYYY" }
//   { "tipo": "parametro", "parametro": "periodo", "formato": ... }
//   { "tipo": "total", "funcao": "soma" | "contagem" | "media" | "minimo" | "maximo",
//     "campo": "VALOR", "formato": ... }   over the rows of the group (group bands), of the page
//                                          (page footer) or of the whole report (other bands)
//   { "tipo": "linha", "x": 0, "y": 0, "x2": 190, "y2": 0 }
//   { "tipo": "caixa", "preenchimento": "EEEEEE" }
//   { "tipo": "imagem", "parametro": "cabecalho" | "campo": "CM_FOTO", "ajuste": "proporcional" | "esticar" }
// Every item takes "visivel": "parametro": it is drawn only while that parameter holds a value (not
// empty, not false), as a report module shows or hides a part of a printed form.
// Text items also take "alinhamento" ("esquerda", "centro", "direita"), "quebra" (wrap words),
// "cor" ("RRGGBB") and "fonte" ({ "familia", "tamanho", "negrito", "italico", "sublinhado" }, each
// over the default); lines and boxes take "espessura" (mm) and "cor". A field in a band other than
// the detail shows the group's first row (group header), its last row (group footer, summary,
// page footer) or the first row (title, column header). Unknown names are refused, so that a typo
// shows when the report is first run rather than as a blank on paper.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

struct TFonteRelatorio {
    QString familia = QStringLiteral("Arial");
    double tamanho = 9;
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
};

struct TItemRelatorio {
    enum class TTipo { Texto, Campo, Parametro, Total, Linha, Caixa, Imagem };
    enum class TFuncao { Soma, Contagem, Media, Minimo, Maximo };
    TTipo tipo = TTipo::Texto;
    QString texto;
    QString campo;
    QString parametro;
    QString formato;
    TFuncao funcao = TFuncao::Soma;
    double x = 0, y = 0;
    double largura = -1, altura = -1; // -1: to the band's right edge / bottom
    double x2 = 0, y2 = 0;            // end of a line
    double espessura = 0.2;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool quebra = false;
    bool proporcional = true;
    TFonteRelatorio fonte;
    QColor cor = Qt::black;
    QColor preenchimento; // boxes: invalid for none
    QString visivel;      // a parameter the item needs a value in to be drawn; empty: always drawn
};

struct TBandaRelatorio {
    bool existe = false;
    double altura = 0;
    QList<TItemRelatorio> itens;
};

struct TGrupoRelatorio {
    QString campo;
    TBandaRelatorio cabecalho;
    TBandaRelatorio rodape;
};

class TLayoutRelatorio {
public:
    QString nome;
    QString descricao;
    QSizeF tamanho{210, 297}; // mm, portrait, before the orientation
    bool bobina = false;      // roll paper: one page as long as its content
    QPageLayout::Orientation orientacao = QPageLayout::Portrait;
    QMarginsF margens{10, 10, 10, 10}; // mm: left, top, right, bottom

    TBandaRelatorio titulo;
    TBandaRelatorio cabecalhoColunas;
    QList<TGrupoRelatorio> grupos;
    TBandaRelatorio detalhe;
    TBandaRelatorio resumo;
    TBandaRelatorio rodapePagina;
    bool continua = false; // a further page that goes on where the part before it ended
    // The further pages, each a part laid out with the paper above ("nome": its name).
    std::vector<TLayoutRelatorio> paginas;
    // The further page of that name, null when none.
    const TLayoutRelatorio* Pagina(const QString& sNome) const;

    // The page as laid out (orientation applied), in mm.
    QSizeF TamanhoPagina() const;
    // Width and height inside the margins, in mm.
    double LarguraUtil() const;
    double AlturaUtil() const;
    // Every column the items and groups of this part name, for checking against its rows (each
    // further page names its own).
    QStringList CamposUsados() const;

    // From JSON text; an empty result with the reason in erro.
    static std::optional<TLayoutRelatorio> Le(const QByteArray& json, QString& erro);
    // The layout resource of that report name (letters, digits and "_" only).
    static std::optional<TLayoutRelatorio> Carrega(const QString& sNome, QString& erro);
};
