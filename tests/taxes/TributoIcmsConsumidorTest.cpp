// The ICMS windows of NFC-e and SAT driven offscreen: the defaults of a first opening, the one
// standard row a save changes (its code too) instead of adding another, the product's row, and the
// checks as a table (no mode or code, a rate or reduction below zero put back to 0).
#include "taxes/FrmIcmsConsumidor.h"
#include "taxes/JanelaTributoTeste.h"

#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kProdIcmsConsumidor = 4301;

class JanelasIcmsConsumidor : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;

    void SetUp() override { ProdutoTributoTeste(b, kProdIcmsConsumidor, s("PASTILHA DE FREIO"), 43, s("FRAS-LE")); }
    template <class T>
    T* abre(const char* classe)
    {
        return MostraJanela<T>(j, s(classe), *b.dm, nullptr, {{"iCodEst", kProdIcmsConsumidor}});
    }
    template <class T>
    void salva(T* frm)
    {
        QTest::mouseClick(frm->BtnSalvar, Qt::LeftButton);
    }
    int conta(const char* tabela) { return b.Valor(s("SELECT COUNT(*) FROM %1").arg(s(tabela))).toInt(); }
};

} // namespace

TEST_F(JanelasIcmsConsumidor, TheNFCeStandardOpensWithTheOperationsValueAndKeepsOneRow)
{
    auto* frm = abre<TFrmIcmsNFCe>("TFrmIcmsNFCePadrao");
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->windowTitle(), s("ICMS NFC-e - PADRÃO"));
    EXPECT_EQ(frm->CmbModBC->currentText(), s("3 - Valor da operação"));
    EXPECT_TRUE(frm->CmbModBC->hasFocus());
    DigitaEm(frm->EdtAliquota, s("18"));
    salva(frm);
    EXPECT_FALSE(frm->isVisible());
    ASSERT_EQ(conta("TAB_ICMS_NFCE_PDR"), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_MOD_BC FROM TAB_ICMS_NFCE_PDR")).toInt(), 3);

    // Saved again with other values: still one row, holding the last ones.
    frm = abre<TFrmIcmsNFCe>("TFrmIcmsNFCePadrao");
    EXPECT_EQ(frm->EdtAliquota->text(), s("18,00"));
    EscolheNaListaTributo(frm->CmbModBC, s("1 - Pauta (Valor)"));
    DigitaEm(frm->EdtAliquota, s("12"));
    DigitaEm(frm->EdtReducao, s("33,33"));
    salva(frm);
    ASSERT_EQ(conta("TAB_ICMS_NFCE_PDR"), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_MOD_BC FROM TAB_ICMS_NFCE_PDR")).toInt(), 1);
    EXPECT_EQ(DecimalGravadoTributo(b, s("SELECT CM_ALQ_ICMS FROM TAB_ICMS_NFCE_PDR")), s("12.00"));
    EXPECT_EQ(DecimalGravadoTributo(b, s("SELECT CM_PER_REDU_BC_ICMS FROM TAB_ICMS_NFCE_PDR")), s("33.33"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(JanelasIcmsConsumidor, TheSATStandardOpensWith102AndAChangedCodeChangesTheOneRow)
{
    auto* frm = abre<TFrmIcmsSAT>("TFrmIcmsSATPadrao");
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->windowTitle(), s("ICMS SAT CF-e  PADRÃO"));
    EXPECT_EQ(frm->CmbCstCsosn->currentText(), s("102 - Trib. pelo simples sem permissão de crédito"));
    EXPECT_EQ(frm->EdtAliquota->text(), s("0,00"));
    salva(frm);
    ASSERT_EQ(conta("TAB_ICMS_SAT_PDR"), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_CST_CSOSN FROM TAB_ICMS_SAT_PDR")).toString(), s("102"));
    EXPECT_EQ(DecimalGravadoTributo(b, s("SELECT CM_ALQ_ICMS FROM TAB_ICMS_SAT_PDR")), s("0.00"));

    frm = abre<TFrmIcmsSAT>("TFrmIcmsSATPadrao");
    EscolheNaListaTributo(frm->CmbCstCsosn, s("500 -  ICMS cobrado anteriormente por ST"));
    salva(frm);
    ASSERT_EQ(conta("TAB_ICMS_SAT_PDR"), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_CST_CSOSN FROM TAB_ICMS_SAT_PDR")).toString(), s("500"));
}

TEST_F(JanelasIcmsConsumidor, TheProductsRowIsThatProductsOnly)
{
    auto* nfce = abre<TFrmIcmsNFCe>("TFrmICMSNFCEProduto");
    ASSERT_NE(nfce, nullptr);
    EXPECT_EQ(nfce->windowTitle(), s("ICMS NFC-e - PRODUTO"));
    EXPECT_EQ(AchaControle<QLineEdit>(nfce, "EdtFabricante")->text(), s("FRAS-LE"));
    DigitaEm(nfce->EdtAliquota, s("17,5"));
    salva(nfce);
    auto* sat = abre<TFrmIcmsSAT>("TFrmICMSSATProduto");
    ASSERT_NE(sat, nullptr);
    EXPECT_EQ(sat->windowTitle(), s("ICMS SAT CF-e - PRODUTO"));
    EscolheNaListaTributo(sat->CmbCstCsosn, s("00 - Tributada integralmente"));
    DigitaEm(sat->EdtAliquota, s("18"));
    salva(sat);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(conta("TAB_ICMS_NFCE_PDR") + conta("TAB_ICMS_SAT_PDR"), 0);
    EXPECT_EQ(DecimalGravadoTributo(b, s("SELECT CM_ALQ_ICMS FROM TAB_ICMS_NFCE_PROD WHERE CM_COD_EST = ?"), {kProdIcmsConsumidor}),
              s("17.50"));
    EXPECT_EQ(b.Valor(s("SELECT CM_CST_CSOSN FROM TAB_ICMS_SAT_PROD WHERE CM_COD_EST = ?"), {kProdIcmsConsumidor}).toString(),
              s("00"));

    // The next opening edits the same row.
    nfce = abre<TFrmIcmsNFCe>("TFrmICMSNFCEProduto");
    EXPECT_EQ(nfce->EdtAliquota->text(), s("17,50"));
    DigitaEm(nfce->EdtAliquota, s("4"));
    salva(nfce);
    EXPECT_EQ(conta("TAB_ICMS_NFCE_PROD"), 1);
    EXPECT_EQ(DecimalGravadoTributo(b, s("SELECT CM_ALQ_ICMS FROM TAB_ICMS_NFCE_PROD")), s("4.00"));
}

TEST_F(JanelasIcmsConsumidor, TheChecksAsATable)
{
    struct TCasoIcms {
        const char* classe;
        const char* caixa;   // the box typed into
        const char* digitado;
        const char* aviso;
    };
    const TCasoIcms casos[] = {
        {"TFrmIcmsNFCePadrao", "EdtAliquota", "-1", "A alíquota do ICMS não pode ser menor que zero."},
        {"TFrmICMSNFCEProduto", "EdtReducao", "-10", "O percentual de redução da BC ICMS não pode ser menor que zero."},
        {"TFrmIcmsSATPadrao", "EdtAliquota", "-0,5", "A alíquota do ICMS não pode ser menor que zero."},
        {"TFrmICMSSATProduto", "EdtAliquota", "-7", "A alíquota do ICMS não pode ser menor que zero."},
    };
    for (const TCasoIcms& c : casos) {
        SCOPED_TRACE(c.classe);
        b.msg.ditas.clear();
        auto* frm = MostraJanela<TFrmTributoLinha>(j, s(c.classe), *b.dm, nullptr, {{"iCodEst", kProdIcmsConsumidor}});
        ASSERT_NE(frm, nullptr);
        QLineEdit* e = AchaControle<QLineEdit>(frm, c.caixa);
        DigitaEm(e, s(c.digitado));
        QTest::mouseClick(frm->BtnSalvar, Qt::LeftButton);
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas[0].texto, s(c.aviso));
        EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
        // Put back to 0 and shown so; the next save stores it.
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(e->text(), s("0,00"));
        EXPECT_TRUE(e->hasFocus());
        QTest::mouseClick(frm->BtnSalvar, Qt::LeftButton);
        EXPECT_FALSE(frm->isVisible());
        EXPECT_EQ(b.msg.ditas.size(), 1);
    }

    // A stored row without its mode or code (an older program's): the list shows none, and the
    // save is refused until one is chosen.
    struct TCasoSemCodigo {
        const char* classe;
        const char* lista;
        const char* aviso;
        const char* insere;
        const char* codigo;
    };
    for (const TCasoSemCodigo& c :
         {TCasoSemCodigo{"TFrmIcmsNFCePadrao", "CmbModBC", "Favor selecionar a modalidade de determinação da BC do ICMS.",
                         "INSERT INTO TAB_ICMS_NFCE_PDR (CM_MOD_BC, CM_ALQ_ICMS) VALUES (NULL, 5)",
                         "SELECT CM_MOD_BC FROM TAB_ICMS_NFCE_PDR"},
          TCasoSemCodigo{"TFrmIcmsSATPadrao", "CmbCstCsosn", "Favor selecionar o CST ou CSOSN.",
                         "INSERT INTO TAB_ICMS_SAT_PDR (CM_CST_CSOSN, CM_ALQ_ICMS) VALUES (NULL, 5)",
                         "SELECT CM_CST_CSOSN FROM TAB_ICMS_SAT_PDR"}}) {
        SCOPED_TRACE(c.classe);
        b.Sql(s("DELETE FROM TAB_ICMS_NFCE_PDR"));
        b.Sql(s("DELETE FROM TAB_ICMS_SAT_PDR"));
        b.Sql(s(c.insere));
        b.msg.ditas.clear();
        auto* frm = MostraJanela<TFrmTributoLinha>(j, s(c.classe), *b.dm, nullptr);
        ASSERT_NE(frm, nullptr);
        auto* lista = AchaControle<QComboBox>(frm, c.lista);
        EXPECT_EQ(lista->currentIndex(), -1);
        QTest::mouseClick(frm->BtnSalvar, Qt::LeftButton);
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas[0].texto, s(c.aviso));
        EXPECT_TRUE(lista->hasFocus());
        EXPECT_TRUE(frm->isVisible());
        EXPECT_TRUE(b.Valor(s(c.codigo)).isNull());
        EscolheNaListaTributo(lista, lista->itemText(0));
        QTest::mouseClick(frm->BtnSalvar, Qt::LeftButton);
        EXPECT_FALSE(frm->isVisible());
        EXPECT_FALSE(b.Valor(s(c.codigo)).isNull());
    }
}

TEST_F(JanelasIcmsConsumidor, EscAndTheCloseBox)
{
    auto* frm = abre<TFrmIcmsSAT>("TFrmIcmsSATPadrao");
    DigitaEm(frm->EdtAliquota, s("3"));
    QTest::keyClick(frm, Qt::Key_Escape);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(conta("TAB_ICMS_SAT_PDR"), 0);

    frm = abre<TFrmIcmsSAT>("TFrmIcmsSATPadrao");
    DigitaEm(frm->EdtAliquota, s("3"));
    b.msg.respostas = {true};
    frm->close();
    EXPECT_EQ(VezesDitoTributo(b.msg, s("Deseja salvar as alterações?")), 1);
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(DecimalGravadoTributo(b, s("SELECT CM_ALQ_ICMS FROM TAB_ICMS_SAT_PDR")), s("3.00"));
}
