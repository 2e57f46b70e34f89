#pragma once
// "CADASTRO DE PRODUTOS SIMILARES": the similar list of one product (iCodEst), set by the opener
// before showing it. Products are added from the product grid (button, double click, drag onto
// the similar grid) or from the product finder, and removed with the similar grid's menu. A
// double click on a similar closes the window with OK and leaves that product in iCodEstAbrir,
// for the register to move to.
#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSqlQueryModel;
class QToolButton;
class TCadSimilar;
class TDMPrincipal;
class TGradeProdutos;

#include <QComboBox>

#include <functional>

// A drop-down box that refreshes its items each time it is dropped down.
class TComboRecarrega : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<void()> AoAbrir;
    void showPopup() override;
};

class TFrmCadSimilar : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
    Q_PROPERTY(int iCodTrans MEMBER iCodTrans)
    Q_PROPERTY(int iCodEstAbrir MEMBER iCodEstAbrir)
public:
    TFrmCadSimilar(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmCadSimilar() override;

    int iCodEst = -1;      // the product whose list is edited
    int iCodTrans = -1;    // the product being added
    int iCodEstAbrir = -1; // the similar double-clicked, for the register to open

    TCadSimilar& Logica() { return *m_logica; }

    // group "PRODUTO"
    QGroupBox* GrpProduto = nullptr;
    QLineEdit* EdtDesProd = nullptr;   // "Descrição do Produto"
    QLineEdit* EdtUniDad = nullptr;    // "Unid."
    QLineEdit* EdtCodAut = nullptr;    // "Cód. Loja"
    QLineEdit* EdtCodFor = nullptr;    // "Cód. Fabricante"
    QLineEdit* EdtCodBar = nullptr;    // "Cód. Barras"
    QLineEdit* EdtFabricante = nullptr; // "Fabricante"
    QToolButton* ImgLocProd = nullptr; // chooses another product
    QLabel* LblExplicacao = nullptr;
    // group "PESQUISAR PRODUTOS"
    QGroupBox* GrpPesquisa = nullptr;
    QLineEdit* EdtPesquisa = nullptr;      // "Pesquisa"
    TComboRecarrega* CmbMontadora = nullptr; // "Montadora"
    QComboBox* CmbVeiculo = nullptr;       // "Veículo"
    QPushButton* BtnTodos = nullptr;       // "Todos"
    QToolButton* ImgPesqProd = nullptr;    // the product finder
    QToolButton* ImgAjuda = nullptr;       // the search's help balloon
    TGradeProdutos* DBGridProdutos = nullptr;
    QSqlQueryModel* QryProdutos = nullptr;
    QLabel* LblDica = nullptr;
    QPushButton* BtnInserir = nullptr;     // "Inserir selecionado na lista de SIMILARES"
    // group "LISTA DE SIMILARES"
    QGroupBox* GrpSimilares = nullptr;
    TGradeProdutos* DBGridSimilares = nullptr;
    QSqlQueryModel* QrySimilares = nullptr;
    QMenu* PopSimilares = nullptr;
    QAction* Excluiritemdalista1 = nullptr; // "Excluir item da lista"
    QLabel* LblNota = nullptr;

public slots:
    void Filtra();
    void BtnInserirClick();
    void DBGridProdutosDblClick();
    void DBGridSimilaresDragDrop();
    void ImgPesqProdClick();
    void ImgLocProdClick();
    void ImgAjudaClick();
    void Excluiritemdalista1Click();
    void DBGridSimilaresDblClick();
    void CmbMontadoraChange();
    void CmbVeiculoChange();
    void BtnTodosClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carregaProduto();
    void carregaMontadoras();
    void carregaLista();
    void adiciona(int iCodSim);
    int pesquisaProduto();

    TDMPrincipal& m_p;
    TCadSimilar* m_logica = nullptr;
    bool m_mudandoFiltros = false;
};
