#pragma once
// The reader of a batch-situation reply, in any provider's dialect: the batch number, the
// situation code as the consult judges it ("2" still being processed, "1" for Equiplano and EL;
// ABRASF: "Erro" for a message other than "E92" or a SOAP fault, "2" for "E92"), the raw success
// text, the messages (with the note key and status of Infisc) and the São Paulo batch data.
//
// Leitor.Arquivo is the reply in 8 bits, as TLeitor::TextoDeArquivo gives the bytes received;
// LerXml replaces it by its cleaned copy. A reply that is empty, not XML or in which
// nothing of a situation reply was found gives false with MsgErro naming the provider and the
// operation (ISSDSF and NFSeBrasil have no situation reply: false, nothing read).
#include "dfe/core/ColecaoNFe.h"
#include "dfe/core/Leitor.h"
#include "dfe/nfse/MensagemRetornoNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QString>

namespace zvnfs {

struct TMsgRetornoSitCollectionItem : TMsgRetornoNFSeCollectionItem {
    QString chvAcessoNFSe; // the note's access key (Infisc)
    QString sit;           // the note's raw status code (Infisc)
};
using TMsgRetornoSitCollection = TColecaoNFe<TMsgRetornoSitCollectionItem>;

struct TInfSit {
    QString NumeroLote;
    QString Situacao;
    QString Sucesso;
    TMsgRetornoSitCollection MsgRetorno;
    TInformacoesLote InformacoesLote; // São Paulo city only
};

class TretSitLote {
public:
    bool LerXml();

    bool LerXml_ABRASF();
    bool LerXml_proCONAM();
    bool LerXml_proISSDSF();
    bool LerXML_proEquiplano();
    bool LerXML_proInfisc();
    bool LerXML_proEL();
    bool LerXml_proNFSeBrasil();
    bool LerXml_proSP();

    TLeitor Leitor;
    TInfSit InfSit;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    QString Operacao = QString::fromUtf8("Consultar Situação do Lote");
    QString MsgErro;

private:
    bool m_achou = false; // whether the variant found anything of its reply
};

// The situation code of a batch the provider is still processing: "1" for Equiplano and EL, "2"
// for every other provider.
QString SituacaoEmProcessamento(TnfseProvedor Provedor);

} // namespace zvnfs
