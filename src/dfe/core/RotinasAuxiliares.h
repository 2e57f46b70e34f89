#pragma once
// Text helpers of the fiscal documents: digits and zeros, markers, hexadecimal, and the
// preparation of element content for the writer and its decoding for the reader.
#include <QByteArray>
#include <QString>

namespace zvAuxiliar {

QString SomenteDigitos(const QString& texto);
bool TextoNumerico(const QString& texto);
// Left-filled with zeros; a longer number keeps its rightmost characters.
QString IntComZeros(qint64 valor, int largura);

template <typename T>
T EscolherValor(bool condicao, const T& seVerdade, const T& seFalso)
{
    return condicao ? seVerdade : seFalso;
}

QString TextoEntre(const QString& texto, const QString& inicio, const QString& fim);
// The list is "|item|item|"; true when the tag begins with one of its items.
bool TagNaLista(const QString& tag, const QString& lista);
int PosicaoDesde(const QByteArray& parte, const QByteArray& texto, int inicio);
// Both raise ZvUtil::EConvertError on a character that is not a hexadecimal digit.
qint64 HexParaInteiro(const QString& hex);
QString HexParaTexto(const QString& hex);
// The five named entities and "&#x..;" references (to the next ";" or the end) decoded in one pass,
// trimmed; a reference that is no character raises ZvUtil::EConvertError.
QString DecodificarTextoXML(const QString& texto);
// Whether NormalizarTextoXML gives the text back as it is, whatever its options: printable ASCII
// with nothing to escape, single blanks between words and none at the ends.
bool TextoXMLJaNormal(const QString& texto);
QString NormalizarTextoXML(bool removerEspacos, const QString& texto, bool removerAcentos, bool trocarQuebras);
QString AjustarNumeroEndereco(bool ajustar, const QString& numero);
bool XMLTemAssinatura(const QString& xml);
bool XMLTemAssinatura(const QByteArray& xml); // the tag is ASCII: the bytes are read as they are

} // namespace zvAuxiliar
