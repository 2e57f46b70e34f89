#pragma once
// The consult of NF-e issued to the company, consNFeDest, and its reply retConsNFeDest: summaries
// of the documents, their cancellations and correction letters after the last NSU received.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/EnumeracoesNFe.h"
#include "dfe/core/Gerador.h"
#include "dfe/core/Leitor.h"
#include "dfe/core/Decimal4.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

class TConsNFeDest {
public:
    TGerador Gerador;
    zvConversao::TpcnTipoAmbiente tpAmb = zvConversao::TpcnTipoAmbiente::taHomologacao;
    QString CNPJ;
    zvConversaoNFe::TpcnIndicadorNFe indNFe = zvConversaoNFe::TpcnIndicadorNFe::inTodas;
    zvConversao::TpcnIndicadorEmissor indEmi = zvConversao::TpcnIndicadorEmissor::ieTodos;
    QString ultNSU; // text: NSUs have 15 digits
    QString Versao = QStringLiteral("1.01");

    bool GerarXML();
    QString ObterNomeArquivo() const;
};

// The summary of one NF-e issued to the company (distinct from the distribution's TresNFe).
struct TresNFeConsDest {
    QString NSU;
    QString chNFe;
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QDate dEmi;
    zvConversaoNFe::TpcnTipoNFe tpNF = zvConversaoNFe::TpcnTipoNFe::tnEntrada;
    TDecimal4 vNF;
    QString digVal;
    QDateTime dhRecbto;
    zvConversao::TSituacaoDFe cSitNFe = zvConversao::TSituacaoDFe::snAutorizado;
    zvConversao::TpcnSituacaoManifDest cSitConf{};
};

// A cancelled NF-e's summary has the same fields.
using TresCanc = TresNFeConsDest;

struct TresCCe {
    QString NSU;
    QString chNFe;
    QDateTime dhEvento;
    zvConversao::TpcnTpEvento tpEvento = zvConversao::TpcnTpEvento::teCCe;
    int nSeqEvento = 0;
    QString descEvento;
    QString xCorrecao;
    zvConversaoNFe::TpcnTipoNFe tpNF = zvConversaoNFe::TpcnTipoNFe::tnEntrada;
    QDateTime dhRecbto;
};

struct TRetCollectionItem {
    TresNFeConsDest resNFe;
    TresCanc resCanc;
    TresCCe resCCe;
};

class TRetConsNFeDest {
public:
    TLeitor Leitor;
    QString versao;
    zvConversao::TpcnTipoAmbiente tpAmb = zvConversao::TpcnTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QDateTime dhResp;
    zvConversao::TpcnIndicadorContinuacao indCont = zvConversao::TpcnIndicadorContinuacao::icNaoPossuiMaisDocumentos;
    QString ultNSU;
    QList<TRetCollectionItem> ret;
    QByteArray XML; // the whole reply as received

    // False when Leitor.Arquivo holds no retConsNFeDest or reading it failed; a reply without
    // documents still leaves one empty item.
    bool LerXml();
};
