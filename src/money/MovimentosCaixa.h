#pragma once
// The one writer of the cash movements (TAB_MOVIMENTO_CAIXA): every movement of a register's day,
// whoever books it (the posting module's automatic cash, the cash screen, the closing, the
// corrections of a concluded invoice), is this row, and every change or removal of movements
// goes through here. The posting module's GravaMovCaixa / GravaMovCaixaDia and the cash windows'
// own GravaMovCaixa members stand on it; the rows a kind of movement brings along (bleeds,
// supplies, account rows) stay with them.
//
// Everything runs in the caller's unit of work; GravaNoDia opens one of its own (joining the
// caller's) because holding the day and writing its movement must go together. A refused
// statement throws TErroBanco.
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QString>

class TDMPrincipal;

struct TMovimentoCaixa {
    int iCodCxa = -1;     // the register
    int iCodDiaCxa = -1;  // and its day
    QDateTime data;       // CM_DATA; null: the server's time at the writing
    QString sTipo;        // "DIN", "SDIN", "REF", "DTR", "CAR", ... as the kinds are stored
    QString sObs;
    TCentavos valor;
    int iCodFatura = -1;
    int iCodPgt = -1;

    // A movement of register iCodCxa's day iCodDiaCxa at the server's time of the writing.
    static TMovimentoCaixa DoDia(int iCodCxa, int iCodDiaCxa, const QString& sTipo, const QString& sObs, TCentavos valor,
                                 int iCodFatura, int iCodPgt)
    {
        TMovimentoCaixa m;
        m.iCodCxa = iCodCxa;
        m.iCodDiaCxa = iCodDiaCxa;
        m.sTipo = sTipo;
        m.sObs = sObs;
        m.valor = valor;
        m.iCodFatura = iCodFatura;
        m.iCodPgt = iCodPgt;
        return m;
    }
};

class TMovimentosCaixa {
public:
    explicit TMovimentosCaixa(TDMPrincipal& principal) : m_p(principal) {}

    // One movement row, signed by the signed-in user (CM_COD_USR, CM_LOGIN), its key from the
    // table's generator. A movement without a kind is refused. Returns the key.
    int Grava(const TMovimentoCaixa& m);
    // The same on a day held open for it: a movement for a day that is not open (closed on
    // another station, say) is refused and nothing is written.
    int GravaNoDia(const TMovimentoCaixa& m);
    // Holds the register's open day for the caller's unit of work, so a closing on another
    // station waits for what is booked on it or has closed it before; false when it is not open.
    bool SeguraDia(int iCodCxa, int iCodDiaCxa);

    // CM_VALOR of one movement, or of every movement of a payment.
    void AlteraValor(int iCodMov, TCentavos valor);
    void AlteraValorDoPagamento(int iCodPgt, TCentavos valor);
    // The movements of a payment; the change paid out ("DTR") of an invoice.
    void ApagaDoPagamento(int iCodPgt);
    void ApagaTrocoDaFatura(int iCodFatura);
    // The movements of one invoice made another's (an invoice merged into it), on their own days.
    void PassaParaFatura(int iCodFaturaOrigem, int iCodFaturaDestino);

private:
    TDMPrincipal& m_p;
};
