// The consumption-tax reform's groups: an item's IBSCBS (CST, cClassTrib, gIBSCBS with its base,
// the state's and the municipality's IBS, the CBS, each rate's reduction when its class reduces
// it), the Simples Nacional's gTribSN, and the note's IBSCBSTot (with its gTribSN) and vNFTot. Values as the model holds them: the writer adds
// nothing up.
#include "dfe/nfe/NFeW.h"
#include "dfe/nfe/NFeWCampos.h"

#include "core/Utf8.h"

namespace {

class TCamposNFeWIbsCbs : public TCamposNFeW {
public:
    using TCamposNFeW::TCamposNFeW;

    void grupo(const char* tag, const char* id = "") { m_g.wGrupo(tag, id); }
    void aliquota(const char* id, const char* tag, const TDecimal4& v, const char* descricao) { quatro(id, tag, 7, v, descricao); }
    void reducao(const char* id, bool bRed, const TgRedIBSCBS& r)
    {
        if (!bRed)
            return;
        grupo("gRed", id);
        aliquota("", "pRedAliq", r.pRedAliq, "Percentual da redução de alíquota");
        aliquota("", "pAliqEfet", r.pAliqEfet, "Alíquota efetiva");
        grupo("/gRed");
    }
};

} // namespace

void TNFeW::Gerar_Det_Imposto_IBSCBS(int i)
{
    const TIBSCBS& t = FNFe.Det[i].Imposto.IBSCBS;
    if (!t.Informado())
        return;
    TCamposNFeWIbsCbs c(Gerador());
    c.grupo("IBSCBS", "UB12");
    c.texto("UB13", "CST", 3, 3, 1, t.CST, "Código de Situação Tributária do IBS e CBS");
    c.texto("UB14", "cClassTrib", 6, 6, 1, t.cClassTrib, "Código de Classificação Tributária do IBS e CBS");
    if (t.bgIBSCBS) {
        c.grupo("gIBSCBS", "UB15");
        c.valor("UB16", "vBC", 1, t.vBC, "Base de cálculo do IBS e CBS");
        c.grupo("gIBSUF", "UB17");
        c.aliquota("UB18", "pIBSUF", t.pIBSUF, "Alíquota do IBS de competência das UF");
        c.reducao("UB24", t.bRed, t.gRedIBSUF);
        c.valor("UB35", "vIBSUF", 1, t.vIBSUF, "Valor do IBS de competência das UF");
        c.grupo("/gIBSUF");
        c.grupo("gIBSMun", "UB36");
        c.aliquota("UB37", "pIBSMun", t.pIBSMun, "Alíquota do IBS de competência do Município");
        c.reducao("UB43", t.bRed, t.gRedIBSMun);
        c.valor("UB54", "vIBSMun", 1, t.vIBSMun, "Valor do IBS de competência do Município");
        c.grupo("/gIBSMun");
        c.valor("UB54a", "vIBS", 1, t.vIBS, "Valor do IBS");
        c.grupo("gCBS", "UB55");
        c.aliquota("UB56", "pCBS", t.pCBS, "Alíquota da CBS");
        c.reducao("UB62", t.bRed, t.gRedCBS);
        c.valor("UB67", "vCBS", 1, t.vCBS, "Valor da CBS");
        c.grupo("/gCBS");
        c.grupo("/gIBSCBS");
    }
    if (t.bgTribSN) {
        c.grupo("gTribSN");
        if (t.bgIBSSN) {
            c.grupo("gIBSSN");
            c.aliquota("", "pIBSSN", t.pIBSSN, "Alíquota efetiva do IBS do Simples Nacional");
            c.valor("", "vIBSSN", 1, t.vIBSSN, "Valor do IBS do Simples Nacional");
            c.grupo("/gIBSSN");
        }
        c.grupo("gCBSSN");
        c.aliquota("", "pCBSSN", t.pCBSSN, "Alíquota efetiva da CBS do Simples Nacional");
        c.valor("", "vCBSSN", 1, t.vCBSSN, "Valor da CBS do Simples Nacional");
        c.grupo("/gCBSSN");
        c.grupo("/gTribSN");
    }
    c.grupo("/IBSCBS");
}

void TNFeW::Gerar_Total_IBSCBSTot()
{
    const TIBSCBSTot& t = FNFe.Total.IBSCBSTot;
    if (!t.bInformado)
        return;
    const TDecimal4 zero;
    TCamposNFeWIbsCbs c(Gerador());
    c.grupo("IBSCBSTot", "W34");
    c.valor("W35", "vBCIBSCBS", 1, t.vBCIBSCBS, "Valor total da BC do IBS e da CBS");
    c.grupo("gIBS", "W36");
    c.grupo("gIBSUF", "W37");
    c.valor("W38", "vDif", 1, zero, "Valor total do diferimento");
    c.valor("W39", "vDevTrib", 1, zero, "Valor total de devoluções de tributos");
    c.valor("W40", "vIBSUF", 1, t.vIBSUF, "Valor total do IBS da UF");
    c.grupo("/gIBSUF");
    c.grupo("gIBSMun", "W41");
    c.valor("W42", "vDif", 1, zero, "Valor total do diferimento");
    c.valor("W43", "vDevTrib", 1, zero, "Valor total de devoluções de tributos");
    c.valor("W44", "vIBSMun", 1, t.vIBSMun, "Valor total do IBS do Município");
    c.grupo("/gIBSMun");
    c.valor("W45", "vIBS", 1, t.vIBS, "Valor total do IBS");
    c.valor("W46", "vCredPres", 1, zero, "Valor total do crédito presumido");
    c.valor("W47", "vCredPresCondSus", 1, zero, "Valor total do crédito presumido em condição suspensiva");
    c.grupo("/gIBS");
    c.grupo("gCBS", "W48");
    c.valor("W49", "vDif", 1, zero, "Valor total do diferimento");
    c.valor("W50", "vDevTrib", 1, zero, "Valor total de devoluções de tributos");
    c.valor("W51", "vCBS", 1, t.vCBS, "Valor total da CBS");
    c.valor("W52", "vCredPres", 1, zero, "Valor total do crédito presumido");
    c.valor("W53", "vCredPresCondSus", 1, zero, "Valor total do crédito presumido em condição suspensiva");
    c.grupo("/gCBS");
    if (t.bgTribSN) {
        c.grupo("gTribSN");
        c.valor("", "vIBSSN", 1, t.vIBSSN, "Valor total do IBS do Simples Nacional");
        c.valor("", "vCBSSN", 1, t.vCBSSN, "Valor total da CBS do Simples Nacional");
        c.grupo("/gTribSN");
    }
    c.grupo("/IBSCBSTot");
    c.valor("W56", "vNFTot", 1, t.vNFTot, "Valor total da NF-e com IBS / CBS");
}
