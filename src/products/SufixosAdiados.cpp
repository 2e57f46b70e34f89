#include "products/SufixosAdiados.h"

#include "database/ErroBanco.h"
#include "database/Preparados.h"
#include "database/UnitOfWork.h"

#include <QList>
#include <QSet>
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
    struct TLinha {
        qlonglong chave = 0;
        int produto = 0;
        QVariantList antigo; // the former text's seven columns; empty for a product to write
    };
    TUnitOfWork u(db);
    TPreparados c(db);
    QList<TLinha> lote;
    {
        QSqlQuery& q = c.Consulta(QStringLiteral("SELECT FIRST %1 CM_COD_FILA, CM_COD_EST, CM_DES_PROD, CM_COD_ORG, CM_COD_AUT, "
                                                 "CM_COD_FOR, CM_COD_AUT_LMP, CM_COD_FOR_LMP, CM_COD_BAR FROM TAB_PROD_SUF_FILA "
                                                 "ORDER BY CM_COD_FILA")
                                      .arg(qMax(limite, 1)));
        while (q.next()) {
            TLinha l{q.value(0).toLongLong(), q.value(1).toInt(), {}};
            for (int i = 2; i < 9; ++i)
                if (!q.value(i).isNull()) {
                    for (int k = 2; k < 9; ++k)
                        l.antigo << q.value(k);
                    break;
                }
            lote << l;
        }
        q.finish();
    }
    if (lote.isEmpty())
        return 0;
    // The rows are taken first: a second worker (another station's) waits here for this one and
    // then gives up, instead of writing the same suffixes. A row gone meanwhile was written by it.
    QSet<int> produtos;
    for (const TLinha& l : std::as_const(lote)) {
        if (c.Consulta(QStringLiteral("DELETE FROM TAB_PROD_SUF_FILA WHERE CM_COD_FILA = ?"), {l.chave}).numRowsAffected() != 1)
            continue;
        if (!l.antigo.isEmpty()) {
            QVariantList v{l.produto};
            v << l.antigo;
            c.Consulta(QStringLiteral("EXECUTE PROCEDURE PROD_SUF_FILA_REMOVE(?, ?, ?, ?, ?, ?, ?, ?)"), v);
        }
        produtos.insert(l.produto);
    }
    for (const int p : std::as_const(produtos))
        c.Consulta(QStringLiteral("INSERT INTO TAB_PROD_SUF_PENDENTE (CM_COD_EST) VALUES (?)"), {p});
    // In the table's key order; a row there already (the product written by its own save after
    // it left the queue, or kept through a former text) is left alone.
    c.Consulta(QStringLiteral("INSERT INTO TAB_PROD_SUF (CM_SUF, CM_COD_EST) SELECT DISTINCT X.CM_SUF, X.CM_COD_EST "
                              "FROM PROD_SUFIXOS_PENDENTES X WHERE NOT EXISTS (SELECT 1 FROM TAB_PROD_SUF T "
                              "WHERE T.CM_SUF = X.CM_SUF AND T.CM_COD_EST = X.CM_COD_EST)"));
    c.Consulta(QStringLiteral("DELETE FROM TAB_PROD_SUF_PENDENTE"));
    u.Confirma();
    return static_cast<int>(lote.size());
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
