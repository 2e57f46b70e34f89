#pragma once
// "EDITAR VALOR DE VENDA DOS PRODUTOS DO XML": after an import, where the shop asks for it, the
// sale value of each imported item typed again; the item's and its product's margin and second
// sale value follow.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TImportaXml;

class TFrmEditaValProd : public QDialog {
    Q_OBJECT
public:
    TFrmEditaValProd(TImportaXml& importacao, QWidget* pai = nullptr);

    QTableWidget* GrdItens = nullptr;
    QGroupBox* PnlNovoValor = nullptr; // "DEFINA O NOVO VALOR DE VENDA DO PRODUTO"
    QLineEdit* EdtNovoValor = nullptr; // "Novo valor:"
    QPushButton* BtnSalvar = nullptr;

public slots:
    void BtnSalvarClick();

private:
    void mostra();
    TImportaXml& m_imp;
};
