#pragma once
// "ORDEM DE SERVIÇO": the service-order window. It shows one order of TOs at a time (the record
// and all its rules live there): the header fields bound to the record, navigation by number
// (F2-F5, the number box with Ctrl+P), "Novo" (F6) for a customer and vehicle, "Salvar" (F7),
// "Cancelar" (F8), "Atualizar (Rede)" (F10), the status mark, and the helper windows the header
// opens (manager, discount, mileage, messages, defects, customer phones, vehicle change), each
// by class name with the order's key, after which the order is read again. An unsaved order is
// asked about when another window of the program takes the activation (never for the window's
// own dialogs) and when the window closes.
//
// Openers set iCodOS (an order to show), bCriaNovaOS (a new order: for iCodCliNovo and
// iCodCtrNovo when both are set, else through "Novo") or bSelVec (a new order for one of
// iCodCliNovo's vehicles). The main window's delayed opener sets iCodOS, or keeps a request for a
// new order for a customer and vehicle (TomaPedidoNovo), which the first activation starts.
#include "orders/Os.h"
#include "context/Escolha.h"
#include "context/Janelas.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TAbaInsumosOs;
class TComissoesOs;
class TKitsOs;
class TSituacoesOs;
class TAbaPecasOs;
class TAbaServicosOs;
class TDevolucoesOs;
class TVisaoGeralOs;
class TRecebimentoOs;
class TStatusOs;
class TPagamentosOs;
class TSeguradoraOs;
class QTimeEdit;
class QTimer;
class QWidget;

// What the launcher's "Ordem de Serviço" opens: the main module's customer's last order, the
// last order of all, a new order (for the current vehicle, or for one of the customer's
// vehicles), or nothing once the user was sent to register a customer with a vehicle.
struct TAberturaOs {
    bool bAbre = true;
    int iCodOS = -1;
    bool bCriaNovaOS = false;
    bool bSelVec = false;
    int iCodCli = 0, iCodCtr = 0; // the customer and vehicle of a new one: the current ones
    // The same for the customer budgets' "Orçamento (clientes)" with TOs::Orcamento.
    static TAberturaOs Decide(TDMPrincipal& principal, TOs::TTipo tipo = TOs::OrdemServico);
};

class TFrmOs : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOS MEMBER iCodOS)
    Q_PROPERTY(bool bCriaNovaOS MEMBER bCriaNovaOS)
    Q_PROPERTY(bool bSelVec MEMBER bSelVec)
    Q_PROPERTY(int iCodCliNovo MEMBER iCodCliNovo)
    Q_PROPERTY(int iCodCtrNovo MEMBER iCodCtrNovo)
public:
    explicit TFrmOs(TDMPrincipal& principal, QWidget* pai = nullptr);
    // The tabs go first: they hold on to the order record, a member that would die before them.
    ~TFrmOs() override;

    int iCodOS = -1;
    bool bCriaNovaOS = false;
    bool bSelVec = false;
    int iCodCliNovo = 0; // the customer and vehicle (CM_COD_CTR) of the new one
    int iCodCtrNovo = 0;

    // ---- navigation and actions ----
    QPushButton* BtnPrimeiro = nullptr;  // F2
    QPushButton* BtnUltimo = nullptr;    // F3
    QPushButton* BtnAnterior = nullptr;  // F4
    QPushButton* BtnProximo = nullptr;   // F5
    QPushButton* BtnNovo = nullptr;      // F6
    QPushButton* BtnSalvar = nullptr;    // F7
    QPushButton* BtnCancelar = nullptr;  // F8
    QPushButton* BtnAtualizar = nullptr; // F10 "Atualizar (Rede)"
    QLineEdit* EdtNumOS = nullptr;       // "Localizar OS Nº:" (Ctrl+P)
    QCheckBox* ChkboxOsCli = nullptr;    // "&Visualizar somente OS desse cliente" (Alt+V)
    QLabel* LblNumero = nullptr;         // the order's number
    QLabel* LblStatus = nullptr;         // the status mark
    QLabel* LblNotaDesconto = nullptr;   // the "SEM LOGIN" note of the discount
    QPushButton* BtnImprimir = nullptr;  // F9 "Impressão / e-mail"

    // ---- status buttons: shown by the order's status ----
    QPushButton* BtnEnviaCaixa = nullptr;       // "Receber..."
    QPushButton* BtnCorrigir = nullptr;         // "Corrigir"
    QPushButton* BtnConcluirCorrecao = nullptr; // "Concluir correção"
    QPushButton* BtnReabrirOS = nullptr;        // "Reabrir OS"
    QPushButton* BtnCancelarOS = nullptr;       // "Cancelar OS"
    QPushButton* BtnVisualizarFatura = nullptr; // "Visualizar Fatura"
    QPushButton* BtnBloqOS = nullptr;           // "Bloquear OS" / "Desbloquear OS"

    QTabWidget* PageControl = nullptr;
    QWidget* TabGeral = nullptr;                // "Visão &Geral": the header
    TAbaPecasOs* TabProdutos = nullptr;         // "&Produtos"
    TAbaServicosOs* TabServicos = nullptr;      // "&Serviços"
    TAbaServicosOs* TabTerceiros = nullptr;     // "Serv. de &Terceiros"
    TAbaInsumosOs* TabInsumos = nullptr;        // "Insumos"
    TVisaoGeralOs* VisaoGeral = nullptr;        // the read-only lines under the header
    TDevolucoesOs* TabDevolucoes = nullptr;     // "Devoluções"
    QWidget* TabRecebimentos = nullptr;         // "Recebimentos": the payments and the advance group
    QTableWidget* GrdPgtFatura = nullptr;       // the invoice's payments; "Baixa" the one cell clicked
    QMenu* PopPgtFatura = nullptr;              // right click on the grid: "Pagamento Avulso"
    QLineEdit* EdtObsPgt = nullptr;             // "Observação do recebimento selecionado"
    QPushButton* ImgDifCard = nullptr;          // the selected payment's note changed
    QPushButton* BtnRecebimento = nullptr;      // "&Recebimento": the order's receipts window
    QLineEdit* EdtSinal = nullptr;              // "SINAL R$:", what the deposit invoice holds
    QPushButton* BtnReceberSinal = nullptr;     // hint "Receber um sinal"
    QPushButton* BtnEstornarSinal = nullptr;    // hint "Estornar sinal"
    QTabWidget* PageExtras = nullptr;           // "Extras" and its inner tabs
    QWidget* TabSeguradora = nullptr;           // "Seguradora": the insurer's money
    QLineEdit* EdtSeguradora = nullptr;         // the insurer's name
    QLineEdit* EdtFranquia = nullptr;           // "FRANQUIA", the deductible
    QPushButton* BtnFranquia = nullptr;         // "..." beside it
    QPushButton* ImgRetirarSeguradora = nullptr; // hint "Retirar seguradora"
    QPushButton* ImgPesqCEP = nullptr;           // -- insurer choice: picks the order's insurer --
    QPushButton* btnRecebSeguradora = nullptr;  // "Receber da Seguradora"
    QTimer* TimerRefresh = nullptr;             // another station's change: the order read again

    // ---- header ----
    QLabel* LblCliente = nullptr;        // customer name: phones on hover, register on double click
    QLabel* LblCodCli = nullptr;
    QLabel* LblVeiculo = nullptr;
    QLabel* LblPlaca = nullptr;
    QDateEdit* EdtDatEnt = nullptr;
    QTimeEdit* EdtHorEnt = nullptr;
    QDateEdit* EdtDatSai = nullptr;
    QTimeEdit* EdtHorSai = nullptr;
    QDateEdit* EdtDatPrv = nullptr;
    QTimeEdit* EdtHorPrv = nullptr;
    QComboBox* CmbKmGar = nullptr;
    QComboBox* CmbMesGar = nullptr;
    QLineEdit* EdtPrisma = nullptr;
    QComboBox* DbCmbMsg = nullptr;
    QPushButton* BtnCadMsg = nullptr;    // "..."
    QLineEdit* EdtNumNF = nullptr;       // NFS-e
    QLineEdit* EdtNumNFE = nullptr;
    QLineEdit* EdtNumNFCE = nullptr;
    QPlainTextEdit* MemoObsInt = nullptr;
    QPlainTextEdit* MemoObsImp = nullptr;
    QLabel* LblKm = nullptr;             // the odometer as shown
    QPushButton* BtnKm = nullptr;        // the mileage window
    QLabel* LblGerente = nullptr;
    QPushButton* BtnSelGerente = nullptr; // "Selecionar Gerente"
    QPushButton* Btnatuvec = nullptr;     // "Atualizar veículo conforme cadastro do cliente"
    QPushButton* BtnDefeitos = nullptr;   // "&Defeitos" (Alt+D)
    QPushButton* BtnRelatOS = nullptr;    // "Re&latório": the customer's orders over a period
    QPushButton* BtnDesconto = nullptr;   // "De&finir descontos" (Alt+F)
    QLabel* LblSubTotal = nullptr;
    QLabel* LblDescontos = nullptr;       // a click shows PnlDescontos
    QLabel* LblTotal = nullptr;
    // "  DESCONTOS  ": each discount in R$ and as a percentage, hidden until the total of the
    // discounts is clicked.
    QGroupBox* PnlDescontos = nullptr;
    QLabel* LblDesGer = nullptr;
    QLabel* LblPorcGer = nullptr;
    QLabel* LblDesPc = nullptr;
    QLabel* LblPorcPc = nullptr;
    QLabel* LblDesSv = nullptr;
    QLabel* LblPorcSv = nullptr;
    QPushButton* BtnDefDescontos = nullptr;   // "De&finir descontos"
    QPushButton* BtnFechaDescontos = nullptr; // " X"

    TOs& Logica() { return m_os; }
    // "Receber...", the advance and the order's invoice (RecebimentoOs.h).
    TRecebimentoOs& Recebimento();
    // "Corrigir", "Concluir correção", "Reabrir OS" and "Cancelar OS" (StatusOs.h).
    TStatusOs& StatusOs();
    // The payments list of "Recebimentos" (PagamentosOs.h) and the insurer's money (SeguradoraOs.h).
    TPagamentosOs& PagamentosOs();
    TSeguradoraOs& SeguradoraOs();

    // The vehicle change (TFrmAtuVecOs) writes its vehicle here: into the order as it stands,
    // posted with the header's typed changes. False when the post was refused.
    Q_INVOKABLE bool GravaVeiculo(const QVariantMap& colunas);

public slots:
    void FormShow();
    void OsVecTimer(); // the delayed opener's new order, once, on the first activation
    void BtnPrimeiroClick();
    void BtnUltimoClick();
    void BtnAnteriorClick();
    void BtnProximoClick();
    void BtnNovoClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnAtualizarClick();
    void EdtNumOSReturnPressed();
    void ChkboxOsCliClick();
    void LblClienteClick();
    void BtnCadMsgClick();
    void BtnKmClick();
    void BtnSelGerenteClick();
    void BtnatuvecClick();
    void BtnDefeitosClick();
    void BtnRelatOSClick();
    void BtnDescontoClick();
    void LblDescontosClick();
    void BtnBloqOSClick();
    // The four below differ by kind: the customer budget's window (FrmNovoSvOrc.h) gives them its own.
    virtual void BtnEnviaCaixaClick(); // "Receber...": by the cash mode, a menu at the click
    void BtnVisualizarFaturaClick();
    void BtnReceberSinalClick();
    void BtnEstornarSinalClick();
    void BtnCorrigirClick();           // FrmOsStatus.cpp
    void BtnConcluirCorrecaoClick();
    virtual void BtnReabrirOSClick();  // an invoiced order: the menu of the two ways at the click
    virtual void BtnCancelarOSClick();
    void GrdPgtFaturaClick(int iLinha, int iColuna); // a click on "Baixa" settles or unsettles
    void ImgDifCardClick();
    void BtnRecebimentoClick();
    void PagamentoAvulsoClick();
    void ImgRetirarSeguradoraClick();
    // -- insurer choice --
    void ImgPesqCEPClick();
    // -- end insurer choice --
    void BtnFranquiaClick();
    void btnRecebSeguradoraClick();
    virtual void BtnImprimirClick();
    void TimerRefreshTimer();
    void PesquisaGeral(); // F11: the general search of the tab in front

protected:
    // The window of a kind of TAB_CAD_OS row: TOs::OrdemServico here, TOs::Orcamento for the
    // customer budget's window.
    TFrmOs(TDMPrincipal& principal, QWidget* pai, TOs::TTipo tipo);
    QLabel* LblLocalizar = nullptr; // "Localizar OS Nº:"
    QLabel* LblRotuloNumero = nullptr; // "OS Nº:"
    // Shared with the budget's window: the save of an unnumbered row asked first, the typed lines
    // posted, the row shown again.
    // A text of the window's kind: the order's, or the budget's.
    QString doTipo(const char* sOs, const char* sOrc) const;
    bool salvaAntesDe(const QString& sPergunta) { return salvaAntes(sPergunta, true); }
    bool salvaComLinhasDe() { return salvaComLinhas(); }
    void mostraDe() { mostra(); }
    void recarregaTudoDe()
    {
        m_recarregarAbas = true;
        mostra();
    }
    void abreDe(int iCodOs) { abre(iCodOs); }
    // A header field typed by a window of a kind: into the record through its edit check.
    void campoDe(const char* coluna, const QVariant& valor) { campo(coluna, valor); }
    // Called once the record has been put into the controls: the fields a window of a kind adds.
    virtual void mostraExtra() {}
    // Where "Novo" leaves the focus once the new row is made: the products' search box here.
    virtual void focaNovo();
    int abreAjudanteDe(const QString& sClasse, const Janelas::Propriedades& propriedades = {})
    {
        return abreAjudante(sClasse, propriedades);
    }
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override; // Esc does not close the order
    bool eventFilter(QObject* o, QEvent* e) override;

public:
    void reject() override; // closing asks about an unsaved or changed order

private:
    void montaTela();
    QWidget* montaCabecalho();
    QWidget* montaDescontos();
    void ligaCampos();
    void ligaGanchos();
    void carregaMensagens();
    void mostra();           // the record into the controls, the buttons by its state
    void botoes();
    void botoesStatus();
    void montaAbas();
    QWidget* montaRecebimentos(); // FrmOsRecebimento.cpp
    QWidget* montaExtras();
    void mostraRecebimentos();    // the advance, the payments list and the insurer's tab
    void mostraSinal();
    void mostraPagamentos();
    void mostraSeguradora();
    void recarregaAbas();    // every tab's lines read again for the order shown
    bool saiDasGrades();     // pending lines of every tab posted; false when one was refused
    // The order saved with the lines typed in its pages: a line that its page refuses stops the
    // save, so the order is never numbered or saved without it (*pLinhaRecusada then true).
    bool salvaComLinhas(bool* pLinhaRecusada = nullptr);
    void focaNumero();
    void focaRecusa();       // where the record's refusal sent the focus (sCampoFoco)
    // Another window of the program took the activation: an unsaved order asks to be saved.
    void perdeuAtivacao();
    void abre(int iCodOs);
    void aposExcluir();      // nothing left to show: the last numbered order
    bool iniciaNova(int iCodCli, int iCodCtr); // the new row for that customer and vehicle
    void campo(const char* coluna, const QVariant& valor);
    // The guards of the helper windows: the save of an unnumbered order (its question), the
    // closed order, the correction, the blocked order; false when the action stops.
    bool salvaAntes(const QString& sPergunta, bool bNaoVaiAosProdutos = false);
    void focaProdutos();
    bool bloqueada();
    bool podeAlterar();
    int abreAjudante(const QString& sClasse, const Janelas::Propriedades& propriedades = {});
    // The same for a helper that chooses something: its result with its choice.
    Janelas::TResposta escolheAjudante(const QString& sClasse, const Janelas::Propriedades& propriedades = {});

    TDMPrincipal& m_p;
    TOs m_os;
    QTimer* OsVec = nullptr;
    bool bExecutouShow = false;
    bool bExecutouTimer = false;
    bool m_carregando = false;
    int m_codAbas = -1;            // the order whose lines the tabs show
    bool m_recarregarAbas = false; // something outside the tabs changed the lines
    bool m_perguntandoSaida = false; // the leaving question is up
    QHash<QObject*, TOs::TCampo> m_campos; // field -> its guard on entry
    std::unique_ptr<TRecebimentoOs> m_receb;
    std::unique_ptr<TStatusOs> m_status;
    std::unique_ptr<TPagamentosOs> m_pgts;
    std::unique_ptr<TSeguradoraOs> m_seg;

    // ---- commissions, kits and situations (FrmOsProfissionais.cpp, FrmOsKits.cpp,
    // FrmOsSituacoes.cpp) ----
public:
    QWidget* TabProfissionais = nullptr;       // "Profissionais"
    QTabWidget* PageProfissionais = nullptr;   // its three pages
    QTableWidget* GrdProdSv = nullptr;         // "Produtos Vendidos & Seus serviços"
    QTableWidget* GrdComissao = nullptr;       // commissions of the selected line
    QLabel* LblTotLinha = nullptr;             // "Total em comissões do Serviço/Produto:"
    QPushButton* BtnAddCms = nullptr;          // "Adicionar"
    QPushButton* BtnRemCms = nullptr;          // "Remover"
    QPushButton* BtnRedefCms = nullptr;        // "Redefinir comissão": "Percentual", "Valor"
    QTableWidget* GrdComissoesGerais = nullptr; // "Comissões Gerais"
    QLabel* LblTotGerais = nullptr;
    QPushButton* BtnAddGeral = nullptr;        // "Adicionar": manager, products, services, order
    QPushButton* BtnRemGeral = nullptr;
    QPushButton* BtnRedefGeral = nullptr;
    QTableWidget* GrdPorProfissional = nullptr; // "Resumo das Comissões"
    QTableWidget* GrdPorTipo = nullptr;
    QLabel* LblTotResumo = nullptr;
    QComboBox* DbCmbRepresentante = nullptr;   // "Representante"
    QPushButton* BtnRemRepresentante = nullptr; // "Remover representante"
    QPushButton* BtnRemMensagem = nullptr;     // "Remover mensagem"
    QComboBox* DbCmbSituacao = nullptr;        // the situation box
    QPushButton* BtnCadSituacao = nullptr;     // "..." the situation register
    QPushButton* BtnRemSituacao = nullptr;     // removes the situation
    QTableWidget* GrdHistSituacao = nullptr;   // "Situações": the history
    QPushButton* BtnKitPc = nullptr;           // "Incluir &KIT" on the products tab
    QPushButton* BtnKitSv = nullptr;           // and on the services tab
    TComissoesOs& Comissoes();
    TKitsOs& Kits();
    TSituacoesOs& Situacoes();
    void Carregacomissoes();
    void ZeraComissoes(int iCodPk, int iCodOs, const QString& sTipo);
    void BtnkitClick();
    void IncluiItemKit(const QString& sQtd, const QString& sDescr, TCentavos dValor);
    void IncluiItemKitCad(const QString& sQtd, int iCodEst, TCentavos dValor, bool bAtuVal);
    void IncluiItemKitSv(const QString& sQtd, const QString& sDescr, TCentavos dValor);
    void IncluiItemKitCadSv(const QString& sQtd, int iCodSv, TCentavos dValor, bool bAtuVal);
    void BtnAddCmsClick();
    void BtnRemCmsClick();
    void RedefineLinha(bool bValor);
    void AdicionaGeral(const QString& sTipo);
    void BtnRemGeralClick();
    void RedefineGeral(bool bValor);
    void BtnRemRepresentanteClick();
    void BtnRemMensagemClick();
    void DbCmbSituacaoCloseUp();
    void BtnCadSituacaoClick();
    void BtnRemSituacaoClick();

private:
    QWidget* montaProfissionais();
    QWidget* montaSituacao(QWidget* pai);
    QWidget* montaHistSituacao(QWidget* pai);
    void montaKits();
    void carregaLinhaCms();
    void carregaSituacoes();
    void carregaRepresentantes();
    void mostraOsa();            // the commissions, representative and situation of the order shown
    bool m_apelidoPrimeiro = false; // the general list sorted by nickname first
    bool m_mostrandoOsa = false;
    std::unique_ptr<TComissoesOs> m_cms;
    std::unique_ptr<TKitsOs> m_kits;
    std::unique_ptr<TSituacoesOs> m_sit;

    // ---- customer and vehicle, photos, stock requests, revision reminders, online manual ----
    // (FrmOsCliente.cpp, FrmOsFotos.cpp, FrmOsEstoque.cpp)
public:
    QTimer* TimerInfoCli = nullptr;          // 1.5 s over the customer's name
    QPushButton* BtnAtuDadosCli = nullptr;   // "Opções para cliente da OS": the customer menu
    QMenu* PopCliente = nullptr;
    QPushButton* BtnInfoVec = nullptr;       // the vehicle panel
    QPushButton* btnestvec = nullptr;        // "&Estado"
    QPushButton* BtnHistVec = nullptr;       // "&Histórico"
    QMenu* PopHistorico = nullptr;
    QPushButton* BtnObsPadrao = nullptr;     // "..." beside the printable observations
    QPushButton* BtnInstrucoes = nullptr;    // hint "Instruções": the online manual
    QGroupBox* PnlDadosVec = nullptr;        // the vehicle's register data, read-only
    QLabel* LblDadosVec = nullptr;
    QPushButton* btnEditarVec = nullptr;     // "Editar"
    QPushButton* btnAtualizaVecOS = nullptr; // "Atualizar na OS"
    QPushButton* BtnFechaVec = nullptr;      // " X"
    QWidget* TabFotos = nullptr;             // "Fotos"
    QLineEdit* EdtTituloFoto = nullptr;      // "Com o título:"
    QPushButton* BtnAdicionarFoto = nullptr; // "Adicionar...": "Capturar pelo celular", "Selecionar foto"
    QLabel* LblQtdFotos = nullptr;
    QPushButton* BtnAlbum = nullptr;         // "Álbum"
    QPushButton* BtnExibirFotos = nullptr;   // "Exibir fotos dessa OS"
    QWidget* PnlFotos = nullptr;             // the thumbnails
    QMenu* PopFoto = nullptr;                // a thumbnail clicked
    int iCodImgSel = -1;
    bool bFotosCarregadas = false;
    bool bPerguntarNomeCli = false;
    // The dialogs of the photos, answered by tests: the chosen file (empty: cancelled), the
    // file to save to (empty: cancelled), the new title (false: cancelled).
    std::function<QString()> EscolheFoto;
    // The photo received from a phone (the photo-by-phone window): its file, empty when none.
    std::function<QString()> RecebeDoCelular;
    std::function<QString(const QString& sProposto)> EscolheDestinoFoto;
    std::function<bool(QString& sTitulo)> InformeTituloFoto;

public slots:
    void Atualizardados1Click();     // "Atualizar nome do Cliente"
    void AlterarCliente1Click();     // "Transferir para outro Cliente"
    void AbrircadastrodoCliente1Click();
    void BtnInfoVecClick();
    void btnEditarVecClick();
    void btnAtualizaVecOSClick();
    void btnestvecClick();
    void BtnHistVecClick();
    void BtnObsPadraoClick();
    void CarregaFotos();             // "Exibir fotos dessa OS"
    void BtnSelFotoClick();          // "Selecionar foto"
    void Capturarpelocelular1Click(); // "Capturar pelo celular"
    void ImagemClick(int iCodFoto);
    void Alterarttulo1Click();
    void Apagar1Click();
    void Salvarcomo1Click();
    void AlbumClick();               // "Álbum" and "Ampliar (album)"
    void SolicitarClick();           // "Solicitação de estoque"
    void EntregarClick();
    void DevolverClick();
    void ApagarSolicitacaoClick();
    void TimerInfoCliTimer();        // the pointer rested on the customer: the phones
    void LembreteRevisaoClick();     // "Lembrete de Revisão"

private:
    void montaClienteVeiculo();
    bool bloqueadaCliente();
    void perguntaNomeCliente();
    void LblClienteDblClick();
    bool eventoCliente(QEvent* e);   // hover, click and double click on the customer's name
    QWidget* montaFotos();
    void adicionaFoto(const std::function<QString()>& origem, bool bApagaArquivo);
    void montaMenusLinhas();
    void mostraFotos();              // another order shown: the counter, the thumbnails hidden
    void contaFotos();
    void comandoEstoque(int iComando);
    bool inicioEstoque(int& iCodPos);
    bool limpaPendentes();           // pending edits posted, empty lines dropped
    bool salvaPendente();            // pending edits posted; false when refused
    int m_codFotos = -1;             // the order whose photos the page shows

    // ---- check-list (FrmOsCheckList.cpp) ----
public:
    QPushButton* BtnCheckList = nullptr; // "CheckList": the check-list menu at the pointer
    QMenu* PopChkList = nullptr;         // "Carro", "Moto", "Caminhão", "Personalizado", "Land Rover"
    // The inspection sheet of that kind ("TipoCarro", "TipoMoto", "TipoTruck", the Land Rover
    // kinds), blank or filled with the order's customer and its copy of the vehicle.
    bool ImprimeChkList(const QString& sTipo, bool bPreenchido);

public slots:
    void BtnCheckListClick();
    void Embranco1Click();   // car, blank
    void ComDados1Click();   // car, filled
    void Embranco2Click();   // motorbike
    void Preenchido1Click();
    void Embranco3Click();   // truck
    void Preenchido2Click();
    void Imprimir1Click();   // the shop's own list
    void Configurar1Click(); // its register
    // Land Rover models 1 ("Defender 90") to 8 ("Verso"), blank (a budget previews the model's
    // diagnosis sheet for 1 to 7); any other number prints nothing.
    void ImpchkLand(int iModelo);

private:
    void montaChkList();
    // ---- end of check-list ----
};
