#include "orders/ListaVeiculosOs.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "reports/DadosRelatorio.h"
#include "reports/Relatorio.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ListaVeiculosOs {

namespace {

const QString kColunas = QStringLiteral(
    "CM_NUM_OS, CM_DAT_ENT, CM_HOR_ENT, CM_NOM_CLI, CM_VEC, CM_PLC_VEC, CM_COR_VEC, CM_PRI_OS, CM_DATE_PRV, "
    "CM_HOR_PRV, CM_OBS_IMP, CM_OBS_INT, CM_COD_CLI, CM_COD_OS, CM_VAL_TOT");

QString parte(const QString& sTipo, const QString& sOnde, bool bComPrevisao)
{
    return QStringLiteral("SELECT ") + kColunas + QStringLiteral(", CAST('") + sTipo
           + QStringLiteral("' AS CHAR(2)) CM_TIPO FROM TAB_CAD_OS WHERE ") + sOnde
           + QStringLiteral(" AND CM_STA_TUS <> :CANCELADA AND CM_DAT_SAI IS NULL")
           + (bComPrevisao ? QStringLiteral(" AND CM_DATE_PRV IS NOT NULL") : QString());
}

} // namespace

QString Consulta(TFiltro filtro, bool bComPrevisao, bool bPeriodo, const QString& sOrdem)
{
    QStringList partes;
    if (filtro != TFiltro::Orcamentos)
        partes << parte(QStringLiteral("OS"), QStringLiteral("CM_TIP = 'OS'"), bComPrevisao);
    if (filtro != TFiltro::OrdensServico) {
        partes << parte(QStringLiteral("OC"), QStringLiteral("CM_TIP = 'OC' AND CM_TIP_ORC = 'CLI'"), bComPrevisao);
        partes << parte(QStringLiteral("OA"), QStringLiteral("CM_TIP = 'OC' AND CM_TIP_ORC = 'AVU'"), bComPrevisao);
    }
    return QStringLiteral("SELECT ") + kColunas + QStringLiteral(", CM_TIPO FROM (") + partes.join(QStringLiteral(" UNION "))
           + QStringLiteral(") T")
           + (bPeriodo ? QStringLiteral(" WHERE CM_DATE_PRV BETWEEN :DATAINI AND :DATAFIM") : QString())
           + QStringLiteral(" ORDER BY ") + sOrdem;
}

QString TipoTela(const QString& sTipo)
{
    return sTipo.trimmed() == QStringLiteral("OS") ? QStringLiteral("OS") : s("ORÇAMENTO");
}

QString TipoImpresso(const QString& sTipo)
{
    const QString t = sTipo.trimmed();
    return t == QStringLiteral("OA") ? QStringLiteral("ON") : t;
}

QList<QVariantMap> Linhas(TDMPrincipal& principal, const QString& sConsulta, bool bPeriodo, const QDate& ini,
                          const QDate& fim)
{
    QList<QVariantMap> linhas;
    QSqlQuery q(principal.DBAUTO());
    q.setForwardOnly(true);
    q.prepare(sConsulta);
    q.bindValue(QStringLiteral(":CANCELADA"), Codigo(TStatusDocumento::Cancelada));
    if (bPeriodo) {
        q.bindValue(QStringLiteral(":DATAINI"), ini);
        q.bindValue(QStringLiteral(":DATAFIM"), fim);
    }
    Executa(q);
    while (q.next()) {
        QVariantMap l;
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            l.insert(r.fieldName(i).toUpper(), q.value(i));
        const QString sTipo = l.value(QStringLiteral("CM_TIPO")).toString().trimmed();
        l.insert(QStringLiteral("CM_TIPO"), sTipo);
        l.insert(QStringLiteral("Tipo"), TipoTela(sTipo));
        l.insert(QStringLiteral("tipo"), TipoImpresso(sTipo));
        linhas.append(l);
    }
    return linhas;
}

void TDMImpListaVeiculos::CarregaDados()
{
    Linhas = ListaVeiculosOs::Linhas(m_p, sConsulta, m_bPeriodo, m_ini, m_fim);
}

std::unique_ptr<TRelatorio> TDMImpListaVeiculos::Relatorio()
{
    m_erro.clear();
    QString empresa;
    const bool ok = TentaCadastro(m_p, [&] {
        CarregaDados();
        QSqlQuery q(m_p.DBAUTO());
        Executa(q, QStringLiteral("SELECT CM_RAZ_SOC FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
        if (q.next())
            empresa = q.value(0).toString();
    });
    if (!ok) {
        m_erro = s("Não foi possível ler a lista.");
        return nullptr;
    }
    auto r = std::make_unique<TRelatorio>(m_p, QStringLiteral("ListaVeiculos"));
    if (!r->Valido()) {
        m_erro = r->Erro();
        return nullptr;
    }
    const QDateTime agora = QDateTime::currentDateTime();
    r->DefineParametro(QStringLiteral("empresa"), empresa);
    r->DefineParametro(QStringLiteral("data"), s("Data: ") + agora.toString(QStringLiteral("dd/MM/yyyy"))
                                                   + QStringLiteral("  ") + agora.toString(QStringLiteral("hh:mm")));
    r->DefineParametro(QStringLiteral("titulo"), m_titulo);
    r->DefineDados(TDadosRelatorio::DasLinhas(Linhas));
    return r;
}

bool TDMImpListaVeiculos::imprimir()
{
    return TRelatorio::VisualizaCarregado(Relatorio(), m_erro);
}

bool TDMImpListaVeiculos::SalvarPDF(const QString& sCaminho)
{
    return TRelatorio::GeraPDFCarregado(Relatorio(), sCaminho, m_erro);
}

} // namespace ListaVeiculosOs

TFrmDMImpVecEspera::TFrmDMImpVecEspera(TDMPrincipal& principal)
    : TDMImpListaVeiculos(principal, s("LISTA DE VEÍCULOS EM ESPERA"))
{
}

TFrmDMPrevisaoEntrega::TFrmDMPrevisaoEntrega(TDMPrincipal& principal)
    : TDMImpListaVeiculos(principal, s("PREVISÃO DE ENTREGA DE VEÍCULOS"))
{
}

void TFrmDMPrevisaoEntrega::CarregaDados()
{
    m_bPeriodo = !bSemFiltro;
    m_ini = QDate::fromString(sIni, QStringLiteral("dd/MM/yyyy"));
    m_fim = QDate::fromString(sFim, QStringLiteral("dd/MM/yyyy"));
    TDMImpListaVeiculos::CarregaDados();
}
