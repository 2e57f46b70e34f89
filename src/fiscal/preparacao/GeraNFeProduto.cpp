/*
 * Shared steps for turning sources into NF-e lines: a product is read from the catalogue, its line
 * is filled or merged into an existing one, numbered, taxed and given its share of a discount.
 * Gera wraps a whole making and puts the previous document back when it fails. The settings from
 * LeConfig are passed on to Completa, which works on a line already in the document. The shared
 * state lives in prep: the item counter, the mode flags and the code of the document made.
 */
#include "fiscal/preparacao/GeraNFeProduto.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/preparacao/PrepNFe.h"
#include "fiscal/preparacao/RegrasICMSNFe.h"
#include "fiscal/preparacao/RegrasOutrosNFe.h"
#include "fiscal/preparacao/RegrasPisCofinsNFe.h"
#include "fiscal/preparacao/TotaisNFe.h"
#include "shell/lancamentos/Querys1.h"
#include "shell/modulo/DMPrincipal.h"

#include <QScopeGuard>

#include <algorithm>

namespace GeraNFeProduto {

namespace {

QString colGeraNFeProduto(const char* sColuna)
{
    return QString::fromLatin1(sColuna);
}

// The document's flag that the line's post skips its recompute, set only while f runs.
template <class F>
void SemRecalculoGeraNFeProduto(TPrepNFe& prep, F f)
{
    prep.bNaoRecalcProd = true;
    // Clears the flag even when f throws. It sets false and not the earlier value, so these calls
    // must not be nested: the inner one would end the outer one's protection early.
    const auto volta = qScopeGuard([&] { prep.bNaoRecalcProd = false; });
    f();
}

} // namespace

TConfig LeConfig(const QSqlDatabase& db)
{
    TConfig cfg;
    try {
        const QVariantMap row =
            Sql::PrimeiraLinha(db, QStringLiteral("SELECT FIRST 1 CM_MULTI_NUM_ITEM, CM_ZERO_NCM FROM TAB_NFE_CFG ORDER BY CM_COD_CFG"));
        bool ok = false;
        const int iMulti = row.value(colGeraNFeProduto("CM_MULTI_NUM_ITEM")).toInt(&ok);
        // Zero stands for "no multiplier". A NULL, unreadable or negative setting ends up here
        // too, and NumeroItem then uses the plain counter.
        cfg.iMultiplicador = ok && iMulti > 0 ? iMulti : 0;
        cfg.bZeraNCM = row.value(colGeraNFeProduto("CM_ZERO_NCM")).toString().trimmed() == QLatin1String("S");
    } catch (const TErroBanco&) {
        // Settings that cannot be read do not stop the making; it goes on with the defaults.
        cfg = TConfig();
    }
    return cfg;
}

// Advances the counter on each call, so it must be called once per numbered line. With a
// multiplier of 10 and the counter at 3 it returns "30" and leaves the counter at 4.
QString NumeroItem(TPrepNFe& prep, const TConfig& cfg)
{
    const int iItem = cfg.iMultiplicador > 0 ? cfg.iMultiplicador * prep.iItemPed : prep.iItemPed;
    ++prep.iItemPed;
    return QString::number(iItem);
}

QVariantMap Catalogo(const QSqlDatabase& db, const QVariant& vCodEst)
{
    // A null, zero or negative code means a line with no catalogue product. The empty map returned
    // is what PreencheCatalogo takes as that case.
    if (vCodEst.isNull() || vCodEst.toInt() <= 0)
        return {};
    return Sql::PrimeiraLinha(db,
                              QStringLiteral("SELECT CM_COD_EST, CM_COD_EAN, CM_NCM, CM_EXT_IPI, CM_VAL_IVA, CM_POR_CNT_TRIB, "
                                             "CM_FONTE_TRIB, CM_CEST, CM_ORI_GEM FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                              {vCodEst.toInt()});
}

// Changes only the record in memory; the caller still has to set quantity and price and save it.
void PreencheCatalogo(TPrepNFe& prep, TRegistroNFe& l, const QVariantMap& prod, TCentavos vDesconto)
{
    l.DefineCentavos(colGeraNFeProduto("CM_TOT_DESCONTO"), vDesconto);
    l.Define(colGeraNFeProduto("CM_IND_TOT"), 1);
    l.Define(colGeraNFeProduto("CM_CALC_PADRAO"), QStringLiteral("S"));
    l.Define(colGeraNFeProduto("CM_CALC_AUTO"), QStringLiteral("S"));
    l.Define(colGeraNFeProduto("CM_PROD_COMB"), QStringLiteral("N"));
    l.Define(colGeraNFeProduto("CM_SEM_MVA"), QStringLiteral("N"));
    l.Define(colGeraNFeProduto("CM_REG_TRI"), QStringLiteral("S"));
    if (prod.isEmpty()) {
        // Code -1 marks a line outside the catalogue, and the columns copied below stay unset for
        // it.
        l.Define(colGeraNFeProduto("CM_COD_EST"), -1);
        l.Define(colGeraNFeProduto("CM_VAL_IVA"), 0);
        return;
    }
    const std::pair<const char*, const char*> colunas[] = {
        {"CM_COD_EST", "CM_COD_EST"}, {"CM_COD_EAN", "CM_COD_EAN"}, {"CM_EAN_TRIB", "CM_COD_EAN"},
        {"CM_NCM", "CM_NCM"},         {"CM_EXT_IPI", "CM_EXT_IPI"}, {"CM_ORI_GEM", "CM_ORI_GEM"},
        {"CM_VAL_IVA", "CM_VAL_IVA"}, {"CM_POR_CNT_TRIB", "CM_POR_CNT_TRIB"}, {"CM_FONTE_TRIB", "CM_FONTE_TRIB"}};
    for (const auto& [destino, fonte] : colunas)
        l.Define(colGeraNFeProduto(destino), prod.value(colGeraNFeProduto(fonte)));
    QString sCest = prod.value(colGeraNFeProduto("CM_CEST")).toString().trimmed();
    const QString sNCM = prod.value(colGeraNFeProduto("CM_NCM")).toString().trimmed();
    if (sCest.isEmpty() && !sNCM.isEmpty()) {
        // Never a choice to make while the document is being made: several candidates give none.
        TDMPrincipal& principal = prep.Principal();
        // Created on first use and then kept in principal for later calls.
        if (!principal.DM1)
            principal.DM1 = new TFrmQuerys1(principal, &principal);
        // The query object is shared, so its earlier setting is put back and not just switched on,
        // even if the lookup throws.
        const bool bEscolhia = principal.DM1->bEscolhe;
        principal.DM1->bEscolhe = false;
        const auto volta = qScopeGuard([&] { principal.DM1->bEscolhe = bEscolhia; });
        sCest = principal.DM1->DevolveCest(sNCM);
    }
    if (!sCest.isEmpty())
        l.Define(colGeraNFeProduto("CM_CEST"), sCest);
}

// Returns a reference into the document's own list, so edits change the line in place. Callers
// look the line up again at each step, because a held reference could dangle if the list changed.
// A missing key is a programming error, not a case to handle.
TRegistroNFe& Linha(TPrepNFe& prep, int iChave)
{
    for (TRegistroNFe& r : prep.Documento().Produtos())
        if (r.Chave() == iChave)
            return r;
    throw TErroProgramacao(QStringLiteral("linha %1 da NF-e não está no documento").arg(iChave));
}

// Only the product's line with the lowest key is compared. If key 3 costs 10,00 and key 5 costs
// 12,00, asking for 12,00 returns 0, which means that a new line is needed.
int LinhaParaJuntar(TPrepNFe& prep, int iCodEst, TCentavos vUnitario)
{
    const TRegistroNFe* primeira = nullptr;
    for (const TRegistroNFe& r : prep.Documento().Produtos())
        if (r.Inteiro(colGeraNFeProduto("CM_COD_EST")) == iCodEst && (!primeira || r.Chave() < primeira->Chave()))
            primeira = &r;
    if (!primeira || primeira->Centavos(colGeraNFeProduto("CM_VAL_UNI")) != vUnitario)
        return 0;
    return primeira->Chave();
}

void Junta(TPrepNFe& prep, int iChave, double dQuantidade, TCentavos vDesconto)
{
    SemRecalculoGeraNFeProduto(prep, [&] {
        TRegistroNFe& l = Linha(prep, iChave);
        l.DefineCentavos(colGeraNFeProduto("CM_TOT_DESCONTO"), l.Centavos(colGeraNFeProduto("CM_TOT_DESCONTO")) + vDesconto);
        const double dQtd = l.Numero(colGeraNFeProduto("CM_QTD_VND")) + dQuantidade;
        l.DefineNumero(colGeraNFeProduto("CM_QTD_VND"), dQtd);
        l.DefineNumero(colGeraNFeProduto("CM_QTD_TRIB"), dQtd);
        // Recomputed from the unit price and the whole quantity instead of adding totals, so
        // roundings do not pile up: 2 units at 1,50 joined by 1 more give 3 and 4,50.
        l.DefineCentavos(colGeraNFeProduto("CM_VAL_TOT"), l.Centavos(colGeraNFeProduto("CM_VAL_UNI")).Vezes(dQtd));
        prep.GravaProduto(l);
    });
}

void Completa(TPrepNFe& prep, int iChave, const TConfig& cfg, bool bNumera)
{
    // Done before the tax rules run, so they already see "00" in place of a blank NCM.
    if (cfg.bZeraNCM && Linha(prep, iChave).Texto(colGeraNFeProduto("CM_NCM")).trimmed().isEmpty())
        SemRecalculoGeraNFeProduto(prep, [&] {
            Linha(prep, iChave).Define(colGeraNFeProduto("CM_NCM"), QStringLiteral("00"));
            prep.GravaProduto(Linha(prep, iChave));
        });

    SemRecalculoGeraNFeProduto(prep, [&] {
        // When numbering is not wanted the counter is left alone, so no number is skipped.
        if (bNumera)
            Linha(prep, iChave).Define(colGeraNFeProduto("CM_NUM_ITE_PED"), NumeroItem(prep, cfg));
        prep.PisCofins().PreenchePIS(Linha(prep, iChave));
        prep.PisCofins().PreencheCOFINS(Linha(prep, iChave));
        prep.Outros().PreencheCombustivel(Linha(prep, iChave));
        prep.Outros().PreencheIPI(Linha(prep, iChave));
        prep.ICMS().PreencheCFOP(Linha(prep, iChave));
        if (prep.Documento().Cabecalho().Inteiro(colGeraNFeProduto("CM_DES_TINO")) == 2)
            prep.ICMS().PreencheICMSInter(Linha(prep, iChave));
        prep.GravaProduto(Linha(prep, iChave));
    });

    // Runs last and outside the protected block, with the flag already cleared, so a save made
    // from here is free to recompute the line.
    prep.ICMS().PreencheICMS(Linha(prep, iChave));
}

// Splits a discount in proportion to the values. As long as one value is positive, the parts add
// up exactly to the discount. For 10,00 over three values of 10,00 with base 30,00, each
// percentage is cut to 33,33 and each part is 3,33; the missing 0,01 goes to the last, making it
// 3,34.
std::vector<TCentavos> Reparte(TCentavos vDesconto, TCentavos vBase, const std::vector<TCentavos>& valores)
{
    std::vector<TCentavos> partes(valores.size());
    // Also keeps a zero base out of the division below.
    if (vDesconto <= TCentavos() || vBase <= TCentavos())
        return partes;
    std::vector<size_t> tomam;
    for (size_t i = 0; i < valores.size(); ++i) {
        const double dValor = valores[i].Reais();
        QString sPerc = Texto::FormatFloat(QStringLiteral("#0.00000"), dValor * 100.0 / vBase.Reais());
        // Without a comma, indexOf would give -1 and the cut below would keep two characters,
        // turning "100" into "10".
        if (!sPerc.contains(QLatin1Char(',')))
            sPerc += QStringLiteral(",00");
        // Cuts after two decimals without rounding: "66,66667" becomes "66,66".
        sPerc = sPerc.left(sPerc.indexOf(QLatin1Char(',')) + 3);
        double dPerc = 0;
        if (!Texto::LeNumero(sPerc, dPerc))
            dPerc = 0;
        partes[i] = std::max(TCentavos(), TCentavos::DeReais(TTotaisNFe::Arredondar(2, vDesconto.Reais() * dPerc / 100.0)));
        // Only lines with a positive value may absorb the rounding difference.
        if (valores[i] > TCentavos())
            tomam.push_back(i);
    }
    if (tomam.empty())
        return partes;
    TCentavos vResto = vDesconto;
    for (size_t i : tomam)
        vResto -= partes[i];
    if (vResto > TCentavos()) {
        partes[tomam.back()] += vResto;
        return partes;
    }
    // Rounding up can hand out too much, so the excess is taken back from the last line upwards,
    // never below zero. A discount of 0,02 over three equal values gives 0,01 each; the last one
    // drops to 0,00.
    for (auto it = tomam.rbegin(); it != tomam.rend() && vResto < TCentavos(); ++it) {
        const TCentavos vTira = std::min(partes[*it], -vResto);
        partes[*it] -= vTira;
        vResto += vTira;
    }
    return partes;
}

// Runs gera, which must set prep.iCodDanfeCriada when it succeeds. No transaction is opened or
// rolled back here, so undoing database work is up to gera.
bool Gera(TPrepNFe& prep, const QString& sErro, const std::function<bool()>& gera)
{
    const int iAnterior = prep.iCodDanfeCriada;
    // Resets the flags on every way out. It fires after the document has been reopened, so Abre
    // still runs with the flags as gera left them.
    const auto flags = qScopeGuard([&] {
        prep.bLoteDanfe = false;
        prep.bPermiteInsert = false;
        prep.bGerandoNFe = false;
        prep.bAdiaTotais = false;
        prep.bNaoRecalcProd = false;
    });
    // Without this, prep would go on pointing at a document whose making failed.
    const auto volta = [&] {
        prep.iCodDanfeCriada = iAnterior;
        prep.Abre(iAnterior);
    };
    bool bFeito = false;
    try {
        bFeito = gera();
    } catch (const TErroBanco& e) {
        // A database error is shown and becomes a plain false; any other exception reaches the
        // caller once the earlier document is back.
        prep.Mensagens().Erro(sErro + QStringLiteral("\r") + e.Mensagem(), QStringLiteral("ERRO"));
        bFeito = false;
    } catch (...) {
        volta();
        throw;
    }
    // A false from gera itself ends here too, with no message added.
    if (!bFeito) {
        volta();
        return false;
    }
    prep.Abre(prep.iCodDanfeCriada);
    return true;
}

} // namespace GeraNFeProduto
