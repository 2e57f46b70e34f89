// The customer balances window driven through its widgets: the list and totals by the rules,
// the customer and vehicle filters, overdue only, the detail of the current customer and what a
// double click on a detail row opens.
#include "receivables/FrmSaldoCli.h"
#include "receivables/FrmDMImpSaldoCli.h"
#include "context/Janelas.h"
#include "ui/GrupoPeriodo.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QHeaderView>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class JanelaSaldoCli : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CFG_SALDO_CLI SET CM_PGT_PRV = 'S', CM_PGT_BLT = 'S', CM_PGT_DEP = 'S'"));
        b.Sql(s("UPDATE TAB_CFG_SALDO_CLI SET CM_OS_CARTEIRA = 'S', CM_VND_CARTEIRA = 'S' WHERE CM_TIPO = 'ABE'"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS) VALUES (50, 'BETA AUTO', 'ZETA')"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS) VALUES (51, 'ALFA PECAS', 'OMEGA')"));
        // Customer 50: an open slip of 100,00 and an order in portfolio of 100,00 (GOL).
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT) "
                "VALUES (1, 50, 'BLT', CURRENT_DATE + 5, 100, 'N')"));
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_STA_TUS, CM_DAT_ENT, CM_VAL_TOT, "
                "CM_VAL_SINAL, CM_VEC, CM_PLC_VEC) VALUES (7, 'OS', 77, 50, 'CARTEIRA', CURRENT_DATE, 100, 0, 'GOL', 'ABC1D23')"));
        // Customer 51: an overdue planned receipt of 30,00 and a sale in portfolio of 45,50.
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT) "
                "VALUES (2, 51, 'PRV', CURRENT_DATE - 1, 30, 'N')"));
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_TIPO, CM_STA_TUS, CM_DAT_VND, CM_VAL_TOT, "
                "CM_VAL_SINAL) VALUES (9, 99, 51, 'VENDA', 'CARTEIRA', CURRENT_TIMESTAMP, 45.5, 0)"));
    }
    static QStringList coluna(QTableWidget* g, int c)
    {
        QStringList l;
        for (int i = 0; i < g->rowCount(); ++i)
            l << g->item(i, c)->text();
        return l;
    }
};

TEST_F(JanelaSaldoCli, ListTotalsAndFilters)
{
    TFrmSaldoCli w(*b.dm);
    w.show();
    EXPECT_EQ(w.EdtCliente->text(), s("TODOS"));
    EXPECT_EQ(coluna(w.DgGridPgt, 0), (QStringList{s("ALFA PECAS"), s("BETA AUTO")}));
    EXPECT_EQ(coluna(w.DgGridPgt, 2), (QStringList{s("45,50"), s("200,00")}));
    EXPECT_EQ(coluna(w.DgGridPgt, 3), (QStringList{s("30,00"), s("0,00")}));
    EXPECT_EQ(w.EdtAberto->text(), s("245,50"));
    EXPECT_EQ(w.EdtAtrasado->text(), s("30,00"));
    EXPECT_EQ(w.EdtGeral->text(), s("275,50"));

    // Sorting by trade name.
    w.DgGridPgt->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(coluna(w.DgGridPgt, 1), (QStringList{s("OMEGA"), s("ZETA")}));

    // A vehicle text keeps the matching order and drops the sale.
    w.RadVec->setChecked(true);
    QTest::keyClicks(w.EdtVec, s("gol"));
    EXPECT_EQ(w.EdtVec->text(), s("GOL"));
    QTest::keyClick(w.EdtVec, Qt::Key_Return);
    EXPECT_EQ(coluna(w.DgGridPgt, 0), QStringList{s("BETA AUTO")});
    EXPECT_EQ(w.EdtAberto->text(), s("100,00"));
    w.EdtVec->clear();
    QTest::keyClick(w.EdtVec, Qt::Key_Return);

    w.chkAtrasados->click();
    EXPECT_EQ(coluna(w.DgGridPgt, 0), QStringList{s("ALFA PECAS")});
    EXPECT_EQ(w.EdtGeral->text(), s("30,00"));
    w.chkAtrasados->click();

    w.DefineCliente(50);
    EXPECT_EQ(w.EdtCliente->text(), s("BETA AUTO"));
    EXPECT_EQ(coluna(w.DgGridPgt, 0), QStringList{s("BETA AUTO")});
    w.cxButton1->click();
    EXPECT_EQ(w.DgGridPgt->rowCount(), 2);

    // With every rule off nothing counts.
    b.Sql(s("UPDATE TAB_CFG_SALDO_CLI SET CM_PGT_PRV = 'N', CM_PGT_BLT = 'N', CM_PGT_DEP = 'N', CM_OS_CARTEIRA = 'N', "
            "CM_VND_CARTEIRA = 'N'"));
    w.Filtra();
    EXPECT_EQ(w.DgGridPgt->rowCount(), 0);
    EXPECT_EQ(w.EdtAberto->text(), s("0,00"));
    EXPECT_EQ(w.EdtGeral->text(), s("0,00"));
}

TEST_F(JanelaSaldoCli, DetailOfTheCurrentCustomerAndItsDoubleClick)
{
    QList<int> abertas;
    Janelas::TRegistro os(s("TFrmOs"), [&abertas](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        abertas << -1;
        QTimer::singleShot(0, d, [d] { d->accept(); });
        return d;
    });
    TFrmSaldoCli w(*b.dm);
    w.show();
    w.DgGridPgt->setCurrentCell(1, 0); // BETA AUTO
    ASSERT_EQ(w.DbGridPgts->rowCount(), 2);
    const QStringList tipos = coluna(w.DbGridPgts, 0);
    EXPECT_TRUE(tipos.contains(s("PAGAMENTO EM ABERTO")));
    EXPECT_TRUE(tipos.contains(s("ORDEM DE SERVIÇO   ")));
    EXPECT_TRUE(coluna(w.DbGridPgts, 1).contains(s("Nº:77 - GOL - PLACA: ABC1D23")));
    const int linhaPgt = tipos.indexOf(s("PAGAMENTO EM ABERTO"));
    w.DbGridPgtsDblClick(linhaPgt);
    EXPECT_EQ(b.msg.ditas.last().texto, s("O duplo clique está disponível apenas para Ordens de Serviço e Vendas Balcão"));
    w.DbGridPgtsDblClick(tipos.indexOf(s("ORDEM DE SERVIÇO   ")));
    EXPECT_EQ(abertas.size(), 1); // the built-in user holds every right
    EXPECT_EQ(w.DgGridPgt->rowCount(), 2); // filtered again afterwards
}

// The four layouts read back from their PDFs: totals, per-customer amounts and the title.
TEST_F(JanelaSaldoCli, ReportsCarryTheWindowsFiguresIntoThePdf)
{
    TFrmSaldoCli w(*b.dm);
    w.show();
    struct Caso {
        bool bDetalhada, bDevedores;
        QStringList contem, naoContem;
    } casos[] = {
        {false, false, {s("RELATÓRIO DE SALDOS A RECEBER DOS CLIENTES"), s("ALFA PECAS"), s("BETA AUTO"), s("200,00"), s("245,50"), s("275,50"), s("Placa/Veículo: TODOS")}, {}},
        {true, false, {s("Nº:77 - VEICULO:GOL - PLACA:ABC1D23"), s("PAGAMENTO EM ABERTO"), s("VENDA BALCÃO"), s("275,50")}, {}},
        {false, true, {s("Total atrasado:"), s("30,00")}, {s("275,50"), s("A receber")}},
        {true, true, {s("PAGAMENTO ATRASADO"), s("30,00")}, {s("A receber")}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        TFrmDMImpSaldoCli imp(*b.dm);
        imp.filtro = w.Filtro();
        imp.sCliente = w.EdtCliente->text();
        imp.sTitulo = s("RELATÓRIO DE SALDOS A RECEBER DOS CLIENTES");
        imp.sTotAberto = w.EdtAberto->text();
        imp.sTotAtrasados = w.EdtAtrasado->text();
        imp.sTotReceber = w.EdtGeral->text();
        imp.bDetalhada = c.bDetalhada;
        imp.bDevedores = c.bDevedores;
        const QString caminho = b.inst.Caminho(s("saldo%1").arg(++n));
        ASSERT_TRUE(imp.GerarPDF(caminho)) << imp.Erro().toStdString();
        const QString texto = Pdf::Texto(caminho + s(".PDF")).simplified();
        for (const QString& t : c.contem)
            EXPECT_TRUE(texto.contains(t)) << n << " " << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.naoContem)
            EXPECT_FALSE(texto.contains(t)) << n << " " << t.toStdString();
    }
}

// A vehicle typed and not applied with Enter changes neither the detail of a customer of the
// list nor the report: both follow the list as it was filtered.
TEST_F(JanelaSaldoCli, DetailAndReportFollowTheListedFilterNotAnEditNotApplied)
{
    TFrmSaldoCli w(*b.dm);
    w.show();
    w.RadVec->setChecked(true);
    QTest::keyClicks(w.EdtVec, s("gol"));
    QTest::keyClick(w.EdtVec, Qt::Key_Return);
    ASSERT_EQ(coluna(w.DgGridPgt, 0), QStringList{s("BETA AUTO")});
    w.EdtVec->setText(s("FUSCA")); // edited, not applied
    w.Expande(0);
    EXPECT_TRUE(coluna(w.DbGridPgts, 1).contains(s("Nº:77 - GOL - PLACA: ABC1D23")));

    QTemporaryDir dir;
    const QString destino = dir.filePath(s("saldos"));
    RespondeDialogoArquivo(s("SaveDlgPDF"), [&](QFileDialog* d) { EscolheArquivo(d, destino); });
    w.Imprime(true, true);
    const QString texto = Pdf::Texto(destino + s(".pdf")).simplified();
    EXPECT_TRUE(texto.contains(s("Placa/Veículo: GOL"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("Nº:77 - VEICULO:GOL - PLACA:ABC1D23"))) << texto.toStdString();
}

TEST_F(JanelaSaldoCli, NothingToPrintWithAnEmptyList)
{
    b.Sql(s("DELETE FROM TAB_PGT_VND"));
    b.Sql(s("DELETE FROM TAB_CAD_OS"));
    b.Sql(s("DELETE FROM TAB_VND_BAL"));
    TFrmSaldoCli w(*b.dm);
    w.show();
    w.BtnPrint->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhuma informação para ser impressa."));
    EXPECT_FALSE(w.PopImprimir->isVisible());
}

// The instructions menu: the two step-by-step pages and the reference guide; with no maker's site
// in the test installation each item tells that the page could not be opened.
TEST_F(JanelaSaldoCli, InstructionsMenuAndItsNoticesWhenNoPageOpens)
{
    TFrmSaldoCli w(*b.dm);
    ASSERT_TRUE(w.BtnInstrucoes && w.BtnInstrucoes->menu());
    EXPECT_EQ(w.BtnInstrucoes->text(), s("Instruções"));
    const QList<QAction*> raiz = w.BtnInstrucoes->menu()->actions();
    ASSERT_EQ(raiz.size(), 2);
    EXPECT_EQ(raiz.at(0)->text(), s("Manual passo-a-passo"));
    EXPECT_EQ(raiz.at(1)->text(), s("Guia de referência"));
    ASSERT_TRUE(raiz.at(0)->menu());
    const QList<QAction*> passos = raiz.at(0)->menu()->actions();
    ASSERT_EQ(passos.size(), 2);
    EXPECT_EQ(passos.at(0)->text(), s("Configurar saldo devedor de clientes"));
    EXPECT_EQ(passos.at(1)->text(), s("Consultar/Imprimir relatório de saldo a receber de clientes"));
    for (QAction* a : passos) {
        b.msg.ditas.clear();
        a->trigger();
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas[0].texto, s("Não foi possível abrir o manual passo-a-passo."));
    }
    b.msg.ditas.clear();
    raiz.at(1)->trigger();
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Não foi possível abrir o browser(navegador) para assistir a videoaula."));
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
}

} // namespace
