#include "dfe/nfe/NFe.h"

#include "core/Utf8.h"

QString TInfNFe::GetVersaoStr() const
{
    if (Versao <= 0)
        return QStringLiteral("versao=\"2.00\"");
    // QString::number never follows the locale: the separator is always a point.
    return QStringLiteral("versao=\"%1\"").arg(QString::number(Versao, 'f', 2));
}

QString TveicProd::GetCombDescricao() const
{
    static const char* const descricoes[] = {
        "01 - ALCOOL", "02 - GASOLINA", "03 - DIESEL", "04 - GASOGENIO", "05 - GAS METANO",
        "06 - ELETRICO/FONTE INTERNA", "07 - ELETRICO/FONTE EXTERNA",
        "08 - GASOL/GAS NATURAL COMBUSTIVEL", "09 - ALCOOL/GAS NATURAL COMBUSTIVEL",
        "10 - DIESEL/GAS NATURAL COMBUSTIVEL", "11 - VIDE/CAMPO/OBSERVACAO",
        "12 - ALCOOL/GAS NATURAL VEICULAR", "13 - GASOLINA/GAS NATURAL VEICULAR",
        "14 - DIESEL/GAS NATURAL VEICULAR", "15 - GAS NATURAL VEICULAR", "16 - ALCOOL/GASOLINA",
        "17 - GASOLINA/ALCOOL/GAS NATURAL", "18 - GASOLINA/ELETRICO"};
    bool ok = false;
    const int codigo = tpComb.trimmed().toInt(&ok);
    if (ok && codigo >= 1 && codigo <= 18)
        return s(descricoes[codigo - 1]);
    return tpComb;
}

TNFe::TNFe()
{
    Emit.EnderEmit.cPais = 1058;
    Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    Dest.EnderDest.cPais = 1058;
    Dest.EnderDest.xPais = QStringLiteral("BRASIL");
}

void TNFe::Assign(const TNFe& origem)
{
    if (&origem == this)
        return;
    infNFe.Assign(origem.infNFe);
    Ide.Assign(origem.Ide);
    Emit.Assign(origem.Emit);
    Avulsa.Assign(origem.Avulsa);
    Dest.Assign(origem.Dest);
    Retirada.Assign(origem.Retirada);
    Entrega.Assign(origem.Entrega);
    autXML.Assign(origem.autXML);
    Det.Assign(origem.Det);
    Total.Assign(origem.Total);
    Transp.Assign(origem.Transp);
    Cobr.Assign(origem.Cobr);
    pag.Assign(origem.pag);
    infIntermed.Assign(origem.infIntermed);
    InfAdic.Assign(origem.InfAdic);
    exporta.Assign(origem.exporta);
    compra.Assign(origem.compra);
    cana.Assign(origem.cana);
    infRespTec.Assign(origem.infRespTec);
    infNFeSupl.Assign(origem.infNFeSupl);
    signature.Assign(origem.signature);
    procNFe.Assign(origem.procNFe);
}
