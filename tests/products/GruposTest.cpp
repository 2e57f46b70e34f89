// Product groups and subgroups: names stored normalised and never repeated (groups among groups,
// subgroups within their group), subgroups listed under their group, copy and paste of subgroups
// adding only the missing ones, deletion of a group with its subgroups and of a subgroup, products
// losing the codes deleted; the window driven by name, its buttons following the lists.
#include "products/FrmCadGrpSubGrp.h"
#include "products/GrpSubGrp.h"
#include "ui/Cadastro.h"
#include "ui/FrmCadastro.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class Grupos : public ::testing::Test {
protected:
    TTesteBanco b;
    TGrpSubGrp g{*b.dm};

    void SetUp() override { g.Abre(); }

    // A new row typed and saved through the rules; its code, or -1 when refused.
    int grava(TCadastro& cad, bool novo, const char* campo, const QString& texto, const std::function<bool()>& salva)
    {
        if (!novo)
            return -1;
        cad.DefineValor(s(campo), texto);
        if (!salva()) {
            cad.Cancela();
            return -1;
        }
        return cad.Chave();
    }
    int grupo(const QString& texto)
    {
        return grava(g.Grupos(), g.NovoGrupo(), "CM_DES_GRP", texto, [this] { return g.SalvaGrupo(); });
    }
    // Makes that group current.
    void vaiPara(int cod)
    {
        for (int i = 0; i < g.Grupos().Quantidade(); ++i)
            if (g.Grupos().ChaveEm(i) == cod)
                ASSERT_TRUE(g.PosicionaGrupo(i));
        ASSERT_EQ(g.Grupos().Chave(), cod);
    }
    int subgrupo(const QString& texto)
    {
        return grava(g.Subgrupos(), g.NovoSubgrupo(), "CM_DES_SUB", texto, [this] { return g.SalvaSubgrupo(); });
    }
    QStringList subgruposListados()
    {
        QStringList r;
        for (int i = 0; i < g.Subgrupos().Quantidade(); ++i)
            r << g.Subgrupos().ValorEm(i, s("CM_DES_SUB")).toString();
        return r;
    }
    QVariant valor(const QString& sql) { return b.Valor(sql); }
    int conta(const QString& sql) { return valor(sql).toInt(); }
    bool temProdutos() { return b.dm->TemTabela(s("TAB_CAD_PROD")); }
    void produto(int cod, const QVariant& grp, const QVariant& sub)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_GRP, CM_COD_SUB) VALUES (?, ?, ?, ?)"));
        q.addBindValue(cod);
        q.addBindValue(s("PRODUTO %1").arg(cod));
        q.addBindValue(grp);
        q.addBindValue(sub);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
};

TEST(GrpSubGrpNormaliza, TiraPontuacaoAcentosEPoeEmMaiusculas)
{
    const struct {
        const char* digitado;
        const char* gravado;
    } casos[] = {
        {"Peças-Motor", "PECASMOTOR"},
        {"  freios / abs. ", "FREIOS  ABS"},
        {"Suspensão (dianteira)", "SUSPENSAO DIANTEIRA"},
        {"Óleo; Filtro:", "OLEO FILTRO"},
        {"-.-", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(GrpSubGrp::Normaliza(s(c.digitado)), s(c.gravado)) << c.digitado;
}

TEST_F(Grupos, GrupoGravadoNormalizadoEmOrdemDeDescricao)
{
    const int pecas = grupo(s("Peças-Motor"));
    ASSERT_GT(pecas, 0);
    EXPECT_EQ(valor(s("SELECT CM_DES_GRP FROM TAB_GRP_PROD WHERE CM_COD_GRP = %1").arg(pecas)).toString(), s("PECASMOTOR"));
    ASSERT_GT(grupo(s("acessórios")), 0);
    EXPECT_EQ(g.Grupos().ValorEm(0, s("CM_DES_GRP")).toString(), s("ACESSORIOS"));
    EXPECT_EQ(g.Grupos().ValorEm(1, s("CM_DES_GRP")).toString(), s("PECASMOTOR"));
}

TEST_F(Grupos, GrupoEmBrancoOuRepetidoRecusadoELinhaFicaPendente)
{
    ASSERT_GT(grupo(s("Freios")), 0);
    const struct {
        const char* digitado;
        const char* aviso;
    } casos[] = {
        {"   ", "Descrição do grupo deve ser preenchida."},
        {"..", "Descrição do grupo deve ser preenchida."},
        {"FREIOS", "Esse grupo ja foi cadastrado. O programa não permite grupos com descrição repetida."},
        {"fre-ios", "Esse grupo ja foi cadastrado. O programa não permite grupos com descrição repetida."},
    };
    for (const auto& c : casos) {
        b.msg.ditas.clear();
        ASSERT_TRUE(g.NovoGrupo());
        g.Grupos().DefineValor(s("CM_DES_GRP"), s(c.digitado));
        EXPECT_FALSE(g.SalvaGrupo()) << c.digitado;
        EXPECT_TRUE(g.Grupos().Pendente());
        ASSERT_EQ(b.msg.ditas.size(), 1) << c.digitado;
        EXPECT_EQ(b.msg.ditas[0].texto, s(c.aviso));
        EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
        g.Grupos().Cancela();
    }
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_GRP_PROD")), 1);
}

TEST_F(Grupos, GrupoAlteradoParaNomeDeOutroRecusadoEOProprioNomeAceito)
{
    const int freios = grupo(s("Freios"));
    ASSERT_GT(grupo(s("Motor")), 0);
    vaiPara(freios);
    g.Grupos().DefineValor(s("CM_DES_GRP"), s("motor"));
    EXPECT_FALSE(g.SalvaGrupo());
    g.Grupos().Cancela();
    g.Grupos().DefineValor(s("CM_DES_GRP"), s("freios"));
    EXPECT_TRUE(g.SalvaGrupo());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_GRP_PROD WHERE CM_DES_GRP = 'FREIOS'")), 1);
}

TEST_F(Grupos, SubgruposSobSeuGrupoRepetidosSoEmOutroGrupo)
{
    const int freios = grupo(s("Freios"));
    const int motor = grupo(s("Motor"));
    vaiPara(freios);
    const int pastilhas = subgrupo(s("Pastilhas"));
    ASSERT_GT(pastilhas, 0);
    ASSERT_GT(subgrupo(s("Discos")), 0);
    EXPECT_EQ(subgruposListados(), (QStringList{s("PASTILHAS"), s("DISCOS")})); // table order
    b.msg.ditas.clear();
    EXPECT_EQ(subgrupo(s("pastilhas")), -1);
    EXPECT_EQ(b.msg.Textos().value(0), s("Esse subgrupo ja foi cadastrado para esse grupo. O programa não permite "
                                         "subgrupos repetidos para um mesmo grupo."));
    EXPECT_EQ(subgrupo(s(" ")), -1);
    EXPECT_EQ(b.msg.Textos().value(1), s("Descrição do subgrupo deve ser preenchida."));

    vaiPara(motor);
    EXPECT_TRUE(subgruposListados().isEmpty());
    const int outra = subgrupo(s("Pastilhas"));
    ASSERT_GT(outra, 0);
    EXPECT_NE(outra, pastilhas); // codes unique across groups
    EXPECT_EQ(conta(s("SELECT CM_COD_GRP FROM TAB_SUB_GRP WHERE CM_COD_SUB = %1").arg(outra)), motor);

    // An edited subgroup keeping its description is accepted.
    vaiPara(freios);
    ASSERT_TRUE(g.Subgrupos().Posiciona(0));
    g.Subgrupos().DefineValor(s("CM_DES_SUB"), s("pastilhas"));
    EXPECT_TRUE(g.SalvaSubgrupo());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_SUB_GRP WHERE CM_COD_GRP = %1").arg(freios)), 2);
}

TEST_F(Grupos, NovoSubgrupoSoComGrupoGravadoEmRepouso)
{
    EXPECT_FALSE(g.NovoSubgrupo()); // no group
    ASSERT_GT(grupo(s("Freios")), 0);
    ASSERT_TRUE(g.NovoGrupo());
    EXPECT_FALSE(g.NovoSubgrupo()); // the group row is pending
    g.Grupos().Cancela();
    EXPECT_TRUE(g.NovoSubgrupo());
}

TEST_F(Grupos, ColarAcrescentaSoOsQueFaltamEEsqueceACopia)
{
    const int origem = grupo(s("Freios"));
    const int destino = grupo(s("Motor"));
    const int vazio = grupo(s("Outros"));
    vaiPara(origem);
    for (const char* n : {"Pastilhas", "Discos", "Cabos"})
        ASSERT_GT(subgrupo(s(n)), 0);
    vaiPara(destino);
    ASSERT_GT(subgrupo(s("Discos")), 0);

    // The button refuses a group without subgroups; the menu item remembers it unchecked.
    vaiPara(vazio);
    b.msg.ditas.clear();
    EXPECT_FALSE(g.CopiaSubgrupos());
    EXPECT_EQ(b.msg.Textos().value(0), s("Nenhum subgrupo cadastrado nesse grupo para ser copiado"));
    EXPECT_FALSE(g.PodeColar());
    g.LembraGrupo();
    EXPECT_EQ(g.iCodGrp, vazio);

    vaiPara(origem);
    ASSERT_TRUE(g.CopiaSubgrupos());
    EXPECT_EQ(g.iCodGrp, origem);
    b.msg.ditas.clear();
    EXPECT_EQ(g.ColaSubgrupos(), -1); // into itself
    EXPECT_EQ(b.msg.Textos().value(0), s("Você não pode colar o subgrupos de um grupo nele mesmo."));
    EXPECT_TRUE(g.PodeColar());

    vaiPara(destino);
    EXPECT_EQ(g.ColaSubgrupos(), 2);
    EXPECT_EQ(subgruposListados(), (QStringList{s("DISCOS"), s("PASTILHAS"), s("CABOS")}));
    EXPECT_FALSE(g.PodeColar());
    EXPECT_FALSE(g.bColando);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_SUB_GRP WHERE CM_COD_GRP = %1").arg(origem)), 3);
}

TEST_F(Grupos, ExcluirGrupoPerguntaApagaSubgruposELimpaProdutos)
{
    const int freios = grupo(s("Freios"));
    const int motor = grupo(s("Motor"));
    vaiPara(freios);
    const int pastilhas = subgrupo(s("Pastilhas"));
    vaiPara(motor);
    const int velas = subgrupo(s("Velas"));
    const bool produtos = temProdutos();
    if (produtos) {
        produto(9001, freios, pastilhas);
        produto(9002, motor, velas);
    }
    vaiPara(freios);
    ASSERT_TRUE(g.CopiaSubgrupos());

    b.msg.respostas = {false};
    EXPECT_FALSE(g.ExcluiGrupo());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_SUB_GRP WHERE CM_COD_GRP = %1").arg(freios)), 1);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].texto, s("Ao excluir esse grupo todos seus respectivos subgrupos serão apagados. Deseja "
                                      "excluir esse grupo?"));
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Pergunta"));

    b.msg.respostas = {true};
    EXPECT_TRUE(g.ExcluiGrupo());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_GRP_PROD WHERE CM_COD_GRP = %1").arg(freios)), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_SUB_GRP WHERE CM_COD_GRP = %1").arg(freios)), 0);
    EXPECT_EQ(g.iCodGrp, -1);
    EXPECT_EQ(g.Grupos().Chave(), motor);
    EXPECT_EQ(subgruposListados(), QStringList{s("VELAS")});
    ASSERT_TRUE(produtos);
    EXPECT_TRUE(valor(s("SELECT CM_COD_GRP FROM TAB_CAD_PROD WHERE CM_COD_EST = 9001")).isNull());
    EXPECT_TRUE(valor(s("SELECT CM_COD_SUB FROM TAB_CAD_PROD WHERE CM_COD_EST = 9001")).isNull());
    EXPECT_EQ(conta(s("SELECT CM_COD_SUB FROM TAB_CAD_PROD WHERE CM_COD_EST = 9002")), velas);
}

TEST_F(Grupos, ExcluirSubgrupoSemPerguntaDeixaProdutoSoComOGrupo)
{
    const int freios = grupo(s("Freios"));
    const int pastilhas = subgrupo(s("Pastilhas"));
    const int discos = subgrupo(s("Discos"));
    const bool produtos = temProdutos();
    if (produtos) {
        produto(9101, freios, pastilhas);
        produto(9102, freios, discos);
    }
    ASSERT_TRUE(g.Subgrupos().Posiciona(0));
    b.msg.ditas.clear();
    EXPECT_TRUE(g.ExcluiSubgrupo());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(subgruposListados(), QStringList{s("DISCOS")});
    ASSERT_TRUE(produtos);
    EXPECT_TRUE(valor(s("SELECT CM_COD_SUB FROM TAB_CAD_PROD WHERE CM_COD_EST = 9101")).isNull());
    EXPECT_EQ(conta(s("SELECT CM_COD_GRP FROM TAB_CAD_PROD WHERE CM_COD_EST = 9101")), freios);
    EXPECT_EQ(conta(s("SELECT CM_COD_SUB FROM TAB_CAD_PROD WHERE CM_COD_EST = 9102")), discos);
}

// ---- the window ----------------------------------------------------------------------------------

TEST_F(Grupos, JanelaBotoesSeguemAsListasEFecharPerguntaPorGrupoESubgrupo)
{
    auto* j = qobject_cast<TFrmCadGrpSubGrp*>(Janelas::Cria(s("TFrmCadGrpSubGrp"), *b.dm, nullptr));
    ASSERT_NE(j, nullptr);
    j->show();
    EXPECT_EQ(j->windowTitle(), s("CADASTRO DE GRUPOS/SUB-GRUPOS"));
    auto botao = [&](const char* nome) { return j->findChild<QPushButton*>(s(nome)); };
    auto* grdGrp = j->findChild<TGradeCadastro*>(s("GrdGrupos"));
    auto* grdSub = j->findChild<TGradeCadastro*>(s("GrdSubGrupos"));
    ASSERT_TRUE(grdGrp && grdSub);
    EXPECT_FALSE(botao("BtnNovoSubGrupo")->isEnabled()); // no group yet
    EXPECT_FALSE(botao("BtnColar")->isEnabled());

    botao("BtnNovoGrupo")->click();
    EXPECT_TRUE(botao("BtnSalvarGrupo")->isEnabled());
    for (const char* n : {"BtnNovoGrupo", "BtnNovoSubGrupo", "BtnExcluirSubGrupo", "BtnCopiar", "BtnColar"})
        EXPECT_FALSE(botao(n)->isEnabled()) << n;
    grdGrp->model()->setData(grdGrp->model()->index(0, 0), s("Peças-Motor"));
    botao("BtnSalvarGrupo")->click();
    EXPECT_EQ(grdGrp->model()->index(0, 0).data().toString(), s("PECASMOTOR"));
    EXPECT_TRUE(botao("BtnNovoSubGrupo")->isEnabled());
    EXPECT_TRUE(botao("BtnCopiar")->isEnabled());

    botao("BtnNovoSubGrupo")->click();
    for (const char* n : {"BtnNovoGrupo", "BtnSalvarGrupo", "BtnExcluirGrupo", "BtnCopiar"})
        EXPECT_FALSE(botao(n)->isEnabled()) << n;
    EXPECT_TRUE(botao("BtnExcluirSubGrupo")->isEnabled());
    grdSub->model()->setData(grdSub->model()->index(0, 0), s("bielas"));
    botao("BtnSalvarSubGrupo")->click();
    botao("BtnCopiar")->click();
    EXPECT_TRUE(botao("BtnColar")->isEnabled());

    // Closing with a group change asks about it; a save the rules refuse keeps the window open.
    grdGrp->model()->setData(grdGrp->model()->index(0, 0), s("--"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    j->close();
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja salvar as alterações nos grupos?"),
                                           s("Descrição do grupo deve ser preenchida.")}));
    grdGrp->model()->setData(grdGrp->model()->index(0, 0), s("Motor"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    j->close();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(valor(s("SELECT CM_DES_GRP FROM TAB_GRP_PROD")).toString(), s("MOTOR"));
    EXPECT_EQ(valor(s("SELECT CM_DES_SUB FROM TAB_SUB_GRP")).toString(), s("BIELAS"));
    delete j;
}

TEST_F(Grupos, JanelaMenuDoGrupoColaEExcluiSubgrupoSemPergunta)
{
    const int freios = grupo(s("Freios"));
    ASSERT_GT(subgrupo(s("Pastilhas")), 0);
    ASSERT_GT(grupo(s("Motor")), 0);
    auto* j = qobject_cast<TFrmCadGrpSubGrp*>(Janelas::Cria(s("TFrmCadGrpSubGrp"), *b.dm, nullptr));
    ASSERT_NE(j, nullptr);
    j->show();
    auto* grdGrp = j->findChild<TGradeCadastro*>(s("GrdGrupos"));
    auto* grdSub = j->findChild<TGradeCadastro*>(s("GrdSubGrupos"));
    // FREIOS is first by description.
    EXPECT_EQ(j->Logica().Grupos().Chave(), freios);
    EXPECT_EQ(grdSub->model()->rowCount(), 1);
    ASSERT_TRUE(j->PopGruposPopup());
    EXPECT_FALSE(j->findChild<QAction*>(s("ColarSubgrupos1"))->isEnabled());
    j->findChild<QAction*>(s("CopiarSubgrupos1"))->trigger();
    grdGrp->setCurrentIndex(grdGrp->model()->index(1, 0));
    EXPECT_EQ(grdSub->model()->rowCount(), 0);
    ASSERT_TRUE(j->PopGruposPopup());
    EXPECT_TRUE(j->findChild<QAction*>(s("ColarSubgrupos1"))->isEnabled());
    j->findChild<QAction*>(s("ColarSubgrupos1"))->trigger();
    EXPECT_EQ(grdSub->model()->rowCount(), 1);
    EXPECT_EQ(grdSub->model()->index(0, 0).data().toString(), s("PASTILHAS"));
    b.msg.ditas.clear();
    j->findChild<QAction*>(s("ExcluirSubgrupo1"))->trigger();
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(grdSub->model()->rowCount(), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_SUB_GRP")), 1);
    delete j;
}

} // namespace
