#pragma once
// The service-status request consStatServ and its reply retConsStatServ.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Gerador.h"
#include "dfe/core/Leitor.h"

#include <QString>

class TConsStatServ {
public:
    TGerador Gerador;
    zvConversao::TpcnTipoAmbiente tpAmb{};
    int cUF = 0;
    QString Versao;

    // True when the writer raised no alert; the XML is written all the same.
    bool GerarXML();
    // The local time stamp yyyymmddhhnnss followed by "-ped-sta.xml".
    QString ObterNomeArquivo() const;
};

class TRetConsStatServ {
public:
    TLeitor Leitor;
    QString versao;
    zvConversao::TpcnTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    double dhRecbto = 0;
    int tMed = 0;
    double dhRetorno = 0;
    QString xObs;

    // False when Leitor.Arquivo holds no retConsStatServ or reading it failed.
    bool LerXml();
};
