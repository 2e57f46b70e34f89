#pragma once
// The field values of the catalogue import: a field cut out of a ";"-separated line, amount and
// weight texts brought to two and three decimals (cut, never rounded), and the one-decimal rule of
// quantities. Pure functions over text, shared by the import, the price update and their tests.
#include <QString>
#include <QStringList>

namespace CamposImportacao {

// Field iPos (from 1) of the ";"-separated line; "0" when there is no such field or iPos < 1; an
// empty field is an empty text. Quotes mean nothing.
QString PegaCSV(int iPos, const QString& sLinha);
// The same field out of the line already split at every ";" (one split for all the fields).
QString CampoCSV(int iPos, const QStringList& partes);
// "1.234,567" -> "1234,56", "1.234" -> "1,23" (a lone point is the decimal point), "12" -> "12,00",
// "-5,00" -> "5,00" (signs and separators go); "0" when what is left is not a number.
QString PegaValor(const QString& sValor);
// The same to three decimals: "1.234,5678" -> "1234,567", "2.25" -> "2,250"; "0" when not a number.
QString PegaPeso(const QString& sValor);
// A quantity: trimmed, only the first decimal kept ("12,34" -> "12,3", "12," -> "12"), empty -> "0".
// False when the result is not a number with "," for decimals and no thousands ("12.5").
bool Quantidade(const QString& sTexto, QString& sResultado);
// A text of the forms above ("1234,56", "-3") as a number; false when it is none.
bool Numero(const QString& sTexto, double& dValor);
// Letters a to z made capitals; accented letters keep their case.
QString Maiusculas(const QString& sTexto);

} // namespace CamposImportacao
