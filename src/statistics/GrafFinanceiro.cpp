/*
 * Sums settled entries of `TAB_CONTAS` by month or by account type. `Serie` and `PorTipo` both
 * turn the year and period into dates through `periodoGraf` and let the database group the rows;
 * `Tabela` builds on two whole-year calls of `Serie`. Amounts are added as `TCentavos` and become
 * reais only in the title texts.
 */
#include "statistics/GrafFinanceiro.h"

#include "context/DMPrincipal.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "statistics/Estatistica.h"

#include <QDate>
#include <QSqlQuery>

namespace GrafFinanceiro {

namespace {

// Gives the codes for the SQL `IN` list. Entradas and Saidas are Receitas and Despesas plus one
// more type each, 9 and 10, so the two pairs of totals can differ for the same period.
QString tiposGraf(TGrupo g)
{
    switch (g) {
    case TGrupo::Entradas:
        return s("1, 9");
    case TGrupo::Saidas:
        return s("2, 3, 4, 5, 10");
    case TGrupo::Receitas:
        return s("1");
    case TGrupo::Despesas:
        return s("2, 3, 4, 5");
    }
    return {};
}

// The year and period as a range of posting dates [de, ate).
void periodoGraf(int iAno, int iPeriodo, QDate& de, QDate& ate)
{
    // The end date is excluded, so each period stops where the next begins and no month length is
    // needed. Period 14 gives month 12, and `addMonths` carries its end to 1 January of the next
    // year. Period 0 and numbers outside 1 to 14 take the whole year.
    if (iPeriodo == 1) {
        de = QDate(iAno, 1, 1);
        ate = QDate(iAno, 7, 1);
    } else if (iPeriodo == 2) {
        de = QDate(iAno, 7, 1);
        ate = QDate(iAno + 1, 1, 1);
    } else if (iPeriodo >= 3 && iPeriodo <= 14) {
        de = QDate(iAno, iPeriodo - 2, 1);
        ate = de.addMonths(1);
    } else {
        de = QDate(iAno, 1, 1);
        ate = QDate(iAno + 1, 1, 1);
    }
}

} // namespace

// The position in this list is the `iPeriodo` that `periodoGraf` expects, so both must change
// together: "Março" is at 5, and 5 - 2 gives month 3.
QStringList Periodos()
{
    return {s("Todos"), s("1 Semestre"), s("2 Semestre"), s("Janeiro"), s("Fevereiro"), s("Março"), s("Abril"), s("Maio"), s("Junho"),
            s("Julho"), s("Agosto"), s("Setembro"), s("Outubro"), s("Novembro"), s("Dezembro")};
}

// Returns months in calendar order, skipping those without entries, so a position in `meses` isn't
// a month number; use `iMes`. The total is added up from the same month sums, so it always matches
// them.
TSerie Serie(TDMPrincipal& p, TGrupo grupo, int iAno, int iPeriodo)
{
    QDate de, ate;
    periodoGraf(iAno, iPeriodo, de, ate);
    TSerie r;
    // The type codes are the code's own list, never a typed value.
    QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                s("SELECT EXTRACT(MONTH FROM CM_DAT_LANC), SUM(CM_VALOR_LAN) FROM TAB_CONTAS WHERE CM_STA_TUS = ? "
                                  "AND CM_COD_TIP_CTA IN (")
                                    + tiposGraf(grupo) + s(") AND CM_DAT_LANC >= ? AND CM_DAT_LANC < ? GROUP BY 1 ORDER BY 1"),
                                {Codigo(TStatusConta::Pago), de, ate});
    while (q.next()) {
        TMes m;
        m.iMes = q.value(0).toInt();
        m.sMes = Estatistica::Mes(m.iMes);
        m.total = TCentavos::DeColuna(q.value(1));
        r.total += m.total;
        r.meses << m;
    }
    return r;
}

// Unlike `Serie`, this has no filter on type: each type with settled entries in the period gets a
// slice, including types that have no label below.
QList<TFatia> PorTipo(TDMPrincipal& p, int iAno, int iPeriodo)
{
    QDate de, ate;
    periodoGraf(iAno, iPeriodo, de, ate);
    QList<TFatia> r;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                s("SELECT CM_COD_TIP_CTA, SUM(CM_VALOR_LAN) FROM TAB_CONTAS WHERE CM_STA_TUS = ? AND CM_DAT_LANC >= ? "
                                  "AND CM_DAT_LANC < ? GROUP BY 1 ORDER BY 1"),
                                {Codigo(TStatusConta::Pago), de, ate});
    while (q.next()) {
        TFatia f;
        f.iTipo = q.value(0).toInt();
        static const QHash<int, QString> rotulos{{1, s("RECEITAS")}, {2, s("DESP. FIXA")},       {3, s("DESP. VARIAVEL")},
                                                 {4, s("PESSOAS")},  {5, s("TRIBUTOS")},         {9, s("OUTRAS ENTRADAS")},
                                                 {10, s("OUTRAS SAÍDAS")}};
        // A type not in the map yields an empty label, but its slice and amount are kept.
        f.sRotulo = rotulos.value(f.iTipo);
        f.total = TCentavos::DeColuna(q.value(1));
        r << f;
    }
    return r;
}

QString TituloEntrXSai(TCentavos e, TCentavos sa)
{
    return s("ENTRADAS X SAÍDAS - TOTAL ENTRADAS: ") + Texto::FormatFloat(s("#,##0.00"), e.Reais()) + s("  -  TOTAL SAÍDAS: ")
           + Texto::FormatFloat(s("#,##0.00"), sa.Reais());
}

QString TituloRecXDesp(TCentavos r, TCentavos d)
{
    return s("RECEITAS X DESPESAS - TOTAL RECEITAS: ") + Texto::FormatFloat(s("#,##0.00"), r.Reais()) + s("  -  TOTAL DESPESAS: ")
           + Texto::FormatFloat(s("#,##0.00"), d.Reais());
}

// Places each month by number, so March goes to index 2. Months that `Serie` leaves out keep their
// initial value, which is why the array always has twelve usable rows.
std::array<TMesTabela, 12> Tabela(TDMPrincipal& p, int iAno)
{
    std::array<TMesTabela, 12> r{};
    for (const TMes& m : Serie(p, TGrupo::Receitas, iAno, 0).meses)
        r[m.iMes - 1].receitas = m.total;
    for (const TMes& m : Serie(p, TGrupo::Despesas, iAno, 0).meses)
        r[m.iMes - 1].despesas = m.total;
    return r;
}

} // namespace GrafFinanceiro
