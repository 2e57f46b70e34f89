#pragma once
// The sending accounts: the installation's default one (TAB_MAIL_PDR, code -1) and the named
// ones (TAB_CTAS_EMAIL, codes from 1). The rules of the list and of the two editors live here;
// the windows only show them. Passwords are stored encrypted with the installation's key and
// never handed back to a window: an empty password box keeps the stored one.
#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

struct TRegistroContaEmail {
    int iCodCta = -1; // -1 the default account; from 1 a named account; 0 a new one
    QString sNome;    // "Descrição da Conta" (named accounts only)
    QString sMail, sUsuario, sSmtp, sPorta;
    QString sSenha;              // the password typed; empty keeps the stored one
    bool bSenhaGuardada = false; // a password is stored
    bool bReqAut = false;
    QDate dUltTst;
};

class TContasEmail {
public:
    explicit TContasEmail(TDMPrincipal& principal);

    enum class TCampo { Nenhum, Nome, Mail, Usuario, Smtp, Porta, Senha };

    struct TLinha {
        int iCodCta;
        QString sNome, sMail;
        QDate dTeste;
    };
    // The default account (when it has a row) and every named one.
    QList<TLinha> Lista();

    // The default account's row, or an empty one to be made on saving.
    TRegistroContaEmail AbrePadrao();
    // The named account of that code; an empty new one for 0 or less or an unknown code.
    TRegistroContaEmail AbreConta(int iCodCta);

    // The checks in order (each with its notice, the field to focus in campo), then the save,
    // committed. A new named account takes its code into r.iCodCta.
    bool Salva(TRegistroContaEmail& r, TCampo& campo);
    // "Testar": saves first (the same checks), then sends the test message to the account's own
    // address; success stamps the last-test date. False when a check or the test stopped it.
    bool Testa(TRegistroContaEmail& r, TCampo& campo);

    // The list's buttons on a row (iCodCta 0: no row selected).
    bool Exclui(int iCodCta);
    bool TestaDaLista(int iCodCta);

private:
    bool testa(const TRegistroContaEmail& r);
    TDMPrincipal& m_p;
};
