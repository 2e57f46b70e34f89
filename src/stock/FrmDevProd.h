#pragma once
// "DEVOLUÇÃO DE PRODUTOS PARA O FORNECEDOR": the returns of goods to suppliers (upper grid, with
// its filters) and the lines of the current one (lower grid). Lines come from the product
// search box, from "Incluir item não cadastrado", or, with a whole new return, from a purchase
// entry's NF-e XML ("Com base em uma entrada"). The rules are TDevolucoes' (Devolucoes.h).
// "VALOR DE DEVOLUÇÃO" (TFrmValDev) is the small prompt of a line's unit value.
#include "core/Dinheiro.h"
#include "products/ProdutoEscolhido.h"
#include "stock/Devolucoes.h"
#include "suppliers/Fornecedores.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QToolButton;
class TDMPrincipal;

class TFrmValDev : public QDialog {
    Q_OBJECT
public:
    TFrmValDev(TDMPrincipal& principal, double dProposto, QWidget* pai = nullptr);
    QLineEdit* EdtValor = nullptr;
    double dValorCmp = 0; // the value taken by Enter, cut (not rounded) to two decimals
    // Enter: refuses an empty or non-numeric text with its notice, otherwise accepts.
    void Confirma();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
};

class TFrmDevProd : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDevProd(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sQtdInseri;    // the quantity typed in the shared prompt
    double dValorCmp = 0;  // the unit value of the line being added
    bool bNaGradeNF = false;

    QToolButton* BtnAdicionar = nullptr; // "Adicionar Devolução": "Manual", "Com base em uma entrada"
    QAction* ActManual = nullptr;
    QAction* ActComBase = nullptr;
    QPushButton* BtnDocDev = nullptr;       // "Doc. Devolução (NFE - DANFE)  "
    QPushButton* BtnNaoCadastrado = nullptr; // "Incluir item não cadastrado"
    QLineEdit* EdtPesquisa = nullptr;
    QLineEdit* EdtNumDev = nullptr;
    QRadioButton* RbComeca = nullptr;
    QRadioButton* RbTem = nullptr;
    QComboBox* CbStatus = nullptr;
    QPushButton* BtnStatus = nullptr; // "..."
    QDateEdit* DtInicio = nullptr;
    QDateEdit* DtTermino = nullptr;
    QCheckBox* ChkSemFiltro = nullptr;
    QTableWidget* GradeDev = nullptr;
    QTableWidget* GradeItens = nullptr;
    QLabel* LblQtde = nullptr;
    QLabel* LblNumDev = nullptr;
    QLineEdit* EdtTotal = nullptr;
    QAction* ActApagarDev = nullptr;
    QAction* ActExcluirItem = nullptr;

    // What the window asks through other windows; tests answer them directly.
    TEscolheFornecedor EscolheFornecedor;                 // supplier picker: the supplier chosen
    std::function<bool(double dProposto)> PedeValor;      // TFrmValDev: true with dValorCmp set
    std::function<bool(QString& sDescricao)> PedeDescricao; // "Incluir produto"

    const QList<Devolucoes::TCabecalho>& Devolucoes() const { return m_devs; }
    int DevAtual() const; // key of the current return, -1 when none (or a new one not saved)
    // The current return is bound by its NF-e (TDevolucoes): it is only shown, its status aside.
    bool DevAtualPresa() const;

    void FiltraNf();
    void NovaDevolucao();              // "Manual"
    void ComBaseEmEntrada();           // "Com base em uma entrada"
    void Pesquisa();                   // Enter in the search box
    void AddItemLista(const QList<TProdutoEscolhido>& escolhidos); // the finder's picks, with their values
    void IncluiNaoCadastrado();
    void SelecionaFornecedor();        // double click, F2 or a key in "Fornecedor"
    void EscolheStatus(int linha, const QString& sStatus);
    void ApagaDevolucao();
    void ExcluiItem();
    void DocDevolucao();
    void AbreStatus();
    // Saves the new or changed return row; false when refused (the row keeps its values).
    bool SalvaDevolucao();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void mostraDevolucoes(int iCodPosiciona);
    void mostraItens();
    void devEditada(int linha, int coluna);
    void itemEditado(int linha, int coluna);
    void atualizaTotal();
    bool atualizaSePresa();
    void preencheStatusFiltro();
    bool configuracaoNFe();
    Devolucoes::TFiltro filtro() const;

    TDMPrincipal& m_p;
    TDevolucoes m_dev;
    QList<Devolucoes::TCabecalho> m_devs;
    QList<Devolucoes::TLinha> m_itens;
    bool m_preenchendo = false;
    bool m_nova = false; // row 0 is a new return not saved yet
    bool m_devAlterada = false;
};
