// The grid model read in steps: a screenful first, longer steps as the view asks, every row at
// the end, and the same reset signals as QSqlQueryModel's.
#include "context/DMPrincipal.h"
#include "ui/FrmFuncoes.h"
#include "ui/ModeloConsulta.h"
#include "support/Ambiente.h"

#include <QSignalSpy>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// N rows (1..n) with a number and a name, in order.
QSqlQuery Numeros(TTesteBanco& b, int n)
{
    QSqlQuery q(b.dm->DBAUTO());
    q.setForwardOnly(true);
    EXPECT_TRUE(q.prepare(QStringLiteral("WITH RECURSIVE N (I) AS (SELECT 1 FROM RDB$DATABASE UNION ALL "
                                         "SELECT I + 1 FROM N WHERE I < ?) "
                                         "SELECT I AS NUMERO, 'L' || I AS NOME FROM N WHERE I <= ? ORDER BY I")));
    q.addBindValue(n);
    q.addBindValue(n);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return q;
}

} // namespace

TEST(ModeloConsulta, RowsArriveInStepsAndAllOfThemByTheEnd)
{
    TTesteBanco b;
    TModeloConsulta m;
    QSignalSpy antes(&m, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy depois(&m, &QAbstractItemModel::modelReset);
    QSignalSpy inseridas(&m, &QAbstractItemModel::rowsInserted);

    m.setQuery(Numeros(b, 700));
    ASSERT_FALSE(m.lastError().isValid()) << m.lastError().text().toStdString();
    EXPECT_EQ(antes.count(), 1);
    EXPECT_EQ(depois.count(), 1);
    EXPECT_EQ(inseridas.count(), 0); // the first step comes with the reset
    EXPECT_EQ(m.rowCount(), TModeloConsulta::kPrimeiroLote);
    EXPECT_EQ(m.columnCount(), 2);
    EXPECT_TRUE(m.canFetchMore());

    m.fetchMore();
    ASSERT_EQ(inseridas.count(), 1);
    EXPECT_EQ(inseridas[0][1].toInt(), TModeloConsulta::kPrimeiroLote);
    EXPECT_EQ(inseridas[0][2].toInt(), TModeloConsulta::kPrimeiroLote + TModeloConsulta::kLote - 1);
    EXPECT_EQ(m.rowCount(), TModeloConsulta::kPrimeiroLote + TModeloConsulta::kLote);

    while (m.canFetchMore())
        m.fetchMore();
    ASSERT_EQ(m.rowCount(), 700);
    EXPECT_EQ(inseridas.last()[2].toInt(), 699);
    for (int i = 0; i < m.rowCount(); ++i)
        ASSERT_EQ(m.data(m.index(i, 0)).toInt(), i + 1) << i;
    EXPECT_EQ(m.data(m.index(699, 1), Qt::EditRole).toString(), QStringLiteral("L700"));
    EXPECT_FALSE(m.data(m.index(0, 1), Qt::ToolTipRole).isValid());
    EXPECT_FALSE(m.data(m.index(700, 0)).isValid());

    EXPECT_EQ(m.record().fieldName(1), QStringLiteral("NOME"));
    EXPECT_TRUE(m.record().value(1).isNull());
    EXPECT_EQ(m.record(99).value(QStringLiteral("NOME")).toString(), QStringLiteral("L100"));
    EXPECT_TRUE(m.record(700).value(QStringLiteral("NOME")).isNull());
    EXPECT_EQ(m.query().boundValues().size(), 2);
    EXPECT_EQ(antes.count(), 1);
}

// A list that ends exactly at a step, or has no row at all.
TEST(ModeloConsulta, EndsOnAStepBoundaryAndEmptyLists)
{
    TTesteBanco b;
    for (const int n : {0, 1, TModeloConsulta::kPrimeiroLote, TModeloConsulta::kPrimeiroLote + TModeloConsulta::kLote}) {
        TModeloConsulta m;
        QSignalSpy inseridas(&m, &QAbstractItemModel::rowsInserted);
        m.setQuery(Numeros(b, n));
        int passos = 0;
        while (m.canFetchMore() && passos < 10) {
            m.fetchMore();
            ++passos;
        }
        EXPECT_FALSE(m.canFetchMore()) << n;
        EXPECT_EQ(m.rowCount(), n);
        EXPECT_EQ(m.columnCount(), 2) << n; // the columns are known without rows
        // Only real rows are announced: a step that finds the end at once inserts nothing.
        int anunciadas = 0;
        for (const QList<QVariant>& s : inseridas) {
            EXPECT_LE(s[1].toInt(), s[2].toInt()) << n;
            anunciadas += s[2].toInt() - s[1].toInt() + 1;
        }
        EXPECT_EQ(anunciadas, n - std::min(n, int(TModeloConsulta::kPrimeiroLote))) << n;
    }
}

TEST(ModeloConsulta, ANewQueryAndClearStartOver)
{
    TTesteBanco b;
    TModeloConsulta m;
    m.setQuery(Numeros(b, 700));
    m.fetchMore();
    ASSERT_TRUE(m.setHeaderData(1, Qt::Horizontal, QStringLiteral("Nome")));
    EXPECT_FALSE(m.setHeaderData(2, Qt::Horizontal, QStringLiteral("Nenhuma")));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("NUMERO"));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    // Saved grid layouts still find the column by its field.
    EXPECT_EQ(TFrmFuncoes::CampoDaColuna(m, 1), QStringLiteral("NOME"));

    QSignalSpy depois(&m, &QAbstractItemModel::modelReset);
    m.setQuery(Numeros(b, 100));
    EXPECT_EQ(depois.count(), 1);
    EXPECT_EQ(m.rowCount(), TModeloConsulta::kPrimeiroLote);
    EXPECT_EQ(m.data(m.index(0, 0)).toInt(), 1);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome")); // kept, as QSqlQueryModel does
    m.fetchMore();
    EXPECT_EQ(m.rowCount(), 100);

    m.clear();
    EXPECT_EQ(depois.count(), 2);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
    EXPECT_FALSE(m.canFetchMore());
    EXPECT_NE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    EXPECT_FALSE(m.query().isActive());
}

TEST(ModeloConsulta, AFailedQueryLeavesNoRowsAndItsError)
{
    TTesteBanco b;
    TModeloConsulta m;
    m.setQuery(Numeros(b, 10));
    QSqlQuery q(b.dm->DBAUTO());
    EXPECT_FALSE(q.exec(QStringLiteral("SELECT NADA FROM TABELA_QUE_NAO_EXISTE")));
    m.setQuery(std::move(q));
    EXPECT_TRUE(m.lastError().isValid());
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
    EXPECT_FALSE(m.canFetchMore());
}
