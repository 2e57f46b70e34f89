/*
 * Keeps the chart of accounts, posts accounting entries and updates a product's average cost.
 * CriaContaAnalitica adds an account under a parent code, numbering it through CriaContaGrau6 or
 * from a running counter. ExecutaLP reads an entry template, replaces its placeholder accounts by
 * way of SelecionaConta and DescricaoGrpProd, and writes a header with one debit and one credit
 * inside a unit of work. RecalcCustoPonderado stands apart and works on the product row alone.
 */
#include "books/Contabil.h"

#include "context/DMPrincipal.h"
#include "core/Dinheiro.h"
#include "core/Texto.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantMap>

TFrmContabil::TFrmContabil(TDMPrincipal& principal) : m_p(principal) {}

// Takes the number at the end of the account with the highest CM_COD_CTA under the prefix and adds
// one. With size 5 and parent "1.1.4.1.007.", a last code "1.1.4.1.007.00012" is read from offset
// 12 and gives "1.1.4.1.007.00013"; with no account yet the result ends in 00001. The digits line
// up only if the parent has 17 - iTamanhoCta characters. An ending that is not a number returns
// the text "-1".
QString TFrmContabil::CriaContaGrau6(const QString& sGrauPai, int iTamanhoCta)
{
    const QString prefixo = sGrauPai.left(18 - iTamanhoCta);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral(
        "SELECT FIRST 1 CM_GRA_CTA FROM TAB_PLA_CTA WHERE CM_GRA_CTA STARTING WITH ? ORDER BY CM_COD_CTA DESC"), {prefixo});
    qint64 n = 0;
    if (q.next()) {
        bool ok = false;
        n = q.value(0).toString().mid(18 - iTamanhoCta - 1, iTamanhoCta).toLongLong(&ok);
        if (!ok)
            return QStringLiteral("-1");
    }
    return prefixo + QStringLiteral("%1").arg(n + 1, iTamanhoCta, 10, QLatin1Char('0')).left(iTamanhoCta);
}

int TFrmContabil::CriaContaAnalitica(const QString& sGrauPai, const QString& sDescricao, int iTamanhoCta)
{
    QString sGrau;
    // In this mode no query is made: the counter is used and then advanced, whatever becomes of
    // the insert. A counter of 7 with size 5 appends 00007, and the next account gets 00008.
    if (bCriaCli)
        sGrau = sGrauPai + QStringLiteral("%1").arg(iContaCli++, iTamanhoCta, 10, QLatin1Char('0'));
    else
        sGrau = CriaContaGrau6(sGrauPai, iTamanhoCta);
    const QString s = QStringLiteral("S");
    const QString a = QStringLiteral("A");
    // Descriptions are stored in capitals without accents, which matters to SelecionaConta, as it
    // compares the whole description.
    const QVariantMap v{{QStringLiteral("CM_DES_CTA"), Texto::RemoveAcento(sDescricao).toUpper()},
                        {QStringLiteral("CM_TIP_CTA"), sGrauPai.left(1)},
                        {QStringLiteral("CM_GRA_CTA"), sGrau},
                        {QStringLiteral("CM_FLX_CXA"), s},
                        {QStringLiteral("CM_PLA_ORC"), s},
                        {QStringLiteral("CM_NIV_GER"), s},
                        {QStringLiteral("CM_STA_TIC"), QStringLiteral("N")},
                        {QStringLiteral("CM_NAT_REZ"), a},
                        {QStringLiteral("CM_BALANCO"), a},
                        {QStringLiteral("CM_BALANCETE"), a},
                        {QStringLiteral("CM_DRE"), a}};
    return m_p.InsereLinhaIncrementa(QStringLiteral("TAB_PLA_CTA"), QStringLiteral("CM_COD_CTA"), v);
}

// Returns -1 when nothing matches; among several matches the lowest CM_COD_CTA wins.
int TFrmContabil::SelecionaConta(const QString& sGrauPai, const QString& sDescr)
{
    const QVariant r = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral(
        "SELECT FIRST 1 CM_COD_CTA FROM TAB_PLA_CTA WHERE CM_GRA_CTA STARTING WITH ? AND CM_DES_CTA = ? ORDER BY CM_COD_CTA"),
        {sGrauPai, sDescr});
    return r.isValid() ? r.toInt() : -1;
}

QString TFrmContabil::DescricaoGrpProd(int iCodGrpProd)
{
    const QVariant r = Sql::Primeiro(m_p.DBAUTO(), QStringLiteral("SELECT CM_DES_GRP FROM TAB_GRP_PROD WHERE CM_COD_GRP = ?"),
                                     {iCodGrpProd});
    return r.isValid() ? r.toString() : QStringLiteral("GRUPO GERAL");
}

void TFrmContabil::ExecutaLP(int iCodLP, int iCodPK, const QString& sHistorico, qint64 iValorCentavos,
                             const QString& sTipoOrigem, const QDateTime& DataLanc, int iCodGrpProd, int iCodBcoCta,
                             int iCodCli)
{
    const QSqlDatabase db = m_p.DBAUTO();
    QSqlQuery lp = Sql::Consulta(db, QStringLiteral(
        "SELECT CM_HST_PDR, CM_COD_CTA_DEB, CM_COD_CTA_CRD FROM TAB_CAD_LP WHERE CM_COD_LP = ?"), {iCodLP});
    // An unknown template posts nothing and raises no error.
    if (!lp.next())
        return;
    const QString sPadrao = lp.value(0).toString();
    const int deb = lp.value(1).toInt(), crd = lp.value(2).toInt();
    // The values are copied out first, because finish() ends the result set they are read from.
    lp.finish();
    // Some account numbers in a template are placeholders. A debit of 5 becomes iCodBcoCta, a
    // credit of 16 becomes the account under "1.1.4.1.007." named after the product group, and
    // numbers not listed are used as they stand.
    const auto conta = [&](int c) {
        switch (c) {
        case 5: return iCodBcoCta;
        case 10: return iCodCli;
        case 16: return SelecionaConta(QStringLiteral("1.1.4.1.007."), DescricaoGrpProd(iCodGrpProd));
        case 134: return SelecionaConta(QStringLiteral("3.1.2.1.001."), DescricaoGrpProd(iCodGrpProd));
        case 148: return SelecionaConta(QStringLiteral("4.1.0.1.000."), DescricaoGrpProd(iCodGrpProd));
        default: return c;
        }
    };
    const int cDeb = conta(deb), cCrd = conta(crd);
    TUnitOfWork uow(db);
    // PostaIncrementa supplies the key, which serves as both code and entry number. On failure the
    // lambda hands back the error text and, in dup, whether the key was already taken. The values
    // must follow the order of the columns.
    const int lanc = m_p.PostaIncrementa(QStringLiteral("TAB_LANC_CONTABIL"), QStringLiteral("CM_COD_LANC"),
                                         [&](int chave, QString& erro, bool& dup) {
                                             QSqlQuery q(db);
                                             q.prepare(QStringLiteral(
                                                 "INSERT INTO TAB_LANC_CONTABIL (CM_COD_LANC, CM_NUM_LANC, CM_DAT_LANC, "
                                                 "CM_HIST_LANC, CM_ORI_GEM, CM_COD_PK_ORIGEM) VALUES (?, ?, ?, ?, ?, ?)"));
                                             for (const QVariant& v : QVariantList{chave, chave, DataLanc,
                                                                                   sPadrao + QLatin1Char(' ') + sHistorico,
                                                                                   sTipoOrigem, iCodPK})
                                                 q.addBindValue(v);
                                             if (q.exec())
                                                 return true;
                                             erro = q.lastError().text();
                                             dup = TDMPrincipal::ErroChaveDuplicada(q.lastError().nativeErrorCode(), erro);
                                             return false;
                                         });
    if (lanc < 0)
        throw TErroBanco(QStringLiteral("Não foi possível salvar o registro. Tente novamente."));
    const double valor = Dinheiro::Reais(iValorCentavos);
    // Both legs carry the same entry code and amount, so debit and credit balance. A failed leg
    // throws before Confirma, which is reached only once header and legs are in.
    for (const auto& [cta, tipo] : {std::pair{cDeb, QStringLiteral("D")}, std::pair{cCrd, QStringLiteral("C")}})
        if (m_p.InsereLinhaIncrementa(QStringLiteral("TAB_CTR_CTAS_LANC"), QStringLiteral("CM_COD_CTR_CTAS_LANC"),
                                      {{QStringLiteral("CM_COD_LANC"), lanc}, {QStringLiteral("CM_COD_CTA"), cta},
                                       {QStringLiteral("CM_VALOR"), valor}, {QStringLiteral("CM_TIPO"), tipo}}) < 0)
            throw TErroBanco(QStringLiteral("Não foi possível salvar o registro. Tente novamente."));
    uow.Confirma();
}

// dValorCompra is a unit price. With 10 in stock at 5.00 and 5 bought at 8.00, the average is (8 *
// 5 + 10 * 5) / 15 = 6.00. CM_QTD_EST must still be the stock before this purchase: had it already
// risen to 15, the result would be 5.75. With zero, negative or null stock, the purchase price
// becomes the average. The quantity is bound twice, for numerator and denominator, so the order of
// the values matters.
void TFrmContabil::RecalcCustoPonderado(int iCodEst, double dValorCompra, double dQtdCompra)
{
    // One statement over the row as it stands, so a purchase posted meanwhile by another station
    // is weighed in and never overwritten.
    Sql::Consulta(m_p.DBAUTO(), QStringLiteral(
        "UPDATE TAB_CAD_PROD SET CM_CUSTO_MEDIO = CASE WHEN COALESCE(CM_QTD_EST, 0) > 0 "
        "THEN ROUND((CAST(? AS NUMERIC(18,4)) * CAST(? AS NUMERIC(18,4)) + CM_QTD_EST * COALESCE(CM_CUSTO_MEDIO, 0)) "
        "/ (CAST(? AS NUMERIC(18,4)) + CM_QTD_EST), 2) ELSE CAST(? AS NUMERIC(18,4)) END WHERE CM_COD_EST = ?"),
        {dValorCompra, dQtdCompra, dQtdCompra, dValorCompra, iCodEst});
}
