#pragma once
// What the two vehicle-history windows (by customer, by plate) share: the period with its two
// dates (the first of the server's month to today, a start after the end refused and the date
// there before put back), the list grid, and the totals of the list shown.
#include "orders/HistoricoVec.h"
#include "context/TiposImpressao.h"

#include <QDialog>

#include <functional>

class QDateEdit;
class QLabel;
class QSqlQueryModel;
class QTableView;

class TFrmHistoricoVecBase : public QDialog {
    Q_OBJECT
public:
    TFrmHistoricoVecBase(TDMPrincipal& principal, QWidget* pai);
    ~TFrmHistoricoVecBase() override;

    // The totals of the list shown.
    TCentavos dtot, dDesc, dTotLiq;
    int iNumOs = 0;

    QDateEdit* DtIni = nullptr;
    QDateEdit* DtFim = nullptr;
    QTableView* DBGrid = nullptr;
    QSqlQueryModel* QryHist = nullptr;
    QLabel* LblTotLiq = nullptr; // after "Total líquido:"

public slots:
    virtual void Gerarelat() = 0;

protected:
    // The two dates for the server's month, as they stand before any change.
    void iniciaPeriodo();
    // The list and its totals for the filter, into the grid and the total label.
    void mostra(const THistoricoVec::TFiltro& f);
    // The net total's label, "Total líquido:" before it, in that layout.
    void criaTotal(class QBoxLayout* rodape);
    // The printed history of the list shown (its filter and totals), its PDF (the file name
    // proposed from sNome) or its e-mail to the customer, through the order reports' module.
    void geraRelatorio(TtipoRelatorios formato, ImpRelatOS tipo, int iCodCli, const QString& sNome);

public:
    // For the tests: the PDF's path (without ".pdf"; empty: cancelled). The save dialog while not set.
    std::function<QString(const QString& sProposto)> EscolheArquivo;

protected:

    TDMPrincipal& m_p;
    THistoricoVec m_hist;

private:
    void dataMudou(QDateEdit* campo, bool bInicio);
    QDate m_iniAntes, m_fimAntes; // the dates as they were, put back when refused
    THistoricoVec::TFiltro m_feito; // the filter of the list shown
    bool m_bFeito = false;
};
