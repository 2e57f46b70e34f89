// The taxes the reform ends or zeroes, applied to a note of a date they no longer exist on, the
// last stage every road to the XML passes (whatever the preparation stored, and a note prepared
// before that day and sent after it):
// - PIS and COFINS (from the calendar's extinction): no PISST nor COFINSST, the totals' vPIS and
//   vCOFINS (of goods and of services) and their withholdings at zero, so the IBS/CBS base takes
//   nothing off for them. An NFC-e carries no group of either; an NF-e (model 55) carries both in
//   the form without values under the CST the calendar gives for the issuer's regime
//   (TransicaoTributos::ContribuicaoExtinta), as the authority refuses an item without them.
// - IPI (from the calendar's zero rates): each item's rate, value per unit and amount at zero,
//   save a product whose own IPI row marks its industrialisation as incentivised in the Zona
//   Franca de Manaus; what was taken off comes off vIPI and vNF.
// What the preparation stored is not changed: a note dated before that day keeps it.
#include "fiscal/nfe/emissao/MontagemNFe.h"

#include "database/Sql.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/NFe.h"
#include "taxes/TransicaoTributos.h"

#include <algorithm>

namespace {

// The item's line, when the assembly read one for it.
const TLinhaMontagemNFe* linhaTransicao(const std::vector<TLinhaMontagemNFe>& itens, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < itens.size() ? &itens[static_cast<std::size_t>(i)] : nullptr;
}

// The CST of one contribution the NF-e carries; raises the calendar's fault.
QString cstTransicao(const QDate& dEmissao, bool bSimples, const TLinhaMontagemNFe* l, const char* sColuna)
{
    const TransicaoTributos::TContribuicaoExtinta c = TransicaoTributos::ContribuicaoExtinta(
        dEmissao, QStringLiteral("NFe"), bSimples, l ? l->Aparado(sColuna) : QString());
    if (!c.sErro.isEmpty())
        throw EZvNFeException(c.sErro);
    return c.sCst;
}

void pisCofinsTransicao(const QDate& dEmissao, TNFe& nfe, const std::vector<TLinhaMontagemNFe>& itens)
{
    const bool bNFe = nfe.Ide.modelo != 65;
    if (!TransicaoTributos::PisCofinsExtintos(dEmissao, bNFe ? QStringLiteral("NFe") : QStringLiteral("NFCe")))
        return;
    const bool bSimples = nfe.Emit.CRT != TpcnCRT::crtRegimeNormal;
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        TImposto& imp = nfe.Det[i].Imposto;
        imp.PIS = TPIS{};
        imp.PISST = TPISST{};
        imp.COFINS = TCOFINS{};
        imp.COFINSST = TCOFINSST{};
        imp.bPisCofins = bNFe;
        if (!bNFe)
            continue;
        const TLinhaMontagemNFe* l = linhaTransicao(itens, i);
        bool okPis = false, okCofins = false;
        imp.PIS.CST = zvConversao::StrToCstPis(okPis, cstTransicao(dEmissao, bSimples, l, "CM_CST_PIS"));
        imp.COFINS.CST = zvConversao::StrToCstCofins(okCofins, cstTransicao(dEmissao, bSimples, l, "CM_CST_COFINS"));
    }
    nfe.Total.ICMSTot.vPIS = TDecimal4{};
    nfe.Total.ICMSTot.vCOFINS = TDecimal4{};
    nfe.Total.ISSQNtot.vPIS = TDecimal4{};
    nfe.Total.ISSQNtot.vCOFINS = TDecimal4{};
    nfe.Total.retTrib.vRetPIS = TDecimal4{};
    nfe.Total.retTrib.vRetCOFINS = TDecimal4{};
}

// Whether the line's product keeps its IPI: its own IPI row (not the standard one) marked as
// industrialised with the Zona Franca de Manaus' incentive.
bool zonaFrancaTransicao(const QSqlDatabase& db, const TLinhaMontagemNFe& l)
{
    qint64 iCodEst = 0;
    if (l.Aparado("CM_PC_SV") != QLatin1String("PC") || !l.Inteiro("CM_COD_EST", iCodEst) || iCodEst <= 0)
        return false;
    return Sql::Primeiro(db,
                         QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_PROD P JOIN TAB_IPI_PROD I ON I.CM_COD_EST = P.CM_COD_EST "
                                        "WHERE P.CM_COD_EST = ? AND COALESCE(P.CM_IPI_PDR, 'N') <> 'S' AND I.CM_IPI_ZFM = 'S'"),
                         {iCodEst})
               .toInt()
           > 0;
}

void ipiTransicao(const QSqlDatabase& db, const QDate& dEmissao, TNFe& nfe, const std::vector<TLinhaMontagemNFe>& itens)
{
    if (nfe.Ide.modelo == 65 || !TransicaoTributos::IpiZero(dEmissao, QStringLiteral("NFe")))
        return;
    qint64 iTirado = 0;
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        TIPI& ipi = nfe.Det[i].Imposto.IPI;
        if (ipi.vIPI.Bruto() == 0 && ipi.pIPI.Bruto() == 0 && ipi.vUnid.Bruto() == 0)
            continue;
        const TLinhaMontagemNFe* l = linhaTransicao(itens, i);
        if (l && zonaFrancaTransicao(db, *l))
            continue;
        iTirado += ipi.vIPI.Bruto();
        ipi.pIPI = TDecimal4{};
        ipi.vUnid = TDecimal4{};
        ipi.vIPI = TDecimal4{};
    }
    if (iTirado == 0)
        return;
    TICMSTot& t = nfe.Total.ICMSTot;
    t.vIPI = TDecimal4::DeBruto(std::max<qint64>(0, t.vIPI.Bruto() - iTirado));
    t.vNF = TDecimal4::DeBruto(t.vNF.Bruto() - iTirado);
}

} // namespace

void TMontagemNFe::TributosExtintos(const QSqlDatabase& db, const QDate& dEmissao, TNFe& nfe,
                                    const std::vector<TLinhaMontagemNFe>& itens)
{
    pisCofinsTransicao(dEmissao, nfe, itens);
    ipiTransicao(db, dEmissao, nfe, itens);
}
