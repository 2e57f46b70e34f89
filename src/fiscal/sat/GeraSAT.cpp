#include "fiscal/sat/GeraSAT.h"

#include "fiscal/nfe/preparacao/FonteNFe.h"
#include "fiscal/nfe/preparacao/GeraLoteNFe.h"
#include "fiscal/nfe/preparacao/GeraNFeComum.h"
#include "fiscal/sat/ConfigSAT.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/RegrasUnicas.h"
#include "core/FormaPagamento.h"
#include "core/Mensagens.h"
#include "core/SituacaoSat.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "database/UnitOfWork.h"

#include <QDateTime>
#include <QSqlError>

#include <algorithm>
#include <cmath>

namespace GeraSAT {
namespace {

QString c(const char* col) { return QString::fromLatin1(col); }
QString txt(const QVariantMap& m, const char* col) { return m.value(c(col)).toString().trimmed(); }
double dbl(const QVariantMap& m, const char* col) { return m.value(c(col)).toDouble(); }

// One tax row (its situation, kind and two rates), or none.
struct TLinhaImposto {
    bool bExiste = false;
    QString sSitu;
    bool bPercentual = false;
    double dPerc = 0, dValor = 0;
};

// The SAT fill-in defaults (TAB_PADROES_SAT), read once per draft.
struct TPadroes {
    bool bExiste = false;
    QVariantMap linha;
    QString Texto(const char* col) const { return txt(linha, col); }
    double Valor(const char* col) const { return dbl(linha, col); }
};

class TMontagem {
public:
    TMontagem(TDMPrincipal& principal, int iCodCFe) : m_p(principal), m_db(principal.DBAUTO()), m_iCodCFe(iCodCFe)
    {
        const QVariantMap pdr = Sql::PrimeiraLinha(m_db, s("SELECT FIRST 1 * FROM TAB_PADROES_SAT"));
        m_pdr.bExiste = !pdr.isEmpty();
        m_pdr.linha = pdr;
        m_sMunicipio = Sql::Primeiro(m_db, s("SELECT FIRST 1 CM_COD_MUN FROM TAB_CAD_AUT")).toString().trimmed();
    }

    TCentavos vAlvoDesconto;
    void Ordem(int iCodOS, bool bProd, bool bServ);
    void Venda(int iCodVnd);
    void Pagamentos(int iCodFatura);
    void Rateia(TCentavos vDesconto, TCentavos vAcrescimo);

private:
    QVariantMap itemBase(const TLinhaFonteNFe& l, const char* sTipo);
    void produto(const TLinhaFonteNFe& l, bool bVenda);
    void servico(const TLinhaFonteNFe& l);
    void icms(QVariantMap& item, const QVariantMap& prod);
    void pisCofins(QVariantMap& item, const QString& sTrib, const QVariantMap& cad, bool bServico);
    TLinhaImposto linhaImposto(const QString& sTabela, const char* sColunaItem, int iChave, const QString& sTrib);
    static double base(const QVariantMap& item);
    void padrao(QVariantMap& item, const QString& sTrib, bool bST);
    void insere(const QVariantMap& item);

    TDMPrincipal& m_p;
    QSqlDatabase m_db;
    int m_iCodCFe;
    int m_iNumItem = 1;
    TPadroes m_pdr;
    QString m_sMunicipio;
};

double TMontagem::base(const QVariantMap& item)
{
    return Texto::RoundTo2(dbl(item, "CM_VAL_OUTRO") + dbl(item, "CM_QTD") * dbl(item, "CM_VAL_UNI") - dbl(item, "CM_VAL_DESC"));
}

QVariantMap TMontagem::itemBase(const TLinhaFonteNFe& l, const char* sTipo)
{
    QVariantMap i;
    i.insert(c("CM_COD_SAT_CFE"), m_iCodCFe);
    i.insert(c("CM_TIP_ITEM"), QString::fromLatin1(sTipo));
    i.insert(c("CM_NUM_ITEM"), m_iNumItem);
    i.insert(c("CM_IND_REGRA"), s("A"));
    i.insert(c("CM_VAL_OUTRO"), 0);
    i.insert(c("CM_TIP_CALC_PIS"), 0);
    i.insert(c("CM_TIP_CALC_PIS_ST"), 3);
    i.insert(c("CM_TIP_CALC_COFINS"), 0);
    i.insert(c("CM_TIP_CALC_COFINS_ST"), 3);
    i.insert(c("CM_COD_PROD"), l.vCodigo.toString().left(60));
    i.insert(c("CM_QTD"), l.vQuantidade.toDouble());
    i.insert(c("CM_VAL_UNI"), l.vUnitario.toDouble());
    i.insert(c("CM_VAL_DESC"), l.vDesconto.ParaColuna());
    return i;
}

void TMontagem::insere(const QVariantMap& item)
{
    QString erro;
    if (RegrasUnicas::InsereIncrementa(m_p, s("TAB_ITEM_SAT"), s("CM_COD_ITEM_SAT"),
                                       s("INSERT INTO TAB_ITEM_SAT (CM_COD_ITEM_SAT, %1) VALUES (:CHAVE, :%2)")
                                           .arg(item.keys().join(s(", ")), item.keys().join(s(", :"))),
                                       item, &erro)
        < 0)
        throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o item do SAT CF-e.") : erro);
    ++m_iNumItem;
}

TLinhaImposto TMontagem::linhaImposto(const QString& sTabela, const char* sColunaItem, int iChave, const QString& sTrib)
{
    // The table names come from this file only.
    const QString sql = sColunaItem ? s("SELECT FIRST 1 * FROM %1 WHERE %2 = ?").arg(sTabela, QLatin1String(sColunaItem))
                                    : s("SELECT FIRST 1 * FROM %1").arg(sTabela);
    const QVariantMap r = Sql::PrimeiraLinha(m_db, sql, sColunaItem ? QVariantList{iChave} : QVariantList{});
    TLinhaImposto l;
    if (r.isEmpty())
        return l;
    l.bExiste = true;
    l.sSitu = txt(r, "CM_COD_SITU");
    l.bPercentual = txt(r, "CM_TIP_CALC") == QLatin1String("PR");
    l.dPerc = r.value(s("CM_ALQ_%1_PER_CENT").arg(sTrib)).toDouble();
    l.dValor = r.value(s("CM_ALQ_%1_REAIS").arg(sTrib)).toDouble();
    return l;
}

// The fallback of a product's PIS or COFINS (bST: its ST part) from the fill-in defaults.
void TMontagem::padrao(QVariantMap& i, const QString& sTrib, bool bST)
{
    if (!m_pdr.bExiste)
        return;
    const QString st = bST ? s("_ST") : QString();
    const QString calc = m_pdr.linha.value(s("CM_CALCULO_") + sTrib + (bST ? s("ST") : QString())).toString().trimmed();
    const double perc = m_pdr.linha.value(s("CM_PERCENT_") + sTrib + (bST ? s("ST") : QString())).toDouble();
    const double valor = m_pdr.linha.value(s("CM_VALOR_") + sTrib + (bST ? s("ST") : QString())).toDouble();
    if (!bST) {
        i.insert(s("CM_CST_") + sTrib, m_pdr.linha.value(s("CM_CST_") + sTrib).toString().trimmed());
        if (calc == s("Não calcular"))
            return;
    } else if (calc == s("Não informar")) {
        i.insert(s("CM_TIP_CALC_") + sTrib + st, 3);
        return;
    }
    if (calc == s("Valor")) {
        if (valor > 0 && dbl(i, "CM_QTD") > 0) {
            i.insert(s("CM_TIP_CALC_") + sTrib + st, 2);
            i.insert(s("CM_ALIQ_REAIS_") + sTrib + st, valor);
            i.insert(s("CM_QTD_") + sTrib + st, dbl(i, "CM_QTD"));
        }
    } else if (perc > 0 && base(i) > 0) {
        i.insert(s("CM_TIP_CALC_") + sTrib + st, 1);
        i.insert(s("CM_BC_") + sTrib + st, base(i));
        i.insert(s("CM_ALIQ_PERC_") + sTrib + st, perc);
    }
}

// PIS or COFINS and their ST parts from the item's own row or the standard row its register
// points to; a product without either falls back on the fill-in defaults, a service does not.
void TMontagem::pisCofins(QVariantMap& i, const QString& sTrib, const QVariantMap& cad, bool bServico)
{
    const bool cofins = sTrib == QLatin1String("COFINS");
    i.insert(s("CM_TIP_CALC_") + sTrib + s("_ST"), 3);
    const char* colItem = bServico ? "CM_COD_SV" : "CM_COD_EST";
    const int chave = cad.value(c(colItem)).toInt();
    if (cad.isEmpty() || chave < 1) {
        if (!bServico) {
            padrao(i, sTrib, false);
            padrao(i, sTrib, true);
        }
        return;
    }
    const QString sufixo = bServico ? s("_SV") : s("_PROD");
    const QString sufixoPdr = bServico ? s("_PDR_SV") : s("_PDR");
    const auto aplica = [&](const TLinhaImposto& l, const QString& st, bool bProprio) {
        if (st.isEmpty())
            i.insert(s("CM_CST_") + sTrib, l.sSitu);
        if (!l.bPercentual) {
            if (l.dValor > 0 && dbl(i, "CM_QTD") > 0) {
                i.insert(s("CM_TIP_CALC_") + sTrib + st, 2);
                i.insert(s("CM_ALIQ_REAIS_") + sTrib + st, l.dValor);
                i.insert(s("CM_QTD_") + sTrib + st, dbl(i, "CM_QTD"));
            }
        } else {
            // The COFINS of an item's own row is of the percentage kind even without a base.
            if (cofins && bProprio && st.isEmpty())
                i.insert(s("CM_TIP_CALC_") + sTrib, 1);
            if (l.dPerc > 0 && base(i) > 0) {
                i.insert(s("CM_TIP_CALC_") + sTrib + st, 1);
                i.insert(s("CM_BC_") + sTrib + st, base(i));
                i.insert(s("CM_ALIQ_PERC_") + sTrib + st, l.dPerc);
            }
        }
    };
    // The tax itself.
    const bool pdr = txt(cad, QString(s("CM_") + sTrib + s("_PDR")).toLatin1().constData()) == QLatin1String("S");
    const TLinhaImposto l = pdr ? linhaImposto(s("TAB_") + sTrib + sufixoPdr, nullptr, 0, sTrib)
                                : linhaImposto(s("TAB_") + sTrib + sufixo, colItem, chave, sTrib);
    if (l.bExiste)
        aplica(l, QString(), !pdr);
    else if (!bServico)
        padrao(i, sTrib, false);
    // Its ST part.
    const bool pdrST = txt(cad, QString(s("CM_") + sTrib + s("_ST_PDR")).toLatin1().constData()) == QLatin1String("S");
    const QString stPdr = bServico ? s("_ST_PDR_SV") : s("_ST_PDR");
    const QString stProprio = bServico ? s("_ST_SV") : s("_ST_PROD");
    const TLinhaImposto st = pdrST ? linhaImposto(s("TAB_") + sTrib + stPdr, nullptr, 0, sTrib)
                                   : linhaImposto(s("TAB_") + sTrib + stProprio, colItem, chave, sTrib);
    if (st.bExiste)
        aplica(st, s("_ST"), !pdrST);
    else if (!bServico)
        padrao(i, sTrib, true);
}

void TMontagem::icms(QVariantMap& i, const QVariantMap& prod)
{
    QVariantMap linha;
    if (!prod.isEmpty()) {
        linha = txt(prod, "CM_ICMS_SAT_PDR") == QLatin1String("S")
                    ? Sql::PrimeiraLinha(m_db, s("SELECT FIRST 1 CM_CST_CSOSN, CM_ALQ_ICMS FROM TAB_ICMS_SAT_PDR"))
                    : Sql::PrimeiraLinha(m_db, s("SELECT CM_CST_CSOSN, CM_ALQ_ICMS FROM TAB_ICMS_SAT_PROD WHERE CM_COD_EST = ?"),
                                         {prod.value(c("CM_COD_EST"))});
    }
    if (linha.isEmpty()) {
        if (m_pdr.bExiste)
            i.insert(c("CM_CST"), m_pdr.Texto("CM_CST_CSOSN"));
        return;
    }
    i.insert(c("CM_CST"), txt(linha, "CM_CST_CSOSN"));
    if (dbl(linha, "CM_ALQ_ICMS") > 0)
        i.insert(c("CM_ALQ_ICMS"), dbl(linha, "CM_ALQ_ICMS"));
}

void TMontagem::produto(const TLinhaFonteNFe& l, bool bVenda)
{
    QVariantMap i = itemBase(l, "PROD");
    i.insert(c("CM_COD_EST"), l.iCodCatalogo);
    i.insert(c("CM_DES_PROD"), Texto::LimpaString(Texto::RemoveAcento(l.vDescricao.toString())).left(120));
    i.insert(c("CM_UNID"), l.vUnidade.toString().left(6));
    i.insert(c("CM_CFOP"), m_pdr.bExiste ? m_pdr.Texto("CM_CFOP") : QString());
    const QVariantMap prod = l.iCodCatalogo < 1
                                 ? QVariantMap()
                                 : Sql::PrimeiraLinha(m_db, s("SELECT * FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {l.iCodCatalogo});
    const QString origemPadrao = m_pdr.bExiste ? m_pdr.Texto("CM_ORI_GEM") : QString();
    if (prod.isEmpty()) {
        i.insert(c("CM_ORI_GEM"), origemPadrao);
        // A sale's line gets its taxes from the defaults even without a product.
        if (bVenda) {
            icms(i, {});
            pisCofins(i, s("PIS"), {}, false);
            pisCofins(i, s("COFINS"), {}, false);
        }
        insere(i);
        return;
    }
    i.insert(c("CM_NCM"), txt(prod, "CM_NCM"));
    i.insert(c("CM_COD_EAN"), txt(prod, "CM_COD_EAN").left(15));
    if (txt(prod, "CM_CFOP_SAT").size() == 4)
        i.insert(c("CM_CFOP"), txt(prod, "CM_CFOP_SAT"));
    i.insert(c("CM_ORI_GEM"), txt(prod, "CM_ORI_GEM").isEmpty() ? origemPadrao : txt(prod, "CM_ORI_GEM"));
    i.insert(c("CM_CEST"), GeraNFeComum::CestDoProduto(m_p, prod).left(7));
    i.insert(c("CM_POR_CNT_TRIB"), prod.value(c("CM_POR_CNT_TRIB")));
    icms(i, prod);
    pisCofins(i, s("PIS"), prod, false);
    pisCofins(i, s("COFINS"), prod, false);
    const QVariant anp = Sql::Primeiro(m_db, s("SELECT CM_COD_ANP FROM TAB_PROD_CMB WHERE CM_COD_EST = ?"), {l.iCodCatalogo});
    if (anp.isValid() && !anp.toString().trimmed().isEmpty())
        i.insert(c("CM_COD_ANP"), anp.toString().trimmed());
    insere(i);
}

void TMontagem::servico(const TLinhaFonteNFe& l)
{
    QVariantMap i = itemBase(l, "SV");
    i.insert(c("CM_COD_SV"), l.iCodCatalogo);
    i.insert(c("CM_ORI_GEM"), s("0"));
    i.insert(c("CM_BC_ISSQN"), 0);
    i.insert(c("CM_VAL_DEDU_ISSQN"), 0);
    i.insert(c("CM_DES_PROD"), Texto::LimpaString(l.vDescricao.toString()).left(120));
    i.insert(c("CM_UNID"), s("SV"));
    i.insert(c("CM_QTD"), std::trunc(l.vQuantidade.toDouble()));
    i.insert(c("CM_CFOP"), m_pdr.bExiste ? m_pdr.Texto("CM_CFOP_SV") : QString());
    const QVariantMap sv = l.iCodCatalogo < 1
                               ? QVariantMap()
                               : Sql::PrimeiraLinha(m_db, s("SELECT * FROM TAB_CAD_SV WHERE CM_COD_SV = ?"), {l.iCodCatalogo});
    if (!sv.isEmpty()) {
        i.insert(c("CM_ALIQ_ISSQN"), sv.value(c("CM_VAL_ALQ")));
        i.insert(c("CM_POR_CNT_TRIB"), sv.value(c("CM_POR_CNT_TRIB")));
        i.insert(c("CM_LISTA_SERV_ISSQN"), txt(sv, "CM_COD_LST_SV").left(5));
        i.insert(c("CM_COD_MUN_ISSQN"), m_sMunicipio.left(7));
        i.insert(c("CM_NAT_OP_ISSQN"), s("1"));
        if (!sv.value(c("CM_IND_INCENT_SV")).isNull())
            i.insert(c("CM_INCENT_FISC_ISSQN"), sv.value(c("CM_IND_INCENT_SV")).toString().left(1));
        if (!txt(sv, "CM_COD_SV_NFE").isEmpty())
            i.insert(c("CM_COD_TRIB_ISSQN"), txt(sv, "CM_COD_SV_NFE").left(20));
        pisCofins(i, s("PIS"), sv, true);
        pisCofins(i, s("COFINS"), sv, true);
    }
    insere(i);
}

void TMontagem::Ordem(int iCodOS, bool bProd, bool bServ)
{
    const TFonteNFe os = FonteNFe::Le(m_db, TTipoFonteNFe::Ordem, iCodOS);
    if (!os.bExiste)
        throw TErroBanco(s("A OS %1 não foi encontrada.").arg(iCodOS));
    if (bProd || bServ)
        vAlvoDesconto += os.vDesconto;
    if (bProd)
        vAlvoDesconto += os.vDescontoProdutos;
    if (bServ)
        vAlvoDesconto += os.vDescontoServicos;
    if (bProd)
        for (const TLinhaFonteNFe& l : os.produtos)
            produto(l, false);
    if (bServ)
        for (const TLinhaFonteNFe& l : os.servicos)
            servico(l);
}

void TMontagem::Venda(int iCodVnd)
{
    const TFonteNFe v = FonteNFe::Le(m_db, TTipoFonteNFe::Venda, iCodVnd);
    if (!v.bExiste)
        throw TErroBanco(s("A venda %1 não foi encontrada.").arg(iCodVnd));
    vAlvoDesconto += v.vDesconto;
    for (const TLinhaFonteNFe& l : v.produtos)
        produto(l, true);
}

void TMontagem::Pagamentos(int iCodFatura)
{
    const TFonteNFe fatura = FonteNFe::Le(m_db, TTipoFonteNFe::Fatura, iCodFatura);
    for (const TPagamentoFonteNFe& g : fatura.pagamentos) {
        QVariant tipoCard;
        QVariantMap card;
        if (!g.vCodCard.isNull())
            card = Sql::PrimeiraLinha(m_db, s("SELECT CM_TIP_CARD, CM_COD_BND FROM TAB_CAD_CARD WHERE CM_COD_CARD = ?"),
                                      {g.vCodCard.toInt()});
        if (!card.isEmpty())
            tipoCard = card.value(c("CM_TIP_CARD")).toString();
        const QString cod = DevolveFormaPgtSAT(g.sTipo, tipoCard);
        QVariantMap p{{c("CM_COD_SAT_CFE"), m_iCodCFe}, {c("CM_COD_FOR_PGT"), cod}, {c("CM_VAL_PGT"), g.vValor.ParaColuna()}};
        if ((cod == QLatin1String("3") || cod == QLatin1String("4")) && !card.isEmpty()) {
            const QVariant credenc = Sql::Primeiro(m_db, s("SELECT CM_COD_CREDNC FROM TAB_CAD_BND WHERE CM_COD_BND = ?"),
                                                   {card.value(c("CM_COD_BND"))});
            if (credenc.isValid() && !credenc.isNull())
                p.insert(c("CM_COD_CREDNC"), credenc.toString().trimmed());
        }
        if (m_p.InsereLinhaIncrementa(s("TAB_PGT_SAT"), s("CM_COD_PGT_SAT"), p) < 0)
            throw TErroBanco(s("Não foi possível salvar o pagamento do SAT CF-e."));
    }
}

void TMontagem::Rateia(TCentavos vDesconto, TCentavos vAcrescimo)
{
    // Products first, then services, each in the order they were made.
    const QList<QVariantMap> linhas = Sql::Linhas(
        m_db,
        s("SELECT CM_COD_ITEM_SAT, CM_QTD, CM_VAL_UNI, CM_VAL_DESC, CM_VAL_OUTRO FROM TAB_ITEM_SAT WHERE CM_COD_SAT_CFE = ? "
          "ORDER BY CASE WHEN CM_TIP_ITEM = 'SV' THEN 1 ELSE 0 END, CM_NUM_ITEM"),
        {m_iCodCFe});
    std::vector<TItemRateio> itens;
    for (const QVariantMap& l : linhas)
        itens.push_back({dbl(l, "CM_QTD") * dbl(l, "CM_VAL_UNI"), TCentavos::DeColuna(l.value(c("CM_VAL_DESC"))),
                         TCentavos::DeColuna(l.value(c("CM_VAL_OUTRO")))});
    double soma = 0;
    for (const TItemRateio& i : itens)
        soma += i.dBruto;
    // Nothing to spread by, and nothing the device would take.
    if (soma <= 0)
        throw TErroBanco(s("A soma dos valores dos itens é zero."));
    RateiaDescAcresGeral(itens, vDesconto, vAcrescimo);
    AjustaDesconto(itens, vAlvoDesconto);
    for (int k = 0; k < linhas.size(); ++k)
        Sql::Consulta(m_db, s("UPDATE TAB_ITEM_SAT SET CM_VAL_DESC = ?, CM_VAL_OUTRO = ? WHERE CM_COD_ITEM_SAT = ?"),
                      {itens[size_t(k)].vDesc.ParaColuna(), itens[size_t(k)].vOutro.ParaColuna(),
                       linhas[k].value(c("CM_COD_ITEM_SAT"))});
}

} // namespace

double Arredondar(int iDec, double dValor)
{
    // Read to nine decimals first, so that 0.005 is 0.005 and not the double just under it.
    const qint64 nove = qRound64(dValor * 1e9);
    qint64 corte = nove;
    for (int k = 0; k < 9 - (iDec + 1); ++k)
        corte /= 10; // towards zero
    qint64 q = corte / 10;
    const qint64 r = std::llabs(corte % 10);
    const qint64 passo = corte < 0 ? -1 : 1;
    if (r > 5 || (r == 5 && (q % 2 != 0)))
        q += passo;
    return double(q) / std::pow(10.0, iDec);
}

QString DevolveFormaPgtSAT(const QString& sTipPgt, const QVariant& sTipoCard)
{
    const QString t = sTipPgt.trimmed().toUpper();
    if (t == Codigo(TFormaPagamento::Dinheiro))
        return s("1");
    if (t == Codigo(TFormaPagamento::Cheque))
        return s("2");
    if (t == Codigo(TFormaPagamento::Cartao)) {
        if (sTipoCard.isNull() || !sTipoCard.isValid())
            return s("7");
        return sTipoCard.toString().trimmed().toUpper() == s("DÉBITO") ? s("4") : s("3");
    }
    return s("7");
}

void RateiaDescAcresGeral(std::vector<TItemRateio>& itens, TCentavos vDesconto, TCentavos vAcrescimo)
{
    double soma = 0;
    for (const TItemRateio& i : itens)
        soma += i.dBruto;
    if (itens.empty() || soma <= 0)
        return;
    TCentavos restaD = vDesconto, restaA = vAcrescimo;
    // A share in cents: the amount times the item's percentage (truncated to hundredths) by
    // Arredondar to 2 decimals, on exact integers.
    const auto parte = [](TCentavos total, qint64 centesimosPct) {
        const qint64 milesimos = total.Centavos() * centesimosPct / 1000; // reais with 3 decimals, cut
        qint64 q = milesimos / 10;
        const qint64 r = std::llabs(milesimos % 10);
        if (r > 5 || (r == 5 && q % 2 != 0))
            q += milesimos < 0 ? -1 : 1;
        return TCentavos::DeCentavos(q);
    };
    for (TItemRateio& i : itens) {
        const qint64 pct5 = qRound64(i.dBruto * 100.0 / soma * 1e5);
        const qint64 pct2 = pct5 / 1000;
        const TCentavos d = parte(vDesconto, pct2), a = parte(vAcrescimo, pct2);
        i.vDesc += d;
        i.vOutro += a;
        restaD -= d;
        restaA -= a;
    }
    itens.back().vOutro += restaA;
    itens.back().vDesc += restaD;
}

void AjustaDesconto(std::vector<TItemRateio>& itens, TCentavos vAlvo)
{
    if (itens.empty())
        return;
    TCentavos total;
    for (const TItemRateio& i : itens)
        total += i.vDesc;
    if (total == vAlvo)
        return;
    // The first of the smallest, the last of the largest, as a stable order by discount gives them.
    std::vector<size_t> ordem(itens.size());
    for (size_t k = 0; k < ordem.size(); ++k)
        ordem[k] = k;
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return itens[a].vDesc < itens[b].vDesc; });
    if (total > vAlvo)
        itens[ordem.front()].vDesc -= total - vAlvo;
    else
        itens[ordem.back()].vDesc += vAlvo - total;
}

int CFeDaFatura(TDMPrincipal& principal, int iCodFatura)
{
    return Sql::Primeiro(principal.DBAUTO(),
                         s("SELECT FIRST 1 CM_COD_SAT_CFE FROM TAB_SAT_CFE WHERE CM_COD_FATURA = ? ORDER BY CM_COD_SAT_CFE"),
                         {iCodFatura})
        .toInt();
}

int Gera(TDMPrincipal& principal, const QString& sLista, bool bProd, bool bServ, int iSelCli, int iCodFatura,
         TCentavos vDesconto, TCentavos vAcrescimo, QWidget* pAvisoPadroes)
{
    IMensagens& msg = principal.Mensagens();
    if (const int existente = CFeDaFatura(principal, iCodFatura); existente > 0)
        return existente;
    if (const QString recusa = TConfigSAT::RecusaNovoCFe(principal); !recusa.isEmpty()) {
        msg.Aviso(recusa, kAviso);
        return -1;
    }
    // Every item takes its CFOP from the fill-in defaults: with none, and the settings asking for
    // it, the notice offers to make them before the draft is built, outside its unit of work.
    QSqlDatabase dbPadroes = principal.DBAUTO();
    if (pAvisoPadroes && (bProd || bServ) && Sql::Primeiro(dbPadroes, s("SELECT COUNT(*) FROM TAB_PADROES_SAT")).toInt() == 0
        && Texto::StringToBoolean(
            Sql::Primeiro(dbPadroes, s("SELECT FIRST 1 CM_INF_PREENCHE_SAT FROM TAB_CON_FIG")).toString().trimmed()))
        Janelas::AbreModalEsmaecido(s("TFrmInfoPreencheNF"), principal, pAvisoPadroes, {{"bSAT", true}});
    QString sInfoDest;
    if (iSelCli > 1)
        sInfoDest = msg.Pergunta(s("Deseja identificar o destinatário do SAT CF-e?"), kPergunta) ? s("S") : s("N");
    QSqlDatabase db = principal.DBAUTO();
    try {
        TUnitOfWork uow(db);
        QVariantMap cab{{c("CM_COD_CLI"), iSelCli},
                        {c("CM_ENTREGA"), s("N")},
                        {c("CM_DESC"), 0},
                        {c("CM_ACRES"), 0},
                        {c("CM_COD_FATURA"), iCodFatura},
                        {c("CM_STA_TUS"), Codigo(TSituacaoSat::Preparado)},
                        {c("CM_DAT_EMI"), QDate::currentDate()}};
        if (!sInfoDest.isEmpty())
            cab.insert(c("CM_INFO_DEST"), sInfoDest);
        if (iSelCli > 1 && sInfoDest == QLatin1String("S")) {
            const QVariantMap cli = Sql::PrimeiraLinha(db, s("SELECT CM_RAZ_SOC, CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                                       {iSelCli});
            cab.insert(c("CM_NOME_DEST"), txt(cli, "CM_RAZ_SOC").left(150));
            cab.insert(c("CM_CPF_CNPJ"), txt(cli, "CM_CNPJ_CLI").left(20));
        }
        QString erro;
        QSqlError recusa;
        const int chave = RegrasUnicas::InsereIncrementa(
            principal, s("TAB_SAT_CFE"), s("CM_COD_SAT_CFE"),
            s("INSERT INTO TAB_SAT_CFE (CM_COD_SAT_CFE, %1) VALUES (:CHAVE, :%2)").arg(cab.keys().join(s(", ")), cab.keys().join(s(", :"))),
            cab, &erro, &recusa);
        if (chave < 0) {
            // Another station made the invoice's draft meanwhile (its unique index waited for
            // that station's commit): that one is the draft, and nothing of this one stays.
            if (const int outra = CFeDaFatura(principal, iCodFatura); outra > 0)
                return outra;
            throw TErroBanco(erro.isEmpty() ? s("Não foi possível salvar o SAT CF-e.") : erro);
        }
        TMontagem m(principal, chave);
        m.vAlvoDesconto = vDesconto;
        for (const TEntradaLoteNFe& e : LeListaLoteNFe(sLista)) {
            if (e.bOS)
                m.Ordem(e.iCodigo, bProd, bServ);
            else if (bProd)
                m.Venda(e.iCodigo);
        }
        m.Rateia(vDesconto, vAcrescimo);
        m.Pagamentos(iCodFatura);
        uow.Confirma();
        return chave;
    } catch (const TErroBanco& e) {
        msg.Erro(s("Não foi possível preparar o SAT CF-e: ") + e.Mensagem(), s("ERRO"));
        return -1;
    }
}

} // namespace GeraSAT
