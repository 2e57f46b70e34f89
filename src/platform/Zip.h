#pragma once
// Plain zip archives of whole files (an e-mailed NF-e, the log sent to the maker's support): each
// file under its base name only, so the archive carries no drive, folder or ".." of this PC.
#include <QString>
#include <QStringList>

namespace Zip {

// The files into a new archive sZip (an older one is replaced); false, with no archive left,
// when any file could not be read or the archive could not be written whole.
bool ArquivosPlanos(const QString& sZip, const QStringList& arquivos);

} // namespace Zip
