#include "dfe/nfse/RotinasNFSe.h"

#include "dfe/core/Rotinas.h"
#include "dfe/nfse/ProvedoresNFSe.h"

#include <QRegularExpression>
#include <QStringList>

using ZvUtil::IntToZeroPadded;

namespace zvnfs {

QString DocumentoNFSe(const QString& documento)
{
    QString r;
    r.reserve(documento.size());
    for (const QChar c : documento)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('Z')))
            r += c.toUpper();
    return r;
}

namespace {

// The prefixes the providers put on their names, in the order they are taken off.
const QStringList& PrefixosConhecidos()
{
    static const QStringList r = {
        QStringLiteral("ns1"),  QStringLiteral("ns2"),    QStringLiteral("ns3"),      QStringLiteral("ns4"),
        QStringLiteral("ns5"),  QStringLiteral("tc"),     QStringLiteral("ii"),       QStringLiteral("p1"),
        QStringLiteral("env"),  QStringLiteral("nfse"),   QStringLiteral("soap"),     QStringLiteral("soap12"),
        QStringLiteral("SOAP-ENV"), QStringLiteral("tin"), QStringLiteral("a"),       QStringLiteral("b"),
        QStringLiteral("tipos")};
    return r;
}

// A name of the markup with a known prefix loses it (several, as "nfse:ns2:X" would).
QString SemPrefixo(QString nome)
{
    for (;;) {
        const qsizetype dois = nome.indexOf(QLatin1Char(':'));
        if (dois <= 0 || !PrefixosConhecidos().contains(nome.left(dois)))
            return nome;
        nome.remove(0, dois + 1);
    }
}

// Governa's names are its schema's type names: "tsNumero" is Numero.
QString SemTipoGoverna(QString nome)
{
    nome.remove(QStringLiteral("tc"));
    nome.remove(QStringLiteral("ts"));
    return nome;
}

bool CaractereDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char(':') || c == QLatin1Char('_') || c == QLatin1Char('-') ||
           c == QLatin1Char('.');
}

// One tag (from "<" to ">", both included) with its element and attribute names cleaned; the
// quoted values stay as they are.
QString LimpaMarcacao(const QString& tag, bool bGoverna)
{
    QString r;
    r.reserve(tag.size());
    qsizetype i = 0;
    bool bElemento = true;
    while (i < tag.size()) {
        const QChar c = tag[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype fim = tag.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? tag.size() : fim + 1;
            r += QStringView(tag).mid(i, ate - i);
            i = ate;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype fim = i;
            while (fim < tag.size() && CaractereDeNome(tag[fim]))
                ++fim;
            QString nome = SemPrefixo(tag.mid(i, fim - i));
            if (bElemento && bGoverna)
                nome = SemTipoGoverna(nome);
            bElemento = false;
            r += nome;
            i = fim;
        } else {
            r += c;
            ++i;
        }
    }
    return r;
}

// Content that is an amount with the currency sign in front ("R$ 10,00") loses the sign.
QString LimpaConteudo(const QString& texto)
{
    static const QRegularExpression valor(QStringLiteral(R"(^(\s*)R\$(\s*[-+]?[0-9][0-9.,]*\s*)$)"));
    const QRegularExpressionMatch m = valor.match(texto);
    return m.hasMatch() ? m.captured(1) + m.captured(2) : texto;
}

} // namespace

QString StripNamespacePrefixes(const QString& xml, TnfseProvedor provedor)
{
    // A reply often carries the provider's document inside a CDATA section: it is made markup
    // again, so that its elements can be found.
    QString t = xml;
    t.remove(QStringLiteral("<![CDATA["));
    t.remove(QStringLiteral("]]>"));
    const bool bGoverna = provedor == TnfseProvedor::proGoverna;
    QString r;
    r.reserve(t.size());
    qsizetype i = 0;
    while (i < t.size()) {
        const qsizetype abre = t.indexOf(QLatin1Char('<'), i);
        const qsizetype ateTexto = abre < 0 ? t.size() : abre;
        if (ateTexto > i)
            r += LimpaConteudo(t.mid(i, ateTexto - i));
        if (abre < 0)
            break;
        const qsizetype fecha = t.indexOf(QLatin1Char('>'), abre);
        const qsizetype fim = fecha < 0 ? t.size() : fecha + 1;
        const QString tag = t.mid(abre, fim - abre);
        // Declarations, comments and processing instructions are no names of elements.
        if (tag.startsWith(QLatin1String("<!")) || tag.startsWith(QLatin1String("<?")))
            r += tag;
        else
            r += LimpaMarcacao(tag, bGoverna);
        i = fim;
    }
    return r;
}

QString StripKnownXmlns(const QString& xml)
{
    static const QStringList declaracoes = {
        QStringLiteral(" xmlns=\"\""),
        QStringLiteral(" xmlns=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\""),
        QStringLiteral(" xmlns=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/"
                       "servico_enviar_lote_rps_resposta.xsd\""),
        QStringLiteral(" xmlns=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd\""),
        QStringLiteral(" xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\""),
        QStringLiteral(" xmlns=\"http://www.abrasf.org.br/nfse.xsd\""),
        QStringLiteral(" xmlns=\"FISS-LEX\""),
    };
    QString r = xml;
    for (const QString& d : declaracoes)
        r.remove(d);
    return r;
}

QString DetectCityTagLayout(const QString& xml)
{
    return xml.contains(QLatin1String("<Cidade>")) ? QStringLiteral("1") : QStringLiteral("2");
}

namespace {

// No date is the day count's zero, 30/12/1899, so the key keeps its width.
QString AnoMes(double Emissao)
{
    const QDate d = Emissao == 0.0 ? QDate(1899, 12, 30) : ZvUtil::DaysToDateTime(Emissao).date();
    return d.toString(QStringLiteral("yyMM"));
}

} // namespace

QString BuildNFSeKey(int cUF, const QString& CNPJ, int Modelo, qint64 Numero, double Emissao)
{
    return IntToZeroPadded(cUF, 2) + AnoMes(Emissao) + CNPJ + IntToZeroPadded(Modelo, 2) +
           IntToZeroPadded(Numero, 15);
}

QString BuildRPSKey(int cUF, const QString& CNPJ, int Serie, double Emissao, int Numero, int Codigo, int Modelo)
{
    return IntToZeroPadded(cUF, 2) + AnoMes(Emissao) + CNPJ + IntToZeroPadded(Modelo, 2) + IntToZeroPadded(Serie, 3) +
           IntToZeroPadded(Numero, 9) + IntToZeroPadded(Codigo, 9);
}

} // namespace zvnfs
