#pragma once
// User passwords are kept as salted slow hashes (Argon2id), never reversibly.
#include <QString>

namespace Senhas {
QString Hash(const QString& senha);
bool Confere(const QString& senha, const QString& hash);
} // namespace Senhas
