// The ABC curve: the limits' checks, the boundary product closest to each cumulative limit, the
// procedures CURVAABC and CLASSIFICACAO_ABC over real sales, the window's grid, chart and stored
// limits, and the print.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "statistics/CurvaABC.h"
#include "statistics/FrmCurvaABC.h"
#include "statistics/FrmDMCurvaABC.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QLineEdit>
#include <QLineSeries>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Works upwards from plain functions to the printed page. The first test needs no database; the
// others share a fixture whose ten sales add up to 100, so a sale's value is also its percentage.
// Calcula turns three limits and a period into boundaries and classified rows, which the window
// shows as grid and chart and the print module receives ready-made. The limits dialog is driven by
// calling its button handlers directly.
TEST(CurvaABCLimites, AvisosEFronteiras)
{
    struct TCaso {
        const char *a, *b, *c, *aviso;
    };
    // Several rows break more than one rule and so fix the order of the checks. 50/50/0 also has B
    // equal to A, yet the zero is reported; 60/25/30 adds up to 115, yet C against B is reported.
    // The sum is told for 60/30/20, which is 110 but otherwise in order.
    const TCaso casos[] = {
        {"70", "20", "10", ""},
        {"50", "30", "20", ""},
        {"50", "50", "0", "O valor do enquadramento C deve ser maior que zero."},
        {"40", "40", "20", "O valor do enquadramento B deve ser inferior ao valor de A."},
        {"60", "30", "20", "A soma do enquadramentos A, B e C deve ser 100."},
        {"60", "25", "30", "O valor do enquadramento C deve ser inferior ao valor de B."},
        {"0", "20", "10", "O valor do enquadramento A deve ser maior que zero."},
        {"x", "20", "10", "O valor do enquadramento A está incorreto."},
    };
    for (const TCaso& c : casos)
        EXPECT_EQ(CurvaABC::ConfereLimites(s(c.a), s(c.b), s(c.c)), s(c.aviso)) << c.a << "/" << c.b << "/" << c.c;
    QList<CurvaABC::TPonto> curva;
    int k = 0;
    // The points are numbered from 1, and Fronteira gives back that number, not a zero-based
    // index: 3 means the point at 68.
    for (double d : {30, 55, 68, 74, 85, 91, 95, 98, 99, 100})
        curva << CurvaABC::TPonto{++k, d};
    EXPECT_EQ(CurvaABC::Fronteira(curva, 70), 3); // 68: distance 2 beats 4
    EXPECT_EQ(CurvaABC::Fronteira(curva, 90), 6); // 91
    EXPECT_EQ(CurvaABC::Fronteira(curva, 100), 10);
    // A tie takes the earlier product.
    EXPECT_EQ(CurvaABC::Fronteira({{1, 60}, {2, 80}}, 70), 1);
    // An empty curve has no closest product; -1 cannot be mistaken for one, as the numbering
    // starts at 1.
    EXPECT_EQ(CurvaABC::Fronteira({}, 70), -1);
}

namespace {

class TFixtureCurvaABC : public ::testing::Test {
protected:
    TTesteBanco b;
    QDate dia;
    void SetUp() override
    {
        // Read once, so the sales and the periods passed to Calcula use the same day.
        dia = b.dm->DataServidor();
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO PECAS MODELO'"));
        // Sales values 30, 25, 13, 11, 6, 6, 4, 3, 1, 1 (total 100): cumulative 30, 55, 68, 79,
        // 85, 91, 95, 98, 99, 100.
        const double vendas[] = {30, 25, 13, 11, 6, 6, 4, 3, 1, 1};
        for (int k = 1; k <= 10; ++k) {
            // The code k is also the product's place in the curve, because the values never rise.
            // The name is padded to two digits: PRODUTO 01, PRODUTO 10.
            b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT, CM_COD_FOR) VALUES (?, ?, ?, ?)"),
                  {k, s("PRODUTO %1").arg(k, 2, 10, QLatin1Char('0')), s("L%1").arg(k), s("F%1").arg(k)});
            // One unit, none cancelled and a unit price equal to the total give the same value
            // whichever column is used. The 10:00 time means a period from dia to dia must take in
            // the whole day.
            b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
                    "CM_DAT_SAI) VALUES (?, 'MA', ?, 1, 0, ?, ?, ?)"),
                  {k, k, vendas[k - 1], vendas[k - 1], QDateTime(dia, QTime(10, 0))});
        }
        // A sale outside the period plays no part.
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
                "CM_DAT_SAI) VALUES (99, 'MA', 10, 1, 0, 500, 500, ?)"),
              {QDateTime(dia.addYears(-2), QTime(10, 0))});
    }
};

} // namespace

TEST_F(TFixtureCurvaABC, ProcedimentosEClassificacao)
{
    QStringList curva;
    QSqlQuery q(b.dm->DBAUTO());
    q.prepare(s("SELECT CODEST, PERCENTUAL, PERCENTUALACUM FROM CURVAABC(?, ?) ORDER BY ORDEM"));
    q.addBindValue(dia);
    q.addBindValue(dia);
    ASSERT_TRUE(q.exec());
    // Joining code and running percentage into one string lets a single comparison check figures,
    // order and number of rows.
    while (q.next())
        curva << q.value(0).toString() + s(":") + QString::number(q.value(2).toDouble());
    EXPECT_EQ(curva.join(s(" ")), s("1:30 2:55 3:68 4:79 5:85 6:91 7:95 8:98 9:99 10:100"));
    // The grid of CLASSIFICACAO_ABC for boundaries 3, 6 and 10, and for a C boundary before the end.
    auto grade = [&](int a, int bb, int c) {
        QSqlQuery g(b.dm->DBAUTO());
        g.prepare(s("SELECT CLASSIFICACAO FROM CLASSIFICACAO_ABC(?, ?, ?, ?, ?) ORDER BY ORDEM"));
        for (const QVariant& v : QVariantList{a, bb, c, dia, dia})
            g.addBindValue(v);
        // ASSERT_TRUE cannot be used here: it returns without a value, and this lambda returns a
        // QString.
        EXPECT_TRUE(g.exec());
        QString r;
        while (g.next())
            r += g.value(0).toString();
        return r;
    };
    EXPECT_EQ(grade(3, 6, 10), s("AAABBBCCCC"));
    // Product 1 is A, 2 is B, 3 to 8 are C, and the two past the C boundary come out as D.
    EXPECT_EQ(grade(1, 2, 8), s("ABCCCCCCDD"));
    const CurvaABC::TResultado r = CurvaABC::Calcula(*b.dm, 70, 20, 10, dia, dia);
    // The limits are added up before the search: 70, 90 and 100. The nearest cumulative values are
    // 68, 91 and 100, at products 3, 6 and 10.
    EXPECT_EQ(r.iA, 3);
    EXPECT_EQ(r.iB, 6);
    EXPECT_EQ(r.iC, 10);
    ASSERT_EQ(r.linhas.size(), 10);
    EXPECT_EQ(r.linhas[2].sClassificacao, s("A"));
    EXPECT_EQ(r.linhas[3].sClassificacao, s("B"));
    // No sales: no boundary, an empty list.
    const CurvaABC::TResultado vazio = CurvaABC::Calcula(*b.dm, 70, 20, 10, dia.addDays(1), dia.addDays(1));
    EXPECT_EQ(vazio.iA, -1);
    EXPECT_TRUE(vazio.linhas.isEmpty());
}

// A product sold and no longer registered keeps its place in the curve and its boundaries but is
// not listed: 50 more on top, cumulative 33,33 53,33 70 78,67 86 90 94 96,67 98,67 99,33 100.
TEST_F(TFixtureCurvaABC, ProdutoSemCadastroContaNaCurva)
{
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
            "CM_DAT_SAI) VALUES (11, 'MA', 11, 1, 0, 50, 50, ?)"),
          {QDateTime(dia, QTime(10, 0))});
    const CurvaABC::TResultado r = CurvaABC::Calcula(*b.dm, 70, 20, 10, dia, dia);
    // The boundary follows the product's code here, not its iOrdem: 70 is reached by product 2,
    // which is third in the curve.
    EXPECT_EQ(r.iA, 2);
    EXPECT_EQ(r.iB, 5);
    EXPECT_EQ(r.iC, 10);
    QStringList linhas;
    for (const CurvaABC::TLinha& l : r.linhas)
        linhas << s("%1%2:%3:%4").arg(l.sClassificacao).arg(l.iCodEst).arg(l.iOrdem).arg(l.dAcumulado);
    // An entry reads class, code, order and cumulative percentage: A2:3:70 is product 2, third in
    // the curve, at 70. Orders start at 2 because product 11 holds the first place.
    EXPECT_EQ(linhas.join(s(" ")), s("A1:2:53.33 A2:3:70 B3:4:78.67 B4:5:86 B5:6:90 C6:7:94 C7:8:96.67 C8:9:98.67 C9:10:99.33 "
                                     "C10:11:100"));
    EXPECT_EQ(r.linhas[0].sDescricao, s("PRODUTO 01"));
    EXPECT_EQ(r.linhas[0].dVenda, 30);
    // With C before the end the rows past it are left out.
    const CurvaABC::TResultado r2 = CurvaABC::Calcula(*b.dm, 60, 30, 5, dia, dia);
    // Calcula accepts limits that add up to 95. For C, 94 is 1 away and 96.67 is 1.67 away, so
    // product 6 closes the list.
    EXPECT_EQ(r2.iC, 6);
    ASSERT_EQ(r2.linhas.size(), 6);
    EXPECT_EQ(r2.linhas.last().sClassificacao, s("C"));
}

TEST_F(TFixtureCurvaABC, JanelaLimitesGraficoEImpressao)
{
    {
        // The inner scope destroys this window before a second one is opened on the same database
        // to read the limits back.
        TFrmCurvaABC j(*b.dm);
        EXPECT_EQ(j.EdtA->text(), s("70"));
        ASSERT_EQ(j.DbgridProd->model()->rowCount(), 10);
        EXPECT_EQ(j.DbgridProd->model()->index(3, 0).data().toString(), s("B"));
        EXPECT_EQ(j.DbgridProd->model()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(247, 253, 134));
        // value(0) gives null for a chart without series, and the cast passes it on, so the
        // assertion fails instead of the test crashing.
        auto* area = qobject_cast<QAreaSeries*>(j.DbChart1->chart()->series().value(0));
        ASSERT_TRUE(area);
        EXPECT_EQ(area->upperSeries()->count(), 10);
        EXPECT_DOUBLE_EQ(area->upperSeries()->at(9).y(), 100);
        // Bad limits keep the list as it was.
        j.EdtB->setText(s("80"));
        EXPECT_FALSE(j.Filtra());
        EXPECT_EQ(b.msg.ditas.last().texto, s("O valor do enquadramento B deve ser inferior ao valor de A."));
        EXPECT_EQ(j.DbgridProd->model()->rowCount(), 10);
        j.EdtA->setText(s("50"));
        j.EdtB->setText(s("30"));
        j.EdtC->setText(s("20"));
        ASSERT_TRUE(j.Filtra());
        EXPECT_EQ(j.Resultado().iA, 2); // 55 is 5 from 50, 30 is 20 from it
        // ">" moves a month, the day kept or the month's last.
        j.Periodo->datapickini->setDate(QDate(2024, 1, 1));
        j.Periodo->Datapickfim->setDate(QDate(2024, 1, 31));
        j.MudaMes(1);
        EXPECT_EQ(j.Periodo->Inicio(), QDate(2024, 2, 1));
        EXPECT_EQ(j.Periodo->Fim(), QDate(2024, 2, 29));
        // Emptied so that the notice read next comes from the print click.
        b.msg.ditas.clear();
        j.BtnImprimirClick();
        EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhum produto selecionado!"));
        j.show();
        j.close();
    }
    // The limits are kept for the next opening.
    TFrmCurvaABC j(*b.dm);
    EXPECT_EQ(j.EdtA->text(), s("50"));
    EXPECT_EQ(j.EdtC->text(), s("20"));
    TFrmDMCurvaABC m(*b.dm);
    // The module prints what it is given. These limits differ from the stored 50/30/20, so the
    // three texts below must be kept equal to the arguments here by hand.
    m.Dados = CurvaABC::Calcula(*b.dm, 70, 20, 10, dia, dia);
    m.sEnqA = s("70");
    m.sEnqB = s("20");
    m.sEnqC = s("10");
    m.sDatIni = m.sDatFim = dia.toString(s("dd/MM/yyyy"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(s("abc.pdf"));
    ASSERT_TRUE(m.GerarPDF(pdf)) << m.Erro().toStdString();
    const QString t = Pdf::Texto(pdf);
    // Searching from the last match checks the order of the texts as well as their presence. A
    // missing text leaves pos where it was, so the remaining ones are still looked for.
    qsizetype pos = 0;
    for (const QString& l : {s("AUTO PECAS MODELO"), s("CURVA ABC"), m.sDatIni, s("A 30,00 30,00 PRODUTO 01 L1 F1"), s("A 13,00 68,00 PRODUTO 03"),
                             s("B 11,00 79,00 PRODUTO 04"), s("C 1,00 100,00 PRODUTO 10"), s("Total em vendas R$: 100,00")}) {
        const qsizetype p = t.indexOf(l, pos);
        EXPECT_GE(p, 0) << l.toStdString() << "\n" << t.toStdString();
        if (p >= 0)
            pos = p;
    }
}

TEST_F(TFixtureCurvaABC, DialogoDosLimites)
{
    TFrmEnquadramentoABC d(*b.dm);
    d.EdtA->setText(s("60"));
    d.EdtB->setText(s("30"));
    d.EdtC->setText(s("20"));
    // 60, 30 and 20 make 110, so OK is refused; closing by reject is then answered with a notice
    // too.
    EXPECT_FALSE(d.cxButton2Click());
    EXPECT_EQ(b.msg.ditas.last().texto, s("A soma do enquadramentos A, B e C deve ser 100."));
    d.reject();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Necessário clicar em OK."));
    d.cxButton1Click();
    // Acceptance shows that cxButton1Click replaced more than A: 70 with the typed 30 and 20 would
    // make 120 and be refused again.
    EXPECT_TRUE(d.cxButton2Click());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.EdtA->text(), s("70"));
}
