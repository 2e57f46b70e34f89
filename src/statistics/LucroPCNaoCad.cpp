/*
 * Lists the service-order and counter-sale lines that carry no product key, and sums them while
 * reading. One statement joins both sources under a shared column order, so a single loop fills
 * every line by position.
 */
#include "statistics/LucroPCNaoCad.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"

#include <QSqlQuery>

namespace LucroPCNaoCad {

TResultado Calcula(TDMPrincipal& p, const QDate& de, const QDate& ate, bool bZero)
{
    // The cost condition goes onto each half of the union; on one half only, the other would still
    // list lines of zero cost.
    const QString custo = bZero ? QString() : s(" AND COALESCE(L.CM_VAL_CMP, 0) > 0");
    const QString sql =
        s("SELECT L.CM_QTD_POS, L.CM_UNI_PEC, L.CM_DES_PEC, L.CM_VAL_UNI, L.CM_VAL_LIQ, COALESCE(L.CM_VAL_CMP, 0), "
          "COALESCE(L.CM_TOT_CMP, 0), CAST('ORDEM DE SERVIÇO ' AS VARCHAR(20)), O.CM_NUM_OS FROM TAB_PEC_OS L "
          "JOIN TAB_CAD_OS O ON O.CM_COD_OS = L.CM_COD_OS WHERE COALESCE(L.CM_COD_EST, -1) = -1 AND L.CM_TIP = 'OS' "
          "AND O.CM_DAT_SAI BETWEEN ? AND ?")
        + custo
        + s(" UNION ALL SELECT L.CM_QTD_ITE, L.CM_UNI_ADE, L.CM_DES_ITE, L.CM_VAL_UNI, L.CM_VAL_LIQ, COALESCE(L.CM_VAL_CMP, 0), "
            "COALESCE(L.CM_TOT_CMP, 0), CAST('VENDA ' AS VARCHAR(20)), V.CM_NUM_ORC FROM TAB_ITE_VND L "
            "JOIN TAB_VND_BAL V ON V.CM_COD_VND = L.CM_COD_VND WHERE COALESCE(L.CM_COD_EST, -1) = -1 AND L.CM_TIP = 'VD' "
            "AND V.CM_DAT_VND >= ? AND V.CM_DAT_VND < ?")
        + custo;
    TResultado r;
    // Sales are taken up to but not including midnight after ate: for 1 to 31 March, from 1 March
    // 00:00 to before 1 April 00:00, so a sale at 18:00 on the 31st counts.
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, {de, ate, QDateTime(de, QTime(0, 0)), QDateTime(ate.addDays(1), QTime(0, 0))});
    while (q.next()) {
        TLinha l;
        l.dQtd = q.value(0).toDouble();
        l.sUnidade = q.value(1).toString();
        l.sDescricao = q.value(2).toString();
        l.venda = TCentavos::DeColuna(q.value(3));
        l.bSemLiquido = q.value(4).isNull();
        l.totVnd = TCentavos::DeColuna(q.value(4));
        l.compra = TCentavos::DeColuna(q.value(5));
        l.totCmp = TCentavos::DeColuna(q.value(6));
        l.lucro = l.totVnd - l.totCmp;
        l.sTipo = q.value(7).toString();
        l.iNumero = q.value(8).toInt();
        // The cost is summed even for a line without a net value, so lucro need not equal vendas
        // less compras.
        r.compras += l.totCmp;
        if (!l.bSemLiquido) {
            r.vendas += l.totVnd;
            r.lucro += l.lucro;
        }
        r.linhas << l;
    }
    return r;
}

} // namespace LucroPCNaoCad
