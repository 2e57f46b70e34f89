#pragma once
// The alphanumeric CNPJ (letters in its first twelve places, since July 2026) and the NFS-e: a
// city whose layout takes it (the schema the program ships for its family: the ABRASF types of
// fourteen characters) gets it with its letters; where the layout takes digits only (São Paulo's,
// Betha's, DSF's, Infisc's and Salvador's published types, Equiplano's for the issuer) an NFS-e
// with such a CNPJ is refused before it is written, with a notice that says why, rather than sent
// with another number.
#include <QString>

namespace CnpjNFSe {

// Empty when the document (a CPF or CNPJ, punctuated or not) can go in an NFS-e; otherwise the
// notice, naming whose it is ("do tomador", "do emitente").
// bLeiauteAceita: the city's layout takes the letters (nothing is refused then).
QString Recusa(const QString& sDocumento, const QString& sDeQuem, bool bLeiauteAceita = false);

} // namespace CnpjNFSe
