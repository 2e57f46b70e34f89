#pragma once
// What the system asks of the operating system, in the form this platform gives it.
#include <QString>

namespace Plataforma {
QString NomeDoComputador();
// The first non-loopback IPv4 address of this PC; empty when none can be read.
QString IpLocal();
// Whether the path lies on a network mount (cifs, nfs, smb ...): a program started from there
// runs as a station of the shop network.
bool EmMontagemDeRede(const QString& caminho);
// Whether the embedded database engine can be loaded on this PC.
bool MotorEmbutidoPresente();
// Whether a process of that id runs on this PC (one that ended and waits for its parent to
// collect it runs no more).
bool ProcessoVivo(qint64 pid);
} // namespace Plataforma
