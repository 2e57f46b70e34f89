// The professional report against a real database: the counted orders and sales with his
// commission columns, the summary by kind, the boxes from the same rows, advances, absences,
// time bank and loans of the period, the print by sections read back from its PDF, and the
// window from the launcher with its stored choices.
#include "core/Utf8.h"
#include "principal/FrmBotoes.h"
#include "reports/Relatorio.h"
#include "staff/FrmRelatProf.h"
#include "staff/RelatProf.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/TextoPdf.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Checks a professional's report for March 2026, first through TRelatProf and then through its
// window and printed PDF. SetUp writes one set of orders, sales, commissions, advances, absences,
// hours and loans; le() runs a new TRelatProf over it for professional 1, and docs() turns the
// resulting documents into short strings to compare. Both tests expect figures that follow from
// those rows, so changing an amount in SetUp moves totals in each of them. Some rows exist to be
// left out: another professional's commission, an order of April and an open order.
const QDate kIniRel(2026, 3, 1), kFimRel(2026, 3, 31);

// Google Test builds a new fixture object for each test, so SetUp runs before each one. It inserts
// fixed codes and therefore needs b to start without those rows.
class RelatProf : public ::testing::Test {
protected:
    TTesteBanco b;
    // The discount goes wholly to CM_DES_PC, with the other two discount columns at zero. The
    // total is passed in, not computed, so the caller must keep pcs + svs - desc equal to it, as
    // in 100 + 200 - 10 = 290.
    void os(int cod, int num, const char* st, const QVariant& saida, double pcs, double svs, double desc, double total)
    {
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_DAT_SAI, CM_NOM_CLI, CM_VEC, CM_PLC_VEC, CM_VAL_PCS, "
                "CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT) VALUES (?, 'OS', ?, ?, ?, 'ANA', 'GOL', 'ABC1234', ?, ?, ?, 0, 0, ?)"),
              {cod, num, s(st), saida, pcs, svs, desc, total});
    }
    // A commission belongs to an order or to a sale; callers pass -1 for the one that does not
    // apply. The stored code is cod + 9000, so call 1 becomes 9001, clear of the range that SetUp
    // deletes.
    void cms(int cod, int iOs, int iVnd, const char* tipo, int fun, double tot, double sobre)
    {
        b.Sql(s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_TIPO, CM_COD_FUN, CM_TOT_CMS, CM_SOBRE_VALOR) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {cod + 9000, iOs, iVnd, s(tipo), fun, tot, sobre});
    }
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (1, 'JOAO', 'JOAO')"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN) VALUES (2, 'MARIA', 'MARIA')"));
        // With 'N' an open order is not counted even when it has an exit date.
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_PROF_ABERTO = 'N'"));
        // Professional 1 earns 5 + 2 = 7 on this order; the 9 of professional 2 must not enter his
        // figures.
        os(10, 110, "FATURADA", QDate(2026, 3, 10), 100, 200, 10, 290);
        cms(1, 10, -1, "PROD", 1, 5, 50);
        cms(2, 10, -1, "TOS", 1, 2, 290);
        cms(3, 10, -1, "SERV", 2, 9, 200); // Maria's
        // Open but with an exit date, so it counts only when CM_PROF_ABERTO is 'S'.
        os(13, 113, "EM ABERTO", QDate(2026, 3, 12), 0, 40, 0, 40);
        cms(4, 13, -1, "SERV", 1, 4, 40);
        // His commission here is zero: the order is left out of the list by default, yet its 70
        // still enters the orders' count and total.
        os(14, 114, "FATURADA", QDate(2026, 3, 14), 0, 70, 0, 70);
        cms(5, 14, -1, "SERV", 1, 0, 70);
        os(15, 115, "FATURADA", QDate(2026, 4, 1), 0, 10, 0, 10); // April
        cms(6, 15, -1, "SERV", 1, 1, 10);
        // The sale is worth 95 after a discount of 5, while its two items add up to 60 + 40 = 100.
        // The late hour on March 31 fails any period filter that stops at the start of the last
        // day.
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_DAT_VND, CM_NOM_CLI, CM_VAL_TOT, CM_VAL_DES) "
                "VALUES (20, 220, 'VENDA', 'QUITADA', ?, 'BETO', 95, 5)"),
              {QDateTime(QDate(2026, 3, 31), QTime(23, 10))});
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_DES_ITE, CM_VAL_TOT) VALUES (300, 20, 'VELA', 60)"));
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_DES_ITE, CM_VAL_TOT) VALUES (301, 20, 'CABO', 40)"));
        cms(7, -1, 20, "VPRO", 1, 3, 100);
        cms(8, -1, 20, "GERV", 1, 1, 95);
        // Leaves only the commissions written by cms(), whose codes start at 9001. It has to run
        // after the orders, sale and items are in, so that no lower-coded row adds to the expected
        // totals.
        b.Sql(s("DELETE FROM TAB_COMISSOES WHERE CM_COD_CMS < 9000"));
        // Advances: one on an account that no longer exists.
        b.Sql(s("INSERT INTO TAB_CAD_VAL (CM_COD_VAL, CM_COD_FUN, CM_DAT_VAL, CM_VAL_PGT, CM_ESP_CIE, CM_COD_BCO) VALUES (1, 1, '2026-03-05', 100, "
                "'DINHEIRO', 1)"));
        // Account 999 has no match, which separates the list of advances from their total: the row
        // is missing from the first and its 50 is in the second.
        b.Sql(s("INSERT INTO TAB_CAD_VAL (CM_COD_VAL, CM_COD_FUN, CM_DAT_VAL, CM_VAL_PGT, CM_ESP_CIE, CM_COD_BCO) VALUES (2, 1, '2026-03-06', 50, "
                "'DINHEIRO', 999)"));
        b.Sql(s("INSERT INTO TAB_FAL_TAS (CM_COD_FAL, CM_COD_FUN, CM_DAT_FAL, CM_VAL_DES, CM_MOT_IVO) VALUES (1, 1, '2026-03-07', 20, 'DOENTE')"));
        // No discount value is given, so this absence counts as one more absence but adds nothing
        // to the amount.
        b.Sql(s("INSERT INTO TAB_FAL_TAS (CM_COD_FAL, CM_COD_FUN, CM_DAT_FAL, CM_MOT_IVO) VALUES (2, 1, '2026-03-08', 'ABONADA')"));
        b.Sql(s("INSERT INTO TAB_BCO_HOR (CM_COD_BCO, CM_COD_FUN, CM_DAT_SV, CM_TOT_HOR, CM_VAL_TOT, CM_OBS) VALUES (1, 1, '2026-03-09', '0200', 40, "
                "'SABADO')"));
        // An active loan (400,00 paid in January) and a finished one, each with an instalment in
        // March; the database keeps their balances from the paid ones.
        b.Sql(s("INSERT INTO TAB_EMPRESTIMO_FUN (CM_COD_EMPRESTIMO_FUN, CM_COD_FUN, CM_DATA, CM_VALOR, CM_SALDO, CM_COD_BCO, CM_STATUS) "
                "VALUES (1, 1, '2025-12-31', 1000, 1000, 1, 'ATIVO')"));
        b.Sql(s("INSERT INTO TAB_EMPRESTIMO_FUN (CM_COD_EMPRESTIMO_FUN, CM_COD_FUN, CM_DATA, CM_VALOR, CM_SALDO, CM_COD_BCO, CM_STATUS) "
                "VALUES (2, 1, '2025-12-01', 300, 300, 1, 'ATIVO')"));
        b.Sql(s("INSERT INTO TAB_PGT_EMPRESTIMO_FUN (CM_COD_PGT_EMPRESTIMO_FUN, CM_COD_EMPRESTIMO_FUN, CM_COD_FUN, CM_DATA, CM_VALOR, CM_STATUS, "
                "CM_TIPO) VALUES (1, 1, 1, '2026-03-31', 200, 'EM ABERTO', 'DESC. EM FOLHA')"));
        b.Sql(s("INSERT INTO TAB_PGT_EMPRESTIMO_FUN (CM_COD_PGT_EMPRESTIMO_FUN, CM_COD_EMPRESTIMO_FUN, CM_COD_FUN, CM_DATA, CM_VALOR, CM_STATUS, "
                "CM_TIPO) VALUES (2, 2, 1, '2026-03-20', 300, 'PAGO', 'DESC. EM FOLHA')"));
        b.Sql(s("INSERT INTO TAB_PGT_EMPRESTIMO_FUN (CM_COD_PGT_EMPRESTIMO_FUN, CM_COD_EMPRESTIMO_FUN, CM_COD_FUN, CM_DATA, CM_VALOR, CM_STATUS, "
                "CM_TIPO) VALUES (3, 1, 1, '2026-01-31', 400, 'PAGO', 'DESC. EM FOLHA')"));
        // The loan was inserted as 'ATIVO', so this status can only come from the database
        // reacting to the paid instalment of 300. A fatal failure here keeps the test body from
        // running on wrong loan data.
        ASSERT_EQ(b.Valor(s("SELECT CM_STATUS FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = 2")).toString().trimmed(), s("FINALIZADO"));
    }
    // Builds a new TRelatProf on each call, so a setting changed by SQL just before is the one in
    // force and no result carries over from an earlier call.
    TRelatProf::TDados le(bool bZero = false, bool bSobre = false)
    {
        TRelatProf r(*b.dm);
        r.iCodFun = 1;
        r.dataIni = kIniRel;
        r.dataFim = kFimRel;
        r.bIncluiZero = bZero;
        r.bSobreValor = bSobre;
        return r.Filtra();
    }
    // Joins type, number and commission total, giving for example "OS110 7,00"; comparing the
    // lists checks selection, order and amount at once.
    static QStringList docs(const TRelatProf::TDados& d)
    {
        QStringList r;
        for (const auto& x : d.documentos)
            r << x.sTipo + QString::number(x.iNumero) + QLatin1Char(' ') + x.geral.Texto();
        return r;
    }
};

} // namespace

TEST_F(RelatProf, TheListTheSummaryAndTheBoxesComeFromTheSameRows)
{
    struct Caso {
        const char* nome;
        const char* aberto;
        bool zero;
        QStringList lista;
        int qtdOs;
        const char* totalOs;
        const char* totalCms;
    };
    // Orders total 290 + 70 = 360 and commissions 7 + 4 = 11. Counting the open order adds 40 and
    // 4, giving 400 and 15. Listing the zero commission changes the list but neither the count nor
    // the totals.
    const Caso casos[] = {
        {"counted statuses, commissions above zero", "N", false, {s("OS110 7,00"), s("VENDA220 4,00")}, 2, "360,00", "11,00"},
        {"a zero commission listed on request", "N", true, {s("OS110 7,00"), s("OS114 0,00"), s("VENDA220 4,00")}, 2, "360,00", "11,00"},
        {"open orders with an exit date count under the setting", "S", false, {s("OS110 7,00"), s("OS113 4,00"), s("VENDA220 4,00")}, 3, "400,00",
         "15,00"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_PROF_ABERTO = ?"), {s(k.aberto)});
        const auto d = le(k.zero);
        EXPECT_EQ(docs(d), k.lista);
        EXPECT_EQ(d.iQtdOs, k.qtdOs);
        EXPECT_EQ(d.totalOs.Texto(), s(k.totalOs));
        EXPECT_EQ(d.iQtdVnd, 1);
        EXPECT_EQ(d.totalVnd.Texto(), s("95,00"));
        EXPECT_EQ(d.totalCms.Texto(), s(k.totalCms));
        // The summary adds the same rows.
        TCentavos soma;
        for (const auto& c : d.comissoes)
            soma += c.totCms;
        EXPECT_EQ(soma.Texto(), s(k.totalCms));
    }
    // The last case left the setting at 'S'. Without this reset order 113 would sit at index 1,
    // where the sale is read below.
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_PROF_ABERTO = 'N'"));
    const auto d = le();
    // Order 110's columns; the sale's products are its items' gross values.
    const auto& o = d.documentos.at(0);
    // Products are shown net of their discount, 100 - 10 = 90, while the subtotal stays gross at
    // 100 + 200 = 300.
    EXPECT_EQ(o.peca.Texto(), s("90,00"));
    EXPECT_EQ(o.svs.Texto(), s("200,00"));
    EXPECT_EQ(o.subtot.Texto(), s("300,00"));
    EXPECT_EQ(o.desconto.Texto(), s("10,00"));
    EXPECT_EQ(o.Coluna(s("PROD")).Texto(), s("5,00"));
    EXPECT_EQ(o.Coluna(s("TOS")).Texto(), s("2,00"));
    const auto& v = d.documentos.at(1);
    EXPECT_EQ(v.peca.Texto(), s("100,00"));
    EXPECT_EQ(v.subtot.Texto(), s("100,00"));
    EXPECT_EQ(v.data, QDate(2026, 3, 31)); // a sale late on the last day is in the period
    QStringList rotulos;
    for (const auto& c : d.comissoes)
        rotulos << c.sRotulo + QLatin1Char(' ') + c.totCms.Texto();
    // The kinds come sorted by label. "Seus serviços" appears with zero because of order 114,
    // although that order is not in the default list.
    EXPECT_EQ(rotulos, (QStringList{s("Gerente da Venda 1,00"), s("Produtos Vendidos (Balcão) 3,00"), s("Produtos Vendidos (OS) 5,00"),
                                    s("Seus serviços 0,00"), s("Total OS 2,00")}));
    // The other measure changes the columns only.
    const auto sobre = le(false, true);
    // docs() prints the general commission total, so equal lists show that it does not follow
    // bSobreValor; only the per-kind columns switch from the commission to the value it was
    // calculated on, such as 5,00 to 50,00.
    EXPECT_EQ(docs(sobre), docs(d));
    EXPECT_EQ(sobre.documentos.at(0).Coluna(s("PROD")).Texto(), s("50,00"));
    EXPECT_EQ(sobre.documentos.at(0).Coluna(s("TOS")).Texto(), s("290,00"));
    EXPECT_EQ(sobre.totalCms.Texto(), d.totalCms.Texto());
    // Advances, absences, time bank and loans.
    ASSERT_EQ(d.vales.size(), 1);
    EXPECT_EQ(d.totalVales.Texto(), s("150,00"));
    EXPECT_EQ(d.faltas.faltas.size(), 2);
    EXPECT_EQ(d.faltas.total.Texto(), s("20,00"));
    EXPECT_EQ(d.horas.total.Texto(), s("40,00"));
    ASSERT_EQ(d.parcelas.size(), 2);
    EXPECT_EQ(d.parcelas.at(0).data, QDate(2026, 3, 31)); // newest first
    EXPECT_EQ(d.parcelas.at(0).valorEmprest.Texto(), s("1.000,00"));
    // Adds the period's instalments whether open or already paid: 200 + 300 = 500.
    EXPECT_EQ(d.totalDescontar.Texto(), s("500,00"));
    // Only the active loan counts, so the finished one of 300 is left out. What remains to pay is
    // 1000 - 400 = 600; the open instalment of 200 does not lower it.
    EXPECT_EQ(d.emprestado.Texto(), s("1.000,00"));
    EXPECT_EQ(d.aPagar.Texto(), s("600,00"));
}

TEST_F(RelatProf, FromTheLauncherThePrintHasTheChosenSectionsAndTheChoicesAreKept)
{
    TFrmBotoes botoes(*b.dm, nullptr, true);
    QToolButton* rel = botoes.Botao(s("btnPagamento"));
    ASSERT_NE(rel, nullptr);
    QTemporaryDir dir;
    bool abriu = false;
    // The handler is registered before the click that opens the window. It runs during that click,
    // and abriu shows afterwards that it did; without that check a window that never opened would
    // skip every expectation inside.
    QuandoAbrir<TFrmRelatProf>([&](TFrmRelatProf* w) {
        abriu = true;
        // The test calls the selection step itself, so the timer is stopped to keep it from firing
        // before the period and the chooser are in place.
        w->TimerSelFun->stop();
        EXPECT_EQ(w->lblSituacoes->text(), s("FATURADA, CARTEIRA e QUITADA"));
        w->Periodo->datapickini->setDate(kIniRel);
        w->Periodo->Datapickfim->setDate(kFimRel);
        // Replaces the choice of a professional with a fixed answer, so nobody has to pick one.
        w->EscolheProfissional = [] { return 1; };
        w->TimerSelFunTimer();
        EXPECT_EQ(w->EdtNome->text(), s("JOAO"));
        // Order 110 and the sale; order 114 stays out because zero commissions are not listed by
        // default.
        EXPECT_EQ(w->DbComiss->rowCount(), 2);
        EXPECT_EQ(w->EdtTotalCms->text(), s("11,00"));
        EXPECT_EQ(w->EdtTotalVale->text(), s("150,00"));
        EXPECT_EQ(w->EdtQtdFalta->text(), s("2"));
        EXPECT_EQ(w->EdtApagarPeriodoG->text(), s("500,00"));
        EXPECT_EQ(w->EdtAPagar->text(), s("600,00"));
        EXPECT_EQ(w->DbGridVale->rowCount(), 1);
        // Switching the measure: the columns, never the total in commissions.
        w->RadSobreValor->click();
        // Column 12 follows the measure, going to the base value of 50, while column 14 keeps the
        // document's commission of 5 + 2 = 7.
        EXPECT_EQ(w->DbComiss->item(0, 12)->text(), s("50,00"));
        EXPECT_EQ(w->DbComiss->item(0, 14)->text(), s("7,00"));
        w->RadToCms->click();
        // Every kind unmarked: the summary cannot print.
        for (int i = 0; i < w->DbGridCom->rowCount(); ++i)
            w->DbGridCom->item(i, 0)->setCheckState(Qt::Unchecked);
        w->PDF1Click();
        EXPECT_EQ(b.msg.Textos().last(), s("Para imprimir o resumo de comissões, é necessário marcar a coluna: INC. de ao menos um TIPO DE COMISSÃO, na "
                                           "grade de comissões."));
        w->DbGridCom->item(0, 0)->setCheckState(Qt::Checked); // "Gerente da Venda" alone
        w->ChkFaltas->setChecked(false);
        // The name has no extension; the test later finds the file by passing the same path
        // through TRelatorio::CaminhoPDF. The file must be read while dir is alive, because
        // QTemporaryDir removes its folder when destroyed.
        w->PedeCaminhoPDF = [&] { return dir.filePath(s("RelatProf")); };
        w->PDF1Click();
        w->reject();
    });
    rel->click();
    ASSERT_TRUE(abriu);
    const QString texto = TextoPdf(TRelatorio::CaminhoPDF(dir.filePath(s("RelatProf"))));
    // Both documents are still expected although only "Gerente da Venda" is marked and order 110
    // has no such commission: the marks limit the summary, not the document list.
    for (const char* t : {"RELATÓRIO DO PROFISSIONAL", "JOAO", "110", "220", "COMISSÕES", "Gerente da Venda", "VALES", "150,00", "BANCO DE HORAS",
                          "SABADO", "EMPRÉSTIMOS", "500,00", "1.000,00", "01/03/2026 a 31/03/2026"})
        EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
    // "Total OS" is missing because its kind is unmarked, and the other two because the absences
    // section is switched off.
    for (const char* t : {"Total OS", "FALTAS", "DOENTE"})
        EXPECT_FALSE(texto.contains(s(t))) << t;
    // The section left out is remembered under the pay window's old name.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_FORM_STORAGE WHERE CM_NOM_FORM = 'frmnovopgtprof' AND CM_NOM_COMP = 'chkfaltas'")).toInt(), 1);
    // Cleared so that the value left by the first opening cannot pass for the second. The stored
    // row above only proves that something was kept; this new window shows that it is read back as
    // unchecked.
    abriu = false;
    QuandoAbrir<TFrmRelatProf>([&](TFrmRelatProf* w) {
        abriu = true;
        w->TimerSelFun->stop();
        EXPECT_FALSE(w->ChkFaltas->isChecked());
        EXPECT_TRUE(w->ChkComiss->isChecked());
        w->reject();
    });
    rel->click();
    ASSERT_TRUE(abriu);
}
