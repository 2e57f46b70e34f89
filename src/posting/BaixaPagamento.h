#pragma once
// The settled flag "Baixa" (CM_BAX_PGT) of one customer payment, ticked or unticked in the
// payments grid of a document (an order, a sale, a loose receipt). The same rule everywhere:
// - cash ("DIN"), vouchers ("VAL") and planned receipts ("PRV") are never changed by hand:
//   "Não é possivel alterar a baixa dos recebimentos em: DINHEIRO, VALE e PREVISTO.";
// - settling dates the payment with the server's date (CM_DAT_BXA) and, when its "bom para" is
//   another day, asks whether to take today there too;
// - unsettling asks "Deseja cancelar essa BAIXA?" and needs the right of screen 9 (another user
//   may authorise it); refused, "A BAIXA não foi cancelada." and the payment stays settled. The
//   date it was settled on is kept;
// - a cheque used in a supplier payment is never unsettled; one passed on to a destination is
//   unsettled only by taking it back whole (DevolveCheque), when the user agrees to lose it.
// Whatever the answer, the payment's finance entry (TFrmQuerys1::LancaRecebimento) and the
// paid state of its invoice's documents (VerificaQuitados) are brought in line with the row, so
// a click on a payment whose entry had drifted mends it. The flag, the rows of the older ledger
// TAB_CAD_CTA that a bank slip no longer settled loses, the entry and the paid state are one unit
// of work; the flag is taken by a conditional update on the value read, so a payment another
// station changed meanwhile is told and left alone. A bank slip just settled then opens its
// manual settlement (TFrmBaixaManualBlt with iCodPgt), after the commit.
#include "context/Janelas.h"

#include <functional>

class TDMPrincipal;

namespace BaixaPagamento {

// How the slip's manual settlement is opened: by class name, its result (-1 when not built).
using Abre = std::function<int(const QString& sClasse, const Janelas::Propriedades& props)>;

// The right to undo a settlement.
constexpr int kTelaCancelaBaixa = 9;

// The user asks for bBaixa on the payment. True when the flag changed. Database refusals are
// shown under "ERRO" and change nothing. bPerguntaZerar (the slip control): an authorised
// reopening also asks whether the paid, discount and fee values go back to 0, in the same unit.
bool Altera(TDMPrincipal& principal, int iCodPgt, bool bBaixa, const Abre& abre, bool bPerguntaZerar = false);

// Cheque iCodPgt taken back from its destination: no destination, unsettled, and the expense
// booked for passing it on removed; false (nothing changed) when it was used in a supplier
// payment or is gone. Inside the caller's unit of work.
bool DevolveCheque(TDMPrincipal& principal, int iCodPgt);

} // namespace BaixaPagamento
