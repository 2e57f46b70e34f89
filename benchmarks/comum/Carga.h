#pragma once
// How the benchmark generators load a table: one prepared insert, every row bound, one
// transaction, and the time it took printed (the triggers of a table are part of what a load
// costs).
#include "database/ErroBanco.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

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
