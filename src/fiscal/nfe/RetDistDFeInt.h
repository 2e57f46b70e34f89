#pragma once
// The distribution reply retDistDFeInt: each docZip carries one document, Base64 of its gzip
// stream; the summaries and events of interest are read out of the inflated text.
#include "fiscal/core/EnumeracoesNFe.h"
#include "fiscal/core/Leitor.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct TresNFeDist {
    QString chNFe, CNPJCPF, xNome, IE, digVal, nProt;
};

struct TresEventoDist {
    QString CNPJCPF, chNFe, tpEvento, xEvento, nProt;
    int cOrgao = 0;
    int nSeqEvento = 0;
};

struct TdocZipCollectionItem {
    QString NSU; // as received, 15 digits
    zvConversaoNFe::TSchemaNFe schema = zvConversaoNFe::TSchemaNFe::schErro;
    QByteArray InfZip; // the inflated document
    QByteArray XML;    // the recognised group with its XML declaration
    TresNFeDist resNFe;
    TresEventoDist resEvento;
};

class TRetDistDFeInt {
public:
    TLeitor Leitor;
    QString versao, tpAmb, verAplic, xMotivo, ultNSU, maxNSU;
    int cStat = 0;
    QList<TdocZipCollectionItem> docZip;
    QByteArray XML;

    // False when the reply is no retDistDFeInt; a document that does not decode raises
    // EZvDFeException, keeping the documents read before it.
    bool LerXml();
    bool LerXMLFromFile(const QString& CaminhoArquivo);
};
