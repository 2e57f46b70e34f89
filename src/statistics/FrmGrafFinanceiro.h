#pragma once
// "GRÁFICOS - FINANCEIRO": three independent pages over the settled finance entries
// (GrafFinanceiro), "ENTRADAS x SAÍDAS", "RECEITAS X DESPESAS" and "POR TIPO", each with its
// year and period, its view bars (the look only) and "Salvar imagem"; the first page prints its
// picture with the year's receipts and expenses (TFrmDMImpEstatRecDesp).
#include "statistics/SeriesGrafico.h"

#include <QDialog>

class QChartView;
class QComboBox;
class QPushButton;
class QScrollBar;
class QTabWidget;
class TDMPrincipal;
class TFrmSeriesGrafico;

class TFrmGrafFinanceiro : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGrafFinanceiro(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmGrafFinanceiro() override;

    struct TPagina {
        QComboBox *ano = nullptr, *mes = nullptr;
        QPushButton *configuracoes = nullptr, *salvar = nullptr;
        QScrollBar *girar = nullptr, *inclinacao = nullptr, *aproximacao = nullptr;
        QChartView* grafico = nullptr;
        // The user's series styles and the data the chart was last drawn from.
        SeriesGrafico::TEstilos estilos;
        SeriesGrafico::TDados dados;
    };
    TPagina EntrXSai, RecXDesp, PorTipo;
    QTabWidget* PageControl1 = nullptr;
    QPushButton* BtnImprimir = nullptr;

    void GraficoEntrXSai();
    void GraficoRecXDesp();
    void GraficoPorTipo();
    // The page's chart as a BMP file ("Salvar gráfico" asks when sArquivo is empty).
    bool SalvaImagem(const TPagina& pagina, const QString& sArquivo = {});
    // The picture into GRAFICOS and the print's preview; the picture's path.
    QString BtnImprimirClick(bool bVisualiza = true);
    // The page's "Configurações": its chart's series dialog (shown modally by the button).
    TFrmSeriesGrafico* CriaConfiguracoes(TPagina& pagina);

private:
    QWidget* montaPagina(TPagina& pg, const char* const nomes[8]);
    void aplicaVisual(const TPagina& pg);
    void desenha(TPagina& pg, SeriesGrafico::TDados dados);
    TDMPrincipal& m_p;
};
