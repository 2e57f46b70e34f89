/*
 * Widens grid columns to fit their titles and can let one named column take the spare room. The
 * work is done once at the call and again whenever the model resets, gains columns or changes its
 * titles. A model must already be set, otherwise nothing is connected.
 */
#include "shell/Grades.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace {

void ajusta(QTableView* grade, const QString& sColunaLarga)
{
    QAbstractItemModel* m = grade->model();
    if (!m)
        return;
    QHeaderView* h = grade->horizontalHeader();
    const QFontMetrics fm(h->font());
    int larga = -1;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString titulo = m->headerData(c, Qt::Horizontal).toString();
        const int minimo = fm.horizontalAdvance(titulo) + 2 * fm.averageCharWidth() + 8;
        // Columns are only widened: a 60 pixel title with 7 pixel average characters needs 60 + 14
        // + 8 = 82, and a wider column keeps its size.
        if (h->sectionSize(c) < minimo)
            grade->setColumnWidth(c, minimo);
        if (larga < 0 && !sColunaLarga.isEmpty() && titulo == sColunaLarga)
            larga = c;
    }
    if (larga >= 0) {
        // Otherwise the last column would share the spare room with the named one.
        h->setStretchLastSection(false);
        h->setSectionResizeMode(larga, QHeaderView::Stretch);
    }
}

} // namespace

void LarguraPelosTitulos(QTableView* grade, const QString& sColunaLarga)
{
    QAbstractItemModel* m = grade->model();
    if (!m)
        return;
    ajusta(grade, sColunaLarga);
    const QPointer<QTableView> g(grade);
    const auto refaz = [g, sColunaLarga]() {
        if (g)
            ajusta(g, sColunaLarga);
    };
    QObject::connect(m, &QAbstractItemModel::modelReset, grade, refaz);
    QObject::connect(m, &QAbstractItemModel::columnsInserted, grade, refaz);
    QObject::connect(m, &QAbstractItemModel::headerDataChanged, grade, refaz);
}
