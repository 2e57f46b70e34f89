// The online manual menus of the order windows: each topic's page, the items that share a topic,
// the reference guides after the manual, and the notice when the maker's site is not set.
#include "orders/ManualOs.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// The path of the entry with that caption (under that submenu, "" for the manual itself).
QString caminho(const QList<ManualOs::TEntrada>& menu, const char* sub, const char* texto)
{
    // The submenu and the caption must both match exactly, blanks at the end included, and the
    // first match wins.
    for (const ManualOs::TEntrada& e : menu)
        if (e.sSubmenu == s(sub) && e.item.sTexto == s(texto))
            return e.item.sCaminho;
    // A visible marker instead of an empty path, so that a caption that is not in the menu shows
    // as such in the failed comparison.
    return QStringLiteral("(nenhum)");
}

TEST(ManualOs, CadaItemAbreSeuTopico)
{
    const auto os = ManualOs::MenuOs();
    const auto opcoes = ManualOs::MenuOpcoesOs();
    const auto orc = ManualOs::MenuOrcamento();
    struct TCaso {
        const QList<ManualOs::TEntrada>* menu;
        const char* sub;
        const char* texto;
        int topico;
    };
    // One topic may be reached from several entries: 256 stands both directly in the manual and
    // under "Produtos", with captions that differ in one capital letter. Some captions end in a
    // blank, which belongs to the text compared.
    const TCaso casos[] = {
        {&os, "Alterar/incluir/definir dados da OS", "Alterar cliente da OS", 290},
        {&os, "", "Adicionar/Incluir/Lançar produto avulso ", 256},
        {&os, "Produtos", "Adicionar/incluir/Lançar produto avulso ", 256},
        {&os, "", "Imprimir fotos da OS", 338},
        {&opcoes, "", "Imprimir fotos da OS", 338},
        {&os, "Alterar/incluir/definir dados da OS", "Incluir Observações na impressão da OS", 275},
        {&opcoes, "", "Incluir observações na impressão ", 275},
        {&os, "Correção", "Corrigir o recebimento de uma OS", 24},
        {&os, "", "Visualizar/Consultar controle de solicitações ao estoque", 360},
        {&orc, "", "Criar Orçamento", 192},
        {&orc, "", "Incluir foto no orçamento por meio do celular", 347},
        {&orc, "", "Reabrir orçamento cancelado", 332},
    };
    // Topic 290 must give a path that ends in cod=290. The caption is added to the failure, since
    // the paths alone do not tell which row broke.
    for (const TCaso& c : casos)
        EXPECT_EQ(caminho(*c.menu, c.sub, c.texto), QStringLiteral("/passoapasso/mostrapasso.php?cod=%1").arg(c.topico)) << c.texto;
    EXPECT_EQ(os.size(), 35);
    // The reference guide is the last entry and is marked bRaiz, which puts it beside the manual
    // in the button's menu and not inside it.
    EXPECT_TRUE(os.last().bRaiz);
    EXPECT_EQ(os.last().item.sTexto, s("Guia de referência"));
    EXPECT_EQ(orc.size(), 6);
    EXPECT_TRUE(orc.last().bRaiz);
    EXPECT_EQ(caminho(ManualOs::MenuVeiculosEmEspera(), "", "Enviar mensagem por SMS de aviso de veículo em espera"),
              QStringLiteral("/passoapasso/mostrapasso.php?cod=297"));
}

TEST(ManualOs, BotaoComSubmenusESemSiteDefinidoAvisa)
{
    TTesteBanco b;
    QWidget pai;
    QPushButton* botao = ManualOs::CriaBotao(*b.dm, &pai, ManualOs::MenuOs());
    // Fatal on failure, as the lines below go through the menu pointer.
    ASSERT_TRUE(botao->menu());
    const QList<QAction*> raiz = botao->menu()->actions();
    ASSERT_EQ(raiz.size(), 2);
    EXPECT_EQ(raiz.at(0)->text(), s("Manual passo-a-passo"));
    EXPECT_EQ(raiz.at(1)->text(), s("Guia de referência"));
    QStringList subs;
    // Plain entries have no menu of their own and are skipped. The comparison below also fixes the
    // order of the submenus.
    for (QAction* a : raiz.at(0)->menu()->actions())
        if (a->menu())
            subs << a->text();
    EXPECT_EQ(subs, (QStringList{s("Alterar/incluir/definir dados da OS"), s("Correção"), s("Notas Fiscais"), s("Produtos")}));

    // The test installation names no site: nothing is opened, the notice is shown.
    ManualOs::Abre(*b.dm, ManualOs::Topico(s("Fazer uma nova OS"), 77));
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Não foi possível abrir o manual passo-a-passo."));
    // The guide goes through its own notice: the last message must now be a different one from
    // that of the manual.
    raiz.at(1)->trigger();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Não foi possível abrir o browser(navegador) para assistir a video aula."));
}

} // namespace
