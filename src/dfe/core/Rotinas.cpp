#include "dfe/core/Rotinas.h"
#include "core/Codificacao.h"

#include "core/Utf8.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <cstdio>
#include <string>

namespace ZvUtil {

QString PadLeftText(const QString& texto, int largura, QChar preenche)
{
    if (largura <= 0)
        return {};
    if (texto.size() >= largura)
        return texto.left(largura);
    return QString(largura - texto.size(), preenche) + texto;
}

QString PadRightText(const QString& texto, int largura, QChar preenche)
{
    if (largura <= 0)
        return {};
    if (texto.size() >= largura)
        return texto.left(largura);
    return texto + QString(largura - texto.size(), preenche);
}

QString ZeroPadTrimmed(const QString& texto, int largura)
{
    return PadLeftText(texto.trimmed(), largura, QLatin1Char('0'));
}

QString Int64ToZeroPadded(qint64 valor, int largura)
{
    return ZeroPadTrimmed(QString::number(valor), largura);
}

QString IntToZeroPadded(qint64 valor, int largura)
{
    return Int64ToZeroPadded(valor, largura);
}

QString StripLeadingZeros(const QString& texto)
{
    int i = 0;
    while (i < texto.size() - 1 && texto[i] == QLatin1Char('0'))
        ++i;
    return texto.mid(i);
}

QString Spaces(int quantos)
{
    return quantos > 0 ? QString(quantos, QLatin1Char(' ')) : QString();
}

QString CopyText(const QString& texto)
{
    return texto;
}

bool CharIsLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool CharIsDigit(QChar c)
{
    const ushort u = c.unicode();
    return u >= '0' && u <= '9';
}

bool CharIsLetterOrDigit(QChar c)
{
    return CharIsLetter(c) || CharIsDigit(c);
}

namespace {

QString somenteOsQue(const QString& texto, bool (*aceita)(QChar))
{
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto)
        if (aceita(c))
            r += c;
    return r;
}

} // namespace

QString OnlyDigits(const QString& texto)
{
    return somenteOsQue(texto, CharIsDigit);
}

QString OnlyAlphaNumeric(const QString& texto)
{
    return somenteOsQue(texto, CharIsLetterOrDigit);
}

bool TextIsAllDigits(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (!CharIsDigit(c))
            return false;
    return true;
}

bool TextIsEmpty(const QString& texto)
{
    return texto.isEmpty();
}

bool TextIsFilled(const QString& texto)
{
    return !texto.isEmpty();
}

bool TextInList(const QString& texto, std::initializer_list<QString> lista)
{
    for (const QString& item : lista)
        if (item == texto)
            return true;
    return false;
}

bool TextInList(const QString& texto, const QStringList& lista)
{
    return lista.contains(texto, Qt::CaseSensitive);
}

int LastOccurrence(const QString& parte, const QString& texto)
{
    if (parte.isEmpty())
        return 0;
    return texto.lastIndexOf(parte) + 1;
}

QString RemoveText(const QString& parte, const QString& texto)
{
    if (parte.isEmpty())
        return texto;
    QString r = texto;
    return r.remove(parte, Qt::CaseSensitive);
}

QString ReplaceLineBreaks(const QString& texto, const QString& novaQuebra)
{
    if (texto.trimmed().isEmpty())
        return texto;
    QString r = texto;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (novaQuebra != QStringLiteral("\n"))
        r.replace(QLatin1Char('\n'), novaQuebra);
    if (novaQuebra != QStringLiteral("\r"))
        r.replace(QLatin1Char('\r'), novaQuebra);
    return r;
}

unsigned char RemoveAccent(unsigned char c)
{
    if (c >= 192 && c <= 196) return 'A';
    if (c == 199) return 'C';
    if (c >= 200 && c <= 203) return 'E';
    if (c >= 204 && c <= 207) return 'I';
    if (c == 209) return 'N';
    if (c >= 210 && c <= 214) return 'O';
    if (c >= 217 && c <= 220) return 'U';
    if (c >= 224 && c <= 228) return 'a';
    if (c == 231) return 'c';
    if (c >= 232 && c <= 235) return 'e';
    if (c >= 236 && c <= 239) return 'i';
    if (c == 241) return 'n';
    if (c >= 242 && c <= 246) return 'o';
    if (c >= 249 && c <= 252) return 'u';
    return c;
}

// The 8-bit code page is Windows-1252, the one of the program's files and of the fiscal writer's
// output; what it lacks comes back as "?".
QString TextThroughAnsi(const QString& texto)
{
    return Codificacao::DeWindows1252(Codificacao::ParaWindows1252(texto));
}

QString TextToPrintableAscii(const QString& texto)
{
    QByteArray b = Codificacao::ParaWindows1252(texto);
    for (char& ch : b) {
        const unsigned char c = RemoveAccent(static_cast<unsigned char>(ch));
        const bool fica = c == 8 || c == 10 || c == 13 || (c >= 32 && c <= 126);
        ch = static_cast<char>(fica ? c : 32);
    }
    return QString::fromLatin1(b);
}

QString FindNextTag(const QString& texto, int inicio, int& posicao)
{
    posicao = 0;
    const int abre = texto.indexOf(QLatin1Char('<'), qMax(inicio, 1) - 1);
    if (abre < 0)
        return {};
    const int fecha = texto.indexOf(QLatin1Char('>'), abre + 1);
    if (fecha < 0)
        return {};
    // A "<" left open before the tag (text such as "a < b <i>") is not the tag's start.
    const int ultimo = texto.lastIndexOf(QLatin1Char('<'), fecha);
    posicao = ultimo + 1;
    return texto.mid(ultimo, fecha - ultimo + 1).toLower();
}

QString RemovePatternMatches(const QString& texto)
{
    QString r = texto;
    int inicio = 1;
    for (;;) {
        int pos = 0;
        const QString tag = FindNextTag(r, inicio, pos);
        if (pos == 0)
            break;
        r.remove(pos - 1, tag.size());
        inicio = pos;
    }
    return r;
}

void SplitToList(const QString& texto, QStringList& lista, QChar aspas, QChar delimitador)
{
    lista.clear();
    const int n = texto.size();
    int i = 0;
    while (i < n) {
        QString item;
        if (texto[i] == aspas) {
            ++i;
            while (i < n) {
                if (texto[i] == aspas) {
                    if (i + 1 < n && texto[i + 1] == aspas) {
                        item += aspas;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += texto[i++];
            }
            while (i < n && texto[i] != delimitador)
                ++i;
        } else {
            while (i < n && texto[i] != delimitador)
                item += texto[i++];
        }
        lista << item;
        if (i < n && texto[i] == delimitador) {
            ++i;
            while (i < n && texto[i].unicode() >= 1 && texto[i].unicode() <= 32)
                ++i;
            if (i >= n)
                lista << QString();
        }
    }
}

int CompareWithTolerance(double a, double b, double tolerancia)
{
    const double diferenca = std::round(std::fabs(a - b) * 1e9) / 1e9;
    if (diferenca > tolerancia)
        return a >= b ? 1 : -1;
    return 0;
}

bool FloatIsZero(double valor)
{
    return valor == 0.0;
}

bool FloatIsNotZero(double valor)
{
    return !FloatIsZero(valor);
}

QString DecimalMask(int decimais, bool agrupar)
{
    if (decimais < 1)
        return QStringLiteral("0");
    return (agrupar ? QStringLiteral(",") : QString()) + QStringLiteral("0.") + QString(decimais, QLatin1Char('0'));
}

namespace {

// The magnitude of a value as decimal digits (15 significant, what a double holds) and the
// number of them before the point, rounded to the given decimals with halves away from zero.
void digitosArredondados(double valor, int decimais, std::string& inteiro, std::string& fracao)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(valor));
    std::string dig;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            dig += *p;
    const int expoente = std::atoi(p + 1);
    int ponto = expoente + 1; // digits before the decimal point
    if (dig.find_first_not_of('0') == std::string::npos) {
        dig = "0";
        ponto = 1;
    }
    // Put the digits in a frame that reaches from the point's left to the last kept decimal.
    if (ponto <= 0) {
        dig.insert(0, static_cast<size_t>(1 - ponto), '0');
        ponto = 1;
    }
    if (static_cast<int>(dig.size()) < ponto + decimais + 1)
        dig.append(static_cast<size_t>(ponto + decimais + 1 - static_cast<int>(dig.size())), '0');
    const int corte = ponto + decimais;
    const bool sobe = dig[static_cast<size_t>(corte)] >= '5';
    dig.resize(static_cast<size_t>(corte));
    if (sobe) {
        int k = corte - 1;
        for (; k >= 0; --k) {
            if (dig[static_cast<size_t>(k)] == '9') {
                dig[static_cast<size_t>(k)] = '0';
            } else {
                ++dig[static_cast<size_t>(k)];
                break;
            }
        }
        if (k < 0) {
            dig.insert(dig.begin(), '1');
            ++ponto;
        }
    }
    inteiro = dig.substr(0, static_cast<size_t>(ponto));
    fracao = dig.substr(static_cast<size_t>(ponto));
    const size_t nz = inteiro.find_first_not_of('0');
    inteiro = nz == std::string::npos ? std::string() : inteiro.substr(nz);
}

} // namespace

QString FormatFloatMask(double valor, const QString& mascaraTodas, QChar decimal, QChar milhar)
{
    // Only the first section of a mask with sections counts; the sign is written in front.
    const QString mascara = mascaraTodas.section(QLatin1Char(';'), 0, 0);
    int primeiro = -1, ultimo = -1;
    for (int i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (primeiro < 0)
                primeiro = i;
            ultimo = i;
        }
    }
    if (primeiro < 0)
        return mascara;
    const QString prefixo = mascara.left(primeiro);
    const QString sufixo = mascara.mid(ultimo + 1);
    const QString corpo = mascara.mid(primeiro, ultimo - primeiro + 1);
    const int ponto = corpo.indexOf(QLatin1Char('.'));
    const QString parteInt = ponto < 0 ? corpo : corpo.left(ponto);
    const QString parteDec = ponto < 0 ? QString() : corpo.mid(ponto + 1);
    const bool agrupar = parteInt.contains(QLatin1Char(','));
    int minInt = 0;
    const int zero = parteInt.indexOf(QLatin1Char('0'));
    if (zero >= 0)
        for (int i = zero; i < parteInt.size(); ++i)
            if (parteInt[i] == QLatin1Char('0') || parteInt[i] == QLatin1Char('#'))
                ++minInt;
    int maxDec = 0, minDec = 0;
    for (int i = 0; i < parteDec.size(); ++i) {
        if (parteDec[i] == QLatin1Char('0')) {
            ++maxDec;
            minDec = maxDec;
        } else if (parteDec[i] == QLatin1Char('#')) {
            ++maxDec;
        }
    }
    std::string inteiro, fracao;
    digitosArredondados(valor, maxDec, inteiro, fracao);
    while (static_cast<int>(fracao.size()) > minDec && !fracao.empty() && fracao.back() == '0')
        fracao.pop_back();
    if (static_cast<int>(inteiro.size()) < minInt)
        inteiro.insert(0, static_cast<size_t>(minInt) - inteiro.size(), '0');
    QString texto;
    if (agrupar) {
        const int n = static_cast<int>(inteiro.size());
        for (int i = 0; i < n; ++i) {
            // No thousands character (as the fiscal texts want it) drops the grouping whole.
            if (i > 0 && (n - i) % 3 == 0 && !milhar.isNull())
                texto += milhar;
            texto += QLatin1Char(inteiro[static_cast<size_t>(i)]);
        }
    } else {
        texto = QString::fromLatin1(inteiro.c_str());
    }
    if (!fracao.empty())
        texto += decimal + QString::fromLatin1(fracao.c_str());
    const bool nulo = inteiro.find_first_not_of('0') == std::string::npos && fracao.find_first_not_of('0') == std::string::npos;
    if (valor < 0 && !nulo)
        texto.prepend(QLatin1Char('-'));
    return prefixo + texto + sufixo;
}

QString FormatFloatBrazil(double valor, const QString& mascara)
{
    return FormatFloatMask(valor, mascara.isEmpty() ? DecimalMask(2, true) : mascara, QLatin1Char(','), QLatin1Char('.'));
}

QString FloatToTextWithSeparator(double valor, QChar separador, const QString& mascara)
{
    if (!mascara.isEmpty())
        return FormatFloatMask(valor, mascara, separador, QChar());
    // The shortest general form of up to 15 significant digits, exponent as "E" without zeros.
    QString t = QString::number(valor, 'g', 15);
    const int e = t.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        const QString mant = t.left(e);
        int exp = t.mid(e + 1).toInt();
        t = mant + QLatin1Char('E') + QString::number(exp);
    }
    t.replace(QLatin1Char('.'), separador);
    return t;
}

double TextToFloatAnySeparator(const QString& texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool temDigito = false, soNumero = !t.isEmpty();
    for (QChar c : t) {
        if (CharIsDigit(c))
            temDigito = true;
        else if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('+') && c != QLatin1Char('e')
                 && c != QLatin1Char('E'))
            soNumero = false;
    }
    bool ok = false;
    const double v = (temDigito && soNumero) ? t.toDouble(&ok) : 0.0;
    if (!ok)
        throw EConvertError(s("'%1' não é um valor numérico válido").arg(texto));
    return v;
}

double TextToFloatDef(const QString& texto, double padrao)
{
    if (texto.isEmpty())
        return padrao;
    try {
        return TextToFloatAnySeparator(texto);
    } catch (const EConvertError&) {
        return padrao;
    }
}

QByteArray DigitsToBcd(const QString& digitos, int bytes)
{
    if (!TextIsAllDigits(digitos))
        throw std::runtime_error("Parâmetro \"ANumStr\" deve conter apenas números");
    const QString t = PadLeftText(digitos, 2 * bytes, QLatin1Char('0'));
    QByteArray r;
    for (int i = 0; i + 1 < t.size(); i += 2)
        r += static_cast<char>((t[i].digitValue() << 4) | t[i + 1].digitValue());
    return r;
}

QString TextToHex(const QByteArray& dados)
{
    return QString::fromLatin1(dados.toHex().toUpper());
}

QByteArray HexToText(const QString& hex)
{
    const int pares = hex.size() / 2;
    const QString t = hex.trimmed();
    QByteArray r;
    auto valor = [](QChar c) {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9') return u - '0';
        if (u >= 'A' && u <= 'F') return u - 'A' + 10;
        if (u >= 'a' && u <= 'f') return u - 'a' + 10;
        return -1;
    };
    for (int i = 0; i < pares; ++i) {
        const int alto = 2 * i + 1 < t.size() ? valor(t[2 * i]) : -1;
        const int baixo = 2 * i + 1 < t.size() ? valor(t[2 * i + 1]) : -1;
        r += static_cast<char>(alto >= 0 && baixo >= 0 ? (alto << 4) | baixo : 32);
    }
    return r;
}

namespace {

const QDate kDataZero(1899, 12, 30);

} // namespace

QString DateTimeToText(const QDateTime& valor, const QString& mascaraDada)
{
    const QString mascara = mascaraDada.isEmpty() ? QStringLiteral("DD/MM/YYYY hh:nn:ss") : mascaraDada;
    const QDate d = valor.isValid() ? valor.date() : kDataZero;
    const QTime h = valor.isValid() ? valor.time() : QTime(0, 0);
    QString r;
    bool depoisDeHora = false; // "mm" right after an hour means minutes
    const int n = mascara.size();
    for (int i = 0; i < n;) {
        const QChar c = mascara[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int fim = mascara.indexOf(c, i + 1);
            r += mascara.mid(i + 1, (fim < 0 ? n : fim) - i - 1);
            i = fim < 0 ? n : fim + 1;
            continue;
        }
        const QChar l = c.toLower();
        int k = i;
        while (k < n && mascara[k].toLower() == l)
            ++k;
        const int rep = k - i;
        auto dois = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        if (l == QLatin1Char('y')) {
            r += rep <= 2 ? dois(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
        } else if (l == QLatin1Char('m')) {
            const int v = depoisDeHora ? h.minute() : d.month();
            r += rep == 1 ? QString::number(v) : dois(v);
            depoisDeHora = false;
        } else if (l == QLatin1Char('d')) {
            r += rep == 1 ? QString::number(d.day()) : dois(d.day());
        } else if (l == QLatin1Char('h')) {
            r += rep == 1 ? QString::number(h.hour()) : dois(h.hour());
            depoisDeHora = true;
        } else if (l == QLatin1Char('n')) {
            r += rep == 1 ? QString::number(h.minute()) : dois(h.minute());
            depoisDeHora = false;
        } else if (l == QLatin1Char('s')) {
            r += rep == 1 ? QString::number(h.second()) : dois(h.second());
        } else if (l == QLatin1Char('z')) {
            r += rep >= 3 ? QStringLiteral("%1").arg(h.msec(), 3, 10, QLatin1Char('0')) : QString::number(h.msec());
        } else {
            r += mascara.mid(i, rep);
        }
        i = k;
    }
    return r;
}

QString DateToText(const QDateTime& valor, const QString& mascara)
{
    const QDateTime dia = valor.isValid() ? QDateTime(valor.date(), QTime(0, 0)) : QDateTime();
    return DateTimeToText(dia, mascara.isEmpty() ? QStringLiteral("DD/MM/YYYY") : mascara);
}

QString DateToText(const QDate& valor, const QString& mascara)
{
    return DateToText(valor.isValid() ? QDateTime(valor, QTime(0, 0)) : QDateTime(), mascara);
}

QDateTime TextToDateTime(const QString& texto, const QString& formatoData)
{
    const QString t = texto.trimmed();
    if (texto.isEmpty() || texto == QStringLiteral("0"))
        return {};
    auto erro = [&texto]() { return EConvertError(s("'%1' não é uma data e hora válida").arg(texto)); };
    // The order of day, month and year comes from the date format (day first by default).
    const QString formato = (formatoData.isEmpty() ? QStringLiteral("DD/MM/YYYY") : formatoData).toLower();
    int posD = formato.indexOf(QLatin1Char('d')), posM = formato.indexOf(QLatin1Char('m')),
        posY = formato.indexOf(QLatin1Char('y'));
    if (posD < 0 || posM < 0 || posY < 0)
        throw erro();
    QString parteData = t, parteHora;
    const int espaco = t.indexOf(QLatin1Char(' '));
    if (espaco >= 0) {
        parteData = t.left(espaco);
        parteHora = t.mid(espaco + 1).trimmed();
    } else if (t.contains(QLatin1Char(':'))) {
        parteData.clear();
        parteHora = t;
    }
    QDate data = kDataZero;
    if (!parteData.isEmpty()) {
        QList<int> nums;
        QString atual;
        for (QChar c : parteData + QLatin1Char('/')) {
            if (CharIsDigit(c)) {
                atual += c;
            } else if (c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.')) {
                if (atual.isEmpty() || atual.size() > 4)
                    throw erro();
                nums << atual.toInt();
                atual.clear();
            } else {
                throw erro();
            }
        }
        int dia = 0, mes = 0, ano = 0;
        if (nums.size() == 3) {
            // Rank of each part in the format.
            auto rank = [&](int p) { return (p > posD) + (p > posM) + (p > posY); };
            dia = nums[rank(posD)];
            mes = nums[rank(posM)];
            ano = nums[rank(posY)];
            if (ano < 100)
                ano += ano < 50 ? 2000 : 1900;
        } else if (nums.size() == 2) {
            const bool diaPrimeiro = posD < posM;
            dia = nums[diaPrimeiro ? 0 : 1];
            mes = nums[diaPrimeiro ? 1 : 0];
            ano = QDate::currentDate().year();
        } else {
            throw erro();
        }
        data = QDate(ano, mes, dia);
        if (!data.isValid())
            throw erro();
    }
    QTime hora(0, 0);
    if (!parteHora.isEmpty()) {
        const QStringList p = parteHora.split(QLatin1Char(':'));
        if (p.size() < 2 || p.size() > 3)
            throw erro();
        int v[3] = {0, 0, 0};
        int ms = 0;
        for (int i = 0; i < p.size(); ++i) {
            QString parte = p[i];
            if (i == 2 && parte.contains(QLatin1Char('.'))) {
                const QString mili = parte.section(QLatin1Char('.'), 1);
                if (!TextIsAllDigits(mili) || mili.size() > 3)
                    throw erro();
                ms = mili.leftJustified(3, QLatin1Char('0')).toInt();
                parte = parte.section(QLatin1Char('.'), 0, 0);
            }
            if (!TextIsAllDigits(parte) || parte.size() > 2)
                throw erro();
            v[i] = parte.toInt();
        }
        hora = QTime(v[0], v[1], v[2], ms);
        if (!hora.isValid())
            throw erro();
    }
    return QDateTime(data, hora);
}

QDateTime TextToDateTimeDef(const QString& texto, const QDateTime& padrao, const QString& formatoData)
{
    if (texto.isEmpty())
        return padrao;
    try {
        return TextToDateTime(texto, formatoData);
    } catch (const EConvertError&) {
        return padrao;
    }
}

QDateTime CompactTextToDateTime(const QString& texto)
{
    const QString t = texto.trimmed();
    auto parte = [&t](int de, int n) {
        bool ok = false;
        const QString p = t.mid(de, n);
        const int v = TextIsAllDigits(p) ? p.toInt(&ok) : 0;
        return ok ? v : 0;
    };
    const QDate d(parte(0, 4), parte(4, 2), parte(6, 2));
    const QTime h(parte(8, 2), parte(10, 2), parte(12, 2));
    if (!d.isValid() || !h.isValid() || parte(0, 4) == 0)
        return {};
    return QDateTime(d, h);
}

double DateTimeToDays(const QDateTime& valor)
{
    if (!valor.isValid())
        return 0.0;
    return static_cast<double>(kDataZero.daysTo(valor.date())) + valor.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime DaysToDateTime(double dias)
{
    if (dias == 0.0)
        return {};
    const double inteiro = std::floor(dias);
    const qint64 ms = std::llround((dias - inteiro) * 86400000.0);
    return QDateTime(kDataZero.addDays(static_cast<qint64>(inteiro)), QTime(0, 0)).addMSecs(ms);
}

} // namespace ZvUtil
