#pragma once
// "LOCALIZAR VALE-COMPRA": the vouchers by number, filtered by a text (name, number or CPF/CNPJ,
// matched as plain text) and by status ("Emitidos" at first). "Selecionar", a double click or
// Enter on the grid makes the voucher the window's choice (property escolha, a TValeCompra) and
// closes with OK; any status may be chosen. Rules: TLocValeCompra.
#include "invoicing/ValeCompra.h"
#include "context/Escolha.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

class TFrmLocValeCompra : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmLocValeCompra(TDMPrincipal& principal, QWidget* parent = nullptr);

    QVariant Escolha() const { return Janelas::Variante(m_loc.Escolha()); }

    QLineEdit* EdtPesquisa = nullptr;
    QRadioButton* RbTodos = nullptr;
    QRadioButton* RbEmitidos = nullptr;
    QRadioButton* RbUtilizados = nullptr;
    QRadioButton* RbCancelados = nullptr;
    QTableView* DBGrid1 = nullptr;
    QPushButton* BtnSelecionar = nullptr;

    // The vouchers in the grid, in its order.
    const QList<TValeCompra>& Vales() const { return m_vales; }

public slots:
    void Pesquisa();
    void BtnSelecionarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    TLocValeCompra m_loc;
    QList<TValeCompra> m_vales;
    QStandardItemModel* m_modelo = nullptr;
};
