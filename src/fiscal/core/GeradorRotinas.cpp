/*
 * Prepares and reads back the text of fiscal XML with functions that keep no state.
 * NormalizarTextoXML codes special characters on the way out and DecodificarTextoXML undoes one
 * level of that coding on the way in. The remaining routines filter digits, pad, match tag
 * prefixes, parse decimals and search with 1-based positions, reporting failure by a return value.
 */
#include "fiscal/core/GeradorRotinas.h"

#include "shell/Texto.h"

#include <QLatin1String>
#include <QStringList>

namespace GeradorRotinas {

QString SomenteDigitos(const QString& texto)
{
    QString r;
    for (const QChar c : texto.trimmed())
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString PadLeftText(const QString& texto, int nTamanho, QChar cPreencher)
{
    if (texto.size() >= nTamanho)
        return texto;
    return QString(nTamanho - texto.size(), cPreencher) + texto;
}

// An item matches as a prefix: "|det|" accepts both "det" and "detPag". An empty list matches
// nothing.
bool TagNaLista(const QString& tag, const QString& lista)
{
    const QStringList itens = lista.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& item : itens)
        if (tag.startsWith(item))
            return true;
    return false;
}

QString NormalizarTextoXML(const QString& texto, bool bRetirarEspacos, bool bRetirarAcentos,
                           bool bQuebraLinha)
{
    QString r = bRetirarAcentos ? Texto::RemoveAcentos(texto) : texto;
    // The ampersand must go first; after the others, the "&" of a fresh "&lt;" would itself be
    // coded, giving "&amp;lt;".
    r.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    r.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    r.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    r.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    r.replace(QLatin1Char('\''), QLatin1String("&#39;"));
    if (bRetirarEspacos)
        while (r.contains(QLatin1String("  ")))
            r.replace(QLatin1String("  "), QLatin1String(" "));
    if (bQuebraLinha) {
        // The pair goes before the single characters, so that a Windows line break yields one ";"
        // and not two.
        r.replace(QLatin1String("\r\n"), QLatin1String(";"));
        r.replace(QLatin1Char('\n'), QLatin1Char(';'));
        r.replace(QLatin1Char('\r'), QLatin1Char(';'));
    }
    return r.trimmed();
}

QString DecodificarTextoXML(const QString& texto)
{
    static const struct { const char* entidade; char caracter; } nomeadas[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    QString r;
    r.reserve(texto.size());
    // One pass from left to right, so that a decoded "&" never starts another entity.
    for (qsizetype i = 0; i < texto.size();) {
        if (texto[i] == QLatin1Char('&')) {
            bool feito = false;
            for (const auto& n : nomeadas) {
                const QLatin1String e(n.entidade);
                if (texto.mid(i, e.size()) == e) {
                    r += QLatin1Char(n.caracter);
                    i += e.size();
                    feito = true;
                    break;
                }
            }
            if (!feito && texto.mid(i, 3).compare(QLatin1String("&#x"), Qt::CaseInsensitive) == 0) {
                const qsizetype fim = texto.indexOf(QLatin1Char(';'), i + 3);
                bool ok = false;
                // One to eight hex digits are accepted. In "&#x41;" at i = 0, fim is 5, the digits
                // are "41" and the result is "A". Zero, values past 0x10FFFF and malformed
                // references fall through and are copied literally.
                const uint cp = fim > i + 3 && fim - i <= 11 ? texto.mid(i + 3, fim - i - 3).toUInt(&ok, 16) : 0;
                if (ok && cp > 0 && cp <= 0x10FFFF) {
                    const char32_t c = cp;
                    r += QString::fromUcs4(&c, 1);
                    i = fim + 1;
                    feito = true;
                }
            }
            if (feito)
                continue;
        }
        r += texto[i++];
    }
    return r.trimmed();
}

double TextToFloatDef(const QString& texto, double padrao)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // After the comma becomes a point, "1,5" reads as 1.5, while "1.234,56" holds two points and
    // returns padrao.
    if (t.isEmpty() || t.count(QLatin1Char('.')) > 1)
        return padrao;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : padrao;
}

int PosEx(const QString& sub, const QString& s, int offset)
{
    if (sub.isEmpty() || offset < 1)
        return 0;
    // indexOf answers -1 for no match, which the added 1 turns into 0.
    return static_cast<int>(s.indexOf(sub, offset - 1)) + 1;
}

} // namespace GeradorRotinas
