#include "dfe/nfse/Municipios.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/TabelaMunicipios.h"

#include <algorithm>
#include <limits>

namespace zvnfs {
namespace {

// The table is sorted by code and every entry lies in its state's range (the generator checks
// both), so one binary search over all entries finds what the per-state ranges would.
const TMunicipioNFSe* Procura(qint32 codigo)
{
    const auto tabela = TabelaMunicipios();
    const auto it = std::lower_bound(tabela.begin(), tabela.end(), codigo,
                                     [](const TMunicipioNFSe& m, qint32 c) { return m.Codigo < c; });
    return (it != tabela.end() && it->Codigo == codigo) ? &*it : nullptr;
}

// Blanks before, an optional sign, decimal digits and nothing after; signed 64-bit.
qint64 InteiroDecimal(const QString& texto)
{
    auto erro = [&texto]() {
        return ZvUtil::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    };
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == QLatin1Char(' '))
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto.at(i) == QLatin1Char('+') || texto.at(i) == QLatin1Char('-')))
        negativo = texto.at(i++) == QLatin1Char('-');
    if (i == texto.size())
        throw erro();
    // Accumulated as a negative number, whose range holds the smallest 64-bit value too.
    qint64 valor = 0;
    constexpr qint64 minimo = std::numeric_limits<qint64>::min();
    for (; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c < u'0' || c > u'9')
            throw erro();
        const int d = c - u'0';
        if (valor < (minimo + d) / 10)
            throw erro();
        valor = valor * 10 - d;
    }
    if (!negativo) {
        if (valor == minimo)
            throw erro();
        valor = -valor;
    }
    return valor;
}

} // namespace

QString CityCodeToCityName(qint32 codigo)
{
    const TMunicipioNFSe* m = Procura(codigo);
    return m ? QString::fromUtf8(m->Nome) : QString();
}

QString CityCodeToMunicipalCode(qint32 codigo)
{
    if (codigo <= 9999)
        return QString::number(codigo);
    const TMunicipioNFSe* m = Procura(codigo);
    return m ? QString::fromLatin1(m->CodigoMunicipal) : QString();
}

QString MunicipalCodeToCityCode(const QString& codigo)
{
    const qint64 valor = InteiroDecimal(codigo);
    const auto reversa = TabelaMunicipiosReversa();
    if (valor < 0 || valor >= static_cast<qint64>(reversa.size()) || reversa[valor] == 0)
        return QStringLiteral("-1");
    return QString::number(reversa[valor]);
}

} // namespace zvnfs
