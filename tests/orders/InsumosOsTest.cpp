// Automatic consumables of service lines and the keys of consumable rows.
#include "BaseOs.h"

using namespace BaseOs;

namespace {

class InsumosOs : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        Executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_VAL_CMP, CM_VAL_CUST, CM_UNI_DAD, CM_COD_FOR, "
                     "CM_COD_AUT) VALUES (501, 'OLEO 5W30', 10.25, 12.5, 'LT', 'F-501', 'A-501')"));
        Executa(b, s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_VAL_CMP, CM_VAL_CUST, CM_UNI_DAD, CM_COD_FOR, "
                     "CM_COD_AUT) VALUES (502, 'FILTRO', 20, 22, 'UN', 'F-502', 'A-502')"));
        for (int sv : {20, 21, 22})
            Executa(b, s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV) VALUES (?, 'TROCA')"), {sv});
        // Service 20: oil by the litre and a loose rag; 21: a filter; 22 has no list.
        Executa(b, s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_COD_EST, CM_QTD, CM_UNID, CM_CODIGO, "
                     "CM_DESCRICAO) VALUES (1, 20, 501, 1.5, 'XX', 'LISTA', 'TEXTO DA LISTA')"));
        Executa(b, s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_COD_EST, CM_QTD, CM_UNID, CM_CODIGO, "
                     "CM_DESCRICAO) VALUES (2, 20, -1, 2, 'UN', 'EST', 'ESTOPA')"));
        Executa(b, s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_COD_EST, CM_QTD, CM_UNID, CM_CODIGO, "
                     "CM_DESCRICAO) VALUES (3, 21, 502, 1, 'UN', '', 'FILTRO')"));
        Configura(s("COMPRA"), s("FAB"));
        Os(b, 10);
    }
    void Configura(const QString& valor, const QString& codigo)
    {
        Executa(b, s("UPDATE TAB_CON_FIG SET CM_VALOR_INSUMO = ?, CM_CMP_BUS = ?"), {valor, codigo});
    }
    // A consumable added by hand in the order window.
    void Manual(const QVariant& chave, int os = 10)
    {
        Executa(b, s("INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_COD_EST, CM_QTD, CM_UNID, CM_DESCRICAO, "
                     "CM_VAL_UNIT, CM_VAL_TOT, CM_TIPO, CM_INCLUSAO, CM_COD_SOS) "
                     "VALUES (?, ?, -1, 1, 'UN', 'AVULSO', 5, 5, 'OS', 'MANUAL', -1)"),
                {chave, os});
    }
    // The order's consumables: line|product|quantity|unit|code|description|unit value|total|kind|inclusion.
    QStringList Insumos(int os = 10)
    {
        return Linhas(b, s("SELECT CM_COD_SOS, CM_COD_EST, CM_QTD, CM_UNID, CM_CODIGO, CM_DESCRICAO, CM_VAL_UNIT, CM_VAL_TOT, "
                           "CM_TIPO, CM_INCLUSAO FROM TAB_INSUMO_OS WHERE CM_COD_OS = ? ORDER BY CM_COD_SOS, CM_COD_EST DESC"),
                      {os});
    }
};

TEST_F(InsumosOs, LinhaPropriaDispoeOsInsumosDoServico)
{
    Manual(0);
    Servico(b, {.sos = 1, .os = 10, .servico = 20, .quantidade = 2});
    EXPECT_EQ(Insumos(), (QStringList{s("-1|-1|1.00|UN|-|AVULSO|5.00|5.00|OS|MANUAL"),
                                      s("1|501|3.00|LT|F-501|OLEO 5W30|10.25|30.75|OS|AUTOMATICA"),
                                      s("1|-1|4.00|UN|EST|ESTOPA|0.00|0.00|OS|AUTOMATICA")}));
    // The key is the table's, the number is left empty.
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_INSUMO_OS WHERE CM_COD_INSUMO_OS > 0 AND CM_NUM_OS IS NULL")), 3);
}

TEST_F(InsumosOs, ValorECodigoPelaConfiguracao)
{
    struct Caso {
        const char* valor;
        const char* codigo;
        const char* linha; // code|unit value|total of 3 litres
    } casos[] = {
        {"COMPRA", "FAB", "F-501|10.25|30.75"},
        {"CUSTO", "FAB", "F-501|12.50|37.50"},
        {"CUSTO", "LOJA", "A-501|12.50|37.50"},
        {"COMPRA", "", "A-501|10.25|30.75"},
        {"MEDIACOMPRA", "FAB", "F-501|0.00|0.00"}, // no stock entries: averages are 0
        {"MEDIACUSTO", "FAB", "F-501|0.00|0.00"},
        {"", "FAB", "F-501|0.00|0.00"},
    };
    int sos = 0;
    for (const Caso& c : casos) {
        Configura(s(c.valor), s(c.codigo));
        Servico(b, {.sos = ++sos, .os = 10, .servico = 20, .quantidade = 2});
        EXPECT_EQ(Linhas(b, s("SELECT CM_CODIGO, CM_VAL_UNIT, CM_VAL_TOT FROM TAB_INSUMO_OS WHERE CM_COD_SOS = ? "
                              "AND CM_COD_EST = 501"),
                         {sos}),
                  QStringList{s(c.linha)})
            << c.valor << " " << c.codigo;
    }
}

TEST_F(InsumosOs, AlteracoesDaLinhaRefazemOsInsumos)
{
    Manual(0);
    Servico(b, {.sos = 1, .os = 10, .servico = 20, .quantidade = 1});
    Servico(b, {.sos = 2, .os = 10, .servico = 21, .quantidade = 1});
    const QString daLinha1 = s("SELECT CM_COD_EST, CM_QTD, CM_TIPO FROM TAB_INSUMO_OS WHERE CM_COD_SOS = 1 "
                               "ORDER BY CM_COD_EST DESC");
    struct Passo {
        const char* mudanca;
        QStringList linha1;
    } passos[] = {
        {"CM_QTD_SV = 3", {s("501|4.50|OS"), s("-1|6.00|OS")}},
        {"CM_TIP = 'OC'", {s("501|4.50|OC"), s("-1|6.00|OC")}},
        {"CM_TIP = NULL", {s("501|4.50|OC"), s("-1|6.00|OC")}}, // a line without kind lays out a budget's
        {"CM_TIP = 'OS', CM_COD_SV = 21", {s("502|3.00|OS")}},
        {"CM_DES_SOS = 'OUTRO TEXTO', CM_VAL_LIQ = 99", {s("502|3.00|OS")}},
        {"CM_COD_SV = 22", {}},
        {"CM_COD_SV = 20", {s("501|4.50|OS"), s("-1|6.00|OS")}},
        {"CM_COD_SV = -1", {}},
        {"CM_COD_SV = 20, CM_QTD_SV = 1", {s("501|1.50|OS"), s("-1|2.00|OS")}},
        {"CM_TER_CRO = 'S'", {}},  // an outsourced line has no consumables
        {"CM_QTD_SV = 2", {}},
        {"CM_TER_CRO = 'N'", {s("501|3.00|OS"), s("-1|4.00|OS")}},
    };
    for (const Passo& p : passos) {
        b.Sql(s("UPDATE TAB_SVC_OS SET %1 WHERE CM_COD_SOS = 1").arg(s(p.mudanca)));
        EXPECT_EQ(Linhas(b, daLinha1), p.linha1) << p.mudanca;
    }
    // The other line's and the manual consumables were never touched.
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_SOS, CM_COD_EST, CM_QTD FROM TAB_INSUMO_OS WHERE CM_COD_SOS <> 1 "
                          "ORDER BY CM_COD_SOS")),
              (QStringList{s("-1|-1|1.00"), s("2|502|1.00")}));

    Executa(b, s("DELETE FROM TAB_SVC_OS WHERE CM_COD_SOS = 1"));
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_SOS FROM TAB_INSUMO_OS ORDER BY CM_COD_SOS")), (QStringList{s("-1"), s("2")}));
}

TEST_F(InsumosOs, LinhasSemInsumosAutomaticos)
{
    struct Caso {
        const char* nome;
        TServico linha;
        int insumos;
    } casos[] = {
        {"terceirizada", {.sos = 1, .os = 10, .servico = 20, .terceiro = s("S")}, 0},
        {"livre", {.sos = 2, .os = 10, .servico = -1}, 0},
        {"servico sem lista", {.sos = 3, .os = 10, .servico = 22}, 0},
        {"sem marca de terceiro", {.sos = 4, .os = 10, .servico = 21, .terceiro = QString()}, 1},
    };
    for (const Caso& c : casos) {
        Servico(b, c.linha);
        EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_INSUMO_OS WHERE CM_COD_SOS = ?"), {c.linha.sos}), c.insumos)
            << c.nome;
    }
}

TEST_F(InsumosOs, OrcamentoDispoeInsumosDoTipoOc)
{
    Os(b, 11, s("EM ABERTO"), 0, 0, 0, 0, 0, s("OC"));
    Servico(b, {.sos = 1, .os = 11, .servico = 21, .tipo = s("OC")});
    EXPECT_EQ(Insumos(11), QStringList{s("1|502|1.00|UN|F-502|FILTRO|20.00|20.00|OC|AUTOMATICA")});
}

// A product deleted from the catalogue turns its list rows loose; the layout never carries a
// previous row's product over to a row whose product it cannot read.
TEST_F(InsumosOs, LinhaDaListaComProdutoQueSumiu)
{
    Executa(b, s("UPDATE TAB_INSUMO_SV SET CM_COD_EST = 999 WHERE CM_COD_INSUMO_SV = 2"));
    Servico(b, {.sos = 1, .os = 10, .servico = 20});
    EXPECT_EQ(Insumos(), (QStringList{s("1|501|1.50|LT|F-501|OLEO 5W30|10.25|15.38|OS|AUTOMATICA"),
                                      s("1|-1|2.00|UN|EST|ESTOPA|0.00|0.00|OS|AUTOMATICA")}));
}

// Keys: null, 0 or negative take the generator's next value; a key handed in (the generator's
// next value plus one, as the program reads it) moves the generator, so the automatic rows laid
// out afterwards never take it again.
TEST_F(InsumosOs, ChavesDosInsumos)
{
    const auto gerador = [&] { return Conta(b, s("SELECT GEN_ID(GEN_INSUMO_OS, 0) FROM RDB$DATABASE")); };
    Manual(QVariant(QMetaType(QMetaType::Int)));
    Manual(0);
    Manual(-7);
    EXPECT_EQ(Linhas(b, s("SELECT CM_COD_INSUMO_OS FROM TAB_INSUMO_OS ORDER BY 1")),
              (QStringList{s("1"), s("2"), s("3")}));
    const int dada = b.dm->GeraSequence(s("TAB_INSUMO_OS"), s("GEN_INSUMO_OS"));
    ASSERT_GT(dada, gerador());
    Manual(dada);
    Servico(b, {.sos = 1, .os = 10, .servico = 20});
    Servico(b, {.sos = 2, .os = 10, .servico = 21});
    EXPECT_EQ(Conta(b, s("SELECT COUNT(DISTINCT CM_COD_INSUMO_OS) FROM TAB_INSUMO_OS")), 7);
    EXPECT_GE(gerador(), Conta(b, s("SELECT MAX(CM_COD_INSUMO_OS) FROM TAB_INSUMO_OS")));
    // A key far ahead (typed or imported) moves it as well; one below it is kept as given.
    Manual(1000);
    Manual(500);
    EXPECT_EQ(gerador(), 1000);
    Manual(0);
    EXPECT_EQ(Conta(b, s("SELECT MAX(CM_COD_INSUMO_OS) FROM TAB_INSUMO_OS")), 1001);
}

} // namespace
