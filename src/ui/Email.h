#pragma once
// The program's e-mail machinery: every window that e-mails goes through one of these senders,
// whatever it sends. One object per shared module (TEmail::De), so only one send runs at a time.
// Messages go out over SMTP (libcurl): implicit TLS on port 465, else STARTTLS whenever the
// server offers it. The account's login goes only with "Requer autenticação" and only inside TLS:
// a server without TLS is refused before the login unless the user agreed to send in clear to it
// (asked once per server, EnvioEmClaro). Servers' certificates are checked against the system's
// store, or the PEM file of the installation setting Email/CA.
// The body is handed over in the buffers Memo1 (EnviaEmailCompleto) and Memo2 (EnviaEmail,
// EnviaEmailInterno), which the caller fills first.
#include "context/EmailTipos.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;
class TDMPrincipal;

// The account codes callers pass to EnviaEmailCompleto.
inline constexpr int kContaEmailPadrao = -1;  // the installation's default account (TAB_MAIL_PDR)
inline constexpr int kContaEmailUsuario = -5; // the signed-in user's own (or the default, per CM_MAIL_PDR)

// One SMTP account, password in clear only for as long as it is handed to the server.
struct TContaSmtp {
    QString sMail;    // sender address
    QString sUsuario; // SMTP login
    QString sSmtp;    // host
    int iPorta = 25;
    bool bAutentica = false; // "Requer autenticação": the login goes, inside TLS
    QString sSenha;
};

class TEmail : public QObject {
    Q_OBJECT
public:
    // The module's sender, made on first use and living as long as the module.
    static TEmail& De(TDMPrincipal& principal);
    explicit TEmail(TDMPrincipal& principal);
    ~TEmail() override;

    // Body buffers, as the callers fill them before a send.
    QString Memo1;
    QString Memo2;

    // The window that parents the wait and sending windows and the account windows opened from a
    // failed check (the main window in the program; none in tests).
    QWidget* pJanela = nullptr;

    // One e-mail through the chosen account (-1 default, -5 the signed-in user's, above 0 a named
    // account), body Memo1 without accents; sPara, sCC, sCCO may hold several addresses separated
    // by ";" or ",". Logged in TAB_ENV_MAIL and TAB_ANE_XOS_ENV. True when the server took it.
    // Every attachment must exist: a missing one stops the send before anything leaves.
    bool EnviaEmailCompleto(const QString& sPara, const QString& sCC, const QString& sCCO, const QString& sAssunto,
                            const QStringList& sAnexos, bool bConfirm, const QString& sTipoEmail, int iCodCtaEmail);
    // Through the default account without its completeness check, body Memo2; not logged.
    bool EnviaEmail(const QString& sPara, const QString& sAssunto, const QString& sAnexo);
    // The company's data as the body of a mail to the maker's support: each label on a line of
    // its own, its value on the next.
    static QString CorpoSuporte(TDMPrincipal& principal);
    // Through the maker's account (installation settings) to the maker's mailboxes, body Memo2.
    bool EnviaEmailInterno(const QString& sPara, const QString& sAssunto, const QString& sAnexo);
    // A test message with the given settings; progress lines go into memoRetorno. On failure
    // sRetornoSMTP holds the text the caller shows.
    bool TestaConfigEmail(const QString& sPara, const QString& sAssunto, const QString& sAnexo, const QString& sEmail,
                          const QString& sSenha, const QString& sUsuario, const QString& sSMTP, int iPorta,
                          bool bAutentica, QStringList& memoRetorno);

    // The account a send goes out through (-1 default, -5 the signed-in user's, above 0 a named
    // one) with the checks and questions of EnviaEmailCompleto, and the sender's display name of
    // the general settings; false after the account's notice.
    bool ContaDoEnvio(int iCodCtaEmail, TContaSmtp& conta, QString& sNome);
    // One message of a mailing to one address through an account already chosen, over a connection
    // of its own, not logged: the plain text and/or the HTML, the attachments with their content
    // ids (used by the HTML). False with the reason; bConectou tells whether the server took the
    // session (when it did, the failure is this address's alone: the server refused this message
    // for good, with a 5xx reply after its greeting; no connection, a time-out, a refused login or
    // a server that says it is unavailable are the run's).
    struct TMensagemMala {
        QString sAssunto, sTexto, sHtml;
        bool bTexto = true, bHtml = false;
        QList<QPair<QString, int>> anexos; // path, content id
    };
    // It asks no question: a server without TLS that the user has not agreed to send the login in
    // clear to stops it before the login with bSemTlsRecusado (the caller asks, PerguntaEmClaro).
    bool EnviaMalaDireta(const TContaSmtp& conta, const QString& sNome, const QString& sPara, const TMensagemMala& m,
                         QString& erro, bool& bDoEndereco);
    // Asks whether the login may go in clear to that SMTP server, which offers no TLS; Yes is kept
    // for it ("Email/EmClaro/<host>_<port>").
    bool PerguntaEmClaro(const QString& sSmtp, int iPorta);

    // Completeness of the stored accounts: address, login, host, port and password non-blank.
    bool CamposConfigEmailPadrao();
    bool CamposConfigEmailUser(int iCodUsr);
    bool CamposConfigEmailConta(int iCodCta);

    // Contains "@" with something non-blank on each side of the first one.
    static bool EmailValido(const QString& sTexto);
    // Keeps a typed address the system does not know yet (lower case) in TAB_MAIL_AVU.
    void CadastraEmailAvulso(const QString& sTexto);
    // The address chosen in the customer's or supplier's address picker, or empty.
    QString SelecionaEmailCliente(int iCodCli);
    QString SelecionaEmailFornec(int iCodfor);

    // Reading and storing account rows, the password decrypted / encrypted here only.
    // False when the row does not exist.
    bool LeContaPadrao(TContaSmtp& conta);
    bool LeContaUsuario(int iCodUsr, TContaSmtp& conta, bool& bUsaPadrao);
    bool LeContaNomeada(int iCodCta, TContaSmtp& conta);

    // Whether every link must switch to TLS before the login, whatever the account says: the
    // settings finder tries guessed hosts, and a password never goes to one in clear.
    bool bExigeTls = false;

    // The settings the finder found last (address, login, host, password, port as text, "S"/"N").
    QString sCfgEmail, sCfgUsuario, sCfgSMTP, sCfgSenha, sCfgPorta, sCfgAutentica;

    // State of the last operations.
    QString sRetornoSMTP; // failure text of the last account test
    // The last send stopped before the login: its server offers no TLS and the user did not agree
    // to send the login in clear to it.
    bool bSemTlsRecusado = false;
    QString sEmailCliSel; // the address picked in the last address picker
    qint64 iBytesEmail = 0; // size of the message being sent; 0 when none

signals:
    // Progress of a send, on the main thread.
    void SMTPWorkBegin(qint64 total);
    void SMTPWork(qint64 enviados);
    void SMTPWorkEnd();

private:
    struct TEnvio;
    struct TUmEnvio;
    bool enviaComJanela(const TContaSmtp& conta, TEnvio& envio, QString& erro, bool& conectou);
    // bPergunta: a server without TLS is asked about here (else only refused).
    bool envia(const TContaSmtp& conta, TEnvio& envio, QString& erro, bool& conectou, bool bPergunta = true);
    TDMPrincipal& m_p;
    bool m_enviando = false;
    int m_iUltimoCodigo = 0;   // libcurl's code of the last send
    QString m_sUltimaResposta; // the server's replies in the last send (never what was sent)
};
