// The finance entries of supplier payment parts and staff loans, and the customer's receiving
// limit with its window "CLIENTE - LIMITE DE RECEBIMENTO".
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "ui/FrmBloqLimiteRecebCli.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "posting/Querys1.h"
#include "context/Senhas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kFornecedor = 30;
constexpr int kPagamento = 1;
constexpr int kOutroPagamento = 2;
constexpr int kBanco = 7;
const QDate kDataParte(2026, 2, 20);
const QDate kVencimento(2026, 3, 10);

QVariant nuloFornecedorLimite(QMetaType::Type t) { return QVariant(QMetaType(t)); }
qint64 centavosFornecedorLimite(const QVariant& v) { return qRound64(v.toDouble() * 100.0); }

// A stored value against the expected one: money (a double) in cents, keys as whole numbers.
void confereFornecedorLimite(const QVariant& v, const QVariant& esperado)
{
    EXPECT_FALSE(v.isNull());
    switch (esperado.typeId()) {
    case QMetaType::Double: EXPECT_EQ(centavosFornecedorLimite(v), centavosFornecedorLimite(esperado)); break;
    case QMetaType::Int: EXPECT_EQ(v.toLongLong(), esperado.toLongLong()); break;
    case QMetaType::QDate: EXPECT_EQ(v.toDate(), esperado.toDate()); break;
    default: EXPECT_EQ(v.toString(), esperado.toString());
    }
}

// A finance entry: its category and description (of the account kind given, the description
// under the category), the columns expected, and every other column empty.
void confereLancamentoFornecedorLimite(TTesteBanco& b, const QVariantMap& r, const char* categ, const char* descr, int tipo,
                                       const QVariantMap& esperado)
{
    ASSERT_FALSE(r.isEmpty());
    const QVariantMap c = b.Linha(s("SELECT CM_CATEG_CTA, CM_COD_TIP_CTA FROM TAB_CATEG_CTA WHERE CM_COD_CATEG_CTA = ?"),
                                  {r.value(s("CM_COD_CATEG_CTA"))});
    const QVariantMap d = b.Linha(
        s("SELECT CM_DESCR, CM_COD_TIP_CTA, CM_COD_CATEG_CTA FROM TAB_CAD_DESCR_CTA WHERE CM_COD_DESCR_CTA = ?"),
        {r.value(s("CM_COD_DESCR_CTA"))});
    EXPECT_EQ(c.value(s("CM_CATEG_CTA")).toString(), s(categ));
    EXPECT_EQ(c.value(s("CM_COD_TIP_CTA")).toInt(), tipo);
    EXPECT_EQ(d.value(s("CM_DESCR")).toString(), s(descr));
    EXPECT_EQ(d.value(s("CM_COD_TIP_CTA")).toInt(), tipo);
    EXPECT_EQ(d.value(s("CM_COD_CATEG_CTA")), r.value(s("CM_COD_CATEG_CTA")));
    EXPECT_EQ(r.value(s("CM_COD_TIP_CTA")).toInt(), tipo);
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        confereFornecedorLimite(r.value(it.key()), it.value());
    }
    for (auto it = r.cbegin(); it != r.cend(); ++it)
        if (!esperado.contains(it.key()) && it.key() != s("CM_COD_CONTA") && it.key() != s("CM_COD_CATEG_CTA")
            && it.key() != s("CM_COD_DESCR_CTA") && it.key() != s("CM_COD_TIP_CTA"))
            EXPECT_TRUE(it.value().isNull()) << it.key().toStdString();
}

// A supplier payment of kFornecedor covering two purchase entries, and another payment with one.
class PagtoFornec : public ::testing::Test {
protected:
    TTesteBanco b;
    TFrmQuerys1 q{*b.dm};

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_PGT_FORNEC (CM_COD_PGT_FOR, CM_COD_FOR, CM_DAT_PGT, CM_VAL_TOT) VALUES (?, ?, ?, 0)"),
              {kPagamento, kFornecedor, kDataParte});
        b.Sql(s("INSERT INTO TAB_PGT_FORNEC (CM_COD_PGT_FOR, CM_COD_FOR, CM_DAT_PGT, CM_VAL_TOT) VALUES (?, 31, ?, 0)"),
              {kOutroPagamento, kDataParte});
        entrada(1, s("4512"), kPagamento);
        entrada(2, s("4513"), kPagamento);
        entrada(3, s("9999"), kOutroPagamento);
    }
    void entrada(int cod, const QVariant& numero, int pagamento)
    {
        b.Sql(s("INSERT INTO TAB_CAD_NF (CM_COD_NF, CM_NR_NF, CM_DAT_NF, CM_COD_FOR, CM_STA_TUS) VALUES (?, ?, ?, ?, 'FATURADA')"),
              {cod, numero, kDataParte, kFornecedor});
        b.Sql(s("INSERT INTO TAB_CTR_NF_PGT_FORNEC (CM_COD_CTR_PGT_FORNEC, CM_COD_PGT_FOR, CM_COD_NF) VALUES (?, ?, ?)"),
              {cod + 1000, pagamento, cod});
    }
    // A part of kPagamento; a null number or instalment is a null QVariant.
    void parte(int cod, const char* forma, const QVariant& parcela, const char* baixa, double valor, const QVariant& numero)
    {
        b.Sql(s("INSERT INTO TAB_FOR_PGT_FORNEC (CM_COD_FOR_PGT, CM_VAL_PGT, CM_FORMA, CM_DATA, CM_BOM_PAR, CM_NUM_ERO, "
                "CM_BAX_PGT, CM_FLX_CXA, CM_COD_BCO, CM_COD_PGT_FOR, CM_PAR_CEL) VALUES (?, ?, ?, ?, ?, ?, ?, 'S', ?, ?, ?)"),
              {cod, valor, s(forma), kDataParte, kVencimento, numero, s(baixa), kBanco, kPagamento, parcela});
    }
    int entradas(int iCodPgt)
    {
        return b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_PGT_FOR = ?"), {iCodPgt}).toInt();
    }
    QVariantMap lancamento(int iCodPgt)
    {
        return b.Linha(s("SELECT * FROM TAB_CONTAS WHERE CM_COD_PGT_FOR = ?"), {iCodPgt});
    }
};

// Each form of a part posts its expense: dates, status, means and history by the form; credit
// card and supplier credit post nothing. An open part has no payment date, whatever its form.
TEST_F(PagtoFornec, EachFormPostsItsEntry)
{
    const QVariant semNumero = nuloFornecedorLimite(QMetaType::QString);
    const struct {
        const char* caso;
        const char* forma;
        QVariant parcela;
        const char* baixa;
        QVariant numero;
        bool lanca;
        const char* status;
        QDate venc;
        std::optional<QDate> lanc;
        std::optional<int> meio;
        const char* historico;
        const char* parcelaGuardada;
    } casos[] = {
        {"open bank slip", "BLT", s("1/3"), "N", s("34191.79001"), true, "EM ABERTO", kVencimento, std::nullopt, 3,
         "Boleto Nº 34191.79001", "1/3"},
        {"settled bank slip", "BLT", s("2/3"), "S", s("34191.79002"), true, "PAGO", kVencimento, kVencimento, 3,
         "Boleto Nº 34191.79002", "2/3"},
        {"cash", "DIN", s("1/1"), "S", semNumero, true, "PAGO", kDataParte, kDataParte, 1, "", "1/1"},
        {"cash reopened has no payment date", "DIN", s("1/1"), "N", semNumero, true, "EM ABERTO", kDataParte, std::nullopt,
         1, "", "1/1"},
        {"own cheque", "CHQ", s(""), "N", s("000123"), true, "EM ABERTO", kVencimento, std::nullopt, 2, "Cheque Nº 000123",
         "1/1"},
        {"third party's cheque", "TER", s("   "), "S", s("850044"), true, "PAGO", kVencimento, kVencimento, 2,
         "Cheque Nº 850044", "1/1"},
        {"debit card", "CAR", nuloFornecedorLimite(QMetaType::QString), "S", s("998877"), true, "PAGO", kVencimento,
         kVencimento, 5, "Nº Aprovação 998877", "1/1"},
        {"deposit", "DEP", s("1/1"), "S", semNumero, true, "PAGO", kVencimento, kVencimento, 9, "", "1/1"},
        {"a form without a means keeps none", "PIX", s("1/1"), "S", s("7"), true, "PAGO", kVencimento, kVencimento,
         std::nullopt, "", "1/1"},
        {"credit card", "CCR", s("1/1"), "N", semNumero, false, "", {}, std::nullopt, std::nullopt, "", ""},
        {"supplier credit", "CRD", s("1/1"), "S", semNumero, false, "", {}, std::nullopt, std::nullopt, "", ""},
    };
    int cod = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ++cod;
        parte(cod, c.forma, c.parcela, c.baixa, 300.0, c.numero);
        q.LancaPagtoFornec(cod);
        if (!c.lanca) {
            EXPECT_EQ(entradas(cod), 0);
            continue;
        }
        ASSERT_EQ(entradas(cod), 1);
        const QVariantMap r = lancamento(cod);
        EXPECT_EQ(r.value(s("CM_STA_TUS")).toString(), s(c.status));
        EXPECT_EQ(r.value(s("CM_DAT_VENC")).toDate(), c.venc);
        if (c.lanc)
            EXPECT_EQ(r.value(s("CM_DAT_LANC")).toDate(), *c.lanc);
        else
            EXPECT_TRUE(r.value(s("CM_DAT_LANC")).isNull());
        if (c.meio)
            EXPECT_EQ(r.value(s("CM_COD_MEIO_PGT")).toInt(), *c.meio);
        else
            EXPECT_TRUE(r.value(s("CM_COD_MEIO_PGT")).isNull());
        EXPECT_FALSE(r.value(s("CM_HISTORICO")).isNull());
        EXPECT_EQ(r.value(s("CM_HISTORICO")).toString(), s(c.historico));
        EXPECT_EQ(r.value(s("CM_PARCELA")).toString(), s(c.parcelaGuardada));
        EXPECT_EQ(centavosFornecedorLimite(r.value(s("CM_VALOR"))), 30000);
        EXPECT_EQ(centavosFornecedorLimite(r.value(s("CM_VALOR_LAN"))), 30000);
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE CM_CATEG_CTA = 'COMPRAS'")).toInt(), 1);
    q.LancaPagtoFornec(999); // no such part
    EXPECT_EQ(entradas(999), 0);
}

// The open bank slip of 300,00 due on the 10th, column by column; every column the entry does
// not name stays empty.
TEST_F(PagtoFornec, AnOpenBankSlipPartsEntry)
{
    parte(50, "BLT", s("1/1"), "N", 300.0, s("34191.79001"));
    q.LancaPagtoFornec(50);
    const QVariantMap r = lancamento(50);
    const QVariantMap esperado{
        {s("CM_COD_RECORRENCIA"), -1},
        {s("CM_PARCELA"), s("1/1")},
        {s("CM_TIP_ORIG_DEST"), s("FORNECEDOR")},
        {s("CM_RECORRENCIA"), s("NAO")},
        {s("CM_COD_PARCELAMENTO"), -1},
        {s("CM_DAT_CAD"), kDataParte},
        {s("CM_DAT_VENC"), kVencimento},
        {s("CM_STA_TUS"), s("EM ABERTO")},
        {s("CM_VALOR"), 300.0},
        {s("CM_VALOR_LAN"), 300.0},
        {s("CM_JUROS"), 0.0},
        {s("CM_DESCONTOS"), 0.0},
        {s("CM_COD_BCO_CTA"), kBanco},
        {s("CM_NUM_DOC"), s("ENTRADAS - 4512,4513")},
        {s("CM_COD_MEIO_PGT"), 3},
        {s("CM_COD_ORIG_DEST"), -1},
        {s("CM_COD_CLI"), -1},
        {s("CM_COD_CXA"), -1},
        {s("CM_COD_FOR"), kFornecedor},
        {s("CM_COD_FUN"), -1},
        {s("CM_COD_BCO_ORIG_DEST"), -1},
        {s("CM_COD_PGT"), -1},
        {s("CM_COD_PGT_FOR"), 50},
        {s("CM_HISTORICO"), s("Boleto Nº 34191.79001")},
        {s("CM_COD_CONTA_PAI"), -1},
        {s("CM_COD_SALDO_INI"), -1},
    };
    confereLancamentoFornecedorLimite(b, r, "COMPRAS", "ENTRADA DE PRODUTOS", 3, esperado);
}

// Posting a part again edits its one entry: settling it pays it on the due date (not the day it
// was settled), a new value is taken, and reopening it clears the payment date; a bank slip's
// dependent entries (its fees) go with the reopening, a cheque's stay. Other entries stay.
TEST_F(PagtoFornec, SettlingAndReopeningEditTheOneEntry)
{
    for (const char* forma : {"BLT", "CHQ"}) {
        SCOPED_TRACE(forma);
        const int cod = std::string(forma) == "BLT" ? 60 : 61;
        parte(cod, forma, s("1/1"), "N", 300.0, s("555"));
        q.LancaPagtoFornec(cod);
        ASSERT_EQ(entradas(cod), 1);
        const int iConta = lancamento(cod).value(s("CM_COD_CONTA")).toInt();
        EXPECT_TRUE(lancamento(cod).value(s("CM_DAT_LANC")).isNull());

        b.Sql(s("UPDATE TAB_FOR_PGT_FORNEC SET CM_BAX_PGT = 'S' WHERE CM_COD_FOR_PGT = ?"), {cod});
        q.LancaPagtoFornec(cod);
        ASSERT_EQ(entradas(cod), 1);
        QVariantMap r = lancamento(cod);
        EXPECT_EQ(r.value(s("CM_COD_CONTA")).toInt(), iConta);
        EXPECT_EQ(r.value(s("CM_STA_TUS")).toString(), s("PAGO"));
        EXPECT_EQ(r.value(s("CM_DAT_LANC")).toDate(), kVencimento);

        // The settlement's fee, and another entry's dependent row.
        const int iTarifa = iConta + 500, iOutra = iConta + 501;
        b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_CONTA_PAI, CM_VALOR, CM_STA_TUS) VALUES (?, ?, 2.5, 'PAGO')"),
              {iTarifa, iConta});
        b.Sql(s("INSERT INTO TAB_CONTAS (CM_COD_CONTA, CM_COD_CONTA_PAI, CM_VALOR, CM_STA_TUS) VALUES (?, ?, 2.5, 'PAGO')"),
              {iOutra, iConta + 502});

        b.Sql(s("UPDATE TAB_FOR_PGT_FORNEC SET CM_VAL_PGT = 320.10 WHERE CM_COD_FOR_PGT = ?"), {cod});
        q.LancaPagtoFornec(cod);
        r = lancamento(cod);
        EXPECT_EQ(centavosFornecedorLimite(r.value(s("CM_VALOR"))), 32010);
        EXPECT_EQ(r.value(s("CM_DAT_LANC")).toDate(), kVencimento);
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {iTarifa}).toInt(), 1);

        b.Sql(s("UPDATE TAB_FOR_PGT_FORNEC SET CM_BAX_PGT = 'N' WHERE CM_COD_FOR_PGT = ?"), {cod});
        q.LancaPagtoFornec(cod);
        ASSERT_EQ(entradas(cod), 1);
        r = lancamento(cod);
        EXPECT_EQ(r.value(s("CM_COD_CONTA")).toInt(), iConta);
        EXPECT_EQ(r.value(s("CM_STA_TUS")).toString(), s("EM ABERTO"));
        EXPECT_TRUE(r.value(s("CM_DAT_LANC")).isNull());
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {iTarifa}).toInt(),
                  std::string(forma) == "BLT" ? 0 : 1);
        EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_CONTA = ?"), {iOutra}).toInt(), 1);
        b.Sql(s("DELETE FROM TAB_CONTAS WHERE CM_COD_CONTA IN (?, ?)"), {iTarifa, iOutra});
    }
}

// The document number names the payment's purchase entries: "ENTRADAS - " and their numbers,
// cut at the 50 characters the column holds; the numbers' list itself stops before passing its
// 1000 characters.
TEST_F(PagtoFornec, DocumentNumberNamesThePaymentsEntries)
{
    const struct {
        const char* caso;
        QVariantList numeros; // further entries of kPagamento
        const char* numDoc;
    } casos[] = {
        {"the two entries, not the other payment's", {}, "ENTRADAS - 4512,4513"},
        {"entries without a number are left out", {s(""), nuloFornecedorLimite(QMetaType::QString), s("  ")},
         "ENTRADAS - 4512,4513"},
        {"cut at 50", {s("NF-0000001"), s("NF-0000002"), s("NF-0000003"), s("NF-0000004")},
         "ENTRADAS - 4512,4513,NF-0000001,NF-0000002,NF-0000"},
    };
    int nf = 10, cod = 200;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        b.Sql(s("DELETE FROM TAB_CTR_NF_PGT_FORNEC WHERE CM_COD_NF >= 10"));
        for (const QVariant& n : c.numeros)
            entrada(nf++, n, kPagamento);
        parte(++cod, "DIN", s("1/1"), "S", 10.0, nuloFornecedorLimite(QMetaType::QString));
        q.LancaPagtoFornec(cod);
        EXPECT_EQ(lancamento(cod).value(s("CM_NUM_DOC")).toString(), s(c.numDoc));
    }

    // A payment of no entries, and one of thirty long numbers: 19 of them fit in 1000 characters.
    EXPECT_EQ(b.Valor(s("SELECT NUMEROS FROM NUMERO_ENTRADAS(?)"), {77}).toString(), s(""));
    QStringList esperados;
    for (int i = 0; i < 30; ++i) {
        const QString numero = QString::number(i).rightJustified(50, QLatin1Char('0'));
        entrada(300 + i, numero, kOutroPagamento);
        if (i < 19)
            esperados << numero;
    }
    EXPECT_EQ(b.Valor(s("SELECT NUMEROS FROM NUMERO_ENTRADAS(?)"), {kOutroPagamento}).toString(),
              s("9999,") + esperados.join(QLatin1Char(',')));
}

// Stations posting one part at once leave it one entry.
TEST_F(PagtoFornec, StationsPostingOnePartTogetherLeaveOneEntry)
{
    parte(70, "BLT", s("1/1"), "N", 300.0, s("1"));
    constexpr int kEstacoes = 4;
    const std::vector<std::string> erros = EstacoesJuntas(kEstacoes, [](TDMPrincipal& dm, int) {
        TFrmQuerys1 querys(dm);
        for (int n = 0; n < 5; ++n)
            querys.LancaPagtoFornec(70);
    });
    for (int i = 0; i < kEstacoes; ++i)
        EXPECT_EQ(erros[i], "") << i;
    EXPECT_EQ(entradas(70), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE CM_CATEG_CTA = 'COMPRAS'")).toInt(), 1);
}

// The posting is one unit of work: a refused entry leaves nothing behind (not even the category
// it made), inside a caller's unit it is undone with the caller's work, and run again it posts
// once.
TEST_F(PagtoFornec, ARefusedOrUndonePostingLeavesNothing)
{
    parte(80, "DEP", s("1/1"), "S", 45.5, nuloFornecedorLimite(QMetaType::QString));
    b.Sql(s("CREATE EXCEPTION E_TESTE_CONTAS 'recusado'"));
    b.Sql(s("CREATE TRIGGER TESTE_CONTAS_BI FOR TAB_CONTAS ACTIVE BEFORE INSERT POSITION 99 AS "
            "BEGIN IF (NEW.CM_COD_PGT_FOR = 80) THEN EXCEPTION E_TESTE_CONTAS; END"));
    EXPECT_THROW(q.LancaPagtoFornec(80), TErroBanco);
    EXPECT_EQ(entradas(80), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CATEG_CTA WHERE CM_CATEG_CTA = 'COMPRAS'")).toInt(), 0);
    b.Sql(s("ALTER TRIGGER TESTE_CONTAS_BI INACTIVE"));
    {
        TUnitOfWork u(b.dm->DBAUTO());
        q.LancaPagtoFornec(80);
        EXPECT_EQ(entradas(80), 1); // seen inside the caller's unit
    }
    EXPECT_EQ(entradas(80), 0);
    q.LancaPagtoFornec(80);
    q.LancaPagtoFornec(80);
    EXPECT_EQ(entradas(80), 1);
}

// A staff loan posts one paid entry per call, with the loan's values; a missing loan posts none.
TEST(EmprestimoFunc, EveryCallPostsOnePaidEntry)
{
    TTesteBanco b;
    b.Sql(s("INSERT INTO TAB_EMPRESTIMO_FUN (CM_COD_EMPRESTIMO_FUN, CM_COD_FUN, CM_DATA, CM_VALOR, CM_SALDO, CM_COD_BCO, "
            "CM_HISTORICO, CM_STATUS) VALUES (5, 12, ?, 1234.56, 1234.56, 7, 'ADIANTAMENTO PARA O CARRO', 'ATIVO')"),
          {QDate(2026, 4, 2)});
    TFrmQuerys1 q(*b.dm);
    q.LancaEmprestimoFunc(5);
    q.LancaEmprestimoFunc(5);
    q.LancaEmprestimoFunc(6); // no such loan
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS")).toInt(), 2);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CONTAS WHERE CM_COD_EMPRESTIMO_FUN = 5")).toInt(), 2);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(DISTINCT CM_COD_CATEG_CTA) FROM TAB_CONTAS")).toInt(), 1);
    const QVariantMap esperado{
        {s("CM_COD_RECORRENCIA"), -1},
        {s("CM_PARCELA"), s("1/1")},
        {s("CM_HISTORICO"), s("ADIANTAMENTO PARA O CARRO")},
        {s("CM_TIP_ORIG_DEST"), s("FUNCIONARIO")},
        {s("CM_RECORRENCIA"), s("NAO")},
        {s("CM_COD_PARCELAMENTO"), -1},
        {s("CM_DAT_CAD"), b.dm->DataServidor()},
        {s("CM_DAT_VENC"), QDate(2026, 4, 2)},
        {s("CM_DAT_LANC"), QDate(2026, 4, 2)},
        {s("CM_STA_TUS"), s("PAGO")},
        {s("CM_VALOR_LAN"), 1234.56},
        {s("CM_VALOR"), 1234.56},
        {s("CM_JUROS"), 0.0},
        {s("CM_DESCONTOS"), 0.0},
        {s("CM_COD_BCO_CTA"), 7},
        {s("CM_NUM_DOC"), s("")},
        {s("CM_COD_MEIO_PGT"), 10},
        {s("CM_COD_ORIG_DEST"), -1},
        {s("CM_COD_CLI"), -1},
        {s("CM_COD_FOR"), -1},
        {s("CM_COD_FUN"), 12},
        {s("CM_COD_BCO_ORIG_DEST"), -1},
        {s("CM_COD_PGT"), -1},
        {s("CM_COD_CXA"), -1},
        {s("CM_COD_CONTA_PAI"), -1},
        {s("CM_COD_SALDO_INI"), -1},
        {s("CM_COD_EMPRESTIMO_FUN"), 5},
    };
    for (const char* ordem : {"", " DESC"}) { // both entries
        SCOPED_TRACE(ordem);
        const QVariantMap r =
            b.Linha(s("SELECT * FROM TAB_CONTAS WHERE CM_COD_EMPRESTIMO_FUN = 5 ORDER BY CM_COD_CONTA") + s(ordem));
        confereLancamentoFornecedorLimite(b, r, "SALARIO", "EMPRESTIMO", 4, esperado);
    }
}

// ---- the receiving limit -------------------------------------------------------------------

constexpr int kCliLimite = 20;

class LimiteReceb : public ::testing::Test {
protected:
    TTesteBanco b;
    TFrmQuerys1 q{*b.dm};
    int proximo = 1;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_ATI_VO) VALUES (?, ?, 'ZÉ', 'True')"),
              {kCliLimite, s("OFICINA DO ZÉ LTDA")});
    }
    void limite(int cli, const char* sigla, double valor)
    {
        b.Sql(s("INSERT INTO TAB_LIMITE_RECEB_CLI (CM_COD_LIMITE_RECEB_CLI, CM_COD_CLI, CM_SIGLA, CM_COD_FORMA_RECEBIMENTO, "
                "CM_LIMITE) VALUES (?, ?, ?, 0, ?)"),
              {proximo++, cli, s(sigla), valor});
    }
    // baixa and cartao: null QVariants for null columns.
    void pagamento(int cli, const char* tipo, double valor, const QVariant& baixa, const QVariant& cartao = {})
    {
        b.Sql(s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_CLI, CM_TIP_PGT, CM_BOM_PAR, CM_VAL_PGT, CM_BAX_PGT, CM_TIP_CARD) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {proximo++, cli, s(tipo), QDate(2026, 1, 5), valor,
               baixa.isNull() ? nuloFornecedorLimite(QMetaType::QString) : baixa,
               cartao.isNull() ? nuloFornecedorLimite(QMetaType::QString) : cartao});
    }
    void usuario(int cod, const QString& login, const QString& senha)
    {
        b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR, CM_SEN_USR) VALUES (?, ?, ?, ?)"),
              {cod, login, login, Senhas::Hash(senha)});
    }
    void direito(int usr, int tela, int per)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (?, ?, ?, ?)"),
              {proximo++, usr, tela, per});
    }
    // Open amounts of every kind: cheques 900,00 open (one with a null flag), card rows by type,
    // and rows that never count (settled, another customer's, another kind).
    void carteira()
    {
        limite(kCliLimite, "CHQ", 1000.0);
        limite(kCliLimite, "CAD", 500.0);
        limite(kCliLimite, "CAC", 1000.0);
        limite(kCliLimite, "BLT", 0.0);
        pagamento(kCliLimite, "CHQ", 600.0, s("N"));
        pagamento(kCliLimite, "CHQ", 300.0, QVariant());
        pagamento(kCliLimite, "CHQ", 500.0, s("S"));
        pagamento(21, "CHQ", 800.0, s("N"));
        pagamento(kCliLimite, "CAR", 450.0, s("N"), s("DÉBITO"));
        pagamento(kCliLimite, "CAR", 30.0, QVariant());
        pagamento(kCliLimite, "CAR", 200.0, s("S"), s("DÉBITO"));
        pagamento(kCliLimite, "CAR", 700.0, s("N"), s("CRÉDITO"));
        pagamento(kCliLimite, "CAR", 250.0, s("N"), s("CRÉDITO PARCELADO"));
        pagamento(kCliLimite, "CAR", 90.0, s("S"), s("CRÉDITO"));
        pagamento(kCliLimite, "BLT", 0.01, s("S"));
    }
};

// Within the limit the payment passes without the window; over it the window is asked, with the
// customer, the amount and the kind, the release flag cleared first, and its flag is the answer.
// Card limits count the customer's open card payments of their type; no limit row passes.
TEST_F(LimiteReceb, OverTheLimitAsksTheWindow)
{
    carteira();
    Janelas::TEscopo escopo;
    int chamadas = 0;
    bool libera = false;
    QVariantMap props;
    Janelas::TRegistro janela(s("TFrmBloqLimiteRecebCli"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &chamadas, &libera, &props] {
            ++chamadas;
            props = {{s("iCodCli"), d->property("iCodCli")},
                     {s("dUtilizar"), d->property("dUtilizar")},
                     {s("sForma"), d->property("sForma")}};
            if (libera)
                d->setProperty(Janelas::kPropriedadeEscolha, true);
            d->accept();
        });
        return d;
    });
    const struct {
        const char* caso;
        int cli;
        const char* forma;
        double utilizar;
        qint64 aberto; // what LimiteReceb reads open
        bool pergunta;
    } casos[] = {
        {"cheques up to the limit", kCliLimite, "CHQ", 100.0, 90000, false},
        {"a cent over the cheque limit", kCliLimite, "CHQ", 100.01, 90000, true},
        {"debit card rows and those without a type", kCliLimite, "CAD", 20.0, 48000, false},
        {"a cent over the debit card limit", kCliLimite, "CAD", 20.01, 48000, true},
        {"credit card rows of any other type", kCliLimite, "CAC", 50.0, 95000, false},
        {"a cent over the credit card limit", kCliLimite, "CAC", 50.01, 95000, true},
        {"a limit of zero", kCliLimite, "BLT", 0.01, 0, true},
        {"no limit for the kind", kCliLimite, "DEP", 1e6, 0, false},
        {"no limit for the customer", 21, "CHQ", 1e6, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const TFrmQuerys1::TLimiteReceb l = q.LimiteReceb(c.cli, s(c.forma), c.utilizar);
        EXPECT_EQ(l.iAberto.Centavos(), c.aberto);
        EXPECT_EQ(l.Dentro(), !c.pergunta);
        for (bool bLibera : {false, true}) {
            chamadas = 0;
            libera = bLibera;
            const bool r = q.TemLimite(c.cli, s(c.forma), c.utilizar);
            EXPECT_EQ(chamadas, c.pergunta ? 1 : 0);
            EXPECT_EQ(r, !c.pergunta || bLibera);
            if (!c.pergunta)
                continue;
            EXPECT_EQ(props.value(s("iCodCli")).toInt(), c.cli);
            EXPECT_EQ(props.value(s("dUtilizar")).toDouble(), c.utilizar);
            EXPECT_EQ(props.value(s("sForma")).toString(), s(c.forma));
        }
    }
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

// The window shows the customer, the kind, the limit, the open amount and the new amount; "OK"
// closes without a release; "Desbloquear" releases only for a user who holds screen 244, and
// refused it keeps the window open.
// A card payment whose type was stored blank is a debit card: it counts toward "CAD" only; a
// blank settled flag is not settled.
TEST_F(LimiteReceb, BlankCardTypeCountsAsDebit)
{
    limite(kCliLimite, "CAD", 500.0);
    limite(kCliLimite, "CAC", 500.0);
    pagamento(kCliLimite, "CAR", 40.0, s("N"), s(""));
    pagamento(kCliLimite, "CAR", 60.0, s(""), s("CRÉDITO"));
    EXPECT_EQ(q.LimiteReceb(kCliLimite, s("CAD"), 0).iAberto.Centavos(), 4000);
    EXPECT_EQ(q.LimiteReceb(kCliLimite, s("CAC"), 0).iAberto.Centavos(), 6000);
}

TEST_F(LimiteReceb, TheWindowReleasesOnlyWithTheRight)
{
    carteira();
    usuario(5, s("JOAO"), s("X"));
    usuario(7, s("GERENTE"), s("G3R"));
    direito(5, 244, 1);
    direito(7, 244, 0);
    b.dm->iCodLogado = 5;
    b.dm->sLogado = s("JOAO");

    TFrmBloqLimiteRecebCli frm(*b.dm);
    EXPECT_FALSE(frm.Liberado());
    frm.setProperty("iCodCli", kCliLimite);
    frm.setProperty("dUtilizar", 20.01);
    frm.setProperty("sForma", s("CAD"));
    frm.show();
    EXPECT_EQ(frm.windowTitle(), s("CLIENTE - LIMITE DE RECEBIMENTO"));
    EXPECT_EQ(frm.findChild<QLineEdit*>(s("EdtCliente"))->text(), s("OFICINA DO ZÉ LTDA"));
    EXPECT_EQ(frm.findChild<QLineEdit*>(s("EdtForma"))->text(), s("CARTÃO DÉBITO"));
    EXPECT_EQ(frm.findChild<QLineEdit*>(s("EdtLimite"))->text(), s("500,00"));
    EXPECT_EQ(frm.findChild<QLineEdit*>(s("EdtAberto"))->text(), s("480,00"));
    EXPECT_EQ(frm.findChild<QLineEdit*>(s("EdtUtilizar"))->text(), s("20,01"));
    if (const QByteArray pasta = qgetenv("QUELLOX_TELAS"); !pasta.isEmpty())
        frm.grab().save(QString::fromLocal8Bit(pasta) + s("/FrmBloqLimiteRecebCli.png"));

    // Refused: the window stays open and nothing is released.
    b.msg.tentativasID = {{s("GERENTE"), s("ERRADA")}, {{}, {}, {}, true}};
    frm.findChild<QPushButton*>(s("BtnDesbloquear"))->click();
    EXPECT_FALSE(frm.Liberado());
    EXPECT_FALSE(frm.property(Janelas::kPropriedadeEscolha).isValid());
    EXPECT_TRUE(frm.isVisible());
    ASSERT_EQ(b.msg.pedidosID.size(), 1);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 244);

    // Granted by a user who holds the right: released, the window closes.
    b.msg.tentativasID = {{s("GERENTE"), s("G3R")}};
    frm.findChild<QPushButton*>(s("BtnDesbloquear"))->click();
    EXPECT_TRUE(frm.Liberado());
    EXPECT_EQ(frm.property(Janelas::kPropriedadeEscolha), QVariant(true));
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(b.dm->iCodUsado, 7);

    // "OK" closes without releasing.
    auto outra = Janelas::CriaModal(s("TFrmBloqLimiteRecebCli"), *b.dm, nullptr,
                                    {{"iCodCli", kCliLimite}, {"dUtilizar", 100.01}, {"sForma", s("CHQ")}});
    ASSERT_TRUE(outra);
    outra->show();
    EXPECT_EQ(outra->findChild<QLineEdit*>(s("EdtAberto"))->text(), s("900,00"));
    outra->findChild<QPushButton*>(s("BtnOk"))->click();
    EXPECT_FALSE(outra->isVisible());
    EXPECT_FALSE(outra->property(Janelas::kPropriedadeEscolha).isValid());
}

} // namespace
