#pragma once
// The utilities window's "Log": the log database, zipped, by e-mail to the maker's support
// (Online/EmailSuporte) through the maker's account, with the company's identification. Only the
// server sends it: a station's copy would be the server's file read over the network.
#include <QString>

class TDMPrincipal;

class TEnviaLog {
public:
    explicit TEnviaLog(TDMPrincipal& principal);

    enum class TDesfecho {
        NaoEnviado, // refused or not confirmed: the utilities window stays open
        Enviado,
        Falhou,     // the question was answered; the window closes all the same
    };
    TDesfecho Envia();

    // The log database sent: LOG.CDB beside the executable, or in DB/ on a server installation;
    // empty when there is none.
    static QString ArquivoLog();
    // The identification after "Cod ZAVOR: ": the customer code with the maker, else the login.
    static QString CodigoZavor();

private:
    TDMPrincipal& m_p;
};
