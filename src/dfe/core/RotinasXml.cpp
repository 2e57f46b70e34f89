#include "dfe/core/RotinasXml.h"

#include "dfe/core/ZvDFeException.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zlib.h>

#include <cstring>

namespace ZvUtil {

namespace {

struct Entidade
{
    const char* nome;
    const char* caractere; // UTF-8
};

// The entities decoded, each found where it starts in one pass over the text.
const Entidade kEntidades[] = {
    {"&amp;", "&"},       {"&lt;", "<"},        {"&gt;", ">"},        {"&quot;", "\""},     {"&#39;", "'"},
    {"&aacute;", "á"},    {"&Aacute;", "Á"},    {"&acirc;", "â"},     {"&Acirc;", "Â"},     {"&atilde;", "ã"},
    {"&Atilde;", "Ã"},    {"&agrave;", "à"},    {"&Agrave;", "À"},    {"&eacute;", "é"},    {"&Eacute;", "É"},
    {"&ecirc;", "ê"},     {"&Ecirc;", "Ê"},     {"&iacute;", "í"},    {"&Iacute;", "Í"},    {"&oacute;", "ó"},
    {"&Oacute;", "Ó"},    {"&otilde;", "õ"},    {"&Otilde;", "Õ"},    {"&ocirc;", "ô"},     {"&Ocirc;", "Ô"},
    {"&uacute;", "ú"},    {"&Uacute;", "Ú"},    {"&uuml;", "ü"},      {"&Uuml;", "Ü"},      {"&ccedil;", "ç"},
    {"&Ccedil;", "Ç"},    {"&apos;", "'"},
};

// Upper case one character at a time, so that positions found in the copy hold in the original.
QString maiusculas(const QString& t)
{
    QString r = t;
    for (QChar& c : r)
        c = c.toUpper();
    return r;
}

// 1-based search as the reading rules count; 0 when absent.
int pos(const QString& parte, const QString& texto, int desde = 1)
{
    return texto.indexOf(parte, qMax(desde, 1) - 1) + 1;
}

QString copia(const QString& texto, int p, int n)
{
    if (p < 1 || n < 1)
        return {};
    return texto.mid(p - 1, n);
}

// Inflated documents larger than this are refused rather than filling memory.
constexpr qsizetype kLimiteDescompactado = 256 * 1024 * 1024;

} // namespace

QString ReplaceAllIfPresent(const QString& texto, const QString& antigo, const QString& novo)
{
    if (antigo.isEmpty() || !texto.contains(antigo))
        return texto;
    QString r = texto;
    return r.replace(antigo, novo);
}

QString EncodeXmlEntities(const QByteArray& dados, bool decodificar, bool utf8)
{
    if (decodificar) {
        // One pass from left to right: a decoded "&" never starts another entity, so a peer's
        // literal "&amp;lt;" stays "&lt;".
        const QString t = ConvertTextEncoding(dados, utf8);
        QString r;
        r.reserve(t.size());
        for (qsizetype i = 0; i < t.size();) {
            bool feito = false;
            if (t[i] == QLatin1Char('&'))
                for (const Entidade& e : kEntidades) {
                    const QLatin1String nome(e.nome);
                    if (QStringView(t).mid(i, nome.size()) == nome) {
                        r += QString::fromUtf8(e.caractere);
                        i += nome.size();
                        feito = true;
                        break;
                    }
                }
            if (!feito)
                r += t[i++];
        }
        return r;
    }
    return EscapeXmlText(AnsiBytesToText(dados));
}

QString EscapeXmlText(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '&': r += QLatin1String("&amp;"); break;
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '"': r += QLatin1String("&quot;"); break;
        case '\'': r += QLatin1String("&#39;"); break;
        default: r += c;
        }
    }
    return r;
}

QString ReadXmlTag(const QString& xml, const QString& tag, bool comTags)
{
    const QString X = maiusculas(xml);
    const QString T = maiusculas(tag);
    int p = pos(QLatin1Char('<') + T, X);
    int e = 0;
    if (!comTags) {
        if (p > 0) {
            p = pos(QStringLiteral(">"), X, p) + 1;
            e = pos(QLatin1Char('/') + T, X);
        }
        if (e == 0) {
            p = pos(QStringLiteral("NS2:") + T, X);
            if (p > 0) {
                p = pos(QStringLiteral(">"), X, p) + 1;
                e = pos(QStringLiteral("/NS2:") + T, X);
            }
        }
    } else {
        if (p > 0)
            e = pos(QLatin1Char('/') + T, X) + T.size() + 3;
        if (e == 0) {
            p = pos(QStringLiteral("NS2:") + T, X) - 1;
            if (p > 0)
                e = pos(QStringLiteral("/NS2:") + T, X) + T.size() + 7;
        }
    }
    return copia(xml, p, e - p - 1);
}

QString ReadFirstXmlTag(const QStringList& tags, const QString& xml, bool comTags)
{
    for (const QString& t : tags) {
        const QString r = ReadXmlTag(xml, t, comTags).trimmed();
        if (!r.isEmpty())
            return r;
    }
    return {};
}

QString ReadFirstXmlTag(std::initializer_list<QString> tags, const QString& xml, bool comTags)
{
    return ReadFirstXmlTag(QStringList(tags), xml, comTags);
}

QString ReadPlainXmlTag(const QString& xml, const QString& tag, bool ignorarCaixa)
{
    const QString X = ignorarCaixa ? maiusculas(xml) : xml;
    const QString T = ignorarCaixa ? maiusculas(tag) : tag;
    const QString abre = QLatin1Char('<') + T + QLatin1Char('>');
    const int ini = X.indexOf(abre);
    if (ini < 0)
        return {};
    const int conteudo = ini + abre.size();
    int fim = X.indexOf(QStringLiteral("</") + T + QLatin1Char('>'), conteudo);
    if (fim < 0)
        fim = xml.size() - 1;
    return xml.mid(conteudo, qMax(0, fim - conteudo));
}

QString XmlDeclaration(const QString& texto)
{
    const int ini = texto.indexOf(QStringLiteral("<?"));
    if (ini < 0)
        return {};
    const int fim = texto.indexOf(QStringLiteral("?>"), ini);
    if (fim < 0)
        return {};
    return texto.mid(ini, fim + 2 - ini);
}

QString RemoveXmlDeclaration(const QString& texto)
{
    const QString d = XmlDeclaration(texto);
    if (d.isEmpty())
        return texto;
    QString r = texto;
    return r.remove(r.indexOf(d), d.size());
}

QByteArray RemoveXmlDeclaration(const QByteArray& xml)
{
    const qsizetype ini = xml.indexOf("<?");
    const qsizetype fim = ini < 0 ? -1 : xml.indexOf("?>", ini);
    if (fim < 0)
        return xml;
    QByteArray r = xml;
    return r.remove(ini, fim + 2 - ini);
}

bool HasUtf8Declaration(const QString& xml)
{
    return xml.left(50).toLower().contains(QStringLiteral("encoding=\"utf-8\""));
}

bool HasUtf8Declaration(const QByteArray& xml)
{
    return xml.left(50).toLower().contains("encoding=\"utf-8\"");
}

QByteArray EnsureUtf8Declaration(const QString& xml)
{
    // With the declaration the text already carries UTF-8 bytes, one per character.
    if (HasUtf8Declaration(xml))
        return TextToAnsiBytes(xml);
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + xml.toUtf8();
}

QByteArray EnsureUtf8Declaration(const QByteArray& xmlUtf8)
{
    if (HasUtf8Declaration(xmlUtf8))
        return xmlUtf8;
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + xmlUtf8;
}

QString DecodeUtf8Xml(const QString& xml)
{
    if (!HasUtf8Declaration(xml))
        return xml;
    return RemoveXmlDeclaration(QString::fromUtf8(TextToAnsiBytes(xml)));
}

QByteArray TextToUtf8Bytes(const QString& texto)
{
    return texto.toUtf8();
}

QString Utf8BytesToText(const QByteArray& dados)
{
    return QString::fromUtf8(dados);
}

QString AnsiBytesToText(const QByteArray& dados)
{
    return QString::fromLatin1(dados);
}

QByteArray TextToAnsiBytes(const QString& texto)
{
    return texto.toLatin1();
}

QString ConvertTextEncoding(const QByteArray& dados, bool utf8)
{
    return utf8 ? Utf8BytesToText(dados) : AnsiBytesToText(dados);
}

QByteArray TextFromBytes(const QByteArray& gzip)
{
    z_stream z{};
    // 16 + window bits: a gzip header and trailer are required (CRC-32 and length checked).
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        throw EZvDFeException(s("Erro ao descompactar: falha ao iniciar o zlib"));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.constData()));
    z.avail_in = static_cast<uInt>(gzip.size());
    QByteArray saida;
    char bloco[64 * 1024];
    int rc = Z_OK;
    do {
        z.next_out = reinterpret_cast<Bytef*>(bloco);
        z.avail_out = sizeof bloco;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            const QString motivo = z.msg ? QString::fromLatin1(z.msg) : s("dados incompletos");
            inflateEnd(&z);
            throw EZvDFeException(s("Erro ao descompactar: %1").arg(motivo));
        }
        saida.append(bloco, static_cast<qsizetype>(sizeof bloco - z.avail_out));
        if (saida.size() > kLimiteDescompactado) {
            inflateEnd(&z);
            throw EZvDFeException(s("Erro ao descompactar: documento maior que o limite"));
        }
        if (rc != Z_STREAM_END && z.avail_in == 0 && z.avail_out != 0) {
            inflateEnd(&z);
            throw EZvDFeException(s("Erro ao descompactar: dados incompletos"));
        }
    } while (rc != Z_STREAM_END);
    inflateEnd(&z);
    return saida;
}

QString ApplicationFolder()
{
    return WithTrailingBackslash(Instalacao::Pasta());
}

QString WithTrailingBackslash(const QString& caminho)
{
    const QString t = caminho.trimmed();
    if (t.isEmpty() || t.endsWith(QLatin1Char('/')) || t.endsWith(QLatin1Char('\\')))
        return t;
    return t + QLatin1Char('/');
}

QString WithoutTrailingSlashes(const QString& caminho)
{
    QString t = caminho.trimmed();
    while (t.endsWith(QLatin1Char('/')) || t.endsWith(QLatin1Char('\\')))
        t.chop(1);
    return t;
}

namespace {

QStringList procura(const QString& mascara, QString& pasta)
{
    QString m = mascara;
    m.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int barra = m.lastIndexOf(QLatin1Char('/'));
    pasta = barra >= 0 ? mascara.left(barra + 1) : QString();
    const QString nome = m.mid(barra + 1);
    const QDir dir(barra >= 0 ? m.left(barra + 1) : QStringLiteral("."));
    QStringList achados = dir.entryList(QStringList{nome}, QDir::AllEntries | QDir::Hidden | QDir::System
                                                               | QDir::NoDotAndDotDot, QDir::Name);
    achados.removeIf([](const QString& n) { return n.contains(QStringLiteral("..")); });
    return achados;
}

} // namespace

bool FilesExist(const QString& mascara)
{
    QString pasta;
    return !procura(mascara, pasta).isEmpty();
}

void ListFilesByMask(const QString& mascara, QStringList& lista, bool comPasta)
{
    lista.clear();
    QString pasta;
    for (const QString& n : procura(mascara, pasta))
        lista << (comPasta ? pasta + n : n);
}

void WriteTextToFile(const QString& arquivo, const QByteArray& dados, bool acrescentar, bool quebraNoFim)
{
    QFile f(arquivo);
    const bool junta = acrescentar && f.exists();
    if (!f.open(junta ? (QIODevice::WriteOnly | QIODevice::Append) : (QIODevice::WriteOnly | QIODevice::Truncate)))
        throw EZvDFeException(s("Erro ao gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
    QByteArray tudo = dados;
    if (quebraNoFim)
        tudo += "\r\n";
    if (f.write(tudo) != tudo.size() || !f.flush())
        throw EZvDFeException(s("Erro ao gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
}

QByteArray ScrambleWithKey(const QByteArray& dados, const QByteArray& chave)
{
    if (chave.isEmpty())
        return dados;
    QByteArray r = dados;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const char k = chave[i % chave.size()];
        if (r[i] != k)
            r[i] = static_cast<char>(r[i] ^ k);
    }
    return r;
}

qsizetype FindBytes(QByteArrayView texto, QByteArrayView trecho, qsizetype de)
{
    de = qMax<qsizetype>(de, 0);
    if (de > texto.size() || trecho.size() > texto.size() - de)
        return -1;
    if (trecho.isEmpty())
        return de;
    const char* inicio = texto.data();
    const char* p = inicio + de;
    const char* fim = inicio + texto.size();
    // One or two bytes: the first found by memchr (the two-byte needles searched for, such as a
    // character reference's "&#", begin with a rare byte); longer ones by memmem.
    if (trecho.size() <= 2) {
        for (const char* ultimo = fim - trecho.size(); p <= ultimo;) {
            const auto* c = static_cast<const char*>(memchr(p, trecho[0], static_cast<size_t>(ultimo - p + 1)));
            if (!c)
                return -1;
            if (trecho.size() == 1 || c[1] == trecho[1])
                return c - inicio;
            p = c + 1;
        }
        return -1;
    }
    const auto* c = static_cast<const char*>(memmem(p, static_cast<size_t>(fim - p), trecho.data(),
                                                    static_cast<size_t>(trecho.size())));
    return c ? c - inicio : -1;
}

} // namespace ZvUtil
