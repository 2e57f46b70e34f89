#pragma once
// The kinds of an item of a custom finance report as TAB_CONTAS_RELAT.CM_TIPO stores them. The
// one table is in TipoItemRelat.cpp.
#include "core/CodigoEnum.h"

#include <QString>
#include <QStringList>

enum class TTipoItemRelat {
    Tipo,  // "TIPO", a whole account kind
    Categ, // "CATEG", a whole category of a kind
    Descr, // "DESCR", one description of one category
};

QString Codigo(TTipoItemRelat tipo);
TTipoItemRelat StrToTipoItemRelat(bool& ok, const QString& texto);
// Every code of the table (the tests read it).
QStringList TodosCodigosTipoItemRelat();
