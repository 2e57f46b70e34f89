#pragma once
// The PIS/COFINS summary of the NF-e and NFC-e issued and authorised in a period, grouped by
// situation code and rate. An item counts once however many authorised batch rows its note has;
// an item without both situation codes stays out.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace ResumoPisCofins {
// One row per group: CM_CST_PIS, ALQPIS, BCPIS, TOTPIS, BCPISST, TOTPISST, CM_CST_COFINS,
// ALQCOFINS, BCCOFINS, TOTCOFINS, BCCOFINSST, TOTCOFINSST, TOTALNF.
QList<QVariantMap> Linhas(const QSqlDatabase& db, const QDate& dIni, const QDate& dFim);
} // namespace ResumoPisCofins
