#pragma once
// What the TEF driver's booking half decides on its own (TEFRegistro.cpp).
#include <QString>

class TDMPrincipal;

namespace TefRegistro {

// Why a card payment confirmed at the next start cannot be booked by itself into what it was
// started for: its origin is not an invoice, the invoice is gone or concluded, the cash day it was
// started on is no longer open, or it has no day while the shop works with a cash desk. Empty
// when it can be booked on that invoice, register and day.
QString MotivoLancamentoManual(TDMPrincipal& principal, const QString& sOrigem, int iCodFatura, int iCodCxa, int iCodDiaCxa);

} // namespace TefRegistro
