#pragma once
// What the finance migration's posts of a run at a time share: the key generators.
#include <QSqlDatabase>
#include <QString>

namespace MigraFinancLote {

// The generator of the table's keys, moved past a key posted beyond it (by hand or by a script)
// first, as each insert alone would on meeting it: GEN_ID(name, 1) then gives keys no row has.
// Throws TErroBanco when the table has none, naming its rows as sDeQue says ("das transferências").
QString Gerador(QSqlDatabase db, const QString& sTabela, const QString& sCampo, const QString& sDeQue);
// The ledger's (TAB_CONTAS).
QString GeradorContas(QSqlDatabase db);

} // namespace MigraFinancLote
