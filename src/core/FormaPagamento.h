#pragma once
// The payment kinds as TAB_PGT_VND.CM_TIP_PGT stores them (the cash movements' CM_TIPO uses the
// same codes for the kinds it shares). The one table of their code texts is in FormaPagamento.cpp.
#include "core/CodigoEnum.h"

#include <QString>
#include <QStringList>

enum class TFormaPagamento {
    Dinheiro,  // "DIN"
    Cartao,    // "CAR"
    Cheque,    // "CHQ"
    Boleto,    // "BLT"
    Vale,      // "VAL", a purchase voucher taken as payment
    Previsto,  // "PRV", money promised for later dates
    Deposito,  // "DEP", deposit, DOC or TED
    Troco,     // "TRC", the change given back
    Duplicata, // "DPL", the customer's wallet (carteira)
};

// The code text of a kind: what is bound to CM_TIP_PGT and compared with it.
QString Codigo(TFormaPagamento forma);
// The kind of a column's text; ok false for a text no kind has.
TFormaPagamento StrToFormaPagamento(bool& ok, const QString& texto);
// Every code of the table (the source check and the tests read it).
QStringList TodosCodigosFormaPagamento();
