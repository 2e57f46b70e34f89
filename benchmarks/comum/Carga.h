#pragma once
// How the benchmark generators load a table: one prepared insert, every row bound, one
// transaction, and the time it took printed (the triggers of a table are part of what a load
// costs); or one statement that loads it by itself in the engine (EXECUTE BLOCK, INSERT ...
// SELECT), in one transaction.
#include "database/ErroBanco.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>
#include <QString>
#include <QStringList>
#include <QTextStream>

// One statement run by the engine in a transaction of its own, its time printed under `nome`;
// false (the engine's message printed) when it fails.
inline bool ExecutaCarga(QSqlDatabase& db, QTextStream& saida, const char* nome, const QString& sql)
{
    QElapsedTimer t;
    t.start();
    db.transaction();
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        saida << nome << ": " << TErroBanco::texto(q.lastError()) << Qt::endl;
        db.rollback();
        return false;
    }
    q.finish();
    if (!db.commit()) {
        saida << nome << ": " << TErroBanco::texto(db.lastError()) << Qt::endl;
        return false;
    }
    saida << QStringLiteral("  %1 in %2 s").arg(QString::fromLatin1(nome)).arg(t.nsecsElapsed() / 1e9, 0, 'f', 1) << Qt::endl;
    return true;
}

// Fresh statistics for every index of the loaded tables.
inline bool EstatisticasCarga(QSqlDatabase& db, QTextStream& saida, const QStringList& tabelas)
{
    QStringList nomes;
    for (const QString& t : tabelas)
        nomes << QLatin1Char('\'') + t + QLatin1Char('\'');
    return ExecutaCarga(db, saida, "index statistics",
                        QStringLiteral("EXECUTE BLOCK AS DECLARE I VARCHAR(63); BEGIN "
                                       "FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE RDB$RELATION_NAME IN (%1) INTO :I DO "
                                       "EXECUTE STATEMENT 'SET STATISTICS INDEX \"' || I || '\"'; END")
                            .arg(nomes.join(QStringLiteral(", "))));
}

// The first column of a one-row query (a count), -1 when it fails.
inline int ContaCarga(QSqlDatabase db, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return -1;
    for (const QVariant& v : valores)
        q.addBindValue(v);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

class TCarga {
public:
    TCarga(QSqlDatabase db, QTextStream& saida) : m_db(db), m_saida(saida) {}

    // One table: the insert prepared once, `linhas` rows bound by `preenche`, one transaction.
    template <typename F>
    bool carrega(const char* tabela, const QString& sql, int linhas, F&& preenche)
    {
        QElapsedTimer t;
        t.start();
        m_db.transaction();
        QSqlQuery q(m_db);
        if (!q.prepare(sql)) {
            m_saida << tabela << ": " << TErroBanco::texto(q.lastError()) << Qt::endl;
            m_db.rollback();
            return false;
        }
        for (int i = 0; i < linhas; ++i) {
            preenche(q, i);
            if (!q.exec()) {
                m_saida << tabela << ": " << TErroBanco::texto(q.lastError()) << Qt::endl;
                m_db.rollback();
                return false;
            }
        }
        m_db.commit();
        const double s = t.nsecsElapsed() / 1e9;
        m_saida << QStringLiteral("  %1: %2 rows in %3 s (%4 rows/s)")
                       .arg(QString::fromLatin1(tabela))
                       .arg(linhas)
                       .arg(s, 0, 'f', 1)
                       .arg(linhas / qMax(s, 0.001), 0, 'f', 0)
                << Qt::endl;
        return true;
    }

private:
    QSqlDatabase m_db;
    QTextStream& m_saida;
};
