#include "platform/Sinais.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

sigset_t sinaisDeFim()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGINT);
    sigaddset(&s, SIGHUP);
    return s;
}

} // namespace

namespace Sinais {

void Bloqueia()
{
    const sigset_t s = sinaisDeFim();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
    static const bool instalado = pthread_atfork(nullptr, nullptr, &Desbloqueia) == 0;
    Q_UNUSED(instalado);
}

void Desbloqueia()
{
    const sigset_t s = sinaisDeFim();
    pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
}

} // namespace Sinais

TSinaisDeFim::TSinaisDeFim(QObject* parent) : QObject(parent)
{
    const sigset_t s = sinaisDeFim();
    m_fd = signalfd(-1, &s, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0) {
        // Blocked and never read they would do nothing at all: on this thread they act again as
        // they would without this layer.
        Sinais::Desbloqueia();
        return;
    }
    m_notificador = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &TSinaisDeFim::le);
}

TSinaisDeFim::~TSinaisDeFim()
{
    delete m_notificador;
    if (m_fd >= 0)
        ::close(m_fd);
}

void TSinaisDeFim::le()
{
    signalfd_siginfo info;
    for (;;) {
        const ssize_t n = ::read(m_fd, &info, sizeof info);
        if (n == static_cast<ssize_t>(sizeof info)) {
            emit Recebido(static_cast<int>(info.ssi_signo));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return;
    }
}
