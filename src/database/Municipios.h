#pragma once
// Municipalities by their IBGE code (TAB_MUN_CIP): the documents store the code, their windows
// show the name.
#include "database/Sql.h"

namespace Municipios {

// The name of the municipality of the code; empty when the table has no such code.
inline QString Nome(const QSqlDatabase& db, const QString& sCodIbge)
{
    const QString c = sCodIbge.trimmed();
    if (c.isEmpty())
        return {};
    return Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_MUN_CIP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = ?"), {c}).toString().trimmed();
}

} // namespace Municipios
