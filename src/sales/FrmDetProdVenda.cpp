#include "sales/FrmDetProdVenda.h"

#include "core/Texto.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDetProdVenda);

namespace {

enum ColunaDetProdVenda { kQtdDetProd, kUnDetProd, kCodigoDetProd, kDescrDetProd, kUnitDetProd, kTotalDetProd, kNumNFDetProd, kValCmpDetProd, kTotCmpDetProd, kFornecedorDetProd, kColunasDetProd };

} // namespace

TFrmDetProdVenda::TFrmDetProdVenda(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmDetProdVenda"));
    setWindowTitle(s("DETALHAR PRODUTOS DA VENDA/ORÇAMENTO"));
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::WindowStaysOnTopHint);
    auto* lay = new QVBoxLayout(this);
    GrdProdutos = new QTableWidget(0, kColunasDetProd, this);
    GrdProdutos->setObjectName(QStringLiteral("GrdProdutos"));
    GrdProdutos->setHorizontalHeaderLabels({QStringLiteral("Qtde."), QStringLiteral("Un."), s("Código"), s("Descrição"),
                                            QStringLiteral("Valor Unit."), QStringLiteral("Total"), s("Nº Nota Fiscal"),
                                            QStringLiteral("Valor Unit."), QStringLiteral("Total"), QStringLiteral("Fornecedor")});
    GrdProdutos->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdProdutos->horizontalHeader()->setStretchLastSection(true);
    GrdProdutos->verticalHeader()->hide();
    GrdProdutos->installEventFilter(this);
    lay->addWidget(GrdProdutos, 1);
    auto* botoes = new QHBoxLayout;
    BtnDefinirFornecedor = new QPushButton(QStringLiteral("Definir Fornecedor"), this);
    BtnDefinirFornecedor->setObjectName(QStringLiteral("BtnDefinirFornecedor"));
    BtnRemoverFornecedor = new QPushButton(QStringLiteral("Remover Fornecedor"), this);
    BtnRemoverFornecedor->setObjectName(QStringLiteral("BtnRemoverFornecedor"));
    botoes->addWidget(BtnDefinirFornecedor);
    botoes->addWidget(BtnRemoverFornecedor);
    botoes->addStretch();
    lay->addLayout(botoes);
    connect(BtnDefinirFornecedor, &QPushButton::clicked, this, &TFrmDetProdVenda::BtnDefinirFornecedorClick);
    connect(BtnRemoverFornecedor, &QPushButton::clicked, this, &TFrmDetProdVenda::BtnRemoverFornecedorClick);
    connect(GrdProdutos, &QTableWidget::cellChanged, this, &TFrmDetProdVenda::celulaEditada);
    resize(900, 420);
}

TFrmDetProdVenda::~TFrmDetProdVenda() = default;

void TFrmDetProdVenda::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Carrega();
}

void TFrmDetProdVenda::Carrega()
{
    if (!m_logica)
        m_logica = std::make_unique<TDetProdVenda>(m_p, iCodVnd);
    m_logica->Abre();
    m_carregando = true;
    const int atual = GrdProdutos->currentRow();
    const auto& ls = m_logica->Linhas();
    GrdProdutos->setRowCount(static_cast<int>(ls.size()));
    for (int i = 0; i < ls.size(); ++i) {
        const auto& l = ls[i];
        const QStringList textos{Texto::FormatFloat(QStringLiteral("#0.00"), l.dQtd), l.sUnid, l.sCodigo, l.sDescr, l.unit.Texto(),
                                 l.total.Texto(), l.sNumNF, l.valCmp.Texto(), l.totCmp.Texto(), l.sFornecedor};
        for (int c = 0; c < kColunasDetProd; ++c) {
            auto* it = new QTableWidgetItem(textos[c]);
            if (c != kNumNFDetProd && c != kValCmpDetProd)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            if (c == 0)
                it->setData(Qt::UserRole, l.iCodIte);
            GrdProdutos->setItem(i, c, it);
        }
    }
    if (atual >= 0 && atual < GrdProdutos->rowCount())
        GrdProdutos->setCurrentCell(atual, GrdProdutos->currentColumn() < 0 ? 0 : GrdProdutos->currentColumn());
    m_carregando = false;
}

int TFrmDetProdVenda::linhaAtual() const
{
    const int l = GrdProdutos->currentRow();
    QTableWidgetItem* it = l >= 0 ? GrdProdutos->item(l, 0) : nullptr;
    return it ? it->data(Qt::UserRole).toInt() : -1;
}

void TFrmDetProdVenda::celulaEditada(int linha, int coluna)
{
    if (m_carregando || (coluna != kNumNFDetProd && coluna != kValCmpDetProd))
        return;
    QTableWidgetItem* chave = GrdProdutos->item(linha, 0);
    if (!chave)
        return;
    double d = 0;
    Texto::LeNumero(GrdProdutos->item(linha, kValCmpDetProd)->text().trimmed(), d);
    m_logica->GravaCompra(chave->data(Qt::UserRole).toInt(), GrdProdutos->item(linha, kNumNFDetProd)->text(), TCentavos::DeReais(d));
    Carrega();
}

void TFrmDetProdVenda::BtnDefinirFornecedorClick()
{
    if (m_logica && m_logica->DefineFornecedor(linhaAtual()))
        Carrega();
}

void TFrmDetProdVenda::BtnRemoverFornecedorClick()
{
    if (m_logica && m_logica->RemoveFornecedor(linhaAtual()))
        Carrega();
}

bool TFrmDetProdVenda::eventFilter(QObject* o, QEvent* e)
{
    // Any key on the supplier column opens the picker.
    if (o == GrdProdutos && e->type() == QEvent::KeyPress && GrdProdutos->currentColumn() == kFornecedorDetProd) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Tab && k != Qt::Key_Backtab && k != Qt::Key_Left && k != Qt::Key_Right && k != Qt::Key_Up && k != Qt::Key_Down
            && k != Qt::Key_Escape) {
            BtnDefinirFornecedorClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
