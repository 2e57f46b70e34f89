#pragma once
// Where a document's XML is kept and how its distribution file is put together, in one place for
// the send, the stored-XML operations and the e-mail.
#include <QByteArray>
#include <QString>

namespace XmlGuardadoNFe {

// The column a reader takes the document's XML from: CM_XML_SCAN for SCAN (3), CM_XML_DPEC for
// DPEC (4), CM_XML_ENTRG for every other emission type.
QString Coluna(int iTipEmi);
// The column a send (and the nfeProc made afterwards) writes: SCAN's own, else CM_XML_ENTRG.
QString ColunaEnvio(int iTipEmi);
// The 44 digits of the document's infNFe Id; empty when the text carries none.
QString ChaveDoXml(const QString& xml);
// The whole first element <tag ...>...</tag> of the text (not <tagOther>), as it stands; empty
// when there is none.
QString Elemento(const QString& xml, const QString& tag);
// A signed attempt whose answer never came: the text is a signed document with its key and no
// authority's protocol. The authority may hold that key.
bool AssinadaSemProtocolo(const QByteArray& xml);
// The DigestValue of the document's signature, as written; empty when it has none.
QByteArray DigestValue(const QByteArray& xml);
// The XML that stands for the document: the stored one when it is signed (a pending attempt, or
// the authorised nfeProc), else the document as built now (montado).
QByteArray XmlDoDocumento(const QByteArray& guardado, const QByteArray& montado);
// The nfeProc of a signed NFe element and the authority's protNFe element, both as they are.
QByteArray NfeProc(const QByteArray& nfe, const QByteArray& protNFe, const QByteArray& versao = "4.00");

} // namespace XmlGuardadoNFe
