// The general product finder: its statements for each search kind and filter against a small
// catalogue (the same rows whether the "contains" search goes through the suffix table or the
// plain LIKE), the suffix table kept by the product table's triggers, the pick and the pick-list
// text in list, select, budget and purchase modes, the purchase value prompt, and the similar,
// complementary and equivalent lists.
#include "products/FrmPesqProdGeral.h"
#include "pickers/FrmValCmp.h"
#include "products/PesqProdGeral.h"
#include "database/FbApi.h"
#include "database/SchemaRunner.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <QGroupBox>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The codes of the model's rows, in their order (every row fetched).
QList<int> codigos(TModeloProdutos& m)
{
    while (m.canFetchMore())
        m.fetchMore();
    QList<int> r;
    for (int i = 0; i < m.rowCount(); ++i)
        r << m.Campo(i, s("CM_COD_EST")).toInt();
    return r;
}

class PesqProdGeral : public ::testing::Test {
protected:
    TTesteBanco b;
    TPesqProdGeral p{*b.dm};
    TModeloProdutos m;

    // cod, description, shop code, manufacturer's code, maker's code, barcode, status, destination,
    // sale, purchase, available, manufacturer
    void produto(int cod, const char* des, const char* aut, const char* fab, const char* org, const char* bar,
                 const char* sta, const char* dest, double venda, double compra = 0, double disp = 5, int codFab = 0)
    {
        QSqlQuery q(b.dm->DBAUTO());
        ASSERT_TRUE(q.prepare(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_AUT, CM_COD_FOR, CM_COD_ORG, CM_COD_BAR, "
                                "CM_STA_TUS, CM_DESTINACAO, CM_VAL_VND, CM_VAL_CMP, CM_QTD_DSP, CM_COD_FAB, CM_COD_AUT_LMP, "
                                "CM_COD_FOR_LMP, CM_UNI_DAD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'UN')")));
        auto texto = [](const char* t) { return t ? QVariant(s(t)) : QVariant(QMetaType(QMetaType::QString)); };
        q.addBindValue(cod);
        q.addBindValue(texto(des));
        q.addBindValue(texto(aut));
        q.addBindValue(texto(fab));
        q.addBindValue(texto(org));
        q.addBindValue(texto(bar));
        q.addBindValue(texto(sta));
        q.addBindValue(texto(dest));
        q.addBindValue(venda);
        q.addBindValue(compra);
        q.addBindValue(disp);
        q.addBindValue(codFab > 0 ? QVariant(codFab) : QVariant(QMetaType(QMetaType::Int)));
        // The cleaned codes as the register writes them: without punctuation.
        q.addBindValue(aut ? QVariant(s(aut).remove(QLatin1Char('-'))) : QVariant(QMetaType(QMetaType::QString)));
        q.addBindValue(fab ? QVariant(s(fab).remove(QLatin1Char('-'))) : QVariant(QMetaType(QMetaType::QString)));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (1, 'MANN')"));
        b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (2, 'BOSCH')"));
        b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (1, 'FILTROS')"));
        b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (1, 'OLEO', 1)"));
        b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (2, 'AR', 1)"));
        produto(1, "FILTRO DE OLEO", "A-100", "W-712", "GM-55", "7890001", "AT", "VENDA", 30, 12.5, 4, 1);
        produto(2, "OLEO FILTRADO", "B-200", "X1", nullptr, nullptr, "", "VENDA", 0, 8);
        produto(3, "PASTILHA DE FREIO", "FILT-22", "PF-9", nullptr, nullptr, nullptr, "VENDA", 80, 40, 0, 2);
        produto(4, "CORREIA DENTADA", "C-1", nullptr, nullptr, "FILT999", "IN", "VENDA", 50);
        produto(5, "FILTRO DE AR", "D-1", nullptr, nullptr, nullptr, "IN", "VENDA", 20, 0, 5, 1);
        produto(6, "VELA DE IGNICAO", "E-1", "BCDEFGHIJKLM", "VW-9", nullptr, "AT", "INSUMO", 15);
        produto(7, "LAMPADA H4", "F-1", nullptr, nullptr, "7891234", "AT", "VENDA", 9, 0, -1);
        b.Sql(s("UPDATE TAB_CAD_PROD SET CM_COD_GRP = 1, CM_COD_SUB = 1 WHERE CM_COD_EST = 1"));
        b.Sql(s("UPDATE TAB_CAD_PROD SET CM_COD_GRP = 1, CM_COD_SUB = 2 WHERE CM_COD_EST = 5"));
    }
};

struct TCaso {
    const char* nome;
    const char* texto;
    TPesqProdGeral::TModoTexto modo;
    bool bInativos;
    QList<int> esperados; // in description order
};

// Each search, through the suffix table and through the plain LIKE: the same rows, those the
// Part's LIKE tests give.
TEST_F(PesqProdGeral, TextoPorTipoDePesquisa)
{
    using M = TPesqProdGeral::TModoTexto;
    const TCaso casos[] = {
        {"inicia: descrição e código de loja, não o meio", "FILT", M::IniciaCom, false, {1, 3}},
        {"tem: também no meio da descrição", "FILT", M::Tem, false, {1, 2, 3}},
        {"inicia com inativos: o só-código-de-barras inativo fica fora", "FILT", M::IniciaCom, true, {5, 1, 3}},
        {"tem com inativos", "FILT", M::Tem, true, {5, 1, 2, 3}},
        {"tem: dentro de uma palavra", "LTRAD", M::Tem, false, {2}},
        {"tem: duas palavras", "DE OLEO", M::Tem, false, {1}},
        {"tem: o _ do usuário casa o espaço", "OLEO_F", M::Tem, false, {2}},
        {"inicia: o % do usuário", "F%O", M::IniciaCom, false, {1}},
        {"inicia: % no começo vira contém", "%DENT", M::IniciaCom, true, {4}},
        {"código de montadora", "GM-5", M::IniciaCom, false, {1}},
        {"código de fabricante", "W-71", M::IniciaCom, false, {1}},
        {"código de loja limpo", "A100", M::IniciaCom, false, {1}},
        {"código de barras", "7891", M::IniciaCom, false, {7}},
        {"código de barras contido", "91234", M::Tem, false, {7}},
        {"código mais longo que o sufixo guardado", "CDEFGHIJKLM", M::Tem, false, {6}},
        {"nada", "ZZZ", M::Tem, false, {}},
        {"texto com asterisco buscado como digitado", "2*FILTRO", M::IniciaCom, false, {}},
        {"texto mais longo que as colunas", nullptr, M::Tem, false, {}},
    };
    for (const TCaso& c : casos) {
        for (int iDensa : {1000000, -1}) {
            SCOPED_TRACE(std::string(c.nome) + (iDensa < 0 ? " (LIKE)" : " (sufixos)"));
            p.iDensa = iDensa;
            TPesqProdGeral::TFiltro f;
            f.sTexto = c.texto ? s(c.texto) : QString(1500, QLatin1Char('A'));
            f.modo = c.modo;
            f.bInativos = c.bInativos;
            p.Filtra(f, m);
            EXPECT_EQ(codigos(m), c.esperados);
        }
    }
    // The suffix table is used only where no fixed start exists.
    p.iDensa = 1000000;
    TPesqProdGeral::TFiltro f;
    f.sTexto = s("LTRAD");
    f.modo = M::Tem;
    p.Filtra(f, m);
    EXPECT_TRUE(p.bUsouSufixos);
    f.modo = M::IniciaCom;
    p.Filtra(f, m);
    EXPECT_FALSE(p.bUsouSufixos);
}

TEST_F(PesqProdGeral, FiltrosDeCadastroDestinoValorFornecedorEOrdem)
{
    // A blank text lists the active products by description (an empty status counts as active).
    TPesqProdGeral::TFiltro f;
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{1, 7, 2, 3, 6}));
    f.bInativos = true;
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{4, 5, 1, 7, 2, 3, 6}));
    f.bInativos = false;

    p.bFiltraDestinacao = true;
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{1, 7, 2, 3}));
    p.bFiltraDestinacao = false;

    // Products without a sale price are hidden, unless the settings allow zero-priced ones.
    p.bFiltraValor = true;
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{1, 7, 3, 6}));
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_PESQ_PROD_ZERO = 'S'"));
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{1, 7, 2, 3, 6}));
    p.bFiltraValor = false;

    f.sFabricante = s("MANN");
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{1}));
    // A manufacturer that names none goes back to TODOS and filters nothing.
    f.sFabricante = s("NINGUEM");
    p.Filtra(f, m);
    EXPECT_EQ(f.sFabricante, s("TODOS"));
    EXPECT_EQ(codigos(m).size(), 5);

    f.bInativos = true;
    f.sGrupo = s("FILTROS");
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{5, 1}));
    f.sSubgrupo = s("AR");
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{5}));
    // A group that names none adds no condition.
    f.sGrupo = s("NADA");
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m).size(), 7);
    f.sGrupo = TPesqProdGeral::kTodos;
    f.sSubgrupo = TPesqProdGeral::kTodos;
    f.bInativos = false;

    // Supplier: the products with its codes, each once.
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (1, 3, 9, 'X')"));
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (2, 3, 9, 'Y')"));
    b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (3, 1, 8, 'Z')"));
    f.iCodFornec = 9;
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{3}));
    f.iCodFornec = 0;

    f.ordem = TPesqProdGeral::TOrdem::ValorVenda;
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{2, 7, 6, 1, 3}));
}

TEST_F(PesqProdGeral, LocalizacaoPelaConfiguracao)
{
    b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (1, 'PRATELEIRA A')"));
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_COD_LOC = 1, CM_LOC_EST = 'CAIXA 3' WHERE CM_COD_EST = 1"));
    TPesqProdGeral::TFiltro f;
    f.sTexto = s("FILTRO DE O");
    p.Filtra(f, m);
    EXPECT_EQ(m.Campo(0, s("LOCAL")).toString(), s("CAIXA 3"));
    if (!b.dm->TemCampo(s("CM_TIP_LOCAL"), s("TAB_CON_FIG"))) // the product register's setting
        b.Sql(s("ALTER TABLE TAB_CON_FIG ADD CM_TIP_LOCAL VARCHAR(2)"));
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_TIP_LOCAL = 'AT'"));
    p.Filtra(f, m);
    EXPECT_EQ(m.Campo(0, s("LOCAL")).toString(), s("PRATELEIRA A"));
    f.sTexto = s("LAMPADA");
    p.Filtra(f, m);
    EXPECT_EQ(m.Campo(0, s("LOCAL")).toString(), s("Sem registro de localização"));
}

// A supplier's list starts from its own code rows when they are few (the other candidates'
// narrow sort then reads the rows by key), else the plain statement probes each product: the
// same rows in the same order, with every other filter, a text, a product with two codes of the
// supplier, a code row of a product gone and another order.
TEST_F(PesqProdGeral, FornecedorPelasSuasLinhasOuPeloTodo)
{
    int k = 0;
    for (auto [est, forn] : {std::pair{3, 9}, {3, 9}, {1, 9}, {5, 9}, {2, 9}, {7, 9}, {99, 9}, {6, 8}}) {
        b.Sql(s("INSERT INTO TAB_FOR_NEC_PROD (CM_COD_FOR_PROD, CM_COD_EST, CM_COD_FOR, CM_COD_PROD) VALUES (%1, %2, %3, 'C%1')")
                  .arg(++k)
                  .arg(est)
                  .arg(forn));
    }
    using M = TPesqProdGeral::TModoTexto;
    struct TCasoFornec {
        const char* nome;
        const char* texto;
        M modo;
        bool bInativos;
        TPesqProdGeral::TOrdem ordem;
        QList<int> esperados;
    };
    using O = TPesqProdGeral::TOrdem;
    const TCasoFornec casos[] = {
        {"sem texto", "", M::IniciaCom, false, O::Descricao, {1, 7, 2, 3}},
        {"com inativos", "", M::IniciaCom, true, O::Descricao, {5, 1, 7, 2, 3}},
        {"inicia com", "FILT", M::IniciaCom, false, O::Descricao, {1, 3}},
        {"tem, também com sufixos", "FILT", M::Tem, true, O::Descricao, {5, 1, 2, 3}},
        {"outra ordem", "", M::IniciaCom, false, O::ValorVenda, {2, 7, 1, 3}},
    };
    for (const TCasoFornec& c : casos) {
        for (int iDensa : {1000000, -1}) {
            SCOPED_TRACE(std::string(c.nome) + (iDensa < 0 ? " (todos)" : " (do fornecedor)"));
            p.iDensa = iDensa;
            TPesqProdGeral::TFiltro f;
            f.sTexto = s(c.texto);
            f.modo = c.modo;
            f.bInativos = c.bInativos;
            f.ordem = c.ordem;
            f.iCodFornec = 9;
            p.Filtra(f, m);
            EXPECT_EQ(codigos(m), c.esperados);
            // ("FILT" has fewer suffix rows than the supplier has codes: the suffixes start it.)
            EXPECT_EQ(p.bUsouFornecedor || p.bUsouSufixos, iDensa > 0);
        }
    }
    // The destination and price filters hold on that path too.
    p.iDensa = 1000000;
    p.bFiltraDestinacao = true;
    p.bFiltraValor = true;
    TPesqProdGeral::TFiltro f;
    f.iCodFornec = 9;
    p.Filtra(f, m);
    EXPECT_TRUE(p.bUsouFornecedor);
    EXPECT_EQ(codigos(m), (QList<int>{1, 7, 3}));
    // A supplier with no codes lists nothing.
    f.iCodFornec = 7;
    p.Filtra(f, m);
    EXPECT_EQ(codigos(m), QList<int>{});
}

// ---- the suffix table ---------------------------------------------------------------------------

class SufixosProduto : public PesqProdGeral {
protected:
    QSet<QString> sufixos(int cod)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT CM_SUF FROM TAB_PROD_SUF WHERE CM_COD_EST = %1").arg(cod));
        QSet<QString> r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    QList<int> tem(const char* texto)
    {
        p.iDensa = 1000000;
        TPesqProdGeral::TFiltro f;
        f.sTexto = s(texto);
        f.modo = TPesqProdGeral::TModoTexto::Tem;
        f.bInativos = true;
        p.Filtra(f, m);
        return codigos(m);
    }
};

TEST_F(SufixosProduto, MantidosPorInclusaoAlteracaoEExclusao)
{
    produto(20, "JUNTA TAMPA", "AB", nullptr, nullptr, nullptr, "AT", "VENDA", 1);
    // Every suffix of three or more of each word, cut to ten; the two-character code has none.
    EXPECT_EQ(sufixos(20), (QSet<QString>{s("JUNTA"), s("UNTA"), s("NTA"), s("TAMPA"), s("AMPA"), s("MPA")}));
    EXPECT_EQ(tem("UNT"), (QList<int>{20}));

    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_DES_PROD = 'RETENTOR', CM_COD_FOR = 'ABCDEFGHIJKLMNOP' WHERE CM_COD_EST = 20"));
    EXPECT_TRUE(sufixos(20).contains(s("RETENTOR")));
    EXPECT_TRUE(sufixos(20).contains(s("ABCDEFGHIJ")));
    EXPECT_TRUE(sufixos(20).contains(s("NOP")));
    EXPECT_FALSE(sufixos(20).contains(s("JUNTA")));
    EXPECT_EQ(tem("UNT"), QList<int>{});
    EXPECT_EQ(tem("TENT"), (QList<int>{20}));
    EXPECT_EQ(tem("GHIJKLMNOP"), (QList<int>{20}));

    // A stock move leaves the suffixes alone; a new key moves them.
    const QSet<QString> antes = sufixos(20);
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_EST = 9 WHERE CM_COD_EST = 20"));
    EXPECT_EQ(sufixos(20), antes);
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_COD_EST = 21 WHERE CM_COD_EST = 20"));
    EXPECT_TRUE(sufixos(20).isEmpty());
    EXPECT_EQ(sufixos(21), antes);

    b.Sql(s("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = 21"));
    EXPECT_TRUE(sufixos(21).isEmpty());
    EXPECT_EQ(tem("TENT"), QList<int>{});
    // A suffix shared by two columns of one product stays while one still has it.
    produto(22, "ABCX", "ABCX", nullptr, nullptr, nullptr, "AT", "VENDA", 1);
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_DES_PROD = 'OUTRO' WHERE CM_COD_EST = 22"));
    EXPECT_TRUE(sufixos(22).contains(s("ABCX")));
}

// The rewrite of the suffix table in its key's order (run here again on a filled table, under
// numbers past the database's own): the same rows, the waiting table gone, the search served.
// (Where the rows land shows on a large table only: a small one refills its own free room.)
TEST_F(SufixosProduto, ReescritosNaOrdemDaChave)
{
    produto(20, "JUNTA TAMPA", "AB", nullptr, nullptr, nullptr, "AT", "VENDA", 1);
    produto(21, "TAMPA DE VALVULA", "ZZ-9", nullptr, nullptr, nullptr, "AT", "VENDA", 1);
    auto linhas = [&](const char* ordem) {
        QSqlQuery q(b.dm->DBAUTO());
        q.exec(s("SELECT CM_SUF, CM_COD_EST FROM TAB_PROD_SUF ORDER BY %1").arg(s(ordem)));
        QStringList r;
        while (q.next())
            r << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
        return r;
    };
    const QStringList antes = linhas("CM_SUF, CM_COD_EST");
    ASSERT_FALSE(antes.isEmpty());
    QList<TScript> scripts;
    for (const TScript& sc : TSchemaRunner::ScriptsCompilados(s("main"))) {
        if (sc.numero >= 373 && sc.numero <= 375)
            scripts << TScript{sc.numero + 100000, sc.nome, sc.texto};
    }
    ASSERT_EQ(scripts.size(), 3);
    TSchemaRunner runner(b.dm->DBAUTO(), scripts);
    const TResultadoScripts r = runner.ExecutaPendentes();
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.executados, 3);
    EXPECT_EQ(linhas("CM_SUF, CM_COD_EST"), antes);
    EXPECT_FALSE(b.dm->TemTabela(s("TAB_PROD_SUF_ORDEM")));
    EXPECT_EQ(tem("VALV"), (QList<int>{21}));
}

// The equivalents list through the codes' suffix table: for every text, in both modes, the rows
// (and their order) of the plain LIKE over every code, as the list was read before; the table kept
// by inclusion, change and deletion of a code; and the data script filling it for the codes
// registered before it, run here again under a number past the database's own.
class SufixosEquivalentes : public PesqProdGeral {
protected:
    int k = 0;
    void eqv(int est, const char* codigo)
    {
        b.Sql(s("INSERT INTO TAB_COD_EQV_PROD (CM_COD_CTR_EQV, CM_COD_EST, CM_COD_EQV) VALUES (%1, %2, '%3')")
                  .arg(++k)
                  .arg(est)
                  .arg(s(codigo)));
    }
    // "código/produto" of each row of the list.
    QStringList lista(TModeloProdutos& modelo)
    {
        while (modelo.canFetchMore())
            modelo.fetchMore();
        QStringList r;
        for (int i = 0; i < modelo.rowCount(); ++i)
            r << modelo.Campo(i, s("CM_COD_EQV")).toString() + QLatin1Char('/') + modelo.Campo(i, s("CM_COD_EST")).toString();
        return r;
    }
    // The list as every code was read before: the plain LIKE (a fixed start with STARTING WITH).
    QStringList comoAntes(const QString& padrao)
    {
        QSqlQuery q(b.dm->DBAUTO());
        EXPECT_TRUE(q.prepare(s("SELECT E.CM_COD_EQV, A.CM_COD_EST FROM TAB_COD_EQV_PROD E LEFT JOIN TAB_CAD_PROD A ON "
                                "A.CM_COD_EST = E.CM_COD_EST WHERE A.CM_COD_EST IS NOT NULL AND E.CM_COD_EQV LIKE ? "
                                "ORDER BY A.CM_DES_PROD")));
        q.addBindValue(padrao);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        QStringList r;
        while (q.next())
            r << q.value(0).toString() + QLatin1Char('/') + q.value(1).toString();
        return r;
    }
    QStringList procura(const QString& texto, TPesqProdGeral::TModoTexto modo)
    {
        p.bEntraNF = true; // every destination
        TPesqProdGeral::TFiltro f;
        f.sTexto = texto;
        f.modo = modo;
        f.bInativos = true;
        p.FiltraEquivalentes(f, m);
        return lista(m);
    }
    // No text below finds two codes of one product, so the order by description is the whole order.
    void codigosDeTeste()
    {
        eqv(1, "HU 719/7X");
        eqv(1, "W712-80");
        eqv(2, "OC 90 W712");
        eqv(3, "PSA-1609 4253");
        eqv(5, "C 25 114/1");
        eqv(6, "abc-Minusc");
        eqv(7, "XW7128 0XW712");
        eqv(4, "1234567890123 W71");
    }
};

TEST_F(SufixosEquivalentes, AsLinhasDoLikeEmCadaModo)
{
    codigosDeTeste();
    using M = TPesqProdGeral::TModoTexto;
    const struct {
        const char* texto;
        M modo;
        bool sufixos; // whether the suffix table gives the candidates
    } casos[] = {
        {"W712", M::Tem, true},           // at a word's start, inside one, twice in a code
        {"712", M::Tem, true},
        {"719/7", M::Tem, true},
        {"OC 90 W712", M::Tem, true},     // words: the longest run
        {"90 W7", M::Tem, false},         // runs under three: the plain LIKE
        {"4567890123", M::Tem, true},     // ten characters
        {"34567890123 W", M::Tem, true},  // a run past ten, cut
        {"W71_-80", M::Tem, true},        // the user's wildcard
        {"W7_2", M::Tem, false},
        {"%09 42", M::IniciaCom, false},
        {"%1609", M::IniciaCom, true},    // no fixed start in "Inicia com"
        {"MINUSC", M::Tem, true},         // case counts, as in the LIKE
        {"Minusc", M::Tem, true},
        {"W71", M::IniciaCom, false},     // a fixed start walks the codes' index
        {"HU", M::IniciaCom, false},
        {"NADA", M::Tem, true},
        {"12", M::Tem, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = s(c.texto);
        const QString padrao = c.modo == M::Tem ? s("%") + texto + s("%") : texto + s("%");
        EXPECT_EQ(procura(texto, c.modo), comoAntes(padrao));
        EXPECT_EQ(p.bEquivalentesPorSufixos, c.sufixos);
    }
    // Not vacuous: the common cases find rows.
    EXPECT_EQ(procura(s("W712"), M::Tem).size(), 3);
    EXPECT_EQ(procura(s("W71"), M::IniciaCom).size(), 1);
}

TEST_F(SufixosEquivalentes, MantidosPorInclusaoAlteracaoExclusaoEPeloScript)
{
    using M = TPesqProdGeral::TModoTexto;
    eqv(1, "AB-77123 77123");
    EXPECT_EQ(procura(s("7712"), M::Tem), (QStringList{s("AB-77123 77123/1")}));
    b.Sql(s("UPDATE TAB_COD_EQV_PROD SET CM_COD_EQV = 'ZZ-4455' WHERE CM_COD_CTR_EQV = 1"));
    EXPECT_EQ(procura(s("7712"), M::Tem), QStringList{});
    EXPECT_EQ(procura(s("445"), M::Tem), (QStringList{s("ZZ-4455/1")}));
    // A product moved to another code row's product keeps its suffixes; a new key moves them.
    b.Sql(s("UPDATE TAB_COD_EQV_PROD SET CM_COD_EST = 2 WHERE CM_COD_CTR_EQV = 1"));
    EXPECT_EQ(procura(s("445"), M::Tem), (QStringList{s("ZZ-4455/2")}));
    b.Sql(s("UPDATE TAB_COD_EQV_PROD SET CM_COD_CTR_EQV = 50 WHERE CM_COD_CTR_EQV = 1"));
    EXPECT_EQ(procura(s("445"), M::Tem), (QStringList{s("ZZ-4455/2")}));
    b.Sql(s("DELETE FROM TAB_COD_EQV_PROD WHERE CM_COD_CTR_EQV = 50"));
    EXPECT_EQ(procura(s("445"), M::Tem), QStringList{});
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT COUNT(*) FROM TAB_PROD_EQV_SUF")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);

    // Codes written while the trigger was not there: the data script gives them their suffixes.
    b.Sql(s("ALTER TRIGGER TAB_COD_EQV_PROD_SUF_AIUD INACTIVE"));
    codigosDeTeste();
    b.Sql(s("ALTER TRIGGER TAB_COD_EQV_PROD_SUF_AIUD ACTIVE"));
    EXPECT_EQ(procura(s("W712"), M::Tem), QStringList{});
    QList<TScript> scripts;
    for (const TScript& sc : TSchemaRunner::ScriptsCompilados(s("main"))) {
        if (sc.numero == 378)
            scripts << TScript{sc.numero + 100000, sc.nome, QString(sc.texto).replace(s("INSERT INTO TAB_TABS_BD"), s("-- "))};
    }
    ASSERT_EQ(scripts.size(), 1);
    TSchemaRunner runner(b.dm->DBAUTO(), scripts);
    const TResultadoScripts r = runner.ExecutaPendentes();
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(procura(s("W712"), M::Tem), comoAntes(s("%W712%")));
    EXPECT_EQ(procura(s("W712"), M::Tem).size(), 3);
}

// The settings the lists read are read again once the settings row changed, also by another
// station (a connection of its own), and not on a search after which nothing changed.
TEST_F(PesqProdGeral, ConfiguracaoRelidaQuandoMuda)
{
    b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (1, 'PRATELEIRA A')"));
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_COD_LOC = 1, CM_LOC_EST = 'CAIXA 3' WHERE CM_COD_EST = 1"));
    if (!b.dm->TemCampo(s("CM_TIP_LOCAL"), s("TAB_CON_FIG")))
        b.Sql(s("ALTER TABLE TAB_CON_FIG ADD CM_TIP_LOCAL VARCHAR(2)"));
    TPesqProdGeral::TFiltro f;
    f.sTexto = s("FILTRO DE O");
    p.Filtra(f, m);
    EXPECT_EQ(m.Campo(0, s("LOCAL")).toString(), s("CAIXA 3"));
    {
        QSqlDatabase db = b.dm->DBAUTO();
        fb::TTransacaoPropria outra(db.databaseName(), {db.userName(), db.password()}, 5);
        ASSERT_TRUE(outra.Executa(s("UPDATE TAB_CON_FIG SET CM_TIP_LOCAL = 'AT'")));
        // Not committed yet: nothing to read again.
        p.Filtra(f, m);
        EXPECT_EQ(m.Campo(0, s("LOCAL")).toString(), s("CAIXA 3"));
        outra.Confirma();
    }
    p.Filtra(f, m);
    EXPECT_EQ(m.Campo(0, s("LOCAL")).toString(), s("PRATELEIRA A"));
    // The shared snapshot is not read again while the row stays as it was.
    b.dm->QryCfgGer.Limpa();
    p.Filtra(f, m);
    EXPECT_TRUE(b.dm->QryCfgGer.Texto(s("CM_TIP_LOCAL")).isEmpty());
    EXPECT_EQ(m.Campo(0, s("LOCAL")).toString(), s("PRATELEIRA A"));
}

TEST(PesqProdGeralTrecho, MaisLongoEntreCuringasEEspacos)
{
    EXPECT_EQ(TPesqProdGeral::TrechoSufixo(s("%DE OLEO%")), s("OLEO"));
    EXPECT_EQ(TPesqProdGeral::TrechoSufixo(s("%AB_CDEF%")), s("CDEF"));
    EXPECT_EQ(TPesqProdGeral::TrechoSufixo(s("%AB%")), QString());
    EXPECT_EQ(TPesqProdGeral::TrechoSufixo(s("%ABCDEFGHIJKLMN%")), s("ABCDEFGHIJ"));
    EXPECT_EQ(TPesqProdGeral::TrechoSufixo(s("%Ω123%")), QString());
}

// ---- the pick -----------------------------------------------------------------------------------

class EscolhaProduto : public PesqProdGeral {
protected:
    TPesqProdGeral::TProduto prod(int cod, double disp = 5, double compra = 0)
    {
        TPesqProdGeral::TProduto r;
        r.iCodEst = cod;
        r.sDescricao = s("PRODUTO %1").arg(cod);
        r.dQtdDisp = disp;
        r.dValCmp = compra;
        return r;
    }
};

using TLista = QList<TProdutoEscolhido>;

TEST_F(EscolhaProduto, ModoListaQuantidadeDoPromptOuAntesDoAsterisco)
{
    using R = TPesqProdGeral::TResultado;
    b.msg.quantidades = {s("2"), s("1,5")};
    EXPECT_EQ(p.Escolhe(prod(153), s("FILTRO")), R::Incluido);
    EXPECT_EQ(p.Escolhe(prod(153), s("FILTRO")), R::Incluido);
    EXPECT_EQ(p.Escolhidos(), (TLista{{153, s("2")}, {153, s("1,5")}}));
    // The quantity typed before "*" needs no prompt.
    const qsizetype perguntas = b.msg.ditas.size();
    EXPECT_EQ(p.Escolhe(prod(7), s("3*FILTRO")), R::Incluido);
    EXPECT_EQ(b.msg.ditas.size(), perguntas);
    const TLista tres{{153, s("2")}, {153, s("1,5")}, {7, s("3")}};
    EXPECT_EQ(p.Escolhidos(), tres);

    // Refusals and a cancelled prompt add nothing.
    struct {
        const char* texto;
        R resultado;
        const char* aviso;
    } const recusas[] = {
        {"*FILTRO", R::FocoPesquisa, "Ao usar o \"*\" você deve digitar antes uma quantidade."},
        {" *FILTRO", R::FocoPesquisa, "Ao usar o \"*\" você deve digitar antes uma quantidade."},
        {"AB*FILTRO", R::FocoPesquisa, "Quantidade inválida."},
        {"-2*FILTRO", R::FocoPesquisa, "Quantidade inválida."},
        {"FILTRO", R::Nada, nullptr}, // the script has no more quantities: cancelled
    };
    for (const auto& c : recusas) {
        SCOPED_TRACE(c.texto);
        b.msg.ditas.clear();
        EXPECT_EQ(p.Escolhe(prod(9), s(c.texto)), c.resultado);
        if (c.aviso) {
            ASSERT_EQ(b.msg.ditas.size(), 1);
            EXPECT_EQ(b.msg.ditas.first().texto, s(c.aviso));
            EXPECT_EQ(b.msg.ditas.first().titulo, s("Aviso"));
        }
    }
    EXPECT_EQ(p.Escolhidos(), tres);
    // No row: nothing at all.
    EXPECT_EQ(p.Escolhe(TPesqProdGeral::TProduto{}, s("2*X")), R::Nada);
    EXPECT_EQ(p.Escolhidos(), tres);
    EXPECT_EQ(p.Selecionado(), -1); // list mode selects nothing
}

TEST_F(EscolhaProduto, OrcamentoRecusaDisponivelNegativo)
{
    using R = TPesqProdGeral::TResultado;
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_VND_BAL_PROD_DISP = 'S'"));
    p.bOrcamento = true;
    EXPECT_EQ(p.Escolhe(prod(10, 0), s("1*X")), R::Incluido);
    EXPECT_EQ(p.Escolhe(prod(11, -1), s("1*X")), R::Recusado);
    ASSERT_FALSE(b.msg.ditas.isEmpty());
    EXPECT_EQ(b.msg.ditas.last().texto, s("A quantidade disponível em estoque do produto:\rPRODUTO 11 não é suficiente."));
    EXPECT_EQ(p.Escolhidos(), (TLista{{10, s("1")}}));
    // Outside a budget, or with the setting off, negative stock is no obstacle.
    p.bOrcamento = false;
    EXPECT_EQ(p.Escolhe(prod(11, -1), s("1*X")), R::Incluido);
    p.bOrcamento = true;
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_VND_BAL_PROD_DISP = 'N'"));
    EXPECT_EQ(p.Escolhe(prod(12, -1), s("1*X")), R::Incluido);
    EXPECT_EQ(p.Escolhidos(), (TLista{{10, s("1")}, {11, s("1")}, {12, s("1")}}));
}

TEST_F(EscolhaProduto, ModoSelecaoComDireitoDaTela20)
{
    using R = TPesqProdGeral::TResultado;
    p.bSeleciona = true;
    EXPECT_EQ(p.Escolhe(prod(42), s("")), R::Selecionado);
    EXPECT_EQ(p.Selecionado(), 42);
    EXPECT_TRUE(p.Escolhidos().isEmpty());
    // An empty grid hands back 0, which callers take as no choice.
    EXPECT_EQ(p.Escolhe(TPesqProdGeral::TProduto{}, s("")), R::Selecionado);
    EXPECT_EQ(p.Selecionado(), 0);

    b.dm->iCodLogado = 900;
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (90001, 900, 20, 1)"));
    EXPECT_EQ(p.Escolhe(prod(42), s("")), R::Recusado);
    EXPECT_EQ(p.Selecionado(), -1);
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas.first().texto, s("Usuário logado não possui permissão para acessar o cadastro de produtos."));
    EXPECT_EQ(b.msg.ditas.first().titulo, s("Informação"));
}

TEST_F(EscolhaProduto, ModoCompraComOValorDoPrompt)
{
    p.bEntraNF = true;
    double sugerido = -1;
    bool responde = true;
    p.abreValCmp = [&](double atual, TPesqProdGeral& pesq) {
        sugerido = atual;
        // Whatever the previous pick answered was cleared before asking.
        EXPECT_EQ(pesq.dValorCmp, 0.0);
        EXPECT_FALSE(pesq.bAuto);
        if (!responde)
            return false;
        pesq.dValorCmp = 12.56;
        pesq.bAuto = true;
        pesq.bMantem = true;
        return true;
    };
    EXPECT_EQ(p.Escolhe(prod(153, 5, 11.9), s("2*FILTRO")), TPesqProdGeral::TResultado::Incluido);
    EXPECT_DOUBLE_EQ(sugerido, 11.9);
    const TLista compra{{153, s("2"), TCentavos::DeCentavos(1256), true, true}};
    EXPECT_EQ(p.Escolhidos(), compra);
    responde = false;
    EXPECT_EQ(p.Escolhe(prod(154), s("2*FILTRO")), TPesqProdGeral::TResultado::Nada);
    EXPECT_EQ(p.Escolhidos(), compra);
}

// ---- the purchase value prompt ------------------------------------------------------------------

TEST(ValCmp, ValorCortadoEmDuasCasas)
{
    TMensagensRoteiro msg;
    const struct {
        const char* texto;
        bool ok;
        double valor;
    } casos[] = {{"12,567", true, 12.56}, {"12,5", true, 12.5}, {"12", true, 12}, {"-3,999", true, -3.99},
                 {" 7,1 ", true, 7.1},     {"", false, 0},      {"  ", false, 0}, {"ABC", false, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        msg.ditas.clear();
        double v = 0;
        EXPECT_EQ(TValCmp::Confirma(s(c.texto), v, msg), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.valor);
            EXPECT_TRUE(msg.ditas.isEmpty());
        } else {
            ASSERT_EQ(msg.ditas.size(), 1);
            EXPECT_EQ(msg.ditas.first().texto, s("O valor de compra deve ser preenchido."));
        }
    }
}

class FrmValCmpTeste : public ::testing::Test {
protected:
    TTesteBanco b;
};

TEST_F(FrmValCmpTeste, PontoIgnoradoEnterConfirmaCaixasLembradas)
{
    {
        TFrmValCmp f(*b.dm);
        f.bPesq = true;
        f.DefineValor(s("0,00"));
        f.show();
        f.EdtVal->clear();
        QTest::keyClicks(f.EdtVal, s("12.50"));
        EXPECT_EQ(f.EdtVal->text(), s("1250"));
        f.EdtVal->setText(s("12,567"));
        f.ChkAuto->click();
        QTest::keyClick(f.EdtVal, Qt::Key_Return);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(f.dValorCmp, 12.56);
        EXPECT_TRUE(f.bAuto);
        EXPECT_FALSE(f.bMantem);
    }
    {
        // The boxes come back as they were left; a blank value keeps the prompt open.
        TFrmValCmp f(*b.dm);
        EXPECT_TRUE(f.ChkAuto->isChecked());
        EXPECT_FALSE(f.ChkMantemVenda->isChecked());
        f.show();
        f.EdtVal->clear();
        QTest::keyClick(f.EdtVal, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(b.msg.Textos(), QStringList{s("O valor de compra deve ser preenchido.")});
        QTest::keyClick(f.EdtVal, Qt::Key_Escape);
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_EQ(f.dValorCmp, 0.0);
    }
}

// ---- the related lists --------------------------------------------------------------------------

TEST_F(PesqProdGeral, SimilaresComoGuardadosComplementaresEEquivalentes)
{
    // 1 and 3 linked both ways; 2 in 1's list only; 4 (inactive) in 1's list; a self link; 3 in
    // 2's list is not followed from 1 (not transitive).
    int k = 0;
    for (auto [pai, est] : {std::pair{1, 3}, {3, 1}, {1, 2}, {1, 4}, {1, 1}, {2, 6}}) {
        b.Sql(s("INSERT INTO TAB_CAD_SIM (CM_COD_SIM, CM_COD_PAI, CM_COD_EST) VALUES (%1, %2, %3)").arg(++k).arg(pai).arg(est));
    }
    TPesqProdGeral::TFiltro f;
    p.Similares(1, f, m);
    EXPECT_EQ(codigos(m), (QList<int>{2, 3}));
    p.Similares(3, f, m);
    EXPECT_EQ(codigos(m), (QList<int>{1}));
    p.Similares(2, f, m);
    EXPECT_EQ(codigos(m), (QList<int>{6}));
    f.bInativos = true;
    p.Similares(1, f, m);
    EXPECT_EQ(codigos(m), (QList<int>{4, 2, 3}));
    f.bInativos = false;
    p.bFiltraDestinacao = true;
    p.Similares(2, f, m);
    EXPECT_EQ(codigos(m), QList<int>{});
    p.bFiltraDestinacao = false;

    // Complementary: active, not itself; destination and price do not apply; free-text location.
    k = 0;
    for (auto [pai, est] : {std::pair{1, 3}, {1, 4}, {1, 1}, {1, 6}}) {
        b.Sql(s("INSERT INTO TAB_CAD_COMP (CM_COD_COMP, CM_COD_PAI, CM_COD_EST) VALUES (%1, %2, %3)").arg(++k).arg(pai).arg(est));
    }
    p.bFiltraDestinacao = true;
    p.bFiltraValor = true;
    p.Complementares(1, m);
    EXPECT_EQ(codigos(m), (QList<int>{3, 6}));
    EXPECT_EQ(m.Campo(0, s("LOCAL")).toString(), s("Sem registro de localização"));
    p.bFiltraDestinacao = false;
    p.bFiltraValor = false;

    // Equivalents: by the other makers' codes; only products for sale outside purchase mode.
    k = 0;
    for (auto [est, eqv] : {std::pair{2, "XEQ-1"}, {6, "XEQ-2"}, {5, "XEQ-3"}, {3, "AXEQ"}}) {
        b.Sql(s("INSERT INTO TAB_COD_EQV_PROD (CM_COD_CTR_EQV, CM_COD_EST, CM_COD_EQV) VALUES (%1, %2, '%3')").arg(++k).arg(est).arg(s(eqv)));
    }
    f.sTexto = s("XEQ");
    p.FiltraEquivalentes(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{2}));
    EXPECT_EQ(m.Campo(0, s("CM_COD_EQV")).toString(), s("XEQ-1"));
    p.bEntraNF = true;
    p.bFiltraDestinacao = true; // no bearing on the equivalents
    p.FiltraEquivalentes(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{2, 6}));
    f.bInativos = true;
    f.modo = TPesqProdGeral::TModoTexto::Tem;
    p.FiltraEquivalentes(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{5, 2, 3, 6}));
    f.sFabricante = s("MANN");
    p.FiltraEquivalentes(f, m);
    EXPECT_EQ(codigos(m), (QList<int>{5}));
    f.sTexto = s("  ");
    p.FiltraEquivalentes(f, m);
    EXPECT_EQ(codigos(m), QList<int>{});
}

// ---- the window ---------------------------------------------------------------------------------

class FrmPesqProdGeralTeste : public PesqProdGeral {
protected:
    // What the window hands its opener as it stands.
    static Janelas::TResposta resposta(const TFrmPesqProdGeral& f) { return {f.result(), f.property(Janelas::kPropriedadeEscolha)}; }
    static TLista escolhidos(const TFrmPesqProdGeral& f) { return resposta(f).Escolhidos<TProdutoEscolhido>(); }
    TFrmPesqProdGeral* abre(std::initializer_list<std::pair<const char*, QVariant>> opcoes)
    {
        auto* f = qobject_cast<TFrmPesqProdGeral*>(Janelas::Cria(s("TFrmPesqProdGeral"), *b.dm, nullptr));
        EXPECT_NE(f, nullptr);
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        for (const auto& [nome, valor] : opcoes)
            f->setProperty(nome, valor);
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
};

TEST_F(FrmPesqProdGeralTeste, ModoListaPeloEnterNaGradeEEscFecha)
{
    std::unique_ptr<TFrmPesqProdGeral> f(abre({{"sPesq", s("filtro")}, {"bFiltraDestinacao", true}}));
    EXPECT_EQ(f->windowTitle(), s("PESQUISA DE PRODUTOS <ESC PARA FECHAR> "));
    auto* grade = f->findChild<QTableView*>(s("wwDBGrid4"));
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(f->EdtPesq->text(), s("FILTRO"));
    EXPECT_EQ(codigos(f->ModeloPrincipal()), (QList<int>{1}));
    // Outside purchase mode the purchase price column is hidden.
    EXPECT_TRUE(grade->isColumnHidden(f->ModeloPrincipal().Coluna(s("CM_VAL_CMP"))));
    EXPECT_FALSE(grade->isColumnHidden(f->ModeloPrincipal().Coluna(s("CM_VAL_VND"))));

    b.msg.quantidades = {s("2")};
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(escolhidos(*f), (TLista{{1, s("2")}}));
    EXPECT_TRUE(f->isVisible());

    // "qty*text": the search runs as typed (nothing found), so the pick comes from another text.
    f->EdtPesq->setText(s("LAMP"));
    QTest::keyClick(f->EdtPesq, Qt::Key_Return);
    EXPECT_EQ(codigos(f->ModeloPrincipal()), (QList<int>{7}));
    f->EdtPesq->setText(s("3*LAMP"));
    f->GradeDblClick(grade);
    const TLista duas{{1, s("2")}, {7, s("3")}};
    EXPECT_EQ(escolhidos(*f), duas);

    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(escolhidos(*f), duas);
    EXPECT_FALSE(resposta(*f).Escolha<int>()); // no single product in list mode
}

TEST_F(FrmPesqProdGeralTeste, ModoListaFechadoPeloBotaoDaJanelaGuardaAsEscolhas)
{
    // Opened as its openers open it; the picks made stand whichever way the finder is closed.
    for (const bool bPeloBotao : {true, false}) {
        SCOPED_TRACE(bPeloBotao);
        b.msg.quantidades = {s("2")};
        QTimer::singleShot(0, [bPeloBotao] {
            auto* f = qobject_cast<TFrmPesqProdGeral*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            f->EdtPesq->setText(s("FILTRO"));
            QTest::keyClick(f->EdtPesq, Qt::Key_Return);
            f->GradeDblClick(f->wwDBGrid4);
            if (bPeloBotao)
                f->close();
            else
                f->reject();
        });
        const Janelas::TResposta r = Janelas::AbreEscolha(s("TFrmPesqProdGeral"), *b.dm, nullptr, {{"bFiltraDestinacao", true}});
        EXPECT_EQ(r.Escolhidos<TProdutoEscolhido>(), (TLista{{1, s("2")}}));
    }
    // Closed before a pick: nothing.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_TRUE(Janelas::AbreEscolha(s("TFrmPesqProdGeral"), *b.dm, nullptr).Escolhidos<TProdutoEscolhido>().isEmpty());
}

TEST_F(FrmPesqProdGeralTeste, ModoSelecaoFechaNaEscolhaEEscDeixaMenosUm)
{
    {
        std::unique_ptr<TFrmPesqProdGeral> f(abre({{"bSeleciona", true}}));
        QTest::keyClick(f.get(), Qt::Key_Escape);
        EXPECT_FALSE(resposta(*f).Escolha<int>());
    }
    std::unique_ptr<TFrmPesqProdGeral> f(abre({{"bSeleciona", true}}));
    EXPECT_TRUE(f->Label8->text().isEmpty());
    f->EdtPesq->setText(s("PAST"));
    QTest::keyClick(f->EdtPesq, Qt::Key_Return);
    f->GradeDblClick(f->wwDBGrid4);
    EXPECT_EQ(resposta(*f).Escolha<int>(), 3);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->result(), QDialog::Accepted);
}

TEST_F(FrmPesqProdGeralTeste, ModoCompraPedeOValorNoPrompt)
{
    std::unique_ptr<TFrmPesqProdGeral> f(abre({{"bEntraNF", true}, {"sPesq", s("FILTRO DE O")}}));
    auto* grade = f->wwDBGrid4;
    EXPECT_FALSE(grade->isColumnHidden(f->ModeloPrincipal().Coluna(s("CM_VAL_CMP"))));
    EXPECT_TRUE(grade->isColumnHidden(f->ModeloPrincipal().Coluna(s("CM_VAL_VND"))));
    b.msg.quantidades = {s("2")};
    QString sugerido;
    // The prompt opens modally over the finder: typed into once it is up.
    QTimer::singleShot(0, [&sugerido]() {
        auto* dlg = qobject_cast<TFrmValCmp*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_TRUE(dlg->bPesq);
        sugerido = dlg->EdtVal->text();
        dlg->EdtVal->setText(s("12,567"));
        dlg->ChkMantemVenda->setChecked(true);
        QTest::keyClick(dlg->EdtVal, Qt::Key_Return);
    });
    f->GradeDblClick(grade);
    EXPECT_EQ(sugerido, s("12,50"));
    EXPECT_EQ(escolhidos(*f), (TLista{{1, s("2"), TCentavos::DeCentavos(1256), false, true}}));
}

TEST_F(FrmPesqProdGeralTeste, GradesRelacionadasSeguemALinhaPrincipal)
{
    b.Sql(s("INSERT INTO TAB_CAD_SIM (CM_COD_SIM, CM_COD_PAI, CM_COD_EST) VALUES (1, 1, 3)"));
    b.Sql(s("INSERT INTO TAB_CAD_COMP (CM_COD_COMP, CM_COD_PAI, CM_COD_EST) VALUES (1, 7, 2)"));
    b.Sql(s("INSERT INTO TAB_COD_EQV_PROD (CM_COD_CTR_EQV, CM_COD_EST, CM_COD_EQV) VALUES (1, 2, 'FILTER-X')"));
    b.Sql(s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (1, 3, 'GOL 1.0')"));
    std::unique_ptr<TFrmPesqProdGeral> f(abre({}));
    f->EdtPesq->setText(s("FIL"));
    QTest::keyClick(f->EdtPesq, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(codigos(f->ModeloPrincipal()), (QList<int>{1, 3}));
    EXPECT_EQ(codigos(f->ModeloSimilares()), (QList<int>{3}));
    EXPECT_EQ(codigos(f->ModeloEquivalentes()), (QList<int>{2}));
    EXPECT_FALSE(f->PgcPesquisa->tabIcon(1).isNull());
    // The similar grid's own pick; the application panel follows the grid entered.
    f->wwDBGrid3->setFocus();
    EXPECT_EQ(f->GrpAplicacao->title(), s("APLICAÇÃO DO SIMILAR SELECIONADO"));
    EXPECT_EQ(f->MemAplicacao->toPlainText(), s("GOL 1.0"));
    b.msg.quantidades = {s("1")};
    f->GradeDblClick(f->wwDBGrid3);
    EXPECT_EQ(escolhidos(*f), (TLista{{3, s("1")}}));

    // A group registered meanwhile is offered when the box is entered; a subgroup needs a group.
    b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (2, 'VELAS')"));
    f->CmbGrupo->setFocus();
    EXPECT_GE(f->CmbGrupo->findText(s("VELAS")), 0);
    b.msg.ditas.clear();
    QTest::mouseClick(f->CmbSubgrupo, Qt::LeftButton);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Selecione um grupo antes de selecionar um subgrupo.")});
    f->CmbGrupo->setCurrentIndex(f->CmbGrupo->findText(s("FILTROS")));
    f->CmbGrupoChange();
    EXPECT_EQ(f->CmbSubgrupo->count(), 3); // Todos, AR, OLEO
    f->CmbGrupo->setCurrentIndex(0);
    f->CmbGrupoChange();

    f->wwDBGrid4->setCurrentIndex(f->ModeloPrincipal().index(1, 0));
    EXPECT_EQ(codigos(f->ModeloSimilares()), QList<int>{});
    f->EdtPesq->setText(s("LAMPADA"));
    QTest::keyClick(f->EdtPesq, Qt::Key_Return);
    EXPECT_EQ(codigos(f->ModeloComplementares()), (QList<int>{2}));
}

TEST_F(FrmPesqProdGeralTeste, FotoDoProdutoDaLinhaOuIndisponivel)
{
    QDir().mkpath(b.inst.Caminho(s("CATFOTOS")));
    QImage imagem(8, 6, QImage::Format_RGB32);
    imagem.fill(Qt::blue);
    ASSERT_TRUE(imagem.save(b.inst.Caminho(s("CATFOTOS/LAMPADA H4.jpg"))));
    ASSERT_TRUE(imagem.save(b.inst.Caminho(s("CATFOTOS/Indisponivel.jpg"))));
    std::unique_ptr<TFrmPesqProdGeral> f(abre({{"sPesq", s("LAMPADA")}}));
    EXPECT_TRUE(f->sArquivoFoto.endsWith(s("CATFOTOS/LAMPADA H4.jpg"))) << f->sArquivoFoto.toStdString();
    EXPECT_FALSE(f->ImgFoto->pixmap().isNull());
    f->EdtPesq->setText(s("PASTILHA"));
    QTest::keyClick(f->EdtPesq, Qt::Key_Return);
    EXPECT_TRUE(f->sArquivoFoto.endsWith(s("CATFOTOS/Indisponivel.jpg"))) << f->sArquivoFoto.toStdString();
}

} // namespace

namespace {

TEST_F(FrmPesqProdGeralTeste, LayoutDasGradesGuardadoRestauradoESemDireito190)
{
    auto barras = [](TFrmPesqProdGeral& f) { return f.ModeloPrincipal().Coluna(s("CM_COD_BAR")); };
    {
        std::unique_ptr<TFrmPesqProdGeral> f(abre({}));
        f->wwDBGrid4->setColumnHidden(barras(*f), true);
        // A new search keeps the columns as the user left them.
        f->EdtPesq->setText(s("F"));
        QTest::keyClick(f->EdtPesq, Qt::Key_Return);
        EXPECT_TRUE(f->wwDBGrid4->isColumnHidden(barras(*f)));
        QTest::keyClick(f.get(), Qt::Key_Escape);
    }
    {
        // Saved on close, applied at the next opening; purchase mode keeps a layout of its own.
        std::unique_ptr<TFrmPesqProdGeral> f(abre({}));
        EXPECT_TRUE(f->wwDBGrid4->isColumnHidden(barras(*f)));
        std::unique_ptr<TFrmPesqProdGeral> compra(abre({{"bEntraNF", true}}));
        EXPECT_FALSE(compra->wwDBGrid4->isColumnHidden(barras(*compra)));
        compra->reject();
        // "Restaurar padrao da grade": asked, the layout goes, the window closes.
        b.msg.respostas = {true};
        auto* acao = f->wwDBGrid4->findChild<QAction*>(s("AcaoRestaura_wwDBGrid4"));
        ASSERT_NE(acao, nullptr);
        acao->trigger();
        EXPECT_EQ(b.msg.ditas.last().texto, s("Essa janela será fechada. Deseja continuar?"));
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(f->bNaoGuardaPadrao);
    }
    {
        std::unique_ptr<TFrmPesqProdGeral> f(abre({}));
        EXPECT_FALSE(f->wwDBGrid4->isColumnHidden(barras(*f)));
        f->reject();
    }
    // Without screen 190: fixed columns, and nothing saved on close.
    b.dm->iCodLogado = 900;
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (90002, 900, 190, 1)"));
    {
        std::unique_ptr<TFrmPesqProdGeral> f(abre({}));
        EXPECT_EQ(f->wwDBGrid4->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        f->wwDBGrid4->setColumnHidden(barras(*f), true);
        f->reject();
    }
    std::unique_ptr<TFrmPesqProdGeral> f(abre({}));
    EXPECT_FALSE(f->wwDBGrid4->isColumnHidden(barras(*f)));
}

} // namespace

namespace {

// A register standing in for the product register: what the finder hands it and hides on it.
class TRegistroFalso : public QDialog {
public:
    TRegistroFalso(TDMPrincipal& principal, QWidget* pai) : QDialog(pai)
    {
        for (const char* nome : {"Image3", "ImgLocProd", "Image4", "Image5", "BtnSalvar"}) {
            auto* w = new QWidget(this);
            w->setObjectName(s(nome));
        }
        // A product saved meanwhile is listed once the register closes.
        QSqlQuery q(principal.DBAUTO());
        q.exec(s("UPDATE TAB_CAD_PROD SET CM_DES_PROD = 'FILTRO NOVO' WHERE CM_COD_EST = 3"));
    }
    static inline int iCodAbre = 0;
    static inline QStringList escondidos;
    void showEvent(QShowEvent*) override
    {
        iCodAbre = property("iCodAbre").toInt();
        escondidos.clear();
        for (QWidget* w : findChildren<QWidget*>())
            if (w->isHidden())
                escondidos << w->objectName();
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

TEST_F(FrmPesqProdGeralTeste, CadProdutosAbreORegistroNaLinhaComDireito20)
{
    Janelas::TEscopo escopo;
    const Janelas::TRegistro finder(s("TFrmPesqProdGeral"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        return new TFrmPesqProdGeral(p, pai);
    });
    const Janelas::TRegistro registro(s("TFrmNovoCadProd"), [](TDMPrincipal& p, QWidget* pai) -> QDialog* {
        return new TRegistroFalso(p, pai);
    });
    std::unique_ptr<TFrmPesqProdGeral> f(abre({{"sPesq", s("FILTRO")}}));
    EXPECT_EQ(codigos(f->ModeloPrincipal()), (QList<int>{1}));
    f->BtnCadProd->click();
    EXPECT_EQ(TRegistroFalso::iCodAbre, 1);
    TRegistroFalso::escondidos.sort();
    EXPECT_EQ(TRegistroFalso::escondidos, (QStringList{s("Image3"), s("Image4"), s("Image5"), s("ImgLocProd")}));
    EXPECT_EQ(codigos(f->ModeloPrincipal()), (QList<int>{1, 3}));

    // Refused screen 20 (and nobody to authorise): no register, the list still refreshed.
    b.dm->iCodLogado = 900;
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (90003, 900, 20, 1)"));
    TRegistroFalso::iCodAbre = 0;
    f->BtnCadProd->click();
    EXPECT_EQ(TRegistroFalso::iCodAbre, 0);
}

} // namespace

namespace {

TEST_F(FrmPesqProdGeralTeste, PainelEmAbasPelaConfiguracao)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_ABAS_PESQ_PROD = 'S'"));
    b.Sql(s("INSERT INTO TAB_CAD_SIM (CM_COD_SIM, CM_COD_PAI, CM_COD_EST) VALUES (1, 1, 3)"));
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_APL_ICA = 'CIVIC 2010', CM_LOC_EST = 'GAVETA 2' WHERE CM_COD_EST = 3"));
    b.Sql(s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (1, 1, 'GOL 1.0')"));
    std::unique_ptr<TFrmPesqProdGeral> f(abre({{"sPesq", s("FILTRO")}}));
    QStringList abas;
    for (int i = 0; i < f->PgcRelacionados->count(); ++i)
        abas << f->PgcRelacionados->tabText(i);
    EXPECT_EQ(abas, (QStringList{s("APLICAÇÃO"), s("SIMILARES"), s("LOCALIZAÇÃO"), s("COMPLEMENTARES")}));
    EXPECT_EQ(f->MemAplicacao->toPlainText(), s("GOL 1.0"));
    f->PgcRelacionados->setCurrentIndex(1);
    f->wwDBGrid3->setFocus();
    EXPECT_EQ(f->MemAplicacaoSimilar->toPlainText(), s("CIVIC 2010"));
    EXPECT_EQ(f->EdtLocalSimilar->text(), s("GAVETA 2"));
    // The main product's application stays where it was.
    EXPECT_EQ(f->MemAplicacao->toPlainText(), s("GOL 1.0"));
    EXPECT_EQ(f->GrpAplicacao->title(), s("APLICAÇÃO"));
}

} // namespace
