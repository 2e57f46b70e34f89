#include "platform/Processos.h"

#include "platform/Sinais.h"

#include <QProcess>
#include <QStandardPaths>

namespace Processos {

TExecucao Executa(const QString& programa, const QStringList& argumentos, int limiteMs, const QString& pasta,
                  const QByteArray& entrada)
{
    TExecucao r;
    QProcess p;
    p.setProgram(programa);
    p.setArguments(argumentos);
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_UNIX
    // The program's ending signals are blocked in this process; the child gets them back.
    p.setChildProcessModifier(&Sinais::Desbloqueia);
#endif
    p.start();
    if (!p.waitForStarted(limiteMs))
        return r;
    r.bIniciou = true;
    if (!entrada.isEmpty())
        p.write(entrada);
    p.closeWriteChannel();
    r.bNoTempo = p.waitForFinished(limiteMs);
    if (!r.bNoTempo) {
        p.kill();
        p.waitForFinished();
    }
    r.saida = p.readAll();
    if (r.bNoTempo && p.exitStatus() == QProcess::NormalExit)
        r.iCodigo = p.exitCode();
    return r;
}

bool Solta(const QString& programa, const QStringList& argumentos)
{
    return !programa.isEmpty() && QProcess::startDetached(programa, argumentos);
}

QString Calculadora()
{
    for (const char* nome : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk", "xcalc"})
        if (const QString c = QStandardPaths::findExecutable(QString::fromLatin1(nome)); !c.isEmpty())
            return c;
    return {};
}

} // namespace Processos
