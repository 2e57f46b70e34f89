#include "support/SenhasTeste.h"

#include <QHash>
#include <QRandomGenerator>

#include <mutex>

namespace SenhasTeste {
QByteArray Senha(const char* papel)
{
    static std::mutex trava;
    static QHash<QByteArray, QByteArray> feitas;
    std::lock_guard<std::mutex> guarda(trava);
    QByteArray& senha = feitas[QByteArray(papel)];
    if (senha.isEmpty()) {
        quint32 partes[4];
        QRandomGenerator::system()->fillRange(partes);
        senha = "S@-" + QByteArray(reinterpret_cast<const char*>(partes), sizeof partes).toHex();
    }
    return senha;
}
} // namespace SenhasTeste
