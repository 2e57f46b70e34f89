/*
 * GerarXML empties the formatted XML and answers false; the file name comes from the lot number,
 * so idLote 12 gives "12-cce.xml".
 */
#include "fiscal/nfe/CCeNFe.h"

bool TCCeNFe::GerarXML()
{
    Gerador.ArquivoFormatoXML.clear();
    return false;
}

QString TCCeNFe::ObterNomeArquivo() const
{
    return QString::number(idLote) + QStringLiteral("-cce.xml");
}
