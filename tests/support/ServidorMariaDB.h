#pragma once
// Test support: a MariaDB server of the test's own, standing in for the maker's online database.
//
// The server gets a fresh data folder (mariadb-install-db, no option files read), listens on
// 127.0.0.1 on a free port and on a socket inside that folder, and keeps the grant tables, so a
// login with a wrong password is refused as the real server would. The test seeds it as root
// through the socket (Sql) and makes the login the program uses (CriaUsuario). The constructor
// returns once the server answers (or throws); the destructor stops it and waits for it.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// The server requires no TLS but offers it, by default with the test PKI's certificate for
// 127.0.0.1, whose CA joins the process's system store (ConfiaNaPkiDeTeste); TTls::Nenhum offers
// none.
// Options naming a certificate of the test's own ("--ssl-cert=...") take the PKI's place.
class TServidorMariaDB {
public:
    enum class TTls { PkiDeTeste, Nenhum };
    // opcoes: more server options (a test's TLS certificate, say).
    explicit TServidorMariaDB(const QStringList& opcoes = {}, TTls tls = TTls::PkiDeTeste);
    ~TServidorMariaDB();
    TServidorMariaDB(const TServidorMariaDB&) = delete;
    TServidorMariaDB& operator=(const TServidorMariaDB&) = delete;

    QString Host() const { return QStringLiteral("127.0.0.1"); }
    quint16 Porta() const { return m_porta; }

    // Runs the statements as root, in that database when one is named; throws with the client's
    // output when one fails. The text goes in on standard input, never on the command line.
    void Sql(const QString& sql, const QString& banco = {}) const;
    // The same for a query: its rows as the client writes them (tab-separated, no header), trimmed.
    QString Valor(const QString& sql, const QString& banco = {}) const;
    // A login from 127.0.0.1 with that password, allowed to read that database.
    void CriaUsuario(const QString& usuario, const QString& senha, const QString& banco) const;

    // Whether the server programs are installed here.
    static bool Instalado();

private:
    QStringList argumentosCliente() const;
    QByteArray executa(const QString& sql, const QString& banco, const QStringList& mais) const;
    bool responde() const;

    QTemporaryDir m_raiz;
    quint16 m_porta = 0;
    QProcess m_processo;
};
