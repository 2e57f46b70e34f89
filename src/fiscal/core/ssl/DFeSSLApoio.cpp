/*
 * Stateless text helpers for the signing layer that work by plain byte searches, not by an XML
 * parser. HasUtf8Declaration and RemoveXmlDeclaration both build on XmlDeclaration, so they agree
 * on what counts as a declaration. A missing piece gives an empty result, except that ExtrairURI
 * throws when an Id= lacks its quotes.
 */
#include "fiscal/core/ssl/DFeSSLApoio.h"

namespace DFeSSLApoio {

QString OnlyDigits(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r.append(c);
    return r;
}

QByteArray TextToHex(const QByteArray& bytes)
{
    return bytes.toHex().toUpper();
}

QByteArray XmlDeclaration(const QByteArray& xml)
{
    const int ini = xml.indexOf("<?xml");
    // Whitespace may precede the declaration; other leading bytes mean there is none.
    if (ini < 0 || !xml.left(ini).trimmed().isEmpty())
        return {};
    const int fim = xml.indexOf("?>", ini);
    if (fim < 0)
        return {};
    return xml.mid(ini, fim + 2 - ini);
}

bool HasUtf8Declaration(const QByteArray& xml)
{
    const QByteArray decl = XmlDeclaration(xml).toLower();
    return decl.contains("encoding=\"utf-8\"") || decl.contains("encoding='utf-8'");
}

QByteArray RemoveXmlDeclaration(const QByteArray& xml)
{
    const QByteArray decl = XmlDeclaration(xml);
    if (decl.isEmpty())
        return xml;
    const int ini = xml.indexOf(decl);
    // Whitespace before the declaration goes with it, while a line break after it stays.
    return xml.mid(ini + decl.size());
}

QByteArray MontarModeloAssinatura(const QByteArray& uri, bool comCertificado, const QByteArray& idSignature)
{
    QByteArray r;
    // idSignature is inserted verbatim after a closing quote, so a non-empty value must bring its
    // own leading space and attribute syntax.
    r += "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"" + idSignature + ">";
    r += "<SignedInfo>";
    r += "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />";
    r += "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />";
    r += "<Reference URI=\"" + (uri.isEmpty() ? QByteArray() : "#" + uri) + "\">";
    r += "<Transforms>";
    r += "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />";
    r += "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />";
    r += "</Transforms>";
    r += "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" />";
    r += "<DigestValue></DigestValue></Reference></SignedInfo>";
    r += "<SignatureValue></SignatureValue><KeyInfo>";
    if (comCertificado)
        r += "<X509Data><X509Certificate></X509Certificate></X509Data>";
    r += "</KeyInfo></Signature>";
    return r;
}

QByteArray ExtrairURI(const QByteArray& xml)
{
    const int p = xml.indexOf("Id=", 5);
    if (p < 0)
        return {};
    // p + 2 is the equals sign. In <inf Id="A1"> p is 5, the quotes are at 8 and 11, and the two
    // bytes from 9 give A1.
    const int ini = xml.indexOf('"', p + 2);
    if (ini < 0)
        throw EZvDFeException(QString::fromUtf8("Não encontrei inicio do URI: aspas inicial"));
    const int fim = xml.indexOf('"', ini + 1);
    if (fim < 0)
        throw EZvDFeException(QString::fromUtf8("Não encontrei inicio do URI: aspas final"));
    return xml.mid(ini + 1, fim - ini - 1);
}

QByteArray ReadPlainXmlTag(const QByteArray& xml, const QByteArray& tag)
{
    // Lowering changes ASCII letters only and keeps the length, so positions found here also fit
    // xml, whose original case is returned. An opening tag with attributes does not match.
    const QByteArray baixo = xml.toLower();
    const QByteArray abre = "<" + tag.toLower() + ">";
    const QByteArray fecha = "</" + tag.toLower() + ">";
    const int ini = baixo.indexOf(abre);
    if (ini < 0)
        return {};
    const int fim = baixo.indexOf(fecha, ini + abre.size());
    if (fim < 0)
        return {};
    return xml.mid(ini + abre.size(), fim - ini - abre.size());
}

} // namespace DFeSSLApoio
