#pragma once
// What a note declares of the payments of the invoice it was made of: the note may take only part
// of the invoice (its labour billed on an NFS-e, a line removed), so it declares the share of the
// payments its total takes, each payment's share in proportion to what the shop kept of it (cash
// less the change it gave), none above it, adding up to the total to the cent. The change is cash
// given back and stays on the cash rows: a card or a Pix never gives change.
//
// A payment row of TAB_PGTS_NFE keeps that share in CM_VAL_PGT and, on a cash row, the change in
// CM_VAL_TROCO (the note declares cash as tendered: the share plus the change).
#include "core/Dinheiro.h"

#include <vector>

class TPrepNFe;

namespace PagamentosNota {

// The share of each payment (what the shop kept) that a note of total vNota declares: the
// payments themselves when they do not pass the total, otherwise the total spread over them in
// proportion, none above its payment.
std::vector<TCentavos> Parte(TCentavos vNota, const std::vector<TCentavos>& pagos);

// The document's payment rows brought down to its total when they pass it (a line removed took
// its share with it); the change stays with cash, on a cash row that still declares something.
// Inside the caller's unit of work; throws TErroBanco.
void AjustaAoTotal(TPrepNFe& prep);

} // namespace PagamentosNota
