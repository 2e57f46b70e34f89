/*
 * Searches the municipalities of one state and hands back the row the user picked. The caller
 * settles the state with UFDaPesquisa, passes it to Pesquisa, and gives Seleciona a pointer to one
 * of the results, or null when no row is selected.
 */
#include "customers/SelMunicipio.h"

#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"

#include <QSqlError>
#include <QSqlQuery>

const QStringList& TSelMunicipio::UFs()
{
    static const QStringList ufs = {
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MG"), QStringLiteral("MS"), QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"), QStringLiteral("SE"),
        QStringLiteral("SP"), QStringLiteral("TO")};
    return ufs;
}

// Blanks count as empty: a box holding " " with a sUF of "RJ" gives "RJ".
QString TSelMunicipio::UFDaPesquisa(const QString& sCmbUF, const QString& sUF)
{
    if (!sCmbUF.trimmed().isEmpty())
        return sCmbUF.trimmed();
    if (!sUF.trimmed().isEmpty())
        return sUF.trimmed();
    return QStringLiteral("SP");
}

QList<TSelMunicipio::TMunicipio> TSelMunicipio::Pesquisa(const QString& sUFPesq, const QString& sCod,
                                                          const QString& sDescricao)
{
    QSqlQuery q(m_p.DBAUTO());
    const QString base = QStringLiteral("SELECT CM_UF, CM_COD_IBGE, CM_MUN_CIP FROM TAB_MUN_CIP WHERE CM_UF = :UF ");
    if (!sCod.trimmed().isEmpty()) {
        q.prepare(base + QStringLiteral("AND CM_COD_IBGE LIKE :COD ORDER BY CM_COD_IBGE"));
        q.bindValue(QStringLiteral(":COD"), QLatin1Char('%') + sCod.trimmed() + QLatin1Char('%'));
    } else if (!sDescricao.trimmed().isEmpty()) {
        // One pattern is bound twice, under two names, so that it is tried on both name columns.
        // The parentheses in the SQL keep the OR inside the chosen state.
        const QString texto = QLatin1Char('%') + Texto::RemoveAcento(sDescricao) + QLatin1Char('%');
        q.prepare(base + QStringLiteral("AND (CM_MUN_CIP LIKE :DESC1 OR CM_MUN_LMP LIKE :DESC2) ORDER BY CM_MUN_CIP"));
        q.bindValue(QStringLiteral(":DESC1"), texto);
        q.bindValue(QStringLiteral(":DESC2"), texto);
    } else {
        q.prepare(base + QStringLiteral("ORDER BY CM_MUN_CIP"));
    }
    // Bound after the branches because all three statements contain :UF, and prepare() has to come
    // before binding.
    q.bindValue(QStringLiteral(":UF"), sUFPesq);
    // A failed query throws, so an empty list means that nothing matched.
    if (!q.exec())
        throw TErroBanco(q.lastError());
    QList<TMunicipio> r;
    while (q.next())
        r.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return r;
}

std::optional<TSelMunicipio::TMunicipio> TSelMunicipio::Seleciona(const TMunicipio* municipio)
{
    if (!municipio) {
        m_p.Mensagens().Aviso(QStringLiteral("Nenhum município selecionado."), QStringLiteral("Aviso"));
        return std::nullopt;
    }
    // Returns a copy, which stays valid after the caller's list is gone.
    return *municipio;
}
