#pragma once
// "OPÇÕES DE IMPRESSÃO DO ORÇAMENTO DE SERVIÇO - NÃO CLIENTES": the walk-in budget in iCodOS
// printed, saved as PDF or e-mailed as the customer budget's options window does it, under the
// walk-in printer keys ("OFICINA>ORÇAMENTO NÃO CLIENTES", thermal kind "ORÇAMENTO DE SERVIÇO -
// NÃO CLIENTES") and remembered options ("FrmNovoOptionSvOrcAvulso"). Every print names the
// person typed on the budget (name, CPF/CNPJ, phones), never the customer row its key points at,
// and no address; the e-mail (tpSvOrcAvu) goes to sEmailAvulso, the address typed on the budget.
// Opened by the walk-in budget window with iCodOS and sEmailAvulso.
#include "orders/FrmNovoOptionSvOrc.h"

class TFrmNovoOptionSvOrcAvulso : public TFrmNovoOptionSvOrc {
    Q_OBJECT
    Q_PROPERTY(QString sEmailAvulso READ EmailAvulso WRITE DefineEmailAvulso)
public:
    TFrmNovoOptionSvOrcAvulso(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString EmailAvulso() const { return m_sEmailAvulso; }
    void DefineEmailAvulso(const QString& sEmail) { m_sEmailAvulso = sEmail; }
};
