// The products page of TFrmImportarXML ("Produtos da NF-e"): the staged items, the current
// item's correspondent or new-product panel, its "VALORES", and the "Instruções" of the settings
// page. What each control changes is TProdutosXml's; the page only shows the item again.
#include "purchasing/FrmImportarXML.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/Manual.h"
#include "ui/Controles.h"
#include "ui/Editores.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>


namespace {

// The manual's topics of the entry by XML and by the DANFE's barcode.
constexpr int kTopicoEntradaXmlProdutos = 140;
constexpr int kTopicoCodBarrasXmlProdutos = 141;

// Brazilian notation with two decimals whatever the system's locale is: 1234.5 becomes "1.234,50".
// The grid also uses it for the unit price, so a price with more decimals shows rounded there
// while the item keeps its full value.
QString qtdXmlProdutos(double q)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(q, 'f', 2);
}

// Starts hidden; mostraItemAtual shows it when TProdutosXml::Sinais flags the code beside it. It
// is a notice and does not stop the code from being stored.
QLabel* sinalXmlProdutos(QWidget* pai, const char* nome)
{
    auto* l = cria<QLabel>(pai, nome);
    l->setText(QStringLiteral("!"));
    l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    l->setToolTip(s("Código já utilizado em outro produto"));
    l->hide();
    return l;
}

// bPercentual picks the format set by DefineFormato(2, false) instead of the edit's default one.
// The conversion factor uses it too, though it is not a percentage.
TEditValor* valorXmlProdutos(QWidget* pai, const char* nome, bool bPercentual)
{
    auto* e = cria<TEditValor>(pai, nome);
    if (bPercentual)
        e->DefineFormato(2, false);
    return e;
}

// Data not in the list selects row 0 instead of leaving the combo without a choice. In the lists
// filled by carregaListas row 0 is the blank entry of code 0; in the fixed ones it is "VENDA" or
// "Multiplicar". The item itself is not touched: setCurrentIndex does not emit activated, the
// signal that stores a choice.
void escolheXmlProdutos(QComboBox* c, const QVariant& dado)
{
    const int i = c->findData(dado);
    c->setCurrentIndex(i >= 0 ? i : 0);
}

// Compares in cents, for percentages as well as for money, so what the edit's rounding drops does
// not count as a change: a margin held as 33.3333 and read back as 33.33 gives 3333 on both sides.
bool mesmoValorXmlProdutos(double a, double b)
{
    return TCentavos::DeReais(a) == TCentavos::DeReais(b);
}

} // namespace

// ---- "Instruções" -------------------------------------------------------------------------------

void TFrmImportarXML::montaInstrucoes(QWidget* pagina)
{
    BtnInstrucoes = CriaBotao(pagina, "BtnInstrucoes", s("Instruções"));
    PopInstrucoes = new QMenu(BtnInstrucoes);
    PopInstrucoes->setObjectName(QStringLiteral("PopInstrucoes"));
    // Shared by the three actions. It is captured by value, as are the texts, because the actions
    // fire long after this method has returned.
    const auto pagina_ = [this](const QUrl& url, const QString& falha) {
        // An invalid address is not handed to the desktop at all; it gives the same warning as a
        // browser that could not be started.
        if (!url.isValid() || !QDesktopServices::openUrl(url))
            m_p.Mensagens().Aviso(falha, kAviso);
    };
    const QString passo = s("Não foi possível abrir o manual passo-a-passo.");
    PopInstrucoes->addAction(s("Passo-a-passo: entrada de produtos por XML"), this,
                             [pagina_, passo] { pagina_(Manual::Pagina(kTopicoEntradaXmlProdutos), passo); });
    PopInstrucoes->addAction(s("Passo-a-passo: entrada pelo código de barras da DANFE"), this,
                             [pagina_, passo] { pagina_(Manual::Pagina(kTopicoCodBarrasXmlProdutos), passo); });
    PopInstrucoes->addAction(s("Vídeo aula"), this, [pagina_] {
        pagina_(Manual::GuiaReferencia(), s("Não foi possível abrir o browser(navegador) para assistir a video aula."));
    });
    BtnInstrucoes->setMenu(PopInstrucoes);
}

// ---- building the page --------------------------------------------------------------------------

void TFrmImportarXML::montaProdutos(QWidget* pProd)
{
    auto* lProd = new QVBoxLayout(pProd);
    // The thirteen titles are in the order of the values built in mostraLinhaGrade, which fills
    // the cells by position. A column added or moved here has to be added or moved there too.
    GrdItens = CriaGradeLeitura(pProd, "GrdItens",
                                {s("Cadastrar como novo"), s("Qtd. XML"), s("Un. XML"), s("Qtd. Estoque"), s("Un. Estoque"),
                                 s("Código"), s("Descrição"), s("Unitário"), s("Bruto"), s("Desconto"), s("Líquido"),
                                 s("Custo Unit."), s("NCM")});
    lProd->addWidget(GrdItens, 1);

    // The current item's stock unit and conversion, and its correspondent by hand.
    auto* lDet = new QHBoxLayout;
    CmbUniEntr = cria<QComboBox>(pProd, "CmbUniEntr");
    CmbUniEntr->addItems(TProdutosXml::Unidades());
    CmbFatConv = cria<QComboBox>(pProd, "CmbFatConv");
    // The letters are what the item keeps in sFatConv: the choice is sent to DefineConversao as
    // "M" or "D" and found again by that data, so the captions can change freely but the letters
    // cannot.
    CmbFatConv->addItem(s("Multiplicar"), QStringLiteral("M"));
    CmbFatConv->addItem(s("Dividir"), QStringLiteral("D"));
    EdtQtdConv = valorXmlProdutos(pProd, "EdtQtdConv", true);
    BtnSelCorrespond = CriaBotao(pProd, "BtnSelCorrespond", s("Selecionar correspondente"));
    lDet->addWidget(new QLabel(s("Un. Estoque"), pProd));
    lDet->addWidget(CmbUniEntr);
    lDet->addWidget(new QLabel(s("Fator"), pProd));
    lDet->addWidget(CmbFatConv);
    lDet->addWidget(new QLabel(s("Por"), pProd));
    lDet->addWidget(EdtQtdConv);
    lDet->addStretch();
    lDet->addWidget(BtnSelCorrespond);
    lProd->addLayout(lDet);

    auto* lMeio = new QHBoxLayout;
    auto* lEsq = new QVBoxLayout;

    // ---- the correspondent ----
    GrpCorrespondente = new QGroupBox(s("CORRESPONDENTE NO CADASTRO DE PRODUTOS"), pProd);
    GrpCorrespondente->setObjectName(QStringLiteral("GrpCorrespondente"));
    auto* gCor = new QGridLayout(GrpCorrespondente);
    EdtCorrespondente = CriaSomenteLeitura(GrpCorrespondente, "EdtCorrespondente");
    EdtApelido = CriaSomenteLeitura(GrpCorrespondente, "EdtApelido");
    EdtUnidadeCor = CriaSomenteLeitura(GrpCorrespondente, "EdtUnidadeCor");
    EdtCodLojaCor = CriaSomenteLeitura(GrpCorrespondente, "EdtCodLojaCor");
    EdtCodFabCor = CriaSomenteLeitura(GrpCorrespondente, "EdtCodFabCor");
    EdtAtuais = CriaSomenteLeitura(GrpCorrespondente, "EdtAtuais");
    EdtApos = CriaSomenteLeitura(GrpCorrespondente, "EdtApos");
    ChkItemAtuCmp = new QCheckBox(s("Atualizar valor de compra"), GrpCorrespondente);
    ChkItemAtuCmp->setObjectName(QStringLiteral("ChkItemAtuCmp"));
    ChkItemManVnd = new QCheckBox(s("Manter valor de venda"), GrpCorrespondente);
    ChkItemManVnd->setObjectName(QStringLiteral("ChkItemManVnd"));
    CmbDestinacaoCor = cria<QComboBox>(GrpCorrespondente, "CmbDestinacaoCor");
    EdtCfopCor = cria<QLineEdit>(GrpCorrespondente, "EdtCfopCor");
    LstAplicacoes = cria<QListWidget>(GrpCorrespondente, "LstAplicacoes");
    LstAplicacoes->setMaximumHeight(60);
    EdtAplicacaoCor = cria<QPlainTextEdit>(GrpCorrespondente, "EdtAplicacaoCor");
    EdtAplicacaoCor->setReadOnly(true);
    EdtAplicacaoCor->setMaximumHeight(60);
    gCor->addWidget(new QLabel(s("Descrição"), GrpCorrespondente), 0, 0);
    gCor->addWidget(EdtCorrespondente, 0, 1, 1, 3);
    gCor->addWidget(new QLabel(s("Apelido"), GrpCorrespondente), 1, 0);
    gCor->addWidget(EdtApelido, 1, 1);
    gCor->addWidget(new QLabel(s("Unidade"), GrpCorrespondente), 1, 2);
    gCor->addWidget(EdtUnidadeCor, 1, 3);
    gCor->addWidget(new QLabel(s("Cód. Loja"), GrpCorrespondente), 2, 0);
    gCor->addWidget(EdtCodLojaCor, 2, 1);
    gCor->addWidget(new QLabel(s("Cód. Fabricante"), GrpCorrespondente), 2, 2);
    gCor->addWidget(EdtCodFabCor, 2, 3);
    gCor->addWidget(new QLabel(s("VALORES ATUAIS"), GrpCorrespondente), 3, 0);
    gCor->addWidget(EdtAtuais, 3, 1, 1, 3);
    gCor->addWidget(new QLabel(s("VALORES APÓS ENTRADA"), GrpCorrespondente), 4, 0);
    gCor->addWidget(EdtApos, 4, 1, 1, 3);
    gCor->addWidget(ChkItemAtuCmp, 5, 0, 1, 2);
    gCor->addWidget(ChkItemManVnd, 5, 2, 1, 2);
    gCor->addWidget(new QLabel(s("Destinação"), GrpCorrespondente), 6, 0);
    gCor->addWidget(CmbDestinacaoCor, 6, 1);
    gCor->addWidget(new QLabel(s("CFOP de Entrada"), GrpCorrespondente), 6, 2);
    gCor->addWidget(EdtCfopCor, 6, 3);
    gCor->addWidget(new QLabel(s("Aplicação"), GrpCorrespondente), 7, 0);
    gCor->addWidget(LstAplicacoes, 7, 1, 1, 3);
    gCor->addWidget(EdtAplicacaoCor, 8, 1, 1, 3);
    lEsq->addWidget(GrpCorrespondente);

    // ---- a new product ----
    GrpNovoProduto = new QGroupBox(s("CADASTRO DE NOVO PRODUTO"), pProd);
    GrpNovoProduto->setObjectName(QStringLiteral("GrpNovoProduto"));
    auto* gNovo = new QGridLayout(GrpNovoProduto);
    CmbFabricante = cria<QComboBox>(GrpNovoProduto, "CmbFabricante");
    BtnCadFab = CriaBotao(GrpNovoProduto, "BtnCadFab", QStringLiteral("..."));
    CmbGrupo = cria<QComboBox>(GrpNovoProduto, "CmbGrupo");
    BtnCadGrupo = CriaBotao(GrpNovoProduto, "BtnCadGrupo", QStringLiteral("..."));
    LblSubgrupo = new QLabel(s("Subgrupo"), GrpNovoProduto);
    CmbSubgrupo = cria<QComboBox>(GrpNovoProduto, "CmbSubgrupo");
    BtnCadSubgrupo = CriaBotao(GrpNovoProduto, "BtnCadSubgrupo", QStringLiteral("..."));
    EdtAplicacao = cria<QPlainTextEdit>(GrpNovoProduto, "EdtAplicacao");
    EdtAplicacao->setMaximumHeight(50);
    // QPlainTextEdit has no maximum length of its own, unlike the line edits below, so the limit
    // of 2000 characters is put on from outside.
    LimitaTexto(EdtAplicacao, 2000);
    EdtLocal = CriaSomenteLeitura(GrpNovoProduto, "EdtLocal");
    BtnLocal = CriaBotao(GrpNovoProduto, "BtnLocal", s("Selecionar"));
    BtnLimpaLocal = CriaBotao(GrpNovoProduto, "BtnLimpaLocal", s("Apagar"));
    EdtLocEst = cria<QLineEdit>(GrpNovoProduto, "EdtLocEst");
    EdtLocEst->setMaxLength(50);
    BtnModoLocal = CriaBotao(GrpNovoProduto, "BtnModoLocal", QStringLiteral("..."));
    PopModoLocal = new QMenu(BtnModoLocal);
    PopModoLocal->setObjectName(QStringLiteral("PopModoLocal"));
    AlterarAutomatica1 = PopModoLocal->addAction(s("Alterar para localização automática"));
    AlterarAutomatica1->setObjectName(QStringLiteral("AlterarAutomatica1"));
    AlterarManual1 = PopModoLocal->addAction(s("Alterar para localização manual"));
    AlterarManual1->setObjectName(QStringLiteral("AlterarManual1"));
    BtnModoLocal->setMenu(PopModoLocal);
    // The automatic and the typed location share this row. aplicaModoLocal hides the edit of the
    // mode not in use, and a hidden widget takes no space in the layout.
    auto* lLocal = new QHBoxLayout;
    lLocal->addWidget(EdtLocal, 1);
    lLocal->addWidget(EdtLocEst, 1);
    lLocal->addWidget(BtnLocal);
    lLocal->addWidget(BtnLimpaLocal);
    lLocal->addWidget(BtnModoLocal);

    GrpCodigos = new QGroupBox(s("CÓDIGOS"), GrpNovoProduto);
    GrpCodigos->setObjectName(QStringLiteral("GrpCodigos"));
    auto* gCod = new QGridLayout(GrpCodigos);
    // Each code takes three grid columns: label at col * 3, edit at col * 3 + 1 and room for its
    // sign at col * 3 + 2. "Loja" is code 1, so its label is in column 3, its edit in 4 and its
    // sign in 5; the signs of codes 2 and 3 fall in 8 and 11. "Montadora" has no sign, and column
    // 2 stays empty.
    const auto codigo = [this, gCod](const char* nome, const QString& rotulo, int col, int tamanho) {
        auto* e = cria<QLineEdit>(GrpCodigos, nome);
        e->setMaxLength(tamanho);
        e->setValidator(new TValidadorMaiusculas(e));
        gCod->addWidget(new QLabel(rotulo, GrpCodigos), 0, col * 3);
        gCod->addWidget(e, 0, col * 3 + 1);
        return e;
    };
    EdtCodOrg = codigo("EdtCodOrg", s("Montadora"), 0, 50);
    EdtCodAut = codigo("EdtCodAut", s("Loja"), 1, 50);
    LblSinalAut = sinalXmlProdutos(GrpCodigos, "LblSinalAut");
    gCod->addWidget(LblSinalAut, 0, 5);
    EdtCodFor = codigo("EdtCodFor", s("Fabricante"), 2, 50);
    LblSinalFor = sinalXmlProdutos(GrpCodigos, "LblSinalFor");
    gCod->addWidget(LblSinalFor, 0, 8);
    EdtCodBar = codigo("EdtCodBar", s("Cód. Barras"), 3, 254);
    LblSinalBar = sinalXmlProdutos(GrpCodigos, "LblSinalBar");
    gCod->addWidget(LblSinalBar, 0, 11);

    CmbDestinacao = cria<QComboBox>(GrpNovoProduto, "CmbDestinacao");
    // Text and data are the same word in both boxes. The data is what DefineDestinacao receives
    // and what escolheXmlProdutos looks for; "VENDA" comes first, so it is also what shows for an
    // item whose value is not in the list.
    for (QComboBox* c : {CmbDestinacao, CmbDestinacaoCor}) {
        c->addItem(QStringLiteral("VENDA"), QStringLiteral("VENDA"));
        c->addItem(QStringLiteral("INSUMO"), QStringLiteral("INSUMO"));
    }
    EdtCfopNovo = cria<QLineEdit>(GrpNovoProduto, "EdtCfopNovo");
    for (QLineEdit* e : {EdtCfopNovo, EdtCfopCor})
        e->setMaxLength(4);
    BtnCadProdutos = CriaBotao(GrpNovoProduto, "BtnCadProdutos", s("Cadastro de produtos"));
    PopCadProd = new QMenu(BtnCadProdutos);
    PopCadProd->setObjectName(QStringLiteral("PopCadProd"));
    AbrirCadastro1 = PopCadProd->addAction(s("Abrir cadastro"));
    AbrirCadastro1->setObjectName(QStringLiteral("AbrirCadastro1"));
    CadastrarComBase1 = PopCadProd->addAction(s("Cadastrar novo produto com base no selecionado"));
    CadastrarComBase1->setObjectName(QStringLiteral("CadastrarComBase1"));
    BtnCadProdutos->setMenu(PopCadProd);

    gNovo->addWidget(new QLabel(s("Fabricante"), GrpNovoProduto), 0, 0);
    gNovo->addWidget(CmbFabricante, 0, 1);
    gNovo->addWidget(BtnCadFab, 0, 2);
    gNovo->addWidget(new QLabel(s("Grupo"), GrpNovoProduto), 0, 3);
    gNovo->addWidget(CmbGrupo, 0, 4);
    gNovo->addWidget(BtnCadGrupo, 0, 5);
    gNovo->addWidget(LblSubgrupo, 1, 3);
    gNovo->addWidget(CmbSubgrupo, 1, 4);
    gNovo->addWidget(BtnCadSubgrupo, 1, 5);
    gNovo->addWidget(new QLabel(s("Localização"), GrpNovoProduto), 1, 0);
    gNovo->addLayout(lLocal, 1, 1, 1, 2);
    gNovo->addWidget(new QLabel(s("Aplicação"), GrpNovoProduto), 2, 0);
    gNovo->addWidget(EdtAplicacao, 2, 1, 1, 5);
    gNovo->addWidget(GrpCodigos, 3, 0, 1, 6);
    gNovo->addWidget(new QLabel(s("Destinação"), GrpNovoProduto), 4, 0);
    gNovo->addWidget(CmbDestinacao, 4, 1);
    gNovo->addWidget(new QLabel(s("CFOP de Entrada"), GrpNovoProduto), 4, 3);
    gNovo->addWidget(EdtCfopNovo, 4, 4);
    gNovo->addWidget(BtnCadProdutos, 5, 0, 1, 6, Qt::AlignRight);
    lEsq->addWidget(GrpNovoProduto);
    lMeio->addLayout(lEsq, 1);

    // ---- "VALORES" ----
    GrpValores = new QGroupBox(s("VALORES"), pProd);
    GrpValores->setObjectName(QStringLiteral("GrpValores"));
    auto* gVal = new QGridLayout(GrpValores);
    // Read-only, and with no handler for leaving it. saiPreco relies on that when it parks the
    // focus here after a refused value.
    EdtValCmp = CriaSomenteLeitura(GrpValores, "EdtValCmp", true);
    EdtAcrCmp = valorXmlProdutos(GrpValores, "EdtAcrCmp", true);
    EdtValCust = valorXmlProdutos(GrpValores, "EdtValCust", false);
    EdtPorLcr = valorXmlProdutos(GrpValores, "EdtPorLcr", true);
    EdtValVnd = valorXmlProdutos(GrpValores, "EdtValVnd", false);
    EdtDesVrj = valorXmlProdutos(GrpValores, "EdtDesVrj", true);
    EdtValVrj = valorXmlProdutos(GrpValores, "EdtValVrj", false);
    LblDesVrj = new QLabel(s("Desconto %"), GrpValores);
    LblValVrj = new QLabel(s("de Venda 2"), GrpValores);
    LblPorLcr = new QLabel(s("Acréscimo %"), GrpValores);
    LblValVnd = new QLabel(s("de Venda"), GrpValores);
    // The position in this list is the grid row. The labels kept as members are the ones
    // mostraItemAtual hides together with their edits; the other three rows stay visible for any
    // item.
    const QList<QPair<QWidget*, QWidget*>> linhas{{new QLabel(s("de Compra"), GrpValores), EdtValCmp},
                                                  {new QLabel(s("Acréscimo %"), GrpValores), EdtAcrCmp},
                                                  {new QLabel(s("de Custo"), GrpValores), EdtValCust},
                                                  {LblPorLcr, EdtPorLcr},
                                                  {LblValVnd, EdtValVnd},
                                                  {LblDesVrj, EdtDesVrj},
                                                  {LblValVrj, EdtValVrj}};
    for (int i = 0; i < linhas.size(); ++i) {
        gVal->addWidget(linhas.at(i).first, i, 0);
        gVal->addWidget(linhas.at(i).second, i, 1);
    }
    // The stretch goes to row 7, just below the seven filled ones, so spare height gathers at the
    // bottom instead of spreading the edits apart.
    gVal->setRowStretch(static_cast<int>(linhas.size()), 1);
    lMeio->addWidget(GrpValores);
    lProd->addLayout(lMeio);

    auto* bProd = new QHBoxLayout;
    BtnMargens = CriaBotao(pProd, "BtnMargens", s("Definir margem (%) de todos os novos produtos"));
    BtnAnterior3 = CriaBotao(pProd, "BtnAnterior3", s("Anterior"));
    // The object name differs from the member's: a search by name finds this button as "BitBtn8",
    // which also matches its slot, BitBtn8Click.
    BtnConcluir = CriaBotao(pProd, "BitBtn8", s("Concluir"));
    bProd->addWidget(BtnMargens);
    bProd->addStretch();
    bProd->addWidget(BtnAnterior3);
    bProd->addWidget(BtnConcluir);
    lProd->addLayout(bProd);

    // Read once, when the page is built. mostraItemAtual combines this flag with bCadNovo each
    // time it shows an item.
    m_bVenda2 = m_prod->MostraVenda2();
    for (QWidget* w : std::initializer_list<QWidget*>{LblDesVrj, EdtDesVrj, LblValVrj, EdtValVrj})
        w->setVisible(m_bVenda2);
    // The codes of a new product are typed only when the items are compared by the supplier's
    // code; otherwise the XML code went to the compared column.
    GrpCodigos->setVisible(m_imp->cfg.sCodProd == QLatin1String("CM_COD_FOR_PROD"));
    // Has to come after the grid and the combos exist: it fills the combos and asks itemAtual,
    // which reads the grid, for the group whose subgroups are wanted. With no row yet, that group
    // is 0.
    carregaListas();
    aplicaModoLocal();
    // One of the two boxes shows, once there is an item.
    GrpCorrespondente->hide();
    GrpNovoProduto->hide();
}

// Runs after montaProdutos, since it connects the widgets created there. For the item's controls
// it uses clicked, activated and editingFinished, which setChecked, setCurrentIndex and setText do
// not emit; that is how mostraItemAtual can fill the page without storing values back.
// currentCellChanged is different: it also fires when code moves the cell, so mostraItens blocks
// it.
void TFrmImportarXML::ligaProdutos()
{
    connect(BtnSelCorrespond, &QPushButton::clicked, this, &TFrmImportarXML::BtnSelCorrespondClick);
    connect(BtnMargens, &QPushButton::clicked, this, &TFrmImportarXML::BtnMargensClick);
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmImportarXML::BitBtn8Click);
    // The signal also comes for a move between columns of one row, which changes no item. On a
    // real change, say from row 2 to row 5, the grid already stands on 5 while the edits still
    // hold the texts of item 2. So the old row is passed explicitly, and the texts are stored
    // before mostraItemAtual overwrites them.
    connect(GrdItens, &QTableWidget::currentCellChanged, this, [this](int atual, int, int anterior) {
        if (atual == anterior)
            return;
        // The texts typed on the item left are its own.
        if (anterior >= 0 && anterior < m_imp->itens.size())
            gravaTextos(anterior);
        mostraItemAtual();
    });
    // What a control changes is stored at once; then the item is shown again.
    const auto edita = [this](auto&& acao) {
        // The item is looked up at the moment of the edit, not when the signal was connected.
        // Nothing happens without a current item, or while mostraItemAtual is filling the
        // controls.
        TItemXml* it = itemAtual();
        if (!it || m_mostrandoItem)
            return;
        // A database error is reported here because an exception must not travel through Qt's
        // signal delivery. The item is shown again after a failure too, so the controls go back to
        // what the item holds.
        try {
            acao(*it);
        } catch (const TErroBanco& e) {
            m_p.Mensagens().Erro(e.Mensagem());
        }
        mostraLinhaGrade(linhaAtual());
        mostraItemAtual();
    };
    // clicked and not toggled: toggled would also fire on the setChecked calls of mostraItemAtual.
    connect(ChkItemAtuCmp, &QCheckBox::clicked, this, [this, edita](bool b) {
        edita([this, b](TItemXml& it) {
            it.bAtuCmp = b;
            m_imp->Posta(it);
        });
    });
    connect(ChkItemManVnd, &QCheckBox::clicked, this, [this, edita](bool b) {
        edita([this, b](TItemXml& it) {
            it.bManValVnd = b;
            m_imp->Posta(it);
        });
    });
    // The loop variable is captured by value, so each combo reads the data of its own row i.
    for (QComboBox* c : {CmbDestinacao, CmbDestinacaoCor})
        connect(c, qOverload<int>(&QComboBox::activated), this, [this, c, edita](int i) {
            edita([this, c, i](TItemXml& it) { m_prod->DefineDestinacao(it, c->itemData(i).toString()); });
        });
    // The three controls describe one conversion, so a change in any of them sends all three
    // values together.
    const auto conversao = [this, edita] {
        edita([this](TItemXml& it) {
            double fator = 1;
            // A factor that cannot be read is replaced by the item's present one. With 12 stored
            // and "abc" typed, DefineConversao gets 12, and showing the item again puts 12 back in
            // the edit.
            if (!TEditValor::Converte(EdtQtdConv->text(), fator))
                fator = it.dQtdConv;
            m_prod->DefineConversao(it, CmbUniEntr->currentText(), CmbFatConv->currentData().toString(), fator);
        });
    };
    connect(CmbUniEntr, qOverload<int>(&QComboBox::activated), this, conversao);
    connect(CmbFatConv, qOverload<int>(&QComboBox::activated), this, conversao);
    connect(EdtQtdConv, &QLineEdit::editingFinished, this, conversao);
    connect(CmbFabricante, qOverload<int>(&QComboBox::activated), this, [this, edita](int i) {
        edita([this, i](TItemXml& it) { m_prod->DefineFabricante(it, CmbFabricante->itemData(i).toInt()); });
    });
    // The subgroup list follows by itself: edita shows the item again, and mostraItemAtual reloads
    // the subgroups of the group the item then has.
    connect(CmbGrupo, qOverload<int>(&QComboBox::activated), this, [this, edita](int i) {
        edita([this, i](TItemXml& it) { m_prod->DefineGrupo(it, CmbGrupo->itemData(i).toInt()); });
    });
    connect(CmbSubgrupo, qOverload<int>(&QComboBox::activated), this, [this, edita](int i) {
        edita([this, i](TItemXml& it) { m_prod->DefineSubgrupo(it, CmbSubgrupo->itemData(i).toInt()); });
    });
    // Leaving any of these edits goes through gravaTextos, which compares them all and sends on
    // the ones that differ from the item. The item passed by edita is not needed, as gravaTextos
    // finds the current one itself.
    for (QLineEdit* e : {EdtCodOrg, EdtCodAut, EdtCodFor, EdtCodBar, EdtLocEst})
        connect(e, &QLineEdit::editingFinished, this, [this, edita] { edita([this](TItemXml&) { gravaTextos(); }); });
    // QPlainTextEdit has no editingFinished signal; eventFilter stores its text when it loses the
    // focus.
    EdtAplicacao->installEventFilter(this);
    // The CFOP edits do not use edita: showing the item again would wipe a refused code, while
    // saiCfop leaves it in the edit to be corrected.
    connect(EdtCfopNovo, &QLineEdit::editingFinished, this, [this] { saiCfop(EdtCfopNovo, true); });
    connect(EdtCfopCor, &QLineEdit::editingFinished, this, [this] { saiCfop(EdtCfopCor, false); });

    // The order matters twice: it pairs each edit with its price field, and it is the path Enter
    // follows below.
    const QList<QPair<TEditValor*, TPrecoXml>> precos{{EdtAcrCmp, TPrecoXml::Acrescimo}, {EdtValCust, TPrecoXml::Custo},
                                                      {EdtPorLcr, TPrecoXml::Margem},    {EdtValVnd, TPrecoXml::Venda},
                                                      {EdtDesVrj, TPrecoXml::Desconto},  {EdtValVrj, TPrecoXml::Venda2}};
    for (int i = 0; i < precos.size(); ++i) {
        TEditValor* e = precos.at(i).first;
        const TPrecoXml campo = precos.at(i).second;
        connect(e, &QLineEdit::editingFinished, this, [this, e, campo] { saiPreco(e, campo); });
        // Enter moves on to the next shown edit.
        QList<TEditValor*> seguintes;
        // Holds the edits after this one, so Enter moves forward and does not wrap around:
        // EdtAcrCmp has five to try, EdtValVrj none.
        for (int j = i + 1; j < precos.size(); ++j)
            seguintes << precos.at(j).first;
        // Queued because QLineEdit emits returnPressed before editingFinished. This way saiPreco
        // runs first, and the next edit is focused and selected with its recalculated value
        // already in it.
        connect(
            e, &QLineEdit::returnPressed, this,
            [seguintes] {
                // Visibility is tested when Enter is pressed, since it depends on the item. For a
                // registered product the margin and sale edits are hidden, so Enter in EdtValCust
                // finds no target and the focus stays.
                for (TEditValor* p : seguintes)
                    if (p->isVisible()) {
                        p->setFocus();
                        p->selectAll();
                        return;
                    }
            },
            Qt::QueuedConnection);
    }

    connect(BtnLocal, &QPushButton::clicked, this, &TFrmImportarXML::BtnLocalClick);
    connect(BtnLimpaLocal, &QPushButton::clicked, this, &TFrmImportarXML::BtnLimpaLocalClick);
    connect(AlterarAutomatica1, &QAction::triggered, this, &TFrmImportarXML::AlterarAutomatica1Click);
    connect(AlterarManual1, &QAction::triggered, this, &TFrmImportarXML::AlterarManual1Click);
    connect(AbrirCadastro1, &QAction::triggered, this, &TFrmImportarXML::AbrirCadastro1Click);
    connect(CadastrarComBase1, &QAction::triggered, this, &TFrmImportarXML::CadastrarComBase1Click);
    connect(BtnCadFab, &QPushButton::clicked, this, &TFrmImportarXML::BtnCadFabClick);
    connect(BtnCadGrupo, &QPushButton::clicked, this, &TFrmImportarXML::BtnCadGrupoClick);
    // Groups and subgroups are registered in the same form, so both buttons share one slot.
    connect(BtnCadSubgrupo, &QPushButton::clicked, this, &TFrmImportarXML::BtnCadGrupoClick);
}

// Stores the application text when its edit loses the focus. Hiding the new-product box can itself
// take the focus away in the middle of mostraItemAtual; m_mostrandoItem keeps that from storing a
// text while the page changes items. The event is passed on in any case, so the edit still handles
// its own loss of focus.
bool TFrmImportarXML::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdtAplicacao && e->type() == QEvent::FocusOut && !m_mostrandoItem && itemAtual()) {
        try {
            gravaTextos();
        } catch (const TErroBanco& erro) {
            m_p.Mensagens().Erro(erro.Mensagem());
        }
    }
    return QDialog::eventFilter(alvo, e);
}

// ---- lists --------------------------------------------------------------------------------------

void TFrmImportarXML::carregaListas()
{
    // The blank first row carries code 0, the value of an item without a manufacturer or group,
    // and it is also where escolheXmlProdutos falls back. Refilling loses the selection, so
    // callers show the item again afterwards.
    const auto enche = [](QComboBox* c, const QList<TItemCadProd>& itens) {
        c->clear();
        c->addItem(QString(), 0);
        for (const TItemCadProd& i : itens)
            c->addItem(i.sTexto, i.codigo.toInt());
    };
    enche(CmbFabricante, m_prod->Fabricantes());
    enche(CmbGrupo, m_prod->Grupos());
    const TItemXml* it = itemAtual();
    carregaSubgrupos(it ? it->iCodGrp : 0);
}

// Called whenever a new-product item is shown, as the list depends on that item's group. The
// subgroup has to be selected after this call, because clearing the combo drops the choice.
void TFrmImportarXML::carregaSubgrupos(int iCodGrp)
{
    CmbSubgrupo->clear();
    CmbSubgrupo->addItem(QString(), 0);
    for (const TItemCadProd& i : m_prod->Subgrupos(iCodGrp))
        CmbSubgrupo->addItem(i.sTexto, i.codigo.toInt());
}

// Automatic mode shows the chosen location with its two buttons; manual mode shows the free text
// edit alone. gravaTextos reads the mode from the visibility set here, so EdtLocEst must stay
// hidden in automatic mode.
void TFrmImportarXML::aplicaModoLocal()
{
    const bool automatico = m_prod->LocalAutomatico();
    EdtLocal->setVisible(automatico);
    BtnLocal->setVisible(automatico);
    BtnLimpaLocal->setVisible(automatico);
    EdtLocEst->setVisible(!automatico);
}

// ---- showing the items --------------------------------------------------------------------------

void TFrmImportarXML::mostraLinhaGrade(int i)
{
    // Accepts the -1 that linhaAtual returns when no row is current, and then does nothing.
    if (i < 0 || i >= m_imp->itens.size())
        return;
    const TItemXml& it = m_imp->itens.at(i);
    // The unit cost is worked out at each drawing from the item and the two settings, not read
    // from a stored field, so a changed setting appears as soon as the row is drawn again.
    const TCentavos custo = TLinhaXmlEntrada::Calcula(it, m_imp->cfg.bEmbutir, m_imp->cfg.bIpi).iCustoUni;
    const QStringList valores{it.bCadNovo ? s("S") : s("N"), qtdXmlProdutos(it.dQtd), it.sUniDad, qtdXmlProdutos(it.dQtdEntr),
                              it.sUniDadEntr, it.sCodProd, it.sDesCri, qtdXmlProdutos(it.dValUni), it.iValBrt.Texto(),
                              it.iValDes.Texto(), it.iValLiq.Texto(), custo.Texto(), it.sNcm};
    // The former state is put back instead of plainly unblocking. mostraItens calls this in a loop
    // with the signals already blocked, and unblocking after the first row would let the rest of
    // its work fire currentCellChanged.
    const bool bloqueado = GrdItens->signalsBlocked();
    GrdItens->blockSignals(true);
    for (int c = 0; c < valores.size(); ++c) {
        // Existing cells are reused and get a new text; a missing one is created and then belongs
        // to the table.
        if (QTableWidgetItem* cel = GrdItens->item(i, c))
            cel->setText(valores.at(c));
        else
            GrdItens->setItem(i, c, new QTableWidgetItem(valores.at(c)));
    }
    GrdItens->blockSignals(bloqueado);
}

void TFrmImportarXML::mostraItens()
{
    // Keeps the user's row across a reload. With no current row, -1 becomes 0 and the first item
    // is selected; if row 7 was current and 5 items remain, the qMin below selects row 4.
    const int atual = qMax(0, GrdItens->currentRow());
    // Without the block, resizing the grid or setting the cell would fire currentCellChanged, and
    // its handler would store the texts in the edits into whichever item now sits at the old row
    // number. Since the signal is suppressed, mostraItemAtual is called by hand at the end.
    GrdItens->blockSignals(true);
    GrdItens->setRowCount(static_cast<int>(m_imp->itens.size()));
    for (int i = 0; i < m_imp->itens.size(); ++i)
        mostraLinhaGrade(i);
    if (!m_imp->itens.isEmpty())
        GrdItens->setCurrentCell(qMin(atual, static_cast<int>(m_imp->itens.size()) - 1), 0);
    GrdItens->blockSignals(false);
    mostraItemAtual();
}

// The grid and the list of items can differ in length until mostraItens runs, so a row past the
// end of the list counts as no row.
int TFrmImportarXML::linhaAtual() const
{
    const int l = GrdItens->currentRow();
    return l >= 0 && l < m_imp->itens.size() ? l : -1;
}

// Points into the list itself, so changes go straight to the staged item. The pointer is not the
// caller's to delete and holds only while the list is not rebuilt; fetch it again instead of
// keeping it. Null means there is no current item.
TItemXml* TFrmImportarXML::itemAtual()
{
    const int l = linhaAtual();
    return l < 0 ? nullptr : &m_imp->itens[l];
}

void TFrmImportarXML::mostraItemAtual()
{
    // While this flag is set, edita, gravaTextos, saiPreco, saiCfop and the event filter ignore
    // what the controls report. The guard clears it on each way out: the early returns, the end
    // and an exception from a query.
    m_mostrandoItem = true;
    const auto fim = qScopeGuard([this] { m_mostrandoItem = false; });
    TItemXml* p = itemAtual();
    GrpCorrespondente->setVisible(p && !p->bCadNovo);
    GrpNovoProduto->setVisible(p && p->bCadNovo);
    GrpValores->setEnabled(p != nullptr);
    // Checked again at each showing and not just when the page is built, so the box follows the
    // comparison column set in cfg at that moment.
    GrpCodigos->setVisible(m_imp->cfg.sCodProd == QLatin1String("CM_COD_FOR_PROD"));
    if (!p)
        return;
    // The row shown is matched again: a product registered meanwhile takes it.
    bool achou = false;
    // If the match fails with a database error, achou stays false: the item is shown as it stands
    // and the button for choosing a correspondent by hand remains enabled.
    try {
        achou = m_prod->MostraLinha(*p);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    mostraLinhaGrade(linhaAtual());
    const TItemXml& it = *p;
    // A correspondent is chosen by hand only where MostraLinha did not find one by itself.
    BtnSelCorrespond->setEnabled(!achou);
    BtnSelCorrespond->setText(it.bCadNovo ? s("Selecionar correspondente") : s("Selecionar outro correspondente"));
    // Set a second time because MostraLinha may have changed bCadNovo since the lines above: an
    // item that came in as new can now have a registered product.
    GrpCorrespondente->setVisible(!it.bCadNovo);
    GrpNovoProduto->setVisible(it.bCadNovo);
    // An item of a registered product changes its purchase value and cost; its sale value is the
    // product's, shown once, after the entry, beside "Manter valor de venda". The item's own margin
    // and sale values price only a product the import registers.
    for (QWidget* w : std::initializer_list<QWidget*>{LblPorLcr, EdtPorLcr, LblValVnd, EdtValVnd})
        w->setVisible(it.bCadNovo);
    for (QWidget* w : std::initializer_list<QWidget*>{LblDesVrj, EdtDesVrj, LblValVrj, EdtValVrj})
        w->setVisible(it.bCadNovo && m_bVenda2);

    // A unit outside TProdutosXml::Unidades() is appended so that the combo can show it. It stays
    // in the list, and the next item with the same unit finds it there. The search is
    // case-sensitive, so "cx" and "CX" are two entries.
    const int u = CmbUniEntr->findText(it.sUniDadEntr);
    if (u >= 0)
        CmbUniEntr->setCurrentIndex(u);
    else {
        CmbUniEntr->addItem(it.sUniDadEntr);
        CmbUniEntr->setCurrentIndex(CmbUniEntr->count() - 1);
    }
    escolheXmlProdutos(CmbFatConv, it.sFatConv);
    EdtQtdConv->DefineValor(it.dQtdConv);

    EdtValCmp->setText(it.iValCmp.Texto());
    EdtAcrCmp->DefineValor(it.dAcrCmp);
    EdtValCust->DefineValor(it.iValCust.Reais());
    EdtPorLcr->DefineValor(it.dPorLcr);
    EdtValVnd->DefineValor(it.iValVnd.Reais());
    EdtDesVrj->DefineValor(it.dDesVrj);
    EdtValVrj->DefineValor(it.iValVrj.Reais());

    // The correspondent's box is filled here and the method ends inside this branch; what follows
    // it concerns new products alone.
    if (!it.bCadNovo) {
        ChkItemAtuCmp->setChecked(it.bAtuCmp);
        ChkItemManVnd->setChecked(it.bManValVnd);
        escolheXmlProdutos(CmbDestinacaoCor, it.sDestinacao);
        EdtCfopCor->setText(it.sCfopEntSped);
        QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                    QStringLiteral("SELECT CM_DES_PROD, CM_APL_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_APL_ICA "
                                                   "FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                    {it.iCodEst});
        // When the product has no row, the edits are emptied; otherwise they would go on showing
        // the data of the item seen before.
        const bool tem = q.next();
        EdtCorrespondente->setText(tem ? q.value(0).toString() : QString());
        EdtApelido->setText(tem ? q.value(1).toString() : QString());
        EdtUnidadeCor->setText(tem ? q.value(2).toString() : QString());
        EdtCodLojaCor->setText(tem ? q.value(3).toString() : QString());
        EdtCodFabCor->setText(tem ? q.value(4).toString() : QString());
        EdtAplicacaoCor->setPlainText(tem ? q.value(5).toString() : QString());
        const QStringList aplicacoes = m_prod->AplicacoesDoProduto(it.iCodEst);
        LstAplicacoes->clear();
        LstAplicacoes->addItems(aplicacoes);
        // With two or more applications the list replaces the free text. With none or one, both
        // are shown.
        EdtAplicacaoCor->setVisible(aplicacoes.size() < 2);
        // The current prices are read from the product at this moment, while those after the entry
        // come from the item's own Apos fields.
        const TPrecosProdXml atual = m_imp->PrecosProduto(it.iCodEst);
        EdtAtuais->setText(s("Compra %1  Custo %2  Venda %3")
                               .arg(atual.iValCmp.Texto(), atual.iValCust.Texto(), atual.iValVnd.Texto()));
        EdtApos->setText(s("Compra %1  Custo %2  Venda %3")
                             .arg(it.iValCmpApos.Texto(), it.iValCustApos.Texto(), it.iValVndApos.Texto()));
        return;
    }

    escolheXmlProdutos(CmbFabricante, it.iCodFab);
    escolheXmlProdutos(CmbGrupo, it.iCodGrp);
    // The list must hold the subgroups of this item's group before the next line searches it; with
    // the previous group's list the search could fall back to the blank row.
    carregaSubgrupos(it.iCodGrp);
    escolheXmlProdutos(CmbSubgrupo, it.iCodSub);
    // A subgroup belongs to a group, so its three controls appear once a group has been chosen.
    LblSubgrupo->setVisible(it.iCodGrp > 0);
    CmbSubgrupo->setVisible(it.iCodGrp > 0);
    BtnCadSubgrupo->setVisible(it.iCodGrp > 0);
    // Set only when it differs, because setPlainText moves the cursor to the start and clears the
    // undo history even if the text is the same.
    if (EdtAplicacao->toPlainText() != it.sAplIca)
        EdtAplicacao->setPlainText(it.sAplIca);
    EdtLocal->setText(m_prod->NomeLocal(it.iCodLoc));
    EdtLocEst->setText(it.sLocEst);
    EdtCodOrg->setText(it.sCodOrg);
    EdtCodAut->setText(it.sCodAut);
    EdtCodFor->setText(it.sCodFor);
    EdtCodBar->setText(it.sCodBar);
    escolheXmlProdutos(CmbDestinacao, it.sDestinacao);
    EdtCfopNovo->setText(it.sCfopEntSped);
    // Asked again at each showing, so a sign appears or goes away as soon as an edited code has
    // been stored and the item shown again.
    const TImportaXml::TUsoCodigos sinais = m_prod->Sinais(it);
    LblSinalAut->setVisible(sinais.bAut);
    LblSinalFor->setVisible(sinais.bFor);
    LblSinalBar->setVisible(sinais.bBar);
}

// ---- edits --------------------------------------------------------------------------------------

void TFrmImportarXML::gravaTextos(int linha)
{
    // A negative row stands for the current one. The row-change handler passes the row being left,
    // which is no longer current by then.
    if (linha < 0)
        linha = linhaAtual();
    if (linha < 0 || linha >= m_imp->itens.size() || m_mostrandoItem)
        return;
    TItemXml& it = m_imp->itens[linha];
    // The edits of the hidden new-product box still hold the texts of the last new item shown.
    // Without this test they would be written into an item that has a registered product.
    if (!it.bCadNovo)
        return;
    if (EdtAplicacao->toPlainText() != it.sAplIca)
        m_prod->DefineAplicacao(it, EdtAplicacao->toPlainText());
    const QList<QPair<QLineEdit*, QString TItemXml::*>> codigos{{EdtCodOrg, &TItemXml::sCodOrg},
                                                              {EdtCodAut, &TItemXml::sCodAut},
                                                              {EdtCodFor, &TItemXml::sCodFor},
                                                              {EdtCodBar, &TItemXml::sCodBar}};
    // Runs parallel to the list above: position i must name the column of the edit and field at
    // position i.
    static const char* const colunas[] = {"CM_COD_ORG", "CM_COD_AUT", "CM_COD_FOR", "CM_COD_BAR"};
    // The typed code is compared trimmed and in capitals: " ab12 " against a stored "AB12" is no
    // change, and DefineCodigo is not called. When it does differ, the text is passed as typed.
    for (int i = 0; i < codigos.size(); ++i)
        if (codigos.at(i).first->text().trimmed().toUpper() != it.*codigos.at(i).second)
            m_prod->DefineCodigo(it, QString::fromLatin1(colunas[i]), codigos.at(i).first->text());
    // Asks whether the edit would show within its box, which is true in manual mode even if the
    // box or the page is hidden at the moment. In automatic mode the old text of this edit is left
    // alone.
    if (EdtLocEst->isVisibleTo(GrpNovoProduto) && EdtLocEst->text().trimmed() != it.sLocEst)
        m_prod->DefineLocalTexto(it, EdtLocEst->text());
}

// Runs when a price edit is left or Enter is pressed in it. A readable and changed value goes to
// TProdutosXml::SaiPreco, and the item is then shown again, since one price can move others.
void TFrmImportarXML::saiPreco(TEditValor* edit, TPrecoXml campo)
{
    TItemXml* it = itemAtual();
    if (!it || m_mostrandoItem)
        return;
    double v = 0;
    if (!TEditValor::Converte(edit->text(), v)) {
        m_p.Mensagens().Aviso(campo == TPrecoXml::Acrescimo || campo == TPrecoXml::Custo
                                  ? s("Valor inválido")
                                  : (campo == TPrecoXml::Desconto || campo == TPrecoXml::Venda2
                                         ? s("Não foi possível recalcular o valor de venda 2.")
                                         : s("Não foi possível recalcular o valor de venda.")),
                              kAviso);
        // Replaces the unreadable text with the item's stored value. The focus then goes to the
        // read-only purchase value, because leaving that edit triggers no check and so no second
        // warning.
        mostraItemAtual();
        EdtValCmp->setFocus();
        return;
    }
    // Merely passing through an edit must not recalculate anything, as a price rounded for display
    // would otherwise be written back over the stored one.
    if (mesmoValorXmlProdutos(v, TProdutosXml::Valor(*it, campo)))
        return;
    // Stays false when SaiPreco throws, so a database error sends the focus to the purchase value
    // just as a refusal does.
    bool ok = false;
    try {
        ok = m_prod->SaiPreco(*it, campo, v);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    mostraLinhaGrade(linhaAtual());
    mostraItemAtual();
    if (!ok)
        EdtValCmp->setFocus();
}

// Serves both panels; bPainelNovo tells DefineCfop which one the code was typed in. The item is
// not shown again afterwards, so a refused code stays in the edit.
void TFrmImportarXML::saiCfop(QLineEdit* edit, bool bPainelNovo)
{
    TItemXml* it = itemAtual();
    if (!it || m_mostrandoItem || edit->text().trimmed() == it->sCfopEntSped)
        return;
    // Starts as true, so a database error is reported but does not pull the focus back; only a
    // refused CFOP does.
    bool ok = true;
    try {
        ok = m_prod->DefineCfop(*it, edit->text(), bPainelNovo);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    // A CFOP of entry that starts with another digit keeps its edit.
    if (!ok)
        QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
}

void TFrmImportarXML::BtnLocalClick()
{
    TItemXml* it = itemAtual();
    if (!it)
        return;
    // Typed texts are stored before the dialog opens because mostraItemAtual refills the edits
    // from the item afterwards, and anything not stored would be lost.
    gravaTextos();
    const std::unique_ptr<QDialog> d =
        Janelas::CriaModal(QStringLiteral("TFrmLocEstq"), m_p, this, {{"bImportXml", true}, {"iCodEst", it->iCodEst}});
    // A dialog that could not be created is treated like a cancelled one: the item keeps its
    // location. On acceptance the choice is read from the dialog's property while d still owns it.
    if (!d || d->exec() != QDialog::Accepted)
        return;
    try {
        m_prod->UsaLocal(*it, d->property("iCodLocalSel").toInt());
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    mostraItemAtual();
}

void TFrmImportarXML::BtnLimpaLocalClick()
{
    TItemXml* it = itemAtual();
    if (!it)
        return;
    try {
        m_prod->LimpaLocal(*it);
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    mostraItemAtual();
}

void TFrmImportarXML::AlterarAutomatica1Click()
{
    // The controls are switched only if AlteraModoLocal reports success; otherwise the page stays
    // in the mode that is in force. AlterarManual1Click works the same way in the other direction.
    if (m_prod->AlteraModoLocal(true))
        aplicaModoLocal();
    mostraItemAtual();
}

void TFrmImportarXML::AlterarManual1Click()
{
    if (m_prod->AlteraModoLocal(false))
        aplicaModoLocal();
    mostraItemAtual();
}

// Run after the product form closes, however it was closed, since a product may have been
// registered there. The lists are reloaded before the items are shown, because reloading clears
// the combos and mostraItens ends by selecting in them. A database error in the reconciliation
// does not skip either step.
void TFrmImportarXML::reconcilia()
{
    try {
        m_imp->Reconcilia();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
    }
    carregaListas();
    mostraItens();
}

void TFrmImportarXML::AbrirCadastro1Click()
{
    gravaTextos();
    Janelas::AbreModal(QStringLiteral("TFrmNovoCadProd"), m_p, this);
    reconcilia();
}

void TFrmImportarXML::CadastrarComBase1Click()
{
    TItemXml* it = itemAtual();
    if (!it)
        return;
    // Has to come before the next line: CamposNovoProduto builds the form's starting values from
    // the item and not from the edits, so a code just typed would be missing.
    gravaTextos();
    Janelas::AbreModal(QStringLiteral("TFrmNovoCadProd"), m_p, this, {{"mNovoProduto", TProdutosXml::CamposNovoProduto(*it)}});
    reconcilia();
}

void TFrmImportarXML::BtnCadFabClick()
{
    gravaTextos();
    Janelas::AbreModal(QStringLiteral("TFrmCadFab"), m_p, this);
    // Reloading leaves the combos on the blank row, and mostraItemAtual selects the item's
    // manufacturer and group again. The items are not reconciled here, as this form registers
    // manufacturers and not products.
    carregaListas();
    mostraItemAtual();
}

void TFrmImportarXML::BtnCadGrupoClick()
{
    gravaTextos();
    Janelas::AbreModal(QStringLiteral("TFrmCadGrpSubGrp"), m_p, this);
    // Also reloads the subgroups of the current item's group, so one added in the form can be
    // chosen at once.
    carregaListas();
    mostraItemAtual();
}
