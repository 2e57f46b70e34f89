#pragma once
// What the login window does to the data: who may sign in, the built-in user while nobody is
// registered, and the monthly backup advice flag.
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
    // CM_INF_BCK := "True" when TAB_LMB_BCK has no row for the server's month and year.
    void VerificaLembreteBackup();

private:
    TDMPrincipal& m_p;
};
