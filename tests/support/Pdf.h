#pragma once
// A PDF a test wrote, read back with poppler's tools: its text page by page, and how many
// pictures it holds.
//
// The text comes in one of two readings. NaOrdem (pdftotext -raw) gives the pieces in the order
// the program drew them, a line for each run of pieces on one baseline: what a "contains" or
// "comes before" check wants, since it does not change with the widths of a font. ComoNoPapel
// (pdftotext -layout) places the pieces as on the paper, with spaces for the gaps between
// columns: only for a test that checks the layout of the columns itself, and it asks first for
// the program's own fonts, whose widths the layout depends on.
#include "support/Fontes.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace Pdf {

enum class TLeitura { NaOrdem, ComoNoPapel };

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

// The text of every page, each ended by a form feed.
inline QString Texto(const QString& pdf, TLeitura leitura = TLeitura::NaOrdem)
{
    if (leitura == TLeitura::ComoNoPapel)
        EXPECT_TRUE(FontesDoPrograma());
    const QString modo = leitura == TLeitura::ComoNoPapel ? QStringLiteral("-layout") : QStringLiteral("-raw");
    return Roda(QStringLiteral("pdftotext"), {modo, pdf, QStringLiteral("-")});
}

// The text of each page.
inline QStringList Paginas(const QString& pdf, TLeitura leitura = TLeitura::NaOrdem)
{
    QStringList paginas = Texto(pdf, leitura).split(QLatin1Char('\f'));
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
