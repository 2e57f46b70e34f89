#pragma once
// The commission entries (TAB_COMISSOES) of an older database: one per service line, per sale
// total and per sale item that carries a professional. An entry already there for the same kind,
// line and professional is the document's mark: a rerun, after a crash or on purpose, writes
// none twice, and the re-migrations of the utilities window are the same steps.
#include "maintenance/PassoMigracao.h"

#include <QString>
#include <QVariant>

class TDMPrincipal;

namespace MigraComissoes {

extern const QString kPassoServicos; // TAB_SVC_OS lines, "SERV"
extern const QString kPassoVendas;   // TAB_VND_BAL totals, "TVD"
extern const QString kPassoItens;    // TAB_ITE_VND items, "VPRO"

// The rule kind of the professional's commission rules (TAB_CAD_COM.CM_TIP_COM) for a kind of
// entry, and whether its parent key goes to CM_COD_VND (else CM_COD_OS). Empty for an unknown kind.
QString TipoRegra(const QString& sTipo);
bool PaiNaVenda(const QString& sTipo);

// Writes one entry unless one of that kind, line key and professional exists: the percentage is
// the special one when above 0 (the parent then goes to CM_COD_OS), else the professional's rule
// (0 without one); the total is percentage × base / 100 in cents. True when it wrote one. Runs in
// the caller's transaction; throws TErroBanco.
bool ReLancaComissao(TDMPrincipal& p, int iPai, int iLinha, double dPerEspecial, const QVariant& base,
                     const QString& sTipo, int iCodFun);

// The rows the maintenance warning counts (service orders, their product and service lines, sales
// and their items that carry a professional, and the distinct orders among those lines), and the
// time it announces for them: whole thousands of rows as minutes, "2 MINUTOS*" for 2,500.
int ContaEstimativa(TDMPrincipal& p);
QString TempoEstimado(int iLinhas);

} // namespace MigraComissoes

// Service lines, sale totals and sale items, in that order.
TPassosMigracao PassosMigracaoComissoes();
