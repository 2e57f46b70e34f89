// NF-e numbering: the next number past the stored documents and the voided ranges, the series
// "001" and "1" as one, environments and models apart; a number is taken only by NumeracaoNFe::Gera (the
// current number shown takes none) and given back when the action that took it rolls back; and
// stations taking numbers at once, each storing its document in the same unit of work, never get
// one number twice.
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/NumeracaoNFe.h"
#include "support/Ambiente.h"

#include <QSet>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

class GeraNumNFE : public ::testing::Test {
protected:
    TTesteBanco b;
    void documento(const char* modelo, const char* serie, int amb, qint64 num)
    {
        b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_NUM_NF) VALUES (?, ?, ?, ?, ?)"),
              {b.dm->Incrementa(s("TAB_CAB_DANFE"), s("CM_COD_DANFE")), s(modelo), s(serie), amb, num});
    }
    void inutiliza(int cod, const char* modelo, const char* serie, const char* amb, int ini, int fim)
    {
        b.Sql(s("INSERT INTO TAB_INUT_NFE (CM_COD_INUT, CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_NUM_INI, CM_NUM_FIM, CM_ENV_GOV) "
                "VALUES (?, ?, ?, ?, ?, ?, 'N')"),
              {cod, s(modelo), s(serie), s(amb), ini, fim});
    }
};

TEST_F(GeraNumNFE, ProximoPassaDocumentosEFaixasInutilizadas)
{
    EXPECT_EQ(NumeracaoNFe::Proximo(b.dm->DBAUTO(), s("55"), s("1"), s("2")), 1);
    for (int n = 1; n <= 10; ++n)
        documento("55", "1", 2, n);
    documento("55", "1", 1, 500); // production
    documento("65", "1", 2, 70);  // NFC-e
    documento("55", "2", 2, 900); // another series
    inutiliza(1, "55", "1", "2", 11, 15);
    inutiliza(2, "55", "001", "2", 16, 16); // voided under the padded series: the same one
    inutiliza(3, "55", "1", "1", 17, 30);   // production's range leaves homologation alone

    struct Caso {
        const char *modelo, *serie, *amb;
        qint64 proximo;
    };
    const QList<Caso> casos = {
        {"55", "1", "2", 17}, {"55", "001", "2", 17}, {"55", "1", "", 17},  {"55", "1", "1", 501},
        {"65", "1", "2", 71}, {"55", "2", "2", 901},  {"55", "3", "2", 1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(NumeracaoNFe::Proximo(b.dm->DBAUTO(), s(c.modelo), s(c.serie), s(c.amb)), c.proximo) << c.modelo << "/" << c.serie << "/" << c.amb;
    EXPECT_EQ(NumeracaoNFe::Incrementa(b.dm->DBAUTO(), s("TAB_CAB_DANFE"), s("CM_NUM_NF"), s("55"), s("01"), s("2")), 11);
    EXPECT_EQ(NumeracaoNFe::Incrementa(b.dm->DBAUTO(), s("TAB_CAB_DANFE"), s("CM_NUM_NF; DROP"), s("55"), s("1"), s("2")), -1);

    // Peeking took nothing; taking goes past the ranges and on from what was taken.
    TUnitOfWork uow(b.dm->DBAUTO());
    EXPECT_EQ(NumeracaoNFe::Gera(b.dm->DBAUTO(), s("55"), s("001"), s("2")), 17);
    EXPECT_EQ(NumeracaoNFe::Gera(b.dm->DBAUTO(), s("55"), s("1"), s("2")), 18);
    EXPECT_EQ(NumeracaoNFe::Proximo(b.dm->DBAUTO(), s("55"), s("1"), s("2")), 19);
    // A document numbered by hand past the counter moves the numbering on.
    documento("55", "1", 2, 40);
    EXPECT_EQ(NumeracaoNFe::Gera(b.dm->DBAUTO(), s("55"), s("1"), s("2")), 41);
    uow.Confirma();
}

TEST_F(GeraNumNFE, AcaoDesfeitaDevolveONumero)
{
    {
        TUnitOfWork uow(b.dm->DBAUTO());
        EXPECT_EQ(NumeracaoNFe::Gera(b.dm->DBAUTO(), s("55"), s("1"), s("2")), 1);
        EXPECT_EQ(NumeracaoNFe::Gera(b.dm->DBAUTO(), s("55"), s("1"), s("2")), 2);
    } // rolled back
    TUnitOfWork uow(b.dm->DBAUTO());
    EXPECT_EQ(NumeracaoNFe::Gera(b.dm->DBAUTO(), s("55"), s("1"), s("2")), 1);
}

TEST_F(GeraNumNFE, DezEmitidasCincoInutilizadasDaoDezesseisEmQualquerEscritaDaSerie)
{
    for (int n = 1; n <= 10; ++n)
        documento("55", n % 2 ? "1" : "001", 2, n); // stored both ways: one series
    const struct {
        const char* serieFaixa;  // as the voided range was recorded
        const char* serieNumera; // as the document asks
        qint64 proximo;
    } casos[] = {
        {"1", "1", 16}, {"001", "1", 16}, {"1", "001", 16}, {"01", "001", 16}, {"2", "1", 11},
    };
    int cod = 0;
    for (const auto& c : casos) {
        b.Sql(s("DELETE FROM TAB_INUT_NFE"));
        inutiliza(++cod, "55", c.serieFaixa, "2", 11, 15);
        SCOPED_TRACE(std::string(c.serieFaixa) + " / " + c.serieNumera);
        EXPECT_EQ(NumeracaoNFe::Proximo(b.dm->DBAUTO(), s("55"), s(c.serieNumera), s("2")), c.proximo);
        TUnitOfWork uow(b.dm->DBAUTO()); // rolled back: the next case starts from 10 again
        EXPECT_EQ(NumeracaoNFe::Gera(b.dm->DBAUTO(), s("55"), s(c.serieNumera), s("2")), c.proximo);
    }
}

TEST_F(GeraNumNFE, ConsultaQueFalhaDaMenosUmENuncaUmNumero)
{
    documento("55", "1", 2, 10);
    EXPECT_EQ(NumeracaoNFe::Incrementa(b.dm->DBAUTO(), s("TAB_QUE_NAO_HA"), s("CM_NUM_NF"), s("55"), s("1"), s("2")), -1);
    EXPECT_EQ(NumeracaoNFe::Incrementa(b.dm->DBAUTO(), s("TAB_CAB_DANFE"), s("CM_NUM_NF"), s("55"), s("1"), s("X")), -1);
    // The voided ranges can't be read: no number rather than one inside a voided range.
    b.Sql(s("ALTER TABLE TAB_INUT_NFE DROP CM_NUM_FIM"));
    EXPECT_EQ(NumeracaoNFe::Proximo(b.dm->DBAUTO(), s("55"), s("1"), s("2")), -1);
    TUnitOfWork uow(b.dm->DBAUTO());
    EXPECT_EQ(NumeracaoNFe::Gera(b.dm->DBAUTO(), s("55"), s("1"), s("2")), -1);
}

TEST_F(GeraNumNFE, NumeroSoSeTomaDentroDaAcaoQueOGuarda)
{
    // Taken in a unit of its own the number would be spent even if the document never got it.
    EXPECT_THROW(NumeracaoNFe::Gera(b.dm->DBAUTO(), s("55"), s("1"), s("2")), TErroProgramacao);
}

TEST_F(GeraNumNFE, EstacoesJuntasNuncaRepetemNumero)
{
    constexpr int kEstacoes = 4, kPorEstacao = 12;
    std::mutex trava;
    QList<qint64> tomados;
    const auto erros = EstacoesJuntas(kEstacoes, [&](TDMPrincipal& dm, int) {
        for (int i = 0; i < kPorEstacao; ++i) {
            // As a sending does: the number taken and the document stored in one unit of work.
            TUnitOfWork uow(dm.DBAUTO());
            const qint64 n = NumeracaoNFe::Gera(dm.DBAUTO(), s("55"), s("1"), s("2"));
            if (n <= 0)
                throw std::runtime_error("no number");
            ExecutaComando(dm.DBAUTO(),
                           s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_NUM_NF) "
                             "VALUES (?, '55', '1', 2, ?)"),
                           {dm.Incrementa(s("TAB_CAB_DANFE"), s("CM_COD_DANFE")), n});
            uow.Confirma();
            std::lock_guard<std::mutex> g(trava);
            tomados << n;
        }
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    ASSERT_EQ(tomados.size(), kEstacoes * kPorEstacao);
    const QSet<qint64> unicos(tomados.cbegin(), tomados.cend());
    EXPECT_EQ(unicos.size(), tomados.size());
    EXPECT_EQ(*std::max_element(tomados.cbegin(), tomados.cend()), kEstacoes * kPorEstacao);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(DISTINCT CM_NUM_NF) FROM TAB_CAB_DANFE")).toInt(), kEstacoes * kPorEstacao);
}

TEST_F(GeraNumNFE, DuasConexoesAoMesmoTempoNemRepetemNemPulam)
{
    for (const bool confirma : {true, false}) {
        SCOPED_TRACE(confirma ? "first commits" : "first rolls back");
        b.Sql(s("DELETE FROM TAB_CAB_DANFE"));
        b.Sql(s("DELETE FROM TAB_CTR_NUM_NFE"));
        documento("55", "1", 2, 4);
        std::atomic<bool> primeiraTomou{false}, segundaPede{false};
        std::atomic<qint64> numeros[2] = {0, 0};
        const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
            TUnitOfWork uow(dm.DBAUTO());
            if (estacao == 1) {
                while (!primeiraTomou) // the first holds its number, uncommitted, when the second asks
                    std::this_thread::yield();
                segundaPede = true;
            }
            const qint64 n = NumeracaoNFe::Gera(dm.DBAUTO(), s("55"), s("1"), s("2"));
            ExecutaComando(dm.DBAUTO(),
                           s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_NUM_NF) "
                             "VALUES (?, '55', '1', 2, ?)"),
                           {dm.Incrementa(s("TAB_CAB_DANFE"), s("CM_COD_DANFE")), n});
            numeros[estacao] = n;
            if (estacao == 0) {
                primeiraTomou = true;
                while (!segundaPede)
                    std::this_thread::yield();
                if (!confirma)
                    return; // its action undone
            }
            uow.Confirma();
        });
        for (const std::string& e : erros)
            EXPECT_EQ(e, "");
        EXPECT_EQ(numeros[0], 5);
        EXPECT_EQ(numeros[1], confirma ? 6 : 5);
        const QVariantMap guardados = b.Linha(s("SELECT COUNT(*) AS N, COUNT(DISTINCT CM_NUM_NF) AS D, MAX(CM_NUM_NF) AS M "
                                                "FROM TAB_CAB_DANFE"));
        EXPECT_EQ(guardados.value(s("N")).toInt(), confirma ? 3 : 2);
        EXPECT_EQ(guardados.value(s("D")).toInt(), confirma ? 3 : 2);
        EXPECT_EQ(guardados.value(s("M")).toDouble(), confirma ? 6 : 5);
    }
}

} // namespace
