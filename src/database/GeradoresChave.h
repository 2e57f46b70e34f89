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

} // namespace GeradoresChave
