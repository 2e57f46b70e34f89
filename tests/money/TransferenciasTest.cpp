// The one writer of the transfers between accounts on a fresh database: the transfer posted under
// the transfers' generator, the rows and changes it refuses before anything is written (no kind,
// no amount, a negative one, a key or column of its own), the removals that reach only their own
// rows, the migration's run of transfers, and that it writes inside the caller's unit of work.
#include "money/Transferencias.h"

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

int Transferencias(TTesteBanco& b)
{
    return b.Valor(s("SELECT COUNT(*) FROM TAB_TRANSF")).toInt();
}

TLinhaDinheiro Suprimento(qint64 centavos, int iCodCxa = 3, int iCodDia = 9, const char* fechamento = "N", int iCodFatura = -1,
                          const char* tipo = "SUP")
{
    TLinhaDinheiro l;
    l.Valor(s("CM_VAL_TRANSF"), TCentavos::DeCentavos(centavos))
        .Define(s("CM_DAT_CAD"), QDate(2026, 7, 8))
        .Define(s("CM_DAT_DEBITO"), QDate(2026, 7, 8))
        .Define(s("CM_DAT_CRED"), QDate(2026, 7, 8))
        .Define(s("CM_COD_CXA"), iCodCxa)
        .Define(s("CM_COD_DIA_CXA"), iCodDia)
        .Define(s("CM_COD_BCO_ORIG"), 1)
        .Define(s("CM_COD_BCO_DEST"), -1)
        .Define(s("CM_FECHAMENTO_CXA"), s(fechamento))
        .Define(s("CM_TIP_TRANSF"), s(tipo))
        .Define(s("CM_COD_FATURA"), iCodFatura)
        .Define(s("CM_HISTORICO"), s("Suprimento de caixa: AUTOMÁTICO"));
    return l;
}

TEST(Transferencias, TheTransferIsPostedUnderItsGeneratorWithTheColumnsGiven)
{
    TTesteBanco b;
    TTransferencias w(*b.dm);
    const int a = w.Insere(Suprimento(1005));
    const int c = w.Insere(Suprimento(1));
    EXPECT_GE(a, 1);
    EXPECT_GT(c, a);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_TRANSF WHERE CM_COD_TRANSF = ?"), {a});
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_VAL_TRANSF"))).Centavos(), 1005);
    EXPECT_EQ(r.value(s("CM_TIP_TRANSF")).toString(), s("SUP"));
    EXPECT_EQ(r.value(s("CM_COD_BCO_ORIG")).toInt(), 1);
    EXPECT_EQ(r.value(s("CM_COD_BCO_DEST")).toInt(), -1);
    EXPECT_EQ(r.value(s("CM_DAT_CRED")).toDate(), QDate(2026, 7, 8));
    EXPECT_EQ(r.value(s("CM_HISTORICO")).toString(), s("Suprimento de caixa: AUTOMÁTICO"));

    // A key posted by hand past the generator is stepped over, not refused.
    b.Sql(s("INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_VAL_TRANSF, CM_TIP_TRANSF) VALUES (?, 1, 'SUP')"), {c + 1});
    EXPECT_GT(w.Insere(Suprimento(300)), c + 1);
}

TEST(Transferencias, ATransferWithoutKindOrAmountOrWithANegativeOneOrAColumnOfItsOwnIsRefused)
{
    TTesteBanco b;
    struct Caso {
        const char* nome;
        const char* coluna; // removed when valor is invalid, else set
        QVariant valor;
    };
    const Caso casos[] = {
        {"no kind", "CM_TIP_TRANSF", QVariant()},
        {"an empty kind", "CM_TIP_TRANSF", s("  ")},
        {"no amount", "CM_VAL_TRANSF", QVariant()},
        {"an amount left null", "CM_VAL_TRANSF", QVariant(QMetaType::fromType<double>())},
        {"a negative amount", "CM_VAL_TRANSF", TCentavos::DeCentavos(-1).ParaColuna()},
        {"a key of its own", "CM_COD_TRANSF", 5},
        {"a column that is no identifier", "CM_VAL_TRANSF) --", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TLinhaDinheiro completa = Suprimento(100);
        TLinhaDinheiro linha;
        for (const auto& [coluna, valor] : completa.Colunas())
            if (coluna != QLatin1String(c.coluna) || c.valor.isValid())
                linha.Define(coluna, valor);
        if (c.valor.isValid())
            linha.Define(QString::fromUtf8(c.coluna), c.valor);
        EXPECT_THROW(TTransferencias(*b.dm).Insere(linha), TErroBanco);
        EXPECT_EQ(Transferencias(b), 0);
    }
    // A transfer of nothing is no negative one (a closing's supply worked out to zero).
    EXPECT_GE(TTransferencias(*b.dm).Insere(Suprimento(0)), 1);
}

TEST(Transferencias, AChangeThatWouldBreakTheRowIsRefusedAndTheRowKeepsWhatItHad)
{
    TTesteBanco b;
    TTransferencias w(*b.dm);
    const int k = w.Insere(Suprimento(500));
    struct Caso {
        const char* nome;
        TLinhaDinheiro colunas;
    };
    const Caso casos[] = {
        {"nothing to change", TLinhaDinheiro()},
        {"an empty kind", {{s("CM_TIP_TRANSF"), s("")}}},
        {"a null amount", {{s("CM_VAL_TRANSF"), QVariant(QMetaType::fromType<double>())}}},
        {"a negative amount", TLinhaDinheiro().Valor(s("CM_VAL_TRANSF"), TCentavos::DeCentavos(-500))},
        {"the key", {{s("CM_COD_TRANSF"), k + 10}}},
        {"a column that is no identifier", {{s("CM_VAL_TRANSF = 0, CM_HISTORICO"), s("x")}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_THROW(w.Altera(k, c.colunas), TErroBanco);
        EXPECT_THROW(w.AlteraOnde(s("CM_COD_BCO_ORIG"), 1, c.colunas), TErroBanco);
    }
    EXPECT_THROW(w.AlteraValor(k, TCentavos::DeCentavos(-1)), TErroBanco);
    EXPECT_THROW(w.AlteraOnde(s("CM_COD_BCO_ORIG = 1 OR 1"), 1, {{s("CM_COD_BCO_ORIG"), 2}}), TErroBanco);
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(s("SELECT CM_VAL_TRANSF FROM TAB_TRANSF WHERE CM_COD_TRANSF = ?"), {k})).Centavos(), 500);

    EXPECT_EQ(w.AlteraValor(k, TCentavos::DeCentavos(250)), 1);
    EXPECT_EQ(w.AlteraOnde(s("CM_COD_BCO_ORIG"), 1, {{s("CM_COD_BCO_ORIG"), 2}}), 1);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_TRANSF WHERE CM_COD_TRANSF = ?"), {k});
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_VAL_TRANSF"))).Centavos(), 250);
    EXPECT_EQ(r.value(s("CM_COD_BCO_ORIG")).toInt(), 2);
    // A transfer removed meanwhile changes nothing, and says so.
    EXPECT_EQ(w.Altera(k + 100, {{s("CM_HISTORICO"), s("outra")}}), 0);
    EXPECT_TRUE(w.Prende(k));
    EXPECT_FALSE(w.Prende(k + 100));
}

TEST(Transferencias, EachRemovalReachesOnlyItsOwnRows)
{
    TTesteBanco b;
    TTransferencias w(*b.dm);
    const int fechamento = w.Insere(Suprimento(100, 3, 9, "S", -1, "TRC"));
    const int outroDia = w.Insere(Suprimento(100, 3, 8, "S", -1, "TRC"));
    const int outroCaixa = w.Insere(Suprimento(100, 4, 9, "S", -1, "TRC"));
    const int foraDoFechamento = w.Insere(Suprimento(100, 3, 9, "N", -1, "TRC"));
    const int outroTipo = w.Insere(Suprimento(100, 3, 9, "S", -1, "SGR"));
    const int daFatura = w.Insere(Suprimento(100, 3, 9, "N", 77, "TRC"));
    const int daFaturaOutroTipo = w.Insere(Suprimento(100, 3, 9, "N", 77, "SUP"));
    const int avulsa = w.Insere(Suprimento(100));
    EXPECT_EQ(w.ApagaDoFechamento(3, 9, s("TRC")), 1);
    EXPECT_EQ(w.ApagaDaFatura(77, s("TRC")), 1);
    EXPECT_EQ(w.Apaga(avulsa), 1);
    EXPECT_EQ(w.Apaga(avulsa), 0);
    const QString restam =
        b.Valor(s("SELECT LIST(CM_COD_TRANSF, ',') FROM (SELECT CM_COD_TRANSF FROM TAB_TRANSF ORDER BY 1)")).toString();
    EXPECT_EQ(restam, QStringList({QString::number(outroDia), QString::number(outroCaixa), QString::number(foraDoFechamento),
                                   QString::number(outroTipo), QString::number(daFaturaOutroTipo)})
                          .join(u","));
    EXPECT_FALSE(restam.split(u',').contains(QString::number(fechamento)));
    EXPECT_FALSE(restam.split(u',').contains(QString::number(daFatura)));
}

TEST(Transferencias, TheMigrationsRunDrawsItsKeysFromTheGeneratorAndRefusesWhatTheWriterRefuses)
{
    TTesteBanco b;
    b.Sql(s("CREATE SEQUENCE GEN_TESTE_TRANSF"));
    EXPECT_THROW(TTransferencias::TLote(b.dm->DBAUTO(), s("GEN_TESTE_TRANSF, 1); --")), TErroBanco);
    TTransferencias::TLote lote(b.dm->DBAUTO(), s("GEN_TESTE_TRANSF"));
    lote.Grava(5, 3, 9, TCentavos::DeCentavos(1234), true, false, s("SUP"), s("Suprimento"), QDate(2026, 2, 3));
    lote.Grava(5, 3, 9, TCentavos::DeCentavos(99), false, true, s("SGR"), s("Sangria"), QDate(2026, 2, 4));
    EXPECT_THROW(lote.Grava(5, 3, 9, TCentavos::DeCentavos(-1), false, true, s("SGR"), s("x"), QDate(2026, 2, 4)), TErroBanco);
    EXPECT_THROW(lote.Grava(5, 3, 9, TCentavos::DeCentavos(1), false, true, s(""), s("x"), QDate(2026, 2, 4)), TErroBanco);
    EXPECT_EQ(Transferencias(b), 2);
    const QVariantMap para = b.Linha(s("SELECT * FROM TAB_TRANSF WHERE CM_TIP_TRANSF = 'SUP'"));
    EXPECT_EQ(para.value(s("CM_COD_TRANSF")).toInt(), 1);
    EXPECT_EQ(TCentavos::DeColuna(para.value(s("CM_VAL_TRANSF"))).Centavos(), 1234);
    EXPECT_EQ(para.value(s("CM_COD_BCO_ORIG")).toInt(), 5);
    EXPECT_EQ(para.value(s("CM_COD_BCO_DEST")).toInt(), -1);
    EXPECT_EQ(para.value(s("CM_FECHAMENTO_CXA")).toString(), s("N"));
    EXPECT_EQ(para.value(s("CM_DAT_DEBITO")).toDate(), QDate(2026, 2, 3));
    EXPECT_EQ(para.value(s("CM_COD_FATURA")).toInt(), -1);
    const QVariantMap de = b.Linha(s("SELECT * FROM TAB_TRANSF WHERE CM_TIP_TRANSF = 'SGR'"));
    EXPECT_EQ(de.value(s("CM_COD_TRANSF")).toInt(), 2);
    EXPECT_EQ(de.value(s("CM_COD_BCO_ORIG")).toInt(), -1);
    EXPECT_EQ(de.value(s("CM_COD_BCO_DEST")).toInt(), 5);
    EXPECT_EQ(de.value(s("CM_FECHAMENTO_CXA")).toString(), s("S"));
}

TEST(Transferencias, ItWritesInsideTheCallersUnitOfWork)
{
    TTesteBanco b;
    {
        TUnitOfWork u(b.dm->DBAUTO());
        const int k = TTransferencias(*b.dm).Insere(Suprimento(700));
        TTransferencias(*b.dm).AlteraValor(k, TCentavos::DeCentavos(1));
        // Left without Confirma: rolled back.
    }
    EXPECT_EQ(Transferencias(b), 0);
}

} // namespace
