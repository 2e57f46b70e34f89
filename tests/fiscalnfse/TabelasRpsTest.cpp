// The RPS and batch tables of the NFS-e engine's cities: the rules the schema holds and the
// batch numbers, on one station and on two at once.
#include "fiscal/nfse/NumeracaoLoteNFSe.h"

#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/GeradoresChave.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"

#include <QDate>

#include <algorithm>
#include <mutex>
#include <set>

#include <gtest/gtest.h>

namespace {

qint64 tomaLote(TDMPrincipal& dm, const QDate& dia)
{
    TUnitOfWork uow(dm.DBAUTO());
    const qint64 n = NumeracaoLoteNFSe::Gera(dm, dia);
    uow.Confirma();
    return n;
}

// An RPS row with the columns a rule looks at; the error text when it is refused.
QString insereRps(TTesteBanco& banco, const QVariant& serie, const QVariant& numero, const QString& situacao = "PR",
                  const QString& lote = QString())
{
    TDMPrincipal& dm = *banco.dm;
    try {
        ExecutaComando(dm.DBAUTO(),
                       QStringLiteral("INSERT INTO TAB_RPS_ZV (CM_COD_RPS_ZV, CM_COD_OS, CM_SER_IE, CM_NUM_RPS, "
                                      "CM_SITU_RPS, CM_NUM_LOTE) VALUES (?, 7, ?, ?, ?, ?)"),
                       {dm.Incrementa(QStringLiteral("TAB_RPS_ZV"), QStringLiteral("CM_COD_RPS_ZV")), serie, numero,
                        situacao, lote.isEmpty() ? QVariant() : QVariant(lote)});
    } catch (const TErroBanco& e) {
        return e.Mensagem().isEmpty() ? QStringLiteral("?") : e.Mensagem();
    }
    return {};
}

TEST(TabelasRpsNFSe, TheSchemaHoldsTheRpsRules)
{
    TTesteBanco banco;
    QSqlDatabase db = banco.dm->DBAUTO();
    // Keys come from generators of their own.
    EXPECT_FALSE(GeradoresChave::Nome(db, QStringLiteral("TAB_RPS_ZV"), QStringLiteral("CM_COD_RPS_ZV")).isEmpty());
    EXPECT_FALSE(GeradoresChave::Nome(db, QStringLiteral("TAB_LOTE_ZV"), QStringLiteral("CM_COD_LOTE_ZV")).isEmpty());

    struct Caso {
        const char* nome;
        QVariant serie, numero;
        const char* situacao;
        bool aceito;
    };
    const Caso casos[] = {
        {"a first number", "A", "15", "EV", true},
        {"the same series and number", "A", "15", "EM", false},
        {"the same with blanks around", " A ", "15 ", "PR", false},
        {"another series", "B", "15", "EV", true},
        {"another number", "A", "16", "EV", true},
        {"not sent yet: empty", "A", "", "PR", true},
        {"not sent yet: empty again", "A", "", "PR", true},
        {"not sent yet: null", "A", QVariant(), "PR", true},
        {"not sent yet: null again", "A", QVariant(), "PR", true},
        {"every state the engine knows", "A", "17", "CA", true},
        {"a state it does not", "A", "18", "XX", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString erro = insereRps(banco, c.serie, c.numero, QString::fromLatin1(c.situacao));
        EXPECT_EQ(erro.isEmpty(), c.aceito) << erro.toStdString();
    }
    // A new row starts prepared, with the status "N"; a detached one keeps -1 as its order.
    const int chave = banco.dm->Incrementa(QStringLiteral("TAB_RPS_ZV"), QStringLiteral("CM_COD_RPS_ZV"));
    banco.Sql(QStringLiteral("INSERT INTO TAB_RPS_ZV (CM_COD_RPS_ZV, CM_COD_OS) VALUES (?, -1)"), {chave});
    const QVariantMap linha = banco.Linha(QStringLiteral("SELECT CM_SITU_RPS, CM_STA_TUS, CM_COD_OS FROM TAB_RPS_ZV "
                                                         "WHERE CM_COD_RPS_ZV = ?"),
                                          {chave});
    EXPECT_EQ(linha.value("CM_SITU_RPS").toString(), QStringLiteral("PR"));
    EXPECT_EQ(linha.value("CM_STA_TUS").toString(), QStringLiteral("N"));
    EXPECT_EQ(linha.value("CM_COD_OS").toInt(), -1);
}

TEST(TabelasRpsNFSe, ABatchNumberIsNeverTakenTwice)
{
    TTesteBanco banco;
    TDMPrincipal& dm = *banco.dm;
    EXPECT_EQ(NumeracaoLoteNFSe::PrimeiroDoDia(QDate(2026, 12, 14)), 1412261);
    EXPECT_EQ(NumeracaoLoteNFSe::PrimeiroDoDia(QDate(2027, 2, 1)), 102271);

    const QDate d2026(2026, 12, 14), d2027(2027, 12, 14);
    // The day form, then one more per batch of the day.
    qint64 ultimo = 0;
    for (int i = 0; i < 11; ++i) {
        ultimo = tomaLote(dm, d2026);
        EXPECT_EQ(ultimo, 1412261 + i);
    }
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CAST(CM_NUM_LOTE AS BIGINT) FROM TAB_LOTE_ZV WHERE CM_DAT_EMI = ?"),
                          {d2026})
                  .toLongLong(),
              1412271);
    // A year on, the day form is the eleventh batch of 2026: it gives way to the largest + 1.
    EXPECT_EQ(tomaLote(dm, d2027), 1412272);
    EXPECT_EQ(tomaLote(dm, d2027), 1412273);
    // A day whose form is free keeps it.
    EXPECT_EQ(tomaLote(dm, QDate(2027, 1, 5)), 501271);
    // A number some RPS was sent with counts as used too.
    ASSERT_EQ(insereRps(banco, "A", "1", "EV", QStringLiteral("601271")), QString());
    EXPECT_EQ(tomaLote(dm, QDate(2027, 1, 6)), 1412274);

    // Rolled back, a number is free again.
    {
        TUnitOfWork uow(dm.DBAUTO());
        EXPECT_EQ(NumeracaoLoteNFSe::Gera(dm, QDate(2027, 1, 7)), 701271);
    }
    EXPECT_EQ(tomaLote(dm, QDate(2027, 1, 7)), 701271);
    EXPECT_EQ(NumeracaoLoteNFSe::Gera(dm, QDate()), -1);
}

TEST(TabelasRpsNFSe, TwoStationsTakingBatchNumbersAtOnceGetDistinctOnes)
{
    TTesteBanco banco;
    const QDate dia(2026, 12, 14);
    constexpr int kPorEstacao = 15;
    std::mutex guarda;
    std::multiset<qint64> tomados;
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int) {
        for (int i = 0; i < kPorEstacao; ++i) {
            const qint64 n = tomaLote(dm, dia);
            const std::lock_guard<std::mutex> g(guarda);
            tomados.insert(n);
        }
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    ASSERT_EQ(tomados.size(), 2u * kPorEstacao);
    EXPECT_EQ(std::set<qint64>(tomados.begin(), tomados.end()).size(), tomados.size());
    EXPECT_EQ(*tomados.begin(), 1412261);
    EXPECT_EQ(*tomados.rbegin(), 1412261 + 2 * kPorEstacao - 1);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_LOTE_ZV")).toInt(), 1);
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CAST(CM_NUM_LOTE AS BIGINT) FROM TAB_LOTE_ZV")).toLongLong(),
              *tomados.rbegin());
}

} // namespace
