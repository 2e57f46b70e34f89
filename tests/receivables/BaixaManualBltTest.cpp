// The manual settlement of a bank slip on a fresh database: the credited value against the face
// value and the account's fee, and the settled bookings each case posts.
#include "receivables/BaixaManualBlt.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

namespace {

TEST(BaixaManualBlt, TarifaJurosEDescontoDoCreditado)
{
    struct {
        double tarifa;
        qint64 creditado; // -1: as it opens (face less fee)
        qint64 jurosInformado;
        qint64 valPgo, juros, desconto;
        QStringList descricoes; // TAB_CAD_CTA, in order
    } casos[] = {
        {2.5, -1, 0, 10000, 0, 0, {s("TARIFA BANCARIA")}},
        {2.5, 10500, 0, 10750, 750, 0, {s("TARIFA BANCARIA"), s("JUROS")}},
        {2.5, 9000, 0, 9250, 0, 750, {s("TARIFA BANCARIA"), s("DESCONTOS")}},
        {0, 9000, 0, 9000, 0, 1000, {s("DESCONTOS")}},
        // Interest typed by hand rules over the credited value.
        {0, 9000, 300, 9000, 300, 0, {s("JUROS")}},
    };
    int n = 0;
    for (const auto& c : casos) {
        ++n;
        TTesteBanco b;
        b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_TAR_BLT) VALUES (4, 'BANCO', ?)"), {c.tarifa});
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BOM_PAR, CM_BAX_PGT, "
                "CM_COD_BCO, CM_NOS_NUM, CM_NUM_CHQ) VALUES (9, 7, 'BLT', 100, DATE '2026-03-10', 'S', 4, ?, '555')"),
              {n == 1 ? QVariant(s("  ")) : QVariant(s("00012345"))});
        TBaixaManualBlt blt(*b.dm);
        blt.iCodPgt = 9;
        ASSERT_TRUE(blt.Abre());
        EXPECT_EQ(blt.iCreditado.Centavos(), 10000 - qRound64(c.tarifa * 100));
        if (c.creditado >= 0)
            blt.iCreditado = TCentavos::DeCentavos(c.creditado);
        blt.iJurosInformado = TCentavos::DeCentavos(c.jurosInformado);
        ASSERT_TRUE(blt.Conclui());
        EXPECT_EQ(blt.iJuros.Centavos(), c.juros) << n;
        EXPECT_EQ(blt.iDesconto.Centavos(), c.desconto) << n;
        EXPECT_EQ(qRound64(b.Valor(s("SELECT CM_VAL_PGO FROM TAB_PGT_VND WHERE CM_COD_PGT = 9")).toDouble() * 100), c.valPgo) << n;
        QStringList desc;
        QStringList contas;
        for (int i = 0;; ++i) {
            const QVariantMap l = b.Linha(s("SELECT CM_DES_CRI, CM_OBS FROM TAB_CAD_CTA WHERE CM_COD_PGT = 9 ORDER BY CM_COD_CTA "
                                            "ROWS ? TO ?"),
                                          {i + 1, i + 1});
            if (l.isEmpty())
                break;
            desc << l.value(s("CM_DES_CRI")).toString();
            EXPECT_EQ(l.value(s("CM_OBS")).toString(), n == 1 ? s("Boleto Nº 555") : s("Boleto Nº 00012345"));
        }
        EXPECT_EQ(desc, c.descricoes) << n;
        // No receipt entry: the bookings have parent 0, all settled.
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_STA_TUS = 'PAGO' AND CM_COD_CONTA_PAI = 0")).toInt(),
                  c.descricoes.size())
            << n;
    }
}

// "Definir manualmente": the typed interest or discount is kept; the prompt left with Esc keeps
// the one informed before, and a typed 0 clears it.
TEST(BaixaManualBlt, ValorManualCanceladoMantemOInformado)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_BOM_PAR) VALUES (9, 'BLT', 100, CURRENT_DATE)"));
    TBaixaManualBlt blt(*b.dm);
    blt.iCodPgt = 9;
    ASSERT_TRUE(blt.Abre());
    struct {
        bool juros;
        QList<double> digitado; // empty: Esc
        bool aceito;
        qint64 informado;
    } casos[] = {
        {true, {3.5}, true, 350}, {true, {}, false, 350}, {true, {0}, true, 0},
        {false, {2}, true, 200},  {false, {}, false, 200}, {false, {0}, true, 0},
    };
    for (const auto& c : casos) {
        b.msg.valores = c.digitado;
        b.msg.respostas = {true};
        EXPECT_EQ(blt.Manual(c.juros), c.aceito);
        EXPECT_EQ((c.juros ? blt.iJurosInformado : blt.iDescontoInformado).Centavos(), c.informado);
    }
}

TEST(BaixaManualBlt, RecusasNadaGravam)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_BOM_PAR) VALUES (9, 'BLT', 100, CURRENT_DATE)"));
    TBaixaManualBlt blt(*b.dm);
    blt.iCodPgt = 9;
    ASSERT_TRUE(blt.Abre());
    blt.iTarifa = TCentavos::DeCentavos(-1);
    EXPECT_FALSE(blt.Conclui());
    EXPECT_EQ(b.msg.ditas.last().texto, s("A tarifa do BOLETO não pode ser menor que zero."));
    blt.iTarifa = TCentavos();
    blt.iCreditado = TCentavos::DeCentavos(-1);
    EXPECT_FALSE(blt.Conclui());
    EXPECT_EQ(b.msg.ditas.last().texto, s("O valor creditado não pode ser menor que zero."));
    EXPECT_TRUE(b.Valor(s("SELECT CM_VAL_PGO FROM TAB_PGT_VND WHERE CM_COD_PGT = 9")).isNull());
}

} // namespace

#include "receivables/FrmBaixaManualBlt.h"
#include "support/Janela.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

TEST(BaixaManualBlt, JanelaSoFechaPorConcluir)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_TAR_BLT) VALUES (4, 'BANCO', 2.5)"));
    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_BOM_PAR, CM_COD_BCO, CM_NUM_CHQ) "
            "VALUES (9, 'BLT', 100, CURRENT_DATE, 4, '555')"));
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmBaixaManualBlt>(janela, s("TFrmBaixaManualBlt"), *b.dm, nullptr, {{"iCodPgt", 9}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtCreditado")->text(), s("97,50"));
    w->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(b.msg.ditas.last().texto, s("É necessário CONCLUIR para fechar a janela."));
    DigitaEm(AchaControle<QLineEdit>(w, "EdtCreditado"), s("105,00"));
    AchaControle<QLineEdit>(w, "EdtTarifa")->setFocus();
    EXPECT_EQ(AchaControle<QLineEdit>(w, "EdtJuros")->text(), s("7,50"));
    AchaControle<QPushButton>(w, "BtnConcluir")->click();
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_PGO FROM TAB_PGT_VND WHERE CM_COD_PGT = 9")).toDouble(), 107.5);
    if (qEnvironmentVariableIsSet("QUELLOX_TELAS"))
        w->grab().save(qEnvironmentVariable("QUELLOX_TELAS") + s("/FrmBaixaManualBlt.png"));
}

} // namespace
