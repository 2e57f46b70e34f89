// The favourites editor's rules on a real database: ten at most, a new one after the last
// position, removals not renumbered, positions above zero; and the window over them.
#include "context/DMPrincipal.h"
#include "principal/FrmHotBar.h"
#include "support/Ambiente.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace testes_hot_bar {

// Keeps the order in which Favoritos gives the rows, so comparing with a fixed list checks the
// stored positions and the sorting together.
QList<int> ordens(THotBar& h, int usuario)
{
    QList<int> r;
    for (const THotBar::TFavorito& f : h.Favoritos(usuario))
        r << f.iOrdem;
    return r;
}

TEST(HotBar, TenAtMostAddedAfterTheLastAndNeverRenumbered)
{
    TTesteBanco b;
    THotBar h(*b.dm);
    const QList<THotBar::TBotao> botoes = h.Disponiveis(7);
    // Ten buttons fill the strip and an eleventh is needed to try the limit.
    ASSERT_GE(botoes.size(), 11);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(h.Inclui(7, botoes[i].iCodBtn).isEmpty());
    EXPECT_EQ(ordens(h, 7), (QList<int>{1, 2, 3}));
    h.Remove(h.Favoritos(7)[1].iCodHot);
    ASSERT_TRUE(h.Inclui(7, botoes[3].iCodBtn).isEmpty());
    // The removal leaves the gap at 2; the new button takes the highest position plus one, 3 + 1 =
    // 4.
    EXPECT_EQ(ordens(h, 7), (QList<int>{1, 3, 4}));
    // Another user's strip is apart.
    EXPECT_TRUE(h.Favoritos(-1).isEmpty());
    // Four were included and one removed, so three are missing here: the removed button is offered
    // again.
    EXPECT_EQ(h.Disponiveis(7).size(), botoes.size() - 3);

    for (int i = 4; i < 11; ++i)
        ASSERT_TRUE(h.Inclui(7, botoes[i].iCodBtn).isEmpty());
    EXPECT_EQ(h.Favoritos(7).size(), 10);
    // With exactly eleven buttons the index wraps to 0, already a favourite; the limit's text is
    // expected in that case too.
    EXPECT_EQ(h.Inclui(7, botoes[11 % botoes.size()].iCodBtn), QStringLiteral("Você só pode incluir 10 botões na Aba Favoritos."));
    EXPECT_EQ(h.Favoritos(7).size(), 10);

    const int primeiro = h.Favoritos(7)[0].iCodHot;
    EXPECT_EQ(h.MudaOrdem(primeiro, 0), QStringLiteral("Ordem deve ser maior que zero."));
    EXPECT_TRUE(h.MudaOrdem(primeiro, 4).isEmpty()); // two may share a position
    // The first favourite moved from 1 to 4, which botoes[3] already holds.
    EXPECT_EQ(ordens(h, 7).count(4), 2);
    EXPECT_EQ(THotBar::NomeAba(QStringLiteral("CAX")), QStringLiteral("CAIXA"));
    EXPECT_TRUE(THotBar::NomeAba(QStringLiteral("XYZ")).isEmpty());
}

TEST(HotBar, TheWindowIncludesAndRemovesTheSelectedButton)
{
    TTesteBanco b;
    TFrmHotBar w(*b.dm);
    w.iCodUsr = 7;
    w.show();
    const int disponiveis = w.GridDisponiveis->rowCount();
    ASSERT_GT(disponiveis, 0);
    w.GridDisponiveis->selectRow(0);
    w.BtnIncluirClick();
    EXPECT_EQ(w.GridFavoritos->rowCount(), 1);
    EXPECT_EQ(w.GridDisponiveis->rowCount(), disponiveis - 1);
    // Typing in the position cell goes through the same rule: 0 is refused with its message and
    // the cell returns to 1.
    w.GridFavoritos->item(0, 0)->setText(QStringLiteral("0"));
    EXPECT_EQ(b.msg.Textos(), QStringList{QStringLiteral("Ordem deve ser maior que zero.")});
    EXPECT_EQ(w.GridFavoritos->item(0, 0)->text(), QStringLiteral("1"));
    w.GridFavoritos->selectRow(0);
    w.BtnRemoverClick();
    EXPECT_EQ(w.GridFavoritos->rowCount(), 0);
}

} // namespace testes_hot_bar
