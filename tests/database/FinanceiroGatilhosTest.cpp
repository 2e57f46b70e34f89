// The database side of the finance ledger on a real database: the entries that post a document
// go with it and take their dependent rows (fees, interest, discounts) along; a staff loan's
// balance and status follow its paid instalments (100,00 split in 33,33 + 33,33 + 33,34);
// deleting a category or description cleans the report definitions once their table exists;
// and the finance tables draw keys above their seeded rows.
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QSet>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each test writes rows with plain SQL and then reads back what the database did by itself.
// Lancamento fills the ledger, Chaves and Lancamentos read surviving keys as sets, and
// CentavosFinanceiro reads money as whole cents. The cascades and balances are never worked out
// here, so a failed expectation points at the database's own rules or at the seeded rows.
class FinanceiroGatilhos : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each TEST_F, so every test has its own b and can
    // use small fixed keys such as 1 or 7.
    TTesteBanco b;

    // A finance entry with only its key, the link column given (or none) and its parent.
    void Lancamento(int iCod, const QString& sLink, int iDoc, int iPai)
    {
        // The column name and its value hang on the same test of sLink, so the two lists of the
        // INSERT keep the same length. With a link and document 7 they gain ", <link>" and ", 7";
        // with no link both stay empty and iDoc is ignored.
        const QString colunas = sLink.isEmpty() ? QString() : QStringLiteral(", ") + sLink;
        const QString valores = sLink.isEmpty() ? QString() : QStringLiteral(", %1").arg(iDoc);
        // An iPai of 0 is written as NULL, while -1 is stored as it is. Both stand for an entry
        // without a parent, and the tests need both forms.
        b.Sql(QStringLiteral("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_STA_TUS, CM_VALOR, CM_PARCELA, CM_COD_CONTA_PAI%1) "
                             "VALUES (%2, 'PAGO', 10, '1/1', %3%4)")
                  .arg(colunas)
                  .arg(iCod)
                  .arg(iPai == 0 ? QStringLiteral("NULL") : QString::number(iPai))
                  .arg(valores));
    }

    // Gives the first column as a set, so row order doesn't matter and repeated values count once.
    // A NULL comes in as 0. A query that fails is reported with its text and gives an empty set,
    // and the test goes on.
    QSet<int> Chaves(const QString& sql)
    {
        QSet<int> r;
        QSqlQuery q(b.dm->DBAUTO());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next())
            r.insert(q.value(0).toInt());
        return r;
    }

    QSet<int> Lancamentos() { return Chaves(QStringLiteral("SELECT CM_COD_CONTA FROM TAB_CONTAS")); }

    // Rounding to whole cents lets amounts be compared exactly: a double times 100 may land a hair
    // beside 3334, and llround brings it back. Negative balances work too, -10,00 giving -1000,
    // and a null reads as 0.
    qint64 CentavosFinanceiro(const QString& sql) { return std::llround(b.Valor(sql).toDouble() * 100.0); }
};

// Deletion has to travel down the parent links at any depth shown here, and never up or sideways.
// Every case starts again from the same seven entries.
TEST_F(FinanceiroGatilhos, ApagarUmLancamentoApagaOsDependentesDeleEDosDependentes)
{
    // 1 is a settled payment with its fee (2), interest (3) and discount (4); 5 hangs under the
    // fee; 6 (-1) and 7 (null) stand alone.
    struct Caso {
        int iApaga;
        // The complete set of keys left, so an entry deleted by mistake fails the case just as one
        // left behind does.
        QSet<int> restam;
    };
    // Deleting 1 takes 2, 3 and 4 directly and 5 through 2, two levels down. Deleting 2 takes 5
    // but leaves its parent 1 and its siblings 3 and 4. Deleting 6 must not touch 1, although both
    // carry -1 as parent.
    const Caso casos[] = {
        {1, {6, 7}},
        {2, {1, 3, 4, 6, 7}},
        {5, {1, 2, 3, 4, 6, 7}},
        {6, {1, 2, 3, 4, 5, 7}},
        {7, {1, 2, 3, 4, 5, 6}},
    };
    for (const Caso& c : casos) {
        // Keys 1 to 7 are used again in each round, so the survivors of the round before have to
        // go first.
        b.Sql(QStringLiteral("DELETE FROM TAB_CONTAS"));
        Lancamento(1, QString(), 0, -1);
        Lancamento(2, QString(), 0, 1);
        Lancamento(3, QString(), 0, 1);
        Lancamento(4, QString(), 0, 1);
        Lancamento(5, QString(), 0, 2);
        Lancamento(6, QString(), 0, -1);
        Lancamento(7, QString(), 0, 0);
        b.Sql(QStringLiteral("DELETE FROM TAB_CONTAS WHERE CM_COD_CONTA = %1").arg(c.iApaga));
        EXPECT_EQ(Lancamentos(), c.restam) << "apagando " << c.iApaga;
    }
}

// The same check runs for three kinds of document, each tied to the ledger by its own link column.
// Two documents are made so that deleting one shows that the other's entries stay.
TEST_F(FinanceiroGatilhos, ApagarODocumentoApagaSomenteSeusLancamentosComOsDependentes)
{
    struct Caso {
        const char* tabela;
        const char* chave;
        // The column of TAB_CONTAS that holds the document's key. Its name can differ from the
        // key's own: CM_COD_FOR_PGT is linked through CM_COD_PGT_FOR.
        const char* link;
    };
    const Caso casos[] = {
        {"TAB_FOR_PGT_FORNEC", "CM_COD_FOR_PGT", "CM_COD_PGT_FOR"},
        {"TAB_EMPRESTIMO_FUN", "CM_COD_EMPRESTIMO_FUN", "CM_COD_EMPRESTIMO_FUN"},
        {"TAB_PGT_EMPRESTIMO_FUN", "CM_COD_PGT_EMPRESTIMO_FUN", "CM_COD_PGT_EMPRESTIMO_FUN"},
    };
    for (const Caso& c : casos) {
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString chave = QString::fromLatin1(c.chave);
        const QString link = QString::fromLatin1(c.link);
        b.Sql(QStringLiteral("DELETE FROM TAB_CONTAS"));
        b.Sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (7)").arg(tabela, chave));
        b.Sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (8)").arg(tabela, chave));
        // Entries 100 and 101 belong to document 7 and 102 to document 8. Entry 103 has -1 in the
        // link and 105 leaves the column out, the two ways of having no document.
        Lancamento(100, link, 7, -1);
        Lancamento(101, link, 7, -1);
        Lancamento(102, link, 8, -1);
        Lancamento(103, link, -1, -1);
        Lancamento(104, link, -1, 100); // the fee of entry 100, which is not linked itself
        Lancamento(105, QString(), 0, -1);

        b.Sql(QStringLiteral("DELETE FROM %1 WHERE %2 = 7").arg(tabela, chave));
        // 100 and 101 go through their link and 104 goes because its parent 100 went, which shows
        // that the deletion by document sets off the one by parent.
        EXPECT_EQ(Lancamentos(), (QSet<int>{102, 103, 105})) << c.tabela;
        EXPECT_EQ(Chaves(QStringLiteral("SELECT %1 FROM %2").arg(chave, tabela)), QSet<int>{8}) << c.tabela;
    }
}

// The steps build on one another: each runs on the rows the previous one left, so adding or moving
// one changes the figures expected after it. Both loans are read after every step, to catch a
// change that reaches the wrong one.
TEST_F(FinanceiroGatilhos, SaldoESituacaoDoEmprestimoSeguemAsParcelasPagas)
{
    // 100,00 lent and split in three: 33,33, 33,33 and 33,34; a second loan of 50,00.
    b.Sql(s("INSERT INTO TAB_EMPRESTIMO_FUN (CM_COD_EMPRESTIMO_FUN, CM_COD_FUN, CM_DATA, CM_VALOR, CM_SALDO, CM_COD_BCO, CM_STATUS) "
            "VALUES (1, 5, DATE '2024-01-31', 100, 100, 1, 'ATIVO')"));
    b.Sql(s("INSERT INTO TAB_EMPRESTIMO_FUN (CM_COD_EMPRESTIMO_FUN, CM_COD_FUN, CM_DATA, CM_VALOR, CM_SALDO, CM_COD_BCO, CM_STATUS) "
            "VALUES (2, 5, DATE '2024-01-31', 50, 50, 1, 'ATIVO')"));
    // The last instalment carries the odd cent: 33,33 + 33,33 + 33,34 = 100,00. Three of 33,33
    // would leave 0,01 owing, and the loan would not reach zero.
    const char* const parcelas[] = {"(11, 1, 5, DATE '2024-01-31', 33.33, 'EM ABERTO', 'DESC. EM FOLHA', -1)",
                                    "(12, 1, 5, DATE '2024-02-29', 33.33, 'EM ABERTO', 'DESC. EM FOLHA', -1)",
                                    "(13, 1, 5, DATE '2024-03-29', 33.34, 'EM ABERTO', 'DESC. EM FOLHA', -1)"};
    for (const char* p : parcelas)
        b.Sql(QStringLiteral("INSERT INTO TAB_PGT_EMPRESTIMO_FUN (CM_COD_PGT_EMPRESTIMO_FUN, CM_COD_EMPRESTIMO_FUN, CM_COD_FUN, "
                             "CM_DATA, CM_VALOR, CM_STATUS, CM_TIPO, CM_COD_BCO) VALUES ") +
              QString::fromLatin1(p));

    struct Passo {
        const char* sql;
        // Balances are in cents, 6667 being 66,67.
        qint64 saldo1;
        const char* situacao1;
        qint64 saldo2;
        const char* situacao2;
    };
    // The balance is the loan less its paid instalments, and the status is FINALIZADO at zero or
    // below and ATIVO above it, in both directions. With 12 and 13 paid, loan 1 stands at 100,00 -
    // 66,67 = 33,33; once 12 moves away it owes 66,66, and loan 2 falls to 50,00 - 33,33 = 16,67.
    // Raising 12 to 60,00 then takes loan 2 to -10,00.
    const Passo passos[] = {
        {"UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_DATA = CM_DATA WHERE CM_COD_PGT_EMPRESTIMO_FUN = 11", 10000, "ATIVO", 5000, "ATIVO"},
        {"UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_STATUS = 'PAGO' WHERE CM_COD_PGT_EMPRESTIMO_FUN = 11", 6667, "ATIVO", 5000, "ATIVO"},
        {"UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_STATUS = 'PAGO' WHERE CM_COD_PGT_EMPRESTIMO_FUN = 12", 3334, "ATIVO", 5000, "ATIVO"},
        {"UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_STATUS = 'PAGO' WHERE CM_COD_PGT_EMPRESTIMO_FUN = 13", 0, "FINALIZADO", 5000, "ATIVO"},
        // The payment of the month deleted: its instalment open again, the loan active again.
        {"UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_STATUS = 'EM ABERTO' WHERE CM_COD_PGT_EMPRESTIMO_FUN = 13", 3334, "ATIVO", 5000, "ATIVO"},
        {"UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_STATUS = 'PAGO' WHERE CM_COD_PGT_EMPRESTIMO_FUN = 13", 0, "FINALIZADO", 5000, "ATIVO"},
        // A paid instalment deleted (the right-button menu allows it).
        {"DELETE FROM TAB_PGT_EMPRESTIMO_FUN WHERE CM_COD_PGT_EMPRESTIMO_FUN = 11", 3333, "ATIVO", 5000, "ATIVO"},
        // A paid instalment moved to the other loan: both balances follow.
        {"UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_COD_EMPRESTIMO_FUN = 2 WHERE CM_COD_PGT_EMPRESTIMO_FUN = 12", 6666, "ATIVO", 1667, "ATIVO"},
        // Instalments above the loan are allowed: the balance goes below zero and the loan ends.
        {"UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_VALOR = 60 WHERE CM_COD_PGT_EMPRESTIMO_FUN = 12", 6666, "ATIVO", -1000, "FINALIZADO"},
        // An open instalment changes no balance.
        {"INSERT INTO TAB_PGT_EMPRESTIMO_FUN (CM_COD_PGT_EMPRESTIMO_FUN, CM_COD_EMPRESTIMO_FUN, CM_VALOR, CM_STATUS) "
         "VALUES (14, 1, 66.66, 'EM ABERTO')",
         6666, "ATIVO", -1000, "FINALIZADO"},
        {"UPDATE TAB_PGT_EMPRESTIMO_FUN SET CM_STATUS = 'PAGO' WHERE CM_COD_PGT_EMPRESTIMO_FUN = 14", 0, "FINALIZADO", -1000, "FINALIZADO"},
    };
    for (const Passo& p : passos) {
        b.Sql(QString::fromLatin1(p.sql));
        EXPECT_EQ(CentavosFinanceiro(QStringLiteral("SELECT CM_SALDO FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = 1")), p.saldo1) << p.sql;
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_STATUS FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = 1")).toString(),
                  QString::fromLatin1(p.situacao1)) << p.sql;
        EXPECT_EQ(CentavosFinanceiro(QStringLiteral("SELECT CM_SALDO FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = 2")), p.saldo2) << p.sql;
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_STATUS FROM TAB_EMPRESTIMO_FUN WHERE CM_COD_EMPRESTIMO_FUN = 2")).toString(),
                  QString::fromLatin1(p.situacao2)) << p.sql;
    }
    // The procedure itself, for the loans and for a loan that does not exist.
    EXPECT_EQ(CentavosFinanceiro(QStringLiteral("SELECT SALDO FROM SALDOEMPRESTFUN(1)")), 0);
    // Instalment 12 is paid at 60,00 against a loan of 50,00, so the procedure gives the same
    // negative balance as the stored one and does not stop at zero.
    EXPECT_EQ(CentavosFinanceiro(QStringLiteral("SELECT SALDO FROM SALDOEMPRESTFUN(2)")), -1000);
    EXPECT_EQ(CentavosFinanceiro(QStringLiteral("SELECT SALDO FROM SALDOEMPRESTFUN(99)")), 0);
}

// A report line names either a category or a description, and goes when the one it names is
// deleted. Descriptions themselves outlive their category.
TEST_F(FinanceiroGatilhos, ApagarCategoriaOuDescricaoLimpaAsDefinicoesDeRelatorio)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (10, 2, 'ALUGUEL')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA) VALUES (11, 2, 'ENERGIA')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (20, 'GALPAO', 2, 11)"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (21, 'LOJA', 2, 11)"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_DESCR_CTA (CM_COD_DESCR_CTA, CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA) VALUES (22, 'SALA', 2, 10)"));

    // A delete that no report names goes through and leaves the descriptions.
    b.Sql(QStringLiteral("DELETE FROM TAB_CATEG_CTA WHERE CM_COD_CATEG_CTA = 10"));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_DESCR_CTA WHERE CM_COD_DESCR_CTA = 22")).toInt(), 1);

    b.Sql(QStringLiteral("INSERT INTO TAB_RELAT_FIN (CM_COD_RELAT, CM_NOME) VALUES (1, 'DESPESAS FIXAS')"));
    // The bound values are the line's key, category, description and kind; the side a line does
    // not use holds -1.
    const QString item = QStringLiteral("INSERT INTO TAB_CONTAS_RELAT (CM_COD_CTA_RELAT, CM_COD_RELAT, CM_COD_TIP_CTA, "
                                        "CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_TIPO) VALUES (?, 1, 2, ?, ?, ?)");
    b.Sql(item, {1, 11, -1, QStringLiteral("CATEG")});
    // Category 1 is not deleted in this test, so this line has to survive both deletions.
    b.Sql(item, {2, 1, -1, QStringLiteral("CATEG")});
    b.Sql(item, {3, -1, 20, QStringLiteral("DESCR")});
    b.Sql(item, {4, -1, 21, QStringLiteral("DESCR")});
    const QString linhas = QStringLiteral("SELECT CM_COD_CTA_RELAT FROM TAB_CONTAS_RELAT");

    b.Sql(QStringLiteral("DELETE FROM TAB_CAD_DESCR_CTA WHERE CM_COD_DESCR_CTA = 20"));
    EXPECT_EQ(Chaves(linhas), (QSet<int>{1, 2, 4}));
    b.Sql(QStringLiteral("DELETE FROM TAB_CATEG_CTA WHERE CM_COD_CATEG_CTA = 11"));
    EXPECT_EQ(Chaves(linhas), (QSet<int>{2, 4}));
    EXPECT_EQ(Chaves(QStringLiteral("SELECT CM_COD_DESCR_CTA FROM TAB_CAD_DESCR_CTA WHERE CM_COD_CATEG_CTA = 11")), QSet<int>{21});
}

// A generator that started below the seeded rows would hand out a key already in use, so the first
// key drawn must be exactly one above the highest seeded.
TEST_F(FinanceiroGatilhos, ChavesNovasVemAcimaDasLinhasSemeadas)
{
    struct Caso {
        const char* tabela;
        const char* chave;
        // The highest key among the seeded rows, not their number; 0 means the first key drawn is
        // 1.
        int iMaiorSemeada;
    };
    const Caso casos[] = {
        {"TAB_CONTAS", "CM_COD_CONTA", 0},
        {"TAB_RECORRENCIA", "CM_COD_RECORRENCIA", 0},
        {"TAB_CAD_BCO", "CM_COD_BCO", 1},
        {"TAB_TIP_BCO_CTA", "CM_COD_TIP_BCO_CTA", 5},
        {"TAB_BCO", "CM_COD_BCO", 756}, // the banks a new database starts with, by their codes
        {"TAB_CATEG_CTA", "CM_COD_CATEG_CTA", 3},
        {"TAB_CAD_DESCR_CTA", "CM_COD_DESCR_CTA", 6},
        {"TAB_CAD_ORIG_DEST_CTA", "CM_COD_ORIG_DEST", 0},
        {"TAB_CAD_OPE", "CM_COD_OPE", 0},
        {"TAB_CAD_BND", "CM_COD_BND", 14}, // the common brands a new database starts with
        {"TAB_CAD_CARD", "CM_COD_CARD", 0},
        {"TAB_TRANSF", "CM_COD_TRANSF", 0},
        {"TAB_PGT_FORNEC", "CM_COD_PGT_FOR", 0},
        {"TAB_FOR_PGT_FORNEC", "CM_COD_FOR_PGT", 0},
        {"TAB_CTR_NF_PGT_FORNEC", "CM_COD_CTR_PGT_FORNEC", 0},
        {"TAB_CRED_FORNEC", "CM_COD_CRED_FORNEC", 0},
        {"TAB_CAD_CTA", "CM_COD_CTA", 0},
        {"TAB_EMPRESTIMO_FUN", "CM_COD_EMPRESTIMO_FUN", 0},
        {"TAB_PGT_EMPRESTIMO_FUN", "CM_COD_PGT_EMPRESTIMO_FUN", 0},
    };
    for (const Caso& c : casos) {
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString chave = QString::fromLatin1(c.chave);
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT TRIM(CM_NOM_GER) FROM TAB_GER_CHV WHERE CM_NOM_TAB = '%1'").arg(tabela)).toString(),
                  QStringLiteral("GC_") + tabela);
        // No row is inserted between the two draws, so the second can differ only if drawing moves
        // the count itself. TAB_BCO gives 757 and then 758, while TAB_CAD_BCO, whose key column
        // has the same name, gives 2 and 3 from its own generator.
        const int iChave = b.dm->Incrementa(tabela, chave);
        EXPECT_EQ(iChave, c.iMaiorSemeada + 1) << c.tabela;
        // The key is taken: the next one is another.
        EXPECT_EQ(b.dm->Incrementa(tabela, chave), iChave + 1) << c.tabela;
    }
}

} // namespace
