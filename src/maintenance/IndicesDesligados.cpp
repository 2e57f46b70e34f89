#include "maintenance/IndicesDesligados.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"

#include <QSqlQuery>

namespace {

// Index names come from the catalogue; quoted all the same, as the engine stores them.
QString nomeIndiceCitado(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

} // namespace

TIndicesDesligados::TIndicesDesligados(TDMPrincipal& p, const QString& sTabela, const QStringList& mantidos)
    : m_p(p), m_sTabela(sTabela)
{
    Religa(p, sTabela);
    QSqlDatabase db = p.DBAUTO();
    QStringList nomes;
    {
        QSqlQuery q = Sql::Consulta(
            db,
            QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME = ? "
                           "AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 AND COALESCE(I.RDB$UNIQUE_FLAG, 0) = 0 "
                           "AND COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 AND I.RDB$FOREIGN_KEY IS NULL AND NOT EXISTS "
                           "(SELECT 1 FROM RDB$RELATION_CONSTRAINTS C WHERE C.RDB$INDEX_NAME = I.RDB$INDEX_NAME) "
                           "ORDER BY 1"),
            {sTabela});
        while (q.next())
            if (!mantidos.contains(q.value(0).toString()))
                nomes << q.value(0).toString();
    }
    if (nomes.isEmpty())
        return;
    m_bDesligados = true;
    TUnitOfWork u(db);
    for (const QString& n : std::as_const(nomes)) {
        ExecutaComando(db, QStringLiteral("INSERT INTO TAB_MIGRA_INDICE (CM_INDICE, CM_TABELA) VALUES (?, ?)"), {n, sTabela});
        ExecutaComando(db, QStringLiteral("ALTER INDEX %1 INACTIVE").arg(nomeIndiceCitado(n)));
    }
    u.Confirma();
}

TIndicesDesligados::~TIndicesDesligados()
{
    if (!m_bDesligados)
        return;
    try {
        Religa();
    } catch (const std::exception&) {
        // Still listed: the step's next run switches them on.
    }
}

void TIndicesDesligados::Religa()
{
    Religa(m_p, m_sTabela);
    m_bDesligados = false;
}

void TIndicesDesligados::Religa(TDMPrincipal& p, const QString& sTabela)
{
    QSqlDatabase db = p.DBAUTO();
    QList<QPair<QString, bool>> nomes; // the name, and whether the index is still there
    {
        QSqlQuery q = Sql::Consulta(db, QStringLiteral("SELECT TRIM(M.CM_INDICE), IIF(EXISTS (SELECT 1 FROM RDB$INDICES I "
                                                       "WHERE I.RDB$INDEX_NAME = M.CM_INDICE), 1, 0) FROM TAB_MIGRA_INDICE M "
                                                       "WHERE M.CM_TABELA = ? ORDER BY 1"),
                                    {sTabela});
        while (q.next())
            nomes << QPair<QString, bool>{q.value(0).toString(), q.value(1).toInt() == 1};
    }
    if (nomes.isEmpty())
        return;
    TUnitOfWork u(db);
    for (const auto& [nome, bExiste] : std::as_const(nomes)) {
        // One dropped meanwhile has nothing to switch on.
        if (bExiste)
            ExecutaComando(db, QStringLiteral("ALTER INDEX %1 ACTIVE").arg(nomeIndiceCitado(nome)));
        ExecutaComando(db, QStringLiteral("DELETE FROM TAB_MIGRA_INDICE WHERE CM_INDICE = ?"), {nome});
    }
    u.Confirma();
}

bool TIndicesDesligados::HaDesligados(TDMPrincipal& p, const QString& sTabela)
{
    return Sql::Consulta(p.DBAUTO(), QStringLiteral("SELECT 1 FROM TAB_MIGRA_INDICE WHERE CM_TABELA = ? ROWS 1"), {sTabela}).next();
}
