#pragma once
// A date and a time chosen in a borderless prompt: Enter in the date moves to the time, Enter in
// the time takes both, Esc cancels.
#include "ui/FrmPrompt.h"

class TEditData;
class TEditHora;

class TFrmDataHora : public TFrmPrompt {
    Q_OBJECT
public:
    explicit TFrmDataHora(TDMPrincipal& principal, QWidget* parent = nullptr);

    TEditData* DataPick = nullptr;
    TEditHora* HoraPick = nullptr;

public slots:
    bool DataPickKeyPress(QKeyEvent* e);
    bool HoraPickKeyPress(QKeyEvent* e);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
};
