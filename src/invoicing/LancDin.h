#pragma once
// The cash receipt of an invoice in receiving ("DINHEIRO", TFrmLancDin): one settled "DIN"
// payment row (key from GEN_COD_PGT) and its finance entry (TFrmQuerys1::LancaRecebimento),
// written together or not at all. Outside no-cash mode an invoice has at most one cash receipt
// not yet processed: the menu entry "Dinheiro" refuses a second one before the dialog opens, and
// the receipt's own unit of work asks again while it holds the invoice's row, so two stations
// taking cash for one invoice at once never make two.
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>

class QWidget;
class TDMPrincipal;

class TLancDin {
public:
    explicit TLancDin(TDMPrincipal& principal) : m_p(principal) {}

    bool bPgtFatura = false; // the receipt belongs to the invoice in receiving
    bool bAltData = false;   // the user may change the receipt date
    int iCodCxa = -1;
    int iCodDiaCxa = -1;
    int icodFatura = -1;     // the invoice in receiving
    TCentavos dValorSugest;

    // "Dinheiro" of invoice receiving: false after "Só é permitido 1(um) recebimento em dinheiro
    // por fatura. ..." when the invoice holds a cash receipt not yet processed (never in no-cash
    // mode).
    static bool PermiteDinheiro(TDMPrincipal& principal, int iCodFatura);
    // The "Dinheiro" entry: the rule above, then the dialog by class name over `janela`. True
    // when a receipt was written.
    static bool Dinheiro(TDMPrincipal& principal, QWidget* janela, int iCodFatura, int iCodCxa, int iCodDiaCxa,
                         bool bAltData, TCentavos dValorSugest);

    // "Lançar" with the typed text and the picker's date: the key of the payment written, -1
    // after the notice of a text that is no number, a value not above 0 once rounded to the
    // cent (RoundTo2), or a cash receipt already there. Throws TErroBanco; nothing stays then.
    int Lanca(const QString& sValor, const QDate& dataPgt);

private:
    static bool temDinheiro(TDMPrincipal& principal, int iCodFatura);
    TDMPrincipal& m_p;
};
