// A customer return as the counter clerk makes it, offscreen, through the running program's
// launcher: "Nova devolução/cancelamento", the origin chosen in the finder, one of the two items
// returned, the money paid back out of the internal cash in the refund dialog, and the returns
// control list showing it concluded. The origin's lines, the stock and the invoice are checked
// on the tables.
#include "invoicing/FrmPgtDevProdCli.h"
#include "core/Utf8.h"
#include "orders/BaseOs.h"
#include "principal/FrmBotoes.h"
#include "principal/FrmPrincipal.h"
#include "sales/FrmCtrDevProdCli.h"
#include "sales/FrmDevProdCli.h"
#include "sales/FrmSelSaidaProd.h"
#include "posting/Querys1.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSqlError>
#include <QSqlRecord>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Runs f once the modal window named `janela` is up (a nested loop of the test).
void quandoAbrirDevProdCli(QObject* dono, const QString& janela, std::function<void(QWidget*)> f)
{
    // A modal window blocks the code that opens it, so the test acts from a timer, which keeps
    // firing inside the window's own event loop. It must be started before the click that opens
    // the window.
    auto* t = new QTimer(dono);
    t->setInterval(5);
    QObject::connect(t, &QTimer::timeout, t, [t, janela, f] {
        auto* w = QApplication::activeModalWidget();
        // Any other modal window on top makes the timer wait for its next tick, so handlers for an
        // outer and an inner window can be pending together. The windowHandle test holds f back
        // until the native window exists.
        if (!w || w->objectName() != janela || !w->windowHandle())
            return;
        // The timer stops before f runs because f may open another modal window, whose event loop
        // would otherwise fire this timer again and could enter f a second time.
        t->stop();
        t->deleteLater();
        f(w);
    });
    t->start();
}

// The return type has to be void for the ASSERT macros. A failed one leaves only this helper, and
// the caller goes on. Values are bound by position, in list order.
void sqlDevProdCli(TDMPrincipal& p, const QString& texto, const QVariantList& valores = {})
{
    QSqlQuery q(p.DBAUTO());
    ASSERT_TRUE(q.prepare(texto)) << q.lastError().text().toStdString();
    for (const QVariant& v : valores)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

// Flattens a result into one text, with "|" between columns and ";" between rows, so that a whole
// row can be compared at once. No rows give an empty text. The query is checked with EXPECT
// because a function returning a value cannot use ASSERT.
QString linhaDevProdCli(TDMPrincipal& p, const QString& texto)
{
    QSqlQuery q(p.DBAUTO());
    EXPECT_TRUE(q.exec(texto)) << q.lastError().text().toStdString();
    QStringList r;
    while (q.next()) {
        QStringList c;
        // Doubles get two decimals and other types keep their own text, so a total reads "45.00"
        // while the sale number reads "41".
        for (int i = 0; i < q.record().count(); ++i)
            c << (q.value(i).typeId() == QMetaType::Double ? QString::number(q.value(i).toDouble(), 'f', 2)
                                                             : q.value(i).toString().trimmed());
        r << c.join(QLatin1Char('|'));
    }
    return r.join(QLatin1Char(';'));
}

// Destruction runs in reverse order of declaration: the main window goes first, then the data
// module it was built on, then the messages and the installation.
class TFrmDevProdCliTest : public ::testing::Test {
protected:
    TTesteInstalacao inst;
    TMensagensRoteiro msg;
    std::unique_ptr<TDMPrincipal> dm;
    std::unique_ptr<TfrmPrincipal> frm;

    void SetUp() override
    {
        // The base files have to be in place before either data module opens them.
        inst.CopiaBasesModelo();
        // Sale 41 of two oils at 50,00 with 10,00 off, invoiced and paid in cash.
        TMensagensRoteiro m;
        // Preparation uses a data module and a message script of its own, so whatever it says
        // stays out of msg, which the test reads.
        TDMPrincipal prep(m);
        prep.AtualizaDatabase();
        // The statements build on each other through their keys: customer 7, product 1, sale 5,
        // invoice 90. The sale enters as "EM ABERTO" and becomes "QUITADA" only after its item
        // exists. Two units at 50 make 100, and the discount of 10 leaves the 90 that sale,
        // invoice and payment all carry.
        for (const char* sql :
             {"INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (7, 'JOSE DA SILVA', '11144477735')",
              "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, "
              "CM_QTD_DSP) VALUES (1, 'OLEO', 'AT', 10, 0, 10, 0, 10)",
              "INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_NOM_CLI, CM_VAL_TOT, "
              "CM_VAL_DES, CM_VAL_ENTREGA, CM_DAT_VND) VALUES (5, 41, 'VENDA', 'EM ABERTO', 7, 'JOSE DA SILVA', 90, 10, 0, "
              "CURRENT_TIMESTAMP)",
              "INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_NUM_ITE, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_UNI_ADE, "
              "CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_VAL_DES, CM_TIP, CM_DAT_SAI) VALUES (50, 5, '001', 1, 'OL1', "
              "'OLEO', 'UN', 2, 50, 100, 90, 0, 'RS', CURRENT_TIMESTAMP)",
              "UPDATE TAB_VND_BAL SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_VND = 5",
              "INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_NOM_CLI, CM_DAT_EMI, CM_STA_TUS, "
              "CM_TIPO_FATURA, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_TROCO_DIN) VALUES (90, 12, 7, "
              "'JOSE DA SILVA', CURRENT_DATE, 'EM', 'NORMAL', 90, 0, 0, 90, 0)",
              "INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND, "
              "CM_VALOR_DOC, CM_CART_ERA) VALUES (91, 90, 'VENDA', -1, 5, 90, 'N')",
              "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_DAT_PGT, "
              "CM_BAX_PGT, CM_PRO_CES, CM_PAR_CEL) VALUES (92, 90, 7, 'DIN', 90, CURRENT_TIMESTAMP, 'S', 'S', '1/1')"})
            sqlDevProdCli(prep, s(sql));
        // prep lives until SetUp ends, so its three databases are closed by hand before the
        // program's own data module is created.
        prep.CloseBD();
        prep.DBLOG().close();
        prep.DBFOTO().close();

        dm = std::make_unique<TDMPrincipal>(msg);
        frm = std::make_unique<TfrmPrincipal>(*dm);
        frm->FormCreate({QStringLiteral("/opt/quellox/Quellox")});
        // A start with problems ends here with the messages it produced, instead of failing later
        // in a window.
        ASSERT_FALSE(dm->bProblemas) << msg.Textos().join(QLatin1Char('\n')).toStdString();
        ASSERT_NE(frm->BTNS, nullptr);
        dm->bCancelaRandom = true;
    }
    QString Tabela(const char* sql) { return linhaDevProdCli(*dm, s(sql)); }
};

TEST_F(TFrmDevProdCliTest, DevolucaoComReembolsoPeloLancador)
{
    // Read before the return, for the comparison with the stock afterwards.
    const QString estoque = Tabela("SELECT CM_QTD_EST, CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 1");
    QAction* nova = frm->BTNS->ItemMenu(QStringLiteral("PopDevolucao"), QStringLiteral("BtnNovDevProdCli"));
    QAction* controle = frm->BTNS->ItemMenu(QStringLiteral("PopDevolucao"), QStringLiteral("BtnCtrDevProdCli"));
    ASSERT_NE(nova, nullptr);
    ASSERT_NE(controle, nullptr);
    EXPECT_TRUE(nova->isVisible());
    EXPECT_TRUE(controle->isVisible());

    // The checks inside a handler never run if its window fails to open, and a failed ASSERT there
    // leaves only that lambda. These flags turn both cases into a failure of the test.
    bool bViuOrigem = false, bViuReembolso = false, bFechou = false;
    // The scripted quantity is the one unit, out of two, that is given back.
    msg.quantidades = {s("1")};
    // Concluir? Yes; conclude the refund? Yes; print? No.
    msg.respostas = {true, true, false};
    quandoAbrirDevProdCli(frm.get(), s("FrmDevProdCli"), [&](QWidget* w) {
        auto* janela = qobject_cast<TFrmDevProdCli*>(w);
        ASSERT_NE(janela, nullptr);
        QCoreApplication::processEvents();
        // No item can be added until an origin is chosen. The same button is checked again as
        // enabled once the finder has closed.
        EXPECT_FALSE(janela->btnIncluirProd->isEnabled());
        quandoAbrirDevProdCli(frm.get(), s("FrmSelSaidaProd"), [&](QWidget* d) {
            auto* sel = qobject_cast<TFrmSelSaidaProd*>(d);
            ASSERT_NE(sel, nullptr);
            bViuOrigem = sel->GrdSaidas->rowCount() == 1;
            sel->GrdSaidas->setCurrentCell(0, 0);
            sel->BtnSelecionar->click();
        });
        janela->ImgPesqSaiProd->click();
        // The clerk sees the sale's number, 41, and not its key, 5.
        EXPECT_EQ(janela->LblNumero->text(), s("41"));
        EXPECT_TRUE(janela->btnIncluirProd->isEnabled());
        EXPECT_EQ(janela->btnCancelarVNDOS->text(), s("Cancelar Venda"));
        ASSERT_EQ(janela->GrdOrigem->rowCount(), 1);
        janela->GrdOrigem->setCurrentCell(0, 0);
        janela->btnIncluirProd->click();
        ASSERT_EQ(janela->GrdItemDev->rowCount(), 1);
        // One unit is worth its share of the net line: 90 / 2 = 45,00, not the unit price of
        // 50,00. Half of the discount of 10 goes back with it.
        EXPECT_EQ(janela->GrdItemDev->item(0, 5)->text(), s("45,00"));

        // This handler waits for the refund dialog that BtnConcluir opens below, and it registers
        // in turn the one for the account dialog before clicking the button that opens that.
        quandoAbrirDevProdCli(frm.get(), s("FrmPgtDevProdCli"), [&](QWidget* d) {
            auto* pgt = qobject_cast<TFrmPgtDevProdCli*>(d);
            ASSERT_NE(pgt, nullptr);
            bViuReembolso = pgt->EdtTotDevolver->text().contains(s("45,00"));
            quandoAbrirDevProdCli(frm.get(), s("FrmPgtDevCtaPagar"), [](QWidget* c) {
                auto* cta = qobject_cast<TFrmPgtDevCtaPagar*>(c);
                ASSERT_NE(cta, nullptr);
                // The account is taken from the first entry of the combo box, so at least one must
                // be there.
                ASSERT_GT(cta->CmbBcoCta->count(), 0);
                cta->EdtValor->setText(s("45,00"));
                cta->CmbBcoCta->setEditText(cta->CmbBcoCta->itemText(0));
                cta->BtnLancar->click();
            });
            pgt->BtnAdicionarContaPagar->click();
            pgt->BtnConcluir->click();
            // If concluding was refused the dialog would stay open and the test would wait in its
            // event loop for ever. The messages are recorded as a failure and the dialog is forced
            // shut; the return window gets the same treatment below.
            if (pgt->isVisible()) {
                ADD_FAILURE() << msg.Textos().join(QLatin1Char('\n')).toStdString();
                pgt->done(0);
            }
        });
        janela->BtnConcluir->click();
        QCoreApplication::processEvents();
        bFechou = !janela->isVisible();
        if (janela->isVisible()) {
            ADD_FAILURE() << msg.Textos().join(QLatin1Char('\n')).toStdString();
            janela->reject();
        }
    });
    // The whole sequence above runs inside this call, which comes back only after the return
    // window has closed.
    nova->trigger();
    EXPECT_TRUE(bViuOrigem);
    EXPECT_TRUE(bViuReembolso);
    EXPECT_TRUE(bFechou);

    EXPECT_EQ(Tabela("SELECT CM_STA_TUS, CM_VAL_TOT, CM_TIP_ORG, CM_NUM_ORG FROM TAB_DEV_PROD_CLI"), s("CONCLUIDA|45.00|VENDA|41"));
    // The sale's line is itself reduced, from two units to one: 100 becomes 50 and the net 90
    // becomes 45.
    EXPECT_EQ(Tabela("SELECT CM_QTD_ITE, CM_VAL_TOT, CM_VAL_LIQ FROM TAB_ITE_VND WHERE CM_COD_VND = 5"), s("1.00|50.00|45.00"));
    // The discount shrinks in proportion, from 10 to 5, which keeps the total at 50 - 5 = 45.
    EXPECT_EQ(Tabela("SELECT CM_VAL_DES, CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = 5"), s("5.00|45.00"));
    EXPECT_EQ(Tabela("SELECT I.CM_VALOR_DOC, F.CM_TOT_TAL FROM TAB_FATURA F JOIN TAB_ITENS_FATURA I ON I.CM_COD_FATURA = "
                     "F.CM_COD_FATURA WHERE F.CM_COD_FATURA = 90"),
              s("45.00|45.00"));
    // The refund is recorded as "CTA", the way chosen in the refund dialog, although the sale was
    // paid as "DIN".
    EXPECT_EQ(Tabela("SELECT CM_TIP_PGT, CM_VAL_PGT, CM_PRO_CES FROM TAB_PGT_DEV_PROD_CLI"), s("CTA|45.00|S"));
    // The unit given back is in stock again.
    EXPECT_NE(Tabela("SELECT CM_QTD_EST, CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 1"), estoque);
    // Ten units less the two sold plus the one returned make nine, both in stock and available.
    EXPECT_EQ(Tabela("SELECT CM_QTD_EST, CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = 1"), s("9.00|9.00"));

    QString sLista;
    // The handler only gathers what the list shows into one text, which is compared after the
    // window closes. If the window never opened, sLista would stay empty and the comparison would
    // fail.
    quandoAbrirDevProdCli(frm.get(), s("FrmCtrDevProdCli"), [&](QWidget* w) {
        auto* ctr = qobject_cast<TFrmCtrDevProdCli*>(w);
        ASSERT_NE(ctr, nullptr);
        QCoreApplication::processEvents();
        QStringList r;
        // A cell without an item counts as an empty text, which keeps the columns in their
        // positions.
        for (int c = 0; c < ctr->GrdDevolucoes->columnCount(); ++c)
            r << (ctr->GrdDevolucoes->item(0, c) ? ctr->GrdDevolucoes->item(0, c)->text() : QString());
        // The parts are the number of returns, the first row from its third column on, the total,
        // and the number of item rows. For this return that gives "1", the row beginning "45,00",
        // then "45,00" and "1".
        sLista = QString::number(ctr->GrdDevolucoes->rowCount()) + s(":") + r.mid(2).join(QLatin1Char('|')) + s(":") +
                 ctr->EdtTotal->text() + s(":") + QString::number(ctr->GrdItens->rowCount());
        static_cast<QDialog*>(w)->reject();
    });
    controle->trigger();
    EXPECT_EQ(sLista, s("1:45,00|JOSE DA SILVA|VENDA|41|CONCLUIDA:45,00:1"));
}

} // namespace
