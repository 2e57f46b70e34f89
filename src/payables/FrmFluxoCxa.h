#pragma once
// "FLUXO DO CAIXA" of the older account model (TFrmFluxoCxa), opened by Alt+F from the cash flow:
// a criterion changed shows the load panel; "Carregar Grade" loads the list, the totals and the
// balances. The work is TFluxoCxa's.
#include "payables/FluxoCxa.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;
class TGrupoPeriodo;

class TFrmFluxoCxa : public QDialog {
    Q_OBJECT
public:
    TFrmFluxoCxa(TDMPrincipal& principal, QWidget* pai = nullptr);
    TFluxoCxa Logica;

    TGrupoPeriodo* Periodo = nullptr;
    QComboBox* CmbFiltro = nullptr; // "FLUXO", "PREVISÃO"
    QRadioButton *Radiotdas = nullptr, *RadioDesp = nullptr, *RadioReceb = nullptr;
    QComboBox *CmbDescr = nullptr, *CmbRefer = nullptr, *CmbBco = nullptr;
    QLineEdit *EdtReceitas = nullptr, *EdtDespesas = nullptr, *EdtTot = nullptr;
    QLineEdit *EdtSaldoini = nullptr, *EdtSaldofim = nullptr, *EdtSaldoAtu = nullptr;
    QLabel* lblBanco = nullptr;
    QTableWidget* wwDBGrid1 = nullptr;
    QWidget* Pnlfiltra = nullptr;
    QPushButton* cxButton1 = nullptr; // "Carregar Grade"
    QPushButton* Btnimprimir = nullptr;
    QPushButton* BtnSalvaEmCSV = nullptr;
    QPushButton* BitBtn2 = nullptr; // "Calculadora"
    std::function<QString()> PedeCaminhoCSV;

    // The criteria as the boxes hold them now.
    TFluxoCxa::TFiltro Filtro() const;
    const TFluxoCxa::TCarga& Carga() const { return m_carga; }
    bool Carregada() const { return m_bCarregada; }

public slots:
    void Filtra();  // the load panel over the list, which stays as it was
    void Filtra2(); // "Carregar Grade"
    void ImpHorizontal();
    void ImpVertical();
    void BtnSalvaEmCSVClick();
    void BitBtn2Click();

private:
    void imprime(bool bHorizontal);
    TDMPrincipal& m_p;
    TFluxoCxa::TCarga m_carga;
    bool m_bCarregada = false;
    QString m_sOrdem = QStringLiteral("DATA");
};
