/*
 * Maps an emission type to the column that stores the XML, reads the key out of an XML text and
 * wraps a note and its protocol into one nfeProc document.
 */
#include "fiscal/emissao/XmlGuardadoNFe.h"

#include <QRegularExpression>

namespace XmlGuardadoNFe {

QString Coluna(int iTipEmi)
{
    switch (iTipEmi) {
    case 3:
        return QStringLiteral("CM_XML_SCAN");
    case 4:
        return QStringLiteral("CM_XML_DPEC");
    default:
        return QStringLiteral("CM_XML_ENTRG");
    }
}

// Differs from Coluna for type 4: here it gives CM_XML_ENTRG, there CM_XML_DPEC.
QString ColunaEnvio(int iTipEmi) { return iTipEmi == 3 ? QStringLiteral("CM_XML_SCAN") : QStringLiteral("CM_XML_ENTRG"); }

QString ChaveDoXml(const QString& xml)
{
    // The match stays inside the opening infNFe tag and needs double quotes and exactly 44 digits;
    // otherwise the key comes back empty.
    static const QRegularExpression id(QStringLiteral("<infNFe[^>]*\\sId=\"NFe(\\d{44})\""));
    const QRegularExpressionMatch m = id.match(xml);
    return m.hasMatch() ? m.captured(1) : QString();
}

QByteArray NfeProc(const QByteArray& nfe, const QByteArray& protNFe, const QByteArray& versao)
{
    // The parts are joined as bytes, not parsed again, so the signed note stays unchanged. Neither
    // may bring its own XML declaration.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + versao
           + "\">" + nfe + protNFe + "</nfeProc>";
}

} // namespace XmlGuardadoNFe
