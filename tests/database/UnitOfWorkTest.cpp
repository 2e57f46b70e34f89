// The unit of work's rules: only its owner commits, a helper that joins the caller's unit finds
// one open, and what follows the commit runs after it and only after it.
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Another station: a connection of its own that sees only what was committed.
class TOutraEstacaoUnitOfWork {
public:
    explicit TOutraEstacaoUnitOfWork(const QSqlDatabase& base)
        : m_nome(QStringLiteral("OUTRA") + QUuid::createUuid().toString(QUuid::Id128))
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(base, m_nome);
        if (!db.open())
            throw TErroBanco(db.lastError());
    }
    ~TOutraEstacaoUnitOfWork()
    {
        QSqlDatabase::database(m_nome, false).close();
        QSqlDatabase::removeDatabase(m_nome);
    }
    int Linhas() const
    {
        QSqlQuery q(QSqlDatabase::database(m_nome, false));
        Executa(q, QStringLiteral("SELECT COUNT(*) FROM TAB_UOW"));
        return q.next() ? q.value(0).toInt() : -1;
    }

private:
    QString m_nome;
};

class UnitOfWork : public ::testing::Test {
protected:
    void SetUp() override { b.Sql(QStringLiteral("CREATE TABLE TAB_UOW (CM_COD INTEGER, CM_TXT VARCHAR(10))")); }
    void Insere(int iCod, const char* sTxt = "x")
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_UOW (CM_COD, CM_TXT) VALUES (?, ?)"), {iCod, QString::fromLatin1(sTxt)});
    }
    int Linhas() { return b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_UOW")).toInt(); }
    QSqlDatabase db() { return b.dm->DBAUTO(); }
    TTesteBanco b;
};

TEST_F(UnitOfWork, AFailureAfterAJoinedUnitsConfirmaLeavesNothing)
{
    {
        TUnitOfWork u(db());
        Insere(1);
        {
            // A helper's own unit joins: its Confirma commits nothing.
            TUnitOfWork ajudante(db());
            Insere(2);
            ajudante.Confirma();
        }
        EXPECT_EQ(TOutraEstacaoUnitOfWork(db()).Linhas(), 0);
        Insere(3);
        // The action fails after the helper: none of it stays.
    }
    EXPECT_EQ(Linhas(), 0);
    // Outside a unit every statement is committed as it runs.
    Insere(4);
    EXPECT_EQ(TOutraEstacaoUnitOfWork(db()).Linhas(), 1);
}

TEST_F(UnitOfWork, AHelperThatJoinsTheCallersUnitIsRefusedWithoutOne)
{
    EXPECT_THROW(TUnitOfWork::Exige(db(), "Teste"), TErroProgramacao);
    try {
        TUnitOfWork::Exige(db(), "TotaisFatura::Prende");
    } catch (const TErroProgramacao& e) {
        EXPECT_NE(std::string(e.what()).find("TotaisFatura::Prende"), std::string::npos) << e.what();
    }
    {
        TUnitOfWork u(db());
        EXPECT_NO_THROW(TUnitOfWork::Exige(db(), "Teste"));
        TUnitOfWork aninhada(db());
        EXPECT_NO_THROW(TUnitOfWork::Exige(db(), "Teste"));
    }
    // Closed again once the unit ended; a shop's build lets the helper run.
    EXPECT_THROW(TUnitOfWork::Exige(db(), "Teste"), TErroProgramacao);
    const TUnitOfWork::TComoNaLoja comoNaLoja;
    EXPECT_NO_THROW(TUnitOfWork::Exige(db(), "Teste"));
}

TEST_F(UnitOfWork, AnEffectRunsAfterTheCommitOutsideTheUnit)
{
    TOutraEstacaoUnitOfWork outra(db());
    QStringList visto;
    {
        TUnitOfWork u(db());
        Insere(1);
        u.AposConfirmar([&] {
            visto << QStringLiteral("primeiro:%1:%2").arg(outra.Linhas()).arg(TUnitOfWork::Aberta(db()) ? "aberta" : "fechada");
            // An effect may write in a unit of its own: committed by it.
            TUnitOfWork dela(db());
            Insere(2);
            dela.Confirma();
        });
        u.AposConfirmar([&] { visto << QStringLiteral("segundo:%1").arg(outra.Linhas()); });
        EXPECT_TRUE(visto.isEmpty());
        u.Confirma();
    }
    EXPECT_EQ(visto, QStringList({QStringLiteral("primeiro:1:fechada"), QStringLiteral("segundo:2")}));
    EXPECT_EQ(outra.Linhas(), 2);
}

TEST_F(UnitOfWork, AnEffectNeverRunsWhenTheUnitDoesNotCommit)
{
    // A rollback, then a commit the engine refuses (a commit trigger of the database).
    b.Sql(QStringLiteral("CREATE EXCEPTION E_UOW_TESTE 'commit recusado'"));
    b.Sql(QStringLiteral("CREATE TRIGGER T_UOW_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                         "IF (EXISTS (SELECT 1 FROM TAB_UOW WHERE CM_TXT = 'RECUSA')) THEN EXCEPTION E_UOW_TESTE; END"));
    int vezes = 0;
    {
        TUnitOfWork u(db());
        Insere(1);
        u.AposConfirmar([&] { ++vezes; });
    }
    {
        TUnitOfWork u(db());
        Insere(2, "RECUSA");
        u.AposConfirmar([&] { ++vezes; });
        EXPECT_THROW(u.Confirma(), TErroBanco);
    }
    EXPECT_EQ(vezes, 0);
    EXPECT_EQ(Linhas(), 0);
    EXPECT_FALSE(TUnitOfWork::Aberta(db()));
    // The next unit starts with an empty queue.
    {
        TUnitOfWork u(db());
        Insere(3);
        u.Confirma();
    }
    EXPECT_EQ(vezes, 0);
    EXPECT_EQ(Linhas(), 1);
}

TEST_F(UnitOfWork, ANestedUnitsEffectWaitsForTheOwnersCommit)
{
    TOutraEstacaoUnitOfWork outra(db());
    QStringList visto;
    {
        TUnitOfWork dona(db());
        dona.AposConfirmar([&] { visto << QStringLiteral("dona"); });
        {
            TUnitOfWork aninhada(db());
            Insere(1);
            aninhada.AposConfirmar([&] { visto << QStringLiteral("aninhada:%1").arg(outra.Linhas()); });
            // Code that holds no unit queues on the open one.
            TUnitOfWork::AposConfirmar(db(), [&] { visto << QStringLiteral("sem unidade"); });
            aninhada.Confirma();
        }
        EXPECT_TRUE(visto.isEmpty());
        EXPECT_EQ(outra.Linhas(), 0);
        dona.Confirma();
    }
    EXPECT_EQ(visto, QStringList({QStringLiteral("dona"), QStringLiteral("aninhada:1"), QStringLiteral("sem unidade")}));

    // The owner rolled back: the nested unit's effect goes with it.
    visto.clear();
    {
        TUnitOfWork dona(db());
        TUnitOfWork aninhada(db());
        Insere(2);
        aninhada.AposConfirmar([&] { visto << QStringLiteral("aninhada"); });
        aninhada.Confirma();
    }
    EXPECT_TRUE(visto.isEmpty());
    EXPECT_EQ(Linhas(), 1);

    // Outside any unit, what follows the commit follows each statement: it runs at once.
    TUnitOfWork::AposConfirmar(db(), [&] { visto << QStringLiteral("agora"); });
    EXPECT_EQ(visto, QStringList({QStringLiteral("agora")}));
}

TEST_F(UnitOfWork, AThrowingEffectKeepsTheCommitAndTheOtherEffects)
{
    QStringList visto;
    {
        TUnitOfWork u(db());
        Insere(1);
        u.AposConfirmar([&] { visto << QStringLiteral("antes"); });
        u.AposConfirmar([] { throw std::runtime_error("impressora desligada"); });
        u.AposConfirmar([] { throw TErroBanco(QStringLiteral("segunda falha")); });
        u.AposConfirmar([&] { visto << QStringLiteral("depois"); });
        // The first failure reaches the caller once every effect ran.
        try {
            u.Confirma();
            ADD_FAILURE() << "the effect's failure was swallowed";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "impressora desligada");
        }
    }
    EXPECT_EQ(visto, QStringList({QStringLiteral("antes"), QStringLiteral("depois")}));
    EXPECT_EQ(TOutraEstacaoUnitOfWork(db()).Linhas(), 1);
    EXPECT_FALSE(TUnitOfWork::Aberta(db()));
}

} // namespace
