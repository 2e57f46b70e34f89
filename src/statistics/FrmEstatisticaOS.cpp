/*
 * Shows a year's monthly totals as a bar chart and lets the user filter, restyle, save and print
 * it. User choices on the filter controls lead to Filtra, which copies them into m_filtro,
 * calculates, and redraws the chart for count or value. m_filtro is the state the rest relies on:
 * the check boxes are set from it, and Visivel, the styles and the print texts follow it. The two
 * window classes differ only in the document type given to the shared base and in their object
 * name.
 */
#include "statistics/FrmEstatisticaOS.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "statistics/FrmDMImpEstatistica.h"
#include "statistics/FrmSeriesGrafico.h"
#include "statistics/ImagemGrafico.h"
#include "ui/BotaoAjuda.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QTransform>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmEstatisticaOS);
REGISTRA_JANELA(TFrmEstatisticasVnd);

namespace {

// Returns the widget in its own type, so it can be created, named and stored in one expression.
template <class W>
W* nomeadoEstat(W* w, const QString& nome)
{
    w->setObjectName(nome);
    return w;
}

QChartView* graficoEstat(QWidget* pai, const char* nome)
{
    // The chart has no parent here; the QChartView built on it below takes ownership.
    auto* c = new QChart;
    c->legend()->hide();
    QFont f = c->titleFont();
    f.setBold(true);
    c->setTitleFont(f);
    c->setTitleBrush(QBrush(Qt::black));
    auto* v = nomeadoEstat(new QChartView(c, pai), QString::fromLatin1(nome));
    v->setRenderHint(QPainter::Antialiasing);
    return v;
}

} // namespace

TJanelaEstatistica::TJanelaEstatistica(TDMPrincipal& principal, QWidget* pai, Estatistica::TDoc doc) : QDialog(pai), m_p(principal)
{
    m_filtro.doc = doc;
    const bool bOS = doc == Estatistica::TDoc::OS;
    setWindowTitle(bOS ? s("ESTATÍSTICAS - ORDENS DE SERVIÇO") : s("ESTATÍSTICAS - VENDAS"));
    auto* lay = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* grpDoc = new QGroupBox(bOS ? s("ORDENS DE SERVIÇO") : s("VENDAS"), this);
    auto* ld = new QGridLayout(grpDoc);
    chkTodos = nomeadoEstat(new QCheckBox(s("Todas"), grpDoc), s("chkTodos"));
    ld->addWidget(chkTodos, 0, 0);
    // Indexed by status number, so the order must match Estatistica::Rotulo and kStatus must not
    // exceed these six names.
    static const char* const nomes[] = {"chkCaixa", "chkEmAberto", "ChkemCarteira", "chkFaturadas", "chkQuitada", "chkCanceladas"};
    for (int i = 0; i < Estatistica::kStatus; ++i) {
        status[i] = nomeadoEstat(new QCheckBox(Estatistica::Rotulo(i), grpDoc), QString::fromLatin1(nomes[i]));
        // The first cell belongs to chkTodos, so the boxes start one place later in rows of four:
        // i = 0 goes to row 0, column 1, and i = 3 to row 1, column 0.
        ld->addWidget(status[i], (i + 1) / 4, (i + 1) % 4);
        // clicked fires for the user only, so the setChecked calls in sincroniza do not come back
        // here.
        connect(status[i], &QCheckBox::clicked, this, [this, i] { StatusMouseUp(i); });
    }
    connect(chkTodos, &QCheckBox::clicked, this, &TJanelaEstatistica::chkTodosMouseUp);
    CmbAno = nomeadoEstat(new QComboBox(grpDoc), s("CmbAno"));
    ld->addWidget(new QLabel(s("Ano:"), grpDoc), 2, 0);
    ld->addWidget(CmbAno, 2, 1);
    topo->addWidget(grpDoc);

    auto* grpGraf = new QGroupBox(s("GRÁFICO"), this);
    auto* lg = new QGridLayout(grpGraf);
    CmbTipo = nomeadoEstat(new QComboBox(grpGraf), s("CmbTipo"));
    CmbTipo->addItems({s("Quantidade"), s("Valor")});
    lg->addWidget(new QLabel(s("Por:"), grpGraf), 0, 0);
    lg->addWidget(CmbTipo, 0, 1);
    // For sales Cmbbase stays null, and later uses have to test it.
    if (bOS) {
        Cmbbase = nomeadoEstat(new QComboBox(grpGraf), s("Cmbbase"));
        Cmbbase->addItems({s("Data de entrada"), s("Data de saída")});
        lg->addWidget(new QLabel(s("Com base na:"), grpGraf), 1, 0);
        lg->addWidget(Cmbbase, 1, 1);
    }
    cxButton1 = nomeadoEstat(new QPushButton(s("Configurações"), grpGraf), s("cxButton1"));
    lg->addWidget(cxButton1, 2, 0, 1, 2);
    auto barra = [&](const char* nome, const char* rotulo, int min, int max, int linha) {
        auto* b = nomeadoEstat(new QScrollBar(Qt::Horizontal, grpGraf), QString::fromLatin1(nome));
        b->setRange(min, max);
        // Range and value are set before the signal is connected. aplicaVisual reads all three
        // bars, and while the first is being made the other two are still null.
        b->setValue(max);
        lg->addWidget(new QLabel(s(rotulo), grpGraf), linha, 2);
        lg->addWidget(b, linha, 3);
        connect(b, &QScrollBar::valueChanged, this, &TJanelaEstatistica::aplicaVisual);
        return b;
    };
    ScrollBar1 = barra("ScrollBar1", "Girar", 270, 360, 0);
    ScrollBar2 = barra("ScrollBar2", "Inclinação", 270, 360, 1);
    ScrollBar3 = barra("ScrollBar3", "Aproximação", 15, 100, 2);
    topo->addWidget(grpGraf, 1);
    lay->addLayout(topo);

    // Filtra casts a chart's parent widget to QStackedWidget, so both charts must stay direct
    // children of this stack.
    auto* lugar = new QStackedWidget(this);
    DbGrafQtd = graficoEstat(lugar, "DbGrafQtd");
    DbGrafValor = graficoEstat(lugar, "DbGrafValor");
    lugar->addWidget(DbGrafQtd);
    lugar->addWidget(DbGrafValor);
    lay->addWidget(lugar, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    BtnImprimir = nomeadoEstat(new QPushButton(s("Imprimir"), this), s("BtnImprimir"));
    BtnSalvaEmCSV = nomeadoEstat(new QPushButton(s("Salvar imagem"), this), s("BtnSalvaEmCSV"));
    // Push buttons in a dialog are auto-default, so without this Enter in another field could
    // press one of them.
    for (QPushButton* b : {cxButton1, BtnImprimir, BtnSalvaEmCSV})
        b->setAutoDefault(false);
    rodape->addWidget(BtnImprimir);
    rodape->addWidget(BtnSalvaEmCSV);
    rodape->addWidget(CriaBotaoAjuda(m_p, this, {}));
    lay->addLayout(rodape);
    resize(1000, 680);

    // FormShow: the years 2000 to next year, this year chosen.
    const int ano = QDate::currentDate().year();
    for (int a = 2000; a <= ano + 1; ++a)
        CmbAno->addItem(QString::number(a));
    CmbAno->setCurrentText(QString::number(ano));
    sincroniza();
    // activated reports only a choice by the user, so filling the lists above starts no
    // calculation.
    connect(CmbAno, QOverload<int>::of(&QComboBox::activated), this, &TJanelaEstatistica::Filtra);
    connect(CmbTipo, QOverload<int>::of(&QComboBox::activated), this, &TJanelaEstatistica::Filtra);
    if (Cmbbase)
        connect(Cmbbase, QOverload<int>::of(&QComboBox::activated), this, &TJanelaEstatistica::Filtra);
    connect(BtnSalvaEmCSV, &QPushButton::clicked, this, [this] { BtnSalvaEmCSVClick(); });
    // The lambda drops the button's checked argument. Connected directly, that false would arrive
    // as bVisualiza and no preview would open.
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
    connect(cxButton1, &QPushButton::clicked, this, [this] {
        // The dialog is modal and deleted once closed; while open it can call redesenha through
        // the callback it was given.
        TFrmSeriesGrafico* d = CriaConfiguracoes();
        d->exec();
        delete d;
    });
    // Runs last, as it needs the lists, bars and charts to exist.
    Filtra();
}

TJanelaEstatistica::~TJanelaEstatistica() = default;

// Follows the last filtered state, not CmbTipo itself, so it changes only when Filtra runs.
QChartView* TJanelaEstatistica::Visivel() const { return m_filtro.bValor ? DbGrafValor : DbGrafQtd; }

void TJanelaEstatistica::sincroniza()
{
    chkTodos->setChecked(m_filtro.bTodas);
    for (int i = 0; i < Estatistica::kStatus; ++i)
        status[i]->setChecked(m_filtro.status[i]);
}

void TJanelaEstatistica::StatusMouseUp(int i)
{
    // The box already shows its click; the rule decides from the state before it.
    status[i]->setChecked(m_filtro.status[i]);
    // Only m_filtro is changed by the rule, which may touch more than box i; sincroniza then shows
    // the outcome on all boxes.
    Estatistica::AlternaStatus(m_filtro, i);
    sincroniza();
    Filtra();
}

void TJanelaEstatistica::chkTodosMouseUp()
{
    Estatistica::AlternaTodas(m_filtro);
    sincroniza();
    Filtra();
}

void TJanelaEstatistica::Filtra()
{
    // A true result means the selection could not be used as it was. The boxes are refreshed
    // before the message, and the calculation goes on with the adjusted filter.
    if (Estatistica::Normaliza(m_filtro)) {
        sincroniza();
        m_p.Mensagens().Informacao(s("Necessário selecionar alguma opção de filtro."), kAviso);
    }
    sincroniza();
    m_filtro.iAno = CmbAno->currentText().toInt();
    m_filtro.bValor = CmbTipo->currentIndex() == 1;
    // For sales Cmbbase is null, so this is false.
    m_filtro.bSaida = Cmbbase && Cmbbase->currentIndex() == 1;
    m_resultado = Estatistica::Calcula(m_p, m_filtro);
    QChartView* v = Visivel();
    static_cast<QStackedWidget*>(v->parentWidget())->setCurrentWidget(v);
    SeriesGrafico::TSerie barras;
    barras.sTitulo = m_filtro.bValor ? s("VALORES") : s("Ordens de serviço");
    barras.cor = Qt::blue;
    barras.bRotulos = m_filtro.bValor;
    // Each chart keeps its own data and styles, so switching between count and value leaves the
    // other's untouched.
    SeriesGrafico::TDados& d = m_filtro.bValor ? m_dadosValor : m_dadosQtd;
    d = {};
    for (const Estatistica::TMes& m : m_resultado.meses) {
        // Value and month name are added together, so position n in one list belongs to position n
        // in the other.
        barras.valores << m.dTotal;
        d.categorias << m.sMes;
    }
    d.series = {barras};
    d.sTitulo = Estatistica::Titulo(m_filtro, m_resultado);
    (m_filtro.bValor ? m_estilosValor : m_estilosQtd).Ajusta(d);
    // The styles were fitted to the new data just before, as redesenha applies them to it.
    redesenha();
    // The bars serve both charts but act on the visible one only, so a chart just switched to
    // still has its earlier look until this call.
    aplicaVisual();
    if (m_resultado.iSemSaida > 0)
        m_p.Mensagens().Informacao(s("Existem ") + QString::number(m_resultado.iSemSaida)
                                       + s(" Ordens de serviço sem data de saída, portanto não entraram na estatística."),
                                   kAviso);
}

// Draws from the stored data without calculating again, which lets the settings dialog use it for
// style changes.
void TJanelaEstatistica::redesenha()
{
    if (m_filtro.bValor)
        SeriesGrafico::Monta(*DbGrafValor->chart(), m_estilosValor.Aplica(m_dadosValor));
    else
        SeriesGrafico::Monta(*DbGrafQtd->chart(), m_estilosQtd.Aplica(m_dadosQtd));
}

TFrmSeriesGrafico* TJanelaEstatistica::CriaConfiguracoes()
{
    // Bound to the styles of the chart visible now. The caller has to delete the dialog, or it
    // lives as long as this window.
    return new TFrmSeriesGrafico(m_filtro.bValor ? m_estilosValor : m_estilosQtd, [this] { redesenha(); }, this);
}

void TJanelaEstatistica::aplicaVisual()
{
    ImagemGrafico::AplicaVisual(*Visivel(), ScrollBar1->value(), ScrollBar2->value(), ScrollBar3->value());
}

bool TJanelaEstatistica::BtnSalvaEmCSVClick(const QString& sArquivo)
{
    // Despite the method's name, what is saved is a picture of the chart.
    return ImagemGrafico::Salva(*Visivel(), sArquivo, m_p.Mensagens(), this);
}

QString TJanelaEstatistica::BtnImprimirClick(bool bVisualiza)
{
    // The picture is made even when bVisualiza is false, and its path is returned whether or not
    // the preview succeeds.
    const QString arq = ImagemGrafico::ParaImpressao(*Visivel());
    const bool bOS = m_filtro.doc == Estatistica::TDoc::OS;
    TFrmDMImpEstatistica dm(m_p);
    dm.sAno = CmbAno->currentText();
    dm.sTitulo = bOS ? s("GRÁFICO DE ORDENS DE SERVIÇO") : s("GRÁFICO DE VENDAS");
    dm.sTitulo2 = bOS ? s("Ordens de Serviço:") : s("Venda:");
    dm.sTipo = m_filtro.bValor ? s("Total R$/Mês") : s("Quantidade/Mês");
    dm.sCaminhoImagem = arq;
    dm.sOS = Estatistica::TextoStatus(m_filtro);
    // A false result without an error text ends quietly; only a real error text is shown.
    if (bVisualiza && !dm.Imprimir(this) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
    return arq;
}

TFrmEstatisticaOS::TFrmEstatisticaOS(TDMPrincipal& principal, QWidget* pai)
    : TJanelaEstatistica(principal, pai, Estatistica::TDoc::OS)
{
    // The base constructor has already built the window and run the first Filtra by now.
    setObjectName(s("FrmEstatisticaOS"));
}

TFrmEstatisticasVnd::TFrmEstatisticasVnd(TDMPrincipal& principal, QWidget* pai)
    : TJanelaEstatistica(principal, pai, Estatistica::TDoc::Venda)
{
    setObjectName(s("FrmEstatisticasVnd"));
}
