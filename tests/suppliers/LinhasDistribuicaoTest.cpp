// The groups a supplier sells (TAB_LIN_DST) in the supplier register: the refusals on entering the
// grid, a line saved only with a group and for the saved supplier, the question on leaving it, the
// lines following the supplier shown, and the group register button.
#include "context/Janelas.h"
#include "ui/DelegadosGrade.h"
#include "ui/FrmCadastro.h"
#include "core/Utf8.h"
#include "suppliers/CadFornec.h"
#include "suppliers/FrmCadFornec.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const char* const kCadastreFornecedor = "Antes de selecionar os grupos comercializados cadastre um fornecedor.";
const char* const kSalveFornecedor =
    "Antes de selecionar os grupos comercializados salve os dados do cadastro de fornecedor. Deseja salvar agora?";
const char* const kSemGrupos = "Não existe nenhum grupo de produto cadastrado para selecionar como linha de distribuição. "
                               "Deseja cadastrar um grupo agora?";

class LinhasDistribuicao : public ::testing::Test {
protected:
    TTesteBanco b;
    void fornecedor(int cod, const char* nome)
    {
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_COD_PAIS, CM_PES_SOA, CM_IND_IE) VALUES (?, ?, '01058', 'J', 1)"),
              {cod, s(nome)});
    }
    void grupo(int cod, const char* nome)
    {
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (?, ?)"), {cod, s(nome)});
    }
    QList<int> linhas(int fornecedor)
    {
        QList<int> r;
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("SELECT CM_COD_LIN FROM TAB_LIN_DST WHERE CM_COD_FOR = ? ORDER BY CM_COD_DST"));
        q.addBindValue(fornecedor);
        EXPECT_TRUE(q.exec());
        while (q.next())
            r << q.value(0).toInt();
        return r;
    }
};

} // namespace

TEST_F(LinhasDistribuicao, EnteringTheGridIsRefusedWithoutASavedSupplierOrAnyGroup)
{
    TCadFornec f(*b.dm);
    int aberturasGrupos = 0;
    f.AbreCadastroGrupos = [&] { ++aberturasGrupos; };

    // No supplier at all: the new one being typed does not count.
    f.Abre();
    ASSERT_TRUE(f.Cadastro().Pendente());
    EXPECT_FALSE(f.EntraLinhas());
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kCadastreFornecedor)});
    EXPECT_EQ(f.sCampoFoco, s("CM_RAZ_SOC"));

    // A supplier with changes: No refuses, Yes saves first, a refused save refuses.
    fornecedor(5, "AUTOPECAS");
    f.Cancela();
    f.Abre(5);
    struct Caso {
        const char* nome;
        const char* razao; // typed before entering
        bool resposta;
        const char* ultima; // the last notice or question
    };
    const Caso casos[] = {
        {"no", "AUTOPECAS LTDA", false, kSalveFornecedor},
        {"yes but the save is refused", "  ", true, "O campo FORNECEDOR deve ser preenchido."},
        {"yes, saved, no group yet", "AUTOPECAS LTDA", true, kSemGrupos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.msg.ditas.clear();
        f.DefineValor(s("CM_RAZ_SOC"), s(c.razao));
        b.msg.respostas = {c.resposta};
        EXPECT_FALSE(f.EntraLinhas());
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.msg.ditas.first().texto, s(kSalveFornecedor));
        EXPECT_EQ(b.msg.ditas.last().texto, s(c.ultima));
        EXPECT_EQ(f.sCampoFoco, s("CM_RAZ_SOC"));
        if (!c.resposta)
            f.Cancela();
    }
    EXPECT_EQ(b.Valor(s("SELECT CM_RAZ_SOC FROM TAB_CAD_FOR WHERE CM_COD_FOR = 5")).toString(), s("AUTOPECAS LTDA"));
    f.Cancela();
    EXPECT_EQ(aberturasGrupos, 0); // the last question was answered No (the script ran out)

    // Yes to registering a group opens the group register; the grid is still refused.
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(f.EntraLinhas());
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kSemGrupos)});
    EXPECT_EQ(aberturasGrupos, 1);
    EXPECT_TRUE(f.Linhas().Vazio());
}

TEST_F(LinhasDistribuicao, ALineNeedsAGroupBelongsToTheSupplierAndIsAskedAboutOnLeaving)
{
    fornecedor(5, "AUTOPECAS");
    fornecedor(6, "BETA");
    grupo(1, "FREIOS");
    grupo(2, "MOTOR");
    TCadFornec f(*b.dm);
    f.Abre(5);
    const QList<TCadFornec::TGrupo> grupos = f.Grupos();
    ASSERT_EQ(grupos.size(), 2);
    EXPECT_EQ(grupos[0].sDescricao, s("FREIOS"));

    // A supplier without lines starts one.
    ASSERT_TRUE(f.EntraLinhas());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    ASSERT_EQ(f.Linhas().Estado(), TEstadoCadastro::Inserindo);
    EXPECT_FALSE(f.Linhas().Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Selecione um grupo antes de salvar um grupo de distribuição.")});
    EXPECT_EQ(f.Linhas().CampoRecusado(), s("CM_COD_LIN"));
    f.Linhas().DefineValor(s("CM_COD_LIN"), 2);
    ASSERT_TRUE(f.Linhas().Salva());
    EXPECT_EQ(linhas(5), QList<int>{2});

    // Leaving with a pending line: No drops it, Yes saves it.
    ASSERT_TRUE(f.Linhas().Novo());
    f.Linhas().DefineValor(s("CM_COD_LIN"), 1);
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_TRUE(f.SaiLinhas());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja salvar as alterações no cadastro de grupos de produtos comercializados?.")});
    EXPECT_EQ(linhas(5), QList<int>{2});
    ASSERT_TRUE(f.Linhas().Novo());
    f.Linhas().DefineValor(s("CM_COD_LIN"), 1);
    b.msg.respostas = {true};
    EXPECT_TRUE(f.SaiLinhas());
    EXPECT_EQ(linhas(5), (QList<int>{2, 1}));
    EXPECT_TRUE(f.SaiLinhas()); // nothing pending: nothing asked

    // The lines follow the supplier shown.
    ASSERT_TRUE(f.VaiPara(6));
    EXPECT_EQ(f.Linhas().Quantidade(), 0);
    ASSERT_TRUE(f.VaiPara(5));
    EXPECT_EQ(f.Linhas().Quantidade(), 2);
    EXPECT_TRUE(linhas(6).isEmpty());
}

TEST_F(LinhasDistribuicao, TheGroupButtonSettlesTheSupplierFirstAndTheGridRefusesInTheWindow)
{
    fornecedor(5, "AUTOPECAS");
    std::unique_ptr<QDialog> j = Janelas::CriaModal(s("TFrmCadFornec"), *b.dm, nullptr, {{"iCodSelFor", 5}});
    auto* w = qobject_cast<TFrmCadFornec*>(j.get());
    ASSERT_TRUE(w);
    int aberturas = 0;
    w->Fornecedor.AbreCadastroGrupos = [&] {
        ++aberturas;
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (8, 'ELETRICA')"));
    };
    w->show();
    EXPECT_EQ(w->DbgridLinDst->model()->headerData(0, Qt::Horizontal).toString(), s("Grupo"));

    // No group yet: entering the grid asks, the focus goes back to the name.
    b.msg.respostas = {false};
    w->DbgridLinDstEnter();
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kSemGrupos)});
    EXPECT_EQ(w->focusWidget(), w->DbedtRazSoc);

    // "..." with a typed change: asked, No drops it; the register opens and its group is offered.
    w->DbedtFantasia->setText(s("AP"));
    emit w->DbedtFantasia->textEdited(w->DbedtFantasia->text());
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    w->BtnAddGrupo->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja salvar as alterações no cadastro de fornecedor?")});
    EXPECT_EQ(aberturas, 1);
    EXPECT_FALSE(w->Fornecedor.Cadastro().Pendente());
    EXPECT_EQ(w->DbedtFantasia->text(), QString());
    ASSERT_EQ(w->DelegadoGrupo->Itens().size(), 1);
    EXPECT_EQ(w->DelegadoGrupo->Itens()[0].sLista, s("ELETRICA"));

    // Now the grid takes a first line for the group picked.
    b.msg.ditas.clear();
    w->DbgridLinDstEnter();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    ASSERT_EQ(w->DbgridLinDst->model()->rowCount(), 1);
    w->DbgridLinDst->model()->setData(w->DbgridLinDst->model()->index(0, 0), 8);
    b.msg.respostas = {true};
    w->DbgridLinDstExit();
    EXPECT_EQ(linhas(5), QList<int>{8});
    EXPECT_EQ(w->DbgridLinDst->model()->data(w->DbgridLinDst->model()->index(0, 0)).toString().isEmpty(), false);
}
