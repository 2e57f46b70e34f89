#pragma once
// The benefit code (cBenef) a product's tax set-up keeps for the issuing state and the item's ICMS
// CST (TAB_CBENEF_PROD), as the note's preparation checks it and its assembly writes it.
#include <QSqlDatabase>
#include <QString>

namespace BeneficioFiscalProduto {

// The code of product iCodEst for that state and CST; empty when the set-up has none.
QString Codigo(const QSqlDatabase& db, int iCodEst, const QString& sUF, const QString& sCST);

} // namespace BeneficioFiscalProduto
