#pragma once
// How PIS, PIS-ST, COFINS and COFINS-ST are worked out for services in fiscal documents: four
// standard rows (one per tax, for the services whose standard flag is "S") and four per-service
// tables (one row per service, CM_COD_SV). They are the products' design on the services' tables
// (taxes/PisCofins.h, TPisCofins::VariantesServicos): the situation is chosen in all eight, the
// row belongs to a service still in TAB_CAD_SV ("Esse serviço não existe no cadastro."), and a new
// row that another station stored meanwhile is refused ("Essa definição já foi salva em outra
// estação. ...") rather than taking this one's values. Their dialogs (TFrmPISPadraoSV ...) are
// the taxes' window on those rows, opened by class name.
#include "taxes/PisCofins.h"

#include <QList>

class TDMPrincipal;

enum class TMembroPisCofinsSV {
    PISPadrao,
    PISSTPadrao,
    COFINSPadrao,
    COFINSSTPadrao,
    Pis,
    PisST,
    Cofins,
    CofinsST,
};

// The eight members in the order of their enum.
inline const QList<TDefPisCofins>& MembrosPisCofinsSV()
{
    return TPisCofins::VariantesServicos();
}
inline const TDefPisCofins& DefPisCofinsSV(TMembroPisCofinsSV membro)
{
    return MembrosPisCofinsSV().at(static_cast<int>(membro));
}

class TPisCofinsSV : public TPisCofins {
public:
    TPisCofinsSV(TDMPrincipal& principal, TMembroPisCofinsSV membro) : TPisCofins(principal, DefPisCofinsSV(membro)) {}

    TLinhaTributo& Cadastro() { return Linha(); }
};
