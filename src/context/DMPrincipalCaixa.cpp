// The main module's forward of the automatic cash desk to the posting module, which plugs itself
// in when the library loads (posting/Querys1Caixa.cpp).
#include "context/DMPrincipal.h"

std::function<int(TDMPrincipal&)>& TDMPrincipal::CaixaAutomatico()
{
    static std::function<int(TDMPrincipal&)> caixa;
    return caixa;
}

int TDMPrincipal::DiaMovimentoCaixaAutomatico()
{
    const std::function<int(TDMPrincipal&)>& caixa = CaixaAutomatico();
    Q_ASSERT(caixa);
    return caixa ? caixa(*this) : -1;
}
