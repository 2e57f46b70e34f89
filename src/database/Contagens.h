#pragma once
// The rows of many tables counted at once, on connections of their own: a count is a whole scan
// of its table, so a database's tables counted side by side take about as long as its largest
// one alone.
#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace Contagens {

// How many connections the counts of a whole database use: on the embedded engine more of them
// do not count faster.
inline constexpr int kConexoes = 2;

// The rows of each of `tabelas`, in their order, in the database that the connection `db`
// (open or not) names, on up to `conexoes` connections made like it, each in a thread of its
// own. A table that could not be counted (a name that is no plain identifier, an engine's
// refusal, a connection that did not open) is -1, and the first such reason goes to `erro`.
QList<qint64> ContaLinhas(const QSqlDatabase& db, const QStringList& tabelas, int conexoes = kConexoes,
                          QString* erro = nullptr);

} // namespace Contagens
