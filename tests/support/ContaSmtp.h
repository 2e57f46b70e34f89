#pragma once
// The shop's e-mail set up against the tests' SMTP server as a real shop has it: an account that
// logs in has "Requer autenticação" ticked, and its server switches to TLS (STARTTLS) with a
// certificate the installation trusts (Email/CA), so the login goes inside TLS.
#include "context/DMPrincipal.h"
#include "support/SenhasTeste.h"
#include "core/Instalacao.h"
#include "support/Ambiente.h"
#include "support/ServidorSmtp.h"

#include <QString>

// A server that offers STARTTLS and takes the accounts' login.
inline TServidorSmtp::Opcoes SmtpComTls()
{
    TServidorSmtp::Opcoes op;
    op.tls = TServidorSmtp::TTls::StartTls;
    return op;
}

// The installation's default account (TAB_MAIL_PDR) on the server at that port, logging in as
// the server expects, its certificate trusted.
inline void ContaPadraoSmtp(TTesteBanco& b, quint16 porta)
{
    Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado());
    b.Sql(QStringLiteral("INSERT INTO TAB_MAIL_PDR (CM_COD_PDR, CM_MAIL, CM_USR_MAIL, CM_SMTP, CM_POR_TA, CM_REQ_AUT, "
                         "CM_PASS_WRD) VALUES (1, 'loja@oficina.test', 'loja@oficina.test', '127.0.0.1', ?, 'S', ?)"),
          {QString::number(porta), Instalacao::Cifra(SenhasTeste::SenhaTexto("smtp"))});
}

// The same, and user 7 (MARIA) signed in, who sends through the default account.
inline void UsuarioNaContaPadraoSmtp(TTesteBanco& b, quint16 porta)
{
    ContaPadraoSmtp(b, porta);
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_MAIL_PDR) VALUES (7, 'MARIA', "
                         "'maria', 'S')"));
    b.dm->iCodLogado = 7;
}

// A user signed in, account 3 on the server (its password kept scrambled as the register keeps
// it) and the standard text of one e-mail kind sending through it.
inline void ContaSmtpDeTeste(TTesteBanco& b, const TServidorSmtp& srv, const QString& sTipoEmail, const QString& sAssunto,
                             const QString& sMsg)
{
    Instalacao::GravaConfig(QStringLiteral("Email/CA"), TServidorSmtp::ArquivoCertificado());
    b.dm->iCodLogado = 7;
    b.dm->sLogado = QStringLiteral("MARIA");
    b.Sql(QStringLiteral("INSERT INTO TAB_CTAS_EMAIL (CM_COD_CTA_EMAIL, CM_NOME_CTA, CM_MAIL, CM_USR_MAIL, CM_SMTP, CM_POR_TA, "
                         "CM_REQ_AUT, CM_PASS_WRD) VALUES (3, 'oficina', 'loja@oficina.test', 'loja@oficina.test', '127.0.0.1', ?, "
                         "'S', ?)"),
          {QString::number(srv.Porta()), Instalacao::Cifra(SenhasTeste::SenhaTexto("smtp"))});
    b.Sql(QStringLiteral("UPDATE TAB_PDR_EMAIL SET CM_ASU_NTO = ?, CM_MSG = ?, CM_COD_CTA_EMAIL = 3 WHERE CM_TIP_MAIL = ?"),
          {sAssunto, sMsg, sTipoEmail});
}
