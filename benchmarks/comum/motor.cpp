#include "motor.h"

#include "database/ErroBanco.h"
#include "database/FbApi.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlResult>
#include <QTextStream>
#include <QVariant>

#include <ibase.h>

#include <vector>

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
    std::vector<char> spb{isc_spb_version, isc_spb_current_version};
    const QByteArray usuario("SYSDBA");
    spb.push_back(isc_spb_user_name);
    spb.push_back(static_cast<char>(usuario.size()));
    spb.insert(spb.end(), usuario.begin(), usuario.end());
    ISC_STATUS_ARRAY status{};
    isc_svc_handle h = 0;
    if (isc_service_attach(status, 0, "service_mgr", &h, static_cast<unsigned short>(spb.size()), spb.data()))
        return fb::MensagemErro(reinterpret_cast<const long*>(status));
    const QByteArray nome = arquivo.toUtf8();
    std::vector<char> pedido{isc_action_svc_properties, isc_spb_dbname, static_cast<char>(nome.size() & 0xFF),
                             static_cast<char>(nome.size() >> 8)};
    pedido.insert(pedido.end(), nome.begin(), nome.end());
    pedido.push_back(isc_spb_prp_write_mode);
    pedido.push_back(static_cast<char>(bSincrono ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async));
    QString erro;
    if (isc_service_start(status, &h, nullptr, static_cast<unsigned short>(pedido.size()), pedido.data()))
        erro = fb::MensagemErro(reinterpret_cast<const long*>(status));
    // The change is done when the service has nothing more to say.
    char resp[1024];
    const char item = isc_info_svc_line;
    while (erro.isEmpty()) {
        if (isc_service_query(status, &h, nullptr, 0, nullptr, 1, &item, sizeof resp, resp)) {
            erro = fb::MensagemErro(reinterpret_cast<const long*>(status));
            break;
        }
        if (resp[0] != isc_info_svc_line || isc_vax_integer(resp + 1, 2) == 0)
            break;
    }
    ISC_STATUS_ARRAY s2{};
    isc_service_detach(s2, &h);
    return erro;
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
