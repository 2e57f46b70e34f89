#pragma once
// CM_STA_TUS of a São Paulo city RPS (TAB_CAD_NFSE) and the words its list shows for it.
#include "core/CodigoEnum.h"

#include <QString>
#include <QStringList>

enum class TSituacaoNFSeSP {
    Preparada, // "PRE", made and not accepted yet
    Enviada,   // "ENV", the lot accepted, the note's number and code not fetched yet
    Emitida,   // "EMT", issued: number and verification code both known
    Cancelada, // "CAN"
};

QString Codigo(TSituacaoNFSeSP situacao);
// The status of a column's text (padding taken off); ok false for a text the table lacks.
TSituacaoNFSeSP StrToSituacaoNFSeSP(bool& ok, const QString& texto);
QStringList TodosCodigosSituacaoNFSeSP();
// "PREPARADO", "ENVIADO", "EMITIDO", "CANCELADO"; empty for a code the table lacks.
QString TextoSituacaoNFSeSP(const QString& sCodigo);
