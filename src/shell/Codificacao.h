#pragma once
// Windows-1252, the code page of the text files that Windows programs, printers and banks read.
#include <QByteArray>
#include <QString>

namespace Codificacao {
// Characters the code page lacks become "?".
QByteArray ParaWindows1252(const QString& texto);
QString DeWindows1252(const QByteArray& bytes);
} // namespace Codificacao
