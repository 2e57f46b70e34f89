#pragma once
// "SELECIONAR DIA DE CAIXA": the cash days of a period (or all, "Sem Período") of one register or
// all. "Selecionar", a double click or Enter on the grid leaves the chosen day in iCodDiaSel and
// closes; closing without a choice leaves iCodDiaSel as the opener set it (-1). An empty list
// says "Nenhum dia de caixa para ser selecionado." and stays open.
#include <QDialog>

#include "cash/ExtratoCaixa.h"

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;
class TGrupoCaixa;
class TGrupoPeriodo;

class TFrmSelDiaDeCaixa : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodDiaSel MEMBER iCodDiaSel)
public:
    explicit TFrmSelDiaDeCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);

    int iCodDiaSel = -1;

    TGrupoPeriodo* GrpPeriodo = nullptr;
    TGrupoCaixa* GrpCaixa = nullptr;
    QTableView* DBGrid1 = nullptr;
    QLabel* LblDica = nullptr;
    QPushButton* BtnSelecionar = nullptr;

public slots:
    void Filtra();
    void BtnSelecionarClick();

protected:
    void showEvent(class QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    QStandardItemModel* m_modelo = nullptr;
    QList<TDiaDeCaixa> m_dias;
};
