// The custom check list: blank and all-blank items are refused, items belong to list 1, deleting
// asks and reports, and closing the register numbers the items left 1, 2, ... in key order in one
// transaction (the data-repair window runs by itself).
#include "database/Manut.h"
#include "services/CadChkPer.h"
#include "shell/FrmCadastro.h"
#include "shell/Janelas.h"
#include "support/Ambiente.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

class CadChkPer : public ::testing::Test {
protected:
    TTesteBanco b;
    void itens(const QStringList& descricoes)
    {
        TCadChkPer c(*b.dm);
        c.Cadastro().Abre();
        for (const QString& d : descricoes) {
            c.Cadastro().Novo();
            c.Cadastro().DefineValor(s("CM_DES_CRI"), d);
            ASSERT_TRUE(c.Cadastro().Salva());
        }
    }
    QStringList ordens()
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT CM_DES_CRI, CM_NUM_ORD FROM TAB_ITEM_CHK_LIST ORDER BY CM_COD_ITE_CHK"));
        QStringList r;
        while (q.next())
            r << q.value(0).toString() + s("=") + q.value(1).toString();
        return r;
    }
};

TEST_F(CadChkPer, DescricaoVaziaOuDeBrancosRecusada)
{
    TCadChkPer c(*b.dm);
    c.Cadastro().Abre();
    for (const QString& d : {QString(), s("    ")}) {
        c.Cadastro().Novo();
        c.Cadastro().DefineValor(s("CM_DES_CRI"), d);
        EXPECT_FALSE(c.Cadastro().Salva());
        c.Cadastro().Cancela();
    }
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Necessário informar a descrição do ITEM."), s("Necessário informar a descrição do ITEM.")}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITEM_CHK_LIST")).toInt(), 0);
    itens({s("Nível do óleo")});
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CHK_LIST FROM TAB_ITEM_CHK_LIST")).toInt(), 1);
}

TEST_F(CadChkPer, ExcluirPerguntaEAvisaESemItensAvisa)
{
    TCadChkPer c(*b.dm);
    c.Cadastro().Abre();
    EXPECT_FALSE(c.Exclui());
    itens({s("Estepe")});
    c.Cadastro().Abre();
    b.msg.respostas = {false, true};
    EXPECT_FALSE(c.Exclui());
    EXPECT_TRUE(c.Exclui());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Nenhum item selecionado para ser excluído."), s("Deseja apagar esse item do checklist?"),
                                           s("Deseja apagar esse item do checklist?"), s("O item foi excluído com sucesso!.")}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITEM_CHK_LIST")).toInt(), 0);
}

TEST_F(CadChkPer, ExcluirOSegundoDeTresEFecharNumeraUmEDois)
{
    itens({s("Estepe"), s("Macaco"), s("Triângulo")});
    QDialog* j = Janelas::Cria(s("TFrmCadChkPer"), *b.dm, nullptr);
    ASSERT_NE(j, nullptr);
    j->show();
    EXPECT_EQ(j->windowTitle(), s("CHECK-LIST PERSONALIZADO"));
    EXPECT_TRUE(j->windowFlags() & Qt::WindowStaysOnTopHint);
    auto* g = j->findChild<TGradeCadastro*>(s("Grade"));
    g->setCurrentIndex(g->model()->index(1, 0));
    b.msg.respostas = {true};
    j->findChild<QPushButton*>(s("BtnExcluir"))->click();
    j->close();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(ordens(), (QStringList{s("Estepe=1"), s("Triângulo=2")}));
    delete j;
}

// A row the engine refuses halfway (a trigger standing in for a failing station) leaves every
// number as it was: the renumbering is all or nothing.
TEST_F(CadChkPer, RenumeracaoRecusadaNaoDeixaNadaPelaMetade)
{
    itens({s("A"), s("B"), s("C")});
    TManut(b.dm->DBAUTO()).AjustaChkPer();
    b.Sql(s("UPDATE TAB_ITEM_CHK_LIST SET CM_NUM_ORD = CM_NUM_ORD + 10"));
    b.Sql(s("CREATE EXCEPTION E_CHK_TESTE 'recusado'"));
    b.Sql(s("CREATE TRIGGER TAB_ITEM_CHK_TESTE FOR TAB_ITEM_CHK_LIST BEFORE UPDATE AS BEGIN "
            "IF (NEW.CM_COD_ITE_CHK = 3) THEN EXCEPTION E_CHK_TESTE; END"));
    EXPECT_THROW(TManut(b.dm->DBAUTO()).AjustaChkPer(), std::exception);
    EXPECT_EQ(ordens(), (QStringList{s("A=11"), s("B=12"), s("C=13")}));
}

} // namespace
