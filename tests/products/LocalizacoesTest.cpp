// The older four-level locations: the text of a box by the two settings, the conversion of every
// box into a flat location with the products repointed (all or nothing), and the manufacturer's
// name the stock windows show.
#include "products/FrmManut.h"
#include "products/Localizacoes.h"
#include "products/NomeFabricante.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QLabel>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

class Localizacoes : public ::testing::Test {
protected:
    // The settings, the location tables and the products of a test are all reached through this
    // one database.
    TTesteBanco b;
    // Corridor 1 "CORREDOR 1", bookcase 2 side "B", shelf 3, boxes 4 and 5 on it, and box 6 on
    // a shelf that is not there.
    void cadeia()
    {
        // The side shown in the text comes from the bookcase's CM_ORI_NTE, 'B'; the corridor's own
        // 'N' appears in none of the expected texts.
        b.Sql(s("INSERT INTO TAB_COR_DOR (CM_COD_COR, CM_DES_COR, CM_ORI_COR) VALUES (1, 'CORREDOR 1', 'N')"));
        b.Sql(s("INSERT INTO TAB_EST_NTE (CM_COD_EST, CM_COD_COR, CM_DES_EST, CM_ORI_NTE) VALUES (2, 1, 'ESTANTE A', 'B')"));
        b.Sql(s("INSERT INTO TAB_PRA_TLE (CM_COD_PRA, CM_COD_EST, CM_DES_PRA) VALUES (3, 2, 'PRAT 1')"));
        b.Sql(s("INSERT INTO TAB_CAD_BOX (CM_COD_BOX, CM_COD_PRA, CM_DES_BOX) VALUES (4, 3, 'BOX 10')"));
        b.Sql(s("INSERT INTO TAB_CAD_BOX (CM_COD_BOX, CM_COD_PRA, CM_DES_BOX) VALUES (5, 3, 'BOX 11')"));
        b.Sql(s("INSERT INTO TAB_CAD_BOX (CM_COD_BOX, CM_COD_PRA, CM_DES_BOX) VALUES (6, 99, 'SOLTO')"));
    }
    // Updates without a WHERE, so the table must already hold its settings row: with none, nothing
    // would change and no error would tell.
    void configura(const char* ocultaLado, const char* tiraTraco)
    {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_OCU_LADO = ?, CM_TIRA_TRACO = ?"), {s(ocultaLado), s(tiraTraco)});
    }
    // The location is a QVariant so that a product can be stored with NULL, which the conversion
    // test keeps apart from 0.
    void produto(int cod, const QVariant& local)
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_LOC) VALUES (?, ?, ?)"),
              {cod, s("PRODUTO %1").arg(cod), local});
    }
    QVariant localDe(int produto) { return b.Valor(s("SELECT CM_COD_LOC FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {produto}); }
    QString textoDoLocal(const QVariant& local)
    {
        return b.Valor(s("SELECT CM_DES_CRI FROM TAB_LOCAL_PROD WHERE CM_COD_LOCAL = ?"), {local}).toString();
    }
};

} // namespace

TEST_F(Localizacoes, BoxTextBySideAndSeparators)
{
    struct Caso {
        const char* ocultaLado;
        const char* tiraTraco;
        const char* texto;
    };
    // Only "S" switches an option on; an empty setting counts as "N". Removing the separators also
    // drops the extra space after "Lado: [B]", and hiding the side drops its label with it.
    const Caso casos[] = {
        {"N", "N", "CORREDOR 1 - ESTANTE A - Lado: [B]  - PRAT 1 - BOX 10"},
        {"", "", "CORREDOR 1 - ESTANTE A - Lado: [B]  - PRAT 1 - BOX 10"},
        {"N", "S", "CORREDOR 1ESTANTE ALado: [B]PRAT 1BOX 10"},
        {"S", "N", "CORREDOR 1 - ESTANTE A - PRAT 1 - BOX 10"},
        {"S", "S", "CORREDOR 1ESTANTE APRAT 1BOX 10"},
    };
    cadeia();
    TLocalizacoes l(*b.dm);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ocultaLado) + "/" + c.tiraTraco);
        // The settings change while the same object l stays in use, so TextoBox has to follow the
        // current values and not those found at construction.
        configura(c.ocultaLado, c.tiraTraco);
        EXPECT_EQ(l.TextoBox(4), s(c.texto));
        // The overload that takes the descriptions needs no database, and its flags have the
        // opposite sense to the settings: true shows the side and true keeps the separators.
        EXPECT_EQ(TLocalizacoes::TextoBox(s("CORREDOR 1"), s("ESTANTE A"), s("B"), s("PRAT 1"), s("BOX 10"),
                                          QString::fromLatin1(c.ocultaLado) != QLatin1String("S"),
                                          QString::fromLatin1(c.tiraTraco) != QLatin1String("S")),
                  s(c.texto));
    }
    // A broken chain leaves its upper descriptions empty; a box that is not there has no text.
    configura("N", "N");
    // Box 6 names shelf 99, which does not exist. The box is still found, so the separators and
    // the empty side label remain around its own description.
    EXPECT_EQ(l.TextoBox(6), s(" -  - Lado: []  -  - SOLTO"));
    EXPECT_EQ(l.TextoBox(77), QString());
}

TEST_F(Localizacoes, ConversionMakesOneLocationPerBoxAndRepointsTheProducts)
{
    cadeia();
    configura("S", "N");
    // Two boxes that come out with the same text share one location.
    b.Sql(s("INSERT INTO TAB_CAD_BOX (CM_COD_BOX, CM_COD_PRA, CM_DES_BOX) VALUES (7, 3, 'BOX 10')"));
    // A location typed in before: deleted, and its number may be taken again by a new one.
    b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (5, 'ANTIGA')"));
    // 9001 and 9005 sit on boxes 4 and 7, which share a text; 9002 is on box 5 and 9006 on the box
    // with the broken chain. 9003 and 9004 name no box, one by 0 and the other by NULL.
    produto(9001, 4);
    produto(9002, 5);
    produto(9003, 0);
    produto(9004, QVariant());
    produto(9005, 7);
    produto(9006, 6);

    QList<int> passos;
    const int feitas = TLocalizacoes(*b.dm).ConverteParaLocalizacoes([&](int feitos, int) { passos << feitos; });
    // Boxes 4, 5, 6 and 7 give three texts, since 4 and 7 both end in BOX 10. The return value
    // counts locations made, not boxes read.
    EXPECT_EQ(feitas, 3);
    EXPECT_EQ(passos.last(), 4 + 4); // four boxes and four products that named one
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_LOCAL_PROD")).toInt(), 3);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_LOCAL_PROD WHERE CM_DES_CRI = 'ANTIGA'")).toInt(), 0);

    // Products are compared by the text they lead to, because the new location numbers are not
    // fixed and may coincide with old box numbers.
    EXPECT_EQ(textoDoLocal(localDe(9001)), s("CORREDOR 1 - ESTANTE A - PRAT 1 - BOX 10"));
    EXPECT_EQ(textoDoLocal(localDe(9002)), s("CORREDOR 1 - ESTANTE A - PRAT 1 - BOX 11"));
    EXPECT_EQ(localDe(9005), localDe(9001));
    EXPECT_EQ(textoDoLocal(localDe(9006)), s(" -  -  - SOLTO"));
    // CM_COD_OLD keeps the code of the box a location came from, here box 5.
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_OLD FROM TAB_LOCAL_PROD WHERE CM_COD_LOCAL = ?"), {localDe(9002)}).toInt(), 5);
    EXPECT_EQ(localDe(9003).toInt(), 0);
    // toInt() gives 0 for a null value too, so this second check is what proves that the 0 was not
    // turned into NULL.
    EXPECT_FALSE(localDe(9003).isNull());
    EXPECT_TRUE(localDe(9004).isNull());
}

TEST_F(Localizacoes, AFailedConversionLeavesEverythingAsItWas)
{
    cadeia();
    b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (1, 'ANTIGA')"));
    produto(9001, 4);
    produto(9002, 5);
    b.Sql(s("CREATE EXCEPTION EX_TESTE_LOCAL 'recusado'"));
    // Fails the update of product 9002 alone, so the conversion breaks at the products, when work
    // on the locations or on 9001 may already be done. The exception has to exist before the
    // trigger that names it.
    b.Sql(s("CREATE TRIGGER TG_TESTE_LOCAL FOR TAB_CAD_PROD BEFORE UPDATE AS BEGIN "
            "IF (OLD.CM_COD_EST = 9002) THEN EXCEPTION EX_TESTE_LOCAL; END"));
    EXPECT_ANY_THROW(TLocalizacoes(*b.dm).ConverteParaLocalizacoes());
    // The old location is back, or was never lost, and the count below rules out new ones left
    // beside it.
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_CRI FROM TAB_LOCAL_PROD")).toString(), s("ANTIGA"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_LOCAL_PROD")).toInt(), 1);
    // Both products still hold their box codes, 4 and 5.
    EXPECT_EQ(localDe(9001).toInt(), 4);
    EXPECT_EQ(localDe(9002).toInt(), 5);
}

TEST_F(Localizacoes, TheDataRepairWindowRunsTheConversion)
{
    cadeia();
    produto(9001, 4);
    TFrmManut frm(*b.dm);
    // The property chooses the job that Executa runs; the window is never shown.
    frm.setProperty("bLocalizacao", true);
    frm.Executa();
    EXPECT_EQ(frm.LblProcesso->text(), s("Cad. Localização"));
    // This test leaves the settings untouched, and with them the side and the separators both
    // appear.
    EXPECT_EQ(textoDoLocal(localDe(9001)), s("CORREDOR 1 - ESTANTE A - Lado: [B]  - PRAT 1 - BOX 10"));
    EXPECT_TRUE(b.msg.ditas.isEmpty());
}

TEST_F(Localizacoes, ManufacturerNameOrEmpty)
{
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (3, 'BOSCH')"));
    // Code 4 has no row, and 0 and -1 stand for no manufacturer at all; each gives an empty name
    // rather than an error.
    const struct {
        int codigo;
        const char* nome;
    } casos[] = {{3, "BOSCH"}, {4, ""}, {0, ""}, {-1, ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(NomeFabricante(*b.dm, c.codigo), s(c.nome));
    }
}
