// Vehicle applications of products: which application rows fit a chosen vehicle in the finder,
// the free-text filter, the add dialog's rows (one per combination, once, in one unit of work),
// the register tab's names and removals, the application lines' cleaning and splitting, the
// procedure that joins them, and the related products of an older-list model.
#include "products/AplicacoesVeiculo.h"
#include "products/FrmAddAplicacao.h"
#include "products/FrmAplicacaoProd.h"
#include "products/FrmNovoCadProd.h"
#include "products/PainelAplicacaoProd.h"
#include "products/FrmPesqProdGeral.h"
#include "products/FrmProdRelac.h"
#include "products/PainelAplicacaoPesq.h"
#include "products/PesqProdGeral.h"
#include "products/TextoAplicacao.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QCheckBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QComboBox>
#include <QGroupBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// Gives the product codes of the whole result in ascending order, so that tests compare sets
// without depending on the list's order. Duplicates are kept: a product listed twice makes the
// comparison fail.
QList<int> codigosAplicacoesTest(TModeloProdutos& m)
{
    // The model loads in blocks and rowCount() covers just the loaded rows, so without this loop a
    // long result would be compared in part.
    while (m.canFetchMore())
        m.fetchMore();
    QList<int> r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.Campo(i, s("CM_COD_EST")).toInt();
    std::sort(r.begin(), r.end());
    return r;
}

// Shared catalogue for the application tests: maker 1 (VW) has models 10 and 11, maker 2 (FIAT)
// has model 20; versions 100 and 101 belong to model 10, and 110 to model 11. Expected results in
// the tests are built on these codes.
class Aplicacoes : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.SemMontadorasEBancosIniciais();
        // Makers go in before models and models before versions, since each row names the codes of
        // the level above it.
        b.Sql(s("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (1, 'VW')"));
        b.Sql(s("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (2, 'FIAT')"));
        b.Sql(s("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (10, 'GOL', 1)"));
        b.Sql(s("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (11, 'FOX', 1)"));
        b.Sql(s("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (20, 'PALIO', 2)"));
        b.Sql(s("INSERT INTO TAB_VERSAO_VEICULO (CM_COD_VERSAO, CM_VERSAO, CM_COD_MONTADORA, CM_COD_MODELO) VALUES (100, 'GOL 1.0', 1, 10)"));
        b.Sql(s("INSERT INTO TAB_VERSAO_VEICULO (CM_COD_VERSAO, CM_VERSAO, CM_COD_MONTADORA, CM_COD_MODELO) VALUES (101, 'GOL 1.6', 1, 10)"));
        b.Sql(s("INSERT INTO TAB_VERSAO_VEICULO (CM_COD_VERSAO, CM_VERSAO, CM_COD_MONTADORA, CM_COD_MODELO) VALUES (110, 'FOX 1.0', 1, 11)"));
        b.Sql(s("INSERT INTO TAB_CAD_MOTOR (CM_COD_MOTOR, CM_MOTOR) VALUES (1, 'AP 1.6')"));
        b.Sql(s("INSERT INTO TAB_CAD_COR (CM_COD_COR, CM_COR) VALUES (1, 'AZUL')"));
        b.Sql(s("INSERT INTO TAB_CAD_COR (CM_COD_COR, CM_COR) VALUES (2, 'PRETO')"));
        // Four active products with codes 1 to 4; a filter that restricts nothing must therefore
        // return all four.
        for (int i = 1; i <= 4; ++i)
            b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_DESTINACAO) VALUES (?, ?, 'UN', 'AT', 'VENDA')"),
                  {i, s("PECA %1").arg(i)});
    }
    // product, maker, model, version, engine, year from, year to
    void aplicacao(int cod, int prod, int mont, int modelo, int versao = -1, int motor = -1, int de = 0, int ate = 0)
    {
        // CM_COD_KIT and CM_COD_SV at -1 make the row a product's own. Fuel, colour and
        // transmission are fixed at -1, so those three never narrow a case built with this helper.
        b.Sql(s("INSERT INTO TAB_APLICACAO (CM_COD_APLICACAO, CM_COD_EST, CM_COD_KIT, CM_COD_SV, CM_COD_MONTADORA, CM_COD_MODELO, "
                "CM_COD_VERSAO, CM_COD_MOTOR, CM_COD_COMBUSTIVEL, CM_COD_COR, CM_COD_TRANSMISSAO, CM_ANO_DE, CM_ANO_ATE) "
                "VALUES (?, ?, -1, -1, ?, ?, ?, ?, -1, -1, -1, ?, ?)"),
              {cod, prod, mont, modelo, versao, motor, de, ate});
    }
    // Runs the finder's filter and returns the codes found. iDensa chooses the route: at 6000 the
    // few applications of a test are the start of the list, at 0 the catalogue is walked and each
    // product is asked.
    QList<int> filtra(const TFiltroAplicacao& a, int iDensa = 6000, bool* bPelasAplicacoes = nullptr)
    {
        TPesqProdGeral p(*b.dm);
        // Both limits get the same value, so one argument is enough to switch the route.
        p.iDensa = iDensa;
        p.iDensaAplicacoes = iDensa;
        TPesqProdGeral::TFiltro f;
        f.aplicacao = a;
        TModeloProdutos m;
        p.Filtra(f, m);
        // Read after Filtra, because it tells which route that run took.
        if (bPelasAplicacoes)
            *bPelasAplicacoes = p.bUsouAplicacoes;
        return codigosAplicacoesTest(m);
    }
    // Builds a filter for the specific tab. The maker, model and year boxes keep their initial
    // state, which is ticked, while the version box starts unticked; tests that need otherwise
    // change them afterwards.
    static TFiltroAplicacao especifica(int mont, int modelo, int ano)
    {
        TFiltroAplicacao a;
        a.bUsa = true;
        a.bEspecifica = true;
        a.iMontadora = mont;
        a.iModelo = modelo;
        a.iAno = ano;
        return a;
    }
};

// One application row against a vehicle: -1 fits every maker and model, years 0 fit every year,
// an open end fits on its side only.
TEST_F(Aplicacoes, UmaLinhaServeAoVeiculoPelaRegra)
{
    struct Caso {
        const char* nome;
        int mont, modelo, de, ate; // the row
        int vMont, vModelo, vAno;  // the vehicle chosen
        bool serve;
    };
    // Both ends of a range count: 2005 to 2010 fits 2010 but not 2004. With 0 as the end, 2010 to
    // 0 fits 2017 and still refuses 2005, as the start goes on being checked.
    const Caso casos[] = {
        {"todas as montadoras e modelos", -1, -1, 0, 0, 2, 20, 2015, true},
        {"mesma montadora, todos os modelos", 1, -1, 0, 0, 1, 11, 2015, true},
        {"outra montadora", 1, 10, 0, 0, 2, 20, 2015, false},
        {"outro modelo", 1, 10, 0, 0, 1, 11, 2015, false},
        {"anos 0 a 0 servem a todo ano", 1, 10, 0, 0, 1, 10, 1950, true},
        {"2010 em aberto serve a 2017", 1, 10, 2010, 0, 1, 10, 2017, true},
        {"2010 em aberto não serve a 2005", 1, 10, 2010, 0, 1, 10, 2005, false},
        {"até 2010 serve a 2005", 1, 10, 0, 2010, 1, 10, 2005, true},
        {"até 2010 não serve a 2011", 1, 10, 0, 2010, 1, 10, 2011, false},
        {"2005 a 2010 serve às pontas", 1, 10, 2005, 2010, 1, 10, 2010, true},
        {"2005 a 2010 não serve a 2004", 1, 10, 2005, 2010, 1, 10, 2004, false},
        {"montadora escolhida, modelo em TODOS", 1, 10, 0, 0, 1, -1, 0, true},
    };
    for (const Caso& c : casos) {
        // The table is emptied for each case, so code 1 can be used again and the answer depends
        // on the single row being tried.
        b.Sql(s("DELETE FROM TAB_APLICACAO"));
        aplicacao(1, 1, c.mont, c.modelo, -1, -1, c.de, c.ate);
        const QList<int> r = filtra(especifica(c.vMont, c.vModelo, c.vAno));
        EXPECT_EQ(r.contains(1), c.serve) << c.nome;
        // The same answer whether the few applications are the start of the list or the walk of
        // the catalogue asks each product.
        bool bPelas = false;
        EXPECT_EQ(filtra(especifica(c.vMont, c.vModelo, c.vAno), 6000, &bPelas).contains(1), c.serve) << c.nome;
        // Confirms that the list did start from the applications; otherwise the check against the
        // walk of the catalogue could compare one route with itself.
        EXPECT_TRUE(bPelas) << c.nome;
        EXPECT_EQ(filtra(especifica(c.vMont, c.vModelo, c.vAno), 0).contains(1), c.serve) << c.nome << " (sem candidatos)";
    }
}

TEST_F(Aplicacoes, CaixasEmTodosDeixamSoOsComAplicacaoESemMarcaNadaFiltram)
{
    // Products 1 and 2 get applications, while 3 and 4 have none so far; that difference separates
    // the two results that follow.
    aplicacao(1, 1, 1, 10);
    aplicacao(2, 2, 2, 20);
    aplicacao(3, 2, 2, 20); // two rows, one product
    b.Sql(s("INSERT INTO TAB_APLICACAO (CM_COD_APLICACAO, CM_COD_EST, CM_COD_KIT, CM_COD_MONTADORA, CM_COD_MODELO, CM_ANO_DE, CM_ANO_ATE) "
            "VALUES (4, -1, 7, 1, 10, 0, 0)")); // a kit's row is no product's
    TFiltroAplicacao a = especifica(-1, -1, 0);
    EXPECT_EQ(filtra(a), (QList<int>{1, 2}));
    // With no box ticked the filter asks nothing, so even products without any application come
    // back.
    a.bMontadora = a.bModelo = a.bAno = false;
    EXPECT_EQ(filtra(a), (QList<int>{1, 2, 3, 4}));
    // A version chosen with "Versão" unticked changes nothing; ticked, it decides.
    aplicacao(5, 3, 1, 10, 101);
    a = especifica(1, 10, 0);
    a.iVersao = 100;
    // Product 3's row is for version 101 and the filter names 100, but the box is unticked, so
    // both products of model 10 stay.
    EXPECT_EQ(filtra(a), (QList<int>{1, 3}));
    a.bVersao = true;
    // Product 1 remains because its row has version -1, which fits any version; product 3's 101
    // differs from 100 and drops out.
    EXPECT_EQ(filtra(a), (QList<int>{1}));
    // The simple tab active: the specific choices are not asked.
    a.bEspecifica = false;
    // The specific choices are still filled in, yet the tab flag alone takes them out of the
    // search.
    EXPECT_EQ(filtra(a), (QList<int>{1, 2, 3, 4}));
}

TEST_F(Aplicacoes, TextoLivreSoComOFiltroAtivoEComoValor)
{
    // The free text is looked up in TAB_APLICACAO_PROD, a table apart from the coded rows of
    // TAB_APLICACAO. The doubled quote in the second insert stores D'AGUA GOL.
    b.Sql(s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (1, 1, 'GOL 1.6 AP')"));
    b.Sql(s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (2, 2, 'D''AGUA GOL')"));
    b.Sql(s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (3, 3, 'PALIO')"));
    TFiltroAplicacao a;
    // bEspecifica keeps its false, so this is the simple tab's search, which needs bAtivo besides
    // bUsa and a text.
    a.bUsa = true;
    a.sTexto = s("GOL");
    EXPECT_EQ(filtra(a).size(), 4); // not active yet
    a.bAtivo = true;
    EXPECT_EQ(filtra(a), (QList<int>{1, 2}));
    // The quote is part of the text searched for and must reach the database as a value, matching
    // the one line that holds it.
    a.sTexto = s("D'AGUA");
    EXPECT_EQ(filtra(a), (QList<int>{2}));
    // Taken as plain text this occurs in none of the three descriptions, so the result is empty.
    // Read as part of the statement, its OR 1=1 would bring products back.
    a.sTexto = s("X' OR 1=1 --");
    EXPECT_TRUE(filtra(a).isEmpty());
}

TEST_F(Aplicacoes, ConcluirGravaUmaLinhaPorCombinacaoUmaVez)
{
    // Maker code, maker name and the owner's code. The owner is product 2 because Grava is called
    // with false; with true, as at the end of this test, the code is a kit's.
    AplicacoesVeiculo::TAplicacao a(1, s("VW"), 2);
    AplicacoesVeiculo::TModelo gol(10, s("GOL"));
    // Versions carry their name, model code and own code. Adding one answers whether it went in,
    // so the repeat below gives false and leaves the model with two versions.
    ASSERT_TRUE(gol.AddVersao({s("GOL 1.0"), 10, 100}));
    ASSERT_TRUE(gol.AddVersao({s("GOL 1.6"), 10, 101}));
    EXPECT_FALSE(gol.AddVersao({s("GOL 1.6"), 10, 101}));
    ASSERT_TRUE(a.AddModelo(gol));
    ASSERT_TRUE(a.AddModelo(AplicacoesVeiculo::TModelo(11, s("FOX"))));
    EXPECT_FALSE(a.AddModelo(AplicacoesVeiculo::TModelo(11, s("FOX"))));
    // A list left empty, such as the fuels here, counts as one choice and is stored as -1; it does
    // not bring the number of combinations down to zero.
    AplicacoesVeiculo::TEspecificacoes e;
    e.motores = {1};
    e.cores = {1, 2};
    e.iAnoDe = 2010;
    // GOL gives two versions, and FOX, having none, gives one row with version -1: 3 vehicles x 1
    // engine x 2 colours = 6.
    EXPECT_EQ(AplicacoesVeiculo::Grava(*b.dm, a, false, e), 6); // (2 + 1) x 1 x 1 x 1 x 2
    // The return value counts the rows added. All six combinations exist by now, so the second
    // call adds nothing instead of duplicating them.
    EXPECT_EQ(AplicacoesVeiculo::Grava(*b.dm, a, false, e), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_APLICACAO WHERE CM_COD_EST = 2 AND CM_COD_KIT = -1 AND CM_COD_SV = -1 "
                        "AND CM_ANO_DE = 2010 AND CM_ANO_ATE = 0 AND CM_COD_MOTOR = 1 AND CM_COD_COMBUSTIVEL = -1")).toInt(), 6);
    // FOX without a version, once for each of the two colours.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_APLICACAO WHERE CM_COD_MODELO = 11 AND CM_COD_VERSAO = -1")).toInt(), 2);

    // A maker alone, for a kit: one row, every other code -1 and both years 0.
    EXPECT_EQ(AplicacoesVeiculo::Grava(*b.dm, AplicacoesVeiculo::TAplicacao(2, s("FIAT"), 9), true, {}), 1);
    // The flag true moved the owner's code 9 to CM_COD_KIT, so CM_COD_EST must hold -1.
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_APLICACAO WHERE CM_COD_KIT = 9"));
    EXPECT_EQ(r.value(s("CM_COD_EST")).toInt(), -1);
    EXPECT_EQ(r.value(s("CM_COD_MONTADORA")).toInt(), 2);
    for (const char* c : {"CM_COD_MODELO", "CM_COD_VERSAO", "CM_COD_MOTOR", "CM_COD_COMBUSTIVEL", "CM_COD_TRANSMISSAO", "CM_COD_COR"})
        EXPECT_EQ(r.value(s(c)).toInt(), -1) << c;
    EXPECT_EQ(r.value(s("CM_ANO_DE")).toInt() + r.value(s("CM_ANO_ATE")).toInt(), 0);
}

TEST_F(Aplicacoes, ConcluirRecusadoNoMeioNaoDeixaNada)
{
    // The sixth row cannot be stored: the five before it go with it.
    b.Sql(s("CREATE EXCEPTION E_APLICACAO_TESTE 'recusada'"));
    // The trigger counts the rows already there: the first five inserts see 0 to 4 and pass, the
    // sixth sees 5 and raises the exception.
    b.Sql(s("CREATE TRIGGER TAB_APLICACAO_TESTE FOR TAB_APLICACAO BEFORE INSERT AS BEGIN "
            "IF ((SELECT COUNT(*) FROM TAB_APLICACAO WHERE CM_COD_EST = 2) >= 5) THEN EXCEPTION E_APLICACAO_TESTE; END"));
    AplicacoesVeiculo::TAplicacao a(1, s("VW"), 2);
    AplicacoesVeiculo::TModelo gol(10, s("GOL"));
    gol.AddVersao({s("GOL 1.0"), 10, 100});
    gol.AddVersao({s("GOL 1.6"), 10, 101});
    a.AddModelo(gol);
    a.AddModelo(AplicacoesVeiculo::TModelo(11, s("FOX")));
    AplicacoesVeiculo::TEspecificacoes e;
    // Three vehicles x two colours make six combinations, exactly enough to reach the insert that
    // is refused.
    e.cores = {1, 2};
    // The database error must reach the caller. The count of 0 below then shows that the five
    // accepted rows were undone, not left as half an application.
    EXPECT_THROW(AplicacoesVeiculo::Grava(*b.dm, a, false, e), TErroBanco);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_APLICACAO")).toInt(), 0);
}

TEST_F(Aplicacoes, JanelaDeAdicionarRecusaAnosInvertidosEGravaAoConcluir)
{
    // The window is created by name with no parent, so the unique_ptr is its owner. The cast gives
    // null if another class was registered, and the ASSERT stops the test before f is used.
    std::unique_ptr<QDialog> j(Janelas::Cria(s("TFrmAddAplicacao"), *b.dm, nullptr));
    auto* f = qobject_cast<TFrmAddAplicacao*>(j.get());
    ASSERT_NE(f, nullptr);
    // The product's code goes in as a property before the window is shown; the row saved at the
    // end belongs to this product 3.
    f->setProperty("iCodPK", 3);
    f->show();
    QCoreApplication::processEvents();
    // Item 0 is the entry for no year. The years follow in descending order, from the one after
    // the server's current year down to 1949.
    EXPECT_EQ(f->CmbAnoDe->itemText(1), QString::number(b.dm->DataServidor().year() + 1));
    EXPECT_EQ(f->CmbAnoDe->itemText(f->CmbAnoDe->count() - 1), s("1949"));
    // Nothing confirmed: "Cancelar" asks nothing; "Concluir" names the maker.
    f->BtnConcluirClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Necessário selecionar uma MONTADORA, antes de concluir."));
    f->CmbMontadora->setCurrentText(s("VW"));
    // Choosing a maker in the box is not enough: this click confirms it and locks the box, and
    // models are added after that.
    f->BtnSelMontadoraClick();
    ASSERT_FALSE(f->CmbMontadora->isEnabled());
    f->CmbModelo->setCurrentText(s("GOL"));
    // The second click tries the same model again. It is refused with a notice and the first entry
    // stays.
    f->BtnAddModeloClick();
    f->BtnAddModeloClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Não é possível adicionar um veículo repetido."));
    f->CmbAnoDe->setCurrentText(s("2015"));
    f->CmbAnoAte->setCurrentText(s("2010"));
    // 2015 to 2010 is refused and the window stays open, so the same fields can be corrected and
    // concluded again.
    f->BtnConcluirClick();
    EXPECT_EQ(b.msg.ditas.last().texto, s("O ANO DE não pode ser maior que o ANO ATÉ."));
    // Item 0 leaves the end open and is stored as 0. Although 0 is less than 2015, an open end is
    // not an inverted range.
    f->CmbAnoAte->setCurrentIndex(0);
    f->BtnConcluirClick();
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_APLICACAO WHERE CM_COD_EST = 3"));
    EXPECT_EQ(r.value(s("CM_COD_MODELO")).toInt(), 10);
    EXPECT_EQ(r.value(s("CM_ANO_DE")).toInt(), 2015);
    EXPECT_EQ(r.value(s("CM_ANO_ATE")).toInt(), 0);
}

TEST_F(Aplicacoes, ListaDoCadastroMostraTodosERemoverTodasDeixaUmLog)
{
    // Row 1 has all codes at -1 and both years at 0; row 2 has names and years to show. The
    // listing is read in this order.
    aplicacao(1, 1, -1, -1);
    aplicacao(2, 1, 1, 10, 100, 1, 2005, 2010);
    QSqlQuery q(b.dm->DBAUTO());
    // The statement takes one positional value, the product's code, and ends where an ORDER BY can
    // still be appended.
    ASSERT_TRUE(q.prepare(AplicacoesVeiculo::SqlLista() + s(" ORDER BY A.CM_COD_APLICACAO")));
    q.addBindValue(1);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    QStringList todos;
    for (int c = 0; c < 9; ++c)
        todos << q.value(c).toString();
    EXPECT_EQ(todos, (QStringList{s("TODAS"), s("TODOS"), s("TODAS"), s("TODOS"), s("TODOS"), s("TODOS"), s("TODOS"), s("TODAS"), s("TODAS")}));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("VW"));
    EXPECT_EQ(q.value(2).toString(), s("GOL 1.0"));
    EXPECT_EQ(q.value(3).toString(), s("2005"));
    EXPECT_EQ(q.value(4).toString(), s("2010"));
    EXPECT_EQ(q.value(5).toString(), s("AP 1.6"));
    // Ends the open read on TAB_APLICACAO before the removals below change that table.
    q.finish();

    // The log is in a database of its own, so it is read through DBLOG and not through the
    // connection used above.
    QSqlQuery dl(b.dm->DBLOG());
    EXPECT_TRUE(AplicacoesVeiculo::Remove(*b.dm, 2));
    // Row 2 is already gone; removing it again answers false and raises no error.
    EXPECT_FALSE(AplicacoesVeiculo::Remove(*b.dm, 2));
    aplicacao(3, 1, 2, 20);
    // Counts the rows removed: row 1, left from the start, and row 3, added just above.
    EXPECT_EQ(AplicacoesVeiculo::RemoveTodas(*b.dm, 1), 2);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_APLICACAO WHERE CM_COD_EST = 1")).toInt(), 0);
    ASSERT_TRUE(dl.prepare(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_DESCRICAO STARTING WITH ?")));
    dl.addBindValue(s("Removeu todas as aplicações"));
    ASSERT_TRUE(dl.exec());
    ASSERT_TRUE(dl.next());
    EXPECT_EQ(dl.value(0).toString(), s("Removeu todas as aplicações prod de Cod Interno:1"));
    EXPECT_FALSE(dl.next()); // the single removals leave none
}

TEST_F(Aplicacoes, TextoTratadoEmPecas)
{
    // With bLinhas true the text is split at line breaks and sep plays no part; with false it is
    // split at sep.
    struct Caso {
        const char* texto;
        bool bLinhas;
        const char* sep;
        QStringList pecas;
    };
    // Pieces are trimmed, put in capitals and stripped of accents, and empty ones are dropped:
    // "pálio " becomes PALIO. The mark [PULA LINHA] counts as a line break. The separator is
    // matched whole, so ", " leaves "PALIO,UNO" together. When splitting by separator, line breaks
    // are removed without leaving a space, so "GO\nL" reads GOL.
    const Caso casos[] = {
        {"GOL\n\nPALIO\nUNO", true, ",", {s("GOL"), s("PALIO"), s("UNO")}},
        {"GOL\r\npálio \r\n", true, ",", {s("GOL"), s("PALIO")}},
        {"GOL[PULA LINHA]UNO", true, ",", {s("GOL"), s("UNO")}},
        {"GOL,PALIO,,UNO", false, ",", {s("GOL"), s("PALIO"), s("UNO")}},
        {"GOL, PALIO,UNO", false, ", ", {s("GOL"), s("PALIO,UNO")}},
        {"GO\nL,UNO", false, ",", {s("GOL"), s("UNO")}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoAplicacao::Separa(s(c.texto), c.bLinhas, s(c.sep)), c.pecas) << c.texto;
}

TEST_F(Aplicacoes, LinhasGravadasLimpasEProcedimentoJunta)
{
    TextoAplicacao::TLinhas l(*b.dm, false, 1);
    // Insere answers with an empty text when the line was stored and with the notice to show when
    // it was refused.
    EXPECT_TRUE(l.Insere(s("GOL ")).isEmpty());
    EXPECT_TRUE(l.Insere(s("a")).isEmpty());
    EXPECT_TRUE(l.Insere(s("pálio")).isEmpty());
    // Blanks are trimmed before the check, so three spaces count as an empty text.
    EXPECT_EQ(l.Insere(s("   ")), s("A aplicação deve ser preenchida."));
    EXPECT_EQ(l.Insere(s("GOL\nUNO")), s("Para aplicações com mais de uma linha utilize o botão: ADICIONAR TEXTO."));
    QStringList textos;
    for (const auto& x : l.Lista())
        textos << x.sDescricao;
    // The two refused texts left nothing behind, and the stored ones come back cleaned, in the
    // order they were added.
    EXPECT_EQ(textos, (QStringList{s("GOL"), s("A"), s("PALIO")}));
    // The one-character line is left out of the joined text; none at all gives null.
    EXPECT_EQ(b.Valor(s("SELECT RESULT FROM APLICACAO(1)")).toString(), s("GOL, PALIO"));
    EXPECT_TRUE(b.Valor(s("SELECT RESULT FROM APLICACAO(2)")).isNull());

    // "Ajustar": the line split is replaced by its pieces; a memo of blank lines changes nothing.
    b.Sql(s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (900, 2, 'GOL PALIO')"));
    TextoAplicacao::TLinhas l2(*b.dm, false, 2);
    EXPECT_EQ(l2.Ajusta(900, {s("  "), s("")}), 0);
    EXPECT_EQ(l2.Lista().size(), 1);
    EXPECT_EQ(l2.Ajusta(900, {s("gol"), s(""), s("PALIO")}), 2);
    textos.clear();
    for (const auto& x : l2.Lista())
        textos << x.sDescricao;
    EXPECT_EQ(textos, (QStringList{s("GOL"), s("PALIO")}));
    // Deleting a product takes its lines with it.
    b.Sql(s("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = 2"));
    // The product was deleted with a plain statement, so it is the database itself that removes
    // the lines, not the TextoAplicacao code.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_APLICACAO_PROD WHERE CM_COD_EST = 2")).toInt(), 0);
}

TEST_F(Aplicacoes, JanelasDeTextoGuardamOQueOResultadoMostrou)
{
    std::unique_ptr<QDialog> j(Janelas::Cria(s("TFrmAddTextoAplicacao"), *b.dm, nullptr));
    auto* f = qobject_cast<TFrmAddTextoAplicacao*>(j.get());
    ASSERT_NE(f, nullptr);
    // Set before the window is shown; the lines it stores go to this product.
    f->setProperty("iCodEst", 3);
    f->show();
    f->MemTexto->setPlainText(s("GOL\n\nPALIO\nUNO"));
    // Chooses the split by lines, which has to be decided before "Tratar" runs.
    f->RdbLinhas->setChecked(true);
    f->BtnTratarClick();
    EXPECT_EQ(f->MemResultado->toPlainText(), s("GOL\nPALIO\nUNO"));
    // Once treated, the source text is locked, so what "Adicionar" stores is still what the result
    // showed.
    EXPECT_FALSE(f->GrpTexto->isEnabled());
    f->BtnAdicionarClick();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_APLICACAO_PROD WHERE CM_COD_EST = 3")).toInt(), 3);

    // The second window gets nothing from the first but what was saved, so its three rows prove
    // that the lines reached the database.
    std::unique_ptr<QDialog> j2(Janelas::Cria(s("TFrmAplicacaoProd"), *b.dm, nullptr));
    auto* a = qobject_cast<TFrmAplicacaoProd*>(j2.get());
    ASSERT_NE(a, nullptr);
    a->setProperty("iCodEst", 3);
    a->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(a->GrdAplicacao->rowCount(), 3);
    EXPECT_EQ(a->EdtDono1->text(), s("PECA 3"));
    a->EdtAplicacao->setText(s("CORSA 2006"));
    // Return adds the line and clears the field, ready for the next one.
    a->EdtAplicacaoReturn();
    EXPECT_EQ(a->GrdAplicacao->rowCount(), 4);
    EXPECT_TRUE(a->EdtAplicacao->text().isEmpty());
    // An edit in place: "Salvar" on, "Apagar" off; a blank text is refused and stays in edit.
    a->GrdAplicacao->item(0, 0)->setText(s("  "));
    EXPECT_TRUE(a->BtnSalvar->isEnabled());
    EXPECT_FALSE(a->BtnApagar->isEnabled());
    // The false tells the caller that the save did not happen. The row remains in edit, so the
    // next text corrects this same line.
    EXPECT_FALSE(a->BtnSalvarClick());
    EXPECT_EQ(b.msg.ditas.last().texto, s("A aplicação deve ser preenchida."));
    EXPECT_TRUE(a->Editando());
    a->GrdAplicacao->item(0, 0)->setText(s("corsa classic"));
    EXPECT_TRUE(a->BtnSalvarClick());
    // The corrected line is stored in capitals, so an edit goes through the same cleaning as an
    // added line.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_APLICACAO_PROD WHERE CM_DESCRICAO = 'CORSA CLASSIC'")).toInt(), 1);
}

TEST_F(Aplicacoes, ProdutosRelacionadosUmaVezCadaEContados)
{
    // The older list keeps its models in TAB_CAD_VEC and their products in TAB_VEC_PROD, apart
    // from the models used by the coded applications.
    b.Sql(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD) VALUES (1, 'GOL', 'VW')"));
    b.Sql(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD) VALUES (2, 'UNO', 'FIAT')"));
    b.Sql(s("INSERT INTO TAB_VEC_PROD (CM_COD_CTR_PROD, CM_COD_EST, CM_COD_VEC) VALUES (1, 1, 1)"));
    // Repeats the link between product 1 and model 1 under another code. The three links must give
    // two products, both in the grid and in the count.
    b.Sql(s("INSERT INTO TAB_VEC_PROD (CM_COD_CTR_PROD, CM_COD_EST, CM_COD_VEC) VALUES (2, 1, 1)"));
    b.Sql(s("INSERT INTO TAB_VEC_PROD (CM_COD_CTR_PROD, CM_COD_EST, CM_COD_VEC) VALUES (3, 2, 1)"));
    std::unique_ptr<QDialog> j(Janelas::Cria(s("TFrmProdRelac"), *b.dm, nullptr));
    auto* f = qobject_cast<TFrmProdRelac*>(j.get());
    ASSERT_NE(f, nullptr);
    // Before any load the label shows "00"; after a load it holds the plain number, even when that
    // is "0".
    EXPECT_EQ(f->LblQtd->text(), s("00"));
    f->setProperty("iCodVec", 1);
    f->Carrega();
    EXPECT_EQ(f->EdtModelo->text(), s("GOL"));
    EXPECT_EQ(f->EdtMontadora->text(), s("VW"));
    EXPECT_EQ(f->GrdProdutos->model()->rowCount(), 2);
    EXPECT_EQ(f->LblQtd->text(), s("2"));
    // The same window is loaded again for a model without products, so the rows and the count of
    // the earlier one must be cleared.
    f->setProperty("iCodVec", 2);
    f->Carrega();
    EXPECT_EQ(f->GrdProdutos->model()->rowCount(), 0);
    EXPECT_EQ(f->LblQtd->text(), s("0"));
}

// The finder's tabs on screen: the document's vehicle fills them, and each choice filters.
TEST_F(Aplicacoes, PesquisaPreenchidaPeloVeiculoEFiltradaPelasAbas)
{
    b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (50, 'JOAO')"));
    // Vehicle 7 is a VW GOL 1.6 of 2012 with engine 1 and colour 2; its fuel and transmission are
    // -1, so those boxes must stay on their "all" entry.
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, CM_ANO_MODELO, "
            "CM_COD_MOTOR, CM_COD_COMBUSTIVEL, CM_COD_TRANSMISSAO, CM_COD_COR) VALUES (7, 50, 1, 10, 101, 2012, 1, -1, -1, 2)"));
    // For year 2012, product 1 (2010 onwards) fits, product 2 (2013 onwards) does not and product
    // 3 is another maker's. Product 4 has a free text alone, so each tab gives a different result.
    aplicacao(1, 1, 1, 10, -1, -1, 2010, 0);
    aplicacao(2, 2, 1, 10, -1, -1, 2013, 0);
    aplicacao(3, 3, 2, 20);
    b.Sql(s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (1, 4, 'GOL G5')"));
    auto* f = qobject_cast<TFrmPesqProdGeral*>(Janelas::Cria(s("TFrmPesqProdGeral"), *b.dm, nullptr));
    ASSERT_NE(f, nullptr);
    std::unique_ptr<TFrmPesqProdGeral> dono(f);
    // The unique_ptr already owns the window; if closing it deleted it as well, it would be
    // destroyed twice.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    // The simple tab takes the first word in capitals, so the leading space and the rest of the
    // description do not enter the search.
    f->setProperty("sVec", s(" gol 1.6 total flex"));
    // Both properties are set before the window is shown, since the panel is expected to be filled
    // by then.
    f->setProperty("iCodCtrVec", 7);
    f->show();
    QCoreApplication::processEvents();
    TPainelAplicacaoPesq* p = f->PainelAplicacao;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->EdtPesqVec->text(), s("GOL"));
    EXPECT_EQ(p->CmbMontadora->currentText(), s("VW"));
    EXPECT_EQ(p->CmbModelo->currentText(), s("GOL"));
    EXPECT_EQ(p->CmbVersao->currentText(), s("GOL 1.6"));
    EXPECT_EQ(p->CmbAno->currentText(), s("2012"));
    EXPECT_EQ(p->CmbCor->currentText(), s("PRETO"));
    // The entry's text ends in a space, and the comparison needs it.
    EXPECT_EQ(p->CmbCombustivel->currentText(), s("TODOS "));
    EXPECT_EQ(p->CmbAno->itemText(1), QString::number(b.dm->DataServidor().year() + 1));
    // The text GOL is already filled in but the filter is not active, so all four products are
    // listed.
    EXPECT_EQ(codigosAplicacoesTest(f->ModeloPrincipal()).size(), 4); // the simple tab, not active
    // Enter in the text activates it.
    QMetaObject::invokeMethod(p->EdtPesqVec, "returnPressed");
    EXPECT_TRUE(p->ChkAtivaFiltro->isChecked());
    // Product 4 is the one with GOL in its free text; the coded rows of products 1 and 2 do not
    // count on this tab.
    EXPECT_EQ(codigosAplicacoesTest(f->ModeloPrincipal()), (QList<int>{4}));
    // The specific tab: maker, model and year 2012 (the version box unticked).
    p->PgAplicacao->setCurrentIndex(1);
    EXPECT_EQ(codigosAplicacoesTest(f->ModeloPrincipal()), (QList<int>{1}));
    // Without the year, product 2's start in 2013 no longer excludes it.
    p->ChkAno->click();
    EXPECT_EQ(codigosAplicacoesTest(f->ModeloPrincipal()), (QList<int>{1, 2}));
    // Another maker empties the models and versions.
    p->CmbMontadora->setCurrentIndex(p->CmbMontadora->findText(s("FIAT")));
    // Qt sends activated for a user's choice and not for setCurrentIndex, so the test emits it to
    // make the panel react.
    emit p->CmbMontadora->activated(p->CmbMontadora->currentIndex());
    EXPECT_EQ(p->CmbModelo->currentText(), s("TODOS"));
    // The single item left is the entry for all versions; those of GOL must not remain under
    // another maker.
    EXPECT_EQ(p->CmbVersao->count(), 1);
    // Product 3 has the one FIAT application, and the year box is still unticked.
    EXPECT_EQ(codigosAplicacoesTest(f->ModeloPrincipal()), (QList<int>{3}));
}

// The register's tab and its "Aplicação Simples": the removals do not look at the product's
// status, the addition does; one line shows in full, two as the list.
TEST_F(Aplicacoes, AbaDoCadastroRemoveEMostraAsLinhas)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_PODE_CAD_INSUMO = 'N'"));
    b.dm->bFoto = false;
    // Product 4 is made inactive before the form opens, so the form reads it with that status.
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_STA_TUS = 'IN' WHERE CM_COD_EST = 4"));
    aplicacao(1, 4, 1, 10);
    aplicacao(2, 4, -1, -1);
    b.Sql(s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (1, 4, 'GOL')"));
    auto frm = std::make_unique<TFrmNovoCadProd>(*b.dm);
    frm->show();
    QApplication::setActiveWindow(frm.get());
    QCoreApplication::processEvents();
    // The form opens on product 4 without being told to. The rest of the test relies on this,
    // since the rows above belong to that product.
    ASSERT_EQ(frm->Cadastro.Codigo(), 4);
    TPainelAplicacaoEspecifica* p = frm->PainelAplicacao;
    TPainelAplicacaoSimples* sp = frm->PainelAplicacaoSimples;
    ASSERT_NE(p, nullptr);
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(p->Linhas(), 2);
    // The stacked widget holds both views; a single line is shown in the memo, with its whole
    // text.
    EXPECT_EQ(sp->PnlAplicacao->currentWidget(), sp->MemAplicacao);
    EXPECT_EQ(sp->MemAplicacao->toPlainText(), s("GOL"));

    p->btnAddAplicacao->click();
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Esse produto está INATIVO."))) << b.msg.ditas.last().texto.toStdString();
    sp->btnAddAplic->click();
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Esse produto está INATIVO.")));

    // The answer is queued before the click because the confirmation is asked while the click is
    // being handled.
    b.msg.respostas = {true};
    // The removal acts on the selected row, so one has to be selected first.
    p->GrdAplicacao->selectRow(0);
    p->cxButton53->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("A aplicação foi removida com sucesso."));
    EXPECT_EQ(p->Linhas(), 1);
    // With "no" as the answer, the question itself is the last message and the row is still there.
    b.msg.respostas = {false};
    p->btnDelTodas->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Deseja remover as aplicações do produto selecionado?\rEssa operação não pode ser desfeita."));
    EXPECT_EQ(p->Linhas(), 1);
    b.msg.respostas = {true};
    p->btnDelTodas->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("As aplicações foram removidas com sucesso."));
    EXPECT_EQ(p->Linhas(), 0);
    // With no rows left the notice comes up instead of the question, so no answer is queued for
    // this click.
    p->btnDelTodas->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhuma aplicação selecionada para ser removida."));

    b.Sql(s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (2, 4, 'PALIO')"));
    // The line was inserted behind the panel's back, so the panel has to load again before it can
    // switch from the memo to the list.
    sp->Carrega(4);
    EXPECT_EQ(sp->PnlAplicacao->currentWidget(), sp->LstAplicacao);
    EXPECT_EQ(sp->LstAplicacao->count(), 2);
}

} // namespace
