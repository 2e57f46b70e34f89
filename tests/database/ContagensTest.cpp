// The row counts of many tables at once: each equals the table's own count, in the order asked,
// with the names that cannot be counted told apart, over more tables than connections.
#include "context/DMPrincipal.h"
#include "database/Contagens.h"
#include "support/Ambiente.h"

#include <QSqlDatabase>
#include <QStringList>

#include <gtest/gtest.h>

TEST(Contagens, EachTableItsOwnCountInTheOrderAsked)
{
    TTesteBanco b;
    b.Sql(QStringLiteral("CREATE TABLE TAB_CONTA_A (CM_X INTEGER)"));
    b.Sql(QStringLiteral("CREATE TABLE TAB_CONTA_B (CM_X INTEGER)"));
    b.Sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1234) DO BEGIN "
                         "INSERT INTO TAB_CONTA_A VALUES (:I); I = I + 1; END END"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CONTA_B VALUES (1)"));
    struct TCaso {
        const char* nome;
        qint64 linhas;
    };
    const TCaso casos[] = {{"TAB_CONTA_A", 1234}, {"TAB_NAO_EXISTE", -1}, {"TAB_CONTA_B", 1},
                           {"TAB_CONTA_A; DELETE FROM TAB_CONTA_B", -1}, {"RDB$RELATIONS", -2}, {"TAB_CONTA_A", 1234}};
    QStringList nomes;
    for (const TCaso& c : casos)
        nomes << QString::fromLatin1(c.nome);
    for (int conexoes : {1, 2, 4, 16}) {
        SCOPED_TRACE(conexoes);
        QString erro;
        const QList<qint64> r = Contagens::ContaLinhas(b.dm->DBAUTO(), nomes, conexoes, &erro);
        ASSERT_EQ(r.size(), nomes.size());
        for (int i = 0; i < nomes.size(); ++i) {
            SCOPED_TRACE(casos[i].nome);
            const qint64 esperado = casos[i].linhas == -2 ? b.Valor(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS")).toLongLong()
                                                          : casos[i].linhas;
            EXPECT_EQ(r.at(i), esperado);
        }
        EXPECT_FALSE(erro.isEmpty());
    }
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CONTA_B")).toInt(), 1);
    QString erro;
    EXPECT_EQ(Contagens::ContaLinhas(b.dm->DBAUTO(), {QStringLiteral("TAB_CONTA_B")}, 4, &erro), QList<qint64>{1});
    EXPECT_TRUE(erro.isEmpty());
}
