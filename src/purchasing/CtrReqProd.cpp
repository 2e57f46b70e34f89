/*
 * Builds the requisition query by adding a condition and its value for each filter in use, then
 * labels the rows it gets with their status text. The names offered for the people filters are
 * read from the same table, and the entry kTodos that heads them is the value the query takes as
 * no condition.
 */
#include "purchasing/CtrReqProd.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/SqlLinhas.h"
#include "context/DMPrincipal.h"
#include "purchasing/ReqProd.h"

namespace CtrReqProd {

TCtrReqProd::TCtrReqProd(TDMPrincipal& principal) : m_p(principal) {}

QList<QVariantMap> TCtrReqProd::Filtra(TFiltro& f)
{
    IMensagens& msg = m_p.Mensagens();
    // The first condition gives the later ones something to follow with AND. NUMERO is the order's
    // number when CM_COD_OS is above 0, and the sale's when it is 0 or null.
    QString sql = s("SELECT R.*, CASE WHEN R.CM_COD_OS > 0 THEN R.CM_NUM_OS ELSE R.CM_NUM_VND END AS NUMERO "
                    "FROM TAB_REQ_PROD R WHERE R.CM_COD_REQ > 0");
    QVariantList v;
    // TSituacao::Todas leaves the text empty, and so adds no status condition.
    const QString sStatus = f.situacao == TSituacao::EmAberto       ? ReqProd::kAberta
                            : f.situacao == TSituacao::Baixadas     ? ReqProd::kBaixada
                            : f.situacao == TSituacao::Requisitadas ? ReqProd::kRequisitada
                                                                    : QString();
    if (!sStatus.isEmpty()) {
        sql += s(" AND R.CM_STA_TUS = ?");
        v << sStatus;
    }
    if (!f.sNumReq.trimmed().isEmpty()) {
        bool ok = false;
        const int n = f.sNumReq.trimmed().toInt(&ok);
        if (!ok) {
            msg.Aviso(s("Número da requisição digitado de forma incorreta."), kAviso);
            f.sNumReq.clear();
        } else {
            sql += s(" AND R.CM_COD_REQ = ?");
            v << n;
        }
    }
    if (!f.sNumOs.trimmed().isEmpty()) {
        bool ok = false;
        const int n = f.sNumOs.trimmed().toInt(&ok);
        // The user types CM_NUM_OS but requisitions are matched by CM_COD_OS, so the key is looked
        // up first: number 150 stored under key 87 filters by 87. If several orders share the
        // number, the lowest key is taken. Text that is not a number skips the query.
        const QVariant os = ok ? Sql::Primeiro(m_p.DBAUTO(),
                                               s("SELECT FIRST 1 CM_COD_OS FROM TAB_CAD_OS WHERE CM_NUM_OS = ? AND CM_TIP = ? "
                                                 "ORDER BY CM_COD_OS"),
                                               {n, s("OS")})
                               : QVariant();
        if (!ok) {
            msg.Aviso(s("Número da OS digitado de forma incorreta."), kAviso);
            f.sNumOs.clear();
        } else if (!os.isValid()) {
            msg.Informacao(s("Nenhuma OS encontrada com esse número."), kInformacao);
            f.sNumOs.clear();
        } else {
            sql += s(" AND R.CM_COD_OS = ?");
            v << os.toInt();
        }
    }
    const QList<QPair<QString, QString>> nomes = {
        {s("CM_NOM_USR_REQ"), f.sRequerente}, {s("CM_RET_POR"), f.sRetiradaPor}, {s("CM_NOM_USR_BAX"), f.sBaixadaPor}};
    // The names must match exactly as stored. The column names are pasted in, but come from the
    // fixed list above.
    for (const auto& [coluna, nome] : nomes)
        if (!nome.isEmpty() && nome != kTodos) {
            sql += s(" AND R.") + coluna + s(" = ?");
            v << nome;
        }
    if (!f.bIgnorarPeriodo) {
        // Over the write-off date, requisitions whose CM_DAT_BAX is null drop out of the list.
        sql += f.bDataBaixa ? s(" AND R.CM_DAT_BAX BETWEEN ? AND ?") : s(" AND R.CM_DAT_REQ BETWEEN ? AND ?");
        v << f.de << f.ate;
    }
    sql += s(" ORDER BY R.CM_DAT_REQ DESC, R.CM_COD_REQ DESC");
    QList<QVariantMap> r = Sql::Linhas(m_p.DBAUTO(), sql, v);
    // SITUACAO is added after the query, so the SQL cannot filter or sort by it.
    for (QVariantMap& m : r)
        m.insert(s("SITUACAO"), ReqProd::Situacao(m.value(s("CM_STA_TUS")).toString().trimmed()));
    return r;
}

QStringList TCtrReqProd::Nomes(const QString& sColuna)
{
    // A column outside the three gets this single entry back, without an error.
    QStringList r{kTodos};
    // Only the three name columns are ever asked for: the name goes into the statement.
    if (sColuna != s("CM_NOM_USR_REQ") && sColuna != s("CM_RET_POR") && sColuna != s("CM_NOM_USR_BAX"))
        return r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT DISTINCT ") + sColuna + s(" FROM TAB_REQ_PROD WHERE TRIM(COALESCE(") + sColuna
                                                  + s(", '')) <> '' ORDER BY 1"));
    // Kept untrimmed, since Filtra compares the chosen name with the column as it is.
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace CtrReqProd
