#pragma once
// pyftpdlib (python3-pyftpdlib) on 127.0.0.1 for tests: one user, "loja", with write rights in
// a folder of the test's own and a password drawn for this run. Started by the constructor
// (which waits until the port answers), stopped by the destructor.
#include <QProcess>
#include <QString>

class TServidorFtp {
public:
    explicit TServidorFtp(const QString& pasta);
    ~TServidorFtp();
    TServidorFtp(const TServidorFtp&) = delete;
    TServidorFtp& operator=(const TServidorFtp&) = delete;

    bool Ouvindo() const { return m_ouvindo; }
    quint16 porta = 0;
    QString usuario = QStringLiteral("loja");
    QString senha;

private:
    QProcess m_p;
    bool m_ouvindo = false;
};
