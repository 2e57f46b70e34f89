// The one writer of finance entries on a fresh database: the entry posted under the entries'
// generator, the entries it refuses before anything is written, the changes and removals (an
// entry's children, a payment's entries) and that it writes inside the caller's unit of work.
#include "money/LancamentosFinanceiros.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"
#include "core/Utf8.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// Counts the whole table with no filter, so an expected 0 also shows that a fresh database starts
// without entries.
int EntradasDaTabela(TTesteBanco& b)
{
    return b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS")).toInt();
}

// Builds an entry complete enough for Insere to accept, without CM_COD_CONTA, because the key is
// the writer's to give. The default -1 ties it to none of the payments or parents used by the
// tests.
TLinhaDinheiro EntradaLancamentos(qint64 centavos, int pgt = -1, int pai = -1)
{
    TLinhaDinheiro l{{s("CM_PARCELA"), s("1/1")},
                     {s("CM_HISTORICO"), s("Sangria de caixa: AUTOMÁTICO")},
                     {s("CM_RECORRENCIA"), s("NAO")},
                     {s("CM_DAT_VENC"), QDate(2026, 7, 8)},
                     {s("CM_STA_TUS"), s("PAGO")},
                     {s("CM_COD_TIP_CTA"), 3},
                     {s("CM_COD_PGT"), pgt},
                     {s("CM_COD_CONTA_PAI"), pai}};
    // Both value columns get the same amount, built from whole cents: 1005 is 10.05.
    l.Valor(s("CM_VALOR"), TCentavos::DeCentavos(centavos)).Valor(s("CM_VALOR_LAN"), TCentavos::DeCentavos(centavos));
    return l;
}

TEST(LancamentosFinanceiros, TheEntryIsPostedUnderTheEntriesGeneratorWithTheColumnsGiven)
{
    TTesteBanco b;
    TLancamentosFinanceiros w(*b.dm);
    const int a = w.Insere(EntradaLancamentos(1005));
    const int c = w.Insere(EntradaLancamentos(1));
    EXPECT_GE(a, 1);
    EXPECT_GT(c, a);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {a});
    ASSERT_FALSE(r.isEmpty());
    // The comparison is made in whole cents, so 10.05 has to come back as exactly 1005 and no
    // floating-point tolerance is needed.
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_VALOR"))).Centavos(), 1005);
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_VALOR_LAN"))).Centavos(), 1005);
    EXPECT_EQ(r.value(s("CM_HISTORICO")).toString(), s("Sangria de caixa: AUTOMÁTICO"));
    EXPECT_EQ(r.value(s("CM_DAT_VENC")).toDate(), QDate(2026, 7, 8));
    EXPECT_EQ(r.value(s("CM_STA_TUS")).toString().trimmed(), s("PAGO"));
    EXPECT_EQ(r.value(s("CM_COD_TIP_CTA")).toInt(), 3);
    // EntradaLancamentos does not give CM_DAT_LANC. Null here shows that the writer adds no launch
    // date of its own.
    EXPECT_TRUE(r.value(s("CM_DAT_LANC")).isNull());

    // A key posted by hand past the generator is stepped over, not refused.
    b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_VALOR) VALUES (?, 1)"), {c + 1});
    const int d = w.Insere(EntradaLancamentos(300));
    EXPECT_GT(d, c + 1);
}

TEST(LancamentosFinanceiros, AnEntryWithoutValueOrWithAColumnOfItsOwnChoosingIsRefused)
{
    TTesteBanco b;
    TLancamentosFinanceiros w(*b.dm);
    // One table drives two kinds of case: an invalid valor means the column is left out of a good
    // entry, a valid one means it is added or overwritten.
    struct Caso {
        const char* nome;
        const char* coluna; // removed when valor is invalid, else set
        QVariant valor;
    };
    // Each row spoils one thing in an entry that would otherwise be accepted. Pasted into an
    // INSERT, the name "CM_VALOR) --" would close the column list early and turn the rest of the
    // line into an SQL comment.
    const Caso casos[] = {
        {"no value", "CM_VALOR", QVariant()},
        {"a key of its own", "CM_COD_CONTA", 5},
        {"a column that is no identifier", "CM_VALOR) --", 1},
        {"a remark longer than its column", "CM_HISTORICO", QString(600, QLatin1Char('x'))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaDinheiro linha;
        // Kept in a named variable so that it outlives the loop over Colunas(); a temporary could
        // be gone before the first pass if Colunas hands back a reference.
        const TLinhaDinheiro completa = EntradaLancamentos(100);
        // For "no value" this copies nine of the ten columns. CM_VALOR_LAN is still among them, so
        // the refusal shows that it does not stand in for CM_VALOR.
        for (const auto& [coluna, valor] : completa.Colunas())
            if (c.valor.isValid() || coluna != s(c.coluna))
                linha.Define(coluna, valor);
        if (c.valor.isValid())
            linha.Define(s(c.coluna), c.valor);
        EXPECT_THROW(w.Insere(linha), TErroBanco);
        EXPECT_EQ(EntradasDaTabela(b), 0);
    }
}

TEST(LancamentosFinanceiros, ItWritesInsideTheCallersUnitAndGoesWithItsRollback)
{
    TTesteBanco b;
    {
        // Confirma is not called on this unit, so leaving the block undoes all that was written
        // after this line.
        TUnitOfWork u(b.dm->DBAUTO());
        TLancamentosFinanceiros w(*b.dm);
        const int a = w.Insere(EntradaLancamentos(700, 900));
        // The child points to a parent that is not committed yet, which works because both writes
        // share the caller's transaction.
        w.Insere(EntradaLancamentos(20, -1, a));
        w.Altera(a, {{s("CM_STA_TUS"), s("EM ABERTO")}});
        EXPECT_EQ(EntradasDaTabela(b), 2);
    }
    // Zero rows means that neither Insere nor Altera committed on its own; a commit inside either
    // would leave entries behind.
    EXPECT_EQ(EntradasDaTabela(b), 0);
}

TEST(LancamentosFinanceiros, ChangesAndRemovalsReachTheirEntriesAlone)
{
    TTesteBanco b;
    TLancamentosFinanceiros w(*b.dm);
    // Four entries, so that each removal below has something to take and something to spare: a
    // parent of payment 900, its child, one of payment 901 and one of no payment. The count goes
    // 4, 3, 2, 1.
    const int pai = w.Insere(EntradaLancamentos(1000, 900));
    const int tarifa = w.Insere(EntradaLancamentos(50, -1, pai));
    const int outra = w.Insere(EntradaLancamentos(2000, 901));
    const int semPagamento = w.Insere(EntradaLancamentos(3000));

    // A QVariant built from a QMetaType alone is a null that still knows it is a date, so the
    // column is cleared. The result is the number of entries changed.
    EXPECT_EQ(w.Altera(pai, {{s("CM_STA_TUS"), s("EM ABERTO")}, {s("CM_DAT_LANC"), QVariant(QMetaType(QMetaType::QDate))}}), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {pai}).toString().trimmed(), s("EM ABERTO"));
    EXPECT_EQ(b.Valor(s("SELECT CM_STA_TUS FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {outra}).toString().trimmed(), s("PAGO"));
    // With no columns there is nothing to set, and the call is refused instead of reporting 0
    // entries changed.
    EXPECT_THROW(w.Altera(pai, {}), TErroBanco);

    w.ApagaFilhas(pai);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {tarifa}).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {pai}).toInt(), 1);

    w.ApagaDoPagamento(900);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {pai}).toInt(), 0);
    // Removal reports how many rows went: 1 the first time, 0 once the entry is gone, with no
    // exception for a missing key.
    EXPECT_EQ(w.Apaga(outra), 1);
    EXPECT_EQ(w.Apaga(outra), 0);
    EXPECT_EQ(EntradasDaTabela(b), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_CONTA FROM TAB_CONTAS")).toInt(), semPagamento);
}

TEST(LancamentosFinanceiros, ASuppliersEntriesPassToTheOneItIsMergedIntoWithTheCallersUnit)
{
    TTesteBanco b;
    TLancamentosFinanceiros w(*b.dm);
    TLinhaDinheiro doFornecedor = EntradaLancamentos(300);
    doFornecedor.Define(s("CM_COD_FOR"), 5);
    TLinhaDinheiro deOutro = EntradaLancamentos(400);
    deOutro.Define(s("CM_COD_FOR"), 6);
    // The same line is posted twice. It carries no key, so each Insere gives it a new one, and a
    // and c become two entries of supplier 5.
    const int a = w.Insere(doFornecedor), c = w.Insere(doFornecedor), d = w.Insere(deOutro);
    const auto fornecedor = [&b](int iCodConta) {
        return b.Valor(s("SELECT CM_COD_FOR FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {iCodConta}).toInt();
    };
    {
        TUnitOfWork u(b.dm->DBAUTO());
        // The 2 counts a and c; d belongs to supplier 6 and is neither counted nor moved.
        EXPECT_EQ(w.PassaAoFornecedor(5, 8), 2);
        EXPECT_EQ(fornecedor(a), 8);
    }
    EXPECT_EQ(fornecedor(a), 5);
    // The rollback gave both entries back to supplier 5, so the same call finds 2 again. This time
    // no unit surrounds it and the change stays.
    EXPECT_EQ(w.PassaAoFornecedor(5, 8), 2);
    EXPECT_EQ(fornecedor(a), 8);
    EXPECT_EQ(fornecedor(c), 8);
    EXPECT_EQ(fornecedor(d), 6);
}

} // namespace
