// The charts' series styles: the chart drawn from its data through the styles (kinds, order,
// hidden series, colours, titles; a pie alone), the "Configurações" dialog acting on the chart at
// once, and the styles kept when the window draws the chart again for another period.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "statistics/FrmEstatisticaOS.h"
#include "statistics/FrmGrafFinanceiro.h"
#include "statistics/FrmSeriesGrafico.h"
#include "statistics/SeriesGrafico.h"
#include "support/Ambiente.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QPieSeries>
#include <QPushButton>
#include <QScatterSeries>

#include <gtest/gtest.h>
#include <memory>

using SeriesGrafico::TEstilo;

namespace {

// Sample of two bar series over the same three categories. ENTRADAS carries a colour, blue, while
// SAÍDAS has an empty one. The 0 for FEV in SAÍDAS makes the expected texts show that a zero stays
// as a bar value or point (1=0) and is not skipped.
SeriesGrafico::TDados tresMeses()
{
    SeriesGrafico::TDados d;
    d.sTitulo = s("TÍTULO");
    d.categorias = {s("JAN"), s("FEV"), s("MAR")};
    d.series = {{s("ENTRADAS"), {10, 20, 30}, TEstilo::Barra, Qt::blue, true}, {s("SAÍDAS"), {5, 0, 40}, TEstilo::Barra, {}, false}};
    return d;
}

// Each series as "kind:title:values", in the chart's order; bar sets one by one.
QString desenho(QChart& c)
{
    QStringList r;
    // Writes x=y pairs, where x is the category's position from 0, so 5, 0, 40 reads
    // "0=5,1=0,2=40".
    auto pontos = [](const QList<QPointF>& l) {
        QStringList v;
        for (const QPointF& p : l)
            v << QString::number(p.x()) + s("=") + QString::number(p.y());
        return v.join(s(","));
    };
    // A series of a kind not handled below adds nothing to the text, so it shows up as a missing
    // entry in the comparison.
    for (QAbstractSeries* sr : c.series()) {
        if (auto* b = qobject_cast<QBarSeries*>(sr)) {
            // Taking the sets one by one gives the same text whether two bar series share one
            // QBarSeries or have one each.
            for (QBarSet* set : b->barSets()) {
                QStringList v;
                for (int i = 0; i < set->count(); ++i)
                    v << QString::number(set->at(i));
                r << s("bar:") + set->label() + s(":") + v.join(s(","));
            }
        } else if (auto* a = qobject_cast<QAreaSeries*>(sr)) {
            r << s("area:") + a->name() + s(":") + pontos(a->upperSeries()->points());
        } else if (auto* p = qobject_cast<QScatterSeries*>(sr)) {
            r << s("points:") + p->name() + s(":") + pontos(p->points());
        } else if (auto* l = qobject_cast<QLineSeries*>(sr)) {
            r << s("line:") + l->name() + s(":") + pontos(l->points());
        } else if (auto* z = qobject_cast<QPieSeries*>(sr)) {
            // Only the number of slices is written, not their values.
            r << s("pie:") + z->name() + s(":") + QString::number(z->count());
        }
    }
    return r.join(s(" | "));
}

} // namespace

TEST(SeriesGrafico, EstilosDesenhamOGrafico)
{
    struct TCaso {
        const char* nome;
        std::function<void(SeriesGrafico::TEstilos&)> muda;
        const char* esperado;
    };
    // Indexes are positions in the current order. In the swap, Move(1, -1) lifts SAÍDAS to the top
    // and returns true; Move(0, -1) then has nowhere to go, returns false and leaves the order
    // alone. Hidden series do not count for the pie rule: with ENTRADAS hidden, one series is left
    // and the pie is drawn.
    const QList<TCaso> casos = {
        {"como vêm", [](auto&) {}, "bar:ENTRADAS:10,20,30 | bar:SAÍDAS:5,0,40"},
        {"a segunda em linha", [](auto& e) { e.DefineEstilo(1, TEstilo::Linha); },
         "bar:ENTRADAS:10,20,30 | line:SAÍDAS:0=5,1=0,2=40"},
        {"área e pontos", [](auto& e) { e.DefineEstilo(0, TEstilo::Area); e.DefineEstilo(1, TEstilo::Pontos); },
         "area:ENTRADAS:0=10,1=20,2=30 | points:SAÍDAS:0=5,1=0,2=40"},
        {"escondida e renomeada", [](auto& e) { e.DefineVisivel(0, false); e.DefineTitulo(1, s("GASTOS")); }, "bar:GASTOS:5,0,40"},
        {"ordem trocada", [](auto& e) { EXPECT_TRUE(e.Move(1, -1)); EXPECT_FALSE(e.Move(0, -1)); },
         "bar:SAÍDAS:5,0,40 | bar:ENTRADAS:10,20,30"},
        // A pie among two series is drawn as bars: a pie shows one series only.
        {"pizza entre duas", [](auto& e) { e.DefineEstilo(0, TEstilo::Pizza); }, "bar:ENTRADAS:10,20,30 | bar:SAÍDAS:5,0,40"},
        {"só uma, em pizza", [](auto& e) { e.DefineVisivel(0, false); e.DefineEstilo(1, TEstilo::Pizza); }, "pie:SAÍDAS:3"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        const SeriesGrafico::TDados d = tresMeses();
        SeriesGrafico::TEstilos e;
        // Ajusta comes first because it fits the styles to the series of the data, and muda then
        // addresses those series by index.
        e.Ajusta(d);
        c.muda(e);
        QChart g;
        SeriesGrafico::Monta(g, e.Aplica(d));
        EXPECT_EQ(desenho(g), s(c.esperado));
        EXPECT_EQ(g.title(), s("TÍTULO"));
        // A pie has no axes, so it skips this block. An empty chart gives a null series here,
        // enters the block and fails at the assertion on the axis.
        if (!qobject_cast<QPieSeries*>(g.series().value(0))) {
            auto* x = qobject_cast<QBarCategoryAxis*>(g.axes(Qt::Horizontal).value(0));
            ASSERT_TRUE(x);
            EXPECT_EQ(x->categories(), d.categorias);
            for (QAbstractSeries* sr : g.series())
                EXPECT_EQ(sr->attachedAxes().size(), 2);
        }
    }
    // The same series again keep their styles; other series start afresh.
    SeriesGrafico::TEstilos e;
    SeriesGrafico::TDados d = tresMeses();
    e.Ajusta(d);
    e.DefineCor(0, Qt::red);
    // New values under the same titles count as the same series, so the red survives. Renaming
    // just the second series below resets the first one too, back to the blue of the data.
    d.series[0].valores = {1, 2, 3};
    e.Ajusta(d);
    EXPECT_EQ(e.Aplica(d).series.at(0).cor, QColor(Qt::red));
    d.series[1].sTitulo = s("OUTRA");
    e.Ajusta(d);
    EXPECT_EQ(e.Aplica(d).series.at(0).cor, QColor(Qt::blue));
}

TEST(SeriesGrafico, DialogoPizzaSoComUmaSerie)
{
    SeriesGrafico::TDados d = tresMeses();
    SeriesGrafico::TEstilos duas;
    duas.Ajusta(d);
    // The second argument is the callback for changes; it does nothing here, as there is no chart
    // to redraw.
    TFrmSeriesGrafico a(duas, [] {});
    EXPECT_EQ(a.CmbEstilo->count(), 4);
    EXPECT_EQ(a.Lista->count(), 2);
    d.series.removeLast();
    SeriesGrafico::TEstilos uma;
    uma.Ajusta(d);
    TFrmSeriesGrafico b(uma, [] {});
    EXPECT_EQ(b.CmbEstilo->count(), 5);
    EXPECT_EQ(b.CmbEstilo->itemText(4), s("Pie"));
}

namespace {

class TFixtureSeries : public ::testing::Test {
protected:
    TTesteBanco b;
    // The entries fall in the current year because the tests choose no year in the windows and
    // rely on what they open with.
    int ano = QDate::currentDate().year();
    void SetUp() override
    {
        int k = 0;
        for (auto [tipo, mes, valor] : {std::tuple{1, 1, 1000.0}, {2, 1, 1500.0}, {1, 3, 300.0}})
            b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_STA_TUS, CM_DAT_LANC, CM_VALOR_LAN) VALUES (?, ?, 'PAGO', ?, ?)"),
                  {++k, tipo, QDate(ano, mes, 10), valor});
    }
};

} // namespace

// Every change in the dialog is on the chart at once, and a new period keeps them.
TEST_F(TFixtureSeries, FinanceiroConfiguracoesAgemEFicam)
{
    TFrmGrafFinanceiro j(*b.dm);
    ASSERT_TRUE(j.EntrXSai.configuracoes->isEnabled());
    // This reference is kept through the redraws below, so the window has to refill the same
    // QChart and not replace it.
    QChart& g = *j.EntrXSai.grafico->chart();
    // January and March have entries and February has none, so there are two categories, not
    // three. SAÍDAS has nothing in March and gets 0 there.
    EXPECT_EQ(desenho(g), s("bar:ENTRADAS:1000,300 | bar:SAÍDAS:1500,0"));
    std::unique_ptr<TFrmSeriesGrafico> d(j.CriaConfiguracoes(j.EntrXSai));
    d->Lista->setCurrentRow(1);
    d->CmbEstilo->setCurrentIndex(1);
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the test emits
    // it by hand. The same holds for textEdited after setText.
    emit d->CmbEstilo->activated(1);
    EXPECT_EQ(desenho(g), s("bar:ENTRADAS:1000,300 | line:SAÍDAS:0=1500,1=0"));
    d->EscolheCor(Qt::green);
    EXPECT_EQ(qobject_cast<QLineSeries*>(g.series().value(1))->color(), QColor(Qt::green));
    d->EdtTitulo->setText(s("PAGAMENTOS"));
    emit d->EdtTitulo->textEdited(s("PAGAMENTOS"));
    EXPECT_EQ(d->Lista->item(1)->text(), s("PAGAMENTOS"));
    d->Move(-1);
    // The selection follows the moved series, so row 0 is now PAGAMENTOS and row 1 is ENTRADAS.
    EXPECT_EQ(d->Lista->currentRow(), 0);
    EXPECT_EQ(desenho(g), s("line:PAGAMENTOS:0=1500,1=0 | bar:ENTRADAS:1000,300"));
    d->Lista->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(desenho(g), s("line:PAGAMENTOS:0=1500,1=0"));
    // The dialog is gone before the redraw, which proves that the styles live in the window and
    // not in the dialog.
    d.reset();
    // Only January now: the styles stay, the other page is untouched.
    j.EntrXSai.mes->setCurrentIndex(3);
    j.GraficoEntrXSai();
    // The position, line style, new title and hidden ENTRADAS all survive; just the March point
    // drops out.
    EXPECT_EQ(desenho(g), s("line:PAGAMENTOS:0=1500"));
    EXPECT_EQ(desenho(*j.RecXDesp.grafico->chart()), s("bar:RECEITAS:1000,300 | bar:DESPESAS:1500,0"));
    // The pie page may become bars and back.
    std::unique_ptr<TFrmSeriesGrafico> p(j.CriaConfiguracoes(j.PorTipo));
    ASSERT_EQ(p->CmbEstilo->count(), 5);
    p->CmbEstilo->setCurrentIndex(0);
    emit p->CmbEstilo->activated(0);
    EXPECT_TRUE(desenho(*j.PorTipo.grafico->chart()).startsWith(s("bar:POR TIPO:"))) << desenho(*j.PorTipo.grafico->chart()).toStdString();
}

TEST_F(TFixtureSeries, EstatisticaConfiguracoesNoGraficoVisivel)
{
    TFrmEstatisticaOS j(*b.dm);
    ASSERT_TRUE(j.cxButton1->isEnabled());
    std::unique_ptr<TFrmSeriesGrafico> d(j.CriaConfiguracoes());
    // Index 3 is the points style, as the text expected below shows.
    d->CmbEstilo->setCurrentIndex(3);
    emit d->CmbEstilo->activated(3);
    EXPECT_TRUE(desenho(*j.DbGrafQtd->chart()).startsWith(s("points:Ordens de serviço:"))) << desenho(*j.DbGrafQtd->chart()).toStdString();
    d.reset();
    // Filtra draws the chart again from the database, and the points style has to outlive that.
    j.Filtra();
    EXPECT_TRUE(desenho(*j.DbGrafQtd->chart()).startsWith(s("points:"))) << desenho(*j.DbGrafQtd->chart()).toStdString();
    // The value chart has styles of its own.
    j.CmbTipo->setCurrentIndex(1);
    j.Filtra();
    EXPECT_TRUE(desenho(*j.DbGrafValor->chart()).startsWith(s("bar:VALORES:"))) << desenho(*j.DbGrafValor->chart()).toStdString();
}
