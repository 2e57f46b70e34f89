#include "finance/ContasBancarias.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>

namespace ContasBancarias {

QList<QPair<int, QString>> Tipos(TDMPrincipal& principal)
{
    QList<QPair<int, QString>> r;
    QSqlQuery q(principal.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT CM_COD_TIP_BCO_CTA, CM_DESCR_TIP_BCO_CTA FROM TAB_TIP_BCO_CTA ORDER BY CM_DESCR_TIP_BCO_CTA"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString()});
    return r;
}

QStringList Nomes(TDMPrincipal& principal)
{
    QStringList r;
    QSqlQuery q(principal.DBAUTO());
    q.setForwardOnly(true);
    Executa(q, QStringLiteral("SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_NOME_CTA IS NOT NULL ORDER BY CM_NOME_CTA"));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

int CodigoPeloNome(TDMPrincipal& principal, const QString& sNome)
{
    QSqlQuery q(principal.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT FIRST 1 CM_COD_BCO FROM TAB_CAD_BCO WHERE CM_NOME_CTA = ? ORDER BY CM_COD_BCO"));
    q.addBindValue(sNome);
    Executa(q);
    return q.next() ? q.value(0).toInt() : -1;
}

bool EmUso(TDMPrincipal& principal, int iCodBco)
{
    static const char* const kUsos[][2] = {
        {"TAB_CONTAS", "CM_COD_BCO_CTA"},     {"TAB_CONTAS", "CM_COD_BCO_ORIG_DEST"}, {"TAB_CONTAS", "CM_COD_SALDO_INI"},
        {"TAB_TRANSF", "CM_COD_BCO_ORIG"},    {"TAB_TRANSF", "CM_COD_BCO_DEST"},      {"TAB_CAD_OPE", "CM_COD_BCO"},
        {"TAB_CAD_CARD", "CM_COD_BCO"},       {"TAB_PGT_VND", "CM_COD_BCO"},          {"TAB_PGT_DPL", "CM_COD_BCO"},
        {"TAB_CAD_VAL", "CM_COD_BCO"},        {"TAB_PGT_FUN", "CM_COD_BCO"},          {"TAB_EMPRESTIMO_FUN", "CM_COD_BCO"},
        {"TAB_CAD_CTA", "CM_COD_BCO"},        {"TAB_CON_FIG", "CM_BCO_CTA_SANGRIA"},
    };
    for (const auto& uso : kUsos)
        if (UsadoEm(principal, QString::fromLatin1(uso[0]), QString::fromLatin1(uso[1]), iCodBco))
            return true;
    return false;
}

bool UsadoEm(TDMPrincipal& principal, const QString& sTabela, const QString& sColuna, int iCodigo)
{
    if (!principal.TemCampo(sColuna, sTabela))
        return false;
    QSqlQuery q(principal.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = ?").arg(sTabela, sColuna));
    q.addBindValue(iCodigo);
    Executa(q);
    return q.next();
}

} // namespace ContasBancarias
