#pragma once
// The help button's drop-down of a window ("BtnAjuda"): the texts of its entries, in order.
#include "context/Janelas.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QStringList>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

// The entries of the window's help drop-down (a test failure, and nothing, when it has none).
inline QStringList EntradasDaAjuda(QObject* janela)
{
    auto* b = janela->findChild<QToolButton*>(QStringLiteral("BtnAjuda"));
    EXPECT_NE(b, nullptr);
    if (!b || !b->menu())
        return {};
    QStringList r;
    for (QAction* a : b->menu()->actions())
        r << a->text();
    return r;
}

// Each registered window of the table made as its opener makes it, its drop-down's entries
// compared.
struct TAjudaEsperada {
    const char* janela;
    QStringList entradas;
};

inline void ConfereAjudas(TDMPrincipal& principal, const QList<TAjudaEsperada>& casos)
{
    for (const TAjudaEsperada& c : casos) {
        SCOPED_TRACE(c.janela);
        std::unique_ptr<QDialog> w(Janelas::Cria(QString::fromUtf8(c.janela), principal, nullptr));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(EntradasDaAjuda(w.get()), c.entradas);
    }
}
