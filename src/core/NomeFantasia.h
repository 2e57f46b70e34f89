#pragma once
// The company's trade name as the register keeps it (CM_FAN_TAS), without the placeholder a new
// database carries ("FANTASIA"): empty when the shop never gave one, so no book, header or title
// shows the placeholder as a name.
#include <QString>

namespace NomeFantasia {

inline QString DaEmpresa(const QString& sFantasia)
{
    const QString aparado = sFantasia.trimmed();
    return aparado.compare(QLatin1String("FANTASIA"), Qt::CaseInsensitive) == 0 ? QString() : aparado;
}

} // namespace NomeFantasia
