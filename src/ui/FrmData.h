#pragma once
// A date chosen in a borderless prompt: Enter takes it, Esc cancels.
#include "ui/FrmPrompt.h"

class TEditData;

class TFrmData : public TFrmPrompt {
    Q_OBJECT
public:
    TFrmData(TDMPrincipal& principal, const QString& sTitulo, QWidget* parent = nullptr);

    TEditData* DatePick = nullptr;

public slots:
    bool DatePickKeyPress(QKeyEvent* e);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
};
