#pragma once
// pyftpdlib (python3-pyftpdlib, python3-openssl) on 127.0.0.1 for tests: one user, "loja", with
// write rights in a folder of the test's own and a password drawn for this run. Started by the
// constructor (which waits until the port answers), stopped by the destructor.
//
// By default the server requires TLS on the control and the data connections, with the test
// PKI's certificate for 127.0.0.1, whose CA joins the process's system store
// (ConfiaNaPkiDeTeste). TModo::Claro offers no TLS at all; TModo::CertificadoEstranho requires
// TLS with a certificate of the CA nobody trusts; TModo::CortaArquivos keeps only the first
// kCorteFtp bytes of an upload and still answers "226 Transfer complete".
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class TServidorFtp {
public:
    enum class TModo { Tls, Claro, CertificadoEstranho, CortaArquivos };
    static constexpr int kCorteFtp = 100000;
    explicit TServidorFtp(const QString& pasta, TModo modo = TModo::Tls);
    ~TServidorFtp();
    TServidorFtp(const TServidorFtp&) = delete;
    TServidorFtp& operator=(const TServidorFtp&) = delete;

    bool Ouvindo() const { return m_ouvindo; }
    quint16 porta = 0;
    QString usuario = QStringLiteral("loja");
    QString senha;
    // The server's own log so far (pyftpdlib's debug lines: each command received, "<- USER loja").
    QByteArray Registro() const;

private:
    QTemporaryDir m_dir;
    QProcess m_p;
    bool m_ouvindo = false;
};
