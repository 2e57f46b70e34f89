#pragma once
// Statements a bulk job runs once per row, prepared once: the first run of a text prepares it,
// the next ones only bind and run it again. Meant to live no longer than the job's unit of work,
// on one connection; values are bound in order, as Sql::Consulta binds them.
#include "database/DriverFirebird.h"
#include "database/ErroBanco.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class TPreparados {
public:
    explicit TPreparados(const QSqlDatabase& db) : m_db(db) {}

    // Prepares the text on first use, binds the values and runs it; the query stands before its
    // first row. Throws TErroBanco when the statement is refused.
    QSqlQuery& Consulta(const QString& sql, const QVariantList& valores = {})
    {
        auto it = m_consultas.find(sql);
        if (it == m_consultas.end()) {
            QSqlQuery q(m_db);
            q.setForwardOnly(true);
            if (!q.prepare(sql))
                throw TErroBanco(q.lastError());
            it = m_consultas.insert(sql, q);
        }
        QSqlQuery& q = it.value();
        q.finish();
        if (!fb::DefineValores(q, valores))
            for (int i = 0; i < valores.size(); ++i)
                q.bindValue(i, valores.at(i));
        Executa(q);
        return q;
    }
    // The first column of the first row; invalid when there is none.
    QVariant Primeiro(const QString& sql, const QVariantList& valores = {})
    {
        QSqlQuery& q = Consulta(sql, valores);
        const QVariant v = q.next() ? q.value(0) : QVariant();
        q.finish();
        return v;
    }

    // The next key of the table's own generator (named in TAB_GER_CHV, as Incrementa takes it),
    // through a prepared statement; 0 when no generator serves the table (the caller then asks
    // TDMPrincipal::Incrementa). Keys reserved for the table come first.
    int Chave(const QString& sTabela, const QString& sCampo)
    {
        return ChaveDoGerador(gerador(sTabela, sCampo));
    }
    // The same of a generator named by the caller.
    int ChaveDoGerador(const QString& sGerador)
    {
        if (sGerador.isEmpty())
            return 0;
        TReserva& r = m_reservas[sGerador];
        if (r.proxima > 0 && r.proxima <= r.ultima)
            return static_cast<int>(r.proxima++);
        return static_cast<int>(Primeiro(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(sGerador)).toLongLong());
    }
    // Takes the next n keys of the table's generator in one step, which Chave then hands out in
    // order: a job that knows how many rows it writes asks the generator once, and its keys are
    // those n single steps would give when no other station takes one meanwhile. Keys a job
    // reserves and never uses are lost, as those of a rolled-back unit are.
    void Reserva(const QString& sTabela, const QString& sCampo, int n) { ReservaDoGerador(gerador(sTabela, sCampo), n); }
    void ReservaDoGerador(const QString& sGerador, int n)
    {
        if (sGerador.isEmpty() || n < 1)
            return;
        // Keys still reserved are handed out first; another station may have taken the ones after
        // them, so a new block comes only when none is left.
        TReserva& r = m_reservas[sGerador];
        if (r.proxima > 0 && r.proxima <= r.ultima)
            return;
        r.ultima = Primeiro(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(sGerador).arg(n)).toLongLong();
        r.proxima = r.ultima - n + 1;
        if (r.proxima < 1)
            r = TReserva();
    }

private:
    struct TReserva {
        qint64 proxima = 0; // the next key reserved, 0 when none is
        qint64 ultima = 0;
    };
    // The generator that serves the table, empty when none.
    QString gerador(const QString& sTabela, const QString& sCampo)
    {
        const QString k = sTabela.toUpper() + QLatin1Char('.') + sCampo.toUpper();
        auto it = m_geradores.find(k);
        if (it == m_geradores.end()) {
            QString g = Primeiro(QStringLiteral("SELECT CM_NOM_GER FROM TAB_GER_CHV WHERE CM_NOM_TAB = ? AND CM_NOM_CMP = ?"),
                                 {sTabela.toUpper(), sCampo.toUpper()})
                            .toString()
                            .trimmed();
            static const QRegularExpression nome(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
            if (!nome.match(g).hasMatch())
                g.clear();
            it = m_geradores.insert(k, g);
        }
        return it.value();
    }

    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_consultas;
    QHash<QString, QString> m_geradores; // "TABLE.FIELD" -> generator, empty when none
    QHash<QString, TReserva> m_reservas; // by generator
};
