#include "cash/ImpressaoCaixa.h"

#include "shell/DMPrincipal.h"

namespace ImpressaoCaixa {

int Colunas(const QString& sModelo)
{
    if (sModelo == QLatin1String("BOB56"))
        return 32;
    if (sModelo == QLatin1String("BOB75"))
        return 40;
    if (sModelo == QLatin1String("BOB80"))
        return 48;
    if (sModelo == QLatin1String("BOB89"))
        return 60;
    return 0;
}

bool Imprime(TDMPrincipal&, const QString&, const QString&, const TRotinasRecibo&, bool) { return false; }

} // namespace ImpressaoCaixa
