#pragma once
// Test support: a real Firebird 3 server of the test's own, on 127.0.0.1 and a free port.
//
// The server gets a root folder of its own (FIREBIRD): a firebird.conf that binds it to the
// loopback address and the chosen port, its own security database with the SYSDBA password the
// test gives, and its own lock folder, so that it never meets the embedded engine of the test
// process nor a server of the machine. The constructor returns once the port accepts
// connections (or throws); the destructor stops the server and waits for it.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class TServidorFirebird {
public:
    explicit TServidorFirebird(const QString& senhaSysdba);
    ~TServidorFirebird();
    TServidorFirebird(const TServidorFirebird&) = delete;
    TServidorFirebird& operator=(const TServidorFirebird&) = delete;

    quint16 Porta() const { return m_porta; }
    // The server process's id (0 while it is down): a test's helper thread kills it with it.
    qint64 Pid() const { return m_processo.processId(); }
    // "127.0.0.1/<port>", the form a database or service name starts with.
    QString Servidor() const;
    // "127.0.0.1/<port>:<caminho>".
    QString Nome(const QString& caminho) const;
    // The server's firebird.conf: a RemoteServicePort line with comment lines after it.
    QString Conf() const;
    QString Senha() const { return m_senha; }
    // The server killed and started again on the same port and folder, as a server PC that
    // restarts: its clients' attachments are gone, their databases stay.
    void Reinicia();
    // The same in two steps, the server left down in between: Para kills it, Volta starts it
    // again on the same port and folder (returning once the port accepts connections).
    void Para();
    void Volta();

    // A loopback port on which nothing listens now.
    static quint16 PortaLivre();

private:
    // FIREBIRD, FIREBIRD_LOCK and FIREBIRD_TMP pointing into the root, for the server and isql.
    QProcessEnvironment ambiente() const;
    void preparaRaiz();
    void defineSenha();
    void inicia();

    QTemporaryDir m_raiz;
    QString m_senha;
    quint16 m_porta = 0;
    QProcess m_processo;
};

class TTesteInstalacao;
// The installation of a station of that server, as a new shop's is: the shop's three databases
// (the test program's models) in its DB folder, served by srv; the network file naming them on
// 127.0.0.1, the SYSDBA password and the server's settings saved. A TDMPrincipal started over
// it then works on the server (AtualizaDatabase), not embedded.
void InstalaEstacao(TTesteInstalacao& inst, const TServidorFirebird& srv);
// The station's network file naming its main database at 127.0.0.1 on that port: the server's
// own, or a relay's between the station and the server.
void LigaEstacao(const TTesteInstalacao& inst, quint16 porta);
