#pragma once
// The sign a station shows while a commit the lost connection cut short waits for the database
// server to come back (the driver waits up to a minute to tell whether the commit was made): the
// wait window with "Aguardando o servidor do banco de dados…" and the seconds waited, so the
// window that saved does not look hung. Shown only on the windows' thread (a worker's wait shows
// nothing); the user's clicks and keys wait meanwhile, as the action they would start would.
#include <QtGlobal>

class TFrmAguarde;

namespace EsperaServidor {

extern const char* const kTexto;

// Makes Avisa the database driver's sign of the wait (the application does, once).
void Instala();
// The sign itself: the window shown or brought up to date with the milliseconds waited; -1
// closes it.
void Avisa(qint64 iEsperaMs);
// The window while it is shown, else null.
TFrmAguarde* Janela();

} // namespace EsperaServidor
