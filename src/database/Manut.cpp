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

int TManut::MudaCodPcOS(const Progresso& progresso)
{
    TUnitOfWork uow(m_db);
    QSqlQuery cfg(m_db);
    Executa(cfg, QStringLiteral("SELECT FIRST 1 CM_CMP_BUS FROM TAB_CON_FIG ORDER BY CM_COD_CFG"));
    const bool loja = cfg.next() && cfg.value(0).toString().trimmed() == QLatin1String("LOJA");
    const QString codigo = loja ? QStringLiteral("P.CM_COD_AUT") : QStringLiteral("P.CM_COD_FOR");
    // Each table in one statement; the lines' own triggers run for every row as for an edit.
    const struct {
        const char* tabela;
        const char* coluna;
        const char* onde;
    } tabelas[] = {
        {"TAB_PEC_OS", "CM_COD_PEC", " AND L.CM_COD_OS IS NOT NULL"},
        {"TAB_ITE_VND", "CM_COD_ITE", ""},
    };
    if (progresso)
        progresso(0, 2);
    int feitos = 0;
    int passo = 0;
    for (const auto& t : tabelas) {
        QSqlQuery u(m_db);
        Executa(u, QStringLiteral("UPDATE %1 L SET L.%2 = (SELECT %3 FROM TAB_CAD_PROD P WHERE P.CM_COD_EST = L.CM_COD_EST) "
                                  "WHERE EXISTS (SELECT 1 FROM TAB_CAD_PROD P WHERE P.CM_COD_EST = L.CM_COD_EST)%4")
                       .arg(QString::fromLatin1(t.tabela), QString::fromLatin1(t.coluna), codigo, QString::fromLatin1(t.onde)));
        feitos += u.numRowsAffected();
        if (progresso)
            progresso(++passo, 2);
    }
    uow.Confirma();
    return feitos;
}

int TManut::CtrEftFinVnd(const Chave& chave, const Progresso& progresso)
{
    TUnitOfWork uow(m_db);
    QList<int> vendas;
    {
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT V.CM_COD_VND FROM TAB_VND_BAL V WHERE V.CM_STA_TUS = :STATUS AND NOT EXISTS "
                                      "(SELECT 1 FROM TAB_CTR_EFT_VND E WHERE E.CM_COD_VND = V.CM_COD_VND) ORDER BY V.CM_COD_VND")))
            throw TErroBanco(q.lastError());
        q.bindValue(QStringLiteral(":STATUS"), QStringLiteral("EFT"));
        Executa(q);
        while (q.next())
            vendas << q.value(0).toInt();
    }
    const int total = vendas.size();
    if (progresso)
        progresso(0, total);
    QSqlQuery i(m_db);
    if (!i.prepare(QStringLiteral("INSERT INTO TAB_CTR_EFT_VND (CM_COD_EFT_VND, CM_COD_VND) VALUES (:CHAVE, :VENDA)")))
        throw TErroBanco(i.lastError());
    for (int n = 0; n < total; ++n) {
        const int k = chave(QStringLiteral("TAB_CTR_EFT_VND"), QStringLiteral("CM_COD_EFT_VND"));
        if (k < 1)
            throw TErroBanco(QString::fromUtf8("Não foi possível salvar o registro. Tente novamente."));
        i.bindValue(QStringLiteral(":CHAVE"), k);
        i.bindValue(QStringLiteral(":VENDA"), vendas.at(n));
        Executa(i);
        if (progresso)
            progresso(n + 1, total);
    }
    uow.Confirma();
    return total;
}
