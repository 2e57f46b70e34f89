/*
 * Calculates profit per product over a period and shows it with four totals, the outputs behind
 * the selected row, a print and a CSV export. BtnCalculaClick locks the period and calls Filtra,
 * which stores the dates in m_de and m_ate and the outcome in m_resultado; details and print read
 * those members, not the period editors. A visible grid is the sign that a valid calculation
 * exists: changing the period hides it, and print and CSV refuse to run while it is hidden.
 */
#include "statistics/FrmLucroPC.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "statistics/FrmDMImpLucroPc.h"
#include "ui/BotaoAjuda.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmLucroPC);

namespace {

template <class W>
W* nomeadoLucroPC(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Fifteen significant digits hide binary rounding, so 0.1 + 0.2 shows as 0,3, and whole quantities
// carry no decimals: 3 stays 3. QString::number writes a point whatever the locale, hence the
// replacement.
QString numeroLucroPC(double d) { return QString::number(d, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Fills the space of the grid while there is no calculation to show.
const char* const kMemoLucroPC =
    "Como o lucro é calculado (PEPS: primeiro que entra, primeiro que sai):\n"
    "Entradas: 2 unidades a R$ 20,00 (a primeira) e 3 unidades a R$ 25,00.\n"
    "Uma ordem de serviço do período vende 3 unidades a R$ 40,00 cada.\n"
    "As 2 primeiras unidades saem da primeira entrada: 2 x (40,00 - 20,00) = 40,00.\n"
    "A terceira sai da segunda entrada: 1 x (40,00 - 25,00) = 15,00.\n"
    "Lucro = 55,00; Compras = 65,00; Vendas = 120,00; Vendido = 3.\n"
    "Vendas anteriores ao período consomem as entradas mais antigas primeiro.";

} // namespace

TFrmLucroPC::TFrmLucroPC(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmLucroPC"));
    setWindowTitle(s(" RELATÓRIO DE LUCRO POR PRODUTOS / PERÍODO ( VENDA X COMPRA ) - PEPS"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    GrpPeriodo = new TGrupoPeriodo(m_p, this, false);
    GrpPeriodo->setObjectName(s("GrpPeriodo"));
    GrpPeriodo->sAvisoInicio = s("A data \"INÍCIO\" não pode ser maior que a data \"TÉRMINO\".");
    GrpPeriodo->sAvisoFim = s("A data de \"TÉRMINO\" não pode ser menor que a data de \"INÍCIO\".");
    BtnCalcula = nomeadoLucroPC(new QPushButton(s("Calcular"), this), "BtnCalcula");
    topo->addWidget(GrpPeriodo);
    topo->addWidget(BtnCalcula);
    GroupBox2 = nomeadoLucroPC(new QGroupBox(s("VALORES"), this), "GroupBox2");
    // A group box does not normally accept focus. This one does because it is the target set for
    // Enter in the period and the place BtnCalculaClick moves the focus to.
    GroupBox2->setFocusPolicy(Qt::StrongFocus);
    auto* lv = new QGridLayout(GroupBox2);
    // Each box takes two grid columns, label at c and field at c + 1, so the callers use columns 0
    // and 2.
    auto caixa = [&](const char* nome, const char* rotulo, int l, int c) {
        auto* e = nomeadoLucroPC(new QLineEdit(GroupBox2), nome);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        lv->addWidget(new QLabel(s(rotulo), GroupBox2), l, c);
        lv->addWidget(e, l, c + 1);
        return e;
    };
    lblqtdpc = caixa("lblqtdpc", "Qtde. de produtos vendidos:", 0, 0);
    lblTotLucro = caixa("lblTotLucro", "Lucro produtos vendidos:", 1, 0);
    lblTotcompras = caixa("lblTotcompras", "Total em compras:", 0, 2);
    lbltotVnd = caixa("lbltotVnd", "Total em vendas:", 1, 2);
    topo->addWidget(GroupBox2, 1);
    lay->addLayout(topo);
    GrpPeriodo->DefineDestinoEnter(GroupBox2);

    GrpProgress = nomeadoLucroPC(new QGroupBox(this), "GrpProgress");
    auto* lp = new QVBoxLayout(GrpProgress);
    GaugeStep = nomeadoLucroPC(new QLabel(s("CALCULANDO LUCROS..."), GrpProgress), "GaugeStep");
    ProgressBar = nomeadoLucroPC(new QProgressBar(GrpProgress), "ProgressBar");
    lp->addWidget(GaugeStep);
    lp->addWidget(ProgressBar);
    GrpProgress->hide();
    lay->addWidget(GrpProgress);

    // The nine columns must match the order in which Filtra appends its items, and the CSV export
    // takes this same model.
    m_modelo = new QStandardItemModel(0, 9, this);
    m_modelo->setHorizontalHeaderLabels({s("Vendido"), s("Em Falta"), s("Un."), s("Descrição"), s("Cód. Fabricante"), s("Cód. Loja"),
                                         s("Compras(R$)"), s("Vendas(R$)"), s("Lucro(R$)")});
    dbGridLucro = nomeadoLucroPC(new QTableView(this), "dbGridLucro");
    dbGridLucro->setModel(m_modelo);
    dbGridLucro->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbGridLucro->setSelectionMode(QAbstractItemView::SingleSelection);
    dbGridLucro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGridLucro->verticalHeader()->hide();
    dbGridLucro->hide();
    m_detalhes = new QStandardItemModel(0, 5, this);
    m_detalhes->setHorizontalHeaderLabels({s("Tipo"), s("Número"), s("Qtde."), s("Data"), s("Cliente")});
    dbGrdInf = nomeadoLucroPC(new QTableView(this), "dbGrdInf");
    dbGrdInf->setModel(m_detalhes);
    dbGrdInf->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbGrdInf->verticalHeader()->hide();
    dbGrdInf->setMaximumHeight(160);
    dbGrdInf->hide();
    Memo1 = nomeadoLucroPC(new QTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setPlainText(s(kMemoLucroPC));
    lay->addWidget(Memo1, 1);
    lay->addWidget(dbGridLucro, 3);
    lay->addWidget(dbGrdInf, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(s("Essa função do programa pode levar algum tempo para ser carregada dependendo da quantidade de "
                                   "produtos e do período selecionado."),
                                 this),
                      1);
    BtnImprimir = nomeadoLucroPC(new QPushButton(s("Imprimir"), this), "BtnImprimir");
    BtnSalvaEmCSV = nomeadoLucroPC(new QPushButton(s("Salvar em *.CSV"), this), "BtnSalvaEmCSV");
    // Without this, Enter in a field of the dialog could press one of these buttons, and a
    // calculation may take long.
    for (QPushButton* b : {BtnCalcula, BtnImprimir, BtnSalvaEmCSV})
        b->setAutoDefault(false);
    rodape->addWidget(BtnImprimir);
    rodape->addWidget(BtnSalvaEmCSV);
    rodape->addWidget(CriaBotaoAjuda(m_p, this, {{s("Consultar/ Imprimir relatório de lucros por produtos"), 206}}, s("Guia de referências")));
    lay->addLayout(rodape);
    resize(1000, 680);

    GrpPeriodo->Inicia();
    zeraTotais();
    // Connected after Inicia, so filling in the first period does not trigger it. The dates are
    // compared because the signal alone does not prove that the period differs from the calculated
    // one. Going back to the old dates does not bring the grid back; it has to be calculated
    // again.
    connect(GrpPeriodo, &TGrupoPeriodo::mudou, this, [this] {
        // Another period: the list no longer says what it shows.
        if (GrpPeriodo->Inicio() != m_de || GrpPeriodo->Fim() != m_ate) {
            dbGridLucro->hide();
            dbGrdInf->hide();
            Memo1->show();
            zeraTotais();
        }
    });
    connect(BtnCalcula, &QPushButton::clicked, this, &TFrmLucroPC::BtnCalculaClick);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmLucroPC::BtnImprimirClick);
    connect(BtnSalvaEmCSV, &QPushButton::clicked, this, [this] { BtnSalvaEmCSVClick(); });
    // Must follow setModel, which gives the view a new selection model. When the rows are removed
    // the current index becomes invalid and its row is -1, which hides the details.
    connect(dbGridLucro->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { MostraDetalhes(i.row()); });
}

TFrmLucroPC::~TFrmLucroPC() = default;

// isHidden tells whether the grid itself was hidden. isVisible would also be false while the
// dialog is not on screen, and would block print and export then.
bool TFrmLucroPC::GradeVisivel() const { return !dbGridLucro->isHidden(); }

void TFrmLucroPC::zeraTotais()
{
    lblqtdpc->setText(s("0"));
    lblTotLucro->setText(s("0,00"));
    lblTotcompras->setText(s("0,00"));
    lbltotVnd->setText(s("0,00"));
}

void TFrmLucroPC::BtnCalculaClick()
{
    // Focus leaves the period before it is disabled. The period stays locked during the
    // calculation because Filtra processes events, and a change made then would not match the
    // dates already taken.
    GroupBox2->setFocus();
    GrpPeriodo->setEnabled(false);
    Filtra();
    GrpPeriodo->setEnabled(true);
}

void TFrmLucroPC::Filtra()
{
    // Dates are taken once, so the calculation, the later details and the print all speak of the
    // same period.
    m_de = GrpPeriodo->Inicio();
    m_ate = GrpPeriodo->Fim();
    Memo1->hide();
    dbGridLucro->show();
    GrpProgress->show();
    ProgressBar->setValue(0);
    // Lets the progress group and the empty grid be painted before the calculation occupies this
    // thread.
    QCoreApplication::processEvents();
    m_resultado = LucroPC::Calcula(m_p, m_de, m_ate, [this](int i, int n) {
        // A maximum of 0 would turn the bar into a busy indicator, so an empty product list counts
        // as 1. The maximum goes first because QProgressBar ignores a value beyond it.
        ProgressBar->setMaximum(std::max(1, n));
        ProgressBar->setValue(i);
        QCoreApplication::processEvents();
    });
    // Removes only the rows; clear() would take the column titles too.
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const LucroPC::TLinha& l : m_resultado.linhas) {
        QList<QStandardItem*> r;
        // Appends in call order, so the order of the calls below is the order of the columns. The
        // item is returned so that the missing quantity can be coloured.
        auto item = [&](const QString& t, bool bDireita = false) {
            auto* i = new QStandardItem(t);
            if (bDireita)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            r << i;
            return i;
        };
        item(numeroLucroPC(l.dVendido), true);
        QStandardItem* falta = item(numeroLucroPC(l.dFaltou), true);
        // Anything but zero in the missing quantity is marked, in that cell only.
        if (l.dFaltou != 0) {
            falta->setForeground(QColor(Qt::red));
            falta->setBackground(QColor(Qt::white));
        }
        item(l.sUnidade);
        item(l.sDescricao);
        item(l.sCodFor);
        item(l.sCodAut);
        item(Texto::FormatFloat(s("##0.00"), l.compras.Reais()), true);
        item(Texto::FormatFloat(s("##0.00"), l.vendas.Reais()), true);
        item(Texto::FormatFloat(s("##0.00"), l.lucro.Reais()), true);
        // Rows are added in the order of m_resultado.linhas and the grid is not sortable, so a row
        // number is also an index into that list. MostraDetalhes depends on this.
        m_modelo->appendRow(r);
    }
    lblqtdpc->setText(numeroLucroPC(m_resultado.dVendido));
    // Totals are shown with a thousands separator, unlike the rows, whose text has none.
    lblTotLucro->setText(Texto::FormatFloat(s("#,##0.00"), m_resultado.lucro.Reais()));
    lblTotcompras->setText(Texto::FormatFloat(s("#,##0.00"), m_resultado.compras.Reais()));
    lbltotVnd->setText(Texto::FormatFloat(s("#,##0.00"), m_resultado.vendas.Reais()));
    GrpProgress->hide();
}

void TFrmLucroPC::MostraDetalhes(int iLinha)
{
    // Emptied before the check, so the previous product's outputs are gone even when the new row
    // is not valid.
    m_detalhes->removeRows(0, m_detalhes->rowCount());
    if (iLinha < 0 || iLinha >= m_resultado.linhas.size()) {
        dbGrdInf->hide();
        return;
    }
    // Queried anew for each selected row, with the calculated dates, so the outputs belong to the
    // same period as the row.
    for (const LucroPC::TDetalhe& d : LucroPC::Detalhes(m_p, m_resultado.linhas.at(iLinha).iCodEst, m_de, m_ate))
        m_detalhes->appendRow({new QStandardItem(d.sTipo), new QStandardItem(d.sNumero), new QStandardItem(numeroLucroPC(d.dQtd)),
                               new QStandardItem(Texto::DateToStr(d.data)), new QStandardItem(d.sCliente)});
    dbGrdInf->show();
}

void TFrmLucroPC::BtnImprimirClick()
{
    // Before the first calculation, or after a change of period, the totals are zero and the dates
    // may not match the editors, so there is nothing to print.
    if (!GradeVisivel()) {
        m_p.Mensagens().Aviso(s("Necessário clicar em calcular antes de imprimir."), kAviso);
        return;
    }
    TFrmDMImpLucroPc dm(m_p);
    dm.dDataIni = m_de;
    dm.dDataFim = m_ate;
    dm.Dados = m_resultado;
    dm.sDataIni = Texto::DateToStr(m_de);
    dm.sDataFim = Texto::DateToStr(m_ate);
    // The totals are passed as the text on screen, so the paper repeats the same figures and
    // format.
    dm.sQtdPc = lblqtdpc->text();
    dm.sTotCompras = lblTotcompras->text();
    dm.sTotLucro = lblTotLucro->text();
    dm.sTotVnd = lbltotVnd->text();
    if (!dm.Imprimir(this) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
}

void TFrmLucroPC::BtnSalvaEmCSVClick(const QString& sArquivo)
{
    if (!GradeVisivel()) {
        m_p.Mensagens().Aviso(s("Necessário clicar em calcular antes de salvar o CSV."), kAviso);
        return;
    }
    // With no path the overload that receives this window is used; a given path goes straight to
    // the other one. Both export the grid's model, without the four totals.
    if (sArquivo.isEmpty())
        Texto::GeraCSV(*m_modelo, m_p.Mensagens(), this);
    else
        Texto::GeraCSV(*m_modelo, sArquivo, m_p.Mensagens());
}
