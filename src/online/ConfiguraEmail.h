#pragma once
// The settings finder: from an address and a password it tries the provider's known SMTP host,
// then "smtp." and "mail." + the domain on the usual ports, and keeps the first that takes a
// test message. Every attempt requires TLS before the login (TEmail::bExigeTls): the hosts are
// guesses, and the password must not reach one in clear.
#include <QList>
#include <QString>
#include <QStringList>

class TDMPrincipal;

class TConfiguraEmail {
public:
    struct TTentativa {
        QString sRotulo; // "PADRÃO", "PORTA 25 (1)" ...
        QString sSMTP;
        int iPorta = 25;
        bool bAutentica = false;
    };
    // The 13 attempts for the address, in order.
    static QList<TTentativa> Tentativas(const QString& sEmail);

    explicit TConfiguraEmail(TDMPrincipal& principal);
    // The checks of the boxes (each with its notice; campo 1 address, 2 password, 3 user), then
    // the attempts, logging into log. True when one worked: its values are then the sender's
    // found settings (TEmail::sCfg...).
    bool BuscaAutomatica(const QString& sEmail, const QString& sSenha, QString& sUsuario, QStringList& log, int& campo);

private:
    bool tenta(const TTentativa& t, const QString& sEmail, const QString& sUsuario, const QString& sSenha, QStringList& log);
    TDMPrincipal& m_p;
};

class QWidget;

namespace ConfiguradorEmail {
// The finder window "CONFIGURADOR DE E-MAIL" opened by those outside online/ that offer it
// (TFrmConfigurarEmail::Busca): true when the user took what it found.
bool Busca(TDMPrincipal& principal, QWidget* pai, const QString& sEmail);
} // namespace ConfiguradorEmail
