/*
 * Lists the products and services of sales and service orders in which professionals earned
 * commission, and prints that list plainly or grouped by document. Each row source is described by
 * a TFonte holding SQL fragments; fonteSql turns one into a SELECT, uniao joins them, and Sql or
 * Agrupamento wraps the result with the outer filters and the order. Values are bound by position,
 * so every function that adds a question mark to the text appends its value to the shared list v
 * in the same order. le turns the rows into a TLista with totals, which the Dados functions map to
 * report fields. The print methods read the rows inside the report's preparation step, where
 * seguro turns a database failure into an error text.
 */
#include "staff/HistFun.h"

#include "context/DMPrincipal.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace {

// Builds the mark list for an IN condition: marcas(3) gives (?, ?, ?). Zero would give empty
// parentheses, so callers must pass a list with at least one value.
QString marcas(int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << QStringLiteral("?");
    return QStringLiteral("(") + r.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// One row source of the history: a sale's items, an order's product lines or its service lines.
struct TFonte {
    // The fields are filled by position and are all strings, so the compiler does not notice two
    // swapped ones. They hold SQL text, where L is the alias of the line and D that of the
    // document; sTipo, sProdSv, sTipoCms and sColDocCms are bare names or values placed into the
    // text.
    QString sTabela, sDoc, sChaveDoc, sChaveLinha, sTipoCms, sColDocCms;
    QString sCodigo, sQtde, sUnid, sDescricao, sValUni, sValTot, sValLiq, sCodFunLinha;
    QString sData, sNumero, sTipo, sProdSv, sPlaca, sVeiculo, sJuncao, sCondicao;
};

TFonte vendas(bool bAgrupado)
{
    // The professional comes from the sale itself (D), as opposed to the order sources, which take
    // him from the line. Plate and vehicle are empty literals so that the columns still match in
    // the union. The commission kind is VPRO although the row is shown as PROD.
    return {QStringLiteral("TAB_ITE_VND L"), QStringLiteral("TAB_VND_BAL D"), QStringLiteral("D.CM_COD_VND"), QStringLiteral("L.CM_COD_ITE_VND"),
            QStringLiteral("VPRO"), QStringLiteral("CM_COD_VND"), QStringLiteral("L.CM_COD_ITE"), QStringLiteral("L.CM_QTD_ITE"),
            QStringLiteral("L.CM_UNI_ADE"), QStringLiteral("L.CM_DES_ITE"), QStringLiteral("L.CM_VAL_UNI"), QStringLiteral("L.CM_VAL_TOT"),
            // The detailed print shows a sale item's gross value as its net one.
            bAgrupado ? QStringLiteral("L.CM_VAL_TOT") : QStringLiteral("L.CM_VAL_LIQ"), QStringLiteral("D.CM_COD_FUN"),
            QStringLiteral("CAST(D.CM_DAT_VND AS DATE)"), QStringLiteral("D.CM_NUM_ORC"), QStringLiteral("VENDA"), QStringLiteral("PROD"),
            QStringLiteral("''"), QStringLiteral("''"), QStringLiteral("D.CM_COD_VND = L.CM_COD_VND"), QStringLiteral("D.CM_TIPO = 'VENDA'")};
}

TFonte pecasOs()
{
    // Parts of a service order: here the commission kind and the shown kind are both PROD. The
    // document's day is its date out, CM_DAT_SAI.
    return {QStringLiteral("TAB_PEC_OS L"), QStringLiteral("TAB_CAD_OS D"), QStringLiteral("D.CM_COD_OS"), QStringLiteral("L.CM_COD_POS"),
            QStringLiteral("PROD"), QStringLiteral("CM_COD_OS"), QStringLiteral("L.CM_COD_PEC"), QStringLiteral("L.CM_QTD_POS"),
            QStringLiteral("L.CM_UNI_PEC"), QStringLiteral("L.CM_DES_PEC"), QStringLiteral("L.CM_VAL_UNI"), QStringLiteral("L.CM_VAL_TOT"),
            QStringLiteral("L.CM_VAL_LIQ"), QStringLiteral("L.CM_COD_FUN"), QStringLiteral("D.CM_DAT_SAI"), QStringLiteral("D.CM_NUM_OS"),
            QStringLiteral("OS"), QStringLiteral("PROD"), QStringLiteral("D.CM_PLC_VEC"), QStringLiteral("D.CM_VEC"),
            QStringLiteral("D.CM_COD_OS = L.CM_COD_OS"), QStringLiteral("D.CM_TIP = 'OS'")};
}

TFonte servicosOs()
{
    // Services have a commission kind, SERV, that differs from the SV shown in the row and tested
    // later by le and fonteSql. Their unit is the fixed text SV.
    return {QStringLiteral("TAB_SVC_OS L"), QStringLiteral("TAB_CAD_OS D"), QStringLiteral("D.CM_COD_OS"), QStringLiteral("L.CM_COD_SOS"),
            QStringLiteral("SERV"), QStringLiteral("CM_COD_OS"), QStringLiteral("L.CM_COD_SVS"), QStringLiteral("L.CM_QTD_SV"),
            QStringLiteral("'SV'"), QStringLiteral("L.CM_DES_SOS"), QStringLiteral("L.CM_VAL_SVS"), QStringLiteral("L.CM_VAL_TOT"),
            QStringLiteral("L.CM_VAL_LIQ"), QStringLiteral("L.CM_COD_FUN"), QStringLiteral("D.CM_DAT_SAI"), QStringLiteral("D.CM_NUM_OS"),
            QStringLiteral("OS"), QStringLiteral("SV"), QStringLiteral("D.CM_PLC_VEC"), QStringLiteral("D.CM_VEC"),
            QStringLiteral("D.CM_COD_OS = L.CM_COD_OS"), QStringLiteral("D.CM_TIP = 'OS'")};
}

QVariantList status(bool bAberto)
{
    // The base is three statuses, and bAberto adds two more. condicaoDocumento sizes the mark list
    // from the result, so adding a status here needs no other change.
    QVariantList r = CodigosParaLigar({TStatusDocumento::Faturada, TStatusDocumento::Carteira, TStatusDocumento::Quitada});
    if (bAberto)
        r << Codigo(TStatusDocumento::EmAberto) << Codigo(TStatusDocumento::Caixa);
    return r;
}

// The document's status and kind, and its date in the period (a sale's day is its timestamp's).
QString condicaoDocumento(const TFonte& fo, const THistFun::TFiltro& f, QVariantList& v)
{
    const QVariantList st = status(f.bAberto);
    // The status marks come first in the text and their values first in v; the dates follow in
    // both.
    QString w = fo.sCondicao + QStringLiteral(" AND D.CM_STA_TUS IN ") + marcas(st.size());
    v += st;
    if (!f.bSemPeriodo) {
        if (fo.sTipo == QLatin1String("VENDA")) {
            // The upper limit is the start of the day after the last one, and is excluded. For 1
            // to 31 March the condition is from 1 March 00:00 up to, but not including, 1 April
            // 00:00, so a sale at 23:59 on the 31st counts.
            w += QStringLiteral(" AND D.CM_DAT_VND >= ? AND D.CM_DAT_VND < ?");
            v << QDateTime(f.dataIni, QTime(0, 0)) << QDateTime(f.dataFim.addDays(1), QTime(0, 0));
        } else {
            // Both ends are included. An order without a date out fails this condition, since a
            // comparison with null is not true; with bSemPeriodo there is no date test and it can
            // be listed.
            w += QStringLiteral(" AND D.CM_DAT_SAI BETWEEN ? AND ?");
            v << f.dataIni << f.dataFim;
        }
    }
    return w;
}

// One source's select. bAgrupado: the detailed print's keys and participation of any kind.
QString fonteSql(const TFonte& fo, const THistFun::TFiltro& f, bool bAgrupado, const QStringList& tipos, QVariantList& v)
{
    // A code of zero or less means all professionals. The choice changes the shape of the SELECT:
    // with one professional his commission row is joined, without one those columns are zeros.
    const bool bUm = f.iCodFun > 0;
    QString participou;
    QVariantList vPart;
    if (!bUm) {
        // PARTICIPOU is a count that the outer query requires to be above zero. With no
        // professional chosen, a commission row of anyone on the document is enough to list its
        // lines.
        participou = QStringLiteral("(SELECT COUNT(*) FROM TAB_COMISSOES X WHERE X.%1 = %2)").arg(fo.sColDocCms, fo.sChaveDoc);
    } else if (f.bParticipDireta) {
        // The strictest form: the commission must be his, on this very line and of this line's
        // kind. A document where he earned on another line does not bring this one in.
        participou = QStringLiteral("(SELECT COUNT(*) FROM TAB_COMISSOES X WHERE X.%1 = %2 AND X.CM_COD_FUN = ? AND X.CM_COD_PK = %3 "
                                    "AND X.CM_TIPO = ?)")
                         .arg(fo.sColDocCms, fo.sChaveDoc, fo.sChaveLinha);
        vPart << f.iCodFun << fo.sTipoCms;
    } else if (bAgrupado) {
        // In the grouped print a commission of his on the document, whatever its kind, brings in
        // the lines of the sources asked for.
        participou = QStringLiteral("(SELECT COUNT(*) FROM TAB_COMISSOES X WHERE X.%1 = %2 AND X.CM_COD_FUN = ?)").arg(fo.sColDocCms, fo.sChaveDoc);
        vPart << f.iCodFun;
    } else {
        // The usual form looks at the whole document but accepts just the kinds asked for. With
        // services alone, an order where he earned only on parts is left out. tipos is not empty
        // here, because uniao calls this for a kind that was asked for.
        participou = QStringLiteral("(SELECT COUNT(*) FROM TAB_COMISSOES X WHERE X.%1 = %2 AND X.CM_COD_FUN = ? AND X.CM_TIPO IN %3)")
                         .arg(fo.sColDocCms, fo.sChaveDoc, marcas(tipos.size()));
        vPart << f.iCodFun;
        for (const QString& t : tipos)
            vPart << t;
    }
    const QString n2 = QStringLiteral("CAST(%1 AS NUMERIC(18,2))");
    // The SELECTs of the union must agree in number, order and type of columns, hence the CAST on
    // nearly every one. In the plain listing the two keys are -1 and TOTALPK is 0, as the real
    // ones serve the grouped print.
    QString sql = QStringLiteral("SELECT CAST(%1 AS BIGINT) CODPK, CAST(%2 AS BIGINT) CODPK2, CAST(%3 AS VARCHAR(50)) CODIGO, ")
                      .arg(bAgrupado ? fo.sChaveDoc : QStringLiteral("-1"), bAgrupado ? fo.sChaveLinha : QStringLiteral("-1"), fo.sCodigo)
                  + n2.arg(fo.sQtde) + QStringLiteral(" QTDE, CAST(%1 AS VARCHAR(10)) UNID, CAST(%2 AS VARCHAR(120)) DESCRICAO, ").arg(fo.sUnid, fo.sDescricao)
                  + n2.arg(fo.sValUni) + QStringLiteral(" VALUNI, ") + n2.arg(fo.sValTot) + QStringLiteral(" VALTOT, ") + n2.arg(fo.sValLiq)
                  + QStringLiteral(" VALLIQ, CAST(%1 AS INTEGER) CODFUN, %2 DATA, %3 NUMERO, CAST('%4' AS VARCHAR(5)) TIPO, ")
                        .arg(bUm ? QStringLiteral("?") : fo.sCodFunLinha, fo.sData, fo.sNumero, fo.sTipo)
                  + n2.arg(bAgrupado ? QStringLiteral("D.CM_VAL_TOT") : QStringLiteral("0"))
                  + QStringLiteral(" TOTALPK, CAST('%1' AS VARCHAR(5)) PRODSV, CAST(%2 AS VARCHAR(15)) PLACA, CAST(%3 AS VARCHAR(250)) VEICULO, "
                                   "CAST(D.CM_NOM_CLI AS VARCHAR(150)) CLIENTE, %4 PARTICIPOU, ")
                        .arg(fo.sProdSv, fo.sPlaca, fo.sVeiculo, participou)
                  + (bUm ? QStringLiteral("C.CM_PER_CMS PERCENTUAL, C.CM_VAL_CMS REAIS, C.CM_TOT_CMS TOTALCMS ")
                         : QStringLiteral("CAST(0 AS NUMERIC(18,2)) PERCENTUAL, CAST(0 AS NUMERIC(18,2)) REAIS, CAST(0 AS NUMERIC(18,2)) TOTALCMS "))
                  + QStringLiteral("FROM %1 JOIN %2 ON %3 ").arg(fo.sTabela, fo.sDoc, fo.sJuncao);
    // The binding order follows the text: first the mark of CODFUN, then those inside PARTICIPOU,
    // then those of the join and last those of the WHERE. Moving a piece of the SQL means moving
    // its values too.
    if (bUm)
        v << f.iCodFun;
    v += vPart;
    if (bUm) {
        // His row for this very line and kind: at most one.
        sql += QStringLiteral("LEFT JOIN TAB_COMISSOES C ON C.%1 = %2 AND C.CM_COD_FUN = ? AND C.CM_COD_PK = %3 AND C.CM_TIPO = ? ")
                   .arg(fo.sColDocCms, fo.sChaveDoc, fo.sChaveLinha);
        v << f.iCodFun << fo.sTipoCms;
    }
    sql += QStringLiteral("WHERE ") + condicaoDocumento(fo, f, v);
    // Applies to the service source alone. A null mark is read as N, so a service without the mark
    // stays in the list.
    if (fo.sProdSv == QLatin1String("SV") && f.bOcultaTerc)
        sql += QStringLiteral(" AND COALESCE(L.CM_TER_CRO, 'N') <> 'S'");
    return sql;
}

// The payment rows of the detailed print: per document with a commission row of his, one row per
// payment kind, the payments of every invoice holding it.
QString pagamentosSql(bool bVenda, const THistFun::TFiltro& f, QVariantList& v)
{
    // Just the document side of the source is used here: key, date, number, table and conditions.
    // That is why the parts source can stand for the whole order.
    const TFonte fo = bVenda ? vendas(true) : pecasOs();
    const QString col = bVenda ? QStringLiteral("CM_COD_VND") : QStringLiteral("CM_COD_OS");
    // Payments of one kind are added together: two of the same kind, 100.00 and 50.00, give one
    // row with VALTOT 150.00. The IN over the invoice items keeps a payment from being counted
    // twice when the document has several items in the same invoice, as a join would do. The large
    // CODPK2 places these rows after lines with smaller keys.
    QString sql = QStringLiteral("SELECT CAST(%1 AS BIGINT) CODPK, CAST(99999999 AS BIGINT) CODPK2, CAST('' AS VARCHAR(50)) CODIGO, "
                                 "CAST(NULL AS NUMERIC(18,2)) QTDE, CAST('' AS VARCHAR(10)) UNID, CAST(P.CM_TIP_PGT AS VARCHAR(120)) DESCRICAO, "
                                 "CAST(0 AS NUMERIC(18,2)) VALUNI, CAST(SUM(P.CM_VAL_PGT) AS NUMERIC(18,2)) VALTOT, CAST(0 AS NUMERIC(18,2)) VALLIQ, "
                                 "CAST(? AS INTEGER) CODFUN, %2 DATA, %3 NUMERO, CAST('PAGTO' AS VARCHAR(5)) TIPO, "
                                 "CAST(D.CM_VAL_TOT AS NUMERIC(18,2)) TOTALPK, CAST('PAGTO' AS VARCHAR(5)) PRODSV, CAST('' AS VARCHAR(15)) PLACA, "
                                 "CAST('' AS VARCHAR(250)) VEICULO, CAST(D.CM_NOM_CLI AS VARCHAR(150)) CLIENTE, "
                                 "(SELECT COUNT(*) FROM TAB_COMISSOES X WHERE X.%4 = %1 AND X.CM_COD_FUN = ?) PARTICIPOU, "
                                 "CAST(0 AS NUMERIC(18,2)) PERCENTUAL, CAST(0 AS NUMERIC(18,2)) REAIS, CAST(0 AS NUMERIC(18,2)) TOTALCMS "
                                 "FROM %5 JOIN TAB_PGT_VND P ON P.CM_COD_FATURA IN (SELECT IT.CM_COD_FATURA FROM TAB_ITENS_FATURA IT "
                                 "WHERE IT.%4 = %1) WHERE ")
                      .arg(fo.sChaveDoc, fo.sData, fo.sNumero, col, fo.sDoc);
    // The two first marks are CODFUN and the one inside PARTICIPOU. The period and status values
    // come next, and the EXISTS value last.
    v << f.iCodFun << f.iCodFun;
    sql += condicaoDocumento(fo, f, v);
    sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM TAB_COMISSOES X WHERE X.%1 = %2 AND X.CM_COD_FUN = ?) ").arg(col, fo.sChaveDoc);
    v << f.iCodFun;
    sql += QStringLiteral("GROUP BY %1, %2, %3, D.CM_VAL_TOT, D.CM_NOM_CLI, P.CM_TIP_PGT").arg(fo.sChaveDoc, fo.sData, fo.sNumero);
    return sql;
}

QStringList tiposCms(const THistFun::TFiltro& f)
{
    // Products cover two commission kinds, PROD for order parts and VPRO for sale items. Services
    // have one, so both options together give three marks.
    QStringList r;
    if (f.bProd)
        r << QStringLiteral("PROD") << QStringLiteral("VPRO");
    if (f.bSv)
        r << QStringLiteral("SERV");
    return r;
}

QString uniao(const THistFun::TFiltro& f, bool bAgrupado, QVariantList& v)
{
    // Expects a filter already passed through NormalizaTipos; with neither kind set there would be
    // no SELECT to join and the outer FROM would be empty.
    const QStringList tipos = tiposCms(f);
    QStringList partes;
    if (f.bProd) {
        partes << fonteSql(vendas(bAgrupado), f, bAgrupado, tipos, v);
        partes << fonteSql(pecasOs(), f, bAgrupado, tipos, v);
    }
    if (f.bSv)
        partes << fonteSql(servicosOs(), f, bAgrupado, tipos, v);
    // UNION ALL keeps equal rows. In the plain listing the keys are all -1, so two identical lines
    // of one order at 10.00 would become one under a plain UNION and the total would lose 10.00.
    return partes.join(QStringLiteral(" UNION ALL "));
}

} // namespace

void THistFun::NormalizaTipos(TFiltro& f)
{
    // Asking for neither products nor services means both. Calling it again changes nothing, so
    // every entry point can call it on its own copy.
    if (!f.bProd && !f.bSv)
        f.bProd = f.bSv = true;
}

QString THistFun::Sql(const TFiltro& fe, QVariantList& v)
{
    // Works on a copy, so the caller's filter keeps the options as they were chosen. Values are
    // appended to v, which must hold the ones for this statement alone when it is executed.
    TFiltro f = fe;
    NormalizaTipos(f);
    // The LEFT JOIN for the name keeps a row whose professional is not in the register, with a
    // null name. PARTICIPOU is tested out here because it is a computed column of the inner
    // SELECTs.
    QString sql = QStringLiteral("SELECT H.*, CAST(F.CM_NOM_FUN AS VARCHAR(150)) FUNCIONARIO FROM (") + uniao(f, false, v)
                  + QStringLiteral(") H LEFT JOIN TAB_CAD_FUN F ON F.CM_COD_FUN = H.CODFUN WHERE H.PARTICIPOU > 0");
    // Limited to one professional because otherwise TOTALCMS is zero in every row and the list
    // would come out empty. A null commission, from a line where he has none, is dropped as well.
    if (f.iCodFun > 0 && f.bMaiorQZero)
        sql += QStringLiteral(" AND H.TOTALCMS > 0");
    const QString desc = f.sDescricao.trimmed();
    // Text made of blanks adds no condition. Otherwise it is put in capitals and searched anywhere
    // in the description: filtro becomes %FILTRO%. Its value comes after those of the union, as
    // its mark does.
    if (!desc.isEmpty()) {
        sql += QStringLiteral(" AND H.DESCRICAO LIKE ?");
        v << QStringLiteral("%") + f.sDescricao.toUpper() + QStringLiteral("%");
    }
    sql += QStringLiteral(" ORDER BY H.DATA, H.NUMERO, H.TIPO, H.PRODSV, H.DESCRICAO");
    return sql;
}

THistFun::TLista THistFun::le(const QString& sql, const QVariantList& v, bool bLiquido) const
{
    TLista r;
    // The leading :: is needed because inside the class the name Sql means the method
    // THistFun::Sql, which hides the namespace.
    QSqlQuery q = ::Sql::Consulta(m_p.DBAUTO(), sql, v);
    while (q.next()) {
        TLinha l;
        l.iCodPk = q.value(QStringLiteral("CODPK")).toLongLong();
        l.iCodPk2 = q.value(QStringLiteral("CODPK2")).toLongLong();
        l.sCodigo = q.value(QStringLiteral("CODIGO")).toString().trimmed();
        l.dQtde = q.value(QStringLiteral("QTDE")).toDouble();
        l.sUnid = q.value(QStringLiteral("UNID")).toString().trimmed();
        l.sDescricao = q.value(QStringLiteral("DESCRICAO")).toString().trimmed();
        l.valUni = TCentavos::DeColuna(q.value(QStringLiteral("VALUNI")));
        l.valTot = TCentavos::DeColuna(q.value(QStringLiteral("VALTOT")));
        l.valLiq = TCentavos::DeColuna(q.value(QStringLiteral("VALLIQ")));
        l.iCodFun = q.value(QStringLiteral("CODFUN")).toInt();
        l.sFuncionario = q.value(QStringLiteral("FUNCIONARIO")).toString().trimmed();
        l.data = q.value(QStringLiteral("DATA")).toDate();
        l.iNumero = q.value(QStringLiteral("NUMERO")).toInt();
        l.sTipo = q.value(QStringLiteral("TIPO")).toString().trimmed();
        l.totalPk = TCentavos::DeColuna(q.value(QStringLiteral("TOTALPK")));
        l.sProdSv = q.value(QStringLiteral("PRODSV")).toString().trimmed();
        l.sPlaca = q.value(QStringLiteral("PLACA")).toString().trimmed();
        l.sVeiculo = q.value(QStringLiteral("VEICULO")).toString().trimmed();
        l.sCliente = q.value(QStringLiteral("CLIENTE")).toString().trimmed();
        l.iParticipou = q.value(QStringLiteral("PARTICIPOU")).toInt();
        l.dPercentual = q.value(QStringLiteral("PERCENTUAL")).toDouble();
        l.reais = TCentavos::DeColuna(q.value(QStringLiteral("REAIS")));
        l.totalCms = TCentavos::DeColuna(q.value(QStringLiteral("TOTALCMS")));
        // bLiquido decides which amount is added, not which rows are read. Payment rows enter
        // neither total, so they do not inflate the value of the products or services.
        if (l.sProdSv == QLatin1String("PROD"))
            r.totProd += bLiquido ? l.valLiq : l.valTot;
        else if (l.sProdSv == QLatin1String("SV"))
            r.totSv += bLiquido ? l.valLiq : l.valTot;
        // A payment row brings the payment code in the description column; it is exchanged here
        // for the label to print.
        if (l.sProdSv == QLatin1String("PAGTO"))
            l.sDescricao = DescricaoPagamento(l.sDescricao);
        r.linhas << l;
    }
    return r;
}

THistFun::TLista THistFun::Filtra(TFiltro f) const
{
    NormalizaTipos(f);
    QVariantList v;
    // Sql has to run first, since it fills v with the values that le then binds.
    const QString sql = Sql(f, v);
    return le(sql, v, f.bLiquido);
}

QString THistFun::DescricaoPagamento(const QString& sTipo)
{
    // The table is built on the first call and kept. Codes are trimmed before the lookup, and one
    // that is not listed gives an empty label.
    static const QHash<QString, QString> nomes{
        {Codigo(TFormaPagamento::Dinheiro), QStringLiteral("TOTAL EM DINHEIRO")},
        {Codigo(TFormaPagamento::Cartao), QStringLiteral("TOTAL EM CARTAO")},
        {Codigo(TFormaPagamento::Cheque), QStringLiteral("TOTAL EM CHEQUE")},
        {Codigo(TFormaPagamento::Boleto), QStringLiteral("TOTAL EM BOLETO")},
        {Codigo(TFormaPagamento::Vale), QStringLiteral("TOTAL EM VALE COMPRA")},
        {Codigo(TFormaPagamento::Deposito), QStringLiteral("TOTAL EM DEP DOC TED")},
        {Codigo(TFormaPagamento::Previsto), QStringLiteral("TOTAL EM PREVISTO")}};
    return nomes.value(sTipo.trimmed());
}

THistFun::TLista THistFun::Agrupamento(TFiltro f, bool bPagamentos) const
{
    NormalizaTipos(f);
    TLista r;
    // The grouped print is about one professional; without him the result is an empty list and no
    // query is made.
    if (f.iCodFun <= 0)
        return r;
    QVariantList v;
    QString u = uniao(f, true, v);
    // The payment SELECTs go after the union of lines, in the text and in v alike. Both calls are
    // made whatever kinds were asked for.
    if (bPagamentos) {
        u += QStringLiteral(" UNION ALL ") + pagamentosSql(true, f, v);
        u += QStringLiteral(" UNION ALL ") + pagamentosSql(false, f, v);
    }
    QString sql = QStringLiteral("SELECT H.*, CAST(F.CM_NOM_FUN AS VARCHAR(150)) FUNCIONARIO FROM (") + u
                  + QStringLiteral(") H LEFT JOIN TAB_CAD_FUN F ON F.CM_COD_FUN = H.CODFUN WHERE H.PARTICIPOU > 0");
    if (f.bMaiorQZero)
        sql += QStringLiteral(" AND H.TOTALCMS > 0");
    // The document key comes before the line key so that the rows of a document stay together,
    // which preparaAgrupamento counts on when it adds up the totals.
    sql += QStringLiteral(" ORDER BY H.DATA, H.CODPK, H.CODPK2, H.PRODSV");
    return le(sql, v, f.bLiquido);
}

namespace {

QVariantMap mapa(const THistFun::TLinha& l, bool bLiquido)
{
    // With the net option the unit value is worked out from the line: a net of 90.00 for quantity
    // 4 gives 22.50. A net that is not positive, or a quantity of zero, falls back to the stored
    // unit price, which also avoids dividing by zero.
    const double valor = bLiquido && l.valLiq.Positivo() && l.dQtde != 0 ? l.valLiq.Reais() / l.dQtde : l.valUni.Reais();
    // Three fields are adapted for print: the quantity of a payment row is null instead of 0,
    // VENDA is shortened to VD, and VecPlaca joins plate and vehicle with a dash, or gives the
    // vehicle alone when there is no plate. The keys are the field names the report receives.
    return QVariantMap{{QStringLiteral("CODPK"), l.iCodPk},
                       {QStringLiteral("CODPK2"), l.iCodPk2},
                       {QStringLiteral("CODIGO"), l.sCodigo},
                       {QStringLiteral("QTDE"), l.sProdSv == QLatin1String("PAGTO") ? QVariant() : QVariant(l.dQtde)},
                       {QStringLiteral("UNID"), l.sUnid},
                       {QStringLiteral("DESCRICAO"), l.sDescricao},
                       {QStringLiteral("VALUNI"), l.valUni.Reais()},
                       {QStringLiteral("VALTOT"), l.valTot.Reais()},
                       {QStringLiteral("VALLIQ"), l.valLiq.Reais()},
                       {QStringLiteral("VALOR"), valor},
                       {QStringLiteral("FUNCIONARIO"), l.sFuncionario},
                       {QStringLiteral("CODFUN"), l.iCodFun},
                       {QStringLiteral("DATA"), l.data},
                       {QStringLiteral("NUMERO"), l.iNumero},
                       {QStringLiteral("TIPO"), l.sTipo == QLatin1String("VENDA") ? QStringLiteral("VD") : l.sTipo},
                       {QStringLiteral("TOTALPK"), l.totalPk.Reais()},
                       {QStringLiteral("PRODSV"), l.sProdSv},
                       {QStringLiteral("VecPlaca"), l.sPlaca.isEmpty() ? l.sVeiculo : l.sPlaca + QStringLiteral(" - ") + l.sVeiculo},
                       {QStringLiteral("CLIENTE"), l.sCliente},
                       {QStringLiteral("PERCENTUAL"), l.dPercentual},
                       {QStringLiteral("REAIS"), l.reais.Reais()},
                       {QStringLiteral("TOTALCMS"), l.totalCms.Reais()}};
}

} // namespace

TDadosRelatorio THistFun::DadosNormal(const TLista& l, bool bLiquido)
{
    QList<QVariantMap> r;
    // bLiquido has to be the value the list was read with, or the unit values would disagree with
    // the totals le added.
    for (const TLinha& x : l.linhas)
        r << mapa(x, bLiquido);
    return TDadosRelatorio::DasLinhas(r);
}

TDadosRelatorio THistFun::DadosAgrupamento(const TLista& l)
{
    QList<QVariantMap> r;
    for (const TLinha& x : l.linhas) {
        // The grouped print uses the stored unit price whatever the net option says, hence the
        // fixed false.
        QVariantMap m = mapa(x, false);
        // A payment row shows its label and amount only.
        m.insert(QStringLiteral("PAGTO"), x.sProdSv == QLatin1String("PAGTO") ? QVariant(x.valTot.Reais()) : QVariant());
        if (x.sProdSv == QLatin1String("PAGTO")) {
            // insert replaces the values mapa has put there. Null leaves these fields without a
            // value, where a zero would be a figure; the amount itself has gone to PAGTO, a field
            // that is null in the other rows.
            for (const char* c : {"VALUNI", "VALTOT", "VALOR", "PERCENTUAL", "REAIS", "TOTALCMS"})
                m.insert(QString::fromLatin1(c), QVariant());
        }
        r << m;
    }
    return TDadosRelatorio::DasLinhas(r);
}

namespace {

QString periodo(const THistFun::TFiltro& f)
{
    // The dates are ignored when the filter has no period, as they are in the query.
    return f.bSemPeriodo ? QStringLiteral("Sem Período")
                         : f.dataIni.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" à ") + f.dataFim.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

namespace {

bool preparaNormal(TRelatorio& r, const THistFun::TImpressao& imp, const THistFun::TLista& l)
{
    THistFun::TFiltro f = imp.filtro;
    // imp holds the filter as chosen, while Filtra normalised a copy of its own. Without this call
    // a filter with neither kind marked would list both and print no X beside either.
    THistFun::NormalizaTipos(f);
    r.DefineEmpresa();
    r.DefineParametro(QStringLiteral("lblPeriodo"), periodo(f));
    r.DefineParametro(QStringLiteral("lblFuncionario"), imp.sFuncionario);
    r.DefineParametro(QStringLiteral("lblTotProd"), l.totProd.Texto());
    r.DefineParametro(QStringLiteral("lblTotSV"), l.totSv.Texto());
    r.DefineParametro(QStringLiteral("lblXProd"), f.bProd ? QStringLiteral("X") : QString());
    r.DefineParametro(QStringLiteral("lblXSV"), f.bSv ? QStringLiteral("X") : QString());
    r.DefineParametro(QStringLiteral("lblXAberto"), f.bAberto ? QStringLiteral("X") : QString());
    r.DefineParametro(QStringLiteral("lblTitValor"), f.bLiquido ? QStringLiteral("Liq. R$") : QStringLiteral("Bruto R$"));
    // Opposite flags, set from the same option as the column title, so title and value shown go
    // together.
    r.DefineParametro(QStringLiteral("bruto"), !f.bLiquido);
    r.DefineParametro(QStringLiteral("liquido"), f.bLiquido);
    r.DefineParametro(QStringLiteral("nomecli"), imp.bNomeCli);
    r.DefineDados(THistFun::DadosNormal(l, f.bLiquido));
    return true;
}

bool preparaAgrupamento(TRelatorio& r, const THistFun::TImpressao& imp, const THistFun::TLista& l)
{
    r.DefineEmpresa();
    r.DefineParametro(QStringLiteral("lblPeriodo"), periodo(imp.filtro));
    // The professional's footer: each listed document's total once.
    TCentavos total;
    qint64 anterior = 0;
    for (const auto& x : l.linhas) {
        // The rows come grouped by document, so a change of key marks a new one. Keys 7, 7, 9 with
        // totals 100.00, 100.00 and 50.00 give 150.00, not 250.00. TOTALPK repeats on each row of
        // a document, payment rows included.
        if (x.iCodPk != anterior) {
            anterior = x.iCodPk;
            total += x.totalPk;
        }
    }
    r.DefineParametro(QStringLiteral("totalgeral"), total.Texto());
    r.DefineDados(THistFun::DadosAgrupamento(l));
    return true;
}

// A database failure while the rows are read stops the print with its message.
template <typename F>
bool seguro(QString& erro, F&& f)
{
    // Catches TErroBanco alone; another kind of exception goes on to the caller. The false
    // returned tells the preparation step that there is nothing to output.
    try {
        return f();
    } catch (const TErroBanco& e) {
        erro = e.Mensagem();
        return false;
    }
}

} // namespace

bool THistFun::GerarPDF(const TImpressao& imp, const QString& sCaminho, QString& erro) const
{
    // Filtra runs as an argument, so the rows are read before the first report parameter is set,
    // and still inside seguro.
    const bool ok = TRelatorio::Emite(
        m_p, QStringLiteral("ImpHistFun"), [&](TRelatorio& r) { return seguro(erro, [&] { return preparaNormal(r, imp, Filtra(imp.filtro)); }); },
        [&](TRelatorio& r) { return r.GeraPDF(sCaminho); }, erro);
    // Success needs the file on disk as well as a good result from the report. The check uses the
    // path given by CaminhoPDF, not the raw one received.
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}

bool THistFun::Imprimir(const TImpressao& imp, QString& erro, QWidget* pai) const
{
    // Same report and preparation as GerarPDF; the last step shows it on screen over pai instead
    // of writing a file.
    return TRelatorio::Emite(
        m_p, QStringLiteral("ImpHistFun"), [&](TRelatorio& r) { return seguro(erro, [&] { return preparaNormal(r, imp, Filtra(imp.filtro)); }); },
        [&](TRelatorio& r) { return r.Visualiza(pai); }, erro);
}

bool THistFun::GerarPDFAgrup(const TImpressao& imp, const QString& sCaminho, QString& erro) const
{
    // Uses its own report layout and Agrupamento. bPagamentos comes from the print options and not
    // from the filter, so the same filter can be printed with or without payments.
    const bool ok = TRelatorio::Emite(
        m_p, QStringLiteral("ImpHistFunGrupo"),
        [&](TRelatorio& r) { return seguro(erro, [&] { return preparaAgrupamento(r, imp, Agrupamento(imp.filtro, imp.bPagamentos)); }); },
        [&](TRelatorio& r) { return r.GeraPDF(sCaminho); }, erro);
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}

bool THistFun::ImprimirAgrupamento(const TImpressao& imp, QString& erro, QWidget* pai) const
{
    // Differs from GerarPDFAgrup in the output step alone, so a change in what is prepared has to
    // be made in both to keep screen and file equal.
    return TRelatorio::Emite(
        m_p, QStringLiteral("ImpHistFunGrupo"),
        [&](TRelatorio& r) { return seguro(erro, [&] { return preparaAgrupamento(r, imp, Agrupamento(imp.filtro, imp.bPagamentos)); }); },
        [&](TRelatorio& r) { return r.Visualiza(pai); }, erro);
}
