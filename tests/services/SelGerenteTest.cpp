// The manager picker: only employees still employed and marked as manager are listed or chosen,
// by code (Enter or leaving the field) or by nickname, with its notices; the first of two equal
// nicknames; the document windows' check that there is a manager at all.
#include "services/FrmSelGerente.h"
#include "services/SelGerente.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One text covers four refusals by code: a dismissed manager, an employee marked "N", one with no
// mark and a code that does not exist. The tests therefore tell these cases apart by the employee
// used, not by the notice.
const QString kNaoEncontrado =
    s("Código digitado não foi encontrado ou não é um código de funcionário marcado como gerente.");
// Expected from the choice by nickname when some text was given but matches no listed manager; an
// empty nickname has its own notice.
const QString kNaoConsta = s("Gerente informado não consta no cadastro de profissionais. Selecione novamente.");

// Every test starts from the same six employees, of whom only 9, 4 and 5 can be chosen. The
// notices are collected in b.msg instead of waiting for a user, and each step drains them through
// ditas(), so a notice too many shows up as well as a missing one.
class SelGerente : public ::testing::Test {
protected:
    TTesteBanco b;

    // A null gerente stores SQL NULL, which is a different case from "N": employee 8 has no mark,
    // employee 7 has a negative one.
    void funcionario(int cod, const char* apelido, const char* gerente, bool demitido = false)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_DAT_DEM, CM_GER_ENT) VALUES (?, ?, ?, ?, ?)"));
        q.addBindValue(cod);
        q.addBindValue(s(apelido) + s(" DA SILVA"));
        q.addBindValue(s(apelido));
        // The null QVariant keeps its date type, so the parameter is bound as NULL and the
        // employee counts as still employed.
        q.addBindValue(demitido ? QVariant(QDate(2025, 3, 1)) : QVariant(QMetaType(QMetaType::QDate)));
        q.addBindValue(gerente ? QVariant(s(gerente)) : QVariant(QMetaType(QMetaType::QString)));
        // ASSERT_TRUE returns only from this helper, but a fatal failure recorded during SetUp
        // keeps the test body from running on incomplete data.
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void SetUp() override
    {
        // Code 9 goes in before 4 on purpose: a list left in insertion order would give 9 for
        // "ZECA", and the tests expect 4.
        funcionario(9, "ZECA", "S");
        funcionario(4, "ZECA", "S"); // same nickname, lower code
        funcionario(5, "ANA", "S");
        funcionario(6, "BETO", "S", true); // dismissed
        funcionario(7, "CAIO", "N");
        funcionario(8, "DUDA", nullptr);
    }
    // Reading also empties the record, so a second call without a new notice returns an empty
    // list. Call it once per step and keep the result if it is needed twice.
    QStringList ditas()
    {
        QStringList r = b.msg.Textos();
        b.msg.ditas.clear();
        return r;
    }
};

TEST_F(SelGerente, OnlyActiveManagersAreListedAndChosen)
{
    TSelGerente g(*b.dm);
    QList<int> codigos;
    for (const auto& m : g.Gerentes())
        codigos << m.iCodigo;
    // Nickname order first, then code: ANA (5), and the two ZECA as 4 and 9.
    EXPECT_EQ(codigos, (QList<int>{5, 4, 9}));

    using R = TSelGerente::TResultado;
    // An escolhido of -1 means that nothing is chosen; an empty aviso means that no notice may
    // appear.
    struct Caso {
        const char* texto;
        R esperado;
        int escolhido;
        QString aviso;
    } casos[] = {
        {"", R::Vazio, -1, {}},
        {"   ", R::Vazio, -1, {}},
        {"12a", R::NaoNumerico, -1, s("Digite apenas números")},
        {"1,5", R::NaoNumerico, -1, s("Digite apenas números")},
        {"6", R::NaoEncontrado, -1, kNaoEncontrado}, // dismissed
        {"7", R::NaoEncontrado, -1, kNaoEncontrado}, // not a manager
        {"8", R::NaoEncontrado, -1, kNaoEncontrado}, // no mark at all
        {"99", R::NaoEncontrado, -1, kNaoEncontrado},
        {" 5 ", R::Selecionado, 5, {}},
        {"9", R::Selecionado, 9, {}},
    };
    for (const Caso& c : casos) {
        // Each case after a choice: a refusal leaves none behind.
        ASSERT_EQ(g.PorCodigo(s("5")), R::Selecionado);
        EXPECT_EQ(g.PorCodigo(s(c.texto)), c.esperado) << c.texto;
        EXPECT_EQ(g.Escolhido(), c.escolhido) << c.texto;
        // This also drains the notices for the next round. The preliminary choice of 5 must be
        // silent too, or its notice would be found here.
        EXPECT_EQ(ditas(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso}) << c.texto;
    }

    struct CasoApelido {
        const char* apelido;
        bool ok;
        int escolhido;
        QString aviso;
    } apelidos[] = {
        {"", false, -1, s("Necessário selecionar um gerente.")},
        {"BETO", false, -1, kNaoConsta},
        {"CAIO", false, -1, kNaoConsta},
        {"ZE", false, -1, kNaoConsta}, // no partial match
        {"ANA", true, 5, {}},
        {"ZECA", true, 4, {}}, // two managers alike: the first by code
    };
    for (const CasoApelido& c : apelidos) {
        // Code 9 is the expected result of no case below, so a choice left over from here cannot
        // pass for a right answer: ANA must replace it with 5, ZECA with 4, and a refusal with -1.
        ASSERT_EQ(g.PorCodigo(s("9")), R::Selecionado);
        EXPECT_EQ(g.PorApelido(s(c.apelido)), c.ok) << c.apelido;
        EXPECT_EQ(g.Escolhido(), c.escolhido) << c.apelido;
        EXPECT_EQ(ditas(), c.aviso.isEmpty() ? QStringList() : QStringList{c.aviso}) << c.apelido;
    }

    EXPECT_TRUE(g.VerificaGerentes());
    // Employee 6 is dismissed and keeps the "S", so the check fails unless dismissed managers are
    // left out. The same g is asked again, which shows that the answer follows the table and not a
    // list read at construction.
    b.Sql(s("UPDATE TAB_CAD_FUN SET CM_GER_ENT = 'N' WHERE CM_DAT_DEM IS NULL"));
    EXPECT_FALSE(g.VerificaGerentes());
    EXPECT_EQ(ditas(), QStringList{s("Nenhum funcionário cadastrado como gerente. Cadastre o gerente na janela: "
                                     "PROFISSIONAIS>CADASTRO.")});
}

TEST_F(SelGerente, WindowByCodeEnterClosesAtOnceAndRefusalsKeepItOpen)
{
    auto frm = Janelas::CriaModal(s("TFrmSelGerente"), *b.dm, nullptr);
    ASSERT_TRUE(frm);
    EXPECT_EQ(frm->windowTitle(), s("SELECIONAR GERENTE"));
    frm->show();
    // The steps below depend on keyboard focus entering and leaving fields, and hasFocus() is true
    // only in the active window, hence the wait.
    QApplication::setActiveWindow(frm.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    auto* codigo = frm->findChild<QLineEdit*>(s("EdtCodigo"));
    auto* combo = frm->findChild<QComboBox*>(s("CmbGerente"));
    ASSERT_TRUE(codigo && combo);
    // Both ZECA have their own entry, so three items stand for two different nicknames.
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(0), s("ANA"));

    // Not a number: the text stays, selected, for correction.
    codigo->setFocus();
    QTest::keyClicks(codigo, s("X1"));
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(ditas(), QStringList{s("Digite apenas números")});
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(codigo->text(), s("X1"));
    EXPECT_EQ(codigo->selectedText(), s("X1"));

    // A dismissed manager's code: refused on Enter with the text kept; on leaving, cleared.
    codigo->setText(s("6"));
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_EQ(ditas(), QStringList{kNaoEncontrado});
    EXPECT_EQ(codigo->text(), s("6"));
    ASSERT_TRUE(codigo->hasFocus());
    // Leaving the field tries the same code a second time and repeats the notice. The refusal then
    // empties the field and brings the focus back, so the combo does not keep it.
    combo->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ditas(), QStringList{kNaoEncontrado});
    EXPECT_EQ(codigo->text(), QString());
    EXPECT_TRUE(codigo->hasFocus());
    // Leaving the emptied field is no new attempt.
    combo->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ditas().isEmpty());
    // After all these refusals the property must still be unset, since a caller reads the choice
    // from it.
    EXPECT_FALSE(frm->property(Janelas::kPropriedadeEscolha).isValid());

    // A manager's code and Enter: chosen and closed, no "Confirma" needed.
    codigo->setText(s("5"));
    QTest::keyClick(codigo, Qt::Key_Return);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(frm->property(Janelas::kPropriedadeEscolha), QVariant(5));
    EXPECT_TRUE(ditas().isEmpty());
}

TEST_F(SelGerente, WindowByNicknameAndEsc)
{
    // Here the window is built directly, so the choice can be read through Escolha() instead of
    // the property.
    TFrmSelGerente frm(*b.dm);
    frm.show();
    auto* combo = frm.findChild<QComboBox*>(s("CmbGerente"));
    auto* confirma = frm.findChild<QPushButton*>(s("BtnConfirma"));
    auto* codigo = frm.findChild<QLineEdit*>(s("EdtCodigo"));

    confirma->click();
    EXPECT_EQ(ditas(), QStringList{s("Necessário selecionar um gerente.")});
    EXPECT_TRUE(frm.isVisible());

    // Setting the text from code does not move the focus, so 12 is never tried as a code. The only
    // notice expected is the one for BETO, and the refusal clears both fields.
    codigo->setText(s("12"));
    combo->setEditText(s("BETO"));
    confirma->click();
    EXPECT_EQ(ditas(), QStringList{kNaoConsta});
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(combo->currentText(), QString());
    EXPECT_EQ(codigo->text(), QString());

    // findText returns the first match, which is the ZECA with code 4.
    combo->setCurrentIndex(combo->findText(s("ZECA")));
    confirma->click();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(frm.Escolha(), QVariant(4));

    // Esc chooses nothing, even with a code typed and not confirmed.
    TFrmSelGerente outra(*b.dm);
    outra.show();
    QApplication::setActiveWindow(&outra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    auto* codigoOutra = outra.findChild<QLineEdit*>(s("EdtCodigo"));
    codigoOutra->setFocus();
    // 5 is a valid manager's code, so if Esc confirmed the field on its way out, the window would
    // be accepted with a choice.
    codigoOutra->setText(s("5"));
    QTest::keyClick(codigoOutra, Qt::Key_Escape);
    EXPECT_FALSE(outra.isVisible());
    EXPECT_EQ(outra.result(), QDialog::Rejected);
    EXPECT_FALSE(outra.Escolha().isValid());
    EXPECT_TRUE(ditas().isEmpty());
}

} // namespace
