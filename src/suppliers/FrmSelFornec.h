#pragma once
// "SELECIONAR FORNECEDOR": the supplier picker. The opener resets TDMPrincipal::iCodSelFornec
// and sFornec, optionally sets iCodNaoMostra (a supplier never listed), shows it modally and reads
// them after an OK; any other close picked nothing. The list is filtered when shown and on every
// change of the search text.
#include <QDialog>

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
public:
    TFrmSelFornec(TDMPrincipal& principal, QWidget* parent = nullptr);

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
    // Hands back the current row and closes with OK; false with an empty grid.
    bool escolhe();
    TDMPrincipal& m_p;
};
