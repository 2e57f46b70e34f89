// State codes and abbreviations, and the UTC offsets of fiscal date-times: from the system, from
// the state's rule (daylight saving as Brazil kept it until 2019) or from the manual setting.
#include "dfe/core/Estados.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zvAuxiliar;

namespace {

// Each test leaves the shared setting as the program starts with it.
struct ModoFuso
{
    // The mode goes into the one object that TimeZoneConfGlobal() hands out, so it holds for every
    // offset asked for while the guard lives. The destructor also runs when an ASSERT leaves the
    // test early. The previous mode is not remembered: the guard ends in tzSistema whatever was
    // set before it.
    explicit ModoFuso(TTimeZoneModoDeteccao m) { TimeZoneConfGlobal().setModoDeteccao(m); }
    ~ModoFuso() { TimeZoneConfGlobal().setModoDeteccao(TTimeZoneModoDeteccao::tzSistema); }
};

// Noon by default keeps a date clear of the midnight boundaries; the tests that probe those pass
// the hour or build the QDateTime themselves.
QDateTime em(int a, int m, int d, int h = 12)
{
    return QDateTime(QDate(a, m, d), QTime(h, 0));
}

} // namespace

TEST(Estados, CodesAndAbbreviations)
{
    const struct
    {
        const char* sigla;
        int codigo;
    } ibge[] = {{"RO", 11}, {"AC", 12}, {"AM", 13}, {"RR", 14}, {"PA", 15}, {"AP", 16}, {"TO", 17},
                {"MA", 21}, {"PI", 22}, {"CE", 23}, {"RN", 24}, {"PB", 25}, {"PE", 26}, {"AL", 27},
                {"SE", 28}, {"BA", 29}, {"MG", 31}, {"ES", 32}, {"RJ", 33}, {"SP", 35}, {"PR", 41},
                {"SC", 42}, {"RS", 43}, {"MS", 50}, {"MT", 51}, {"GO", 52}, {"DF", 53}};
    // Both directions are checked for each row, so a code swapped between two states fails even if
    // it is valid in itself.
    for (const auto& e : ibge) {
        EXPECT_EQ(CodigoUFParaSigla(e.codigo), QString::fromLatin1(e.sigla));
        EXPECT_EQ(SiglaParaCodigoUF(QString::fromLatin1(e.sigla)), e.codigo);
        EXPECT_TRUE(CodigoUFValido(e.codigo));
        EXPECT_TRUE(SiglaUFValida(QString::fromLatin1(e.sigla)));
    }
    // 91 and 90 read as DF, while DF itself goes back to 53, so code to abbreviation to code is
    // not a round trip for these two.
    EXPECT_EQ(CodigoUFParaSigla(91), QStringLiteral("DF"));
    EXPECT_EQ(CodigoUFParaSigla(90), QStringLiteral("DF"));
    EXPECT_EQ(CodigoUFParaSigla(99), QString());
    // EX is accepted by SiglaUFValida below yet has no code, so a result of 0 does not by itself
    // mean an invalid abbreviation.
    EXPECT_EQ(SiglaParaCodigoUF(QStringLiteral("EX")), 0);
    // The lookup is case-sensitive: SP gives 35, sp gives 0.
    EXPECT_EQ(SiglaParaCodigoUF(QStringLiteral("sp")), 0);
    EXPECT_TRUE(SiglaUFValida(QStringLiteral("EX")));
    EXPECT_FALSE(SiglaUFValida(QStringLiteral("XX")));
    EXPECT_TRUE(CodigoUFValido(91));
    EXPECT_FALSE(CodigoUFValido(0));
    // 36 falls in the gap between 35 and 41, so validity is membership of the list and not a range
    // test.
    EXPECT_FALSE(CodigoUFValido(36));
}

TEST(Estados, CalendarOfDaylightSaving)
{
    // Easter by Gauss's rule, including the years its exceptions correct.
    EXPECT_EQ(DataPascoa(2017), QDate(2017, 4, 16));
    EXPECT_EQ(DataPascoa(2018), QDate(2018, 4, 1));
    EXPECT_EQ(DataPascoa(2008), QDate(2008, 3, 23));
    // The plain rule gives 26 April here (d = 29, e = 6, and 29 + 6 - 9 = 26); the exception moves
    // it back a week to the 19th.
    EXPECT_EQ(DataPascoa(1981), QDate(1981, 4, 19));
    // The other exception: d = 28 and e = 6 give 25 April, which becomes the 18th.
    EXPECT_EQ(DataPascoa(1954), QDate(1954, 4, 18));
    // Carnival is 47 days before Easter, which fell on 8 April in 2012.
    EXPECT_EQ(DataCarnaval(2012), QDate(2012, 2, 21));
    EXPECT_EQ(TerceiroDomingoDoMes(2017, 10), QDate(2017, 10, 15));
    EXPECT_EQ(InicioHorarioDeVerao(2011), QDate(2011, 10, 16));
    // The argument is the calendar year of the date returned, so the end for 2011 comes before the
    // start for 2011: a summer runs from October into the next year's February.
    EXPECT_EQ(FimHorarioDeVerao(2011), QDate(2011, 2, 20));
    // 2012: the third Sunday of February was Carnival's, so the summer time ran a week longer.
    EXPECT_EQ(FimHorarioDeVerao(2012), QDate(2012, 2, 26));
    EXPECT_TRUE(EmHorarioDeVerao(QStringLiteral("SP"), em(2012, 2, 25, 23)));
    // The last instant is inclusive: midnight of the closing Sunday still counts, one second later
    // does not.
    EXPECT_TRUE(EmHorarioDeVerao(QStringLiteral("SP"), QDateTime(QDate(2012, 2, 26), QTime(0, 0))));
    EXPECT_FALSE(EmHorarioDeVerao(QStringLiteral("SP"), QDateTime(QDate(2012, 2, 26), QTime(0, 0, 1))));
    EXPECT_FALSE(EmHorarioDeVerao(QStringLiteral("SP"), em(2011, 10, 15, 23)));
    EXPECT_TRUE(EmHorarioDeVerao(QStringLiteral("SP"), QDateTime(QDate(2011, 10, 16), QTime(0, 0))));
    EXPECT_FALSE(EmHorarioDeVerao(QStringLiteral("BA"), em(2012, 1, 1)));
    EXPECT_FALSE(EmHorarioDeVerao(QString(), em(2012, 1, 1)));
    EXPECT_FALSE(EmHorarioDeVerao(QStringLiteral("S.G"), em(2012, 1, 1)));
    // No summer time since February 2019.
    EXPECT_TRUE(EmHorarioDeVerao(QStringLiteral("RJ"), em(2019, 1, 15)));
    EXPECT_FALSE(EmHorarioDeVerao(QStringLiteral("RJ"), em(2019, 11, 15)));
    EXPECT_FALSE(EmHorarioDeVerao(QStringLiteral("RJ"), em(2025, 1, 1)));
}

TEST(Estados, OffsetByStateRule)
{
    // The mode has to be set before the offsets are asked for, because in system mode the state is
    // ignored.
    ModoFuso pcn(TTimeZoneModoDeteccao::tzPCN);
    const struct
    {
        const char* uf;
        QDateTime quando;
        const char* fuso;
    } casos[] = {
        {"SP", em(2018, 1, 1), "-02:00"}, {"SP", em(2018, 5, 1), "-03:00"}, {"SP", em(2025, 1, 1), "-03:00"},
        {"MT", em(2018, 1, 1), "-03:00"}, {"MT", em(2018, 5, 1), "-04:00"}, {"AM", em(2018, 1, 1), "-04:00"},
        {"AC", em(2018, 1, 1), "-05:00"}, {"AC", em(2018, 5, 1), "-05:00"}, {"BA", em(2018, 1, 1), "-03:00"},
        {"XX", em(2018, 5, 1), "-03:00"}, {"91", em(2018, 1, 1), "-02:00"}, {"", em(2018, 1, 1), "-02:00"},
    };
    // Summer time adds one hour to the state's own offset: MT goes from -04:00 in May to -03:00 in
    // January 2018, while AC stays at -05:00. A numeric code is taken as well as an abbreviation,
    // so 91 follows DF.
    for (const auto& c : casos)
        EXPECT_EQ(FusoHorarioDaUF(QString::fromLatin1(c.uf), c.quando), QString::fromLatin1(c.fuso)) << c.uf;
    // The offset is appended to the clock time without converting it: 09:00 stays 09:00.
    EXPECT_EQ(FormatarDataHoraUTC(em(2018, 1, 1, 9), FusoHorarioDaUF(QStringLiteral("SP"), em(2018, 1, 1))),
              QStringLiteral("2018-01-01T09:00:00-02:00"));
}

TEST(Estados, SystemAndManualOffsets)
{
    const QString sistema = FusoHorarioDoSistema();
    // An ASSERT, because the lines below index into the text.
    ASSERT_EQ(sistema.size(), 6);
    const int seg = QDateTime::currentDateTime().offsetFromUtc();
    EXPECT_EQ(sistema[0], seg < 0 ? QLatin1Char('-') : QLatin1Char('+'));
    // The sign was checked apart, so only the size is compared: -03:00 gives 3 * 3600 + 0 * 60 =
    // 10800.
    EXPECT_EQ(sistema.mid(1, 2).toInt() * 3600 + sistema.mid(4, 2).toInt() * 60, std::abs(seg));
    EXPECT_EQ(FusoHorarioDaUF(QStringLiteral("AC"), em(2018, 1, 1)), sistema);

    ModoFuso manual(TTimeZoneModoDeteccao::tzManual);
    TTimeZoneConf& conf = TimeZoneConfGlobal();
    EXPECT_EQ(conf.TimeZoneStr(), sistema); // switching to manual takes the system's offset
    conf.setTimeZoneStr(QStringLiteral("-04:30"));
    EXPECT_EQ(FusoHorarioDaUF(QStringLiteral("SP"), em(2018, 1, 1)), QStringLiteral("-04:30"));
    const struct
    {
        const char* valor;
        const char* mensagem;
    } ruins[] = {
        {"-3:00", "Tamanho de TimeZone deve ser 6. Ex: -03:00"},
        {"03:00 ", "Primeiro caractere deve ser \"+,-\". Ex: -03:00"},
        {"-03-00", "Quarto caractere deve ser \":\". Ex: -03:00"},
        {"+15:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-ab:00", "Hora deve estar entre -11 a +14. Ex: -03:00"},
        {"-03:60", "Minuto deve estar entre 0 a 59. Ex: -03:00"},
    };
    // Each row gets past the checks before the one it names: "03:00 " has the six characters
    // required and fails only on its sign. Letters in the hour get the same message as an hour out
    // of range.
    for (const auto& r : ruins) {
        try {
            conf.setTimeZoneStr(QString::fromLatin1(r.valor));
            ADD_FAILURE() << r.valor;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), r.mensagem);
        }
        // A refused value leaves the last good one in place.
        EXPECT_EQ(conf.TimeZoneStr(), QStringLiteral("-04:30"));
    }
    // Blank text is not a length error: it brings the system's offset back.
    conf.setTimeZoneStr(QStringLiteral("  "));
    EXPECT_EQ(conf.TimeZoneStr(), sistema);

    TTimeZoneConf copia;
    copia.Assign(conf);
    EXPECT_EQ(copia.ModoDeteccao(), TTimeZoneModoDeteccao::tzManual);
    EXPECT_EQ(copia.TimeZoneStr(), sistema);
    // Outside manual mode the fixed text is dropped and cannot be set.
    copia.setModoDeteccao(TTimeZoneModoDeteccao::tzPCN);
    EXPECT_EQ(copia.TimeZoneStr(), QString());
    copia.setTimeZoneStr(QStringLiteral("-03:00"));
    EXPECT_EQ(copia.TimeZoneStr(), QString());
}

TEST(Estados, XmlDateTime)
{
    EXPECT_EQ(FormatarDataHoraXML(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58))), QStringLiteral("2024-12-31T23:59:58"));
}
