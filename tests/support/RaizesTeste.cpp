#include "support/RaizesTeste.h"

#include "support/PkiFiscal.h"

#include <QFile>
#include <QTemporaryDir>

#include <mutex>
#include <stdexcept>

void ConfiaNaPkiDeTeste()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        const QString antes = qEnvironmentVariableIsEmpty("SSL_CERT_FILE") ? QStringLiteral("/etc/ssl/certs/ca-certificates.crt")
                                                                          : qEnvironmentVariable("SSL_CERT_FILE");
        QByteArray raizes;
        QFile sistema(antes);
        if (sistema.open(QIODevice::ReadOnly))
            raizes = sistema.readAll() + '\n';
        QFile ca(PkiFiscal().caPem);
        if (!ca.open(QIODevice::ReadOnly))
            throw std::runtime_error("missing test CA");
        raizes += ca.readAll();
        // In a folder of this program's: the PKI's folder is shared by the build's programs.
        static QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("raizes-do-sistema.pem"));
        QFile saida(arquivo);
        if (!saida.open(QIODevice::WriteOnly) || saida.write(raizes) != raizes.size())
            throw std::runtime_error("cannot write the test store");
        saida.close();
        qputenv("SSL_CERT_FILE", QFile::encodeName(arquivo));
    });
}
