#include "customers/FrmDMTodosCli.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"

#include <QDateTime>
#include <QFileInfo>

#include <functional>

TFrmDMTodosCli::TFrmDMTodosCli(TDMPrincipal& principal) : m_p(principal) {}

void TFrmDMTodosCli::AbreQrycli(TSelecao selecao)
{
    QString sql = s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI > 1");
    QVariantList valores;
    if (selecao != TSelecao::Todos) {
        sql += s(" AND CM_ATI_VO = ?");
        valores << (selecao == TSelecao::Ativos ? s("True") : s("False"));
    }
    sql += s(" ORDER BY CM_RAZ_SOC, CM_COD_CLI");
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), sql, valores);
    m_cli = TDadosRelatorio::MapasDaConsulta(q, true);
    // The phones as one text, the ones the customer left blank out of it.
    for (QVariantMap& l : m_cli) {
        QStringList fones;
        for (const char* c : {"CM_TEL1_CLI", "CM_TEL2_CLI", "CM_TC1_CLI", "CM_TC2_CLI"})
            if (!l.value(s(c)).toString().isEmpty())
                fones << l.value(s(c)).toString();
        l.insert(s("fones"), fones.join(s(" / ")));
        l.insert(s("situacao"), l.value(s("CM_ATI_VO")).toString() == s("False") ? s("INATIVO") : s("ATIVO"));
    }
}

namespace {
bool emiteTodosCli(TDMPrincipal& p, const QList<QVariantMap>& cli, const std::function<bool(TRelatorio&)>& saida, QString& erro)
{
    const auto prepara = [&](TRelatorio& r) {
        r.DefineDados(TDadosRelatorio::DasLinhas(cli));
        r.DefineParametro(s("emissao"), p.DataHoraServidor().toString(s("dd/MM/yyyy hh:mm:ss")));
        return true;
    };
    return TRelatorio::Emite(p, s("TodosCli"), prepara, saida, erro);
}
} // namespace

bool TFrmDMTodosCli::Imprimir(QWidget* pai)
{
    return emiteTodosCli(m_p, m_cli, [pai](TRelatorio& r) { return r.Visualiza(pai); }, m_erro);
}

bool TFrmDMTodosCli::GerarPDF(const QString& sCaminho)
{
    return emiteTodosCli(m_p, m_cli, [&sCaminho](TRelatorio& r) { return r.GeraPDF(sCaminho); }, m_erro) &&
           QFileInfo::exists(TRelatorio::CaminhoPDF(sCaminho));
}
