#pragma once
// Statements with positional bound values, their refusal thrown as TErroBanco so that a unit of
// work rolls back.
#include "database/ErroBanco.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace Sql {

// Prepared, bound in order and run; a query comes forward only, before its first row.
inline QSqlQuery Consulta(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    return q;
}

// The first column of the first row; invalid when there is none.
inline QVariant Primeiro(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q = Consulta(db, sql, valores);
    return q.next() ? q.value(0) : QVariant();
}

// The positional markers of an IN list of n values: "?, ?, ?".
inline QString Marcadores(qsizetype n)
{
    QString s;
    for (qsizetype i = 0; i < n; ++i)
        s += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return s;
}

// Whether the table is in the schema (tables of subsystems that a database may not hold yet).
inline bool ExisteTabela(const QSqlDatabase& db, const QString& sTabela)
{
    return Primeiro(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {sTabela}).toInt() > 0;
}

} // namespace Sql
