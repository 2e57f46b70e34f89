#pragma once
// The reader of a send-batch reply (asynchronous or synchronous send), in any provider's dialect,
// into one record: batch number, reception date, protocol, the raw success text, the messages,
// the São Paulo batch data and the keys of the notes made from the batch. The sending operations
// judge it: a protocol means accepted (São Paulo: Sucesso "true").
//
// Leitor.Arquivo is the reply in 8 bits, as TLeitor::TextoDeArquivo gives the bytes received;
// LerXml replaces it by its cleaned copy; the caller keeps the text as received. A
// reply that is empty, not XML (an HTML error page) or in which nothing of a send reply was found
// gives false with MsgErro naming the provider and the operation; a reading error keeps what was
// read before it.
#include "dfe/core/ColecaoNFe.h"
#include "dfe/core/Leitor.h"
#include "dfe/nfse/MensagemRetornoNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QString>

namespace zvnfs {

using TMsgRetornoEnvCollectionItem = TMsgRetornoNFSeCollectionItem;
using TMsgRetornoEnvCollection = TMsgRetornoNFSeCollection;

struct TChaveNFeRPSCollectionItem {
    TChaveNFeRPS ChaveNFeRPS;
};
using TChaveNFeRPSCollection = TColecaoNFe<TChaveNFeRPSCollectionItem>;

struct TInfRec {
    QString NumeroLote;
    double DataRecebimento = 0; // days from 30/12/1899; 0 when the reply gives none
    QString Protocolo;
    QString Sucesso; // the provider's raw success flag or status
    TMsgRetornoEnvCollection MsgRetorno;
    TInformacoesLote InformacoesLote; // São Paulo city only
    TChaveNFeRPSCollection ListaChaveNFeRPS;
};

class TretEnvLote {
public:
    bool LerXml();

    // The variants, each over the cleaned Leitor.Arquivo; LerXml picks one by Provedor.
    bool LerXml_ABRASF();
    bool LerXml_proISSDSF();
    bool LerXml_proCTA();
    bool LerXml_proEquiplano();
    bool LerXML_proFriburgo();
    bool LerXml_proInfisc();
    bool LerXml_proEL();
    bool LerXml_proNFSeBrasil();
    bool LerXml_proGoverna();
    bool LerXml_proCONAM();
    bool LerXml_proSP();

    TLeitor Leitor;
    TInfRec InfRec;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    QString Operacao = QStringLiteral("Enviar Lote"); // for the messages
    QString MsgErro;

private:
    bool m_achou = false; // whether the variant found anything of its reply
};

} // namespace zvnfs
