/*
 * Drives one order generation run from a dialog: the run object holds the data, and the grids are
 * only a view of it. The run starts at the first show, from the members the caller has set by
 * then. Edited quantities and units are written to the run cell by cell, while the other actions
 * call the run and then refill all three grids through carrega(). Rows carry their keys in
 * Qt::UserRole, so actions work with keys and not with row numbers. The run ends by being
 * concluded or cancelled, and iCodPedidosCriados tells the caller which.
 */
#include "purchasing/FrmGeraPedidoProd.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "purchasing/AjudaPedidos.h"
#include "purchasing/GeraPedido.h"
#include "suppliers/Fornecedores.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmGeraPedidoProd);

namespace {
// The order is the column order on screen and must match the header labels in the constructor. The
// last entry is no column: it gives the number of columns to the grid.
enum ColunaGeraPedido { GpColMarca, GpColQtd, GpColUn, GpColUnidades, GpColDisp, GpColNec, GpColMax, GpColCodFab, GpColFab, GpColDesc, NColunasGeraPedido };
// The supplier grid: a supplier's row, then its products' rows under it.
enum ColunaFornecGeraPedido { GfColFornec, GfColFornecidos, GfColCodProd, GfColDesc, GfColData, GfColValor, NColunasFornecGeraPedido };
} // namespace

TFrmGeraPedidoProd::TFrmGeraPedidoProd(TDMPrincipal& principal, QWidget* parent) : TDialogoTrancado(parent), m_p(principal)
{
    setObjectName(s("FrmGeraPedidoProd"));
    setWindowTitle(s("GERAR PEDIDO"));
    // Asking for a title bar without the close button hint leaves the window without its usual
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* grpItens = new QGroupBox(s("PRODUTOS A PEDIR"), this);
    GridItens = new QTableWidget(0, NColunasGeraPedido, grpItens);
    GridItens->setObjectName(s("GridItens"));
    GridItens->setHorizontalHeaderLabels({s("Marcado"), s("Pedir\nQtd."), s("Pedir\nUn"), s("Unidades"), s("Disponível"), s("Necessária"),
                                          s("Para o máximo"), s("Cód. Fabricante"), s("Fabricante"), s("Descrição")});
    GridItens->horizontalHeader()->setStretchLastSection(true);
    BtnMarcaDesmarca = new QPushButton(s("Marcar todos"), grpItens);
    BtnMarcaDesmarca->setObjectName(s("BtnMarcaDesmarca"));
    cxButton2 = new QPushButton(s("Preencher qtde. a pedir com..."), grpItens);
    cxButton2->setObjectName(s("cxButton2"));
    auto* menu = new QMenu(cxButton2);
    menu->addAction(s("Qtde. Necessária"), this, [this] { PreencheQtd(false); });
    menu->addAction(s("Qtde. Para o máximo"), this, [this] { PreencheQtd(true); });
    cxButton2->setMenu(menu);
    auto* li = new QVBoxLayout(grpItens);
    auto* lbi = new QHBoxLayout;
    lbi->addWidget(BtnMarcaDesmarca);
    lbi->addWidget(cxButton2);
    lbi->addStretch(1);
    li->addLayout(lbi);
    li->addWidget(GridItens, 1);

    auto* grpFornec = new QGroupBox(s("PEDIDO POR FORNECEDOR"), this);
    GridFornec = new QTreeWidget(grpFornec);
    GridFornec->setObjectName(s("GridFornec"));
    GridFornec->setColumnCount(NColunasFornecGeraPedido);
    GridFornec->setHeaderLabels({s("Fornecedor"), s("Produtos\nFornecidos"), s("Cód. no Fornecedor"), s("Descrição"),
                                 s("Última Compra\nData"), s("Última Compra\nValor")});
    GridFornec->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridFornec->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridFornec->setRootIsDecorated(true);
    GridFornec->header()->setStretchLastSection(true);
    cxButton4 = new QPushButton(s("Criar Pedido"), grpFornec);
    cxButton4->setObjectName(s("cxButton4"));
    auto* lf = new QVBoxLayout(grpFornec);
    lf->addWidget(GridFornec, 1);
    lf->addWidget(cxButton4);

    auto* grpMarcados = new QGroupBox(s("COM MARCADOS"), this);
    cxButton8 = new QPushButton(s("Criar Pedido"), grpMarcados);
    cxButton8->setObjectName(s("cxButton8"));
    auto* lm = new QVBoxLayout(grpMarcados);
    lm->addWidget(cxButton8);

    auto* grpPedidos = new QGroupBox(s("LISTA DE PEDIDOS A CRIAR"), this);
    GridPedidos = new QTableWidget(0, 2, grpPedidos);
    GridPedidos->setObjectName(s("GridPedidos"));
    GridPedidos->setHorizontalHeaderLabels({s("Fornecedor"), s("Produtos")});
    GridPedidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPedidos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridPedidos->horizontalHeader()->setStretchLastSection(true);
    cxButton5 = new QPushButton(s("Apagar Pedido"), grpPedidos);
    cxButton5->setObjectName(s("cxButton5"));
    auto* lp = new QVBoxLayout(grpPedidos);
    lp->addWidget(GridPedidos, 1);
    lp->addWidget(cxButton5);

    cxButton1 = new QPushButton(s("Concluir lista"), this);
    cxButton1->setObjectName(s("cxButton1"));
    cxButton3 = new QPushButton(s("Cancelar"), this);
    cxButton3->setObjectName(s("cxButton3"));

    auto* direita = new QVBoxLayout;
    direita->addWidget(grpFornec, 1);
    direita->addWidget(grpMarcados);
    direita->addWidget(grpPedidos, 1);
    auto* meio = new QHBoxLayout;
    meio->addWidget(grpItens, 3);
    meio->addLayout(direita, 1);
    auto* btnVideoAula = new QPushButton(s("Instruções"), this);
    btnVideoAula->setObjectName(s("btnVideoAula"));
    connect(btnVideoAula, &QPushButton::clicked, this, [this] { AjudaPedidos::Guia(m_p); });
    auto* lb = new QHBoxLayout;
    lb->addWidget(btnVideoAula);
    lb->addStretch(1);
    lb->addWidget(cxButton3);
    lb->addWidget(cxButton1);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(meio, 1);
    raiz->addLayout(lb);
    resize(1010, 640);

    connect(cxButton4, &QPushButton::clicked, this, &TFrmGeraPedidoProd::cxButton4Click);
    // The double click makes the row current before this runs, so the button's handler finds the
    // supplier through currentItem() in both cases.
    connect(GridFornec, &QTreeWidget::itemDoubleClicked, this, [this] { cxButton4Click(); });
    connect(cxButton8, &QPushButton::clicked, this, &TFrmGeraPedidoProd::cxButton8Click);
    connect(cxButton5, &QPushButton::clicked, this, &TFrmGeraPedidoProd::cxButton5Click);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmGeraPedidoProd::cxButton1Click);
    connect(cxButton3, &QPushButton::clicked, this, &TFrmGeraPedidoProd::cxButton3Click);
    connect(BtnMarcaDesmarca, &QPushButton::clicked, this, &TFrmGeraPedidoProd::BtnMarcaDesmarcaClick);
    // cellChanged also fires for changes made by code, so m_carregando keeps a refill from being
    // saved back cell by cell. The column test leaves out the check marks, which live only in the
    // grid.
    connect(GridItens, &QTableWidget::cellChanged, this, [this](int l, int c) {
        if (m_carregando || !m_geracao || (c != GpColQtd && c != GpColUn))
            return;
        double d = 0;
        // Text that cannot be read counts as zero: typing "abc" saves 0, and the cell is then
        // rewritten as a zero with two decimals.
        const double q = Texto::LeNumero(GridItens->item(l, GpColQtd)->text().trimmed(), d) ? d : 0;
        try {
            // The item's key is kept in the mark cell of the same row. Quantity and unit are sent
            // together, whichever of the two was edited.
            m_geracao->GravaItem(GridItens->item(l, GpColMarca)->data(Qt::UserRole).toInt(), q, GridItens->item(l, GpColUn)->text());
        } catch (const TErroBanco& erro) {
            m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
        }
        // Tidying the two cells would fire cellChanged again and save the row once more for each
        // changed text; the flag stops that.
        m_carregando = true;
        GridItens->item(l, GpColQtd)->setText(Texto::FormatFloat(s("#0.00"), q));
        GridItens->item(l, GpColUn)->setText(GridItens->item(l, GpColUn)->text().trimmed().toUpper());
        m_carregando = false;
    });
    m_p.LigaPrevineFormHide(this);
}

// Defined here and not in the header because the unique_ptr needs the complete TGeracao to delete
// it, and the header only declares that class.
TFrmGeraPedidoProd::~TFrmGeraPedidoProd() = default;

void TFrmGeraPedidoProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can receive more than one show event, for instance when it is hidden and shown
    // again. Only the first may start a run; another would replace the one in progress.
    if (m_mostrada)
        return;
    m_mostrada = true;
    // The run is created here and not in the constructor because the origin keys and the product
    // selection are members the caller fills in after construction.
    m_geracao = std::make_unique<GeraPedido::TGeracao>(m_p, iCodOs, iCodVnd, iNumeroOrigem);
    try {
        m_geracao->Inicia(sCodProdSel);
        iCodPedido = m_geracao->iCodPedido;
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
        // Without a run the dialog stays open with empty grids. The actions find no run or no rows
        // and stop early, and m_podeFechar is raised so that the user can leave.
        m_geracao.reset();
        m_podeFechar = true;
        return;
    }
    carrega();
}

// Refills all three grids from the run. The actions call it after a failure too, so that the
// screen shows what the run really holds and not what was attempted.
void TFrmGeraPedidoProd::carrega()
{
    if (!m_geracao)
        return;
    m_carregando = true;
    // The marks are collected before the rows are replaced, and by key, because rows may move. If
    // keys 11, 12 and 13 are listed with 12 marked, and the run now returns only 12 and 13, the
    // mark follows 12 from the second row to the first.
    QList<int> antes = marcados();
    const QList<GeraPedido::TItemPreparo> itens = m_geracao->Itens();
    GridItens->setRowCount(int(itens.size()));
    const QString num = s("#0.00");
    // Makes a cell the user cannot type in. Only the quantity and unit cells are created without
    // it, which matches the two columns the cellChanged handler saves.
    auto fixo = [](const QString& t) {
        auto* it = new QTableWidgetItem(t);
        it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        return it;
    };
    for (int r = 0; r < itens.size(); ++r) {
        const GeraPedido::TItemPreparo& i = itens[r];
        auto* marca = fixo(QString());
        marca->setFlags(marca->flags() | Qt::ItemIsUserCheckable);
        marca->setCheckState(antes.contains(i.iCodItePed) ? Qt::Checked : Qt::Unchecked);
        // This key is what marcados() returns and what the cell handler saves by, so each row
        // needs it on its mark cell.
        marca->setData(Qt::UserRole, i.iCodItePed);
        GridItens->setItem(r, GpColMarca, marca);
        GridItens->setItem(r, GpColQtd, new QTableWidgetItem(Texto::FormatFloat(num, i.dQtdEntr)));
        GridItens->setItem(r, GpColUn, new QTableWidgetItem(i.sUniDadEntr));
        GridItens->setItem(r, GpColUnidades, fixo(i.sUnidades));
        GridItens->setItem(r, GpColDisp, fixo(Texto::FormatFloat(num, i.dDisponivel)));
        GridItens->setItem(r, GpColNec, fixo(Texto::FormatFloat(num, i.dNecessaria)));
        GridItens->setItem(r, GpColMax, fixo(Texto::FormatFloat(num, i.dParaMaximo)));
        GridItens->setItem(r, GpColCodFab, fixo(i.sCodPec));
        GridItens->setItem(r, GpColFab, fixo(i.sFabricante));
        GridItens->setItem(r, GpColDesc, fixo(i.sDescricao));
    }
    const QList<GeraPedido::TFornecedorPreparo> fornec = m_geracao->Fornecedores();
    GridFornec->clear();
    for (const GeraPedido::TFornecedorPreparo& f : fornec) {
        auto* n = new QTreeWidgetItem(GridFornec);
        n->setText(GfColFornec, f.sRazao);
        // The key sits on the supplier's row only; the product rows below have none, so code that
        // needs the supplier has to climb to the parent first.
        n->setData(GfColFornec, Qt::UserRole, f.iCodFor);
        n->setText(GfColFornecidos, f.sFornecidos);
        for (const GeraPedido::TProdutoFornecido& p : f.produtos) {
            auto* c = new QTreeWidgetItem(n);
            c->setText(GfColCodProd, p.sCodProd);
            c->setText(GfColDesc, p.sDescricao);
            // A product without a valid last purchase date shows a blank cell.
            c->setText(GfColData, p.dUltCmp.isValid() ? p.dUltCmp.toString(s("dd/MM/yyyy")) : QString());
            c->setText(GfColValor, p.iUltValor.Texto());
            c->setTextAlignment(GfColValor, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    const QList<GeraPedido::TPedidoCriado> pedidos = m_geracao->Pedidos();
    GridPedidos->setRowCount(int(pedidos.size()));
    for (int r = 0; r < pedidos.size(); ++r) {
        auto* n = new QTableWidgetItem(pedidos[r].sFornecedor);
        // The order's key goes in column 0, where the delete action reads it.
        n->setData(Qt::UserRole, pedidos[r].iCodPed);
        GridPedidos->setItem(r, 0, n);
        GridPedidos->setItem(r, 1, new QTableWidgetItem(QString::number(pedidos[r].iProdutos)));
    }
    m_carregando = false;
}

// Returns the item keys of the checked rows, in grid order. Before the first fill there are no
// rows, so the list is empty; the null test covers rows whose cells have not been set yet.
QList<int> TFrmGeraPedidoProd::marcados() const
{
    QList<int> r;
    for (int i = 0; i < GridItens->rowCount(); ++i)
        if (GridItens->item(i, GpColMarca) && GridItens->item(i, GpColMarca)->checkState() == Qt::Checked)
            r << GridItens->item(i, GpColMarca)->data(Qt::UserRole).toInt();
    return r;
}

// Common end of both ways to create an order: one passes the supplier from the grid and true, the
// other a supplier picked from the register and false. The marks are read again here, and the
// refill follows even when creation fails.
void TFrmGeraPedidoProd::cria(int iCodFor, const QString& sFornec, bool bSoDoFornecedor)
{
    try {
        m_geracao->CriaPedido(marcados(), iCodFor, sFornec, bSoDoFornecedor);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
    }
    carrega();
}

void TFrmGeraPedidoProd::cxButton4Click()
{
    // The marked items are checked before a supplier is looked for, so a selection the run refuses
    // ends here.
    if (!m_geracao || !m_geracao->ConfereMarcados(marcados()))
        return;
    // A product's row stands for the supplier it is under.
    QTreeWidgetItem* f = GridFornec->currentItem();
    if (f && f->parent())
        f = f->parent();
    if (!f)
        return;
    cria(f->data(GfColFornec, Qt::UserRole).toInt(), f->text(GfColFornec), true);
}

void TFrmGeraPedidoProd::cxButton8Click()
{
    if (!m_geracao || !m_geracao->ConfereMarcados(marcados()))
        return;
    // Unlike the grid's button, this one lets the user pick a supplier who may not be listed for
    // these products. Leaving the choice without a supplier creates nothing.
    const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(m_p, this);
    if (!f)
        return;
    cria(f->iCodFor, f->sRazaoSocial, false);
}

void TFrmGeraPedidoProd::cxButton5Click()
{
    // This test also covers a dialog whose run failed to start: its order grid was never filled,
    // so past this point m_geracao is set.
    if (GridPedidos->rowCount() == 0) {
        m_p.Mensagens().Aviso(s("Nenhum pedido a ser apagado."), kAviso);
        return;
    }
    if (!m_p.Mensagens().Pergunta(s("Deseja apagar esse pedido?"), kPergunta))
        return;
    // With no current row the first order is taken; row 0 exists because the empty grid was turned
    // away above.
    const int r = GridPedidos->currentRow() < 0 ? 0 : GridPedidos->currentRow();
    try {
        m_geracao->ApagaPedido(GridPedidos->item(r, 0)->data(Qt::UserRole).toInt());
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
    }
    carrega();
}

void TFrmGeraPedidoProd::cxButton1Click()
{
    // When the run failed to start there is nothing to conclude, so the button just closes the
    // dialog as rejected and iCodPedidosCriados keeps its -1.
    if (!m_geracao) {
        m_podeFechar = true;
        reject();
        return;
    }
    try {
        // A false result keeps the dialog and its run open, as a database error does, so the user
        // can correct the list and try again.
        if (!m_geracao->Conclui())
            return;
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
        return;
    }
    // Set only after the run has concluded, so a caller never receives the key of an unfinished
    // run. m_podeFechar has to be raised before the dialog is closed.
    iCodPedidosCriados = iCodPedido;
    m_podeFechar = true;
    accept();
}

void TFrmGeraPedidoProd::cxButton3Click()
{
    if (!m_p.Mensagens().Pergunta(s("Deseja cancelar a geração de pedidos?"), kPergunta))
        return;
    // Cancelling also works without a run. With one, a database error keeps the dialog open,
    // because the run has not been undone yet.
    if (m_geracao) {
        try {
            m_geracao->Cancela();
        } catch (const TErroBanco& erro) {
            m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
            return;
        }
    }
    // Puts back the value that tells the caller no orders came out of this run.
    iCodPedidosCriados = -1;
    m_podeFechar = true;
    reject();
}

// The quantities are worked out by the run for its items, not in the grid; the refill then brings
// them to the screen. The flag true asks for the quantity up to the maximum, false for the needed
// one.
void TFrmGeraPedidoProd::PreencheQtd(bool bMaximo)
{
    if (!m_geracao)
        return;
    try {
        m_geracao->PreencheQtd(bMaximo);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
    }
    carrega();
}

void TFrmGeraPedidoProd::BtnMarcaDesmarcaClick()
{
    // The button's caption is the only record of what the next click does, so the text compared
    // here must stay equal to the one set in the constructor and below.
    const bool bMarca = BtnMarcaDesmarca->text() == s("Marcar todos");
    for (int r = 0; r < GridItens->rowCount(); ++r)
        GridItens->item(r, GpColMarca)->setCheckState(bMarca ? Qt::Checked : Qt::Unchecked);
    BtnMarcaDesmarca->setText(bMarca ? s("Desmarcar todos") : s("Marcar todos"));
}

void TFrmGeraPedidoProd::AvisaSaida() { m_p.Mensagens().Aviso(s("Utilize os botões: CONCLUIR ou CANCELAR."), kAviso); }
