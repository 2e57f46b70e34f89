// The shipped tables of the data-repair engine (the CEST codes, the FGMAISS municipality codes)
// and the NF-e and São Paulo NFS-e schemas: their files read line by line, a table whose file is missing
// or does not read left as it was with its notice, each load run twice (the second writes
// nothing), and the database checked by the engine's validation after each.
#include "products/ManutArquivos.h"
#include "products/MotorManut.h"
#include "context/DMPrincipal.h"
#include "core/Codificacao.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/FbApi.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "fiscal/nfe/preparacao/PastaSchemas.h"
#include "support/Ambiente.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Records what the engine reports during a run. The two counters start at -1, so a job that never
// reports a step can be told from one that reports zero. The texts pile up and are never cleared,
// so comparing the whole list only holds for the first run of a test; later runs look at the last
// entry.
class TProgressoTabelas : public IProgressoManut {
public:
    QStringList asFazendo;
    int iFeitos = -1, iTotal = -1;
    void Fazendo(const QString& sFazendo, const QString&) override { asFazendo << sFazendo; }
    void Passo(int feitos, int total) override
    {
        iFeitos = feitos;
        iTotal = total;
    }
};

// Googletest builds a new fixture object for each test, so every test here starts with its own
// database and its own empty progress record.
class ManutTabelas : public ::testing::Test {
protected:
    TTesteBanco b;
    TProgressoTabelas prog;
    // Runs a single job, chosen by its flag name, on a new engine each time. The database, the
    // program folder and prog carry over between calls in the same test, which is what lets a
    // second run meet the results of the first.
    TMotorManut::TResultado roda(const char* sFlag)
    {
        TMotorManut motor(*b.dm);
        return motor.Executa({s(sFlag)}, prog);
    }
    // For queries without parameters that give one number. A value that does not convert also
    // reads as 0, so an expected 0 is best paired with a check that expects rows.
    int conta(const char* sql) { return b.Valor(s(sql)).toInt(); }
    // Runs the validation on the same database the fixture is connected to, with that connection's
    // own user and password. An empty list of messages is the pass; a failure is recorded but the
    // test goes on.
    void valida()
    {
        const QSqlDatabase db = b.dm->DBAUTO();
        EXPECT_EQ(fb::Valida(QString(), db.databaseName(), fb::Credenciais{db.userName(), db.password()}), QStringList());
    }
};

// Windows-1252 bytes: "Água" (0xC1), "MANUTENÇÃO" (0xC7, 0xC3) and the dash "–" (0x96).
const QByteArray kCest = "INSERT INTO TAB_CEST \r\nVALUES ('0100100', '38151210', 'Catalisadores em colmeia cer\xE2mica');\r\n"
                         "INSERT INTO TAB_CEST \r\nVALUES ('0300100', '2201', '\xC1gua mineral \x96 garraf\xE3o');\r\n"
                         "INSERT INTO TAB_CEST \r\nVALUES ('2804300', '8421', 'Filtros; MANUTEN\xC7\xC3O d''\xE1gua');\r\n"
                         "COMMIT WORK;\r\n";

} // namespace

// No database is needed here: the reader is a static function from text to rows. A statement is
// accepted only as an insert of three quoted values into TAB_CEST; the closing COMMIT, with or
// without WORK, is neither a row nor an error.
TEST(LeituraCEST, StatementsAreReadAsValuesNeverRun)
{
    const struct {
        const char* sNome;
        QString sScript;
        // Rows accepted, next to the 1-based numbers of the statements refused. A refused
        // statement does not stop the reading: in "outro comando" the insert still gives its row
        // while the DELETE after it is listed as number 2.
        int iLinhas;
        QList<int> ruins;
    } casos[] = {
        {"tres e o commit", Codificacao::DeWindows1252(kCest), 3, {}},
        {"minusculas e sem WORK", s("insert into tab_cest values ('0100100','38','x');\ncommit;"), 1, {}},
        {"codigo curto", s("INSERT INTO TAB_CEST VALUES ('010010', '38', 'x');"), 0, {1}},
        {"ncm de letras", s("INSERT INTO TAB_CEST VALUES ('0100100', '38AB', 'x');"), 0, {1}},
        {"dois valores", s("INSERT INTO TAB_CEST VALUES ('0100100', '38');"), 0, {1}},
        {"valor sem aspas", s("INSERT INTO TAB_CEST VALUES ('0100100', 38, 'x');"), 0, {1}},
        {"outro comando", s("INSERT INTO TAB_CEST VALUES ('0100100', '38', 'x');\nDELETE FROM TAB_CAD_CLI;"), 1, {2}},
        {"outra tabela", s("INSERT INTO TAB_CAD_CLI VALUES ('0100100', '38', 'x');"), 0, {1}},
        {"aspas abertas", s("INSERT INTO TAB_CEST VALUES ('0100100', '38', 'x);"), 0, {1}},
    };
    for (const auto& c : casos) {
        const auto r = TManutArquivos::LeCEST(c.sScript);
        EXPECT_EQ(r.linhas.size(), c.iLinhas) << c.sNome;
        EXPECT_EQ(r.ruins, c.ruins) << c.sNome;
    }
    const auto r = TManutArquivos::LeCEST(Codificacao::DeWindows1252(kCest));
    // Stops the test here if rows are missing, since the lines below index into the list.
    ASSERT_EQ(r.linhas.size(), 3);
    // Compares all three fields at once, including the accents and the dash that came in as single
    // Windows-1252 bytes.
    EXPECT_EQ(r.linhas.at(1), (TManutArquivos::TLinhaCEST{s("0300100"), s("2201"), s("Água mineral – garrafão")}));
    // The ";" and the doubled quote inside a description are its own.
    EXPECT_EQ(r.linhas.at(2).sDescricao, s("Filtros; MANUTENÇÃO d'água"));
}

// The flag is run with no CEST.TXT written into the program folder, so the job has nothing to load
// from.
TEST_F(ManutTabelas, CestWithoutItsFileTellsWhyAndWritesNothing)
{
    // A row of the test's own, so that a job which emptied the table before looking for the file
    // would be noticed: the count at the end must still be 1.
    b.Sql(s("INSERT INTO TAB_CEST (CEST, NCM, DESCRICAO) VALUES ('9999999', '99', 'ANTIGO')"));
    const auto r = roda("bReCriaCEST");
    EXPECT_FALSE(r.bOk);
    // The refusal comes back as a notice, and the job is not listed among those done.
    EXPECT_TRUE(r.bAviso);
    EXPECT_TRUE(r.asFeitas.isEmpty());
    // Only the beginning of the message is fixed here; what follows it may change without breaking
    // the test.
    EXPECT_TRUE(r.sErro.startsWith(s("A tabela CEST não acompanha esta versão do programa, e o arquivo CEST.TXT não está na pasta do "
                                     "programa.")))
        << r.sErro.toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CEST"), 1);
}

TEST_F(ManutTabelas, CestLoadsOnceAndABrokenFileLeavesTheTableAsItWas)
{
    // This code is not in the file, so its absence after the load shows that the table is replaced
    // and not merely added to.
    b.Sql(s("INSERT INTO TAB_CEST (CEST, NCM, DESCRICAO) VALUES ('9999999', '99', 'ANTIGO')"));
    b.inst.Escreve(s("CEST.TXT"), kCest);
    auto r = roda("bReCriaCEST");
    ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
    EXPECT_EQ(r.asFeitas, QStringList{s("bReCriaCEST")});
    // The whole list can be compared because this is the first run of the test.
    EXPECT_EQ(prog.asFazendo, QStringList{s("Atualizando CEST...")});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CEST"), 3);
    // Read back from the database, so the accents and the dash have passed through the file
    // decoding and the column's character set.
    EXPECT_EQ(b.Valor(s("SELECT DESCRICAO FROM TAB_CEST WHERE CEST = '0300100'")).toString(), s("Água mineral – garrafão"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CEST WHERE CEST = '9999999'"), 0);
    valida();

    // Twice: the same three rows, none written again.
    EXPECT_EQ(TManutArquivos(*b.dm).ReCriaCEST(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CEST"), 3);

    // A file with lines that do not read: counted, and the table as before.
    b.inst.Escreve(s("CEST.TXT"), "INSERT INTO TAB_CEST \r\nVALUES ('0100100', '38151210', 'Um');\r\n"
                                  "INSERT INTO TAB_CEST \r\nVALUES ('01001', '38', 'Dois');\r\n"
                                  "INSERT INTO TAB_CEST \r\nVALUES ('0100300', '38', Tres);\r\nCOMMIT WORK;\r\n");
    r = roda("bReCriaCEST");
    EXPECT_FALSE(r.bOk);
    EXPECT_TRUE(r.bAviso);
    // The two bad statements are the five-digit code and the unquoted Tres. The number in the
    // message counts statements, not lines of text: each insert takes two lines here, so the one
    // called number 2 begins on the third line of the file.
    EXPECT_EQ(r.sErro, s("2 linha(s) do arquivo CEST.TXT não puderam ser lidas (a primeira é a de número 2).\rA tabela CEST ficou "
                         "como estava."));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CEST"), 3);
    // The first statement reads well, yet its row must not arrive: one bad statement holds back
    // the whole file.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_CEST WHERE DESCRICAO = 'Um'"), 0);
    valida();
}

TEST(ManutTabelasAntigas, CestOfAnOlderDatabaseIsMadeOrWidenedFirst)
{
    // Each a database of its own: an older one without the table, and one whose description is
    // still narrow.
    for (const char* antes : {"", "CREATE TABLE TAB_CEST (CEST VARCHAR(7), NCM VARCHAR(8), DESCRICAO VARCHAR(100))"}) {
        // A new database for each round, so the table made or widened in the first cannot help the
        // second.
        TTesteBanco banco;
        // The test database comes with the table in its present form. It is dropped first so that
        // the job meets only what the older layout had.
        banco.Sql(s("DROP TABLE TAB_CEST"));
        if (*antes)
            banco.Sql(s(antes));
        banco.inst.Escreve(s("CEST.TXT"), kCest);
        TProgressoTabelas p;
        const auto r = TMotorManut(*banco.dm).Executa({s("bReCriaCEST")}, p);
        ASSERT_TRUE(r.bOk) << antes << ": " << r.sErro.toStdString();
        EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_CEST")).toInt(), 3) << antes;
        // Reads the declared length from Firebird's system tables, where RDB$CHARACTER_LENGTH
        // counts characters and not bytes. Both starting points must end at 1000.
        EXPECT_EQ(banco.Valor(s("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                                "R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = 'TAB_CEST' AND R.RDB$FIELD_NAME = 'DESCRICAO'"))
                      .toInt(),
                  1000)
            << antes;
        const QSqlDatabase db = banco.dm->DBAUTO();
        EXPECT_EQ(fb::Valida(QString(), db.databaseName(), fb::Credenciais{db.userName(), db.password()}), QStringList()) << antes;
    }
}

// The name is reduced to a form that can be compared: accents go, hyphens, parentheses and
// asterisks vanish without leaving a space, and the apostrophe stays. PINGO-D'ÁGUA thus becomes
// PINGOD'AGUA.
TEST(LeituraFGMAISS, EachLineGivesItsCodeCleanNameAndState)
{
    // The separator before the state varies from several tabs to a single space, so the state is
    // known by its two letters at the end: "ITAPEVI SP" gives ITAPEVI and SP. A line that ends in
    // "1" has no state and is refused.
    const struct {
        const char* sNome;
        QString sLinha;
        QString sCodigo, sNome2, sUF;
        bool bRuim;
    } casos[] = {
        {"tab", s("\t0123\tSÃO PAULO\tSP"), s("0123"), s("SAO PAULO"), s("SP"), false},
        {"varios tabs", s("\t0456\tBIRITIBA-MIRIM\t\t\tSP"), s("0456"), s("BIRITIBAMIRIM"), s("SP"), false},
        {"tab e espacos", s("\t0789\tPINGO-D'ÁGUA\t   MG"), s("0789"), s("PINGOD'AGUA"), s("MG"), false},
        {"so um espaco", s("\t0790\tITAPEVI SP"), s("0790"), s("ITAPEVI"), s("SP"), false},
        {"parenteses e asterisco", s("\t0791\tMOGI (DAS CRUZES)*\tSP"), s("0791"), s("MOGI DAS CRUZES"), s("SP"), false},
        {"tres tabs", s("\t\t\t"), QString(), QString(), QString(), false},
        {"codigo de letras", s("\tAB12\tCIDADE\tSP"), QString(), QString(), QString(), true},
        {"sem estado", s("\t0123\tCIDADE\t1"), QString(), QString(), QString(), true},
    };
    for (const auto& c : casos) {
        const auto r = TManutArquivos::LeFGMAISS(c.sLinha);
        // Every line gives an entry, even a refused one, whose fields are then empty. Three bare
        // tabs give the same empty entry without being refused, so only the list of bad lines
        // tells the two apart.
        ASSERT_EQ(r.linhas.size(), 1) << c.sNome;
        EXPECT_EQ(r.ruins.size(), c.bRuim ? 1 : 0) << c.sNome;
        EXPECT_EQ(r.linhas.first().sCodigo, c.sCodigo) << c.sNome;
        EXPECT_EQ(r.linhas.first().sNome, c.sNome2) << c.sNome;
        EXPECT_EQ(r.linhas.first().sUF, c.sUF) << c.sNome;
    }
}

TEST_F(ManutTabelas, FgmaissCodesFindTheirMunicipalitiesOnceAndABrokenListChangesNothing)
{
    // Without the list: the notice, nothing written.
    auto r = roda("bFGMAISS");
    EXPECT_FALSE(r.bOk);
    EXPECT_TRUE(r.bAviso);
    EXPECT_TRUE(r.sErro.contains(s("FGMAISS.TXT"))) << r.sErro.toStdString();

    // The list as the provider gives it: CR LF, the last line three tabs without an end.
    const QByteArray lista = "\t4521\tBIRITIBA-MIRIM\t\tSP\r\n"
                             "\t4522\tS\xC3O PAULO\tSP\r\n"
                             "\t4523\tCIDADE QUE N\xC3O H\xC1\tSP\r\n"
                             "\t4524\tCAMPINAS  SP\r\n"
                             "\t\t\t";
    b.inst.Escreve(s("FGMAISS.TXT"), lista);
    r = roda("bFGMAISS");
    ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
    // The run without the file used the same prog, so only the last text is looked at.
    EXPECT_EQ(prog.asFazendo.last(), s("Municipios FGMAISS"));
    // All five lines count as steps, including the one of bare tabs and the one whose city is not
    // found.
    EXPECT_EQ(prog.iFeitos, 5);
    EXPECT_EQ(prog.iTotal, 5);
    // Looks the city up by its name as stored, with accents, hyphen and mixed case, while the list
    // has it in capitals. Finding the code there shows that both sides were cleaned before they
    // were compared.
    const auto codigo = [&](const char* uf, const char* nome) {
        return b.Valor(s("SELECT CM_COD_FGMAISS FROM TAB_MUN_CIP WHERE CM_UF = ? AND CM_MUN_CIP = ?"), {s(uf), s(nome)}).toString();
    };
    EXPECT_EQ(codigo("SP", "Biritiba-Mirim"), s("4521"));
    EXPECT_EQ(codigo("SP", "São Paulo"), s("4522"));
    EXPECT_EQ(codigo("SP", "Campinas"), s("4524"));
    // Three codes from five lines: the unknown city and the line of tabs write nothing, and
    // neither makes the job fail.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM TAB_MUN_CIP WHERE CM_COD_FGMAISS IS NOT NULL"), 3);
    valida();

    // Twice: nothing written.
    EXPECT_EQ(TManutArquivos(*b.dm).FGMAISS(), 0);

    // A line that does not read: counted, and every code as it was.
    b.inst.Escreve(s("FGMAISS.TXT"), "\t9991\tBIRITIBA-MIRIM\tSP\r\n\tX\tSAO PAULO\tSP\r\n");
    r = roda("bFGMAISS");
    EXPECT_FALSE(r.bOk);
    EXPECT_EQ(r.sErro, s("1 linha(s) do arquivo FGMAISS.TXT não puderam ser lidas (a primeira é a de número 2).\rA tabela de "
                         "municípios ficou como estava."));
    // The first line reads well and carries 9991 for this city. The old 4521 must remain, since
    // the bad second line stops the whole list from being written.
    EXPECT_EQ(codigo("SP", "Biritiba-Mirim"), s("4521"));
}

TEST_F(ManutTabelas, SaoPauloSchemasAreWrittenOverTheOldOnes)
{
    QStringList paulistana;
    for (const QString& n : zvnfs::SchemasNFSe())
        if (n.startsWith(s("PAULISTANA/")))
            paulistana << n;
    // Without a fair number of names the loops below would compare nothing and still pass.
    ASSERT_GT(paulistana.size(), 5);
    // The names already carry the family folder, so the same name serves under the target folder
    // and under the resource path. A file that cannot be opened on either side counts as
    // different.
    const auto igualAoEmbarcado = [](const QString& pasta, const QString& nome) {
        QFile gravado(pasta + QLatin1Char('/') + nome), embarcado(s(":/dfe/nfse/schemas/") + nome);
        return gravado.open(QIODevice::ReadOnly) && embarcado.open(QIODevice::ReadOnly) && gravado.readAll() == embarcado.readAll();
    };
    {
        // Over an old copy, in a folder of the test's own: the old bytes go, other files stay,
        // and no other family's folder is written.
        QTemporaryDir pasta;
        QDir().mkpath(pasta.filePath(s("PAULISTANA")));
        for (const char* n : {"PAULISTANA/PedidoEnvioLoteRPS_v01.xsd", "PAULISTANA/meu.txt"}) {
            QFile f(pasta.filePath(s(n)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Five bytes, which is the size looked for later in the file that must survive. The
            // file closes at the end of each round, so the text is on disk before the schemas are
            // written.
            f.write("velho");
        }
        QStringList gravados;
        QString falhou;
        ASSERT_TRUE(zvnfs::GravarSchemasFamiliaNFSe(pasta.path(), s("PAULISTANA"), gravados, falhou)) << falhou.toStdString();
        // The names come back with their family folder and in the same order as the embedded list.
        EXPECT_EQ(gravados, paulistana);
        for (const QString& n : paulistana)
            EXPECT_TRUE(igualAoEmbarcado(pasta.path(), n)) << n.toStdString();
        EXPECT_EQ(QFileInfo(pasta.filePath(s("PAULISTANA/meu.txt"))).size(), 5);
        // PAULISTANA is the only folder, so the family name given did limit what was written.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{s("PAULISTANA")});
    }
    // The job writes them where the São Paulo family reads them.
    const auto r = roda("bAtuSchemasNFESP");
    ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
    EXPECT_EQ(prog.asFazendo, QStringList{s("Schemas NFS-E...")});
    // The steps announced are one for each schema of the family.
    EXPECT_EQ(prog.iTotal, paulistana.size());
    for (const QString& n : paulistana)
        EXPECT_TRUE(igualAoEmbarcado(zvnfs::PastaSchemasNFSeInstalacao(), n)) << n.toStdString();
}

TEST_F(ManutTabelas, NFeSchemasAreWrittenOverTheOldOnes)
{
    const QStringList nfe = SchemasNFe();
    // Also guards the call to first() below, which needs a list that is not empty.
    ASSERT_GT(nfe.size(), 5);
    // An old copy of one shipped schema, and a file of the shop's own beside it.
    const QString pasta = Instalacao::Arquivo(s("Schemas"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    for (const QString& n : {nfe.first(), s("meu.xsd")}) {
        QFile f(QDir(pasta).filePath(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("velho");
    }
    // The first round replaces the old copy and adds the missing schemas; the second finds all of
    // them in place and must succeed with the same bytes.
    for (int vez = 0; vez < 2; ++vez) {
        const auto r = roda("bAtuSchemasNFE");
        ASSERT_TRUE(r.bOk) << r.sErro.toStdString();
        EXPECT_EQ(prog.asFazendo.last(), s("Schemas NF-E..."));
        for (const QString& n : nfe) {
            QFile gravado(QDir(pasta).filePath(n)), embarcado(s(":/fiscal/nfe/preparacao/schemas/") + n);
            ASSERT_TRUE(gravado.open(QIODevice::ReadOnly)) << n.toStdString();
            ASSERT_TRUE(embarcado.open(QIODevice::ReadOnly)) << n.toStdString();
            EXPECT_EQ(gravado.readAll(), embarcado.readAll()) << n.toStdString();
        }
        // The file that is not a shipped schema keeps its five bytes through both rounds.
        EXPECT_EQ(QFileInfo(QDir(pasta).filePath(s("meu.xsd"))).size(), 5);
    }
}
