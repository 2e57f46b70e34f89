#include "support/Processo.h"

#include <QProcess>

int ExecutaPrograma(const QString& programa, const QStringList& argumentos, QByteArray* saida, const QString& pasta)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start(programa, argumentos);
    p.waitForFinished(120000);
    if (saida)
        *saida = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
