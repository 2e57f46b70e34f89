#pragma once
// A raw network printer on 127.0.0.1 for tests: a thread of its own accepts the given number of
// connections one after another and keeps every byte each one sent until it closed, as a shop
// printer on port 9100 would print them. It needs no event loop, so the printer under test may
// write to it synchronously.
#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>
#include <thread>

class TImpressoraRede {
public:
    explicit TImpressoraRede(int iDocumentos = 1);
    ~TImpressoraRede();
    TImpressoraRede(const TImpressoraRede&) = delete;
    TImpressoraRede& operator=(const TImpressoraRede&) = delete;

    quint16 Porta() const { return m_porta; }
    // "tcp://127.0.0.1:port".
    QString Caminho() const;
    // The bytes of each connection, in order, once all the documents expected arrived (or after
    // half a minute without any, so that a fault fails the test instead of holding it).
    QList<QByteArray> Documentos();
    // The bytes of the connections made until now, without waiting for more: for a test that
    // expects fewer than it said, none above all, once the printing under test has returned (it
    // writes synchronously, so its connection is made by then).
    QList<QByteArray> DocumentosAteAgora();

private:
    void atende(int iDocumentos);
    void para(); // ends the wait for more connections, after those already made
    int m_fd = -1;
    int m_para = -1;
    quint16 m_porta = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    QList<QByteArray> m_documentos;
};

// "tcp://127.0.0.1:port" of a port where nothing listens: a printer that is off.
QString ImpressoraDesligada();
