#include "database/UnitOfWork.h"

#include "database/ErroBanco.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {
// The connections with a unit of work open. Stations may run as threads of one process (each
// with connections of its own), so the set is shared between threads and taken under a lock.
class TAbertasUnitOfWork {
public:
    bool contem(const QString& nome)
    {
        const QMutexLocker trava(&m_mutex);
        return m_nomes.contains(nome);
    }
    void insere(const QString& nome)
    {
        const QMutexLocker trava(&m_mutex);
        m_nomes.insert(nome);
    }
    void remove(const QString& nome)
    {
        const QMutexLocker trava(&m_mutex);
        m_nomes.remove(nome);
    }

private:
    QMutex m_mutex;
    QSet<QString> m_nomes;
};

TAbertasUnitOfWork& abertas()
{
    static TAbertasUnitOfWork s;
    return s;
}
} // namespace

TUnitOfWork::TUnitOfWork(QSqlDatabase db) : m_db(std::move(db))
{
    if (abertas().contem(m_db.connectionName()))
        return;
    if (!m_db.transaction())
        throw TErroBanco(m_db.lastError());
    abertas().insere(m_db.connectionName());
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
    return abertas().contem(db.connectionName());
}
