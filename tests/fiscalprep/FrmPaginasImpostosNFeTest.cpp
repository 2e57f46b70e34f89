// The PIS, COFINS, IPI and ISSQN pages of an NF-e line: the panels each calculation kind shows,
// the kind switched by its choice, the tabs of a product and of a service line, a typed amount.
#include "fiscal/nfe/preparacao/FrmPaginasImpostosNFe.h"

#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "ui/Editores.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class PaginasImpostos : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<TPrepNFe> prep;

    void SetUp() override
    {
        prep = std::make_unique<TPrepNFe>(*b.dm);
        prep->NovoCabecalho();
        ASSERT_TRUE(prep->GravaCabecalho());
    }
    TRegistroNFe& linha(bool bServico)
    {
        prep->bPermiteInsert = true;
        TRegistroNFe& l = bServico ? prep->NovoServico() : prep->NovoProduto();
        prep->bPermiteInsert = false;
        l.DefineNumero(s("CM_VAL_TOT"), 200);
        // Typed in, with no catalogue entry: no tax register is read for it.
        l.Define(s("CM_COD_EST"), -1);
        l.DefineNumero(s("CM_QTD_VND"), 3);
        l.Grava();
        return l;
    }
    static QStringList abas(const TPaginasImpostosNFe& p)
    {
        QStringList r;
        for (int i = 0; i < p.PgImpostos->count(); ++i)
            r << p.PgImpostos->tabText(i);
        return r;
    }
};

TEST_F(PaginasImpostos, ProductAndServiceLinesHaveTheirTabs)
{
    TPaginasImpostosNFe produto(*prep, false);
    TPaginasImpostosNFe servico(*prep, true);
    EXPECT_EQ(abas(produto).join(QLatin1Char('|')), s("PIS|COFINS|IPI"));
    EXPECT_EQ(abas(servico).join(QLatin1Char('|')), s("PIS|COFINS|IPI|ISSQN"));
    EXPECT_EQ(produto.TabISSQN, nullptr);
    // The IPI situations with their captions, the PIS ones from their table.
    auto* cstIpi = AchaControle<QComboBox>(&produto, "DbCmbSitTribut");
    ASSERT_NE(cstIpi, nullptr);
    EXPECT_EQ(cstIpi->count(), 14);
    EXPECT_EQ(cstIpi->itemText(13), s("99 - Outras saídas"));
    auto* cstPis = AchaControle<QComboBox>(&produto, "CM_CST_PIS");
    ASSERT_NE(cstPis, nullptr);
    EXPECT_EQ(cstPis->itemData(0).toString(), s("01"));
}

TEST_F(PaginasImpostos, EachKindShowsItsPanelsAndTheChoiceSwitchesIt)
{
    struct Caso {
        bool bServico;
        const char* coluna;
        const char* escolha;
        const char* percentual;
        const char* reais;
        const char* total;
    };
    const Caso casos[] = {
        {false, "CM_TIP_CALC_PIS", "wwRadioGroup2", "PnlPisAliquotaPercent", "PnlPisAliquotaReais", "PnlTotPis"},
        {false, "CM_TIP_CALC_PIS_ST", "wwRadioGroup3", "PnlPisSTAliquotaPercent", "PnlPisSTAliquotaReais", "PnlTotPisST"},
        {false, "CM_TIP_CALC_COFINS", "wwRadioGroup4", "PnlCofinsAliquotaPercent", "PnlCofinsAliquotaReais", "PnlTotCofins"},
        {false, "CM_TIP_CALC_COFINS_ST", "wwRadioGroup5", "PnlCofinsSTAliquotaPercent", "PnlCofinsSTAliquotaReais",
         "PnlTotCofinsST"},
        {false, "CM_TIP_CALC_IPI", "wwRadioGroup6", "PnlIPIAliquotaPercent", "PnlIPIAliquotaReais", "PnlTotIPI"},
        {true, "CM_TIP_CALC_PIS", "wwRadioGroup7", "PnlPisAliquotaPercentSV", "PnlPisAliquotaReaisSV", "PnlTotPisSV"},
        {true, "CM_TIP_CALC_COFINS", "wwRadioGroup9", "PnlCofinsAliquotaPercentSV", "PnlCofinsAliquotaReaisSv",
         "PnlTotCofinsSV"},
        {true, "CM_TIP_CALC_COFINS_ST", "wwRadioGroup10", "PnlCofinsSTAliquotaPercentSV", "PnlCofinsSTAliquotaReaisSV",
         "PnlTotCofinsSTSV"},
        {true, "CM_TIP_CALC_IPI", "wwRadioGroup11", "PnlIPIAliquotaPercentSv", "PnlIPIAliquotaReaisSv", "PnlTotIPISv"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.escolha) + " " + c.coluna);
        TPaginasImpostosNFe pagina(*prep, c.bServico);
        TRegistroNFe& l = linha(c.bServico);
        auto* percentual = AchaControle<QWidget>(&pagina, c.percentual);
        auto* reais = AchaControle<QWidget>(&pagina, c.reais);
        auto* total = AchaControle<QWidget>(&pagina, c.total);
        auto* escolha = AchaControle<QWidget>(&pagina, c.escolha);
        ASSERT_TRUE(percentual && reais && total && escolha);
        auto* rdbValor = escolha->findChild<QRadioButton*>(s("RdbValor"));
        auto* rdbPercentual = escolha->findChild<QRadioButton*>(s("RdbPercentual"));
        ASSERT_TRUE(rdbValor && rdbPercentual);

        // No line: nothing shown.
        EXPECT_TRUE(total->isHidden());
        // No kind yet: the percentage's fields, as kind 1.
        pagina.MostraLinha(&l);
        EXPECT_FALSE(percentual->isHidden());
        EXPECT_TRUE(reais->isHidden());
        EXPECT_FALSE(total->isHidden());
        EXPECT_FALSE(rdbPercentual->isChecked());
        EXPECT_FALSE(rdbValor->isChecked());

        QSignalSpy alterada(&pagina, &TPaginasImpostosNFe::LinhaAlterada);
        rdbValor->click();
        EXPECT_EQ(l.Inteiro(s(c.coluna)), 2);
        EXPECT_EQ(alterada.count(), 1);
        EXPECT_TRUE(percentual->isHidden());
        EXPECT_FALSE(reais->isHidden());
        EXPECT_FALSE(total->isHidden());
        rdbPercentual->click();
        EXPECT_EQ(l.Inteiro(s(c.coluna)), 1);
        EXPECT_EQ(alterada.count(), 2);
        EXPECT_FALSE(percentual->isHidden());
        EXPECT_TRUE(reais->isHidden());

        // While a document is being made the choice changes nothing.
        prep->bGerandoNFe = true;
        rdbValor->click();
        EXPECT_EQ(l.Inteiro(s(c.coluna)), 1);
        EXPECT_TRUE(rdbPercentual->isChecked());
        EXPECT_EQ(alterada.count(), 2);
        prep->bGerandoNFe = false;

        // A line stored with kind 2 opens on its per-unit fields.
        TRegistroNFe& outra = linha(c.bServico);
        outra.Define(s(c.coluna), 2);
        pagina.MostraLinha(&outra);
        EXPECT_TRUE(percentual->isHidden());
        EXPECT_FALSE(reais->isHidden());
        EXPECT_TRUE(rdbValor->isChecked());
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(PaginasImpostos, TypedValuesAndChoicesAreWrittenToTheLine)
{
    TPaginasImpostosNFe pagina(*prep, true);
    TRegistroNFe& l = linha(true);
    pagina.MostraLinha(&l);
    QSignalSpy alterada(&pagina, &TPaginasImpostosNFe::LinhaAlterada);

    auto* aliquota = AchaControle<TEditValor>(&pagina, "CM_ALQ_PIS");
    aliquota->setText(s("1,65"));
    emit aliquota->editingFinished();
    EXPECT_DOUBLE_EQ(l.Numero(s("CM_ALQ_PIS")), 1.65);
    // A quantity keeps the column's four decimals.
    auto* quantidade = AchaControle<TEditValor>(&pagina, "CM_QTD_PIS");
    quantidade->setText(s("2,5"));
    emit quantidade->editingFinished();
    EXPECT_DOUBLE_EQ(l.Numero(s("CM_QTD_PIS")), 2.5);
    EXPECT_EQ(quantidade->text(), s("2,5000"));

    auto* cst = AchaControle<QComboBox>(&pagina, "CM_CST_PIS");
    const int i = cst->findData(s("49"));
    ASSERT_GE(i, 0);
    cst->setCurrentIndex(i);
    emit cst->activated(i);
    EXPECT_EQ(l.Texto(s("CM_CST_PIS")), s("49"));

    auto* exigibilidade = AchaControle<QComboBox>(&pagina, "CM_IND_ISS_SV");
    exigibilidade->setCurrentIndex(2);
    emit exigibilidade->activated(2);
    EXPECT_EQ(l.Inteiro(s("CM_IND_ISS_SV")), 3);

    // A text longer than its column cannot be typed.
    auto* municipio = AchaControle<QLineEdit>(&pagina, "CM_COD_MUN_SV");
    EXPECT_EQ(municipio->maxLength(), 7);
    municipio->setText(s("3550308"));
    emit municipio->editingFinished();
    EXPECT_EQ(l.Texto(s("CM_COD_MUN_SV")), s("3550308"));
    EXPECT_EQ(alterada.count(), 5);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

} // namespace
