// The one writer of the older ledger on a fresh database: the row posted under the ledger's
// generator, the rows and changes it refuses before anything is written, the expense of a cheque
// passed on, the removals that reach only their own rows, the supplier's name cut to what the
// column holds, and that it writes inside the caller's unit of work.
#include "money/Razao.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"
#include "core/Utf8.h"

#include <QDate>
#include <QSqlError>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

int LinhasRazao(TTesteBanco& b, const QString& sOnde = s("1 = 1"), const QVariantList& valores = {})
{
    return b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE ") + sOnde, valores).toInt();
}

TLinhaDinheiro SangriaRazao(qint64 centavos)
{
    return TRazao::LinhaCaixa(QDate(2026, 7, 8), s("SANGRIA DE CAIXA (DINHEIRO)"), s("Sangria de caixa: AUTOMÁTICO"),
                              TRazao::kReceber, TCentavos::DeCentavos(centavos), 1);
}

TEST(Razao, TheRowIsPostedUnderTheLedgersGeneratorWithTheColumnsGiven)
{
    TTesteBanco b;
    TRazao w(*b.dm);
    const int a = w.Insere(SangriaRazao(1005));
    const int c = w.Insere(SangriaRazao(1));
    EXPECT_GE(a, 1);
    EXPECT_GT(c, a);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_CAD_CTA WHERE CM_COD_CTA = ?"), {a});
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_VAL_LAN"))).Centavos(), 1005);
    EXPECT_TRUE(r.value(s("CM_VAL_REAL")).isNull());
    EXPECT_EQ(r.value(s("CM_TIP_CTA")).toString(), s("RC"));
    EXPECT_EQ(r.value(s("CM_DES_CRI")).toString(), s("CAIXA"));
    EXPECT_EQ(r.value(s("CM_STA_TUS")).toString(), s("QUITADO"));
    EXPECT_EQ(r.value(s("CM_MOV_INT")).toString(), s("S"));
    EXPECT_EQ(r.value(s("CM_PAR_CEL")).toString(), s("1/1"));
    EXPECT_EQ(r.value(s("CM_OBS")).toString(), s("Sangria de caixa: AUTOMÁTICO"));
    EXPECT_EQ(r.value(s("CM_DAT_LAN")).toDate(), QDate(2026, 7, 8));
    EXPECT_EQ(r.value(s("CM_COD_BCO")).toInt(), 1);

    // A key posted by hand past the generator is stepped over, not refused.
    b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_TIP_CTA, CM_VAL_LAN) VALUES (?, 'PG', 1)"), {c + 1});
    const int d = w.Insere(SangriaRazao(300));
    EXPECT_GT(d, c + 1);
}

TEST(Razao, ARowWithoutItsKindOrAmountOrWithAColumnOfItsOwnChoosingIsRefused)
{
    TTesteBanco b;
    struct Caso {
        const char* nome;
        const char* coluna; // removed when valor is invalid, else set
        QVariant valor;
    };
    const Caso casos[] = {
        {"no kind", "CM_TIP_CTA", QVariant()},
        {"a kind that is neither to pay nor to receive", "CM_TIP_CTA", s("XX")},
        {"an empty kind", "CM_TIP_CTA", s("")},
        {"no amount", "CM_VAL_LAN", QVariant()},
        {"an amount left null", "CM_VAL_LAN", QVariant(QMetaType::fromType<double>())},
        {"a key of its own", "CM_COD_CTA", 5},
        {"a column that is no identifier", "CM_VAL_LAN) --", 1},
        {"a remark longer than its column", "CM_OBS", QString(300, QLatin1Char('x'))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TLinhaDinheiro completa = SangriaRazao(100);
        TLinhaDinheiro linha;
        for (const auto& [coluna, valor] : completa.Colunas())
            if (coluna != QLatin1String(c.coluna) || c.valor.isValid())
                linha.Define(coluna, valor);
        if (c.valor.isValid())
            linha.Define(QString::fromUtf8(c.coluna), c.valor);
        EXPECT_THROW(TRazao(*b.dm).Insere(linha), TErroBanco);
        // The register frame's way hands the refusal back instead.
        QString erro;
        QSqlError recusa;
        EXPECT_EQ(TRazao(*b.dm).InsereIncrementa(linha, &erro, &recusa), -1);
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_EQ(LinhasRazao(b), 0);
    }
    // An amount paid alone or an amount due alone is an amount.
    TLinhaDinheiro soReal = SangriaRazao(100);
    soReal.Define(s("CM_VAL_LAN"), QVariant());
    soReal.Valor(s("CM_VAL_REAL"), TCentavos::DeCentavos(250));
    const int k = TRazao(*b.dm).Insere(soReal);
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(s("SELECT CM_VAL_REAL FROM TAB_CAD_CTA WHERE CM_COD_CTA = ?"), {k})).Centavos(), 250);
    EXPECT_GE(TRazao(*b.dm).InsereIncrementa(SangriaRazao(1)), 1);
    EXPECT_EQ(LinhasRazao(b), 2);
}

TEST(Razao, AChangeOfKindKeyOrUnknownColumnIsRefusedAndTheRowKeepsWhatItHad)
{
    TTesteBanco b;
    TRazao w(*b.dm);
    const int k = w.Insere(SangriaRazao(500));
    struct Caso {
        const char* nome;
        TLinhaDinheiro colunas;
    };
    const Caso casos[] = {
        {"nothing to change", TLinhaDinheiro()},
        {"a kind that is neither to pay nor to receive", {{s("CM_TIP_CTA"), s("XX")}}},
        {"the key", {{s("CM_COD_CTA"), k + 10}}},
        {"a column that is no identifier", {{s("CM_VAL_LAN = 0, CM_OBS"), s("x")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_THROW(w.Altera(k, c.colunas), TErroBanco);
        EXPECT_THROW(w.AlteraOnde(s("CM_COD_BCO"), 1, c.colunas), TErroBanco);
    }
    EXPECT_THROW(w.AlteraOnde(s("CM_COD_BCO = 1 OR 1"), 1, {{s("CM_COD_BCO"), 2}}), TErroBanco);
    // A negative amount paid is refused too.
    EXPECT_THROW(w.AlteraValorLancado(k, TCentavos::DeCentavos(-1)), TErroBanco);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_CAD_CTA WHERE CM_COD_CTA = ?"), {k});
    EXPECT_EQ(r.value(s("CM_TIP_CTA")).toString(), s("RC"));
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_VAL_LAN"))).Centavos(), 500);
    EXPECT_EQ(r.value(s("CM_COD_BCO")).toInt(), 1);

    EXPECT_EQ(w.Altera(k, {{s("CM_TIP_CTA"), s("PG")}, {s("CM_OBS"), s("outra")}}), 1);
    EXPECT_EQ(w.AlteraValorLancado(k, TCentavos::DeCentavos(0)), 1);
    EXPECT_EQ(w.AlteraOnde(s("CM_COD_BCO"), 1, {{s("CM_COD_BCO"), 2}}), 1);
    const QVariantMap depois = b.Linha(s("SELECT * FROM TAB_CAD_CTA WHERE CM_COD_CTA = ?"), {k});
    EXPECT_EQ(depois.value(s("CM_TIP_CTA")).toString(), s("PG"));
    EXPECT_EQ(depois.value(s("CM_OBS")).toString(), s("outra"));
    EXPECT_EQ(TCentavos::DeColuna(depois.value(s("CM_VAL_LAN"))).Centavos(), 0);
    EXPECT_EQ(depois.value(s("CM_COD_BCO")).toInt(), 2);
}

TEST(Razao, AChequePassedOnIsASettledExpenseOfTheInternalCashNamingItsRecipient)
{
    TTesteBanco b;
    TRazao w(*b.dm);
    const QString longo = QString(120, QLatin1Char('F'));
    const int k = w.InsereChequeRepassado(7, 5, longo, TCentavos::DeCentavos(12345), QDate(2026, 3, 4), s("Envio de cheques"));
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_CAD_CTA WHERE CM_COD_CTA = ?"), {k});
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.value(s("CM_COD_CHQ")).toInt(), 7);
    EXPECT_EQ(r.value(s("CM_COD_FOR")).toInt(), 5);
    EXPECT_EQ(r.value(s("CM_COD_BCO")).toInt(), 1);
    EXPECT_EQ(r.value(s("CM_TIP_CTA")).toString(), s("PG"));
    EXPECT_EQ(r.value(s("CM_STA_TUS")).toString(), s("QUITADO"));
    EXPECT_EQ(r.value(s("CM_DES_CRI")).toString(), s("CHEQUES RECEBIDOS"));
    EXPECT_EQ(r.value(s("CM_REF_REN")).toString(), s("ENVIADOS PARA FORNECEDOR"));
    EXPECT_EQ(r.value(s("CM_FOR_NEC")).toString(), longo.left(100));
    EXPECT_EQ(r.value(s("CM_OBS")).toString(), s("Envio de cheques"));
    EXPECT_EQ(r.value(s("CM_DAT_LAN")).toDate(), QDate(2026, 3, 4));
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_VAL_REAL"))).Centavos(), 12345);
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_VAL_LAN"))).Centavos(), 12345);

    // An expense of no cheque could never be taken back with it; a negative cheque is no cheque.
    EXPECT_THROW(w.InsereChequeRepassado(0, 5, s("X"), TCentavos::DeCentavos(1), QDate(2026, 3, 4), s("x")), TErroBanco);
    EXPECT_THROW(w.InsereChequeRepassado(-1, 5, s("X"), TCentavos::DeCentavos(1), QDate(2026, 3, 4), s("x")), TErroBanco);
    EXPECT_THROW(w.InsereChequeRepassado(8, 5, s("X"), TCentavos::DeCentavos(-1), QDate(2026, 3, 4), s("x")), TErroBanco);
    EXPECT_EQ(LinhasRazao(b), 1);
}

TEST(Razao, EachRemovalReachesOnlyItsOwnRows)
{
    TTesteBanco b;
    // Two of each link: the one removed and another that stays.
    b.Sql(s("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_PGT, CM_TIPO, CM_VALOR) VALUES (31, 41, 'SDIN', 1)"));
    b.Sql(s("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_PGT, CM_TIPO, CM_VALOR) VALUES (32, 42, 'SDIN', 1)"));
    const struct {
        int cod;
        const char* coluna;
        int valor;
    } linhas[] = {{1, "CM_COD_CHQ", 11}, {2, "CM_COD_CHQ", 12}, {3, "CM_COD_PGT", 21}, {4, "CM_COD_PGT", 22},
                  {5, "CM_COD_NF", 51},  {6, "CM_COD_NF", 52},  {7, "CM_COD_MOV_CXA", 31}, {8, "CM_COD_MOV_CXA", 32}};
    for (const auto& l : linhas)
        b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_TIP_CTA, CM_VAL_LAN, %1) VALUES (?, 'PG', 1, ?)").arg(s(l.coluna)),
              {l.cod, l.valor});
    TRazao w(*b.dm);
    w.ApagaDoCheque(11);
    w.ApagaDoPagamento(21);
    EXPECT_EQ(w.ApagaDaEntrada(51), 1);
    w.ApagaDosMovimentosDoPagamento(41);
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_CTA, ',') FROM (SELECT CM_COD_CTA FROM TAB_CAD_CTA ORDER BY 1)")).toString(),
              s("2,4,6,8"));
}

TEST(Razao, AnEntrysBillsAndASupplierMergeTakeTheNameCutToWhatTheColumnHolds)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_TIP_CTA, CM_VAL_REAL, CM_COD_NF, CM_COD_FOR) VALUES (1, 'PG', 1, 10, 5)"));
    b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_TIP_CTA, CM_VAL_REAL, CM_COD_NF, CM_COD_FOR) VALUES (2, 'PG', 1, 10, 5)"));
    b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_TIP_CTA, CM_VAL_REAL, CM_COD_NF, CM_COD_FOR) VALUES (3, 'PG', 1, 11, 6)"));
    TRazao w(*b.dm);
    const QString longo = QString(150, QLatin1Char('N'));
    EXPECT_EQ(w.AlteraFornecedorDaEntrada(10, longo, 0, s("4711-A")), 2);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA WHERE CM_COD_NF = 10 AND CM_FOR_NEC = ? AND CM_COD_FOR IS NULL "
                        "AND CM_NUM_NF = '4711-A'"),
                      {longo.left(100)})
                  .toInt(),
              2);
    EXPECT_EQ(w.PassaAoFornecedor(6, 9, longo), 1);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_CAD_CTA WHERE CM_COD_CTA = 3"));
    EXPECT_EQ(r.value(s("CM_COD_FOR")).toInt(), 9);
    EXPECT_EQ(r.value(s("CM_FOR_NEC")).toString(), longo.left(100));
}

TEST(Razao, ItWritesInsideTheCallersUnitOfWork)
{
    TTesteBanco b;
    {
        TUnitOfWork u(b.dm->DBAUTO());
        TRazao(*b.dm).Insere(SangriaRazao(700));
        TRazao(*b.dm).InsereChequeRepassado(3, 5, s("X"), TCentavos::DeCentavos(1), QDate(2026, 3, 4), s("x"));
        // Left without Confirma: rolled back.
    }
    EXPECT_EQ(LinhasRazao(b), 0);
    {
        TUnitOfWork u(b.dm->DBAUTO());
        TRazao(*b.dm).Insere(SangriaRazao(700));
        u.Confirma();
    }
    EXPECT_EQ(LinhasRazao(b), 1);
}

} // namespace
