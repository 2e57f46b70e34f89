#pragma once
#include <functional>
// "CADASTRO DE PRODUTOS": the register in which users create, look up, change and inactivate
// products, one at a time, with the quick search under it. The record and its rules are TCadProd;
// the window shows what it holds, wires the controls and embeds the panels of the product's lists
// (supplier codes, equivalent codes, conversions, complementary products), its photo and the
// quick search. Other windows are opened through the window registry by class name.
#include "products/CadProd.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QVariantMap>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TAbaFiscalProd;
class TAcoesExclusaoProd;
class TAcoesLadoCadProd;
class TDMPrincipal;
class TEditValor;
class TPainelBuscaCadProd;
class TPainelCodigosFornec;
class TPainelComplementares;
class TPainelConversoes;
class TPainelEquivalentes;
class TPainelFotoProd;

class TFrmNovoCadProd : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QVariantMap mNovoProduto READ NovoProduto WRITE InsereComDados)
    Q_PROPERTY(int iCodAbre MEMBER iCodAbre)
public:
    explicit TFrmNovoCadProd(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmNovoCadProd() override;

    int iCodAbre = 0; // set by the opener: the product to show when the window opens

    // Opened by a window that already knows much of a new product (an XML import's item): a
    // new product of those columns (CM_DESTINACAO its destination), pending for the user to
    // complete and save; a column the record refuses is left as a new product has it.
    void InsereComDados(const QVariantMap& campos);
    QVariantMap NovoProduto() const { return m_novoProduto; }

    TCadProd Cadastro; // QryProd and the rules of the record

    // The tabs, by position.
    enum TAba { abaGeral, abaFiscal, abaUnidades, abaFornecedores, abaSped, abaEstatisticas, abaAplicacao, abaComplementares };

    // ---- operations other windows and panels call ---------------------------------------------
    // True at once while browsing; otherwise asks to save: No false, Yes saves (false while the
    // record is still pending after it).
    bool PedeSalvar();
    // Settles every pending change of the window (supplier codes, conversions, the product), each
    // with its own question; false when one stays pending and the operation that asked must stop.
    bool VerificaSalvar();
    // Opens that product (the quick search's pick, the finder's choice).
    void AbreProduto(int iCodEst);
    // The finder and the purchase-order item picker hide the pictures that open the finder.
    void EscondePesquisaGeral();

    // ---- toolbar ---------------------------------------------------------------------------------
    QPushButton* btnfirst = nullptr;   // "Primeiro" F2
    QPushButton* BtnLast = nullptr;    // "Último" F3
    QPushButton* btnPrior = nullptr;   // "Anterior" F4
    QPushButton* btnNext = nullptr;    // "Próximo" F5
    QPushButton* BtnInsert = nullptr;  // "Novo" F6
    QPushButton* BtnPost = nullptr;    // "Salvar" F7
    QPushButton* BtnCancel = nullptr;  // "Cancel" F8
    QPushButton* btnrefresh = nullptr; // "Atualizar (Rede)" F9
    QMenu* PopNovo = nullptr;          // with CM_PODE_CAD_INSUMO
    QAction* ProdutoparaVENDA1 = nullptr;
    QAction* ProdutoparaINSUMO1 = nullptr;

    // ---- tabs ------------------------------------------------------------------------------------
    QTabWidget* PgCadProd = nullptr;

    // "GERAL"
    QLineEdit* DbEdtCodEst = nullptr;    // "Cód. Sistema"
    QLineEdit* DbEdtDescricao = nullptr; // "Descrição do Produto"
    QLineEdit* DbEdtApelido = nullptr;   // "Apelido"
    QCheckBox* ChkInativo = nullptr;     // "Produto Inativo"
    QLineEdit* DbEdtDestinacao = nullptr; // "Destinação:"
    QComboBox* CmbProducao = nullptr;    // "Produção:" Terceiros / Própria
    QComboBox* cmbBoxUnidades = nullptr; // "Unidade"
    QPushButton* btnCadUnidades = nullptr;
    QComboBox* DbLookCmbFab = nullptr; // "Fabricante"
    QPushButton* BtnAddFab = nullptr;
    QComboBox* DbLookCmbGrupo = nullptr; // "Grupo"
    QPushButton* BtnAddGrupo = nullptr;
    QComboBox* DbLookCmbSubGrp = nullptr; // "Subgrupo"
    QLineEdit* EdtRequerGrupo = nullptr;  // "REQUER GRUPO SELECIONADO" while there is no group
    QPushButton* BtnaddSubGrp = nullptr;
    QLineEdit* DbEdtLocal = nullptr;  // "Localização", automatic mode: the location's name
    QLineEdit* DbEdtLocEst = nullptr; // "Localização", manual mode: free text
    QPushButton* BtnLocInt = nullptr; // magnifier: the stock-location picker
    QPushButton* BtnLimpa = nullptr;  // eraser
    QPushButton* BitBtn4 = nullptr;   // "..." the two location modes
    QMenu* PopLocal = nullptr;
    QAction* AlterarAutomatica1 = nullptr;
    QAction* AlterarManual1 = nullptr;
    TEditValor* DbEdtPeso = nullptr;  // "Peso(Kg):"
    QLineEdit* DbEdtLembrete = nullptr; // "Lembrete em" ... "dias"
    QLabel* lblObs = nullptr;
    QPlainTextEdit* DbRichObs = nullptr; // "Observações"
    QToolButton* Image2 = nullptr;       // shows or hides the observations
    // "CÓDIGOS"
    QTabWidget* PgCodigos = nullptr;
    QLineEdit* DbEdtCodOrg = nullptr; // "Montadora"
    QLineEdit* DbEdtCodAut = nullptr; // "Loja"
    QLineEdit* DbEdtCodFor = nullptr; // "Fabricante"
    QLineEdit* DbEdtCodBar = nullptr; // "Cód. Barras"
    QLineEdit* DbEdtCodProd[6] = {};  // sub-tab "Extras", "1." to "6."
    TPainelEquivalentes* PainelEquivalentes = nullptr; // sub-tab "Equivalentes"
    // "QUANTIDADES"
    TEditValor* DbEdtQtdEst = nullptr; // "Em Estoque"
    TEditValor* wwDBEdit3 = nullptr;   // "Reservado"
    TEditValor* DbEdtQtdDsp = nullptr; // "Disponível"
    TEditValor* DbEdtEntEst = nullptr; // "Entradas"
    TEditValor* DbEdtSaiEst = nullptr; // "Saídas"
    TEditValor* DbEdtMinEst = nullptr; // "Mínima"
    TEditValor* DbEdtMaxEst = nullptr; // "Máxima"
    // "VALORES"
    QToolButton* Image1 = nullptr; // shows or hides the purchase-value group
    QLabel* clValorCompra = nullptr;
    TEditValor* Dbedtvalcmpr = nullptr; // "de Compra"
    QLabel* lblporcmp = nullptr;
    TEditValor* DbEdtPorCmp = nullptr; // "Acréscimo %" over the purchase
    QLabel* lblcusto = nullptr;
    TEditValor* DbEdtCusto = nullptr; // "de Custo"
    QLabel* clPorcentagem = nullptr;
    TEditValor* Dbedtporclcr = nullptr; // "Acréscimo %" of profit
    QLabel* lblValVenda = nullptr;
    TEditValor* Dbedtvalvnd = nullptr; // "de Venda"
    QLabel* lblDescVnd = nullptr;
    TEditValor* DbEdtDescVnd = nullptr; // "Desconto %"
    QLabel* lblVarejo = nullptr;
    TEditValor* DbEdtVarejo = nullptr; // "de Venda 2"
    QToolButton* ImgVarejo = nullptr;  // the note about a second price
    QToolButton* ImgVarejo2 = nullptr;
    QPushButton* BtnMarkup = nullptr; // "Mark-up"
    // side buttons and the photo
    QPushButton* ImgLocProd = nullptr;   // the general product finder
    QPushButton* BtnDuplicar = nullptr;  // "Duplicar"
    QMenu* PopDuplicar = nullptr;        // with CM_PODE_CAD_INSUMO
    QAction* ComoprodutoparaVENDA1 = nullptr;
    QAction* ComoprodutoparaINSUMO1 = nullptr;
    QPushButton* BtnExcluirProd = nullptr; // "Excluir prod."
    TAcoesExclusaoProd* AcoesExclusao = nullptr; // the deletions behind it
    QMenu* PopDelProd = nullptr;
    QAction* Selecionadonajanela1 = nullptr;
    QAction* Todososprodutoscadastrados1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Similares"
    QPushButton* Btnentrsai = nullptr; // "Entrada/Saída"
    TPainelFotoProd* PainelFoto = nullptr; // "IMAGEM DO PRODUTO"
    TAcoesLadoCadProd* AcoesLado = nullptr; // reports, labels, expected entries, statistics, help

    // the "PRODUTO" box of every other tab, with its finder picture
    struct TCabecalhoProduto {
        QGroupBox* grupo = nullptr;
        QLineEdit* descricao = nullptr;
        QLineEdit* codLoja = nullptr;
        QLineEdit* codFabricante = nullptr;
        QLineEdit* unidade = nullptr;
        QLineEdit* fabricante = nullptr;
        QPushButton* pesquisa = nullptr;
    };
    QList<TCabecalhoProduto> Cabecalhos;

    // the lists and the tabs that come in a later version
    TPainelConversoes* PainelConversoes = nullptr;         // "UNIDADES"
    TPainelCodigosFornec* PainelCodigosFornec = nullptr;   // "FORNECEDORES"
    TPainelComplementares* PainelComplementares = nullptr; // "COMPLEMENTARES"
    QPushButton* btn3 = nullptr; // "Inserir selecionado na lista de SIMILARES": the quick search again
    TAbaFiscalProd* AbaFiscal = nullptr; // "FISCAL" (AbaFiscalProd.h)
    QLabel* LblSped = nullptr;
    // "SPED && SINTEGRA", group "CFOP DE ENTRADA DOS PRODUTOS" (FrmNovoCadProdSped.cpp): what the
    // save's entry-CFOP check reads.
    QGroupBox* GrpCFOPEntrada = nullptr;
    QCheckBox* chkUsarCFOPEntPadrao = nullptr;   // "Usar CFOP Padrão": CM_CFOP_ENT_PDR "S" / "N"
    QLineEdit* dbEdtCFOPEntEspecifico = nullptr; // "CFOP Específico:": CM_CFOP_ENT
    QLineEdit* dbEdtCFOPEntPadrao = nullptr;     // "CFOP Padrão:": the settings' standard, read-only
    QPushButton* btnCFOPEntPadrao = nullptr;     // "...": the settings' standard changed
    QComboBox* DbCmbTipoItem = nullptr;          // "TIPO DE PRODUTO": CM_TIP_ITEM
    TEditValor* DbEdtAlqIcmsSped = nullptr;      // "Alíquota de ICMS SPED/SINTEGRA (%):"
    // "APLICAÇÃO ESPECÍFICA" and the "Aplicação Simples" of "GERAL" (FrmNovoCadProdAplicacao.cpp)
    class TPainelAplicacaoEspecifica* PainelAplicacao = nullptr;
    class TPainelAplicacaoSimples* PainelAplicacaoSimples = nullptr;

    // the quick search, lower half
    TPainelBuscaCadProd* PainelBusca = nullptr;

public slots:
    void btnfirstClick();
    void BtnLastClick();
    void btnPriorClick();
    void btnNextClick();
    void BtnInsertClick();
    void ProdutoparaVENDA1Click();
    void ProdutoparaINSUMO1Click();
    void BtnPostClick();
    void BtnCancelClick();
    void btnrefreshClick();
    void ChkInativoClick();
    void Image1Click();
    void Image2Click();
    void ImgVarejoClick();
    void BtnMarkupClick();
    void ImgLocProdClick();
    void BtnDuplicarClick();
    void ComoprodutoparaVENDA1Click();
    void ComoprodutoparaINSUMO1Click();
    void BtnExcluirProdClick();
    void Selecionadonajanela1Click();
    void Todososprodutoscadastrados1Click();
    void BitBtn1Click();
    void btn3Click();
    void BtnentrsaiClick();
    void BtnAddFabClick();
    void BtnAddGrupoClick();
    void BtnaddSubGrpClick();
    void btnCadUnidadesClick();
    void BtnLocIntClick();
    void BtnLimpaClick();
    void BitBtn4Click();
    void AlterarAutomatica1Click();
    void AlterarManual1Click();
    void wwDBEdit3Click();
    void DbLookCmbGrupoCloseUp();
    void PgCadProdChange(int iAba);
    void chkUsarCFOPEntPadraoClick();
    void btnCFOPEntPadraoClick();
    // Slots of the tabs that come in a later version: their loading starts here.
    void TabFiscalShow();
    void TabSpedShow();
    void TabEstatisticasShow();
    void TabAplicacaoShow();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    friend class TAbaFiscalProd; // the "FISCAL" tab binds its fields and opens its dialogs as the register does
    friend class TAcoesLadoCadProd; // the side actions run the register's guards and open windows as it does
    void montaGeral(QWidget* pagina);
    TCabecalhoProduto montaCabecalho(QWidget* pagina, const char* nomePesquisa);
    void ligaTexto(QLineEdit* edit, const char* coluna);
    void ligaNumero(TEditValor* edit, const char* coluna);
    void ligaLista(QComboBox* lista, const char* coluna);
    void ligaPreco(TEditValor* edit, const char* coluna, const QString& sSemPermissao);
    void criacao();
    void ligaControles();
    void preparaCamera();
    // The embedded panels (FrmNovoCadProdPaineis.cpp): the lists follow the product shown (0: none),
    // their pending rows settled before the product moves, the search's choices kept at close.
    void ligaPaineis();
    // The entry CFOP of "SPED && SINTEGRA" (FrmNovoCadProdSped.cpp): laid out on its page, bound
    // to the record, the box shown from the record.
    void montaSped(QWidget* pagina);
    void ligaSped();
    void mostraSped();
    void carregaPaineis(int iCodEst);
    QWidget* criaAplicacaoSimples(QWidget* pagina);
    void montaAplicacao(QWidget* pagina);
    void carregaAplicacoes(int iCodEst);
    bool verificaPaineis();
    void fechaPaineis();
    void guardaBusca();
    void focaBusca();
    void abreLocEstq();
    void mostraRegistro();
    void aposAbrir();
    void atualizaBotoes();
    void aplicaPermissoes();
    void aplicaModoLocal();
    void aplicaSubgrupo();
    void carregaFabricantes();
    void carregaGrupos();
    void carregaSubgrupos();
    void carregaUnidades();
    void focoDaAba();
    void focaCampo(const QString& coluna);
    bool salva();
    void novo(const QString& sDestinacao);
    void duplica(const QString& sDestinacao);
    void saiPreco(TEditValor* edit);
    bool haProduto();
    bool produtoInativo();
    // A window by class name, modal, dimmed behind it when asked; its result, or -1 with a notice
    // when the program does not have it. aoFechar reads the window once it closed, before it goes.
    int abreJanela(const QString& classe, const QList<QPair<const char*, QVariant>>& propriedades = {},
                   bool bEsmaece = true, const std::function<void(QDialog&)>& aoFechar = {});

    TDMPrincipal& m_p;
    QHash<QString, QWidget*> m_campos; // column -> its control
    QHash<QObject*, QString> m_precos; // price edit -> its column
    QHash<QObject*, QString> m_avisoPreco;
    QList<QWidget*> m_grupoCompra;     // the purchase-value group: edits and labels
    QList<QWidget*> m_pesquisaGeral;   // the pictures that open the finder
    double dValorAux = 0;              // the price edit's value when it got the focus
    bool m_mostrando = false;
    bool m_fechando = false;
    bool m_satelite = false; // a window opened from this one is up
    bool m_perguntando = false; // the deactivation's save question is up
    bool m_mostrou = false;
    bool m_guardaStorage = true;
    QVariantMap m_novoProduto;
};
