#pragma once
// The customer's order reports: the summary list (one row per service order of a customer in a
// period, optionally for one plate) and the detailed list (one row per product or service line of
// those orders, from the view RELAT_OS), with their totals. Each statement is put together from
// fixed pieces; the customer, the plate and the dates are always bound values (CODCLI, PLACA,
// DATAINI, DATAFIM), which is also how the report module runs the text again.
#include "orders/HistoricoVec.h"

#include <QDate>
#include <QList>
#include <QString>

class QSqlQuery;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class TRelatorioOs {
public:
    // The ordering a column title chose; applies to the summary only while no vehicle is chosen.
    enum class TOrdem { Entrada, Saida, Veiculo, Placa, Numero };
    // The lines of the detailed list.
    enum class TItens { Todos, Produtos, Servicos };

    struct TFiltro {
        int iCodCli = 0;
        QString sPlaca;      // empty: every vehicle of the customer
        bool bSaida = false; // the period is of exit dates, not entry dates
        QDate dIni, dFim;    // both ends included
        TOrdem ordem = TOrdem::Entrada;
        TItens itens = TItens::Todos; // detailed list only
    };
    struct TCliente {
        int iCodigo = 0;
        QString sRazao, sFantasia;
    };

    explicit TRelatorioOs(TDMPrincipal& principal) : m_p(principal) {}

    // The active customers (no value in CM_ATI_VO counts as active), by name.
    QList<TCliente> Clientes();
    // The plates and vehicle texts of all the customer's documents, of any kind; empty when the
    // customer has none.
    QList<THistoricoVec::TVeiculo> Veiculos(int iCodCli) { return THistoricoVec(m_p).Veiculos(iCodCli); }

    // The summary's statement: the customer's non-cancelled service orders in the period; with a
    // plate (compared without regard to case) ordered by the date kind, without one by `ordem`.
    static QString SqlResumo(const TFiltro& f);
    // The detailed statement over RELAT_OS (the plate compared exactly), ordered by `ordem`
    // (vehicle counts as entry date); bTotais: ordered by order number, for the totals' walk.
    static QString SqlDetalhe(const TFiltro& f, bool bTotais = false);
    // Binds the values a statement of these lists (or of the vehicle histories) names: CODCLI,
    // PLACA, DATAINI, DATAFIM, each only where the text has it.
    static void Liga(QSqlQuery& q, const QString& sql, int iCodCli, const QString& sPlaca, const QDate& dIni, const QDate& dFim);

    // The summary into the model, its titles set; the sum of the orders' net totals.
    TCentavos AbreResumo(QSqlQueryModel& modelo, const TFiltro& f);
    // The detailed lines into the model, its titles set.
    void AbreDetalhe(QSqlQueryModel& modelo, const TFiltro& f);
    // Gross, discount and net of the orders that have lines in the detailed list, each order
    // counted once however many lines it has there.
    THistoricoVec::TTotais TotaisDetalhe(const TFiltro& f);

    // The grids as the windows show them: money "#,#00.00" (detail: unit "#,###0.00", total
    // "#,##0.00"), dates as dates, the columns the list needs but does not show hidden.
    static void AjustaGradeResumo(QTableView& grade);
    static void AjustaGradeDetalhe(QTableView& grade);
    // Column of the summary's hidden order key, and of the summary's plate.
    static constexpr int kColCodOs = 11;

private:
    TDMPrincipal& m_p;
};
