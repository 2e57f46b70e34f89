#include "fiscal/nfe/emissao/XmlGuardadoNFe.h"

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

QString ColunaEnvio(int iTipEmi) { return iTipEmi == 3 ? QStringLiteral("CM_XML_SCAN") : QStringLiteral("CM_XML_ENTRG"); }

QString ChaveDoXml(const QString& xml)
{
    static const QRegularExpression id(QStringLiteral("<infNFe[^>]*\\sId=\"NFe([0-9]{6}[0-9A-Z]{14}[0-9]{24})\""));
    const QRegularExpressionMatch m = id.match(xml);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString Elemento(const QString& xml, const QString& tag)
{
    const QString abre = QLatin1Char('<') + tag;
    qsizetype de = 0;
    while ((de = xml.indexOf(abre, de)) >= 0) {
        const qsizetype fim = de + abre.size();
        if (fim < xml.size() && (xml[fim] == QLatin1Char(' ') || xml[fim] == QLatin1Char('>')))
            break;
        de = fim;
    }
    if (de < 0)
        return {};
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype ate = xml.indexOf(fecha, de);
    return ate < 0 ? QString() : xml.mid(de, ate + fecha.size() - de);
}

bool AssinadaSemProtocolo(const QByteArray& xml)
{
    if (xml.isEmpty() || xml.contains("<protNFe") || !xml.contains("<Signature"))
        return false;
    return !ChaveDoXml(QString::fromUtf8(xml)).isEmpty() && !DigestValue(xml).isEmpty();
}

QByteArray DigestValue(const QByteArray& xml)
{
    const qsizetype assinatura = xml.indexOf("<Signature");
    const qsizetype de = assinatura < 0 ? -1 : xml.indexOf("<DigestValue>", assinatura);
    const qsizetype ate = de < 0 ? -1 : xml.indexOf("</DigestValue>", de);
    return ate < 0 ? QByteArray() : xml.mid(de + 13, ate - de - 13).trimmed();
}

QByteArray XmlDoDocumento(const QByteArray& guardado, const QByteArray& montado)
{
    return !DigestValue(guardado).isEmpty() ? guardado : montado;
}

QByteArray NfeProc(const QByteArray& nfe, const QByteArray& protNFe, const QByteArray& versao)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + versao
           + "\">" + nfe + protNFe + "</nfeProc>";
}

} // namespace XmlGuardadoNFe
