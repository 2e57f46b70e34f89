// Questions about the schema, triggers switched on and off, row counts, the table catalogue and
// the settings columns added on opening.
#include "database/ErroBanco.h"
#include "support/Ambiente.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {
// Decoding as UTF-8 keeps accented literals such as 'Minúscula' whole on their way to the
// database.
QString sql(const char* s) { return QString::fromUtf8(s); }
// A standard string prints as readable text when a comparison fails; a null value becomes an empty
// string.
std::string txt(const QVariant& v) { return v.toString().toStdString(); }
} // namespace

// The engine stores unquoted names in upper case, so a lower-case spelling finds nothing when a
// probe compares the name exactly as given. The rows also mix up the kinds of object, to show that
// each probe looks at its own kind.
TEST(Sonda, NamesAreComparedAsStored)
{
    TTesteBanco b;
    b.Sql(sql("CREATE SEQUENCE G_TESTE"));
    // An empty body is enough, because only the trigger's entry in the catalogue is looked up
    // here.
    b.Sql(sql("CREATE TRIGGER TG_TESTE FOR TAB_MEIO_PGT BEFORE INSERT AS BEGIN END"));
    TDMPrincipal& dm = *b.dm;
    const struct {
        const char* caso;
        // Lambdas each have a type of their own; std::function lets them share one array. Building
        // a row runs no query.
        std::function<bool()> sonda;
        bool esperado;
    } casos[] = {
        {"table", [&] { return dm.TemTabela(sql("TAB_MEIO_PGT")); }, true},
        {"table in lower case", [&] { return dm.TemTabela(sql("tab_meio_pgt")); }, false},
        {"missing table", [&] { return dm.TemTabela(sql("TAB_NAO_EXISTE")); }, false},
        {"a generator is not a table", [&] { return dm.TemTabela(sql("G_TESTE")); }, false},
        {"column", [&] { return dm.TemCampo(sql("CM_MEIO_PGT"), sql("TAB_MEIO_PGT")); }, true},
        {"column in lower case", [&] { return dm.TemCampo(sql("cm_meio_pgt"), sql("TAB_MEIO_PGT")); }, false},
        {"column of lower-case table", [&] { return dm.TemCampo(sql("CM_MEIO_PGT"), sql("tab_meio_pgt")); }, false},
        {"column of another table", [&] { return dm.TemCampo(sql("CM_TIP_CTA"), sql("TAB_MEIO_PGT")); }, false},
        {"generator", [&] { return dm.TemGenerator(sql("G_TESTE")); }, true},
        {"generator in lower case", [&] { return dm.TemGenerator(sql("g_teste")); }, false},
        {"a table is not a generator", [&] { return dm.TemGenerator(sql("TAB_MEIO_PGT")); }, false},
        {"trigger", [&] { return dm.TemTrigger(sql("TG_TESTE")); }, true},
        {"trigger in lower case", [&] { return dm.TemTrigger(sql("tg_teste")); }, false},
        {"a generator is not a trigger", [&] { return dm.TemTrigger(sql("G_TESTE")); }, false},
        {"length 50", [&] { return dm.TamanhoCampo(sql("CM_MEIO_PGT"), sql("TAB_MEIO_PGT"), 50); }, true},
        {"length 49", [&] { return dm.TamanhoCampo(sql("CM_MEIO_PGT"), sql("TAB_MEIO_PGT"), 49); }, false},
        {"length 31", [&] { return dm.TamanhoCampo(sql("CM_NOM_TAB"), sql("TAB_TABS_BD"), 31); }, true},
        {"length of the column in the other table", [&] { return dm.TamanhoCampo(sql("CM_NOM_TAB"), sql("TAB_MEIO_PGT"), 31); }, false},
        {"length in lower case", [&] { return dm.TamanhoCampo(sql("cm_meio_pgt"), sql("TAB_MEIO_PGT"), 50); }, false},
        // characters, not bytes: the connection speaks UTF-8
        {"length of a one-character column", [&] { return dm.TamanhoCampo(sql("CM_MOS_TRA"), sql("TAB_TABS_BD"), 1); }, true},
    };
    // The probes run here, one per pass, so a failure or an exception is reported with the name of
    // its case.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(c.sonda(), c.esperado);
    }
}

// A closed database has to raise. If a probe answered false instead, a caller could not tell an
// unreachable database from a missing table or column.
TEST(Sonda, ErrorsRaise)
{
    TTesteBanco b;
    b.dm->CloseBD();
    EXPECT_THROW(b.dm->TemTabela(sql("TAB_MEIO_PGT")), TErroBanco);
    EXPECT_THROW(b.dm->TemCampo(sql("CM_MEIO_PGT"), sql("TAB_MEIO_PGT")), TErroBanco);
    EXPECT_THROW(b.dm->TemGenerator(sql("G_TESTE")), TErroBanco);
    EXPECT_THROW(b.dm->TemTrigger(sql("TG_TESTE")), TErroBanco);
    EXPECT_THROW(b.dm->TamanhoCampo(sql("CM_MEIO_PGT"), sql("TAB_MEIO_PGT"), 50), TErroBanco);
}

TEST(AtivaDesativaTrigger, SwitchesTheTriggerBothWays)
{
    TTesteBanco b;
    b.Sql(sql("CREATE TABLE TAB_GATILHO (CM_COD INTEGER, CM_MARCA VARCHAR(10))"));
    // The trigger leaves a mark in the row it fires on, so the test can check the effect of the
    // switch as well as the flag in the catalogue.
    b.Sql(sql("CREATE TRIGGER TG_GATILHO FOR TAB_GATILHO BEFORE INSERT AS BEGIN NEW.CM_MARCA = 'disparou'; END"));
    const auto estado = [&] {
        // An active trigger may hold 0 or NULL in this column, and COALESCE makes both 0; 1 means
        // inactive.
        return b.Valor(sql("SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TG_GATILHO'")).toInt();
    };
    // CM_MARCA is left out of the insert, so it stays NULL and reads as '-' unless the trigger
    // fills it. Each call needs an unused code, because the row is found again by that code.
    const auto insere = [&](int cod) {
        b.Sql(QStringLiteral("INSERT INTO TAB_GATILHO (CM_COD) VALUES (%1)").arg(cod));
        return txt(b.Valor(QStringLiteral("SELECT COALESCE(CM_MARCA, '-') FROM TAB_GATILHO WHERE CM_COD = %1").arg(cod)));
    };
    // Shows that the trigger fires on its own to begin with; otherwise a later '-' would prove
    // nothing.
    ASSERT_EQ(insere(1), "disparou");

    // The steps depend on their order: each starts from the state the one before it left. The
    // repeated 'off' shows that switching an inactive trigger off still succeeds.
    const struct {
        const char* nome;
        bool ativar;
        int inativo;
        const char* marca;
    } passos[] = {
        {"TG_GATILHO", false, 1, "-"},
        {"TG_GATILHO", false, 1, "-"}, // already inactive
        {"TG_GATILHO", true, 0, "disparou"},
        {"tg_gatilho", false, 1, "-"}, // a plain name is upper-cased by the engine, as in any DDL
        {"tg_gatilho", true, 0, "disparou"},
    };
    // The five steps use codes 11 to 15, clear of code 1 inserted above.
    int cod = 10;
    for (const auto& p : passos) {
        SCOPED_TRACE(std::string(p.nome) + (p.ativar ? " on" : " off"));
        EXPECT_TRUE(b.dm->AtivaDesativaTrigger(sql(p.nome), p.ativar));
        EXPECT_EQ(estado(), p.inativo);
        EXPECT_EQ(insere(++cod), p.marca);
    }
    EXPECT_THROW(b.dm->AtivaDesativaTrigger(sql("TG_GATILHO INACTIVE; --"), false), TErroBanco);
    // The last step left the trigger active, so 0 here shows that the rejected name changed
    // nothing.
    EXPECT_EQ(estado(), 0);
}

TEST(ContaTabela, CountsTheTrimmedNameAndGivesZeroOnErrors)
{
    TTesteBanco b;
    // Failure and an empty table both give 0, so the result alone doesn't tell them apart. The
    // names with a WHERE or a second table would count rows if they ran as part of a statement; 0
    // shows they don't.
    const struct {
        const char* nome;
        int esperado;
    } casos[] = {
        {"TAB_MEIO_PGT", 11},
        {" TAB_MEIO_PGT ", 11},
        {"TAB_CAD_USR", 0},
        {"TAB_NAO_EXISTE", 0},
        {"TAB_MEIO_PGT WHERE CM_COD_MEIO_PGT < 3", 0},
        {"TAB_MEIO_PGT, TAB_TIP_CTA", 0},
        {"", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(b.dm->ContaTabela(sql(c.nome)), c.esperado);
    }
}

TEST(ContaTabela, TablesCountedAreThoseLikeTAB_AndEachGetsALine)
{
    TTesteBanco b;
    // Later figures are measured against this starting count, so the test needn't know how many
    // tables the schema has.
    const int antes = b.dm->ContaQtdTabelas();
    EXPECT_GE(antes, 9);
    // The underscore of the pattern stands for any character, as the database reads it.
    b.Sql(sql("CREATE TABLE TABX1 (CM_X INTEGER)"));
    b.Sql(sql("CREATE TABLE TAB_TESTE (CM_X INTEGER)"));
    b.Sql(sql("CREATE TABLE XTAB_FORA (CM_X INTEGER)"));
    b.Sql(sql("INSERT INTO TABX1 VALUES (1)"));
    b.Sql(sql("INSERT INTO TABX1 VALUES (2)"));
    // Three rows set this table apart from the 11 of TAB_MEIO_PGT and the 0 of TAB_TESTE.
    b.Sql(sql("INSERT INTO TABX1 VALUES (3)"));
    const int total = b.dm->ContaQtdTabelas();
    // TABX1 and TAB_TESTE match the pattern; XTAB_FORA doesn't, because it has a letter before
    // TAB. Hence two more, not three.
    EXPECT_EQ(total, antes + 2);

    QStringList linhas;
    b.dm->ContaLinhasDasTabelas(linhas);
    // One line per counted table: the count and the listing must select the same tables.
    ASSERT_EQ(linhas.size(), total);
    QStringList nomes;
    for (int i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE(linhas[i].toStdString());
        // A line looks like TABELA[0]=TABX1;3; with the position counted from 0, then the name,
        // then the rows. The anchors reject any extra text.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^TABELA\\[(\\d+)\\]=([A-Z0-9_$]+);(\\d+);$")).match(linhas[i]);
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.captured(1).toInt(), i);
        nomes << m.captured(2);
    }
    // Position i in nomes belongs to line i in linhas. A table without a line gives an empty
    // string, which is what XTAB_FORA is checked against below.
    const auto linhaDe = [&](const char* nome) {
        const int i = nomes.indexOf(sql(nome));
        return i < 0 ? std::string() : linhas[i].toStdString();
    };
    // The expected position is taken from the listing itself, since the test does not fix the
    // order of the tables.
    EXPECT_EQ(linhaDe("TAB_MEIO_PGT"), "TABELA[" + std::to_string(nomes.indexOf(sql("TAB_MEIO_PGT"))) + "]=TAB_MEIO_PGT;11;");
    EXPECT_EQ(linhaDe("TABX1"), "TABELA[" + std::to_string(nomes.indexOf(sql("TABX1"))) + "]=TABX1;3;");
    EXPECT_EQ(linhaDe("TAB_TESTE"), "TABELA[" + std::to_string(nomes.indexOf(sql("TAB_TESTE"))) + "]=TAB_TESTE;0;");
    EXPECT_EQ(linhaDe("XTAB_FORA"), "");
}

TEST(CatalogoDeTabelas, DescriptionAndBackupFlag)
{
    TTesteBanco b;
    // These two rows cover flags that are neither 'S' nor 'N': NULL and a lower-case 's'. Both
    // must count as not flagged.
    b.Sql(sql("INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (9100, 'TAB_SEM_FLAG', 'Sem marca', NULL)"));
    b.Sql(sql("INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (9101, 'TAB_MINUSCULA', 'Minúscula', 's')"));
    const struct {
        const char* nome;
        const char* descricao;
        bool semBackup;
    } casos[] = {
        {"TAB_MEIO_PGT", "Meios de pagamento", false}, // 'N'
        {"tab_meio_pgt", "Meios de pagamento", false},
        {"TAB_CON_FIG", "Configurações gerais", false},
        {"TAB_CAD_AUT", "Cadastro da empresa", true}, // 'S'
        {"TAB_SEM_FLAG", "Sem marca", false},
        {"TAB_MINUSCULA", "Minúscula", false},
        {"TAB_NAO_EXISTE", "TAB_NAO_EXISTE", false},
        {"tab_nao_existe", "TAB_NAO_EXISTE", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The lookup ignores the case of the argument, and a name missing from the catalogue comes
        // back in upper case as its own description: tab_nao_existe gives TAB_NAO_EXISTE.
        EXPECT_EQ(b.dm->DevolveDescrTabela(sql(c.nome)).toStdString(), c.descricao);
        EXPECT_EQ(b.dm->TabelaNobck(sql(c.nome)), c.semBackup);
    }
}

TEST(QryCfgGerBeforeOpen, MissingSettingsColumnsAreAddedAndFilledBeforeTheRowIsRead)
{
    TTesteBanco b;
    // A second settings row shows that the fill reaches every row of the table, not just the one
    // that is opened.
    b.Sql(sql("INSERT INTO TAB_CON_FIG (CM_COD_CFG) VALUES (2)"));
    b.dm->AbreCfgGer();
    const struct {
        const char* coluna;
        int tamanho;
        const char* valor;
    } colunas[] = {
        {"CM_MAIL_FROM", 3, "RAZ"},
        {"CM_INF_IMP", 5, "True"},
        {"CM_BLT_CART_PGO", 5, "False"},
    };
    for (const auto& c : colunas) {
        SCOPED_TRACE(c.coluna);
        // TamanhoCampo is true only for the exact length, so this checks both that the column
        // exists and that it has the declared size.
        EXPECT_TRUE(b.dm->TamanhoCampo(sql(c.coluna), sql("TAB_CON_FIG"), c.tamanho));
        EXPECT_EQ(b.dm->QryCfgGer.Texto(sql(c.coluna)).toStdString(), c.valor);
        // LIST over DISTINCT values yields a single word only if all rows hold it. A row left
        // unfilled would add '<null>' to the text.
        EXPECT_EQ(txt(b.Valor(QStringLiteral("SELECT LIST(DISTINCT COALESCE(%1, '<null>')) FROM TAB_CON_FIG").arg(sql(c.coluna)))), c.valor);
    }

    // Once there, the columns keep what the user chose; one that goes missing comes back filled.
    b.Sql(sql("UPDATE TAB_CON_FIG SET CM_MAIL_FROM = 'FAN', CM_BLT_CART_PGO = 'True'"));
    b.Sql(sql("ALTER TABLE TAB_CON_FIG DROP CM_INF_IMP"));
    // Makes sure the column is really gone, so that the next opening has something to restore.
    ASSERT_FALSE(b.dm->TemCampo(sql("CM_INF_IMP"), sql("TAB_CON_FIG")));
    b.dm->AbreCfgGer();
    EXPECT_EQ(b.dm->QryCfgGer.Texto(sql("CM_INF_IMP")).toStdString(), "True");
    EXPECT_EQ(txt(b.Valor(sql("SELECT LIST(DISTINCT COALESCE(CM_INF_IMP, '<null>')) FROM TAB_CON_FIG"))), "True");
    EXPECT_EQ(b.dm->QryCfgGer.Texto(sql("CM_MAIL_FROM")).toStdString(), "FAN");
    EXPECT_EQ(b.dm->QryCfgGer.Texto(sql("CM_BLT_CART_PGO")).toStdString(), "True");
    // One row from the start and the one inserted above: opening twice added columns but no rows.
    EXPECT_EQ(b.Valor(sql("SELECT COUNT(*) FROM TAB_CON_FIG")).toInt(), 2);
}
