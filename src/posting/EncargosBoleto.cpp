/*
 * Posts one charge of a settled slip twice: a row of the older ledger through TRazao, then a
 * finance entry through TLancamentosFinanceiros, with the same date, account and amount. Between
 * the two, the category and description keys come from the finance code tables through TFrmQuerys1
 * and stay in the object, so a poster reused for many slips looks each up once. No unit of work is
 * opened around the pair, so the caller must hold one for both rows to stand or fall together.
 */
#include "posting/EncargosBoleto.h"

#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "money/LancamentosFinanceiros.h"
#include "money/Linha.h"
#include "money/Razao.h"
#include "posting/Querys1.h"

void TEncargosBoleto::Lanca(TTipo tipo, TCentavos valor, const TBoleto& b, const QString& sObs)
{
    // Negative amounts are dropped as well as zero: the direction comes from the type, so callers
    // pass the plain size of the charge.
    if (!valor.Positivo())
        return;
    // With both flags false, the choices below all fall to the discount, so a new type would be
    // posted as one until it gets its own branch.
    const bool bTarifa = tipo == TTipo::Tarifa, bJuros = tipo == TTipo::Juros;
    TLinhaDinheiro r;
    // The amount is stored positive even for a fee or discount; CM_TIP_CTA alone says which side
    // the row is on.
    r.Define(QStringLiteral("CM_DES_CRI"), bTarifa ? s("TARIFA BANCARIA") : bJuros ? s("JUROS") : s("DESCONTOS"))
        .Define(QStringLiteral("CM_REF_REN"), bTarifa ? s("TARIFA DE COBRANÇA - BOLETO") : bJuros ? s("JUROS EM BOLETO") : s("DESCONTOS EM BOLETO"))
        .Define(QStringLiteral("CM_DAT_VEN"), b.data)
        .Define(QStringLiteral("CM_DAT_LAN"), b.data)
        .Define(QStringLiteral("CM_COD_BCO"), b.iCodBco)
        .Valor(QStringLiteral("CM_VAL_LAN"), valor)
        .Valor(QStringLiteral("CM_VAL_REAL"), valor)
        .Define(QStringLiteral("CM_STA_TUS"), QStringLiteral("QUITADO"))
        .Define(QStringLiteral("CM_JUR_OS"), 0)
        .Define(QStringLiteral("CM_DES_CNT"), 0)
        .Define(QStringLiteral("CM_TIP_CTA"), bJuros ? TRazao::kReceber : TRazao::kPagar)
        .Define(QStringLiteral("CM_MOV_INT"), QStringLiteral("S"));
    // Without a receivable the column is left out of the ledger row, not written as -1.
    if (b.iCodPgt > 0)
        r.Define(QStringLiteral("CM_COD_PGT"), b.iCodPgt);
    if (!sObs.isEmpty())
        r.Define(QStringLiteral("CM_OBS"), sObs);
    TRazao(m_p).Insere(r);

    TFrmQuerys1& q = TFrmQuerys1::De(m_p);
    int iCateg = 1, iDescr = -1;
    if (bTarifa) {
        // -1 can stand for "not looked up yet" because a failed lookup throws instead of returning
        // it.
        if (iDescrTarifa < 0)
            iDescrTarifa = q.DevolveCodDescr(QStringLiteral("BOLETO"), 3, 1);
        iDescr = iDescrTarifa;
    } else if (bJuros) {
        // The category has to be known first, as the description is searched inside it.
        if (iCategJuros < 0) {
            iCategJuros = q.DevolveCodCateg(QStringLiteral("CLIENTES"), 1);
            iDescrJuros = q.DevolveCodDescr(QStringLiteral("GANHO COM JUROS"), 1, iCategJuros);
        }
        iCateg = iCategJuros;
        iDescr = iDescrJuros;
    } else {
        // This "CLIENTES" is another row than the one for interest: the kind (3 here, 1 there) is
        // part of the search.
        if (iCategDesconto < 0) {
            iCategDesconto = q.DevolveCodCateg(QStringLiteral("CLIENTES"), 3);
            iDescrDesconto = q.DevolveCodDescr(QStringLiteral("PERDAS COM DESCONTO"), 3, iCategDesconto);
        }
        iCateg = iCategDesconto;
        iDescr = iDescrDesconto;
    }
    TLinhaDinheiro c;
    // CM_COD_PGT stays -1 even when the slip has a receivable: a payment's own entry is found by
    // that column, and this child must not be taken for it.
    for (const char* k : {"CM_COD_RECORRENCIA", "CM_COD_PARCELAMENTO", "CM_COD_ORIG_DEST", "CM_COD_FOR", "CM_COD_FUN", "CM_COD_CXA",
                          "CM_COD_PGT"})
        c.Define(QLatin1String(k), -1);
    // linked to the receivable through its own entry, so reopening it takes them back
    c.Define(QStringLiteral("CM_COD_CLI"), bTarifa ? -1 : b.iCodCli)
        .Define(QStringLiteral("CM_PARCELA"), QStringLiteral("1/1"))
        .Define(QStringLiteral("CM_HISTORICO"), s("Boleto Nº ") + b.sNumero)
        .Define(QStringLiteral("CM_NUM_DOC"), b.sNumero)
        .Define(QStringLiteral("CM_TIP_ORIG_DEST"), bTarifa ? QStringLiteral("BANCO/CONTA") : QStringLiteral("CLIENTE"))
        .Define(QStringLiteral("CM_RECORRENCIA"), QStringLiteral("NAO"))
        .Define(QStringLiteral("CM_COD_CATEG_CTA"), iCateg)
        .Define(QStringLiteral("CM_COD_DESCR_CTA"), iDescr)
        .Define(QStringLiteral("CM_DAT_CAD"), b.data)
        .Define(QStringLiteral("CM_DAT_VENC"), b.data)
        .Define(QStringLiteral("CM_DAT_LANC"), b.data)
        .Define(QStringLiteral("CM_STA_TUS"), Codigo(TStatusConta::Pago))
        .Valor(QStringLiteral("CM_VALOR_LAN"), valor)
        .Valor(QStringLiteral("CM_VALOR"), valor)
        .Define(QStringLiteral("CM_JUROS"), 0)
        .Define(QStringLiteral("CM_DESCONTOS"), 0)
        .Define(QStringLiteral("CM_COD_BCO_CTA"), b.iCodBco)
        .Define(QStringLiteral("CM_COD_BCO_ORIG_DEST"), bTarifa ? b.iCodBco : -1)
        .Define(QStringLiteral("CM_COD_TIP_CTA"), bJuros ? 1 : 3)
        .Define(QStringLiteral("CM_COD_MEIO_PGT"), bTarifa ? 9 : 10)
        .Define(QStringLiteral("CM_COD_CONTA_PAI"), b.iPai);
    // A refusal here comes after the ledger row was written; only the caller's rollback takes that
    // row back.
    TLancamentosFinanceiros(m_p).Insere(c);
}
