#pragma once
// Barcodes for printouts: the check digits computed here and the bars drawn by libzint into an
// image that a report's "imagem" item (a parameter) draws.
//
//   relatorio.DefineParametro(QStringLiteral("codbarras"), CodigoBarras::Itf(CodigoBarras::DigitosItf(sNumero)));
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>

namespace CodigoBarras {

// The GS1 mod-10 check digit: weights 3 and 1 from the rightmost digit leftwards, the digit that
// brings the sum to a multiple of ten. -1 when the text is empty or holds anything but digits.
// "1540014128876" gives 3; "400638133393" gives 1.
int DigitoMod10(const QString& digitos);

// The 12 digits followed by their EAN-13 check digit ("400638133393" -> "4006381333931"); empty
// when the text is not 12 digits.
QString Ean13(const QString& digitos12);

// The digits with their mod-10 check digit, a "0" in front when the count is odd (Interleaved 2
// of 5 codes digits in pairs): "004815240307" -> "00048152403070". Empty for a text that is not
// all digits.
QString DigitosItf(const QString& digitos);

// The Interleaved 2 of 5 symbol of the digits as given (an even count, no check digit added),
// black bars on white, iModulo pixels per narrow bar and iAltura pixels high, without the text
// under it. A null image when the text is not an even count of digits or the library refuses.
QImage Itf(const QString& digitos, int iModulo = 2, int iAltura = 60);

// The bars of the Code 128 symbol of a printable ASCII text (libzint picks the code sets, so
// digits in pairs go in set C), each as its start and width in modules from the first bar, and
// the symbol's width in modules in iModulos, with no quiet zone; empty when the library refuses.
QList<QPair<double, double>> Code128(const QString& texto, int& iModulos);

} // namespace CodigoBarras
