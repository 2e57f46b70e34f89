#pragma once
// Rows of a statement by column name, for the modules that read a whole row and hand its columns
// on by name (report modules, text prints).
#include "database/Sql.h"

#include <QList>
#include <QSqlRecord>
#include <QVariantMap>

namespace Sql {

// The current row, its columns by name in upper case.
inline QVariantMap Linha(const QSqlQuery& q)
{
    QVariantMap m;
    // The record of a row comes with its values already read: each column is converted once.
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i).toUpper(), r.value(i));
    return m;
}

// The first row by column name; empty when there is none.
inline QVariantMap PrimeiraLinha(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q = Consulta(db, sql, valores);
    return q.next() ? Linha(q) : QVariantMap();
}

// Every row by column name.
inline QList<QVariantMap> Linhas(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    QList<QVariantMap> l;
    QSqlQuery q = Consulta(db, sql, valores);
    while (q.next())
        l << Linha(q);
    return l;
}

} // namespace Sql
