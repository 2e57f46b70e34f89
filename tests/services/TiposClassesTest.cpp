// Service types (unique descriptions, deletion leaving services without a type in one unit of
// work), service classes (only the value per minute is edited) and the recalculation of the
// services priced by the minute after class values change.
#include "services/CadClasse.h"
#include "services/CadSv.h"
#include "services/CadTipSv.h"
#include "services/FrmCadClasse.h"
#include "services/FrmCadTipSv.h"
#include "services/FrmRecalcSv.h"
#include "database/ErroBanco.h"
#include "services/RecalcSv.h"
#include "ui/Cadastro.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The tests rely on five service classes, codes 1 to 5, already being in the test database; none
// is inserted here. A service marked "S" costs its duration times its class's value per minute,
// and one marked "N" keeps the value typed. Helpers write straight to the tables, except
// digitaClasses, which goes through the register.
class TiposClasses : public ::testing::Test {
protected:
    TTesteBanco b;

    // The price is stored as given, without being checked against duration and class, so a test
    // can start from an outdated price. An omitted tipo becomes SQL NULL.
    void servico(int cod, int classe, int duracao, const char* valMin, double valor, QVariant tipo = {})
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_COD_CLA, CM_DUR_CAO, CM_VAL_MIN, CM_VAL_SV, "
                             "CM_COD_TIP) VALUES (%1, 'SV%1', %2, %3, '%4', %5, %6)")
                  .arg(cod)
                  .arg(classe)
                  .arg(duracao)
                  .arg(QLatin1String(valMin))
                  .arg(valor, 0, 'f', 2)
                  .arg(tipo.isNull() ? QStringLiteral("NULL") : tipo.toString()));
    }
    // A plain UPDATE: it triggers no recalculation, and a code outside the five classes would
    // change no row without any error.
    void classe(int cod, double valor)
    {
        b.Sql(QStringLiteral("UPDATE TAB_CAD_CLA SET CM_VAL_MIN = %1 WHERE CM_COD_CLA = %2").arg(valor, 0, 'f', 2).arg(cod));
    }
    double valor(int cod)
    {
        return b.Valor(QStringLiteral("SELECT CM_VAL_SV FROM TAB_CAD_SV WHERE CM_COD_SV = %1").arg(cod)).toDouble();
    }
    // The class values typed in the classes register, as its grid would.
    void digitaClasses(const QList<std::pair<int, double>>& valores)
    {
        TCadClasse c(*b.dm);
        c.Cadastro().Abre();
        for (const auto& [cod, v] : valores) {
            // Rows count from 0 and the classes are listed by code, so code 2 is at row 1. The
            // check of Chave() below stops the helper if that order ever changes, before a value
            // goes to the wrong class.
            ASSERT_TRUE(c.Cadastro().Posiciona(cod - 1));
            ASSERT_EQ(c.Cadastro().Chave(), cod);
            c.Cadastro().DefineValor(QStringLiteral("CM_VAL_MIN"), v);
            // A refused save ends only this helper; the test that called it goes on, with the
            // failure recorded.
            ASSERT_TRUE(c.Cadastro().Salva()) << c.Cadastro().UltimaRecusa().toStdString();
        }
    }
};

TEST_F(TiposClasses, TipoRepetidoRecusadoAoIncluirEAoRenomear)
{
    TCadTipSv t(*b.dm);
    TCadastro& c = t.Cadastro();
    c.Abre();
    ASSERT_TRUE(c.Novo());
    c.DefineValor(QStringLiteral("CM_DES_TIP"), QStringLiteral("MECANICA"));
    ASSERT_TRUE(c.Salva());
    ASSERT_TRUE(c.Novo());
    c.DefineValor(QStringLiteral("CM_DES_TIP"), QStringLiteral("ELETRICA"));
    ASSERT_TRUE(c.Salva());
    const QString repetido = s("Esse TIPO ja foi cadastrado. O programa não permite tipos de serviços repetidos.");

    ASSERT_TRUE(c.Novo());
    c.DefineValor(QStringLiteral("CM_DES_TIP"), QStringLiteral("MECANICA"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(b.msg.ditas.last().texto, repetido);
    // Drops the refused new row, so that the rename below starts from a stored one.
    c.Cancela();

    // Rows are in description order: ELETRICA, MECANICA.
    ASSERT_TRUE(c.Posiciona(0));
    // Row 0 is ELETRICA, so this renames it to a description that another row already has.
    c.DefineValor(QStringLiteral("CM_DES_TIP"), QStringLiteral("MECANICA"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(b.msg.ditas.last().texto, repetido);
    // Neither refused save added a row: only the first two types are stored.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_TIP_SV")).toInt(), 2);
    // Compared as typed: another spelling is another type.
    c.DefineValor(QStringLiteral("CM_DES_TIP"), QStringLiteral("Mecanica"));
    // The refused rename is still open on its row, so giving another value and saving again is
    // enough.
    EXPECT_TRUE(c.Salva());
}

TEST_F(TiposClasses, ExcluirTipoDeixaOsServicosSemTipoNumaSoUnidade)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (5, 'A FUNILARIA')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (6, 'B PINTURA')"));
    // Two services use type 5 and one uses type 6, so the deletion of 5 must empty exactly two and
    // spare the third.
    servico(1, 1, 0, "N", 10, 5);
    servico(2, 1, 0, "N", 10, 5);
    servico(3, 1, 0, "N", 10, 6);
    TCadTipSv t(*b.dm);
    t.Cadastro().Abre();
    // ExcluiTipo works on the current row. The descriptions begin with A and B so that type 5
    // comes first and is current after Abre().
    ASSERT_EQ(t.Cadastro().Chave(), 5);
    // Answers are set before the call because the question is asked and answered inside it. No
    // must leave both services with their type.
    b.msg.respostas = {false};
    EXPECT_FALSE(t.ExcluiTipo());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Ao excluir um tipo de serviço, todos os serviços que utilizam esse tipo de serviço, "
                                          "deixarão de apresenta-lo.\nDeseja excluir esse tipo de serviço"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_SV WHERE CM_COD_TIP = 5")).toInt(), 2);

    b.msg.respostas = {true};
    EXPECT_TRUE(t.ExcluiTipo());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_SV WHERE CM_COD_TIP IS NULL")).toInt(), 2);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_TIP FROM TAB_CAD_SV WHERE CM_COD_SV = 3")).toInt(), 6);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_TIP_SV")).toInt(), 1);

    // A failure half-way leaves the services with their type: another table pointing at the
    // type makes the engine refuse the deletion after the services were changed.
    b.Sql(QStringLiteral("CREATE TABLE TAB_TESTE_TIPO (CM_COD_TIP INTEGER REFERENCES TAB_TIP_SV)"));
    b.Sql(QStringLiteral("INSERT INTO TAB_TESTE_TIPO VALUES (6)"));
    // The list is opened again to make the remaining type, 6, the current one.
    t.Cadastro().Abre();
    ASSERT_EQ(t.Cadastro().Chave(), 6);
    b.msg.respostas = {true};
    // The lambda ignores ExcluiTipo's own result, so false here means that the database error came
    // out of it and TentaCadastro caught it. If ExcluiTipo handled the error itself, the service
    // could stay without a type.
    EXPECT_FALSE(TentaCadastro(*b.dm, [&] { t.ExcluiTipo(); }));
    // The service has type 6 again, so the change made before the refused deletion was undone
    // along with it.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_TIP FROM TAB_CAD_SV WHERE CM_COD_SV = 3")).toInt(), 6);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_TIP_SV")).toInt(), 1);
}

TEST_F(TiposClasses, ExcluirSemTiposAvisa)
{
    TCadTipSv t(*b.dm);
    t.Cadastro().Abre();
    EXPECT_FALSE(t.ExcluiTipo());
    // Exactly one message: with no type to delete, the confirmation is not asked.
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.first().texto, s("Nenhum tipo de serviço para ser excluído."));
    EXPECT_EQ(b.msg.ditas.first().titulo, s("Informação"));
}

TEST_F(TiposClasses, ClasseMudadaRecalculaSoOsServicosPorMinutoDela)
{
    classe(2, 1.00);
    classe(3, 2.00);
    // The stored prices agree with the class values at the start: 40 x 1.00 and 15 x 1.00 in class
    // 2, 10 x 2.00 in class 3. Whatever differs at the end comes from the recalculation.
    servico(1, 2, 40, "S", 40.00);
    servico(2, 2, 40, "N", 33.00); // typed value: untouched
    servico(3, 3, 10, "S", 20.00); // another class: untouched
    servico(4, 2, 15, "S", 15.00);
    TCadSv sv(*b.dm);
    ASSERT_TRUE(sv.Abre(1));
    QList<bool> classes;
    int iTot = -1, chamadas = 0;
    // The first function stands for the classes window, the second for the recalculation window.
    // The second is called only if a changed class has services priced by the minute, and it gets
    // the flags of the changed classes and the total for the progress bar.
    ASSERT_TRUE(sv.EditaClasses([&] { digitaClasses({{2, 1.50}}); },
                                [&](const QList<bool>& c, int tot) {
                                    ++chamadas;
                                    classes = c;
                                    iTot = tot;
                                    TRecalcSv::Recalcula(*b.dm, c);
                                }));
    EXPECT_EQ(chamadas, 1);
    // A class's flag is at its code minus 1, so class 2 sets the second one.
    EXPECT_EQ(classes, (QList<bool>{false, true, false, false, false}));
    // Services 1, 3 and 4 are marked "S". The total counts service 3 too, although its class did
    // not change and its price is left alone.
    EXPECT_EQ(iTot, 3) << "every per-minute service of the five classes";
    // 40 minutes x 1.50 = 60.00; likewise service 4 becomes 15 x 1.50 = 22.50.
    EXPECT_DOUBLE_EQ(valor(1), 60.00);
    EXPECT_DOUBLE_EQ(valor(2), 33.00);
    EXPECT_DOUBLE_EQ(valor(3), 20.00);
    EXPECT_DOUBLE_EQ(valor(4), 22.50);
    EXPECT_DOUBLE_EQ(sv.Valor(QStringLiteral("CM_VAL_SV")).toDouble(), 60.00) << "the register reads its service again";
}

TEST_F(TiposClasses, ClasseSemServicoPorMinutoOuNadaMudadoNaoAbreRecalculo)
{
    servico(1, 2, 40, "S", 0);
    servico(2, 4, 40, "N", 12); // class 4 has only a typed value
    TCadSv sv(*b.dm);
    ASSERT_TRUE(sv.Abre(1));
    int chamadas = 0;
    const auto recalc = [&](const QList<bool>&, int) { ++chamadas; };
    // Class 4 has only a typed price and class 5 has no service. Service 1 is priced by the
    // minute, but its class 2 is not changed, so having such services somewhere is not enough to
    // start a recalculation.
    ASSERT_TRUE(sv.EditaClasses([&] { digitaClasses({{4, 3.00}, {5, 1.00}}); }, recalc));
    ASSERT_TRUE(sv.EditaClasses([] {}, recalc));
    EXPECT_EQ(chamadas, 0);
    EXPECT_DOUBLE_EQ(valor(2), 12.00);
}

TEST_F(TiposClasses, ServicoDigitadoESalvoAntesDeEditarAsClasses)
{
    servico(1, 1, 10, "N", 5);
    TCadSv sv(*b.dm);
    ASSERT_TRUE(sv.Abre(1));
    // A blank name makes the save fail. EditaClasses saves the open service first, so the refusal
    // must stop it before the classes are touched.
    sv.DefineCampo(QStringLiteral("CM_NOM_SV"), QStringLiteral("  "));
    bool abriu = false;
    EXPECT_FALSE(sv.EditaClasses([&] { abriu = true; }, {}));
    EXPECT_FALSE(abriu) << "a refused save stops before the classes";
    sv.DefineCampo(QStringLiteral("CM_NOM_SV"), QStringLiteral("LAVAGEM"));
    // The second function is empty and may stay so, because no class value changes and it is not
    // called.
    EXPECT_TRUE(sv.EditaClasses([&] { abriu = true; }, {}));
    EXPECT_TRUE(abriu);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_NOM_SV FROM TAB_CAD_SV WHERE CM_COD_SV = 1")).toString(), QStringLiteral("LAVAGEM"));
}

TEST_F(TiposClasses, DuasClassesNumaSoPassagemNaOrdemDasChaves)
{
    classe(1, 1.00);
    classe(3, 1.00);
    servico(7, 3, 10, "S", 10);
    servico(2, 1, 10, "S", 10);
    servico(5, 3, 20, "S", 20);
    servico(9, 2, 10, "S", 0); // unchanged class, counted in the total only
    // Must be read before the two changes below, because the plan comes from comparing the values
    // before with the values after.
    const QList<TCentavos> antes = TRecalcSv::ValoresClasses(*b.dm);
    classe(1, 2.00);
    classe(3, 0.50);
    // Classes 1 and 3 differ between the two readings, so their flags are set. iTot counts the
    // four services marked "S", including service 9 of the unchanged class 2.
    const TRecalcSv::TPlano plano = TRecalcSv::Planeja(*b.dm, antes, TRecalcSv::ValoresClasses(*b.dm));
    EXPECT_EQ(plano.classes, (QList<bool>{true, false, true, false, false}));
    EXPECT_EQ(plano.iTot, 4);
    // Only services 2, 5 and 7 belong to the flagged classes, so the return value is 3 while iTot
    // is 4. Code that waits for the count to reach the total would not end.
    const int feitos = TRecalcSv::Recalcula(*b.dm, plano.classes, [&](int) {});
    EXPECT_EQ(feitos, 3) << "the bar stops short of iTot";
    // New prices: 10 x 2.00 = 20.00 for service 2, 20 x 0.50 = 10.00 for 5, and 10 x 0.50 = 5.00
    // for 7.
    EXPECT_DOUBLE_EQ(valor(2), 20.00);
    EXPECT_DOUBLE_EQ(valor(5), 10.00);
    EXPECT_DOUBLE_EQ(valor(7), 5.00);
    EXPECT_DOUBLE_EQ(valor(9), 0.00);
}

TEST_F(TiposClasses, JanelaDoRecalculoRodaAoAbrirEFechaSozinha)
{
    classe(2, 1.50);
    servico(1, 2, 40, "S", 40);
    TFrmRecalcSv frm(*b.dm);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Recalculo"));
    // The window takes its work from properties, so they must be set before exec(). bB selects
    // class 2, whose letter is B; iTot is the total, here the single service.
    frm.setProperty("bB", true);
    frm.setProperty("iTot", 1);
    // exec() returns without any click because the window closes itself when the work is done. The
    // price goes from 40.00 to 40 x 1.50 = 60.00.
    EXPECT_EQ(frm.exec(), QDialog::Accepted);
    EXPECT_EQ(frm.iFeitos, 1);
    EXPECT_EQ(frm.ProgressBar1->value(), 1);
    EXPECT_DOUBLE_EQ(valor(1), 60.00);
}

TEST_F(TiposClasses, JanelaDeClassesSoEditaOValorDoMinuto)
{
    std::unique_ptr<QDialog> j(Janelas::Cria(QStringLiteral("TFrmCadClasse"), *b.dm, nullptr));
    // The cast pointer is only a view of the dialog; j keeps the ownership, so frm is valid only
    // as long as j.
    auto* frm = qobject_cast<TFrmCadClasse*>(j.get());
    ASSERT_NE(frm, nullptr);
    frm->show();
    ASSERT_EQ(frm->Modelo->rowCount(), 5);
    EXPECT_EQ(frm->Modelo->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valor do minuto"));
    EXPECT_EQ(frm->Modelo->index(0, 0).data().toString(), QStringLiteral("A"));
    EXPECT_FALSE(frm->BtnNovo->isVisible());
    EXPECT_FALSE(frm->BtnSalvar->isEnabled());
    // The letter has no editor; the value takes one.
    frm->Grade->setCurrentIndex(frm->Modelo->index(1, 0));
    frm->Grade->edit(frm->Modelo->index(1, 0));
    EXPECT_EQ(frm->Grade->findChild<QLineEdit*>(), nullptr);
    // Column 1 is the value per minute. A change through the model leaves it pending, which is
    // what enables the save button.
    ASSERT_TRUE(frm->Modelo->setData(frm->Modelo->index(1, 1), 1.25));
    EXPECT_TRUE(frm->BtnSalvar->isEnabled());
    frm->BtnSalvar->click();
    // Compared as text, so the two decimals must be stored exactly.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_VAL_MIN FROM TAB_CAD_CLA WHERE CM_COD_CLA = 2")).toString(), QStringLiteral("1.25"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_DES_CLA FROM TAB_CAD_CLA WHERE CM_COD_CLA = 2")).toString(), QStringLiteral("B"));
    // Closing with a value typed asks, and No leaves it as stored.
    ASSERT_TRUE(frm->Modelo->setData(frm->Modelo->index(1, 1), 9.0));
    // No is the answer to the question that reject() asks about the pending 9.0; the stored 1.25
    // must survive.
    b.msg.respostas = {false};
    frm->reject();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Deseja salvar as alterações no cadastro de classes?"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_VAL_MIN FROM TAB_CAD_CLA WHERE CM_COD_CLA = 2")).toString(), QStringLiteral("1.25"));
}

TEST_F(TiposClasses, JanelaDeTiposComecaUmaLinhaNaListaVaziaEExcluiPeloMenu)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_TIP_SV (CM_COD_TIP, CM_DES_TIP) VALUES (1, 'MECANICA')"));
    servico(1, 1, 0, "N", 10, 1);
    {
        // The inner block destroys this window before the second one opens, so the second reads
        // the list after the deletion.
        std::unique_ptr<QDialog> j(Janelas::Cria(QStringLiteral("TFrmCadTipSv"), *b.dm, nullptr));
        auto* frm = qobject_cast<TFrmCadTipSv*>(j.get());
        ASSERT_NE(frm, nullptr);
        EXPECT_EQ(frm->windowTitle(), s("CADASTRO DE TIPO DE SERVIÇO"));
        frm->show();
        EXPECT_FALSE(frm->Cadastro().Pendente()) << "a list with rows starts at rest";
        // The menu action asks for confirmation inside trigger(), so the answer has to be ready
        // first.
        b.msg.respostas = {true};
        frm->findChild<QAction*>(QStringLiteral("Excluirtipodeservio1"))->trigger();
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_TIP_SV")).toInt(), 0);
        EXPECT_TRUE(b.Valor(QStringLiteral("SELECT CM_COD_TIP FROM TAB_CAD_SV WHERE CM_COD_SV = 1")).isNull());
    }
    std::unique_ptr<QDialog> j(Janelas::Cria(QStringLiteral("TFrmCadTipSv"), *b.dm, nullptr));
    auto* frm = qobject_cast<TFrmCadTipSv*>(j.get());
    frm->show();
    // The only type was deleted above, so the window opens on an empty list and starts a new row
    // by itself. With a row already being inserted, saving is allowed and "new" is not.
    EXPECT_EQ(frm->Cadastro().Estado(), TEstadoCadastro::Inserindo);
    EXPECT_TRUE(frm->BtnSalvar->isEnabled());
    EXPECT_FALSE(frm->BtnNovo->isEnabled());
}

} // namespace

namespace {

TEST_F(TiposClasses, RecalculoQueFalhaNaoDeixaNadaPelaMetade)
{
    classe(2, 2.00);
    servico(1, 2, 10, "S", 10);
    servico(2, 2, 10, "S", 10);
    // The exception has to exist before the trigger that names it can be created.
    b.Sql(QStringLiteral("CREATE EXCEPTION E_TESTE_RECALC 'recusado'"));
    b.Sql(QStringLiteral("CREATE TRIGGER TESTE_RECALC FOR TAB_CAD_SV BEFORE UPDATE AS BEGIN "
                         "IF (NEW.CM_COD_SV = 2) THEN EXCEPTION E_TESTE_RECALC; END"));
    // Only service 2 is refused, so service 1 can be updated to 10 x 2.00 = 20.00 within the same
    // run. The error must reach the caller, and both prices must be back at 10.00.
    EXPECT_THROW(TRecalcSv::Recalcula(*b.dm, {false, true, false, false, false}), TErroBanco);
    EXPECT_DOUBLE_EQ(valor(1), 10.00) << "the first service's new value went with the rollback";
    EXPECT_DOUBLE_EQ(valor(2), 10.00);
}

} // namespace
