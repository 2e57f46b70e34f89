/*
 * Runs the purchase orders window: a filtered list of orders, the items of the selected one, and
 * the actions on it. Filtra is the centre: it gathers the filter from the widgets, reads the list
 * and total, refills the grid and then has carregaItens show the items. The actions take the
 * order's key from selecionado, and those that can change an order call Filtra afterwards instead
 * of patching the grid. The m_filtrando flag is shared by Filtra and carregaItens, so the signals
 * raised while the grid is being refilled do no work.
 */
#include "purchasing/FrmCtrPedidos.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "ui/GrupoPeriodo.h"
#include "purchasing/AjudaPedidos.h"
#include "purchasing/EfetivaPedido.h"
#include "purchasing/GeraPedido.h"
#include "purchasing/ImpPedido.h"
#include "purchasing/PedidoProd.h"
#include "services/SelOS.h"
#include "suppliers/Fornecedores.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCtrPedidos);

namespace {

// Starts ticked, so the window opens with no status or origin excluded. The visible text is
// decoded as UTF-8 because of its accents, while object names are plain Latin-1.
QCheckBox* caixaCtrPedidos(QWidget* pai, const char* texto, const char* nome)
{
    auto* c = new QCheckBox(QString::fromUtf8(texto), pai);
    c->setObjectName(QLatin1String(nome));
    c->setChecked(true);
    return c;
}

} // namespace

TFrmCtrPedidos::TFrmCtrPedidos(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_saidas(std::make_unique<TSaidasPedido>(principal, this, true))
{
    setObjectName(s("FrmCtrPedidos"));
    setWindowTitle(s("CONTROLE DE PEDIDO DE PRODUTOS"));

    GrpPeriodo = new TGrupoPeriodo(m_p, this, true);
    GrpPeriodo->setObjectName(s("GrpPeriodo"));
    RadPedido = new QRadioButton(s("Pedido"), this);
    RadPedido->setObjectName(s("RadPedido"));
    RadPedido->setChecked(true);
    RadPrevisao = new QRadioButton(s("Previsão"), this);
    RadPrevisao->setObjectName(s("RadPrevisao"));
    auto* lbase = new QHBoxLayout;
    lbase->addWidget(new QLabel(s("Com base na data:"), this));
    lbase->addWidget(RadPedido);
    lbase->addWidget(RadPrevisao);
    lbase->addStretch(1);

    auto* grpFiltro = new QGroupBox(s("FILTRO"), this);
    EdtFornec = new QLineEdit(s("TODOS"), grpFiltro);
    EdtFornec->setObjectName(s("EdtFornec"));
    EdtFornec->setReadOnly(true);
    Image2 = new QToolButton(grpFiltro);
    Image2->setObjectName(s("Image2"));
    Image2->setText(s("..."));
    cxButton1 = new QPushButton(s("Todos"), grpFiltro);
    cxButton1->setObjectName(s("cxButton1"));
    chkTodasSitu = caixaCtrPedidos(grpFiltro, "Todas", "chkTodasSitu");
    chkCriados = caixaCtrPedidos(grpFiltro, "Criados", "chkCriados");
    chkEnviados = caixaCtrPedidos(grpFiltro, "Enviados", "chkEnviados");
    chkAguardando = caixaCtrPedidos(grpFiltro, "Aguardando Entrega", "chkAguardando");
    chkCancelados = caixaCtrPedidos(grpFiltro, "Cancelados", "chkCancelados");
    chkTodasOrigens = caixaCtrPedidos(grpFiltro, "Todas", "chkTodasOrigens");
    chkEstoque = caixaCtrPedidos(grpFiltro, "Estoque", "chkEstoque");
    chkServicos = caixaCtrPedidos(grpFiltro, "Serviços", "chkServicos");
    chkVendas = caixaCtrPedidos(grpFiltro, "Vendas", "chkVendas");
    auto* lf = new QGridLayout(grpFiltro);
    lf->addWidget(new QLabel(s("FORNECEDOR"), grpFiltro), 0, 0);
    lf->addWidget(EdtFornec, 0, 1, 1, 3);
    lf->addWidget(Image2, 0, 4);
    lf->addWidget(cxButton1, 0, 5);
    EdtFornec->setMinimumWidth(60);
    lf->addWidget(new QLabel(s("Situação:"), grpFiltro), 1, 0);
    lf->addWidget(chkTodasSitu, 1, 1);
    lf->addWidget(chkCriados, 1, 2);
    lf->addWidget(chkEnviados, 1, 3);
    lf->addWidget(chkAguardando, 2, 2, 1, 2);
    lf->addWidget(chkCancelados, 2, 4, 1, 2);
    lf->addWidget(new QLabel(s("Origem:"), grpFiltro), 3, 0);
    int c = 1;
    for (QCheckBox* k : {chkTodasOrigens, chkEstoque, chkServicos, chkVendas})
        lf->addWidget(k, 3, c++);

    auto* grpPesq = new QGroupBox(s("PESQUISAR"), this);
    EdtpesqNf = new QLineEdit(grpPesq);
    EdtpesqNf->setObjectName(s("EdtpesqNf"));
    RadComeca = new QRadioButton(s("Começa com "), grpPesq);
    RadComeca->setObjectName(s("RadComeca"));
    RadComeca->setChecked(true);
    RadTem = new QRadioButton(s("Tem"), grpPesq);
    RadTem->setObjectName(s("RadTem"));
    auto* lp = new QGridLayout(grpPesq);
    lp->addWidget(new QLabel(s("Nº do pedido:"), grpPesq), 0, 0);
    lp->addWidget(EdtpesqNf, 0, 1, 1, 2);
    lp->addWidget(RadComeca, 1, 1);
    lp->addWidget(RadTem, 1, 2);

    // The column positions are also fixed in Filtra, which fills the cells by index, and in
    // TituloClick, which maps them to sort orders. Moving a column means changing all three
    // places.
    wwDBGrid1 = new QTableWidget(0, 9, this);
    wwDBGrid1->setObjectName(s("wwDBGrid1"));
    wwDBGrid1->setHorizontalHeaderLabels({s("Data\nPedido"), s("Data\nPrevisão"), s("Produtos"), s("Número"), s("Total"), s("Situação"),
                                          s("Origem\nTipo"), s("Origem\nNúmero"), s("Fornecedor")});
    wwDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    wwDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    wwDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    wwDBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Column 3 holds the extra product code; carregaItens hides it or changes its title according
    // to the configuration.
    GridItens = new QTableWidget(0, 8, this);
    GridItens->setObjectName(s("GridItens"));
    GridItens->setHorizontalHeaderLabels(
        {s("Qtde."), s("Unid."), s("Cód. Fab."), s("Cód. Loja"), s("Descrição"), s("Unitário"), s("Total"), s("Fabricante")});
    GridItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridItens->horizontalHeader()->setStretchLastSection(true);

    EdtTotal = new QLineEdit(s("0,00"), this);
    EdtTotal->setObjectName(s("EdtTotal"));
    EdtTotal->setReadOnly(true);
    EdtTotal->setAlignment(Qt::AlignRight);

    auto botao = [this](const char* texto, const char* nome) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    BtnCriar = botao("Criar novo pedido", "BtnCriar");
    auto* mCriar = new QMenu(BtnCriar);
    mCriar->addAction(s("Para o Estoque"), this, &TFrmCtrPedidos::Doestoque1Click);
    mCriar->addAction(s("A partir de uma OS"), this, &TFrmCtrPedidos::DeServio1Click);
    mCriar->addAction(s("A partir de uma Venda"), this, &TFrmCtrPedidos::DeVenda1Click);
    BtnCriar->setMenu(mCriar);
    cxButton3 = botao("Editar", "cxButton3");
    BtnImprimir = botao("Imprimir/E-mail", "BtnImprimir");
    auto* mImp = new QMenu(BtnImprimir);
    // The selection is read when the action is triggered, not when the menu is built, so the entry
    // acts on the row that is current at that moment.
    mImp->addAction(s("Imprimir"), this, [this] { m_saidas->Imprimir(selecionado()); });
    // The list is read again after either kind of e-mail, so a change that sending makes to the
    // order shows at once. Printing and saving a file leave the list alone.
    mImp->addAction(s("Enviar *.PDF por e-mail"), this, [this] {
        m_saidas->EnviaEmail(selecionado(), false);
        Filtra();
    });
    mImp->addAction(s("Enviar *.XLS por e-mail"), this, [this] {
        m_saidas->EnviaEmail(selecionado(), true);
        Filtra();
    });
    mImp->addAction(s("Salvar em *.pdf"), this, [this] { m_saidas->SalvaPDF(selecionado()); });
    mImp->addAction(s("Salvar em *.XLS "), this, [this] { m_saidas->SalvaXLS(selecionado()); });
    BtnImprimir->setMenu(mImp);
    BtnEfetivar = botao("Efetivar", "BtnEfetivar");
    auto* mEf = new QMenu(BtnEfetivar);
    mEf->addAction(s("Com XML (NF-e)"), this, &TFrmCtrPedidos::ComXMLNFe1Click);
    mEf->addAction(s("Manualmente"), this, &TFrmCtrPedidos::Manualmente2Click);
    BtnEfetivar->setMenu(mEf);
    cxButton8 = botao("Apagar", "cxButton8");
    BtnSituacao = botao("Alterar situação", "BtnSituacao");
    auto* mSit = new QMenu(BtnSituacao);
    mSit->addAction(s("Criado"), this, [this] { AlteraSituacaoPedido(TStatusPedido::Criado); });
    mSit->addAction(s("Enviado"), this, [this] { AlteraSituacaoPedido(TStatusPedido::Enviado); });
    mSit->addAction(s("Aguardando Entrega"), this, [this] { AlteraSituacaoPedido(TStatusPedido::AguardandoEntrega); });
    mSit->addAction(s("Cancelado"), this, [this] { AlteraSituacaoPedido(TStatusPedido::Cancelado); });
    BtnSituacao->setMenu(mSit);

    // The grid's own menu holds the same actions as the buttons.
    wwDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The submenus belong to the buttons, and addMenu does not take ownership, so they outlive the
    // temporary menu m. The texts are set here because the menus were created without titles,
    // which a submenu entry needs in order to be readable.
    connect(wwDBGrid1, &QWidget::customContextMenuRequested, this, [this, mSit, mEf, mImp](const QPoint& p) {
        QMenu m(this);
        m.addMenu(mSit)->setText(s("Alterar situação para"));
        m.addAction(s("Editar Pedido"), this, &TFrmCtrPedidos::cxButton3Click);
        m.addMenu(mEf)->setText(s("Efetivar"));
        m.addAction(s("Apagar"), this, &TFrmCtrPedidos::cxButton8Click);
        m.addMenu(mImp)->setText(s("Imprimir/ E-mail"));
        // The position arrives in viewport coordinates, so the viewport does the mapping; mapping
        // from the table itself would be off by the headers.
        m.exec(wwDBGrid1->viewport()->mapToGlobal(p));
    });

    m_saidas->EscolhePDF = [this](const QString& sSugerido) { return Texto::PedeCaminhoSalvaPDF(sSugerido, m_p.Mensagens(), this); };
    // An empty string comes back when the user cancels. The dialog is told not to ask about
    // overwriting, so choosing an existing file raises no question at this point.
    m_saidas->EscolheXLS = [this](const QString& sSugerido) {
        return QFileDialog::getSaveFileName(this, s("Salvar planilha"), Texto::PastaPDF() + QLatin1Char('/') + sSugerido, s("*.xlsx"),
                                            nullptr, QFileDialog::DontConfirmOverwrite);
    };

    auto* topo = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(GrpPeriodo);
    esquerda->addLayout(lbase);
    esquerda->addWidget(grpPesq);
    topo->addLayout(esquerda);
    topo->addWidget(grpFiltro, 1);
    auto* grpSel = new QGroupBox(s("COM PEDIDO SELECIONADO"), this);
    auto* ls = new QHBoxLayout(grpSel);
    for (QPushButton* b : {cxButton3, BtnImprimir, BtnEfetivar, cxButton8, BtnSituacao})
        ls->addWidget(b);
    auto* total = new QVBoxLayout;
    total->addWidget(new QLabel(s("TOTAL SELECIONADO"), this));
    total->addWidget(EdtTotal);
    auto* btnInstrucoes = new QPushButton(s("Instruções"), this);
    btnInstrucoes->setObjectName(s("btnInstrucoes"));
    auto* mAjuda = new QMenu(btnInstrucoes);
    auto* mManual = mAjuda->addMenu(s("Manual passo-a-passo"));
    mManual->addAction(s("Consultar/ Imprimir controle de pedido de produtos"), this, [this] { AjudaPedidos::Manual(m_p); });
    mAjuda->addAction(s("Guia de referências"), this, [this] { AjudaPedidos::Guia(m_p); });
    btnInstrucoes->setMenu(mAjuda);
    auto* criar = new QVBoxLayout;
    criar->addWidget(BtnCriar);
    criar->addWidget(btnInstrucoes);
    auto* baixo = new QHBoxLayout;
    baixo->addLayout(criar);
    baixo->addWidget(grpSel, 1);
    baixo->addLayout(total);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addWidget(wwDBGrid1, 3);
    raiz->addWidget(GridItens, 2);
    raiz->addLayout(baixo);
    resize(1010, 700);

    connect(GrpPeriodo, &TGrupoPeriodo::mudou, this, &TFrmCtrPedidos::Filtra);
    for (QRadioButton* r : {RadPedido, RadPrevisao, RadComeca, RadTem})
        connect(r, &QRadioButton::clicked, this, &TFrmCtrPedidos::Filtra);
    // The boxes are connected to clicked, which setChecked does not emit. That lets caixaSituacao,
    // caixaOrigem and Filtra set boxes from code without starting another round of filtering.
    for (QCheckBox* k : {chkCriados, chkEnviados, chkAguardando, chkCancelados})
        connect(k, &QCheckBox::clicked, this, [this, k] { caixaSituacao(k); });
    for (QCheckBox* k : {chkEstoque, chkServicos, chkVendas})
        connect(k, &QCheckBox::clicked, this, [this, k] { caixaOrigem(k); });
    connect(chkTodasSitu, &QCheckBox::clicked, this, [this] { caixaSituacao(chkTodasSitu); });
    connect(chkTodasOrigens, &QCheckBox::clicked, this, [this] { caixaOrigem(chkTodasOrigens); });
    // The number search runs on Enter, not on each key, which saves a database query per character
    // typed.
    connect(EdtpesqNf, &QLineEdit::returnPressed, this, &TFrmCtrPedidos::Filtra);
    connect(Image2, &QToolButton::clicked, this, &TFrmCtrPedidos::Image2Click);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmCtrPedidos::cxButton1Click);
    connect(cxButton3, &QPushButton::clicked, this, &TFrmCtrPedidos::cxButton3Click);
    connect(cxButton8, &QPushButton::clicked, this, &TFrmCtrPedidos::cxButton8Click);
    connect(wwDBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { cxButton3Click(); });
    // Also fires while Filtra rebuilds the rows; carregaItens returns early then because
    // m_filtrando is set.
    connect(wwDBGrid1, &QTableWidget::currentCellChanged, this, [this] { carregaItens(); });
    connect(wwDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmCtrPedidos::TituloClick);
    m_p.LigaPrevineFormHide(this);
}

// Defined here, where TSaidasPedido is a complete type, as the unique_ptr needs for deleting it.
TFrmCtrPedidos::~TFrmCtrPedidos() = default;

// Only the first showing sets up the period and loads the list; later ones keep the filter and
// rows as the user left them. Inicia comes before Filtra because Filtra takes its dates from
// GrpPeriodo.
void TFrmCtrPedidos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    GrpPeriodo->Inicia();
    Filtra();
}

// Ticking "Todas" ticks the four statuses, and unticking one status unticks "Todas". With
// everything ticked, unticking "Cancelados" leaves the other three on and "Todas" off. Unticking
// "Todas" itself leaves the four as they are.
void TFrmCtrPedidos::caixaSituacao(QCheckBox* k)
{
    if (k == chkTodasSitu) {
        if (chkTodasSitu->isChecked())
            for (QCheckBox* c : {chkCriados, chkEnviados, chkAguardando, chkCancelados})
                c->setChecked(true);
    } else if (!k->isChecked())
        chkTodasSitu->setChecked(false);
    Filtra();
}

// Keeps the same rule between "Todas" and the three origins as caixaSituacao keeps for the
// statuses. A new origin box has to be added to this list, to the connections in the constructor
// and to Filtra.
void TFrmCtrPedidos::caixaOrigem(QCheckBox* k)
{
    if (k == chkTodasOrigens) {
        if (chkTodasOrigens->isChecked())
            for (QCheckBox* c : {chkEstoque, chkServicos, chkVendas})
                c->setChecked(true);
    } else if (!k->isChecked())
        chkTodasOrigens->setChecked(false);
    Filtra();
}

// Can be called at any time: it reads its whole input from the widgets and the sort fields. A call
// that arrives while another is still running is dropped, for example one raised from within a
// message shown below.
void TFrmCtrPedidos::Filtra()
{
    if (m_filtrando)
        return;
    m_filtrando = true;
    // The key is remembered, not the row number, since the same order may land on another row
    // after sorting or filtering.
    const int iAntes = selecionado();
    TFiltroPedidos f;
    f.iCodFor = iCodFor;
    f.bTodasSit = chkTodasSitu->isChecked();
    f.bCriados = chkCriados->isChecked();
    f.bEnviados = chkEnviados->isChecked();
    f.bAguardando = chkAguardando->isChecked();
    f.bCancelados = chkCancelados->isChecked();
    // ConfereCaixas gets the addresses of the flags and may correct them, with a notice to the
    // user. The checks therefore come before the query, and the flags go back to the boxes further
    // down so that the window shows what was really used.
    CtrPedidos::ConfereCaixas(f.bTodasSit, {&f.bCriados, &f.bEnviados, &f.bAguardando, &f.bCancelados}, s("SITUAÇÃO"), m_p.Mensagens());
    f.bTodasOri = chkTodasOrigens->isChecked();
    f.bEstoque = chkEstoque->isChecked();
    f.bServicos = chkServicos->isChecked();
    f.bVendas = chkVendas->isChecked();
    CtrPedidos::ConfereCaixas(f.bTodasOri, {&f.bEstoque, &f.bServicos, &f.bVendas}, s("ORIGEM"), m_p.Mensagens());
    chkTodasSitu->setChecked(f.bTodasSit);
    chkCriados->setChecked(f.bCriados);
    chkEnviados->setChecked(f.bEnviados);
    chkAguardando->setChecked(f.bAguardando);
    chkCancelados->setChecked(f.bCancelados);
    chkTodasOrigens->setChecked(f.bTodasOri);
    chkEstoque->setChecked(f.bEstoque);
    chkServicos->setChecked(f.bServicos);
    chkVendas->setChecked(f.bVendas);
    f.sNumero = EdtpesqNf->text();
    f.bTem = RadTem->isChecked();
    f.bSemPeriodo = GrpPeriodo->SemPeriodo();
    f.bPrevisao = RadPrevisao->isChecked();
    f.de = GrpPeriodo->Inicio();
    f.ate = GrpPeriodo->Fim();
    f.ordem = ordem;
    f.bOrderDesc = bOrderDesc;
    // Declared outside the try block so that a failure in Lista leaves it empty and the grid is
    // cleared after the message, instead of showing rows that do not fit the filter.
    QList<QVariantMap> linhas;
    try {
        linhas = CtrPedidos::Lista(m_p, f);
        EdtTotal->setText(CtrPedidos::Total(m_p, f).Texto());
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
    }
    wwDBGrid1->setRowCount(int(linhas.size()));
    const QString sFormatoData = s("dd/MM/yyyy");
    // Stays 0 when the order selected before is no longer in the list, for instance after it was
    // deleted, and the first row is then selected.
    int iLinhaAntes = 0;
    for (int r = 0; r < linhas.size(); ++r) {
        const QVariantMap& l = linhas[r];
        auto* d = new QTableWidgetItem(l.value(s("CM_DAT_PED")).toDate().toString(sFormatoData));
        // The key travels with the cell of column 0, where selecionado looks for it. Replacing
        // that item without this role would make the row count as no selection.
        d->setData(Qt::UserRole, l.value(s("CM_COD_PED")));
        if (l.value(s("CM_COD_PED")).toInt() == iAntes)
            iLinhaAntes = r;
        wwDBGrid1->setItem(r, 0, d);
        // Column 0 is already set, so these eight texts go to columns 1 to 8. An order without an
        // origin number gets an empty cell, not a 0.
        const QStringList t = {l.value(s("CM_DAT_PREV")).toDate().toString(sFormatoData),
                               l.value(s("PRODUTOS")).toString(),
                               l.value(s("CM_NR_PED")).toString().trimmed(),
                               TCentavos::DeColuna(l.value(s("CM_TOT_PED"))).Texto(),
                               l.value(s("CM_SIT_CAO")).toString().trimmed(),
                               l.value(s("CM_ORI_GEM")).toString().trimmed(),
                               l.value(s("CM_NUM_ORG")).isNull() ? QString() : l.value(s("CM_NUM_ORG")).toString(),
                               l.value(s("CM_RAZ_SOC")).toString().trimmed()};
        for (int c = 0; c < t.size(); ++c)
            wwDBGrid1->setItem(r, c + 1, new QTableWidgetItem(t[c]));
    }
    if (!linhas.isEmpty())
        wwDBGrid1->setCurrentCell(iLinhaAntes, 0);
    // Cleared before carregaItens, which would otherwise return at once. The direct call is needed
    // because the signals of the refill were ignored, and the same row may now hold another order.
    m_filtrando = false;
    carregaItens();
}

// Gives 0 when there is no usable row, and the callers treat 0 or less as nothing selected. The
// item check matters during a refill, when rows already exist but their cells have not been set
// yet.
int TFrmCtrPedidos::selecionado() const
{
    const int r = wwDBGrid1->currentRow();
    if (r < 0 || r >= wwDBGrid1->rowCount() || !wwDBGrid1->item(r, 0))
        return 0;
    return wwDBGrid1->item(r, 0)->data(Qt::UserRole).toInt();
}

// Follows the current row of the orders grid. Without a selected order the list stays empty, so
// the items of a previous order do not linger.
void TFrmCtrPedidos::carregaItens()
{
    if (m_filtrando)
        return;
    QList<QVariantMap> itens;
    const int iPed = selecionado();
    const QString extra = CtrPedidos::CodigoExtra(m_p);
    // Only the settings "L" and "F" show the extra code; with "F" the title names the supplier's
    // code, otherwise the shop's. Both are set on each load, so a changed setting is picked up
    // with the next row selected.
    GridItens->setColumnHidden(3, extra != QLatin1String("L") && extra != QLatin1String("F"));
    GridItens->horizontalHeaderItem(3)->setText(extra == QLatin1String("F") ? s("Cód. Fornecedor") : s("Cód. Loja"));
    if (iPed > 0)
        itens = CtrPedidos::Itens(m_p, iPed);
    GridItens->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r) {
        const QVariantMap& l = itens[r];
        const QStringList t = {Texto::FormatFloat(s("#0.00"), l.value(s("CM_QTD_ENTR")).toDouble()),
                               l.value(s("CM_UNI_DAD_ENTR")).toString().trimmed(),
                               l.value(s("CM_COD_PEC")).toString().trimmed(),
                               l.value(s("CODIGOEXTRA")).toString().trimmed(),
                               l.value(s("CM_DES_ITE")).toString().trimmed(),
                               TCentavos::DeColuna(l.value(s("CM_VAL_UNI"))).Texto(),
                               TCentavos::DeColuna(l.value(s("CM_VAL_TOT"))).Texto(),
                               l.value(s("FABRICANTE")).toString().trimmed()};
        for (int c = 0; c < t.size(); ++c)
            GridItens->setItem(r, c, new QTableWidgetItem(t[c]));
    }
}

// Only the columns in the table below can be sorted by. The product count (2) and the origin
// number (7) are missing from it, so a click on those titles does not reload the list.
void TFrmCtrPedidos::TituloClick(int coluna)
{
    static const QList<QPair<int, TFiltroPedidos::TOrdem>> kTitulos = {
        {0, TFiltroPedidos::TOrdem::DataPed}, {1, TFiltroPedidos::TOrdem::DataPrev}, {3, TFiltroPedidos::TOrdem::NumPed},
        {4, TFiltroPedidos::TOrdem::Total},   {5, TFiltroPedidos::TOrdem::Situacao}, {6, TFiltroPedidos::TOrdem::Origem},
        {8, TFiltroPedidos::TOrdem::Fornec}};
    for (const auto& t : kTitulos)
        if (t.first == coluna) {
            // A second click on the same title reverses the direction; a click on another title
            // keeps it. After Total was turned to descending, a click on the supplier title sorts
            // suppliers descending too.
            if (iColAnt == coluna)
                bOrderDesc = !bOrderDesc;
            iColAnt = coluna;
            ordem = t.second;
            Filtra();
            return;
        }
    ordem = TFiltroPedidos::TOrdem::DataPed;
}

// The list is read again even after a failure, so the grid shows the status that is stored and not
// the one that was asked for.
void TFrmCtrPedidos::AlteraSituacaoPedido(TStatusPedido situacao)
{
    const int iPed = selecionado();
    if (iPed <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum pedido selecionado."), kAviso);
        return;
    }
    try {
        CtrPedidos::AlteraSituacao(m_p, iPed, situacao);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
    }
    Filtra();
}

// Serves the button, the context menu and the double click. The list is reloaded however the
// editor was closed, and Filtra returns to the same order if it still passes the filter.
void TFrmCtrPedidos::cxButton3Click()
{
    const int iPed = selecionado();
    if (iPed <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum pedido selecionado."), kAviso);
        return;
    }
    Janelas::AbreModal(s("TFrmNovoPedidoProd"), m_p, this, {{"iCodPedido", iPed}});
    Filtra();
}

void TFrmCtrPedidos::cxButton8Click()
{
    // Taken before the question, so the deletion concerns the order that was selected when the
    // action started.
    const int iPed = selecionado();
    if (iPed <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum pedido selecionado."), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja apagar esse pedido?"), kPergunta))
        return;
    try {
        PedidoProd::Exclui(m_p, iPed);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
    }
    Filtra();
}

void TFrmCtrPedidos::Doestoque1Click()
{
    // A key of -1 asks the order window for a new order; cxButton3Click opens the same window with
    // an existing key.
    Janelas::AbreModal(s("TFrmNovoPedidoProd"), m_p, this, {{"iCodPedido", -1}});
    Filtra();
}

void TFrmCtrPedidos::DeServio1Click()
{
    // A cancelled choice gives no value and a key of 0 or less counts as none; both skip the
    // generation. The -1 in the sale's place tells Gera that the origin is a service order.
    if (const std::optional<TDocumentoEscolhido> os = Janelas::AbreEscolha(s("TFrmSelOS"), m_p, this).Escolha<TDocumentoEscolhido>(); os && os->iCodigo > 0)
        GeraPedido::Gera(m_p, this, os->iCodigo, -1, os->iNumero);
    Filtra();
}

void TFrmCtrPedidos::DeVenda1Click()
{
    // The mirror of DeServio1Click: here the service order's place gets -1 and the sale's key
    // follows it.
    if (const std::optional<TDocumentoEscolhido> venda = Janelas::AbreEscolha(s("TFrmSelecionarVenda"), m_p, this).Escolha<TDocumentoEscolhido>();
        venda && venda->iCodigo > 0)
        GeraPedido::Gera(m_p, this, -1, venda->iCodigo, venda->iNumero);
    Filtra();
}

// Needs no check of its own, because Manualmente gives the notice for a key of 0 and asks for the
// confirmation. The new entry's key is not used, as the reload already shows whether the order is
// gone.
void TFrmCtrPedidos::Manualmente2Click()
{
    EfetivaPedido::Manualmente(m_p, this, selecionado());
    Filtra();
}

void TFrmCtrPedidos::ComXMLNFe1Click()
{
    // Checked before the import window opens, since that window is told to compare the invoice
    // with this order and needs a real key for it.
    if (selecionado() <= 0) {
        m_p.Mensagens().Aviso(s("Nenhum pedido selecionado."), kAviso);
        return;
    }
    // The import writes the entry and deletes the order in one transaction; cancelled, the order stays.
    Janelas::AbreModal(s("TFrmImportarXML"), m_p, this, {{"bComparaPedido", true}, {"iCodPedido", selecionado()}});
    Filtra();
}

void TFrmCtrPedidos::Image2Click()
{
    // Leaving the choice without a supplier keeps the current filter and spares the reload.
    const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this);
    if (!f)
        return;
    iCodFor = f->iCodFor;
    EdtFornec->setText(f->sRazaoSocial);
    Filtra();
}

void TFrmCtrPedidos::cxButton1Click()
{
    iCodFor = 0;
    EdtFornec->setText(s("TODOS"));
    Filtra();
}
