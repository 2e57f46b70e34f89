#include "shell/telas/RegrasDeTela.h"

#include "shell/telas/Grades.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QTableView>

namespace {

// The boxes whose value the wheel turns.
bool giraComRoda(const QObject* o)
{
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
}

bool temFocoDentro(const QWidget* w)
{
    const QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

} // namespace

TRegrasDeTela::TRegrasDeTela(QObject* pai) : QObject(pai)
{
    setObjectName(QStringLiteral("RegrasDeTela"));
}

bool TRegrasDeTela::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::Polish:
        // Qt gives a wheel focus to the box under the pointer before anyone sees the wheel.
        if (giraComRoda(objeto)) {
            auto* w = static_cast<QWidget*>(objeto);
            if (w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
        }
        break;
    case QEvent::Wheel:
        // Ignored and taken: the application passes a wheel nobody accepted on to the parent.
        if (giraComRoda(objeto) && !temFocoDentro(static_cast<QWidget*>(objeto))) {
            evento->ignore();
            return true;
        }
        break;
    case QEvent::Show:
        if (auto* grade = qobject_cast<QTableView*>(objeto))
            TitulosInteiros(grade);
        break;
    default:
        break;
    }
    return false;
}
