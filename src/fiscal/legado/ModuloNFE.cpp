// Placeholder: replaced by the legacy emitter's own file.
#include "fiscal/legado/ModuloNFE.h"

#include "fiscal/nfe/ZvNFe.h"

// Null until ModuloNFELegado first runs, and null again after LiberaModuloNFELegado.
TFrmModuloNFE* FrmModuloNFE = nullptr;

TFrmModuloNFE::TFrmModuloNFE(TDMPrincipal& principal, IMensagens& mensagens, QObject* parent)
    : QObject(parent), m_principal(principal), m_mensagens(mensagens), m_nfe(std::make_unique<TZvNFe>())
{
}
TFrmModuloNFE::~TFrmModuloNFE() = default;
void TFrmModuloNFE::LerConfiguracao() {}
QString TFrmModuloNFE::DescobreChave(const QString&) { return {}; }
QString TFrmModuloNFE::ConsultaLote(const QString&) { return {}; }
QString TFrmModuloNFE::ProtocoloAutorizacao(int) { return {}; }
QString TFrmModuloNFE::DevolveChaveNFE(int) { return {}; }

// Creates the instance on the first call. Later calls return the same one and ignore their
// arguments, so the first principal and mensagens must outlive it.
TFrmModuloNFE& ModuloNFELegado(TDMPrincipal& principal, IMensagens& mensagens)
{
    if (!FrmModuloNFE)
        FrmModuloNFE = new TFrmModuloNFE(principal, mensagens);
    return *FrmModuloNFE;
}

void LiberaModuloNFELegado()
{
    // The exchange empties the shared pointer before the destructor runs. References handed out
    // earlier are dead from here on, and the next ModuloNFELegado call builds a new instance.
    delete std::exchange(FrmModuloNFE, nullptr);
}
