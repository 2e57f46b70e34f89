#include "support/Relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

TRelay::TRelay(quint16 portaServidor) : m_destino(portaServidor)
{
    // The listener closes each socket once handed over: every connection keeps a copy of its own.
    m_escuta.Inicia([this](int s) {
        const int cliente = ::dup(s);
        if (cliente < 0)
            return;
        std::lock_guard<std::mutex> l(m_mutex);
        m_conexoes.emplace_back([this, cliente] {
            atende(cliente);
            ::close(cliente);
        });
    });
}

TRelay::~TRelay()
{
    m_escuta.Para();
    for (std::thread& t : m_conexoes)
        t.join();
}

void TRelay::Corta()
{
    std::unique_lock<std::mutex> l(m_mutex);
    m_modo = TModo::Corta;
    m_cv.wait(l, [this] { return m_bCortado; });
}

void TRelay::CortaAposResposta()
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_modo = TModo::AposResposta;
}

void TRelay::CortaAposRespostaEFecha()
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_modo = TModo::AposResposta;
    m_bFechaAoCortar = true;
}

void TRelay::Reabre()
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_bFechado = m_bFechaAoCortar = false;
}

void TRelay::Rearma()
{
    std::lock_guard<std::mutex> l(m_mutex);
    m_bCortado = false;
}

bool TRelay::Cortado()
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_bCortado;
}

void TRelay::atende(int cliente)
{
    {
        std::lock_guard<std::mutex> l(m_mutex);
        if (m_bFechado)
            return;
    }
    const int servidor = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(m_destino);
    if (servidor < 0 || ::connect(servidor, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        if (servidor >= 0)
            ::close(servidor);
        return;
    }
    bool cortado = false;
    bool esperando = false; // the station asked and the server has not answered yet
    char buf[65536];
    const auto corta = [&] {
        ::shutdown(cliente, SHUT_RDWR);
        cortado = m_bCortado = true;
        m_bFechado = m_bFechaAoCortar;
        m_modo = TModo::Passa;
        m_cv.notify_all();
    };
    while (!m_escuta.Fim()) {
        if (!cortado && esperando) {
            std::lock_guard<std::mutex> l(m_mutex);
            if (m_modo == TModo::Corta && !m_bCortado)
                corta();
        }
        pollfd p[2] = {{servidor, POLLIN, 0}, {cliente, short(cortado ? 0 : POLLIN), 0}};
        if (::poll(p, cortado ? 1 : 2, 20) <= 0)
            continue;
        if (p[0].revents) {
            const ssize_t n = ::recv(servidor, buf, sizeof buf, 0);
            // After the cut the server's reply goes nowhere, and its side closes with it.
            if (n <= 0 || cortado)
                break;
            // The reply that ends in the cut is passed on with the lock held until the cut is
            // made: a station that has its reply and asks Cortado at once (nothing more to say to
            // the server) must not find the cut still to come.
            std::unique_lock<std::mutex> l(m_mutex);
            const bool bCortaAgora = esperando && m_modo == TModo::AposResposta && !m_bCortado;
            if (!bCortaAgora)
                l.unlock();
            if (::send(cliente, buf, size_t(n), MSG_NOSIGNAL) != n)
                break;
            if (bCortaAgora) {
                corta();
                break;
            }
            esperando = false;
        }
        if (!cortado && p[1].revents) {
            const ssize_t n = ::recv(cliente, buf, sizeof buf, 0);
            if (n <= 0 || ::send(servidor, buf, size_t(n), MSG_NOSIGNAL) != n)
                break;
            esperando = true;
        }
    }
    ::close(servidor);
}
