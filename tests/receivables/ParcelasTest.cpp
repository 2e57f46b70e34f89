// The card, cheque and bank-slip receipt dialogs on a fresh database: the splits, fees, settlement
// and good-for dates, cheque and slip numbers, the refusals, the receiving limit in both modes, an
// unknown account refused, all or nothing, and each window driven offscreen with invoice
// receiving's context.
#include "../orders/BaseOs.h"
#include "database/ErroBanco.h"
#include "receivables/EdtParcelaBlt.h"
#include "receivables/FrmEdtParcelaBlt.h"
#include "receivables/FrmParcelaBlt.h"
#include "receivables/FrmParcelaCard.h"
#include "receivables/FrmParcelaChq.h"
#include "receivables/ParcelaBlt.h"
#include "receivables/ParcelaCard.h"
#include "receivables/ParcelaChq.h"
#include "ui/ComboAoAbrir.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "context/Janelas.h"
#include "support/Janela.h"
#include "support/LimiteFalso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

// Drives the three receipt launchers, which check the typed texts against the card, the account
// and the customer's limit, then write one TAB_PGT_VND row per parcel. Cards and cheques do this
// in a single Lanca call, while slips go through Prepara, a plan of parcels, and Grava. A
// TModoParcela tells each launcher whether the money belongs to an invoice or to a service order.
// The tests read the rows back as text joined by bars and compare the notices collected in b.msg,
// so a changed wording fails too. The window tests at the end take the same path through the
// keyboard and buttons.
constexpr int kCliParcelasTest = 7;
constexpr int kOsParcelasTest = 30;
const char* const kSemLimiteParcelasTest = "O cliente não possui limite suficiente para realizar essa operação.";
const char* const kContaParcelasTest = "Banco/Conta não encontrado. Tente novamente.";

// Gives each test one invoice and one service order of the same customer, plus six cards. The
// readers and the cleaner below look at payments of either, so a test need not say which mode
// wrote them.
class TFixtureParcelasTest : public ::testing::Test {
protected:
    TTesteBanco b;
    int fatura = -1;
    QDate hoje;

    void SetUp() override
    {
        // Dates are compared with the server's day, since that is the clock the database test
        // object offers, not the one of the machine running the test.
        hoje = b.dm->DataServidor();
        fatura = b.dm->Incrementa(s("TAB_FATURA"), s("CM_COD_FATURA"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS, CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, "
                     "CM_TOT_TAL) VALUES (?, ?, 'RC', 100, 0, 0, 100)"),
                {fatura, kCliParcelasTest});
        Os(b, kOsParcelasTest, s("EM ABERTO"));
        // The order gets its customer here because ModoOs passes 0 for it: the launchers must find
        // customer 7 through the order.
        Executa(b, s("UPDATE TAB_CAD_OS SET CM_COD_CLI = ? WHERE CM_COD_OS = ?"), {kCliParcelasTest, kOsParcelasTest});
        // The cards differ in what the tests need: 1 and 3 are not of the PARCELA type, 2 has a
        // fee and three equal gaps, 4 has growing gaps, 5 lacks the closing semicolon, and 6 holds
        // a gap that is no number.
        Cartao(1, "VISA", "CRÉDITO", 0, "30;");
        Cartao(2, "VISA", "PARCELA", 2.5, "30;30;30;");
        Cartao(3, "MASTER", "DÉBITO", 1.99, "1;");
        Cartao(4, "ELO", "PARCELA", 0, "30;60;90;");
        Cartao(5, "HIPER", "PARCELA", 0, "30;30;30");
        Cartao(6, "CABAL", "PARCELA", 0, "30;X;");
    }
    // `dias` is the list of day gaps, one per parcel, split by semicolons. Operator, brand code
    // and account are the same for all cards, and CartaoColunasPorModo expects them copied to the
    // payment.
    void Cartao(int cod, const char* bandeira, const char* tipo, double tarifa, const char* dias)
    {
        Executa(b, s("INSERT INTO TAB_CAD_CARD (CM_COD_CARD, CM_BND_CARD, CM_TIP_CARD, CM_TAR_IFA, CM_RCB_DIA, CM_COD_OPE, "
                     "CM_NOM_OPE, CM_COD_BND, CM_COD_BCO) VALUES (?, ?, ?, ?, ?, 3, 'CIELO', 4, 1)"),
                {cod, s(bandeira), s(tipo), tarifa, s(dias)});
    }
    // This member hides BaseOs::Conta, which counts rows, so the counting calls in the fixture and
    // its tests must name the namespace. The account is stored as not internal.
    void Conta(int cod, const char* nome)
    {
        Executa(b, s("INSERT INTO TAB_CAD_BCO (CM_COD_BCO, CM_NOME_CTA, CM_DES_BCO, CM_CTA_INT) VALUES (?, ?, ?, 'N')"),
                {cod, s(nome), s(nome)});
    }
    // `sigla` is the kind of receipt the limit applies to: CAC, CAD, CHQ or BLT. The key is the
    // highest one stored plus one, so several limits can be added in a row.
    void Limite(const char* sigla, double valor)
    {
        Executa(b, s("INSERT INTO TAB_LIMITE_RECEB_CLI (CM_COD_LIMITE_RECEB_CLI, CM_COD_CLI, CM_SIGLA, "
                     "CM_COD_FORMA_RECEBIMENTO, CM_LIMITE) VALUES ((SELECT COALESCE(MAX(CM_COD_LIMITE_RECEB_CLI), 0) + 1 "
                     "FROM TAB_LIMITE_RECEB_CLI), ?, ?, 0, ?)"),
                {kCliParcelasTest, s(sigla), valor});
    }
    // The values go by position, so a field added or moved in TModoParcela changes their meaning.
    // The 50 and the 8 are expected back in CM_COD_CXA and CM_COD_DIA_CAIXA.
    TModoParcela ModoFatura() const { return TModoParcela{true, -1, fatura, kCliParcelasTest, 50, 8}; }
    TModoParcela ModoOs() const { return TModoParcela{false, kOsParcelasTest, -1, 0, -1, -1}; }
    int Pagamentos() { return BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? OR CM_COD_OS = ?"), {fatura, kOsParcelasTest}); }
    // Entries are reached through their payments, so this must be called before ApagaPagamentos,
    // and an entry whose payment is gone is not counted.
    int Entradas()
    {
        return BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS c JOIN TAB_PGT_VND p ON p.CM_COD_PGT = c.CM_COD_PGT "
                                  "WHERE p.CM_COD_FATURA = ?"),
                             {fatura});
    }
    // The entries go first because they are found through the payments. Deleting the payments
    // first would leave entries that this query could no longer reach.
    void ApagaPagamentos()
    {
        Executa(b, s("DELETE FROM TAB_CONTAS WHERE CM_COD_PGT IN (SELECT CM_COD_PGT FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? "
                     "OR CM_COD_OS = ?)"),
                {fatura, kOsParcelasTest});
        Executa(b, s("DELETE FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? OR CM_COD_OS = ?"), {fatura, kOsParcelasTest});
    }
    // `colunas` goes into the SELECT as it stands, so it may hold DISTINCT as well as a column
    // list. Ordering by key gives the parcels in the order their keys were given.
    QStringList Linhas(const char* colunas)
    {
        return BaseOs::Linhas(b, s("SELECT %1 FROM TAB_PGT_VND WHERE CM_COD_FATURA = ? OR CM_COD_OS = ? ORDER BY CM_COD_PGT")
                                     .arg(s(colunas)),
                              {fatura, kOsParcelasTest});
    }
    // Dates come back from the database readers as ISO text, so the expected dates are written the
    // same way.
    static QString D(int a, int m, int d) { return QDate(a, m, d).toString(Qt::ISODate); }
};

using TLimiteFalsoParcelasTest = TLimiteFalso;

// ---- card ----------------------------------------------------------------------------------

// The net value takes the fee rounded once to the cent, half a cent away from zero, off the
// parcel: a fee worked as a double product lands either side of the half cent.
TEST(ParcelaCardLiquidoTest, TaxaArredondadaUmaVezNoCentavo)
{
    // Fees are worked in cents: 5% of 10 is 0.5, which rounds to 1 and leaves 9, while 0.99% of 50
    // is 0.495, which rounds to 0 and leaves 50. With 50% of 1 the fee takes the whole cent and
    // the net is zero.
    const struct {
        qint64 valor;
        double tarifa;
        qint64 liquido;
    } casos[] = {
        {10000, 2.5, 9750}, {10, 5, 9},     {3333, 2.5, 3250}, {1005, 1.5, 990},
        {50, 0.99, 50},     {100, 0, 100},  {1, 50, 0},        {3334, 2.5, 3251},
    };
    for (const auto& k : casos)
        EXPECT_EQ(TParcelaCard::Liquido(TCentavos::DeCentavos(k.valor), k.tarifa).Centavos(), k.liquido)
            << k.valor << " " << k.tarifa;
}

// Parcels cut to the cent with the rest to the last, the value net of the fee, and the settlement
// dates from the card's gaps (each after the previous parcel, not after the receipt).
TEST_F(TFixtureParcelasTest, CartaoParcelasTaxasELiquidacoes)
{
    // The first parcel settles on the good-for date given, without adding the card's first gap.
    // Card 4 from 31 January adds its second gap, 60 days, to reach 1 April, then its third, 90
    // days, to reach 30 June. Shares are cut, so 0,05 in two is 0.02 and 0.03, the extra cent
    // going last.
    const struct {
        int cartao;
        const char* valor;
        const char* parcelas;
        QDate receb, bomPara;
        QStringList esperado; // parcel|value|net|fee|settlement
    } casos[] = {
        {2, "100,00", "3", QDate(2025, 3, 10), QDate(2025, 4, 9),
         {s("1/3|33.33|32.50|2.50|") + D(2025, 4, 9), s("2/3|33.33|32.50|2.50|") + D(2025, 5, 9),
          s("3/3|33.34|32.51|2.50|") + D(2025, 6, 8)}},
        {2, "100,00", "1", QDate(2025, 3, 10), QDate(2025, 3, 10), {s("1/1|100.00|97.50|2.50|") + D(2025, 3, 10)}},
        {4, "10,00", "3", QDate(2025, 1, 1), QDate(2025, 1, 31),
         {s("1/3|3.33|3.33|0.00|") + D(2025, 1, 31), s("2/3|3.33|3.33|0.00|") + D(2025, 4, 1),
          s("3/3|3.34|3.34|0.00|") + D(2025, 6, 30)}},
        {4, "0,05", "2", QDate(2025, 1, 1), QDate(2025, 1, 1),
         {s("1/2|0.02|0.02|0.00|") + D(2025, 1, 1), s("2/2|0.03|0.03|0.00|") + D(2025, 3, 2)}},
        {5, "20,00", "2", QDate(2025, 1, 1), QDate(2025, 1, 1),
         {s("1/2|10.00|10.00|0.00|") + D(2025, 1, 1), s("2/2|10.00|10.00|0.00|") + D(2025, 1, 31)}},
    };
    for (const auto& k : casos) {
        TParcelaCard l(*b.dm);
        l.modo = ModoFatura();
        // Lanca returns the number of rows written. Its last argument posts the receipt to the
        // flow, which shows as S or N in CM_LAN_FLX.
        EXPECT_EQ(l.Lanca(k.cartao, s("APR1"), s(k.parcelas), k.receb, k.bomPara, s(k.valor), true), k.esperado.size())
            << k.valor;
        EXPECT_EQ(Linhas("CM_PAR_CEL, CM_VAL_PGT, CM_VAL_CARD, CM_TAR_IFA, CM_BOM_PAR"), k.esperado) << k.valor;
        // Linhas reads all payments of the invoice, so rows left from this case would show up in
        // the next one's result.
        ApagaPagamentos();
    }
    // Messages are never cleared in this test, so this one check covers the whole table, including
    // the card list with no closing semicolon.
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// What a card row copies and carries in each mode, and its finance entry in invoice mode.
TEST_F(TFixtureParcelasTest, CartaoColunasPorModo)
{
    TParcelaCard f(*b.dm);
    f.modo = ModoFatura();
    ASSERT_EQ(f.Lanca(1, s("777"), s("1"), QDate(2025, 3, 10), QDate(2025, 4, 9), s("50,00"), true), 1);
    EXPECT_EQ(Linhas("CM_TIP_PGT, CM_BND_CARD, CM_TIP_CARD, CM_COD_CARD, CM_COD_OPE, CM_NOM_OPE, CM_COD_BND, CM_COD_BCO, "
                     "CM_NUM_APR, CM_BAX_PGT, CM_LAN_FLX, CM_COD_CLI, CM_COD_CXA, CM_COD_DIA_CAIXA, CM_PRO_CES, CM_DAT_LMB"),
              QStringList{s("CAR|VISA|CRÉDITO|1|3|CIELO|4|1|777|N|S|7|50|8|N|") + D(2025, 4, 9)});
    // The entry carries the gross 50.00 and starts open. It is joined to its payment by
    // CM_COD_PGT.
    EXPECT_EQ(BaseOs::Linhas(b, s("SELECT c.CM_STA_TUS, c.CM_VALOR, c.CM_COD_MEIO_PGT FROM TAB_CONTAS c JOIN TAB_PGT_VND p "
                                  "ON p.CM_COD_PGT = c.CM_COD_PGT WHERE p.CM_COD_FATURA = ?"),
                             {fatura}),
              QStringList{s("EM ABERTO|50.00|4")});
    ApagaPagamentos();
    TParcelaCard o(*b.dm);
    o.modo = ModoOs();
    // The fee of 1.99% on 10,00 is 19.9 cents, rounded to 20, hence the net 9.80. The customer is
    // 7 although the mode carried 0, and the invoice column comes back as a dash.
    ASSERT_EQ(o.Lanca(3, s(""), s("1"), QDate(2025, 3, 10), QDate(2025, 3, 11), s("10,00"), false), 1);
    EXPECT_EQ(Linhas("CM_COD_OS, CM_COD_CLI, CM_COD_FATURA, CM_LAN_FLX, CM_VAL_CARD"),
              QStringList{s("30|7|-|N|9.80")});
}

// The refusals, in order, each with its notice; nothing is written. More parcels than the card
// takes asks whether to open the register and puts the count back to one.
TEST_F(TFixtureParcelasTest, CartaoRecusas)
{
    // Each row breaks one rule, except the one with card 3: it is a debit card and also has a
    // single gap for two parcels. The notice about the card type must win over the one about the
    // number of parcels.
    const struct {
        int cartao;
        const char* parcelas;
        QDate receb, bomPara;
        const char* valor;
        const char* aviso;
        bool umaParcela;
    } casos[] = {
        {1, "abc", QDate(2025, 1, 1), QDate(2025, 1, 1), "10", "O número de parcelas digitado é inválido. Utilize um número inteiro maior que zero.", false},
        {1, "0", QDate(2025, 1, 1), QDate(2025, 1, 1), "10", "O número de parcelas deve ser maior que zero.", false},
        {1, "1", QDate(2025, 1, 2), QDate(2025, 1, 1), "10", "A data: BOM PARA - não pode ser menor que a data da parcela.", false},
        {1, "1", QDate(2025, 1, 1), QDate(2025, 1, 1), " ", "O TOTAL A SER PARCELADO deve ser preenchido.", false},
        {1, "1", QDate(2025, 1, 1), QDate(2025, 1, 1), "1x", "Valor incorreto", false},
        {1, "1", QDate(2025, 1, 1), QDate(2025, 1, 1), "0,00", "O TOTAL A SER PARCELADO deve ser maior que zero.", false},
        {-1, "1", QDate(2025, 1, 1), QDate(2025, 1, 1), "10", "Selecione uma BANDEIRA que esteja cadastrada. Para cadastrar uma bandeira clique no botão [...].", false},
        {3, "2", QDate(2025, 1, 1), QDate(2025, 1, 1), "10",
         "A BANDEIRA selecionada está com o: TIPO DE CARTÃO - definido como: DÉBITO ou CRÉDITO - que não poderá ser "
         "parcelado.\nPara parcelar esse recebimento escolha uma BANDEIRA com o: TIPO DE CARTÃO - definido como: "
         "PARCELA.\nDeseja verificar todos os tipos de BANDEIRAS cadastradas?", true},
        {2, "4", QDate(2025, 1, 1), QDate(2025, 1, 1), "10",
         "A BANDEIRA selecionada não está configurada para essa quantidade de parcelas.\nDeseja verificar o campo: "
         "RECEBIMENTO/DIA - das bandeiras cadastradas?", true},
    };
    for (const auto& k : casos) {
        b.msg.ditas.clear();
        // A new launcher for each case keeps bVoltaUmaParcela from carrying over from the case
        // before.
        TParcelaCard l(*b.dm);
        l.modo = ModoFatura();
        // A refusal is -1, so it cannot be mistaken for a count of rows.
        EXPECT_EQ(l.Lanca(k.cartao, QString(), s(k.parcelas), k.receb, k.bomPara, s(k.valor), true), -1) << k.aviso;
        EXPECT_EQ(b.msg.Textos(), QStringList{s(k.aviso)});
        // The flag is how the launcher asks its window to put the parcel count back to 1. It is
        // raised only for the two refusals that concern the card's parcels, not for a mistyped
        // count.
        EXPECT_EQ(l.bVoltaUmaParcela, k.umaParcela) << k.aviso;
    }
    EXPECT_EQ(Pagamentos(), 0);
}

// A settlement day that is no whole number is told and that parcel settles today; a list too
// short as well.
TEST_F(TFixtureParcelasTest, CartaoDiasMalPreenchidos)
{
    // The arguments are the gap list, the parcel's number counted from 1, the date of the parcel
    // before it and the date to fall back on. For parcel 2 of 30;60; the gap is 60 days, so 1
    // January gives 2 March.
    TParcelaCard l(*b.dm);
    EXPECT_EQ(l.DataParcela(s("30;X;"), 2, QDate(2025, 1, 1), hoje), hoje);
    EXPECT_EQ(l.DataParcela(s("30;"), 2, QDate(2025, 1, 1), hoje), hoje);
    EXPECT_EQ(l.DataParcela(s("30;60;"), 2, QDate(2025, 1, 1), hoje), QDate(2025, 3, 2));
    // Two notices for three calls: the good list says nothing. A malformed gap and a missing one
    // have different texts.
    EXPECT_EQ(b.msg.Textos(),
              (QStringList{s("Problemas no preenchimento do: RECEBIMENTO/DIA - para a Bandeira selecionada."),
                           s("A BANDEIRA selecionada não possui a quantidade de parcelas necessárias para essa operação.")}));
}

// ---- cheque --------------------------------------------------------------------------------

// Cheques cut to the cent, numbered on from a whole first number (its leading zeros kept: they
// are printed on the cheque) or the same text, good a calendar month apart clamped to the month's
// end, on the internal account.
TEST_F(TFixtureParcelasTest, ChequeNumerosEDatas)
{
    // Each date is stepped from the one before, not from the first: 31 January gives 28 February
    // and then 28 March, not 31 March. Counting keeps the width, so 0999 is followed by 1000. A
    // number with a sign or letters is not counted up: +12 is trimmed of its blank and then
    // repeated on both cheques.
    const struct {
        const char* numero;
        const char* valor;
        int parcelas;
        QDate bomPara;
        QStringList esperado; // parcel|value|number|good-for
    } casos[] = {
        {"000123", "100,00", 3, QDate(2025, 1, 31),
         {s("1/3|33.33|000123|") + D(2025, 1, 31), s("2/3|33.33|000124|") + D(2025, 2, 28), s("3/3|33.34|000125|") + D(2025, 3, 28)}},
        {"0999", "10,00", 2, QDate(2025, 1, 10), {s("1/2|5.00|0999|") + D(2025, 1, 10), s("2/2|5.00|1000|") + D(2025, 2, 10)}},
        {" +12", "10,00", 2, QDate(2025, 1, 10), {s("1/2|5.00|+12|") + D(2025, 1, 10), s("2/2|5.00|+12|") + D(2025, 2, 10)}},
        {"A-12", "0,05", 2, QDate(2024, 1, 31), {s("1/2|0.02|A-12|") + D(2024, 1, 31), s("2/2|0.03|A-12|") + D(2024, 2, 29)}},
        {"99", "50", 1, QDate(2025, 12, 15), {s("1/1|50.00|99|") + D(2025, 12, 15)}},
    };
    for (const auto& k : casos) {
        TParcelaChq l(*b.dm);
        l.modo = ModoFatura();
        // The account name given here belongs to no account, yet the launch passes: in invoice
        // mode it is not looked up and the rows get account 1.
        EXPECT_EQ(l.Lanca(s("ITAU"), s("0123"), s(k.numero), QString::number(k.parcelas), QDate(2024, 1, 1), k.bomPara,
                          s(k.valor), s("CONTA QUALQUER"), true),
                  k.parcelas);
        EXPECT_EQ(Linhas("CM_PAR_CEL, CM_VAL_PGT, CM_NUM_CHQ, CM_BOM_PAR"), k.esperado) << k.numero;
        // With DISTINCT, a single line in the result proves that all cheques of the launch agree
        // on these columns.
        EXPECT_EQ(Linhas("DISTINCT CM_TIP_PGT, CM_NOM_BCO, CM_NUM_AGC, CM_COD_BCO, CM_COD_CLI, CM_PRO_CES"),
                  QStringList{s("CHQ|ITAU|0123|1|7|N")});
        EXPECT_EQ(Entradas(), k.parcelas);
        ApagaPagamentos();
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// In service-order mode a named account is used, and a name of no account is refused.
TEST_F(TFixtureParcelasTest, ChequeContaDesconhecidaRecusada)
{
    Conta(20, "BANCO DO BRASIL");
    TParcelaChq l(*b.dm);
    l.modo = ModoOs();
    // One letter differs from the stored name, and the launcher must refuse rather than fall back
    // to the internal account.
    EXPECT_EQ(l.Lanca(s("BB"), QString(), s("1"), s("1"), hoje, hoje, s("10"), s("BANCO DO BRAZIL"), true), -1);
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kContaParcelasTest)});
    // campoRecusado names the field at fault, apart from the text of the notice.
    EXPECT_EQ(l.campoRecusado, Parcelamento::TCampo::Conta);
    EXPECT_EQ(Pagamentos(), 0);
    // The same launcher works again after a refusal, and blanks around the account name are
    // ignored.
    EXPECT_EQ(l.Lanca(s("BB"), QString(), s("1"), s("1"), hoje, hoje, s("10"), s(" BANCO DO BRASIL "), true), 1);
    EXPECT_EQ(Linhas("CM_COD_BCO, CM_COD_OS, CM_COD_CLI"), QStringList{s("20|30|7")});
}

// ---- the receiving limit -------------------------------------------------------------------

// A limit of 100,00 with 40,00 open of the kind: 60,00 and less pass without the window, a cent
// more opens it and only a release lets the payment in; the same in service-order mode, where
// the order's customer is checked.
TEST_F(TFixtureParcelasTest, LimiteNoLimiteAbaixoEAcima)
{
    // Each kind has its own limit and its own open amount. If credit and debit cards were added
    // together, 80,00 would be open and even 59,99 would be refused.
    for (const char* sigla : {"CAC", "CAD", "CHQ", "BLT"})
        Limite(sigla, 100);
    int chave = 900000;
    // Invoice -1 keeps these rows out of Pagamentos and ApagaPagamentos, so the 40,00 stays open
    // through all the cases while the launched payments are cleared. `cartao` is null for cheques
    // and slips, which store no card type.
    auto aberto = [&](const char* tipo, const char* cartao) {
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_TIP_CARD, CM_VAL_PGT, CM_BAX_PGT, "
                     "CM_COD_FATURA) VALUES (?, ?, ?, ?, 40, 'N', -1)"),
                {chave++, kCliParcelasTest, s(tipo), cartao ? QVariant(s(cartao)) : QVariant()});
    };
    aberto("CAR", "CRÉDITO");
    aberto("CAR", "DÉBITO");
    aberto("CHQ", nullptr);
    aberto("BLT", nullptr);
    // Stands in for the window that asks for a release: it counts how often it is opened and
    // answers with `libera`.
    TLimiteFalsoParcelasTest janela;
    // With 40,00 open, 60,00 reaches exactly 100,00 and still passes, so the limit itself is
    // allowed. At 60,01 the window opens, and the same value is refused or let in according to its
    // answer.
    const struct {
        const char* valor;
        bool abre, libera, passa;
    } casos[] = {
        {"59,99", false, false, true},
        {"60,00", false, false, true},
        {"60,01", true, false, false},
        {"60,01", true, true, true},
    };
    for (bool bFatura : {true, false}) {
        for (const char* tipo : {"CAC", "CAD", "CHQ", "BLT"}) {
            for (const auto& k : casos) {
                b.msg.ditas.clear();
                janela.aberturas = 0;
                janela.libera = k.libera;
                const TModoParcela modo = bFatura ? ModoFatura() : ModoOs();
                int n = -1;
                // Both card kinds go through the same launcher: card 1 is a credit card and card 3
                // a debit card, and the card's type decides which limit applies.
                if (QString(s(tipo)).startsWith(s("CA"))) {
                    TParcelaCard l(*b.dm);
                    l.modo = modo;
                    n = l.Lanca(tipo == std::string("CAC") ? 1 : 3, QString(), s("1"), hoje, hoje, s(k.valor), true);
                } else if (tipo == std::string("CHQ")) {
                    TParcelaChq l(*b.dm);
                    l.modo = modo;
                    n = l.Lanca(s("BB"), QString(), s("1"), s("1"), hoje, hoje, s(k.valor), QString(), true);
                } else {
                    TParcelaBlt l(*b.dm);
                    l.modo = modo;
                    // The limit is checked here, before there is a plan: the expected -1 can only
                    // come from Prepara, as the size taken from Grava is never negative.
                    n = l.Prepara(QString(), s("1"), hoje, hoje, s(k.valor));
                    // Grava is called only after Prepara accepts. UmaParcela makes the plan for a
                    // single slip, so no editor is needed.
                    if (n > 0)
                        n = int(l.Grava(l.UmaParcela(hoje, s("1")), hoje, true).size());
                }
                const std::string quando = std::string(tipo) + " " + k.valor + (bFatura ? " fatura" : " os");
                EXPECT_EQ(n, k.passa ? 1 : -1) << quando;
                EXPECT_EQ(janela.aberturas, k.abre ? 1 : 0) << quando;
                // The notice is told only when the release is denied. A released payment passes
                // silently although the window was opened.
                EXPECT_EQ(b.msg.Textos(), k.passa ? QStringList() : QStringList{s(kSemLimiteParcelasTest)}) << quando;
                EXPECT_EQ(Pagamentos(), k.passa ? 1 : 0) << quando;
                // A payment left here would add to the open amount of the next case: 59,99 on top
                // of 40,00 would leave a single cent for the 60,00 that follows.
                ApagaPagamentos();
            }
        }
    }
}

// ---- bank slips ----------------------------------------------------------------------------

// The editor's plan: values rounded (the last takes the rest), a month apart clamped to the month's
// end, numbers counting up from a whole number.
TEST(EdtParcelaBltParcelasTest, PlanoPadrao)
{
    const auto valores = [](qint64 iTotal, int n) {
        QList<qint64> r;
        for (const TCentavos v : TEdtParcelaBlt::Valores(TCentavos::DeCentavos(iTotal), n))
            r << v.Centavos();
        return r;
    };
    // Slip shares are rounded, where card and cheque shares are cut: 5 cents in two is 3 and 2
    // here, but 2 and 3 there. For 15 cents in ten, rounding 1.5 to 2 would use 18 in nine
    // parcels, so each gets 1 and the last takes 6.
    EXPECT_EQ(valores(10000, 3), (QList<qint64>{3333, 3333, 3334}));
    EXPECT_EQ(valores(5, 2), (QList<qint64>{3, 2}));
    EXPECT_EQ(valores(1000, 1), (QList<qint64>{1000}));
    // rounding up would leave nothing for the last: the shares are cut instead
    EXPECT_EQ(valores(15, 10), (QList<qint64>{1, 1, 1, 1, 1, 1, 1, 1, 1, 6}));
    // The number is counted as an integer, so 0458 loses its zero and becomes 458, unlike a cheque
    // number. The dates do as cheques do: 28 February leads to 28 March.
    EXPECT_EQ(TEdtParcelaBlt::Gera(s("0458"), 3, TCentavos::DeCentavos(10000), QDate(2025, 1, 31)),
              (QList<TParcelaBoleto>{{s("1/3"), QDate(2025, 1, 31), TCentavos::DeCentavos(3333), s("458")},
                                     {s("2/3"), QDate(2025, 2, 28), TCentavos::DeCentavos(3333), s("459")},
                                     {s("3/3"), QDate(2025, 3, 28), TCentavos::DeCentavos(3334), s("460")}}));
    // A number that is not whole is repeated on each parcel, here the dash.
    EXPECT_EQ(TEdtParcelaBlt::Gera(s("-"), 2, TCentavos::DeCentavos(5), QDate(2025, 1, 1)),
              (QList<TParcelaBoleto>{{s("1/2"), QDate(2025, 1, 1), TCentavos::DeCentavos(3), s("-")},
                                     {s("2/2"), QDate(2025, 2, 1), TCentavos::DeCentavos(2), s("-")}}));
}

// The editor: a plan 0,10 short or over is told and not stored; "Restaurar padrão" puts the
// values back; "Relançar em X dias" steps from the first due date; a confirmed plan is stored as
// one group whose code is its first key; cancelling drops it.
TEST_F(TFixtureParcelasTest, EditorConfirmaRelancaCancela)
{
    TEdtParcelaBlt e(*b.dm);
    // These four fields are what GeraParcelas builds from, so they must be set before it is
    // called.
    e.sNumDoc = s("10");
    e.iParcelas = 4;
    e.dTotal = TCentavos::DeReais(100);
    e.PrimeiraParcela = QDate(2025, 3, 1);
    e.GeraParcelas();
    // Taking 10 cents off makes the sum 99,90. Adding 20 to the same parcel then makes it 100,10,
    // so the two refusals test both sides of the total.
    e.parcelas[0].iValor -= TCentavos::DeCentavos(10);
    EXPECT_FALSE(e.Confirma());
    e.parcelas[0].iValor += TCentavos::DeCentavos(20);
    EXPECT_FALSE(e.Confirma());
    EXPECT_FALSE(e.Relanca(s(" ")));
    EXPECT_FALSE(e.Relanca(s("1,5")));
    // Only due dates move, from the first one on: 1, 16 and 31 March, then 15 April. A successful
    // call gives no notice.
    EXPECT_TRUE(e.Relanca(s("15")));
    // Mends the parcel left 10 cents over. The 15-day steps survive, as the stored dates below
    // show, so it resets values and not dates.
    e.RestauraPadrao();
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Faltam 0,10 reais para completar o parcelamento."),
                                           s("Foram lançados 0,10 reais a mais no parcelamento."), s("Nenhum valor informado."),
                                           s("Informe apenas números inteiros."),
                                           s("Valor das parcelas recalculado conforme padrão do sistema.")}));
    // Checked before the good confirmation, so that rows written by either refused one would be
    // seen.
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_PARC_BLT")), 0);
    ASSERT_TRUE(e.Confirma());
    // The IIF turns the group code into a letter: G when CM_COD_CTR equals the lowest key in the
    // table. This avoids tying the test to the key values themselves.
    EXPECT_EQ(BaseOs::Linhas(b, s("SELECT CM_PAR_CEL, CM_BOM_PAR, CM_VAL_PGT, CM_NUM_DOC, "
                                  "IIF(CM_COD_CTR = (SELECT MIN(CM_COD_PARC) FROM TAB_PARC_BLT), 'G', '?') "
                                  "FROM TAB_PARC_BLT ORDER BY CM_COD_PARC")),
              (QStringList{s("1/4|") + D(2025, 3, 1) + s("|25.00|10|G"), s("2/4|") + D(2025, 3, 16) + s("|25.00|11|G"),
                           s("3/4|") + D(2025, 3, 31) + s("|25.00|12|G"), s("4/4|") + D(2025, 4, 15) + s("|25.00|13|G")}));
    b.msg.ditas.clear();
    // VerificaLinha is given a copy with one field spoilt at a time, and the copy is renewed for
    // each check, so each refusal has a single cause and the editor's own plan stays whole.
    TParcelaBoleto sem = e.parcelas[1];
    sem.sNumDoc = s(" ");
    EXPECT_FALSE(e.VerificaLinha(sem));
    sem = e.parcelas[1];
    sem.iValor = TCentavos();
    EXPECT_FALSE(e.VerificaLinha(sem));
    sem = e.parcelas[1];
    sem.bomPara = QDate();
    EXPECT_FALSE(e.VerificaLinha(sem));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("O NÚMERO DO DOCUMENTO deve ser informado."),
                                           s("O VALOR DA PARCELA deve ser maior que zero."),
                                           s("A data de BOM PARA deve ser informada.")}));
    // The plan was already stored by Confirma, so cancelling has to delete rows, not merely forget
    // the parcels in memory.
    e.Cancela();
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_PARC_BLT")), 0);
}

// The slip rows from a plan with their plan in TAB_PARC_BLT; an unknown account is refused and a
// blank one is the internal account.
TEST_F(TFixtureParcelasTest, BoletoGravaPlanoEPagamentos)
{
    Conta(20, "SICREDI");
    TParcelaBlt l(*b.dm);
    l.modo = ModoFatura();
    // The name lacks its last letter. A near match must not be taken for the account.
    EXPECT_EQ(l.Prepara(s("SICRED"), s("3"), hoje, hoje, s("100")), -1);
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kContaParcelasTest)});
    ASSERT_EQ(l.Prepara(s("SICREDI"), s("3"), QDate(2025, 1, 2), QDate(2025, 1, 31), s("100")), 3);
    // The plan is built from l.iTotal, which Prepara fills from the typed total, so Prepara must
    // come first.
    const QList<TParcelaBoleto> plano = TEdtParcelaBlt::Gera(s("0458"), 3, l.iTotal, QDate(2025, 1, 31));
    ASSERT_EQ(l.Grava(plano, QDate(2025, 1, 2), false).size(), 3);
    // The slip's document number is stored in the cheque number column, and the last argument of
    // Grava, false, gives N in CM_LAN_FLX.
    EXPECT_EQ(Linhas("CM_TIP_PGT, CM_PAR_CEL, CM_VAL_PGT, CM_NUM_CHQ, CM_BOM_PAR, CM_COD_BCO, CM_LAN_FLX, CM_COD_FATURA"),
              (QStringList{s("BLT|1/3|33.33|458|") + D(2025, 1, 31) + s("|20|N|") + QString::number(fatura),
                           s("BLT|2/3|33.33|459|") + D(2025, 2, 28) + s("|20|N|") + QString::number(fatura),
                           s("BLT|3/3|33.34|460|") + D(2025, 3, 28) + s("|20|N|") + QString::number(fatura)}));
    // Grava leaves the plan's group code in iCodCtr. Reading the group back must give equal
    // parcels, so dates, cents and numbers survive the round trip.
    EXPECT_EQ(TEdtParcelaBlt::LeGrupo(*b.dm, l.iCodCtr), plano);
    EXPECT_EQ(Entradas(), 0); // not posted to the flow: no entry
    b.msg.ditas.clear();
    EXPECT_EQ(l.Prepara(QString(), s("0"), hoje, hoje, s("1")), -1);
    // A blank total and a zero total are separate refusals with their own texts, as the notices
    // below show.
    EXPECT_EQ(l.Prepara(QString(), s("1"), hoje, hoje, QString()), -1);
    EXPECT_EQ(l.Prepara(QString(), s("1"), hoje, hoje, s("0")), -1);
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("O número de parcelas deve ser maior que 1(um)."),
                                           s("O valor total do parcelamento está incorreto."),
                                           s("O TOTAL A SER PARCELADO deve ser maior que zero.")}));
    ASSERT_EQ(l.Prepara(QString(), s("1"), hoje, hoje, s("5")), 1);
    EXPECT_EQ(l.iCodBco, 1);
}

// ---- all or nothing ------------------------------------------------------------------------

// A row the database refuses takes every other row of the launch, their finance entries and the
// slip plan with it.
TEST_F(TFixtureParcelasTest, FalhaNaoDeixaNada)
{
    Executa(b, s("CREATE EXCEPTION E_PARCELAS_TESTE 'recusado'"));
    // The trigger lets 1/3 and 2/3 in and fails on 3/3, so by then there are rows to undo. A
    // failure on the first parcel would prove nothing about the rollback.
    Executa(b, s("CREATE TRIGGER TAB_PGT_VND_PARCELAS_TESTE FOR TAB_PGT_VND BEFORE INSERT AS "
                 "BEGIN IF (NEW.CM_PAR_CEL = '3/3') THEN EXCEPTION E_PARCELAS_TESTE; END"));
    TParcelaCard c(*b.dm);
    c.modo = ModoFatura();
    // A database error leaves Lanca as an exception instead of the -1 of a refusal, so callers
    // have to tell the two apart.
    EXPECT_THROW(c.Lanca(2, QString(), s("3"), hoje, hoje, s("90"), true), TErroBanco);
    TParcelaChq q(*b.dm);
    q.modo = ModoFatura();
    EXPECT_THROW(q.Lanca(s("BB"), QString(), s("1"), s("3"), hoje, hoje, s("90"), QString(), true), TErroBanco);
    TParcelaBlt l(*b.dm);
    l.modo = ModoFatura();
    // Prepara writes no payment and so succeeds. The trigger can only stop the launch in Grava.
    ASSERT_EQ(l.Prepara(QString(), s("3"), hoje, hoje, s("90")), 3);
    EXPECT_THROW(l.Grava(TEdtParcelaBlt::Gera(s("1"), 3, l.iTotal, hoje), hoje, true), TErroBanco);
    EXPECT_EQ(Pagamentos(), 0);
    // Counted by customer rather than with Entradas, which joins on the payment and would miss an
    // entry left behind without one.
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CLI = ?"), {kCliParcelasTest}), 0);
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_PARC_BLT")), 0);
}

// ---- the windows, opened as invoice receiving opens them -----------------------------------

class TJanelaParcelasTest : public TFixtureParcelasTest {
protected:
    // The names are the window's properties and must match them as text. The values repeat
    // ModoFatura, and bAltData decides whether the receipt date can be changed.
    Janelas::Propriedades Contexto(double dTotal, bool bAltData) const
    {
        return {{"bFatura", true},     {"iCodFatura", fatura}, {"iCodCli", kCliParcelasTest}, {"iCodDiaCxa", 8},
                {"iCodCxa", 50},       {"dTotal", dTotal},     {"bAltData", bAltData}};
    }
};

TEST_F(TJanelaParcelasTest, JanelaCartao)
{
    std::unique_ptr<QDialog> j;
    // The dialog is owned by `j`, and `w` only points to it as its real type, so it stays valid
    // for as long as `j` does.
    auto* w = MostraJanela<TFrmParcelaCard>(j, s("TFrmParcelaCard"), *b.dm, nullptr, Contexto(100, true));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("RECEBIMENTO EM CARTÃO"));
    EXPECT_EQ(w->EdtTotal->text(), s("100,00"));
    EXPECT_EQ(w->DbLookCard->count(), 6);
    const int visa = w->DbLookCard->findText(s("VISA - PARCELA"));
    ASSERT_GE(visa, 0);
    w->DbLookCard->setCurrentIndex(visa);
    // Qt emits `activated` only when the user picks an item, not on setCurrentIndex, so the signal
    // is sent by hand to make the window react to the chosen card.
    emit w->DbLookCard->activated(visa);
    // The window proposes today plus the card's first gap, 30 days. The launcher then uses that
    // date as it stands for the first parcel.
    EXPECT_EQ(w->DateBomPara->date(), hoje.addDays(30));
    DigitaEm(w->EdtNumParc, s("5"));
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(w->EdtNumParc->text(), s("1")); // the card takes three at most
    // Rejected is also the result of a dialog nobody has accepted, so this shows that F2 did not
    // complete the receipt.
    EXPECT_EQ(w->result(), int(QDialog::Rejected));
    DigitaEm(w->EdtNumParc, s("3"));
    DigitaEm(w->EdtNumApr, s("A55"));
    DigitaEm(w->EdtTotal, s("90.5,5")); // the point is not taken
    EXPECT_EQ(w->EdtTotal->text(), s("905,5"));
    DigitaEm(w->EdtTotal, s("100,00"));
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    // Each gap of 30 days starts at the previous settlement, hence 30, 60 and 90 days from today.
    // The fee of 2.5% on 33.33 is 83 cents, leaving 32.50.
    EXPECT_EQ(Linhas("CM_PAR_CEL, CM_VAL_PGT, CM_VAL_CARD, CM_NUM_APR, CM_BOM_PAR"),
              (QStringList{s("1/3|33.33|32.50|A55|") + hoje.addDays(30).toString(Qt::ISODate),
                           s("2/3|33.33|32.50|A55|") + hoje.addDays(60).toString(Qt::ISODate),
                           s("3/3|33.34|32.51|A55|") + hoje.addDays(90).toString(Qt::ISODate)}));
    EXPECT_EQ(Entradas(), 3);
    w->grab().save(s("/tmp/FrmParcelaCard.png"));
}

TEST_F(TJanelaParcelasTest, JanelaCheque)
{
    std::unique_ptr<QDialog> j;
    // bAltData is false here, which is what hides the date field below, and the payment is then
    // dated today.
    auto* w = MostraJanela<TFrmParcelaChq>(j, s("TFrmParcelaChq"), *b.dm, nullptr, Contexto(70.4, false));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->cmbBanco->isVisible()); // an invoice's cheques go to the internal account
    EXPECT_FALSE(w->DatepickData->isVisible());
    EXPECT_EQ(w->EdtTotal->text(), s("70,40"));
    // The bank's name is typed into an editable combo, so it need not be one of the items listed.
    w->CmbboxBanco->setEditText(s("ITAU"));
    DigitaEm(w->EdtNumAgc, s("321"));
    DigitaEm(w->EdtNumChq, s("0099"));
    DigitaEm(w->EdtNumParc, s("2"));
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    // The payment date is stored as midnight of today, with no time of day. The number typed as
    // 0099 goes on to 0100, keeping its width.
    EXPECT_EQ(Linhas("CM_PAR_CEL, CM_VAL_PGT, CM_NUM_CHQ, CM_NUM_AGC, CM_NOM_BCO, CM_COD_BCO, CM_DAT_PGT"),
              (QStringList{s("1/2|35.20|0099|321|ITAU|1|") + QDateTime(hoje, QTime(0, 0)).toString(Qt::ISODateWithMs),
                           s("2/2|35.20|0100|321|ITAU|1|") + QDateTime(hoje, QTime(0, 0)).toString(Qt::ISODateWithMs)}));
    EXPECT_EQ(Entradas(), 2);
    w->grab().save(s("/tmp/FrmParcelaChq.png"));
}

// Three slips through the editor: 0,10 short is told, "Restaurar padrão" mends it, "Confirmar"
// stores plan and rows; a cancelled plan stores nothing.
TEST_F(TJanelaParcelasTest, JanelaBoleto)
{
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmParcelaBlt>(j, s("TFrmParcelaBlt"), *b.dm, nullptr, Contexto(100, true));
    ASSERT_NE(w, nullptr);
    DigitaEm(w->EdtNumParc, s("3"));
    // Queues the answer yes for the question that the Cancelar button asks inside the editor.
    b.msg.respostas = {true};
    // The action must be registered before F2 is pressed: the editor runs inside that key press,
    // which does not return until the editor is closed.
    QuandoAbrir<TFrmEdtParcelaBlt>([this](TFrmEdtParcelaBlt* e) {
        EXPECT_EQ(e->GrdParcelas->rowCount(), 3);
        // No number was typed, so the plan shows a dash in column 3, the document number. Column 2
        // holds the value.
        EXPECT_EQ(e->GrdParcelas->item(0, 3)->text(), s("-"));
        e->close(); // Alt+F4 keeps it open
        EXPECT_TRUE(e->isVisible());
        e->BtnCancelar->click();
    });
    QTest::keyClick(w, Qt::Key_F2);
    // Cancelling the editor leaves the receipt window unaccepted, so the second half of the test
    // can go on with the same window.
    EXPECT_EQ(w->result(), int(QDialog::Rejected));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Utilize o botão cancelar ou o botão ok"), s("Deseja cancelar esse parcelamento?")}));
    EXPECT_EQ(Pagamentos(), 0);
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_PARC_BLT")), 0);

    b.msg.ditas.clear();
    // The editor was the active window until it closed. Making `w` active again lets the typing
    // and the next F2 reach it.
    QApplication::setActiveWindow(w);
    DigitaEm(w->EdtNumChq, s("0458"));
    QuandoAbrir<TFrmEdtParcelaBlt>([this](TFrmEdtParcelaBlt* e) {
        // Changing 33,33 to 33,23 makes the sum 99,90, and the label must follow the edit at once,
        // before any button is pressed.
        e->GrdParcelas->item(0, 2)->setText(s("33,23"));
        EXPECT_EQ(e->LblFaltaValor->text(), s("0,10"));
        e->BtnConfirmar->click();
        // A refused confirmation keeps the editor open with its plan, so the user can correct it.
        EXPECT_TRUE(e->isVisible());
        e->BtnRestaurar->click();
        // Edited after restoring, and only the last slip: the rows must keep 458 and 459 and take
        // 9000 as typed, so numbers are not worked out again on confirming.
        e->GrdParcelas->item(2, 3)->setText(s("9000"));
        e->grab().save(s("/tmp/FrmEdtParcelaBlt.png"));
        e->BtnConfirmar->click();
    });
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Faltam 0,10 reais para completar o parcelamento."),
                                           s("Valor das parcelas recalculado conforme padrão do sistema.")}));
    EXPECT_EQ(Linhas("CM_PAR_CEL, CM_VAL_PGT, CM_NUM_CHQ, CM_TIP_PGT, CM_COD_BCO, CM_BAX_PGT"),
              (QStringList{s("1/3|33.33|458|BLT|1|N"), s("2/3|33.33|459|BLT|1|N"), s("3/3|33.34|9000|BLT|1|N")}));
    // One plan row per slip, and none left over from the cancelled first attempt.
    EXPECT_EQ(BaseOs::Conta(b, s("SELECT COUNT(*) FROM TAB_PARC_BLT")), 3);
    EXPECT_EQ(Entradas(), 3);
    w->grab().save(s("/tmp/FrmParcelaBlt.png"));
}

} // namespace
