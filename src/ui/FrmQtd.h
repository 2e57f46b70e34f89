#pragma once
// "QUANTIDADE": a quantity typed with "," decimals, handed back as typed. Enter checks it and
// takes it, Esc cancels; the close shortcut does nothing.
#include "ui/FrmPrompt.h"

class QLineEdit;

class TFrmQtd : public TFrmPrompt {
    Q_OBJECT
public:
    explicit TFrmQtd(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sQtd; // the text as typed, once Enter took it

    QLineEdit* EdtQtd = nullptr;

    // Empty when the text is a quantity: a number not below 0, "," as the decimal separator and
    // no thousands separator, that a quantity column (NUMERIC(18,2)) keeps. Otherwise the notice
    // to show.
    static QString ValidaQtd(const QString& sTexto);

public slots:
    void EdtQtdKeyPress(QKeyEvent* e);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
};
