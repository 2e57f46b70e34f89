#include "motor.h"

#include "Principal.h"

#include "database/ErroBanco.h"
#include "database/FbApi.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlResult>
#include <QTextStream>
#include <QVariant>

#include <ibase.h>


QString PlanoDe(const QSqlQuery& q)
{
    const QSqlResult* r = q.result();
    if (!r)
        return QStringLiteral("(no statement)");
    QVariant h = r->handle();
    // QIBASE hands out its isc_stmt_handle, an unsigned int in Firebird 3's headers.
    if (!h.isValid() || h.metaType().sizeOf() != sizeof(isc_stmt_handle))
        return QStringLiteral("(not a Firebird statement: %1)").arg(QString::fromLatin1(h.typeName()));
    isc_stmt_handle stmt = *static_cast<const isc_stmt_handle*>(h.constData());
    if (!stmt)
        return QStringLiteral("(statement not prepared)");
    ISC_STATUS_ARRAY status{};
    const ISC_SCHAR item = isc_info_sql_get_plan;
    static char buffer[32768];
    if (isc_dsql_sql_info(status, &stmt, 1, &item, sizeof buffer, buffer) || buffer[0] != isc_info_sql_get_plan)
        return QStringLiteral("(no plan)");
    const int n = static_cast<int>(isc_vax_integer(buffer + 1, 2));
    // One line per stream (sub-selects first), each indented under the measure's name.
    return QString::fromLatin1(buffer + 3, n).trimmed().replace(QLatin1Char('\n'), QStringLiteral("\n  "));
}

QString ModoEscrita(const QString& arquivo, bool bSincrono)
{
    try {
        fb::DefineEscritasForcadas(arquivo, {}, bSincrono);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

bool SemEscritasForcadas(QSqlDatabase& db, QTextStream& saida)
{
    const QString arquivo = db.databaseName();
    db.close();
    if (const QString e = ModoEscrita(arquivo, false); !e.isEmpty())
        saida << "forced writes left on: " << e << Qt::endl;
    if (db.open())
        return true;
    saida << TErroBanco::texto(db.lastError()) << Qt::endl;
    return false;
}

void DevolveEscritasForcadas(QSqlDatabase& db, QTextStream& saida)
{
    const QString arquivo = db.databaseName();
    db.close();
    if (const QString e = ModoEscrita(arquivo, true); !e.isEmpty())
        saida << "forced writes not put back: " << e << Qt::endl;
}

std::unique_ptr<TDMPrincipal> AbreParaCarga(const QString& pasta, IMensagens& msg, QTextStream& saida)
{
    auto modulo = AbrePrincipal(pasta, msg);
    if (!modulo)
        return nullptr;
    QSqlDatabase db = modulo->DBAUTO();
    if (!SemEscritasForcadas(db, saida))
        return nullptr;
    return modulo;
}
