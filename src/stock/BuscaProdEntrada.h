#pragma once
// The product search of the entry and return windows: an active product whose description or any
// of its codes contains the term. One match is taken at once; more open the general search.
#include <QSqlDatabase>
#include <QString>

struct TBuscaProdEntrada {
    int iAchados = 0; // 0, 1, or 2 for "more than one"
    int iCodEst = 0;  // the product, when exactly one matched
    double dValCmp = 0;
};

// One query reading at most two rows: that is all the windows need to tell 0, 1 and many apart.
TBuscaProdEntrada BuscaProdEntrada(const QSqlDatabase& db, const QString& sTermo);
