#pragma once
// The move of an older database's finance into the current ledger (TAB_CONTAS under kind,
// category and description; transfers; change): customer receipts, staff vouchers and payments,
// supplier payments, the older payables and receivables (TAB_CAD_CTA, with the cheques passed on
// to suppliers), cash differences, and the supplies, bleeds and change of the cash days.
//
// Each step walks its documents and moves each one with its mark in TAB_MIGRA_DOC, several to a
// transaction (the receipts, the older accounts and the cash days a run of keys at a time, each
// run posted at once as its documents one by one would be): a run stopped halfway goes on from
// the first document not committed and never posts one twice, and a second run writes nothing.
// Nothing of the current ledger is emptied first.
#include "maintenance/PassoMigracao.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

// The marks of the documents the older model's migration moved (TAB_MIGRA_DOC).
namespace MarcasMigracao {

// Whether the step marked that document (moved, or left with a reason).
bool Feito(TDMPrincipal& p, const QString& sPasso, int iChave);
// The document's mark, in the caller's transaction. sMotivo not empty: left as it was, for that reason.
void Marca(TDMPrincipal& p, const QString& sPasso, int iChave, const QString& sMotivo = {});
// The keys the query's first column gives that the step has not marked yet, in the query's order.
QList<int> Pendentes(TDMPrincipal& p, const QString& sPasso, const QString& sqlChaves);
// Whether the query gives a key the step has not marked yet.
bool HaPendentes(TDMPrincipal& p, const QString& sPasso, const QString& sqlChaves);
// The documents the step left, "key: reason", by key.
QStringList Deixados(TDMPrincipal& p, const QString& sPasso);

// What the work on one document says: moved, or left as it was with the reason.
struct TResultadoDoc {
    QString sMotivo; // empty: moved
    QString sAviso;  // moved, with something the log should tell
    static TResultadoDoc Movido() { return {}; }
    static TResultadoDoc Deixado(const QString& motivo) { return {motivo, {}}; }
};

// Walks the step's pending documents: the progress gets their count as maximum, `sLegenda` +
// "n/total)" before each; every document is moved by `trabalho` and marked in the same
// transaction, several to a commit. A refused statement rolls back the documents of its commit
// only (those before stay moved) and ends the walk: false with the reason. A document left is
// marked with its reason and told through `informa`. An empty sPasso marks nothing: the rows the
// work writes are then the documents' marks, and the query gives only the documents without one.
bool PorDocumento(TDMPrincipal& p, const QString& sPasso, const QString& sqlChaves, const QString& sLegenda,
                  const TProgressoMigracao& progresso, const std::function<TResultadoDoc(int iChave)>& trabalho,
                  QString& erro, int iPorCommit = 200);

} // namespace MarcasMigracao

namespace MigraFinanc {

// The marks of the steps, in their order.
extern const QString kPassoPreparo;      // payments without CM_LAN_FLX get "N"
extern const QString kPassoRecebimentos; // TAB_PGT_VND
// The fewest pending receipts for which the walk switches the ledger's plain indexes off and
// rebuilds them at its end (and never for fewer than half the ledger's rows); a test lowers it
// to walk that road over a small database.
inline int iMinimoIndicesDesligados = 20000;
extern const QString kPassoVales;        // TAB_CAD_VAL
extern const QString kPassoPgtFun;       // TAB_PGT_FUN
extern const QString kPassoPgtFornec;    // TAB_FOR_PGT_FORNEC
extern const QString kPassoCategorias;   // the categories and descriptions of TAB_CAD_CTA
extern const QString kPassoContas;       // TAB_CAD_CTA
extern const QString kPassoAjustesCaixa; // TAB_CTR_PGT_DIF
extern const QString kPassoCaixa;        // TAB_DIA_CXA with its TAB_MOVIMENTO_CAIXA
// The mark of the expense-type adjustment, once concluded (key 0).
extern const QString kMarcaAjusteTipos;

// Moves one older account row (TAB_CAD_CTA) by itself, with its lookups, as the accounts step
// moves each row of a run at once; the caller marks it, inside its own unit of work.
MarcasMigracao::TResultadoDoc MoveContaAntiga(TDMPrincipal& p, int iChave);
// The same for one older cash day (TAB_DIA_CXA with its TAB_MOVIMENTO_CAIXA).
MarcasMigracao::TResultadoDoc MoveDiaCaixa(TDMPrincipal& p, int iDia);

// The distinct (CM_DES_CRI, CM_REF_REN, CM_TIP_CTA) groups of the older accounts that are not
// internal moves: what the categories step makes and the adjustment window offers.
int ContaGrupos(TDMPrincipal& p);
// Whether the adjustment window is still due: groups to offer and no adjustment concluded.
bool AjustePendente(TDMPrincipal& p);

// The category and description names an older account gives: upper case, 50 and 100 characters.
QString NomeCategoria(const QString& sDesCri);
QString NomeDescricao(const QString& sRefRen);
// The voucher's history: "Espécie: " kind, then " Pago por: " payer, cut to 500 characters.
QString HistoricoVale(const QString& sEspecie, const QString& sPagoPor);

} // namespace MigraFinanc

// The finance migration's steps, in their order; the adjustment window comes between the
// categories step and the accounts step (TFrmMigracaoFinanc).
TPassosMigracao PassosMigracaoFinanc();
