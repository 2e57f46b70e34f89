// Checks of the identifiers fiscal documents carry: CNPJ and CPF, the state registration by each
// state's own rule (the examples the states publish with their rules), SUFRAMA, country and
// municipality codes, service-list items and the foreign-trade document numbers.
#include "dfe/core/Documentos.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace zvAuxiliar;

namespace {

// The last digit replaced by the next one (9 becomes 0): a registration one keystroke away.
QString outroDigito(const QString& texto)
{
    QString t = texto;
    for (int i = t.size() - 1; i >= 0; --i)
        if (t[i].isDigit()) {
            t[i] = QChar(u'0' + (t[i].digitValue() + 1) % 10);
            break;
        }
    return t;
}

// Two digits of a year counted from today's.
QString ano(int delta)
{
    return QString::number((QDate::currentDate().year() + delta) % 100).rightJustified(2, QLatin1Char('0'));
}

// The modulo-11 digit with weights 2 to 9 from the right (0 for remainders 0 and 1).
int digito11(const QString& d)
{
    int soma = 0, peso = 2;
    for (int i = d.size() - 1; i >= 0; --i) {
        soma += d[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r <= 1 ? 0 : 11 - r;
}

} // namespace

TEST(Documentos, CnpjAndCpf)
{
    for (const char* bom : {"11.222.333/0001-81", "11222333000181", " 11 222 333 0001 81 "})
        EXPECT_TRUE(CNPJValido(QString::fromLatin1(bom))) << bom;
    for (const char* ruim : {"11.222.333/0001-82", "11.222.333/0001-8", "11222333000181X", "00000000000000",
                             "11111111111111", "", "11.222.333/0001-810"})
        EXPECT_FALSE(CNPJValido(QString::fromLatin1(ruim))) << ruim;
    for (const char* bom : {"111.444.777-35", "11144477735", "529.982.247-25"})
        EXPECT_TRUE(CPFValido(QString::fromLatin1(bom))) << bom;
    for (const char* ruim : {"111.444.777-36", "111.444.777-53", "11111111111", "1114447773", "111.444.777-3a"})
        EXPECT_FALSE(CPFValido(QString::fromLatin1(ruim))) << ruim;
    // The alphanumeric CNPJ (12ABC34501DE35 worked by hand in the core's text tests), punctuated
    // or not; small letters and a letter among the check digits are refused.
    for (const char* bom : {"12.ABC.345/01DE-35", "12ABC34501DE35", "A1B2C3D4E5F668"})
        EXPECT_TRUE(CNPJValido(QString::fromLatin1(bom))) << bom;
    for (const char* ruim : {"12.abc.345/01de-35", "12ABC34501DE36", "12ABC34501DEA5", "AAAAAAAAAAAAAA"})
        EXPECT_FALSE(CNPJValido(QString::fromLatin1(ruim))) << ruim;
    // Each kind is only the other's length away from being refused.
    EXPECT_FALSE(CNPJValido(QStringLiteral("111.444.777-35")));
    EXPECT_FALSE(CPFValido(QStringLiteral("11.222.333/0001-81")));
}

TEST(Documentos, StateRegistrationOfEachState)
{
    const struct
    {
        const char* uf;
        const char* ie;
    } casos[] = {
        {"AC", "01.004.823/001-12"}, {"AL", "240000048"},         {"AP", "030123459"},
        {"AM", "99.999.999-0"},      {"BA", "123456-63"},         {"BA", "1000003-06"},
        {"CE", "06000001-5"},        {"DF", "07300001001-09"},    {"ES", "99999999-0"},
        {"GO", "10.987.654-7"},      {"MA", "12000038-5"},        {"MT", "0013000001-9"},
        {"MS", "28311594-7"},        {"MG", "062.307.904/0081"},  {"PA", "15-999999-5"},
        {"PB", "06000001-5"},        {"PR", "123.45678-50"},      {"PE", "0321418-40"},
        {"PE", "18.1.001.0000004-9"}, {"PI", "01234567-9"},       {"RJ", "99.999.99-3"},
        {"RN", "20.040.040-1"},      {"RN", "20.0.040.040-0"},    {"RS", "224/3658792"},
        {"RO", "101.62521-3"},       {"RO", "0000000062521-3"},   {"RR", "24006628-1"},
        {"SC", "251.040.852"},       {"SP", "110.042.490.114"},   {"SP", "P-01100424.3/002"},
        {"SE", "27123456-3"},        {"TO", "29010227836"},
    };
    for (const auto& c : casos) {
        const QString ie = QString::fromLatin1(c.ie);
        const QString uf = QString::fromLatin1(c.uf);
        EXPECT_TRUE(IEValida(ie, uf)) << c.uf << " " << c.ie;
        if (!ie.startsWith(QLatin1Char('P'))) // the rural form ends in three unchecked digits
            EXPECT_FALSE(IEValida(outroDigito(ie), uf)) << c.uf << " " << c.ie << " with its last digit changed";
    }
    EXPECT_FALSE(IEValida(QStringLiteral("P-01100424.4/002"), QStringLiteral("SP")));
    EXPECT_FALSE(IEValida(QStringLiteral("P-01100424.3/02"), QStringLiteral("SP")));
    // Another state's rule, an unknown state, letters, and the exempt text.
    EXPECT_FALSE(IEValida(QStringLiteral("110.042.490.114"), QStringLiteral("RJ")));
    EXPECT_FALSE(IEValida(QStringLiteral("P-01100424.3/002"), QStringLiteral("MG")));
    EXPECT_FALSE(IEValida(QStringLiteral("99.999.99-3"), QStringLiteral("XX")));
    EXPECT_FALSE(IEValida(QStringLiteral("99.999.99-3"), QStringLiteral("EX")));
    EXPECT_FALSE(IEValida(QStringLiteral("99A99993"), QStringLiteral("RJ")));
    EXPECT_FALSE(IEValida(QString(), QStringLiteral("SP")));
    EXPECT_TRUE(IEValida(QStringLiteral("ISENTO"), QStringLiteral("SP")));
    EXPECT_FALSE(IEValida(QStringLiteral("ISENTO"), QStringLiteral("XX")));
    // Prefixes some states require.
    EXPECT_FALSE(IEValida(QStringLiteral("0200482300112"), QStringLiteral("AC")));
    EXPECT_FALSE(IEValida(QStringLiteral("140000047"), QStringLiteral("AL")));
    // Goiás: this one base takes either check digit.
    EXPECT_TRUE(IEValida(QStringLiteral("110944020"), QStringLiteral("GO")));
    EXPECT_TRUE(IEValida(QStringLiteral("110944021"), QStringLiteral("GO")));
}

TEST(Documentos, SuframaAndCountries)
{
    // The ninth character takes part in its own sum, with weight 1.
    EXPECT_TRUE(SuframaValida(QStringLiteral("101234561")));
    EXPECT_FALSE(SuframaValida(QStringLiteral("101234560")));
    EXPECT_FALSE(SuframaValida(QStringLiteral("10123456")));
    EXPECT_FALSE(SuframaValida(QStringLiteral("1.0123456-1")));

    const struct
    {
        int codigo;
        int esperado;
    } paises[] = {{1058, 1}, {132, 1}, {6653, 1}, {10580, -1}, {19, 0}, {18, -1}, {-5, -1}, {9999, -1}};
    for (const auto& p : paises)
        EXPECT_EQ(CodigoPaisValido(p.codigo), p.esperado) << p.codigo;
}

TEST(Documentos, MunicipalityCodes)
{
    for (int bom : {3550308, 3304557, 5300108, 9999999, 2201919, 5203962, 4305871})
        EXPECT_TRUE(MunicipioValido(bom)) << bom;
    // A wrong digit, a near neighbour of a special code, no state, no municipality part, six digits.
    for (int ruim : {3550309, 2201910, 9900002, 3500000, 355030, 0, -3550308})
        EXPECT_FALSE(MunicipioValido(ruim)) << ruim;
}

TEST(Documentos, ServiceItemsAndReferencedModels)
{
    for (int bom : {101, 108, 401, 423, 716, 1201, 1217, 1708, 2003, 4001})
        EXPECT_TRUE(ItemListaServicoValido(bom)) << bom;
    for (int ruim : {0, 100, 109, 202, 714, 715, 1707, 4002, 10101})
        EXPECT_FALSE(ItemListaServicoValido(ruim)) << ruim;
    EXPECT_TRUE(ModeloRefNFValido(1, 3.10));
    EXPECT_FALSE(ModeloRefNFValido(2, 3.10));
    EXPECT_TRUE(ModeloRefNFValido(2, 4.00));
    EXPECT_FALSE(ModeloRefNFValido(55, 4.00));
}

TEST(Documentos, ForeignTradeNumbersWithinAYear)
{
    const QString di = ano(0) + QStringLiteral("1234567890");
    EXPECT_TRUE(NumeroDIValido(di));
    EXPECT_TRUE(NumeroDIValido(ano(1) + QStringLiteral("1234567890")));
    EXPECT_FALSE(NumeroDIValido(ano(2) + QStringLiteral("1234567890")));
    EXPECT_FALSE(NumeroDIValido(ano(-2) + QStringLiteral("1234567890")));
    EXPECT_FALSE(NumeroDIValido(di.left(11)));
    EXPECT_FALSE(NumeroDIValido(di.left(11) + QLatin1Char('x')));

    EXPECT_TRUE(NumeroREValido(ano(-1) + QStringLiteral("1234567001")));
    EXPECT_TRUE(NumeroREValido(ano(0) + QStringLiteral("1234567999")));
    EXPECT_FALSE(NumeroREValido(ano(0) + QStringLiteral("1234567000")));

    const QString doc = QStringLiteral("2") + ano(0) + QStringLiteral("12345678");
    EXPECT_TRUE(NumeroDocImportacaoValido(doc + QString::number(digito11(doc))));
    EXPECT_FALSE(NumeroDocImportacaoValido(doc + QString::number((digito11(doc) + 1) % 10)));
    const QString doc4 = QStringLiteral("4") + ano(1) + QStringLiteral("1234567");
    EXPECT_TRUE(NumeroDocImportacaoValido(doc4 + QString::number(digito11(doc4))));
    const QString doc3 = QStringLiteral("3") + ano(0) + QStringLiteral("12345678");
    EXPECT_FALSE(NumeroDocImportacaoValido(doc3 + QString::number(digito11(doc3))));

    const QString ato = ano(0) + QStringLiteral("123456");
    const QString drawback = ato + QString::number(digito11(ato));
    EXPECT_TRUE(NumeroDrawbackValido(drawback));
    EXPECT_TRUE(NumeroDrawbackValido(QStringLiteral("20") + drawback)); // the 11-digit form
    EXPECT_FALSE(NumeroDrawbackValido(ato + QString::number((digito11(ato) + 1) % 10)));
    EXPECT_FALSE(NumeroDrawbackValido(ano(3) + QStringLiteral("123456") + QString::number(digito11(ano(3) + QStringLiteral("123456")))));

    // RECOPI: the 19th digit over the 18 before it, the 20th over the 19, weights 1 up from the right.
    auto digitoRecopi = [](const QString& d) {
        int soma = 0;
        for (int i = 0; i < d.size(); ++i)
            soma += d[i].digitValue() * (static_cast<int>(d.size()) - i);
        const int r = soma % 11;
        return QString::number(r <= 1 ? 0 : 11 - r);
    };
    QString recopi = QStringLiteral("201301010001234567");
    recopi += digitoRecopi(recopi);
    recopi += digitoRecopi(recopi);
    EXPECT_TRUE(NumeroRECOPIValido(recopi));
    EXPECT_FALSE(NumeroRECOPIValido(outroDigito(recopi)));
    EXPECT_FALSE(NumeroRECOPIValido(recopi.left(19)));
    EXPECT_TRUE(NVEValida(QStringLiteral("AA0001")));
}
