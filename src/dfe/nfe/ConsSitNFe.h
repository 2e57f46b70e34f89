#pragma once
// The situation request consSitNFe and its reply retConsSitNFe, with the authorisation protocol
// and the old-style cancellation (retCancNFe) it may carry.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Gerador.h"
#include "dfe/core/Leitor.h"
#include "dfe/nfe/ProcNFe.h"
#include "dfe/nfe/RetEventoNFe.h"

#include <QList>

#include <QString>

class TConsSitNFe {
public:
    TGerador Gerador;
    zvConversao::TpcnTipoAmbiente tpAmb{};
    QString chNFe;
    QString Versao;

    bool GerarXML();
    // The digits of chNFe followed by "-ped-sit.xml".
    QString ObterNomeArquivo() const;
};

class TRetCancNFe {
public:
    TLeitor Leitor;
    QString versao;
    zvConversao::TpcnTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    QString chNFE;
    double dhRecbto = 0;
    QString nProt;

    // False when Leitor.Arquivo holds no infCanc or reading it failed.
    bool LerXml();
};

struct TRetEventoNFeCollectionItem {
    TRetEventoNFe RetEventoNFe;
};

class TRetConsSitNFe {
public:
    TLeitor Leitor;
    QString versao;
    zvConversao::TpcnTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    double dhRecbto = 0;
    QString chNfe;
    TProcNFe protNFe;
    TRetCancNFe retCancNFe;
    QList<TRetEventoNFeCollectionItem> procEventoNFe; // the events attached, replaced by every read
    QString nRec;
    QString XMLprotNFe;

    // False when Leitor.Arquivo holds no retConsSitNFe or reading it failed. May be read again:
    // the protocol and the cancellation are filled only under the codes that carry them.
    bool LerXml();
};
