#include "support/ImpressoraRede.h"

#include <QTcpServer>

#include <cstdint>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Waits until the descriptor can be read; false after half a minute of nothing, or at once when
// `para` is signalled and nothing is ready.
bool esperaLeituraImpressoraRede(int fd, int para)
{
    pollfd p[2] = {{fd, POLLIN, 0}, {para, POLLIN, 0}};
    if (::poll(p, 2, 30000) <= 0)
        return false;
    if (p[0].revents)
        return true;
    // Stopped: what is already there still counts.
    pollfd agora{fd, POLLIN, 0};
    return ::poll(&agora, 1, 0) > 0;
}

} // namespace

TImpressoraRede::TImpressoraRede(int iDocumentos)
{
    m_para = ::eventfd(0, EFD_CLOEXEC);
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
    para();
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_para >= 0)
        ::close(m_para);
}

void TImpressoraRede::para()
{
    if (m_para >= 0) {
        const uint64_t um = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_para, &um, sizeof um);
    }
    if (m_thread.joinable())
        m_thread.join();
}

QList<QByteArray> TImpressoraRede::DocumentosAteAgora()
{
    para();
    const std::lock_guard<std::mutex> trava(m_mutex);
    return m_documentos;
}

QString TImpressoraRede::Caminho() const
{
    return QStringLiteral("tcp://127.0.0.1:%1").arg(m_porta);
}

void TImpressoraRede::atende(int iDocumentos)
{
    for (int i = 0; i < iDocumentos; ++i) {
        if (!esperaLeituraImpressoraRede(m_fd, m_para))
            return;
        const int c = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0)
            return;
        QByteArray documento;
        char buffer[4096];
        while (esperaLeituraImpressoraRede(c, m_para)) {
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
