/*
 * Keeps the user's styling of chart series apart from their data and draws the result on a QChart.
 * Ajusta has to see the data first, so that there is one setting per series; Aplica then merges
 * settings and data into a new TDados, which Monta draws. Settings stay in the data's order, and
 * m_ordem alone holds the drawing order as indexes into them.
 */
#include "statistics/SeriesGrafico.h"

#include "core/Utf8.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

namespace SeriesGrafico {

QStringList NomesEstilos() { return {s("Bar"), s("Line"), s("Area"), s("Points"), s("Pie")}; }

void TEstilos::Ajusta(const TDados& dados)
{
    QStringList nomes;
    for (const TSerie& sr : dados.series)
        nomes << sr.sTitulo;
    // Compares the data's own titles, not the edited ones, so a series the user renamed does not
    // count as new. Other values under the same titles keep all settings.
    if (nomes == m_nomes)
        return;
    m_nomes = nomes;
    m_ajustes.clear();
    m_ordem.clear();
    for (const TSerie& sr : dados.series) {
        // The size before the append is the new setting's index, so the order starts as 0, 1, 2
        // and so on.
        m_ordem << int(m_ajustes.size());
        m_ajustes << TAjuste{sr.sTitulo, sr.estilo, sr.cor, true};
    }
}

bool TEstilos::Move(int i, int delta)
{
    const int j = i + delta;
    if (i < 0 || j < 0 || i >= m_ordem.size() || j >= m_ordem.size())
        return false;
    // Only the indexes move. Reordering m_ajustes as well would break its match with dados.series
    // in Aplica.
    m_ordem.swapItemsAt(i, j);
    return true;
}

TDados TEstilos::Aplica(const TDados& dados) const
{
    TDados r = dados;
    r.series.clear();
    for (int k : m_ordem) {
        // The size test covers data with fewer series than the settings were made for.
        if (k >= dados.series.size() || !m_ajustes.at(k).bVisivel)
            continue;
        TSerie sr = dados.series.at(k);
        sr.sTitulo = m_ajustes.at(k).sTitulo;
        sr.estilo = m_ajustes.at(k).estilo;
        sr.cor = m_ajustes.at(k).cor;
        r.series << sr;
    }
    return r;
}

namespace {

void pizza(QChart& c, const TDados& d, const TSerie& sr)
{
    auto* p = new QPieSeries;
    p->setName(sr.sTitulo);
    for (int i = 0; i < d.categorias.size(); ++i) {
        // value(i) gives 0 when a series has fewer values than there are categories.
        QPieSlice* f = p->append(d.categorias.at(i), sr.valores.value(i));
        // The fallback works slice by slice, so a short label list is completed with category
        // names.
        f->setLabel(d.rotulosFatias.value(i, d.categorias.at(i)));
        f->setLabelVisible(true);
        QFont fonte = f->labelFont();
        fonte.setBold(true);
        f->setLabelFont(fonte);
    }
    // The series must be on the chart before the legend is asked for its markers, as the legend
    // makes them for series it has been given.
    c.addSeries(p);
    // A slice without a name has no legend entry.
    const QList<QLegendMarker*> marcas = c.legend()->markers(p);
    for (int i = 0; i < marcas.size() && i < d.categorias.size(); ++i)
        marcas[i]->setVisible(!d.categorias.at(i).isEmpty());
}

} // namespace

void Monta(QChart& c, const TDados& d)
{
    c.removeAllSeries();
    for (QAbstractAxis* eixo : c.axes())
        c.removeAxis(eixo);
    c.setTitle(d.sTitulo);
    // A lone pie returns here, before any axis is created.
    if (d.series.size() == 1 && d.series.first().estilo == TEstilo::Pizza) {
        pizza(c, d, d.series.first());
        return;
    }
    QList<QAbstractSeries*> todas;
    QBarSeries* barras = nullptr;
    double maior = 0;
    for (const TSerie& sr : d.series) {
        for (double v : sr.valores)
            maior = std::max(maior, v);
        switch (sr.estilo) {
        case TEstilo::Barra:
        case TEstilo::Pizza: { // a pie among other series is drawn as bars
            // All bar sets share one QBarSeries so that they stand side by side; separate series
            // would be drawn over each other.
            if (!barras) {
                barras = new QBarSeries;
                todas << barras;
            }
            auto* b = new QBarSet(sr.sTitulo);
            if (sr.cor.isValid())
                b->setColor(sr.cor);
            for (int i = 0; i < d.categorias.size(); ++i)
                *b << sr.valores.value(i);
            barras->append(b);
            // Labels belong to the whole group: one series with bRotulos shows them on the bars of
            // all.
            if (sr.bRotulos)
                barras->setLabelsVisible(true);
            break;
        }
        case TEstilo::Linha:
        case TEstilo::Area:
        case TEstilo::Pontos: {
            QXYSeries* xy = sr.estilo == TEstilo::Pontos ? static_cast<QXYSeries*>(new QScatterSeries) : new QLineSeries;
            // The x value is the category's index, which is where QBarCategoryAxis centres that
            // category, so points line up with the bars.
            for (int i = 0; i < d.categorias.size(); ++i)
                xy->append(i, sr.valores.value(i));
            QAbstractSeries* serie = xy;
            if (sr.estilo == TEstilo::Area) {
                auto* a = new QAreaSeries(static_cast<QLineSeries*>(xy));
                // QAreaSeries does not own its boundary line; the parent makes the line go when
                // the area goes.
                xy->setParent(a);
                if (sr.cor.isValid())
                    a->setColor(sr.cor);
                serie = a;
            } else if (sr.cor.isValid()) {
                xy->setColor(sr.cor);
            }
            serie->setName(sr.sTitulo);
            todas << serie;
            break;
        }
        }
    }
    for (QAbstractSeries* sr : todas)
        c.addSeries(sr);
    auto* x = new QBarCategoryAxis;
    x->append(d.categorias);
    c.addAxis(x, Qt::AlignBottom);
    auto* y = new QValueAxis;
    // Leaves a tenth of room above the highest value: 200 gives an axis to about 220. With no
    // positive value the axis runs from 0 to 1, as a range of 0 to 0 would have no height.
    y->setRange(0, maior > 0 ? maior * 1.1 : 1);
    c.addAxis(y, Qt::AlignLeft);
    // Attaching works only once both the series and the axis are on the chart, hence this second
    // loop.
    for (QAbstractSeries* sr : todas) {
        sr->attachAxis(x);
        sr->attachAxis(y);
    }
}

} // namespace SeriesGrafico
