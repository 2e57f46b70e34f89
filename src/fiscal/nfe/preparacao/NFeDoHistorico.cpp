// The NF-e of the orders and sales marked in the customer history ("Prepara Doc. Danfe"),
// plugged into the history when the library loads: the customers stand below the fiscal side.
#include "customers/HistCli.h"
#include "fiscal/nfe/preparacao/PreparaNFeSaida.h"

namespace {

bool preparaNFeDoHistorico(TDMPrincipal& p, QWidget* pai, const HistCli::TLote& lote, bool bProd, bool bServ, int iCodCli)
{
    if (!PreparaNFeSaida::Configurada(p, pai))
        return false;
    PreparaNFeSaida::Mostra(p, pai, lote.sLista, bProd, bServ, iCodCli);
    return true;
}

struct TRegistroNFeDoHistorico {
    TRegistroNFeDoHistorico() { HistCli::RegistraPreparaNFe(preparaNFeDoHistorico); }
};
const TRegistroNFeDoHistorico kRegistroNFeDoHistorico;

} // namespace
