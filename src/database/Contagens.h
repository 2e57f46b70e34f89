#pragma once
// The rows of many tables counted on connections of their own, each in a thread of its own, so
// the caller's connection stays free while a count scans its whole table.
#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace Contagens {

// How many connections the counts of a whole database use. One: the engine's scans side by side
// share its page cache and take longer than one after another (a database's 4.9 million rows:
// 2.1 s on one connection, 3.5 s on two, more on four), so the counts run off the caller's thread
// but in one line.
inline constexpr int kConexoes = 1;

// The rows of each of `tabelas`, in their order, in the database that the connection `db`
// (open or not) names, on up to `conexoes` connections made like it, each in a thread of its
// own. A table that could not be counted (a name that is no plain identifier, an engine's
// refusal, a connection that did not open) is -1, and the first such reason goes to `erro`.
QList<qint64> ContaLinhas(const QSqlDatabase& db, const QStringList& tabelas, int conexoes = kConexoes,
                          QString* erro = nullptr);

} // namespace Contagens
