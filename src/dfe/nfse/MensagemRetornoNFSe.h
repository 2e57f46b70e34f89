#pragma once
// One message of a provider's reply, as every reply reader lists it: its code, text and
// correction, and the RPS or note it is about when the provider names one.
#include "dfe/core/ColecaoNFe.h"
#include "dfe/nfse/NFSe.h"

#include <QString>

namespace zvnfs {

struct TMsgRetornoNFSeCollectionItem {
    QString Codigo;
    QString Mensagem;
    QString Correcao;
    TMsgRetornoIdentificacaoRps IdentificacaoRps;
    TChaveNFeRPS ChaveNFeRPS;
};
using TMsgRetornoNFSeCollection = TColecaoNFe<TMsgRetornoNFSeCollectionItem>;

} // namespace zvnfs
