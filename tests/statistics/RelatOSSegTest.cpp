// Service orders per insurer: which orders list (an insurer, the period by entry or exit date,
// the situation), totals that are the sums of the orders listed, the lines charged to the
// insurer, and the print.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "statistics/FrmDMCtrOSseg.h"
#include "statistics/FrmRelatOSSeg.h"
#include "statistics/RelatOSSeg.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Stores four orders around the server's current date, two of which belong in today's list: one is
// complete, the other has null fields. The other two fail one rule each, having no insurer or an
// entry a year back. numeros checks the selection by running the query itself, and the test then
// checks the window's totals, part lines and print over the same orders.
class TFixtureOSSeg : public ::testing::Test {
protected:
    TTesteBanco b;
    QDate hoje;
    void SetUp() override
    {
        // The date comes from the database server, not the local clock, because the window is
        // later opened without setting a period and must list these orders.
        hoje = b.dm->DataServidor();
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO PECAS MODELO'"));
        b.Sql(s("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG) VALUES (3, 'PORTO')"));
        b.Sql(s("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG) VALUES (4, 'ALIANCA')"));
        b.Sql(s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_OS) VALUES (901, 'AGUARDANDO PECA', 'S')"));
        // key, insurer, situation, status, entry, exit, products, services, total, deductible, insurer's
        os(1, 3, 901, "QUITADA", hoje, hoje, 100, 50, 150, 30, 120);
        os(2, 4, -1, "CANCELADA", hoje, {}, 10, -1, 10, 0, 10); // no services value, no exit
        os(3, 0, -1, "QUITADA", hoje, hoje, 500, 500, 1000, 0, 0); // no insurer: never
        os(4, 3, -1, "QUITADA", hoje.addYears(-1), hoje.addYears(-1), 7, 7, 14, 0, 14);
        // Order 1 gets two parts, one charged to SEGURADORA and one to CLIENTE, so the window's
        // part list can be seen to leave the second out.
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_COBRADO_DE) "
                "VALUES (10, 1, 'OS', 'PARA-CHOQUE', 1, 100, 100, 'SEGURADORA')"));
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_COBRADO_DE) "
                "VALUES (11, 1, 'OS', 'TAPETE', 1, 20, 20, 'CLIENTE')"));
    }
    // The order number is 100 + k, so key 1 is listed as 101. Every order gets the same three
    // discounts, 1, 2 and 3. A negative sit, pc or sv and an invalid exit date are stored as null.
    void os(int k, int seg, int sit, const char* sta, const QDate& ent, const QDate& sai, double pc, double sv, double tot, double fran,
            double tseg)
    {
        auto nulo = [](double v) { return v < 0 ? QVariant(QMetaType(QMetaType::Double)) : QVariant(v); };
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_SEG, CM_COD_SITUACAO, CM_STA_TUS, CM_DAT_ENT, CM_DAT_SAI, "
                "CM_VAL_PCS, CM_VAL_SVS, CM_VAL_TOT, CM_FRAN_QUIA, CM_TOT_SEG, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_NOM_CLI) "
                "VALUES (?, 'OS', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 2, 3, 'JOSE')"),
              {k, 100 + k, seg, sit < 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(sit), s(sta), ent,
               sai.isValid() ? QVariant(sai) : QVariant(QMetaType(QMetaType::QDate)), nulo(pc), nulo(sv), tot, fran, tseg});
    }
    // Binds the values in the order Consulta returns them, as the placeholders are positional. The
    // joined text checks the order of the rows as well as which ones come.
    QString numeros(const RelatOSSeg::TFiltro& f)
    {
        QStringList r;
        QSqlQuery q(b.dm->DBAUTO());
        const RelatEst::TConsulta c = RelatOSSeg::Consulta(*b.dm, f);
        q.prepare(c.sql);
        for (const QVariant& v : c.valores)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec());
        while (q.next())
            r << q.value(0).toString();
        return r.join(s(","));
    }
};

} // namespace

TEST_F(TFixtureOSSeg, OrdensTotaisELinhas)
{
    RelatOSSeg::TFiltro f;
    f.de = f.ate = hoje;
    EXPECT_EQ(numeros(f), s("101,102"));
    // By exit date 102 drops out, as it has none.
    f.bSaida = true;
    EXPECT_EQ(numeros(f), s("101"));
    f.bSaida = false;
    f.iCodSeg = 4;
    EXPECT_EQ(numeros(f), s("102"));
    // Zero lifts the insurer filter, yet order 103, which has no insurer, stays out as the first
    // check showed.
    f.iCodSeg = 0;
    f.sSituacao = s("AGUARDANDO PECA");
    EXPECT_EQ(numeros(f), s("101"));
    TFrmRelatOSSeg j(*b.dm);
    ASSERT_EQ(j.Linhas(), 2);
    EXPECT_EQ(j.EdtQtdOs->text(), s("2"));
    // 100 from order 101 and 10 from 102, which counts although it is CANCELADA. That 10 is absent
    // from the 150,00 below, where only 101's 100 + 50 enters.
    EXPECT_EQ(j.EdtTotpc->text(), s("110,00"));
    EXPECT_EQ(j.EdtSubTot->text(), s("150,00")); // the order without a services value adds nothing
    // Each of the two orders has discounts of 1 + 2 + 3 = 6.
    EXPECT_EQ(j.EdtDesc->text(), s("12,00"));
    EXPECT_EQ(j.EdtTotGeral->text(), s("160,00"));
    EXPECT_EQ(j.EdtTotSeguradora->text(), s("130,00"));
    j.ChkPc->setChecked(true);
    j.Filtra();
    j.MostraLinhas(0);
    ASSERT_EQ(j.DbGridPeca->model()->rowCount(), 1);
    EXPECT_EQ(j.DbGridPeca->model()->index(0, 3).data().toString(), s("PARA-CHOQUE"));
    // Choosing an insurer filters at once, with no call to Filtra. Only 101 is left, so the print
    // must show 120,00 and not the earlier 130,00.
    j.EscolheSeguradora(3);
    EXPECT_EQ(j.EdtSeguradora->text(), s("PORTO"));
    EXPECT_EQ(j.Linhas(), 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(s("seg.pdf"));
    j.Salvarempdf1Click(pdf);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Arquivo gerado com sucesso!"));
    const QString t = Pdf::Texto(pdf);
    for (const QString& l : {s("CONTROLE DE OS X SEGURADORA"), s("PORTO"), s("101"), s("JOSE"), s("Total Seguradora:"), s("120,00")})
        EXPECT_TRUE(t.contains(l)) << l.toStdString() << "\n" << t.toStdString();
    j.EscolheSeguradora(0);
    // No order enters tomorrow, so the list is empty: the total must read 0,00 rather than blank,
    // and printing gives a notice instead of a page.
    j.Periodo->datapickini->setDate(hoje.addDays(1));
    j.Periodo->Datapickfim->setDate(hoje.addDays(1));
    j.Filtra();
    EXPECT_EQ(j.EdtTotGeral->text(), s("0,00"));
    j.Imprimir1Click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhuma informação na grade para ser impressa"));
}
