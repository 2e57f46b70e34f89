#include "platform/Plataforma.h"

#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QStorageInfo>

#include <cerrno>
#include <csignal>

namespace Plataforma {

QString NomeDoComputador()
{
    return QHostInfo::localHostName();
}

QString IpLocal()
{
    const auto enderecos = QNetworkInterface::allAddresses();
    for (const QHostAddress& a : enderecos)
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return {};
}

bool EmMontagemDeRede(const QString& caminho)
{
    if (caminho.isEmpty())
        return false;
    const QStorageInfo si(QFileInfo(caminho).absolutePath());
    if (!si.isValid())
        return false;
    const QByteArray tipo = si.fileSystemType().toLower();
    for (const char* rede : {"cifs", "smb", "smb2", "smb3", "smbfs", "nfs", "nfs4", "fuse.sshfs", "9p"})
        if (tipo == rede)
            return true;
    return false;
}

bool MotorEmbutidoPresente()
{
    for (const char* p : {"/usr/lib/x86_64-linux-gnu/firebird/3.0/plugins/libEngine12.so",
                          "/usr/lib/aarch64-linux-gnu/firebird/3.0/plugins/libEngine12.so",
                          "/usr/lib/firebird/3.0/plugins/libEngine12.so", "/opt/firebird/plugins/libEngine12.so"})
        if (QFileInfo::exists(QString::fromLatin1(p)))
            return true;
    return false;
}

bool ProcessoVivo(qint64 pid)
{
    if (pid <= 0)
        return false;
    // The state follows the name in parentheses: Z (a zombie) and X (dead) are ended processes.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray t = stat.readAll();
        const qsizetype fim = t.lastIndexOf(')');
        const char estado = fim >= 0 && fim + 2 < t.size() ? t.at(fim + 2) : '?';
        return estado != 'Z' && estado != 'X';
    }
    if (QFileInfo::exists(QStringLiteral("/proc/self")))
        return false;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace Plataforma
