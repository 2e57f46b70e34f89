// The budget and order search: open budgets of registered customers only (never a walk-in's), or
// orders not cancelled; the number and the exact plate as bound filters; newest first; a number
// that is not one leaves the list empty; the window hands the chosen key back in iCodOS.
#include "services/FrmPesqOS.h"
#include "services/PesqOS.h"
#include "context/Janelas.h"
#include "ui/ModeloConsulta.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks the search twice over one seeded register: first by calling TPesqOS directly, then by
// driving the window with keys, clicks and signals. SetUp stores the same nine documents before
// each test, so the expected keys in both tests refer to those rows. The first test reads keys
// through chaves; the second counts model rows and reads back iCodOS and the dialog result.
class PesqOS : public ::testing::Test {
protected:
    TTesteBanco b;

    // A null tipOrc or status is stored as SQL NULL, not as empty text. ASSERT_TRUE leaves only
    // this helper, so after a failed insert SetUp still goes on to the next document.
    void documento(int cod, const char* tip, const char* tipOrc, const char* status, int num, const char* placa,
                   const QDate& entrada)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_STA_TUS, CM_NUM_OS, CM_PLC_VEC, CM_DAT_ENT, "
                    "CM_NOM_CLI, CM_VEC) VALUES (?, ?, ?, ?, ?, ?, ?, 'CLIENTE', 'GOL')"));
        // The placeholders are positional: these seven calls must keep the order of the column
        // list. Customer and vehicle are literals in the statement and take no value here.
        q.addBindValue(cod);
        q.addBindValue(s(tip));
        q.addBindValue(tipOrc ? QVariant(s(tipOrc)) : QVariant(QMetaType(QMetaType::QString)));
        q.addBindValue(status ? QVariant(s(status)) : QVariant(QMetaType(QMetaType::QString)));
        q.addBindValue(num);
        q.addBindValue(s(placa));
        q.addBindValue(entrada);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    void SetUp() override
    {
        // Dates rise with the key, so "newest first" reads as descending keys in the expected
        // lists.
        const QDate d(2026, 3, 1);
        documento(1, "OC", "CLI", "EM ABERTO", 15, "ABC1234", d);
        // Differs from document 1 by one trailing letter, so a plate matched by its beginning
        // would wrongly bring it in.
        documento(2, "OC", "CLI", "EM ABERTO", 15, "ABC1234X", d.addDays(1));
        documento(3, "OC", "AVU", "EM ABERTO", 15, "ABC1234", d.addDays(2)); // walk-in customer
        documento(4, "OC", "CLI", "APROVADO", 15, "ABC1234", d.addDays(3));
        documento(5, "OC", "CLI", "EM ABERTO", 16, "ABC1234", d.addDays(4));
        documento(6, "OS", nullptr, "EM ABERTO", 15, "ABC1234", d.addDays(5));
        documento(7, "OS", nullptr, "CANCELADA", 17, "XYZ9876", d.addDays(6));
        documento(8, "OS", nullptr, "QUITADA", 18, "XYZ9876", d.addDays(7));
        // In SQL a NULL status compared with 'CANCELADA' is neither equal nor different, so a bare
        // inequality would drop this order. It is expected in the list.
        documento(9, "OS", nullptr, nullptr, 19, "abc1234", d.addDays(8));
    }
    // A refused search and one that finds nothing both give an empty list; ok tells them apart.
    QList<int> chaves(bool bOrcamento, const char* numero, const char* placa, bool* ok = nullptr)
    {
        QSqlQuery q;
        const bool r = TPesqOS(*b.dm).Pesquisa(bOrcamento, s(numero), s(placa), q);
        if (ok)
            *ok = r;
        QList<int> lista;
        // Testing r first keeps the query from being read when the search returned false.
        while (r && q.next())
            lista << q.value(TPesqOS::ColCodOS).toInt();
        return lista;
    }
};

TEST_F(PesqOS, BudgetsOrOrdersByNumberAndExactPlate)
{
    // Number 15 with plate ABC1234 leaves only key 1: 2 has another plate, 3 is a walk-in's, 4 is
    // approved, 5 has number 16, and 6 to 9 are orders.
    struct Caso {
        const char* nome;
        bool bOrcamento;
        const char* numero;
        const char* placa;
        QList<int> esperado;
    } casos[] = {
        {"open customer budgets, newest first", true, "", "", {5, 2, 1}},
        {"number 15 and plate ABC1234", true, "15", "ABC1234", {1}},
        {"number with blanks around", true, " 15 ", "", {2, 1}},
        {"plate alone, exactly", true, "", "ABC1234", {5, 1}},
        {"plate part does not match", true, "", "ABC", {}},
        {"a plate with a wildcard is plain text", true, "", "ABC%", {}},
        {"orders not cancelled", false, "", "", {9, 8, 6}},
        {"order by number", false, "18", "", {8}},
        {"order by plate, case as typed", false, "", "ABC1234", {6}},
        {"cancelled order by number", false, "17", "", {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(chaves(c.bOrcamento, c.numero, c.placa), c.esperado) << c.nome;

    // Starts true, so the false expected below can only come from the search.
    bool ok = true;
    EXPECT_TRUE(chaves(true, "1A", "", &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST_F(PesqOS, WindowListsFiltersOnEnterAndHandsTheKeyBack)
{
    // iCodOS goes in as -1, so a later -1 shows that no key was chosen.
    auto frm = Janelas::CriaModal(s("TFrmPesqOS"), *b.dm, nullptr, {{"bOrcamento", true}, {"iCodOS", -1}});
    ASSERT_TRUE(frm);
    EXPECT_EQ(frm->windowTitle(), s("PESQUISAR ORÇAMENTO"));
    frm->show();
    auto* grade = frm->findChild<QTableView*>(s("DBGrid1"));
    auto* modelo = frm->findChild<TModeloConsulta*>(s("QryOS"));
    auto* numero = frm->findChild<QLineEdit*>(s("EdtNumero"));
    auto* placa = frm->findChild<QLineEdit*>(s("EdtPlaca"));
    ASSERT_TRUE(grade && modelo && numero && placa);
    EXPECT_EQ(modelo->rowCount(), 3);
    EXPECT_TRUE(grade->isColumnHidden(TPesqOS::ColCodOS));
    QStringList titulos;
    for (int c = 1; c < modelo->columnCount(); ++c)
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{s("Número"), s("Data"), s("Cliente"), s("Veículo"), s("Placa")}));

    // Typed in upper case; Enter rebuilds the list.
    placa->setFocus();
    // Sent as key presses, so the text passes through the field's own input handling. The plate
    // then matches budgets 5 and 1.
    QTest::keyClicks(placa, s("abc1234"));
    EXPECT_EQ(placa->text(), s("ABC1234"));
    QTest::keyClick(placa, Qt::Key_Return);
    EXPECT_EQ(modelo->rowCount(), 2);
    numero->setText(s("15"));
    QTest::keyClick(numero, Qt::Key_Return);
    ASSERT_EQ(modelo->rowCount(), 1);
    EXPECT_EQ(modelo->record(0).value(TPesqOS::ColCodOS).toInt(), 1);

    // Not a number: the list is empty and nothing is said.
    numero->setText(s("1,5"));
    QTest::keyClick(numero, Qt::Key_Return);
    EXPECT_EQ(modelo->rowCount(), 0);
    // With no row to pick, the button must neither close the window nor change the key.
    frm->findChild<QPushButton*>(s("BtnSelecionar"))->click();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(frm->property("iCodOS").toInt(), -1);
    EXPECT_TRUE(b.msg.ditas.isEmpty());

    // The plate is still filled in, so clearing the number brings back 5 and 1, with 5 in row 0.
    numero->clear();
    QTest::keyClick(numero, Qt::Key_Return);
    ASSERT_EQ(modelo->rowCount(), 2);
    grade->selectRow(0);
    frm->findChild<QPushButton*>(s("BtnSelecionar"))->click();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    EXPECT_EQ(frm->property("iCodOS").toInt(), 5);

    // Orders, picked by a double click; closing otherwise is a cancel.
    TFrmPesqOS ordens(*b.dm);
    ordens.show();
    auto* gradeOrdens = ordens.findChild<QTableView*>(s("DBGrid1"));
    ASSERT_EQ(gradeOrdens->model()->rowCount(), 3);
    const QModelIndex segunda = gradeOrdens->model()->index(1, 1);
    gradeOrdens->setCurrentIndex(segunda);
    emit gradeOrdens->doubleClicked(segunda);
    EXPECT_EQ(ordens.iCodOS, 8);
    EXPECT_EQ(ordens.result(), QDialog::Accepted);

    TFrmPesqOS fechada(*b.dm);
    fechada.show();
    fechada.close();
    EXPECT_EQ(fechada.result(), QDialog::Rejected);
    EXPECT_EQ(fechada.iCodOS, -1);
}

} // namespace
