#pragma once
// The CBS rate the tests' world has for 2027 and 2028: 8,8 %, in ten-thousandths of a percent, and
// the tests' databases given the reference rate it comes from (8,8 plus the calendar's reduction)
// as the rates window would (a test of the shipped figure leaves it out); likewise the Simples
// Nacional's rates its accountant gives.
#include "taxes/IbsCbs.h"
#include "taxes/IbsCbsSimples.h"

#include <QSqlDatabase>

namespace TestesIbsCbs {

inline constexpr qint64 kCbs = 88000;

inline void DigitaCbs(const QSqlDatabase& db)
{
    for (int ano : {2027, 2028})
        if (std::optional<IbsCbs::TAliquotasAno> a = IbsCbs::AliquotasDoAno(db, ano)) {
            a->referencia = kCbs + (kCbs - IbsCbs::CbsDaReferencia(kCbs, QDate(ano, 1, 1)).value_or(kCbs));
            IbsCbs::GravaAliquotas(db, *a);
        }
}

// The Simples Nacional's effective rates the tests' accountant gives (gTribSN): IBS 0,5 %, CBS 4 %,
// without the regular IBS/CBS regime, as the settings window would write them.
inline constexpr qint64 kIbsSN = 5000;
inline constexpr qint64 kCbsSN = 40000;

inline void DigitaSimples(const QSqlDatabase& db, const QString& sTpRegime = QString())
{
    IbsCbsSimples::Grava(db, IbsCbsSimples::TConfig{sTpRegime, kIbsSN, kCbsSN});
}

} // namespace TestesIbsCbs
