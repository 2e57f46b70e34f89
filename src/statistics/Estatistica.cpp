/*
 * Totals a year's service orders or counter sales by month and keeps the rules of the status boxes
 * that filter them. The Alterna functions edit a TFiltro, Normaliza settles it, Calcula turns it
 * into one grouped query, and Titulo words the total from the result. Normaliza has to run before
 * Calcula, because a filter with "Todas" off and nothing ticked would produce an empty IN list.
 */
#include "statistics/Estatistica.h"

#include "context/DMPrincipal.h"
#include "core/StatusDocumento.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>

namespace Estatistica {

// The index is the position of the box and must stay in step with Rotulo; outside 0 to 5 both
// return an empty text.
QString Status(int i)
{
    static const TStatusDocumento v[] = {TStatusDocumento::Caixa,    TStatusDocumento::EmAberto, TStatusDocumento::Carteira,
                                         TStatusDocumento::Faturada, TStatusDocumento::Quitada,  TStatusDocumento::Cancelada};
    return i >= 0 && i < kStatus ? Codigo(v[i]) : QString();
}

QString Rotulo(int i)
{
    static const char* const v[] = {"No Caixa", "Em Aberto", "Em Carteira", "Faturadas", "Quitadas", "Canceladas"};
    return i >= 0 && i < kStatus ? s(v[i]) : QString();
}

QString Mes(int iMes)
{
    static const char* const v[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    return iMes >= 1 && iMes <= 12 ? s(v[iMes - 1]) : QString();
}

void AlternaStatus(TFiltro& f, int i)
{
    if (i < 0 || i >= kStatus)
        return;
    f.status[i] = !f.status[i];
    // Unticking one box ends "Todas"; ticking the sixth again does not restore it here, Normaliza
    // does that.
    if (!f.status[i])
        f.bTodas = false;
}

void AlternaTodas(TFiltro& f)
{
    // Switching "Todas" off leaves the boxes as they are, so with all six ticked the next
    // Normaliza switches it on again.
    f.bTodas = !f.bTodas;
    if (f.bTodas)
        f.status.fill(true);
}

bool Normaliza(TFiltro& f)
{
    const int marcados = int(std::count(f.status.begin(), f.status.end(), true));
    if (!f.bTodas && marcados == kStatus)
        f.bTodas = true;
    if (!f.bTodas && marcados == 0) {
        f.bTodas = true;
        f.status.fill(true);
        return true;
    }
    return false;
}

QString TextoStatus(const TFiltro& f)
{
    if (f.bTodas)
        return s("Todas");
    QString r;
    for (int i = 0; i < kStatus; ++i)
        if (f.status[i])
            r += Rotulo(i) + s("; ");
    return r;
}

TResultado Calcula(TDMPrincipal& p, const TFiltro& f)
{
    const bool bOS = f.doc == TDoc::OS;
    // The chosen column serves both the year range and the month grouping. Orders with no exit
    // date drop out when that column is CM_DAT_SAI.
    const QString data = bOS ? (f.bSaida ? s("CM_DAT_SAI") : s("CM_DAT_ENT")) : s("CM_DAT_VND");
    // The year as a range of the date column, which an index can walk.
    QVariantList v{bOS ? s("OS") : s("VENDA"), QDate(f.iAno, 1, 1), QDate(f.iAno + 1, 1, 1)};
    // The marks follow the order of the values in v: kind, first day of the year, first day of the
    // next. The end is exclusive, so a time late on 31 December still counts.
    QString onde = (bOS ? s("CM_TIP = ?") : s("CM_TIPO = ?")) + s(" AND ") + data + s(" >= ? AND ") + data + s(" < ?");
    if (!f.bTodas) {
        QStringList marcas;
        for (int i = 0; i < kStatus; ++i)
            if (f.status[i]) {
                // Mark and value are added together; two ticked statuses give "IN (?, ?)" and five
                // bound values.
                marcas << s("?");
                v << Status(i);
            }
        onde += s(" AND CM_STA_TUS IN (") + marcas.join(s(", ")) + s(")");
    }
    const QString tabela = bOS ? s("TAB_CAD_OS") : s("TAB_VND_BAL");
    TResultado r;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(),
                                s("SELECT EXTRACT(MONTH FROM ") + data + s("), COUNT(*), SUM(CM_VAL_TOT) FROM ") + tabela + s(" WHERE ")
                                    + onde + s(" GROUP BY 1 ORDER BY 1"),
                                v);
    while (q.next()) {
        TMes m;
        m.iMes = q.value(0).toInt();
        m.sMes = Mes(m.iMes);
        const qint64 n = q.value(1).toLongLong();
        const TCentavos valor = TCentavos::DeColuna(q.value(2));
        // The bar shows one measure, while the result adds up both so that Titulo can pick either.
        m.dTotal = f.bValor ? valor.Reais() : double(n);
        r.iQtd += n;
        r.valor += valor;
        r.meses << m;
    }
    // These orders have no exit date to place them in a year, so the entry date does it. The
    // ticked statuses do not restrict this count.
    if (bOS && f.bSaida)
        r.iSemSaida = Sql::Primeiro(p.DBAUTO(),
                                    s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_TIP = 'OS' AND CM_DAT_ENT >= ? AND CM_DAT_ENT < ? AND "
                                      "CM_DAT_SAI IS NULL"),
                                    {QDate(f.iAno, 1, 1), QDate(f.iAno + 1, 1, 1)})
                          .toInt();
    return r;
}

QString Titulo(const TFiltro& f, const TResultado& r)
{
    const bool bOS = f.doc == TDoc::OS;
    if (!f.bValor)
        return (bOS ? s("QUANTIDADE DE ORDENS DE SERVIÇO/MÊS - TOTAL: ") : s("QUANTIDADE DE VENDAS/MÊS - TOTAL: "))
               + QString::number(r.iQtd);
    return bOS ? s("VALOR EM ORDENS DE SERVIÇO/MÊS - TOTAL: ") + Texto::FormatFloat(s("#,##0.00"), r.valor.Reais())
               : s("VALOR EM VENDAS/MÊS - TOTAL: ") + Texto::FormatFloat(s("####0.00"), r.valor.Reais());
}

} // namespace Estatistica
