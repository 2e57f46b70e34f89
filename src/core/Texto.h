#pragma once
// Text, number and date helpers that windows all over the system call: money rounding, amounts in
// words, CPF/CNPJ checks and masks, fixed-width text for files and receipts, small field readers
// for CSV, pipe and XML text, "S"/"N" flags. Colours, files and their dialogs are in
// context/TextoArquivos.h.
// Numbers are written and read with "," for decimals and "." for thousands; dates as DD/MM/YYYY.
#include <QDate>
#include <QString>
#include <QStringList>

class IMensagens;

namespace Texto {

// ---- conversions between numbers, dates and text ------------------------------------------------

// A number by a picture of "0" and "#" placeholders, "." for the decimal point, "," anywhere in the
// integer part for thousands, text before and after kept, and up to three sections
// "positive;negative;zero". The value is taken to 15 significant digits and a half goes away from
// zero: "#0.00" of 1.005 is "1,01". Examples: "#,##0.00", "#0.0###", "000000.00".
QString FormatFloat(const QString& formato, double valor);
// 15 significant digits without trailing zeros, never in exponent form: 13.3399 gives "13,3399".
QString FloatToStr(double valor);
// Blanks around, a sign, digits with one "," and an optional exponent; no thousands points.
double StrToFloat(const QString& texto, bool* ok = nullptr);
// A number as a user types it: blanks around, a sign, digits with "." thousands in groups of three
// (or none), one "," before the decimals and an optional exponent: "1.234,56", "1234,5", ",5",
// "-7", "1e20", "9,3e16". False for an empty text and for anything else ("abc", "12.34", "1,2,3"),
// which is never taken as 0. A number beyond what a double holds reads as infinite, so that it is
// told it does not fit rather than that it is no number.
bool LeNumero(const QString& sTexto, double& dValor);
QString DateToStr(const QDate& data);
// D/M/YYYY or D/M/YY (a two-digit year is the one nearest to this year); invalid otherwise.
QDate StrToDate(const QString& texto);

// ---- numbers and money --------------------------------------------------------------------------

// Money has one rounding rule (core/Dinheiro.h, which Arredonda gives); the two below are the
// named exceptions, used only where the system asks for them by name.
//
// The Delphi-style rounding: Round(AValue / 10^ADigit + 0.05) x 10^ADigit in extended precision,
// the exact half going to the even integer: with -2 the cent goes up from 0,0045 on for positive
// values (2.3449 gives 2.35) and a negative half cent goes toward zero (-1,005 gives -1,00).
double RoundTo2(double AValue, int ADigit = -2);
double RoundTo2(int, double) = delete; // the digit comes second
// Two decimals, a half cent away from zero: the money rule (Dinheiro::Arredonda), which is also
// what "#0.00" shows.
double Arredonda(double dValor);
// Truncation: cuts a number text two characters after its first "," (",00" is added when it has
// none); no rounding and no zero fill: "12,349" gives "12,34", "12,3" stays "12,3".
QString TruncaValor(const QString& sValor);
// The same on a number: written by FloatToStr, cut, read back (10.999 gives 10.99).
double TruncaValor(double dValor);
// The text as a number; failing that, without its "." thousands points; failing again, -1.
double ConvertStrToFloat(const QString& sNumero);
QString ValorParaNFSe(double dValor);      // "#0.00" with "." for decimals
QString PercentualParaNFSe(double dValor); // "#0.0###" with "." for decimals
QString ValorParaNFSeSigCorp(double dValor); // "#0.00" with the comma
// A description as the NFS-e providers take it, who refuse the ":": each one, with the blanks
// beside it, one blank between the words it parted ("PLACA:ABC1D23" gives "PLACA ABC1D23"), none
// at the start or the end of the text or of a line ("PLACA:" gives "PLACA").
QString DoisPontosNFSe(const QString& sTexto);
// The amount in Portuguese words ("Um Mil, Duzentos e Trinta e Quatro Reais, e Cinquenta e Seis
// Centavos"). Outside 0 .. 999.999,99 it says so through msg and gives an empty text; 0 gives "".
QString extenso(double valor, IMensagens& msg);

// ---- tax numbers --------------------------------------------------------------------------------

bool Cpf(const QString& sNum);
// A non-empty text of the characters 0-9 only.
bool SoDigitos(const QString& sTexto);
// A character a CNPJ may hold: 0-9, and since July 2026 the capitals A-Z in its first twelve
// places (the alphanumeric CNPJ). In the check digits each counts as its code minus 48 ('0' is 0,
// 'A' is 17), so a numeric CNPJ keeps the digits it always had.
bool CaractereCnpj(QChar c);
int ValorCaractereCnpj(QChar c);
// Exactly 14 characters, the first twelve of 0-9 or A-Z (capitals only), the last two the check
// digits (modulo 11, weights 5 to 2 and 9 to 2, then 6 to 2 and 9 to 2). Nothing is ignored:
// points, slash, hyphen and small letters make it false (the registers upper-case letters as they
// are typed).
bool DigitosCnpj(const QString& s14);
// Blanks ignored, DigitosCnpj, and not all zeros. A masked CNPJ is refused.
bool Cnpj(const QString& sNum);
// A typed or punctuated CNPJ as it is stored: points, slash, hyphen and blanks taken out, small
// letters made capitals ("12.abc.345/01de-35" gives "12ABC34501DE35"). Anything else in the text
// (a comma, an accent) leaves it as it was, for the check to refuse rather than to hide.
QString LimpaCnpj(const QString& sTexto);
// A register's CNPJ box as it is saved, by the one rule every register holding a CNPJ keeps:
// nothing typed (blanks, or only the mask's signs) is no CNPJ, true with sGuardado empty; otherwise
// true with the CNPJ as stored (LimpaCnpj: "12ABC34501DE35") when Cnpj holds it, false when not
// (wrong check digits, another size, all zeros, a character no CNPJ has, which is never dropped).
bool CnpjDoCadastro(const QString& sTexto, QString& sGuardado);
// The CNPJ characters of any text, in order, small letters made capitals; everything else dropped
// (what the digits of a text are to a numeric CNPJ).
QString SoCaracteresCnpj(const QString& sTexto);
// The number a CPF or CNPJ text carries into a document: its digits, as ever; or, when its digits
// and letters make an alphanumeric CNPJ (DigitosCnpj), those, in capitals. A text that is neither
// keeps only its digits, for the document's check to refuse.
QString NumeroCnpjCpf(const QString& sTexto);
// The edit mask of a CNPJ box: a letter or digit in each of the first twelve places, upper-cased as
// it is typed, and two digits; the box shows 99.999.999/9999-99 or 12.ABC.345/01DE-35.
QString MascaraCnpj();
// 99.999.999/9999-99 for 14 characters, else 999.999.999-99 over what there is.
QString ColocaMascaraCPFCNPJ(const QString& sTexto);

// ---- text shaping -------------------------------------------------------------------------------

// Without ( ) , . / \ | - _ ; : * = " & (blanks stay).
QString LimpaString(const QString& sTexto);
// Without the letters A-Z and a-z other than W and Y; accented letters stay.
QString LimpaLetras(const QString& sTexto);
QString LimpaVazio(const QString& sTexto);
// Without the characters up to the blank (control characters included) on both sides.
QString Apara(const QString& sTexto);
// àâêôûãõáéíóúçü and their capitals become plain letters; everything else stays.
QString RemoveAcento(const QString& Str);
QString RemoveAcentos(const QString& Str);
// A field of exactly iTamanho characters: cleaned (bLimpa), trimmed, padded with "0" (bZeros) or
// blanks on the left (bEsquerda) or the right, then cut. The width is the last argument.
QString TrataTexto(const QString& sTexto, bool bEsquerda, bool bZeros, bool bLimpa, int iTamanho);
QString TrataTexto(const QString&, bool, int, bool, bool) = delete; // the width comes last
// TrataTexto's field of n columns with blanks: right-aligned (blanks on the left) or left-aligned.
inline QString CampoDireita(const QString& sTexto, int n) { return TrataTexto(sTexto, true, false, false, n); }
inline QString CampoEsquerda(const QString& sTexto, int n) { return TrataTexto(sTexto, false, false, false, n); }
// A text's length as the column arithmetic of the receipts counts it.
inline int Tamanho(const QString& sTexto) { return static_cast<int>(sTexto.size()); }
QString AddCarater(const QString& sCaracter, int iTamanho);
// The text in the middle of iColunas columns filled with sCaracter (the odd one on the right).
QString Centraliza(const QString& sCaracter, const QString& sTexto, int iColunas);
QString AlinhaEsquerda(const QString& sTempString, int iTamanho);
// Padded with blanks on the left to iTamanho characters and cut to them.
QString AlinhaDireita(const QString& sTempString, int iTamanho);
// One receipt line of iColunas: sTexto1 at the left, sTexto2 about midway (right-aligned in half
// the columns the three leave, rounded with halves to even, plus its own length) and sTexto3
// right-aligned in what is left, ending at the last column. Texts that do not fit are cut as
// TrataTexto cuts them.
QString Trata3Texto(const QString& sTexto1, const QString& sTexto2, int iColunas, const QString& sTexto3);
// One segment of a remark in lines of at most iLargura characters, broken after a blank, a tab or
// a hyphen, never inside a passage in quotes; a word longer than the width stays whole on a line of
// its own. An empty segment is one empty line.
QStringList QuebraTexto(const QString& sParte, int iLargura);
// A phone as "(11) 3456-7890"; an eleven-digit mobile as "(11) 98765-4321". Text that does not fit
// the pattern comes back without blanks but otherwise as typed, so no digit is lost.
QString AjustaTel(const QString& sTelefone);

// ---- fields, flags and codes --------------------------------------------------------------------

// The iPos-th field (from 1) of a ";"-separated line; "0" when there is no such field.
QString PegaCSV(int iPos, const QString& sLinha);
QString PegaPipe(int iPos, const QString& sLinha);
// The text after the first "<sNode>" up to the first "</" ("<b>x" for a in "<a><b>x</b></a>");
// "N/A" when the element does not occur.
QString DevolveValorNode(const QString& sNode, const QString& sXML);
// The same for a path "a|b|c", each name narrowing the text to its first element; empty when an
// element is missing or blank.
QString DevolveValorNode2(const QString& sNode, const QString& sXML);
bool StringToBoolean(const QString& sTexto); // "S" or "TRUE", any case, blanks around
QString BooleanToString(bool teste);         // "S" or "N"
int DevolveNumeroMes(const QString& sMes);   // "Janeiro" .. "Dezembro" (case counts); 0 otherwise
QString DevolveNomeAreaSistema(const QString& sSigla);

} // namespace Texto
