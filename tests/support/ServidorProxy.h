#pragma once
// A small HTTP proxy on 127.0.0.1 for tests: it takes CONNECT requests, keeps what each one said
// (the target and the headers, so the proxy login can be checked) and relays the tunnel's bytes
// both ways untouched. One tunnel at a time, on a thread of its own.
#include "support/EscutaLocal.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <mutex>

class TServidorProxy {
public:
    struct Conexao {
        QByteArray destino;                       // host:port of the CONNECT line
        QHash<QByteArray, QByteArray> cabecalhos; // names in lower case
    };

    TServidorProxy();
    ~TServidorProxy();
    TServidorProxy(const TServidorProxy&) = delete;
    TServidorProxy& operator=(const TServidorProxy&) = delete;

    quint16 Porta() const { return m_escuta.Porta(); }
    QList<Conexao> Conexoes() const;

private:
    void atende(int s);
    mutable std::mutex m_mutex;
    QList<Conexao> m_conexoes;
    TEscutaLocal m_escuta; // last: it stops first
};
