#pragma once
// "VENDA BALCÃO": the counter-sale window. It shows one sale of TVenda at a time (the record and
// its rules live there) and its lines through TItensVenda: navigation by number (F2-F5, the
// number box), "Novo" (F6), "Salvar" (F7), "Cancelar" (F8), "Impressão / e-mail" (F9),
// "Atualizar (Rede)" (F10), the product finder (F11) and "Incluir &KIT" (Alt+K on "&Produtos").
// Openers may set iCodVnd to a sale to show; without it the last sale is shown, or a new one
// started when there is none. The document actions of receiving, cancelling, correcting and
// reopening, the supplies, the parties, discounts, commissions, kits and situations are members
// defined in FrmNovoVendaReceber.cpp, FrmNovoVendaPartes.cpp and FrmNovoVendaKits.cpp.
#include "sales/ItensVenda.h"
#include "sales/Venda.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTimer;
class QToolButton;
class TDMPrincipal;

class TFrmNovoVenda : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodVnd MEMBER iCodVnd)
public:
    explicit TFrmNovoVenda(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmNovoVenda() override;

    int iCodVnd = -1;
    TVenda& Venda() { return m_venda; }
    TItensVenda& Itens() { return *m_itens; }

    // ---- header and navigation --------------------------------------------------------------
    QGroupBox* GrpDadosVenda;
    QLineEdit* EdtNumero;
    QLineEdit* EdtData;
    QLineEdit* EdtCodVendedor;
    QLabel* LblVendedor;
    QToolButton* BtnSelVendedor;           // "Selecionar o vendedor"
    QToolButton* BtnRemVendedor;           // "Remover vendedor"
    QLabel* LblRepresentante;              // the representative's name, and his CPF beside it
    QLabel* LblCpfRepresentante;
    QLabel* LblEntregador;                 // "Feita por": the deliverer's short name
    QPushButton* btnVideoAula;             // "Instruções": the help menu popManual
    QMenu* popManual;
    QLabel* LblTabPreco;
    QLineEdit* EdtTabPreco;
    QPushButton* ImgAlteraTabPreco;
    QLineEdit* EdtNFe;
    QLineEdit* EdtNFCe;
    QGroupBox* GrpCliente;
    QLabel* LblCliente;
    QLabel* LblCodCli;
    QGroupBox* GrpBalcao;
    QPushButton* BtnDefinirCliente;
    QCheckBox* ChkSoCliente;
    QLineEdit* EdtNumVnd;
    QLabel* LblStatus;
    QLabel* LblNotaSemLogin;

    QPushButton* BtnFirst;
    QPushButton* BtnLast;
    QPushButton* BtnPrior;
    QPushButton* BtnNext;
    QPushButton* BtnInsert;
    QPushButton* BtnPost;
    QPushButton* BtnCancel;
    QPushButton* BtnImprimir;
    QPushButton* BtnAtualizar;
    QPushButton* BtnReceber;
    QPushButton* BtnCancelarVenda;
    QPushButton* BtnReabrirVenda;
    QPushButton* BtnCorrigir;
    QPushButton* BtnConcluirCorrecao;
    QPushButton* BtnVisualizarFatura;

    // ---- totals -----------------------------------------------------------------------------
    QLineEdit* EdtTotProd;
    QLineEdit* EdtEntrega;
    QLineEdit* EdtSubtotal;
    QLineEdit* EdtDescontos;
    QLineEdit* EdtTotal;
    QLineEdit* EdtSinal;

    // ---- tabs -------------------------------------------------------------------------------
    QTabWidget* PgcVenda;
    QWidget* TabProdutos;
    QLineEdit* EdtPesq;
    QPushButton* BtnIncluirKit;
    QPushButton* BtnProdutoAvulso;
    QTableWidget* GrdItens;
    QComboBox* CmbOrdem;
    QLabel* LblLocalizacao;
    QMenu* MenuItens;
    QAction* ActAlterarQtd;
    QAction* ActAlterarValor;
    QAction* ActSolicitar;
    QAction* ActEntregue;
    QAction* ActDevolver;
    QAction* ActApagarSolicitacao;
    QAction* ActRemover;
    QAction* ActLocalizacao;
    QAction* ActDetalhar;
    QWidget* TabDevolucoes;
    QTableWidget* GrdDevolucoes;
    QWidget* TabExtras;
    QPlainTextEdit* richObs;      // CM_OBS_INT
    QPlainTextEdit* wwDBRichEdit2; // CM_OBS_VND
    QLineEdit* EdtUserDesc;
    QTableWidget* GrdLogSituacao;
    QComboBox* CmbSituacao;
    QWidget* TabRecebimentos;
    QTableWidget* GrdRecebimentos;
    QWidget* TabProfissionais;
    QTableWidget* GrdComissoes;
    QPushButton* BtnAddComissao;
    QPushButton* BtnRemComissao;
    QPushButton* BtnRedefinirComissao;
    QWidget* TabInsumos;
    QLineEdit* EdtPesqInsumo;
    QPushButton* BtnInsumoAvulso;
    QTableWidget* GrdInsumos;
    QLabel* LblTotalInsumos;               // "Total Insumos:"
    // The supply grid's quantity (right 240) and unit value (239) typed in their cells.
    bool bAltQtdInsumo = false, bAltValorInsumo = false;
    void GrdInsumosEditada(int linha, int coluna);
    QPushButton* BtnAtuDadosCli;           // "Opções para cliente da VENDA": opens PopCli
    QMenu* PopCli;
    QAction* AlterarCliente1;              // "Transferir para outro Cliente"
    QAction* Removerclientedavenda1;       // "Remover cliente da venda"
    QPushButton* BtnEntregador;
    QPushButton* BtnTaxaEntrega;
    QPushButton* BtnRepresentante;
    QPushButton* BtnDesconto;

    // ---- the window's own actions ---------------------------------------------------------------
    void BtnFirstClick();
    void BtnLastClick();
    void BtnPriorClick();
    void BtnNextClick();
    void BtnInsertClick();
    void BtnPostClick();
    void BtnCancelClick();
    virtual void BtnImprimirClick();
    void BtnAtualizarClick();
    void EdtNumVndKeyPress();
    void EdtPesqKeyPress();
    void PesquisaGeral(); // F11
    void BtnProdutoAvulsoClick();
    void ImgAlteraTabPrecoClick();
    void ObsKeyPress(bool bInterna);
    void FiscalEnter(bool bNFCe);
    void EdtDataDblClick();
    virtual void Mostra(); // the shown sale, its lines and buttons

    // ---- receiving, cancelling, correcting, reopening (FrmNovoVendaReceber.cpp) ----------------
    virtual void BtnReceberClick();
    virtual void BtnCancelarVendaClick();
    virtual void BtnReabrirVendaClick();
    void BtnCorrigirClick();
    void BtnConcluirCorrecaoClick();
    void BtnVisualizarFaturaClick();
    // The deposit box's images and the payments tab's note and "Baixa" (FrmNovoVendaReceber.cpp).
    QPushButton* ImgLocCli = nullptr;       // "Receber um sinal"
    QPushButton* imgEstornaSinal = nullptr; // "Estornar sinal"
    QPushButton* ImgDifCard = nullptr;      // the note of the selected payment
    QLabel* LblObsPgt = nullptr;            // "Observação do recebimento selecionado"
    void ImgLocCliClick();
    void imgEstornaSinalClick();
    void ImgDifCardClick();
    // ---- supplies, stock room, item detail, parties, discounts, commissions (FrmNovoVendaPartes.cpp)
    void EdtPesqInsumoKeyPress();
    void BtnInsumoAvulsoClick();
    void ActSolicitarClick();
    void ActEntregueClick();
    void ActDevolverClick();
    void ActApagarSolicitacaoClick();
    void ActDetalharClick();
    virtual void BtnDefinirClienteClick();
    void BtnRemoverClienteClick();
    void BtnTransferirClienteClick();
    void EdtCodVendedorEnter();
    void BtnRepresentanteClick();
    void BtnSelVendedorClick();
    void BtnRemVendedorClick();
    virtual void BtnEntregadorClick();
    void BtnTaxaEntregaClick();
    void BtnDescontoClick();
    void BtnAddComissaoClick();
    void BtnRemComissaoClick();
    void BtnRedefinirComissaoClick();
    // Called by Mostra: the supplies and commission grids, and the discount checked again once
    // the products total of the shown sale fell (a line removed, a quantity or value lowered).
    void CarregaPartes();
    void VerificaDescontoSeCaiu();
    // ---- kits and situations (FrmNovoVendaKits.cpp) ----------------------------------------------
    void BtnIncluirKitClick();
    void CmbSituacaoChange();
    // ---- situation buttons, deliverer code, customer name, commission summary (FrmNovoVendaControles.cpp)
    QPushButton* BtnSelSituacao = nullptr;     // "..." (the situation register)
    QPushButton* BtnExcluiSituacao = nullptr;  // removes the situation
    QLineEdit* EdtCodEntregador = nullptr;     // the deliverer's code + Enter
    QAction* Atualizardados1 = nullptr;         // "Atualizar nome do Cliente"
    QAction* AbrircadastrodoCliente1 = nullptr; // "Abrir cadastro do Cliente"
    QLabel* LblTituloCliente = nullptr;         // "Cliente:": a click shows the phones
    QTimer* TimerInfoCli = nullptr;             // the pointer resting on the name shows the phones
    void TimerInfoCliTimer();
    void LblTituloClienteClick();
    void BtnAtuDadosCliClick();
    QTabWidget* PgcComissoes = nullptr;         // "Comissões" and "Resumo das Comissões"
    QTableWidget* GrdResumoProfissional = nullptr;
    QTableWidget* GrdResumoTipo = nullptr;
    QLabel* LblResumoTotal = nullptr;
    bool bPerguntarNomeCli = false; // the next name update skips its own question
    void BtnSelSituacaoClick();
    void BtnExcluiSituacaoClick();
    void EdtCodEntregadorEnter();
    void Atualizardados1Click();
    void AbrircadastrodoCliente1Click();
    void LblClienteClick();
    void LblClienteDblClick();

protected:
    // The sales quote's window: the same window over the quote's record.
    TFrmNovoVenda(TDMPrincipal& principal, std::unique_ptr<TVenda> venda, QWidget* parent);

    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void reject() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    TDMPrincipal& m_p;
    std::unique_ptr<TVenda> m_vendaPropria;
    TVenda& m_venda;
    std::unique_ptr<TItensVenda> m_itens;

private:
    bool m_mostrado = false;
    bool m_carregandoGrade = false;
    bool m_bmsgProd = false; // the first click on the empty grid asked already
    int m_codVndDesconto = -1;   // the sale whose products total was last seen, and that total
    TCentavos m_totProdDesconto;

    void emConstrucao();
    void montaRecebimento();   // FrmNovoVendaReceber.cpp
    void mostraRecebimentos(); // FrmNovoVendaReceber.cpp
    void monta();
    void mostraItens();
    void atualizaBotoes();
    int itemAtual() const;
    void focaConforme(const QString& sCampo);
    void gradeEditada(int linha, int coluna);
    void mostraSituacao(); // the situation box and its history (FrmNovoVendaKits.cpp)
    bool m_bApelido = false; // the general commissions by professional, then kind
    void montaControles();         // FrmNovoVendaControles.cpp
    void mostraResumoComissoes();  // FrmNovoVendaControles.cpp
    void perguntaNomeCliente();    // FrmNovoVendaControles.cpp
};
