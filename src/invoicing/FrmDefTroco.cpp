/*
 * Lists the change of an invoice that was given back by other means and lets the user add, delete,
 * unlink or cancel entries. The inputs are set as properties before the first show, when FormShow
 * copies them into m_logica and loads the list. From then on m_logica holds the entries and
 * totals, and the grid and boxes are only a picture of it, redrawn whole by mostra. The menu
 * actions run through age, which handles failure and redraws. The options find their entry by the
 * grid's row number, so grid and list must keep the same order.
 */
#include "invoicing/FrmDefTroco.h"

#include "pickers/FrmLoccli.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmDefTroco);

namespace {

QStandardItem* celulaFrmDefTroco(const QString& texto, bool bValor = false)
{
    auto* c = new QStandardItem(texto);
    c->setEditable(false);
    if (bValor)
        c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// One total: a group with its caption over a read-only money box.
QGroupBox* totalFrmDefTroco(QWidget* pai, const char* grupo, const QString& titulo, const char* nome, QLineEdit*& caixa)
{
    // The group owns the box and its layout, and the new box is handed back through caixa, a
    // reference to the window's own pointer; mostra writes to the boxes through those pointers.
    auto* g = cria<QGroupBox>(pai, grupo);
    g->setTitle(titulo);
    caixa = CriaSomenteLeitura(g, nome, true);
    QFont negrito = caixa->font();
    negrito.setBold(true);
    caixa->setFont(negrito);
    auto* l = new QVBoxLayout(g);
    l->addWidget(caixa);
    return g;
}

} // namespace

TFrmDefTroco::TFrmDefTroco(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_logica(principal)
{
    setObjectName(QStringLiteral("FrmDefTroco"));
    setWindowTitle(s("DEFINIÇÃO DO TROCO"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_logica.pai = this;

    auto* totais = new QHBoxLayout;
    totais->addWidget(totalFrmDefTroco(this, "GrpTroco", s("TOTAL DO TROCO NA FATURA"), "EdtTroco", EdtTroco));
    totais->addWidget(totalFrmDefTroco(this, "GrpDefinido", s("TOTAL DE TROCO DEFINIDO"), "EdtDefinido", EdtDefinido));
    totais->addWidget(totalFrmDefTroco(this, "GrpDefinir", s("TOTAL DE TROCO A DEFINIR"), "EdtDefinir", EdtDefinir));

    // The four columns are filled by position in mostra, so a change of order or number here must
    // be made there too.
    m_modelo = new QStandardItemModel(0, 4, this);
    m_modelo->setHorizontalHeaderLabels({s("Data"), s("Meio de pagamento"), s("Valor"), s("Detalhes")});
    DBGrid1 = Localizador::Grade(this, "DBGrid1", m_modelo);
    DBGrid1->setColumnWidth(0, 90);
    DBGrid1->setColumnWidth(1, 150);
    DBGrid1->setColumnWidth(2, 90);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Mouse presses in a table view arrive at its viewport, not at the view, so the filter goes
    // there. It is installed after m_modelo and DBGrid1 are set because eventFilter uses both.
    DBGrid1->viewport()->installEventFilter(this);

    BtnAdicionar = cria<QPushButton>(this, "BtnAdicionar");
    BtnAdicionar->setText(s("Adicionar"));
    PopAdicionar = cria<QMenu>(this, "PopAdicionar");
    FinanceiroSada1 = PopAdicionar->addAction(s("Financeiro (Saída)"));
    FinanceiroSada1->setObjectName(QStringLiteral("FinanceiroSada1"));
    Valecompra1 = PopAdicionar->addAction(s("Vale compra"));
    Valecompra1->setObjectName(QStringLiteral("Valecompra1"));
    Nopago1 = PopAdicionar->addAction(s("Não pago"));
    Nopago1->setObjectName(QStringLiteral("Nopago1"));
    // A button with a menu opens it when pressed, which is why only the actions are connected
    // below and not BtnAdicionar or BtnOpcoes.
    BtnAdicionar->setMenu(PopAdicionar);

    BtnOpcoes = cria<QPushButton>(this, "BtnOpcoes");
    BtnOpcoes->setText(s("Opções"));
    PopOpcoes = cria<QMenu>(this, "PopOpcoes");
    Apagar1 = PopOpcoes->addAction(s("Apagar"));
    Apagar1->setObjectName(QStringLiteral("Apagar1"));
    Desvincular1 = PopOpcoes->addAction(s("Desvincular"));
    Desvincular1->setObjectName(QStringLiteral("Desvincular1"));
    CancelarValeCompra1 = PopOpcoes->addAction(s("Cancelar Vale Compra"));
    CancelarValeCompra1->setObjectName(QStringLiteral("CancelarValeCompra1"));
    BtnOpcoes->setMenu(PopOpcoes);

    BtnFechar = cria<QPushButton>(this, "BtnFechar");
    BtnFechar->setText(s("Fechar"));
    for (QPushButton* b : {BtnAdicionar, BtnOpcoes, BtnFechar})
        b->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnAdicionar);
    botoes->addWidget(BtnOpcoes);
    botoes->addStretch(1);
    botoes->addWidget(BtnFechar);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(totais);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(botoes);

    connect(FinanceiroSada1, &QAction::triggered, this, &TFrmDefTroco::FinanceiroSada1Click);
    connect(Valecompra1, &QAction::triggered, this, &TFrmDefTroco::Valecompra1Click);
    connect(Nopago1, &QAction::triggered, this, &TFrmDefTroco::Nopago1Click);
    connect(Apagar1, &QAction::triggered, this, &TFrmDefTroco::Apagar1Click);
    connect(Desvincular1, &QAction::triggered, this, &TFrmDefTroco::Desvincular1Click);
    connect(CancelarValeCompra1, &QAction::triggered, this, &TFrmDefTroco::CancelarValeCompra1Click);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmDefTroco::BtnFecharClick);
    m_p.LigaPrevineFormHide(this);
    resize(760, 420);
}

// Qt can send further show events, for example when a minimized window is restored. m_mostrada
// lets only the first one load the data, so inputs changed after that do not reach m_logica unless
// FormShow is called again.
void TFrmDefTroco::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

// The change is taken to the cent as the change due is (RoundTo2).
void TFrmDefTroco::setTroco(double v) { dTroco = TCentavos::DeReais(Texto::RoundTo2(v)); }

void TFrmDefTroco::FormShow()
{
    m_logica.iCodFatura = iCodFatura;
    m_logica.iCodCli = iCodCli;
    m_logica.dTroco = dTroco;
    // bVisualizar changes nothing in the window itself: the buttons stay enabled, and the flag is
    // only passed on to m_logica.
    m_logica.bVisualizar = bVisualizar;
    TentaCadastro(m_p, [this] { m_logica.Recarrega(); });
    mostra();
}

void TFrmDefTroco::mostra()
{
    EdtTroco->setText(m_logica.dTroco.TextoSimples());
    EdtDefinido->setText(m_logica.iDefinido.TextoSimples());
    EdtDefinir->setText(m_logica.iDefinir.TextoSimples());
    // Read before the rows are removed, because emptying the model also loses the current index.
    const int atual = linhaAtual();
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const TTrocoDefinido& t : m_logica.Trocos)
        m_modelo->appendRow({celulaFrmDefTroco(t.data.toString(QStringLiteral("dd/MM/yyyy"))), celulaFrmDefTroco(t.sMeio),
                             celulaFrmDefTroco(t.iValor.TextoSimples(), true), celulaFrmDefTroco(t.sDetalhes)});
    // qBound keeps the row within the new grid. On the first fill atual is -1 and becomes 0, the
    // first row; with row 1 current and two entries left it stays 1. An empty list gets no current
    // row.
    if (m_modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(qBound(0, atual, m_modelo->rowCount() - 1), 0));
}

// Rows are appended in the order of m_logica.Trocos, so a row number is also an index into that
// list. Gives -1 when no row is current or the row lies beyond the end of the list.
int TFrmDefTroco::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < m_logica.Trocos.size() ? i.row() : -1;
}

// Common path of the menu actions. When the action fails, the list is read again so that a
// half-done change is not left on screen. On success nothing is reloaded here: mostra draws
// m_logica as the action left it.
void TFrmDefTroco::age(const std::function<void()>& acao)
{
    if (!TentaCadastro(m_p, acao))
        TentaCadastro(m_p, [this] { m_logica.Recarrega(); });
    mostra();
}

void TFrmDefTroco::FinanceiroSada1Click()
{
    age([this] { m_logica.FinanceiroSaida(); });
}

void TFrmDefTroco::Valecompra1Click()
{
    age([this] { m_logica.ValeCompra(); });
}

void TFrmDefTroco::Nopago1Click()
{
    age([this] { m_logica.NaoPago(); });
}

void TFrmDefTroco::Apagar1Click()
{
    // The row is taken before age runs and captured by value, so the action works on the entry the
    // user had chosen. With no current row, -1 is passed on unchecked.
    const int linha = linhaAtual();
    age([this, linha] { m_logica.Apagar(linha); });
}

void TFrmDefTroco::Desvincular1Click()
{
    const int linha = linhaAtual();
    age([this, linha] { m_logica.Desvincular(linha); });
}

void TFrmDefTroco::CancelarValeCompra1Click()
{
    const int linha = linhaAtual();
    age([this, linha] { m_logica.CancelarValeCompra(linha); });
}

void TFrmDefTroco::BtnFecharClick()
{
    accept();
}

bool TFrmDefTroco::eventFilter(QObject* o, QEvent* e)
{
    // A click on the empty grid says where rows come from.
    if (o == DBGrid1->viewport() && e->type() == QEvent::MouseButtonPress && m_modelo->rowCount() == 0) {
        // Returning true after the message keeps the press from the grid. Once there are rows the
        // condition fails and clicks select as usual.
        m_p.Mensagens().Informacao(s("Utilize o botão: ADICIONAR."), kInformacao);
        return true;
    }
    return QDialog::eventFilter(o, e);
}
