// The automatic cash desk on a fresh database: its day opens with the first document of a date
// and closes, bled out, with the first one of a later date; movements bring their supplies,
// bleeds, account rows and transfers; the totals of a register's day; the change-fund transfer of
// a closed day; stations opening or closing the day at once.
#include "database/ErroBanco.h"
#include "orders/BaseOs.h"
#include "posting/Querys1.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BaseOs;

namespace {

// Rows of every table a cash operation writes, for "nothing changed" checks.
const char* const kTabelasCaixaAuto[] = {"TAB_DIA_CXA", "TAB_MOVIMENTO_CAIXA", "TAB_CAD_SGR", "TAB_REF_CXA",
                                         "TAB_TRANSF",  "TAB_CAD_CTA",         "TAB_PGT_VND"};

// A customer's name of 100 characters.
const char* const kNomeLongoCaixaAuto =
    "AUTO CENTER E OFICINA MECANICA IRMAOS DA SILVA SANTOS E FILHOS COMERCIO DE PECAS E SERVICOS LTDA XXX";

// A fresh database with the signed-in user 3 ("CAIXA1"), user 4 authorising, and the rows the
// cases write themselves.
struct TBancoCaixaAuto {
    TTesteBanco b;
    // Must stay after `b`, whose data module it is built on. Tests call the posting module through
    // this object, while `b.dm->DM1` stays empty until the main module makes its own.
    TFrmQuerys1 q{*b.dm};
    int cxa = 0;
    QDate hoje;

    TBancoCaixaAuto()
    {
        // The automatic register is whichever one the settings name, so no key is fixed in the
        // cases.
        cxa = Conta(b, s("SELECT CM_CXA_AUTO FROM TAB_CON_FIG"));
        hoje = b.dm->DataServidor();
        // Two different users on purpose. Openings, movements and bleeds must carry the signed-in
        // user 3; the closing of a day and the supply rows must carry the authorising user 4.
        b.dm->iCodLogado = 3;
        b.dm->iCodUsado = 4;
        b.dm->sLogado = s("CAIXA1");
    }

    // Writes a day row directly, without the opening steps of the posting module. A register of -1
    // means the automatic one, and `supri` is the change fund the day opens with. Keys rise with
    // each call, so of two days the later made is the newest. The closing time is filled even for
    // an open day; the status is what counts.
    int Dia(const QDate& data, const QString& status = s("ABERTO"), int registro = -1, double supri = 0)
    {
        const int dia = b.dm->Incrementa(s("TAB_DIA_CXA"), s("CM_COD_DIA_CXA"));
        Executa(b, s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE, CM_DIN_SUPRI_ABRE, "
                     "CM_CARD_ABRE, CM_CHQ_ABRE, CM_DATA_FECHA) VALUES (?, ?, ?, ?, 0, ?, 0, 0, ?)"),
                {dia, registro == -1 ? cxa : registro, data, status, supri, QDateTime(data, QTime(23, 59, 59))});
        return dia;
    }
    // Only the bare movement row: none of the bleeds, supplies or account rows that GravaMovCaixa
    // would add, so a case can set up what a day holds without side effects.
    void Movimento(int dia, const QString& tipo, double valor, int registro = -1)
    {
        Executa(b, s("INSERT INTO TAB_MOVIMENTO_CAIXA (CM_COD_MOV_CXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_TIPO, "
                     "CM_VALOR) VALUES (?, ?, ?, CURRENT_TIMESTAMP, ?, ?)"),
                {b.dm->Incrementa(s("TAB_MOVIMENTO_CAIXA"), s("CM_COD_MOV_CXA")), registro == -1 ? cxa : registro, dia, tipo,
                 valor});
    }
    // `fechamento` "S" marks a transfer made by the closing of the day, "N" one made during it.
    // AjustaDiaCaixa handles the first kind and leaves the second alone.
    void Transferencia(int dia, const QString& tipo, double valor, const QString& fechamento = s("N"))
    {
        Executa(b, s("INSERT INTO TAB_TRANSF (CM_COD_TRANSF, CM_COD_CXA, CM_COD_DIA_CXA, CM_TIP_TRANSF, CM_VAL_TRANSF, "
                     "CM_FECHAMENTO_CXA) VALUES (?, ?, ?, ?, ?, ?)"),
                {b.dm->Incrementa(s("TAB_TRANSF"), s("CM_COD_TRANSF")), cxa, dia, tipo, valor, fechamento});
    }
    // Change paid out is kept in its own table, apart from the movements. The shortfall of the
    // fund is worked out from these rows.
    void Troco(int dia, double valor)
    {
        Executa(b, s("INSERT INTO TAB_TROCO_DIN (CM_COD_TROCO_DIN, CM_VAL_TROCO, CM_COD_CXA, CM_COD_DIA_CXA) VALUES (?, ?, ?, ?)"),
                {b.dm->Incrementa(s("TAB_TROCO_DIN"), s("CM_COD_TROCO_DIN")), valor, cxa, dia});
    }
    // A payment of 10 not yet settled. `registro` is the register holding it and `bco` the account
    // it has gone to, -1 for none; `ope` is the card operator.
    void Pagamento(int cod, const QString& tipo, int registro, int bco, int ope = -1)
    {
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_COD_CXA, CM_COD_BCO, "
                     "CM_COD_OPE) VALUES (?, ?, 10, 'N', ?, ?, ?)"),
                {cod, tipo, registro, bco, ope});
    }
    // `quando` is the setting that says when cash is bled, "DIA" or "SEMPRE" in these tests, and
    // `conta` is the account that receives it.
    void Sangria(const QString& quando, int conta)
    {
        Executa(b, s("UPDATE TAB_CON_FIG SET CM_CXA_AUTO_SANGRIA = ?, CM_BCO_CTA_SANGRIA = ?"), {quando, conta});
    }
    // One "TABLE=count" text per table, so two snapshots can be compared whole and a failure names
    // the table. It notices rows added or removed, not rows changed in place; tests that care
    // about changes read the columns as well. `exceto` leaves out a table that is expected to
    // grow.
    QStringList Contagens(const char* exceto = "")
    {
        QStringList r;
        for (const char* t : kTabelasCaixaAuto)
            if (qstrcmp(t, exceto) != 0)
                r << QString::fromLatin1(t) + QLatin1Char('=') + QString::number(Conta(b, s("SELECT COUNT(*) FROM ") + QLatin1String(t)));
        return r;
    }
    // Empty when the day does not exist, which then fails against either status instead of
    // stopping the test.
    QString StatusDia(int dia) { return Linhas(b, s("SELECT CM_STA_TUS FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ?"), {dia}).value(0); }
    QString StatusCaixa() { return Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {cxa}).value(0); }
};

// The first document of a date: a day of an earlier date is closed at its 23:59:59 and a new day
// opens dated today with zero amounts; an open day of today is used as it is, the newest when
// there are two. A second call on the same date changes nothing.
TEST(CaixaAutomatico, ADayOpensOnceADateAndAnEarlierOneIsClosedFirst)
{
    const struct {
        const char* caso;
        std::vector<int> diasAtras; // open days made first, days before today
        bool abre;                  // a new day is opened
        int fechado;                // index of the day closed, -1 none
        int usado;                  // index of the day used when none is opened
    } casos[] = {
        {"no day yet", {}, true, -1, -1},
        {"an open day of yesterday", {1}, true, 0, -1},
        {"an open day of last week", {7}, true, 0, -1},
        {"an open day of today", {0}, false, -1, 0},
        {"two open days of today: the newest", {0, 0}, false, -1, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TBancoCaixaAuto t;
        std::vector<int> dias;
        // Days are made in the order listed, so the indexes `fechado` and `usado` point into
        // `dias` directly.
        for (int atras : c.diasAtras)
            dias.push_back(t.Dia(t.hoje.addDays(-atras)));
        // The register is set to closed, with other marks and no user, so that the "A|S|3"
        // expected below can come only from the opening.
        Executa(t.b, s("UPDATE TAB_CAD_CXA SET CM_STA_TUS = 'F', CM_RES_TRI = 'N', CM_COD_USR_ABRE = 0 WHERE CM_COD_CXA = ?"), {t.cxa});
        const int maior = Conta(t.b, s("SELECT COALESCE(MAX(CM_COD_DIA_CXA), 0) FROM TAB_DIA_CXA"));

        const int dia = t.q.DiaMovimentoCaixaAutomatico();
        // The key is returned and also left in the main module, where later movements look for the
        // day to go into.
        EXPECT_EQ(t.b.dm->iCodMovCxaAuto, dia);
        if (c.abre) {
            EXPECT_GT(dia, maior);
            EXPECT_EQ(Linhas(t.b, s("SELECT CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_COD_USR_ABRE, CM_DIN_ABRE, CM_CARD_ABRE, CM_CHQ_ABRE, "
                                  "CM_DIN_FECHA, CM_CARD_FECHA, CM_CHQ_FECHA FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ?"),
                             {dia}),
                      QStringList{QStringLiteral("%1|%2|ABERTO|3|0.00|0.00|0.00|0.00|0.00|0.00").arg(t.cxa).arg(t.hoje.toString(Qt::ISODate))});
            EXPECT_EQ(Linhas(t.b, s("SELECT CM_STA_TUS, CM_RES_TRI, CM_COD_USR_ABRE FROM TAB_CAD_CXA WHERE CM_COD_CXA = ?"), {t.cxa}),
                      QStringList{s("A|S|3")});
            EXPECT_TRUE(t.b.msg.aguarde.contains(s("Abrindo Caixa")));
        } else {
            EXPECT_EQ(dia, dias[static_cast<size_t>(c.usado)]);
            // These cases start with days of today only, so an unchanged count means that no
            // further day was opened.
            EXPECT_EQ(Conta(t.b, s("SELECT COUNT(*) FROM TAB_DIA_CXA WHERE CM_DIA = ?"), {t.hoje}), static_cast<int>(dias.size()));
        }
        if (c.fechado >= 0) {
            const int velho = dias[static_cast<size_t>(c.fechado)];
            // The old day is closed at the end of its own date: one opened 7 days ago gets
            // 23:59:59 of that date, not the time at which the closing runs.
            const QDate data = t.hoje.addDays(-c.diasAtras[static_cast<size_t>(c.fechado)]);
            QSqlQuery r = Executa(t.b, s("SELECT CM_STA_TUS, CM_DATA_FECHA, CM_COD_USR_FECHA FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ?"),
                                  {velho});
            ASSERT_TRUE(r.next());
            EXPECT_EQ(r.value(0).toString(), s("FECHADO"));
            EXPECT_EQ(r.value(1).toDateTime(), QDateTime(data, QTime(23, 59, 59)));
            EXPECT_EQ(r.value(2).toInt(), 4);
            EXPECT_TRUE(t.b.msg.aguarde.contains(s("Fechando Caixa")));
        }
        // Holds in each case: once a day is given out, the register has no open day of an earlier
        // date left.
        EXPECT_EQ(Conta(t.b, s("SELECT COUNT(*) FROM TAB_DIA_CXA WHERE CM_COD_CXA = ? AND CM_STA_TUS = 'ABERTO' AND CM_DIA < ?"),
                        {t.cxa, t.hoje}),
                  0);

        const QStringList antes = t.Contagens();
        // Forgetting the key makes the second call find the day in the database instead of
        // repeating what the module remembers.
        t.b.dm->iCodMovCxaAuto = -1;
        EXPECT_EQ(t.q.DiaMovimentoCaixaAutomatico(), dia) << "second call";
        EXPECT_EQ(t.b.dm->iCodMovCxaAuto, dia);
        EXPECT_EQ(t.Contagens(), antes);
    }
}

// The main module's forward makes the posting module when the program has not made one yet.
TEST(CaixaAutomatico, TheMainModuleForwardsTheDay)
{
    TBancoCaixaAuto t;
    // The precondition of the test: with a posting module already there, the call would not show
    // that one is made.
    ASSERT_EQ(t.b.dm->DM1, nullptr);
    const int dia = t.b.dm->DiaMovimentoCaixaAutomatico();
    EXPECT_GT(dia, 0);
    ASSERT_NE(t.b.dm->DM1, nullptr);
    // Asked again with the module in place, it answers the same day and opens no second one.
    EXPECT_EQ(t.b.dm->DiaMovimentoCaixaAutomatico(), dia);
}

// A register the settings name that does not exist gets no day.
TEST(CaixaAutomatico, AMissingRegisterIsRefused)
{
    TBancoCaixaAuto t;
    Executa(t.b, s("UPDATE TAB_CON_FIG SET CM_CXA_AUTO = 9999"));
    // Cleared so that the register is read again from the settings just changed, and not from what
    // the module already knows.
    t.b.dm->iCodCxaAuto = -1;
    EXPECT_THROW(t.q.DiaMovimentoCaixaAutomatico(), TErroBanco);
    // The key is kept even though the register was refused, so the refusal comes after the
    // settings are read and before a day row is written.
    EXPECT_EQ(t.b.dm->iCodCxaAuto, 9999);
    EXPECT_EQ(Conta(t.b, s("SELECT COUNT(*) FROM TAB_DIA_CXA")), 0);
}

// The closing bleeds what the day holds, at the day's 23:59:59, into the day closed (whatever
// day the main module still names): a movement per kind above 0, one bleed row with the totals
// as they are, the cash into account 1, card receipts to their operators' accounts, cheques to
// account 1, and the portfolio marks of the register cleared.
TEST(CaixaAutomatico, TheClosingBleedsWhatTheDayHolds)
{
    // Each kind's net amount decides. In the last case 10 received less 30 bled gives -20.00: the
    // bleed row records it as it is, but there is neither a movement nor an account row, since
    // those need an amount above 0.
    const struct {
        const char* caso;
        double din, sdin, car, chq, blt;
        QStringList movimentos; // the closing's movements, kind|value
        const char* sangria;    // the bleed row: cash|card|cheque|consigned
        bool conta;             // an account row for the cash
    } casos[] = {
        {"cash 150,00 and cheques 40,00", 150, 0, 0, 40, 0, {s("SDIN|150.00"), s("SCHQ|40.00")}, "150.00|0.00|40.00|0.00", true},
        {"cards and bank slips", 0, 0, 25.5, 0, 60, {s("SCAR|25.50"), s("SBLT|60.00")}, "0.00|25.50|0.00|0.00", false},
        {"nothing held", 0, 0, 0, 0, 0, {}, "0.00|0.00|0.00|0.00", false},
        {"more cash bled than held", 10, 30, 0, 0, 0, {}, "-20.00|0.00|0.00|0.00", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TBancoCaixaAuto t;
        const QDate ontem = t.hoje.addDays(-1);
        // A second register with a cheque and an order of its own; the closing of the first must
        // leave both untouched.
        const int outro = t.b.dm->Incrementa(s("TAB_CAD_CXA"), s("CM_COD_CXA"));
        Executa(t.b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA) VALUES (?, 'CAIXA 2')"), {outro});
        // An older day, already closed, which the main module is made to name further down. It
        // must not receive the bleed meant for `dia`.
        const int velho = t.Dia(ontem.addDays(-3), s("FECHADO"));
        const int dia = t.Dia(ontem);
        // Kinds at 0 get no row, so "nothing held" is a day without a single movement.
        for (const auto& [tipo, valor] : {std::pair{"DIN", c.din}, {"SDIN", c.sdin}, {"CAR", c.car}, {"CHQ", c.chq}, {"BLT", c.blt}})
            if (valor > 0)
                t.Movimento(dia, s(tipo), valor);
        Executa(t.b, s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA) VALUES (6, 'BANCO DOS CARTOES')"));
        Executa(t.b, s("INSERT INTO TAB_CAD_OPE (CM_COD_OPE, CM_NOM_OPE, CM_COD_BCO) VALUES (1, 'REDE', 6)"));
        Executa(t.b, s("INSERT INTO TAB_CAD_OPE (CM_COD_OPE, CM_NOM_OPE) VALUES (2, 'SEM CONTA')"));
        // One payment for each outcome. 101 and 103 can go to an account; 102 belongs to the other
        // register; 104's operator has no account; 105 already has account 8; 106 is cash, which
        // is bled as an amount and not payment by payment.
        t.Pagamento(101, s("CHQ"), t.cxa, -1);
        t.Pagamento(102, s("CHQ"), outro, -1);
        t.Pagamento(103, s("CAR"), t.cxa, -1, 1);
        t.Pagamento(104, s("CAR"), t.cxa, -1, 2);
        t.Pagamento(105, s("CAR"), t.cxa, 8, 1);
        t.Pagamento(106, s("DIN"), t.cxa, -1);
        Os(t.b, 1, s("CARTEIRA"), 100);
        Os(t.b, 2, s("CARTEIRA"), 100);
        // Order 1 and the sale carry this register's portfolio mark and order 2 the other's, so
        // the clearing can be seen to go by register.
        Executa(t.b, s("UPDATE TAB_CAD_OS SET CM_CAIXA_CARTEIRA = ? WHERE CM_COD_OS = ?"), {t.cxa, 1});
        Executa(t.b, s("UPDATE TAB_CAD_OS SET CM_CAIXA_CARTEIRA = ? WHERE CM_COD_OS = ?"), {outro, 2});
        Executa(t.b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_VAL_TOT, CM_CAIXA_CARTEIRA) "
                     "VALUES (1, 1, 'VENDA', 'CARTEIRA', 50, ?)"),
                {t.cxa});
        // The highest movement key before the closing. Rows above it are the ones the closing
        // wrote, which keeps them apart from the movements of the set-up.
        const int movAntes = Conta(t.b, s("SELECT COALESCE(MAX(CM_COD_MOV_CXA), 0) FROM TAB_MOVIMENTO_CAIXA"));
        t.b.dm->iCodMovCxaAuto = velho; // a day the module named long ago

        // Not forced, which is enough here because the day is yesterday's.
        t.q.FecharCaixaAutomatico(false);

        // The posting module takes up the day it closes in its own field, apart from the one in
        // the main module, which is checked at the end.
        EXPECT_EQ(t.q.iCodMovCxaAuto, dia);
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_TIPO, CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_MOV_CXA > ? ORDER BY CM_COD_MOV_CXA"),
                         {movAntes}),
                  c.movimentos);
        // Movements and the bleed row share this moment, the end of the day closed, so they count
        // towards that day and not the one on which the closing ran.
        const QString fim = QDateTime(ontem, QTime(23, 59, 59)).toString(Qt::ISODateWithMs);
        for (const QString& linha :
             Linhas(t.b, s("SELECT CM_COD_CXA, CM_COD_DIA_CXA, CM_DATA, CM_OBS, CM_COD_FATURA, CM_COD_PGT, CM_COD_USR, CM_LOGIN "
                         "FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_MOV_CXA > ?"),
                    {movAntes}))
            EXPECT_EQ(linha, QStringLiteral("%1|%2|%3|FECHAMENTO DE CAIXA|-1|-1|3|CAIXA1").arg(t.cxa).arg(dia).arg(fim));
        // One row for each closing, even when nothing was held: then its four amounts are zeros.
        // Bank slips have no column in it; their 60,00 appears as an "SBLT" movement alone.
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_COD_CXA, CM_DAT_SGR, CM_VAL_DIN, CM_VAL_CAR, CM_VAL_CHQ, CM_VAL_CSG, CM_COD_USR, CM_OBS "
                              "FROM TAB_CAD_SGR")),
                  QStringList{QStringLiteral("%1|%2|%3|3|").arg(t.cxa).arg(fim, s(c.sangria))});
        // The account row exists only for cash above 0. It is dated with the day closed, while the
        // date inside its text is the day the closing ran: yesterday in the first columns, today
        // after "Data:".
        const QStringList contas = Linhas(t.b, s("SELECT CM_DES_CRI, CM_DAT_VEN, CM_DAT_LAN, CM_JUR_OS, CM_DES_CNT, CM_STA_TUS, "
                                                "CM_REF_REN, CM_OBS, CM_PAR_CEL, CM_TIP_CTA, CM_VAL_LAN, CM_COD_BCO, CM_MOV_INT "
                                                "FROM TAB_CAD_CTA"));
        if (c.conta)
            EXPECT_EQ(contas, QStringList{QStringLiteral("CAIXA|%1|%1|0.00|0.00|QUITADO|SANGRIA DE CAIXA (DINHEIRO)|"
                                                         "Sangria de fechamento - Caixa:CAIXA AUTOMATICO Data:%2|1/1|RC|%3|1|S")
                                              .arg(ontem.toString(Qt::ISODate), t.hoje.toString(s("dd/MM/yyyy")),
                                                   QString::number(c.din, 'f', 2))});
        else
            EXPECT_EQ(contas, QStringList{});
        // Cheques go to account 1 only when the day held some; cards to their operator's account
        // only when it held card receipts, those of an operator without an account staying.
        const bool cheques = c.chq > 0, cartoes = c.car > 0;
        // A payment that moves loses its register (-1) and gains an account: with cheques held,
        // 101 becomes -1|1, and with cards held, 103 becomes -1|6. When the day held nothing of
        // that kind the payment stays, even though it is still marked with the register.
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_COD_PGT, CM_COD_CXA, CM_COD_BCO FROM TAB_PGT_VND ORDER BY CM_COD_PGT")),
                  (QStringList{cheques ? s("101|-1|1") : QStringLiteral("101|%1|-1").arg(t.cxa), QStringLiteral("102|%1|-1").arg(outro),
                               cartoes ? s("103|-1|6") : QStringLiteral("103|%1|-1").arg(t.cxa), QStringLiteral("104|%1|-1").arg(t.cxa),
                               QStringLiteral("105|%1|8").arg(t.cxa), QStringLiteral("106|%1|-1").arg(t.cxa)}));
        // Cleared in each case, also when the day held no money at all; unlike the cheques and
        // cards, the marks do not depend on an amount.
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_COD_OS, CM_CAIXA_CARTEIRA FROM TAB_CAD_OS ORDER BY CM_COD_OS")),
                  (QStringList{s("1|-1"), QStringLiteral("2|%1").arg(outro)}));
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_CAIXA_CARTEIRA FROM TAB_VND_BAL")), QStringList{s("-1")});
        // The day ends with zero closing amounts in each case, even where the cash came to -20.00.
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_STA_TUS, CM_DIN_FECHA, CM_CARD_FECHA, CM_CHQ_FECHA FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ?"),
                         {dia}),
                  QStringList{s("FECHADO|0.00|0.00|0.00")});
        EXPECT_EQ(t.StatusCaixa(), s("F"));
        // The main module named another day, so its field is left as it was. Had it named the day
        // closed, it would be reset to -1, as the next test shows.
        EXPECT_EQ(t.b.dm->iCodMovCxaAuto, velho);
    }
}

// An open day of today closes only when forced, at today's 23:59:59; the main module then names
// no day, so no movement goes to the day just closed.
TEST(CaixaAutomatico, TodaysDayClosesOnlyWhenForced)
{
    for (const bool forcado : {false, true}) {
        SCOPED_TRACE(forcado);
        TBancoCaixaAuto t;
        // Opened through the module and not by the helper, so that the main module names this day
        // when it is closed.
        const int dia = t.q.DiaMovimentoCaixaAutomatico();
        t.Movimento(dia, s("DIN"), 12.34);
        // Compared only for the unforced call, which must write nothing although the day holds
        // cash.
        const QStringList antes = t.Contagens();
        t.q.FecharCaixaAutomatico(forcado);
        EXPECT_EQ(t.StatusDia(dia), forcado ? s("FECHADO") : s("ABERTO"));
        // Reset after the forced closing, so that the next movement cannot slip into a closed day
        // before a new one is opened.
        EXPECT_EQ(t.b.dm->iCodMovCxaAuto, forcado ? -1 : dia);
        if (forcado) {
            EXPECT_EQ(Linhas(t.b, s("SELECT CM_DATA_FECHA FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ?"), {dia}),
                      QStringList{QDateTime(t.hoje, QTime(23, 59, 59)).toString(Qt::ISODateWithMs)});
            // The day's single cash movement, bled whole into one row.
            EXPECT_EQ(Linhas(t.b, s("SELECT CM_VAL_DIN FROM TAB_CAD_SGR")), QStringList{s("12.34")});
        } else {
            EXPECT_EQ(t.Contagens(), antes);
        }
    }
    // Without an open day there is nothing to close.
    TBancoCaixaAuto t;
    const QStringList antes = t.Contagens();
    t.q.FecharCaixaAutomatico(true);
    // Even when forced, a closing that finds no open day writes nothing, not so much as an empty
    // bleed row.
    EXPECT_EQ(t.Contagens(), antes);
}

// A closing the database refuses half-way leaves the day open with nothing of its bleed written,
// and the next check closes it once.
TEST(CaixaAutomatico, ARefusedClosingLeavesNothingAndRunsOnceAgain)
{
    TBancoCaixaAuto t;
    const int dia = t.Dia(t.hoje.addDays(-1));
    t.Movimento(dia, s("DIN"), 150);
    t.Movimento(dia, s("CHQ"), 40);
    // A cheque waiting in the register. Should the closing move it to the account before it fails,
    // the move has to be undone too.
    t.Pagamento(101, s("CHQ"), t.cxa, -1);
    t.b.Sql(s("CREATE EXCEPTION E_TESTE_CAIXA 'conta recusada'"));
    // Refuses the account row of the cash bleed, one of several writes of the closing. Whatever
    // was written before it must disappear again.
    t.b.Sql(s("CREATE TRIGGER T_TESTE_CAIXA FOR TAB_CAD_CTA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_CAIXA; END"));
    const QStringList antes = t.Contagens();

    // The opening asks for the closing of yesterday first, so its failure stops the opening as
    // well: no new day appears in the counts.
    EXPECT_THROW(t.q.DiaMovimentoCaixaAutomatico(), TErroBanco);
    EXPECT_EQ(t.Contagens(), antes);
    EXPECT_EQ(t.StatusDia(dia), s("ABERTO"));
    EXPECT_EQ(t.StatusCaixa(), s("A"));
    // The row counts cannot show this: the payment must still be in the register with no account,
    // since a changed row leaves the count as it was.
    EXPECT_EQ(Linhas(t.b, s("SELECT CM_COD_CXA, CM_COD_BCO FROM TAB_PGT_VND")), QStringList{QStringLiteral("%1|-1").arg(t.cxa)});

    t.b.Sql(s("DROP TRIGGER T_TESTE_CAIXA"));
    // With the trigger gone the same call closes the old day and opens today's, needing no repair
    // in between.
    const int novo = t.q.DiaMovimentoCaixaAutomatico();
    EXPECT_NE(novo, dia);
    EXPECT_EQ(t.StatusDia(dia), s("FECHADO"));
    EXPECT_EQ(Linhas(t.b, s("SELECT CM_TIPO, CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_TIPO STARTING WITH 'S' ORDER BY CM_TIPO")),
              (QStringList{s("SCHQ|40.00"), s("SDIN|150.00")}));
    // One bleed and one account row in all: the failed attempt left none behind to be doubled by
    // the second.
    EXPECT_EQ(Conta(t.b, s("SELECT COUNT(*) FROM TAB_CAD_SGR")), 1);
    EXPECT_EQ(Conta(t.b, s("SELECT COUNT(*) FROM TAB_CAD_CTA")), 1);
    const QStringList depois = t.Contagens();
    // A further check finds only today's day, which an unforced closing leaves open, so neither
    // call adds a row.
    t.q.FecharCaixaAutomatico(false);
    EXPECT_EQ(t.q.DiaMovimentoCaixaAutomatico(), novo);
    EXPECT_EQ(t.Contagens(), depois);
}

// Change paid out of a fund that runs dry is supplied at once: a cash payment row, a supply row,
// a "REF" movement and its account row of the shortfall, and in normal mode a "TRC" transfer
// from account 1; a fund that does not go below 0 brings nothing.
TEST(CaixaAutomatico, ChangeBeyondTheFundIsSuppliedAtOnce)
{
    // The shortfall is the change rows less what was supplied: 30 - 20 = 10.00, while 30 - 30 = 0
    // needs nothing. The movement itself is 30,00 in each case, also without a change row, which
    // shows that the supply follows the stored change and not the movement's value.
    const struct {
        const char* caso;
        double troco, suprido;
        bool correcao;
        const char* falta; // the supply, "" for none
    } casos[] = {
        {"30,00 of change with 20,00 supplied", 30, 20, false, "10.00"},
        {"the fund exactly spent", 30, 30, false, ""},
        {"no change row", 0, 0, false, ""},
        {"a closed day corrected", 30, 20, true, "10.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TBancoCaixaAuto t;
        const QDate corrigido = t.hoje.addDays(-5);
        // Correction mode works on a day already closed, here one of 5 days ago, which a normal
        // movement would be refused.
        const int dia = c.correcao ? t.Dia(corrigido, s("FECHADO")) : t.q.DiaMovimentoCaixaAutomatico();
        if (c.suprido > 0)
            t.Transferencia(dia, s("SUP"), c.suprido);
        if (c.troco > 0)
            t.Troco(dia, c.troco);
        const int movAntes = Conta(t.b, s("SELECT COALESCE(MAX(CM_COD_MOV_CXA), 0) FROM TAB_MOVIMENTO_CAIXA"));
        // Movements are left out of this snapshot because the "DTR" row is written in each case,
        // with or without a supply.
        const QStringList antes = t.Contagens("TAB_MOVIMENTO_CAIXA");
        // No day is named during a correction; register, day and date come from the arguments.
        if (c.correcao)
            t.b.dm->iCodMovCxaAuto = -1;

        t.q.GravaMovCaixa(s("DTR"), s("TROCO"), 7, 5, TCentavos::DeReais(30.0), c.correcao, t.cxa, dia, corrigido);

        const QString falta = s(c.falta);
        QStringList movimentos{s("DTR|TROCO|30.00|7|5")};
        // The supply's movement carries neither the invoice 7 nor the payment 5 of the change that
        // caused it.
        if (!falta.isEmpty())
            movimentos << s("REF|SUPRIMENTO PARA TROCO|") + falta + s("|-1|-1");
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_TIPO, CM_OBS, CM_VALOR, CM_COD_FATURA, CM_COD_PGT FROM TAB_MOVIMENTO_CAIXA "
                              "WHERE CM_COD_MOV_CXA > ? ORDER BY CM_COD_MOV_CXA"),
                         {movAntes}),
                  movimentos);
        // The movement and the supply it brings must both land in the register and day given, in
        // correction mode too.
        EXPECT_EQ(Conta(t.b, s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_MOV_CXA > ? AND (CM_COD_CXA <> ? OR "
                             "CM_COD_DIA_CXA <> ?)"),
                        {movAntes, t.cxa, dia}),
                  0);
        if (falta.isEmpty()) {
            EXPECT_EQ(t.Contagens("TAB_MOVIMENTO_CAIXA"), antes);
            // No supply was due, so the payment, supply, account and transfer rows checked below
            // do not exist.
            continue;
        }
        const QStringList pgt = Linhas(t.b, s("SELECT CM_COD_PGT, CM_TIP_PGT, CM_VAL_PGT, CM_COD_FATURA, CM_COD_VND, CM_COD_FUN, "
                                            "CM_COD_CLI, CM_PAR_CEL, CM_LAN_FLX, CM_BAX_PGT, CM_DAT_BXA, CM_COD_CXA, CM_COD_BCO, "
                                            "CM_OBS FROM TAB_PGT_VND"));
        ASSERT_EQ(pgt.size(), 1);
        // The payment's key is generated, so it is cut off the row here and used below to check
        // that the supply row points to this very payment.
        const QString chavePgt = pgt.first().section(QLatin1Char('|'), 0, 0);
        // The payment is dated today even when a past day is corrected; it is the account row
        // further down that takes the corrected date.
        EXPECT_EQ(pgt.first().section(QLatin1Char('|'), 1),
                  QStringLiteral("DIN|%1|-1|-1|-1|-1|1/1|N|S|%2|%3|-1|SUPRIMENTO DE CAIXA").arg(falta, t.hoje.toString(Qt::ISODate)).arg(t.cxa));
        // The supply is recorded under the authorising user 4, not the signed-in user 3, and comes
        // from account 1.
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_COD_CXA, CM_VAL_REF, CM_COD_USR, CM_COD_PGT_VND, CM_COD_BCO FROM TAB_REF_CXA")),
                  QStringList{QStringLiteral("%1|%2|4|%3|1").arg(t.cxa).arg(falta, chavePgt)});
        const QDate dataConta = c.correcao ? corrigido : t.hoje;
        // The join shows that the account row is linked to the "REF" movement and not to the "DTR"
        // one. Its two dates follow the corrected day in correction mode, but the date in its text
        // is today's.
        EXPECT_EQ(Linhas(t.b, s("SELECT C.CM_DES_CRI, C.CM_DAT_VEN, C.CM_DAT_LAN, C.CM_STA_TUS, C.CM_REF_REN, C.CM_OBS, C.CM_PAR_CEL, "
                              "C.CM_TIP_CTA, C.CM_VAL_LAN, C.CM_VAL_REAL, C.CM_MOV_INT, C.CM_COD_BCO, M.CM_TIPO FROM TAB_CAD_CTA C "
                              "JOIN TAB_MOVIMENTO_CAIXA M ON M.CM_COD_MOV_CXA = C.CM_COD_MOV_CXA")),
                  QStringList{QStringLiteral("CAIXA|%1|%1|QUITADO|SUPRIMENTO DE CAIXA|Suprimento de caixa: AUTOMATICO Data:%2|1/1|PG|"
                                             "%3|%3|S|1|REF")
                                  .arg(dataConta.toString(Qt::ISODate), t.hoje.toString(s("dd/MM/yyyy")), falta)});
        const QStringList transf = Linhas(t.b, s("SELECT CM_VAL_TRANSF, CM_DAT_CAD, CM_COD_CXA, CM_COD_DIA_CXA, CM_COD_BCO_ORIG, "
                                               "CM_COD_BCO_DEST, CM_FECHAMENTO_CXA, CM_TIP_TRANSF, CM_COD_FATURA, CM_HISTORICO "
                                               "FROM TAB_TRANSF WHERE CM_TIP_TRANSF = 'TRC'"));
        // The transfer goes from account 1 to the register, hence destination -1, and keeps
        // invoice 7. Its day key is -1: it names the register but not the day. A correction writes
        // none.
        if (c.correcao)
            EXPECT_EQ(transf, QStringList{});
        else
            EXPECT_EQ(transf, QStringList{QStringLiteral("%1|%2|%3|-1|1|-1|N|TRC|7|Suprimento para troco: AUTOMATICO Data:%4")
                                              .arg(falta, t.hoje.toString(Qt::ISODate))
                                              .arg(t.cxa)
                                              .arg(t.hoje.toString(s("dd/MM/yyyy")))});
    }
}

// Cash received is bled at once when the settings say "SEMPRE", and always in correction mode:
// a bleed row, an "SDIN" movement and an account row "RECEBIMENTO EM DINHEIRO" naming the
// invoice's customer, on the bleed account (1 below 2). Otherwise only the movement is written.
TEST(CaixaAutomatico, CashReceivedIsBledAtOnceWhenTheSettingsSaySo)
{
    // The setting decides first, then the account: 3 is used as it is, 1 and 0 both end on account
    // 1. The "DIA" setting brings no immediate bleed in normal mode but does in a correction.
    const struct {
        const char* caso;
        const char* sangria;
        int conta;
        bool correcao;
        int cliente; // the invoice's customer (below 2: the name typed on the invoice)
        const char* nome;
        int contaEsperada; // 0: no bleed
    } casos[] = {
        {"bled each new day", "DIA", 3, false, 5, "", 0},
        {"always, registered customer", "SEMPRE", 3, false, 5, "OFICINA DO JOÃO LTDA", 3},
        {"always, walk-in customer", "SEMPRE", 3, false, 1, "CONSUMIDOR DE BALCÃO", 3},
        {"always, bleed account below 2", "SEMPRE", 1, false, 5, "OFICINA DO JOÃO LTDA", 1},
        {"always, no bleed account", "SEMPRE", 0, false, 5, "OFICINA DO JOÃO LTDA", 1},
        {"each new day, but corrected", "DIA", 3, true, 5, "OFICINA DO JOÃO LTDA", 3},
        // The name is 120 characters; the account row holds its first 100.
        {"always, a name longer than the account row holds", "SEMPRE", 3, false, 6, kNomeLongoCaixaAuto, 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TBancoCaixaAuto t;
        // Set before the day is opened, as a user would have it, so the opening and the movement
        // see the same settings.
        t.Sangria(s(c.sangria), c.conta);
        Executa(t.b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (5, ?)"), {s("OFICINA DO JOÃO LTDA")});
        Executa(t.b, s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC) VALUES (6, ?)"),
                {s(kNomeLongoCaixaAuto) + QString(20, QLatin1Char('Y'))});
        // The typed name is on the invoice in each case, but it must show on the account row only
        // for customer 1. For 5 and 6 the name comes from the customer's own record.
        Executa(t.b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_NOM_CLI, CM_STA_TUS) VALUES (7, ?, ?, 'RC')"),
                {c.cliente, s("CONSUMIDOR DE BALCÃO")});
        const QDate corrigido = t.hoje.addDays(-2);
        const int dia = c.correcao ? t.Dia(corrigido, s("FECHADO")) : t.q.DiaMovimentoCaixaAutomatico();
        const int movAntes = Conta(t.b, s("SELECT COALESCE(MAX(CM_COD_MOV_CXA), 0) FROM TAB_MOVIMENTO_CAIXA"));

        t.q.GravaMovCaixa(s("DIN"), s("DINHEIRO"), 7, 9, TCentavos::DeReais(50.0), c.correcao, t.cxa, dia, corrigido);

        QStringList movimentos{s("DIN|DINHEIRO|50.00|7|9")};
        // The bleed takes out exactly what came in and, unlike the receipt, names neither invoice
        // nor payment.
        if (c.contaEsperada)
            movimentos << s("SDIN|SANGRIA DE CAIXA (DINHEIRO)|50.00|-1|-1");
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_TIPO, CM_OBS, CM_VALOR, CM_COD_FATURA, CM_COD_PGT FROM TAB_MOVIMENTO_CAIXA "
                              "WHERE CM_COD_MOV_CXA > ? AND CM_COD_CXA = ? AND CM_COD_DIA_CXA = ? ORDER BY CM_COD_MOV_CXA"),
                         {movAntes, t.cxa, dia}),
                  movimentos);
        // Cash alone is bled here; the other three amounts are zeros and the user is the signed-in
        // one.
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_COD_CXA, CM_VAL_DIN, CM_VAL_CAR, CM_VAL_CHQ, CM_VAL_CSG, CM_COD_USR, CM_OBS FROM TAB_CAD_SGR")),
                  c.contaEsperada ? QStringList{QStringLiteral("%1|50.00|0.00|0.00|0.00|3|").arg(t.cxa)} : QStringList{});
        const QDate dataConta = c.correcao ? corrigido : t.hoje;
        // Joined through the movement key to show that the account row hangs on the "SDIN"
        // movement, not on the receipt. In a correction both dates are those of the corrected day.
        EXPECT_EQ(Linhas(t.b, s("SELECT C.CM_DES_CRI, C.CM_DAT_LAN, C.CM_DAT_VEN, C.CM_STA_TUS, C.CM_REF_REN, C.CM_OBS, C.CM_TIP_CTA, "
                              "C.CM_VAL_LAN, C.CM_COD_BCO, C.CM_MOV_INT, C.CM_FOR_NEC, M.CM_TIPO FROM TAB_CAD_CTA C "
                              "JOIN TAB_MOVIMENTO_CAIXA M ON M.CM_COD_MOV_CXA = C.CM_COD_MOV_CXA")),
                  c.contaEsperada ? QStringList{QStringLiteral("CAIXA|%1|%1|QUITADO|RECEBIMENTO EM DINHEIRO|SANGRIA DE CAIXA (DINHEIRO)|"
                                                               "RC|50.00|%2|S|%3|SDIN")
                                                    .arg(dataConta.toString(Qt::ISODate))
                                                    .arg(c.contaEsperada)
                                                    .arg(s(c.nome))}
                                  : QStringList{});
    }
}

// A supply's movement never names the invoice it was given; its transfer for change does.
TEST(CaixaAutomatico, ASupplyMovementStoresNoInvoice)
{
    TBancoCaixaAuto t;
    const int dia = t.q.DiaMovimentoCaixaAutomatico();
    // Written directly, with no change paid out: a normal "REF" movement brings its "TRC" transfer
    // by itself. The supply for change in the test above relies on the same step.
    t.q.GravaMovCaixa(s("REF"), s("SUPRIMENTO"), 42, -1, TCentavos::DeReais(15.0), false, t.cxa, dia, QDate());
    EXPECT_EQ(Linhas(t.b, s("SELECT CM_TIPO, CM_COD_FATURA, CM_VALOR FROM TAB_MOVIMENTO_CAIXA")), QStringList{s("REF|-1|15.00")});
    EXPECT_EQ(Linhas(t.b, s("SELECT CM_TIP_TRANSF, CM_COD_FATURA, CM_VAL_TRANSF FROM TAB_TRANSF")), QStringList{s("TRC|42|15.00")});
}

// A movement in normal mode goes only into an open day of the automatic register: into no day,
// or into the day another station has closed meanwhile, it is refused and nothing is written.
TEST(CaixaAutomatico, ANormalMovementNeedsTheOpenDay)
{
    TBancoCaixaAuto t;
    t.Sangria(s("SEMPRE"), 1);
    const int dia = t.q.DiaMovimentoCaixaAutomatico();
    {
        // A second station with its own data module closes the day. The first one is not told and
        // goes on naming it.
        TMensagensRoteiro msg;
        TDMPrincipal outra(msg);
        outra.AtualizaDatabase();
        TFrmQuerys1(outra).FecharCaixaAutomatico(true);
    }
    ASSERT_EQ(t.StatusDia(dia), s("FECHADO"));
    // The point of the test: the key in memory is out of date, so the movement must be checked
    // against the day's row in the database.
    ASSERT_EQ(t.b.dm->iCodMovCxaAuto, dia);
    const QStringList antes = t.Contagens();
    EXPECT_THROW(t.q.GravaMovCaixa(s("DIN"), s("DINHEIRO"), -1, -1, TCentavos::DeReais(50.0), false, t.cxa, dia, QDate()), TErroBanco);
    // Both copies of the key are cleared, the main module's and the posting module's own, to leave
    // the second attempt with no day at all.
    t.b.dm->iCodMovCxaAuto = -1;
    t.q.iCodMovCxaAuto = -1;
    EXPECT_THROW(t.q.GravaMovCaixa(s("DIN"), s("DINHEIRO"), -1, -1, TCentavos::DeReais(50.0), false, t.cxa, dia, QDate()), TErroBanco);
    // Neither refusal may leave its movement, nor the bleed that the "SEMPRE" setting would have
    // added.
    EXPECT_EQ(t.Contagens(), antes);

    // The next document opens a new day, where the movement goes.
    const int novo = t.q.DiaMovimentoCaixaAutomatico();
    // Register and day are given as -1: in normal mode the movement goes to the automatic register
    // and the day just opened. The bleed follows it into the same day.
    t.q.GravaMovCaixa(s("DIN"), s("DINHEIRO"), -1, -1, TCentavos::DeReais(50.0), false, -1, -1, QDate());
    EXPECT_EQ(Linhas(t.b, s("SELECT CM_COD_DIA_CXA, CM_TIPO FROM TAB_MOVIMENTO_CAIXA ORDER BY CM_COD_MOV_CXA")),
              (QStringList{QStringLiteral("%1|DIN").arg(novo), QStringLiteral("%1|SDIN").arg(novo)}));
}

// A movement that fails half-way through its follow-ups leaves nothing of itself.
TEST(CaixaAutomatico, ARefusedFollowUpTakesItsMovementAlong)
{
    TBancoCaixaAuto t;
    // With this setting a cash receipt needs an account row for its bleed, which is where the
    // trigger stops it.
    t.Sangria(s("SEMPRE"), 1);
    const int dia = t.q.DiaMovimentoCaixaAutomatico();
    t.b.Sql(s("CREATE EXCEPTION E_TESTE_CAIXA2 'conta recusada'"));
    t.b.Sql(s("CREATE TRIGGER T_TESTE_CAIXA2 FOR TAB_CAD_CTA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_CAIXA2; END"));
    // Change of 30 with nothing supplied leaves the fund short, so the "DTR" movement also needs a
    // supply with an account row and meets the same refusal.
    t.Troco(dia, 30);
    const QStringList antes = t.Contagens();
    EXPECT_THROW(t.q.GravaMovCaixa(s("DIN"), s("DINHEIRO"), -1, -1, TCentavos::DeReais(50.0), false, t.cxa, dia, QDate()), TErroBanco);
    EXPECT_THROW(t.q.GravaMovCaixa(s("DTR"), s("TROCO"), -1, -1, TCentavos::DeReais(30.0), false, t.cxa, dia, QDate()), TErroBanco);
    // The movement table is among those counted, so the "DIN" and "DTR" rows themselves must be
    // gone, not just their follow-ups.
    EXPECT_EQ(t.Contagens(), antes);
}

// Transfers between an account and a register: the side of the register is -1, only "TRC" keeps
// the invoice, and the migration's rows carry its own date.
TEST(CaixaAutomatico, TransfersKeepTheInvoiceOnlyForChange)
{
    TBancoCaixaAuto t;
    const QDateTime migracao(QDate(2019, 6, 30), QTime(15, 20));
    // Account 6 and invoice 9 are passed in each case. Towards the register the row reads 6|-1,
    // away from it -1|6. The invoice survives for "TRC" and becomes -1 for "SGR" and "SUP".
    const struct {
        const char* caso;
        const char* tipo;
        bool paraCaixa, fechamento, comData;
        const char* esperado; // value|orig|dest|closing|kind|invoice|fee?|fee
    } casos[] = {
        {"bleed stores no invoice", "SGR", false, true, false, "12.30|-1|6|S|SGR|-1|N|0.00"},
        {"supply stores no invoice", "SUP", true, false, false, "12.30|6|-1|N|SUP|-1|N|0.00"},
        {"change keeps it", "TRC", true, false, false, "12.30|6|-1|N|TRC|9|N|0.00"},
        {"migration dated as given", "TRC", true, true, true, "12.30|6|-1|S|TRC|9|N|0.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The two calls take the same arguments, apart from the moment at the end of the migration
        // one, and both return the new transfer's key.
        const int chave = c.comData ? t.q.LancaTransferenciaCaixaMigracao(6, t.cxa, 11, 9, TCentavos::DeReais(12.3), c.paraCaixa, c.fechamento, s(c.tipo),
                                                                         s("HISTORICO"), migracao)
                                    : t.q.LancaTransferenciaCaixa(6, t.cxa, 11, 9, TCentavos::DeReais(12.3), c.paraCaixa, c.fechamento, s(c.tipo),
                                                                s("HISTORICO"));
        // Only the date is compared, and the same one must stand in all three date columns: today,
        // or the migration's 30 June 2019.
        const QString data = (c.comData ? migracao.date() : t.hoje).toString(Qt::ISODate);
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_VAL_TRANSF, CM_COD_BCO_ORIG, CM_COD_BCO_DEST, CM_FECHAMENTO_CXA, CM_TIP_TRANSF, "
                              "CM_COD_FATURA, CM_TEM_TAXA, CM_VAL_TAXA, CM_COD_CXA, CM_COD_DIA_CXA, CM_HISTORICO, CM_DAT_CAD, "
                              "CM_DAT_DEBITO, CM_DAT_CRED FROM TAB_TRANSF WHERE CM_COD_TRANSF = ?"),
                         {chave}),
                  QStringList{s(c.esperado) + QStringLiteral("|%1|11|HISTORICO|%2|%2|%2").arg(t.cxa).arg(data)});
    }
}

// The change-fund transfer of a closed day follows the change paid out that day.
TEST(CaixaAutomatico, TheChangeTransferOfAClosedDayFollowsItsChange)
{
    // The amount wanted is the day's change less its supplies: 15 with no supply gives 15.00, and
    // 10 against 20 supplied gives no transfer. The existing closing transfer is not counted as a
    // supply, otherwise 15 of change against a transfer of 10 would end at 5.00.
    const struct {
        const char* caso;
        const char* status;
        double troco, suprido, transferido; // transferido: an existing closing transfer, 0 none
        const char* esperado;               // the day's closing "TRC" transfers afterwards
    } casos[] = {
        {"an open day is left alone", "ABERTO", 10, 0, 0, ""},
        {"a closed day without change and without transfer", "FECHADO", 0, 0, 0, ""},
        {"change beyond the fund gets a transfer", "FECHADO", 10, 0, 0, "10.00"},
        {"the transfer follows more change", "FECHADO", 15, 0, 10, "15.00"},
        {"a fund back at 0 or more drops it", "FECHADO", 10, 20, 10, ""},
        {"no change left drops it", "FECHADO", 0, 0, 10, ""},
        {"a negative change total changes nothing", "FECHADO", -5, 0, 10, "10.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TBancoCaixaAuto t;
        const QDate data = t.hoje.addDays(-3);
        const int dia = t.Dia(data, s(c.status));
        // Another closed day of the same register and date, so only the day key tells the two
        // apart. Its transfer of 99 must survive.
        const int outro = t.Dia(data, s("FECHADO"));
        if (c.troco != 0)
            t.Troco(dia, c.troco);
        if (c.suprido > 0)
            t.Transferencia(dia, s("SUP"), c.suprido);
        if (c.transferido > 0)
            t.Transferencia(dia, s("TRC"), c.transferido, s("S"));
        t.Transferencia(outro, s("TRC"), 99, s("S"));
        t.Transferencia(dia, s("TRC"), 5, s("N")); // a change transfer of a receipt, not of the closing

        // Called without a status check by the test; for the open day it is the method itself that
        // must do nothing.
        t.q.AjustaDiaCaixa(t.cxa, dia);

        const QString esperado = s(c.esperado);
        const QStringList trc = Linhas(t.b, s("SELECT CM_VAL_TRANSF FROM TAB_TRANSF WHERE CM_COD_DIA_CXA = ? AND CM_TIP_TRANSF = 'TRC' "
                                            "AND CM_FECHAMENTO_CXA = 'S'"),
                                       {dia});
        // At most one closing transfer may remain. Replacing the 10.00 by 15.00 must not leave
        // both behind.
        EXPECT_EQ(trc, esperado.isEmpty() ? QStringList{} : QStringList{esperado});
        EXPECT_EQ(Linhas(t.b, s("SELECT CM_VAL_TRANSF FROM TAB_TRANSF WHERE CM_COD_DIA_CXA = ? AND CM_FECHAMENTO_CXA = 'S'"), {outro}),
                  QStringList{s("99.00")});
        EXPECT_EQ(Conta(t.b, s("SELECT COUNT(*) FROM TAB_TRANSF WHERE CM_COD_DIA_CXA = ? AND CM_FECHAMENTO_CXA = 'N' AND "
                             "CM_TIP_TRANSF = 'TRC'"),
                        {dia}),
                  1);
        // Only a transfer newly made is checked in full, since those written by the helper leave
        // these columns out. It is dated with the closed day, while its text gives the date of
        // today, and it carries no invoice.
        if (c.transferido == 0 && !esperado.isEmpty())
            EXPECT_EQ(Linhas(t.b, s("SELECT CM_COD_CXA, CM_COD_BCO_ORIG, CM_COD_BCO_DEST, CM_COD_FATURA, CM_DAT_CAD, CM_HISTORICO "
                                  "FROM TAB_TRANSF WHERE CM_COD_DIA_CXA = ? AND CM_FECHAMENTO_CXA = 'S'"),
                             {dia}),
                      QStringList{QStringLiteral("%1|1|-1|-1|%2|Suprimento para troco / Data:%3")
                                      .arg(t.cxa)
                                      .arg(data.toString(Qt::ISODate), t.hoje.toString(s("dd/MM/yyyy")))});
    }
}

// The register and the day key must both match a row with status "FECHADO". An unknown pair
// answers false, so false does not prove that an open day exists.
TEST(CaixaAutomatico, AClosedDayIsOneThatSaysSo)
{
    TBancoCaixaAuto t;
    const int aberto = t.Dia(t.hoje, s("ABERTO"));
    const int fechado = t.Dia(t.hoje, s("FECHADO"));
    EXPECT_FALSE(t.q.DiaDeCaixaFechado(t.cxa, aberto));
    EXPECT_TRUE(t.q.DiaDeCaixaFechado(t.cxa, fechado));
    EXPECT_FALSE(t.q.DiaDeCaixaFechado(t.cxa + 1, fechado)) << "another register's day";
    EXPECT_FALSE(t.q.DiaDeCaixaFechado(t.cxa, fechado + 100)) << "no such day";
}

// The totals of a register's day, in cents: opening amounts, movements by kind, transfers, the
// change paid out and what the register sent to the portfolio on any day.
TEST(CaixaAutomatico, TheTotalsOfADay)
{
    TBancoCaixaAuto t;
    // A key that differs from the automatic register's; its movement and its order must stay out
    // of the totals.
    const int outro = t.cxa + 50;
    const int dia = t.Dia(t.hoje, s("ABERTO"), -1, 5.25);
    // A different opening amount for each kind, so that one added to the wrong total would show.
    // The change fund of 5,25 was already given when the day was made.
    Executa(t.b, s("UPDATE TAB_DIA_CXA SET CM_DIN_ABRE = 100, CM_CARD_ABRE = 7, CM_CHQ_ABRE = 3 WHERE CM_COD_DIA_CXA = ?"), {dia});
    // 0.1 and 0.2 do not add up to exactly 0.3 as doubles; the total must still be exact to the
    // cent, 30. "DEP" and "PRV" are large so that counting them anywhere would stand out: they
    // belong to none of the totals.
    const struct {
        const char* tipo;
        double valor;
    } movimentos[] = {{"DIN", 0.1}, {"DIN", 0.2}, {"REF", 10}, {"DTR", 1.05}, {"SDIN", 20}, {"CAR", 30}, {"SCAR", 2.5},
                      {"CHQ", 40}, {"SCHQ", 4}, {"BLT", 60}, {"SBLT", 60}, {"DEP", 1000}, {"PRV", 1000}};
    for (const auto& m : movimentos)
        t.Movimento(dia, s(m.tipo), m.valor);
    t.Movimento(dia, s("DIN"), 500, outro); // another register's movement under this day key
    t.Transferencia(dia, s("SUP"), 20);
    t.Transferencia(dia, s("SGR"), 3.3);
    // A change transfer of 400 that must enter no total. The supply above adds to the fund, and
    // the bleed of 3,30 lowers the real cash of the fund.
    t.Transferencia(dia, s("TRC"), 400);
    t.Troco(dia, 0.7);
    t.Troco(dia, 0.1);
    Os(t.b, 1, s("CARTEIRA"), 100);
    Os(t.b, 2, s("CARTEIRA"), 100);
    Executa(t.b, s("UPDATE TAB_CAD_OS SET CM_CAIXA_CARTEIRA = ? WHERE CM_COD_OS = 1"), {t.cxa});
    Executa(t.b, s("UPDATE TAB_CAD_OS SET CM_CAIXA_CARTEIRA = ? WHERE CM_COD_OS = 2"), {outro});
    Executa(t.b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_VAL_TOT, CM_CAIXA_CARTEIRA) "
                 "VALUES (1, 1, 'VENDA', 'CARTEIRA', 100, ?)"),
            {t.cxa});

    TFrmQuerys1::TTotaisCaixa tot = t.q.TotaisEmCaixa(t.cxa, dia);
    // Opening cash, receipts and supplies, less change given and cash bled: 10000 + 30 + 1000 -
    // 105 - 2000 = 8925 cents.
    EXPECT_EQ(tot.dTotDinCxa.Centavos(), 10000 + 30 + 1000 - 105 - 2000);
    EXPECT_EQ(tot.dTotDinSupriCxa.Centavos(), 525 + 2000);
    EXPECT_EQ(tot.dTrocoDinExtra.Centavos(), 80);
    // What is really left of the change fund: 2525 supplied, less 80 of change from the change
    // rows and 330 of bleed transfers, makes 2115. The "DTR" movement counts in the cash total
    // instead.
    EXPECT_EQ(tot.dDinRealCxa.Centavos(), 2525 - 80 - 330);
    // Opening 7,00 plus 30,00 received less 2,50 bled gives 3450; cheques below go the same way.
    EXPECT_EQ(tot.dTotCardCxa.Centavos(), 700 + 3000 - 250);
    EXPECT_EQ(tot.dTotChqCxa.Centavos(), 300 + 4000 - 400);
    // Slips have no opening amount, and the "SBLT" movement of the same value does not lower the
    // total.
    EXPECT_EQ(tot.dTotBltCxa.Centavos(), 6000);
    EXPECT_EQ(tot.dTotCartCxa.Centavos(), 20000) << "the order and the sale of the register, both counted";

    // A day key without its row: zero opening amounts, its movements still summed.
    Executa(t.b, s("DELETE FROM TAB_DIA_CXA WHERE CM_COD_DIA_CXA = ?"), {dia});
    tot = t.q.TotaisEmCaixa(t.cxa, dia);
    // The missing opening amounts count as 0 and the result may go negative: 30 + 1000 - 105 -
    // 2000 = -1075. It is not raised to zero.
    EXPECT_EQ(tot.dTotDinCxa.Centavos(), 30 + 1000 - 105 - 2000);
    EXPECT_EQ(tot.dTotDinSupriCxa.Centavos(), 2000);
    EXPECT_EQ(tot.dDinRealCxa.Centavos(), 2000 - 80 - 330);
    EXPECT_EQ(tot.dTotCardCxa.Centavos(), 3000 - 250);
    EXPECT_EQ(tot.dTotChqCxa.Centavos(), 4000 - 400);
    // Unchanged without the day's row, because the portfolio goes by the register's mark on orders
    // and sales and not by a day.
    EXPECT_EQ(tot.dTotCartCxa.Centavos(), 20000);

    // Nothing at all: zeros.
    tot = t.q.TotaisEmCaixa(outro + 1, dia + 100);
    // Sums over no rows must come out as 0, not as null or an error.
    EXPECT_EQ(tot.dTotDinCxa.Centavos(), 0);
    EXPECT_EQ(tot.dDinRealCxa.Centavos(), 0);
    EXPECT_EQ(tot.dTotCartCxa.Centavos(), 0);
}

// Stations finding no open day at once open one between them; stations finding yesterday's
// day open at once close it once.
TEST(CaixaAutomaticoEstacoes, StationsTogetherOpenOneDayAndCloseTheOldOneOnce)
{
    for (const bool ontemAberto : {false, true}) {
        SCOPED_TRACE(ontemAberto);
        TTesteInstalacao inst;
        // The stations need a database each of them can open for itself, so this test works on a
        // copied installation and not on the TBancoCaixaAuto helper.
        inst.CopiaBasesModelo();
        int cxa = 0, ontem = 0;
        {
            // The set-up has its own block so that its data module and connection are gone before
            // the stations start.
            TMensagensRoteiro msg;
            TDMPrincipal dm(msg);
            dm.AtualizaDatabase();
            QSqlQuery q(dm.DBAUTO());
            Executa(q, s("SELECT CM_CXA_AUTO FROM TAB_CON_FIG"));
            ASSERT_TRUE(q.next());
            cxa = q.value(0).toInt();
            // Ends the read before the same query object is prepared again, or, with no old day,
            // before it goes away.
            q.finish();
            if (ontemAberto) {
                ontem = dm.Incrementa(s("TAB_DIA_CXA"), s("CM_COD_DIA_CXA"));
                // Opens with 80 in cash, so that closing it has something to bleed. With an empty
                // day a double closing would leave no extra "SDIN" movement or account row to
                // count.
                q.prepare(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE) "
                            "VALUES (?, ?, CURRENT_DATE - 1, 'ABERTO', 80)"));
                q.addBindValue(ontem);
                q.addBindValue(cxa);
                Executa(q);
            }
        }
        constexpr int kEstacoes = 4;
        // Sized beforehand: each station writes its own element and the vector never grows while
        // they run.
        std::vector<int> dias(kEstacoes, 0);
        const std::vector<std::string> erros = EstacoesJuntas(kEstacoes, [&](TDMPrincipal& dm, int i) {
            // A different user at each station, so they act as separate people signed in at once.
            dm.iCodLogado = i + 1;
            dias[static_cast<size_t>(i)] = TFrmQuerys1(dm).DiaMovimentoCaixaAutomatico();
        });
        for (int i = 0; i < kEstacoes; ++i) {
            SCOPED_TRACE(i);
            // An empty text means the station ended without an error. Losing the race must not
            // surface as a failure; the station has to come back with the winner's day.
            EXPECT_EQ(erros[static_cast<size_t>(i)], "");
            EXPECT_GT(dias[static_cast<size_t>(i)], 0);
            // Every station must end up in the same day, whichever of them opened it.
            EXPECT_EQ(dias[static_cast<size_t>(i)], dias[0]);
        }
        TMensagensRoteiro msg;
        TDMPrincipal dm(msg);
        dm.AtualizaDatabase();
        // Counts over a fresh connection, so it sees what the stations committed. -1 on no row
        // cannot be mistaken for a count of 0.
        const auto conta = [&](const QString& sql) {
            QSqlQuery q(dm.DBAUTO());
            Executa(q, sql);
            return q.next() ? q.value(0).toInt() : -1;
        };
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_DIA_CXA WHERE CM_STA_TUS = 'ABERTO'")), 1);
        // Checked besides the open days, because a surplus day that was opened and then closed
        // again would escape the count above.
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_DIA_CXA WHERE CM_DIA = CURRENT_DATE")), 1);
        // Each closing writes one bleed row, one cash movement and one account row, so a figure of
        // 2 in these three checks would mean that two stations had both closed yesterday. Without
        // an old day all three stay at 0.
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_SGR")), ontemAberto ? 1 : 0);
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_TIPO = 'SDIN'")), ontemAberto ? 1 : 0);
        EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_CTA")), ontemAberto ? 1 : 0);
    }
}

} // namespace
