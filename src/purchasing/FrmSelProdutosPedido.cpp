/*
 * Lets the user tick which products of a service order or counter sale go into a purchase order.
 * The first show loads them through GeraPedido, using iCodOs and iCodVnd, which must be set
 * beforehand. Each row's tick cell carries the product key and quantity as item data, and the
 * next-step button turns the ticked rows into the list text in sCodProdSel. The caller reads that
 * text after the dialog closes; the cancel button sets it to the empty list.
 */
#include "purchasing/FrmSelProdutosPedido.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "purchasing/GeraPedido.h"
#include "purchasing/PedidoProd.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmSelProdutosPedido);

TFrmSelProdutosPedido::TFrmSelProdutosPedido(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmSelProdutosPedido"));
    setWindowTitle(s("PRODUTOS A INCLUIR NO PEDIDO"));
    GrpProdutos = new QGroupBox(s("PRODUTOS DA ORDEM DE SERVIÇO"), this);
    GrpProdutos->setObjectName(s("GrpProdutos"));
    GridProdutos = new QTableWidget(0, 8, GrpProdutos);
    GridProdutos->setObjectName(s("GridProdutos"));
    GridProdutos->setHorizontalHeaderLabels({s("Marcado"), s("OS/Venda"), s("Disponível"), s("Necessária"), s("Un. Venda"), s("Código"),
                                             s("Descrição"), s("Quant.\nFornecedores")});
    // Blocks typing in the whole grid, so the cells can keep their default flags. The tick boxes
    // still respond, as they do not depend on the edit triggers.
    GridProdutos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridProdutos->horizontalHeader()->setStretchLastSection(true);
    auto* legenda = new QLabel(s("Quantidade necessária igual a zero."), GrpProdutos);
    legenda->setObjectName(s("LblLegenda"));
    legenda->setStyleSheet(s("background-color: lime;"));
    auto* lg = new QVBoxLayout(GrpProdutos);
    lg->addWidget(GridProdutos, 1);
    lg->addWidget(legenda);

    BtnMarcaDesmarca = new QPushButton(s("Marcar Todos"), this);
    BtnMarcaDesmarca->setObjectName(s("BtnMarcaDesmarca"));
    cxButton9 = new QPushButton(s("Próximo passo"), this);
    cxButton9->setObjectName(s("cxButton9"));
    cxButton1 = new QPushButton(s("Cancelar"), this);
    cxButton1->setObjectName(s("cxButton1"));
    auto* lb = new QHBoxLayout;
    lb->addWidget(BtnMarcaDesmarca);
    lb->addStretch(1);
    lb->addWidget(cxButton1);
    lb->addWidget(cxButton9);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(GrpProdutos, 1);
    raiz->addLayout(lb);
    resize(900, 500);

    connect(cxButton9, &QPushButton::clicked, this, &TFrmSelProdutosPedido::cxButton9Click);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmSelProdutosPedido::cxButton1Click);
    connect(BtnMarcaDesmarca, &QPushButton::clicked, this, &TFrmSelProdutosPedido::BtnMarcaDesmarcaClick);
    m_p.LigaPrevineFormHide(this);
}

// Loads on the first show only, so that showing the window again does not wipe the ticks. A
// database error is reported and leaves the list empty: the window still opens, with no rows to
// tick. An iCodOs above zero selects the service order title, and other values give the counter
// sale one.
void TFrmSelProdutosPedido::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    GrpProdutos->setTitle(iCodOs > 0 ? s("PRODUTOS DA ORDEM DE SERVIÇO") : s("PRODUTOS DA VENDA BALCÃO"));
    QList<GeraPedido::TProdutoOrigem> produtos;
    try {
        produtos = GeraPedido::ProdutosOrigem(m_p, iCodOs, iCodVnd);
    } catch (const TErroBanco& erro) {
        m_p.Mensagens().Erro(erro.Mensagem(), s("ERRO"));
    }
    GridProdutos->setRowCount(int(produtos.size()));
    const QString num = s("#0.00");
    for (int r = 0; r < produtos.size(); ++r) {
        const GeraPedido::TProdutoOrigem& p = produtos[r];
        auto* marca = new QTableWidgetItem;
        marca->setFlags(marca->flags() | Qt::ItemIsUserCheckable);
        marca->setCheckState(Qt::Unchecked);
        // The exact values travel with the tick cell, so cxButton9Click need not parse formatted
        // text: a quantity of 2.345 stays 2.345 although its cell shows two decimals.
        marca->setData(Qt::UserRole, p.iCodEst);
        marca->setData(Qt::UserRole + 1, p.dQtd);
        GridProdutos->setItem(r, 0, marca);
        const QStringList t = {Texto::FormatFloat(num, p.dQtd), Texto::FormatFloat(num, p.dDisponivel), Texto::FormatFloat(num, p.dNecessaria),
                               p.sUnidade, p.sCodigo, p.sDescricao, QString::number(p.iFornecedores)};
        // Column 0 is the tick, so text c goes to column c + 1: seven texts fill columns 1 to 7.
        for (int c = 0; c < t.size(); ++c)
            GridProdutos->setItem(r, c + 1, new QTableWidgetItem(t[c]));
        // Paints the row in the colour of the legend, since CSS lime and Qt::green are the same.
        // This has to follow the loop above, because item() returns null for a cell not yet set.
        // The test is on the exact value: 0.001 is displayed as 0.00 but is not painted.
        if (p.dNecessaria == 0)
            for (int c = 0; c < GridProdutos->columnCount(); ++c)
                GridProdutos->item(r, c)->setBackground(QColor(Qt::green));
    }
    raise();
    activateWindow();
}

// Reads key and quantity back from the two roles stored in column 0, so both places must use the
// same roles. With nothing ticked it warns and stays open, leaving sCodProdSel as it was.
void TFrmSelProdutosPedido::cxButton9Click()
{
    QList<PedidoProd::TProdutoLista> marcados;
    for (int r = 0; r < GridProdutos->rowCount(); ++r)
        if (GridProdutos->item(r, 0)->checkState() == Qt::Checked)
            marcados << PedidoProd::TProdutoLista{GridProdutos->item(r, 0)->data(Qt::UserRole).toInt(),
                                                  GridProdutos->item(r, 0)->data(Qt::UserRole + 1).toDouble()};
    if (marcados.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum produto marcado para ser adicionado no pedido."), kAviso);
        return;
    }
    sCodProdSel = PedidoProd::MontaListaGeracao(marcados);
    accept();
}

// The empty list is stored before reject(), so a caller that reads sCodProdSel finds no product
// from an earlier choice.
void TFrmSelProdutosPedido::cxButton1Click()
{
    sCodProdSel = PedidoProd::ListaVazia();
    reject();
}

void TFrmSelProdutosPedido::BtnMarcaDesmarcaClick()
{
    const bool bMarca = BtnMarcaDesmarca->text() == s("Marcar Todos");
    for (int r = 0; r < GridProdutos->rowCount(); ++r)
        GridProdutos->item(r, 0)->setCheckState(bMarca ? Qt::Checked : Qt::Unchecked);
    BtnMarcaDesmarca->setText(bMarca ? s("Desmarcar Todos") : s("Marcar Todos"));
}
