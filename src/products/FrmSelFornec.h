#pragma once
// "SELECIONAR FORNECEDOR": the supplier picker. The opener resets TDMPrincipal::iCodSelFornec
// and sFornec, shows it modally and reads them after an OK; any other close picked nothing.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class TFrmSelFornec : public QDialog {
    Q_OBJECT
public:
    TFrmSelFornec(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLineEdit* EdtPesquisa = nullptr;
    QTableView* DBGridFornec = nullptr;
    QSqlQueryModel* QryFornec = nullptr;
    QPushButton* BtnSelecionar = nullptr; // "Selecionar"
    QPushButton* BtnCancelar = nullptr;   // "Cancelar"

public slots:
    void EdtPesquisaChange();
    void BtnSelecionarClick();
    void DBGridFornecDblClick();

private:
    TDMPrincipal& m_p;
};
