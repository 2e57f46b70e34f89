#pragma once
// What the schema the program ships for a provider's family allows in a note, read from the
// schema files themselves (the family's send schema and those it includes or imports): whether a
// CNPJ may have letters (the alphanumeric CNPJ), and the longest description of the service.
// A city's provider comes from the city list, so each city is answered by its own family.
#include "dfe/nfse/ConversaoNFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QString>
#include <QStringList>

namespace zvnfs {

enum class TPapelCnpjNFSe { Tomador, Prestador };

// True when every simple type of the elements that carry that CNPJ in the family's layout takes a
// CNPJ with letters ("12ABC34501DE35") wherever it takes fourteen digits; false when one refuses
// it (a pattern of digits, a number type), and for a provider whose family ships no schema.
bool CnpjAlfanumericoNoSchemaNFSe(TnfseProvedor Provedor, TPapelCnpjNFSe Papel);

// Whether every simple type the family's schema gives that element takes the value; SemSchema
// for a provider whose family ships no schema or declares no such element.
bool ValorNoSchemaNFSe(TnfseProvedor Provedor, const QString& Elemento, const QString& Valor, bool SemSchema);
// The ISS-retained indicator the family's ABRASF layout writes for the situation.
QString IssRetidoNoLeiauteNFSe(TnfseProvedor Provedor, TnfseSituacaoTributaria Situacao);

// The special regime's code as the family's ABRASF layout writes it; empty (the element left out)
// for none and for a regime the family's schema does not list (ABRASF knows six, some families
// four: Lucro Real or Presumido and the Simples are no special regime there).
QString RegimeEspecialNoLeiauteNFSe(TnfseProvedor Provedor, TnfseRegimeEspecialTributacao Regime);

// The most characters the family's schema lets the service's description hold (the element the
// family's writer puts it in, "Discriminacao" in the ABRASF layouts, "dsDiscriminacaoServico" in
// Equiplano's, "DescricaoRPS" in DSF's); 0 when the family has no such element or ships no schema.
int LimiteDiscriminacaoNFSe(TnfseProvedor Provedor);
// The element the family's writer puts the service's description in (empty when its layout has
// none under a schema), as a refusal names it.
QString ElementoDiscriminacaoNFSe(TnfseProvedor Provedor);

// The service's description for the family: the text cut so that, with the closing line after it
// (the approximate taxes, which the law wants on the note), it fits the family's limit; the whole
// text when the family states none.
QString DiscriminacaoNoLimiteNFSe(TnfseProvedor Provedor, const QString& Texto, const QString& LinhaFinal);

// The city list of the folder, found in any case of its name; the shipped one when the folder
// holds none.
QString ArquivoCidadesNFSe(const QString& PastaCidades);

// The provider of a city in the city list of the folder (the shipped one when the folder holds
// none); proNenhum when the city is not listed.
TnfseProvedor ProvedorDoMunicipioNFSe(int CodigoMunicipio, const QString& PastaCidades = QString());

} // namespace zvnfs
