#pragma once
// Tab "FORNECEDORES" of the product register: the group "RELAÇÃO DE CÓDIGOS DO PRODUTO NOS
// FORNECEDORES" with the in-place grid of the product's supplier codes (TCodigosFornec) and its
// buttons. The register embeds it, tells it which product it shows and asks it before leaving.
#include <QHash>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QStyledItemDelegate>
#include <QWidget>

#include "ui/FrmCadastro.h"

#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class TCadastro;
class TCodigosFornec;
class TDMPrincipal;

// The rows of a product's small list: columns shown through their own text (a name looked up, a
// value formatted) and only the named columns typed into. Shared by the product register's lists.
class TModeloListaProduto : public TModeloCadastro {
    Q_OBJECT
public:
    TModeloListaProduto(TCadastro& cadastro, QList<TColunaCadastro> colunas, QStringList editaveis, QObject* parent = nullptr);
    // The text of a column at a row; unset columns show the stored value.
    QHash<QString, std::function<QString(int linha)>> Texto;
    // What a typed text becomes before it is stored (for the column named).
    QHash<QString, std::function<QVariant(const QVariant&)>> Converte;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QString CampoDa(int coluna) const;
    // Keeps the grid's current row and the list's current row together, and runs ajusta (the
    // buttons' states) whenever the list's state changes.
    void LigaGrade(class TGradeCadastro* grade, std::function<void()> ajusta);
    // Shows the list's current row in the grid, at that column, with the focus.
    void FocaAtual(TGradeCadastro* grade, int coluna = 0);

private:
    TCadastro& m_cadastro;
    QList<TColunaCadastro> m_colunas;
    QStringList m_editaveis;
};

// The editor of a list cell: a length limit, a to z typed as capitals, or a fixed choice.
class TDelegadoLista : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int iTamanho = 0;            // at most so many characters (0: no limit)
    bool bMaiusculasAZ = false;  // a to z become A to Z as typed
    bool bMaiusculas = false;    // every letter becomes a capital as typed
    QStringList itens;           // a drop-down list of these texts instead of a text edit
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;
};

class TPainelCodigosFornec : public QWidget {
    Q_OBJECT
public:
    TPainelCodigosFornec(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The product shown (0 or less: none; the list is empty and takes no rows).
    void Carrega(int iCodEst);
    bool Pendente() const;
    // Asks "Deseja salvar as alterações no cadastro de códigos de fornecedor do produto?" while a
    // row is pending: Yes saves (false when it stays pending), No cancels.
    bool VerificaSalvar();
    TCodigosFornec& Logica() { return *m_logica; }

    // The register is inserting a new product, not saved yet (unset: never).
    std::function<bool()> ProdutoEmInsercao;

    QGroupBox* GrpCodsFor = nullptr; // "RELAÇÃO DE CÓDIGOS DO PRODUTO NOS FORNECEDORES"
    TGradeCadastro* DbGridCodsFor = nullptr;
    TModeloListaProduto* QryCodsFor = nullptr;
    QPushButton* btnNovoCodfor = nullptr;    // "Novo"
    QPushButton* btnSalvarCodFor = nullptr;  // "Salvar"
    QPushButton* btnCancelCodFor = nullptr;  // "Cancelar"
    QPushButton* btnAltForCodfor = nullptr;  // "Alterar Fornecedor"
    QPushButton* BtnApagarCodfor = nullptr;  // "Apagar"
    QLabel* LblUltimaCompra = nullptr;       // the fixed text about XML imports
    QMenu* PopGradeFornec = nullptr;
    QAction* MenuItem6 = nullptr;            // "Alterar Valor"

signals:
    // A refused save wants the panel seen: the register shows its tab.
    void PedeFoco();

public slots:
    void btnNovoCodforClick();
    void btnSalvarCodForClick();
    void btnCancelCodForClick();
    void btnAltForCodforClick();
    void BtnApagarCodforClick();
    void MenuItem6Click();
    void DbGridCodsForDblClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ajustaBotoes();
    void focaRecusa();

    TDMPrincipal& m_p;
    TCodigosFornec* m_logica = nullptr;
};
