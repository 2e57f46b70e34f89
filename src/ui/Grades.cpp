/*
 * Sizes grid columns by their titles, paints a header with group titles, and sets up read-only
 * lists. The width rules live in a TLarguras object owned by the grid, which both
 * LarguraPelosTitulos and TitulosInteiros reach through De. Changes in the model lead to ajusta,
 * which looks up the wide column, widens the others to their titles and ends in espalha. A resize
 * of the viewport or of another column needs only espalha, which works out the wide column again.
 */
#include "ui/Grades.h"

#include "ui/ModeloConsulta.h"

#include <QAbstractItemModel>
#include <QSqlRecord>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionHeader>
#include <QColor>
#include <QPalette>
#include <QTableView>

#include <algorithm>

namespace {

// The widths LarguraPelosTitulos keeps on one grid, as a child object of the grid.
class TLarguras : public QObject {
public:
    explicit TLarguras(QTableView* grade) : QObject(grade), m_grade(grade)
    {
        setObjectName(QStringLiteral("LarguraPelosTitulos"));
        grade->viewport()->installEventFilter(this);
        // Another column made wider or narrower by hand: the wide one takes what is left again.
        connect(grade->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int coluna) {
            // espalha resizes the wide column itself, which raises this signal again; without the
            // test it would call itself back.
            if (coluna != m_larga)
                espalha();
        });
    }

    static TLarguras* De(QTableView* grade)
    {
        // The lookup by object name keeps one set of widths per grid: a second call changes the
        // existing object instead of adding another filter.
        auto* l = grade->findChild<TLarguras*>(QStringLiteral("LarguraPelosTitulos"), Qt::FindDirectChildrenOnly);
        return l ? l : new TLarguras(grade);
    }

    void DefineLarga(const QString& sColunaLarga)
    {
        // The title must be stored first, because ajusta searches for it. An empty title means no
        // wide column.
        m_sLarga = sColunaLarga;
        vigia();
        ajusta();
    }

    // The model now in the grid, when it is not the one watched: watched, and the widths set.
    void Atualiza()
    {
        // A newly made object watches no model yet, so its grid gets its first widths here. While
        // the model stays the same nothing is done, and widths set by hand survive another
        // showing.
        if (m_grade->model() != m_modelo) {
            vigia();
            ajusta();
        }
    }

    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Resize)
            espalha();
        // False lets the viewport handle its own resize as well.
        return false;
    }

private:
    void vigia()
    {
        QAbstractItemModel* m = m_grade->model();
        if (m == m_modelo)
            return;
        // Without this, a reset of the old model would still set widths on the grid that now shows
        // another one. A model already destroyed reads as null here and has no connections left.
        if (m_modelo)
            disconnect(m_modelo, nullptr, this, nullptr);
        m_modelo = m;
        if (!m)
            return;
        connect(m, &QAbstractItemModel::modelReset, this, [this] { ajusta(); });
        connect(m, &QAbstractItemModel::columnsInserted, this, [this] { ajusta(); });
        connect(m, &QAbstractItemModel::headerDataChanged, this, [this] { ajusta(); });
    }

    // The margin grows with the font: a title 60 pixels wide with an average character of 6 gives
    // 60 + 12 + 8 = 80.
    int minimo(const QString& titulo) const
    {
        const QFontMetrics fm(m_grade->horizontalHeader()->font());
        // Titles of two lines are as wide as their longer line.
        return fm.size(0, titulo).width() + 2 * fm.averageCharWidth() + 8;
    }

    // False while the grid is being destroyed (its own destructor has run, so it is no longer a
    // table): its model is cleared then, after its header has gone.
    bool viva() const { return qobject_cast<const QTableView*>(static_cast<const QObject*>(m_grade)) != nullptr; }

    void ajusta()
    {
        if (!viva())
            return;
        QAbstractItemModel* m = m_grade->model();
        if (!m)
            return;
        QHeaderView* h = m_grade->horizontalHeader();
        // The index is looked up afresh each time, since a reload may have moved the column. It
        // stays -1 when no column has the title, and espalha then does nothing.
        m_larga = -1;
        for (int c = 0; c < m->columnCount() && !m_sLarga.isEmpty(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == m_sLarga) {
                m_larga = c;
                m_minimoLarga = minimo(m_sLarga);
                // The last section must not stretch, or it would compete with the wide column for
                // the same room.
                h->setStretchLastSection(false);
                h->setSectionResizeMode(c, QHeaderView::Interactive);
                break;
            }
        for (int c = 0; c < m->columnCount(); ++c) {
            if (c == m_larga || h->isSectionHidden(c))
                continue;
            const int w = minimo(m->headerData(c, Qt::Horizontal).toString());
            // Columns are only ever widened here, so one already wider than its title keeps its
            // width.
            if (h->sectionSize(c) < w)
                h->resizeSection(c, w);
        }
        // Needed even when no column was widened above, since no resize signal has then called it.
        espalha();
    }

    // The wide column: the room the others leave, never less than its title.
    void espalha()
    {
        if (!viva())
            return;
        QHeaderView* h = m_grade->horizontalHeader();
        if (m_larga < 0 || m_larga >= h->count() || h->isSectionHidden(m_larga))
            return;
        int outras = 0;
        for (int c = 0; c < h->count(); ++c)
            if (c != m_larga && !h->isSectionHidden(c))
                outras += h->sectionSize(c);
        // With a viewport of 600 and the others taking 420, the wide column gets 180. If its title
        // needs 200 it gets 200, and the columns run past the viewport.
        const int w = qMax(m_minimoLarga, m_grade->viewport()->width() - outras);
        if (h->sectionSize(m_larga) != w)
            h->resizeSection(m_larga, w);
    }

    QTableView* m_grade;
    QPointer<QAbstractItemModel> m_modelo;
    QString m_sLarga;
    int m_larga = -1;
    int m_minimoLarga = 0;
};

} // namespace

void LarguraPelosTitulos(QTableView* grade, const QString& sColunaLarga)
{
    TLarguras::De(grade)->DefineLarga(sColunaLarga);
}

void TitulosInteiros(QTableView* grade)
{
    TLarguras::De(grade)->Atualiza();
}

// ---- grouped header --------------------------------------------------------------------------

TCabecalhoGrupos::TCabecalhoGrupos(const QList<TGrupo>& grupos, QWidget* pai) : QHeaderView(Qt::Horizontal, pai), m_grupos(grupos)
{
    setSectionsClickable(true);
    setHighlightSections(true);
    setDefaultAlignment(Qt::AlignCenter);
}

// A group with iPrimeira 3 and iColunas 3 covers the logical columns 3, 4 and 5. Where groups
// overlap, the first in the list wins; null means the column stands alone.
const TCabecalhoGrupos::TGrupo* TCabecalhoGrupos::grupoDe(int coluna) const
{
    for (const TGrupo& g : m_grupos)
        if (coluna >= g.iPrimeira && coluna < g.iPrimeira + g.iColunas)
            return &g;
    return nullptr;
}

int TCabecalhoGrupos::alturaGrupo() const
{
    // Asks the style for the height of a header section with a sample text, so the group row
    // follows the font and style. sizeHint and paintSection both use it and so agree on the split.
    QStyleOptionHeader opt;
    opt.initFrom(this);
    opt.text = QStringLiteral("Xg");
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this).height();
}

QSize TCabecalhoGrupos::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    if (!m_grupos.isEmpty())
        s.setHeight(s.height() + alturaGrupo());
    return s;
}

void TCabecalhoGrupos::paintSection(QPainter* pintor, const QRect& area, int coluna) const
{
    const TGrupo* g = grupoDe(coluna);
    if (!g) {
        QHeaderView::paintSection(pintor, area, coluna);
        return;
    }
    const int alto = alturaGrupo();
    // The group's title over the whole run, drawn by each of its columns alike.
    int inicio = sectionViewportPosition(g->iPrimeira);
    int fim = inicio;
    // Hidden columns add nothing to the run, so the title is centred over what is visible.
    for (int c = g->iPrimeira; c < g->iPrimeira + g->iColunas; ++c)
        if (!isSectionHidden(c))
            fim = std::max(fim, sectionViewportPosition(c) + sectionSize(c));
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = QRect(inicio, area.top(), fim - inicio, alto);
    opt.section = coluna;
    opt.text = g->sTitulo;
    opt.textAlignment = Qt::AlignCenter;
    opt.position = QStyleOptionHeader::Middle;
    pintor->save();
    // Each column paints the whole title but shows only its own slice. In a run of three columns
    // of 80, the title is laid out over 240 and the second column shows 80 to 160; the slices join
    // into one cell.
    pintor->setClipRect(area.intersected(opt.rect));
    style()->drawControl(QStyle::CE_Header, &opt, pintor, this);
    pintor->restore();
    // The column's own title goes below, in the area left once the group row is taken off the top.
    QHeaderView::paintSection(pintor, area.adjusted(0, alto, 0, 0), coluna);
}

void MostraCampos(QTableView* grade, const QList<QPair<const char*, const char*>>& campos)
{
    auto* modelo = qobject_cast<TModeloConsulta*>(grade->model());
    if (!modelo)
        return;
    QHeaderView* h = grade->horizontalHeader();
    // Everything is hidden first, so a field that was shown before and is no longer named does not
    // stay visible.
    for (int c = 0; c < modelo->columnCount(); ++c)
        grade->setColumnHidden(c, true);
    for (int i = 0; i < campos.size(); ++i) {
        const int c = modelo->Coluna(QString::fromLatin1(campos[i].first));
        // A named field that the query does not return is skipped.
        if (c < 0)
            continue;
        modelo->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(campos[i].second));
        grade->setColumnHidden(c, false);
        // moveSection works with visual positions, while c is a logical index, hence the
        // conversion. Earlier moves may already have shifted this column.
        h->moveSection(h->visualIndex(c), i);
    }
}

QTableView* CriaGradeLista(QWidget* pai, const char* nome, QAbstractItemModel* modelo)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setAlternatingRowColors(true);
    QPalette paleta = g->palette();
    paleta.setColor(QPalette::AlternateBase, QColor(0xC0, 0xDC, 0xC0));
    g->setPalette(paleta);
    g->verticalHeader()->hide();
    // Holds until LarguraPelosTitulos finds its wide column, which turns the stretching off.
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}
