// Kits on an order: the picker's items handed to the order one by one and a whole kit at once
// (free and catalogue products and services), the merge of catalogue items already on the
// order, the skip of a product already requested from stock, the stock check, and the kit's
// value against the catalogue price.
#include "BaseOs.h"
#include "LinhasOsTeste.h"
#include "pickers/FrmAddKit.h"
#include "orders/KitsOs.h"
#include "orders/Os.h"
#include "context/DMPrincipal.h"

#include <QTableWidget>

using namespace BaseOs;

namespace {

class KitsOs : public ::testing::Test {
protected:
    TTesteBanco b;
    TOs os{*b.dm};
    TKitsOs kits{*b.dm, os};

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_VND, CM_VAL_VRJ, "
                "CM_QTD_EST, CM_QTD_DSP, CM_QTD_RSV, CM_STA_TUS) VALUES (1, 'FILTRO DE OLEO', 'un', 'L1', 'F1', 30, 33, 10, 10, 0, 'AT')"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_VAL_VND, CM_VAL_VRJ, "
                "CM_QTD_EST, CM_QTD_DSP, CM_QTD_RSV, CM_STA_TUS) VALUES (2, 'OLEO 5W30', 'LT', 'L2', 'F2', 40, 44, 1, 1, 0, 'AT')"));
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_COD_SVS, CM_NOM_SV, CM_VAL_MIN, CM_VAL_SV, CM_STA_TUS) "
                "VALUES (12, 'TRO', 'TROCA DE OLEO', 'N', 80, 'AT')"));
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_CMP_BUS = 'LOJA', CM_TER_EST = 'N'"));
        LinhasOsTeste::OsAberta(b, 1, 501);
        ASSERT_TRUE(os.Abre(1));
    }
    // Product lines: product|code|quantity|unit value|total; service lines: service|quantity|unit value|total.
    QStringList pecas()
    {
        return Linhas(b, s("SELECT CM_COD_EST, CM_COD_PEC, CM_DES_PEC, CM_QTD_POS, CM_VAL_UNI, CM_VAL_TOT, CM_TIP, CM_NUM_OS "
                           "FROM TAB_PEC_OS WHERE CM_COD_OS = 1 ORDER BY CM_COD_POS"));
    }
    QStringList servicos()
    {
        return Linhas(b, s("SELECT CM_COD_SV, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT, CM_TER_CRO FROM TAB_SVC_OS "
                           "WHERE CM_COD_OS = 1 ORDER BY CM_COD_SOS"));
    }
    QString total() { return Linhas(b, s("SELECT CM_VAL_PCS, CM_VAL_SVS, CM_VAL_TOT FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).join(""); }
};

TEST_F(KitsOs, ItensUmAUmEntramComoLinhasEOsCadastradosSomamNaMesmaLinha)
{
    EXPECT_TRUE(kits.IncluiItemKit(s("2"), s("ABRACADEIRA"), TCentavos::DeReais(3.5)));
    EXPECT_TRUE(kits.IncluiItemKitCad(s("1"), 1, TCentavos::DeReais(25), false)); // the kit's value, not the catalogue's
    EXPECT_TRUE(kits.IncluiItemKitCad(s("2"), 1, TCentavos::DeReais(25), false)); // merged: 3 at the line's own value
    EXPECT_TRUE(kits.IncluiItemKitSv(s("2"), s("ALINHAMENTO"), TCentavos::DeReais(50)));
    EXPECT_TRUE(kits.IncluiItemKitSv(s("2"), s("ALINHAMENTO"), TCentavos::DeReais(50))); // free services never merge
    EXPECT_TRUE(kits.IncluiItemKitCadSv(s("1"), 12, TCentavos::DeReais(60), true));     // the kit's value even with the box ticked
    EXPECT_TRUE(kits.IncluiItemKitCadSv(s("1"), 12, TCentavos::DeReais(60), true));
    EXPECT_EQ(pecas(), (QStringList{s("-|-|ABRACADEIRA|2.00|3.50|7.00|OS|501"), s("1|L1|FILTRO DE OLEO|3.00|25.00|75.00|OS|501")}));
    EXPECT_EQ(servicos(), (QStringList{s("-1|ALINHAMENTO|2|50.00|100.00|N"), s("-1|ALINHAMENTO|2|50.00|100.00|N"),
                                       s("12|TROCA DE OLEO|2|60.00|120.00|N")}));
    EXPECT_EQ(total(), s("82.00|320.00|402.00"));
}

TEST_F(KitsOs, RecusasDeUmItemNaoEscrevemNada)
{
    ASSERT_TRUE(kits.IncluiItemKitCad(s("1"), 1, TCentavos::DeReais(25), false));
    const int pos = b.Valor(s("SELECT CM_COD_POS FROM TAB_PEC_OS WHERE CM_COD_OS = 1")).toInt();
    b.Sql(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_PK, CM_TIP_ORIG, CM_NUM_ORIG, CM_COD_OS, CM_TIPO) VALUES (1, ?, 'OS', 501, 1, 'ENTREGUE')"), {pos});
    const QStringList antes = pecas();
    struct Caso {
        const char* nome;
        std::function<bool()> inclui;
        QList<bool> respostas;
        const char* aviso;
    } casos[] = {
        {"quantidade que não é número", [&] { return kits.IncluiItemKit(s("dois"), s("X"), TCentavos::DeReais(1)); }, {}, "Quantidade inválida!"},
        {"fração num serviço", [&] { return kits.IncluiItemKitSv(s("1,5"), s("X"), TCentavos::DeReais(1)); }, {}, "Quantidade inválida!"},
        // A fourth decimal the quantity column would cut, leaving the line's total off its quantity.
        {"décimos de milésimo num produto", [&] { return kits.IncluiItemKit(s("1,2555"), s("X"), TCentavos::DeReais(1)); }, {}, "Quantidade inválida!"},
        {"décimos de milésimo num cadastrado", [&] { return kits.IncluiItemKitCad(s("0,0001"), 1, TCentavos::DeReais(25), false); }, {},
         "Quantidade inválida!"},
        {"já entregue pelo estoque", [&] { return kits.IncluiItemKitCad(s("1"), 1, TCentavos::DeReais(25), false); }, {},
         "O produto a ser incluído já consta na OS como ENTREGUE. Portanto não será incluído.\rMarque a solicitação como DEVOLVIDO "
         "ou apague a solicitação antes de incluir esse produto na OS."},
        {"estoque curto e Não", [&] { return kits.IncluiItemKitCad(s("5"), 2, TCentavos::DeReais(40), false); }, {false},
         "A quantidade disponível em estoque não é suficiente. Deseja continuar?"},
    };
    for (const Caso& c : casos) {
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        EXPECT_FALSE(c.inclui()) << c.nome;
        ASSERT_FALSE(b.msg.ditas.isEmpty()) << c.nome;
        EXPECT_EQ(b.msg.ditas.last().texto, s(c.aviso)) << c.nome;
        EXPECT_EQ(pecas(), antes) << c.nome;
    }
    EXPECT_EQ(servicos(), QStringList{});
    // The setting that forbids selling past the stock: a notice, no question.
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_TER_EST = 'S'"));
    b.msg.ditas.clear();
    EXPECT_FALSE(kits.IncluiItemKitCad(s("5"), 2, TCentavos::DeReais(40), false));
    EXPECT_EQ(b.msg.ditas.last().texto, s("A quantidade disponível em estoque não é suficiente."));
    // The price list of the order decides the catalogue price when the box is ticked.
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_TER_EST = 'N'"));
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_TIP_VRJ = 'S' WHERE CM_COD_OS = 1"));
    ASSERT_TRUE(os.Abre(1));
    b.msg.respostas = {true};
    EXPECT_TRUE(kits.IncluiItemKitCad(s("1"), 2, TCentavos::DeReais(40), true));
    EXPECT_EQ(pecas().last(), s("2|L2|OLEO 5W30|1.00|44.00|44.00|OS|501"));
}

// The picker: a whole kit after its question (a skipped item does not stop the others), then one
// item alone with its quantity asked.
TEST_F(KitsOs, SeletorIncluiOKitInteiroEDepoisUmItem)
{
    b.Sql(s("INSERT INTO TAB_CAD_KIT (CM_COD_KIT, CM_NOM_KIT) VALUES (1, 'REVISAO')"));
    b.Sql(s("INSERT INTO TAB_CAD_KIT (CM_COD_KIT, CM_NOM_KIT) VALUES (2, 'ALINHAMENTO')"));
    const char* itens[] = {
        "1, 1, 'PRODUTO', 1, 'FILTRO', 1, 25", "2, 1, 'PRODUTO', 2, 'OLEO', 4, 40", "3, 1, 'PRODUTO', 0, 'PANO', 2, 1.5",
        "4, 1, 'SERVIÇO', 12, 'TROCA', 1, 60", "5, 1, 'SERVIÇO', -1, 'LAVAGEM', 0, 20"};
    for (const char* i : itens)
        b.Sql(s("INSERT INTO TAB_ITE_KIT (CM_COD_ITE, CM_COD_KIT, CM_TIPO_ITE, CM_COD_EST, CM_DES_ITE, CM_QTD_PEC, CM_VAL_UNI) "
                "VALUES (") + s(i) + s(")"));
    TFrmAddKit kit(*b.dm);
    TDestinoKitOs destino(kits);
    kit.Destino = &destino;
    kit.Filtra();
    ASSERT_EQ(kit.DbgridKit->rowCount(), 2);
    kit.DbgridKit->setCurrentCell(1, 0); // kits by name: "REVISAO" second
    ASSERT_EQ(kit.DbGridItemKit->rowCount(), 5);
    b.msg.respostas = {true, false}; // include the kit; no to the short stock of the oil
    kit.IncluiKit();
    EXPECT_EQ(pecas(), (QStringList{s("1|L1|FILTRO DE OLEO|1.00|25.00|25.00|OS|501"), s("-|-|PANO|2.00|1.50|3.00|OS|501")}));
    EXPECT_EQ(servicos(), (QStringList{s("12|TROCA DE OLEO|1|60.00|60.00|N"), s("-1|LAVAGEM|1|20.00|20.00|N")}));
    kit.Filtra();
    kit.DbgridKit->setCurrentCell(1, 0);
    kit.DbGridItemKit->setCurrentCell(0, 0);
    b.msg.quantidades = {s("2")};
    kit.IncluiItem();
    EXPECT_EQ(pecas().first(), s("1|L1|FILTRO DE OLEO|3.00|25.00|75.00|OS|501"));
}

} // namespace
