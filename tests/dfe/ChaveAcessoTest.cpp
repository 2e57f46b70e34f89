// The NF-e access key: built from its parts, its check digit, its full check and its parts read
// back, and the printed forms of the key and the document number.
#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Rotinas.h"

#include <gtest/gtest.h>

using namespace zvAuxiliar;

namespace {

const QDateTime kMarco2024(QDate(2024, 3, 15), QTime(10, 0));
const QString kCnpj = QStringLiteral("11.222.333/0001-81");

QString monta(int cNF, qint64 numero = 123)
{
    QString chave;
    EXPECT_TRUE(MontarChaveNFe(chave, 35, cNF, 55, 1, numero, 1, kMarco2024, kCnpj));
    return chave;
}

} // namespace

TEST(ChaveAcesso, BuiltFieldByFieldWithItsCheckDigit)
{
    const QString chave = monta(12345678);
    EXPECT_EQ(chave, QStringLiteral("NFe35240311222333000181550010000001231123456788"));
    EXPECT_TRUE(ChaveAcessoValida(chave));
    // Remainders 1 and 0 give the digit 0.
    EXPECT_EQ(monta(12345680).right(1), QStringLiteral("0"));
    EXPECT_EQ(monta(12345685).right(1), QStringLiteral("0"));
    EXPECT_TRUE(ChaveAcessoValida(monta(12345685)));
    // Numbers wider than their field keep their rightmost digits.
    EXPECT_EQ(monta(12345678, 1234567890).mid(3 + 25, 9), QStringLiteral("234567890"));
}

TEST(ChaveAcesso, SpecialNumericCodes)
{
    EXPECT_EQ(monta(-2).mid(3 + 35, 8), QStringLiteral("00000000"));
    EXPECT_EQ(monta(-1).mid(3 + 35, 8), QStringLiteral("81837610"));
    EXPECT_EQ(GerarCodigoNumerico(123), 81837610);
    EXPECT_EQ(GerarCodigoNumerico(1), 17204277);
    // A drawn code: never zero, a valid key, and not the same twice in a row.
    QString anterior;
    for (int i = 0; i < 20; ++i) {
        const QString chave = monta(0);
        EXPECT_NE(chave.mid(3 + 35, 8), QStringLiteral("00000000"));
        EXPECT_TRUE(ChaveAcessoValida(chave));
        EXPECT_NE(chave, anterior);
        anterior = chave;
    }
}

TEST(ChaveAcesso, CpfIssuerFillsWithZerosOnTheRight)
{
    QString chave;
    ASSERT_TRUE(MontarChaveNFe(chave, 35, 1, 55, 1, 1, 1, kMarco2024, QStringLiteral("111.444.777-35")));
    EXPECT_EQ(chave.mid(3 + 6, 14), QStringLiteral("11144477735000"));
}

TEST(ChaveAcesso, OlderFormWithoutEmissionType)
{
    QString chave;
    ASSERT_TRUE(MontarChaveCTe(chave, 35, 123456789, 55, 1, 123, kMarco2024, kCnpj));
    EXPECT_EQ(chave.left(3 + 34), QStringLiteral("CTe3524031122233300018155001000000123"));
    EXPECT_EQ(chave.mid(3 + 34, 9), QStringLiteral("123456789"));
    EXPECT_EQ(chave.size(), 3 + 44);
    EXPECT_TRUE(ChaveAcessoValida(chave));
}

TEST(ChaveAcesso, CheckDigitNeedsExactly43Digits)
{
    int dv = -1;
    EXPECT_TRUE(CalcularDigitoChave(dv, QStringLiteral("3524 0311 2223 3300 0181 5500 1000 0001 2311 2345 678")));
    EXPECT_EQ(dv, 8);
    EXPECT_FALSE(CalcularDigitoChave(dv, QStringLiteral("352403")));
    EXPECT_EQ(dv, 0);
    EXPECT_FALSE(CalcularDigitoChave(dv, QStringLiteral("35240311222333000181550010000001231123456788")));
    EXPECT_EQ(dv, 8);
}

TEST(ChaveAcesso, InvalidKeys)
{
    const QString boa = QStringLiteral("35240311222333000181550010000001231123456788");
    ASSERT_TRUE(ChaveAcessoValida(boa));
    // Each case: a key whose check digit is right but one part is not.
    auto comDigito = [](const QString& corpo43) {
        int dv = 0;
        CalcularDigitoChave(dv, corpo43);
        return corpo43 + QString::number(dv);
    };
    const QString casos[] = {
        boa.left(43) + QStringLiteral("9"),                                   // wrong check digit
        comDigito(QStringLiteral("3524131122233300018155001000000123112345678")), // month 13
        comDigito(QStringLiteral("3524031122233300018255001000000123112345678")), // CNPJ check fails
        comDigito(QStringLiteral("9924031122233300018155001000000123112345678")), // state 99
        boa.left(43),                                                         // 43 digits
        boa + QStringLiteral("1"),                                            // 45 digits
        QString(),
    };
    for (const QString& c : casos)
        EXPECT_FALSE(ChaveAcessoValida(c)) << c.toStdString();
}

TEST(ChaveAcesso, PartsReadBack)
{
    const QString chave = QStringLiteral("NFe35240311222333000181550010000001231123456788");
    EXPECT_EQ(CodigoNumericoDaChave(chave, 4.00), 12345678);
    EXPECT_EQ(CodigoNumericoDaChave(chave, 1.10), 112345678);
    EXPECT_THROW(CodigoNumericoDaChave(QStringLiteral("3524"), 4.00), ZvUtil::EConvertError);
    EXPECT_EQ(DigitoDaChave(chave), 8);
    EXPECT_THROW(DigitoDaChave(QStringLiteral("123X")), ZvUtil::EConvertError);
    EXPECT_EQ(ModeloDaChave(chave), QStringLiteral("55"));
    EXPECT_EQ(ModeloDaChave(chave.left(46) + QStringLiteral("1")), QString());
    EXPECT_EQ(CodigoUFDaChave(chave.mid(3)), 35);
    EXPECT_EQ(CodigoUFDaChave(QStringLiteral("X5")), 0);
}

TEST(ChaveAcesso, YearMonth)
{
    EXPECT_TRUE(AnoMesValido(QStringLiteral("2401")));
    EXPECT_TRUE(AnoMesValido(QStringLiteral("2412")));
    for (const char* ruim : {"2400", "2413", "241", "24012", "24a1"})
        EXPECT_FALSE(AnoMesValido(QString::fromLatin1(ruim))) << ruim;
}

TEST(ChaveAcesso, PrintedForms)
{
    EXPECT_EQ(FormatarChaveDeAcesso(QStringLiteral("3524.0311.2223-3300/0181 550010000001231123456788")),
              QStringLiteral("3524 0311 2223 3300 0181 5500 1000 0001 2311 2345 6788"));
    EXPECT_EQ(FormatarNumeroDocumento(QStringLiteral(" 123 ")), QStringLiteral("000.000.123"));
    EXPECT_EQ(FormatarNumeroDocumento(QStringLiteral("123456789")), QStringLiteral("123.456.789"));
}

// An issuer with an alphanumeric CNPJ: its capitals stand in the key's places 7 to 20, and the
// check digit counts each character as its code minus 48. Worked by hand for the 43 characters
// 35 2607 12ABC34501DE35 55 001 000000123 1 12345678: weights 2 to 9 from the right give the
// sum 862, 862 mod 11 = 4, digit 11 - 4 = 7.
TEST(ChaveAcesso, CnpjAlfanumericoNaChave)
{
    const QDateTime julho2026(QDate(2026, 7, 1), QTime(10, 0));
    QString chave;
    ASSERT_TRUE(MontarChaveNFe(chave, 35, 12345678, 55, 1, 123, 1, julho2026, QStringLiteral("12.abc.345/01de-35")));
    EXPECT_EQ(chave, QStringLiteral("NFe35260712ABC34501DE35550010000001231123456787"));
    EXPECT_TRUE(ChaveAcessoValida(chave));
    EXPECT_TRUE(ChaveAcessoValida(chave.mid(3)));
    EXPECT_TRUE(FormaDaChave(chave.mid(3)));
    EXPECT_EQ(CaracteresDaChave(chave), chave.mid(3));
    EXPECT_EQ(ModeloDaChave(chave), QStringLiteral("55"));
    EXPECT_EQ(CodigoNumericoDaChave(chave, 4.00), 12345678);
    EXPECT_EQ(FormatarChaveDeAcesso(chave), QStringLiteral("3526 0712 ABC3 4501 DE35 5500 1000 0001 2311 2345 6787"));
    int dv = -1;
    EXPECT_TRUE(CalcularDigitoChave(dv, chave.mid(3, 43)));
    EXPECT_EQ(dv, 7);
    // Letters anywhere but the CNPJ's places, small letters, or a CNPJ whose own digits are wrong
    // make no key, even with the key's check digit right.
    const auto comDigito = [](const QString& corpo43) {
        int d = 0;
        CalcularDigitoChave(d, corpo43);
        return corpo43 + QString::number(d);
    };
    const QString casos[] = {
        chave.mid(3, 43) + QStringLiteral("8"),
        comDigito(QStringLiteral("35260712ABC34501DE35550010000001231123456A8")),
        comDigito(QStringLiteral("35A60712ABC34501DE3555001000000123112345678")),
        comDigito(QStringLiteral("35260712ABC34501DE3655001000000123112345678")),
        QStringLiteral("35260712abc34501de35550010000001231123456787"),
    };
    for (const QString& c : casos)
        EXPECT_FALSE(ChaveAcessoValida(c)) << c.toStdString();
    EXPECT_FALSE(FormaDaChave(QStringLiteral("35260712ABC34501DE3555001000000123112345678A")));
}
