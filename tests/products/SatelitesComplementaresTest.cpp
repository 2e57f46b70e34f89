// Complementary products: one way, never the product itself, one row per pair, both products for
// sale, only for a product that has its key; the finder path, the drag without a product, and
// the search that matches codes and descriptions in capitals with the typed text as a parameter.
#include "products/Complementares.h"
#include "products/PainelComplementares.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SatelitesComplementares : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        produto(601, "Pastilha de Freio", "VENDA", "AT", "PF-10");
        produto(602, "DISCO DE FREIO", "VENDA", nullptr, "DF-20");
        produto(603, "GRAXA", "INSUMO", "AT", "GX-1");
        produto(604, "SENSOR ABS", "VENDA", "IN", "SA-5");
    }
    void produto(int cod, const char* desc, const char* dest, const char* status, const char* codOrg)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_DESTINACAO, CM_STA_TUS, CM_COD_ORG) VALUES (?, ?, ?, ?, ?)"));
        q.addBindValue(cod);
        q.addBindValue(s(desc));
        q.addBindValue(s(dest));
        q.addBindValue(status ? QVariant(s(status)) : QVariant());
        q.addBindValue(s(codOrg));
        ASSERT_TRUE(q.exec());
    }
    int conta(const QString& sql) { return b.Valor(sql).toInt(); }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    QList<int> pesquisa(const QString& texto)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(TComplementares::SqlPesquisa());
        q.bindValue(s(":PADRAO"), TComplementares::PadraoPesquisa(texto));
        EXPECT_TRUE(q.exec());
        QList<int> r;
        while (q.next())
            r << q.value(0).toInt();
        return r;
    }
};

TEST_F(SatelitesComplementares, LigacaoDeUmSentidoUmaVezPorParENuncaOProprio)
{
    TComplementares c(*b.dm);
    c.Carrega(601);
    ASSERT_TRUE(c.Adiciona(602, TComplementares::TOrigem::Grade));
    // An inactive product for sale may be added; the search is what leaves them out.
    ASSERT_TRUE(c.Adiciona(604, TComplementares::TOrigem::Grade));
    EXPECT_EQ(c.Lista(601), (QList<int>{602, 604}));
    EXPECT_TRUE(c.Lista(602).isEmpty()); // one way only
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_PROD FROM TAB_CAD_COMP WHERE CM_COD_EST = 602")).toString(), s("DISCO DE FREIO"));

    struct Caso {
        int candidato;
        TComplementares::TOrigem origem;
        const char* mensagem;
    };
    const Caso casos[] = {
        {602, TComplementares::TOrigem::Grade, "Esse produto já está cadastrado na lista de complementares."},
        {602, TComplementares::TOrigem::Arrasto, "Esse produto já está cadastrado na lista de complementares."},
        {601, TComplementares::TOrigem::Arrasto, "Você não pode cadastrar o produto na sua lista de complementares."},
        {603, TComplementares::TOrigem::Grade,
         "Esse produto é destinado à INSUMO e, por este motivo, não é possível cadastrá-lo como produto complementar"},
        {-1, TComplementares::TOrigem::Arrasto, "Não foi possível inserir o produto. Tente novamente."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.candidato);
        b.msg.ditas.clear();
        EXPECT_FALSE(c.Adiciona(k.candidato, k.origem));
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.at(0).texto, s(k.mensagem));
        EXPECT_EQ(b.msg.ditas.at(0).titulo, s("Aviso"));
    }
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_COMP")), 2);
}

TEST_F(SatelitesComplementares, ProdutoDeInsumoOuSemChaveRecusaTodosOsCaminhosAntesDoLocalizador)
{
    TComplementares c(*b.dm);
    int buscas = 0;
    c.PesquisaProduto = [&] {
        ++buscas;
        return 602;
    };
    const QString insumo = s("Esse produto é destinado à INSUMO e, por este motivo, não é possível cadastrar produtos complementares");
    c.Carrega(603);
    c.iCodTrans = 602;
    EXPECT_FALSE(c.Adiciona(602, TComplementares::TOrigem::Arrasto));
    EXPECT_EQ(c.iCodTrans, -1);
    EXPECT_FALSE(c.Adiciona(602, TComplementares::TOrigem::Grade));
    EXPECT_FALSE(c.AdicionaPesquisa());
    EXPECT_EQ(buscas, 0);
    EXPECT_EQ(b.msg.Textos(), (QStringList{insumo, insumo, insumo}));
    // A product being inserted (or none) has no key for the links.
    b.msg.ditas.clear();
    c.Carrega(601);
    c.ProdutoEmInsercao = [] { return true; };
    EXPECT_FALSE(c.AdicionaPesquisa());
    c.ProdutoEmInsercao = nullptr;
    c.Carrega(0);
    EXPECT_FALSE(c.Adiciona(602, TComplementares::TOrigem::Grade));
    EXPECT_EQ(b.msg.Textos(), (QStringList(2, s("Cadastre um produto antes de utilizar essa função."))));
    EXPECT_EQ(b.msg.ditas.at(0).titulo, s("AVISO"));
    EXPECT_EQ(buscas, 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_COMP")), 0);
}

TEST_F(SatelitesComplementares, LocalizadorEntregaOProdutoEscolhido)
{
    TComplementares c(*b.dm);
    c.Carrega(601);
    // Nothing picked (the finder closed, or its grid empty): nothing done, nothing said.
    for (const int nada : {-1, 0}) {
        c.PesquisaProduto = [nada] { return nada; };
        EXPECT_FALSE(c.AdicionaPesquisa());
        EXPECT_TRUE(b.msg.ditas.isEmpty());
    }
    c.PesquisaProduto = [] { return 602; };
    EXPECT_TRUE(c.AdicionaPesquisa());
    EXPECT_EQ(c.iCodTrans, 602);
    EXPECT_EQ(c.Lista(601), QList<int>{602});
}

TEST_F(SatelitesComplementares, PesquisaEmMaiusculasPorCodigoOuDescricaoSemInativos)
{
    struct Caso {
        const char* texto;
        QList<int> esperado;
    };
    const Caso casos[] = {
        {"FREIO", {602, 601}},      // the mixed-case description found in capitals, by description
        {"DF-2", {602}},            // a maker's code
        {"603", {603}},             // the key
        {"SENSOR", {}},             // inactive products are never listed
        {"PAST%FREIO", {601}},      // the user's own wildcard
        {"' OR 1=1 --", {}},        // a quote is only text
        {" DE ", {602, 601}},       // blanks kept as typed
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        EXPECT_EQ(pesquisa(s(k.texto)), k.esperado);
    }
}

TEST_F(SatelitesComplementares, PainelArrastaDaBuscaParaALista)
{
    TPainelComplementares p(*b.dm);
    p.Carrega(601);
    auto* edt = p.findChild<QLineEdit*>(s("EdtPesqComp"));
    auto* busca = p.findChild<TGradeProdutos*>(s("DBGridBuscaComp"));
    auto* lista = p.findChild<QSqlQueryModel*>(s("QryComplementares"));
    ASSERT_TRUE(edt && busca && lista);
    EXPECT_EQ(busca->model()->rowCount(), 4); // every product before a search
    QTest::keyClicks(edt, s("disco"));
    EXPECT_EQ(edt->text(), s("DISCO"));
    QTest::keyClick(edt, Qt::Key_Return);
    ASSERT_EQ(busca->model()->rowCount(), 1);
    busca->setCurrentIndex(busca->model()->index(0, 1));
    // The drag takes the row under the mouse at once; the drop adds it.
    p.Logica().iCodTrans = busca->CodEstAtual();
    p.DbGridSimilarDragDrop();
    ASSERT_EQ(lista->rowCount(), 1);
    EXPECT_EQ(lista->index(0, 1).data().toString(), s("DISCO DE FREIO"));
    p.Carrega(602);
    EXPECT_TRUE(edt->text().isEmpty());
    EXPECT_EQ(lista->rowCount(), 0);
}

} // namespace
