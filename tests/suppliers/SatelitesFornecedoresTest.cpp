// The supplier picker "SELECIONAR FORNECEDOR": names searched as prefixes of the company or
// fantasy name in any case, the pick kept as the window's choice with OK.
#include "suppliers/Fornecedores.h"
#include "suppliers/FrmSelFornec.h"
#include "products/PainelCodigosFornec.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

class SatelitesFornecedores : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS, CM_CID_FOR) VALUES (1, 'Rolamentos Paulista Ltda', 'ROLPAR', 'São Paulo')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS, CM_CID_FOR) VALUES (2, 'AUTOPEÇAS NORTE', 'NORTE PEÇAS', 'Manaus')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS, CM_CID_FOR) VALUES (3, 'DISTRIBUIDORA SUL', NULL, 'Curitiba')"));
    }
};

TEST_F(SatelitesFornecedores, EscolhaDevolveCodigoERazaoSocialEFechaComOK)
{
    std::unique_ptr<QDialog> d(Janelas::Cria(s("TFrmSelFornec"), *b.dm, nullptr));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), s("SELECIONAR FORNECEDOR"));
    d->show();
    auto* edt = d->findChild<QLineEdit*>(s("EdtPesquisa"));
    auto* grade = d->findChild<QTableView*>(s("DBGridFornec"));
    ASSERT_TRUE(edt && grade);
    EXPECT_EQ(grade->model()->rowCount(), 3);
    struct Caso {
        const char* texto;
        int linhas;
    };
    for (const Caso& k : {Caso{"rol", 1}, Caso{"NORTE", 1}, Caso{"%PEÇAS", 1}, Caso{"x'", 0}, Caso{"", 3}}) {
        SCOPED_TRACE(k.texto);
        edt->setText(s(k.texto));
        EXPECT_EQ(grade->model()->rowCount(), k.linhas);
    }
    edt->setText(s("norte"));
    d->findChild<QPushButton*>(s("BtnSelecionar"))->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    const TFornecedorEscolhido f = d->property("escolha").value<TFornecedorEscolhido>();
    EXPECT_EQ(f.iCodFor, 2);
    EXPECT_EQ(f.sRazaoSocial, s("AUTOPEÇAS NORTE"));
}

TEST_F(SatelitesFornecedores, ListaVaziaAvisaENaoEscolhe)
{
    TFrmSelFornec d(*b.dm);
    d.show();
    d.EdtPesquisa->setText(s("ZZZ"));
    d.BtnSelecionar->click();
    EXPECT_FALSE(d.property("escolha").isValid());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(b.msg.Textos(), QStringList({s("Não foi encontrado nenhum fornecedor."), s("Nenhum fornecedor na grade para ser selecionado.")}));
    EXPECT_EQ(TFornecedores(*b.dm).Nome(3), s("DISTRIBUIDORA SUL"));
    EXPECT_FALSE(TFornecedores(*b.dm).Seleciona(99));
    ASSERT_TRUE(TFornecedores(*b.dm).Seleciona(3));
    EXPECT_EQ(TFornecedores(*b.dm).Seleciona(3)->sRazaoSocial, s("DISTRIBUIDORA SUL"));
}

// The opener gets the supplier chosen in the picker, and nothing when the picker is closed
// without a choice, even after a supplier was highlighted in the grid.
TEST_F(SatelitesFornecedores, EscolheDevolveOFornecedorSoComOK)
{
    struct Caso {
        const char* nome;
        bool bSeleciona;
        int iCodEsperado; // 0: nothing chosen
    };
    for (const Caso& k : {Caso{"selecionado", true, 3}, Caso{"cancelado", false, 0}}) {
        SCOPED_TRACE(k.nome);
        bool respondeu = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFrmSelFornec*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            d->EdtPesquisa->setText(s("dist"));
            respondeu = true;
            if (k.bSeleciona)
                d->BtnSelecionar->click();
            else
                d->reject();
        });
        const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(*b.dm, nullptr);
        ASSERT_TRUE(respondeu);
        if (k.iCodEsperado == 0) {
            EXPECT_FALSE(f.has_value());
            continue;
        }
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->iCodFor, k.iCodEsperado);
        EXPECT_EQ(f->sRazaoSocial, s("DISTRIBUIDORA SUL"));
    }
}

// A supplier the opener leaves out (the source of a merge) is never listed, so never chosen.
TEST_F(SatelitesFornecedores, EscolheNaoListaOFornecedorDeixadoDeFora)
{
    QList<int> listados;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFrmSelFornec*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        for (int r = 0; r < d->QryFornec->rowCount(); ++r)
            listados << d->QryFornec->index(r, 0).data().toInt();
        d->BtnSelecionar->click();
    });
    const std::optional<TFornecedorEscolhido> f = TFornecedores::Escolhe(*b.dm, nullptr, {{"iCodNaoMostra", 2}});
    EXPECT_EQ(listados, (QList<int>{3, 1}));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->iCodFor, 3);
}

TEST_F(SatelitesFornecedores, NovoCodigoNoPainelAbreOSeletorEGuardaOEscolhido)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (801, 'CORREIA')"));
    TPainelCodigosFornec p(*b.dm);
    p.Carrega(801);
    bool escolheu = false;
    // The picker is modal: it is answered once it is up.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TFrmSelFornec*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        d->EdtPesquisa->setText(s("dist"));
        d->BtnSelecionar->click();
        escolheu = true;
    });
    p.findChild<QPushButton*>(s("btnNovoCodfor"))->click();
    ASSERT_TRUE(escolheu);
    auto* modelo = p.findChild<TModeloListaProduto*>(s("QryCodsFor"));
    ASSERT_EQ(modelo->rowCount(), 1);
    EXPECT_EQ(modelo->index(0, 1).data().toString(), s("DISTRIBUIDORA SUL"));
    ASSERT_TRUE(modelo->setData(modelo->index(0, 0), s("cr-1")));
    p.findChild<QPushButton*>(s("btnSalvarCodFor"))->click();
    EXPECT_FALSE(p.Pendente());
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FOR || '/' || CM_COD_PROD FROM TAB_FOR_NEC_PROD WHERE CM_COD_EST = 801")).toString(), s("3/CR-1"));
}

} // namespace
