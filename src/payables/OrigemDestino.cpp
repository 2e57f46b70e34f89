#include "payables/OrigemDestino.h"

namespace OrigemDestino {

QString NomeSql(const QString& a, bool bCaixa)
{
    QString r = QStringLiteral(
                    "CASE TRIM(%1.CM_TIP_ORIG_DEST) "
                    " WHEN 'CLIENTE' THEN (SELECT CM_RAZ_SOC FROM TAB_CAD_CLI WHERE CM_COD_CLI = %1.CM_COD_CLI) "
                    " WHEN 'FORNECEDOR' THEN (SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = %1.CM_COD_FOR) "
                    " WHEN 'FUNCIONARIO' THEN (SELECT CM_NOM_FUN FROM TAB_CAD_FUN WHERE CM_COD_FUN = %1.CM_COD_FUN) "
                    " WHEN 'OUTRO' THEN (SELECT CM_DESCR FROM TAB_CAD_ORIG_DEST_CTA WHERE CM_COD_ORIG_DEST = %1.CM_COD_ORIG_DEST) "
                    " WHEN 'BANCO/CONTA' THEN (SELECT CM_NOME_CTA FROM TAB_CAD_BCO WHERE CM_COD_BCO = %1.CM_COD_BCO_ORIG_DEST) "
                    " WHEN 'SEGURADORA' THEN (SELECT CM_NOM_SEG FROM TAB_CAD_SEG WHERE CM_COD_SEG = %1.CM_COD_SEG) ")
                    .arg(a);
    if (bCaixa)
        r += QStringLiteral(" WHEN 'CAIXA' THEN (SELECT CM_DES_CXA FROM TAB_CAD_CXA WHERE CM_COD_CXA = %1.CM_COD_CXA) ").arg(a);
    return r + QStringLiteral("END");
}

} // namespace OrigemDestino
