#include "purchasing/IncluiProdPedido.h"

#include "core/Utf8.h"
#include "database/SqlLinhas.h"
#include "context/DMPrincipal.h"
#include "context/FiltroLike.h"

#include <QStringList>

namespace IncluiProdPedido {

namespace {
const char* const kColunasOrdemInclusao[] = {"CM_DES_PROD", "CM_QTD_EST", "CM_QTD_DSP", "CM_ENT_EST", "CM_SAI_EST",
                                             "CM_VAL_CMP",  "CM_VAL_VND", "CM_COD_AUT", "CM_COD_FOR", "CM_VAL_CUST"};
} // namespace

QStringList Ordens()
{
    return {s("Descrição"),    s("Qtd. Estoque"), s("Qtd. Disp."), s("Entradas"),        s("Saidas"),
            s("Valor compra"), s("Valor venda"),  s("Cód. Loja"),  s("Cód. Fabricante"), s("Valor Custo")};
}

QList<QVariantMap> Consulta(TDMPrincipal& dm, const TFiltroInclusao& f)
{
    QString sql = s("SELECT P.*, FB.CM_DES_FAB AS FABRICANTE, G.CM_DES_GRP AS GRUPO, SG.CM_DES_SUB AS SUBGRUPO FROM TAB_CAD_PROD P "
                    "LEFT JOIN TAB_CAD_FAB FB ON FB.CM_COD_FAB = P.CM_COD_FAB "
                    "LEFT JOIN TAB_GRP_PROD G ON G.CM_COD_GRP = P.CM_COD_GRP "
                    "LEFT JOIN TAB_SUB_GRP SG ON SG.CM_COD_SUB = P.CM_COD_SUB AND P.CM_COD_GRP IS NOT NULL WHERE 1 = 1");
    QVariantList v;
    if (f.iCodFor > 0) {
        sql += s(" AND EXISTS (SELECT 1 FROM TAB_FOR_NEC_PROD X WHERE X.CM_COD_EST = P.CM_COD_EST AND X.CM_COD_FOR = ?)");
        v << f.iCodFor;
    }
    const QString qtd = f.bUsaDisponivel ? s("P.CM_QTD_DSP") : s("P.CM_QTD_EST");
    switch (f.estoque) {
    case TFiltroInclusao::TEstoque::Todos: break;
    case TFiltroInclusao::TEstoque::Disponivel: sql += s(" AND %1 > 0").arg(qtd); break;
    case TFiltroInclusao::TEstoque::Acabando: sql += s(" AND %1 <= P.CM_MIN_EST AND %1 > 0").arg(qtd); break;
    case TFiltroInclusao::TEstoque::EmFalta: sql += s(" AND %1 <= 0").arg(qtd); break;
    }
    if (!f.bInativos)
        sql += s(" AND (P.CM_STA_TUS IS NULL OR P.CM_STA_TUS <> 'IN')");
    if (f.bSoComMinimo)
        sql += s(" AND P.CM_MIN_EST > 0");
    if (!f.sPesquisa.isEmpty()) {
        const QString padrao = f.bTem ? FiltroLike::Contem(f.sPesquisa) : f.sPesquisa + QLatin1Char('%');
        QStringList ou;
        for (const char* c : {"CM_DES_PROD", "CM_COD_ORG", "CM_COD_AUT", "CM_COD_FOR", "CM_COD_AUT_LMP", "CM_COD_FOR_LMP", "CM_COD_BAR"}) {
            ou << s("P.%1 LIKE %2%3").arg(QLatin1String(c), FiltroLike::kParametro, f.bTem ? FiltroLike::kEscape : QString());
            v << padrao;
        }
        sql += s(" AND (") + ou.join(s(" OR ")) + QLatin1Char(')');
    }
    if (!f.sAplicacao.isEmpty()) {
        sql += s(" AND P.CM_APL_ICA LIKE ") + FiltroLike::kParametro + FiltroLike::kEscape;
        v << FiltroLike::Contem(f.sAplicacao);
    }
    if (f.iCodFab > 0) {
        sql += s(" AND P.CM_COD_FAB = ?");
        v << f.iCodFab;
    }
    if (f.iCodGrp > 0) {
        sql += s(" AND P.CM_COD_GRP = ?");
        v << f.iCodGrp;
        if (f.iCodSub > 0) {
            sql += s(" AND P.CM_COD_SUB = ?");
            v << f.iCodSub;
        }
    }
    const int iOrdem = f.iOrdem >= 0 && f.iOrdem < int(std::size(kColunasOrdemInclusao)) ? f.iOrdem : 0;
    sql += s(" ORDER BY P.") + QLatin1String(kColunasOrdemInclusao[iOrdem]);
    return Sql::Linhas(dm.DBAUTO(), sql, v);
}

} // namespace IncluiProdPedido
