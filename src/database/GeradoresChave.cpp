#include "database/GeradoresChave.h"

#include <QSqlError>
#include <QSqlQuery>

namespace GeradoresChave {

bool Completa(QSqlDatabase db, QString& erro)
{
    const auto texto = [](const QSqlError& e) { return e.databaseText().isEmpty() ? e.text() : e.databaseText(); };
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'COMPLETA_GERADORES'"))) {
            erro = texto(q.lastError());
            return false;
        }
        if (!q.next())
            return true;
    }
    if (!db.transaction()) {
        erro = texto(db.lastError());
        return false;
    }
    {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("EXECUTE PROCEDURE COMPLETA_GERADORES"))) {
            erro = texto(q.lastError());
            q.finish();
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        erro = texto(db.lastError());
        db.rollback();
        return false;
    }
    return true;
}

} // namespace GeradoresChave
