/*
 * Names this station and picks, from the rows of a caller's query, those whose owning process has
 * ended.
 */
#include "context/Rascunhos.h"

#include "database/Sql.h"
#include "platform/Plataforma.h"
#include "context/DMPrincipal.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace Rascunhos {

QString Estacao(TDMPrincipal& principal)
{
    // A blank configured name falls back to the computer's, upper-cased and cleaned.
    const QString nome = principal.sNomePC.trimmed().isEmpty()
        ? TDMPrincipal::LimpaString(Plataforma::NomeDoComputador().toUpper())
        : principal.sNomePC;
    return nome.left(50);
}

QList<TAbandonado> Abandonados(const QSqlDatabase& db, const QString& sql, const QVariantList& valores)
{
    // Process numbers mean something only on the computer that issued them, so sql should select
    // this station's rows, code first and process second.
    const qint64 proprio = QCoreApplication::applicationPid();
    QList<TAbandonado> linhas;
    {
        QSqlQuery q = Sql::Consulta(db, sql, valores);
        while (q.next())
            linhas.append({q.value(0).toInt(), q.value(1).toLongLong()});
    }
    QList<TAbandonado> r;
    for (const TAbandonado& l : std::as_const(linhas)) {
        // This program's own documents (its open window) and those of programs still running stay.
        if (l.iPid != proprio && !Plataforma::ProcessoVivo(l.iPid))
            r.append(l);
    }
    return r;
}

} // namespace Rascunhos
