// Stock quantities to the thousandth on a shop's database made before they were: its counters,
// entry lines and staged items keep every value they held, and the routines over them move and
// tell the stock as before, now with three decimals.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/SchemaRunner.h"
#include "database/Sql.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(EstoqueMilesimos, AnOlderDatabaseKeepsItsQuantitiesAndMovesThousandths)
{
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    ASSERT_EQ(BancoAntesDoScript(dm, msg, 2600), QString());
    const auto sql = [&](const char* c) { ExecutaComando(dm.DBAUTO(), s(c)); };
    const auto milesimos = [&](const char* c) { return std::llround(Sql::Primeiro(dm.DBAUTO(), s(c)).toDouble() * 1000); };
    sql("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD) VALUES (7, 'JUNTA', 'PC')");
    sql("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_QTD_ENTR, CM_DAT_ENT) VALUES (1, 7, 2.13, 2.13, "
        "'2026-12-01')");
    sql("UPDATE TAB_CAD_PROD SET CM_QTD_RSV = 0.5, CM_SAI_EST = 0.25 WHERE CM_COD_EST = 7");
    sql("INSERT INTO TAB_ITE_XML (CM_COD_ITE_XML, CM_QTD, CM_QTD_ENTR) VALUES (1, 4.5, 9)");
    ASSERT_TRUE(dm.ExecutaScriptsPendentes()) << msg.Textos().join(s("\n")).toStdString();

    // Every value kept, in the same columns.
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 2130);
    EXPECT_EQ(milesimos("SELECT CM_ENT_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 2130);
    EXPECT_EQ(milesimos("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 2130);
    EXPECT_EQ(milesimos("SELECT CM_QTD_RSV FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 500);
    EXPECT_EQ(milesimos("SELECT CM_SAI_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 250);
    EXPECT_EQ(milesimos("SELECT CM_QTD_PEC FROM TAB_ITE_NF WHERE CM_COD_ITE = 1"), 2130);
    EXPECT_EQ(milesimos("SELECT CM_QTD_ENTR FROM TAB_ITE_NF WHERE CM_COD_ITE = 1"), 2130);
    EXPECT_EQ(milesimos("SELECT CM_QTD FROM TAB_ITE_XML WHERE CM_COD_ITE_XML = 1"), 4500);
    EXPECT_EQ(milesimos("SELECT CM_QTD_ENTR FROM TAB_ITE_XML WHERE CM_COD_ITE_XML = 1"), 9000);

    // The lines move the stock again, to the thousandth: an entry of 0,125, a change of it, an
    // exit (a return to the supplier) of 1, and the entry deleted.
    sql("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT) VALUES (2, 7, 0.125, '2026-12-02')");
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 2255);
    sql("UPDATE TAB_ITE_NF SET CM_QTD_PEC = 0.375 WHERE CM_COD_ITE = 2");
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 2505);
    EXPECT_EQ(milesimos("SELECT CM_ENT_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 2505);
    sql("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_DAT_DEV, CM_NUM_DEV) VALUES (1, '2026-12-03', '1')");
    sql("INSERT INTO TAB_ITE_DEV (CM_COD_ITE_DEV, CM_COD_DEV, CM_COD_EST, CM_QTD_PEC, CM_DAT_SAI) "
        "VALUES (1, 1, 7, 1, '2026-12-03')");
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 1505);
    EXPECT_EQ(milesimos("SELECT CM_SAI_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 1250);
    EXPECT_EQ(milesimos("SELECT QTDE FROM POSICAOESTOQUE(7, '2026-12-31')"), 1505);
    EXPECT_EQ(milesimos("SELECT QTDE FROM ESTOQUENOPERIODO(7, '2026-12-02', '2026-12-31')"), -625);
    sql("DELETE FROM TAB_ITE_NF WHERE CM_COD_ITE = 2");
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 1130);
    EXPECT_EQ(milesimos("SELECT QTDE FROM POSICAOESTOQUE(7, '2026-12-31')"), 1130);
}

// The exits' quantities to the thousandth on a database made before they were: a sale's line, an
// order's part and supply, a sale's supply and a return to the supplier stored at two decimals
// keep their values, the views and routines over them still answer, and the lines move the stock
// to the thousandth afterwards.
TEST(EstoqueMilesimos, AnOlderDatabaseKeepsItsExitsAndTheirViewsAnswer)
{
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    ASSERT_EQ(BancoAntesDoScript(dm, msg, 2655), QString());
    const auto sql = [&](const char* c) { ExecutaComando(dm.DBAUTO(), s(c)); };
    const auto milesimos = [&](const char* c) { return std::llround(Sql::Primeiro(dm.DBAUTO(), s(c)).toDouble() * 1000); };
    sql("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_QTD_EST, CM_QTD_DSP, CM_ENT_EST) "
        "VALUES (7, 'GRAXA', 'KG', 0, 0, 0)");
    sql("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_DAT_ENT) VALUES (1, 7, 2, '2026-12-01')");
    sql("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_DAT_VND) "
        "VALUES (1, 1, 'VENDA', 'FECHADA', '2026-12-02')");
    sql("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_TIP, CM_DAT_SAI) "
        "VALUES (1, 1, 7, 0.13, 0.01, 'VD', '2026-12-02')");
    sql("INSERT INTO TAB_INSUMO_VND (CM_COD_INSUMO_VND, CM_COD_VND, CM_COD_EST, CM_QTD, CM_TIPO) VALUES (1, 1, 7, 0.25, 'VD')");
    sql("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_DAT_SAI) VALUES (1, 'OS', 5, 'FECHADA', '2026-12-03')");
    sql("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_QTD_POS, CM_SAI_OS) "
        "VALUES (1, 1, 5, 'OS', 7, 0.38, '2026-12-03')");
    sql("INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_COD_EST, CM_QTD, CM_TIPO) VALUES (1, 1, 7, 0.12, 'OS')");
    sql("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_DAT_DEV, CM_NUM_DEV) VALUES (1, '2026-12-04', '1')");
    sql("INSERT INTO TAB_ITE_DEV (CM_COD_ITE_DEV, CM_COD_DEV, CM_COD_EST, CM_QTD_PEC, CM_DAT_SAI) "
        "VALUES (1, 1, 7, 0.5, '2026-12-04')");
    const long long antes = milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7");
    ASSERT_TRUE(dm.ExecutaScriptsPendentes()) << msg.Textos().join(s("\n")).toStdString();

    // Every value kept, in the same columns, now of three decimals, and the stock not moved.
    EXPECT_EQ(milesimos("SELECT CM_QTD_ITE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 1"), 130);
    EXPECT_EQ(milesimos("SELECT CM_QTD_CAN FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 1"), 10);
    EXPECT_EQ(milesimos("SELECT CM_QTD FROM TAB_INSUMO_VND WHERE CM_COD_INSUMO_VND = 1"), 250);
    EXPECT_EQ(milesimos("SELECT CM_QTD_POS FROM TAB_PEC_OS WHERE CM_COD_POS = 1"), 380);
    EXPECT_EQ(milesimos("SELECT CM_QTD FROM TAB_INSUMO_OS WHERE CM_COD_INSUMO_OS = 1"), 120);
    EXPECT_EQ(milesimos("SELECT CM_QTD_PEC FROM TAB_ITE_DEV WHERE CM_COD_ITE_DEV = 1"), 500);
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), antes);
    for (const char* c : {"TAB_ITE_VND.CM_QTD_ITE", "TAB_ITE_VND.CM_QTD_CAN", "TAB_INSUMO_VND.CM_QTD", "TAB_PEC_OS.CM_QTD_POS",
                          "TAB_INSUMO_OS.CM_QTD", "TAB_ITE_DEV.CM_QTD_PEC", "TAB_ITE_KIT.CM_QTD_PEC", "TAB_INSUMO_SV.CM_QTD"}) {
        const QStringList tc = s(c).split(QLatin1Char('.'));
        EXPECT_EQ(Sql::Primeiro(dm.DBAUTO(),
                                s("SELECT F.RDB$FIELD_SCALE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                  "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?"),
                                {tc.at(0), tc.at(1)})
                      .toInt(),
                  -3)
            << c;
    }

    // The views and routines answer over them: the exits at their dates and the stock's position.
    EXPECT_EQ(milesimos("SELECT SUM(QTD) FROM HIST_SAI_TOT WHERE CODEST = 7"), 1380);
    EXPECT_EQ(milesimos("SELECT SUM(CANC) FROM HIST_SAI_TOT WHERE CODEST = 7"), 10);
    EXPECT_EQ(milesimos("SELECT SUM(QTD) FROM HIST_SAI WHERE CODEST = 7"), 510);
    EXPECT_EQ(milesimos("SELECT QTDE FROM POSICAOESTOQUE(7, '2026-12-31')"), 620);
    EXPECT_EQ(milesimos("SELECT QTDE FROM ESTOQUENOPERIODO(7, '2026-12-03', '2026-12-31')"), -1000);
    EXPECT_EQ(milesimos("SELECT SUM(QTD) FROM RELAT_OS WHERE NUMOS = 5"), 380);
    EXPECT_EQ(milesimos("SELECT QTDVENDIDO FROM CURVAABC('2026-12-01', '2026-12-31')"), 510);

    // The lines move the stock to the thousandth: a sale's line of 0,125 and an order's part of
    // 0,375 taken back to 0,125.
    const long long depois = milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7");
    sql("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_QTD_ITE, CM_TIP, CM_DAT_SAI) "
        "VALUES (2, 1, 7, 0.125, 'VD', '2026-12-05')");
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), depois - 125);
    sql("UPDATE TAB_PEC_OS SET CM_QTD_POS = 0.125 WHERE CM_COD_POS = 1");
    EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), depois - 125 + 255);
    EXPECT_EQ(milesimos("SELECT QTDE FROM POSICAOESTOQUE(7, '2026-12-31')"), 2000 - 125 - 130 - 250 - 125 - 120 - 500);
}

// The same update killed outright (SIGKILL) right after statements of its three scripts (the
// first, the middle and the last of each, and the first of the next): the next start runs what
// was left, and the exits keep their values, the stock is not moved and the views answer.
TEST(EstoqueMilesimos, AnUpdateOfTheExitsKilledPartWayRunsAgain)
{
    QList<int> tamanhos;
    for (const TScript& sc : TSchemaRunner::ScriptsCompilados(QStringLiteral("main")))
        if (sc.numero >= 2655 && sc.numero <= 2657)
            tamanhos << static_cast<int>(TSchemaRunner::DivideComandos(sc.texto).size());
    ASSERT_EQ(tamanhos.size(), 3);
    QList<int> pontos;
    int antes = 0;
    for (int t : tamanhos) {
        pontos << antes + 1 << antes + (t + 1) / 2 << antes + t;
        antes += t;
    }
    for (int n : pontos) {
        SCOPED_TRACE(n);
        TTesteInstalacao inst;
        {
            TMensagensRoteiro msg;
            TDMPrincipal dm(msg);
            ASSERT_EQ(BancoAntesDoScript(dm, msg, 2655), QString());
            const auto sql = [&](const char* c) { ExecutaComando(dm.DBAUTO(), s(c)); };
            sql("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_QTD_EST, CM_QTD_DSP, CM_ENT_EST) "
                "VALUES (7, 'GRAXA', 'KG', 1, 1, 1)");
            sql("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_DAT_VND) "
                "VALUES (1, 1, 'VENDA', 'FECHADA', '2026-12-02')");
            sql("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_QTD_ITE, CM_TIP, CM_DAT_SAI) "
                "VALUES (1, 1, 7, 0.13, 'VD', '2026-12-02')");
            sql("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_DAT_SAI) VALUES (1, 'OS', 5, 'FECHADA', '2026-12-03')");
            sql("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_QTD_POS, CM_SAI_OS) "
                "VALUES (1, 1, 5, 'OS', 7, 0.38, '2026-12-03')");
        }
        {
            qputenv("QUELLOX_SCRIPTS_MATA_APOS", QByteArray::number(n));
            TQuelloxRodando morto(inst.Pasta(), {QStringLiteral("logabertura")});
            qunsetenv("QUELLOX_SCRIPTS_MATA_APOS");
            EXPECT_EQ(morto.Fim(60000), -1) << morto.Saida().toStdString();
        }
        {
            TQuelloxRodando outro(inst.Pasta(), {QStringLiteral("logabertura")});
            ASSERT_EQ(outro.Fim(60000), 0) << outro.Saida().toStdString();
        }
        TMensagensRoteiro msg;
        TDMPrincipal dm(msg);
        dm.AtualizaDatabase();
        ASSERT_FALSE(dm.bProblemas) << msg.Textos().join(s("\n")).toStdString();
        const auto milesimos = [&](const char* c) { return std::llround(Sql::Primeiro(dm.DBAUTO(), s(c)).toDouble() * 1000); };
        EXPECT_EQ(milesimos("SELECT COUNT(*) FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR BETWEEN 2655 AND 2657"), 3000);
        EXPECT_EQ(milesimos("SELECT CM_QTD_ITE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 1"), 130);
        EXPECT_EQ(milesimos("SELECT CM_QTD_POS FROM TAB_PEC_OS WHERE CM_COD_POS = 1"), 380);
        EXPECT_EQ(milesimos("SELECT CM_QTD_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = 7"), 1000 - 130 - 380);
        EXPECT_EQ(milesimos("SELECT -F.RDB$FIELD_SCALE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                            "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'TAB_PEC_OS' AND R.RDB$FIELD_NAME = 'CM_QTD_POS'"),
                  3000);
        EXPECT_EQ(milesimos("SELECT SUM(QTD) FROM HIST_SAI_TOT WHERE CODEST = 7"), 510);
        if (HasFatalFailure())
            return;
    }
}
