#include "orders/RelatorioOs.h"

#include "core/StatusDocumento.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QtMath>

namespace {

// Whether the statement names that parameter (":PLACA" but not ":PLACA2").
bool temParametroRelatorioOs(const QString& sql, const QString& nome)
{
    return sql.contains(QRegularExpression(s(":%1\\b").arg(nome)));
}

void titulosRelatorioOs(QSqlQueryModel& modelo, std::initializer_list<const char*> titulos)
{
    int i = 0;
    for (const char* t : titulos)
        modelo.setHeaderData(i++, Qt::Horizontal, s(t));
}

QSqlQuery preparaRelatorioOs(TDMPrincipal& p, const QString& sql, const TRelatorioOs::TFiltro& f)
{
    QSqlQuery q(p.DBAUTO());
    if (!q.prepare(sql))
        throw TErroBanco(q.lastError());
    TRelatorioOs::Liga(q, sql, f.iCodCli, f.sPlaca, f.dIni, f.dFim);
    return q;
}

} // namespace

QList<TRelatorioOs::TCliente> TRelatorioOs::Clientes()
{
    QList<TCliente> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS FROM TAB_CAD_CLI "
                                                "WHERE COALESCE(CM_ATI_VO, 'True') <> 'False' ORDER BY CM_RAZ_SOC"));
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    return r;
}

QString TRelatorioOs::SqlResumo(const TFiltro& f)
{
    // Subtotal and discounts are the order's own figures: net plus the three discounts.
    QString sql = s("SELECT CM_NUM_OS, CM_DAT_ENT, CM_DAT_SAI, CM_VAL_PCS, CM_VAL_SVS, "
                    "CAST(COALESCE(CM_VAL_TOT, 0) + COALESCE(CM_VAL_DES, 0) + COALESCE(CM_DES_SV, 0) + COALESCE(CM_DES_PC, 0) "
                    "AS NUMERIC(18,2)) AS SUBTOTAL, "
                    "CAST(COALESCE(CM_VAL_DES, 0) + COALESCE(CM_DES_SV, 0) + COALESCE(CM_DES_PC, 0) AS NUMERIC(18,2)) AS DESCONTOS, "
                    "CM_VAL_TOT, CM_KM_OS, CM_VEC, CM_PLC_VEC, CM_COD_OS "
                    "FROM TAB_CAD_OS WHERE CM_TIP = 'OS' AND CM_STA_TUS IS DISTINCT FROM :STATUS AND CM_COD_CLI = :CODCLI");
    const QString data = f.bSaida ? s("CM_DAT_SAI") : s("CM_DAT_ENT");
    if (!f.sPlaca.isEmpty())
        sql += s(" AND UPPER(CM_PLC_VEC) = UPPER(:PLACA)");
    sql += s(" AND %1 BETWEEN :DATAINI AND :DATAFIM").arg(data);
    if (!f.sPlaca.isEmpty())
        return sql + s(" ORDER BY %1, CM_NUM_OS").arg(data);
    switch (f.ordem) {
    case TOrdem::Saida:
        return sql + s(" ORDER BY CM_DAT_SAI, CM_NUM_OS");
    case TOrdem::Veiculo:
        return sql + s(" ORDER BY CM_VEC, CM_NUM_OS");
    case TOrdem::Placa:
        return sql + s(" ORDER BY CM_PLC_VEC, CM_NUM_OS");
    case TOrdem::Numero:
        return sql + s(" ORDER BY CM_NUM_OS");
    case TOrdem::Entrada:
        break;
    }
    return sql + s(" ORDER BY CM_DAT_ENT, CM_NUM_OS");
}

QString TRelatorioOs::SqlDetalhe(const TFiltro& f, bool bTotais)
{
    QString sql = s("SELECT NUMOS, QTD, UNID, DESCR, VALOR, TOTAL, PLACA, ENTR, SAIDA, VEC, TOTOS, DESCONTO, KMOS, CODCLI "
                    "FROM RELAT_OS WHERE CODCLI = :CODCLI");
    if (!f.sPlaca.isEmpty())
        sql += s(" AND PLACA = :PLACA");
    if (f.itens == TItens::Produtos)
        sql += s(" AND TIPO = 'PC'");
    else if (f.itens == TItens::Servicos)
        sql += s(" AND TIPO = 'SV'");
    sql += f.bSaida ? s(" AND SAIDA BETWEEN :DATAINI AND :DATAFIM") : s(" AND ENTR BETWEEN :DATAINI AND :DATAFIM");
    // An order's lines stay together under its heading whatever the first ordering.
    if (bTotais)
        return sql + s(" ORDER BY NUMOS");
    switch (f.ordem) {
    case TOrdem::Saida:
        return sql + s(" ORDER BY SAIDA, NUMOS");
    case TOrdem::Placa:
        return sql + s(" ORDER BY PLACA, NUMOS");
    case TOrdem::Numero:
        return sql + s(" ORDER BY NUMOS");
    case TOrdem::Entrada:
    case TOrdem::Veiculo:
        break;
    }
    return sql + s(" ORDER BY ENTR, NUMOS");
}

void TRelatorioOs::Liga(QSqlQuery& q, const QString& sql, int iCodCli, const QString& sPlaca, const QDate& dIni, const QDate& dFim)
{
    if (temParametroRelatorioOs(sql, s("STATUS")))
        q.bindValue(s(":STATUS"), Codigo(TStatusDocumento::Cancelada));
    if (temParametroRelatorioOs(sql, s("CODCLI")))
        q.bindValue(s(":CODCLI"), iCodCli);
    if (temParametroRelatorioOs(sql, s("PLACA")))
        q.bindValue(s(":PLACA"), sPlaca);
    if (temParametroRelatorioOs(sql, s("DATAINI")))
        q.bindValue(s(":DATAINI"), dIni);
    if (temParametroRelatorioOs(sql, s("DATAFIM")))
        q.bindValue(s(":DATAFIM"), dFim);
}

TCentavos TRelatorioOs::AbreResumo(QSqlQueryModel& modelo, const TFiltro& f)
{
    QSqlQuery q = preparaRelatorioOs(m_p, SqlResumo(f), f);
    Executa(q);
    modelo.setQuery(std::move(q));
    while (modelo.canFetchMore())
        modelo.fetchMore();
    titulosRelatorioOs(modelo, {"Número OS", "Entrada", "Saída", "Produtos", "Serviços", "Subtotal", "Descontos", "Total", "Km",
                                "Veículo", "Placa"});
    TCentavos total;
    for (int r = 0; r < modelo.rowCount(); ++r)
        total += TCentavos::DeReais(modelo.index(r, 7).data().toDouble());
    return total;
}

void TRelatorioOs::AbreDetalhe(QSqlQueryModel& modelo, const TFiltro& f)
{
    QSqlQuery q = preparaRelatorioOs(m_p, SqlDetalhe(f), f);
    Executa(q);
    modelo.setQuery(std::move(q));
    titulosRelatorioOs(modelo, {"Nr. OS", "Qtde.", "Unidade", "Descrição", "Val. Unit", "Total", "Placa", "Entrada", "Saída"});
}

THistoricoVec::TTotais TRelatorioOs::TotaisDetalhe(const TFiltro& f)
{
    const QString sql = SqlDetalhe(f, true);
    QSqlQuery q = preparaRelatorioOs(m_p, sql, f);
    q.setForwardOnly(true);
    Executa(q);
    return THistoricoVec::SomaOrdens(q);
}

namespace {
void ajustaGradeRelatorioOs(QTableView& grade, const QList<QPair<int, QString>>& numeros, std::initializer_list<int> datas,
                            int primeiraOculta)
{
    if (!grade.property("relatorioOsAjustado").toBool()) {
        grade.setProperty("relatorioOsAjustado", true);
        for (const auto& [c, formato] : numeros)
            grade.setItemDelegateForColumn(c, new TDelegadoNumeroGrade(formato, &grade));
        auto* data = new TDelegadoDataGrade(&grade);
        for (int c : datas)
            grade.setItemDelegateForColumn(c, data);
    }
    if (grade.model())
        for (int c = primeiraOculta; c < grade.model()->columnCount(); ++c)
            grade.setColumnHidden(c, true);
    grade.resizeColumnsToContents();
}
} // namespace

void TRelatorioOs::AjustaGradeResumo(QTableView& grade)
{
    const QString dinheiro = s("#,#00.00");
    ajustaGradeRelatorioOs(grade, {{3, dinheiro}, {4, dinheiro}, {5, dinheiro}, {6, dinheiro}, {7, dinheiro}}, {1, 2}, kColCodOs);
}

void TRelatorioOs::AjustaGradeDetalhe(QTableView& grade)
{
    ajustaGradeRelatorioOs(grade, {{1, s("#,##0.00")}, {4, s("#,###0.00")}, {5, s("#,##0.00")}}, {7, 8}, 9);
}
