// The product report over ten products: its list and five counters under a table of filters, the
// computed columns around a date, the window's own gathering and hand-back, and each print kind
// read back from its PDF.
#include "context/DMPrincipal.h"
#include "context/TextoArquivos.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "products/LoteEtiquetas.h"
#include "statistics/FrmDMImpRelatEst.h"
#include "statistics/FrmOptionRelatEst.h"
#include "statistics/FrmRelatEst.h"
#include "statistics/OptionRelatEst.h"
#include "statistics/RelatEst.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"
#include "ui/ModeloConsulta.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the product report from its query up to its window, label batch and prints, over ten
// products whose stock, limits, status and location sit on the edges of the rules. SetUp fills a
// database for each test, and the tests describe a selection in a RelatEst::TFiltro or through the
// controls of TFrmRelatEst. Consulta turns that selection into SQL with its values, which the key
// list, the grid, the labels and the prints then share, while Contadores counts from the filter.
// Expected keys, counters and amounts are derived by hand from the ten products, so a change to
// one of them has to be carried through the tests.
class TFixtureRelatEst : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        // The prints carry this name at the top, and the "Normal" print is checked for it.
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO PECAS MODELO'"));
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_TIP_LOCAL = 'MA'"));
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (1, 'FREIOS')"));
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (2, 'MOTOR')"));
        // The only subgroup lies under FREIOS, so choosing that group in the window leaves two
        // entries in the subgroup box.
        b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (1, 'PASTILHAS', 1)"));
        b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'BOSCH')"));
        b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (2, 'NAKATA')"));
        // key, description, status, stock, available, minimum, maximum, sale price, location
        produto(1, "AMORTECEDOR", nullptr, 10, 10, 2, 20, 100, "A1");
        // The products from here on cover the limits: 2 has no stock, 3 is under its minimum, 4 is
        // over its maximum, 6 has stock but none available, 7 is negative, 8 has stock with a
        // maximum of 0, and 9 has stock, minimum and maximum all equal to 6. Products 1 and 8 have
        // a null status and count as active.
        produto(2, "BIELA", "AT", 0, 0, 1, 5, 50, nullptr);
        produto(3, "CORREIA", "AT", 1, 1, 2, 5, 30, "B2");
        produto(4, "DISCO", "AT", 30, 30, 2, 10, 10, nullptr);
        produto(5, "ESCAPAMENTO", "IN", 5, 5, 1, 10, 200, "C");
        produto(6, "FILTRO OLEO", "AT", 3, 0, 1, 10, 20, "nulo");
        produto(7, "GAXETA", "AT", -2, -2, 0, 0, 5, "");
        produto(8, "HASTE", nullptr, 4, 4, 0, 0, 8, "D");
        produto(9, "JUNTA", "AT", 6, 6, 6, 6, 1.5, "E");
        produto(10, "LONA", "IN", 0, 0, 0, 0, 3, nullptr);
    }
    void produto(int k, const char* des, const char* sta, double est, double dsp, double min, double max, double vnd, const char* loc)
    {
        // The links follow from the key. Odd keys are BOSCH and even ones NAKATA; 1 to 3 are in
        // FREIOS and the rest in MOTOR; only 1 and 2 have a subgroup. The codes are "L" and "F"
        // plus the key. Purchase value 2 and cost 3 are the same for every product, which keeps
        // the inventory totals easy to work out.
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_COD_FAB, CM_COD_GRP, CM_COD_SUB, CM_COD_AUT, "
                "CM_COD_FOR, CM_VAL_CMP, CM_VAL_CUST, CM_VAL_VND, CM_ENT_EST, CM_SAI_EST, CM_MIN_EST, CM_MAX_EST, CM_LOC_EST, "
                "CM_UNI_DAD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2, 3, ?, 0, 0, ?, ?, ?, 'UN')"),
              {k, s(des), sta ? QVariant(s(sta)) : QVariant(QMetaType(QMetaType::QString)), k % 2 ? 1 : 2, k <= 3 ? 1 : 2,
               k <= 2 ? QVariant(1) : QVariant(QMetaType(QMetaType::Int)), s("L%1").arg(k), s("F%1").arg(k), vnd, min, max,
               loc ? QVariant(s(loc)) : QVariant(QMetaType(QMetaType::QString))});
        // The stock columns after the triggers of the insert.
        b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = ?, CM_QTD_DSP = ?, CM_QTD_RSV = ? WHERE CM_COD_EST = ?"), {est, dsp, est - dsp, k});
    }
    // The filter is passed by reference because Consulta may correct it, and the caller has to see
    // the corrected one.
    QList<int> lista(RelatEst::TFiltro& f) { return RelatEst::Chaves(*b.dm, RelatEst::Consulta(*b.dm, f)); }
    static QString chaves(const QList<int>& l)
    {
        QStringList r;
        for (int k : l)
            r << QString::number(k);
        return r.join(s(","));
    }
};

} // namespace

TEST_F(TFixtureRelatEst, FiltrosListaEContadores)
{
    using RelatEst::TSituacao;
    struct TCaso {
        const char* nome;
        std::function<void(RelatEst::TFiltro&)> ajusta;
        const char* lista;                         // keys in the list's order
        // These numbers need not add up to the quantity. A product may be in two counters, as
        // inactive product 10 with no stock is, or in none, like product 1 with 10 between its
        // limits of 2 and 20.
        int qtd, falta, acab, acima, inat;         // the counters
        // Negative stock lowers the value: GAXETA, with -2 at 5,00, takes away 10,00.
        qint64 total;                              // stock value in cents (sale price)
    };
    // The first total is 1000 + 0 + 30 + 300 + 60 - 10 + 32 + 9 = 1421,00. Running low means stock
    // above zero and at or below the minimum, so 9 with 6 against 6 counts; above the limit means
    // strictly more than the maximum, so 9 does not count there. At the purchase value the same
    // list has 52 units at 2,00, or 104,00. The quote in the search text has to be matched as
    // plain text, giving an empty list and not an SQL error.
    const TCaso casos[] = {
        {"todos", [](RelatEst::TFiltro&) {}, "1,2,3,4,6,7,8,9", 8, 2, 2, 2, 0, 142100},
        {"disponivel", [](RelatEst::TFiltro& f) { f.situacao = TSituacao::Disponivel; }, "1,3,4,6,8,9", 6, 0, 2, 2, 0, 143100},
        {"falta", [](RelatEst::TFiltro& f) { f.situacao = TSituacao::Falta; }, "2,7", 2, 2, 0, 0, 0, -1000},
        {"acabando", [](RelatEst::TFiltro& f) { f.situacao = TSituacao::Acabando; }, "3,9", 2, 0, 2, 0, 0, 3900},
        {"acima", [](RelatEst::TFiltro& f) { f.situacao = TSituacao::Acima; }, "4,8", 2, 0, 0, 2, 0, 33200},
        // The list tests the stock above the limit, the counters the quantity in use.
        {"acima em uso", [](RelatEst::TFiltro& f) { f.situacao = TSituacao::Acima; f.bDisponivel = true; }, "4,8", 2, 0, 0, 2, 0, 33200},
        {"inativos", [](RelatEst::TFiltro& f) { f.situacao = TSituacao::Inativos; }, "5,10", 2, 1, 0, 0, 2, 100000},
        // A stored "nulo" counts as no location, an empty text does not.
        {"sem local", [](RelatEst::TFiltro& f) { f.situacao = TSituacao::SemLocal; }, "2,4,6", 3, 1, 0, 1, 0, 36000},
        {"com inativos", [](RelatEst::TFiltro& f) { f.bInativos = true; }, "1,2,3,4,5,6,7,8,9,10", 10, 3, 2, 2, 2, 242100},
        // The available quantity: product 6 (stock 3, all reserved) is out of stock.
        {"disponivel em uso", [](RelatEst::TFiltro& f) { f.bDisponivel = true; }, "1,2,3,4,6,7,8,9", 8, 3, 2, 2, 0, 136100},
        {"minimo", [](RelatEst::TFiltro& f) { f.bMinimo = true; }, "1,2,3,4,6,9", 6, 1, 2, 1, 0, 139900},
        {"inicia com", [](RelatEst::TFiltro& f) { f.sPesq = s("JU"); }, "9", 1, 0, 1, 0, 0, 900},
        {"tem", [](RelatEst::TFiltro& f) { f.sPesq = s("TA"); f.bTem = true; }, "7,9", 2, 1, 1, 0, 0, -100},
        {"codigo da loja", [](RelatEst::TFiltro& f) { f.sPesq = s("L1"); }, "1", 1, 0, 0, 0, 0, 100000},
        {"brancos", [](RelatEst::TFiltro& f) { f.sPesq = s("   "); }, "1,2,3,4,6,7,8,9", 8, 2, 2, 2, 0, 142100},
        {"aspa", [](RelatEst::TFiltro& f) { f.sPesq = s("D'"); }, "", 0, 0, 0, 0, 0, 0},
        {"fabricante", [](RelatEst::TFiltro& f) { f.sFabricante = s("BOSCH"); }, "1,3,7,9", 4, 1, 2, 0, 0, 102900},
        {"grupo", [](RelatEst::TFiltro& f) { f.sGrupo = s("FREIOS"); }, "1,2,3", 3, 1, 1, 0, 0, 103000},
        {"subgrupo", [](RelatEst::TFiltro& f) { f.sGrupo = s("FREIOS"); f.sSubGrupo = s("PASTILHAS"); }, "1,2", 2, 1, 0, 0, 0, 100000},
        {"ordem estoque", [](RelatEst::TFiltro& f) { f.iOrdem = 1; }, "7,2,3,6,8,9,1,4", 8, 2, 2, 2, 0, 142100},
        {"base compra", [](RelatEst::TFiltro& f) { f.base = RelatEst::TBaseValor::Compra; }, "1,2,3,4,6,7,8,9", 8, 2, 2, 2, 0, 10400},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        // An untouched filter means all active products, by description, at the sale price; each
        // case changes only what it names.
        RelatEst::TFiltro f;
        c.ajusta(f);
        // The list comes first and the counters then get the same filter object, so both work on
        // the same selection even where Consulta has corrected it.
        EXPECT_EQ(chaves(lista(f)), s(c.lista));
        const RelatEst::TContadores n = RelatEst::Contadores(*b.dm, f);
        EXPECT_EQ(n.iQtd, c.qtd);
        EXPECT_EQ(n.iFalta, c.falta);
        EXPECT_EQ(n.iAcab, c.acab);
        EXPECT_EQ(n.iAcima, c.acima);
        EXPECT_EQ(n.iInat, c.inat);
        EXPECT_EQ(n.total.Centavos(), c.total);
    }
}

TEST_F(TFixtureRelatEst, FabricanteQueSumiuVoltaATodos)
{
    RelatEst::TFiltro f;
    // A manufacturer that is not registered does not empty the list. Consulta writes kTodos back
    // into the filter, so a caller reading it afterwards sees the choice that was really applied.
    f.sFabricante = s("SUMIU");
    EXPECT_EQ(chaves(lista(f)), s("1,2,3,4,6,7,8,9"));
    EXPECT_EQ(f.sFabricante, RelatEst::kTodos);
}

TEST_F(TFixtureRelatEst, ColunaExtraEmTornoDeUmaData)
{
    // Product 1: 5 in on the 1st, 2 out on the 10th (manual exit), 1 out today and yesterday.
    b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_VAL_TOT, CM_CUSTO_TOT, CM_DAT_ENT) "
            "VALUES (1, 1, 5, 10, 10, DATE '2026-03-01')"));
    // The exit is late in the afternoon on purpose: a comparison with the start of the 10th would
    // leave it out.
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
            "CM_DAT_SAI) VALUES (1, 'MA', 1, 2, 0, 1, 2, TIMESTAMP '2026-03-10 18:00:00')"));
    // The recent exits are placed around the server's date, so the count of the last days holds
    // whenever the test runs.
    const QDate hoje = b.dm->DataServidor();
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
            "CM_DAT_SAI) VALUES (2, 'MA', 1, 1, 0, 1, 1, ?)"),
          {QDateTime(hoje, QTime(8, 0))});
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
            "CM_DAT_SAI) VALUES (3, 'MA', 1, 1, 0, 1, 1, ?)"),
          {QDateTime(hoje.addDays(-1), QTime(8, 0))});
    // The filter is taken by value, so whatever Consulta corrects stays inside this call and the
    // steps below can go on building on one filter.
    auto extra = [&](RelatEst::TFiltro f) {
        const RelatEst::TConsulta c = RelatEst::Consulta(*b.dm, f);
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(c.sql);
        // The placeholders are positional, so the values are bound in exactly the order in which
        // Consulta lists them.
        for (const QVariant& v : c.valores)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec());
        QStringList r;
        // Normally only product 1 is kept, to shorten the result. For VendidoDiasMaiorZero every
        // row is kept: a result of "1:2" alone then proves that the query itself dropped the
        // products without exits.
        while (q.next())
            if (q.value(s("CM_COD_EST")).toInt() == 1 || f.extra == RelatEst::TExtra::VendidoDiasMaiorZero)
                r << q.value(s("CM_COD_EST")).toString() + s(":") + QString::number(q.value(s("EXTRA")).toDouble());
        return r.join(s(","));
    };
    RelatEst::TFiltro f;
    f.extra = RelatEst::TExtra::EstoqueEm;
    f.dExtra1 = QDate(2026, 3, 9);
    // The figure is built from the movements up to the date: 5 came in and nothing had gone out.
    // The stock of 10 written by the fixture plays no part.
    EXPECT_EQ(extra(f), s("1:5"));
    f.dExtra1 = QDate(2026, 3, 10); // the end of that day
    EXPECT_EQ(extra(f), s("1:3"));
    // The "~" marks where the title breaks; the grid's header shows a line break in its place.
    EXPECT_EQ(RelatEst::TituloExtra(f), s("Estoque em~ 10/03/2026"));
    f.extra = RelatEst::TExtra::EstoquePeriodo;
    // With both ends on one day the period still covers that whole day. It gives the net movement,
    // here -2, and not a stock level.
    f.dExtra1 = f.dExtra2 = QDate(2026, 3, 10);
    EXPECT_EQ(extra(f), s("1:-2"));
    f.extra = RelatEst::TExtra::VendidoDias;
    // One day back takes in yesterday as well as today, so the two exits of 1 make 2.
    f.iDias = 1; // yesterday and today
    EXPECT_EQ(extra(f), s("1:2"));
    f.extra = RelatEst::TExtra::VendidoDiasMaiorZero;
    EXPECT_EQ(extra(f), s("1:2"));
    EXPECT_EQ(RelatEst::TituloExtra(f), s("Saídas/Últimos~ 1 dias"));
}

TEST(RelatEstEntradas, AvisosDasPerguntas)
{
    QDate d;
    int n = 0;
    // The readers return the text of the notice, and an empty text means that the answer was
    // accepted. The value itself comes back through the second argument.
    EXPECT_EQ(RelatEst::LeData(s("  "), d), s("A data não foi informada."));
    EXPECT_EQ(RelatEst::LeData(s("31/02/2026"), d), s("Data incorreta."));
    EXPECT_EQ(RelatEst::LeData(s("28/02/2026"), d), QString());
    EXPECT_EQ(d, QDate(2026, 2, 28));
    EXPECT_EQ(RelatEst::LeDias(s(""), n), s("A quantidade de dias não informada."));
    // Digits followed by a letter are refused as a whole and not read as 3.
    EXPECT_EQ(RelatEst::LeDias(s("3a"), n), s("Informe apenas números."));
    EXPECT_EQ(RelatEst::LeDias(s("0"), n), s("A quantidade de dias deve ser maior que zero."));
    EXPECT_EQ(RelatEst::LeDias(s("7"), n), QString());
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(RelatEst::ConferePeriodo(QDate(2026, 3, 2), QDate(2026, 3, 1)).size() > 0);
    // A period that starts and ends on the same day is valid; only a start after the end gets a
    // notice.
    EXPECT_TRUE(RelatEst::ConferePeriodo(QDate(2026, 3, 2), QDate(2026, 3, 2)).isEmpty());
    // The semicolons already around the pieces are not doubled in the line. The date is padded
    // with zeros but the time is not, so 09:05:07 is written as 9:5:7.
    EXPECT_EQ(RelatEst::LinhaLog(s("Zerou quantidades em estoque;"), s("ANA"), s(";Todos produtos;"),
                                 QDateTime(QDate(2026, 3, 5), QTime(9, 5, 7))),
              s("Zerou quantidades em estoque;ANA;Todos produtos;05/03/2026; Horario:9:5:7"));
}

TEST_F(TFixtureRelatEst, JanelaFiltraEDevolveOProduto)
{
    TFrmRelatEst j(*b.dm);
    EXPECT_TRUE(j.RadTodos->isChecked());
    EXPECT_EQ(j.Linhas(), 8);
    EXPECT_EQ(j.EdtTotal->text(), s("1.421,00"));
    // Changing the box filters by itself, with no further call. The row count and the quantity box
    // must both follow to the three products of FREIOS.
    j.CmbGrupo->setCurrentIndex(j.CmbGrupo->findText(s("FREIOS")));
    EXPECT_EQ(j.Linhas(), 3);
    EXPECT_EQ(j.EdtQtd->text(), s("3"));
    EXPECT_EQ(j.CmbSubgrp->count(), 2);
    // The situation adds to the group still chosen: of products 1, 2 and 3 only BIELA has no
    // stock.
    j.RadFalta->setChecked(true);
    EXPECT_EQ(j.Linhas(), 1);
    // A bad answer to the computed column changes nothing.
    j.AdicionaColuna(RelatEst::TExtra::VendidoDias, s("0"));
    // The list must hold a notice before its last item is read, so an empty one stops the test
    // here.
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, s("A quantidade de dias deve ser maior que zero."));
    // The computed column is the one the grid normally lacks, so one column fewer than
    // kColunasGrade means that the refused answer added nothing.
    EXPECT_EQ(j.DbgridProd->model()->columnCount(), RelatEst::kColunasGrade - 1);
    j.AdicionaColuna(RelatEst::TExtra::VendidoDias, s("30"));
    EXPECT_EQ(j.DbgridProd->model()->columnCount(), RelatEst::kColunasGrade);
    EXPECT_EQ(j.DbgridProd->model()->headerData(RelatEst::kColunaExtra, Qt::Horizontal).toString(), s("Saídas/Últimos\n 30 dias"));
    // Row 0 is the single row left by the two filters, product 2. The double click stores its key
    // in iCodSel and closes the window as accepted, which is how the caller gets the product.
    j.DbgridProdDblClick(0);
    EXPECT_EQ(j.iCodSel, 2);
    EXPECT_EQ(j.result(), QDialog::Accepted);
}

// A list longer than the grid's first step is read as the grid scrolls; read to its end, even
// with a unit of work run on the connection meanwhile, it is the listing query's list in its
// order, with the rows and the stock value the counters give, and the CSV has every row.
TEST_F(TFixtureRelatEst, GradeSobDemandaEhAListaInteira)
{
    // Adds 300 products, enough to outgrow the first portion read. The descriptions repeat every
    // 40 products, so the sort order has many ties, and the grid and the key list must still put
    // them in the same sequence.
    b.Sql(s("EXECUTE BLOCK AS DECLARE I INTEGER = 11; BEGIN WHILE (I <= 310) DO BEGIN "
            "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_COD_AUT, CM_COD_FOR, CM_VAL_VND, CM_UNI_DAD) "
            "VALUES (:I, 'PRODUTO ' || MOD(:I, 40), 'AT', 'X' || :I, 'Y' || :I, MOD(:I, 17) + 0.25, 'UN'); I = I + 1; END END"));
    // Stock runs from -2 to 4 in cycles of seven, with three of every seven at zero or below. Over
    // keys 11 to 310 that is 42 full cycles with 126 such products, plus 3 in the last six keys:
    // the 129 expected below, next to products 2 and 7.
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = MOD(CM_COD_EST, 7) - 2, CM_QTD_DSP = MOD(CM_COD_EST, 7) - 2 "
            "WHERE CM_COD_EST > 10"));
    TFrmRelatEst j(*b.dm);
    auto* grade = static_cast<QSortFilterProxyModel*>(j.DbgridProd->model());
    // The view shows a sorting proxy, so the rows read so far have to be asked of the model
    // beneath it.
    auto* modelo = dynamic_cast<TModeloConsulta*>(grade->sourceModel());
    ASSERT_TRUE(modelo);
    struct TCaso {
        const char* nome;
        std::function<void()> ajusta;
        int linhas;
    };
    const TCaso casos[] = {
        {"todos", [] {}, 308},
        {"em falta", [&] { j.RadFalta->setChecked(true); }, 2 + 129},
        {"por estoque", [&] { j.RadTodos->setChecked(true); j.CmbBoxOrdena->setCurrentIndex(1); }, 308},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        c.ajusta();
        // This has to come before Linhas is called: it shows that only part of the list has been
        // read so far.
        EXPECT_LT(modelo->rowCount(), c.linhas);
        {
            // The commit falls while the grid is part way through its list, on the same
            // connection. Reading on afterwards must neither lose nor repeat a row.
            TUnitOfWork u(b.dm->DBAUTO());
            // Only a note on product 1 changes; stock, price, status and description stay, so the
            // expected list is the same before and after.
            ExecutaComando(b.dm->DBAUTO(), s("UPDATE TAB_CAD_PROD SET CM_OBS = 'LIDO' WHERE CM_COD_EST = 1"));
            u.Confirma();
        }
        const QList<int> lista = RelatEst::Chaves(*b.dm, j.Consulta());
        // Linhas gives the full count and leaves the whole list in the model, which the loop below
        // relies on when it goes up to rowCount.
        ASSERT_EQ(j.Linhas(), c.linhas);
        QList<int> naGrade;
        qint64 valor = 0;
        for (int i = 0; i < modelo->rowCount(); ++i) {
            naGrade << modelo->Campo(i, s("CM_COD_EST")).toInt();
            // Each row is rounded to whole cents before it is added, so the sum can be compared
            // exactly with the counter's total.
            valor += std::llround(modelo->Campo(i, s("CM_QTD_EST")).toDouble() * modelo->Campo(i, s("CM_VAL_VND")).toDouble() * 100);
        }
        EXPECT_EQ(naGrade, lista);
        EXPECT_EQ(j.Contadores().iQtd, c.linhas);
        EXPECT_EQ(j.Contadores().total.Centavos(), valor);
    }
    QTemporaryDir dir;
    const QString csv = dir.filePath(s("lista.csv"));
    ASSERT_TRUE(Texto::GeraCSV(*grade, csv, b.msg));
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each line ends in CR LF, so the count is the header plus the 308 products of the last case.
    EXPECT_EQ(f.readAll().count("\r\n"), 1 + 308);
}

TEST_F(TFixtureRelatEst, LoteDeEtiquetasDaLista)
{
    TFrmRelatEst j(*b.dm);
    j.CmbFabri->setCurrentIndex(j.CmbFabri->findText(s("BOSCH")));
    TLoteEtiquetas lote(*b.dm);
    // The batch is loaded from the keys of the window's own query, so it follows the manufacturer
    // chosen there. Each product starts with one label marked for printing, whatever its stock:
    // product 7 with -2 gets one as well.
    lote.CarregaProdutos(RelatEst::Chaves(*b.dm, j.Consulta()));
    QStringList r;
    for (const TLoteEtiquetas::TLinha& l : lote.Linhas())
        r << QString::number(l.iCodEst) + s(":") + QString::number(l.iQtd) + (l.bImprime ? s("S") : s("N"));
    EXPECT_EQ(r.join(s(",")), s("1:1S,3:1S,7:1S,9:1S"));
}

// Each print kind over the list of the group FREIOS, read back from its PDF.
TEST_F(TFixtureRelatEst, CadaImpressaoPeloPdf)
{
    QTemporaryDir dir;
    using OptionRelatEst::TTipo;
    struct TCaso {
        TTipo tipo;
        QStringList linhas; // expected in this order
        QStringList ausentes;
    };
    // "Falta" is the maximum less the stock: 20 - 10 = 10,00 for product 1 and 5 - 0 = 5,00 for
    // product 2. The inventories leave out BIELA, which has no stock, and value the other two at
    // 2,00 (20,00 + 2,00 = 22,00) or at the cost of 3,00 (30,00 + 3,00 = 33,00).
    const QList<TCaso> casos = {
        {TTipo::Normal,
         {s("AUTO PECAS MODELO"), s("RELATÓRIO DE PRODUTOS"), s("Valor total em estoque R$:"), s("AMORTECEDOR"), s("BOSCH"),
          s("FREIOS PASTILHAS A1"), s("100,00"), s("Aplicação:"), s("BIELA"), s("CORREIA")},
         {s("DISCO")}},
        {TTipo::ListaCompra, {s("LISTA DE COMPRA"), s("Falta"), s("AMORTECEDOR"), s("10,00"), s("BIELA"), s("5,00")}, {s("Venda R$")}},
        {TTipo::ListaPreco, {s("LISTA DE PREÇOS"), s("GRUPO:"), s("FREIOS"), s("F1 L1 UN 100,00 AMORTECEDOR")}, {s("DISCO")}},
        {TTipo::ListaPreco2, {s("LISTA DE PREÇOS"), s("Cód. Loja"), s("L1 100,00"), s("L2 50,00"), s("L3 30,00")}, {s("Aplicação:")}},
        // The inventory: only products with stock, its own total at the purchase value.
        {TTipo::Inventario1, {s("INVENTÁRIO"), s("AMORTECEDOR"), s("10,00 UN 2,00 20,00"), s("CORREIA"), s("Valor total em estoque R$:"),
                              s("22,00")}, {s("BIELA")}},
        {TTipo::Inventario3, {s("INVENTÁRIO"), s("AMORTECEDOR"), s("10,00 UN 3,00 30,00"), s("33,00")}, {s("BIELA")}},
    };
    TFrmRelatEst j(*b.dm);
    j.CmbGrupo->setCurrentIndex(j.CmbGrupo->findText(s("FREIOS")));
    for (const TCaso& c : casos) {
        SCOPED_TRACE(int(c.tipo));
        // The print gets the filter, the query and the total text as the window has them now, so
        // it covers the same products as the grid.
        OptionRelatEst::TOrigem origem{j.Filtro(), j.Consulta(), j.EdtTotal->text()};
        OptionRelatEst::TOpcoes o;
        o.tipo = c.tipo;
        o.iCodigo = 1;
        auto m = OptionRelatEst::Prepara(*b.dm, o, origem);
        // The kind's number is part of the name, so each print has a file of its own.
        const QString pdf = dir.filePath(s("r%1.pdf").arg(int(c.tipo)));
        ASSERT_TRUE(m->GerarPDF(pdf)) << m->Erro().toStdString();
        const QString texto = Pdf::Texto(pdf);
        qsizetype pos = 0;
        for (const QString& l : c.linhas) {
            // Each search starts at the previous hit, which is what checks the order. A text that
            // is not found leaves the position alone, so the ones after it are still checked.
            const qsizetype p = texto.indexOf(l, pos);
            EXPECT_GE(p, 0) << l.toStdString() << "\n" << texto.toStdString();
            if (p >= 0)
                pos = p;
        }
        // These are looked for in the whole text, without regard to position.
        for (const QString& l : c.ausentes)
            EXPECT_FALSE(texto.contains(l)) << l.toStdString();
    }
}

TEST_F(TFixtureRelatEst, ModuloCalculaCadaLinha)
{
    // Product 2 keeps its subgroup code but loses its group, so its subgroup name must come out
    // empty.
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_COD_GRP = NULL WHERE CM_COD_EST = 2"));
    TFrmDMImpRelatEst m(*b.dm);
    RelatEst::TFiltro f;
    f.bInativos = true;
    m.AbreProdutos(RelatEst::Consulta(*b.dm, f));
    QStringList r;
    // Each item reads key, shortage, subgroup and location. Product 6 gives 10 - 3 = 7, from the
    // stock and not from its available 0; product 4 with 30 against 10, and product 9 with 6
    // against 6, give none. The stored text "nulo" comes through here as it is.
    for (const QVariantMap& l : m.Linhas())
        r << l.value(s("CM_COD_EST")).toString() + s(":") + l.value(s("FALTA")).toString() + s(":") + l.value(s("SUBGRUPO")).toString()
                 + s(":") + l.value(s("LOCAL")).toString();
    // A subgroup only under its group; a missing maximum or one not above the stock: no "Falta".
    EXPECT_EQ(r.join(s(" ")), s("1:10:PASTILHAS:A1 2:5:: 3:4::B2 4::: 5:5::C 6:7::nulo 7::: 8:::D 9:::E 10:::"));
}
