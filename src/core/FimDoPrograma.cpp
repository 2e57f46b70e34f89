#include "core/FimDoPrograma.h"

#include <QCoreApplication>

namespace Programa {
std::function<void()> FimDoPrograma;

void PedeFimDoPrograma()
{
    if (FimDoPrograma)
        FimDoPrograma();
    else
        QCoreApplication::exit(0);
}
} // namespace Programa
