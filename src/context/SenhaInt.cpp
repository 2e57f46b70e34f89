#include "context/SenhaInt.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"

#include <QByteArray>
#include <QDateTime>
#include <QMessageAuthenticationCode>

namespace {

const QString kIncorretoSenhaInt = QStringLiteral("Código Zavor incorreto");

QString base32SenhaInt(const QByteArray& dados)
{
    static const char alfabeto[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QString r;
    quint32 buffer = 0;
    int bits = 0;
    for (const char c : dados) {
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 5) {
            r += QLatin1Char(alfabeto[(buffer >> (bits - 5)) & 31]);
            bits -= 5;
        }
    }
    if (bits > 0)
        r += QLatin1Char(alfabeto[(buffer << (5 - bits)) & 31]);
    return r;
}

} // namespace

TSenhaInt::TSenhaInt(TDMPrincipal& principal)
{
    const QDateTime agora = principal.DataHoraServidor();
    m_sCodigo = QString::number(agora.date().day()) + QString::number(agora.date().month())
              + QString::number(agora.time().hour()) + QString::number(agora.time().minute())
              + QLatin1Char('-') + TDMPrincipal::RandomPassword(8);
    sChave = Resposta(m_sCodigo, Instalacao::Segredo(kChaveSegredo));
}

QString TSenhaInt::Resposta(const QString& sCodigo, const QString& sSegredo)
{
    if (sSegredo.isEmpty())
        return {};
    const QByteArray mac = QMessageAuthenticationCode::hash(sCodigo.toUtf8(), sSegredo.toUtf8(), QCryptographicHash::Sha256);
    return base32SenhaInt(mac).left(8);
}

QString TSenhaInt::Confere(const QString& sResposta) const
{
    if (sChave.isEmpty())
        return kIncorretoSenhaInt + QStringLiteral("\rEsta instalação não tem a chave de suporte configurada: a senha não pode ser liberada.");
    if (sResposta.trimmed().toUpper() != sChave)
        return kIncorretoSenhaInt;
    return {};
}
