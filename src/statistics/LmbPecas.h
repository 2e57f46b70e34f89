#pragma once
// " LEMBRETE DE PRODUTOS EM FALTA E ACABANDO": the active products (a null status is active)
// missing from stock (at or below 0) or running low (at or below a minimum that is set), in the
// chosen order; with bMinimo only those whose minimum is above 0.
#include "statistics/RelatEst.h"

namespace LmbPecas {

// 0 description, 1 store code, 2 maker's code, 3 purchase value, 4 stock, 5 available.
RelatEst::TConsulta Consulta(bool bMinimo, int iOrdem);

} // namespace LmbPecas
