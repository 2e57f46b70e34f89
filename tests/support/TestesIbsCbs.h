#pragma once
// The CBS rate the tests' world has for 2027 and 2028 (the Senate's reference rate is typed by the
// shop, never shipped): 8,8 %, in ten-thousandths of a percent, and the tests' databases given it
// as the rates window would.
#include "taxes/IbsCbs.h"

#include <QSqlDatabase>

namespace TestesIbsCbs {

inline constexpr qint64 kCbs = 88000;

inline void DigitaCbs(const QSqlDatabase& db)
{
    for (int ano : {2027, 2028})
        if (std::optional<IbsCbs::TAliquotasAno> a = IbsCbs::AliquotasDoAno(db, ano)) {
            a->cbs = kCbs;
            IbsCbs::GravaAliquotas(db, *a);
        }
}

} // namespace TestesIbsCbs
