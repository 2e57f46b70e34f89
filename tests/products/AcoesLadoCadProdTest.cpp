// The product register's side actions: the monthly exits of HIST_SAI_TOT behind the chart of
// "ESTATÍSTICAS", the expected entries of purchase orders, the label menu that only saves a
// product being typed, and the help menu's notice when no page can be opened.
#include "products/AbaEstatisticasProd.h"
#include "products/AcoesLadoCadProd.h"
#include "products/EstatisticasProd.h"
#include "products/FrmNovoCadProd.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Each test builds its own fixture, so the database member and the item counter start afresh and
// no test sees rows from another.
class AcoesLadoTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        // Both settings are fixed here, ahead of the test bodies, because the product forms are
        // built from this same b.dm afterwards.
        b.Sql(QStringLiteral("UPDATE TAB_CON_FIG SET CM_PODE_CAD_INSUMO = 'N'"));
        b.dm->bFoto = false;
        // Product 1 carries the rows under test. Product 2 is the contrast: its own exit must not
        // be counted, or it has no rows at all.
        for (int cod : {1, 2})
            b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_DESTINACAO, "
                                 "CM_CFOP_ENT_PDR) VALUES (?, ?, 'UN', 'AT', 'VENDA', 'S')"),
                  {cod, QStringLiteral("PRODUTO %1").arg(cod)});
    }
    // Incremented before use, so the first exit gets code 101 and no two exits of a test share
    // one.
    int m_item = 100;
    // A manual exit of the product on that day.
    void saida(int iCodEst, const char* data, double qtd)
    {
        // The unit value is fixed at 1, so the total equals the quantity and qtd is bound twice.
        b.Sql(QStringLiteral("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, "
                             "CM_VAL_TOT, CM_DAT_SAI) VALUES (?, 'MA', ?, ?, 0, 1, ?, ?)"),
              {++m_item, iCodEst, qtd, qtd, QDateTime::fromString(QString::fromLatin1(data), Qt::ISODate)});
    }
    // An empty list gives an empty text, so a missing notice fails the comparison instead of
    // calling last() on nothing.
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

TEST_F(AcoesLadoTeste, SaidasPorMesDoAno)
{
    // 2 and 1.5 add up to the 3.5 expected for March; the second falls at 23:00 on the 31st, so
    // the month's last day must count to its end.
    saida(1, "2025-03-02T10:00:00", 2);
    saida(1, "2025-03-31T23:00:00", 1.5);
    saida(1, "2025-11-10T08:00:00", 4);
    // One minute before the year and its first instant: if either limit slipped, a third month
    // would appear with 9.
    saida(1, "2024-12-31T23:59:00", 9); // another year
    saida(1, "2026-01-01T00:00:00", 9);
    saida(2, "2025-03-10T10:00:00", 7); // another product
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_NUM_OS, CM_TIP, CM_STA_TUS) VALUES (1, 1, 'OS', 'EM ABERTO')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_QTD_POS, CM_SAI_OS) "
                         "VALUES (1, 1, 1, 'OS', 1, 3, DATE '2025-11-20')"));
    // The part's 3 units join November through CM_SAI_OS, giving 4 + 3 = 7 with the manual exit.
    const QList<TSaidaMes> meses = EstatisticasProd::SaidasPorMes(*b.dm, 1, 2025);
    // Months without exits are left out, not returned as zero. It is an ASSERT because the next
    // lines index the list.
    ASSERT_EQ(meses.size(), 2);
    EXPECT_EQ(meses[0].iMes, 3);
    EXPECT_EQ(meses[0].sMes, QStringLiteral("MAR"));
    EXPECT_DOUBLE_EQ(meses[0].dQtd, 3.5);
    EXPECT_EQ(meses[1].sMes, QStringLiteral("NOV"));
    EXPECT_DOUBLE_EQ(meses[1].dQtd, 7); // a manual exit and an order's part
    EXPECT_TRUE(EstatisticasProd::SaidasPorMes(*b.dm, 1, 2023).isEmpty());
    // A text that is not a number falls back to 2015. The list of years runs from 2000 to one year
    // past the one given.
    EXPECT_EQ(EstatisticasProd::Ano(QStringLiteral("ano")), 2015);
    EXPECT_EQ(EstatisticasProd::Anos(2026).first(), QStringLiteral("2000"));
    EXPECT_EQ(EstatisticasProd::Anos(2026).last(), QStringLiteral("2027"));
}

TEST_F(AcoesLadoTeste, GraficoDaAbaEstatisticas)
{
    saida(1, "2025-03-02T10:00:00", 2);
    saida(1, "2025-05-02T10:00:00", 6);
    TFrmNovoCadProd frm(*b.dm);
    frm.show();
    QCoreApplication::processEvents();
    frm.AbreProduto(1);
    TAbaEstatisticasProd* aba = frm.AcoesLado->AbaEstatisticas;
    // Product 1 is already open, yet the title names no year: the chart is not drawn until its tab
    // is shown.
    EXPECT_EQ(aba->Grafico->title(), QString::fromUtf8("QUANTIDADE VENDIDA POR MÊS/ANO"));
    aba->CmbAno->setCurrentText(QStringLiteral("2025"));
    // The year was chosen first, so this change of tab is what draws the bars for 2025.
    frm.PgCadProd->setCurrentIndex(TFrmNovoCadProd::abaEstatisticas);
    EXPECT_EQ(aba->Barras(), (QStringList{QStringLiteral("MAR=2"), QStringLiteral("MAI=6")}));
    EXPECT_EQ(aba->Grafico->title(), QString::fromUtf8("QUANTIDADE VENDIDA POR MÊS NO ANO DE 2025"));
    // Another product opened while the tab is active; a year without exits: no bars, its title.
    frm.AbreProduto(2);
    // The tab stays active between the two products, so opening one must redraw the chart by
    // itself.
    EXPECT_TRUE(aba->Barras().isEmpty());
    frm.AbreProduto(1);
    aba->CmbAno->setCurrentText(QStringLiteral("2024"));
    // Return applies the year. The title is checked as well, since it shows that 2024 was really
    // drawn.
    QTest::keyClick(aba->CmbAno, Qt::Key_Return);
    EXPECT_TRUE(aba->Barras().isEmpty());
    EXPECT_EQ(aba->Grafico->title(), QString::fromUtf8("QUANTIDADE VENDIDA POR MÊS NO ANO DE 2024"));
    frm.reject();
}

TEST_F(AcoesLadoTeste, PrevisaoDeEntradaPelaData)
{
    // Order 1 has the later date, so the notice can list 05/03 before 10/03 only by sorting on the
    // date, not on the order's code.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PED (CM_COD_PED, CM_FOR_NEC, CM_DAT_PREV) VALUES (1, 'A', DATE '2026-03-10')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PED (CM_COD_PED, CM_FOR_NEC, CM_DAT_PREV) VALUES (2, 'B', DATE '2026-03-05')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PED (CM_COD_PED, CM_FOR_NEC) VALUES (3, 'SEM DATA')"));
    // Item, order and quantity, all for product 1. The 9 units belong to the order without a date
    // and must not show up in the notice.
    for (const auto& [item, ped, qtd] : {std::tuple{1, 1, 2.0}, std::tuple{2, 2, 1.5}, std::tuple{3, 3, 9.0}})
        b.Sql(QStringLiteral("INSERT INTO TAB_ITE_PED (CM_COD_ITE_PED, CM_COD_PED, CM_COD_EST, CM_QTD_PEC) VALUES (?, ?, 1, ?)"),
              {item, ped, qtd});
    TFrmNovoCadProd frm(*b.dm);
    frm.show();
    QCoreApplication::processEvents();
    frm.AbreProduto(1);
    QTest::mouseClick(frm.AcoesLado->LblPrevisao, Qt::LeftButton);
    // Lines are parted by \r, and quantities drop needless decimals: 1.5 reads "1,5" and 2.0 reads
    // "2".
    EXPECT_EQ(ultima(), QString::fromUtf8("PREVISÃO DE ENTRADA\rDATA          QUANTIDADE\r05/03/2026    1,5\r10/03/2026    2\r"));
    frm.AbreProduto(2);
    QTest::mouseClick(frm.AcoesLado->LblPrevisao, Qt::LeftButton);
    EXPECT_TRUE(ultima().startsWith(QString::fromUtf8("Nenhuma previsão de entrada para esse produto.\rPara criar")));
    frm.reject();
}

TEST_F(AcoesLadoTeste, EtiquetasSoSalvaOProdutoEmEdicaoEAjudaAvisa)
{
    // The dialog's timer writes to both by reference, so they are declared before the registration
    // and outlive it.
    QStringList abertas;
    QString iCodEst;
    const Janelas::TRegistro etiquetas(QStringLiteral("TFrmEtiquetas"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        // The property is not set yet while the dialog is being created, so it is read once the
        // event loop runs. The reject then ends the dialog, which would otherwise wait for a user.
        QTimer::singleShot(0, d, [d, &abertas, &iCodEst] {
            abertas << QStringLiteral("TFrmEtiquetas");
            iCodEst = d->property("iCodEst").toString();
            d->reject();
        });
        return d;
    });
    TFrmNovoCadProd frm(*b.dm);
    frm.show();
    QCoreApplication::processEvents();
    frm.AbreProduto(1);
    // Changing a field puts the register in edit, which is what makes the first trigger save and
    // the second one open the labels.
    frm.Cadastro.DefineCampo(QStringLiteral("CM_DES_PROD"), QStringLiteral("PRODUTO UM"));
    frm.AcoesLado->JatodeTintaLaser1->trigger();
    EXPECT_TRUE(abertas.isEmpty());
    EXPECT_TRUE(frm.Cadastro.Navegando());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_DES_PROD FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toString(), QStringLiteral("PRODUTO UM"));
    // With nothing being edited, the same action now opens the window and hands it the product's
    // code.
    frm.AcoesLado->JatodeTintaLaser1->trigger();
    EXPECT_EQ(abertas, QStringList{QStringLiteral("TFrmEtiquetas")});
    EXPECT_EQ(iCodEst, QStringLiteral("1"));

    // Without the maker's site in the settings no page opens: the item's own notice.
    QMenu* passo = frm.AcoesLado->popManual->findChild<QMenu*>(QStringLiteral("ManualPassoAPasso1"));
    ASSERT_NE(passo, nullptr);
    passo->actions().first()->trigger();
    EXPECT_EQ(ultima(), QString::fromUtf8("Não foi possível abrir o manual passo-a-passo."));
    QMenu* guia = frm.AcoesLado->popManual->findChild<QMenu*>(QStringLiteral("GuiaReferencia1"));
    ASSERT_NE(guia, nullptr);
    guia->actions().first()->trigger();
    EXPECT_EQ(ultima(), QString::fromUtf8("Não foi possível abrir o browser(navegador) para assistir a video aula."));
    frm.reject();
}

} // namespace
