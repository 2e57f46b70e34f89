#pragma once
// The listening half of the tests' loopback servers: a TCP socket on 127.0.0.1 (a free port) and
// its accept loop on a thread of its own, serving one connection at a time and closing it after.
#include <QByteArray>
#include <QHash>
#include <QList>

#include <atomic>
#include <functional>
#include <thread>

class TEscutaLocal {
public:
    // Throws std::runtime_error naming the server when it cannot listen.
    explicit TEscutaLocal(const char* servidor);
    ~TEscutaLocal();
    TEscutaLocal(const TEscutaLocal&) = delete;
    TEscutaLocal& operator=(const TEscutaLocal&) = delete;

    // Starts the loop; each accepted socket goes to atende, which returns when it is done.
    void Inicia(std::function<void(int socket)> atende);
    // Stops the loop and waits for it (a connection being served sees Fim and ends).
    void Para();
    quint16 Porta() const { return m_porta; }
    const std::atomic<bool>& Fim() const { return m_fim; }

private:
    int m_escuta = -1;
    quint16 m_porta = 0;
    std::atomic<bool> m_fim{false};
    std::thread m_thread;
};

// The header lines of an HTTP request head (the first line left out), names in lower case.
QHash<QByteArray, QByteArray> CabecalhosHttp(const QList<QByteArray>& linhas);
