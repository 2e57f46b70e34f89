#pragma once
// The authority's check of an NFC-e's QR code, as it makes it before deciding on the document:
// version 2 only (a code of version 1 is refused 398), the key and environment of the document,
// offline (emission type 9) also the day of issue, the total and the signature's digest of the
// document itself; and, once the taxpayer's codes are registered with it, the hash over the
// text and the CSC of the identifier the code names.
#include <QByteArray>
#include <QHash>

namespace QRCodeNFCeAutoridade {

struct Recusa {
    int cStat = 0;      // 0: the code holds
    QByteArray motivo;
};

// nfe: the signed NFe element as it came; cscs: the taxpayer's CSC by identifier (without
// leading zeros); none registered: the hash is not checked.
Recusa Confere(const QByteArray& nfe, const QHash<QByteArray, QByteArray>& cscs);
// The document's QR code as its text reads once out of the XML (a CDATA section's content, or the
// escaped text with "&amp;" as "&"); "" when it has none.
QByteArray Texto(const QByteArray& nfe);

} // namespace QRCodeNFCeAutoridade
