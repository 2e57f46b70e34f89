#pragma once
// The "&Produtos" page of the order window: the order's product lines in the free grid (Dbgridpecas,
// lines typed in the grid with look-up cells for the code and the description) or, when the settings
// allow only registered products (CM_PEC_EST), in the stock-only grid (DbGridEstoque, lines come from
// the search box only). Above them the search box "QTDE * CODIGO", the code kind of the code cell, the
// order's price table and "Ocultar Vendedor". Every rule is TPecOs's: the page turns keys, edits, picks
// and menu items into its calls and shows the lines again afterwards.
#include "orders/PecOs.h"
#include "ui/FrmCadastro.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class TDMPrincipal;
class TModeloConsulta;
class TOs;

// The lines as a grid shows them: the stored lines, the line being edited as typed, and in the free grid
// one more row at the end where a new line is typed. A cell typed puts its line in edit (a new line on
// the last row) and hands the value to TPecOs.
class TModeloPecasOs : public QAbstractTableModel {
    Q_OBJECT
public:
    // The product key picked in a look-up cell (setData with this role chooses the product).
    static constexpr int PapelProduto = Qt::UserRole + 1;
    static constexpr int PapelStatus = Qt::UserRole + 2; // the line's stock-request status

    TModeloPecasOs(TPecOs& pecas, bool bLivre, QObject* pai = nullptr);
    static const QStringList& Campos(); // the columns' fields, in grid order
    static int ColunaDe(const QString& sCampo) { return Campos().indexOf(sCampo); }

    bool bAltQtd = true;    // the stock-only grid edits the quantity (right 82)
    bool bAltValor = true;  // and the unit value (right 81)
    bool bLinhaNova = true; // the free grid's last row for a new line (an order is shown)

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;

    // The stored line of a row, -1 for the row of a new line.
    int ChaveDe(int iLinha) const;
    // The row a line stands on (the last row for a new line), -1 when it is not shown.
    int LinhaDe(int iCodPos) const;
    // Before a look-up list drops down on a row: its line in edit (a new one on the last row).
    bool PreparaLista(int iLinha);
    // The lines were read again or changed: shown afresh.
    void Atualiza();

signals:
    // A cell's edit was refused by TPecOs (its notice given).
    void recusou();
    // A product picked in a look-up cell was stored (or refused).
    void escolheu(bool bSalvo);

private:
    QVariant valor(int iLinha, const QString& sCampo) const;
    bool linhaEmEdicao(int iLinha) const;
    bool poeEmEdicao(int iLinha);

    TPecOs& m_pc;
    bool m_livre;
};

// A look-up cell of the free grid: an editable box whose list is the products starting with the text
// typed, read again on each key; a row chosen hands its product key to the model.
// The seller cell: its list drops down only after AntesDaLista agreed.
class TCaixaVendedor : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<bool()> AntesDaLista;
    void showPopup() override;
};

class TCaixaBuscaProduto : public QComboBox {
    Q_OBJECT
public:
    TCaixaBuscaProduto(TPecOs& pecas, bool bDescricao, QWidget* pai = nullptr);
    TModeloConsulta* Lista() const { return m_lista; }
    // Reads the list for the text as the box holds it and puts the text back.
    void Busca(const QString& sTexto);
    std::function<bool()> AntesDaLista; // the line made ready; false stops the list
    int iCodEstEscolhido = -1;
    std::function<QString()> TipoCodigo; // the code kind chosen in CmbPesquisa
    void showPopup() override;

signals:
    void escolhido();

private:
    void escolhe(const QVariant& iCodEst);

    TPecOs& m_pc;
    bool m_descricao;
    TModeloConsulta* m_lista = nullptr;
    class QCompleter* m_completa = nullptr;
};

// The cells' editors: the look-up boxes (Dblkcod, Dblookcmbpcos), the seller box, plain text for the
// rest; the quantity cell painted by the line's stock request.
class TDelegadoPecasOs : public QStyledItemDelegate {
    Q_OBJECT
public:
    TDelegadoPecasOs(TPecOs& pecas, bool bLivre, QObject* pai = nullptr);
    std::function<QString()> TipoCodigo;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    TPecOs& m_pc;
    bool m_livre;
};

// The grids: Enter in a cell (typing or not) is told, so the page saves from the quantity and unit-value
// columns.
class TGradePecasOs : public TGradeCadastro {
    Q_OBJECT
public:
    explicit TGradePecasOs(QWidget* pai = nullptr) : TGradeCadastro(pai) {}
signals:
    void enter(const QModelIndex& indice);
    void teclaSemLinhas(); // a key while the grid holds no line
protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class TAbaPecasOs : public QWidget {
    Q_OBJECT
public:
    TAbaPecasOs(TDMPrincipal& principal, TOs& os, QWidget* pai = nullptr);
    ~TAbaPecasOs() override;

    TPecOs& Logica() { return m_pc; }
    void Recarrega();
    void FocaPesquisa();
    void PesquisaGeral();
    bool SaiDaGrade();
    // "DbCmbValores", "CmbPesquisa" and "ChkOculta" of "FrmOS", kept between runs; a budget's
    // "CmbPesquisa" and "ChkOculta" of "FrmNovoSvOrc".
    void LeConfiguracoes();
    void GravaConfiguracoes();

    bool bPcEstq = false; // CM_PEC_EST: the stock-only grid is the one shown

    QLabel* LblPesq = nullptr;         // "<F11> Pesquisar:"
    QLineEdit* EdtPesq = nullptr;      // "QTDE * CODIGO"
    QLabel* LblPesquisa = nullptr;     // "Pesquisar na grade por código de:"
    QComboBox* CmbPesquisa = nullptr;  // "Loja", "Fabricante", "Montadora"
    QLabel* LblValores = nullptr;      // "Valor:"
    QComboBox* DbCmbValores = nullptr; // "Venda" (N), "Venda 2" (S): the order's CM_TIP_VRJ
    QCheckBox* ChkOculta = nullptr;    // "Ocultar Vendedor"
    TGradePecasOs* Dbgridpecas = nullptr;
    TGradePecasOs* DbGridEstoque = nullptr;
    QLabel* LblLocalizacao = nullptr; // the current line's stock location
    QMenu* PopupPecas = nullptr;
    QAction* AlterarQuantidade = nullptr;
    QAction* AlterarValorUnitario = nullptr;
    QAction* Excluirprodutoselecionado = nullptr;
    QAction* Detalharprodutos = nullptr;
    QAction* Localizacaonoestoque = nullptr;

    // The grid shown and its model.
    TGradePecasOs* Grade() const { return bPcEstq ? DbGridEstoque : Dbgridpecas; }
    TModeloPecasOs* Modelo() const { return m_modelo; }

signals:
    void alterou();
    void pedeFocoNumero();

public slots:
    void EdtPesqReturnPressed();
    void EdtPesqEnter();
    void DbCmbValoresChange(int iIndice);
    void ChkOcultaClick();
    void GradeEnter();    // the grid got the focus
    void GradeKeyPress(); // stock-only grid: a key while it has no line
    void GradeDblClick(); // stock-only grid: double click
    void GradeEnterKey(const QModelIndex& indice);
    void GradeColExit(const QModelIndex& atual, const QModelIndex& anterior);
    void GradeContextPopup(const QPoint& pos);
    void AlterarQuantidadeClick();
    void AlterarValorUnitarioClick();
    void ExcluirprodutoselecionadoClick();
    void DetalharprodutosClick();
    void LocalizacaonoestoqueClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int chaveAtual() const;
    void mostra(); // the lines again, the current line kept where it can be
    void mostraEm(int iCodPos, int iColuna);
    void aposAcao(bool bAlterou = true);
    void comando(const std::function<bool()>& acao);
    void focaRecusa(); // where TPecOs sent the focus after a refusal
    void mostraValores();
    void mostraLocalizacao();
    void focoMudou(QWidget* antes, QWidget* agora);

    TDMPrincipal& m_p;
    TOs& m_os;
    TPecOs m_pc;
    TModeloPecasOs* m_modelo = nullptr;
    bool m_localAuto = false; // CM_TIP_LOCAL "AT"
    bool m_ocupado = false;   // a call of the logic is running (its notices move the focus)
    bool m_mostrando = false;
    bool m_ligouPrecos = false; // the order's repricing hook is this page's
};
