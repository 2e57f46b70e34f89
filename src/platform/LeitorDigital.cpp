#include "platform/LeitorDigital.h"

bool TLeitorDigitalSimulado::IniciaCaptura(AoLer aoLer)
{
    if (!bConectada)
        return false;
    m_aoLer = std::move(aoLer);
    return true;
}

bool TLeitorDigitalSimulado::Verifica(const QByteArray& amostra, const QByteArray& modelo)
{
    return !amostra.isEmpty() && amostra == modelo;
}

void TLeitorDigitalSimulado::Toca(const QByteArray& amostra)
{
    // A copy: the handler may stop the capture while it runs.
    if (AoLer f = m_aoLer)
        f(amostra);
}
