// Similar products: each addition links both ways (not transitively) and may merge the two
// products' fitting vehicles; removal takes out one direction; the product grid's filters by
// text, maker and model; the window driven by name.
#include "products/CadSimilar.h"
#include "products/FrmCadSimilar.h"
#include "products/PainelComplementares.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class Similar : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'BOSCH')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_ORG, CM_UNI_DAD, CM_COD_FAB) VALUES (701, 'AMORTECEDOR DIANT', 'AM-1', 'UN', 1)"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_ORG, CM_UNI_DAD) VALUES (702, 'AMORTECEDOR PARALELO', 'AM-2', 'UN')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_ORG, CM_UNI_DAD) VALUES (703, 'MOLA HELICOIDAL', 'MO-3', 'PC')"));
        b.Sql(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD) VALUES (1, 'GOL', 'VW')"));
        b.Sql(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD) VALUES (2, 'PALIO', 'FIAT')"));
        b.Sql(s("INSERT INTO TAB_CAD_VEC (CM_COD_VEC, CM_VEC, CM_MON_TAD) VALUES (3, 'UNO', 'FIAT')"));
    }
    void veiculo(int chave, int prod, int vec)
    {
        b.Sql(s("INSERT INTO TAB_VEC_PROD (CM_COD_CTR_PROD, CM_COD_EST, CM_COD_VEC) VALUES (%1, %2, %3)").arg(chave).arg(prod).arg(vec));
    }
    QList<int> veiculos(TCadSimilar& c, int prod)
    {
        QList<int> v = c.Veiculos(prod);
        std::sort(v.begin(), v.end());
        return v;
    }
    QList<int> filtra(const QString& texto, const QString& montadora = {}, int vec = -1)
    {
        QVariantMap par;
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(TCadSimilar::SqlFiltra(texto, montadora, vec, par));
        for (auto it = par.cbegin(); it != par.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        EXPECT_TRUE(q.exec());
        QList<int> r;
        while (q.next())
            r << q.value(0).toInt();
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(Similar, AdicionarLigaOsDoisSentidosSemTransitividade)
{
    TCadSimilar c(*b.dm);
    c.iCodEst = 701;
    ASSERT_TRUE(c.Adiciona(702));
    EXPECT_EQ(c.Similares(701), QList<int>{702});
    EXPECT_EQ(c.Similares(702), QList<int>{701});
    // Both rows carry the added product's maker's code and description.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_SIM WHERE CM_COD_ORG = 'AM-2' AND CM_DES_PROD = 'AMORTECEDOR PARALELO'")).toInt(), 2);
    ASSERT_TRUE(c.Adiciona(703));
    EXPECT_EQ(c.Similares(701), (QList<int>{702, 703}));
    EXPECT_EQ(c.Similares(703), QList<int>{701});
    EXPECT_EQ(c.Similares(702), QList<int>{701}); // 702 and 703 stay unlinked

    // The reverse is there already, and a product is never its own similar.
    c.iCodEst = 702;
    EXPECT_FALSE(c.Adiciona(701));
    EXPECT_FALSE(c.Adiciona(702));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Esse item já está cadastrado na lista de similares."),
                                           s("Você não pode cadastrar o produto na sua lista de similares.")}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_SIM")).toInt(), 4);
}

TEST_F(Similar, RemoverTiraUmSentidoSo)
{
    TCadSimilar c(*b.dm);
    c.iCodEst = 701;
    ASSERT_TRUE(c.Adiciona(702));
    EXPECT_TRUE(c.Remove(702));
    EXPECT_TRUE(c.Similares(701).isEmpty());
    EXPECT_EQ(c.Similares(702), QList<int>{701});
    EXPECT_FALSE(c.Remove(702)); // gone already: nothing to delete
    // The other direction goes the same way, from the other product's list.
    c.iCodEst = 702;
    EXPECT_TRUE(c.Remove(701));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_SIM")).toInt(), 0);
    // With 701's own direction gone, adding 702 again restores only what is missing.
    c.iCodEst = 701;
    ASSERT_TRUE(c.Adiciona(702));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_SIM")).toInt(), 2);
}

TEST_F(Similar, VeiculosMescladosSoQuandoOAdicionadoTemVeiculosESim)
{
    struct Caso {
        const char* nome;
        QList<int> deA, deB;
        bool resposta;
        bool perguntado;
        QList<int> aDepois, bDepois;
    };
    const Caso casos[] = {
        {"uniao", {1, 2}, {2, 3}, true, true, {1, 2, 3}, {1, 2, 3}},
        {"nao", {1, 2}, {2, 3}, false, true, {1, 2}, {2, 3}},
        {"B sem veiculos", {1, 2}, {}, true, false, {1, 2}, {}},
        {"A sem veiculos", {}, {3}, true, true, {3}, {3}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.Sql(s("DELETE FROM TAB_VEC_PROD"));
        b.Sql(s("DELETE FROM TAB_CAD_SIM"));
        int chave = 1;
        for (int v : k.deA)
            veiculo(chave++, 701, v);
        for (int v : k.deB)
            veiculo(chave++, 702, v);
        b.msg.ditas.clear();
        b.msg.respostas = {k.resposta};
        TCadSimilar c(*b.dm);
        c.iCodEst = 701;
        ASSERT_TRUE(c.Adiciona(702));
        EXPECT_EQ(b.msg.Textos().contains(s("Deseja atualizar a lista de \"veículos X produtos\" conforme as dos produtos relacionados.")),
                  k.perguntado);
        EXPECT_EQ(veiculos(c, 701), k.aDepois);
        EXPECT_EQ(veiculos(c, 702), k.bDepois);
        // The links are written whatever the answer.
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_SIM")).toInt(), 2);
    }
}

TEST_F(Similar, FiltroPorTextoMontadoraEModelo)
{
    veiculo(1, 701, 2);
    veiculo(2, 702, 3);
    veiculo(3, 703, 1);
    EXPECT_EQ(filtra(s("AMORT")), (QList<int>{701, 702}));
    EXPECT_EQ(filtra(s("MO-")), QList<int>{703});
    EXPECT_EQ(filtra(s("AM%PARA")), QList<int>{702});
    EXPECT_EQ(filtra(s("TEM NADA")), QList<int>{});
    EXPECT_EQ(filtra(s("'; DELETE FROM TAB_CAD_PROD; --")), QList<int>{});
    EXPECT_EQ(filtra(QString(), s("Todas")), (QList<int>{701, 702, 703}));
    EXPECT_EQ(filtra(QString(), s("FIAT")), (QList<int>{701, 702}));
    EXPECT_EQ(filtra(QString(), s("FIAT"), 3), QList<int>{702});
    EXPECT_EQ(filtra(s("MOLA"), s("FIAT"), 3), QList<int>{703}); // a text leaves the maker aside
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD")).toInt(), 3);
}

TEST_F(Similar, JanelaInsereRemoveEAbreOSimilar)
{
    std::unique_ptr<QDialog> d(Janelas::Cria(s("TFrmCadSimilar"), *b.dm, nullptr));
    ASSERT_TRUE(d);
    d->setProperty("iCodEst", 701);
    d->show();
    EXPECT_EQ(d->windowTitle(), s("CADASTRO DE PRODUTOS SIMILARES"));
    EXPECT_EQ(d->findChild<QLineEdit*>(s("EdtDesProd"))->text(), s("AMORTECEDOR DIANT"));
    EXPECT_EQ(d->findChild<QLineEdit*>(s("EdtFabricante"))->text(), s("BOSCH"));
    auto* montadora = d->findChild<QComboBox*>(s("CmbMontadora"));
    EXPECT_EQ(montadora->itemText(0), s("Todas"));
    EXPECT_GE(montadora->findText(s("FIAT")), 1);
    EXPECT_GE(montadora->findText(s("VW")), 1);
    auto* produtos = d->findChild<TGradeProdutos*>(s("DBGridProdutos"));
    auto* similares = d->findChild<QSqlQueryModel*>(s("QrySimilares"));
    auto* pesquisa = d->findChild<QLineEdit*>(s("EdtPesquisa"));
    ASSERT_TRUE(produtos && similares && pesquisa);
    QTest::keyClicks(pesquisa, s("mola"));
    QTest::keyClick(pesquisa, Qt::Key_Return);
    ASSERT_EQ(produtos->model()->rowCount(), 1);
    produtos->setCurrentIndex(produtos->model()->index(0, 1));
    d->findChild<QPushButton*>(s("BtnInserir"))->click();
    ASSERT_EQ(similares->rowCount(), 1);
    EXPECT_EQ(similares->index(0, 1).data().toString(), s("MOLA HELICOIDAL"));
    auto* gradeSim = d->findChild<TGradeProdutos*>(s("DBGridSimilares"));
    gradeSim->setCurrentIndex(similares->index(0, 1));
    d->findChild<QAction*>(s("Excluiritemdalista1"))->trigger();
    EXPECT_EQ(similares->rowCount(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_SIM WHERE CM_COD_PAI = 703")).toInt(), 1);
    // A double click on a similar closes with OK naming it; with none it tells so.
    auto* frm = static_cast<TFrmCadSimilar*>(d.get());
    {
        Janelas::TEscopo semJanelas; // no finder: its notice, the product kept
        frm->ImgLocProdClick();
        EXPECT_EQ(b.msg.Textos().last(), s("Essa função não está disponível nesta versão do sistema."));
        EXPECT_EQ(frm->iCodEst, 701);
    }
    frm->iCodEst = 703;
    d->hide();
    d->show();
    ASSERT_EQ(similares->rowCount(), 1);
    gradeSim->setCurrentIndex(similares->index(0, 1));
    frm->DBGridSimilaresDblClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(frm->iCodEstAbrir, 701);
}

TEST_F(Similar, JanelaModeloEscolhidoPoeSuaMontadoraETodosLimpa)
{
    veiculo(1, 701, 2);
    veiculo(2, 702, 3);
    TFrmCadSimilar d(*b.dm);
    d.iCodEst = 703;
    d.show();
    d.CmbVeiculo->setCurrentIndex(d.CmbVeiculo->findText(s("UNO")));
    d.CmbVeiculoChange();
    EXPECT_EQ(d.CmbMontadora->currentText(), s("FIAT"));
    ASSERT_EQ(d.QryProdutos->rowCount(), 1);
    EXPECT_EQ(d.QryProdutos->index(0, 0).data().toInt(), 702);
    // Another maker drops the model that is not its own.
    d.CmbMontadora->setCurrentIndex(d.CmbMontadora->findText(s("VW")));
    d.CmbMontadoraChange();
    EXPECT_EQ(d.CmbVeiculo->currentIndex(), 0);
    EXPECT_EQ(d.QryProdutos->rowCount(), 0);
    d.BtnTodos->click();
    EXPECT_EQ(d.CmbMontadora->currentText(), s("Todas"));
    EXPECT_EQ(d.QryProdutos->rowCount(), 3);
}

} // namespace
