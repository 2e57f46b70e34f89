// The item tax groups after ICMS: IPI, II, PIS, PISST, COFINS, COFINSST, ISSQN, the interstate
// ICMSUFDest and the returned-goods impostoDevol.
#include "dfe/nfe/NFeW.h"
#include "dfe/nfe/NFeWCampos.h"

#include "core/Utf8.h"
#include "dfe/core/Documentos.h"

#include <QVarLengthArray>

#include <cstring>

using zvConversao::TpcnTipoCampo;

namespace {

bool positivoNFeWImpostos(const TDecimal4& v) { return v.Bruto() > 0; }

// "a + b is greater than zero", as the layout's exclusive forms are told apart.
bool somaPositivaNFeWImpostos(const TDecimal4& a, const TDecimal4& b)
{
    return a.Bruto() + b.Bruto() > 0;
}

const char* const kConflitoPISNFeWImpostos =
    "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>";
const char* const kConflitoCOFINSNFeWImpostos =
    "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>";

class TCamposNFeWImpostos : public TCamposNFeW {
public:
    using TCamposNFeW::TCamposNFeW;

    void grupo(const char* tag, const char* id = "") { m_g.wGrupo(tag, id); }
    void alerta(const char* id, const char* tag, const char* descricao, const char* mensagem)
    {
        m_g.wAlerta(QLatin1String(id), QLatin1String(tag), s(descricao), s(mensagem));
    }
};

// The two-digit number of a PIS or COFINS situation code (01 .. 99).
int numeroCstNFeWImpostos(const QString& codigo)
{
    return codigo.toInt();
}

} // namespace

void TNFeW::Gerar_Det_Imposto_IPI(int i)
{
    if (FNFe.Ide.modelo != 55)
        return;
    TIPI& ipi = FNFe.Det[i].Imposto.IPI;
    using P = TpcnCstIpi;
    const bool tributado = ipi.CST == P::ipi00 || ipi.CST == P::ipi49 || ipi.CST == P::ipi50 || ipi.CST == P::ipi99;
    if (!tributado && !Opcoes().GerarTagIPIparaNaoTributado)
        return;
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
        const bool porValor = somaPositivaNFeWImpostos(ipi.vBC, ipi.pIPI);
        const bool porUnidade = somaPositivaNFeWImpostos(ipi.qUnid, ipi.vUnid);
        if (porValor && porUnidade)
            c.alerta("O07", "IPITrib", "IPI Tributável",
                     "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>");
        c.grupo("IPITrib", "O07");
        c.texto("O09", "CST", 2, 2, 1, cst, "Código da situação tributária ");
        if (porUnidade) {
            c.quatro("O11", "qUnid", 16, ipi.qUnid,
                     "Quantidade total na unidade padrão para tributação (somente para os produtos tributados por unidade)");
            c.quatro("O12", "vUnid", 15, ipi.vUnid, "Valor por Unidade Tributável");
        } else {
            c.valor("O10", "vBC", 1, ipi.vBC, "Valor da BC do ICMS");
            c.taxa("O13", "pIPI", 1, ipi.pIPI, "Alíquota do IPI");
        }
        c.valor("O14", "vIPI", 1, ipi.vIPI, "Valor do Imposto sobre Produtos Industrializados");
        c.grupo("/IPITrib");
    }
    c.grupo("/IPI");
}

void TNFeW::Gerar_Det_Imposto_II(int i)
{
    const TDetCollectionItem& det = FNFe.Det[i];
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

namespace {

// PIS and COFINS share one layout: the same groups, fields and choices, told apart only by the
// tax's name, the letter of its ids and a few texts. One writer serves both.
struct TContribuicaoNFeWImpostos {
    QByteArray nome;           // "PIS", "COFINS": the groups are named after it
    const char* idGrupo;       // Q01 / S01, then Aliq, Qtde, NT, Outr, CST
    const char* idAliq;
    const char* idQtde;
    const char* idNT;
    const char* idOutr;
    const char* idCST;
    const char* idVBC;
    const char* idAliquota;
    const char* idValor;
    const char* idQBCProd;
    const char* idVAliqProd;
    const char* idST;          // R01 / T01, then vBC, aliquota, qBCProd, vAliqProd, valor
    const char* idSTVBC;
    const char* idSTAliquota;
    const char* idSTQBCProd;
    const char* idSTVAliqProd;
    const char* idSTValor;
    const char* descAliquota;
    const char* descValor;
    const char* descOutras;
    const char* descST;
    const char* conflito;
};

const TContribuicaoNFeWImpostos kPISNFeWImpostos{
    "PIS", "Q01", "Q02", "Q03", "Q04", "Q05", "Q06", "Q07", "Q08", "Q09", "Q10", "Q11",
    "R01", "R02", "R03", "R04", "R05", "R06",
    "Alíquota do PIS (em percentual)", "Valor do PIS", "Grupo PIS outras operações",
    "Grupo de PIS Substituição Tributária", kConflitoPISNFeWImpostos};

const TContribuicaoNFeWImpostos kCOFINSNFeWImpostos{
    "COFINS", "S01", "S02", "S03", "S04", "S05", "S06", "S07", "S08", "S11", "S09", "S10",
    "T01", "T02", "T03", "T04", "T05", "T06",
    "Alíquota da COFINS (em percentual)", "Valor do COFINS", "Grupo COFINS outras operações",
    "Grupo de COFINS Substituição Tributária", kConflitoCOFINSNFeWImpostos};

// The values of one PIS or COFINS group (or of its ST group, where there is no CST).
struct TValoresContribuicaoNFeWImpostos {
    const TDecimal4& vBC;
    const TDecimal4& aliquota;
    const TDecimal4& valor;
    const TDecimal4& qBCProd;
    const TDecimal4& vAliqProd;
};

// antes + nome + depois as a C string on the stack: the group and field names are a few letters
// long, and every item writes them.
class TNomeNFeWImpostos {
public:
    TNomeNFeWImpostos(const char* antes, const QByteArray& nome, const char* depois = "")
    {
        m_t.append(antes, static_cast<qsizetype>(strlen(antes)));
        m_t.append(nome.constData(), nome.size());
        m_t.append(depois, static_cast<qsizetype>(strlen(depois)) + 1);
    }
    const char* constData() const { return m_t.constData(); }

private:
    QVarLengthArray<char, 32> m_t;
};

void geraContribuicaoNFeWImpostos(TGerador& g, bool de4, bool nfce, const TContribuicaoNFeWImpostos& t,
                                  const QString& cst, const TValoresContribuicaoNFeWImpostos& v)
{
    const int n = numeroCstNFeWImpostos(cst);
    const bool semValores = v.vBC.Bruto() == 0 && v.aliquota.Bruto() == 0 && v.valor.Bruto() == 0 &&
                            v.qBCProd.Bruto() == 0 && v.vAliqProd.Bruto() == 0;
    if (nfce && semValores && !((n >= 4 && n <= 9) || n == 49))
        return;

    TCamposNFeWImpostos c(g, de4);
    const TNomeNFeWImpostos aliquota("p", t.nome);
    const TNomeNFeWImpostos valor("v", t.nome);
    const auto abre = [&](const char* sufixo, const char* id) { c.grupo(TNomeNFeWImpostos("", t.nome, sufixo).constData(), id); };
    const auto fecha = [&](const char* sufixo) { c.grupo(TNomeNFeWImpostos("/", t.nome, sufixo).constData()); };
    const auto cstCampo = [&] { c.texto(t.idCST, "CST", 2, 2, 1, cst, "Código da situação tributária "); };
    const auto porAliquota = [&] {
        c.valor(t.idVBC, "vBC", 1, v.vBC, "Valor da BC do ICMS");
        c.taxa(t.idAliquota, aliquota.constData(), 1, v.aliquota, t.descAliquota);
    };
    const auto porQtde = [&] {
        c.quatro(t.idQBCProd, "qBCProd", 16, v.qBCProd, "BC da CIDE");
        c.quatro(t.idVAliqProd, "vAliqProd", 15, v.vAliqProd, "Valor da alíquota (em reais)");
    };
    const auto valorCampo = [&] { c.valor(t.idValor, valor.constData(), 1, v.valor, t.descValor); };

    const bool porQuantidade = somaPositivaNFeWImpostos(v.qBCProd, v.vAliqProd);
    abre("", t.idGrupo);
    if (n == 1 || n == 2) {
        abre("Aliq", t.idAliq);
        cstCampo();
        porAliquota();
        valorCampo();
        fecha("Aliq");
    } else if (n == 3) {
        abre("Qtde", t.idQtde);
        cstCampo();
        porQtde();
        valorCampo();
        fecha("Qtde");
    } else if (n >= 4 && n <= 9) {
        abre("NT", t.idNT);
        cstCampo();
        fecha("NT");
    } else {
        if (somaPositivaNFeWImpostos(v.vBC, v.aliquota) && porQuantidade)
            c.alerta(t.idOutr, TNomeNFeWImpostos("", t.nome, "Outr").constData(), t.descOutras, t.conflito);
        abre("Outr", t.idOutr);
        cstCampo();
        if (porQuantidade)
            porQtde();
        else
            porAliquota();
        valorCampo();
        fecha("Outr");
    }
    fecha("");
}

void geraContribuicaoSTNFeWImpostos(TGerador& g, bool de4, const TContribuicaoNFeWImpostos& t,
                                    const TValoresContribuicaoNFeWImpostos& v)
{
    if (!positivoNFeWImpostos(v.vBC) && !positivoNFeWImpostos(v.aliquota) && !positivoNFeWImpostos(v.qBCProd) &&
        !positivoNFeWImpostos(v.vAliqProd) && !positivoNFeWImpostos(v.valor))
        return;
    TCamposNFeWImpostos c(g, de4);
    const TNomeNFeWImpostos tag("", t.nome, "ST");
    const TNomeNFeWImpostos fim("/", t.nome, "ST");
    const TNomeNFeWImpostos aliquota("p", t.nome);
    const TNomeNFeWImpostos valor("v", t.nome);
    const bool porValor = somaPositivaNFeWImpostos(v.vBC, v.aliquota);
    const bool porQuantidade = somaPositivaNFeWImpostos(v.qBCProd, v.vAliqProd);
    if (porValor && porQuantidade)
        c.alerta(t.idST, tag.constData(), t.descST, t.conflito);
    if (porValor) {
        c.grupo(tag.constData(), t.idST);
        c.valor(t.idSTVBC, "vBC", 1, v.vBC, "Valor da BC do ICMS");
        c.taxa(t.idSTAliquota, aliquota.constData(), 1, v.aliquota, t.descAliquota);
        c.valor(t.idSTValor, valor.constData(), 1, v.valor, t.descValor);
        c.grupo(fim.constData());
    }
    if (porQuantidade) {
        c.grupo(tag.constData(), t.idST);
        c.quatro(t.idSTQBCProd, "qBCProd", 16, v.qBCProd, "BC da CIDE");
        c.quatro(t.idSTVAliqProd, "vAliqProd", 15, v.vAliqProd, "Valor da alíquota (em reais)");
        c.valor(t.idSTValor, valor.constData(), 1, v.valor, t.descValor);
        c.grupo(fim.constData());
    }
}

} // namespace

void TNFeW::Gerar_Det_Imposto_PIS(int i)
{
    const TPIS& pis = FNFe.Det[i].Imposto.PIS;
    geraContribuicaoNFeWImpostos(Gerador(), Usar_tcDe4, FNFe.Ide.modelo != 55, kPISNFeWImpostos,
                                 zvConversao::CstPisToStr(pis.CST),
                                 {pis.vBC, pis.pPIS, pis.vPIS, pis.qBCProd, pis.vAliqProd});
}

void TNFeW::Gerar_Det_Imposto_PISST(int i)
{
    const TPISST& st = FNFe.Det[i].Imposto.PISST;
    geraContribuicaoSTNFeWImpostos(Gerador(), Usar_tcDe4, kPISNFeWImpostos,
                                   {st.vBc, st.pPis, st.vPIS, st.qBCProd, st.vAliqProd});
}

void TNFeW::Gerar_Det_Imposto_COFINS(int i)
{
    const TCOFINS& cof = FNFe.Det[i].Imposto.COFINS;
    geraContribuicaoNFeWImpostos(Gerador(), Usar_tcDe4, FNFe.Ide.modelo != 55, kCOFINSNFeWImpostos,
                                 zvConversao::CstCofinsToStr(cof.CST),
                                 {cof.vBC, cof.pCOFINS, cof.vCOFINS, cof.qBCProd, cof.vAliqProd});
}

void TNFeW::Gerar_Det_Imposto_COFINSST(int i)
{
    const TCOFINSST& st = FNFe.Det[i].Imposto.COFINSST;
    geraContribuicaoSTNFeWImpostos(Gerador(), Usar_tcDe4, kCOFINSNFeWImpostos,
                                   {st.vBC, st.pCOFINS, st.vCOFINS, st.qBCProd, st.vAliqProd});
}

void TNFeW::Gerar_Det_Imposto_ISSQN(int i)
{
    const TISSQN& iss = FNFe.Det[i].Imposto.ISSQN;
    if (!positivoNFeWImpostos(iss.vBC) && !positivoNFeWImpostos(iss.vAliq) && !positivoNFeWImpostos(iss.vISSQN) &&
        iss.cMunFG < 1 && iss.cListServ.isEmpty())
        return;
    const int versao = versaoCentesimos();
    TCamposNFeWImpostos c(Gerador(), Usar_tcDe4);
    c.grupo("ISSQN", "U01");
    c.valor("U02", "vBC", 1, iss.vBC, "Valor da Base de Cálculo do ISSQN");
    c.taxa("U03", "vAliq", 1, iss.vAliq, "Alíquota");
    c.valor("U04", "vISSQN", 1, iss.vISSQN, "Valor do Imposto sobre Serviço de Qualquer Natureza");
    c.inteiro("U05", "cMunFG", 7, 7, 1, iss.cMunFG, "Código do Município FG");
    if (!zvAuxiliar::MunicipioValido(iss.cMunFG))
        c.alerta("U05", "cMunFG", "Código do Município FG", "Conteúdo inválido");

    // From 3.10 the item is written "14.01"; its number is the four digits around the point.
    QString numero;
    if (versao < 310) {
        c.texto("U06", "cListServ", 3, 4, 1, iss.cListServ, "Lista Prestação de Serviços");
        numero = iss.cListServ;
    } else {
        c.texto("U06", "cListServ", 5, 5, 1, iss.cListServ, "Lista Prestação de Serviços");
        numero = iss.cListServ.mid(0, 2) + iss.cListServ.mid(3, 2);
    }
    if (Opcoes().ValidarListaServicos && !iss.cListServ.isEmpty()) {
        bool ok = false;
        int item = numero.toInt(&ok);
        if (!ok)
            item = 0;
        if (!zvAuxiliar::ItemListaServicoValido(item))
            c.alerta("U06", "cListServ", "Lista Prestação de Serviços", "Conteúdo inválido");
    }

    if (versao >= 200 && versao < 300)
        c.texto("U07", "cSitTrib", 1, 1, 1, zvConversao::ISSQNcSitTribToStr(iss.cSitTrib),
                "Código de Tributação do ISSQN");
    if (versao >= 310) {
        c.valor("U07", "vDeducao", 0, iss.vDeducao, "Valor da Dedução");
        c.valor("U08", "vOutro", 0, iss.vOutro, "Valor Outras Deduções");
        c.valor("U09", "vDescIncond", 0, iss.vDescIncond, "Valor Desconto Incondicionado");
        c.valor("U10", "vDescCond", 0, iss.vDescCond, "Valor Desconto Condicionado");
        c.valor("U12", "vISSRet", 0, iss.vISSRet, "Valor Retenção ISS");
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

void TNFeW::Gerar_Det_Imposto_ICMSUFDest(int i)
{
    const TICMSUFDest& d = FNFe.Det[i].Imposto.ICMSUFDest;
    TCamposNFeWImpostos c(Gerador(), Usar_tcDe4);
    c.grupo("ICMSUFDest", "NA01");
    c.valor("NA03", "vBCUFDest", 1, d.vBCUFDest, "Valor da BC do ICMS na UF do destinatário");
    if (versaoCentesimos() >= 400)
        c.valor("NA04", "vBCFCPUFDest", 0, d.vBCFCPUFDest, "Valor da BC do ICMS na UF do destinatário");
    c.taxa("NA05", "pFCPUFDest", 1, d.pFCPUFDest, "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza");
    c.taxa("NA07", "pICMSUFDest", 1, d.pICMSUFDest, "Alíquota interna da UF do destinatário");
    c.taxa2("NA09", "pICMSInter", 1, d.pICMSInter, "Alíquota interestadual das UF envolvidas");
    c.taxa("NA11", "pICMSInterPart", 1, d.pICMSInterPart, "Percentual provisório de partilha entre os Estados");
    c.valor("NA13", "vFCPUFDest", 1, d.vFCPUFDest, "Valor do ICMS realtivo ao Fundo de Combate à Pobreza");
    c.valor("NA15", "vICMSUFDest", 1, d.vICMSUFDest, "Valor do ICMS de partilha para a UF do destinatário");
    c.valor("NA17", "vICMSUFRemet", 1, d.vICMSUFRemet, "Valor do ICMS de partilha para a UF do remetente");
    c.grupo("/ICMSUFDest");
}

void TNFeW::Gerar_Det_ImpostoDevol(int i)
{
    const TDetCollectionItem& det = FNFe.Det[i];
    TCamposNFeWImpostos c(Gerador(), Usar_tcDe4);
    c.grupo("impostoDevol", "U50");
    c.taxa2("U51", "pDevol", 1, det.pDevol, "Percentual da Mercadoria Devolvida");
    c.grupo("IPI", "U60");
    c.valor("U61", "vIPIDevol", 1, det.vIPIDevol, "Valor do IPI Devolvido");
    c.grupo("/IPI");
    c.grupo("/impostoDevol");
}
