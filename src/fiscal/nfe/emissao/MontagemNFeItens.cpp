// The items (det): numbered, their product data, fuel, import declaration, the approximate
// taxes and, through MontaImpostosItem, their tax groups.
#include "fiscal/nfe/emissao/MontagemNFe.h"
#include "fiscal/comum/BeneficioFiscalProduto.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "dfe/core/Enumeracoes.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/NFe.h"

#include <QDateTime>

namespace {

double diaMontagemItens(const QDate& d)
{
    return d.isValid() ? ZvUtil::DateTimeToDays(QDateTime(d, QTime(0, 0))) : 0;
}

// What the item's approximate taxes come to: its value less its discount at the IBPT rate.
double tributosMontagemItens(const TLinhaMontagemNFe& l)
{
    const TCentavos base = l.Centavos("CM_VAL_TOT") - l.Centavos("CM_TOT_DESCONTO");
    return base.Reais() * l.Real("CM_POR_CNT_TRIB") / 100.0;
}

// A GS1 check digit over every digit but the last.
bool digitoGtinMontagemItens(const QString& d)
{
    int soma = 0;
    const int n = d.size() - 1;
    for (int i = 0; i < n; ++i)
        soma += d[n - 1 - i].digitValue() * (i % 2 == 0 ? 3 : 1);
    return (10 - soma % 10) % 10 == d[n].digitValue();
}

// The line's GTINs: the commercial one of the line, else the product's (its EAN column, else the
// barcode of its register, where the shop keeps it); the taxable one of the line, else the
// commercial one (the same goods). Both or neither: the authority refuses one without the other.
void gtinsMontagemItens(const TLinhaMontagemNFe& l, bool bProduto, TProd& prod)
{
    QString sCom, sTrib;
    if (bProduto) {
        for (const char* c : {"CM_COD_EAN", "PROD_GTIN", "PROD_BARRAS"})
            if (sCom.isEmpty())
                sCom = TMontagemNFe::Gtin(l.Texto(c));
        sTrib = TMontagemNFe::Gtin(l.Texto("CM_EAN_TRIB"));
        if (sTrib.isEmpty())
            sTrib = sCom;
        if (sCom.isEmpty())
            sCom = sTrib;
    }
    const QString sSem = QStringLiteral("SEM GTIN");
    prod.cEAN = sCom.isEmpty() ? sSem : sCom;
    prod.cEANTrib = sTrib.isEmpty() ? sSem : sTrib;
}

} // namespace

QString TMontagemNFe::Gtin(const QString& sCodigo)
{
    const QString d = sCodigo.trimmed();
    const int n = static_cast<int>(d.size());
    if ((n != 8 && n != 12 && n != 13 && n != 14) || !Texto::SoDigitos(d) || !digitoGtinMontagemItens(d))
        return {};
    // Restricted circulation: GTIN-8 from 0 or 2, and in the 13-digit form 02, 04 and 2 (a 14
    // digit one after its packaging indicator).
    if (n == 8)
        return d[0] == QLatin1Char('0') || d[0] == QLatin1Char('2') ? QString() : d;
    const QString d13 = n == 14 ? d.mid(1) : d.rightJustified(13, QLatin1Char('0'));
    if (d13[0] == QLatin1Char('2') || d13.startsWith(QLatin1String("02")) || d13.startsWith(QLatin1String("04")))
        return {};
    // All zeros but the digit is no number either.
    if (d13.left(12).toLongLong() == 0)
        return {};
    return d;
}

// A8.
void TMontagemNFe::itens()
{
    numeraItens();
    int n = 1;
    for (const TLinhaMontagemNFe& l : m_itens)
        item(l, n++);
}

// Each line's number in the document, stored before the XML is made (it stays when the rest
// fails: the numbers are the lines' order, whatever follows).
void TMontagemNFe::numeraItens()
{
    if (m_itens.empty())
        return;
    // One statement for every line, and only the lines whose number changes (none when the
    // document is sent again).
    TUnitOfWork uow(m_db);
    QSqlQuery q(m_db);
    if (!q.prepare(QStringLiteral("UPDATE TAB_ITEM_DANFE SET CM_NUM_ITE = ? WHERE CM_COD_ITE_DANFE = ?")))
        throw TErroBanco(q.lastError());
    int n = 0;
    for (const TLinhaMontagemNFe& l : m_itens) {
        if (l.Codigo("CM_NUM_ITE", -1) == ++n)
            continue;
        q.bindValue(0, n);
        q.bindValue(1, l.Valor("CM_COD_ITE_DANFE"));
        Executa(q);
    }
    uow.Confirma();
}

void TMontagemNFe::item(const TLinhaMontagemNFe& l, int n)
{
    TDetCollectionItem& det = m_nfe->Det.Add();
    TProd& prod = det.Prod;
    const bool bProduto = l.Aparado("CM_PC_SV") == QLatin1String("PC");

    // 1., 4., 5., 6., 8.
    m_vTotTrib += Produto(l, det, n);

    // 2. returned goods
    if (m_cab.Codigo("CM_FIN_ALD") == 4 && (l.Centavos("CM_IPI_DEV").Positivo() || l.Real("CM_PERC_DEV") > 0)) {
        det.pDevol = l.Decimal("CM_PERC_DEV");
        det.vIPIDevol = l.Dinheiro4("CM_IPI_DEV");
    }

    // 3. the customer's order
    if (!m_cab.Aparado("CM_NUM_PED").isEmpty()) {
        prod.xPed = m_cab.Texto("CM_NUM_PED");
        qint64 iPed = 0;
        if (l.Inteiro("CM_NUM_ITE_PED", iPed))
            prod.nItemPed = QString::number(iPed);
        else
            prod.nItemPed = QString::number(static_cast<qint64>(m_cfg.Codigo("CM_MULTI_NUM_ITEM")) * n);
    }

    // 7.
    if (bProduto && !l.Aparado("CM_NUM_DI").isEmpty())
        importacao(l, det);

    // 9. the tax groups
    m_modulo.MontaImpostosItem(det, l, m_somas);
    BeneficioFiscal(m_db, l, *m_nfe, det);
}

void TMontagemNFe::BeneficioFiscal(const QSqlDatabase& db, const TLinhaMontagemNFe& l, const TNFe& nfe, TDetCollectionItem& det)
{
    if (l.Aparado("CM_PC_SV") != QLatin1String("PC") || nfe.Emit.CRT != zvConversao::TpcnCRT::crtRegimeNormal)
        return;
    det.Prod.cBenef = BeneficioFiscalProduto::Codigo(db, l.Codigo("CM_COD_EST", 0), nfe.Emit.EnderEmit.UF,
                                                     zvConversao::CSTIcmsToStr(det.Imposto.ICMS.CST));
}

TCentavos TMontagemNFe::Produto(const TLinhaMontagemNFe& l, TDetCollectionItem& det, int n)
{
    TProd& prod = det.Prod;
    const bool bProduto = l.Aparado("CM_PC_SV") == QLatin1String("PC");
    const bool bTributos = l.Real("CM_POR_CNT_TRIB") > 0;

    // 1. the additional text, the approximate taxes first when there are any
    if (bTributos)
        det.infAdProd = s("Total aproximado de tributos: R$") + Texto::FormatFloat(QStringLiteral("#,##0.00"), tributosMontagemItens(l)) +
                        QStringLiteral(" Fonte: ") + l.Texto("CM_FONTE_TRIB") + QLatin1Char(' ') + l.Texto("CM_INFO_ADI");
    else
        det.infAdProd = l.Texto("CM_INFO_ADI");

    // 4. the number (the NF-e stores it in numeraItens)
    prod.nItem = n;

    // 5. product data
    prod.cProd = l.Texto("CM_COD_PROD");
    prod.xProd = l.Texto("CM_DES_PROD");
    gtinsMontagemItens(l, bProduto, prod);
    prod.NCM = bProduto ? l.Texto("CM_NCM") : QStringLiteral("00");
    if (EmVigorHoje(kRegraCest) && (bProduto || !l.Aparado("CM_CEST").isEmpty()))
        prod.CEST = l.Texto("CM_CEST");
    if (bProduto)
        prod.EXTIPI = l.Texto("CM_EXT_IPI");
    prod.SetCFOP(l.Texto("CM_CFOP"));
    prod.uCom = bProduto ? l.Texto("CM_UNI_DAD") : QStringLiteral("SV");
    prod.qCom = l.Decimal("CM_QTD_VND");
    prod.vUnCom = l.Real("CM_VAL_UNI");
    prod.vProd = l.Dinheiro4("CM_VAL_TOT");
    prod.uTrib = bProduto ? l.Texto("CM_UNI_TRIB") : QStringLiteral("SV");
    prod.qTrib = l.Decimal("CM_QTD_TRIB");
    prod.vUnTrib = l.Real("CM_VAL_UNI_TRIB");
    prod.vFrete = l.Dinheiro4("CM_TOT_FRETE");
    prod.vSeg = l.Dinheiro4("CM_TOT_SEGURO");
    prod.vDesc = l.Dinheiro4("CM_TOT_DESCONTO");
    prod.vOutro = l.Dinheiro4("CM_TOT_OUTRAS");
    const int iIndTot = l.Codigo("CM_IND_TOT");
    prod.IndTot = (bProduto ? iIndTot == 1 : iIndTot != 0) ? TpcnIndicadorTotal::itSomaTotalNFe
                                                          : TpcnIndicadorTotal::itNaoSomaTotalNFe;

    // 6.
    if (bProduto && l.Aparado("CM_PROD_COMB") == QLatin1String("S"))
        combustivel(l, det);

    // 8. the approximate taxes, rounded as the system's totals of them always were
    TCentavos vTotTrib;
    if (bTributos)
        vTotTrib = TCentavos::DeCentavos(Dinheiro::Centavos(Texto::RoundTo2(tributosMontagemItens(l))));
    det.Imposto.vTotTrib = Dec4(vTotTrib);
    return vTotTrib;
}

void TMontagemNFe::combustivel(const TLinhaMontagemNFe& l, TDetCollectionItem& det)
{
    TComb& comb = det.Prod.comb;
    const QString anp = l.Aparado("CM_COD_ANP");
    if (!anp.isEmpty()) {
        comb.cProdANP = l.Obrigatorio("CM_COD_ANP", s("Código ANP"));
        if (anp == QLatin1String("210203001"))
            comb.pMixGN = TDecimal4();
    }
    // Layout 4.00 asks the product's description under the ANP code.
    comb.descANP = det.Prod.xProd.left(95);
    if (!l.Aparado("CM_COD_IF").isEmpty())
        comb.CODIF = l.Texto("CM_COD_IF");
    const TDecimal4 qComb = l.Decimal("CM_QTD_COMB");
    if (qComb > TDecimal4() && qComb != l.Decimal("CM_QTD_VND"))
        comb.qTemp = qComb;
    if (!l.Aparado("CM_UF_CONS").isEmpty())
        comb.UFcons = l.Texto("CM_UF_CONS");
    if (l.Decimal("CM_BC_CIDE") > TDecimal4())
        comb.CIDE.qBCProd = l.Decimal("CM_BC_CIDE");
    if (l.Decimal("CM_ALQ_CIDE") > TDecimal4())
        comb.CIDE.vAliqProd = l.Decimal("CM_ALQ_CIDE");
    if (l.Centavos("CM_VAL_CIDE").Positivo())
        comb.CIDE.vCIDE = l.Dinheiro4("CM_VAL_CIDE");
}

void TMontagemNFe::importacao(const TLinhaMontagemNFe& l, TDetCollectionItem& det)
{
    TDICollectionItem& di = det.Prod.DI.Add();
    di.nDi = l.Texto("CM_NUM_DI");
    di.dDi = diaMontagemItens(l.Data("CM_DAT_REG_II"));
    di.xLocDesemb = l.Texto("CM_LOC_DESMB_II");
    di.UFDesemb = l.Texto("CM_UF_DESMB_II");
    di.dDesemb = diaMontagemItens(l.Data("CM_DAT_DESMB_II"));
    const int iVia = l.Codigo("CM_TRANSP_II");
    if (iVia >= 1 && iVia <= 12) {
        bool ok = false;
        const TpcnTipoViaTransp via = zvConversao::StrToTipoViaTransp(ok, QString::number(iVia));
        if (ok)
            di.tpViaTransp = via;
    }
    if (iVia == 1)
        di.vAFRMM = l.Dinheiro4("CM_VAL_AFRMM");
    const int iInter = l.Codigo("CM_ITERMEDIO_II");
    if (iInter >= 1 && iInter <= 3) {
        bool ok = false;
        const TpcnTipoIntermedio inter = zvConversao::StrToTipoIntermedio(ok, QString::number(iInter));
        if (ok)
            di.tpIntermedio = inter;
    }
    if (!l.Aparado("CM_CNPJ_ADQ_ENCOMEND_II").isEmpty())
        di.CNPJ = l.Texto("CM_CNPJ_ADQ_ENCOMEND_II");
    if (!l.Aparado("CM_UF_ADQ_ENCOMEND_II").isEmpty())
        di.UFTerceiro = l.Texto("CM_UF_ADQ_ENCOMEND_II");
    di.cExportador = l.Texto("CM_COD_EXPORTADOR_II");
    const std::vector<TLinhaMontagemNFe> adicoes = TLinhaMontagemNFe::LeTodas(
        m_db, QStringLiteral("TAB_ADICOES_II"),
        QStringLiteral("SELECT * FROM TAB_ADICOES_II WHERE CM_COD_DANFE = ? AND CM_COD_ITE_DANFE = ? ORDER BY CM_COD_ADI"),
        {m_iCodCab, l.Valor("CM_COD_ITE_DANFE")});
    for (const TLinhaMontagemNFe& a : adicoes) {
        TAdiCollectionItem& adi = di.adi.Add();
        adi.nAdicao = a.Codigo("CM_NUM_ADI");
        adi.nSeqAdi = a.Codigo("CM_NUM_SEQ_ADI");
        adi.cFabricante = a.Texto("CM_COD_FAB_EXTRANGEIRO");
        adi.vDescDI = a.Dinheiro4("CM_VAL_DESC_ADI");
        adi.nDraw = a.Texto("CM_NUM_DRAW");
    }
}
