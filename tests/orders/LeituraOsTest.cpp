// How an open order and its lines are read again and again while the window is open: the stock
// request step of every product line in one reading, rows read on the column layout of their
// first reading (fresh values each time, a column added meanwhile harmless), and net values that
// only the lines whose value moves are written for.
#include "orders/BaseOs.h"
#include "orders/LinhasOsTeste.h"
#include "orders/Os.h"
#include "orders/PecOs.h"
#include "orders/SvcOs.h"

#include <gtest/gtest.h>

namespace {


class LeituraOsTeste : public ::testing::Test {
public:
    TTesteBanco b;
    TOs os{*b.dm};

    void SetUp() override { LinhasOsTeste::OsAberta(b, 1, 50); }

    void exec(const QString& sql, const QVariantList& valores = {}) { BaseOs::Executa(b, sql, valores); }
    // A product line typed freely (no stock effect).
    void linha(int iCodPos, double dTotal, const QVariant& vLiq)
    {
        exec(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, "
               "CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (?, 1, 50, 'OS', -1, 'PECA', 1, ?, ?, ?, -1)"),
             {iCodPos, dTotal, dTotal, vLiq});
    }
    QString statusDe(const TPecOs& pc, int iCodPos)
    {
        const int i = pc.IndiceDe(iCodPos);
        return i < 0 ? s("(sem linha)") : pc.Linhas().at(i).value(s("STATUS")).toString();
    }
};

TEST_F(LeituraOsTeste, CadaLinhaMostraOPassoMaisNovoDaSuaSolicitacao)
{
    struct Caso {
        int iCodPos;
        // the line's requests, oldest first: origin kind, order number, step
        QList<std::tuple<const char*, int, QVariant>> pedidos;
        const char* esperado;
    };
    const QList<Caso> casos{
        {1, {}, "NAO CONSTA"},
        {2, {{"OS", 50, s("DEVOLVIDO")}, {"OS", 50, s("SOLICITADO")}}, "SOLICITADO"},
        {3, {{"OS", 50, s("SOLICITADO")}, {"OS", 50, s("ENTREGUE")}, {"OS", 50, s("DEVOLVIDO")}}, "DEVOLVIDO"},
        // another order's or a sale's request under the same line key is not this line's
        {4, {{"OS", 50, s("ENTREGUE")}, {"OS", 51, s("SOLICITADO")}, {"VD", 50, s("SOLICITADO")}}, "ENTREGUE"},
        {5, {{"OS", 51, s("SOLICITADO")}}, "NAO CONSTA"},
        // a newest request without a step
        {6, {{"OS", 50, s("SOLICITADO")}, {"OS", 50, QVariant(QMetaType(QMetaType::QString))}}, "NAO CONSTA"},
    };
    int chave = 0;
    for (const Caso& c : casos) {
        linha(c.iCodPos, 10, 10.0);
        for (const auto& [origem, numero, passo] : c.pedidos)
            exec(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_PK, CM_TIP_ORIG, CM_NUM_ORIG, CM_COD_OS, CM_TIPO) VALUES (?, ?, ?, ?, 1, ?)"), {++chave, c.iCodPos, s(origem), numero, passo});
    }
    ASSERT_TRUE(os.Abre(1));
    TPecOs pc(*b.dm, os);
    pc.Abre();
    ASSERT_EQ(pc.Linhas().size(), casos.size());
    for (const Caso& c : casos) {
        EXPECT_EQ(statusDe(pc, c.iCodPos), s(c.esperado)) << "line " << c.iCodPos;
        EXPECT_EQ(pc.DevolveStatusSolicitacao(c.iCodPos), s(c.esperado)) << "line " << c.iCodPos;
    }
}

TEST_F(LeituraOsTeste, SemTabelaDeSolicitacoesNenhumaLinhaConsta)
{
    linha(1, 10, 10.0);
    ASSERT_TRUE(os.Abre(1));
    TPecOs pc(*b.dm, os);
    pc.Abre();
    EXPECT_EQ(statusDe(pc, 1), s("NAO CONSTA"));
    EXPECT_EQ(os.iQtdProdOS, 1);
}

TEST_F(LeituraOsTeste, LeiturasSeguintesTrazemOsValoresNovosMesmoComColunaAcrescentada)
{
    linha(1, 10, 10.0);
    exec(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, "
           "CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN, CM_TER_CRO) VALUES (7, 1, 50, 'OS', -1, 'REVISAO', 1, 80, 80, 80, -1, 'N')"));
    ASSERT_TRUE(os.Abre(1));
    TPecOs pc(*b.dm, os);
    TSvcOs sv(*b.dm, os);
    pc.Abre();
    ASSERT_EQ(sv.Le(7).sDesSos, s("REVISAO"));

    // Another station changes the rows and the tables get a column each, after the first readings.
    for (const char* t : {"TAB_CAD_OS", "TAB_PEC_OS", "TAB_SVC_OS"})
        b.Sql(s("ALTER TABLE %1 ADD CM_NOVA_COLUNA INTEGER").arg(s(t)));
    exec(s("UPDATE TAB_CAD_OS SET CM_VEC = 'FIESTA 1.6', CM_VAL_TOT = 90 WHERE CM_COD_OS = 1"));
    exec(s("UPDATE TAB_PEC_OS SET CM_DES_PEC = 'PECA TROCADA', CM_VAL_LIQ = NULL WHERE CM_COD_POS = 1"));
    exec(s("UPDATE TAB_SVC_OS SET CM_DES_SOS = 'REVISAO COMPLETA', CM_QTD_SV = 2 WHERE CM_COD_SOS = 7"));

    EXPECT_TRUE(os.AlteradaEmOutroComputador());
    ASSERT_TRUE(os.Abre(1));
    EXPECT_EQ(os.Texto(s("CM_VEC")), s("FIESTA 1.6"));
    EXPECT_DOUBLE_EQ(os.Valor(s("CM_VAL_TOT")).toDouble(), 90);
    EXPECT_FALSE(os.AlteradaEmOutroComputador());
    pc.Abre();
    ASSERT_EQ(pc.Linhas().size(), 1);
    EXPECT_EQ(pc.Linhas().first().value(s("CM_DES_PEC")).toString(), s("PECA TROCADA"));
    EXPECT_TRUE(pc.Linhas().first().value(s("CM_VAL_LIQ")).isNull());
    const TLinhaSvOs l = sv.Le(7);
    EXPECT_EQ(l.sDesSos, s("REVISAO COMPLETA"));
    EXPECT_EQ(l.vQtd.toInt(), 2);
    EXPECT_EQ(sv.Le(8).iCodSos, 0);
}

TEST_F(LeituraOsTeste, LiquidosGravadosSoOndeMudamENulosPreenchidos)
{
    // Net values by the order's product discount of 10 over 100: each line loses a tenth.
    exec(s("UPDATE TAB_CAD_OS SET CM_DES_PC = 10, CM_VAL_PCS = 100 WHERE CM_COD_OS = 1"));
    linha(1, 60, 54.0); // already right
    linha(2, 40, 0.0);  // never computed (null below)
    linha(3, 0, 5.0);   // no total: nothing to take a share of
    exec(s("UPDATE TAB_PEC_OS SET CM_VAL_LIQ = NULL WHERE CM_COD_POS = 2"));
    ASSERT_TRUE(os.Abre(1));
    TPecOs pc(*b.dm, os);
    pc.RecalcLiqPc();
    EXPECT_EQ(BaseOs::Linhas(b, s("SELECT CM_COD_POS, CM_VAL_LIQ FROM TAB_PEC_OS ORDER BY CM_COD_POS")),
              (QStringList{s("1|54.00"), s("2|36.00"), s("3|0.00")}));
    // The lines as stored are shown again.
    ASSERT_EQ(pc.Linhas().size(), 3);
    EXPECT_DOUBLE_EQ(pc.Linhas().at(1).value(s("CM_VAL_LIQ")).toDouble(), 36);
}

} // namespace
