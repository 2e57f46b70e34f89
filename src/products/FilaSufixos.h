#pragma once
// The worker that writes the finder's suffixes of the products waiting in TAB_PROD_SUF_FILA
// (SufixosAdiados::ProcessaFila), one per program, on a thread with a connection of its own
// cloned from the main module's: the import that queued them has committed and its user goes on
// working. It runs until the queue is empty; the main window shows its progress and stops it at
// the close (the rows left are written at the next start, as after a kill).
#include <QSqlDatabase>
#include <QString>

namespace FilaSufixos {

// Products per batch: one transaction and one commit each.
constexpr int kLote = 2000;

// Starts the worker on a clone of db's connection unless one runs; a worker that is running
// reads the queue again before it ends, so rows queued meanwhile are written too.
void Inicia(const QSqlDatabase& db);

// The start of the program: the worker started when rows wait (left by a program that closed or
// was killed before its worker ended); true when it was.
bool Retoma(const QSqlDatabase& db);

struct TProgresso {
    bool bAtivo = false; // a worker runs
    int iFeitos = 0;     // rows written since it started
    int iRestantes = 0;  // rows it found waiting at its last batch
    QString sErro;       // why the last worker stopped early (empty when it emptied the queue)
};
TProgresso Progresso();
// The status bar's text: empty when no worker runs.
QString TextoProgresso(const TProgresso& p);

// Asks the worker to stop after its batch and waits for it.
void Para();
// Waits for the worker to end by itself (true), or the limit to pass (false; -1: no limit).
bool Aguarda(int limiteMs = -1);

} // namespace FilaSufixos
