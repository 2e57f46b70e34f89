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
    return Pontua(amostra, modelo) >= iLimiarVerifica;
}

int TLeitorDigitalSimulado::Pontua(const QByteArray& amostra, const QByteArray& modelo)
{
    const qsizetype n = qMax(amostra.size(), modelo.size());
    if (amostra.isEmpty() || modelo.isEmpty())
        return 0;
    qsizetype iguais = 0;
    for (qsizetype i = 0; i < qMin(amostra.size(), modelo.size()); ++i)
        iguais += amostra.at(i) == modelo.at(i);
    return static_cast<int>(iguais * 100 / n);
}

void TLeitorDigitalSimulado::Toca(const QByteArray& amostra)
{
    // A copy: the handler may stop the capture while it runs.
    if (AoLer f = m_aoLer)
        f(amostra);
}
