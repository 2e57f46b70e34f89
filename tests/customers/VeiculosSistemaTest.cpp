// The system vehicle table: the register's list and its typed filters, the new-vehicle steps with
// cleaned names and their refusals, the usage count, deletion (refused in use, APAGAVEICULO taking
// empty models and makers along), the merge moving every reference in one transaction, the
// deletion of a whole kind, and the older model list with its reserved row -1, unique names,
// launch years, links and bulk deletion. Windows are driven by objectName.
#include "customers/CadVec.h"
#include "customers/AtributosVeiculo.h"
#include "customers/FrmCadAtributosVeiculo.h"
#include "customers/FrmCadVec.h"
#include "customers/FrmNovoCadVec.h"
#include "customers/FrmNovoVeiculo.h"
#include "customers/FrmPesqVec.h"
#include "customers/NovoVeiculo.h"
#include "customers/VeiculoMerge.h"
#include "customers/VeiculosSistema.h"
#include "database/ErroBanco.h"
#include "ui/Cadastro.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>
#include <QSqlError>

namespace {

// Each test gets a new instance of this fixture, so a test may delete or move rows without undoing
// it. Three code ranges must not be mixed up: vehicle rows are 1 to 5, models 100 to 300, versions
// 1000 to 2000. MILLE 1.0, for example, is vehicle 1, model 100 and version 1000.
class VeicSistema : public ::testing::Test {
protected:
    // Holds the connections in dm and the scripted messages in msg: respostas are the answers
    // handed out in order to the Yes/No questions, ditas is the record of what was said, questions
    // included.
    TTesteBanco b;

    void SetUp() override
    {
        b.SemMontadorasEBancosIniciais(); // the makers and banks of this fixture only
        // FIAT: UNO with two versions, PALIO with one. HONDA: CG with one (a motorbike).
        // VW: GOL with one version whose vehicle row lost its version (must not show).
        montadora(10, "FIAT");
        montadora(20, "HONDA");
        montadora(30, "VW");
        modelo(100, "UNO", 10);
        modelo(101, "PALIO", 10);
        modelo(200, "CG 150", 20);
        modelo(300, "GOL", 30);
        versao(1000, "MILLE 1.0", 10, 100, 1, "CARRO");
        versao(1001, "WAY 1.4", 10, 100, 2, "CARRO");
        versao(1010, "ELX 1.6", 10, 101, 3, "CARRO");
        versao(2000, "TITAN", 20, 200, 4, "MOTO");
        // Maker 30 and model 300 do exist, so this row still counts where the version is not
        // looked up: the search by pairs lists VW/GOL, and a plain count of TAB_VEICULOS gives 5
        // while the register shows 4.
        b.Sql(s("INSERT INTO TAB_VEICULOS (CM_COD_VEICULO, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, CM_TIPO_VEICULO) "
                "VALUES (5, 30, 300, 9999, 'CARRO')"));
    }

    void montadora(int c, const char* n)
    {
        exec(s("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (?, ?)"), {c, s(n)});
    }
    void modelo(int c, const char* n, int mont)
    {
        exec(s("INSERT INTO TAB_MODELO_VEICULO (CM_COD_MODELO, CM_MODELO, CM_COD_MONTADORA) VALUES (?, ?, ?)"), {c, s(n), mont});
    }
    // Writes two rows, the version and the vehicle that carries its type. Both repeat the maker
    // and model codes, so they must be given the same pair here or the joins of the lists will not
    // meet.
    void versao(int c, const char* n, int mont, int mod, int veiculo, const char* tipo)
    {
        exec(s("INSERT INTO TAB_VERSAO_VEICULO (CM_COD_VERSAO, CM_VERSAO, CM_COD_MONTADORA, CM_COD_MODELO) VALUES (?, ?, ?, ?)"),
             {c, s(n), mont, mod});
        exec(s("INSERT INTO TAB_VEICULOS (CM_COD_VEICULO, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, CM_TIPO_VEICULO) "
               "VALUES (?, ?, ?, ?, ?)"),
             {veiculo, mont, mod, c, s(tipo)});
    }
    // Stands for one customer vehicle. copiaModelo is the model name stored beside the codes; it
    // is passed separately so that a test can see whether a move of the codes touches the copy.
    void veiculoCliente(int ctr, int mont, int mod, int ver, const char* copiaModelo = "UNO")
    {
        exec(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, CM_MODELO) "
               "VALUES (?, 1, ?, ?, ?, ?)"),
             {ctr, mont, mod, ver, s(copiaModelo)});
    }
    // Pass -1 for a level the application does not name: (10, 101, -1) is PALIO in any version,
    // (10, -1, -1) is the maker FIAT alone.
    void aplicacao(int cod, int mont, int mod, int ver)
    {
        exec(s("INSERT INTO TAB_APLICACAO (CM_COD_APLICACAO, CM_COD_EST, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO) "
               "VALUES (?, 1, ?, ?, ?)"),
             {cod, mont, mod, ver});
    }
    // Values are bound by position, so the list must follow the order of the question marks.
    // ASSERT_TRUE leaves this helper only: after a failed insert the test is marked as failed but
    // its remaining steps still run.
    void exec(const QString& sql, const QVariantList& v)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(sql);
        for (const QVariant& x : v)
            q.addBindValue(x);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    int conta(const QString& sql)
    {
        return b.Valor(sql).toInt();
    }
    // Turns the rows into strings such as FIAT/UNO/WAY 1.4, so one comparison checks content and
    // order together. Use 2 for colunas with the search by pairs, which is compared on maker and
    // model alone.
    QStringList linhas(QSqlQueryModel& m, int colunas = 3)
    {
        QStringList r;
        for (int i = 0; i < m.rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < colunas; ++j)
                c << m.data(m.index(i, j)).toString();
            r << c.join(QLatin1Char('/'));
        }
        return r;
    }
    // Looks the vehicle up in the unfiltered register list, so vehicle 5, whose version is
    // missing, cannot be fetched this way. The result is a snapshot: later changes to the tables
    // do not reach it, which some tests use on purpose.
    TLinhaVeiculo linhaDe(int iCodVeiculo)
    {
        QSqlQueryModel m;
        TVeiculosSistema(*b.dm).Filtra(m, {}, {});
        for (int i = 0; i < m.rowCount(); ++i)
            if (TVeiculosSistema::Linha(m, i).iCodVeiculo == iCodVeiculo)
                return TVeiculosSistema::Linha(m, i);
        // ADD_FAILURE is used because ASSERT macros cannot appear in a function that returns a
        // value. The test goes on with an empty row after it.
        ADD_FAILURE() << "vehicle row " << iCodVeiculo << " not listed";
        return {};
    }
    // Gives the last text said, be it a notice or a question. After a question answered No with
    // nothing said afterwards, this is the question itself; with nothing said at all it is an
    // empty string.
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

// ---- the register's list and the search -------------------------------------------------------

TEST_F(VeicSistema, ListaJuntaOsNiveisOrdenaEFiltraPeloInicioDosNomes)
{
    TVeiculosSistema vs(*b.dm);
    QSqlQueryModel m;
    vs.Filtra(m, {}, {});
    // The VW row whose version is gone does not show.
    EXPECT_EQ(linhas(m), (QStringList{s("FIAT/PALIO/ELX 1.6"), s("FIAT/UNO/MILLE 1.0"), s("FIAT/UNO/WAY 1.4"), s("HONDA/CG 150/TITAN")}));
    EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), s("Versão"));

    struct Caso {
        const char* montadora;
        const char* modelo;
        int esperadas;
    };
    // The counts are vehicle rows, not makers. "fi" gives 3 because FIAT has three versions. For
    // "F%" with "%O" the maker must begin with F and the model may hold an O anywhere, which fits
    // UNO twice and PALIO once.
    const Caso casos[] = {
        {"fi", "", 3},       // begins with, upper-cased
        {"", "UN", 2},
        {"IAT", "", 0},      // not "contains"
        {"F%", "%O", 3},     // the user's own wildcards keep working
        {"", "U_O", 2},
        {"FIAT' OR '1'='1", "", 0}, // a quote is a character, not SQL
        {"  ", "  ", 4},     // blanks: no filter
        {"FIAT FIAT FIAT FIAT FIAT FIAT FIAT FIAT FIAT FIAT FIAT FIAT", "", 0}, // longer than the column
    };
    for (const Caso& c : casos) {
        // The same model object is refilled in each round, so a count left over from the case
        // before would show up as a wrong number in the next one.
        vs.Filtra(m, s(c.montadora), s(c.modelo));
        EXPECT_EQ(m.rowCount(), c.esperadas) << c.montadora << " | " << c.modelo;
    }
    // The fourth argument is a version code to leave out, not a vehicle code: 1000 removes MILLE
    // 1.0, which is vehicle 1. The transfer window needs this so that a vehicle is not offered as
    // its own target.
    vs.Filtra(m, {}, {}, 1000);
    EXPECT_FALSE(linhas(m).contains(s("FIAT/UNO/MILLE 1.0")));
}

// This list works on maker and model pairs taken from the vehicle rows. UNO has two versions but
// must appear once, and VW/GOL appears because no version is looked up.
TEST_F(VeicSistema, PesquisaListaParesComVeiculoPorParteDoModelo)
{
    // The name also contains NO, so the search for "no" below would return it beside UNO if the
    // list were built from the models instead of the vehicles.
    modelo(102, "UNO SEM VEICULOS", 10); // no vehicle row: never listed
    TVeiculosSistema vs(*b.dm);
    QSqlQueryModel m;
    vs.FiltraPesquisa(m, {});
    EXPECT_EQ(linhas(m, 2), (QStringList{s("FIAT/PALIO"), s("FIAT/UNO"), s("HONDA/CG 150"), s("VW/GOL")}));
    // Unlike the register's filter, the text may stand anywhere in the name: "no" is upper-cased
    // and found at the end of UNO.
    vs.FiltraPesquisa(m, s("no"));
    EXPECT_EQ(linhas(m, 2), (QStringList{s("FIAT/UNO")}));
    vs.FiltraPesquisa(m, s("'"));
    EXPECT_EQ(m.rowCount(), 0);
    // Text of 120 characters, like the 60 given to TemMontadora below, has to come back as
    // "nothing found".
    vs.FiltraPesquisa(m, QString(120, QLatin1Char('U')));
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_FALSE(vs.TemMontadora(QString(60, QLatin1Char('F'))));
}

// The window hands its choice back through the dynamic properties iCodMontadora and iCodModelo,
// which the caller reads after the dialog is accepted.
TEST_F(VeicSistema, JanelaDePesquisaDevolveMontadoraEModelo)
{
    // The dialog is created by name without a parent, so the unique_ptr is its one owner. Giving
    // it a parent as well would have two owners delete it.
    std::unique_ptr<QDialog> d(Janelas::Cria(s("TFrmPesqVec"), *b.dm, nullptr));
    ASSERT_TRUE(d);
    auto* edt = d->findChild<QLineEdit*>(s("EdtModelo"));
    ASSERT_TRUE(edt);
    edt->setText(s("cg"));
    QTest::keyClick(edt, Qt::Key_Return);
    // No row is clicked first: after the search one pair is left, HONDA and CG 150, and the button
    // takes it.
    d->findChild<QPushButton*>(s("BtnSelecionar"))->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->property("iCodMontadora").toInt(), 20);
    EXPECT_EQ(d->property("iCodModelo").toInt(), 200);

    std::unique_ptr<QDialog> vazio(Janelas::Cria(s("TFrmPesqVec"), *b.dm, nullptr));
    auto* e2 = vazio->findChild<QLineEdit*>(s("EdtModelo"));
    e2->setText(s("NADA"));
    QTest::keyClick(e2, Qt::Key_Return);
    vazio->findChild<QPushButton*>(s("BtnSelecionar"))->click();
    EXPECT_EQ(ultima(), s("Nenhum veículo para ser selecionado."));
    // With no row to select the code stays at -1, which a caller can tell from a real maker code.
    EXPECT_EQ(vazio->property("iCodMontadora").toInt(), -1);
}

// ---- new vehicles --------------------------------------------------------------------------

TEST_F(VeicSistema, NovaMontadoraSemAcentosEmMaiusculasERepeticaoPeloNomeLimpo)
{
    TNovoVeiculo nv(*b.dm);
    QString nome = s("  citroën  ");
    // The name is passed by reference and comes back cleaned: trimmed, upper-cased and without
    // accents. The caller's text must therefore be a variable, and it holds what will be stored.
    ASSERT_TRUE(nv.UsaMontadoraNova(nome));
    EXPECT_EQ(nome, s("CITROEN"));
    // The code -1 marks a maker that has no row yet; its real code can exist only once Concluir
    // has inserted it.
    EXPECT_EQ(nv.iCodMontadora, -1);
    montadora(40, "CITROEN");
    QString outra = s("Citroën");
    // A second object starts from the first step again. The repetition is found because "Citroën"
    // is compared as CITROEN, the form the table holds, not as it was typed.
    EXPECT_FALSE(TNovoVeiculo(*b.dm).UsaMontadoraNova(outra));
    EXPECT_EQ(ultima(), s("A montadora informada como nova já existe. Não são permitidas repetições."));
}

// Each case makes one step fail after valid earlier choices, since a model is compared within the
// chosen maker and a version within the chosen model.
TEST_F(VeicSistema, CadaPassoRecusaVazioERepetido)
{
    struct Caso {
        const char* texto;
        int passo; // 0 maker, 1 model (of FIAT), 2 version (of FIAT UNO)
        const char* aviso;
    };
    const Caso casos[] = {
        {"  ", 0, "Necessário informar o nome da nova MONTADORA."},
        {"fiat", 0, "A montadora informada como nova já existe. Não são permitidas repetições."},
        {"", 1, "Necessário informar a descrição do novo MODELO."},
        {"palio", 1, "O modelo informado como novo já existe. Não são permitidas repetições."},
        {"", 2, "Necessário informar a descrição da nova VERSAO."},
        {"way 1.4", 2, "A versão informada como nova já existe. Não são permitidas repetições."},
    };
    for (const Caso& c : casos) {
        // A new object for each case, so that nothing chosen or refused in one case carries over
        // into the next.
        TNovoVeiculo nv(*b.dm);
        ASSERT_TRUE(nv.UsaMontadoraExistente(10, s("FIAT")));
        ASSERT_TRUE(nv.UsaModeloExistente(100, s("UNO")));
        QString t = s(c.texto);
        // Picks the step under test by number; Adiciona is the version step. The text goes through
        // a variable because the steps may rewrite it.
        const bool ok = c.passo == 0 ? nv.UsaMontadoraNova(t) : c.passo == 1 ? nv.UsaModeloNovo(t) : nv.Adiciona(t);
        EXPECT_FALSE(ok) << c.texto;
        EXPECT_EQ(ultima(), s(c.aviso));
    }
    // A model of the same name under another maker is no repetition.
    TNovoVeiculo nv(*b.dm);
    // Under HONDA the name UNO is free, although FIAT has one: the check for repetition is made
    // for the maker chosen in the step before.
    ASSERT_TRUE(nv.UsaMontadoraExistente(20, s("HONDA")));
    QString uno = s("UNO");
    EXPECT_TRUE(nv.UsaModeloNovo(uno));
    // The combo's "none" entry and a non-number are refused.
    EXPECT_FALSE(nv.UsaMontadoraExistente(-1, {}));
    // The code arrives as a QVariant, as a combo box supplies it, so a text that is no number has
    // to be refused instead of being read as code 0.
    EXPECT_FALSE(nv.UsaModeloExistente(s("x"), {}));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Informação"));
}

// The steps only collect entries in itens; Concluir writes them. Each of the three entries names
// the same new maker and model, and these still have to be created once.
TEST_F(VeicSistema, ConcluirCriaUmaMontadoraUmModeloEVersoesUnicas)
{
    TNovoVeiculo nv(*b.dm);
    // v1 and v3 differ only in case. Once cleaned, both are LT 1.0, so of three entries two are
    // stored and one is counted as repeated.
    QString mont = s("Chevrolét"), mod = s("onix"), v1 = s("lt 1.0"), v2 = s("ltz 1.4"), v3 = s("LT 1.0");
    ASSERT_TRUE(nv.UsaMontadoraNova(mont));
    ASSERT_TRUE(nv.UsaModeloNovo(mod));
    ASSERT_TRUE(nv.Adiciona(v1));
    ASSERT_TRUE(nv.Adiciona(v2));
    ASSERT_TRUE(nv.Adiciona(v3)); // twice in the list: not refused here
    // The display text is built from the cleaned names, so the user sees in the list what the
    // tables will receive.
    EXPECT_EQ(nv.itens.first().Exibicao(), s("CHEVROLET  >  ONIX  >  LT 1.0"));
    TNovoVeiculo::TResumo r;
    ASSERT_TRUE(nv.Concluir(&r));
    EXPECT_EQ(r.iMontadoras, 1);
    EXPECT_EQ(r.iModelos, 1);
    // The sums must fit together: 2 stored plus 1 repeated makes the 3 entries added above.
    EXPECT_EQ(r.iVersoes, 2);
    EXPECT_EQ(r.iRepetidas, 1);
    EXPECT_EQ(ultima(), s("Foram cadastrados\n1 montadora\n1 modelo\n2 versões\n1 versões não foram cadastradas por motivo de repetição."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_MONTADORA WHERE CM_MONTADORA = 'CHEVROLET'")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_MODELO_VEICULO O JOIN TAB_MONTADORA M ON M.CM_COD_MONTADORA = O.CM_COD_MONTADORA "
                      "WHERE O.CM_MODELO = 'ONIX' AND M.CM_MONTADORA = 'CHEVROLET'")),
              1);
    // The join requires the vehicle row and its version to agree on the model code. The fixture
    // has no CUSTOM row of its own, so the 2 found are the new ones.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEICULOS V JOIN TAB_VERSAO_VEICULO R ON R.CM_COD_VERSAO = V.CM_COD_VERSAO "
                      "AND R.CM_COD_MODELO = V.CM_COD_MODELO WHERE V.CM_TIPO_VEICULO = 'CUSTOM'")),
              2);

    TNovoVeiculo vazio(*b.dm);
    EXPECT_FALSE(vazio.Concluir());
    EXPECT_EQ(ultima(), s("Nenhum veículo a ser cadastrado."));
}

// Each level opens the next: the model combo stays disabled until a maker is used, and the version
// field until a model is used. This keeps a version from being added without both.
TEST_F(VeicSistema, JanelaNovoVeiculoPercorreOsPassos)
{
    std::unique_ptr<QDialog> d(Janelas::Cria(s("TFrmNovoVeiculo"), *b.dm, nullptr));
    ASSERT_TRUE(d);
    d->show();
    auto* cmb = d->findChild<QComboBox*>(s("CmbMontadora"));
    auto* versao = d->findChild<QLineEdit*>(s("EdtVersao"));
    ASSERT_TRUE(cmb && versao);
    EXPECT_FALSE(versao->isEnabled());
    EXPECT_FALSE(d->findChild<QComboBox*>(s("CmbModelo"))->isEnabled());
    cmb->setCurrentIndex(cmb->findText(s("FIAT")));
    // Choosing in the combo alone does not complete the step; the button does, and it copies the
    // chosen name into the field for a new maker.
    d->findChild<QPushButton*>(s("BtnUtilizarMontadora"))->click();
    EXPECT_EQ(d->findChild<QLineEdit*>(s("EdtNovaMontadora"))->text(), s("FIAT"));
    auto* cmbMod = d->findChild<QComboBox*>(s("CmbModelo"));
    ASSERT_TRUE(cmbMod->isEnabled());
    cmbMod->setCurrentIndex(cmbMod->findText(s("UNO")));
    d->findChild<QPushButton*>(s("BtnUtilizarModelo"))->click();
    ASSERT_TRUE(versao->isEnabled());
    versao->setText(s("attractive 1.0"));
    // Return in the version field adds the entry to the list and nothing more. The tables change
    // when BtnConcluir is pressed.
    QTest::keyClick(versao, Qt::Key_Return);
    EXPECT_EQ(d->findChild<QListWidget*>(s("LstVeiculos"))->item(0)->text(), s("FIAT  >  UNO  >  ATTRACTIVE 1.0"));
    d->findChild<QPushButton*>(s("BtnConcluir"))->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VERSAO_VEICULO WHERE CM_VERSAO = 'ATTRACTIVE 1.0' AND CM_COD_MODELO = 100")), 1);
}

// ---- usage and deletion ----------------------------------------------------------------------

TEST_F(VeicSistema, ContaUsoSomaVeiculosDeClientesEAplicacoesDaVersaoEDoModelo)
{
    // The four numbers say how many rows of each kind to insert: customer vehicles and
    // applications of the version, applications of the model alone, applications of the maker
    // alone. esperado is the use that must be counted.
    struct Caso {
        const char* nome;
        int ctrVersao, aplVersao, aplModelo, aplMontadora;
        int esperado;
    };
    // The last case adds up as 2 customer vehicles, plus 1 application of the version counted
    // twice, plus 1 of the model, plus 0 for the maker: 2 + 2 + 1 + 0 = 5.
    const Caso casos[] = {
        {"nada", 0, 0, 0, 0, 0},
        {"veiculo de cliente da versao", 1, 0, 0, 0, 1},
        {"aplicacao da versao", 0, 1, 0, 0, 2}, // it names the model too, and counts for both
        {"aplicacao so do modelo", 0, 0, 1, 0, 1},
        {"aplicacao so da montadora", 0, 0, 0, 1, 0},
        {"tudo", 2, 1, 1, 1, 5},
    };
    // One running number feeds the keys of both tables through all cases, so no key is used twice
    // even though the rows are deleted between cases.
    int chave = 1;
    for (const Caso& c : casos) {
        b.Sql(s("DELETE FROM TAB_CTR_CLI_VEC"));
        b.Sql(s("DELETE FROM TAB_APLICACAO"));
        for (int i = 0; i < c.ctrVersao; ++i)
            veiculoCliente(chave++, 10, 100, 1000);
        for (int i = 0; i < c.aplVersao; ++i)
            aplicacao(chave++, 10, 100, 1000);
        for (int i = 0; i < c.aplModelo; ++i)
            aplicacao(chave++, 10, 100, -1);
        for (int i = 0; i < c.aplMontadora; ++i)
            aplicacao(chave++, 10, -1, -1);
        // The version comes first and the model second. Both are needed, since an application may
        // name a model with no version, and this too must block a deletion.
        EXPECT_EQ(TVeiculosSistema(*b.dm).ContaUso(1000, 100), c.esperado) << c.nome;
    }
}

// Vehicles are removed from the bottom up: the version goes with its vehicle row, the model when
// it has no version left, the maker when it has no model left.
TEST_F(VeicSistema, ExcluirRecusaEmUsoEApagaModeloEMontadoraVazios)
{
    TVeiculoMerge vm(*b.dm);
    EXPECT_FALSE(vm.Excluir(nullptr));
    EXPECT_EQ(ultima(), s("Nenhum veículo selecionado."));

    aplicacao(1, 10, 101, -1); // PALIO used through its model only
    const TLinhaVeiculo palio = linhaDe(3);
    // Version 1010 itself appears in no application. The refusal comes from model 101 alone, as
    // the usage count covers both levels.
    EXPECT_FALSE(vm.Excluir(&palio));
    EXPECT_EQ(ultima(), s("Esse veículo já foi utilizado. Utilize a opção de \"transferir para... e excluir\""));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEICULOS WHERE CM_COD_VEICULO = 3")), 1);

    // UNO keeps its other version: the model stays.
    const TLinhaVeiculo mille = linhaDe(1);
    b.msg.respostas = {true};
    ASSERT_TRUE(vm.Excluir(&mille));
    // On success two texts are recorded: the question, now second to last, and the result after
    // it.
    EXPECT_EQ(b.msg.ditas[b.msg.ditas.size() - 2].texto, s("Deseja excluir o veículo: UNO MILLE 1.0."));
    EXPECT_EQ(ultima(), s("O veículo foi excluído com sucesso."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VERSAO_VEICULO WHERE CM_COD_VERSAO = 1000")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_MODELO_VEICULO WHERE CM_COD_MODELO = 100")), 1);

    // HONDA's only vehicle, used by an application of the maker alone (no use): the model and the
    // maker go with it. A No to the question first keeps it.
    aplicacao(2, 20, -1, -1);
    const TLinhaVeiculo titan = linhaDe(4);
    b.msg.respostas = {false};
    EXPECT_FALSE(vm.Excluir(&titan));
    // The deletion must not begin before the answer, so after a No the row is still there for the
    // second attempt.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEICULOS WHERE CM_COD_VEICULO = 4")), 1);
    b.msg.respostas = {true};
    ASSERT_TRUE(vm.Excluir(&titan));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_MODELO_VEICULO WHERE CM_COD_MODELO = 200")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_MONTADORA WHERE CM_COD_MONTADORA = 20")), 0);
}

// PrecisaTransferir answers whether the target list has to be opened. For an unused vehicle it
// settles the matter itself, deleting it on a Yes, and returns false, so the caller must not go on
// to a transfer.
TEST_F(VeicSistema, TransferirSemUsoNaoMostraAListaEPodeApagar)
{
    TVeiculoMerge vm(*b.dm);
    const TLinhaVeiculo titan = linhaDe(4);
    b.msg.respostas = {true};
    EXPECT_FALSE(vm.PrecisaTransferir(&titan));
    EXPECT_EQ(b.msg.ditas.first().texto,
              s("Esse veículo não está sendo utilizado, ou seja, não é necessário transferir para nenhum outro. Deseja apagá-lo?"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEICULOS WHERE CM_COD_VEICULO = 4")), 0);

    veiculoCliente(1, 10, 100, 1000);
    const TLinhaVeiculo mille = linhaDe(1);
    // The record is emptied so that the check two lines below speaks of this call alone: a vehicle
    // in use leads to the list without a word.
    b.msg.ditas.clear();
    EXPECT_TRUE(vm.PrecisaTransferir(&mille));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// References are found at two levels: by version code, and by model code where no version is
// named. The second kind moves here because PALIO is left without versions.
TEST_F(VeicSistema, TransferenciaMoveTodasAsReferenciasEApagaOrigemVazia)
{
    // Source: PALIO ELX (the last version of PALIO). Target: UNO WAY. Every kind of reference.
    veiculoCliente(1, 10, 101, 1010, "PALIO");     // the customer vehicle of the version
    // Maker 99 and model 999 do not exist. The row is reached through version 1010 alone, and the
    // move replaces all three codes, which also brings the stale ones into line.
    veiculoCliente(2, 99, 999, 1010, "PALIO");     // same version, stale maker and model codes
    veiculoCliente(3, 10, 101, -1, "PALIO");       // the model without a version
    veiculoCliente(4, 10, 100, 1000, "UNO");       // someone else's vehicle: untouched
    aplicacao(10, 10, 101, 1010);                  // the version
    aplicacao(11, 10, 101, -1);                    // the model, any version
    aplicacao(12, 10, 100, 1000);                  // another vehicle: untouched
    const TLinhaVeiculo origem = linhaDe(3);
    const TLinhaVeiculo alvo = linhaDe(2);

    b.msg.respostas = {true};
    ASSERT_TRUE(TVeiculoMerge(*b.dm).Transfere(origem, &alvo));
    EXPECT_EQ(ultima(), s("Veículo transferido e excluído."));
    // Joins the three codes of one row into a text such as 10/100/1001. In SQL a null part makes
    // the whole text null, so a code wiped by the move would show up as well.
    auto codigos = [this](const char* tabela, const char* chave, int cod) {
        return b.Valor(s("SELECT CM_COD_MONTADORA || '/' || CM_COD_MODELO || '/' || CM_COD_VERSAO FROM %1 WHERE %2 = %3")
                           .arg(s(tabela), s(chave))
                           .arg(cod))
            .toString();
    };
    EXPECT_EQ(codigos("TAB_CTR_CLI_VEC", "CM_COD_CTR", 1), s("10/100/1001"));
    EXPECT_EQ(codigos("TAB_CTR_CLI_VEC", "CM_COD_CTR", 2), s("10/100/1001"));
    // A reference without a version keeps its -1: it moves from PALIO to UNO, but the target's
    // version WAY 1.4 is not put in its place.
    EXPECT_EQ(codigos("TAB_CTR_CLI_VEC", "CM_COD_CTR", 3), s("10/100/-1"));
    EXPECT_EQ(codigos("TAB_CTR_CLI_VEC", "CM_COD_CTR", 4), s("10/100/1000"));
    EXPECT_EQ(codigos("TAB_APLICACAO", "CM_COD_APLICACAO", 10), s("10/100/1001"));
    EXPECT_EQ(codigos("TAB_APLICACAO", "CM_COD_APLICACAO", 11), s("10/100/-1"));
    EXPECT_EQ(codigos("TAB_APLICACAO", "CM_COD_APLICACAO", 12), s("10/100/1000"));
    // The name copies are refreshed by the customer vehicle window, not here.
    EXPECT_EQ(b.Valor(s("SELECT CM_MODELO FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 1")).toString(), s("PALIO"));
    // The source version, vehicle row and model are gone; FIAT keeps UNO.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VERSAO_VEICULO WHERE CM_COD_VERSAO = 1010")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEICULOS WHERE CM_COD_VEICULO = 3")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_MODELO_VEICULO WHERE CM_COD_MODELO = 101")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_MONTADORA WHERE CM_COD_MONTADORA = 10")), 1);
    // The log is kept on a connection of its own, DBLOG, so it is queried apart from the tables
    // above. The count of 1 shows that the transfer was logged once.
    QSqlQuery log(b.dm->DBLOG());
    ASSERT_TRUE(log.exec(s("SELECT COUNT(*) FROM TAB_LOG WHERE CM_DESCRICAO CONTAINING 'PALIO ELX 1.6 para UNO WAY 1.4'")));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toInt(), 1);
}

// TITAN is the one vehicle of HONDA, so moving it empties the model and then the maker. Only then
// are references to the maker alone touched.
TEST_F(VeicSistema, TransferenciaDaUltimaMontadoraMoveAplicacoesDaMontadora)
{
    aplicacao(1, 20, 200, 2000);
    aplicacao(2, 20, -1, -1); // only the maker: it moves because HONDA is left empty
    const TLinhaVeiculo origem = linhaDe(4);
    const TLinhaVeiculo alvo = linhaDe(1);
    // The variant without a question needs no queued answer and takes both rows by reference, so
    // there is no case of a missing target here.
    TVeiculoMerge(*b.dm).TransfereSemPerguntar(origem, alvo);
    // The application of the maker alone now names FIAT, code 10. Left at 20 it would point to a
    // maker that has been deleted.
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_MONTADORA FROM TAB_APLICACAO WHERE CM_COD_APLICACAO = 2")).toInt(), 10);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_MONTADORA WHERE CM_COD_MONTADORA = 20")), 0);
}

// A target may vanish between being listed and being chosen. The transfer has to notice this and
// leave every reference on the source.
TEST_F(VeicSistema, TransferenciaParaAlvoQueSumiuNaoMudaNada)
{
    veiculoCliente(1, 10, 101, 1010, "PALIO");
    const TLinhaVeiculo origem = linhaDe(3);
    const TLinhaVeiculo alvo = linhaDe(2);
    // Deleted after the snapshot was taken, so alvo still carries version 1001 although the table
    // no longer has it.
    b.Sql(s("DELETE FROM TAB_VERSAO_VEICULO WHERE CM_COD_VERSAO = 1001"));
    b.msg.respostas = {true};
    EXPECT_FALSE(TVeiculoMerge(*b.dm).Transfere(origem, &alvo));
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Erro);
    // Both sides are checked: the customer vehicle still names version 1010, and version 1010
    // still exists for it to name.
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_VERSAO FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 1")).toInt(), 1010);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VERSAO_VEICULO WHERE CM_COD_VERSAO = 1010")), 1);

    EXPECT_FALSE(TVeiculoMerge(*b.dm).Transfere(origem, nullptr));
    EXPECT_EQ(ultima(), s("Nenhum veículo para ser selecionado."));
}

TEST_F(VeicSistema, ApagaTodosDeUmTipoSoOsNaoUtilizados)
{
    veiculoCliente(1, 10, 100, 1000);
    // Two questions come before the deletion. The No is given to the second one, which must be
    // enough to stop it.
    b.msg.respostas = {true, false};
    EXPECT_FALSE(TVeiculoMerge(*b.dm).ApagaTodos(s("TRUCK")));
    // The argument is the stored type, TRUCK; the question shows the user its label, CAMINHÃO.
    EXPECT_EQ(b.msg.ditas.first().texto, s("Deseja apagar todos os veículos do tipo: CAMINHÃO, não utilizados?"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEICULOS")), 5);

    b.msg.ditas.clear();
    b.msg.respostas = {true, true};
    TVeiculoMerge::TResultado r;
    ASSERT_TRUE(TVeiculoMerge(*b.dm).ApagaTodos(s("CARRO"), &r));
    // MILLE (used) stays; WAY, ELX and the VW row (nothing uses its codes) go; the motorbike stays.
    EXPECT_EQ(r.iApagados, 3);
    EXPECT_EQ(r.iMantidos, 1);
    EXPECT_EQ(ultima(), s("Foram apagados 3 veículos.\nNão foram apagados 1 veículos, pois esses já foram utilizados."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEICULOS WHERE CM_COD_VEICULO IN (1, 4)")), 2);
    // Together with the check above this proves that rows 1 and 4 are the whole remainder: MILLE,
    // which is in use, and the motorbike, which is of another type.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEICULOS")), 2);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_MODELO_VEICULO WHERE CM_COD_MODELO = 101")), 0);
    // The deletion of a whole type also has to show a waiting message, which is recorded apart
    // from the notices.
    EXPECT_FALSE(b.msg.aguarde.isEmpty());
}

// One version may have several vehicle rows of different types. Deleting by type removes single
// rows and must spare a version still in use by another row; a merge removes the version, and so
// all its rows.
TEST_F(VeicSistema, VersaoComVeiculoDeOutroTipoFicaQuandoUmTipoSai)
{
    // WAY 1.4 also has a "GERAL" row: deleting the cars leaves the version for it.
    b.Sql(s("INSERT INTO TAB_VEICULOS (CM_COD_VEICULO, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, CM_TIPO_VEICULO) "
            "VALUES (6, 10, 100, 1001, 'GERAL')"));
    b.msg.respostas = {true, true};
    ASSERT_TRUE(TVeiculoMerge(*b.dm).ApagaTodos(s("CARRO")));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEICULOS WHERE CM_COD_VEICULO = 2")), 0);
    // linhaDe finds row 6 only while its version exists, as the register list leaves out rows
    // without one. Getting the name back therefore proves that version 1001 survived.
    EXPECT_EQ(linhaDe(6).sVersao, s("WAY 1.4"));

    // Merged away, the version takes its other rows along.
    const TLinhaVeiculo origem = linhaDe(6);
    b.Sql(s("INSERT INTO TAB_VEICULOS (CM_COD_VEICULO, CM_COD_MONTADORA, CM_COD_MODELO, CM_COD_VERSAO, CM_TIPO_VEICULO) "
            "VALUES (7, 10, 100, 1001, 'CUSTOM')"));
    // origem describes row 6, and row 7 was added later. It has to go too, because it would
    // otherwise name a version that no longer exists.
    TVeiculoMerge(*b.dm).TransfereSemPerguntar(origem, linhaDe(4));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEICULOS WHERE CM_COD_VERSAO = 1001")), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VERSAO_VEICULO WHERE CM_COD_VERSAO = 1001")), 0);
}

TEST_F(VeicSistema, JanelaDeTransferenciaListaOsOutrosEMove)
{
    veiculoCliente(1, 10, 101, 1010, "PALIO");
    TFrmTransfVeiculo frm(*b.dm);
    // The window is told its source through these fields, which are set before show(). iCodVec is
    // the vehicle row, while iCodPK and iCodVer both take the version code.
    frm.iCodVec = 3;
    frm.iCodPK = frm.iCodVer = 1010;
    frm.icodMod = 101;
    frm.iCodMont = 10;
    frm.sModelo = s("PALIO ELX 1.6");
    frm.show();
    auto* grade = frm.findChild<QTableView*>(s("DBGrid1"));
    // Four vehicles are listed in the register; without version 1010 three remain.
    ASSERT_EQ(grade->model()->rowCount(), 3); // the source version left out
    auto* mont = frm.findChild<QLineEdit*>(s("EdtMontadora"));
    QTest::keyClicks(mont, s("hon"));
    QTest::keyClick(mont, Qt::Key_Return);
    // "hon" fits HONDA alone, whose one vehicle is TITAN. That makes version 2000 the target
    // checked at the end.
    ASSERT_EQ(grade->model()->rowCount(), 1);
    b.msg.respostas = {true};
    frm.findChild<QPushButton*>(s("BtnSelecionar"))->click();
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_VERSAO FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = 1")).toInt(), 2000);
}

// The menu actions work on the current row of the grid, so the tests set up the filter or the
// current index before triggering them.
TEST_F(VeicSistema, JanelaDoCadastroFiltraEExcluiPeloMenu)
{
    std::unique_ptr<QDialog> d(Janelas::Cria(s("TFrmNovoCadVec"), *b.dm, nullptr));
    ASSERT_TRUE(d);
    auto* grade = d->findChild<QTableView*>(s("DBGrid1"));
    ASSERT_TRUE(grade);
    EXPECT_EQ(grade->model()->rowCount(), 4);
    auto* mod = d->findChild<QLineEdit*>(s("EdtModelo"));
    QTest::keyClicks(mod, s("pal"));
    QTest::keyClick(mod, Qt::Key_Return);
    ASSERT_EQ(grade->model()->rowCount(), 1);
    // The field itself shows the upper-cased text, so the user sees the form in which the search
    // is made.
    EXPECT_EQ(mod->text(), s("PAL"));
    b.msg.respostas = {true};
    d->findChild<QAction*>(s("Excluir1"))->trigger();
    EXPECT_EQ(ultima(), s("O veículo foi excluído com sucesso."));
    // The grid is read again after the deletion. With PAL still in the filter it is now empty, and
    // the next attempt has no row to work on.
    EXPECT_EQ(grade->model()->rowCount(), 0);
    d->findChild<QAction*>(s("Excluir1"))->trigger();
    EXPECT_EQ(ultima(), s("Nenhum veículo selecionado."));

    // An unused vehicle offered for transfer is deleted without the target list; "Motos" takes
    // the motorbikes nobody uses.
    mod->clear();
    // An empty field brings back the whole list. PALIO is gone, so row 0 is now MILLE 1.0,
    // followed by WAY 1.4 and TITAN.
    QTest::keyClick(mod, Qt::Key_Return);
    grade->setCurrentIndex(grade->model()->index(0, 0)); // FIAT UNO MILLE 1.0
    b.msg.respostas = {true};
    d->findChild<QAction*>(s("ransferirparaeexcluir1"))->trigger();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEICULOS WHERE CM_COD_VEICULO = 1")), 0);
    // Two answers are queued, as the deletion of a type asks twice.
    b.msg.respostas = {true, true};
    d->findChild<QAction*>(s("Motos1"))->trigger();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEICULOS WHERE CM_TIPO_VEICULO = 'MOTO'")), 0);
    EXPECT_EQ(grade->model()->rowCount(), 1); // FIAT UNO WAY 1.4
}

// ---- the older model list --------------------------------------------------------------------

class VeicCadVec : public ::testing::Test {
protected:
    // This fixture adds no rows of its own. The one row of TAB_CAD_VEC at the start is the
    // reserved one, so counts of the whole table below are one higher than the rows a test
    // inserts.
    TTesteBanco b;
    int conta(const QString& sql) { return b.Valor(sql).toInt(); }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    // Builds a row in memory without giving it a key, which is how Salva knows it as new. The
    // texts are left as typed, so that the cleaning done by Salva can be tested.
    TLinhaCadVec nova(const char* vec, const char* mont, const char* ano = "")
    {
        TLinhaCadVec l;
        l.sVec = s(vec);
        l.sMontadora = s(mont);
        l.sAnoLan = s(ano);
        return l;
    }
};

TEST_F(VeicCadVec, LinhaReservadaNaoMudaNemSaiEPrimeiraChaveEhUm)
{
    TCadVec cv(*b.dm);
    TLinhaCadVec l = nova("uno", "fiat");
    // Salva writes its results back into the row passed in: the key it assigned and the
    // upper-cased names. Later calls on the same variable then mean the stored row.
    ASSERT_TRUE(cv.Salva(l));
    EXPECT_EQ(l.iCodVec, 1); // the table held only row -1
    EXPECT_EQ(l.sVec, s("UNO"));
    EXPECT_EQ(l.sMontadora, s("FIAT"));

    TLinhaCadVec reservada;
    reservada.iCodVec = -1;
    reservada.sVec = s("X");
    reservada.sMontadora = s("Y");
    EXPECT_FALSE(cv.Salva(reservada));
    EXPECT_EQ(ultima(), s("Você não pode alterar esse veículo."));
    EXPECT_FALSE(cv.Exclui(reservada));
    EXPECT_EQ(ultima(), s("Esse veículo não pode ser excluído."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_VEC WHERE CM_COD_VEC = -1")), 1);

    // The first list hides it; a filter by the maker it has shows it.
    b.Sql(s("UPDATE TAB_CAD_VEC SET CM_MON_TAD = 'FIAT' WHERE CM_COD_VEC = -1"));
    // Both rows have the maker FIAT by now, but the opening list still shows one. Lista and Conta,
    // given the same maker, both give 2, so hiding the reserved row belongs to the opening list
    // alone.
    EXPECT_EQ(cv.ListaInicial().size(), 1);
    TFiltroCadVec f;
    f.sMontadora = s("FIAT");
    EXPECT_EQ(cv.Lista(f).size(), 2);
    EXPECT_EQ(cv.Conta(f), 2);
    EXPECT_EQ(cv.ContaTodos(), 2);
    // The first entry, Todas, is no maker from the table but the choice of all makers, so a real
    // maker starts at index 1.
    EXPECT_EQ(cv.Montadoras(), (QStringList{s("Todas"), s("FIAT")}));
}

// The rules are tried in a fixed order and the first broken one gives the notice: vehicle name,
// maker, length of the year, digits of the year, repetition.
TEST_F(VeicCadVec, RegrasDoPostEmOrdem)
{
    TCadVec cv(*b.dm);
    TLinhaCadVec gol = nova("GOL", "VW");
    ASSERT_TRUE(cv.Salva(gol));
    struct Caso {
        const char* vec;
        const char* mont;
        const char* ano;
        const char* aviso; // empty: posted
    };
    // "99" fails on its length, while "19A0" has four characters and gets as far as the digit
    // check. An empty year is allowed, as the first FOX row shows.
    const Caso casos[] = {
        {"  ", "VW", "", "O campo veículo deve ser preenchido."},
        {"FOX", " ", "", "O campo montadora deve ser preenchido."},
        {"FOX", "VW", "99", "Ano de lançamento deve ser preenchido com 4 dígitos."},
        {"FOX", "VW", "19A0", "Preencha o campo de ano do lançamento apenas com números."},
        {"gol", "vw", "", "Esse veículo já foi cadastrado. Não é permitido cadastrar veículos repetidos."},
        {"FOX", "VW", "", ""},
        {"POLO", "VW", "2002", ""},
    };
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        TLinhaCadVec l = nova(c.vec, c.mont, c.ano);
        // Starts at -1 so that a column set by Salva can be told from one left alone. Column 2 is
        // the launch year, where the grid should put the cursor.
        int coluna = -1;
        EXPECT_EQ(cv.Salva(l, &coluna), *c.aviso == 0) << c.vec << " " << c.ano;
        // The messages were cleared at the start of the round, so for the two accepted rows the
        // empty text means that a new row is stored without any question.
        EXPECT_EQ(ultima(), s(c.aviso));
        if (QByteArray(c.aviso).startsWith("Ano") || QByteArray(c.aviso).startsWith("Preencha"))
            EXPECT_EQ(coluna, 2);
    }
    // Renaming to another row's name, in any case, is refused; keeping its own name is not.
    TLinhaCadVec fox = cv.Lista({}).at(1);
    // Lista without a filter includes the reserved row, which comes first. The rest follows by
    // name, which puts FOX at index 1 ahead of GOL and POLO.
    ASSERT_EQ(fox.sVec, s("FOX"));
    fox.sVec = s("Polo");
    EXPECT_FALSE(cv.Salva(fox));
    // A change asks first; No drops it.
    fox.sVec = s("FOX");
    fox.sAnoLan = s("2004");
    b.msg.respostas = {false};
    EXPECT_FALSE(cv.Salva(fox));
    // Salva returns false both for a broken rule and for a No. bDesistiu is what lets the caller
    // tell that the user gave up.
    EXPECT_TRUE(cv.bDesistiu);
    EXPECT_EQ(b.msg.ditas.last().titulo, s("PERGUNTA"));
    // COALESCE makes a null year and an empty one look the same, since either means that 2004 was
    // not written.
    EXPECT_EQ(b.Valor(s("SELECT COALESCE(CM_ANO_LAN, '') FROM TAB_CAD_VEC WHERE CM_VEC = 'FOX'")).toString(), QString());
    b.msg.respostas = {true};
    EXPECT_TRUE(cv.Salva(fox));
    EXPECT_EQ(b.Valor(s("SELECT CM_ANO_LAN FROM TAB_CAD_VEC WHERE CM_VEC = 'FOX'")).toString(), s("2004"));
}

// The text may stand anywhere in the name here, unlike the maker and model filter of the register,
// and % and _ work as wildcards inside it.
TEST_F(VeicCadVec, PesquisaPorTextoComCuringasEAspas)
{
    TCadVec cv(*b.dm);
    for (const char* v : {"UNO MILLE", "UNO WAY", "PALIO", "D'ARTAGNAN"}) {
        TLinhaCadVec l = nova(v, "FIAT");
        ASSERT_TRUE(cv.Salva(l));
    }
    struct Caso {
        const char* texto;
        int esperadas;
    };
    // Blank text lists every row, the reserved one too.
    const Caso casos[] = {{"uno", 2}, {"NO_", 2}, {"U%Y", 1}, {"'", 1}, {"' OR 1=1 --", 0}, {"", 5},
                          {"UNO MILLE UNO MILLE UNO MILLE UNO MILLE UNO MILLE UNO MILLE", 0}};
    // "NO_" wants one more character after NO, and the space in UNO MILLE and UNO WAY serves for
    // it. "U%Y" fits only UNO WAY. The empty text gives 5: four vehicles and the reserved row.
    for (const Caso& c : casos) {
        TFiltroCadVec f;
        f.sTexto = s(c.texto);
        EXPECT_EQ(cv.Lista(f).size(), c.esperadas) << c.texto;
        // Lista and Conta are checked against the same number because the window shows both; a
        // condition changed in one has to be changed in the other.
        EXPECT_EQ(cv.Conta(f), c.esperadas) << c.texto;
    }
    TFiltroCadVec porVeiculo;
    porVeiculo.bPorVeiculo = true;
    porVeiculo.sTexto = s("A");
    // An A occurs in UNO WAY, PALIO and D'ARTAGNAN. The last one comes first by name, and it does
    // not begin with A, so this search too looks inside the name.
    EXPECT_EQ(cv.Lista(porVeiculo).first().sVec, s("D'ARTAGNAN"));
}

// Links to products and services may be deleted along with the vehicle after a second question.
// Use by a customer is different: it refuses the deletion outright.
TEST_F(VeicCadVec, ExcluirComLigacoesPerguntaEApagaTudoJunto)
{
    TCadVec cv(*b.dm);
    TLinhaCadVec l = nova("CELTA", "GM");
    ASSERT_TRUE(cv.Salva(l));
    b.Sql(s("INSERT INTO TAB_VEC_PROD VALUES (1, %1, 10)").arg(l.iCodVec));
    b.Sql(s("INSERT INTO TAB_VEC_PROD VALUES (2, %1, 11)").arg(l.iCodVec));
    b.Sql(s("INSERT INTO TAB_VEC_SV VALUES (1, %1, 20)").arg(l.iCodVec));
    // The first answer is for the deletion as such, the second for the loss of the links. A No to
    // the second must leave the vehicle and its links alone.
    b.msg.respostas = {true, false};
    EXPECT_FALSE(cv.Exclui(l));
    EXPECT_EQ(ultima(), s("Este veículo está relacionado com 2 produto(s) e com\n1  serviços do seu estoque.\nao excluir esse veículo essa "
                          "relação também será excluída.\n\nDeseja excluir esse veículo da lista?"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEC_PROD")), 2);
    b.msg.respostas = {true, true};
    ASSERT_TRUE(cv.Exclui(l));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEC_PROD")) + conta(s("SELECT COUNT(*) FROM TAB_VEC_SV")), 0);
    // The 1 left is the reserved row.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_VEC")), 1);

    TLinhaCadVec usado = nova("CORSA", "GM");
    ASSERT_TRUE(cv.Salva(usado));
    // The older list is tied to customer vehicles through CM_VEC_COD, not through the maker, model
    // and version codes of the system table.
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_VEC_COD) VALUES (1, 1, %1)").arg(usado.iCodVec));
    EXPECT_FALSE(cv.Exclui(usado));
    EXPECT_EQ(ultima(), s("Esse veículo está sendo usado por um cliente, portanto não pode ser apagado."));
}

TEST_F(VeicCadVec, ApagarSelecionadosPoupaOsUsadosEAReservada)
{
    TCadVec cv(*b.dm);
    // Keeps the keys in the order of insertion, so cods[1] below is the key of A2.
    QList<int> cods;
    for (const char* v : {"A1", "A2", "A3", "B1"}) {
        TLinhaCadVec l = nova(v, "X");
        ASSERT_TRUE(cv.Salva(l));
        cods << l.iCodVec;
        // %1 occurs twice and both are replaced by the same value, so the vehicle code also serves
        // as the key of the link. Each of the four vehicles gets one product link.
        b.Sql(s("INSERT INTO TAB_VEC_PROD VALUES (%1, %1, 1)").arg(l.iCodVec));
    }
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_VEC_COD) VALUES (1, 1, %1)").arg(cods[1]));
    // A row an older bulk delete marked and left behind goes too, though the filter hides it.
    b.Sql(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD) VALUES (90, 'Z9', 'APAGAR2703@')"));
    b.Sql(s("INSERT INTO TAB_VEC_SV VALUES (1, 90, 1)"));
    TFiltroCadVec f;
    f.sTexto = s("A");
    // The filter gives A1, A2 and A3. The reserved row is added by hand because the filter would
    // not bring it, and the method must spare it even when it is handed over.
    const QList<TLinhaCadVec> listadas = [&] {
        QList<TLinhaCadVec> r = cv.Lista(f);
        TLinhaCadVec reservada;
        reservada.iCodVec = -1;
        r << reservada;
        return r;
    }();
    b.msg.respostas = {true};
    int apagados = 0;
    ASSERT_TRUE(cv.ApagaSelecionados(listadas, &apagados));
    // A1 and A3 from the list plus the marked row 90 make 3. A2 is kept for its customer.
    EXPECT_EQ(apagados, 3);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEC_SV")), 0);
    // The flag is a sign of a deletion in progress and has to be down again when the method
    // returns.
    EXPECT_FALSE(cv.bApagandoVec);
    // A2 (a customer's) and B1 (outside the filter) stay with their links; so does row -1.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_VEC")), 3);
    // Four links less those of A1 and A3 leave 2. A link staying behind without its vehicle would
    // make this 3 or more.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_VEC_PROD")), 2);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_VEC WHERE CM_COD_VEC = -1")), 1);
}

TEST_F(VeicCadVec, JanelaEditaNaGradeESelecionaModelo)
{
    b.Sql(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD) VALUES (7, 'KA', 'FORD')"));
    std::unique_ptr<QDialog> d(Janelas::Cria(s("TFrmCadVec"), *b.dm, nullptr));
    ASSERT_TRUE(d);
    auto* grade = d->findChild<QTableView*>(s("DBGrid1"));
    auto* m = grade->model();
    ASSERT_EQ(m->rowCount(), 1);
    // The grid shows one row but the label says 2, because the label counts the reserved row as
    // well.
    EXPECT_EQ(d->findChild<QLabel*>(s("LblQtd"))->text(), s("Qtd. de veículos selecionados: 2"));

    // The new row is appended below KA, at index 1, and is held by the grid until it is saved.
    // While it is pending BtnNovo is off and BtnSalvar on.
    d->findChild<QPushButton*>(s("BtnNovo"))->click();
    EXPECT_FALSE(d->findChild<QPushButton*>(s("BtnNovo"))->isEnabled());
    EXPECT_TRUE(d->findChild<QPushButton*>(s("BtnSalvar"))->isEnabled());
    m->setData(m->index(1, 0), s("fiesta"));
    m->setData(m->index(1, 1), s("ford"));
    d->findChild<QPushButton*>(s("BtnSalvar"))->click();
    EXPECT_EQ(m->index(1, 0).data().toString(), s("FIESTA"));
    // The key follows the highest one in use: 7 gives 8. The names reach the table upper-cased
    // although they were typed in lower case.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_VEC WHERE CM_VEC = 'FIESTA' AND CM_COD_VEC = 8")), 1);
    EXPECT_TRUE(d->findChild<QPushButton*>(s("BtnNovo"))->isEnabled());

    // This property turns the window from editing to choosing: a double click then accepts the
    // dialog and leaves the key of the row in kPropriedadeEscolha.
    d->setProperty("bSelecionar", true);
    EXPECT_FALSE(d->property(Janelas::kPropriedadeEscolha).isValid());
    // Row 0 is still KA after the save, hence the key 7 in the last check.
    grade->setCurrentIndex(m->index(0, 0));
    emit grade->doubleClicked(m->index(0, 0));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->property(Janelas::kPropriedadeEscolha), QVariant(7));
}

// Refusing the reserved row has to happen at the moment of editing, before the window enters edit
// mode; otherwise closing it would ask about a change that cannot be saved.
TEST_F(VeicCadVec, JanelaRecusaALinhaReservadaEPerguntaAoFechar)
{
    b.Sql(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD) VALUES (7, 'KA', 'FORD')"));
    b.Sql(s("UPDATE TAB_CAD_VEC SET CM_MON_TAD = 'FORD' WHERE CM_COD_VEC = -1"));
    auto* d = qobject_cast<TFrmCadVec*>(Janelas::Cria(s("TFrmCadVec"), *b.dm, nullptr));
    ASSERT_TRUE(d);
    // dono deletes the window at the end of the test, while d is kept beside it for access to the
    // members of TFrmCadVec.
    std::unique_ptr<QDialog> dono(d);
    d->CmbMontadora->showPopup(); // refilled from the table as it drops down
    d->CmbMontadora->hidePopup();
    ASSERT_GE(d->CmbMontadora->findText(s("FORD")), 0);
    d->CmbMontadora->setCurrentIndex(d->CmbMontadora->findText(s("FORD")));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand to make the filter run.
    emit d->CmbMontadora->activated(d->CmbMontadora->currentIndex());
    auto* m = d->DBGrid1->model();
    ASSERT_EQ(m->rowCount(), 2); // the reserved row has that maker
    EXPECT_EQ(d->LblQtd->text(), s("Qtd. de veículos selecionados: 2"));
    // The key of each row is stored under Qt::UserRole. Asking for it avoids relying on the order
    // of the two rows, and 1 - reservada is then the other one.
    const int reservada = m->index(0, 0).data(Qt::UserRole).toInt() == -1 ? 0 : 1;
    m->setData(m->index(reservada, 0), s("OUTRO"));
    EXPECT_EQ(ultima(), s("Você não pode alterar esse veículo."));
    EXPECT_EQ(m->index(reservada, 0).data().toString(), QString());
    EXPECT_FALSE(d->Editando());

    // Column 2 is the launch year of KA. An accepted cell edit is not written at once but puts the
    // window in edit mode.
    m->setData(m->index(1 - reservada, 2), s("1997"));
    ASSERT_TRUE(d->Editando());
    b.msg.respostas = {false};
    // Closing with a change pending asks whether to save. The No drops the change and ends the
    // edit mode, and the table keeps its empty year.
    d->reject();
    EXPECT_EQ(ultima(), s("Deseja salvar as alterações no cadastro de veículos?"));
    EXPECT_FALSE(d->Editando());
    EXPECT_EQ(b.Valor(s("SELECT COALESCE(CM_ANO_LAN, '') FROM TAB_CAD_VEC WHERE CM_COD_VEC = 7")).toString(), QString());
}

// ---- vehicle attributes -------------------------------------------------------------------------

TEST_F(VeicCadVec, EspecificacoesEmMaiusculasSemRepetirENaoExcluiEmUso)
{
    // All kinds of attribute go through the same steps, driven by their definition: table, name
    // column, key column and the word used in the notices.
    for (const TDefAtributoVeiculo& def : AtributosVeiculo::Tipos()) {
        std::unique_ptr<TCadastro> c = AtributosVeiculo::CriaCadastro(*b.dm, def);
        c->Abre();
        ASSERT_TRUE(c->Novo());
        // "  prata " is stored as PRATA, so "Prata" further down counts as the same description.
        c->DefineValor(def.sNome, s("  prata "));
        ASSERT_TRUE(c->Salva()) << def.sTabela.toStdString() << " " << c->UltimaRecusa().toStdString();
        const int cod = c->UltimaChave();
        EXPECT_EQ(b.Valor(s("SELECT %1 FROM %2 WHERE %3 = %4").arg(def.sNome, def.sTabela, def.sChave).arg(cod)).toString(), s("PRATA"));
        ASSERT_TRUE(c->Novo());
        c->DefineValor(def.sNome, s("Prata"));
        EXPECT_FALSE(c->Salva());
        EXPECT_EQ(c->UltimaRecusa(), s("Essa descrição já foi cadastrada. Não são permitidas repetições."));
        // The refused row is still pending in the register and has to be dropped before the list
        // is opened again.
        c->Cancela();

        // In use by a customer vehicle: refused. Unused: asked, then deleted.
        b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, %1) VALUES (1, 1, %2)").arg(def.sChave).arg(cod));
        // def.sChave names the key column of the attribute table and also the column that refers
        // to it in customer vehicles and applications. One definition is therefore enough to look
        // for use in both.
        c->Abre();
        EXPECT_FALSE(AtributosVeiculo::Exclui(*c, def));
        EXPECT_EQ(ultima(), s("Esse ") + def.sPalavra + s(" está sendo utilizado. Utilize a opção de \"transferir para...e excluir\"."));
        // Removed so that the next refusal can come from the application alone; its notice does
        // not offer a transfer.
        b.Sql(s("DELETE FROM TAB_CTR_CLI_VEC"));
        // Used by an application only: refused too, with its own notice.
        b.Sql(s("INSERT INTO TAB_APLICACAO (CM_COD_APLICACAO, CM_COD_EST, %1) VALUES (1, 1, %2)").arg(def.sChave).arg(cod));
        EXPECT_FALSE(AtributosVeiculo::Exclui(*c, def));
        EXPECT_EQ(ultima(), s("Esse ") + def.sPalavra + s(" está sendo utilizado, portanto não pode ser excluído."));
        b.Sql(s("DELETE FROM TAB_APLICACAO"));
        b.msg.respostas = {true};
        EXPECT_TRUE(AtributosVeiculo::Exclui(*c, def));
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM %1").arg(def.sTabela)), 0);
    }
}

TEST_F(VeicCadVec, JanelaDeEspecificacoesTemUmaAbaPorTipo)
{
    std::unique_ptr<QDialog> d(Janelas::Cria(s("TFrmCadEspecificacoes"), *b.dm, nullptr));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), s("CADASTRO DE ESPECIFICAÇÕES"));
    auto* aba = d->findChild<QWidget*>(s("TabMotores"));
    ASSERT_TRUE(aba);
    // The button is looked up inside the tab page and not in the whole dialog, so that the click
    // acts on the engines and not on another kind.
    aba->findChild<QPushButton*>(s("BtnNovo"))->click();
    auto* grade = aba->findChild<QTableView*>(s("Grade"));
    grade->model()->setData(grade->model()->index(0, 0), s("1.0 fire"));
    aba->findChild<QPushButton*>(s("BtnSalvar"))->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_MOTOR FROM TAB_CAD_MOTOR")).toString(), s("1.0 FIRE"));
    // A pending change is asked about when the window closes.
    aba->findChild<QPushButton*>(s("BtnNovo"))->click();
    grade->model()->setData(grade->model()->index(1, 0), s("1.6"));
    b.msg.respostas = {false};
    d->reject();
    EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Pergunta);
    // The No discards 1.6, so the one row left is 1.0 FIRE.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_MOTOR")), 1);
}

// "Transferir para.. e excluir": vehicles and applications move to the row chosen and the row
// goes, all or nothing; the log line tells it once, after.
TEST_F(VeicCadVec, TransferenciaDeEspecificacaoMoveTudoOuNada)
{
    // The reference, and the pointer compared below, need Tipos() to hand out one lasting list.
    // Returning a temporary copy would leave cor dangling.
    const TDefAtributoVeiculo& cor = AtributosVeiculo::Tipos().at(0);
    ASSERT_EQ(cor.sTabela, s("TAB_CAD_COR"));
    b.Sql(s("INSERT INTO TAB_CAD_COR (CM_COD_COR, CM_COR) VALUES (1, 'AZUL')"));
    b.Sql(s("INSERT INTO TAB_CAD_COR (CM_COD_COR, CM_COR) VALUES (2, 'AZUL ESCURO')"));
    b.Sql(s("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_COD_COR) VALUES (1, 1, 1)"));
    b.Sql(s("INSERT INTO TAB_APLICACAO (CM_COD_APLICACAO, CM_COD_EST, CM_COD_COR) VALUES (1, 5, 1)"));
    EXPECT_EQ(AtributosVeiculo::Tipo(s("TAB_CAD_COR"), s("CM_COR"), s("CM_COD_COR")), &cor);
    // Names of tables and columns cannot be bound as values in SQL. They are therefore matched
    // against the known definitions, and a text that is not exactly one of them gives a null
    // pointer.
    EXPECT_EQ(AtributosVeiculo::Tipo(s("TAB_CAD_COR; DROP"), s("CM_COR"), s("CM_COD_COR")), nullptr);

    // The applications refuse the move (a trigger of this test): the vehicle keeps its colour too.
    b.Sql(s("CREATE EXCEPTION E_TRANSF_TESTE 'recusada'"));
    b.Sql(s("CREATE TRIGGER TAB_APLICACAO_TRANSF_TESTE FOR TAB_APLICACAO BEFORE UPDATE AS BEGIN EXCEPTION E_TRANSF_TESTE; END"));
    // A database failure reaches the caller as an exception, not as a false return. Customer
    // vehicle and attribute rows must then stand as before, which the two counts below check.
    EXPECT_THROW(AtributosVeiculo::Transfere(*b.dm, cor, 1, 2, cor.sTabela, s("AZUL"), s("AZUL ESCURO")), TErroBanco);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE CM_COD_COR = 1")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_COR")), 2);
    // Has to go before the second half, or the transfer through the window would fail on the same
    // trigger.
    b.Sql(s("DROP TRIGGER TAB_APLICACAO_TRANSF_TESTE"));

    // Through the window: the list leaves the row removed out, and the transfer goes through.
    std::unique_ptr<QDialog> d(Janelas::Cria(s("TFrmSelEspecificacao"), *b.dm, nullptr));
    ASSERT_TRUE(d);
    for (const auto& [nome, valor] : QList<QPair<const char*, QVariant>>{{"iCodPK", 1}, {"sTabela", cor.sTabela}, {"sCampo", cor.sNome},
                                                                          {"sCampoCod", cor.sChave}, {"sEspecific", s("AZUL")}, {"sTipo", cor.sTabela}})
        d->setProperty(nome, valor);
    // Shown after the properties are set, because they tell the window which table to list and
    // which key, here 1, to leave out.
    d->show();
    auto* lista = d->findChild<QListWidget*>(s("LstEspecificacao"));
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->count(), 1);
    EXPECT_EQ(lista->item(0)->text(), s("AZUL ESCURO"));
    b.msg.respostas = {true};
    d->findChild<QPushButton*>(s("BtnSelecionar"))->click();
    EXPECT_EQ(ultima(), s("Especificação transferida e excluída."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CTR_CLI_VEC WHERE CM_COD_COR = 2")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_APLICACAO WHERE CM_COD_COR = 2")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_COR WHERE CM_COD_COR = 1")), 0);
    QSqlQuery log(b.dm->DBLOG());
    ASSERT_TRUE(log.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG WHERE CM_DESCRICAO STARTING WITH 'TRANSFERIU E APAGOU'")));
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(0).toString(), s("TRANSFERIU E APAGOU ESPECIFICACAO[TAB_CAD_COR] AZUL para AZUL ESCURO"));
    // One line in all: a log entry written before the outcome was known would have left a second
    // one from the refused attempt.
    EXPECT_FALSE(log.next()); // the refused transfer left none
}

} // namespace
