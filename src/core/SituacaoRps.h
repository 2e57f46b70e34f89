#pragma once
// CM_SITU_RPS of an NFS-e's RPS (TAB_RPS_ZV and the families' RPS tables) and the words the
// control lists show for it. "PR" and "EV" are letters of the NF-e batch status too, which the
// source check reads in fiscal/: the RPS code goes through this table.
#include "core/CodigoEnum.h"

#include <QString>
#include <QStringList>

enum class TSituacaoRps {
    Preparado, // "PR", made and not sent
    Enviado,   // "EV", sent, its note not there yet
    Emitido,   // "EM", the note issued
    Cancelado, // "CA"
};

QString Codigo(TSituacaoRps situacao);
// The status of a column's text (padding taken off); ok false for a text the table lacks.
TSituacaoRps StrToSituacaoRps(bool& ok, const QString& texto);
QStringList TodosCodigosSituacaoRps();
// "PREPARADO", "ENVIADO", "EMITIDO", "CANCELADO"; empty for a code the table lacks.
QString TextoSituacaoRps(const QString& sCodigo);
