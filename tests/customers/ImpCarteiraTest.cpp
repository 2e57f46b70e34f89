// The portfolio sheet read back from its PDF over two customers: the summary with an insured
// order at its deductible, the customer's balance counting it so too, the period that
// leaves a document out while its dates still print, the detailed sheet with each document's
// parts, services and sale items, the balances of every customer, a customer with nothing
// pending, the layout each caller's flags choose, and ".PDF" added to the name in its folder.
#include "core/Utf8.h"
#include "customers/FrmDMImpCarteira.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ImpCarteiraTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    QTemporaryDir dir;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_ATI_VO, CM_CNPJ_CLI, CM_LIM_CSG, CM_END_CLI, "
                "CM_NUM_END, CM_COM_PLE, CM_BAI_CLI, CM_CID_CLI, CM_UF_CLI, CM_TEL1_CLI, CM_TCM_CLI) VALUES (7, 'OFICINA DO ZÉ LTDA', "
                "'ZÉ', 'True', '11144477735', 500, 'RUA DAS FLORES', '12', 'FUNDOS', 'CENTRO', 'SÃO PAULO', 'SP', '1133334444', "
                "'11999998888')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_LIM_CSG) VALUES (8, 'BRUNO REIS', 'True', 0)"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (9, 'SEM DÍVIDAS', 'True')"));
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_VEC, CM_PLC_VEC, CM_DAT_SAI, CM_COD_SEG, "
                "CM_FRAN_QUIA, CM_VAL_TOT, CM_VAL_DES, CM_STA_TUS) VALUES (10, 1010, 7, 'OFICINA DO ZÉ LTDA', 'GOL', 'ABC1D23', "
                "DATE '2026-02-20', 4, 30, 80, 1.5, 'CARTEIRA')"));
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, CM_QTD_POS, CM_VAL_UNI, "
                "CM_VAL_TOT) VALUES (1, 10, 'P1', 'PASTILHA DE FREIO', 'JG', 1, 50, 50)"));
        b.Sql(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_COD_SVS, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT) "
                "VALUES (1, 10, 'S1', 'TROCA DAS PASTILHAS', 1, 30, 30)"));
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_CPF_CLI, CM_DAT_VND, CM_VAL_TOT, "
                "CM_VAL_ENTREGA, CM_VAL_DES, CM_STA_TUS) VALUES (20, 2020, 7, 'OFICINA DO ZÉ LTDA', '11144477735', "
                "TIMESTAMP '2026-03-10 17:40:00', 100.1, 5, 2, 'CARTEIRA')"));
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_ITE, CM_DES_ITE, CM_UNI_ADE, CM_QTD_ITE, CM_VAL_UNI, "
                "CM_VAL_TOT) VALUES (1, 20, '77', 'FILTRO DE ÓLEO', 'UN', 2, 48.55, 97.1)"));
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, CM_VAL_TOT, CM_STA_TUS) "
                "VALUES (21, 2021, 8, 'BRUNO REIS', TIMESTAMP '2026-03-11 09:00:00', 0.35, 'CARTEIRA')"));
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_DAT_VND, CM_VAL_TOT, CM_STA_TUS) "
                "VALUES (22, 2022, 7, 'OFICINA DO ZÉ LTDA', TIMESTAMP '2026-03-11 09:00:00', 999, 'QUITADA')"));
    }
    void prepara(TFrmDMImpCarteira& imp, int cli, bool semFiltro)
    {
        imp.iCodCliente = cli;
        imp.dDataIni = QDate(2026, 3, 1);
        imp.dDataFim = QDate(2026, 3, 31);
        imp.bSemFiltro = semFiltro;
        imp.sTotal = s("500,00");
        imp.sUtilizado = s("130,10");
        imp.sDisponivel = s("369,90");
        imp.sTotalPeriodo = s("100,10");
        imp.CarregaInfos();
    }
    QString pdf(TFrmDMImpCarteira& imp, const char* nome)
    {
        const QString base = dir.filePath(s(nome));
        EXPECT_TRUE(imp.GerarPDF(base)) << imp.Erro().toStdString();
        EXPECT_TRUE(QFile::exists(base + s(".PDF"))) << QDir(dir.path()).entryList().join(s(",")).toStdString();
        return Pdf::Texto(base + s(".PDF"));
    }
    static void contem(const QString& t, std::initializer_list<const char*> textos)
    {
        for (const char* x : textos)
            EXPECT_TRUE(t.contains(s(x))) << x << "\n" << t.toStdString();
    }
};

TEST_F(ImpCarteiraTeste, Normal)
{
    TFrmDMImpCarteira imp(*b.dm);
    prepara(imp, 7, true);
    imp.FiltroCarteira();
    ASSERT_EQ(imp.Linhas.size(), 2);
    // The insured order shows its deductible, and the customer's balance counts it so.
    EXPECT_DOUBLE_EQ(imp.Linhas.at(0).value(s("TOTAL")).toDouble(), 30);
    EXPECT_DOUBLE_EQ(imp.Linhas.at(0).value(s("SALDO")).toDouble(), 130.1);
    EXPECT_EQ(imp.Linhas.at(0).value(s("NOME")).toString(), s("ZÉ"));
    const QString t = pdf(imp, "ficha");
    contem(t, {"RELAÇÃO DE PENDÊNCIAS EM CARTEIRA", "OFICINA DO ZÉ LTDA", "RUA DAS FLORES, 12- FUNDOS", "1133334444 / 11999998888",
               "111.444.777-35", "1010", "GOL ABC1D23", "20/02/2026", "30,00", "1,50", "2020", "CPF:11144477735", "100,10", "5,00",
               "01/03/2026", "31/03/2026", "500,00", "369,90", "130,10"});
    EXPECT_FALSE(t.contains(s("999,00")));
    EXPECT_FALSE(t.contains(s("BRUNO")));

    // In the period only the sale, and the dates still print.
    TFrmDMImpCarteira periodo(*b.dm);
    prepara(periodo, 7, false);
    periodo.FiltroCarteira();
    ASSERT_EQ(periodo.Linhas.size(), 1);
    EXPECT_DOUBLE_EQ(periodo.Linhas.at(0).value(s("SALDO")).toDouble(), 100.1);
    const QString tp = pdf(periodo, "periodo");
    EXPECT_FALSE(tp.contains(s("1010")));
    contem(tp, {"2020", "01/03/2026"});

    // A customer with nothing pending still prints his blocks.
    TFrmDMImpCarteira vazio(*b.dm);
    prepara(vazio, 9, true);
    vazio.FiltroCarteira();
    EXPECT_TRUE(vazio.Linhas.isEmpty());
    contem(pdf(vazio, "vazio"), {"SEM DÍVIDAS", "Limite:", "Período de:"});
}

TEST_F(ImpCarteiraTeste, DetalhadaESaldos)
{
    TFrmDMImpCarteira imp(*b.dm);
    prepara(imp, 7, true);
    imp.bDetalhada = true;
    imp.FiltroCarteira2();
    EXPECT_EQ(imp.Layout(), s("ImpCtrCarteiraDetalhadaCli"));
    ASSERT_EQ(imp.Linhas.size(), 3);
    const QString t = pdf(imp, "detalhada");
    contem(t, {"PASTILHA DE FREIO", "JG", "TROCA DAS PASTILHAS", "SV", "FILTRO DE ÓLEO", "48,55", "97,10", "1010", "2020",
               "V. Unitario"});
    EXPECT_LT(t.indexOf(s("PASTILHA DE FREIO")), t.indexOf(s("TROCA DAS PASTILHAS")));

    TFrmDMImpCarteira saldos(*b.dm);
    saldos.iCodCliente = 1;
    saldos.bSemFiltro = saldos.bCtrCarteira = saldos.bSaldo = true;
    saldos.sTotalCarteira = s("130,45");
    saldos.CarregaInfos();
    saldos.AbreClientes();
    EXPECT_EQ(saldos.Layout(), s("ImpCtrCarteira"));
    ASSERT_EQ(saldos.Linhas.size(), 2);
    const QString ts = pdf(saldos, "saldos");
    contem(ts, {"BRUNO REIS", "0,35", "OFICINA DO ZÉ LTDA", "ZÉ", "111.444.777-35", "500,00", "130,10", "Total a Receber R$:",
                "130,45", "Página: 1/1"});
    EXPECT_FALSE(ts.contains(s("SEM DÍVIDAS")));
}

// Which layout each caller's flags choose.
TEST_F(ImpCarteiraTeste, Layouts)
{
    struct Caso {
        bool ctr, det, det2;
        const char* layout;
    };
    for (const Caso& c : {Caso{false, false, false, "ImpCtrCarteiraCli"}, Caso{false, true, false, "ImpCtrCarteiraDetalhadaCli"},
                          Caso{false, true, true, "ImpCtrCarteiraDetalhadaCli"}, Caso{true, false, true, "ImpCtrCarteiraDetalhadaCli"},
                          Caso{true, false, false, "ImpCtrCarteira"}}) {
        TFrmDMImpCarteira imp(*b.dm);
        imp.bCtrCarteira = c.ctr;
        imp.bDetalhada = c.det;
        imp.bDetalhada2 = c.det2;
        EXPECT_EQ(imp.Layout(), s(c.layout)) << c.layout;
    }
}

} // namespace
