#include "core/Codificacao.h"

namespace Codificacao {

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five unassigned bytes.
constexpr char16_t kFaixa80[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// The byte of the character in the code page, or -1 when it has none.
int byteWindows1252(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return int(u);
    for (int i = 0; i < 32; ++i)
        if (kFaixa80[i] == u && u != 0)
            return 0x80 + i;
    return -1;
}
} // namespace

QByteArray ParaWindows1252(const QString& texto)
{
    QByteArray r;
    AcrescentaWindows1252(r, texto);
    return r;
}

void AcrescentaWindows1252(QByteArray& destino, QStringView texto)
{
    const qsizetype inicio = destino.size();
    destino.resize(inicio + texto.size());
    char* o = destino.data() + inicio;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *o++ = static_cast<char>(u);
        } else {
            const int b = byteWindows1252(u);
            *o++ = b < 0 ? '?' : static_cast<char>(b);
        }
    }
}

bool EmWindows1252(char32_t c)
{
    return byteWindows1252(c) >= 0;
}

QList<char32_t> ForaDeWindows1252(const QString& texto)
{
    QList<char32_t> r;
    for (const char32_t c : texto.toUcs4())
        if (!EmWindows1252(c) && !r.contains(c))
            r << c;
    return r;
}

QString Aproxima(const QString& texto)
{
    bool todos = true;
    for (const QChar c : texto)
        todos = todos && byteWindows1252(c.unicode()) >= 0;
    if (todos)
        return texto;
    QString r;
    r.reserve(texto.size());
    bool saiu = false;
    for (const char32_t c : texto.toUcs4()) {
        if (EmWindows1252(c)) {
            r += QString::fromUcs4(&c, 1);
            continue;
        }
        bool ficou = false;
        const QString forma = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
        for (const char32_t d : forma.toUcs4())
            if (EmWindows1252(d) && !QChar::isMark(d)) {
                r += QString::fromUcs4(&d, 1);
                ficou = true;
            }
        saiu = saiu || !ficou;
    }
    if (!saiu)
        return r;
    while (r.contains(QLatin1String("  ")))
        r.replace(QLatin1String("  "), QLatin1String(" "));
    return r.trimmed();
}

QString DeWindows1252(const QByteArray& bytes)
{
    QString r;
    r.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b < 0xA0)
            r += kFaixa80[b - 0x80] ? QChar(kFaixa80[b - 0x80]) : QChar(0xFFFD);
        else
            r += QChar(b);
    }
    return r;
}

} // namespace Codificacao
