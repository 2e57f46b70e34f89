#include "online/SelEmail.h"

#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "ui/Email.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QVariant>

TSelEmail::TSelEmail(TDMPrincipal& principal, bool bFornecedor) : m_p(principal), m_bFornecedor(bFornecedor) {}

void TSelEmail::Le(int iCodigo, QString& sNome, QList<TEndereco>& enderecos) const
{
    enderecos.clear();
    sNome.clear();
    const QVariant nome = Sql::Primeiro(m_p.DBAUTO(),
                                        m_bFornecedor ? QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?")
                                                      : QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                        {iCodigo});
    sNome = nome.isNull() ? QString() : nome.toString();
    // The union drops repeated pairs; empty addresses stay, so the user sees which are missing.
    const QString sql =
        m_bFornecedor
            ? QStringLiteral("SELECT CAST('E-MAIL 1' AS CHAR(48)) AS CONTATO, CAST(CM_MAIL_FOR AS VARCHAR(200)) AS EMAIL "
                             "FROM TAB_CAD_FOR WHERE CM_COD_FOR = ? UNION "
                             "SELECT CAST('E-MAIL SPED' AS CHAR(48)), CAST(CM_MAIL_SPED AS VARCHAR(200)) FROM TAB_CAD_FOR "
                             "WHERE CM_COD_FOR = ?")
            : QStringLiteral("SELECT CAST('E-MAIL 1' AS CHAR(48)) AS CONTATO, CAST(CM_MAIL_CLI AS VARCHAR(200)) AS EMAIL "
                             "FROM TAB_CAD_CLI WHERE CM_COD_CLI = ? UNION "
                             "SELECT CAST('E-MAIL 2' AS CHAR(48)), CAST(CM_MAIL2_CLI AS VARCHAR(200)) FROM TAB_CAD_CLI "
                             "WHERE CM_COD_CLI = ? UNION "
                             "SELECT CAST('E-MAIL SPED' AS CHAR(48)), CAST(CM_MAIL_SPED AS VARCHAR(200)) FROM TAB_CAD_CLI "
                             "WHERE CM_COD_CLI = ? UNION "
                             "SELECT CAST(CM_NOM_REP AS CHAR(48)), CAST(CM_MAIL AS VARCHAR(200)) FROM TAB_CAD_REP "
                             "WHERE CM_COD_CLI = ?");
    QVariantList valores;
    for (int i = 0; i < (m_bFornecedor ? 2 : 4); ++i)
        valores << iCodigo;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    while (q.next())
        enderecos.append({q.value(0).toString().trimmed(), q.value(1).isNull() ? QString() : q.value(1).toString()});
}

QString TSelEmail::ConfereDaGrade(bool bVazia, const QString& sEmail)
{
    if (bVazia)
        return s("Nenhum e-mail na grade para ser selecionado.");
    if (sEmail.trimmed().isEmpty())
        return s("A linha selecionada não tem o campo e-mail preenchido.");
    if (!TEmail::EmailValido(sEmail))
        return s("O texto selecionado (") + sEmail + s(")") + QLatin1Char(' ') + s("não é um endereço de e-mail válido");
    return {};
}

QString TSelEmail::ConfereAvulso(const QString& sTexto) const
{
    if (!TEmail::EmailValido(sTexto))
        return s("O texto digitado (") + sTexto + s(")") + QLatin1Char(' ') + s("não é um endereço de e-mail válido");
    TEmail::De(m_p).CadastraEmailAvulso(sTexto);
    return {};
}
