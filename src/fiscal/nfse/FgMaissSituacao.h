#pragma once
// CM_STA_TUS of the FGMAISS RPS (TAB_RPS_FGMAISS): words, not the families' two-letter codes.
// "PREPARADA" when made, "ENVIADO" while a send is out (or its answer was lost), "EMITIDO" once
// the provider answered OK, "CANCELADO" after its cancel. Rows marked by hand in older versions
// may hold "CANCELADA", read as cancelled too. The provider module's calls answer with the word of
// "EMITIDO" or kFalhaFgMaiss.
#include "core/CodigoEnum.h"

#include <QString>
#include <QStringList>

enum class TSituacaoFgMaiss {
    Preparada,
    Enviado,
    Emitido,
    Cancelado,
};

QString Codigo(TSituacaoFgMaiss situacao);
// The status of a column's text (padding taken off); ok false for a text the table lacks.
TSituacaoFgMaiss StrToSituacaoFgMaiss(bool& ok, const QString& texto);
QStringList TodosCodigosSituacaoFgMaiss();
// True when the text is the word of that status ("CANCELADA" counts as cancelled).
bool EhSituacaoFgMaiss(const QString& texto, TSituacaoFgMaiss situacao);

// What a call of the provider module answers when the provider did not say OK.
inline const QString kFalhaFgMaiss = QStringLiteral("FALHA");
