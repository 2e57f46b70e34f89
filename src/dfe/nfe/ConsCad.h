#pragma once
// The taxpayer-registration request ConsCad and its reply retConsCad with one record per
// registration found.
#include "dfe/core/Gerador.h"
#include "dfe/core/Leitor.h"
#include "dfe/core/ColecaoNFe.h"

#include <QString>

class TConsCad {
public:
    TGerador Gerador;
    QString UF;
    QString IE;
    QString CNPJ;
    QString CPF;
    QString Versao;

    // Identifies the taxpayer by the first of IE, CNPJ and CPF that is filled.
    bool GerarXML();
};

class TInfCadCollectionItem {
public:
    QString IE;
    QString CNPJ;
    QString CPF;
    QString UF;
    int cSit = 0;
    int indCredNFe = 0;
    int indCredCTe = 0;
    QString xNome;
    QString xFant;
    QString xRegApur;
    int CNAE = 0;
    double dIniAtiv = 0;
    double dUltSit = 0;
    double dBaixa = 0;
    QString IEUnica;
    QString IEAtual;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    int CEP = 0;
};

class TInfCadCollection : public TColecaoNFe<TInfCadCollectionItem> {};

class TRetConsCad {
public:
    TLeitor Leitor;
    QString versao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    QString UF;
    QString IE;
    QString CNPJ;
    QString CPF;
    double dhCons = 0;
    int cUF = 0;
    TInfCadCollection InfCad;

    // False when Leitor.Arquivo holds no infCons or reading it failed. A read that succeeds
    // leaves at least one record (an empty one when the reply lists none); CNPJ and CPF of the
    // reply end as those of the last record.
    bool LerXML();
};
