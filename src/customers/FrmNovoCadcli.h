#pragma once
// "CADASTRO DE CLIENTES": the register in which users register, look up and change customers,
// one at a time, with the shown customer's vehicles under the page. The record and its rules are
// TCadCli; the window shows it, wires the controls and opens the satellite windows through the
// window registry by class name.
#include "customers/CadCli.h"
#include "context/Escolha.h"
#include "ui/CamposExterior.h"

#include <QDialog>
#include <QHash>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QStandardItemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class QSqlQueryModel;
class QWidget;
class TDMPrincipal;
class TPainelFotoCli;
class TPainelVeiculosCli;

class TFrmNovoCadcli : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bCadFull MEMBER bCadFull)
    Q_PROPERTY(bool bCriaNovo MEMBER bCriaNovo)
    // Set by an opener: the customer to show once shown (the newest when not above 0), in place of
    // the newest the window made itself with. The launcher's button names the current customer.
    Q_PROPERTY(int iCodAbre READ CodAbre WRITE AbreEm)
    // Opened to register a customer for a picker (bCriaNovo), the customer it handed back last (a
    // TClienteEscolhido, whatever way it closed): none while it handed back no customer, or one
    // left without vehicles.
    Q_PROPERTY(QVariant escolha READ Escolha)
public:
    explicit TFrmNovoCadcli(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmNovoCadcli() override;

    TCadCli Cadastro; // QryCadCli and the rules of the record

    bool bCadFull = false;  // the vehicle panel's order and budget items are enabled
    bool bCriaNovo = false; // opens directly on a new customer
    bool bnovo = true;
    int CodAbre() const { return m_abreEm.value_or(0); }
    QVariant Escolha() const;
    void AbreEm(int iCodCli) { m_abreEm = iCodCli; }

    // ---- page "CADASTRO" ---------------------------------------------------------------------
    QTabWidget* PgPrincipal = nullptr;
    QLineEdit* EdtCodigo = nullptr;
    QComboBox* Dbcmbpessoa = nullptr; // "Fisica" F, "Juridica" J
    QLineEdit* EdtPessoa = nullptr;   // the remembered kind (hidden)
    QLineEdit* EdtRazSoc = nullptr;
    QLineEdit* EdtFanTas = nullptr;
    QLineEdit* EdtDatNas = nullptr;
    QLineEdit* EdtDatCad = nullptr;
    QCheckBox* ChkInativo = nullptr;
    QLineEdit* wwDbedtcpfcli = nullptr;
    QLineEdit* EdtIeCli = nullptr;
    QComboBox* CmbIndIE = nullptr;
    QLabel* LblCcm = nullptr;
    QLineEdit* EdtCcmCli = nullptr;
    QLineEdit* EdtSuframa = nullptr;
    QComboBox* CmbTipCli = nullptr;
    QLabel* LblProFis = nullptr;
    QLineEdit* EdtProFis = nullptr;
    QLabel* LblEcv = nullptr;
    QComboBox* CmbEcvCli = nullptr;
    // "DADOS PARA CONTATO"
    QTabWidget* PgContato = nullptr;
    QLineEdit* EdtTel1 = nullptr;
    QLineEdit* EdtTel2 = nullptr;
    QLineEdit* EdtCel1 = nullptr;
    QComboBox* CmbOpeCel1 = nullptr;
    QLineEdit* EdtCel2 = nullptr;
    QComboBox* CmbOpeCel2 = nullptr;
    QLineEdit* EdtComercial = nullptr;
    QLineEdit* EdtRamal = nullptr;
    QLineEdit* EdtFax = nullptr;
    QLineEdit* EdtRadio = nullptr;
    QLineEdit* EdtMail = nullptr;
    QLineEdit* EdtMail2 = nullptr;
    QLineEdit* EdtMailSped = nullptr;
    QLineEdit* EdtSite = nullptr;
    QPlainTextEdit* MemoObs = nullptr; // "OBSERVAÇÕES"
    // "CARTEIRA"
    QLineEdit* EdtLimite = nullptr;
    QPushButton* BtnLimite = nullptr;
    QLineEdit* EdtDiasRec = nullptr;
    QPushButton* BtnDiasRec = nullptr;
    // "BUSCA RÁPIDA"
    QRadioButton* RadNome = nullptr;
    QRadioButton* RadPlaca = nullptr;
    QRadioButton* RadCodigo = nullptr;
    QLineEdit* EdtBusca = nullptr;
    QLabel* ImgAjudaBusca = nullptr;
    // photo and side buttons
    TPainelFotoCli* PainelFoto = nullptr; // "FOTO (130x172)"
    QPushButton* BtnDigital = nullptr; // "Impressão Digital"
    QMenu* PopDigital = nullptr;
    QAction* Cadastrar1 = nullptr;
    QAction* Procurar1 = nullptr;
    QPushButton* BtnRepresentantes = nullptr;
    QPushButton* PNGButton1 = nullptr; // "Localizar"
    // address pages
    QTabWidget* PgEndereco = nullptr;
    QLineEdit* EdtCep = nullptr;
    QPushButton* ImgCep = nullptr;
    QComboBox* CmbTipEnd = nullptr;
    QPushButton* BtnTipEnd = nullptr;
    QLineEdit* EdtLogradouro = nullptr;
    QLineEdit* EdtNumero = nullptr;
    QLineEdit* EdtComplemento = nullptr;
    QLineEdit* EdtBairro = nullptr;
    QLineEdit* EdtMunicipio = nullptr;
    QPushButton* ImgMunicipio = nullptr;
    QComboBox* CmbUF = nullptr;
    QComboBox* CmbPais = nullptr;
    // abroad (state "EX"): the country by its ISO letters, city and province, why no tax number
    QLabel* LblExterior = nullptr;
    QComboBox* CmbPaisIso = nullptr;
    QLineEdit* EdtCidExt = nullptr;
    QLineEdit* EdtEstExt = nullptr;
    QComboBox* CmbNaoNif = nullptr;
    TCamposExterior m_exterior; // the boxes above, as every taker's register builds them
    QTableView* DBGridEndCobr = nullptr;
    QSqlQueryModel* QryEndCobr = nullptr;
    QPushButton* BtnProxEnd = nullptr;
    QPushButton* BtnAntEnd = nullptr;
    QPushButton* BtnNovoEnd = nullptr;
    QPushButton* BtnAlterarEnd = nullptr;
    QPushButton* BtnExcluirEnd = nullptr;
    QComboBox* CmbGrupo = nullptr;
    QPushButton* BtnGrupo = nullptr;
    QComboBox* CmbMkt = nullptr;
    QPushButton* BtnMkt = nullptr;
    QPushButton* BtnRelatorioMkt = nullptr;
    QPushButton* BtnMalaDireta = nullptr;
    // vehicles
    QGroupBox* GrpVeiculos = nullptr; // "VEÍCULOS DO CLIENTE"
    TPainelVeiculosCli* PainelVeiculos = nullptr;
    QLabel* LblBalcao = nullptr;
    // bottom buttons
    QPushButton* BtnPrimeiro = nullptr;
    QPushButton* BtnUltimo = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QPushButton* BtnProximo = nullptr;
    QPushButton* BtnNovo = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QPushButton* BtnImpressao = nullptr; // "Impressão / e-mail"
    QMenu* PopImpressao = nullptr;
    QAction* Imprimir1 = nullptr;
    QAction* email1 = nullptr;
    QAction* GerarCSV1 = nullptr;
    QPushButton* BtnAtualizar = nullptr; // "Atualizar (Rede)"
    QTimer* timernovo = nullptr;
    QTimer* TimerVerifPes = nullptr;

    // ---- pages "CARTEIRA", "PREVISTO" and "LIMITES" (FrmNovoCadcliCarteira.cpp) ---------------
    QLineEdit* EdtNomeCarteira = nullptr;
    QLineEdit* EdtFanCarteira = nullptr;
    QDateEdit* datapickini = nullptr; // "De"
    QDateEdit* Datapickfim = nullptr; // "Até"
    QComboBox* CmbBoxMes = nullptr;
    QCheckBox* ChkSemPeriodo = nullptr;
    QTableView* GridCarteira = nullptr; // "EM CARTEIRA"
    QStandardItemModel* QryCarteira = nullptr;
    QLineEdit* EdtLimTotal = nullptr;
    QLineEdit* EdtLimUtilizado = nullptr;
    QLineEdit* EdtLimDisponivel = nullptr;
    QLineEdit* EdtNomePrevisto = nullptr;
    QLineEdit* EdtFanPrevisto = nullptr;
    QTableView* GridPrevisto = nullptr;
    QStandardItemModel* QryPrevisto = nullptr;
    QLineEdit* EdtTotPrevisto = nullptr; // "TOTAL R$"
    QLineEdit* EdtNomeLimites = nullptr;
    QLineEdit* EdtFanLimites = nullptr;
    QTableView* GridLimites = nullptr;
    QStandardItemModel* QryLimites = nullptr;
    QPushButton* BtnAdicionarLimite = nullptr;
    QPushButton* BtnExcluirLimite = nullptr;
    QMenu* PopLimites = nullptr;
    QString sTotPeriodoCarteira; // the period's total, as the sheet prints it

    void FiltraCarteira();
    void FiltraPrevisto();
    void FiltraLimites();
    bool PodeCadastrarLimite(const QString& sSigla);
    bool CadastraLimite(const QString& sSigla, double dValor);
    // A menu item of "Adicionar": the amount asked, then stored.
    void AdicionaLimite(const QString& sSigla);
    void BtnExcluirLimiteClick();
    QPushButton* BtnImprimirCarteira = nullptr; // "Imprimir" of "CARTEIRA": "Normal" / "Detalhada"
    QMenu* PopImprimirCarteira = nullptr;
    QPushButton* cxButton9 = nullptr;  // "Receber" of "CARTEIRA"
    QPushButton* cxButton10 = nullptr; // "Receber" of "PREVISTO"
    QToolButton* ImgPesqCarteira = nullptr; // the magnifier of each page: another customer
    QToolButton* ImgPesqPrevisto = nullptr;
    QToolButton* ImgPesqLimites = nullptr;
    // The portfolio sheet of the shown customer, to the preview. True when shown.
    bool ImprimeCarteira(bool bDetalhada);
    void BtnImprimirCarteiraClick();
    // Receiving the portfolio (the cash screen in its mode, otherwise the invoice of every
    // document in portfolio, made by the invoice window) and the planned receipt of the chosen row.
    void cxButton9Click();
    void cxButton10Click();
    void ImgPesqClick();

    // The PDF "e-mail" writes before the send window opens (kept for the caller and tests).
    QString sUltimoPDF;

public slots:
    void BtnPrimeiroClick();
    void BtnUltimoClick();
    void BtnAnteriorClick();
    void BtnProximoClick();
    void BtnNovoClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnAtualizarClick();
    void BtnImpressaoClick();
    void Imprimir1Click();
    void email1Click();
    void GerarCSV1Click();
    void EdtBuscaChange();
    void EdtBuscaEnter();
    void EdtBuscaKeyEnter();
    void ImgCepClick();
    void ImgMunicipioClick();
    void PNGButton1Click();
    void BtnRepresentantesClick();
    void Cadastrar1Click();
    void Procurar1Click();
    void BtnTipEndClick();
    void BtnGrupoClick();
    void BtnMktClick();
    void BtnRelatorioMktClick();
    void BtnMalaDiretaClick();
    void BtnLimiteClick();
    void BtnDiasRecClick();
    void BtnNovoEndClick();
    void BtnAlterarEndClick();
    void BtnExcluirEndClick();
    void BtnProxEndClick();
    void BtnAntEndClick();
    void DbcmbpessoaCloseUp();
    void TimerVerifPesTimer();
    void timernovoTimer();
    void wwDbedtcpfcliExit();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::optional<int> m_abreEm; // the opener's iCodAbre, when it set one
    void ligaEdit(QLineEdit* edit, const char* coluna);
    void ligaLista(QComboBox* lista, const char* coluna, bool bInteiro);
    void mostraRegistro();
    // The customer read shown; bDevolve: made the current one (not at the creation, before the
    // opener has named the customer it reads from the current one).
    void aposAbrir(bool bDevolve = true);
    void atualizaBotoes();
    void apresentacaoPessoa();
    void apresentacaoExterior();
    void apresentacaoLinks();
    void focaCampo(const QString& coluna);
    bool salvaSePendente(const QString& pergunta);
    bool exigeSalvo(const QString& aviso);
    bool clienteBalcao();
    // A satellite window by class name, modal, with its options set; its result, or -1 with a
    // notice when the program does not have it.
    int abreJanela(const QString& classe, const QList<QPair<const char*, QVariant>>& propriedades);
    // The same with the window's choice.
    Janelas::TResposta escolheJanela(const QString& classe, const QList<QPair<const char*, QVariant>>& propriedades);
    bool salva();
    void novoSeBalcao();
    bool podeImprimirFicha(const QString& avisoPendente);
    void carregaListas();
    void carregaEndCobr(bool bUltimo);
    void abreLink(QLineEdit* edit);
    void novoCliente(const QString& sNome = {}, const QString& sCNPJ = {});
    void criaPaginasCarteira();
    void mostraCarteira();
    void periodoMudou(QDateEdit* editado, const QDate& antes);

    TDMPrincipal& m_p;
    QHash<QString, QWidget*> m_campos; // column -> its control
    bool m_mostrando = false;
    bool m_fechando = false;
    bool m_satelite = false; // a window opened from this one is up
};
