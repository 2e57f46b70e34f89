// The purchase side of an order's product lines: only the order's lines, the purchase value kept
// only on products typed freely (with its total), refused with a notice on registered ones, the
// supplier list by company name, and the window's grid driven by name: editable columns,
// colours, the supplier drop-down and a line stored when its cell is left or the window closed.
#include "services/DetPeca.h"
#include "services/FrmDetPeca.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "LinhasOsTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

namespace {
constexpr int kOSDetPecaTest = 30;

class DetPeca : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        // Lines: a registered product, two typed freely (key 0 and none), one of another order.
        linha(3, kOSDetPecaTest, 10, 1, "REG-1", "FILTRO DE OLEO");
        linha(1, kOSDetPecaTest, 0, 2, "AVU-1", "PECA AVULSA");
        linha(2, kOSDetPecaTest, QVariant(QMetaType(QMetaType::Int)), 3, "AVU-2", "OUTRA AVULSA");
        linha(4, kOSDetPecaTest + 1, 0, 1, "X", "DE OUTRA OS");
        exec(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS) VALUES (1, 'ZETA PECAS', 'ZETA')"));
        exec(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS) VALUES (2, 'ALFA DISTRIBUIDORA', 'ALFA')"));
    }
    void exec(const QString& sql, const QVariantList& valores = {}) { ExecutaSql(b, sql, valores); }
    void linha(int pos, int os, const QVariant& est, double qtd, const char* cod, const char* des)
    {
        exec(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_UNI_PEC, CM_QTD_POS, "
               "CM_VAL_UNI, CM_VAL_TOT, CM_VAL_CMP, CM_TOT_CMP) VALUES (?, ?, ?, ?, ?, 'UN', ?, 10, ?, 7, 7)"),
             {pos, os, est, s(cod), s(des), qtd, qtd * 10});
    }
    struct TCompra {
        QString fornecedor, nf;
        double unidade, total;
        bool operator==(const TCompra&) const = default;
    };
    TCompra compra(int pos)
    {
        QSqlQuery q(b.dm->DBAUTO());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT CM_FOR_NEC, CM_NUM_NF, CM_VAL_CMP, CM_TOT_CMP FROM TAB_PEC_OS WHERE CM_COD_POS = %1")
                               .arg(pos)));
        EXPECT_TRUE(q.next());
        return {q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble()};
    }
};
} // namespace

TEST_F(DetPeca, APurchaseValueCountsOnlyOnProductsTypedFreely)
{
    TDetPeca d(*b.dm, kOSDetPecaTest);
    d.Abre();
    TCadastro& c = d.Cadastro();
    ASSERT_EQ(c.Quantidade(), 3);
    EXPECT_EQ((QList<int>{c.ChaveEm(0), c.ChaveEm(1), c.ChaveEm(2)}), (QList<int>{1, 2, 3}));
    EXPECT_EQ((QList<bool>{d.Cadastrado(0), d.Cadastrado(1), d.Cadastrado(2)}), (QList<bool>{false, false, true}));

    const QString naoPode = s("Você não pode informar o valor de custo para peças cadastradas no estoque.");
    struct Caso {
        const char* nome;
        int linha;
        double compra;
        TCompra esperado;
        QString aviso;
    } casos[] = {
        {"free product, 2 units", 0, 12.5, {s("ALFA DISTRIBUIDORA"), s("123"), 12.5, 25}, {}},
        {"free product without a key, 3 units", 1, 3.33, {s("ALFA DISTRIBUIDORA"), s("123"), 3.33, 9.99}, {}},
        {"no value", 0, 0, {s("ALFA DISTRIBUIDORA"), s("123"), 0, 0}, {}},
        {"a value below zero", 1, -4, {s("ALFA DISTRIBUIDORA"), s("123"), 0, 0}, {}},
        {"registered product", 2, 5, {s("ALFA DISTRIBUIDORA"), s("123"), 0, 0}, naoPode},
    };
    for (const Caso& k : casos) {
        b.msg.ditas.clear();
        ASSERT_TRUE(c.Posiciona(k.linha)) << k.nome;
        c.DefineValor(QStringLiteral("CM_FOR_NEC"), s("ALFA DISTRIBUIDORA"));
        c.DefineValor(QStringLiteral("CM_NUM_NF"), QStringLiteral("123"));
        c.DefineValor(QStringLiteral("CM_VAL_CMP"), k.compra);
        EXPECT_TRUE(c.Salva()) << k.nome;
        EXPECT_EQ(compra(c.ChaveEm(k.linha)), k.esperado) << k.nome;
        EXPECT_EQ(b.msg.Textos(), k.aviso.isEmpty() ? QStringList() : QStringList{k.aviso}) << k.nome;
        if (!k.aviso.isEmpty())
            EXPECT_EQ(b.msg.ditas[0].titulo, s("AVISO"));
    }
    // The line of the other order was never touched.
    EXPECT_EQ(compra(4), (TCompra{QString(), QString(), 7, 7}));

    const QList<TDetPeca::TFornecedor> fornecedores = d.Fornecedores();
    ASSERT_EQ(fornecedores.size(), 2);
    EXPECT_EQ(fornecedores[0].sRazao, s("ALFA DISTRIBUIDORA"));
    EXPECT_EQ(fornecedores[0].sFantasia, s("ALFA"));
    EXPECT_EQ(fornecedores[1].sRazao, s("ZETA PECAS"));
}

TEST_F(DetPeca, TheGridEditsThreeColumnsAndStoresALineWhenItIsLeft)
{
    auto frm = Janelas::CriaModal(QStringLiteral("TFrmDetPeca"), *b.dm, nullptr, {{"iCodOS", kOSDetPecaTest}});
    ASSERT_TRUE(frm);
    frm->show();
    EXPECT_EQ(frm->windowTitle(), s("DETALHAMENTO DOS PRODUTOS UTILIZADOS"));
    auto* grade = frm->findChild<QTableView*>(QStringLiteral("GridPecas"));
    QAbstractItemModel* m = grade->model();
    ASSERT_EQ(m->rowCount(), 3);
    QStringList titulos, editaveis;
    for (int col = 0; col < m->columnCount(); ++col) {
        titulos << m->headerData(col, Qt::Horizontal).toString();
        if (m->flags(m->index(0, col)) & Qt::ItemIsEditable)
            editaveis << titulos.last();
    }
    EXPECT_EQ(titulos, (QStringList{s("Qtde."), s("Cód. Produto"), s("Descrição"), s("Un."), s("Fornecedor"), s("Nr. NF"),
                                    s("Tot. venda."), s("Val. venda"), s("Val. Compra"), s("Tot. Compra")}));
    EXPECT_EQ(editaveis, (QStringList{s("Fornecedor"), s("Nr. NF"), s("Val. Compra")}));
    EXPECT_EQ(m->index(0, 0).data().toString(), s("2"));
    EXPECT_EQ(m->index(0, 6).data().toString(), s("20,00"));
    EXPECT_EQ(m->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(m->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));

    // A purchase value typed, then another column: the line is stored and committed.
    EXPECT_FALSE(m->setData(m->index(0, 8), QStringLiteral("abc")));
    ASSERT_TRUE(m->setData(m->index(0, 8), QStringLiteral("12,5")));
    EXPECT_EQ(compra(1).unidade, 7);
    grade->setCurrentIndex(m->index(0, 5));
    EXPECT_EQ(compra(1), (TCompra{QString(), QString(), 12.5, 25}));
    EXPECT_EQ(m->index(0, 9).data().toString(), s("25,00"));

    // The supplier from the drop-down of the register's suppliers; closing stores it.
    grade->setCurrentIndex(m->index(1, 4));
    grade->edit(m->index(1, 4));
    auto* cmb = grade->findChild<QComboBox*>(QStringLiteral("CmbFornecedor"));
    ASSERT_TRUE(cmb);
    ASSERT_EQ(cmb->count(), 2);
    EXPECT_EQ(cmb->itemText(0), s("ALFA DISTRIBUIDORA"));
    cmb->setCurrentIndex(1);
    frm->reject();
    EXPECT_FALSE(frm->isVisible());
    EXPECT_EQ(compra(2).fornecedor, s("ZETA PECAS"));
}
