// The item tax groups after ICMS: IPI, II, PIS, PISST, COFINS, COFINSST, ISSQN, the interstate
// ICMSUFDest and the returned-goods impostoDevol.
#include "fiscal/nfe/NFeW.h"

#include "core/Utf8.h"
#include "fiscal/core/Documentos.h"


using zvConversao::TpcnTipoCampo;

namespace {

// Zero and negative values both count as not filled in.
bool positivoNFeWImpostos(const TDecimal4& v) { return v.Bruto() > 0; }

// "a + b is greater than zero", as the layout's exclusive forms are told apart.
bool somaPositivaNFeWImpostos(const TDecimal4& a, const TDecimal4& b)
{
    // Tests the sum, not each value: 0 and 1.65 count as present, 10 and -10 as absent. Adding a
    // base to a rate means nothing as an amount; it only shows whether the pair is filled in.
    return a.Bruto() + b.Bruto() > 0;
}

// Shared by the PIS and PISST groups, as the next text is by COFINS and COFINSST.
const char* const kConflitoPISNFeWImpostos =
    "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>";
const char* const kConflitoCOFINSNFeWImpostos =
    "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>";

// Puts the generator's field calls into a few forms, so that a group below states only what
// varies: identifier, tag, limits, value and description. It holds the generator by reference and
// is created on the stack by each method, so it must not outlive the writer.
class TCamposNFeWImpostos {
public:
    TCamposNFeWImpostos(TGerador& g, bool de4) : m_g(g), m_de4(de4) {}

    // Amounts are written with two decimals and up to 15 characters. The value passes through a
    // double on its way to the generator.
    void valor(const char* id, const char* tag, int ocorrencias, const TDecimal4& v, const char* descricao)
    {
        m_g.wCampo(TpcnTipoCampo::tcDe2, QLatin1String(id), QLatin1String(tag), 1, 15, ocorrencias, v.ParaDouble(),
                   s(descricao));
    }
    // The de4 flag changes type and size together: four decimals with a maximum of 7, or two
    // decimals with a maximum of 5. Changing only one of them would set the format against the
    // limit.
    void taxa(const char* id, const char* tag, int ocorrencias, const TDecimal4& v, const char* descricao)
    {
        m_g.wCampo(m_de4 ? TpcnTipoCampo::tcDe4 : TpcnTipoCampo::tcDe2, QLatin1String(id), QLatin1String(tag), 1,
                   m_de4 ? 7 : 5, ocorrencias, v.ParaDouble(), s(descricao));
    }
    // For rates that keep two decimals whatever the de4 flag says, such as pICMSInter and pDevol.
    void taxa2(const char* id, const char* tag, int ocorrencias, const TDecimal4& v, const char* descricao)
    {
        m_g.wCampo(TpcnTipoCampo::tcDe2, QLatin1String(id), QLatin1String(tag), 1, 5, ocorrencias, v.ParaDouble(),
                   s(descricao));
    }
    // For quantities and unit values: four decimals whatever the flag says, and one occurrence.
    // Callers pass 16 as the maximum for quantities and 15 for unit values.
    void quatro(const char* id, const char* tag, int max, const TDecimal4& v, const char* descricao)
    {
        m_g.wCampo(TpcnTipoCampo::tcDe4, QLatin1String(id), QLatin1String(tag), 1, max, 1, v.ParaDouble(),
                   s(descricao));
    }
    // Equal limits ask for a fixed length, as in the CST calls, which pass 2 and 2.
    void texto(const char* id, const char* tag, int min, int max, int ocorrencias, const QVariant& v,
               const char* descricao)
    {
        m_g.wCampo(TpcnTipoCampo::tcStr, QLatin1String(id), QLatin1String(tag), min, max, ocorrencias, v,
                   s(descricao));
    }
    void inteiro(const char* id, const char* tag, int min, int max, int ocorrencias, int v, const char* descricao)
    {
        m_g.wCampo(TpcnTipoCampo::tcInt, QLatin1String(id), QLatin1String(tag), min, max, ocorrencias, v,
                   s(descricao));
    }
    // Opens and closes groups alike: a tag with a leading slash closes. Each path that opens a
    // group must also close it, in reverse order, or the XML is not well formed.
    void grupo(const char* tag, const char* id = "") { m_g.wGrupo(QLatin1String(tag), QLatin1String(id)); }
    // Passes the alert on to the generator and returns, so the caller goes on to write the group
    // after it.
    void alerta(const char* id, const char* tag, const char* descricao, const char* mensagem)
    {
        m_g.wAlerta(QLatin1String(id), QLatin1String(tag), s(descricao), s(mensagem));
    }

private:
    TGerador& m_g;
    bool m_de4;
};

// The two-digit number of a PIS or COFINS situation code (01 .. 99).
int numeroCstNFeWImpostos(const QString& codigo)
{
    // "01" gives 1 and "49" gives 49. A text that is not a number gives 0, which lands in the
    // "other operations" branch of the callers.
    return codigo.toInt();
}

} // namespace

// Writes the IPI group of item i for model 55 only. The situation code chooses between IPITrib,
// with values, and IPINT, with the code alone. The index must be valid, as it goes straight into
// Det.
void TNFeW::Gerar_Det_Imposto_IPI(int i)
{
    if (FNFe.Ide.modelo != 55)
        return;
    // Not const, because an empty cEnq is filled in the model further down.
    TIPI& ipi = FNFe.Det[i].Imposto.IPI;
    using P = TpcnCstIpi;
    // These four codes lead to IPITrib. The others lead to IPINT, and only when the option
    // GerarTagIPIparaNaoTributado asks for it.
    const bool tributado = ipi.CST == P::ipi00 || ipi.CST == P::ipi49 || ipi.CST == P::ipi50 || ipi.CST == P::ipi99;
    if (!tributado && !Opcoes().GerarTagIPIparaNaoTributado)
        return;
    // Recognises a group nobody filled in: no framing code, CST ipi00 and all values zero. The
    // same zeros with ipi50 are still written. This must run before cEnq receives "999" below, or
    // the empty group could no longer be told apart.
    if (ipi.cEnq.trimmed().isEmpty() && ipi.CST == P::ipi00 && ipi.vBC.Bruto() == 0 && ipi.qUnid.Bruto() == 0 && ipi.vUnid.Bruto() == 0 && ipi.pIPI.Bruto() == 0 &&
        ipi.vIPI.Bruto() == 0)
        return;

    TCamposNFeWImpostos c(Gerador(), Usar_tcDe4);
    c.grupo("IPI", "O01");
    c.texto("O02", "clEnq", 1, 5, 0, ipi.clEnq, "Classe de enquadramento do IPI para Cigarros e Bebidas");
    c.texto("O03", "CNPJProd", 14, 14, 0, ipi.CNPJProd, "CNPJ do produtor da mercadoria, quando diferente do emitente");
    c.texto("O04", "cSelo", 1, 60, 0, ipi.cSelo, "Código do selo");
    c.inteiro("O05", "qSelo", 1, 12, 0, ipi.qSelo, "Quantidade de selo de controle");
    // The layout's code for "no legal framing": kept in the model for the later generations.
    if (ipi.cEnq.trimmed().isEmpty())
        ipi.cEnq = QStringLiteral("999");
    c.texto("O06", "cEnq", 3, 3, 1, ipi.cEnq, "Código de Enquadramento Legal do IPI");

    const QString cst = zvConversao::CstIpiToStr(ipi.CST);
    if (!tributado) {
        c.grupo("IPINT", "O08");
        c.texto("O09", "CST", 2, 2, 1, cst, "Código da situação tributária ");
        c.grupo("/IPINT");
    } else {
        // A base of 100 with a rate of 5 selects the form by value; 10 units at 0.50 select the
        // form by unit.
        const bool porValor = somaPositivaNFeWImpostos(ipi.vBC, ipi.pIPI);
        const bool porUnidade = somaPositivaNFeWImpostos(ipi.qUnid, ipi.vUnid);
        // The alert does not stop the writing: with both pairs filled in, the branch below writes
        // the unit form and leaves vBC and pIPI out.
        if (porValor && porUnidade)
            c.alerta("O07", "IPITrib", "IPI Tributável",
                     "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>");
        c.grupo("IPITrib", "O07");
        c.texto("O09", "CST", 2, 2, 1, cst, "Código da situação tributária ");
        // With neither pair filled in the else branch runs, so vBC and pIPI are still written, as
        // zeros.
        if (porUnidade) {
            c.quatro("O11", "qUnid", 16, ipi.qUnid,
                     "Quantidade total na unidade padrão para tributação (somente para os produtos tributados por unidade)");
            c.quatro("O12", "vUnid", 15, ipi.vUnid, "Valor por Unidade Tributável");
        } else {
            c.valor("O10", "vBC", 1, ipi.vBC, "Valor da BC do ICMS");
            c.taxa("O13", "pIPI", 1, ipi.pIPI, "Alíquota do IPI");
        }
        // Common to both forms and taken as stored; nothing here recalculates it from base and
        // rate.
        c.valor("O14", "vIPI", 1, ipi.vIPI, "Valor do Imposto sobre Produtos Industrializados");
        c.grupo("/IPITrib");
    }
    c.grupo("/IPI");
}

void TNFeW::Gerar_Det_Imposto_II(int i)
{
    const TDetCollectionItem& det = FNFe.Det[i];
    // The group is written if one of the four values is positive or the CFOP starts with 3. With
    // all values zero, CFOP 3102 gives four zero fields and CFOP 5102 gives nothing.
    const TII& ii = det.Imposto.II;
    // An import (CFOP 3xxx) carries the group even with every value zero.
    if (!positivoNFeWImpostos(ii.vBc) && !positivoNFeWImpostos(ii.vDespAdu) && !positivoNFeWImpostos(ii.vII) &&
        !positivoNFeWImpostos(ii.vIOF) && !det.Prod.CFOP.startsWith(QLatin1Char('3')))
        return;
    TCamposNFeWImpostos c(Gerador(), Usar_tcDe4);
    c.grupo("II", "P01");
    c.valor("P02", "vBC", 1, ii.vBc, "Valor da BC do ICMS");
    c.valor("P03", "vDespAdu", 1, ii.vDespAdu, "Valor das despesas aduaneiras");
    c.valor("P04", "vII", 1, ii.vII, "Valor do Imposto de Importação");
    c.valor("P05", "vIOF", 1, ii.vIOF, "Valor do Imposto sobre operações Financeiras");
    c.grupo("/II");
}

// Writes exactly one subgroup inside PIS, chosen by the number of the situation code: 1 and 2 give
// PISAliq, 3 gives PISQtde, 4 to 9 give PISNT and the rest PISOutr.
void TNFeW::Gerar_Det_Imposto_PIS(int i)
{
    const TPIS& pis = FNFe.Det[i].Imposto.PIS;
    const QString cst = zvConversao::CstPisToStr(pis.CST);
    const int n = numeroCstNFeWImpostos(cst);
    const bool semValores = pis.vBC.Bruto() == 0 && pis.pPIS.Bruto() == 0 && pis.vPIS.Bruto() == 0 &&
                            pis.qBCProd.Bruto() == 0 && pis.vAliqProd.Bruto() == 0;
    // Outside model 55 a group without values is left out, except for codes 4 to 9 and 49: "01"
    // with zeros writes nothing, "07" still writes PISNT. Model 55 writes the group in each case.
    if (FNFe.Ide.modelo != 55 && semValores && !((n >= 4 && n <= 9) || n == 49))
        return;

    TCamposNFeWImpostos c(Gerador(), Usar_tcDe4);
    // Matters only for PISOutr; in the other subgroups the code alone fixes the form.
    const bool porQuantidade = somaPositivaNFeWImpostos(pis.qBCProd, pis.vAliqProd);
    c.grupo("PIS", "Q01");
    // The amounts are written as stored: base 100, rate 1.65 and value 1.65 go out unchanged, with
    // no check that they agree.
    if (n == 1 || n == 2) {
        c.grupo("PISAliq", "Q02");
        c.texto("Q06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
        c.valor("Q07", "vBC", 1, pis.vBC, "Valor da BC do ICMS");
        c.taxa("Q08", "pPIS", 1, pis.pPIS, "Alíquota do PIS (em percentual)");
        c.valor("Q09", "vPIS", 1, pis.vPIS, "Valor do PIS");
        c.grupo("/PISAliq");
    } else if (n == 3) {
        // Code 3 is charged by quantity, so vBC and pPIS are not written even if the model holds
        // them.
        c.grupo("PISQtde", "Q03");
        c.texto("Q06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
        c.quatro("Q10", "qBCProd", 16, pis.qBCProd, "BC da CIDE");
        c.quatro("Q11", "vAliqProd", 15, pis.vAliqProd, "Valor da alíquota (em reais)");
        c.valor("Q09", "vPIS", 1, pis.vPIS, "Valor do PIS");
        c.grupo("/PISQtde");
    } else if (n >= 4 && n <= 9) {
        // Only the code goes out here; values present in the model are not written.
        c.grupo("PISNT", "Q04");
        c.texto("Q06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
        c.grupo("/PISNT");
    } else {
        // With code 99, base 100, rate 1.65 and also a quantity of 10, the alert is raised and the
        // quantity form is the one written.
        if (somaPositivaNFeWImpostos(pis.vBC, pis.pPIS) && porQuantidade)
            c.alerta("Q05", "PISOutr", "Grupo PIS outras operações", kConflitoPISNFeWImpostos);
        c.grupo("PISOutr", "Q05");
        c.texto("Q06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
        // Without a quantity or a unit rate the pair vBC and pPIS is written, even as zeros, so
        // the subgroup always has one of the two pairs.
        if (porQuantidade) {
            c.quatro("Q10", "qBCProd", 16, pis.qBCProd, "BC da CIDE");
            c.quatro("Q11", "vAliqProd", 15, pis.vAliqProd, "Valor da alíquota (em reais)");
        } else {
            c.valor("Q07", "vBC", 1, pis.vBC, "Valor da BC do ICMS");
            c.taxa("Q08", "pPIS", 1, pis.pPIS, "Alíquota do PIS (em percentual)");
        }
        c.valor("Q09", "vPIS", 1, pis.vPIS, "Valor do PIS");
        c.grupo("/PISOutr");
    }
    // Closes the outer group for all four branches; each branch has already closed its own
    // subgroup.
    c.grupo("/PIS");
}

// Has no situation code to go by: the values alone decide the form. A base of 100 with a rate of
// 1.65 is written by value, a quantity of 10 at 0.50 by quantity.
void TNFeW::Gerar_Det_Imposto_PISST(int i)
{
    const TPISST& st = FNFe.Det[i].Imposto.PISST;
    // Leaves before anything is written when no field is positive, so an item without PIS
    // substitution gets no tag at all.
    if (!positivoNFeWImpostos(st.vBc) && !positivoNFeWImpostos(st.pPis) && !positivoNFeWImpostos(st.qBCProd) &&
        !positivoNFeWImpostos(st.vAliqProd) && !positivoNFeWImpostos(st.vPIS))
        return;
    TCamposNFeWImpostos c(Gerador(), Usar_tcDe4);
    const bool porValor = somaPositivaNFeWImpostos(st.vBc, st.pPis);
    const bool porQuantidade = somaPositivaNFeWImpostos(st.qBCProd, st.vAliqProd);
    // Raised before any PISST tag is opened; the writing then goes on.
    if (porValor && porQuantidade)
        c.alerta("R01", "PISST", "Grupo de PIS Substituição Tributária", kConflitoPISNFeWImpostos);
    if (porValor) {
        c.grupo("PISST", "R01");
        c.valor("R02", "vBC", 1, st.vBc, "Valor da BC do ICMS");
        c.taxa("R03", "pPIS", 1, st.pPis, "Alíquota do PIS (em percentual)");
        c.valor("R06", "vPIS", 1, st.vPIS, "Valor do PIS");
        c.grupo("/PISST");
    }
    if (porQuantidade) {
        c.grupo("PISST", "R01");
        c.quatro("R04", "qBCProd", 16, st.qBCProd, "BC da CIDE");
        c.quatro("R05", "vAliqProd", 15, st.vAliqProd, "Valor da alíquota (em reais)");
        c.valor("R06", "vPIS", 1, st.vPIS, "Valor do PIS");
        c.grupo("/PISST");
    }
}

// Follows the same rules as the PIS group, with the S identifiers: codes 1 and 2 by rate, 3 by
// quantity, 4 to 9 with the code alone, the rest as COFINSOutr. A change to the choice of form in
// one usually belongs in the other too.
void TNFeW::Gerar_Det_Imposto_COFINS(int i)
{
    const TCOFINS& cof = FNFe.Det[i].Imposto.COFINS;
    const QString cst = zvConversao::CstCofinsToStr(cof.CST);
    const int n = numeroCstNFeWImpostos(cst);
    // Looks at the five amounts only, not at the code; a single nonzero amount, even a negative
    // one, makes the group count as filled in.
    const bool semValores = cof.vBC.Bruto() == 0 && cof.pCOFINS.Bruto() == 0 && cof.vCOFINS.Bruto() == 0 &&
                            cof.qBCProd.Bruto() == 0 && cof.vAliqProd.Bruto() == 0;
    // For models other than 55, code "01" with zeros drops the group, while "06" or "49" with
    // zeros keeps it.
    if (FNFe.Ide.modelo != 55 && semValores && !((n >= 4 && n <= 9) || n == 49))
        return;

    TCamposNFeWImpostos c(Gerador(), Usar_tcDe4);
    const bool porQuantidade = somaPositivaNFeWImpostos(cof.qBCProd, cof.vAliqProd);
    c.grupo("COFINS", "S01");
    // A base of 200, a rate of 3 and a value of 6 are written as they stand; nothing is multiplied
    // here.
    if (n == 1 || n == 2) {
        c.grupo("COFINSAliq", "S02");
        c.texto("S06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
        c.valor("S07", "vBC", 1, cof.vBC, "Valor da BC do ICMS");
        c.taxa("S08", "pCOFINS", 1, cof.pCOFINS, "Alíquota da COFINS (em percentual)");
        c.valor("S11", "vCOFINS", 1, cof.vCOFINS, "Valor do COFINS");
        c.grupo("/COFINSAliq");
    } else if (n == 3) {
        c.grupo("COFINSQtde", "S03");
        c.texto("S06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
        c.quatro("S09", "qBCProd", 16, cof.qBCProd, "BC da CIDE");
        c.quatro("S10", "vAliqProd", 15, cof.vAliqProd, "Valor da alíquota (em reais)");
        c.valor("S11", "vCOFINS", 1, cof.vCOFINS, "Valor do COFINS");
        c.grupo("/COFINSQtde");
    } else if (n >= 4 && n <= 9) {
        c.grupo("COFINSNT", "S04");
        c.texto("S06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
        c.grupo("/COFINSNT");
    } else {
        // Only the double filling raises the alert; the quantity pair then takes precedence below.
        if (somaPositivaNFeWImpostos(cof.vBC, cof.pCOFINS) && porQuantidade)
            c.alerta("S05", "COFINSOutr", "Grupo COFINS outras operações", kConflitoCOFINSNFeWImpostos);
        c.grupo("COFINSOutr", "S05");
        c.texto("S06", "CST", 2, 2, 1, cst, "Código da situação tributária ");
        // The pairs exclude each other in the output: either quantity and unit rate, or base and
        // percentage, the latter also when all are zero.
        if (porQuantidade) {
            c.quatro("S09", "qBCProd", 16, cof.qBCProd, "BC da CIDE");
            c.quatro("S10", "vAliqProd", 15, cof.vAliqProd, "Valor da alíquota (em reais)");
        } else {
            c.valor("S07", "vBC", 1, cof.vBC, "Valor da BC do ICMS");
            c.taxa("S08", "pCOFINS", 1, cof.pCOFINS, "Alíquota da COFINS (em percentual)");
        }
        c.valor("S11", "vCOFINS", 1, cof.vCOFINS, "Valor do COFINS");
        c.grupo("/COFINSOutr");
    }
    c.grupo("/COFINS");
}

// The COFINS counterpart of the PISST group: again the values, not a code, choose between base
// with percentage and quantity with unit rate.
void TNFeW::Gerar_Det_Imposto_COFINSST(int i)
{
    const TCOFINSST& st = FNFe.Det[i].Imposto.COFINSST;
    if (!positivoNFeWImpostos(st.vBC) && !positivoNFeWImpostos(st.pCOFINS) && !positivoNFeWImpostos(st.qBCProd) &&
        !positivoNFeWImpostos(st.vAliqProd) && !positivoNFeWImpostos(st.vCOFINS))
        return;
    TCamposNFeWImpostos c(Gerador(), Usar_tcDe4);
    // A rate of 3 without a base is already enough to choose the form by value, since only the sum
    // is tested.
    const bool porValor = somaPositivaNFeWImpostos(st.vBC, st.pCOFINS);
    const bool porQuantidade = somaPositivaNFeWImpostos(st.qBCProd, st.vAliqProd);
    // Uses the COFINS text, which names pCOFINS as the conflicting tag.
    if (porValor && porQuantidade)
        c.alerta("T01", "COFINSST", "Grupo de COFINS Substituição Tributária", kConflitoCOFINSNFeWImpostos);
    if (porValor) {
        c.grupo("COFINSST", "T01");
        c.valor("T02", "vBC", 1, st.vBC, "Valor da BC do ICMS");
        c.taxa("T03", "pCOFINS", 1, st.pCOFINS, "Alíquota da COFINS (em percentual)");
        c.valor("T06", "vCOFINS", 1, st.vCOFINS, "Valor do COFINS");
        c.grupo("/COFINSST");
    }
    if (porQuantidade) {
        c.grupo("COFINSST", "T01");
        c.quatro("T04", "qBCProd", 16, st.qBCProd, "BC da CIDE");
        c.quatro("T05", "vAliqProd", 15, st.vAliqProd, "Valor da alíquota (em reais)");
        c.valor("T06", "vCOFINS", 1, st.vCOFINS, "Valor do COFINS");
        c.grupo("/COFINSST");
    }
}

// Writes the service tax group, whose tags depend on the layout version. Values that fail the
// municipality or service list check raise an alert but are written all the same.
void TNFeW::Gerar_Det_Imposto_ISSQN(int i)
{
    const TISSQN& iss = FNFe.Det[i].Imposto.ISSQN;
    // A municipality or a service item alone is enough to open the group, even with base, rate and
    // value at zero.
    if (!positivoNFeWImpostos(iss.vBC) && !positivoNFeWImpostos(iss.vAliq) && !positivoNFeWImpostos(iss.vISSQN) &&
        iss.cMunFG < 1 && iss.cListServ.isEmpty())
        return;
    // The version as a whole number in hundredths, so 3.10 is compared as 310.
    const int versao = versaoCentesimos();
    TCamposNFeWImpostos c(Gerador(), Usar_tcDe4);
    c.grupo("ISSQN", "U01");
    c.valor("U02", "vBC", 1, iss.vBC, "Valor da Base de Cálculo do ISSQN");
    c.taxa("U03", "vAliq", 1, iss.vAliq, "Alíquota");
    c.valor("U04", "vISSQN", 1, iss.vISSQN, "Valor do Imposto sobre Serviço de Qualquer Natureza");
    c.inteiro("U05", "cMunFG", 7, 7, 1, iss.cMunFG, "Código do Município FG");
    // The field above is already written at this point; the alert only reports the code.
    if (!zvAuxiliar::MunicipioValido(iss.cMunFG))
        c.alerta("U05", "cMunFG", "Código do Município FG", "Conteúdo inválido");

    // From 3.10 the item is written "14.01"; its number is the four digits around the point.
    QString numero;
    // Older versions take the item without the point, in 3 or 4 characters, so the text can be
    // checked as it is.
    if (versao < 310) {
        c.texto("U06", "cListServ", 3, 4, 1, iss.cListServ, "Lista Prestação de Serviços");
        numero = iss.cListServ;
    } else {
        c.texto("U06", "cListServ", 5, 5, 1, iss.cListServ, "Lista Prestação de Serviços");
        // Joins the two characters before the point and the two after it: "14.01" gives "14" and
        // "01", so "1401". Position 2, the point, is skipped.
        numero = iss.cListServ.mid(0, 2) + iss.cListServ.mid(3, 2);
    }
    // The check is optional and passes over an empty item.
    if (Opcoes().ValidarListaServicos && !iss.cListServ.isEmpty()) {
        bool ok = false;
        // Leading zeros vanish in the conversion, so "0107" is checked as 107. A text that is not
        // a number is checked as item 0.
        int item = numero.toInt(&ok);
        if (!ok)
            item = 0;
        if (!zvAuxiliar::ItemListaServicoValido(item))
            c.alerta("U06", "cListServ", "Lista Prestação de Serviços", "Conteúdo inválido");
    }

    // Versions from 2.00 up to, but not including, 3.00 carry cSitTrib. The range does not meet
    // the block below, so the identifier U07 is never used twice in one group.
    if (versao >= 200 && versao < 300)
        c.texto("U07", "cSitTrib", 1, 1, 1, zvConversao::ISSQNcSitTribToStr(iss.cSitTrib),
                "Código de Tributação do ISSQN");
    if (versao >= 310) {
        // These five amounts pass 0 occurrences, whereas the base, rate and tax above pass 1.
        c.valor("U07", "vDeducao", 0, iss.vDeducao, "Valor da Dedução");
        c.valor("U08", "vOutro", 0, iss.vOutro, "Valor Outras Deduções");
        c.valor("U09", "vDescIncond", 0, iss.vDescIncond, "Valor Desconto Incondicionado");
        c.valor("U10", "vDescCond", 0, iss.vDescCond, "Valor Desconto Condicionado");
        c.valor("U12", "vISSRet", 0, iss.vISSRet, "Valor Retenção ISS");
        // indISS and indIncentivo are sent with one occurrence and a fixed length of 1, unlike the
        // optional-style fields between them, which pass 0.
        c.texto("U13", "indISS", 1, 1, 1, zvConversao::indISSToStr(iss.indISS), "Indicador da Exigibilidade do ISS");
        c.texto("U14", "cServico", 1, 20, 0, iss.cServico, "Código do Serviço");
        c.inteiro("U15", "cMun", 1, 7, 0, iss.cMun, "Código do Município");
        c.inteiro("U16", "cPais", 1, 4, 0, iss.cPais, "Código do País");
        c.texto("U17", "nProcesso", 1, 30, 0, iss.nProcesso, "Número do Processo");
        c.texto("U18", "indIncentivo", 1, 1, 1, zvConversao::indIncentivoToStr(iss.indIncentivo),
                "Indicador de Incentivo Fiscal");
    }
    c.grupo("/ISSQN");
}

// Writes the group without looking at the values, so even an item with zeros gets it. Whether the
// item should have it must be decided before the call.
void TNFeW::Gerar_Det_Imposto_ICMSUFDest(int i)
{
    const TICMSUFDest& d = FNFe.Det[i].Imposto.ICMSUFDest;
    TCamposNFeWImpostos c(Gerador(), Usar_tcDe4);
    c.grupo("ICMSUFDest", "NA01");
    c.valor("NA03", "vBCUFDest", 1, d.vBCUFDest, "Valor da BC do ICMS na UF do destinatário");
    // This base enters the group only from version 4.00 on, and it must stay between vBCUFDest and
    // pFCPUFDest, since the tags go out in the order of the calls.
    if (versaoCentesimos() >= 400)
        c.valor("NA04", "vBCFCPUFDest", 0, d.vBCFCPUFDest, "Valor da BC do ICMS na UF do destinatário");
    c.taxa("NA05", "pFCPUFDest", 1, d.pFCPUFDest, "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza");
    c.taxa("NA07", "pICMSUFDest", 1, d.pICMSUFDest, "Alíquota interna da UF do destinatário");
    // Fixed at two decimals, while the rates around it follow the Usar_tcDe4 setting.
    c.taxa2("NA09", "pICMSInter", 1, d.pICMSInter, "Alíquota interestadual das UF envolvidas");
    c.taxa("NA11", "pICMSInterPart", 1, d.pICMSInterPart, "Percentual provisório de partilha entre os Estados");
    c.valor("NA13", "vFCPUFDest", 1, d.vFCPUFDest, "Valor do ICMS realtivo ao Fundo de Combate à Pobreza");
    // The two shares, for destination and origin, are written as stored; pICMSInterPart is not
    // applied to them here.
    c.valor("NA15", "vICMSUFDest", 1, d.vICMSUFDest, "Valor do ICMS de partilha para a UF do destinatário");
    c.valor("NA17", "vICMSUFRemet", 1, d.vICMSUFRemet, "Valor do ICMS de partilha para a UF do remetente");
    c.grupo("/ICMSUFDest");
}

// Writes the group without a condition, zeros included, so the caller decides which items get it.
// The two values come from the item itself, not from its Imposto part.
void TNFeW::Gerar_Det_ImpostoDevol(int i)
{
    const TDetCollectionItem& det = FNFe.Det[i];
    TCamposNFeWImpostos c(Gerador(), Usar_tcDe4);
    c.grupo("impostoDevol", "U50");
    c.taxa2("U51", "pDevol", 1, det.pDevol, "Percentual da Mercadoria Devolvida");
    // The same tag name as the ordinary IPI group, but nested in impostoDevol and holding only
    // vIPIDevol. It must be closed before the outer group.
    c.grupo("IPI", "U60");
    c.valor("U61", "vIPIDevol", 1, det.vIPIDevol, "Valor do IPI Devolvido");
    c.grupo("/IPI");
    c.grupo("/impostoDevol");
}
