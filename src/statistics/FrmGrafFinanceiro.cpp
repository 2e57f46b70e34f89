/*
 * Builds a dialog of three chart pages and redraws a page whenever its year or period is picked. A
 * page's data goes from GrafFinanceiro into a SeriesGrafico::TDados, and desenha keeps it in the
 * TPagina together with the user's styles before building the chart. Keeping it there lets the
 * settings dialog redraw without another query. The scroll bars act on the view alone. The
 * constructor must build all three pages before the first draw, because drawing reads the combo
 * boxes and the chart that montaPagina creates.
 */
#include "statistics/FrmGrafFinanceiro.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Instalacao.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "statistics/Estatistica.h"
#include "statistics/FrmDMImpEstatRecDesp.h"
#include "statistics/FrmSeriesGrafico.h"
#include "statistics/GrafFinanceiro.h"
#include "statistics/ImagemGrafico.h"
#include "ui/BotaoAjuda.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmGrafFinanceiro);

namespace {

// Returns the widget it was given, so that creating, naming and storing it fit in one expression.
template <class W>
W* nomeadoGraf(W* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

// Two bar series over the months either of them has.
SeriesGrafico::TDados barrasGraf(const QString& sTitulo, const QString& n1, const GrafFinanceiro::TSerie& s1, const QString& n2,
                                 const GrafFinanceiro::TSerie& s2)
{
    // Union of both series' months, sorted afterwards because it is gathered series by series:
    // months 1 and 3 in the first and 2 and 3 in the second give 1, 3, 2 and then 1, 2, 3.
    QList<int> meses;
    for (const auto* serie : {&s1, &s2})
        for (const GrafFinanceiro::TMes& m : serie->meses)
            if (!meses.contains(m.iMes))
                meses << m.iMes;
    std::sort(meses.begin(), meses.end());
    SeriesGrafico::TDados d;
    d.sTitulo = sTitulo;
    d.series.resize(2);
    d.series[0].sTitulo = n1;
    d.series[0].cor = Qt::blue;
    d.series[1].sTitulo = n2;
    for (int mes : meses) {
        d.categorias << Estatistica::Mes(mes);
        for (auto [k, serie] : {std::pair{0, &s1}, std::pair{1, &s2}}) {
            // A month the series lacks stays at 0 instead of being skipped, so each series has one
            // value per category and the bars stay under their month. With months 1, 3 against 2,
            // 3, the second series gets 0 for month 1 and the first gets 0 for month 2.
            double v = 0;
            for (const GrafFinanceiro::TMes& m : serie->meses)
                if (m.iMes == mes)
                    v = m.total.Reais();
            d.series[k].valores << v;
        }
    }
    for (SeriesGrafico::TSerie& sr : d.series)
        sr.bRotulos = true;
    return d;
}

} // namespace

TFrmGrafFinanceiro::TFrmGrafFinanceiro(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmGrafFinanceiro"));
    setWindowTitle(s("GRÁFICOS - FINANCEIRO"));
    auto* lay = new QVBoxLayout(this);
    PageControl1 = nomeadoGraf(new QTabWidget(this), "PageControl1");
    // The order of these names is fixed by montaPagina: year, period, settings, the three scroll
    // bars, save, chart.
    static const char* const nEntr[8] = {"CmbAno", "cmbMes", "cxButton1", "ScrollBar1", "ScrollBar2", "ScrollBar3", "BtnSalvaEmCSV",
                                         "DbGrafValor"};
    static const char* const nRec[8] = {"CmbAnoRecDesp", "CmbMesRecDesp", "cxButton4", "ScrollBar7", "ScrollBar8", "ScrollBar9",
                                        "cxButton5", "DbGrafRecDesp"};
    static const char* const nTipo[8] = {"CmbAnoPorc", "cmbMesPorc", "cxButton2", "ScrollBar4", "ScrollBar5", "ScrollBar6", "cxButton3",
                                         "DbGrafPorTipo"};
    QWidget* pEntr = montaPagina(EntrXSai, nEntr);
    BtnImprimir = nomeadoGraf(new QPushButton(s("Imprimir"), pEntr), "BtnImprimir");
    BtnImprimir->setAutoDefault(false);
    // The cast relies on montaPagina giving the page a QGridLayout. Column 8 is the last of the
    // nine the chart spans.
    static_cast<QGridLayout*>(pEntr->layout())->addWidget(BtnImprimir, 0, 8);
    PageControl1->addTab(pEntr, s("ENTRADAS x SAÍDAS"));
    PageControl1->addTab(montaPagina(RecXDesp, nRec), s("RECEITAS X DESPESAS"));
    PageControl1->addTab(montaPagina(PorTipo, nTipo), s("POR TIPO"));
    lay->addWidget(PageControl1, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(CriaBotaoAjuda(m_p, this, {}));
    lay->addLayout(rodape);
    resize(1000, 700);

    // The first draw fills each page's data before the settings buttons are connected, so their
    // dialogs have something to redraw.
    GraficoRecXDesp();
    GraficoEntrXSai();
    GraficoPorTipo();
    // activated fires when the user picks an item, even the same one again, and not when code sets
    // the index; picking the current year again therefore reloads the page.
    for (QComboBox* c : {EntrXSai.ano, EntrXSai.mes})
        connect(c, QOverload<int>::of(&QComboBox::activated), this, &TFrmGrafFinanceiro::GraficoEntrXSai);
    for (QComboBox* c : {RecXDesp.ano, RecXDesp.mes})
        connect(c, QOverload<int>::of(&QComboBox::activated), this, &TFrmGrafFinanceiro::GraficoRecXDesp);
    for (QComboBox* c : {PorTipo.ano, PorTipo.mes})
        connect(c, QOverload<int>::of(&QComboBox::activated), this, &TFrmGrafFinanceiro::GraficoPorTipo);
    // The captured pointers are to members of this dialog, so they stay valid as long as the
    // connections do.
    for (TPagina* pg : {&EntrXSai, &RecXDesp, &PorTipo}) {
        connect(pg->salvar, &QPushButton::clicked, this, [this, pg] { SalvaImagem(*pg); });
        connect(pg->configuracoes, &QPushButton::clicked, this, [this, pg] {
            TFrmSeriesGrafico* d = CriaConfiguracoes(*pg);
            d->exec();
            // The settings dialog is a child of this window and would otherwise stay in memory
            // until the window closes, one more for each click.
            delete d;
        });
        for (QScrollBar* b : {pg->girar, pg->inclinacao, pg->aproximacao})
            connect(b, &QScrollBar::valueChanged, this, [this, pg] { aplicaVisual(*pg); });
    }
    // The lambda drops the signal's checked flag. Connected directly, its false would arrive as
    // bVisualiza and suppress the preview.
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
}

TFrmGrafFinanceiro::~TFrmGrafFinanceiro() = default;

// Creates one page's widgets and stores them in pg, which does not own them: Qt's parent chain
// does. Nothing is connected or drawn here.
QWidget* TFrmGrafFinanceiro::montaPagina(TPagina& pg, const char* const nomes[8])
{
    auto* w = new QWidget(this);
    auto* l = new QGridLayout(w);
    pg.ano = nomeadoGraf(new QComboBox(w), nomes[0]);
    const int ano = QDate::currentDate().year();
    // The list runs from 2000 to next year, so in 2024 it ends at 2025; the current year is then
    // selected.
    for (int a = 2000; a <= ano + 1; ++a)
        pg.ano->addItem(QString::number(a));
    pg.ano->setCurrentText(QString::number(ano));
    pg.mes = nomeadoGraf(new QComboBox(w), nomes[1]);
    // The position in this list is the period number the queries receive, so its order matters.
    pg.mes->addItems(GrafFinanceiro::Periodos());
    pg.configuracoes = nomeadoGraf(new QPushButton(s("Configurações"), w), nomes[2]);
    auto barra = [&](const char* nome, int min, int max) {
        auto* b = nomeadoGraf(new QScrollBar(Qt::Horizontal, w), nome);
        // The range has to come before the value: a new scroll bar goes from 0 to 99, so setting
        // 360 first would be cut to 99 and then raised to 270, the wrong end.
        b->setRange(min, max);
        b->setValue(max);
        return b;
    };
    pg.girar = barra(nomes[3], 270, 360);
    pg.inclinacao = barra(nomes[4], 270, 360);
    pg.aproximacao = barra(nomes[5], 15, 100);
    pg.salvar = nomeadoGraf(new QPushButton(s("Salvar imagem"), w), nomes[6]);
    // Push buttons in a QDialog are auto-default, and Enter in another control could press one of
    // them.
    for (QPushButton* b : {pg.configuracoes, pg.salvar})
        b->setAutoDefault(false);
    auto* c = new QChart;
    QFont f = c->titleFont();
    f.setBold(true);
    c->setTitleFont(f);
    c->setTitleBrush(QBrush(Qt::black));
    // The view takes ownership of the chart.
    pg.grafico = nomeadoGraf(new QChartView(c, w), nomes[7]);
    pg.grafico->setRenderHint(QPainter::Antialiasing);
    l->addWidget(new QLabel(s("Ano"), w), 0, 0);
    l->addWidget(pg.ano, 0, 1);
    l->addWidget(new QLabel(s("Mês"), w), 0, 2);
    l->addWidget(pg.mes, 0, 3);
    l->addWidget(pg.configuracoes, 0, 4);
    l->addWidget(pg.salvar, 0, 5);
    l->addWidget(new QLabel(s("Girar"), w), 1, 0);
    l->addWidget(pg.girar, 1, 1);
    l->addWidget(new QLabel(s("Inclinação"), w), 1, 2);
    l->addWidget(pg.inclinacao, 1, 3);
    l->addWidget(new QLabel(s("Aproximação"), w), 1, 4);
    l->addWidget(pg.aproximacao, 1, 5);
    l->addWidget(pg.grafico, 2, 0, 1, 9);
    l->setRowStretch(2, 1);
    return w;
}

void TFrmGrafFinanceiro::aplicaVisual(const TPagina& pg)
{
    ImagemGrafico::AplicaVisual(*pg.grafico, pg.girar->value(), pg.inclinacao->value(), pg.aproximacao->value());
}

// Both series are read for the same year and period, and their totals go into the title.
void TFrmGrafFinanceiro::GraficoEntrXSai()
{
    using GrafFinanceiro::TGrupo;
    const int ano = EntrXSai.ano->currentText().toInt(), periodo = EntrXSai.mes->currentIndex();
    const GrafFinanceiro::TSerie e = GrafFinanceiro::Serie(m_p, TGrupo::Entradas, ano, periodo);
    const GrafFinanceiro::TSerie sa = GrafFinanceiro::Serie(m_p, TGrupo::Saidas, ano, periodo);
    desenha(EntrXSai, barrasGraf(GrafFinanceiro::TituloEntrXSai(e.total, sa.total), s("ENTRADAS"), e, s("SAÍDAS"), sa));
}

void TFrmGrafFinanceiro::GraficoRecXDesp()
{
    using GrafFinanceiro::TGrupo;
    const int ano = RecXDesp.ano->currentText().toInt(), periodo = RecXDesp.mes->currentIndex();
    const GrafFinanceiro::TSerie r = GrafFinanceiro::Serie(m_p, TGrupo::Receitas, ano, periodo);
    const GrafFinanceiro::TSerie d = GrafFinanceiro::Serie(m_p, TGrupo::Despesas, ano, periodo);
    desenha(RecXDesp, barrasGraf(GrafFinanceiro::TituloRecXDesp(r.total, d.total), s("RECEITAS"), r, s("DESPESAS"), d));
}

void TFrmGrafFinanceiro::GraficoPorTipo()
{
    const QList<GrafFinanceiro::TFatia> fatias =
        GrafFinanceiro::PorTipo(m_p, PorTipo.ano->currentText().toInt(), PorTipo.mes->currentIndex());
    // The whole is summed first because each slice's label needs its share of it.
    TCentavos soma;
    for (const GrafFinanceiro::TFatia& f : fatias)
        soma += f.total;
    SeriesGrafico::TDados d;
    d.sTitulo = s("PORCENTAGEM E VALOR POR TIPO DE CONTA");
    d.series.resize(1);
    d.series[0].sTitulo = s("POR TIPO");
    d.series[0].estilo = SeriesGrafico::TEstilo::Pizza;
    for (const GrafFinanceiro::TFatia& f : fatias) {
        // Slices of 30,00 and 10,00 are 3000 and 1000 cents of 4000, so 75 and 25 percent. A zero
        // sum, as when entries cancel out, gives 0 instead of a division by zero.
        const double pct = soma.Centavos() != 0 ? 100.0 * double(f.total.Centavos()) / double(soma.Centavos()) : 0;
        // Category, label and value are appended together, since they are matched by position.
        d.categorias << f.sRotulo;
        d.rotulosFatias << f.sRotulo + s(" ") + Texto::FormatFloat(s("0.0"), pct) + s("%");
        d.series[0].valores << f.total.Reais();
    }
    desenha(PorTipo, d);
}

void TFrmGrafFinanceiro::desenha(TPagina& pg, SeriesGrafico::TDados dados)
{
    // The data is stored first because the next two calls read it from the page: the styles are
    // fitted to the new series and only then applied.
    pg.dados = std::move(dados);
    pg.estilos.Ajusta(pg.dados);
    SeriesGrafico::Monta(*pg.grafico->chart(), pg.estilos.Aplica(pg.dados));
}

// The caller owns the dialog. It works on the page's own styles, and its callback rebuilds the
// chart from the data already loaded, so pg must outlive it.
TFrmSeriesGrafico* TFrmGrafFinanceiro::CriaConfiguracoes(TPagina& pg)
{
    return new TFrmSeriesGrafico(pg.estilos, [this, &pg] { SeriesGrafico::Monta(*pg.grafico->chart(), pg.estilos.Aplica(pg.dados)); }, this);
}

bool TFrmGrafFinanceiro::SalvaImagem(const TPagina& pg, const QString& sArquivo)
{
    return ImagemGrafico::Salva(*pg.grafico, sArquivo, m_p.Mensagens(), this);
}

QString TFrmGrafFinanceiro::BtnImprimirClick(bool bVisualiza)
{
    // The picture shows the first page as it stands, with its chosen period, while the table below
    // is asked for the whole year.
    const QString arq = ImagemGrafico::ParaImpressao(*EntrXSai.grafico);
    TFrmDMImpEstatRecDesp dm(m_p);
    dm.sAno = EntrXSai.ano->currentText();
    dm.sMes = EntrXSai.mes->currentText();
    dm.iComboMes = EntrXSai.mes->currentIndex();
    dm.sCaminhoImagem = arq;
    dm.meses = GrafFinanceiro::Tabela(m_p, dm.sAno.toInt());
    // With bVisualiza false the report is filled but not run, and the path is still returned. A
    // run that fails without an error text ends silently.
    if (bVisualiza && !dm.Imprimir(this) && !dm.Erro().isEmpty())
        m_p.Mensagens().Erro(dm.Erro());
    return arq;
}
