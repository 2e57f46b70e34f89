// The quick search of the product register: the procedure APLICACAO, each kind of search with
// "Tem" and "Começa com" over a small catalogue, the key searched as text through ranges, and the
// panel driven offscreen (one result opens the product, none gives the kind's notice, the grid
// settings file kept and restored).
#include "products/BuscaCadProd.h"
#include "products/PainelBuscaCadProd.h"
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void executa(TTesteBanco& b, const QString& sql, const QVariantList& valores)
{
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : valores)
        q.addBindValue(v);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

// ---- APLICACAO ------------------------------------------------------------------------------

struct CasoAplicacao {
    const char* nome;
    QList<QVariant> linhas; // CM_DESCRICAO of each row, in insertion order (null allowed)
    QVariant esperado;      // null when the procedure gives null
};

class Aplicacao : public ::testing::TestWithParam<CasoAplicacao> {};

TEST_P(Aplicacao, JuntaAsLinhasDoProduto)
{
    const CasoAplicacao& c = GetParam();
    TTesteBanco b;
    int chave = 1;
    // Another product's lines never join in.
    executa(b, s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (?, ?, ?)"),
            {chave++, 78, s("OUTRO PRODUTO")});
    for (const QVariant& l : c.linhas)
        executa(b, s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (?, ?, ?)"),
                {chave++, 77, l});
    TBuscaCadProd busca(*b.dm);
    const QString r = busca.Aplicacao(77);
    if (c.esperado.isNull()) {
        EXPECT_TRUE(r.isNull()) << r.left(40).toStdString();
    } else {
        EXPECT_EQ(r, c.esperado.toString());
    }
}

QString rep(char c, int n)
{
    return QString(n, QLatin1Char(c));
}

const CasoAplicacao kAplicacoes[] = {
    {"semLinhas", {}, QVariant()},
    {"soLinhasCurtas", {s("A"), s(""), QVariant()}, QVariant()},
    {"uma", {s("GOL 1.0")}, s("GOL 1.0")},
    {"separadasPorVirgula", {s("GOL"), s("X"), QVariant(), s("PALIO"), s("UNO")}, s("GOL, PALIO, UNO")},
    // Two characters count, even with a blank; the text goes in as written.
    {"doisCaracteres", {s(" X"), s("UNO")}, s(" X, UNO")},
    // 1000 + 994 = 1994 fits; then the text so far (1996) leaves no room.
    {"abaixoDe1995", {rep('A', 1000), rep('B', 994), s("CD")}, rep('A', 1000) + s(", ") + rep('B', 994)},
    // 1000 + 995 = 1995 is skipped, and a later shorter line still goes in.
    {"limite1995PulaEDepoisCabe", {rep('A', 1000), rep('B', 995), s("CD")}, rep('A', 1000) + s(", CD")},
    // Trimmed lengths are what count.
    {"contaSemBrancos", {rep('A', 1000), s("   ") + rep('B', 990) + s("   "), s("CD")},
     rep('A', 1000) + s(",    ") + rep('B', 990) + s("   ")},
    // A line short when trimmed but whose blanks would not fit in the 2000 characters is skipped
    // instead of failing the whole list.
    {"brancosNaoEstouram", {rep('A', 1000), s("B") + rep(' ', 1500), s("CD")}, rep('A', 1000) + s(", CD")},
};

INSTANTIATE_TEST_SUITE_P(Regras, Aplicacao, ::testing::ValuesIn(kAplicacoes),
                         [](const auto& info) { return std::string(info.param.nome); });

// ---- the searches ---------------------------------------------------------------------------

// A small catalogue: keys chosen for the key-as-text cases, one description in small letters
// (written by an import), one inactive product, one with no description.
void catalogo(TTesteBanco& b)
{
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'BOSCH')"));
    const QString ins = s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_ORG, CM_COD_AUT, CM_COD_FOR, "
                          "CM_COD_AUT_LMP, CM_COD_FOR_LMP, CM_COD_BAR, CM_COD_PROD3, CM_STA_TUS, CM_COD_FAB, "
                          "CM_QTD_DSP, CM_VAL_VND, CM_VAL_VRJ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QVariant n;
    executa(b, ins, {12, s("FILTRO DE OLEO"), s("ORG-1"), s("L-100"), s("12.345-A"), s("L100"), s("12345A"),
                     s("7891000100103"), n, s("AT"), 1, 2.5, 1234.5, 1200});
    executa(b, ins, {112, s("PASTILHA FREIO"), s("ORG-2"), s("L-200"), s("FR_9"), s("L200"), s("FR9"), n, n, n, n, 0, 80, 0});
    executa(b, ins, {120, s("filtro de ar"), n, n, n, n, n, n, n, s("AT"), n, 0, 0, 0});
    executa(b, ins, {1200, s("VELA IGNICAO"), s("ORG-3"), n, n, n, n, n, n, s("IN"), n, 0, 0, 0});
    executa(b, ins, {5, s("CORREIA"), n, n, n, n, n, s("7890000000005"), s("XPTO-9"), s("AT"), n, 0, 0, 0});
    executa(b, ins, {7, n, n, n, n, n, n, n, n, s("AT"), n, 0, 0, 0});
}

QList<int> chaves(TModeloBuscaCadProd& m)
{
    m.FetchAll();
    QList<int> r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.CodEst(i);
    return r;
}

struct CasoBusca {
    const char* nome;
    const char* texto;
    int tipo;
    bool tem;
    bool inativos;
    QList<int> esperado; // in description order
};

class Busca : public ::testing::TestWithParam<CasoBusca> {};

TEST_P(Busca, TipoEEscolha)
{
    const CasoBusca& c = GetParam();
    TTesteBanco b;
    catalogo(b);
    TBuscaCadProd busca(*b.dm);
    TModeloBuscaCadProd modelo(*b.dm);
    const TBuscaCadProd::TFiltro f{s(c.texto), c.tipo, c.tem, c.inativos};
    busca.Pesquisa(f, modelo);
    EXPECT_EQ(chaves(modelo), c.esperado);
    EXPECT_EQ(busca.Conta(f), c.esperado.size());
}

using T = TBuscaCadProd;
const CasoBusca kBuscas[] = {
    {"sistemaTem12", "12", T::CodSistema, true, false, {12, 112, 120}},
    {"sistemaTem12Inativos", "12", T::CodSistema, true, true, {12, 112, 1200, 120}},
    {"sistemaComeca12", "12", T::CodSistema, false, true, {12, 1200, 120}},
    {"sistemaComeca12SemInativos", "12", T::CodSistema, false, false, {12, 120}},
    {"sistemaComecaCuringa", "1_0", T::CodSistema, false, true, {1200, 120}},
    {"sistemaComecaCuringaNoInicio", "%2", T::CodSistema, false, false, {12, 112, 120}},
    {"sistemaLetras", "A", T::CodSistema, false, true, {}},
    {"fabricanteSemPontuacaoTem", "12345", T::CodFabricante, true, false, {12}},
    {"fabricanteSemPontuacaoComeca", "12345", T::CodFabricante, false, false, {12}},
    {"fabricanteComPontuacao", "12.3", T::CodFabricante, false, false, {12}},
    // The user's own _ is a wildcard: FR_9 and also FR9 through the clean column.
    {"fabricanteSublinhado", "FR_", T::CodFabricante, false, false, {112}},
    {"lojaLimpa", "L100", T::CodLoja, false, false, {12}},
    {"lojaComeca", "L-", T::CodLoja, false, false, {12, 112}},
    {"montadora", "ORG", T::CodMontadora, false, false, {12, 112}},
    {"montadoraInativo", "ORG-3", T::CodMontadora, false, true, {1200}},
    {"barras", "789", T::CodBarras, false, false, {5, 12}},
    {"descricaoComecaMaiusculas", "FILTRO", T::Descricao, false, false, {12, 120}},
    {"descricaoDigitadaMinuscula", "filtro", T::Descricao, false, false, {12, 120}},
    {"descricaoTem", "DE ", T::Descricao, true, false, {12, 120}},
    // Nothing is trimmed: a blank typed at the end must be there.
    {"brancoNoFimNaoSomeComeca", "CORREIA ", T::Descricao, false, false, {}},
    {"descricaoCuringas", "F_LTRO%OLEO", T::Descricao, false, false, {12}},
    {"descricaoComecaNaoEhTem", "OLEO", T::Descricao, false, false, {}},
    {"descricaoVaziaTem", "", T::Descricao, true, false, {5, 12, 112, 120}},
    // Every product has a key, so the empty text lists all of them (null descriptions first).
    {"todosVazioTem", "", T::CodigosDescricao, true, false, {7, 5, 12, 112, 120}},
    {"todosVazioTemInativos", "", T::CodigosDescricao, true, true, {7, 5, 12, 112, 1200, 120}},
    {"todosCodigoExtra", "XPTO", T::CodigosDescricao, false, false, {5}},
    {"todosChaveEDescricao", "12", T::CodigosDescricao, false, false, {12, 120}},
    {"todosBarrasTem", "000", T::CodigosDescricao, true, false, {5, 12}},
    {"nada", "ZZZ", T::CodMontadora, false, false, {}},
    // Longer than every searched column: found nowhere, refused nowhere.
    {"textoMaiorQueAsColunas", "FILTRO DE OLEO PARA MOTOR 1.0 16V FLEX ORIGINAL DE FABRICA CODIGO 12", T::CodigosDescricao,
     true, true, {}},
    // The catalogue holds Windows-1252 texts: a character outside it matches nothing.
    {"foraDoWindows1252Tem", "FILTRO 文", T::CodigosDescricao, true, true, {}},
    {"foraDoWindows1252Comeca", "文", T::CodigosDescricao, false, true, {}},
    {"textoMaiorQueAsColunasComeca", "FILTRO DE OLEO PARA MOTOR 1.0 16V FLEX ORIGINAL DE FABRICA CODIGO 12",
     T::CodigosDescricao, false, true, {}},
};

INSTANTIATE_TEST_SUITE_P(Catalogo, Busca, ::testing::ValuesIn(kBuscas),
                         [](const auto& info) { return std::string(info.param.nome); });

// The user's own % may come in any number: a run of them is one wildcard, however long.
TEST(BuscaCadProd, MuitosCuringasSeguidos)
{
    TTesteBanco b;
    catalogo(b);
    TBuscaCadProd busca(*b.dm);
    TModeloBuscaCadProd m(*b.dm);
    const QString texto = s("F") + QString(600, QLatin1Char('%')) + s("O");
    busca.Pesquisa({texto, T::CodigosDescricao, true, false}, m);
    EXPECT_EQ(chaves(m), (QList<int>{12, 112, 120}));
    // More characters than any column holds: nothing, and no refusal from the engine.
    busca.Pesquisa({QString(300, QLatin1Char('_')), T::CodigosDescricao, true, true}, m);
    EXPECT_EQ(m.rowCount(), 0);
}

// Accented letters are Windows-1252 like the catalogue; letters typed small become capitals.
TEST(BuscaCadProd, Acentos)
{
    TTesteBanco b;
    executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (?, ?)"), {31, s("JUNTA CABEÇOTE")});
    executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (?, ?)"), {32, s("junta cabeçote fina")});
    TBuscaCadProd busca(*b.dm);
    TModeloBuscaCadProd m(*b.dm);
    busca.Pesquisa({s("junta cabeç"), T::Descricao, false, false}, m);
    EXPECT_EQ(chaves(m), (QList<int>{31, 32}));
    busca.Pesquisa({s("ÇOTE F"), T::Descricao, true, false}, m);
    EXPECT_EQ(chaves(m), (QList<int>{32}));
}

// "Tem" reading candidates (word suffixes, small letters, extra codes) gives the rows of reading
// every product: texts as an import leaves them, extra codes, codes with punctuation, keys.
TEST(BuscaCadProd, CandidatosDaoOMesmoQueLerTudo)
{
    TTesteBanco b;
    catalogo(b);
    const QString ins = s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR, CM_COD_FOR_LMP, CM_COD_PROD5, "
                          "CM_COD_PROD1) VALUES (?, ?, ?, ?, ?, ?)");
    const QVariant n;
    executa(b, ins, {40, s("Junta do Cabeçote GOL"), s("jc-4040.x"), s("JC4040X"), n, s("")});
    executa(b, ins, {41, s("JUNTA HOMOCINETICA GOL"), s("HC-41"), s("HC41"), s("gol-ext"), n});
    executa(b, ins, {42, s("OLEO 5W30 SINTETICO"), s("5W30"), s("5W30"), n, s("   ")});
    executa(b, ins, {43, s("ANEL ORING 4040"), n, n, n, n});
    TBuscaCadProd busca(*b.dm);
    TModeloBuscaCadProd m(*b.dm);
    const char* const textos[] = {"GOL", "CABEÇOTE", "JC-40", "4040", "HOMOCIN", "GOL-EXT", "XPTO-9", "5W30", "OLEO",
                                  "FIL%EO", "JUN_A", "ORG-", "789100", "ZZZZ", "DO CAB", "EO 5W"};
    for (const char* texto : textos)
        for (int tipo = T::CodigosDescricao; tipo <= T::CodBarras; ++tipo)
            for (bool inativos : {false, true}) {
                SCOPED_TRACE(std::string(texto) + " tipo " + std::to_string(tipo) + (inativos ? " inativos" : ""));
                const T::TFiltro f{s(texto), tipo, true, inativos};
                busca.iDensa = 3000;
                busca.Pesquisa(f, m);
                const bool bCandidatos = busca.bUsouSufixos;
                QList<int> comCandidatos = chaves(m);
                busca.iDensa = -1; // always too many: every product read, or the index walked
                busca.iDensaLonge = -1;
                busca.Pesquisa(f, m);
                EXPECT_FALSE(busca.bUsouSufixos);
                QList<int> lendoTudo = chaves(m);
                // Too many for the first count, but the matches taken as far into the order:
                // the candidates are read after the second count.
                busca.iDensaLonge = 3000;
                busca.dLonge = -1;
                busca.Pesquisa(f, m);
                EXPECT_EQ(busca.bUsouSufixos, bCandidatos);
                QList<int> longe = chaves(m);
                busca.dLonge = 0.1;
                std::sort(comCandidatos.begin(), comCandidatos.end());
                std::sort(lendoTudo.begin(), lendoTudo.end());
                std::sort(longe.begin(), longe.end());
                EXPECT_EQ(comCandidatos, lendoTudo);
                EXPECT_EQ(longe, lendoTudo);
                // Runs of three or more that no key can hold use the candidates.
                EXPECT_EQ(bCandidatos, !T::TrechoCandidatos(f).isEmpty());
            }
    EXPECT_TRUE(T::TrechoCandidatos({s("GOL"), T::Descricao, true, false}).size() == 3);
    EXPECT_TRUE(T::TrechoCandidatos({s("4040"), T::CodigosDescricao, true, false}).isEmpty()); // a key may hold it
    EXPECT_FALSE(T::TrechoCandidatos({s("4040"), T::Descricao, true, false}).isEmpty());
    EXPECT_TRUE(T::TrechoCandidatos({s("GOL"), T::Descricao, false, false}).isEmpty()); // Começa com: its index
}

// The plain statement: every searched column with LIKE on the pattern, in description order.
QList<int> lendoComLike(TTesteBanco& b, const QString& texto)
{
    QSqlQuery q(b.dm->DBAUTO());
    const QString l = s(" LIKE ?");
    EXPECT_TRUE(q.prepare(s("SELECT CM_COD_EST FROM TAB_CAD_PROD WHERE (CM_STA_TUS IS NULL OR CM_STA_TUS <> 'IN') AND "
                            "(UPPER(CM_DES_PROD)") + l + s(" OR UPPER(CM_COD_FOR)") + l
                          + s(" OR CAST(CM_COD_EST AS VARCHAR(11))") + l + s(") ORDER BY CM_DES_PROD, CM_COD_EST")));
    for (int i = 0; i < 3; ++i)
        q.addBindValue(s("%") + texto + s("%"));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    QList<int> r;
    while (q.next())
        r << q.value(0).toInt();
    return r;
}

// A common run whose matches all lie far into the description order (only in descriptions
// starting with Z) is read from its candidates; one spread over the order walks the index; a
// common number, which keys may hold too, walks the index instead of reading every product.
// Whichever way, the rows are those of the plain LIKE, in description order.
TEST(BuscaCadProd, CaminhoPelaOrdemDosCandidatos)
{
    TTesteBanco b;
    // 2,100 products (so the key 2008 is one of them), a quarter with DIANTEIRA, all at the end
    // of the order; GOL in every third, ANO 2008 in every fifth.
    b.Sql(s("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2100) DO BEGIN "
            "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR) VALUES (:I, "
            "TRIM(TRAILING FROM IIF(MOD(:I, 4) = 0, 'ZETA DIANTEIRA', 'ALFA')) || TRIM(TRAILING FROM IIF(MOD(:I, 3) = 0, ' GOL', ' UNO')) || "
            "TRIM(TRAILING FROM IIF(MOD(:I, 5) = 0, ' ANO 2008', '')) || ' ' || LPAD(:I, 4, '0'), IIF(:I = 7, 'X2008', NULL)); "
            "I = I + 1; END END"));
    TBuscaCadProd busca(*b.dm);
    busca.iDensa = 20; // each run below has more suffix rows than this
    TModeloBuscaCadProd m(*b.dm);
    struct Caso {
        const char* texto;
        bool bCandidatos;
        bool bOrdenaPelaChave; // the statement orders by the key after the description
    };
    const Caso casos[] = {{"DIANTEIRA", true, true}, {"GOL", false, false}, {"2008", false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const T::TFiltro f{s(c.texto), T::CodigosDescricao, true, false};
        busca.Pesquisa(f, m);
        EXPECT_EQ(busca.bUsouSufixos, c.bCandidatos);
        EXPECT_EQ(busca.Consulta(f).sql.endsWith(s("P.CM_COD_EST")), c.bOrdenaPelaChave);
        const QList<int> esperado = lendoComLike(b, s(c.texto));
        ASSERT_FALSE(esperado.isEmpty());
        QList<int> obtido = chaves(m);
        if (c.bOrdenaPelaChave) {
            EXPECT_EQ(obtido, esperado);
        } else { // equal descriptions may come in any order
            QList<int> a = obtido, e = esperado;
            std::sort(a.begin(), a.end());
            std::sort(e.begin(), e.end());
            EXPECT_EQ(a, e);
        }
    }
    // With too many candidates even for the far case, the index is walked.
    busca.iDensaLonge = 50;
    busca.Pesquisa({s("DIANTEIRA"), T::CodigosDescricao, true, false}, m);
    EXPECT_FALSE(busca.bUsouSufixos);
    EXPECT_EQ(chaves(m).size(), 525);
}

TEST(BuscaCadProd, LinhasTrazemOsCamposDaGrade)
{
    TTesteBanco b;
    catalogo(b);
    executa(b, s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (?, ?, ?)"),
            {1, 12, s("GOL")});
    executa(b, s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (?, ?, ?)"),
            {2, 12, s("PALIO")});
    TBuscaCadProd busca(*b.dm);
    TModeloBuscaCadProd m(*b.dm);
    int iCodEst = 0;
    EXPECT_EQ(busca.Pesquisa({s("7891000100103"), T::CodBarras, false, false}, m, &iCodEst), T::TResultado::Um);
    EXPECT_EQ(iCodEst, 12);
    using M = TModeloBuscaCadProd;
    EXPECT_EQ(m.index(0, M::ColCodOrg).data().toString(), s("ORG-1"));
    EXPECT_EQ(m.index(0, M::ColCodAut).data().toString(), s("L-100"));
    EXPECT_EQ(m.index(0, M::ColCodFor).data().toString(), s("12.345-A"));
    EXPECT_EQ(m.index(0, M::ColQtdDsp).data().toString(), s("2,5"));
    EXPECT_EQ(m.index(0, M::ColQtdDsp).data(Qt::EditRole).toDouble(), 2.5);
    EXPECT_EQ(m.index(0, M::ColDesProd).data().toString(), s("FILTRO DE OLEO"));
    EXPECT_EQ(m.index(0, M::ColFabricante).data().toString(), s("BOSCH"));
    EXPECT_EQ(m.index(0, M::ColValVnd).data().toString(), s("1.234,50"));
    EXPECT_EQ(m.index(0, M::ColValVrj).data().toString(), s("1.200,00"));
    EXPECT_EQ(m.index(0, M::ColAplIca).data().toString(), s("GOL, PALIO"));
    EXPECT_EQ(m.headerData(M::ColDesProd, Qt::Horizontal).toString(), s("Descrição"));

    // A product without applications or manufacturer shows empty cells.
    EXPECT_EQ(busca.Pesquisa({s("CORREIA"), T::Descricao, false, false}, m), T::TResultado::Um);
    EXPECT_TRUE(m.index(0, M::ColAplIca).data().isNull());
    EXPECT_TRUE(m.index(0, M::ColFabricante).data().isNull());
}

// Many matches: the rows come a page at a time, in description order, and all of them arrive.
TEST(BuscaCadProd, MuitasLinhasChegamPorPaginas)
{
    TTesteBanco b;
    b.Sql(s("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 700) DO BEGIN "
            "INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS) VALUES (:I, 'PECA ' || LPAD(:I, 4, '0'), 'AT'); "
            "I = I + 1; END END"));
    TBuscaCadProd busca(*b.dm);
    TModeloBuscaCadProd m(*b.dm);
    EXPECT_EQ(busca.Pesquisa({s("PECA"), T::Descricao, false, false}, m), T::TResultado::Varios);
    EXPECT_LT(m.rowCount(), 700);
    EXPECT_TRUE(m.canFetchMore());
    EXPECT_EQ(busca.Conta({s("PECA"), T::Descricao, false, false}), 700);
    m.FetchAll();
    ASSERT_EQ(m.rowCount(), 700);
    EXPECT_EQ(m.CodEst(0), 1);
    EXPECT_EQ(m.CodEst(699), 700);
}

// The key compared through its text: the ranges give exactly what LIKE on the text gives, for
// keys at the ends of the integer range, zero and negatives.
TEST(BuscaCadProd, FaixasDeChaveIguaisAoTexto)
{
    TTesteBanco b;
    const QList<qint64> keys = {0, 1, 2, 5, 9, 10, 12, 19, 20, 99, 112, 120, 129, 130, 1200, 1299, 214748364,
                                2147483640, 2147483647, -1, -12, -120, -129, -2147483647, -2147483648LL};
    for (qint64 k : keys)
        executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD) VALUES (?, 'X')"), {int(k)});
    TBuscaCadProd busca(*b.dm);
    TModeloBuscaCadProd m(*b.dm);
    const char* const prefixos[] = {"",  "1", "12",  "2",   "21474836", "2147483647", "2147483648", "0", "05",
                                    "-", "-1", "-12", "-21474836", "-0", "9", "1_", "%4", "-%", "12345678901"};
    for (const char* p : prefixos) {
        SCOPED_TRACE(p);
        busca.Pesquisa({s(p), T::CodSistema, false, true}, m);
        QList<int> obtido = chaves(m);
        std::sort(obtido.begin(), obtido.end());
        QSqlQuery q(b.dm->DBAUTO());
        ASSERT_TRUE(q.prepare(s("SELECT CM_COD_EST FROM TAB_CAD_PROD WHERE CAST(CM_COD_EST AS VARCHAR(11)) LIKE ? "
                                "ORDER BY CM_COD_EST")));
        q.addBindValue(s(p) + s("%"));
        ASSERT_TRUE(q.exec());
        QList<int> esperado;
        while (q.next())
            esperado << q.value(0).toInt();
        EXPECT_EQ(obtido, esperado);
    }
}

TEST(BuscaCadProd, NadaEncontradoAvisaPeloTipo)
{
    TTesteBanco b;
    catalogo(b);
    TBuscaCadProd busca(*b.dm);
    TModeloBuscaCadProd m(*b.dm);
    for (int tipo = T::CodigosDescricao; tipo <= T::CodSistema; ++tipo) {
        b.msg.ditas.clear();
        EXPECT_EQ(busca.Pesquisa({s("QQQ"), tipo, true, true}, m), T::TResultado::Nenhum);
        if (tipo == T::CodigosDescricao) {
            EXPECT_TRUE(b.msg.ditas.isEmpty());
        } else {
            ASSERT_EQ(b.msg.ditas.size(), 1) << tipo;
            EXPECT_EQ(b.msg.ditas[0].titulo, s("Aviso"));
            EXPECT_EQ(b.msg.ditas[0].texto, T::MensagemNaoEncontrado(tipo));
        }
    }
    EXPECT_EQ(T::MensagemNaoEncontrado(T::CodFabricante), s("O código do fabricante não foi encontrado."));
}

// ---- the panel --------------------------------------------------------------------------------

class Painel : public ::testing::Test {
protected:
    TTesteBanco b;
    void SetUp() override { catalogo(b); }
};

TEST_F(Painel, UmResultadoAbreOProduto)
{
    TPainelBuscaCadProd painel(*b.dm);
    painel.show();
    int verificacoes = 0;
    painel.VerificaSalvar = [&] {
        ++verificacoes;
        return true;
    };
    QSignalSpy abre(&painel, &TPainelBuscaCadProd::AbreProduto);
    auto* edt = painel.findChild<QLineEdit*>(s("edtpesq"));
    auto* cmb = painel.findChild<QComboBox*>(s("CmbPesq"));
    auto* comeca = painel.findChild<QRadioButton*>(s("RadComeca"));
    ASSERT_TRUE(edt && cmb && comeca);
    cmb->setCurrentIndex(T::CodBarras);
    comeca->click();
    QTest::keyClicks(edt, s("7891"));
    EXPECT_EQ(verificacoes, 4); // each key typed settles the register's changes
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_EQ(verificacoes, 5);
    ASSERT_EQ(abre.count(), 1);
    EXPECT_EQ(abre[0][0].toInt(), 12);
    EXPECT_EQ(painel.Modelo()->rowCount(), 1);

    // Refused pending changes: no search.
    painel.VerificaSalvar = [] { return false; };
    QTest::keyClick(edt, Qt::Key_Return);
    EXPECT_EQ(abre.count(), 1);
}

TEST_F(Painel, NenhumMostraAvisoDoTipoEVariosFocaGrade)
{
    TPainelBuscaCadProd painel(*b.dm);
    painel.show();
    QSignalSpy abre(&painel, &TPainelBuscaCadProd::AbreProduto);
    auto* edt = painel.findChild<QLineEdit*>(s("edtpesq"));
    auto* cmb = painel.findChild<QComboBox*>(s("CmbPesq"));
    auto* btn = painel.findChild<QPushButton*>(s("BitBtn2"));
    auto* grade = painel.findChild<QTableView*>(s("DBGrid1"));
    ASSERT_TRUE(edt && cmb && btn && grade);
    int cfop = 0;
    painel.VerificaCfop = [&] {
        ++cfop;
        return true;
    };
    cmb->setCurrentIndex(T::CodLoja);
    edt->setText(s("NAOEXISTE"));
    btn->click();
    EXPECT_EQ(cfop, 1);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O código da loja não foi encontrado.")});
    EXPECT_EQ(abre.count(), 0);

    // The empty edit with "Tem" lists every active product.
    edt->clear();
    cmb->setCurrentIndex(T::CodigosDescricao);
    painel.findChild<QRadioButton*>(s("RadTem"))->click();
    painel.Pesquisa();
    EXPECT_EQ(painel.Modelo()->rowCount(), 5);
    EXPECT_EQ(abre.count(), 0);
    // Inactive ones only when asked.
    painel.findChild<QCheckBox*>(s("ChkInativos"))->setChecked(true);
    painel.Pesquisa();
    EXPECT_EQ(painel.Modelo()->rowCount(), 6);

    // A key typed in the grid opens the current row's product.
    grade->setCurrentIndex(painel.Modelo()->index(2, 0));
    QTest::keyClick(grade, Qt::Key_A);
    ASSERT_EQ(abre.count(), 1);
    EXPECT_EQ(abre[0][0].toInt(), painel.Modelo()->CodEst(2));
}

TEST_F(Painel, CliquesNaGradeAbremALinha)
{
    TPainelBuscaCadProd painel(*b.dm);
    painel.resize(900, 500);
    painel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&painel));
    int verificacoes = 0;
    painel.VerificaSalvar = [&] {
        ++verificacoes;
        return true;
    };
    QSignalSpy abre(&painel, &TPainelBuscaCadProd::AbreProduto);
    auto* edt = painel.findChild<QLineEdit*>(s("edtpesq"));
    auto* grade = painel.findChild<QTableView*>(s("DBGrid1"));
    edt->setText(s("FILTRO"));
    painel.findChild<QRadioButton*>(s("RadComeca"))->click();
    EXPECT_EQ(edt->selectedText(), s("FILTRO"));
    painel.Pesquisa();
    ASSERT_EQ(painel.Modelo()->rowCount(), 2);
    EXPECT_EQ(abre.count(), 0);

    // A click moves to the row and opens its product, the focus staying in the grid.
    const QRect r = grade->visualRect(painel.Modelo()->index(1, TModeloBuscaCadProd::ColDesProd));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
    ASSERT_EQ(abre.count(), 1);
    EXPECT_EQ(abre.last()[0].toInt(), 120);
    EXPECT_EQ(verificacoes, 0);

    // A double click settles the register's changes first and goes back to the edit.
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, r.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(verificacoes, 1);
    EXPECT_EQ(abre.last()[0].toInt(), 120);
    EXPECT_EQ(edt->selectedText(), s("FILTRO"));
}

TEST_F(Painel, GradeGuardadaERestaurada)
{
    const QString arquivo = TPainelBuscaCadProd::ArquivoGrade();
    {
        TPainelBuscaCadProd painel(*b.dm);
        auto* grade = painel.findChild<QTableView*>(s("DBGrid1"));
        grade->setColumnWidth(TModeloBuscaCadProd::ColDesProd, 321);
        grade->horizontalHeader()->moveSection(grade->horizontalHeader()->visualIndex(TModeloBuscaCadProd::ColDesProd), 0);
        painel.Pesquisa(); // a search keeps what the user arranged
        EXPECT_EQ(grade->columnWidth(TModeloBuscaCadProd::ColDesProd), 321);
        EXPECT_EQ(grade->horizontalHeader()->visualIndex(TModeloBuscaCadProd::ColDesProd), 0);
    }
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_TRUE(arquivo.startsWith(Instalacao::Pasta() + s("/GRIDS/")));
    {
        QSettings ini(arquivo, QSettings::IniFormat);
        EXPECT_EQ(ini.value(s("CADPROD/Largura_CM_DES_PROD")).toInt(), 321);
    }
    {
        TPainelBuscaCadProd painel(*b.dm);
        auto* grade = painel.findChild<QTableView*>(s("DBGrid1"));
        EXPECT_EQ(grade->columnWidth(TModeloBuscaCadProd::ColDesProd), 321);
        EXPECT_EQ(grade->horizontalHeader()->visualIndex(TModeloBuscaCadProd::ColDesProd), 0);
        EXPECT_TRUE(grade->isColumnHidden(TModeloBuscaCadProd::ColCodEst));

        QSignalSpy restaura(&painel, &TPainelBuscaCadProd::RestaurarGrade);
        auto* acao = painel.findChild<QAction*>(s("RestaurarPadrao"));
        ASSERT_TRUE(acao);
        EXPECT_EQ(acao->text(), s("Restaurar padrao da grade"));
        b.msg.respostas = {false};
        acao->trigger();
        EXPECT_EQ(restaura.count(), 0);
        EXPECT_TRUE(QFileInfo::exists(arquivo));
        b.msg.respostas = {true};
        acao->trigger();
        EXPECT_EQ(restaura.count(), 1);
        EXPECT_FALSE(QFileInfo::exists(arquivo));
        EXPECT_EQ(b.msg.ditas.last().texto, s("Essa janela será fechada. Deseja continuar?"));
        EXPECT_EQ(b.msg.ditas.last().titulo, s("Pergunta"));
    }
    // Closing after the restore writes nothing back: the next opening has the designed grid.
    EXPECT_FALSE(QFileInfo::exists(arquivo));
    TPainelBuscaCadProd painel(*b.dm);
    auto* grade = painel.findChild<QTableView*>(s("DBGrid1"));
    EXPECT_EQ(grade->horizontalHeader()->visualIndex(TModeloBuscaCadProd::ColDesProd), TModeloBuscaCadProd::ColDesProd);
}

} // namespace
