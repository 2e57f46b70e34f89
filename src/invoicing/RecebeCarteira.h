#pragma once
// Receiving a customer's portfolio: the invoice that takes every order, deductible and counter
// sale the customer has in "CARTEIRA", made in one unit of work. The customer's row is locked
// first and each document is claimed from "CARTEIRA" by the conditional update of the cash
// screen, so two stations receiving one portfolio make one invoice: the second finds nothing
// left, and nothing of its own is written. The documents not to be paid now leave the invoice
// through its "Remover", back to the portfolio.
class TDMPrincipal;

namespace RecebeCarteira {

// The new "PR" invoice of the customer with its documents (CM_SEM_CAIXA "S" in the no-cash
// mode; iCodCxa, the register the claim marks); -1 when the customer has nothing in portfolio
// to receive (none left, or a total not above 0), with nothing written. Throws TErroBanco.
int Cria(TDMPrincipal& principal, int iCodCli, int iCodCxa);

} // namespace RecebeCarteira
