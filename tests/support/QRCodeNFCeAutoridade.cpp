#include "support/QRCodeNFCeAutoridade.h"

#include "support/ServidorSoap.h"

#include <QCryptographicHash>
#include <QList>

namespace {

QByteArray elementoQRCodeAutoridade(const QByteArray& xml, const QByteArray& tag)
{
    return TServidorSoap::Elemento(xml, tag).trimmed();
}

QRCodeNFCeAutoridade::Recusa divergeQRCodeAutoridade(const char* parametro)
{
    return {397, QByteArray("Rejeição: Parâmetro do QR-Code divergente da Nota Fiscal (") + parametro + ")"};
}

} // namespace

QByteArray QRCodeNFCeAutoridade::Texto(const QByteArray& nfe)
{
    QByteArray qr = elementoQRCodeAutoridade(nfe, "qrCode");
    if (qr.startsWith("<![CDATA[") && qr.endsWith("]]>"))
        return qr.mid(9, qr.size() - 12);
    return qr.replace("&amp;", "&");
}

QRCodeNFCeAutoridade::Recusa QRCodeNFCeAutoridade::Confere(const QByteArray& nfe, const QHash<QByteArray, QByteArray>& cscs)
{
    const QByteArray qr = Texto(nfe);
    if (qr.isEmpty())
        return {394, "Rejeição: Nota Fiscal sem a informação do QR-Code"};
    const qsizetype p = qr.indexOf("?p=");
    const QList<QByteArray> partes = p < 0 ? QList<QByteArray>() : qr.mid(p + 3).split('|');
    if (partes.size() < 2 || partes[1] != "2")
        return {398, "Rejeição: Parâmetro nVersao do QR-Code difere do previsto"};

    const qsizetype id = nfe.indexOf("Id=\"NFe");
    const QByteArray chave = id < 0 ? QByteArray() : nfe.mid(id + 7, 44);
    if (partes[0] != chave)
        return divergeQRCodeAutoridade("chAcesso");
    const bool offline = chave.size() == 44 && chave.at(34) == '9';
    if (partes.size() != (offline ? 8 : 5))
        return {398, "Rejeição: Parâmetro nVersao do QR-Code difere do previsto"};
    if (partes[2] != elementoQRCodeAutoridade(nfe, "tpAmb"))
        return divergeQRCodeAutoridade("tpAmb");
    if (offline) {
        if (partes[3] != elementoQRCodeAutoridade(nfe, "dhEmi").mid(8, 2))
            return divergeQRCodeAutoridade("dhEmi");
        if (partes[4] != elementoQRCodeAutoridade(nfe, "vNF"))
            return divergeQRCodeAutoridade("vNF");
        // The hexadecimal of the digest's base64 text, in either case.
        if (QByteArray::fromHex(partes[5]) != elementoQRCodeAutoridade(nfe, "DigestValue"))
            return divergeQRCodeAutoridade("digVal");
    }
    if (cscs.isEmpty())
        return {};
    const QByteArray idCSC = partes[partes.size() - 2];
    if (!cscs.contains(idCSC))
        return {462, "Rejeição: Código Identificador do CSC no QR-Code não cadastrado na SEFAZ"};
    const QByteArray texto = qr.mid(p + 3, qr.lastIndexOf('|') - p - 3);
    const QByteArray hash = QCryptographicHash::hash(texto + cscs.value(idCSC), QCryptographicHash::Sha1).toHex().toUpper();
    if (partes.last() != hash)
        return {464, "Rejeição: Código de Hash no QR-Code difere do calculado"};
    return {};
}
