// The one writer of the supplier payments on a fresh database: the row it refuses without its key,
// supplier or date, what is left to pay always the total less the parts, the empty status it
// refuses, the hold and removal of one payment, a supplier merged into another, and that it writes
// inside the caller's unit of work.
#include "money/PagamentosFornecedor.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"
#include "core/Utf8.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// Counts all supplier payments, whatever their supplier or status.
int PagamentosFornecedor(TTesteBanco& b)
{
    return b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_FORNEC")).toInt();
}

// Reads one money column of one payment as whole cents. A column name cannot be bound as an SQL
// parameter, so it is put into the text with arg and must be a fixed name from the test; the key
// is bound.
qint64 CentavosPagamentoFornecedor(TTesteBanco& b, const char* coluna, int iCod)
{
    return TCentavos::DeColuna(b.Valor(s("SELECT %1 FROM TAB_PGT_FORNEC WHERE CM_COD_PGT_FOR = ?").arg(s(coluna)), {iCod})).Centavos();
}

TEST(PagamentosFornecedor, APaymentWithoutItsKeySupplierOrDateIsRefused)
{
    TTesteBanco b;
    TPagamentosFornecedor w(*b.dm);
    // Each row has one fault. Zero and negative are tried separately for key and supplier, so a
    // check for zero alone would not pass.
    const struct {
        const char* nome;
        int iCod, iCodFor;
        QDate data;
    } casos[] = {
        {"no key", 0, 5, QDate(2026, 3, 4)},
        {"a negative key", -1, 5, QDate(2026, 3, 4)},
        {"no supplier", 7, 0, QDate(2026, 3, 4)},
        {"a negative supplier", 7, -1, QDate(2026, 3, 4)},
        {"no date", 7, 5, QDate()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_THROW(w.Insere(c.iCod, c.iCodFor, c.data, TCentavos::DeCentavos(100), TCentavos::DeCentavos(50)), TErroBanco);
        EXPECT_EQ(PagamentosFornecedor(b), 0);
    }
    // NovaChave hands out a key without writing a row, and the caller passes it to Insere. A
    // second call moves on even though the first key is still unused, so k can be posted
    // afterwards.
    const int k = w.NovaChave();
    EXPECT_GE(k, 1);
    EXPECT_GT(w.NovaChave(), k);
    // The last two amounts are the discount and the surcharge. They differ, 100 and 50, so swapped
    // columns would show.
    w.Insere(k, 5, QDate(2026, 3, 4), TCentavos::DeCentavos(100), TCentavos::DeCentavos(50));
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_PGT_FORNEC WHERE CM_COD_PGT_FOR = ?"), {k});
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.value(s("CM_COD_FOR")).toInt(), 5);
    EXPECT_EQ(r.value(s("CM_DAT_PGT")).toDate(), QDate(2026, 3, 4));
    EXPECT_EQ(CentavosPagamentoFornecedor(b, "CM_DES_CNT", k), 100);
    EXPECT_EQ(CentavosPagamentoFornecedor(b, "CM_ACR_CMO", k), 50);
    // Insere is given no totals, and these columns read as zero until AlteraTotais sets them.
    for (const char* c : {"CM_VAL_TOT", "CM_TOT_LAN", "CM_DIV_RES"})
        EXPECT_EQ(CentavosPagamentoFornecedor(b, c, k), 0) << c;
}

TEST(PagamentosFornecedor, WhatIsLeftToPayIsAlwaysTheTotalLessTheParts)
{
    TTesteBanco b;
    TPagamentosFornecedor w(*b.dm);
    w.Insere(3, 5, QDate(2026, 3, 4), TCentavos(), TCentavos());
    // The writer is given total and paid parts and works out the rest itself: 10000 - 2501 = 7499.
    // When the parts exceed the total the rest goes negative, 5 - 7 = -2, and is not cut off at
    // zero.
    const struct {
        qint64 total, lancado, resta;
    } casos[] = {{10000, 2501, 7499}, {10000, 10000, 0}, {5, 7, -2}, {0, 0, 0}};
    for (const auto& c : casos) {
        // Every pass overwrites the same payment, so the last case also shows the rest going back
        // from -2 to 0.
        w.AlteraTotais(3, TCentavos::DeCentavos(c.total), TCentavos::DeCentavos(c.lancado));
        EXPECT_EQ(CentavosPagamentoFornecedor(b, "CM_VAL_TOT", 3), c.total);
        EXPECT_EQ(CentavosPagamentoFornecedor(b, "CM_TOT_LAN", 3), c.lancado);
        EXPECT_EQ(CentavosPagamentoFornecedor(b, "CM_DIV_RES", 3), c.resta) << c.total << " - " << c.lancado;
    }
    w.AlteraDesconto(3, TCentavos::DeCentavos(1005));
    w.AlteraAcrescimo(3, TCentavos::DeCentavos(1));
    EXPECT_EQ(CentavosPagamentoFornecedor(b, "CM_DES_CNT", 3), 1005);
    EXPECT_EQ(CentavosPagamentoFornecedor(b, "CM_ACR_CMO", 3), 1);
}

TEST(PagamentosFornecedor, AnEmptyStatusIsRefusedAndEachChangeReachesOnlyItsPayment)
{
    TTesteBanco b;
    TPagamentosFornecedor w(*b.dm);
    // Payments 3 and 4 belong to supplier 5 and payment 6 to supplier 8, so the merge further down
    // has two rows to move and one to leave.
    w.Insere(3, 5, QDate(2026, 3, 4), TCentavos(), TCentavos());
    w.Insere(4, 5, QDate(2026, 3, 4), TCentavos(), TCentavos());
    w.Insere(6, 8, QDate(2026, 3, 4), TCentavos(), TCentavos());
    w.AlteraStatus(3, s("QUITADA"));
    // A single blank counts as empty. The refusal comes before the write, so QUITADA is still
    // there on the next line.
    EXPECT_THROW(w.AlteraStatus(3, s(" ")), TErroBanco);
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_PGT_FORNEC WHERE CM_COD_PGT_FOR = 3")).toString(), s("QUITADA"));
    // A new payment has no status at all, and the change made to payment 3 did not give one to
    // payment 4.
    EXPECT_TRUE(b.Valor(s("SELECT CM_STA_TUS FROM TAB_PGT_FORNEC WHERE CM_COD_PGT_FOR = 4")).isNull());

    // The result tells whether there was such a payment to hold: 4 exists, 40 does not. A missing
    // payment gives false, not an exception.
    EXPECT_TRUE(w.Prende(4));
    EXPECT_FALSE(w.Prende(40));
    EXPECT_EQ(w.PassaAoFornecedor(5, 9), 2);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_FORNEC WHERE CM_COD_FOR = 9")).toInt(), 2);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FOR FROM TAB_PGT_FORNEC WHERE CM_COD_PGT_FOR = 6")).toInt(), 8);
    EXPECT_EQ(w.Apaga(4), 1);
    EXPECT_EQ(w.Apaga(4), 0);
    EXPECT_EQ(PagamentosFornecedor(b), 2);
}

TEST(PagamentosFornecedor, ItWritesInsideTheCallersUnitOfWork)
{
    TTesteBanco b;
    {
        TUnitOfWork u(b.dm->DBAUTO());
        TPagamentosFornecedor(*b.dm).Insere(3, 5, QDate(2026, 3, 4), TCentavos(), TCentavos());
        // Left without Confirma: rolled back.
    }
    EXPECT_EQ(PagamentosFornecedor(b), 0);
}

} // namespace
