#pragma once
// Outside programs, run as this system runs them: the program and its arguments as a list,
// never a command line handed to a shell (a path with blanks stays one argument, nothing in an
// argument is expanded), and a time-out after which a program still running is stopped, so no
// wait is endless. In the older program these were WinExecAndWait32 (the exit code) and
// GetDosOutput (what it wrote).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Processos {

struct TExecucao {
    bool bIniciou = false; // the program was found and started
    bool bNoTempo = false; // it ended by itself within the time-out
    int iCodigo = -1;      // its exit code; -1 when it crashed, was stopped or never started
    QByteArray saida;      // its standard output and errors together, as far as it got
    bool Ok() const { return bIniciou && bNoTempo && iCodigo == 0; }
};

// Runs `programa` with `argumentos` in `pasta` (empty: the current folder), `entrada` written to
// its standard input (then closed), waiting up to `limiteMs`.
TExecucao Executa(const QString& programa, const QStringList& argumentos, int limiteMs, const QString& pasta = {},
                  const QByteArray& entrada = {});

// Starts `programa` on its own, not waited for (a tool the user works in, such as the
// calculator); false when it could not be started.
bool Solta(const QString& programa, const QStringList& argumentos = {});
// The desktop's calculator found on the PATH (the first of the usual ones), or empty.
QString Calculadora();

} // namespace Processos
