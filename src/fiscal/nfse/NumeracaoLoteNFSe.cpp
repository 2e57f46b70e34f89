#include "fiscal/nfse/NumeracaoLoteNFSe.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <algorithm>

namespace {

bool usadoNumeracaoLoteNFSe(const QSqlDatabase& db, qint64 n)
{
    return Sql::Primeiro(db,
                         QStringLiteral("SELECT (SELECT COUNT(*) FROM TAB_LOTE_NUM_ZV WHERE CM_NUM_LOTE = ?) + "
                                        "(SELECT COUNT(*) FROM TAB_RPS_ZV WHERE CM_NUM_LOTE = ?) FROM RDB$DATABASE"),
                         {n, QString::number(n)})
               .toLongLong()
        > 0;
}

qint64 maiorNumeracaoLoteNFSe(const QSqlDatabase& db)
{
    return Sql::Primeiro(db,
                         QStringLiteral("SELECT MAXVALUE(COALESCE((SELECT MAX(CM_NUM_LOTE) FROM TAB_LOTE_NUM_ZV), 0), "
                                        "COALESCE((SELECT CAST(MAX(CM_NUM_LOTE) AS BIGINT) FROM TAB_LOTE_ZV), 0)) "
                                        "FROM RDB$DATABASE"))
        .toLongLong();
}

} // namespace

qint64 NumeracaoLoteNFSe::PrimeiroDoDia(const QDate& dia)
{
    return (QString::number(dia.toString(QStringLiteral("ddMMyy")).toInt()) + QLatin1Char('1')).toLongLong();
}

qint64 NumeracaoLoteNFSe::Gera(TDMPrincipal& dm, const QDate& dia)
{
    QSqlDatabase db = dm.DBAUTO();
    if (!dia.isValid())
        return -1;
    // The day's row stays held until the caller's unit, which stores the number with its RPS,
    // ends; taken in a unit of its own the number would be spent even when no RPS keeps it.
    TUnitOfWork::Exige(db, "NumeracaoLoteNFSe::Gera");
    TUnitOfWork uow(db);
    for (int tentativa = 0; tentativa < 50; ++tentativa) {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT CM_COD_LOTE_ZV, CAST(CM_NUM_LOTE AS BIGINT) FROM TAB_LOTE_ZV "
                                                       "WHERE CM_DAT_EMI = ?"),
                                    {dia});
        int chave = 0;
        qint64 ultimo = 0;
        if (q.next()) {
            chave = q.value(0).toInt();
            ultimo = q.value(1).toLongLong();
            // Held by an update that changes nothing: another station that took a number since
            // the read has changed the row, and this one reads again.
            if (ExecutaComando(db,
                               QStringLiteral("UPDATE TAB_LOTE_ZV SET CM_NUM_LOTE = CM_NUM_LOTE "
                                              "WHERE CM_COD_LOTE_ZV = ? AND CM_NUM_LOTE = ?"),
                               {chave, ultimo})
                != 1)
                continue;
        } else {
            chave = dm.Incrementa(QStringLiteral("TAB_LOTE_ZV"), QStringLiteral("CM_COD_LOTE_ZV"));
            if (chave < 0)
                return -1;
            try {
                ExecutaComando(db, QStringLiteral("INSERT INTO TAB_LOTE_ZV (CM_COD_LOTE_ZV, CM_DAT_EMI, CM_NUM_LOTE) "
                                                  "VALUES (?, ?, 0)"),
                               {chave, dia});
            } catch (const TErroBanco& e) {
                if (TDMPrincipal::ErroChaveDuplicada(e.codigo, e.Mensagem()))
                    continue; // another station made the day's row first: take from it
                throw;
            }
        }
        qint64 n = ultimo > 0 ? ultimo + 1 : PrimeiroDoDia(dia);
        for (int vez = 0; vez < 50; ++vez) {
            if (usadoNumeracaoLoteNFSe(db, n))
                n = std::max(maiorNumeracaoLoteNFSe(db), n) + 1;
            try {
                ExecutaComando(db, QStringLiteral("INSERT INTO TAB_LOTE_NUM_ZV (CM_NUM_LOTE, CM_DAT_EMI) VALUES (?, ?)"),
                               {n, dia});
            } catch (const TErroBanco& e) {
                if (TDMPrincipal::ErroChaveDuplicada(e.codigo, e.Mensagem()))
                    continue; // taken meanwhile under another date: past the largest again
                throw;
            }
            ExecutaComando(db, QStringLiteral("UPDATE TAB_LOTE_ZV SET CM_NUM_LOTE = ? WHERE CM_COD_LOTE_ZV = ?"), {n, chave});
            uow.Confirma();
            return n;
        }
        return -1;
    }
    return -1;
}
