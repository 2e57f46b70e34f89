#pragma once
// CM_STA_TUS of a SAT CF-e (TAB_SAT_CFE) and the words the control list shows for it. "PR" and
// "EM" are letters of the NF-e batch and RPS statuses too, which the source check reads in
// fiscal/: the CF-e's code goes through this table.
#include "core/CodigoEnum.h"

#include <QString>
#include <QStringList>

enum class TSituacaoSat {
    Preparado, // "PR", the draft, not sent yet
    Emitido,   // "EM", issued by the device
    Cancelado, // "CN"
};

QString Codigo(TSituacaoSat situacao);
// The status of a column's text (padding taken off); ok false for a text the table lacks.
TSituacaoSat StrToSituacaoSat(bool& ok, const QString& texto);
QStringList TodosCodigosSituacaoSat();
// "PREPARADO", "EMITIDO", "CANCELADO"; empty for a code the table lacks.
QString TextoSituacaoSat(const QString& sCodigo);
