#pragma once
// The work of the Acessor Público preparation "PREPARAR NFS-e" (TFrmPrepNFSeAcessorPublico): one
// service order becomes one RPS row of TAB_RPS_ACESSOR, its discrimination the order's text (150
// characters at most), its service place inside the municipality and the country "01058".
// "Emitir" checks the company and the taker, numbers the RPS once (RPS, lote and sequence, the
// same number, atomically) and sends it through the family's client, made anew at each send; an
// RPS sent and not yet issued has its lote consulted, an issued one offers its print, and neither
// is ever sent again.
#include "fiscal/nfse/AcessorNFSe.h"
#include "fiscal/nfse/comum/PrepNFSeFamilia.h"

#include <functional>

namespace FamiliaAcessor {
extern const TCfgFamiliaNFSe kCfg;
extern const TRpsFamiliaNFSe kRps;
} // namespace FamiliaAcessor

class TPrepNFSeAcessor : public TPrepNFSeFamilia {
public:
    TPrepNFSeAcessor(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);

    std::function<bool(const QString& sTitulo, const QString& sPrompt, QString& sTexto)> PedeTexto;
    // What shows a note's page; the client's print-page window by default.
    std::function<bool(const QString& sURL)> MostraPagina;

    void RecalcRPS() override;
    void Emitir();
    void Imprimir();

protected:
    void NovoRps() override;

private:
    void ofereceImpressao();
    IJanelasNFSeZv& m_janelas;
    IMensagens* m_mensagens;
};
