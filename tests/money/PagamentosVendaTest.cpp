// The one writer of payment rows on a fresh database: the row posted (its key from GEN_COD_PGT,
// the columns the caller gives, amounts stored as the cents they are), the rows it refuses before
// anything is written, the changes and removal of one payment, and that it writes inside the
// caller's unit of work.
#include "money/PagamentosVenda.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"
#include "core/Utf8.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// Counts payment rows of every kind, invoice and register.
int PagamentosDaTabela(TTesteBanco& b)
{
    return b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND")).toInt();
}

// Builds a cash payment that Insere accepts as it is. It has no CM_COD_PGT, so the writer takes
// the key; tests that need another kind, invoice or register overwrite those columns with Define.
TLinhaDinheiro DinheiroPagamentos(qint64 centavos)
{
    return {{s("CM_TIP_PGT"), s("DIN")},
            {s("CM_VAL_PGT"), TCentavos::DeCentavos(centavos).ParaColuna()},
            {s("CM_PAR_CEL"), s("1/1")},
            {s("CM_COD_FATURA"), 77},
            {s("CM_COD_CLI"), 7},
            {s("CM_BAX_PGT"), s("S")},
            {s("CM_DAT_PGT"), QDateTime(QDate(2026, 5, 6), QTime(0, 0))},
            {s("CM_OBS"), s("SUPRIMENTO DE CAIXA")}};
}

TEST(PagamentosVenda, TheRowIsPostedUnderANewKeyWithTheColumnsGiven)
{
    TTesteBanco b;
    TPagamentosVenda w(*b.dm);
    const int a = w.Insere(DinheiroPagamentos(1005));
    // One cent is the smallest amount, and a second row is needed to show that keys rise.
    const int c = w.Insere(DinheiroPagamentos(1));
    EXPECT_GE(a, 1);
    EXPECT_GT(c, a);
    // The generator moved past both: the next key is neither.
    EXPECT_GT(w.NovaChave(), c);
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {a});
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.value(s("CM_TIP_PGT")).toString().trimmed(), s("DIN"));
    // The amount went in through ParaColuna and comes out through DeColuna, so the test covers the
    // round trip and not just the stored text.
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_VAL_PGT"))).Centavos(), 1005);
    EXPECT_EQ(r.value(s("CM_PAR_CEL")).toString().trimmed(), s("1/1"));
    EXPECT_EQ(r.value(s("CM_COD_FATURA")).toInt(), 77);
    EXPECT_EQ(r.value(s("CM_COD_CLI")).toInt(), 7);
    EXPECT_EQ(r.value(s("CM_BAX_PGT")).toString().trimmed(), s("S"));
    EXPECT_EQ(r.value(s("CM_DAT_PGT")).toDateTime(), QDateTime(QDate(2026, 5, 6), QTime(0, 0)));
    EXPECT_EQ(r.value(s("CM_OBS")).toString(), s("SUPRIMENTO DE CAIXA"));
    // A column the caller leaves out keeps the table's default (none here).
    EXPECT_TRUE(r.value(s("CM_COD_OS")).isNull());

    // A key the caller took is the one posted.
    const int propria = w.NovaChave();
    TLinhaDinheiro comChave = DinheiroPagamentos(250);
    // With the key in the line, Insere posts under it and returns that same key. The writer of
    // finance entries differs here: it refuses a line that brings its own.
    comChave.Define(s("CM_COD_PGT"), propria);
    EXPECT_EQ(w.Insere(comChave), propria);
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(s("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {propria})).Centavos(),
              250);
}

TEST(PagamentosVenda, ARowWithoutKindOrAmountOrWithAnOddColumnIsRefusedBeforeAnythingIsWritten)
{
    TTesteBanco b;
    TPagamentosVenda w(*b.dm);
    // bRemove separates a column that is absent from one that is present but blank; for the kind,
    // both have to be refused.
    struct Caso {
        const char* nome;
        const char* coluna;
        QVariant valor;
        bool bRemove;
    };
    // The last name would read as two assignments if it were pasted into an UPDATE, so column
    // names have to be checked as plain identifiers before any SQL is built from them.
    const Caso casos[] = {
        {"no kind", "CM_TIP_PGT", QVariant(), true},
        {"a blank kind", "CM_TIP_PGT", s("  "), false},
        {"no amount", "CM_VAL_PGT", QVariant(), true},
        {"a column that is no identifier", "CM_OBS = 'X', CM_TIP_PGT", s("DIN"), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TLinhaDinheiro linha;
        const TLinhaDinheiro completa = DinheiroPagamentos(100);
        // Copies the good row, leaving out the named column when the case removes it. The other
        // cases keep all columns and then overwrite or add one below, so each row has a single
        // fault.
        for (const auto& [coluna, valor] : completa.Colunas())
            if (!(c.bRemove && coluna == s(c.coluna)))
                linha.Define(coluna, valor);
        if (!c.bRemove)
            linha.Define(s(c.coluna), c.valor);
        EXPECT_THROW(w.Insere(linha), TErroBanco);
        // The database is shared by all cases, so a row slipped in by one of them would also fail
        // those that follow.
        EXPECT_EQ(PagamentosDaTabela(b), 0);
    }
    // The engine's own refusal (a remark longer than its column) comes back the same way.
    TLinhaDinheiro longa = DinheiroPagamentos(100);
    longa.Define(s("CM_OBS"), QString(400, QLatin1Char('x')));
    EXPECT_THROW(w.Insere(longa), TErroBanco);
    EXPECT_EQ(PagamentosDaTabela(b), 0);
}

TEST(PagamentosVenda, ItWritesInsideTheCallersUnitAndGoesWithItsRollback)
{
    TTesteBanco b;
    // Declared outside the block so that the key of the undone row can still be compared after the
    // rollback.
    int a = -1;
    {
        TUnitOfWork u(b.dm->DBAUTO());
        a = TPagamentosVenda(*b.dm).Insere(DinheiroPagamentos(500));
        EXPECT_EQ(PagamentosDaTabela(b), 1);
    }
    EXPECT_EQ(PagamentosDaTabela(b), 0);
    {
        TUnitOfWork u(b.dm->DBAUTO());
        // A Firebird generator does not go back with a rollback, so the key of the undone row is
        // not given out again. Code must not expect keys without gaps.
        EXPECT_NE(TPagamentosVenda(*b.dm).Insere(DinheiroPagamentos(500)), a);
        // The commit has to come before the closing brace; a unit that ends without it is rolled
        // back, as in the block above.
        u.Confirma();
    }
    EXPECT_EQ(PagamentosDaTabela(b), 1);
}

TEST(PagamentosVenda, AChangeOrARemovalReachesThatPaymentAlone)
{
    TTesteBanco b;
    TPagamentosVenda w(*b.dm);
    const int a = w.Insere(DinheiroPagamentos(1000));
    const int c = w.Insere(DinheiroPagamentos(2000));
    // Two columns change in one call and one row is reported. Payment c, checked below, keeps its
    // 2000.
    EXPECT_EQ(w.Altera(a, {{s("CM_VAL_PGT"), TCentavos::DeCentavos(999).ParaColuna()}, {s("CM_OBS"), s("ALTERADO")}}), 1);
    const QVariantMap ra = b.Linha(s("SELECT CM_VAL_PGT, CM_OBS FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {a});
    EXPECT_EQ(TCentavos::DeColuna(ra.value(s("CM_VAL_PGT"))).Centavos(), 999);
    EXPECT_EQ(ra.value(s("CM_OBS")).toString(), s("ALTERADO"));
    EXPECT_EQ(TCentavos::DeColuna(b.Valor(s("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {c})).Centavos(), 2000);
    EXPECT_THROW(w.Altera(a, {}), TErroBanco);
    // A key that does not exist changes nothing and gives 0, while an empty list of changes is
    // refused with an exception. Callers have to look at the result to notice a missing payment.
    EXPECT_EQ(w.Altera(987654, {{s("CM_OBS"), s("NINGUEM")}}), 0);
    EXPECT_EQ(w.Apaga(a), 1);
    EXPECT_EQ(w.Apaga(a), 0);
    EXPECT_EQ(PagamentosDaTabela(b), 1);
}

TEST(PagamentosVenda, AClosingHandsOnTheRegistersCardsAndChequesLeavingAnInvoiceStillInReceiving)
{
    // The expected end state is a pair: a payment that was handed on has register -1 and the
    // account's number, one that stayed has register 50 and account -1.
    struct Caso {
        const char* nome;
        const char* tipo;
        int ope;       // the card's operator: 3 names account 7, 4 none
        int fatura;    // -1 none
        const char* processado;
        bool bSoContados;
        int caixa, banco; // where the payment ends up
    };
    // The third and fourth cases differ only in the processed mark: with bSoContados true, invoice
    // 12 marked "N" keeps its cheque in the register. The last case has the same "N" and invoice
    // but passes false, and its card moves on to account 7.
    const Caso casos[] = {
        {"a card goes to its operator's account", "CAR", 3, -1, "S", true, -1, 7},
        {"a card whose operator names no account stays", "CAR", 4, -1, "S", false, 50, -1},
        {"a cheque goes to account 1", "CHQ", -1, 12, "S", true, -1, 1},
        {"an invoice in receiving keeps its cheque for the day it lands on", "CHQ", -1, 12, "N", true, 50, -1},
        {"a bleed hands on the invoice's card all the same", "CAR", 3, 12, "N", false, -1, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new database for each case, since a payment left in register 50 by one case would be
        // picked up by the next.
        TTesteBanco b;
        b.Sql(s("INSERT INTO TAB_CAD_OPE (CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (3, 'OPERADORA', 7)"));
        // This operator exists but has no account. Its card has to stay in the register, or it
        // would leave the register and land nowhere.
        b.Sql(s("INSERT INTO TAB_CAD_OPE (CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (4, 'SEM CONTA', NULL)"));
        TPagamentosVenda w(*b.dm);
        TLinhaDinheiro linha = DinheiroPagamentos(100);
        // Define can be chained and replaces a column that is already there, so the cash row turns
        // into the card or cheque of the case. Account -1 stands for none yet.
        linha.Define(s("CM_TIP_PGT"), s(c.tipo))
            .Define(s("CM_COD_OPE"), c.ope)
            .Define(s("CM_COD_FATURA"), c.fatura)
            .Define(s("CM_PRO_CES"), s(c.processado))
            .Define(s("CM_COD_CXA"), 50)
            .Define(s("CM_COD_BCO"), -1);
        const int pgt = w.Insere(linha);
        // Another register's payment never moves.
        linha.Define(s("CM_COD_CXA"), 51);
        // The same payment in register 51, alike in everything else, so that only the register
        // number can keep it from moving.
        const int outro = w.Insere(linha);
        // QLatin1String compares the characters; == on two const char pointers would compare
        // addresses.
        if (QLatin1String(c.tipo) == QLatin1String("CAR"))
            w.EntregaCartoes(50, c.bSoContados);
        else
            w.EntregaCheques(50, c.bSoContados);
        // Register and account are read together, because a payment that left one without reaching
        // the other would be lost to both.
        const QVariantMap r = b.Linha(s("SELECT CM_COD_CXA, CM_COD_BCO FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {pgt});
        EXPECT_EQ(r.value(s("CM_COD_CXA")).toInt(), c.caixa);
        EXPECT_EQ(r.value(s("CM_COD_BCO")).toInt(), c.banco);
        EXPECT_EQ(b.Valor(s("SELECT CM_COD_CXA FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {outro}).toInt(), 51);
    }
}

TEST(PagamentosVenda, RemovingAKindFromAnInvoiceSparesWhatTheCallerKeeps)
{
    // ficam lists positions and not keys, since the keys are known only after the rows are posted.
    struct Caso {
        const char* nome;
        bool bSoNaoProcessados, bPoupaCompensados;
        QList<int> ficam; // of the rows below, by position
    };
    // The invoice's "CHQ" rows: processed and cleared, processed, unprocessed and cleared,
    // unprocessed; then a "DIN" row and another invoice's "CHQ".
    const Caso casos[] = {
        {"all of the kind", false, false, {4, 5}},
        {"the uncleared ones", false, true, {0, 2, 4, 5}},
        {"the unprocessed ones", true, false, {0, 1, 4, 5}},
        {"the unprocessed, uncleared ones", true, true, {0, 1, 2, 4, 5}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTesteBanco b;
        TPagamentosVenda w(*b.dm);
        QList<int> chaves;
        // The first four rows are all the combinations of processed and cleared for invoice 77.
        // The fifth differs by kind and the sixth by invoice, and both must survive every case.
        const struct {
            const char* tipo;
            const char* processado;
            const char* compensado;
            int fatura;
        } linhas[] = {{"CHQ", "S", "S", 77}, {"CHQ", "S", "N", 77}, {"CHQ", "N", "S", 77},
                      {"CHQ", "N", "N", 77}, {"DIN", "N", "N", 77}, {"CHQ", "N", "N", 78}};
        for (const auto& l : linhas) {
            TLinhaDinheiro linha = DinheiroPagamentos(100);
            linha.Define(s("CM_TIP_PGT"), s(l.tipo))
                .Define(s("CM_PRO_CES"), s(l.processado))
                .Define(s("CM_CHQ_PGT"), s(l.compensado))
                .Define(s("CM_COD_FATURA"), l.fatura);
            // Keys are added in the order of the rows, so position i in chaves is row i, which is
            // what ficam refers to.
            chaves << w.Insere(linha);
        }
        // The two flags add up, each sparing more rows. Sparing the cleared takes 1 and 3, taking
        // only the unprocessed removes 2 and 3, and both together remove row 3 alone. With neither
        // flag rows 0 to 3 all go.
        w.ApagaFormaDaFatura(77, s("CHQ"), c.bSoNaoProcessados, c.bPoupaCompensados);
        QList<int> ficam;
        // Asks for each key in turn, so ficam comes out in rising order and can be compared
        // directly with the expected list.
        for (int i = 0; i < chaves.size(); ++i)
            if (b.Valor(s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {chaves.at(i)}).toInt() == 1)
                ficam << i;
        EXPECT_EQ(ficam, c.ficam);
    }
}

TEST(PagamentosVenda, ARegistersRowTakesTheNextFreeKeyAndGoesWithTheCallersRollback)
{
    TTesteBanco b;
    TPagamentosVenda w(*b.dm);
    // A row posted by hand under the key the generator gives next: the register's row takes the one after.
    const int iTomada = b.dm->ProximaChave(s("TAB_PGT_VND"), s("CM_COD_PGT"));
    b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT) VALUES (?, 'DIN', 1)"), {iTomada});
    QString sErro;
    // Here the occupied key is stepped over inside the call, and the caller sees only the key that
    // was finally used. The message goes into sErro and is printed if the check fails.
    const int a = w.InsereIncrementa(DinheiroPagamentos(1234), &sErro);
    EXPECT_GT(a, iTomada) << sErro.toStdString();
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {a});
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_VAL_PGT"))).Centavos(), 1234);
    EXPECT_EQ(r.value(s("CM_OBS")).toString(), s("SUPRIMENTO DE CAIXA"));
    EXPECT_EQ(r.value(s("CM_COD_FATURA")).toInt(), 77);

    // A refusal, its own or the engine's, writes nothing and says why.
    TLinhaDinheiro semTipo = DinheiroPagamentos(100);
    semTipo.Define(s("CM_TIP_PGT"), s(" "));
    TLinhaDinheiro longa = DinheiroPagamentos(100);
    longa.Define(s("CM_OBS"), QString(400, QLatin1Char('x')));
    // One line is refused by the writer for its blank kind, the other by the database for a remark
    // of 400 characters. Unlike Insere, this method does not throw: it returns -1 and leaves the
    // reason in the text.
    for (const TLinhaDinheiro& recusada : {semTipo, longa}) {
        // Cleared on every pass, or the message of the first refusal would satisfy the check for
        // the second.
        sErro.clear();
        EXPECT_EQ(w.InsereIncrementa(recusada, &sErro), -1);
        EXPECT_FALSE(sErro.isEmpty());
        // The two rows are the one posted by hand and a; neither refusal added a third.
        EXPECT_EQ(PagamentosDaTabela(b), 2);
    }

    // Inside the caller's unit, gone with its rollback.
    {
        TUnitOfWork u(b.dm->DBAUTO());
        // The error text is optional and is left out here; the returned key alone tells success.
        EXPECT_GT(w.InsereIncrementa(DinheiroPagamentos(500)), a);
        EXPECT_EQ(PagamentosDaTabela(b), 3);
    }
    EXPECT_EQ(PagamentosDaTabela(b), 2);
}

TEST(PagamentosVenda, ACardsNewNameReachesThePaymentsThatCopyItAloneAndGoesWithTheCallersRollback)
{
    TTesteBanco b;
    TPagamentosVenda w(*b.dm);
    // Both cards start with the same copied name and differ only in CM_COD_CARD, 3 against 4. A
    // change that went by name instead of code would also reach d.
    TLinhaDinheiro cartao = DinheiroPagamentos(1000);
    cartao.Define(s("CM_TIP_PGT"), s("CAR")).Define(s("CM_COD_CARD"), 3).Define(s("CM_BND_CARD"), s("VISA"));
    TLinhaDinheiro outro = cartao;
    outro.Define(s("CM_COD_CARD"), 4);
    const int a = w.Insere(cartao), c = w.Insere(cartao), d = w.Insere(outro);
    const auto bandeira = [&b](int iCodPgt) {
        return b.Valor(s("SELECT CM_BND_CARD FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {iCodPgt}).toString().trimmed();
    };
    {
        TUnitOfWork u(b.dm->DBAUTO());
        // Filters by one column and value and sets the given columns in every row that matches.
        // The 2 counts a and c.
        EXPECT_EQ(w.AlteraOnde(s("CM_COD_CARD"), 3, {{s("CM_BND_CARD"), s("ELO")}, {s("CM_COD_BND"), 9}}), 2);
        EXPECT_EQ(bandeira(a), s("ELO"));
    }
    EXPECT_EQ(bandeira(a), s("VISA"));
    // After the rollback the same two rows match again. Without a unit around it the change stays,
    // and both columns, name and CM_COD_BND, are checked.
    EXPECT_EQ(w.AlteraOnde(s("CM_COD_CARD"), 3, {{s("CM_BND_CARD"), s("ELO")}, {s("CM_COD_BND"), 9}}), 2);
    EXPECT_EQ(bandeira(a), s("ELO"));
    EXPECT_EQ(bandeira(c), s("ELO"));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_BND FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"), {c}).toInt(), 9);
    EXPECT_EQ(bandeira(d), s("VISA"));
    // A filter column that is no plain name is refused before anything runs.
    EXPECT_THROW(w.AlteraOnde(s("CM_COD_CARD = 4 OR CM_COD_CARD"), 3, {{s("CM_BND_CARD"), s("X")}}), TErroBanco);
    // Same rule as in Altera: an empty list of changes is refused even though the filter would
    // match a row.
    EXPECT_THROW(w.AlteraOnde(s("CM_COD_CARD"), 4, {}), TErroBanco);
    // Had the odd filter above been pasted into the SQL, its first half would have matched card 4
    // and given d the name "X". The unchanged name shows that neither refused call wrote anything.
    EXPECT_EQ(bandeira(d), s("VISA"));
}

} // namespace
