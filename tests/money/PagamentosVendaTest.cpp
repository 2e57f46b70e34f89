// The one writer of payment rows on a fresh database: the row posted (its key from GEN_COD_PGT,
// the columns the caller gives, amounts stored as the cents they are), the rows it refuses before
// anything is written, the changes and removal of one payment, and that it writes inside the
// caller's unit of work.
#include "money/PagamentosVenda.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"
#include "core/Utf8.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

int PagamentosDaTabela(TTesteBanco& b)
{
    return b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND")).toInt();
}

TLinhaDinheiro DinheiroPagamentos(qint64 centavos)
{
    return {{s("CM_TIP_PGT"), s("DIN")},
            {s("CM_VAL_PGT"), TCentavos::DeCentavos(centavos).ParaColuna()},
            {s("CM_PAR_CEL"), s("1/1")},
            {s("CM_COD_FATURA"), 77},
            {s("CM_COD_CLI"), 7},
            {s("CM_BAX_PGT"), s("S")},
            {s("CM_DAT_PGT"), QDateTime(QDate(2026, 5, 6), QTime(0, 0))},
            {s("CM_OBS"), s("SUPRIMENTO DE CAIXA")}};
}

TEST(PagamentosVenda, TheRowIsPostedUnderANewKeyWithTheColumnsGiven)
{
    TTesteBanco b;
    TPagamentosVenda w(*b.dm);
    const int a = w.Insere(DinheiroPagamentos(1005));
    const int c = w.Insere(DinheiroPagamentos(1));
    EXPECT_GE(a, 1);
    EXPECT_GT(c, a);
    // The generator moved past both: the next key is neither.
    EXPECT_GT(w.NovaChave(), c);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {a});
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.value(s("CM_TIP_PGT")).toString().trimmed(), s("DIN"));
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_VAL_PGT"))).Centavos(), 1005);
    EXPECT_EQ(r.value(s("CM_PAR_CEL")).toString().trimmed(), s("1/1"));
    EXPECT_EQ(r.value(s("CM_COD_FATURA")).toInt(), 77);
    EXPECT_EQ(r.value(s("CM_COD_CLI")).toInt(), 7);
    EXPECT_EQ(r.value(s("CM_BAX_PGT")).toString().trimmed(), s("S"));
    EXPECT_EQ(r.value(s("CM_DAT_PGT")).toDateTime(), QDateTime(QDate(2026, 5, 6), QTime(0, 0)));
    EXPECT_EQ(r.value(s("CM_OBS")).toString(), s("SUPRIMENTO DE CAIXA"));
    // A column the caller leaves out keeps the table's default (none here).
    EXPECT_TRUE(r.value(s("CM_COD_OS")).isNull());

    // A key the caller took is the one posted.
    const int propria = w.NovaChave();
    TLinhaDinheiro comChave = DinheiroPagamentos(250);
    comChave.Define(s("CM_COD_PGT"), propria);
    EXPECT_EQ(w.Insere(comChave), propria);
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(s("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {propria})).Centavos(),
              250);
}

TEST(PagamentosVenda, ARowWithoutKindOrAmountOrWithAnOddColumnIsRefusedBeforeAnythingIsWritten)
{
    TTesteBanco b;
    TPagamentosVenda w(*b.dm);
    struct Caso {
        const char* nome;
        const char* coluna;
        QVariant valor;
        bool bRemove;
    };
    const Caso casos[] = {
        {"no kind", "CM_TIP_PGT", QVariant(), true},
        {"a blank kind", "CM_TIP_PGT", s("  "), false},
        {"no amount", "CM_VAL_PGT", QVariant(), true},
        {"a column that is no identifier", "CM_OBS = 'X', CM_TIP_PGT", s("DIN"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaDinheiro linha;
        const TLinhaDinheiro completa = DinheiroPagamentos(100);
        for (const auto& [coluna, valor] : completa.Colunas())
            if (!(c.bRemove && coluna == s(c.coluna)))
                linha.Define(coluna, valor);
        if (!c.bRemove)
            linha.Define(s(c.coluna), c.valor);
        EXPECT_THROW(w.Insere(linha), TErroBanco);
        EXPECT_EQ(PagamentosDaTabela(b), 0);
    }
    // The engine's own refusal (a remark longer than its column) comes back the same way.
    TLinhaDinheiro longa = DinheiroPagamentos(100);
    longa.Define(s("CM_OBS"), QString(400, QLatin1Char('x')));
    EXPECT_THROW(w.Insere(longa), TErroBanco);
    EXPECT_EQ(PagamentosDaTabela(b), 0);
}

TEST(PagamentosVenda, ItWritesInsideTheCallersUnitAndGoesWithItsRollback)
{
    TTesteBanco b;
    int a = -1;
    {
        TUnitOfWork u(b.dm->DBAUTO());
        a = TPagamentosVenda(*b.dm).Insere(DinheiroPagamentos(500));
        EXPECT_EQ(PagamentosDaTabela(b), 1);
    }
    EXPECT_EQ(PagamentosDaTabela(b), 0);
    {
        TUnitOfWork u(b.dm->DBAUTO());
        EXPECT_NE(TPagamentosVenda(*b.dm).Insere(DinheiroPagamentos(500)), a);
        u.Confirma();
    }
    EXPECT_EQ(PagamentosDaTabela(b), 1);
}

TEST(PagamentosVenda, AChangeOrARemovalReachesThatPaymentAlone)
{
    TTesteBanco b;
    TPagamentosVenda w(*b.dm);
    const int a = w.Insere(DinheiroPagamentos(1000));
    const int c = w.Insere(DinheiroPagamentos(2000));
    EXPECT_EQ(w.Altera(a, {{s("CM_VAL_PGT"), TCentavos::DeCentavos(999).ParaColuna()}, {s("CM_OBS"), s("ALTERADO")}}), 1);
    const QVariantMap ra = b.Linha(s("SELECT CM_VAL_PGT, CM_OBS FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {a});
    EXPECT_EQ(TCentavos::DeColuna(ra.value(s("CM_VAL_PGT"))).Centavos(), 999);
    EXPECT_EQ(ra.value(s("CM_OBS")).toString(), s("ALTERADO"));
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(s("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {c})).Centavos(), 2000);
    EXPECT_THROW(w.Altera(a, {}), TErroBanco);
    EXPECT_EQ(w.Altera(987654, {{s("CM_OBS"), s("NINGUEM")}}), 0);
    EXPECT_EQ(w.Apaga(a), 1);
    EXPECT_EQ(w.Apaga(a), 0);
    EXPECT_EQ(PagamentosDaTabela(b), 1);
}

} // namespace
