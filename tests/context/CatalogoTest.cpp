// Questions about the schema, triggers switched on and off, row counts, the table catalogue and
// the late settings columns.
#include "database/ErroBanco.h"
#include "support/Ambiente.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Decoding as UTF-8 keeps the accents of expected texts such as "Configurações gerais".
QString sql(const char* s) { return QString::fromUtf8(s); }
// A null value becomes an empty string, the same as stored empty text. Queries that must tell a
// NULL apart replace it with a marker, as the trigger test does with '-'.
std::string txt(const QVariant& v) { return v.toString().toStdString(); }
} // namespace

TEST(Sonda, NamesAreComparedAsStored)
{
    TTesteBanco b;
    // The sequence and the trigger give the generator and trigger probes something to find. Each
    // is also asked for as another kind of object, where the answer must be no.
    b.Sql(sql("CREATE SEQUENCE G_TESTE"));
    b.Sql(sql("CREATE TRIGGER TG_TESTE FOR TAB_MEIO_PGT BEFORE INSERT AS BEGIN END"));
    TDMPrincipal& dm = *b.dm;
    // The probes are lambdas so that each runs inside the loop under its own trace. The length
    // cases ask for equality: a column of 50 answers yes to 50 and no to 49, so a column longer
    // than the number asked does not count as a match.
    const struct {
        const char* caso;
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
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(c.sonda(), c.esperado);
    }
}

// A probe that cannot ask the database must throw. Returning false would read as "not there", and
// a caller could then try to create something that exists.
TEST(Sonda, ErrorsRaise)
{
    TTesteBanco b;
    // Closing the connection first makes the five probes below fail for a reason other than the
    // name, since the table and column asked for do exist.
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
    // The trigger writes into the inserted row, so whether it fired shows in the data and not just
    // in the system table.
    b.Sql(sql("CREATE TRIGGER TG_GATILHO FOR TAB_GATILHO BEFORE INSERT AS BEGIN NEW.CM_MARCA = 'disparou'; END"));
    // Gives 0 for an active trigger and 1 for an inactive one; a NULL flag is counted as active.
    const auto estado = [&] {
        return b.Valor(sql("SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = 'TG_GATILHO'")).toInt();
    };
    // Inserts a row without the mark and reads it back: "disparou" if the trigger fired, "-" if it
    // did not. The code must be new at each call, because the table has no key and an older row
    // with the same code could be read instead.
    const auto insere = [&](int cod) {
        b.Sql(QStringLiteral("INSERT INTO TAB_GATILHO (CM_COD) VALUES (%1)").arg(cod));
        return txt(b.Valor(QStringLiteral("SELECT COALESCE(CM_MARCA, '-') FROM TAB_GATILHO WHERE CM_COD = %1").arg(cod)));
    };
    // Confirms that a new trigger starts active and that the mark works; without this the "-"
    // results below would prove nothing.
    ASSERT_EQ(insere(1), "disparou");

    // The order matters, as each step starts from the state the one before left. Switching off
    // twice in a row must succeed and change nothing.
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
    // The loop increments before use, so the five steps insert 11 to 15, clear of the 1 used
    // above.
    int cod = 10;
    for (const auto& p : passos) {
        SCOPED_TRACE(std::string(p.nome) + (p.ativar ? " on" : " off"));
        EXPECT_TRUE(b.dm->AtivaDesativaTrigger(sql(p.nome), p.ativar));
        EXPECT_EQ(estado(), p.inativo);
        EXPECT_EQ(insere(++cod), p.marca);
    }
    // The name must be a bare identifier. With more text after it the call throws, and the trigger
    // stays active, as the last step left it.
    EXPECT_THROW(b.dm->AtivaDesativaTrigger(sql("TG_GATILHO INACTIVE; --"), false), TErroBanco);
    EXPECT_EQ(estado(), 0);
}

// Unlike the probes, a failing count is swallowed and becomes 0, so a caller cannot tell an empty
// table from a missing one by this number. A name with a WHERE clause or a second table gives 0
// too, not a filtered or joined count.
TEST(ContaTabela, CountsTheTrimmedNameAndGivesZeroOnErrors)
{
    TTesteBanco b;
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
    // Taken before the test adds its own tables, so the later check compares a difference and does
    // not depend on how many tables the schema has.
    const int antes = b.dm->ContaQtdTabelas();
    EXPECT_GE(antes, 9);
    // The underscore of the pattern stands for any character, as the database reads it.
    b.Sql(sql("CREATE TABLE TABX1 (CM_X INTEGER)"));
    b.Sql(sql("CREATE TABLE TAB_TESTE (CM_X INTEGER)"));
    b.Sql(sql("CREATE TABLE XTAB_FORA (CM_X INTEGER)"));
    // Three rows here and none in TAB_TESTE, so the listing has to show a real count and also a
    // line for an empty table.
    b.Sql(sql("INSERT INTO TABX1 VALUES (1)"));
    b.Sql(sql("INSERT INTO TABX1 VALUES (2)"));
    b.Sql(sql("INSERT INTO TABX1 VALUES (3)"));
    const int total = b.dm->ContaQtdTabelas();
    // Two of the three new tables count: TABX1, whose X stands where the underscore is, and
    // TAB_TESTE. XTAB_FORA does not, as the pattern is anchored at the start of the name.
    EXPECT_EQ(total, antes + 2);

    QStringList linhas;
    b.dm->ContaLinhasDasTabelas(linhas);
    ASSERT_EQ(linhas.size(), total);
    QStringList nomes;
    for (int i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE(linhas[i].toStdString());
        // A line holds the position, the name and the row count with a closing semicolon; at
        // position 0 it would read TABELA[0]=TAB_MEIO_PGT;11;.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^TABELA\\[(\\d+)\\]=([A-Z0-9_$]+);(\\d+);$")).match(linhas[i]);
        ASSERT_TRUE(m.hasMatch());
        // Positions start at 0 and run without gaps in the order of the list.
        EXPECT_EQ(m.captured(1).toInt(), i);
        nomes << m.captured(2);
    }
    // Finds a line by table name, so the test does not depend on the order of the tables. A table
    // not listed gives an empty string, which is what XTAB_FORA must give.
    const auto linhaDe = [&](const char* nome) {
        const int i = nomes.indexOf(sql(nome));
        return i < 0 ? std::string() : linhas[i].toStdString();
    };
    EXPECT_EQ(linhaDe("TAB_MEIO_PGT"), "TABELA[" + std::to_string(nomes.indexOf(sql("TAB_MEIO_PGT"))) + "]=TAB_MEIO_PGT;11;");
    EXPECT_EQ(linhaDe("TABX1"), "TABELA[" + std::to_string(nomes.indexOf(sql("TABX1"))) + "]=TABX1;3;");
    EXPECT_EQ(linhaDe("TAB_TESTE"), "TABELA[" + std::to_string(nomes.indexOf(sql("TAB_TESTE"))) + "]=TAB_TESTE;0;");
    EXPECT_EQ(linhaDe("XTAB_FORA"), "");
}

TEST(CatalogoDeTabelas, DescriptionAndBackupFlag)
{
    TTesteBanco b;
    // These two rows supply the flags the test needs besides 'N' and 'S': a NULL and a lower-case
    // 's'.
    b.Sql(sql("INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (9100, 'TAB_SEM_FLAG', 'Sem marca', NULL)"));
    b.Sql(sql("INSERT INTO TAB_TABS_BD (CM_COD_TAB, CM_NOM_TAB, CM_DES_CRI, CM_MOS_TRA) VALUES (9101, 'TAB_MINUSCULA', 'Minúscula', 's')"));
    // The name is matched whatever its case, but the flag is not: 'S' alone means no backup, while
    // 's', 'N', NULL and a table missing from the catalogue leave it in the backup.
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
        // A table without a catalogue row is described by its own name in upper case, so
        // tab_nao_existe gives TAB_NAO_EXISTE and not an empty text.
        EXPECT_EQ(b.dm->DevolveDescrTabela(sql(c.nome)).toStdString(), c.descricao);
        EXPECT_EQ(b.dm->TabelaNobck(sql(c.nome)), c.semBackup);
    }
}

// The late settings columns (mail sender, the printing and paid-slip notices) come with the
// schema scripts, not with the first reading of the row.
const struct CasoColunaTardiaCatalogo {
    const char* coluna;
    // Declared length in characters, compared exactly. It can exceed the initial value: "True" has
    // 4 characters, but the column takes 5 so that "False" fits.
    int tamanho;
    const char* valor;
} kColunasTardiasCatalogo[] = {
    {"CM_MAIL_FROM", 3, "RAZ"},
    {"CM_INF_IMP", 5, "True"},
    {"CM_BLT_CART_PGO", 5, "False"},
};

// Stations that open a new database together all read the settings for the first time at once:
// each gets the row, none is refused, and the columns hold their initial values.
TEST(ColunasTardias, StationsReadingTheSettingsFirstTogetherAllGetTheRow)
{
    TTesteInstalacao inst;
    inst.CopiaBasesModelo();
    constexpr int kEstacoes = 4;
    // Sized before the stations start, so each one fills its own element and the outer vector is
    // never resized while they run.
    std::vector<std::vector<std::string>> valores(kEstacoes);
    // Gives one error text per station, empty where the station got through.
    const std::vector<std::string> erros = EstacoesJuntas(kEstacoes, [&](TDMPrincipal& dm, int i) {
        dm.AbreCfgGer();
        for (const auto& c : kColunasTardiasCatalogo)
            valores[i].push_back(dm.QryCfgGer.Texto(sql(c.coluna)).toStdString());
    });
    std::vector<std::string> esperados;
    for (const auto& c : kColunasTardiasCatalogo)
        esperados.push_back(c.valor);
    for (int i = 0; i < kEstacoes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(erros[i], "");
        EXPECT_EQ(valores[i], esperados);
    }
    TMensagensRoteiro msg;
    // The widths are checked through a separate connection once the stations are done. If the
    // update reports problems the test stops, as the probes would then say nothing useful.
    TDMPrincipal dm(msg);
    dm.AtualizaDatabase();
    ASSERT_FALSE(dm.bProblemas);
    for (const auto& c : kColunasTardiasCatalogo) {
        SCOPED_TRACE(c.coluna);
        EXPECT_TRUE(dm.TamanhoCampo(sql(c.coluna), sql("TAB_CON_FIG"), c.tamanho));
    }
}

// The scripts that bring the columns: a database without them gets them filled; one that got
// them when the program still added them on reading keeps them and what the user chose.
TEST(ColunasTardias, ScriptsAddTheMissingColumnsAndKeepOnesAddedBefore)
{
    const struct {
        const char* caso;
        // Run on a new database in each round, since the first case drops columns that the second
        // expects to find.
        const char* antes;          // what the database looks like before the scripts
        std::vector<std::string> esperados;
    } casos[] = {
        {"without the columns", "ALTER TABLE TAB_CON_FIG DROP CM_MAIL_FROM, DROP CM_INF_IMP, DROP CM_BLT_CART_PGO",
         {"RAZ", "True", "False"}},
        {"columns added on reading, values chosen since",
         "UPDATE TAB_CON_FIG SET CM_MAIL_FROM = 'FAN', CM_INF_IMP = 'False', CM_BLT_CART_PGO = 'True'",
         {"FAN", "False", "True"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        TTesteBanco b;
        b.Sql(sql(c.antes));
        // Forgets that scripts 610 to 619 have run, so that they count as pending again. This must
        // come before the call below, or the dropped columns would not be brought back.
        b.Sql(sql("DELETE FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR BETWEEN 610 AND 619"));
        ASSERT_TRUE(b.dm->ExecutaScriptsPendentes()) << b.msg.Textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(b.msg.ditas.isEmpty());
        // The row is read after the scripts, so the values come from columns that exist by then in
        // both cases.
        b.dm->AbreCfgGer();
        std::vector<std::string> lidos;
        for (const auto& col : kColunasTardiasCatalogo) {
            EXPECT_TRUE(b.dm->TamanhoCampo(sql(col.coluna), sql("TAB_CON_FIG"), col.tamanho)) << col.coluna;
            lidos.push_back(b.dm->QryCfgGer.Texto(sql(col.coluna)).toStdString());
        }
        // In the second case "FAN" must survive: a script that filled the column regardless would
        // give "RAZ" here. The values are compared in the order of the column list.
        EXPECT_EQ(lidos, c.esperados);
    }
}
