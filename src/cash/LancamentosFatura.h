#pragma once
// What the payment entries of invoice receiving (invoicing/) share with the register's own (the
// bleed, the supply, the TEF booking): the typed amount, the customer's receiving limit, the key
// of a new payment row and the cash day a payment is booked onto. It stays with the register, so
// that cash/ never includes invoicing/.
#include "core/Dinheiro.h"

#include <QString>

class TDMPrincipal;

namespace LancamentosFatura {

// A typed amount ("1.234,56") to the cent, as RoundTo2 rounds; false for a text that is no number
// or no amount a money column keeps.
bool LeCentavos(const QString& sValor, TCentavos& valor);
// The customer's receiving limit for the kind (TFrmQuerys1::TemLimite, whose window may release
// it); false after "O cliente não possui limite suficiente para realizar essa operação.".
bool TemLimite(TDMPrincipal& principal, int iCodCli, const QString& sForma, TCentavos valor);
// The key of a new TAB_PGT_VND row, from GEN_COD_PGT; throws TErroBanco when none can be had.
int NovaChavePgt(TDMPrincipal& principal);
// The cash day a payment of the invoice is booked onto, run in the caller's unit of work once the
// invoice is held: the register's day held open against a closing on another station, or, when
// that day was closed meanwhile, the register's open day (TFrmQuerys1::DiaAbertoParaLancar, which
// throws TErroBanco when there is none). No-cash mode, a payment without a register or day, and
// a correction ("CR", which books onto the day it corrects, closed or not) keep iCodDiaCxa.
int DiaDoPagamento(TDMPrincipal& principal, int iCodFatura, int iCodCxa, int iCodDiaCxa);

} // namespace LancamentosFatura
