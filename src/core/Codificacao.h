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
// The text as a Windows-1252 column can hold it: a character the code page lacks becomes the
// letters of its compatibility form that it has, without their accents ("ﬁ" is "fi", "ő" is
// "o"), or else goes (an emoji, a pictogram, a joiner); the blanks a character that went leaves
// side by side become one, and the text is trimmed then. A text the code page holds comes back as
// it is.
QString Aproxima(const QString& texto);
} // namespace Codificacao
