#pragma once
// The operating system's requests that the program end: SIGTERM (the PC shutting down, the session
// ending, kill), SIGINT (Ctrl+C) and SIGHUP (the terminal or the session gone).
//
// No handler runs for them. Sinais::Bloqueia, the first line of main, blocks them before any thread
// starts, so every thread inherits the block: the embedded database engine's threads too, and the
// handlers the engine installs when it loads (which shut the engine down under the open
// connections and leave the program running on) never run. TSinaisDeFim reads them from a signalfd
// on the main thread's event loop and hands each one over as a Qt signal, where the program may do
// anything with it.
//
// A block survives exec. A child made by fork (QProcess::startDetached, and QDesktopServices through
// it) gets the three back from a fork handler that Bloqueia installs; a child of QProcess::start
// needs setChildProcessModifier(&Sinais::Desbloqueia).
#include <QObject>

class QSocketNotifier;

namespace Sinais {
// Blocks the three in the calling thread, and unblocks them in every child made by fork.
void Bloqueia();
// Unblocks the three in the calling thread (async-signal-safe: for a child between fork and exec).
void Desbloqueia();
} // namespace Sinais

class TSinaisDeFim : public QObject {
    Q_OBJECT
public:
    // Reads the three once they are blocked; made on the main thread, after the application object.
    // Without a signalfd they are unblocked again on this thread, acting as they would without it.
    explicit TSinaisDeFim(QObject* parent = nullptr);
    ~TSinaisDeFim() override;

signals:
    void Recebido(int sinal);

private:
    void le();
    int m_fd = -1;
    QSocketNotifier* m_notificador = nullptr;
};
