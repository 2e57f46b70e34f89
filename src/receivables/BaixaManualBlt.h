#pragma once
// The manual settlement of a bank slip: what the bank really credited, the fee it kept and the
// interest or discount that follow, posted as settled bookings linked to the slip's receipt entry.
// Money in cents. "Concluir" stores the slip and posts every booking as one unit of work, so a
// failure never leaves a settled slip with only some of its bookings.
#include "core/Dinheiro.h"
#include "posting/EncargosBoleto.h"

#include <QDate>
#include <QString>

class TDMPrincipal;

class TBaixaManualBlt {
public:
    explicit TBaixaManualBlt(TDMPrincipal& principal);

    int iCodPgt = -1;

    // The slip as read: face value, the account's fee, credited = face less fee.
    TCentavos iValorBoleto, iCreditado, iTarifa, iDesconto, iJuros;
    TCentavos iJurosInformado, iDescontoInformado; // typed by hand; 0 = none
    QString sNumero;     // our number, or the slip number when that is blank
    QDate bomPara, data;
    int iCodBco = -1, iCodCli = -1;

    // Reads the payment and its account's fee; false when there is no such payment.
    bool Abre();
    // Interest and discount from credited plus fee against the face value, unless typed by hand.
    void Recalcula();
    // "..." beside "Juros" (bJuros) or "Desconto": the question the user may silence, then the
    // value typed by hand and the recalculation. True when a value was taken.
    bool Manual(bool bJuros);
    // The refusals, then the slip stored (credited plus fee) and the fee, interest and discount
    // booked. True when done.
    bool Conclui();

private:
    // The fee, interest or discount, when above 0.
    void posta(TEncargosBoleto& encargos, TEncargosBoleto::TTipo tipo, TCentavos iValor, int iPai);
    TDMPrincipal& m_p;
};
