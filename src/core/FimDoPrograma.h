#pragma once
// What ends the program after an action that says so (a backup or a restore, the network set-up):
// the main window puts its own ending here, a test its record of it. Unset, the application's
// event loop is left.
#include <functional>

namespace Programa {
extern std::function<void()> FimDoPrograma;
void PedeFimDoPrograma();
} // namespace Programa
