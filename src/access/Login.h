#pragma once
// What the login window does to the data: who may sign in, the built-in user while nobody is
// registered, and the monthly backup advice flag.
#include <QSqlRecord>
#include <QString>

class TDMPrincipal;

class TLogin {
public:
    explicit TLogin(TDMPrincipal& principal) : m_p(principal) {}

    bool TemUsuarios();
    // The built-in user "SISTEMA", only while no user is registered.
    void EntraSistema();
    // Checks login and password; on success the signed-in user is set and the text is empty,
    // otherwise the text is the notice to show.
    QString Entra(const QString& login, const QString& senha);
    // The registered user whose login and password these are (both typed in upper case): his row
    // (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_DESC_OS, CM_DESC_VND). Empty otherwise, with the
    // notice to show in aviso. Signs nobody in.
    QSqlRecord Confere(const QString& login, const QString& senha, QString& aviso);
    // CM_INF_BCK := "True" when TAB_LMB_BCK has no row for the server's month and year.
    void VerificaLembreteBackup();

private:
    TDMPrincipal& m_p;
};
