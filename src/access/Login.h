#pragma once
// What the login window does to the data: who may sign in, the built-in user while nobody is
// registered, and the monthly backup advice flag.
#include <QByteArray>
#include <QDate>
#include <QSqlRecord>
#include <QString>

class ILeitorDigital;
class TDMPrincipal;

class TLogin {
public:
    explicit TLogin(TDMPrincipal& principal) : m_p(principal) {}

    // How many revision reminders are due on a date: the revisions are the services' register, a
    // layer above, which plugs its count in when the library loads. Without it there is no
    // revisions reminder.
    using TContaRevisoes = int (*)(TDMPrincipal&, const QDate&);
    static void RegistraContaRevisoes(TContaRevisoes conta);

    bool TemUsuarios();
    // The built-in user "SISTEMA", only while no user is registered.
    void EntraSistema();
    // Checks login and password; on success the signed-in user is set and the text is empty,
    // otherwise the text is the notice to show and the refusal is logged (never the password).
    QString Entra(const QString& login, const QString& senha);
    // A finger read by the reader: the registered user whose stored template scores best, at or
    // above the reader's threshold, is signed in (bProblemas cleared). A miss is logged and
    // answers the notice to show.
    QString EntraDigital(ILeitorDigital& leitor, const QByteArray& amostra);
    // The same for a window: tells the user why nobody signed in ("A digital não foi encontrada.",
    // caption "Aviso"); true when someone did.
    bool EntraDigitalAvisando(ILeitorDigital& leitor, const QByteArray& amostra);
    // The registered user (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_DESC_OS, CM_DESC_VND) whose
    // template matches the sample best at or above the threshold; empty when none does.
    QSqlRecord ProcuraDigital(ILeitorDigital& leitor, const QByteArray& amostra);
    // The registered user whose login and password these are (both typed in upper case): his row
    // (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_DESC_OS, CM_DESC_VND). Empty otherwise, with the
    // notice to show in aviso. Signs nobody in.
    QSqlRecord Confere(const QString& login, const QString& senha, QString& aviso);
    // CM_INF_BCK := "True" when TAB_LMB_BCK has no row for the server's month and year.
    void VerificaLembreteBackup();
    // The reminder flags of the main module, each from the tables of its subsystem; a flag whose
    // tables this installation does not have yet stays off. bInternet is cleared.
    void DefineLembretes();

private:
    void entra(const QSqlRecord& usuario);
    TDMPrincipal& m_p;
};
