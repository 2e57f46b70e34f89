#include "support/EscutaLocal.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

TEscutaLocal::TEscutaLocal(const char* servidor)
{
    m_escuta = ::socket(AF_INET, SOCK_STREAM, 0);
    int um = 1;
    ::setsockopt(m_escuta, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_escuta < 0 || ::bind(m_escuta, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_escuta, 8) != 0) {
        if (m_escuta >= 0)
            ::close(m_escuta);
        throw std::runtime_error(std::string(servidor) + ": cannot listen");
    }
    socklen_t n = sizeof a;
    ::getsockname(m_escuta, reinterpret_cast<sockaddr*>(&a), &n);
    m_porta = ntohs(a.sin_port);
}

TEscutaLocal::~TEscutaLocal()
{
    Para();
    ::close(m_escuta);
}

void TEscutaLocal::Inicia(std::function<void(int)> atende)
{
    m_thread = std::thread([this, atende = std::move(atende)] {
        while (!m_fim) {
            pollfd p{m_escuta, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int s = ::accept(m_escuta, nullptr, nullptr);
            if (s < 0)
                continue;
            atende(s);
            ::close(s);
        }
    });
}

void TEscutaLocal::Para()
{
    m_fim = true;
    if (m_thread.joinable())
        m_thread.join();
}

QHash<QByteArray, QByteArray> CabecalhosHttp(const QList<QByteArray>& linhas)
{
    QHash<QByteArray, QByteArray> r;
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const qsizetype dp = linhas[i].indexOf(':');
        if (dp > 0)
            r.insert(linhas[i].left(dp).trimmed().toLower(), linhas[i].mid(dp + 1).trimmed());
    }
    return r;
}
