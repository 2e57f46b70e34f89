#pragma once
// "EXTRATO DE CAIXA": the statement of one cash day (ExtratoCaixa::Extrato), chosen in
// TFrmSelDiaDeCaixa half a second after the window shows and again from the search image. No day
// chosen asks "Necessário selecionar um dia de caixa. Deseja selecionar agora?": Yes shows the
// chooser again after half a second, No closes the window. A negative "Valor R$" shows in red.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;
class TDMPrincipal;

class TFrmExtratoCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmExtratoCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);

    QGroupBox* GrpCaixaDia = nullptr;
    QToolButton* ImgPesquisaDia = nullptr;
    QLineEdit* EdtCaixaDia = nullptr;
    QTableView* DBGrid1 = nullptr;
    QTimer* TimerSelecao = nullptr;

    int iCodDia = -1; // the day shown

    // Shows the statement of that day and its line above the grid.
    void MostraExtrato(int iCodDiaCxa);

public slots:
    // The chooser, then the statement or the question.
    void SelecionaDia();

protected:
    void showEvent(class QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    QStandardItemModel* m_modelo = nullptr;
};
