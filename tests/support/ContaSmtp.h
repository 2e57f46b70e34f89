#pragma once
// The shop's e-mail set up against the tests' SMTP server: the server's certificate trusted, a
// user signed in, account 3 on the server (its password kept scrambled as the register keeps it)
// and the standard text of one e-mail kind sending through it.
#include "context/DMPrincipal.h"
#include "support/SenhasTeste.h"
#include "core/Instalacao.h"
#include "support/Ambiente.h"
#include "support/ServidorSmtp.h"

#include <QString>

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
