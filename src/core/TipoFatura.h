#pragma once
// The kinds of an invoice as TAB_FATURA.CM_TIPO_FATURA stores them (an empty kind reads as
// "NORMAL"). A customer return's item that stands for a deposit invoice
// (TAB_ITEM_DEV_PROD_CLI.CM_TIP_ITEM, and its CM_COD_PROD) carries the deposit's code too. The one
// table is in TipoFatura.cpp.
#include "core/CodigoEnum.h"

#include <QString>
#include <QStringList>

enum class TTipoFatura {
    Normal, // "NORMAL"
    Avulsa, // "AVULSA", a loose invoice of the customer
    Sinal,  // "SINAL", a deposit taken for a document still open
};

// The code text of a kind: what is bound to CM_TIPO_FATURA and compared with it.
QString Codigo(TTipoFatura tipo);
// The kind of a column's text; ok false for a text no kind has.
TTipoFatura StrToTipoFatura(bool& ok, const QString& texto);
// Every code of the table (the source check and the tests read it).
QStringList TodosCodigosTipoFatura();
