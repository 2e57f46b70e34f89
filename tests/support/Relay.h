#pragma once
// A loopback relay between a station and the database server: every byte passes both ways, on as
// many connections as the station opens, until the test cuts one. The cut falls on the connection
// waiting for the server's reply (the one statement or commit in flight), as when the network
// falls there; its later attachments pass as before.
#include "support/EscutaLocal.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

class TRelay {
public:
    explicit TRelay(quint16 portaServidor);
    ~TRelay();
    TRelay(const TRelay&) = delete;
    TRelay& operator=(const TRelay&) = delete;
    quint16 Porta() const { return m_escuta.Porta(); }

    // The station's side is dropped at once, while the server's stays open until its reply, which
    // is thrown away: the server does what it was asked to the end. Returns once it is dropped.
    void Corta();
    // The server's next reply reaches the station, then the station's side is dropped: what was
    // asked is done and told, and the station's next statement meets a lost connection.
    // Returns at once; Cortado tells when it has happened.
    void CortaAposResposta();
    // The same, and from the cut on every new attachment of the station is dropped as it comes,
    // as while the server PC is away, until Reabre.
    void CortaAposRespostaEFecha();
    void Reabre();
    // Ready for another cut (a relay cuts once): Cortado is false again.
    void Rearma();
    bool Cortado();

private:
    enum class TModo { Passa, Corta, AposResposta };
    void atende(int cliente);

    quint16 m_destino;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    TModo m_modo = TModo::Passa;
    bool m_bCortado = false;
    bool m_bFechaAoCortar = false;
    bool m_bFechado = false;
    std::list<std::thread> m_conexoes;
    TEscutaLocal m_escuta{"relay"}; // last: it stops first
};
