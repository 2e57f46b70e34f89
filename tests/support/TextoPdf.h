#pragma once
// The text of a PDF as pdftotext lays it out (columns kept on their lines), to check what a
// report wrote.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

inline QString TextoPdf(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished()) << pdf.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
