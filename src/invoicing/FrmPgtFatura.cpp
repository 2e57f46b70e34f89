// "RECEBIMENTO DA FATURA", invoice receiving.
#include "invoicing/FrmPgtFatura.h"

#include "invoicing/ConcluiFatura.h"
#include "invoicing/CorrecaoFatura.h"
#include "invoicing/NFCeFatura.h"
#include "invoicing/SATFatura.h"
#include "invoicing/FrmDMImpItemFatura.h"
#include "invoicing/GradeFatura.h"
#include "core/FormaPagamento.h"
#include "core/StatusDocumento.h"
#include "database/Sql.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Grades.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QAction>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

// Runs the invoice receiving dialog: the constructor builds the header box and the two tabs, and
// the handlers pass the work to m_logica (TPgtFatura) or m_correcao (TCorrecaoFatura). The
// opener's fields have to be set before the first show, because formShow copies them into the
// logic just once and then copies back the codes the logic settled. Most handlers go through
// executa, which runs one action and then redraws the whole window from the logic's state, so the
// widgets are output and not a source of figures. The row selected in a grid is the one piece of
// input read from the widgets, and it is used as an index into the logic's lists. Every close goes
// through fecha: Accepted after a cancelled or concluded invoice, Rejected in the other cases, a
// reopened invoice included.
REGISTRA_JANELA(TFrmPgtFatura);

namespace {

// A missing date is an invalid QDate and gives an empty text, so payments without a "Bom Para" or
// "Lembrete" show a blank cell.
QString dataFrmPgtFatura(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A tick the user cannot change.
QStandardItem* marcaFrmPgtFatura(bool bMarcado)
{
    // The item has no owner until appendRow hands it to the model, which then deletes it.
    auto* c = new QStandardItem;
    c->setEditable(false);
    c->setCheckable(false);
    // The view draws a check box because CheckStateRole holds a value, not because the item is
    // checkable. Without this line the cell would be blank, and with setCheckable(true) a click
    // would change the tick without changing the payment.
    c->setData(bMarcado ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return c;
}

// A read-only grid whose column `sLarga` (the text the user reads) takes the room the others leave
// (LarguraPelosTitulos); those are made as wide as what they show each time the grid is filled.
QTableView* gradeFrmPgtFatura(QWidget* pai, const char* nome, QStandardItemModel* modelo, const QString& sLarga = QString())
{
    QTableView* g = GradeFatura::Grade(pai, nome, modelo);
    // The title is kept on the grid itself so that ajustaFrmPgtFatura can find the wide column
    // again at each refill without being told which grid it is working on.
    g->setProperty("sColunaLarga", sLarga);
    if (!sLarga.isEmpty())
        LarguraPelosTitulos(g, sLarga);
    return g;
}

// Fits the columns to their present contents, so it has to run after the rows are in place. The
// wide column is recognised by its header text: in GridPgt "Observações" is skipped and the other
// nine are resized. Renaming a header without changing the title given to gradeFrmPgtFatura would
// make the wide column shrink to its contents like the rest.
void ajustaFrmPgtFatura(QTableView* g)
{
    const QString larga = g->property("sColunaLarga").toString();
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->model()->headerData(c, Qt::Horizontal).toString() != larga)
            g->resizeColumnToContents(c);
}

// A box of the payments tab's column: its caption over its value.
QGroupBox* caixaFrmPgtFatura(QWidget* pai, const char* nome, const QString& titulo, QLineEdit* valor)
{
    // The callers create the value field as a child of the tab; adding it to this box's layout
    // makes the box its parent, so hiding the box hides the field too, which is how GrpTrocoAnt
    // works.
    auto* g = cria<QGroupBox>(pai, nome);
    g->setTitle(titulo);
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(6, 2, 6, 4);
    l->addWidget(valor);
    return g;
}


// The menu owns the action it creates, so the pointers kept by the window must not be deleted and
// live as long as their menu.
QAction* acaoFrmPgtFatura(QMenu* menu, const char* nome, const QString& texto)
{
    QAction* a = menu->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
}

// The products (parts of the orders, items of the sales) and services (of the orders) of the
// invoice's documents, in cents.
void valoresFrmPgtFatura(TDMPrincipal& p, int iCodFatura, TCentavos& iProdutos, TCentavos& iServicos)
{
    // One row with two columns comes back: parts of orders plus items of sales, then services of
    // orders. RDB$DATABASE is Firebird's one-row system table, and COALESCE turns an empty sum
    // into 0 instead of null. An order with 150.00 in parts and 80.00 in services plus a sale of
    // 40.00 gives 190.00 and 80.00. Items whose type is neither 'OS' nor 'VENDA' are not counted,
    // so the two sums need not add up to the invoice total.
    QSqlQuery q = Sql::Consulta(
        p.DBAUTO(),
        QStringLiteral("SELECT (SELECT COALESCE(SUM(P.CM_VAL_LIQ), 0) FROM TAB_PEC_OS P JOIN TAB_ITENS_FATURA I "
                       "ON I.CM_COD_OS = P.CM_COD_OS WHERE I.CM_COD_FATURA = ? AND I.CM_TIP_DOC = 'OS') + "
                       "(SELECT COALESCE(SUM(V.CM_VAL_TOT), 0) FROM TAB_ITE_VND V JOIN TAB_ITENS_FATURA I "
                       "ON I.CM_COD_VND = V.CM_COD_VND WHERE I.CM_COD_FATURA = ? AND I.CM_TIP_DOC = 'VENDA'), "
                       "(SELECT COALESCE(SUM(S.CM_VAL_LIQ), 0) FROM TAB_SVC_OS S JOIN TAB_ITENS_FATURA I "
                       "ON I.CM_COD_OS = S.CM_COD_OS WHERE I.CM_COD_FATURA = ? AND I.CM_TIP_DOC = 'OS') "
                       "FROM RDB$DATABASE"),
        {iCodFatura, iCodFatura, iCodFatura});
    // Both results are reset before the row is read, so a caller's earlier figures cannot survive
    // a query that returns nothing.
    iProdutos = iServicos = TCentavos();
    if (q.next()) {
        // The sums arrive as reais in a double and become cents here, so that later arithmetic and
        // display work on exact amounts.
        iProdutos = TCentavos::DeReais(q.value(0).toDouble());
        iServicos = TCentavos::DeReais(q.value(1).toDouble());
    }
}

} // namespace

// Builds all widgets, menus and connections but loads no invoice; that waits for formShow, because
// the opener fills in the public fields after construction. m_correcao receives m_logica in its
// own constructor, so m_logica has to be initialised first, and C++ takes that order from the
// member declarations in the class, not from this list.
TFrmPgtFatura::TFrmPgtFatura(TDMPrincipal& principal, QWidget* parent)
    : TDialogoTrancado(parent), m_p(principal), m_logica(principal), m_correcao(std::make_unique<TCorrecaoFatura>(m_logica))
{
    setObjectName(QStringLiteral("FrmPgtFatura"));
    setWindowTitle(s("RECEBIMENTO DA FATURA"));
    // No border icons: the window is left through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Gives the logic this window as its parent widget. It is set here, before formShow makes the
    // first call that does real work in the logic.
    m_logica.pai = this;
    m_p.LigaPrevineFormHide(this);

    // ---- "DADOS DA FATURA"
    GrpFatura = cria<QGroupBox>(this, "GrpFatura");
    GrpFatura->setTitle(s("DADOS DA FATURA"));
    EdtNumero = CriaSomenteLeitura(GrpFatura, "EdtNumero");
    EdtData = CriaSomenteLeitura(GrpFatura, "EdtData");
    EdtNumero->setMinimumWidth(90);
    EdtData->setMinimumWidth(90);
    BtnMudaData = cria<QToolButton>(GrpFatura, "BtnMudaData");
    BtnMudaData->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    BtnMudaData->setToolTip(s("Alterar a data da fatura"));
    auto* lNumero = new QGridLayout;
    lNumero->addWidget(new QLabel(s("Número"), GrpFatura), 0, 0);
    lNumero->addWidget(EdtNumero, 0, 1, 1, 2);
    lNumero->addWidget(new QLabel(s("Data"), GrpFatura), 1, 0);
    lNumero->addWidget(EdtData, 1, 1);
    lNumero->addWidget(BtnMudaData, 1, 2);

    GrpCliente = cria<QGroupBox>(GrpFatura, "GrpCliente");
    GrpCliente->setTitle(s("DADOS DO CLIENTE"));
    EdtCliente = CriaSomenteLeitura(GrpCliente, "EdtCliente");
    EdtCnpjCliente = CriaSomenteLeitura(GrpCliente, "EdtCnpjCliente");
    EdtCliente->setMinimumWidth(200);
    EdtCnpjCliente->setMinimumWidth(130);
    BtnVerCadastro = CriaBotao(GrpCliente, "BtnVerCadastro", s("Ver Cadastro"));
    auto* lCliente = new QGridLayout(GrpCliente);
    lCliente->setContentsMargins(6, 2, 6, 4);
    lCliente->addWidget(new QLabel(s("Cliente"), GrpCliente), 0, 0);
    lCliente->addWidget(EdtCliente, 0, 1, 1, 2);
    lCliente->addWidget(new QLabel(s("CPF / CNPJ"), GrpCliente), 1, 0);
    lCliente->addWidget(EdtCnpjCliente, 1, 1);
    lCliente->addWidget(BtnVerCadastro, 1, 2);
    LblValeCompra = cria<QLabel>(GrpFatura, "LblValeCompra");
    LblValeCompra->setText(s("O CLIENTE SELECIONADO POSSUI VALE COMPRA EMITIDO."));
    LblValeCompra->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Stays hidden until mostraCabecalho finds an issued voucher for a registered customer.
    LblValeCompra->hide();
    auto* lColCliente = new QVBoxLayout;
    lColCliente->addWidget(GrpCliente);
    lColCliente->addWidget(LblValeCompra);

    BtnCancelar = CriaBotao(GrpFatura, "BtnCancelar", s("Cancelar"));
    BtnCorrigir = CriaBotao(GrpFatura, "BtnCorrigir", s("Corrigir"));
    BtnImprimirFatura = CriaBotao(GrpFatura, "BtnImprimirFatura", s("Imprimir fatura"));
    BtnReabrir = CriaBotao(GrpFatura, "BtnReabrir", s("Reabrir"));
    auto* lBotoesFatura = new QGridLayout;
    lBotoesFatura->addWidget(BtnCancelar, 0, 0);
    lBotoesFatura->addWidget(BtnCorrigir, 0, 1);
    lBotoesFatura->addWidget(BtnImprimirFatura, 1, 0);
    lBotoesFatura->addWidget(BtnReabrir, 1, 1);
    lBotoesFatura->setRowStretch(2, 1);

    EdtAcrescimos = CriaSomenteLeitura(GrpFatura, "EdtAcrescimos", true);
    BtnAcrescimo = CriaBotao(GrpFatura, "BtnAcrescimo", QStringLiteral("+"));
    EdtDescontos = CriaSomenteLeitura(GrpFatura, "EdtDescontos", true);
    BtnDesconto = CriaBotao(GrpFatura, "BtnDesconto", QStringLiteral("+"));
    for (QPushButton* b : {BtnAcrescimo, BtnDesconto})
        b->setMaximumWidth(32);
    EdtSubtotal = CriaSomenteLeitura(GrpFatura, "EdtSubtotal", true);
    EdtTotal = CriaSomenteLeitura(GrpFatura, "EdtTotal", true);
    QFont negrito = EdtTotal->font();
    negrito.setBold(true);
    EdtTotal->setFont(negrito);
    auto* lblTotal = new QLabel(s("TOTAL"), GrpFatura);
    lblTotal->setFont(negrito);
    auto* lTotais = new QHBoxLayout;
    lTotais->addWidget(new QLabel(s("Acréscimos"), GrpFatura));
    lTotais->addWidget(EdtAcrescimos);
    lTotais->addWidget(BtnAcrescimo);
    lTotais->addSpacing(12);
    lTotais->addWidget(new QLabel(s("Descontos"), GrpFatura));
    lTotais->addWidget(EdtDescontos);
    lTotais->addWidget(BtnDesconto);
    lTotais->addStretch();
    lTotais->addWidget(new QLabel(s("Subtotal"), GrpFatura));
    lTotais->addWidget(EdtSubtotal);
    lTotais->addSpacing(12);
    lTotais->addWidget(lblTotal);
    lTotais->addWidget(EdtTotal);

    auto* lDados = new QHBoxLayout;
    lDados->addLayout(lNumero);
    lDados->addLayout(lColCliente, 1);
    lDados->addLayout(lBotoesFatura);
    auto* lFatura = new QVBoxLayout(GrpFatura);
    lFatura->addLayout(lDados);
    lFatura->addLayout(lTotais);

    PgcFatura = cria<QTabWidget>(this, "PgcFatura");

    // ---- "ITENS DA FATURA"
    TabItens = cria<QWidget>(PgcFatura, "TabItens");
    m_itens = GradeFatura::ModeloItens(this);
    // "Informações" has to be spelled exactly like the header in the model, since the wide column
    // is matched by its text.
    GridItens = gradeFrmPgtFatura(TabItens, "GridItens", m_itens, s("Informações"));
    m_det = GradeFatura::ModeloDetalhes(this);
    GridDet = gradeFrmPgtFatura(TabItens, "GridDet", m_det, s("Descrição"));
    BtnAdicionar = CriaBotao(TabItens, "BtnAdicionar", s("Adicionar"));
    PopAdicionar = cria<QMenu>(this, "PopAdicionar");
    CarteiradoCliente1 = acaoFrmPgtFatura(PopAdicionar, "CarteiradoCliente1", s("Carteira do Cliente"));
    OSVendaemAberto1 = acaoFrmPgtFatura(PopAdicionar, "OSVendaemAberto1", s("OS/Venda em Aberto"));
    OutraFatura1 = acaoFrmPgtFatura(PopAdicionar, "OutraFatura1", s("Outra Fatura (unificar)"));
    EnviadosCaixa1 = acaoFrmPgtFatura(PopAdicionar, "EnviadosCaixa1", s("Enviados ao caixa"));
    PopAdicionar->addSeparator();
    Avulso1 = acaoFrmPgtFatura(PopAdicionar, "Avulso1", s("Item Avulso"));
    BtnEstornar = CriaBotao(TabItens, "BtnEstornar", s("Estornar item selecionado"));
    BtnImprimirItens = CriaBotao(TabItens, "BtnImprimirItens", s("Imprimir itens da fatura"));
    BtnFecharItens = CriaBotao(TabItens, "BtnFecharItens", s("Fechar"));
    auto* lBotoesItens = new QHBoxLayout;
    lBotoesItens->addWidget(BtnAdicionar);
    lBotoesItens->addWidget(BtnEstornar);
    lBotoesItens->addStretch();
    lBotoesItens->addWidget(BtnImprimirItens);
    lBotoesItens->addWidget(BtnFecharItens);
    auto* lItens = new QVBoxLayout(TabItens);
    lItens->addWidget(GridItens, 3);
    lItens->addWidget(GridDet, 2);
    lItens->addLayout(lBotoesItens);
    PgcFatura->addTab(TabItens, s("ITENS DA FATURA"));

    // ---- "RECEBIMENTOS"
    TabRecebimentos = cria<QWidget>(PgcFatura, "TabRecebimentos");
    // The ten titles are in the same order as the ten cells appended in mostraPagamentos. A column
    // added, removed or moved in one place has to change in the other too, or values will appear
    // under the wrong title.
    m_pgt = new QStandardItemModel(0, 10, this);
    m_pgt->setHorizontalHeaderLabels({s("Det."), s("Forma"), s("Recebimento"), s("Bom Para"), s("Lembrete"), s("Valor"),
                                      s("Parcela"), s("Observações"), s("Baixado"), s("Lançado")});
    GridPgt = gradeFrmPgtFatura(TabRecebimentos, "GridPgt", m_pgt, s("Observações"));
    // Makes the view emit customContextMenuRequested on a right click; without this policy PopPgt
    // would not open from the grid.
    GridPgt->setContextMenuPolicy(Qt::CustomContextMenu);
    PopPgt = cria<QMenu>(this, "PopPgt");
    Removerselecionado1 = acaoFrmPgtFatura(PopPgt, "Removerselecionado1", s("Remover selecionado"));
    PopPgt->addSeparator();
    AlterarObservao1 = acaoFrmPgtFatura(PopPgt, "AlterarObservao1", s("Alterar Observação"));
    AlterarBomPara1 = acaoFrmPgtFatura(PopPgt, "AlterarBomPara1", s("Alterar Bom Para"));
    AlterarLembrete1 = acaoFrmPgtFatura(PopPgt, "AlterarLembrete1", s("Alterar Lembrete"));
    AlterarValor1 = acaoFrmPgtFatura(PopPgt, "AlterarValor1", s("Alterar Valor"));
    AlterarNdocheque1 = acaoFrmPgtFatura(PopPgt, "AlterarNdocheque1", s("Alterar Nº do cheque"));
    LblDetPgt = cria<QLabel>(TabRecebimentos, "LblDetPgt");
    // Starts without columns because the titles depend on the form of payment; mostraDetalhePgt
    // sets them anew for each selected row.
    m_detPgt = new QStandardItemModel(0, 0, this);
    GridDetPgt = gradeFrmPgtFatura(TabRecebimentos, "GridDetPgt", m_detPgt);
    GridDetPgt->setMaximumHeight(64);
    GridDetPgt->hide();

    BtnLancar = CriaBotao(TabRecebimentos, "BtnLancar", s("Lançar Recebimento"));
    PopLancar = cria<QMenu>(this, "PopLancar");
    Dinheiro1 = acaoFrmPgtFatura(PopLancar, "Dinheiro1", s("Dinheiro"));
    Manualmente1 = acaoFrmPgtFatura(PopLancar, "Manualmente1", s("Cartão (manual)"));
    PopSitef = cria<QMenu>(PopLancar, "PopSitef");
    PopSitef->setTitle(s("Cartão (sitef)"));
    EFCliSitef1 = acaoFrmPgtFatura(PopSitef, "EFCliSitef1", s("TEF - Débito"));
    EFCrdito1 = acaoFrmPgtFatura(PopSitef, "EFCrdito1", s("TEF - Crédito"));
    EFAdministrativo1 = acaoFrmPgtFatura(PopSitef, "EFAdministrativo1", s("TEF - Administrativo"));
    PopLancar->addMenu(PopSitef);
    Cheque1 = acaoFrmPgtFatura(PopLancar, "Cheque1", s("Cheque"));
    PopBoleto = cria<QMenu>(PopLancar, "PopBoleto");
    PopBoleto->setTitle(s("Boleto"));
    Emitir1 = acaoFrmPgtFatura(PopBoleto, "Emitir1", s("EMITIR pelo sistema"));
    Registrar1 = acaoFrmPgtFatura(PopBoleto, "Registrar1", s("Não emitido pelo sistema"));
    PopLancar->addMenu(PopBoleto);
    ValeCompra1 = acaoFrmPgtFatura(PopLancar, "ValeCompra1", s("Vale Compra"));
    DepsitoDOCTED1 = acaoFrmPgtFatura(PopLancar, "DepsitoDOCTED1", s("Depósito DOC. TED."));
    Previsto1 = acaoFrmPgtFatura(PopLancar, "Previsto1", s("Previsto"));
    BtnRemover = CriaBotao(TabRecebimentos, "BtnRemover", s("Remover"));
    PopRemover = cria<QMenu>(this, "PopRemover");
    Selecionado1 = acaoFrmPgtFatura(PopRemover, "Selecionado1", s("Selecionado"));
    Todosemdinheiro1 = acaoFrmPgtFatura(PopRemover, "Todosemdinheiro1", s("Todos em dinheiro"));
    Todosemcartao1 = acaoFrmPgtFatura(PopRemover, "Todosemcartao1", s("Todos em cartão"));
    Todosemcheque1 = acaoFrmPgtFatura(PopRemover, "Todosemcheque1", s("Todos em cheque"));
    TodosemBoleto1 = acaoFrmPgtFatura(PopRemover, "TodosemBoleto1", s("Todos em Boleto"));
    TodosDepDOCTED1 = acaoFrmPgtFatura(PopRemover, "TodosDepDOCTED1", s("Todos Dep. DOC. TED."));
    TodosPrevistos1 = acaoFrmPgtFatura(PopRemover, "TodosPrevistos1", s("Todos Previstos"));
    PopReabrir = cria<QMenu>(this, "PopReabrir");
    ManterpagamentoSINAL1 = acaoFrmPgtFatura(PopReabrir, "ManterpagamentoSINAL1", s("Manter pagamento como SINAL"));
    RemoverpagamentosCorrigir1 =
        acaoFrmPgtFatura(PopReabrir, "RemoverpagamentosCorrigir1", s("Remover recebimentos (CORRIGIR)"));

    auto* lBotoesPgt = new QHBoxLayout;
    lBotoesPgt->addWidget(BtnLancar);
    lBotoesPgt->addWidget(BtnRemover);
    lBotoesPgt->addStretch();
    auto* lEsquerda = new QVBoxLayout;
    lEsquerda->addWidget(GridPgt, 1);
    lEsquerda->addWidget(LblDetPgt);
    lEsquerda->addWidget(GridDetPgt);
    lEsquerda->addLayout(lBotoesPgt);

    EdtTotalFatura = CriaSomenteLeitura(TabRecebimentos, "EdtTotalFatura", true);
    BtnDetalhesValor = CriaBotao(TabRecebimentos, "BtnDetalhesValor", QStringLiteral("+"));
    BtnDetalhesValor->setMaximumWidth(32);
    BtnDetalhesValor->setToolTip(s("Detalhes dos valores"));
    auto* grpTotalFatura = cria<QGroupBox>(TabRecebimentos, "GrpTotalFatura");
    grpTotalFatura->setTitle(s("TOTAL DA FATURA"));
    auto* lTotalFatura = new QHBoxLayout(grpTotalFatura);
    lTotalFatura->setContentsMargins(6, 2, 6, 4);
    lTotalFatura->addWidget(EdtTotalFatura);
    lTotalFatura->addWidget(BtnDetalhesValor);

    PnlDetalhes = cria<QGroupBox>(TabRecebimentos, "PnlDetalhes");
    PnlDetalhes->setTitle(s("DETALHES"));
    EdtTotProd = CriaSomenteLeitura(PnlDetalhes, "EdtTotProd", true);
    EdtTotSv = CriaSomenteLeitura(PnlDetalhes, "EdtTotSv", true);
    BtnFechaDetalhes = CriaBotao(PnlDetalhes, "BtnFechaDetalhes", QStringLiteral("X"));
    BtnFechaDetalhes->setMaximumWidth(32);
    auto* lDetalhes = new QGridLayout(PnlDetalhes);
    lDetalhes->setContentsMargins(6, 2, 6, 4);
    lDetalhes->addWidget(new QLabel(s("Total R$ de produtos:"), PnlDetalhes), 0, 0);
    lDetalhes->addWidget(BtnFechaDetalhes, 0, 1, Qt::AlignRight);
    lDetalhes->addWidget(EdtTotProd, 1, 0, 1, 2);
    lDetalhes->addWidget(new QLabel(s("Total R$ de serviços:"), PnlDetalhes), 2, 0, 1, 2);
    lDetalhes->addWidget(EdtTotSv, 3, 0, 1, 2);
    // Opened on demand by BtnDetalhesValorClick, since its figures need a query of their own.
    PnlDetalhes->hide();

    EdtTotalLancado = CriaSomenteLeitura(TabRecebimentos, "EdtTotalLancado", true);
    EdtTotalLancar = CriaSomenteLeitura(TabRecebimentos, "EdtTotalLancar", true);
    EdtTroco = CriaSomenteLeitura(TabRecebimentos, "EdtTroco", true);
    EdtTrocoDefinido = CriaSomenteLeitura(TabRecebimentos, "EdtTrocoDefinido", true);
    EdtTrocoDefinido->setToolTip(s("Troco definido"));
    btnDefineTroco = CriaBotao(TabRecebimentos, "btnDefineTroco", QStringLiteral("+"));
    btnDefineTroco->setMaximumWidth(32);
    btnDefineTroco->setToolTip(s("Definir/lançar troco"));
    EdtTrocoAnt = CriaSomenteLeitura(TabRecebimentos, "EdtTrocoAnt", true);
    for (QLineEdit* e : {EdtTotalFatura, EdtTotalLancado, EdtTotalLancar, EdtTroco})
        e->setFont(negrito);
    auto* grpTroco = cria<QGroupBox>(TabRecebimentos, "GrpTroco");
    grpTroco->setTitle(s("TROCO"));
    auto* lTroco = new QGridLayout(grpTroco);
    lTroco->setContentsMargins(6, 2, 6, 4);
    lTroco->addWidget(EdtTroco, 0, 0);
    lTroco->addWidget(btnDefineTroco, 0, 1);
    lTroco->addWidget(EdtTrocoDefinido, 1, 0);
    GrpTrocoAnt = caixaFrmPgtFatura(TabRecebimentos, "GrpTrocoAnt", s("TROCO ANTERIOR"), EdtTrocoAnt);
    // mostraTotais decides its visibility at each refresh, from bPrevisto and bPgtDevolucao.
    GrpTrocoAnt->hide();

    BtnImprimirRecibo = CriaBotao(TabRecebimentos, "BtnImprimirRecibo", s("Imprimir recibo"));
    BtnConcluir = CriaBotao(TabRecebimentos, "BtnConcluir", s("Concluir recebimento"));
    BtnConcluir->setFont(negrito);
    BtnNfce = CriaBotao(TabRecebimentos, "BtnNfce", s("NFC-e "));
    BtnSat = CriaBotao(TabRecebimentos, "BtnSat", s("SAT"));
    BtnFechar = CriaBotao(TabRecebimentos, "BtnFechar", s("Fechar"));
    auto* lFiscal = new QHBoxLayout;
    lFiscal->addWidget(BtnNfce);
    lFiscal->addWidget(BtnSat);

    auto* lDireita = new QVBoxLayout;
    lDireita->addWidget(grpTotalFatura);
    lDireita->addWidget(PnlDetalhes);
    lDireita->addWidget(caixaFrmPgtFatura(TabRecebimentos, "GrpTotalLancado", s("TOTAL LANÇADO"), EdtTotalLancado));
    lDireita->addWidget(caixaFrmPgtFatura(TabRecebimentos, "GrpTotalLancar", s("TOTAL A LANÇAR"), EdtTotalLancar));
    lDireita->addWidget(grpTroco);
    lDireita->addWidget(GrpTrocoAnt);
    lDireita->addStretch();
    lDireita->addWidget(BtnImprimirRecibo);
    lDireita->addWidget(BtnConcluir);
    lDireita->addLayout(lFiscal);
    lDireita->addWidget(BtnFechar);

    auto* lRecebimentos = new QHBoxLayout(TabRecebimentos);
    lRecebimentos->addLayout(lEsquerda, 1);
    lRecebimentos->addLayout(lDireita);
    PgcFatura->addTab(TabRecebimentos, s("RECEBIMENTOS"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GrpFatura);
    layout->addWidget(PgcFatura, 1);

    // Closes the window half a second after it is started. formShow runs inside showEvent, where
    // closing at once would end the dialog while it is still being shown; the delay lets the event
    // finish first. reaberta uses the same timer once an invoice has been reopened.
    TimerFecha = cria<QTimer>(this, "TimerFecha");
    TimerFecha->setSingleShot(true);
    TimerFecha->setInterval(500);

    connect(TimerFecha, &QTimer::timeout, this, &TFrmPgtFatura::TimerFechaTimer);
    connect(BtnMudaData, &QToolButton::clicked, this, &TFrmPgtFatura::BtnMudaDataClick);
    connect(BtnVerCadastro, &QPushButton::clicked, this, &TFrmPgtFatura::BtnVerCadastroClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmPgtFatura::BtnCancelarClick);
    connect(BtnCorrigir, &QPushButton::clicked, this, &TFrmPgtFatura::BtnCorrigirClick);
    connect(BtnImprimirFatura, &QPushButton::clicked, this, &TFrmPgtFatura::BtnImprimirFaturaClick);
    connect(BtnReabrir, &QPushButton::clicked, this, &TFrmPgtFatura::BtnReabrirClick);
    connect(BtnAcrescimo, &QPushButton::clicked, this, &TFrmPgtFatura::BtnAcrescimoClick);
    connect(BtnDesconto, &QPushButton::clicked, this, &TFrmPgtFatura::BtnDescontoClick);
    connect(BtnAdicionar, &QPushButton::clicked, this, &TFrmPgtFatura::BtnAdicionarClick);
    connect(CarteiradoCliente1, &QAction::triggered, this, &TFrmPgtFatura::CarteiradoCliente1Click);
    connect(OSVendaemAberto1, &QAction::triggered, this, &TFrmPgtFatura::OSVendaemAberto1Click);
    connect(OutraFatura1, &QAction::triggered, this, &TFrmPgtFatura::OutraFatura1Click);
    connect(EnviadosCaixa1, &QAction::triggered, this, &TFrmPgtFatura::EnviadosCaixa1Click);
    connect(Avulso1, &QAction::triggered, this, &TFrmPgtFatura::Avulso1Click);
    connect(BtnEstornar, &QPushButton::clicked, this, &TFrmPgtFatura::BtnEstornarClick);
    connect(BtnImprimirItens, &QPushButton::clicked, this, &TFrmPgtFatura::BtnImprimirItensClick);
    connect(BtnFecharItens, &QPushButton::clicked, this, &TFrmPgtFatura::BtnFecharClick);
    // The connection belongs to the grid's present selection model. Giving the grid another model
    // would create a new selection model and the details would stop following the selection, so
    // the window refills the same model and does not replace it.
    connect(GridItens->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { mostraDetalheItem(); });
    connect(BtnLancar, &QPushButton::clicked, this, &TFrmPgtFatura::BtnLancarClick);
    connect(Dinheiro1, &QAction::triggered, this, &TFrmPgtFatura::Dinheiro1Click);
    connect(Manualmente1, &QAction::triggered, this, &TFrmPgtFatura::Manualmente1Click);
    connect(EFCliSitef1, &QAction::triggered, this, &TFrmPgtFatura::EFCliSitef1Click);
    connect(EFCrdito1, &QAction::triggered, this, &TFrmPgtFatura::EFCrdito1Click);
    connect(EFAdministrativo1, &QAction::triggered, this, &TFrmPgtFatura::EFAdministrativo1Click);
    connect(Cheque1, &QAction::triggered, this, &TFrmPgtFatura::Cheque1Click);
    connect(Emitir1, &QAction::triggered, this, &TFrmPgtFatura::Emitir1Click);
    connect(Registrar1, &QAction::triggered, this, &TFrmPgtFatura::Registrar1Click);
    connect(ValeCompra1, &QAction::triggered, this, &TFrmPgtFatura::ValeCompra1Click);
    connect(DepsitoDOCTED1, &QAction::triggered, this, &TFrmPgtFatura::DepsitoDOCTED1Click);
    connect(Previsto1, &QAction::triggered, this, &TFrmPgtFatura::Previsto1Click);
    connect(BtnRemover, &QPushButton::clicked, this, &TFrmPgtFatura::BtnRemoverClick);
    connect(Selecionado1, &QAction::triggered, this, &TFrmPgtFatura::Selecionado1Click);
    connect(Removerselecionado1, &QAction::triggered, this, &TFrmPgtFatura::Removerselecionado1Click);
    connect(AlterarObservao1, &QAction::triggered, this, &TFrmPgtFatura::AlterarObservao1Click);
    connect(AlterarBomPara1, &QAction::triggered, this, &TFrmPgtFatura::AlterarBomPara1Click);
    connect(AlterarLembrete1, &QAction::triggered, this, &TFrmPgtFatura::AlterarLembrete1Click);
    connect(AlterarValor1, &QAction::triggered, this, &TFrmPgtFatura::AlterarValor1Click);
    connect(AlterarNdocheque1, &QAction::triggered, this, &TFrmPgtFatura::AlterarNdocheque1Click);
    connect(ManterpagamentoSINAL1, &QAction::triggered, this, &TFrmPgtFatura::ManterpagamentoSINAL1Click);
    connect(RemoverpagamentosCorrigir1, &QAction::triggered, this, &TFrmPgtFatura::RemoverpagamentosCorrigir1Click);
    const QList<std::tuple<QAction*, QString, QString>> porForma{
        {Todosemdinheiro1, s("DINHEIRO"), Codigo(TFormaPagamento::Dinheiro)},  {Todosemcartao1, s("CARTÃO"), Codigo(TFormaPagamento::Cartao)},
        {Todosemcheque1, s("CHEQUE"), Codigo(TFormaPagamento::Cheque)},      {TodosemBoleto1, s("BOLETO"), Codigo(TFormaPagamento::Boleto)},
        {TodosDepDOCTED1, s("Depósito DOC. TED."), Codigo(TFormaPagamento::Deposito)}, {TodosPrevistos1, s("PREVISTO"), Codigo(TFormaPagamento::Previsto)}};
    // The captures are written as forma = forma and sigla = sigla because C++17 does not let a
    // lambda capture a structured binding by its plain name. They are copies, so the lambdas stay
    // valid after the list is gone.
    for (const auto& [acao, forma, sigla] : porForma)
        connect(acao, &QAction::triggered, this, [this, forma = forma, sigla = sigla] { RemoveFormaPgt(forma, sigla); });
    // For a scrolling view the position arrives in viewport coordinates. Mapping it from the grid
    // itself would shift the menu by the size of the headers.
    connect(GridPgt, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopPgt->popup(GridPgt->viewport()->mapToGlobal(pos)); });
    connect(GridPgt->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostraDetalhePgt(); });
    connect(BtnDetalhesValor, &QPushButton::clicked, this, &TFrmPgtFatura::BtnDetalhesValorClick);
    connect(BtnFechaDetalhes, &QPushButton::clicked, this, &TFrmPgtFatura::BtnFechaDetalhesClick);
    // Changing tabs closes the details panel, so it is not found open with old figures on coming
    // back. The slot takes no argument and Qt drops the tab index.
    connect(PgcFatura, &QTabWidget::currentChanged, this, &TFrmPgtFatura::BtnFechaDetalhesClick);
    connect(btnDefineTroco, &QPushButton::clicked, this, &TFrmPgtFatura::btnDefineTrocoClick);
    connect(BtnImprimirRecibo, &QPushButton::clicked, this, &TFrmPgtFatura::BtnImprimirReciboClick);
    connect(BtnConcluir, &QPushButton::clicked, this, &TFrmPgtFatura::BtnConcluirClick);
    connect(BtnNfce, &QPushButton::clicked, this, &TFrmPgtFatura::BtnPrepDocDanfeClick);
    connect(BtnSat, &QPushButton::clicked, this, &TFrmPgtFatura::btnSATClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmPgtFatura::BtnFecharClick);

    // Gives the empty grids their first widths from the titles. GridDetPgt is left out because it
    // has no columns yet.
    for (QTableView* g : {GridItens, GridDet, GridPgt})
        ajustaFrmPgtFatura(g);
    // Runs before any invoice is loaded, so TPgtFatura::Botoes has to give a usable answer on a
    // freshly built logic as well.
    mostraBotoes();
    resize(1000, 680);
}

// Defined here, where CorrecaoFatura.h is included, because destroying the unique_ptr in
// m_correcao needs the complete TCorrecaoFatura type.
TFrmPgtFatura::~TFrmPgtFatura() = default;

// ---- showing -----------------------------------------------------------------------------------

void TFrmPgtFatura::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Show events may come more than once in a window's life. Loading again would repeat what
    // formShow does on entry, such as starting a reopening.
    if (m_mostrada)
        return;
    // Set before formShow, not after it, so that a show event arriving while formShow is still
    // running does not start it a second time.
    m_mostrada = true;
    formShow();
}

// Copies the opener's fields into the logic, lets it prepare the invoice, and then either shows it
// or schedules the close. The copy is made once, so changing a public field of the window after
// the first show has no effect on the logic.
void TFrmPgtFatura::formShow()
{
    TPgtFatura& r = m_logica;
    r.icodFatura = icodFatura;
    r.iCodCxa = iCodCxa;
    r.iCodDiaCxa = iCodDiaCxa;
    r.iCodPK = iCodPK;
    r.sTipo = sTipo;
    r.dTrocoAnt = dTrocoAnt;
    // Opening for a correction starts in view mode as well: with bVisualizar false and
    // bConfigParaCorrecao true the logic gets true. ConfigParaCorrecao is called further down,
    // once the invoice is on screen.
    r.bVisualizar = bVisualizar || bConfigParaCorrecao;
    r.bCaixaAuto = bCaixaAuto;
    r.bCriaFatura = bCriaFatura;
    r.bCriaSinal = bCriaSinal;
    r.bSinal = bSinal;
    r.bPrevisto = bPrevisto;
    r.bPgtDevolucao = bPgtDevolucao;
    r.bReabrir = bReabrir;
    r.bReabrirCorrige = bReabrirCorrige;
    r.bApagarFatura = bApagarFatura;
    r.bAvulsa = bAvulsa;
    r.bNovaAvulsa = bNovaAvulsa;
    r.bPendenteTEF = bPendenteTEF;
    // Cleared first, so that a Mostra that does not finish counts as no invoice and leads to the
    // close below.
    m_temFatura = false;
    TentaCadastro(m_p, [&] { m_temFatura = r.Mostra(); });
    // What the logic settled (the invoice made, the cash register dropped without cash).
    icodFatura = r.icodFatura;
    iCodCxa = r.iCodCxa;
    iCodDiaCxa = r.iCodDiaCxa;
    // Without an invoice only the buttons are refreshed; header, grids and totals are left alone,
    // and the timer then closes the window as Rejected.
    if (!m_temFatura) {
        mostraBotoes();
        TimerFecha->start();
        return;
    }
    mostra();
    // At most one of these follow-ups runs, in this order of precedence: if both bReabrirCorrige
    // and bReabrir are set, the payments are removed and not kept as a deposit. They come after
    // mostra, so the user sees the invoice behind any question they raise.
    if (bConfigParaCorrecao) {
        executa([this] { m_correcao->ConfigParaCorrecao(); });
    } else if (bReabrirCorrige) {
        RemoverpagamentosCorrigir1Click();
    } else if (bReabrir) {
        ManterpagamentoSINAL1Click();
    }
}

// Redraws everything from the logic. It changes nothing in the invoice, so it may be called again
// at any time, whether or not the action before it succeeded.
void TFrmPgtFatura::mostra()
{
    mostraCabecalho();
    mostraItens();
    mostraPagamentos();
    mostraTotais();
    mostraBotoes();
}

// Shows number, date, amounts and customer. A registered customer is read from TAB_CAD_CLI at each
// call, so edits made in the customer window appear; for others the name and document stored in
// the invoice are shown.
void TFrmPgtFatura::mostraCabecalho()
{
    const TDadosFatura& d = m_logica.Fatura.Dados;
    // An invoice that has no number yet (zero or below) shows a blank field and not "0".
    EdtNumero->setText(d.iNumero > 0 ? QString::number(d.iNumero) : QString());
    EdtData->setText(dataFrmPgtFatura(d.emissao));
    EdtAcrescimos->setText(GradeFatura::Valor(d.iAcrescimo));
    EdtDescontos->setText(GradeFatura::Valor(d.iDesconto));
    EdtSubtotal->setText(GradeFatura::Valor(d.iSubTotal));
    EdtTotal->setText(GradeFatura::Valor(d.iTotal));
    // The same total is repeated on the payments tab, so both fields have to be set together.
    EdtTotalFatura->setText(GradeFatura::Valor(d.iTotal));
    GrpCliente->setTitle(d.Cadastrado() ? s("DADOS DO CLIENTE") : s("DADOS DO SACADO"));
    BtnVerCadastro->setVisible(d.Cadastrado());
    // Stays false for an unregistered customer or when the lookup does not get to the end, which
    // hides the voucher notice.
    bool bVale = false;
    if (d.Cadastrado()) {
        TentaCadastro(m_p, [&] {
            QSqlQuery c = Sql::Consulta(m_p.DBAUTO(),
                                        QStringLiteral("SELECT CM_RAZ_SOC, CM_CNPJ_CLI FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"),
                                        {d.iCodCli});
            const bool achou = c.next();
            EdtCliente->setText(achou ? c.value(0).toString().trimmed() : QString());
            EdtCnpjCliente->setText(achou ? Texto::ColocaMascaraCPFCNPJ(c.value(1).toString().trimmed()) : QString());
            // Ends the first query and frees its cursor before the next statement runs on the same
            // connection.
            c.finish();
            bVale = Sql::Primeiro(m_p.DBAUTO(),
                                  QStringLiteral("SELECT COUNT(*) FROM TAB_VALE_COMPRA WHERE CM_COD_CLI = ? "
                                                 "AND CM_STA_TUS = ?"),
                                  {d.iCodCli, Codigo(TStatusVale::Emitido)})
                        .toInt() > 0;
        });
    } else {
        EdtCliente->setText(d.sNome);
        EdtCnpjCliente->setText(d.sCnpj);
    }
    LblValeCompra->setVisible(bVale);
}

// Refills the items and puts the selection back on the same row number, held within the new size.
// With five items and row 4 selected, removing one leaves four and min(4, 3) selects row 3. It is
// the position that is kept, not the item, so a changed order selects another item.
void TFrmPgtFatura::mostraItens()
{
    const int atual = GridItens->currentIndex().isValid() ? GridItens->currentIndex().row() : 0;
    GradeFatura::MostraItens(m_itens, m_logica.Fatura.Itens);
    ajustaFrmPgtFatura(GridItens);
    if (m_itens->rowCount() > 0)
        GridItens->setCurrentIndex(m_itens->index(qMin(atual, m_itens->rowCount() - 1), 0));
    // Called directly as well as through currentRowChanged, because an empty list or an unchanged
    // current row may bring no signal, while the details may still be out of date.
    mostraDetalheItem();
}

void TFrmPgtFatura::mostraDetalheItem()
{
    // Emptied before the row is checked, so that with no selection, or when the details cannot be
    // read, the previous item's details do not stay on screen.
    m_det->removeRows(0, m_det->rowCount());
    const int linha = GridItens->currentIndex().isValid() ? GridItens->currentIndex().row() : -1;
    if (linha < 0)
        return;
    TentaCadastro(m_p, [&] { GradeFatura::MostraDetalhes(m_det, m_logica.Fatura.Detalhes(linha)); });
    ajustaFrmPgtFatura(GridDet);
}

void TFrmPgtFatura::mostraPagamentos()
{
    // Has to be read before the rows are removed, because emptying the model also loses the
    // current row.
    const int atual = linhaPgt();
    m_pgt->removeRows(0, m_pgt->rowCount());
    for (const TPagamentoFatura& p : m_logica.Pagamentos)
        m_pgt->appendRow({GradeFatura::Celula(QStringLiteral("+")), GradeFatura::Celula(p.sTipoTexto),
                          GradeFatura::Celula(dataFrmPgtFatura(p.dataPgt)), GradeFatura::Celula(dataFrmPgtFatura(p.bomPara)),
                          GradeFatura::Celula(dataFrmPgtFatura(p.lembrete)),
                          GradeFatura::Celula(GradeFatura::Valor(p.iValor), true), GradeFatura::Celula(p.sParcela),
                          GradeFatura::Celula(p.sObs), marcaFrmPgtFatura(p.bBaixa), marcaFrmPgtFatura(p.bLanFlx)});
    ajustaFrmPgtFatura(GridPgt);
    if (m_pgt->rowCount() > 0)
        GridPgt->setCurrentIndex(m_pgt->index(qBound(0, atual, m_pgt->rowCount() - 1), 0));
    mostraDetalhePgt();
}

// Returns -1 when no payment is selected. Callers pass that on unchanged and leave the answer to
// the logic.
int TFrmPgtFatura::linhaPgt() const
{
    return GridPgt->currentIndex().isValid() ? GridPgt->currentIndex().row() : -1;
}

// Shows either the reason why there is no detail (LblDetPgt) or a one-row grid with the fields of
// that form of payment (GridDetPgt), not both. RecusaDetalhe decides which, and an empty answer
// means there is a detail to show.
void TFrmPgtFatura::mostraDetalhePgt()
{
    const int linha = linhaPgt();
    const QString recusa = m_logica.RecusaDetalhe(linha);
    // clear() drops the titles and columns along with the row, which matters because the number of
    // columns goes from one to four according to the form of payment.
    m_detPgt->clear();
    if (recusa.isEmpty()) {
        // at() needs a valid index, and the empty refusal is the only check made here.
        // RecusaDetalhe therefore has to answer with a text for -1 and for rows outside the list.
        const TPagamentoFatura& p = m_logica.Pagamentos.at(linha);
        QStringList titulos;
        QList<QStandardItem*> celulas;
        if (p.sTipo == Codigo(TFormaPagamento::Cartao)) {
            titulos = {s("Bandeira"), s("Tipo"), s("Nº Aprovação"), s("Tarifa")};
            celulas = {GradeFatura::Celula(p.sBandeira), GradeFatura::Celula(p.sTipoCard), GradeFatura::Celula(p.sNumApr),
                       GradeFatura::Celula(Texto::FormatFloat(QStringLiteral("#,##0.00"), p.dTarifa), true)};
        } else if (p.sTipo == Codigo(TFormaPagamento::Cheque)) {
            titulos = {s("Banco"), s("Agência"), s("Nº Cheque")};
            celulas = {GradeFatura::Celula(p.sBanco), GradeFatura::Celula(p.sAgencia), GradeFatura::Celula(p.sNumero)};
        } else if (p.sTipo == Codigo(TFormaPagamento::Boleto)) {
            titulos = {s("Nº Boleto")};
            // The sNosNum number is preferred; when it is blank, sNumero is shown in its place.
            celulas = {GradeFatura::Celula(p.sNosNum.isEmpty() ? p.sNumero : p.sNosNum)};
        } else if (p.sTipo == Codigo(TFormaPagamento::Vale)) {
            titulos = {s("Nº Vale Compra")};
            celulas = {GradeFatura::Celula(p.sNumero)};
        } else {
            // Forms without fields of their own here, cash and deposit among them, fall back to
            // the remark. A new form of payment also ends up in this branch until it gets its own.
            titulos = {s("Observações")};
            celulas = {GradeFatura::Celula(p.sObs)};
        }
        m_detPgt->setColumnCount(titulos.size());
        m_detPgt->setHorizontalHeaderLabels(titulos);
        m_detPgt->appendRow(celulas);
        ajustaFrmPgtFatura(GridDetPgt);
    }
    LblDetPgt->setText(recusa);
    LblDetPgt->setVisible(!recusa.isEmpty());
    GridDetPgt->setVisible(recusa.isEmpty());
}

void TFrmPgtFatura::mostraTotais()
{
    const TPgtFatura& r = m_logica;
    EdtTotalLancado->setText(r.iTotalLancado.Texto());
    EdtTotalLancar->setText(r.iTotalLancar.Texto());
    EdtTroco->setText(r.iTroco.Texto());
    // A zero is shown as a blank field, so that a figure appears only when some change has been
    // defined.
    EdtTrocoDefinido->setText(!r.iTrocoDefinido.Zero() ? r.iTrocoDefinido.Texto() : QString());
    GrpTrocoAnt->setVisible(r.bPrevisto || r.bPgtDevolucao);
    EdtTrocoAnt->setText(r.dTrocoAnt.Texto());
    // An open details panel is queried again, since the action just done may have added or removed
    // items. While it is closed, or on a tab not in front, the query is spared.
    if (PnlDetalhes->isVisibleTo(this))
        BtnDetalhesValorClick();
}

// Shows or hides each button as TPgtFatura::Botoes says, so the rules on what is allowed stay in
// the logic. The menu entries are not touched, which is why a handler reached from PopPgt may need
// its own check, as in Removerselecionado1Click.
void TFrmPgtFatura::mostraBotoes()
{
    const TBotoesPgtFatura b = m_logica.Botoes();
    BtnAdicionar->setVisible(b.bAdicionar);
    BtnLancar->setVisible(b.bLancar);
    BtnCorrigir->setVisible(b.bCorrigir);
    BtnImprimirFatura->setVisible(b.bImprimirFatura);
    BtnImprimirRecibo->setVisible(b.bImprimirRecibo);
    BtnNfce->setVisible(b.bFiscal);
    BtnSat->setVisible(b.bFiscal);
    BtnReabrir->setVisible(b.bReabrir);
    BtnRemover->setVisible(b.bRemover);
    BtnImprimirItens->setVisible(b.bImprimirItens);
    BtnConcluir->setVisible(b.bConcluir);
    BtnCancelar->setVisible(b.bCancelar);
    BtnFecharItens->setVisible(b.bFechar);
    BtnFechar->setVisible(b.bFechar);
    BtnEstornar->setVisible(b.bEstornar);
    BtnAcrescimo->setVisible(b.bMaisAcreDesc);
    BtnDesconto->setVisible(b.bMaisAcreDesc);
    // m_temFatura is tested first, so SemCaixa is asked only once an invoice has been loaded;
    // until then the usual caption is used.
    BtnConcluir->setText(m_temFatura && m_logica.SemCaixa() ? s("Concluir - Fechar") : s("Concluir recebimento"));
}

// The common path of the handlers: run the action under TentaCadastro, then redraw everything.
// Redrawing does not depend on the outcome, so the screen also matches the logic after an action
// that stopped halfway. Results have to come out through captured variables, and these need a
// starting value that means "not done".
void TFrmPgtFatura::executa(const std::function<void()>& acao)
{
    TentaCadastro(m_p, acao);
    mostra();
}


// ---- closing -----------------------------------------------------------------------------------

void TFrmPgtFatura::TimerFechaTimer()
{
    TimerFecha->stop();
    fecha(QDialog::Rejected);
}

void TFrmPgtFatura::fecha(int iResultado)
{
    // Raised before done(), because done() closes the dialog at once and the lock of
    // TDialogoTrancado would otherwise still be on.
    m_podeFechar = true;
    done(iResultado);
}

void TFrmPgtFatura::AvisaSaida()
{
    m_p.Mensagens().Aviso(s("Utilize os botões: CANCELAR ou CONCLUIR RECEBIMENTO para sair dessa janela."), kAviso);
}

// Serves the "Fechar" button of both tabs. It leaves without calling the logic, and the opener
// gets Rejected.
void TFrmPgtFatura::BtnFecharClick()
{
    fecha(QDialog::Rejected);
}

// Closes only when the logic confirms the cancellation. The flag starts as false, so a refusal or
// an interrupted action leaves the window open and redrawn.
void TFrmPgtFatura::BtnCancelarClick()
{
    bool cancelada = false;
    executa([&] { cancelada = m_logica.Cancelar(); });
    if (cancelada)
        fecha(QDialog::Accepted);
}

void TFrmPgtFatura::BtnConcluirClick()
{
    bool concluida = false;
    executa([&] { concluida = m_logica.Concluir(); });
    if (!concluida)
        return;
    // The invoice is concluded whatever the NFC-e's fate: the window closes after it.
    bool bNFCe = false, bSAT = false;
    // The two offers are made in turn and under separate TentaCadastro calls, and the SAT offer is
    // still put to the logic after an NFC-e has been prepared. Each flag starts as false, so an
    // offer that does not finish counts as declined.
    TentaCadastro(m_p, [&] { bNFCe = ConcluiFatura::OfereceNFCe(m_logica); });
    if (bNFCe)
        BtnPrepDocDanfeClick();
    TentaCadastro(m_p, [&] { bSAT = ConcluiFatura::OfereceSAT(m_logica); });
    if (bSAT)
        btnSATClick();
    fecha(QDialog::Accepted);
}

// ---- header ------------------------------------------------------------------------------------

void TFrmPgtFatura::BtnMudaDataClick()
{
    executa([this] { m_logica.MudaData(); });
}

void TFrmPgtFatura::BtnVerCadastroClick()
{
    m_logica.abre(QStringLiteral("TFrmNovoCadcli"), {{"iCodAbre", m_logica.Fatura.Dados.iCodCli}});
    // Only the header is redrawn, since it is the part that shows data of the customer record.
    mostraCabecalho();
}

void TFrmPgtFatura::BtnCorrigirClick()
{
    executa([this] { m_correcao->Corrigir(); });
}

// Common ending of the three ways to reopen; bReaberta tells whether the reopening took place. On
// failure the invoice is read again and the totals are recomputed only if it could be opened, so
// the window does not go on with half-changed data. On success the window is closed by the timer.
void TFrmPgtFatura::reaberta(bool bReaberta)
{
    if (!bReaberta) {
        TentaCadastro(m_p, [this] {
            if (m_logica.AbreFatura())
                m_logica.RecalcFatura();
        });
        mostra();
        return;
    }
    m_temFatura = false;
    // The timer ends in fecha(Rejected), so the opener cannot tell a successful reopening from a
    // plain "Fechar" by the dialog's result.
    TimerFecha->start();
}

// A loose-items invoice is reopened straight away; for the others the user first chooses in
// PopReabrir what becomes of the payments. popup() returns at once, and the work goes on in the
// handler of the chosen entry.
void TFrmPgtFatura::BtnReabrirClick()
{
    if (m_logica.bAvulsa) {
        bool ok = false;
        TentaCadastro(m_p, [&] { ok = m_correcao->ReabrirAvulsa(); });
        reaberta(ok);
        return;
    }
    PopReabrir->popup(QCursor::pos());
}

// Reached from PopReabrir and also from formShow when the opener set bReabrir, so it must not
// assume that the user has just clicked a button.
void TFrmPgtFatura::ManterpagamentoSINAL1Click()
{
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_correcao->ManterPagamentoSinal(); });
    reaberta(ok);
}

void TFrmPgtFatura::RemoverpagamentosCorrigir1Click()
{
    bool ok = false;
    TentaCadastro(m_p, [&] { ok = m_correcao->RemoverPagamentosCorrigir(); });
    reaberta(ok);
}

void TFrmPgtFatura::BtnImprimirFaturaClick()
{
    executa([this] { m_logica.ImprimirFatura(); });
}

void TFrmPgtFatura::BtnAcrescimoClick()
{
    executa([this] { m_logica.Acrescimo(); });
}

void TFrmPgtFatura::BtnDescontoClick()
{
    executa([this] { m_logica.Desconto(); });
}

// ---- items -------------------------------------------------------------------------------------

void TFrmPgtFatura::BtnAdicionarClick()
{
    // A loose-items invoice takes loose items only.
    if (m_logica.bAvulsa) {
        Avulso1Click();
        return;
    }
    PopAdicionar->popup(QCursor::pos());
}

void TFrmPgtFatura::CarteiradoCliente1Click()
{
    executa([this] { m_logica.CarteiraDoCliente(); });
}

void TFrmPgtFatura::OSVendaemAberto1Click()
{
    executa([this] { m_logica.OsVendaEmAberto(); });
}

void TFrmPgtFatura::OutraFatura1Click()
{
    executa([this] { m_logica.OutraFatura(); });
}

void TFrmPgtFatura::EnviadosCaixa1Click()
{
    executa([this] { m_logica.EnviadosAoCaixa(); });
}

void TFrmPgtFatura::Avulso1Click()
{
    executa([this] { m_logica.ItemAvulso(); });
}

// Returns -1 when no item is selected.
int TFrmPgtFatura::linhaItem() const
{
    return GridItens->currentIndex().isValid() ? GridItens->currentIndex().row() : -1;
}

// Reverses the selected item. executa has already redrawn the buttons when the answer is read, so
// a request to offer "Reabrir" is stored in the logic and the buttons are drawn once more; without
// that second call the button would not appear until the next action.
void TFrmPgtFatura::BtnEstornarClick()
{
    const int linha = linhaItem();
    bool bMostraReabrir = false;
    executa([&] { m_correcao->EstornaItem(linha, &bMostraReabrir); });
    if (bMostraReabrir) {
        m_logica.bMostraReabrir = true;
        mostraBotoes();
    }
}

void TFrmPgtFatura::BtnImprimirItensClick()
{
    const int linha = linhaItem();
    // The range test comes first because at() does not accept -1 or a row past the end. The
    // selected row decides the kind of print: with a "RECIBO" item selected the flag is true, and
    // with another item or none it is false.
    const bool bRecibo = linha >= 0 && linha < m_logica.Fatura.Itens.size()
                         && m_logica.Fatura.Itens.at(linha).sTipo == QLatin1String("RECIBO");
    executa([&] { TFrmDMImpItemFatura::ChamaImpressao(m_p, m_logica.icodFatura, bRecibo); });
}

// ---- payments ----------------------------------------------------------------------------------

void TFrmPgtFatura::BtnLancarClick()
{
    PopLancar->popup(QCursor::pos());
}

void TFrmPgtFatura::Dinheiro1Click()
{
    executa([this] { m_logica.Dinheiro(); });
}

void TFrmPgtFatura::Manualmente1Click()
{
    executa([this] { m_logica.CartaoManual(); });
}

void TFrmPgtFatura::EFCliSitef1Click()
{
    // The number is all that separates this entry ("TEF - Débito", 2) from the next one ("TEF -
    // Crédito", 3), so each has to stay with its own caption.
    executa([this] { m_logica.RealizaTEF(2); });
}

void TFrmPgtFatura::EFCrdito1Click()
{
    executa([this] { m_logica.RealizaTEF(3); });
}

void TFrmPgtFatura::EFAdministrativo1Click()
{
    executa([this] { m_logica.TEFAdm(); });
}

void TFrmPgtFatura::Cheque1Click()
{
    executa([this] { m_logica.Cheque(); });
}

void TFrmPgtFatura::Emitir1Click()
{
    executa([this] { m_logica.BoletoEmitir(); });
}

void TFrmPgtFatura::Registrar1Click()
{
    executa([this] { m_logica.BoletoRegistrar(); });
}

void TFrmPgtFatura::ValeCompra1Click()
{
    executa([this] { m_logica.ValeCompra(); });
}

void TFrmPgtFatura::DepsitoDOCTED1Click()
{
    executa([this] { m_logica.Deposito(); });
}

void TFrmPgtFatura::Previsto1Click()
{
    executa([this] { m_logica.Previsto(); });
}

void TFrmPgtFatura::BtnRemoverClick()
{
    PopRemover->popup(QCursor::pos());
}

// Asks the logic to remove the selected payment. When the logic answers that a correction is
// needed instead, the correction starts only after executa has returned, so the two actions run
// one after the other, each with its own redraw.
void TFrmPgtFatura::Selecionado1Click()
{
    bool bPedeCorrecao = false;
    const int linha = linhaPgt();
    executa([&] { m_logica.RemoveSelecionado(linha, &bPedeCorrecao); });
    if (bPedeCorrecao)
        BtnCorrigirClick();
}

void TFrmPgtFatura::Removerselecionado1Click()
{
    // The grid's context menu stays available even when mostraBotoes hides "Remover", so the same
    // permission is checked again here before the removal goes on.
    if (!m_logica.Botoes().bRemover) {
        m_p.Mensagens().Aviso(s("Função não disponível na visualização da fatura. Utilize o botão: CORRIGIR."), kAviso);
        return;
    }
    Selecionado1Click();
}

void TFrmPgtFatura::AlterarObservao1Click()
{
    const int linha = linhaPgt();
    executa([&] { m_logica.AlteraObservacao(linha); });
}

void TFrmPgtFatura::AlterarBomPara1Click()
{
    const int linha = linhaPgt();
    executa([&] { m_logica.AlteraBomPara(linha); });
}

void TFrmPgtFatura::AlterarLembrete1Click()
{
    const int linha = linhaPgt();
    executa([&] { m_logica.AlteraLembrete(linha); });
}

// Works like Selecionado1Click: the change of amount may be turned into a request for a
// correction, which is then started through BtnCorrigirClick once the window has been redrawn.
void TFrmPgtFatura::AlterarValor1Click()
{
    const int linha = linhaPgt();
    bool bPedeCorrecao = false;
    executa([&] { m_correcao->AlterarValor(linha, &bPedeCorrecao); });
    if (bPedeCorrecao)
        BtnCorrigirClick();
}

void TFrmPgtFatura::AlterarNdocheque1Click()
{
    const int linha = linhaPgt();
    executa([&] { m_correcao->AlterarNumCheque(linha); });
}

void TFrmPgtFatura::RemoveFormaPgt(const QString& sForma, const QString& sSigla)
{
    executa([&] { m_correcao->RemoveFormaPgt(sForma, sSigla); });
}

// ---- totals and change -------------------------------------------------------------------------

void TFrmPgtFatura::BtnDetalhesValorClick()
{
    TCentavos produtos, servicos;
    // The sums go to local variables that start out as default amounts, so a query that does not
    // finish shows those and not the figures of an earlier invoice state.
    TentaCadastro(m_p, [&] { valoresFrmPgtFatura(m_p, m_logica.icodFatura, produtos, servicos); });
    EdtTotProd->setText(GradeFatura::Valor(produtos));
    EdtTotSv->setText(GradeFatura::Valor(servicos));
    // Comes last, so the panel opens with its new figures. When mostraTotais calls this method the
    // panel is already open and this has no effect.
    PnlDetalhes->show();
}

void TFrmPgtFatura::BtnFechaDetalhesClick()
{
    PnlDetalhes->hide();
}

void TFrmPgtFatura::btnDefineTrocoClick()
{
    TPgtFatura& r = m_logica;
    // Covers a deposit already made as well as one being created; in both cases the window for the
    // change is not opened.
    if (r.bSinal || r.bCriaSinal) {
        m_p.Mensagens().Aviso(s("No lançamento de SINAL essa operação não é permitida."), kAviso);
        return;
    }
    r.abre(QStringLiteral("TFrmDefTroco"), {{"iCodFatura", r.icodFatura},
                                             {"iCodCli", r.Fatura.Dados.iCodCli},
                                             {"dTroco", (r.iTroco + r.iTrocoDefinido).Reais()},
                                             {"bVisualizar", r.bVisualizar}});
    // Recomputes without looking at how the other window was left, so the change shown here
    // reflects whatever was stored there.
    executa([this] { m_logica.RecalcFatura(); });
}

void TFrmPgtFatura::BtnImprimirReciboClick()
{
    executa([this] { m_logica.ImprimirRecibo(); });
}

void TFrmPgtFatura::BtnPrepDocDanfeClick()
{
    // Uses TentaCadastro alone and not executa, so the window is not redrawn. BtnConcluirClick
    // also calls it, just before closing, when a redraw would serve no purpose.
    TentaCadastro(m_p, [this] { TNFCeFatura(m_p, this).Prepara(m_logica.icodFatura); });
}

void TFrmPgtFatura::btnSATClick()
{
    // Same arrangement as for the NFC-e: it may come from the button or from the end of
    // BtnConcluirClick, and it works on the invoice code held by the logic.
    TentaCadastro(m_p, [this] { TSATFatura(m_p, this).Prepara(m_logica.icodFatura); });
}
