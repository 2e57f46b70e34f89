// The movement report over a small fixture: its lists per product with totals in cents, the
// details, the window's gathering and the printed lists read back from their PDF.
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "reports/Relatorio.h"
#include "ui/Editores.h"
#include "stock/FrmMovimentacao.h"
#include "stock/Movimentacao.h"
#include "support/Pdf.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// ---- movement report ---------------------------------------------------------------------------

namespace {

class TFixtureMovimentacao : public ::testing::Test {
protected:
    TTesteBanco b;
    Movimentacao::TFiltro f;
    void SetUp() override
    {
        b.Sql(s("UPDATE TAB_CAD_AUT SET CM_FAN_TAS = 'AUTO PECAS MODELO'"));
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (1, 'FREIOS')"));
        b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (1, 'PASTILHAS', 1)"));
        b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'BOSCH')"));
        produto(1, "PASTILHA DIANTEIRA", "AT", 1, 1, 1, "PD1");
        produto(2, "DISCO DE FREIO", "AT", 1, 0, 0, "DF2");
        produto(3, "VELA ANTIGA", "IN", 0, 0, 0, "VA3");
        // Entries: product 1 with and without invoice, product 3 inactive.
        entrada(1, "1", 1, 4, 40, 44, "2026-03-01", "DISTRIB A");
        entrada(2, "NULL", 1, 2, 20, 22, "2026-03-15", "BALCAO B");
        entrada(3, "NULL", 2, 1, 90, 99, "2026-03-31", "DISTRIB C");
        entrada(4, "NULL", 3, 5, 50, 50, "2026-03-10", "X");
        entrada(5, "NULL", 1, 9, 90, 90, "2026-04-01", "FORA");
        b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_FOR_NEC) VALUES (1, '10', 'DISTRIB A')"));
        // Exits: 3 units of product 1 sold, one manual exit of product 2.
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_NOM_CLI, CM_DAT_VND) "
                "VALUES (1, 41, 'VENDA', 'EM ABERTO', 'MARIA', TIMESTAMP '2026-03-11 09:30:00')"));
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, "
                "CM_VAL_TOT, CM_VAL_LIQ) VALUES (1, 1, 'RS', 1, 3, 0, 20, 60, 55.5)"));
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_VND = 1"));
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, CM_VAL_TOT, "
                "CM_DAT_SAI) VALUES (2, 'MA', 2, 1, 0, 80, 80, TIMESTAMP '2026-03-31 18:00:00')"));
        f.inicio = QDate(2026, 3, 1);
        f.termino = QDate(2026, 3, 31);
    }
    void produto(int k, const char* des, const char* sta, int fab, int grp, int sub, const char* cod)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_COD_FAB, CM_COD_GRP, CM_COD_SUB, CM_COD_AUT, "
                "CM_COD_BAR, CM_VAL_CMP, CM_VAL_CUST, CM_VAL_VND, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 10, 12, 20, 50, 0, 50, 0, 50)"),
              {k, s(des), s(sta), fab, grp, sub, s(cod), s("789") + s(cod)});
    }
    void entrada(int k, const char* nf, int est, double qtd, double tot, double custo, const char* data, const char* fornec)
    {
        b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_NF, CM_COD_EST, CM_QTD_PEC, CM_VAL_TOT, CM_CUSTO_TOT, CM_DAT_ENT, "
                "CM_FOR_NEC) VALUES (?, %1, ?, ?, ?, ?, ?, ?)")
                  .arg(s(nf)),
              {k, est, qtd, tot, custo, QDate::fromString(s(data), Qt::ISODate), s(fornec)});
    }
    static QString resumo(const Movimentacao::TLista& l)
    {
        QStringList r;
        for (const Movimentacao::TLinha& x : l.linhas)
            r << x.sDescricao + s(":") + QString::number(x.dQtd) + s(":") + QString::number(x.total.Centavos());
        return r.join(s(",")) + s("=") + QString::number(l.total.Centavos());
    }
};

} // namespace

// Each product once; the invoice filter counts only its rows; an inactive product never shows;
// the first and last days count; the exit value by sale, purchase or cost price.
TEST_F(TFixtureMovimentacao, ListasPorProdutoComTotais)
{
    EXPECT_EQ(resumo(Movimentacao::Entradas(*b.dm, f)), s("DISCO DE FREIO:1:9000,PASTILHA DIANTEIRA:6:6000=15000"));
    f.nota = Movimentacao::TNota::SemNota;
    EXPECT_EQ(resumo(Movimentacao::Entradas(*b.dm, f)), s("DISCO DE FREIO:1:9000,PASTILHA DIANTEIRA:2:2000=11000"));
    f.nota = Movimentacao::TNota::ComNota;
    EXPECT_EQ(resumo(Movimentacao::Entradas(*b.dm, f)), s("PASTILHA DIANTEIRA:4:4000=4000"));
    f.nota = Movimentacao::TNota::Todas;
    EXPECT_EQ(resumo(Movimentacao::Saidas(*b.dm, f)), s("DISCO DE FREIO:1:8000,PASTILHA DIANTEIRA:3:5550=13550"));
    f.base = Movimentacao::TBase::Custo;
    EXPECT_EQ(resumo(Movimentacao::Saidas(*b.dm, f)), s("DISCO DE FREIO:1:1200,PASTILHA DIANTEIRA:3:3600=4800"));
    f.base = Movimentacao::TBase::Compra;
    f.saida = Movimentacao::TSaida::Manuais;
    EXPECT_EQ(resumo(Movimentacao::Saidas(*b.dm, f)), s("DISCO DE FREIO:1:1000=1000"));
    // Product filters: the subgroup, a manufacturer that does not exist (ignored), the codes.
    f.saida = Movimentacao::TSaida::Todas;
    f.sGrupo = s("FREIOS");
    f.sSubGrupo = s("PASTILHAS");
    f.sFabricante = s("NINGUEM");
    EXPECT_EQ(Movimentacao::Entradas(*b.dm, f).linhas.size(), 1);
    f.sGrupo = Movimentacao::kTodos;
    f.sSubGrupo = Movimentacao::kTodos;
    f.sCodigos = s("789DF");
    f.bTem = false;
    EXPECT_EQ(resumo(Movimentacao::Entradas(*b.dm, f)), s("DISCO DE FREIO:1:9000=9000"));
    f.sCodigos.clear();
    f.sDescricao = s("FREIO");
    EXPECT_EQ(Movimentacao::Entradas(*b.dm, f).linhas.size(), 0);
    f.bTem = true;
    EXPECT_EQ(Movimentacao::Entradas(*b.dm, f).linhas.size(), 1);
}

// The details of one product: the suppliers of its entries (whatever the invoice filter) and its
// exits with the document's date and customer.
TEST_F(TFixtureMovimentacao, Detalhes)
{
    f.nota = Movimentacao::TNota::ComNota;
    EXPECT_EQ(Movimentacao::Fornecedores(*b.dm, 1, f), (QStringList{s("DISTRIB A"), s("BALCAO B")}));
    const QList<QVariantMap> d1 = Movimentacao::DetalhesSaida(*b.dm, 1, f);
    ASSERT_EQ(d1.size(), 1);
    EXPECT_EQ(d1.at(0).value(s("TIPO")).toString(), s("VENDA BALCAO"));
    EXPECT_EQ(d1.at(0).value(s("NUMERO")).toString().trimmed(), s("41"));
    EXPECT_EQ(d1.at(0).value(s("DATA")).toDate(), QDate(2026, 3, 11));
    EXPECT_EQ(d1.at(0).value(s("CLIENTE")).toString(), s("MARIA"));
    const QList<QVariantMap> d2 = Movimentacao::DetalhesSaida(*b.dm, 2, f);
    ASSERT_EQ(d2.size(), 1);
    EXPECT_EQ(d2.at(0).value(s("TIPO")).toString(), s("SAÍDA MANUAL"));
    EXPECT_EQ(d2.at(0).value(s("CLIENTE")).toString(), s("SAÍDA MANUAL"));
    // A return to a supplier names the supplier.
    b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (4, 'DISTRIB A LTDA')"));
    b.Sql(s("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_DAT_DEV, CM_COD_FOR, CM_NUM_DEV) VALUES (1, DATE '2026-03-20', 4, '4_1')"));
    b.Sql(s("INSERT INTO TAB_ITE_DEV (CM_COD_ITE_DEV, CM_COD_DEV, CM_COD_EST, CM_QTD_PEC, CM_VAL_UNI, CM_VAL_TOT, CM_DAT_SAI) "
            "VALUES (1, 1, 2, 1, 80, 80, DATE '2026-03-20')"));
    f.saida = Movimentacao::TSaida::Devolucoes;
    const QList<QVariantMap> d3 = Movimentacao::DetalhesSaida(*b.dm, 2, f);
    ASSERT_EQ(d3.size(), 1);
    EXPECT_EQ(d3.at(0).value(s("TIPO")).toString(), s("DEVOLUÇÃO"));
    EXPECT_EQ(d3.at(0).value(s("NUMERO")).toString().trimmed(), s("4_1"));
    EXPECT_EQ(d3.at(0).value(s("CLIENTE")).toString(), s("DISTRIB A LTDA"));
}

// The window gathers only on "Exibir movimentação"; the printed entries list carries each
// product's cost while its grand total stays the window's purchase total.
TEST_F(TFixtureMovimentacao, JanelaEListaImpressa)
{
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmMovimentacao>(janela, s("TFrmMovimentacao"), *b.dm);
    ASSERT_TRUE(w);
    w->EdtInicio->setDate(f.inicio);
    w->EdtTermino->setDate(f.termino);
    EXPECT_EQ(w->GrdEntradas->rowCount(), 0);
    w->BtnExibir->click();
    EXPECT_EQ(w->GrdEntradas->rowCount(), 2);
    EXPECT_EQ(w->LblTotEnt->text(), s("150,00"));
    EXPECT_EQ(w->LblTotSai->text(), s("135,50"));
    EXPECT_TRUE(w->PnlAviso->isHidden());
    w->CmbMostrarEnt->setCurrentIndex(2);
    EXPECT_FALSE(w->PnlAviso->isHidden());

    Movimentacao::TOpcoesImpressao op;
    op.bInfAdicionais = true;
    auto r = Movimentacao::Relatorio(*b.dm, true, w->ListaEntradas(), w->Filtro(), op);
    ASSERT_TRUE(r && r->Valido());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(s("ent.pdf"));
    ASSERT_TRUE(r->GeraPDF(pdf)) << r->Erro().toStdString();
    const QString texto = Pdf::Texto(pdf);
    for (const char* t : {"RELATÓRIO DE ENTRADAS", "AUTO PECAS MODELO", "01/03/2026 a 31/03/2026", "150,00", "99,00", "66,00",
                          "Qtd. Disponivel", "BOSCH"})
        EXPECT_TRUE(texto.contains(s(t))) << t << "\n" << texto.toStdString();
    auto rs = Movimentacao::Relatorio(*b.dm, false, w->ListaSaidas(), w->Filtro(), {});
    const QString pdfs = dir.filePath(s("sai.pdf"));
    ASSERT_TRUE(rs->GeraPDF(pdfs));
    const QString ts = Pdf::Texto(pdfs);
    EXPECT_TRUE(ts.contains(s("RELATÓRIO DE SAÍDAS"))) << ts.toStdString();
    EXPECT_TRUE(ts.contains(s("(com base no valor de venda)")));
    EXPECT_FALSE(ts.contains(s("Qtd. Disponivel")));
}

