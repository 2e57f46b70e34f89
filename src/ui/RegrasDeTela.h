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
//   titles (LarguraPelosTitulos, ui/Grades.h), also after its rows are read again; a window
//   that calls LarguraPelosTitulos itself (to name the column that takes the room left) keeps
//   what it asked for.
// - Dialogs over their callers. A window manager keeps a dialog over the window it is transient
//   for and over nothing else: a dialog made without a parent (the authority's reply window), or
//   whose parent is not the window that called it (the main window while a finder is up), opens
//   behind a caller that stays on top, and goes behind any caller that raises itself as it is
//   activated. So a dialog that shows without a transient parent is made transient for the
//   calling window, and so is a modal one whose parent the modal window on top blocks: every
//   modal then stays over its caller, with or without a compositor.
// - Titles. A dialog shown narrower than its title needs (the title in bold and about 100 px for
//   the title bar's icon and buttons) is widened to it, so no title bar cuts its title; so is one
//   whose title changes while it shows.
// - The calling window (JanelaQueChama), which the message boxes and prompts open over too: the
//   window last shown or activated that no modal window blocks and that is on the screen (a
//   window asking a question in its own Show event is not yet: the question goes over the window
//   that opened it). It is Qt's own bookkeeping, so
//   it is right also before the window manager has said which window it activated
//   (QApplication::activeWindow() follows the manager, and comes late). Windows without a frame
//   that are not modal (the wait window, notes) call nothing: they come and go under the
//   program's control.
// - Masks. A click in a box with an input mask that holds nothing typed yet puts the caret at the
//   mask's start, so what is typed fills the mask from its first position, not from where the
//   click fell.
#include <QObject>

class QWidget;

class TRegrasDeTela : public QObject {
    Q_OBJECT
public:
    explicit TRegrasDeTela(QObject* pai = nullptr);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // The window a dialog opened now is called from (see above), never `exceto` nor a window it
    // opened; null when no window is up.
    static QWidget* JanelaQueChama(const QWidget* exceto = nullptr);
};
