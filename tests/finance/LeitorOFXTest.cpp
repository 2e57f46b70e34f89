// Bank statements in OFX, read from hand-made files of both forms: the entries and balances in
// cents, each FITID once, tags found by name, and a broken file refused whole.
#include "finance/LeitorOFX.h"

#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString fixtura(const char* nome)
{
    return QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fixtures/ofx/") + QLatin1String(nome);
}

QString resumo(const TYMOFXReader& r)
{
    QStringList l;
    for (int i = 0; i < r.Count(); ++i) {
        const TOFXItem& it = r.Get(i);
        l << QStringLiteral("%1|%2|%3|%4|%5|%6")
                 .arg(it.MovType, it.MovDate.toString(QStringLiteral("dd/MM/yyyy")))
                 .arg(it.Value)
                 .arg(it.ID, it.Document, it.Desc);
    }
    return l.join(QLatin1Char('\n'));
}

} // namespace

TEST(LeitorOFX, SgmlDoBancoEmWindows1252)
{
    TYMOFXReader r;
    r.OFXFile = fixtura("sgml_latin1.ofx");
    ASSERT_TRUE(r.Process()) << r.Erro.toStdString();
    EXPECT_EQ(resumo(r), QStringLiteral("DEBIT|31/01/2024|-123456|20240131001|000123|PAGTO FORNECEDOR AÇO & CIA\n"
                                        "CREDIT|15/01/2024|148456|20240115001||DEPÓSITO"));
    EXPECT_EQ(r.BankID, 341);
    EXPECT_EQ(r.AccountID, QStringLiteral("12345-6"));
    EXPECT_EQ(r.AccountType, QStringLiteral("CHECKING"));
    // The ledger balance, not the available one that follows it.
    EXPECT_EQ(r.FinalBalance, 100000);
    EXPECT_EQ(r.InitialBalance, 75000);
    // Read again: the same entries, not twice as many.
    ASSERT_TRUE(r.Process());
    EXPECT_EQ(r.Count(), 2);
}

TEST(LeitorOFX, XmlEmUtf8ComAsMarcasForaDeOrdem)
{
    TYMOFXReader r;
    r.OFXFile = fixtura("xml_utf8.ofx");
    ASSERT_TRUE(r.Process()) << r.Erro.toStdString();
    EXPECT_EQ(resumo(r), QStringLiteral("FEE|02/02/2024|-1250|A1||TARIFA\n"
                                        "CREDIT|03/02/2024|25000|A2||PIX RECEBIDO JOSÉ & FILHOS"));
    EXPECT_EQ(r.BankID, 1);
    EXPECT_EQ(r.AccountType, QStringLiteral("SAVINGS"));
    EXPECT_EQ(r.FinalBalance, 23750);
    EXPECT_EQ(r.InitialBalance, 0);
}

TEST(LeitorOFX, DoisExtratosSobrepostosDaoCadaLancamentoUmaVez)
{
    TYMOFXReader r;
    r.OFXFile = fixtura("dois_extratos.ofx");
    ASSERT_TRUE(r.Process()) << r.Erro.toStdString();
    EXPECT_EQ(resumo(r), QStringLiteral("DEBIT|01/03/2024|-10000|X1||UM\n"
                                        "DEBIT|02/03/2024|-5000|X2||DOIS\n"
                                        "CREDIT|03/03/2024|3000|X3||TRES"));
    // The account fields keep the last values seen; a bank id that is no number is 0.
    EXPECT_EQ(r.BankID, 0);
    EXPECT_EQ(r.AccountID, QStringLiteral("222"));
    EXPECT_EQ(r.FinalBalance, 38000);
    EXPECT_EQ(r.InitialBalance, 50000);
}

TEST(LeitorOFX, ValoresEDatas)
{
    struct Caso {
        const char* valor;
        const char* data;
        bool ok;
        qint64 centavos;
    } casos[] = {
        {"-1234.56", "20240131120000[-3:BRT]", true, -123456},
        {"1234,56", "20240131", true, 123456},
        {"+10", "20240131", true, 1000},
        {"-.5", "20240131", true, -50},
        {"0.005", "20240131", true, 1},
        {"-0.004", "20240131", true, 0},
        {"1.234,56", "20240131", false, 0},
        {"12a", "20240131", false, 0},
        {"", "20240131", false, 0},
        {"1.00", "20240230", false, 0},
        {"1.00", "2024013", false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " " + c.data);
        const QByteArray ofx = QByteArray("<OFX>\n<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>") + c.data + "\n<TRNAMT>" + c.valor
                               + "\n<FITID>1\n<LEDGERBAL>\n<BALAMT>5.00\n</LEDGERBAL>\n</OFX>\n";
        TYMOFXReader r;
        EXPECT_EQ(r.ProcessaTexto(ofx), c.ok);
        if (c.ok) {
            ASSERT_EQ(r.Count(), 1);
            EXPECT_EQ(r.Get(0).Value, c.centavos);
            EXPECT_EQ(r.InitialBalance, 500 - c.centavos);
        } else {
            EXPECT_EQ(r.Count(), 0);
            EXPECT_FALSE(r.Erro.isEmpty());
        }
    }
}

TEST(LeitorOFX, ArquivoQueNaoEExtratoNadaDeixa)
{
    TYMOFXReader r;
    r.OFXFile = fixtura("sgml_latin1.ofx");
    ASSERT_TRUE(r.Process());
    // No <OFX>: refused even with entries in it, and the earlier reading's entries are gone.
    EXPECT_FALSE(r.ProcessaTexto("<STMTTRN>\n<TRNAMT>-1.00\n<FITID>9\n"));
    EXPECT_EQ(r.Count(), 0);
    EXPECT_EQ(r.Erro, QStringLiteral("O arquivo não é um extrato OFX: não há nele a marca <OFX>."));
    // A broken balance refuses the file; the account fields stay as the last good reading left them.
    EXPECT_FALSE(r.ProcessaTexto("<OFX>\n<BANKID>999\n<STMTTRN>\n<TRNAMT>1.00\n<LEDGERBAL>\n<BALAMT>abc\n</OFX>"));
    EXPECT_EQ(r.Count(), 0);
    EXPECT_EQ(r.BankID, 341);
    EXPECT_EQ(r.FinalBalance, 100000);
    r.OFXFile = QStringLiteral("/nao/existe.ofx");
    EXPECT_FALSE(r.Process());
    EXPECT_TRUE(r.Erro.contains(QStringLiteral("não foi encontrado")));
}
