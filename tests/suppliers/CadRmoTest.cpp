// "RAMOS DE ATIVIDADE": the lines of business register refuses a blank description, takes its
// keys from the table's generator, asks about a pending row on "Fechar" and deletes on Ctrl+Del.
#include "ui/Cadastro.h"
#include "ui/FrmCadastro.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "suppliers/FrmCadRmo.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(CadRmo, ABlankDescriptionIsRefusedAndTheListIsSortedByName)
{
    TTesteBanco b;
    std::unique_ptr<QDialog> j = Janelas::CriaModal(s("TFrmCadRmo"), *b.dm, nullptr);
    auto* w = qobject_cast<TFrmCadRmo*>(j.get());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), s("RAMOS DE ATIVIDADE"));
    EXPECT_EQ(w->BtnExcluir, nullptr);
    ASSERT_TRUE(w->BtnFechar);
    w->show();
    // An empty list starts a new row.
    ASSERT_EQ(w->Cadastro().Estado(), TEstadoCadastro::Inserindo);
    auto* m = w->Grade->model();
    for (const char* texto : {"", "   "}) {
        SCOPED_TRACE(texto);
        b.msg.ditas.clear();
        m->setData(m->index(0, 0), s(texto));
        w->BtnSalvar->click();
        EXPECT_EQ(b.msg.Textos(), QStringList{s("O ramo de atividade deve ser preenchido para salvar o registro.")});
        EXPECT_EQ(b.msg.ditas.last().titulo, s("Aviso"));
        EXPECT_TRUE(w->Cadastro().Pendente());
    }
    m->setData(m->index(0, 0), s("VAREJO"));
    w->BtnSalvar->click();
    w->BtnNovo->click();
    m->setData(m->index(1, 0), s("ATACADO"));
    w->BtnSalvar->click();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_RMO")).toInt(), 2);
    EXPECT_EQ(m->data(m->index(0, 0)).toString(), s("ATACADO"));
    EXPECT_GT(b.Valor(s("SELECT MIN(CM_COD_RMO) FROM TAB_CAD_RMO")).toInt(), 0);

    // Ctrl+Del deletes the current line after the confirmation.
    w->Grade->setFocus();
    w->Grade->setCurrentIndex(m->index(0, 0));
    w->Cadastro().Posiciona(0);
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    w->ExcluiAtual();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_RMO")).toInt(), 2);
    b.msg.respostas = {true};
    w->ExcluiAtual();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_RMO WHERE CM_DES_RMO = 'ATACADO'")).toInt(), 0);

    // "Fechar" with a pending row asks; Yes saves it and the window closes with OK.
    w->BtnNovo->click();
    m->setData(m->index(1, 0), s("SERVICOS"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    w->BtnFechar->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja salvar as alterações?")});
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_RMO WHERE CM_DES_RMO = 'SERVICOS'")).toInt(), 1);
}
