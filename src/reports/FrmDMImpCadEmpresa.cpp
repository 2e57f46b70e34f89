#include "reports/FrmDMImpCadEmpresa.h"

#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

TFrmDMImpCadEmpresa::TFrmDMImpCadEmpresa(TDMPrincipal& principal) : m_principal(principal) {}

TDadosRelatorio TFrmDMImpCadEmpresa::QryAut()
{
    QSqlQuery q(m_principal.DBAUTO());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT * FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"))) {
        m_erro = q.lastError().text();
        return {};
    }
    QList<QVariantMap> linhas;
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantMap linha;
        for (int c = 0; c < r.count(); ++c)
            linha.insert(r.fieldName(c), r.value(c));
        const QString rua = r.value(QStringLiteral("CM_END")).toString().trimmed();
        const QString numero = r.value(QStringLiteral("CM_NUM_END")).toString().trimmed();
        linha.insert(QStringLiteral("ENDERECO"),
                     numero.isEmpty() ? rua : rua.isEmpty() ? numero : rua + QStringLiteral(", ") + numero);
        linhas << linha;
    }
    return TDadosRelatorio::DasLinhas(linhas);
}

bool TFrmDMImpCadEmpresa::GerarPDF(const QString& sCaminho)
{
    m_erro.clear();
    TRelatorio relatorio(m_principal, QStringLiteral("CadEmpresa"));
    if (!relatorio.Valido()) {
        m_erro = relatorio.Erro();
        return false;
    }
    // The row is read afresh: the register may have saved it a moment ago.
    TDadosRelatorio dados = QryAut();
    if (!m_erro.isEmpty())
        return false;
    relatorio.DefineDados(std::move(dados));
    const bool ok = relatorio.GeraPDF(sCaminho);
    m_erro = relatorio.Erro();
    return ok;
}
