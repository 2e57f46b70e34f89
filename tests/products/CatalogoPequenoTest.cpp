// The small catalogue registers of products: makers (capitals, no repeats, deletion asked and
// refused while products have the maker), storage locations (the same, with the notice after
// the deletion) and ICMS rates (no repeated value, the time of the last change kept when the
// value stays, deletion without a question unless products use the rate). Windows are driven by
// name.
#include "products/CadAlq.h"
#include "products/CadFab.h"
#include "products/CadLocalizacao.h"
#include "context/DMPrincipal.h"
#include "ui/FrmCadastro.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyledItemDelegate>

#include <gtest/gtest.h>

#include <functional>

namespace {

class CatalogoPequeno : public ::testing::Test {
protected:
    TTesteBanco b;
    QVariant valor(const QString& sql) { return b.Valor(sql); }
    int conta(const QString& sql) { return valor(sql).toInt(); }
    bool temProdutos() { return b.dm->TemTabela(s("TAB_CAD_PROD")); }
    // A product of the test's own pointing at a catalogue row through one column.
    void produto(int cod, const QString& coluna, int chave)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, %1) VALUES (?, ?, ?)").arg(coluna));
        q.addBindValue(cod);
        q.addBindValue(s("PRODUTO %1").arg(cod));
        q.addBindValue(chave);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
};

// ---- makers -----------------------------------------------------------------------------------

TEST_F(CatalogoPequeno, FabricanteEmMaiusculasSemRepetirNemEmBranco)
{
    TCadFab f(*b.dm);
    TCadastro& c = f.Cadastro();
    c.Abre();
    c.Novo();
    c.DefineValor(s("CM_DES_FAB"), s("bosch"));
    ASSERT_TRUE(c.Salva());
    c.Novo();
    c.DefineValor(s("CM_DES_FAB"), s("nakata"));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(valor(s("SELECT CM_DES_FAB FROM TAB_CAD_FAB WHERE CM_COD_FAB = 1")).toString(), s("BOSCH"));
    c.Novo();
    c.DefineValor(s("CM_DES_FAB"), s("Bosch"));
    EXPECT_FALSE(c.Salva());
    c.DefineValor(s("CM_DES_FAB"), s("   "));
    EXPECT_FALSE(c.Salva());
    c.Cancela();
    // Renaming NAKATA (second in the order) to an existing name is refused; saving it unchanged is not.
    ASSERT_TRUE(c.Posiciona(1));
    c.DefineValor(s("CM_DES_FAB"), s("bosch"));
    EXPECT_FALSE(c.Salva());
    c.DefineValor(s("CM_DES_FAB"), s("NAKATA"));
    EXPECT_TRUE(c.Salva());
    const QString repetido = s("Esse fabricante já está cadastrado, o programa não permite dois fabricantes com o mesmo nome.");
    EXPECT_EQ(b.msg.Textos(), (QStringList{repetido, s("Descrição do fabricante deve ser preenchida."), repetido}));
    EXPECT_EQ(b.msg.ditas.value(0).titulo, s("Aviso"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_FAB")), 2);
}

TEST_F(CatalogoPequeno, FabricanteApagadoSoDepoisDaPerguntaENaListaVaziaAvisa)
{
    TCadFab f(*b.dm);
    TCadastro& c = f.Cadastro();
    c.Abre();
    EXPECT_FALSE(f.Exclui());
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'BOSCH')"));
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (2, 'NAKATA')"));
    c.Abre();
    // A new row pending is only dropped.
    c.Novo();
    c.DefineValor(s("CM_DES_FAB"), s("COFAP"));
    b.msg.respostas = {true, false, true};
    EXPECT_TRUE(f.Exclui());
    EXPECT_FALSE(c.Pendente());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_FAB")), 2);
    c.Primeiro();
    EXPECT_FALSE(f.Exclui()); // No
    EXPECT_TRUE(f.Exclui());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Nenhum fabricante cadastrado para ser excluído."), s("Deseja apagar esse fabricante?"),
                                           s("Deseja apagar esse fabricante?"), s("Deseja apagar esse fabricante?")}));
    EXPECT_EQ(b.msg.ditas.value(1).titulo, s("Pergunta"));
    EXPECT_EQ(valor(s("SELECT LIST(CM_DES_FAB) FROM TAB_CAD_FAB")).toString(), s("NAKATA"));
}

TEST_F(CatalogoPequeno, JanelaDeFabricantesApagaPeloMenuEPerguntaAoFechar)
{
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'BOSCH')"));
    QDialog* j = Janelas::Cria(s("TFrmCadFab"), *b.dm, nullptr);
    ASSERT_NE(j, nullptr);
    j->show();
    EXPECT_EQ(j->windowTitle(), s("CADASTRO DE FABRICANTES DE PRODUTOS"));
    auto* apagar = j->findChild<QPushButton*>(s("BtnExcluir"));
    EXPECT_EQ(apagar->text(), s("Apagar"));
    EXPECT_EQ(j->findChild<QPushButton*>(s("BtnCancelar"))->text(), s("Cancel"));
    b.msg.respostas = {true};
    j->findChild<QAction*>(s("ExcluirFabricante1"))->trigger();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_FAB")), 0);

    j->findChild<QPushButton*>(s("BtnNovo"))->click();
    EXPECT_FALSE(j->findChild<QPushButton*>(s("BtnNovo"))->isEnabled());
    EXPECT_TRUE(apagar->isEnabled());
    auto* g = j->findChild<TGradeCadastro*>(s("Grade"));
    g->model()->setData(g->currentIndex(), s("monroe"));
    b.msg.respostas = {true};
    j->close();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(b.msg.Textos().value(1), s("Deseja salvar as alterações no cadastro de fabricantes?"));
    EXPECT_EQ(valor(s("SELECT CM_DES_FAB FROM TAB_CAD_FAB")).toString(), s("MONROE"));
    delete j;
}

// ---- locations --------------------------------------------------------------------------------

TEST_F(CatalogoPequeno, LocalizacaoEmMaiusculasSemRepetirNemEmBranco)
{
    TCadLocalizacao l(*b.dm);
    TCadastro& c = l.Cadastro();
    c.Abre();
    c.Novo();
    c.DefineValor(s("CM_DES_CRI"), s("prateleira a1"));
    ASSERT_TRUE(c.Salva());
    c.Novo();
    c.DefineValor(s("CM_DES_CRI"), s("Prateleira A1"));
    EXPECT_FALSE(c.Salva());
    c.DefineValor(s("CM_DES_CRI"), s(""));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Essa localização já foi cadastrada. O programa não permite localizações repetidas."),
                                           s("A localização deve ser informada.")}));
    EXPECT_EQ(valor(s("SELECT LIST(CM_DES_CRI) FROM TAB_LOCAL_PROD")).toString(), s("PRATELEIRA A1"));
}

TEST_F(CatalogoPequeno, LocalizacaoExcluidaDepoisDaPerguntaComAviso)
{
    b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (1, 'BANCADA')"));
    b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (2, 'DEPOSITO')"));
    TCadLocalizacao l(*b.dm);
    l.Cadastro().Abre();
    b.msg.respostas = {false, true};
    EXPECT_FALSE(l.Exclui());
    EXPECT_TRUE(l.Exclui());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja excluir essa localização?"), s("Deseja excluir essa localização?"),
                                           s("A localização foi excluída com sucesso.")}));
    EXPECT_EQ(b.msg.ditas.value(2).titulo, s("Informação"));
    EXPECT_EQ(valor(s("SELECT LIST(CM_DES_CRI) FROM TAB_LOCAL_PROD")).toString(), s("DEPOSITO"));
    EXPECT_EQ(l.Cadastro().QuantidadeGravada(), 1);
}

TEST_F(CatalogoPequeno, JanelaDeLocalizacoesSalvaAoFecharComAPergunta)
{
    QDialog* j = Janelas::Cria(s("TFrmCadLocalizacao"), *b.dm, nullptr);
    ASSERT_NE(j, nullptr);
    j->show();
    EXPECT_EQ(j->windowTitle(), s("CADASTRO DE LOCALIZAÇÕES - PRODUTOS"));
    EXPECT_TRUE(j->findChild<QLabel*>(s("LblObs"))->text().contains(s("LOCALIZAÇÃO AUTOMÁTICA")));
    j->findChild<QPushButton*>(s("BtnNovo"))->click();
    EXPECT_FALSE(j->findChild<QPushButton*>(s("BtnExcluir"))->isEnabled());
    auto* g = j->findChild<TGradeCadastro*>(s("Grade"));
    g->model()->setData(g->currentIndex(), s("gaveta 3"));
    b.msg.respostas = {true};
    j->close();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja salvar as alterações?")});
    EXPECT_EQ(valor(s("SELECT CM_DES_CRI FROM TAB_LOCAL_PROD")).toString(), s("GAVETA 3"));
    delete j;
}

// ---- ICMS rates -------------------------------------------------------------------------------

TEST_F(CatalogoPequeno, AliquotaNaoRepeteValorNemNaInclusaoNemNaAlteracao)
{
    TCadAlq a(*b.dm);
    TCadastro& c = a.Cadastro();
    c.Abre();
    for (const char* t : {"18,00", "12", "4,7"}) {
        c.Novo();
        c.DefineValor(s("CM_VAL_ALQ"), s(t));
        ASSERT_TRUE(c.Salva()) << t;
    }
    EXPECT_EQ(valor(s("SELECT CM_VAL_ALQ FROM TAB_CAD_ALQ WHERE CM_COD_ALQ = 1")).toDouble(), 18.0);
    EXPECT_FALSE(valor(s("SELECT CM_DAT_CAD FROM TAB_CAD_ALQ WHERE CM_COD_ALQ = 1")).isNull());
    // The same value however it is typed; a fraction with no exact binary form too.
    for (const char* t : {"18", "4.70"}) {
        c.Novo();
        c.DefineValor(s("CM_VAL_ALQ"), s(t));
        EXPECT_FALSE(c.Salva()) << t;
        c.Cancela();
    }
    ASSERT_TRUE(c.Posiciona(1)); // 12
    c.DefineValor(s("CM_VAL_ALQ"), s("18,00"));
    EXPECT_FALSE(c.Salva());
    const QString repetida = s("Alíquota já cadastrada, o programa não permite alíquotas com valores repetidos.");
    EXPECT_EQ(b.msg.Textos(), (QStringList{repetida, repetida, repetida}));
    EXPECT_EQ(valor(s("SELECT CM_VAL_ALQ FROM TAB_CAD_ALQ WHERE CM_COD_ALQ = 2")).toDouble(), 12.0);
}

TEST_F(CatalogoPequeno, AliquotaRegravadaSemMudarMantemAUltimaAtualizacao)
{
    b.Sql(s("INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ, CM_DAT_CAD) VALUES (1, 7, '2020-01-02 03:04:05')"));
    TCadAlq a(*b.dm);
    TCadastro& c = a.Cadastro();
    c.Abre();
    c.DefineValor(s("CM_VAL_ALQ"), s("7,00"));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(valor(s("SELECT CM_DAT_CAD FROM TAB_CAD_ALQ")).toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    c.DefineValor(s("CM_VAL_ALQ"), s("7,5"));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(valor(s("SELECT CM_VAL_ALQ FROM TAB_CAD_ALQ")).toDouble(), 7.5);
    EXPECT_GT(valor(s("SELECT CM_DAT_CAD FROM TAB_CAD_ALQ")).toDateTime().date().year(), 2020);
}

// A blank or a text that is no number would otherwise go in as a rate of 0.
TEST_F(CatalogoPequeno, AliquotaSemValorNumericoERecusada)
{
    TCadAlq a(*b.dm);
    TCadastro& c = a.Cadastro();
    c.Abre();
    for (const char* t : {"", "abc", "-1"}) {
        c.Novo();
        c.DefineValor(s("CM_VAL_ALQ"), s(t));
        EXPECT_FALSE(c.Salva()) << t;
        c.Cancela();
    }
    EXPECT_EQ(b.msg.Textos().size(), 3);
    EXPECT_EQ(b.msg.Textos().value(0), s("Informe um valor de alíquota válido."));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_ALQ")), 0);
}

TEST_F(CatalogoPequeno, AliquotaExcluidaSemPergunta)
{
    b.Sql(s("INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ) VALUES (1, 7)"));
    b.Sql(s("INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ) VALUES (2, 12)"));
    TCadAlq a(*b.dm);
    a.Cadastro().Abre();
    EXPECT_TRUE(a.Exclui());
    EXPECT_TRUE(b.msg.Textos().isEmpty());
    EXPECT_EQ(valor(s("SELECT LIST(CM_COD_ALQ) FROM TAB_CAD_ALQ")).toString(), s("2"));
}

TEST_F(CatalogoPequeno, JanelaDeAliquotasComecaLinhaNovaNaListaVaziaEMostraDuasCasas)
{
    QDialog* j = Janelas::Cria(s("TFrmCadalq"), *b.dm, nullptr);
    ASSERT_NE(j, nullptr);
    j->show();
    EXPECT_EQ(j->windowTitle(), s("CADASTRO DE ALÍQUOTAS"));
    auto* salvar = j->findChild<QPushButton*>(s("BtnSalvar"));
    EXPECT_EQ(salvar->text(), s("&Salvar alterações"));
    EXPECT_TRUE(salvar->isEnabled());
    auto* g = j->findChild<TGradeCadastro*>(s("Grade"));
    ASSERT_EQ(g->model()->rowCount(), 1);
    // "Ultima atualização" is set by the register only.
    EXPECT_EQ(g->itemDelegateForColumn(1)->createEditor(g->viewport(), {}, g->model()->index(0, 1)), nullptr);
    g->model()->setData(g->model()->index(0, 0), s("18,00"));
    salvar->click();
    EXPECT_FALSE(salvar->isEnabled());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_ALQ WHERE CM_VAL_ALQ = 18")), 1);
    const QModelIndex i = g->model()->index(0, 0);
    auto* taxa = qobject_cast<QStyledItemDelegate*>(g->itemDelegateForColumn(0));
    ASSERT_NE(taxa, nullptr);
    EXPECT_EQ(taxa->displayText(i.data(), QLocale()), s("18,00"));
    j->findChild<QAction*>(s("Excluiralquota1"))->trigger();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_ALQ")), 0);
    EXPECT_TRUE(b.msg.Textos().isEmpty());
    delete j;
}

// No product at all: nothing uses the rows, they go. (The product table itself cannot be dropped
// from this schema: the order lines' triggers depend on it.)
TEST_F(CatalogoPequeno, SemProdutosAsLinhasSaem)
{
    if (temProdutos())
        b.Sql(s("DELETE FROM TAB_CAD_PROD"));
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'BOSCH')"));
    b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (1, 'BANCADA')"));
    b.Sql(s("INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ) VALUES (1, 18)"));
    b.msg.respostas = {true, true};
    TCadFab f(*b.dm);
    f.Cadastro().Abre();
    EXPECT_TRUE(f.Exclui());
    TCadLocalizacao l(*b.dm);
    l.Cadastro().Abre();
    EXPECT_TRUE(l.Exclui());
    TCadAlq a(*b.dm);
    a.Cadastro().Abre();
    EXPECT_TRUE(a.Exclui());
    EXPECT_EQ(conta(s("SELECT (SELECT COUNT(*) FROM TAB_CAD_FAB) + (SELECT COUNT(*) FROM TAB_LOCAL_PROD) + "
                      "(SELECT COUNT(*) FROM TAB_CAD_ALQ) FROM RDB$DATABASE")),
              0);
}

// ---- rows in use by products ------------------------------------------------------------------

// A product keeps the code of its maker, location and rate: none of them goes while one does.
TEST_F(CatalogoPequeno, LinhaUsadaPorProdutoNaoSai)
{
    ASSERT_TRUE(temProdutos());
    struct Caso {
        const char* linha;
        const char* coluna;
        const char* tabela;
        std::function<bool(TDMPrincipal&)> exclui;
        const char* aviso;
    };
    const Caso casos[] = {
        {"INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'BOSCH')", "CM_COD_FAB", "TAB_CAD_FAB",
         [](TDMPrincipal& p) { TCadFab f(p); f.Cadastro().Abre(); return f.Exclui(); },
         "Esse fabricante está sendo utilizado. Realoque os produtos para poder excluí-lo."},
        {"INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (1, 'BANCADA')", "CM_COD_LOC", "TAB_LOCAL_PROD",
         [](TDMPrincipal& p) { TCadLocalizacao l(p); l.Cadastro().Abre(); return l.Exclui(); },
         "Essa localização está sendo utilizada. Realoque os produtos para poder excluí-la."},
        {"INSERT INTO TAB_CAD_ALQ (CM_COD_ALQ, CM_VAL_ALQ) VALUES (1, 18)", "CM_COD_ALQ", "TAB_CAD_ALQ",
         [](TDMPrincipal& p) { TCadAlq a(p); a.Cadastro().Abre(); return a.Exclui(); },
         "Essa alíquota está sendo utilizada. Realoque os produtos para poder excluí-la."},
    };
    int cod = 900;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        b.Sql(s(c.linha));
        produto(++cod, s(c.coluna), 1);
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_FALSE(c.exclui(*b.dm));
        EXPECT_EQ(b.msg.Textos(), QStringList{s(c.aviso)});
        EXPECT_EQ(b.msg.ditas.value(0).titulo, s("Aviso"));
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM %1").arg(s(c.tabela))), 1);
    }
}

} // namespace
