#pragma once
// The last step of every schema run: COMPLETA_GERADORES (script 0601 of the main series, 0011 of
// the photos series) gives each table whose key is one integer column a generator of its own,
// named in TAB_GER_CHV, moved past the table's largest key and kept above every key posted, so
// that TDMPrincipal::Incrementa takes keys from it; a table added by a later script is covered
// without the script saying so.
#include <QSqlDatabase>
#include <QString>

namespace GeradoresChave {

// Runs COMPLETA_GERADORES in a transaction of its own when the database has it (a series without
// it, or a database whose scripts have not reached it, is left alone). False with the engine's
// text in erro.
bool Completa(QSqlDatabase db, QString& erro);

// Puts the writers of one table one after the other until the caller's transaction ends: the
// table's row of TAB_GER_CHV is locked by an update that changes nothing, so a second writer
// waits for the first one's commit and then sees its rows. For a rule no unique index holds (the
// names of the finance categories, descriptions and origins), checked and written under the lock
// by every writer. Call it inside a unit of work; a refused statement throws TErroBanco.
void TravaTabela(QSqlDatabase db, const QString& sTabela, const QString& sCampo);

// The generator TAB_GER_CHV names for the table's key column; empty when there is none or when
// the name is not a plain identifier (it goes into GEN_ID's text).
QString Nome(QSqlDatabase db, const QString& sTabela, const QString& sCampo);

} // namespace GeradoresChave
