// The one writer of the staff payments on a fresh database: the payment it refuses to open
// without its professional, month or description, the conclusion taken only while the payment is
// still open on this station and refused for a negative net amount, the cancel and removal that
// reach only open or only concluded payments, the open payments of stations that are gone, and
// that it writes inside the caller's unit of work.
#include "money/PagamentosFuncionario.h"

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

// Counts open and concluded payments together, so a test can tell a removed row from one that only
// changed state.
int PagamentosFuncionario(TTesteBanco& b)
{
    return b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_FUN")).toInt();
}

TEST(PagamentosFuncionario, APaymentWithoutItsProfessionalMonthOrDescriptionIsNotOpened)
{
    TTesteBanco b;
    TPagamentosFuncionario w(*b.dm);
    // Months 0 and 13 lie just outside 1 to 12, which pins down both ends of the accepted range. A
    // description of one blank counts as none.
    const struct {
        const char* nome;
        int iCodFun;
        const char* des;
        int iMes;
    } casos[] = {
        {"no professional", 0, "PAGAMENTO DE SALARIO", 5},
        {"month 0", 3, "PAGAMENTO DE SALARIO", 0},
        {"month 13", 3, "PAGAMENTO DE SALARIO", 13},
        {"no description", 3, " ", 5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_THROW(w.Abre(c.iCodFun, s(c.des), c.iMes, 2026), TErroBanco);
        EXPECT_EQ(PagamentosFuncionario(b), 0);
    }
    // Abre writes the row at once, with a total of zero, and returns its key; amount, date and
    // account arrive later through Conclui.
    const int k = w.Abre(3, s("PAGAMENTO DE SALARIO"), 5, 2026);
    ASSERT_GE(k, 1);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_PGT_FUN WHERE CM_COD_PGT = ?"), {k});
    EXPECT_EQ(r.value(s("CM_COD_FUN")).toInt(), 3);
    EXPECT_EQ(r.value(s("CM_MES_REF")).toInt(), 5);
    EXPECT_EQ(r.value(s("CM_ANO_REF")).toInt(), 2026);
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_TOT_PGT"))).Centavos(), 0);
    // Open on this station: its attachment is the payment's.
    EXPECT_EQ(r.value(s("CM_CONEXAO")).toLongLong(), b.Valor(s("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong());
}

TEST(PagamentosFuncionario, OnlyAnOpenPaymentIsConcludedAndNeverWithANegativeNetAmount)
{
    TTesteBanco b;
    TPagamentosFuncionario w(*b.dm);
    const int k = w.Abre(3, s("PAGAMENTO DE SALARIO"), 5, 2026);
    // One cent below zero is the smallest amount that has to be refused. The next line checks that
    // the payment is still marked open, so the conclusion after it can succeed.
    EXPECT_THROW(w.Conclui(k, TCentavos::DeCentavos(-1), QDate(2026, 6, 5), 2, QVariant(), 5, 2026, s("x")), TErroBanco);
    EXPECT_FALSE(b.Valor(s("SELECT CM_CONEXAO FROM TAB_PGT_FUN WHERE CM_COD_PGT = ?"), {k}).isNull());
    // The remark has 300 characters and comes back with 255: Conclui cuts it, where other writers
    // let a remark that is too long be refused. The result is the number of payments concluded.
    EXPECT_EQ(w.Conclui(k, TCentavos::DeCentavos(150075), QDate(2026, 6, 5), 2, 7, 5, 2026, QString(300, QLatin1Char('o'))), 1);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_PGT_FUN WHERE CM_COD_PGT = ?"), {k});
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_TOT_PGT"))).Centavos(), 150075);
    EXPECT_EQ(r.value(s("CM_DAT_PGT")).toDate(), QDate(2026, 6, 5));
    EXPECT_EQ(r.value(s("CM_COD_BCO")).toInt(), 2);
    EXPECT_EQ(r.value(s("CM_COD_MEIO_PGT")).toInt(), 7);
    EXPECT_EQ(r.value(s("CM_OBS")).toString().size(), 255);
    EXPECT_TRUE(r.value(s("CM_CONEXAO")).isNull());
    // Concluded already: a second conclusion, or one on another station's payment, changes nothing.
    EXPECT_EQ(w.Conclui(k, TCentavos::DeCentavos(1), QDate(2026, 6, 5), 2, 7, 5, 2026, s("x")), 0);
    // Connection -5 is not this station's, so the row is open but belongs to someone else. Conclui
    // has to compare the connection and not merely find it filled in.
    b.Sql(s("INSERT INTO TAB_PGT_FUN (CM_COD_PGT, CM_COD_FUN, CM_DES_PGT, CM_CONEXAO) VALUES (900, 3, 'VALE', -5)"));
    EXPECT_EQ(w.Conclui(900, TCentavos::DeCentavos(1), QDate(2026, 6, 5), 2, 7, 5, 2026, s("x")), 0);
    // The second conclusion asked for 1 cent; the amount of the first one still stands.
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(s("SELECT CM_TOT_PGT FROM TAB_PGT_FUN WHERE CM_COD_PGT = ?"), {k})).Centavos(), 150075);
}

TEST(PagamentosFuncionario, CancelReachesOnlyOpenPaymentsAndRemovalOnlyConcludedOnes)
{
    TTesteBanco b;
    TPagamentosFuncionario w(*b.dm);
    const int aberto = w.Abre(3, s("VALE"), 5, 2026);
    // A second payment for the same professional and month is accepted, so the state is what
    // separates the two rows below.
    const int concluido = w.Abre(3, s("PAGAMENTO DE SALARIO"), 5, 2026);
    // An ASSERT, because the rest of the test means nothing unless this payment is concluded. A
    // null payment means and an empty remark are both accepted.
    ASSERT_EQ(w.Conclui(concluido, TCentavos::DeCentavos(100), QDate(2026, 6, 5), 2, QVariant(), 5, 2026, s("")), 1);
    // A call on a payment in the wrong state returns 0 and leaves the row alone; it does not
    // throw.
    EXPECT_EQ(w.CancelaAberto(concluido), 0);
    EXPECT_EQ(w.ApagaConcluido(aberto), 0);
    EXPECT_EQ(PagamentosFuncionario(b), 2);
    EXPECT_EQ(w.CancelaAberto(aberto), 1);
    EXPECT_EQ(w.ApagaConcluido(concluido), 1);
    EXPECT_EQ(PagamentosFuncionario(b), 0);
}

TEST(PagamentosFuncionario, TheOpenPaymentsOfStationsGoneAreLeftBehindAndNoOther)
{
    TTesteBanco b;
    TPagamentosFuncionario w(*b.dm);
    const int meu = w.Abre(3, s("VALE"), 5, 2026);
    // With meu this makes three states: open on a live connection, open on a connection that is
    // gone (900) and carrying no connection (901).
    b.Sql(s("INSERT INTO TAB_PGT_FUN (CM_COD_PGT, CM_COD_FUN, CM_DES_PGT, CM_CONEXAO) VALUES (900, 3, 'VALE', -5)"));
    b.Sql(s("INSERT INTO TAB_PGT_FUN (CM_COD_PGT, CM_COD_FUN, CM_DES_PGT, CM_CONEXAO) VALUES (901, 3, 'VALE', NULL)"));
    // Takes the database itself and needs no writer object. Only 900 goes: a null connection marks
    // a payment that is not open, so 901 has to survive the cleaning.
    EXPECT_EQ(TPagamentosFuncionario::LimpaAbandonados(b.dm->DBAUTO()), 1);
    // The inner query sorts the keys before LIST joins them, so the text can be compared as a
    // whole.
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_PGT, ',') FROM (SELECT CM_COD_PGT FROM TAB_PGT_FUN ORDER BY 1)")).toString(),
              QString::number(meu) + s(",901"));
}

TEST(PagamentosFuncionario, AnOlderPaymentBecomesASalaryPaymentOfWhatItPaid)
{
    TTesteBanco b;
    // The old amount sits in CM_VAL_PGO and must end up in CM_TOT_PGT: 1234.56 becomes 123456
    // cents.
    b.Sql(s("INSERT INTO TAB_PGT_FUN (CM_COD_PGT, CM_COD_FUN, CM_DES_PGT, CM_VAL_PGO) VALUES (900, 3, NULL, 1234.56)"));
    // It lacks a description just like 900, so it would change too if the writer went by the empty
    // description instead of the key.
    b.Sql(s("INSERT INTO TAB_PGT_FUN (CM_COD_PGT, CM_COD_FUN, CM_DES_PGT, CM_VAL_PGO) VALUES (901, 3, NULL, 9)"));
    TPagamentosFuncionario(*b.dm).PassaASalario(900);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_PGT_FUN WHERE CM_COD_PGT = 900"));
    EXPECT_EQ(r.value(s("CM_DES_PGT")).toString(), s("PAGAMENTO DE SALARIO"));
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_TOT_PGT"))).Centavos(), 123456);
    EXPECT_TRUE(b.Valor(s("SELECT CM_DES_PGT FROM TAB_PGT_FUN WHERE CM_COD_PGT = 901")).isNull());
}

TEST(PagamentosFuncionario, AnAccountMergedIntoAnotherTakesItsPaymentsAlone)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_PGT_FUN (CM_COD_PGT, CM_COD_FUN, CM_COD_BCO) VALUES (900, 3, 4)"));
    b.Sql(s("INSERT INTO TAB_PGT_FUN (CM_COD_PGT, CM_COD_FUN, CM_COD_BCO) VALUES (901, 3, 5)"));
    // Account 4 becomes 6 on payment 900, while 901 stays on account 5. Listed in key order that
    // reads "6,5".
    EXPECT_EQ(TPagamentosFuncionario(*b.dm).PassaAConta(4, 6), 1);
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_BCO, ',') FROM (SELECT CM_COD_BCO FROM TAB_PGT_FUN ORDER BY CM_COD_PGT)")).toString(),
              s("6,5"));
}

TEST(PagamentosFuncionario, ItWritesInsideTheCallersUnitOfWork)
{
    TTesteBanco b;
    {
        TUnitOfWork u(b.dm->DBAUTO());
        TPagamentosFuncionario(*b.dm).Abre(3, s("VALE"), 5, 2026);
        // Left without Confirma: rolled back.
    }
    // Abre inserts at once, so a zero here shows that the insert waited for the caller's commit.
    EXPECT_EQ(PagamentosFuncionario(b), 0);
}

} // namespace
