// Place-holders of the tax, totals, transport, payment and closing writers, so the writer links
// while they are built; the address adjustment already keeps foreign addresses apart.
#include "fiscal/nfe/NFeW.h"

void TNFeW::Gerar_Det_Imposto_ICMS(int) {}
void TNFeW::Gerar_Det_Imposto_IPI(int) {}
void TNFeW::Gerar_Det_Imposto_II(int) {}
void TNFeW::Gerar_Det_Imposto_PIS(int) {}
void TNFeW::Gerar_Det_Imposto_PISST(int) {}
void TNFeW::Gerar_Det_Imposto_COFINS(int) {}
void TNFeW::Gerar_Det_Imposto_COFINSST(int) {}
void TNFeW::Gerar_Det_Imposto_ISSQN(int) {}
void TNFeW::Gerar_Det_Imposto_ICMSUFDest(int) {}
void TNFeW::Gerar_Det_ImpostoDevol(int) {}
void TNFeW::Gerar_Total() {}
void TNFeW::Gerar_Total_ICMSTotal() {}
void TNFeW::Gerar_Total_ISSQNtotal() {}
void TNFeW::Gerar_Total_retTrib() {}
void TNFeW::Gerar_Transp() {}
void TNFeW::Gerar_Transp_Transporta() {}
void TNFeW::Gerar_Transp_retTransp() {}
void TNFeW::Gerar_Transp_veicTransp() {}
void TNFeW::Gerar_Transp_reboque() {}
void TNFeW::Gerar_Transp_Vol() {}
void TNFeW::Gerar_Transp_Vol_Lacres(int) {}
void TNFeW::Gerar_Cobr() {}
void TNFeW::Gerar_Cobr_Fat() {}
void TNFeW::Gerar_Cobr_Dup() {}
void TNFeW::Gerar_pag() {}
void TNFeW::Gerar_InfAdic() {}
void TNFeW::Gerar_InfAdic_obsCont() {}
void TNFeW::Gerar_InfAdic_obsFisco() {}
void TNFeW::Gerar_InfAdic_procRef() {}
void TNFeW::Gerar_exporta() {}
void TNFeW::Gerar_compra() {}
void TNFeW::Gerar_cana() {}
void TNFeW::Gerar_forDia() {}
void TNFeW::Gerar_deduc() {}

// Fills the three output references from the v-prefixed inputs for a domestic address, or from the
// foreign constants otherwise. With cPais 1058, vxUF "SP" and vxMun "Campinas" pass through
// unchanged; with another code those inputs are ignored.
void TNFeW::AjustarMunicipioUF(QString& xUF, QString& xMun, int& cMun, int cPais, const QString& vxUF,
                               const QString& vxMun, int vcMun)
{
    // 1058 is the country code that NotaFiscal's constructor sets together with "BRASIL". A cPais
    // left at 0 therefore counts as foreign.
    const bool exterior = cPais != 1058;
    // State, city name and city code switch on the same flag, so a foreign address cannot end up
    // with a Brazilian city code beside the foreign state.
    xUF = exterior ? QString::fromLatin1(UFExterior) : vxUF;
    xMun = exterior ? QString::fromLatin1(xMunExterior) : vxMun;
    cMun = exterior ? cMunExterior : vcMun;
}

// Hands the name back as given, so an empty name stays empty; the two unnamed arguments have no
// influence on the result.
QString TNFeW::ObterNomeMunicipio(const QString& xMun, const QString&, int)
{
    return xMun;
}
