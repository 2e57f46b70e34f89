#pragma once
// The distribution request distDFeInt: documents of interest to the author, by the last NSU
// received, by one NSU or by one access key. NSUs are 15-digit numbers: they stay text.
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Gerador.h"

#include <QString>

class TDistDFeInt {
public:
    TGerador Gerador;
    QString Versao = QStringLiteral("1.01");
    zvConversao::TpcnTipoAmbiente tpAmb = zvConversao::TpcnTipoAmbiente::taHomologacao;
    int cUFAutor = 0;
    QString CNPJCPF;
    QString ultNSU;
    QString NSU;
    QString chNFe;

    // True when the writer raised no alert; the message is in Gerador.ArquivoFormatoXML, inside
    // the service call's nfeDadosMsg.
    bool GerarXML();
    QString ObterNomeArquivo() const;

    // The NSU as the 15 digits the schema wants ("123" is "000000000000123", empty is fifteen
    // zeros); ok false for text that is not up to 15 digits.
    static QString NSUComZeros(const QString& nsu, bool& ok);
};
