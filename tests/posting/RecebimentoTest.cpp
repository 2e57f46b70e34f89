// The finance entries of customer payments: which payments have one, the columns each kind
// gives it, posting again, the settlement undone, the migration twin, the cash-bleed account,
// the payment triggers, the document numbers of an invoice, and stations posting at once.
#include "access/Config.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "orders/BaseOs.h"
#include "posting/Querys1.h"
#include "support/Ambiente.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace BaseOs;

namespace {

// The payment of most cases: cash of an invoice, paid on 15/03/2024 at 10:30, good for 15/04.
QVariantMap pagamentoPadraoRecebimento()
{
    return {
        {s("CM_TIP_PGT"), s("DIN")},
        {s("CM_COD_CLI"), 5},
        {s("CM_COD_FATURA"), 1},
        {s("CM_COD_OS"), -1},
        {s("CM_COD_VND"), -1},
        {s("CM_COD_REC"), -1},
        {s("CM_VAL_PGT"), 100.0},
        {s("CM_DAT_PGT"), QDateTime(QDate(2024, 3, 15), QTime(10, 30))},
        {s("CM_BOM_PAR"), QDate(2024, 4, 15)},
        {s("CM_COD_BCO"), 3},
        {s("CM_LAN_FLX"), s("S")},
        {s("CM_BAX_PGT"), s("S")},
        {s("CM_PAR_CEL"), s("1/1")},
    };
}

QVariant nuloRecebimento() { return QVariant(QMetaType(QMetaType::QString)); }

class Recebimento : public ::testing::Test {
protected:
    TTesteBanco b;
    TFrmQuerys1 q{*b.dm};

    void SetUp() override
    {
        // Invoice 1 groups order 12 and sale 301.
        Os(b, 12, s("FATURADA"));
        Executa(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_VAL_TOT) VALUES (7, 301, 'VENDA', 'FATURADA', 0)"));
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS) VALUES (1, 5, 'EM')"));
        Item(1, 12, -1);
        Item(1, -1, 7);
    }

    void Item(int fatura, int os, int vnd)
    {
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, CM_COD_VND) "
                     "VALUES (?, ?, ?, ?, ?)"),
                {b.dm->Incrementa(s("TAB_ITENS_FATURA"), s("CM_COD_ITEM_FATURA")), fatura, os > 0 ? s("OS") : s("VENDA"), os, vnd});
    }

    // A payment row: the usual one with these columns changed; its key from the payments' generator.
    int Pagamento(const QVariantMap& mudancas = {})
    {
        QVariantMap c = pagamentoPadraoRecebimento();
        for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it)
            c.insert(it.key(), it.value());
        const int chave = b.dm->Incrementa(s("TAB_PGT_VND"), s("CM_COD_PGT"));
        QStringList colunas{s("CM_COD_PGT")}, marcas{s("?")};
        QVariantList valores{chave};
        for (auto it = c.cbegin(); it != c.cend(); ++it) {
            colunas << it.key();
            marcas << s("?");
            valores << it.value();
        }
        Executa(b, s("INSERT INTO TAB_PGT_VND (%1) VALUES (%2)").arg(colunas.join(s(", ")), marcas.join(s(", "))), valores);
        return chave;
    }
    void Muda(int pgt, const QString& atribuicoes, const QVariantList& valores = {})
    {
        QVariantList v = valores;
        v << pgt;
        Executa(b, s("UPDATE TAB_PGT_VND SET %1 WHERE CM_COD_PGT = ?").arg(atribuicoes), v);
    }
    int Entradas(int pgt) { return Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT = ?"), {pgt}); }
    // The entry's columns, as "a|b|c" (null "-", amounts with two decimals).
    QString Entrada(int pgt, const char* colunas)
    {
        return Linhas(b, s("SELECT %1 FROM TAB_CONTAS WHERE CM_COD_PGT = ?").arg(s(colunas)), {pgt}).value(0);
    }
    int Categoria(const char* nome, int tipo)
    {
        return Conta(b, s("SELECT CM_COD_CATEG_CTA FROM TAB_CATEG_CTA WHERE CM_CATEG_CTA = ? AND CM_COD_TIP_CTA = ?"),
                     {s(nome), tipo});
    }
    int Descricao(const char* nome, int tipo, int categ)
    {
        return Conta(b, s("SELECT CM_COD_DESCR_CTA FROM TAB_CAD_DESCR_CTA WHERE CM_DESCR = ? AND CM_COD_TIP_CTA = ? "
                          "AND CM_COD_CATEG_CTA = ?"),
                     {s(nome), tipo, categ});
    }
    // An entry of another origin: a child of `pai`, or a row of no payment.
    int OutraEntrada(int pai, int pgt = -1)
    {
        const int chave = b.dm->Incrementa(s("TAB_CONTAS"), s("CM_COD_CONTA"));
        Executa(b, s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_PGT, CM_COD_CONTA_PAI, CM_VALOR, CM_STA_TUS) "
                     "VALUES (?, ?, ?, 1.5, 'PAGO')"),
                {chave, pgt, pai});
        return chave;
    }
};

// What each kind of payment writes into its entry. Cash posts what stayed in the drawer (the
// amount less the change, none counting as 0) and moved at once; the other kinds are due on
// their good-for date and move only when settled; a card posts its amount net of the fee.
TEST_F(Recebimento, ColunasDaEntradaPorTipo)
{
    const struct {
        const char* caso;
        QVariantMap pagamento;
        const char* esperado; // status|valor|valor lançado|meio|vencimento|lançamento|histórico|parcela
    } casos[] = {
        {"cash without change", {{s("CM_TROCO"), 0}}, "PAGO|100.00|100.00|1|2024-03-15|2024-03-15||1/1"},
        {"cash of 100 with 20 of change", {{s("CM_TROCO"), 20}}, "PAGO|80.00|80.00|1|2024-03-15|2024-03-15||1/1"},
        {"cash with no change given", {}, "PAGO|100.00|100.00|1|2024-03-15|2024-03-15||1/1"},
        {"cash in cents", {{s("CM_VAL_PGT"), 100.1}, {s("CM_TROCO"), 0.3}}, "PAGO|99.80|99.80|1|2024-03-15|2024-03-15||1/1"},
        {"cash not settled moved all the same",
         {{s("CM_BAX_PGT"), s("N")}, {s("CM_OBS"), s("TROCO PARA 50")}},
         "EM ABERTO|100.00|100.00|1|2024-03-15|2024-03-15|TROCO PARA 50|1/1"},
        {"debit card, open",
         {{s("CM_TIP_PGT"), s("CAR")}, {s("CM_VAL_CARD"), 97.5}, {s("CM_TIP_CARD"), s("DÉBITO")}, {s("CM_NUM_APR"), s("123456")},
          {s("CM_BAX_PGT"), s("N")}},
         "EM ABERTO|97.50|-|5|2024-04-15|-|Nº Aprovação 123456|1/1"},
        {"credit card, settled, with a note and an instalment",
         {{s("CM_TIP_PGT"), s("CAR")}, {s("CM_VAL_CARD"), 96}, {s("CM_TIP_CARD"), s("CRÉDITO")}, {s("CM_NUM_APR"), s("777")},
          {s("CM_OBS"), s("PARCELADO")}, {s("CM_PAR_CEL"), s("2/3")}},
         "PAGO|96.00|96.00|4|2024-04-15|2024-04-15|Nº Aprovação 777 - PARCELADO|2/3"},
        {"card without a type is a credit card",
         {{s("CM_TIP_PGT"), s("CAR")}, {s("CM_VAL_CARD"), 95}, {s("CM_NUM_APR"), nuloRecebimento()}},
         "PAGO|95.00|95.00|4|2024-04-15|2024-04-15|Nº Aprovação|1/1"},
        {"cheque settled, a note of blanks",
         {{s("CM_TIP_PGT"), s("CHQ")}, {s("CM_NUM_CHQ"), s("000123")}, {s("CM_OBS"), s("   ")}, {s("CM_PAR_CEL"), s("  ")}},
         "PAGO|100.00|100.00|2|2024-04-15|2024-04-15|Cheque Nº 000123|1/1"},
        {"slip without our-number takes the cheque column",
         {{s("CM_TIP_PGT"), s("BLT")}, {s("CM_NOS_NUM"), s("  ")}, {s("CM_NUM_CHQ"), s("5555")}, {s("CM_BAX_PGT"), s("N")}},
         "EM ABERTO|100.00|-|3|2024-04-15|-|Boleto Nº 5555|1/1"},
        {"slip with its our-number",
         {{s("CM_TIP_PGT"), s("BLT")}, {s("CM_NOS_NUM"), s("00042")}, {s("CM_NUM_CHQ"), s("5555")}, {s("CM_OBS"), s("2 VIA")}},
         "PAGO|100.00|100.00|3|2024-04-15|2024-04-15|Boleto Nº 00042 - 2 VIA|1/1"},
        {"deposit settled", {{s("CM_TIP_PGT"), s("DEP")}, {s("CM_OBS"), s("TED ITAU")}}, "PAGO|100.00|100.00|9|2024-04-15|2024-04-15|TED ITAU|1/1"},
        {"planned: no medium of its own", {{s("CM_TIP_PGT"), s("PRV")}, {s("CM_BAX_PGT"), s("N")}}, "EM ABERTO|100.00|-|-|2024-04-15|-||1/1"},
        {"a kind with blanks around it", {{s("CM_TIP_PGT"), s(" CHQ ")}, {s("CM_NUM_CHQ"), s("9")}}, "PAGO|100.00|100.00|2|2024-04-15|2024-04-15|Cheque Nº 9|1/1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int pgt = Pagamento(c.pagamento);
        q.LancaRecebimento(pgt);
        ASSERT_EQ(Entradas(pgt), 1);
        EXPECT_EQ(Entrada(pgt, "CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_COD_MEIO_PGT, CM_DAT_VENC, CM_DAT_LANC, CM_HISTORICO, CM_PARCELA"),
                  s(c.esperado));
        // What every customer payment's entry has.
        const int categ = Categoria("CLIENTES", 1);
        EXPECT_EQ(Entrada(pgt, "CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_COD_TIP_CTA, CM_DAT_CAD, CM_COD_BCO_CTA, CM_COD_CLI, "
                               "CM_NUM_DOC, CM_TIP_ORIG_DEST, CM_RECORRENCIA, CM_COD_RECORRENCIA, CM_COD_PARCELAMENTO, "
                               "CM_COD_ORIG_DEST, CM_COD_CXA, CM_COD_FOR, CM_COD_FUN, CM_COD_BCO_ORIG_DEST, CM_JUROS, "
                               "CM_DESCONTOS, CM_COD_CONTA_PAI, CM_COD_SALDO_INI"),
                  s("%1|%2|1|2024-03-15|3|5|FATURA - OS:12 VENDA:301|CLIENTE|NAO|-1|-1|-1|-1|-1|-1|-1|0.00|0.00|-|-")
                      .arg(categ)
                      .arg(Descricao("FATURA", 1, categ)));
    }
    // One category and one description served every case.
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE CM_CATEG_CTA = 'CLIENTES' AND CM_COD_TIP_CTA = 1")), 1);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_DESCR_CTA WHERE CM_DESCR = 'FATURA'")), 1);
}

// Which payments have an entry: a voucher never has one (nor loses one); any other kind but cash
// set out of the cash flow loses it; cash of an order, sale or loose receipt set out of it keeps
// what it had; loose cash needs an invoice. A missing payment or one of no key changes nothing.
TEST_F(Recebimento, QuaisPagamentosTemEntrada)
{
    const struct {
        const char* caso;
        QVariantMap pagamento;
        bool bEntradaAntes;    // an entry posted first, with the cash-flow mark "S"
        const char* mudanca;   // then this change to the payment
        int entradas;
        bool bIntacta;         // the earlier entry kept as it was
    } casos[] = {
        {"a voucher gets none", {{s("CM_TIP_PGT"), s("VAL")}}, false, "", 0, false},
        {"a voucher's entry is never touched", {{s("CM_TIP_PGT"), s("CHQ")}}, true,
         "CM_TIP_PGT = 'VAL', CM_LAN_FLX = 'N', CM_VAL_PGT = 55", 1, true},
        {"a card set out of the cash flow loses its entry", {{s("CM_TIP_PGT"), s("CAR")}, {s("CM_VAL_CARD"), 90}}, true,
         "CM_LAN_FLX = 'N'", 0, false},
        {"a cheque out of the cash flow gets none", {{s("CM_TIP_PGT"), s("CHQ")}, {s("CM_LAN_FLX"), s("N")}}, false, "", 0, false},
        {"cash of an order out of the cash flow keeps its entry unchanged", {{s("CM_COD_OS"), 12}}, true,
         "CM_LAN_FLX = 'N', CM_OBS = 'OUTRA', CM_COD_BCO = 9, CM_BAX_PGT = 'N'", 1, true},
        {"cash of a sale out of the cash flow gets none", {{s("CM_COD_VND"), 7}, {s("CM_LAN_FLX"), s("N")}}, false, "", 0, false},
        {"cash of a loose receipt is posted", {{s("CM_COD_REC"), 4}, {s("CM_COD_FATURA"), -1}}, false, "", 1, false},
        {"cash of a sale is posted", {{s("CM_COD_VND"), 7}}, false, "", 1, false},
        {"loose cash of an invoice is posted even out of the cash flow", {{s("CM_LAN_FLX"), s("N")}}, false, "", 1, false},
        {"loose cash of no invoice gets none", {{s("CM_COD_FATURA"), -1}}, false, "", 0, false},
        {"loose cash of a null invoice gets none", {{s("CM_COD_FATURA"), QVariant(QMetaType(QMetaType::Int))}}, false, "", 0, false},
        {"null document keys count as none", {{s("CM_COD_OS"), QVariant(QMetaType(QMetaType::Int))}, {s("CM_COD_FATURA"), 0}}, false, "", 0, false},
        {"no cash-flow mark is posted", {{s("CM_TIP_PGT"), s("DEP")}, {s("CM_LAN_FLX"), nuloRecebimento()}}, false, "", 1, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int pgt = Pagamento(c.pagamento);
        const char* todas = "CM_COD_CONTA, CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_COD_MEIO_PGT, CM_DAT_LANC, CM_HISTORICO, CM_COD_BCO_CTA";
        QString antes;
        if (c.bEntradaAntes) {
            q.LancaRecebimento(pgt);
            ASSERT_EQ(Entradas(pgt), 1);
            antes = Entrada(pgt, todas);
        }
        if (*c.mudanca)
            Muda(pgt, s(c.mudanca));
        q.LancaRecebimento(pgt);
        EXPECT_EQ(Entradas(pgt), c.entradas);
        if (c.bIntacta)
            EXPECT_EQ(Entrada(pgt, todas), antes);
    }

    // Nothing for a payment that is not there, nor for a key below 1 (the entries of no payment
    // carry -1), nor while the finance module is off.
    const int semPagamento = OutraEntrada(-1);
    const int contas = Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS"));
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_FATURA, CM_VAL_PGT, CM_LAN_FLX) VALUES (-1, 'CAR', 1, 5, 'N')"));
    for (int chave : {-1, 0, 999999}) {
        q.LancaRecebimento(chave);
        q.ApagaLancRecebimento(chave);
    }
    const int pgt = Pagamento();
    b.dm->bFinanceiroNovo = false;
    q.LancaRecebimento(pgt);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS")), contas);
    EXPECT_EQ(Conta(b, s("SELECT CM_COD_PGT FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {semPagamento}), -1);
}

// Posting a payment again edits its one entry: what the payment now says is set, and what the
// posting leaves alone (the amount moved and the date of a payment not settled, a planned
// payment's medium) keeps what it had. A settlement undone clears the date the money moved.
TEST_F(Recebimento, PostarDeNovoEditaAMesmaEntrada)
{
    const int pgt = Pagamento({{s("CM_TIP_PGT"), s("CHQ")}, {s("CM_BAX_PGT"), s("N")}, {s("CM_NUM_CHQ"), s("77")}});
    const struct {
        const char* passo;
        const char* mudanca;
        const char* esperado; // status|valor|valor lançado|meio|lançamento|histórico
    } passos[] = {
        {"posted open", "", "EM ABERTO|100.00|-|2|-|Cheque Nº 77"},
        {"posted twice", "", "EM ABERTO|100.00|-|2|-|Cheque Nº 77"},
        {"settled", "CM_BAX_PGT = 'S'", "PAGO|100.00|100.00|2|2024-04-15|Cheque Nº 77"},
        {"a new amount, settled no more", "CM_BAX_PGT = 'N', CM_VAL_PGT = 120", "EM ABERTO|120.00|100.00|2|-|Cheque Nº 77"},
        {"open again, a later good-for date", "CM_BOM_PAR = '2024-05-20'", "EM ABERTO|120.00|100.00|2|-|Cheque Nº 77"},
        {"settled again", "CM_BAX_PGT = 'S'", "PAGO|120.00|120.00|2|2024-05-20|Cheque Nº 77"},
        {"now planned: the medium stays", "CM_TIP_PGT = 'PRV', CM_BAX_PGT = 'N'", "EM ABERTO|120.00|120.00|2|-|"},
    };
    QString conta;
    for (const auto& p : passos) {
        SCOPED_TRACE(p.passo);
        if (*p.mudanca)
            Muda(pgt, s(p.mudanca));
        q.LancaRecebimento(pgt);
        ASSERT_EQ(Entradas(pgt), 1);
        EXPECT_EQ(Entrada(pgt, "CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_COD_MEIO_PGT, CM_DAT_LANC, CM_HISTORICO"), s(p.esperado));
        if (conta.isEmpty())
            conta = Entrada(pgt, "CM_COD_CONTA");
        EXPECT_EQ(Entrada(pgt, "CM_COD_CONTA"), conta);
    }
}

// A bank slip whose settlement is undone loses the fee, interest and discount entries that came
// with it; another kind keeps the entries under its own, and other payments' entries stay.
TEST_F(Recebimento, BaixaDesfeitaDoBoletoApagaAsFilhas)
{
    const struct {
        const char* caso;
        const char* tipo;
        int filhasDepois;
    } casos[] = {{"slip", "BLT", 0}, {"cheque", "CHQ", 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int pgt = Pagamento({{s("CM_TIP_PGT"), s(c.tipo)}, {s("CM_NOS_NUM"), s("123")}});
        const int outro = Pagamento({{s("CM_TIP_PGT"), s("BLT")}});
        q.LancaRecebimento(pgt);
        q.LancaRecebimento(outro);
        const int conta = Entrada(pgt, "CM_COD_CONTA").toInt();
        const int contaOutro = Entrada(outro, "CM_COD_CONTA").toInt();
        OutraEntrada(conta);
        OutraEntrada(conta);
        OutraEntrada(contaOutro);
        // Posted again while still settled: nothing goes.
        q.LancaRecebimento(pgt);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = ?"), {conta}), 2);
        Muda(pgt, s("CM_BAX_PGT = 'N'"));
        q.LancaRecebimento(pgt);
        EXPECT_EQ(Entrada(pgt, "CM_COD_CONTA, CM_STA_TUS, CM_DAT_LANC"), s("%1|EM ABERTO|-").arg(conta));
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = ?"), {conta}), c.filhasDepois);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = ?"), {contaOutro}), 1);
        EXPECT_EQ(Entradas(outro), 1);
    }
}

// The entry's document is "FATURA - " and the invoice's order and sale numbers, cut to the 50
// characters the column holds. Each list of numbers stops growing at 400 characters, so an
// invoice of many orders still shows its sales, with or without the plates.
TEST_F(Recebimento, NumerosDaFaturaNoDocumento)
{
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS) VALUES (2, 5, 'EM')"));
    Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_STA_TUS) VALUES (3, 5, 'EM')"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_PLC_VEC = 'ABC1D23' WHERE CM_COD_OS = 12"));
    for (int os = 10001; os <= 10150; ++os) {
        Os(b, os, s("FATURADA"));
        Item(2, os, -1);
    }
    Item(2, -1, 7);
    const auto numeros = [&](int fatura) { return b.Valor(s("SELECT NUMEROS FROM NUMEROS_OS_VENDA(%1)").arg(fatura)).toString(); };
    TConfig cfg(*b.dm);
    for (bool bPlaca : {false, true}) {
        SCOPED_TRACE(bPlaca ? "with plates" : "as the schema makes it");
        if (bPlaca)
            ASSERT_EQ(cfg.RecriaNumerosOsVenda(true), TConfig::TObjeto::Pronto);
        const QString longa = numeros(2);
        EXPECT_TRUE(longa.startsWith(s("OS:10001"))) << longa.left(20).toStdString();
        EXPECT_TRUE(longa.endsWith(s(" VENDA:301"))) << longa.right(20).toStdString();
        const int os = static_cast<int>(longa.indexOf(s(" VENDA:")));
        EXPECT_GE(os, 400);
        EXPECT_LT(os, 400 + 1 + 15 + 11);
        EXPECT_EQ(numeros(1), bPlaca ? s("OS:12/ABC1D23 VENDA:301") : s("OS:12 VENDA:301"));
        EXPECT_EQ(numeros(3), s(""));
    }
    ASSERT_EQ(cfg.RecriaNumerosOsVenda(false), TConfig::TObjeto::Pronto);

    const struct {
        const char* caso;
        int fatura;
        const char* documento;
    } casos[] = {
        {"an order and a sale", 1, "FATURA - OS:12 VENDA:301"},
        {"a long list cut at 50", 2, "FATURA - OS:10001,10002,10003,10004,10005,10006,10"},
        {"an invoice of no documents", 3, "FATURA - "},
        {"no invoice", -1, "FATURA - "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int pgt = Pagamento({{s("CM_TIP_PGT"), s("DEP")}, {s("CM_COD_FATURA"), c.fatura}});
        q.LancaRecebimento(pgt);
        const QString doc = b.Valor(s("SELECT CM_NUM_DOC FROM TAB_CONTAS WHERE CM_COD_PGT = %1").arg(pgt)).toString();
        EXPECT_EQ(doc, s(c.documento));
        EXPECT_LE(doc.size(), 50);
    }
}

// The payment's triggers: deleting a payment (or its invoice) deletes its entries and their
// children, and no other; a cash payment without change carries a new amount into its entry.
TEST_F(Recebimento, GatilhosDoPagamento)
{
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN ('TAB_PGT_VND_BD0', 'TAB_PGT_VND_BD1', "
                         "'TAB_PGT_VND_AU0') AND RDB$TRIGGER_INACTIVE = 0")),
              3);
    const int apagado = Pagamento({{s("CM_TIP_PGT"), s("BLT")}});
    const int fica = Pagamento({{s("CM_TIP_PGT"), s("BLT")}, {s("CM_COD_FATURA"), 2}});
    q.LancaRecebimento(apagado);
    q.LancaRecebimento(fica);
    OutraEntrada(Entrada(apagado, "CM_COD_CONTA").toInt());
    const int filhaQueFica = OutraEntrada(Entrada(fica, "CM_COD_CONTA").toInt());
    const int semPagamento = OutraEntrada(-1);
    // A row of key -1 is no payment: deleting it leaves the entries of no payment.
    Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_FATURA) VALUES (-1, 'DIN', -1)"));
    Executa(b, s("DELETE FROM TAB_PGT_VND WHERE CM_COD_PGT IN (-1, ?)"), {apagado});
    EXPECT_EQ(Entradas(apagado), 0);
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CONTA FROM TAB_CONTAS WHERE CM_COD_PGT = -1 ORDER BY 1")),
              (QStringList{QString::number(filhaQueFica), QString::number(semPagamento)}));
    EXPECT_EQ(Entradas(fica), 1);
    // Deleting the invoice takes its payments and so their entries.
    const int daFatura = Pagamento({{s("CM_TIP_PGT"), s("CHQ")}});
    q.LancaRecebimento(daFatura);
    ASSERT_EQ(Entradas(daFatura), 1);
    Executa(b, s("DELETE FROM TAB_FATURA WHERE CM_COD_FATURA = 1"));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = 1")), 0);
    EXPECT_EQ(Entradas(daFatura), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT > 0")), 1);

    const struct {
        const char* caso;
        QVariantMap pagamento;
        bool bEditadaAMao; // the entry's amounts set to 55 and 44 before the change
        const char* mudanca;
        bool bPostaDepois; // posted again after the change
        const char* esperado; // valor|valor lançado
    } casos[] = {
        {"cash without change follows its new amount", {{s("CM_TROCO"), 0}}, false, "CM_VAL_PGT = 130", false, "130.00|130.00"},
        {"no change given counts as none", {}, false, "CM_VAL_PGT = 131.5", false, "131.50|131.50"},
        {"the change taken back", {{s("CM_TROCO"), 20}}, false, "CM_TROCO = 0", false, "100.00|100.00"},
        {"cash with change waits for the posting", {{s("CM_TROCO"), 20}}, false, "CM_VAL_PGT = 130", false, "80.00|80.00"},
        {"a cheque waits for the posting", {{s("CM_TIP_PGT"), s("CHQ")}}, false, "CM_VAL_PGT = 130", false, "100.00|100.00"},
        {"a change of another column leaves the entry", {{s("CM_TROCO"), 0}}, true, "CM_OBS = 'X', CM_BAX_PGT = 'N'", false,
         "55.00|44.00"},
        // An order's cash set out of the cash flow keeps its entry: the posting only locks the row.
        {"nor does the posting's own lock", {{s("CM_COD_OS"), 12}}, true, "CM_LAN_FLX = 'N'", true, "55.00|44.00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QVariantMap p = c.pagamento;
        p.insert(s("CM_COD_FATURA"), 2);
        const int pgt = Pagamento(p);
        q.LancaRecebimento(pgt);
        if (c.bEditadaAMao)
            Executa(b, s("UPDATE TAB_CONTAS SET CM_VALOR = 55, CM_VALOR_LAN = 44 WHERE CM_COD_PGT = ?"), {pgt});
        Muda(pgt, s(c.mudanca));
        if (c.bPostaDepois)
            q.LancaRecebimento(pgt);
        EXPECT_EQ(Entrada(pgt, "CM_VALOR, CM_VALOR_LAN"), s(c.esperado));
    }
}

// Deleting a payment's entries takes their children along, leaves other payments' entries, and
// never reads a key below 1 as a payment.
TEST_F(Recebimento, ApagaLancamentosDoPagamento)
{
    const int pgt = Pagamento({{s("CM_TIP_PGT"), s("BLT")}});
    const int outro = Pagamento();
    q.LancaRecebimento(pgt);
    q.LancaRecebimento(outro);
    OutraEntrada(Entrada(pgt, "CM_COD_CONTA").toInt());
    const int semPagamento = OutraEntrada(-1);
    q.ApagaLancRecebimento(-1);
    q.ApagaLancRecebimento(pgt);
    EXPECT_EQ(Entradas(pgt), 0);
    EXPECT_EQ(Entradas(outro), 1);
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_CONTA FROM TAB_CONTAS WHERE CM_COD_PGT < 1")), QStringList{QString::number(semPagamento)});
}

// A posting that fails leaves nothing behind: not the payment the caller wrote in the same unit
// of work, not its entry, not a category it made.
TEST_F(Recebimento, UmaFalhaNaoDeixaNadaPelaMetade)
{
    b.Sql(s("CREATE EXCEPTION E_TESTE_RECEBIMENTO 'recusado'"));
    b.Sql(s("CREATE TRIGGER TESTE_RECUSA_CONTAS FOR TAB_CONTAS BEFORE INSERT AS BEGIN "
            "IF (NEW.CM_VALOR = 66.66) THEN EXCEPTION E_TESTE_RECEBIMENTO; END"));
    const int pagamentos = Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND"));
    bool recusado = false;
    try {
        TUnitOfWork u(b.dm->DBAUTO());
        const int pgt = Pagamento({{s("CM_VAL_PGT"), 66.66}});
        q.LancaRecebimento(pgt);
        u.Confirma();
    } catch (const TErroBanco&) {
        recusado = true;
    }
    EXPECT_TRUE(recusado);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND")), pagamentos);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS")), 0);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE CM_CATEG_CTA = 'CLIENTES'")), 0);
    // The same payment of another amount goes through.
    const int pgt = Pagamento({{s("CM_VAL_PGT"), 66.67}});
    q.LancaRecebimento(pgt);
    EXPECT_EQ(Entradas(pgt), 1);
}

// The account into which a day's cash was bled: the first cash bleed of the older ledger on
// that day or later, whatever time the payment carries; 1 without one.
TEST_F(Recebimento, ContaDaSangriaDoDinheiro)
{
    const auto linha = [&](int cod, const char* data, int banco, const char* desCri = "CAIXA",
                           const char* refRen = "SANGRIA DE CAIXA (DINHEIRO)", const char* movInt = "S", const char* tipo = "RC") {
        Executa(b, s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_DAT_LAN, CM_DES_CRI, CM_REF_REN, CM_MOV_INT, CM_TIP_CTA, CM_COD_BCO) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {cod, QDate::fromString(s(data), Qt::ISODate), s(desCri), s(refRen), s(movInt), s(tipo),
                 banco ? QVariant(banco) : QVariant(QMetaType(QMetaType::Int))});
    };
    const auto em = [](const char* data, int h = 10) { return QDateTime(QDate::fromString(s(data), Qt::ISODate), QTime(h, 30)); };
    EXPECT_EQ(q.DevolveCodBcoDin(em("2024-03-15")), 1);
    linha(1, "2024-03-10", 4);                              // before
    linha(2, "2024-03-20", 6);                              // a later bleed
    linha(3, "2024-03-18", 5);                              // the first on or after the 15th
    linha(4, "2024-03-16", 8, "BANCO");                     // not the cash's
    linha(5, "2024-03-16", 8, "CAIXA", "SUPRIMENTO");        // not a bleed
    linha(6, "2024-03-16", 8, "CAIXA", "SANGRIA DE CAIXA (DINHEIRO)", "N");
    linha(7, "2024-03-16", 8, "CAIXA", "SANGRIA DE CAIXA (DINHEIRO)", "S", "PG");
    linha(8, "2024-03-25", 0);                              // a bleed that names no account
    const struct {
        const char* caso;
        QDateTime data;
        int banco;
    } casos[] = {
        {"the first bleed from that day on", em("2024-03-15"), 5},
        {"a bleed on the payment's own day, the payment at 10:30", em("2024-03-18"), 5},
        {"late in the day", em("2024-03-18", 23), 5},
        {"after that one", em("2024-03-19"), 6},
        {"a bleed that names no account went to the internal cash", em("2024-03-21"), 1},
        {"after the last bleed", em("2024-03-26"), 1},
        {"an earlier day", em("2024-03-01"), 4},
        {"no date", QDateTime(), 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(q.DevolveCodBcoDin(c.data), c.banco);
    }
}

// The migration twin: cash is paid even when not settled and loose cash goes to the account its
// day was bled into, a planned payment to account 1; a settled slip's older fee, interest and
// discount rows become its children, made again (not twice) when it runs again.
TEST_F(Recebimento, MigracaoDosRecebimentos)
{
    Executa(b, s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_DAT_LAN, CM_DES_CRI, CM_REF_REN, CM_MOV_INT, CM_TIP_CTA, CM_COD_BCO) "
                 "VALUES (1, '2024-03-15', 'CAIXA', 'SANGRIA DE CAIXA (DINHEIRO)', 'S', 'RC', 6)"));
    const struct {
        const char* caso;
        QVariantMap pagamento;
        const char* esperado; // status|valor|valor lançado|conta|lançamento
    } casos[] = {
        {"loose cash not settled: paid, into the bled account", {{s("CM_BAX_PGT"), s("N")}}, "PAGO|100.00|100.00|6|2024-03-15"},
        {"cash of an order keeps its account", {{s("CM_COD_OS"), 12}, {s("CM_BAX_PGT"), s("N")}}, "PAGO|100.00|100.00|3|2024-03-15"},
        {"a cheque not settled stays open", {{s("CM_TIP_PGT"), s("CHQ")}, {s("CM_BAX_PGT"), s("N")}}, "EM ABERTO|100.00|-|3|-"},
        {"a planned payment goes to account 1", {{s("CM_TIP_PGT"), s("PRV")}, {s("CM_BAX_PGT"), s("N")}}, "EM ABERTO|100.00|-|1|-"},
        {"a settled card of no amount", {{s("CM_TIP_PGT"), s("CAR")}, {s("CM_VAL_CARD"), QVariant(QMetaType(QMetaType::Double))}},
         "PAGO|-|-|3|2024-04-15"},
        {"a voucher is never posted", {{s("CM_TIP_PGT"), s("VAL")}}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int pgt = Pagamento(c.pagamento);
        q.LancaRecebimentoMigracao(pgt);
        EXPECT_EQ(Entrada(pgt, "CM_STA_TUS, CM_VALOR, CM_VALOR_LAN, CM_COD_BCO_CTA, CM_DAT_LANC"), s(c.esperado));
    }

    // A settled slip and its older rows: a fee, interest, a discount, and a row of another kind.
    const int blt = Pagamento({{s("CM_TIP_PGT"), s("BLT")}, {s("CM_NOS_NUM"), s("42")}});
    const int outroBlt = Pagamento({{s("CM_TIP_PGT"), s("BLT")}});
    const QString obsLonga = s("TARIFA DO BOLETO 42 COBRADA PELO BANCO NA LIQUIDACAO DO TITULO, CONFORME EXTRATO");
    const struct {
        int cod, pgt;
        const char* refRen;
        double valor;
    } antigas[] = {
        {10, blt, "TARIFA DE COBRANÇA - BOLETO", 3.5},
        {11, blt, "JUROS EM BOLETO", 1.2},
        {12, blt, "DESCONTOS EM BOLETO", 2},
        {13, blt, "RECEBIMENTO DE BOLETO", 100},
        {14, outroBlt, "JUROS EM BOLETO", 9},
    };
    for (const auto& a : antigas)
        Executa(b, s("INSERT INTO TAB_CAD_CTA (CM_COD_CTA, CM_COD_PGT, CM_REF_REN, CM_OBS, CM_DAT_LAN, CM_VAL_LAN, CM_COD_BCO) "
                     "VALUES (?, ?, ?, ?, '2024-04-16', ?, 8)"),
                {a.cod, a.pgt, s(a.refRen), a.cod == 10 ? obsLonga : s("LINHA %1").arg(a.cod), a.valor});
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        q.LancaRecebimentoMigracao(blt);
        ASSERT_EQ(Entradas(blt), 1);
        const int conta = Entrada(blt, "CM_COD_CONTA").toInt();
        const int clientes1 = Categoria("CLIENTES", 1), clientes3 = Categoria("CLIENTES", 3);
        EXPECT_EQ(Linhas(b, s("SELECT CM_COD_TIP_CTA, CM_COD_CATEG_CTA, CM_COD_DESCR_CTA, CM_VALOR, CM_VALOR_LAN, CM_HISTORICO, "
                              "CM_NUM_DOC, CM_DAT_CAD, CM_DAT_VENC, CM_DAT_LANC, CM_STA_TUS, CM_COD_BCO_CTA, CM_COD_BCO_ORIG_DEST, "
                              "CM_COD_MEIO_PGT, CM_TIP_ORIG_DEST, CM_PARCELA, CM_RECORRENCIA, CM_COD_PGT, CM_COD_CLI, "
                              "CM_COD_ORIG_DEST, CM_COD_FOR, CM_COD_FUN, CM_COD_CXA, CM_COD_RECORRENCIA, CM_COD_PARCELAMENTO, "
                              "CM_JUROS, CM_DESCONTOS FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = ? ORDER BY CM_VALOR DESC"),
                         {conta}),
                  (QStringList{
                      s("3|1|%1|3.50|3.50|%2|%3|2024-04-16|2024-04-16|2024-04-16|PAGO|8|8|9|BANCO/CONTA|1/1|NAO|-1|-1|-1|-1|-1|-1|-1|-1|0.00|0.00")
                          .arg(Descricao("BOLETO", 3, 1))
                          .arg(obsLonga, obsLonga.left(50)),
                      s("3|%1|%2|2.00|2.00|LINHA 12|LINHA 12|2024-04-16|2024-04-16|2024-04-16|PAGO|8|8|9|BANCO/CONTA|1/1|NAO|-1|-1|-1|-1|-1|-1|-1|-1|0.00|0.00")
                          .arg(clientes3)
                          .arg(Descricao("PERDAS COM DESCONTO", 3, clientes3)),
                      s("1|%1|%2|1.20|1.20|LINHA 11|LINHA 11|2024-04-16|2024-04-16|2024-04-16|PAGO|8|8|9|BANCO/CONTA|1/1|NAO|-1|-1|-1|-1|-1|-1|-1|-1|0.00|0.00")
                          .arg(clientes1)
                          .arg(Descricao("GANHO COM JUROS", 1, clientes1)),
                  }));
    }
    // A slip not settled gets no children; once it was paid, its settlement undone takes them.
    q.LancaRecebimentoMigracao(outroBlt);
    const int contaOutro = Entrada(outroBlt, "CM_COD_CONTA").toInt();
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = ?"), {contaOutro}), 1);
    Muda(outroBlt, s("CM_BAX_PGT = 'N'"));
    q.LancaRecebimentoMigracao(outroBlt);
    EXPECT_EQ(Entrada(outroBlt, "CM_STA_TUS, CM_DAT_LANC"), s("EM ABERTO|-"));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = ?"), {contaOutro}), 0);
    q.LancaRecebimentoMigracao(outroBlt);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA_PAI = ?"), {contaOutro}), 0);
}

// Payment keys drawn the two ways the windows draw them (GeraSequence over GEN_COD_PGT, as the
// receiving windows do, and Incrementa of the table, as the order's receipts do), interleaved
// on two stations before any row is stored, never repeat.
TEST(ChavesPagamento, DesenhadasDosDoisJeitosNuncaRepetem)
{
    TTesteBanco b;
    TMensagensRoteiro msg;
    TDMPrincipal outra(msg);
    outra.AtualizaDatabase();
    ASSERT_FALSE(outra.bProblemas);
    QSet<int> chaves;
    int anterior = 0;
    for (int i = 0; i < 24; ++i) {
        TDMPrincipal& dm = i % 4 < 2 ? *b.dm : outra;
        const int chave = i % 2 ? dm.Incrementa(s("TAB_PGT_VND"), s("CM_COD_PGT")) : dm.GeraSequence(s("TAB_PGT_VND"), s("GEN_COD_PGT"));
        SCOPED_TRACE(i);
        EXPECT_GT(chave, anterior);
        EXPECT_FALSE(chaves.contains(chave)) << chave;
        chaves.insert(chave);
        anterior = chave;
    }
    // The generator stands at the last key handed out, as the key registry expects.
    EXPECT_EQ(b.Valor(s("SELECT GEN_ID(GEN_COD_PGT, 0) FROM RDB$DATABASE")).toInt(), anterior);
}

// Stations inserting payments and posting them, and all posting the same payments at once: no
// key repeats, every payment has exactly one entry, none is lost.
TEST(EstacoesRecebimento, PostandoJuntasCadaPagamentoTemUmaEntrada)
{
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    constexpr int kEstacoes = 4, kProprios = 15, kComuns = 20, kVoltas = 3;
    std::vector<int> comuns;
    {
        TMensagensRoteiro msg;
        TDMPrincipal dm(msg);
        dm.AtualizaDatabase();
        ASSERT_FALSE(dm.bProblemas);
        for (int i = 0; i < kComuns; ++i) {
            const int chave = dm.Incrementa(s("TAB_PGT_VND"), s("CM_COD_PGT"));
            QSqlQuery q(dm.DBAUTO());
            q.prepare(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_FATURA, CM_COD_CLI, CM_VAL_PGT, CM_BAX_PGT, "
                        "CM_LAN_FLX) VALUES (?, 'CHQ', -1, 1, ?, 'S', 'S')"));
            q.addBindValue(chave);
            q.addBindValue(10 + i);
            Executa(q);
            comuns.push_back(chave);
        }
    }
    const std::vector<std::string> erros = EstacoesJuntas(kEstacoes, [&](TDMPrincipal& dm, int estacao) {
        TFrmQuerys1 q(dm);
        for (int volta = 0; volta < kVoltas; ++volta) {
            // Every station posts the same payments: first all in one order, then each from a
            // starting point of its own.
            for (int i = 0; i < kComuns; ++i)
                q.LancaRecebimento(comuns[static_cast<size_t>((i + estacao * volta * 5) % kComuns)]);
            // And its own, each written and posted in one unit of work, its key drawn either way.
            for (int i = 0; i < kProprios / kVoltas; ++i) {
                TUnitOfWork u(dm.DBAUTO());
                const int chave = i % 2 ? dm.Incrementa(s("TAB_PGT_VND"), s("CM_COD_PGT"))
                                        : dm.GeraSequence(s("TAB_PGT_VND"), s("GEN_COD_PGT"));
                QSqlQuery ins(dm.DBAUTO());
                ins.prepare(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_TIP_PGT, CM_COD_FATURA, CM_COD_CLI, CM_VAL_PGT, "
                              "CM_BAX_PGT, CM_LAN_FLX, CM_OBS) VALUES (?, 'DEP', -1, 1, 25, 'S', 'S', ?)"));
                ins.addBindValue(chave);
                ins.addBindValue(s("ESTACAO %1").arg(estacao));
                Executa(ins);
                q.LancaRecebimento(chave);
                u.Confirma();
            }
        }
    });
    for (int i = 0; i < kEstacoes; ++i)
        EXPECT_EQ(erros[static_cast<size_t>(i)], "") << i;

    TMensagensRoteiro msg;
    TDMPrincipal dm(msg);
    dm.AtualizaDatabase();
    const auto conta = [&](const char* sql) {
        QSqlQuery q(dm.DBAUTO());
        Executa(q, s(sql));
        return q.next() ? q.value(0).toInt() : -1;
    };
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_PGT_VND"), kComuns + kEstacoes * kProprios);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_OBS STARTING WITH 'ESTACAO '"), kEstacoes * kProprios);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_PGT_VND P WHERE (SELECT COUNT(*) FROM TAB_CONTAS C "
                    "WHERE C.CM_COD_PGT = P.CM_COD_PGT) <> 1"),
              0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CONTAS"), kComuns + kEstacoes * kProprios);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE CM_CATEG_CTA = 'CLIENTES' AND CM_COD_TIP_CTA = 1"), 1);
}

} // namespace
