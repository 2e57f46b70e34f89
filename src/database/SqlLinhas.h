#pragma once
// Rows of a statement by column name, for the modules that read a whole row and hand its columns
// on by name (report modules, text prints).
#include "database/Sql.h"

#include <QList>
#include <QSqlRecord>
#include <QVariantMap>

#include <algorithm>
#include <vector>

namespace Sql {

// A statement's columns as its rows are read by name: their names in upper case, read once for
// all the rows, before the first (the record of a row copies every column with its value), and
// the order that puts them in the name order (of two of one name the later one only, as
// inserting them in turn keeps it).
struct TColunasLinha {
    QStringList nomes;
    std::vector<int> ordem;
};

inline TColunasLinha ColunasLinha(const QSqlQuery& q)
{
    TColunasLinha c;
    const QSqlRecord r = q.record();
    c.nomes.reserve(r.count());
    std::vector<int> todas(static_cast<std::size_t>(r.count()));
    for (int i = 0; i < r.count(); ++i) {
        c.nomes << r.fieldName(i).toUpper();
        todas[static_cast<std::size_t>(i)] = i;
    }
    std::stable_sort(todas.begin(), todas.end(), [&c](int a, int b) { return c.nomes.at(a) < c.nomes.at(b); });
    for (std::size_t k = 0; k < todas.size(); ++k)
        if (k + 1 == todas.size() || c.nomes.at(todas[k]) != c.nomes.at(todas[k + 1]))
            c.ordem.push_back(todas[k]);
    return c;
}

// The current row by the columns read with ColunasLinha.
inline QVariantMap Linha(const QSqlQuery& q, const TColunasLinha& c)
{
    QVariantMap m;
    // In the names' order each column goes at the end: no search for its place.
    for (const int i : c.ordem)
        m.insert(m.cend(), c.nomes.at(i), q.value(i));
    return m;
}

// The current row, its columns by name in upper case.
inline QVariantMap Linha(const QSqlQuery& q)
{
    return Linha(q, ColunasLinha(q));
}

// The first row by column name; empty when there is none.
inline QVariantMap PrimeiraLinha(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q = Consulta(db, sql, valores);
    const TColunasLinha c = ColunasLinha(q);
    return q.next() ? Linha(q, c) : QVariantMap();
}

// Every row by column name.
inline QList<QVariantMap> Linhas(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {})
{
    QList<QVariantMap> l;
    QSqlQuery q = Consulta(db, sql, valores);
    const TColunasLinha c = ColunasLinha(q);
    while (q.next())
        l << Linha(q, c);
    return l;
}

} // namespace Sql
