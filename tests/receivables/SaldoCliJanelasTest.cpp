// The balance rule settings window and the block exception list, driven through their widgets on
// a fresh database: what each box and each notice writes, and what a refusal leaves untouched.
#include "receivables/FrmConfigSaldoCli.h"
#include "receivables/FrmListaExclusaoBloqCli.h"
#include "posting/CliBloq.h"
#include "context/ClienteBusca.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class JanelasSaldoCli : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        // The seeded counter-sale customer stands on the list; a list of this fixture's own.
        b.Sql(s("UPDATE TAB_CAD_CLI SET CM_BLOQ_SALDO = 'S'"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_BLOQ_SALDO) VALUES (40, 'BETA', 'B', 'S')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_BLOQ_SALDO) VALUES (41, 'ALFA', 'A', NULL)"));
    }
    QString flag(int cli) { return b.Valor(s("SELECT CM_BLOQ_SALDO FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {cli}).toString(); }
    QString ultima() { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

TEST_F(JanelasSaldoCli, AddingByCodeRefusesBadInputAndWritesN)
{
    TFrmListaExclusaoBloqCli w(*b.dm);
    struct Caso {
        const char* texto;
        const char* aviso;
    } casos[] = {
        {"abc", "Digite apenas números no campo CÓDIGO."},
        {"1", "Digite números maiores que 1."},
        {"999", "Nenhum cliente localizado com esse código."},
        {"41", "Cliente adicionado da lista de exclusões com sucesso."},
        {"41", "Esse código de cliente já está na lista de exclusões."},
    };
    for (const Caso& c : casos) {
        w.EdtCodCli->setText(s(c.texto));
        w.EdtCodCliEnter();
        EXPECT_EQ(ultima(), s(c.aviso)) << c.texto;
        EXPECT_EQ(b.msg.ditas.last().titulo, s("Aviso"));
    }
    EXPECT_EQ(flag(41), s("N"));
    EXPECT_EQ(flag(40), s("S"));
    ASSERT_EQ(w.DBGrid1->rowCount(), 1);
    EXPECT_EQ(w.DBGrid1->item(0, 1)->text(), s("ALFA"));
}

// A stand-in for the customer search that chooses customer 40.
class TLoccliSaldoFalso : public QDialog {
public:
    TLoccliSaldoFalso(TDMPrincipal&, QWidget* pai) : QDialog(pai) { setProperty("escolha", QVariant::fromValue(TClienteBusca{40, {}})); }
    int exec() override { return Accepted; }
};

TEST_F(JanelasSaldoCli, AddingThroughTheSearchAndRemovingLeavesS)
{
    Janelas::TRegistro loccli(s("TFrmLoccli"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* { return new TLoccliSaldoFalso(p, pai); });
    TFrmListaExclusaoBloqCli w(*b.dm);
    w.cxButton1Click();
    EXPECT_EQ(ultima(), s("Nenhum cliente para ser removido da lista."));
    w.ImgPesqCEP->click();
    EXPECT_EQ(ultima(), s("Cliente adicionado da lista de exclusões com sucesso."));
    w.ImgPesqCEP->click();
    EXPECT_EQ(ultima(), s("Esse cliente já está na lista de exclusões."));
    ASSERT_EQ(w.DBGrid1->rowCount(), 1);
    w.DBGrid1->selectRow(0);
    b.msg.respostas = {false};
    w.cxButton1->click();
    EXPECT_EQ(flag(40), s("N"));
    b.msg.respostas = {true};
    w.cxButton1->click();
    EXPECT_EQ(ultima(), s("Cliente removido da lista de exclusões com sucesso."));
    EXPECT_EQ(flag(40), s("S"));
    EXPECT_EQ(w.DBGrid1->rowCount(), 0);
}

TEST_F(JanelasSaldoCli, SettingsApplyEachRowOnItsOwn)
{
    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT) "
            "VALUES (1, 40, 'CHQ', CURRENT_DATE - 3, 75.5, 'N')"));
    {
        TFrmConfigSaldoCli w(*b.dm);
        EXPECT_FALSE(w.btnSalvaAtraso->isEnabled());
        EXPECT_FALSE(w.Atraso.contains(s("CM_OS_CARTEIRA"))); // the overdue row shows payment kinds only
        w.Atraso.value(s("CM_PGT_CHQ"))->setChecked(true);
        EXPECT_TRUE(w.btnSalvaAtraso->isEnabled());
        w.Aberto.value(s("CM_OS_CAIXA"))->setChecked(true); // never applied
        w.btnSalvaAtraso->click();
        EXPECT_FALSE(w.btnSalvaAtraso->isEnabled());
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_PGT_CHQ FROM TAB_CFG_SALDO_CLI WHERE CM_TIPO = 'DEV'")).toString(), s("S"));
    EXPECT_EQ(b.Valor(s("SELECT CM_OS_CAIXA FROM TAB_CFG_SALDO_CLI WHERE CM_TIPO = 'ABE'")).toString(), s("N"));
    TCliBloq regras(*b.dm);
    EXPECT_TRUE(regras.ClienteDevedor(40));
    EXPECT_EQ(regras.Totais(40).dAtrasado, TCentavos::DeReais(75.5));
    TFrmConfigSaldoCli w(*b.dm);
    EXPECT_TRUE(w.Atraso.value(s("CM_PGT_CHQ"))->isChecked());
    EXPECT_FALSE(w.Aberto.value(s("CM_OS_CAIXA"))->isChecked());
}

} // namespace
