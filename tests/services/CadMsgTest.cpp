// Standard footer messages: a blank message is refused and nothing is written, a new one takes the
// next key (a key not above 0 is refused), and closing with a typed message asks and saves it (or drops it on No).
#include "services/CadMsg.h"
#include "ui/FrmCadastro.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class CadMsg : public ::testing::Test {
protected:
    TTesteBanco b;
    int conta() { return b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_MSG")).toInt(); }
};

TEST_F(CadMsg, EmBrancoRecusadaENovaTomaAProximaChave)
{
    b.Sql(s("INSERT INTO TAB_CAD_MSG (CM_COD_MSG, CM_MSG) VALUES (7, 'FELIZ NATAL')"));
    TCadMsg m(*b.dm);
    TCadastro& c = m.Cadastro();
    c.Abre();
    c.Novo();
    c.DefineValor(s("CM_MSG"), s("   "));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Mensagem deve ser preenchida.")});
    EXPECT_EQ(conta(), 1);
    c.DefineValor(s("CM_MSG"), s("Atuando no mercado desde 1990"));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(b.Valor(s("SELECT CM_MSG FROM TAB_CAD_MSG WHERE CM_COD_MSG = 8")).toString(), s("Atuando no mercado desde 1990"));
}

// A table holding only a reserved row -1, its generator's next key 0: the key is refused, nothing
// stored.
TEST_F(CadMsg, ChaveQueNaoPassaDeZeroRecusada)
{
    b.Sql(s("INSERT INTO TAB_CAD_MSG (CM_COD_MSG, CM_MSG) VALUES (-1, 'RESERVADA')"));
    b.Sql(s("SET GENERATOR GC_TAB_CAD_MSG TO -1"));
    TCadMsg m(*b.dm);
    m.Cadastro().Abre();
    m.Cadastro().Novo();
    m.Cadastro().DefineValor(s("CM_MSG"), s("Feliz Natal"));
    EXPECT_FALSE(m.Cadastro().Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Não foi possível salvar o registro. Tente novamente.")});
    EXPECT_EQ(conta(), 1);
}

struct CasoFechar {
    bool resposta;
    int linhas;
};
class CadMsgFechar : public CadMsg, public ::testing::WithParamInterface<CasoFechar> {};

TEST_P(CadMsgFechar, FecharComMensagemDigitadaPerguntaESalvaOuDescarta)
{
    QDialog* j = Janelas::Cria(s("TFrmCadMsg"), *b.dm, nullptr);
    ASSERT_NE(j, nullptr);
    j->show();
    EXPECT_EQ(j->windowTitle(), s("CADASTRO DE MENSAGENS"));
    auto* novo = j->findChild<QPushButton*>(s("BtnNovo"));
    auto* salvar = j->findChild<QPushButton*>(s("BtnSalvar"));
    novo->click();
    EXPECT_FALSE(novo->isEnabled());
    EXPECT_TRUE(salvar->isEnabled());
    auto* g = j->findChild<TGradeCadastro*>(s("Grade"));
    EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), s("Mensagens"));
    g->model()->setData(g->currentIndex(), s("Feliz Páscoa"));
    b.msg.respostas = {GetParam().resposta};
    j->close();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja salvar as alterações no cadastro de mensagens.")});
    EXPECT_EQ(conta(), GetParam().linhas);
    delete j;
}

INSTANTIATE_TEST_SUITE_P(Respostas, CadMsgFechar, ::testing::Values(CasoFechar{true, 1}, CasoFechar{false, 0}));

} // namespace
