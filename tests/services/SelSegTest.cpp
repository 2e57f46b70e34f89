// The insurer picker: the list filtered by the start of or a part of the name or the CNPJ's
// digits, its notice on an empty list, the choice handed back, and "Cadastro" behind screen 73.
#include "services/FrmSelSeg.h"
#include "services/SelSeg.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The three insurers are chosen so that "PORTO" starts one name and stands inside another, which
// separates the two filter modes. They are inserted out of name order, so the expected lists also
// check the sorting.
class SelSeg : public ::testing::Test {
protected:
    TTesteBanco b;
    // Next key for a TAB_CAD_PER row, so that a test can add several rights without repeating one.
    int proximoDireito = 1;
    void SetUp() override
    {
        seguradora(1, "PORTO SEGURO", "61198164000160");
        seguradora(2, "ALIANCA DO BRASIL", "28196889000143");
        seguradora(3, "SEGUROS PORTO REAL", "11222333000181");
    }
    void seguradora(int cod, const char* nome, const char* cnpj)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_SEG (CM_COD_SEG, CM_NOM_SEG, CM_CNPJ) VALUES (?, ?, ?)"));
        q.addBindValue(cod);
        q.addBindValue(s(nome));
        q.addBindValue(s(cnpj));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // per is stored as given. For screen 73 the last test is refused with 1 and let in with 0, so
    // 0 is the value that grants.
    void direito(int usr, int tel, int per)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (?, ?, ?, ?)"));
        q.addBindValue(proximoDireito++);
        q.addBindValue(usr);
        q.addBindValue(tel);
        q.addBindValue(per);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    // Reads the names through the model in row order, so a comparison with the result checks order
    // as well as content.
    QStringList nomes(TSelSeg& sel)
    {
        QStringList r;
        for (int i = 0; i < sel.Linhas(); ++i)
            r << sel.Modelo().index(i, TSelSeg::ColNome).data().toString();
        return r;
    }
};

} // namespace

TEST_F(SelSeg, FiltersByTheStartOrAPartOfTheNameOrTheCNPJDigits)
{
    TSelSeg sel(*b.dm);
    // comeca true asks for the start of the name or the CNPJ, false for any part. "0001" occurs
    // inside all three CNPJs but starts none, so it must find nothing; "000143" is found only as a
    // part. An empty or blank text lists everybody, and "porto" shows that case does not matter.
    struct Caso {
        const char* texto;
        bool comeca;
        QStringList esperado;
    } casos[] = {
        {"", true, {s("ALIANCA DO BRASIL"), s("PORTO SEGURO"), s("SEGUROS PORTO REAL")}},
        {"  ", false, {s("ALIANCA DO BRASIL"), s("PORTO SEGURO"), s("SEGUROS PORTO REAL")}},
        {"porto", true, {s("PORTO SEGURO")}},
        {"PORTO", false, {s("PORTO SEGURO"), s("SEGUROS PORTO REAL")}},
        {"611981", true, {s("PORTO SEGURO")}},
        {"0001", true, {}},
        {"000143", false, {s("ALIANCA DO BRASIL")}},
        {"P%REAL", false, {s("SEGUROS PORTO REAL")}}, // the user's own wildcard
        {"' OR 1=1 --", false, {}},
    };
    for (const Caso& c : casos) {
        // Notices pile up in b.msg, so they are cleared before each filter to compare just the one
        // it gives.
        b.msg.ditas.clear();
        sel.Filtra(s(c.texto), c.comeca);
        EXPECT_EQ(nomes(sel), c.esperado) << c.texto;
        EXPECT_EQ(b.msg.Textos(), c.esperado.isEmpty() ? QStringList{s("Não foi encontrado nenhuma seguradora.")} : QStringList{})
            << c.texto;
    }
    // "SEG" as a part leaves two rows, PORTO SEGURO and SEGUROS PORTO REAL. Row 5 is outside the
    // list: it is refused and leaves no choice. Row 1 is the second name, code 3.
    sel.Filtra(s("SEG"), false);
    EXPECT_FALSE(sel.Seleciona(5));
    EXPECT_FALSE(sel.Escolha());
    ASSERT_TRUE(sel.Seleciona(1));
    EXPECT_EQ(sel.Escolha(), 3);
}

TEST_F(SelSeg, TheWindowFiltersAtEveryKeyAndChoosesWithEnter)
{
    std::unique_ptr<QDialog> frm(Janelas::Cria(s("TFrmSelSeg"), *b.dm, nullptr));
    ASSERT_TRUE(frm);
    EXPECT_EQ(frm->windowTitle(), s("SELECIONE A SEGURADORA"));
    frm->show();
    auto* edt = frm->findChild<QLineEdit*>(s("EdtPesq"));
    auto* grade = frm->findChild<QTableView*>(s("DbGridFornec"));
    ASSERT_TRUE(edt && grade);
    EXPECT_EQ(grade->model()->rowCount(), 3);
    EXPECT_TRUE(frm->findChild<QPushButton*>(s("BitBtn2"))->isVisible());
    // Lower case typed, upper case shown. The text is filtered after each key, and the single
    // notice below belongs to the third one.
    QTest::keyClicks(edt, s("pox"));
    // "P" and "PO" match; "POX" does not, and says so.
    EXPECT_EQ(edt->text(), s("POX"));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Não foi encontrado nenhuma seguradora.")});
    // Back to "PO", which only PORTO SEGURO starts with.
    QTest::keyClick(edt, Qt::Key_Backspace);
    EXPECT_EQ(grade->model()->rowCount(), 1);
    // Changing the mode filters again at once with the text already typed; "PO" as a part also
    // finds SEGUROS PORTO REAL.
    frm->findChild<QRadioButton*>(s("RadTem"))->click();
    EXPECT_EQ(grade->model()->rowCount(), 2);
    // The second row is SEGUROS PORTO REAL, so Enter on the grid must hand back 3.
    grade->setCurrentIndex(grade->model()->index(1, 0));
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(frm->property(Janelas::kPropriedadeEscolha).toInt(), 3);

    // Opened from the register: no "Cadastro".
    std::unique_ptr<QDialog> outro(Janelas::Cria(s("TFrmSelSeg"), *b.dm, nullptr));
    // Set after the window is created and before it is shown, so the window cannot rely on reading
    // it in its constructor.
    outro->setProperty("bOcultaCadastro", true);
    outro->show();
    EXPECT_FALSE(outro->findChild<QPushButton*>(s("BitBtn2"))->isVisible());
}

TEST_F(SelSeg, CadastroOpensTheRegisterOnlyForAUserWithScreen73)
{
    // Declared before the two registrations, so it is destroyed after them.
    Janelas::TEscopo escopo; // the register is a stand-in here
    int abertos = 0;
    Janelas::TRegistro cadastro(s("TFrmCadSeg"), [&](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        // The zero timer waits for an event loop, which runs while the picker has the register
        // open. It then adds an insurer and accepts, so the click returns without a user. With d
        // as context, the timer does nothing if the dialog is gone.
        QTimer::singleShot(0, d, [this, d, &abertos, &p] {
            ++abertos;
            // Also holds when the property was not set at all, since toInt() on an invalid value
            // gives 0.
            EXPECT_EQ(d->property("iCodSelSeg").toInt(), 0);
            seguradora(4, "PORTO NOVA", "");
            Q_UNUSED(p);
            d->accept();
        });
        return d;
    });
    Janelas::TRegistro picker(s("TFrmSelSeg"),
                              [](TDMPrincipal& p, QWidget* pai) -> QDialog* { return new TFrmSelSeg(p, pai); });
    // The rights are looked up for the logged user, so this code must be the same as in the rows
    // added below.
    b.dm->iCodLogado = 5;
    direito(5, 73, 1);
    direito(5, 56, 1);
    std::unique_ptr<QDialog> frm(Janelas::Cria(s("TFrmSelSeg"), *b.dm, nullptr));
    frm->show();
    auto* edt = frm->findChild<QLineEdit*>(s("EdtPesq"));
    edt->setText(s("PORTO"));
    auto* cad = frm->findChild<QPushButton*>(s("BitBtn2"));

    // Without the right, nobody identifies: refused.
    b.msg.ditas.clear();
    cad->click();
    EXPECT_EQ(abertos, 0);
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 73);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Usuário selecionado sem permissão.")});

    // With it (and screen 56 not asking for identification): the register, then the list again.
    b.Sql(s("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_TEL = 73"));
    b.msg.ditas.clear();
    cad->click();
    EXPECT_EQ(abertos, 1);
    // Still the one request from the refused click, so this time nobody was asked to identify.
    EXPECT_EQ(b.msg.pedidosID.size(), 1);
    auto* grade = frm->findChild<QTableView*>(s("DbGridFornec"));
    // The text "PORTO" is still in force after the register closes, so the new insurer joins PORTO
    // SEGURO and the list shows two rows, not all four.
    EXPECT_EQ(grade->model()->rowCount(), 2);
    EXPECT_EQ(grade->model()->index(0, 0).data().toString(), s("PORTO NOVA"));
}
