/*
 * Brings a table's key generator level with its highest stored key and returns the generator's
 * name for use inside a set-wise INSERT.
 */
#include "money/MigraFinancLote.h"

#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/GeradoresChave.h"
#include "database/Sql.h"

#include <QSqlQuery>

namespace MigraFinancLote {

QString Gerador(QSqlDatabase db, const QString& sTabela, const QString& sCampo, const QString& sDeQue)
{
    const QString gerador = GeradoresChave::Nome(db, sTabela, sCampo);
    if (gerador.isEmpty())
        throw TErroBanco(s("O gerador das chaves %1 não foi encontrado; nada foi gravado.").arg(sDeQue));
    // With a highest key of 120 and the generator at 100 it steps by 20, so the next key is 121;
    // at 130 the step is 0, never backwards. The fetch is what evaluates GEN_ID.
    Sql::Consulta(db, QStringLiteral("SELECT GEN_ID(%1, MAXVALUE(COALESCE((SELECT MAX(%2) FROM %3), 0) - GEN_ID(%1, 0), 0)) "
                                     "FROM RDB$DATABASE")
                          .arg(gerador, sCampo, sTabela))
        .next();
    return gerador;
}

QString GeradorContas(QSqlDatabase db)
{
    return Gerador(db, QStringLiteral("TAB_CONTAS"), QStringLiteral("CM_COD_CONTA"), s("dos lançamentos financeiros"));
}

} // namespace MigraFinancLote
