/*
 * Selects catalogue services and lists them with their type, class and value. A TConsultaRelatSv
 * factory builds the statement together with its bound values; AbreServicos runs it and adds the
 * worked-out columns to each row; imprimir and SalvarPDF then print those stored rows through
 * emite. AbreServicos therefore has to come before printing, and again whenever the selection
 * changes.
 */
#include "services/FrmDMImpRelatSv.h"

#include "database/SqlLinhas.h"
#include "reports/Relatorio.h"
#include "services/CadSv.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QDateTime>
#include <QHash>

namespace {
// The condition 1 = 1 lets each optional filter be appended with AND, whichever of them comes
// first.
const char* const kSelecaoSv = "SELECT CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_APL_SV, CM_COD_TIP, CM_COD_CLA, CM_DUR_CAO, CM_VAL_MIN, "
                               "CM_VAL_SV, CM_STA_TUS FROM TAB_CAD_SV WHERE 1 = 1";
}

TConsultaRelatSv TConsultaRelatSv::DoRelatorio(const QString& sTipo, int iCodCla, bool bInativos)
{
    TConsultaRelatSv c;
    c.m_sql = s(kSelecaoSv);
    if (!sTipo.isEmpty()) {
        // A description not found makes the subquery null, and COALESCE turns that into key 0. If
        // several types share the description, the lowest key is used.
        c.m_sql += s(" AND CM_COD_TIP = COALESCE((SELECT FIRST 1 T.CM_COD_TIP FROM TAB_TIP_SV T WHERE T.CM_DES_TIP = ? "
                     "ORDER BY T.CM_COD_TIP), 0)");
        // Values are appended in the order of their placeholders, type before class, because they
        // are bound by position.
        c.m_valores << sTipo;
    }
    if (iCodCla > 0) {
        c.m_sql += s(" AND CM_COD_CLA = ?");
        c.m_valores << iCodCla;
    }
    // COALESCE keeps services with a null status: comparing null with 'IN' is never true and would
    // drop them.
    if (!bInativos)
        c.m_sql += s(" AND COALESCE(CM_STA_TUS, '') <> 'IN'");
    c.m_sql += s(" ORDER BY CM_NOM_SV, CM_COD_SV");
    return c;
}

// No status filter is applied here, so inactive services are listed too.
TConsultaRelatSv TConsultaRelatSv::PorTipoEClasse(int iCodTip, int iCodCla)
{
    TConsultaRelatSv c;
    c.m_sql = s(kSelecaoSv);
    if (iCodTip > 0) {
        c.m_sql += s(" AND CM_COD_TIP = ?");
        c.m_valores << iCodTip;
    }
    if (iCodCla > 0) {
        c.m_sql += s(" AND CM_COD_CLA = ?");
        c.m_valores << iCodCla;
    }
    c.m_sql += s(" ORDER BY CM_NOM_SV, CM_COD_SV");
    return c;
}

TFrmDMImpRelatSv::TFrmDMImpRelatSv(TDMPrincipal& principal) : m_p(principal) {}

void TFrmDMImpRelatSv::AbreServicos(const TConsultaRelatSv& consulta)
{
    m_servicos = Sql::Linhas(m_p.DBAUTO(), consulta.Sql(), consulta.Valores());
    // Types and classes are read once into tables by key, which spares a query for each service.
    QHash<int, QString> tipos;
    for (const QVariantMap& t : Sql::Linhas(m_p.DBAUTO(), s("SELECT CM_COD_TIP, CM_DES_TIP FROM TAB_TIP_SV")))
        tipos.insert(t.value(s("CM_COD_TIP")).toInt(), t.value(s("CM_DES_TIP")).toString().trimmed());
    struct TClasse {
        QString sDes;
        double dMinuto = 0;
    };
    QHash<int, TClasse> classes;
    // CM_VAL_MIN is the rate per minute in this table, whereas in TAB_CAD_SV it is the "S" flag
    // tested below.
    for (const QVariantMap& c : Sql::Linhas(m_p.DBAUTO(), s("SELECT CM_COD_CLA, CM_DES_CLA, CM_VAL_MIN FROM TAB_CAD_CLA")))
        classes.insert(c.value(s("CM_COD_CLA")).toInt(),
                       {c.value(s("CM_DES_CLA")).toString().trimmed(), c.value(s("CM_VAL_MIN")).toDouble()});
    for (QVariantMap& l : m_servicos) {
        l.insert(s("Tipo"), tipos.value(l.value(s("CM_COD_TIP")).toInt()));
        l.insert(s("CM_DES_CLA"), classes.value(l.value(s("CM_COD_CLA")).toInt()).sDes);
        // For "S" the value comes from duration and class rate: 30 minutes at 2.00 gives 60.00. A
        // class that is not found counts as an empty name with rate 0.
        if (l.value(s("CM_VAL_MIN")).toString().trimmed() == s("S")) {
            const TClasse c = classes.value(l.value(s("CM_COD_CLA")).toInt());
            l.insert(s("Classe"), c.sDes);
            l.insert(s("Valor"), TCadSv::ValorPorMinuto(l.value(s("CM_DUR_CAO")).toInt(), c.dMinuto).Reais());
        } else {
            // "Classe" stays empty for a fixed price, while CM_DES_CLA above carries the class
            // either way.
            l.insert(s("Classe"), QString());
            l.insert(s("Valor"), l.value(s("CM_VAL_SV")).toDouble());
        }
    }
}

QString TFrmDMImpRelatSv::Layout() const
{
    return bAplicacao ? s("RelatSvAplicacao") : s("RelatSv");
}

bool TFrmDMImpRelatSv::emite(const std::function<bool(TRelatorio&)>& saida)
{
    const auto prepara = [this](TRelatorio& r) {
        r.DefineDados(TDadosRelatorio::DasLinhas(m_servicos));
        r.DefineParametro(s("lblTipoSv"), sTipoSv);
        r.DefineParametro(s("lblClasseSv"), sClasseSv);
        // The issue time is taken when the report is prepared, not when the services were read.
        r.DefineParametro(s("emissao"), QDateTime::currentDateTime());
        return true;
    };
    return TRelatorio::Emite(m_p, Layout(), prepara, saida, m_erro);
}

bool TFrmDMImpRelatSv::imprimir(QWidget* pai)
{
    return emite([pai](TRelatorio& r) { return r.Visualiza(pai); });
}

bool TFrmDMImpRelatSv::SalvarPDF(const QString& sCaminho)
{
    return emite([&sCaminho](TRelatorio& r) { return r.GeraPDF(sCaminho); });
}
