#pragma once
// The readers of the cancellation and substitution replies, in any provider's dialect. A
// cancellation counts as accepted by InfCanc.DataHora (not 0) or Sucesso "S"; the messages alone
// do not refuse it.
//
// Leitor.Arquivo is the reply in 8 bits, as TLeitor::TextoDeArquivo gives the bytes received;
// LerXml replaces it by its cleaned copy. A reply that is empty, not XML or in which
// nothing of the operation's reply was found gives false with MsgErro naming the provider and the
// operation; the families without a reply of that kind read nothing and give false.
#include "dfe/core/ColecaoNFe.h"
#include "dfe/core/Leitor.h"
#include "dfe/nfse/MensagemRetornoNFSe.h"
#include "dfe/nfse/NFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QString>

namespace zvnfs {

using TMsgRetornoCancCollectionItem = TMsgRetornoNFSeCollectionItem;
using TMsgRetornoCancCollection = TMsgRetornoNFSeCollection;

struct TNotasCanceladasCollectionItem {
    QString NumeroNota;
    QString CodigoVerficacao;
    QString InscricaoMunicipalPrestador;
};
using TNotasCanceladasCollection = TColecaoNFe<TNotasCanceladasCollectionItem>;

struct TInfCanc {
    TPedidoCancelamento Pedido; // the request as the reply echoes it
    double DataHora = 0;        // days from 30/12/1899; 0 when not cancelled
    QString Confirmacao;
    QString Sucesso;
    QString Protocolo; // the cancellation request's protocol (Agili)
    QString MsgCanc;   // the provider's cancellation text (Ginfes)
    TMsgRetornoCancCollection MsgRetorno;
    TNotasCanceladasCollection NotasCanceladas;
    TInformacoesLote InformacoesLote; // São Paulo city only
};

class TretCancNFSe {
public:
    bool LerXml();

    bool LerXml_ABRASF();
    bool LerXml_proISSDSF();
    bool LerXML_proEquiplano();
    bool LerXml_proInfisc();
    bool LerXml_proEL();
    bool LerXml_proNFSeBrasil();
    bool LerXml_proSP();
    bool LerXml_proCONAM();
    bool LerXML_proEGoverneISS();
    bool LerXml_proGoverna();

    // Whether the city accepted the cancellation: a date came back, or Sucesso "S".
    bool Cancelada() const;

    TLeitor Leitor;
    TInfCanc InfCanc;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    QString VersaoXML;
    QString Operacao = QStringLiteral("Cancelar NFSe");
    QString MsgErro;

private:
    bool m_achou = false; // whether the variant found anything of its reply
};

using TMsgRetornoSubsCollectionItem = TMsgRetornoNFSeCollectionItem;
using TMsgRetornoSubsCollection = TMsgRetornoNFSeCollection;
using TNotaSubstituidoraCollectionItem = TNotasCanceladasCollectionItem;
using TNotaSubstituidoraCollection = TNotasCanceladasCollection;

class TretSubsNFSe {
public:
    bool LerXml();

    bool LerXml_ABRASF();
    bool LerXml_proISSDSF();
    bool LerXML_proEquiplano();
    bool LerXML_proInfisc();
    bool LerXML_proEL();
    bool LerXml_proNFSeBrasil();

    TLeitor Leitor;
    TMsgRetornoSubsCollection MsgRetorno;
    TNotaSubstituidoraCollection NotaSubstituidora; // no provider's reply fills it
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    QString Operacao = QStringLiteral("Substituir NFSe");
    QString MsgErro;

private:
    bool m_achou = false; // whether the variant found anything of its reply
};

} // namespace zvnfs
