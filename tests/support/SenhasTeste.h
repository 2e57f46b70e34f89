#pragma once
// Passwords of the tests' own servers, certificates and accounts: made at random once per test
// run for each role, so that no password is written in the code.
#include <QByteArray>
#include <QString>

namespace SenhasTeste {
// The same text for one role during a run, another in the next run. It carries "@" and "-", so
// the paths that quote or encode a password are still crossed.
QByteArray Senha(const char* papel);
inline QString SenhaTexto(const char* papel)
{
    return QString::fromLatin1(Senha(papel));
}
} // namespace SenhasTeste
