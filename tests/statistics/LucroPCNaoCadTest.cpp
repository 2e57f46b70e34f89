// The profit of parts outside the register: which lines list (no product key, the order's exit
// date or the sale's day in the period, the cost-0 option), totals that are the lines' sums, the
// window's guard and the print.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "statistics/FrmDMImpLucroPcNaoCad.h"
#include "statistics/FrmLucroPCNaoCad.h"
#include "statistics/LucroPCNaoCad.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds two orders and one counter sale around the period, from the first of the month to the
// server's date, with lines that must count beside lines that must not.
class TFixtureLucroNaoCad : public ::testing::Test {
protected:
    TTesteBanco b;
    QDate de, ate;
    int chave = 0;
    void SetUp() override
    {
        // The period follows the database's date, not a fixed one. On the first of a month both
        // ends are the same day, and the data still fits.
        ate = b.dm->DataServidor();
        de = QDate(ate.year(), ate.month(), 1);
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO PECAS MODELO'"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (1, 'CADASTRADO')"));
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_DAT_SAI) VALUES (20, 'OS', 123, 'QUITADA', ?)"), {ate});
        // Leaves one day before the period starts, while order 20 leaves on its very last day;
        // together they test both limits.
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_DAT_SAI) VALUES (21, 'OS', 124, 'QUITADA', ?)"),
              {de.addDays(-1)});
        os(20, -1, "PASTILHA AVULSA", 2, 50, 100, 30, 60);
        os(20, -1, "PASTILHA AVULSA", 2, 50, 100, 30, 60); // the same line twice: both count
        os(20, -1, "BRINDE", 1, 50, 50, 0, 0);             // cost 0: only with the option
        os(20, 1, "CADASTRADO", 1, 10, 10, 5, 5);           // registered: never
        os(21, -1, "FORA", 1, 10, 10, 5, 5);                // its order left before the period
        // Sold at 23:00 on the last day, so the period's end must cover the whole day and not stop
        // at midnight.
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_DAT_VND) VALUES (40, 301, 'VENDA', 'QUITADA', ?)"),
              {QDateTime(ate, QTime(23, 0))});
        // This line has a NULL product key, while the order lines use -1; both forms must be taken
        // as unregistered.
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_COD_EST, CM_DES_ITE, CM_UNI_ADE, CM_QTD_ITE, CM_VAL_UNI, "
                "CM_VAL_TOT, CM_VAL_LIQ, CM_VAL_CMP, CM_TOT_CMP) VALUES (41, 40, 'VD', NULL, 'PARAFUSO', 'UN', 4, 25, 100, 100, 5, 20)"));
    }
    // Adds a part to an order. A negative est is stored as -1, and liq fills both the gross and
    // the net total, so these lines carry no discount.
    void os(int iOs, int est, const char* des, double qtd, double uni, double liq, double cmp, double totCmp)
    {
        ++chave;
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_UNI_PEC, CM_QTD_POS, CM_VAL_UNI, "
                "CM_VAL_TOT, CM_VAL_LIQ, CM_VAL_CMP, CM_TOT_CMP) VALUES (?, ?, 'OS', ?, ?, 'UN', ?, ?, ?, ?, ?, ?)"),
              {chave, iOs, est < 0 ? QVariant(-1) : QVariant(est), s(des), qtd, uni, liq, liq, cmp, totCmp});
    }
};

} // namespace

TEST_F(TFixtureLucroNaoCad, LinhasETotais)
{
    LucroPCNaoCad::TResultado r = LucroPCNaoCad::Calcula(*b.dm, de, ate, false);
    QStringList d;
    for (const LucroPCNaoCad::TLinha& l : r.linhas)
        d << l.sDescricao + s(":") + QString::number(l.lucro.Reais());
    EXPECT_EQ(d.join(s(",")), s("PASTILHA AVULSA:40,PASTILHA AVULSA:40,PARAFUSO:80"));
    // Profit is 40 + 40 + 80 = 160,00, from sales of 300,00 less purchases of 140,00.
    EXPECT_EQ(r.lucro.Centavos(), 16000);
    EXPECT_EQ(r.compras.Centavos(), 14000);
    EXPECT_EQ(r.vendas.Centavos(), 30000);
    r = LucroPCNaoCad::Calcula(*b.dm, de, ate, true);
    EXPECT_EQ(r.linhas.size(), 4);
    // BRINDE cost nothing, so its whole 50,00 is profit: 160,00 + 50,00 = 210,00.
    EXPECT_EQ(r.lucro.Centavos(), 21000);
    // A single day three years back has no lines, even with the cost-0 option on.
    EXPECT_TRUE(LucroPCNaoCad::Calcula(*b.dm, de.addYears(-3), de.addYears(-3), true).linhas.isEmpty());
}

TEST_F(TFixtureLucroNaoCad, JanelaEImpressao)
{
    TFrmLucroPCNaoCad j(*b.dm);
    // Printing before any calculation must be refused with a message.
    j.BtnImprimirClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Clique em: CALCULAR LUCRO - antes de imprimir."));
    j.BtnCalculaClick();
    EXPECT_TRUE(j.GradeVisivel());
    EXPECT_EQ(j.lblTotLucro->text(), s("160,00"));
    j.chkIncluirZero->click();
    // Changing the option makes the shown result out of date, so the grid hides and the totals
    // return to zero until the next calculation.
    EXPECT_FALSE(j.GradeVisivel());
    EXPECT_EQ(j.lblTotLucro->text(), s("0,00"));
    j.BtnCalculaClick();
    EXPECT_EQ(j.lblTotLucro->text(), s("210,00"));
    TFrmDMImpLucroPcNaoCad m(*b.dm);
    // Takes the result of the last calculation, made with the option on, which is why BRINDE is
    // expected in the print.
    m.Dados = j.Resultado();
    m.sDataIni = de.toString(s("dd/MM/yyyy"));
    m.sDataFim = ate.toString(s("dd/MM/yyyy"));
    m.sTotLucro = j.lblTotLucro->text();
    m.sTotCompras = j.lblTotcompras->text();
    m.sTotVnd = j.lbltotVnd->text();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(s("naocad.pdf"));
    ASSERT_TRUE(m.GerarPDF(pdf)) << m.Erro().toStdString();
    const QString t = Pdf::Texto(pdf);
    // The long text is one whole row: quantity, unit, description, unit price, sale total, unit
    // cost, total cost, profit, and the order it came from.
    for (const QString& l : {s("PRODUTOS NÃO CADASTRADOS"), m.sDataIni, s("2,00 UN PASTILHA AVULSA 50,00 100,00 30,00 60,00 40,00 ORDEM DE SERVIÇO 123"),
                             s("BRINDE"), s("PARAFUSO"), s("VENDA 301"), s("Lucro produtos vendidos:"), s("210,00")})
        EXPECT_TRUE(t.contains(l)) << l.toStdString() << "\n" << t.toStdString();
    // The trailing space matters: the title contains "CADASTRADOS", which would match without it.
    EXPECT_FALSE(t.contains(s("CADASTRADO ")));
}
