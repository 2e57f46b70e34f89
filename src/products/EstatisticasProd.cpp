/*
 * Supplies the figures and texts for a product's movement: the year list, exits summed by month
 * and expected purchase entries. These are free functions without shared state; the queries return
 * plain lists, and TextoPrevisao turns the list from PrevisoesEntrada into the notice.
 */
#include "products/EstatisticasProd.h"

#include "database/Sql.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>

QStringList EstatisticasProd::Anos(int iAnoAtual)
{
    QStringList r;
    // Both ends are included: for 2024 the list runs from 2000 to 2025. A current year before 1999
    // gives an empty list.
    for (int a = 2000; a <= iAnoAtual + 1; ++a)
        r << QString::number(a);
    return r;
}

int EstatisticasProd::Ano(const QString& sTexto)
{
    bool ok = false;
    const int a = sTexto.trimmed().toInt(&ok);
    return ok ? a : 2015;
}

QString EstatisticasProd::MesAbreviado(int iMes)
{
    static const char* const meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    // The range test guards the array index; a month outside 1 to 12 gives an empty text.
    return iMes >= 1 && iMes <= 12 ? QString::fromLatin1(meses[iMes - 1]) : QString();
}

// The range is half open: for 2024 it runs from 1 January 2024 up to, but not including, 1 January
// 2025, so an exit with a time on 31 December still counts.
QList<TSaidaMes> EstatisticasProd::SaidasPorMes(TDMPrincipal& principal, int iCodEst, int iAno)
{
    // The year as a date range, so the statement compares the view's dates as they are.
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT EXTRACT(MONTH FROM DATA) AS MESRET, SUM(QTD) AS QUANTIDADE_VENDIDA "
                                               "FROM HIST_SAI_TOT WHERE CODEST = ? AND DATA >= ? AND DATA < ? "
                                               "GROUP BY 1 ORDER BY 1"),
                                {iCodEst, QDate(iAno, 1, 1), QDate(iAno + 1, 1, 1)});
    QList<TSaidaMes> r;
    while (q.next()) {
        TSaidaMes m;
        m.iMes = q.value(0).toInt();
        m.sMes = MesAbreviado(m.iMes);
        m.dQtd = q.value(1).toDouble();
        r << m;
    }
    return r;
}

QList<TPrevisaoEntrada> EstatisticasProd::PrevisoesEntrada(TDMPrincipal& principal, int iCodEst)
{
    QSqlQuery q = Sql::Consulta(principal.DBAUTO(),
                                QStringLiteral("SELECT P.CM_DAT_PREV, I.CM_QTD_PEC, P.CM_FOR_NEC FROM TAB_ITE_PED I "
                                               "JOIN TAB_CAD_PED P ON P.CM_COD_PED = I.CM_COD_PED "
                                               "WHERE I.CM_COD_EST = ? AND P.CM_DAT_PREV IS NOT NULL "
                                               "ORDER BY P.CM_DAT_PREV, I.CM_COD_ITE_PED"),
                                {iCodEst});
    QList<TPrevisaoEntrada> r;
    while (q.next())
        r << TPrevisaoEntrada{q.value(0).toDate(), q.value(1).toDouble(), q.value(2).toString().trimmed()};
    return r;
}

QString EstatisticasProd::TextoPrevisao(const QList<TPrevisaoEntrada>& previsoes)
{
    if (previsoes.isEmpty())
        return {};
    // "DATA" and its ten spaces take 14 characters, as a date and its four spaces do, so the
    // columns line up in a fixed-width font.
    QString t = QStringLiteral("PREVISÃO DE ENTRADA\rDATA          QUANTIDADE\r");
    // Fifteen significant digits keep large quantities out of exponent form: 1000000 stays
    // "1000000", where the default precision would give "1e+06". 12.5 is shown as "12,5".
    for (const TPrevisaoEntrada& p : previsoes)
        t += p.data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("    ") + QString::number(p.dQtd, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('\r');
    return t;
}
