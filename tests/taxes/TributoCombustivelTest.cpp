// The fuel data window driven offscreen: a product without fuel data opens an empty row that the
// save creates with the product's code and the next opening edits (also when its opener gives no
// key), the checks as a table, and every way out but "Salvar" dropping what was typed unasked.
#include "taxes/FrmProdCombustivel.h"
#include "taxes/JanelaTributoTeste.h"

#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kProdCombustivel = 4401;

class JanelaCombustivel : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    TFrmProdCombustivel* frm = nullptr;

    void SetUp() override { ProdutoTributoTeste(b, kProdCombustivel, s("GLP P13")); }
    TFrmProdCombustivel* abre(int iCodCombu)
    {
        frm = MostraJanela<TFrmProdCombustivel>(j, s("TFrmProdCombustivel"), *b.dm, nullptr,
                                                {{"icodEst", kProdCombustivel}, {"iCodCombu", iCodCombu}});
        return frm;
    }
    void salva() { QTest::mouseClick(frm->BtnSalvar, Qt::LeftButton); }
    int linhas() { return b.Valor(s("SELECT COUNT(*) FROM TAB_PROD_CMB WHERE CM_COD_EST = ?"), {kProdCombustivel}).toInt(); }
};

} // namespace

TEST_F(JanelaCombustivel, AProductWithoutFuelDataGetsOneRowThatTheNextOpeningEdits)
{
    ASSERT_NE(abre(-1), nullptr);
    EXPECT_EQ(frm->windowTitle(), s("DADOS - PRODUTO COMBUSTÍVEL"));
    EXPECT_TRUE(frm->EdtCodAnp->text().isEmpty());
    EXPECT_TRUE(frm->EdtAliqCide->text().isEmpty());
    DigitaEm(frm->EdtCodAnp, s("210203001"));
    DigitaEm(frm->EdtCodif, s("123456789012345678901"));
    DigitaEm(frm->EdtAliqCide, s("0,1234"));
    DigitaEm(frm->EdtMixGn, s("12,5"));
    salva();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    ASSERT_EQ(linhas(), 1);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_PROD_CMB"));
    const int chave = r.value(s("CM_COD_CMB")).toInt();
    EXPECT_GT(chave, 0);
    EXPECT_EQ(r.value(s("CM_COD_ANP")).toString(), s("210203001"));
    EXPECT_EQ(r.value(s("CM_COD_IF")).toString(), s("123456789012345678901"));
    EXPECT_EQ(DecimalGravadoTributo(b, s("SELECT CM_ALQ_CIDE FROM TAB_PROD_CMB")), s("0.1234"));
    EXPECT_EQ(DecimalGravadoTributo(b, s("SELECT CM_MIX_GN FROM TAB_PROD_CMB")), s("12.5000"));

    // Opened on its key, or again as for a product without one: the same row either way.
    struct TReabertura {
        int iCodCombu;
        const char* anpAntes;
        const char* anpDepois;
    };
    for (const TReabertura& r2 : {TReabertura{chave, "210203001", "320102001"}, TReabertura{-1, "320102001", "810101001"}}) {
        SCOPED_TRACE(r2.iCodCombu);
        ASSERT_NE(abre(r2.iCodCombu), nullptr);
        EXPECT_EQ(frm->EdtCodAnp->text(), s(r2.anpAntes));
        EXPECT_EQ(frm->EdtAliqCide->text(), s("0,1234"));
        EXPECT_EQ(frm->EdtMixGn->text(), s("12,500"));
        DigitaEm(frm->EdtCodAnp, s(r2.anpDepois));
        salva();
        EXPECT_EQ(linhas(), 1);
        EXPECT_EQ(b.Valor(s("SELECT CM_COD_CMB FROM TAB_PROD_CMB")).toInt(), chave);
        EXPECT_EQ(b.Valor(s("SELECT CM_COD_ANP FROM TAB_PROD_CMB")).toString(), s(r2.anpDepois));
        // The share is kept for any code: its note is a hint.
        EXPECT_EQ(DecimalGravadoTributo(b, s("SELECT CM_MIX_GN FROM TAB_PROD_CMB")), s("12.5000"));
    }
}

TEST_F(JanelaCombustivel, TheChecksAsATable)
{
    struct TCasoCombustivel {
        const char* cide;
        const char* mix;
        const char* aviso; // nullptr: stored
    };
    const TCasoCombustivel casos[] = {
        {"-0,5", "1", "A alíquota da CIDE não pode ser menor que zero."},
        {"-0,5", "-1", "A alíquota da CIDE não pode ser menor que zero."},
        {"0", "-0,001", "O % de GLP e GN não pode ser menor que zero."},
        {"0,00004", "0", nullptr}, // below the column's places: 0
        {"", "", nullptr},
        {"abc", "", "ERRO"},
    };
    for (const TCasoCombustivel& c : casos) {
        SCOPED_TRACE(std::string(c.cide) + " / " + c.mix);
        b.Sql(s("DELETE FROM TAB_PROD_CMB"));
        b.msg.ditas.clear();
        ASSERT_NE(abre(-1), nullptr);
        DigitaEm(frm->EdtAliqCide, s(c.cide));
        DigitaEm(frm->EdtMixGn, s(c.mix));
        salva();
        if (!c.aviso) {
            EXPECT_TRUE(b.msg.ditas.isEmpty());
            EXPECT_FALSE(frm->isVisible());
            EXPECT_EQ(linhas(), 1);
            continue;
        }
        ASSERT_EQ(b.msg.ditas.size(), 1);
        if (QLatin1String(c.aviso) == QLatin1String("ERRO"))
            EXPECT_TRUE(b.msg.ditas[0].texto.contains(s("Alíquota da CIDE"))) << b.msg.ditas[0].texto.toStdString();
        else
            EXPECT_EQ(b.msg.ditas[0].texto, s(c.aviso));
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(linhas(), 0);
    }
}

TEST_F(JanelaCombustivel, EveryWayOutButSaveDropsWhatWasTypedUnasked)
{
    enum class TSaida { Cancelar, Esc, Fechar };
    for (const TSaida saida : {TSaida::Cancelar, TSaida::Esc, TSaida::Fechar}) {
        SCOPED_TRACE(static_cast<int>(saida));
        ASSERT_NE(abre(-1), nullptr);
        DigitaEm(frm->EdtCodAnp, s("210203001"));
        if (saida == TSaida::Cancelar)
            QTest::mouseClick(frm->BtnCancelar, Qt::LeftButton);
        else if (saida == TSaida::Esc)
            QTest::keyClick(frm, Qt::Key_Escape);
        else
            frm->close();
        EXPECT_FALSE(frm->isVisible());
        EXPECT_TRUE(b.msg.ditas.isEmpty());
        EXPECT_EQ(linhas(), 0);
    }
}

TEST_F(JanelaCombustivel, TheProductMayAlsoBeGivenAsTheOtherTaxWindowsTakeIt)
{
    frm = MostraJanela<TFrmProdCombustivel>(j, s("TFrmProdCombustivel"), *b.dm, nullptr, {{"iCodEst", kProdCombustivel}});
    ASSERT_NE(frm, nullptr);
    DigitaEm(frm->EdtCodAnp, s("210203001"));
    salva();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(linhas(), 1);
}
