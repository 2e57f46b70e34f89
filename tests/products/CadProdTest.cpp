// The product record: a new product saved with its defaults and a key from GER_COD_ESTOQUE, the
// save checks in order (each refusal leaving the record pending as typed and nothing written), the
// NCM of the group, the standard tax rows of a new product, the rename copy and the description
// history, all of one save in one transaction; rights 123, 99 and 52, the inactive flag, the
// location, the navigation by key and duplication.
#include "products/CadProd.h"
#include "context/DMPrincipal.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

class CadProd : public ::testing::Test {
protected:
    TTesteBanco b;
    TCadProd c{*b.dm};

    QVariant campo(const char* coluna, int cod)
    {
        return b.Valor(s("SELECT %1 FROM TAB_CAD_PROD WHERE CM_COD_EST = %2").arg(s(coluna)).arg(cod));
    }
    int conta(const QString& sql) { return b.Valor(sql).toInt(); }
    // A product written straight into the table.
    void produto(int cod, const char* des, const char* aut = "", const char* fabr = "", const char* bar = "",
                 const char* status = "AT")
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_COD_BAR, "
                "CM_STA_TUS, CM_CFOP_ENT_PDR, CM_QTD_EST, CM_QTD_RSV, CM_VAL_VND, CM_DAT_EST) "
                "VALUES (%1, '%2', 'UN', NULLIF('%3', ''), NULLIF('%4', ''), NULLIF('%5', ''), '%6', 'S', 7, 0, 10, '2024-03-01')")
                  .arg(cod)
                  .arg(s(des), s(aut), s(fabr), s(bar), s(status)));
    }
    // A new product with the description typed, ready to save.
    void novo(const char* des = "filtro de óleo")
    {
        ASSERT_TRUE(c.Insere());
        ASSERT_TRUE(c.DefineCampo(s("CM_DES_PROD"), s(des)));
    }
    // A signed-in user who goes through rights without identifying (screen 56 blocked).
    void usuario(std::initializer_list<std::pair<int, int>> direitos)
    {
        b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (3, 'ANA', 'ANA')"));
        int n = 900;
        b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (%1, 3, 56, 1)").arg(n++));
        for (const auto& [tela, valor] : direitos)
            b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (%1, 3, %2, %3)")
                      .arg(n++)
                      .arg(tela)
                      .arg(valor));
        b.dm->iCodLogado = 3;
    }
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
};

// A product's description and nickname are names: a tab or a NUL in them is refused where it is
// typed, by the field's caption, and the product keeps what it had.
TEST_F(CadProd, DescricaoComCaractereDeControleERecusada)
{
    produto(5, "FILTRO");
    ASSERT_TRUE(c.Abre(5));
    for (const char* coluna : {"CM_DES_PROD", "CM_APL_PROD"}) {
        b.msg.ditas.clear();
        EXPECT_FALSE(c.DefineCampo(s(coluna), s("FILTRO\tDE AR"))) << coluna;
        const QString campo = QLatin1String(coluna) == QLatin1String("CM_DES_PROD") ? s("Descrição do Produto") : s("Apelido");
        EXPECT_EQ(b.msg.Textos(), QStringList{s("O campo %1 não aceita o caractere de controle U+0009 (tabulação). Apague-o.").arg(campo)});
        EXPECT_EQ(c.sCampoFoco, s(coluna));
    }
    EXPECT_EQ(campo("CM_DES_PROD", 5).toString(), s("FILTRO"));
}

TEST_F(CadProd, NovoGravaDefaultsChaveDoGeneratorEColunasDerivadas)
{
    const int proximo = b.Valor(s("SELECT GEN_ID(GER_COD_ESTOQUE, 0) FROM RDB$DATABASE")).toInt() + 1;
    novo("  filtro de óleo  ");
    c.DefineCampo(s("CM_COD_FOR"), s("AB-12.3 4"));
    c.DefineCampo(s("CM_COD_AUT"), s("x/1 (2)"));
    c.DefineCampo(s("CM_APL_ICA"), s("GOL 1.0\r\nPALIO 1.4\nUNO"));
    ASSERT_TRUE(c.Salva());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_EQ(c.Codigo(), proximo);
    EXPECT_FALSE(c.Pendente());
    EXPECT_EQ(campo("CM_DES_PROD", proximo).toString(), s("FILTRO DE ÓLEO"));
    EXPECT_EQ(campo("CM_UNI_DAD", proximo).toString(), s("UN"));
    EXPECT_EQ(campo("CM_STA_TUS", proximo).toString(), s("AT"));
    EXPECT_EQ(campo("CM_TRI_BUT", proximo).toString(), s("II"));
    EXPECT_EQ(campo("CM_IPPT", proximo).toString(), s("T"));
    EXPECT_EQ(campo("CM_COD_LOC", proximo).toInt(), -1);
    EXPECT_EQ(campo("CM_FCP", proximo).toString(), s("PADRAO"));
    EXPECT_EQ(campo("CM_ICMS_INTER", proximo).toString(), s("PADRAO"));
    EXPECT_EQ(campo("CM_TIP_ITEM", proximo).toString(), s("00"));
    EXPECT_EQ(campo("CM_PIS_PDR", proximo).toString(), s("N"));
    EXPECT_EQ(campo("CM_CFOP_ENT_PDR", proximo).toString(), s("S"));
    EXPECT_EQ(campo("CM_DESTINACAO", proximo).toString(), s("VENDA"));
    EXPECT_EQ(campo("CM_QTD_EST", proximo).toDouble(), 0.0);
    EXPECT_EQ(campo("CM_VAL_CUST", proximo).toDouble(), 0.0);
    EXPECT_TRUE(campo("CM_ACR_CMP", proximo).isNull());
    EXPECT_EQ(campo("CM_DAT_EST", proximo).toDate(), b.dm->DataServidor());
    EXPECT_EQ(campo("CM_COD_FOR_LMP", proximo).toString(), s("AB1234"));
    EXPECT_EQ(campo("CM_COD_AUT_LMP", proximo).toString(), s("X12"));
    EXPECT_EQ(campo("CM_APL_ICA", proximo).toString(), s("GOL 1.0, PALIO 1.4, UNO"));
    // A first save writes no history and copies nothing into documents.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_0205")), 0);
    EXPECT_EQ(c.sDesAnt, s("FILTRO DE ÓLEO"));

    ASSERT_TRUE(c.Insere(s("INSUMO")));
    c.DefineCampo(s("CM_DES_PROD"), s("vela"));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(c.Codigo(), proximo + 1);
    EXPECT_EQ(campo("CM_DESTINACAO", proximo + 1).toString(), s("INSUMO"));
}

// Each check in turn refuses the save with its notice, leaves the record pending as typed and
// writes nothing: no product, no standard tax row.
struct TRecusa {
    const char* nome;
    std::function<void(TCadProd&)> prepara;
    const char* mensagem;
    const char* campoFoco;
};

class CadProdRecusas : public CadProd, public ::testing::WithParamInterface<TRecusa> {};

TEST_P(CadProdRecusas, RecusaSemGravarNada)
{
    produto(5, "OUTRO", "L-1", "F-1", "789");
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU) VALUES (1, -5, 'NORMAL', '00')"));
    b.Sql(s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI) VALUES (1, -5, '5102', 'VENDA')"));
    const int produtos = conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD"));
    novo("pastilha ");
    GetParam().prepara(c);
    const double venda = 12.345;
    c.DefineCampo(s("CM_VAL_VND"), venda);
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(ultima(), s(GetParam().mensagem));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("Aviso"));
    EXPECT_EQ(c.sCampoFoco, s(GetParam().campoFoco));
    EXPECT_EQ(c.Estado(), TCadProd::TEstado::Inserindo);
    EXPECT_EQ(c.Codigo(), 0);
    EXPECT_EQ(c.Numero(s("CM_VAL_VND")), venda);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD")), produtos);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CFOP_PROD")), 1);
}

void define(TCadProd& c, const char* coluna, const QVariant& v)
{
    ASSERT_TRUE(c.DefineCampo(s(coluna), v));
}

INSTANTIATE_TEST_SUITE_P(
    Checks, CadProdRecusas,
    ::testing::Values(
        TRecusa{"DescricaoEmBranco", [](TCadProd& c) { define(c, "CM_DES_PROD", s("   ")); },
                "A descrição do produto deve ser preenchida.", "CM_DES_PROD"},
        TRecusa{"SemUnidade", [](TCadProd& c) { define(c, "CM_UNI_DAD", s(" ")); }, "A unidade do produto deve ser preenchida.",
                "CM_UNI_DAD"},
        TRecusa{"LojaRepetida", [](TCadProd& c) { define(c, "CM_COD_AUT", s("L-1")); },
                "Código da LOJA repetido.\rO código da LOJA não pode repetir.", "CM_COD_AUT"},
        TRecusa{"FabricanteRepetido", [](TCadProd& c) { define(c, "CM_COD_FOR", s("F-1")); },
                "Código do FABRICANTE repetido.\rO código do FABRICANTE não pode repetir.", "CM_COD_FOR"},
        TRecusa{"BarrasRepetido", [](TCadProd& c) { define(c, "CM_COD_BAR", s("789")); },
                "Código de BARRAS repetido.\rO código de BARRAS não pode repetir.", "CM_COD_BAR"},
        TRecusa{"LembreteNegativo", [](TCadProd& c) { define(c, "CM_LMB_REV", -1); },
                "O lembrete de revisão não pode ser menor que zero.", "CM_LMB_REV"},
        TRecusa{"TributosNegativos", [](TCadProd& c) { define(c, "CM_POR_CNT_TRIB", -0.5); },
                "A % aproximada de tributos não pode ser menor que zero.", "CM_POR_CNT_TRIB"},
        TRecusa{"CfopSatCurto", [](TCadProd& c) { define(c, "CM_CFOP_SAT", s("510")); },
                "O CFOP do SAT CF-e, quando informado, deve conter 4 caracteres.", "CM_CFOP_SAT"},
        TRecusa{"CfopSatComLetra", [](TCadProd& c) { define(c, "CM_CFOP_SAT", s("51A2")); },
                "O CFOP do SAT CF-e, quando informado, deve conter apenas números.", "CM_CFOP_SAT"},
        TRecusa{"CfopEntradaDeSaida", [](TCadProd& c) { define(c, "CM_CFOP_ENT", s("5102")); }, "CFOP de Entrada inválido!",
                "CM_CFOP_ENT"},
        TRecusa{"CfopEntradaComLetra", [](TCadProd& c) { define(c, "CM_CFOP_ENT", s("1A02")); },
                "O CFOP de Entrada deve conter apenas números.", "CM_CFOP_ENT"},
        TRecusa{"CfopEntradaCurto", [](TCadProd& c) { define(c, "CM_CFOP_ENT", s("102")); },
                "O CFOP de Entrada deve conter 4 caracteres.", "CM_CFOP_ENT"},
        TRecusa{"CfopEspecificoFaltando", [](TCadProd& c) { define(c, "CM_CFOP_ENT_PDR", s("N")); },
                "O CFOP de Entrada Específico deve ser preenchido!", "CM_CFOP_ENT"}),
    [](const ::testing::TestParamInfo<TRecusa>& i) { return std::string(i.param.nome); });

TEST_F(CadProd, CodigosRepetidosNaEdicaoSoContraOutrosProdutos)
{
    produto(5, "A", "L-1", "F-1", "789");
    produto(6, "B", "L-2", "F-2", "790");
    ASSERT_TRUE(c.Abre(6));
    // Its own codes saved again, and another product's code in a different column, are accepted.
    ASSERT_TRUE(c.DefineCampo(s("CM_OBS"), s("obs")));
    ASSERT_TRUE(c.DefineCampo(s("CM_COD_BAR"), s("L-1")));
    EXPECT_TRUE(c.Salva()) << ultima().toStdString();
    struct {
        const char* coluna;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"CM_COD_AUT", "L-1", "Código da LOJA repetido.\rO código da LOJA não pode repetir."},
        {"CM_COD_FOR", "F-1", "Código do FABRICANTE repetido.\rO código do FABRICANTE não pode repetir."},
        {"CM_COD_BAR", "789", "Código de BARRAS repetido.\rO código de BARRAS não pode repetir."},
    };
    for (const auto& k : casos) {
        ASSERT_TRUE(c.Abre(6));
        ASSERT_TRUE(c.DefineCampo(s(k.coluna), s(k.valor)));
        EXPECT_FALSE(c.Salva()) << k.coluna;
        EXPECT_EQ(ultima(), s(k.mensagem));
        EXPECT_EQ(c.Estado(), TCadProd::TEstado::Editando);
        c.Cancela();
        EXPECT_NE(campo(k.coluna, 6).toString(), s(k.valor));
    }
    // The early test of the codes box, with its own wording.
    EXPECT_TRUE(c.CodigoRepetido(s("CM_COD_FOR"), s("F-1")));
    EXPECT_EQ(ultima(), s("Código do fabricante repetido.\rO código do fabricante não pode repetir"));
    EXPECT_FALSE(c.CodigoRepetido(s("CM_COD_FOR"), s("F-2"))); // its own
    EXPECT_FALSE(c.CodigoRepetido(s("CM_COD_BAR"), s("  ")));
}

TEST_F(CadProd, NcmDoPadraoDoGrupoSoQuandoVazio)
{
    b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (1, 'FREIOS')"));
    b.Sql(s("INSERT INTO TAB_SUB_GRP (CM_COD_SUB, CM_DES_SUB, CM_COD_GRP) VALUES (10, 'PASTILHAS', 1)"));
    b.Sql(s("INSERT INTO TAB_NCM_PDR (CM_COD_NCM_PDR, CM_COD_GRP, CM_COD_SUB, CM_NCM) VALUES (1, 1, 10, '87083090')"));
    b.Sql(s("INSERT INTO TAB_NCM_PDR (CM_COD_NCM_PDR, CM_COD_GRP, CM_COD_SUB, CM_NCM) VALUES (2, 1, NULL, '87089990')"));
    struct {
        QVariant sub;
        const char* ncm;
        const char* esperado;
    } casos[] = {{10, "", "87083090"}, {10, "40169990", "40169990"}, {QVariant(), "", "87089990"}};
    for (const auto& k : casos) {
        novo("disco");
        EXPECT_FALSE(c.DefineCampo(s("CM_COD_SUB"), 10)); // no subgroup before a group
        ASSERT_TRUE(c.DefineCampo(s("CM_COD_GRP"), 1));
        EXPECT_TRUE(c.MostraSubgrupo());
        c.DefineCampo(s("CM_COD_SUB"), k.sub);
        c.DefineCampo(s("CM_NCM"), s(k.ncm));
        ASSERT_TRUE(c.Salva()) << ultima().toStdString();
        EXPECT_EQ(campo("CM_NCM", c.Codigo()).toString(), s(k.esperado));
    }
    // Without a group there is no standard to take, and a group change drops the subgroup.
    ASSERT_TRUE(c.DefineCampo(s("CM_COD_GRP"), QVariant()));
    EXPECT_TRUE(c.Valor(s("CM_COD_SUB")).isNull());
    EXPECT_FALSE(c.MostraSubgrupo());
}

TEST_F(CadProd, NovoProdutoRecebeOPrimeiroPadraoDeIcmsECfop)
{
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_ICMS, CM_ALQ_CRED, "
            "CM_UF_ICMS_ST, CM_ICMS_PDR) VALUES (4, -5, 'SIMPLES', '102', 18.25, 1.86, 'SP', 'N')"));
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU) VALUES (7, -5, 'NORMAL', '60')"));
    b.Sql(s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) VALUES (3, -5, '5405', 'VENDA ST', 'N')"));
    novo();
    ASSERT_TRUE(c.Salva());
    const int cod = c.Codigo();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_EST = %1").arg(cod)), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_SITU || '|' || CM_ALQ_ICMS || '|' || CM_ALQ_CRED || '|' || CM_UF_ICMS_ST || '|' || CM_ICMS_PDR "
                        "FROM TAB_TRIB_PROD WHERE CM_COD_EST = %1").arg(cod)).toString(),
              s("102|18.25|1.86|SP|S"));
    EXPECT_EQ(b.Valor(s("SELECT CM_CFOP || '|' || CM_DES_CRI || '|' || CM_CFOP_PDR FROM TAB_CFOP_PROD WHERE CM_COD_EST = %1").arg(cod))
                  .toString(),
              s("5405|VENDA ST|S"));
    // Later saves of the product copy nothing again.
    ASSERT_TRUE(c.DefineCampo(s("CM_OBS"), s("x")));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_EST = %1").arg(cod)), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CFOP_PROD WHERE CM_COD_EST = %1").arg(cod)), 1);
}

// Lines of two documents the rename copy reaches: an order's product lines and a sale's items.
void documentos(TTesteBanco& b)
{
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_EST, CM_DES_PEC, CM_UNI_PEC, CM_COD_PEC, CM_QTD_POS) "
            "VALUES (1, 5, 'VELHA', 'UN', 'F-1', 3)"));
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_EST, CM_DES_PEC, CM_UNI_PEC, CM_COD_PEC, CM_QTD_POS) "
            "VALUES (2, 6, 'OUTRA', 'UN', 'X', 1)"));
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_EST, CM_DES_ITE, CM_COD_ITE) VALUES (1, 5, 'VELHA', 'F-1')"));
}

TEST_F(CadProd, RenomearCopiaParaDocumentosERegistraHistorico)
{
    documentos(b);
    produto(5, "VELHA", "L-1", "F-1");
    for (const char* busca : {"FABR", "LOJA"}) {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_CMP_BUS = '%1'").arg(s(busca)));
        const bool loja = s(busca) == s("LOJA");
        ASSERT_TRUE(c.Abre(5));
        const QString antiga = c.Texto(s("CM_DES_PROD"));
        ASSERT_TRUE(c.DefineCampo(s("CM_DES_PROD"), antiga + s(" NOVA")));
        ASSERT_TRUE(c.Salva()) << ultima().toStdString();
        const QString nova = antiga + s(" NOVA");
        EXPECT_EQ(b.Valor(s("SELECT CM_DES_PEC || '|' || CM_COD_PEC || '|' || CM_QTD_POS FROM TAB_PEC_OS WHERE CM_COD_POS = 1")).toString(),
                  nova + (loja ? s("|L-1|3.000") : s("|F-1|3.000")));
        EXPECT_EQ(b.Valor(s("SELECT CM_COD_ITE FROM TAB_ITE_VND")).toString(), loja ? s("L-1") : s("F-1"));
        EXPECT_EQ(b.Valor(s("SELECT CM_DES_PEC FROM TAB_PEC_OS WHERE CM_COD_POS = 2")).toString(), s("OUTRA"));
        EXPECT_EQ(b.Valor(s("SELECT FIRST 1 CM_DESCR_ANT FROM TAB_0205 WHERE CM_COD_EST = 5 ORDER BY CM_COD_0205 DESC")).toString(), antiga);
    }
    // The first period starts at the registration; the next where the last one ended.
    EXPECT_EQ(b.Valor(s("SELECT CM_DATA_INI FROM TAB_0205 WHERE CM_COD_0205 = 1")).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(b.Valor(s("SELECT CM_DATA_INI FROM TAB_0205 WHERE CM_COD_0205 = 2")).toDate(), b.dm->DataServidor());
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_ANT FROM TAB_0205 WHERE CM_COD_0205 = 2")).toString(), s("5"));

    // The unit alone runs the copy but writes no history; the observations alone run neither.
    ASSERT_TRUE(c.DefineCampo(s("CM_UNI_DAD"), s("pc")));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(b.Valor(s("SELECT CM_UNI_PEC FROM TAB_PEC_OS WHERE CM_COD_POS = 1")).toString(), s("PC"));
    b.Sql(s("UPDATE TAB_PEC_OS SET CM_DES_PEC = 'MEXIDA'"));
    ASSERT_TRUE(c.DefineCampo(s("CM_OBS"), s("só observação")));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_PEC FROM TAB_PEC_OS WHERE CM_COD_POS = 1")).toString(), s("MEXIDA"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_0205")), 2);
    EXPECT_EQ(campo("CM_OBS", 5).toString(), s("só observação"));
    // The stock figures are never written back by an edit.
    EXPECT_EQ(campo("CM_QTD_EST", 5).toDouble(), 7.0);
}

TEST_F(CadProd, FalhaNoMeioDaGravacaoNaoDeixaNada)
{
    // A stock-entry line that refuses the new description (a check on the description's length
    // made here) makes the rename copy fail after the product row and before the history: the
    // whole save goes back.
    b.Sql(s("ALTER TABLE TAB_ITE_NF ADD CONSTRAINT TESTE_DES_CURTA CHECK (CHAR_LENGTH(CM_DES_ITE) <= 8)"));
    b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_DES_ITE, CM_COD_PEC) VALUES (1, 5, 'CURTA', 'F')"));
    produto(5, "CURTA");
    ASSERT_TRUE(c.Abre(5));
    ASSERT_TRUE(c.DefineCampo(s("CM_DES_PROD"), s("DESCRIÇÃO MUITO MAIS LONGA")));
    ASSERT_TRUE(c.DefineCampo(s("CM_VAL_VND"), 33.0));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(b.msg.ditas.last().titulo, s("ERRO"));
    EXPECT_EQ(c.Estado(), TCadProd::TEstado::Editando);
    EXPECT_EQ(c.Texto(s("CM_DES_PROD")), s("DESCRIÇÃO MUITO MAIS LONGA"));
    EXPECT_EQ(campo("CM_DES_PROD", 5).toString(), s("CURTA"));
    EXPECT_EQ(campo("CM_VAL_VND", 5).toDouble(), 10.0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_0205")), 0);
    EXPECT_EQ(c.sDesAnt, s("CURTA"));

    // A product deleted at another station meanwhile is not saved, and says so.
    c.Cancela();
    produto(6, "OUTRA");
    ASSERT_TRUE(c.Abre(6));
    ASSERT_TRUE(c.DefineCampo(s("CM_OBS"), s("x")));
    b.Sql(s("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = 6"));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(ultima(), s("Esse produto foi excluído em outra estação; as alterações não foram salvas."));
    EXPECT_TRUE(c.Pendente());

    // A new product whose standard ICMS copy is refused leaves neither the product nor any row.
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU) VALUES (1, -5, 'NORMAL')"));
    b.Sql(s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP) VALUES (1, -5, '5102')"));
    b.Sql(s("CREATE EXCEPTION E_TESTE 'recusado'"));
    b.Sql(s("CREATE TRIGGER TRG_TESTE FOR TAB_CFOP_PROD BEFORE INSERT AS BEGIN IF (NEW.CM_COD_EST <> -5) THEN EXCEPTION E_TESTE; END"));
    c.Cancela();
    novo("novo");
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(c.Estado(), TCadProd::TEstado::Inserindo);
    EXPECT_EQ(c.Codigo(), 0);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD")), 1);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CFOP_PROD")), 1);
    // Once the cause is gone the same typed row saves.
    b.Sql(s("DROP TRIGGER TRG_TESTE"));
    EXPECT_TRUE(c.Salva());
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD")), 2);
}

TEST_F(CadProd, InativoSoMudaPelaCaixaEDireito123)
{
    produto(5, "VELA");
    ASSERT_TRUE(c.Abre(5));
    // Yes to inactivate, No to saving now: pending, box ticked; then saved.
    b.msg.respostas = {true, false};
    EXPECT_TRUE(c.MudaStatus());
    EXPECT_TRUE(c.Pendente());
    EXPECT_EQ(b.msg.ditas.at(0).texto, s("Deseja definir esse produto como INATIVO?"));
    EXPECT_EQ(b.msg.ditas.at(1).texto, s("Salve as alterações no cadastro de produtos para validar a operação.\rDeseja salvar agora?"));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(campo("CM_STA_TUS", 5).toString(), s("IN"));
    // An inactive product refuses every edit.
    EXPECT_FALSE(c.DefineCampo(s("CM_OBS"), s("x")));
    EXPECT_EQ(ultima(), s("Esse produto está INATIVO. Para ativar esse produto desmarque a opção PRODUTO INATIVO."));
    EXPECT_FALSE(c.UsaLocal(1));
    EXPECT_EQ(ultima(), s("Esse produto está INATIVO. Para utilizar essa função você deve ativar esse produto desmarcando a opção PRODUTO INATIVO."));
    // No keeps it inactive; Yes and Yes make it active and save.
    b.msg.respostas = {false};
    EXPECT_TRUE(c.MudaStatus());
    b.msg.respostas = {true, true};
    EXPECT_FALSE(c.MudaStatus());
    EXPECT_FALSE(c.Pendente());
    EXPECT_EQ(campo("CM_STA_TUS", 5).toString(), s("AT"));

    // Without right 123 (identification cancelled) no edit starts, not even through the box.
    usuario({{123, 1}});
    b.msg.tentativasID = {{.cancela = true}, {.cancela = true}};
    EXPECT_FALSE(c.DefineCampo(s("CM_OBS"), s("x")));
    b.msg.respostas = {true};
    EXPECT_FALSE(c.MudaStatus());
    EXPECT_FALSE(c.Pendente());
    ASSERT_EQ(b.msg.pedidosID.size(), 2);
    EXPECT_EQ(b.msg.pedidosID[0].iCodTel, 123);
    // An empty register: the box stays cleared.
    TCadProd vazio{*b.dm};
    EXPECT_FALSE(vazio.MudaStatus());
}

TEST_F(CadProd, PedeSalvarEVerificaSalvar)
{
    produto(5, "VELA");
    ASSERT_TRUE(c.Abre(5));
    EXPECT_TRUE(c.PedeSalvar()); // nothing pending: nothing asked
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    ASSERT_TRUE(c.DefineCampo(s("CM_OBS"), s("a")));
    b.msg.respostas = {false};
    EXPECT_FALSE(c.PedeSalvar());
    EXPECT_EQ(ultima(), s("Para usar essa função é preciso salvar ou cancelar as alterações feitas no cadastro. Deseja salvar agora?"));
    EXPECT_TRUE(c.Pendente());
    // Yes to a save the checks refuse: still pending, false.
    ASSERT_TRUE(c.DefineCampo(s("CM_LMB_REV"), -2));
    b.msg.respostas = {true};
    EXPECT_FALSE(c.PedeSalvar());
    EXPECT_TRUE(c.Pendente());
    ASSERT_TRUE(c.DefineCampo(s("CM_LMB_REV"), 30));
    b.msg.respostas = {true};
    EXPECT_TRUE(c.PedeSalvar());
    EXPECT_EQ(campo("CM_LMB_REV", 5).toInt(), 30);
    // Closing: No discards, Yes saves.
    ASSERT_TRUE(c.DefineCampo(s("CM_OBS"), s("b")));
    b.msg.respostas = {false};
    EXPECT_TRUE(c.VerificaSalvar());
    EXPECT_EQ(ultima(), s("Deseja salvar as alterações no cadastro de produtos?"));
    EXPECT_FALSE(c.Pendente());
    EXPECT_EQ(c.Texto(s("CM_OBS")), s("a"));
    ASSERT_TRUE(c.DefineCampo(s("CM_OBS"), s("c")));
    b.msg.respostas = {true};
    EXPECT_TRUE(c.VerificaSalvar());
    EXPECT_EQ(campo("CM_OBS", 5).toString(), s("c"));
}

TEST_F(CadProd, Direitos99E52)
{
    usuario({{99, 1}, {52, 1}});
    produto(5, "VELA");
    c.DefinePermissoes();
    EXPECT_FALSE(c.bAltValor);
    EXPECT_FALSE(c.bMostraCompra);
    ASSERT_TRUE(c.Abre(5));
    bool ok = true;
    c.SaiPreco(TCadProd::TCampoPreco::Venda, 20, &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(c.Pendente());
    EXPECT_FALSE(c.DefineCampo(s("CM_VAL_VND"), 20.0));
    // Every user prices the product he creates; after its save the right counts again.
    ASSERT_TRUE(c.Insere());
    EXPECT_TRUE(c.bAltValor);
    c.DefineCampo(s("CM_DES_PROD"), s("nova"));
    c.SaiPreco(TCadProd::TCampoPreco::Venda, 20, &ok);
    EXPECT_TRUE(ok);
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(campo("CM_VAL_VND", c.Codigo()).toDouble(), 20.0);
    EXPECT_FALSE(c.bAltValor);
    EXPECT_EQ(TCadProd::AvisoSemPermissao(TCadProd::TCampoPreco::Venda2),
              s("Usuário ATIVO não tem permissão para alterar os valores dos produtos."));

    // Right 52 held: the purchase group is shown unless the settings hide it from everyone.
    b.Sql(s("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_USR = 3 AND CM_COD_TEL IN (52, 99)"));
    for (const char* esconde : {"N", "S"}) {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_ESC_VAL_CMP = '%1'").arg(s(esconde)));
        c.DefinePermissoes();
        EXPECT_TRUE(c.bAltValor);
        EXPECT_EQ(c.bMostraCompra, s(esconde) == s("N"));
    }
}

TEST_F(CadProd, NavegacaoPorChave)
{
    // An empty table: nothing opens, nothing breaks, and "Novo" works.
    c.AbreInicial();
    EXPECT_FALSE(c.TemProduto());
    EXPECT_EQ(c.Codigo(), 0);
    c.Primeiro();
    c.Proximo();
    c.Anterior();
    c.Ultimo();
    EXPECT_FALSE(c.TemProduto());
    EXPECT_FALSE(c.Inativo());
    EXPECT_FALSE(c.ClicaReservado());
    EXPECT_EQ(ultima(), s("Cadastre um produto antes de utilizar essa função."));
    EXPECT_EQ(b.msg.ditas.last().titulo, s("AVISO"));

    produto(5, "A");
    produto(9, "C");
    produto(7, "B", "", "", "", "IN"); // inactive products are walked too
    c.AbreInicial();
    EXPECT_EQ(c.Codigo(), 9);
    EXPECT_EQ(c.iMinCod, 5);
    struct {
        void (TCadProd::*passo)();
        int chave;
        bool primeiro, anterior, proximo, ultimo;
    } passos[] = {
        {&TCadProd::Primeiro, 5, false, false, true, true}, {&TCadProd::Proximo, 7, true, true, true, true},
        {&TCadProd::Proximo, 9, true, true, false, false},  {&TCadProd::Proximo, 9, true, true, false, false},
        {&TCadProd::Anterior, 7, true, true, true, true},   {&TCadProd::Anterior, 5, false, false, true, true},
        {&TCadProd::Ultimo, 9, true, true, false, false},
    };
    for (const auto& p : passos) {
        (c.*p.passo)();
        EXPECT_EQ(c.Codigo(), p.chave);
        EXPECT_EQ(c.Botoes.bPrimeiro, p.primeiro) << p.chave;
        EXPECT_EQ(c.Botoes.bAnterior, p.anterior) << p.chave;
        EXPECT_EQ(c.Botoes.bProximo, p.proximo) << p.chave;
        EXPECT_EQ(c.Botoes.bUltimo, p.ultimo) << p.chave;
    }
    // A pending edit is never left by walking.
    ASSERT_TRUE(c.DefineCampo(s("CM_OBS"), s("x")));
    c.Primeiro();
    EXPECT_EQ(c.Codigo(), 9);
    c.Cancela();
    // The register opens on the newest product, and on the one an opener asks for.
    c.AbreInicial();
    EXPECT_EQ(c.Codigo(), 9);
    c.Abre(7);
    EXPECT_EQ(c.Codigo(), 7);
    EXPECT_TRUE(c.Inativo());
}

TEST_F(CadProd, LocalizacaoEListas)
{
    b.Sql(s("INSERT INTO TAB_LOCAL_PROD (CM_COD_LOCAL, CM_DES_CRI) VALUES (3, 'PRATELEIRA A')"));
    b.Sql(s("INSERT INTO TAB_CAD_FAB (CM_COD_FAB, CM_DES_FAB) VALUES (2, 'BOSCH')"));
    produto(5, "VELA");
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_COD_FAB = 2, CM_QTD_RSV = 2 WHERE CM_COD_EST = 5"));
    ASSERT_TRUE(c.Abre(5));
    EXPECT_EQ(c.Fabricante(), s("BOSCH"));
    EXPECT_TRUE(c.ClicaReservado());
    EXPECT_TRUE(c.UsaLocal(3));
    EXPECT_EQ(campo("CM_COD_LOC", 5).toInt(), 3);
    EXPECT_EQ(c.NomeLocal(), s("PRATELEIRA A"));
    // The eraser asks, then clears the location directly.
    b.msg.respostas = {true};
    EXPECT_TRUE(c.LimpaLocal());
    EXPECT_EQ(ultima(), s("Deseja apagar a LOCALIZAÇÃO selecionada para esse produto?"));
    EXPECT_TRUE(campo("CM_COD_LOC", 5).isNull());
    EXPECT_EQ(c.NomeLocal(), QString());
    // While pending it only saves.
    ASSERT_TRUE(c.DefineCampo(s("CM_COD_LOC"), 3));
    EXPECT_TRUE(c.LimpaLocal());
    EXPECT_EQ(campo("CM_COD_LOC", 5).toInt(), 3);
    // The mode switch keeps every product's location as it is.
    b.msg.respostas = {true};
    EXPECT_TRUE(c.AlteraModoLocal(false));
    EXPECT_FALSE(c.LocalAutomatico());
    b.msg.respostas = {true};
    EXPECT_TRUE(c.AlteraModoLocal(true));
    EXPECT_TRUE(c.LocalAutomatico());
    EXPECT_EQ(ultima(), s("A configuração foi alterada com sucesso."));
    EXPECT_EQ(campo("CM_COD_LOC", 5).toInt(), 3);

    ASSERT_EQ(c.Fabricantes().size(), 1);
    EXPECT_EQ(c.Fabricantes().at(0).codigo.toInt(), 2);
    EXPECT_EQ(c.Localizacoes().at(0).sTexto, s("PRATELEIRA A"));
    EXPECT_TRUE(c.Subgrupos(QVariant()).isEmpty());
    EXPECT_TRUE(c.Unidades().contains(s("UN")));
    b.Sql(s("INSERT INTO TAB_CAD_GEN_ITE (CM_COD_GEN, CM_DES_GEN) VALUES ('00', 'SERVIÇO')"));
    EXPECT_EQ(c.GenerosItem().at(0).codigo.toString(), s("00"));
}

TEST_F(CadProd, DuplicaCopiaColunasEListasAoSalvar)
{
    b.Sql(s("INSERT INTO TAB_GRP_PROD (CM_COD_GRP, CM_DES_GRP) VALUES (1, 'FREIOS')"));
    produto(5, "DISCO", "L-1", "F-1", "789");
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_VAL_CMP = 50, CM_ACR_CMP = 10, CM_VAL_CUST = 55, CM_POR_LCR = 100, CM_VAL_VND = 110, "
            "CM_COD_GRP = 1, CM_NCM = '87083090', CM_APL_ICA = 'GOL', CM_COD_PROD1 = 'X', CM_COD_ORG = 'ORG', "
            "CM_MIN_EST = 2, CM_OBS = 'obs' WHERE CM_COD_EST = 5"));
    for (int i = 1; i <= 3; ++i)
        b.Sql(s("INSERT INTO TAB_APLICACAO_PROD (CM_COD_APLICACAO, CM_COD_EST, CM_DESCRICAO) VALUES (%1, 5, 'APL %1')").arg(i));
    b.Sql(s("INSERT INTO TAB_APLICACAO (CM_COD_APLICACAO, CM_COD_EST, CM_COD_MONTADORA, CM_COD_MODELO, CM_ANO_DE, CM_ANO_ATE) "
            "VALUES (1, 5, 3, 4, 2010, 0)"));
    b.Sql(s("INSERT INTO TAB_APLICACAO (CM_COD_APLICACAO, CM_COD_EST, CM_COD_MONTADORA) VALUES (2, 5, -1)"));
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_COD_SITU) VALUES (1, -5, '102')"));
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_COD_SITU) VALUES (2, -5, '500')"));
    ASSERT_TRUE(c.Abre(5));

    b.msg.respostas = {false};
    EXPECT_FALSE(c.Duplica(s("VENDA")));
    EXPECT_FALSE(c.Pendente());
    b.msg.respostas = {true};
    ASSERT_TRUE(c.Duplica(s("INSUMO")));
    EXPECT_EQ(ultima(), s("Deseja duplicar os dados desse produto?"));
    EXPECT_TRUE(c.bDuplicou);
    EXPECT_EQ(c.Estado(), TCadProd::TEstado::Inserindo);
    EXPECT_EQ(c.Texto(s("CM_DES_PROD")), s("DISCO"));
    // Nothing is written until the copy is saved.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_APLICACAO_PROD")), 3);
    ASSERT_TRUE(c.Salva()) << ultima().toStdString();
    EXPECT_EQ(ultima(), s("Produto duplicado."));
    const int novo = c.Codigo();
    EXPECT_GT(novo, 0);
    EXPECT_NE(novo, 5);
    for (const char* col : {"CM_DES_PROD", "CM_VAL_CMP", "CM_ACR_CMP", "CM_VAL_CUST", "CM_POR_LCR", "CM_VAL_VND", "CM_COD_GRP",
                            "CM_NCM", "CM_APL_ICA", "CM_MIN_EST", "CM_OBS", "CM_UNI_DAD"})
        EXPECT_EQ(campo(col, novo), campo(col, 5)) << col;
    for (const char* col : {"CM_COD_AUT", "CM_COD_FOR", "CM_COD_BAR", "CM_COD_PROD1", "CM_COD_ORG"})
        EXPECT_TRUE(campo(col, novo).isNull()) << col;
    EXPECT_EQ(campo("CM_DESTINACAO", novo).toString(), s("INSUMO"));
    EXPECT_EQ(campo("CM_QTD_EST", novo).toDouble(), 0.0);
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_DESCRICAO, ',') FROM (SELECT CM_DESCRICAO FROM TAB_APLICACAO_PROD WHERE CM_COD_EST = %1 "
                        "ORDER BY CM_COD_APLICACAO)").arg(novo)).toString(),
              s("APL 1,APL 2,APL 3"));
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_MODELO || '|' || CM_ANO_DE || '|' || CM_ANO_ATE FROM TAB_APLICACAO WHERE CM_COD_EST = %1 "
                        "AND CM_COD_MONTADORA = 3").arg(novo)).toString(),
              s("4|2010|0"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_APLICACAO WHERE CM_COD_EST = %1").arg(novo)), 2);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_APLICACAO_PROD WHERE CM_COD_EST = 5")), 3);
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_SITU) FROM TAB_TRIB_PROD WHERE CM_COD_EST = %1").arg(novo)).toString(), s("102"));

    // A duplicate given up leaves nothing; a pending change is saved instead of duplicated.
    b.msg.respostas = {true};
    ASSERT_TRUE(c.Duplica(s("VENDA")));
    c.Cancela();
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD")), 2);
    ASSERT_TRUE(c.Abre(5));
    ASSERT_TRUE(c.DefineCampo(s("CM_OBS"), s("mudou")));
    EXPECT_FALSE(c.Duplica(s("VENDA")));
    EXPECT_FALSE(c.Pendente());
    EXPECT_EQ(campo("CM_OBS", 5).toString(), s("mudou"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_PROD")), 2);
    TCadProd vazio{*b.dm};
    EXPECT_FALSE(vazio.Duplica(s("VENDA")));
}

// A copy for sale reaches the NF-e as its product does: the origin, every ICMS/CSOSN row and
// every CFOP row of the product copied (with their standard marks and values), not the
// templates for new products.
TEST_F(CadProd, DuplicaLevaOrigemIcmsECfopDoProduto)
{
    produto(5, "DISCO");
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_ORI_GEM = '2', CM_NCM = '87083090' WHERE CM_COD_EST = 5"));
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_ICMS, CM_ICMS_PDR) "
            "VALUES (1, -5, 'SIMPLES', '500', 0, 'S')"));
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_ICMS, CM_ICMS_PDR) "
            "VALUES (2, 5, 'NORMAL', '00', 18, 'S')"));
    b.Sql(s("INSERT INTO TAB_TRIB_PROD (CM_COD_TRIB_PROD, CM_COD_EST, CM_TIP_SITU, CM_COD_SITU, CM_ALQ_CRED, CM_ICMS_PDR) "
            "VALUES (3, 5, 'SIMPLES', '101', 2.5, 'N')"));
    b.Sql(s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) VALUES (1, -5, '5405', 'ST', 'S')"));
    b.Sql(s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) VALUES (2, 5, '5102', 'VENDA', 'S')"));
    b.Sql(s("INSERT INTO TAB_CFOP_PROD (CM_COD_CFOP_PROD, CM_COD_EST, CM_CFOP, CM_DES_CRI, CM_CFOP_PDR) VALUES (3, 5, '6102', 'FORA', 'N')"));
    ASSERT_TRUE(c.Abre(5));
    b.msg.respostas = {true};
    ASSERT_TRUE(c.Duplica(s("VENDA")));
    ASSERT_TRUE(c.Salva()) << ultima().toStdString();
    const int novo = c.Codigo();
    ASSERT_NE(novo, 5);
    EXPECT_EQ(campo("CM_ORI_GEM", novo).toString().trimmed(), s("2"));
    EXPECT_EQ(b.Valor(s("SELECT LIST(X, ',') FROM (SELECT TRIM(CM_TIP_SITU) || '/' || CM_COD_SITU || '/' || COALESCE(CM_ALQ_ICMS, 0) || '/' "
                        "|| COALESCE(CM_ALQ_CRED, 0) || '/' || CM_ICMS_PDR X FROM TAB_TRIB_PROD WHERE CM_COD_EST = %1 "
                        "ORDER BY CM_COD_TRIB_PROD)").arg(novo)).toString(),
              s("NORMAL/00/18.00/0.00/S,SIMPLES/101/0.00/2.50/N"));
    EXPECT_EQ(b.Valor(s("SELECT LIST(X, ',') FROM (SELECT CM_CFOP || '/' || CM_DES_CRI || '/' || CM_CFOP_PDR X FROM TAB_CFOP_PROD "
                        "WHERE CM_COD_EST = %1 ORDER BY CM_COD_CFOP_PROD)").arg(novo)).toString(),
              s("5102/VENDA/S,6102/FORA/N"));
    // The product copied keeps its own rows.
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_TRIB_PROD WHERE CM_COD_EST = 5")), 2);
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CFOP_PROD WHERE CM_COD_EST = 5")), 2);
}

} // namespace

// A value its column cannot keep is refused by the setter with the notice naming the field, before
// any edit starts, and nothing of it is stored; a number typed in the Brazilian form is read.
TEST_F(CadProd, ValorQueAColunaNaoGuardaERecusadoComAvisoDoCampo)
{
    produto(40, "FILTRO");
    const QString emoji = QString::fromUtf8("FILTRO \xF0\x9F\x9A\x97");
    const struct {
        const char* coluna;
        QVariant valor;
        const char* campo;
    } casos[] = {
        {"CM_PESO", 1e20, "Peso(Kg)"},
        {"CM_MIN_EST", std::nan(""), "Quantidade Mínima"},
        {"CM_VAL_VND", s("abc"), "Valor de Venda"},
        {"CM_MAX_EST", s("99.999.999.999.999.999"), "Quantidade Máxima"},
        {"CM_DES_PROD", QString(121, QLatin1Char('A')), "Descrição do Produto"},
        {"CM_APL_PROD", emoji, "Apelido"},
        {"CM_LMB_REV", 3e9, "Lembrete em dias"},
    };
    for (const auto& k : casos) {
        ASSERT_TRUE(c.Abre(40));
        b.msg.ditas.clear();
        const QVariant antes = c.Valor(s(k.coluna));
        EXPECT_FALSE(c.DefineCampo(s(k.coluna), k.valor)) << k.coluna;
        ASSERT_EQ(b.msg.ditas.size(), 1) << k.coluna;
        EXPECT_TRUE(b.msg.ditas.last().texto.contains(s(k.campo))) << b.msg.ditas.last().texto.toStdString();
        EXPECT_EQ(c.sCampoFoco, s(k.coluna));
        EXPECT_FALSE(c.Pendente()) << k.coluna;
        EXPECT_EQ(c.Valor(s(k.coluna)), antes) << k.coluna;
        EXPECT_TRUE(c.Salva());
        EXPECT_EQ(campo(k.coluna, 40), antes) << k.coluna;
    }

    // Typed as the user types it.
    ASSERT_TRUE(c.Abre(40));
    b.msg.ditas.clear();
    EXPECT_TRUE(c.DefineCampo(s("CM_PESO"), s("1.234,56")));
    EXPECT_TRUE(c.DefineCampo(s("CM_MIN_EST"), s("12,5")));
    ASSERT_TRUE(c.Salva());
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    EXPECT_DOUBLE_EQ(campo("CM_PESO", 40).toDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(campo("CM_MIN_EST", 40).toDouble(), 12.5);
}

// A price left in its edit goes through the same check, and so does what the chain works out
// from it: nothing changes when either does not fit.
TEST_F(CadProd, PrecoOuCadeiaQueNaoCabeNaColunaNaoMudaNada)
{
    produto(41, "PASTILHA");
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_VAL_CMP = 1000, CM_VAL_CUST = 1000, CM_POR_LCR = 100, CM_VAL_VND = 2000 WHERE CM_COD_EST = 41"));
    const struct {
        TCadProd::TCampoPreco campo;
        double valor;
        const char* nomeado;
    } casos[] = {
        {TCadProd::TCampoPreco::Venda, 1e20, "Valor de Venda"},
        {TCadProd::TCampoPreco::Compra, std::nan(""), "Valor de Compra"},
        // 1000 plus 10^15 % is 10^16, past the sale price's NUMERIC(18,2).
        {TCadProd::TCampoPreco::Lucro, 1e15, "Valor de Venda"},
    };
    for (const auto& k : casos) {
        ASSERT_TRUE(c.Abre(41));
        b.msg.ditas.clear();
        bool ok = true;
        c.SaiPreco(k.campo, k.valor, &ok);
        EXPECT_FALSE(ok) << k.nomeado;
        ASSERT_EQ(b.msg.ditas.size(), 1) << k.nomeado;
        EXPECT_TRUE(b.msg.ditas.last().texto.contains(s(k.nomeado))) << b.msg.ditas.last().texto.toStdString();
        EXPECT_FALSE(c.Pendente());
        EXPECT_DOUBLE_EQ(c.Numero(s("CM_VAL_VND")), 2000);
        EXPECT_DOUBLE_EQ(c.Numero(s("CM_POR_LCR")), 100);
        EXPECT_DOUBLE_EQ(campo("CM_VAL_VND", 41).toDouble(), 2000);
    }
}
