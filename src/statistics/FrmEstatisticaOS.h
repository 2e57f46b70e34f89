#pragma once
// "ESTATÍSTICAS - ORDENS DE SERVIÇO" and its twin "ESTATÍSTICAS - VENDAS": a year's bars by
// month (Estatistica) in one of two Qt Charts views, count or value, the title carrying the
// year's total of the same selection; the picture saved as BMP, printed through
// TFrmDMImpEstatistica. The rotation, elevation and zoom bars change only the look of the
// visible chart.
#include "statistics/Estatistica.h"
#include "statistics/SeriesGrafico.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QScrollBar;
class TDMPrincipal;

class QChartView;
class TFrmSeriesGrafico;

class TJanelaEstatistica : public QDialog {
    Q_OBJECT
public:
    TJanelaEstatistica(TDMPrincipal& principal, QWidget* pai, Estatistica::TDoc doc);
    ~TJanelaEstatistica() override;

    QCheckBox* chkTodos = nullptr;
    std::array<QCheckBox*, Estatistica::kStatus> status{}; // chkCaixa ... chkCanceladas
    QComboBox *CmbAno = nullptr, *CmbTipo = nullptr, *Cmbbase = nullptr; // Cmbbase: orders only
    QScrollBar *ScrollBar1 = nullptr, *ScrollBar2 = nullptr, *ScrollBar3 = nullptr;
    QPushButton *cxButton1 = nullptr, *BtnImprimir = nullptr, *BtnSalvaEmCSV = nullptr;
    QChartView *DbGrafQtd = nullptr, *DbGrafValor = nullptr;

    const Estatistica::TFiltro& Filtro() const { return m_filtro; }
    const Estatistica::TResultado& Resultado() const { return m_resultado; }
    QChartView* Visivel() const;

    void Filtra();
    void StatusMouseUp(int i);
    void chkTodosMouseUp();
    // The visible chart as a BMP file; sArquivo empty asks for one ("Salvar gráfico").
    bool BtnSalvaEmCSVClick(const QString& sArquivo = {});
    // The picture into GRAFICOS and the print module's preview; the picture's path.
    QString BtnImprimirClick(bool bVisualiza = true);
    // "Configurações": the series dialog of the visible chart (shown modally by the button).
    TFrmSeriesGrafico* CriaConfiguracoes();

private:
    void sincroniza();
    void aplicaVisual();
    TDMPrincipal& m_p;
    Estatistica::TFiltro m_filtro;
    Estatistica::TResultado m_resultado;
    // The user's series styles of each chart and the data it was last drawn from.
    SeriesGrafico::TEstilos m_estilosQtd, m_estilosValor;
    SeriesGrafico::TDados m_dadosQtd, m_dadosValor;
    void redesenha();
};

class TFrmEstatisticaOS : public TJanelaEstatistica {
    Q_OBJECT
public:
    explicit TFrmEstatisticaOS(TDMPrincipal& principal, QWidget* pai = nullptr);
};

class TFrmEstatisticasVnd : public TJanelaEstatistica {
    Q_OBJECT
public:
    explicit TFrmEstatisticasVnd(TDMPrincipal& principal, QWidget* pai = nullptr);
};
