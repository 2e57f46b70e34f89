#pragma once

#include <QDialog>

// A dialog that the title bar's close button and the Esc key do not close: leaving it half done
// would lose money already booked, so only its own buttons (which set m_podeFechar) let it go.
class TDialogoTrancado : public QDialog {
public:
    using QDialog::QDialog;

    void reject() override;

protected:
    void closeEvent(class QCloseEvent* e) override;
    // Tells the user which button leaves the window.
    virtual void AvisaSaida() = 0;

    bool m_podeFechar = false;
};
