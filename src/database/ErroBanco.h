#pragma once
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <stdexcept>

// A database error passed on to the caller, with the engine's own text.
class TErroBanco : public std::runtime_error {
public:
    explicit TErroBanco(const QSqlError& e)
        : std::runtime_error(texto(e).toStdString()), codigo(e.nativeErrorCode()),
          bConexao(e.type() == QSqlError::ConnectionError) {}
    explicit TErroBanco(const QString& msg) : std::runtime_error(msg.toStdString()) {}
    QString Mensagem() const { return QString::fromStdString(what()); }
    QString codigo; // the engine's SQLCODE as text, as "-803"
    bool bConexao = false; // the connection was lost (or could not attach again): nothing of it ran

    static QString texto(const QSqlError& e)
    {
        return e.databaseText().isEmpty() ? e.text() : e.databaseText();
    }
};

// Runs a prepared query and throws TErroBanco when it fails.
inline void Executa(QSqlQuery& q)
{
    if (!q.exec())
        throw TErroBanco(q.lastError());
}
inline void Executa(QSqlQuery& q, const QString& sql)
{
    if (!q.exec(sql))
        throw TErroBanco(q.lastError());
}

// Runs a statement with positional values (inside the connection's unit of work when one is
// open) and answers how many rows it changed; throws TErroBanco when it fails. A no-op update
// of a row ("SET CM_COD = CM_COD") locks it: another station doing the same waits for the commit.
inline int ExecutaComando(QSqlDatabase db, const QString& sql, const QVariantList& valores = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    for (const QVariant& v : valores)
        q.addBindValue(v);
    Executa(q);
    return q.numRowsAffected();
}
