// The loopback authority's IBS/CBS checks take their days and rates from the calendar of what is
// in force, as the program does: the groups required by regime from their rules' days, the rates
// the law fixes with the texts of their rows, and a day an installation moved.
#include "support/Ambiente.h"
#include "support/IbsCbsAutoridade.h"

#include <gtest/gtest.h>

namespace {

// A note of one item of R$ 100,00, of the regime and day given, with the group at those rates
// (ten-thousandths as the layout writes them, "0.1000") or without it.
QByteArray notaAutoridadeIbsCbs(int crt, const char* dhEmi, const char* pUF = nullptr, const char* pMun = "0.0500",
                                const char* pCbs = "8.8000")
{
    QByteArray grupo;
    if (pUF)
        grupo = QByteArray("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vBC>100.00</vBC><gIBSUF><pIBSUF>") + pUF
                + "</pIBSUF><vIBSUF>0.00</vIBSUF></gIBSUF><gIBSMun><pIBSMun>" + pMun
                + "</pIBSMun><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>0.00</vIBS><gCBS><pCBS>" + pCbs
                + "</pCBS><vCBS>0.00</vCBS></gCBS></gIBSCBS></IBSCBS>";
    return QByteArray("<NFe><infNFe><ide><mod>55</mod><dhEmi>") + dhEmi + "T10:00:00-03:00</dhEmi></ide><emit><CRT>"
           + QByteArray::number(crt) + "</CRT></emit><det nItem=\"1\"><prod><vProd>100.00</vProd></prod><imposto>" + grupo
           + "</imposto></det></infNFe></NFe>";
}

TEST(AutoridadeIbsCbs, TheGroupsAndRatesAreCheckedOnTheCalendarsDays)
{
    const TTesteInstalacao inst;
    const struct {
        QByteArray nota;
        int cStat;
        const char* motivo;
    } casos[] = {
        {notaAutoridadeIbsCbs(3, "2026-06-01"), 1115, "IBS/CBS não informado"},
        {notaAutoridadeIbsCbs(1, "2026-12-31"), 0, ""},  // the Simples Nacional's day is not come
        {notaAutoridadeIbsCbs(1, "2027-01-03"), 0, ""},  // the first working days of 2027 still without it
        {notaAutoridadeIbsCbs(1, "2027-01-04"), 1115, "IBS/CBS não informado"},
        {notaAutoridadeIbsCbs(3, "2026-06-01", "0.0500", "0.0000", "0.9000"), 1026, "IBS da UF deve ser 0,1 % em 2026"},
        {notaAutoridadeIbsCbs(3, "2026-06-01", "0.1000", "0.0500", "0.9000"), 1036, "IBS do Município deve ser 0 % em 2026"},
        {notaAutoridadeIbsCbs(3, "2026-06-01", "0.1000", "0.0000", "0.8000"), 1037, "CBS deve ser 0,9 % em 2026"},
        {notaAutoridadeIbsCbs(3, "2028-03-01", "0.1000"), 1027, "IBS da UF e do Município devem ser 0,05 % em 2027 e 2028"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nota.toStdString());
        const IbsCbsAutoridade::Recusa r = IbsCbsAutoridade::Confere(c.nota, {});
        EXPECT_EQ(r.cStat, c.cStat) << r.motivo.toStdString();
        if (c.cStat != 0)
            EXPECT_TRUE(r.motivo.startsWith(QByteArray("Rejeição: ") + c.motivo)) << r.motivo.toStdString();
    }

    // The authority moved the Simples Nacional's day (an installation's calendar says so): the
    // note of January goes without the group, the one of the new day does not.
    inst.Escreve(QStringLiteral("Calendario.csv"), "regra;documento;de;ate;ambiente;valor;fonte\n"
                                                   "ibscbs.grupo.exigido.simples;NFe;2027-01-04;2027-06-30;;0;ato que adiou\n");
    EXPECT_EQ(IbsCbsAutoridade::Confere(notaAutoridadeIbsCbs(1, "2027-01-04"), {}).cStat, 0);
    EXPECT_EQ(IbsCbsAutoridade::Confere(notaAutoridadeIbsCbs(1, "2027-07-01"), {}).cStat, 1115);
}

} // namespace
