// The older cash flow against a real database: the view FLX_CXA over the older payables and
// receivables, the professionals' advances and salary payments and the customer payments marked
// for the flow; the list, the totals from its rows and the account's balances per criterion as a
// table of cases; the screen reached by Alt+F, reading nothing until "Carregar Grade"; the print
// of the loaded rows read back from its PDF.
#include "core/Utf8.h"
#include "payables/FluxoCxa.h"
#include "payables/FrmFluxoCxa.h"
#include "payables/FrmNovoFluxo.h"
#include "reports/Relatorio.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/TextoPdf.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fixture that fills a small ledger before each test. Almost all of it belongs to account 50 and
// March 2026, with a few rows placed just outside the period, the account or the settled state.
// The expected figures in the tests are sums over these rows, so changing an amount, date or
// status here changes several of them at once.
class FluxoCxa : public ::testing::Test {
protected:
    TTesteBanco b;
    // Last bill key handed out. GoogleTest builds a new fixture for each test, so numbering starts
    // at 1 every time.
    int m_cta = 0;
    // Inserts one bill, RC for a receivable or PG for a payable. The entry date comes before the
    // due date, and the entry value before the actual value; the tests depend on which of each
    // pair the flow reads.
    void conta(const char* tip, const char* status, const char* lan, const char* ven, const char* descr, double valLan, double valReal, int bco = 50,
               const char* refer = "ALUGUEL")
    {
        b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_TIP_CTA, CM_STA_TUS, CM_DAT_LAN, CM_DAT_VEN, CM_DES_CRI, CM_REF_REN, CM_FOR_NEC, "
                "CM_VAL_LAN, CM_VAL_REAL, CM_OBS, CM_COD_BCO) VALUES (?, ?, ?, ?, ?, ?, ?, 'IMOBILIARIA', ?, ?, 'NOTA', ?)"),
              {++m_cta, s(tip), s(status), QDate::fromString(s(lan), Qt::ISODate), QDate::fromString(s(ven), Qt::ISODate), s(descr), s(refer),
               valLan, valReal, bco});
    }
    // Inserts one customer payment on account 50. The same day goes into both date columns, at
    // 14:00 in CM_DAT_PGT, so a period comparison also meets a value with a time part.
    void pgt(int cod, int fat, const char* tipo, const char* data, double valor, const char* flx, const char* baixa, double card = 0)
    {
        const QDate d = QDate::fromString(s(data), Qt::ISODate);
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_VAL_CARD, CM_LAN_FLX, "
                "CM_BAX_PGT, CM_COD_BCO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 50)"),
              {cod, fat, s(tipo), QDateTime(d, QTime(14, 0)), d, valor, card, s(flx), s(baixa)});
    }
    void SetUp() override
    {
        // An account whose bank name differs from the name it is offered by.
        b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_COD_TIP_BCO_CTA) VALUES (50, 'CONTA B', 'BANCO B', 2)"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (1, 'JOAO', 'JOAO')"));
        // Settled before March, so it is the whole opening balance of 1.000,00 and is listed only
        // when no period applies.
        conta("RC", "QUITADO", "2026-02-20", "2026-02-20", "ENTRADA ANTIGA", 1000, 1000);
        // The two values differ on purpose: the realised inflows of 790,00 are 500 + 60 + 200 +
        // 30, so this settled bill counts at its entry value and not at 480.
        conta("RC", "QUITADO", "2026-03-02", "2026-03-01", "SERVICOS", 500, 480);
        conta("PG", "QUITADO", "2026-03-05", "2026-03-04", "ALUGUEL", 100, 90);
        // Entered as zero with 70 as its actual value, and the forecast expects 70,00 of outflows.
        // The open receivable below is expected at 40, its entry value, not at 35.
        conta("PG", "EM ABERTO", "2026-03-01", "2026-03-20", "ENERGIA", 0, 70);
        conta("RC", "EM ABERTO", "2026-03-01", "2026-03-10", "SERVICOS", 40, 35);
        // These three descriptions share a prefix, but only the second is exactly the portfolio's
        // text, which separates prefix matching from exact matching.
        conta("RC", "QUITADO", "2026-03-11", "2026-03-11", "PAGAMENTO DE CARTEIRA 12", 60, 60);
        conta("PG", "QUITADO", "2026-03-12", "2026-03-12", "PAGAMENTO DE CARTEIRA", 15, 15);
        conta("PG", "QUITADO", "2026-03-13", "2026-03-13", "PAGAMENTO DE CARTEIRA 7", 5, 5);
        // Falls after the period, so it leaves the closing balance at 645,00 and lowers only the
        // current one, to 635,00.
        conta("PG", "QUITADO", "2026-04-02", "2026-04-02", "ALUGUEL", 10, 10);
        // The only row on another account. It adds 7,00 to the inflows and to the closing and
        // current balances once the account filter is lifted.
        conta("RC", "QUITADO", "2026-03-15", "2026-03-15", "CAIXA INTERNO", 7, 7, 1);
        b.Sql(s("INSERT INTO TAB_CAD_VAL (CM_COD_VAL, CM_COD_FUN, CM_DAT_VAL, CM_VAL_PGT, CM_ESP_CIE, CM_PAG_POR, CM_COD_BCO) "
                "VALUES (1, 1, '2026-03-06', 25, 'DINHEIRO', 'GERENTE', 50)"));
        b.Sql(s("INSERT INTO TAB_PGT_FUN (CM_COD_PGT, CM_COD_FUN, CM_DES_PGT, CM_TOT_PGT, CM_DAT_PGT, CM_COD_BCO) "
                "VALUES (1, 1, 'PAGAMENTO DE SALARIO', 1000, '2026-03-31', 50)"));
        // One still being built: no payment yet.
        b.Sql(s("INSERT INTO TAB_PGT_FUN (CM_COD_PGT, CM_COD_FUN, CM_DES_PGT, CM_TOT_PGT, CM_DAT_PGT, CM_COD_BCO, CM_CONEXAO) "
                "VALUES (2, 1, 'PAGAMENTO DE SALARIO', 999, '2026-03-31', 50, 1)"));
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (5, 'CLIENTE X')"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI) VALUES (1, 77, 5)"));
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_NUM_ERO, CM_COD_CLI, CM_NOM_CLI) VALUES (2, 78, 1, 'AVULSO')"));
        // Of these five payments only the first and the last reach the flow, 200 + 30. The
        // lower-case mark counts like the upper-case one; the unsettled card payment, the VAL
        // payment and the one marked N stay out, even when no period is set.
        pgt(1, 1, "DIN", "2026-03-07", 200, "s", "S");
        pgt(2, 1, "CAR", "2026-04-07", 100, "S", "N", 95);
        pgt(3, 1, "VAL", "2026-03-07", 11, "S", "S");
        pgt(4, 1, "DIN", "2026-03-07", 12, "N", "S");
        pgt(5, 2, "DIN", "2026-03-08", 30, "S", "S");
    }
    // Base filter of the cases: March 2026 on account 50, everything else at its default. Each
    // call returns a new copy, so one case's change cannot leak into the next.
    static TFluxoCxa::TFiltro marco()
    {
        TFluxoCxa::TFiltro f;
        f.dataIni = QDate(2026, 3, 1);
        f.dataFim = QDate(2026, 3, 31);
        f.iCodBco = 50;
        return f;
    }
};

} // namespace

TEST_F(FluxoCxa, EachCriterionListsItsRowsWithTotalsFromThemAndTheAccountsBalances)
{
    // One criterion and what it must give. The amounts are compared as formatted text, with a dot
    // for thousands and a comma for decimals.
    struct Caso {
        const char* nome;
        std::function<void(TFluxoCxa::TFiltro&)> muda;
        int linhas;
        const char* entradas;
        const char* saidas;
        const char* ini;
        const char* fim;
        const char* atual;
    };
    // The first case is the reference: 1.000 + 790 - 1.145 = 645 at the end of March, and 645 - 10
    // = 635 today. Criteria on type, description or reference change the list or the totals but
    // leave the three balances alone. In the portfolio case three rows are listed, yet the
    // outflows are 15,00, because the 5,00 row matches only by prefix. Without a period the rows
    // of February and April join the nine, giving 11.
    const Caso casos[] = {
        {"realised, the account by its code", [](TFluxoCxa::TFiltro&) {}, 9, "790,00", "1.145,00", "1.000,00", "645,00", "635,00"},
        {"forecast: open bills, a receivable at its entry value; no staff row", [](TFluxoCxa::TFiltro& f) { f.bPrevisao = true; }, 2, "40,00",
         "70,00", "1.000,00", "645,00", "635,00"},
        {"outflows listed, the totals kept", [](TFluxoCxa::TFiltro& f) { f.tipo = TFluxoCxa::TTipo::Saidas; }, 5, "790,00", "1.145,00", "1.000,00",
         "645,00", "635,00"},
        {"the portfolio's description: a prefix for inflows, exact for outflows",
         [](TFluxoCxa::TFiltro& f) { f.sDescricao = s("PAGAMENTO DE CARTEIRA"); }, 3, "60,00", "15,00", "1.000,00", "645,00", "635,00"},
        {"invoices, of customers and walk-ins", [](TFluxoCxa::TFiltro& f) { f.sDescricao = s("FATURA"); }, 2, "230,00", "0,00", "1.000,00",
         "645,00", "635,00"},
        {"a reference", [](TFluxoCxa::TFiltro& f) { f.sReferencia = s("FUNCIONARIO:JOAO"); }, 1, "0,00", "25,00", "1.000,00", "645,00",
         "635,00"},
        {"no period: every balance the same", [](TFluxoCxa::TFiltro& f) { f.bSemPeriodo = true; }, 11, "1.790,00", "1.155,00", "635,00",
         "635,00", "635,00"},
        {"every account", [](TFluxoCxa::TFiltro& f) { f.iCodBco = -1; }, 10, "797,00", "1.145,00", "1.000,00", "652,00", "642,00"},
    };
    TFluxoCxa fc(*b.dm);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TFluxoCxa::TFiltro f = marco();
        k.muda(f);
        const auto c = fc.Carrega(f);
        EXPECT_EQ(c.linhas.size(), k.linhas);
        EXPECT_EQ(c.entradas.Texto(), s(k.entradas));
        EXPECT_EQ(c.saidas.Texto(), s(k.saidas));
        // The net total has to agree with the two sums whatever the criterion, so it needs no
        // column in the table.
        EXPECT_EQ(c.Total().Texto(), (c.entradas - c.saidas).Texto());
        EXPECT_EQ(c.saldoIni.Texto(), s(k.ini));
        EXPECT_EQ(c.saldoFim.Texto(), s(k.fim));
        EXPECT_EQ(c.saldoAtual.Texto(), s(k.atual));
    }
    // The view's texts.
    TFluxoCxa::TFiltro f = marco();
    f.sDescricao = s("FATURA");
    const auto faturas = fc.Carrega(f);
    ASSERT_EQ(faturas.linhas.size(), 2);
    EXPECT_EQ(faturas.linhas.at(0).sReferencia, s("Pagamento em Dinheiro FATURA:77"));
    EXPECT_EQ(faturas.linhas.at(0).sFornecedor, s("CLIENTE X"));
    EXPECT_EQ(faturas.linhas.at(1).sFornecedor, s("AVULSO"));
    // Rows carry the bank's own name, while the account list checked at the end offers the account
    // name for the same code 50.
    EXPECT_EQ(faturas.linhas.at(0).sBanco, s("BANCO B"));
    f = marco();
    // Ascending by amount: the smallest portfolio payment comes first and the salary last.
    f.sOrdem = s("VALOR");
    const auto porValor = fc.Carrega(f);
    EXPECT_EQ(porValor.linhas.first().valor.Texto(), s("5,00"));
    EXPECT_EQ(porValor.linhas.last().valor.Texto(), s("1.000,00"));
    EXPECT_TRUE(fc.Contas().contains(QPair<int, QString>{50, s("CONTA B")}));
}

TEST_F(FluxoCxa, ByAltFFromTheCashFlowNothingIsReadUntilLoadedAndThePrintIsTheLoadedList)
{
    b.Sql(s("INSERT INTO TAB_REF_REN (CM_COD_REF_REN, CM_DES_REF) VALUES (1, 'ALUGUEL')"));
    std::unique_ptr<QDialog> j;
    auto* fluxo = MostraJanela<TFrmNovoFluxo>(j, s("TFrmNovoFluxo"), *b.dm);
    ASSERT_NE(fluxo, nullptr);
    bool abriu = false;
    // Declared outside the callback because the PDF is read back after the window has closed.
    QTemporaryDir dir;
    // Registered before the key press, since the callback drives the window while it is open; the
    // flag then proves that it ran.
    QuandoAbrir<TFrmFluxoCxa>([&](TFrmFluxoCxa* w) {
        abriu = true;
        EXPECT_EQ(w->windowTitle(), s("FLUXO DO CAIXA"));
        EXPECT_TRUE(w->Pnlfiltra->isVisible());
        EXPECT_EQ(w->wwDBGrid1->rowCount(), 0);
        EXPECT_FALSE(w->Carregada());
        // Above zero means the reference was found and is not the first entry of the list.
        EXPECT_TRUE(w->CmbRefer->findText(s("ALUGUEL")) > 0);
        w->Periodo->datapickini->setDate(QDate(2026, 3, 1));
        w->Periodo->Datapickfim->setDate(QDate(2026, 3, 31));
        w->CmbBco->setCurrentIndex(w->CmbBco->findText(s("CONTA B")));
        EXPECT_TRUE(w->Pnlfiltra->isVisible());
        w->cxButton1->click();
        EXPECT_FALSE(w->Pnlfiltra->isVisible());
        EXPECT_EQ(w->wwDBGrid1->rowCount(), 9);
        EXPECT_EQ(w->EdtReceitas->text(), s("790,00"));
        EXPECT_EQ(w->EdtTot->text(), s("-355,00"));
        EXPECT_EQ(w->lblBanco->text(), s("CONTA B"));
        // A criterion changed keeps the loaded list until it is loaded again.
        w->RadioReceb->click();
        EXPECT_TRUE(w->Pnlfiltra->isVisible());
        EXPECT_EQ(w->wwDBGrid1->rowCount(), 9);
        // Moves the start date without loading. The print must still show 01/03/2026, which proves
        // that it takes its period from the loaded data and not from the fields on screen.
        w->Periodo->datapickini->setDate(QDate(2026, 1, 1));
        TFluxoCxa::TImpressao imp;
        imp.bHorizontal = true;
        imp.bObs = true;
        imp.sBanco = w->lblBanco->text();
        QString erro;
        ASSERT_TRUE(w->Logica.GerarPDF(w->Carga(), imp, dir.filePath(s("fluxo")), erro)) << erro.toStdString();
        w->cxButton1->click();
        // The new load applies both pending changes, inflows only and from January: the February
        // receipt, the two settled March receivables and the two invoice payments.
        EXPECT_EQ(w->wwDBGrid1->rowCount(), 5);
        w->reject();
    });
    QTest::keyClick(fluxo, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(abriu);
    const QString texto = TextoPdf(TRelatorio::CaminhoPDF(dir.filePath(s("fluxo"))));
    for (const char* t : {"RELATÓRIO DO FLUXO DE CAIXA", "01/03/2026", "31/03/2026", "BANCO/CONTA:", "CONTA B", "790,00", "1.145,00", "-355,00",
                          "645,00", "FUNCIONARIO:JOAO", "SALARIO DO PROFISSIONAL", "Observação:", "NOTA"})
        EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(s("01/01/2026")));
}

// "Calculadora" starts the desktop's calculator found on the PATH, or says it found none.
TEST_F(FluxoCxa, CalculadoraDoPathOuAviso)
{
    QTemporaryDir dir;
    const QByteArray pathAntes = qgetenv("PATH");
    const QString marca = dir.filePath(s("abriu"));
    {
        QFile f(dir.filePath(s("xcalc")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\n/usr/bin/touch '%1'\n").arg(marca).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TFrmFluxoCxa w(*b.dm);
    qputenv("PATH", QFile::encodeName(dir.path()));
    w.BitBtn2->click();
    // The script runs as a separate process, so its marker may appear after the click returns; the
    // wait gives up after about five seconds.
    for (int i = 0; i < 100 && !QFile::exists(marca); ++i)
        QTest::qWait(50);
    EXPECT_TRUE(QFile::exists(marca));
    // Counted before the second click, so that exactly one new message is required once the
    // program is gone.
    const auto avisos = b.msg.Textos().size();
    QFile::remove(dir.filePath(s("xcalc")));
    w.BitBtn2->click();
    // Restored before the assertions: PATH belongs to the whole process, and a failed ASSERT would
    // leave the test at once with the altered value still set for later ones.
    qputenv("PATH", pathAntes);
    ASSERT_EQ(b.msg.Textos().size(), avisos + 1);
    EXPECT_EQ(b.msg.Textos().last(), s("Não foi possível localizar a calculadora."));
}
