#include "dfe/core/RotinasAuxiliares.h"

#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"
#include "core/Utf8.h"

#include <QStringView>

#include <cstring>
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

QString IntComZeros(qint64 valor, int largura)
{
    const QString t = QString::number(valor);
    if (largura <= 0)
        return {};
    if (t.size() > largura)
        return t.right(largura);
    return QString(largura - t.size(), QLatin1Char('0')) + t;
}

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
    for (const QStringView item : QStringView(lista).tokenize(QLatin1Char('|'), Qt::SkipEmptyParts))
        if (tag.startsWith(item))
            return true;
    return false;
}

int PosicaoDesde(const QByteArray& parte, const QByteArray& texto, int inicio)
{
    if (parte.isEmpty() || inicio < 1)
        return 0;
    return static_cast<int>(texto.indexOf(parte, inicio - 1)) + 1;
}

qint64 HexParaInteiro(const QString& hex)
{
    const QString t = hex.trimmed();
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
        v = v * 16 + static_cast<quint64>(d);
    }
    if (!ok || v > static_cast<quint64>(std::numeric_limits<qint64>::max()))
        throw ZvUtil::EConvertError(s("'%1' não é um número hexadecimal válido").arg(hex));
    return static_cast<qint64>(v);
}

QString HexParaTexto(const QString& hex)
{
    QString r;
    for (int i = 0; i < hex.size(); i += 2)
        r += QChar(static_cast<char16_t>(HexParaInteiro(hex.mid(i, 2))));
    return r;
}

QString DecodificarTextoXML(const QString& texto)
{
    // One pass from left to right: what a reference stands for is never read again, so the text
    // "&amp;lt;" a peer sent comes back as "&lt;" and not as "<".
    static const struct
    {
        QLatin1StringView entidade;
        QChar caractere;
    } nomeadas[] = {{QLatin1StringView("&amp;"), QLatin1Char('&')},   {QLatin1StringView("&lt;"), QLatin1Char('<')},
                    {QLatin1StringView("&gt;"), QLatin1Char('>')},    {QLatin1StringView("&quot;"), QLatin1Char('"')},
                    {QLatin1StringView("&#39;"), QLatin1Char('\'')}};
    const QStringView t(texto);
    QString r;
    r.reserve(texto.size());
    qsizetype i = 0;
    while (i < t.size()) {
        const qsizetype e = t.indexOf(QLatin1Char('&'), i);
        if (e < 0) {
            r += t.sliced(i);
            break;
        }
        r += t.sliced(i, e - i);
        i = e;
        const QStringView resto = t.sliced(i);
        bool feito = false;
        for (const auto& n : nomeadas)
            if (resto.startsWith(n.entidade)) {
                r += n.caractere;
                i += n.entidade.size();
                feito = true;
                break;
            }
        if (feito)
            continue;
        if (resto.startsWith(QLatin1StringView("&#x"))) {
            // The reference runs to the next ";" or to the end of the text.
            const qsizetype fim = t.indexOf(QLatin1Char(';'), i + 3);
            const QString digitos = (fim < 0 ? t.sliced(i + 3) : t.sliced(i + 3, fim - i - 3)).toString();
            const qint64 codigo = HexParaInteiro(digitos);
            if (codigo <= 0 || codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF))
                throw ZvUtil::EConvertError(s("'%1' não é um caractere válido").arg(digitos));
            const char32_t c = static_cast<char32_t>(codigo);
            r += QString::fromUcs4(&c, 1);
            i = fim < 0 ? t.size() : fim + 1;
            continue;
        }
        r += QLatin1Char('&');
        ++i;
    }
    return r.trimmed();
}

bool TextoXMLJaNormal(const QString& texto)
{
    bool igual = !texto.isEmpty() && texto.front() != QLatin1Char(' ') && texto.back() != QLatin1Char(' ');
    const QChar* c = texto.constData();
    for (qsizetype i = 0; igual && i < texto.size(); ++i) {
        const char16_t u = c[i].unicode();
        igual = u >= 0x20 && u < 0x7F && u != '&' && u != '<' && u != '>' && u != '"' && u != '\''
                && !(u == ' ' && c[i - 1] == QLatin1Char(' '));
    }
    return igual;
}

QString NormalizarTextoXML(bool removerEspacos, const QString& texto, bool removerAcentos, bool trocarQuebras)
{
    if (TextoXMLJaNormal(texto))
        return texto;
    QString r = ZvUtil::EscapeXmlText(removerAcentos ? ZvUtil::TextToPrintableAscii(texto) : texto);
    if (removerEspacos)
        while (r.contains(QStringLiteral("  ")))
            r.replace(QStringLiteral("  "), QStringLiteral(" "));
    if (trocarQuebras)
        r = ZvUtil::ReplaceLineBreaks(r, QStringLiteral(";"));
    return r.trimmed();
}

QString AjustarNumeroEndereco(bool ajustar, const QString& numero)
{
    const QString t = numero.trimmed();
    if (ajustar && ZvUtil::TextIsAllDigits(t) && t.size() <= 2)
        return QString(3 - t.size(), QLatin1Char('0')) + t;
    return t;
}

bool XMLTemAssinatura(const QString& xml)
{
    return xml.contains(QLatin1String("<signature"), Qt::CaseInsensitive);
}

bool XMLTemAssinatura(const QByteArray& xml)
{
    // "<signature" in any case has a g or G four bytes in, a rare byte in a fiscal document:
    // memchr finds those, and only there the rest is compared.
    constexpr qsizetype kTamanho = 10;
    if (xml.size() < kTamanho)
        return false;
    const char* inicio = xml.constData();
    const char* ultimo = inicio + xml.size() - kTamanho + 3; // the last g that could start one
    for (const char g : {'g', 'G'})
        for (const char* p = inicio + 3; p <= ultimo;) {
            p = static_cast<const char*>(memchr(p, g, static_cast<size_t>(ultimo - p + 1)));
            if (!p)
                break;
            if (p[-3] == '<' && qstrnicmp(p - 2, "signature", 9) == 0)
                return true;
            ++p;
        }
    return false;
}

} // namespace zvAuxiliar
