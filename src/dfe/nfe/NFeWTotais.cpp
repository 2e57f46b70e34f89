// The groups after the items: total, transp, cobr, pag, infAdic, exporta, compra and cana; and
// the address helpers that turn a foreign address into the layout's "EXTERIOR" and look a
// municipality's name up in the IBGE list files.
#include "dfe/nfe/NFeW.h"
#include "dfe/core/ChaveAcesso.h"

#include <QCryptographicHash>
#include "dfe/nfe/NFeWCampos.h"

#include "core/Codificacao.h"
#include "core/Utf8.h"
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Documentos.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasXml.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringDecoder>

using zvConversao::TpcnTipoCampo;

namespace {

bool positivoNFeWTotais(const TDecimal4& v) { return v.Bruto() > 0; }

bool vazioNFeWTotais(const QString& t) { return t.trimmed().isEmpty(); }

// The list files come from outside: UTF-8 when they are valid UTF-8, else the Windows code page.
QStringList linhasArquivoNFeWTotais(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    if (utf8.hasError())
        texto = Codificacao::DeWindows1252(bytes);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto.split(QLatin1Char('\n'));
}

class TCamposNFeWTotais : public TCamposNFeW {
public:
    using TCamposNFeW::TCamposNFeW;

    void grupo(const QString& tag, const char* id = "") { m_g.wGrupo(tag, QLatin1String(id)); }
    void alerta(const char* id, const char* tag, const char* descricao, const QString& mensagem)
    {
        m_g.wAlerta(QLatin1String(id), QLatin1String(tag), s(descricao), mensagem);
    }
    // The state, with its alert when it is none of the 27 (or "EX").
    void uf(const char* id, const char* tag, int min, int ocorrencias, const QString& v, const char* descricao)
    {
        texto(id, tag, min, 2, ocorrencias, v, descricao);
        if (!zvAuxiliar::SiglaUFValida(v))
            alerta(id, tag, descricao, s("Conteúdo inválido"));
    }
};

} // namespace

// ---- total ------------------------------------------------------------------------------------

void TNFeW::Gerar_Total()
{
    Gerador().wGrupo(QStringLiteral("total"), QStringLiteral("W01"));
    Gerar_Total_ICMSTotal();
    Gerar_Total_ISSQNtotal();
    Gerar_Total_retTrib();
    Gerar_Total_IBSCBSTot();
    Gerador().wGrupo(QStringLiteral("/total"));
}

// Every total is the model's own: the writer adds nothing up.
void TNFeW::Gerar_Total_ICMSTotal()
{
    const TICMSTot& t = FNFe.Total.ICMSTot;
    const int versao = versaoCentesimos();
    TCamposNFeWTotais c(Gerador());
    c.grupo(QStringLiteral("ICMSTot"), "W02");
    c.valor("W03", "vBC", 1, t.vBC, "Valor da BC do ICMS");
    c.valor("W04", "vICMS", 1, t.vICMS, "Valor do ICMS");
    if (versao >= 310) {
        c.valor("W04a", "vICMSDeson", 1, t.vICMSDeson, "Valor do ICMS Desoneração");
        c.valor("W04c", "vFCPUFDest", 1, t.vFCPUFDest, "Valor do ICMS");
        c.valor("W04e", "vICMSUFDest", 0, t.vICMSUFDest, "Valor do ICMS");
        c.valor("W04g", "vICMSUFRemet", 0, t.vICMSUFRemet, "Valor do ICMS");
    }
    if (versao >= 400)
        c.valor("W04h", "vFCP", 1, t.vFCP, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
    c.valor("W05", "vBCST", 1, t.vBCST, "Valor da BC do ICMS ST");
    c.valor("W06", "vST", 1, t.vST, "Valor TOTAL Icms substituição Tributária");
    if (versao >= 400) {
        c.valor("W06a", "vFCPST", 1, t.vFCPST, "Valor do FCP retido por Substituição Tributária");
        c.valor("W06b", "vFCPSTRet", 1, t.vFCPSTRet, "Valor do FCP retido por Substituição Tributária");
    }
    c.valor("W07", "vProd", 1, t.vProd, "Valor Total Bruto dos Produtos ou Serviços");
    c.valor("W08", "vFrete", 1, t.vFrete, "Valor Total do Frete");
    c.valor("W09", "vSeg", 1, t.vSeg, "Valor Total do Seguro");
    c.valor("W10", "vDesc", 1, t.vDesc, "Valor do desconto");
    c.valor("W11", "vII", 1, t.vII, "Valor do Imposto de Importação");
    c.valor("W12", "vIPI", 1, t.vIPI, "Valor do Imposto sobre Produtos Industrializados");
    if (versao >= 400)
        c.valor("W12a", "vIPIDevol", 1, t.vIPIDevol, "Valor do IPI Devolvido");
    c.valor("W13", "vPIS", 1, t.vPIS, "Valor do PIS");
    c.valor("W14", "vCOFINS", 1, t.vCOFINS, "Valor do COFINS");
    c.valor("W15", "vOutro", 1, t.vOutro, "Outras Despesas Acessórias");
    c.valor("W16", "vNF", 1, t.vNF, "Valor Total do DF-e");
    c.valor("W16a", "vTotTrib", 0, t.vTotTrib, "Valor Aproximado Total de Tributos");
    c.grupo(QStringLiteral("/ICMSTot"));
}

void TNFeW::Gerar_Total_ISSQNtotal()
{
    const TISSQNtot& t = FNFe.Total.ISSQNtot;
    if (!positivoNFeWTotais(t.vServ) && !positivoNFeWTotais(t.vBC) && !positivoNFeWTotais(t.vISS) &&
        !positivoNFeWTotais(t.vPIS) && !positivoNFeWTotais(t.vCOFINS))
        return;
    TCamposNFeWTotais c(Gerador());
    c.grupo(QStringLiteral("ISSQNtot"), "W17");
    c.valor("W18", "vServ", 0, t.vServ,
            "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
    c.valor("W19", "vBC", 0, t.vBC, "Valor da BC do ICMS");
    c.valor("W20", "vISS", 0, t.vISS, "Valor do Imposto sobre Serviço");
    c.valor("W21", "vPIS", 0, t.vPIS, "Valor do PIS");
    c.valor("W22", "vCOFINS", 0, t.vCOFINS, "Valor do COFINS");
    if (versaoCentesimos() >= 310) {
        c.campo(TpcnTipoCampo::tcDat, "W22a", "dCompet", 10, 10, 1, t.dCompet, "Data da Prestação do Serviço");
        c.valor("W22b", "vDeducao", 0, t.vDeducao, "Valor da Dedução");
        c.valor("W22c", "vOutro", 0, t.vOutro, "Valor Outras Deduções");
        c.valor("W22d", "vDescIncond", 0, t.vDescIncond, "Valor Desconto Incondicionado");
        c.valor("W22e", "vDescCond", 0, t.vDescCond, "Valor Desconto Condicionado");
        c.valor("W22f", "vISSRet", 0, t.vISSRet, "Valor Retenção ISS");
        if (t.cRegTrib != TpcnRegTribISSQN::RTISSNenhum)
            c.texto("W22g", "cRegTrib", 1, 1, 0, zvConversao::RegTribISSQNToStr(t.cRegTrib),
                    "Código do Regime Especial de Tributação");
    }
    c.grupo(QStringLiteral("/ISSQNtot"));
}

void TNFeW::Gerar_Total_retTrib()
{
    const TretTrib& t = FNFe.Total.retTrib;
    if (!positivoNFeWTotais(t.vRetPIS) && !positivoNFeWTotais(t.vRetCOFINS) && !positivoNFeWTotais(t.vRetCSLL) &&
        !positivoNFeWTotais(t.vBCIRRF) && !positivoNFeWTotais(t.vIRRF) && !positivoNFeWTotais(t.vBCRetPrev) &&
        !positivoNFeWTotais(t.vRetPrev))
        return;
    TCamposNFeWTotais c(Gerador());
    c.grupo(QStringLiteral("retTrib"), "W23");
    c.valor("W24", "vRetPIS", 0, t.vRetPIS, "Valor Retido do PIS");
    c.valor("W25", "vRetCOFINS", 0, t.vRetCOFINS, "Valor Retido do COFINS");
    c.valor("W26", "vRetCSLL", 0, t.vRetCSLL, "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO");
    c.valor("W27", "vBCIRRF", 0, t.vBCIRRF, "Base de Cálculo do IRRF");
    c.valor("W28", "vIRRF", 0, t.vIRRF, "Valor do Imposto de Renda Retido na Fonte");
    c.valor("W29", "vBCRetPrev", 0, t.vBCRetPrev, "Base de Cálculo da Retenção da Previdência Social");
    c.valor("W30", "vRetPrev", 0, t.vRetPrev, "Valor da Retenção da Previdência Social");
    c.grupo(QStringLiteral("/retTrib"));
}

// ---- transp -----------------------------------------------------------------------------------

void TNFeW::Gerar_Transp()
{
    TCamposNFeWTotais c(Gerador());
    c.grupo(QStringLiteral("transp"), "X01");
    c.texto("X02", "modFrete", 1, 1, 1, zvConversao::ModalidadeFreteToStr(FNFe.Transp.modFrete), "Modalidade do Frete");
    Gerar_Transp_Transporta();
    Gerar_Transp_retTransp();
    Gerar_Transp_veicTransp();
    Gerar_Transp_reboque();
    c.texto("X25a", "vagao", 1, 20, 0, FNFe.Transp.vagao, "Identificação do vagão");
    c.texto("X25b", "balsa", 1, 20, 0, FNFe.Transp.balsa, "Identificação da balsa");
    Gerar_Transp_Vol();
    c.grupo(QStringLiteral("/transp"));
}

void TNFeW::Gerar_Transp_Transporta()
{
    const TTransporta& t = FNFe.Transp.Transporta;
    if (vazioNFeWTotais(t.CNPJCPF) && vazioNFeWTotais(t.xNome) && vazioNFeWTotais(t.IE) &&
        vazioNFeWTotais(t.xEnder) && vazioNFeWTotais(t.xMun) && vazioNFeWTotais(t.UF))
        return;
    TGerador& g = Gerador();
    TCamposNFeWTotais c(g);
    c.grupo(QStringLiteral("transporta"), "X03");
    if (!vazioNFeWTotais(t.CNPJCPF))
        g.wCampoCNPJCPF(QStringLiteral("X04"), QStringLiteral("X05"), t.CNPJCPF);
    c.texto("X06", "xNome", 1, 60, 0, t.xNome, "Razão Social ou Nome");
    if (t.IE.trimmed() == QLatin1String("ISENTO")) {
        c.texto("X07", "IE", 2, 14, 0, t.IE, "Inscrição Estadual");
    } else {
        c.texto("X07", "IE", 2, 14, 0, ZvUtil::OnlyDigits(t.IE), "Inscrição Estadual");
        if (Opcoes().ValidarInscricoes && !t.IE.isEmpty() && !zvAuxiliar::IEValida(t.IE, t.UF))
            c.alerta("X07", "IE", "Inscrição Estadual", s("Conteúdo inválido"));
    }
    c.texto("X08", "xEnder", 1, 60, 0, t.xEnder, "Endereço Completo");
    c.texto("X09", "xMun", 1, 60, 0, t.xMun, "Nome do Município");
    if (!vazioNFeWTotais(t.UF))
        c.uf("X10", "UF", 1, 0, t.UF, "Sigla da UF");
    c.grupo(QStringLiteral("/transporta"));
}

void TNFeW::Gerar_Transp_retTransp()
{
    const TretTransp& r = FNFe.Transp.retTransp;
    if (!positivoNFeWTotais(r.vServ) && !positivoNFeWTotais(r.vBCRet) && !positivoNFeWTotais(r.pICMSRet) &&
        !positivoNFeWTotais(r.vICMSRet) && vazioNFeWTotais(r.CFOP) && r.cMunFG <= 0)
        return;
    TCamposNFeWTotais c(Gerador());
    c.grupo(QStringLiteral("retTransp"), "X11");
    c.valor("X12", "vServ", 1, r.vServ,
            "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço");
    c.valor("X13", "vBCRet", 1, r.vBCRet, "BC da Retenção do ICMS");
    c.campo(TpcnTipoCampo::tcDe2, "X14", "pICMSRet", 1, 5, 1, r.pICMSRet.ParaDouble(), "Alíquota da Retenção");
    c.valor("X15", "vICMSRet", 1, r.vICMSRet, "Valor do ICMS Retido");
    c.campo(TpcnTipoCampo::tcEsp, "X16", "CFOP", 4, 4, 1, ZvUtil::OnlyDigits(r.CFOP), "CFOP");
    c.texto("X17", "cMunFG", 7, 7, 1, QString::number(r.cMunFG), "Código do Município FG");
    if (!zvAuxiliar::MunicipioValido(r.cMunFG))
        c.alerta("X17", "cMunFG", "Código do Município FG", s("Conteúdo inválido"));
    c.grupo(QStringLiteral("/retTransp"));
}

void TNFeW::Gerar_Transp_veicTransp()
{
    const TveicTransp& v = FNFe.Transp.veicTransp;
    if (vazioNFeWTotais(v.placa) && vazioNFeWTotais(v.UF) && vazioNFeWTotais(v.RNTC))
        return;
    TCamposNFeWTotais c(Gerador());
    c.grupo(QStringLiteral("veicTransp"), "X18");
    c.texto("X19", "placa", 6, 7, 1, v.placa, "Placa do Veículo");
    c.uf("X20", "UF", 2, 1, v.UF, "Sigla da UF");
    c.texto("X21", "RNTC", 1, 20, 0, v.RNTC, "Registro Nacional de Transportador de Carga (ANTT)");
    c.grupo(QStringLiteral("/veicTransp"));
}

void TNFeW::Gerar_Transp_reboque()
{
    const TreboqueCollection& lista = FNFe.Transp.Reboque;
    TCamposNFeWTotais c(Gerador());
    alertaLimite("X22", "reboque", "Reboque", lista.Count(), 5);
    for (int i = 0; i < lista.Count(); ++i) {
        const TreboqueCollectionItem& r = lista[i];
        c.grupo(QStringLiteral("reboque"), "X22");
        c.texto("X23", "placa", 6, 7, 1, r.placa, "Placa do Veículo");
        c.uf("X24", "UF", 2, 1, r.UF, "Sigla da UF");
        c.texto("X25", "RNTC", 1, 20, 0, r.RNTC, "Registro Nacional de Transportador de Carga (ANTT)");
        c.grupo(QStringLiteral("/reboque"));
    }
}

void TNFeW::Gerar_Transp_Vol()
{
    const TVolCollection& lista = FNFe.Transp.Vol;
    TCamposNFeWTotais c(Gerador());
    for (int i = 0; i < lista.Count(); ++i) {
        const TVolCollectionItem& v = lista[i];
        c.grupo(QStringLiteral("vol"), "X26");
        c.campo(TpcnTipoCampo::tcInt, "X27", "qVol", 1, 15, 1, v.qVol, "Quantidade de volumes transportados");
        c.texto("X28", "esp", 1, 60, 0, v.esp, "Espécie dos volumes transportados");
        c.texto("X29", "marca", 1, 60, 0, v.marca, "Marca dos volumes transportados");
        c.texto("X30", "nVol", 1, 60, 0, v.nVol, "Numeração dos volumes transportados");
        c.campo(TpcnTipoCampo::tcDe3, "X31", "pesoL", 1, 15, 0, v.pesoL.ParaDouble(), "Peso Líquido (em kg)");
        c.campo(TpcnTipoCampo::tcDe3, "X32", "pesoB", 1, 15, 0, v.pesoB.ParaDouble(), "Peso Bruto (em kg)");
        Gerar_Transp_Vol_Lacres(i);
        c.grupo(QStringLiteral("/vol"));
    }
}

void TNFeW::Gerar_Transp_Vol_Lacres(int i)
{
    const TLacresCollection& lacres = FNFe.Transp.Vol[i].Lacres;
    TCamposNFeWTotais c(Gerador());
    for (int j = 0; j < lacres.Count(); ++j) {
        c.grupo(QStringLiteral("lacres"), "X33");
        c.texto("X34", "nLacre", 1, 60, 1, lacres[j].nLacre, "Número dos Lacres");
        c.grupo(QStringLiteral("/lacres"));
    }
}

// ---- cobr -------------------------------------------------------------------------------------

namespace {
bool temFaturaNFeWTotais(const TFat& f)
{
    return !vazioNFeWTotais(f.nFat) || positivoNFeWTotais(f.vOrig) || positivoNFeWTotais(f.vDesc) ||
           positivoNFeWTotais(f.vLiq);
}
} // namespace

void TNFeW::Gerar_Cobr()
{
    if (!temFaturaNFeWTotais(FNFe.Cobr.Fat) && FNFe.Cobr.Dup.Count() == 0)
        return;
    Gerador().wGrupo(QStringLiteral("cobr"), QStringLiteral("Y01"));
    Gerar_Cobr_Fat();
    Gerar_Cobr_Dup();
    Gerador().wGrupo(QStringLiteral("/cobr"));
}

void TNFeW::Gerar_Cobr_Fat()
{
    const TFat& f = FNFe.Cobr.Fat;
    if (!temFaturaNFeWTotais(f))
        return;
    TCamposNFeWTotais c(Gerador());
    c.grupo(QStringLiteral("fat"), "Y02");
    c.texto("Y03", "nFat", 1, 60, 0, f.nFat, "Número da fatura");
    c.valor("Y04", "vOrig", 0, f.vOrig, "Valor Original da Fatura");
    c.valor("Y05", "vDesc", 0, f.vDesc, "Valor do desconto");
    c.valor("Y06", "vLiq", 0, f.vLiq, "Valor Líquido da Fatura");
    c.grupo(QStringLiteral("/fat"));
}

void TNFeW::Gerar_Cobr_Dup()
{
    const TDupCollection& lista = FNFe.Cobr.Dup;
    TCamposNFeWTotais c(Gerador());
    for (int i = 0; i < lista.Count(); ++i) {
        const TDupCollectionItem& d = lista[i];
        c.grupo(QStringLiteral("dup"), "Y07");
        c.texto("Y08", "nDup", 1, 60, 0, d.nDup, "Número da duplicata");
        c.campo(TpcnTipoCampo::tcDat, "Y09", "dVenc", 10, 10, 0, d.dVenc, "Data de vencimento");
        c.valor("Y10", "vDup", 1, d.vDup, "Valor da duplicata");
        c.grupo(QStringLiteral("/dup"));
    }
    alertaLimite("Y07", "dup", "Numero do item", lista.Count(), 120);
}

// ---- pag --------------------------------------------------------------------------------------

void TNFeW::Gerar_pag()
{
    const TpagCollection& lista = FNFe.pag;
    const bool v400 = versaoCentesimos() >= 400;
    TCamposNFeWTotais c(Gerador());
    // From 4.00 one pag holds a detPag per payment; before, each payment is a pag of its own.
    if (v400)
        c.grupo(QStringLiteral("pag"), "YA01");
    for (int i = 0; i < lista.Count(); ++i) {
        const TpagCollectionItem& p = lista[i];
        if (v400)
            c.grupo(QStringLiteral("detPag"), "YA01a");
        else
            c.grupo(QStringLiteral("pag"), "YA01");
        if (v400 && p.indPag)
            c.texto("YA01b", "indPag", 1, 1, 1, zvConversao::IndicadorPagamentoToStr(*p.indPag),
                    "Indicador da Forma de Pagamento");
        c.texto("YA02", "tPag", 2, 2, 1, zvConversao::FormaPagamentoToStr(p.tPag), "Forma de Pagamento");
        if (v400 && p.tPag == TpcnFormaPagamento::fpOutro && !p.xPag.trimmed().isEmpty())
            c.texto("YA02a", "xPag", 2, 60, 1, p.xPag.trimmed().left(60), "Descrição do Meio de Pagamento");
        c.valor("YA03", "vPag", 1, p.vPag, "Valor do Pagamento");
        // A dynamic Pix (17) takes the card group as a card does (rule YA04-10).
        const bool cartao = p.tPag == TpcnFormaPagamento::fpCartaoCredito || p.tPag == TpcnFormaPagamento::fpCartaoDebito
                            || p.tPag == TpcnFormaPagamento::fpPagamentoInstantaneo;
        if (cartao && (!p.CNPJ.isEmpty() || p.tpIntegra != TtpIntegra::tiNaoInformado)) {
            c.grupo(QStringLiteral("card"), "YA04");
            c.texto("YA04a", "tpIntegra", 1, 1, 1, zvConversaoNFe::tpIntegraToStr(p.tpIntegra),
                    "Tipo de Integração para pagamento");
            if (!p.CNPJ.isEmpty()) {
                c.texto("YA05", "CNPJ", 14, 14, 0, p.CNPJ, "CNPJ(MF)");
                c.texto("YA06", "tBand", 2, 2, 0, zvConversao::BandeiraCartaoToStr(p.tBand),
                        "Bandeira da Operadora de Cartão");
                c.texto("YA07", "cAut", 1, 20, 0, p.cAut, "Número da Autorização");
            }
            c.grupo(QStringLiteral("/card"));
        }
        c.grupo(v400 ? QStringLiteral("/detPag") : QStringLiteral("/pag"));
    }
    if (v400) {
        c.valor("YA09", "vTroco", 0, lista.vTroco, "Valor do Pagamento");
        c.grupo(QStringLiteral("/pag"));
    }
    alertaLimite("YA01", "pag", "", lista.Count(), 100);
}

// ---- infIntermed -------------------------------------------------------------------------------

bool TNFeW::IntermediadorObrigatorio() const
{
    using PC = TpcnPresencaComprador;
    const PC p = FNFe.Ide.indPres;
    return p == PC::pcInternet || p == PC::pcTeleatendimento || p == PC::pcEntregaDomicilio || p == PC::pcOutros;
}

void TNFeW::Gerar_infIntermed()
{
    if (!IntermediadorObrigatorio() || FNFe.Ide.indIntermed != 1)
        return;
    TCamposNFeWTotais c(Gerador());
    c.grupo(QStringLiteral("infIntermed"), "YB01");
    c.texto("YB02", "CNPJ", 14, 14, 1, FNFe.infIntermed.CNPJ, "CNPJ do Intermediador da Transação");
    c.texto("YB03", "idCadIntTran", 2, 60, 1, FNFe.infIntermed.idCadIntTran.trimmed(), "Identificador cadastrado no intermediador");
    c.grupo(QStringLiteral("/infIntermed"));
}

// ---- infAdic ----------------------------------------------------------------------------------

void TNFeW::Gerar_InfAdic()
{
    const TInfAdic& inf = FNFe.InfAdic;
    if (vazioNFeWTotais(inf.infAdFisco) && vazioNFeWTotais(inf.infCpl) && inf.obsCont.Count() == 0 &&
        inf.obsFisco.Count() == 0 && inf.procRef.Count() == 0)
        return;
    TCamposNFeWTotais c(Gerador());
    c.grupo(QStringLiteral("infAdic"), "Z01");
    c.texto("Z02", "infAdFisco", 1, 2000, 0, inf.infAdFisco, "Informações adicionais de interesse do Fisco");
    c.texto("Z03", "infCpl", 1, 5000, 0, inf.infCpl, "Informações complementares de interesse do contribuinte");
    Gerar_InfAdic_obsCont();
    Gerar_InfAdic_obsFisco();
    Gerar_InfAdic_procRef();
    c.grupo(QStringLiteral("/infAdic"));
}

void TNFeW::Gerar_InfAdic_obsCont()
{
    const TobsContCollection& lista = FNFe.InfAdic.obsCont;
    TCamposNFeWTotais c(Gerador());
    alertaLimite("Z04", "obsCont", "Observações de interesse do contribuite", lista.Count(), 10);
    for (int i = 0; i < lista.Count(); ++i) {
        const TobsContCollectionItem& o = lista[i];
        c.grupo(QStringLiteral("obsCont xCampo=\"") + ZvUtil::EscapeXmlText(o.xCampo) + QLatin1Char('"'), "Z04");
        if (o.xCampo.trimmed().size() > 20)
            c.alerta("ZO5", "xCampo", "Identificação do Campo", s("Tamanho maior que o máximo permitido"));
        if (vazioNFeWTotais(o.xCampo))
            c.alerta("ZO5", "xCampo", "Identificação do Campo", s("Nenhum valor informado"));
        c.texto("Z06", "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do Campo");
        c.grupo(QStringLiteral("/obsCont"));
    }
}

void TNFeW::Gerar_InfAdic_obsFisco()
{
    const TobsFiscoCollection& lista = FNFe.InfAdic.obsFisco;
    TCamposNFeWTotais c(Gerador());
    alertaLimite("Z07", "obsFisco", "Observações de interesse do fisco", lista.Count(), 10);
    for (int i = 0; i < lista.Count(); ++i) {
        const TobsFiscoCollectionItem& o = lista[i];
        const QString campo = o.xCampo.trimmed();
        c.grupo(QStringLiteral("obsFisco xCampo=\"") + ZvUtil::EscapeXmlText(campo) + QLatin1Char('"'), "Z07");
        if (campo.size() > 20)
            c.alerta("ZO8", "xCampo", "Identificação do Campo", s("Tamanho maior que o máximo permitido"));
        if (campo.isEmpty())
            c.alerta("ZO8", "xCampo", "Identificação do Campo", s("Nenhum valor informado"));
        c.texto("Z09", "xTexto", 1, 60, 1, o.xTexto, "Conteúdo do Campo");
        c.grupo(QStringLiteral("/obsFisco"));
    }
}

void TNFeW::Gerar_InfAdic_procRef()
{
    const TprocRefCollection& lista = FNFe.InfAdic.procRef;
    TCamposNFeWTotais c(Gerador());
    for (int i = 0; i < lista.Count(); ++i) {
        c.grupo(QStringLiteral("procRef"), "Z10");
        c.texto("Z11", "nProc", 1, 60, 1, lista[i].nProc, "Identificador do processo ou ato concessório");
        c.texto("Z12", "indProc", 1, 1, 1, zvConversao::IndicadorProcessoToStr(lista[i].indProc),
                "Indicador da origem do processo");
        c.grupo(QStringLiteral("/procRef"));
    }
}

// ---- exporta, compra, cana --------------------------------------------------------------------

void TNFeW::Gerar_exporta()
{
    const TExporta& e = FNFe.exporta;
    TCamposNFeWTotais c(Gerador());
    if (versaoCentesimos() < 310) {
        if (vazioNFeWTotais(e.UFembarq) && vazioNFeWTotais(e.xLocEmbarq))
            return;
        c.grupo(QStringLiteral("exporta"), "ZA01");
        c.uf("ZA02", "UFEmbarq", 2, 1, e.UFembarq, "Sigla da UF onde ocorrerá o embarque dos produtos");
        c.texto("ZA03", "xLocEmbarq", 1, 60, 1, e.xLocEmbarq, "Local onde ocorrerá o embarque dos produtos");
    } else {
        if (vazioNFeWTotais(e.UFSaidaPais) && vazioNFeWTotais(e.xLocExporta))
            return;
        c.grupo(QStringLiteral("exporta"), "ZA01");
        c.uf("ZA02", "UFSaidaPais", 2, 1, e.UFSaidaPais, "Sigla da UF onde ocorrerá o embarque dos produtos");
        c.texto("ZA03", "xLocExporta", 1, 60, 1, e.xLocExporta, "Local onde ocorrerá o embarque dos produtos");
        c.texto("ZA04", "xLocDespacho", 1, 60, 0, e.xLocDespacho, "Local de Despacho");
    }
    c.grupo(QStringLiteral("/exporta"));
}

void TNFeW::Gerar_compra()
{
    const TCompra& k = FNFe.compra;
    if (vazioNFeWTotais(k.xNEmp) && vazioNFeWTotais(k.xPed) && vazioNFeWTotais(k.xCont))
        return;
    TCamposNFeWTotais c(Gerador());
    c.grupo(QStringLiteral("compra"), "ZB01");
    c.texto("ZB02", "xNEmp", 1, 22, 0, k.xNEmp, "Nota de Empenho");
    c.texto("ZB03", "xPed", 1, 60, 0, k.xPed, "Pedido");
    c.texto("ZB04", "xCont", 1, 60, 0, k.xCont, "Contrato");
    c.grupo(QStringLiteral("/compra"));
}

void TNFeW::Gerar_cana()
{
    const TCana& k = FNFe.cana;
    if (vazioNFeWTotais(k.safra) && vazioNFeWTotais(k.ref) && k.fordia.Count() == 0 && k.deduc.Count() == 0)
        return;
    TCamposNFeWTotais c(Gerador());
    c.grupo(QStringLiteral("cana"), "ZC01");
    c.texto("ZC02", "safra", 4, 9, 0, k.safra, "Identificação da safra");
    c.texto("ZC03", "ref", 4, 9, 0, k.ref, "Mês e ano de referência");
    Gerar_forDia();
    c.campo(TpcnTipoCampo::tcDe10, "ZC07", "qTotMes", 1, 21, 1, k.qTotMes, "Quantidade Total do Mês");
    c.campo(TpcnTipoCampo::tcDe10, "ZC08", "qTotAnt", 1, 21, 1, k.qTotAnt, "Quantidade Total Anterior");
    c.campo(TpcnTipoCampo::tcDe10, "ZC09", "qTotGer", 1, 21, 1, k.qTotGer, "Quantidade Total Geral");
    Gerar_deduc();
    c.valor("ZC13", "vFor", 1, k.vFor, "Valor dos Fornecimentos");
    c.valor("ZC14", "vTotDed", 1, k.vTotDed, "Valor Total da Dedução");
    c.valor("ZC15", "vLiqFor", 1, k.vLiqFor, "Valor Líquido dos Fornecimentos");
    c.grupo(QStringLiteral("/cana"));
}

void TNFeW::Gerar_infRespTec()
{
    const TInfRespTec& r = FNFe.infRespTec;
    if (vazioNFeWTotais(r.CNPJ))
        return;
    TCamposNFeWTotais c(Gerador());
    c.grupo(QStringLiteral("infRespTec"), "ZD01");
    c.texto("ZD02", "CNPJ", 14, 14, 1, r.CNPJ, "CNPJ do responsável técnico");
    c.texto("ZD04", "xContato", 2, 60, 1, r.xContato, "Nome da pessoa a ser contatada");
    c.texto("ZD05", "email", 6, 60, 1, r.email, "E-mail da pessoa a ser contatada");
    c.texto("ZD06", "fone", 6, 14, 1, r.fone, "Telefone da pessoa a ser contatada");
    // The hash of the state's code followed by the access key: SHA-1, in Base64.
    if (!vazioNFeWTotais(r.idCSRT) && !r.CSRT.isEmpty()) {
        const QByteArray hash = QCryptographicHash::hash((r.CSRT + zvAuxiliar::CaracteresDaChave(FNFe.infNFe.ID)).toUtf8(),
                                                         QCryptographicHash::Sha1);
        c.texto("ZD08", "idCSRT", 2, 2, 1, r.idCSRT, "Identificador do CSRT");
        c.texto("ZD09", "hashCSRT", 28, 28, 1, QString::fromLatin1(hash.toBase64()), "Hash do CSRT");
    }
    c.grupo(QStringLiteral("/infRespTec"));
}

void TNFeW::Gerar_forDia()
{
    const TForDiaCollection& lista = FNFe.cana.fordia;
    TCamposNFeWTotais c(Gerador());
    alertaLimite("ZC04", "forDia", "Grupo de Fornecimento diário de cana", lista.Count(), 31);
    for (int i = 0; i < lista.Count(); ++i) {
        c.grupo(QStringLiteral("forDia dia=\"%1\"").arg(lista[i].dia), "ZC04");
        c.campo(TpcnTipoCampo::tcDe10, "ZC06", "qtde", 11, 21, 1, lista[i].qtde.ParaDouble(), "Quantidade");
        c.grupo(QStringLiteral("/forDia"));
    }
}

void TNFeW::Gerar_deduc()
{
    const TDeducCollection& lista = FNFe.cana.deduc;
    TCamposNFeWTotais c(Gerador());
    alertaLimite("ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições", lista.Count(), 10);
    for (int i = 0; i < lista.Count(); ++i) {
        c.grupo(QStringLiteral("deduc"), "ZC10");
        c.texto("ZC11", "xDed", 1, 60, 1, lista[i].xDed, "Descrição da Dedução");
        c.valor("ZC12", "vDed", 1, lista[i].vDed, "Valor da Dedução");
        c.grupo(QStringLiteral("/deduc"));
    }
}

// ---- addresses --------------------------------------------------------------------------------

void TNFeW::AjustarMunicipioUF(QString& xUF, QString& xMun, int& cMun, int cPais, const QString& vxUF,
                               const QString& vxMun, int vcMun)
{
    // A country left unset (0) is an address in Brazil, as the emitter's always is.
    if (cPais == 1058 || cPais == 0) {
        xUF = vxUF;
        xMun = vxMun;
        cMun = vcMun;
    } else {
        xUF = QString::fromLatin1(UFExterior);
        xMun = QString::fromLatin1(xMunExterior);
        cMun = cMunExterior;
    }
    xMun = ObterNomeMunicipio(xMun, xUF, cMun);
}

QString TNFeW::ObterNomeMunicipio(const QString& xMun, const QString& xUF, int cMun)
{
    QString resultado;
    if (Opcoes().NormatizarMunicipios && cMun != cMunExterior) {
        const QString arquivo = Opcoes().PathArquivoMunicipios + QStringLiteral("MunIBGE-UF") +
                                QString::number(zvAuxiliar::SiglaParaCodigoUF(xUF)) + QStringLiteral(".txt");
        if (QFile::exists(arquivo)) {
            const QString chave = QString::number(cMun);
            const QStringList linhas = linhasArquivoNFeWTotais(arquivo);
            for (int i = 0; i < linhas.size() && resultado.isEmpty(); ++i) {
                const qsizetype p = linhas[i].indexOf(chave);
                if (p >= 0)
                    resultado = QString(linhas[i]).remove(p, chave.size()).trimmed();
            }
        }
    }
    return resultado.isEmpty() ? xMun : resultado;
}
