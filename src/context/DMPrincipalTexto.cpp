// Text helpers of the shared module: the cleaning every window knows by this name, and the
// program's own reversible scrambling.
#include "context/DMPrincipal.h"
#include "core/Texto.h"

QString TDMPrincipal::LimpaString(const QString& s)
{
    return Texto::LimpaString(s);
}

// The scrambling hides names and values from a casual reader of zvnetwork.net and of a few
// stored rows; it is not encryption and holds no key. Each UTF-8 byte is shifted by an amount
// that depends on its position and written as two hex digits, so a scrambled name is a valid
// INI key and the same text always gives the same form.
QString TDMPrincipal::Kripto(const QString& s)
{
    const QByteArray b = s.toUtf8();
    QByteArray out;
    out.reserve(b.size());
    for (int i = 0; i < b.size(); ++i)
        out.append(static_cast<char>((static_cast<unsigned char>(b[i]) + 13 + 7 * i) & 0xFF));
    return QString::fromLatin1(out.toHex().toUpper());
}

QString TDMPrincipal::DesKripto(const QString& s)
{
    const QByteArray b = QByteArray::fromHex(s.trimmed().toLatin1());
    QByteArray out;
    out.reserve(b.size());
    for (int i = 0; i < b.size(); ++i)
        out.append(static_cast<char>((static_cast<unsigned char>(b[i]) - 13 - 7 * i) & 0xFF));
    return QString::fromUtf8(out);
}
