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
#include "fiscal/nfe/preparacao/FrmBasePrepNFe.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFCe.h"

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

class TFrmPrepNFCe : public TFrmBasePrepNFe, public IJanelaPrepNFCe {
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
    // "Transmitir"'s logic over this window's document and module, its notes shown here.
    TTransmissaoNFCe& Transmissao();

    // Every list of the window again from the document.
    void CarregaQrys();
    // What the rows hold, into the pages.
    void MostraDocumento() override;
    // The services' lines page, made the first time its tab is shown (or now); shows the lines.
    void MontaServicos();
    // A product line's taxes and product pages, made the first time one of their tabs is shown
    // (or now); they show the current line.
    void MontaPaginasProduto();

    // ---- controls (objectName = member name) ----
    QWidget *TabDestinatario = nullptr, *TabProdutos = nullptr, *TabNFCe = nullptr, *TabPagamentos = nullptr,
            *TabTotais = nullptr;

    // command bar
    QPushButton *BtnPreValidar = nullptr, *BtnTransmitir = nullptr, *BtnEnviarEmail = nullptr,
                *BtnExcluir = nullptr, *BtnConfiguracoes = nullptr, *BtnConverterProducao = nullptr, *BtnXmlNFCe = nullptr;

    // "DESTINATÁRIO"
    QPushButton *BtnSelCliente = nullptr, *BtnEditaCli = nullptr, *BtnRemoveCliente = nullptr;
    QGroupBox* GrpCliente = nullptr;
    QLineEdit *EdtCliRazao = nullptr, *EdtCliDoc = nullptr, *EdtCliIE = nullptr, *EdtCliEndereco = nullptr,
              *EdtCliCidade = nullptr, *EdtCliUF = nullptr;

    // "PRODUTOS": "RELAÇÃO DE PRODUTOS" and "RELAÇÃO DE SERVIÇOS"
    QTabWidget *PageLinhaProd = nullptr, *PageLinhaSv = nullptr;
    TPaginasProdutoNFe* PaginasProduto = nullptr;
    QPushButton *BtnDelProd = nullptr, *BtnCadProduto = nullptr, *BtnDelSv = nullptr, *BtnCadServico = nullptr;

    // "NFC-e": "EMISSÃO"
    QLineEdit *EdtModelo = nullptr, *EdtSerie = nullptr, *EdtNumNF = nullptr, *EdtChave = nullptr, *EdtStatus = nullptr;
    QDateEdit* EdtDatEmi = nullptr;
    QLineEdit* EdtHorEmi = nullptr;
    QComboBox *CmbIndPres = nullptr, *CmbTipEmi = nullptr, *CmbTipAmb = nullptr, *CmbIndIntermed = nullptr;
    QLineEdit *EdtCnpjIntermed = nullptr, *EdtIdIntermed = nullptr;
    QPlainTextEdit* MemoInfoContribuinte = nullptr;
    QPushButton* BtnAlterarNum = nullptr;

    // "PAGAMENTOS"
    TGradeCadastro* GridPgts = nullptr;
    TPagamentosNFCe& Pagamentos() { return *m_pagamentos; }

    // "TOTAIS"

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

protected:
    void showEvent(QShowEvent* e) override;

private:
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

    // FrmPrepNFCe.cpp
    void colheCampos() override;
    // The payments typed and not yet posted.
    bool listasPendentes() override;
    bool gravaDocumento() override;
    void mostraRelido() override;
    void soltaTransmissao() override;
    void mostraCliente();
    void mostraListaValidacao();
    TFrmNovoModuloNFE& moduloDocumento() override;

    // FrmPrepNFCeComandos.cpp
    void abreCadastroLinha(bool bServico);
    // The party written into the header and saved at once, with its log line.
    bool gravaCliente(int iCodCli, const QString& sInfoDest);

    std::unique_ptr<TTransmissaoNFCe> m_transmissao;
    std::shared_ptr<TPagamentosNFCe> m_pagamentos;
    QWidget* m_paginaServicos = nullptr; // holds the services' lines page once it is made
    QWidget* m_paginaImpostosProd = nullptr; // hold a product line's taxes and product pages
    QWidget* m_paginaProduto = nullptr;
    bool m_bMostrou = false;
};
