#pragma once
// A document that came from outside (a supplier's file) checked by a real parser before any text
// search reads it: well formed, no DTD, nothing fetched from the network, no entity substituted.
#include <QByteArray>
#include <QString>

namespace XmlExterno {

struct TRaiz {
    bool bBemFormado = false;
    QString sNome;      // local name of the root element
    QString sNamespace; // its namespace URI, empty when it has none
};

// The root of the document, bBemFormado false when the parser refuses it or it carries a DOCTYPE.
// sCodificacao overrides the declared encoding (a QString's bytes are UTF-8 whatever it declares).
TRaiz Raiz(const QByteArray& dados, const char* sCodificacao = nullptr);

} // namespace XmlExterno
