#pragma once
// One observer per process, called after every commit of an outermost unit of work that succeeded
// (its queued effects run), with the connection: what waits for the database to take writes again
// (an answer kept on this computer) is written at the first good one. Not called again for the
// commits the observer makes itself; what it throws is dropped. Null removes it.
#include <QSqlDatabase>

#include <functional>

namespace ObservadorConfirmacao {
void Define(std::function<void(const QSqlDatabase&)> observador);
}
