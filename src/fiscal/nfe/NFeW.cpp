#include "fiscal/nfe/NFeW.h"

#include "fiscal/core/Rotinas.h"

TNFeW::TNFeW(TNFe& nfe) : FNFe(nfe)
{
    // These groups open with attributes or a namespace: they do not change the path in alerts.
    FGerador.FIgnorarTagNivel = QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
}

QString TNFeW::ObterNomeArquivo() const
{
    return ZvUtil::OnlyDigits(FNFe.infNFe.ID) + QStringLiteral("-nfe.xml");
}

bool TNFeW::GerarXml()
{
    FGerador.ListaDeAlertas.clear();
    FGerador.ArquivoFormatoXML.clear();
    FGerador.ArquivoFormatoTXT.clear();
    return FGerador.ListaDeAlertas.isEmpty();
}
