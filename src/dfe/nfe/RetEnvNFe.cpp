#include "dfe/nfe/RetEnvNFe.h"

#include "dfe/nfe/MensagemLeitura.h"

bool TretEnvNFe::LerXml()
{
    try {
        if (!MensagemNFeLegivel(Leitor.Arquivo) || Leitor.rExtrai(1, QStringLiteral("retEnviNFe")).isEmpty())
            return false;
        const TCampoMensagemNFe c{Leitor};
        versao = c.atributo("versao");
        tpAmb = c.tpAmb();
        verAplic = c.str("verAplic");
        cStat = c.inteiro("cStat");
        xMotivo = c.str("xMotivo");
        cUF = c.inteiro("cUF");
        infRec.nRec = c.str("nRec");
        infRec.dhRecbto = c.datHor("dhRecbto");
        infRec.tMed = c.inteiro("tMed");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
