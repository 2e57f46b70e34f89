#pragma once
// The manual settlement of a bank slip: what the bank really credited, the fee it kept and the
// interest or discount that follow, posted as settled bookings linked to the slip's receipt entry.
// Money in cents. "Concluir" stores the slip and posts every booking as one unit of work, so a
// failure never leaves a settled slip with only some of its bookings.
#include <QDate>
#include <QString>

class TDMPrincipal;

class TBaixaManualBlt {
public:
    explicit TBaixaManualBlt(TDMPrincipal& principal);

    int iCodPgt = -1;

    // The slip as read: face value, the account's fee, credited = face less fee.
    qint64 iValorBoleto = 0, iCreditado = 0, iTarifa = 0, iDesconto = 0, iJuros = 0;
    qint64 iJurosInformado = 0, iDescontoInformado = 0; // typed by hand; 0 = none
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
    void posta(const QString& sEntrada, qint64 iValor, int iPai);
    TDMPrincipal& m_p;
};
