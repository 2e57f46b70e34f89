#pragma once
// What the service-order receipts window (TFrmPgtOs, "RECEBIMENTOS DA OS") does besides editing
// its lists: the received amount and the remaining debt with the order's receipt status, the
// reversals of payments, and the portfolio posting and its reversal.
//
// Every reversal is one unit of work. A reversal of all the rows of a kind asks first and needs
// the reversal right (screen 168), as the other reversals of payments do.
#include <QString>

class TDMPrincipal;
class QWidget;

class TPgtOs {
public:
    TPgtOs(TDMPrincipal& principal, int iCodOS) : m_p(principal), m_iCodOS(iCodOS) {}

    // The control row's customer (the order's when there is no control row); -1 without one.
    int Cliente() const;
    // RecalcDivOS: received (settled cash, slip and portfolio rows; every card and cheque row),
    // remaining debt and the receipt status stored; the warning when received exceeds the total.
    void RecalcDivOS();

    // "Estornar recebimentos em dinheiro/cartão/cheque/boleto": every row of the kind deleted
    // after the question and the right; then RecalcDivOS. The rows deleted, -1 when refused.
    int EstornaTipo(const QString& sTipo);

    // The order's portfolio row: its value in cents and whether it is settled (none: 0, false).
    qint64 ValorCarteira(bool* bBaixado = nullptr) const;
    // "Estornar   ": the question; Yes deletes the order's "DPL" rows, recalculates the customer's
    // portfolio and the order, and tells so. True when reversed.
    bool EstornaCarteira();
    // "Lançar     ": an existing portfolio row is first reversed, after its question; then the
    // posting dialog TFrmPgtCartOs with the customer and the remaining debt. True when a row was
    // posted.
    bool LancaCarteira(QWidget* pai);

    static QString kMsgEstornoCarteira();

private:
    void apagaCarteira();
    TDMPrincipal& m_p;
    int m_iCodOS;
};
