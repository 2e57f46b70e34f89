// The orders control: which orders its filter lists (never one without a registered supplier,
// a run in preparation only under "Todas"), their total in cents, the boxes' corrections, the
// status change with its forecast, and the window turning the selected order into an entry.
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "ui/GrupoPeriodo.h"
#include "purchasing/CtrPedidos.h"
#include "purchasing/FrmCtrPedidos.h"
#include "purchasing/FrmPedidosCriados.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CtrPedidosTeste : public ::testing::Test {
protected:
    TTesteBanco b;

    void pedido(int cod, int forn, const char* sit, const char* ori, const char* nr, QDate data, double total, QVariant prev = QVariant())
    {
        b.Sql(s("INSERT INTO TAB_CAD_PED (CM_COD_PED, CM_COD_FOR, CM_SIT_CAO, CM_ORI_GEM, CM_NR_PED, CM_DAT_PED, CM_TOT_PED, CM_DAT_PREV) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
              {cod, forn, s(sit), s(ori), s(nr), data, total, prev.isValid() ? prev : QVariant(QMetaType(QMetaType::QDate))});
    }
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (4, 'DISTRIBUIDORA')"));
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (5, 'RETIFICA')"));
        const QDate d(2026, 11, 10);
        pedido(1, 4, "CRIADO", "ESTOQUE", "A-100", d, 10.05);
        pedido(2, 5, "ENVIADO", "SERVIÇO", "B%200", d.addDays(3), 20.10, QDate(2026, 12, 5));
        pedido(3, 4, "PREPARANDO", "VENDA", "", d, 1000);
        pedido(4, -1, "CRIADO", "ESTOQUE", "A-101", d, 1000);      // no supplier yet
        pedido(5, 4, "CANCELADO", "VENDA", "XA-1", d.addMonths(-2), 3.33);
    }
    QList<int> codigos(const TFiltroPedidos& f)
    {
        QList<int> r;
        for (const QVariantMap& l : CtrPedidos::Lista(*b.dm, f))
            r << l.value(s("CM_COD_PED")).toInt();
        return r;
    }
    TFiltroPedidos novembro()
    {
        TFiltroPedidos f;
        f.de = QDate(2026, 11, 1);
        f.ate = QDate(2026, 11, 30);
        return f;
    }
};

TEST_F(CtrPedidosTeste, TheFilterListsOnlyOrdersWithASupplierAndTotalsThemInCents)
{
    TFiltroPedidos f = novembro();
    EXPECT_EQ(codigos(f), (QList<int>{1, 3, 2}));
    EXPECT_EQ(CtrPedidos::Total(*b.dm, f).Centavos(), 1005 + 2010 + 100000);
    f.bTodasSit = false; // every box still on, but "PREPARANDO" has none
    EXPECT_EQ(codigos(f), (QList<int>{1, 2}));
    f.bEnviados = false;
    EXPECT_EQ(codigos(f), (QList<int>{1}));
    f = novembro();
    f.bTodasOri = false;
    f.bEstoque = false;
    EXPECT_EQ(codigos(f), (QList<int>{3, 2}));
    f = novembro();
    f.iCodFor = 5;
    EXPECT_EQ(codigos(f), (QList<int>{2}));
    f = novembro();
    f.sNumero = s("A-1");
    EXPECT_EQ(codigos(f), (QList<int>{1}));
    f.bSemPeriodo = true;
    f.bTem = true;
    EXPECT_EQ(codigos(f), (QList<int>{5, 1}));
    f.sNumero = s("%"); // the typed "%" is the character itself
    EXPECT_EQ(codigos(f), (QList<int>{2}));
    f = novembro();
    f.bPrevisao = true;
    EXPECT_TRUE(codigos(f).isEmpty());
    f.ate = QDate(2026, 12, 31);
    EXPECT_EQ(codigos(f), (QList<int>{2}));
    f = novembro();
    f.ordem = TFiltroPedidos::TOrdem::Total;
    f.bOrderDesc = true;
    EXPECT_EQ(codigos(f), (QList<int>{3, 2, 1}));
}

TEST_F(CtrPedidosTeste, BoxesAllOffAreAllTurnedOnWithANotice)
{
    bool todas = false, a = true, c = true;
    CtrPedidos::ConfereCaixas(todas, {&a, &c}, s("ORIGEM"), b.msg);
    EXPECT_TRUE(todas);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    todas = false;
    a = c = false;
    CtrPedidos::ConfereCaixas(todas, {&a, &c}, s("SITUAÇÃO"), b.msg);
    EXPECT_TRUE(todas && a && c);
    EXPECT_EQ(b.msg.ditas.value(0).texto, s("Necessário selecionar alguma opção de filtro/SITUAÇÃO."));
}

TEST_F(CtrPedidosTeste, WaitingForDeliveryNeedsAForecast)
{
    // No date given, none stored: refused.
    EXPECT_FALSE(CtrPedidos::AlteraSituacao(*b.dm, 1, TStatusPedido::AguardandoEntrega));
    EXPECT_EQ(b.msg.Textos().last(), s("Necessário informar a previsão de entrega."));
    EXPECT_EQ(b.Valor(s("SELECT CM_SIT_CAO FROM TAB_CAD_PED WHERE CM_COD_PED = 1")).toString(), s("CRIADO"));
    // No date given, one stored: kept.
    EXPECT_TRUE(CtrPedidos::AlteraSituacao(*b.dm, 2, TStatusPedido::AguardandoEntrega));
    EXPECT_EQ(b.Valor(s("SELECT CM_DAT_PREV FROM TAB_CAD_PED WHERE CM_COD_PED = 2")).toDate(), QDate(2026, 12, 5));
    // A date before today asks; No leaves the order alone.
    const QDate hoje = b.dm->DataServidor();
    b.msg.datas = {QDateTime(hoje.addDays(-1), QTime(0, 0))};
    b.msg.respostas = {false};
    EXPECT_FALSE(CtrPedidos::AlteraSituacao(*b.dm, 1, TStatusPedido::AguardandoEntrega));
    EXPECT_EQ(b.msg.Textos().last(), s("A data informada é menor que a data de hoje. Deseja continuar?"));
    b.msg.datas = {QDateTime(hoje.addDays(7), QTime(0, 0))};
    EXPECT_TRUE(CtrPedidos::AlteraSituacao(*b.dm, 1, TStatusPedido::AguardandoEntrega));
    const QVariantMap l = b.Linha(s("SELECT CM_SIT_CAO, CM_DAT_PREV, CM_DAT_SITU FROM TAB_CAD_PED WHERE CM_COD_PED = 1"));
    EXPECT_EQ(l.value(s("CM_SIT_CAO")).toString(), s("AGUARDANDO ENTREGA"));
    EXPECT_EQ(l.value(s("CM_DAT_PREV")).toDate(), hoje.addDays(7));
    EXPECT_EQ(l.value(s("CM_DAT_SITU")).toDate(), hoje);
}

TEST_F(CtrPedidosTeste, TheWindowTurnsTheSelectedOrderIntoAnEntry)
{
    b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_STA_TUS, CM_VAL_CMP, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, "
            "CM_QTD_RSV, CM_QTD_DSP) VALUES (1, 'OLEO', 'LT', 'AT', 10, 0, 0, 0, 0, 0)"));
    b.Sql(s("INSERT INTO TAB_ITE_PED (CM_COD_ITE_PED, CM_COD_PED, CM_COD_EST, CM_DES_ITE, CM_QTD_PEC, CM_QTD_ENTR, CM_UNI_DAD_ENTR, "
            "CM_VAL_UNI, CM_VAL_TOT) VALUES (1, 1, 1, 'OLEO', 3, 3, 'LT', 10, 30)"));
    QString sNumProposto;
    bool bAceita = false;
    const Janelas::TRegistro num(s("TFrmPedNumNF"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &sNumProposto, &bAceita] {
            sNumProposto = d->property("sNumNF").toString();
            d->setProperty("sNumNF", s("NF-900"));
            bAceita ? d->accept() : d->reject();
        });
        return d;
    });
    int iAberta = 0;
    const Janelas::TRegistro entrada(s("TFrmNovoEntradaProd"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &iAberta] {
            iAberta = d->property("iCodAbre").toInt();
            d->reject();
        });
        return d;
    });
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmCtrPedidos>(janela, s("TFrmCtrPedidos"), *b.dm);
    ASSERT_NE(w, nullptr);
    w->GrpPeriodo->chkignora->setChecked(true);
    w->Filtra();
    ASSERT_EQ(w->wwDBGrid1->rowCount(), 4); // the order without a supplier is not there
    int linha = -1;
    for (int r = 0; r < w->wwDBGrid1->rowCount(); ++r)
        if (w->wwDBGrid1->item(r, 0)->data(Qt::UserRole).toInt() == 1)
            linha = r;
    ASSERT_GE(linha, 0);
    w->wwDBGrid1->setCurrentCell(linha, 0);
    EXPECT_EQ(w->GridItens->rowCount(), 1);

    b.msg.respostas = {true};
    w->Manualmente2Click();
    EXPECT_EQ(sNumProposto, s("A-100"));
    EXPECT_EQ(b.msg.Textos().last(), s("Pedido não foi efetivado!"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_NF")).toInt(), 0);

    bAceita = true;
    b.msg.respostas = {true};
    w->wwDBGrid1->setCurrentCell(linha, 0);
    w->Manualmente2Click();
    EXPECT_TRUE(b.msg.Textos().contains(s("Pedido efetivado com sucesso!"))) << b.msg.Textos().join(s("|")).toStdString();
    const int nf = b.Valor(s("SELECT CM_COD_NF FROM TAB_CAD_NF WHERE CM_NR_NF = 'NF-900'")).toInt();
    EXPECT_GT(nf, 0);
    EXPECT_EQ(iAberta, nf);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PED WHERE CM_COD_PED = 1")).toInt(), 0);
    EXPECT_EQ(w->wwDBGrid1->rowCount(), 3);
}

TEST_F(CtrPedidosTeste, CreatedOrdersListTheRunsOrdersAndSaveTheSuppliersEmail)
{
    b.Sql(s("UPDATE TAB_CAD_PED SET CM_COD_PED_PREP = 77 WHERE CM_COD_PED IN (1, 2, 4)"));
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmPedidosCriados>(janela, s("TFrmPedidosCriados"), *b.dm, nullptr, {{"iCodPedidos", 77}});
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->GridPedidos->rowCount(), 2); // the one without a supplier is not there
    w->GridPedidos->setCurrentCell(1, 0);
    w->EdtEmail->setText(s("compras@retifica.test"));
    w->GravaEmail();
    EXPECT_EQ(b.Valor(s("SELECT CM_MAIL_FOR FROM TAB_CAD_FOR WHERE CM_COD_FOR = 5")).toString(), s("compras@retifica.test"));
}

} // namespace
