// The one writer of the staff loans and their instalments on a fresh database: a loan and an
// instalment refused without a positive amount (a loan without its account), the changes that
// reach an instalment only while it is open, an instalment taken once by one staff payment and
// given back by it alone, a loan that goes only without instalments, and that it writes inside the
// caller's unit of work.
#include "money/EmprestimosFuncionario.h"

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

int ContaEmprestimos(TTesteBanco& b, const char* tabela)
{
    return b.Valor(s("SELECT COUNT(*) FROM %1").arg(s(tabela))).toInt();
}

QString StatusParcela(TTesteBanco& b, int iCodParcela)
{
    return b.Valor(s("SELECT CM_STATUS FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_PGT_EMPRESTIMO_FUN = ?"), {iCodParcela})
        .toString()
        .trimmed();
}

TEST(EmprestimosFuncionario, ALoanOrInstalmentWithoutAPositiveAmountOrALoanWithoutItsAccountIsRefused)
{
    TTesteBanco b;
    TEmprestimosFuncionario w(*b.dm);
    const struct {
        const char* nome;
        qint64 valor;
        int iCodBco;
    } casos[] = {{"nothing lent", 0, 1}, {"a negative loan", -100, 1}, {"no account", 100, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_THROW(w.Insere(1, QDate(2026, 1, 31), TCentavos::DeCentavos(c.valor), c.iCodBco, s("x")), TErroBanco);
    }
    EXPECT_EQ(ContaEmprestimos(b, "TAB_EMPRESTIMO_FUN"), 0);
    const int k = w.Insere(1, QDate(2026, 1, 31), TCentavos::DeCentavos(100050), 1, QString(600, QLatin1Char('h')));
    ASSERT_GE(k, 1);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = ?"), {k});
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_VALOR"))).Centavos(), 100050);
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_SALDO"))).Centavos(), 100050);
    EXPECT_EQ(r.value(s("CM_STATUS")).toString().trimmed(), s("ATIVO"));
    EXPECT_EQ(r.value(s("CM_HISTORICO")).toString().size(), 500);

    // An instalment of nothing, or a negative one, would raise the balance it is meant to lower.
    EXPECT_THROW(w.InsereParcela(k, 1, QDate(2026, 2, 28), TCentavos()), TErroBanco);
    EXPECT_THROW(w.InsereParcela(k, 1, QDate(2026, 2, 28), TCentavos::DeCentavos(-1)), TErroBanco);
    EXPECT_EQ(ContaEmprestimos(b, "TAB_PGT_EMPRESTIMO_FUN"), 0);
    const int p = w.InsereParcela(k, 1, QDate(2026, 2, 28), TCentavos::DeCentavos(50025));
    ASSERT_GE(p, 1);
    EXPECT_EQ(StatusParcela(b, p), s("EM ABERTO"));
    EXPECT_THROW(w.AlteraValorParcelaAberta(p, TCentavos()), TErroBanco);
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(s("SELECT CM_VALOR FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_PGT_EMPRESTIMO_FUN = ?"), {p}))
                  .Centavos(),
              50025);
}

TEST(EmprestimosFuncionario, AnInstalmentIsTakenOnceAndOnlyAnOpenOneChangesOrGoes)
{
    TTesteBanco b;
    TEmprestimosFuncionario w(*b.dm);
    const int k = w.Insere(1, QDate(2026, 1, 31), TCentavos::DeCentavos(30000), 1, s(""));
    const int a = w.InsereParcela(k, 1, QDate(2026, 2, 28), TCentavos::DeCentavos(10000));
    const int c = w.InsereParcela(k, 1, QDate(2026, 3, 28), TCentavos::DeCentavos(10000));
    const int d = w.InsereParcela(k, 1, QDate(2026, 4, 28), TCentavos::DeCentavos(10000));
    EXPECT_EQ(w.BaixaParcela(a, 77, TCentavos::DeCentavos(10000)), 1);
    EXPECT_EQ(w.BaixaParcela(a, 78, TCentavos::DeCentavos(10000)), 0); // another payment got there first
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_PGT_BAIXA FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_PGT_EMPRESTIMO_FUN = ?"), {a}).toInt(), 77);
    EXPECT_EQ(w.BaixaParcela(c, 78, TCentavos::DeCentavos(10000)), 1);
    // A paid instalment neither moves, nor changes, nor goes.
    EXPECT_EQ(w.AlteraDataParcelaAberta(a, QDate(2027, 1, 1)), 0);
    EXPECT_EQ(w.AlteraValorParcelaAberta(a, TCentavos::DeCentavos(1)), 0);
    EXPECT_EQ(w.ApagaParcelaAberta(a), 0);
    EXPECT_EQ(w.AlteraDataParcelaAberta(d, QDate(2027, 1, 1)), 1);
    EXPECT_EQ(w.AlteraValorParcelaAberta(d, TCentavos::DeCentavos(9999)), 1);
    // The loan keeps its instalments: it does not go.
    EXPECT_EQ(w.ApagaSemParcelas(k), 0);
    // Payment 77 goes: only its instalment is open again.
    w.ReabreParcelasDoPagamento(77);
    EXPECT_EQ(StatusParcela(b, a), s("EM ABERTO"));
    EXPECT_TRUE(b.Valor(s("SELECT CM_COD_PGT_BAIXA FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_PGT_EMPRESTIMO_FUN = ?"), {a}).isNull());
    EXPECT_EQ(StatusParcela(b, c), s("PAGO"));
    // Every open instalment goes at once, the paid one stays.
    EXPECT_EQ(w.ApagaParcelasAbertas(k), 2);
    EXPECT_EQ(ContaEmprestimos(b, "TAB_PGT_EMPRESTIMO_FUN"), 1);
    EXPECT_EQ(w.ApagaParcelaAberta(c), 0);
}

TEST(EmprestimosFuncionario, ALoanGoesOnlyWithoutInstalmentsAndAnAccountMoveReachesItsLoans)
{
    TTesteBanco b;
    TEmprestimosFuncionario w(*b.dm);
    const int k = w.Insere(1, QDate(2026, 1, 31), TCentavos::DeCentavos(100), 1, s(""));
    const int outro = w.Insere(1, QDate(2026, 1, 31), TCentavos::DeCentavos(100), 2, s(""));
    EXPECT_EQ(w.AlteraOnde(s("CM_COD_BCO"), 1, {{s("CM_COD_BCO"), 3}}), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_BCO FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = ?"), {k}).toInt(), 3);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_BCO FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = ?"), {outro}).toInt(), 2);
    EXPECT_THROW(w.AlteraOnde(s("CM_COD_BCO = 1 OR 1"), 1, {{s("CM_COD_BCO"), 3}}), TErroBanco);
    EXPECT_THROW(w.AlteraOnde(s("CM_COD_BCO"), 1, {{s("CM_COD_EMPRESTIMO_FUN"), 3}}), TErroBanco);
    EXPECT_EQ(w.ApagaSemParcelas(k), 1);
    EXPECT_EQ(ContaEmprestimos(b, "TAB_EMPRESTIMO_FUN"), 1);
}

TEST(EmprestimosFuncionario, ItWritesInsideTheCallersUnitOfWork)
{
    TTesteBanco b;
    {
        TUnitOfWork u(b.dm->DBAUTO());
        TEmprestimosFuncionario w(*b.dm);
        const int k = w.Insere(1, QDate(2026, 1, 31), TCentavos::DeCentavos(100), 1, s(""));
        w.InsereParcela(k, 1, QDate(2026, 2, 28), TCentavos::DeCentavos(100));
        // Left without Confirma: rolled back.
    }
    EXPECT_EQ(ContaEmprestimos(b, "TAB_EMPRESTIMO_FUN"), 0);
    EXPECT_EQ(ContaEmprestimos(b, "TAB_PGT_EMPRESTIMO_FUN"), 0);
}

} // namespace
