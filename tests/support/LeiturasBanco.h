#pragma once
// The records this connection has read of one table so far, as the engine counts them: in the
// table's own order and through an index. Each call reads them in a transaction of its own, so the
// figures are the current ones.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

struct TLeiturasBanco {
    qint64 iSequenciais = 0;
    qint64 iIndice = 0;
    qint64 Todas() const { return iSequenciais + iIndice; }
};

inline TLeiturasBanco LeiturasDaTabela(const QSqlDatabase& db, const QString& sTabela)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT R.MON$RECORD_SEQ_READS, R.MON$RECORD_IDX_READS FROM MON$TABLE_STATS T "
                             "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                             "JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
                             "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = ?"));
    q.addBindValue(sTabela);
    TLeiturasBanco r;
    if (q.exec() && q.next()) {
        r.iSequenciais = q.value(0).toLongLong();
        r.iIndice = q.value(1).toLongLong();
    }
    return r;
}
