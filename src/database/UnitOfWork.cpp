#include "database/UnitOfWork.h"

#include "database/ErroBanco.h"

#include <QSet>

namespace {
// A connection is used only by the thread that made it, so each thread keeps its own list: two
// stations of one process (threads with their own connections) never touch one set at once.
QSet<QString>& abertas()
{
    thread_local QSet<QString> s;
    return s;
}
} // namespace

TUnitOfWork::TUnitOfWork(QSqlDatabase db) : m_db(std::move(db))
{
    if (abertas().contains(m_db.connectionName()))
        return;
    if (!m_db.transaction())
        throw TErroBanco(m_db.lastError());
    abertas().insert(m_db.connectionName());
    m_dona = true;
}

TUnitOfWork::~TUnitOfWork()
{
    if (m_dona && !m_feita) {
        m_db.rollback();
        abertas().remove(m_db.connectionName());
    }
}

void TUnitOfWork::Confirma()
{
    if (!m_dona)
        return;
    if (!m_db.commit())
        throw TErroBanco(m_db.lastError());
    m_feita = true;
    abertas().remove(m_db.connectionName());
}

void TUnitOfWork::ConfirmaEContinua()
{
    if (!m_dona)
        return;
    if (!m_db.commit())
        throw TErroBanco(m_db.lastError());
    if (!m_db.transaction()) {
        m_feita = true;
        abertas().remove(m_db.connectionName());
        throw TErroBanco(m_db.lastError());
    }
}

bool TUnitOfWork::Aberta(const QSqlDatabase& db)
{
    return abertas().contains(db.connectionName());
}
