#pragma once
// "RELATÓRIO DE RECEBIMENTOS EM BOLETOS" (TFrmDMImpCtrBlt): the slip control's list, one line per
// receivable (date, good-for date, slip number, our-number, instalment, charged, fee, credited =
// paid less the fee) or, detailed, a second line with the invoice (or its orders' and sales'
// numbers), its value and the customer; the filters in the header with the six squares, and the
// four totals. Preview or PDF.
#include "receivables/FrmDMImpCtrChq.h"

class TFrmDMImpCtrBlt : public TFrmDMImpCtrRecebimentos {
public:
    explicit TFrmDMImpCtrBlt(TDMPrincipal& principal);
    QString sBancoConta, sNossoNum, sNBoleto;
    QString sTotalPago, sTotalTarifado, sCreditado;
    bool bManual = false, bEmit = false;

protected:
    void parametros(TRelatorio& r) override;
    void completaLinha(const QSqlRecord& registro, QVariantMap& linha) override;
};
