// The one writer of cash movements on a fresh database: the row it writes (every column, the
// server's time unless a moment is given), the movement it refuses (no kind, a day that is not
// open) and that it writes inside the caller's unit of work, going with its rollback.
#include "money/MovimentosCaixa.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "support/Ambiente.h"
#include "core/Utf8.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// Register that SetUp creates; the days and movements of these tests all refer to it.
constexpr int kCaixaMovimentos = 61;

// Gives each test a database of its own with one register, one open day and a logged-in user.
// GoogleTest builds a new fixture object for each TEST_F, so keys and counts do not carry over
// from one test to the next.
class MovimentosCaixa : public ::testing::Test {
protected:
    TTesteBanco b;
    int dia = -1;

    void SetUp() override
    {
        // The user has to be in place before anything is written, since the writer signs the row
        // with this code and login; the first test reads back 4 and CAIXA2.
        b.dm->iCodLogado = 4;
        b.dm->sLogado = s("CAIXA2");
        b.Sql(s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_RES_TRI) "
                "VALUES (?, 'Caixa dos fundos', 'A', 'A', 'N')"),
              {kCaixaMovimentos});
        dia = Dia(s("ABERTO"));
    }
    // Adds a day with the given status to the same register and returns its key. Calling it again
    // leaves the earlier day as it was, so an open and a closed day can stand side by side.
    int Dia(const QString& status)
    {
        const int d = b.dm->Incrementa(s("TAB_DIA_CXA"), s("CM_COD_DIA_CXA"));
        b.Sql(s("INSERT INTO TAB_DIA_CXA (CM_COD_DIA_CXA, CM_COD_CXA, CM_DIA, CM_STA_TUS, CM_DIN_ABRE, CM_DIN_SUPRI_ABRE, "
                "CM_CARD_ABRE, CM_CHQ_ABRE) VALUES (?, ?, CURRENT_DATE, ?, 0, 0, 0, 0)"),
              {d, kCaixaMovimentos, status});
        return d;
    }
    // Fills in a movement on the fixture's open day. The moment, data, is left unset, which makes
    // the writer take the server's time, and the invoice is 77 for every movement built here.
    TMovimentoCaixa Movimento(const char* tipo, qint64 centavos, int pgt = -1)
    {
        TMovimentoCaixa m;
        m.iCodCxa = kCaixaMovimentos;
        m.iCodDiaCxa = dia;
        m.sTipo = s(tipo);
        m.sObs = s("AJUSTE DE CARTÃO");
        m.valor = TCentavos::DeCentavos(centavos);
        m.iCodFatura = 77;
        m.iCodPgt = pgt;
        return m;
    }
    int Movimentos() { return b.Valor(s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA")).toInt(); }
};

TEST_F(MovimentosCaixa, TheRowCarriesEveryColumnSignedByTheUserAtTheServersTime)
{
    // Read from the server and not from the local clock, because the row is stamped with server
    // time. The second of slack on either side below absorbs fractions lost in storage.
    const QDateTime antes = b.dm->DataHoraServidor();
    const int mov = TMovimentosCaixa(*b.dm).Grava(Movimento("DIN", 1005, 900));
    const QVariantMap r = b.Linha(s("SELECT * FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_MOV_CXA = ?"), {mov});
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.value(s("CM_COD_CXA")).toInt(), kCaixaMovimentos);
    EXPECT_EQ(r.value(s("CM_COD_DIA_CXA")).toInt(), dia);
    EXPECT_EQ(r.value(s("CM_TIPO")).toString().trimmed(), s("DIN"));
    EXPECT_EQ(TCentavos::DeColuna(r.value(s("CM_VALOR"))).Centavos(), 1005);
    EXPECT_EQ(r.value(s("CM_COD_USR")).toInt(), 4);
    EXPECT_EQ(r.value(s("CM_LOGIN")).toString().trimmed(), s("CAIXA2"));
    EXPECT_EQ(r.value(s("CM_COD_FATURA")).toInt(), 77);
    EXPECT_EQ(r.value(s("CM_COD_PGT")).toInt(), 900);
    EXPECT_EQ(r.value(s("CM_OBS")).toString(), s("AJUSTE DE CARTÃO"));
    const QDateTime data = r.value(s("CM_DATA")).toDateTime();
    EXPECT_GE(data, antes.addSecs(-1));
    EXPECT_LE(data, b.dm->DataHoraServidor().addSecs(1));

    // A moment given (a closing's, a correction's day) is the one stored.
    TMovimentoCaixa fechamento = Movimento("SDIN", 250);
    // A whole second with no milliseconds, so the stored value can be compared for equality.
    fechamento.data = QDateTime(QDate(2026, 3, 4), QTime(23, 59, 59));
    const int sangria = TMovimentosCaixa(*b.dm).GravaNoDia(fechamento);
    EXPECT_GT(sangria, mov);
    EXPECT_EQ(b.Valor(s("SELECT CM_DATA FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_MOV_CXA = ?"), {sangria}).toDateTime(),
              fechamento.data);
}

TEST_F(MovimentosCaixa, AMovementWithoutAKindOrOnADayNotOpenIsRefusedAndNothingIsWritten)
{
    // The fixture's open day still exists on this register, so a refusal has to come from the
    // status of the day the movement names, not from the register lacking an open one.
    const int fechado = Dia(s("FECHADO"));
    // bNoDia picks the method under test, GravaNoDia or Grava. The two kinds of missing kind,
    // empty and all blanks, go through one method each.
    struct Caso {
        const char* nome;
        const char* tipo;
        int dia; // 0: the open day
        bool bNoDia;
    };
    const Caso casos[] = {
        {"no kind", "", 0, false},
        {"a blank kind", "   ", 0, true},
        {"a closed day", "DIN", -2, true},
        {"a day of no register", "DIN", 987654, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TMovimentoCaixa m = Movimento(c.tipo, 100);
        // Real keys are known only at run time, so the table uses markers: 0 becomes the open day,
        // -2 the closed one, and 987654 is used as it stands, a day that does not exist.
        m.iCodDiaCxa = c.dia == 0 ? dia : c.dia == -2 ? fechado : c.dia;
        TMovimentosCaixa w(*b.dm);
        EXPECT_THROW(c.bNoDia ? w.GravaNoDia(m) : w.Grava(m), TErroBanco);
        EXPECT_EQ(Movimentos(), 0);
    }
}

TEST_F(MovimentosCaixa, ItWritesInsideTheCallersUnitAndGoesWithItsRollback)
{
    {
        TUnitOfWork u(b.dm->DBAUTO());
        TMovimentosCaixa w(*b.dm);
        w.Grava(Movimento("CAR", 300, 901));
        w.GravaNoDia(Movimento("DIN", 400, 902));
        // Both are there for the caller's unit until it ends; it ends without its commit.
        EXPECT_EQ(Movimentos(), 2);
    }
    // Both ways of writing left their commit to the caller; had either one committed, its row
    // would still be counted.
    EXPECT_EQ(Movimentos(), 0);
}

TEST_F(MovimentosCaixa, ChangesAndRemovalsReachOnlyTheirMovements)
{
    TMovimentosCaixa w(*b.dm);
    // All four movements share invoice 77, and a and a2 share payment 910 under different kinds.
    // Each call below therefore has to tell its rows apart by more than the invoice.
    const int a = w.Grava(Movimento("DIN", 1000, 910));
    const int a2 = w.Grava(Movimento("SDIN", 1000, 910));
    const int c = w.Grava(Movimento("CAR", 2000, 911));
    const int troco = w.Grava(Movimento("DTR", 150));
    auto valor = [&](int mov) {
        return TCentavos::DeColuna(b.Valor(s("SELECT CM_VALOR FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_MOV_CXA = ?"), {mov}))
            .Centavos();
    };
    // Changes one movement by its own key, here by a single cent, from 2000 to 1999.
    w.AlteraValor(c, TCentavos::DeCentavos(1999));
    EXPECT_EQ(valor(c), 1999);
    EXPECT_EQ(valor(a), 1000);
    // Goes by payment and not by movement, so both rows of 910 change, whatever their kind, while
    // c under 911 keeps 1999.
    w.AlteraValorDoPagamento(910, TCentavos::DeCentavos(800));
    EXPECT_EQ(valor(a), 800);
    EXPECT_EQ(valor(a2), 800);
    EXPECT_EQ(valor(c), 1999);
    // The invoice alone would match every row here. The kind matters too: the DTR row goes, and
    // the CAR row of the same invoice is still there at the end.
    w.ApagaTrocoDaFatura(77);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_MOVIMENTO_CAIXA WHERE CM_COD_MOV_CXA = ?"), {troco}).toInt(), 0);
    w.ApagaDoPagamento(910);
    // Of four movements one went as change and two with payment 910, which leaves c.
    EXPECT_EQ(Movimentos(), 1);
    EXPECT_EQ(valor(c), 1999);
}

} // namespace
