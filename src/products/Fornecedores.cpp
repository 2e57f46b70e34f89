/*
 * Looks up suppliers in TAB_CAD_FOR by code, builds the picker's search and stores the pick in the
 * shared TDMPrincipal. SqlPesquisa only returns text and values; its caller runs the statement.
 */
#include "products/Fornecedores.h"

#include "database/ErroBanco.h"
#include "products/CadSimilar.h"
#include "shell/DMPrincipal.h"

#include <QSqlQuery>

QString TFornecedores::Nome(int iCodFor) const
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = :COD"));
    q.bindValue(QStringLiteral(":COD"), iCodFor);
    Executa(q);
    return q.next() ? q.value(0).toString() : QString();
}

QString TFornecedores::SqlPesquisa(const QString& texto, QVariantMap& parametros)
{
    // Cleared first, so a blank text leaves no values for a statement without placeholders.
    parametros.clear();
    QString sql = QStringLiteral("SELECT CM_COD_FOR, CM_RAZ_SOC, CM_NOM_FAN, CM_CNPJ, CM_CIDADE FROM TAB_CAD_FOR");
    const QString t = texto.trimmed().toUpper();
    if (!t.isEmpty()) {
        const TIniciaCom inicio = TIniciaCom::De(t);
        // Bound once for both conditions, which use the same two placeholder names.
        inicio.Vincula(parametros, QStringLiteral("PREFIXO"), QStringLiteral("PADRAO"));
        sql += QStringLiteral(" WHERE ") + inicio.Condicao(QStringLiteral("UPPER(CM_RAZ_SOC)"), QStringLiteral("PREFIXO"), QStringLiteral("PADRAO"))
            + QStringLiteral(" OR ") + inicio.Condicao(QStringLiteral("UPPER(CM_NOM_FAN)"), QStringLiteral("PREFIXO"), QStringLiteral("PADRAO"));
    }
    return sql + QStringLiteral(" ORDER BY CM_RAZ_SOC");
}

bool TFornecedores::Seleciona(int iCodFor)
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = :COD"));
    q.bindValue(QStringLiteral(":COD"), iCodFor);
    Executa(q);
    if (iCodFor <= 0 || !q.next())
        return false;
    // Reached only with a row in hand, so a refused code leaves the previous pick as it was.
    m_p.iCodSelFornec = iCodFor;
    m_p.sFornec = q.value(0).toString();
    return true;
}
