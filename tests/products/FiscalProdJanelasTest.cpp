// A product's tax settings made end to end through the real windows, offscreen: the register's
// FISCAL tab opens the ICMS situation wizard and the product's PIS window of the tax settings, takes
// a standard CFOP in its grid and loads the approximate-tax share from the IBPT table; the rows are
// checked as stored and as the register shows them when the product is opened again.
#include "products/AbaFiscalProd.h"
#include "products/CfopProd.h"
#include "products/FrmNovoCadProd.h"
#include "products/PainelCodigosFornec.h"
#include "taxes/FrmCadTributosProd.h"
#include "taxes/FrmPisCofins.h"
#include "taxes/TributosIcms.h"
#include "ui/Editores.h"
#include "ui/FrmCadastro.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FiscalProdJanelas : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<TFrmNovoCadProd> frm;

    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_PODE_CAD_INSUMO = 'N'"));
        b.dm->bFoto = false;
        // It starts on the standard PIS, national origin, with its NCM.
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_DESTINACAO, CM_CFOP_ENT_PDR, "
                "CM_PIS_PDR, CM_PIS_ST_PDR, CM_COFINS_PDR, CM_COFINS_ST_PDR, CM_IPI_PDR, CM_ICMS_NFCE_PDR, CM_ICMS_SAT_PDR, "
                "CM_FCP, CM_ICMS_INTER, CM_NCM, CM_ORI_GEM) "
                "VALUES (8, 'AMORTECEDOR', 'UN', 'AT', 'VENDA', 'S', 'S', 'N', 'N', 'N', 'N', 'N', 'N', 'PADRAO', 'PADRAO', "
                "'87088000', '0')"));
        b.Sql(s("INSERT INTO TAB_NCM_IBPT (CM_COD_IBPT, CM_NCM, CM_ALQ_NAC, CM_ALQ_IMP, CM_ALQ_UF) "
                "VALUES (1, '87088000', 15.28, 19.68, 18.00)"));
    }
    void abre()
    {
        frm = std::make_unique<TFrmNovoCadProd>(*b.dm);
        frm->show();
        QApplication::setActiveWindow(frm.get());
        QCoreApplication::processEvents();
        frm->PgCadProd->setCurrentIndex(TFrmNovoCadProd::abaFiscal);
        QCoreApplication::processEvents();
    }
    template <class T>
    T* acha(const char* nome)
    {
        return AchaControle<T>(frm.get(), nome);
    }
    void clica(const char* nome) { acha<QPushButton>(nome)->click(); }
    QString textos() const { return b.msg.Textos().join(QLatin1Char('|')); }
    QString valor(const QString& sql) { return b.Valor(sql).toString(); }
    // A wizard or dialog that stayed open after its confirmation is a failure; it is closed so the
    // test goes on.
    template <class T>
    void fechaSeFicou(T* w)
    {
        if (w->isVisible()) {
            ADD_FAILURE() << "the window stayed open: " << textos().toStdString();
            w->reject();
        }
    }
};

TEST_F(FiscalProdJanelas, IcmsPisCfopEIbptGravadosEMostradosAoReabrir)
{
    abre();
    TAbaFiscalProd& a = *frm->AbaFiscal;

    // CST 00 at 18 %, through the situation wizard.
    QuandoAbrir<TFrmCadTributosProd>([this](TFrmCadTributosProd* w) {
        w->RadNormal->setChecked(true);
        w->BtnAvancar->click();
        for (int i = 0; i < w->CmbNormal->count(); ++i)
            if (TributosIcms::DevolveCodigoSituTrib(w->CmbNormal->itemText(i)) == s("00"))
                w->CmbNormal->setCurrentIndex(i);
        w->BtnAvancar->click();
        w->CmbModBcIcms->setCurrentIndex(3); // "Valor da operação"
        DigitaEm(w->EdtAlqIcms, s("18"));
        w->BtnConcluir->click();
        fechaSeFicou(w);
    });
    clica("BtnIncluirTrib");
    EXPECT_EQ(valor(s("SELECT LIST(CM_TIP_SITU || '|' || CM_COD_SITU || '|' || CM_ALQ_ICMS) FROM TAB_TRIB_PROD "
                      "WHERE CM_COD_EST = 8")),
              s("NORMAL|00|18.00"))
        << textos().toStdString();
    ASSERT_EQ(a.QryTribProd->rowCount(), 1);

    // Its own PIS: "Usar PIS padrão" unticked and saved, then the product's PIS window.
    auto* usar = acha<QCheckBox>("chkUsarPisPadrao");
    ASSERT_TRUE(usar->isChecked());
    usar->click();
    clica("BtnPost");
    ASSERT_TRUE(frm->Cadastro.Navegando()) << textos().toStdString();
    EXPECT_EQ(valor(s("SELECT CM_PIS_PDR FROM TAB_CAD_PROD WHERE CM_COD_EST = 8")), s("N"));
    QuandoAbrir<TFrmPisCofins>([this](TFrmPisCofins* w) {
        const int i = w->CmbSituacao->findText(s("01 - Operação Tributável com Alíquota Básica"));
        EXPECT_GE(i, 0);
        w->CmbSituacao->setCurrentIndex(i);
        emit w->CmbSituacao->activated(i);
        DigitaEm(w->EdtAliquotaPercentual, s("1,65"));
        QTest::mouseClick(w->BtnSalvar, Qt::LeftButton);
        fechaSeFicou(w);
    });
    clica("btnDefinirPis");
    EXPECT_EQ(valor(s("SELECT LIST(CM_COD_SITU || '|' || CM_TIP_CALC || '|' || CM_ALQ_PIS_PER_CENT) FROM TAB_PIS_PROD "
                      "WHERE CM_COD_EST = 8")),
              s("01|PR|1.65"))
        << textos().toStdString();

    // CFOP 5102 as the standard one.
    clica("BtnNovoCFOP");
    ASSERT_TRUE(a.Cfop->Pendente());
    a.QryCFOP->setData(a.QryCFOP->index(0, 0), s("5102"));
    a.QryCFOP->setData(a.QryCFOP->index(0, 1), s("venda de mercadoria"));
    a.QryCFOP->setData(a.QryCFOP->index(0, 2), s("S"));
    clica("BtnSalvarCFOP");
    EXPECT_EQ(valor(s("SELECT LIST(CM_CFOP || '|' || CM_CFOP_PDR) FROM TAB_CFOP_PROD WHERE CM_COD_EST = 8")), s("5102|S"))
        << textos().toStdString();

    // The share of its NCM, national origin: federal national plus state.
    clica("BtnCarregarTrib");
    EXPECT_EQ(b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto, s("Valor atualizado com sucesso."));
    EXPECT_EQ(valor(s("SELECT CM_POR_CNT_TRIB || '|' || CM_FONTE_TRIB FROM TAB_CAD_PROD WHERE CM_COD_EST = 8")),
              s("33.28|IBPT"));

    // Opened again, the register shows all of it.
    frm.reset();
    abre();
    TAbaFiscalProd& r = *frm->AbaFiscal;
    ASSERT_EQ(frm->Cadastro.Codigo(), 8);
    ASSERT_EQ(r.QryTribProd->rowCount(), 1);
    EXPECT_EQ(r.QryTribProd->item(0, 1)->text(), s("00"));
    EXPECT_FALSE(acha<QCheckBox>("chkUsarPisPadrao")->isChecked());
    EXPECT_TRUE(acha<QLabel>("lblEspecificoPis")->text().contains(s("1,65")));
    ASSERT_EQ(r.QryCFOP->rowCount(), 1);
    EXPECT_EQ(r.QryCFOP->index(0, 0).data().toString(), s("5102"));
    EXPECT_EQ(r.QryCFOP->index(0, 2).data().toString(), s("S"));
    EXPECT_EQ(r.DbEdtPorCntTrib->text(), s("33,28"));
    EXPECT_EQ(r.DbEdtFonteTrib->text(), s("IBPT"));
}

} // namespace

// The product's benefit codes through its FISCAL tab: "Códigos de benefício fiscal..." opens the
// grid of the product's codes, where a row typed and saved is the product's code for that state
// and CST.
TEST_F(FiscalProdJanelas, CodigoDeBeneficioPelaAbaFiscal)
{
    abre();
    ASSERT_EQ(frm->Cadastro.Codigo(), 8);
    QString sTitulo;
    QuandoAbrir<TFrmCadastroGrade>([&](TFrmCadastroGrade* d) {
        sTitulo = d->windowTitle();
        d->BtnNovo->click();
        const int r = d->Cadastro().Atual();
        d->Modelo->setData(d->Modelo->index(r, 0), s("SP"));
        d->Modelo->setData(d->Modelo->index(r, 1), s("40"));
        d->Modelo->setData(d->Modelo->index(r, 2), s("SP810001"));
        d->BtnSalvar->click();
        d->reject();
    });
    clica("BtnBeneficio");
    EXPECT_EQ(sTitulo, s("Códigos de benefício fiscal do produto"));
    EXPECT_EQ(valor(s("SELECT CM_UF || '|' || CM_CST || '|' || CM_CBENEF FROM TAB_CBENEF_PROD WHERE CM_COD_EST = 8")),
              s("SP|40|SP810001"))
        << textos().toStdString();
}
