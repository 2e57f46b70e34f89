// Payment entry of invoice receiving on a fresh database: planned receipts split in cents with
// their month steps and refusals, the receiving limit, the bank deposit on a named account only,
// vouchers added once, merged, and spent by one station only; the two dialogs driven offscreen.
#include "invoicing/FrmLancDepDocTed.h"
#include "invoicing/FrmLancPrevisto.h"
#include "invoicing/LancDepDocTed.h"
#include "invoicing/LancPrevisto.h"
#include "invoicing/ValeCompra.h"
#include "invoicing/ValesFatura.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "finance/FrmCadBcoConta.h"
#include "orders/BaseOs.h"
#include "ui/ComboAoAbrir.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "support/Janela.h"
#include "support/LimiteFalso.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BaseOs;

namespace {

// The fixture's invoices and credit limits all belong to this customer. Several expected rows
// spell the 7 out as text instead of using the constant, so changing it means changing those
// strings too.
constexpr int kCliLancamentosTest = 7;
// One text serves two refusals that differ only in the caption: "Aviso" for a count that is a
// number but not above zero, "Informação" for one that cannot be read as a number. PrevistoRecusas
// tells them apart by the caption.
const char* const kParcInvalidasLancamentosTest =
    "O número de parcelas digitado é inválido. Utilize um número inteiro maior que zero.";
const char* const kSemLimiteLancamentosTest = "O cliente não possui limite suficiente para realizar essa operação.";
const char* const kMesmoValeLancamentosTest = "Esse vale compra já foi utilizado nessa fatura.";

// Builds the expected amounts straight from whole cents, so an expectation goes through no
// conversion from a floating-point value.
QList<TCentavos> centavosLancamentosTest(std::initializer_list<qint64> l)
{
    QList<TCentavos> r;
    for (const qint64 c : l)
        r << TCentavos::DeCentavos(c);
    return r;
}

// GoogleTest builds a new fixture object for each test, so the database, the invoice and the date
// below are not shared between tests, and a trigger or exception created in one test does not
// reach the next.
class TFixtureLancamentosTest : public ::testing::Test {
protected:
    TTesteBanco b;
    // The invoice that Previsto, Deposito and Pagamentos work on. It is -1 until SetUp fills it,
    // and a further call to NovaFatura leaves it alone.
    int fatura = -1;
    // The server's date, not the local clock's, since the rows compared with it are dated by the
    // server.
    QDate hoje;

    void SetUp() override
    {
        fatura = NovaFatura();
        hoje = b.dm->DataServidor();
    }
    // Returns the key and does not store it. A test that needs a second invoice keeps the key
    // itself and passes it on, because the other helpers go on using the one from SetUp.
    int NovaFatura()
    {
        const int f = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        // The total of 100 does not bound the receipts of these tests: DepositoGravaComAEntrada
        // puts 1.234,57 on such an invoice and expects it to be accepted.
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, "
                     "CM_TOT_TAL) VALUES (?, ?, 'RC', 100, 0, 0, 100)"),
                {f, kCliLancamentosTest});
        return f;
    }
    // Gives a new entry object on each call, so campoRecusado and the instalment amounts left by
    // one case cannot pass for the result of the next. The 50 and the 8 come back as "50|8" in the
    // expected rows.
    TLancPrevisto Previsto(TDMPrincipal& dm)
    {
        TLancPrevisto l(dm);
        l.iCodFatura = fatura;
        l.iCodCli = kCliLancamentosTest;
        l.iCodCxa = 50;
        l.iCodDiaCxa = 8;
        return l;
    }
    // Unlike the planned receipt, the deposit also needs bPgtFatura set to be entered as the
    // receipt of an invoice.
    TLancDepDocTed Deposito(TDMPrincipal& dm)
    {
        TLancDepDocTed l(dm);
        l.bPgtFatura = true;
        l.icodFatura = fatura;
        l.iCodCli = kCliLancamentosTest;
        l.iCodCxa = 50;
        l.iCodDiaCxa = 8;
        return l;
    }
    // Inside the fixture this name hides the counting function of the same name in BaseOs. That is
    // why the counts in these tests are written BaseOs::Conta; without the qualifier the call
    // would be matched against this method and would not compile.
    void Conta(int cod, const char* nome, const char* banco)
    {
        // The two texts play different parts: a deposit finds its account by CM_NOME_CTA, while
        // the list of the deposit dialog is ordered by CM_DES_BCO.
        Executa(b, s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) VALUES (?, ?, ?, 'N')"),
                {cod, s(nome), s(banco)});
    }
    // The number is derived from the key and a fixed issue date, so a test can write it out:
    // voucher 4815 of 7 March 2024 is 004815240307. The customer is -1, so the voucher is tied to
    // none.
    void Vale(int cod, double valor, const char* status = "EMITIDO")
    {
        Executa(b, s("INSERT INTO TAB_VALE_COMPRA (CM_COD_VALE_COMPRA, CM_NUM_VALE, CM_DAT_EMI, CM_VALOR, CM_STA_TUS, "
                     "CM_COD_CLI) VALUES (?, ?, ?, ?, ?, -1)"),
                {cod, ValesFatura::NumeroVale(cod, QDate(2024, 3, 7)), QDate(2024, 3, 7), valor, s(status)});
    }
    void Limite(const char* sigla, double valor)
    {
        // The key is the highest one plus one, and COALESCE makes it 1 on an empty table, so the
        // method can be called several times in one test without a key clash.
        Executa(b, s("INSERT INTO TAB_LIMITE_RECEB_CLI (CM_COD_LIMITE_RECEB_CLI, CM_COD_CLI, CM_SIGLA, "
                     "CM_COD_FORMA_RECEBIMENTO, CM_LIMITE) VALUES ((SELECT COALESCE(MAX(CM_COD_LIMITE_RECEB_CLI), 0) + 1 "
                     "FROM TAB_LIMITE_RECEB_CLI), ?, ?, 0, ?)"),
                {kCliLancamentosTest, s(sigla), valor});
    }
    // Counts only the rows of the fixture's invoice. Rows that a test inserts with invoice -1, as
    // the limit test does, stay out of the count.
    int Pagamentos() { return BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {fatura}); }
    // The order by payment key makes two readings comparable as lists, which the merge tests use
    // to show that a refused merge changed nothing.
    QStringList Vales(int f)
    {
        return Linhas(b, s("SELECT CM_TIP_PGT, CM_COD_VALE, CM_NUM_CHQ, CM_VAL_PGT, CM_PRO_CES FROM TAB_PGT_VND "
                           "WHERE CM_COD_FATURA = ? ORDER BY CM_COD_PGT"),
                      {f});
    }
};

using TLimiteFalsoLancamentosTest = TLimiteFalso;

// ---- planned receipts ----------------------------------------------------------------------

// The split in cents: the share cut to the cent, the rest to the last instalment.
TEST(CalcParcLancamentosTest, PartesCortadasRestoNaUltima)
{
    // With 10000 cents in 3, the share is cut to 3333 and the last instalment takes 10000 - 2 x
    // 3333 = 3334. With 5 cents in 2 the parts are 2 and 3. A count of zero gives an empty list
    // instead of a division by zero.
    const struct {
        qint64 total;
        int parcelas;
        QList<TCentavos> esperado;
    } casos[] = {
        {10000, 3, centavosLancamentosTest({3333, 3333, 3334})},
        {1000, 3, centavosLancamentosTest({333, 333, 334})},
        {1000, 1, centavosLancamentosTest({1000})},
        {5, 2, centavosLancamentosTest({2, 3})},
        {10000, 0, {}},
    };
    for (const auto& k : casos)
        EXPECT_EQ(TLancPrevisto::CalcParc(TCentavos::DeCentavos(k.total), k.parcelas), k.esperado)
            << k.total << "/" << k.parcelas;
}

// Each due date a month after the previous, clamped to the end of a shorter month.
TEST(CalcParcLancamentosTest, MesesAteOFimDoMes)
{
    // The clamped day sticks: after 28 February comes 28 March, not 31 March, because each step
    // starts from the previous due date and not from the first one.
    EXPECT_EQ(TLancPrevisto::Vencimentos(QDate(2025, 1, 31), 3),
              (QList<QDate>{QDate(2025, 1, 31), QDate(2025, 2, 28), QDate(2025, 3, 28)}));
    // The same start in a leap year stops at the 29th, and March then keeps the 29.
    EXPECT_EQ(TLancPrevisto::Vencimentos(QDate(2024, 1, 31), 3),
              (QList<QDate>{QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 29)}));
    // The steps run over the end of the year, and a day that both following months have is left as
    // it is.
    EXPECT_EQ(TLancPrevisto::Vencimentos(QDate(2024, 11, 30), 3),
              (QList<QDate>{QDate(2024, 11, 30), QDate(2024, 12, 30), QDate(2025, 1, 30)}));
}

// The rows: 100,00 in 3 from the next 31 January, unsettled, not posted, on no account.
TEST_F(TFixtureLancamentosTest, PrevistoGravaAsParcelas)
{
    // Taking 31 January of next year keeps the date ahead of today whenever the test runs, so the
    // check on past dates cannot refuse it, and the February step must still clamp.
    const QDate primeiro(hoje.year() + 1, 1, 31);
    // The last day of February in that year, 28 or 29, so the expectation holds in leap years as
    // well.
    const QDate fev(primeiro.year(), 2, QDate(primeiro.year(), 2, 1).daysInMonth());
    // March takes February's day, because the due date is stepped from the clamped one.
    const QDate mar(primeiro.year(), 3, fev.day());
    TLancPrevisto l = Previsto(*b.dm);
    // The blanks around the count are accepted, and the return value is the number of instalments
    // written, not a key.
    EXPECT_EQ(l.Lanca(s(" 3 "), primeiro, s("100,00")), 3);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // The columns that the three rows share, from the invoice to CM_PRO_CES. The dash is the
    // settlement date, which an unsettled row does not have, and the payment date is today even
    // though the instalments fall due next year.
    const QString comum = s("|%1|7|N|N|-|%2|-1|50|8|N").arg(fatura).arg(hoje.toString(Qt::ISODate));
    // CM_PAR_CEL is sorted as text, which gives the right order for counts below ten. In the
    // expected rows one date fills both %1 marks, since CM_BOM_PAR and CM_DAT_LMB hold the same
    // due date.
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_PGT, CM_VAL_PGT, CM_PAR_CEL, CM_BOM_PAR, CM_DAT_LMB, CM_COD_FATURA, CM_COD_CLI, "
                          "CM_LAN_FLX, CM_BAX_PGT, CM_DAT_BXA, CAST(CM_DAT_PGT AS DATE), CM_COD_BCO, CM_COD_CXA, "
                          "CM_COD_DIA_CAIXA, CM_PRO_CES FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? ORDER BY CM_PAR_CEL"),
                     {fatura}),
              (QStringList{s("PRV|33.33|1/3|%1|%1").arg(primeiro.toString(Qt::ISODate)) + comum,
                           s("PRV|33.33|2/3|%1|%1").arg(fev.toString(Qt::ISODate)) + comum,
                           s("PRV|33.34|3/3|%1|%1").arg(mar.toString(Qt::ISODate)) + comum}));
    // A planned receipt makes no finance entry, unlike a deposit, whose entry is written along
    // with its row.
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS")), 0);
    // After the call the object still holds the common share and the last one, 33,33 and 33,34
    // here.
    EXPECT_DOUBLE_EQ(l.dParc.Reais(), 33.33);
    EXPECT_DOUBLE_EQ(l.dUltParc.Reais(), 33.34);
}

// The refusals in their order, each with its notice and caption, leaving no row; today's date
// passes.
TEST_F(TFixtureLancamentosTest, PrevistoRecusas)
{
    const QDate ontem = hoje.addDays(-1);
    // The row with "abc", yesterday and an empty value is wrong in three ways and still expects
    // the notice about the count, which fixes that check as the first. The value 0,004 is a number
    // but rounds to zero cents, so it gets the notice for zero and not the one for a bad number.
    const struct {
        const char* parcelas;
        int diasBomPara;
        const char* valor;
        const char* aviso;
        const char* titulo;
        TLancPrevisto::TCampo campo;
    } casos[] = {
        {"0", 0, "10", kParcInvalidasLancamentosTest, "Aviso", TLancPrevisto::TCampo::Parcelas},
        {"-2", 0, "10", kParcInvalidasLancamentosTest, "Aviso", TLancPrevisto::TCampo::Parcelas},
        {"abc", 0, "10", kParcInvalidasLancamentosTest, "Informação", TLancPrevisto::TCampo::Parcelas},
        {"", 0, "10", kParcInvalidasLancamentosTest, "Informação", TLancPrevisto::TCampo::Parcelas},
        {"abc", -1, "", kParcInvalidasLancamentosTest, "Informação", TLancPrevisto::TCampo::Parcelas},
        {"2", -1, "10", "A data: BOM PARA - não pode ser menor que a data de hoje.", "Informação",
         TLancPrevisto::TCampo::BomPara},
        {"2", 0, "  ", "O TOTAL A SER PARCELADO deve ser preenchido.", "Aviso", TLancPrevisto::TCampo::Valor},
        {"2", 0, "1,2,3", "Valor incorreto", "Informação", TLancPrevisto::TCampo::Valor},
        {"2", 0, "0", "O TOTAL A SER PARCELADO deve ser maior que zero.", "Aviso", TLancPrevisto::TCampo::Valor},
        {"2", 0, "0,004", "O TOTAL A SER PARCELADO deve ser maior que zero.", "Aviso", TLancPrevisto::TCampo::Valor},
        {"2", 0, "-10", "O TOTAL A SER PARCELADO deve ser maior que zero.", "Aviso", TLancPrevisto::TCampo::Valor},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.parcelas) + " " + k.valor);
        // The notices pile up in b.msg, so they are cleared for each case; otherwise the check for
        // exactly one would fail from the second case on.
        b.msg.ditas.clear();
        TLancPrevisto l = Previsto(*b.dm);
        // Only the sign of diasBomPara matters: a negative one stands for yesterday, the others
        // for today.
        EXPECT_EQ(l.Lanca(s(k.parcelas), k.diasBomPara < 0 ? ontem : hoje, s(k.valor)), -1);
        // This must stop the test on failure, since first() on an empty list is not allowed.
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.first().texto, s(k.aviso));
        EXPECT_EQ(b.msg.ditas.first().titulo, s(k.titulo));
        // The refused field is what lets the dialog put the focus where the correction is due, as
        // JanelaPrevisto checks for the count.
        EXPECT_EQ(l.campoRecusado, k.campo);
    }
    EXPECT_EQ(Pagamentos(), 0);
    TLancPrevisto l = Previsto(*b.dm);
    // The smallest kind of split that still works: 5 cents in 2 give 2 and 3, with today as the
    // first due date.
    EXPECT_EQ(l.Lanca(s("2"), hoje, s("0,05")), 2);
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? ORDER BY CM_PAR_CEL"), {fatura}),
              (QStringList{s("0.02"), s("0.03")}));
}

// One instalment refused by the database takes the others with it.
TEST_F(TFixtureLancamentosTest, PrevistoTudoOuNada)
{
    Executa(b, s("CREATE EXCEPTION E_PRV_LANCAMENTOS_TESTE 'recusado'"));
    // The trigger lets 1/3 and 2/3 in and refuses only 3/3. Two rows have therefore been accepted
    // when the error comes, and the count of zero below proves that they were undone.
    Executa(b, s("CREATE TRIGGER TAB_PGT_VND_LANCAMENTOS_TESTE FOR TAB_PGT_VND BEFORE INSERT AS "
                 "BEGIN IF (NEW.CM_PAR_CEL = '3/3') THEN EXCEPTION E_PRV_LANCAMENTOS_TESTE; END"));
    TLancPrevisto l = Previsto(*b.dm);
    // A database failure leaves Lanca as an exception, whereas refused input returns -1 with a
    // notice. Callers have to handle both.
    EXPECT_THROW(l.Lanca(s("3"), hoje, s("90")), TErroBanco);
    EXPECT_EQ(Pagamentos(), 0);
}

// "Previsto" of the receiving window: refused on a deposit invoice and in no-cash mode (the
// module's or the invoice's) before any dialog; otherwise the dialog with the invoice's context.
TEST_F(TFixtureLancamentosTest, PrevistoEntradaDoMenu)
{
    // The first flag is the deposit invoice, the other two are the two sources of no-cash mode.
    // Each is set alone, so either source must be enough by itself to refuse.
    const struct {
        bool sinal, semCaixaModulo, semCaixaFatura;
        const char* aviso;
    } casos[] = {
        {true, false, false, "Não é possível lançar um recebimento previsto em caráter de SINAL."},
        {false, true, false, "Não é possível lançar um recebimento previsto com a opção: SEM CAIXA ativada."},
        {false, false, true, "Não é possível lançar um recebimento previsto com a opção: SEM CAIXA ativada."},
    };
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        b.dm->bSemCaixa = k.semCaixaModulo;
        EXPECT_FALSE(TLancPrevisto::Previsto(*b.dm, nullptr, fatura, kCliLancamentosTest, 50, 8, k.sinal, k.semCaixaFatura,
                                             TCentavos::DeReais(10)));
        EXPECT_EQ(b.msg.Textos(), QStringList{s(k.aviso)});
    }
    // Puts the module's flag back explicitly, so that the accepted path below does not depend on
    // which case stands last in the table.
    b.dm->bSemCaixa = false;
    // The handler has to be registered before the call that opens the dialog, because Previsto
    // returns only after the dialog has been closed, and the handler is what closes it.
    QuandoAbrir<TFrmLancPrevisto>([this](TFrmLancPrevisto* w) {
        EXPECT_EQ(w->iCodFatura, fatura);
        EXPECT_EQ(w->iCodCli, kCliLancamentosTest);
        EXPECT_EQ(w->EdtValor->text(), s("70,40"));
        DigitaEm(w->EdtParcelas, s("2"));
        QTest::keyClick(w->EdtValor, Qt::Key_Return);
    });
    EXPECT_TRUE(TLancPrevisto::Previsto(*b.dm, nullptr, fatura, kCliLancamentosTest, 50, 8, false, false,
                                        TCentavos::DeReais(70.4)));
    // 7040 cents in 2 leave no remainder, so both rows are 35.20. The register and its day come
    // from the arguments of Previsto, passed through the dialog.
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_PGT, CM_COD_CXA, CM_COD_DIA_CAIXA FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? "
                          "ORDER BY CM_PAR_CEL"),
                     {fatura}),
              (QStringList{s("35.20|50|8"), s("35.20|50|8")}));
}

// ---- the receiving limit -------------------------------------------------------------------

// A limit of 100,00 with 40,00 open of the kind: up to 60,00 passes without the window; a cent
// more opens it, and only a release lets the payment in. Settled rows and other kinds do not
// count.
TEST_F(TFixtureLancamentosTest, LimiteDeRecebimento)
{
    Limite("PRV", 100);
    Limite("DEP", 100);
    // These rows get their keys by hand, counted up so that the five inserts differ. They carry
    // invoice -1, so the clean-up in each case below leaves them in place.
    int chave = 900000;
    for (const char* tipo : {"PRV", "DEP"}) {
        // The 40 still open of each kind, which leaves 100 - 40 = 60 to receive.
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_COD_FATURA) "
                     "VALUES (?, ?, ?, 40, 'N', -1)"),
                {chave++, kCliLancamentosTest, s(tipo)});
        // A settled row of 500 would exceed the limit on its own, so the cases accepted up to
        // 60,00 show that it is left out of the sum.
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_COD_FATURA) "
                     "VALUES (?, ?, ?, 500, 'S', -1)"),
                {chave++, kCliLancamentosTest, s(tipo)});
    }
    // An open row of another kind for the same customer, again large enough to refuse everything
    // if the kinds were added together.
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, CM_BAX_PGT, CM_COD_FATURA) "
                 "VALUES (?, ?, 'CHQ', 500, 'N', -1)"),
            {chave++, kCliLancamentosTest});
    Conta(20, "BANCO DO BRASIL", "BB");
    // Takes the place of the limit window: it counts in aberturas how often it is opened and
    // answers with the value of libera.
    TLimiteFalsoLancamentosTest janela;
    const struct {
        const char* tipo;
        const char* valor;
        bool abre;
        bool libera;
        bool passa;
    } casos[] = {
        {"PRV", "59,99", false, false, true}, {"PRV", "60,00", false, false, true}, {"PRV", "60,01", true, false, false},
        {"PRV", "60,01", true, true, true},   {"DEP", "59,99", false, false, true}, {"DEP", "60,00", false, false, true},
        {"DEP", "60,01", true, false, false}, {"DEP", "60,01", true, true, true},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.tipo) + " " + k.valor + (k.libera ? " liberado" : ""));
        // A receipt accepted in one case stays open and would use up the limit of the next: 40 +
        // 59,99 already leaves one cent. Removing the invoice's rows makes each case start from 40
        // again.
        Executa(b, s("DELETE FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {fatura});
        b.msg.ditas.clear();
        janela.aberturas = 0;
        janela.libera = k.libera;
        int r = -1;
        if (QString::fromLatin1(k.tipo) == QLatin1String("PRV")) {
            TLancPrevisto l = Previsto(*b.dm);
            r = l.Lanca(s("1"), hoje, s(k.valor));
        } else {
            TLancDepDocTed l = Deposito(*b.dm);
            // Entered as not settled, so that the row is of the sort that counts against the
            // limit.
            r = l.Lanca(s("BANCO DO BRASIL"), s(k.valor), hoje, hoje, false);
        }
        EXPECT_EQ(janela.aberturas, k.abre ? 1 : 0);
        // The two calls return different things on success, a number of instalments and a payment
        // key, but both are above zero, and a refusal is -1.
        EXPECT_EQ(r > 0, k.passa);
        EXPECT_EQ(b.msg.Textos(), k.passa ? QStringList{} : QStringList{s(kSemLimiteLancamentosTest)});
        EXPECT_EQ(Pagamentos(), k.passa ? 1 : 0);
    }
}

// ---- bank deposits -------------------------------------------------------------------------

// The account by its exact name: none typed, or a name no account has, is refused with its own
// notice and writes nothing (never the internal cash instead); so is a value that is no amount.
TEST_F(TFixtureLancamentosTest, DepositoRecusas)
{
    Conta(20, "BANCO DO BRASIL", "BB");
    // The lower-case name is refused although an account differs from it only in case, so the
    // match is case-sensitive. That row also has a bad value and still gets the account's notice,
    // which shows that the account is checked before the value.
    const struct {
        const char* conta;
        const char* valor;
        const char* aviso;
        const char* titulo;
        TLancDepDocTed::TCampo campo;
    } casos[] = {
        {"   ", "10", "O BANCO/CONTA - a ser creditado deve ser informado.", "Aviso", TLancDepDocTed::TCampo::Conta},
        {"BANCO DO BRASILL", "10", "Banco/Conta não encontrado. Tente novamente.", "Informação",
         TLancDepDocTed::TCampo::Conta},
        {"banco do brasil", "abc", "Banco/Conta não encontrado. Tente novamente.", "Informação",
         TLancDepDocTed::TCampo::Conta},
        {"BANCO DO BRASIL", "abc", "O valor informado está incorreto.", "Aviso", TLancDepDocTed::TCampo::Valor},
        {"BANCO DO BRASIL", "", "O valor informado está incorreto.", "Aviso", TLancDepDocTed::TCampo::Valor},
        {"BANCO DO BRASIL", "0,004", "O valor do recebimento deve ser maior que zero.", "Aviso",
         TLancDepDocTed::TCampo::Valor},
        {"BANCO DO BRASIL", "-3", "O valor do recebimento deve ser maior que zero.", "Aviso", TLancDepDocTed::TCampo::Valor},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.conta) + " " + k.valor);
        b.msg.ditas.clear();
        TLancDepDocTed l = Deposito(*b.dm);
        EXPECT_EQ(l.Lanca(s(k.conta), s(k.valor), hoje, hoje, true), -1);
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.first().texto, s(k.aviso));
        EXPECT_EQ(b.msg.ditas.first().titulo, s(k.titulo));
        EXPECT_EQ(l.campoRecusado, k.campo);
    }
    EXPECT_EQ(Pagamentos(), 0);
    // The payment rows alone would not show a finance entry left behind by a refused deposit, so
    // that table is counted as well.
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS")), 0);
}

// The row on the account named, settled or not as "Baixa" says, with its finance entry on that
// account ("PAGO" only when settled); a refused entry takes the row with it.
TEST_F(TFixtureLancamentosTest, DepositoGravaComAEntrada)
{
    Conta(20, "BANCO DO BRASIL", "BB");
    // Both settings are run because the flag has to reach two tables: CM_BAX_PGT of the payment
    // and CM_STA_TUS of its finance entry.
    for (bool baixa : {true, false}) {
        SCOPED_TRACE(baixa);
        TLancDepDocTed l = Deposito(*b.dm);
        // Blanks around the account name are dropped, the dot is read as a thousands separator,
        // and 1234,565 is rounded up to 1234.57. The first date becomes CM_DAT_PGT and the second
        // CM_BOM_PAR; they differ here so that a swap would show.
        const int pgt = l.Lanca(s(" BANCO DO BRASIL "), s("1.234,565"), QDate(2026, 2, 27), QDate(2026, 3, 10), baixa);
        ASSERT_GT(pgt, 0);
        // IIF reduces the settlement date to whether there is one, as its exact moment cannot be
        // predicted. The expected row has a date in both passes, so CM_BAX_PGT is the only column
        // here that tells settled from unsettled.
        EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_PGT, CM_VAL_PGT, CM_PAR_CEL, CM_COD_FATURA, CM_COD_CLI, CM_LAN_FLX, CM_BAX_PGT, "
                              "CAST(CM_DAT_PGT AS DATE), CM_BOM_PAR, CM_DAT_LMB, CM_COD_BCO, CM_COD_CXA, CM_COD_DIA_CAIXA, "
                              "CM_PRO_CES, IIF(CM_DAT_BXA IS NULL, 'SEM DATA', 'DATA') FROM TAB_PGT_VND WHERE CM_COD_PGT = ?"),
                         {pgt}),
                  QStringList{s("DEP|1234.57|1/1|%1|7|S|%2|2026-02-27|2026-03-10|-|20|50|8|N|DATA")
                                  .arg(fatura)
                                  .arg(baixa ? s("S") : s("N"))});
        EXPECT_EQ(Linhas(b, s("SELECT CM_COD_BCO_CTA, CM_COD_MEIO_PGT, CM_VALOR, CM_STA_TUS FROM TAB_CONTAS "
                              "WHERE CM_COD_PGT = ?"),
                         {pgt}),
                  QStringList{s("20|9|1234.57|%1").arg(baixa ? s("PAGO") : s("EM ABERTO"))});
    }
    // The rows of the two passes above must go first, or the final count of zero could not hold.
    Executa(b, s("DELETE FROM TAB_PGT_VND"));
    Executa(b, s("CREATE EXCEPTION E_CONTAS_LANCAMENTOS_TESTE 'recusado'"));
    // The trigger refuses any insert into TAB_CONTAS, so the deposit fails at its finance entry. A
    // count of zero payments then means that both are written in one transaction.
    Executa(b, s("CREATE TRIGGER TAB_CONTAS_LANCAMENTOS_TESTE FOR TAB_CONTAS BEFORE INSERT AS "
                 "BEGIN EXCEPTION E_CONTAS_LANCAMENTOS_TESTE; END"));
    TLancDepDocTed l = Deposito(*b.dm);
    EXPECT_THROW(l.Lanca(s("BANCO DO BRASIL"), s("10"), hoje, hoje, true), TErroBanco);
    EXPECT_EQ(Pagamentos(), 0);
}

// ---- vouchers ------------------------------------------------------------------------------

TEST(NumeroValeLancamentosTest, DozeCaracteres)
{
    // The number is the key padded to six digits followed by the date as yymmdd, cut to twelve
    // characters. Key 4815 becomes 004815 and 240307. The seven digits of 2718281 would make
    // thirteen characters, so the last digit of the date is lost and the result is 271828124030.
    const QDate d(2024, 3, 7);
    EXPECT_EQ(ValesFatura::NumeroVale(4815, d), s("004815240307"));
    EXPECT_EQ(ValesFatura::NumeroVale(908172, d), s("908172240307"));
    EXPECT_EQ(ValesFatura::NumeroVale(2718281, d), s("271828124030"));
    EXPECT_EQ(ValesFatura::NumeroVale(1, QDate(2031, 12, 25)), s("000001311225"));
}

// The "VAL" row of the voucher's whole value, settled, on no account; the same voucher twice in
// one invoice is refused, as is one already spent or cancelled, or none at all. Another invoice
// may hold an issued voucher too (only the first conclusion spends it).
TEST_F(TFixtureLancamentosTest, ValeAdicionadoUmaVez)
{
    Vale(4815, 25.5);
    Vale(4816, 10, "UTILIZADO");
    Vale(4817, 10, "CANCELADO");
    // No amount is passed: the row takes the voucher's whole value, and any change is settled only
    // when the voucher is spent.
    const int pgt = ValesFatura::AdicionaVale(*b.dm, fatura, 4815, 50, 8);
    ASSERT_GT(pgt, 0);
    // The voucher appears twice in the row, its key in CM_COD_VALE and its printed number in
    // CM_NUM_CHQ. CM_BOM_PAR stays empty, as a voucher has no due date.
    EXPECT_EQ(Linhas(b, s("SELECT CM_TIP_PGT, CM_VAL_PGT, CM_PAR_CEL, CM_COD_CLI, CM_LAN_FLX, CM_BAX_PGT, CM_COD_BCO, "
                          "CM_COD_VALE, CM_NUM_CHQ, CM_COD_CXA, CM_COD_DIA_CAIXA, CM_PRO_CES, CM_BOM_PAR, "
                          "IIF(CM_DAT_BXA IS NULL OR CM_DAT_PGT IS NULL, 'SEM DATA', 'DATAS') FROM TAB_PGT_VND "
                          "WHERE CM_COD_PGT = ?"),
                     {pgt}),
              QStringList{s("VAL|25.50|1/1|7|S|S|-1|4815|004815240307|50|8|N|-|DATAS")});
    // The row is marked "S" in CM_LAN_FLX, yet no finance entry goes with it.
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS")), 0);
    // The first case depends on the row added above. The next two share one notice, so a spent
    // voucher and a cancelled one look the same to the user, while an unknown key has its own
    // text.
    const struct {
        int vale;
        const char* aviso;
    } casos[] = {
        {4815, kMesmoValeLancamentosTest},
        {4816, "O VALE COMPRA selecionado não poderá ser utilizado."},
        {4817, "O VALE COMPRA selecionado não poderá ser utilizado."},
        {9999, "Nenhum VALE COMPRA encontrado com esse número."},
    };
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        EXPECT_EQ(ValesFatura::AdicionaVale(*b.dm, fatura, k.vale, 50, 8), -1) << k.vale;
        EXPECT_EQ(b.msg.Textos(), QStringList{s(k.aviso)}) << k.vale;
    }
    EXPECT_EQ(Pagamentos(), 1);
    // Adding a voucher leaves its status as issued, which is why a second invoice can still take
    // it. Utiliza decides later which of the two really spends it.
    EXPECT_GT(ValesFatura::AdicionaVale(*b.dm, NovaFatura(), 4815, 50, 8), 0);
}

// "Vale Compra": the use dialog by class name (the notice while it is not in this program), a
// dialog closed with OK but no choice adds nothing, and the voucher it chose is added once.
TEST_F(TFixtureLancamentosTest, ValeCompraPeloDialogo)
{
    Vale(4815, 25.5);
    {
        // The block limits how long the program is without its registered dialogs, so the
        // registration made further down is not affected.
        Janelas::TEscopo semJanelas;
        EXPECT_FALSE(ValesFatura::ValeCompra(*b.dm, nullptr, fatura, 50, 8));
        EXPECT_EQ(b.msg.Textos(), QStringList{Janelas::kIndisponivel});
    }
    int aberturas = 0;
    bool escolhe = false;
    const Janelas::TRegistro uso(s("TFrmUtiValCompra"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        // The zero timer fires once the dialog's event loop is running, so accept() closes a
        // dialog that is really open. With the dialog as context, the timer is dropped if the
        // dialog is destroyed first.
        QTimer::singleShot(0, d, [d, &aberturas, &escolhe] {
            ++aberturas;
            if (escolhe) {
                TValeCompra v;
                v.iCodVale = 4815;
                v.sNumero = s("004815240307");
                // The choice travels back as a dynamic property of the dialog. When escolhe is
                // false the property is not set, which is the case of OK without a choice.
                d->setProperty("escolha", QVariant::fromValue(v));
            }
            d->accept();
        });
        return d;
    });
    b.msg.ditas.clear();
    EXPECT_FALSE(ValesFatura::ValeCompra(*b.dm, nullptr, fatura, 50, 8));
    EXPECT_TRUE(Vales(fatura).isEmpty());
    escolhe = true;
    EXPECT_TRUE(ValesFatura::ValeCompra(*b.dm, nullptr, fatura, 50, 8));
    EXPECT_FALSE(ValesFatura::ValeCompra(*b.dm, nullptr, fatura, 50, 8));
    // The third opening is that of the repeated voucher: which one was chosen is known only after
    // the dialog closes, so the refusal of a duplicate comes after it.
    EXPECT_EQ(aberturas, 3);
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kMesmoValeLancamentosTest)});
    EXPECT_EQ(Vales(fatura), QStringList{s("VAL|4815|004815240307|25.50|N")});
}

// The merge at conclusion: one voucher needs none; with two, No keeps everything as it was and
// Yes leaves one new voucher of the sum, the old ones spent into it.
TEST_F(TFixtureLancamentosTest, ValesFundidosNaConclusao)
{
    Vale(4815, 25.5);
    Vale(4816, 10.25);
    ASSERT_GT(ValesFatura::AdicionaVale(*b.dm, fatura, 4815, 50, 8), 0);
    // With a single voucher the check answers true at once, with no question, so the conclusion
    // may go on.
    EXPECT_TRUE(ValesFatura::VerificaVales(*b.dm, fatura, 50, 8));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    ASSERT_GT(ValesFatura::AdicionaVale(*b.dm, fatura, 4816, 50, 8), 0);
    const QStringList antes = Vales(fatura);

    // The scripted answer to the next question; false is No. The method then returns false, which
    // tells the caller not to conclude.
    b.msg.respostas = {false};
    EXPECT_FALSE(ValesFatura::VerificaVales(*b.dm, fatura, 50, 8));
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.first().tipo, TTipoMensagem::Pergunta);
    EXPECT_EQ(b.msg.ditas.first().texto, s("Os VALE COMPRAS serão convertidos em um uníco VALE COMPRA.\rEssa operação não "
                                           "pode ser desfeita.\rDeseja continuar?"));
    EXPECT_EQ(Vales(fatura), antes);
    // Both vouchers are still issued and no third one exists, so the question is asked before
    // anything is written.
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_VALE_COMPRA WHERE CM_STA_TUS = 'EMITIDO'")), 2);
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_VALE_COMPRA")), 2);

    b.msg.respostas = {true};
    // The register and day differ from the 50 and 8 used when the vouchers were added, so the last
    // check can show that the merged row takes those of the conclusion.
    EXPECT_TRUE(ValesFatura::VerificaVales(*b.dm, fatura, 60, 9));
    // The new voucher is found as the highest key, and the check after it makes sure that this is
    // not just one of the two inserted by hand.
    const int novo = BaseOs::Conta(b, s("SELECT MAX(CM_COD_VALE_COMPRA) FROM TAB_VALE_COMPRA"));
    ASSERT_GT(novo, 4816);
    const QString numero = ValesFatura::NumeroVale(novo, hoje);
    // The sum is 25.50 + 10.25 = 35.75. The new voucher is issued and still unspent: the merge
    // only prepares it, and it is spent like any other at conclusion.
    EXPECT_EQ(Linhas(b, s("SELECT CM_NUM_VALE, CM_VALOR, CM_STA_TUS, CM_COD_CLI, CM_DAT_EMI FROM TAB_VALE_COMPRA "
                          "WHERE CM_COD_VALE_COMPRA = ?"),
                     {novo}),
              QStringList{s("%1|35.75|EMITIDO|-1|%2").arg(numero, hoje.toString(Qt::ISODate))});
    // The old vouchers count as used for 0.00 with their whole value given as change, and the
    // change text names the new number. This keeps a trail from each old voucher to the one that
    // replaced it.
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_VALE_COMPRA, CM_STA_TUS, CM_VALOR_UTI, CM_VAL_TROCO, CM_TROCO, CM_DAT_USO "
                          "FROM TAB_VALE_COMPRA WHERE CM_COD_VALE_COMPRA <> ? ORDER BY 1"),
                     {novo}),
              (QStringList{s("4815|UTILIZADO|0.00|25.50|Convertido no vale compra: %1|%2").arg(numero, hoje.toString(Qt::ISODate)),
                           s("4816|UTILIZADO|0.00|10.25|Convertido no vale compra: %1|%2")
                               .arg(numero, hoje.toString(Qt::ISODate))}));
    // The two "VAL" rows of the invoice are replaced by one, so the amount received stays the
    // same.
    EXPECT_EQ(Vales(fatura), QStringList{s("VAL|%1|%2|35.75|N").arg(novo).arg(numero)});
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CXA, CM_COD_DIA_CAIXA, CM_COD_CLI FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {fatura}),
              QStringList{s("60|9|7")});
}

// A voucher of the invoice that another invoice has spent meanwhile: the merge is refused naming
// it, and nothing of it stays.
TEST_F(TFixtureLancamentosTest, FusaoComValeJaGastoNaoDeixaNada)
{
    Vale(4815, 25.5);
    Vale(4816, 10.25);
    ASSERT_GT(ValesFatura::AdicionaVale(*b.dm, fatura, 4815, 50, 8), 0);
    ASSERT_GT(ValesFatura::AdicionaVale(*b.dm, fatura, 4816, 50, 8), 0);
    const QStringList antes = Vales(fatura);
    {
        // Spent by another invoice's conclusion.
        TUnitOfWork u(b.dm->DBAUTO());
        // Utiliza works inside a unit of work that the caller opens and confirms. The block ends
        // that unit before the merge begins.
        ValesFatura::Utiliza(*b.dm, 4816, TCentavos::DeReais(10.25), TCentavos(), s("Sem troco"));
        u.Confirma();
    }
    b.msg.respostas = {true};
    // A try block is used here because the text of the error matters too: it must give the printed
    // number of the voucher already spent, so the user knows which one to remove.
    try {
        ValesFatura::VerificaVales(*b.dm, fatura, 50, 8);
        ADD_FAILURE() << "merged";
    } catch (const TErroBanco& e) {
        EXPECT_TRUE(e.Mensagem().contains(s("004816240307"))) << e.what();
    }
    EXPECT_EQ(Vales(fatura), antes);
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_VALE_COMPRA")), 2);
    // Voucher 4815 could have been merged, but it is still issued: the failure of 4816 undoes what
    // was done with it as well.
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS FROM TAB_VALE_COMPRA ORDER BY CM_COD_VALE_COMPRA")),
              (QStringList{s("EMITIDO"), s("UTILIZADO")}));
}

// Spending: what was used, the change and how it was given, dated by the server; a voucher no
// longer issued is refused with its number.
TEST_F(TFixtureLancamentosTest, UtilizaSoUmaVez)
{
    Vale(4815, 50);
    Vale(4817, 10, "CANCELADO");
    {
        TUnitOfWork u(b.dm->DBAUTO());
        // The 50 of the voucher is split into 30 used and 20 of change, and the last argument is
        // stored as it is to record how the change was given.
        ValesFatura::Utiliza(*b.dm, 4815, TCentavos::DeReais(30), TCentavos::DeReais(20), s("Vale compra: 000099240307"));
        u.Confirma();
    }
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_VALOR_UTI, CM_VAL_TROCO, CM_TROCO, CM_DAT_USO FROM TAB_VALE_COMPRA "
                          "WHERE CM_COD_VALE_COMPRA = 4815")),
              QStringList{s("UTILIZADO|30.00|20.00|Vale compra: 000099240307|%1").arg(hoje.toString(Qt::ISODate))});
    // One voucher has just been spent and the other was cancelled. Both must fail in the same way,
    // since the only status that can be spent is issued.
    for (int vale : {4815, 4817}) {
        try {
            // The unit of work is declared inside the try block, so it ends without being
            // confirmed when the error passes through.
            TUnitOfWork u(b.dm->DBAUTO());
            ValesFatura::Utiliza(*b.dm, vale, TCentavos::DeReais(50), TCentavos(), s("Sem troco"));
            ADD_FAILURE() << "spent again " << vale;
        } catch (const TErroBanco& e) {
            EXPECT_TRUE(e.Mensagem().contains(ValesFatura::NumeroVale(vale, QDate(2024, 3, 7)))) << e.what();
        }
    }
    // A key with no voucher also raises an error instead of quietly updating no row. The braces
    // keep the unit of work inside the checked statement.
    EXPECT_THROW(
        {
            TUnitOfWork u(b.dm->DBAUTO());
            ValesFatura::Utiliza(*b.dm, 9999, TCentavos::DeReais(1), TCentavos(), s("Sem troco"));
        },
        TErroBanco);
    // The 30.00 of the first use is still there, so the refused attempts with 50 did not overwrite
    // it.
    EXPECT_EQ(Linhas(b, s("SELECT CM_VALOR_UTI FROM TAB_VALE_COMPRA WHERE CM_COD_VALE_COMPRA = 4815")),
              QStringList{s("30.00")});
}

// Two stations concluding invoices that hold the same voucher, each in its own unit of work:
// exactly one spends it, the other is refused naming it and keeps nothing of its work.
TEST_F(TFixtureLancamentosTest, DuasEstacoesUmSoUso)
{
    Vale(4815, 50);
    const std::vector<int> faturas{fatura, NovaFatura()};
    for (int f : faturas)
        ASSERT_GT(ValesFatura::AdicionaVale(*b.dm, f, 4815, 50, 8), 0);
    // Runs the body once per station, each with its own data module, and returns one error text
    // per station, empty for the one that succeeded.
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int i) {
        TUnitOfWork u(dm.DBAUTO());
        // This change comes before the voucher is spent, in the same unit of work, so the losing
        // station has something that must be undone.
        ExecutaComando(dm.DBAUTO(), s("UPDATE TAB_PGT_VND SET CM_PRO_CES = 'S' WHERE CM_COD_FATURA = ?"),
                       {faturas[size_t(i)]});
        // The amounts depend on the station, 50 with no change for station 0 and 49 with 1 for
        // station 1, so the stored row shows which of them won.
        ValesFatura::Utiliza(dm, 4815, TCentavos::DeReais(50 - i), TCentavos::DeReais(i), s("Sem troco"));
        u.Confirma();
    });
    ASSERT_EQ(erros.size(), 2u);
    EXPECT_EQ(int(erros[0].empty()) + int(erros[1].empty()), 1);
    // Index of the station that failed, so 1 - perdeu is the winner.
    const size_t perdeu = erros[0].empty() ? 1 : 0;
    EXPECT_NE(erros[perdeu].find("004815240307"), std::string::npos) << erros[perdeu];
    // If station 1 wins, perdeu is 0 and the expected amount is 50 - 1 = 49. A mix of both
    // stations' writes would not match.
    EXPECT_EQ(Linhas(b, s("SELECT CM_STA_TUS, CM_VALOR_UTI FROM TAB_VALE_COMPRA")),
              QStringList{s("UTILIZADO|%1.00").arg(50 - int(1 - perdeu))});
    // The loser's invoice is back to "N", though its update had been carried out before the
    // voucher was refused.
    EXPECT_EQ(Linhas(b, s("SELECT CM_PRO_CES FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {faturas[perdeu]}),
              QStringList{s("N")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_PRO_CES FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {faturas[1 - perdeu]}),
              QStringList{s("S")});
}

// ---- the dialogs ---------------------------------------------------------------------------

// The planned-receipt dialog: the server's date, the suggestion selected, "1"; a refused count
// keeps it open with the focus on the count and the button on; F2 writes and closes.
TEST_F(TFixtureLancamentosTest, JanelaPrevisto)
{
    // Keeps the dialog alive to the end of the test: w is only a plain pointer to it and is still
    // read after the dialog has closed.
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmLancPrevisto>(j, s("TFrmLancPrevisto"), *b.dm, nullptr,
                                             {{"iCodFatura", fatura},
                                              {"iCodCli", kCliLancamentosTest},
                                              {"iCodCxa", 50},
                                              {"iCodDiaCxa", 8},
                                              {"dValorSugest", 100.0}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("RECEBIMENTO PREVISTO"));
    EXPECT_EQ(w->LblBomPara->text(), s("Bom para da primeira parcela:"));
    EXPECT_EQ(w->BtnLancar->text(), s("F2 - Lançar parcelas"));
    EXPECT_EQ(w->DatePickBomPara->date(), hoje);
    // The suggested amount is selected, so that typing replaces it.
    EXPECT_EQ(w->EdtValor->selectedText(), s("100,00"));
    EXPECT_EQ(w->EdtParcelas->text(), s("1"));
    // Saves a picture of the window only when the environment variable names a folder. The checks
    // do not depend on it.
    if (const QByteArray pasta = qgetenv("QUELLOX_TELAS"); !pasta.isEmpty())
        w->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmLancPrevisto.png"));
    DigitaEm(w->EdtParcelas, s("abc"));
    // The focus is moved off the count on purpose, so that finding it there after the refusal
    // proves that the dialog moved it back.
    w->EdtValor->setFocus();
    QTest::keyClick(w->EdtValor, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->BtnLancar->isEnabled());
    EXPECT_TRUE(w->EdtParcelas->hasFocus());
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kParcInvalidasLancamentosTest)});
    DigitaEm(w->EdtParcelas, s("3"));
    // The key is sent to the window itself and not to a field, so the shortcut must work for the
    // dialog as a whole.
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->iParcelasLancadas, 3);
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_PGT FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? ORDER BY CM_PAR_CEL"), {fatura}),
              (QStringList{s("33.33"), s("33.33"), s("33.34")}));
}

// The deposit dialog: the date hidden unless it may change; an unknown account keeps it open
// with the focus on the account; the list (by bank) read at each drop; "..." opens the account
// register; Enter writes on the account chosen, settled with "Baixa".
TEST_F(TFixtureLancamentosTest, JanelaDeposito)
{
    // The account names and the bank texts sort in opposite orders: account 21 comes first by bank
    // and last by name. The comparison of the two positions further down therefore shows which
    // column orders the list.
    Conta(20, "BANCO DO BRASIL", "B");
    Conta(21, "ITAU", "A");
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmLancDepDocTed>(j, s("TFrmLancDepDocTed"), *b.dm, nullptr,
                                              {{"bPgtFatura", true},
                                               {"iCodCli", kCliLancamentosTest},
                                               {"iCodCxa", 50},
                                               {"iCodDiaCxa", 8},
                                               {"icodFatura", fatura},
                                               {"dValorSugest", 12.5}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("DEPÓSITO DOC. TED."));
    EXPECT_EQ(w->LblBanco->text(), s("Banco/ Conta a ser creditado:"));
    EXPECT_FALSE(w->DataPick->isVisible());
    EXPECT_TRUE(w->DatePickBomPara->isVisible());
    EXPECT_EQ(w->DatePickBomPara->date(), hoje);
    EXPECT_EQ(w->EdtValor->selectedText(), s("12,50"));

    w->CmbBanco->setEditText(s("BANCO INEXISTENTE"));
    w->EdtValor->setFocus();
    QTest::keyClick(w->EdtValor, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->BtnLancar->isEnabled());
    EXPECT_TRUE(w->CmbBanco->hasFocus());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Banco/Conta não encontrado. Tente novamente.")});
    EXPECT_EQ(Pagamentos(), 0);

    // Opening the list fills it from the database. The lookups just below need this, and the text
    // typed before must survive the refill.
    w->CmbBanco->showPopup();
    w->CmbBanco->hidePopup();
    const int itau = w->CmbBanco->findText(s("ITAU")), bb = w->CmbBanco->findText(s("BANCO DO BRASIL"));
    ASSERT_GE(itau, 0);
    EXPECT_LT(itau, bb);
    EXPECT_EQ(w->CmbBanco->currentText(), s("BANCO INEXISTENTE"));

    bool abriu = false;
    // The handler closes the account register at once, since the click on the button returns only
    // when that window is closed.
    QuandoAbrir<TFrmCadBcoConta>([&abriu](TFrmCadBcoConta* c) {
        abriu = true;
        c->reject();
    });
    w->BtnBanco->click();
    EXPECT_TRUE(abriu);

    w->CmbBanco->setCurrentIndex(itau);
    w->ChkBaixa->setChecked(true);
    if (const QByteArray pasta = qgetenv("QUELLOX_TELAS"); !pasta.isEmpty())
        w->grab().save(QString::fromLocal8Bit(pasta) + s("/FrmLancDepDocTed.png"));
    w->EdtValor->setFocus();
    QTest::keyClick(w->EdtValor, Qt::Key_Return);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // The receiving date was hidden, so the row takes the server's date, and the ticked box gives
    // the "S" in CM_BAX_PGT.
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_PGT, CM_COD_BCO, CM_BAX_PGT, CAST(CM_DAT_PGT AS DATE) FROM TAB_PGT_VND "
                          "WHERE CM_COD_PGT = ?"),
                     {w->iCodPgt}),
              QStringList{s("12.50|21|S|%1").arg(hoje.toString(Qt::ISODate))});
}

// "Depósito DOC. TED." of the receiving window: the dialog with the invoice's context and the
// receiving date it may change.
TEST_F(TFixtureLancamentosTest, DepositoEntradaDoMenu)
{
    Conta(20, "BANCO DO BRASIL", "B");
    QuandoAbrir<TFrmLancDepDocTed>([this](TFrmLancDepDocTed* w) {
        EXPECT_EQ(w->icodFatura, fatura);
        EXPECT_TRUE(w->bPgtFatura);
        EXPECT_TRUE(w->DataPick->isVisible());
        EXPECT_EQ(w->EdtValor->text(), s("70,40"));
        w->DataPick->setDate(QDate(2026, 2, 27));
        // The account is typed here and not picked from the list, and the exact name is enough to
        // find it.
        w->CmbBanco->setEditText(s("BANCO DO BRASIL"));
        QTest::keyClick(w->EdtValor, Qt::Key_Return);
    });
    EXPECT_TRUE(TLancDepDocTed::Deposito(*b.dm, nullptr, fatura, kCliLancamentosTest, 50, 8, true,
                                         TCentavos::DeReais(70.4)));
    // The box for settling is not touched in this run, so the row is written with "N", and the
    // date set in the dialog replaces today's.
    EXPECT_EQ(Linhas(b, s("SELECT CM_VAL_PGT, CAST(CM_DAT_PGT AS DATE), CM_COD_BCO, CM_BAX_PGT FROM TAB_PGT_VND "
                          "WHERE CM_COD_FATURA = ?"),
                     {fatura}),
              QStringList{s("70.40|2026-02-27|20|N")});
}

} // namespace
