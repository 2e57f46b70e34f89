#pragma once
// The few text routines the fiscal writer and reader stand on: digits only, XML entity coding both
// ways, the bar-separated tag lists and locale-free number reading. Texts are Unicode (QString);
// the writer and the reader convert to and from the 8-bit code page (Windows-1252) at their edges.
#include "fiscal/core/ZvDFeException.h"

#include <QString>

namespace GeradorRotinas {
// Only the characters 0-9 of the trimmed text.
QString SomenteDigitos(const QString& texto);
// Left-padded with cPreencher to nTamanho; a longer text is kept whole.
QString PadLeftText(const QString& texto, int nTamanho, QChar cPreencher);
// Whether tag begins with one of the non-empty items of a "|a|b|" list.
bool TagNaLista(const QString& tag, const QString& lista);
// Text ready for XML content: accents off (bRetirarAcentos), the five special characters as their
// entities, runs of two spaces collapsed (bRetirarEspacos), line breaks as ";" (bQuebraLinha), trimmed.
QString NormalizarTextoXML(const QString& texto, bool bRetirarEspacos, bool bRetirarAcentos,
                           bool bQuebraLinha);
// One level of entity decoding: the five named entities and "&#x..;" references; trimmed.
QString DecodificarTextoXML(const QString& texto);
// A number with "." or "," as decimal separator and no thousands separator; padrao otherwise.
double TextToFloatDef(const QString& texto, double padrao);
// The first occurrence of sub in s at or after the 1-based offset; 0 when none.
int PosEx(const QString& sub, const QString& s, int offset = 1);
} // namespace GeradorRotinas
