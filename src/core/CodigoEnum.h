#pragma once
// The mechanism of the stored code tables (core/FormaPagamento.h, core/StatusDocumento.h): each
// value and the text its column holds, listed once in an explicit table, never derived from the
// value's position. Stored codes are upper-case ASCII and compared exactly, as the statements
// compare them; a CHAR column's padding is taken off before reading.
#include <QLatin1String>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <cstddef>
#include <initializer_list>

namespace CodigoEnum {

template <typename E>
struct TPar {
    E Valor;
    const char* Codigo;
};

// The code text of a value; a value at no position (a table left behind by a new value) is the
// empty text, which no column holds.
template <typename E, std::size_t N>
QString CodigoDaTabela(E valor, const TPar<E> (&tabela)[N])
{
    for (const TPar<E>& p : tabela)
        if (p.Valor == valor)
            return QLatin1String(p.Codigo);
    return QString();
}

// The value of a column's text. With no match ok is false and the value is the table's first:
// the caller decides what an unknown code means.
template <typename E, std::size_t N>
E ValorDaTabela(bool& ok, const QString& texto, const TPar<E> (&tabela)[N])
{
    static_assert(N > 0, "a code table has at least one position");
    const QString t = texto.trimmed();
    for (const TPar<E>& p : tabela)
        if (t == QLatin1String(p.Codigo)) {
            ok = true;
            return p.Valor;
        }
    ok = false;
    return tabela[0].Valor;
}

} // namespace CodigoEnum

// The codes of several values of one table, in their order, for every enumeration E with its
// Codigo(E): as a list, as what an IN (?, ?, ...) list binds, and as a set to look a text up.
template <typename E>
QStringList Codigos(std::initializer_list<E> valores)
{
    QStringList r;
    for (E v : valores)
        r << Codigo(v);
    return r;
}

template <typename E>
QVariantList CodigosParaLigar(std::initializer_list<E> valores)
{
    QVariantList r;
    for (E v : valores)
        r << QVariant(Codigo(v));
    return r;
}

template <typename E>
QSet<QString> ConjuntoCodigos(std::initializer_list<E> valores)
{
    QSet<QString> r;
    for (E v : valores)
        r.insert(Codigo(v));
    return r;
}
