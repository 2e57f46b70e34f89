// The RPS number every NFS-e family takes, on each family's tables: the next number of the
// settings counter, only for an RPS without one; one numbered meanwhile keeps its own and the
// counter gives no number away; no settings row, or no batch, numbers nothing; two stations at
// once never share a number.
#include "fiscal/nfse/comum/NumeraRps.h"

#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Each family's numbering, as its preparation gives it (the batch apart).
QList<TNumeracaoRpsNFSe> numeracoes()
{
    auto n = [](const char* cfg, const char* chaveCfg, const char* rps, const char* chave) {
        return TNumeracaoRpsNFSe{s(cfg), s(chaveCfg), s(rps), s(chave)};
    };
    TNumeracaoRpsNFSe sigCorp = n("TAB_CFG_NFSE_SIGCORP", "CM_COD_CFG_SIGCORP", "TAB_RPS_SIGCORP", "CM_COD_RPS_SIGCORP");
    sigCorp.bData = sigCorp.bHora = false;
    TNumeracaoRpsNFSe sp = n("TAB_CFG_NFSE", "CM_COD_CFG_NFSE", "TAB_CAD_NFSE", "CM_COD_RPS_NFSE");
    sp.bHora = false;
    TNumeracaoRpsNFSe fg = n("TAB_CFG_NFSE_FGMAISS", "CM_COD_CFG_FGMAISS", "TAB_RPS_FGMAISS", "CM_COD_RPS_FGMAISS");
    fg.sContador = s("CM_NUM_CTR");
    fg.bContadorTexto = true;
    fg.sSemNumero = s("CM_NUM_RPS IS NULL");
    fg.bHora = false;
    TNumeracaoRpsNFSe acessor = n("TAB_CFG_NFSE_ACESSOR", "CM_COD_CFG_NFSE", "TAB_RPS_ACESSOR", "CM_COD_RPS_ACESSOR");
    acessor.colunasNumero = {s("CM_NUM_RPS"), s("CM_NUM_LOTE"), s("CM_NUM_SEQUENCIA")};
    return {n("TAB_CFG_NFSE_ZV", "CM_COD_CFG_ZV", "TAB_RPS_ZV", "CM_COD_RPS_ZV"),
            n("TAB_CFG_NFSE_SALVADOR", "CM_COD_CFG_SALVADOR", "TAB_RPS_SALVADOR", "CM_COD_RPS_SALVADOR"),
            n("TAB_CFG_NFSE_BETHA", "CM_COD_CFG_BETHA", "TAB_RPS_BETHA", "CM_COD_RPS_BETHA"),
            sigCorp,
            n("TAB_CFG_NFSE_IPM", "CM_COD_CFG_NFSE", "TAB_RPS_IPM", "CM_COD_RPS_IPM"),
            acessor,
            sp,
            fg};
}

void insereRps(TTesteBanco& banco, const TNumeracaoRpsNFSe& n, int k)
{
    // The engine's RPS always names its order (-1: detached).
    const bool bZv = n.sTabelaRps == QLatin1String("TAB_RPS_ZV");
    banco.Sql(QStringLiteral("INSERT INTO %1 (%2%3) VALUES (?%4)")
                  .arg(n.sTabelaRps, n.sChaveRps, bZv ? s(", CM_COD_OS") : QString(), bZv ? s(", -1") : QString()),
              {k});
}

void contador(TTesteBanco& banco, const TNumeracaoRpsNFSe& n, int iValor)
{
    banco.Sql(QStringLiteral("UPDATE OR INSERT INTO %1 (%2, %3) VALUES (1, ?) MATCHING (%2)").arg(n.sTabelaCfg, n.sChaveCfg, n.sContador),
              {n.bContadorTexto ? QVariant(QString::number(iValor)) : QVariant(iValor)});
}

int contadorAtual(TTesteBanco& banco, const TNumeracaoRpsNFSe& n)
{
    return banco.Valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 1").arg(n.sContador, n.sTabelaCfg, n.sChaveCfg)).toString().trimmed().toInt();
}

QVariantMap linha(TTesteBanco& banco, const TNumeracaoRpsNFSe& n, int k)
{
    return banco.Linha(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(n.sTabelaRps, n.sChaveRps), {k});
}

// Empty for none (FGMAISS's column is an INTEGER).
QString numero(TTesteBanco& banco, const TNumeracaoRpsNFSe& n, int k)
{
    const QVariant v = linha(banco, n, k).value(s("CM_NUM_RPS"));
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

TEST(NumeraRps, EachFamilyTakesTheNextNumberOnceAndSpendsNoneForARowNumbered)
{
    for (const TNumeracaoRpsNFSe& n : numeracoes()) {
        SCOPED_TRACE(n.sTabelaRps.toStdString());
        TTesteBanco banco;
        TDMPrincipal& dm = *banco.dm;
        insereRps(banco, n, 1);
        insereRps(banco, n, 2);
        // Without the settings row nothing is numbered.
        banco.Sql(QStringLiteral("DELETE FROM %1").arg(n.sTabelaCfg));
        EXPECT_EQ(NumeraRps(dm, n, 1), TNumeroRps::SemContador);
        EXPECT_EQ(numero(banco, n, 1), QString());
        EXPECT_FALSE(TUnitOfWork::Aberta(dm.DBAUTO()));

        contador(banco, n, 41);
        EXPECT_EQ(NumeraRps(dm, n, 1), TNumeroRps::Numerado);
        const QVariantMap r = linha(banco, n, 1);
        for (const QString& c : n.colunasNumero)
            EXPECT_EQ(r.value(c).toString().trimmed(), s("42")) << c.toStdString();
        EXPECT_EQ(!r.value(s("CM_DAT_EMI")).isNull(), n.bData);
        if (n.bHora)
            EXPECT_FALSE(r.value(s("CM_HOR_EMI")).toString().trimmed().isEmpty());
        EXPECT_EQ(contadorAtual(banco, n), 42);
        // Numbered already (by another station, say): its number stands, no number is spent.
        EXPECT_EQ(NumeraRps(dm, n, 1), TNumeroRps::NumeradoEmOutra);
        EXPECT_EQ(numero(banco, n, 1), s("42"));
        EXPECT_EQ(contadorAtual(banco, n), 42);
        // The next RPS takes the next number: no gap.
        EXPECT_EQ(NumeraRps(dm, n, 2), TNumeroRps::Numerado);
        EXPECT_EQ(numero(banco, n, 2), s("43"));
        EXPECT_EQ(contadorAtual(banco, n), 43);
        // An RPS that does not exist takes none.
        EXPECT_EQ(NumeraRps(dm, n, 99), TNumeroRps::NumeradoEmOutra);
        EXPECT_EQ(contadorAtual(banco, n), 43);
        EXPECT_FALSE(TUnitOfWork::Aberta(dm.DBAUTO()));
    }
}

TEST(NumeraRps, TheBatchGoesWithTheNumberAndWithoutOneNothingIsTaken)
{
    for (const TNumeracaoRpsNFSe& familia : QList<TNumeracaoRpsNFSe>{numeracoes().value(0), numeracoes().value(1), numeracoes().value(2)}) {
        SCOPED_TRACE(familia.sTabelaRps.toStdString());
        TTesteBanco banco;
        TNumeracaoRpsNFSe n = familia;
        insereRps(banco, n, 1);
        contador(banco, n, 9);
        QDate visto;
        n.lote = [&](const QDate& dia) {
            visto = dia;
            // Given in the caller's unit, the settings row held.
            EXPECT_TRUE(TUnitOfWork::Aberta(banco.dm->DBAUTO()));
            return QString();
        };
        EXPECT_EQ(NumeraRps(*banco.dm, n, 1), TNumeroRps::SemContador);
        EXPECT_EQ(visto, banco.dm->DataServidor());
        EXPECT_EQ(numero(banco, n, 1), QString());
        EXPECT_EQ(contadorAtual(banco, n), 9);
        n.lote = [](const QDate&) { return s("202701010007"); };
        EXPECT_EQ(NumeraRps(*banco.dm, n, 1), TNumeroRps::Numerado);
        EXPECT_EQ(numero(banco, n, 1), s("10"));
        EXPECT_EQ(linha(banco, n, 1).value(s("CM_NUM_LOTE")).toString().trimmed(), s("202701010007"));
    }
}

// FGMAISS keeps its counter as text: one that is not a number is the caller's error, nothing
// written.
TEST(NumeraRps, ACounterThatIsNoNumberNumbersNothing)
{
    const TNumeracaoRpsNFSe n = numeracoes().last();
    ASSERT_TRUE(n.bContadorTexto);
    TTesteBanco banco;
    insereRps(banco, n, 1);
    banco.Sql(QStringLiteral("UPDATE OR INSERT INTO %1 (%2, %3) VALUES (1, 'X1') MATCHING (%2)").arg(n.sTabelaCfg, n.sChaveCfg, n.sContador));
    EXPECT_THROW(NumeraRps(*banco.dm, n, 1), TErroBanco);
    EXPECT_TRUE(linha(banco, n, 1).value(s("CM_NUM_RPS")).isNull());
    EXPECT_FALSE(TUnitOfWork::Aberta(banco.dm->DBAUTO()));
}

TEST(NumeraRps, TwoStationsAtOnceNeverShareANumber)
{
    for (const TNumeracaoRpsNFSe& n : numeracoes()) {
        SCOPED_TRACE(n.sTabelaRps.toStdString());
        TTesteBanco banco;
        constexpr int kRps = 8;
        for (int k = 1; k <= kRps; ++k)
            insereRps(banco, n, k);
        contador(banco, n, 0);
        const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
            for (int k = 1 + estacao; k <= kRps; k += 2)
                if (NumeraRps(dm, n, k) != TNumeroRps::Numerado)
                    throw std::runtime_error("not numbered");
        });
        for (const auto& e : erros)
            EXPECT_EQ(e, "");
        QSet<QString> numeros;
        for (int k = 1; k <= kRps; ++k)
            numeros.insert(numero(banco, n, k));
        EXPECT_EQ(numeros.size(), kRps);
        EXPECT_FALSE(numeros.contains(QString()));
        EXPECT_EQ(contadorAtual(banco, n), kRps);
    }
}
