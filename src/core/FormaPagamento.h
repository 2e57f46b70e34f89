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
// The payment kind under the name the payment records give it.
using TTipoPgt = TFormaPagamento;

// The code text of a kind: what is bound to CM_TIP_PGT and compared with it.
QString Codigo(TFormaPagamento forma);
// The kind of a column's text; ok false for a text no kind has.
TFormaPagamento StrToFormaPagamento(bool& ok, const QString& texto);
// Every code of the table (the source check and the tests read it).
QStringList TodosCodigosFormaPagamento();

// The card limits of a customer (TAB_LIMITE_RECEB_CLI.CM_SIGLA): the card payments ("CAR") are split
// between them by their card type.
enum class TLimiteCartao {
    Debito,  // "CAD", a debit card (or one without a type)
    Credito, // "CAC"
};

// The supplier payment forms (CM_FORMA of a purchase's parts) that are no payment kind; the others
// store the payment kinds' codes.
enum class TFormaPagtoFornecedor {
    Credito,        // "CRD", the supplier's credit
    CartaoCredito,  // "CCR"
    ChequeTerceiro, // "TER", a customer's cheque passed on
};

QString Codigo(TLimiteCartao limite);
QString Codigo(TFormaPagtoFornecedor forma);
TLimiteCartao StrToLimiteCartao(bool& ok, const QString& texto);
TFormaPagtoFornecedor StrToFormaPagtoFornecedor(bool& ok, const QString& texto);
// Every code of both tables.
QStringList TodosCodigosLimiteEFornecedor();
