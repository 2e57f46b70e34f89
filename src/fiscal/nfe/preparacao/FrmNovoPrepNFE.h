#pragma once
// "EMISSÃO DE NF-e": the window in which an NF-e is made from its source, completed and checked.
// Its sources open it by class name ("TFrmNovoPrepNFE") and reach it through IJanelaPrepNFe:
// creation checks the company and the schema files (bProblemaIni tells the opener to close it at
// once), then the opener fills the document (an entry method) or opens a saved one.
//
// The window shows the document of its TPrepNFe and writes nothing itself: a change typed in a
// page goes into the document's rows; the first one asks the edit guard (a sent or authorised
// document keeps what it was), and "Salvar" saves the header and every changed line as one unit
// of work. The rules (defaults, guard, recompute, totals, checks) are TPrepNFe's and its rule
// classes'.
#include "fiscal/nfe/preparacao/FrmBasePrepNFe.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QEventLoop;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QWidget;
class TDMPrincipal;
class TEditValor;
class TModeloLinhasPrepNFe;
class TPaginaICMSNFe;
class TPaginasImpostosNFe;
class TRegistroNFe;
class TRegrasICMSNFe;
class TFrmMsgNFE;
class TNotaTransmissaoNFe;
class TFrmNovoModuloNFE;
class TTransmissaoNFe;

class TFrmNovoPrepNFE : public TFrmBasePrepNFe, public IJanelaPrepNFe {
    Q_OBJECT
public:
    explicit TFrmNovoPrepNFE(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmNovoPrepNFE() override;

    // ---- IJanelaPrepNFe ----
    TPrepNFe& Prep() override { return *m_prep; }
    bool ProblemaIni() const override { return bProblemaIni; }
    void AbreDocumento(int iCodDanfe) override;
    void CarregaQrys() override;

    // Settings and company again, the quick fill that fits the company's regime, and a fresh
    // emission module (any other freed) with its settings loaded and, unless the main module's
    // bNaoVerificaStatus, the authority's service status asked. The window frees it on closing.
    void CarregaModuloNFE();
    // "Transmitir"'s logic over this window's document and module, its notes shown here.
    TTransmissaoNFe& Transmissao();

    // The support lock in its NF-e mode; true when it opened.
    bool PedeSenha();
    void NovoImprimeDanfe();
    // What the rows hold, into the pages (header, party, places, lines, totals).
    void MostraDocumento() override;

    bool bProblemaIni = false;

    // ---- controls (objectName = member name) ----
    QWidget *TabDestRemet = nullptr, *TabRetEnt = nullptr, *TabProdutos = nullptr, *TabServicos = nullptr,
            *TabTransporte = nullptr, *TabNFe = nullptr, *TabPagamento = nullptr, *TabTotais = nullptr,
            *TabPreVisu = nullptr, *TabCupom = nullptr, *TabNFeRef = nullptr, *TabValidacao = nullptr;

    // command bar
    QPushButton *BtnPreValidar = nullptr, *BtnTransmitir = nullptr, *BtnEnviarEmail = nullptr,
                *BtnRetransmitirDPEC = nullptr, *BtnExcluir = nullptr, *BtnConfiguracoes = nullptr,
                *BtnConverterProducao = nullptr;

    // "DESTIN / REMET": one group shows, the party's
    QGroupBox *GrpCliente = nullptr, *GrpFornecedor = nullptr, *GrpSeguradora = nullptr;
    QLineEdit *EdtCliRazao = nullptr, *EdtCliDoc = nullptr, *EdtCliIE = nullptr, *EdtCliPessoa = nullptr,
              *EdtCliIndIE = nullptr, *EdtCliTipo = nullptr, *EdtCliEndereco = nullptr, *EdtCliCidade = nullptr,
              *EdtCliUF = nullptr;
    QLabel* lblIsento = nullptr;
    QLineEdit *EdtForRazao = nullptr, *EdtForDoc = nullptr, *EdtForIE = nullptr, *EdtForPessoa = nullptr,
              *EdtForIndIE = nullptr, *EdtForUF = nullptr;
    QLineEdit *EdtSegNome = nullptr, *EdtSegDoc = nullptr, *EdtSegIE = nullptr, *EdtSegIndIE = nullptr, *EdtSegUF = nullptr;

    // "RETIRADA/ENTREGA"
    QCheckBox *ChkLocEntrega = nullptr, *ChkLocRetirada = nullptr;
    QPushButton *BtnCadLocEntrega = nullptr, *BtnCadLocRetira = nullptr;
    QLabel *LblLocEntrega = nullptr, *LblLocRetirada = nullptr;

    // "PRODUTOS" and "SERVIÇOS"
    QTabWidget *PageLinhaProd = nullptr, *PageLinhaSv = nullptr;
    QGroupBox *GrpPreenchimentoRapido = nullptr, *GrpCSTNormal = nullptr, *GrpCSOSNSimples = nullptr;
    QLineEdit* EdtCFOPTodos = nullptr;
    QComboBox *CmbCSTTodos = nullptr, *CmbCSOSNTodos = nullptr;
    QPushButton *BtnCFOPTodos = nullptr, *BtnCSTTodos = nullptr, *BtnCSOSNTodos = nullptr;

    // "TRANSPORTE/FRETE", "PAGAMENTO"
    QComboBox* CmbModFrete = nullptr;
    QLabel* LblTransp = nullptr;
    QComboBox* CmbForPgt = nullptr;

    // "NF-e"
    QLineEdit *EdtNatOpe = nullptr, *EdtModelo = nullptr, *EdtSerie = nullptr,
              *EdtJustDPEC = nullptr, *EdtDatDPEC = nullptr;
    QDateEdit *EdtDatEmi = nullptr, *EdtDatEntSai = nullptr;
    QComboBox *CmbFinalidade = nullptr, *CmbTipOpe = nullptr, *CmbDestino = nullptr, *CmbConsuFinal = nullptr,
              *CmbIndPres = nullptr, *CmbTipEmi = nullptr, *CmbIndIntermed = nullptr;
    QLineEdit *EdtCnpjIntermed = nullptr, *EdtIdIntermed = nullptr;
    QPlainTextEdit *MemoInfoContribuinte = nullptr, *MemoInfoFisco = nullptr;

    // "TOTAIS"

    // "PRÉ-VISUALIZAÇÃO", "CUPOM FISCAL", "NF-e REFERENCIADA"
    QCheckBox* chkPreVisu = nullptr;
    QCheckBox* ChkRefECF = nullptr;
    QLineEdit *EdtNumCOO = nullptr, *EdtNumSeqECF = nullptr, *EdtChaveRef = nullptr;

public slots:
    void BtnSalvarClick();
    void BtnRecalcularClick();
    void BtnPreValidarClick();
    void BtnCFOPTodosClick();
    void BtnCSTTodosClick();
    void BtnCSOSNTodosClick();
    void BtnCadLocEntregaClick();
    void BtnCadLocRetiraClick();
    void BtnTransmitirClick();
    void btnPoremailClick();
    void BtnConvProducaoClick();
    // The code or the description typed in a grid cell, on that row: checked against its column,
    // then posted as a change in the pages is; false (the cell as it was) when refused.
    bool LinhaDigitada(bool bServico, int iLinha, const QString& sCampo, const QString& sTexto);

    // ==== command bar, party page, configuration, save state, help (FrmNovoPrepNFEParte.cpp)
public:
    // "DESTIN / REMET": each group's register, and the switch to another party
    QPushButton *BtnEditaCli = nullptr, *BtnEditaFornec = nullptr, *BtnEditaSeg = nullptr;
    QGroupBox* GrpAlteraDest = nullptr;
    QPushButton *BtnDestCliente = nullptr, *BtnDestFornecedor = nullptr, *BtnDestSeguradora = nullptr;
    // the instruction buttons, each with its menu (PopVideoAula, PopVideoAulaGeral)
    QPushButton *btnVideoAula = nullptr, *BtnVideoAulaGeral = nullptr;
public slots:
    void btnConfigClick();
    void btnEditaCliClick();
    void cxButton1Click();
    void cxButton20Click();
    void cxButton22Click();
    void cxButton23Click();
    void cxButton21Click();
    void btnVideoAulaClick();
    void BtnVideoAulaGeralMouseUp();
private:
    // A party's register opened on it (iCodigo into sPropriedade, or into the main module's
    // the current customer when none is named) behind its screen's right; the party shown again afterwards.
    void editaParte(int iTela, const char* sSemAcesso, const char* sClasse, const char* sPropriedade, int iCodigo);
    // "ALTERAR DESTINATÁRIO PARA" of one kind (a TTipoDestinatarioNFe).
    void alteraDestinatario(int iTipo);
    // The help menus of the command bar.
    void montaAjuda(QHBoxLayout* barra);
    // ==== end of the party block

    // ==== product and service lines, import data, ISSQN (FrmNovoPrepNFEPaginaLinhas.cpp)
public:
    // "PRODUTOS": the line's product data and import pages, and the commands under the grid
    class TPaginasProdutoNFe* PaginasProduto = nullptr;
    QPushButton *BtnDelProd = nullptr, *BtnCadProduto = nullptr;
    // "SERVIÇOS"
    QPushButton *BtnDelSv = nullptr, *BtnCadServico = nullptr, *BtnIncluirServico = nullptr;

public slots:
    // products: "Remover esse produto da NF-e", "Cadastro desse produto", the approximate taxes'
    // and the CEST's "Carregar", "Fazer cálculo" (CSOSN 500), "Remover dados do IPI"
    void BtnDelProdClick();
    void cxButton18Click();
    void cxButton17Click();
    void cxButton8Click();
    void BtnCalculaCSOSN5000Click();
    void cxButton16Click();
    // the import page: "Nova", "Alterar", "Remover" (an addition), "Remover dados da declaração",
    // "Remover dados do II"
    void cxButton36Click();
    void cxButton35Click();
    void btnRemovAdiClick();
    void btnRemovDIClick();
    void btnRemovIIClick();
    // services: "Remover esse Serviço da NF-e", "Cadastro desse serviço", "Incluir um serviço",
    // "Remover dados do IPI"
    void cxButton15Click();
    void cxButton19Click();
    void cxButton29Click();
    void cxButton25Click();
    // ISSQN municipalities: the pickers of "Município de incidência:" (CM_COD_MUN_SV) and of
    // "Município de ocorrência:" (CM_COD_MUN_IBGE); the shortcuts "Destinatário" / "Emitente" of
    // occurrence (cxButton2Click, cxButton3Click) and of incidence (cxButton26Click,
    // cxButton27Click)
    void Image1Click();
    void Image4Click();
    void cxButton2Click();
    void cxButton3Click();
    void cxButton26Click();
    void cxButton27Click();
    // The ISSQN base or rate left: the amount worked out, the line taken as any other change.
    void wwDBEdit90Exit();

private:
    // The current line of the kind, or null after sAviso (when not empty).
    TRegistroNFe* linhaParaComando(bool bServico, const QString& sAviso);
    // A register window opened on the line's catalogue entry after the right iCodTela.
    void abreCadastroLinha(bool bServico);
    // The municipality code into the current service line's column, then the line's post.
    void municipioNaLinha(const QString& sColuna, const QString& sCodMun);
    void escolheMunicipio(const QString& sColuna);
    void abreAdicao(bool bNova);
    // A removal of the line page (RegrasOutrosNFe's LimpaCampos*) after its question.
    void limpaCamposLinha(bool bServico, const QString& sPergunta, const std::function<bool(TRegistroNFe&)>& limpa);
    // ==== end of the lines block

    // ==== transport and volumes, payments, totals (FrmNovoPrepNFETransporte.cpp)
public:
    // "TRANSPORTE/FRETE": the carrier and the volumes' list
    QPushButton *BtnSelTransp = nullptr, *BtnRemTransp = nullptr;
    class TGradeCadastro* GridVolumes = nullptr;
    QPushButton *BtnaddVol = nullptr, *BtnSalvaVol = nullptr, *BtnDelvolume = nullptr, *BtnDelTodosVolumes = nullptr;
    // "PAGAMENTO": the payments' list
    TGradeCadastro* GridPgts = nullptr;
    // "TOTAIS": the "+" beside freight, insurance, discount and other charges
    QPushButton *BtnDistFrete = nullptr, *BtnDistSeguro = nullptr, *BtnDistDesconto = nullptr, *BtnDistOutros = nullptr;
    // The lists the pages edit (names declared here, the classes in ListasNFe.h).
    class TVolumesNFe& Volumes() { return *m_volumes; }
    class TPagamentosNFe& Pagamentos() { return *m_pagamentos; }

    // A key typed in a total: while the totals follow the lines, asks to switch that off; false
    // when the key is to be discarded.
    bool wwDBEdit169KeyPress();

public slots:
    void cxButton4Click();  // "Selecionar" the carrier
    void cxButton5Click();  // "Remover" the carrier (and its volumes, with the header's save)
    void BtnaddVolClick();
    void BtnSalvaVolClick();
    void BtnDelvolumeClick();
    void BtnDelTodosVolumesClick();
    void BtnaddPgtClick();
    void BtnSalvaPgtClick();
    void cxButton9Click();  // "Excluir Selecionado" payment
    void cxButton10Click(); // "Excluir todos" payments
    void cxButton11Click(); // "+" freight
    void cxButton12Click(); // "+" insurance
    void cxButton13Click(); // "+" discount
    void cxButton14Click(); // "+" other charges

private:
    // The lists' buttons follow their state (at rest: "Incluir" on, the list's "Salvar" off).
    void DsVolumesStateChange();
    void DsPgtsNFEStateChange();
    // The lists of the document read again (after it was opened or read again).
    void abreListas();
    // A grid over a list, its current row kept with the list's; Esc drops the row being typed.
    void ligaGradeLista(TGradeCadastro* grade, class TListaNFe& lista);
    // A header total spread over the lines' column by its "+" button, then the totals.
    void distribuiTotal(const QString& sCabecalho, const QString& sLinha);
    // Shared, so that the window's destructor needs no more than these names.
    std::shared_ptr<TVolumesNFe> m_volumes;
    std::shared_ptr<TPagamentosNFe> m_pagamentos;
    // ==== end of the transport block

    // ==== NF-e page, nature and messages, vehicle data, preview, referenced NF-e (FrmNovoPrepNFEFerramentas.cpp)
public:
    // "NF-e": "Alterar Nº", the nature's picture, "Selecionar" of the additional data, "Preencher
    // com dados da OS"; "PRÉ-VISUALIZAÇÃO": "Atualizar pré-visualização" and the PDF it wrote;
    // "NF-e REFERENCIADA": "Selecionar NF-e".
    QPushButton *BtnAlterarNum = nullptr, *BtnNatOpe = nullptr, *BtnSelInfoAdi = nullptr, *BtnDadosOS = nullptr,
                *BtnAtualizaPreVisu = nullptr, *BtnSelNFeRef = nullptr;
    QLabel* LblPreVisu = nullptr; // the preview's PDF, or nothing
    // The preview's PDF shown (the system's viewer by default); true when it opened.
    std::function<bool(const QString& sPdf)> AbrePdf;
public slots:
    void cxButton7Click();
    void Image2MouseUp();
    void BtnSelInfoAdiClick();
    void BtnDadosOSClick();
    void cxButton6Click();
    void cxButton28Click();
private:
    // A header change of these tools: the edit guard first; false when refused.
    bool editaCabecalho();
    // The pages and the save state again after such a change.
    void mostraAlteracao();
public:
    // ==== end of the tools block

    // ==== the document as a whole: DPEC re-send, deletion, its XML, the validation page (FrmNovoPrepNFEDocumento.cpp)
public slots:
    void btnTransmitirDPECClick();
    void BtnExcluirNFEClick();
    // The "VALIDAÇÃO" page: "XML da NF-e"'s "Salvar como..." and "Enviar para ZAVOR", and
    // "Validar XML / Regras de negócio".
    void Salvarcomo1Click();
    void EnviarparaZavor1Click();
    void cxButton31Click();
public:
    QPushButton* BtnXmlNFe = nullptr; // "XML da NF-e", its menu Salvarcomo1 and EnviarparaZavor1
    QPushButton* BtnValidarXML = nullptr; // "Validar XML / Regras de negócio"
private:
    TFrmNovoModuloNFE& moduloDocumento() override;
public:
    // ==== end of the document block

protected:
    void showEvent(QShowEvent* e) override;

private:
    void montaPaginas();
    QHBoxLayout* montaBarra();
    QWidget* montaDestinatario();
    QWidget* montaLocais();
    QWidget* montaLinhas(bool bServico);
    QWidget* montaTransporte();
    QWidget* montaPagamento();
    QWidget* montaTotais();
    QWidget* montaNFe();
    QWidget* montaPreVisu();
    QWidget* montaNFeRef();
    QWidget* montaValidacao();
    QLineEdit* textoCabecalho(const char* nome, const QString& sColuna, int iMax = 0);

    void colheCampos() override;
    // The volumes' and payments' rows typed and not yet posted (FrmNovoPrepNFETransporte.cpp).
    bool listasPendentes() override;
    // Those rows posted within "Salvar"'s unit of work; false (told) when one was refused.
    bool gravaListas();
    // The lists first, then the header and the changed lines.
    bool gravaDocumento() override;
    void mostraRelido() override;
    void soltaTransmissao() override;
    void mostraParte();
    void mostraLocais();
    // A delivery (or pick-up) place chosen into the header.
    void escolheLocal(bool bRetirada);
    void carregaSituacoes();
    // One choice of the "for all lines" row applied to every product line of a document still
    // open, then the grid and the totals shown again; nothing when bEscolhido is false.
    void aplicaATodas(bool bEscolhido, const std::function<void(TRegrasICMSNFe&)>& aplica);

    std::unique_ptr<TTransmissaoNFe> m_transmissao;
    bool m_bMostrou = false;
};
