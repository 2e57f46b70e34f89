#pragma once
// Small routines that fixed-width records and fiscal XML fields are made of: fills and cuts,
// digits and letters, numbers and dates written and read with fixed separators. They never look
// at the user's regional settings, so what they give reaches files and messages byte for byte.
// Texts are QString (one character per UTF-16 unit); 8-bit strings are QByteArray.
#include <QByteArray>
#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <stdexcept>

namespace ZvUtil {

// A text that is not the number or date it should be.
class EConvertError : public std::runtime_error
{
public:
    explicit EConvertError(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// Filling, cutting and zeros. A text longer than the width keeps its first Width characters.
QString PadLeftText(const QString& texto, int largura, QChar preenche);
QString PadRightText(const QString& texto, int largura, QChar preenche);
QString ZeroPadTrimmed(const QString& texto, int largura);
QString Int64ToZeroPadded(qint64 valor, int largura);
QString IntToZeroPadded(qint64 valor, int largura);
QString StripLeadingZeros(const QString& texto);
QString Spaces(int quantos);
QString CopyText(const QString& texto);

// Filtering and classifying (ASCII letters and digits only).
bool CharIsLetter(QChar c);
bool CharIsDigit(QChar c);
bool CharIsLetterOrDigit(QChar c);
QString OnlyDigits(const QString& texto);
QString OnlyAlphaNumeric(const QString& texto);
bool TextIsAllDigits(const QString& texto);
bool TextIsEmpty(const QString& texto);
bool TextIsFilled(const QString& texto);
bool TextInList(const QString& texto, std::initializer_list<QString> lista);
bool TextInList(const QString& texto, const QStringList& lista);
int LastOccurrence(const QString& parte, const QString& texto);
QString RemoveText(const QString& parte, const QString& texto);
QString ReplaceLineBreaks(const QString& texto, const QString& novaQuebra);
unsigned char RemoveAccent(unsigned char codigo);
QString TextThroughAnsi(const QString& texto);
QString TextToPrintableAscii(const QString& texto);
QString RemovePatternMatches(const QString& texto);
// The next markup tag at or after the 1-based start, in lower case, and its position (0: none).
QString FindNextTag(const QString& texto, int inicio, int& posicao);
void SplitToList(const QString& texto, QStringList& lista, QChar aspas, QChar delimitador);

// Numbers.
int CompareWithTolerance(double a, double b, double tolerancia);
bool FloatIsZero(double valor);
bool FloatIsNotZero(double valor);
QString DecimalMask(int decimais, bool agrupar);
QString FormatFloatBrazil(double valor, const QString& mascara = QString());
QString FloatToTextWithSeparator(double valor, QChar separador, const QString& mascara = QString());
// The number by mask with the separators given (what the two above share).
QString FormatFloatMask(double valor, const QString& mascara, QChar decimal, QChar milhar);
double TextToFloatAnySeparator(const QString& texto);
double TextToFloatDef(const QString& texto, double padrao);
QByteArray DigitsToBcd(const QString& digitos, int bytes);
QString TextToHex(const QByteArray& dados);
QByteArray HexToText(const QString& hex);

// Dates. An invalid QDateTime is the "0" of the fiscal texts: no date.
QString DateTimeToText(const QDateTime& valor, const QString& mascara = QString());
QString DateToText(const QDateTime& valor, const QString& mascara = QString());
QString DateToText(const QDate& valor, const QString& mascara = QString());
QDateTime TextToDateTime(const QString& texto, const QString& formatoData = QString());
QDateTime TextToDateTimeDef(const QString& texto, const QDateTime& padrao, const QString& formatoData = QString());
QDateTime CompactTextToDateTime(const QString& texto);

// The document models keep date-times as days since 1899-12-30 (0: not set).
double DateTimeToDays(const QDateTime& valor);
QDateTime DaysToDateTime(double dias);

} // namespace ZvUtil
