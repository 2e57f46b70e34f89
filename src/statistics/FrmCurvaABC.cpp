/*
 * Shows the classified products in a coloured grid and an area chart, with controls for the period
 * and the three limits. The period controls and the limits dialog all lead to Filtra, which checks
 * the limits, calls CurvaABC::Calcula, stores the answer in m_resultado and rebuilds grid and
 * chart from it. Printing takes m_resultado and the CSV export takes the grid's model, so both
 * reflect the last Filtra that passed its checks. The second dialog edits the limits and is left
 * through its Ok button.
 */
#include "statistics/FrmCurvaABC.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "context/TextoArquivos.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "statistics/FrmDMCurvaABC.h"
#include "ui/BotaoAjuda.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

REGISTRA_JANELA(TFrmCurvaABC);

namespace {

// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
template <class W>
W* nomeadoABC(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// The limits' checks on three edits: the notice and the focus on the edit at fault.
bool confereABC(TDMPrincipal& p, QLineEdit* a, QLineEdit* b, QLineEdit* c)
{
    // ConfereLimites sets this to the position of the edit at fault, which is mapped back to a, b
    // or c below.
    int iCampo = -1;
    const QString aviso = CurvaABC::ConfereLimites(a->text(), b->text(), c->text(), &iCampo);
    if (aviso.isEmpty())
        return true;
    p.Mensagens().Aviso(aviso, kAviso);
    if (QLineEdit* e = iCampo == 0 ? a : iCampo == 1 ? b : iCampo == 2 ? c : nullptr) {
        e->setFocus();
        // With the text selected, typing replaces the wrong value.
        e->selectAll();
    }
    return false;
}

// Whatever is not A or B takes the colour of C; that is enough because Calcula returns rows of
// these three classes alone.
QColor corABC(const QString& sGrupo)
{
    if (sGrupo == s("A"))
        return QColor(247, 253, 134);
    if (sGrupo == s("B"))
        return QColor(172, 251, 182);
    return QColor(166, 202, 240);
}

} // namespace

TFrmCurvaABC::TFrmCurvaABC(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmCurvaABC"));
    setWindowTitle(s("CURVA ABC"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    Periodo = new TGrupoPeriodo(m_p, this, false);
    topo->addWidget(Periodo);
    BtnMesAnt = nomeadoABC(new QPushButton(s("<"), this), "BtnMesAnt");
    BtnMesAnt->setToolTip(s("Retornar um mês"));
    BtnMesProx = nomeadoABC(new QPushButton(s(">"), this), "BtnMesProx");
    BtnMesProx->setToolTip(s("Avançar um mês"));
    Btn6Meses = nomeadoABC(new QPushButton(s("Últimos 6 meses"), this), "Btn6Meses");
    Btn12Meses = nomeadoABC(new QPushButton(s("Últimos 12 meses"), this), "Btn12Meses");
    for (QPushButton* b : {BtnMesAnt, BtnMesProx, Btn6Meses, Btn12Meses})
        topo->addWidget(b);
    auto* enq = new QGroupBox(s("ENQUADRAMENTO (%)"), this);
    auto* le = new QHBoxLayout(enq);
    auto edita = [&](const char* nome, const char* rotulo) {
        auto* e = nomeadoABC(new QLineEdit(enq), nome);
        // The limits are not typed here, since changing one alone would break the sum of 100; the
        // dialog changes the three together.
        e->setReadOnly(true);
        e->setMaximumWidth(50);
        // QLineEdit has no double-click signal, so the dialog watches the edit's events in
        // eventFilter.
        e->installEventFilter(this);
        le->addWidget(new QLabel(s(rotulo), enq));
        le->addWidget(e);
        return e;
    };
    EdtA = edita("EdtA", "A");
    EdtB = edita("EdtB", "B");
    EdtC = edita("EdtC", "C");
    // These starting limits add up to 100 in descending order, so they pass the checks.
    EdtA->setText(s("70"));
    EdtB->setText(s("20"));
    EdtC->setText(s("10"));
    ImgAltDesc = nomeadoABC(new QPushButton(s("..."), enq), "ImgAltDesc");
    ImgAltDesc->setToolTip(s("Definir enquadramentos"));
    le->addWidget(ImgAltDesc);
    topo->addWidget(enq);
    lay->addLayout(topo);

    PageControl1 = nomeadoABC(new QTabWidget(this), "PageControl1");
    // The nine columns must stay in the order in which Filtra adds its cells.
    m_modelo = new QStandardItemModel(0, 9, this);
    m_modelo->setHorizontalHeaderLabels({s("Grupo"), s("%"), s("% acumulado"), s("Descrição"), s("Cód. Loja"), s("Cód. Fabricante"),
                                         s("Qtde.\nVendida"), s("Total em\nVendas R$"), s("Qtde.\nEstoque")});
    DbgridProd = nomeadoABC(new QTableView(PageControl1), "DbgridProd");
    DbgridProd->setModel(m_modelo);
    DbgridProd->setSelectionBehavior(QAbstractItemView::SelectRows);
    DbgridProd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgridProd->verticalHeader()->hide();
    PageControl1->addTab(DbgridProd, s("PRODUTOS"));
    auto* grafico = new QChart;
    grafico->setTitle(s("Curva ABC"));
    grafico->legend()->hide();
    DbChart1 = nomeadoABC(new QChartView(grafico, PageControl1), "DbChart1");
    PageControl1->addTab(DbChart1, s("GRÁFICO"));
    lay->addWidget(PageControl1, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    BtnImprimir = nomeadoABC(new QPushButton(s("Imprimir"), this), "BtnImprimir");
    BtnSalvaEmCSV = nomeadoABC(new QPushButton(s("Salvar em *.CSV"), this), "BtnSalvaEmCSV");
    // Push buttons in a QDialog are auto-default, so without this Enter in a field could click one
    // of them.
    for (QPushButton* b : {BtnMesAnt, BtnMesProx, Btn6Meses, Btn12Meses, ImgAltDesc, BtnImprimir, BtnSalvaEmCSV})
        b->setAutoDefault(false);
    rodape->addWidget(BtnImprimir);
    rodape->addWidget(BtnSalvaEmCSV);
    rodape->addWidget(CriaBotaoAjuda(m_p, this, {{s("Visualizar/Imprimir relatório de curva ABC"), 210}}, s("Guia de referência")));
    lay->addLayout(rodape);
    resize(1000, 680);

    // The names given here must match the object names of the three edits.
    m_p.LigaStorage(this, {{s("EdtA"), s("tedit"), s("Text")},
                           {s("EdtB"), s("tedit"), s("Text")},
                           {s("EdtC"), s("tedit"), s("Text")}});
    Periodo->Inicia();
    Periodo->DefineDestinoEnter(DbgridProd);
    // Connected after Inicia, so a change signalled during the period's setup does not run the
    // query; the constructor calls Filtra once at its end.
    connect(Periodo, &TGrupoPeriodo::mudou, this, &TFrmCurvaABC::Filtra);
    connect(BtnMesAnt, &QPushButton::clicked, this, [this] { MudaMes(-1); });
    connect(BtnMesProx, &QPushButton::clicked, this, [this] { MudaMes(1); });
    connect(Btn6Meses, &QPushButton::clicked, this, [this] { UltimosMeses(6); });
    connect(Btn12Meses, &QPushButton::clicked, this, [this] { UltimosMeses(12); });
    connect(ImgAltDesc, &QPushButton::clicked, this, &TFrmCurvaABC::ChamaEnquadramento);
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmCurvaABC::BtnImprimirClick);
    // The export receives the model itself, so it works from the formatted cell texts and not from
    // the raw numbers.
    connect(BtnSalvaEmCSV, &QPushButton::clicked, this, [this] { Texto::GeraCSV(*m_modelo, m_p.Mensagens(), this); });
    Filtra();
}

TFrmCurvaABC::~TFrmCurvaABC() = default;

bool TFrmCurvaABC::Filtra()
{
    // On failure the grid, the chart and m_resultado all keep the previous result.
    if (!confereABC(m_p, EdtA, EdtB, EdtC))
        return false;
    m_p.Mensagens().Aguarde(s("Aguarde...."));
    // The conversions need no check of their own because confereABC has just accepted the same
    // texts.
    m_resultado = CurvaABC::Calcula(m_p, EdtA->text().toInt(), EdtB->text().toInt(), EdtC->text().toInt(), Periodo->Inicio(),
                                    Periodo->Fim());
    m_p.Mensagens().FimAguarde();
    m_modelo->removeRows(0, m_modelo->rowCount());
    auto* serie = new QLineSeries;
    for (const CurvaABC::TLinha& l : m_resultado.linhas) {
        QList<QStandardItem*> r;
        // Creates a cell and appends it to the row, so the order of the calls below is the order
        // of the columns. The cell is returned for further formatting.
        auto item = [&](const QString& t, bool bDireita = false) {
            auto* i = new QStandardItem(t);
            i->setBackground(corABC(l.sClassificacao));
            // The background is fixed and pale, so the text colour is fixed too; a light text from
            // a dark theme would be hard to read.
            i->setForeground(QColor(Qt::black));
            if (bDireita)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            r << i;
            return i;
        };
        // The call has already put the group cell in the row, which is why r.first() can receive
        // the bold font afterwards.
        QFont negrito = item(l.sClassificacao)->font();
        negrito.setBold(true);
        r.first()->setFont(negrito);
        item(Texto::FormatFloat(s("#0.00"), l.dPercentual), true);
        item(Texto::FormatFloat(s("#0.00"), l.dAcumulado), true);
        item(l.sDescricao);
        item(l.sCodAut);
        item(l.sCodFor);
        item(Texto::FormatFloat(s("#,##0.00"), l.dQtdVendido), true);
        item(Texto::FormatFloat(s("#,##0.00"), l.dVenda), true);
        item(Texto::FormatFloat(s("#,##0.00"), l.dQtdEst), true);
        // The model takes ownership of the cells.
        m_modelo->appendRow(r);
        // The horizontal position is the rank in the full curve. A product that is not shown
        // leaves a gap, for example from 4 to 6, and the points after it keep their true place.
        serie->append(l.iOrdem, l.dAcumulado);
    }
    QChart* c = DbChart1->chart();
    // The chart owns its series and deletes them here, so no pointer to an earlier series may be
    // kept.
    c->removeAllSeries();
    for (QAbstractAxis* eixo : c->axes())
        c->removeAxis(eixo);
    auto* area = new QAreaSeries(serie);
    area->setName(s("CURVA ABC"));
    area->setColor(Qt::blue);
    c->addSeries(area);
    // The default axes are built from the series already in the chart, so the area has to be added
    // first.
    c->createDefaultAxes();
    return true;
}

bool TFrmCurvaABC::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && (o == EdtA || o == EdtB || o == EdtC)) {
        ChamaEnquadramento();
        // Returning true consumes the double-click; other events continue to the base class.
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFrmCurvaABC::ChamaEnquadramento()
{
    TFrmEnquadramentoABC d(m_p, this);
    // The dialog starts from the current limits, and its edits are copied back only after it was
    // accepted, so the three change together.
    d.EdtA->setText(EdtA->text());
    d.EdtB->setText(EdtB->text());
    d.EdtC->setText(EdtC->text());
    if (d.exec() == QDialog::Accepted) {
        EdtA->setText(d.EdtA->text());
        EdtB->setText(d.EdtB->text());
        EdtC->setText(d.EdtC->text());
    }
    // Runs whatever the dialog's outcome, so the products are read again even with unchanged
    // limits.
    Filtra();
}

void TFrmCurvaABC::MudaMes(int iMeses)
{
    // QDate::addMonths keeps the day or takes the month's last one.
    const QDate de = Periodo->Inicio().addMonths(iMeses);
    // Both ends move separately: 1 to 31 March moved by 1 becomes 1 to 30 April.
    const QDate ate = Periodo->Fim().addMonths(iMeses);
    Periodo->Datapickfim->setDate(ate);
    Periodo->datapickini->setDate(de);
    // The list of months counts from 0 and QDate from 1.
    Periodo->CmbBoxMes->setCurrentIndex(de.month() - 1);
    Filtra();
}

void TFrmCurvaABC::UltimosMeses(int iMeses)
{
    // The last whole months before this one.
    const QDate hoje = m_p.DataServidor();
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    // On 10 May, 6 months give 1 November to 30 April: the current, incomplete month is left out.
    // The server's date decides, not the workstation's.
    Periodo->datapickini->setDate(primeiro.addMonths(-iMeses));
    Periodo->Datapickfim->setDate(primeiro.addDays(-1));
    Periodo->CmbBoxMes->setCurrentIndex(Periodo->Inicio().month() - 1);
    Filtra();
}

void TFrmCurvaABC::BtnImprimirClick()
{
    // The test looks at the stored rows, so a period without classified products stops here with a
    // notice.
    if (m_resultado.linhas.isEmpty()) {
        m_p.Mensagens().Aviso(s("Nenhum produto selecionado!"), kAviso);
        return;
    }
    TFrmDMCurvaABC dm(m_p);
    // The stored result is handed over instead of being calculated again, so the rows are those of
    // the grid. The limits and dates for the heading are read from the controls.
    dm.Dados = m_resultado;
    dm.sEnqA = EdtA->text();
    dm.sEnqB = EdtB->text();
    dm.sEnqC = EdtC->text();
    dm.sDatIni = Texto::DateToStr(Periodo->Inicio());
    dm.sDatFim = Texto::DateToStr(Periodo->Fim());
    // A false return with an empty error text is passed over silently; a message appears only when
    // there is a text to show.
    if (!dm.Imprimir(this) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
}

TFrmEnquadramentoABC::TFrmEnquadramentoABC(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmEnquadramentoABC"));
    setWindowTitle(s("ENQUADRAMENTO CURVA ABC"));
    // Removes the close button from the title bar; together with reject below, this leaves Ok as
    // the way out.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    auto* lay = new QGridLayout(this);
    auto edita = [&](const char* nome, const char* rotulo, int linha) {
        auto* e = nomeadoABC(new QLineEdit(this), nome);
        // Up to three digits and no sign can be typed. An empty field also satisfies the pattern
        // and is caught by the checks behind Ok.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(s("\\d{0,3}")), e));
        lay->addWidget(new QLabel(s(rotulo), this), linha, 0);
        lay->addWidget(e, linha, 1);
        return e;
    };
    EdtA = edita("EdtA", "A (%)", 0);
    EdtB = edita("EdtB", "B (%)", 1);
    EdtC = edita("EdtC", "C (%)", 2);
    cxButton1 = nomeadoABC(new QPushButton(s("Padrão do sistema"), this), "cxButton1");
    cxButton2 = nomeadoABC(new QPushButton(s("Ok"), this), "cxButton2");
    lay->addWidget(cxButton1, 3, 0);
    lay->addWidget(cxButton2, 3, 1);
    connect(cxButton1, &QPushButton::clicked, this, &TFrmEnquadramentoABC::cxButton1Click);
    connect(cxButton2, &QPushButton::clicked, this, &TFrmEnquadramentoABC::cxButton2Click);
}

bool TFrmEnquadramentoABC::cxButton2Click()
{
    // When a limit fails, the dialog stays open with the focus on that edit, so the caller never
    // copies limits that did not pass.
    if (!confereABC(m_p, EdtA, EdtB, EdtC))
        return false;
    accept();
    return true;
}

void TFrmEnquadramentoABC::cxButton1Click()
{
    // Only fills the edits; Ok is still needed to accept them.
    EdtA->setText(s("70"));
    EdtB->setText(s("20"));
    EdtC->setText(s("10"));
}

// QDialog sends Esc and a request to close the window here. The base method is not called, so the
// dialog stays open and just shows the notice.
void TFrmEnquadramentoABC::reject()
{
    m_p.Mensagens().Aviso(s("Necessário clicar em OK."), kAviso);
}
