#include "receivables/ConfigSaldoCli.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>
#include <QSqlRecord>

QStringList TConfigSaldoCli::ColunasPagamento()
{
    return {QStringLiteral("CM_PGT_PRV"), QStringLiteral("CM_PGT_BLT"), QStringLiteral("CM_PGT_CHQ"),
            QStringLiteral("CM_PGT_CAR"), QStringLiteral("CM_PGT_DEP")};
}

QStringList TConfigSaldoCli::ColunasOrdem()
{
    return {QStringLiteral("CM_OS_ABERTO_COM_SAIDA"), QStringLiteral("CM_OS_ABERTO_SEM_SAIDA"),
            QStringLiteral("CM_OS_CARTEIRA"), QStringLiteral("CM_OS_CAIXA")};
}

QStringList TConfigSaldoCli::ColunasVenda()
{
    return {QStringLiteral("CM_VND_ABERTO"), QStringLiteral("CM_VND_CARTEIRA"), QStringLiteral("CM_VND_CAIXA")};
}

QMap<QString, bool> TConfigSaldoCli::Le(const QString& sTipo)
{
    QMap<QString, bool> m;
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT * FROM TAB_CFG_SALDO_CLI WHERE CM_TIPO = ?"));
    q.addBindValue(sTipo);
    ::Executa(q);
    const bool bLinha = q.next();
    for (const QStringList& grupo : {ColunasPagamento(), ColunasOrdem(), ColunasVenda()})
        for (const QString& c : grupo)
            m[c] = bLinha && q.value(c).toString().trimmed() == QLatin1String("S");
    return m;
}

void TConfigSaldoCli::Grava(const QString& sTipo, const QMap<QString, bool>& marcados)
{
    const QStringList conhecidas = ColunasPagamento() + ColunasOrdem() + ColunasVenda();
    QStringList sets;
    QVariantList valores;
    for (auto it = marcados.cbegin(); it != marcados.cend(); ++it) {
        // Only the rule columns become SQL text; their values are bound.
        if (!conhecidas.contains(it.key()))
            continue;
        sets << it.key() + QStringLiteral(" = ?");
        valores << (it.value() ? QStringLiteral("S") : QStringLiteral("N"));
    }
    if (sets.isEmpty())
        return;
    valores << sTipo;
    TUnitOfWork uow(m_p.DBAUTO());
    ExecutaComando(m_p.DBAUTO(),
                   QStringLiteral("UPDATE TAB_CFG_SALDO_CLI SET ") + sets.join(QStringLiteral(", ")) +
                       QStringLiteral(" WHERE CM_TIPO = ?"),
                   valores);
    uow.Confirma();
}
