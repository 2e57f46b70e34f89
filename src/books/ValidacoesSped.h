#pragma once
// The register checks run before every SPED Fiscal run: each problem of the company, the
// accountant in use, the period's participants, the purchase XMLs' issuers, the units and the
// products is one row of "ERROS && VALIDAÇÕES"; the same pass gathers the units and products the
// period uses (records 0190, 0200 and H010). The checks never change data, and run to the end,
// so one pass lists every problem.
#include "books/LeituraSped.h"

namespace ValidacoesSped {

struct TResultado {
    QList<LeituraSped::TProblema> problemas;
    QStringList unidades; // each once, in the order first met
    QList<int> produtos;  // likewise
    bool Ok() const { return problemas.isEmpty(); }
};

TResultado Valida(const QSqlDatabase& db, const Sped::TConfigSped& cfg);
// The company's checks alone ("CAD. EMPRESA"), which the SINTEGRA file runs before its records.
QList<LeituraSped::TProblema> Empresa(const QSqlDatabase& db);

} // namespace ValidacoesSped
