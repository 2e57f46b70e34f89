#include "dfe/core/XmlExterno.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace XmlExterno {

TRaiz Raiz(const QByteArray& dados, const char* sCodificacao)
{
    TRaiz r;
    if (dados.isEmpty())
        return r;
    // NONET: no schema or DTD is fetched; without NOENT/DTDLOAD no entity is substituted.
    xmlDocPtr doc = xmlReadMemory(dados.constData(), static_cast<int>(dados.size()), nullptr, sCodificacao,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
        return r;
    const xmlNodePtr raiz = xmlDocGetRootElement(doc);
    if (raiz && !doc->intSubset && !doc->extSubset) {
        r.bBemFormado = true;
        r.sNome = QString::fromUtf8(reinterpret_cast<const char*>(raiz->name));
        if (raiz->ns && raiz->ns->href)
            r.sNamespace = QString::fromUtf8(reinterpret_cast<const char*>(raiz->ns->href));
    }
    xmlFreeDoc(doc);
    return r;
}

} // namespace XmlExterno
