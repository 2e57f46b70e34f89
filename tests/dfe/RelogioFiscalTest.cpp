// The fiscal clock: an instant as the shop's state shows it, the same whatever zone the computer
// runs in, at the edges of a day and of a month; a peer's written time kept as written; the
// offset typed by hand the user's. And the NF-e written with it: emission and receipt in one zone.
#include "dfe/NFeExemplo.h"
#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/nfe/NFeW.h"
#include "support/FusoDoProcesso.h"

#include <gtest/gtest.h>

using namespace zvAuxiliar;

namespace {

QDateTime relogio(int a, int m, int d, int h, int mi)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi));
}

// The global settings as the program starts (the system's mode), put back after.
class RelogioFiscal : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_anterior.Assign(TimeZoneConfGlobal());
        TimeZoneConfGlobal().Assign(TTimeZoneConf());
    }
    void TearDown() override { TimeZoneConfGlobal().Assign(m_anterior); }

private:
    TTimeZoneConf m_anterior;
};

} // namespace

TEST_F(RelogioFiscal, AnInstantIsTheStatesClockInEveryZoneAtTheEdges)
{
    const struct {
        const char* uf;
        const char* instante; // as an authority or a clock in UTC would give it
        QDateTime esperado;
    } casos[] = {
        {"SP", "2027-01-01T02:30:00Z", relogio(2026, 12, 31, 23, 30)},      // last evening of the year
        {"SP", "2027-01-01T03:30:00Z", relogio(2027, 1, 1, 0, 30)},         // first night of the next
        {"SP", "2026-12-31T21:50:00-03:00", relogio(2026, 12, 31, 21, 50)}, // an evening voiding
        {"RJ", "2026-07-01T01:00:00+00:00", relogio(2026, 6, 30, 22, 0)},
        {"AM", "2026-07-01T03:30:00Z", relogio(2026, 6, 30, 23, 30)},       // -04:00
        {"AC", "2026-03-01T04:30:00Z", relogio(2026, 2, 28, 23, 30)},       // -05:00
        {"SP", "2018-01-01T01:30:00Z", relogio(2017, 12, 31, 23, 30)},      // the last summer's -02:00
    };
    for (const char* zona : kFusosDeTeste) {
        TFusoDoProcesso fuso(zona);
        for (const auto& c : casos) {
            const QDateTime instante = QDateTime::fromString(QString::fromLatin1(c.instante), Qt::ISODate);
            EXPECT_EQ(HoraFiscal(QString::fromLatin1(c.uf), instante), c.esperado) << zona << " " << c.instante;
            // The same instant as the computer's own clock gives it (local time of the zone).
            EXPECT_EQ(HoraFiscal(QString::fromLatin1(c.uf), instante.toLocalTime()), c.esperado) << zona << " " << c.instante;
            EXPECT_EQ(HoraFiscalEscrita(QString::fromLatin1(c.uf), QString::fromLatin1(c.instante)), c.esperado)
                << zona << " " << c.instante;
        }
        // A value a reader took without its offset is a wall-clock time already: kept as it stands.
        EXPECT_EQ(HoraFiscalEscrita(QStringLiteral("SP"), relogio(2026, 12, 31, 21, 50)), relogio(2026, 12, 31, 21, 50)) << zona;
        EXPECT_EQ(HoraFiscalEscrita(QStringLiteral("SP"), QStringLiteral("2026-12-31T21:50:00")), relogio(2026, 12, 31, 21, 50))
            << zona;
        EXPECT_FALSE(HoraFiscalEscrita(QStringLiteral("SP"), QStringLiteral("31/12/2026")).isValid()) << zona;
        EXPECT_EQ(FusoFiscal(QStringLiteral("SP"), relogio(2026, 12, 31, 23, 30)), QStringLiteral("-03:00")) << zona;
    }
}

TEST_F(RelogioFiscal, AnOffsetSetByHandIsTheUsers)
{
    TFusoDoProcesso fuso("Asia/Tokyo");
    TimeZoneConfGlobal().setModoDeteccao(TTimeZoneModoDeteccao::tzManual);
    TimeZoneConfGlobal().setTimeZoneStr(QStringLiteral("-05:00"));
    const QDateTime instante = QDateTime::fromString(QStringLiteral("2027-01-01T04:30:00Z"), Qt::ISODate);
    EXPECT_EQ(FusoFiscal(QStringLiteral("SP"), instante), QStringLiteral("-05:00"));
    EXPECT_EQ(HoraFiscal(QStringLiteral("SP"), instante), relogio(2026, 12, 31, 23, 30));
}

// The document's emission, exit and receipt written in the state's offset by a computer in any
// zone: the key's year and month, the DANFE's emission and protocol all read one clock.
TEST_F(RelogioFiscal, TheNFeCarriesTheStatesOffsetInEveryZone)
{
    for (const char* zona : kFusosDeTeste) {
        TFusoDoProcesso fuso(zona);
        TNFe nfe = NFeExemplo();
        nfe.Ide.dEmi = ZvUtil::DateTimeToDays(relogio(2026, 12, 31, 23, 30));
        nfe.Ide.dSaiEnt = ZvUtil::DateTimeToDays(relogio(2027, 1, 1, 0, 30));
        TProcNFe& p = nfe.procNFe;
        p.tpAmb = TpcnTipoAmbiente::taProducao;
        p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
        p.dhRecbto = ZvUtil::DateTimeToDays(QDateTime(QDate(2026, 12, 31), QTime(23, 30, 5)));
        p.nProt = QStringLiteral("135260000000001");
        p.cStat = 100;
        TNFeW w(nfe);
        w.GerarXml();
        p.chNFe = nfe.infNFe.ID.mid(3);
        TNFeW w2(nfe);
        w2.GerarXml();
        const QString xml = w2.Gerador().ArquivoFormatoXML;
        EXPECT_TRUE(xml.contains(QStringLiteral("<dhEmi>2026-12-31T23:30:00-03:00</dhEmi>"))) << zona;
        EXPECT_TRUE(xml.contains(QStringLiteral("<dhSaiEnt>2027-01-01T00:30:00-03:00</dhSaiEnt>"))) << zona;
        EXPECT_TRUE(xml.contains(QStringLiteral("<dhRecbto>2026-12-31T23:30:05-03:00</dhRecbto>"))) << zona;
        EXPECT_EQ(nfe.infNFe.ID.mid(5, 4), QStringLiteral("2612")) << zona; // cUF, then AAMM
    }
}
