#pragma once
// Receiving a customer's portfolio: the invoice that takes the orders, deductibles and counter
// sales the user picked of those the customer has in "CARTEIRA" (all of them when none was
// named), made in one unit of work. The customer's row is locked
// first and each document is claimed from "CARTEIRA" by the conditional update of the cash
// screen, so two stations receiving one portfolio make one invoice: the second finds nothing
// left, and nothing of its own is written. The documents not to be paid now leave the invoice
// through its "Remover", back to the portfolio.
#include <QStringList>

class QWidget;
class TDMPrincipal;

namespace RecebeCarteira {

// The new "PR" invoice of the customer with its documents (CM_SEM_CAIXA "S" in the no-cash
// mode; iCodCxa, the register the claim marks); -1 when the customer has nothing in portfolio
// to receive (none left, or a total not above 0), with nothing written. With `escolhidos` (their
// keys, TEnviados::Chave) only those of the documents still in portfolio. Throws TErroBanco.
int Cria(TDMPrincipal& principal, int iCodCli, int iCodCxa, const QStringList& escolhidos = {});
// The documents the user picks to receive, by their keys: the portfolio list in its pick mode
// (TFrmEnviadosCarteira) when the customer has more than one, the one document without asking,
// none when there is none. False when the user left the list without picking.
bool Escolhe(TDMPrincipal& principal, QWidget* pai, int iCodCli, QStringList& escolhidos);

} // namespace RecebeCarteira
