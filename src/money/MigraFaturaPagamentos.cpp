#include "money/MigraFaturaPagamentos.h"

#include "context/DMPrincipal.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "core/TipoMovimentoCaixa.h"
#include "database/Sql.h"

#include <QHash>

namespace {

QString colunaVinculo(TMigraFaturaPagamentos::TVinculo v)
{
    switch (v) {
    case TMigraFaturaPagamentos::TVinculo::Os: return QStringLiteral("CM_COD_OS");
    case TMigraFaturaPagamentos::TVinculo::Venda: return QStringLiteral("CM_COD_VND");
    case TMigraFaturaPagamentos::TVinculo::Recibo: return QStringLiteral("CM_COD_REC");
    }
    return QStringLiteral("CM_COD_OS");
}

// The invoices the migration made are marked; only their payments are settled by its rules.
const char* const kDaMigracao =
    "EXISTS (SELECT 1 FROM TAB_MIGRA_FATURA M WHERE M.CM_PASSO = 'FATURA' AND M.CM_CHAVE = TAB_PGT_VND.CM_COD_FATURA)";

QString citado(const QString& c)
{
    return QLatin1Char('\'') + c + QLatin1Char('\'');
}

} // namespace

QString TMigraFaturaPagamentos::ComCodigos(QString sql)
{
    // The migration runs a few fixed texts once per document: each is worked out once.
    thread_local QHash<QString, QString> feitos;
    const auto it = feitos.constFind(sql);
    if (it != feitos.cend())
        return *it;
    const QString original = sql;
    const std::pair<const char*, QString> codigos[] = {
        {"{DIN}", Codigo(TFormaPagamento::Dinheiro)},
        {"{PRV}", Codigo(TFormaPagamento::Previsto)},
        {"{DPL}", Codigo(TFormaPagamento::Duplicata)},
        {"{BLT}", Codigo(TFormaPagamento::Boleto)},
        {"{CAR}", Codigo(TFormaPagamento::Cartao)},
        {"{CHQ}", Codigo(TFormaPagamento::Cheque)},
        {"{ST_ABERTO}", Codigo(TStatusDocumento::EmAberto)},
        {"{ST_CARTEIRA}", Codigo(TStatusDocumento::Carteira)},
        {"{ST_CAIXA}", Codigo(TStatusDocumento::Caixa)},
        {"{ST_FATURADA}", Codigo(TStatusDocumento::Faturada)},
        {"{ST_QUITADA}", Codigo(TStatusDocumento::Quitada)},
        {"{ST_CANCELADA}", Codigo(TStatusDocumento::Cancelada)},
        {"{REF}", Codigo(TTipoMovimentoCaixa::Suprimento)},
        {"{DTR}", Codigo(TTipoMovimentoCaixa::Troco)},
        {"{SDIN}", Codigo(TTipoMovimentoCaixa::SangriaDinheiro)},
        {"{SCAR}", Codigo(TTipoMovimentoCaixa::SangriaCartao)},
        {"{SCHQ}", Codigo(TTipoMovimentoCaixa::SangriaCheque)},
        {"{DDI}", Codigo(TTipoMovimentoCaixa::EstornoDinheiro)},
        {"{DCH}", Codigo(TTipoMovimentoCaixa::EstornoCheque)},
        {"{DCA}", Codigo(TTipoMovimentoCaixa::EstornoCartao)},
    };
    // {TIPO=DPL} and the like: the payment's trimmed kind is that code, said so that the index
    // by kind finds the rows. Blanks after the code never count in the engine's comparison; a
    // kind written with blanks before it sorts at or below the code with one blank before it.
    for (const auto& [marca, codigo] : codigos) {
        const QString tipo = QStringLiteral("{TIPO=") + QLatin1String(marca).mid(1);
        if (sql.contains(tipo))
            sql.replace(tipo, QStringLiteral("(CM_TIP_PGT = %1 OR (CM_TIP_PGT <= %2 AND TRIM(CM_TIP_PGT) = %1))")
                                  .arg(citado(codigo), citado(QLatin1Char(' ') + codigo)));
        sql.replace(QLatin1String(marca), citado(codigo));
    }
    feitos.insert(original, sql);
    return sql;
}

int TMigraFaturaPagamentos::DinheiroAbertoPrevisto(TVinculo vinculo, int iCodDoc)
{
    return ExecutaComando(m_p.DBAUTO(),
                          ComCodigos(QStringLiteral("UPDATE TAB_PGT_VND SET CM_LAN_FLX = 'N', CM_TIP_PGT = {PRV}, CM_BOM_PAR = CM_DAT_PGT, "
                                         "CM_COD_BCO = -1 WHERE %1 = ? AND TRIM(CM_TIP_PGT) = {DIN} "
                                         "AND CM_BAX_PGT IS DISTINCT FROM 'S'")
                                        .arg(colunaVinculo(vinculo))),
                          {iCodDoc});
}

int TMigraFaturaPagamentos::DinheiroAbertoPrevistoDaFatura(int iCodFatura)
{
    return ExecutaComando(m_p.DBAUTO(),
                          ComCodigos(QStringLiteral("UPDATE TAB_PGT_VND SET CM_LAN_FLX = 'N', CM_TIP_PGT = {PRV}, CM_BOM_PAR = CM_DAT_PGT, "
                                         "CM_COD_BCO = -1 WHERE CM_COD_FATURA = ? AND TRIM(CM_TIP_PGT) = {DIN} "
                                         "AND CM_BAX_PGT IS DISTINCT FROM 'S'")),
                          {iCodFatura});
}

int TMigraFaturaPagamentos::AnexaAFatura(TVinculo vinculo, int iCodDoc, int iCodFatura)
{
    return ExecutaComando(m_p.DBAUTO(),
                          ComCodigos(QStringLiteral("UPDATE TAB_PGT_VND SET CM_COD_FATURA = ?, CM_PRO_CES = 'N', CM_COD_DIA_CAIXA = -1, "
                                         "CM_COD_CXA = -1 WHERE %1 = ? AND TRIM(CM_TIP_PGT) IS DISTINCT FROM {DPL}")
                                        .arg(colunaVinculo(vinculo))),
                          {iCodFatura, iCodDoc});
}

namespace {

// The columns PrevistoEAnexa sets on a payment of alias `p` (an alias and its dot, or nothing)
// moved to invoice `fatura`: where `aberto` holds, unsettled cash becomes planned on its own date.
QString previstoEAnexaSet(const QString& aberto, const QString& p, const QString& fatura)
{
    return QStringLiteral("CM_LAN_FLX = IIF(%1, 'N', %2CM_LAN_FLX), CM_BOM_PAR = IIF(%1, CAST(%2CM_DAT_PGT AS DATE), %2CM_BOM_PAR), "
                          "CM_COD_BCO = IIF(%1, -1, %2CM_COD_BCO), CM_TIP_PGT = IIF(%1, {PRV}, %2CM_TIP_PGT), "
                          "CM_COD_FATURA = %3, CM_PRO_CES = 'N', CM_COD_DIA_CAIXA = -1, CM_COD_CXA = -1")
        .arg(aberto, p, fatura);
}

} // namespace

int TMigraFaturaPagamentos::PrevistoEAnexa(TVinculo vinculo, int iCodDoc, int iCodFatura)
{
    // The cash rows DinheiroAbertoPrevisto changes are among those AnexaAFatura moves: one
    // statement leaves every row as the two in turn would, each row written once.
    return ExecutaComando(m_p.DBAUTO(),
                          ComCodigos(QStringLiteral("UPDATE TAB_PGT_VND SET %2 WHERE %1 = ? AND TRIM(CM_TIP_PGT) IS DISTINCT FROM {DPL}")
                                         .arg(colunaVinculo(vinculo),
                                              previstoEAnexaSet(QStringLiteral("TRIM(CM_TIP_PGT) = {DIN} AND CM_BAX_PGT IS DISTINCT FROM 'S'"),
                                                                QString(), QStringLiteral("?")))),
                          {iCodFatura, iCodDoc});
}

int TMigraFaturaPagamentos::AnexaLote(TVinculo vinculo, int iDe, int iAte)
{
    // PrevistoEAnexa's columns; on account only the last four change, as in AnexaAFatura. Each
    // payment names one document, so it meets one row of the run.
    return ExecutaComando(
        m_p.DBAUTO(),
        ComCodigos(QStringLiteral("MERGE INTO TAB_PGT_VND P USING (SELECT W.CM_CHAVE, W.CM_COD_FATURA, W.CM_CARTEIRA "
                                  "FROM TAB_MIGRA_FATURA_DOC W WHERE W.CM_ORDEM BETWEEN ? AND ? AND W.CM_PGTS > 0) S ON P.%1 = S.CM_CHAVE "
                                  "WHEN MATCHED AND TRIM(P.CM_TIP_PGT) IS DISTINCT FROM {DPL} THEN UPDATE SET %2")
                       .arg(colunaVinculo(vinculo),
                            previstoEAnexaSet(QStringLiteral("S.CM_CARTEIRA = 0 AND TRIM(P.CM_TIP_PGT) = {DIN} AND P.CM_BAX_PGT IS DISTINCT FROM 'S'"),
                                              QStringLiteral("P."), QStringLiteral("S.CM_COD_FATURA")))),
        {iDe, iAte});
}

int TMigraFaturaPagamentos::PrevistosLote(int iDe, int iAte)
{
    // NovaChave's draw: two at a time, the key where the generator stops, when the generator also
    // serves keys drawn through TAB_GER_CHV; else one, the key one above it.
    const bool bDois = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT COUNT(*) FROM TAB_GER_CHV WHERE CM_NOM_GER = 'GEN_COD_PGT'")).toInt() > 0;
    const QString chave = bDois ? QStringLiteral("GEN_ID(GEN_COD_PGT, 2)") : QStringLiteral("GEN_ID(GEN_COD_PGT, 1) + 1");
    return ExecutaComando(m_p.DBAUTO(),
                          ComCodigos(QStringLiteral("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_PAR_CEL, CM_VAL_PGT, CM_TIP_PGT, CM_COD_FATURA, "
                                                    "CM_COD_CLI, CM_LAN_FLX, CM_BAX_PGT, CM_DAT_PGT, CM_DAT_LMB, CM_BOM_PAR, CM_COD_CXA, "
                                                    "CM_COD_BCO, CM_COD_DIA_CAIXA, CM_PRO_CES) "
                                                    "SELECT %1, '1/1', X.VALOR, {PRV}, X.FATURA, X.CLI, 'N', 'N', X.DATA, X.DATA, X.DATA, "
                                                    "-1, -1, -1, 'N' FROM (SELECT W.CM_TOTAL - W.CM_SEM_DPL VALOR, W.CM_COD_FATURA FATURA, "
                                                    "W.CM_COD_CLI CLI, W.CM_DATA DATA FROM TAB_MIGRA_FATURA_DOC W WHERE W.CM_ORDEM BETWEEN ? AND ? "
                                                    "AND W.CM_PGTS > 0 AND W.CM_CARTEIRA = 0 AND W.CM_TOTAL > W.CM_SEM_DPL ORDER BY W.CM_ORDEM) X")
                                         .arg(chave)),
                          {iDe, iAte});
}

QString TMigraFaturaPagamentos::CondicaoCarteiraAntiga()
{
    return ComCodigos(QStringLiteral("{TIPO=DPL} AND (EXISTS (SELECT 1 FROM TAB_MIGRA_FATURA M WHERE M.CM_PASSO = 'OS' AND M.CM_CHAVE = TAB_PGT_VND.CM_COD_OS) "
                          "OR EXISTS (SELECT 1 FROM TAB_MIGRA_FATURA M WHERE M.CM_PASSO = 'VENDA' AND M.CM_CHAVE = TAB_PGT_VND.CM_COD_VND))"));
}

int TMigraFaturaPagamentos::ApagaCarteiraAntiga()
{
    return ExecutaComando(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_PGT_VND WHERE ") + CondicaoCarteiraAntiga());
}

QString TMigraFaturaPagamentos::SemBaixa()
{
    // CM_BAX_PGT IS NULL, said so that the index of the unsettled kinds (whose value is the kind
    // when the flag is not "S") finds the rows instead of a walk of every payment.
    return QStringLiteral("(CM_BAX_PGT IS NULL AND (IIF(CM_BAX_PGT = 'S', NULL, CM_TIP_PGT) STARTING WITH '' OR CM_TIP_PGT IS NULL))");
}

int TMigraFaturaPagamentos::ParcelaBoletos()
{
    return ExecutaComando(m_p.DBAUTO(),
                          ComCodigos(QStringLiteral("UPDATE TAB_PGT_VND SET CM_COD_PARC = CAST(CM_COD_PGT AS VARCHAR(15)) || '-1' "
                                         "WHERE {TIPO=BLT} AND CM_NOS_NUM IS NOT NULL AND %1 "
                                         "AND CM_COD_PARC IS DISTINCT FROM CAST(CM_COD_PGT AS VARCHAR(15)) || '-1'")
                                        .arg(QLatin1String(kDaMigracao))));
}

int TMigraFaturaPagamentos::AjustaBaixas()
{
    const QSqlDatabase db = m_p.DBAUTO();
    int n = ExecutaComando(db, ComCodigos(QStringLiteral("UPDATE TAB_PGT_VND SET CM_VAL_PGO = CM_VAL_PGT, CM_DES_CNT = 0, CM_TAR_BLT = 0 "
                                              "WHERE CM_BAX_PGT = 'S' AND {TIPO=BLT} AND CM_NOS_NUM IS NULL AND %1 "
                                              "AND (CM_VAL_PGO IS DISTINCT FROM CM_VAL_PGT OR CM_DES_CNT IS DISTINCT FROM 0 "
                                              "OR CM_TAR_BLT IS DISTINCT FROM 0)")
                                             .arg(QLatin1String(kDaMigracao))));
    n += ExecutaComando(db, QStringLiteral("UPDATE TAB_PGT_VND SET CM_BAX_PGT = 'N' WHERE ") + SemBaixa());
    return n;
}

int TMigraFaturaPagamentos::CartoesAoBanco(int iCodCxa)
{
    return ExecutaComando(m_p.DBAUTO(),
                          ComCodigos(QStringLiteral("UPDATE TAB_PGT_VND P SET P.CM_COD_BCO = COALESCE((SELECT FIRST 1 O.CM_COD_BCO FROM "
                                         "TAB_CAD_OPE O WHERE O.CM_COD_OPE = P.CM_COD_OPE), 0), P.CM_COD_CXA = -1 "
                                         "WHERE P.CM_COD_CXA = ? AND P.CM_COD_BCO = -1 AND TRIM(P.CM_TIP_PGT) = {CAR}")),
                          {iCodCxa});
}

int TMigraFaturaPagamentos::ChequesAoBanco(int iCodCxa)
{
    return ExecutaComando(m_p.DBAUTO(),
                          ComCodigos(QStringLiteral("UPDATE TAB_PGT_VND SET CM_COD_CXA = -1, CM_COD_BCO = 1 WHERE CM_COD_CXA = ? "
                                         "AND TRIM(CM_TIP_PGT) = {CHQ}")),
                          {iCodCxa});
}

int TMigraFaturaPagamentos::SemFlagNaoLanca(int iDe, int iAte)
{
    return ExecutaComando(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_PGT_VND SET CM_LAN_FLX = 'N' WHERE CM_COD_PGT BETWEEN ? AND ? AND CM_LAN_FLX IS NULL"),
                          {iDe, iAte});
}
