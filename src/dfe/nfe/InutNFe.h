#pragma once
// The number-voiding request inutNFe and its reply retInutNFe. A voiding tells the tax authority
// that a range of numbers of one series will never be used; a stored voiding (request, reply or
// both) can be loaded back.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Gerador.h"
#include "dfe/core/Leitor.h"

#include <QByteArray>
#include <QString>

class TRetInutNFe {
public:
    TLeitor Leitor;
    QString versao;
    QString Id;
    zvConversao::TpcnTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QString xJust;
    int cUF = 0;
    int ano = 0;
    QString CNPJ;
    int Modelo = 0;
    int Serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    double dhRecbto = 0;
    QString nProt;

    // False when Leitor.Arquivo holds neither retInutNFe nor infInut, or reading it failed.
    bool LerXml();
};

class TinutNFe {
public:
    TGerador Gerador;
    TLeitor Leitor;
    TRetInutNFe RetInutNFe;
    zvConversao::TpcnTipoAmbiente tpAmb{};
    int cUF = 0;
    int ano = 0; // four digits or two; GerarXML leaves it at two
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNFIni = 0;
    int nNFFin = 0;
    QString xJust;
    QString ID;
    QString Versao;

    // Composes ID and writes the request; true when no alert was raised.
    bool GerarXML();
    // The digits of ID followed by "-ped-inu.xml".
    QString ObterNomeArquivo() const;
    // A stored voiding from a file; false also when the file cannot be read.
    bool LerXML(const QString& CaminhoArquivo);
    // The request's fields from its infInut, the reply's into RetInutNFe; the result is the
    // reply reader's.
    bool LerXMLFromString(const QByteArray& AXML);
};
