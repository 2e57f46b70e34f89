// The invoice and cash tables on a fresh database: deleting an invoice takes its documents and
// payments and sends the documents back where they came from, deleting an item does the same for
// its document unless the invoice is a deposit or the document waits in the cash, the automatic
// register is seeded and named in the settings, and payment keys drawn either way never meet.
#include "orders/BaseOs.h"
#include "context/DMPrincipal.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

using namespace BaseOs;

namespace {

class FaturasCaixa : public ::testing::Test {
protected:
    TTesteBanco b;

    void Fatura(int cod, const QVariant& tipo, double total = 0)
    {
        Executa(b, s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_COD_CLI, CM_DAT_EMI, CM_STA_TUS, CM_TIPO_FATURA, "
                     "CM_SUB_TOT, CM_TOT_ACR, CM_TOT_DES, CM_TOT_TAL, CM_DIV_REST) "
                     "VALUES (?, 1, CURRENT_DATE, 'PR', ?, ?, 0, 0, ?, ?)"),
                {cod, tipo, total, total, total});
    }
    void Item(int cod, int fatura, const QString& tipoDoc, int os, int vnd, double valor, const QVariant& cartEra)
    {
        Executa(b, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS, "
                     "CM_COD_VND, CM_COD_REC_AVU, CM_VALOR_DOC, CM_CART_ERA) VALUES (?, ?, ?, ?, ?, -1, ?, ?)"),
                {cod, fatura, tipoDoc, os, vnd, valor, cartEra});
    }
    void Pagamento(int cod, int fatura, const QString& tipo, double valor, const QString& baixa)
    {
        Executa(b, s("INSERT INTO TAB_PGT_VND (CM_COD_PGT, CM_COD_FATURA, CM_COD_CLI, CM_TIP_PGT, CM_VAL_PGT, "
                     "CM_PAR_CEL, CM_BAX_PGT, CM_PRO_CES, CM_COD_OS, CM_COD_VND) VALUES (?, ?, 1, ?, ?, '1/1', ?, 'N', -1, -1)"),
                {cod, fatura, tipo, valor, baixa});
    }
    void Venda(int cod, const QString& status)
    {
        Executa(b, s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_VAL_TOT) "
                     "VALUES (?, ?, 'VENDA', ?, 0)"),
                {cod, cod, status});
    }
    QString StatusOs(int os)
    {
        return Linhas(b, s("SELECT CM_STA_TUS FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {os}).value(0);
    }
    QString StatusVenda(int vnd)
    {
        return Linhas(b, s("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = ?"), {vnd}).value(0);
    }
};

// An invoice of 200,00 paid with 150,00 in cash and a 50,00 slip, beside another invoice: deleting
// it removes its two documents and both payments, returns the order to the portfolio it came
// from and the sale to the open documents, and leaves the other invoice whole.
TEST_F(FaturasCaixa, ApagarAFaturaLevaItensEPagamentosEDevolveOsDocumentos)
{
    Os(b, 10, s("FATURADA"), 120, 0);
    Venda(20, s("FATURADA"));
    Os(b, 11, s("FATURADA"), 30, 0);
    Fatura(1, s("NORMAL"), 200);
    Item(1, 1, s("OS"), 10, -1, 120, s("S"));
    Item(2, 1, s("VENDA"), -1, 20, 80, s("N"));
    Pagamento(1, 1, s("DIN"), 150, s("S"));
    Pagamento(2, 1, s("BLT"), 50, s("N"));
    Fatura(2, QVariant(), 30);
    Item(3, 2, s("OS"), 11, -1, 30, s("N"));
    Pagamento(3, 2, s("DIN"), 30, s("S"));
    // The payments cover the invoice to the cent.
    EXPECT_EQ(Conta(b, s("SELECT CAST(SUM(CM_VAL_PGT) * 100 AS INTEGER) FROM TAB_PGT_VND WHERE CM_COD_FATURA = 1")),
              Conta(b, s("SELECT CAST(CM_TOT_TAL * 100 AS INTEGER) FROM TAB_FATURA WHERE CM_COD_FATURA = 1")));

    Executa(b, s("DELETE FROM TAB_FATURA WHERE CM_COD_FATURA = 1"));

    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_FATURA FROM TAB_FATURA")), QStringList{s("2")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_ITEM_FATURA FROM TAB_ITENS_FATURA")), QStringList{s("3")});
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_PGT, CM_VAL_PGT FROM TAB_PGT_VND")), QStringList{s("3|30.00")});
    EXPECT_EQ(StatusOs(10), s("CARTEIRA"));
    EXPECT_EQ(StatusVenda(20), s("EM ABERTO"));
    EXPECT_EQ(StatusOs(11), s("FATURADA"));
}

// Rows whose invoice key is 0 or below belong to no invoice: deleting such an invoice row leaves
// them alone.
TEST_F(FaturasCaixa, FaturaDeChaveZeroOuNegativaNaoApagaNada)
{
    for (int chave : {0, -1}) {
        Fatura(chave, s("NORMAL"));
        Item(100 + chave, chave, s("AVULSO"), -1, -1, 10, s("N"));
        Pagamento(100 + chave, chave, s("DIN"), 10, s("S"));
        Executa(b, s("DELETE FROM TAB_FATURA WHERE CM_COD_FATURA = ?"), {chave});
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_ITENS_FATURA WHERE CM_COD_FATURA = ?"), {chave}), 1) << chave;
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_PGT_VND WHERE CM_COD_FATURA = ?"), {chave}), 1) << chave;
    }
}

// Deleting one item: the kind of its invoice, where the document came from and the document's
// status decide where it goes; an item of a deposit invoice or a document in the cash stays put.
TEST_F(FaturasCaixa, ApagarUmItemDevolveODocumentoConformeAFatura)
{
    Fatura(1, s("NORMAL"));
    Fatura(2, QVariant());
    Fatura(3, s(""));
    Fatura(4, s("SINAL"));
    Fatura(5, s("AVULSA"));
    struct Caso {
        int fatura;
        const char* cartEra; // nullptr: null
        const char* antes;
        const char* fica;
    } casos[] = {
        {1, "S", "FATURADA", "CARTEIRA"},
        {1, "N", "FATURADA", "EM ABERTO"},
        {1, nullptr, "QUITADA", "EM ABERTO"},
        {1, "", "FATURADA", "EM ABERTO"},
        {2, "S", "QUITADA", "CARTEIRA"},
        {3, "N", "FATURADA", "EM ABERTO"},
        {5, "S", "FATURADA", "CARTEIRA"},
        {1, "S", "CAIXA", "CAIXA"},
        {2, "N", "CAIXA", "CAIXA"},
        {4, "S", "EM ABERTO", "EM ABERTO"},
        {4, "N", "CARTEIRA", "CARTEIRA"},
        {4, "N", "FATURADA", "FATURADA"},
    };
    int doc = 0;
    for (const Caso& c : casos) {
        ++doc;
        const QVariant cartEra = c.cartEra ? QVariant(s(c.cartEra)) : QVariant(QMetaType(QMetaType::QString));
        Os(b, doc, s(c.antes));
        Venda(doc, s(c.antes));
        Item(2 * doc, c.fatura, s("OS"), doc, -1, 10, cartEra);
        Item(2 * doc + 1, c.fatura, s("VENDA"), -1, doc, 10, cartEra);
        Executa(b, s("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_ITEM_FATURA IN (?, ?)"), {2 * doc, 2 * doc + 1});
        const std::string nome = std::to_string(c.fatura) + " " + (c.cartEra ? c.cartEra : "null") + " " + c.antes;
        EXPECT_EQ(StatusOs(doc), s(c.fica)) << "OS " << nome;
        EXPECT_EQ(StatusVenda(doc), s(c.fica)) << "VENDA " << nome;
    }
    // An item whose invoice is gone returns nothing.
    Os(b, 99, s("FATURADA"));
    Item(500, 77, s("OS"), 99, -1, 10, s("N"));
    Executa(b, s("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_ITEM_FATURA = 500"));
    EXPECT_EQ(StatusOs(99), s("FATURADA"));
}

// While the item is still on its normal invoice, the order's guard keeps the full words away and
// lets the short forms through; once the item is gone the order moves freely.
TEST_F(FaturasCaixa, AGuardaDaOsVeOsItensDaFatura)
{
    Fatura(1, s("NORMAL"));
    Os(b, 1, s("FATURADA"));
    Item(1, 1, s("OS"), 1, -1, 10, s("N"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_OS = 1"));
    EXPECT_EQ(StatusOs(1), s("FATURADA"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIX' WHERE CM_COD_OS = 1"));
    EXPECT_EQ(StatusOs(1), s("CAIXA"));
    Executa(b, s("DELETE FROM TAB_ITENS_FATURA WHERE CM_COD_ITEM_FATURA = 1"));
    EXPECT_EQ(StatusOs(1), s("CAIXA"));
    Executa(b, s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'EM ABERTO' WHERE CM_COD_OS = 1"));
    EXPECT_EQ(StatusOs(1), s("EM ABERTO"));
}

TEST_F(FaturasCaixa, OCaixaAutomaticoExisteUmaVezENomeadoNaConfiguracao)
{
    EXPECT_EQ(Linhas(b, s("SELECT C.CM_DES_CXA, C.CM_STA_TUS, C.CM_RES_TRI, C.CM_INA_TVO, C.CM_COD_USR_ABRE "
                          "FROM TAB_CAD_CXA C JOIN TAB_CON_FIG F ON F.CM_CXA_AUTO = C.CM_COD_CXA "
                          "WHERE C.CM_AUTOMATICO = 'S'")),
              QStringList{s("CAIXA AUTOMATICO|A|S|A|0")});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_CAD_CXA WHERE CM_AUTOMATICO = 'S'")), 1);
    // A register made with its name only is closed, active and open to every user; the register
    // lists leave the automatic one out.
    const int chave = b.dm->Incrementa(s("TAB_CAD_CXA"), s("CM_COD_CXA"));
    ASSERT_GT(chave, Conta(b, s("SELECT MAX(CM_COD_CXA) FROM TAB_CAD_CXA")));
    Executa(b, s("INSERT INTO TAB_CAD_CXA (CM_COD_CXA, CM_DES_CXA) VALUES (?, 'CAIXA 1')"), {chave});
    EXPECT_EQ(Linhas(b, s("SELECT CM_DES_CXA, CM_STA_TUS, CM_INA_TVO, CM_URS_PODE_ABRIR FROM TAB_CAD_CXA "
                          "WHERE COALESCE(CM_AUTOMATICO, 'N') <> 'S'")),
              QStringList{s("CAIXA 1|F|A|-1")});
}

// Payment keys come from one generator whether the receiving windows draw them (GeraSequence) or
// the order's receipts do (Incrementa), and a key posted by hand moves it on.
TEST_F(FaturasCaixa, ChavesDePagamentoDeUmSoGerador)
{
    EXPECT_EQ(Linhas(b, s("SELECT CM_NOM_GER FROM TAB_GER_CHV WHERE CM_NOM_TAB = 'TAB_PGT_VND'")),
              QStringList{s("GEN_COD_PGT")});
    Pagamento(40, -1, s("DPL"), 10, s("N"));
    const auto geraSequence = [this] { return b.dm->GeraSequence(QString(), s("GEN_COD_PGT")); };
    const auto incrementa = [this] { return b.dm->Incrementa(s("TAB_PGT_VND"), s("CM_COD_PGT")); };
    int anterior = 40;
    for (int i = 0; i < 6; ++i) {
        const int chave = i % 2 ? incrementa() : geraSequence();
        ASSERT_GT(chave, anterior) << i;
        Pagamento(chave, -1, s("DIN"), 1, s("S"));
        anterior = chave;
    }
    EXPECT_EQ(Conta(b, s("SELECT COUNT(DISTINCT CM_COD_PGT) FROM TAB_PGT_VND")), 7);
    // Incrementa takes the generator's own next number.
    const int proxima = incrementa();
    EXPECT_EQ(proxima, Conta(b, s("SELECT GEN_ID(GEN_COD_PGT, 0) FROM RDB$DATABASE")));
    // Invoice numbers have their own count, from 1.
    EXPECT_EQ(b.dm->Generator(s("GEN_NUM_FATURA")), 1);
    EXPECT_EQ(b.dm->Generator(s("GEN_NUM_FATURA")), 2);
}

TEST_F(FaturasCaixa, BancosEAgenciasDistintosPorTipo)
{
    Pagamento(1, 1, s("CHQ"), 10, s("N"));
    Pagamento(2, 1, s("CHQ"), 10, s("N"));
    Pagamento(3, 1, s("BLT"), 10, s("N"));
    Pagamento(4, 1, s("CHQ"), 10, s("N"));
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_NOM_BCO = 'ITAU', CM_NUM_AGC = '0123' WHERE CM_COD_PGT IN (1, 2, 3)"));
    Executa(b, s("UPDATE TAB_PGT_VND SET CM_NOM_BCO = '  ', CM_NUM_AGC = '' WHERE CM_COD_PGT = 4"));
    EXPECT_EQ(Linhas(b, s("SELECT BANCO, TIPO FROM BANCOS ORDER BY TIPO")), (QStringList{s("ITAU|BLT"), s("ITAU|CHQ")}));
    EXPECT_EQ(Linhas(b, s("SELECT AGENCIA FROM AGENCIAS WHERE TIPO = 'CHQ'")), QStringList{s("0123")});
}

} // namespace
