// The finance, commission and vehicle migrations of an older database, over the fixture
// tests/fixtures/migracao/financ.sql laid on a fresh embedded database.
#include "context/DMPrincipal.h"
#include "database/ErroBanco.h"
#include "database/SchemaRunner.h"
#include "maintenance/FrmAjusteTipos.h"
#include "maintenance/FrmMigraComissoes.h"
#include "maintenance/FrmMigraVeiculos.h"
#include "maintenance/FrmMigracaoFinanc.h"
#include "maintenance/MigraComissoes.h"
#include "maintenance/MigraFinanc.h"
#include "maintenance/MigraVeiculos.h"
#include "database/UnitOfWork.h"
#include "posting/Querys1.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QFile>
#include <QMap>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Literals here hold accented Portuguese, so they are read as UTF-8; taken as Latin-1, a letter
// such as "ã" would become two characters, and neither the SQL text nor the expected messages
// would match.
QString s(const char* t)
{
    return QString::fromUtf8(t);
}

// Runs the fixture file's statements one after another, in the order of the file. It returns void
// because ASSERT_TRUE may only be used in such a function; when the file can't be opened the
// assertion marks the test failed and leaves this helper, not the test that called it.
void carregaFixtura(TTesteBanco& b)
{
    // The source directory is a macro joined to the literal at compile time, so the fixture is
    // found whatever directory the tests are started from.
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/migracao/financ.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The engine takes one statement per call, so the script is first split into single commands.
    for (const QString& cmd : TSchemaRunner::DivideComandos(QString::fromUtf8(f.readAll())))
        b.Sql(cmd);
}

// What one run of a list of steps left behind. ok stays true until a step fails; erro then holds
// the step's name and its text. The messages and the progress figures gathered before a failure
// are kept.
struct TRodada {
    bool ok = true;
    QString erro;
    QStringList informados;
    // The step's name is the key and each callback overwrites its own half, so what remains is the
    // last maximum and the last position reported. Reading a step that reported nothing with
    // value() gives (0, 0), which is why a comparison with a row count also needs that count to be
    // above zero.
    QMap<QString, QPair<int, int>> maximoEFeitos; // step → (maximum, last value)
};

// The receipts walk's threshold for switching the ledger's indexes off, for one scope.
struct TMinimoIndices {
    // The threshold is a static shared by the whole test process. The old value is saved before
    // the new one is set, and the destructor puts it back even when an ASSERT leaves the test
    // early, so later tests run with the usual threshold.
    explicit TMinimoIndices(int i) : anterior(MigraFinanc::iMinimoIndicesDesligados) { MigraFinanc::iMinimoIndicesDesligados = i; }
    ~TMinimoIndices() { MigraFinanc::iMinimoIndicesDesligados = anterior; }
    // The threshold in force when the scope was entered.
    int anterior;
};

// The ledger's indexes now off, and the names still listed as switched off.
int indicesDesligados(TTesteBanco& b)
{
    // An index that is both switched off and listed counts twice: two off and three names listed
    // give 5. Zero therefore proves both things at once, that no index of the ledger is off and
    // that the list is empty. RDB$INDEX_INACTIVE may be null for an active index, hence the
    // COALESCE.
    return b.Valor(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'TAB_CONTAS' "
                                  "AND COALESCE(RDB$INDEX_INACTIVE, 0) <> 0"))
               .toInt()
        + b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_MIGRA_INDICE")).toInt();
}

// Runs the steps in the order given and stops at the first that fails, as steps further on may
// rely on it. It doesn't ask a step whether it is needed: each one in the list is executed, so a
// test can also run a step again on a migrated database.
TRodada roda(TDMPrincipal& p, const TPassosMigracao& passos)
{
    TRodada r;
    for (const TPassoMigracao& passo : passos) {
        TProgressoMigracao pr;
        // The callbacks hold references to r and to the current step, and pr is made anew for each
        // step, so the figures are filed under the step that reports them.
        pr.defineMaximo = [&r, &passo](int m) { r.maximoEFeitos[passo.sNome].first = m; };
        pr.avanca = [&r, &passo](int v) { r.maximoEFeitos[passo.sNome].second = v; };
        pr.informa = [&r](const QString& t) { r.informados << t; };
        QString erro;
        // A step reports failure by its return value and puts the reason in erro. Rows it can't
        // migrate are not a failure; those come through informa and the run goes on.
        if (!passo.executa(p, pr, erro)) {
            r.ok = false;
            // The step's name goes in front, so a failing assertion that prints erro tells where
            // the run stopped.
            r.erro = passo.sNome + QStringLiteral(": ") + erro;
            return r;
        }
    }
    return r;
}

// The complete run: the finance steps, then the commissions, then the vehicles. Tests that need a
// fully migrated database, or want to interrupt it at any point, start from this list.
TPassosMigracao todos()
{
    TPassosMigracao t = PassosMigracaoFinanc();
    // The elements of a braced list are const, so the steps are copied out of the two lists into
    // t.
    for (auto& l : {PassosMigracaoComissoes(), PassosMigracaoVeiculos()})
        t.insert(t.end(), l.begin(), l.end());
    return t;
}

// The migrated rows of every table the migrations write (the first: the ledger), without their
// generated keys.
QStringList consultasRetrato()
{
    // Generated keys are left out because two runs may draw different ones for the same rows;
    // categories, descriptions and versions are therefore read by name. The ledger's query must
    // stay first, since the receipts test takes it with first(). TAB_MIGRA_DOC is included so that
    // the marks and reasons left per document are compared along with the figures.
    return {
        s("SELECT CM_DAT_CAD, CM_DAT_VENC, CM_DAT_LANC, CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_JUROS, CM_DESCONTOS, "
          "CM_COD_BCO_CTA, CM_COD_TIP_CTA, (SELECT CM_CATEG_CTA FROM TAB_CATEG_CTA C WHERE C.CM_COD_CATEG_CTA = T.CM_COD_CATEG_CTA), "
          "(SELECT CM_DESCR FROM TAB_CAD_DESCR_CTA D WHERE D.CM_COD_DESCR_CTA = T.CM_COD_DESCR_CTA), CM_NUM_DOC, CM_COD_MEIO_PGT, "
          "CM_COD_CLI, CM_COD_FOR, CM_COD_FUN, CM_PARCELA, CM_HISTORICO, CM_TIP_ORIG_DEST, CM_COD_PGT, CM_COD_VALE, CM_COD_PGT_FUN, "
          "CM_COD_CXA, CM_COD_NF, CM_COD_CHQ, CM_COD_PGT_FOR FROM TAB_CONTAS T"),
        s("SELECT CM_VAL_TRANSF, CM_DAT_CAD, CM_COD_BCO_ORIG, CM_COD_BCO_DEST, CM_TIP_TRANSF, CM_HISTORICO, CM_COD_CXA, "
          "CM_COD_DIA_CXA, CM_FECHAMENTO_CXA FROM TAB_TRANSF"),
        s("SELECT CM_VAL_TROCO, CM_COD_FATURA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA FROM TAB_TROCO_DIN"),
        s("SELECT CM_COD_DIA_CXA, CM_DIN_SUPRI_FECHA FROM TAB_DIA_CXA"),
        s("SELECT CM_COD_PGT, CM_TROCO, CM_LAN_FLX FROM TAB_PGT_VND"),
        s("SELECT CM_COD_PGT, CM_DES_PGT, CM_TOT_PGT FROM TAB_PGT_FUN"),
        s("SELECT CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_COD_FUN, CM_PER_CMS, CM_SOBRE_VALOR, CM_TOT_CMS FROM TAB_COMISSOES"),
        s("SELECT CM_COD_CTR, CM_MONTADORA, CM_MODELO, CM_VERSAO, CM_COR_VEC, CM_CMB, CM_MTR_VEC, CM_TRANSMISSAO, "
          "CM_COD_TRANSMISSAO, CM_ANO_MODELO FROM TAB_CTR_CLI_VEC"),
        s("SELECT M.CM_MONTADORA, O.CM_MODELO FROM TAB_MODELO_VEICULO O JOIN TAB_MONTADORA M ON M.CM_COD_MONTADORA = O.CM_COD_MONTADORA"),
        s("SELECT CM_VERSAO FROM TAB_VERSAO_VEICULO"),
        s("SELECT A.CM_COD_EST, V.CM_VERSAO FROM TAB_APLICACAO A LEFT JOIN TAB_VERSAO_VEICULO V ON V.CM_COD_VERSAO = A.CM_COD_VERSAO"),
        s("SELECT CM_COD_OS, CM_VEC, CM_PLC_VEC, CM_ANO_VEC, CM_COR_VEC, CM_FAB_VEC, CM_CMB_VEC FROM TAB_CAD_OS"),
        s("SELECT CM_PASSO, CM_CHAVE, CM_SITUACAO, CM_MOTIVO FROM TAB_MIGRA_DOC"),
    };
}

// Those rows, sorted: two databases migrated the same way give the same text.
QStringList retrato(TTesteBanco& b, const QStringList& consultas = consultasRetrato())
{
    // The result is one flat list: for each query a heading, then its rows as text with the fields
    // joined by a bar.
    QStringList linhas;
    for (const QString& c : consultas) {
        QSqlQuery q(b.dm->DBAUTO());
        // An ASSERT can't be used in a function that returns a value, so a refused query is
        // recorded as a failure and the snapshot goes on with no rows under that heading.
        EXPECT_TRUE(q.exec(c)) << c.toStdString();
        QStringList desta;
        while (q.next()) {
            QStringList campos;
            // Each value goes through toString(), so a null and an empty text look the same in the
            // snapshot. Where the difference matters, the tests read the column back and check
            // isNull().
            for (int i = 0; i < q.record().count(); ++i)
                campos << q.value(i).toString();
            desta << campos.join(QLatin1Char('|'));
        }
        // The queries have no ORDER BY, so the order of the rows is the engine's choice. Sorting
        // each query's rows by themselves makes two databases comparable and still keeps the rows
        // under their heading.
        desta.sort();
        // The first 40 characters of the query serve as the heading that shows, in a failure,
        // which table a line came from. They also count in the size of the list, one line per
        // query.
        linhas << c.left(40) << desta;
    }
    return linhas;
}

qint64 centavos(const QVariant& v)
{
    return qRound64(v.toDouble() * 100.0);
}

// Each test gets its own embedded database with the fixture laid on it, because googletest builds
// a new object per test. Rows, triggers and exceptions a test adds are never seen by the next one.
class MigracaoFinanc : public ::testing::Test {
protected:
    void SetUp() override { carregaFixtura(b); }
    TTesteBanco b;
};

} // namespace

// ---- finance ------------------------------------------------------------------------------

// The receipts step posts its payments as one job (lookups read once, larger commits); the ledger
// it leaves is the one the posting of each payment by itself gives, over every kind of payment:
// loose cash on a day with a bleed, on the same day again, on a later bleed's day, after every
// bleed and without a date, a card net of its fee, a planned one, a voucher, a settled slip with
// its older interest row, a cheque not to be posted and an open deposit.
TEST(MigracaoFinancRecebimentos, TheStepsLedgerEqualsEachPaymentPostedAlone)
{
    // Applied to three databases below, so that they start from the same rows and differ only in
    // how the payments are posted.
    const auto prepara = [](TTesteBanco& b) {
        carregaFixtura(b);
        // A bleed of 2014-03-20 into account 3. The cash of payment 103, dated 2014-03-11, comes
        // before it and is expected in that account further down, while payment 111, dated
        // 2014-03-25, comes after it and is expected in account 1.
        b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_TIP_CTA, CM_DES_CRI, CM_REF_REN, CM_STA_TUS, CM_VAL_REAL, CM_VAL_LAN, "
                "CM_DAT_VEN, CM_DAT_LAN, CM_COD_BCO, CM_COD_CHQ, CM_MOV_INT) VALUES (201, 'RC', 'CAIXA', 'SANGRIA DE CAIXA (DINHEIRO)', "
                "'QUITADO', 30.00, 30.00, '2014-03-20', '2014-03-20', 3, 0, 'S')"));
        // The older interest row of slip payment 108, tied to it by CM_COD_PGT. It must come out
        // as a 1.50 entry of its own under the slip's entry.
        b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_TIP_CTA, CM_DES_CRI, CM_REF_REN, CM_STA_TUS, CM_VAL_REAL, CM_VAL_LAN, "
                "CM_DAT_VEN, CM_DAT_LAN, CM_COD_BCO, CM_COD_CHQ, CM_MOV_INT, CM_COD_PGT, CM_OBS) VALUES (202, 'RC', 'CLIENTES', "
                "'JUROS EM BOLETO', 'QUITADO', 1.50, 1.50, '2014-03-18', '2014-03-18', 2, 0, 'N', 108, 'JUROS DO BOLETO 77')"));
        // The values stand in the column order of the INSERT below: payment, customer, invoice,
        // kind, payment date, good-for date, amount, settled flag, card amount, card kind,
        // approval and slip number. A date or a number written in the wrong place still makes
        // valid SQL, so count the commas when adding a row.
        const char* const pagamentos[] = {
            "101, 1, 30, 'DIN', '2014-03-10', '2014-03-10', 11.00, 'S', NULL, NULL, NULL, NULL",
            "102, 1, 30, 'DIN', '2014-03-10', '2014-03-10', 12.00, 'N', NULL, NULL, NULL, NULL",
            "103, 1, 31, 'DIN', '2014-03-11', '2014-03-11', 13.00, 'S', NULL, NULL, NULL, NULL",
            "104, 1, 31, 'DIN', NULL, NULL, 14.00, 'S', NULL, NULL, NULL, NULL",
            "111, 1, 32, 'DIN', '2014-03-25', '2014-03-25', 15.00, 'S', NULL, NULL, NULL, NULL",
            "105, 1, 20, 'CAR', '2014-03-12', '2014-04-12', 100.00, 'S', 97.00, 'DÉBITO', '778899', NULL",
            "106, 1, 20, 'PRV', '2014-03-12', '2014-04-30', 40.00, 'N', NULL, NULL, NULL, NULL",
            "107, 1, 20, 'VAL', '2014-03-12', '2014-03-12', 5.00, 'S', NULL, NULL, NULL, NULL",
            "108, 1, 21, 'BLT', '2014-03-13', '2014-03-18', 60.00, 'S', NULL, NULL, NULL, 'N77'",
            "109, 1, 21, 'CHQ', '2014-03-13', '2014-03-28', 70.00, 'S', NULL, NULL, NULL, NULL",
            "110, 1, 21, 'DEP', '2014-03-13', '2014-03-29', 80.00, 'N', NULL, NULL, NULL, NULL",
        };
        for (const char* v : pagamentos)
            b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, CM_VAL_PGT, "
                    "CM_BAX_PGT, CM_VAL_CARD, CM_TIP_CARD, CM_NUM_APR, CM_NOS_NUM) VALUES (")
                  + s(v) + QLatin1Char(')'));
        // The flag is set by hand for the card, the planned payment, the slip and the deposit. The
        // loose cash (101 to 104 and 111) is left without it and is expected in the ledger all the
        // same.
        b.Sql(s("UPDATE TAB_PGT_VND SET CM_LAN_FLX = 'S' WHERE CM_COD_PGT IN (105, 106, 108, 110)"));
        // The same flag with 'N' keeps cheque 109 out; the count over 107, 109 and 113 further
        // down proves it.
        b.Sql(s("UPDATE TAB_PGT_VND SET CM_LAN_FLX = 'N' WHERE CM_COD_PGT = 109"));
        // What the posting of a run at once decides row by row: cash of an order with change and a
        // note, cash of a sale the flag keeps out, a credit card with its approval and a note, a
        // posted cheque of one instalment of three, an open slip named by its cheque number, a
        // settled deposit with a note only, cash of no value, a kind written with blanks around
        // it, and payments whose entry is already there (edited, not doubled), one of them loose
        // cash on a day the run's other loose cash has.
        const char* const outros[] = {
            "112, 1, 30, 'DIN', '2014-03-14', '2014-03-14', 50.00, 'N', 100, -1, 'S', 7.50, NULL, NULL, NULL, NULL, 'TROCO DADO', NULL",
            "113, 1, 30, 'DIN', '2014-03-14', '2014-03-14', 20.00, 'S', -1, 55, 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL",
            "114, 1, 20, 'CAR', '2014-03-15', '2014-04-15', 90.00, 'S', -1, -1, 'S', NULL, 'CRÉDITO', 86.40, '4455', NULL, 'VISA', NULL",
            "115, 1, 20, 'CHQ', '2014-03-15', '2014-05-15', 33.33, 'S', -1, -1, 'S', NULL, NULL, NULL, NULL, '000777', NULL, '2/3'",
            "116, 1, 21, 'BLT', '2014-03-16', '2014-04-16', 45.00, 'N', -1, -1, 'S', NULL, NULL, NULL, NULL, '8899', '', NULL",
            "117, 1, 21, 'DEP', '2014-03-16', '2014-03-17', 25.00, 'S', -1, -1, 'S', NULL, NULL, NULL, NULL, NULL, 'TED DO CLIENTE', NULL",
            "118, 1, 30, 'DIN', '2014-03-17', '2014-03-17', NULL, 'S', -1, -1, 'S', NULL, NULL, NULL, NULL, NULL, NULL, NULL",
            "119, 1, 20, ' CHQ ', '2014-03-18', '2014-03-28', 12.00, 'N', -1, -1, 'S', NULL, NULL, NULL, NULL, '000778', NULL, NULL",
            "120, 1, 20, 'DEP', '2014-03-18', '2014-03-19', 61.00, 'S', -1, -1, 'S', NULL, NULL, NULL, NULL, NULL, NULL, NULL",
            "121, 1, 30, 'DIN', '2014-03-10', '2014-03-10', 9.00, 'S', -1, -1, 'S', NULL, NULL, NULL, NULL, NULL, NULL, NULL",
        };
        // This set has a longer column list than the first, and the card's kind comes before its
        // amount here, the other way round from there. A -1 in CM_COD_OS or CM_COD_VND stands for
        // no order or no sale.
        for (const char* v : outros)
            b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, CM_VAL_PGT, "
                    "CM_BAX_PGT, CM_COD_OS, CM_COD_VND, CM_LAN_FLX, CM_TROCO, CM_TIP_CARD, CM_VAL_CARD, CM_NUM_APR, CM_NUM_CHQ, CM_OBS, "
                    "CM_PAR_CEL) VALUES (")
                  + s(v) + QLatin1Char(')'));
        // The entry of payment 120 already exists with 1.00 and the history 'ANTIGO'. The step has
        // to bring it to the payment's 61.00 and blank its history, and must not add a second
        // entry.
        b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_PGT, CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_HISTORICO) "
                "VALUES (9001, 120, 'PAGO', 1.00, NULL, 'ANTIGO')"));
        // Loose cash with its entry already there, on the day of loose cash the run posts at once.
        b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_PGT, CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_HISTORICO) "
                "VALUES (9002, 121, 'PAGO', 9.00, 9.00, 'ANTIGO')"));
    };
    // The two steps are picked by position, so the names are asserted first. If the list is ever
    // reordered, the test stops here and doesn't compare the wrong steps.
    const TPassosMigracao passos = PassosMigracaoFinanc();
    ASSERT_EQ(passos.at(0).sNome, MigraFinanc::kPassoPreparo);
    ASSERT_EQ(passos.at(1).sNome, MigraFinanc::kPassoRecebimentos);

    // Posted with the ledger's indexes on, and with its plain ones off and rebuilt at the end (the
    // road of a large walk): the same rows, every index on again.
    TTesteBanco comIndicesDesligados;
    prepara(comIndicesDesligados);
    {
        // With a threshold of 1 even this handful of payments makes the step switch the indexes
        // off. The object lives only inside the braces, so the second database below is posted
        // with the usual threshold.
        const TMinimoIndices minimo(1);
        const TRodada r = roda(*comIndicesDesligados.dm, {passos.at(0), passos.at(1)});
        ASSERT_TRUE(r.ok) << r.erro.toStdString();
        // The message about the rebuild shows that this run really took the road with the indexes
        // off; without this check both runs could take the same road and the comparison would
        // prove nothing.
        EXPECT_TRUE(r.informados.contains(s("Reconstruindo os índices do financeiro...")));
    }
    // Both the indexes and the list of names must be clear again once the step has ended.
    EXPECT_EQ(indicesDesligados(comIndicesDesligados), 0);

    TTesteBanco passo;
    prepara(passo);
    const TRodada r = roda(*passo.dm, {passos.at(0), passos.at(1)});
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // The counterpart of the check above: with the usual threshold this many payments leave the
    // indexes on.
    EXPECT_FALSE(r.informados.contains(s("Reconstruindo os índices do financeiro...")));

    TTesteBanco sozinhos;
    prepara(sozinhos);
    // The third database gets the preparation alone, then each payment is posted by its own call,
    // which is the reference the step is measured against.
    ASSERT_TRUE(roda(*sozinhos.dm, {passos.at(0)}).ok);
    // The keys are read into a list first, so that no query is open on the payments while the
    // postings write.
    QList<int> chaves;
    {
        QSqlQuery q(sozinhos.dm->DBAUTO());
        ASSERT_TRUE(q.exec(s("SELECT CM_COD_PGT FROM TAB_PGT_VND ORDER BY CM_COD_PGT")));
        while (q.next())
            chaves << q.value(0).toInt();
    }
    // No payment is filtered out here. Those that don't belong in the ledger, such as voucher 107
    // or cheque 109, are turned down by the posting itself, just as in the step.
    for (int k : chaves)
        TFrmQuerys1::De(*sozinhos.dm).LancaRecebimentoMigracao(k);

    // Only the ledger's query is compared, and it carries no generated keys, so the order in which
    // the entries were made doesn't matter.
    const QStringList razao{consultasRetrato().first()};
    EXPECT_EQ(retrato(passo, razao), retrato(sozinhos, razao));
    EXPECT_EQ(retrato(comIndicesDesligados, razao), retrato(sozinhos, razao));
    // The cases the lookups read once decide: each day's bleed account, the customers' category.
    struct TCaso {
        int iPgt;
        int iBanco;
    };
    // Cash goes to the account of the bleed on its day or, failing that, of the next one: 101 and
    // 102 (10 March) to account 2, 103 (11 March) to account 3. Payment 104 has no date and 111
    // comes after the last bleed; both fall to account 1.
    for (const TCaso& c : {TCaso{101, 2}, TCaso{102, 2}, TCaso{103, 3}, TCaso{104, 1}, TCaso{111, 1}})
        EXPECT_EQ(passo.Valor(QStringLiteral("SELECT CM_COD_BCO_CTA FROM TAB_CONTAS WHERE CM_COD_PGT = %1").arg(c.iPgt)).toInt(), c.iBanco)
            << c.iPgt;
    // The entries that come from a payment share one category; two would mean that a second one
    // was created for the customers during the run.
    EXPECT_EQ(passo.Valor(s("SELECT COUNT(DISTINCT CM_COD_CATEG_CTA) FROM TAB_CONTAS WHERE CM_COD_PGT > 0")).toInt(), 1);
    // The card was charged 100.00 and brought in 97.00, and the entry carries the net amount.
    EXPECT_EQ(centavos(passo.Valor(s("SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_COD_PGT = 105"))), 9700);
    // The interest is found through CM_COD_CONTA_PAI, which ties it to the slip's entry; its 1.50
    // is the amount of the older row 202.
    EXPECT_EQ(centavos(passo.Valor(s("SELECT C.CM_VALOR FROM TAB_CONTAS C JOIN TAB_CONTAS P ON P.CM_COD_CONTA = C.CM_COD_CONTA_PAI "
                                     "WHERE P.CM_COD_PGT = 108"))),
              150);
    // A voucher, a cheque with the flag 'N' and cash of sale 55 with the flag 'N' leave no entry.
    EXPECT_EQ(passo.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT IN (107, 109, 113)")).toInt(), 0);
    // The cases of the run posted at once, read back.
    struct TLinha {
        // One column of one payment's entry and the value it must hold.
        int iPgt;
        const char* coluna;
        QVariant esperado; // an amount in cents (CM_VALOR), a text or a code; invalid: null
    };
    // Some figures traced: payment 112 took 50.00 and gave 7.50 change, so 42.50 is posted; 114 is
    // a credit card, means 4, with its net 86.40; 118 has no amount and its entry stays null, not
    // 0; 119 is written ' CHQ ' and still gets the cheque's means 2.
    for (const TLinha& c : {TLinha{112, "CM_VALOR", 4250},
                            TLinha{112, "CM_HISTORICO", s("TROCO DADO")},
                            TLinha{112, "CM_STA_TUS", s("PAGO")},
                            TLinha{114, "CM_COD_MEIO_PGT", 4},
                            TLinha{114, "CM_VALOR", 8640},
                            TLinha{114, "CM_HISTORICO", s("Nº Aprovação 4455 - VISA")},
                            TLinha{115, "CM_PARCELA", s("2/3")},
                            TLinha{115, "CM_HISTORICO", s("Cheque Nº 000777")},
                            TLinha{116, "CM_HISTORICO", s("Boleto Nº 8899")},
                            TLinha{116, "CM_STA_TUS", s("EM ABERTO")},
                            TLinha{116, "CM_DAT_LANC", QVariant()},
                            TLinha{117, "CM_HISTORICO", s("TED DO CLIENTE")},
                            TLinha{117, "CM_COD_MEIO_PGT", 9},
                            TLinha{118, "CM_VALOR", QVariant()},
                            TLinha{119, "CM_COD_MEIO_PGT", 2},
                            TLinha{120, "CM_VALOR", 6100},
                            TLinha{120, "CM_HISTORICO", s("")}}) {
        // A column name can't be bound as a parameter, so it is put into the text of the query;
        // both values come from the table above.
        const QVariant v = passo.Valor(QStringLiteral("SELECT %1 FROM TAB_CONTAS WHERE CM_COD_PGT = %2").arg(QLatin1String(c.coluna)).arg(c.iPgt));
        // The order of the branches matters. A null has to be caught first, as centavos() would
        // turn it into 0, and CM_VALOR has to come before the integer branch, because its expected
        // value is an integer too but counts cents.
        if (!c.esperado.isValid())
            EXPECT_TRUE(v.isNull()) << c.iPgt << " " << c.coluna;
        else if (QLatin1String(c.coluna) == QLatin1String("CM_VALOR"))
            EXPECT_EQ(centavos(v), c.esperado.toInt()) << c.iPgt << " " << c.coluna;
        else if (c.esperado.typeId() == QMetaType::Int)
            EXPECT_EQ(v.toInt(), c.esperado.toInt()) << c.iPgt << " " << c.coluna;
        else
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.iPgt << " " << c.coluna;
    }
    // Payments 120 and 121 came with an entry in place (9001 and 9002) and must still have exactly
    // one each.
    EXPECT_EQ(passo.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = 120")).toInt(), 1);
    EXPECT_EQ(passo.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = 121")).toInt(), 1);
}

// The accounts step posts a run of older rows by one statement, its lookups asked once per
// distinct set of names; the ledger, the codes it made and the marks it leaves are those the move
// of each row by itself gives, row by row and key by key, over every kind of older row: names in
// another case, with blanks around them, null or blank; a padded status; no value or no
// paid value; a payer's name longer than the origin's; an internal move; cheques passed on with
// and without a supplier, one of a supplier payment, one missing; a group met again later.
TEST(MigracaoFinancContas, TheStepsLedgerEqualsEachRowMovedAlone)
{
    // Builds the same older rows in both databases: the accounts, the cheques they pass on and the
    // one supplier payment.
    const auto prepara = [](TTesteBanco& b) {
        carregaFixtura(b);
        // Three spellings of one category, 'ALUGUEL', 'aluguel' and 'ALUGUEL ', appear in rows
        // 301, 302 and 312, the last one far from the first. They show whether the step's
        // once-per-group lookups resolve names as the single move does, also when a group is met
        // again later.
        const char* const contas[] = {
            "301, 'PG', 'ALUGUEL', 'LOJA', 'QUITADO', 100.00, 110.00, '2014-05-09', '2014-05-12', '1/2', 'SEGUNDO ALUGUEL', 2, 0, NULL, 0, 'N', ' ', NULL, '2014-05-20'",
            "302, 'PG', 'aluguel', 'LOJA', 'EM ABERTO', 50.00, NULL, '2014-05-11', NULL, NULL, '', 1, 7, NULL, NULL, NULL, 'NF 9', 15, NULL",
            "303, 'RC', 'DIVERSOS', '', 'QUITADO', NULL, 20.00, '2014-05-12', '2014-05-12', '1/1', NULL, 3, 0, '  ', 0, 'N', NULL, 0, NULL",
            "304, 'RC', 'DIVERSOS', '', 'QUITADO', 30.00, 25.00, '2014-05-13', '2014-05-13', '1/1', 'X', 3, 0, "
            "'CLIENTE COM UM NOME MUITO COMPRIDO QUE PASSA DOS CINQUENTA CARACTERES DO CAMPO', 0, 'N', NULL, NULL, NULL",
            "305, 'PG', NULL, NULL, ' QUITADO ', 40.00, 35.00, '2014-05-14', '2014-05-15', NULL, NULL, NULL, 0, NULL, 0, 'N', NULL, NULL, NULL",
            "306, 'PG', 'NOVA CATEG', 'NOVA DESCR', 'QUITADO', 10.00, 10.00, '2014-05-15', '2014-05-15', '1/1', NULL, 1, 0, NULL, 0, 'S', NULL, NULL, NULL",
            "307, 'PG', 'CAIXA', 'REPASSE', 'QUITADO', 75.50, 75.50, '2014-05-16', NULL, NULL, NULL, 1, 0, NULL, 401, 'S', NULL, NULL, NULL",
            "308, 'PG', 'CHEQUES', 'REPASSE', 'QUITADO', 60.00, 60.00, '2014-05-17', NULL, NULL, NULL, 1, 0, NULL, 402, 'N', NULL, NULL, NULL",
            "309, 'PG', 'CHEQUES', 'REPASSE', 'QUITADO', 45.00, 45.00, '2014-05-18', NULL, NULL, NULL, 1, 7, 'IGNORADO', 403, 'N', NULL, NULL, NULL",
            "310, 'PG', 'CHEQUES', 'REPASSE', 'QUITADO', 5.00, 5.00, '2014-05-19', NULL, NULL, NULL, 1, 0, NULL, 998, 'N', NULL, NULL, NULL",
            "311, 'PG', 'CHEQUES', 'REPASSE', 'QUITADO', 15.00, 15.00, '2014-05-20', NULL, NULL, NULL, 1, 0, 'OFICINA DO ZE', 404, 'N', NULL, NULL, NULL",
            "312, 'PG', 'ALUGUEL ', 'LOJA', 'QUITADO', 100.00, 100.00, '2014-06-10', '2014-06-10', '2/2', NULL, 2, 0, NULL, 0, 'N', NULL, NULL, NULL",
            "313, 'RC', 'DIVERSOS', '', 'EM ABERTO', 12.00, 0, '2014-06-12', NULL, '1/1', NULL, 3, 0, 'CLIENTE X', 0, 'N', NULL, NULL, NULL",
            "314, 'PG', 'ENERGIA', 'CONTA DE LUZ', 'QUITADO', 60.00, NULL, '2014-06-13', '2014-06-13', '3/3', NULL, 1, 0, NULL, 0, 'N', NULL, NULL, NULL",
            "315, 'PG', 'ENERGIA', 'CONTA DE LUZ', 'QUITADO', 60.00, 61.00, '2014-07-13', '2014-07-13', '1/3', NULL, 1, -1, NULL, 0, 'N', NULL, NULL, NULL",
        };
        // The values follow this column list. The amounts come as real value, then paid value, and
        // the dates as due date, then paid date; the expected interest and discount below depend
        // on that order.
        for (const char* v : contas)
            b.Sql(s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_TIP_CTA, CM_DES_CRI, CM_REF_REN, CM_STA_TUS, CM_VAL_REAL, CM_VAL_LAN, "
                    "CM_DAT_VEN, CM_DAT_LAN, CM_PAR_CEL, CM_OBS, CM_COD_BCO, CM_COD_FOR, CM_FOR_NEC, CM_COD_CHQ, CM_MOV_INT, CM_NUM_NF, "
                    "CM_COD_NF, CM_DAT_LMB) VALUES (")
                  + s(v) + QLatin1Char(')'));
        // The cheques that accounts 307, 308, 309 and 311 pass on. Number 403 has no cheque number
        // and 404 no amount. Account 310 names cheque 998, which is left out here on purpose so
        // that its row can't be moved.
        const char* const cheques[] = {
            "401, 1, 20, 'CHQ', '2014-05-01', '2014-06-01', 75.50, 'S', '000901'",
            "402, 1, 20, 'CHQ', '2014-05-02', '2014-06-02', 60.00, 'S', '000902'",
            "403, 1, 20, 'CHQ', '2014-05-03', '2014-06-03', 45.00, 'S', NULL",
            "404, 1, 20, 'CHQ', '2014-05-04', '2014-06-04', NULL, 'S', '000904'",
        };
        for (const char* v : cheques)
            b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, CM_VAL_PGT, "
                    "CM_BAX_PGT, CM_NUM_CHQ) VALUES (")
                  + s(v) + QLatin1Char(')'));
        // This supplier payment uses cheque 402, so the cheque is accounted for there and account
        // 308, which passes it on too, must not be posted.
        b.Sql(s("INSERT INTO TAB_FOR_PGT_FORNEC (CM_COD_FOR_PGT, CM_COD_PGT, CM_VAL_PGT, CM_FORMA, CM_DATA, CM_BOM_PAR, CM_BAX_PGT, "
                "CM_COD_BCO, CM_PAR_CEL) VALUES (901, 402, 60.00, 'CHQ', '2014-05-02', '2014-06-02', 'S', 1, '1/1')"));
    };
    // Both databases run the steps before the accounts the same way.
    TPassosMigracao antes;
    // Stays an empty step when the name isn't found, which the assertion after the loop catches.
    TPassoMigracao contas;
    // Splits the list at the accounts step. The steps after it are dropped, so the comparison
    // shows what this one step writes.
    for (const TPassoMigracao& p : PassosMigracaoFinanc()) {
        if (p.sNome == MigraFinanc::kPassoContas) {
            contas = p;
            break;
        }
        antes.push_back(p);
    }
    // Without this check a renamed step would let the loop run to the end and put the complete
    // list into antes.
    ASSERT_EQ(contas.sNome, MigraFinanc::kPassoContas);

    TTesteBanco passo;
    prepara(passo);
    ASSERT_TRUE(roda(*passo.dm, antes).ok);
    // The step runs in a call of its own, so r.informados holds the messages of this step and no
    // others.
    const TRodada r = roda(*passo.dm, {contas});
    ASSERT_TRUE(r.ok) << r.erro.toStdString();

    TTesteBanco sozinhos;
    prepara(sozinhos);
    ASSERT_TRUE(roda(*sozinhos.dm, antes).ok);
    QList<int> chaves;
    {
        QSqlQuery q(sozinhos.dm->DBAUTO());
        ASSERT_TRUE(q.exec(s("SELECT CM_COD_CTA FROM TAB_CAD_CTA ORDER BY CM_COD_CTA")));
        while (q.next())
            chaves << q.value(0).toInt();
    }
    // The reference run moves the rows in ascending key order. This order counts here, unlike in
    // the receipts test, because the snapshot below includes the generated keys and the codes of
    // new categories, descriptions and origins.
    for (int k : chaves) {
        // The move of a row and its mark share one unit of work, so the mark can't be stored
        // without the entry or the entry without the mark.
        TUnitOfWork u(sozinhos.dm->DBAUTO());
        const MarcasMigracao::TResultadoDoc d = MigraFinanc::MoveContaAntiga(*sozinhos.dm, k);
        // The reason handed back by the move goes into the mark; it is what Deixados() lists for a
        // row that was left, such as the one with the missing cheque.
        MarcasMigracao::Marca(*sozinhos.dm, MigraFinanc::kPassoContas, k, d.sMotivo);
        u.Confirma();
    }

    // Every column of the ledger with its key, and the codes the lookups made, with theirs.
    const QStringList consultas{
        s("SELECT T.*, (SELECT CM_DESCR FROM TAB_CAD_ORIG_DEST_CTA O WHERE O.CM_COD_ORIG_DEST = T.CM_COD_ORIG_DEST) FROM TAB_CONTAS T"),
        s("SELECT * FROM TAB_CATEG_CTA"),
        s("SELECT * FROM TAB_CAD_DESCR_CTA"),
        s("SELECT * FROM TAB_CAD_ORIG_DEST_CTA"),
        s("SELECT CM_PASSO, CM_CHAVE, CM_SITUACAO, CM_MOTIVO FROM TAB_MIGRA_DOC"),
    };
    // SELECT * brings in each column with the keys, so a code drawn in another order shows up as a
    // difference.
    const QStringList obtido = retrato(passo, consultas);
    EXPECT_EQ(obtido, retrato(sozinhos, consultas));
    // Two snapshots without rows would be equal as well, five headings each. More than 40 lines
    // proves that there was something to compare.
    EXPECT_GT(obtido.size(), 40);

    // Read back: what each kind of row became.
    struct TLinha {
        // The account is there for the failure message; the entry itself is looked up by the
        // condition in onde, as the ledger has no column with the older row's key.
        int iCta;
        const char* coluna;
        const char* onde;   // the entry posted for the row, by its cheque or its due date
        QVariant esperado;  // an amount in cents, a code or a text; invalid: null
    };
    // Traced: 301 was paid 110.00 for 100.00, so 10.00 is interest; 305 paid 35.00 for 40.00, a
    // discount of 5.00; 303 has no real value and takes the paid 20.00; 311 passes on a cheque
    // without an amount and gets 0; 314 is settled without a paid value, so its whole 60.00 counts
    // as discount. A blank document number, as in 301, becomes null.
    for (const TLinha& c : {TLinha{301, "CM_JUROS", "CM_DAT_VENC = '2014-05-09'", 1000},
                            TLinha{301, "CM_NUM_DOC", "CM_DAT_VENC = '2014-05-09'", QVariant()},
                            TLinha{302, "CM_TIP_ORIG_DEST", "CM_DAT_VENC = '2014-05-11'", s("FORNECEDOR")},
                            TLinha{302, "CM_VALOR_LAN", "CM_DAT_VENC = '2014-05-11'", QVariant()},
                            TLinha{302, "CM_COD_NF", "CM_DAT_VENC = '2014-05-11'", 15},
                            TLinha{303, "CM_VALOR", "CM_DAT_VENC = '2014-05-12'", 2000},
                            TLinha{303, "CM_COD_TIP_CTA", "CM_DAT_VENC = '2014-05-12'", 1},
                            TLinha{305, "CM_DESCONTOS", "CM_DAT_VENC = '2014-05-14'", 500},
                            TLinha{305, "CM_STA_TUS", "CM_DAT_VENC = '2014-05-14'", s("PAGO")},
                            TLinha{307, "CM_TIP_ORIG_DEST", "CM_COD_CHQ = 401", s("OUTRO")},
                            TLinha{307, "CM_NUM_DOC", "CM_COD_CHQ = 401", s("000901")},
                            TLinha{307, "CM_COD_FOR", "CM_COD_CHQ = 401", QVariant()},
                            TLinha{309, "CM_COD_FOR", "CM_COD_CHQ = 403", 7},
                            TLinha{309, "CM_NUM_DOC", "CM_COD_CHQ = 403", QVariant()},
                            TLinha{311, "CM_VALOR", "CM_COD_CHQ = 404", 0},
                            TLinha{314, "CM_DESCONTOS", "CM_DAT_VENC = '2014-06-13'", 6000},
                            TLinha{315, "CM_COD_FOR", "CM_DAT_VENC = '2014-07-13'", -1}}) {
        // The condition is SQL text from the table above and must match one entry; that is why the
        // rows have due dates or cheques that don't repeat.
        const QVariant v = passo.Valor(QStringLiteral("SELECT %1 FROM TAB_CONTAS WHERE %2").arg(QLatin1String(c.coluna), QLatin1String(c.onde)));
        // Null is checked first, then the four amount columns in cents, and only then plain
        // integers, since an expected amount is an integer as well.
        if (!c.esperado.isValid())
            EXPECT_TRUE(v.isNull()) << c.iCta << " " << c.coluna;
        else if (QStringList{s("CM_VALOR"), s("CM_VALOR_LAN"), s("CM_JUROS"), s("CM_DESCONTOS")}.contains(QLatin1String(c.coluna)))
            EXPECT_EQ(centavos(v), c.esperado.toInt()) << c.iCta << " " << c.coluna;
        else if (c.esperado.typeId() == QMetaType::Int)
            EXPECT_EQ(v.toInt(), c.esperado.toInt()) << c.iCta << " " << c.coluna;
        else
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.iCta << " " << c.coluna;
    }
    // Account 308 is left out because of its cheque 402 and account 306 because it is an internal
    // move. Account 307 is marked internal too, but it passes on cheque 401 and is posted, as the
    // cases above show.
    EXPECT_EQ(passo.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CHQ = 402 OR CM_DAT_VENC = '2014-05-15'")).toInt(), 0);
    // The older name is cut to the 50 characters of the origin's field: the result ends in "DOS
    // C", the C being the first letter of "CINQUENTA".
    EXPECT_EQ(passo.Valor(s("SELECT O.CM_DESCR FROM TAB_CONTAS T JOIN TAB_CAD_ORIG_DEST_CTA O ON O.CM_COD_ORIG_DEST = T.CM_COD_ORIG_DEST "
                            "WHERE T.CM_DAT_VENC = '2014-05-13'"))
                  .toString(),
              s("CLIENTE COM UM NOME MUITO COMPRIDO QUE PASSA DOS C"));
    // Row 8 comes from the fixture and row 310 from this test. They are listed by number, not as
    // text, where "310" would come before "8". The extra parentheses keep the macro from splitting
    // the list at its comma.
    EXPECT_EQ(MarcasMigracao::Deixados(*passo.dm, MigraFinanc::kPassoContas),
              (QStringList{s("8: cheque 99 não encontrado"), s("310: cheque 998 não encontrado")}));
    // The user is told of the row left as well, with the step's name in front, its key and the
    // reason.
    EXPECT_TRUE(r.informados.contains(s("Migrando Contas Pagar/Receber documento deixado como estava - 310: cheque 998 não encontrado")))
        << r.informados.join(QLatin1Char('\n')).toStdString();
}

// The cash step moves a run of days with its lookups read at once; what it writes (transfers,
// change rows, the payments that take their change in and their entries, the days' change funds,
// the marks) is what moving each day by itself gives, over: an older supply row naming its
// account, two bleeds at one moment past the balance, change into a payment and change of the
// whole payment, a surplus written with blanks, a closing below the balance, an open day, a
// missing register, change with no cash payment (its day's adjustment supplies the fund) and a
// closing change transfer already there; and, in a second run, an invoice's change given on two
// days, which the step moves day by day.
TEST(MigracaoFinancCaixa, TheStepsCashDaysEqualEachDayMovedAlone)
{
    // The flag adds an invoice whose change is spread over two days, the case in which days can't
    // be moved together.
    const auto prepara = [](TTesteBanco& b, bool bTrocoEmDoisDias) {
        carregaFixtura(b);
        // Day 4 traced: it opens with 10.00 and is supplied with 40.00, so 50.00 is there for two
        // bleeds of 30.00 at 09:00. The first takes 30.00 and the second the 20.00 left. The
        // bleeds are inserted with key 43 before 42, so their order can't come from the insertion
        // by chance.
        const char* const sqls[] = {
            "INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_TIP_CTA, CM_DES_CRI, CM_REF_REN, CM_STA_TUS, CM_VAL_REAL, CM_VAL_LAN, CM_DAT_VEN, "
            "CM_DAT_LAN, CM_COD_BCO, CM_COD_CHQ, CM_MOV_INT) VALUES (320, 'PG', 'CAIXA', 'SUPRIMENTO DE CAIXA', 'QUITADO', 40.00, 40.00, "
            "'2014-03-13', '2014-03-13', 4, 0, 'S')",
            "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT, "
            "CM_COD_OS, CM_COD_VND) VALUES (501, 1, 40, 'DIN', '2014-03-13', '2014-03-13', 20.00, 'S', -1, -1)",
            "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT, "
            "CM_COD_OS, CM_COD_VND) VALUES (502, 1, 41, 'DIN', '2014-03-14', '2014-03-14', 8.00, 'S', -1, -1)",
            "INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_COD_FATURA, CM_TIP_PGT, CM_DAT_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT, "
            "CM_COD_OS, CM_COD_VND, CM_VAL_CARD) VALUES (503, 1, 43, 'CAR', '2014-03-16', '2014-04-16', 30.00, 'S', -1, -1, 29.00)",
            "INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_VALOR, CM_DATA, CM_COD_CXA) VALUES (40, 40, 3.00, '2014-03-13', 11)",
            "INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_VALOR, CM_DATA, CM_COD_CXA) VALUES (41, 41, 8.00, '2014-03-14', 11)",
            "INSERT INTO TAB_TROCO (CM_COD_TROCO, CM_COD_FATURA, CM_VALOR, CM_DATA, CM_COD_CXA) VALUES (43, 43, 4.00, '2014-03-16', 11)",
            "INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DATA_FECHA, CM_DIN_ABRE, CM_DIN_FECHA, "
            "CM_DIN_SUPRI_FECHA) VALUES (4, 11, '2014-03-13', 'FECHADO', '2014-03-13 18:00:00', 10.00, 5.00, 0)",
            "INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DATA_FECHA, CM_DIN_ABRE, CM_DIN_FECHA, "
            "CM_DIN_SUPRI_FECHA) VALUES (5, 11, '2014-03-14', 'ABERTO', NULL, 0, 0, 0)",
            "INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DATA_FECHA, CM_DIN_ABRE, CM_DIN_FECHA, "
            "CM_DIN_SUPRI_FECHA) VALUES (6, 99, '2014-03-15', 'FECHADO', '2014-03-15 18:00:00', 0, 0, 0)",
            "INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DATA_FECHA, CM_DIN_ABRE, CM_DIN_FECHA, "
            "CM_DIN_SUPRI_FECHA) VALUES (7, 11, '2014-03-16', 'FECHADO', '2014-03-16 18:00:00', 100.00, 50.00, 0)",
            "INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DATA_FECHA, CM_DIN_ABRE, CM_DIN_FECHA, "
            "CM_DIN_SUPRI_FECHA) VALUES (8, 11, '2014-03-17', 'FECHADO', '2014-03-17 18:00:00', 0, 0, 0)",
            "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, CM_COD_FATURA, CM_OBS) "
            "VALUES (41, 11, 4, '2014-03-13 08:00:00', 'REF', 40.00, -1, '')",
            "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, CM_COD_FATURA, CM_OBS) "
            "VALUES (43, 11, 4, '2014-03-13 09:00:00', 'SDIN', 30.00, -1, '')",
            "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, CM_COD_FATURA, CM_OBS) "
            "VALUES (42, 11, 4, '2014-03-13 09:00:00', 'SDIN', 30.00, -1, '')",
            "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, CM_COD_FATURA, CM_OBS) "
            "VALUES (44, 11, 4, '2014-03-13 10:00:00', 'DTR', 3.00, 40, '')",
            "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, CM_COD_FATURA, CM_OBS) "
            "VALUES (51, 11, 5, '2014-03-14 08:00:00', 'REF', 3.00, -1, ' SOBRA DE CAIXA ')",
            "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, CM_COD_FATURA, CM_OBS) "
            "VALUES (52, 11, 5, '2014-03-14 09:00:00', 'DTR', 8.00, 41, '')",
            "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, CM_COD_FATURA, CM_OBS) "
            "VALUES (53, 11, 5, '2014-03-14 10:00:00', 'DTR', 1.00, 42, '')",
            "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, CM_COD_FATURA, CM_OBS) "
            "VALUES (61, 99, 6, '2014-03-15 09:00:00', 'REF', 5.00, -1, '')",
            "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, CM_COD_FATURA, CM_OBS) "
            "VALUES (71, 11, 7, '2014-03-16 09:00:00', 'SDIN', 120.00, -1, '')",
            "INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, CM_COD_FATURA, CM_OBS) "
            "VALUES (72, 11, 7, '2014-03-16 10:00:00', 'DTR', 4.00, 43, '')",
            "INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_VAL_TRANSF, CM_DAT_CAD, CM_COD_CXA, CM_COD_DIA_CXA, CM_COD_BCO_ORIG, CM_COD_BCO_DEST, "
            "CM_TIP_TRANSF, CM_FECHAMENTO_CXA, CM_HISTORICO) VALUES (950, 9.00, '2014-03-17', 11, 8, 1, -1, 'TRC', 'S', 'ANTIGA')",
        };
        for (const char* sql : sqls)
            b.Sql(s(sql));
        // Invoice 43 already has change of 4.00 on day 7 (movement 72); movement 91 gives it
        // change again on the new day 9.
        if (bTrocoEmDoisDias) {
            b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DATA_FECHA, CM_DIN_ABRE, CM_DIN_FECHA, "
                    "CM_DIN_SUPRI_FECHA) VALUES (9, 11, '2014-03-18', 'FECHADO', '2014-03-18 18:00:00', 0, 0, 0)"));
            b.Sql(s("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, CM_VALOR, CM_COD_FATURA, "
                    "CM_OBS) VALUES (91, 11, 9, '2014-03-18 10:00:00', 'DTR', 4.00, 43, '')"));
        }
    };
    TPassosMigracao antes;
    TPassoMigracao caixa;
    // There is no break here, unlike in the accounts test: each step other than the cash one goes
    // into antes and runs before it, so the cash days find the payments and accounts already
    // posted.
    for (const TPassoMigracao& p : PassosMigracaoFinanc()) {
        if (p.sNome == MigraFinanc::kPassoCaixa)
            caixa = p;
        else
            antes.push_back(p);
    }
    // An unknown name would leave caixa empty and the test would compare two databases without any
    // cash day moved.
    ASSERT_EQ(caixa.sNome, MigraFinanc::kPassoCaixa);
    // The transfers are listed column by column without their own key, while the ledger, the
    // change rows and the days are compared with theirs.
    const QStringList consultas{
        s("SELECT T.*, (SELECT CM_DESCR FROM TAB_CAD_ORIG_DEST_CTA O WHERE O.CM_COD_ORIG_DEST = T.CM_COD_ORIG_DEST) FROM TAB_CONTAS T"),
        s("SELECT CM_VAL_TRANSF, CM_DAT_CAD, CM_DAT_DEBITO, CM_DAT_CRED, CM_COD_BCO_ORIG, CM_COD_BCO_DEST, CM_TIP_TRANSF, CM_TEM_TAXA, "
          "CM_VAL_TAXA, CM_COD_CONTA_TAXA, CM_HISTORICO, CM_COD_CXA, CM_COD_DIA_CXA, CM_FECHAMENTO_CXA, CM_COD_FATURA FROM TAB_TRANSF"),
        s("SELECT * FROM TAB_TROCO_DIN"),
        s("SELECT * FROM TAB_DIA_CXA"),
        s("SELECT CM_COD_PGT, CM_TROCO, CM_LAN_FLX FROM TAB_PGT_VND"),
        s("SELECT CM_PASSO, CM_CHAVE, CM_SITUACAO, CM_MOTIVO FROM TAB_MIGRA_DOC"),
    };
    // Both passes build their databases afresh, so the second one doesn't start from days already
    // moved.
    for (const bool bTrocoEmDoisDias : {false, true}) {
        // Names the pass in the message of any assertion that fails inside the loop.
        SCOPED_TRACE(bTrocoEmDoisDias ? "an invoice's change on two days" : "every day at once");
        TTesteBanco passo;
        prepara(passo, bTrocoEmDoisDias);
        ASSERT_TRUE(roda(*passo.dm, antes).ok);
        const TRodada r = roda(*passo.dm, {caixa});
        ASSERT_TRUE(r.ok) << r.erro.toStdString();

        TTesteBanco sozinhos;
        prepara(sozinhos, bTrocoEmDoisDias);
        ASSERT_TRUE(roda(*sozinhos.dm, antes).ok);
        QList<int> chaves;
        {
            QSqlQuery q(sozinhos.dm->DBAUTO());
            ASSERT_TRUE(q.exec(s("SELECT CM_COD_DIA_CXA FROM TAB_DIA_CXA ORDER BY CM_COD_DIA_CXA")));
            while (q.next())
                chaves << q.value(0).toInt();
        }
        // Each day is moved and marked in its own unit of work, in key order, as a run that treats
        // the days one by one would do.
        for (int k : chaves) {
            TUnitOfWork u(sozinhos.dm->DBAUTO());
            const MarcasMigracao::TResultadoDoc d = MigraFinanc::MoveDiaCaixa(*sozinhos.dm, k);
            MarcasMigracao::Marca(*sozinhos.dm, MigraFinanc::kPassoCaixa, k, d.sMotivo);
            u.Confirma();
        }
        const QStringList obtido = retrato(passo, consultas);
        // The comparison covers what the days wrote; the cases after it make sure that the shared
        // result is also the right one.
        EXPECT_EQ(obtido, retrato(sozinhos, consultas));

        struct TCaso {
            const char* nome;
            const char* sql;
            QVariant esperado; // a count, or an amount in cents
        };
        // Traced: payment 501 took 20.00 and gave 3.00 back, so its entry falls to 17.00; payment
        // 502 gave back its whole 8.00, so a cash change row of 8.00 is kept. The surplus of 3.00
        // makes two transfers off any day (-1), one out and one back. Transfer 950, a closing
        // change transfer of day 8 from before, must be gone.
        for (const TCaso& c : {TCaso{"the older supply row's account", "SELECT COUNT(*) FROM TAB_TRANSF WHERE CM_COD_DIA_CXA = 4 AND "
                                                                         "CM_TIP_TRANSF = 'SUP' AND CM_COD_BCO_ORIG = 4 AND CM_VAL_TRANSF = 40", 1},
                               TCaso{"the second bleed takes what was left", "SELECT LIST(CM_VAL_TRANSF, ' ') FROM (SELECT CM_VAL_TRANSF FROM TAB_TRANSF "
                                                                             "WHERE CM_COD_DIA_CXA = 4 AND CM_TIP_TRANSF = 'SGR' ORDER BY CM_COD_TRANSF)",
                                     s("30.00 20.00")},
                               TCaso{"change into the payment", "SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_COD_PGT = 501", 1700},
                               TCaso{"change of the whole payment", "SELECT CM_VAL_TROCO FROM TAB_TROCO_DIN WHERE CM_COD_FATURA = 41", 800},
                               TCaso{"a surplus with blanks", "SELECT COUNT(*) FROM TAB_TRANSF WHERE CM_COD_CXA = 11 AND CM_COD_DIA_CXA = -1 AND "
                                                              "CM_VAL_TRANSF = 3", 2},
                               TCaso{"the missing register's day is left", "SELECT COUNT(*) FROM TAB_TRANSF WHERE CM_COD_DIA_CXA = 6", 0},
                               TCaso{"the closing change transfer already there is gone", "SELECT COUNT(*) FROM TAB_TRANSF WHERE CM_COD_TRANSF = 950", 0}}) {
            // LIST returns the amounts as one text, "30.00 20.00", which checks both the amounts
            // and their order.
            const QVariant v = passo.Valor(s(c.sql));
            // The way of comparing follows from the expected type and from how the query begins. A
            // count has to start with "SELECT COUNT", or its number would be compared with cents.
            if (c.esperado.typeId() == QMetaType::QString)
                EXPECT_EQ(v.toString(), c.esperado.toString()) << c.nome;
            else if (QString::fromLatin1(c.sql).startsWith(QLatin1String("SELECT COUNT")))
                EXPECT_EQ(v.toInt(), c.esperado.toInt()) << c.nome;
            else
                EXPECT_EQ(centavos(v), c.esperado.toLongLong()) << c.nome;
        }
        // Day 6 belongs to register 99, which doesn't exist. The open day 5 isn't listed, so an
        // open day is not a reason to leave one behind.
        EXPECT_EQ(MarcasMigracao::Deixados(*passo.dm, MigraFinanc::kPassoCaixa), QStringList{s("6: caixa 99 não encontrado")});
        EXPECT_TRUE(r.informados.contains(s("Sangrias e Suprimentos documento deixado como estava - 6: caixa 99 não encontrado")))
            << r.informados.join(QLatin1Char('\n')).toStdString();
    }
}

// Runs the finance steps over the bare fixture and checks one figure for each posting rule, so a
// failure names the rule that changed. These are fixed amounts, which hold even if the step and
// the single postings were to go wrong in the same way.
TEST_F(MigracaoFinanc, FinanceFiguresInCents)
{
    const TRodada r = roda(*b.dm, PassosMigracaoFinanc());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    struct TCaso {
        const char* nome;
        const char* sql;
        QVariant esperado; // an amount in cents, or a text, or a count
    };
    // Some figures belong together. On day 1 the bleeds take 80.00 and then the 40.00 left; at
    // closing 150.00 is kept as the change fund, of which a transfer brings 143.00 and the balance
    // covers 7.00. On day 2 the balance is 50.00, so a bleed of 80.00 gives 50.00 and the next one
    // writes no transfer.
    const QList<TCaso> casos{
        {"settled payable paid 110.00 of 100.00: interest", "SELECT CM_JUROS FROM TAB_CONTAS WHERE CM_HISTORICO = 'ALUGUEL MARCO'", 1000},
        {"… and no discount", "SELECT CM_DESCONTOS FROM TAB_CONTAS WHERE CM_HISTORICO = 'ALUGUEL MARCO'", 0},
        {"settled payable paid 90.00: discount", "SELECT CM_DESCONTOS FROM TAB_CONTAS WHERE CM_DAT_VENC = '2014-04-10' AND CM_COD_TIP_CTA = 3", 1000},
        {"payable's value is the real value", "SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_HISTORICO = 'ALUGUEL MARCO'", 10000},
        {"receivable is income at the paid value", "SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_COD_TIP_CTA = 1 AND CM_DAT_VENC = '2014-03-15'", 5500},
        {"receivable gets no interest", "SELECT CM_JUROS FROM TAB_CONTAS WHERE CM_COD_TIP_CTA = 1 AND CM_DAT_VENC = '2014-03-15'", 0},
        {"open payable has no paid value", "SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_STA_TUS = 'EM ABERTO' AND CM_VALOR_LAN IS NULL AND CM_COD_FOR = 7", 1},
        {"supplier payable names the supplier", "SELECT CM_TIP_ORIG_DEST FROM TAB_CONTAS WHERE CM_COD_FOR = 7 AND CM_COD_NF = 15", s("FORNECEDOR")},
        {"internal moves are not posted", "SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_HISTORICO IS NULL AND CM_VALOR = 80 AND CM_COD_TIP_CTA = 1", 0},
        {"a payable without names files under NAO INFORMADA",
         "SELECT COUNT(*) FROM TAB_CONTAS T JOIN TAB_CATEG_CTA C ON C.CM_COD_CATEG_CTA = T.CM_COD_CATEG_CTA WHERE C.CM_CATEG_CTA = 'NAO INFORMADA' AND T.CM_VALOR = 12.34", 1},
        {"passed-on cheque: paid kind-3 entry on its good-for date",
         "SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CHQ = 2 AND CM_DAT_VENC = '2014-04-01' AND CM_COD_TIP_CTA = 3 AND CM_COD_MEIO_PGT = 2 AND CM_NUM_DOC = '000123' AND CM_VALOR = 80", 1},
        {"cheque of a supplier payment is not posted again", "SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CHQ = 3", 0},
        {"voucher history", "SELECT CM_HISTORICO FROM TAB_CONTAS WHERE CM_COD_VALE = 1", s("Espécie: DINHEIRO Pago por: JOAO")},
        {"voucher with a payer only begins with a space", "SELECT CM_HISTORICO FROM TAB_CONTAS WHERE CM_COD_VALE = 2", s(" Pago por: MARIA")},
        {"voucher amount", "SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_COD_VALE = 2", 3550},
        {"staff payment entry", "SELECT CM_VALOR FROM TAB_CONTAS WHERE CM_COD_PGT_FUN = 1 AND CM_COD_TIP_CTA = 4", 90000},
        {"staff payment's total", "SELECT CM_TOT_PGT FROM TAB_PGT_FUN WHERE CM_COD_PGT = 1", 90000},
        {"staff payment's text", "SELECT CM_DES_PGT FROM TAB_PGT_FUN WHERE CM_COD_PGT = 1", s("PAGAMENTO DE SALARIO")},
        {"cash difference", "SELECT CM_HISTORICO FROM TAB_CONTAS WHERE CM_COD_CXA = 11 AND CM_COD_MEIO_PGT = 1 AND CM_VALOR = 3.5", s("Caixa:CAIXA BALCAO Data:10/03/2014")},
        {"change below the cash payment goes into it", "SELECT CM_TROCO FROM TAB_PGT_VND WHERE CM_COD_PGT = 1", 500},
        {"… and leaves no cash change row", "SELECT COUNT(*) FROM TAB_TROCO_DIN WHERE CM_COD_FATURA = 10", 0},
        {"change of the whole payment is a cash change row", "SELECT CM_VAL_TROCO FROM TAB_TROCO_DIN WHERE CM_COD_FATURA = 12", 5000},
        {"supply from the account of the older row", "SELECT COUNT(*) FROM TAB_TRANSF WHERE CM_TIP_TRANSF = 'SUP' AND CM_VAL_TRANSF = 20 AND CM_COD_BCO_ORIG = 3", 1},
        {"bleed of 80.00 into the older row's account", "SELECT COUNT(*) FROM TAB_TRANSF WHERE CM_TIP_TRANSF = 'SGR' AND CM_VAL_TRANSF = 80 AND CM_COD_DIA_CXA = 1 AND CM_COD_BCO_DEST = 2", 1},
        {"second bleed takes the 40.00 left", "SELECT COUNT(*) FROM TAB_TRANSF WHERE CM_TIP_TRANSF = 'SGR' AND CM_VAL_TRANSF = 40 AND CM_COD_DIA_CXA = 1", 1},
        {"balance 50.00, bleed of 80.00 takes 50.00 and the next nothing", "SELECT LIST(CM_VAL_TRANSF) FROM TAB_TRANSF WHERE CM_TIP_TRANSF = 'SGR' AND CM_COD_DIA_CXA = 2", s("50.00")},
        {"closing supply less the balance", "SELECT CM_VAL_TRANSF FROM TAB_TRANSF WHERE CM_FECHAMENTO_CXA = 'S' AND CM_TIP_TRANSF = 'SUP' AND CM_COD_DIA_CXA = 1", 14300},
        {"closing cash kept as the change fund", "SELECT CM_DIN_SUPRI_FECHA FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = 1", 15000},
        {"a day closed with 0 keeps its change fund", "SELECT CM_DIN_SUPRI_FECHA FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = 2", 1234},
        {"surplus bled and supplied back, off any day", "SELECT COUNT(*) FROM TAB_TRANSF WHERE CM_VAL_TRANSF = 7 AND CM_COD_DIA_CXA = -1", 2},
        {"automatic register's supply is not posted", "SELECT COUNT(*) FROM TAB_TRANSF WHERE CM_COD_CXA = 12", 0},
        {"payments without a flag get N", "SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_LAN_FLX IS NULL", 0},
        {"the categories the steps need", "SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE (CM_CATEG_CTA = 'SALARIO' AND CM_COD_TIP_CTA = 4) OR (CM_CATEG_CTA = 'CAIXA' AND CM_COD_TIP_CTA = 3)", 2},
    };
    // Expected texts are compared as text, queries that begin with "SELECT COUNT" as plain numbers
    // and the rest as cents; a new case has to fit one of these three forms.
    for (const TCaso& c : casos) {
        const QVariant v = b.Valor(s(c.sql));
        if (c.esperado.typeId() == QMetaType::QString)
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.nome;
        else if (QString::fromLatin1(c.sql).startsWith(QLatin1String("SELECT COUNT")))
            EXPECT_EQ(v.toInt(), c.esperado.toInt()) << c.nome;
        else
            EXPECT_EQ(centavos(v), c.esperado.toLongLong()) << c.nome;
    }
}

// The bar's maximum must be the number of older rows walked, and the last position must reach it.
// Rows that end up without an entry, such as a voucher payment, still count, or the bar would stop
// short of its end.
TEST_F(MigracaoFinanc, ProgressMaximaAreTheRowsWalked)
{
    const TRodada r = roda(*b.dm, PassosMigracaoFinanc());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // The categories step walks distinct groups of names and kind, not rows, and leaves out
    // internal moves; a null CM_MOV_INT counts as not internal. The counts can be taken after the
    // run because the steps don't remove the older rows.
    const QList<QPair<QString, const char*>> passos{
        {MigraFinanc::kPassoRecebimentos, "SELECT COUNT(*) FROM TAB_PGT_VND"},
        {MigraFinanc::kPassoVales, "SELECT COUNT(*) FROM TAB_CAD_VAL"},
        {MigraFinanc::kPassoContas, "SELECT COUNT(*) FROM TAB_CAD_CTA"},
        {MigraFinanc::kPassoAjustesCaixa, "SELECT COUNT(*) FROM TAB_CTR_PGT_DIF"},
        {MigraFinanc::kPassoCaixa, "SELECT COUNT(*) FROM TAB_DIA_CXA"},
        {MigraFinanc::kPassoCategorias, "SELECT COUNT(*) FROM (SELECT DISTINCT CM_DES_CRI, CM_REF_REN, CM_TIP_CTA FROM TAB_CAD_CTA "
                                        "WHERE COALESCE(CM_MOV_INT, 'N') <> 'S')"},
    };
    for (const auto& [passo, sql] : passos) {
        const int linhas = b.Valor(s(sql)).toInt();
        // A step that reported nothing gives 0 in both halves, so an empty table would pass the
        // two checks below without testing anything.
        EXPECT_GT(linhas, 0) << passo.toStdString();
        EXPECT_EQ(r.maximoEFeitos.value(passo).first, linhas) << passo.toStdString();
        EXPECT_EQ(r.maximoEFeitos.value(passo).second, linhas) << passo.toStdString();
    }
}

// A row that refers to something missing must not stop the migration. The run succeeds, the row is
// marked with its reason, and the same text reaches the user.
TEST_F(MigracaoFinanc, BrokenRowsAreLeftAndListed)
{
    const TRodada r = roda(*b.dm, todos());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    struct TCaso {
        QString passo;
        QString lista;
    };
    // The key of the older row comes first, then the reason: row 8 names cheque 99, row 2 the cash
    // day 999 and link 3 vehicle 77, none of which exists.
    const QList<TCaso> casos{
        {MigraFinanc::kPassoContas, s("8: cheque 99 não encontrado")},
        {MigraFinanc::kPassoAjustesCaixa, s("2: dia de caixa 999 não encontrado")},
        {MigraVeiculos::kPassoAplicacoes, s("3: veículo 77 não encontrado")},
    };
    for (const TCaso& c : casos) {
        EXPECT_EQ(MarcasMigracao::Deixados(*b.dm, c.passo), QStringList{c.lista}) << c.passo.toStdString();
        EXPECT_TRUE(r.informados.join(QLatin1Char('\n')).contains(c.lista)) << c.lista.toStdString();
    }
    EXPECT_TRUE(r.informados.join(QLatin1Char('\n')).contains(s("documento deixado como estava - 4: OS 999 não encontrada")));
    // A warning is something else than a row left: document 2 is migrated although its
    // transmission code "XYZ" isn't known.
    EXPECT_TRUE(r.informados.join(QLatin1Char('\n')).contains(s("documento 2 migrado com aviso: câmbio desconhecido \"XYZ\"")));
    // The broken cheque's row and the orphan line stay as they were, with nothing posted from them.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CHQ = 99")).toInt(), 0);
    // The orphan service line gets no commission, not even one with 0.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_COD_PK = 4 AND CM_TIPO = 'SERV'")).toInt(), 0);
    // The older table still has its ten rows, so the migration reads it and takes nothing away.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_CTA")).toInt(), 10);
}

// The run stopped by a refused statement in the middle of a step, then started again, gives what
// one clean run gives, row by row; and a run on a migrated database writes nothing.
// A process killed in the middle of the receipts walk leaves the ledger's plain indexes off, as
// listed in the switch's own transaction: the step stays pending on a database whose payments are
// all posted, and its next run switches them on (one dropped since is only struck off the list).
TEST(MigracaoFinancReinicio, IndexesACrashLeftOffAreSwitchedOnByTheStepsNextRun)
{
    // The test builds by hand the state a killed process would leave, on a database whose payments
    // have all been posted.
    TTesteBanco b;
    carregaFixtura(b);
    ASSERT_TRUE(roda(*b.dm, todos()).ok);
    const TPassosMigracao passos = PassosMigracaoFinanc();
    const TPassoMigracao& recebimentos = passos.at(1);
    ASSERT_EQ(recebimentos.sNome, MigraFinanc::kPassoRecebimentos);
    // Shows that the step has nothing to do before the indexes are touched, so that the change
    // seen below can only come from them.
    ASSERT_FALSE(recebimentos.precisa(*b.dm));

    {
        // The names and the switching go into one transaction, as the step itself does it. ALTER
        // INDEX takes effect when the transaction is committed.
        TUnitOfWork u(b.dm->DBAUTO());
        // Three names are listed, but only the first two indexes are switched off. No index is
        // called TAB_CONTAS_SUMIU_IDX; it plays the one that was dropped in the meantime.
        for (const char* n : {"TAB_CONTAS_IDX3", "TAB_CONTAS_DAT_VENC_IDX", "TAB_CONTAS_SUMIU_IDX"})
            ExecutaComando(b.dm->DBAUTO(), s("INSERT INTO TAB_MIGRA_INDICE (CM_INDICE, CM_TABELA) VALUES (?, 'TAB_CONTAS')"), {s(n)});
        ExecutaComando(b.dm->DBAUTO(), s("ALTER INDEX TAB_CONTAS_IDX3 INACTIVE"));
        ExecutaComando(b.dm->DBAUTO(), s("ALTER INDEX TAB_CONTAS_DAT_VENC_IDX INACTIVE"));
        u.Confirma();
    }
    // Two indexes off plus three names listed.
    ASSERT_EQ(indicesDesligados(b), 5);
    // No payment is waiting, so it is the list of names that makes the step needed again.
    EXPECT_TRUE(recebimentos.precisa(*b.dm));
    const TRodada r = roda(*b.dm, {recebimentos});
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // Zero means that the two indexes are on again and that the list is empty, including the name
    // for which no index exists.
    EXPECT_EQ(indicesDesligados(b), 0);
    EXPECT_FALSE(recebimentos.precisa(*b.dm));
}

TEST(MigracaoFinancReinicio, CrashThenRerunEqualsOneCleanRun)
{
    // Every receipts walk with the ledger's plain indexes off: a failed one switches them on.
    const TMinimoIndices minimo(1);
    // The clean database serves twice: its snapshot is what each interrupted run has to reach, and
    // at the end it is the migrated database on which a further run must write nothing.
    TTesteBanco limpo;
    carregaFixtura(limpo);
    ASSERT_TRUE(roda(*limpo.dm, todos()).ok);
    // The snapshot has no generated keys, because an interrupted run may use up numbers that a
    // clean run gives to other rows.
    const QStringList esperado = retrato(limpo);

    struct TFalha {
        const char* nome;
        // A trigger that raises an exception for one chosen key. The rows before that key go
        // through, so the step breaks off with part of its work done.
        const char* gatilho; // the fault: a statement the engine refuses in the middle of a step
    };
    // Each entry stops another step, or another point of the same one: "cash days" refuses a
    // transfer of day 2, while "cash day closing" refuses the update of day 1 itself. A step added
    // to the migration needs an entry here to be tested for restarting.
    const QList<TFalha> falhas{
        {"receipts", "CREATE TRIGGER FALHA_TESTE FOR TAB_CONTAS BEFORE INSERT AS BEGIN IF (NEW.CM_COD_PGT = 4) THEN EXCEPTION FALHA_TESTE; END"},
        {"vouchers", "CREATE TRIGGER FALHA_TESTE FOR TAB_CONTAS BEFORE INSERT AS BEGIN IF (NEW.CM_COD_VALE = 2) THEN EXCEPTION FALHA_TESTE; END"},
        {"older accounts", "CREATE TRIGGER FALHA_TESTE FOR TAB_CONTAS BEFORE INSERT AS BEGIN IF (NEW.CM_COD_CHQ = 2) THEN EXCEPTION FALHA_TESTE; END"},
        {"cash days", "CREATE TRIGGER FALHA_TESTE FOR TAB_TRANSF BEFORE INSERT AS BEGIN IF (NEW.CM_COD_DIA_CXA = 2) THEN EXCEPTION FALHA_TESTE; END"},
        {"cash day closing", "CREATE TRIGGER FALHA_TESTE FOR TAB_DIA_CXA BEFORE UPDATE AS BEGIN IF (NEW.CM_COD_DIA_CXA = 1) THEN EXCEPTION FALHA_TESTE; END"},
        {"commissions", "CREATE TRIGGER FALHA_TESTE FOR TAB_COMISSOES BEFORE INSERT AS BEGIN IF (NEW.CM_TIPO = 'VPRO' AND NEW.CM_COD_PK = 3) THEN EXCEPTION FALHA_TESTE; END"},
        {"vehicles", "CREATE TRIGGER FALHA_TESTE FOR TAB_CTR_CLI_VEC BEFORE UPDATE AS BEGIN IF (NEW.CM_COD_CTR = 4) THEN EXCEPTION FALHA_TESTE; END"},
        {"budgets", "CREATE TRIGGER FALHA_TESTE FOR TAB_CAD_OS BEFORE UPDATE AS BEGIN IF (NEW.CM_COD_OS = 200) THEN EXCEPTION FALHA_TESTE; END"},
    };
    for (const TFalha& f : falhas) {
        SCOPED_TRACE(f.nome);
        // Each fault gets a new database, so the traces of one interrupted run don't mix with the
        // next.
        TTesteBanco b;
        carregaFixtura(b);
        // The exception must exist before the trigger that names it can be created.
        b.Sql(s("CREATE EXCEPTION FALHA_TESTE 'falha provocada'"));
        b.Sql(s(f.gatilho));
        const TRodada primeira = roda(*b.dm, todos());
        EXPECT_FALSE(primeira.ok);
        // The exception's name in the error proves that the run was stopped by the planned fault
        // and not by something else.
        EXPECT_TRUE(primeira.erro.contains(QLatin1String("FALHA_TESTE"))) << primeira.erro.toStdString();
        // A step that fails, unlike a process that is killed, still gets to switch the indexes on
        // again before it returns.
        EXPECT_EQ(indicesDesligados(b), 0);
        // With the trigger gone the same statement is accepted, and the second run goes through
        // the complete list of steps again.
        b.Sql(s("DROP TRIGGER FALHA_TESTE"));
        const TRodada segunda = roda(*b.dm, todos());
        ASSERT_TRUE(segunda.ok) << segunda.erro.toStdString();
        const QStringList obtido = retrato(b);
        // Only the lines that differ are gathered, since printing both snapshots in full would
        // hide the difference.
        QStringList faltam, sobram;
        for (const QString& l : esperado)
            if (!obtido.contains(l))
                faltam << l;
        for (const QString& l : obtido)
            if (!esperado.contains(l))
                sobram << l;
        // contains() doesn't notice a row that is there twice, as both copies are found on the
        // other side. The number of lines does, so this check catches an entry posted again by the
        // second run.
        EXPECT_EQ(obtido.size(), esperado.size());
        EXPECT_TRUE(faltam.isEmpty() && sobram.isEmpty())
            << "missing: " << faltam.join(QLatin1Char('\n')).toStdString() << "\nextra: " << sobram.join(QLatin1Char('\n')).toStdString();
    }

    // A second run on the migrated database needs no step and writes nothing.
    for (const TPassoMigracao& p : todos())
        if (p.sNome != MigraVeiculos::kPassoTabela)
            EXPECT_FALSE(p.precisa(*limpo.dm)) << p.sNome.toStdString();
    // Collects the name of the table for each row written from here on. It is created after the
    // snapshot and the precisa() checks, so it has no part in them.
    limpo.Sql(s("CREATE TABLE TAB_ESCRITAS_TESTE (TABELA VARCHAR(63))"));
    // The triggers fire on any insert, update or delete, also on an update that stores the same
    // values again; a step that rewrites rows without changing them is caught too. Both uses of %1
    // in the trigger's name and body are filled by the one arg().
    for (const char* t : {"TAB_CONTAS", "TAB_TRANSF", "TAB_TROCO_DIN", "TAB_DIA_CXA", "TAB_PGT_VND", "TAB_PGT_FUN", "TAB_CATEG_CTA",
                          "TAB_CAD_DESCR_CTA", "TAB_CAD_ORIG_DEST_CTA", "TAB_COMISSOES", "TAB_CTR_CLI_VEC", "TAB_APLICACAO",
                          "TAB_MONTADORA", "TAB_MODELO_VEICULO", "TAB_VERSAO_VEICULO", "TAB_VEICULOS", "TAB_CAD_OS", "TAB_CAD_COR",
                          "TAB_CAD_TRANSMISSAO", "TAB_MIGRA_DOC"})
        limpo.Sql(QStringLiteral("CREATE TRIGGER ESCRITA_%1 FOR %1 AFTER INSERT OR UPDATE OR DELETE AS BEGIN "
                                 "INSERT INTO TAB_ESCRITAS_TESTE VALUES ('%1'); END")
                      .arg(QLatin1String(t)));
    // The steps are executed here although precisa() says they aren't needed, so each has to find
    // out by itself that nothing is left to do.
    ASSERT_TRUE(roda(*limpo.dm, todos()).ok);
    EXPECT_EQ(limpo.Valor(s("SELECT COUNT(*) FROM TAB_ESCRITAS_TESTE")).toInt(), 0)
        << limpo.Valor(s("SELECT LIST(DISTINCT TABELA) FROM TAB_ESCRITAS_TESTE")).toString().toStdString();
}

// Without older rows the steps must succeed and make no entry, change row or transfer; what
// remains is the set of names the postings rely on.
TEST(MigracaoFinancVazia, ADatabaseWithoutOlderRowsGetsOnlyTheFixedCategories)
{
    // The fixture isn't loaded here: the database has its tables but none of the older rows.
    TTesteBanco b;
    TPassosMigracao passos = PassosMigracaoFinanc();
    const TRodada r = roda(*b.dm, passos);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    for (const char* t : {"TAB_CONTAS", "TAB_TROCO_DIN", "TAB_TRANSF"})
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0) << t;
    // The three descriptions exist even though there are no vouchers, staff payments or cash
    // differences to file under them yet.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_DESCR_CTA WHERE CM_DESCR IN ('VALE', 'PAGAMENTO', 'PERDAS DO CAIXA')")).toInt(), 3);
    // With no older categories there is nothing for the user to sort, so the run wouldn't stop at
    // the adjustment window.
    EXPECT_FALSE(MigraFinanc::AjustePendente(*b.dm));
    // The procedure the receipts rely on is the program's own, with its mark.
    EXPECT_TRUE(b.Valor(s("SELECT RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'NUMEROS_OS_VENDA'"))
                    .toString()
                    .contains(s("NUMEROS_OS_VENDA SEM PLACA")));
}

// ---- expense-type adjustment ------------------------------------------------------------------

class AjusteTipos : public MigracaoFinanc {
protected:
    // Runs the steps up to the categories and opens the window on them.
    void SetUp() override
    {
        // The base class loads the fixture, which the steps below need.
        MigracaoFinanc::SetUp();
        // Takes the steps up to, but not including, the accounts step: the point at which the
        // categories exist and the payables haven't been filed under them.
        TPassosMigracao ate;
        for (const TPassoMigracao& p : PassosMigracaoFinanc()) {
            if (p.sNome == MigraFinanc::kPassoContas)
                break;
            ate.push_back(p);
        }
        // A fatal failure in SetUp keeps googletest from running the test's body, so the tests may
        // rely on w being there.
        ASSERT_TRUE(roda(*b.dm, ate).ok);
        ASSERT_TRUE(MigraFinanc::AjustePendente(*b.dm));
        // The window works on the database of the base class. As a member of the derived class it
        // is destroyed first, while the database still exists.
        w = std::make_unique<TFrmAjusteTipos>(*b.dm);
        w->AbreHierarquia();
    }
    // Makes the row with exactly this category and description the current one, on which the
    // window's move methods work. It returns false when no row matches, which the tests also use
    // to prove that a pair isn't shown.
    bool seleciona(const QString& categ, const QString& descr)
    {
        for (int r = 0; r < w->QryHierarquia->rowCount(); ++r) {
            if (w->QryHierarquia->index(r, TFrmAjusteTipos::ColCategoria).data().toString() == categ
                && w->QryHierarquia->index(r, TFrmAjusteTipos::ColDescricao).data().toString() == descr) {
                w->DbGridFluxo->setCurrentIndex(w->QryHierarquia->index(r, TFrmAjusteTipos::ColCategoria));
                return true;
            }
        }
        return false;
    }
    // How many categories have this name under this kind: 0 shows that it is gone, and 1 also
    // rules out a double. The same name may exist under two kinds at once.
    int categorias(const char* nome, int tipo)
    {
        return b.Valor(s("SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE CM_CATEG_CTA = ? AND CM_COD_TIP_CTA = ?"), {s(nome), tipo}).toInt();
    }
    std::unique_ptr<TFrmAjusteTipos> w;
};

// Moving a pair makes a category of the same name under the new kind and takes the entries along.
// The old category is only dealt with when the window is concluded, and then just if nothing
// refers to it any more.
TEST_F(AjusteTipos, MovedPairTakesItsRowsAlongAndConcludeDeletesOnlyUnreferencedCategories)
{
    // A ledger row already filed under the pair, and an empty category that a ledger row uses.
    const int descr = b.Valor(s("SELECT D.CM_COD_DESCR_CTA FROM TAB_CAD_DESCR_CTA D JOIN TAB_CATEG_CTA C ON C.CM_COD_CATEG_CTA = "
                                "D.CM_COD_CATEG_CTA WHERE C.CM_CATEG_CTA = 'ALUGUEL' AND D.CM_DESCR = 'LOJA'"))
                          .toInt();
    // The entry inserted next needs the codes of both the category and the description, as they
    // were before the move.
    const int categ = b.Valor(s("SELECT CM_COD_CATEG_CTA FROM TAB_CAD_DESCR_CTA WHERE CM_COD_DESCR_CTA = ?"), {descr}).toInt();
    b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_VALOR) VALUES (90001, 3, ?, ?, 1)"),
          {categ, descr});
    // Category 90002 has no description but is used by entry 90003; 90004 below has neither and is
    // of the income kind. The first has to survive the conclusion and the second has to go.
    b.Sql(s("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA, CM_FIXA) VALUES (90002, 3, 'USADA', 'N')"));
    b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_TIP_CTA, CM_COD_CATEG_CTA, CM_VALOR) VALUES (90003, 3, 90002, 1)"));
    b.Sql(s("INSERT INTO TAB_CATEG_CTA (CM_COD_CATEG_CTA, CM_COD_TIP_CTA, CM_CATEG_CTA, CM_FIXA) VALUES (90004, 1, 'VAZIA', 'N')"));

    ASSERT_TRUE(seleciona(s("ALUGUEL"), s("LOJA")));
    // Kind 3 is the one the pair has now, kind 2 the one it goes to.
    w->DescricaoPara(2);
    EXPECT_EQ(categorias("ALUGUEL", 2), 1);
    EXPECT_EQ(categorias("ALUGUEL", 3), 1) << "the old category stays until Concluir";
    // The description is gone under its old code, so anything that held that code has to be given
    // the new one; the entry read next shows that it was.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_DESCR_CTA WHERE CM_COD_DESCR_CTA = ?"), {descr}).toInt(), 0);
    // The joins return a row only if the entry's category and description codes both exist, so a
    // code left behind by the move would give an empty map.
    const QVariantMap conta = b.Linha(s("SELECT T.CM_COD_TIP_CTA, C.CM_CATEG_CTA, D.CM_DESCR FROM TAB_CONTAS T JOIN TAB_CATEG_CTA C ON "
                                        "C.CM_COD_CATEG_CTA = T.CM_COD_CATEG_CTA JOIN TAB_CAD_DESCR_CTA D ON D.CM_COD_DESCR_CTA = "
                                        "T.CM_COD_DESCR_CTA WHERE T.CM_COD_CONTA = 90001"));
    EXPECT_EQ(conta.value(s("CM_COD_TIP_CTA")).toInt(), 2);
    EXPECT_EQ(conta.value(s("CM_DESCR")).toString(), s("LOJA"));

    // The answer is put in place before the click, because the window asks for confirmation while
    // the click is being handled.
    b.msg.respostas = {true};
    w->cxButton1Click();
    // The pair was the only thing under ALUGUEL of kind 3, and it has been moved.
    EXPECT_EQ(categorias("ALUGUEL", 3), 0) << "emptied";
    EXPECT_EQ(categorias("VAZIA", 1), 0) << "already empty, any kind";
    EXPECT_EQ(categorias("USADA", 3), 1) << "a ledger row still refers to it";
    // Once concluded, the adjustment is no longer pending and a later run doesn't ask for it
    // again.
    EXPECT_FALSE(MigraFinanc::AjustePendente(*b.dm));

    // The payables are then filed under the kind chosen.
    TPassosMigracao resto;
    // Becomes true at the accounts step and stays so, which selects that step and those after it;
    // they are the ones SetUp left out.
    bool depois = false;
    for (const TPassoMigracao& p : PassosMigracaoFinanc()) {
        depois = depois || p.sNome == MigraFinanc::kPassoContas;
        if (depois)
            resto.push_back(p);
    }
    ASSERT_TRUE(roda(*b.dm, resto).ok);
    // LIST(DISTINCT) gives the single text "2" only if both rents were filed under the kind
    // chosen; one left under kind 3 would add a second number. The conditions on the means and the
    // employee keep out other entries with the same due dates.
    EXPECT_EQ(b.Valor(s("SELECT LIST(DISTINCT CM_COD_TIP_CTA) FROM TAB_CONTAS WHERE CM_DAT_VENC IN ('2014-03-10', '2014-04-10') "
                        "AND CM_COD_MEIO_PGT = 10 AND CM_COD_FUN = -1"))
                  .toString(),
              s("2"));
}

// A category can be moved as a whole, but not to the kind it already has.
TEST_F(AjusteTipos, MovingACategoryAndTheSameKindRefused)
{
    struct TCaso {
        const char* nome;
        int tipo;
        const char* mensagem;
        int tipoDepois;
    };
    // The order matters: the refused move comes first and leaves ENERGIA under kind 3, from where
    // the second case takes it to 5.
    const QList<TCaso> casos{
        {"same kind", 3, "O TIPO DE DESPESA selecionado é o mesmo que o atual.", 3},
        {"to taxes", 5, "Alterado com sucesso.", 5},
    };
    for (const TCaso& c : casos) {
        // The row is selected anew for each case, as the move works on the current row and the
        // list may have changed since.
        ASSERT_TRUE(seleciona(s("ENERGIA"), s("CONTA DE LUZ"))) << c.nome;
        // Cleared so that the last message can only come from this call.
        b.msg.ditas.clear();
        w->CategoriaPara(c.tipo);
        // last() may not be called on an empty list, so the test stops here if the window said
        // nothing.
        ASSERT_FALSE(b.msg.ditas.isEmpty()) << c.nome;
        EXPECT_EQ(b.msg.ditas.last().texto, s(c.mensagem)) << c.nome;
        EXPECT_EQ(categorias("ENERGIA", c.tipoDepois), 1) << c.nome;
    }
    // Income and fixed categories never show.
    b.Sql(s("UPDATE TAB_CATEG_CTA SET CM_FIXA = 'S' WHERE CM_CATEG_CTA = 'CHEQUES'"));
    // The list is read again, because the fixed flag was changed behind the window's back.
    w->AbreHierarquia();
    EXPECT_FALSE(seleciona(s("CHEQUES"), s("ENVIADOS PARA FORNECEDOR")));
    // SERVICOS is an income category, so it isn't offered among the expenses.
    EXPECT_FALSE(seleciona(s("SERVICOS"), s("TERCEIROS")));
}

// The window from its opening: the adjustment comes up between the categories and the payables,
// "Concluir" lets the run go on, and every step ends well with its bars at the rows walked.
TEST_F(MigracaoFinanc, WindowRunsTheAdjustmentBetweenCategoriesAndPayables)
{
    // Answers the confirmation that Concluir asks for inside the adjustment window.
    b.msg.respostas = {true};
    std::unique_ptr<QDialog> janela;
    // Registered before exec(), since the adjustment window opens in the middle of the run and
    // blocks it until it is ended; the callback plays the user. It first tries to close the window
    // and only then presses Concluir.
    QuandoAbrir<TFrmAjusteTipos>([](TFrmAjusteTipos* a) {
        EXPECT_GT(a->QryHierarquia->rowCount(), 0);
        a->close(); // refused: only Concluir ends it
        EXPECT_TRUE(a->isVisible());
        a->btnConcluir->click();
    });
    // The window is made by its class name, the way the program opens it, which also checks that
    // the name is registered. The raw pointer is cast and then handed to janela, which deletes it
    // at the end of the test.
    auto* w = qobject_cast<TFrmMigracaoFinanc*>(Janelas::CriaModal(s("TFrmMigracaoFinanc"), *b.dm, nullptr).release());
    ASSERT_NE(w, nullptr);
    janela.reset(w);
    EXPECT_EQ(w->windowTitle(), s("NOVO FINANCEIRO"));
    // exec() runs the steps and returns once they are done, so the checks below see the finished
    // state.
    EXPECT_EQ(w->exec(), QDialog::Accepted) << w->sErro.toStdString();
    QStringList nomes;
    for (const TPassoMigracao& p : PassosMigracaoFinanc())
        nomes << p.sNome;
    // The complete list in its order: the stop for the adjustment neither skips a step nor repeats
    // one.
    EXPECT_EQ(w->Concluidos, nomes);
    EXPECT_EQ(w->ProgressGeral->value(), w->ProgressGeral->maximum());
    EXPECT_EQ(w->Progress->value(), w->Progress->maximum());
    // The first message is the refusal to close the adjustment window; the later ones come from
    // concluding it and from the run.
    EXPECT_TRUE(b.msg.ditas.size() >= 2 && b.msg.ditas.at(0).texto == s("Utilize o botão CONCLUIR."));
    // The rows left go to the maintenance log.
    EXPECT_GE(b.Valor(s("SELECT COUNT(*) FROM TAB_LOG_MANUT WHERE CM_MANUT CONTAINING 'deixado como estava'")).toInt(), 2);
}

// Voucher 1 is refused, so the third step fails. The window must end as rejected and report as
// concluded just the two steps before it, or the failed one would count as done.
TEST_F(MigracaoFinanc, AFailedStepClosesTheWindowWithAFailureAndLeavesItsMarkUnset)
{
    b.Sql(s("CREATE EXCEPTION FALHA_TESTE 'falha provocada'"));
    b.Sql(s("CREATE TRIGGER FALHA_TESTE FOR TAB_CONTAS BEFORE INSERT AS BEGIN IF (NEW.CM_COD_VALE = 1) THEN EXCEPTION FALHA_TESTE; END"));
    TFrmMigracaoFinanc w(*b.dm);
    QStringList marcados;
    // Stands in for the caller that records a step as finished; it is called once per concluded
    // step.
    w.aoConcluir = [&marcados](const TPassoMigracao& p) { marcados << p.sNome; };
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    // The error begins with the name of the step that failed.
    EXPECT_TRUE(w.sErro.startsWith(MigraFinanc::kPassoVales)) << w.sErro.toStdString();
    EXPECT_EQ(marcados, (QStringList{MigraFinanc::kPassoPreparo, MigraFinanc::kPassoRecebimentos}));
}

// ---- commissions -------------------------------------------------------------------------------

TEST_F(MigracaoFinanc, CommissionFigures)
{
    // The commission steps run alone here, without the finance steps before them.
    const TRodada r = roda(*b.dm, PassosMigracaoComissoes());
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    struct TCaso {
        const char* tipo;
        int pk;
        int os, vnd, fun;
        double perc;
        // Both amounts are in cents: the value the percentage is taken of and the commission
        // itself.
        qint64 base, total;
    };
    // The total is the base times the percentage: 3 % of 200.00 is 6.00 for sale 300, and its
    // items give 2.00, 1.20 and 0.80 at 2 %. For TVD the key is the sale's own number, for VPRO
    // that of the item; both have -1 as the order. Sale 302 has no percentage and is still
    // written, with zeros.
    const QList<TCaso> casos{
        {"SERV", 1, 100, -1, 1, 10, 15000, 1500}, // the line's own 10 % of 150.00
        {"SERV", 2, 101, -1, 2, 5, 8000, 400},    // no own percentage: the professional's rule
        {"SERV", 3, 101, -1, 1, 0, 6000, 0},      // no rule: written with 0
        {"TVD", 300, -1, 300, 1, 3, 20000, 600},
        {"TVD", 302, -1, 302, 2, 0, 0, 0},
        {"VPRO", 1, -1, 300, 1, 2, 10000, 200},
        {"VPRO", 2, -1, 300, 1, 2, 6000, 120},
        {"VPRO", 3, -1, 300, 1, 2, 4000, 80},
        {"VPRO", 5, -1, 302, 2, 0, 0, 0},
    };
    for (const TCaso& c : casos) {
        const QVariantMap l = b.Linha(s("SELECT * FROM TAB_COMISSOES WHERE CM_TIPO = ? AND CM_COD_PK = ?"), {s(c.tipo), c.pk});
        // An empty map means that the entry is missing; the test stops here, as the checks below
        // would only repeat that.
        ASSERT_FALSE(l.isEmpty()) << c.tipo << c.pk;
        EXPECT_EQ(l.value(s("CM_COD_OS")).toInt(), c.os) << c.tipo << c.pk;
        EXPECT_EQ(l.value(s("CM_COD_VND")).toInt(), c.vnd) << c.tipo << c.pk;
        EXPECT_EQ(l.value(s("CM_COD_FUN")).toInt(), c.fun) << c.tipo << c.pk;
        EXPECT_DOUBLE_EQ(l.value(s("CM_PER_CMS")).toDouble(), c.perc) << c.tipo << c.pk;
        EXPECT_EQ(centavos(l.value(s("CM_SOBRE_VALOR"))), c.base) << c.tipo << c.pk;
        EXPECT_EQ(centavos(l.value(s("CM_TOT_CMS"))), c.total) << c.tipo << c.pk;
        EXPECT_EQ(l.value(s("CM_LINHA_GRADE")).toString(), s("S"));
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_COMISSOES")).toInt(), casos.size());

    // The re-migration of sale totals, twice, adds nothing; after the table is emptied the full
    // migration writes every entry again.
    for (int i = 0; i < 2; ++i) {
        // A new window for each pass, as a user would open it twice.
        TFrmMigraComissoes w(*b.dm);
        // The property has to be set before exec(), which reads it to choose the steps; with it
        // just the sale totals are migrated again.
        w.setProperty("bReMigraVendas", true);
        EXPECT_EQ(w.exec(), QDialog::Accepted);
        EXPECT_EQ(w.Concluidos, QStringList{MigraComissoes::kPassoVendas});
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_COMISSOES")).toInt(), casos.size());
    }
    // With the entries gone but the earlier run behind it, the migration has to notice that they
    // are missing and write them anew.
    b.Sql(s("DELETE FROM TAB_COMISSOES"));
    TFrmMigraComissoes w(*b.dm);
    EXPECT_EQ(w.windowTitle(), s("MIGRAÇÃO DE COMISSÕES"));
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_COMISSOES")).toInt(), casos.size());
}

// The estimate shown before the migration comes from a count of the rows to be walked.
TEST_F(MigracaoFinanc, CommissionTimeEstimate)
{
    // Service orders 2, their service lines 4, sales 2, their items 4, distinct orders 3.
    EXPECT_EQ(MigraComissoes::ContaEstimativa(*b.dm), 15);
    // One minute per thousand rows, with the remainder dropped: 2500 gives 2, and 999 still gives
    // 0. The asterisk is part of the text.
    const QList<QPair<int, const char*>> casos{{2500, "2 MINUTOS*"}, {999, "0 MINUTOS*"}, {1000, "1 MINUTOS*"}, {0, "0 MINUTOS*"}};
    for (const auto& [linhas, texto] : casos)
        EXPECT_EQ(MigraComissoes::TempoEstimado(linhas), s(texto)) << linhas;
}

// ---- vehicles ----------------------------------------------------------------------------------

TEST_F(MigracaoFinanc, VehicleFigures)
{
    // Counted before the run, so that the check on new models doesn't depend on how many the
    // database starts with.
    const int modelosAntes = b.Valor(s("SELECT COUNT(*) FROM TAB_MODELO_VEICULO")).toInt();
    TFrmMigraVeiculos w(*b.dm);
    EXPECT_EQ(w.windowTitle(), s("MIGRAÇÃO DE VEÍCULOS"));
    ASSERT_EQ(w.exec(), QDialog::Accepted) << w.sErro.toStdString();
    struct TCaso {
        int ctr;
        const char *montadora, *modelo, *versao, *cambio;
        // -2 is used only by this test: the code is looked up by the name, as it may have been
        // generated. Other values are compared as they stand.
        int codCambio; // -2: the transmission named
        // An invalid value stands for a year that must be null in the database.
        QVariant ano;
    };
    // Vehicles 1, 4, 5 and 6 end up without a version in their text; they are the four registered
    // under 'NAO DEFINIDA' further down.
    const QList<TCaso> casos{
        {1, "VOLKSWAGEN", "GOL", "", "MANUAL", -2, 1998},
        {2, "FIAT", "UNO", "MILLE FIRE 1.0", "", 77, 2005},               // first word before two words; unknown code kept
        {3, "FIAT", "GRAND SIENA", "ATTRACTIVE 1.4 EVO FLEX", "", -1, 2010}, // words after the sixth dropped
        {4, "VOLKSWAGEN", "KOMBI", "", "AUTOMATICA", -2, 1990},            // a new one-word model; year not a number kept
        {5, "NAO DEFINIDA", "NAO DEFINIDO", "", "CVT", -2, QVariant()},
        {6, "FIAT", "UNO", "", "MANUAL", -2, 2012},
    };
    for (const TCaso& c : casos) {
        const QVariantMap l = b.Linha(s("SELECT * FROM TAB_CTR_CLI_VEC WHERE CM_COD_CTR = ?"), {c.ctr});
        EXPECT_EQ(l.value(s("CM_MONTADORA")).toString(), s(c.montadora)) << c.ctr;
        EXPECT_EQ(l.value(s("CM_MODELO")).toString(), s(c.modelo)) << c.ctr;
        EXPECT_EQ(l.value(s("CM_VERSAO")).toString(), s(c.versao)) << c.ctr;
        EXPECT_EQ(l.value(s("CM_TRANSMISSAO")).toString(), s(c.cambio)) << c.ctr;
        // Vehicle 2 keeps its unknown code 77 with an empty name, and vehicle 3, without a
        // transmission, has -1; neither has a row to look the code up in.
        if (c.codCambio == -2)
            EXPECT_EQ(l.value(s("CM_COD_TRANSMISSAO")).toInt(),
                      b.Valor(s("SELECT CM_COD_TRANSMISSAO FROM TAB_CAD_TRANSMISSAO WHERE CM_TRANSMISSAO = ?"), {s(c.cambio)}).toInt())
                << c.ctr;
        else
            EXPECT_EQ(l.value(s("CM_COD_TRANSMISSAO")).toInt(), c.codCambio) << c.ctr;
        // Whether the year is null is compared first, since toInt() would turn a null into 0 and
        // hide what is wrong.
        EXPECT_EQ(l.value(s("CM_ANO_MODELO")).isNull(), c.ano.isNull()) << c.ctr;
        if (!c.ano.isNull())
            EXPECT_EQ(l.value(s("CM_ANO_MODELO")).toInt(), c.ano.toInt()) << c.ctr;
        // The code must belong to the model of that name under the right maker, so that the text
        // and the code of a vehicle can't point to different models.
        EXPECT_EQ(l.value(s("CM_COD_MODELO")).toInt(),
                  b.Valor(s("SELECT O.CM_COD_MODELO FROM TAB_MODELO_VEICULO O JOIN TAB_MONTADORA M ON M.CM_COD_MONTADORA = "
                            "O.CM_COD_MONTADORA WHERE M.CM_MONTADORA = ? AND O.CM_MODELO = ?"),
                          {s(c.montadora), s(c.modelo)})
                      .toInt())
            << c.ctr;
    }
    // GOL, UNO, UNO MILLE and GRAND SIENA were found; KOMBI and NAO DEFINIDO are new.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_MODELO_VEICULO")).toInt(), modelosAntes + 2);
    // One row only, so a colour met on several vehicles isn't registered again.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_COR WHERE CM_COR = 'PRATA'")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_COMBUSTIVEL WHERE CM_COMBUSTIVEL = 'ALCOOL'")).toInt(), 1);
    // Customer vehicles are registered as "CUSTOM", a missing version as the model's "NAO DEFINIDA".
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_VEICULOS V JOIN TAB_VERSAO_VEICULO R ON R.CM_COD_VERSAO = V.CM_COD_VERSAO "
                        "WHERE V.CM_TIPO_VEICULO = 'CUSTOM' AND R.CM_VERSAO = 'NAO DEFINIDA'"))
                  .toInt(),
              4);
    // Two links to one vehicle and product give one application, with the version of the text.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_APLICACAO A JOIN TAB_VERSAO_VEICULO R ON R.CM_COD_VERSAO = A.CM_COD_VERSAO "
                        "WHERE A.CM_COD_EST = 500 AND R.CM_VERSAO = '1.6 POWER'"))
                  .toInt(),
              1);
    // The total is one as well: the link to the missing vehicle 77 made no application.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_APLICACAO")).toInt(), 1);
    // The budget carries its vehicle as plain text, the year included, so the values are compared
    // as text; model, maker and year are those of vehicle 6 above.
    const QVariantMap orc = b.Linha(s("SELECT * FROM TAB_CAD_OS WHERE CM_COD_OS = 200"));
    EXPECT_EQ(orc.value(s("CM_VEC")).toString(), s("UNO"));
    EXPECT_EQ(orc.value(s("CM_PLC_VEC")).toString(), s("FFF6666"));
    EXPECT_EQ(orc.value(s("CM_ANO_VEC")).toString(), s("2012"));
    EXPECT_EQ(orc.value(s("CM_COR_VEC")).toString(), s("VERMELHO"));
    EXPECT_EQ(orc.value(s("CM_FAB_VEC")).toString(), s("FIAT"));
    EXPECT_EQ(orc.value(s("CM_CMB_VEC")).toString(), s("FLEX"));
    EXPECT_EQ(orc.value(s("CM_MTR_VEC")).toString(), s("1.0"));
}

// The text rules of the vehicle migration, tested without a database.
TEST(MigraVeiculosTextos, ModelYearsAndFields)
{
    // Model year, manufacturing year and the result, with -1 for no year. Two digits up to 44
    // belong to the 2000s and from 45 on to the 1900s, so "44" gives 2044 and "45" gives 1945. A
    // blank model year falls back on the manufacturing year, as " " with "97" gives 1997.
    const QList<std::tuple<const char*, const char*, int>> anos{
        {"98", "", 1998}, {"05", "", 2005}, {"2010", "", 2010}, {" ", "97", 1997}, {"44", "", 2044},
        {"45", "", 1945}, {"1926", "", 1926}, {"abc", "", -1}, {"", "", -1}, {"", "x", -1},
    };
    for (const auto& [mod, fab, esperado] : anos) {
        int ano = -1;
        const bool ok = TMigraVeiculos::AnoModelo(s(mod), s(fab), ano);
        // The return value tells whether a year was found; the number is checked only in that
        // case.
        EXPECT_EQ(ok, esperado != -1) << mod << "/" << fab;
        if (ok)
            EXPECT_EQ(ano, esperado) << mod << "/" << fab;
    }
    // The fields are separated by semicolons and counted from 1.
    const QString linha = s("CARRO;FIAT;UNO;MILLE");
    EXPECT_EQ(TMigraVeiculos::PegaCSV(1, linha), s("CARRO"));
    EXPECT_EQ(TMigraVeiculos::PegaCSV(4, linha), s("MILLE"));
    // A position past the last field gives an empty text and no error.
    EXPECT_EQ(TMigraVeiculos::PegaCSV(5, linha), QString());
    // The code is accepted in lower case too, as "esy" shows. A blank code counts as known
    // although it has no name, while "XYZ" is unknown; both give an empty name, so only the flag
    // tells them apart.
    const QList<std::tuple<const char*, const char*, bool>> cambios{
        {"DUA", "DUALOGIC", true}, {"esy", "EASYTRONIC", true}, {" ", "", true}, {"XYZ", "", false}};
    for (const auto& [codigo, nome, conhecido] : cambios) {
        // Starts as the opposite of what is expected, so the check fails if the method doesn't set
        // the flag.
        bool bConhecido = !conhecido;
        EXPECT_EQ(TMigraVeiculos::NomeCambio(s(codigo), bConhecido), s(nome)) << codigo;
        EXPECT_EQ(bConhecido, conhecido) << codigo;
    }
}
