#pragma once
// The small pieces every text print of the order builds its lines from.
#include "shell/Utf8.h"

#include <QDate>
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

} // namespace ImpOsTexto
