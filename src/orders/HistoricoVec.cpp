/*
 * Looks up past order lines by plate, optionally narrowed by customer, description and period, and
 * turns them into a grid and totals. The statement text and its bound values come from the same
 * filter, and both the grid and the totals use that pair, so they cover the same rows. Each row
 * repeats its order's total and discount, so the summing counts an order once and depends on the
 * rows arriving sorted by order number.
 */
#include "orders/HistoricoVec.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "ui/DelegadosGrade.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QtMath>

namespace {
// The conditions here must mirror those in Sql(), so that each placeholder in the text gets a
// value and none is bound that the text lacks.
void ligaHistoricoVec(QSqlQuery& q, const THistoricoVec::TFiltro& f)
{
    if (f.bPorCliente)
        q.bindValue(s(":CODCLI"), f.iCodCli);
    q.bindValue(s(":PLACA"), f.sPlaca);
    if (!f.sDescricao.trimmed().isEmpty())
        q.bindValue(s(":DESCR"), f.sDescricao.trimmed());
    if (!f.bSemFiltro) {
        q.bindValue(s(":DATAINI"), f.dIni);
        q.bindValue(s(":DATAFIM"), f.dFim);
    }
}

} // namespace

QList<THistoricoVec::TVeiculo> THistoricoVec::Veiculos(int iCodCli)
{
    QList<TVeiculo> r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                s("SELECT CM_PLC_VEC, CM_VEC FROM TAB_CAD_OS WHERE CM_COD_CLI = ? "
                                  "GROUP BY CM_PLC_VEC, CM_VEC, CM_COD_CLI"),
                                {iCodCli});
    while (q.next())
        r.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    return r;
}

// UNION drops plates repeated within or between the two tables; blank ones pass the NOT NULL test
// and are skipped in the loop.
QStringList THistoricoVec::Placas()
{
    QStringList r;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), s("SELECT TRIM(CM_PLC_VEC) FROM TAB_CAD_OS WHERE CM_PLC_VEC IS NOT NULL "
                                                "UNION SELECT TRIM(CM_PLC_VEC) FROM TAB_CTR_CLI_VEC WHERE CM_PLC_VEC IS NOT NULL "
                                                "ORDER BY 1"));
    while (q.next())
        if (!q.value(0).toString().isEmpty())
            r << q.value(0).toString();
    return r;
}

QString THistoricoVec::Sql(const TFiltro& f)
{
    QString sql = s("SELECT NUMOS, QTD, UNID, DESCR, VALOR, TOTAL, VEC, PLACA, KMOS, ENTR, SAIDA, TOTOS, DESCONTO, CODCLI "
                    "FROM RELAT_OS WHERE PLACA = :PLACA");
    if (f.bPorCliente)
        sql += s(" AND CODCLI = :CODCLI");
    // The typed description is a bound value, never part of the statement.
    if (!f.sDescricao.trimmed().isEmpty())
        sql += f.bComeca ? s(" AND DESCR STARTING WITH :DESCR") : s(" AND DESCR CONTAINING :DESCR");
    // BETWEEN includes both end dates. With bSaida, orders whose SAIDA is null drop out of the
    // result.
    if (!f.bSemFiltro)
        sql += f.bSaida ? s(" AND SAIDA BETWEEN :DATAINI AND :DATAFIM") : s(" AND ENTR BETWEEN :DATAINI AND :DATAFIM");
    // SomaOrdens() needs this order: it recognises a repeated order only when its rows are
    // adjacent.
    return sql + s(" ORDER BY NUMOS");
}

void THistoricoVec::Abre(QSqlQueryModel& modelo, const TFiltro& f)
{
    QSqlQuery q(m_p.DBAUTO());
    if (!q.prepare(Sql(f)))
        throw TErroBanco(q.lastError());
    ligaHistoricoVec(q, f);
    Executa(q);
    modelo.setQuery(std::move(q));
    const char* titulos[] = {"Nr. OS", "Qtde.", "Un", "Descrição", "Val. Unit", "Total", "Veículo", "Placa", "Km", "Entrada", "Saída"};
    for (int i = 0; i < 11; ++i)
        modelo.setHeaderData(i, Qt::Horizontal, s(titulos[i]));
}

THistoricoVec::TTotais THistoricoVec::Totais(const TFiltro& f)
{
    QSqlQuery q(m_p.DBAUTO());
    // One pass is enough for summing; Abre() leaves this off because QSqlQueryModel needs a query
    // it can scroll.
    q.setForwardOnly(true);
    if (!q.prepare(Sql(f)))
        throw TErroBanco(q.lastError());
    ligaHistoricoVec(q, f);
    Executa(q);
    return SomaOrdens(q);
}

// Two rows of order 10 (TOTOS 90, DESCONTO 10) and one of order 11 (50, 0) give iOrdens 2, bruto
// 150, desconto 10, liquido 140. iNumOs ends as the last order read.
THistoricoVec::TTotais THistoricoVec::SomaOrdens(QSqlQuery& q)
{
    const QSqlRecord r = q.record();
    const int cNum = r.indexOf(s("NUMOS")), cTot = r.indexOf(s("TOTOS")), cDes = r.indexOf(s("DESCONTO"));
    TTotais t;
    bool primeiro = true;
    while (q.next()) {
        const int num = q.value(cNum).toInt();
        // The flag lets the first row count even if its number equals the initial iNumOs.
        if (!primeiro && num == t.iNumOs)
            continue;
        primeiro = false;
        t.iNumOs = num;
        ++t.iOrdens;
        const TCentavos tot = TCentavos::DeColuna(q.value(cTot)), des = TCentavos::DeColuna(q.value(cDes));
        t.bruto += tot + des;
        t.desconto += des;
        t.liquido += tot;
    }
    return t;
}

// Empty means the period is accepted, equal dates included; bInicio chooses which date the message
// blames.
QString THistoricoVec::RecusaPeriodo(const QDate& dIni, const QDate& dFim, bool bInicio)
{
    if (dIni <= dFim)
        return {};
    return bInicio ? s("A data \"INÍCIO\" não pode ser maior que a data \"TÉRMINO\".")
                   : s("A data de \"TÉRMINO\" não pode ser menor que a data de \"INÍCIO\".");
}

void THistoricoVec::AjustaGrade(QTableView& grade)
{
    // The property marks the grid, so repeated calls don't create the delegates again; hiding and
    // resizing run every time.
    if (!grade.property("historicoAjustado").toBool()) {
        grade.setProperty("historicoAjustado", true);
        auto* numero = new TDelegadoNumeroGrade(s("#,##0.00"), &grade);
        auto* data = new TDelegadoDataGrade(&grade);
        for (int c : {1, 4, 5})
            grade.setItemDelegateForColumn(c, numero);
        for (int c : {9, 10})
            grade.setItemDelegateForColumn(c, data);
    }
    // Columns from index 11 on (TOTOS, DESCONTO, CODCLI) have no title in Abre() and stay out of
    // sight.
    if (grade.model())
        for (int c = 11; c < grade.model()->columnCount(); ++c)
            grade.setColumnHidden(c, true);
    grade.resizeColumnsToContents();
}
