#pragma once
// "PESQUISA DE PRODUTOS <ESC PARA FECHAR> ": the general product finder every document window
// opens to add parts, and registers open to choose one product. The opener sets the options below
// as properties, shows the window modally and takes its choice (context/Escolha.h):
//   - list mode (default): each pick (double click or Enter on a grid, the search edit may hold
//     "qty*" before the code) is added to the list of picks (TProdutoEscolhido), which stands
//     however the window closes (TResposta::Escolhidos); Esc closes.
//   - select mode (bSeleciona): the first pick closes with OK, the product's key the window's
//     choice (an int, 0 for an empty grid).
//   - purchase mode (bEntraNF, a stock entry): each pick also asks the purchase value (TFrmValCmp),
//     kept with the pick; the grids show the purchase price instead of the sale prices.
// Rules and statements: TPesqProdGeral.
#include "products/PesqProdGeral.h"

#include <QByteArray>
#include <QDialog>
#include <QHash>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTableView;
class QTextEdit;
class QToolButton;
class TDMPrincipal;

class TFrmPesqProdGeral : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sPesq MEMBER sPesq)
    Q_PROPERTY(QString sVec MEMBER sVec)
    Q_PROPERTY(int iCodCtrVec MEMBER iCodCtrVec)
    Q_PROPERTY(bool bSeleciona MEMBER bSeleciona)
    Q_PROPERTY(bool bEntraNF MEMBER bEntraNF)
    Q_PROPERTY(bool bFiltraValor MEMBER bFiltraValor)
    Q_PROPERTY(bool bFiltraDestinacao MEMBER bFiltraDestinacao)
    Q_PROPERTY(bool bOrcamento MEMBER bOrcamento)
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmPesqProdGeral(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sPesq;       // initial search text
    QString sVec;        // the document's vehicle: the simple application filter's text
    int iCodCtrVec = 0;  // the document's customer vehicle: the specific application filter's choices
    bool bSeleciona = false;
    bool bEntraNF = false;
    bool bFiltraValor = false;
    bool bFiltraDestinacao = false;
    bool bOrcamento = false;

    // Which grid the photo, location and application panel follow.
    bool bBusca = true;  // the main grid
    bool bEquiv = false; // the equivalents grid
    QString sArquivoFoto; // the picture shown, for the photo viewer
    bool bCarregouGrids = false;   // the saved column layouts were applied
    bool bNaoGuardaPadrao = false; // "Restaurar padrao da grade": the layouts are not saved on close

    // upper band
    QLineEdit* EdtPesq = nullptr;
    QComboBox* CmbTipo = nullptr;
    QCheckBox* ChkEnter = nullptr;
    QCheckBox* ChkInativos = nullptr;
    QComboBox* CmbFabricante = nullptr;
    QComboBox* CmbGrupo = nullptr;
    QComboBox* CmbSubgrupo = nullptr;
    QComboBox* CmbOrdem = nullptr;
    QToolButton* Image5 = nullptr;          // the supplier picker
    QLineEdit* EdtFornecedor = nullptr;
    QToolButton* BtnRemoveFornec = nullptr; // "Remover fornecedor selecionado"
    QPushButton* BtnCadProd = nullptr;      // "Cad. Produtos"
    QLabel* LblIndisponivel = nullptr;
    QLabel* Label8 = nullptr;
    QGroupBox* GrpAplicacaoVeiculo = nullptr; // the vehicle application filters
    class TPainelAplicacaoPesq* PainelAplicacao = nullptr;
    // pages and grids
    QTabWidget* PgcPesquisa = nullptr;
    QTableView* wwDBGrid4 = nullptr;     // main
    QTabWidget* PgcRelacionados = nullptr;
    QTableView* wwDBGrid3 = nullptr;     // similar
    QTableView* wwDBGridComp = nullptr;  // complementary
    QTableView* wwDBGridEquiv = nullptr; // equivalents
    // lower panel
    QGroupBox* GrpLocal = nullptr;
    QLineEdit* EdtLocal = nullptr;
    QGroupBox* GrpAplicacao = nullptr;
    QStackedWidget* PnlAplicacao = nullptr;
    QListWidget* LstAplicacao = nullptr;
    QTextEdit* MemAplicacao = nullptr;
    QLineEdit* EdtLocalEquiv = nullptr;
    QStackedWidget* PnlAplicacaoEquiv = nullptr;
    QListWidget* LstAplicacaoEquiv = nullptr;
    QTextEdit* MemAplicacaoEquiv = nullptr;
    // the tabbed lower panel (setting CM_ABAS_PESQ_PROD)
    QTextEdit* MemAplicacaoSimilar = nullptr;
    QLineEdit* EdtLocalSimilar = nullptr;
    QGroupBox* GrpFoto = nullptr;
    QLabel* ImgFoto = nullptr;
    QLabel* LblAmpliar = nullptr;

    TPesqProdGeral& Logica() { return m_logica; }
    // Select mode: the product chosen, once closed with OK; list mode: the picks.
    QVariant Escolha() const;
    TModeloProdutos& ModeloPrincipal() { return m_principal; }
    TModeloProdutos& ModeloSimilares() { return m_similares; }
    TModeloProdutos& ModeloComplementares() { return m_complementares; }
    TModeloProdutos& ModeloEquivalentes() { return m_equivalentes; }

public slots:
    void Filtra();
    void FiltraEquivalentes();
    void EdtPesqReturn();
    void EdtPesqChange();
    void ChkEnterClick();
    void CmbGrupoChange();
    void Image5Click();
    void BtnRemoveFornecClick();
    void BtnCadProdClick();
    void LblAmpliarClick();
    void GradeDblClick(QTableView* grade);
    // "Restaurar padrao da grade" of the main and equivalents grids (wwDBGrid4) or of the
    // similar grid (wwDBGrid3): after the question the saved layout goes and the window closes.
    void RestauraPadraoClick(const QString& sGrid);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // The grid layouts are saved on every close. In list mode every close is OK: each pick was
    // confirmed as it was made.
    void done(int r) override;

private:
    enum class TSeguida { Principal, Similar, Complementar, Equivalente };
    QTableView* criaGrade(const char* nome, TModeloProdutos& modelo);
    TPesqProdGeral::TFiltro filtro() const;
    void colunas(QTableView* grade);
    // The name a grid's layout is saved under ("wwDBGrid4", "wwDBGrid3Compra" ...); empty for
    // the grids whose layout is not kept.
    QString nomeLayout(QTableView* grade) const;
    class TFrmFuncoes& funcoes();
    void linhaPrincipal();
    void segue(TSeguida grade);
    void atualizaPainel();
    void mostraAplicacoes(int iCodEst, QStackedWidget* pnl, QListWidget* lst, QTextEdit* mem);
    TModeloProdutos& modeloDe(TSeguida g);
    QTableView* gradeDe(TSeguida g);

    TDMPrincipal& m_p;
    TPesqProdGeral m_logica;
    TModeloProdutos m_principal, m_similares, m_complementares, m_equivalentes;
    TSeguida m_seguida = TSeguida::Principal;
    int m_iCodFornec = 0;
    bool m_mostrada = false;
    bool m_bAvisouSubgrupo = false; // the refused entry's notice was given for the click under way
    bool m_bAbas = false;   // the lower panel in tabs (CM_ABAS_PESQ_PROD)
    QWidget* m_pagSimilares = nullptr;
    bool m_bVenda2 = false; // the second sale price is in use (CM_PED_TIP_VAL)
    QHash<QTableView*, QByteArray> m_layout; // a kept grid's columns across its list's reloads
    class TFrmFuncoes* m_funcoes = nullptr;
};
