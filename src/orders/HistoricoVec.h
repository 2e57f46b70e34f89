#pragma once
// Every product and service line done on one of a customer's vehicles (by plate), from the
// non-cancelled service orders, optionally within a period of entry or exit dates, and the
// gross, discount and net totals of the orders listed, each order counted once however many
// lines it has.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "core/Dinheiro.h"

class QSqlQuery;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class THistoricoVec {
public:
    struct TFiltro {
        int iCodCli = 0;
        QString sPlaca;
        bool bSemFiltro = true; // no period
        bool bSaida = false;    // the period is of exit dates, not entry dates
        QDate dIni, dFim;
        bool bPorCliente = true; // false: every customer's orders for the plate
        QString sDescricao;      // the item description has it (or begins with it); empty: any
        bool bComeca = false;
    };
    struct TTotais {
        TCentavos bruto, desconto, liquido;
        int iOrdens = 0;
        int iNumOs = 0; // the last order number counted
    };
    struct TVeiculo {
        QString sPlaca, sVeiculo;
    };

    explicit THistoricoVec(TDMPrincipal& principal) : m_p(principal) {}

    // The plates and vehicle texts of the customer's documents.
    QList<TVeiculo> Veiculos(int iCodCli);
    // Every plate of the orders and of the customers' vehicles, in order.
    QStringList Placas();
    // The list's query text, its values bound by name: CODCLI (by customer), PLACA, DESCR (with a
    // description) and, with a period, DATAINI and DATAFIM.
    static QString Sql(const TFiltro& f);
    void Abre(QSqlQueryModel& modelo, const TFiltro& f);
    // The grid of the list: quantities and money by "#,##0.00", dates as dates, the order's
    // repeated totals hidden, the columns fitted to the rows.
    static void AjustaGrade(QTableView& grade);
    // Why a period is refused (the start after the end; bInicio: the start was changed), empty
    // when it is accepted.
    static QString RecusaPeriodo(const QDate& dIni, const QDate& dFim, bool bInicio);
    TTotais Totais(const TFiltro& f);
    // The walk of an executed query of RELAT_OS lines ordered by order number (columns NUMOS,
    // TOTOS and DESCONTO): each order's figures added once, when its number comes up.
    static TTotais SomaOrdens(QSqlQuery& q);

private:
    TDMPrincipal& m_p;
};
