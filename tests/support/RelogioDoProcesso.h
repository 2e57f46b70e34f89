#pragma once
// A test run on a clock that reads another instant, as a computer whose clock reads it runs the
// program and its embedded database: a process of its own started under libfaketime (preloaded,
// its FAKETIME the offset from the real clock, the monotonic clocks left alone so timers and waits
// are untouched), its clock running on from that instant. The embedded engine stops every
// attachment when the clock of its process goes forward by minutes, so the clock of a running
// process is never moved: the whole program, or the one test, starts again in a new process.
#include <QDateTime>
#include <QTimeZone>

namespace RelogioDoProcesso {

// The whole test program on that clock: called before main (a namespace-scope initialiser of one
// of its files), it starts the program again under libfaketime with the same arguments; in the
// program so started it returns at once. Every test of the program then runs on that clock.
bool ProgramaEm(const QDateTime& instante);

// The running test on that clock: true in the process started for it (the test goes on there);
// false in the one that started it, which has run it there and failed when it failed (with its
// output): the test then returns.
bool TesteEm(const QDateTime& instante);

} // namespace RelogioDoProcesso

// An instant of São Paulo's clock (UTC-3, no daylight saving since 2019).
inline QDateTime EmSaoPaulo(int ano, int mes, int dia, int hora, int minuto, int segundo = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto, segundo), QTimeZone(-3 * 3600));
}
