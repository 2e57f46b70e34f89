#pragma once
// Tab "COMPLEMENTARES" of the product register: the group "PESQUISAR PRODUTOS" (search edit,
// finder picture, search grid to drag or double-click from) and the group "LISTA DE PRODUTOS
// COMPLEMENTARES" (the open product's list, a drop target). The work is TComplementares.
#include <QPoint>
#include <QSqlQueryModel>
#include <QTableView>
#include <QWidget>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QSqlQueryModel;
class QToolButton;
class TComplementares;
class TDMPrincipal;

// A grid of products that drags its current row as soon as the mouse moves with a button pressed
// on it (a press alone still selects and double-clicks), or accepts drops coming from another grid.
class TGradeProdutos : public QTableView {
    Q_OBJECT
public:
    explicit TGradeProdutos(QWidget* parent = nullptr);
    bool bArrasta = false;  // presses start a drag
    bool bRecebe = false;   // accepts drops from a grid
    int CodEstAtual() const; // CM_COD_EST of the current row, -1 when none
    void setModel(QAbstractItemModel* modelo) override;

signals:
    void ArrastoIniciado(int iCodEst);
    void Soltou();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    QPoint m_inicio;
    bool m_pressionado = false;
};

// The products of a grid, money and quantities shown "#,##0.00".
class TModeloGradeProdutos : public QSqlQueryModel {
    Q_OBJECT
public:
    using QSqlQueryModel::QSqlQueryModel;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
};

// The product finder in selection mode (bFiltraDestinacao: products for sale only): the product
// chosen, 0 or less when none.
int PesquisaProdutoSelecao(TDMPrincipal& principal, QWidget* pai, bool bFiltraDestinacao);

class TPainelComplementares : public QWidget {
    Q_OBJECT
public:
    TPainelComplementares(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TPainelComplementares() override;

    // The product shown: its list reloaded and the search text cleared (0 or less: none).
    void Carrega(int iCodEst);
    TComplementares& Logica() { return *m_logica; }

    // The register is inserting a new product, not saved yet (unset: never).
    std::function<bool()> ProdutoEmInsercao;
    // The register's own VerificaSalvar, run before a search (unset: nothing pending).
    std::function<bool()> VerificaSalvarRegistro;

    QGroupBox* GrpPesquisa = nullptr;  // "PESQUISAR PRODUTOS"
    QLineEdit* EdtPesqComp = nullptr;
    QToolButton* ImgPesqProdComp = nullptr;
    TGradeProdutos* DBGridBuscaComp = nullptr;
    QSqlQueryModel* QryBuscaComp = nullptr;
    QGroupBox* GrpLista = nullptr;     // "LISTA DE PRODUTOS COMPLEMENTARES"
    TGradeProdutos* DbGridSimilar = nullptr;
    QSqlQueryModel* QryComplementares = nullptr;
    QLabel* LblDica = nullptr;

public slots:
    // Enter in EdtPesqComp with a text: the search.
    void FiltraComplementares();
    void ImgPesqProdCompClick();
    void DBGridBuscaCompDblClick();
    void DbGridSimilarDragDrop();

private:
    void recarregaLista();

    TDMPrincipal& m_p;
    TComplementares* m_logica = nullptr;
    bool m_buscaAberta = false;
};
