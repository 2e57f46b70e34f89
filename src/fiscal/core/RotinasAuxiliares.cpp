/*
 * Holds stateless helpers for coding and decoding XML text, hex conversion and small text
 * searches. DecodificarTextoXML passes numeric references through HexParaTexto to HexParaInteiro,
 * whose EConvertError travels back to the caller. Searches that find nothing return an empty text,
 * false or 0 instead of raising.
 */
#include "fiscal/core/RotinasAuxiliares.h"

#include "fiscal/core/Rotinas.h"
#include "shell/Utf8.h"

#include <limits>

namespace zvAuxiliar {

QString SomenteDigitos(const QString& texto)
{
    return ZvUtil::OnlyDigits(texto);
}

bool TextoNumerico(const QString& texto)
{
    return ZvUtil::TextIsAllDigits(texto);
}

// The result has exactly largura characters when largura is positive: 7 in width 3 gives "007",
// while 12345 keeps only its last digits, "345".
QString IntComZeros(qint64 valor, int largura)
{
    const QString t = QString::number(valor);
    if (largura <= 0)
        return {};
    if (t.size() > largura)
        return t.right(largura);
    return QString(largura - t.size(), QLatin1Char('0')) + t;
}

// Takes the first inicio and the first fim after it. Either one missing gives an empty text, the
// same answer as when nothing stands between them.
QString TextoEntre(const QString& texto, const QString& inicio, const QString& fim)
{
    const int i = texto.indexOf(inicio);
    if (i < 0)
        return {};
    const int de = i + inicio.size();
    const int f = texto.indexOf(fim, de);
    if (f < 0)
        return {};
    return texto.mid(de, f - de);
}

bool TagNaLista(const QString& tag, const QString& lista)
{
    const QStringList itens = lista.split(QLatin1Char('|'));
    for (const QString& item : itens)
        if (!item.isEmpty() && tag.startsWith(item))
            return true;
    return false;
}

// Positions are 1-based byte positions, and 0 means not found, an empty parte or an inicio below
// 1.
int PosicaoDesde(const QByteArray& parte, const QByteArray& texto, int inicio)
{
    if (parte.isEmpty() || inicio < 1)
        return 0;
    return static_cast<int>(texto.indexOf(parte, inicio - 1)) + 1;
}

qint64 HexParaInteiro(const QString& hex)
{
    const QString t = hex.trimmed();
    // At most 16 digits are accepted, which is exactly what 64 unsigned bits hold, so the sum
    // below cannot overflow before the range check. Empty text is refused.
    bool ok = !t.isEmpty() && t.size() <= 16;
    // Counted unsigned, so that a number past the largest integer is refused instead of wrapping.
    quint64 v = 0;
    for (QChar c : t) {
        const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                      : (c.toUpper().unicode() >= 'A' && c.toUpper().unicode() <= 'F') ? c.toUpper().unicode() - 'A' + 10
                                                                                         : -1;
        if (d < 0) {
            ok = false;
            break;
        }
        // For "1F" v goes from 1 to 1 * 16 + 15 = 31.
        v = v * 16 + static_cast<quint64>(d);
    }
    if (!ok || v > static_cast<quint64>(std::numeric_limits<qint64>::max()))
        throw ZvUtil::EConvertError(s("'%1' não é um número hexadecimal válido").arg(hex));
    return static_cast<qint64>(v);
}

QString HexParaTexto(const QString& hex)
{
    // Each pair of digits becomes one character, so "4142" gives "AB". An odd last digit is
    // converted alone, and empty text gives empty text.
    QString r;
    for (int i = 0; i < hex.size(); i += 2)
        r += QChar(static_cast<char16_t>(HexParaInteiro(hex.mid(i, 2))));
    return r;
}

QString DecodificarTextoXML(const QString& texto)
{
    QString r = texto;
    r.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    r.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    r.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    r.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    r.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // Each turn replaces every copy of the first reference found. For "&#x41;" ref has 6
    // characters, the digits are mid(3, 2) = "41" and the result is "A". Without a ";" the
    // reference runs to the end of the text, and anything there that is not hex raises.
    for (int i = r.indexOf(QStringLiteral("&#x")); i >= 0; i = r.indexOf(QStringLiteral("&#x"))) {
        const int fim = r.indexOf(QLatin1Char(';'), i);
        const QString ref = fim < 0 ? r.mid(i) : r.mid(i, fim - i + 1);
        const QString digitos = ref.mid(3, fim < 0 ? -1 : ref.size() - 4);
        r.replace(ref, HexParaTexto(digitos));
    }
    return r.trimmed();
}

QString NormalizarTextoXML(bool removerEspacos, const QString& texto, bool removerAcentos, bool trocarQuebras)
{
    QString r = removerAcentos ? ZvUtil::TextToPrintableAscii(texto) : texto;
    // The ampersand is coded before the other characters, whose entities contain one themselves.
    r.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    r.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    r.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    r.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    r.replace(QLatin1Char('\''), QStringLiteral("&#39;"));
    if (removerEspacos)
        while (r.contains(QStringLiteral("  ")))
            r.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (trocarQuebras)
        r = ZvUtil::ReplaceLineBreaks(r, QStringLiteral(";"));
    return r.trimmed();
}

QString AjustarNumeroEndereco(bool ajustar, const QString& numero)
{
    // With ajustar set, one or two digits are filled to three: "7" becomes "007" and "12" becomes
    // "012". "123" and "12A" are only trimmed.
    const QString t = numero.trimmed();
    if (ajustar && ZvUtil::TextIsAllDigits(t) && t.size() <= 2)
        return QString(3 - t.size(), QLatin1Char('0')) + t;
    return t;
}

bool XMLTemAssinatura(const QString& xml)
{
    // Lower-casing makes the test ignore case. It looks for the beginning of an unprefixed tag, so
    // attributes after the name do not matter.
    return xml.toLower().contains(QStringLiteral("<signature"));
}

} // namespace zvAuxiliar
