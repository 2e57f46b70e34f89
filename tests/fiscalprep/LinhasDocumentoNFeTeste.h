#pragma once
// The lines of a document as a test compares them: each line (by CM_COD_ITE_DANFE) as its columns
// joined by "|", null "-", decimals with two places; only the lines of kind sTipo when given.
#include "support/Ambiente.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

inline QStringList LinhasDocumentoNFe(TTesteBanco& b, int iCodDanfe, const QString& sColunas, const QString& sTipo = QString())
{
    QSqlQuery q(b.dm->DBAUTO());
    QString sql = QStringLiteral("SELECT %1 FROM TAB_ITEM_DANFE WHERE CM_COD_DANFE = ?").arg(sColunas);
    if (!sTipo.isEmpty())
        sql += QStringLiteral(" AND CM_PC_SV = ?");
    q.prepare(sql + QStringLiteral(" ORDER BY CM_COD_ITE_DANFE"));
    q.addBindValue(iCodDanfe);
    if (!sTipo.isEmpty())
        q.addBindValue(sTipo);
    EXPECT_TRUE(q.exec()) << sql.toStdString();
    QStringList r;
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i) {
            const QVariant v = q.value(i);
            c << (v.isNull() ? QStringLiteral("-")
                             : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString().trimmed());
        }
        r << c.join(QLatin1Char('|'));
    }
    return r;
}
