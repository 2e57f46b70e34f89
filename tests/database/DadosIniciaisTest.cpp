// The base data a new database starts with: the vehicle makers, so the first customer vehicle can
// name one, the banks with their clearing codes, so the first cheque can name its bank, and the
// common card brands, so the first card can name its brand; and the scripts bringing them to a
// database that already has some, which keep what they find.
#include "database/SchemaRunner.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QSqlQuery>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

constexpr int kScriptDadosIniciais = 1160;
constexpr int kScriptBandeiras = 1741;

QStringList listaDadosIniciais(TTesteBanco& b, const QString& sql)
{
    QStringList r;
    QSqlQuery q(b.dm->DBAUTO());
    q.setForwardOnly(true);
    EXPECT_TRUE(q.exec(sql));
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace

TEST(DadosIniciais, ANewDatabaseHasTheMakersAndTheBanksByTheirCodes)
{
    TTesteBanco b;
    QStringList montadoras = listaDadosIniciais(b, s("SELECT CM_MONTADORA FROM TAB_MONTADORA ORDER BY CM_MONTADORA"));
    for (const char* m : {"CHEVROLET", "FIAT", "FORD", "HONDA", "HYUNDAI", "RENAULT", "TOYOTA", "VOLKSWAGEN", "YAMAHA"})
        EXPECT_TRUE(montadoras.contains(s(m))) << m;
    EXPECT_GE(montadoras.size(), 40);
    EXPECT_EQ(montadoras.removeDuplicates(), 0);
    for (const QString& m : montadoras)
        EXPECT_EQ(m, m.toUpper());

    const struct {
        int chave;
        const char* nome;
    } bancos[] = {{1, "001 - BANCO DO BRASIL"}, {33, "033 - SANTANDER"}, {104, "104 - CAIXA ECONÔMICA FEDERAL"},
                  {237, "237 - BRADESCO"},      {341, "341 - ITAÚ UNIBANCO"}, {748, "748 - SICREDI"}, {756, "756 - SICOOB"}};
    for (const auto& c : bancos)
        EXPECT_EQ(b.Valor(s("SELECT CM_DES_BCO FROM TAB_BCO WHERE CM_COD_BCO = ?"), {c.chave}).toString(), s(c.nome)) << c.nome;
    EXPECT_GE(b.Valor(s("SELECT COUNT(*) FROM TAB_BCO")).toInt(), 30);
    // The next bank typed by hand takes a key above them.
    EXPECT_GT(b.dm->Incrementa(s("TAB_BCO"), s("CM_COD_BCO")), 756);
}

// An older database already names some makers and banks, in its own spelling: they stay as they
// are, nothing is doubled, a bank whose code is another row's key takes a new key, and running
// the script again adds nothing.
TEST(DadosIniciais, AnExistingDatabaseKeepsItsRowsAndGetsOnlyTheMissingOnes)
{
    TTesteBanco b;
    b.Sql(s("DELETE FROM TAB_MONTADORA"));
    b.Sql(s("DELETE FROM TAB_BCO"));
    b.Sql(s("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (1, 'fiat ')"));
    b.Sql(s("INSERT INTO TAB_MONTADORA (CM_COD_MONTADORA, CM_MONTADORA) VALUES (7, 'GURGEL')"));
    b.Sql(s("INSERT INTO TAB_BCO (CM_COD_BCO, CM_DES_BCO) VALUES (1, 'SANTANDER')"));
    b.Sql(s("INSERT INTO TAB_BCO (CM_COD_BCO, CM_DES_BCO) VALUES (2, ' Bradesco')"));
    b.Sql(s("INSERT INTO TAB_BCO (CM_COD_BCO, CM_DES_BCO) VALUES (3, '341 - ITAÚ UNIBANCO')"));
    const auto rodaDeNovo = [&] {
        b.Sql(s("DELETE FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR = ?"), {kScriptDadosIniciais});
        ASSERT_TRUE(b.dm->ExecutaScriptsPendentes()) << b.msg.Textos().join(s("\n")).toStdString();
    };
    rodaDeNovo();

    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_MONTADORA WHERE UPPER(TRIM(CM_MONTADORA)) = 'FIAT'")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_MONTADORA FROM TAB_MONTADORA WHERE CM_COD_MONTADORA = 1")).toString(), s("fiat "));
    EXPECT_EQ(b.Valor(s("SELECT MIN(CM_COD_MONTADORA) FROM TAB_MONTADORA WHERE CM_COD_MONTADORA NOT IN (1, 7)")).toInt(), 8);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_MONTADORA WHERE CM_MONTADORA = 'VOLKSWAGEN'")).toInt(), 1);

    EXPECT_EQ(b.Valor(s("SELECT CM_DES_BCO FROM TAB_BCO WHERE CM_COD_BCO = 1")).toString(), s("SANTANDER"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_BCO WHERE CM_DES_BCO IN ('033 - SANTANDER', '237 - BRADESCO')")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_BCO WHERE UPPER(CM_DES_BCO) LIKE '%ITAÚ%'")).toInt(), 1);
    const int bb = b.Valor(s("SELECT CM_COD_BCO FROM TAB_BCO WHERE CM_DES_BCO = '001 - BANCO DO BRASIL'")).toInt();
    EXPECT_GT(bb, 3);
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_BCO FROM TAB_BCO WHERE CM_COD_BCO = 104")).toString(), s("104 - CAIXA ECONÔMICA FEDERAL"));

    const QVariant montadoras = b.Valor(s("SELECT COUNT(*) FROM TAB_MONTADORA"));
    const QVariant bancos = b.Valor(s("SELECT COUNT(*) FROM TAB_BCO"));
    rodaDeNovo();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_MONTADORA")), montadoras);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_BCO")), bancos);
}

// The brands of a new database, as the brands register keeps them (capitals, no "-"), with the
// NFC-e codes its list offers; a brand typed by hand in its own spelling stays the only one of its
// name, new ones take the keys after the largest, and running the script again adds nothing.
TEST(DadosIniciais, BandeirasDeCartaoComunsSemDuplicarAsDoCadastro)
{
    TTesteBanco b;
    const struct {
        const char* nome;
        const char* nfce;
    } bandeiras[] = {{"VISA", "01"}, {"MASTERCARD", "02"}, {"AMERICAN EXPRESS", "03"}, {"SOROCRED", "04"}, {"ELO", "99"},
                     {"HIPERCARD", "99"}};
    for (const auto& c : bandeiras)
        EXPECT_EQ(b.Valor(s("SELECT CM_BND_NFCE FROM TAB_CAD_BND WHERE CM_NOM_BND = ?"), {s(c.nome)}).toString(), s(c.nfce)) << c.nome;
    QStringList nomes = listaDadosIniciais(b, s("SELECT CM_NOM_BND FROM TAB_CAD_BND"));
    EXPECT_GE(nomes.size(), 10);
    EXPECT_EQ(nomes.removeDuplicates(), 0);
    for (const QString& n : nomes) {
        EXPECT_EQ(n, n.toUpper());
        EXPECT_FALSE(n.contains(QLatin1Char('-'))) << n.toStdString();
    }
    // The next brand typed by hand takes a key above them.
    EXPECT_GT(b.dm->Incrementa(s("TAB_CAD_BND"), s("CM_COD_BND")), b.Valor(s("SELECT MAX(CM_COD_BND) FROM TAB_CAD_BND")).toInt());

    b.Sql(s("DELETE FROM TAB_CAD_BND"));
    b.Sql(s("INSERT INTO TAB_CAD_BND (CM_COD_BND, CM_NOM_BND, CM_BND_NFCE) VALUES (40, ' visa', '99')"));
    b.Sql(s("INSERT INTO TAB_CAD_BND (CM_COD_BND, CM_NOM_BND, CM_BND_NFCE) VALUES (41, 'GOOD CARD', '99')"));
    for (int vez = 0; vez < 2; ++vez) {
        b.Sql(s("DELETE FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR = ?"), {kScriptBandeiras});
        ASSERT_TRUE(b.dm->ExecutaScriptsPendentes()) << b.msg.Textos().join(s("\n")).toStdString();
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_BND WHERE UPPER(TRIM(CM_NOM_BND)) = 'VISA'")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_NOM_BND FROM TAB_CAD_BND WHERE CM_COD_BND = 40")).toString(), s(" visa"));
    EXPECT_EQ(b.Valor(s("SELECT MIN(CM_COD_BND) FROM TAB_CAD_BND WHERE CM_COD_BND NOT IN (40, 41)")).toInt(), 42);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_BND WHERE CM_NOM_BND = 'MASTERCARD'")).toInt(), 1);
}
