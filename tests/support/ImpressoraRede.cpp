#include "support/ImpressoraRede.h"

#include <QTcpServer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Waits until the descriptor can be read; false after half a minute of nothing.
bool esperaLeituraImpressoraRede(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 30000) > 0;
}

} // namespace

TImpressoraRede::TImpressoraRede(int iDocumentos)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_fd, 4) != 0
        || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
        return;
    m_porta = ntohs(a.sin_port);
    m_thread = std::thread([this, iDocumentos] { atende(iDocumentos); });
}

TImpressoraRede::~TImpressoraRede()
{
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        ::close(m_fd);
}

QString TImpressoraRede::Caminho() const
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(m_porta);
}

void TImpressoraRede::atende(int iDocumentos)
{
    for (int i = 0; i < iDocumentos; ++i) {
        if (!esperaLeituraImpressoraRede(m_fd))
            return;
        const int c = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0)
            return;
        QByteArray documento;
        char buffer[4096];
        while (esperaLeituraImpressoraRede(c)) {
            const ssize_t lidos = ::read(c, buffer, sizeof buffer);
            if (lidos <= 0)
                break;
            documento.append(buffer, lidos);
        }
        ::close(c);
        const std::lock_guard<std::mutex> trava(m_mutex);
        m_documentos << documento;
    }
}

QList<QByteArray> TImpressoraRede::Documentos()
{
    if (m_thread.joinable())
        m_thread.join();
    const std::lock_guard<std::mutex> trava(m_mutex);
    return m_documentos;
}

QString ImpressoraDesligada()
{
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::LocalHost))
        return QStringLiteral("tcp://127.0.0.1:1");
    const quint16 porta = servidor.serverPort();
    servidor.close();
    return QStringLiteral("tcp://127.0.0.1:%1").arg(porta);
}
