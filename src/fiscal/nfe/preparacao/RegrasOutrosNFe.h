#pragma once
// The other taxes of a line being prepared: IPI, ISSQN, fuel and CIDE, the approximate taxes
// (IBPT), the removal of a line's import and IPI data, and the document's number written back to
// its sources once it is authorised.
//
// The fill-ins only set columns of the line the caller holds; the caller saves it. A register row
// that is missing leaves the line as it was (IPI has no fill-in defaults). A base or rate of 0
// makes the amount 0, never the amount of an earlier fill-in. The removals and the approximate
// taxes save the line themselves.
#include "fiscal/nfe/preparacao/RegrasPisCofinsNFe.h"

#include <QString>

class TPrepNFe;
class TRegistroNFe;

class TRegrasOutrosNFe {
public:
    explicit TRegrasOutrosNFe(TPrepNFe& prep) : m_prep(prep) {}

    // IPI of an NF-e product line from its product's TAB_IPI_PROD row, or the first TAB_IPI_PDR
    // row when the product's CM_IPI_PDR is "S" (which has no producer's CNPJ). By value the
    // quantity is the quantity sold and the value per unit is the user's.
    void PreencheIPI(TRegistroNFe& linha);
    // Fuel data and CIDE of a product line with a TAB_PROD_CMB row; the state of consumption is
    // the party's on an NF-e, the company's on an NFC-e.
    void PreencheCombustivel(TRegistroNFe& linha);
    // ISSQN of a service line from the service (TAB_CAD_SV), taxed in the company's city; the
    // line's CM_BC_ISSQN is the caller's.
    void PreencheISSQN(TRegistroNFe& linha);

    // The approximate tax burden of a product line from TAB_NCM_IBPT (TTabIBPT::Percentual: the
    // NCM itself (8 characters) or as a prefix, shortened a character at a time down to 4;
    // national origins "0", "3", "4", "5" take the national rate, the others the imported one,
    // each plus the state's). Found: the line is saved and the user told; not found: told, and
    // nothing changes. An empty IBPT table stops after its own notice. True when the line took a
    // percentage.
    bool CarregaTribAprox(TRegistroNFe& linha, const QString& sNCM, const QString& sOrig);

    // The removals of the line page's buttons (the caller asked the user): the line's pending
    // edit saved, its import declaration (with its additions in TAB_ADICOES_II), import tax or
    // IPI columns cleared in one unit of work, and the line read again into linha. False, with
    // nothing changed, when the document may no longer be changed.
    bool LimpaCamposDI(TRegistroNFe& linha);
    bool LimpaCamposII(TRegistroNFe& linha);
    bool LimpaCamposIPI(TRegistroNFe& linha);
    bool LimpaCamposIPISV(TRegistroNFe& linha) { return LimpaCamposIPI(linha); }

    // The document's number into the orders and sales it was made from (an NF-e through its
    // TAB_CTR_DANFE rows, an NFC-e through the items of its invoice), all in one unit of work.
    // Links whose code is not above 0 are skipped; a document without a number writes nothing.
    void NumeroParaOrigens();

    // What the IPI tab shows for the line's CM_TIP_CALC_IPI (PnlIPIAliquotaPercent,
    // PnlIPIAliquotaReais, PnlTotIPI; on a service line the ...Sv panels).
    static TPaineisCalculoNFe CarregaIPI(const TRegistroNFe* linha);
    static TPaineisCalculoNFe CarregaIPISV(const TRegistroNFe* linha) { return CarregaIPI(linha); }

private:
    bool LimpaCampos(TRegistroNFe& linha, const QString& sSets, bool bAdicoes);

    TPrepNFe& m_prep;
};
