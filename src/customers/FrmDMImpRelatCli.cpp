#include "customers/FrmDMImpRelatCli.h"

#include "reports/Relatorio.h"
#include "context/DMPrincipal.h"

#include <QSqlError>
#include <QSqlQuery>

#include <memory>

bool TFrmDMImpRelatCli::AbreQryCli(const TBuscaCliente::TConsulta& consulta)
{
    m_erro.clear();
    QSqlQuery q(m_p.DBAUTO());
    q.setForwardOnly(true);
    if (!q.prepare(consulta.sql)) {
        m_erro = q.lastError().text();
        return false;
    }
    for (auto it = consulta.parametros.begin(); it != consulta.parametros.end(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec()) {
        m_erro = q.lastError().text();
        return false;
    }
    m_cli = TDadosRelatorio::DaConsulta(q);
    return true;
}

TRelatorio* TFrmDMImpRelatCli::prepara(std::unique_ptr<TRelatorio>& r)
{
    r = std::make_unique<TRelatorio>(m_p, QStringLiteral("RelatCli"));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    QString fantasia;
    QSqlQuery q(m_p.DBAUTO());
    if (q.exec(QStringLiteral("SELECT CM_FAN_TAS FROM TAB_CAD_AUT ORDER BY CM_COD_AUT")) && q.next())
        fantasia = q.value(0).toString();
    r->DefineParametro(QStringLiteral("fantasia"), fantasia);
    r->DefineParametro(QStringLiteral("emissao"), m_p.DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    r->DefineDados(m_cli);
    return r.get();
}

bool TFrmDMImpRelatCli::Imprime(QWidget* pai)
{
    std::unique_ptr<TRelatorio> r;
    if (!prepara(r))
        return false;
    const bool ok = r->Imprime(pai);
    m_erro = r->Erro();
    return ok;
}

bool TFrmDMImpRelatCli::GeraPDF(const QString& sCaminho)
{
    std::unique_ptr<TRelatorio> r;
    if (!prepara(r))
        return false;
    const bool ok = r->GeraPDF(sCaminho);
    m_erro = r->Erro();
    return ok;
}
