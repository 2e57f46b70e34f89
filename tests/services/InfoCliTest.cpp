// The customer's phones window: the phones under their mask, the other numbers as stored, the
// operators (nothing for one not in the list), and an empty window for a customer without phones.
#include "services/FrmInfoCli.h"
#include "services/InfoCli.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// Ten digits are shown as 2-4-4 and eleven as 2-5-4 whatever punctuation was stored: "(11)
// 3456-7890" loses its space and gives the same text as "1134567890". The eight-digit and
// twelve-digit texts come back unchanged, and a text of blanks alone becomes empty.
TEST(InfoCli, PhoneMask)
{
    struct Caso {
        const char* guardado;
        const char* mostrado;
    } casos[] = {
        {"1134567890", "(11)3456-7890"},
        {"(11) 3456-7890", "(11)3456-7890"},
        {"(11)3456-7890", "(11)3456-7890"},
        {"11987654321", "(11)98765-4321"},
        {"(11) 98765-4321", "(11)98765-4321"},
        {"34567890", "34567890"},       // no area code: as stored
        {"+55 11 3456-7890", "+55 11 3456-7890"}, // a country code: as stored, no digit hidden
        {"", ""},
        {"  ", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TInfoCli::MascaraTelefone(s(c.guardado)), s(c.mostrado)) << c.guardado;
}

class InfoCliJanela : public ::testing::Test {
protected:
    TTesteBanco b;

    // fones holds exactly ten values in the order of the columns after the name: two phones,
    // radio, first cell and its operator, second cell and its operator, commercial, extension,
    // fax. The statement has twelve placeholders, so a shorter or longer list does not match it.
    // The ASSERT leaves only this helper; the calling test goes on after a failed insert.
    void cliente(int cod, const QVariantList& fones)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_TEL1_CLI, CM_TEL2_CLI, CM_RAD_CLI, CM_TC1_CLI, "
                    "CM_OPE_CEL1, CM_TC2_CLI, CM_OPE_CEL2, CM_TCM_CLI, CM_RML_CLI, CM_FAX_CLI) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(cod);
        q.addBindValue(s("CLIENTE %1").arg(cod)); // a name of its own: the register lets none repeat without a document
        // A null value is bound as a null of string type, so the column gets NULL rather than an
        // empty text.
        for (const QVariant& v : fones)
            q.addBindValue(v.isNull() ? QVariant(QMetaType(QMetaType::QString)) : v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    QString texto(QDialog& frm, const char* nome) { return frm.findChild<QLineEdit*>(s(nome))->text(); }
    QString operadora(QDialog& frm, const char* nome) { return frm.findChild<QComboBox*>(s(nome))->currentText(); }
};

TEST_F(InfoCliJanela, ShowsThePhonesReadOnly)
{
    // The sixth value has ten digits, so it is masked like a landline, "(11)9123-4567", although
    // it is a cell number. The seventh names an operator that the combo does not offer.
    cliente(30, {s("1134567890"), s("(11) 2222-3333"), s("55*12*3456"), s("11987654321"), s("Vivo"), s("1191234567"),
                 s("Operadora X"), s("1140041234"), s("215"), s("1140049999")});
    auto frm = Janelas::CriaModal(s("TFrmInfoCli"), *b.dm, nullptr, {{"iCodCli", 30}});
    ASSERT_TRUE(frm);
    EXPECT_EQ(frm->windowTitle(), s("TELEFONES DO CLIENTE"));
    frm->show();
    EXPECT_EQ(texto(*frm, "EdtTel1"), s("(11)3456-7890"));
    EXPECT_EQ(texto(*frm, "EdtTel2"), s("(11)2222-3333"));
    EXPECT_EQ(texto(*frm, "EdtRadio"), s("55*12*3456"));
    EXPECT_EQ(texto(*frm, "EdtCel1"), s("(11)98765-4321"));
    EXPECT_EQ(texto(*frm, "EdtCel2"), s("(11)9123-4567"));
    EXPECT_EQ(texto(*frm, "EdtComercial"), s("(11)4004-1234"));
    EXPECT_EQ(texto(*frm, "EdtRamal"), s("215"));
    EXPECT_EQ(texto(*frm, "EdtFax"), s("1140049999")); // the fax has no mask
    EXPECT_EQ(operadora(*frm, "CmbOpeCel1"), s("Vivo"));
    EXPECT_EQ(operadora(*frm, "CmbOpeCel2"), QString()); // not among the operators
    auto* combo = frm->findChild<QComboBox*>(s("CmbOpeCel1"));
    EXPECT_EQ(combo->count(), 10);
    EXPECT_EQ(combo->itemText(1), s("Amazonia Celular"));
    EXPECT_FALSE(combo->isEnabled());
    for (const char* nome : {"EdtTel1", "EdtTel2", "EdtRadio", "EdtCel1", "EdtCel2", "EdtComercial", "EdtRamal", "EdtFax"})
        EXPECT_TRUE(frm->findChild<QLineEdit*>(s(nome))->isReadOnly()) << nome;
    frm->findChild<QPushButton*>(s("BtnOk"))->click();
    EXPECT_EQ(frm->result(), QDialog::Accepted);

    // A customer without phones, and one that does not exist: empty.
    cliente(31, {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                 QVariant()});
    // Customer 31 has a row with its phones and operators NULL, and 999 has no row at all; both
    // must give the same blank fields. The key is set before show, as the window is built directly
    // here and gets no parameter map.
    for (int cod : {31, 999}) {
        TFrmInfoCli vazio(*b.dm);
        vazio.iCodCli = cod;
        vazio.show();
        for (const char* nome : {"EdtTel1", "EdtTel2", "EdtRadio", "EdtCel1", "EdtCel2", "EdtComercial", "EdtRamal", "EdtFax"})
            EXPECT_EQ(texto(vazio, nome), QString()) << cod << nome;
        EXPECT_EQ(operadora(vazio, "CmbOpeCel1"), QString()) << cod;
        EXPECT_EQ(operadora(vazio, "CmbOpeCel2"), QString()) << cod;
    }
    // Neither the missing customer nor the unknown operator may raise a message.
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

} // namespace
