#pragma once
// What the TEF driver's booking half decides on its own (TEFRegistro.cpp).
#include <QByteArray>
#include <QString>

class TDMPrincipal;

namespace TefRegistro {

// Why a card payment confirmed at the next start cannot be booked by itself into what it was
// started for: its origin is not an invoice, the invoice is gone or concluded, the cash day it was
// started on is no longer open, or it has no day while the shop works with a cash desk. Empty
// when it can be booked on that invoice, register and day.
QString MotivoLancamentoManual(TDMPrincipal& principal, const QString& sOrigem, int iCodFatura, int iCodCxa, int iCodDiaCxa);

// The terminal's administrative functions (the driver's administrative order): configuration,
// the menu, its dialogue, the slip question and the confirmation under the coupon number. False
// when it stopped on the way (told).
bool OrdemAdministrativa(TDMPrincipal& principal, const QByteArray& sCupom);

} // namespace TefRegistro
