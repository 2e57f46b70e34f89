// The eight PIS and COFINS windows driven offscreen, one table of the eight: caption, table, which
// row (the standard or the product's), the situation shown or hidden; the first opening of an
// empty table, a save storing one row that the next opening edits, "Percentual" to "Valor" keeping
// the percent rate, the ST rows without a situation, a situation typed by hand refused, rates
// below zero, the product's group, and the ways out of the window.
#include "taxes/FrmPisCofins.h"
#include "taxes/PisCofins.h"
#include "taxes/JanelaTributoTeste.h"

#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

constexpr int kProdPisCofins = 4101;      // with a manufacturer
constexpr int kProdPisCofinsSemFab = 4102;

struct TCasoPisCofins {
    const char* classe;
    const char* titulo;
    const char* tabela;
    const char* chave;
    bool bProduto;
    bool bSituacao;
    const char* percentual;
    const char* reais;
};

const TCasoPisCofins kJanelasPisCofins[] = {
    {"TFrmPISPadrao", "PIS - Padrão", "TAB_PIS_PDR", "CM_COD_PIS_PDR", false, true, "CM_ALQ_PIS_PER_CENT", "CM_ALQ_PIS_REAIS"},
    {"TFrmPISSTPadrao", "PIS ST - Padrão", "TAB_PIS_ST_PDR", "CM_COD_PIS_ST_PDR", false, false, "CM_ALQ_PIS_PER_CENT",
     "CM_ALQ_PIS_REAIS"},
    {"TFrmCOFINSPadrao", "COFINS - Padrão", "TAB_COFINS_PDR", "CM_COD_COFINS_PDR", false, true, "CM_ALQ_COFINS_PER_CENT",
     "CM_ALQ_COFINS_REAIS"},
    {"TFrmCOFINSSTPadrao", "COFINS ST - Padrão", "TAB_COFINS_ST_PDR", "CM_COD_COFINS_ST_PDR", false, false,
     "CM_ALQ_COFINS_PER_CENT", "CM_ALQ_COFINS_REAIS"},
    {"TFrmPisProduto", "PIS - Produto", "TAB_PIS_PROD", "CM_COD_PIS_PROD", true, true, "CM_ALQ_PIS_PER_CENT", "CM_ALQ_PIS_REAIS"},
    {"TFrmPisSTProduto", "PIS ST - Produto", "TAB_PIS_ST_PROD", "CM_COD_PIS_ST_PROD", true, false, "CM_ALQ_PIS_PER_CENT",
     "CM_ALQ_PIS_REAIS"},
    {"TFrmCofinsProduto", "COFINS - Produto", "TAB_COFINS_PROD", "CM_COD_COFINS_PROD", true, true, "CM_ALQ_COFINS_PER_CENT",
     "CM_ALQ_COFINS_REAIS"},
    {"TFrmCofinsSTProduto", "COFINS ST - Produto", "TAB_COFINS_ST_PROD", "CM_COD_COFINS_ST_PROD", true, false,
     "CM_ALQ_COFINS_PER_CENT", "CM_ALQ_COFINS_REAIS"},
};

const char* const kSituacaoPis01 = "01 - Operação Tributável com Alíquota Básica";
const char* const kSituacaoPis02 = "02 - Operação Tributável com Alíquota Diferenciada";

class JanelasPisCofins : public ::testing::Test {
protected:
    TTesteBanco b;
    std::unique_ptr<QDialog> j;
    TFrmPisCofins* frm = nullptr;

    void SetUp() override
    {
        ProdutoTributoTeste(b, kProdPisCofins, s("FILTRO DE ÓLEO"), 41, s("MANN"));
        ProdutoTributoTeste(b, kProdPisCofinsSemFab, s("JUNTA DO CÁRTER"));
    }
    TFrmPisCofins* abre(const TCasoPisCofins& c, int iCodEst = kProdPisCofins)
    {
        frm = MostraJanela<TFrmPisCofins>(j, s(c.classe), *b.dm, nullptr, {{"iCodEst", iCodEst}});
        return frm;
    }
    void salva() { QTest::mouseClick(frm->BtnSalvar, Qt::LeftButton); }
    int linhas(const TCasoPisCofins& c)
    {
        if (c.bProduto)
            return b.Valor(s("SELECT COUNT(*) FROM %1 WHERE CM_COD_EST = ?").arg(s(c.tabela)), {kProdPisCofins}).toInt();
        return b.Valor(s("SELECT COUNT(*) FROM %1").arg(s(c.tabela))).toInt();
    }
    QVariantMap linha(const TCasoPisCofins& c) { return b.Linha(s("SELECT * FROM %1").arg(s(c.tabela))); }
    QString taxa(const TCasoPisCofins& c, const char* coluna)
    {
        return DecimalGravadoTributo(b, s("SELECT %1 FROM %2").arg(s(coluna), s(c.tabela)));
    }
    QString campoProduto(const char* nome) { return AchaControle<QLineEdit>(frm, nome)->text(); }
};

} // namespace

TEST_F(JanelasPisCofins, EmptyTableOpensANewPercentRowThatASaveStoresAndTheNextOpeningEdits)
{
    for (const TCasoPisCofins& c : kJanelasPisCofins) {
        SCOPED_TRACE(c.classe);
        b.msg.ditas.clear();
        ASSERT_NE(abre(c), nullptr);
        EXPECT_EQ(frm->windowTitle(), s(c.titulo));
        EXPECT_EQ(frm->GrpSituacao->isVisible(), c.bSituacao);
        auto* produto = frm->findChild<QGroupBox*>(s("GrpProduto"));
        EXPECT_EQ(produto != nullptr && produto->isVisible(), c.bProduto);
        if (c.bProduto) {
            EXPECT_EQ(campoProduto("EdtDescricao"), s("FILTRO DE ÓLEO"));
            EXPECT_EQ(campoProduto("EdtUnidade"), s("UN"));
            EXPECT_EQ(campoProduto("EdtCodLoja"), s("L4101"));
            EXPECT_EQ(campoProduto("EdtCodFabricante"), s("F4101"));
            EXPECT_EQ(campoProduto("EdtCodBarras"), s("7894101"));
            EXPECT_EQ(campoProduto("EdtFabricante"), s("MANN"));
        }
        // A new row: by percentage, with empty rates.
        EXPECT_TRUE(frm->RbPercentual->isChecked());
        EXPECT_TRUE(frm->EdtAliquotaPercentual->isVisible());
        EXPECT_FALSE(frm->EdtAliquotaReais->isVisible());
        EXPECT_EQ(frm->LblAliquota->text(), s("Alíquota (Percentual):"));
        EXPECT_TRUE(frm->EdtAliquotaPercentual->text().isEmpty());
        if (c.bSituacao)
            EscolheNaListaTributo(frm->CmbSituacao, s(kSituacaoPis01));

        // Empty rates pass and are stored empty; the ST rows keep no situation.
        salva();
        EXPECT_FALSE(frm->isVisible());
        EXPECT_EQ(j->result(), QDialog::Accepted);
        ASSERT_EQ(linhas(c), 1);
        QVariantMap r = linha(c);
        const int chave = r.value(s(c.chave)).toInt();
        EXPECT_GT(chave, 0);
        EXPECT_EQ(r.value(s("CM_TIP_CALC")).toString(), s("PR"));
        EXPECT_TRUE(r.value(s(c.percentual)).isNull());
        EXPECT_TRUE(r.value(s(c.reais)).isNull());
        if (c.bProduto)
            EXPECT_EQ(r.value(s("CM_COD_EST")).toInt(), kProdPisCofins);
        if (c.bSituacao) {
            EXPECT_EQ(r.value(s("CM_COD_PIS_COFINS")).toInt(), 1);
            EXPECT_EQ(r.value(s("CM_COD_SITU")).toString(), s("01"));
        } else {
            EXPECT_TRUE(r.value(s("CM_COD_PIS_COFINS")).isNull());
            EXPECT_TRUE(r.value(s("CM_COD_SITU")).isNull());
        }

        // The next opening edits that row: a percent rate, then "Valor" with a rate in reais.
        ASSERT_NE(abre(c), nullptr);
        if (c.bSituacao)
            EXPECT_EQ(frm->CmbSituacao->currentText(), s(kSituacaoPis01));
        DigitaEm(frm->EdtAliquotaPercentual, s("12,5"));
        QTest::mouseClick(frm->RbValor, Qt::LeftButton);
        EXPECT_TRUE(frm->RbValor->isChecked());
        EXPECT_FALSE(frm->EdtAliquotaPercentual->isVisible());
        EXPECT_TRUE(frm->EdtAliquotaReais->isVisible());
        EXPECT_EQ(frm->LblAliquota->text(), s("Alíquota (Reais):"));
        DigitaEm(frm->EdtAliquotaReais, s("0,35"));
        salva();
        EXPECT_FALSE(frm->isVisible());
        ASSERT_EQ(linhas(c), 1);
        r = linha(c);
        EXPECT_EQ(r.value(s(c.chave)).toInt(), chave);
        EXPECT_EQ(r.value(s("CM_TIP_CALC")).toString(), s("VL"));
        EXPECT_EQ(taxa(c, c.percentual), s("12.50"));
        EXPECT_EQ(taxa(c, c.reais), s("0.35"));

        // Shown as stored, and back to "Percentual" with the percent rate kept.
        ASSERT_NE(abre(c), nullptr);
        EXPECT_TRUE(frm->RbValor->isChecked());
        EXPECT_EQ(frm->EdtAliquotaReais->text(), s("0,35"));
        QTest::mouseClick(frm->RbPercentual, Qt::LeftButton);
        EXPECT_EQ(frm->EdtAliquotaPercentual->text(), s("12,50"));
        salva();
        EXPECT_EQ(linha(c).value(s("CM_TIP_CALC")).toString(), s("PR"));
        EXPECT_EQ(taxa(c, c.reais), s("0.35"));
        EXPECT_TRUE(b.msg.ditas.isEmpty());
    }
}

TEST_F(JanelasPisCofins, ASituationTypedByHandMustBeOneOfTheList)
{
    for (const TCasoPisCofins& c : kJanelasPisCofins) {
        if (!c.bSituacao)
            continue;
        SCOPED_TRACE(c.classe);
        struct TDigitada {
            const char* texto;
            const char* aviso;
        };
        ASSERT_NE(abre(c), nullptr);
        for (const TDigitada& d : {TDigitada{"   ", "Necessário selecionar uma situação tributária."},
                                   TDigitada{"01 - Operação qualquer", "Favor re-selecionar a situação tributária."}}) {
            SCOPED_TRACE(d.texto);
            b.msg.ditas.clear();
            frm->CmbSituacao->setCurrentIndex(-1);
            DigitaNaListaTributo(frm->CmbSituacao, s(d.texto));
            salva();
            ASSERT_EQ(b.msg.ditas.size(), 1);
            EXPECT_EQ(b.msg.ditas[0].texto, s(d.aviso));
            EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
            EXPECT_TRUE(frm->isVisible());
            EXPECT_TRUE(frm->CmbSituacao->hasFocus());
            EXPECT_EQ(linhas(c), 0);
        }
        // One picked and then another's description typed over it: both the key and the CST are
        // the typed one's.
        b.msg.ditas.clear();
        EscolheNaListaTributo(frm->CmbSituacao, s(kSituacaoPis01));
        DigitaNaListaTributo(frm->CmbSituacao, s(kSituacaoPis02));
        salva();
        EXPECT_TRUE(b.msg.ditas.isEmpty());
        EXPECT_FALSE(frm->isVisible());
        const QVariantMap r = linha(c);
        EXPECT_EQ(r.value(s("CM_COD_PIS_COFINS")).toInt(), 2);
        EXPECT_EQ(r.value(s("CM_COD_SITU")).toString(), s("02"));
    }
}

TEST_F(JanelasPisCofins, ARateBelowZeroIsPutBackToZeroAndTheSaveStops)
{
    struct TCasoNegativo {
        int janela; // in kJanelasPisCofins
        bool bValor;
        const char* digitado;
        const char* aviso;
    };
    const TCasoNegativo casos[] = {
        {0, false, "-1,5", "A alíquota em percentual não pode ser menor que zero."},
        {3, true, "-0,01", "A alíquota em reais não pode ser menor que zero."},
        {5, false, "-3", "A alíquota em percentual não pode ser menor que zero."},
        {6, true, "-2,25", "A alíquota em reais não pode ser menor que zero."},
    };
    for (const TCasoNegativo& n : casos) {
        const TCasoPisCofins& c = kJanelasPisCofins[n.janela];
        SCOPED_TRACE(c.classe);
        b.msg.ditas.clear();
        ASSERT_NE(abre(c), nullptr);
        if (c.bSituacao)
            EscolheNaListaTributo(frm->CmbSituacao, s(kSituacaoPis01));
        if (n.bValor)
            QTest::mouseClick(frm->RbValor, Qt::LeftButton);
        QLineEdit* e = n.bValor ? frm->EdtAliquotaReais : frm->EdtAliquotaPercentual;
        DigitaEm(e, s(n.digitado));
        salva();
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas[0].texto, s(n.aviso));
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(e->text(), s("0,00"));
        EXPECT_EQ(linhas(c), 0);
        // What the user sees is what the next save stores.
        salva();
        EXPECT_FALSE(frm->isVisible());
        EXPECT_EQ(taxa(c, n.bValor ? c.reais : c.percentual), s("0.00"));
    }
    // A value that rounds to 0 at the column's two places is no negative rate.
    const TCasoPisCofins& st = kJanelasPisCofins[1];
    b.msg.ditas.clear();
    ASSERT_NE(abre(st), nullptr);
    DigitaEm(frm->EdtAliquotaPercentual, s("-0,001"));
    salva();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(taxa(st, st.percentual), s("0.00"));
}

TEST_F(JanelasPisCofins, AProductWithoutManufacturerShowsAnEmptyManufacturer)
{
    for (const TCasoPisCofins& c : kJanelasPisCofins) {
        if (!c.bProduto)
            continue;
        SCOPED_TRACE(c.classe);
        ASSERT_NE(abre(c, kProdPisCofinsSemFab), nullptr);
        EXPECT_EQ(campoProduto("EdtDescricao"), s("JUNTA DO CÁRTER"));
        EXPECT_TRUE(campoProduto("EdtFabricante").isEmpty());
    }
    // A manufacturer code without its row shows nothing either.
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_COD_FAB = 999 WHERE CM_COD_EST = ?"), {kProdPisCofinsSemFab});
    ASSERT_NE(abre(kJanelasPisCofins[4], kProdPisCofinsSemFab), nullptr);
    EXPECT_TRUE(campoProduto("EdtFabricante").isEmpty());
}

TEST_F(JanelasPisCofins, TheWaysOutOfTheWindow)
{
    const TCasoPisCofins& pis = kJanelasPisCofins[0];
    const QString pergunta = s("Deseja salvar as alterações?");
    enum class TSaida { Cancelar, Esc, FecharNao, FecharSim, FecharSimRecusado };
    struct TCasoSaida {
        TSaida saida;
        bool bFecha;
        int linhas;
        int perguntas;
    };
    const TCasoSaida casos[] = {
        {TSaida::Cancelar, true, 0, 0},  {TSaida::Esc, true, 0, 0},          {TSaida::FecharNao, true, 0, 1},
        {TSaida::FecharSim, true, 1, 1}, {TSaida::FecharSimRecusado, false, 0, 1},
    };
    for (const TCasoSaida& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.saida));
        b.Sql(s("DELETE FROM TAB_PIS_PDR"));
        b.msg.ditas.clear();
        ASSERT_NE(abre(pis), nullptr);
        if (c.saida != TSaida::FecharSimRecusado)
            EscolheNaListaTributo(frm->CmbSituacao, s(kSituacaoPis01));
        DigitaEm(frm->EdtAliquotaPercentual, s("1,65"));
        switch (c.saida) {
        case TSaida::Cancelar: QTest::mouseClick(frm->BtnCancelar, Qt::LeftButton); break;
        case TSaida::Esc: QTest::keyClick(frm, Qt::Key_Escape); break;
        case TSaida::FecharNao: b.msg.respostas = {false}; frm->close(); break;
        case TSaida::FecharSim:
        case TSaida::FecharSimRecusado: b.msg.respostas = {true}; frm->close(); break;
        }
        EXPECT_EQ(!frm->isVisible(), c.bFecha);
        EXPECT_EQ(VezesDitoTributo(b.msg, pergunta), c.perguntas);
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PIS_PDR")).toInt(), c.linhas);
        if (c.saida == TSaida::FecharSimRecusado) {
            // Refused for want of a situation: the typed rate is still there.
            EXPECT_EQ(VezesDitoTributo(b.msg, s("Necessário selecionar uma situação tributária.")), 1);
            EXPECT_EQ(frm->EdtAliquotaPercentual->text(), s("1,65"));
        }
    }
}

TEST_F(JanelasPisCofins, ARowAnotherStationStoredOrRemovedMeanwhileIsNeitherDoubledNorLost)
{
    struct TCasoEstacao {
        int janela;
        const char* outra; // what the other station did while this window was open
        bool bNovaAqui;    // this window opened on an empty table
    };
    const TCasoEstacao casos[] = {
        {1, "INSERT INTO TAB_PIS_ST_PDR (CM_COD_PIS_ST_PDR, CM_TIP_CALC, CM_ALQ_PIS_PER_CENT) VALUES (77, 'PR', 9)", true},
        {7, "INSERT INTO TAB_COFINS_ST_PROD (CM_COD_COFINS_ST_PROD, CM_COD_EST, CM_TIP_CALC) VALUES (78, 4101, 'VL')", true},
        {5, "DELETE FROM TAB_PIS_ST_PROD", false},
    };
    for (const TCasoEstacao& e : casos) {
        const TCasoPisCofins& c = kJanelasPisCofins[e.janela];
        SCOPED_TRACE(c.classe);
        if (!e.bNovaAqui)
            b.Sql(s("INSERT INTO %1 (%2, CM_COD_EST, CM_TIP_CALC, %3) VALUES (79, ?, 'PR', 1)").arg(s(c.tabela), s(c.chave), s(c.percentual)),
                  {kProdPisCofins});
        ASSERT_NE(abre(c), nullptr);
        DigitaEm(frm->EdtAliquotaPercentual, s("2,1"));
        b.Sql(s(e.outra));
        salva();
        EXPECT_FALSE(frm->isVisible());
        EXPECT_EQ(linhas(c), 1);
        EXPECT_EQ(taxa(c, c.percentual), s("2.10"));
        EXPECT_EQ(linha(c).value(s("CM_TIP_CALC")).toString(), s("PR"));
    }
}

TEST_F(JanelasPisCofins, AProductsWindowOpenedWithoutAProductStoresNothing)
{
    b.msg.ditas.clear();
    ASSERT_NE(abre(kJanelasPisCofins[5], 0), nullptr);
    DigitaEm(frm->EdtAliquotaPercentual, s("1"));
    salva();
    EXPECT_EQ(VezesDitoTributo(b.msg, s("Cadastre um produto antes de utilizar essa função.")), 1);
    EXPECT_TRUE(frm->isVisible());
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PIS_ST_PROD")).toInt(), 0);
}

TEST(PisCofinsEstacoes, StationsSavingTheSameProductsAtOnceLeaveOneRowEachAndAreAllStored)
{
    TTesteBanco b;
    constexpr int kProdutos = 8, kEstacoes = 4;
    for (int p = 0; p < kProdutos; ++p)
        ProdutoTributoTeste(b, 4600 + p, s("PRODUTO %1").arg(p));
    std::atomic<int> gravadas{0};
    const std::vector<std::string> erros = EstacoesJuntas(kEstacoes, [&](TDMPrincipal& dm, int estacao) {
        for (int p = 0; p < kProdutos; ++p) {
            TPisCofins pis(dm, *TPisCofins::Variante(s("TFrmPisProduto")));
            pis.Abre(4600 + p);
            pis.EscolheSituacao(1);
            pis.TextoSituacao = s(kSituacaoPis01);
            pis.Linha().DefineValor(pis.ColunaPercentual(), s("%1").arg(estacao + 1));
            if (pis.Salva())
                ++gravadas;
            else
                throw std::runtime_error(static_cast<TMensagensRoteiro&>(dm.Mensagens()).Textos().join(s("; ")).toStdString());
        }
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(gravadas.load(), kProdutos * kEstacoes);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PIS_PROD")).toInt(), kProdutos);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(DISTINCT CM_COD_EST) FROM TAB_PIS_PROD")).toInt(), kProdutos);
}
