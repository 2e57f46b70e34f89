#pragma once
// Cleaning of provider replies before the text-search reader reads them, and the fixed-width keys
// of a note and of an RPS. The cleaning gives a new text for reading: the document as received is
// what the engine keeps (its signature must still verify), never the cleaned copy.
#include <QString>
#include <QtGlobal>

namespace zvnfs {

enum class TnfseProvedor;

// A CPF or CNPJ as the layouts write it: its digits, and the letters of an alphanumeric CNPJ (in
// upper case), without the mask ("12.ABC.345/01DE-35" gives "12ABC34501DE35").
QString DocumentoNFSe(const QString& documento);

// The namespace prefixes of the providers' replies taken off element and attribute names (ns1: to
// ns5:, tc:, ii:, p1:, env:, nfse:, soap:, soap12:, SOAP-ENV:, tin:, a:, b:, tipos:), CDATA
// sections made markup again (their markers taken off) and "R$" taken off amounts; text content is otherwise left
// as it stands ("Rua: X" stays). For proGoverna the leading "tc" / "ts" of element names go too.
QString StripNamespacePrefixes(const QString& xml, TnfseProvedor provedor);
// The known default-namespace declarations taken off (empty, SimplISS, ISSNet, ABRASF, FISS-LEX),
// each with its leading blank; others stay.
QString StripKnownXmlns(const QString& xml);
// "1" when the text holds "<Cidade>", else "2".
QString DetectCityTagLayout(const QString& xml);

// UF(2) + YYMM + CNPJ + model(2) + number(15): 37 characters with a 14-digit CNPJ.
QString BuildNFSeKey(int cUF, const QString& CNPJ, int Modelo, qint64 Numero, double Emissao);
// UF(2) + YYMM + CNPJ + model(2) + series(3) + number(9) + code(9): 43 characters.
QString BuildRPSKey(int cUF, const QString& CNPJ, int Serie, double Emissao, int Numero, int Codigo, int Modelo);

} // namespace zvnfs
