#pragma once
// A complete, consistent NF-e of layout 4.00 for the fiscal tests: a São Paulo parts counter
// selling to a São Paulo company (model 55) or to an identified consumer (model 65), items with
// ICMS 00 and PIS/COFINS 01, totals that add up and one cash payment. Not signed.
#include "fiscal/nfe/NFe.h"

#include <QByteArray>
#include <QString>

TNFe NFeExemplo(int nItens = 1, int modelo = 55);

// The same document in layout 3.10, whose GTIN fields take no "SEM GTIN" (they stay empty).
void NFeExemploEm310(TNFe& nfe);

// The folder of the authority's schemas.
QString PastaSchemasNFe();

// Validates an NFe (or nfeProc) text of the writer against nfe_v4.00.xsd or nfe_v3.10.xsd, by
// the versao of infNFe. The writer's 8-bit output is taken as Windows-1252 and made UTF-8 first.
// A document not yet signed gets a place-holder Signature (the schema requires one), so what is
// checked is everything else.
bool ValidaNoSchema(const QByteArray& xml, QString& erro);
