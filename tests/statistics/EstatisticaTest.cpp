// The year's statistics of service orders and sales: the status boxes' rules, bars and totals
// of one selection against the table they count, the charts' series and titles, the picture
// saved and read back, and its print.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "statistics/Estatistica.h"
#include "statistics/FrmDMImpEstatistica.h"
#include "statistics/FrmEstatisticaOS.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Estatistica::TFiltro;

// One filter is carried through the whole test, so each step starts from the state the previous
// one left. The Alterna functions change the boxes, and Normaliza then repairs a selection that
// cannot stand; its result says whether the user must be told.
TEST(EstatisticaStatus, RegrasDasCaixas)
{
    TFiltro f;
    // Clearing "Todas" alone does not last.
    Estatistica::AlternaTodas(f);
    EXPECT_FALSE(f.bTodas);
    // False means a silent repair: the six boxes were still ticked, so "Todas" simply comes back.
    EXPECT_FALSE(Estatistica::Normaliza(f));
    EXPECT_TRUE(f.bTodas);
    // A cleared box clears "Todas" too.
    Estatistica::AlternaStatus(f, 4);
    EXPECT_FALSE(f.bTodas);
    // Each name carries its own "; ", the last one included, so the text ends with a separator.
    // Box 4, the one cleared, is the missing "Quitadas".
    EXPECT_EQ(Estatistica::TextoStatus(f), s("No Caixa; Em Aberto; Em Carteira; Faturadas; Canceladas; "));
    // Clearing every box: the last brings everything back, with the notice due.
    for (int i = 0; i < Estatistica::kStatus; ++i)
        if (f.status[i])
            Estatistica::AlternaStatus(f, i);
    EXPECT_TRUE(Estatistica::Normaliza(f));
    EXPECT_TRUE(f.bTodas);
    EXPECT_EQ(Estatistica::TextoStatus(f), s("Todas"));
    // Ticking "Todas" ticks the six.
    f.bTodas = false;
    // Set by hand to a single ticked box, so the count below shows that AlternaTodas fills in the
    // other five.
    f.status.fill(false);
    f.status[1] = true;
    Estatistica::AlternaTodas(f);
    EXPECT_EQ(std::count(f.status.begin(), f.status.end(), true), Estatistica::kStatus);
}

namespace {

// Orders and sales are inserted through os and venda, which share one counter for keys and
// document numbers. barras writes a result as "MAR:2 MAI:1", so a whole year is compared as one
// string.
class TFixtureEstatistica : public ::testing::Test {
protected:
    TTesteBanco b;
    int chave = 0;
    void SetUp() override { b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO PECAS MODELO'")); }
    void os(const char* tip, const char* sta, const QDate& ent, const QDate& sai, double val)
    {
        ++chave;
        // An invalid exit date is stored as a typed null, which is how a test describes an order
        // that has not left yet.
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_DAT_ENT, CM_DAT_SAI, CM_VAL_TOT) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {chave, s(tip), chave, s(sta), ent, sai.isValid() ? QVariant(sai) : QVariant(QMetaType(QMetaType::QDate)), val});
    }
    void venda(const char* tipo, const char* sta, const QDateTime& quando, double val)
    {
        ++chave;
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_DAT_VND, CM_VAL_TOT) VALUES (?, ?, ?, ?, ?, ?)"),
              {chave, chave, s(tipo), s(sta), quando, val});
    }
    static QString barras(const Estatistica::TResultado& r)
    {
        QStringList l;
        for (const Estatistica::TMes& m : r.meses)
            l << m.sMes + s(":") + QString::number(m.dTotal);
        return l.join(s(" "));
    }
};

} // namespace

TEST_F(TFixtureEstatistica, OrdensPorMesComUmaSelecao)
{
    os("OS", "QUITADA", {2017, 3, 5}, {2017, 3, 6}, 100);
    os("OS", "EM ABERTO", {2017, 3, 20}, {}, 50.5);
    os("OS", "CORRIGINDO", {2017, 5, 1}, {2017, 5, 2}, 1000);
    // Entered in 2016 and left in 2017: outside the year when counting by entry, in January when
    // counting by exit.
    os("OS", "QUITADA", {2016, 12, 20}, {2017, 1, 3}, 10);
    // Another document type; if it were counted, its 999 would show in March.
    os("OC", "QUITADA", {2017, 3, 1}, {2017, 3, 1}, 999);
    // ajusta changes a default filter for the year, and valor is in cents, so 115050 stands for
    // 100 + 50.50 + 1000.
    struct TCaso {
        const char* nome;
        std::function<void(TFiltro&)> ajusta;
        const char* barras;
        qint64 qtd, valor;
        int semSaida;
    };
    // The last case clears "Todas" but leaves the six boxes ticked. The CORRIGINDO order of 1000
    // then drops out, as no box stands for that status, leaving 150.50. By exit, the order without
    // a date is in neither bars nor totals and is told in semSaida.
    const TCaso casos[] = {
        {"quantidade por entrada", [](TFiltro&) {}, "MAR:2 MAI:1", 3, 115050, 0},
        {"valor por entrada", [](TFiltro& f) { f.bValor = true; }, "MAR:150.5 MAI:1000", 3, 115050, 0},
        // December's order left in January counts in January; an order without exit is told.
        {"por saida", [](TFiltro& f) { f.bSaida = true; }, "JAN:1 MAR:1 MAI:1", 3, 111000, 1},
        {"so quitadas", [](TFiltro& f) { f.bTodas = false; f.status.fill(false); f.status[4] = true; }, "MAR:1", 1, 10000, 0},
        {"sem corrigindo", [](TFiltro& f) { f.bTodas = false; }, "MAR:2", 2, 15050, 0},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TFiltro f;
        f.iAno = 2017;
        c.ajusta(f);
        const Estatistica::TResultado r = Estatistica::Calcula(*b.dm, f);
        EXPECT_EQ(barras(r), s(c.barras));
        EXPECT_EQ(r.iQtd, c.qtd);
        EXPECT_EQ(r.valor.Centavos(), c.valor);
        EXPECT_EQ(r.iSemSaida, c.semSaida);
        // The total is the sum of the bars.
        double soma = 0;
        for (const Estatistica::TMes& m : r.meses)
            soma += m.dTotal;
        // The result carries both count and value whichever the bars show, so the sum is compared
        // with the one bValor selects.
        EXPECT_DOUBLE_EQ(soma, f.bValor ? r.valor.Reais() : double(r.iQtd));
    }
    TFiltro f;
    f.iAno = 2017;
    f.bValor = true;
    EXPECT_EQ(Estatistica::Titulo(f, Estatistica::Calcula(*b.dm, f)), s("VALOR EM ORDENS DE SERVIÇO/MÊS - TOTAL: 1.150,50"));
    f.iAno = 2019;
    EXPECT_EQ(Estatistica::Titulo(f, Estatistica::Calcula(*b.dm, f)), s("VALOR EM ORDENS DE SERVIÇO/MÊS - TOTAL: 0,00"));
}

TEST_F(TFixtureEstatistica, VendasPorMes)
{
    // The last minute of the year must still count in December, while the sale at midnight on 1
    // January 2018 must not.
    venda("VENDA", "QUITADA", QDateTime(QDate(2017, 12, 31), QTime(23, 59)), 1234.5);
    venda("ORÇAMENTO", "QUITADA", QDateTime(QDate(2017, 12, 1), QTime(10, 0)), 10);
    venda("VENDA", "CAIXA", QDateTime(QDate(2018, 1, 1), QTime(0, 0)), 7);
    TFiltro f;
    f.doc = Estatistica::TDoc::Venda;
    f.iAno = 2017;
    f.bValor = true;
    const Estatistica::TResultado r = Estatistica::Calcula(*b.dm, f);
    EXPECT_EQ(barras(r), s("DEZ:1234.5"));
    // Sales titles are expected without a thousands point, 1234,50, where the orders' title has
    // 1.150,50.
    EXPECT_EQ(Estatistica::Titulo(f, r), s("VALOR EM VENDAS/MÊS - TOTAL: 1234,50"));
    f.bValor = false;
    // Only the filter changed: Titulo picks the count from the same result, with no new
    // calculation.
    EXPECT_EQ(Estatistica::Titulo(f, r), s("QUANTIDADE DE VENDAS/MÊS - TOTAL: 1"));
}

TEST_F(TFixtureEstatistica, JanelaGraficoImagemEImpressao)
{
    // No year is chosen in the window, so the orders are dated in the current one, and they are
    // inserted before it is built because its first chart is read straight away.
    const int ano = QDate::currentDate().year();
    os("OS", "QUITADA", {ano, 3, 5}, {ano, 3, 6}, 100);
    os("OS", "FATURADA", {ano, 5, 5}, {ano, 5, 6}, 40);
    os("OS", "FATURADA", {ano, 5, 7}, {ano, 5, 8}, 60);
    TFrmEstatisticaOS j(*b.dm);
    // Looks up the visible chart on every call, since changing the type swaps one chart for the
    // other. The loop condition tests both pointers because EXPECT_TRUE does not stop the lambda.
    auto serie = [&] {
        auto* sr = qobject_cast<QBarSeries*>(j.Visivel()->chart()->series().value(0));
        EXPECT_TRUE(sr);
        QStringList r;
        const auto* x = qobject_cast<QBarCategoryAxis*>(j.Visivel()->chart()->axes(Qt::Horizontal).value(0));
        for (int i = 0; sr && x && i < sr->barSets().first()->count(); ++i)
            r << x->at(i) + s(":") + QString::number(sr->barSets().first()->at(i));
        return r.join(s(" "));
    };
    EXPECT_EQ(j.Visivel(), j.DbGrafQtd);
    EXPECT_EQ(serie(), s("MAR:1 MAI:2"));
    EXPECT_EQ(j.Visivel()->chart()->title(), s("QUANTIDADE DE ORDENS DE SERVIÇO/MÊS - TOTAL: 3"));
    j.CmbTipo->setCurrentIndex(1);
    j.Filtra();
    EXPECT_EQ(j.Visivel(), j.DbGrafValor);
    // May joins 40 and 60, so both months show 100 although their counts were 1 and 2.
    EXPECT_EQ(serie(), s("MAR:100 MAI:100"));
    EXPECT_EQ(j.Visivel()->chart()->title(), s("VALOR EM ORDENS DE SERVIÇO/MÊS - TOTAL: 200,00"));
    // Only the invoiced ones: the bars and the title follow the same boxes.
    for (int i = 0; i < Estatistica::kStatus; ++i)
        if (i != 3)
            j.StatusMouseUp(i);
    EXPECT_FALSE(j.chkTodos->isChecked());
    // StatusMouseUp redraws by itself, with no call to Filtra. The March order is QUITADA and
    // disappears; the two FATURADA ones remain.
    EXPECT_EQ(serie(), s("MAI:100"));
    EXPECT_EQ(j.Visivel()->chart()->title(), s("VALOR EM ORDENS DE SERVIÇO/MÊS - TOTAL: 100,00"));
    // The last box cleared brings every box back, with the notice.
    j.StatusMouseUp(3);
    EXPECT_EQ(b.msg.Textos().last(), s("Necessário selecionar alguma opção de filtro."));
    EXPECT_TRUE(j.chkTodos->isChecked());
    QTemporaryDir dir;
    const QString bmp = dir.filePath(s("grafico.bmp"));
    // Despite its name, this handler writes the chart as a picture; loading it as a QImage shows
    // that the file can be decoded.
    ASSERT_TRUE(j.BtnSalvaEmCSVClick(bmp));
    const QImage img(bmp);
    EXPECT_FALSE(img.isNull());
    // The print's picture goes to GRAFICOS; the print carries the texts of the window.
    const QString arq = j.BtnImprimirClick(false);
    EXPECT_TRUE(arq.startsWith(b.inst.Caminho(s("GRAFICOS"))));
    EXPECT_FALSE(QImage(arq).isNull());
    TFrmDMImpEstatistica m(*b.dm);
    m.sAno = QString::number(ano);
    m.sTitulo = s("GRÁFICO DE ORDENS DE SERVIÇO");
    m.sTitulo2 = s("Ordens de Serviço:");
    m.sTipo = s("Total R$/Mês");
    m.sOS = s("Todas");
    // The print reads the picture from this path, so the file made by the print button must still
    // exist when GerarPDF runs.
    m.sCaminhoImagem = arq;
    const QString pdf = dir.filePath(s("est.pdf"));
    ASSERT_TRUE(m.GerarPDF(pdf)) << m.Erro().toStdString();
    const QString t = Pdf::Texto(pdf);
    qsizetype pos = 0;
    for (const QString& l : {s("AUTO PECAS MODELO"), s("GRÁFICO DE ORDENS DE SERVIÇO"), s("Ano:"), QString::number(ano), s("Total R$/Mês"),
                             s("Ordens de Serviço:"), s("Todas")}) {
        const qsizetype p = t.indexOf(l, pos);
        EXPECT_GE(p, 0) << l.toStdString() << "\n" << t.toStdString();
        if (p >= 0)
            pos = p;
    }
    // The text search cannot see the chart, so the embedded picture is counted separately.
    EXPECT_EQ(Pdf::Imagens(pdf), 1);
}
