#pragma once
// "Preparar NFS-e" of the order's output options: the order handed to the NFS-e preparation of
// the family that serves the company's city. A city without a system offers the municipality
// list; a family whose windows are not in this program yet is told unavailable with its name;
// the company's CNPJ and municipal registration are checked (EmitenteNFSe); a family not set up
// opens its settings window first; then the preparation window opens on the order's RPS: the
// one there, or a new one, also when a cancelled one is left for a new NFS-e (detached from the
// order, CM_COD_OS -1). The engine's preparation window finds the order's RPS itself.
#include "fiscal/nfse/comum/EmitenteNFSe.h"

class QWidget;
class TDMPrincipal;

class TPrepNFSeOs {
public:
    TPrepNFSeOs(TDMPrincipal& principal, QWidget* pai);

    // Where the dispatch ended.
    enum class TFim {
        SemSistema,     // city without a system: the question (and the list on Yes)
        Indisponivel,   // a family not in this program, or a name no family has
        Emitente,       // stopped at the CNPJ or the municipal registration
        SemConfiguracao, // the settings window closed without saving
        SemOrdem,       // the order is not stored
        Preparacao,     // the preparation window was shown
    };
    TFim Executa(int iCodOS);

    // The input box of the CNPJ and the registration; by default one over the window.
    EmitenteNFSe::PedeTexto PedeTexto;
    // The RPS row the preparation was opened on (-1: a new one); for the callers that follow it.
    int iCodRpsAberto = -1;

private:
    TDMPrincipal& m_p;
    QWidget* m_pai;
};
