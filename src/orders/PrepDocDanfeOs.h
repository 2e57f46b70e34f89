#pragma once
// What "Preparar doc. NFE/DANFE" of an order's output options reads and writes before it hands
// the order to the NF-e preparation window: the order's party and line counts, the document an
// earlier click made from it and that document's status, the release of the order from a
// cancelled or denied document, and the choice of the kinds of line to take.
#include <QSqlDatabase>
#include <QString>

class IMensagens;

namespace PrepDocDanfeOs {

struct TOrdem {
    bool bExiste = false;
    int iCodCli = 0;
    int iCodSeg = 0; // above 0: the insurer is the party
    int iPecas = 0;
    int iServicos = 0;
};
TOrdem LeOrdem(const QSqlDatabase& db, int iCodOS);

// The document linked to the order (the latest one), 0 when there is none.
int DocumentoDaOs(const QSqlDatabase& db, int iCodOS);
// Whether that document was cancelled ("CN") or denied ("DN") by its batch row.
bool CanceladoOuDenegado(const QSqlDatabase& db, int iCodDanfe);
// Every link of the order released (CM_COD_OS -1): the old documents stay, no longer the order's.
void DesvinculaOs(const QSqlDatabase& db, int iCodOS);

// The questions for the kinds of line the order has (services only when the settings let an
// NF-e take them, else kServicosForaNFeOs says they stay out); false, with the notice of the
// path shown, when none was chosen.
// bSubstitui: a cancelled or denied document is being replaced (its wording speaks of parts).
extern const QString kServicosForaNFeOs;
bool EscolheLinhas(IMensagens& msg, const QSqlDatabase& db, const TOrdem& os, bool bSubstitui, bool& bProd, bool& bServ);

} // namespace PrepDocDanfeOs
