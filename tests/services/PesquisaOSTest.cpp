// Choosing a service order or a counter sale: the pickers by number, the status boxes, the
// period and its months, the vehicle, plate and customer filters, the sale's calculated columns,
// and the windows driven by name.
#include "services/FrmPesquisarOS.h"
#include "services/FrmSelOS.h"
#include "services/SelOS.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture shared by the tests of orders and sales. GoogleTest builds a new fixture object for each
// TEST_F, so a test starts with its own b and with none of the rows another test inserted. The
// helpers write rows straight into the tables through SQL, and the searches and windows under test
// then read them back. Messages shown meanwhile are gathered in b.msg.ditas, in the order they
// were said.
class PesquisaOS : public ::testing::Test {
protected:
    TTesteBanco b;
    // Inserts one order whose money columns are fixed, so tests vary just key, number, status,
    // dates, plate, type, customer and vehicle. The exit date is the entry date plus two days, and
    // the exit date case relies on that. The total agrees with the parts: 1000.5 + 200 - 10 - 5.25
    // = 1185.25, with the NULL service discount counting as nothing.
    void os(int cod, int num, const char* status, const QDate& entrada, const char* placa = "AAA0000",
            const char* tip = "OS", int cli = 10, const char* veiculo = "GOL 1.0")
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_VEC, CM_PLC_VEC, "
                    "CM_FAB_VEC, CM_DAT_ENT, CM_DAT_SAI, CM_STA_TUS, CM_VAL_PCS, CM_VAL_SVS, CM_VAL_DES, CM_DES_PC, "
                    "CM_DES_SV, CM_VAL_TOT) VALUES (?, ?, ?, ?, ?, ?, ?, 'VW', ?, ?, ?, 1000.5, 200, 10, 5.25, NULL, 1185.25)"));
        // Binding is by position: these ten calls must keep the order of the question marks. The
        // literal 'VW' sits between the plate and the entry date and takes no bound value.
        q.addBindValue(cod);
        q.addBindValue(s(tip));
        q.addBindValue(num);
        q.addBindValue(cli);
        q.addBindValue(QStringLiteral("CLIENTE %1").arg(cli));
        q.addBindValue(s(veiculo));
        q.addBindValue(s(placa));
        q.addBindValue(entrada);
        q.addBindValue(entrada.addDays(2));
        q.addBindValue(s(status));
        // A fatal assertion returns from the function it stands in, which must be void. A failed
        // insert therefore leaves this helper at once, while the test that called it carries on
        // and is marked as failed.
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // Inserts one sale for customer 10 with delivery 15, discount 20 and total 480, the figures
    // the calculated columns are checked against. The default -1 for the seller matches none of
    // the employees the tests insert.
    void venda(int cod, int num, const QDateTime& quando, const char* tipo = "VENDA", int fun = -1)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_COD_CLI, CM_NOM_CLI, CM_TIPO, CM_STA_TUS, "
                    "CM_DAT_VND, CM_VAL_ENTREGA, CM_VAL_DES, CM_VAL_TOT, CM_COD_FUN) "
                    "VALUES (?, ?, 10, 'CLIENTE 10', ?, 'QUITADA', ?, 15, 20, 480, ?)"));
        q.addBindValue(cod);
        q.addBindValue(num);
        q.addBindValue(s(tipo));
        q.addBindValue(quando);
        q.addBindValue(fun);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // The documents listed, by number, in the list's order.
    QList<int> numeros(TPesquisaDocumento& p, const char* coluna = "CM_NUM_OS")
    {
        // Reads the rows as the search holds them, without sorting, so a comparison with the
        // result checks the order of the list as well as its contents.
        QList<int> r;
        for (int i = 0; i < p.Linhas(); ++i)
            r << p.Valor(i, s(coluna)).toInt();
        return r;
    }
    // An order per status, in March 2024, numbered 101 on.
    void ordensPorStatus()
    {
        // The position in this array fixes the number: EM ABERTO becomes 101, CORRIGINDO 102,
        // CAIXA 103, CANCELADA 104, QUITADA 105, CARTEIRA 106 and FATURADA 107. The loop bound 7
        // has to follow the array's length. Entry dates run from 1 to 7 March in the same
        // sequence, so sorting by entry date lists the numbers ascending.
        const char* status[] = {"EM ABERTO", "CORRIGINDO", "CAIXA", "CANCELADA", "QUITADA", "CARTEIRA", "FATURADA"};
        for (int i = 0; i < 7; ++i)
            os(i + 1, 101 + i, status[i], QDate(2024, 3, 1 + i));
        os(20, 120, "EM ABERTO", QDate(2024, 3, 9), "AAA0000", "OC"); // a budget
        os(21, 121, "EM ABERTO", QDate(2024, 4, 1));                  // after the period
    }
    void marco(TPesquisaDocumento& p)
    {
        // Sets the bounds directly, without the checks of MudaDe and MudaAte and without
        // filtering; the caller still has to run Filtra.
        p.Periodo.De = QDate(2024, 3, 1);
        p.Periodo.Ate = QDate(2024, 3, 31);
    }
};

} // namespace

TEST_F(PesquisaOS, StatusBoxes)
{
    ordensPorStatus();
    TPesquisaOS p(*b.dm);
    marco(p);
    p.Filtra();
    // The two extra orders stay out for different reasons: 120 has type OC although its date and
    // status fit, and 121 entered on 1 April, one day past the period.
    EXPECT_EQ(numeros(p), (QList<int>{101, 102, 103, 104, 105, 106, 107})); // "Todas": CORRIGINDO too

    // Unticking "Em Aberto" unticks "Todas": no longer EM ABERTO, nor CORRIGINDO.
    p.Status.Marca(TStatusFiltro::EmAberto, false);
    EXPECT_FALSE(p.Status.Marcada(TStatusFiltro::Todas));
    p.Filtra();
    // 101 and 102 go together: CORRIGINDO has no box of its own in this test and is listed while
    // "Todas" is ticked.
    EXPECT_EQ(numeros(p), (QList<int>{103, 104, 105, 106, 107}));
    // A partial selection is a valid filter, so nothing has been said up to here. The exact
    // message list compared further down depends on it.
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    // Only "Quitada" and "Faturadas".
    for (int c : {TStatusFiltro::NoCaixa, TStatusFiltro::Canceladas, TStatusFiltro::EmCarteira})
        p.Status.Marca(c, false);
    p.Filtra();
    // With three more boxes off, the statuses left are QUITADA (105) and FATURADA (107).
    EXPECT_EQ(numeros(p), (QList<int>{105, 107}));

    // Every box unticked: the notice, all ticked again, everything listed.
    for (int c = 0; c < TStatusFiltro::kCaixas; ++c)
        p.Status.Marca(c, false);
    // One call does all of it: it finds no box ticked, says the notice once, ticks the boxes again
    // and still runs the query, so the list is never left empty because of the boxes.
    p.Filtra();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Necessário selecionar alguma opção de filtro.")});
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
    for (int c = 0; c < TStatusFiltro::kCaixas; ++c)
        EXPECT_TRUE(p.Status.Marcada(c)) << c;
    EXPECT_EQ(numeros(p).size(), 7);

    // "Todas" unticked with all six ticked comes back at the filtering; ticking it ticks all.
    p.Status.Marca(TStatusFiltro::Todas, false);
    // Unticking "Todas" does not untick the others, so the boxes may disagree until the next
    // Filtra brings them back in line.
    EXPECT_TRUE(p.Status.Marcada(TStatusFiltro::Quitada));
    p.Filtra();
    EXPECT_TRUE(p.Status.Marcada(TStatusFiltro::Todas));
    p.Status.Marca(TStatusFiltro::Canceladas, false);
    // Ticking "Todas" takes effect on the other boxes immediately, without a Filtra in between:
    // "Canceladas", unticked just before, is ticked again.
    p.Status.Marca(TStatusFiltro::Todas, true);
    EXPECT_TRUE(p.Status.Marcada(TStatusFiltro::Canceladas));
}

TEST_F(PesquisaOS, VehiclePlateCustomerAndExitDateFilters)
{
    // The three orders differ in plate, vehicle and customer, so each filter can be told apart.
    // The third enters on 30 March and, through the two days added by os, leaves on 1 April:
    // inside the period by entry, outside it by exit.
    os(1, 11, "EM ABERTO", QDate(2024, 3, 5), "ABC1234", "OS", 10, "GOL 1.0");
    os(2, 12, "EM ABERTO", QDate(2024, 3, 6), "XYZ9876", "OS", 11, "PALIO");
    os(3, 13, "EM ABERTO", QDate(2024, 3, 30), "QWE1239", "OS", 11, "GOLF");
    TPesquisaOS p(*b.dm);
    marco(p);
    // One row per filter setting, with the label printed on failure. placa says whether texto is
    // looked for in the plate or in the vehicle, saida whether the period applies to the exit
    // date, and cliente 1 stands for all customers.
    struct Caso {
        const char* nome;
        const char* texto;
        bool placa;
        int cliente;
        bool saida;
        QList<int> esperado;
    } casos[] = {
        {"a plate fragment anywhere in the plate", "123", true, 1, false, {11, 13}},
        {"the vehicle text", "GOL", false, 1, false, {11, 13}},
        {"a plate text is not looked for in the vehicle", "123", false, 1, false, {}},
        {"a quote is only a character", "'", true, 1, false, {}},
        {"one customer", "", false, 11, false, {12, 13}},
        {"exit dates: the one leaving on 1 April is out", "", false, 1, true, {11, 12}},
    };
    // The same search object serves all cases, so every filter field is assigned in each round;
    // one left out would keep its value from the case before. As an example, "123" with the plate
    // chosen finds ABC1234 and QWE1239 but not XYZ9876, while "GOL" in the vehicle finds both "GOL
    // 1.0" and "GOLF".
    for (const Caso& c : casos) {
        p.sVeiculo = s(c.texto);
        p.bPlaca = c.placa;
        p.iCodCliSel = c.cliente;
        p.bDataSaida = c.saida;
        p.Filtra();
        EXPECT_EQ(numeros(p), c.esperado) << c.nome;
    }
    // The name here differs on purpose from the "CLIENTE 11" stored in the orders, which shows
    // that NomeCliente reads the customer register and not the order rows.
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_ATI_VO) VALUES (11, 'OFICINA DO ZE', 'True')"));
    p.iCodCliSel = 11;
    EXPECT_EQ(p.NomeCliente(), s("OFICINA DO ZE"));
    // Customer 1 means no customer filter, so its name is the fixed word and not one taken from a
    // row.
    p.iCodCliSel = 1;
    EXPECT_EQ(p.NomeCliente(), s("TODOS"));
}

TEST_F(PesquisaOS, OrderColumnsSortingAndChoice)
{
    // Insertion, number and customer give three different sequences: keys 1, 2, 3 hold numbers 30,
    // 10, 20 and customers 12, 15, 11. A list left unsorted would not pass for a sorted one.
    os(1, 30, "EM ABERTO", QDate(2024, 3, 9), "AAA0001", "OS", 12);
    os(2, 10, "EM ABERTO", QDate(2024, 3, 2), "AAA0002", "OS", 15);
    os(3, 20, "EM ABERTO", QDate(2024, 3, 5), "AAA0003", "OS", 11);
    TPesquisaOS p(*b.dm);
    marco(p);
    EXPECT_EQ(p.Titulos(), (QStringList{s("Cliente"), s("Nrº"), s("Veículo"), s("Placa"), s("Entrada"), s("Saída"), s("Produtos"),
                                        s("Serviços"), s("Desc."), s("Total"), s("Nº NF-e"), s("Observações")}));
    p.Filtra();
    EXPECT_EQ(numeros(p), (QList<int>{10, 20, 30})); // by entry date
    // The column indexes below follow the titles checked above, counted from zero: 4 is the entry
    // date, 6 the products, 8 the discounts added up and 9 the total. Inserting or moving a column
    // means changing them. Row 0 is order 10, which entered on 2 March.
    TModeloConsulta& m = p.Modelo();
    EXPECT_EQ(m.index(0, 4).data().toString(), s("02/03/2024"));
    EXPECT_EQ(m.index(0, 6).data().toString(), s("1.000,50"));
    EXPECT_EQ(m.index(0, 8).data().toString(), s("15,25")); // 10 + 5,25 + nothing
    EXPECT_EQ(m.index(0, 9).data().toString(), s("1.185,25"));
    // OrdenaPor answers true for a title that sorts by itself, and the new order is seen after the
    // next Filtra. By customer name the rows are CLIENTE 11, 12 and 15, that is numbers 20, 30 and
    // 10.
    EXPECT_TRUE(p.OrdenaPor(s("Cliente")));
    p.Filtra();
    EXPECT_EQ(numeros(p), (QList<int>{20, 30, 10}));
    // Another title orders by number at the next filtering, without filtering now.
    EXPECT_FALSE(p.OrdenaPor(s("Placa")));
    EXPECT_EQ(numeros(p), (QList<int>{20, 30, 10}));
    p.Filtra();
    EXPECT_EQ(numeros(p), (QList<int>{10, 20, 30}));

    // Listing orders chooses nothing: Escolha stays empty until Seleciona succeeds.
    EXPECT_FALSE(p.Escolha());
    ASSERT_TRUE(p.Seleciona(2));
    ASSERT_TRUE(p.Escolha());
    // The choice carries both identifiers, which must not be mixed up: iCodigo is the key of the
    // row, iNumero the number shown to the user. Row 2 is order 30, whose key is 1.
    EXPECT_EQ(p.Escolha()->iCodigo, 1);
    EXPECT_EQ(p.Escolha()->iNumero, 30);
    // A period in which no order entered gives an empty list, so row 0 does not exist and
    // Seleciona refuses with the notice instead of choosing.
    p.Periodo.De = QDate(2020, 1, 1);
    p.Periodo.Ate = QDate(2020, 1, 31);
    p.Filtra();
    EXPECT_FALSE(p.Seleciona(0));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhuma OS selecionada na grade.")});
}

TEST_F(PesquisaOS, PeriodMonthsAndBounds)
{
    TPeriodo p;
    // The opening period runs from the first of the month up to the given day, not to the month's
    // end: 17 March gives 1 to 17 March.
    p.Inicia(QDate(2024, 3, 17));
    EXPECT_EQ(p.De, QDate(2024, 3, 1));
    EXPECT_EQ(p.Ate, QDate(2024, 3, 17));
    EXPECT_EQ(p.Mes(), 3);
    // February is tried in four years to cover the Gregorian rule: 2024 is divisible by 4 and has
    // 29 days, 2023 is not, 1900 is divisible by 100 but not by 400 and has 28, and 2000 is
    // divisible by 400 and has 29. April and December cover a month of 30 days and the last month
    // of the year.
    struct Caso {
        int ano, mes;
        QDate de, ate;
    } casos[] = {
        {2024, 2, QDate(2024, 2, 1), QDate(2024, 2, 29)}, {2023, 2, QDate(2023, 2, 1), QDate(2023, 2, 28)},
        {1900, 2, QDate(1900, 2, 1), QDate(1900, 2, 28)}, {2000, 2, QDate(2000, 2, 1), QDate(2000, 2, 29)},
        {2024, 4, QDate(2024, 4, 1), QDate(2024, 4, 30)}, {2024, 12, QDate(2024, 12, 1), QDate(2024, 12, 31)},
    };
    for (const Caso& c : casos) {
        p.De = QDate(c.ano, 7, 20); // the year comes from "De"
        // EscolheMes replaces both bounds, so the day and month put in De just before leave no
        // trace.
        p.EscolheMes(c.mes);
        EXPECT_EQ(p.De, c.de) << c.ano << "-" << c.mes;
        EXPECT_EQ(p.Ate, c.ate) << c.ano << "-" << c.mes;
    }
    p.De = QDate(2024, 3, 1);
    p.Ate = QDate(2024, 3, 31);
    // A change that would put the start after the end, or the end before the start, is refused
    // with a message and the bounds stay as they were, which the two comparisons after the
    // messages confirm.
    EXPECT_FALSE(p.MudaDe(QDate(2024, 4, 1), b.msg));
    EXPECT_FALSE(p.MudaAte(QDate(2024, 2, 29), b.msg));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."),
                                           s("A data de ATÉ não pode ser maior que a data \"DE\".")}));
    EXPECT_EQ(p.De, QDate(2024, 3, 1));
    EXPECT_EQ(p.Ate, QDate(2024, 3, 31));
    // Equal bounds are accepted: after these two calls the period is the single day 31 March.
    EXPECT_TRUE(p.MudaDe(QDate(2024, 3, 31), b.msg));
    EXPECT_TRUE(p.MudaAte(QDate(2024, 3, 31), b.msg));
}

TEST_F(PesquisaOS, SalesByTheDateOfTheirMomentWithTheirCalculatedColumns)
{
    // Two employees, one marked 'S' as counter seller and one marked 'N', so the seller column can
    // be seen to depend on the mark and not just on the employee's existence.
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_VND_BAL) VALUES (3, 'JOANA', 'S')"));
    b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN, CM_VND_BAL) VALUES (4, 'PEDRO', 'N')"));
    // The moments sit at the edges of February 2024: 501 falls thirty seconds before midnight on
    // its last day and 502 at the very first instant. Comparing the stored moment with the bare
    // end date would lose 501, and an end bound that included the next midnight would let 503 in.
    venda(1, 501, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 30)), "VENDA", 3);
    venda(2, 502, QDateTime(QDate(2024, 2, 1), QTime(0, 0)), "VENDA", 4);
    venda(3, 503, QDateTime(QDate(2024, 3, 1), QTime(0, 0)));          // the next day
    venda(4, 504, QDateTime(QDate(2024, 2, 10), QTime(10, 0)), "ORC"); // a quote
    // Both items belong to sale 1 and add up to 300 + 185.5 = 485.5. Sale 2 gets no items, so its
    // products column must show zero and not stay blank.
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_VAL_TOT) VALUES (1, 1, 7, 300)"));
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_VAL_TOT) VALUES (2, 1, 8, 185.5)"));
    TPesquisaVenda p(*b.dm);
    // De is set first because EscolheMes takes the year from it; month 2 then gives 1 to 29
    // February 2024.
    p.Periodo.De = QDate(2024, 1, 1);
    p.Periodo.EscolheMes(2);
    p.Filtra();
    // Without a chosen title the sales come by number, since 501 is listed first although it was
    // sold four weeks after 502.
    EXPECT_EQ(numeros(p, "CM_NUM_ORC"), (QList<int>{501, 502}));
    EXPECT_EQ(p.Titulos(), (QStringList{s("Cliente"), s("Nº"), s("Data"), s("Produtos"), s("Entrega"), s("Subtotal"),
                                        s("Desconto"), s("Total"), s("Vendedor")}));
    // Indexes follow the titles above: 2 is the date, shown without its time, 3 the products, 5
    // the subtotal and 8 the seller.
    TModeloConsulta& m = p.Modelo();
    EXPECT_EQ(m.index(0, 2).data().toString(), s("29/02/2024"));
    EXPECT_EQ(m.index(0, 3).data().toString(), s("485,50"));
    EXPECT_EQ(m.index(1, 3).data().toString(), s("0,00"));
    // The subtotal is the total with the discount put back, 480 + 20 = 500. Adding the items and
    // the delivery would give 485,50 + 15 = 500,50 instead.
    EXPECT_EQ(m.index(0, 5).data().toString(), s("500,00"));
    EXPECT_EQ(m.index(0, 8).data().toString(), s("JOANA"));
    EXPECT_EQ(m.index(1, 8).data().toString(), QString()); // no longer a counter seller
    EXPECT_TRUE(p.OrdenaPor(s("Data")));
    p.Filtra();
    EXPECT_EQ(numeros(p, "CM_NUM_ORC"), (QList<int>{502, 501}));

    // After sorting by date, row 1 is sale 501, so the choice must follow the current order of the
    // list and not the one before the sort.
    ASSERT_TRUE(p.Seleciona(1));
    ASSERT_TRUE(p.Escolha());
    EXPECT_EQ(p.Escolha()->iCodigo, 1);
    EXPECT_EQ(p.Escolha()->iNumero, 501);

    for (int c = 0; c < TStatusFiltro::kCaixas; ++c)
        p.Status.Marca(c, false);
    p.Filtra();
    // The sale search has its own wording for the notice about empty boxes. It is also the single
    // message of the whole test, so the earlier filterings and the choice said nothing.
    EXPECT_EQ(b.msg.Textos(), QStringList{s("É necessário selecionar alguma opção de FILTRO.")});
}

TEST_F(PesquisaOS, PickersByNumber)
{
    // Number 56 exists but as type OC, so the order picker must not find it. Order 55 and sale 77
    // have numbers that do not exist in the other kind of document.
    os(7, 55, "EM ABERTO", QDate(2024, 3, 5), "ABC1234");
    os(8, 56, "EM ABERTO", QDate(2024, 3, 5), "ABC1234", "OC");
    venda(9, 77, QDateTime(QDate(2024, 2, 3), QTime(9, 30)));
    // aviso is null when the search should say nothing, and chave is the key expected in the
    // choice, with 0 for no choice. "99999999999" has digits alone but exceeds 2147483647, the
    // largest 32-bit int, and is answered like text that is no number. Blank input gets a result
    // of its own and no message.
    struct Caso {
        TTipoDocumento tipo;
        const char* numero;
        TSelDocumento::TBusca busca;
        const char* aviso;
        int chave;
    } casos[] = {
        {TTipoDocumento::OS, "55", TSelDocumento::TBusca::Achou, nullptr, 7},
        {TTipoDocumento::OS, "56", TSelDocumento::TBusca::NaoAchou, "Ordem de serviço não encontrada.", 0},
        {TTipoDocumento::OS, "5a", TSelDocumento::TBusca::NaoNumero, "Digite apenas números.", 0},
        {TTipoDocumento::OS, "99999999999", TSelDocumento::TBusca::NaoNumero, "Digite apenas números.", 0},
        {TTipoDocumento::OS, "  ", TSelDocumento::TBusca::Vazio, nullptr, 0},
        {TTipoDocumento::Venda, "77", TSelDocumento::TBusca::Achou, nullptr, 9},
        {TTipoDocumento::Venda, "55", TSelDocumento::TBusca::NaoAchou, "VENDA não encontrada.", 0},
    };
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        // A new picker for each case, so a document found in one case cannot be selected in the
        // next.
        TSelDocumento sel(*b.dm, c.tipo);
        EXPECT_EQ(sel.Procura(s(c.numero)), c.busca) << c.numero;
        EXPECT_EQ(b.msg.Textos(), c.aviso ? QStringList{s(c.aviso)} : QStringList{}) << c.numero;
        // The messages are cleared between the two steps so that those of Procura and those of
        // Seleciona are compared separately.
        b.msg.ditas.clear();
        EXPECT_EQ(sel.Seleciona(), c.chave > 0) << c.numero;
        // Inside this loop the name os is a flag and hides the fixture's helper of the same name.
        const bool os = c.tipo == TTipoDocumento::OS;
        // With no choice made, a default TDocumentoEscolhido is used in its place, so the key and
        // number are compared with 0 instead of reading an empty optional.
        const TDocumentoEscolhido d = sel.Escolha().value_or(TDocumentoEscolhido{});
        EXPECT_EQ(sel.Escolha().has_value(), c.chave > 0) << c.numero;
        EXPECT_EQ(d.iCodigo, c.chave) << c.numero;
        EXPECT_EQ(d.iNumero, c.chave > 0 ? QString::fromLatin1(c.numero).toInt() : 0) << c.numero;
        // Seleciona after a failed or blank search says a message of its own, worded by document
        // type. The successful cases are left out of this check.
        if (c.chave <= 0)
            EXPECT_EQ(b.msg.Textos(), QStringList{os ? s("Nenhuma OS selecionada.") : s("Nenhuma VENDA selecionada.")}) << c.numero;
    }
}

TEST_F(PesquisaOS, TheWindowsDrivenByName)
{
    // Both orders enter on the server's date, because the window is opened without setting a
    // period and has to list them in the one it starts with.
    const QDate hoje = b.dm->DataServidor();
    os(1, 41, "EM ABERTO", hoje, "ABC1234", "OS", 12);
    os(2, 42, "CAIXA", hoje, "DEF5678", "OS", 11);
    std::unique_ptr<QDialog> frm(Janelas::Cria(s("TFrmPesquisarOS"), *b.dm, nullptr));
    ASSERT_TRUE(frm);
    EXPECT_EQ(frm->windowTitle(), s("PESQUISAR ORDEM DE SERVIÇO"));
    frm->show();
    // Controls are found by object name, so renaming one in the window makes findChild return null
    // here.
    auto* grade = frm->findChild<QTableView*>(s("GridDocumentos"));
    ASSERT_TRUE(grade);
    EXPECT_EQ(grade->model()->rowCount(), 2);
    auto* aberto = frm->findChild<QCheckBox*>(s("ChkAberto"));
    // A click on a box refilters at once, with no search button pressed: order 41 is EM ABERTO and
    // disappears, leaving 42.
    aberto->click();
    EXPECT_FALSE(frm->findChild<QCheckBox*>(s("ChkTodas"))->isChecked());
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(grade->model()->index(0, 1).data().toInt(), 42);
    // Ticking the one missing box again makes the set complete, which also brings "Todas" back.
    aberto->click();
    ASSERT_EQ(grade->model()->rowCount(), 2);
    EXPECT_TRUE(frm->findChild<QCheckBox*>(s("ChkTodas"))->isChecked());
    // Emits the header's signal directly, as a click on the first title would. Order 42 comes
    // first since its customer is 11 and the other's is 12.
    grade->horizontalHeader()->sectionClicked(0); // "Cliente"
    EXPECT_EQ(grade->model()->index(0, 1).data().toInt(), 42);
    // Row 1 is now order 41. Moving to a row does not count as choosing: the property stays unset
    // until Enter accepts the dialog.
    grade->setCurrentIndex(grade->model()->index(1, 0));
    EXPECT_FALSE(frm->property(Janelas::kPropriedadeEscolha).isValid());
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    // The choice travels as a TDocumentoEscolhido inside a dynamic property of the dialog, so an
    // opener needs neither the window's class nor its header.
    EXPECT_EQ(frm->property(Janelas::kPropriedadeEscolha).value<TDocumentoEscolhido>().iCodigo, 1);
    EXPECT_EQ(frm->property(Janelas::kPropriedadeEscolha).value<TDocumentoEscolhido>().iNumero, 41);

    // The picker: a number typed, Enter, Selecionar; "Procurar OS" closes at once on the
    // search's choice.
    std::unique_ptr<QDialog> sel(Janelas::Cria(s("TFrmSelOS"), *b.dm, nullptr));
    EXPECT_EQ(sel->windowTitle(), s("SELECIONAR ORDEM DE SERVIÇO"));
    sel->show();
    auto* numero = sel->findChild<QLineEdit*>(s("EdtNumero"));
    // Real key events are sent here because the "x" has to be refused while typing.
    QTest::keyClicks(numero, s("4x2"));
    EXPECT_EQ(numero->text(), s("42")); // digits only
    // Enter looks up the number and fills in the order's data but leaves the choice to the button;
    // the plate shows that order 42 was found.
    QTest::keyClick(numero, Qt::Key_Return);
    EXPECT_EQ(sel->findChild<QLineEdit*>(s("DbEdtPlaca"))->text(), s("DEF5678"));
    sel->findChild<QPushButton*>(s("BtnSelecionar"))->click();
    EXPECT_EQ(sel->result(), QDialog::Accepted);
    EXPECT_EQ(sel->property(Janelas::kPropriedadeEscolha).value<TDocumentoEscolhido>().iCodigo, 2);
    EXPECT_EQ(sel->property(Janelas::kPropriedadeEscolha).value<TDocumentoEscolhido>().iNumero, 42);

    // The sale twins: their own texts, no vehicle filter.
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_DAT_VND) "
            "VALUES (5, 88, 'VENDA', 'CAIXA', CURRENT_TIMESTAMP)"));
    // The sale was stamped with the current time just above, so it falls in the window's opening
    // period without setting dates.
    std::unique_ptr<QDialog> pv(Janelas::Cria(s("TFrmPesquisarVenda"), *b.dm, nullptr));
    ASSERT_TRUE(pv);
    EXPECT_EQ(pv->windowTitle(), s("PESQUISAR VENDA"));
    pv->show();
    EXPECT_EQ(pv->findChild<QCheckBox*>(s("ChkQuitada"))->text(), s("Quitadas"));
    EXPECT_FALSE(pv->findChild<QLineEdit*>(s("EdtVeiculo")));
    EXPECT_EQ(pv->findChild<QTableView*>(s("GridDocumentos"))->model()->rowCount(), 1);
    std::unique_ptr<QDialog> sv(Janelas::Cria(s("TFrmSelecionarVenda"), *b.dm, nullptr));
    ASSERT_TRUE(sv);
    EXPECT_EQ(sv->windowTitle(), s("SELECIONAR VENDA"));
    EXPECT_EQ(sv->findChild<QPushButton*>(s("BtnProcurar"))->text(), s("Procurar VENDA"));

    // Declared before the two registrations, so it is destroyed after them when the test ends.
    Janelas::TEscopo escopo;
    bool bEscolhe = false;
    // Replaces the search window by a dialog that answers by itself. The flag is taken by
    // reference here, so changing bEscolhe later alters the next dialog created, while the timer's
    // lambda copies the value current at creation.
    Janelas::TRegistro busca(s("TFrmPesquisarOS"), [&bEscolhe](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        // The answer waits for the event loop: closing the dialog inside the factory would come
        // before the picker had opened it. Passing d as context drops the call should the dialog
        // be destroyed first.
        QTimer::singleShot(0, d, [d, bEscolhe] {
            if (!bEscolhe) {
                d->reject();
                return;
            }
            d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(TDocumentoEscolhido{1, 41}));
            d->accept();
        });
        return d;
    });
    // The real picker is registered as well, so the creation by name below builds a TFrmSelOS
    // while the search it opens is the replacement above.
    Janelas::TRegistro picker(s("TFrmSelOS"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* { return new TFrmSelOS(p, pai); });
    std::unique_ptr<QDialog> sel2(Janelas::Cria(s("TFrmSelOS"), *b.dm, nullptr));
    sel2->show();
    // The search closed without a choice: the picker stays open, choosing nothing.
    sel2->findChild<QPushButton*>(s("BtnProcurar"))->click();
    EXPECT_TRUE(sel2->isVisible());
    EXPECT_FALSE(sel2->property(Janelas::kPropriedadeEscolha).isValid());
    bEscolhe = true;
    // No number was typed and Selecionar was not pressed, so the key and number in the property
    // can come from nowhere but the search's choice.
    sel2->findChild<QPushButton*>(s("BtnProcurar"))->click();
    EXPECT_EQ(sel2->result(), QDialog::Accepted);
    EXPECT_EQ(sel2->property(Janelas::kPropriedadeEscolha).value<TDocumentoEscolhido>().iCodigo, 1);
    EXPECT_EQ(sel2->property(Janelas::kPropriedadeEscolha).value<TDocumentoEscolhido>().iNumero, 41);
}
