#include "slips/MailBoleto.h"

#include "core/Utf8.h"
#include "layouts/boleto/Boleto.h"
#include "ui/Email.h"

void TMailBoleto::Clear()
{
    m_para.clear();
    m_cc.clear();
    m_corpo.clear();
    m_texto.clear();
    m_anexos.clear();
    m_assunto.clear();
}

void TMailBoleto::Send()
{
    TEmail& email = TEmail::De(m_p);
    // the plain form of the body, the senders sending text
    email.Memo1 = (m_texto.isEmpty() ? m_corpo : m_texto).join(QStringLiteral("\r\n"));
    if (!email.EnviaEmailCompleto(m_para.join(QLatin1Char(';')), m_cc.join(QLatin1Char(';')), QString(), m_assunto, m_anexos,
                                  false, QStringLiteral("tpBoleto"), m_iConta))
        throw TErroBoleto(s("Não foi possível enviar o e-mail."));
}
