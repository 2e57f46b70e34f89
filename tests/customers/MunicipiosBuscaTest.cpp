// Municipalities (the seeded table, DevolveCodMunIBGE and the picker) and the customer finder with
// filters (its searches and its CSV and PDF of the list).
#include "customers/BuscaCliente.h"
#include "customers/FrmBuscaCliente.h"
#include "customers/FrmSelMunicipio.h"
#include "customers/SelMunicipio.h"
#include "core/Texto.h"
#include "context/Escolha.h"
#include "context/TextoArquivos.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/Pdf.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One database for the read-only municipality tests.
class Municipios : public ::testing::Test {
protected:
    // Static, since GoogleTest builds a new fixture object for each test while the seeded database
    // is made once per suite. Tests on this fixture share its state, so a write to the tables
    // would leak into the tests that follow.
    static TTesteBanco* b;
    static void SetUpTestSuite() { b = new TTesteBanco; }
    static void TearDownTestSuite()
    {
        delete b;
        b = nullptr;
    }
    // Messages pile up in the shared database object, so they are cleared before each test;
    // otherwise a check on msg.Textos() could pass on a message raised by an earlier test.
    void SetUp() override { b->msg.ditas.clear(); }
};
// GoogleTest treats Municipios and the parameterised MunicipiosIBGE as separate suites, so each
// creates and deletes its own database in turn through this one pointer, which is null in between.
TTesteBanco* Municipios::b = nullptr;

TEST_F(Municipios, EveryMunicipalityOfTheIbgeListIsSeededOnceWithItsState)
{
    // The IBGE list holds 5,571 municipalities since Boa Esperança do Norte (MT) was installed.
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_MUN_CIP")).toInt(), 5571);
    // The distinct count equals the row count above, so no code is repeated; a row with a null
    // code would also show up here, because COUNT(DISTINCT) skips nulls.
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(DISTINCT CM_COD_IBGE) FROM TAB_MUN_CIP")).toInt(), 5571);
    // 26 states plus the Federal District.
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(DISTINCT CM_UF) FROM TAB_MUN_CIP")).toInt(), 27);
    // The four columns are joined so that one comparison covers them all; in SQL a null in any of
    // them makes the whole text null, which fails the check too. CM_MUN_LMP is the name in upper
    // case without accents.
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT CM_MUN_CIP || '|' || CM_MUN_LMP || '|' || CM_UF || '|' || CM_EST_ADO "
                                      "FROM TAB_MUN_CIP WHERE CM_COD_IBGE = '3550308'"))
                  .toString(),
              QStringLiteral("São Paulo|SAO PAULO|SP|São Paulo"));
    // The apostrophe has to survive both the seeding and the removal of accents.
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT CM_MUN_LMP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = '1100015'")).toString(),
              QStringLiteral("ALTA FLORESTA D'OESTE"));
    // No padded texts from the seeding.
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_MUN_CIP WHERE CM_UF <> TRIM(CM_UF) OR "
                                      "CHAR_LENGTH(CM_MUN_CIP) <> CHAR_LENGTH(TRIM(CM_MUN_CIP))"))
                  .toInt(),
              0);
}

// One lookup with its expected answer. Where achou is false, nome and ibge must be "ANTES" and
// "0", the texts the test falls back to when nothing is returned.
struct CasoIBGE {
    const char* cidade;
    const char* uf;
    bool achou;
    const char* nome;
    const char* ibge;
};

// Takes the shared database and the clearing of messages from Municipios, and adds the case read
// through GetParam().
class MunicipiosIBGE : public Municipios, public ::testing::WithParamInterface<CasoIBGE> {};

TEST_P(MunicipiosIBGE, DevolveCodMunIBGEFindsTheFirstOfTheStateContainingTheCity)
{
    const auto c = GetParam();
    // The literals hold accented letters in UTF-8, so they are converted with fromUtf8 before the
    // lookup.
    const std::optional<TMunicipio> m = b->dm->DevolveCodMunIBGE(QString::fromUtf8(c.cidade), QString::fromUtf8(c.uf));
    EXPECT_EQ(m.has_value(), c.achou);
    // An empty optional is replaced by the placeholder of the not-found cases, so this check and
    // the next serve both outcomes without dereferencing an empty result.
    EXPECT_EQ(m ? m->nome : QStringLiteral("ANTES"), QString::fromUtf8(c.nome));
    EXPECT_EQ(m ? m->ibge : QStringLiteral("0"), QString::fromUtf8(c.ibge));
    if (m)
        EXPECT_EQ(m->uf, QString::fromUtf8(c.uf));
}

// The three spellings of São Paulo must reach the same row, whatever their accents and case.
// "SANTA" is just part of a name and yields one municipality, Santa Cecília. Campinas with MG
// shows that the state limits the search. An empty city finds nothing, although every name
// contains the empty text, and the text with a quote in it is looked up as a plain name.
INSTANTIATE_TEST_SUITE_P(
    Casos, MunicipiosIBGE,
    ::testing::Values(CasoIBGE{"São Paulo", "SP", true, "São Paulo", "3550308"},
                      CasoIBGE{"SAO PAULO", "SP", true, "São Paulo", "3550308"},
                      CasoIBGE{"SÃO PAULO", "SP", true, "São Paulo", "3550308"},
                      CasoIBGE{"SANTA", "SC", true, "Santa Cecília", "4215505"},
                      CasoIBGE{"Campinas", "SP", true, "Campinas", "3509502"},
                      CasoIBGE{"Campinas", "MG", false, "ANTES", "0"},
                      CasoIBGE{"' OR 1=1 --", "SP", false, "ANTES", "0"},
                      CasoIBGE{"", "SP", false, "ANTES", "0"}));

TEST_F(Municipios, PickerSearchesByStateCodeAndNameWithOrWithoutAccents)
{
    TSelMunicipio s(*b->dm);
    // The first argument wins if something is left after trimming, then the second, then "SP". So
    // " " with "MG" gives MG, and "RJ " with "MG" gives RJ without its blank.
    EXPECT_EQ(TSelMunicipio::UFDaPesquisa(QString(), QString()), QStringLiteral("SP"));
    EXPECT_EQ(TSelMunicipio::UFDaPesquisa(QStringLiteral(" "), QStringLiteral("MG")), QStringLiteral("MG"));
    EXPECT_EQ(TSelMunicipio::UFDaPesquisa(QStringLiteral("RJ "), QStringLiteral("MG")), QStringLiteral("RJ"));
    EXPECT_EQ(TSelMunicipio::UFs().size(), 27);

    // With code and name both empty, the state alone filters: São Paulo has 645 municipalities.
    EXPECT_EQ(s.Pesquisa(QStringLiteral("SP"), QString(), QString()).size(), 645);
    const auto porNome = s.Pesquisa(QStringLiteral("SP"), QString(), QStringLiteral("SAO PAULO"));
    ASSERT_FALSE(porNome.isEmpty());
    EXPECT_EQ(porNome[0].nome, QStringLiteral("São Paulo"));
    // The accented spelling must match as many rows as the plain one, so accents neither narrow
    // nor widen the result.
    EXPECT_EQ(s.Pesquisa(QStringLiteral("SP"), QString(), QStringLiteral("SÃO PAULO")).size(), porNome.size());
    // A code takes precedence over a name: "IGNORADA" would match nothing, yet rows come back
    // because the name is not applied when a code is given.
    const auto porCodigo = s.Pesquisa(QStringLiteral("SP"), QStringLiteral("3550"), QStringLiteral("IGNORADA"));
    ASSERT_FALSE(porCodigo.isEmpty());
    for (const auto& m : porCodigo) {
        EXPECT_TRUE(m.ibge.contains(QStringLiteral("3550")));
        EXPECT_EQ(m.uf, QStringLiteral("SP"));
    }
    // The codes are compared as texts, which equals numeric order because IBGE municipality codes
    // all have seven digits.
    EXPECT_TRUE(std::is_sorted(porCodigo.begin(), porCodigo.end(),
                               [](const auto& x, const auto& y) { return x.ibge < y.ibge; }));
    // An unknown state gives an empty list; the fallback to SP belongs to UFDaPesquisa and not to
    // the search itself.
    EXPECT_TRUE(s.Pesquisa(QStringLiteral("XX"), QString(), QString()).isEmpty());
    EXPECT_TRUE(s.Pesquisa(QStringLiteral("SP"), QString(), QStringLiteral("' OR ''='")).isEmpty());
}

TEST_F(Municipios, PickerWindowListsSaoPauloWithoutAStateAndHandsTheChoiceBack)
{
    TFrmSelMunicipio frm(*b->dm);
    frm.show();
    // An unset dynamic property reads as an invalid QVariant, which is how an opener can tell that
    // nothing has been chosen.
    EXPECT_FALSE(frm.property(Janelas::kPropriedadeEscolha).isValid());
    auto* grade = frm.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    auto* uf = frm.findChild<QComboBox*>(QStringLiteral("CmbUF"));
    auto* pesq = frm.findChild<QLineEdit*>(QStringLiteral("EdtPesq"));
    ASSERT_TRUE(grade && uf && pesq);
    EXPECT_EQ(uf->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(grade->model()->rowCount(), 645);

    // Sent as key presses rather than with setText, so that the field handles them as typing and
    // turns them into capitals.
    QTest::keyClicks(pesq, QStringLiteral("campinas"));
    EXPECT_EQ(pesq->text(), QStringLiteral("CAMPINAS"));
    ASSERT_GE(grade->model()->rowCount(), 1);
    // Return means two things here: in the search field it runs the search, in the grid it accepts
    // the current row and closes the window.
    QTest::keyClick(pesq, Qt::Key_Return);
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    const TMunicipio escolhido = frm.property(Janelas::kPropriedadeEscolha).value<TMunicipio>();
    EXPECT_EQ(escolhido.uf, QStringLiteral("SP"));
    // The choice must be the grid's first row, the current one after the search: column 1 holds
    // the name and column 0 the code.
    EXPECT_EQ(escolhido.nome, grade->model()->index(0, 1).data().toString());
    EXPECT_EQ(escolhido.ibge, grade->model()->index(0, 0).data().toString());
}

TEST_F(Municipios, PickerOnAnEmptyListSaysNothingWasChosenAndStaysOpen)
{
    TFrmSelMunicipio frm(*b->dm);
    // The opener passes the wanted state as a dynamic property; it replaces the SP that the
    // previous test sees without it. The 853 rows below are the municipalities of Minas Gerais.
    frm.setProperty("sUF", QStringLiteral("MG"));
    frm.show();
    auto* uf = frm.findChild<QComboBox*>(QStringLiteral("CmbUF"));
    EXPECT_EQ(uf->currentText(), QStringLiteral("MG"));
    EXPECT_EQ(frm.findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount(), 853);
    // Puts free text in the editable combo without picking an item; no municipality has the state
    // ZZ, so the next search empties the grid.
    uf->setEditText(QStringLiteral("ZZ"));
    // Called by name through Qt's meta-object system, so Pesquisa has to stay a slot or invokable.
    // If it were renamed, the call would do nothing and the row count below would fail.
    QMetaObject::invokeMethod(&frm, "Pesquisa");
    EXPECT_EQ(frm.findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount(), 0);
    frm.findChild<QPushButton*>(QStringLiteral("BtnSelecionar"))->click();
    EXPECT_TRUE(b->msg.Textos().contains(QStringLiteral("Nenhum município selecionado.")));
    EXPECT_TRUE(frm.isVisible());
    EXPECT_FALSE(frm.property(Janelas::kPropriedadeEscolha).isValid());
}

// Opened as its openers open it, the picker answers the row chosen with OK; closed with Esc over
// the same row, it answers nothing.
TEST_F(Municipios, PickerAnswersItsOpenerOnlyWhenClosedWithOK)
{
    for (const bool bOK : {true, false}) {
        SCOPED_TRACE(bOK ? "OK" : "Esc");
        // Registered before AbreEscolha, because that call returns only once the window has
        // closed; the keys have to be sent from inside it.
        QuandoAbrir<TFrmSelMunicipio>([bOK](TFrmSelMunicipio* m) {
            QTest::keyClicks(m->EdtPesq, QStringLiteral("campinas"));
            QTest::keyClick(m->EdtPesq, Qt::Key_Return);
            // Both runs stand on the same row and differ only in the closing key, so a row being
            // current is not enough to count as a choice.
            QTest::keyClick(m->DBGrid1, bOK ? Qt::Key_Return : Qt::Key_Escape);
        });
        const Janelas::TResposta r =
            Janelas::AbreEscolha(QStringLiteral("TFrmSelMunicipio"), *b->dm, nullptr, {{"sUF", QStringLiteral("SP")}});
        EXPECT_EQ(r.iResultado, bOK ? QDialog::Accepted : QDialog::Rejected);
        const std::optional<TMunicipio> m = r.Escolha<TMunicipio>();
        // An assertion rather than an expectation: if a choice is present when it should not be,
        // or the reverse, the test ends here.
        ASSERT_EQ(m.has_value(), bOK);
        if (m) {
            EXPECT_EQ(m->uf, QStringLiteral("SP"));
            EXPECT_EQ(m->nome, QStringLiteral("Campinas"));
            EXPECT_EQ(m->ibge, QStringLiteral("3509502"));
        }
    }
}

// ---- customer finder --------------------------------------------------------------------

// Customers of the finder's cases: names, trade names, stored tax numbers, status, group, e-mails
// and vehicles; the counter customer 1 has a vehicle too.
class Busca : public ::testing::Test {
protected:
    // A new database for each test, unlike the shared one of Municipios, because SetUp and some
    // tests insert rows.
    TTesteBanco b;
    // Built from b.dm, so it must be declared after b: members are initialised in the order of
    // declaration.
    TBuscaCliente busca{*b.dm};
    // Also declared after b, so that it is destroyed, along with the query it holds, before the
    // database.
    QSqlQueryModel lista;

    void SetUp() override
    {
        // The group table may be absent from the database, so it is created on demand before a
        // group is inserted.
        if (!b.dm->TemTabela(QStringLiteral("TAB_CAD_GRP")))
            b.Sql(QStringLiteral("CREATE TABLE TAB_CAD_GRP (CM_COD_GRP INTEGER NOT NULL PRIMARY KEY, CM_DES_GRP VARCHAR(50))"));
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_GRP (CM_COD_GRP, CM_DES_GRP) VALUES (901, 'FROTISTAS')"));
        // Columns follow the INSERT below: code, name, trade name, tax number, active flag, group,
        // two e-mails, street and number. Nulls, empty texts and blanks are spread on purpose: the
        // flag takes the values 'True', NULL, 'False' and '', and 1002 has a first e-mail without
        // "@" and a number that is just a blank.
        const char* const clientes[] = {
            "1001, 'JOSE DA SILVA', 'OFICINA DO ZE', '123.456.789-09', 'True', 901, 'ze@x.com', NULL, 'RUA A', '10'",
            "1002, 'MARIA SOUZA', 'SILVANA MODAS', '11.222.333/0001-81', NULL, 0, 'sem-arroba', ' maria2@x.com ', 'RUA B', ' '",
            "1003, 'PEDRO SILVA', NULL, '98765432100', 'False', 901, NULL, NULL, NULL, NULL",
            "1004, 'ANA LIMA', 'LIMA AUTO', NULL, '', 0, NULL, NULL, 'AV C', NULL"};
        for (const char* c : clientes)
            b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_CNPJ_CLI, CM_ATI_VO, "
                                 "CM_COD_GRP, CM_MAIL_CLI, CM_MAIL2_CLI, CM_END_CLI, CM_NUM_END) VALUES (%1)")
                      .arg(QString::fromUtf8(c)));
        // Gives an order unlike the code order: sorted by this column the four customers run 1002,
        // 1004, 1001, 1003.
        b.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_RAD_CLI = CASE CM_COD_CLI WHEN 1001 THEN '3' WHEN 1002 THEN '1' "
                             "WHEN 1004 THEN '2' ELSE '4' END"));
        b.Sql(QStringLiteral("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (901, 'FIAT')"));
        b.Sql(QStringLiteral("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (901, 'UNO', 901)"));
        b.Sql(QStringLiteral("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (902, 'PALIO', 901)"));
        // Each row is vehicle code, customer, plate and model; the INSERT appends the make, 901.
        // Customer 1003 owns two UNO, while 1 and 1001 own a PALIO each, with plates that both end
        // in 0001.
        const char* const veiculos[] = {"9001, 1003, 'ABC1234', 901", "9002, 1003, 'XYZ9876', 901",
                                        "9003, 1, 'BAL0001', 902", "9004, 1001, 'ZEE0001', 902"};
        for (const char* v : veiculos)
            b.Sql(QStringLiteral("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_COD_MODELO, "
                                 "CM_COD_MONTADORA) VALUES (%1, 901)")
                      .arg(QString::fromUtf8(v)));
    }
    // Returns the customer codes row by row, keeping order and repeats, so one comparison checks
    // which customers are listed, how they are sorted and how often each appears. The column is
    // found by name, so its position in the query may change.
    QList<int> Codigos()
    {
        QList<int> r;
        const int c = lista.record().indexOf(QStringLiteral("CM_COD_CLI"));
        for (int i = 0; i < lista.rowCount(); ++i)
            r << lista.index(i, c).data().toInt();
        return r;
    }
    // Counted rather than fixed, since the table also holds rows that SetUp did not insert, such
    // as customer 1.
    int TotalClientes() { return b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_CLI")).toInt(); }
};

// One search with its expected codes. The field nome becomes part of the test's name, so it must
// be unique and made of letters, digits or underscores.
struct CasoBusca {
    const char* nome;
    TBuscaCliente::TTipoBusca tipo;
    const char* texto;
    TBuscaCliente::TModo modo;
    TBuscaCliente::TStatus status;
    const char* grupo;
    QList<int> codigos; // in the list's order (code order)
};

class BuscaFiltros : public Busca, public ::testing::WithParamInterface<CasoBusca> {};

TEST_P(BuscaFiltros, ListsWhatTheFiltersSay)
{
    const CasoBusca c = GetParam();
    TBuscaCliente::TFiltro f;
    f.tipo = c.tipo;
    // The conditional below yields a reference to one field of the filter, so the text goes only
    // into the field that belongs to the search type and the other three stay empty.
    const QString t = QString::fromUtf8(c.texto);
    (c.tipo == TBuscaCliente::TTipoBusca::Codigo    ? f.sCod
     : c.tipo == TBuscaCliente::TTipoBusca::Nome    ? f.sNome
     : c.tipo == TBuscaCliente::TTipoBusca::Placa   ? f.sPlaca
                                                    : f.sVec) = t;
    f.modo = c.modo;
    f.status = c.status;
    f.sGrupo = QString::fromUtf8(c.grupo);
    EXPECT_EQ(busca.Fazbusca(f, lista), TBuscaCliente::TResultadoBusca::Listado);
    EXPECT_EQ(Codigos(), c.codigos);
    // A search that finds something must not raise a message.
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

using TB = TBuscaCliente::TTipoBusca;
using TM = TBuscaCliente::TModo;
using TS = TBuscaCliente::TStatus;
// "silva" finds 1001 and 1003 by name and 1002 by its trade name SILVANA MODAS, so the match
// ignores case; at the start it leaves 1002 and at the end 1001 and 1003. Customer 1 appears under
// neither status in the name searches, but the plate search lists it. Plate and vehicle searches
// do not apply the status: "UN" with Ativos still gives the inactive 1003, twice, once for each
// UNO.
INSTANTIATE_TEST_SUITE_P(
    Casos, BuscaFiltros,
    ::testing::Values(
        CasoBusca{"NameTradeNameOrTaxNumberContains", TB::Nome, "silva", TM::Tem, TS::AtivosEInativos, "Todos", {1001, 1002, 1003}},
        CasoBusca{"StartsWith", TB::Nome, "SILVA", TM::ComecaCom, TS::AtivosEInativos, "Todos", {1002}},
        CasoBusca{"EndsWith", TB::Nome, "SILVA", TM::TerminaCom, TS::AtivosEInativos, "Todos", {1001, 1003}},
        CasoBusca{"TaxNumberAsStored", TB::Nome, "456.789", TM::Tem, TS::AtivosEInativos, "Todos", {1001}},
        CasoBusca{"ActiveIsTrueNullOrEmpty", TB::Nome, "", TM::Tem, TS::Ativos, "Todos", {1001, 1002, 1004}},
        CasoBusca{"Inactive", TB::Nome, "", TM::Tem, TS::Inativos, "Todos", {1003}},
        CasoBusca{"Group", TB::Nome, "", TM::Tem, TS::AtivosEInativos, "FROTISTAS", {1001, 1003}},
        CasoBusca{"Code", TB::Codigo, " 1004 ", TM::Tem, TS::AtivosEInativos, "Todos", {1004}},
        CasoBusca{"PlateFindsInactiveAndCounterCustomer", TB::Placa, "0001", TM::TerminaCom, TS::Ativos, "FROTISTAS", {1, 1001}},
        CasoBusca{"VehicleOncePerVehicle", TB::Veiculo, "UN", TM::ComecaCom, TS::Ativos, "Todos", {1003, 1003}}),
    [](const ::testing::TestParamInfo<CasoBusca>& i) { return std::string(i.param.nome); });

TEST_F(Busca, NothingFoundSaysSoAndListsTheWholeTable)
{
    struct Caso {
        TB tipo;
        const char* texto;
        const char* aviso;
    };
    const Caso casos[] = {{TB::Codigo, "777", "Esse código não foi encontrado"},
                          {TB::Nome, "' OR 1=1 --", "Esse nome/fantasia/CPF/CNPJ não foi encontrado"},
                          {TB::Placa, "QQQ", "Essa placa não foi encontrada."},
                          {TB::Veiculo, "GOL", "Esse veículo não foi encontrado."}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aviso);
        b.msg.ditas.clear();
        TBuscaCliente::TFiltro f;
        f.tipo = c.tipo;
        // All four fields get the same text, so f.tipo alone decides which one is searched and
        // which message appears.
        f.sCod = f.sNome = f.sPlaca = f.sVec = QString::fromUtf8(c.texto);
        EXPECT_EQ(busca.Fazbusca(f, lista), TBuscaCliente::TResultadoBusca::NaoEncontrado);
        EXPECT_EQ(b.msg.Textos(), QStringList{QString::fromUtf8(c.aviso)});
        // After a failed search the list falls back to the whole table, including customer 1,
        // which the name searches leave out.
        EXPECT_EQ(lista.rowCount(), TotalClientes());
        EXPECT_TRUE(Codigos().contains(1));
    }
}

// Unlike a valid code that does not exist, which brings the whole table back, text that is not a
// number leaves the list empty and has its own result value.
TEST_F(Busca, ACodeThatIsNoNumberEmptiesTheList)
{
    TBuscaCliente::TFiltro f;
    f.tipo = TB::Codigo;
    f.sCod = QStringLiteral("12A");
    EXPECT_EQ(busca.Fazbusca(f, lista), TBuscaCliente::TResultadoBusca::CodigoInvalido);
    EXPECT_EQ(b.msg.Textos(), QStringList{QStringLiteral("Digite apenas numeros.")});
    EXPECT_EQ(lista.rowCount(), 0);
}

TEST_F(Busca, OrderingByTitleAndTheCalculatedColumns)
{
    EXPECT_EQ(TBuscaCliente::OrdemDoCampo(QStringLiteral("CM_RAD_CLI")), 8);
    // The calculated columns, End and grupo, both map to 1, while CM_RAD_CLI has a position of its
    // own, used as iOrdena below.
    EXPECT_EQ(TBuscaCliente::OrdemDoCampo(QStringLiteral("End")), 1);
    EXPECT_EQ(TBuscaCliente::OrdemDoCampo(QStringLiteral("grupo")), 1);
    TBuscaCliente::TFiltro f;
    f.sNome = QStringLiteral("A"); // an empty field lists unordered
    f.iOrdena = 8;
    busca.Fazbusca(f, lista);
    // Sorted by the CM_RAD_CLI values of SetUp: '1', '2', '3', '4'. The row numbers below rely on
    // this: row 0 is 1002 and row 2 is 1001.
    EXPECT_EQ(Codigos(), (QList<int>{1002, 1004, 1001, 1003}));
    const QSqlRecord r = lista.record();
    const int end = r.indexOf(QStringLiteral("End"));
    const int grupo = r.indexOf(QStringLiteral("grupo"));
    EXPECT_EQ(lista.index(2, end).data().toString(), QStringLiteral("RUA A, 10"));
    // The number of 1002 is a blank, so the address has no comma after the street.
    EXPECT_EQ(lista.index(0, end).data().toString(), QStringLiteral("RUA B"));
    EXPECT_EQ(lista.index(2, grupo).data().toString(), QStringLiteral("FROTISTAS"));
    // Customer 1002 has group 0, for which there is no description; the customer must still be
    // listed, with an empty group.
    EXPECT_TRUE(lista.index(0, grupo).data().toString().isEmpty());
    // Addresses come in list order. 1002 gives its second e-mail, trimmed, because "sem-arroba"
    // has no "@"; 1001 gives its first; 1004 and 1003 have none.
    EXPECT_EQ(TBuscaCliente::EmailsDaLista(lista), (QStringList{QStringLiteral("maria2@x.com"), QStringLiteral("ze@x.com")}));
}

TEST_F(Busca, LastServiceOrdersByPeriodAndVehicle)
{
    // The four orders each test one rule: 801 lies in the February period, 802 is a later order of
    // the same customer, 803 is in the period but has type 'OC', and 804 falls in March.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_COD_CLI, CM_TIP, CM_DAT_ENT, CM_NUM_OS, CM_VEC) VALUES (801, 1001, 'OS', '2024-02-10', 55, 'Uno Mille')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_COD_CLI, CM_TIP, CM_DAT_ENT, CM_NUM_OS, CM_VEC) VALUES (802, 1001, 'OS', '2024-05-01', 56, 'PALIO')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_COD_CLI, CM_TIP, CM_DAT_ENT, CM_NUM_OS, CM_VEC) VALUES (803, 1002, 'OC', '2024-02-11', 57, 'UNO')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_COD_CLI, CM_TIP, CM_DAT_ENT, CM_NUM_OS, CM_VEC) VALUES (804, 1004, 'OS', '2024-03-01', 58, 'UNO')"));
    TBuscaCliente::TFiltro f;
    f.bUltimasOS = true;
    // Fills both ends of the period through its last two arguments. February 2024 is used because
    // a leap year shows that the last day is calculated.
    TBuscaCliente::PeriodoDoMes(2, 2024, f.de, f.ate);
    EXPECT_EQ(f.de, QDate(2024, 2, 1));
    EXPECT_EQ(f.ate, QDate(2024, 2, 29));
    busca.Fazbusca(f, lista);
    // Order 801 brings in 1001. The 'OC' order does not count for 1002, and 1004 has nothing
    // before March.
    ASSERT_EQ(Codigos(), QList<int>{1001});
    // The last order whatever the period.
    EXPECT_EQ(lista.index(0, lista.record().indexOf(QStringLiteral("NumOS"))).data().toInt(), 56);
    EXPECT_EQ(lista.index(0, lista.record().indexOf(QStringLiteral("OS"))).data().toDate(), QDate(2024, 5, 1));

    // The vehicle is matched inside the order's text whatever the case: "uno" finds 'Uno Mille' of
    // order 801 and 'UNO' of 804. 1001 stays although its latest order is for a PALIO.
    f.sFiltraVec = QStringLiteral("uno");
    f.ate = QDate(2024, 12, 31);
    busca.Fazbusca(f, lista);
    EXPECT_EQ(Codigos(), (QList<int>{1001, 1004}));

    // Without a period the dates still held in the filter are ignored, and customers with no order
    // at all, such as 1003, are listed too.
    f.bSemPeriodo = true;
    f.sFiltraVec.clear();
    f.iOrdena = 8;
    busca.Fazbusca(f, lista);
    EXPECT_EQ(Codigos(), (QList<int>{1002, 1004, 1001, 1003}));
    // Row 0 is 1002, whose one order has type 'OC', so its last order number is null rather than
    // 57.
    EXPECT_TRUE(lista.index(0, lista.record().indexOf(QStringLiteral("NumOS"))).data().isNull());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(Busca, ThePdfOfTheListHoldsItsCustomers)
{
    TBuscaCliente::TFiltro f;
    f.sNome = QStringLiteral("SILVA");
    // SalvaPDF receives only a path, so the search has to come first: the report prints the
    // customers of the last list. "SILVA" leaves out ANA LIMA, checked at the end.
    busca.Fazbusca(f, lista);
    const QString pdf = b.inst.Caminho(QStringLiteral("RELAT_CLIENTES.pdf"));
    ASSERT_TRUE(busca.SalvaPDF(pdf));
    EXPECT_TRUE(b.msg.Textos().contains(QStringLiteral("Arquivo gerado com sucesso.\r") + pdf)) << b.msg.Textos().join(QLatin1Char('|')).toStdString();
    const QString texto = Pdf::Texto(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("CADASTROS DOS CLIENTES")));
    EXPECT_TRUE(texto.contains(QStringLiteral("JOSE DA SILVA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("RUA A, 10")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PEDRO SILVA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("ANA LIMA")));
}

TEST_F(Busca, WindowSearchesByEnterExportsItsGridAndHandsTheChoiceBack)
{
    TFrmBuscaCliente frm(*b.dm);
    frm.show();
    auto* grade = frm.findChild<QTableView*>(QStringLiteral("DbGridCli"));
    auto* nome = frm.findChild<QLineEdit*>(QStringLiteral("EdtNome"));
    auto* cod = frm.findChild<QLineEdit*>(QStringLiteral("EdtCod"));
    ASSERT_TRUE(grade && nome && cod);
    // The window opens with the whole table listed, before any search.
    EXPECT_EQ(grade->model()->rowCount(), TotalClientes());
    // The tab at index 1 depends on the orders table and is disabled in a database without it.
    EXPECT_EQ(frm.findChild<QTabWidget*>(QStringLiteral("PgcBusca"))->isTabEnabled(1),
              b.dm->TemTabela(QStringLiteral("TAB_CAD_OS")));

    // A leftover code must not affect the search by name: pressing Return in the name field clears
    // it, as checked below.
    cod->setText(QStringLiteral("99"));
    QTest::keyClicks(nome, QStringLiteral("lima"));
    EXPECT_EQ(nome->text(), QStringLiteral("LIMA"));
    QTest::keyClick(nome, Qt::Key_Return);
    EXPECT_TRUE(cod->text().isEmpty());
    ASSERT_EQ(grade->model()->rowCount(), 1);

    // The grid's visible columns, as "Salvar em *.CSV" writes them.
    QList<int> visiveis;
    // Collects the indexes of the columns in the grid's model that are not hidden; the proxy below
    // passes on just these, so the file matches what the user sees.
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        if (!grade->isColumnHidden(c))
            visiveis << c;
    TColunasVisiveis csv(visiveis);
    csv.setSourceModel(grade->model());
    const QString arquivo = b.inst.Caminho(QStringLiteral("clientes.csv"));
    ASSERT_TRUE(Texto::GeraCSV(csv, arquivo, b.msg));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is decoded as Latin-1, on which the accent in "Código" depends. Splitting at CRLF
    // leaves an empty piece after the last line, which is skipped, so the two entries are the
    // header and the one customer.
    const QStringList linhas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Código;Cliente;Fantasia;Grupo;CNPJ/CPF;Tel. 1;Celular 1;Comercial;")))
        << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("1004;ANA LIMA;LIMA AUTO;")));

    EXPECT_FALSE(frm.property(Janelas::kPropriedadeEscolha).isValid()); // nothing chosen yet
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    // Here the choice is the customer's code as a number, not a whole record as in the
    // municipality picker.
    EXPECT_EQ(frm.property(Janelas::kPropriedadeEscolha).toInt(), 1004);
}

TEST_F(Busca, PeriodPickersRefuseAStartAfterTheEndAndMonthsSetWholeMonths)
{
    TFrmBuscaCliente frm(*b.dm);
    frm.show();
    auto* de = frm.findChild<QDateEdit*>(QStringLiteral("DtpDe"));
    auto* ate = frm.findChild<QDateEdit*>(QStringLiteral("DtpAte"));
    auto* mes = frm.findChild<QComboBox*>(QStringLiteral("CmbMes"));
    ASSERT_TRUE(de && ate && mes);
    // The expected dates come from the server's date, as the window's do, and not from the clock
    // of the machine running the test.
    const QDate hoje = b.dm->DataServidor();
    EXPECT_EQ(ate->date(), hoje);
    EXPECT_EQ(de->date(), QDate(hoje.year(), hoje.month(), 1));
    // The combo counts from 0 and the months from 1, so July is index 6.
    EXPECT_EQ(mes->currentIndex(), hoje.month() - 1);

    de->setDate(QDate(2024, 7, 15));
    // Sent directly to the field, so the test does not depend on the window having real keyboard
    // focus. On entry the window keeps the current date, 15 July 2024, to restore it if the new
    // one is refused.
    QFocusEvent entra(QEvent::FocusIn);
    QApplication::sendEvent(de, &entra);
    // One day after the end date is the smallest start that must be refused.
    de->setDate(ate->date().addDays(1));
    // Runs the check made on leaving the field; it warns and puts back the date kept on entry.
    frm.DtpDeExit();
    EXPECT_TRUE(b.msg.Textos().contains(QStringLiteral("A data \"DE\" não pode ser maior que a data \"ATÉ\".")));
    EXPECT_EQ(de->date(), QDate(2024, 7, 15));

    de->setDate(QDate(2024, 7, 15));
    // Index 1 is February. The period lands in 2024, the year of the start date set just above,
    // although the end date still holds today; both ends are then replaced by the whole month.
    mes->setCurrentIndex(1);
    frm.CmbMesChange();
    EXPECT_EQ(de->date(), QDate(2024, 2, 1));
    EXPECT_EQ(ate->date(), QDate(2024, 2, 29));
    EXPECT_EQ(mes->itemText(0), QStringLiteral("Janeiro"));
    EXPECT_EQ(mes->itemText(11), QStringLiteral("Dezembro"));
}

} // namespace
