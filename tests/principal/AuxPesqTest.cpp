// The main window's quick search on a real database: each of the thirteen kinds found by its own
// columns, "text+number" for the addresses, the reserved customer 1 left out of the customers,
// a customer's vehicles, and the field's refusals.
#include "context/DMPrincipal.h"
#include "principal/AuxPesq.h"
#include "principal/FrmAuxPesq.h"
#include "support/Ambiente.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace testes_aux_pesq {

// googletest builds a fresh fixture, and with it a fresh b, for every TEST_F, and SetUp seeds it
// again. The expected codes and counts in the tests are worked out from these rows by hand, so a
// new seed row containing ANA, FLORES or FILTRO shifts numbers in several tests at once.
class PesquisaRapida : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Customer 1 is written with UPDATE OR INSERT because the row may already be in the
        // database, where a plain INSERT would break on the duplicate code. It shares street and
        // number with the supplier below, so a search by address has to tell the two kinds apart.
        b.Sql(QStringLiteral("UPDATE OR INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_END_CLI, CM_NUM_END) VALUES"
                             " (1, 'CONSUMIDOR', 'RUA DAS FLORES', '120') MATCHING (CM_COD_CLI)"));
        // The values of 901 overlap the search texts on purpose: the tax number contains 111444,
        // the telephone contains 3333, and house number 1200 contains 120 without being equal to
        // it.
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_FAN_TAS, CM_CNPJ_CLI, CM_END_CLI, CM_NUM_END,"
                             " CM_CEP_CLI, CM_CID_CLI, CM_TEL1_CLI) VALUES (901, 'ANA PAULA', 'OFICINA DA ANA', '11144477735',"
                             " 'RUA DAS FLORES', '1200', '01310100', 'SAO PAULO', '1133334444')"));
        // 902 has its telephone in CM_TC1_CLI and none in CM_TEL1_CLI, so finding him by 98765
        // proves that the telephone search reads this second column too. House number 35 makes him
        // the customer that "+120" must drop.
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_END_CLI, CM_NUM_END, CM_TC1_CLI) VALUES"
                             " (902, 'BRUNO LIMA', 'RUA DAS FLORES', '35', '11987654321')"));
        // The contract's own code is 801, but searches by plate, fleet number and chassis are
        // expected to give 901, the customer the row belongs to.
        b.Sql(QStringLiteral("INSERT INTO TAB_CTR_CLI_VEC (CM_COD_CTR, CM_COD_CLI, CM_PLC_VEC, CM_FRO_TA, CM_CHA_VEC) VALUES"
                             " (801, 901, 'ABC1D23', 'F-77', '9BWZZZ377VT004251')"));
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC, CM_FAN_TAS, CM_END_FOR, CM_NUM_END, CM_TEL1_FOR)"
                             " VALUES (701, 'DISTRIBUIDORA NORTE', 'NORTE PECAS', 'RUA DAS FLORES', '120', '1140041234')"));
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR, CM_COD_AUT, CM_COD_BAR) VALUES"
                             " (601, 'FILTRO DE OLEO', 'FO-99', 'L-1', '7891234567890')"));
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_NOM_CLI, CM_PLC_VEC) VALUES"
                             " (501, 'OS', 4321, 'ANA PAULA', 'ABC1D23')"));
        // An 'OC' row of type 'CLI' is expected under OCC, while the two 'AVU' rows below belong
        // to OCA. The plate differs from that of order 501, so XYZ9 can match this row alone.
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_NOM_CLI, CM_PLC_VEC) VALUES"
                             " (502, 'OC', 'CLI', 77, 'ANA PAULA', 'XYZ9K88')"));
        // 503 matches ANA as well as 504 does, but carries CM_NAO_APR 'True'. The OCA case expects
        // just 504, so this row proves that the flag keeps a budget out of the results.
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_NOM_CLI, CM_NAO_APR)"
                             " VALUES (503, 'OC', 'AVU', 78, 'ANA AVULSA', 'True')"));
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_TIP_ORC, CM_NUM_OS, CM_NOM_CLI) VALUES"
                             " (504, 'OC', 'AVU', 79, 'ANA BALCAO')"));
    }
    // The count of each kind for the text, by kind code.
    QMap<QString, int> contagens(const QString& texto)
    {
        // A kind absent from the map reads as 0 through value(), the same as a kind without
        // matches. The check for thirteen listed kinds in the first test is what tells these two
        // situations apart.
        QMap<QString, int> r;
        for (const AuxPesq::TTipo& t : AuxPesq::CarregaPesq(b.dm->DBAUTO(), texto))
            r[t.sTipo] = t.iQtd;
        return r;
    }
    // Returns the codes in the order Linhas gives them. A caller that compares whole lists has to
    // sort first, or it would be testing the order of the query as well.
    QList<int> codigos(const QString& tipo, const QString& texto)
    {
        QList<int> r;
        for (const AuxPesq::TLinha& l : AuxPesq::Linhas(b.dm->DBAUTO(), QString(tipo), texto))
            r << l.iCodigo;
        return r;
    }
    TTesteBanco b;
};

TEST_F(PesquisaRapida, EachKindFindsByItsOwnColumns)
{
    struct Caso {
        const char* texto;
        const char* tipo;
        // Kept in ascending order, because the found codes are sorted before the comparison.
        QList<int> codigos;
    };
    // Most texts are fragments from the middle of a value, such as BC1D in ABC1D23 or 377VT in the
    // chassis number, so a search that matched only the beginning of a column would fail here. ANA
    // appears under three kinds with three different answers.
    const QList<Caso> casos = {
        {"ANA", "CLI", {901}},        {"OFICINA DA", "CLI", {901}},  {"111444", "CLI", {901}},
        {"01310", "CLI", {901}},      {"BC1D", "PLC", {901}},        {"4321", "OS", {501}},
        {"ANA", "OS", {501}},         {"XYZ9", "OCC", {502}},        {"ANA", "OCA", {504}},
        {"F-77", "NFT", {901}},       {"377VT", "CHA", {901}},       {"NORTE", "FOR", {701}},
        {"FILTRO", "PROD", {601}},    {"FO-99", "PROD", {601}},      {"78912345", "PROD", {601}},
        {"3333", "TCLI", {901}},      {"98765", "TCLI", {902}},      {"4004", "TFOR", {701}},
        {"FLORES", "ECLI", {1, 901, 902}}, {"FLORES", "EFOR", {701}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + " " + c.tipo);
        QList<int> achados = codigos(QString::fromUtf8(c.tipo), QString::fromUtf8(c.texto));
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, c.codigos);
        // The number shown beside a kind and the rows listed under it come from two separate
        // calls, so both are held to the same expectation.
        EXPECT_EQ(contagens(QString::fromUtf8(c.texto)).value(QString::fromUtf8(c.tipo)), int(c.codigos.size()));
    }
    // The thirteen kinds are listed, a kind without matches with "(0)".
    const QList<AuxPesq::TTipo> tipos = AuxPesq::CarregaPesq(b.dm->DBAUTO(), QStringLiteral("NORTE"));
    // Fatal on purpose: the next line indexes the list, which must not be empty by then.
    ASSERT_EQ(tipos.size(), 13);
    EXPECT_EQ(tipos[0].QtdReg(), QStringLiteral("CLIENTES (0)"));
    // A typed "%" or "_" is a character, not a wildcard.
    EXPECT_EQ(contagens(QStringLiteral("A%A")).value(QStringLiteral("CLI")), 0);
    // Taken as patterns, both A%A and A_A would match ANA PAULA and the count would be 1. Zero
    // shows that the typed characters are searched for literally.
    EXPECT_EQ(contagens(QStringLiteral("A_A")).value(QStringLiteral("CLI")), 0);
}

TEST_F(PesquisaRapida, ANumberAfterThePlusNarrowsOnlyTheAddresses)
{
    // All four seeded addresses share the street, so the number decides: 120 and 1200 stay, 35
    // goes.
    const QMap<QString, int> n = contagens(QStringLiteral("RUA DAS FLORES+120"));
    EXPECT_EQ(n.value(QStringLiteral("CLI")), 1);  // 901 (1200 contains 120); customer 1 never
    EXPECT_EQ(n.value(QStringLiteral("ECLI")), 2); // customer 1 and 901
    EXPECT_EQ(n.value(QStringLiteral("EFOR")), 1);
    EXPECT_EQ(n.value(QStringLiteral("FOR")), 0);
    // A plus with nothing after it narrows nothing: 901 and 902 both count as customers, and the
    // address kind adds customer 1 for a total of 3.
    const QMap<QString, int> semNumero = contagens(QStringLiteral("RUA DAS FLORES+"));
    EXPECT_EQ(semNumero.value(QStringLiteral("CLI")), 2);
    EXPECT_EQ(semNumero.value(QStringLiteral("ECLI")), 3);
    // Blanks around the number are trimmed and the plus itself belongs to neither part, so "+ 120
    // " gives exactly 120.
    EXPECT_EQ(AuxPesq::Separa(QStringLiteral("RUA DAS FLORES+ 120 ")).sNumero, QStringLiteral("120"));
    EXPECT_EQ(AuxPesq::Separa(QStringLiteral("RUA DAS FLORES+ 120 ")).sTexto, QStringLiteral("RUA DAS FLORES"));

    const QList<AuxPesq::TLinha> linhas = AuxPesq::Linhas(b.dm->DBAUTO(), QStringLiteral("CLI"), QStringLiteral("RUA DAS FLORES+120"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0].sDescricao,
              QStringLiteral("ANA PAULA - OFICINA DA ANA - cpf/cnpj: 11144477735 - cidade: SAO PAULO"));
    // Veiculos takes the customer's code and gives it back in iCodigo, not contract 801. The
    // description starts with its separator, and that leading blank and dash are part of what is
    // compared.
    const QList<AuxPesq::TLinha> veiculos = AuxPesq::Veiculos(b.dm->DBAUTO(), 901);
    ASSERT_EQ(veiculos.size(), 1);
    EXPECT_EQ(veiculos[0].iCodigo, 901);
    EXPECT_EQ(veiculos[0].sDescricao, QStringLiteral(" - placa: ABC1D23"));
}

TEST_F(PesquisaRapida, TheFieldRefusesShortTextsAndTheWindowHandsTheCustomerOn)
{
    // Declared before pesquisa so that it is destroyed after it. In the opposite order the parent
    // would delete a child that lives on the stack.
    QWidget principal;
    TPesquisaRapida pesquisa(*b.dm, &principal);
    // A single blank counts as no text at all, while "A " further down counts as one character.
    // The two refusals therefore differ, which shows that blanks are dropped before the length is
    // judged.
    pesquisa.Edtpesquisa->setText(QStringLiteral(" "));
    pesquisa.MontaAssistente();
    pesquisa.Edtpesquisa->setText(QStringLiteral("A "));
    pesquisa.MontaAssistente();
    EXPECT_EQ(b.msg.Textos(), (QStringList{QStringLiteral("Digite o texto a ser pesquisado"),
                                           QStringLiteral("Utilize no mínimo dois caracteres para pesquisa.")}));
    // A refused text must not create the results window.
    EXPECT_EQ(pesquisa.Resultado, nullptr);

    pesquisa.Edtpesquisa->setText(QStringLiteral("RUA DAS FLORES+120"));
    pesquisa.MontaAssistente();
    ASSERT_NE(pesquisa.Resultado, nullptr);
    QTreeWidget* arvore = pesquisa.Resultado->DbGridPesqGer;
    QTreeWidgetItem* clientes = arvore->topLevelItem(0);
    // topLevelItem() gives null for an index out of range, so this stops the test before the
    // pointer is used.
    ASSERT_TRUE(clientes);
    EXPECT_EQ(clientes->text(0), QStringLiteral("CLIENTES (1)"));
    QString tipo;
    int codigo = 0;
    // The callback captures two locals that are destroyed before pesquisa, so nothing may trigger
    // it once the test body has ended.
    pesquisa.Resultado->DuploClick = [&](const QString& t, int c) {
        tipo = t;
        codigo = c;
    };
    // The node is opened before its children are counted, so the check holds whether the rows are
    // loaded at once or on expansion.
    clientes->setExpanded(true);
    ASSERT_EQ(clientes->childCount(), 1);
    // The signal is emitted directly instead of simulating a mouse, so the tree needs neither to
    // be shown nor to have a position for the row.
    emit arvore->itemDoubleClicked(clientes->child(0), 0);
    EXPECT_EQ(tipo, QStringLiteral("CLI"));
    EXPECT_EQ(codigo, 901);
    // The same text shows the same results again.
    TFrmAuxPesq* antes = pesquisa.Resultado;
    pesquisa.MontaAssistente();
    // The same pointer means that the existing results window was kept rather than replaced by an
    // equal one.
    EXPECT_EQ(pesquisa.Resultado, antes);
}

TEST_F(PesquisaRapida, ProductsCountedOverTheirCandidatesAsOverTheWholeCatalogue)
{
    // Small letters (their suffix rows are in small letters), an accent, a run found only in a
    // column the search does not read, and a text with blanks.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR) VALUES (602, 'filtro de ar', 'fa-1')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT) VALUES (603, 'BOMBA DE ÓLEO', 'L-2')"));
    // QWERTY sits in CM_COD_AUT_LMP alone, so the case below that expects 0 fails if that column
    // starts to count as a match.
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT_LMP) VALUES (604, 'JUNTA', 'QWERTY')"));
    b.Sql(QStringLiteral("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (605, 'FILTRO DE COMBUSTIVEL')"));
    struct Caso {
        const char* texto;
        int produtos;
    };
    // FILTRO gives 601, 602 and 605, so case is ignored. ÓLEO and OLEO give 1 each, 603 and 601,
    // so accents do count; ignoring them would make both 2. "DE " finds 601, 602, 603 and 605, LTR
    // matches inside a word, and L- finds the codes L-1 and L-2.
    const QList<Caso> casos = {{"FILTRO", 3},  {"FILTRO DE", 3}, {"FILTRO DE OLEO", 1}, {"ÓLEO", 1},
                               {"OLEO", 1},    {"QWERTY", 0},    {"FA-1", 1},           {"DE ", 4},
                               {"LTR", 3},     {"L-", 2},        {"7891234567890", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(contagens(texto).value(QStringLiteral("PROD")), c.produtos);
        QList<int> achados = codigos(QStringLiteral("PROD"), texto);
        EXPECT_EQ(achados.size(), c.produtos);
    }
    // Every kind counts the same on one connection as split over several, and the products the
    // same over their candidates as over the whole catalogue (more candidates than it takes on).
    b.Sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 150) DO BEGIN I = I + 1; "
                         "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (10000 + :I, 'FILTRO ' || :I); END END"));
    // The block above has added products 10001 to 10150. The texts mix one word, several words, an
    // address with a number, and short runs that touch several kinds, so the comparison covers
    // more than the products.
    for (const char* texto : {"FILTRO", "FILTRO DE", "RUA DAS FLORES+120", "ANA", "ABC", "11"}) {
        SCOPED_TRACE(texto);
        QMap<QString, int> umaConexao, varias, catalogo;
        for (const AuxPesq::TTipo& t : AuxPesq::CarregaPesq(b.dm->DBAUTO(), QString::fromUtf8(texto), 1))
            umaConexao[t.sTipo] = t.iQtd;
        for (const AuxPesq::TTipo& t : AuxPesq::CarregaPesq(b.dm->DBAUTO(), QString::fromUtf8(texto), 3))
            varias[t.sTipo] = t.iQtd;
        // The last argument lowers the candidate limit to 100. FILTRO has 153 matching products
        // and so goes over it, which makes this run count over the whole catalogue.
        for (const AuxPesq::TTipo& t : AuxPesq::CarregaPesq(b.dm->DBAUTO(), QString::fromUtf8(texto), 3, 100))
            catalogo[t.sTipo] = t.iQtd;
        // Whole maps are compared, so a kind that is lost or counted twice when the work is split
        // shows up, whichever kind it is.
        EXPECT_EQ(umaConexao, varias);
        EXPECT_EQ(catalogo, varias);
        EXPECT_EQ(umaConexao.value(QStringLiteral("PROD")), codigos(QStringLiteral("PROD"), QString::fromUtf8(texto)).size());
    }
    // 601, 602 and 605 from before, plus the 150 generated ones.
    EXPECT_EQ(contagens(QStringLiteral("FILTRO")).value(QStringLiteral("PROD")), 153);
}

} // namespace testes_aux_pesq
