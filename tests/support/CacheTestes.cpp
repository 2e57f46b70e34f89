#include "support/CacheTestes.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>

QString CacheDaCompilacao()
{
    return QStringLiteral(QUELLOX_TESTES_CACHE);
}

QString PastaDaCompilacao(const QString& nome, const std::function<void(const QString& pasta)>& faz)
{
    const QString base = CacheDaCompilacao();
    const QString final = base + QLatin1Char('/') + nome;
    if (QFile::exists(final))
        return final;
    if (!QDir().mkpath(base))
        throw std::runtime_error("cannot make " + base.toStdString());
    // Programs started together wait for the one making it rather than make it too (a lock of a
    // program that died is taken over; its holder's making may take long on a loaded machine).
    QLockFile trava(final + QStringLiteral(".trava"));
    trava.setStaleLockTime(0);
    if (!trava.lock())
        throw std::runtime_error("cannot lock " + final.toStdString());
    if (QFile::exists(final))
        return final;
    QTemporaryDir novo(base + QStringLiteral("/novo-XXXXXX"));
    if (!novo.isValid())
        throw std::runtime_error("cannot make a folder in " + base.toStdString());
    faz(novo.path());
    // rename() of a folder onto one that exists and holds files fails: the first one in stays.
    if (std::rename(QFile::encodeName(novo.path()).constData(), QFile::encodeName(final).constData()) == 0)
        novo.setAutoRemove(false);
    else if (!QFile::exists(final))
        throw std::runtime_error("cannot rename into " + final.toStdString());
    return final;
}

void ChaveRsaDaCompilacao(const QString& nome, const QString& destino)
{
    const QString pasta = PastaDaCompilacao(QStringLiteral("chave-rsa-2048-") + nome, [](const QString& d) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("openssl"), {QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("RSA"),
                                            QStringLiteral("-pkeyopt"), QStringLiteral("rsa_keygen_bits:2048"),
                                            QStringLiteral("-out"), d + QStringLiteral("/chave.pem")});
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            throw std::runtime_error("openssl genpkey: " + p.readAll().toStdString());
    });
    QFile::remove(destino);
    if (!QFile::copy(pasta + QStringLiteral("/chave.pem"), destino))
        throw std::runtime_error("cannot copy the key to " + destino.toStdString());
    QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
