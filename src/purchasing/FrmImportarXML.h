#pragma once
// "LEITURA DE ARQUIVO XML (NF-e)": the four-page wizard that turns a supplier's NF-e XML into a
// purchase entry. Settings and file (by path or by the DANFE barcode's key), the invoice's data,
// the sender and its supplier in the register, the staged products with their correspondents,
// then "Concluir". The pages are reached only through "Avançar" and "Anterior". The work is
// TImportaXml's, and the products page's edits TProdutosXml's (its widgets in
// FrmImportarXMLProdutos.cpp); the opener (the entries list, the orders control) sets bComparaPedido and
// iCodPedido when the import starts from a purchase order.
#include "purchasing/ImportaXml.h"
#include "purchasing/ProdutosXml.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDMPrincipal;
class TEditValor;

class TFrmImportarXML : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bComparaPedido MEMBER bComparaPedido)
    Q_PROPERTY(int iCodPedido MEMBER iCodPedido)
    Q_PROPERTY(bool bImportou MEMBER bImportou)
public:
    explicit TFrmImportarXML(TDMPrincipal& principal, QWidget* pai = nullptr);
    ~TFrmImportarXML() override;

    bool bComparaPedido = false;
    int iCodPedido = -1;
    bool bImportou = false; // an entry was written
    int iPagina = 0;

    // The DANFE barcode read by the scanner; a test answers it. Empty: cancelled.
    std::function<QString()> pedeCodigoBarras;

    TImportaXml& Logica() { return *m_imp; }
    TProdutosXml& Produtos() { return *m_prod; }

    QTabWidget* cxPageControl1 = nullptr;
    // Settings.
    QComboBox* CmbCodProd = nullptr;
    QLabel* LblCodProdUnico = nullptr;
    QComboBox* CmbCadCodProd = nullptr;
    QComboBox* CmbUsaEmi = nullptr;
    QCheckBox* ChkAtuCmp = nullptr;
    QCheckBox* ChkManValVnd = nullptr;
    QCheckBox* ChkEmbutir = nullptr;
    QCheckBox* ChkIpi = nullptr;
    QLineEdit* EdtDirCodBar = nullptr;
    QPushButton* BtnDirCodBar = nullptr;
    QPushButton* BtnSalvarCfg = nullptr;
    QLineEdit* EdtCaminho = nullptr;
    QPushButton* BtnAbrir = nullptr;
    QPushButton* BtnCodBarras = nullptr;
    QPushButton* BtnProc = nullptr;
    QPushButton* BtnInstrucoes = nullptr; // "Instruções": the maker's help pages
    QMenu* PopInstrucoes = nullptr;
    // Invoice.
    QLineEdit* EdtChave = nullptr;
    QLineEdit* EdtModelo = nullptr;
    QLineEdit* EdtNatOp = nullptr;
    QLineEdit* EdtAmbiente = nullptr;
    QLineEdit* EdtFinalidade = nullptr;
    QLineEdit* EdtFormaPgto = nullptr;
    QLineEdit* EdtSerie = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QLineEdit* EdtEmissao = nullptr;
    QDateEdit* EdtEntrada = nullptr;
    QLineEdit* EdtFrete = nullptr;
    QTableWidget* GrdTotais = nullptr;
    QPushButton* BtnCopiarChave = nullptr;
    QPushButton* BtnAnterior1 = nullptr;
    QPushButton* BtnAvancar1 = nullptr;
    // Sender.
    QTableWidget* GrdRemetente = nullptr;
    QLineEdit* EdtForCod = nullptr;
    QLineEdit* EdtForNome = nullptr;
    QLineEdit* EdtForCnpj = nullptr;
    QCheckBox* ChkNovoFornecedor = nullptr;
    QPushButton* BtnSelFornec = nullptr;
    QCheckBox* ChkAtualizaFornecedor = nullptr;
    QPushButton* BtnAnterior2 = nullptr;
    QPushButton* BtnAvancar2 = nullptr;
    // Products.
    QTableWidget* GrdItens = nullptr;
    QPushButton* BtnSelCorrespond = nullptr;
    // The current item's details (every item): stock unit and its conversion.
    QComboBox* CmbUniEntr = nullptr;
    QComboBox* CmbFatConv = nullptr; // "Fator": "Multiplicar" M, "Dividir" D
    TEditValor* EdtQtdConv = nullptr; // "Por"
    // "CORRESPONDENTE NO CADASTRO DE PRODUTOS" (a linked item).
    QGroupBox* GrpCorrespondente = nullptr;
    QLineEdit* EdtCorrespondente = nullptr;
    QLineEdit* EdtApelido = nullptr;
    QLineEdit* EdtUnidadeCor = nullptr;
    QLineEdit* EdtCodLojaCor = nullptr;
    QLineEdit* EdtCodFabCor = nullptr;
    QLineEdit* EdtAtuais = nullptr; // "VALORES ATUAIS"
    QLineEdit* EdtApos = nullptr;   // "VALORES APÓS ENTRADA"
    QCheckBox* ChkItemAtuCmp = nullptr;
    QCheckBox* ChkItemManVnd = nullptr;
    QComboBox* CmbDestinacaoCor = nullptr;
    QLineEdit* EdtCfopCor = nullptr;
    QListWidget* LstAplicacoes = nullptr;
    QPlainTextEdit* EdtAplicacaoCor = nullptr; // shown while the product has fewer than two lines
    // "CADASTRO DE NOVO PRODUTO" (an item marked new).
    QGroupBox* GrpNovoProduto = nullptr;
    QComboBox* CmbFabricante = nullptr;
    QPushButton* BtnCadFab = nullptr;
    QComboBox* CmbGrupo = nullptr;
    QPushButton* BtnCadGrupo = nullptr;
    QLabel* LblSubgrupo = nullptr;
    QComboBox* CmbSubgrupo = nullptr;
    QPushButton* BtnCadSubgrupo = nullptr;
    QPlainTextEdit* EdtAplicacao = nullptr;
    QLineEdit* EdtLocal = nullptr;     // automatic: the location picked from the register
    QPushButton* BtnLocal = nullptr;   // the picker TFrmLocEstq
    QPushButton* BtnLimpaLocal = nullptr;
    QLineEdit* EdtLocEst = nullptr;    // manual: free text
    QPushButton* BtnModoLocal = nullptr;
    QMenu* PopModoLocal = nullptr;
    QAction* AlterarAutomatica1 = nullptr;
    QAction* AlterarManual1 = nullptr;
    QGroupBox* GrpCodigos = nullptr;   // shown when items are compared by the supplier's code
    QLineEdit* EdtCodOrg = nullptr;    // "Montadora"
    QLineEdit* EdtCodAut = nullptr;    // "Loja"
    QLineEdit* EdtCodFor = nullptr;    // "Fabricante"
    QLineEdit* EdtCodBar = nullptr;    // "Cód. Barras"
    QLabel* LblSinalAut = nullptr;     // "!": the code is already in use
    QLabel* LblSinalFor = nullptr;
    QLabel* LblSinalBar = nullptr;
    QComboBox* CmbDestinacao = nullptr;
    QLineEdit* EdtCfopNovo = nullptr;
    QPushButton* BtnCadProdutos = nullptr; // "Cadastro de produtos"
    QMenu* PopCadProd = nullptr;
    QAction* AbrirCadastro1 = nullptr;
    QAction* CadastrarComBase1 = nullptr;
    // "VALORES".
    QGroupBox* GrpValores = nullptr;
    QLineEdit* EdtValCmp = nullptr;
    TEditValor* EdtAcrCmp = nullptr;
    TEditValor* EdtValCust = nullptr;
    TEditValor* EdtPorLcr = nullptr;
    TEditValor* EdtValVnd = nullptr;
    TEditValor* EdtDesVrj = nullptr;
    TEditValor* EdtValVrj = nullptr;
    QLabel* LblDesVrj = nullptr;
    QLabel* LblValVrj = nullptr;
    QLabel* LblPorLcr = nullptr;
    QLabel* LblValVnd = nullptr;
    QPushButton* BtnMargens = nullptr;
    QPushButton* BtnAnterior3 = nullptr;
    QPushButton* BtnConcluir = nullptr;

public slots:
    void BtnSalvarCfgClick();
    void BtnProcClick();        // "Avançar" of the settings: reading and staging
    void cxButton1Click();      // "Via código de Barras"
    void BtnAvancar1Click();
    void BtnAvancar2Click();
    void BtnSelFornecClick();
    void ChkNovoFornecedorClick();
    void BtnSelCorrespondClick();
    void BtnMargensClick();
    void BitBtn8Click();        // "Concluir"
    void BtnCopiarChaveClick();
    void BtnLocalClick();
    void BtnLimpaLocalClick();
    void AlterarAutomatica1Click();
    void AlterarManual1Click();
    void AbrirCadastro1Click();
    void CadastrarComBase1Click();
    void BtnCadFabClick();
    void BtnCadGrupoClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void carregaCfg();
    bool cfgPendente() const;
    void cfgDosControles(TCfgImpXml& c) const;
    void vaiPara(int pagina);
    void mostraNFe();
    void mostraRemetente();
    void mostraItens();
    void mostraItemAtual();
    void mostraLinhaGrade(int linha);
    int linhaAtual() const;
    TItemXml* itemAtual();
    void montaProdutos(QWidget* pagina);
    void ligaProdutos();
    void montaInstrucoes(QWidget* pagina);
    void carregaListas();
    void carregaSubgrupos(int iCodGrp);
    void aplicaModoLocal();
    void saiPreco(TEditValor* edit, TPrecoXml campo);
    void saiCfop(QLineEdit* edit, bool bPainelNovo);
    // The typed texts (application, codes, free location) of the item on that row of the grid
    // (-1: the current one) not yet stored.
    void gravaTextos(int linha = -1);
    // After a register opened from the page closes: every item matched again.
    void reconcilia();
    bool le(const QString& caminho);

    TDMPrincipal& m_p;
    std::unique_ptr<TImportaXml> m_imp;
    std::unique_ptr<TProdutosXml> m_prod;
    bool m_bVenda2 = false; // the shop uses the second sale value (read once, with the page)
    bool m_mostrandoItem = false;
    bool m_cfgEditada = false;
};
