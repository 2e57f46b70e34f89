#pragma once
// The reader of the replies that list issued notes (send, synchronous send, generation, batch
// consult, consult by RPS, note consult), in any provider's dialect: the reply's root among the
// known names, the batch data, each issued note read by TNFSeR into a list item of its own, and
// the provider's error, alert and fault messages.
//
// The reply is cleaned of namespace prefixes and declarations for reading only: each item's
// NFSe.XML is the note element's content as the provider sent it (its signature must still
// verify). A reply that is empty, not XML (an HTML error page) or of no known form gives false
// with MsgErro naming the provider and the operation.
#include "dfe/core/ColecaoNFe.h"
#include "dfe/core/Leitor.h"
#include "dfe/nfse/MensagemRetornoNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QString>

namespace zvnfs {

struct TLerListaNFSeCollectionItem {
    TNFSe NFSe;
    TConfirmacaoCancelamento NFSeCancelamento;
    TSubstituicaoNfse NFSeSubstituicao;
};
using TLerListaNFSeCollection = TColecaoNFe<TLerListaNFSeCollectionItem>;

struct TListaNFSe {
    TLerListaNFSeCollection CompNFSe;
    TMsgRetornoNFSeCollection MsgRetorno;
    QString Sucesso; // the success flag text of some providers ("true")
    TChaveNFeRPS ChaveNFeRPS;
};

class TRetornoNFSe {
public:
    // Reads Leitor.Arquivo (8-bit, as received) into ListaNFSe, Protocolo and Situacao; false
    // when the last note found could not be read, a provider's rule says so, or the reply is no
    // reply (MsgErro). What was read before a failure stays.
    bool LerXml();

    TLeitor Leitor;
    TListaNFSe ListaNFSe;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    bool TabServicosExt = false;
    QString Protocolo;
    QString Situacao;
    QString PathIniCidades;
    QString Operacao; // the operation the reply answers, for the messages ("Consultar Lote")
    QString MsgErro;
};

} // namespace zvnfs
