#pragma once
#include <QString>

#include <cstdint>
#include <functional>

// The program's own QtSql driver over the Firebird client library. QtSql's QIBASE starts every
// transaction with the engine's defaults (snapshot), so two stations changing one row (a product's
// stock under two order lines) fail with an update conflict instead of waiting for each other.
// This driver keeps every QSqlQuery call site as it is and runs:
// - units of work (QSqlDatabase::transaction) read committed, record versions, waiting for a lock
//   (up to kEsperaBloqueioSegundos) instead of failing at once;
// - statements outside a unit in a transaction of their own with the same parameters, committed
//   when the statement ends (a query's cursor: when its rows are read or it is finished);
// - a statement refused with an update conflict (the row was changed by a transaction that
//   committed while the statement waited) again, up to kReinicios times: read committed, it then
//   sees the committed row, which is what the engine itself does from version 4 on;
// - numbers bound to NUMERIC/INTEGER parameters scaled and range-checked here, never wrapped;
//   text bound to a number goes to the engine as text, so "abc" is refused instead of becoming 0;
// - NULL bound as NULL (QIBASE replaced it by an empty text or zero on NOT NULL columns);
// - CHAR values as long as their column in characters, not padded to four bytes a character;
// - a statement let go kept prepared by its connection for a few seconds, so that the same text
//   prepared again (most statements of an action run several times) costs the engine nothing;
//   none kept across a schema change of the connection, nor past its closing.
// Errors keep the engine's SQLCODE as the native code ("-803"); conflicts, lock waits, overflow,
// truncation and characters WIN1252 cannot hold come back with a Portuguese text.
#include <QVariantList>

class QSqlDatabase;
class QSqlError;
class QSqlQuery;

namespace fb {

QString NomeDriver();    // the name given to QSqlDatabase::addDatabase
void RegistraDriver();   // registers it with QtSql once per process; safe to call again

// Runs a statement that takes no parameters and returns no rows (a schema script's DDL or insert)
// in the open unit of work of `db`, in one call to the engine instead of a prepare, a description
// and an execution: over a server one round trip instead of three. A conflict is run again as a
// prepared statement's is. False with the error as QSqlQuery reports it; false without a unit.
// A connection of another driver runs it as a QSqlQuery.
bool ExecutaImediato(const QSqlDatabase& db, const QString& sql, QSqlError& erro);

// The values of a query prepared on this driver's connection, bound in order for its next
// executions without QtSql's binding, which makes a name and a lookup for every value: the path of
// a statement run thousands of times (TPreparados). Values bound through QtSql afterwards, or a new
// text prepared, take their place again. False when the query is not this driver's: bind as usual.
bool DefineValores(QSqlQuery& q, const QVariantList& valores);

// The driver's own table of commit marks (one row per transaction that wrote, pruned after a day):
// it changes with every commit, so no count of the shop's tables (a backup's, its restore's check)
// takes it in.
constexpr char kTabelaMarcas[] = "TAB_CONF_TRANS";

constexpr int kEsperaBloqueioSegundos = 20;
constexpr int kReinicios = 25;
// How long a commit the lost connection cut short waits for the server to come back, to tell
// whether it was made.
constexpr int kEsperaServidorSegundos = 60;
// The wait in force, for every connection of the process (kEsperaServidorSegundos until changed):
// a test whose server stays away on purpose shortens it; 0 or less puts the default back.
void DefineEsperaServidor(int iSegundos);
int EsperaServidorSegundos();
// What a statement or commit the lost connection failed says (nothing of it was kept); a commit
// found not made once attached again says it too.
extern const char kTextoConexaoPerdida[];
// What a commit says whose answer the cut took and whose mark the driver could not read in time:
// it may or may not have been made.
extern const char kTextoDesfechoIncerto[];
// Whether a Firebird status vector (ISC_STATUS, an intptr_t each) tells a lost connection,
// the cause a statement's own failure gives as text included.
bool ConexaoPerdidaNoStatus(const intptr_t* st);

// The sign of that wait: called on the waiting thread with the milliseconds waited so far, at each
// look for the server (a few times a second) while it does not answer, and with -1 once the wait
// is over. The windows' layer installs what the user sees; this layer shows nothing itself. A
// commit whose server answers at once waits for nothing and calls nothing.
using TAvisoEspera = std::function<void(qint64 iEsperaMs)>;
void DefineAvisoEspera(TAvisoEspera aviso); // an empty one removes it
TAvisoEspera AvisoEspera();                 // the one installed (a test wraps it)

} // namespace fb
