#pragma once
// Checks of the NF-e web-service messages against the authority's schemas.
#include <QByteArray>
#include <QString>

// Validates a request text of the writer (8-bit, Windows-1252) against the schema file named
// (e.g. "consStatServ_v4.00.xsd"); a message that needs a signature gets a place-holder first,
// put right after the text fimDoAssinado and referring to the first Id.
bool ValidaMensagemNFe(const QByteArray& xml, const QString& schema, QString& erro,
                       const QString& fimDoAssinado = {});
