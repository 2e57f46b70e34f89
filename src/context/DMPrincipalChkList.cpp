// The check-list prints every document window and the launcher call; the prints themselves are
// services' (services/ImpressaoChkList.cpp).
#include "context/DMPrincipal.h"

TDMPrincipal::TImpressaoChkList& TDMPrincipal::ImpressaoChkList()
{
    static TImpressaoChkList impressao;
    return impressao;
}

bool TDMPrincipal::ChamaImpressaoChkList(const QString& sTipo, int iCodCli, bool bOrcAvulso, bool bSalvaPDF, int iCodOrc,
                                         int iCodVec, QWidget* pai)
{
    Q_UNUSED(bSalvaPDF);
    Q_UNUSED(iCodVec);
    const TImpressaoChkList& impressao = ImpressaoChkList();
    return impressao.chkList && impressao.chkList(*this, sTipo, iCodCli, bOrcAvulso, iCodOrc, pai);
}

bool TDMPrincipal::ImprimeChkPersonalizado(QWidget* pai)
{
    const TImpressaoChkList& impressao = ImpressaoChkList();
    return impressao.personalizado && impressao.personalizado(*this, pai);
}
