#pragma once
// The work of the Betha and Ginfes control lists "CONTROLE DE NFS-E" (TFrmCtrNFSeBetha,
// TFrmCtrNFSeGinfes), on the lists' frame (TCtrNFSe): both families keep their RPS in
// TAB_RPS_BETHA, state in CM_SITU_RPS. The opening's checks and settings, then the family's client;
// "Consultar situação" runs the chain of the row's state (a cancelled one asked again, an issued
// one consulted by its RPS, a sent one by its lote and then its RPS, a prepared one sent back to
// the order), "Cancelar NFS-e" an issued note after the question, "Imprimir" its print page. The
// client writes what it learns into the row and commits it at once; a lote that came back
// ("1", "3") returns the row to "PR", committed, only while it is still "EV".
#include "fiscal/nfse/comum/CtrNFSe.h"

#include <memory>

class IJanelasNFSeZv;
class TDMPrincipal;
class TFrmNFse_Betha;

extern const TListaNFSe kListaNFSeBetha;
extern const TListaNFSe kListaNFSeGinfes;

// The right behind the lists' "Alterar situação", besides the support password.
inline constexpr int kTelaAlteraSituacaoNFSe = TCtrNFSe::kTelaModoAdm;

class TCtrNFSeBetha {
public:
    TCtrNFSeBetha(TDMPrincipal& principal, TCtrNFSe& ctr, IJanelasNFSeZv& janelas, bool bGinfes);
    ~TCtrNFSeBetha();

    // The opening after the first filter (the checks and the settings of TCtrNFSe::Abertura),
    // then the client from the company and the settings. False: the list stays without one.
    bool Abertura();
    bool TemCliente() const { return m_bPronto; }
    // The client of the list (its MostraPagina shows the print pages).
    TFrmNFse_Betha& Cliente() { return *m_cliente; }

    // "Imprimir": only an issued note.
    void Imprime(int iCodRps);
    // "Consultar situação"; false when the company check stopped it (the list is not refreshed).
    bool Consulta(int iCodRps);
    // "Cancelar NFS-e": only an issued note, after the question.
    void Cancela(int iCodRps);

private:
    bool prepara(int iCodRps, QVariantMap& linha);
    QString situacao(int iCodRps) const;
    QString consultaRps(int iCodRps);
    void ofereceImpressao(int iCodRps);
    void voltaPreparado(int iCodRps);

    TDMPrincipal& m_p;
    TCtrNFSe& m_ctr;
    std::unique_ptr<TFrmNFse_Betha> m_cliente;
    bool m_bPronto = false;
};
