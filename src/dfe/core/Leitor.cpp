/*
 * Cuts groups, elements and attributes out of an XML text by byte search, without building a tree.
 * A loader fills Arquivo; rExtrai and rExtraiProximo copy a group from the level above into their
 * own level and into Grupo, and rCampo and rAtributo then search Grupo alone. A parent level
 * therefore has to be extracted before its child, and a group before its fields. Searches run on a
 * masked copy of the same length as the text, and the positions found there cut the bytes from the
 * text itself. XmlBemFormado is a separate static check that the reading methods do not call.
 */
#include "dfe/core/Leitor.h"

#include "dfe/core/Rotinas.h"
#include "dfe/core/RotinasAuxiliares.h"
#include "dfe/core/ZvDFeException.h"
#include "core/Codificacao.h"
#include "core/Utf8.h"

#include <QDate>
#include <QList>
#include <QDateTime>
#include <QFile>
#include <QStringDecoder>
#include <QTime>

#include <cctype>

namespace {
[[noreturn]] void referenciaInvalidaLeitor(QStringView ref)
{
    throw EZvDFeException(s("Referência de caractere inválida no XML: ") + ref.toString());
}

// One pass from left to right, so what a reference stands for is never read again: "&amp;lt;"
// comes back as "&lt;". The five names of XML and numeric references (decimal or hexadecimal) are
// decoded; any other name is left as written, since the reader never expands what a document
// declares. A malformed numeric reference from a peer is the engine's error.
QString decodificaLeitor(QStringView t)
{
    static const struct
    {
        QLatin1StringView nome;
        QChar caractere;
    } nomeadas[] = {{QLatin1StringView("amp"), QLatin1Char('&')},  {QLatin1StringView("lt"), QLatin1Char('<')},
                    {QLatin1StringView("gt"), QLatin1Char('>')},   {QLatin1StringView("quot"), QLatin1Char('"')},
                    {QLatin1StringView("apos"), QLatin1Char('\'')}};
    QString r;
    r.reserve(t.size());
    qsizetype i = 0;
    while (i < t.size()) {
        const qsizetype e = t.indexOf(QLatin1Char('&'), i);
        if (e < 0) {
            r += t.sliced(i);
            break;
        }
        r += t.sliced(i, e - i);
        i = e;
        // The first ";" may lie far beyond this "&", as in "a & b; c". The name compared is then "
        // b", nothing matches, and the "&" stays as text.
        const qsizetype pv = t.indexOf(QLatin1Char(';'), e + 1);
        if (e + 1 < t.size() && t[e + 1] == QLatin1Char('#')) {
            if (pv < 0)
                referenciaInvalidaLeitor(t.sliced(e, qMin<qsizetype>(t.size() - e, 12)));
            const QStringView ref = t.sliced(e, pv + 1 - e);
            const bool hexa = ref.size() > 2 && (ref[2] == QLatin1Char('x') || ref[2] == QLatin1Char('X'));
            // Drops "&#" or "&#x" in front and ";" behind: "&#x3A9;" leaves "3A9", and "&#;"
            // leaves nothing, which is refused below.
            const QStringView digitos = ref.sliced(hexa ? 3 : 2, ref.size() - (hexa ? 4 : 3));
            // Eight digits at most keep the number inside 32 bits in either base, since FFFFFFFF
            // and 99999999 both fit, so toUInt cannot overflow.
            bool ok = !digitos.isEmpty() && digitos.size() <= 8;
            for (const QChar c : digitos)
                ok = ok && c.unicode() < 0x80 && (hexa ? isxdigit(c.unicode()) != 0 : c.isDigit());
            const uint codigo = ok ? digitos.toUInt(&ok, hexa ? 16 : 10) : 0;
            // The characters XML allows: tab, line breaks and from the blank on, no surrogate.
            ok = ok && (codigo == 0x9 || codigo == 0xA || codigo == 0xD || codigo >= 0x20) && codigo <= 0x10FFFF &&
                 !(codigo >= 0xD800 && codigo <= 0xDFFF) && codigo != 0xFFFE && codigo != 0xFFFF;
            if (!ok)
                referenciaInvalidaLeitor(ref);
            const char32_t c = static_cast<char32_t>(codigo);
            // A code above U+FFFF becomes a surrogate pair here, so one reference may add two
            // QChar to the result.
            r += QString::fromUcs4(&c, 1);
            i = pv + 1;
            continue;
        }
        bool feito = false;
        if (pv > e + 1)
            for (const auto& n : nomeadas)
                if (t.sliced(e + 1, pv - e - 1) == n.nome) {
                    r += n.caractere;
                    i = pv + 1;
                    feito = true;
                    break;
                }
        // Only the "&" is consumed, and the scan resumes at the next character, so a real
        // reference between this "&" and the ";" found is still decoded.
        if (!feito) {
            r += QLatin1Char('&');
            ++i;
        }
    }
    return r;
}

// Whether t has s at position p; no copy of the rest of the text.
bool comecaEmLeitor(const QByteArray& t, qsizetype p, const char* s)
{
    return p >= 0 && p <= t.size() && QByteArrayView(t).sliced(p).startsWith(s);
}

QString decodificar(const QString& texto)
{
    return decodificaLeitor(texto).trimmed();
}

// The search copy of a text: every comment and CDATA section, markers included, blanked out, so
// that a tag written inside one is never found. Positions stay those of the text itself.
QByteArray mascaraLeitor(const QByteArray& t)
{
    // Without "<!" there is nothing to blank, and returning t shares its buffer instead of copying
    // the text.
    if (!t.contains("<!"))
        return t;
    QByteArray m = t;
    qsizetype i = 0;
    while ((i = m.indexOf("<!", i)) >= 0) {
        qsizetype fim = -1;
        if (comecaEmLeitor(m, i, "<!--")) {
            // The search starts after the four bytes of the opening marker, so its own dashes
            // cannot serve as the end. A comment or section without an end is blanked up to the
            // end of the text.
            fim = m.indexOf("-->", i + 4);
            fim = fim < 0 ? m.size() : fim + 3;
        } else if (comecaEmLeitor(m, i, "<![CDATA[")) {
            fim = m.indexOf("]]>", i + 9);
            fim = fim < 0 ? m.size() : fim + 3;
        } else {
            i += 2;
            continue;
        }
        // One blank replaces each byte, line breaks included, which keeps the length and so lets a
        // position in the mask be used in the original text.
        for (qsizetype k = i; k < fim; ++k)
            m[k] = ' ';
        i = fim;
    }
    return m;
}

// Bytes from 0x80 on count as name characters, so accented letters pass in Windows-1252 and in
// UTF-8 alike. The cast to unsigned char is required, because isalnum is undefined for other
// negative values.
bool caractereNomeLeitor(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || isalnum(u) || c == '_' || c == '-' || c == '.' || c == ':';
}

bool brancoLeitor(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Whether the name at p..p+size(nome) in m is the whole local part of a tag name opened by
// abertura ("<" or "</"): right after it, or after a prefix and its ":". Unless nome carries a
// prefix itself, which is then matched as written.
bool nomeDeTagLeitor(const QByteArray& m, qsizetype p, const QByteArray& nome, const char* abertura)
{
    const qsizetype tamAbertura = static_cast<qsizetype>(qstrlen(abertura));
    const auto abreEm = [&](qsizetype q) {
        return comecaEmLeitor(m, q, abertura) && (tamAbertura == 2 || (q + 1 < m.size() && m[q + 1] != '/'));
    };
    if (abreEm(p - tamAbertura))
        return true;
    if (nome.contains(':') || p < 1 || m[p - 1] != ':')
        return false;
    // Walks back over the prefix to the byte before it. In "<nfe:NFe" the name is at p = 5 and q
    // goes from 3 to 0, the "<"; in "</nfe:NFe" p is 6 and q stops at 1, the "/", so the opening
    // is tested at 1 - 2 + 1 = 0. An empty prefix, as in "<:NFe", leaves q at p - 2 and is
    // refused.
    qsizetype q = p - 2;
    while (q >= 0 && caractereNomeLeitor(m[q]) && m[q] != ':')
        --q;
    return q < p - 2 && abreEm(q - tamAbertura + 1);
}

// The start tag of element nome (its "<") from position de, -1 when none; fimTag gets the
// position after its ">" (the size of m when the tag never ends).
qsizetype acharAberturaLeitor(const QByteArray& m, const QByteArray& nome, qsizetype de, qsizetype* fimTag = nullptr)
{
    if (nome.isEmpty())
        return -1;
    qsizetype p = de;
    while ((p = m.indexOf(nome, p)) >= 0) {
        const qsizetype depois = p + nome.size();
        // The byte after the name has to end it, otherwise a search for "NFe" would also stop at
        // "<NFeProc". At the end of the text the zero byte matches none of the accepted ones.
        const char c = depois < m.size() ? m[depois] : '\0';
        if ((c == '>' || c == '/' || brancoLeitor(c)) && nomeDeTagLeitor(m, p, nome, "<")) {
            // nomeDeTagLeitor has just confirmed a "<" before the name, directly or ahead of a
            // prefix, so this walk back cannot leave the text.
            qsizetype inicio = p - 1;
            while (m[inicio] != '<')
                --inicio;
            if (fimTag) {
                const qsizetype f = m.indexOf('>', depois);
                *fimTag = f < 0 ? m.size() : f + 1;
            }
            return inicio;
        }
        p = depois;
    }
    return -1;
}

// The end tag of element nome from position de, -1 when none; fim gets the position after its ">".
qsizetype acharFechamentoLeitor(const QByteArray& m, const QByteArray& nome, qsizetype de, qsizetype* fim = nullptr)
{
    if (nome.isEmpty())
        return -1;
    // Nesting is not counted: the first matching end tag is taken, so a group is cut correctly
    // only if it holds no element of its own name.
    qsizetype p = de;
    while ((p = m.indexOf(nome, p)) >= 0) {
        qsizetype depois = p + nome.size();
        // XML allows blanks between the name and the ">" of an end tag, so "</det >" is found too.
        while (depois < m.size() && brancoLeitor(m[depois]))
            ++depois;
        if (depois < m.size() && m[depois] == '>' && nomeDeTagLeitor(m, p, nome, "</")) {
            qsizetype inicio = p - 1;
            while (!(m[inicio] == '<' && m[inicio + 1] == '/'))
                --inicio;
            if (fim)
                *fim = depois + 1;
            return inicio;
        }
        p += nome.size();
    }
    return -1;
}

// The content of an element as written: CDATA sections give their literal text, comments drop
// out, and the rest is decoded when decodificar is set.
QString conteudoLeitor(const QByteArray& bruto, bool decodifica)
{
    if (!bruto.contains("<!"))
        return decodifica ? decodificaLeitor(Codificacao::DeWindows1252(bruto)) : Codificacao::DeWindows1252(bruto);
    QString r;
    qsizetype i = 0;
    // Each stretch of text between sections is decoded separately, so a reference is never put
    // together from pieces on both sides of a comment or a CDATA section.
    const auto texto = [&](qsizetype de, qsizetype ate) {
        const QString parte = Codificacao::DeWindows1252(bruto.mid(de, ate - de));
        r += decodifica ? decodificaLeitor(parte) : parte;
    };
    while (i < bruto.size()) {
        const qsizetype e = bruto.indexOf("<!", i);
        if (e < 0) {
            texto(i, bruto.size());
            break;
        }
        texto(i, e);
        if (comecaEmLeitor(bruto, e, "<![CDATA[")) {
            const qsizetype f = bruto.indexOf("]]>", e + 9);
            // The 9 is the length of the opening marker. The section is not decoded: "&amp;"
            // inside it stays as five characters, while the same text outside becomes "&" when
            // decodifica is set.
            r += Codificacao::DeWindows1252(bruto.mid(e + 9, (f < 0 ? bruto.size() : f) - e - 9));
            i = f < 0 ? bruto.size() : f + 3;
        } else if (comecaEmLeitor(bruto, e, "<!--")) {
            const qsizetype f = bruto.indexOf("-->", e + 4);
            i = f < 0 ? bruto.size() : f + 3;
        } else {
            // Any other "<!" is kept as plain text, and the scan moves past it so that the loop
            // advances.
            texto(e, e + 2);
            i = e + 2;
        }
    }
    return r;
}

// Size of m_niveis: slot 0 holds Arquivo and slots 1 to 9 the extracted groups.
constexpr int kNiveisLeitor = 10;

// Reads tamanho digits from the position inicio, counted from 1. A text that ends too early or
// holds a non-digit clears ok and gives 0. ok is only ever cleared here, so a caller can pass the
// same flag through several reads and test it once.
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

// pa, pm and pd are the positions, counted from 1, of the four-digit year, the month and the day.
// "2024-03-15" is read with 1, 6, 9 and "15/03/2024" with 7, 4, 1. Separators are not checked and
// text after the last digit read is ignored; a day such as February 30 raises.
QDate dataLeitor(const QString& t, int pa, int pm, int pd, const QString& tag)
{
    bool ok = true;
    const QDate d(numeroLeitor(t, pa, 4, ok), numeroLeitor(t, pm, 2, ok), numeroLeitor(t, pd, 2, ok));
    if (!ok || !d.isValid())
        conversaoInvalidaLeitor(tag, t);
    return d;
}

// Works like dataLeitor, with two digits for each of hour, minute and second: "10:20:30" is read
// with 1, 4, 7 and "102030" with 1, 3, 5.
QTime horaLeitor(const QString& t, int ph, int pm, int ps, const QString& tag)
{
    bool ok = true;
    const QTime h(numeroLeitor(t, ph, 2, ok), numeroLeitor(t, pm, 2, ok), numeroLeitor(t, ps, 2, ok));
    if (!ok || !h.isValid())
        conversaoInvalidaLeitor(tag, t);
    return h;
}

} // namespace

// The levels exist, empty, from the start, so the methods can index them after checking nivel.
TLeitor::TLeitor()
{
    m_niveis.resize(kNiveisLeitor);
}

// Normalises the line breaks to CR LF and drops one final line break before storing the text,
// which the overload for bytes does not do. Neither overload touches Grupo or the levels, so they
// keep the previous document's groups until the next extraction.
bool TLeitor::CarregarArquivo(const QString& CaminhoArquivo)
{
    QFile f(CaminhoArquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EZvDFeException(s("Não foi possível ler o arquivo ") + CaminhoArquivo + QLatin1String(": ") +
                              f.errorString());
    QByteArray dados = f.readAll();
    if (dados.startsWith("\xEF\xBB\xBF"))
        dados.remove(0, 3);
    // Stateless makes a sequence cut off at the end of the data count as an error. Without it the
    // decoder would hold those bytes back, waiting for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(dados);
    // hasError says something only once the conversion to QString above has run the decoder. A
    // single invalid sequence makes the whole file be read again as Windows-1252.
    if (utf8.hasError())
        texto = Codificacao::DeWindows1252(dados);
    // The pairs go first: if lone CRs were replaced before them, each CR LF would turn into two
    // line breaks.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(1);
    Arquivo = Codificacao::ParaWindows1252(texto.split(QLatin1Char('\n')).join(QLatin1String("\r\n")));
    return true;
}

QByteArray TLeitor::TextoDeArquivo(const QByteArray& dados)
{
    QByteArrayView bytes(dados);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        return bytes.toByteArray();
    // When the code page has every character, the text is converted directly and the markup need
    // not be followed.
    bool todos = true;
    for (const QChar c : texto)
        todos = todos && Codificacao::EmWindows1252(c.unicode());
    if (todos)
        return Codificacao::ParaWindows1252(texto);

    // Where the character stands decides how it is kept: text and attribute values take a
    // reference, a CDATA section is closed around one, the rest (names, comments, declarations)
    // cannot hold one.
    enum class Onde { Texto, Marcacao, Valor, Comentario, CData, Declaracao } onde = Onde::Texto;
    // The quote that opened the current attribute value; the other kind of quote is plain content
    // inside it.
    char32_t aspa = 0;
    // Working on whole code points gives one reference per character. U+1F600 becomes "&#x1F600;",
    // whereas its two surrogate halves would give two references that decodificaLeitor refuses.
    const QList<uint> pontos = texto.toUcs4();
    const auto em = [&](qsizetype i, const char* s) {
        for (qsizetype k = 0; s[k]; ++k)
            if (i + k >= pontos.size() || pontos[i + k] != static_cast<uchar>(s[k]))
                return false;
        return true;
    };
    QString r;
    r.reserve(texto.size() + 64);
    for (qsizetype i = 0; i < pontos.size(); ++i) {
        const char32_t c = pontos[i];
        switch (onde) {
        case Onde::Texto:
            // The order of the tests matters: comments and CDATA sections also begin with "<!", so
            // they have to be recognised before the general declaration.
            if (c == '<')
                onde = em(i, "<!--") ? Onde::Comentario
                       : em(i, "<![CDATA[") ? Onde::CData
                       : (em(i, "<?") || em(i, "<!")) ? Onde::Declaracao
                                                      : Onde::Marcacao;
            if (onde == Onde::CData) {
                r += QLatin1String("<![CDATA[");
                // Eight here and one from the loop skip the nine characters of the marker just
                // written. The end markers below work the same way, with two and one.
                i += 8;
                continue;
            }
            break;
        case Onde::Marcacao:
            // Quotes are followed so that a ">" inside an attribute value does not pass for the
            // end of the tag.
            if (c == '"' || c == '\'') {
                onde = Onde::Valor;
                aspa = c;
            } else if (c == '>') {
                onde = Onde::Texto;
            }
            break;
        case Onde::Valor:
            if (c == aspa)
                onde = Onde::Marcacao;
            break;
        case Onde::Comentario:
            if (em(i, "-->")) {
                r += QLatin1String("-->");
                i += 2;
                onde = Onde::Texto;
                continue;
            }
            break;
        case Onde::CData:
            if (em(i, "]]>")) {
                r += QLatin1String("]]>");
                i += 2;
                onde = Onde::Texto;
                continue;
            }
            break;
        case Onde::Declaracao:
            if (c == '>')
                onde = Onde::Texto;
            break;
        }
        if (Codificacao::EmWindows1252(c)) {
            // The characters of Windows-1252 all lie below U+10000, so the narrowing loses
            // nothing.
            r += QChar(static_cast<char16_t>(c));
            continue;
        }
        // The number is written in upper-case hexadecimal after a lower-case "x": the Greek
        // capital omega, U+03A9, becomes "&#x3A9;".
        const QString ref = QStringLiteral("&#x%1;").arg(QString::number(static_cast<uint>(c), 16).toUpper());
        if (onde == Onde::Texto || onde == Onde::Valor)
            r += ref;
        else if (onde == Onde::CData)
            r += QLatin1String("]]>") + ref + QLatin1String("<![CDATA[");
        else
            r += QLatin1Char('?');
    }
    return Codificacao::ParaWindows1252(r);
}

// The bytes are stored as they come, so they must already be in the code page, as TextoDeArquivo
// returns them.
bool TLeitor::CarregarArquivo(const QByteArray& dados)
{
    Arquivo = dados;
    return true;
}

// Finds the end tag first and then requires a start tag before it. When either is missing, the
// level and Grupo both become empty, so an extraction from this level also finds nothing. Deeper
// levels are not cleared and keep what an earlier parent left there.
QByteArray TLeitor::rExtrai(int nivel, const QString& TagInicioArg, const QString& TagFimArg, int item)
{
    if (nivel < 1 || nivel >= kNiveisLeitor)
        throw EZvDFeException(s("Nível de leitura fora de 1 a 9: ") + QString::number(nivel));
    // Arquivo is public and may have been replaced since the last call, so level 0 is refreshed
    // each time.
    m_niveis[0] = Arquivo;
    const QByteArray inicio = Codificacao::ParaWindows1252(TagInicioArg.trimmed());
    QByteArray fim = Codificacao::ParaWindows1252(TagFimArg.trimmed());
    if (fim.isEmpty())
        fim = inicio;
    const QByteArray texto = m_niveis[nivel - 1];
    const QByteArray m = mascara(texto);
    Grupo.clear();
    QByteArray resultado;
    // The end tag of the group; as a last resort "</fim:", for a caller that names a prefix.
    const auto acharFim = [&](qsizetype de, qsizetype& depois) {
        qsizetype e = acharFechamentoLeitor(m, fim, de, &depois);
        if (e < 0 && (e = m.indexOf("</" + fim + ":", de)) >= 0) {
            const qsizetype f = m.indexOf('>', e);
            depois = f < 0 ? m.size() : f + 1;
        }
        return e;
    };
    // The item-th group starts after the end tag of the one before it: walked by position, so
    // that the n-th item of a large invoice costs a search, not n copies of what follows it.
    qsizetype de = 0;
    // Item 3 steps over two end tags and leaves de just after the second. With too few groups de
    // becomes -1 and the result is empty; an item of 1 or less skips nothing and gives the first
    // group.
    for (int i = 1; i < item && de >= 0; ++i) {
        qsizetype depois = 0;
        de = acharFechamentoLeitor(m, fim, de, &depois) < 0 ? -1 : depois;
    }
    qsizetype depoisFim = 0;
    const qsizetype e = de >= 0 && !inicio.isEmpty() ? acharFim(de, depoisFim) : -1;
    if (e >= 0) {
        qsizetype b = acharAberturaLeitor(m, inicio, de);
        // A start tag beyond the end tag belongs to a later group and does not count. The last
        // attempt takes inicio as a prefix, as acharFim does for the end, and its position has to
        // lie before e as well.
        if (b < 0 || b >= e)
            b = m.indexOf("<" + inicio + ":", de);
        if (b >= 0 && b < e) {
            // Cut from texto and not from the mask, so the group keeps its comments and CDATA
            // sections.
            resultado = texto.mid(b, depoisFim - b);
            // Without the unsigned cast, accented bytes would be negative where char is signed and
            // would be cut off as if they were blanks.
            while (!resultado.isEmpty() && static_cast<unsigned char>(resultado.back()) <= ' ')
                resultado.chop(1);
        }
    }
    m_niveis[nivel] = resultado;
    Grupo = resultado;
    return resultado;
}

// Compares the buffer address and the size, not the contents, so asking again for the same text
// costs nothing. Holding the source also keeps its buffer alive, so a new text cannot turn up at
// the same address. The reference returned changes with the next different text, which is why the
// callers take a copy.
const QByteArray& TLeitor::mascara(const QByteArray& texto)
{
    if (texto.constData() != m_fonteMascara.constData() || texto.size() != m_fonteMascara.size()) {
        m_fonteMascara = texto;
        m_mascara = mascaraLeitor(texto);
    }
    return m_mascara;
}

// Start with de at 0 and call until it is negative. de is a position in the text of the level
// above, so that level has to stay the same during the walk. Unlike rExtrai, this looks for the
// start tag first and uses the same name for the end tag.
QByteArray TLeitor::rExtraiProximo(int nivel, const QString& TagInicio, qsizetype& de)
{
    if (nivel < 1 || nivel >= kNiveisLeitor)
        throw EZvDFeException(s("Nível de leitura fora de 1 a 9: ") + QString::number(nivel));
    m_niveis[0] = Arquivo;
    const QByteArray nome = Codificacao::ParaWindows1252(TagInicio.trimmed());
    const QByteArray texto = m_niveis[nivel - 1];
    const QByteArray m = mascara(texto);
    QByteArray resultado;
    qsizetype fimAbertura = 0;
    const qsizetype b = de < 0 ? -1 : acharAberturaLeitor(m, nome, de, &fimAbertura);
    qsizetype depois = 0;
    if (b >= 0 && acharFechamentoLeitor(m, nome, fimAbertura, &depois) >= 0) {
        resultado = texto.mid(b, depois - b);
        de = depois;
    } else {
        // A start tag with no end tag also finishes the walk. The level and Grupo are then emptied
        // below.
        de = -1;
    }
    m_niveis[nivel] = resultado;
    Grupo = resultado;
    return resultado;
}

// Takes the first element named TAG at whatever depth of Grupo, cuts its raw content and converts
// it according to Tipo. TAGparada limits the search: if that element opens before TAG, the field
// counts as absent, which keeps a field of a nested group from being taken for one of the outer
// group. A stop tag that does not occur sets no limit.
QVariant TLeitor::rCampo(TpcnTipoCampo Tipo, const QString& TAGArg, const QString& TAGparada)
{
    const QByteArray tag = Codificacao::ParaWindows1252(TAGArg.trimmed());
    const QByteArray m = mascara(Grupo);
    qsizetype fimAbertura = 0;
    qsizetype a = acharAberturaLeitor(m, tag, 0, &fimAbertura);
    if (a >= 0 && !TAGparada.trimmed().isEmpty()) {
        const qsizetype parada = acharAberturaLeitor(m, Codificacao::ParaWindows1252(TAGparada.trimmed()), 0);
        if (parada >= 0 && parada < a)
            a = -1;
    }
    QByteArray bruto;
    // A self-closed element is present and empty.
    if (a >= 0 && !(fimAbertura >= 2 && m[fimAbertura - 2] == '/')) {
        // Without an end tag bruto stays empty, and the field is treated like an absent one.
        const qsizetype f = acharFechamentoLeitor(m, tag, fimAbertura);
        if (f >= 0)
            bruto = Grupo.mid(fimAbertura, f - fimAbertura).trimmed();
    }
    const QString nomeTag = QString::fromLatin1(tag);
    // The text types return before the empty test below, so an absent text is an empty QString and
    // not 0. tcStr decodes references and trims; tcEsp leaves references as written and keeps
    // blanks inside a CDATA section.
    switch (Tipo) {
    case TpcnTipoCampo::tcStr:
        return conteudoLeitor(bruto, true).trimmed();
    case TpcnTipoCampo::tcEsp:
        return conteudoLeitor(bruto, false);
    default:
        break;
    }
    const QString conteudo = conteudoLeitor(bruto, false).trimmed();
    // An absent element is no error, whatever its type.
    if (conteudo.isEmpty())
        return QVariant(0);
    switch (Tipo) {
    case TpcnTipoCampo::tcBoolStr:
        throw EZvDFeException(s("Tag <") + nomeTag.toUpper() + s("> com conteúdo inválido. ") + conteudo);
    case TpcnTipoCampo::tcInt: {
        bool ok = false;
        const qint64 n = zvAuxiliar::SomenteDigitos(conteudo).toLongLong(&ok);
        // Digits that do not fit in a qint64 give 0, whereas a malformed date raises.
        return QVariant(ok ? n : qint64(0));
    }
    case TpcnTipoCampo::tcDat:
        return dataLeitor(conteudo, 1, 6, 9, nomeTag);
    case TpcnTipoCampo::tcDatCFe:
        return dataLeitor(conteudo, 1, 5, 7, nomeTag);
    case TpcnTipoCampo::tcDatVcto:
        return dataLeitor(conteudo, 7, 4, 1, nomeTag);
    case TpcnTipoCampo::tcDatHor:
        // Fits "2024-03-15T10:20:30-03:00": the date at 1, 6, 9 and the time at 12, 15, 18. The
        // offset after the seconds is not read.
        return QDateTime(dataLeitor(conteudo, 1, 6, 9, nomeTag), horaLeitor(conteudo, 12, 15, 18, nomeTag));
    case TpcnTipoCampo::tcDatHorCFe:
        // The same without separators: in "20240315102030" the hour starts at 9, the minute at 11
        // and the second at 13.
        return QDateTime(dataLeitor(conteudo, 1, 5, 7, nomeTag), horaLeitor(conteudo, 9, 11, 13, nomeTag));
    case TpcnTipoCampo::tcHor:
        return horaLeitor(conteudo, 1, 4, 7, nomeTag);
    case TpcnTipoCampo::tcHorCFe:
        return horaLeitor(conteudo, 1, 3, 5, nomeTag);
    default:
        // Types without a case of their own end here and are read as decimal numbers.
        return ZvUtil::TextToFloatDef(conteudo, 0.0);
    }
}

// CPF is read only when CNPJ is absent or empty, and the result is empty when both are. The CNPJ
// search covers all of Grupo, so for a group with its own CPF and a nested element with a CNPJ,
// TAGparada must name that element, or the nested CNPJ is returned.
QString TLeitor::rCampoCNPJCPF(const QString& TAGparada)
{
    const QString cnpj = rCampo(TpcnTipoCampo::tcStr, QStringLiteral("CNPJ"), TAGparada).toString();
    if (!cnpj.trimmed().isEmpty())
        return cnpj;
    return rCampo(TpcnTipoCampo::tcStr, QStringLiteral("CPF"), TAGparada).toString();
}

namespace {
// The value of attribute nome in the start tag that begins at inicio of m (t being the text
// itself); false when the tag has no such attribute.
bool atributoNaTagLeitor(const QByteArray& t, const QByteArray& m, qsizetype inicio, const QByteArray& nome,
                         QByteArray& valor)
{
    // Reads the tag attribute by attribute instead of searching for the name, so a name inside
    // another value is not mistaken for an attribute: in a="Id=1" Id="2" the value of Id is 2.
    // Names are compared whole, prefix included. The walk gives up at the first thing that is not
    // a quoted attribute.
    qsizetype i = inicio + 1;
    while (i < m.size() && caractereNomeLeitor(m[i]))
        ++i;
    while (i < m.size()) {
        while (i < m.size() && brancoLeitor(m[i]))
            ++i;
        if (i >= m.size() || m[i] == '>' || m[i] == '/' || m[i] == '<')
            return false;
        const qsizetype n0 = i;
        while (i < m.size() && caractereNomeLeitor(m[i]))
            ++i;
        if (i == n0)
            return false;
        const QByteArray nomeLido = m.mid(n0, i - n0);
        while (i < m.size() && brancoLeitor(m[i]))
            ++i;
        if (i >= m.size() || m[i] != '=')
            return false;
        ++i;
        while (i < m.size() && brancoLeitor(m[i]))
            ++i;
        if (i >= m.size() || (m[i] != '"' && m[i] != '\''))
            return false;
        const qsizetype fimValor = m.indexOf(m[i], i + 1);
        if (fimValor < 0)
            return false;
        if (nomeLido == nome) {
            valor = t.mid(i + 1, fimValor - i - 1);
            return true;
        }
        i = fimValor + 1;
    }
    return false;
}
} // namespace

// Accepts the names in several forms and reduces them first: "Id=" becomes "Id", "<infNFe" becomes
// "infNFe", and "Reference URI" gives element Reference and attribute URI. An element passed in
// TagArg takes precedence over the one in the text. A missing attribute and an empty one both
// return an empty string.
QVariant TLeitor::rAtributo(const QString& AtributoArg, const QString& TagArg)
{
    QString nomeAtributo = AtributoArg.trimmed();
    QString nomeTag = TagArg.trimmed();
    if (nomeAtributo.endsWith(QLatin1Char('=')))
        nomeAtributo = nomeAtributo.chopped(1).trimmed();
    // "Reference URI": the element and its attribute in one text.
    const qsizetype espaco = nomeAtributo.lastIndexOf(QLatin1Char(' '));
    if (espaco >= 0) {
        if (nomeTag.isEmpty())
            nomeTag = nomeAtributo.left(espaco).trimmed();
        nomeAtributo = nomeAtributo.mid(espaco + 1);
    }
    if (nomeTag.startsWith(QLatin1Char('<')))
        nomeTag.remove(0, 1);
    const QByteArray atributo = Codificacao::ParaWindows1252(nomeAtributo);
    const QByteArray tag = Codificacao::ParaWindows1252(nomeTag.trimmed());
    QString resultado;
    if (atributo.isEmpty())
        return resultado;
    const QByteArray m = mascara(Grupo);
    QByteArray valor;
    bool achou = false;
    // The start tags of the element named, then, as the text search always did, any start tag
    // from the first of them on (or from the beginning when the element is absent).
    qsizetype fimTag = 0;
    const qsizetype primeira = acharAberturaLeitor(m, tag, 0, &fimTag);
    // fimTag is read as the starting point before the call overwrites it with the end of the next
    // tag, so each round continues after the previous tag.
    for (qsizetype p = primeira; p >= 0 && !achou; p = acharAberturaLeitor(m, tag, fimTag, &fimTag))
        achou = atributoNaTagLeitor(Grupo, m, p, atributo, valor);
    for (qsizetype p = m.indexOf('<', qMax<qsizetype>(primeira, 0)); p >= 0 && !achou; p = m.indexOf('<', p + 1))
        if (p + 1 < m.size() && caractereNomeLeitor(m[p + 1]))
            achou = atributoNaTagLeitor(Grupo, m, p, atributo, valor);
    if (achou && !valor.isEmpty())
        resultado = decodificar(Codificacao::DeWindows1252(valor));
    return resultado;
}

// The position counts from 1, and 0 means not found: "ab" in "abcab" is last at index 3, so the
// result is 4. An empty SubStr gives 0, where lastIndexOf would report a match.
int TLeitor::PosLast(const QByteArray& SubStr, const QByteArray& S)
{
    if (SubStr.isEmpty())
        return 0;
    return static_cast<int>(S.lastIndexOf(SubStr)) + 1;
}

// Goes through the bytes once with a stack of open elements and stops at the first error. It works
// on the raw text, not on the mask, and does not depend on the encoding, since bytes from 0x80 on
// are accepted in names and in text.
bool TLeitor::XmlBemFormado(const QByteArray& t, QString& Mensagem)
{
    Mensagem.clear();
    // Lines are counted only when an error is reported. The constant false lets each check return
    // the call directly.
    const auto falha = [&](qsizetype pos, const QString& motivo) {
        const qsizetype linha = t.left(pos).count('\n') + 1;
        Mensagem = s("XML mal formado (linha %1): ").arg(linha) + motivo;
        return false;
    };
    const auto nomeEm = [&](qsizetype p) {
        qsizetype f = p;
        while (f < t.size() && caractereNomeLeitor(t[f]))
            ++f;
        return t.mid(p, f - p);
    };
    // Each open element with the position of its "<", which lets a message name the line where it
    // was opened.
    QList<QPair<QByteArray, qsizetype>> abertas;
    // Set when the stack empties after the root, from which point a further start tag is refused.
    // temRaiz is separate, because an empty stack alone does not tell whether a root has been
    // seen.
    bool raizFechada = false;
    bool temRaiz = false;
    qsizetype i = t.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < t.size()) {
        const char c = t[i];
        if (c != '<') {
            if (abertas.isEmpty() && !brancoLeitor(c))
                return falha(i, s("texto fora do elemento principal"));
            if (c == '&') {
                const qsizetype pv = t.indexOf(';', i);
                const QByteArray ref = pv < 0 ? QByteArray() : t.mid(i + 1, pv - i - 1);
                // Checks the form of a reference, not its meaning: up to ten name characters or
                // "#". "&#x10FFFF;" has nine and passes; in "a & b; c" the blank before b fails.
                // Whether a number is a permitted character is decided later by decodificaLeitor.
                bool ok = !ref.isEmpty() && ref.size() <= 10;
                for (const char r : ref)
                    ok = ok && (caractereNomeLeitor(r) || r == '#');
                if (!ok)
                    return falha(i, s("\"&\" que não começa uma referência (escreva &amp;)"));
            }
            ++i;
            continue;
        }
        // Nine bytes are enough for the longest markers compared, "<![CDATA[" and "<!DOCTYPE".
        const QByteArray resto = t.mid(i, 9);
        if (resto.startsWith("<!--")) {
            const qsizetype f = t.indexOf("-->", i + 4);
            if (f < 0)
                return falha(i, s("comentário sem fim"));
            i = f + 3;
        } else if (resto.startsWith("<![CDATA[")) {
            if (abertas.isEmpty())
                return falha(i, s("seção CDATA fora do elemento principal"));
            const qsizetype f = t.indexOf("]]>", i + 9);
            if (f < 0)
                return falha(i, s("seção CDATA sem fim"));
            i = f + 3;
        } else if (resto.startsWith("<?")) {
            const qsizetype f = t.indexOf("?>", i + 2);
            if (f < 0)
                return falha(i, s("instrução de processamento sem fim"));
            i = f + 2;
        } else if (resto.startsWith("<!DOCTYPE")) {
            if (temRaiz)
                return falha(i, s("DOCTYPE depois do elemento principal"));
            // A DOCTYPE may hold declarations between "[" and "]", each with its own ">", so only
            // a ">" outside the brackets ends it.
            int colchetes = 0;
            qsizetype f = i + 9;
            for (; f < t.size(); ++f) {
                if (t[f] == '[')
                    ++colchetes;
                else if (t[f] == ']')
                    --colchetes;
                else if (t[f] == '>' && colchetes <= 0)
                    break;
            }
            if (f >= t.size())
                return falha(i, s("DOCTYPE sem fim"));
            i = f + 1;
        } else if (resto.startsWith("</")) {
            const QByteArray nome = nomeEm(i + 2);
            qsizetype f = i + 2 + nome.size();
            while (f < t.size() && brancoLeitor(t[f]))
                ++f;
            if (nome.isEmpty() || f >= t.size() || t[f] != '>')
                return falha(i, s("marca de fim incompleta"));
            if (abertas.isEmpty())
                return falha(i, s("</%1> sem a abertura").arg(QString::fromLatin1(nome)));
            // Names are compared as written, prefix included, unlike in the searches above:
            // "</NFe>" does not close "<nfe:NFe>".
            if (abertas.last().first != nome)
                return falha(i, s("</%1> fecha <%2>, aberta na linha %3")
                                    .arg(QString::fromLatin1(nome), QString::fromLatin1(abertas.last().first))
                                    .arg(t.left(abertas.last().second).count('\n') + 1));
            abertas.removeLast();
            raizFechada = abertas.isEmpty();
            i = f + 1;
        } else {
            // Anything not recognised above must be a start tag, so "a < b" fails here on the
            // empty name.
            const QByteArray nome = nomeEm(i + 1);
            if (nome.isEmpty())
                return falha(i, s("\"<\" que não começa uma marca (escreva &lt;)"));
            if (raizFechada)
                return falha(i, s("<%1> depois do fim do elemento principal").arg(QString::fromLatin1(nome)));
            qsizetype f = i + 1 + nome.size();
            bool fechada = false;
            for (;;) {
                while (f < t.size() && brancoLeitor(t[f]))
                    ++f;
                if (f >= t.size())
                    return falha(i, s("marca <%1> sem fim").arg(QString::fromLatin1(nome)));
                if (t[f] == '>')
                    break;
                if (t[f] == '/' && f + 1 < t.size() && t[f + 1] == '>') {
                    fechada = true;
                    // Steps onto the ">", so that both ways out of the loop leave f on it and the
                    // final f + 1 is right for either.
                    ++f;
                    break;
                }
                const QByteArray atributo = nomeEm(f);
                f += atributo.size();
                while (f < t.size() && brancoLeitor(t[f]))
                    ++f;
                if (atributo.isEmpty() || f >= t.size() || t[f] != '=')
                    return falha(i, s("atributo mal escrito na marca <%1>").arg(QString::fromLatin1(nome)));
                ++f;
                while (f < t.size() && brancoLeitor(t[f]))
                    ++f;
                if (f >= t.size() || (t[f] != '"' && t[f] != '\''))
                    return falha(i, s("atributo %1 sem aspas na marca <%2>")
                                        .arg(QString::fromLatin1(atributo), QString::fromLatin1(nome)));
                const qsizetype q = t.indexOf(t[f], f + 1);
                // XML forbids "<" in an attribute value. One that comes before the closing quote
                // suggests that the quote is missing, so the error is reported at this tag instead
                // of wherever the next quote happens to be.
                const qsizetype menor = t.indexOf('<', f + 1);
                if (q < 0 || (menor >= 0 && menor < q))
                    return falha(i, s("atributo %1 sem aspas de fim na marca <%2>")
                                        .arg(QString::fromLatin1(atributo), QString::fromLatin1(nome)));
                f = q + 1;
            }
            temRaiz = true;
            // A self-closed element is never put on the stack; if nothing is open, it is the whole
            // root.
            if (fechada)
                raizFechada = abertas.isEmpty();
            else
                abertas.append({nome, i});
            i = f + 1;
        }
    }
    // Reports the innermost element still open, at the line where it began.
    if (!abertas.isEmpty())
        return falha(abertas.last().second,
                     s("<%1> não foi fechada").arg(QString::fromLatin1(abertas.last().first)));
    // Reached by an empty text or by one with nothing but blanks, comments, declarations or
    // processing instructions.
    if (!temRaiz)
        return falha(i, s("nenhum elemento"));
    return true;
}
