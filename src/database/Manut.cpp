#include "database/Manut.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"

#include <QList>
#include <QSqlQuery>

int TManut::AjustaChkPer(const Progresso& progresso)
{
    TUnitOfWork uow(m_db);
    QList<int> chaves;
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        Executa(q, QStringLiteral("SELECT CM_COD_ITE_CHK FROM TAB_ITEM_CHK_LIST ORDER BY CM_COD_ITE_CHK"));
        while (q.next())
            chaves << q.value(0).toInt();
    }
    const int total = chaves.size();
    if (progresso)
        progresso(0, total);
    QSqlQuery u(m_db);
    if (!u.prepare(QStringLiteral("UPDATE TAB_ITEM_CHK_LIST SET CM_NUM_ORD = :ORDEM WHERE CM_COD_ITE_CHK = :CHAVE")))
        throw TErroBanco(u.lastError());
    for (int i = 0; i < total; ++i) {
        u.bindValue(QStringLiteral(":ORDEM"), i + 1);
        u.bindValue(QStringLiteral(":CHAVE"), chaves.at(i));
        Executa(u);
        if (progresso)
            progresso(i + 1, total);
    }
    uow.Confirma();
    return total;
}
