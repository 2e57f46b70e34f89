#include "statistics/LucroPC.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"

#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace LucroPC {

namespace {
// Quantities are walked in exact units of 1/10000 (the columns keep two decimals): a
// subtraction in binary fractions leaves crumbs (0.3 − 0.1 − 0.1 − 0.1 is not 0) that would keep
// an emptied entry open, and summing the outputs before the period in the engine would then not
// walk the same as subtracting them one by one.
constexpr double kUnidades = 10000.0;
qint64 unidades(double d) { return std::llround(d * kUnidades); }
} // namespace

TCaminho Caminha(const QList<TSaida>& saidas, const QList<TEntrada>& entradas, const QDate& de, const QDate& ate)
{
    TCaminho r;
    qsizetype iEnt = 0, iSai = 0;
    qint64 restaEnt = 0, restaSai = 0;
    auto preco = [&](qsizetype i) { return saidas.at(i).dQtd != 0 ? saidas.at(i).dValLiq / saidas.at(i).dQtd : 0.0; };
    double p = saidas.isEmpty() ? 0 : preco(0);
    while (iEnt < entradas.size() && iSai < saidas.size()) {
        const TEntrada& e = entradas.at(iEnt);
        const TSaida& s = saidas.at(iSai);
        if (restaEnt == 0)
            restaEnt = unidades(e.dQtd);
        if (restaSai == 0)
            restaSai = unidades(s.dQtd);
        const qint64 u = std::min(restaEnt, restaSai);
        if (s.data >= de && s.data <= ate) {
            const double m = double(u) / kUnidades;
            r.dLucro += m * p - m * e.dCustoUni;
            r.dCompras += m * e.dCustoUni;
        }
        restaEnt -= u;
        restaSai -= u;
        if (restaSai == 0 && ++iSai < saidas.size())
            p = preco(iSai);
        if (restaEnt == 0)
            ++iEnt;
    }
    return r;
}

TResultado Calcula(TDMPrincipal& p, const QDate& de, const QDate& ate, const std::function<void(int i, int n)>& progresso)
{
    TResultado r;
    {
        QSqlQuery q = Sql::Consulta(
            p.DBAUTO(),
            s("SELECT P.CM_COD_EST, P.CM_COD_FOR, P.CM_UNI_DAD, P.CM_DES_PROD, P.CM_COD_AUT, P.CM_QTD_EST, "
              "COALESCE(SUM(H.QTD), 0), COALESCE(SUM(H.VALLIQ), 0) FROM TAB_CAD_PROD P JOIN HIST_SAI H ON H.CODEST = P.CM_COD_EST "
              "WHERE H.DATA BETWEEN ? AND ? GROUP BY P.CM_COD_EST, P.CM_COD_FOR, P.CM_UNI_DAD, P.CM_DES_PROD, P.CM_COD_AUT, "
              "P.CM_QTD_EST ORDER BY P.CM_DES_PROD, P.CM_COD_EST"),
            {de, ate});
        while (q.next()) {
            TLinha l;
            l.iCodEst = q.value(0).toInt();
            l.sCodFor = q.value(1).toString();
            l.sUnidade = q.value(2).toString();
            l.sDescricao = q.value(3).toString();
            l.sCodAut = q.value(4).toString();
            l.dQtdEst = q.value(5).toDouble();
            l.dFaltou = l.dQtdEst < 0 ? -l.dQtdEst : 0;
            l.dVendido = q.value(6).toDouble();
            l.vendas = TCentavos::DeColuna(q.value(7));
            r.linhas << l;
        }
    }
    // Ordered passes instead of two statements per product, cut into each listed product's lists.
    // Before the period only how much went out matters (those outputs just use up entries, first in
    // first out), so the engine sums them per product; the period's outputs come one by one in
    // their walking order (outputs of one day keep the order of their rows). Outputs after the
    // period come after all the counted ones, so leaving them out changes nothing.
    const int n = int(r.linhas.size());
    QList<int> porCodigo(n);
    for (int i = 0; i < n; ++i)
        porCodigo[i] = i;
    std::sort(porCodigo.begin(), porCodigo.end(), [&](int x, int y) { return r.linhas.at(x).iCodEst < r.linhas.at(y).iCodEst; });
    QSqlQuery qAnt = Sql::Consulta(p.DBAUTO(),
                                   s("SELECT CODEST, SUM(QTD) FROM HIST_SAI WHERE DATA IS NOT NULL AND QTD > 0 AND DATA < ? "
                                     "GROUP BY CODEST ORDER BY CODEST"),
                                   {de});
    QSqlQuery qSai = Sql::Consulta(p.DBAUTO(),
                                   s("SELECT CODEST, DATA, QTD, COALESCE(VALLIQ, 0) FROM HIST_SAI WHERE QTD > 0 "
                                     "AND DATA BETWEEN ? AND ? ORDER BY CODEST, DATA, PROV, CODTAB"),
                                   {de, ate});
    QSqlQuery qEnt = Sql::Consulta(p.DBAUTO(),
                                   s("SELECT CM_COD_EST, COALESCE(CM_QTD_PEC, 0), COALESCE(CM_CUSTO_UNI, 0) FROM TAB_ITE_NF "
                                     "WHERE CM_COD_EST IS NOT NULL ORDER BY CM_COD_EST, CM_DAT_ENT, CM_COD_ITE"));
    bool temAnt = qAnt.next();
    bool temSai = qSai.next(), temEnt = qEnt.next();
    QList<TSaida> saidas;
    QList<TEntrada> entradas;
    for (int i = 0; i < n; ++i) {
        TLinha& l = r.linhas[porCodigo.at(i)];
        saidas.clear();
        entradas.clear();
        for (; temAnt && qAnt.value(0).toInt() <= l.iCodEst; temAnt = qAnt.next())
            if (qAnt.value(0).toInt() == l.iCodEst && qAnt.value(1).toDouble() > 0)
                saidas << TSaida{de.addDays(-1), qAnt.value(1).toDouble(), 0};
        for (; temSai && qSai.value(0).toInt() <= l.iCodEst; temSai = qSai.next())
            if (qSai.value(0).toInt() == l.iCodEst)
                saidas << TSaida{qSai.value(1).toDate(), qSai.value(2).toDouble(), qSai.value(3).toDouble()};
        for (; temEnt && qEnt.value(0).toInt() <= l.iCodEst; temEnt = qEnt.next())
            if (qEnt.value(0).toInt() == l.iCodEst)
                entradas << TEntrada{qEnt.value(1).toDouble(), qEnt.value(2).toDouble()};
        const TCaminho c = Caminha(saidas, entradas, de, ate);
        l.lucro = TCentavos::DeReais(c.dLucro);
        l.compras = TCentavos::DeReais(c.dCompras);
        if (progresso)
            progresso(i + 1, n);
    }
    // The totals in the list's order, as it shows them (a sum of quantities depends on its order).
    for (const TLinha& l : r.linhas) {
        r.dVendido += l.dVendido;
        r.vendas += l.vendas;
        r.lucro += l.lucro;
        r.compras += l.compras;
    }
    return r;
}

QList<TDetalhe> Detalhes(TDMPrincipal& p, int iCodEst, const QDate& de, const QDate& ate)
{
    QList<TDetalhe> r;
    QSqlQuery q = Sql::Consulta(
        p.DBAUTO(),
        s("SELECT H.PROV, H.NUM, H.QTD, H.DATA, V.CM_NOM_CLI, CAST(V.CM_DAT_VND AS DATE), O.CM_NOM_CLI, O.CM_DAT_SAI "
          "FROM HIST_SAI_TOT H LEFT JOIN TAB_VND_BAL V ON H.PROV = 'VENDA' AND V.CM_COD_VND = H.CODPAI "
          "LEFT JOIN TAB_CAD_OS O ON H.PROV = 'ORDEM DE SERVICO' AND O.CM_COD_OS = H.CODPAI "
          "WHERE H.CODEST = ? AND H.DATA BETWEEN ? AND ? AND H.PROV IN ('VENDA', 'ORDEM DE SERVICO', 'SAIDA MANUAL') "
          "ORDER BY H.DATA, H.PROV, H.CODTAB"),
        {iCodEst, de, ate});
    while (q.next()) {
        TDetalhe d;
        const QString prov = q.value(0).toString().trimmed();
        d.sNumero = q.value(1).toString();
        d.dQtd = q.value(2).toDouble();
        if (prov == s("VENDA")) {
            d.sTipo = s("VENDA BALCAO");
            d.sCliente = q.value(4).toString();
            d.data = q.value(5).toDate();
        } else if (prov == s("ORDEM DE SERVICO")) {
            d.sTipo = s("ORDEM DE SERVIÇO");
            d.sCliente = q.value(6).toString();
            d.data = q.value(7).toDateTime().date();
        } else {
            d.sTipo = d.sCliente = s("SAÍDA MANUAL");
            d.data = q.value(3).toDate();
        }
        r << d;
    }
    return r;
}

} // namespace LucroPC
