#pragma once
// Windows-1252, the code page of the text files that Windows programs, printers and banks read.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace Codificacao {
// Characters the code page lacks become "?".
QByteArray ParaWindows1252(const QString& texto);
// The same appended to bytes already there (a writer's buffer), with no text made on the way.
void AcrescentaWindows1252(QByteArray& destino, QStringView texto);
QString DeWindows1252(const QByteArray& bytes);
// Whether the code page has the character (a code point: a character outside the first plane,
// an emoji, never is there).
bool EmWindows1252(char32_t c);
// The characters of the text the code page lacks, each once, in the order they first occur.
QList<char32_t> ForaDeWindows1252(const QString& texto);
} // namespace Codificacao
