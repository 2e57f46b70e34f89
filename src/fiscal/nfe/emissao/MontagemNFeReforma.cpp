// The consumption-tax reform's groups of both models: each item's IBSCBS at the rates of the
// emission's year and the item's codes, the note's IBSCBSTot and vNFTot, and the totals kept with
// the header for the lists.
//
// From the calendar's first day of the groups (2026); the Simples Nacional's issuer, until the
// calendar's day of its own groups (taxes/IbsCbsSimples: gTribSN, the CBS inside its DAS), fills
// the regular group as the regular one does, and from then by that rule's matrix (a return
// mirrors the group of the item it returns). The item's codes: the line's own (a
// return carries those of the item it returns), else the product's situation row of the line's
// ICMS code, else the ordinary sale's 000/000001. vBC: vProd + vFrete + vSeg + vOutro + vII - vDesc
// - vPIS - vCOFINS - vICMS - vICMSUFDest - vFCP - vFCPUFDest - vISSQN of the item (a service's
// value is its vProd). vNF stays what the customer pays, as the payments give it; vNFTot is vNF
// with the regular IBS and CBS (the Simples' gTribSN is inside the price).
#include "fiscal/nfe/emissao/MontagemNFe.h"

#include "core/Calendario.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "dfe/core/ZvDFeException.h"
#include "database/Sql.h"
#include "dfe/core/Leitor.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NFeR.h"
#include "taxes/IbsCbs.h"
#include "taxes/IbsCbsSimples.h"

namespace {

// The model's four decimals to the cent, the half cent away from zero.
TCentavos centavosReforma(const TDecimal4& v)
{
    return TCentavos::DeCentavos(v.Bruto()).Divide(100);
}

// Whether the groups are written on a note of that model and day: the calendar's rule.
bool comReforma(int iModelo, const QDate& dEmissao)
{
    return Calendario::EmVigor(QStringLiteral("ibscbs.grupo.escrito"), iModelo == 65 ? QStringLiteral("NFCe") : QStringLiteral("NFe"),
                               dEmissao);
}

// The note a return refers to, as the shop holds it: a supplier's note of an entry (its XML
// kept with the entry, whose lines name the note's items) or one the shop issued.
struct TReferidaReforma {
    QString sChave;
    std::function<int(int)> itemDaEntrada; // an entry's: its line's item number of a product
    TNFe nfe;
    bool bLida = false;
};

TReferidaReforma referidaReforma(const QSqlDatabase& db, const TNFe& nfe, int iCodCab)
{
    TReferidaReforma r;
    if (nfe.Ide.finNFe != TpcnFinalidadeNFe::fnDevolucao)
        return r;
    for (int i = 0; i < nfe.Ide.NFref.Count() && r.sChave.isEmpty(); ++i)
        r.sChave = nfe.Ide.NFref[i].refNFe.trimmed();
    if (r.sChave.size() != 44)
        return r;
    QByteArray xml;
    if (TMontagemNFe::EntradaReferida)
        if (std::optional<TMontagemNFe::TEntradaReferidaNFe> e = TMontagemNFe::EntradaReferida(db, r.sChave)) {
            xml = e->xml;
            r.itemDaEntrada = e->item;
        }
    if (xml.isEmpty())
        xml = Sql::Primeiro(db, QStringLiteral("SELECT FIRST 1 CM_XML_ENTRG FROM TAB_CAB_DANFE WHERE CM_CHA_VE_NFE = ? AND "
                                               "CM_COD_DANFE <> ?"),
                            {r.sChave, iCodCab})
                  .toByteArray();
    if (xml.isEmpty())
        return r;
    try {
        TNFeR leitor(r.nfe);
        leitor.Leitor().Arquivo = TLeitor::TextoDeArquivo(xml);
        r.bLida = leitor.LerXml();
    } catch (const EZvDFeException&) {
        r.bLida = false;
    }
    return r;
}

// The referred note's item a return line returns: the entry line of its product names it; in a
// note the shop issued, the item of the same code. -1 when none.
int itemReferidoReforma(const TReferidaReforma& r, const TLinhaMontagemNFe& l, const TProd& prod)
{
    if (!r.bLida)
        return -1;
    if (r.itemDaEntrada) {
        const int iCodEst = l.Codigo("CM_COD_EST");
        const int i = iCodEst > 0 ? r.itemDaEntrada(iCodEst) - 1 : -1;
        return i >= 0 && i < r.nfe.Det.Count() ? i : -1;
    }
    for (int i = 0; i < r.nfe.Det.Count(); ++i)
        if (r.nfe.Det[i].Prod.cProd.trimmed() == prod.cProd.trimmed())
            return i;
    return -1;
}

// The CRT's code as the layout writes it.
int crtReforma(TpcnCRT crt)
{
    switch (crt) {
    case TpcnCRT::crtSimplesNacional: return 1;
    case TpcnCRT::crtSimplesExcessoReceita: return 2;
    case TpcnCRT::crtSimplesMEI: return 4;
    default: return 3;
    }
}

// The header keeps the totals for the lists.
void gravaTotaisReforma(const QSqlDatabase& db, int iCodCab, TCentavos vBC, TCentavos vIbs, TCentavos vCbs, TCentavos vNFTot)
{
    TUnitOfWork uow(db);
    ExecutaComando(db,
                   QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_TOT_BC_IBSCBS = ?, CM_TOT_IBS = ?, CM_TOT_CBS = ?, "
                                  "CM_TOT_NF_TOT = ? WHERE CM_COD_DANFE = ?"),
                   {vBC.ParaColuna(), vIbs.ParaColuna(), vCbs.ParaColuna(), vNFTot.ParaColuna(), iCodCab});
    uow.Confirma();
}

} // namespace

void TMontagemNFe::ImpostosReforma(const QSqlDatabase& db, int iCodCab, const std::vector<TLinhaMontagemNFe>& itens,
                                   const QDate& dEmissao, TNFe& nfe)
{
    if (!comReforma(nfe.Ide.modelo, dEmissao))
        return;
    // The Simples Nacional's groups by the issuer's CRT and regime, from the calendar's day.
    IbsCbsSimples::TGrupos grupos;
    std::optional<IbsCbsSimples::TConfig> simples;
    const bool bMatriz = Calendario::EmVigor(IbsCbsSimples::kRegra, nfe.Ide.modelo == 65 ? QStringLiteral("NFCe") : QStringLiteral("NFe"),
                                             dEmissao);
    QString sErro;
    if (bMatriz) {
        simples = IbsCbsSimples::Le(db);
        const std::optional<IbsCbsSimples::TGrupos> g =
            IbsCbsSimples::Grupos(crtReforma(nfe.Emit.CRT), simples ? simples->sTpRegime : QString(), sErro);
        if (!g)
            throw EZvNFeException(sErro);
        grupos = *g;
        nfe.Emit.tpRegimeIBSCBS = grupos.sTpRegime;
        if (grupos.bTribSN && !simples)
            throw EZvNFeException(s("Informe as alíquotas do IBS e da CBS do Simples Nacional que o contador da empresa "
                                    "passou, em %1.")
                                      .arg(IbsCbsSimples::kJanela));
    }
    if (grupos.bNenhum) {
        // The MEI's note carries no IBS/CBS at all.
        for (int i = 0; i < nfe.Det.Count(); ++i)
            nfe.Det[i].Imposto.IBSCBS = TIBSCBS{};
        nfe.Total.IBSCBSTot = TIBSCBSTot{};
        gravaTotaisReforma(db, iCodCab, {}, {}, {}, centavosReforma(nfe.Total.ICMSTot.vNF));
        return;
    }
    // The year's rates, refused only where a line carries the regular group.
    const std::optional<IbsCbs::TAliquotasAno> aliq = IbsCbs::AliquotasParaEmissao(db, dEmissao, sErro);
    TCentavos vBCTot, vIbsUF, vIbsMun, vCbs, vIbsSN, vCbsSN;
    bool bTribSNTot = false;
    // A return carries the codes of the items it returns and points at them.
    const TReferidaReforma referida = referidaReforma(db, nfe, iCodCab);
    for (int i = 0; i < nfe.Det.Count() && i < int(itens.size()); ++i) {
        const TLinhaMontagemNFe& l = itens[size_t(i)];
        TDetCollectionItem& det = nfe.Det[i];
        IbsCbs::TCodigos cod;
        if (!l.Aparado("CM_CCLASSTRIB").isEmpty()) {
            cod.sCClassTrib = l.Aparado("CM_CCLASSTRIB");
            cod.sCst = l.Aparado("CM_CST_IBSCBS");
        } else if (l.Aparado("CM_PC_SV") == QLatin1String("PC") && l.Codigo("CM_COD_EST") > 0) {
            const int iCsosn = l.Codigo("CM_CSOSN");
            cod = IbsCbs::CodigosDoProduto(db, l.Codigo("CM_COD_EST"), iCsosn > 0 ? QString::number(iCsosn) : l.Aparado("CM_CST"));
        }
        bool bRegular = grupos.bRegular, bCbsZero = grupos.bCbsZero, bTribSN = grupos.bTribSN, bIbsSN = grupos.bIbsSN;
        IbsCbsSimples::TConfig taxasSN = simples.value_or(IbsCbsSimples::TConfig{});
        const int iReferido = itemReferidoReforma(referida, l, det.Prod);
        if (iReferido >= 0) {
            det.DFeReferenciado = {referida.sChave, iReferido + 1};
            const TIBSCBS& original = referida.nfe.Det[iReferido].Imposto.IBSCBS;
            if (!original.cClassTrib.trimmed().isEmpty()) {
                cod.sCst = original.CST.trimmed();
                cod.sCClassTrib = original.cClassTrib.trimmed();
                if (bMatriz && (original.bgIBSCBS || original.bgTribSN)) {
                    // The return mirrors the group of the item it returns, at that item's rates.
                    bRegular = original.bgIBSCBS;
                    bCbsZero = original.bgIBSCBS && original.pCBS.Bruto() == 0;
                    bTribSN = original.bgTribSN;
                    bIbsSN = original.bgIBSSN;
                    taxasSN.pIbsSN = original.pIBSSN.Bruto();
                    taxasSN.pCbsSN = original.pCBSSN.Bruto();
                }
            }
        }
        const std::optional<IbsCbs::TClassificacao> cls = IbsCbs::Classificacao(db, cod.sCClassTrib);
        if (!cls)
            throw EZvNFeException(s("Item %1: a classificação tributária do IBS/CBS \"%2\" não está na tabela.")
                                      .arg(i + 1)
                                      .arg(cod.sCClassTrib));
        if (cls->sCst == QLatin1String("620"))
            // Fuel taxed once carries its own group (the IBS and CBS per unit of quantity, ad rem),
            // whatever the issuer's regime; the fuel's register holds no such rates, and the
            // regular group in its place would be refused, so the note goes no further.
            throw EZvNFeException(s("Item %1: a classificação tributária do IBS/CBS \"%2\" (CST 620) é a da tributação "
                                    "monofásica de combustíveis, que a NF-e informa com as alíquotas do IBS e da CBS por "
                                    "unidade (ad rem) do combustível. O sistema ainda não guarda essas alíquotas no cadastro "
                                    "do combustível, por isso não emite esse item. Confira a classificação tributária do "
                                    "item com o contador.")
                                      .arg(i + 1)
                                      .arg(cls->sCClassTrib));
        if (bRegular && !aliq)
            throw EZvNFeException(sErro);
        QString sAtividade;
        if (grupos.bAtividade && l.Aparado("CM_PC_SV") == QLatin1String("PC")) {
            const int iCodEst = l.Codigo("CM_COD_EST");
            sAtividade = iCodEst > 0 ? IbsCbsSimples::AtividadeDoProduto(db, iCodEst) : IbsCbsSimples::kAtividadePadrao;
            det.Prod.cAtivSN = sAtividade;
        }
        const TImposto& imp = det.Imposto;
        IbsCbs::TParcelasBase p;
        p.vProd = centavosReforma(det.Prod.vProd);
        p.vFrete = centavosReforma(det.Prod.vFrete);
        p.vSeg = centavosReforma(det.Prod.vSeg);
        p.vOutro = centavosReforma(det.Prod.vOutro);
        p.vDesc = centavosReforma(det.Prod.vDesc);
        p.vII = centavosReforma(imp.II.vII);
        p.vPIS = centavosReforma(imp.PIS.vPIS);
        p.vCOFINS = centavosReforma(imp.COFINS.vCOFINS);
        p.vICMS = centavosReforma(imp.ICMS.vICMS);
        p.vFCP = centavosReforma(imp.ICMS.vFCP);
        p.vICMSUFDest = centavosReforma(imp.ICMSUFDest.vICMSUFDest);
        p.vFCPUFDest = centavosReforma(imp.ICMSUFDest.vFCPUFDest);
        p.vISSQN = centavosReforma(imp.ISSQN.vISSQN);
        const TCentavos vBCItem = IbsCbs::BaseItem(p);

        TIBSCBS& g = det.Imposto.IBSCBS;
        g = TIBSCBS{};
        g.CST = cls->sCst;
        g.cClassTrib = cls->sCClassTrib;
        if (bRegular) {
            IbsCbs::TAliquotasAno a = *aliq;
            if (bCbsZero)
                a.cbs = 0;
            const IbsCbs::TItem r = IbsCbs::CalculaItem(vBCItem, a, *cls);
            g.bgIBSCBS = true;
            g.vBC = Dec4(r.vBC);
            g.pIBSUF = TDecimal4::DeBruto(r.pIbsUF);
            g.pIBSMun = TDecimal4::DeBruto(r.pIbsMun);
            g.pCBS = TDecimal4::DeBruto(r.pCbs);
            g.vIBSUF = Dec4(r.vIbsUF);
            g.vIBSMun = Dec4(r.vIbsMun);
            g.vIBS = Dec4(r.vIbs);
            g.vCBS = Dec4(r.vCbs);
            g.bRed = r.Reduz();
            g.gRedIBSUF = {TDecimal4::DeBruto(r.pRedIbs), TDecimal4::DeBruto(r.pEfetIbsUF)};
            g.gRedIBSMun = {TDecimal4::DeBruto(r.pRedIbs), TDecimal4::DeBruto(r.pEfetIbsMun)};
            g.gRedCBS = {TDecimal4::DeBruto(r.pRedCbs), TDecimal4::DeBruto(r.pEfetCbs)};
            vBCTot += r.vBC;
            vIbsUF += r.vIbsUF;
            vIbsMun += r.vIbsMun;
            vCbs += r.vCbs;
        }
        if (bTribSN) {
            const IbsCbsSimples::TValores v = IbsCbsSimples::Calcula(vBCItem, taxasSN, sAtividade);
            g.bgTribSN = true;
            g.bgIBSSN = bIbsSN;
            g.pCBSSN = TDecimal4::DeBruto(v.pCbsSN);
            g.vCBSSN = Dec4(v.vCbsSN);
            vCbsSN += v.vCbsSN;
            if (bIbsSN) {
                g.pIBSSN = TDecimal4::DeBruto(v.pIbsSN);
                g.vIBSSN = Dec4(v.vIbsSN);
                vIbsSN += v.vIbsSN;
            }
            bTribSNTot = true;
        }
    }
    TIBSCBSTot& t = nfe.Total.IBSCBSTot;
    t = TIBSCBSTot{};
    t.bInformado = nfe.Det.Count() > 0;
    t.vBCIBSCBS = Dec4(vBCTot);
    t.vIBSUF = Dec4(vIbsUF);
    t.vIBSMun = Dec4(vIbsMun);
    t.vIBS = Dec4(vIbsUF + vIbsMun);
    t.vCBS = Dec4(vCbs);
    t.vNFTot = Dec4(centavosReforma(nfe.Total.ICMSTot.vNF) + vIbsUF + vIbsMun + vCbs);
    t.bgTribSN = bTribSNTot;
    t.vIBSSN = Dec4(vIbsSN);
    t.vCBSSN = Dec4(vCbsSN);
    gravaTotaisReforma(db, iCodCab, vBCTot, vIbsUF + vIbsMun, vCbs, centavosReforma(t.vNFTot));
}
