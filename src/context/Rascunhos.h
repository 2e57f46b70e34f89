#pragma once
// Documents in progress (an order or a sale stored before its number) belong to the program that
// made them: its station's name and process id stand on the row. A program that was killed leaves
// them behind; the next program of the same station finds them here.
#include <QList>
#include <QString>
#include <QVariantList>

class QSqlDatabase;
class TDMPrincipal;

namespace Rascunhos {

// The station's name as the rows keep it: the name the start gave it, or before the start (a tool,
// a test) the same from the system.
QString Estacao(TDMPrincipal& principal);

struct TAbandonado {
    int iCod;
    qint64 iPid;
};
// The rows selected by `sql` (key, process id; its binds `valores`) whose program is neither this
// one nor still running.
QList<TAbandonado> Abandonados(const QSqlDatabase& db, const QString& sql, const QVariantList& valores);

} // namespace Rascunhos
