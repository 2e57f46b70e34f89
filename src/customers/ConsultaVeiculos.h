#pragma once
// The small query steps the vehicle registers share: a statement with positional values, run
// or counted, its failure raised as TErroBanco.
#include "database/ErroBanco.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

namespace ConsultaVeiculos {

inline QSqlQuery Executa(QSqlDatabase db, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    ::Executa(q);
    return q;
}

// The first column of the first row as a number, 0 without rows.
inline int Conta(QSqlDatabase db, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q = Executa(db, sql, valores);
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace ConsultaVeiculos
