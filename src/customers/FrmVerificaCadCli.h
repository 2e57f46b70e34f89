#pragma once
// "VERIFICAR CADASTRO DE CLIENTES REPETIDOS": before a new customer is registered, a look for an
// existing record of the same name, CPF/CNPJ or vehicle plate. Its choice (context/Escolha.h) is
// the outcome, a TVerificacaoCadCli, read by the register.
#include "customers/VerificaCadCli.h"

#include <QDialog>
#include <QVariant>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class TFrmVerificaCadCli : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmVerificaCadCli(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The outcome chosen; empty until then.
    QVariant Escolha() const;

    QLabel* LblExplicacao = nullptr;
    QLineEdit* EdtCliente = nullptr;
    QRadioButton* RdbComecaCom = nullptr;
    QRadioButton* RdbTem = nullptr;
    QPushButton* BtnVerificar = nullptr;
    QLineEdit* EdtCPF = nullptr;
    QLineEdit* EdtPlaca = nullptr;
    // The result signs: free and taken, for the CPF/CNPJ and for the plate.
    QLabel* ImgCPFLivre = nullptr;
    QLabel* ImgCPFCadastrado = nullptr;
    QLabel* ImgPlacaLivre = nullptr;
    QLabel* ImgPlacaCadastrada = nullptr;
    QTableView* DbGridClientes = nullptr;
    QSqlQueryModel* QryClientes = nullptr;
    QPushButton* BtnAbrirSelecionado = nullptr;
    QPushButton* BtnCadastrarNovo = nullptr;

public slots:
    void EdtClienteEnter();
    void BtnVerificarClick();
    void EdtCPFEnter();
    void EdtPlacaEnter();
    void ImgCPFCadastradoClick();
    void ImgPlacaCadastradaClick();
    void BtnAbrirSelecionadoClick();
    void BtnCadastrarNovoClick();

protected:
    bool eventFilter(QObject* o, class QEvent* e) override;

private:
    void pesquisaNome();
    void confere(bool bPlaca); // by CPF/CNPJ or by plate
    TDMPrincipal& m_p;
    std::optional<TVerificacaoCadCli> m_escolha;
};
