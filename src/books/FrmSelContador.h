#pragma once
// "SELECIONAR CONTADOR": the accountants with their "Usar" mark, toggled by one click; "Novo" and
// "Alterar" open "CADASTRO DE CONTADOR".
#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTableView;
class TDMPrincipal;

class TFrmSelContador : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelContador(TDMPrincipal& principal, QWidget* pai = nullptr);

    QTableView* DbgridContador = nullptr;
    QPushButton *BtnNovo = nullptr, *btnAlterar = nullptr;

    void FormShow();
    // A click on a row: its "Usar" mark turned over (marking clears the others).
    void DbgridContadorMouseUp(int iLinha);
    void BtnNovoClick();
    void btnAlterarClick();
    int Linhas() const;

private:
    TDMPrincipal& m_p;
    QStandardItemModel* m_modelo = nullptr;
};
