#include "support/Febraban.h"

#include <QProcess>

#include <gtest/gtest.h>

QStringList Febraban(const QStringList& comandos)
{
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/boletos/febraban.py")});
    EXPECT_TRUE(p.waitForStarted());
    p.write(comandos.join(QLatin1Char('\n')).toUtf8() + "\n");
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList r = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    r.removeAll(QString());
    return r;
}
