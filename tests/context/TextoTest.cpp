// The text, number and date helpers: rounding and truncation of money, amounts in words, CPF and
// CNPJ, masks, fixed-width fields, field readers, flags and colours, the CSV export and the files.
#include "core/Codificacao.h"
#include "core/Texto.h"
#include "context/TextoArquivos.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>

#include <functional>
#include <QRegularExpression>
#include <QSqlError>

using namespace Texto;

namespace {

QByteArray Le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Grava(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

} // namespace

// ---- numbers and money ----------------------------------------------------------------------------

TEST(TextoNumeros, RoundTo2MovesTheRoundingPointAndSendsExactHalvesToEven)
{
    struct Caso { double valor; int digito; double esperado; };
    const Caso casos[] = {
        {2.3449, -2, 2.35},   // from 0,0045 on the cent goes up
        {2.3444, -2, 2.34},
        {-2.3449, -2, -2.34}, // the bias is upward, so negatives round the other way
        {1.2346, -2, 1.24},
        {1.2344, -2, 1.23},
        {11.555, -2, 11.56},
        {2.0, -2, 2.0},
        {0.0, -2, 0.0},
        {4.5, 1, 0.0},        // 0,45 + 0,05 is an exact half: to the even 0
        {14.5, 1, 20.0},      // 1,5 goes to 2
        {24.5, 1, 20.0},      // 2,5 goes to 2
        {34.5, 1, 40.0},
        {1234.4, 0, 1234.0},
        {1234.46, 0, 1235.0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RoundTo2(c.valor, c.digito), c.esperado) << c.valor << " digit " << c.digito;
    EXPECT_EQ(RoundTo2(2.3449), 2.35);
}

TEST(TextoNumeros, ArredondaIsTwoDecimalsWithHalvesAwayFromZero)
{
    struct Caso { double valor; double esperado; };
    const Caso casos[] = {
        {2.3449, 2.34}, {2.345, 2.35}, {1.005, 1.01}, {0.125, 0.13}, {-2.345, -2.35}, {-0.004, 0.0}, {10.0, 10.0},
        {123456.785, 123456.79},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Arredonda(c.valor), c.esperado) << c.valor;
}

TEST(TextoNumeros, TruncaValorCutsWithoutRoundingOrFilling)
{
    const std::pair<const char*, const char*> textos[] = {
        {"12,349", "12,34"}, {"12", "12,00"}, {"12,3", "12,3"}, {"10,999", "10,99"}, {"-3,456", "-3,45"}, {"", ",00"},
    };
    for (const auto& [de, para] : textos)
        EXPECT_EQ(TruncaValor(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;

    const std::pair<double, double> numeros[] = {
        {10.999, 10.99}, {13.3399, 13.33}, {11.555, 11.55}, {1.15 * 100, 115.0}, {0.00001, 0.0}, {-7.259, -7.25}, {5.0, 5.0},
    };
    for (const auto& [de, para] : numeros)
        EXPECT_EQ(TruncaValor(de), para) << de;
}

TEST(TextoNumeros, ConvertStrToFloatTriesWithoutThousandPointsThenGivesMinusOne)
{
    const std::pair<const char*, double> casos[] = {
        {"1.234,56", 1234.56}, {"12.5", 125.0}, {"abc", -1.0}, {" 7,5 ", 7.5}, {"-3", -3.0}, {"", -1.0}, {"1e3", 1000.0},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(ConvertStrToFloat(QString::fromUtf8(texto)), esperado) << texto;
}

TEST(TextoNumeros, FormatsAndReadsNumbersWithTheDecimalComma)
{
    struct Caso { const char* formato; double valor; const char* esperado; };
    const Caso casos[] = {
        {"#,##0.00", 1234567.891, "1.234.567,89"},
        {"#,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 0.0, "0,00"},
        {"#0.00", -0.001, "0,00"},
        {"#0.00", 1.005, "1,01"},
        {"000000.00", 1234.5, "001234,50"},
        {"#0.0###", 12.5, "12,5"},
        {"#0.0###", 0.123456, "0,1235"},
        {"R$ #,##0.00", 5.0, "R$ 5,00"},
        {"#,##0.00;(#,##0.00);zero", -2.5, "(2,50)"},
        {"#,##0.00;(#,##0.00);\"zero\"", 0.0, "zero"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.formato), c.valor), QString::fromUtf8(c.esperado)) << c.formato << ' ' << c.valor;

    EXPECT_EQ(FloatToStr(13.3399), QStringLiteral("13,3399"));
    EXPECT_EQ(FloatToStr(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(FloatToStr(0.00001), QStringLiteral("0,00001"));
    EXPECT_EQ(FloatToStr(-1e15), QStringLiteral("-1000000000000000"));

    bool ok = true;
    EXPECT_EQ(StrToFloat(QStringLiteral("1.234,5"), &ok), 0.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(StrToFloat(QStringLiteral("-1234,5"), &ok), -1234.5);
    EXPECT_TRUE(ok);

    EXPECT_EQ(ValorParaNFSe(1234.565), QStringLiteral("1234.57"));
    EXPECT_EQ(PercentualParaNFSe(2.0), QStringLiteral("2.0"));
    EXPECT_EQ(PercentualParaNFSe(4.65), QStringLiteral("4.65"));
    // The SigCorp note's amounts keep their cents.
    EXPECT_EQ(ValorParaNFSeSigCorp(10.26), QStringLiteral("10,26"));
}

TEST(TextoNumeros, LeNumeroReadsWhatIsTypedAndRefusesWhatIsNoNumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* texto;
        bool ok;
        double valor;
    } casos[] = {
        {"1.234,56", true, 1234.56}, {" 1234,5 ", true, 1234.5},  {",5", true, 0.5},       {"-7", true, -7},
        {"+3,", true, 3},            {"1.234.567", true, 1234567}, {"1e20", true, 1e20},   {"9,3e16", true, 9.3e16},
        {"1E-2", true, 0.01},        {"1e400", true, inf},         {"-1e400", true, -inf}, {"1e-400", true, 0},
        {"abc", false, 0},           {"", false, 0},               {"   ", false, 0},      {"12.34", false, 0},
        {"1,2,3", false, 0},         {"-", false, 0},              {"e5", false, 0},       {"1.2345,6", false, 0},
        {"1 234", false, 0},         {"NaN", false, 0},            {"inf", false, 0},
    };
    for (const auto& c : casos) {
        double v = -99;
        EXPECT_EQ(LeNumero(QString::fromLatin1(c.texto), v), c.ok) << c.texto;
        if (c.ok)
            EXPECT_EQ(v, c.valor) << c.texto;
    }
}

TEST(TextoNumeros, DatesAreDayMonthYear)
{
    EXPECT_EQ(DateToStr(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    EXPECT_EQ(StrToDate(QStringLiteral("05/03/2024")), QDate(2024, 3, 5));
    EXPECT_EQ(StrToDate(QStringLiteral(" 5/3/2024")), QDate(2024, 3, 5));
    const int ano = QDate::currentDate().year();
    EXPECT_EQ(StrToDate(QStringLiteral("01/01/") + QString::number(ano % 100).rightJustified(2, QLatin1Char('0'))).year(), ano);
    for (const char* ruim : {"31/02/2024", "2024-03-05", "", "05/03"})
        EXPECT_FALSE(StrToDate(QString::fromUtf8(ruim)).isValid()) << ruim;
}

TEST(TextoNumeros, ExtensoWritesTheAmountInTheSystemsOwnWords)
{
    TMensagensRoteiro msg;
    const std::pair<double, const char*> casos[] = {
        {1.00, "Um Real"},
        {2.50, "Dois Reais, e Cinquenta Centavos"},
        {1000.00, "Um Mil Reais"},
        {1234.56, "Um Mil, Duzentos e Trinta e Quatro Reais, e Cinquenta e Seis Centavos"},
        {21001.00, "Vinte e Um Mil, Um Reais"},
        {100.00, "Cem  Reais"},
        {0.01, "Um Centavo"},
        {0.10, "Dez Centavos"},
        {115.17, "Cento e Quinze Reais, e Dezessete Centavos"},
        {999999.99, "Novecentos e Noventa e Nove Mil, Novecentos e Noventa e Nove Reais, e Noventa e Nove Centavos"},
        {1000.01, "Um Mil Reais, e Um Centavo"},
        {0.0, ""},
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(extenso(valor, msg), QString::fromUtf8(esperado)) << valor;
    EXPECT_TRUE(msg.ditas.isEmpty());

    for (const double fora : {1000000.0, -0.01}) {
        msg.ditas.clear();
        EXPECT_EQ(extenso(fora, msg), QString()) << fora;
        ASSERT_EQ(msg.ditas.size(), 1);
        EXPECT_EQ(msg.ditas[0].texto,
                  QStringLiteral("O valor está fora do intervalo permitido.O número deve ser maior ou igual a zero e menor que "
                                 "999.999,99. Se não for corrigido o número não será escrito por extenso."));
    }
}

// ---- tax numbers ------------------------------------------------------------------------------

TEST(TextoDocumentos, CpfChecksBothDigits)
{
    const std::pair<const char*, bool> casos[] = {
        {"52998224725", true},
        {"11144477735", true},
        {"98765432100", true},   // both check digits come out as 10 or 11, hence 0
        {"00000000191", true},
        {"52998224725 ", true},  // trailing blanks are trimmed away
        {"11111111111", true},   // equal digits pass the digit test
        {"00000000000", false},
        {"52998224724", false},
        {"52998224715", false},
        {"529.982.247-25", false},
        {" 52998224725", false}, // the digits are read from the text as given
        {"5299822472", false},
        {"5299822472a", false},
        {"", false},
    };
    for (const auto& [numero, valido] : casos)
        EXPECT_EQ(Cpf(QString::fromUtf8(numero)), valido) << numero;
}

TEST(TextoDocumentos, SoDigitosWantsAtLeastOneDigitAndNothingElse)
{
    const std::pair<const char*, bool> casos[] = {
        {"0123456789", true}, {"7", true}, {"", false}, {" 12", false},
        {"12.3", false},      {"-5", false}, {"1\xC2\xB2", false}, // a superscript two is no digit
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(SoDigitos(QString::fromUtf8(texto)), esperado) << texto;
}

// Both forms of the CNPJ: the numeric one, and the alphanumeric one of July 2026, whose first
// twelve places may hold capitals, each counting as its code minus 48 ('A' 17 ... 'Z' 42) under the
// old weights. Worked by hand for 12ABC34501DE: values 1 2 17 18 19 3 4 5 0 1 20 21; times
// 5 4 3 2 9 8 7 6 5 4 3 2 they sum 459, 459 mod 11 = 8, first digit 11 - 8 = 3; with that 3, times
// 6 5 4 3 2 9 8 7 6 5 4 3 2 they sum 424, 424 mod 11 = 6, second digit 5: 12ABC34501DE35. Likewise
// A1B2C3D4E5F6 (sums 709 and 707, remainders 5 and 3) gives 68, ZZZZZZZZZZZZ (2436 and 2616,
// remainders 5 and 9) gives 62, 00000000000A (34 and 51, remainders 1 and 7) gives 04.
// Letters are no longer taken out before the check: "CNPJ11222333000181" is 18 characters, not a
// CNPJ. The small-letter and "@" cases carry the digits their characters' codes would give
// (05 and 20), so only the character rule refuses them.
TEST(TextoDocumentos, CnpjNumericoEAlfanumerico)
{
    const std::pair<const char*, bool> casos[] = {
        {"11222333000181", true},
        {"04252011000110", true},
        {"19100000000000", true},
        {"60370107000153", true},
        {"11 222 333 0001 81", true},
        {"12ABC34501DE35", true},
        {"A1B2C3D4E5F668", true},
        {"ZZZZZZZZZZZZ62", true},
        {"00000000000A04", true},
        {" 12 ABC 345 01DE 35 ", true},
        {"CNPJ11222333000181", false},
        {"11.222.333/0001-81", false}, // a masked number is refused
        {"12.ABC.345/01DE-35", false},
        {"11222333000182", false},
        {"11222333000191", false},
        {"12ABC34501DE36", false},
        {"12ABC34501DE53", false},
        {"12ABC34501DEA5", false},     // the check digits are digits
        {"12abc34501de05", false},     // small letters: the registers make them capitals
        {"12ABC34501D@20", false},
        {"00000000000000", false},
        {"1122233300018", false},
        {"1122233300018W", false},
        {"", false},
    };
    for (const auto& [numero, valido] : casos)
        EXPECT_EQ(Cnpj(QString::fromUtf8(numero)), valido) << numero;
    // The check digits alone, as the customer register reads them: all zeros pass there.
    EXPECT_TRUE(DigitosCnpj(QStringLiteral("00000000000000")));
    EXPECT_TRUE(DigitosCnpj(QStringLiteral("12ABC34501DE35")));
    EXPECT_FALSE(DigitosCnpj(QStringLiteral("12ABC34501DE35 ")));
}

// What a register stores and what a document carries of a typed CPF or CNPJ.
TEST(TextoDocumentos, CaracteresDoCnpjGuardadosEEscritos)
{
    const struct {
        const char* texto;
        const char* limpa;  // LimpaCnpj
        const char* numero; // NumeroCnpjCpf
    } casos[] = {
        {"12.abc.345/01de-35", "12ABC34501DE35", "12ABC34501DE35"},
        {"12.ABC.345/01DE-35", "12ABC34501DE35", "12ABC34501DE35"},
        {"11.222.333/0001-81", "11222333000181", "11222333000181"},
        {"529.982.247-25", "52998224725", "52998224725"},
        {"12,5", "12,5", "125"},
        {"CPF 529.982.247-25", "CPF52998224725", "52998224725"}, // no CNPJ's form: the digits, as ever
        {"ISENTO", "ISENTO", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(LimpaCnpj(QString::fromUtf8(c.texto)), QString::fromUtf8(c.limpa)) << c.texto;
        EXPECT_EQ(NumeroCnpjCpf(QString::fromUtf8(c.texto)), QString::fromUtf8(c.numero)) << c.texto;
    }
    EXPECT_EQ(SoCaracteresCnpj(QStringLiteral("CNPJ: 12.abc.345/01de-35")), QStringLiteral("CNPJ12ABC34501DE35"));
    EXPECT_EQ(ColocaMascaraCPFCNPJ(QStringLiteral("12ABC34501DE35")), QStringLiteral("12.ABC.345/01DE-35"));
}

TEST(TextoDocumentos, MaskFollowsTheCleanedLength)
{
    const std::pair<const char*, const char*> casos[] = {
        {"", ""},
        {"12345", "123.45.-"},
        {"52998224725", "529.982.247-25"},
        {"529.982.247-25", "529.982.247-25"},
        {"11222333000181", "11.222.333/0001-81"},
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"..-", ""},
    };
    for (const auto& [de, para] : casos)
        EXPECT_EQ(ColocaMascaraCPFCNPJ(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;
}

// ---- text shaping -----------------------------------------------------------------------------

TEST(TextoForma, CleaningRemovesExactlyItsOwnCharacters)
{
    EXPECT_EQ(LimpaString(QStringLiteral("(a),b.c/d\\e|f-g_h;i:j*k=l\"m&n o#")), QStringLiteral("abcdefghijklmn o#"));
    EXPECT_EQ(LimpaLetras(QStringLiteral("Km 12.500 WYwy ção")), QStringLiteral(" 12.500 WYwy çã"));
    EXPECT_EQ(LimpaVazio(QStringLiteral(" 1 2\t3 ")), QStringLiteral("12\t3"));
    EXPECT_EQ(RemoveAcento(QStringLiteral("àâêôûãõáéíóúçü ÀÂÊÔÛÃÕÁÉÍÓÚÇÜ èñ")),
              QStringLiteral("aaeouaoaeioucu AAEOUAOAEIOUCU èñ"));
    EXPECT_EQ(RemoveAcentos(QStringLiteral("Ação São João")), QStringLiteral("Acao Sao Joao"));
    EXPECT_EQ(TDMPrincipal::LimpaString(QStringLiteral("029.123-45")), QStringLiteral("02912345"));
}

// The ":" of a description leaves the words it parted apart, once, and nothing at an end.
TEST(TextoForma, DoisPontosDaDescricaoNFSeViramUmBranco)
{
    const struct {
        const char* texto;
        const char* esperado;
    } casos[] = {
        {"PLACA:ABC1D23", "PLACA ABC1D23"},
        {"KM : 5000", "KM 5000"},
        {"NUMERO: 20.", "NUMERO 20."},
        {"A::B", "A B"},
        {"A : : B", "A B"},
        {"HORA\t:\t10", "HORA 10"},
        {"VEICULO: \rPLACA:", "VEICULO\rPLACA"},
        {":INICIO", "INICIO"},
        {"SEM DOIS PONTOS", "SEM DOIS PONTOS"},
        {"  BRANCOS  SEM MUDANCA ", "  BRANCOS  SEM MUDANCA "},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(DoisPontosNFSe(QString::fromUtf8(c.texto)).toStdString(), c.esperado) << c.texto;
}

TEST(TextoForma, FixedWidthFields)
{
    struct Caso { const char* texto; bool esquerda, zeros, limpa; int tamanho; const char* esperado; };
    const Caso casos[] = {
        {"123", true, true, false, 6, "000123"},
        {"123", false, true, false, 6, "123000"},
        {" ab ", false, false, false, 5, "ab   "},
        {"ab", true, false, false, 4, "  ab"},
        {"12.345-6", true, true, true, 8, "00123456"},
        {"abcdef", true, true, false, 3, "abc"},
        {"abc", true, true, false, 0, ""},
        {"abc", true, true, false, -1, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TrataTexto(QString::fromUtf8(c.texto), c.esquerda, c.zeros, c.limpa, c.tamanho), QString::fromUtf8(c.esperado))
            << c.texto << ' ' << c.tamanho;

    EXPECT_EQ(AddCarater(QStringLiteral("-"), 3), QStringLiteral("---"));
    EXPECT_EQ(AddCarater(QStringLiteral("-"), -2), QString());
    EXPECT_EQ(Centraliza(QStringLiteral("-"), QStringLiteral("ABC"), 8), QStringLiteral("--ABC---"));
    EXPECT_EQ(Centraliza(QStringLiteral(" "), QStringLiteral("ABCDEFGH"), 5), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(AlinhaEsquerda(QStringLiteral("ABC"), 5), QStringLiteral("ABC  "));
    EXPECT_EQ(AlinhaEsquerda(QStringLiteral("ABCDEF"), 4), QStringLiteral("ABCD"));
    EXPECT_EQ(AlinhaEsquerda(QStringLiteral("ABC"), 0), QString());
}

TEST(TextoForma, PhonesKeepEveryDigit)
{
    const std::pair<const char*, const char*> casos[] = {
        {"1134567890", "(11) 3456-7890"},
        {"(11)3456-7890", "(11) 3456-7890"},
        {"11 3456 7890", "(11) 3456-7890"},
        {"11987654321", "(11) 98765-4321"},   // a mobile number keeps its ninth digit
        {"(11)98765-4321", "(11)98765-4321"}, // longer than 13 characters: as typed
        {"+55 11 98765-4321", "+551198765-4321"},
        {"551198765432", "551198765432"},     // does not fit the pattern: nothing is cut away
        {"", ""},                             // no phone stays no phone
        {"12345", "(12) 345-"},
    };
    for (const auto& [de, para] : casos)
        EXPECT_EQ(AjustaTel(QString::fromUtf8(de)), QString::fromUtf8(para)) << de;
}

// ---- fields, flags and codes ------------------------------------------------------------------

TEST(TextoCampos, CsvAndPipeFields)
{
    struct Caso { int pos; const char* linha; const char* esperado; };
    const Caso casos[] = {
        {2, "a;;c", ""}, {4, "a;b;c", "0"}, {1, "a;b;c", "a"}, {3, "a;b;c", "c"}, {0, "a;b", "0"}, {3, "a;b;", ""}, {1, "", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(PegaCSV(c.pos, QString::fromUtf8(c.linha)), QString::fromUtf8(c.esperado)) << c.linha << ' ' << c.pos;
        EXPECT_EQ(PegaPipe(c.pos, QString::fromUtf8(c.linha).replace(QLatin1Char(';'), QLatin1Char('|'))), QString::fromUtf8(c.esperado));
    }
}

TEST(TextoCampos, XmlValuesByPlainSearch)
{
    EXPECT_EQ(DevolveValorNode(QStringLiteral("a"), QStringLiteral("<a><b>x</b></a>")), QStringLiteral("<b>x"));
    EXPECT_EQ(DevolveValorNode(QStringLiteral("resultado"), QStringLiteral("<r><resultado>1</resultado></r>")), QStringLiteral("1"));
    EXPECT_EQ(DevolveValorNode(QStringLiteral("vazio"), QStringLiteral("<vazio></vazio>")), QString());
    // A missing element is not mistaken for the start of the text.
    EXPECT_EQ(DevolveValorNode(QStringLiteral("dest"), QStringLiteral("<x>123</x>")), QStringLiteral("N/A"));
    EXPECT_EQ(DevolveValorNode(QStringLiteral("dest"), QString()), QStringLiteral("N/A"));

    const QString xml = QStringLiteral("<x><b>1</b></x><a><b>2</b></a>");
    EXPECT_EQ(DevolveValorNode2(QStringLiteral("a|b"), xml), QStringLiteral("2"));
    EXPECT_EQ(DevolveValorNode2(QStringLiteral("b"), xml), QStringLiteral("1"));
    EXPECT_EQ(DevolveValorNode2(QStringLiteral("a|c"), xml), QString());
    EXPECT_EQ(DevolveValorNode2(QStringLiteral("z|b"), xml), QString());
    const QString resposta = QStringLiteral("<MensagemRetorno><Codigo>E1</Codigo></MensagemRetorno>"
                                            "<MensagemRetorno><Codigo>E2</Codigo></MensagemRetorno>");
    EXPECT_EQ(DevolveValorNode2(QStringLiteral("MensagemRetorno|Codigo"), resposta), QStringLiteral("E1"));
    EXPECT_EQ(DevolveValorNode2(QStringLiteral("a|b"), QStringLiteral("<a><b>2</b>")), QString()); // no closing tag
}

TEST(TextoCampos, FlagsMonthsAreasAndColours)
{
    for (const char* sim : {"S", " s ", "TRUE", "True"})
        EXPECT_TRUE(StringToBoolean(QString::fromUtf8(sim))) << sim;
    for (const char* nao : {"N", "", "SIM", "1", "false"})
        EXPECT_FALSE(StringToBoolean(QString::fromUtf8(nao))) << nao;
    EXPECT_EQ(BooleanToString(true), QStringLiteral("S"));
    EXPECT_EQ(BooleanToString(false), QStringLiteral("N"));

    EXPECT_EQ(DevolveNumeroMes(QStringLiteral("Janeiro")), 1);
    EXPECT_EQ(DevolveNumeroMes(QStringLiteral("Março")), 3);
    EXPECT_EQ(DevolveNumeroMes(QStringLiteral("Dezembro")), 12);
    EXPECT_EQ(DevolveNumeroMes(QStringLiteral("março")), 0);
    EXPECT_EQ(DevolveNumeroMes(QStringLiteral("Marco")), 0);

    EXPECT_EQ(DevolveNomeAreaSistema(QStringLiteral("OS")), QStringLiteral("ORDEM DE SERVIÇO/ORÇ. DE SERVIÇO"));
    EXPECT_EQ(DevolveNomeAreaSistema(QStringLiteral("JVD")), QStringLiteral("JANELA DE VENDA/ORÇAMENTO BALCÃO"));
    EXPECT_EQ(DevolveNomeAreaSistema(QStringLiteral("PEG")), QStringLiteral("PERMISSÕES GERAIS"));
    EXPECT_EQ(DevolveNomeAreaSistema(QStringLiteral("cli")), QString());

    EXPECT_EQ(TColorToHex(QColor(0x08, 0x00, 0xFF)), QStringLiteral("0800FF"));
    EXPECT_EQ(HexToTColor(QStringLiteral("FF8040")), QColor(0xFF, 0x80, 0x40));
    EXPECT_EQ(HexToTColor(TColorToHex(QColor(1, 2, 3))), QColor(1, 2, 3));
    for (const char* ruim : {"GG0000", "", "FF80", "FF 040"})
        EXPECT_FALSE(HexToTColor(QString::fromUtf8(ruim)).isValid()) << ruim;
}

// ---- files and dialogs ------------------------------------------------------------------------

TEST(TextoArquivos, CsvOfAQueryIsWindows1252WithFieldsKeptWhole)
{
    TTesteBanco t;
    QSqlQueryModel modelo;
    modelo.setQuery(QStringLiteral("SELECT CAST('Ação; Cia' AS VARCHAR(40)) AS NOME, CAST(1234.5 AS NUMERIC(18,2)) AS VALOR, "
                                   "DATE '2024-03-05' AS DATA, CAST(NULL AS VARCHAR(5)) AS OBS FROM RDB$DATABASE "
                                   "UNION ALL SELECT 'Diz \"oi\"', 7, DATE '2024-12-31', 'x' FROM RDB$DATABASE"),
                    t.dm->DBAUTO());
    ASSERT_FALSE(modelo.lastError().isValid()) << modelo.lastError().text().toStdString();
    modelo.setHeaderData(0, Qt::Horizontal, QStringLiteral("Cliente"));

    const QString arquivo = t.inst.Caminho(QStringLiteral("clientes.csv"));
    ASSERT_TRUE(GeraCSV(modelo, arquivo, t.msg));
    const QString esperado = QStringLiteral("Cliente;VALOR;DATA;OBS\r\n"
                                            "\"Ação; Cia\";1234,5;05/03/2024;\r\n"
                                            "\"Diz \"\"oi\"\"\";7;31/12/2024;x\r\n");
    EXPECT_EQ(Codificacao::DeWindows1252(Le(arquivo)), esperado);
    EXPECT_TRUE(Le(arquivo).contains("A\xE7\xE3o"));
    ASSERT_EQ(t.msg.ditas.size(), 1);
    EXPECT_EQ(t.msg.ditas[0].titulo, QStringLiteral("Informação"));
    EXPECT_EQ(t.msg.ditas[0].texto, QStringLiteral("Arquivo gerado com sucesso.\rOBS: O arquivo pode ser aberto usando o "
                                                   "EXCEL ou qualquer editor de textos."));
}

TEST(TextoArquivos, CsvAsksBeforeReplacingAFile)
{
    TTesteInstalacao inst;
    QStandardItemModel modelo(1, 1);
    modelo.setHorizontalHeaderLabels({QStringLiteral("Código")});
    modelo.setItem(0, 0, new QStandardItem(QStringLiteral("1")));
    const QString arquivo = inst.Caminho(QStringLiteral("lista.csv"));
    Grava(arquivo, "antigo");

    TMensagensRoteiro nao;
    nao.respostas = {false};
    EXPECT_FALSE(GeraCSV(modelo, arquivo, nao));
    EXPECT_EQ(Le(arquivo), QByteArray("antigo"));
    EXPECT_EQ(nao.Textos(), (QStringList{QStringLiteral("Já existe um arquivo com esse nome no local especificado. Deseja substituir esse arquivo?"),
                                         QStringLiteral("Arquivo NÃO foi gerado.")}));

    TMensagensRoteiro sim;
    sim.respostas = {true};
    EXPECT_TRUE(GeraCSV(modelo, arquivo, sim));
    EXPECT_EQ(Le(arquivo), QByteArray("C\xF3" "digo\r\n1\r\n"));

    // A folder that cannot be written is reported, never taken for success.
    TMensagensRoteiro falha;
    EXPECT_FALSE(GeraCSV(modelo, inst.Caminho(QStringLiteral("nao/existe/lista.csv")), falha));
    ASSERT_EQ(falha.ditas.size(), 1);
    EXPECT_EQ(falha.ditas[0].tipo, TTipoMensagem::Erro);
    EXPECT_TRUE(falha.ditas[0].texto.startsWith(QStringLiteral("Arquivo NÃO foi gerado.")));
}

TEST(TextoArquivos, CsvFromTheSaveDialog)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    TTesteInstalacao inst;
    QStandardItemModel modelo(1, 1);
    modelo.setHorizontalHeaderLabels({QStringLiteral("Placa")});
    modelo.setItem(0, 0, new QStandardItem(QStringLiteral("ABC1D23")));
    TMensagensRoteiro msg;

    RespondeDialogoArquivo(QStringLiteral("SaveCSV"), [](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(GeraCSV(modelo, msg));
    EXPECT_TRUE(msg.ditas.isEmpty());

    const QString base = inst.Caminho(QStringLiteral("placas"));
    RespondeDialogoArquivo(QStringLiteral("SaveCSV"), [base](QFileDialog* d) {
        EXPECT_EQ(d->nameFilters(), QStringList{QStringLiteral("Arquivo texto separado por ponto e virgula (*.csv)")});
        EscolheArquivo(d, base);
    });
    EXPECT_TRUE(GeraCSV(modelo, msg));
    EXPECT_EQ(Le(base + QStringLiteral(".csv")), QByteArray("Placa\r\nABC1D23\r\n"));
}

TEST(TextoArquivos, OpenFilterListsThePatternsOfTheSet)
{
    EXPECT_EQ(FiltroSelecionaArquivo({TtipoArquivos::tpPNG, TtipoArquivos::tpJPG}), QStringLiteral("Arquivos do tipos (*.jpg *.jpeg *.png)"));
    EXPECT_EQ(FiltroSelecionaArquivo({TtipoArquivos::tpZQV}), QStringLiteral("Arquivos do tipos (*.zqv)"));
    EXPECT_EQ(FiltroSelecionaArquivo({}), QStringLiteral("Todos os Arquivos (*)"));
    EXPECT_EQ(FiltroSelecionaArquivo({TtipoArquivos::tpPDF, TtipoArquivos::tpAll}), QStringLiteral("Todos os Arquivos (*)"));
    EXPECT_EQ(DevolveFiltroTipoArquivo(TtipoArquivos::tpHTML), QStringLiteral("*.html;*.htm"));

    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    TTesteInstalacao inst;
    inst.Escreve(QStringLiteral("foto.jpg"), "x");
    RespondeDialogoArquivo(QStringLiteral("OpenDlg"), [&inst](QFileDialog* d) {
        EXPECT_EQ(d->nameFilters(), QStringList{QStringLiteral("Arquivos do tipos (*.jpg *.jpeg)")});
        EscolheArquivo(d, inst.Caminho(QStringLiteral("foto.jpg")));
    });
    EXPECT_EQ(SelecionaArquivo({TtipoArquivos::tpJPG}), inst.Caminho(QStringLiteral("foto.jpg")));
}

TEST(TextoArquivos, PdfPathIsGivenWithoutItsExtensionAndAsksAboutTheFileThatWillBeWritten)
{
    TTesteInstalacao inst;
    const QString base = inst.Caminho(QStringLiteral("RELATOS_CLI12"));
    TMensagensRoteiro msg;
    EXPECT_EQ(ConfirmaCaminhoSalvaPDF(base, msg), base);
    EXPECT_EQ(ConfirmaCaminhoSalvaPDF(base + QStringLiteral(".PDF"), msg), base);
    EXPECT_EQ(ConfirmaCaminhoSalvaPDF(QString(), msg), QString());
    EXPECT_TRUE(msg.ditas.isEmpty());

    Grava(base + QStringLiteral(".pdf"), "pdf antigo");
    msg.respostas = {false};
    EXPECT_EQ(ConfirmaCaminhoSalvaPDF(base, msg), QString());
    EXPECT_TRUE(QFile::exists(base + QStringLiteral(".pdf")));
    ASSERT_EQ(msg.ditas.size(), 1);
    EXPECT_EQ(msg.ditas[0].texto, QStringLiteral("Já existe um arquivo com o mesmo nome escolhido, deseja substituí-lo?"));
    EXPECT_EQ(msg.ditas[0].titulo, QStringLiteral("Pergunta"));
    msg.respostas = {true};
    EXPECT_EQ(ConfirmaCaminhoSalvaPDF(base + QStringLiteral(".pdf"), msg), base);
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".pdf")));

    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    RespondeDialogoArquivo(QStringLiteral("SaveDlgPDF"), [&](QFileDialog* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Salvar em PDF"));
        EscolheArquivo(d, base);
    });
    EXPECT_EQ(PedeCaminhoSalvaPDF(QStringLiteral("RELATOS_CLI12"), msg), base);
}

TEST(TextoArquivos, APdfSavedWithoutAFolderGoesToTheDocumentsFolderNeverToTheBareHome)
{
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    struct Caso {
        const char* pastas; // the user's folders (user-dirs.dirs), none when null
        QString esperada;   // where a PDF without a folder goes
    };
    TTesteCasa casa;
    const Caso casos[] = {
        {nullptr, casa.Caminho(QStringLiteral("Documents"))},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n", casa.Caminho(QStringLiteral("Documentos"))},
        // Documents kept in the home folder itself: the installation's own PDF folder instead.
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", inst.Caminho(QStringLiteral("PDF"))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pastas ? c.pastas : "no user-dirs.dirs");
        casa.PastasDoUsuario(c.pastas ? QByteArray(c.pastas) : QByteArray());
        EXPECT_EQ(PastaPDF(), c.esperada);
        EXPECT_TRUE(QFileInfo(c.esperada).isDir());
        EXPECT_EQ(CaminhoNaPastaPDF(QStringLiteral("RELAT_CLIENTES")), c.esperada + QStringLiteral("/RELAT_CLIENTES"));
        EXPECT_EQ(ConfirmaCaminhoSalvaPDF(QStringLiteral("RELAT_CLIENTES.pdf"), msg), c.esperada + QStringLiteral("/RELAT_CLIENTES"));
        // The save dialog opens there with the proposed name; saved as it came, the PDF goes there.
        RespondeDialogoArquivo(QStringLiteral("SaveDlgPDF"), [&](QFileDialog* d) {
            EXPECT_EQ(d->directory().absolutePath(), c.esperada);
            static_cast<QDialog*>(d)->accept();
        });
        EXPECT_EQ(PedeCaminhoSalvaPDF(QStringLiteral("RELAT_CLIENTES"), msg), c.esperada + QStringLiteral("/RELAT_CLIENTES"));
    }
    // A path with its folder stays where it was chosen.
    EXPECT_EQ(CaminhoNaPastaPDF(inst.Caminho(QStringLiteral("x/RELAT"))), inst.Caminho(QStringLiteral("x/RELAT")));
    EXPECT_TRUE(msg.ditas.isEmpty());
    EXPECT_EQ(TextoPDFGerado(QStringLiteral("/home/ana/Documentos/RELAT.pdf")),
              QStringLiteral("Arquivo gerado com sucesso.\r/home/ana/Documentos/RELAT.pdf"));
}

TEST(TextoArquivos, TemporaryPdfNamesStayInThisPcsFolder)
{
    TTesteInstalacao inst;
    const QString caminho = GeraNomeArqPDF(QStringLiteral("OS_57"));
    const QFileInfo pasta(QFileInfo(caminho).path());
    EXPECT_TRUE(pasta.isDir());
    EXPECT_EQ(QFileInfo(pasta.path()).canonicalFilePath(), QFileInfo(inst.Caminho(QStringLiteral("PDFTEMP"))).canonicalFilePath());
    EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("OS_57"));

    // The next e-mail of the same order replaces the older file, whichever way its caller
    // spelled the extension.
    for (const QString& ext : {QStringLiteral(".pdf"), QStringLiteral(".PDF")}) {
        Grava(caminho + ext, "antigo");
        EXPECT_EQ(GeraNomeArqPDF(QStringLiteral("OS_57")), caminho);
        EXPECT_FALSE(QFile::exists(caminho + ext)) << ext.toStdString();
    }

    // A name from outside cannot leave the folder.
    const QString fora = GeraNomeArqPDF(QStringLiteral("../../x/y"));
    EXPECT_EQ(QFileInfo(fora).path(), pasta.filePath());

    const QString semNome = GeraNomeArqPDF(QStringLiteral("  "));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{10,}$")).match(QFileInfo(semNome).fileName()).hasMatch());
}

TEST(TextoArquivos, FileSizeAndPictureConversions)
{
    TTesteInstalacao inst;
    inst.Escreve(QStringLiteral("dados.bin"), QByteArray(1234, 'x'));
    EXPECT_EQ(TamanhoArquivo(inst.Caminho(QStringLiteral("dados.bin"))), 1234);
    EXPECT_EQ(TamanhoArquivo(inst.Caminho(QStringLiteral("naoexiste.bin"))), 0);

    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    const QString bmp = inst.Caminho(QStringLiteral("printscr.bmp"));
    const QString jpg = inst.Caminho(QStringLiteral("printscr.jpg"));
    ASSERT_TRUE(img.save(bmp, "BMP"));
    ASSERT_TRUE(Bmp2JPG(bmp, jpg));
    EXPECT_TRUE(Le(jpg).startsWith("\xFF\xD8"));
    EXPECT_EQ(QImage(jpg).size(), QSize(40, 30));

    QFile::remove(bmp);
    ASSERT_TRUE(Jpeg2Bmp(bmp, jpg));
    EXPECT_TRUE(Le(bmp).startsWith("BM"));
    EXPECT_EQ(QImage(bmp).size(), QSize(40, 30));

    EXPECT_FALSE(Bmp2JPG(inst.Caminho(QStringLiteral("naoexiste.bmp")), jpg));
    EXPECT_TRUE(QImage(jpg).size() == QSize(40, 30)); // a failed conversion leaves the old file
}
