/*
 * Reads fiscal XML by searching text, without building a tree. CarregarArquivo fills Arquivo,
 * rExtrai cuts a group out of the level above and leaves it in Grupo, and rCampo and rAtributo
 * then read values from that current Grupo. A caller must therefore extract the outer group before
 * the inner one, and read its fields before the next extraction replaces Grupo. The stored bytes
 * are searched as Windows-1252, and values are converted to Unicode when returned. Absent fields
 * give empty or zero values, while malformed dates raise EZvDFeException.
 */
#include "fiscal/core/Leitor.h"

#include "fiscal/core/Rotinas.h"
#include "fiscal/core/RotinasAuxiliares.h"
#include "fiscal/core/ZvDFeException.h"
#include "core/Codificacao.h"
#include "core/Utf8.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStringDecoder>
#include <QTime>

namespace {
// A malformed character reference in a peer's document is the engine's error, like every other.
QString decodificar(const QString& texto)
{
    // A reference such as "&#xZZ;" makes the hex conversion raise EConvertError, which callers of
    // the reader would otherwise have to catch separately.
    try {
        return zvAuxiliar::DecodificarTextoXML(texto);
    } catch (const ZvUtil::EConvertError& e) {
        throw EZvDFeException(QString::fromUtf8(e.what()));
    }
}

constexpr int kNiveisLeitor = 10;

// Reads a fixed-width number at a 1-based position. Short or non-digit text clears ok, and ok is
// never set back to true, so one check after several calls covers them all.
int numeroLeitor(const QString& t, int inicio, int tamanho, bool& ok)
{
    const QString parte = t.mid(inicio - 1, tamanho);
    bool bom = parte.size() == tamanho;
    for (const QChar c : parte)
        bom = bom && c.isDigit();
    const int n = bom ? parte.toInt(&bom) : 0;
    ok = ok && bom;
    return n;
}

// Dates and times whose digits do not form a valid one raise, as a conversion error.
[[noreturn]] void conversaoInvalidaLeitor(const QString& tag, const QString& conteudo)
{
    throw EZvDFeException(s("Tag <") + tag + s("> com data ou hora inválida: ") + conteudo);
}

// The positions describe the layout: with 1, 6, 9 the text "2024-03-15" gives 2024, 03 and 15.
// Digits that form no real date, such as month 13, raise too.
QDate dataLeitor(const QString& t, int pa, int pm, int pd, const QString& tag)
{
    bool ok = true;
    const QDate d(numeroLeitor(t, pa, 4, ok), numeroLeitor(t, pm, 2, ok), numeroLeitor(t, pd, 2, ok));
    if (!ok || !d.isValid())
        conversaoInvalidaLeitor(tag, t);
    return d;
}

QTime horaLeitor(const QString& t, int ph, int pm, int ps, const QString& tag)
{
    bool ok = true;
    const QTime h(numeroLeitor(t, ph, 2, ok), numeroLeitor(t, pm, 2, ok), numeroLeitor(t, ps, 2, ok));
    if (!ok || !h.isValid())
        conversaoInvalidaLeitor(tag, t);
    return h;
}

} // namespace

TLeitor::TLeitor()
{
    // Slot 0 holds the whole document and slots 1 to 9 the nested groups.
    m_niveis.resize(kNiveisLeitor);
}

bool TLeitor::CarregarArquivo(const QString& CaminhoArquivo)
{
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZvDFeException(s("Não foi possível ler o arquivo ") + CaminhoArquivo + QLatin1String(": ") +
                              f.errorString());
    QByteArray dados = f.readAll();
    if (dados.startsWith("\xEF\xBB\xBF"))
        dados.remove(0, 3);
    // The bytes are tried as UTF-8 first, and a single invalid sequence makes the whole file be
    // read as Windows-1252. The reverse order would not work, since accented UTF-8 text also reads
    // as Windows-1252 characters.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(dados);
    if (utf8.hasError())
        texto = Codificacao::DeWindows1252(dados);
    // Line ends are first brought to "\n", pairs before lone "\r" so that no break is doubled. One
    // final break is dropped and the rest are written back as "\r\n".
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    Arquivo = Codificacao::ParaWindows1252(texto.split(QLatin1Char('\n')).join(QLatin1String("\r\n")));
    return true;
}

bool TLeitor::CarregarArquivo(const QByteArray& dados)
{
    // The bytes are stored as given, with no mark removed and no conversion, so they must already
    // be in the code page that the searches use.
    Arquivo = dados;
    return true;
}

QByteArray TLeitor::rExtrai(int nivel, const QString& TagInicioArg, const QString& TagFimArg, int item)
{
    // Level 0 is reserved for the document, because each extraction reads level nivel - 1.
    if (nivel < 1 || nivel >= kNiveisLeitor)
        throw EZvDFeException(s("Nível de leitura fora de 1 a 9: ") + QString::number(nivel));
    m_niveis[0] = Arquivo;
    const QByteArray inicio = Codificacao::ParaWindows1252(TagInicioArg.trimmed());
    QByteArray fim = Codificacao::ParaWindows1252(TagFimArg.trimmed());
    if (fim.isEmpty())
        fim = inicio;
    const QByteArray& texto = m_niveis[nivel - 1];
    Grupo.clear();
    QByteArray resultado;
    // The added 3 in the lengths below stands for "</" and ">": for "det" the closing tag takes 3
    // + 3 = 6 bytes.
    const QByteArray fechamento = "</" + fim + ">";
    const auto acharFim = [&](const QByteArray& t, qsizetype de = 0) {
        qsizetype e = t.indexOf(fechamento, de);
        if (e < 0)
            e = t.indexOf("</" + fim + ":", de);
        return e;
    };
    // The item-th group starts after the closing tag of the one before it: walked by position, so
    // that the n-th item of a large invoice costs a search, not n copies of what follows it.
    qsizetype de = 0;
    // For item 2 of "<det>A</det><det>B</det>" the first closing tag is at 6, so de becomes 12 and
    // the search sees only the second group. With too few groups de turns -1 and the result is
    // empty.
    for (int i = 1; i < item && de >= 0; ++i) {
        const qsizetype p = texto.indexOf(fechamento, de);
        de = p < 0 ? -1 : p + fechamento.size();
    }
    QByteArray s;
    if (de >= 0) {
        const qsizetype e = acharFim(texto, de);
        s = e >= 0 ? texto.mid(de, e + fim.size() + 3 - de) : texto.mid(de);
    }
    qsizetype e = -1;
    // The bare tag is tried first, then the tag with attributes, then the form followed by a
    // colon.
    qsizetype b = s.indexOf("<" + inicio + ">");
    if (b < 0)
        b = s.indexOf("<" + inicio + " ");
    if (b < 0)
        b = s.indexOf("<" + inicio + ":");
    if (b >= 0 && !inicio.isEmpty()) {
        s = s.mid(b);
        e = acharFim(s);
        if (e >= 0) {
            resultado = s.left(e + fim.size() + 3);
            while (!resultado.isEmpty() && static_cast<unsigned char>(resultado.back()) <= ' ')
                resultado.chop(1);
        }
    }
    // A failed search stores an empty group too, so deeper levels find nothing instead of reading
    // the previous group's data.
    m_niveis[nivel] = resultado;
    Grupo = resultado;
    return resultado;
}

QVariant TLeitor::rCampo(TpcnTipoCampo Tipo, const QString& TAGArg, const QString& TAGparada)
{
    const QByteArray tag = Codificacao::ParaWindows1252(TAGArg.trimmed().toUpper());
    // The search ignores case on an upper-cased copy. Upper-casing bytes keeps their number, so
    // positions found here are valid in Grupo, from which the value is cut in its original case.
    const QByteArray maiusculo = Grupo.toUpper();
    const QByteArray abre = "<" + tag + ">";
    qsizetype a = maiusculo.indexOf(abre);
    // A stop tag found before the field makes the field count as absent, which keeps a value
    // belonging to a later, nested element from being taken for this one.
    if (a >= 0 && !TAGparada.trimmed().isEmpty()) {
        const qsizetype parada =
            maiusculo.indexOf("<" + Codificacao::ParaWindows1252(TAGparada.trimmed().toUpper()) + ">");
        if (parada >= 0 && parada < a)
            a = -1;
    }
    QByteArray bruto;
    if (a >= 0) {
        const qsizetype inicio = a + abre.size();
        const qsizetype f = maiusculo.indexOf("</" + tag + ">", inicio);
        if (f >= 0)
            bruto = Grupo.mid(inicio, f - inicio).trimmed();
    }
    const QString conteudo = Codificacao::DeWindows1252(bruto);
    const QString nomeTag = QString::fromLatin1(tag);
    switch (Tipo) {
    case TpcnTipoCampo::tcStr:
        return decodificar(conteudo);
    case TpcnTipoCampo::tcEsp:
        return conteudo;
    default:
        break;
    }
    // An absent element is no error, whatever its type.
    if (conteudo.isEmpty())
        return QVariant(0);
    switch (Tipo) {
    case TpcnTipoCampo::tcBoolStr:
        throw EZvDFeException(s("Tag <") + nomeTag + s("> com conteúdo inválido. ") + conteudo);
    case TpcnTipoCampo::tcInt: {
        bool ok = false;
        // Non-digits are dropped before conversion, so "12-3" reads as 123. Content without
        // digits, or too large for 64 bits, gives 0.
        const qint64 n = zvAuxiliar::SomenteDigitos(conteudo).toLongLong(&ok);
        return QVariant(ok ? n : qint64(0));
    }
    case TpcnTipoCampo::tcDat:
        return dataLeitor(conteudo, 1, 6, 9, nomeTag);
    case TpcnTipoCampo::tcDatCFe:
        return dataLeitor(conteudo, 1, 5, 7, nomeTag);
    case TpcnTipoCampo::tcDatVcto:
        // Day first: in "15/03/2024" the year starts at 7, the month at 4 and the day at 1.
        return dataLeitor(conteudo, 7, 4, 1, nomeTag);
    case TpcnTipoCampo::tcDatHor:
        // In "2024-03-15T10:20:30-03:00" the time parts start at 12, 15 and 18. The zone offset
        // after them is not read, so the written clock time is kept.
        return QDateTime(dataLeitor(conteudo, 1, 6, 9, nomeTag), horaLeitor(conteudo, 12, 15, 18, nomeTag));
    case TpcnTipoCampo::tcDatHorCFe:
        // The compact layout has no separators: in "20240315102030" the time starts at 9.
        return QDateTime(dataLeitor(conteudo, 1, 5, 7, nomeTag), horaLeitor(conteudo, 9, 11, 13, nomeTag));
    case TpcnTipoCampo::tcHor:
        return horaLeitor(conteudo, 1, 4, 7, nomeTag);
    case TpcnTipoCampo::tcHorCFe:
        return horaLeitor(conteudo, 1, 3, 5, nomeTag);
    default:
        return ZvUtil::TextToFloatDef(conteudo, 0.0);
    }
}

// An empty CNPJ element counts as absent, so the CPF is read next. With neither, the answer is an
// empty string.
QString TLeitor::rCampoCNPJCPF(const QString& TAGparada)
{
    const QString cnpj = rCampo(TpcnTipoCampo::tcStr, QStringLiteral("CNPJ"), TAGparada).toString();
    if (!cnpj.trimmed().isEmpty())
        return cnpj;
    return rCampo(TpcnTipoCampo::tcStr, QStringLiteral("CPF"), TAGparada).toString();
}

QVariant TLeitor::rAtributo(const QString& AtributoArg, const QString& TagArg)
{
    const QByteArray atributo = Codificacao::ParaWindows1252(AtributoArg.trimmed());
    const QByteArray tag = Codificacao::ParaWindows1252(TagArg.trimmed());
    QString resultado;
    if (atributo.isEmpty())
        return resultado;
    // Unlike rCampo, this search respects case. When the attribute's name first occurs before the
    // tag, it is sought again from the tag onward; a tag that is not found places no limit.
    const qsizetype t = tag.isEmpty() ? -1 : Grupo.indexOf(tag);
    qsizetype a = Grupo.indexOf(atributo);
    if (t >= 0 && a >= 0 && a < t)
        a = Grupo.indexOf(atributo, t);
    if (a < 0)
        return resultado;
    const QByteArray resto = Grupo.mid(a + atributo.size()).trimmed();
    char aspas = '"';
    const qsizetype dupla = resto.indexOf('"');
    const qsizetype simples = resto.indexOf('\'');
    // Whichever quote comes first delimits the value, so a double-quoted value may contain an
    // apostrophe. A missing closing quote gives an empty result.
    if (simples >= 0 && (dupla < 0 || simples < dupla))
        aspas = '\'';
    const qsizetype q1 = resto.indexOf(aspas);
    if (q1 < 0)
        return resultado;
    const QByteArray depois = resto.mid(q1 + 1).trimmed();
    const qsizetype q2 = depois.indexOf(aspas);
    const QByteArray valor = q2 >= 0 ? depois.left(q2) : QByteArray();
    if (!valor.isEmpty())
        resultado = decodificar(Codificacao::DeWindows1252(valor));
    return resultado;
}

int TLeitor::PosLast(const QByteArray& SubStr, const QByteArray& S)
{
    if (SubStr.isEmpty())
        return 0;
    // The position is 1-based, with 0 for no match: "a" in "banana" gives 6.
    return static_cast<int>(S.lastIndexOf(SubStr)) + 1;
}
