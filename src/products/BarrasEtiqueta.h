#pragma once
// The barcodes of the sheet labels: the kind a model's CM_TIP_BAR names, the text each kind can
// carry and the bars libzint draws for it, as rectangles in the box they are given (so the PDF
// and the printer get sharp bars at any size).
//
// A text is checked by the kind that will print it: EAN-8, EAN-13 and UPC-A take digits only,
// shorter ones get zeros in front and their GS1 check digit ("789654" in EAN-13 carries
// "000000789654" and its check digit 5), a full-length one must bring the right check digit;
// Code 128 A takes the capitals, digits, punctuation and control characters of its set, B the
// printable ASCII, C digits only (a "0" in front when the count is odd); Interleaved 2 of 5
// digits only, a "0" in front when the count is odd. A text a kind cannot carry gives none.
#include <QRectF>
#include <QString>

class QPainter;

namespace BarrasEtiqueta {

enum class TTipo { Ean8, Ean13, UpcA, Code128A, Code128B, Code128C, Itf };

// The kind of a model's CM_TIP_BAR; any value it does not know (the older "CodePostNet",
// "CodeCodabar", "CodeUPC_E0" ... that a script turned into "Code2e5I") prints Interleaved 2 of 5.
TTipo TipoDe(const QString& sTipBar);

// The text the symbol carries (the one written under the bars), check digit included; empty when
// the kind cannot carry the text (an empty text included).
QString Conteudo(TTipo tipo, const QString& sTexto);

// Draws the symbol of a text Conteudo gave filling `caixa` (device units of the painter, which has
// no scaling of its own: bars and their quiet zones), with the
// text under the bars when bLegenda. False when the library refuses it (nothing drawn then).
bool Desenha(QPainter& p, const QRectF& caixa, TTipo tipo, const QString& sConteudo, bool bLegenda);

} // namespace BarrasEtiqueta
