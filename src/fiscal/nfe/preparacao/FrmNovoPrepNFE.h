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
#include "fiscal/nfe/emissao/GradeValidacaoNFe.h"
#include "fiscal/nfe/preparacao/JanelaPrepNFe.h"

#include <QDialog>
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

class TFrmNovoPrepNFE : public QDialog, public IJanelaPrepNFe {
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
    // The window's module (null before CarregaModuloNFE).
    TFrmNovoModuloNFE* Modulo() const { return m_modulo; }
    // "Transmitir"'s logic over this window's document and module, its notes shown here.
    TTransmissaoNFe& Transmissao();

    // Saved first when "Salvar" is enabled, after the question; false when not saved.
    bool PedeSalvar();
    // "Salvar" enabled exactly while something typed is not yet saved (FrmNovoPrepNFEParte.cpp).
    void AtualizaSalvar();
    // The support lock in its NF-e mode; true when it opened.
    bool PedeSenha();
    void NovoImprimeDanfe();
    // The next number this model, series and environment would get, in EdtProxNumNF.
    void MostraProximoNumero();
    // What the rows hold, into the pages (header, party, places, lines, totals).
    void MostraDocumento();

    bool bProblemaIni = false;

    // ---- controls (objectName = member name) ----
    QTabWidget* PageControl = nullptr;
    QWidget *TabDestRemet = nullptr, *TabRetEnt = nullptr, *TabProdutos = nullptr, *TabServicos = nullptr,
            *TabTransporte = nullptr, *TabNFe = nullptr, *TabPagamento = nullptr, *TabTotais = nullptr,
            *TabPreVisu = nullptr, *TabCupom = nullptr, *TabNFeRef = nullptr, *TabValidacao = nullptr;

    // command bar
    QPushButton *BtnPreValidar = nullptr, *BtnTransmitir = nullptr, *BtnSalvar = nullptr, *BtnEnviarEmail = nullptr,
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
    QTableView *GridProdDanfe = nullptr, *GridSvDanfe = nullptr;
    QTabWidget *PageLinhaProd = nullptr, *PageLinhaSv = nullptr;
    TPaginaICMSNFe* PaginaICMS = nullptr;                                         // the product line's ICMS
    TPaginasImpostosNFe *PaginaImpostosProd = nullptr, *PaginaImpostosSv = nullptr; // PIS, COFINS, IPI, ISSQN
    QGroupBox *GrpPreenchimentoRapido = nullptr, *GrpCSTNormal = nullptr, *GrpCSOSNSimples = nullptr;
    QLineEdit* EdtCFOPTodos = nullptr;
    QComboBox *CmbCSTTodos = nullptr, *CmbCSOSNTodos = nullptr;
    QPushButton *BtnCFOPTodos = nullptr, *BtnCSTTodos = nullptr, *BtnCSOSNTodos = nullptr;

    // "TRANSPORTE/FRETE", "PAGAMENTO"
    QComboBox* CmbModFrete = nullptr;
    QLabel* LblTransp = nullptr;
    QComboBox* CmbForPgt = nullptr;

    // "NF-e"
    QLineEdit *EdtNatOpe = nullptr, *EdtModelo = nullptr, *EdtSerie = nullptr, *EdtProxNumNF = nullptr,
              *EdtJustDPEC = nullptr, *EdtDatDPEC = nullptr;
    QDateEdit *EdtDatEmi = nullptr, *EdtDatEntSai = nullptr;
    QComboBox *CmbFinalidade = nullptr, *CmbTipOpe = nullptr, *CmbDestino = nullptr, *CmbConsuFinal = nullptr,
              *CmbIndPres = nullptr, *CmbTipEmi = nullptr;
    QPlainTextEdit *MemoInfoContribuinte = nullptr, *MemoInfoFisco = nullptr;

    // "TOTAIS"
    QCheckBox* ChkCalcPadrao = nullptr;
    QPushButton* BtnRecalcular = nullptr;
    QList<TEditValor*> EdtTotais; // one per total column, objectName "Edt" + the column

    // "PRÉ-VISUALIZAÇÃO", "CUPOM FISCAL", "NF-e REFERENCIADA"
    QCheckBox* chkPreVisu = nullptr;
    QCheckBox* ChkRefECF = nullptr;
    QLineEdit *EdtNumCOO = nullptr, *EdtNumSeqECF = nullptr, *EdtChaveRef = nullptr;

    // "VALIDAÇÃO"
    QTableWidget* GridValidacao = nullptr;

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
    // A value of the current line changed in its pages: the edit guard on the first change, then
    // the line's post (its before-post recompute, the save, the totals) and the grid again.
    void LinhaAlterada(bool bServico);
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
    // dCodCliente when none is named) behind its screen's right; the party shown again afterwards.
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
    // A command's writing as one unit of work; false (told, the document read again) when the
    // database refused it.
    bool executaComando(const std::function<void()>& acao);
    // The current line of the kind, or null after sAviso (when not empty).
    TRegistroNFe* linhaParaComando(bool bServico, const QString& sAviso);
    void removeLinha(bool bServico);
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
    QPushButton *BtnaddPgt = nullptr, *BtnSalvaPgt = nullptr, *BtnExcluiPgt = nullptr, *BtnExcluiTodosPgts = nullptr;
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
    QPushButton* BtnXmlNFe = nullptr; // "XML da NF-e", its menu the two items below
    class QAction *Salvarcomo1 = nullptr, *EnviarparaZavor1 = nullptr;
    QPushButton* BtnValidarXML = nullptr; // "Validar XML / Regras de negócio"
private:
    // The window's emission module, made again when another window freed it.
    TFrmNovoModuloNFE& moduloDocumento();
public:
    // ==== end of the document block

protected:
    void showEvent(QShowEvent* e) override;

private:
    // A header field of a page: how it shows its column and reads it back.
    struct TCampoCabecalho {
        QString sColuna;
        std::function<void()> mostra;
        std::function<void()> colhe;
    };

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
    // A read-only text box and a button as every page makes them.
    static QLineEdit* Leitura(QWidget* pai, const char* nome);
    static QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto);
    QComboBox* comboCodigos(const char* nome, const QString& sColuna, const QList<QPair<int, QString>>& itens);
    QLineEdit* textoCabecalho(const char* nome, const QString& sColuna, int iMax = 0);
    void ligaEdicao(QWidget* w);

    // The first change typed in a page: the edit guard; a refusal shows the rows again.
    void aoEditar();
    // The page fields into the header row.
    void colheCampos();
    bool haAlteracoes();
    // The volumes' and payments' rows typed and not yet posted (FrmNovoPrepNFETransporte.cpp).
    bool listasPendentes();
    // Those rows posted within "Salvar"'s unit of work; false (told) when one was refused.
    bool gravaListas();
    // "Salvar" as PedeSalvar runs it: false when nothing could be saved.
    bool salva();
    // The document again from the database (after a failed save, a refused edit).
    void recarrega();
    // A totals' action (calcula: false when given up) with what the totals show, in one unit of
    // work, and the document shown after it; false when not done (a database error told).
    bool calculaTotais(const std::function<bool()>& calcula);
    void mostraParte();
    void mostraLocais();
    // A delivery (or pick-up) place chosen into the header.
    void escolheLocal(bool bRetirada);
    void mostraTotais();
    void carregaSituacoes();
    void linhaAtual(bool bServico);
    TRegistroNFe* linhaCorrente(bool bServico);
    // The grid again from the lines, on row iLinha (or the last), its pages on that line.
    void atualizaGrade(bool bServico, int iLinha);
    // The line's post under the edit guard (a refused guard puts its values back); false when the
    // save failed and the document was read again.
    bool gravaLinha(bool bServico, TRegistroNFe& linha);
    // One choice of the "for all lines" row applied to every product line of a document still
    // open, then the grid and the totals shown again; nothing when bEscolhido is false.
    void aplicaATodas(bool bEscolhido, const std::function<void(TRegrasICMSNFe&)>& aplica);

    // A progress note of the transmission (TFrmMsgNFE), held iMs when above 0, with "Cancelar"
    // when bCancelavel; false when cancelled.
    bool notaTransmissao(const QString& sTexto, int iMs, bool bCancelavel);
    void fechaNotaTransmissao();
    void liberaModulo();
    // The findings in the "VALIDAÇÃO" grid, in place of what it showed.
    void mostraValidacao(const TGradeValidacaoNFe& linhas);

    TDMPrincipal& m_p;
    std::unique_ptr<TPrepNFe> m_prep;
    TFrmNovoModuloNFE* m_modulo = nullptr; // the process's module, as this window made it
    std::unique_ptr<TTransmissaoNFe> m_transmissao;
    std::unique_ptr<TNotaTransmissaoNFe> m_nota; // the transmission's progress note
    TModeloLinhasPrepNFe* m_modeloProd = nullptr;
    TModeloLinhasPrepNFe* m_modeloSv = nullptr;
    QList<TCampoCabecalho> m_campos;
    bool m_bMostrando = false; // the pages are being filled from the rows: no edit
    bool m_bEditando = false;  // the guard let this round of edits in
    bool m_bMostrou = false;
};
