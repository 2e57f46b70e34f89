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

int EscreveFila(const QSqlDatabase& db)
{
    TUnitOfWork u(db);
    TPreparados c(db);
    QSqlQuery& limites = c.Consulta(QStringLiteral("SELECT MAX(CM_COD_FILA), COUNT(*) FROM TAB_PROD_SUF_FILA"));
    if (!limites.next() || limites.value(0).isNull())
        return 0;
    const QVariant ultima = limites.value(0);
    const int linhas = limites.value(1).toInt();
    limites.finish();
    const QString comTexto = QStringLiteral(
        "(%1.CM_DES_PROD IS NOT NULL OR %1.CM_COD_ORG IS NOT NULL OR %1.CM_COD_AUT IS NOT NULL OR %1.CM_COD_FOR IS NOT NULL "
        "OR %1.CM_COD_AUT_LMP IS NOT NULL OR %1.CM_COD_FOR_LMP IS NOT NULL OR %1.CM_COD_BAR IS NOT NULL)");
    // The rows with a former text (a waiting product changed or deleted), as ProcessaFila takes them.
    QList<QVariantList> antigos;
    {
        QSqlQuery& q = c.Consulta(QStringLiteral("SELECT F.CM_COD_EST, F.CM_DES_PROD, F.CM_COD_ORG, F.CM_COD_AUT, F.CM_COD_FOR, "
                                                 "F.CM_COD_AUT_LMP, F.CM_COD_FOR_LMP, F.CM_COD_BAR FROM TAB_PROD_SUF_FILA F "
                                                 "WHERE F.CM_COD_FILA <= ? AND %1 ORDER BY F.CM_COD_FILA")
                                      .arg(comTexto.arg(QStringLiteral("F"))),
                                  {ultima});
        while (q.next()) {
            QVariantList v;
            for (int i = 0; i < 8; ++i)
                v << q.value(i);
            antigos << v;
        }
        q.finish();
    }
    // The products queued with no former text, the new ones, which have no suffix rows yet, in
    // one statement: their rows sorted by suffix fill each page of the table and its key once.
    // "+ 0": the queue's key only filters; given to the optimizer, it read the whole key index
    // for each product looked at (100,000 queued products took a minute).
    c.Consulta(QStringLiteral("INSERT INTO TAB_PROD_SUF_PENDENTE (CM_COD_EST) SELECT DISTINCT F.CM_COD_EST FROM TAB_PROD_SUF_FILA F "
                              "WHERE F.CM_COD_FILA + 0 <= ? AND NOT EXISTS (SELECT 1 FROM TAB_PROD_SUF_FILA G WHERE G.CM_COD_EST = "
                              "F.CM_COD_EST AND G.CM_COD_FILA + 0 <= ? AND %1)")
                   .arg(comTexto.arg(QStringLiteral("G"))),
               {ultima, ultima});
    c.Consulta(QStringLiteral("INSERT INTO TAB_PROD_SUF (CM_SUF, CM_COD_EST) SELECT DISTINCT CM_SUF, CM_COD_EST FROM "
                              "PROD_SUFIXOS_PENDENTES"));
    c.Consulta(QStringLiteral("DELETE FROM TAB_PROD_SUF_PENDENTE"));
    if (!antigos.isEmpty()) {
        QSet<int> produtos;
        for (const QVariantList& v : std::as_const(antigos)) {
            c.Consulta(QStringLiteral("EXECUTE PROCEDURE PROD_SUF_FILA_REMOVE(?, ?, ?, ?, ?, ?, ?, ?)"), v);
            produtos.insert(v.first().toInt());
        }
        for (const int p : std::as_const(produtos))
            c.Consulta(QStringLiteral("INSERT INTO TAB_PROD_SUF_PENDENTE (CM_COD_EST) VALUES (?)"), {p});
        c.Consulta(QStringLiteral("INSERT INTO TAB_PROD_SUF (CM_SUF, CM_COD_EST) SELECT DISTINCT X.CM_SUF, X.CM_COD_EST "
                                  "FROM PROD_SUFIXOS_PENDENTES X WHERE NOT EXISTS (SELECT 1 FROM TAB_PROD_SUF T "
                                  "WHERE T.CM_SUF = X.CM_SUF AND T.CM_COD_EST = X.CM_COD_EST)"));
        c.Consulta(QStringLiteral("DELETE FROM TAB_PROD_SUF_PENDENTE"));
    }
    // Every row read is taken: one a worker wrote meanwhile, or holds, makes this fail whole
    // (its rows written twice refused by the table's key, or its delete waited for and refused).
    if (c.Consulta(QStringLiteral("DELETE FROM TAB_PROD_SUF_FILA WHERE CM_COD_FILA <= ?"), {ultima}).numRowsAffected() != linhas)
        throw TErroBanco(QStringLiteral("A fila de sufixos mudou enquanto era gravada."));
    u.Confirma();
    return linhas;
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
