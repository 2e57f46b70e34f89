#pragma once
// The work of "PREPARAR NFS-e IPM" (TFrmPrepNFSeIPM) and the settings of "CONFIGURAÇÕES NFS-E IPM":
// one service order becomes one RPS row of TAB_RPS_IPM. A new RPS takes the order's text as its
// observation, the service lines' descriptions joined with ", " (149 characters at most) as its
// discrimination, the order's services discount as the unconditional discount and the services
// value as the base. "Emitir" checks the company and the taker, numbers the RPS once (atomically)
// and uploads it (TNFSeIpm); an issued RPS is consulted and offered for printing, a cancelled one
// consulted again on request, one sent whose reply was lost consulted before anything goes again.
#include "fiscal/nfse/comum/PrepNFSeFamilia.h"
#include "fiscal/nfse/IpmNFSe.h"

#include <functional>

class IJanelasNFSeZv;

namespace FamiliaIpm {
extern const TCfgFamiliaNFSe kCfg;
extern const TRpsFamiliaNFSe kRps;
// The service lines' descriptions joined with ", ", cut to 149 characters.
QString Discriminacao(const QStringList& descricoes);
// The order's text: number, vehicle and plate, and the vehicle's exit when there is one.
QString Observacao(const QString& sNumOs, const QString& sVeiculo, const QString& sPlaca, const QDate& dSaida);
} // namespace FamiliaIpm

class TPrepNFSeIpm : public TPrepNFSeFamilia {
public:
    TPrepNFSeIpm(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);

    TNFSeIpm& Cliente() { return m_cliente; }
    // Input boxes (caption, prompt, text typed): false when cancelled.
    std::function<bool(const QString& sTitulo, const QString& sPrompt, QString& sTexto)> PedeTexto;

    void RecalcRPS() override;
    void Emitir();
    void Imprimir();
    // Whether "Emitir" is enabled: not for an issued or cancelled RPS.
    bool PodeEmitir() const;
    // The values of the upload, from the row and its taker (the text cleaning included).
    TEmissaoIpm ValoresEnvio(const QString& sEmail);

protected:
    void NovoRps() override;

private:
    QString consulta();
    void gravaNumeroOrdem();
    TNFSeIpm m_cliente;
};
