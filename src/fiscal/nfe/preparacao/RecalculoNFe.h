#pragma once
// A line's values recomputed from its quantity, price, shares and the rates already on it, and
// the ICMS columns its situation does not use cleared. Nothing here reads the tax registers but
// the two ICMS rates the ST and the interstate data take (TRegrasICMSNFe).
//
// Nothing is rounded here but what the columns keep (TRegistroNFe rounds to the column's scale)
// and the interstate sharing (Texto::RoundTo2). A percentage amount whose base or rate is 0 is 0,
// never the amount an earlier value left; an ST amount below 0 (own ICMS above the ST ICMS) is 0.
// The line is left changed and unsaved: the line's save (TPrepNFe::GravaProduto/GravaServico)
// writes it.
#include <QString>

class TPrepNFe;
class TRegistroNFe;

class TRecalculoNFe {
public:
    explicit TRecalculoNFe(TPrepNFe& prep) : m_prep(prep) {}

    // Gross value, PIS/COFINS (+ST), CIDE, IPI, interstate data and the ICMS of the line's
    // situation, after TributosDoDia; nothing while bNaoRecalcProd is set.
    void RecalculaProd(TRegistroNFe& linha);
    // The taxes the reform ends or zeroes on the document's day (TransicaoTributos), whatever the
    // line's rates were typed or kept from an earlier day: from the contributions' extinction its
    // PIS and COFINS as the note carries them (TRegrasPisCofinsNFe::Extingue); from the IPI's zero
    // rates, outside the Zona Franca's exception (the product's own IPI row marked so), no IPI
    // rate, value per unit nor amount. What the user is told of the line when it took a value off
    // it; empty when it took none.
    QString TributosDoDia(TRegistroNFe& linha);
    // Whether the line's product keeps its IPI from the day of its zero rates: its own IPI row
    // (not the standard one) marks its industrialisation as incentivised in the Zona Franca de
    // Manaus.
    bool IpiZonaFranca(const TRegistroNFe& linha);
    // Gross value, PIS/COFINS (+ST) and ISSQN of a service line, after TributosDoDia; on an
    // NFC-e only when the line's CM_CALC_AUTO is "S".
    void RecalculaSV(TRegistroNFe& linha);
    // The ST base, rate and amount of a product line from dBase, with the rates of the line's
    // states (TRegrasICMSNFe::DevolveAlqIcmsST, DevolveAlqIcmsInterEstadual).
    void ReCalculaICMSST(TRegistroNFe& linha, double dBase);
    // The same with the two rates given.
    void ReCalculaICMSST(TRegistroNFe& linha, double dBase, double dAlqST, double dAlqInter);
    // The destination's and origin's shares and the poverty fund of an interstate line; the
    // destination's share is the law's for the document's year (PartilhaInterestadual).
    void RecalcICMSInter(TRegistroNFe& linha);
    // The destination state's share (%) of the interstate difference to a final consumer who pays
    // no ICMS, by the year it counts from: 40 up to 2016, 60 in 2017, 80 in 2018, 100 from 2019.
    static int PartilhaInterestadual(int iAno);
    // The year a line's share counts from: the document's date; for a document other than a
    // normal one, or a line with a goods-return CFOP, the referenced document's (from its key)
    // when it names one.
    int AnoDaPartilha(const TRegistroNFe& linha) const;
    // Zero into the ICMS columns the line's CST or CSOSN does not use (NF-e lines).
    void VerificaICMS(TRegistroNFe& linha);
    // After a product line's post: when the line's NCM differs from its catalogue product's, asks
    // whether to copy it to the catalogue and does on a Yes. True when the catalogue was changed.
    bool PerguntaNCM(const TRegistroNFe& linha);

    // The situation code as the clean-up and the recompute read it: the CSOSN as text when the
    // line's CM_REG_TRI is "S" (an NFC-e line keeps it in CM_CST), else CM_CST; empty when none.
    QString SituacaoICMS(const TRegistroNFe& linha) const;

private:
    void RecalculaPisCofins(TRegistroNFe& linha, double dBase);
    void ICMSProprio(TRegistroNFe& linha);
    // CST 60 and CSOSN 500: the ST retained earlier in proportion to a quantity changed.
    void RetidoNaQuantidade(TRegistroNFe& linha);
    // CST 51: the operation's ICMS, the deferred part (CM_PERC_ICMS_DIF of it) and the rest due.
    void ICMSDiferido(TRegistroNFe& linha);
    void BaseReduzida(TRegistroNFe& linha, double dBase);

    TPrepNFe& m_prep;
};
