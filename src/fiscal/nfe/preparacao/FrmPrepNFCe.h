#pragma once
// "Emissão de NFC-e": the window in which the NFC-e (model 65) of one invoice is completed and
// sent. Invoice receiving opens it by class name ("TFrmPrepNFCe", its property iCodCli the
// invoice's customer) and reaches it through IJanelaPrepNFCe: GeraLoteNFe makes the document of
// the invoice, AbreDocumento reopens one.
//
// As the NF-e window, it shows the document of its TPrepNFe (in NFC-e mode) and holds no rule:
// what is typed goes into the document's rows after the edit guard (PodeAlterar: a document sent,
// authorised or kept offline stays as it was signed), and "Salvar" writes the header and every
// changed line as one unit of work. The line pages are the NF-e window's own, the ICMS page with
// the NFC-e's situation choice.
#include "fiscal/nfe/emissao/GradeValidacaoNFe.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFCe.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class TDMPrincipal;
class TEditValor;
class TFrmMsgNFE;
class TNotaTransmissaoNFe;
class TFrmNovoModuloNFE;
class TGradeCadastro;
class TModeloLinhasPrepNFe;
class TPaginaICMSNFe;
class TPaginasImpostosNFe;
class TPaginasProdutoNFe;
class TPagamentosNFCe;
class TRegistroNFe;
class TTransmissaoNFCe;
class QEventLoop;

class TFrmPrepNFCe : public QDialog, public IJanelaPrepNFCe {
    Q_OBJECT
    // The invoice's customer, set by the opener before GeraLoteNFe.
    Q_PROPERTY(int iCodCli READ CodCli WRITE DefineCodCli)
public:
    explicit TFrmPrepNFCe(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmPrepNFCe() override;

    // ---- IJanelaPrepNFCe ----
    TPrepNFe& Prep() override { return *m_prep; }
    bool GeraLoteNFe(const QString& sLista, bool bProd, bool bServ, int iSelCli, int iCodFatura) override;
    void AbreDocumento(int iCodDanfe) override;

    int CodCli() const;
    void DefineCodCli(int iCodCli);

    // Company again (its state and municipality), a fresh emission module in its NFC-e mode with
    // its settings loaded and, unless the main module's bNaoVerificaStatus, the authority's
    // service status asked; then that flag set, so the next windows skip the query.
    void CarregaModuloNFE();
    TFrmNovoModuloNFE* Modulo() const { return m_modulo; }
    // "Transmitir"'s logic over this window's document and module, its notes shown here.
    TTransmissaoNFCe& Transmissao();

    // Every list of the window again from the document.
    void CarregaQrys();
    // What the rows hold, into the pages.
    void MostraDocumento();
    // The services' lines page, made the first time its tab is shown (or now); shows the lines.
    void MontaServicos();
    // A product line's taxes and product pages, made the first time one of their tabs is shown
    // (or now); they show the current line.
    void MontaPaginasProduto();
    // Saved first, after the question, when something typed is not yet saved; false when not.
    bool PedeSalvar();
    // "Salvar" enabled exactly while something typed is not yet saved.
    void AtualizaSalvar();

    // ---- controls (objectName = member name) ----
    QTabWidget* PageControl = nullptr;
    QWidget *TabDestinatario = nullptr, *TabProdutos = nullptr, *TabNFCe = nullptr, *TabPagamentos = nullptr,
            *TabTotais = nullptr;

    // command bar
    QPushButton *BtnPreValidar = nullptr, *BtnTransmitir = nullptr, *BtnSalvar = nullptr, *BtnEnviarEmail = nullptr,
                *BtnExcluir = nullptr, *BtnConfiguracoes = nullptr, *BtnConverterProducao = nullptr, *BtnXmlNFCe = nullptr;
    class QAction *Salvarcomo1 = nullptr, *EnviarparaZavor1 = nullptr;

    // "DESTINATÁRIO"
    QPushButton *BtnSelCliente = nullptr, *BtnEditaCli = nullptr, *BtnRemoveCliente = nullptr;
    QGroupBox* GrpCliente = nullptr;
    QLineEdit *EdtCliRazao = nullptr, *EdtCliDoc = nullptr, *EdtCliIE = nullptr, *EdtCliEndereco = nullptr,
              *EdtCliCidade = nullptr, *EdtCliUF = nullptr;

    // "PRODUTOS": "RELAÇÃO DE PRODUTOS" and "RELAÇÃO DE SERVIÇOS"
    QTableView *GridProdDanfe = nullptr, *GridSvDanfe = nullptr;
    QTabWidget *PageLinhaProd = nullptr, *PageLinhaSv = nullptr;
    TPaginaICMSNFe* PaginaICMS = nullptr;
    TPaginasImpostosNFe *PaginaImpostosProd = nullptr, *PaginaImpostosSv = nullptr;
    TPaginasProdutoNFe* PaginasProduto = nullptr;
    QPushButton *BtnDelProd = nullptr, *BtnCadProduto = nullptr, *BtnDelSv = nullptr, *BtnCadServico = nullptr;

    // "NFC-e": "EMISSÃO"
    QLineEdit *EdtModelo = nullptr, *EdtSerie = nullptr, *EdtNumNF = nullptr, *EdtProxNumNF = nullptr,
              *EdtChave = nullptr, *EdtStatus = nullptr;
    QDateEdit* EdtDatEmi = nullptr;
    QLineEdit* EdtHorEmi = nullptr;
    QComboBox *CmbIndPres = nullptr, *CmbTipEmi = nullptr, *CmbTipAmb = nullptr;
    QPlainTextEdit* MemoInfoContribuinte = nullptr;
    QPushButton* BtnAlterarNum = nullptr;

    // "PAGAMENTOS"
    TGradeCadastro* GridPgts = nullptr;
    QPushButton *BtnaddPgt = nullptr, *BtnSalvaPgt = nullptr, *BtnExcluiPgt = nullptr, *BtnExcluiTodosPgts = nullptr;
    TPagamentosNFCe& Pagamentos() { return *m_pagamentos; }

    // "TOTAIS"
    QCheckBox* ChkCalcPadrao = nullptr;
    QPushButton* BtnRecalcular = nullptr;
    QList<TEditValor*> EdtTotais; // one per total column, objectName "Edt" + the column
    QTableWidget* GridValidacao = nullptr;

public slots:
    void BtnSalvarClick();
    void BtnPreValidarClick();
    void BtnTransmitirClick();
    void btnPoremailClick();
    void BtnExcluirNFEClick();
    void btnConfigClick();
    void BtnConvProducaoClick();
    void Salvarcomo1Click();
    void EnviarparaZavor1Click();
    // party: "Selecionar cliente cadastrado", "Alterar dados do Cliente", "Remover cliente da NFC-e"
    void cxButton4Click();
    void btnEditaCliClick();
    void cxButton1Click();
    // lines: removals, registers, "Carregar" of the CEST, "Fazer cálculo"
    void BtnDelProdClick();
    void cxButton15Click();
    void cxButton18Click();
    void cxButton19Click();
    void cxButton5Click();
    void BtnCalculaCSOSN5000Click();
    // "Alterar Nº"
    void cxButton7Click();
    // payments
    void BtnaddPgtClick();
    void BtnSalvaPgtClick();
    void cxButton9Click();
    void cxButton10Click();
    // "Recalcular"
    void cxButton8Click();
    // A value of the current line changed in its pages: its post and the grid again.
    void LinhaAlterada(bool bServico);

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct TCampoCabecalho {
        QString sColuna;
        std::function<void()> mostra;
        std::function<void()> colhe;
    };

    // FrmPrepNFCePaginas.cpp
    void montaPaginas();
    QHBoxLayout* montaBarra();
    QWidget* montaDestinatario();
    QWidget* montaLinhas(bool bServico);
    TPaginasImpostosNFe* montaImpostosLinha(QWidget* pai, bool bServico);
    QWidget* montaProdutos();
    QWidget* montaNFCe();
    QWidget* montaPagamentos();
    QWidget* montaTotais();
    static QLineEdit* Leitura(QWidget* pai, const char* nome);
    static QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto);
    QComboBox* comboCodigos(QWidget* pai, const char* nome, const QString& sColuna, const QList<QPair<int, QString>>& itens);
    void ligaEdicao(QWidget* w);

    // FrmPrepNFCe.cpp
    void aoEditar();
    void colheCampos();
    bool haAlteracoes();
    bool salva();
    void recarrega();
    void mostraCliente();
    void mostraTotais();
    void mostraValidacao(const TGradeValidacaoNFe& linhas);
    void mostraListaValidacao();
    void MostraProximoNumero();
    TRegistroNFe* linhaCorrente(bool bServico);
    void linhaAtual(bool bServico);
    void atualizaGrade(bool bServico, int iLinha);
    // acao in one unit of work; a database refusal is told (sFalha and the reason) and the rows
    // are read again.
    bool executaComando(const std::function<void()>& acao,
                        const QString& sFalha = QStringLiteral("Não foi possível salvar o registro. Tente novamente."));
    bool calculaTotais(const std::function<bool()>& calcula);
    bool notaTransmissao(const QString& sTexto, int iMs, bool bCancelavel);
    void fechaNotaTransmissao();
    void liberaModulo();
    TFrmNovoModuloNFE& moduloDocumento();

    // FrmPrepNFCeComandos.cpp
    void removeLinha(bool bServico);
    void abreCadastroLinha(bool bServico);
    // The party written into the header and saved at once, with its log line.
    bool gravaCliente(int iCodCli, const QString& sInfoDest);

    TDMPrincipal& m_p;
    std::unique_ptr<TPrepNFe> m_prep;
    TFrmNovoModuloNFE* m_modulo = nullptr;
    std::unique_ptr<TTransmissaoNFCe> m_transmissao;
    std::unique_ptr<TNotaTransmissaoNFe> m_nota; // the transmission's progress note
    std::shared_ptr<TPagamentosNFCe> m_pagamentos;
    TModeloLinhasPrepNFe* m_modeloProd = nullptr;
    TModeloLinhasPrepNFe* m_modeloSv = nullptr;
    QWidget* m_paginaServicos = nullptr; // holds the services' lines page once it is made
    QWidget* m_paginaImpostosProd = nullptr; // hold a product line's taxes and product pages
    QWidget* m_paginaProduto = nullptr;
    QList<TCampoCabecalho> m_campos;
    bool m_bMostrando = false;
    bool m_bEditando = false;
    bool m_bMostrou = false;
};
