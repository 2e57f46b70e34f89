// The read-only pages of the order window driven offscreen over an order with product and
// service lines: "Visão Geral" showing the lines (own services before outsourced ones) and reading
// them again, its first-click notices given once, double clicks asking for the editing pages, the
// services grid's copy item; and "Devoluções" empty before the returns' tables exist, then showing
// this order's returned lines.
#include "orders/VisaoGeralOs.h"
#include "orders/Os.h"
#include "BaseOs.h"
#include "LinhasOsTeste.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {


// The fixture starts each test with two open orders, 1 and 2, inserts their lines directly into
// the test database and opens order 1 in os. The pages under test hold that same os, so opening
// another order and calling Recarrega switches what they show.
class VisaoGeralOsTeste : public ::testing::Test {
public:
    // Declared before os because os is built from *b.dm; members are destroyed in reverse order,
    // so os also goes first.
    TTesteBanco b;
    TOs os{*b.dm};

    void SetUp() override
    {
        // The order number passed here must be 500 plus the key, because peca and servico derive
        // CM_NUM_OS that way: order 1 has 501, order 2 has 502.
        LinhasOsTeste::OsAberta(b, 1, 501);
        LinhasOsTeste::OsAberta(b, 2, 502);
        peca(10, 1, 2, "FILTRO DE OLEO", 25);
        peca(11, 1, 1, "PASTILHA DE FREIO", 120);
        peca(12, 2, 1, "VELA", 15);
        // The outsourced line has the lowest key: it still comes after the own ones.
        servico(20, 1, "RETIFICA DE CABECOTE", "S", 300);
        servico(21, 1, "TROCA DE OLEO", "N", 35);
        servico(22, 1, "ALINHAMENTO", "N", 20);
        servico(23, 2, "BALANCEAMENTO", "N", 25);
        ASSERT_TRUE(os.Abre(1));
    }

    // Total and net value are both qtd * valor, with no discount: 2 filters at 25 store 50, which
    // the grid shows as "50,00". The order has to exist already with number 500 + iCodOs.
    void peca(int pos, int iCodOs, double qtd, const char* des, double valor)
    {
        BaseOs::Executa(b,
                        s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_DES_PEC, CM_UNI_PEC, "
                          "CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN) VALUES (?, ?, ?, 'OS', -1, ?, 'UN', ?, ?, ?, ?, -1)"),
                        {pos, iCodOs, 500 + iCodOs, s(des), qtd, valor, qtd * valor, qtd * valor});
    }

    // The quantity is fixed at 1 in the SQL, so the same valor fills the unit, total and net
    // columns. terceiro is "S" for an outsourced line and "N" for an own one, and the expected row
    // order depends on it.
    void servico(int sos, int iCodOs, const char* des, const char* terceiro, double valor)
    {
        BaseOs::Executa(b,
                        s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_SV, CM_DES_SOS, CM_QTD_SV, "
                          "CM_VAL_SVS, CM_VAL_TOT, CM_VAL_LIQ, CM_COD_FUN, CM_TER_CRO) VALUES (?, ?, ?, 'OS', -1, ?, 1, ?, ?, ?, -1, ?)"),
                        {sos, iCodOs, 500 + iCodOs, s(des), valor, valor, valor, s(terceiro)});
    }

    // Takes the window over and hands it back shown at a fixed size, so that the grids have a real
    // layout and visualRect gives points that can be clicked.
    static std::unique_ptr<TVisaoGeralOs> mostra(std::unique_ptr<TVisaoGeralOs> w)
    {
        w->resize(900, 600);
        w->show();
        return w;
    }
    // Each call builds a new window over the shared os, so whatever a window remembers starts
    // afresh while the open order stays.
    std::unique_ptr<TVisaoGeralOs> visao() { return mostra(std::make_unique<TVisaoGeralOs>(*b.dm, os)); }

    // A grid's rows as the user reads them: the shown texts of the columns titled, joined by "|".
    static QStringList mostradas(const QTableView* g, const QStringList& titulos)
    {
        const QAbstractItemModel* m = g->model();
        QList<int> colunas;
        // Looping over the titles on the outside makes the result follow the order of titulos,
        // whatever the column order in the model. Titles are compared exactly, so "Qtde" does not
        // match "Qtde.".
        for (const QString& t : titulos)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() == t)
                    colunas << c;
        // A missing title would otherwise just shorten each row. This must be EXPECT, as the
        // ASSERT macros only work in functions returning void.
        EXPECT_EQ(colunas.size(), titulos.size());
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i) {
            QStringList l;
            for (int c : colunas)
                l << m->index(i, c).data().toString();
            r << l.join(QLatin1Char('|'));
        }
        return r;
    }

    // Counts over all the messages recorded so far, matching the whole text and the title. The
    // count keeps growing during a test unless b.msg.ditas is cleared.
    int vezes(const QString& texto) const
    {
        int n = 0;
        for (const auto& m : b.msg.ditas)
            n += m.texto == texto && m.titulo == s("Informação") ? 1 : 0;
        return n;
    }

    // Gives a point in viewport coordinates, so clicks must be sent to g->viewport(). With no rows
    // the index is invalid and the middle of the empty area is used instead.
    static QPoint ponto(const QTableView* g)
    {
        const QModelIndex i = g->model()->index(0, 1);
        return i.isValid() ? g->visualRect(i).center() : g->viewport()->rect().center();
    }
};

const QStringList kColunasProd{s("Qtde."), s("Descrição dos PRODUTOS"), s("Valor Unit."), s("Total")};
const QStringList kColunasSv{s("Descrição"), s("Qtde"), s("Total")};

TEST_F(VisaoGeralOsTeste, MostraAsLinhasDaOsServicosPropriosAntesDosDeTerceiros)
{
    auto v = visao();
    ASSERT_NE(v->findChild<QTableView*>(s("DbGridProdGeral")), nullptr);
    ASSERT_NE(v->findChild<QTableView*>(s("DbGridSvGeral")), nullptr);
    EXPECT_EQ(v->LblProdGeral->text(), s("Produtos"));
    EXPECT_EQ(v->LblSvGeral->text(), s("Serviços"));
    EXPECT_EQ(v->LblProdVisualizar->text(), s("Apenas para visualização"));
    EXPECT_EQ(v->LblSvVisualizar->text(), s("Apenas para visualização"));

    EXPECT_EQ(mostradas(v->DbGridProdGeral, kColunasProd),
              (QStringList{s("2|FILTRO DE OLEO|25,00|50,00"), s("1|PASTILHA DE FREIO|120,00|120,00")}));
    // The rows come as keys 21, 22, 20: own services by key, then the outsourced one, although its
    // key is the lowest.
    EXPECT_EQ(mostradas(v->DbGridSvGeral, kColunasSv),
              (QStringList{s("TROCA DE OLEO|1|35,00"), s("ALINHAMENTO|1|20,00"), s("RETIFICA DE CABECOTE|1|300,00")}));

    // Nothing is typed here: no cell takes an edit, and a double click or a key opens no editor.
    for (QTableView* g : {v->DbGridProdGeral, v->DbGridSvGeral}) {
        // Only row 0 is checked, which relies on the seeded lines: without rows the indexes would
        // be invalid, carry no flags and pass for nothing.
        for (int c = 0; c < g->model()->columnCount(); ++c)
            EXPECT_FALSE(g->model()->index(0, c).flags() & Qt::ItemIsEditable) << g->objectName().toStdString() << " " << c;
        const QModelIndex i = g->model()->index(0, 1);
        g->setCurrentIndex(i);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        QTest::keyClick(g, Qt::Key_X);
        EXPECT_EQ(g->indexWidget(i), nullptr) << g->objectName().toStdString();
        EXPECT_TRUE(g->findChildren<QLineEdit*>().isEmpty());
    }

    // Read again: a line added meanwhile, then another order's lines only.
    servico(24, 1, "BALANCEAMENTO", "N", 25);
    peca(13, 1, 1, "VELA", 15);
    // The new rows went straight into the database, past the window. Own service 24 must land at
    // index 2, pushing outsourced 20 down to index 3; value(2) gives an empty string if the row is
    // absent, so the comparison fails without reading out of range.
    v->Recarrega();
    EXPECT_EQ(mostradas(v->DbGridSvGeral, kColunasSv).value(2), s("BALANCEAMENTO|1|25,00"));
    EXPECT_EQ(mostradas(v->DbGridProdGeral, kColunasProd).value(2), s("1|VELA|15,00|15,00"));
    ASSERT_TRUE(os.Abre(2));
    v->Recarrega();
    EXPECT_EQ(mostradas(v->DbGridProdGeral, kColunasProd), QStringList{s("1|VELA|15,00|15,00")});
    EXPECT_EQ(mostradas(v->DbGridSvGeral, kColunasSv), QStringList{s("BALANCEAMENTO|1|25,00")});
}

TEST_F(VisaoGeralOsTeste, PrimeiroCliqueAvisaUmaVezPorJanelaEDuploCliquePedeAPagina)
{
    struct TCaso {
        const char* grade;
        const char* aviso;
        bool bProd;
    };
    // The order matters: the end of the test reads casos[0] as the products notice and casos[1] as
    // the services one.
    const TCaso casos[] = {
        {"DbGridProdGeral", "Essa grade é apenas para visualização. Para incluir produtos nessa OS utilize a aba: PRODUTOS", true},
        {"DbGridSvGeral",
         "Essa grade é apenas para visualização. Para incluir serviços nessa OS utilize a aba: SERVIÇOS ou SERVIÇOS DE TERCEIROS",
         false},
    };
    auto v = visao();
    QSignalSpy produtos(v.get(), &TVisaoGeralOs::pedeProdutos);
    QSignalSpy servicos(v.get(), &TVisaoGeralOs::pedeServicos);
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.grade);
        auto* g = v->findChild<QTableView*>(s(c.grade));
        ASSERT_NE(g, nullptr);
        // The spies are never reset, so each pass compares with the counts at its start. In the
        // second pass antesProd is already 1, and an unchanged total gives the expected difference
        // of 0.
        const int antesProd = produtos.count(), antesSv = servicos.count();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto(g));
        EXPECT_EQ(vezes(s(c.aviso)), 1);
        // The window keeps one flag per grid, so a notice given on the products grid does not use
        // up the one for services.
        EXPECT_EQ(c.bProd ? v->bmsgProd : v->bmsgSv, true);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ponto(g));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, ponto(g));
        EXPECT_EQ(vezes(s(c.aviso)), 1);
        // The double click asks for its own page only.
        EXPECT_EQ(produtos.count() - antesProd, c.bProd ? 1 : 0);
        EXPECT_EQ(servicos.count() - antesSv, c.bProd ? 0 : 1);
    }
    // Another order in the same window: no notice again.
    ASSERT_TRUE(os.Abre(2));
    v->Recarrega();
    QTest::mouseClick(v->DbGridSvGeral->viewport(), Qt::LeftButton, {}, ponto(v->DbGridSvGeral));
    EXPECT_EQ(vezes(s(casos[1].aviso)), 1);

    // A window opened again gives it once more, also on an order without lines.
    LinhasOsTeste::OsAberta(b, 3, 503);
    ASSERT_TRUE(os.Abre(3));
    auto nova = visao();
    // Confirms that the grid really is empty, so the click below falls on the bare viewport and
    // not on a cell.
    ASSERT_EQ(nova->DbGridProdGeral->model()->rowCount(), 0);
    QTest::mouseClick(nova->DbGridProdGeral->viewport(), Qt::LeftButton, {}, ponto(nova->DbGridProdGeral));
    // Two in total: one from the first window, one from this one, since the messages were not
    // cleared in between.
    EXPECT_EQ(vezes(s(casos[0].aviso)), 2);
}

TEST_F(VisaoGeralOsTeste, CopiarPoeAsDescricoesDosServicosPropriosNaAreaDeTransferencia)
{
    struct TCaso {
        const char* nome;
        QList<int> apagar; // the lines of the order removed first
        const char* copiado;
        const char* aviso;
        TTipoMensagem tipo;
    };
    // The cases build on each other and must keep this order, as deleted lines stay deleted: own
    // services 21 and 22 at first, then 22 alone, then only outsourced 20. Several descriptions
    // are joined by a line break with none at the end.
    const TCaso casos[] = {
        {"varios", {}, "TROCA DE OLEO\r\nALINHAMENTO",
         "As descrições dos serviços foram enviadas para área de transferência.[CTRL + C].", TTipoMensagem::Informacao},
        {"um", {21}, "ALINHAMENTO", "A descrição do serviço foi enviada para área de transferência.[CTRL + C].",
         TTipoMensagem::Informacao},
        // Only the outsourced line left: nothing copied, what was there stays.
        {"nenhum", {22}, "ANTES", "Nenhum serviço selecionado.", TTipoMensagem::Aviso},
    };
    auto v = visao();
    ASSERT_NE(v->PopSvGeral, nullptr);
    ASSERT_TRUE(v->PopSvGeral->actions().contains(v->CopiarDescricoesGeral));
    EXPECT_EQ(v->CopiarDescricoesGeral->text(), s("Copiar para área de transferência (Ctrl+C)"));
    // Flips on each pass: "varios" and "nenhum" go through the menu item, "um" through the keys.
    bool bTecla = false;
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (int sos : c.apagar)
            BaseOs::Executa(b, s("DELETE FROM TAB_SVC_OS WHERE CM_COD_SOS = ?"), {sos});
        v->Recarrega();
        // A known text put there before each copy shows whether the clipboard was written; in the
        // "nenhum" case it must survive.
        QGuiApplication::clipboard()->setText(s("ANTES"));
        b.msg.ditas.clear();
        // Once by the menu item, once by its keys on the grid.
        if (bTecla) {
            v->activateWindow();
            QApplication::setActiveWindow(v.get()); // the keys are the grid's shortcut
            ASSERT_TRUE(QTest::qWaitForWindowActive(v.get()));
            v->DbGridSvGeral->setFocus();
            QTest::keyClick(v->DbGridSvGeral, Qt::Key_C, Qt::ControlModifier);
        } else {
            v->CopiarDescricoesGeral->trigger();
        }
        bTecla = !bTecla;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), s(c.copiado));
        // ASSERT stops the test here if no message came, because first() on an empty list is not
        // allowed.
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.first().texto, s(c.aviso));
        EXPECT_EQ(b.msg.ditas.first().tipo, c.tipo);
    }
}

// Inherits the seeded orders and the open order 1, and adds the returns' rows. The tests of the
// base fixture are not run again for it.
class DevolucoesOsTeste : public VisaoGeralOsTeste {
public:
    // The returns' tables, as the schema scripts make them (their columns read here) in a database
    // of the scripts that come with the refunds; an older one gets them here.
    void criaTabelas()
    {
        if (b.dm->TemTabela(s("TAB_DEV_PROD_CLI")))
            return;
        b.Sql(s("CREATE TABLE TAB_DEV_PROD_CLI (CM_COD_DEV_CLI INTEGER NOT NULL PRIMARY KEY, CM_DAT_DEV DATE, "
                "CM_TIP_ORG VARCHAR(15), CM_COD_ORG INTEGER, CM_NUM_ORG INTEGER, CM_STA_TUS VARCHAR(10))"));
        b.Sql(s("CREATE TABLE TAB_ITEM_DEV_PROD_CLI (CM_COD_ITEM_DEV INTEGER NOT NULL PRIMARY KEY, CM_COD_DEV_CLI INTEGER, "
                "CM_QTD_DEV NUMERIC(18,2), CM_UNI_DAD VARCHAR(3), CM_COD_PROD VARCHAR(50), CM_DES_PROD VARCHAR(120), "
                "CM_VAL_UNIT NUMERIC(18,2), CM_VAL_TOT NUMERIC(18,2), CM_TIP_DEV VARCHAR(20), CM_TIP_ITEM VARCHAR(10))"));
    }
    // iCodOrg identifies an order only together with origem "OS"; the same key under "VENDA"
    // belongs to something else.
    void devolucao(int cod, const char* origem, int iCodOrg)
    {
        BaseOs::Executa(b, s("INSERT INTO TAB_DEV_PROD_CLI (CM_COD_DEV_CLI, CM_TIP_ORG, CM_COD_ORG, CM_STA_TUS) VALUES (?, ?, ?, 'CONCLUIDA')"),
                        {cod, s(origem), iCodOrg});
    }
    // dev is the key of the return holding the item, and the total is qtd * unit: 2 at 120 gives
    // 240.
    void item(int cod, int dev, double qtd, const char* codigo, const char* des, double unit)
    {
        BaseOs::Executa(b,
                        s("INSERT INTO TAB_ITEM_DEV_PROD_CLI (CM_COD_ITEM_DEV, CM_COD_DEV_CLI, CM_QTD_DEV, CM_UNI_DAD, CM_COD_PROD, "
                          "CM_DES_PROD, CM_VAL_UNIT, CM_VAL_TOT, CM_TIP_DEV, CM_TIP_ITEM) VALUES (?, ?, ?, 'UN', ?, ?, ?, ?, ?, 'PROD')"),
                        {cod, dev, qtd, s(codigo), s(des), unit, qtd * unit, s("DEVOLUÇÃO")});
    }
};

const QStringList kColunasDev{s("Qtd."), s("Un."), s("Código"), s("Descrição"), s("Unitário"), s("Total")};

TEST_F(DevolucoesOsTeste, SemAsTabelasDasDevolucoesAGradeFicaVaziaEDepoisMostraOsItensDestaOs)
{
    TDevolucoesOs d(*b.dm, os);
    d.resize(800, 400);
    d.show();
    EXPECT_EQ(d.LblItensDev->text(), s("Itens Devolvidos"));
    ASSERT_EQ(d.findChild<QTableView*>(s("DbGridItensDev")), d.DbGridItensDev);
    // The column titles must be there even without rows, since mostradas checks that it finds all
    // six.
    EXPECT_EQ(mostradas(d.DbGridItensDev, kColunasDev), QStringList{});
    // Having nothing to show must not raise a message either.
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    criaTabelas();
    devolucao(1, "OS", 1);
    devolucao(2, "VENDA", 1); // a counter sale with the same key
    devolucao(3, "OS", 2);
    // Items 1 and 4 belong to return 1, of order 1, and are the only ones expected. Item 2 is left
    // out by its origin and item 3 by its order.
    item(1, 1, 1, "L10", "FILTRO DE OLEO", 25);
    item(2, 2, 1, "X1", "DA VENDA", 9);
    item(3, 3, 1, "L12", "VELA", 15);
    item(4, 1, 2, "L11", "PASTILHA DE FREIO", 120);
    // The same widget, built before criaTabelas ran, has to find the rows on a reload, without
    // being created again.
    d.Recarrega();
    EXPECT_EQ(mostradas(d.DbGridItensDev, kColunasDev),
              (QStringList{s("1|UN|L10|FILTRO DE OLEO|25,00|25,00"), s("2|UN|L11|PASTILHA DE FREIO|120,00|240,00")}));

    QSignalSpy produtos(&d, &TDevolucoesOs::pedeProdutos);
    QTest::mouseDClick(d.DbGridItensDev->viewport(), Qt::LeftButton, {}, ponto(d.DbGridItensDev));
    EXPECT_EQ(produtos.count(), 1);
    // Covers the clicks too: unlike the grids of the other page, this one gives no notice.
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

} // namespace
