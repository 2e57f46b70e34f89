#pragma once
// "INFORME O PERCENTUAL": a percentage from 0 to 100, shown as "0.00"; otherwise the value prompt.
#include "ui/FrmInformeValor.h"

class TFrmInformePercentual : public TFrmInformeValor {
    Q_OBJECT
public:
    explicit TFrmInformePercentual(TDMPrincipal& principal, QWidget* parent = nullptr)
        : TFrmInformeValor(principal, true, parent)
    {
    }
};
