#pragma once
// The kinds of a transfer between accounts as TAB_TRANSF.CM_TIP_TRANSF stores them: the cash
// register's own (the supply, the bleed and the change fund's) and the ones the window
// "TRANSFERÊNCIA" writes. The one table is in TipoTransferencia.cpp.
#include "core/CodigoEnum.h"

#include <QString>
#include <QStringList>

enum class TTipoTransferencia {
    Suprimento,    // "SUP", supply money from the bleed account into the register
    Sangria,       // "SGR", supply money taken back out of the register
    Troco,         // "TRC", the register's change fund (the payment kind's code)
    Transferencia, // "TRANSF"
    Doc,           // "DOC"
    Ted,           // "TED"
    Saque,         // "SAQUE"
};

// The code text of a kind: what is bound to CM_TIP_TRANSF and compared with it.
QString Codigo(TTipoTransferencia tipo);
// The kind of a column's text; ok false for a text no kind has.
TTipoTransferencia StrToTipoTransferencia(bool& ok, const QString& texto);
// Every code of the table (the source check and the tests read it).
QStringList TodosCodigosTipoTransferencia();
