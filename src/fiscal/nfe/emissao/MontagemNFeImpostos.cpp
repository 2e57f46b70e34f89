// One item's tax groups (det/imposto) from its TAB_ITEM_DANFE row. Nothing is computed here: the
// preparation has stored every value, and each group is chosen by its code and copied column by
// column into the engine's model, which writes layout 4.00.
//
// A product ("PC") gets II, ICMSUFDest, ICMS, IPI, PIS, PIS-ST, COFINS, COFINS-ST; a service
// ISSQN, IPI, PIS, PIS-ST, COFINS, COFINS-ST and no ICMS. Codes go through the engine's code
// tables by their text, never by the enumerations' order. A code outside the tables sets no code:
// the ICMS group is then left without one, which the writer reports, instead of the engine's
// first value (CST 00 with nothing in it) going out as if it were the item's.
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/emissao/MontagemNFe.h"

#include "core/Dinheiro.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/NFe.h"
#include "dfe/nfe/NotasFiscais.h"
#include "dfe/nfe/ZvNFe.h"
#include "taxes/TributosIcms.h"

#include <QLocale>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {

// The item row's columns by name, read as the group that takes them needs them.
class TItemMontagemNFeImpostos : public TLinhaMontagemNFe {
public:
    TItemMontagemNFeImpostos(const TLinhaMontagemNFe& l, int nItem) : TLinhaMontagemNFe(l), m_nItem(nItem) {}

    bool Preenchido(const char* sColuna) const { return !Aparado(sColuna).isEmpty(); }
    // A code column: its whole number, or iNenhum when it holds none.
    int Codigo(const char* sColuna, int iNenhum = -1) const { return TLinhaMontagemNFe::Codigo(sColuna, iNenhum); }

    // A whole number the layout needs: anything else stops the assembly, naming item and field.
    int Inteiro(const char* sColuna, const QString& sDescricao) const
    {
        int i = 0;
        if (!inteiro(sColuna, i))
            throw EZvNFeException(s("Item %1: %2 \"%3\" não é um número inteiro.")
                                      .arg(QString::number(m_nItem), sDescricao, comoDigitado(sColuna)));
        return i;
    }
    // The same for an element the layout may leave out: a blank column is 0 (not written).
    int InteiroOpcional(const char* sColuna, const QString& sDescricao) const
    {
        return Preenchido(sColuna) ? Inteiro(sColuna, sDescricao) : 0;
    }

private:
    // The value as the user would have typed it: a number column with the decimal comma and no
    // exponent.
    QString comoDigitado(const char* sColuna) const
    {
        const QVariant v = Valor(sColuna);
        if (v.metaType().id() == QMetaType::Double)
            return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest).replace(QLatin1Char('.'), QLatin1Char(','));
        return Texto(sColuna).trimmed();
    }
    bool inteiro(const char* sColuna, int& i) const
    {
        const QVariant v = Valor(sColuna);
        if (v.isNull() || !v.isValid())
            return false;
        if (v.metaType().id() == QMetaType::Double) {
            const double d = v.toDouble();
            if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
                return false;
            i = static_cast<int>(d);
            return static_cast<double>(i) == d;
        }
        bool ok = false;
        i = v.toString().trimmed().toInt(&ok);
        return ok;
    }

    const int m_nItem;
};

// ---- code tables ----------------------------------------------------------------------------

// modBC: 0, 1 and 3 as they are, any other value 2 (maximum price).
TpcnDeterminacaoBaseIcms modBCMontagemNFeImpostos(const TItemMontagemNFeImpostos& l)
{
    const int i = l.Codigo("CM_MOD_BC");
    bool ok = false;
    const TpcnDeterminacaoBaseIcms m =
        zvConversao::StrToDeterminacaoBaseIcms(ok, i == 0 || i == 1 || i == 3 ? QString::number(i) : QStringLiteral("2"));
    return ok ? m : TpcnDeterminacaoBaseIcms::dbiPrecoTabelado;
}

// modBCST: 1 to 6 as they are (6: the operation's value), none or 0 the list price; a code the
// layout does not list is refused, never written as another.
TpcnDeterminacaoBaseIcmsST modBCSTMontagemNFeImpostos(const TItemMontagemNFeImpostos& l)
{
    const int i = l.Codigo("CM_MOD_BC_ST");
    bool ok = false;
    const TpcnDeterminacaoBaseIcmsST m = zvConversao::StrToDeterminacaoBaseIcmsST(ok, QString::number(std::max(i, 0)));
    if (!ok)
        throw EZvNFeException(s("Modalidade de determinação da BC do ICMS ST inválida no item: %1.").arg(i));
    return m;
}

// ---- ICMS -----------------------------------------------------------------------------------

void stMontagemNFeImpostos(TICMS& icms, const TItemMontagemNFeImpostos& l)
{
    icms.modBCST = modBCSTMontagemNFeImpostos(l);
    icms.pMVAST = l.Decimal("CM_PER_MRG_ICMS_ST");
    icms.pRedBCST = l.Decimal("CM_PER_REDU_BC_ICMS_ST");
    icms.vBCST = l.Dinheiro4("CM_BC_ICMS_ST");
    icms.pICMSST = l.Decimal("CM_ALQ_ICMS_ST");
    icms.vICMSST = l.Dinheiro4("CM_TOT_ICMS_ST");
}

void propriaMontagemNFeImpostos(TICMS& icms, const TItemMontagemNFeImpostos& l)
{
    icms.modBC = modBCMontagemNFeImpostos(l);
    icms.vBC = l.Dinheiro4("CM_BC_ICMS");
    icms.pICMS = l.Decimal("CM_ALQ_ICMS");
    icms.vICMS = l.Dinheiro4("CM_TOT_ICMS");
}

// vICMSDeson, and motDesICMS for 1, 3 to 12, 16 and 90 (other reasons keep the engine's).
void desoneracaoMontagemNFeImpostos(TICMS& icms, const TItemMontagemNFeImpostos& l)
{
    const int i = l.Codigo("CM_MOT_DESON_ICMS");
    if (i == 1 || (i >= 3 && i <= 12) || i == 16 || i == 90) {
        bool ok = false;
        const TpcnMotivoDesoneracaoICMS m = zvConversao::StrToMotivoDesoneracaoICMS(ok, QString::number(i));
        if (ok)
            icms.motDesICMS = m;
    }
    icms.vICMSDeson = l.Dinheiro4("CM_VAL_DESO_ICMS");
    // The note's total takes the relief off (the preparation's totals): the item says so.
    icms.indDeduzDeson = icms.vICMSDeson.Bruto() > 0;
}

// The ST retained earlier, as the purchase carried it: base, the rate the final consumer bore,
// the substitute's own ICMS and the amount. Layout 4.00 takes the group only with that rate (pST,
// never zero): the line's own, or its ST rate on a line filled before it kept one. A line without
// any sends the code alone, which the layout allows, rather than a group its schema refuses.
void retidoMontagemNFeImpostos(TICMS& icms, const TItemMontagemNFeImpostos& l)
{
    TDecimal4 pST = l.Decimal("CM_ALQ_ICMS_ST_RET_ANT");
    if (pST.Bruto() <= 0)
        pST = l.Decimal("CM_ALQ_ICMS_ST");
    if (pST.Bruto() <= 0)
        return;
    icms.vBCSTRet = l.Dinheiro4("CM_BC_ICMS_ST_RET_ANT");
    icms.pST = pST;
    icms.vICMSSubstituto = l.Dinheiro4("CM_VAL_ICMS_SUBSTITUTO");
    icms.vICMSSTRet = l.Dinheiro4("CM_TOT_ICMS_ST_RET_ANT");
}

// The ST's relief, with one of the reasons the layout takes for it.
void desoneracaoSTMontagemNFeImpostos(TICMS& icms, const TItemMontagemNFeImpostos& l)
{
    const int i = l.Codigo("CM_MOT_DESON_ICMS_ST");
    bool ok = false;
    const TpcnMotivoDesoneracaoICMS m = zvConversao::StrToMotivoDesoneracaoICMS(ok, QString::number(i));
    if (!ok || !TributosIcms::MotivoDesoneracaoST(i))
        return;
    icms.motDesICMSST = m;
    icms.vICMSSTDeson = l.Dinheiro4("CM_VAL_DESO_ICMS_ST");
}

void creditoSNMontagemNFeImpostos(TICMS& icms, const TItemMontagemNFeImpostos& l)
{
    icms.pCredSN = l.Decimal("CM_ALQ_CRED_SN");
    icms.vCredICMSSN = l.Dinheiro4("CM_VAL_CRED_ICMS_SN");
}

bool cstMontagemNFeImpostos(TICMS& icms, const char* sCodigo)
{
    bool ok = false;
    const TpcnCSTIcms c = zvConversao::StrToCSTIcms(ok, QLatin1String(sCodigo));
    if (ok)
        icms.CST = c;
    return ok;
}

// The normal regime, by the first two characters of CM_CST. The program's own three-character
// codes: "010" is the shared operation (its first two characters), "041" the CST 41 whose ST was
// retained for the sender's and the recipient's states, "090" the CST 90 with relief.
void normalMontagemNFeImpostos(TICMS& icms, const TItemMontagemNFeImpostos& l)
{
    const QString sCst = l.Aparado("CM_CST");
    const QString dois = sCst.left(2);
    if (dois == QLatin1String("00")) {
        cstMontagemNFeImpostos(icms, "00");
        propriaMontagemNFeImpostos(icms, l);
    } else if (dois == QLatin1String("10")) {
        cstMontagemNFeImpostos(icms, "10");
        propriaMontagemNFeImpostos(icms, l);
        stMontagemNFeImpostos(icms, l);
        desoneracaoSTMontagemNFeImpostos(icms, l);
    } else if (dois == QLatin1String("01")) {
        // ICMSPart with CST 10: the state where the ST is due and the own operation's share of
        // the base, both of which the layout requires of the group.
        icms.CST = TpcnCSTIcms::cstPart10;
        propriaMontagemNFeImpostos(icms, l);
        stMontagemNFeImpostos(icms, l);
        icms.UFST = l.Aparado("CM_UF_DEV_ICMS_ST");
        icms.pBCOp = l.Decimal("CM_PER_BC_OPE_PROPRIA");
    } else if (dois == QLatin1String("20")) {
        cstMontagemNFeImpostos(icms, "20");
        propriaMontagemNFeImpostos(icms, l);
        icms.pRedBC = l.Decimal("CM_PER_REDU_BC_ICMS");
        desoneracaoMontagemNFeImpostos(icms, l);
    } else if (dois == QLatin1String("30")) {
        cstMontagemNFeImpostos(icms, "30");
        stMontagemNFeImpostos(icms, l);
    } else if (dois == QLatin1String("40")) {
        cstMontagemNFeImpostos(icms, "40");
        desoneracaoMontagemNFeImpostos(icms, l);
    } else if (dois == QLatin1String("41") || sCst.left(3) == QLatin1String("041")) {
        cstMontagemNFeImpostos(icms, "41");
        desoneracaoMontagemNFeImpostos(icms, l);
        if (sCst.left(3) == QLatin1String("041")) {
            // The ST retained for the two states is what this code's page takes; with it the
            // writer makes the item the ICMSST group of CST 41.
            icms.vBCSTRet = l.Dinheiro4("CM_BC_ICMS_ST_RET_UF_REM");
            icms.vICMSSTRet = l.Dinheiro4("CM_TOT_ICMS_ST_RET_UF_REM");
            icms.vBCSTDest = l.Dinheiro4("CM_BC_ICMS_ST_RET_UF_DEST");
            icms.vICMSSTDest = l.Dinheiro4("CM_TOT_ICMS_ST_RET_UF_DEST");
        }
    } else if (dois == QLatin1String("50")) {
        cstMontagemNFeImpostos(icms, "50");
    } else if (dois == QLatin1String("51")) {
        cstMontagemNFeImpostos(icms, "51");
        propriaMontagemNFeImpostos(icms, l);
        icms.pRedBC = l.Decimal("CM_PER_REDU_BC_ICMS");
        icms.cBenefRBC = l.Aparado("CM_BENEF_RBC");
        // The deferral typed on this code's page.
        icms.vICMSOp = l.Dinheiro4("CM_VAL_ICMS_OPE");
        icms.pDif = l.Decimal("CM_PERC_ICMS_DIF");
        icms.vICMSDif = l.Dinheiro4("CM_VAL_ICMS_DIF");
    } else if (dois == QLatin1String("60")) {
        cstMontagemNFeImpostos(icms, "60");
        retidoMontagemNFeImpostos(icms, l);
    } else if (dois == QLatin1String("70") || dois == QLatin1String("90") || sCst.left(3) == QLatin1String("090")) {
        cstMontagemNFeImpostos(icms, dois == QLatin1String("70") ? "70" : "90");
        propriaMontagemNFeImpostos(icms, l);
        icms.pRedBC = l.Decimal("CM_PER_REDU_BC_ICMS");
        if (dois != QLatin1String("70"))
            icms.cBenefRBC = l.Aparado("CM_BENEF_RBC");
        stMontagemNFeImpostos(icms, l);
        desoneracaoSTMontagemNFeImpostos(icms, l);
        if (sCst.left(3) == QLatin1String("090"))
            desoneracaoMontagemNFeImpostos(icms, l);
    }
}

// Simples Nacional, by the integer CM_CSOSN.
void simplesMontagemNFeImpostos(TICMS& icms, const TItemMontagemNFeImpostos& l)
{
    const int iCsosn = l.Codigo("CM_CSOSN");
    static const QList<int> kCsosn = {101, 102, 103, 201, 202, 203, 300, 400, 500, 900};
    if (!kCsosn.contains(iCsosn))
        return;
    bool ok = false;
    const TpcnCSOSNIcms c = zvConversao::StrToCSOSNIcms(ok, QString::number(iCsosn));
    if (!ok)
        return;
    icms.CSOSN = c;
    switch (iCsosn) {
    case 101:
        creditoSNMontagemNFeImpostos(icms, l);
        break;
    case 201:
        stMontagemNFeImpostos(icms, l);
        creditoSNMontagemNFeImpostos(icms, l);
        break;
    case 202: case 203:
        stMontagemNFeImpostos(icms, l);
        break;
    case 500:
        retidoMontagemNFeImpostos(icms, l);
        break;
    case 900:
        propriaMontagemNFeImpostos(icms, l);
        icms.pRedBC = l.Decimal("CM_PER_REDU_BC_ICMS");
        stMontagemNFeImpostos(icms, l);
        creditoSNMontagemNFeImpostos(icms, l);
        break;
    default: // 102, 103, 300, 400: the code alone
        break;
    }
}

void icmsMontagemNFeImpostos(TICMS& icms, const TItemMontagemNFeImpostos& l)
{
    bool ok = false;
    const TpcnOrigemMercadoria orig = zvConversao::StrToOrigemMercadoria(
        ok, QString::number(TFrmNovoModuloNFE::DevolveOrigem(l.Texto("CM_ORI_GEM"))));
    icms.orig = ok ? orig : TpcnOrigemMercadoria::oeNacional;
    icms.CST = TpcnCSTIcms::cstVazio;
    icms.CSOSN = TpcnCSOSNIcms::csosnVazio;
    if (l.Aparado("CM_REG_TRI") == QLatin1String("S"))
        simplesMontagemNFeImpostos(icms, l);
    else
        normalMontagemNFeImpostos(icms, l);
}

// ---- ICMSUFDest, II ---------------------------------------------------------------------------

// The fuels whose interstate sale to a final consumer shares the ICMS between the states.
const QStringList kANPUFDestMontagemNFeImpostos = {
    QStringLiteral("820101001"), QStringLiteral("820101010"), QStringLiteral("810102001"), QStringLiteral("810102004"),
    QStringLiteral("810102002"), QStringLiteral("810102003"), QStringLiteral("810101002"), QStringLiteral("810101001"),
    QStringLiteral("810101003"), QStringLiteral("220101003"), QStringLiteral("220101004"), QStringLiteral("220101002"),
    QStringLiteral("220101001"), QStringLiteral("220101005"), QStringLiteral("220101006")};

// The document the item is being added to, whose ide and dest the assembly has already filled.
const TNFe* documentoMontagemNFeImpostos(TZvNFe& motor, const TDetCollectionItem& det)
{
    TNotasFiscais& notas = motor.NotasFiscais();
    for (int i = notas.Count() - 1; i >= 0; --i) {
        const TNFe& nfe = notas[i].NFe();
        for (int j = nfe.Det.Count() - 1; j >= 0; --j)
            if (&nfe.Det[j] == &det)
                return &nfe;
    }
    return nullptr;
}

void somaMontagemNFeImpostos(double& dSoma, TCentavos valor) { dSoma = (TCentavos::DeReais(dSoma) + valor).Reais(); }

void ufDestMontagemNFeImpostos(TICMSUFDest& d, const TItemMontagemNFeImpostos& l, TSomasInterNFe& somas)
{
    d.vBCUFDest = l.Dinheiro4("CM_BC_ICMS_INTER");
    d.pFCPUFDest = l.Decimal("CM_PERC_FCP");
    // 4.00 names the poverty fund's base apart; it is the interstate base the fund was worked on.
    if (d.pFCPUFDest.Bruto() > 0)
        d.vBCFCPUFDest = d.vBCUFDest;
    d.pICMSUFDest = l.Decimal("CM_ALQ_ICMS_INTERNA_INTER");
    d.pICMSInter = l.Decimal("CM_ALQ_ICMS_INTER");
    d.pICMSInterPart = l.Decimal("CM_PERC_PARTILHA_INTER");
    d.vFCPUFDest = l.Dinheiro4("CM_TOT_FCP_INTER");
    d.vICMSUFDest = l.Dinheiro4("CM_TOT_PART_DEST_INTER");
    d.vICMSUFRemet = l.Dinheiro4("CM_TOT_PART_ORIG_INTER");
    somaMontagemNFeImpostos(somas.dFCP, l.Centavos("CM_TOT_FCP_INTER"));
    somaMontagemNFeImpostos(somas.dOrigem, l.Centavos("CM_TOT_PART_ORIG_INTER"));
    somaMontagemNFeImpostos(somas.dDestino, l.Centavos("CM_TOT_PART_DEST_INTER"));
}

// An interstate sale to a final consumer who pays no ICMS; a fuel only when its ANP code is one
// of the list.
bool temUFDestMontagemNFeImpostos(const TNFe* nfe, const TItemMontagemNFeImpostos& l)
{
    if (!nfe || nfe->Ide.idDest != TpcnDestinoOperacao::doInterestadual ||
        nfe->Ide.indFinal != TpcnConsumidorFinal::cfConsumidorFinal ||
        nfe->Dest.indIEDest != TpcnindIEDest::inNaoContribuinte)
        return false;
    const QString anp = l.Aparado("CM_COD_ANP");
    return anp.isEmpty() || kANPUFDestMontagemNFeImpostos.contains(anp);
}

void iiMontagemNFeImpostos(TII& ii, const TItemMontagemNFeImpostos& l)
{
    if (!l.Centavos("CM_TOT_II").Positivo())
        return;
    ii.vBc = l.Dinheiro4("CM_BC_II");
    ii.vDespAdu = l.Dinheiro4("CM_VAL_DESP_ADUANEIRA");
    ii.vII = l.Dinheiro4("CM_TOT_II");
    ii.vIOF = l.Dinheiro4("CM_TOT_IOF");
}

// ---- IPI ------------------------------------------------------------------------------------

void ipiMontagemNFeImpostos(TIPI& ipi, const TItemMontagemNFeImpostos& l)
{
    if (!l.Preenchido("CM_CST_IPI") && !l.Preenchido("CM_CLASSE_ENQ_IPI") && !l.Preenchido("CM_CNPJ_PRODUTOR_IPI") &&
        !l.Preenchido("CM_COD_SELO_IPI") && !l.Preenchido("CM_COD_ENQ_IPI"))
        return;
    // Every IPI situation code of the layout is one of the engine's.
    bool ok = false;
    const TpcnCstIpi cst = zvConversao::StrToCstIpi(ok, l.Aparado("CM_CST_IPI"));
    if (ok)
        ipi.CST = cst;
    // CM_CLASSE_ENQ_IPI has no place in layout 4.00 (clEnq left it), so it is not sent.
    ipi.CNPJProd = Texto::LimpaString(l.Texto("CM_CNPJ_PRODUTOR_IPI"));
    ipi.cSelo = l.Texto("CM_COD_SELO_IPI");
    ipi.qSelo = l.Valor("CM_QTD_SELO_IPI").isNull() ? 0 : l.Inteiro("CM_QTD_SELO_IPI", s("a quantidade de selos do IPI"));
    ipi.cEnq = l.Texto("CM_COD_ENQ_IPI");

    if (!ok || (cst != TpcnCstIpi::ipi00 && cst != TpcnCstIpi::ipi49 && cst != TpcnCstIpi::ipi50 &&
                cst != TpcnCstIpi::ipi99))
        return;
    if (l.Codigo("CM_TIP_CALC_IPI") == 1) {
        ipi.vBC = l.Dinheiro4("CM_BC_IPI");
        ipi.pIPI = l.Decimal("CM_ALQ_IPI");
    } else {
        ipi.qUnid = l.Decimal("CM_QTD_IPI");
        ipi.vUnid = l.Decimal("CM_VAL_UNI_IPI");
    }
    ipi.vIPI = l.Dinheiro4("CM_TOT_IPI");
}

// ---- PIS and COFINS ---------------------------------------------------------------------------

// The columns of one of the two contributions, which share every rule.
struct TColunasContribuicaoMontagemNFeImpostos {
    const char* cst;
    const char* tipCalc;
    const char* bc;
    const char* alq;
    const char* tot;
    const char* qtd;
    const char* alqReais;
    const char* stTipCalc;
    const char* stBc;
    const char* stAlq;
    const char* stQtd;
    const char* stAlqReais;
    const char* stTot;
};

const TColunasContribuicaoMontagemNFeImpostos kPISMontagemNFeImpostos{
    "CM_CST_PIS",         "CM_TIP_CALC_PIS", "CM_BC_PIS",     "CM_ALQ_PIS",     "CM_TOT_PIS",
    "CM_QTD_PIS",         "CM_ALQ_REAIS_PIS", "CM_TIP_CALC_PIS_ST", "CM_BC_PIS_ST", "CM_ALQ_PIS_ST",
    "CM_QTD_PIS_ST",      "CM_ALQ_REAIS_PIS_ST", "CM_TOT_PIS_ST"};
const TColunasContribuicaoMontagemNFeImpostos kCOFINSMontagemNFeImpostos{
    "CM_CST_COFINS",      "CM_TIP_CALC_COFINS", "CM_BC_COFINS", "CM_ALQ_COFINS", "CM_TOT_COFINS",
    "CM_QTD_COFINS",      "CM_ALQ_REAIS_COFINS", "CM_TIP_CALC_COFINS_ST", "CM_BC_COFINS_ST", "CM_ALQ_COFINS_ST",
    "CM_QTD_CONFIS_ST",   "CM_ALQ_REAIS_COFINS_ST", "CM_TOT_COFINS_ST"};

// What one contribution group takes; the model's two groups name their fields apart.
struct TContribuicaoMontagemNFeImpostos {
    QString sCst; // the code set, empty when none
    TDecimal4 vBC, aliquota, valor, qBCProd, vAliqProd;
};

TContribuicaoMontagemNFeImpostos contribuicaoMontagemNFeImpostos(const TItemMontagemNFeImpostos& l,
                                                                 const TColunasContribuicaoMontagemNFeImpostos& c,
                                                                 bool bProduto)
{
    TContribuicaoMontagemNFeImpostos r;
    const QString sCst = l.Aparado(c.cst);
    static const QStringList kCodigos = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                         QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                         QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                         QStringLiteral("99")};
    if (!kCodigos.contains(sCst) && !(bProduto && sCst == QLatin1String("49")))
        return r;
    r.sCst = sCst;
    const auto porPercentual = [&] {
        r.vBC = l.Dinheiro4(c.bc);
        r.aliquota = l.Decimal(c.alq);
    };
    const auto porQuantidade = [&] {
        r.qBCProd = l.Decimal(c.qtd);
        r.vAliqProd = l.Decimal(c.alqReais);
    };
    if (sCst == QLatin1String("01") || sCst == QLatin1String("02")) {
        porPercentual();
        r.valor = l.Dinheiro4(c.tot);
    } else if (sCst == QLatin1String("03")) {
        porQuantidade();
        r.valor = l.Dinheiro4(c.tot);
    } else if (sCst == QLatin1String("99")) {
        if (l.Codigo(c.tipCalc) == 1)
            porPercentual();
        else
            porQuantidade();
        r.valor = l.Dinheiro4(c.tot);
    }
    return r;
}

// The ST group, when its amount is above zero.
bool contribuicaoSTMontagemNFeImpostos(const TItemMontagemNFeImpostos& l, const TColunasContribuicaoMontagemNFeImpostos& c,
                                       TContribuicaoMontagemNFeImpostos& r)
{
    if (!l.Centavos(c.stTot).Positivo())
        return false;
    if (l.Codigo(c.stTipCalc) == 1) {
        r.vBC = l.Dinheiro4(c.stBc);
        r.aliquota = l.Decimal(c.stAlq);
    } else {
        r.qBCProd = l.Decimal(c.stQtd);
        r.vAliqProd = l.Decimal(c.stAlqReais);
    }
    r.valor = l.Dinheiro4(c.stTot);
    return true;
}

void pisMontagemNFeImpostos(TImposto& imp, const TItemMontagemNFeImpostos& l, bool bProduto, bool bST = true)
{
    const TContribuicaoMontagemNFeImpostos p = contribuicaoMontagemNFeImpostos(l, kPISMontagemNFeImpostos, bProduto);
    bool ok = false;
    const TpcnCstPis cst = zvConversao::StrToCstPis(ok, p.sCst);
    if (!p.sCst.isEmpty() && ok)
        imp.PIS.CST = cst;
    imp.PIS.vBC = p.vBC;
    imp.PIS.pPIS = p.aliquota;
    imp.PIS.vPIS = p.valor;
    imp.PIS.qBCProd = p.qBCProd;
    imp.PIS.vAliqProd = p.vAliqProd;

    TContribuicaoMontagemNFeImpostos st;
    if (bST && contribuicaoSTMontagemNFeImpostos(l, kPISMontagemNFeImpostos, st)) {
        imp.PISST.vBc = st.vBC;
        imp.PISST.pPis = st.aliquota;
        imp.PISST.qBCProd = st.qBCProd;
        imp.PISST.vAliqProd = st.vAliqProd;
        imp.PISST.vPIS = st.valor;
    }
}

void cofinsMontagemNFeImpostos(TImposto& imp, const TItemMontagemNFeImpostos& l, bool bProduto, bool bST = true)
{
    const TContribuicaoMontagemNFeImpostos p = contribuicaoMontagemNFeImpostos(l, kCOFINSMontagemNFeImpostos, bProduto);
    bool ok = false;
    const TpcnCstCofins cst = zvConversao::StrToCstCofins(ok, p.sCst);
    if (!p.sCst.isEmpty() && ok)
        imp.COFINS.CST = cst;
    imp.COFINS.vBC = p.vBC;
    imp.COFINS.pCOFINS = p.aliquota;
    imp.COFINS.vCOFINS = p.valor;
    imp.COFINS.qBCProd = p.qBCProd;
    imp.COFINS.vAliqProd = p.vAliqProd;

    TContribuicaoMontagemNFeImpostos st;
    if (bST && contribuicaoSTMontagemNFeImpostos(l, kCOFINSMontagemNFeImpostos, st)) {
        imp.COFINSST.vBC = st.vBC;
        imp.COFINSST.pCOFINS = st.aliquota;
        imp.COFINSST.qBCProd = st.qBCProd;
        imp.COFINSST.vAliqProd = st.vAliqProd;
        imp.COFINSST.vCOFINS = st.valor;
    }
}

// ---- ISSQN ----------------------------------------------------------------------------------

void issqnMontagemNFeImpostos(TISSQN& iss, const TItemMontagemNFeImpostos& l)
{
    // The writer tells a service item by its ISSQN situation (an element of layout 2.00 only,
    // never written in 4.00) or its list item: the situation marks it even when the list item
    // is missing, so that the missing item is reported instead of the line going out as goods.
    bool ok = false;
    const TpcnISSQNcSitTrib sit = zvConversao::StrToISSQNcSitTrib(ok, l.Aparado("CM_SOT_TRIB_ISSQN"));
    iss.cSitTrib = ok && sit != TpcnISSQNcSitTrib::ISSQNcSitTribVazio ? sit : TpcnISSQNcSitTrib::ISSQNcSitTribNORMAL;

    iss.vBC = l.Dinheiro4("CM_BC_ISSQN");
    iss.vAliq = l.Decimal("CM_ALQ_ISSQN");
    iss.vISSQN = l.Dinheiro4("CM_TOT_ISSQN");
    iss.cMunFG = l.Inteiro("CM_COD_MUN_IBGE", s("o município de ocorrência do ISSQN"));
    if (l.Centavos("CM_VAL_DEDU_SV").Positivo())
        iss.vDeducao = l.Dinheiro4("CM_VAL_DEDU_SV");
    if (l.Centavos("CM_VAL_OUTRO_SV").Positivo())
        iss.vOutro = l.Dinheiro4("CM_VAL_OUTRO_SV");
    if (l.Centavos("CM_DESC_INCOND_SV").Positivo())
        iss.vDescIncond = l.Dinheiro4("CM_DESC_INCOND_SV");
    if (l.Centavos("CM_DESC_COND_SV").Positivo())
        iss.vDescCond = l.Dinheiro4("CM_DESC_COND_SV");
    if (l.Centavos("CM_VAL_ISS_RET_SV").Positivo())
        iss.vISSRet = l.Dinheiro4("CM_VAL_ISS_RET_SV");
    const int iIndISS = l.Codigo("CM_IND_ISS_SV");
    if (iIndISS >= 1 && iIndISS <= 7) {
        const TpcnindISS ind = zvConversao::StrToindISS(ok, QString::number(iIndISS));
        if (ok)
            iss.indISS = ind;
    }
    iss.cServico = l.Texto("CM_COD_SV");
    // Where the tax is due and the country: optional elements, not sent when blank.
    iss.cMun = l.InteiroOpcional("CM_COD_MUN_SV", s("o município de incidência do ISSQN"));
    iss.cPais = l.InteiroOpcional("CM_COD_PAIS_SV_SV", s("o país do serviço"));
    if (l.Preenchido("CM_NUM_PROC_SV"))
        iss.nProcesso = l.Texto("CM_NUM_PROC_SV");
    const TpcnindIncentivo inc =
        zvConversao::StrToindIncentivo(ok, l.Codigo("CM_IND_INCENT_SV") == 1 ? QStringLiteral("1") : QStringLiteral("2"));
    iss.indIncentivo = ok ? inc : TpcnindIncentivo::iiNao;
    iss.cListServ = l.Texto("CM_ITE_LST_SV_ISSQN");
}

// ---- NFC-e ICMS --------------------------------------------------------------------------

// The NFC-e's ICMS by the whole code (never its first characters): what a sale to the final
// consumer may carry, without substitution tax, each with the values its group takes. False for
// any other code, which then sets none.
bool normalNFCeMontagemNFeImpostos(TICMS& icms, const TItemMontagemNFeImpostos& l, const QString& sCst)
{
    static const QStringList kCst = {QStringLiteral("00"), QStringLiteral("20"), QStringLiteral("40"),
                                     QStringLiteral("41"), QStringLiteral("50"), QStringLiteral("51"),
                                     QStringLiteral("60"), QStringLiteral("90")};
    if (!kCst.contains(sCst) || !cstMontagemNFeImpostos(icms, sCst.toLatin1().constData()))
        return false;
    if (sCst == QLatin1String("00") || sCst == QLatin1String("20") || sCst == QLatin1String("51") ||
        sCst == QLatin1String("90")) {
        propriaMontagemNFeImpostos(icms, l);
        if (sCst != QLatin1String("00"))
            icms.pRedBC = l.Decimal("CM_PER_REDU_BC_ICMS");
    }
    if (sCst == QLatin1String("20") || sCst == QLatin1String("40") || sCst == QLatin1String("41") ||
        sCst == QLatin1String("90"))
        desoneracaoMontagemNFeImpostos(icms, l);
    if (sCst == QLatin1String("51")) {
        icms.vICMSOp = l.Dinheiro4("CM_VAL_ICMS_OPE");
        icms.pDif = l.Decimal("CM_PERC_ICMS_DIF");
        icms.vICMSDif = l.Dinheiro4("CM_VAL_ICMS_DIF");
    }
    if (sCst == QLatin1String("60"))
        retidoMontagemNFeImpostos(icms, l);
    return true;
}

bool simplesNFCeMontagemNFeImpostos(TICMS& icms, const TItemMontagemNFeImpostos& l, const QString& sCsosn)
{
    static const QStringList kCsosn = {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                                       QStringLiteral("300"), QStringLiteral("400"), QStringLiteral("500"),
                                       QStringLiteral("900")};
    bool ok = false;
    const TpcnCSOSNIcms c = zvConversao::StrToCSOSNIcms(ok, sCsosn);
    if (!kCsosn.contains(sCsosn) || !ok)
        return false;
    icms.CSOSN = c;
    if (sCsosn == QLatin1String("101") || sCsosn == QLatin1String("900"))
        creditoSNMontagemNFeImpostos(icms, l);
    if (sCsosn == QLatin1String("500"))
        retidoMontagemNFeImpostos(icms, l);
    if (sCsosn == QLatin1String("900")) {
        propriaMontagemNFeImpostos(icms, l);
        icms.pRedBC = l.Decimal("CM_PER_REDU_BC_ICMS");
    }
    return true;
}

} // namespace

void TFrmNovoModuloNFE::MontaImpostosItemNFCe(TDetCollectionItem& det, const QSqlRecord& item, QString& sAchado)
{
    sAchado.clear();
    const TItemMontagemNFeImpostos l(TLinhaMontagemNFe(item, QStringLiteral("TAB_ITEM_DANFE")), det.Prod.nItem);
    TImposto& imp = det.Imposto;
    const bool bProduto = l.Aparado("CM_PC_SV") == QLatin1String("PC");
    if (bProduto) {
        TICMS& icms = imp.ICMS;
        bool ok = false;
        const TpcnOrigemMercadoria orig = zvConversao::StrToOrigemMercadoria(
            ok, QString::number(DevolveOrigem(l.Texto("CM_ORI_GEM"))));
        icms.orig = ok ? orig : TpcnOrigemMercadoria::oeNacional;
        icms.CST = TpcnCSTIcms::cstVazio;
        icms.CSOSN = TpcnCSOSNIcms::csosnVazio;
        const bool bSimples = l.Aparado("CM_REG_TRI") == QLatin1String("S");
        // The NFC-e keeps its situation in CM_CST, a Simples line's CSOSN too (CM_CSOSN only
        // when a line edited as an NF-e's left CM_CST empty).
        const QString sCodigo = bSimples && !l.Preenchido("CM_CST") && l.Preenchido("CM_CSOSN")
                                    ? QString::number(l.Codigo("CM_CSOSN"))
                                    : l.Aparado("CM_CST");
        const bool bMapeado = bSimples ? simplesNFCeMontagemNFeImpostos(icms, l, sCodigo)
                                       : normalNFCeMontagemNFeImpostos(icms, l, sCodigo);
        if (!bMapeado)
            sAchado = s("Item %1 (%2): %3 \"%4\" não é permitido na NFC-e.")
                          .arg(QString::number(det.Prod.nItem), l.Texto("CM_COD_PROD").trimmed(),
                               bSimples ? s("CSOSN") : s("CST do ICMS"), sCodigo);
    } else {
        issqnMontagemNFeImpostos(imp.ISSQN, l);
    }
    pisMontagemNFeImpostos(imp, l, bProduto, false);
    cofinsMontagemNFeImpostos(imp, l, bProduto, false);
}

void TFrmNovoModuloNFE::MontaImpostosItem(TDetCollectionItem& det, const QSqlRecord& item, TSomasInterNFe& somas)
{
    MontaImpostosItem(det, TLinhaMontagemNFe(item, QStringLiteral("TAB_ITEM_DANFE")), somas);
}

void TFrmNovoModuloNFE::MontaImpostosItem(TDetCollectionItem& det, const TLinhaMontagemNFe& item, TSomasInterNFe& somas)
{
    const TItemMontagemNFeImpostos l(item, det.Prod.nItem);
    TImposto& imp = det.Imposto;
    const bool bProduto = l.Aparado("CM_PC_SV") == QLatin1String("PC");
    if (bProduto) {
        iiMontagemNFeImpostos(imp.II, l);
        if (temUFDestMontagemNFeImpostos(documentoMontagemNFeImpostos(ZvNFe1(), det), l))
            ufDestMontagemNFeImpostos(imp.ICMSUFDest, l, somas);
        icmsMontagemNFeImpostos(imp.ICMS, l);
    } else {
        issqnMontagemNFeImpostos(imp.ISSQN, l);
    }
    ipiMontagemNFeImpostos(imp.IPI, l);
    pisMontagemNFeImpostos(imp, l, bProduto);
    cofinsMontagemNFeImpostos(imp, l, bProduto);
}
