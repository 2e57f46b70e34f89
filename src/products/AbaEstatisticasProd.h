#pragma once
// The register's tab "ESTATÍSTICAS", sub-tab "QTDE. VENDIDA/ MÊS": the year list and the bars of
// the product's exits per month (EstatisticasProd.h), loaded when the year's list closes, on
// Enter in it, when the tab becomes active and when a product opens while it is.
#include "products/EstatisticasProd.h"

#include <QWidget>

class QChart;
class QChartView;
class QComboBox;
class QTabWidget;
class TDMPrincipal;

class TAbaEstatisticasProd : public QWidget {
    Q_OBJECT
public:
    TAbaEstatisticasProd(TDMPrincipal& principal, int iAnoAtual, QWidget* parent = nullptr);

    QTabWidget* PgEstatisticas = nullptr;
    QComboBox* CmbAno = nullptr;       // "Ano:"
    QChartView* DbGrafValor = nullptr;
    QChart* Grafico = nullptr;

    // The bars of this product in the chosen year (none without a product).
    void Carrega(int iCodEst);
    // What the chart shows: one entry per bar, "MES=quantity".
    QStringList Barras() const;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    TDMPrincipal& m_p;
    int m_iCodEst = 0;
};
