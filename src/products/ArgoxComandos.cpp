/*
 * Builds the byte stream of a label job for Argox printers in either of two command languages,
 * PPLA or PPLB. LinhasDeEtiquetas first spreads keys and quantities over rows of labels, each row
 * a ";" list of keys. Trabalho then takes one such row, fetches the product of each filled column
 * and writes each field through EscreveComandos, between Abertura and Fechamento. It writes the
 * fields in the order received, so a caller that wants them sorted runs OrdenaCampos beforehand.
 * No state is kept between calls.
 */
#include "products/ArgoxComandos.h"

#include "core/Codificacao.h"
#include "core/Texto.h"

#include <algorithm>

namespace Argox {

namespace {

const QString kCrLfArgox = QStringLiteral("\r\n");
const QChar kStxArgox = QChar(2);

// C0, DEL and C1: none of them is text a label shows, and each may start a printer command.
QString semControleArgox(const QString& sTexto)
{
    QString r;
    r.reserve(sTexto.size());
    for (const QChar ch : sTexto) {
        const char16_t u = ch.unicode();
        // Dropped without a space in its place: a tab between A and B leaves "AB". A line break
        // left in would end the command early.
        if (u < 0x20 || (u >= 0x7f && u <= 0x9f))
            continue;
        r += ch;
    }
    return r;
}

// The escapes of a PPLB string: a backslash and a double quote each preceded by a backslash.
QString escapaPPLBArgox(const QString& sTexto)
{
    QString r;
    r.reserve(sTexto.size() + 4);
    for (const QChar ch : sTexto) {
        // The text 3" becomes 3\" so that the quote does not close the string. The backslash is
        // escaped too, or one at the end of the data would swallow the closing quote.
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('"'))
            r += QLatin1Char('\\');
        r += ch;
    }
    return r;
}

bool comTextoArgox(const TCampo& c) { return c.sEstilo.trimmed().compare(kComTexto, Qt::CaseInsensitive) == 0; }

// Delphi's Copy: a start below 1 is the first character, a length below 0 nothing.
QString copiaArgox(const QString& s, int iInicio, int iTamanho)
{
    // From "PARAFUSO", start 3 and length 4 give "RAFU"; a start past the end gives an empty text.
    return s.mid(std::max(iInicio, 1) - 1, std::max(iTamanho, 0));
}

} // namespace

// Positions count from 1. The empty part after a closing ";" is no field, so "12;3;" has two.
// Outside the fields the answer is "0", which makes a missing quantity read as no labels.
QString PegaCSV(int iPos, const QString& sLinha)
{
    QStringList partes = sLinha.split(QLatin1Char(';'));
    if (!partes.isEmpty() && partes.constLast().isEmpty())
        partes.removeLast();
    if (iPos < 1 || iPos > partes.size())
        return QStringLiteral("0");
    return partes.at(iPos - 1);
}

// Each item is "key;quantity". With three labels a row, "12;2" and "15;2" give "12;12;15;" and
// then a row of "15;" filled up with two kVazio entries. A stop returns an empty list, not the
// rows made so far.
QStringList LinhasDeEtiquetas(const QStringList& lista, int iQtdLinha, const std::function<bool()>& parar)
{
    const int n = iQtdLinha < 2 ? 1 : iQtdLinha;
    QStringList linhas;
    QString sLinha;
    int iNaLinha = 0;
    // An empty function means nobody can stop the work; calling it unchecked would throw.
    const auto deveParar = [&parar] { return parar && parar(); };
    for (const QString& sItem : lista) {
        const QString sChave = PegaCSV(1, sItem).trimmed();
        bool ok = false;
        const int iQtd = PegaCSV(2, sItem).trimmed().toInt(&ok);
        // A quantity that is not a number leaves ok false and, like 0 or a negative one, prints
        // nothing.
        for (int i = 0; ok && i < iQtd; ++i) {
            sLinha += sChave + QLatin1Char(';');
            if (++iNaLinha == n) {
                linhas << sLinha;
                sLinha.clear();
                iNaLinha = 0;
            }
            if (deveParar())
                return {};
        }
        if (deveParar())
            return {};
    }
    // The last row must be filled up: for a missing column PegaCSV would answer "0", and Trabalho
    // would look that up as a product key.
    if (iNaLinha > 0) {
        for (; iNaLinha < n; ++iNaLinha)
            sLinha += kVazio + QLatin1Char(';');
        linhas << sLinha;
    }
    return linhas;
}

// Multiplies before dividing, as 79 / 10 alone would be cut to 7. 25 mm give 1975 / 10 = 197 dots,
// the fraction dropped.
qint64 Pontos(qint64 iMm) { return iMm * 79 / 10; }

// One character for each value from 0 to 24: 9 is '9', 10 is 'A', 24 is 'O'. Values outside are
// brought to the nearer end.
QChar Multiplicador(int i)
{
    i = std::clamp(i, 0, 24);
    return i < 10 ? QChar(u'0' + i) : QChar(u'A' + (i - 10));
}

// PPLA fields have no separators, so the width must be exact: 42 in four places is "0042". A
// longer number keeps its first digits.
QString Digitos(qint64 i, int iLargura)
{
    return QString::number(i).rightJustified(iLargura, QLatin1Char('0')).left(iLargura);
}

// PPLA counts columns from the first, PPLB from the last. With margin 2, width 30, gap 3 and three
// columns, position 1 starts at 2 in PPLA and at 2 + 2 x 33 = 68 in PPLB.
int Deslocamento(TLinguagem l, const TModelo& m, int iPos)
{
    int k = 0;
    if (l == TLinguagem::PPLA)
        k = iPos - 1;
    else if (m.iQtdLinha >= 2)
        k = m.iQtdLinha - iPos;
    return m.iMargem + k * (m.iLargura + m.iDistanciaEntre);
}

// Higher vertical positions come first; at equal height the horizontal order is opposite in the
// two languages, as the columns are in Deslocamento. Fields at the same point keep their given
// order.
void OrdenaCampos(QList<TCampo>& campos, TLinguagem l)
{
    std::stable_sort(campos.begin(), campos.end(), [l](const TCampo& a, const TCampo& b) {
        if (a.iPosV != b.iPosV)
            return a.iPosV > b.iPosV;
        return l == TLinguagem::PPLA ? a.iPosH < b.iPosH : a.iPosH > b.iPosH;
    });
}

QString Dado(const TCampo& c, const QVariantMap& produto, TLinguagem l)
{
    QString d;
    bool bDoInicio = false; // a description or an application, cut from its first character
    // Code -1 marks a fixed text. Otherwise the value comes from the product's map, and a null
    // value or another type leaves the data empty.
    if (c.iCodCampo == -1) {
        d = c.sDescricao;
    } else {
        const QVariant v = produto.value(c.sCampoBD);
        const QString sTipo = c.sTipo.trimmed().toUpper();
        if (!v.isNull() && sTipo == QLatin1String("TEXTO"))
            d = v.toString();
        else if (!v.isNull() && sTipo == QLatin1String("INTEIRO"))
            d = QString::number(v.toLongLong());
        bDoInicio = c.sCampoBD == QLatin1String("CM_DES_PROD") || c.sCampoBD == QLatin1String("APLICACAO");
    }
    // Cleaned before the cuts, so removed characters do not use up the field's length.
    d = semControleArgox(d);
    // Description and application are cut by start and length, even in a bar code. Other bar codes
    // skip the letter limit and obey only the sizes of their type.
    if (bDoInicio)
        d = copiaArgox(d, c.iPosIni, c.iQtdLetras);
    else if (!c.Barras())
        d = d.left(std::max(c.iQtdLetras, 0));
    if (!c.Barras() || !c.barras)
        return d;

    const TTipoBarras& t = *c.barras;
    // Letters go before the sizes are checked, since removing them shortens the data.
    if (t.bSemLetras)
        d = Texto::LimpaLetras(d);
    if (t.iMaxSize > 0 && d.trimmed().size() > t.iMaxSize)
        d = d.left(t.iMaxSize);
    // With a minimum of 8 and zero filling, "1234" becomes "00001234".
    if (t.iMinSize > 0 && d.trimmed().size() < t.iMinSize)
        d = d.trimmed().rightJustified(t.iMinSize, t.bCompletaZeros ? QLatin1Char('0') : QLatin1Char(' '));
    // Added last, so the start characters count neither for the minimum nor for the maximum.
    if (l == TLinguagem::PPLA && !t.sIniciaPPLA.trimmed().isEmpty())
        d = t.sIniciaPPLA + d;
    return d;
}

QString EscreveComandos(TLinguagem l, const TModelo& m, const TCampo& c, int iPos, const QVariantMap& produto)
{
    // A bar code with no type, or whose type the language lacks, gives an empty text, which
    // Trabalho skips.
    if (c.Barras() && !(c.barras && (l == TLinguagem::PPLA ? c.barras->bPPLA : c.barras->bPPLB)))
        return {};
    const int iX = Deslocamento(l, m, iPos) + c.iPosH;
    const QString sDado = Dado(c, produto, l);
    const QChar virgula = QLatin1Char(',');
    if (l == TLinguagem::PPLA) {
        QString r = QString::number(c.iOrientacao + 1);
        if (c.Barras()) {
            const QString& sCmd = c.barras->sCmdPPLA;
            // The case of the command carries the style: as stored with readable text, lower case
            // without.
            r += comTextoArgox(c) ? sCmd : sCmd.toLower();
            r += Multiplicador(c.barras->iWide);
            r += Multiplicador(c.barras->iNarrow);
            r += Digitos(c.iAlturaBarras, 3);
        } else {
            r += QString::number(c.iFonte);
            r += Multiplicador(c.iEscalaH);
            r += Multiplicador(c.iEscalaV);
            r += QStringLiteral("000");
        }
        // For orientation 0, font 2, scales 1 and 1, height 10, column 35 and data ABC the line is
        // 121100000100035ABC.
        return r + Digitos(c.iPosV, 4) + Digitos(iX, 4) + sDado;
    }
    QString r = c.Barras() ? QStringLiteral("B") : QStringLiteral("A");
    r += QString::number(Pontos(iX)) + virgula + QString::number(Pontos(c.iPosV)) + virgula
        + QString::number(c.iOrientacao) + virgula;
    if (c.Barras())
        r += c.barras->sCmdPPLB + virgula + QString::number(c.barras->iNarrow) + virgula
            + QString::number(c.barras->iWide) + virgula + QString::number(c.iAlturaBarras) + virgula
            + (comTextoArgox(c) ? QStringLiteral("B") : QStringLiteral("N"));
    else
        r += QString::number(c.iFonte) + virgula + QString::number(c.iEscalaH) + virgula
            + QString::number(c.iEscalaV) + virgula + QStringLiteral("N");
    // The same field in PPLB is A276,79,0,2,1,1,N,"ABC", its positions turned into dots. Escaping
    // comes last, so the added backslashes do not count as letters.
    return r + virgula + QLatin1Char('"') + escapaPPLBArgox(sDado) + QLatin1Char('"');
}

QStringList Abertura(TLinguagem l, const TModelo& m)
{
    if (l == TLinguagem::PPLA)
        return {kStxArgox + QStringLiteral("L"),
                kStxArgox + QStringLiteral("m"),
                QStringLiteral("D") + QString::number(m.iLarguraPixel) + QString::number(m.iAlturaPixel),
                QStringLiteral("R0000"),
                kStxArgox + QStringLiteral("f220"),
                kStxArgox + QStringLiteral("O0220"),
                QStringLiteral("H15")};
    // Adds up in millimetres and converts once, so fractions are lost only once: margin 2, three
    // labels of 30 and two gaps of 3 make 98 mm, or 774 dots. The qint64 casts keep the products
    // from overflowing an int.
    const qint64 iRolo =
        Pontos(qint64(m.iMargem) + qint64(m.iQtdLinha - 1) * m.iDistanciaEntre + qint64(m.iQtdLinha) * m.iLargura);
    return {QStringLiteral("I8,A"),
            QStringLiteral("ZN"),
            QStringLiteral("q") + QString::number(iRolo),
            QStringLiteral("O"),
            QStringLiteral("JF"),
            QStringLiteral("ZT"),
            QStringLiteral("N"),
            QStringLiteral("Q") + QString::number(Pontos(m.iAltura)) + QLatin1Char(',')
                + QString::number(Pontos(m.iDistVertical))};
}

QStringList Fechamento(TLinguagem l)
{
    if (l == TLinguagem::PPLA)
        return {QStringLiteral("Q0001"), QStringLiteral("E")};
    return {QStringLiteral("P1")};
}

QByteArray Trabalho(TLinguagem l, const TModelo& m, const QList<TCampo>& campos, const QString& sLinha,
                    const std::function<QVariantMap(const QString& sChave)>& produto)
{
    QString texto;
    for (const QString& s : Abertura(l, m))
        texto += s + kCrLfArgox;
    const int n = m.iQtdLinha < 2 ? 1 : m.iQtdLinha;
    for (int iPos = 1; iPos <= n; ++iPos) {
        const QString sChave = PegaCSV(iPos, sLinha).trimmed();
        if (sChave == kVazio)
            continue;
        // Asked once for each filled column, so a key repeated in the row is fetched again.
        const QVariantMap p = produto(sChave);
        for (const TCampo& c : campos) {
            const QString s = EscreveComandos(l, m, c, iPos, p);
            if (!s.isEmpty())
                texto += s + kCrLfArgox;
        }
    }
    for (const QString& s : Fechamento(l))
        texto += s + kCrLfArgox;
    // Converted only here, when the job is complete; until then the commands and data are Unicode
    // text.
    return Codificacao::ParaWindows1252(texto);
}

} // namespace Argox
