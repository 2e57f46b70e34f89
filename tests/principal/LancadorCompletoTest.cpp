// Every entry of the launcher's table — tab buttons, menu items, pop-up menus and the controls
// with logic of their own — opens its window or runs its action in this program: none is left
// hidden for want of its window. The entries are read from the table, not typed here.
#include "context/Janelas.h"
#include "ui/AcoesLancamento.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(TabelaDoLancador, EveryEntryHasItsWindowOrItsAction)
{
    QStringList faltam;
    int vistas = 0;
    for (const TAcaoLancamento& a : AcoesLancamento::Tabela()) {
        ++vistas;
        if (!a.Disponivel())
            faltam << QStringLiteral("%1 (%2%3)").arg(a.nome, a.classe, a.menu.isEmpty() ? QString() : QStringLiteral(", menu ") + a.menu);
    }
    EXPECT_GT(vistas, 100);
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join(QLatin1Char('\n')).toStdString();
}

} // namespace
