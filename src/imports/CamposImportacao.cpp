#include "imports/CamposImportacao.h"

#include "core/Texto.h"

namespace CamposImportacao {

namespace {

// The separators and signs an amount loses.
bool ehSinal(QChar c)
{
    static const QString sinais = QStringLiteral(",./\\|-_;:*=\"");
    return sinais.contains(c);
}

QString semSinais(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (!ehSinal(c))
            r += c;
    return r.trimmed();
}

// The decimals after the first "," padded to `casas` digits and cut there, then signs and
// separators away and the "," put back before the last `casas` digits.
QString fixaCasas(QString s, int casas)
{
    const int virgula = s.indexOf(QLatin1Char(','));
    if (virgula >= 0) {
        const QString parte = s.mid(virgula + 1);
        if (parte.trimmed().isEmpty())
            s += QString(casas, QLatin1Char('0'));
        else if (parte.size() < casas)
            s += QString(casas - parte.size(), QLatin1Char('0'));
        s = s.left(virgula + 1 + casas);
    }
    s = semSinais(s);
    return s.left(s.size() - casas) + QLatin1Char(',') + s.right(casas);
}

// Points as the user's file writes them: a lone point is the decimal point, beside a comma they
// are thousands.
QString trataPontos(QString s)
{
    if (s.contains(QLatin1Char('.'))) {
        if (s.contains(QLatin1Char(',')))
            s.remove(QLatin1Char('.'));
        else
            s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return s;
}

} // namespace

QString PegaCSV(int iPos, const QString& sLinha)
{
    return CampoCSV(iPos, sLinha.split(QLatin1Char(';')));
}

QString CampoCSV(int iPos, const QStringList& partes)
{
    if (iPos < 1 || iPos > partes.size())
        return QStringLiteral("0");
    return partes.at(iPos - 1);
}

bool Numero(const QString& sTexto, double& dValor)
{
    bool ok = false;
    dValor = Texto::StrToFloat(sTexto, &ok);
    return ok;
}

QString PegaValor(const QString& sValor)
{
    // Trimmed first: a fixed-column field comes padded, and "12,5  " must not lose its comma place.
    QString s = sValor.trimmed();
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char(',')))
        s += QStringLiteral(",00");
    s = fixaCasas(trataPontos(s), 2);
    double d = 0;
    return Numero(s, d) ? s : QStringLiteral("0");
}

QString PegaPeso(const QString& sValor)
{
    QString s = trataPontos(sValor.trimmed());
    if (!s.contains(QLatin1Char(',')))
        s += QStringLiteral(",000");
    s = fixaCasas(s, 3);
    double d = 0;
    return Numero(s, d) ? s : QStringLiteral("0");
}

bool Quantidade(const QString& sTexto, QString& sResultado)
{
    QString s = sTexto.trimmed();
    const int virgula = s.indexOf(QLatin1Char(','));
    if (virgula >= 0)
        s = virgula + 1 < s.size() ? s.left(virgula + 2) : s.left(virgula);
    if (s.isEmpty())
        s = QStringLiteral("0");
    sResultado = s;
    double d = 0;
    return Numero(s, d);
}

QString Maiusculas(const QString& sTexto)
{
    QString r = sTexto;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

} // namespace CamposImportacao
