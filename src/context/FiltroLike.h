#pragma once
// Text filters of the finders: the typed text is a bound pattern, the user's own "%" and "_"
// acting as LIKE wildcards. Firebird walks no index for "coluna LIKE ?", so a pattern with a fixed
// start also tests that start with STARTING WITH, which reads the index of the column (or, with
// bMaiusculas, the index of UPPER(coluna), the start upper-cased by the engine too); the LIKE then
// decides, so the rows are those of the plain LIKE.
#include <QString>
#include <QVariantList>

namespace FiltroLike {

// A text parameter wide enough for anything typed: a text longer than the column it is compared
// with finds nothing instead of raising the engine's truncation error.
inline const QString kParametro = QStringLiteral("CAST(? AS VARCHAR(1000) CHARACTER SET UTF8)");

// The part of a LIKE pattern before its first wildcard.
inline QString PrefixoFixo(const QString& sPadrao)
{
    qsizetype i = 0;
    while (i < sPadrao.size() && sPadrao.at(i) != QLatin1Char('%') && sPadrao.at(i) != QLatin1Char('_'))
        ++i;
    return sPadrao.left(i);
}

// "coluna LIKE pattern" with its values appended in order (texts longer than 1000 characters are
// cut by the binder).
inline QString Condicao(const QString& coluna, const QString& sPadrao, QVariantList& valores, bool bMaiusculas = false)
{
    const QString prefixo = PrefixoFixo(sPadrao);
    if (prefixo.isEmpty()) {
        valores << sPadrao;
        return coluna + QStringLiteral(" LIKE ") + kParametro;
    }
    valores << prefixo << sPadrao;
    const QString chave = bMaiusculas ? QStringLiteral("UPPER(%1) STARTING WITH UPPER(%2)")
                                      : QStringLiteral("%1 STARTING WITH %2");
    return QStringLiteral("(") + chave.arg(coluna, kParametro) + QStringLiteral(" AND %1 LIKE %2)").arg(coluna, kParametro);
}

// A "contains" pattern in which everything typed stands for itself ("%", "_" and the backslash too);
// the condition that binds it ends with kEscape.
inline QString Contem(const QString& sTexto)
{
    QString e = sTexto;
    e.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    e.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    e.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + e + QLatin1Char('%');
}
inline const QString kEscape = QStringLiteral(" ESCAPE '\\'");

} // namespace FiltroLike
