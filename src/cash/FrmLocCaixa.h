#pragma once
// "RELAÇÃO DE CAIXAS": every register (automatic and inactive ones too) by description;
// "Selecionar", a double click or Enter chooses the register (property escolha) and closes;
// closing otherwise chooses none. Rules: TLocCaixa.
#include "cash/SelecionarCaixa.h"
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFrmLocCaixa : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmLocCaixa(TDMPrincipal& principal, QWidget* parent = nullptr);

    TLocCaixa Selecao;
    QTableView* DBGrid1 = nullptr;
    QLabel* LblDica = nullptr;
    QPushButton* BtnSelecionar = nullptr;

public slots:
    void BtnSelecionarClick();

public:
    QVariant Escolha() const { return Janelas::Variante(Selecao.Escolha()); }

private:
    TDMPrincipal& m_p;
    QStandardItemModel* m_modelo = nullptr;
};
