#include "context/Senhas.h"

#include <sodium.h>

namespace Senhas {

QString Hash(const QString& senha)
{
    if (sodium_init() < 0)
        return {};
    const QByteArray s = senha.toUtf8();
    char saida[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(saida, s.constData(), s.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return QString::fromLatin1(saida);
}

bool Confere(const QString& senha, const QString& hash)
{
    if (sodium_init() < 0 || hash.isEmpty())
        return false;
    const QByteArray s = senha.toUtf8();
    const QByteArray h = hash.toLatin1();
    return crypto_pwhash_str_verify(h.constData(), s.constData(), s.size()) == 0;
}

} // namespace Senhas
