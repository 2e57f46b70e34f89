// The groups after the items: total, transp, cobr, pag and infAdic.
#include "fiscal/nfe/emissao/MontagemNFe.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/ZvDFeException.h"
#include "dfe/nfe/NFe.h"

#include <QDateTime>

#include <optional>

namespace {

double diaMontagemTotais(const QDate& d)
{
    return d.isValid() ? ZvUtil::DateTimeToDays(QDateTime(d, QTime(0, 0))) : 0;
}

QString valorMontagemTotais(TCentavos c) { return Texto::FormatFloat(QStringLiteral("#0.00"), c.Reais()); }

// The means of payment the header's payment form stands for, where a payment names none: cash
// for a payment in cash, "other" otherwise (the means table of NT 2020.006 has no trade bill:
// one on term is "other", said to be the instalments' trade bills).
TpcnFormaPagamento formaDoCabecalhoMontagemTotais(int iForPgt)
{
    return iForPgt == 0 ? TpcnFormaPagamento::fpDinheiro : TpcnFormaPagamento::fpOutro;
}

// What a payment of the header's form is said to be when it is "other" (xPag).
QString descricaoDoCabecalhoMontagemTotais(int iForPgt)
{
    return iForPgt == 1 ? QStringLiteral("Duplicata mercantil") : QStringLiteral("Outros");
}

// An instalment: a payment row with its due date and a value.
bool parcelaMontagemTotais(const TLinhaMontagemNFe& p)
{
    return p.Data("CM_DAT_VENC").isValid() && p.Centavos("CM_VAL_PGT").Positivo();
}

} // namespace

// A9.
void TMontagemNFe::total()
{
    const TLinhaMontagemNFe& c = m_cab;
    TotalICMS(c, *m_nfe);
    TICMSTot& t = m_nfe->Total.ICMSTot;
    t.vTotTrib = Dec4(m_vTotTrib);
    if (EmVigorHoje(kRegraPartilha) && c.Codigo("CM_DES_TINO") == 2 && c.Codigo("CM_CONSU_FINAL") == 1 &&
        m_nfe->Dest.indIEDest == TpcnindIEDest::inNaoContribuinte) {
        t.vFCPUFDest = c.Dinheiro4("CM_TOT_FCP");
        t.vICMSUFDest = c.Dinheiro4("CM_TOT_ICMS_DEST_INTER");
        t.vICMSUFRemet = c.Dinheiro4("CM_TOT_ICMS_ORIG_INTER");
    }
    TotalISSQN(c, m_cfg, *m_nfe, diaMontagemTotais(c.Data("CM_DAT_SV")));

    const char* retidos[] = {"CM_VAL_RET_PIS", "CM_VAL_RET_COFINS", "CM_VAL_RET_CSLL", "CM_BASE_IRRF",
                             "CM_VAL_RET_IRRF", "CM_BASE_RET_PREV", "CM_VAL_RET_PREV"};
    bool bRetencao = false;
    for (const char* col : retidos)
        bRetencao = bRetencao || c.Centavos(col).Positivo();
    if (bRetencao) {
        TretTrib& r = m_nfe->Total.retTrib;
        r.vRetPIS = c.Dinheiro4("CM_VAL_RET_PIS");
        r.vRetCOFINS = c.Dinheiro4("CM_VAL_RET_COFINS");
        r.vRetCSLL = c.Dinheiro4("CM_VAL_RET_CSLL");
        r.vBCIRRF = c.Dinheiro4("CM_BASE_IRRF");
        r.vIRRF = c.Dinheiro4("CM_VAL_RET_IRRF");
        r.vBCRetPrev = c.Dinheiro4("CM_BASE_RET_PREV");
        r.vRetPrev = c.Dinheiro4("CM_VAL_RET_PREV");
    }
}

void TMontagemNFe::TotalICMS(const TLinhaMontagemNFe& c, TNFe& nfe)
{
    TICMSTot& t = nfe.Total.ICMSTot;
    t.vBC = c.Dinheiro4("CM_BASE_ICMS");
    t.vICMS = c.Dinheiro4("CM_TOT_ICMS");
    t.vBCST = c.Dinheiro4("CM_BASE_ICMS_ST");
    t.vST = c.Dinheiro4("CM_TOT_ICMS_ST");
    t.vProd = c.Dinheiro4("CM_TOT_PROD_SV");
    t.vFrete = c.Dinheiro4("CM_TOT_FRETE");
    t.vSeg = c.Dinheiro4("CM_TOT_SEGURO");
    t.vDesc = c.Dinheiro4("CM_TOT_DESCONTO");
    t.vOutro = c.Dinheiro4("CM_TOT_OUTROS");
    t.vII = c.Dinheiro4("CM_TOT_II");
    t.vIPI = c.Dinheiro4("CM_TOT_IPI");
    t.vPIS = c.Dinheiro4("CM_VAL_PIS");
    t.vCOFINS = c.Dinheiro4("CM_VAL_COFINS");
    t.vICMSDeson = c.Dinheiro4("CM_TOT_ICMS_DESO");
    t.vNF = c.Dinheiro4("CM_TOT_NF");
    t.vFCPUFDest = t.vICMSUFDest = t.vICMSUFRemet = TDecimal4();
    // Layout 4.00's totals that no header column holds are the sums of what the items carry.
    qint64 fcp = 0, fcpST = 0, fcpSTRet = 0, ipiDevol = 0;
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const TDetCollectionItem& d = nfe.Det[i];
        fcp += d.Imposto.ICMS.vFCP.Bruto();
        fcpST += d.Imposto.ICMS.vFCPST.Bruto();
        fcpSTRet += d.Imposto.ICMS.vFCPSTRet.Bruto();
        ipiDevol += d.vIPIDevol.Bruto();
    }
    t.vFCP = TDecimal4::DeBruto(fcp);
    t.vFCPST = TDecimal4::DeBruto(fcpST);
    t.vFCPSTRet = TDecimal4::DeBruto(fcpSTRet);
    t.vIPIDevol = TDecimal4::DeBruto(ipiDevol);
}

void TMontagemNFe::TotalISSQN(const TLinhaMontagemNFe& c, const TLinhaMontagemNFe& cfg, TNFe& nfe, double dCompet)
{
    // The services' value is part of the note's total (vServ) whether or not they bear ISSQN: a
    // service exempt or with no rate left it out, and the authority refused the total (610).
    if (!c.Centavos("CM_BASE_ISSQN").Positivo() && !c.Centavos("CM_TOT_SV").Positivo())
        return;
    TISSQNtot& i = nfe.Total.ISSQNtot;
    i.vServ = c.Dinheiro4("CM_TOT_SV");
    i.vBC = c.Dinheiro4("CM_BASE_ISSQN");
    i.vISS = c.Dinheiro4("CM_TOT_ISSQN");
    i.vPIS = c.Dinheiro4("CM_VAL_PIS_SV");
    i.vCOFINS = c.Dinheiro4("CM_VAL_COFINS_SV");
    i.dCompet = dCompet;
    i.vDeducao = c.Dinheiro4("CM_TOT_DEDU_SV");
    i.vOutro = c.Dinheiro4("CM_TOT_OUTRO_SV");
    i.vDescIncond = c.Dinheiro4("CM_TOT_DESC_INCOND_SV");
    i.vDescCond = c.Dinheiro4("CM_TOT_DESC_COND_SV");
    i.vISSRet = c.Dinheiro4("CM_TOT_ISS_RET");
    const int iReg = cfg.Codigo("CM_REG_TRI_ISSQN");
    if (iReg >= 1 && iReg <= 6) {
        bool ok = false;
        const TpcnRegTribISSQN reg = zvConversao::StrToRegTribISSQN(ok, QString::number(iReg));
        if (ok)
            i.cRegTrib = reg;
    }
}

// A10.
void TMontagemNFe::transporte()
{
    TTransp& tr = m_nfe->Transp;
    switch (m_cab.Codigo("CM_MOD_FRETE", -1)) {
    case 0: tr.modFrete = TpcnModalidadeFrete::mfContaEmitente; break;
    case 1: tr.modFrete = TpcnModalidadeFrete::mfContaDestinatario; break;
    case 2: tr.modFrete = TpcnModalidadeFrete::mfContaTerceiros; break;
    case 3: tr.modFrete = TpcnModalidadeFrete::mfProprioRemetente; break;
    case 4: tr.modFrete = TpcnModalidadeFrete::mfProprioDestinatario; break;
    default: tr.modFrete = TpcnModalidadeFrete::mfSemFrete; break;
    }
    const int iTransp = m_cab.Codigo("CM_COD_TRANSP");
    const TLinhaMontagemNFe t = iTransp <= 0 ? TLinhaMontagemNFe()
                                             : TLinhaMontagemNFe::Le(m_db, QStringLiteral("TAB_CAD_TRANSP"),
                                                                     QStringLiteral("SELECT * FROM TAB_CAD_TRANSP WHERE CM_COD_TRANSP = ?"),
                                                                     {iTransp});
    if (t.Existe()) {
        TTransporta& a = tr.Transporta;
        // Its digits, zeros in front up to 14 and no more: cutting a masked number to 14 characters
        // would send another company's. A person carrier's CPF (eleven digits, as the register keeps
        // it) goes as the CPF it is: padded, it would be a CNPJ whose check digits fail.
        const QString sDoc = Texto::NumeroCnpjCpf(t.Texto("CM_CNPJ"));
        a.CNPJCPF = sDoc.size() == 11 && Texto::Cpf(sDoc) ? sDoc : sDoc.rightJustified(14, QLatin1Char('0'), true);
        a.xNome = Primeiros60(t.Texto("CM_RAZ_SOC"));
        a.IE = t.Texto("CM_IE");
        a.xEnder = t.Texto("CM_END").left(55) + t.Texto("CM_NUM_END").left(5);
        a.xMun = Primeiros60(t.Texto("CM_CID"));
        a.UF = Primeiros60(t.Texto("CM_UF"));
    }
    // The volumes stand apart from the carrier: the goods may travel in the sender's own vehicle.
    const std::vector<TLinhaMontagemNFe> volumes = TLinhaMontagemNFe::LeTodas(
        m_db, QStringLiteral("TAB_CAD_VOL"),
        QStringLiteral("SELECT * FROM TAB_CAD_VOL WHERE CM_COD_DANFE = ? ORDER BY CM_COD_VOL"), {m_iCodCab});
    for (const TLinhaMontagemNFe& v : volumes) {
        TVolCollectionItem& vol = tr.Vol.Add();
        vol.qVol = static_cast<int>(v.Real("CM_QTD_VOL"));
        vol.esp = Primeiros60(v.Texto("CM_ESP_CIE"));
        vol.marca = Primeiros60(v.Texto("CM_MAR_CA"));
        vol.nVol = Primeiros60(v.Texto("CM_NUM_VOL"));
        vol.pesoL = v.Decimal("CM_PES_LIQ");
        vol.pesoB = v.Decimal("CM_PES_BRT");
    }
}

// A11.
void TMontagemNFe::cobranca()
{
    TCobr& cobr = m_nfe->Cobr;
    if (!m_cab.Aparado("CM_INFO_FATURA").isEmpty()) {
        cobr.Fat.nFat = Primeiros60(m_cab.Texto("CM_INFO_FATURA"));
        cobr.Fat.vOrig = m_cab.Dinheiro4("CM_VAL_ORIG");
        cobr.Fat.vDesc = m_cab.Dinheiro4("CM_DES_FATURA");
        cobr.Fat.vLiq = m_cab.Dinheiro4("CM_VAL_LIQ_FATURA");
    }
    // One dup per instalment (a payment with its due date), numbered 001, 002... in order; what
    // was paid at once is no instalment.
    int iParcela = 0;
    for (const TLinhaMontagemNFe& p : m_pgts) {
        if (!parcelaMontagemTotais(p))
            continue;
        TDupCollectionItem& d = cobr.Dup.Add();
        d.nDup = QStringLiteral("%1").arg(++iParcela, 3, 10, QLatin1Char('0'));
        d.dVenc = diaMontagemTotais(p.Data("CM_DAT_VENC"));
        d.vDup = p.Dinheiro4("CM_VAL_PGT");
    }
}

void TMontagemNFe::ConferePagamentos(TCentavos vNF, TCentavos vOutras, const QString& sDocumento)
{
    if (vOutras > vNF)
        throw EZvNFeException(s("Os pagamentos da %1 em formas que não são dinheiro (R$ %2) passam do total da nota (R$ %3): "
                                "só o dinheiro dá troco. Corrija os pagamentos antes de enviar.")
                                  .arg(sDocumento, vOutras.Texto(), vNF.Texto()));
}

// Layout 4.00's pag: what the document was paid with. An adjustment or a return moves no money
// ("90", nothing paid); otherwise each declared payment with its own means (or the one of the
// header's payment form), what they leave of the total by the header's form, any excess as
// change, and a document of no value "90" as well.
void TMontagemNFe::pagamento()
{
    TpagCollection& pag = m_nfe->pag;
    const int iFin = m_cab.Codigo("CM_FIN_ALD");
    if (iFin == 3 || iFin == 4) {
        pag.Add().tPag = TpcnFormaPagamento::fpSemPagamento;
        return;
    }
    const int iForPgt = m_cab.Codigo("CM_FOR_PGT");
    const TpcnFormaPagamento formaCab = formaDoCabecalhoMontagemTotais(iForPgt);
    // ide's indicator of 3.10 goes with each payment; "other" (2) has no code there.
    std::optional<TpcnIndicadorPagamento> indPag;
    if (iForPgt == 0)
        indPag = TpcnIndicadorPagamento::ipVista;
    else if (iForPgt == 1)
        indPag = TpcnIndicadorPagamento::ipPrazo;
    const TCentavos vNF = m_cab.Centavos("CM_TOT_NF");
    TCentavos soma, vOutras;
    for (const TLinhaMontagemNFe& p : m_pgts) {
        const TCentavos v = p.Centavos("CM_VAL_PGT");
        if (!v.Positivo())
            continue;
        TpagCollectionItem& item = pag.Add();
        // An instalment is paid later whatever the header says; the rest as the header says.
        item.indPag = parcelaMontagemTotais(p) ? std::optional(TpcnIndicadorPagamento::ipPrazo) : indPag;
        bool ok = false;
        const TpcnFormaPagamento forma = zvConversao::StrToFormaPagamento(ok, p.Aparado("CM_FORMA"));
        item.tPag = ok ? forma : formaCab;
        if (item.tPag == TpcnFormaPagamento::fpOutro)
            item.xPag = ok || !p.Aparado("CM_DES_PGT").isEmpty() ? DescricaoPagamento(p) : descricaoDoCabecalhoMontagemTotais(iForPgt);
        item.vPag = Dec4(v);
        soma += v;
        if (item.tPag != TpcnFormaPagamento::fpDinheiro)
            vOutras += v;
        if (item.tPag == TpcnFormaPagamento::fpCartaoCredito || item.tPag == TpcnFormaPagamento::fpCartaoDebito
            || item.tPag == TpcnFormaPagamento::fpPagamentoInstantaneo) {
            switch (p.Codigo("CM_INTEGRA_PGT")) {
            case 1: item.tpIntegra = TtpIntegra::tiPagIntegrado; break;
            case 2: item.tpIntegra = TtpIntegra::tiPagNaoIntegrado; break;
            default: break;
            }
            const QString cnpj = Texto::NumeroCnpjCpf(p.Texto("CM_CNPJ_CRED"));
            if (cnpj.size() == 14) {
                item.CNPJ = cnpj;
                bool okBand = false;
                const TpcnBandeiraCartao band = zvConversao::StrToBandeiraCartao(okBand, p.Aparado("CM_BANDEIRA"));
                if (okBand)
                    item.tBand = band;
                item.cAut = p.Aparado("CM_NUM_AUT");
                if (item.tpIntegra == TtpIntegra::tiNaoInformado)
                    item.tpIntegra = TtpIntegra::tiPagNaoIntegrado;
            }
        }
    }
    ConferePagamentos(vNF, vOutras, QStringLiteral("NF-e"));
    if (soma < vNF) {
        TpagCollectionItem& resto = pag.Add();
        resto.indPag = indPag;
        resto.tPag = formaCab;
        if (resto.tPag == TpcnFormaPagamento::fpOutro)
            resto.xPag = descricaoDoCabecalhoMontagemTotais(iForPgt);
        resto.vPag = Dec4(vNF - soma);
    } else if (soma > vNF) {
        pag.vTroco = Dec4(soma - vNF);
    }
    if (pag.Count() == 0)
        pag.Add().tPag = TpcnFormaPagamento::fpSemPagamento;
}

// A12.
void TMontagemNFe::informacoes()
{
    QString texto;
    m_cfg = TLinhaMontagemNFe::Le(m_db, QStringLiteral("TAB_NFE_CFG"),
                                  QStringLiteral("SELECT FIRST 1 * FROM TAB_NFE_CFG ORDER BY CM_COD_CFG"), {});
    if (m_cfg.Aparado("CM_NAO_INFO_AUTO") != QLatin1String("S")) {
        m_emp = TLinhaMontagemNFe::Le(m_db, QStringLiteral("TAB_CAD_AUT"),
                                      QStringLiteral("SELECT FIRST 1 * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"), {});
        if (m_emp.Codigo("CM_REG_TRI") == 1) {
            texto = s("I. Documento emitido por ME ou EPP optante pelo simples nacional. II. Não gera direito à "
                      "crédito de IPI");
            if (TCentavos::DeReais(m_modulo.dCredICMS).Positivo())
                texto += QLatin1Char(' ') +
                         s("Permite o aproveitamento do crédito de ICMS no valor de R$[VALOR]")
                             .replace(QStringLiteral("[VALOR]"),
                                      Texto::FormatFloat(QStringLiteral("#0.00"), m_modulo.dCredICMS)) +
                         QLatin1Char(' ') +
                         s("Correspondente à alíquota de [ALQ]% nos termos do ART 23 DA LC 123/2006 .")
                             .replace(QStringLiteral("[ALQ]"),
                                      Texto::FormatFloat(QStringLiteral("#0.00"), m_modulo.dAlqCredICMS));
        }
        const TCentavos vDest = TCentavos::DeReais(m_somas.dDestino), vFCP = TCentavos::DeReais(m_somas.dFCP),
                        vOrig = TCentavos::DeReais(m_somas.dOrigem);
        if (vDest.Positivo() || vFCP.Positivo() || vOrig.Positivo())
            texto += s(" Valores totais do ICMS Interestadual: DIFAL da UF destino R$") + valorMontagemTotais(vDest) +
                     QStringLiteral(" + FCP R$") + valorMontagemTotais(vFCP) + s(" DIFAL da UF origem R$") +
                     valorMontagemTotais(vOrig);
    }
    if (!m_cab.Aparado("CM_INFO_AD_FISCO").isEmpty())
        texto += QLatin1Char(' ') + m_cab.Texto("CM_INFO_AD_FISCO");
    m_nfe->InfAdic.infAdFisco = SemEComercial(texto.trimmed());
    const QString contribuinte = m_cab.Aparado("CM_INFO_ADI_CONTRIBUINTE");
    if (!contribuinte.isEmpty())
        m_nfe->InfAdic.infCpl = SemEComercial(contribuinte);
}
