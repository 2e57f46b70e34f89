#include "money/MigraFinancRecebimentos.h"

#include "context/DMPrincipal.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "money/MigraFinancLote.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace {

// The payment's kind as the one-by-one post reads it: a null text is an empty one, trimmed.
const char* const kTipoMigraRec = "TRIM(COALESCE(P.CM_TIP_PGT, ''))";

QString tipoEMigraRec(TFormaPagamento f)
{
    return QString::fromLatin1(kTipoMigraRec) + QStringLiteral(" = '") + Codigo(f) + QLatin1Char('\'');
}

// The payment names an order, a sale or a loose receipt (no key is below 1; null is none).
const char* const kComDocumentoMigraRec =
    "(COALESCE(P.CM_COD_OS, 0) >= 1 OR COALESCE(P.CM_COD_VND, 0) >= 1 OR COALESCE(P.CM_COD_REC, 0) >= 1)";
const char* const kFluxoNMigraRec = "TRIM(COALESCE(P.CM_LAN_FLX, '')) = 'N'";
const char* const kBaixadoMigraRec = "TRIM(COALESCE(P.CM_BAX_PGT, '')) = 'S'";

// The unmarked payments of the run (keys ? to ?, then the step's name).
const char* const kDaRodadaMigraRec =
    "P.CM_COD_PGT BETWEEN ? AND ? AND P.CM_COD_PGT >= 1 AND NOT EXISTS (SELECT 1 FROM TAB_MIGRA_DOC M "
    "WHERE M.CM_PASSO = ? AND M.CM_CHAVE = P.CM_COD_PGT)";
const char* const kTemLancamentoMigraRec = "EXISTS (SELECT 1 FROM TAB_CONTAS E WHERE E.CM_COD_PGT = P.CM_COD_PGT)";

QString baixadoBoletoMigraRec()
{
    return QStringLiteral("(") + tipoEMigraRec(TFormaPagamento::Boleto) + QStringLiteral(" AND ") + QLatin1String(kBaixadoMigraRec)
        + QLatin1Char(')');
}

// The payments that get an entry: no voucher, no other kind the flag keeps out, no cash of no
// document and no invoice, no cash of a document the flag keeps out.
QString lancavelMigraRec()
{
    const QString din = tipoEMigraRec(TFormaPagamento::Dinheiro);
    const QString doc = QLatin1String(kComDocumentoMigraRec);
    const QString n = QLatin1String(kFluxoNMigraRec);
    return QStringLiteral("NOT (%1) AND (%2 OR NOT %3) AND NOT (%2 AND NOT %4 AND COALESCE(P.CM_COD_FATURA, 0) < 1) "
                          "AND NOT (%2 AND %4 AND %3)")
        .arg(tipoEMigraRec(TFormaPagamento::Vale), din, n, doc);
}

// The plain payments of the run that the one statement posts.
QString daLancaveisMigraRec()
{
    return QString::fromLatin1(kDaRodadaMigraRec) + QStringLiteral(" AND NOT ") + QLatin1String(kTemLancamentoMigraRec)
        + QStringLiteral(" AND ") + lancavelMigraRec() + QStringLiteral(" AND NOT ") + baixadoBoletoMigraRec();
}

QString citadoMigraRec(const QString& c)
{
    return QLatin1Char('\'') + c + QLatin1Char('\'');
}

} // namespace

TMigraFinancRecebimentos::TRodada TMigraFinancRecebimentos::Le(int iDe, int iAte)
{
    // One walk over the run's unmarked payments for both answers. The plain ones collapse to one
    // row per day (key 0); a payment posted one by one keeps its own row. A day of a payment the
    // statement then leaves out only adds a lookup no row reads.
    const QString semDocumento = tipoEMigraRec(TFormaPagamento::Dinheiro) + QStringLiteral(" AND NOT ")
        + QLatin1String(kComDocumentoMigraRec) + QStringLiteral(" AND P.CM_DAT_PGT IS NOT NULL");
    TRodada r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT IIF(X.UM = 1, X.PGT, 0), X.DIA FROM (SELECT P.CM_COD_PGT PGT, IIF(")
                                    + QLatin1String(kTemLancamentoMigraRec) + QStringLiteral(" OR ") + baixadoBoletoMigraRec()
                                    + QStringLiteral(", 1, 0) UM, IIF(") + semDocumento
                                    + QStringLiteral(", CAST(P.CM_DAT_PGT AS DATE), NULL) DIA FROM TAB_PGT_VND P WHERE ")
                                    + QLatin1String(kDaRodadaMigraRec)
                                    + QStringLiteral(") X WHERE X.UM = 1 OR X.DIA IS NOT NULL GROUP BY 1, 2"),
                                {iDe, iAte, m_sPasso});
    QSet<QDate> dias;
    while (q.next()) {
        if (q.value(0).toInt() > 0)
            r.umAUm << q.value(0).toInt();
        if (!q.value(1).isNull())
            dias.insert(q.value(1).toDate());
    }
    std::sort(r.umAUm.begin(), r.umAUm.end());
    r.dias = dias.values();
    std::sort(r.dias.begin(), r.dias.end());
    return r;
}

bool TMigraFinancRecebimentos::HaLancaveis(int iDe, int iAte)
{
    return Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT 1 FROM TAB_PGT_VND P WHERE ") + daLancaveisMigraRec() + QStringLiteral(" ROWS 1"),
                         {iDe, iAte, m_sPasso})
        .next();
}

int TMigraFinancRecebimentos::Lanca(int iDe, int iAte, int iCodCateg, int iCodDescr, const QList<QDate>& dias,
                                    const std::function<int(const QDate&)>& bancoDoDia)
{
    QSqlDatabase db = m_p.DBAUTO();
    const QString din = tipoEMigraRec(TFormaPagamento::Dinheiro);
    const QString semDocumento = din + QStringLiteral(" AND NOT ") + QLatin1String(kComDocumentoMigraRec);

    // Each day's bleed account, once per day of the run's loose cash (a payment without a date
    // finds none and goes to the internal cash, 1).
    if (!dias.isEmpty()) {
        QSqlQuery ins(db);
        if (!ins.prepare(QStringLiteral("UPDATE OR INSERT INTO TAB_MIGRA_BANCO_DIA (CM_DIA, CM_COD_BCO) VALUES (?, ?) "
                                        "MATCHING (CM_DIA)")))
            throw TErroBanco(ins.lastError());
        for (const QDate& d : dias) {
            ins.bindValue(0, d);
            ins.bindValue(1, bancoDoDia(d));
            Executa(ins);
        }
    }

    const QString gerador = MigraFinancLote::GeradorContas(db);

    // Typed as texts of their own length: two bare literals of an IIF would come out blank-padded
    // to the longer one.
    const QString pago = QStringLiteral("CAST(%1 AS VARCHAR(20))").arg(citadoMigraRec(Codigo(TStatusConta::Pago)));
    const QString aberto = QStringLiteral("CAST(%1 AS VARCHAR(20))").arg(citadoMigraRec(Codigo(TStatusConta::EmAberto)));
    // The columns and values of TFrmQuerys1's post of one older payment with no entry yet; a
    // column that post leaves out is null here too (none of them has a default).
    const QString sql =
        QStringLiteral(
            "INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_RECORRENCIA, CM_PARCELA, CM_TIP_ORIG_DEST, CM_RECORRENCIA, "
            "CM_COD_PARCELAMENTO, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_DAT_CAD, CM_DAT_VENC, CM_DAT_LANC, CM_STA_TUS, "
            "CM_VALOR, CM_VALOR_LAN, CM_JUROS, CM_DESCONTOS, CM_COD_BCO_CTA, CM_COD_TIP_CTA, CM_NUM_DOC, CM_COD_MEIO_PGT, "
            "CM_COD_ORIG_DEST, CM_COD_CLI, CM_COD_CXA, CM_COD_FOR, CM_COD_FUN, CM_COD_BCO_ORIG_DEST, CM_COD_PGT, CM_HISTORICO) "
            "SELECT GEN_ID(%1, 1), -1, IIF(TRIM(COALESCE(X.PAR_CEL, '')) = '', '1/1', X.PAR_CEL), 'CLIENTE', 'NAO', -1, "
            "CAST(? AS INTEGER), CAST(? AS INTEGER), X.DIA_PGT, IIF(X.DIN = 1, X.DIA_PGT, X.BOM_PAR), "
            "IIF(X.DIN = 1, X.DIA_PGT, IIF(X.BAIXADO = 1, X.BOM_PAR, NULL)), IIF(X.DIN = 1 OR X.BAIXADO = 1, %2, %3), "
            "X.VALOR, IIF(X.DIN = 1 OR X.BAIXADO = 1, X.VALOR, NULL), 0, 0, X.BANCO, 1, "
            "SUBSTRING(('FATURA - ' || COALESCE(X.NUMEROS, '')) FROM 1 FOR 50), X.MEIO, -1, X.CLI, -1, -1, -1, -1, X.PGT, "
            "IIF(X.DETALHE IS NULL, COALESCE(X.OBS, ''), "
            "IIF(TRIM(COALESCE(X.OBS, '')) = '', X.DETALHE, X.DETALHE || ' - ' || X.OBS)) "
            "FROM (SELECT P.CM_COD_PGT PGT, P.CM_COD_CLI CLI, P.CM_PAR_CEL PAR_CEL, CAST(P.CM_DAT_PGT AS DATE) DIA_PGT, "
            "P.CM_BOM_PAR BOM_PAR, IIF(%4, 1, 0) DIN, IIF(%5, 1, 0) BAIXADO, "
            "CASE WHEN %4 THEN IIF(P.CM_VAL_PGT IS NULL, NULL, P.CM_VAL_PGT - COALESCE(P.CM_TROCO, 0)) "
            "WHEN %6 THEN P.CM_VAL_CARD ELSE P.CM_VAL_PGT END VALOR, "
            "CASE WHEN %7 THEN 1 WHEN %8 THEN COALESCE((SELECT B.CM_COD_BCO FROM TAB_MIGRA_BANCO_DIA B "
            "WHERE B.CM_DIA = CAST(P.CM_DAT_PGT AS DATE)), 1) ELSE P.CM_COD_BCO END BANCO, "
            "(SELECT FIRST 1 N.NUMEROS FROM NUMEROS_OS_VENDA(P.CM_COD_FATURA) N) NUMEROS, "
            "CASE WHEN %4 THEN 1 WHEN %9 THEN 2 WHEN %10 THEN 3 "
            "WHEN %6 THEN IIF(TRIM(COALESCE(P.CM_TIP_CARD, '')) = 'DÉBITO', 5, 4) WHEN %11 THEN 9 END MEIO, "
            "CASE WHEN %9 THEN 'Cheque Nº ' || COALESCE(P.CM_NUM_CHQ, '') "
            "WHEN %10 THEN 'Boleto Nº ' || IIF(TRIM(COALESCE(P.CM_NOS_NUM, '')) = '', COALESCE(P.CM_NUM_CHQ, ''), P.CM_NOS_NUM) "
            "WHEN %6 THEN 'Nº Aprovação ' || COALESCE(P.CM_NUM_APR, '') END DETALHE, "
            "P.CM_OBS OBS FROM TAB_PGT_VND P WHERE %12 ORDER BY P.CM_COD_PGT) X")
            .arg(gerador, pago, aberto, din, QLatin1String(kBaixadoMigraRec), tipoEMigraRec(TFormaPagamento::Cartao),
                 tipoEMigraRec(TFormaPagamento::Previsto), semDocumento, tipoEMigraRec(TFormaPagamento::Cheque))
            .arg(tipoEMigraRec(TFormaPagamento::Boleto), tipoEMigraRec(TFormaPagamento::Deposito), daLancaveisMigraRec());
    return ExecutaComando(db, sql, {iCodCateg, iCodDescr, iDe, iAte, m_sPasso});
}
