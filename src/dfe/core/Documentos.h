#pragma once
// Checks of the identifiers and codes that fiscal documents carry: CNPJ, CPF, the state
// registration of each of the 27 states, SUFRAMA, country and municipality codes, service-list
// items, referenced paper invoices and the foreign-trade document numbers.
#include <QString>

namespace zvAuxiliar {

// Punctuated forms (points, slash, dash, blanks) are accepted; no other characters. A CNPJ may
// carry capitals in its first twelve places (Texto::Cnpj).
bool CNPJValido(const QString& cnpj);
bool CPFValido(const QString& cpf);
// By the rule of the state named by its abbreviation; "ISENTO" is accepted for any state.
bool IEValida(const QString& ie, const QString& uf);
bool SuframaValida(const QString& suframa);
// 1: in the table of countries; 0: not in it but with a correct check digit; -1: invalid.
int CodigoPaisValido(int codigo);
bool MunicipioValido(int codigo);
bool ItemListaServicoValido(int item);
bool ModeloRefNFValido(int modelo, double versaoLayout);
bool NumeroDocImportacaoValido(const QString& numero);
bool NumeroDIValido(const QString& numero);
bool NumeroREValido(const QString& numero);
bool NumeroDrawbackValido(const QString& numero);
bool NumeroRECOPIValido(const QString& numero);
bool NVEValida(const QString& nve);

} // namespace zvAuxiliar
