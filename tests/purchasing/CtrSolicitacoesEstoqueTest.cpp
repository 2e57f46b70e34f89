// The stock requests control: lines listed by their newest request, and the window's actions.
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "purchasing/CtrSolicitacoesEstoque.h"
#include "purchasing/FrmCtrSolicitacoesEstoque.h"

#include <QRadioButton>

#include <gtest/gtest.h>

// ---- stock requests ----------------------------------------------------------------------------

namespace {

// Seeds an order with two lines, a sale with one and five dated requests, then checks the status
// each line is listed under and what the window's actions change. A request points to its line by
// the order's or the sale's key, with -1 for the one that doesn't apply, plus the line's own key.
// Key 11 is used by both an order line and a sale line, so code that looked at the line key alone
// would mix their requests. The database is a member of the fixture, and GoogleTest builds a new
// fixture object for each test.
class TFixtureSolicitacoes : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, "
                "CM_QTD_DSP) VALUES (1, 'PASTILHA', 'AT', 10, 0, 10, 0, 10)"));
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS) VALUES (1, 'OS', 501, 'EM ABERTO')"));
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_QTD_POS, CM_COD_PEC, CM_DES_PEC, "
                "CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ) VALUES (11, 1, 501, 'OS', 1, 2, 'P1', 'PASTILHA', 1, 2, 2)"));
        b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_QTD_POS, CM_COD_PEC, CM_DES_PEC, "
                "CM_VAL_UNI, CM_VAL_TOT, CM_VAL_LIQ) VALUES (12, 1, 501, 'OS', 1, 1, 'P1', 'PASTILHA', 1, 1, 1)"));
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS) VALUES (1, 41, 'VENDA', 'EM ABERTO')"));
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_COD_ITE, CM_DES_ITE) "
                "VALUES (11, 1, 'RS', 1, 3, 'P1', 'PASTILHA VND')"));
        // Line 11 of the order: asked, then delivered; line 12 asked; sale line 11 asked, returned.
        pedido(1, 1, -1, 11, "SOLICITADO", "2026-03-01", 501, "OS");
        pedido(2, 1, -1, 11, "ENTREGUE", "2026-03-02", 501, "OS");
        pedido(3, 1, -1, 12, "SOLICITADO", "2026-03-03", 501, "OS");
        pedido(4, -1, 1, 11, "SOLICITADO", "2026-02-01", 41, "VENDA");
        pedido(5, -1, 1, 11, "DEVOLVIDO", "2026-02-02", 41, "VENDA");
    }
    // Inserts one request by position, so the bound values must keep the order of the columns. The
    // date is ISO text, and one that can't be parsed would be bound as a null date.
    void pedido(int k, int os, int vnd, int pk, const char* tipo, const char* data, int num, const char* orig)
    {
        b.Sql(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_DATA, CM_NUM_ORIG, "
                "CM_TIP_ORIG, CM_USR_POR, CM_USR_PARA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'ANA', 'ESTOQUE')"),
              {k, os, vnd, pk, s(tipo), QDate::fromString(s(data), Qt::ISODate), num, s(orig)});
    }
    // Gives each listed line as TIPO:CHAVE:SITUACAO, for example OS:12:SOLICITADO. The period is
    // ignored by default; when it counts, it runs from 1 to 2 March.
    QString lista(const QString& sit, bool ignora = true, const QString& num = {})
    {
        CtrSolicitacoes::TFiltro f;
        f.sSituacao = sit;
        f.bIgnorarPeriodo = ignora;
        f.de = QDate(2026, 3, 1);
        f.ate = QDate(2026, 3, 2);
        f.sNumero = num;
        QStringList r;
        for (const QVariantMap& m : CtrSolicitacoes::Lista(*b.dm, f))
            r << m.value(s("TIPO")).toString() + s(":") + m.value(s("CHAVE")).toString() + s(":") + m.value(s("SITUACAO")).toString();
        // Sorting frees the expected texts from the order in which the query returns the lines.
        r.sort();
        return r.join(s(","));
    }
};

} // namespace

// A line is listed under its newest status only; the period applies to that status's date; the
// origin number is searched as typed, "%" standing for itself.
TEST_F(TFixtureSolicitacoes, ListaPelaUltimaSituacao)
{
    EXPECT_EQ(lista(CtrSolicitacoes::kSolicitado), s("OS:12:SOLICITADO"));
    EXPECT_EQ(lista(CtrSolicitacoes::kEntregue), s("OS:11:ENTREGUE"));
    EXPECT_EQ(lista(CtrSolicitacoes::kDevolvido), s("VENDA:11:DEVOLVIDO"));
    EXPECT_EQ(lista(QString()), s("OS:11:ENTREGUE,OS:12:SOLICITADO,VENDA:11:DEVOLVIDO"));
    EXPECT_EQ(lista(QString(), false), s("OS:11:ENTREGUE"));
    // Part of the number is enough: "4" occurs in 41 but not in 501.
    EXPECT_EQ(lista(QString(), true, s("4")), s("VENDA:11:DEVOLVIDO"));
    EXPECT_EQ(lista(QString(), true, s("%")), QString());
    // Requests 1 and 2; requests 4 and 5 share line key 11 but belong to the sale.
    EXPECT_EQ(CtrSolicitacoes::Historico(*b.dm, 1, -1, 11).size(), 2);
    // A line deleted from its order takes its requests with it.
    b.Sql(s("DELETE FROM TAB_PEC_OS WHERE CM_COD_POS = 12"));
    EXPECT_EQ(lista(QString()), s("OS:11:ENTREGUE,VENDA:11:DEVOLVIDO"));
}

// The window's actions: "Entregue" needs a line still asked for, "Devolvido" one not returned,
// "Apagar" removes every request of the line.
TEST_F(TFixtureSolicitacoes, AcoesDaJanela)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmCtrSolicitacoesEstoque>(janela, s("TFrmCtrSolicitacoesEstoque"), *b.dm);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Linhas(), 1); // "Solicitado", period ignored
    w->RadDevolvido->click();
    ASSERT_EQ(w->Linhas(), 1);
    b.msg.ditas.clear();
    w->Entregue();
    EXPECT_EQ(b.msg.Textos(),
              QStringList{s("É necessário que o produto esteja com o status: SOLICITADO para ser marcado como entregue(retirado).")});
    b.msg.ditas.clear();
    w->Devolvido();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Esse produto já consta como DEVOLVIDO.")});
    // Scripts a yes for the confirmation that deleting asks for.
    b.msg.respostas = {true};
    w->Apagar();
    EXPECT_EQ(w->Linhas(), 0);
    w->RadTodas->click();
    EXPECT_EQ(w->Linhas(), 2);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_SOLI_ESTOQUE WHERE CM_COD_VND = 1")).toInt(), 0);
}

