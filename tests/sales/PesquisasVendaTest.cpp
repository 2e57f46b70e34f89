// The seller and representative pickers: who is offered, the search, and the choice handed back
// (nothing when the grid is empty or the picker is closed).
#include "sales/FrmPesqRepreGeral.h"
#include "context/Escolha.h"
#include "sales/FrmSelVendedor.h"
#include "sales/PesquisasVenda.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QLineEdit>
#include <QTableWidget>

namespace {

class PesquisasVendaTeste : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        const char* linhas[] = {
            "INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_CPF_FUN, CM_VND_BAL, CM_DAT_DEM) VALUES (1, 'ANA SOUZA', 'ANINHA', '111.444.777-35', 'S', NULL)",
            "INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_CPF_FUN, CM_VND_BAL, CM_DAT_DEM) VALUES (2, 'BETO LIMA', 'BETO', NULL, 'S', NULL)",
            "INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_CPF_FUN, CM_VND_BAL, CM_DAT_DEM) VALUES (3, 'ANA DEMITIDA', 'ANA', NULL, 'S', DATE '2020-01-01')",
            "INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_NOM_FUN, CM_APL_FUN, CM_CPF_FUN, CM_VND_BAL, CM_DAT_DEM) VALUES (4, 'ANA MECANICA', 'MEC', NULL, 'N', NULL)",
        };
        for (const char* l : linhas)
            b.Sql(QString::fromUtf8(l));
    }
    QList<int> vendedores(const QString& texto)
    {
        QList<int> r;
        for (const auto& l : PesquisasVenda::Vendedores(*b.dm, texto))
            r << l.iCod;
        return r;
    }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

TEST_F(PesquisasVendaTeste, VendedoresSoBalcaoEmpregados)
{
    const struct {
        const char* texto;
        QList<int> esperados;
    } casos[] = {
        {"", {1, 2}}, {"a", {1, 2}}, {"ana", {1}}, {"ANA", {1}}, {"beto", {2}}, {"444", {1}}, {"MEC", {}}, {"DEMIT", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(vendedores(QString::fromUtf8(c.texto)), c.esperados);
    }
}

TEST_F(PesquisasVendaTeste, SeletorDeVendedorDevolveOEscolhido)
{
    std::unique_ptr<QDialog> j;
    auto* sel = MostraJanela<TFrmSelVendedor>(j, QStringLiteral("TFrmSelVendedor"), *b.dm);
    ASSERT_NE(sel, nullptr);
    EXPECT_EQ(sel->wwDBGrid1->rowCount(), 2);
    DigitaEm(sel->EdtPesquisa, QStringLiteral("zz"));
    EXPECT_EQ(sel->wwDBGrid1->rowCount(), 0);
    sel->BtnAbrirClick();
    EXPECT_EQ(ultima(), QStringLiteral("Nenhum VENDEDOR foi selecionado na grade."));
    EXPECT_FALSE(sel->Vendedor());
    EXPECT_FALSE(sel->property(Janelas::kPropriedadeEscolha).isValid());
    DigitaEm(sel->EdtPesquisa, QStringLiteral("beto"));
    ASSERT_EQ(sel->wwDBGrid1->rowCount(), 1);
    sel->BtnAbrirClick();
    EXPECT_EQ(sel->Vendedor(), 2);
    EXPECT_EQ(sel->property(Janelas::kPropriedadeEscolha).toInt(), 2);
    EXPECT_FALSE(sel->isVisible());
}

TEST_F(PesquisasVendaTeste, RepresentantesAtivosDoCliente)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_CPF_REP, CM_INA_TVO) VALUES (10, 50, 'FILHO', '1', 'N')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_CPF_REP, CM_INA_TVO) VALUES (11, 50, 'EX', '2', 'S')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_REP (CM_COD_REP, CM_COD_CLI, CM_NOM_REP, CM_CPF_REP, CM_INA_TVO) VALUES (12, 51, 'OUTRO', '3', 'N')"));
    std::unique_ptr<QDialog> j;
    auto* vazio = MostraJanela<TfrmPesqRepreGeral>(j, QStringLiteral("TfrmPesqRepreGeral"), *b.dm, nullptr, {{"iCodCli", 52}});
    ASSERT_NE(vazio, nullptr);
    vazio->btnSelecionarClick();
    EXPECT_EQ(ultima(), QStringLiteral("Não existem REPRESENTANTES na grade."));
    EXPECT_TRUE(vazio->isVisible());
    vazio->close();
    EXPECT_FALSE(vazio->Representante());

    auto* sel = MostraJanela<TfrmPesqRepreGeral>(j, QStringLiteral("TfrmPesqRepreGeral"), *b.dm, nullptr, {{"iCodCli", 50}});
    ASSERT_NE(sel, nullptr);
    ASSERT_EQ(sel->wwDBGrid1->rowCount(), 1);
    EXPECT_EQ(sel->wwDBGrid1->item(0, 0)->text(), QStringLiteral("FILHO"));
    sel->btnSelecionarClick();
    EXPECT_EQ(sel->Representante(), 10);
    EXPECT_EQ(sel->property("iCodRep").toInt(), 10);
}

} // namespace
