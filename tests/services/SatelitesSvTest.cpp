// The vehicle models and the supplier prices of a service: one row per model and per supplier,
// no rows under a service without a key, prices not negative and dated on each save; the two
// panels of the services register driven by their controls.
#include "products/PainelCodigosFornec.h"
#include "services/FornecSv.h"
#include "services/PainelFornecSv.h"
#include "services/PainelVeiculosSv.h"
#include "services/VeiculosSv.h"
#include "ui/Cadastro.h"
#include "ui/FrmCadastro.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "suppliers/Fornecedores.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QStyleOptionViewItem>
#include <QGroupBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture for the two lists kept under a service: its vehicle models and its suppliers' prices.
// The first tests drive TVeiculosSv and TFornecSv directly, with callbacks standing for the
// surrounding register and the selection windows; the last ones drive the panels built on them.
// Messages go to b.msg, whose respostas supply the answers to the questions in the order they are
// asked.
class SatelitesSv : public ::testing::Test {
protected:
    TTesteBanco b;
    // Adds the parent rows before each test. The keys are written out in the tests: services 10
    // and 11, models 1 to 3, suppliers 5 and 6. The models are not in alphabetical order by key,
    // which the drop-down test makes use of.
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV) VALUES (10, 'ALINHAMENTO')"));
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV) VALUES (11, 'BALANCEAMENTO')"));
        b.Sql(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD) VALUES (1, 'GOL', 'VW')"));
        b.Sql(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD) VALUES (2, 'UNO', 'FIAT')"));
        b.Sql(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD) VALUES (3, 'CELTA', 'GM')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (5, 'RETIFICA MODELO LTDA')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (6, 'TORNEARIA CENTRAL')"));
    }
    // Reads a single value as an integer. Most callers pass a COUNT(*), but a query for one code
    // works as well.
    int Conta(const QString& sql) { return b.Valor(sql).toInt(); }
};

// ---- vehicles ---------------------------------------------------------------------------------

TEST_F(SatelitesSv, VeiculoRepetidoRecusadoAoInserirEAoEditar)
{
    TVeiculosSv v(*b.dm);
    // Carrega fixes the service that new rows will belong to. A row then goes through Novo,
    // DefineVeiculo and Salva, and reaches the table at the last step.
    v.Carrega(10);
    ASSERT_TRUE(v.Novo());
    v.DefineVeiculo(1);
    ASSERT_TRUE(v.Salva());
    ASSERT_TRUE(v.Novo());
    v.DefineVeiculo(2);
    ASSERT_TRUE(v.Salva());
    // The same model again on a new row.
    ASSERT_TRUE(v.Novo());
    v.DefineVeiculo(1);
    EXPECT_FALSE(v.Salva());
    // A refused save keeps the row pending so the user can pick another model; it has to be
    // cancelled before the test moves to another row.
    EXPECT_TRUE(v.Pendente());
    EXPECT_EQ(b.msg.Textos().last(),
              s("Você ja adicionou esse veículo a relação, o programa não permite repetir veículos na relação."));
    v.Cancela();
    // The second row changed to the first row's model.
    ASSERT_TRUE(v.Cadastro().Posiciona(1));
    v.DefineVeiculo(1);
    EXPECT_FALSE(v.Salva());
    v.Cancela();
    // Another service may list the same model.
    v.Carrega(11);
    ASSERT_TRUE(v.Novo());
    v.DefineVeiculo(1);
    EXPECT_TRUE(v.Salva());
    // The two refused saves left no trace: service 10 still has just its two rows.
    EXPECT_EQ(Conta(s("SELECT COUNT(*) FROM TAB_VEC_SV WHERE CM_COD_SV = 10")), 2);
    EXPECT_EQ(Conta(s("SELECT COUNT(*) FROM TAB_VEC_SV WHERE CM_COD_SV = 11 AND CM_COD_VEC = 1")), 1);
    EXPECT_EQ(v.NomeVeiculo(0), s("GOL"));
}

TEST_F(SatelitesSv, VeiculoSemModeloOuSemServicoNaoGrava)
{
    TVeiculosSv v(*b.dm);
    v.Carrega(10);
    ASSERT_TRUE(v.Novo());
    // No model was chosen on the new row, so saving is refused with a notice asking for one.
    EXPECT_FALSE(v.Salva());
    EXPECT_EQ(b.msg.Textos().last(), s("Selecione um véiculo."));
    v.Cancela();
    // A new service, not saved: no rows under key 0.
    v.Carrega(0);
    b.msg.ditas.clear();
    // Starting a row and entering the grid are both refused, each with its own wording, which is
    // why the messages were cleared first and the whole list is compared.
    EXPECT_FALSE(v.Novo());
    EXPECT_FALSE(v.EntraGrade());
    EXPECT_EQ(b.msg.Textos(),
              (QStringList{s("Nenhum serviços selecionado. Para definir a relação: Veículos X Serviço é necessário estar "
                             "selecionado e/ou cadastrado ao menos um serviço"),
                           s("Cadastre um serviço antes de definir a relação: Veículos X Serviço.")}));
    EXPECT_EQ(Conta(s("SELECT COUNT(*) FROM TAB_VEC_SV")), 0);
}

TEST_F(SatelitesSv, ServicoPendentePerguntaAntesDeComecarALinha)
{
    TVeiculosSv v(*b.dm);
    v.Carrega(10);
    bool pendente = true, focou = false;
    int salvou = 0;
    // The three callbacks stand for the service form: whether it has unsaved changes, how to save
    // it, and how to put the focus on its name. SalvaServico also clears the flag, as a save that
    // works leaves nothing pending.
    v.ServicoPendente = [&] { return pendente; };
    v.SalvaServico = [&] {
        ++salvou;
        pendente = false;
        return true;
    };
    v.FocaNome = [&] { focou = true; };
    // The answers are used in order: No for the first question, Yes for the second.
    b.msg.respostas = {false, true};
    EXPECT_FALSE(v.Novo()); // No: the focus goes to the name, no row
    EXPECT_TRUE(focou);
    EXPECT_FALSE(v.Pendente());
    EXPECT_TRUE(v.Novo()); // Yes: the service saved, the row starts
    EXPECT_EQ(salvou, 1);
    EXPECT_TRUE(v.Pendente());
    EXPECT_EQ(b.msg.ditas.first().texto,
              s("Antes de definir a relação: Veículos X Serviço é preciso salvar as alterações no cadastro de serviços. "
                "Deseja salvar as alterações?"));
}

TEST_F(SatelitesSv, CadVeiculosAdicionaOEscolhidoERecusaORepetidoSemComecarLinha)
{
    TVeiculosSv v(*b.dm);
    v.Carrega(10);
    int escolha = 3;
    // Stands for the models window and returns the chosen key; an empty optional would mean that
    // nothing was chosen.
    v.SelecionaVeiculo = [&] { return std::optional<int>(escolha); };
    // This route adds and saves in one step: the row is in the table right after the call, with no
    // Salva.
    EXPECT_TRUE(v.CadVeiculos());
    EXPECT_EQ(Conta(s("SELECT COUNT(*) FROM TAB_VEC_SV WHERE CM_COD_SV = 10 AND CM_COD_VEC = 3")), 1);
    EXPECT_FALSE(v.CadVeiculos());
    // The repeated model is caught before a row is started, so there is nothing to cancel, unlike
    // a repeat found by Salva.
    EXPECT_FALSE(v.Pendente());
    EXPECT_EQ(b.msg.Textos().last(),
              s("Você ja adicionou esse veículo a relação. O programa não permite repetir veículos na relação."));
    // With the service changed nothing opens.
    v.ServicoPendente = [] { return true; };
    bool abriu = false;
    v.SelecionaVeiculo = [&] {
        abriu = true;
        return std::optional<int>(3);
    };
    EXPECT_FALSE(v.CadVeiculos());
    // The unsaved service is noticed before the selection opens, so the user does not pick a model
    // in vain. No question is asked here, just a notice.
    EXPECT_FALSE(abriu);
    EXPECT_EQ(b.msg.Textos().last(),
              s("Salve ou cancele as alterações no cadastro de serviços antes de utilizar essa função."));
}

TEST_F(SatelitesSv, ExcluirVeiculoPerguntaEApaga)
{
    // Inserted before Carrega, which is what brings the row into the list.
    b.Sql(s("INSERT INTO TAB_VEC_SV (CM_COD_VEC_SV, CM_COD_VEC, CM_COD_SV) VALUES (1, 2, 10)"));
    TVeiculosSv v(*b.dm);
    v.Carrega(10);
    // The first call is answered No and must keep the row, so the second call still has something
    // to delete.
    b.msg.respostas = {false, true};
    EXPECT_FALSE(v.Exclui());
    EXPECT_TRUE(v.Exclui());
    EXPECT_EQ(b.msg.ditas.first().texto, s("Deseja excluir esse véiculo da relação VEÍCULOS X SERVIÇO?"));
    EXPECT_EQ(Conta(s("SELECT COUNT(*) FROM TAB_VEC_SV")), 0);
}

// ---- supplier prices --------------------------------------------------------------------------

TEST_F(SatelitesSv, FornecedorAdicionadoComZeroEDataDeHojeRepetidoRecusado)
{
    TFornecSv f(*b.dm);
    f.Carrega(10);
    // Stands for the supplier selection window and returns supplier 5 each time, which makes the
    // second Adiciona a repeat.
    f.SelecionaFornecedor = [] { return std::optional<TFornecedorEscolhido>(TFornecedorEscolhido{5, s("RETIFICA MODELO LTDA")}); };
    // Adding writes the row immediately, with price 0 and the server's date; the price is typed in
    // afterwards.
    ASSERT_TRUE(f.Adiciona());
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_SV FROM TAB_VAL_SV_FOR WHERE CM_COD_SV = 10 AND CM_COD_FOR = 5")).toDouble(), 0.0);
    EXPECT_EQ(b.Valor(s("SELECT CM_ULT_ATU FROM TAB_VAL_SV_FOR WHERE CM_COD_FOR = 5")).toDate(), b.dm->DataServidor());
    EXPECT_EQ(f.NomeFornecedor(0), s("RETIFICA MODELO LTDA"));
    EXPECT_FALSE(f.Adiciona());
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Informação"));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Esse fornecedor já consta na relação e não pode ser adicionado novamente."));
    EXPECT_EQ(Conta(s("SELECT COUNT(*) FROM TAB_VAL_SV_FOR")), 1);
}

TEST_F(SatelitesSv, ValorNegativoRecusadoEAlteracaoAtualizaAData)
{
    // The old date is there to be compared: it must survive a refused save and be replaced by an
    // accepted one.
    b.Sql(s("INSERT INTO TAB_VAL_SV_FOR (CM_COD_VAL_SV_FOR, CM_COD_FOR, CM_COD_SV, CM_VAL_SV, CM_ULT_ATU) "
            "VALUES (1, 6, 10, 80, '2020-01-15')"));
    TFornecSv f(*b.dm);
    f.Carrega(10);
    // One cent below zero, the smallest negative price. DefineValor takes it and the refusal comes
    // from Salva.
    ASSERT_TRUE(f.DefineValor(TCentavos::DeCentavos(-1)));
    EXPECT_FALSE(f.Salva());
    EXPECT_EQ(b.msg.Textos().last(), s("O valor comprado pelo prestador de serviço não pode ser menor que zero."));
    EXPECT_TRUE(f.Pendente());
    EXPECT_EQ(b.Valor(s("SELECT CM_ULT_ATU FROM TAB_VAL_SV_FOR WHERE CM_COD_VAL_SV_FOR = 1")).toDate(), QDate(2020, 1, 15));
    // 9550 cents are 95,50, stored as 95.5. The row is still pending after the refusal, so the new
    // price goes into the same row.
    ASSERT_TRUE(f.DefineValor(TCentavos::DeCentavos(9550)));
    EXPECT_TRUE(f.Salva());
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_SV FROM TAB_VAL_SV_FOR WHERE CM_COD_VAL_SV_FOR = 1")).toDouble(), 95.5);
    EXPECT_EQ(b.Valor(s("SELECT CM_ULT_ATU FROM TAB_VAL_SV_FOR WHERE CM_COD_VAL_SV_FOR = 1")).toDate(), b.dm->DataServidor());
}

TEST_F(SatelitesSv, AdicionarSemServicoOuComServicoPendente)
{
    TFornecSv f(*b.dm);
    bool abriu = false;
    f.SelecionaFornecedor = [&] {
        abriu = true;
        return std::optional<TFornecedorEscolhido>(TFornecedorEscolhido{5, s("RETIFICA MODELO LTDA")});
    };
    // Key 0 with nothing pending: there is no service to attach a supplier to, and saving could
    // not provide one.
    f.Carrega(0);
    EXPECT_FALSE(f.Adiciona());
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhum serviço selecionado para utilizar essa função."));
    // A new service still pending: No stops, Yes saves it; a save that leaves it pending stops too.
    f.ServicoPendente = [] { return true; };
    f.SalvaServico = [] { return false; };
    b.msg.respostas = {false, true};
    EXPECT_FALSE(f.Adiciona());
    EXPECT_FALSE(f.Adiciona());
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Aviso"));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Salve ou cancele as alterações no cadastro de serviços antes de utilizar essa "
                                          "função.\nDeseja salvar agora?"));
    // In none of the three attempts was the selection window reached.
    EXPECT_FALSE(abriu);
    EXPECT_EQ(Conta(s("SELECT COUNT(*) FROM TAB_VAL_SV_FOR")), 0);
}

TEST_F(SatelitesSv, RemoverPerguntaEApaga)
{
    TFornecSv f(*b.dm);
    f.Carrega(11);
    // An empty list has no current row, so Remove gives a notice and asks no question.
    EXPECT_FALSE(f.Remove());
    EXPECT_EQ(b.msg.Textos().last(), s("Nenhum prestador de serviço selecionado para ser removido."));
    b.Sql(s("INSERT INTO TAB_VAL_SV_FOR (CM_COD_VAL_SV_FOR, CM_COD_FOR, CM_COD_SV, CM_VAL_SV) VALUES (1, 6, 11, 10)"));
    // The row was inserted behind the object's back, so the list has to be loaded again before
    // Remove can see it.
    f.Carrega(11);
    b.msg.respostas = {true};
    EXPECT_TRUE(f.Remove());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Deseja remover esse prestador de serviço da relação?"));
    EXPECT_EQ(Conta(s("SELECT COUNT(*) FROM TAB_VAL_SV_FOR")), 0);
}

// ---- the panels -------------------------------------------------------------------------------

TEST_F(SatelitesSv, PainelVeiculosCadVeiculosAbreOCadastroEmModoDeSelecao)
{
    // A stand-in for the models register: it checks the option and picks model 2.
    Janelas::TEscopo escopo;
    bool selecionar = false;
    // Registers a factory under the window's name, so the panel opens this dialog when it asks for
    // that class. The test's flag is captured by reference and set when the dialog runs.
    Janelas::TRegistro reg(s("TFrmCadVec"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        // Reading the property has to wait for the event loop, because the factory receives no
        // options and they can be set on the dialog only after it has returned.
        QTimer::singleShot(0, d, [d, &selecionar] {
            selecionar = d->property("bSelecionar").toBool();
            d->setProperty(Janelas::kPropriedadeEscolha, 2);
            d->accept();
        });
        return d;
    });
    TPainelVeiculosSv p(*b.dm);
    p.Carrega(10, s("ALINHAMENTO"));
    EXPECT_EQ(p.findChild<QGroupBox*>(s("GrpVecs"))->title(), s("Aplicação 2"));
    p.findChild<QPushButton*>(s("BitBtn3"))->click();
    EXPECT_TRUE(selecionar);
    auto* modelo = p.findChild<TModeloListaProduto*>(s("QryVecSv"));
    // One click has opened the window, taken model 2 and saved its row, so the panel ends with a
    // filled list and nothing pending.
    ASSERT_EQ(modelo->rowCount(), 1);
    EXPECT_EQ(modelo->index(0, 0).data().toString(), s("UNO"));
    EXPECT_FALSE(p.Pendente());
}

TEST_F(SatelitesSv, PainelFornecedoresAdicionaDigitaValorESalva)
{
    Janelas::TEscopo escopo;
    Janelas::TRegistro reg(s("TFrmSelFornec"), [](TDMPrincipal& dm, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d] {
            // This window hands over a whole TFornecedorEscolhido, key and name together, under
            // the property "escolha".
            d->setProperty("escolha", QVariant::fromValue(TFornecedorEscolhido{6, s("TORNEARIA CENTRAL")}));
            d->accept();
        });
        return d;
    });
    TPainelFornecSv p(*b.dm);
    p.Carrega(10, s("ALINHAMENTO"));
    p.findChild<QPushButton*>(s("cxButton1"))->click();
    auto* modelo = p.findChild<TModeloListaProduto*>(s("QryValSvFor"));
    ASSERT_EQ(modelo->rowCount(), 1);
    EXPECT_EQ(modelo->index(0, 0).data().toString(), s("TORNEARIA CENTRAL"));
    EXPECT_EQ(modelo->index(0, 1).data().toString(), s("0,00"));
    // Column 0 holds the supplier's name and cannot be edited; the price in column 1 can.
    EXPECT_FALSE(modelo->flags(modelo->index(0, 0)) & Qt::ItemIsEditable);
    // Typing in the cell changes the row but does not save it, so the panel becomes pending.
    ASSERT_TRUE(modelo->setData(modelo->index(0, 1), s("150,75")));
    EXPECT_TRUE(p.Pendente());
    // VerificaSalvar saves what is pending and returns true when the register may move on; the
    // price is in the table right after it.
    EXPECT_TRUE(p.VerificaSalvar());
    EXPECT_EQ(b.Valor(s("SELECT CM_VAL_SV FROM TAB_VAL_SV_FOR WHERE CM_COD_SV = 10")).toDouble(), 150.75);
    // A refused value keeps the register from leaving.
    ASSERT_TRUE(modelo->setData(modelo->index(0, 1), s("-1")));
    EXPECT_FALSE(p.VerificaSalvar());
    EXPECT_TRUE(p.Pendente());
}

TEST_F(SatelitesSv, PainelVeiculosEntrarNaGradeVaziaComecaLinhaEscolhidaNaListaDeModelos)
{
    TPainelVeiculosSv p(*b.dm);
    p.Carrega(10, s("ALINHAMENTO"));
    auto* grade = p.findChild<TGradeCadastro*>(s("DbGridVecs"));
    // The focus event is built by hand and sent straight to the grid, so the test needs no visible
    // window. The reason matters: arriving by Tab in an empty grid starts a row.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(grade, &entra);
    ASSERT_TRUE(p.Pendente());
    // The cell's drop-down lists the models by name, with their makers.
    const QModelIndex celula = grade->model()->index(0, 0);
    // The editor is asked of the delegate directly, as the view would when editing the cell. The
    // unique pointer owns it and is destroyed before the panel, so the widget is gone from its
    // parent before the parent is deleted.
    std::unique_ptr<QWidget> editor(grade->itemDelegate()->createEditor(grade->viewport(), QStyleOptionViewItem(), celula));
    auto* combo = qobject_cast<QComboBox*>(editor.get());
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->objectName(), s("DblookVec"));
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), s("CELTA  -  GM"));
    // The list is sorted by name, CELTA, GOL, UNO, so index 2 is UNO, whose key is also 2. The
    // first entry is model 3, which shows that the position in the list is not the key.
    combo->setCurrentIndex(2);
    // Copies the choice from the drop-down into the pending row; without it the row would have no
    // model and the save below would be refused.
    grade->itemDelegate()->setModelData(combo, grade->model(), celula);
    EXPECT_TRUE(p.VerificaSalvar());
    // Here the query returns the stored model key and not a count.
    EXPECT_EQ(Conta(s("SELECT CM_COD_VEC FROM TAB_VEC_SV WHERE CM_COD_SV = 10")), 2);
    EXPECT_EQ(celula.data().toString(), s("UNO"));
    // A focus coming back from a message box does not start anything.
    QFocusEvent volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // Service 11 has no rows, so the grid is empty again and the focus reason is what keeps a new
    // row from starting. Otherwise closing a message box over the grid would begin one.
    p.Carrega(11, s("BALANCEAMENTO"));
    QApplication::sendEvent(grade, &volta);
    EXPECT_FALSE(p.Pendente());
}

} // namespace
