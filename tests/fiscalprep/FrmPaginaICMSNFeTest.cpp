// The ICMS page of an NF-e product line: which tabs and panels each regime and code shows, the
// code lists and the regime choice, a typed value written to the line (or refused), "Sem MVA",
// and a sent document left read only.
#include "fiscal/nfe/preparacao/FrmPaginaICMSNFe.h"

#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/DocumentoNFe.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/RecalculoNFe.h"
#include "ui/Editores.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QStringList kPaineisPaginaICMSTeste = {
    "pnlModBcICMS",    "PnlReduBcICMS",     "PnlAliquotaICMS", "PnlBcOperPropriaICMS", "PnlICMS",
    "PnlBCICMS",       "pnlDiferimentoICMS", "pnlModBcICMSST",  "PnlReduBcICMSST",      "PnlAdicICMSST",
    "PnlAliquotaICMSST", "PnlUFICMSST",     "PnlICMSSTRetAnt", "PnlICMSST",            "PnlBCICMSST",
    "PnlBCICMSUF",     "PnlAliquotaCredito"};

class PaginaICMS : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<TPrepNFe> prep;
    std::unique_ptr<TPaginaICMSNFe> pagina;

    void SetUp() override
    {
        prep = std::make_unique<TPrepNFe>(*b.dm);
        prep->NovoCabecalho();
        ASSERT_TRUE(prep->GravaCabecalho());
        pagina = std::make_unique<TPaginaICMSNFe>(*prep);
    }
    // A saved product line of that regime and code.
    TRegistroNFe& linha(const QString& sRegime, const QString& sCodigo)
    {
        prep->bPermiteInsert = true;
        TRegistroNFe& l = prep->NovoProduto();
        prep->bPermiteInsert = false;
        // A typed line (no catalogue product): a code chosen loads no product's values.
        l.Define(s("CM_COD_EST"), -1);
        l.Define(s("CM_REG_TRI"), sRegime);
        if (sRegime == QLatin1String("S"))
            l.Define(s("CM_CSOSN"), sCodigo.isEmpty() ? QVariant() : QVariant(sCodigo.toInt()));
        else
            l.Define(s("CM_CST"), sCodigo);
        l.DefineNumero(s("CM_VAL_TOT"), 100);
        // Typed in, with no catalogue entry: no tax register is read for it.
        l.Define(s("CM_COD_EST"), -1);
        l.Define(s("CM_SEM_MVA"), s("N"));
        l.Grava();
        return l;
    }
    QStringList abasVisiveis() const
    {
        QStringList r;
        for (int i = 0; i < pagina->cxPageImpostos->count(); ++i)
            if (pagina->cxPageImpostos->isTabVisible(i))
                r << pagina->cxPageImpostos->tabText(i);
        return r;
    }
    QStringList paineisVisiveis() const
    {
        QStringList r;
        for (const QString& n : kPaineisPaginaICMSTeste) {
            auto* p = pagina->findChild<QWidget*>(n);
            EXPECT_NE(p, nullptr) << n.toStdString();
            if (p && !p->isHidden())
                r << n;
        }
        return r;
    }
    template <class T>
    T* campo(const char* nome)
    {
        return AchaControle<T>(pagina.get(), nome);
    }
};

TEST_F(PaginaICMS, EachCodeShowsItsTabsAndPanels)
{
    const QString st6 = s("PnlAdicICMSST PnlAliquotaICMSST PnlBCICMSST PnlICMSST PnlReduBcICMSST pnlModBcICMSST");
    struct Caso {
        const char* regime;
        const char* codigo;
        const char* abas;    // visible, in the page's order
        QString paineis;     // visible, blank-separated (sorted when compared)
        const char* aberta;  // the tab made current
    };
    const Caso casos[] = {
        {"N", "00", "ICMS", s("PnlICMS PnlAliquotaICMS PnlBCICMS pnlModBcICMS"), "ICMS"},
        {"N", "10", "ICMS|ICMS ST", s("PnlICMS PnlAliquotaICMS PnlBCICMS pnlModBcICMS ") + st6, "ICMS"},
        {"N", "010", "ICMS|ICMS ST",
         s("PnlICMS PnlAliquotaICMS PnlBCICMS pnlModBcICMS PnlBcOperPropriaICMS PnlUFICMSST ") + st6, "ICMS"},
        {"N", "20", "ICMS|DESONERAÇÃO ICMS", s("PnlICMS PnlAliquotaICMS PnlBCICMS PnlReduBcICMS pnlModBcICMS"), "ICMS"},
        {"N", "30", "ICMS ST|DESONERAÇÃO ICMS", st6, "ICMS ST"},
        {"N", "40", "ICMS|DESONERAÇÃO ICMS", s("PnlICMS"), "ICMS"},
        {"N", "041", "ICMS", s("PnlBCICMSUF"), "ICMS"},
        {"N", "51", "ICMS", s("pnlDiferimentoICMS PnlAliquotaICMS PnlBCICMS PnlReduBcICMS pnlModBcICMS"), "ICMS"},
        {"N", "60", "ICMS ST", s("PnlICMSSTRetAnt"), "ICMS ST"},
        {"N", "90", "ICMS|ICMS ST",
         s("PnlICMS PnlAliquotaICMS PnlBCICMS PnlReduBcICMS pnlModBcICMS PnlUFICMSST ") + st6, "ICMS"},
        {"N", "090", "ICMS|ICMS ST|DESONERAÇÃO ICMS",
         s("PnlICMS PnlAliquotaICMS PnlBCICMS PnlReduBcICMS pnlModBcICMS ") + st6, "ICMS"},
        {"S", "101", "CRÉDITO ICMS", s("PnlAliquotaCredito"), "CRÉDITO ICMS"},
        {"S", "102", "", QString(), nullptr},
        {"S", "201", "ICMS ST|CRÉDITO ICMS", st6 + s(" PnlAliquotaCredito"), "ICMS ST"},
        {"S", "500", "ICMS ST", s("PnlICMSSTRetAnt"), "ICMS ST"},
        {"S", "900", "ICMS|ICMS ST|CRÉDITO ICMS",
         s("PnlICMS PnlAliquotaICMS PnlBCICMS PnlReduBcICMS pnlModBcICMS PnlAliquotaCredito ") + st6, "ICMS"},
        // A normal line without its CST shows the list and no tab.
        {"N", "", "", QString(), nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.regime) + " " + c.codigo);
        TRegistroNFe& l = linha(s(c.regime), s(c.codigo));
        pagina->MostraLinha(&l);
        EXPECT_EQ(abasVisiveis().join(QLatin1Char('|')), s(c.abas));
        QStringList esperados = c.paineis.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        esperados.sort();
        QStringList vistos = paineisVisiveis();
        vistos.sort();
        EXPECT_EQ(vistos, esperados);
        const bool bSimples = QLatin1String(c.regime) == QLatin1String("S");
        EXPECT_EQ(pagina->PnlSituSimples->isHidden(), !bSimples);
        EXPECT_EQ(pagina->PnlSituNormal->isHidden(), bSimples);
        EXPECT_EQ(pagina->RdbSimplesNacional->isChecked(), bSimples);
        EXPECT_EQ(pagina->RdbTributacaoNormal->isChecked(), !bSimples);
        if (c.aberta)
            EXPECT_EQ(pagina->cxPageImpostos->tabText(pagina->cxPageImpostos->currentIndex()), s(c.aberta));
        EXPECT_EQ(pagina->iCodScroll, l.Chave());
    }
}

TEST_F(PaginaICMS, TheSameLineShownAgainKeepsItsLayoutAndNoLineDisablesThePage)
{
    TRegistroNFe& l = linha(s("N"), s("10"));
    pagina->MostraLinha(&l);
    // A second scroll event on the line lays nothing out again.
    pagina->PnlICMS->hide();
    pagina->MostraLinha(&l);
    EXPECT_TRUE(pagina->PnlICMS->isHidden());
    // Its code changed elsewhere (the quick fill of every line): a new layout.
    l.Define(s("CM_CST"), s("00"));
    pagina->MostraLinha(&l);
    EXPECT_EQ(abasVisiveis(), QStringList{s("ICMS")});
    EXPECT_FALSE(pagina->PnlICMS->isHidden());

    pagina->MostraLinha(nullptr);
    EXPECT_TRUE(abasVisiveis().isEmpty());
    EXPECT_FALSE(campo<TEditValor>("CM_ALQ_ICMS")->isEnabled());
    EXPECT_EQ(pagina->iCodScroll, -1);
}

TEST_F(PaginaICMS, ATypedValueIsWrittenToTheLineOrRefused)
{
    TRegistroNFe& l = linha(s("N"), s("00"));
    l.DefineNumero(s("CM_ALQ_ICMS"), 12);
    pagina->MostraLinha(&l);
    QSignalSpy alterada(pagina.get(), &TPaginaICMSNFe::LinhaAlterada);
    auto* aliquota = campo<TEditValor>("CM_ALQ_ICMS");
    struct Caso {
        const char* digitado;
        double dLinha;    // the line's rate afterwards
        bool bAlterada;   // LinhaAlterada emitted
        const char* aviso; // the notice, nullptr for none
    };
    const Caso casos[] = {
        {"18", 18, true, nullptr},
        {"18,00", 18, false, nullptr}, // the same value: nothing changed
        {"17,505", 17.51, true, nullptr}, // the column's two decimals, a half away from zero
        {"-1", 17.51, false, "Valor incorreto."},
        {"0", 0, true, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        alterada.clear();
        b.msg.ditas.clear();
        aliquota->setText(s(c.digitado));
        emit aliquota->editingFinished();
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_ALQ_ICMS")), c.dLinha);
        EXPECT_EQ(alterada.count(), c.bAlterada ? 1 : 0);
        if (c.aviso) {
            ASSERT_EQ(b.msg.ditas.size(), 1);
            EXPECT_EQ(b.msg.ditas[0].texto, s(c.aviso));
        } else {
            EXPECT_TRUE(b.msg.ditas.isEmpty());
        }
        // The field shows what the line holds.
        double d = -1;
        ASSERT_TRUE(aliquota->LeValor(d));
        EXPECT_DOUBLE_EQ(d, c.dLinha);
    }
    // Nothing is saved by the page: the window saves the line.
    EXPECT_EQ(b.Valor(s("SELECT CM_ALQ_ICMS FROM TAB_ITEM_DANFE WHERE CM_COD_ITE_DANFE = ?"), {l.Chave()}).toDouble(), 0);
    EXPECT_TRUE(l.Alteradas().contains(s("CM_ALQ_ICMS")));
}

TEST_F(PaginaICMS, ACodeOrRegimeChosenSetsTheLineAndLaysThePageOut)
{
    TRegistroNFe& l = linha(s("N"), s("00"));
    pagina->MostraLinha(&l);
    QSignalSpy alterada(pagina.get(), &TPaginaICMSNFe::LinhaAlterada);
    auto escolhe = [](QComboBox* lista, const QVariant& codigo) {
        const int i = lista->findData(codigo);
        ASSERT_GE(i, 0) << codigo.toString().toStdString();
        lista->setCurrentIndex(i);
        emit lista->activated(i);
    };
    // The CST list offers the normal regime's codes by their descriptions.
    EXPECT_EQ(pagina->dbLookSituProdNormal->count(), 14);
    EXPECT_EQ(pagina->dbLookSituProdNormal->itemText(0), s("00 - Tributada integralmente"));

    escolhe(pagina->dbLookSituProdNormal, s("20"));
    EXPECT_EQ(l.Texto(s("CM_CST")), s("20"));
    EXPECT_EQ(alterada.count(), 1);
    EXPECT_EQ(abasVisiveis().join(QLatin1Char('|')), s("ICMS|DESONERAÇÃO ICMS"));
    EXPECT_FALSE(pagina->PnlReduBcICMS->isHidden());

    // The same code again changes nothing.
    escolhe(pagina->dbLookSituProdNormal, s("20"));
    EXPECT_EQ(alterada.count(), 1);

    // Simples Nacional: the CSOSN list, no tab until a CSOSN is chosen.
    pagina->RdbSimplesNacional->click();
    EXPECT_EQ(l.Texto(s("CM_REG_TRI")), s("S"));
    EXPECT_EQ(alterada.count(), 2);
    EXPECT_FALSE(pagina->PnlSituSimples->isHidden());
    EXPECT_TRUE(pagina->PnlSituNormal->isHidden());
    EXPECT_TRUE(abasVisiveis().isEmpty());
    escolhe(pagina->DbLookSituProdSimples, 101);
    EXPECT_EQ(l.Inteiro(s("CM_CSOSN")), 101);
    EXPECT_EQ(alterada.count(), 3);
    EXPECT_EQ(abasVisiveis(), QStringList{s("CRÉDITO ICMS")});
    // Back to the normal regime: the line's CST "20" again.
    pagina->RdbTributacaoNormal->click();
    EXPECT_EQ(l.Texto(s("CM_REG_TRI")), s("N"));
    EXPECT_EQ(abasVisiveis().join(QLatin1Char('|')), s("ICMS|DESONERAÇÃO ICMS"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(PaginaICMS, SemMVAToggledStoresItsFlagAndRecomputesTheST)
{
    // A customer in MG of a company in SP: ST at MG's 18 % against the interstate 12 %.
    const FixturaNFe::TBaseNFe base = FixturaNFe::Base(*b.dm);
    prep->CarregaEmpresa();
    prep->sUFDestinatario = s("MG");
    prep->Documento().Cabecalho().Define(s("CM_COD_CLI"), base.iCodCliMG);
    prep->Documento().Cabecalho().Define(s("CM_DES_TINO"), 2);
    prep->Documento().Cabecalho().Grava();
    TRegistroNFe& l = linha(s("N"), s("10"));
    l.DefineNumero(s("CM_TOT_IPI"), 10);
    l.DefineNumero(s("CM_PER_MRG_ICMS_ST"), 40);
    pagina->MostraLinha(&l);
    QSignalSpy alterada(pagina.get(), &TPaginaICMSNFe::LinhaAlterada);
    EXPECT_FALSE(pagina->chkSemMVA->isChecked());

    struct Caso {
        const char* flag; // after the click
        double dBaseST, dST;
    };
    // On the line's base of 100: without margin 110 x 18 % - 110 x 12 %; with it 12 own, 154, 15.72.
    const Caso casos[] = {{"S", 110, 6.60}, {"N", 154, 15.72}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.flag);
        pagina->chkSemMVA->click();
        EXPECT_EQ(l.Texto(s("CM_SEM_MVA")), s(c.flag));
        EXPECT_EQ(pagina->chkSemMVA->isChecked(), QLatin1String(c.flag) == QLatin1String("S"));
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_BC_ICMS_ST")), c.dBaseST);
        EXPECT_DOUBLE_EQ(l.Numero(s("CM_TOT_ICMS_ST")), c.dST);
        // The field shows the line's new ST.
        double d = 0;
        ASSERT_TRUE(AchaControle<TEditValor>(pagina.get(), "CM_TOT_ICMS_ST")->LeValor(d));
        EXPECT_DOUBLE_EQ(d, c.dST);
    }
    EXPECT_EQ(alterada.count(), 2);
    pagina->chkMVAAjust->click();
    EXPECT_EQ(l.Texto(s("CM_MVA_AJUST")), s("S"));
    EXPECT_EQ(alterada.count(), 3);
}

TEST_F(PaginaICMS, ASentDocumentStaysReadOnly)
{
    TRegistroNFe& l = linha(s("N"), s("00"));
    b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (1, ?, 'EV')"),
          {prep->Documento().CodDanfe()});
    ASSERT_FALSE(prep->PodeEditar(&l));
    b.msg.ditas.clear();
    pagina->MostraLinha(&l);
    QSignalSpy alterada(pagina.get(), &TPaginaICMSNFe::LinhaAlterada);
    auto* aliquota = campo<TEditValor>("CM_ALQ_ICMS");
    aliquota->setText(s("18"));
    emit aliquota->editingFinished();
    EXPECT_EQ(l.Numero(s("CM_ALQ_ICMS")), 0);
    EXPECT_EQ(alterada.count(), 0);
    // The guard's notice once; then every field is read only.
    EXPECT_EQ(b.msg.ditas.size(), 1);
    EXPECT_TRUE(aliquota->isReadOnly());
    EXPECT_FALSE(pagina->RdbSimplesNacional->isEnabled());
    EXPECT_FALSE(pagina->dbLookSituProdNormal->isEnabled());
    EXPECT_FALSE(pagina->chkSemMVA->isEnabled());
    pagina->MostraLinha(&l);
    EXPECT_TRUE(aliquota->isReadOnly());
    EXPECT_EQ(b.msg.ditas.size(), 1);
}

} // namespace
