#pragma once
// The work of "CONTROLE DE NFS-E SIGCORP" (TFrmCtrNFSeSigCorp), on the lists' frame: the RPS of
// TAB_RPS_SIGCORP, state in CM_STA_TUS. "Consultar situação" asks the city about the note by its
// number and sets the row "EM" or "CA" as the city says, committed; "Cancelar NFS-e" asks the
// reason and the taker's address for the city's notice; "Imprimir" offers the program's page or
// the browser; "Configurações" makes the client again with the new settings, password included.
#include "fiscal/nfse/comum/CtrNFSe.h"

#include <memory>

enum class TTransicaoRpsNFSe;
class IJanelasNFSeZv;
class TDMPrincipal;
class TFrmNFse_SigCorp;

extern const TListaNFSe kListaNFSeSigCorp;

class TCtrNFSeSigCorp {
public:
    TCtrNFSeSigCorp(TDMPrincipal& principal, TCtrNFSe& ctr, IJanelasNFSeZv& janelas);
    ~TCtrNFSeSigCorp();

    // A new client from the company and the settings (on show and after "Configurações").
    void CriaCliente();
    TFrmNFse_SigCorp& Cliente() { return *m_cliente; }

    void Imprime(int iCodRps);
    // False when the company check stopped it (the list is not refreshed).
    bool Consulta(int iCodRps);
    // False when it stopped before the call without refreshing (no address given).
    bool Cancela(int iCodRps);

private:
    QString estado(int iCodRps) const;
    // The row's state set, committed; false when it had it already.
    bool defineEstado(int iCodRps, TTransicaoRpsNFSe t);

    TDMPrincipal& m_p;
    TCtrNFSe& m_ctr;
    IJanelasNFSeZv& m_janelas;
    std::unique_ptr<TFrmNFse_SigCorp> m_cliente;
};
