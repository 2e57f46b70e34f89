#pragma once
// A PDF a test wrote, read back with poppler's tools as a person would read the paper: its text
// laid out as on the page, page by page, and how many pictures it holds.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace Pdf {

// What the program wrote to its output; a test failure (and empty) when it failed.
inline QString Roda(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << " falhou: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page, laid out as on paper.
inline QStringList Paginas(const QString& pdf)
{
    QStringList paginas = Roda(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                              .split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

// The pictures drawn in it.
inline int Imagens(const QString& pdf)
{
    // Two heading lines, then one line per image.
    const QStringList linhas =
        Roda(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return int(linhas.size()) - 2;
}

} // namespace Pdf
