// The financial charts over settled finance entries: the groups of account types by month with
// totals that are the bars' sums (checked against TAB_CONTAS itself), the shares by type, the
// pages' independence, the picture read back and the print's table by period.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "statistics/FrmDMImpEstatRecDesp.h"
#include "statistics/FrmGrafFinanceiro.h"
#include "statistics/GrafFinanceiro.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QImage>
#include <QPieSeries>
#include <QPieSlice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture object for each test, so each one starts from the same seven
// entries. Their amounts differ, so an entry counted in the wrong group or month changes a sum
// visibly.
class TFixtureGrafFinanceiro : public ::testing::Test {
protected:
    TTesteBanco b;
    // The window test never picks a year, so the entries must fall in the one the window opens on.
    int ano = QDate::currentDate().year();
    int chave = 0;
    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO PECAS MODELO'"));
        conta(1, "PAGO", 1, 1000);
        conta(1, "EM ABERTO", 1, 777); // never charted
        conta(9, "PAGO", 2, 200);      // an entry, not a receipt
        conta(2, "PAGO", 1, 1500);
        conta(10, "PAGO", 3, 50);      // an exit, not an expense
        conta(7, "PAGO", 8, 500);      // a transfer: only a slice without label
        // Shares August with the transfer of 500, so a transfer counted as an exit would make that
        // bar 750 instead of 250.
        conta(3, "PAGO", 8, 250);
    }
    // Inserts one entry on the 10th of the given month, with the value in reais; the key is raised
    // first, so keys run from 1.
    void conta(int tipo, const char* sta, int mes, double valor)
    {
        ++chave;
        b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_STA_TUS, CM_DAT_LANC, CM_VALOR_LAN) VALUES (?, ?, ?, ?, ?)"),
              {chave, tipo, s(sta), QDate(ano, mes, 10), valor});
    }
    // Writes a series as text, such as "JAN:1000 FEV:200". Only the months present in the series
    // appear, so comparing the text also proves that months without movement are left out.
    static QString barras(const GrafFinanceiro::TSerie& r)
    {
        QStringList l;
        for (const GrafFinanceiro::TMes& m : r.meses)
            l << m.sMes + s(":") + QString::number(m.total.Reais());
        return l.join(s(" "));
    }
    // Sums the paid entries straight from the table, without going through GrafFinanceiro, and
    // returns cents. The month range includes both ends, COALESCE turns an empty selection into 0,
    // and the rounding absorbs the double's error before the integer comparison. The types are
    // joined into the SQL text because one placeholder binds one value, not a list.
    qint64 razao(const QString& tipos, int m1, int m2)
    {
        return qRound64(100 * b.Valor(s("SELECT COALESCE(SUM(CM_VALOR_LAN), 0) FROM TAB_CONTAS WHERE CM_STA_TUS = 'PAGO' AND "
                                        "CM_COD_TIP_CTA IN (")
                                          + tipos + s(") AND EXTRACT(YEAR FROM CM_DAT_LANC) = ? AND EXTRACT(MONTH FROM CM_DAT_LANC) BETWEEN ? AND ?"),
                                      {ano, m1, m2})
                                .toDouble());
    }
};

} // namespace

TEST_F(TFixtureGrafFinanceiro, GruposPorMesEPeriodo)
{
    using GrafFinanceiro::TGrupo;
    // One selection asked in two ways: grupo and periodo go to the chart code, tipos and m1 to m2
    // to the SQL sum. Both must describe the same entries, so a new case has to keep them in step.
    struct TCaso {
        TGrupo grupo;
        int periodo;
        const char* barras;
        const char* tipos;
        int m1, m2;
    };
    // Period 0 is the whole year, 1 and 2 its halves, and 5 is March. The exits add up to 1500 +
    // 50 + 250 = 1800 over the year, 1550 in the first half and 250 in the second.
    const TCaso casos[] = {
        {TGrupo::Entradas, 0, "JAN:1000 FEV:200", "1, 9", 1, 12},
        {TGrupo::Saidas, 0, "JAN:1500 MAR:50 AGO:250", "2, 3, 4, 5, 10", 1, 12},
        {TGrupo::Receitas, 0, "JAN:1000", "1", 1, 12},
        {TGrupo::Despesas, 0, "JAN:1500 AGO:250", "2, 3, 4, 5", 1, 12},
        {TGrupo::Saidas, 1, "JAN:1500 MAR:50", "2, 3, 4, 5, 10", 1, 6},
        {TGrupo::Saidas, 2, "AGO:250", "2, 3, 4, 5, 10", 7, 12},
        {TGrupo::Saidas, 5, "MAR:50", "2, 3, 4, 5, 10", 3, 3},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(std::string(c.tipos) + " " + std::to_string(c.periodo));
        const GrafFinanceiro::TSerie r = GrafFinanceiro::Serie(*b.dm, c.grupo, ano, c.periodo);
        EXPECT_EQ(barras(r), s(c.barras));
        // The title's total is the ledger's own sum for the same selection.
        EXPECT_EQ(r.total.Centavos(), razao(s(c.tipos), c.m1, c.m2));
    }
    // Unlike the bars, the slices include the transfer of type 7, whose label is empty, hence
    // ":500" in the expected text. The order is part of the check and does not follow the amounts.
    const auto fatias = GrafFinanceiro::PorTipo(*b.dm, ano, 0);
    QStringList f;
    for (const GrafFinanceiro::TFatia& x : fatias)
        f << x.sRotulo + s(":") + QString::number(x.total.Reais());
    EXPECT_EQ(f.join(s(",")), s("RECEITAS:1000,DESP. FIXA:1500,DESP. VARIAVEL:250,:500,OUTRAS ENTRADAS:200,OUTRAS SAÍDAS:50"));
    EXPECT_EQ(GrafFinanceiro::TituloEntrXSai(TCentavos::DeCentavos(120000), TCentavos::DeCentavos(180000)),
              s("ENTRADAS X SAÍDAS - TOTAL ENTRADAS: 1.200,00  -  TOTAL SAÍDAS: 1.800,00"));
}

TEST_F(TFixtureGrafFinanceiro, JanelaPaginasImagemEImpressao)
{
    TFrmGrafFinanceiro j(*b.dm);
    // Reads the drawn chart back as "month:first set/second set". A chart without a bar series or
    // category axis gives an empty text, because the loop condition tests both pointers before
    // using them.
    auto serie = [](QChartView* v) {
        auto* sr = qobject_cast<QBarSeries*>(v->chart()->series().value(0));
        const auto* x = qobject_cast<QBarCategoryAxis*>(v->chart()->axes(Qt::Horizontal).value(0));
        QStringList r;
        for (int i = 0; sr && x && i < x->count(); ++i)
            r << x->at(i) + s(":") + QString::number(sr->barSets()[0]->at(i)) + s("/") + QString::number(sr->barSets()[1]->at(i));
        return r.join(s(" "));
    };
    // The constructor alone has already drawn the page. A month found on one side only still gets
    // a pair, with 0 on the other, as in "MAR:0/50".
    EXPECT_EQ(serie(j.EntrXSai.grafico), s("JAN:1000/1500 FEV:200/0 MAR:0/50 AGO:0/250"));
    EXPECT_EQ(j.EntrXSai.grafico->chart()->title(), s("ENTRADAS X SAÍDAS - TOTAL ENTRADAS: 1.200,00  -  TOTAL SAÍDAS: 1.800,00"));
    // "Março" on the second page changes that page alone.
    j.RecXDesp.mes->setCurrentIndex(5);
    // March holds only the exit of type 10, which is not an expense, so this page must end up
    // without bars and with both totals at 0,00.
    j.GraficoRecXDesp();
    EXPECT_EQ(serie(j.RecXDesp.grafico), s(""));
    EXPECT_EQ(j.RecXDesp.grafico->chart()->title(), s("RECEITAS X DESPESAS - TOTAL RECEITAS: 0,00  -  TOTAL DESPESAS: 0,00"));
    EXPECT_EQ(serie(j.EntrXSai.grafico), s("JAN:1000/1500 FEV:200/0 MAR:0/50 AGO:0/250"));
    auto* pizza = qobject_cast<QPieSeries*>(j.PorTipo.grafico->chart()->series().value(0));
    // Stops the test here when there is no pie, since the next lines use the pointer.
    ASSERT_TRUE(pizza);
    EXPECT_EQ(pizza->count(), 6);
    // The six paid types add up to 3500, and 1000 / 3500 = 28.57%, shown with one decimal.
    EXPECT_EQ(pizza->slices()[0]->label(), s("RECEITAS 28,6%"));
    EXPECT_EQ(j.PorTipo.grafico->chart()->title(), s("PORCENTAGEM E VALOR POR TIPO DE CONTA"));
    // Holds the picture and the PDFs; the directory is deleted when the test ends, so every file
    // must be read back before that.
    QTemporaryDir dir;
    ASSERT_TRUE(j.SalvaImagem(j.PorTipo, dir.filePath(s("pizza.bmp"))));
    EXPECT_FALSE(QImage(dir.filePath(s("pizza.bmp"))).isNull());
    // The returned path is checked as a readable image here and reused below as the picture in
    // each report.
    const QString arq = j.BtnImprimirClick(false);
    EXPECT_FALSE(QImage(arq).isNull());
    // The print's table by period: its layout, the months it writes and the year's balances.
    struct TCaso {
        int periodo;
        const char* layout;
        QStringList linhas, ausentes;
    };
    // January's balance is 1.000,00 - 1.500,00 = -500,00. A month without entries is still printed
    // for the full year, while the half-year and the single month must leave January out.
    const QList<TCaso> casos = {
        {0, "ImpEstatRecDesp", {QString::number(ano), s("Janeiro 1.000,00 1.500,00 -500,00"), s("Agosto 0,00 250,00 -250,00"),
                                s("Dezembro 0,00 0,00 0,00")}, {}},
        {2, "ImpEstatRecDesp2Sem", {s("Agosto 0,00 250,00 -250,00")}, {s("Janeiro")}},
        {5, "ImpEstatRecDespMes", {s("Março/") + QString::number(ano)}, {s("Janeiro"), s("Receitas R$")}},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.layout);
        TFrmDMImpEstatRecDesp m(*b.dm);
        m.sAno = QString::number(ano);
        m.iComboMes = c.periodo;
        m.sMes = GrafFinanceiro::Periodos().at(c.periodo);
        m.sCaminhoImagem = arq;
        // The table is built for the whole year in every case, so leaving out the other months is
        // up to the report, from iComboMes.
        m.meses = GrafFinanceiro::Tabela(*b.dm, ano);
        EXPECT_EQ(m.Layout(), s(c.layout));
        const QString pdf = dir.filePath(s("rd%1.pdf").arg(c.periodo));
        ASSERT_TRUE(m.GerarPDF(pdf)) << m.Erro().toStdString();
        const QString t = Pdf::Texto(pdf);
        for (const QString& l : c.linhas)
            EXPECT_TRUE(t.contains(l)) << l.toStdString() << "\n" << t.toStdString();
        for (const QString& l : c.ausentes)
            EXPECT_FALSE(t.contains(l)) << l.toStdString();
        // The chart must be embedded exactly once, whichever layout was chosen.
        EXPECT_EQ(Pdf::Imagens(pdf), 1);
    }
}
