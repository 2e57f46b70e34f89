#pragma once
// "CURVA ABC" (CurvaABC): the limits A, B, C kept with the window's settings and changed in
// "ENQUADRAMENTO CURVA ABC" (TFrmEnquadramentoABC), the period, the coloured list on
// "PRODUTOS", the cumulative curve on "GRÁFICO", the print (TFrmDMCurvaABC) and CSV.
#include "statistics/CurvaABC.h"

#include <QDialog>

class QChartView;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTabWidget;
class TDMPrincipal;
class TGrupoPeriodo;

class TFrmCurvaABC : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCurvaABC(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmCurvaABC() override;

    QLineEdit *EdtA = nullptr, *EdtB = nullptr, *EdtC = nullptr;
    QPushButton *ImgAltDesc = nullptr, *BtnMesAnt = nullptr, *BtnMesProx = nullptr, *Btn6Meses = nullptr, *Btn12Meses = nullptr,
                *BtnImprimir = nullptr, *BtnSalvaEmCSV = nullptr;
    TGrupoPeriodo* Periodo = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTableView* DbgridProd = nullptr;
    QChartView* DbChart1 = nullptr;

    const CurvaABC::TResultado& Resultado() const { return m_resultado; }
    // False when the limits were refused (the list stays as it was).
    bool Filtra();
    // The limits dialog with the answers it would get (empty: shown to the user).
    void ChamaEnquadramento();
    void MudaMes(int iMeses);
    void UltimosMeses(int iMeses);
    void BtnImprimirClick();

protected:
    // A double click on a limit opens the limits dialog.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDMPrincipal& m_p;
    QStandardItemModel* m_modelo = nullptr;
    CurvaABC::TResultado m_resultado;
};

class TFrmEnquadramentoABC : public QDialog {
    Q_OBJECT
public:
    explicit TFrmEnquadramentoABC(TDMPrincipal& principal, QWidget* pai = nullptr);
    QLineEdit *EdtA = nullptr, *EdtB = nullptr, *EdtC = nullptr;
    QPushButton *cxButton1 = nullptr, *cxButton2 = nullptr;
    // "Ok": the checks; accepted only when they pass.
    bool cxButton2Click();
    // "Padrão do sistema".
    void cxButton1Click();
    // Esc and Alt+F4 only tell how to leave.
    void reject() override;

private:
    TDMPrincipal& m_p;
};
