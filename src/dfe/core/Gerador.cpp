#include "dfe/core/Gerador.h"

#include "dfe/core/Documentos.h"
#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/ZvDFeException.h"
#include "core/Codificacao.h"
#include "core/Texto.h"
#include "core/Utf8.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

const QDate kDataZeroGerador(1899, 12, 30);

// The value as a date-time; a null result is the zero date.
QDateTime dataHoraDoValorGerador(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return v.toDate().isValid() ? QDateTime(v.toDate(), QTime(0, 0)) : QDateTime();
    case QMetaType::QTime:
        return v.toTime().isValid() ? QDateTime(kDataZeroGerador, v.toTime()) : QDateTime();
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong:
    case QMetaType::UInt: case QMetaType::ULongLong: {
        const double dias = v.toDouble();
        const double inteiro = std::floor(dias);
        const qint64 ms = std::llround((dias - inteiro) * 86400000.0);
        return QDateTime(kDataZeroGerador.addDays(static_cast<qint64>(inteiro)), QTime(0, 0)).addMSecs(ms);
    }
    default:
        return QDateTime();
    }
}

// Zeros in front up to the width; a longer value is kept whole, never cut.
QString zerosAEsquerdaGerador(const QString& texto, int largura)
{
    return ZvUtil::PadLeftText(texto, qMax(largura, static_cast<int>(texto.size())), QLatin1Char('0'));
}

bool ehDataZeroGerador(const QDateTime& d)
{
    return !d.isValid() || d.date() == kDataZeroGerador;
}

int casasDecimaisGerador(TpcnTipoCampo t)
{
    switch (t) {
    case TpcnTipoCampo::tcDe2: return 2;
    case TpcnTipoCampo::tcDe3: return 3;
    case TpcnTipoCampo::tcDe4: return 4;
    case TpcnTipoCampo::tcDe6: return 6;
    case TpcnTipoCampo::tcDe10: return 10;
    default: return -1;
    }
}

bool ehNumeroGerador(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The view without the blanks at its ends, of the same kind.
QAnyStringView aparadoGerador(QAnyStringView v)
{
    if (v.isEmpty())
        return v;
    return v.visit([](auto t) -> QAnyStringView {
        // Names and identifiers of the writers' tables have no blanks: their ends, printable
        // ASCII, tell it at once.
        const auto impresso = [](auto c) {
            const char16_t u = static_cast<char16_t>(QChar(c).unicode());
            return u > ' ' && u < 0x7f;
        };
        if (t.isEmpty() || (impresso(t.front()) && impresso(t.back())))
            return t;
        if constexpr (std::is_same_v<decltype(t), QStringView> || std::is_same_v<decltype(t), QLatin1StringView>) {
            return t.trimmed();
        } else {
            const auto branco = [](auto c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
            qsizetype i = 0, j = t.size();
            while (i < j && branco(t.data()[i]))
                ++i;
            while (j > i && branco(t.data()[j - 1]))
                --j;
            return t.sliced(i, j - i);
        }
    });
}

// Ten to the power, for the few decimal places the fields have.
qint64 potenciaDezGerador(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// The value with `casas` decimals as Texto::FormatFloat("0.00...") writes it (fifteen significant
// digits, then a half rounded away from zero), in buf (48 bytes) with the one-byte separator given
// for its comma; its length, or -1 when the value is not the nearest double of a decimal of at
// most max(casas, 4) places and fifteen digits, as the amounts, rates and quantities of the
// documents are (that decimal is then exactly what fifteen digits read), and the text work must
// do it.
qsizetype decimalAsciiGerador(double v, int casas, char separador, char* buf)
{
    const int k = qMax(casas, 4);
    const qint64 escala = potenciaDezGerador(k);
    const double escalado = v * static_cast<double>(escala);
    if (!std::isfinite(escalado) || std::fabs(escalado) >= 1e15)
        return -1;
    const qint64 n = std::llround(escalado);
    if (static_cast<double>(n) / static_cast<double>(escala) != v)
        return -1;
    const qint64 corte = potenciaDezGerador(k - casas);
    qint64 a = n < 0 ? -n : n;
    a = a / corte + (a % corte * 2 >= corte ? 1 : 0);
    const qint64 unidade = potenciaDezGerador(casas);
    char tmp[48];
    char* o = tmp + sizeof tmp;
    qint64 frac = a % unidade;
    for (int i = 0; i < casas; ++i) {
        *--o = static_cast<char>('0' + frac % 10);
        frac /= 10;
    }
    if (casas > 0)
        *--o = separador;
    qint64 inteiro = a / unidade;
    do {
        *--o = static_cast<char>('0' + inteiro % 10);
        inteiro /= 10;
    } while (inteiro > 0);
    if (n < 0 && a != 0)
        *--o = '-';
    const qsizetype tamanho = tmp + sizeof tmp - o;
    memcpy(buf, o, static_cast<size_t>(tamanho));
    return tamanho;
}

// The same as text, with any separator; FormatFloat itself for the values the bytes cannot take.
QString decimalGerador(double v, int casas, QChar separador)
{
    const bool umByte = separador.unicode() < 0x80;
    char buf[48];
    const qsizetype n = decimalAsciiGerador(v, casas, umByte ? static_cast<char>(separador.unicode()) : ',', buf);
    if (n >= 0) {
        QString r = QString::fromLatin1(buf, n);
        return umByte ? r : r.replace(QLatin1Char(','), separador);
    }
    return Texto::FormatFloat(QLatin1String("0.") + QString(casas, QLatin1Char('0')), v)
        .replace(QLatin1Char(','), separador);
}

} // namespace

QString TGerador::recuo() const
{
    return Opcoes.IdentarXML ? QString(qMax(0, Opcoes.TamanhoIdentacao * NivelIdentacao), QLatin1Char(' '))
                             : QString();
}

void TGerador::acrescenta(QAnyStringView texto)
{
    texto.visit([this](auto t) {
        if constexpr (std::is_same_v<decltype(t), QStringView>) {
            Codificacao::AcrescentaWindows1252(ArquivoFormatoXML, t);
        } else {
            // ASCII names and literals go as they are; anything else through the code page.
            for (const auto c : t)
                if (static_cast<unsigned char>(c) >= 0x80) {
                    Codificacao::AcrescentaWindows1252(ArquivoFormatoXML, QAnyStringView(t).toString());
                    return;
                }
            ArquivoFormatoXML.append(reinterpret_cast<const char*>(t.data()), t.size());
        }
    });
}

void TGerador::iniciaLinha()
{
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML.append(qMax(0, Opcoes.TamanhoIdentacao * NivelIdentacao), ' ');
}

void TGerador::terminaLinha()
{
    if (Opcoes.IdentarXML)
        ArquivoFormatoXML.append("\r\n");
}

void TGerador::escreve(const QString& texto)
{
    iniciaLinha();
    acrescenta(texto);
    terminaLinha();
}

void TGerador::wGrupo(const QString& TAG, const QString& ID, bool Identar)
{
    grupo(QStringView(TAG), QStringView(ID), Identar);
}

void TGerador::wGrupo(const char* TAG, const char* ID, bool Identar)
{
    grupo(QLatin1StringView(TAG), QLatin1StringView(ID), Identar);
}

template <typename V>
bool TGerador::naLista(V tag, const QString& lista, TListaLida& lida)
{
    // The list kept shares the text it was split from: the same data is the same list, without
    // comparing the text at every group.
    if ((lista.constData() != lida.texto.constData() || lista.size() != lida.texto.size()) && lista != lida.texto) {
        lida.texto = lista;
        lida.itens = lista.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    }
    // The items are never empty (split without empty parts): the first character tells most apart.
    for (const QString& item : std::as_const(lida.itens))
        if (!tag.isEmpty() && QChar(tag.front()) == item.front() && tag.startsWith(item))
            return true;
    return false;
}

QString TGerador::TDescricao::Texto() const
{
    return texto ? *texto : QString::fromUtf8(literal);
}

namespace {
// Where marca (which begins with "<") first stands in the level path (a few tags long): a plain
// loop over its characters, instead of a text search at every group.
qsizetype marcaNoNivelGerador(const QString& nivel, QStringView marca)
{
    const QChar* d = nivel.constData();
    const QChar* m = marca.data();
    const qsizetype n = marca.size();
    for (qsizetype i = 0; i + n <= nivel.size(); ++i)
        if (d[i] == m[0] && memcmp(d + i, m, static_cast<size_t>(n) * sizeof(QChar)) == 0)
            return i;
    return -1;
}

// Where "<" + nome + ">" first stands in the level path, matched in place (no entry text made at
// every group).
template <typename V>
qsizetype entradaNoNivelGerador(const QString& nivel, V nome)
{
    const QChar* d = nivel.constData();
    const qsizetype n = nome.size();
    // From "<" to "<" (the library's search of one character): the path is a few tags long.
    for (qsizetype i = nivel.indexOf(QLatin1Char('<')); i >= 0 && i + n + 2 <= nivel.size();
         i = nivel.indexOf(QLatin1Char('<'), i + 1)) {
        if (d[i + n + 1] != QLatin1Char('>'))
            continue;
        qsizetype j = 0;
        while (j < n && d[i + 1 + j] == QChar(nome[j]))
            ++j;
        if (j == n)
            return i;
    }
    return -1;
}

// "<" + TAG + ">" at the end of the level path, in one growth of it.
template <typename V>
void acrescentaAoNivelGerador(QString& nivel, V tag)
{
    const qsizetype inicio = nivel.size();
    nivel.resize(inicio + tag.size() + 2);
    QChar* d = nivel.data() + inicio;
    *d++ = QLatin1Char('<');
    for (const auto c : tag)
        *d++ = QChar(c);
    *d = QLatin1Char('>');
}

// A literal's bytes with its size known where it is written.
template <size_t N>
constexpr QByteArrayView literalGerador(const char (&t)[N])
{
    return QByteArrayView(t, N - 1);
}

char16_t codigoGerador(char c) { return static_cast<unsigned char>(c); }
char16_t codigoGerador(QChar c) { return c.unicode(); }

// The length of an ASCII name, or -1 when it is not one.
qsizetype tamanhoAsciiGerador(QAnyStringView v)
{
    return v.visit([](auto t) -> qsizetype {
        for (const auto c : t)
            if (codigoGerador(c) >= 0x80)
                return -1;
        return t.size();
    });
}

char* copiaAsciiGerador(char* o, QAnyStringView v)
{
    v.visit([&o](auto t) {
        for (const auto c : t)
            *o++ = static_cast<char>(codigoGerador(c));
    });
    return o;
}
} // namespace

void TGerador::escreveTag(QByteArrayView antes, QAnyStringView TAG, QAnyStringView atributo, QByteArrayView fim)
{
    // The writers' own tables: a Latin-1 name without attribute, copied whole once known ASCII.
    if (atributo.isEmpty()) {
        const bool escrito = TAG.visit([&](auto t) {
            if constexpr (std::is_same_v<decltype(t), QLatin1StringView>) {
                const char* c = t.data();
                const qsizetype n = t.size();
                for (qsizetype i = 0; i < n; ++i)
                    if (static_cast<unsigned char>(c[i]) >= 0x80)
                        return false;
                const qsizetype inicio = ArquivoFormatoXML.size();
                ArquivoFormatoXML.resize(inicio + antes.size() + n + fim.size());
                char* o = ArquivoFormatoXML.data() + inicio;
                memcpy(o, antes.data(), static_cast<size_t>(antes.size()));
                memcpy(o + antes.size(), c, static_cast<size_t>(n));
                memcpy(o + antes.size() + n, fim.data(), static_cast<size_t>(fim.size()));
                return true;
            } else {
                return false;
            }
        });
        if (escrito)
            return;
    }
    const qsizetype nt = tamanhoAsciiGerador(TAG);
    const qsizetype na = atributo.isEmpty() ? 0 : tamanhoAsciiGerador(atributo);
    if (nt < 0 || na < 0) {
        ArquivoFormatoXML.append(antes);
        acrescenta(TAG);
        if (!atributo.isEmpty()) {
            ArquivoFormatoXML.append(' ');
            acrescenta(atributo);
        }
        ArquivoFormatoXML.append(fim);
        return;
    }
    const qsizetype inicio = ArquivoFormatoXML.size();
    ArquivoFormatoXML.resize(inicio + antes.size() + nt + (na > 0 ? na + 1 : 0) + fim.size());
    char* o = ArquivoFormatoXML.data() + inicio;
    memcpy(o, antes.data(), static_cast<size_t>(antes.size()));
    o += antes.size();
    o = copiaAsciiGerador(o, TAG);
    if (na > 0) {
        *o++ = ' ';
        o = copiaAsciiGerador(o, atributo);
    }
    memcpy(o, fim.data(), static_cast<size_t>(fim.size()));
}

template <typename V>
void TGerador::grupo(V TAG, V ID, bool Identar)
{
    // Validating only writes neither the XML nor the TXT rendering.
    if (Opcoes.SomenteValidar || LayoutArquivoTXT.isEmpty()) {
        // Written into the text's own buffer, upper-cased only when a letter changes.
        IDNivel.resize(0);
        IDNivel.append(ID);
        // ASCII is told apart by its range; only other letters ask the Unicode tables.
        if (std::any_of(IDNivel.cbegin(), IDNivel.cend(), [](QChar c) {
                return c.unicode() < 0x80 ? c.unicode() >= 'a' && c.unicode() <= 'z' : c.toUpper() != c;
            }))
            IDNivel = IDNivel.toUpper();
    } else {
        gtNivel(ID.toString());
        // The first attribute of the tag goes to the TXT rendering as a field.
        const QString tag = TAG.toString();
        if (tag.contains(QLatin1String("=\"")) || tag.contains(QLatin1String("= \""))) {
            const qsizetype q1 = tag.indexOf(QLatin1Char('"'));
            const qsizetype q2 = tag.indexOf(QLatin1Char('"'), q1 + 1);
            const qsizetype esp = tag.indexOf(QLatin1Char(' '));
            const qsizetype eq = esp >= 0 ? tag.indexOf(QLatin1Char('='), esp) : -1;
            if (q1 >= 0 && q2 > q1 && esp >= 0 && eq > esp)
                gtCampo(tag.mid(esp + 1, eq - esp - 1), tag.mid(q1 + 1, q2 - q1 - 1));
        }
    }
    const bool fim = TAG.startsWith(QLatin1Char('/'));
    if (!naLista(TAG, FIgnorarTagNivel, m_nivelLido)) {
        if (!fim)
            acrescentaAoNivelGerador(FTagNivel, TAG);
        if (fim && TAG.sliced(1).startsWith(QLatin1String("det"))) {
            const qsizetype p = marcaNoNivelGerador(FTagNivel, u"<det");
            if (p >= 0)
                FTagNivel.truncate(p);
        } else {
            const V nome = TAG.isEmpty() ? TAG : TAG.sliced(1);
            const qsizetype p = entradaNoNivelGerador(FTagNivel, nome);
            if (p >= 0)
                FTagNivel.remove(p, nome.size() + 2);
        }
    }
    if (Identar && fim)
        --NivelIdentacao;
    if (naLista(TAG, FIgnorarTagIdentacao, m_identacaoLida))
        --NivelIdentacao;
    if (!Opcoes.SomenteValidar) {
        iniciaLinha();
        escreveTag(literalGerador("<"), TAG, {}, literalGerador(">"));
        terminaLinha();
    }
    if (Identar && !fim)
        ++NivelIdentacao;
}

void TGerador::wGrupoNFSe(const QString& TAG, const QString& ID, bool Identar)
{
    if (TAG.startsWith(QLatin1Char('/')))
        wGrupo(QLatin1Char('/') + Prefixo + TAG.mid(1), ID, Identar);
    else
        wGrupo(Prefixo + TAG, ID, Identar);
}

void TGerador::wCampoNFSe(TpcnTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max,
                          int ocorrencias, const QVariant& valor, const QString& Descricao,
                          bool ParseTextoXML, const QString& Atributo)
{
    wCampo(Tipo, ID, Prefixo + TAG, min, max, ocorrencias, valor, Descricao, ParseTextoXML, Atributo);
}

void TGerador::wCampo(TpcnTipoCampo Tipo, const QString& ID, const QString& TAG, int min, int max,
                      int ocorrencias, const QVariant& valor, const QString& Descricao,
                      bool ParseTextoXML, const QString& Atributo)
{
    campo(Tipo, ID, TAG, min, max, ocorrencias, valor, TDescricao{&Descricao, nullptr}, ParseTextoXML, Atributo);
}

void TGerador::wCampo(TpcnTipoCampo Tipo, const char* ID, const char* TAG, int min, int max, int ocorrencias,
                      const QVariant& valor, const char* Descricao, bool ParseTextoXML)
{
    campo(Tipo, QLatin1StringView(ID), QLatin1StringView(TAG), min, max, ocorrencias, valor,
          TDescricao{nullptr, Descricao}, ParseTextoXML, QAnyStringView());
}

void TGerador::campo(TpcnTipoCampo Tipo, QAnyStringView IDArg, QAnyStringView TAGArg, int min, int max,
                     int ocorrencias, const QVariant& valor, const TDescricao& Descricao, bool ParseTextoXML,
                     QAnyStringView AtributoArg)
{
    const QAnyStringView ID = aparadoGerador(IDArg);
    const QAnyStringView TAG = aparadoGerador(TAGArg);
    const QAnyStringView Atributo = aparadoGerador(AtributoArg);
    const auto alertaCampo = [&](const QString& mensagem) {
        if (!mensagem.trimmed().isEmpty())
            wAlerta(ID.toString(), TAG.toString(), Descricao.Texto(), mensagem);
    };
    QString conteudo;
    bool vazio = false;
    const int casas = casasDecimaisGerador(Tipo);

    switch (Tipo) {
    case TpcnTipoCampo::tcStr:
        conteudo = valor.toString();
        if (!conteudo.isEmpty() && (conteudo.front().isSpace() || conteudo.back().isSpace()))
            conteudo = conteudo.trimmed();
        vazio = conteudo.isEmpty();
        break;
    case TpcnTipoCampo::tcInt: {
        bool ok = false;
        qint64 n = valor.toLongLong(&ok);
        if (!ok && valor.typeId() == QMetaType::QString)
            n = valor.toString().trimmed().toLongLong(&ok);
        // A number with a fraction is no integer: it is not rounded into one.
        if ((valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) &&
            valor.toDouble() != std::trunc(valor.toDouble()))
            ok = false;
        if (!ok)
            n = 0;
        conteudo = QString::number(n);
        if (conteudo.size() < min)
            conteudo = zerosAEsquerdaGerador(conteudo, min);
        vazio = n == 0 && ocorrencias == 0;
        break;
    }
    case TpcnTipoCampo::tcDat: case TpcnTipoCampo::tcDatCFe: case TpcnTipoCampo::tcDatVcto:
    case TpcnTipoCampo::tcDatHor: {
        const QDateTime d = dataHoraDoValorGerador(valor);
        vazio = ehDataZeroGerador(d);
        if (!vazio) {
            const char* formato = Tipo == TpcnTipoCampo::tcDat      ? "yyyy-MM-dd"
                                  : Tipo == TpcnTipoCampo::tcDatCFe ? "yyyyMMdd"
                                  : Tipo == TpcnTipoCampo::tcDatVcto ? "dd/MM/yyyy"
                                                                     : "yyyy-MM-ddTHH:mm:ss";
            conteudo = d.toString(QLatin1String(formato));
        }
        break;
    }
    case TpcnTipoCampo::tcHor: case TpcnTipoCampo::tcHorCFe: {
        const QDateTime d = dataHoraDoValorGerador(valor);
        const QTime h = d.isValid() ? d.time() : QTime(0, 0);
        vazio = h.hour() == 0 && h.minute() == 0 && h.second() == 0;
        conteudo = h.toString(QLatin1String(Tipo == TpcnTipoCampo::tcHor ? "HH:mm:ss" : "HHmmss"));
        break;
    }
    case TpcnTipoCampo::tcEsp:
        conteudo = valor.toString().trimmed();
        vazio = valor.toString().isEmpty();
        if (!Texto::SoDigitos(conteudo))
            alertaCampo(s("Conteúdo inválido"));
        break;
    case TpcnTipoCampo::tcDe2: case TpcnTipoCampo::tcDe3: case TpcnTipoCampo::tcDe4:
    case TpcnTipoCampo::tcDe6: case TpcnTipoCampo::tcDe10: {
        bool ok = ehNumeroGerador(valor);
        double v = ok ? valor.toDouble() : 0.0;
        if (!ok && valor.typeId() == QMetaType::QString) {
            v = valor.toString().trimmed().toDouble(&ok);
            if (!ok)
                v = 0.0;
        }
        if (!std::isfinite(v))
            v = 0.0;
        // A value within its sizes goes straight into the text, never made a QString: nothing
        // to pad, no alert to give and no TXT rendering to fill (the rest takes the long way).
        if (ok && !Opcoes.SuprimirDecimais && !Opcoes.SomenteValidar && LayoutArquivoTXT.isEmpty()
            && (Opcoes.DecimalChar == QLatin1Char('.') || Opcoes.DecimalChar == QLatin1Char(','))) {
            char buf[48];
            const qsizetype n = decimalAsciiGerador(v, casas, static_cast<char>(Opcoes.DecimalChar.unicode()), buf);
            if (n >= min + 1 && n <= max + 1) {
                if (v != 0.0 || ocorrencias != 0) {
                    iniciaLinha();
                    escreveTag(literalGerador("<"), TAG, Atributo, literalGerador(">"));
                    ArquivoFormatoXML.append(buf, n);
                    escreveTag(literalGerador("</"), TAG, {}, literalGerador(">"));
                    terminaLinha();
                }
                return;
            }
        }
        // The shared formatter rounds on 15 significant digits, so 1.005 keeps its half cent.
        if (Opcoes.SuprimirDecimais && v == std::trunc(v) && std::fabs(v) < 1e15)
            conteudo = QString::number(static_cast<qint64>(v));
        else
            conteudo = decimalGerador(v, casas, Opcoes.DecimalChar);
        if (!ok)
            conteudo = QLatin1String("0.00");
        if (!Opcoes.SuprimirDecimais) {
            ++min;
            ++max;
        }
        if (conteudo.size() < min)
            conteudo = zerosAEsquerdaGerador(conteudo, min);
        vazio = v == 0.0 && ocorrencias == 0;
        break;
    }
    case TpcnTipoCampo::tcBoolStr:
        conteudo = valor.toBool() ? QLatin1String("true") : QLatin1String("false");
        break;
    case TpcnTipoCampo::tcDatHorCFe:
        break;
    }

    const qsizetype tamanho = conteudo.size();
    if ((ocorrencias == 1 && vazio && min > 0) || (tamanho < min && tamanho > 1) || tamanho > max) {
        QString alerta;
        if (ocorrencias == 1 && vazio && min > 0)
            alerta = s("Nenhum valor informado");
        else if (tamanho < min && tamanho > 1)
            alerta = s("Tamanho menor que o mínimo permitido");
        if (tamanho > max)
            alerta = s("Tamanho maior que o máximo permitido");
        if (!alerta.isEmpty() && alerta != s("Nenhum valor informado") && !vazio)
            alerta += QLatin1String(" [") + valor.toString() + QLatin1Char(']');
        alertaCampo(alerta);
    }

    if (Opcoes.SomenteValidar)
        return;
    if (!LayoutArquivoTXT.isEmpty())
        gtCampo(TAG.toString(), vazio ? QString() : conteudo);
    const auto fim = [&] {
        escreveTag(literalGerador("</"), TAG, {}, literalGerador(">"));
        terminaLinha();
    };
    if (ocorrencias == 1 && vazio) {
        iniciaLinha();
        if (Opcoes.TagVaziaNoFormatoResumido) {
            escreveTag(literalGerador("<"), TAG, Atributo, literalGerador("/>"));
            terminaLinha();
        } else {
            escreveTag(literalGerador("<"), TAG, Atributo, literalGerador(">"));
            fim();
        }
    } else if (!vazio) {
        iniciaLinha();
        escreveTag(literalGerador("<"), TAG, Atributo, literalGerador(">"));
        if (ParseTextoXML && !zvAuxiliar::TextoXMLJaNormal(conteudo))
            acrescenta(zvAuxiliar::NormalizarTextoXML(Opcoes.RetirarEspacos, conteudo, Opcoes.RetirarAcentos, true));
        else
            acrescenta(conteudo);
        fim();
    }
}

void TGerador::wCampoCNPJCPF(const QString& ID1, const QString& ID2, const QString& CNPJCPF, bool obrigatorio,
                             bool PreencheZeros)
{
    // An alphanumeric CNPJ keeps its capitals.
    QString digitos = Texto::NumeroCnpjCpf(CNPJCPF);
    const qsizetype n = digitos.size();
    const int ocorrencias = obrigatorio ? 1 : 0;
    if (n == 0 || n > 11) {
        if (PreencheZeros && n != 14 && (obrigatorio || n > 0))
            digitos = zerosAEsquerdaGerador(digitos, 14);
        wCampo(TpcnTipoCampo::tcStr, ID1, QStringLiteral("CNPJ"), 0, 14, ocorrencias, digitos, QStringLiteral("CNPJ"));
        if (n > 0 && !zvAuxiliar::CNPJValido(digitos))
            wAlerta(ID1, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), s("Conteúdo inválido"));
    } else {
        if (PreencheZeros && n != 11)
            digitos = zerosAEsquerdaGerador(digitos, 11);
        wCampo(TpcnTipoCampo::tcStr, ID2, QStringLiteral("CPF"), 0, 11, ocorrencias, digitos, QStringLiteral("CPF"));
        if (!zvAuxiliar::CPFValido(digitos))
            wAlerta(ID2, QStringLiteral("CPF"), QStringLiteral("CPF"), s("Conteúdo inválido"));
    }
    if (digitos.size() != 0 && digitos.size() != 11 && digitos.size() != 14)
        wAlerta(ID1 + QLatin1Char('-') + ID2, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
                s("Conteúdo inválido"));
}

void TGerador::wCampoDocumento(const QString& ID, const QString& numero, int cPais, bool obrigatorio,
                               const QString& tag, int tamanho, const QString& descricao,
                               bool (*valido)(const QString&))
{
    if (cPais == 1058) {
        // A CNPJ may hold capitals (the alphanumeric CNPJ): its check is the CNPJ's own, not "digits only".
        const bool cnpj = tag == QLatin1String("CNPJ");
        const QString digitos = cnpj ? Texto::NumeroCnpjCpf(numero) : zvAuxiliar::SomenteDigitos(numero);
        wCampo(cnpj ? TpcnTipoCampo::tcStr : TpcnTipoCampo::tcEsp, ID, tag, tamanho, tamanho, obrigatorio ? 1 : 0,
               digitos, descricao);
        if (!valido(digitos))
            wAlerta(ID, tag, descricao, s("Conteúdo inválido"));
    } else {
        // A foreign address carries no Brazilian number: the element stays, empty.
        wCampo(TpcnTipoCampo::tcStr, ID, tag, 0, 0, 1, QString(), descricao);
    }
}

void TGerador::wCampoCNPJ(const QString& ID, const QString& CNPJ, int cPais, bool obrigatorio)
{
    wCampoDocumento(ID, CNPJ, cPais, obrigatorio, QStringLiteral("CNPJ"), 14, QStringLiteral("CNPJ(MF)"),
                    zvAuxiliar::CNPJValido);
}

void TGerador::wCampoCPF(const QString& ID, const QString& CPF, int cPais, bool obrigatorio)
{
    wCampoDocumento(ID, CPF, cPais, obrigatorio, QStringLiteral("CPF"), 11, QStringLiteral("CPF"), zvAuxiliar::CPFValido);
}

void TGerador::wAlerta(const QString& ID, const QString& TAG, const QString& Descricao, const QString& Alerta)
{
    if (Alerta.trimmed().isEmpty())
        return;
    QString linha = Opcoes.FormatoAlerta;
    linha.replace(QLatin1String("%TAGNIVEL%"), FTagNivel);
    linha.replace(QLatin1String("%TAG%"), TAG);
    linha.replace(QLatin1String("%ID%"), ID);
    linha.replace(QLatin1String("%MSG%"), Alerta);
    linha.replace(QLatin1String("%DESCRICAO%"), Descricao.trimmed());
    ListaDeAlertas.append(linha);
}

void TGerador::wTexto(const QString& Texto)
{
    ArquivoFormatoXML += Codificacao::ParaWindows1252(Texto);
}

// ---- TXT rendering ----------------------------------------------------------------------------

namespace {
const QChar kMarcaCampoTxt(0x00A8); // the diaeresis that closes a field placeholder

QStringList linhasTxtGerador(const QByteArray& txt)
{
    return Codificacao::DeWindows1252(txt).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
}

QByteArray juntaTxtGerador(const QStringList& linhas, const QString& separador, bool separadorNoFim)
{
    QString t = linhas.join(separador);
    if (separadorNoFim && !linhas.isEmpty())
        t += separador;
    return Codificacao::ParaWindows1252(t);
}
} // namespace

void TGerador::gtNivel(const QString& ID)
{
    IDNivel = ID.toUpper();
    if (LayoutArquivoTXT.isEmpty() || IDNivel.isEmpty())
        return;
    const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    for (const QString& linha : LayoutArquivoTXT)
        if (linha.contains(marca))
            ArquivoFormatoTXT += Codificacao::ParaWindows1252(linha + QLatin1Char('\r'));
}

void TGerador::gtCampo(const QString& Tag, const QString& ConteudoProcessado)
{
    if (LayoutArquivoTXT.isEmpty())
        return;
    const QString marca = QLatin1Char('<') + IDNivel + QLatin1Char('>');
    const QString campo = QLatin1Char('|') + Tag.trimmed().toUpper() + kMarcaCampoTxt;
    QStringList linhas = linhasTxtGerador(ArquivoFormatoTXT);
    bool mudou = false;
    for (QString& linha : linhas) {
        if (!linha.contains(marca))
            continue;
        const qsizetype p = linha.toUpper().indexOf(campo);
        if (p < 0)
            continue;
        linha.replace(p, campo.size(), QLatin1Char('|') + ConteudoProcessado);
        mudou = true;
    }
    if (mudou)
        ArquivoFormatoTXT = juntaTxtGerador(linhas, QStringLiteral("\r"), true);
}

void TGerador::gtAjustarRegistros(const QString& ID)
{
    if (LayoutArquivoTXT.isEmpty())
        return;
    QStringList linhas;
    for (const QString& linha : linhasTxtGerador(ArquivoFormatoTXT))
        if (!(LayoutArquivoTXT.contains(linha) && linha.contains(kMarcaCampoTxt)))
            linhas.append(linha);
    for (QString& linha : linhas) {
        const qsizetype p = linha.indexOf(QLatin1String("^ID^"), 1);
        if (p >= 0)
            linha.replace(p, 4, ID);
    }
    QStringList marcas;
    for (const QString& layout : LayoutArquivoTXT) {
        qsizetype i = layout.indexOf(QLatin1Char('|'));
        while (i >= 0) {
            const qsizetype f = layout.indexOf(kMarcaCampoTxt, i);
            if (f < 0)
                break;
            marcas.append(layout.mid(i, f - i + 1));
            i = layout.indexOf(QLatin1Char('|'), f);
        }
    }
    for (const QString& marca : marcas)
        for (QString& linha : linhas) {
            const qsizetype p = linha.indexOf(marca);
            if (p >= 0)
                linha.replace(p, marca.size(), QLatin1String("|"));
        }
    for (QString& linha : linhas) {
        const qsizetype maior = linha.indexOf(QLatin1Char('>'));
        if (maior < 0)
            continue;
        linha = linha.mid(maior + 1).trimmed();
        const qsizetype barra = linha.indexOf(QLatin1Char('|'));
        const QString registro = barra >= 0 ? linha.left(barra) : linha;
        if (registro.size() >= 3 && registro != QLatin1String("NOTA FISCAL") && !registro.back().isDigit())
            linha[registro.size() - 1] = registro.back().toLower();
    }
    ArquivoFormatoTXT = juntaTxtGerador(linhas, QStringLiteral("\r\n"), false);
}

bool TGerador::SalvarArquivo(const QString& CaminhoArquivo, TpcnFormatoGravacao FormatoGravacao) const
{
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EZvDFeException(s("Não foi possível gravar o arquivo ") + CaminhoArquivo + QLatin1String(": ") +
                              f.errorString());
    const QByteArray& texto = FormatoGravacao == TpcnFormatoGravacao::fgXML ? ArquivoFormatoXML : ArquivoFormatoTXT;
    if (f.write(texto + "\r\n") != texto.size() + 2 || !f.flush())
        throw EZvDFeException(s("Não foi possível gravar o arquivo ") + CaminhoArquivo + QLatin1String(": ") +
                              f.errorString());
    return true;
}
