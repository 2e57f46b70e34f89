// The main module's forward of the automatic cash desk to the posting module.
#include "shell/modulo/DMPrincipal.h"
#include "shell/lancamentos/Querys1.h"

int TDMPrincipal::DiaMovimentoCaixaAutomatico()
{
    if (!DM1)
        DM1 = new TFrmQuerys1(*this, this);
    return DM1->DiaMovimentoCaixaAutomatico();
}
