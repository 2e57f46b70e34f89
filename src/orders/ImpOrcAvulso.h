#pragma once
// A walk-in budget's person as its prints see a customer. The budget row holds the typed name,
// person kind, CPF or CNPJ, phones and e-mail (CM_NOM_CLI ... CM_MAIL_CLI), while its customer
// key names only the fixed stand-in the walk-in window writes: every print reads the person from
// the row, under the customer columns the layouts know, and never reads nor writes a customer
// row for it. A walk-in person has no address.
#include "orders/ImpOs.h"

#include <QVariantMap>

class TDMPrincipal;

namespace ImpOrcAvulso {

// The person of the budget row `os` under the customer's column names.
QVariantMap Pessoa(const QVariantMap& os);
// The text prints' data of the walk-in budget, its person in place of the customer row.
ImpOs::TDadosTexto Carrega(TDMPrincipal& principal, int iCodOs);

} // namespace ImpOrcAvulso
