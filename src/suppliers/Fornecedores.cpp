/*
 * Looks suppliers up in TAB_CAD_FOR by code and serves the picker. Escolhe opens the window
 * TFrmSelFornec by class name and unpacks the supplier it returns. SqlPesquisa only builds the
 * picker's statement and its named values, and leaves running it to the caller, while Nome and
 * Seleciona query the database themselves.
 */
#include "suppliers/Fornecedores.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"

#include <QSqlQuery>

QString TFornecedores::Nome(int iCodFor) const
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = :COD"));
    q.bindValue(QStringLiteral(":COD"), iCodFor);
    Executa(q);
    return q.next() ? q.value(0).toString() : QString();
}

QString TFornecedores::SqlPesquisa(const QString& texto, bool bComecaCom, int iCodNaoMostra, QVariantMap& parametros)
{
    parametros.clear();
    QString sql = QStringLiteral("SELECT CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS, CM_UF_FOR, CM_CID_FOR, CM_CNPJ_FOR FROM TAB_CAD_FOR");
    QStringList condicoes;
    if (iCodNaoMostra > 0) {
        condicoes << QStringLiteral("CM_COD_FOR <> :NAOMOSTRA");
        parametros.insert(QStringLiteral("NAOMOSTRA"), iCodNaoMostra);
    }
    if (!texto.trimmed().isEmpty()) {
        condicoes << QStringLiteral("(UPPER(CM_RAZ_SOC) LIKE :PADRAO OR UPPER(CM_FAN_TAS) LIKE :PADRAO "
                                    "OR UPPER(CM_CNPJ_FOR) LIKE :PADRAO)");
        // The blank test trims, but the pattern keeps the text as typed, spaces included. Typing
        // "abc" gives "ABC%" with bComecaCom and "%ABC%" without it; one value serves the three
        // LIKE conditions.
        const QString t = texto.toUpper() + QLatin1Char('%');
        parametros.insert(QStringLiteral("PADRAO"), bComecaCom ? t : QLatin1Char('%') + t);
    }
    if (!condicoes.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicoes.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY CM_RAZ_SOC");
}

std::optional<TFornecedorEscolhido> TFornecedores::Seleciona(int iCodFor) const
{
    QSqlQuery q(m_p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = :COD"));
    q.bindValue(QStringLiteral(":COD"), iCodFor);
    Executa(q);
    // A code of zero or less never counts as a pick, whatever the query finds.
    if (iCodFor <= 0 || !q.next())
        return std::nullopt;
    return TFornecedorEscolhido{iCodFor, q.value(0).toString()};
}

std::optional<TFornecedorEscolhido> TFornecedores::Escolhe(TDMPrincipal& principal, QWidget* pai,
                                                           const Janelas::Propriedades& propriedades, bool bEsmaecido)
{
    const QString classe = QStringLiteral("TFrmSelFornec");
    const Janelas::TResposta r = bEsmaecido ? Janelas::AbreEscolhaEsmaecido(classe, principal, pai, propriedades)
                                            : Janelas::AbreEscolha(classe, principal, pai, propriedades);
    const std::optional<TFornecedorEscolhido> f = r.Escolha<TFornecedorEscolhido>();
    // An answer whose code is not above zero is treated like a cancelled picker, so callers need
    // only test the optional.
    return f && f->iCodFor > 0 ? f : std::nullopt;
}
