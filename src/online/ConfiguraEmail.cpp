#include "online/ConfiguraEmail.h"

#include "context/DMPrincipal.h"
#include "ui/Email.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

namespace {

struct TRegraProvedor {
    const char* chave; // the address from its "@" on begins with it
    const char* host;
    int porta;
    bool tls;
};

// Applied in this order: the last that fits wins.
const TRegraProvedor kRegrasProvedor[] = {
    {"@hotma", "smtp-mail.outlook.com", 587, true},
    {"@outlook", "smtp-mail.outlook.com", 587, true},
    {"@uol.c", "smtps.uol.com.br", 587, true},
    {"@terra", "smtp.terra.com.br", 465, false},
    {"@superig", "smtp.ig.com.br", 465, true},
    {"@yahoo", "smtp.mail.yahoo.com", 465, false},
    {"@gmail", "smtp.gmail.com", 465, true},
};

} // namespace

QList<TConfiguraEmail::TTentativa> TConfiguraEmail::Tentativas(const QString& sEmail)
{
    const qsizetype arroba = sEmail.indexOf(QLatin1Char('@'));
    const QString dominio = arroba >= 0 ? sEmail.mid(arroba + 1).trimmed() : QString();
    const QString desde = arroba >= 0 ? sEmail.mid(arroba).toLower() : QString();
    TTentativa padrao{s("PADRÃO"), QStringLiteral("smtp.") + dominio, 25, false};
    for (const char* chave : {"@gmail", "@bol.c", "@ig.co"})
        if (desde.startsWith(QLatin1String(chave)))
            padrao.iPorta = 465;
    for (const auto& r : kRegrasProvedor)
        if (desde.startsWith(QLatin1String(r.chave))) {
            padrao.sSMTP = QString::fromLatin1(r.host);
            padrao.iPorta = r.porta;
            padrao.bAutentica = r.tls;
        }
    QList<TTentativa> r{padrao};
    for (const QString& host : {padrao.sSMTP, QStringLiteral("mail.") + dominio}) {
        r << TTentativa{QStringLiteral("PORTA 25 (1)"), host, 25, false} << TTentativa{QStringLiteral("PORTA 25 (2)"), host, 25, true}
          << TTentativa{QStringLiteral("PORTA 465 (1)"), host, 465, false} << TTentativa{QStringLiteral("PORTA 465 (2)"), host, 465, true}
          << TTentativa{QStringLiteral("PORTA 587 (1)"), host, 587, false}
          << TTentativa{QStringLiteral("SMTP SIMPLES PORTA 587 (2)"), host, 587, true};
    }
    return r;
}

TConfiguraEmail::TConfiguraEmail(TDMPrincipal& principal) : m_p(principal) {}

bool TConfiguraEmail::tenta(const TTentativa& t, const QString& sEmail, const QString& sUsuario, const QString& sSenha,
                            QStringList& log)
{
    log << QString() << QString() << QStringLiteral("--------------------------------")
        << s("TENTANDO CONFIGURAÇÃO ") + t.sRotulo << QStringLiteral("SMTP: ") + t.sSMTP
        << QStringLiteral("PORTA: ") + QString::number(t.iPorta)
        << (t.bAutentica ? s("REQUER AUTENTICAÇÃO: SIM") : s("REQUER AUTENTICAÇÃO: NÃO")) << QString();
    TEmail& email = TEmail::De(m_p);
    const bool antes = email.bExigeTls;
    email.bExigeTls = true;
    const bool ok = email.TestaConfigEmail(sEmail, QStringLiteral("CONFIGURACAO DE E-MAIL ZAVOR"), QString(), sEmail, sSenha,
                                           sUsuario, t.sSMTP, t.iPorta, t.bAutentica, log);
    email.bExigeTls = antes;
    if (ok) {
        email.sCfgEmail = sEmail;
        email.sCfgUsuario = sUsuario;
        email.sCfgSMTP = t.sSMTP;
        email.sCfgSenha = sSenha;
        email.sCfgPorta = QString::number(t.iPorta);
        email.sCfgAutentica = t.bAutentica ? QStringLiteral("S") : QStringLiteral("N");
    }
    return ok;
}

bool TConfiguraEmail::BuscaAutomatica(const QString& sEmail, const QString& sSenha, QString& sUsuario, QStringList& log,
                                      int& campo)
{
    IMensagens& msg = m_p.Mensagens();
    campo = 0;
    if (sEmail.trimmed().isEmpty()) {
        msg.Aviso(s("Necessário informar o E-MAIL antes de configurar."), kAviso);
        campo = 1;
        return false;
    }
    if (sSenha.isEmpty()) {
        msg.Aviso(s("Necessário informar a SENHA do e-mail antes de configurar."), kAviso);
        campo = 2;
        return false;
    }
    if (sUsuario.trimmed().isEmpty()) {
        msg.Aviso(s("Necessário informar o USUÁRIO do e-mail antes de configurar."), kAviso);
        sUsuario = sEmail;
        campo = 3;
        return false;
    }
    if (!TEmail::EmailValido(sEmail)
        && !msg.Pergunta(s("O endereço de e-mail (") + sEmail
                             + s(") informado não parece ser um e-mail válido. Deseja tentar configurar utilizando esse e-mail?"),
                         kPergunta)) {
        campo = 1;
        return false;
    }
    log.clear();
    log << s("TESTANDO CONFIGURAÇÕES DE E-MAIL") << QStringLiteral("EMAIL:") + sEmail << QStringLiteral("SENHA: #######")
        << QStringLiteral("--------------------------------");
    for (const TTentativa& t : Tentativas(sEmail))
        if (tenta(t, sEmail.trimmed(), sUsuario.trimmed(), sSenha, log)) {
            msg.Aviso(t.sRotulo == QLatin1String("PORTA 25 (2)")
                          ? s("O sistema encontrou uma configuração de e-mail válida para os dados informado.")
                          : s("O sistema encontrou uma configuração de e-mail válida para os dados informados."),
                      kAviso);
            return true;
        }
    msg.Aviso(s("O sistema não conseguiu encontrar uma configuração de e-mail com os dados informados.\nVerifique os dados "
                "informados (E-MAIL, SENHA)\nOu entre em contato com seu provedor de e-mail e informe os do e-mail "
                "manualmente no cadastro da empresa."),
              kAviso);
    return false;
}
