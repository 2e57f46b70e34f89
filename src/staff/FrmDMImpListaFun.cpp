/*
 * Reports on professionals, either one person's sheet or the list of those still active.
 * bRelatorio alone chooses both the layout and the query, so the two always agree. Each output
 * method builds a report, has prepara load the rows and stops there if that fails.
 */
#include "staff/FrmDMImpListaFun.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "reports/Relatorio.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Copies each column under the name the database returns, so F.* brings new table columns along
// without a change here.
QVariantMap linhaDe(const QSqlRecord& r)
{
    QVariantMap m;
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i), r.value(i));
    return m;
}

// The columns every row carries beside the professional's own.
const char* const kSelecaoFun =
    "SELECT F.*, (SELECT FIRST 1 H.CM_VALOR FROM TAB_HIST_SAL H WHERE H.CM_COD_FUN = F.CM_COD_FUN "
    "ORDER BY H.CM_DATA_INI DESC, H.CM_COD_HIST_SAL DESC) AS SALARIO, C.CM_DESCRICAO AS CARGO, D.CM_DESCRICAO AS DEPARTAMENTO "
    "FROM TAB_CAD_FUN F LEFT JOIN TAB_CAD_CARGO C ON C.CM_COD_CARGO = F.CM_COD_CARGO "
    "LEFT JOIN TAB_CAD_DEPTO D ON D.CM_COD_DEPTO = F.CM_COD_DEPTO ";

QList<QVariantMap> linhas(TDMPrincipal& p, const QString& sql, const QVariantList& valores)
{
    QList<QVariantMap> r;
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), sql, valores);
    while (q.next()) {
        QVariantMap m = linhaDe(q.record());
        // QVariantMap keys are case-sensitive, so take() removes the upper case alias and the
        // value returns under the mixed case name. A null salary becomes 0, and a null position or
        // department an empty string.
        m.insert(QStringLiteral("Salario"), m.take(QStringLiteral("SALARIO")).toDouble());
        m.insert(QStringLiteral("Cargo"), m.take(QStringLiteral("CARGO")).toString().trimmed());
        m.insert(QStringLiteral("Departamento"), m.take(QStringLiteral("DEPARTAMENTO")).toString().trimmed());
        r << m;
    }
    return r;
}

} // namespace

// Gives no rows when iCodFun matches nobody.
TDadosRelatorio TFrmDMImpListaFun::DadosCadastro()
{
    return TDadosRelatorio::DasLinhas(
        linhas(m_p, QString::fromLatin1(kSelecaoFun) + QStringLiteral("WHERE F.CM_COD_FUN = ?"), {iCodFun}));
}

TDadosRelatorio TFrmDMImpListaFun::DadosLista()
{
    return TDadosRelatorio::DasLinhas(
        linhas(m_p, QString::fromLatin1(kSelecaoFun) + QStringLiteral("WHERE F.CM_DAT_DEM IS NULL ORDER BY F.CM_COD_FUN"), {}));
}

bool TFrmDMImpListaFun::prepara(TRelatorio& r)
{
    m_erro.clear();
    // An unusable report is refused before any query runs, keeping its own message.
    if (!r.Valido()) {
        m_erro = r.Erro();
        return false;
    }
    try {
        r.DefineDados(bRelatorio ? DadosLista() : DadosCadastro());
    } catch (const TErroBanco& e) {
        m_erro = e.Mensagem();
        return false;
    }
    return true;
}

bool TFrmDMImpListaFun::Imprimir(QWidget* pai)
{
    TRelatorio r(m_p, bRelatorio ? QStringLiteral("ImpRelatFun") : QStringLiteral("CadProf"));
    if (!prepara(r))
        return false;
    const bool ok = r.Imprime(pai);
    // Copied whatever the result, so Erro() reflects the output step too.
    m_erro = r.Erro();
    return ok;
}

bool TFrmDMImpListaFun::GerarPDF(const QString& sCaminho)
{
    TRelatorio r(m_p, bRelatorio ? QStringLiteral("ImpRelatFun") : QStringLiteral("CadProf"));
    if (!prepara(r))
        return false;
    const bool ok = r.GeraPDF(sCaminho);
    m_erro = r.Erro();
    return ok && QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
