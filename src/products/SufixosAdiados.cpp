#include "products/SufixosAdiados.h"

#include "database/ErroBanco.h"
#include "database/Preparados.h"
#include "database/UnitOfWork.h"

#include <QSqlQuery>
#include <QVariant>

namespace SufixosAdiados {

void Marca(TPreparados& consultas)
{
    consultas.Primeiro(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'PROD_SUF_ADIADOS', '1') FROM RDB$DATABASE"));
}

void Escreve(TPreparados& consultas)
{
    // The waiting products have no suffix rows yet: plain inserts, in the table's key order.
    consultas.Consulta(QStringLiteral("INSERT INTO TAB_PROD_SUF (CM_SUF, CM_COD_EST) "
                                      "SELECT DISTINCT CM_SUF, CM_COD_EST FROM PROD_SUFIXOS_PENDENTES"));
    consultas.Consulta(QStringLiteral("DELETE FROM TAB_PROD_SUF_PENDENTE"));
    consultas.Primeiro(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'PROD_SUF_ADIADOS', NULL) FROM RDB$DATABASE"));
}

void MarcaFila(TPreparados& consultas)
{
    consultas.Primeiro(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'PROD_SUF_FILA', '1') FROM RDB$DATABASE"));
}

void DesmarcaFila(TPreparados& consultas)
{
    consultas.Primeiro(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_TRANSACTION', 'PROD_SUF_FILA', NULL) FROM RDB$DATABASE"));
}

QString ProdutosNaFila()
{
    return QStringLiteral("SELECT CM_COD_EST FROM TAB_PROD_SUF_FILA");
}

int ProcessaFila(const QSqlDatabase& db, int limite)
{
    TUnitOfWork u(db);
    TPreparados c(db);
    // The rows are taken first, inside the engine: a second worker (another station's) waits
    // there for this one and then gives up, instead of writing the same suffixes.
    const int lidas = c.Primeiro(QStringLiteral("SELECT LIDAS FROM PROD_SUF_FILA_TOMA(?)"), {qMax(limite, 1)}).toInt();
    if (lidas == 0)
        return 0;
    // The products queued as new have no rows yet: plain inserts, in the table's key order, each
    // index page written once for the batch. A row there already (a product written by a worker
    // that read its newer text while a change of it was being queued) makes the insert fail
    // whole, and the batch is written again with each row looked up.
    try {
        c.Consulta(QStringLiteral("INSERT INTO TAB_PROD_SUF (CM_SUF, CM_COD_EST) SELECT DISTINCT CM_SUF, CM_COD_EST "
                                  "FROM PROD_SUFIXOS_PENDENTES ORDER BY 1, 2"));
    } catch (const TErroBanco& e) {
        if (e.codigo != QLatin1String("-803"))
            throw;
        c.Consulta(QStringLiteral("INSERT INTO TAB_PROD_SUF (CM_SUF, CM_COD_EST) SELECT DISTINCT X.CM_SUF, X.CM_COD_EST "
                                  "FROM PROD_SUFIXOS_PENDENTES X WHERE NOT EXISTS (SELECT 1 FROM TAB_PROD_SUF T "
                                  "WHERE T.CM_SUF = X.CM_SUF AND T.CM_COD_EST = X.CM_COD_EST) ORDER BY 1, 2"));
    }
    c.Consulta(QStringLiteral("DELETE FROM TAB_PROD_SUF_PENDENTE"));
    u.Confirma();
    return lidas;
}

int NaFila(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM TAB_PROD_SUF_FILA")))
        throw TErroBanco(q.lastError());
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace SufixosAdiados
