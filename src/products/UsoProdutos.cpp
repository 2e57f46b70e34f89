/*
 * Counts the TAB_CAD_PROD rows whose given column equals a key; the column name is pasted into the
 * statement and the key is bound.
 */
#include "products/UsoProdutos.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>
#include <QStringList>

int ProdutosUsando(TDMPrincipal& principal, const QString& sColuna, int iChave)
{
    // The column is pasted into the statement: only the catalogue's own columns are accepted.
    static const QStringList colunas{QStringLiteral("CM_COD_FAB"), QStringLiteral("CM_COD_LOC"), QStringLiteral("CM_COD_ALQ")};
    // Checked before the table, so an unlisted column throws even in a database without
    // TAB_CAD_PROD.
    if (!colunas.contains(sColuna))
        throw TErroBanco(QStringLiteral("Coluna de produto inválida: ") + sColuna);
    if (!principal.TemTabela(QStringLiteral("TAB_CAD_PROD")))
        return 0;
    QSqlQuery q(principal.DBAUTO());
    q.prepare(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE %1 = :CHAVE").arg(sColuna));
    q.bindValue(QStringLiteral(":CHAVE"), iChave);
    Executa(q);
    return q.next() ? q.value(0).toInt() : 0;
}
