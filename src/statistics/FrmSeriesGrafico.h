#pragma once
// A chart's "Configurações": its series listed in drawing order, each one's style (bar, line,
// area, points, pie when it is the only one), colour, title and visibility, and its place in the
// order; every change is applied to the chart at once. English texts, as the chart engine's own
// editor had.
#include "statistics/SeriesGrafico.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TFrmSeriesGrafico : public QDialog {
    Q_OBJECT
public:
    // reaplica redraws the chart from the styles; called after each change.
    TFrmSeriesGrafico(SeriesGrafico::TEstilos& estilos, std::function<void()> reaplica, QWidget* pai = nullptr);

    QListWidget* Lista = nullptr;
    QComboBox* CmbEstilo = nullptr;
    QLineEdit* EdtTitulo = nullptr;
    QPushButton *BtnCor = nullptr, *BtnSobe = nullptr, *BtnDesce = nullptr, *BtnFechar = nullptr;

    void EscolheCor(const QColor& cor); // what "Color..." does once a colour is picked
    void Move(int delta);

private:
    void preenche(int atual);
    void mostraAtual();
    int atual() const;
    SeriesGrafico::TEstilos& m_estilos;
    std::function<void()> m_reaplica;
    bool m_preenchendo = false;
};
