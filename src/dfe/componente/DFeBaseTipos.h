#pragma once
// The shared fiscal types the settings and the base component need: the engine's exception, the
// certificate facade with its back-end choices, the environment and emission type.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/ssl/DFeSSL.h"

// The environment and emission type come from the fiscal code catalogue.
using zvConversao::TpcnTipoAmbiente;
using zvConversao::TpcnTipoEmissao;
