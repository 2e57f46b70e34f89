#pragma once
// The fixed-point value of the fiscal models (NF-e, NFS-e): four decimals held as a 64-bit integer
// of the value times 10,000, so amounts, quantities and rates read from or written to XML keep
// every digit.
#include <QString>
#include <QtGlobal>

class TDecimal4 {
public:
    constexpr TDecimal4() = default;
    static constexpr TDecimal4 DeBruto(qint64 bruto) { TDecimal4 d; d.m_bruto = bruto; return d; }
    constexpr qint64 Bruto() const { return m_bruto; }

    // Rounded to the nearest 1/10,000 (halves away from zero): Dinheiro::DezMilesimosNFe.
    static TDecimal4 DeDouble(double valor);
    // Text with a point or a comma as decimal separator; false for anything that is no number
    // (or does not fit), leaving the result 0.
    static bool DeTexto(const QString& texto, TDecimal4& resultado);
    // The value with a point and as many decimals as asked (0 to 4), rounded half away from zero.
    QString ParaTexto(int decimais = 4) const;
    double ParaDouble() const { return static_cast<double>(m_bruto) / 10000.0; }

    constexpr bool operator==(const TDecimal4&) const = default;
    constexpr auto operator<=>(const TDecimal4&) const = default;

private:
    qint64 m_bruto = 0;
};
