#pragma once
// "RELAÇÃO DE CAIXAS": every register (automatic and inactive ones too) by description;
// "Selecionar", a double click or Enter hands the register back in iCodCxaLoc and closes. The
// opener sets iCodCxaLoc to -1 first; closing without a choice leaves -1. Rules: TLocCaixa.
#include "cash/SelecionarCaixa.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFrmLocCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TFrmLocCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);

    TLocCaixa Selecao;
    QTableView* DBGrid1 = nullptr;
    QLabel* LblDica = nullptr;
    QPushButton* BtnSelecionar = nullptr;

public slots:
    void BtnSelecionarClick();
    void done(int r) override;

private:
    TDMPrincipal& m_p;
    QStandardItemModel* m_modelo = nullptr;
};
