#pragma once
// The lines of a document as a test compares them: each line (by CM_COD_ITE_DANFE) as its columns
// joined by "|", null "-", decimals with two places; only the lines of kind sTipo when given.
#include "support/FixturaNFeVenda.h"

#include <QStringList>

inline QStringList LinhasDocumentoNFe(TTesteBanco& b, int iCodDanfe, const QString& sColunas, const QString& sTipo = QString())
{
    QString sql = QStringLiteral("SELECT %1 FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ?").arg(sColunas);
    QVariantList valores{iCodDanfe};
    if (!sTipo.isEmpty()) {
        sql += QStringLiteral(" AND CM_PC_SV = ?");
        valores << sTipo;
    }
    return FixturaNFeVenda::Linhas(b, sql + QStringLiteral(" ORDER BY CM_COD_ITE_DANFE"), valores);
}
