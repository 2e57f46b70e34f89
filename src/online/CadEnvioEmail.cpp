/*
 * Reads, checks and stores the standard text of each kind of e-mail, and fills the lists its
 * window offers. Le finds a row by the kind's name, while Salva writes it back by iCodigo, so the
 * TPadrao to store should start from one that Le returned. Salva runs Confere first and opens its
 * own unit of work only when nothing is refused.
 */
#include "online/CadEnvioEmail.h"

#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "ui/Email.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QSqlQuery>
#include <QVariant>

TCadEnvioEmail::TCadEnvioEmail(TDMPrincipal& principal) : m_p(principal) {}

std::optional<TCadEnvioEmail::TPadrao> TCadEnvioEmail::Le(const QString& sTipo) const
{
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_PDR_EMAIL, CM_TIP_MAIL, CM_ASU_NTO, CM_CC, CM_CCO, CM_MSG, CM_NOT_FIC, "
                                               "CM_HTML, CM_COD_CTA_EMAIL FROM TAB_PDR_EMAIL WHERE CM_TIP_MAIL = ?"),
                                {sTipo});
    if (!q.next())
        return std::nullopt;
    const auto texto = [&q](int i) { return q.value(i).isNull() ? QString() : q.value(i).toString(); };
    TPadrao p;
    p.iCodigo = q.value(0).toInt();
    p.sTipo = texto(1);
    p.sAssunto = texto(2);
    p.sCc = texto(3);
    p.sCco = texto(4);
    p.sMsg = texto(5);
    // Only an exact "S" is true; null or other text reads as false, and Salva then stores it as
    // "N".
    p.bNotificacao = texto(6) == QLatin1String("S");
    p.bHtml = texto(7) == QLatin1String("S");
    // A null account becomes 0, not the struct's default kContaEmailUsuario.
    p.iCodCta = q.value(8).isNull() ? 0 : q.value(8).toInt();
    return p;
}

int TCadEnvioEmail::ContaDoTipo(const QString& sTipo) const
{
    const auto p = Le(sTipo);
    // The user's account stands in only when the kind has no row; a row with a null account gives
    // 0.
    return p ? p->iCodCta : kContaEmailUsuario;
}

QStringList TCadEnvioEmail::EmailsConhecidos() const
{
    QStringList lista;
    // COALESCE turns a null address into 'nulo', so the one comparison leaves out both nulls and
    // rows holding that word.
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT DISTINCT EMAIL FROM EMAILS "
                                                             "WHERE COALESCE(EMAIL, 'nulo') <> 'nulo' ORDER BY EMAIL"));
    while (q.next())
        lista << q.value(0).toString();
    return lista;
}

QList<QPair<int, QString>> TCadEnvioEmail::Contas() const
{
    // These two choices are added in code, ahead of the named accounts, whatever the table holds.
    QList<QPair<int, QString>> contas = {{kContaEmailPadrao, QStringLiteral("EMAIL PADRAO")},
                                         {kContaEmailUsuario, QStringLiteral("CONFIG. DO USUARIO LOGADO")}};
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_CTA_EMAIL, CM_NOME_CTA FROM TAB_CTAS_EMAIL "
                                                             "ORDER BY CM_COD_CTA_EMAIL"));
    while (q.next())
        contas.append({q.value(0).toInt(), q.value(1).toString()});
    return contas;
}

QList<QPair<TtipoEmails, QString>> TCadEnvioEmail::CarregaTiposEmail()
{
    QList<QPair<TtipoEmails, QString>> tipos;
    // The names come as one text separated by semicolons; a blank piece, such as one after a final
    // semicolon, is skipped.
    for (const QString& nome : EmailTipos::EnumValuesToString().split(QLatin1Char(';'))) {
        if (nome.trimmed().isEmpty())
            continue;
        const TtipoEmails tipo = EmailTipos::StringToTipoEmail(nome);
        QString texto = EmailTipos::DevolveFiltroTipoEmail(tipo);
        // The NFS-e kind has no caption of its own; its line would be empty.
        if (texto.isEmpty())
            texto = s("ENVIO DE NFS-E");
        tipos.append({tipo, texto});
    }
    return tipos;
}

QPair<QString, TCadEnvioEmail::TCampo> TCadEnvioEmail::Confere(const TPadrao& padrao)
{
    // The first failure ends the checks: a blank subject with a bad CC reports only the subject.
    if (padrao.sAssunto.trimmed().isEmpty())
        return {s("O assunto deve ser preenchido."), TCampo::Assunto};
    // Copies are optional, so a blank one is not validated.
    if (!padrao.sCc.trimmed().isEmpty() && !TEmail::EmailValido(padrao.sCc))
        return {s("O texto informado no campo e-mail CC, não é um e-mail valido."), TCampo::Cc};
    if (!padrao.sCco.trimmed().isEmpty() && !TEmail::EmailValido(padrao.sCco))
        return {s("O texto informado no campo e-mail CCO, não é um e-mail valido."), TCampo::Cco};
    return {QString(), TCampo::Nenhum};
}

bool TCadEnvioEmail::Salva(const TPadrao& padrao, TCampo* pCampo)
{
    const auto [aviso, campo] = Confere(padrao);
    // Set on success as well (Nenhum), so the caller's variable does not keep the field of an
    // earlier refusal.
    if (pCampo)
        *pCampo = campo;
    if (campo != TCampo::Nenhum) {
        m_p.Mensagens().Aviso(aviso, kAviso);
        return false;
    }
    TUnitOfWork uow(m_p.DBAUTO());
    // The kind is not among the columns, so a row keeps the one it has. Only the subject is put in
    // upper case; the message and copies are stored as typed.
    Sql::Consulta(m_p.DBAUTO(),
                  QStringLiteral("UPDATE TAB_PDR_EMAIL SET CM_ASU_NTO = ?, CM_CC = ?, CM_CCO = ?, CM_MSG = ?, CM_NOT_FIC = ?, "
                                 "CM_HTML = ?, CM_COD_CTA_EMAIL = ? WHERE CM_COD_PDR_EMAIL = ?"),
                  {padrao.sAssunto.toUpper(), padrao.sCc, padrao.sCco, padrao.sMsg,
                   padrao.bNotificacao ? QStringLiteral("S") : QStringLiteral("N"),
                   padrao.bHtml ? QStringLiteral("S") : QStringLiteral("N"), padrao.iCodCta, padrao.iCodigo});
    // Commits the change; if the UPDATE throws, this line is not reached.
    uow.Confirma();
    return true;
}
