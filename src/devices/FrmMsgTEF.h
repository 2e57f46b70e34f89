#pragma once
// The card terminal's message window: "OPERADOR" (messages for the cashier) and "CLIENTE"
// (messages for the customer), and "Tecle ESC para cancelar". Not modal, on top of every window,
// no border icons; Esc only raises bEsc, which the driver reads when the terminal asks.
#include <QDialog>

class QLabel;
class TDMPrincipal;

class TFrmMsgTEF : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMsgTEF(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLabel* lblMsgTEF = nullptr; // "OPERADOR"
    QLabel* lblmsgcli = nullptr; // "CLIENTE"
    bool bEsc = false;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};
