#pragma once
// The network spool of the thermal printers: a receipt is left as a text file in the folder
// Imprimir of a shared folder, and a program of the shop prints what lands there. Each file gets
// a name of its own (date, time and milliseconds zero-padded, then a counter), is written under a
// temporary name and only then renamed, so the printing program never takes half a receipt and
// two receipts never overwrite each other.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace SpoolImpressao {

// The folder of a network path as this platform reaches it: backslashes become "/", so
// "\\SERVIDOR\fila" is the share mounted at /SERVIDOR/fila.
QString Pasta(const QString& sCaminhoRede);

// The lines a text block adds to a spool document: every piece ended by a line feed (a CR before
// it dropped); the text after the last line feed too when bResto and it is not blank.
QStringList Linhas(const QString& sBloco, bool bResto);

// "yyyyMMddHHmmsszzz-NNNN.txt".
QString NomeArquivo(const QDateTime& quando, int iContador);

// Writes the lines, each ended by CR LF in Windows-1252, into <pasta>/Imprimir under a new name
// and returns the file's path. Throws TErroImpressora naming the folder when it cannot be written.
QString Grava(const QString& sPasta, const QStringList& linhas, const QDateTime& quando = QDateTime::currentDateTime());

} // namespace SpoolImpressao
