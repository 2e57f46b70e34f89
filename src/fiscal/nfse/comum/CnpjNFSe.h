#pragma once
// The alphanumeric CNPJ (letters in its first twelve places, since July 2026) and the NFS-e: the
// program's NFS-e messages carry a CNPJ as digits (São Paulo's, Betha's, DSF's, Infisc's,
// Equiplano's and Salvador's published types take [0-9]{14} only, and the ids and keys the
// engine builds from the CNPJ are digits), so an NFS-e with such a CNPJ is refused before it is
// written, with a notice that says why, rather than sent with another number.
#include <QString>

namespace CnpjNFSe {

// Empty when the document (a CPF or CNPJ, punctuated or not) can go in an NFS-e; otherwise the
// notice, naming whose it is ("do tomador", "do emitente").
QString Recusa(const QString& sDocumento, const QString& sDeQuem);

} // namespace CnpjNFSe
