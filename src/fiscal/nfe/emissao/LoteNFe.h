#pragma once
// The one writer of an NF-e's and NFC-e's batch status (TAB_LOTE_DANFE.CM_STA_TUS). Each named
// transition is a conditional update, the row taken only while it is in a status the transition
// may leave, with its row count checked, so that of two stations moving one document only one
// moves it; the other's move is refused, as is any move the table below does not allow (an
// authorised document back to prepared). A refusal of a row that exists is logged (the NF-e log)
// and told by false; a document without a batch row has no status to move (false, no log).
// Every write joins the caller's unit of work.
#include "core/StatusLoteNFe.h"

#include <QList>
#include <QString>

class TDMPrincipal;

// What moves a document's batch status, each to one status:
enum class TTransicaoLoteNFe {
    Envio,              // the receipt came: "EV"
    EnvioSemResposta,   // the request left and no answer came: "EV", only from "PR" or "EV"
    Autorizacao,        // the authority's protocol or verdict: "AT"
    AutorizacaoPeloXml, // support loads an authorised XML: "AT", a cancelled or DPEC one kept
    Denegacao,          // "DN"
    Cancelamento,       // the authority's cancellation: "CN" from any status
    Devolucao,          // the send voided (refused for certain, or "corrigir"): "PR" again
    ContingenciaOffline, // an NFC-e signed offline: "AO"
    ContingenciaDpec,   // authorised in DPEC contingency: "AD"
    RetornoDpec,        // a DPEC document's normal re-send refused: "AD" again
};

// What takes a document's batch row away (the document is then never sent, to be sent again):
enum class TRemocaoLoteNFe {
    NaoLocalizada,     // the authority knows neither the batch nor the key: only from "PR" or "EV"
    ConversaoProducao, // a homologation document made a production draft: any status, only while
                       // the document is still a homologation one
};

// A transition's status and the statuses it may leave (bSemStatus: also a row with none).
struct TRegraTransicaoLoteNFe {
    TStatusLoteNFe para;
    QList<TStatusLoteNFe> de;
    bool bSemStatus = false;
};
TRegraTransicaoLoteNFe RegraTransicaoLoteNFe(TTransicaoLoteNFe t);
// The transition's name in the log's words.
QString NomeTransicaoLoteNFe(TTransicaoLoteNFe t);

class TLoteNFe {
public:
    explicit TLoteNFe(TDMPrincipal& principal);

    // The document's batch row, "PR" (its key and batch number the caller took).
    void Cria(int iCodLote, qint64 iIdLote, int iCodDanfe);
    // The transition applied to the document's row: true when moved (or already there where the
    // transition may leave its own status).
    bool Passa(TTransicaoLoteNFe t, int iCodDanfe);

    bool Envia(int iCodDanfe) { return Passa(TTransicaoLoteNFe::Envio, iCodDanfe); }
    bool Autoriza(int iCodDanfe) { return Passa(TTransicaoLoteNFe::Autorizacao, iCodDanfe); }
    bool Denega(int iCodDanfe) { return Passa(TTransicaoLoteNFe::Denegacao, iCodDanfe); }
    bool Cancela(int iCodDanfe) { return Passa(TTransicaoLoteNFe::Cancelamento, iCodDanfe); }
    bool Devolve(int iCodDanfe) { return Passa(TTransicaoLoteNFe::Devolucao, iCodDanfe); }

    // The row taken away: true when it went; false when the document is in a status the removal
    // may not take (another station moved it meanwhile; logged) or has no row.
    bool Remove(TRemocaoLoteNFe r, int iCodDanfe);

    // The support's change of status by hand (the control list's menu, behind its gate, which
    // logs it): any status to the one chosen.
    bool CorrigePeloSuporte(int iCodDanfe, TStatusLoteNFe para);

    // The row's status; ok false when the document has no row or its text is no code.
    TStatusLoteNFe Status(int iCodDanfe, bool& ok) const;

private:
    bool move(int iCodDanfe, const TRegraTransicaoLoteNFe& regra, const QString& sNome);

    TDMPrincipal& m_principal;
};
