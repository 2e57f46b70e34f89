#pragma once
// The administration of the NFC-e security code (CSC), admCscNFCe, and its reply retAdmCscNFCe:
// consult the active codes, ask for a new one or revoke one. The codes are secrets: never logged.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Gerador.h"
#include "dfe/core/Leitor.h"

#include <QList>
#include <QString>

class TAdmCSCNFCe {
public:
    TGerador Gerador;
    QString Versao = QStringLiteral("1.00");
    zvConversao::TpcnTipoAmbiente tpAmb = zvConversao::TpcnTipoAmbiente::taHomologacao;
    zvConversao::TpcnIndOperacao indOP = zvConversao::TpcnIndOperacao::ioConsultaCSC;
    QString raizCNPJ; // the first 8 digits of the CNPJ
    int idCsc = 0;
    QString codigoCsc;

    // The code to revoke (dadosCsc) is written only for ioRevogaCSC.
    bool GerarXML();
    QString ObterNomeArquivo() const;
};

struct TRetdadosCscCollectionItem {
    int idCsc = 0;
    QString codigoCsc;
};

class TRetAdmCSCNFCe {
public:
    TLeitor Leitor;
    QString versao;
    zvConversao::TpcnTipoAmbiente tpAmb = zvConversao::TpcnTipoAmbiente::taHomologacao;
    zvConversao::TpcnIndOperacao indOP = zvConversao::TpcnIndOperacao::ioConsultaCSC;
    int cStat = 0;
    QString xMotivo;
    QList<TRetdadosCscCollectionItem> dadosCsc;

    // False when Leitor.Arquivo holds no retAdmCscNFCe or reading it failed; a reply without
    // codes still leaves one empty item.
    bool LerXml();
};
