#pragma once
// Rows the order-line tests write themselves (orders, lines, users, suppliers).
#include "support/Ambiente.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

// Runs a statement with positional values; the test fails with the engine's text otherwise.
inline void ExecutaSql(TTesteBanco& b, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(b.dm->DBAUTO());
    q.prepare(sql);
    for (const QVariant& v : valores)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}
