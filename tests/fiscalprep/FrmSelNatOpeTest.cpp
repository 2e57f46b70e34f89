// The natures' register window offscreen, opened by its class name: a nature typed in the grid
// is saved in capitals, and "Excluir" on an empty list tells and deletes nothing.
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/FrmCadNatOp.h"
#include "context/Janelas.h"
#include "support/Ambiente.h"

#include <QPushButton>

#include <gtest/gtest.h>

TEST(FrmCadNatOpTeste, TypedNatureIsSavedInCapitalsAndDeletedWithNotice)
{
    TTesteBanco b;
    std::unique_ptr<QDialog> j(Janelas::Cria(s("TFrmCadNatOp"), *b.dm, nullptr));
    auto* w = qobject_cast<TFrmCadNatOp*>(j.get());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("CADASTRO DE NATUREZA DA OPERAÇÃO"));
    EXPECT_EQ(w->Modelo->headerData(0, Qt::Horizontal).toString(), s("DESCRIÇÃO"));

    w->BtnExcluir->click();
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhuma natureza de operação para ser excluída."));

    w->BtnNovo->click();
    EXPECT_FALSE(w->BtnNovo->isEnabled());
    EXPECT_TRUE(w->BtnSalvar->isEnabled());
    ASSERT_TRUE(w->Modelo->setData(w->Modelo->index(0, 0), s("remessa para conserto")));
    w->BtnSalvar->click();
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_NAT FROM TAB_NAT_OPE")).toString(), s("REMESSA PARA CONSERTO"));
    EXPECT_TRUE(w->BtnNovo->isEnabled());

    w->BtnExcluir->click();
    EXPECT_EQ(b.msg.ditas.last().texto, s("Natureza da operação excluída com sucesso."));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_NAT_OPE")).toInt(), 0);
}
