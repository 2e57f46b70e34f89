#pragma once
// The distribution reply retDistDFeInt: each docZip carries one document, Base64 of its gzip
// stream; the summaries and events of interest are read out of the inflated text.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/EnumeracoesNFe.h"
#include "dfe/core/Leitor.h"
#include "dfe/core/Decimal4.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The summary of one NF-e of interest (resNFe), or what an nfeProc delivered whole gives of it.
struct TresNFe {
    QString chNFe, CNPJCPF, xNome, IE;
    QDateTime dhEmi;
    zvConversaoNFe::TpcnTipoNFe tpNF = zvConversaoNFe::TpcnTipoNFe::tnEntrada;
    TDecimal4 vNF;
    QString digVal;
    QDateTime dhRecbto;
    QString nProt;
    zvConversao::TSituacaoDFe cSitNFe = zvConversao::TSituacaoDFe::snAutorizado;
};

// The summary of one event of interest (resEvento).
struct TresEvento {
    int cOrgao = 0;
    QString CNPJCPF, chNFe;
    QDateTime dhEvento;
    zvConversao::TpcnTpEvento tpEvento = zvConversao::TpcnTpEvento::teCCe;
    int nSeqEvento = 0;
    QString xEvento;
    QDateTime dhRecbto;
    QString nProt;
};

struct TDetEventoCTe {
    QString chCTe;
    zvConversao::TpcteModal modal = zvConversao::TpcteModal::mdRodoviario;
    QDateTime dhEmi;
    QString nProt;
    QDateTime dhRecbto;
};

struct TDetEventoEmit {
    QString CNPJ, IE, xNome;
};

struct TprocEvento_DetEvento {
    QString versao, descEvento, nProt, xJust, xCorrecao;
    TDetEventoCTe CTe;
    TDetEventoEmit Emit; // "emit" is a Qt keyword
};

struct TprocEvento_RetInfEvento {
    QString Id, tpAmb, verAplic;
    int cOrgao = 0, cStat = 0;
    QString xMotivo, chNFe;
    zvConversao::TpcnTpEvento tpEvento = zvConversao::TpcnTpEvento::teCCe;
    QString xEvento;
    int nSeqEvento = 0;
    QString CNPJDest, emailDest;
    int cOrgaoAutor = 0;
    QDateTime dhRegEvento;
    QString nProt;
};

// A whole processed event delivered (procEventoNFe).
struct TprocEvento {
    QString Id;
    int cOrgao = 0;
    QString tpAmb, CNPJ, chNFe;
    QDateTime dhEvento;
    zvConversao::TpcnTpEvento tpEvento = zvConversao::TpcnTpEvento::teCCe;
    int nSeqEvento = 0;
    QString verEvento;
    TprocEvento_DetEvento detEvento;
    TprocEvento_RetInfEvento RetinfEvento;
};

struct TdocZipCollectionItem {
    QString NSU; // as received, 15 digits
    zvConversaoNFe::TSchemaNFe schema = zvConversaoNFe::TSchemaNFe::schErro;
    QByteArray InfZip; // the inflated document
    QByteArray XML;    // the recognised group with its XML declaration
    TresNFe resNFe;
    TresEvento resEvento;
    TprocEvento procEvento;
};

class TRetDistDFeInt {
public:
    TLeitor Leitor;
    QString versao, tpAmb, verAplic, xMotivo, ultNSU, maxNSU;
    int cStat = 0;
    QDateTime dhResp;
    QList<TdocZipCollectionItem> docZip;
    QByteArray XML;

    // False when the reply is no retDistDFeInt; a document that does not decode raises
    // EZvDFeException, keeping the documents read before it.
    bool LerXml();
    bool LerXMLFromFile(const QString& CaminhoArquivo);
};
