#pragma once
// The batch-sending reply retEnviNFe with its receipt infRec.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Leitor.h"

#include <QString>

class TInfREC {
public:
    QString nRec;
    double dhRecbto = 0;
    int tMed = 0;
};

class TretEnvNFe {
public:
    TLeitor Leitor;
    QString versao;
    zvConversao::TpcnTipoAmbiente tpAmb{};
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
    TInfREC infRec;

    // False when Leitor.Arquivo holds no retEnviNFe or reading it failed. A protocol of a
    // synchronous answer is not read here.
    bool LerXml();
};
