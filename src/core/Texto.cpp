#include "core/Texto.h"

#include "core/Dinheiro.h"
#include "core/Mensagens.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace Texto {

namespace {

// Trims as the system always has: every character up to the blank, on both sides.
QString apara(const QString& s)
{
    qsizetype i = 0, j = s.size();
    while (i < j && s[i].unicode() <= ' ')
        ++i;
    while (j > i && s[j - 1].unicode() <= ' ')
        --j;
    return s.mid(i, j - i);
}

bool ehDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A number as its decimal digits: `d` holds them, the first `ponto` of them before the decimal point.
struct TDecimal {
    QString d;
    int ponto = 1;
    bool negativo = false;
};

// Fifteen significant digits, the precision at which money values are shown and compared: binary
// noise below it (1.005 held as 1.00499999...) never decides a rounding.
TDecimal decimal15(double v)
{
    TDecimal r;
    if (v == 0 || !std::isfinite(v)) {
        r.d = QStringLiteral("0");
        return r;
    }
    r.negativo = v < 0;
    const QString e = QString::number(std::fabs(v), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype pe = e.indexOf(QLatin1Char('e'));
    r.d = e.left(1) + e.mid(2, pe - 2);
    r.ponto = e.mid(pe + 1).toInt() + 1;
    if (r.d.size() < r.ponto)
        r.d += QString(r.ponto - r.d.size(), QLatin1Char('0'));
    if (r.ponto < 1) {
        r.d.prepend(QString(1 - r.ponto, QLatin1Char('0')));
        r.ponto = 1;
    }
    return r;
}

// Keeps `casas` decimals, a half going away from zero.
void arredondaEm(TDecimal& x, int casas)
{
    const int k = x.ponto + casas;
    if (x.d.size() <= k) {
        x.d += QString(k - x.d.size(), QLatin1Char('0'));
        return;
    }
    const bool sobe = x.d[k] >= QLatin1Char('5');
    x.d.truncate(k);
    if (!sobe)
        return;
    int i = k - 1;
    for (; i >= 0; --i) {
        if (x.d[i] == QLatin1Char('9')) {
            x.d[i] = QLatin1Char('0');
        } else {
            x.d[i] = QChar(x.d[i].unicode() + 1);
            break;
        }
    }
    if (i < 0) {
        x.d.prepend(QLatin1Char('1'));
        ++x.ponto;
    }
}

bool ehZero(const TDecimal& x)
{
    for (const QChar c : x.d)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// The integer digits without leading zeros, at least `minimo` of them, grouped by "." when asked.
QString parteInteira(const TDecimal& x, int minimo, bool milhar)
{
    QString s = x.d.left(x.ponto);
    while (!s.isEmpty() && s[0] == QLatin1Char('0'))
        s.remove(0, 1);
    if (s.size() < minimo)
        s.prepend(QString(minimo - s.size(), QLatin1Char('0')));
    if (milhar)
        for (qsizetype i = s.size() - 3; i > 0; i -= 3)
            s.insert(i, QLatin1Char('.'));
    return s;
}

struct TSecao {
    QString prefixo, sufixo;
    int minInteiros = 0;
    int minDecimais = 0;
    int maxDecimais = 0;
    bool milhar = false;
};

TSecao leSecao(const QString& f)
{
    TSecao s;
    bool emDecimais = false, achouDigito = false, achouZero = false;
    QString literal;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype fim = f.indexOf(c, i + 1);
            literal += f.mid(i + 1, (fim < 0 ? f.size() : fim) - i - 1);
            i = fim < 0 ? f.size() : fim;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!achouDigito)
                s.prefixo = literal;
            literal.clear();
            achouDigito = true;
            if (emDecimais) {
                ++s.maxDecimais;
                if (c == QLatin1Char('0'))
                    s.minDecimais = s.maxDecimais;
            } else if (c == QLatin1Char('0') || achouZero) {
                achouZero = true;
                ++s.minInteiros;
            }
        } else if (c == QLatin1Char('.') && !emDecimais) {
            if (!achouDigito) {
                s.prefixo = literal;
                literal.clear();
                achouDigito = true;
            }
            emDecimais = true;
        } else if (c == QLatin1Char(',') && achouDigito && !emDecimais) {
            s.milhar = true;
        } else {
            literal += c;
        }
    }
    if (achouDigito)
        s.sufixo = literal;
    else
        s.prefixo = literal;
    return s;
}

QString formata(const TSecao& s, TDecimal x)
{
    arredondaEm(x, s.maxDecimais);
    QString dec = x.d.mid(x.ponto, s.maxDecimais);
    while (dec.size() > s.minDecimais && dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    QString r = s.prefixo + parteInteira(x, s.minInteiros, s.milhar);
    if (!dec.isEmpty())
        r += QLatin1Char(',') + dec;
    return r + s.sufixo;
}

const QString kAcentos = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
const QString kSemAcentos = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");

QString removeCaracteres(const QString& s, const QString& tirar)
{
    QString r;
    r.reserve(s.size());
    for (const QChar c : s)
        if (!tirar.contains(c))
            r += c;
    return r;
}

// One group of three digits in words ("Duzentos e Trinta e Quatro"; a lone hundred is "Cem ").
QString grupoPorExtenso(QChar h, QChar t, QChar u)
{
    static const QStringList unidades = {QString(), QStringLiteral("Um"), QStringLiteral("Dois"), QStringLiteral("Três"),
        QStringLiteral("Quatro"), QStringLiteral("Cinco"), QStringLiteral("Seis"), QStringLiteral("Sete"),
        QStringLiteral("Oito"), QStringLiteral("Nove")};
    static const QStringList dezenaDez = {QString(), QStringLiteral("Onze"), QStringLiteral("Doze"), QStringLiteral("Treze"),
        QStringLiteral("Quatorze"), QStringLiteral("Quinze"), QStringLiteral("Dezesseis"), QStringLiteral("Dezessete"),
        QStringLiteral("Dezoito"), QStringLiteral("Dezenove")};
    static const QStringList dezenas = {QString(), QStringLiteral("Dez"), QStringLiteral("Vinte"), QStringLiteral("Trinta"),
        QStringLiteral("Quarenta"), QStringLiteral("Cinquenta"), QStringLiteral("Sessenta"), QStringLiteral("Setenta"),
        QStringLiteral("Oitenta"), QStringLiteral("Noventa")};
    static const QStringList centenas = {QString(), QStringLiteral("Cento"), QStringLiteral("Duzentos"),
        QStringLiteral("Trezentos"), QStringLiteral("Quatrocentos"), QStringLiteral("Quinhentos"),
        QStringLiteral("Seiscentos"), QStringLiteral("Setecentos"), QStringLiteral("Oitocentos"),
        QStringLiteral("Novecentos")};
    const int ih = h.digitValue(), it = t.digitValue(), iu = u.digitValue();
    QString sUni, sDez, sCen;
    if (it == 1 && iu != 0) {
        sUni = dezenaDez[iu];
    } else {
        sDez = dezenas[it];
        sUni = unidades[iu];
    }
    if (ih == 1 && sUni.isEmpty() && sDez.isEmpty())
        sCen = QStringLiteral("Cem ");
    else
        sCen = centenas[ih];
    QString r = sCen;
    if (!sCen.isEmpty() && (!sDez.isEmpty() || !sUni.isEmpty()))
        r += QStringLiteral(" e ");
    r += sDez;
    if (!sDez.isEmpty() && !sUni.isEmpty())
        r += QStringLiteral(" e ");
    return r + sUni;
}

QString campo(QChar separador, int iPos, const QString& sLinha)
{
    const QStringList campos = sLinha.split(separador);
    if (iPos < 1 || iPos > campos.size())
        return QStringLiteral("0");
    return campos[iPos - 1];
}


bool ehQuebraTexto(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('-');
}

QString semBrancosFinaisTexto(QString sTexto)
{
    while (!sTexto.isEmpty() && (sTexto.back() == QLatin1Char(' ') || sTexto.back() == QLatin1Char('\t')))
        sTexto.chop(1);
    return sTexto;
}

} // namespace

// ---- conversions ----------------------------------------------------------------------------------

QString FormatFloat(const QString& formato, double valor)
{
    const QStringList secoes = formato.split(QLatin1Char(';'));
    TDecimal x = decimal15(valor);
    TSecao s = leSecao(secoes[0]);
    TDecimal arredondado = x;
    arredondaEm(arredondado, s.maxDecimais);
    if (ehZero(arredondado)) {
        if (secoes.size() >= 3 && !secoes[2].isEmpty())
            return formata(leSecao(secoes[2]), x);
        x.negativo = false;
    }
    if (x.negativo && secoes.size() >= 2 && !secoes[1].isEmpty())
        return formata(leSecao(secoes[1]), x);
    return (x.negativo ? QStringLiteral("-") : QString()) + formata(s, x);
}

QString FloatToStr(double valor)
{
    const TDecimal x = decimal15(valor);
    QString dec = x.d.mid(x.ponto);
    while (dec.endsWith(QLatin1Char('0')))
        dec.chop(1);
    QString r = parteInteira(x, 1, false);
    if (!dec.isEmpty())
        r += QLatin1Char(',') + dec;
    return (x.negativo ? QStringLiteral("-") : QString()) + r;
}

double StrToFloat(const QString& texto, bool* ok)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString t = apara(texto);
    bool certo = numero.match(t).hasMatch();
    double v = 0;
    if (certo) {
        v = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&certo);
        certo = certo && std::isfinite(v);
    }
    if (ok)
        *ok = certo;
    return certo ? v : 0;
}

bool LeNumero(const QString& sTexto, double& dValor)
{
    static const QRegularExpression numero(
        QStringLiteral("^([+-]?)(\\d{1,3}(?:\\.\\d{3})+|\\d*)(?:,(\\d*))?(?:[eE]([+-]?\\d+))?$"));
    const QRegularExpressionMatch m = numero.match(apara(sTexto));
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return false;
    const QString inteiro = m.captured(2).remove(QLatin1Char('.'));
    QByteArray c = m.captured(1).toLatin1() + (inteiro.isEmpty() ? QByteArray("0") : inteiro.toLatin1());
    if (m.capturedLength(3) > 0)
        c += '.' + m.captured(3).toLatin1();
    if (m.capturedLength(4) > 0)
        c += 'e' + m.captured(4).toLatin1();
    bool ok = false;
    dValor = c.toDouble(&ok);
    if (!ok) {
        // Beyond a double: too large reads as infinite, too small as zero.
        qsizetype zeros = 0;
        while (zeros < inteiro.size() && inteiro.at(zeros) == QLatin1Char('0'))
            ++zeros;
        const bool grande = (inteiro.size() - zeros) + m.captured(4).toLongLong() > 0;
        dValor = grande ? std::numeric_limits<double>::infinity() : 0.0;
        if (!m.captured(1).isEmpty() && m.captured(1).at(0) == QLatin1Char('-'))
            dValor = -dValor;
    }
    return true;
}

QString DateToStr(const QDate& data)
{
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate StrToDate(const QString& texto)
{
    static const QRegularExpression data(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4}|[0-9]{2})$"));
    const auto m = data.match(apara(texto));
    if (!m.hasMatch())
        return {};
    int ano = m.captured(3).toInt();
    if (m.captured(3).size() == 2) {
        const int atual = QDate::currentDate().year();
        ano += (atual / 100) * 100;
        if (ano > atual + 49)
            ano -= 100;
        else if (ano < atual - 50)
            ano += 100;
    }
    return QDate(ano, m.captured(2).toInt(), m.captured(1).toInt());
}

// ---- numbers and money ------------------------------------------------------------------------

double RoundTo2(double AValue, int ADigit)
{
    // Powers of ten up to 10^27 are exact in extended precision.
    long double potencia = 1.0L;
    for (int i = 0; i < std::abs(ADigit); ++i)
        potencia *= 10.0L;
    const long double fator = ADigit < 0 ? 1.0L / potencia : potencia;
    const long double inteiro = std::rint(static_cast<long double>(AValue) / fator + 0.05L); // halves to even
    // One correctly rounded step back, so that 235 at -2 is exactly the double 2.35.
    return ADigit < 0 ? static_cast<double>(inteiro) / static_cast<double>(potencia)
                      : static_cast<double>(inteiro) * static_cast<double>(potencia);
}

double Arredonda(double dValor)
{
    // What "#0.00" shows is the money rule's cents, so the amount is rounded by that rule alone.
    return Dinheiro::Arredonda(dValor);
}

QString TruncaValor(const QString& sValor)
{
    QString s = sValor;
    if (!s.contains(QLatin1Char(',')))
        s += QStringLiteral(",00");
    return s.left(s.indexOf(QLatin1Char(',')) + 3);
}

double TruncaValor(double dValor)
{
    // A value of whole cents (nearly every price) is the double nearest them, whose fifteen
    // digits end at the cents: the text would give it back as it is, and thousands of products
    // a run would each pay three texts for nothing.
    if (dValor == 0)
        return 0;
    if (std::fabs(dValor) < 1e13 && std::nearbyint(dValor * 100) / 100 == dValor)
        return dValor;
    return StrToFloat(TruncaValor(FloatToStr(dValor)));
}

double ConvertStrToFloat(const QString& sNumero)
{
    bool ok = false;
    double v = StrToFloat(sNumero, &ok);
    if (ok)
        return v;
    v = StrToFloat(QString(sNumero).remove(QLatin1Char('.')), &ok);
    return ok ? v : -1;
}

QString ValorParaNFSe(double dValor)
{
    return FormatFloat(QStringLiteral("#0.00"), dValor).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString PercentualParaNFSe(double dValor)
{
    return FormatFloat(QStringLiteral("#0.0###"), dValor).replace(QLatin1Char(','), QLatin1Char('.'));
}

QString DoisPontosNFSe(const QString& sTexto)
{
    static const QRegularExpression dois(QStringLiteral("[ \\t]*:[ \\t:]*"));
    const auto quebra = [&](qsizetype i) {
        return i < 0 || i >= sTexto.size() || sTexto[i] == QLatin1Char('\r') || sTexto[i] == QLatin1Char('\n');
    };
    QString r;
    r.reserve(sTexto.size());
    qsizetype de = 0;
    for (auto it = dois.globalMatch(sTexto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += QStringView(sTexto).sliced(de, m.capturedStart() - de);
        if (!quebra(m.capturedStart() - 1) && !quebra(m.capturedEnd()))
            r += QLatin1Char(' ');
        de = m.capturedEnd();
    }
    r += QStringView(sTexto).sliced(de);
    return r;
}

QString ValorParaNFSeSigCorp(double dValor)
{
    // The cents kept: at one decimal a note of 1234,56 was issued for 1234,60, and a withheld
    // 0,04 went as 0,0.
    return FormatFloat(QStringLiteral("#0.00"), dValor);
}

QString extenso(double valor, IMensagens& msg)
{
    if (valor > 999999.99 || valor < 0) {
        msg.Aviso(QStringLiteral("O valor está fora do intervalo permitido.")
                  + QStringLiteral("O número deve ser maior ou igual a zero e menor que 999.999,99.")
                  + QStringLiteral(" Se não for corrigido o número não será escrito por extenso."));
        return {};
    }
    if (valor == 0)
        return {};
    const QString n = FormatFloat(QStringLiteral("000000.00"), valor); // 000000,00
    const QString sMil = grupoPorExtenso(n[0], n[1], n[2]);
    const QString sUni = grupoPorExtenso(n[3], n[4], n[5]);
    const QString sCen = grupoPorExtenso(QLatin1Char('0'), n[7], n[8]);
    const QString unidades = n.mid(3, 3);
    QString r = sMil;
    if (!sMil.isEmpty())
        r += unidades == QLatin1String("000") ? QStringLiteral(" Mil Reais") : QStringLiteral(" Mil, ");
    if (!sMil.isEmpty() || !sUni.isEmpty())
        r += sUni;
    if (sMil.isEmpty() && unidades == QLatin1String("001"))
        r += QStringLiteral(" Real");
    else if (unidades != QLatin1String("000"))
        r += QStringLiteral(" Reais");
    if (!sCen.isEmpty()) {
        r = sMil.isEmpty() && sUni.isEmpty() ? sCen : r + QStringLiteral(", e ") + sCen;
        r += n.mid(7, 2) == QLatin1String("01") ? QStringLiteral(" Centavo") : QStringLiteral(" Centavos");
    }
    return r;
}

// ---- tax numbers --------------------------------------------------------------------------------

bool SoDigitos(const QString& sTexto)
{
    if (sTexto.isEmpty())
        return false;
    for (const QChar c : sTexto)
        if (!ehDigito(c))
            return false;
    return true;
}

bool Cpf(const QString& sNum)
{
    const QString t = apara(sNum);
    if (t.size() != 11 || t == QLatin1String("00000000000"))
        return false;
    const QString s = sNum.left(11);
    int d[11];
    for (int i = 0; i < 11; ++i) {
        if (!ehDigito(s[i]))
            return false;
        d[i] = s[i].digitValue();
    }
    int soma = 0;
    for (int i = 0; i < 9; ++i)
        soma += d[i] * (10 - i);
    int dv1 = 11 - soma % 11;
    if (dv1 >= 10)
        dv1 = 0;
    soma = 0;
    for (int i = 0; i < 10; ++i)
        soma += d[i] * (11 - i);
    int dv2 = 11 - soma % 11;
    if (dv2 >= 10)
        dv2 = 0;
    return d[9] == dv1 && d[10] == dv2;
}

bool CaractereCnpj(QChar c)
{
    return ehDigito(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

int ValorCaractereCnpj(QChar c)
{
    return c.unicode() - '0';
}

bool DigitosCnpj(const QString& s)
{
    if (s.size() != 14)
        return false;
    int d[14];
    for (int i = 0; i < 14; ++i) {
        if (i < 12 ? !CaractereCnpj(s[i]) : !ehDigito(s[i]))
            return false;
        d[i] = ValorCaractereCnpj(s[i]);
    }
    static const int pesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    const auto digito = [&](const int* pesos, int n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += d[i] * pesos[i];
        return soma % 11 < 2 ? 0 : 11 - soma % 11;
    };
    return d[12] == digito(pesos1, 12) && d[13] == digito(pesos2, 13);
}

bool Cnpj(const QString& sNum)
{
    const QString s = LimpaVazio(sNum);
    return s != QLatin1String("00000000000000") && DigitosCnpj(s);
}

QString LimpaCnpj(const QString& sTexto)
{
    QString r;
    for (const QChar c : sTexto) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            r += c.toUpper();
        else if (CaractereCnpj(c))
            r += c;
        else if (!QStringView(u" ./-").contains(c))
            return sTexto;
    }
    return r;
}

bool CnpjDoCadastro(const QString& sTexto, QString& sGuardado)
{
    sGuardado.clear();
    QString sem = sTexto;
    for (const QChar c : QStringView(u" ./-_"))
        sem.remove(c);
    if (sem.isEmpty())
        return true;
    const QString c = LimpaCnpj(sTexto.trimmed());
    if (!Cnpj(c))
        return false;
    sGuardado = c;
    return true;
}

QString SoCaracteresCnpj(const QString& sTexto)
{
    QString r;
    for (const QChar c : sTexto) {
        const QChar m = c >= QLatin1Char('a') && c <= QLatin1Char('z') ? c.toUpper() : c;
        if (CaractereCnpj(m))
            r += m;
    }
    return r;
}

QString NumeroCnpjCpf(const QString& sTexto)
{
    const QString c = SoCaracteresCnpj(sTexto);
    QString digitos;
    for (const QChar ch : sTexto)
        if (ehDigito(ch))
            digitos += ch;
    if (c != digitos && DigitosCnpj(c))
        return c;
    return digitos;
}

QString MascaraCnpj()
{
    return QStringLiteral(">NN.NNN.NNN/NNNN-99;_");
}

QString ColocaMascaraCPFCNPJ(const QString& sTexto)
{
    const QString s = LimpaString(sTexto);
    if (s.isEmpty())
        return {};
    if (s.size() == 14)
        return s.mid(0, 2) + QLatin1Char('.') + s.mid(2, 3) + QLatin1Char('.') + s.mid(5, 3) + QLatin1Char('/')
               + s.mid(8, 4) + QLatin1Char('-') + s.mid(12, 2);
    return s.mid(0, 3) + QLatin1Char('.') + s.mid(3, 3) + QLatin1Char('.') + s.mid(6, 3) + QLatin1Char('-') + s.mid(9, 2);
}

// ---- text shaping -------------------------------------------------------------------------------

QString LimpaString(const QString& sTexto)
{
    return removeCaracteres(sTexto, QStringLiteral("(),./\\|-_;:*=\"&"));
}

QString LimpaLetras(const QString& sTexto)
{
    return removeCaracteres(sTexto, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXZabcdefghijklmnopqrstuvxz"));
}

QString LimpaVazio(const QString& sTexto)
{
    return QString(sTexto).remove(QLatin1Char(' '));
}

QString Apara(const QString& sTexto)
{
    return apara(sTexto);
}

// Each letter of `de` in the text becomes the letter at the same place in `para`.
static QString trocaLetras(const QString& Str, const QString& de, const QString& para)
{
    QString r = Str;
    for (QChar& c : r) {
        const qsizetype i = de.indexOf(c);
        if (i >= 0)
            c = para[i];
    }
    return r;
}

QString RemoveAcento(const QString& Str)
{
    return trocaLetras(Str, kAcentos, kSemAcentos);
}

QString RemoveAcentos(const QString& Str)
{
    // Every vowel with a grave, acute, circumflex, tilde or diaeresis and the c with cedilla, in
    // both cases: a wider set than RemoveAcento's, so "CITROËN" and "CITROEN" are one name.
    static const QString de = QStringLiteral("àáâãäèéêẽëìíîĩïòóôõöùúûũüçÀÁÂÃÄÈÉÊẼËÌÍÎĨÏÒÓÔÕÖÙÚÛŨÜÇ");
    static const QString para = QStringLiteral("aaaaaeeeeeiiiiiooooouuuuucAAAAAEEEEEIIIIIOOOOOUUUUUC");
    return trocaLetras(Str, de, para);
}

QString TrataTexto(const QString& sTexto, bool bEsquerda, bool bZeros, bool bLimpa, int iTamanho)
{
    QString s = apara(bLimpa ? LimpaString(sTexto) : sTexto);
    if (s.size() < iTamanho) {
        const QString enche(iTamanho - s.size(), bZeros ? QLatin1Char('0') : QLatin1Char(' '));
        s = bEsquerda ? enche + s : s + enche;
    }
    return s.left(qMax(0, iTamanho));
}

QString AddCarater(const QString& sCaracter, int iTamanho)
{
    return sCaracter.repeated(qMax(0, iTamanho));
}

QString Centraliza(const QString& sCaracter, const QString& sTexto, int iColunas)
{
    const int sobra = iColunas - static_cast<int>(sTexto.size());
    const int esquerda = sobra / 2;
    return AddCarater(sCaracter, esquerda) + sTexto + AddCarater(sCaracter, sobra - esquerda);
}

QString AlinhaEsquerda(const QString& sTempString, int iTamanho)
{
    if (iTamanho <= 0)
        return {};
    return sTempString.leftJustified(iTamanho, QLatin1Char(' '), true);
}

QString AlinhaDireita(const QString& sTempString, int iTamanho)
{
    if (iTamanho <= 0)
        return {};
    return sTempString.rightJustified(iTamanho, QLatin1Char(' '), true);
}

QString Trata3Texto(const QString& sTexto1, const QString& sTexto2, int iColunas, const QString& sTexto3)
{
    const int sobra = iColunas - static_cast<int>(sTexto1.size() + sTexto2.size() + sTexto3.size());
    // Half of what is left, an exact half going to the even neighbour (also below zero).
    const int piso = sobra >= 0 ? sobra / 2 : -((1 - sobra) / 2);
    const int meio = sobra % 2 == 0 ? sobra / 2 : (piso % 2 == 0 ? piso : piso + 1);
    const QString sLinha = sTexto1 + TrataTexto(sTexto2, true, false, false, meio + static_cast<int>(sTexto2.size()));
    return sLinha + TrataTexto(sTexto3, true, false, false, iColunas - static_cast<int>(sLinha.size()));
}

// One segment of a remark in lines of at most iLargura characters, broken after a blank, a tab or a
// hyphen, never inside a passage in single or double quotes; a word longer than the width stays
// whole on a line of its own. An empty segment is one empty line.
QStringList QuebraTexto(const QString& sParte, int iLargura)
{
    QStringList pedacos; // each ends at a point where a line may break
    QString sPedaco;
    QChar aspas;
    for (const QChar c : sParte) {
        sPedaco += c;
        if (!aspas.isNull()) {
            if (c == aspas)
                aspas = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            aspas = c;
        } else if (ehQuebraTexto(c)) {
            pedacos << sPedaco;
            sPedaco.clear();
        }
    }
    if (!sPedaco.isEmpty())
        pedacos << sPedaco;

    QStringList linhas;
    QString sLinha;
    for (const QString& sP : pedacos) {
        const bool bBranco = semBrancosFinaisTexto(sP).isEmpty();
        if (sLinha.isEmpty()) {
            if (!bBranco)
                sLinha = sP;
            continue;
        }
        if (semBrancosFinaisTexto(sLinha + sP).size() > iLargura) {
            linhas << sLinha;
            sLinha = bBranco ? QString() : sP;
        } else {
            sLinha += sP;
        }
    }
    if (!sLinha.isEmpty() || linhas.isEmpty())
        linhas << sLinha;
    return linhas;
}

QString AjustaTel(const QString& sTelefone)
{
    const QString s = LimpaVazio(sTelefone);
    if (s.size() > 13)
        return s;
    const QString d = LimpaString(s);
    // No phone stays no phone, and a longer number is never cut to the landline pattern.
    if (d.isEmpty())
        return {};
    if (d.size() == 11)
        return QLatin1Char('(') + d.mid(0, 2) + QStringLiteral(") ") + d.mid(2, 5) + QLatin1Char('-') + d.mid(7, 4);
    if (d.size() > 10)
        return s;
    return QLatin1Char('(') + d.mid(0, 2) + QStringLiteral(") ") + d.mid(2, 4) + QLatin1Char('-') + d.mid(6, 4);
}

// ---- fields, flags and codes --------------------------------------------------------------------

QString PegaCSV(int iPos, const QString& sLinha)
{
    return campo(QLatin1Char(';'), iPos, sLinha);
}

QString PegaPipe(int iPos, const QString& sLinha)
{
    return campo(QLatin1Char('|'), iPos, sLinha);
}

QString DevolveValorNode(const QString& sNode, const QString& sXML)
{
    // A missing element used to read as the start of the whole text; callers take any text other
    // than "N/A" as the element's value, so a missing one says "N/A".
    const qsizetype p = sXML.indexOf(QLatin1Char('<') + sNode + QLatin1Char('>'));
    if (p < 0)
        return QStringLiteral("N/A");
    QString r = sXML.mid(p);
    r = r.mid(r.indexOf(QLatin1Char('>')) + 1);
    const qsizetype f = r.indexOf(QLatin1String("</"));
    return f < 0 ? QString() : r.left(f);
}

QString DevolveValorNode2(const QString& sNode, const QString& sXML)
{
    const QStringList nomes = sNode.split(QLatin1Char('|'));
    QString t = sXML;
    for (qsizetype i = 0; i + 1 < nomes.size() && !t.isEmpty(); ++i) {
        const qsizetype p = t.indexOf(QLatin1Char('<') + nomes[i] + QLatin1Char('>'));
        const qsizetype f = p < 0 ? -1 : t.indexOf(QStringLiteral("</") + nomes[i] + QLatin1Char('>'), p);
        t = f < 0 ? QString() : t.mid(p, f - p);
    }
    const qsizetype p = t.indexOf(QLatin1Char('<') + nomes.last() + QLatin1Char('>'));
    if (p < 0)
        return {};
    QString r = t.mid(p);
    if (apara(r).isEmpty())
        return {};
    r = r.mid(r.indexOf(QLatin1Char('>')) + 1);
    const qsizetype f = r.indexOf(QLatin1String("</"));
    return f < 0 ? QString() : r.left(f);
}

bool StringToBoolean(const QString& sTexto)
{
    const QString s = apara(sTexto).toUpper();
    return s == QLatin1String("S") || s == QLatin1String("TRUE");
}

QString BooleanToString(bool teste)
{
    return teste ? QStringLiteral("S") : QStringLiteral("N");
}

int DevolveNumeroMes(const QString& sMes)
{
    static const QStringList meses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"), QStringLiteral("Julho"),
        QStringLiteral("Agosto"), QStringLiteral("Setembro"), QStringLiteral("Outubro"), QStringLiteral("Novembro"),
        QStringLiteral("Dezembro")};
    return static_cast<int>(meses.indexOf(sMes)) + 1;
}

QString DevolveNomeAreaSistema(const QString& sSigla)
{
    static const QHash<QString, QString> areas = {
        {QStringLiteral("CLI"), QStringLiteral("CLIENTES")},
        {QStringLiteral("VND"), QStringLiteral("VENDAS")},
        {QStringLiteral("CXA"), QStringLiteral("CAIXA")},
        {QStringLiteral("JCX"), QStringLiteral("JANELA DE CAIXA")},
        {QStringLiteral("OFC"), QStringLiteral("OFICINA")},
        {QStringLiteral("OS"), QStringLiteral("ORDEM DE SERVIÇO/ORÇ. DE SERVIÇO")},
        {QStringLiteral("PRO"), QStringLiteral("PRODUTOS")},
        {QStringLiteral("CPR"), QStringLiteral("CADASTRO DE PRODUTOS")},
        {QStringLiteral("FUN"), QStringLiteral("PROFISSIONAIS")},
        {QStringLiteral("FOR"), QStringLiteral("FORNECEDORES")},
        {QStringLiteral("FIN"), QStringLiteral("FINANCEIRO")},
        {QStringLiteral("ADM"), QStringLiteral("ADMINISTRAÇÃO")},
        {QStringLiteral("ECF"), QStringLiteral("PAF-ECF")},
        {QStringLiteral("PEG"), QStringLiteral("PERMISSÕES GERAIS")},
        {QStringLiteral("JVD"), QStringLiteral("JANELA DE VENDA/ORÇAMENTO BALCÃO")},
        {QStringLiteral("FAT"), QStringLiteral("FATURA")},
    };
    return areas.value(sSigla);
}

} // namespace Texto
