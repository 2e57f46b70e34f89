#pragma once
// "MIGRAÇÃO DE COMISSÕES": the full commission migration (service lines, sale totals, sale
// items), or one of the utilities' re-migrations: sale totals (bReMigraVendas) or sale items
// (bReMigraItensVenda). The entries already there are never written again.
#include "maintenance/FrmMigracaoFinancPassos.h"

class TFrmMigraComissoes : public TFrmPassosMigracao {
    Q_OBJECT
    Q_PROPERTY(bool bReMigraVendas MEMBER bReMigraVendas)
    Q_PROPERTY(bool bReMigraItensVenda MEMBER bReMigraItensVenda)
public:
    explicit TFrmMigraComissoes(TDMPrincipal& principal, QWidget* parent = nullptr);

    bool bReMigraVendas = false;
    bool bReMigraItensVenda = false;

protected:
    void aoIniciar() override;
};
