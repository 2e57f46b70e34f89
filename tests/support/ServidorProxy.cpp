#include "support/ServidorProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

bool enviaTudo(int s, const char* dados, qsizetype n)
{
    while (n > 0) {
        const ssize_t r = ::send(s, dados, size_t(n), MSG_NOSIGNAL);
        if (r <= 0)
            return false;
        dados += r;
        n -= r;
    }
    return true;
}

bool enviaTexto(int s, const QByteArray& t) { return enviaTudo(s, t.constData(), t.size()); }

} // namespace

TServidorProxy::TServidorProxy() : m_escuta("test proxy")
{
    m_escuta.Inicia([this](int s) { atende(s); });
}

TServidorProxy::~TServidorProxy() { m_escuta.Para(); }

QList<TServidorProxy::Conexao> TServidorProxy::Conexoes() const
{
    std::lock_guard<std::mutex> l(m_mutex);
    return m_conexoes;
}

void TServidorProxy::atende(int s)
{
    // The request head, up to the blank line.
    QByteArray cab;
    char buf[16384];
    while (!m_escuta.Fim() && !cab.contains("\r\n\r\n") && cab.size() < 65536) {
        pollfd p{s, POLLIN, 0};
        const int r = ::poll(&p, 1, 50);
        if (r < 0)
            return;
        if (r == 0)
            continue;
        const ssize_t n = ::recv(s, buf, sizeof buf, 0);
        if (n <= 0)
            return;
        cab.append(buf, n);
    }
    const qsizetype fim = cab.indexOf("\r\n\r\n");
    if (fim < 0)
        return;
    const QList<QByteArray> linhas = cab.left(fim).split('\n');
    const QList<QByteArray> pedido = linhas.value(0).trimmed().split(' ');
    Conexao c;
    c.cabecalhos = CabecalhosHttp(linhas);
    if (pedido.value(0) != "CONNECT" || pedido.size() < 2) {
        enviaTexto(s, "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    c.destino = pedido[1];
    {
        std::lock_guard<std::mutex> l(m_mutex);
        m_conexoes << c;
    }
    // Only tunnels to this machine: the tests never reach out.
    const qsizetype dp = c.destino.lastIndexOf(':');
    const QByteArray host = c.destino.left(dp);
    const int porta = c.destino.mid(dp + 1).toInt();
    const int alvo = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(quint16(porta));
    if ((host != "127.0.0.1" && host != "localhost") || porta <= 0
        || ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr) != 1
        || ::connect(alvo, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(alvo);
        enviaTexto(s, "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    if (!enviaTexto(s, "HTTP/1.1 200 Connection established\r\n\r\n") || !enviaTudo(alvo, cab.constData() + fim + 4, cab.size() - fim - 4)) {
        ::close(alvo);
        return;
    }
    // Relays until either side closes.
    while (!m_escuta.Fim()) {
        pollfd p[2] = {{s, POLLIN, 0}, {alvo, POLLIN, 0}};
        const int r = ::poll(p, 2, 50);
        if (r < 0)
            break;
        if (r == 0)
            continue;
        bool fechou = false;
        for (int i = 0; i < 2 && !fechou; ++i) {
            if (!(p[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t n = ::recv(p[i].fd, buf, sizeof buf, 0);
            fechou = n <= 0 || !enviaTudo(p[1 - i].fd, buf, n);
        }
        if (fechou)
            break;
    }
    ::close(alvo);
}
