// NF-e numbering: the next number past the stored documents and the voided ranges, the series
// "001" and "1" as one, environments and models apart; a number is taken only by GeraNumNFE (the
// current number shown takes none) and given back when the action that took it rolls back; and
// stations taking numbers at once, each storing its document in the same unit of work, never get
// one number twice.
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"

#include <QSet>

#include <gtest/gtest.h>

#include <mutex>

namespace {

class GeraNumNFE : public ::testing::Test {
protected:
    TTesteBanco b;
    void documento(const char* modelo, const char* serie, int amb, qint64 num)
    {
        b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_MOD_ELO, CM_SER_IE, CM_TIP_AMB, CM_NUM_NF) VALUES (?, ?, ?, ?, ?)"),
              {b.dm->Incrementa(s("TAB_CAB_DANFE"), s("CM_COD_DANFE")), s(modelo), s(serie), amb, num});
    }
    // The voided ranges belong to the emission; the table is made here as it keeps it.
    void inutilizadas()
    {
        b.Sql(s("CREATE TABLE TAB_INUT_NFE (CM_COD_INUT INTEGER NOT NULL PRIMARY KEY, CM_MOD_ELO VARCHAR(2), "
                "CM_SER_IE VARCHAR(3), CM_TIP_AMB VARCHAR(1), CM_NUM_INI NUMERIC(18,2), CM_NUM_FIM NUMERIC(18,2))"));
    }
    void inutiliza(int cod, const char* modelo, const char* serie, const char* amb, int ini, int fim)
    {
        b.Sql(s("INSERT INTO TAB_INUT_NFE VALUES (?, ?, ?, ?, ?, ?)"), {cod, s(modelo), s(serie), s(amb), ini, fim});
    }
};

TEST_F(GeraNumNFE, ProximoPassaDocumentosEFaixasInutilizadas)
{
    EXPECT_EQ(b.dm->ProximoNumNFE(s("55"), s("1"), s("2")), 1);
    for (int n = 1; n <= 10; ++n)
        documento("55", "1", 2, n);
    documento("55", "1", 1, 500); // production
    documento("65", "1", 2, 70);  // NFC-e
    documento("55", "2", 2, 900); // another series
    inutilizadas();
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
        EXPECT_EQ(b.dm->ProximoNumNFE(s(c.modelo), s(c.serie), s(c.amb)), c.proximo) << c.modelo << "/" << c.serie << "/" << c.amb;
    EXPECT_EQ(b.dm->IncrementaNFE(s("TAB_CAB_DANFE"), s("CM_NUM_NF"), s("55"), s("01"), s("2")), 11);
    EXPECT_EQ(b.dm->IncrementaNFE(s("TAB_CAB_DANFE"), s("CM_NUM_NF; DROP"), s("55"), s("1"), s("2")), -1);

    // Peeking took nothing; taking goes past the ranges and on from what was taken.
    EXPECT_EQ(b.dm->GeraNumNFE(s("55"), s("001"), s("2")), 17);
    EXPECT_EQ(b.dm->GeraNumNFE(s("55"), s("1"), s("2")), 18);
    EXPECT_EQ(b.dm->ProximoNumNFE(s("55"), s("1"), s("2")), 19);
    // A document numbered by hand past the counter moves the numbering on.
    documento("55", "1", 2, 40);
    EXPECT_EQ(b.dm->GeraNumNFE(s("55"), s("1"), s("2")), 41);
}

TEST_F(GeraNumNFE, AcaoDesfeitaDevolveONumero)
{
    {
        TUnitOfWork uow(b.dm->DBAUTO());
        EXPECT_EQ(b.dm->GeraNumNFE(s("55"), s("1"), s("2")), 1);
        EXPECT_EQ(b.dm->GeraNumNFE(s("55"), s("1"), s("2")), 2);
    } // rolled back
    EXPECT_EQ(b.dm->GeraNumNFE(s("55"), s("1"), s("2")), 1);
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
            const qint64 n = dm.GeraNumNFE(s("55"), s("1"), s("2"));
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

} // namespace
