#include "core/EnvioEmClaro.h"

#include "core/Instalacao.h"
#include "core/Mensagens.h"

namespace {

QString chave(const QString& sServico, const QString& sHost, int iPorta)
{
    return sServico + QStringLiteral("/EmClaro/") + sHost.trimmed().toLower() + QLatin1Char('_') + QString::number(iPorta);
}

} // namespace

namespace EnvioEmClaro {

bool Permitido(const QString& sServico, const QString& sHost, int iPorta)
{
    return Instalacao::Config(chave(sServico, sHost, iPorta)).toBool();
}

bool Pergunta(IMensagens& msg, const QString& sPergunta, const QString& sServico, const QString& sHost, int iPorta)
{
    if (!msg.Pergunta(sPergunta, QStringLiteral("Pergunta")))
        return false;
    Instalacao::GravaConfig(chave(sServico, sHost, iPorta), true);
    return true;
}

} // namespace EnvioEmClaro
