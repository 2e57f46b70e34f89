#include "dfe/core/Decimal4.h"

#include "core/Dinheiro.h"

#include <cmath>
#include <limits>

TDecimal4 TDecimal4::DeDouble(double valor)
{
    return DeBruto(Dinheiro::DezMilesimosNFe(valor));
}

bool TDecimal4::DeTexto(const QString& texto, TDecimal4& resultado)
{
    resultado = {};
    QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    qsizetype sep = t.indexOf(QLatin1Char('.'));
    if (sep < 0)
        sep = t.indexOf(QLatin1Char(','));
    const QString inteira = sep < 0 ? t : t.left(sep);
    const QString fracao = sep < 0 ? QString() : t.mid(sep + 1);
    if (inteira.isEmpty() && fracao.isEmpty())
        return false;
    constexpr qint64 limite = std::numeric_limits<qint64>::max() / 10000 - 1;
    qint64 parteInteira = 0;
    for (QChar c : inteira) {
        if (!c.isDigit() || c.unicode() > '9')
            return false;
        parteInteira = parteInteira * 10 + (c.unicode() - '0');
        if (parteInteira > limite)
            return false;
    }
    qint64 parteFracao = 0;
    int casas = 0;
    bool arredondaCima = false;
    for (QChar c : fracao) {
        if (!c.isDigit() || c.unicode() > '9')
            return false;
        if (casas < 4) {
            parteFracao = parteFracao * 10 + (c.unicode() - '0');
        } else if (casas == 4) {
            arredondaCima = c.unicode() >= '5';
        }
        ++casas;
    }
    for (int i = casas; i < 4; ++i)
        parteFracao *= 10;
    qint64 bruto = parteInteira * 10000 + parteFracao + (arredondaCima ? 1 : 0);
    resultado = DeBruto(negativo ? -bruto : bruto);
    return true;
}

QString TDecimal4::ParaTexto(int decimais) const
{
    decimais = qBound(0, decimais, 4);
    qint64 divisor = 1;
    for (int i = decimais; i < 4; ++i)
        divisor *= 10;
    const bool negativo = m_bruto < 0;
    // Works on the magnitude as unsigned so the smallest value does not overflow.
    quint64 magnitude = negativo ? quint64(0) - quint64(m_bruto) : quint64(m_bruto);
    magnitude = (magnitude + quint64(divisor) / 2) / quint64(divisor);
    quint64 escala = 1;
    for (int i = 0; i < decimais; ++i)
        escala *= 10;
    QString r = QString::number(magnitude / escala);
    if (decimais > 0)
        r += QLatin1Char('.') + QString::number(magnitude % escala).rightJustified(decimais, QLatin1Char('0'));
    if (negativo && magnitude != 0)
        r.prepend(QLatin1Char('-'));
    return r;
}
