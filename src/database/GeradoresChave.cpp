/*
 * Fills in the key generators through a stored procedure, finds the generator of a table, and
 * locks a table's row in TAB_GER_CHV. Completa handles its own transaction and reports by return
 * value, while TravaTabela works inside the caller's.
 */
#include "database/GeradoresChave.h"

#include "database/ErroBanco.h"

#include <QRegularExpression>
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
        // No such procedure counts as success, and no transaction is begun.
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
            // The statement is released before the rollback, so that it is not still active when
            // its transaction ends.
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

// The names are bound as given, whereas Nome upper-cases its own, so pass them as TAB_GER_CHV
// holds them: an update that matches no row locks nothing.
void TravaTabela(QSqlDatabase db, const QString& sTabela, const QString& sCampo)
{
    QSqlQuery trava(db);
    trava.prepare(QStringLiteral("UPDATE TAB_GER_CHV SET CM_NOM_GER = CM_NOM_GER WHERE CM_NOM_TAB = ? AND CM_NOM_CMP = ?"));
    trava.addBindValue(sTabela);
    trava.addBindValue(sCampo);
    Executa(trava);
}

QString Nome(QSqlDatabase db, const QString& sTabela, const QString& sCampo)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT CM_NOM_GER FROM TAB_GER_CHV WHERE CM_NOM_TAB = :TAB AND CM_NOM_CMP = :CMP"));
    q.bindValue(QStringLiteral(":TAB"), sTabela.toUpper());
    q.bindValue(QStringLiteral(":CMP"), sCampo.toUpper());
    if (!q.exec() || !q.next()) {
        // Gone with the connection is no table without a generator: the key is not worked out
        // another way on the connection attached again.
        if (q.lastError().type() == QSqlError::ConnectionError)
            throw TErroBanco(q.lastError());
        return {};
    }
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    const QString gerador = q.value(0).toString().trimmed();
    // A letter, then up to 62 letters, digits, underscores or dollar signs: "GEN_A1" passes,
    // "1GEN" and "GEN A" come back empty.
    return re.match(gerador).hasMatch() ? gerador : QString();
}

} // namespace GeradoresChave
