#pragma once
// The shared fiscal types the settings and the base component need: the engine's exception, the
// certificate facade with its back-end choices, the environment and emission type.
#include "fiscal/core/Enumeracoes.h"
#include "fiscal/core/ZvDFeException.h"
#include "fiscal/core/ssl/DFeSSL.h"

// The environment and emission type come from the fiscal code catalogue.
using zvConversao::TpcnTipoAmbiente;
using zvConversao::TpcnTipoEmissao;
