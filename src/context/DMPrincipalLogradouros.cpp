// Street types: the leading word of a street as a postal-code service answers it (AVENIDA ...)
// and the abbreviation the addresses store (TAB_TRAT_TIP_LGR).
#include "context/DMPrincipal.h"

#include <QSqlQuery>

namespace {

// The upper-cased street's first word and its registered row, or nothing.
struct TTipoEncontrado {
    QString rua;   // the street in upper case
    QString texto; // CM_DES_CRI of the row found
    QString sigla; // CM_SIGLA of the row found
};

bool AchaTipo(TDMPrincipal& p, const QString& sLogradouro, TTipoEncontrado& achado)
{
    achado.rua = sLogradouro.toUpper();
    const qsizetype branco = achado.rua.indexOf(QLatin1Char(' '));
    if (branco <= 0)
        return false;
    const QString palavra = achado.rua.left(branco);
    QSqlQuery q(p.DBAUTO());
    q.prepare(QStringLiteral("SELECT CM_DES_CRI, CM_SIGLA FROM TAB_TRAT_TIP_LGR WHERE CM_DES_CRI = :PALAVRA"));
    q.bindValue(QStringLiteral(":PALAVRA"), palavra);
    if (!q.exec() || !q.next())
        return false;
    achado.texto = q.value(0).toString();
    achado.sigla = q.value(1).toString();
    return true;
}

} // namespace

QString TDMPrincipal::DevolveTipoLogradouro(const QString& sLogradouro)
{
    TTipoEncontrado achado;
    return AchaTipo(*this, sLogradouro, achado) ? achado.sigla : QString();
}

QString TDMPrincipal::LimpaTipoLogradouro(const QString& sLogradouro)
{
    TTipoEncontrado achado;
    if (!AchaTipo(*this, sLogradouro, achado))
        return {};
    // Only the leading word goes: removing every occurrence cut the type out of the street's own
    // name ("RUA ARUANA" became " ANA").
    return achado.rua.mid(achado.texto.size());
}
