#include "dfe/core/Documentos.h"

#include "dfe/core/Estados.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "core/Texto.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace zvAuxiliar {

namespace {

// The digits of a punctuated number, or empty when anything but digits and punctuation is in it.
QString digitosPontuados(const QString& texto)
{
    QString r;
    for (QChar c : texto.trimmed()) {
        if (ZvUtil::CharIsDigit(c))
            r += c;
        else if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') && c != QLatin1Char(' '))
            return {};
    }
    return r;
}

int dig(const QString& t, int i)
{
    return t[i].digitValue();
}

// Sum of the first digits of t times the weights, in order.
int soma(const QString& t, std::initializer_list<int> pesos, int desde = 0)
{
    int s = 0, i = desde;
    for (int p : pesos)
        s += dig(t, i++) * p;
    return s;
}

// Weights 2 to 9 from the right, restarting at 2, over digits [de, ate).
int somaDireita(const QString& t, int de, int ate, int maxPeso = 9)
{
    int s = 0, peso = 2;
    for (int i = ate - 1; i >= de; --i) {
        s += dig(t, i) * peso;
        peso = peso == maxPeso ? 2 : peso + 1;
    }
    return s;
}

// The usual modulo-11 digit: 0 for remainders 0 and 1, else 11 minus the remainder.
int mod11(int s)
{
    const int r = s % 11;
    return r <= 1 ? 0 : 11 - r;
}

// 11 minus the remainder, 10 and 11 giving 0.
int mod11Dez(int s)
{
    const int d = 11 - s % 11;
    return d >= 10 ? 0 : d;
}

bool todosIguais(const QString& t)
{
    return std::all_of(t.begin(), t.end(), [&t](QChar c) { return c == t[0]; });
}

// Acre and the Federal District: 13 digits after the state's prefix, two check digits.
bool ieTrezeDigitos(const QString& t, const char* prefixo)
{
    if (t.size() != 13 || !t.startsWith(QLatin1String(prefixo)))
        return false;
    const int d1 = mod11Dez(soma(t, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int d2 = mod11Dez(soma(t, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return dig(t, 11) == d1 && dig(t, 12) == d2;
}

bool ieAL(const QString& t)
{
    if (t.size() != 9 || !t.startsWith(QStringLiteral("24")) || !QStringLiteral("03578").contains(t[2]))
        return false;
    int d = soma(t, {9, 8, 7, 6, 5, 4, 3, 2}) * 10 % 11;
    if (d == 10)
        d = 0;
    return dig(t, 8) == d;
}

bool ieAP(const QString& t)
{
    if (t.size() != 9 || !t.startsWith(QStringLiteral("03")))
        return false;
    const qint64 n = t.left(8).toLongLong();
    int p = 0, dFalta = 0;
    if (n >= 3000001 && n <= 3017000) {
        p = 5;
        dFalta = 0;
    } else if (n >= 3017001 && n <= 3019022) {
        p = 9;
        dFalta = 1;
    }
    int d = 11 - (p + soma(t, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
    if (d == 10)
        d = 0;
    else if (d == 11)
        d = dFalta;
    return dig(t, 8) == d;
}

bool ieAM(const QString& t)
{
    if (t.size() != 9)
        return false;
    const int s = soma(t, {9, 8, 7, 6, 5, 4, 3, 2});
    const int d = s < 11 ? 11 - s : mod11(s);
    return dig(t, 8) == d;
}

bool ieBA(const QString& t)
{
    if (t.size() != 8 && t.size() != 9)
        return false;
    const int n = t.size() - 2; // digits before the two check digits
    // The first (8 digits) or second (9 digits) digit chooses modulo 10 or 11.
    const QChar escolhe = t.size() == 8 ? t[0] : t[1];
    const bool modulo10 = QStringLiteral("0123458").contains(escolhe);
    auto digito = [modulo10](int s) { return modulo10 ? (10 - s % 10) % 10 : mod11(s); };
    // The second check digit is worked out first, over the base digits alone.
    int s2 = 0;
    for (int i = 0; i < n; ++i)
        s2 += dig(t, i) * (n + 1 - i);
    const int d2 = digito(s2);
    int s1 = 0;
    for (int i = 0; i < n; ++i)
        s1 += dig(t, i) * (n + 2 - i);
    s1 += d2 * 2;
    const int d1 = digito(s1);
    return dig(t, n) == d1 && dig(t, n + 1) == d2;
}

bool ieNoveDigitos(const QString& t)
{
    return t.size() == 9 && dig(t, 8) == mod11Dez(soma(t, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ieES(const QString& t)
{
    return t.size() == 9 && dig(t, 8) == mod11(soma(t, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ieGO(const QString& t)
{
    if (t.size() != 9)
        return false;
    const int inicio = t.left(2).toInt();
    if (inicio != 10 && inicio != 11 && inicio != 15 && (inicio < 20 || inicio > 29))
        return false;
    const qint64 n = t.left(8).toLongLong();
    if (n == 11094402)
        return dig(t, 8) == 0 || dig(t, 8) == 1;
    const int r = soma(t, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    int d = 11 - r;
    if (r == 0)
        d = 0;
    else if (r == 1)
        d = (n >= 10103105 && n <= 10119997) ? 1 : 0;
    return dig(t, 8) == d;
}

bool ieMA(const QString& t)
{
    return t.size() == 9 && t.startsWith(QStringLiteral("12")) && dig(t, 8) == mod11(soma(t, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ieMT(const QString& dado)
{
    if (dado.size() > 11)
        return false;
    const QString t = ZvUtil::PadLeftText(dado, 11, QLatin1Char('0'));
    return dig(t, 10) == mod11(soma(t, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ieMS(const QString& t)
{
    if (t.size() != 9 || (!t.startsWith(QStringLiteral("28")) && !t.startsWith(QStringLiteral("50"))))
        return false;
    const int r = soma(t, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    int d = r == 0 ? 0 : 11 - r;
    if (d > 9)
        d = 0;
    return dig(t, 8) == d;
}

bool ieMG(const QString& t)
{
    if (t.size() != 13)
        return false;
    // A zero goes in after the municipality's three digits; the products' digits are summed.
    const QString base = t.left(3) + QLatin1Char('0') + t.mid(3, 8);
    int s = 0;
    for (int i = 0; i < 12; ++i) {
        const int p = dig(base, i) * (i % 2 == 0 ? 1 : 2);
        s += p / 10 + p % 10;
    }
    const int d1 = (10 - s % 10) % 10;
    if (dig(t, 11) != d1)
        return false;
    const int d2 = mod11(soma(t, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return dig(t, 12) == d2;
}

bool iePA(const QString& t)
{
    return t.size() == 9 && t.startsWith(QStringLiteral("15")) && dig(t, 8) == mod11(soma(t, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool iePR(const QString& t)
{
    if (t.size() != 10)
        return false;
    const int d1 = mod11(soma(t, {3, 2, 7, 6, 5, 4, 3, 2}));
    const int d2 = mod11(soma(t, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
    return dig(t, 8) == d1 && dig(t, 9) == d2;
}

bool iePE(const QString& t)
{
    if (t.size() == 9) {
        const int d1 = mod11(soma(t, {8, 7, 6, 5, 4, 3, 2}));
        const int d2 = mod11(soma(t, {9, 8, 7, 6, 5, 4, 3, 2}));
        return dig(t, 7) == d1 && dig(t, 8) == d2;
    }
    if (t.size() == 14) { // the older registration
        int d = 11 - soma(t, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        if (d > 9)
            d -= 10;
        return dig(t, 13) == d;
    }
    return false;
}

bool ieRJ(const QString& t)
{
    return t.size() == 8 && dig(t, 7) == mod11(soma(t, {2, 7, 6, 5, 4, 3, 2}));
}

bool ieRN(const QString& t)
{
    if ((t.size() != 9 && t.size() != 10) || !t.startsWith(QStringLiteral("20")))
        return false;
    const int n = t.size() - 1;
    int s = 0;
    for (int i = 0; i < n; ++i)
        s += dig(t, i) * (n + 1 - i);
    int d = s * 10 % 11;
    if (d == 10)
        d = 0;
    return dig(t, n) == d;
}

bool ieRS(const QString& t)
{
    return t.size() == 10 && dig(t, 9) == mod11Dez(soma(t, {2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ieRO(const QString& t)
{
    int d = 0;
    if (t.size() == 14)
        d = 11 - soma(t, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    else if (t.size() == 9) // the older form: the five digits after the municipality
        d = 11 - soma(t, {6, 5, 4, 3, 2}, 3) % 11;
    else
        return false;
    if (d >= 10)
        d -= 10;
    return dig(t, t.size() - 1) == d;
}

bool ieRR(const QString& t)
{
    return t.size() == 9 && t.startsWith(QStringLiteral("24")) && dig(t, 8) == soma(t, {1, 2, 3, 4, 5, 6, 7, 8}) % 9;
}

bool ieSC(const QString& t)
{
    return t.size() == 9 && dig(t, 8) == mod11(soma(t, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ieSP(const QString& t)
{
    auto digitoSP = [](int s) { return s % 11 % 10; };
    if (t.startsWith(QLatin1Char('P'))) { // rural producer: P, 8 digits, check digit, 3 digits
        const QString d = t.mid(1);
        if (d.size() != 12 || !ZvUtil::TextIsAllDigits(d))
            return false;
        return dig(d, 8) == digitoSP(soma(d, {1, 3, 4, 5, 6, 7, 8, 10}));
    }
    if (t.size() != 12)
        return false;
    return dig(t, 8) == digitoSP(soma(t, {1, 3, 4, 5, 6, 7, 8, 10}))
           && dig(t, 11) == digitoSP(soma(t, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ieTO(const QString& t)
{
    QString base;
    if (t.size() == 11) {
        if (!QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("99")}.contains(t.mid(2, 2)))
            return false;
        base = t.left(2) + t.mid(4);
    } else if (t.size() == 9) {
        base = t;
    } else {
        return false;
    }
    return dig(base, 8) == mod11(soma(base, {9, 8, 7, 6, 5, 4, 3, 2}));
}

// Two digits of the year within one year of today's.
bool noAno(int aa)
{
    const int yy = QDate::currentDate().year() % 100;
    return aa >= yy - 1 && aa <= yy + 1;
}

// The characters of a punctuated CNPJ (digits and capitals), or empty when anything else is in it.
QString cnpjPontuado(const QString& texto)
{
    QString r;
    for (QChar c : texto.trimmed()) {
        if (Texto::CaractereCnpj(c))
            r += c;
        else if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') && c != QLatin1Char(' '))
            return {};
    }
    return r;
}

} // namespace

// The program's check digits; the fiscal checks also take punctuation and refuse repeated
// characters.
bool CNPJValido(const QString& cnpj)
{
    const QString t = cnpjPontuado(cnpj);
    return t.size() == 14 && !todosIguais(t) && Texto::Cnpj(t);
}

bool CPFValido(const QString& cpf)
{
    const QString t = digitosPontuados(cpf);
    return t.size() == 11 && !todosIguais(t) && Texto::Cpf(t);
}

bool IEValida(const QString& ie, const QString& uf)
{
    const QString bruto = ie.trimmed().toUpper();
    if (bruto == QStringLiteral("ISENTO"))
        return SiglaParaCodigoUF(uf.trimmed().toUpper()) != 0;
    // A leading "P" only in São Paulo's rural registrations.
    const bool rural = bruto.startsWith(QLatin1Char('P'));
    const QString t = (rural ? QStringLiteral("P") : QString()) + digitosPontuados(rural ? bruto.mid(1) : bruto);
    if (t.isEmpty() || t == QStringLiteral("P"))
        return false;
    const QString sigla = uf.trimmed().toUpper();
    if (rural)
        return sigla == QStringLiteral("SP") && ieSP(t);
    if (sigla == QStringLiteral("AC")) return ieTrezeDigitos(t, "01");
    if (sigla == QStringLiteral("AL")) return ieAL(t);
    if (sigla == QStringLiteral("AP")) return ieAP(t);
    if (sigla == QStringLiteral("AM")) return ieAM(t);
    if (sigla == QStringLiteral("BA")) return ieBA(t);
    if (sigla == QStringLiteral("CE")) return ieNoveDigitos(t);
    if (sigla == QStringLiteral("DF")) return ieTrezeDigitos(t, "07");
    if (sigla == QStringLiteral("ES")) return ieES(t);
    if (sigla == QStringLiteral("GO")) return ieGO(t);
    if (sigla == QStringLiteral("MA")) return ieMA(t);
    if (sigla == QStringLiteral("MT")) return ieMT(t);
    if (sigla == QStringLiteral("MS")) return ieMS(t);
    if (sigla == QStringLiteral("MG")) return ieMG(t);
    if (sigla == QStringLiteral("PA")) return iePA(t);
    if (sigla == QStringLiteral("PB")) return ieNoveDigitos(t);
    if (sigla == QStringLiteral("PR")) return iePR(t);
    if (sigla == QStringLiteral("PE")) return iePE(t);
    if (sigla == QStringLiteral("PI")) return ieNoveDigitos(t);
    if (sigla == QStringLiteral("RJ")) return ieRJ(t);
    if (sigla == QStringLiteral("RN")) return ieRN(t);
    if (sigla == QStringLiteral("RS")) return ieRS(t);
    if (sigla == QStringLiteral("RO")) return ieRO(t);
    if (sigla == QStringLiteral("RR")) return ieRR(t);
    if (sigla == QStringLiteral("SC")) return ieSC(t);
    if (sigla == QStringLiteral("SP")) return ieSP(t);
    if (sigla == QStringLiteral("SE")) return ieNoveDigitos(t);
    if (sigla == QStringLiteral("TO")) return ieTO(t);
    return false;
}

bool SuframaValida(const QString& suframa)
{
    if (SomenteDigitos(suframa).size() < 9)
        return false;
    const QString t = suframa.left(9);
    if (!ZvUtil::TextIsAllDigits(t))
        return false;
    int s = 0;
    for (int i = 0; i < 9; ++i)
        s += dig(t, i) * (9 - i);
    int d = 11 - s % 11;
    if (d > 9)
        d = 0;
    return dig(t, 8) == d;
}

int CodigoPaisValido(int codigo)
{
    static const int kPaises[] = {
        132,  7560, 175,  230,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  728,  736,  779,
        809,  817,  833,  850,  876,  884,  2291, 906,  973,  981,  1015, 1058, 1082, 1112, 310,  1155, 1198, 1279,
        1457, 1414, 1490, 1511, 1546, 1376, 1538, 7889, 1589, 1600, 1635, 5118, 7412, 1651, 1694, 1732, 1775, 8885,
        1830, 1872, 1902, 1937, 1961, 1988, 1953, 1996, 2321, 7838, 2356, 2402, 6874, 2445, 2399, 2437, 2470, 2461,
        2453, 2496, 2518, 2534, 2550, 2593, 8702, 2674, 2712, 1619, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018,
        3050, 3093, 3131, 3174, 1504, 3379, 3255, 3298, 3344, 3310, 3417, 3450, 3514, 3557, 3573, 3611, 3654, 3727,
        3697, 3751, 3794, 3832, 3867, 3913, 3999, 1508, 3964, 4030, 4111, 4200, 4235, 4260, 4278, 4316, 4340, 4383,
        4405, 4421, 4456, 4472, 4499, 4502, 4525, 4553, 4588, 4618, 4642, 4677, 3595, 4723, 4740, 4766, 4774, 4855,
        4880, 4936, 930,  4995, 4901, 5053, 4944, 4952, 4979, 4985, 5010, 5070, 5088, 5177, 5215, 5258, 5282, 5312,
        5355, 5380, 5428, 5487, 5568, 5665, 5738, 5754, 5800, 5452, 5762, 5860, 5894, 5932, 5991, 6033, 6114, 6076,
        6238, 6254, 6289, 6408, 6475, 6602, 6700, 6750, 6769, 6858, 6781, 6777, 6904, 6912, 6971, 7102, 7153, 6955,
        7005, 7056, 7285, 7358, 7370, 7315, 7447, 7480, 7501, 7544, 7595, 7641, 7676, 7706, 7722, 7765, 7803, 7919,
        7820, 7951, 8001, 8109, 8052, 8150, 8206, 8230, 8249, 8273, 8281, 8311, 8338, 8451, 8478, 5517, 8486, 8508,
        8583, 8630, 8664, 8737, 8907, 6653};
    const QString c = IntComZeros(codigo, 4);
    if (!ZvUtil::TextIsAllDigits(c))
        return -1;
    const int v = c.toInt();
    if (std::find(std::begin(kPaises), std::end(kPaises), v) != std::end(kPaises))
        return 1;
    const int r = (dig(c, 0) * 4 + dig(c, 1) * 3 + dig(c, 2) * 2) % 11;
    const int d = r <= 1 ? 0 : 11 - r;
    return dig(c, 3) == d ? 0 : -1;
}

bool MunicipioValido(int codigo)
{
    if (codigo == 9999999)
        return true;
    static const int kEspeciais[] = {2201919, 2202251, 2201988, 2611533, 3117836, 3152131, 4305871, 5203939, 5203962};
    for (int e : kEspeciais)
        if (codigo / 10 == e / 10)
            return std::find(std::begin(kEspeciais), std::end(kEspeciais), codigo) != std::end(kEspeciais);
    const QString t = QString::number(codigo);
    if (t.size() != 7 || !CodigoUFValido(t.left(2).toInt()) || t.mid(2, 4) == QStringLiteral("0000"))
        return false;
    static const int pesos[] = {1, 2, 1, 2, 1, 2, 0};
    int total = 0;
    for (int i = 0; i < 7; ++i) {
        const int p = dig(t, i) * pesos[i];
        total += p / 10 + p % 10;
    }
    const int d = total % 10;
    return dig(t, 6) == (d == 0 ? 0 : 10 - d);
}

bool ItemListaServicoValido(int item)
{
    struct Faixa
    {
        int de, ate;
    };
    static const Faixa kItens[] = {
        {101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},   {701, 713},
        {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104}, {1201, 1217}, {1302, 1305},
        {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706}, {1708, 1724}, {1801, 1801}, {1901, 1901},
        {2001, 2003}, {2101, 2101}, {2201, 2201}, {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601},
        {2701, 2701}, {2801, 2801}, {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301},
        {3401, 3401}, {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001}};
    for (const Faixa& f : kItens)
        if (item >= f.de && item <= f.ate)
            return true;
    return false;
}

bool ModeloRefNFValido(int modelo, double versaoLayout)
{
    return modelo == 1 || (versaoLayout >= 4.0 && modelo == 2);
}

bool NumeroDocImportacaoValido(const QString& numero)
{
    const QString t = SomenteDigitos(numero);
    if (t.size() != 11 && t.size() != 12)
        return false;
    if (t[0] != QLatin1Char('2') && t[0] != QLatin1Char('4'))
        return false;
    if (!noAno(t.mid(1, 2).toInt()))
        return false;
    return dig(t, t.size() - 1) == mod11(somaDireita(t, 0, t.size() - 1));
}

bool NumeroDIValido(const QString& numero)
{
    return numero.size() == 12 && ZvUtil::TextIsAllDigits(numero) && noAno(numero.left(2).toInt());
}

bool NumeroREValido(const QString& numero)
{
    if (numero.size() != 12 || !ZvUtil::TextIsAllDigits(numero) || !noAno(numero.left(2).toInt()))
        return false;
    const int sufixo = numero.mid(9, 3).toInt();
    return sufixo >= 1 && sufixo <= 999;
}

bool NumeroDrawbackValido(const QString& numero)
{
    QString t = SomenteDigitos(numero);
    if (t.size() == 11)
        t = t.mid(2);
    if (t.size() != 9 || !noAno(t.left(2).toInt()))
        return false;
    return dig(t, 8) == mod11(somaDireita(t, 0, 8));
}

bool NumeroRECOPIValido(const QString& numero)
{
    const QString t = SomenteDigitos(numero);
    if (t.size() != 20)
        return false;
    auto digito = [&t](int n) { // digits 1..n, weights 1..n from the right
        int s = 0;
        for (int i = 0; i < n; ++i)
            s += dig(t, i) * (n - i);
        return mod11(s);
    };
    return dig(t, 18) == digito(18) && dig(t, 19) == digito(19);
}

bool NVEValida(const QString&)
{
    return true;
}

} // namespace zvAuxiliar
