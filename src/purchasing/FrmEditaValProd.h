#pragma once
// "EDITAR VALOR DE VENDA DOS PRODUTOS DO XML": after an import, where the shop asks for it, the
// sale value of each imported item's product, as the import left it, typed again; the item's and
// its product's margin and second sale value follow. The second sale value and its discount show
// only where the shop uses them.
#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TImportaXml;
struct TItemXml;
struct TPrecosProdXml;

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
    // The prices the row shows: its product's, or the item's own while it has no product.
    TPrecosProdXml precos(const TItemXml& it);
    TImportaXml& m_imp;
};
