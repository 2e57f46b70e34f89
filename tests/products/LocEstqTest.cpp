// The stock-location picker: the locations by description, "Usar no produto" refused on an empty
// list, asked, handed to the opener's hook (which may refuse and keep the picker open), and the
// window driven by name.
#include "products/FrmCadLocalizacao.h"
#include "products/FrmLocEstq.h"
#include "support/Janela.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// GoogleTest builds a new fixture for every test, so each one works with its own TTesteBanco and
// inserts the locations it needs through local().
class LocEstq : public ::testing::Test {
protected:
    TTesteBanco b;
    // A failed ASSERT_TRUE leaves only this helper: the test is marked as failed, but its body
    // goes on with the row missing.
    void local(int cod, const char* des)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (?, ?)"));
        q.addBindValue(cod);
        q.addBindValue(s(des));
        ASSERT_TRUE(q.exec());
    }
};

} // namespace

TEST_F(LocEstq, UsarNoProdutoAsksAndHandsTheLocationToTheOpener)
{
    // This picker has to be opened before the first insert: the empty list is what makes Usa(0)
    // return false with a notice instead of the question.
    TLocEstq vazio(*b.dm);
    vazio.Abre();
    EXPECT_FALSE(vazio.Usa(0));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhuma localização selecionada.")});
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));

    local(7, "PRATELEIRA B");
    local(3, "PRATELEIRA A");
    local(9, "CORREDOR 2");
    TLocEstq l(*b.dm);
    l.Abre();
    ASSERT_EQ(l.Linhas(), 3);
    // Inserted as 7, 3, 9, the codes come back as 9, 3, 7 because the rows follow the
    // descriptions: CORREDOR 2, PRATELEIRA A, PRATELEIRA B. Neither insertion order nor code order
    // would pass.
    EXPECT_EQ((QList<int>{l.Codigo(0), l.Codigo(1), l.Codigo(2)}), (QList<int>{9, 3, 7}));
    QList<int> entregues;
    bool aceita = false;
    // Captures aceita by reference, so each case below changes the hook's answer without
    // installing it again.
    l.UsarNoProduto = [&](int cod) {
        entregues << cod;
        return aceita;
    };
    // resposta is the user's answer to the question, aceita what the hook returns, fecha what Usa
    // must return and entregues the codes the hook must have received.
    struct Caso {
        const char* nome;
        bool resposta, aceita;
        bool fecha;
        QList<int> entregues;
    } casos[] = {
        {"No: nothing handed over", false, true, false, {}},
        {"Yes, the record refuses the save: the picker stays", true, false, false, {7}},
        {"Yes, saved: the picker closes", true, true, true, {7}},
    };
    for (const Caso& c : casos) {
        // Messages and delivered codes pile up, so both lists are emptied for each case; otherwise
        // the first case would still find the empty-list notice from above.
        b.msg.ditas.clear();
        entregues.clear();
        b.msg.respostas = {c.resposta};
        aceita = c.aceita;
        // Row 2 is PRATELEIRA B, code 7. Usa returns true only when the question is answered Yes
        // and the hook accepts.
        EXPECT_EQ(l.Usa(2), c.fecha) << c.nome;
        EXPECT_EQ(entregues, c.entregues) << c.nome;
        EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja utilizar essa localização?")}) << c.nome;
        EXPECT_EQ(b.msg.ditas[0].titulo, s("Pergunta")) << c.nome;
    }
    EXPECT_EQ(l.iCodLocalSel, 7);
}

TEST_F(LocEstq, TheWindowUsesTheSelectedRowAndClosesOnlyWhenTheOpenerTookIt)
{
    local(1, "BALCAO");
    local(2, "DEPOSITO");
    std::unique_ptr<QDialog> frm(Janelas::Cria(s("TFrmLocEstq"), *b.dm, nullptr));
    ASSERT_TRUE(frm);
    auto* janela = qobject_cast<TFrmLocEstq*>(frm.get());
    ASSERT_TRUE(janela);
    EXPECT_EQ(frm->windowTitle(), s("LOCALIZAÇÃO NO ESTOQUE"));
    // Set by property name, as an opener that knows only QDialog would do; the last check on
    // janela shows that the value reached the member.
    frm->setProperty("iCodEst", 55);
    EXPECT_EQ(frm->property("iCodLocalSel").toInt(), -1);
    int recusas = 1;
    // Refuses once, then accepts: the first call compares 1 <= 0 and leaves 0, the second compares
    // 0 <= 0 and returns true.
    janela->UsarNoProduto() = [&](int) { return recusas-- <= 0; };
    frm->show();
    auto* grade = frm->findChild<QTableView*>(s("GridLocal"));
    ASSERT_EQ(grade->model()->rowCount(), 2);
    // By description BALCAO is row 0 and DEPOSITO row 1, so the code expected at the end is 2.
    grade->selectRow(1);
    auto* usar = frm->findChild<QPushButton*>(s("BtnUsar"));
    EXPECT_EQ(usar->text(), s("Usar no produto"));
    // One answer for each click, since the question is asked again after a refusal.
    b.msg.respostas = {true, true};
    usar->click();
    EXPECT_TRUE(frm->isVisible()); // refused once by the record
    usar->click();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(frm->property("iCodLocalSel").toInt(), 2);
    EXPECT_EQ(janela->iCodEst, 55);

    // Without a hook (another opener) the pick alone closes it; the opener reads iCodLocalSel.
    std::unique_ptr<QDialog> outro(Janelas::Cria(s("TFrmLocEstq"), *b.dm, nullptr));
    outro->show();
    b.msg.respostas = {true};
    // No row is selected here by the test; the result 1 (BALCAO) shows that the window uses its
    // first row by default.
    outro->findChild<QPushButton*>(s("BtnUsar"))->click();
    EXPECT_EQ(outro->result(), QDialog::Accepted);
    EXPECT_EQ(outro->property("iCodLocalSel").toInt(), 1);
}

TEST_F(LocEstq, TheRegistersCallGivesBackTheLocationUsed)
{
    local(4, "GAVETA 1");
    int recebido = -1;
    // Plays the user while Escolhe is waiting: finds the visible picker among the top-level
    // windows and presses its button.
    const auto usa = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<TFrmLocEstq*>(w); d && d->isVisible()) {
                EXPECT_EQ(d->iCodEst, 12);
                d->findChild<QPushButton*>(s("BtnUsar"))->click();
                // After a No the picker stays open, and Escolhe would not return unless it were
                // closed here.
                if (d->isVisible())
                    d->reject();
            }
    };
    b.msg.respostas = {true};
    // Queued before the call, because Escolhe does not return until the picker closes; the timer
    // fires inside that wait.
    QTimer::singleShot(0, usa);
    EXPECT_EQ(TFrmLocEstq::Escolhe(*b.dm, nullptr, 12, [&](int cod) {
                  recebido = cod;
                  return true;
              }),
              4);
    EXPECT_EQ(recebido, 4);
    // Answered No, then closed: nothing used.
    b.msg.respostas = {false};
    QTimer::singleShot(0, usa);
    // The hook would accept any code, so -1 comes from the No alone.
    EXPECT_EQ(TFrmLocEstq::Escolhe(*b.dm, nullptr, 12, [](int) { return true; }), -1);
}

// The filter keeps the locations whose description starts with the text typed (no character of
// it a pattern) and moves to the list; Enter there uses the row; "Cadastro" opens the register
// of locations and lists again what it left.
TEST_F(LocEstq, TheFilterTheListsEnterAndTheRegister)
{
    local(1, "PRATELEIRA A");
    local(2, "PRATELEIRA B");
    local(3, "GAVETA 1");
    local(4, "GAVETA_2");
    std::unique_ptr<QDialog> frm(Janelas::Cria(s("TFrmLocEstq"), *b.dm, nullptr));
    auto* janela = qobject_cast<TFrmLocEstq*>(frm.get());
    ASSERT_TRUE(janela);
    frm->setProperty("bImportXml", true);
    EXPECT_TRUE(janela->bImportXml);
    frm->show();
    // A widget reports hasFocus only in the active window, so the focus checks below depend on
    // this.
    QApplication::setActiveWindow(frm.get());
    // "prat" finds both PRATELEIRA rows whatever the case. "GAVETA_" finds only code 4; as a
    // pattern its underscore would match the space of "GAVETA 1" too and give 2. The empty text
    // lists all 4 again.
    struct Caso {
        const char* digitado;
        int linhas;
    } casos[] = {{"prat", 2}, {"GAVETA_", 1}, {"GAVETA%", 0}, {"%", 0}, {"", 4}};
    for (const Caso& c : casos) {
        // A case with matches leaves the focus on the list, so it is brought back first; otherwise
        // a case without matches would find the list still focused.
        janela->EdtFiltro->setFocus();
        janela->EdtFiltro->clear();
        QTest::keyClicks(janela->EdtFiltro, s(c.digitado));
        QTest::keyClick(janela->EdtFiltro, Qt::Key_Return);
        EXPECT_EQ(janela->GridLocal->model()->rowCount(), c.linhas) << c.digitado;
        EXPECT_EQ(janela->GridLocal->hasFocus(), c.linhas > 0) << c.digitado;
    }
    EXPECT_EQ(janela->EdtFiltro->text(), QString());

    QTest::keyClicks(janela->EdtFiltro, s("GAV"));
    QTest::keyClick(janela->EdtFiltro, Qt::Key_Return);
    // The register, opened by its class name, gets a location; the list after it keeps the filter.
    bool abriu = false;
    // Prepared before the click that opens the register. The row is inserted while the register is
    // open and the register is then rejected, so the list has to be read again even without an
    // accepted result.
    QuandoAbrir<TFrmCadLocalizacao>([&](TFrmCadLocalizacao* d) {
        abriu = true;
        local(5, "GAVETA 3");
        d->reject();
    });
    janela->BtnCadastro->click();
    EXPECT_TRUE(abriu);
    // The filter GAV matched GAVETA 1 and GAVETA_2; the new GAVETA 3 makes three, while a lost
    // filter would show five.
    EXPECT_EQ(janela->GridLocal->model()->rowCount(), 3);

    janela->GridLocal->setFocus();
    janela->GridLocal->selectRow(2); // GAVETA 1, GAVETA 3, GAVETA_2
    b.msg.respostas = {true};
    QTest::keyClick(janela->GridLocal, Qt::Key_Return);
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(frm->property("iCodLocalSel").toInt(), 4);
}
