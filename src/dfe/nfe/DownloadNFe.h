#pragma once
// The download request downloadNFe (up to 10 keys of NF-e issued to the company) and its reply
// retDownloadNFe: each retNFe carries the authorised document, plain or as Base64 of a gzip
// stream (whole, or the NF-e and its protocol apart).
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Gerador.h"
#include "dfe/core/Leitor.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

struct TChavesCollectionItem {
    QString chNFe;
};

class TDownloadNFe {
public:
    static constexpr int kMaximoChaves = 10;

    TGerador Gerador;
    zvConversao::TpcnTipoAmbiente tpAmb = zvConversao::TpcnTipoAmbiente::taHomologacao;
    QString CNPJ;
    QList<TChavesCollectionItem> Chaves;
    QString Versao = QStringLiteral("1.00");

    // True when the writer raised no alert; every key is written even when there are too many.
    bool GerarXML();
    QString ObterNomeArquivo() const;
};

struct TRetNFeCollectionItem {
    QString chNFe;
    int cStat = 0;
    QString xMotivo;
    QByteArray procNFe; // the authorised document (nfeProc)
    QDateTime dhEmi;
    QByteArray NFeZip, ProtNFeZip; // the inflated NF-e and protocol
};

class TRetDownloadNFe {
public:
    TLeitor Leitor;
    QString versao;
    zvConversao::TpcnTipoAmbiente tpAmb = zvConversao::TpcnTipoAmbiente::taHomologacao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QDateTime dhResp;
    QList<TRetNFeCollectionItem> retNFe;
    QByteArray XML; // the whole reply as received

    // False when Leitor.Arquivo holds no retDownloadNFe or anything in it does not decode.
    bool LerXml();
    bool LerXMLFromFile(const QString& CaminhoArquivo);
};
