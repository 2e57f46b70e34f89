#pragma once
// What "Preparar doc. NFE/DANFE" of a sale's print options reads and writes before it hands the
// sale to the NF-e preparation window: the document an earlier click made from it and the
// release of the sale from a cancelled or denied document.
#include <QSqlDatabase>

namespace PrepDocDanfeVnd {

// The document linked to the sale (the latest one), 0 when there is none.
int DocumentoDaVenda(const QSqlDatabase& db, int iCodVnd);
// Every link of the sale released (CM_COD_VND -1): the old documents stay, no longer the sale's.
void DesvinculaVenda(const QSqlDatabase& db, int iCodVnd);

} // namespace PrepDocDanfeVnd
