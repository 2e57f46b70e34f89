#pragma once
// The three lookups between the two ways the NFS-e layouts name a municipality: the IBGE code and
// the four-digit SIAFI municipal code. They keep no state and read only the constant table of
// TabelaMunicipios.h.
#include <QString>

namespace zvnfs {

// The name text ("Sao Paulo/SP"), or empty when the table has no entry with this code. Callers cut
// it at the "/" or drop its last three characters for the bare name.
QString CityCodeToCityName(qint32 codigo);

// The four-digit municipal code ("7107"), or empty when the entry has none or there is no entry.
// A code of at most 9999 (negative ones too) is taken as already a municipal code and comes back
// as its own decimal text ("3", "0", "-1"): a caller that needs four characters checks.
QString CityCodeToMunicipalCode(qint32 codigo);

// The IBGE code, as decimal text, of the municipality with this municipal code ("0033" and "33"
// alike), or "-1" when none has it (0, negatives, 9998 and up). The text comes from documents, so
// only blanks before the number, one sign and decimal digits are taken; anything else (a blank
// after it, "$21", "0x21", the empty text, a value beyond 64 bits) raises ZvUtil::EConvertError
// "'<text>' is not a valid integer value".
QString MunicipalCodeToCityCode(const QString& codigo);

} // namespace zvnfs
