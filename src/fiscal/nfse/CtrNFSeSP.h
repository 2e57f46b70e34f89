#pragma once
// The work of "CONTROLE DE NFS-e PAULISTANA" (TFrmCtrNFSESP), on the lists' frame: the São Paulo
// RPS of a period (rows without a day in every one) or of an order number, their situation words,
// the consult of a sent RPS (its number and code fetched, "EMT"), the cancel of an issued note at
// the city ("CAN", written only over "EMT"), its print page and its link by e-mail. The list is
// read only; states change only through these actions.
#include "fiscal/nfse/comum/CtrNFSe.h"
#include "fiscal/nfse/JanelasNFSeZv.h"

#include <QString>

#include <functional>
#include <memory>

class IMensagens;
class TDMPrincipal;
class TPrepNFSeSP;

// TAB_CAD_NFSE, its codes "PRE", "ENV", "EMT", "CAN"; no administrative menu.
extern const TListaNFSe kListaNFSeSP;

class TCtrNFSeSP {
public:
    TCtrNFSeSP(TDMPrincipal& principal, IJanelasNFSeZv& janelas, IMensagens* mensagens = nullptr);
    ~TCtrNFSeSP();

    // Opens the print page (by default TFrmImpNFSE by class name).
    std::function<void(const QString& sURL)> AbrePagina;

    // "Consultar Situação": a sent or issued RPS asked again. A sent one that came back issued
    // is stored "EMT" with its number and code; either way the print page is shown. True when
    // the city answered with the note.
    bool Consulta(int iCodRps);
    // "Cancelar": only an issued note, after the question; true when the city cancelled it.
    bool Cancela(int iCodRps);
    // "Imprimir" > "No sistema" / "No navegador": only an issued note, its codes fetched first
    // when missing.
    bool Imprime(int iCodRps, bool bNavegador = false);
    // The link of an issued note's print page by e-mail ("Olá," … "LINK:" + the address … "Att.").
    // The send reports its own failures. True when the server took it.
    bool EnviaEmail(int iCodRps, const QString& sPara);

private:
    IMensagens& msg();
    std::unique_ptr<TPrepNFSeSP> prep(int iCodRps);
    // The row when issued, else null after sAviso.
    std::unique_ptr<TPrepNFSeSP> emitida(int iCodRps, const QString& sAviso);
    TDMPrincipal& m_p;
    IJanelasNFSeZv& m_janelas;
    IMensagens* m_msg;
};
