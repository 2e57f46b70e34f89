#pragma once
// The reader of the open-session reply of the providers that work in sessions (EL): the session
// hash and the messages. For any other provider it reads nothing and gives false.
//
// Leitor.Arquivo is the reply in 8 bits, as TLeitor::TextoDeArquivo gives the bytes received;
// LerXml replaces it by its cleaned copy. A reply that is empty, not XML or of no
// known form gives false with MsgErro naming the provider and the operation.
#include "dfe/core/ColecaoNFe.h"
#include "dfe/core/Leitor.h"
#include "dfe/nfse/MensagemRetornoNFSe.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QString>

namespace zvnfs {

using TMsgRetornoAbreSessaoCollectionItem = TMsgRetornoNFSeCollectionItem;
using TMsgRetornoAbreSessaoCollection = TMsgRetornoNFSeCollection;

struct TInfAbrirSessao {
    QString HashIdent;
    TMsgRetornoAbreSessaoCollection MsgRetorno;
};

class TretAbrirSessao {
public:
    bool LerXml();
    bool LerXML_proEL();

    TLeitor Leitor;
    TInfAbrirSessao InfAbrirSessao;
    TnfseProvedor Provedor = TnfseProvedor::proNenhum;
    QString Operacao = QString::fromUtf8("Abrir Sessão");
    QString MsgErro;

private:
    bool m_achou = false; // whether the variant found anything of its reply
};

} // namespace zvnfs
