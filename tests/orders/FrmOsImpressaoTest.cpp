// "Impressão / e-mail" (F9) and "Re&latório" of the order window driven offscreen: the order is
// saved first when the user agrees, its empty lines go, the employee and seller settings keep the
// output window closed until they are met, and the report list opens on the customer's month.
#include "BaseOs.h"

#include "orders/FrmOs.h"
#include "orders/Os.h"
#include "context/DMPrincipal.h"
#include "support/Janela.h"

#include <QPushButton>

using namespace BaseOs;

namespace {

class JanelaOsImpressao : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    TFrmOs* frm = nullptr;

    // Order 101 (customer 2, representative 7) with a product of 100,00 by seller 3, an own
    // service of 40,00 by employee 3, and one empty line of each kind; its stored totals are
    // stale (products 150,00).
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO, CM_BLOQ_SALDO) VALUES (2, 'JOÃO', 'True', 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS, CM_DAT_ENT, CM_VAL_PCS, "
                "CM_VAL_SVS, CM_VAL_TOT, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_TIP_VRJ, CM_BLO_QUE, CM_COD_FUN, CM_COD_USR_CLI) "
                "VALUES (101, 'OS', 1, 2, 'JOÃO', 'EM ABERTO', DATE '2026-01-10', 150, 40, 190, 0, 0, 0, 'N', 'N', -1, 7)"));
        Funcionario(b, 3, s("LIA"));
        Peca(b, 10, 101, 3, 100, s("OS"));
        Servico(b, TServico{.sos = 20, .os = 101, .fun = 3, .liquido = 40});
        Executa(b, s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_TIP, CM_COD_EST, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_COD_FUN) "
                     "VALUES (11, 101, 'OS', -1, 0, 0, 0, -1)"));
        Executa(b, s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_TIP, CM_COD_SV, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_COD_FUN, "
                     "CM_TER_CRO) VALUES (21, 101, 'OS', -1, 0, 0, 0, -1, 'N')"));
        frm = MostraJanela<TFrmOs>(j, QStringLiteral("TFrmOs"), *b.dm, nullptr, {{"iCodOS", 101}});
        ASSERT_NE(frm, nullptr);
    }
    void configuracao(const char* funcionario, const char* vendedor)
    {
        Executa(b, s("UPDATE TAB_CON_FIG SET CM_OS_COM_FUN = ?, CM_OS_COM_VND = ?"), {s(funcionario), s(vendedor)});
    }
};

} // namespace

// The empty lines go and the totals are worked out again before the window opens; the window
// gets the order and its representative.
TEST_F(JanelaOsImpressao, LinhasVaziasSaemAntesDeAbrir)
{
    TJanelasSubstitutas janelas({"TFrmoptionsOS"});
    configuracao("N", "N");
    frm->BtnImprimir->click();
    ASSERT_EQ(janelas.abertas, QStringList{s("TFrmoptionsOS")});
    EXPECT_EQ(janelas.props.value("iCodOS").toInt(), 101);
    EXPECT_EQ(janelas.props.value("iCodRep").toInt(), 7);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PEC_OS WHERE CM_COD_OS = 101")), 1);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_SVC_OS WHERE CM_COD_OS = 101")), 1);
    EXPECT_EQ(Linhas(b, s("SELECT CAST(CM_VAL_TOT AS NUMERIC(15,2)) FROM TAB_CAD_OS WHERE CM_COD_OS = 101")), QStringList{s("140.00")});
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(s(" | ")).toStdString();
}

// A line missing its employee or seller keeps the window closed only while the setting asks for
// it; an outsourced service needs no employee.
TEST_F(JanelaOsImpressao, FuncionarioEVendedorExigidos)
{
    const QString semFuncionario = s("Existem serviços da OS que não estão com o FUNCIONÁRIO selecionado.\rO programa está configurado "
                                     "para não aceitar serviços sem funcionário.");
    const QString semVendedor = s("Existem produtos da OS que não estão com o VENDEDOR selecionado.\rO programa está configurado "
                                  "para não aceitar produtos sem vendedor.");
    struct Caso {
        const char* nome;
        const char* funcionario;
        const char* vendedor;
        const char* sqlLinha; // what is taken away from the lines
        QString mensagem;     // empty: the window opens
    } casos[] = {
        {"serviço próprio sem funcionário", "S", "N", "UPDATE TAB_SVC_OS SET CM_COD_FUN = NULL WHERE CM_COD_SOS = 20", semFuncionario},
        {"sem funcionário, não exigido", "N", "S", "UPDATE TAB_SVC_OS SET CM_COD_FUN = -1 WHERE CM_COD_SOS = 20", QString()},
        {"terceirizado sem funcionário", "S", "N",
         "UPDATE TAB_SVC_OS SET CM_COD_FUN = -1, CM_TER_CRO = 'S' WHERE CM_COD_SOS = 20", QString()},
        {"produto sem vendedor", "N", "S", "UPDATE TAB_PEC_OS SET CM_COD_FUN = -1 WHERE CM_COD_POS = 10", semVendedor},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Executa(b, s("UPDATE TAB_SVC_OS SET CM_COD_FUN = 3, CM_TER_CRO = 'N' WHERE CM_COD_SOS = 20"));
        Executa(b, s("UPDATE TAB_PEC_OS SET CM_COD_FUN = 3 WHERE CM_COD_POS = 10"));
        Executa(b, s(c.sqlLinha));
        configuracao(c.funcionario, c.vendedor);
        TJanelasSubstitutas janelas({"TFrmoptionsOS"});
        b.msg.ditas.clear();
        frm->BtnImprimir->click();
        EXPECT_EQ(janelas.abertas.isEmpty(), !c.mensagem.isEmpty());
        if (!c.mensagem.isEmpty()) {
            ASSERT_EQ(b.msg.ditas.size(), 1);
            EXPECT_EQ(b.msg.ditas[0].texto, c.mensagem);
            EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
        }
    }
}

// An order never saved asks first; No leaves it unsaved and the window closed.
TEST_F(JanelaOsImpressao, OsNaoSalvaPerguntaAntes)
{
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_NUM_OS = NULL WHERE CM_COD_OS = 101"));
    frm->Logica().Abre(101);
    TJanelasSubstitutas janelas({"TFrmoptionsOS"});
    b.msg.respostas = {false};
    frm->BtnImprimir->click();
    EXPECT_TRUE(janelas.abertas.isEmpty());
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas[0].texto, s("Antes de imprimir é necessário salvar a OS. Deseja salvar agora?"));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_OS WHERE CM_COD_OS = 101 AND CM_NUM_OS IS NULL")), 1);
}

// "Re&latório": the customer's orders from the first day of the server's month to its date; an
// order never saved is told to be saved or cancelled first.
TEST_F(JanelaOsImpressao, RelatorioDoClienteNoMesDoServidor)
{
    TJanelasSubstitutas janelas({"TFrmRelatorioOS"});
    frm->BtnRelatOS->click();
    ASSERT_EQ(janelas.abertas, QStringList{s("TFrmRelatorioOS")});
    const QDate hoje = b.dm->DataServidor();
    EXPECT_EQ(janelas.props.value("iCodCli").toInt(), 2);
    EXPECT_EQ(janelas.props.value("sCliente").toString(), s("JOÃO"));
    EXPECT_EQ(janelas.props.value("dDataIni").toDate(), QDate(hoje.year(), hoje.month(), 1));
    EXPECT_EQ(janelas.props.value("dDataFim").toDate(), hoje);
    EXPECT_EQ(janelas.props.value("iMes").toInt(), hoje.month());
    EXPECT_EQ(janelas.props.value("iAno").toInt(), hoje.year());

    Executa(b, s("UPDATE TAB_CAD_OS SET CM_NUM_OS = NULL WHERE CM_COD_OS = 101"));
    frm->Logica().Abre(101);
    janelas.abertas.clear();
    frm->BtnRelatOS->click();
    EXPECT_TRUE(janelas.abertas.isEmpty());
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Existe uma OS sendo aberta, para utilizar essa opção você deve salvar ou cancelar essa OS."));
}
