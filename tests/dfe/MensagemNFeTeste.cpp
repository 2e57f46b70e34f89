#include "MensagemNFeTeste.h"

#include "NFeExemplo.h"
#include "core/Codificacao.h"
#include "dfe/ssl/DFeSSL.h"

#include <QRegularExpression>

bool ValidaMensagemNFe(const QByteArray& xml, const QString& schema, QString& erro, const QString& fimDoAssinado)
{
    QString texto = Codificacao::DeWindows1252(xml);
    if (!fimDoAssinado.isEmpty()) {
        static const QRegularExpression id(QStringLiteral("Id=\"([^\"]*)\""));
        const QString uri = id.match(texto).captured(1);
        const QString assinatura =
            QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                           "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                           "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"
                           "<Reference URI=\"#%1\"><Transforms>"
                           "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                           "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                           "</Transforms><DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
                           "<DigestValue>AAAA</DigestValue></Reference></SignedInfo>"
                           "<SignatureValue>AAAA</SignatureValue><KeyInfo><X509Data>"
                           "<X509Certificate>AAAA</X509Certificate></X509Data></KeyInfo></Signature>")
                .arg(uri);
        const qsizetype fim = texto.indexOf(fimDoAssinado);
        if (fim < 0) {
            erro = QStringLiteral("Elemento assinado não encontrado");
            return false;
        }
        texto.insert(fim + fimDoAssinado.size(), assinatura);
    }
    TDFeSSL ssl;
    ssl.SetSSLXmlSignLib(xsXmlSec);
    return ssl.Validar(texto.toUtf8(), PastaSchemasNFe() + QLatin1Char('/') + schema, erro);
}
