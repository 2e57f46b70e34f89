#include "support/AssinaturasPostadas.h"

#include "dfe/ssl/DFeSSL.h"
#include "support/PkiFiscal.h"
#include "support/XmlFerramentas.h"

#include <QList>
#include <QStringList>
#include <QXmlStreamReader>

namespace {

const QString kDSig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

struct TDocumentoPostado {
    QByteArray xml;
    QStringList assinados; // the local names of the elements its Signatures refer to
    QStringList paraXmlsec; // the same, as xmlsec1 names them ("namespace:name" when qualified)
};

// The documents of a text that carry signatures: the text itself when a Signature stands in it,
// and, inside it, every element's text that is itself such a document (escaped messages).
void Documentos(const QByteArray& xml, const QString& sAtributoId, QList<TDocumentoPostado>& saida, int nivel = 0)
{
    if (nivel > 3)
        return;
    QXmlStreamReader r(xml);
    TDocumentoPostado doc{xml, {}, {}};
    QStringList referencias;
    struct TElemento { QString id, nome, ns; };
    QList<TElemento> comId;
    QList<QByteArray> textos;
    QString texto;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (!texto.trimmed().isEmpty())
                textos << texto.toUtf8();
            texto.clear();
            const QString id = r.attributes().value(sAtributoId).toString();
            if (!id.isEmpty())
                comId << TElemento{id, r.name().toString(), r.namespaceUri().toString()};
            if (r.name() == QLatin1String("Reference") && r.namespaceUri() == kDSig)
                referencias << r.attributes().value(QStringLiteral("URI")).toString().mid(1);
        } else if (r.isCharacters()) {
            texto += r.text();
        } else if (r.isEndElement()) {
            if (!texto.trimmed().isEmpty())
                textos << texto.toUtf8();
            texto.clear();
        }
    }
    if (r.hasError())
        return;
    for (const QString& ref : referencias) {
        // The whole document (an empty reference): checked with no element named.
        if (ref.isEmpty()) {
            doc.assinados << QString();
            continue;
        }
        for (const TElemento& e : comId)
            if (e.id == ref) {
                doc.assinados << e.nome;
                doc.paraXmlsec << (e.ns.isEmpty() ? e.nome : e.ns + QLatin1Char(':') + e.nome);
                break;
            }
    }
    if (!referencias.isEmpty())
        saida << doc;
    for (const QByteArray& t : textos)
        if (t.trimmed().startsWith('<') && t.contains("Signature"))
            Documentos(t.trimmed(), sAtributoId, saida, nivel + 1);
}

} // namespace

int AssinaturasPostadas(const QByteArray& corpo, const QString& sAtributoId)
{
    QList<TDocumentoPostado> docs;
    Documentos(corpo, sAtributoId, docs);
    int n = 0;
    for (const TDocumentoPostado& d : docs)
        n += static_cast<int>(d.assinados.size());
    return n;
}

QString AssinaturasPostadasDizem(const QByteArray& corpo, const QString& sAtributoId)
{
    QList<TDocumentoPostado> docs;
    Documentos(corpo, sAtributoId, docs);
    if (docs.isEmpty())
        return QStringLiteral("sem assinatura");
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(xsXmlSec);
    ssl.ArquivoCertificadosConfiaveis = PkiFiscal().caPem;
    ssl.AtributoId = sAtributoId.toUtf8();
    QString erros;
    for (const TDocumentoPostado& d : docs) {
        for (const QString& e : d.assinados) {
            QString msg;
            if (!ssl.VerificarAssinatura(d.xml, msg, e))
                erros += (e.isEmpty() ? QStringLiteral("documento") : e) + QStringLiteral(": ") + msg + QLatin1Char('\n');
        }
        erros += Xmlsec1Diz(d.xml, d.paraXmlsec, sAtributoId);
    }
    return erros;
}
