#include "dfe/core/TextoNFe.h"

#include "dfe/core/ChaveAcesso.h"
#include "dfe/core/Leitor.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "core/Codificacao.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QLatin1String>
#include <QStringList>
#include <QTime>

#include <iterator>


int NotaUtil::PosEx(const QByteArray& SubStr, const QByteArray& S, int Offset)
{
    return zvAuxiliar::PosicaoDesde(SubStr, S, Offset);
}

int NotaUtil::PosLast(const QByteArray& SubStr, const QByteArray& S)
{
    return TLeitor::PosLast(SubStr, S);
}

QString NotaUtil::PadE(const QString& AString, int nLen, QChar Caracter)
{
    return AString.left(nLen).leftJustified(nLen, Caracter);
}

QString NotaUtil::PadD(const QString& AString, int nLen, QChar Caracter)
{
    return AString.left(nLen).rightJustified(nLen, Caracter);
}

QString NotaUtil::padC(const QString& AString, int nLen, QChar Caracter)
{
    const QString t = AString.left(nLen);
    const int antes = static_cast<int>((nLen - t.size()) / 2);
    return (QString(antes, Caracter) + t).leftJustified(nLen, Caracter);
}

QString NotaUtil::Poem_Zeros(const QString& Texto, int Tamanho)
{
    return PadD(Texto.trimmed(), Tamanho, QLatin1Char('0'));
}

QString NotaUtil::Poem_Zeros(qint64 Valor, int Tamanho)
{
    return PadD(QString::number(Valor), Tamanho, QLatin1Char('0'));
}

QString NotaUtil::CortaD(const QString& AString, int ATamanho)
{
    return AString.left(ATamanho);
}

QString NotaUtil::CortaE(const QString& AString, int ATamanho)
{
    return AString.size() <= ATamanho ? AString : AString.right(ATamanho);
}

QString NotaUtil::LasString(const QString& AString)
{
    return AString.right(1);
}

QVariant NotaUtil::SeSenao(const QVariant& ACondicao, const QVariant& ATrue, const QVariant& AFalse)
{
    return ACondicao.toBool() ? ATrue : AFalse;
}

bool NotaUtil::EstaVazio(const QString& AValue) { return AValue.trimmed().isEmpty(); }
bool NotaUtil::NaoEstaVazio(const QString& AValue) { return !EstaVazio(AValue); }

void NotaUtil::EstaVazio(const QString& AValue, const QString& AMensagem)
{
    if (EstaVazio(AValue))
        throw EZvNFeException(AMensagem);
}

bool NotaUtil::EstaZerado(double AValue) { return AValue == 0.0; }
bool NotaUtil::NaoEstaZerado(double AValue) { return !EstaZerado(AValue); }

void NotaUtil::EstaZerado(qint64 AValue, const QString& AMensagem)
{
    if (AValue == 0)
        throw EZvNFeException(AMensagem);
}

bool NotaUtil::TamanhoIgual(const QString& AValue, int ATamanho) { return AValue.size() == ATamanho; }
bool NotaUtil::TamanhoIgual(qint64 AValue, int ATamanho) { return QString::number(AValue).size() == ATamanho; }

void NotaUtil::TamanhoIgual(const QString& AValue, int ATamanho, const QString& AMensagem)
{
    if (!TamanhoIgual(AValue, ATamanho))
        throw EZvNFeException(AMensagem);
}

void NotaUtil::TamanhoIgual(qint64 AValue, int ATamanho, const QString& AMensagem)
{
    if (!TamanhoIgual(AValue, ATamanho))
        throw EZvNFeException(AMensagem);
}

QString NotaUtil::LimpaNumero(const QString& AValue)
{
    QString r;
    for (const QChar c : AValue)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString NotaUtil::FormatarCPF(const QString& AValue)
{
    if (AValue.isEmpty())
        return {};
    const QString d = LimpaNumero(AValue);
    return d.mid(0, 3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') +
           d.mid(9, 2);
}

QString NotaUtil::FormatarCNPJ(const QString& AValue)
{
    if (AValue.isEmpty())
        return {};
    // The alphanumeric CNPJ keeps its letters: 12.ABC.345/01DE-35, as the register shows it.
    const QString c = Texto::NumeroCnpjCpf(AValue);
    if (c.size() == 14)
        return Texto::ColocaMascaraCPFCNPJ(c);
    const QString d = LimpaNumero(AValue);
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
           d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
}

QString NotaUtil::FormatFloat(double AValue, const QString& AFormat)
{
    return Texto::FormatFloat(AFormat, AValue);
}

QString NotaUtil::FormatDate(const QString& AString)
{
    const QDate d = QDate::fromString(AString.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid() || d == QDate(1899, 12, 30))
        return {};
    return Texto::DateToStr(d);
}

QDate NotaUtil::StringToDate(const QString& AString)
{
    const QString t = AString.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return {};
    const QDate d = Texto::StrToDate(t);
    if (!d.isValid())
        throw EZvNFeException(s("'") + t + s("' não é uma data válida"));
    return d;
}

QTime NotaUtil::StringToTime(const QString& AString)
{
    const QString t = AString.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return {};
    QTime h = QTime::fromString(t, QStringLiteral("H:mm:ss"));
    if (!h.isValid())
        h = QTime::fromString(t, QStringLiteral("H:mm"));
    if (!h.isValid())
        throw EZvNFeException(s("'") + t + s("' não é uma hora válida"));
    return h;
}

QDateTime NotaUtil::StringToDateTime(const QString& AString)
{
    const QString t = AString.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return {};
    const qsizetype esp = t.indexOf(QLatin1Char(' '));
    const QDate d = StringToDate(esp < 0 ? t : t.left(esp));
    const QTime h = esp < 0 ? QTime(0, 0) : StringToTime(t.mid(esp + 1));
    return QDateTime(d, h);
}

double NotaUtil::StringToFloat(const QString& AValue)
{
    QString t = AValue.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    bool ok = false;
    const double v = Texto::StrToFloat(t, &ok);
    if (!ok)
        throw EZvNFeException(s("'") + AValue + s("' não é um número válido"));
    return v;
}

double NotaUtil::StringToFloatDef(const QString& AValue, double DefaultValue)
{
    try {
        return StringToFloat(AValue);
    } catch (const EZvDFeException&) {
        return DefaultValue;
    }
}

QString NotaUtil::TrataString(const QString& AValue)
{
    QString r;
    for (qsizetype i = 0; i < AValue.size(); ++i) {
        const QChar c = AValue[i];
        switch (c.unicode()) {
        case ' ':
            if (i == 0 || AValue[i - 1] != QLatin1Char(' '))
                r += c;
            break;
        case '"': r += QLatin1String("&quot;"); break;
        case '&': r += QLatin1String("&amp;"); break;
        case '\'': r += QLatin1String("&#39;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        default: r += Texto::RemoveAcento(QString(c)); break;
        }
    }
    return r.trimmed();
}

QString NotaUtil::TrataString(const QString& AValue, int ATamanho)
{
    return TrataString(AValue.left(ATamanho));
}

QString NotaUtil::Modulo11(const QString& Valor)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = Valor.size() - 1; i >= 0; --i) {
        if (!Valor[i].isDigit())
            continue;
        soma += Valor[i].digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r <= 1 ? QStringLiteral("0") : QString::number(11 - r);
}

namespace {

// Valid UTF-8 sequences become the 8-bit code page; bytes that form none are kept as they are
// (an entity decoded to an accented letter is already in the code page).
QByteArray utf8ParaAnsiTextoNFe(const QByteArray& t)
{
    QByteArray r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        int n = b >= 0xF0 && b < 0xF5 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
        if (b < 0x80 || b >= 0xF5)
            n = 1;
        bool valida = n > 1 && i + n <= t.size();
        for (int k = 1; valida && k < n; ++k)
            valida = (static_cast<unsigned char>(t[i + k]) & 0xC0) == 0x80;
        if (valida) {
            const QString c = QString::fromUtf8(t.mid(i, n));
            if (c.contains(QChar::ReplacementCharacter))
                valida = false;
            else {
                r += Codificacao::ParaWindows1252(c);
                i += n;
                continue;
            }
        }
        r += t[i++];
    }
    return r;
}

} // namespace

QByteArray NotaUtil::ParseText(const QByteArray& Texto, bool Decode)
{
    QByteArray r = Texto;
    if (!Decode) {
        r.replace("&", "&amp;");
        r.replace("<", "&lt;");
        r.replace(">", "&gt;");
        r.replace("\"", "&quot;");
        r.replace("'", "&#39;");
        return Codificacao::DeWindows1252(r).toUtf8();
    }
    // One pass from left to right: a decoded "&" never starts another entity, so a peer's literal
    // "&amp;lt;" stays "&lt;".
    static const char* const acentos[] = {"aacute", "acirc", "atilde", "agrave", "eacute", "ecirc", "iacute",
                                          "oacute", "otilde", "ocirc", "uacute", "uuml", "ccedil"};
    static const char* const letras[] = {"á", "â", "ã", "à", "é", "ê", "í", "ó", "õ", "ô", "ú", "ü", "ç"};
    static const QList<QPair<QByteArray, QByteArray>> entidades = [] {
        QList<QPair<QByteArray, QByteArray>> t = {
            {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}};
        for (size_t i = 0; i < std::size(acentos); ++i) {
            const QString letra = QString::fromUtf8(letras[i]);
            QByteArray nome(acentos[i]);
            t.append({"&" + nome + ";", Codificacao::ParaWindows1252(letra)});
            nome[0] = static_cast<char>(nome[0] - 'a' + 'A');
            t.append({"&" + nome + ";", Codificacao::ParaWindows1252(letra.toUpper())});
        }
        return t;
    }();
    QByteArray d;
    d.reserve(r.size());
    for (qsizetype i = 0; i < r.size();) {
        bool feito = false;
        if (r[i] == '&')
            for (const auto& [entidade, texto] : entidades)
                if (r.mid(i, entidade.size()) == entidade) {
                    d += texto;
                    i += entidade.size();
                    feito = true;
                    break;
                }
        if (!feito)
            d += r[i++];
    }
    r = d;
    return utf8ParaAnsiTextoNFe(r);
}

namespace {

// The places of a contingency key: digits and, in the recipient's CNPJ, capitals.
QString caracteresContingenciaTextoNFe(const QString& texto)
{
    QString r;
    for (const QChar c : texto.toUpper())
        if (Texto::CaractereCnpj(c))
            r += c;
    return r;
}

} // namespace

bool NotaUtil::DigitoChaveContingencia(int& digito, const QString& chave)
{
    digito = 0;
    const QString d = caracteresContingenciaTextoNFe(chave);
    if (d.size() < 35)
        return false;
    // A capital counts as in the access key's digit.
    digito = zvAuxiliar::DigitoModulo11Chave(d.left(35));
    return d.size() == 35;
}

QString NotaUtil::GerarChaveContingencia(const TDadosChaveContingencia& NFe)
{
    const bool exterior = NFe.UFDest.trimmed().toUpper() == QLatin1String("EX");
    QString chave;
    if (exterior)
        chave = QStringLiteral("99");
    else
        chave = QString::number(NFe.tpNF == zvConversaoNFe::TpcnTipoNFe::tnSaida ? NFe.cMunDest : NFe.cMunEmit)
                    .rightJustified(2, QLatin1Char('0'))
                    .left(2);
    // Only the contingencies on form and the two virtual ones name themselves in the key.
    using zvConversao::TpcnTipoEmissao;
    const TpcnTipoEmissao tp = NFe.tpEmis;
    chave += tp == TpcnTipoEmissao::teContingencia || tp == TpcnTipoEmissao::teFSDA ||
                     tp == TpcnTipoEmissao::teSVCAN || tp == TpcnTipoEmissao::teSVCRS
                 ? zvConversao::TipoEmissaoToStr(tp)
                 : QStringLiteral("0");
    // The recipient's CPF or CNPJ without its mask; an alphanumeric CNPJ keeps its capitals.
    chave += exterior ? QString(14, QLatin1Char('0'))
                      : PadD(caracteresContingenciaTextoNFe(NFe.CNPJCPFDest).left(14), 14, QLatin1Char('0'));
    // Cents of the four-decimal amount, the half cent away from zero.
    const qint64 centavos = NFe.vNF >= 0 ? (NFe.vNF + 50) / 100 : -((-NFe.vNF + 50) / 100);
    chave += Poem_Zeros(centavos, 14);
    chave += NFe.vICMS != 0 ? QLatin1Char('1') : QLatin1Char('2');
    chave += NFe.vST != 0 ? QLatin1Char('1') : QLatin1Char('2');
    chave += Poem_Zeros(NFe.dEmi.isValid() ? NFe.dEmi.day() : 0, 2);
    int digito = 0;
    DigitoChaveContingencia(digito, chave);
    return chave + QString::number(digito);
}

QString NotaUtil::FormatarChaveContigencia(const QString& AValue)
{
    const QString d = caracteresContingenciaTextoNFe(AValue);
    QStringList grupos;
    for (int i = 0; i < 36; i += 4)
        grupos.append(d.mid(i, 4));
    return grupos.join(QLatin1Char(' '));
}
