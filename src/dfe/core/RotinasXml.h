#pragma once
// XML text of the fiscal messages read and written by plain text search, entity coding, the
// UTF-8 declaration, the byte/text conversions, gzip of downloaded documents, a few file routines
// and the scrambler that keeps the certificate password out of memory in the clear.
// An 8-bit string is a QByteArray; where its bytes travel as text, each byte is one character
// (Latin-1), so that converting back gives the same bytes.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace ZvUtil {

// XML text.
QString EncodeXmlEntities(const QByteArray& dados, bool decodificar, bool utf8);
// The five markup characters as entities, so that text typed by a user or sent by a peer can
// stand between tags or inside a quoted attribute.
QString EscapeXmlText(const QString& texto);
QString ReplaceAllIfPresent(const QString& texto, const QString& antigo, const QString& novo);
QString ReadXmlTag(const QString& xml, const QString& tag, bool comTags = false);
QString ReadFirstXmlTag(std::initializer_list<QString> tags, const QString& xml, bool comTags = false);
QString ReadFirstXmlTag(const QStringList& tags, const QString& xml, bool comTags = false);
QString ReadPlainXmlTag(const QString& xml, const QString& tag, bool ignorarCaixa = false);
QString XmlDeclaration(const QString& texto);
QString RemoveXmlDeclaration(const QString& texto);
// The same on bytes, without turning the whole document into text and back.
QByteArray RemoveXmlDeclaration(const QByteArray& xml);
bool HasUtf8Declaration(const QString& xml);
bool HasUtf8Declaration(const QByteArray& xml);
// Text in, UTF-8 bytes out (the declaration put in front unless it is there).
QByteArray EnsureUtf8Declaration(const QString& xml);
// The same for XML that is already UTF-8 bytes.
QByteArray EnsureUtf8Declaration(const QByteArray& xmlUtf8);
QString DecodeUtf8Xml(const QString& xml);
// Where `trecho` first stands in `texto` from `de` on, or -1: the byte search of whole documents
// (QByteArray::indexOf walks short needles byte by byte, many times slower on tens of kilobytes).
qsizetype FindBytes(QByteArrayView texto, QByteArrayView trecho, qsizetype de = 0);

// Encodings and compression.
QByteArray TextToUtf8Bytes(const QString& texto);
QString Utf8BytesToText(const QByteArray& dados);
QString AnsiBytesToText(const QByteArray& dados);
QByteArray TextToAnsiBytes(const QString& texto);
QString ConvertTextEncoding(const QByteArray& dados, bool utf8);
// The inflated content of one gzip member; a damaged stream raises EZvDFeException.
QByteArray TextFromBytes(const QByteArray& gzip);

// Files and folders. Paths use "/"; a "\" at the end counts as a separator as well.
QString ApplicationFolder();
QString WithTrailingBackslash(const QString& caminho);
QString WithoutTrailingSlashes(const QString& caminho);
bool FilesExist(const QString& mascara);
void ListFilesByMask(const QString& mascara, QStringList& lista, bool comPasta);
void WriteTextToFile(const QString& arquivo, const QByteArray& dados, bool acrescentar, bool quebraNoFim);

// The password scrambler (applied twice with the same key it gives the data back).
QByteArray ScrambleWithKey(const QByteArray& dados, const QByteArray& chave);

} // namespace ZvUtil
