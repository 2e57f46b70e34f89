#pragma once
// One user action that writes several rows is one transaction: it commits only when told to
// and rolls back otherwise, so nothing half-written stays behind.
#include <QSqlDatabase>
#include <QString>

class TUnitOfWork {
public:
    explicit TUnitOfWork(QSqlDatabase db);
    ~TUnitOfWork();
    TUnitOfWork(const TUnitOfWork&) = delete;
    TUnitOfWork& operator=(const TUnitOfWork&) = delete;

    void Confirma(); // commit; throws TErroBanco when the commit fails
    // Commits the work so far and goes on in a new transaction (the system's commit that keeps
    // the transaction open).
    void ConfirmaEContinua();

    // Whether a unit of work is open on this connection (by connection name).
    static bool Aberta(const QSqlDatabase& db);

private:
    QSqlDatabase m_db;
    bool m_dona = false;   // false when nested inside another unit on the same connection
    bool m_feita = false;
};
