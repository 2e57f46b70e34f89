#pragma once
// Rules every window of the program follows without asking, kept by one object that watches the
// events of the whole application (installed by TAplicacao, so the program and the test programs
// both have it before their first widget):
//
// - The mouse wheel. A list (QComboBox), a number box (QSpinBox, QDoubleSpinBox) or a date or time
//   box (QDateEdit, QTimeEdit, QDateTimeEdit) takes the wheel only while it has the focus. Turned
//   over one that has not, the wheel leaves it as it was and goes on to what holds it, so a form
//   in a scroll area scrolls on instead of changing whatever list passes under the pointer. The
//   wheel no longer gives these boxes the focus either (a click or Tab does), or the first turn
//   over one would make the next ones change it.
// - Grid titles. Every grid (QTableView) is shown with its columns at least as wide as their
//   titles (LarguraPelosTitulos, shell/telas/Grades.h), also after its rows are read again; a window
//   that calls LarguraPelosTitulos itself (to name the column that takes the room left) keeps
//   what it asked for.
#include <QObject>

class TRegrasDeTela : public QObject {
    Q_OBJECT
public:
    explicit TRegrasDeTela(QObject* pai = nullptr);
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};
