// Fills, cuts, character classes and the locale-free number and date formats that fixed-width
// records and fiscal XML fields are made of.
#include "dfe/core/Rotinas.h"
#include "core/Utf8.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace ZvUtil;

TEST(RotinasTexto, FillsAndCutsKeepTheLeftPart)
{
    EXPECT_EQ(PadLeftText(QStringLiteral("98765"), 3, QLatin1Char('0')), QStringLiteral("987"));
    EXPECT_EQ(PadLeftText(QStringLiteral("7"), 3, QLatin1Char('0')), QStringLiteral("007"));
    EXPECT_EQ(PadLeftText(QStringLiteral("7"), 0, QLatin1Char('0')), QString());
    EXPECT_EQ(PadRightText(QStringLiteral("AB"), 4, QLatin1Char(' ')), QStringLiteral("AB  "));
    EXPECT_EQ(PadRightText(QStringLiteral("ABCDE"), 4, QLatin1Char(' ')), QStringLiteral("ABCD"));
    EXPECT_EQ(ZeroPadTrimmed(QStringLiteral(" 12 "), 5), QStringLiteral("00012"));
    EXPECT_EQ(Int64ToZeroPadded(98765, 3), QStringLiteral("987"));
    EXPECT_EQ(Int64ToZeroPadded(-5, 3), QStringLiteral("0-5"));
    EXPECT_EQ(IntToZeroPadded(42, 6), QStringLiteral("000042"));
    EXPECT_EQ(StripLeadingZeros(QStringLiteral("0000")), QStringLiteral("0"));
    EXPECT_EQ(StripLeadingZeros(QStringLiteral("0012")), QStringLiteral("12"));
    EXPECT_EQ(StripLeadingZeros(QString()), QString());
    EXPECT_EQ(Spaces(3), QStringLiteral("   "));
    EXPECT_EQ(Spaces(-1), QString());
}

TEST(RotinasTexto, ClassesAndFilters)
{
    EXPECT_EQ(OnlyDigits(QStringLiteral("11.222.333/0001-81")), QStringLiteral("11222333000181"));
    EXPECT_EQ(OnlyAlphaNumeric(s("Ação 1-B")), QStringLiteral("Ao1B"));
    EXPECT_FALSE(CharIsLetter(QChar(0xE7)));
    EXPECT_TRUE(TextIsAllDigits(QStringLiteral("0123")));
    EXPECT_FALSE(TextIsAllDigits(QString()));
    EXPECT_FALSE(TextIsAllDigits(QStringLiteral("12 ")));
    EXPECT_FALSE(TextIsEmpty(QStringLiteral(" ")));
    EXPECT_TRUE(TextIsEmpty(QString()));
    EXPECT_TRUE(TextInList(QStringLiteral("SP"), {QStringLiteral("RJ"), QStringLiteral("SP")}));
    EXPECT_FALSE(TextInList(QStringLiteral("sp"), {QStringLiteral("RJ"), QStringLiteral("SP")}));
    EXPECT_EQ(LastOccurrence(QStringLiteral("ab"), QStringLiteral("abxab")), 4);
    EXPECT_EQ(LastOccurrence(QStringLiteral("zz"), QStringLiteral("abxab")), 0);
    EXPECT_EQ(RemoveText(QStringLiteral("a"), QStringLiteral("banana A")), QStringLiteral("bnn A"));
}

TEST(RotinasTexto, LineBreaksBecomeTheNewBreak)
{
    EXPECT_EQ(ReplaceLineBreaks(QStringLiteral("a\r\nb\nc\rd"), QStringLiteral(";")), QStringLiteral("a;b;c;d"));
    EXPECT_EQ(ReplaceLineBreaks(QStringLiteral("a\r\nb\rc"), QStringLiteral("\n")), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(ReplaceLineBreaks(QStringLiteral(" \r\n "), QStringLiteral(";")), QStringLiteral(" \r\n "));
}

TEST(RotinasTexto, PrintableAsciiDropsAccentsAndSymbols)
{
    EXPECT_EQ(TextToPrintableAscii(s("Ação São José nº")), QStringLiteral("Acao Sao Jose n "));
    EXPECT_EQ(TextToPrintableAscii(QStringLiteral("a\tb\r\nc")), QStringLiteral("a b\r\nc"));
    // The 8-bit code page is Windows-1252: its euro sign and typographic quotes survive the trip
    // and become spaces when made printable; outside it a character comes back as "?".
    EXPECT_EQ(TextThroughAnsi(s("€1 “a” – ẽ")), s("€1 “a” – ?"));
    EXPECT_EQ(TextToPrintableAscii(s("€1 “a” – ẽ")), QStringLiteral(" 1  a    ?"));
    EXPECT_EQ(RemoveAccent(0xC3), 'A');
    EXPECT_EQ(RemoveAccent(0xBA), 0xBA);
}

TEST(RotinasTexto, TagsAreRemovedAndFound)
{
    EXPECT_EQ(RemovePatternMatches(s("<p>Olá <b>mundo</b> aqui</p>")), s("Olá mundo aqui"));
    int pos = 0;
    EXPECT_EQ(FindNextTag(QStringLiteral("a < b <I>x"), 1, pos), QStringLiteral("<i>"));
    EXPECT_EQ(pos, 7);
    EXPECT_EQ(FindNextTag(QStringLiteral("sem tag <"), 1, pos), QString());
    EXPECT_EQ(pos, 0);
}

TEST(RotinasTexto, SplitKeepsEmptyItemsAndQuotedDelimiters)
{
    QStringList l;
    SplitToList(QStringLiteral("a@x; b@y;;c@z;"), l, QLatin1Char('"'), QLatin1Char(';'));
    EXPECT_EQ(l, (QStringList{QStringLiteral("a@x"), QStringLiteral("b@y"), QString(), QStringLiteral("c@z"), QString()}));
    SplitToList(QStringLiteral("\"um; \"\"dois\"\"\";tres"), l, QLatin1Char('"'), QLatin1Char(';'));
    EXPECT_EQ(l, (QStringList{QStringLiteral("um; \"dois\""), QStringLiteral("tres")}));
}

TEST(RotinasNumeros, CompareWithTolerance)
{
    EXPECT_EQ(CompareWithTolerance(10.0, 10.005, 0.01), 0);
    EXPECT_EQ(CompareWithTolerance(10.0, 10.02, 0.01), -1);
    EXPECT_EQ(CompareWithTolerance(10.02, 10.0, 0.01), 1);
    // The difference is rounded to 9 places, so binary noise does not cross the tolerance.
    EXPECT_EQ(CompareWithTolerance(0.1 + 0.2, 0.29, 0.01), 0);
}

TEST(RotinasNumeros, MasksWriteFixedSeparators)
{
    // The user's regional settings must not matter: a German locale uses the opposite marks.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Caso
    {
        double valor;
        const char* mascara;
        QChar separador;
        const char* esperado;
    };
    const Caso casos[] = {
        {4, "0.00", QLatin1Char('.'), "4.00"},
        {1234.5, "0.00", QLatin1Char(','), "1234,50"},
        {2.675, "0.00", QLatin1Char('.'), "2.68"},       // halves away from zero, on the decimal value
        {-2.675, "0.00", QLatin1Char('.'), "-2.68"},
        {0.125, "0.0000", QLatin1Char('.'), "0.1250"},
        {1.0 / 3.0, "0.0000000000", QLatin1Char('.'), "0.3333333333"},
        {9.995, "0.00", QLatin1Char('.'), "10.00"},
        {-0.001, "0.00", QLatin1Char('.'), "0.00"},       // no sign on a value that rounds to zero
        {12.5, "0", QLatin1Char('.'), "13"},
        {1e15, "0.00", QLatin1Char('.'), "1000000000000000.00"},
        {3.1, "0.##", QLatin1Char('.'), "3.1"},
        {3.0, "0.##", QLatin1Char('.'), "3"},
        {0.5, "#.00", QLatin1Char('.'), ".50"},
        {1234567.5, ",0.00", QLatin1Char(','), "1234567,50"}, // a grouping mask leaves no separator
    };
    for (const Caso& c : casos)
        EXPECT_EQ(FloatToTextWithSeparator(c.valor, c.separador, QString::fromLatin1(c.mascara)),
                  QString::fromLatin1(c.esperado))
            << c.valor << " " << c.mascara;
    EXPECT_EQ(FloatToTextWithSeparator(2.5, QLatin1Char(','), QString()), QStringLiteral("2,5"));
    EXPECT_EQ(FloatToTextWithSeparator(100, QLatin1Char('.'), QString()), QStringLiteral("100"));
    EXPECT_EQ(FormatFloatBrazil(1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormatFloatBrazil(-1234567.891, QStringLiteral(",0.000")), QStringLiteral("-1.234.567,891"));
    EXPECT_EQ(FormatFloatBrazil(12.5, QStringLiteral("R$ ,0.00")), QStringLiteral("R$ 12,50"));
    EXPECT_EQ(DecimalMask(0, true), QStringLiteral("0"));
    EXPECT_EQ(DecimalMask(3, false), QStringLiteral("0.000"));
    EXPECT_EQ(DecimalMask(2, true), QStringLiteral(",0.00"));
    QLocale::setDefault(QLocale::c());
}

TEST(RotinasNumeros, TextsReadWithEitherSeparator)
{
    EXPECT_DOUBLE_EQ(TextToFloatAnySeparator(QStringLiteral("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(TextToFloatAnySeparator(QStringLiteral(" 1.5 ")), 1.5);
    EXPECT_DOUBLE_EQ(TextToFloatAnySeparator(QStringLiteral("-10")), -10.0);
    for (const char* ruim : {"1.234,5", "abc", "", "1,5x", "inf", "nan"})
        EXPECT_THROW(TextToFloatAnySeparator(QString::fromLatin1(ruim)), EConvertError) << ruim;
    EXPECT_DOUBLE_EQ(TextToFloatDef(QString(), 7.0), 7.0);
    EXPECT_DOUBLE_EQ(TextToFloatDef(QStringLiteral("1.2.3"), 7.0), 7.0);
    EXPECT_DOUBLE_EQ(TextToFloatDef(QStringLiteral("0,25"), 7.0), 0.25);
}

TEST(RotinasNumeros, BcdAndHex)
{
    EXPECT_EQ(DigitsToBcd(QStringLiteral("123"), 2), QByteArray::fromHex("0123"));
    EXPECT_EQ(DigitsToBcd(QStringLiteral("1234"), 3), QByteArray::fromHex("001234"));
    EXPECT_EQ(DigitsToBcd(QStringLiteral("123456"), 2), QByteArray::fromHex("1234"));
    for (const char* ruim : {"12a", ""}) {
        try {
            DigitsToBcd(QString::fromLatin1(ruim), 2);
            ADD_FAILURE() << ruim;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), s("Parâmetro \"ANumStr\" deve conter apenas números"));
        }
    }
    EXPECT_EQ(TextToHex(QByteArray("\x01\xAB", 2)), QStringLiteral("01AB"));
    EXPECT_EQ(HexToText(QStringLiteral("414")), QByteArray("A"));
    EXPECT_EQ(HexToText(QStringLiteral("41zz42")), QByteArray("A B"));
    // The pair count comes from the untrimmed length; pairs past the trimmed text are blanks.
    EXPECT_EQ(HexToText(QStringLiteral(" 4142")), QByteArray("AB"));
    EXPECT_EQ(HexToText(QStringLiteral(" 41  ")), QByteArray("A "));
}

TEST(RotinasDatas, FormatsAndParses)
{
    const QDateTime dt(QDate(2024, 3, 5), QTime(7, 8, 9));
    EXPECT_EQ(DateTimeToText(dt), QStringLiteral("05/03/2024 07:08:09"));
    EXPECT_EQ(DateTimeToText(dt, QStringLiteral("YYYYMMDDhhnnss")), QStringLiteral("20240305070809"));
    EXPECT_EQ(DateTimeToText(dt, QStringLiteral("dd/mm/yy hh:mm")), QStringLiteral("05/03/24 07:08"));
    EXPECT_EQ(DateToText(dt), QStringLiteral("05/03/2024"));
    EXPECT_EQ(DateToText(dt, QStringLiteral("DD/MM/YYYY hh:nn")), QStringLiteral("05/03/2024 00:00"));

    EXPECT_FALSE(TextToDateTime(QStringLiteral("0")).isValid());
    EXPECT_FALSE(TextToDateTime(QString()).isValid());
    EXPECT_EQ(TextToDateTime(QStringLiteral("05/03/2024 07:08:09")), dt);
    EXPECT_EQ(TextToDateTime(QStringLiteral("2024/03/05"), QStringLiteral("YYYY/MM/DD")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(TextToDateTime(QStringLiteral("03/05/2024 7:08"), QStringLiteral("MM/DD/YYYY")), QDateTime(QDate(2024, 3, 5), QTime(7, 8)));
    for (const char* ruim : {"31/02/2024", "5", "aa/bb/cccc", "05/03/2024 25:00", "05/03/2024 10"})
        EXPECT_THROW(TextToDateTime(QString::fromLatin1(ruim)), EConvertError) << ruim;
    const QDateTime padrao(QDate(2000, 1, 1), QTime(0, 0));
    EXPECT_EQ(TextToDateTimeDef(QStringLiteral("31/02/2024"), padrao), padrao);
    EXPECT_EQ(TextToDateTimeDef(QString(), padrao), padrao);

    EXPECT_EQ(CompactTextToDateTime(QStringLiteral("20240305")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    EXPECT_EQ(CompactTextToDateTime(QStringLiteral(" 20240305070809 ")), dt);
    EXPECT_FALSE(CompactTextToDateTime(QStringLiteral("2024")).isValid());
    EXPECT_FALSE(CompactTextToDateTime(QStringLiteral("20241332")).isValid());
}

TEST(RotinasDatas, DaysSince1899)
{
    EXPECT_DOUBLE_EQ(DateTimeToDays(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
    EXPECT_EQ(DaysToDateTime(45000.25), QDateTime(QDate(2023, 3, 15), QTime(6, 0)));
    EXPECT_FALSE(DaysToDateTime(0).isValid());
    EXPECT_DOUBLE_EQ(DateTimeToDays(QDateTime()), 0.0);
}
