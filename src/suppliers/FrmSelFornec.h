#pragma once
// "SELECIONAR FORNECEDOR": the supplier picker. Its choice (context/Escolha.h) is a
// TFornecedorEscolhido, which TFornecedores::Escolhe answers the opener; iCodNaoMostra names a
// supplier never listed. The list is filtered when shown and on every change of the search text.
#include "suppliers/Fornecedores.h"

#include <QDialog>
#include <QVariant>

#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSqlQueryModel;
class QTableView;
class TDMPrincipal;

class TFrmSelFornec : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodNaoMostra MEMBER iCodNaoMostra)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    TFrmSelFornec(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The supplier chosen; empty until then.
    QVariant Escolha() const;

    int iCodNaoMostra = 0;

    QLineEdit* EdtPesquisa = nullptr;   // "Razão Social, fantasia ou CNPJ:", in capitals
    QRadioButton* RdbTem = nullptr;     // "Tem"
    QRadioButton* RdbComeca = nullptr;  // "Começa com"
    QTableView* DBGridFornec = nullptr;
    QSqlQueryModel* QryFornec = nullptr;
    QPushButton* BtnSelecionar = nullptr; // "Selecionar"
    QPushButton* BtnCadastrar = nullptr;  // "Cadastrar"
    QMenu* PopupMenu1 = nullptr;
    QAction* Selecionar1 = nullptr;    // "Selecionar"
    QAction* AbrirCadastro1 = nullptr; // "Abrir Cadastro"
    QLabel* LblDica = nullptr;

    // The name asked by the quick registration (input box "Razão social"); a null text when
    // cancelled. Replaceable where no one types.
    std::function<QString()> PedeRazaoSocial;

public slots:
    void Filtra();
    void EdtPesquisaChange() { Filtra(); }
    void BtnSelecionarClick();
    void DBGridFornecDblClick();
    void AbrirCadastroClick();
    void BtnCadastrarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Keeps the current row as the choice and closes with OK; false with an empty grid.
    bool escolhe();
    // Keeps the supplier with that code as the choice and closes with OK; nothing when it is gone.
    void escolheCodigo(int iCodFor);
    TDMPrincipal& m_p;
    std::optional<TFornecedorEscolhido> m_escolha;
};
