#pragma once
// The small pieces every text print of the order builds its lines from.
#include "orders/ImpOs.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QStringList>
#include <QString>
#include <QVariantMap>

namespace ImpOsTexto {

// A column of a row as trimmed text, or as a number.
inline QString txIo(const QVariantMap& m, const char* c)
{
    return m.value(QString::fromLatin1(c)).toString().trimmed();
}

inline double nmIo(const QVariantMap& m, const char* c)
{
    return m.value(QString::fromLatin1(c)).toDouble();
}

// An amount column of a row.
inline TCentavos valIo(const QVariantMap& m, const char* c)
{
    return TCentavos::DeColuna(m.value(QString::fromLatin1(c)));
}

// A date as "dd/MM/yyyy"; empty for none (the zero date included).
inline QString dataTextoIo(const QVariant& v)
{
    const QDate d = v.toDate();
    return d.isValid() && d != QDate(1899, 12, 30) ? d.toString(s("dd/MM/yyyy")) : QString();
}

inline QString tracoIo(int n)
{
    return QString(n, QLatin1Char('-'));
}

// Left text, blanks, right text, together n characters; joined as they are when they do not fit.
inline QString parIo(const QString& a, const QString& b, int n)
{
    const int brancos = n - int(a.size()) - int(b.size());
    return brancos > 0 ? a + QString(brancos, QLatin1Char(' ')) + b : a + b;
}

// ---- shared by the order's and the budget's text layouts ----

// Receipt money with two decimals and no thousands separator, from cents so that no digit is lost.
inline QString dinTm(TCentavos valor)
{
    return valor.TextoSimples();
}

inline QString dinIo(TCentavos v)
{
    return v.Texto();
}

inline QString dinRoloIo(TCentavos v)
{
    return v.TextoSimples();
}

inline QString qtdProdutoIo(double v)
{
    return Texto::FloatToStr(v);
}

inline QString qtdServicoIo(double v)
{
    return QString::number(qRound64(v));
}

// A line built by columns (1-based): each text overwrites what lies under it.
class TLinhaColIo {
public:
    TLinhaColIo& poe(int coluna, const QString& texto)
    {
        const int i = coluna - 1;
        if (m_t.size() < i + texto.size())
            m_t = m_t.leftJustified(i + int(texto.size()), QLatin1Char(' '));
        m_t.replace(i, texto.size(), texto);
        return *this;
    }
    // Right-aligned in the column; a longer value keeps its right edge and runs into the left.
    TLinhaColIo& direita(int coluna, int largura, const QString& texto)
    {
        const QString v = ImpOs::DinheiroColuna(texto, largura);
        return poe(coluna + largura - int(v.size()), v);
    }
    // Right-aligned values given from the right: a longer one runs left, and the ones before it
    // move left too, so that one blank always parts two values and none loses a digit.
    struct TValor {
        int coluna, largura;
        QString texto;
    };
    TLinhaColIo& direitas(std::initializer_list<TValor> valores)
    {
        int limite = 1 << 20; // last column a value may take
        for (const TValor& v : valores) {
            const QString t = ImpOs::DinheiroColuna(v.texto, v.largura);
            const int fim = qMin(v.coluna + v.largura - 1, limite);
            const int inicio = qMax(1, fim - int(t.size()) + 1);
            poe(inicio, t);
            limite = inicio - 2;
        }
        return *this;
    }
    QString texto() const { return m_t; }

private:
    QString m_t;
};

inline QString LIo(const QString& t, int n)
{
    return Texto::AlinhaEsquerda(t, n);
}

inline QString telefonesIo(const QVariantMap& cli, const QStringList& colunas, const QString& sep)
{
    QStringList l;
    for (const QString& c : colunas)
        if (!cli.value(c).toString().trimmed().isEmpty())
            l << cli.value(c).toString().trimmed();
    return l.join(sep);
}

inline TCentavos descontoTotalIo(const QVariantMap& os)
{
    return valIo(os, "CM_VAL_DES") + valIo(os, "CM_DES_PC") + valIo(os, "CM_DES_SV");
}

// ---- Matricial ------------------------------------------------------------------------------

inline QString duasCelulasIo(const QString& esq, const QString& dir, int larguraDir = 35)
{
    return TLinhaColIo().poe(1, s("|")).poe(2, LIo(esq, 36)).poe(38, s(" ")).poe(39, s("|")).poe(40, LIo(dir, larguraDir)).poe(76, s("|")).texto();
}

inline QString regraInternaIo()
{
    return TLinhaColIo().poe(1, s("|")).poe(2, tracoIo(73)).poe(75, s(" ")).poe(76, s("|")).texto();
}

inline QString ateIo(const QString& t, int n) // padded to n, never cut
{
    return t.size() < n ? t.leftJustified(n) : t;
}

inline QString abaixoIo(const QString& t, int n) // padded to n + 1 only when shorter than n
{
    return t.size() < n ? t.leftJustified(n + 1) : t;
}

inline QString cortaIo(const QString& t, int n)
{
    return t.leftJustified(n, QLatin1Char(' '), true);
}

} // namespace ImpOsTexto
