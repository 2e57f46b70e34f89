// The service budget control list: its filters (origin, customer, vehicle or plate with a quote
// in it, status, situation, period or none), the totals in cents, the sort by a clicked title,
// the grid heights, cancelling and reopening under the budget windows' rights and status rules
// (and when another station moved the budget first), the CSV of the grid, the printed list read
// back from its PDF, and the window driven offscreen: the detail grids, the grid menu, and a
// double click opening the budget's own window once the list has closed.
#include "BaseOs.h"
#include "orders/CtrOrcSV.h"
#include "orders/FrmCtrOrcSV.h"
#include "orders/FrmDMImpCtrOrc.h"
#include "ui/ComboAoAbrir.h"
#include "ui/Editores.h"
#include "principal/FrmPrincipal.h"
#include "ui/GrupoPeriodo.h"
#include "ui/ModeloConsulta.h"
#include "support/Janela.h"
#include "support/Pdf.h"
#include "context/ClienteBusca.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QToolButton>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

using namespace BaseOs;

namespace {

// March is the month under test because the fixture puts three customer budgets and one walk-in
// budget inside it and one budget, number 9, on 10 February. A filter that loses the period is
// caught by number 9 turning up.
const QDate kMarcoIni(2026, 3, 1);
const QDate kMarcoFim(2026, 3, 31);

// Gives the tests below a database with known budgets and a control list bound to it. The members
// are built in declaration order, so b must stay above ctr, which takes *b.dm in its initializer.
// Expected lists speak of budget numbers (CM_NUM_OS), while updates and status checks use the key
// (CM_COD_OS): number 10 is key 1, 11 is key 2, 9 is key 3, the walk-in 1 is key 4 and 12 is key
// 6.
class CtrOrcSVTeste : public ::testing::Test {
protected:
    TTesteBanco b;
    TCtrOrcSV ctr{*b.dm};

    // The expected numbers in the tests are worked out by hand from these rows, so a changed
    // amount, date or status here has to be carried into the totals, the CSV, the printed list and
    // the sort orders.
    void SetUp() override
    {
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (2, 'ANA LIMA', '11144477735')"));
        Executa(b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI) VALUES (3, 'BRUNO REIS', '52998224725')"));
        Executa(b, s("DELETE FROM TAB_SITUACAO")); // only the two labels below
        Executa(b, s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_ORC_SV) VALUES (1, 'AGUARDANDO PEÇA', 'S')"));
        // This label has CM_ORC_SV 'N', yet budget 11 below points to it. That pairing proves two
        // things in the window test: the situation box leaves the label out, and the grid shows an
        // empty situation for that budget.
        Executa(b, s("INSERT INTO TAB_SITUACAO (CM_COD_SITUACAO, CM_SITUACAO, CM_ORC_SV) VALUES (2, 'SÓ DE OS', 'N')"));
        // key, kind of budget, number, customer, name, vehicle, plate, entry, products, services,
        // product and service discounts, general discount, total, status, situation, remark
        orc(1, "CLI", 10, 2, "ANA LIMA", "GOL 1.0", "ABC1234", QDate(2026, 3, 5), 100, 50, 10, 5, 2.5, 132.5, "EM ABERTO", 1, "TROCA; URGENTE");
        // The quote in the vehicle name feeds the literal-match filter case. The price 200.1 has
        // no exact binary form, so the expected 20010 cents show that amounts are rounded to a
        // cent and not cut.
        orc(2, "CLI", 11, 3, "BRUNO REIS", "UNO O'NEIL", "XYZ9876", QDate(2026, 3, 20), 200.1, 0, 0, 0, 0, 200.1, "CANCELADA", 2, "");
        // The February entry date keeps this budget out of the March lists. It appears when the
        // period is February or switched off, and then comes first by entry date.
        orc(3, "CLI", 9, 2, "ANA LIMA", "PALIO", "DEF5555", QDate(2026, 2, 10), 30, 20, 0, 0, 0, 50, "EM ABERTO", 0, "");
        // The walk-in budget has kind 'AVU' and customer code 1, and carries its own customer name
        // in the row. It is left out of the lists of registered customers and is the sole result
        // for walk-ins.
        orc(4, "AVU", 1, 1, "CARLOS AVULSO", "CIVIC", "GHI1111", QDate(2026, 3, 15), 0, 80, 0, 0, 0, 80, "EM ABERTO", 0, "");
        // The status is neither open nor cancelled, which makes this the row for the rules in
        // between: no colour in the grid, left out by both status filters, and refused by
        // reopening. Its total is 10.05 + 10.05 - 0.01 = 20.09, a check on single cents.
        orc(6, "CLI", 12, 3, "BRUNO REIS", "GOL G5", "JKL2222", QDate(2026, 3, 25), 10.05, 10.05, 0.01, 0, 0, 20.09, "EFETIVANDO", 0, "");
        // A service order of the same month never shows among the budgets.
        orc(5, "CLI", 77, 2, "ANA LIMA", "GOL 1.0", "ABC1234", QDate(2026, 3, 6), 999, 999, 0, 0, 0, 1998, "EM ABERTO", 0, "", "OS");
    }

    // Inserts one row of TAB_CAD_OS with the amounts exactly as given; nothing is computed, so the
    // caller must pass a total that agrees with the parts. Budget 10, for example: 100 + 50 - 10 -
    // 5 - 2.5 = 132.5. The type defaults to 'OC', the budget type, and 'OS' makes a service order
    // in the same table.
    void orc(int cod, const char* tipOrc, int num, int cli, const char* nome, const char* vec, const char* placa, QDate entrada,
             double pcs, double svs, double desPc, double desSv, double des, double tot, const char* status, int sit,
             const char* obs, const char* tipo = "OC")
    {
        // The bound values follow the column order, 18 of them, and the last two columns are
        // literals. CM_NAO_APR starts as 'True' in every row, so the reopening test can tell a
        // mark that was cleared from one that was kept.
        Executa(b, s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_VEC, CM_PLC_VEC, "
                     "CM_DAT_ENT, CM_VAL_PCS, CM_VAL_SVS, CM_DES_PC, CM_DES_SV, CM_VAL_DES, CM_VAL_TOT, CM_STA_TUS, "
                     "CM_COD_SITUACAO, CM_OBS_IMP, CM_NAO_APR, CM_COD_FUN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "'True', -1)"),
                {cod, s(tipo), s(tipOrc), num, cli, s(nome), s(vec), s(placa), entrada, pcs, svs, desPc, desSv, des, tot, s(status),
                 sit > 0 ? QVariant(sit) : QVariant(QMetaType(QMetaType::Int)), s(obs)});
    }

    // Base filter of the tests: it sets the two dates and leaves the other fields at their
    // defaults, which the first filter case shows to mean registered customers, any status, any
    // vehicle, sorted by entry date. Cases change their own copy.
    static TCtrOrcSV::TFiltro marco()
    {
        TCtrOrcSV::TFiltro f;
        f.dIni = kMarcoIni;
        f.dFim = kMarcoFim;
        return f;
    }
    // The numbers the list gives, in its order.
    QStringList numeros(const TCtrOrcSV::TFiltro& f)
    {
        // Reads the numbers from the same query the class gives for the list, so the order
        // compared in the tests is the order of the SQL result. Nothing is sorted here.
        QSqlQuery q = ctr.AbreLista(f);
        QStringList r;
        while (q.next())
            r << q.value(QStringLiteral("CM_NUM_OS")).toString();
        return r;
    }
    // Looks the row up by key alone, without the type, so it still answers after a budget has been
    // turned into a service order. A key that is not found gives an empty string, because value(0)
    // on an empty list returns a default one.
    QString status(int cod) { return Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {cod}).value(0); }
    QStringList logsOs() { return LogsOs(b); }
    void semDireito(int tela) { SemDireito(b, tela); }
    static QString textoPdfCtrOrc(const QString& pdf)
    {
        return Pdf::Texto(pdf);
    }
};

// ---- filters, totals, sort -----------------------------------------------------------------------

TEST_F(CtrOrcSVTeste, FiltersTableOfCases)
{
    using T = TCtrOrcSV;
    // One filter case: ajusta changes a fresh copy of the March filter, and esperado holds the
    // numbers in list order. Cases do not build on each other, so they can be added or moved
    // freely.
    struct Caso {
        const char* nome;
        std::function<void(T::TFiltro&)> ajusta;
        QStringList esperado;
    };
    // Each case narrows or widens the March result 10, 11, 12. Several cases set a second field on
    // purpose: the walk-in case also picks customer 3, who must be ignored, and the plate case
    // wraps its text in spaces, which must be trimmed before the search. The last-day case uses 25
    // March as both ends, so an end date compared as exclusive would return nothing.
    const QList<Caso> casos{
        {"registered customers of March, by entry date", [](T::TFiltro&) {}, {s("10"), s("11"), s("12")}},
        {"one customer", [](T::TFiltro& f) { f.iCodCliSel = 2; }, {s("10")}},
        {"walk-in ignores the customer chosen", [](T::TFiltro& f) { f.origem = T::TOrigem::NaoCadastrados; f.iCodCliSel = 3; }, {s("1")}},
        {"open only", [](T::TFiltro& f) { f.status = T::TStatus::EmAberto; }, {s("10")}},
        {"cancelled only", [](T::TFiltro& f) { f.status = T::TStatus::Cancelados; }, {s("11")}},
        {"situation", [](T::TFiltro& f) { f.iCodSituacao = 1; }, {s("10")}},
        {"vehicle contains", [](T::TFiltro& f) { f.sVec = s("GOL"); }, {s("10"), s("12")}},
        {"plate contains", [](T::TFiltro& f) { f.buscaVec = T::TBuscaVec::Placa; f.sVec = s(" XYZ "); }, {s("11")}},
        {"a quote matches literally", [](T::TFiltro& f) { f.sVec = s("O'NEIL"); }, {s("11")}},
        {"a quote that would close the literal", [](T::TFiltro& f) { f.sVec = s("' OR '1'='1"); }, {}},
        {"vehicle text is not a plate", [](T::TFiltro& f) { f.buscaVec = T::TBuscaVec::Placa; f.sVec = s("GOL"); }, {}},
        {"no period", [](T::TFiltro& f) { f.bSemFiltro = true; }, {s("9"), s("10"), s("11"), s("12")}},
        {"February", [](T::TFiltro& f) { f.dIni = QDate(2026, 2, 1); f.dFim = QDate(2026, 2, 28); }, {s("9")}},
        {"the last day of the period counts", [](T::TFiltro& f) { f.dIni = QDate(2026, 3, 25); f.dFim = QDate(2026, 3, 25); }, {s("12")}},
        {"all filters at once", [](T::TFiltro& f) { f.iCodCliSel = 3; f.status = T::TStatus::Cancelados; f.sVec = s("UNO"); }, {s("11")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        T::TFiltro f = marco();
        c.ajusta(f);
        EXPECT_EQ(numeros(f), c.esperado);
        // The count comes from the totals and not from the list, so this line fails if the two
        // stop applying the same filter.
        EXPECT_EQ(ctr.Totais(f).iQtd, c.esperado.size());
    }
}

// Adds up budgets 10, 11 and 12 in whole cents. The parts must also agree with each other:
// subtotal 37020 less discounts 1751 (1001 on products, 500 on services, 250 general) gives 35269,
// the same as the sum of the three stored totals.
TEST_F(CtrOrcSVTeste, TotalsInCentsOverTheFilteredSet)
{
    const TCtrOrcSV::TTotais t = ctr.Totais(marco());
    EXPECT_EQ(t.iQtd, 3);
    EXPECT_EQ(t.iPecas.Centavos(), 10000 + 20010 + 1005);
    EXPECT_EQ(t.iServicos.Centavos(), 5000 + 1005);
    EXPECT_EQ(t.iPecasDes.Centavos(), 1000 + 1);
    EXPECT_EQ(t.iServicosDes.Centavos(), 500);
    EXPECT_EQ(t.iDesconto.Centavos(), 250);
    EXPECT_EQ(t.iSubTotal.Centavos(), 31015 + 6005);
    EXPECT_EQ(t.iTotal.Centavos(), 13250 + 20010 + 2009);
    EXPECT_EQ(TCtrOrcSV::Valor(t.iTotal), s("352,69"));
    // Products and services are each reduced by their own discount only: 31015 - 1001 = 30014 and
    // 6005 - 500 = 5505. The general discount of 250 belongs to neither and appears just in the
    // sum of discounts.
    EXPECT_EQ(t.PecasComDesconto().Centavos(), 31015 - 1001);
    EXPECT_EQ(t.ServicosComDesconto().Centavos(), 6005 - 500);
    EXPECT_EQ(t.Descontos().Centavos(), 1001 + 500 + 250);
    EXPECT_EQ(TCtrOrcSV::Valor(t.iSubTotal), s("370,20"));
    EXPECT_EQ(TCtrOrcSV::Valor(TCentavos::DeCentavos(123456789)), s("1.234.567,89"));
    // Nothing found: zeros, not nulls.
    TCtrOrcSV::TFiltro vazio = marco();
    // A vehicle text that matches no budget makes the sums run over an empty set, where SQL SUM
    // gives NULL. The totals must turn that into zero so the window shows "0,00" and not an empty
    // field.
    vazio.sVec = s("NENHUM");
    const TCtrOrcSV::TTotais z = ctr.Totais(vazio);
    EXPECT_EQ(z.iQtd, 0);
    EXPECT_EQ(z.iTotal.Centavos(), 0);
    EXPECT_EQ(TCtrOrcSV::Valor(z.iTotal), s("0,00"));
}

TEST_F(CtrOrcSVTeste, SortByTheClickedTitle)
{
    // One title: filtra tells whether the click sorts the grid at once, and ordem is the order it
    // selects. Titles without an order of their own give Numero with filtra false, which the
    // window test shows as a sort held back until the next filter change.
    struct Caso {
        const char* titulo;
        bool filtra;
        TCtrOrcSV::TOrdem ordem;
        QStringList esperado;
    };
    const QList<Caso> casos{
        {"Cliente", true, TCtrOrcSV::TOrdem::Cliente, {s("10"), s("11"), s("12")}},
        {"Entrada", true, TCtrOrcSV::TOrdem::Entrada, {s("10"), s("11"), s("12")}},
        {"Nrº", true, TCtrOrcSV::TOrdem::Numero, {s("10"), s("11"), s("12")}},
        {"Veículo", true, TCtrOrcSV::TOrdem::Veiculo, {s("10"), s("12"), s("11")}},
        {"Placa", false, TCtrOrcSV::TOrdem::Numero, {s("10"), s("11"), s("12")}},
        {"Observações", false, TCtrOrcSV::TOrdem::Numero, {s("10"), s("11"), s("12")}},
    };
    // Numbers that differ from the entry order, so each sort shows.
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_NUM_OS = 30 WHERE CM_COD_OS = 1"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        // Starts with the opposite of the expected value, so the check below passes only if
        // OrdemDoTitulo really writes its output argument.
        bool filtra = !c.filtra;
        EXPECT_EQ(TCtrOrcSV::OrdemDoTitulo(s(c.titulo), filtra), c.ordem);
        EXPECT_EQ(filtra, c.filtra);
        TCtrOrcSV::TFiltro f = marco();
        f.ordem = c.ordem;
        QStringList esperado = c.esperado;
        // The table is written with the fixture's number 10 and adapted here to the new 30.
        // Replacing works on parts of strings, which is harmless as the other numbers in the table
        // are 11 and 12. Sorting by number then needs its own list, since 30 moves from first to
        // last.
        esperado.replaceInStrings(s("10"), s("30"));
        if (c.ordem == TCtrOrcSV::TOrdem::Numero)
            esperado = {s("11"), s("12"), s("30")};
        EXPECT_EQ(numeros(f), esperado);
    }
}

TEST_F(CtrOrcSVTeste, GridHeights)
{
    // One split of the grid area: the total height, whether the product and service grids are
    // shown, and the three heights expected, where a hidden grid gets 0.
    struct Caso {
        int altura;
        bool pc, sv;
        int orc, pecas, servicos;
    };
    // The figures fit 52% for the budgets and 21% for each detail grid, cut to whole pixels: for
    // 333 that is 173.16 to 173 and 69.93 to 69, where rounding would give 70. A detail grid shown
    // alone takes both shares, 42 of 100, and with neither shown the budgets take 94. The rest of
    // the area stays unused, and a height of 0 gives zeros.
    for (const Caso& c : {Caso{100, true, true, 52, 21, 21}, Caso{100, true, false, 52, 42, 0}, Caso{100, false, true, 52, 0, 42},
                          Caso{100, false, false, 94, 0, 0}, Caso{333, true, true, 173, 69, 69}, Caso{0, true, true, 0, 0, 0}}) {
        SCOPED_TRACE(c.altura);
        const TCtrOrcSV::TAlturas a = TCtrOrcSV::Alturas(c.altura, c.pc, c.sv);
        EXPECT_EQ(a.iOrcamentos, c.orc);
        EXPECT_EQ(a.iProdutos, c.pecas);
        EXPECT_EQ(a.iServicos, c.servicos);
    }
}

// ---- cancel and reopen -------------------------------------------------------------------------

TEST_F(CtrOrcSVTeste, CancelAndReopenWithRightsStatusRulesAndLog)
{
    // One attempt to cancel or reopen. Null pointers switch a step off: no outraEstacao means
    // nobody else touched the row, no log means the number of log lines must not change, and no
    // texto means the last message is not checked.
    struct Caso {
        const char* nome;
        int cod;
        bool cancela;           // "Cancelar", else "Reabrir"
        int semDireito;         // the screen refused, 0 for none
        bool resposta;          // to the question
        const char* outraEstacao; // status another station stored after the list read the row
        bool feito;
        const char* statusFinal;
        const char* log;          // the last log line, when done
        const char* texto;        // the last text shown
    };
    // Cases 1, 2, 4 and 6 of the table cover keys whose status is put back after each round, and a
    // new case on another key needs that key added to the reset at the end of the loop. In the
    // refused cases the answer is still yes, so it is the right or the status that stops the
    // change and not the user.
    const QList<Caso> casos{
        {"cancel an open budget", 1, true, 0, true, nullptr, true, "CANCELADA", "CANCELOU ORÇAMENTO:10 CodCli:2;", "O ORÇAMENTO foi CANCELADO."},
        {"cancel answered No", 1, true, 0, false, nullptr, false, "EM ABERTO", nullptr, "Deseja CANCELAR esse ORÇAMENTO?"},
        {"cancel without right 159", 1, true, 159, true, nullptr, false, "EM ABERTO", nullptr, nullptr},
        {"cancel a cancelled budget", 2, true, 0, true, nullptr, false, "CANCELADA", nullptr,
         "Você só pode cancelar um ORÇAMENTO com situação: EM ABERTO."},
        {"cancel after another station cancelled it", 1, true, 0, true, "CANCELADA", false, "CANCELADA", nullptr,
         "A situação desse ORÇAMENTO foi alterada em outro computador para: CANCELADA.\rNada foi alterado. A lista será atualizada."},
        {"reopen a cancelled budget", 2, false, 0, true, nullptr, true, "EM ABERTO", "REABRIU ORÇAMENTO:11 CodCli:3;", "O ORÇAMENTO foi REABERTO."},
        {"reopen without right 160", 2, false, 160, true, nullptr, false, "CANCELADA", nullptr, nullptr},
        {"reopen only what was cancelled", 6, false, 0, true, nullptr, false, "EFETIVANDO", nullptr,
         "Você só pode REABRIR um ORÇAMENTO com situação: CANCELADO."},
        {"reopen after another station reopened it", 2, false, 0, true, "EM ABERTO", false, "EM ABERTO", nullptr,
         "A situação desse ORÇAMENTO foi alterada em outro computador para: EM ABERTO.\rNada foi alterado. A lista será atualizada."},
        {"cancel a walk-in budget", 4, true, 0, true, nullptr, true, "CANCELADA", "CANCELOU ORÇAMENTO AVULSO:1 AVULSO", "O ORÇAMENTO foi CANCELADO."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Permissions, the logged user and the recorded identification requests are shared by the
        // whole test. Without this cleaning, a right taken away in one case would also refuse the
        // next ones.
        ASSERT_NO_THROW(b.Sql(s("DELETE FROM TAB_CAD_PER")));
        b.dm->iCodLogado = -1;
        b.msg.pedidosID.clear();
        if (c.semDireito)
            semDireito(c.semDireito);
        // The row as the list read it.
        const QVariantMap linha = b.Linha(s("SELECT CM_NUM_OS, CM_COD_CLI, CM_TIP_ORC, CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {c.cod});
        const TCtrOrcSV::TOrcamento o{c.cod, linha.value(s("CM_NUM_OS")).toInt(), linha.value(s("CM_COD_CLI")).toInt(),
                                      linha.value(s("CM_TIP_ORC")).toString(), linha.value(s("CM_STA_TUS")).toString()};
        if (c.outraEstacao)
            Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = ? WHERE CM_COD_OS = ?"), {s(c.outraEstacao), c.cod});
        // Log lines pile up over the cases, so the number is taken just before the action and
        // compared with the number after it.
        const int logsAntes = logsOs().size();
        b.msg.ditas.clear();
        b.msg.respostas = {c.resposta};
        EXPECT_EQ(c.cancela ? ctr.Cancela(o) : ctr.Reabre(o), c.feito);
        EXPECT_EQ(status(c.cod), s(c.statusFinal));
        if (c.semDireito) {
            // A missing right must lead to exactly one identification request, for the screen that
            // was refused, and must do so before the question. A question asked first would show
            // up among the recorded texts.
            ASSERT_EQ(b.msg.pedidosID.size(), 1);
            EXPECT_EQ(b.msg.pedidosID[0].iCodTel, c.semDireito);
            EXPECT_FALSE(b.msg.Textos().contains(s(c.cancela ? "Deseja CANCELAR esse ORÇAMENTO?" : "Deseja REABRIR esse ORÇAMENTO?")));
        }
        // When no message was shown the index is -1 and value() returns an empty string, so the
        // comparison fails cleanly instead of reading outside the list.
        if (c.texto)
            EXPECT_EQ(b.msg.Textos().value(b.msg.Textos().size() - 1), s(c.texto));
        const QStringList logs = logsOs();
        if (c.log)
            EXPECT_EQ(logs.value(logs.size() - 1), s(c.log));
        else
            EXPECT_EQ(logs.size(), logsAntes);
        // Each case starts from the fixture's statuses.
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = CASE CM_COD_OS WHEN 2 THEN 'CANCELADA' WHEN 6 THEN 'EFETIVANDO' "
                     "ELSE 'EM ABERTO' END WHERE CM_COD_OS IN (1, 2, 4, 6)"));
    }
}

// Budgets are handed over as key, number, customer, kind and status. The kind decides what
// reopening does to CM_NAO_APR, which starts as 'True' in both rows: 'AVU' ends as 'False' and
// 'CLI' keeps 'True'.
TEST_F(CtrOrcSVTeste, ReopeningAWalkInBudgetClearsItsNotApprovedMarkAndAConvertedOneIsLeft)
{
    // The fixture creates the walk-in budget open, and only a cancelled one can be reopened, so
    // its status is changed first. Budget 2 further down is cancelled from the start.
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_OS = 4"));
    b.msg.respostas = {true};
    ASSERT_TRUE(ctr.Reabre({4, 1, 1, s("AVU"), s("CANCELADA")}));
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_NAO_APR FROM TAB_CAD_OS WHERE CM_COD_OS = 4")), QStringList{s("EM ABERTO|False")});
    EXPECT_EQ(logsOs().last(), s("REABRIU ORÇAMENTO AVULSO:1 AVULSO;"));
    // A customer budget keeps its mark.
    b.msg.respostas = {true};
    ASSERT_TRUE(ctr.Reabre({2, 11, 3, s("CLI"), s("CANCELADA")}));
    EXPECT_EQ(Linhas(b, s("SELECT CM_NAO_APR FROM TAB_CAD_OS WHERE CM_COD_OS = 2")), QStringList{s("True")});

    // Converted into a service order by another station after the list read it: left alone.
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_TIP = 'OS' WHERE CM_COD_OS = 1"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(ctr.Cancela({1, 10, 2, s("CLI"), s("EM ABERTO")}));
    EXPECT_EQ(status(1), s("EM ABERTO"));
    EXPECT_EQ(b.msg.Textos().last(), s("Esse orçamento já foi efetivado e transformado em OS."));
}

// Two stations cancelling the same open budget from their lists at once: one cancels it, the
// other is told another computer did; one log line.
TEST_F(CtrOrcSVTeste, TwoStationsCancelTheSameBudgetOnce)
{
    // The counters are atomic because both stations run the same lambda at once and share them.
    // The two must add up to one success and one warning; a station that fails in any other way
    // counts in neither and the totals below show it.
    std::atomic<int> feitas{0}, avisadas{0};
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& estacao, int) {
        // Each station answers through its own message script. The cast to a reference throws if
        // the station has another kind of message object, so a wrong setup cannot pass unnoticed.
        auto& msg = dynamic_cast<TMensagensRoteiro&>(estacao.Mensagens());
        msg.respostas = {true};
        TCtrOrcSV lista(estacao);
        // Both stations pass the same record with the status EM ABERTO, as if both lists had been
        // read before either cancelled. The winner can therefore be decided only against the
        // stored row at the time of the change.
        if (lista.Cancela({1, 10, 2, s("CLI"), s("EM ABERTO")}))
            ++feitas;
        else if (!msg.ditas.isEmpty() && msg.ditas.last().texto.startsWith(s("A situação desse ORÇAMENTO foi alterada em outro computador")))
            ++avisadas;
    });
    // EstacoesJuntas returns one error text per station, and two empty ones mean that neither
    // ended with an exception or a database error. The single log line at the end shows that the
    // station that lost wrote nothing.
    EXPECT_EQ(erros, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(feitas.load(), 1);
    EXPECT_EQ(avisadas.load(), 1);
    EXPECT_EQ(status(1), s("CANCELADA"));
    EXPECT_EQ(logsOs(), QStringList{s("CANCELOU ORÇAMENTO:10 CodCli:2;")});
}

// ---- the window -------------------------------------------------------------------------------

class CtrOrcSVJanela : public CtrOrcSVTeste {
protected:
    std::unique_ptr<QDialog> janela;
    TFrmCtrOrcSV* j = nullptr;

    // Opens the window through the registry name, gives it a fixed size so the heights can be
    // compared, and filters on March. It returns void because ASSERT_NE can be used only in such
    // functions.
    void abre(QWidget* pai = nullptr)
    {
        j = MostraJanela<TFrmCtrOrcSV>(janela, s("TFrmCtrOrcSV"), *b.dm, pai);
        ASSERT_NE(j, nullptr);
        j->resize(1024, 740);
        QCoreApplication::processEvents();
        j->Periodo->datapickini->setDate(kMarcoIni);
        j->Periodo->Datapickfim->setDate(kMarcoFim);
        // The filter is run explicitly after both dates are in place, so the grid shows March
        // whatever period the window opened with.
        j->Filtra();
    }
    QStringList numerosGrade()
    {
        QStringList r;
        for (int i = 0; i < j->QryOs()->rowCount(); ++i)
            r << j->QryOs()->Campo(i, s("CM_NUM_OS")).toString();
        return r;
    }
    // Selects the row whose number is iNum, the way a user would move to it, which also makes the
    // detail grids follow. A number that is not in the grid leaves the selection as it was. It has
    // to be called again after each new filter, since the rows are read anew.
    void linhaAtual(int iNum)
    {
        for (int i = 0; i < j->QryOs()->rowCount(); ++i)
            if (j->QryOs()->Campo(i, s("CM_NUM_OS")).toInt() == iNum)
                j->DbGridOS->setCurrentIndex(j->QryOs()->index(i, 0));
    }
};

TEST_F(CtrOrcSVJanela, ControlsFilterTotalsAndTheCustomerGroup)
{
    abre();
    EXPECT_EQ(j->windowTitle(), s("CONTROLE DE ORÇAMENTOS DE SERVIÇO"));
    EXPECT_EQ(j->EdtCliente->text(), s("TODOS"));
    EXPECT_EQ(numerosGrade(), (QStringList{s("10"), s("11"), s("12")}));
    EXPECT_EQ(j->EdtQtdOs->text(), s("3"));
    EXPECT_EQ(j->EdtTotpc->text(), s("310,15"));
    // The two fields hold the values after their own discounts: 310,15 - 10,01 = 300,14 for
    // products and 60,05 - 5,00 = 55,05 for services. The discount field has the sum of the three
    // kinds, 10,01 + 5,00 + 2,50 = 17,51.
    EXPECT_EQ(j->EdtTotpcDes->text(), s("300,14"));
    EXPECT_EQ(j->EdtTotServDes->text(), s("55,05"));
    EXPECT_EQ(j->EdtSubTot->text(), s("370,20"));
    EXPECT_EQ(j->EdtDesc->text(), s("17,51"));
    EXPECT_EQ(j->EdtTotGeral->text(), s("352,69"));
    // The discounts panel: general, product and service discounts, opened and closed.
    EXPECT_TRUE(j->PnlDescontos->isHidden());
    // ImgLocCli is the button that opens the discounts panel, in spite of its name; the customer
    // finder is reached through ImgPesqCEPClick.
    j->ImgLocCli->click();
    EXPECT_FALSE(j->PnlDescontos->isHidden());
    EXPECT_EQ(j->LblDescGeral->text(), s("2,50"));
    EXPECT_EQ(j->LblDescProdutos->text(), s("10,01"));
    EXPECT_EQ(j->LblDescServicos->text(), s("5,00"));
    AchaControle<QPushButton>(j, "BtnFechaDescontos")->click();
    EXPECT_TRUE(j->PnlDescontos->isHidden());
    // The grid: titles in order, money and dates as shown, situations only of budgets.
    QStringList titulos;
    QHeaderView* h = j->DbGridOS->horizontalHeader();
    // Walks the header by visual position and maps each one to its model column, skipping hidden
    // ones, so the titles are compared in the order seen on the screen.
    for (int v = 0; v < h->count(); ++v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            titulos << j->QryOs()->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{s("Cliente"), s("Nrº"), s("Veículo"), s("Placa"), s("Entrada"), s("Produtos"), s("Serviços"),
                                    s("Desc."), s("Total"), s("Observações"), s("Situação")}));
    // The "Desc." column shows one sum for the budget: 10 on products + 5 on services + 2.50
    // general = 17,50.
    EXPECT_EQ(j->QryOs()->index(0, 7).data().toString(), s("17,50"));
    EXPECT_EQ(j->QryOs()->index(0, 4).data().toString(), s("05/03/2026"));
    EXPECT_EQ(j->QryOs()->index(0, 10).data().toString(), s("AGUARDANDO PEÇA"));
    EXPECT_EQ(j->QryOs()->index(1, 10).data().toString(), s(""));
    // The row colour follows the status: green for open, red for cancelled. The third row is
    // EFETIVANDO and returns no colour, which leaves the view's own text colour in force.
    EXPECT_EQ(j->QryOs()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(j->QryOs()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(j->QryOs()->index(2, 0).data(Qt::ForegroundRole).isValid());
    // Money columns to the right; the others as the view puts them.
    EXPECT_EQ(j->QryOs()->index(0, 7).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_FALSE(j->QryOs()->index(0, 0).data(Qt::TextAlignmentRole).isValid());

    // Each change filters at once: a keystroke, a radio button, the situation, "Sem Filtro".
    DigitaEm(j->EdtVec, s("gol"));
    EXPECT_EQ(j->EdtVec->text(), s("GOL"));
    EXPECT_EQ(numerosGrade(), (QStringList{s("10"), s("12")}));
    j->RadPlaca->click();
    EXPECT_TRUE(numerosGrade().isEmpty());
    EXPECT_EQ(j->EdtQtdOs->text(), s("0"));
    j->RadVec->click();
    j->EdtVec->clear();
    j->RadEspera->click();
    EXPECT_EQ(numerosGrade(), QStringList{s("10")});
    j->RadTodas->click();
    // The list of situations is filled when the box drops down. It holds "TODAS" and the one label
    // marked for budgets, which makes two.
    j->CmbboxSituacaoDropDown();
    EXPECT_EQ(j->CmbboxSituacao->count(), 2);
    EXPECT_EQ(j->CmbboxSituacao->itemText(1), s("AGUARDANDO PEÇA"));
    j->CmbboxSituacao->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user and not for setCurrentIndex, so the
    // test sends it itself to set off the filter.
    emit j->CmbboxSituacao->activated(1);
    EXPECT_EQ(numerosGrade(), QStringList{s("10")});
    // Opened again and closed without a choice: "TODAS", and the grid says so too.
    j->CmbboxSituacaoDropDown();
    EXPECT_EQ(j->CmbboxSituacao->currentText(), s("TODAS"));
    EXPECT_EQ(numerosGrade(), (QStringList{s("10"), s("11"), s("12")}));
    j->chkSemFiltro->click();
    EXPECT_EQ(numerosGrade(), (QStringList{s("9"), s("10"), s("11"), s("12")}));
    j->chkSemFiltro->click();

    // A customer chosen in the finder, then "Não Cadastrados" resets it and hides the group.
    const Janelas::TRegistro finder(s("TFrmLoccli"), Substituta([this](QDialog* d, const QVariantMap& p) {
                                        EXPECT_EQ(p.value(s("bGeral")), QVariant(true));
                                        EXPECT_EQ(p.value(s("bBalcao")), QVariant(false));
                                        d->setProperty("escolha", QVariant::fromValue(TClienteBusca{3, {}}));
                                        d->accept();
                                    }));
    j->ImgPesqCEPClick();
    EXPECT_EQ(j->EdtCliente->text(), s("BRUNO REIS"));
    EXPECT_EQ(numerosGrade(), (QStringList{s("11"), s("12")}));
    {
        // The finder closed with Esc, even over a customer it held, leaves the filter as it was.
        const Janelas::TRegistro cancelado(s("TFrmLoccli"), Substituta([](QDialog* d, const QVariantMap&) {
                                               // The property is filled with customer 2 before the
                                               // dialog is rejected. The list must therefore go by
                                               // how the dialog ended and not by whether a customer
                                               // is present, and stay on customer 3.
                                               d->setProperty("escolha", QVariant::fromValue(TClienteBusca{2, {}}));
                                               d->reject();
                                           }));
        j->ImgPesqCEPClick();
        EXPECT_EQ(j->iCodCliSel, 3);
        EXPECT_EQ(j->EdtCliente->text(), s("BRUNO REIS"));
        EXPECT_EQ(numerosGrade(), (QStringList{s("11"), s("12")}));
    }
    j->RadNCad->click();
    EXPECT_TRUE(j->GrpCliente->isHidden());
    EXPECT_EQ(j->iCodCliSel, 1);
    EXPECT_EQ(numerosGrade(), QStringList{s("1")});
    j->RadCad->click();
    EXPECT_FALSE(j->GrpCliente->isHidden());
    EXPECT_EQ(j->EdtCliente->text(), s("TODOS"));
    EXPECT_EQ(numerosGrade(), (QStringList{s("10"), s("11"), s("12")}));
}

TEST_F(CtrOrcSVJanela, TitleClicksSortAndTheDetailGridsFollowTheBudget)
{
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_NUM_OS = 30 WHERE CM_COD_OS = 1"));
    // The product line belongs to budget key 1 and the service line to key 2, so for either budget
    // one detail grid has a row and the other is empty. A detail query that ignored the selected
    // budget would show both.
    Executa(b, s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, CM_QTD_POS, "
                 "CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (1, 1, 30, 'OC', 'P-1', 'FILTRO DE OLEO', 'UN', 2, 25, 50, 50, -1)"));
    Executa(b, s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SVS, CM_DES_SOS, CM_TIP_SV, CM_QTD_SV, "
                 "CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_APL_FUN, CM_COD_FUN) VALUES "
                 "(1, 2, 11, 'OC', 'S-9', 'ALINHAMENTO', 'MECANICA', 1, 60, 60, 60, 'JOAO', -1)"));
    abre();
    // Finds the column by its title and calls the click handler directly, so the test does not
    // depend on where the header is drawn.
    const auto clicaTitulo = [this](const char* titulo) {
        for (int c = 0; c < j->QryOs()->columnCount(); ++c)
            if (j->QryOs()->headerData(c, Qt::Horizontal).toString() == s(titulo))
                j->DbGridOSTitleButtonClick(c);
    };
    clicaTitulo("Veículo");
    EXPECT_EQ(numerosGrade(), (QStringList{s("30"), s("12"), s("11")}));
    // "Placa" sorts by number only at the next filter change.
    clicaTitulo("Placa");
    EXPECT_EQ(numerosGrade(), (QStringList{s("30"), s("12"), s("11")}));
    EXPECT_TRUE(j->bNumOs);
    j->RadTodas->click();
    EXPECT_EQ(numerosGrade(), (QStringList{s("11"), s("12"), s("30")}));
    clicaTitulo("Cliente");
    EXPECT_EQ(numerosGrade().first(), s("30"));

    // The grids share the area as the boxes say; the lines follow the selected budget.
    j->ChkPc->click();
    j->ChkSv->click();
    EXPECT_TRUE(j->DbGridPeca->isVisible());
    EXPECT_TRUE(j->DbGridSv->isVisible());
    // The expected heights are computed from the panel's real height with the function tested in
    // GridHeights, so this checks that the window applies the split and not the percentages again.
    const TCtrOrcSV::TAlturas a = TCtrOrcSV::Alturas(j->PnlGrades->height(), true, true);
    EXPECT_EQ(j->DbGridOS->height(), a.iOrcamentos);
    EXPECT_EQ(j->DbGridPeca->height(), a.iProdutos);
    linhaAtual(30);
    ASSERT_EQ(j->QryPcOs()->rowCount(), 1);
    EXPECT_EQ(j->QryPcOs()->index(0, 3).data().toString(), s("FILTRO DE OLEO"));
    // This is the unit price, 25,00, and not the line total of 50,00, which shows that the columns
    // are in their right places.
    EXPECT_EQ(j->QryPcOs()->index(0, 4).data().toString(), s("25,00"));
    EXPECT_EQ(j->QryPcOs()->headerData(3, Qt::Horizontal).toString(), s("Descrição dos PRODUTOS"));
    EXPECT_EQ(j->QrySvOs()->rowCount(), 0);
    linhaAtual(11);
    EXPECT_EQ(j->QryPcOs()->rowCount(), 0);
    ASSERT_EQ(j->QrySvOs()->rowCount(), 1);
    EXPECT_EQ(j->QrySvOs()->index(0, 4).data().toString(), s("JOAO"));
    j->ChkPc->click();
    EXPECT_FALSE(j->DbGridPeca->isVisible());
    EXPECT_EQ(j->DbGridSv->height(), TCtrOrcSV::Alturas(j->PnlGrades->height(), false, true).iServicos);
    // The boxes are kept for the next opening.
    j->close();
    TFrmCtrOrcSV outra(*b.dm);
    EXPECT_FALSE(outra.ChkPc->isChecked());
    EXPECT_TRUE(outra.ChkSv->isChecked());
}

TEST_F(CtrOrcSVJanela, TheGridMenuCancelsAndReopensAndFiltersAgain)
{
    abre();
    linhaAtual(10);
    // PopOrcPopup returns whether there is a budget to open the menu for, and sets the two actions
    // by the status of the selected row. It must run after the selection and before an action is
    // triggered, because QAction::trigger does nothing on a disabled action.
    ASSERT_TRUE(j->PopOrcPopup());
    EXPECT_TRUE(j->btnCancel->isEnabled());
    EXPECT_FALSE(j->BtnReaprov->isEnabled());
    b.msg.respostas = {true};
    j->btnCancel->trigger();
    EXPECT_EQ(status(1), s("CANCELADA"));
    EXPECT_TRUE(b.msg.Textos().contains(s("O ORÇAMENTO foi CANCELADO.")));
    // Cancelling read the list again, so the budget is selected anew; the menu then has to offer
    // the opposite action for the new status.
    linhaAtual(10);
    ASSERT_TRUE(j->PopOrcPopup());
    EXPECT_FALSE(j->btnCancel->isEnabled());
    EXPECT_TRUE(j->BtnReaprov->isEnabled());
    // A status that is neither open nor cancelled offers "Reabrir", which refuses it.
    linhaAtual(12);
    ASSERT_TRUE(j->PopOrcPopup());
    EXPECT_TRUE(j->BtnReaprov->isEnabled());
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    j->BtnReaprov->trigger();
    EXPECT_EQ(status(6), s("EFETIVANDO"));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Você só pode REABRIR um ORÇAMENTO com situação: CANCELADO.")});
    // An empty grid opens no menu and prints nothing.
    DigitaEm(j->EdtVec, s("NADA"));
    EXPECT_FALSE(j->PopOrcPopup());
    b.msg.ditas.clear();
    j->BtnImprimir->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhuma informação na grade para ser impressa")});
}

// Saves the grid to a file and compares whole lines, so titles, column order, decimal commas and
// date format are checked as they appear in the window.
TEST_F(CtrOrcSVJanela, TheCsvIsTheGridAsShown)
{
    abre();
    QTemporaryDir dir;
    const QString arq = dir.filePath(s("orcamentos.csv"));
    ASSERT_TRUE(j->SalvaCSV(arq));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is read as Latin-1, which agrees with Windows-1252 on the accented letters and the
    // "º" used here. Splitting at CR LF and skipping empty parts drops the piece after a final
    // line end, leaving one title line and three budgets.
    QStringDecoder cp1252(QStringDecoder::Latin1);
    const QStringList linhas = QString(cp1252(f.readAll())).split(s("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_EQ(linhas.at(0), s("Cliente;Nrº;Veículo;Placa;Entrada;Produtos;Serviços;Desc.;Total;Observações;Situação"));
    // The remark contains the field separator, so it must be put in quotes; otherwise "TROCA;
    // URGENTE" would become two fields and push the situation one column to the right.
    EXPECT_EQ(linhas.at(1), s("ANA LIMA;10;GOL 1.0;ABC1234;05/03/2026;100,00;50,00;17,50;132,50;\"TROCA; URGENTE\";AGUARDANDO PEÇA"));
    // The last budget has neither remark nor situation. Both fields are still written, as the two
    // semicolons at the end, so each line keeps its eleven columns.
    EXPECT_EQ(linhas.at(3), s("BRUNO REIS;12;GOL G5;JKL2222;25/03/2026;10,05;10,05;0,01;20,09;;"));
}

// Generates the PDF and reads its text back. PreparaImpressao copies the window's filter and list
// into the print object and must come before GerarPDF. The patterns allow any run of white space,
// since the distance between printed columns is not fixed in the extracted text.
TEST_F(CtrOrcSVJanela, ThePrintedListReadBackFromItsPdf)
{
    abre();
    DigitaEm(j->EdtVec, s("GOL"));
    j->RadEspera->click();
    QTemporaryDir dir;
    {
        TFrmDMImpCtrOrc imp(*b.dm);
        ASSERT_TRUE(j->PreparaImpressao(imp));
        ASSERT_TRUE(imp.GerarPDF(dir.filePath(s("lista.pdf")))) << imp.Erro().toStdString();
        const QString t = textoPdfCtrOrc(dir.filePath(s("lista.pdf")));
        EXPECT_TRUE(t.contains(s("RELATÓRIO DE ORÇAMENTOS DE SERVIÇO"))) << t.toStdString();
        EXPECT_TRUE(t.contains(s("01/03/2026 à 31/03/2026"))) << t.toStdString();
        // Filtered by vehicle: the header names it instead of claiming every vehicle.
        EXPECT_TRUE(t.contains(QRegularExpression(s("Veiculo/Placa:\\s+GOL")))) << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(s("Cliente:\\s+TODOS")))) << t.toStdString();
        // The X stands before the status that is filtered. "Em aberto" followed directly by
        // "Canceladas" shows that the second has no mark; further down, with no status filter,
        // both have one.
        EXPECT_TRUE(t.contains(QRegularExpression(s("X\\s+Em aberto\\s+Canceladas")))) << t.toStdString();
        // GOL matches budgets 10 and 12, but 12 is EFETIVANDO and the open filter leaves it out,
        // so one remains. The word boundary keeps a count such as 10 from matching.
        EXPECT_TRUE(t.contains(QRegularExpression(s("Qtde. de Orçamentos:\\s+1\\b")))) << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(s("Total:\\s+132,50")))) << t.toStdString();
        EXPECT_TRUE(t.contains(QRegularExpression(s("10\\s+ANA LIMA\\s+05/03/2026\\s+100,00\\s+50,00\\s+17,50\\s+132,50")))) << t.toStdString();
        EXPECT_FALSE(t.contains(s("BRUNO REIS")));
        EXPECT_TRUE(t.contains(s("Página: 1/1")));
    }
    // No period: "Sem filtro", both marks for "Todos", every budget of any date.
    j->EdtVec->clear();
    j->RadTodas->click();
    j->chkSemFiltro->click();
    TFrmDMImpCtrOrc imp(*b.dm);
    ASSERT_TRUE(j->PreparaImpressao(imp));
    ASSERT_TRUE(imp.GerarPDF(dir.filePath(s("todas.pdf"))));
    const QString t = textoPdfCtrOrc(dir.filePath(s("todas.pdf")));
    EXPECT_TRUE(t.contains(QRegularExpression(s("Período de:\\s+Sem filtro")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(s("Veiculo/Placa:\\s+TODOS")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(s("X\\s+Em aberto\\s+X\\s+Canceladas")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(s("9\\s+ANA LIMA\\s+10/02/2026")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(s("Qtde. de Orçamentos:\\s+4\\b")))) << t.toStdString();
}

// A long list takes several pages, each under the whole header, numbered of the total.
TEST_F(CtrOrcSVJanela, EveryPageOfTheListCarriesTheHeader)
{
    // Adds 70 budgets with keys and numbers from 100 on, clear of the fixture's own. Together with
    // the three of March they make the 73 expected below.
    for (int i = 0; i < 70; ++i)
        orc(100 + i, "CLI", 100 + i, 2, "ANA LIMA", "KA", "KKK0000", QDate(2026, 3, 10), 1, 1, 0, 0, 0, 2, "EM ABERTO", 0, "");
    abre();
    // The month chosen in the box filters at once.
    j->Periodo->EscolheMes(1);
    EXPECT_EQ(numerosGrade(), QStringList{s("9")});
    j->Periodo->EscolheMes(2);
    EXPECT_EQ(j->EdtQtdOs->text(), s("73"));
    TFrmDMImpCtrOrc imp(*b.dm);
    ASSERT_TRUE(j->PreparaImpressao(imp));
    QTemporaryDir dir;
    ASSERT_TRUE(imp.GerarPDF(dir.filePath(s("longa.pdf"))));
    const QString t = textoPdfCtrOrc(dir.filePath(s("longa.pdf")));
    // The extracted text has a form feed for each page, so counting them gives the number of
    // pages. The title and the column heading must then occur exactly as often.
    const int paginas = int(t.count(QLatin1Char('\f')));
    ASSERT_GE(paginas, 2);
    EXPECT_EQ(int(t.count(s("RELATÓRIO DE ORÇAMENTOS DE SERVIÇO"))), paginas);
    EXPECT_EQ(int(t.count(s("Nr. ORÇ."))), paginas);
    // arg replaces both occurrences of %1 with the page count, so this looks for the last page,
    // for example "Página: 2/2" when there are two.
    EXPECT_TRUE(t.contains(s("Página: %1/%1").arg(paginas))) << t.toStdString();
    // The entry date 10/03/2026 belongs only to the added budgets, so 70 matches prove that no
    // line is lost or printed twice where a page ends.
    EXPECT_EQ(int(t.count(QRegularExpression(s("ANA LIMA\\s+10/03/2026")))), 70);
}

// The double click does not open the budget directly. The list stores the key in the main window,
// starts one of its two timers and closes; the timer's handler then opens the window that fits the
// kind of budget. Opening through the timer lets the list disappear first.
TEST_F(CtrOrcSVJanela, DoubleClickOpensTheBudgetsOwnWindowOnceTheListHasClosed)
{
    // iNum is the number to select in the grid, classe the window expected to open and cod the key
    // it must receive. Key 4 also marks the walk-in case, which uses the other timer.
    struct Caso {
        int iNum;
        const char* classe;
        int cod;
    };
    TfrmPrincipal principal(*b.dm);
    for (const Caso& c : {Caso{10, "TFrmNovoSvOrc", 1}, Caso{1, "TFrmNovoSvOrcAvulso", 4}}) {
        SCOPED_TRACE(c.classe);
        QVariantMap recebidas;
        int abertas = 0;
        // Starts as true, so the check that the list was gone passes only if the replacement
        // window was really opened and looked.
        bool listaVisivel = true;
        const Janelas::TRegistro orcamento(s(c.classe), Substituta([&](QDialog* d, const QVariantMap& p) {
                                               ++abertas;
                                               recebidas = p;
                                               listaVisivel = j && j->isVisible();
                                               d->accept();
                                           }));
        abre(&principal);
        if (c.cod == 4)
            j->RadNCad->click();
        linhaAtual(c.iNum);
        // Set to true beforehand, so the test can see that the double click turns it off.
        principal.bOsVec = true;
        // A double click on the budget's row: the press and release of its first click, then the
        // double click itself (the event the test library sends alone).
        const QPoint ponto = j->DbGridOS->visualRect(j->DbGridOS->currentIndex()).center();
        QTest::mouseClick(j->DbGridOS->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(j->DbGridOS->viewport(), Qt::LeftButton, {}, ponto);
        EXPECT_FALSE(j->isVisible());
        EXPECT_EQ(principal.iCodOs, c.cod);
        EXPECT_FALSE(principal.bOsVec);
        QTimer* timer = c.cod == 4 ? principal.TimerAbreOrcAvu : principal.timerEfetivaOrc;
        EXPECT_TRUE(timer->isActive());
        EXPECT_FALSE((c.cod == 4 ? principal.timerEfetivaOrc : principal.TimerAbreOrcAvu)->isActive());
        // The delayed opener runs once the list is gone.
        c.cod == 4 ? principal.TimerAbreOrcAvuTimer() : principal.timerEfetivaOrcTimer();
        EXPECT_EQ(abertas, 1);
        EXPECT_FALSE(listaVisivel);
        EXPECT_EQ(recebidas.value(s("iCodOS")), QVariant(c.cod));
        // Destroys the list while principal still exists and clears the second pointer, before the
        // next round opens a new one.
        janela.reset();
        j = nullptr;
    }
    // Without the budget window in the program: the notice, and the list stays.
    Janelas::TEscopo nenhuma;
    // The list has to be registered again inside the new scope because abre opens it by name,
    // while the budget windows stay unregistered. The double click then finds no window to open,
    // so it must give the notice without closing the list or starting the timer.
    const Janelas::TRegistro lista(s("TFrmCtrOrcSV"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* { return new TFrmCtrOrcSV(p, pai); });
    abre(&principal);
    linhaAtual(10);
    b.msg.ditas.clear();
    j->DbGridOSDblClick();
    EXPECT_EQ(b.msg.Textos(), QStringList{Janelas::kIndisponivel});
    EXPECT_TRUE(j->isVisible());
    EXPECT_FALSE(principal.timerEfetivaOrc->isActive());
    // The list goes before the main window that is its parent.
    janela.reset();
}

} // namespace
