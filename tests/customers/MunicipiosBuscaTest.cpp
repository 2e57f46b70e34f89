// Municipalities (the seeded table, DevolveCodMunIBGE and the picker) and the customer finder with
// filters (its searches and its CSV and PDF of the list).
#include "customers/FrmSelMunicipio.h"
#include "customers/SelMunicipio.h"
#include "support/Ambiente.h"

#include <QComboBox>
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
    static TTesteBanco* b;
    static void SetUpTestSuite() { b = new TTesteBanco; }
    static void TearDownTestSuite()
    {
        delete b;
        b = nullptr;
    }
    void SetUp() override { b->msg.ditas.clear(); }
};
TTesteBanco* Municipios::b = nullptr;

TEST_F(Municipios, EveryMunicipalityOfTheIbgeListIsSeededOnceWithItsState)
{
    // The IBGE list holds 5,571 municipalities since Boa Esperança do Norte (MT) was installed.
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_MUN_CIP")).toInt(), 5571);
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(DISTINCT CM_COD_IBGE) FROM TAB_MUN_CIP")).toInt(), 5571);
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(DISTINCT CM_UF) FROM TAB_MUN_CIP")).toInt(), 27);
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT CM_MUN_CIP || '|' || CM_MUN_LMP || '|' || CM_UF || '|' || CM_EST_ADO "
                                      "FROM TAB_MUN_CIP WHERE CM_COD_IBGE = '3550308'"))
                  .toString(),
              QStringLiteral("São Paulo|SAO PAULO|SP|São Paulo"));
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT CM_MUN_LMP FROM TAB_MUN_CIP WHERE CM_COD_IBGE = '1100015'")).toString(),
              QStringLiteral("ALTA FLORESTA D'OESTE"));
    // No padded texts from the seeding.
    EXPECT_EQ(b->Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_MUN_CIP WHERE CM_UF <> TRIM(CM_UF) OR "
                                      "CHAR_LENGTH(CM_MUN_CIP) <> CHAR_LENGTH(TRIM(CM_MUN_CIP))"))
                  .toInt(),
              0);
}

struct CasoIBGE {
    const char* cidade;
    const char* uf;
    bool achou;
    const char* nome;
    const char* ibge;
};

class MunicipiosIBGE : public Municipios, public ::testing::WithParamInterface<CasoIBGE> {};

TEST_P(MunicipiosIBGE, DevolveCodMunIBGEFindsTheFirstOfTheStateContainingTheCity)
{
    const auto c = GetParam();
    b->dm->sMunSel = QStringLiteral("ANTES");
    b->dm->sCodMunSel = QStringLiteral("0");
    EXPECT_EQ(b->dm->DevolveCodMunIBGE(QString::fromUtf8(c.cidade), QString::fromUtf8(c.uf)), c.achou);
    EXPECT_EQ(b->dm->sMunSel, QString::fromUtf8(c.nome));
    EXPECT_EQ(b->dm->sCodMunSel, QString::fromUtf8(c.ibge));
}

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
    EXPECT_EQ(TSelMunicipio::UFDaPesquisa(QString(), QString()), QStringLiteral("SP"));
    EXPECT_EQ(TSelMunicipio::UFDaPesquisa(QStringLiteral(" "), QStringLiteral("MG")), QStringLiteral("MG"));
    EXPECT_EQ(TSelMunicipio::UFDaPesquisa(QStringLiteral("RJ "), QStringLiteral("MG")), QStringLiteral("RJ"));
    EXPECT_EQ(TSelMunicipio::UFs().size(), 27);

    EXPECT_EQ(s.Pesquisa(QStringLiteral("SP"), QString(), QString()).size(), 645);
    const auto porNome = s.Pesquisa(QStringLiteral("SP"), QString(), QStringLiteral("SAO PAULO"));
    ASSERT_FALSE(porNome.isEmpty());
    EXPECT_EQ(porNome[0].nome, QStringLiteral("São Paulo"));
    EXPECT_EQ(s.Pesquisa(QStringLiteral("SP"), QString(), QStringLiteral("SÃO PAULO")).size(), porNome.size());
    const auto porCodigo = s.Pesquisa(QStringLiteral("SP"), QStringLiteral("3550"), QStringLiteral("IGNORADA"));
    ASSERT_FALSE(porCodigo.isEmpty());
    for (const auto& m : porCodigo) {
        EXPECT_TRUE(m.ibge.contains(QStringLiteral("3550")));
        EXPECT_EQ(m.uf, QStringLiteral("SP"));
    }
    EXPECT_TRUE(std::is_sorted(porCodigo.begin(), porCodigo.end(),
                               [](const auto& x, const auto& y) { return x.ibge < y.ibge; }));
    EXPECT_TRUE(s.Pesquisa(QStringLiteral("XX"), QString(), QString()).isEmpty());
    EXPECT_TRUE(s.Pesquisa(QStringLiteral("SP"), QString(), QStringLiteral("' OR ''='")).isEmpty());
}

TEST_F(Municipios, PickerWindowListsSaoPauloWithoutAStateAndHandsTheChoiceBack)
{
    b->dm->sUFSel = b->dm->sMunSel = b->dm->sCodMunSel = QString();
    TFrmSelMunicipio frm(*b->dm);
    frm.show();
    auto* grade = frm.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    auto* uf = frm.findChild<QComboBox*>(QStringLiteral("CmbUF"));
    auto* pesq = frm.findChild<QLineEdit*>(QStringLiteral("EdtPesq"));
    ASSERT_TRUE(grade && uf && pesq);
    EXPECT_EQ(uf->currentText(), QStringLiteral("SP"));
    EXPECT_EQ(grade->model()->rowCount(), 645);

    QTest::keyClicks(pesq, QStringLiteral("campinas"));
    EXPECT_EQ(pesq->text(), QStringLiteral("CAMPINAS"));
    ASSERT_GE(grade->model()->rowCount(), 1);
    QTest::keyClick(pesq, Qt::Key_Return);
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(frm.result(), QDialog::Accepted);
    EXPECT_EQ(b->dm->sUFSel, QStringLiteral("SP"));
    EXPECT_EQ(b->dm->sMunSel, grade->model()->index(0, 1).data().toString());
    EXPECT_EQ(b->dm->sCodMunSel, grade->model()->index(0, 0).data().toString());
}

TEST_F(Municipios, PickerOnAnEmptyListSaysNothingWasChosenAndStaysOpen)
{
    TFrmSelMunicipio frm(*b->dm);
    frm.setProperty("sUF", QStringLiteral("MG"));
    frm.show();
    auto* uf = frm.findChild<QComboBox*>(QStringLiteral("CmbUF"));
    EXPECT_EQ(uf->currentText(), QStringLiteral("MG"));
    EXPECT_EQ(frm.findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount(), 853);
    uf->setEditText(QStringLiteral("ZZ"));
    QMetaObject::invokeMethod(&frm, "Pesquisa");
    EXPECT_EQ(frm.findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()->rowCount(), 0);
    frm.findChild<QPushButton*>(QStringLiteral("BtnSelecionar"))->click();
    EXPECT_TRUE(b->msg.Textos().contains(QStringLiteral("Nenhum município selecionado.")));
    EXPECT_TRUE(frm.isVisible());
}

} // namespace
