#pragma once
// "NOVO FINANCEIRO": the finance migration's window. It runs the steps it is given (all of
// PassosMigracaoFinanc by default) and, before the older payables are moved, the expense-type
// adjustment while it is due.
#include "maintenance/FrmMigracaoFinancPassos.h"

class TFrmMigracaoFinanc : public TFrmPassosMigracao {
    Q_OBJECT
public:
    explicit TFrmMigracaoFinanc(TDMPrincipal& principal, QWidget* parent = nullptr);

protected:
    bool antesDoPasso(const TPassoMigracao& passo) override;
};
