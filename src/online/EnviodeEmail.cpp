/*
 * Prepares and sends one e-mail for a document window. AbreJanela builds the send window by name,
 * passes it the request and runs it. Abre then fills the boxes from the customer or supplier
 * record and the standard text of the kind, and Envia checks them and hands them to TEmail. The
 * kind and the account in iCodCtaEmail are shared state: CarregaPadraoEmail or RecarregaConta sets
 * the account, and Envia sends with it.
 */
#include "online/EnviodeEmail.h"

#include "database/Sql.h"
#include "online/CadEnvioEmail.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QDialog>
#include <QSqlQuery>
#include <QVariant>

TEnviodeEmail::TEnviodeEmail(TDMPrincipal& principal) : m_p(principal) {}

bool TEnviodeEmail::AbreJanela(TDMPrincipal& principal, QWidget* pai, const TPedido& pedido)
{
    Janelas::Propriedades propriedades = {{"tipoEmail", EmailTipos::TipoEmailToString(pedido.tipoEmail)},
                                          {"iCodCli", pedido.iCodCli},
                                          {"iCodFor", pedido.iCodFor}};
    // Optional texts are passed only when filled, so otherwise the window keeps its own initial
    // values.
    if (!pedido.sEmailAvulso.isEmpty())
        propriedades.append({"sEmailAvulso", pedido.sEmailAvulso});
    if (!pedido.sTextoExtra.isEmpty())
        propriedades.append({"sTextoExtra", pedido.sTextoExtra});
    if (!pedido.sPara.isEmpty())
        propriedades.append({"sPara", pedido.sPara});
    const std::unique_ptr<QDialog> janela =
        Janelas::CriaModal(QStringLiteral("TFrmEnviodeEmail"), principal, pai, propriedades, QString());
    if (!janela)
        return false;
    // The window is known only as a QDialog, so the method is called by its name and exact
    // argument types; renaming it in the window would break this without a compile error.
    // Attachments go in before exec(), which returns only when the window closes.
    for (const auto& [caminho, bFixo] : pedido.anexos)
        QMetaObject::invokeMethod(janela.get(), "AddAnexo", Q_ARG(QString, caminho), Q_ARG(bool, bFixo));
    janela->exec();
    // True says the window was shown, not that an e-mail was sent.
    return true;
}

bool TEnviodeEmail::Abre(TCampos& campos)
{
    bool bPicks = true;
    // A supplier code of 1 or more takes precedence, and the customer code is then ignored.
    if (iCodFor < 1) {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_MAIL_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                    {iCodCli});
        if (q.next()) {
            const QString sMail = q.value(0).isNull() ? QString() : q.value(0).toString();
            // An address that fails the check leaves "Para:" as it was, but the pickers stay
            // available because the customer exists.
            if (TEmail::EmailValido(sMail))
                campos.sPara = sMail;
        } else {
            bPicks = false;
        }
    } else {
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_MAIL_FOR FROM TAB_CAD_FOR WHERE CM_COD_FOR = ?"),
                                    {iCodFor});
        campos.sPara = q.next() && !q.value(0).isNull() ? q.value(0).toString() : QString();
        bPicks = false;
    }
    // For this kind the loose address replaces whatever the record gave, even when it is empty.
    if (tipoEmail == TtipoEmails::tpSvOrcAvu)
        campos.sPara = sEmailAvulso;
    CarregaPadraoEmail(campos);
    return bPicks;
}

void TEnviodeEmail::CarregaPadraoEmail(TCampos& campos)
{
    const auto padrao = TCadEnvioEmail(m_p).Le(EmailTipos::TipoEmailToString(tipoEmail));
    if (padrao) {
        campos.sAssunto = padrao->sAssunto;
        campos.sCc = padrao->sCc;
        campos.sCco = padrao->sCco;
        campos.sMsg = padrao->sMsg;
        iCodCtaEmail = padrao->iCodCta;
    } else {
        // Without a standard text the boxes keep their contents and only the account is reset, so
        // that one from an earlier kind is not used.
        iCodCtaEmail = kContaEmailUsuario;
    }
    if (!sTextoExtra.trimmed().isEmpty()) {
        campos.sMsg += (campos.sMsg.isEmpty() ? QString() : QStringLiteral("\n")) + sTextoExtra;
        // The replacement runs over the whole message, standard text included. "Bom dia" with the
        // extra "A<br>B" ends as three lines: Bom dia, A, B.
        campos.sMsg.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    }
}

void TEnviodeEmail::RecarregaConta()
{
    iCodCtaEmail = TCadEnvioEmail(m_p).ContaDoTipo(EmailTipos::TipoEmailToString(tipoEmail));
}

QString TEnviodeEmail::JuntaDestinatario(const QString& sPara, const QString& sNovo)
{
    // No check for repeats is made: picking B when "A" is present gives "A;B", and picking B again
    // gives "A;B;B".
    if (sNovo.isEmpty())
        return sPara;
    return sPara.isEmpty() ? sNovo : sPara + QLatin1Char(';') + sNovo;
}

bool TEnviodeEmail::Envia(const TCampos& campos, const QStringList& anexos, bool bNotificacao, TCampo* pCampo)
{
    const auto recusa = [&](const QString& aviso, TCampo campo) {
        if (pCampo)
            *pCampo = campo;
        m_p.Mensagens().Aviso(aviso, kAviso);
        return false;
    };
    // Cleared first, so a failure in the sending itself reports no box to correct.
    if (pCampo)
        *pCampo = TCampo::Nenhum;
    TEmail& email = TEmail::De(m_p);
    QStringList destinatarios;
    for (const QString& pedaco : (campos.sPara + QLatin1Char(';')).split(QLatin1Char(';'))) {
        // Blank pieces are skipped, so "A;;B" and a trailing ";" are accepted and give just the
        // filled addresses.
        if (pedaco.trimmed().isEmpty())
            continue;
        if (!TEmail::EmailValido(pedaco))
            return recusa(s("O e-mail: ") + pedaco + QLatin1Char(' ')
                              + s("não é um e-mail valido, favor corrigir antes de encaminhar o e-mail."),
                          TCampo::Para);
        destinatarios << pedaco;
        // Runs inside the loop, so addresses ahead of an invalid one are already registered when
        // the send is refused.
        email.CadastraEmailAvulso(pedaco);
    }
    if (destinatarios.isEmpty())
        return recusa(s("O campo: PARA deve estar preenchido."), TCampo::Para);
    if (campos.sAssunto.trimmed().isEmpty())
        return recusa(s("O campo: ASSUNTO deve estar preenchido."), TCampo::Assunto);
    // The message travels through Memo1 and not as an argument, so it must be set before the call
    // below.
    email.Memo1 = campos.sMsg;
    if (!email.EnviaEmailCompleto(destinatarios.join(QLatin1Char(';')), campos.sCc, campos.sCco, campos.sAssunto, anexos,
                                  bNotificacao, EmailTipos::TipoEmailToString(tipoEmail), iCodCtaEmail))
        return false;
    m_p.Mensagens().Informacao(s("O e-mail foi enviado com sucesso."), kInformacao);
    return true;
}
