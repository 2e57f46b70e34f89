#pragma once
// "MIGRAÇÃO DE VEÍCULOS": the vehicle migration's window, running the steps it is given (all of
// PassosMigracaoVeiculos by default).
#include "maintenance/FrmMigracaoFinancPassos.h"

class TFrmMigraVeiculos : public TFrmPassosMigracao {
    Q_OBJECT
public:
    explicit TFrmMigraVeiculos(TDMPrincipal& principal, QWidget* parent = nullptr);
};
