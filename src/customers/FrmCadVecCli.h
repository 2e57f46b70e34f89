#pragma once
// "CADASTRO DE VEÍCULOS DO CLIENTE": one customer's vehicles, with the customer's name and
// document above them; new and changed vehicles go through TFrmNovoCadVecCli.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class TFrmCadVecCli : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
public:
    explicit TFrmCadVecCli(TDMPrincipal& principal, QWidget* pai = nullptr);

    int iCodCli = -1; // set by the opener

    QLineEdit* EdtRazSoc = nullptr;   // "Razão social / Nome"
    QLineEdit* EdtCnpjCpf = nullptr;  // "CNPJ / CPF"
    QLineEdit* EdtFantasia = nullptr; // "Fantasia / Apelido"
    QTableView* DBGridVecCli = nullptr;
    QSqlQueryModel* QryVecCli = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnAlterar = nullptr;
    QPushButton* BtnCadVeiculos = nullptr; // "Cad. Veículos"
    QPushButton* BtnCadCliente = nullptr;  // "Cadastro do Cliente"

    int CodCtrAtual() const; // 0 when the list is empty

public slots:
    void FormShow();
    void BtnNovoClick();
    void BtnAlterarClick();
    void BtnCadVeiculosClick();
    void BtnCadClienteClick();
    void DBGridVecCliDblClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carregaCliente();
    void carregaLista();
    void abreVeiculo(int iCodCtr);

    TDMPrincipal& m_p;
    bool m_mostrada = false;
};
