#include "fiscal/nfe/emissao/ImpressorasNFCe.h"

#include <utility>

namespace {

// Function-local, so a maker registered by another file's static initialisation finds them made.
ImpressorasNFCe::TFabricaDaruma& fabricaDarumaImpressorasNFCe()
{
    static ImpressorasNFCe::TFabricaDaruma f;
    return f;
}

ImpressorasNFCe::TFabricaBematech& fabricaBematechImpressorasNFCe()
{
    static ImpressorasNFCe::TFabricaBematech f;
    return f;
}

} // namespace

namespace ImpressorasNFCe {

void RegistraDaruma(TFabricaDaruma fabrica) { fabricaDarumaImpressorasNFCe() = std::move(fabrica); }
void RegistraBematech(TFabricaBematech fabrica) { fabricaBematechImpressorasNFCe() = std::move(fabrica); }

std::unique_ptr<IDaruma> CriaDaruma()
{
    const TFabricaDaruma& f = fabricaDarumaImpressorasNFCe();
    return f ? f() : nullptr;
}

std::unique_ptr<IBematech> CriaBematech(const TConfigBematech& cfg)
{
    const TFabricaBematech& f = fabricaBematechImpressorasNFCe();
    return f ? f(cfg) : nullptr;
}

} // namespace ImpressorasNFCe
