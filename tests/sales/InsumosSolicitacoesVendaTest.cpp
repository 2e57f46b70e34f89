// A counter sale's supplies, valued by CM_VALOR_INSUMO and merged per product, reserving stock
// while the sale is open and releasing it when removed; the stock-room requests of its lines
// through their statuses; and the purchase data of its lines.
#include "core/Utf8.h"
#include "sales/DetProdVenda.h"
#include "sales/InsumosVenda.h"
#include "sales/ItensVenda.h"
#include "sales/SolicitacoesVenda.h"
#include "sales/Venda.h"
#include "suppliers/Fornecedores.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Open sale 1 numbered 5 with a registered line (product 1) and a loose one; supply product 2
// ("GRAXA") with cost 3,00, purchase price 2,50 and one purchase entry at 2,40 (cost 2,60).
class InsumosSolicitacoesVenda : public ::testing::Test {
public:
    TTesteBanco b;
    std::optional<TVenda> v;
    std::optional<TItensVenda> itens;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT, CM_DES_PROD, CM_DESTINACAO, CM_STA_TUS, CM_UNI_DAD, CM_VAL_VND, "
                "CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) VALUES (1, 'F1', 'FILTRO', 'VENDA', 'AT', 'UN', 20, 5, 0, 5, 0, 5)"));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_COD_AUT, CM_DES_PROD, CM_DESTINACAO, CM_STA_TUS, CM_UNI_DAD, CM_VAL_CUST, "
                "CM_VAL_CMP, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP) "
                "VALUES (2, 'G1', 'GRAXA', 'INSUMO', 'AT', 'KG', 3, 2.50, 10, 0, 10, 0, 10)"));
        b.Sql(s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_VAL_UNI, CM_CUSTO_UNI, CM_DAT_ENT) "
                "VALUES (-100, 2, 4, 2.40, 2.60, DATE '2026-01-10')"));
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_COD_CLI, CM_COD_FUN, CM_VAL_TOT, CM_VAL_DES, "
                "CM_VAL_ENTREGA) VALUES (1, 5, 'VENDA', 'EM ABERTO', 1, -1, 30, 0, 0)"));
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_QTD_ITE, CM_VAL_UNI, "
                "CM_VAL_TOT, CM_TIP, CM_COD_FUN) VALUES (11, 1, 1, 'F1', 'FILTRO', 1, 20, 20, 'RS', -1)"));
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_COD_ITE, CM_DES_ITE, CM_QTD_ITE, CM_VAL_UNI, "
                "CM_VAL_TOT, CM_TIP, CM_COD_FUN) VALUES (12, 1, -1, '', 'PECA AVULSA', 2, 5, 10, 'RS', -1)"));
        b.Sql(s("INSERT INTO TAB_CAD_FUN (CM_COD_FUN, CM_APL_FUN) VALUES (7, 'ANA')"));
        v.emplace(*b.dm);
        ASSERT_TRUE(v->Abre(1));
        itens.emplace(*b.dm, *v);
    }
    double dsp(int cod) { return b.Valor(s("SELECT CM_QTD_DSP FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"), {cod}).toDouble(); }
    void solicitacao(const char* tipo)
    {
        b.Sql(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_TIP_ORIG) "
                "VALUES ((SELECT COALESCE(MAX(CM_COD_SOLI_ESTOQUE), 0) + 1 FROM TAB_SOLI_ESTOQUE), -1, 1, 11, ?, 'VENDA')"),
              {s(tipo)});
    }
};

TEST_F(InsumosSolicitacoesVenda, ValorDoInsumoPelaConfiguracao)
{
    struct Caso {
        const char* regra;
        qint64 centavos;
    } casos[] = {{"MEDIACUSTO", 260}, {"MEDIACOMPRA", 240}, {"COMPRA", 250}, {"CUSTO", 300}, {"", 300}};
    for (const Caso& c : casos) {
        b.Sql(s("UPDATE TAB_CON_FIG SET CM_VALOR_INSUMO = ?"), {s(c.regra)});
        EXPECT_EQ(TInsumosVenda::ValorInsumo(*b.dm, 2), TCentavos::DeCentavos(c.centavos)) << c.regra;
    }
}

TEST_F(InsumosSolicitacoesVenda, MesmoInsumoSomaNaLinhaReservaELiberaAoApagar)
{
    b.Sql(s("UPDATE TAB_CON_FIG SET CM_VALOR_INSUMO = 'COMPRA'"));
    TInsumosVenda ins(*b.dm, *v);
    const double antes = dsp(2);
    EXPECT_EQ(ins.Pesquisa(s("2 * graxa")), TItensVenda::TPesquisa::Incluido);
    // The purchase price changes; the second inclusion keeps the row's own unit value.
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_VAL_CMP = 9 WHERE CM_COD_EST = 2"));
    ASSERT_TRUE(ins.IncluiInsumo(s("1,5"), 2));
    ASSERT_EQ(ins.Linhas().size(), 1);
    EXPECT_DOUBLE_EQ(ins.Linhas()[0].dQtd, 3.5);
    EXPECT_EQ(ins.Linhas()[0].unit, TCentavos::DeCentavos(250));
    EXPECT_EQ(ins.Total(), TCentavos::DeCentavos(875));
    EXPECT_EQ(ins.Linhas()[0].sUnid, s("KG"));
    EXPECT_DOUBLE_EQ(dsp(2), antes - 3.5);
    // Outside the sale's total.
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_VAL_TOT FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toDouble(), 30);

    EXPECT_EQ(ins.Pesquisa(s("filtro")), TItensVenda::TPesquisa::Nenhum); // a product for sale is no supply
    EXPECT_TRUE(b.msg.Textos().contains(s("Nenhum insumo encontrado.")));

    b.msg.respostas = {true};
    ASSERT_TRUE(ins.Apaga(ins.Linhas()[0].iCod));
    EXPECT_DOUBLE_EQ(dsp(2), antes);
    EXPECT_TRUE(ins.Linhas().isEmpty());
}

TEST_F(InsumosSolicitacoesVenda, InsumoAvulsoEmMaiusculasSemAcentos)
{
    TInsumosVenda ins(*b.dm, *v);
    ASSERT_TRUE(ins.IncluiInsumoAvulso(s("2"), s("estopa de algodão"), TCentavos::DeCentavos(150)));
    ASSERT_EQ(ins.Linhas().size(), 1);
    EXPECT_EQ(ins.Linhas()[0].sDescr, s("ESTOPA DE ALGODAO"));
    EXPECT_EQ(ins.Linhas()[0].sUnid, s("UN"));
    EXPECT_EQ(ins.Linhas()[0].iCodEst, -1);
    // A loose supply has no product code.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_INSUMO_VND WHERE CM_CODIGO IS NULL")).toInt(), 1);
    EXPECT_EQ(ins.Total(), TCentavos::DeCentavos(300));
    EXPECT_FALSE(ins.IncluiInsumoAvulso(s("abc"), s("X"), TCentavos::DeCentavos(100)));
    EXPECT_TRUE(b.msg.Textos().contains(s("Quantidade inválida! A QUANTIDADE deve ser um número entre 0,001 e 99.999,999.")));
}

TEST_F(InsumosSolicitacoesVenda, SolicitacaoPassaPelosStatus)
{
    TSolicitacoesVenda sol(*b.dm, *v, *itens);
    Janelas::Propriedades aberta;
    sol.AbreJanela = [&](const QString& classe, const Janelas::Propriedades& props) {
        EXPECT_EQ(classe, s("TFrmSolicitacaoEstoque"));
        aberta = props;
    };
    auto prop = [&](const char* nome) {
        for (const auto& [n, val] : aberta)
            if (QByteArray(n) == nome)
                return val;
        return QVariant();
    };
    struct Caso {
        const char* ultimo; // newest request row, null for none
        int comando;        // 0 request, 1 deliver, 2 give back
        const char* passo;  // the step the dialog records, null when refused
        const char* recusa;
    } casos[] = {
        {nullptr, 0, "SOLICITADO", nullptr},
        {"SOLICITADO", 0, nullptr, "Esse produto da VENDA já foi solicitado."},
        {"SOLICITADO", 1, "ENTREGUE", nullptr},
        {"ENTREGUE", 0, nullptr, "Esse produto da VENDA já foi entregue(retirado)."},
        {"ENTREGUE", 1, nullptr, "É necessário que o produto esteja SOLICITADO para ser marcado como entregue(retirado)."},
        {"ENTREGUE", 2, "DEVOLVIDO", nullptr},
        {"DEVOLVIDO", 2, nullptr, "Esse produto já consta como DEVOLVIDO."},
        {"DEVOLVIDO", 0, "SOLICITADO", nullptr},
        {nullptr, 2, nullptr, "Necessário que o produto esteja SOLICITADO ou ENTREGUE para que seja DEVOLVIDO."},
    };
    for (const Caso& c : casos) {
        b.Sql(s("DELETE FROM TAB_SOLI_ESTOQUE"));
        if (c.ultimo)
            solicitacao(c.ultimo);
        aberta.clear();
        b.msg.ditas.clear();
        const bool ok = c.comando == 0 ? sol.Solicitar(11) : c.comando == 1 ? sol.Entregar(11) : sol.Devolver(11);
        EXPECT_EQ(ok, c.passo != nullptr) << c.ultimo << c.comando;
        if (c.passo) {
            EXPECT_EQ(prop("sTipo").toString(), s(c.passo));
            EXPECT_EQ(prop("sTipoOrig").toString(), s("VENDA"));
            EXPECT_EQ(prop("iCodVnd").toInt(), 1);
            EXPECT_EQ(prop("iCodOS").toInt(), -1);
            EXPECT_EQ(prop("iNumOrig").toInt(), 5);
        } else {
            EXPECT_TRUE(aberta.isEmpty());
            EXPECT_EQ(b.msg.Textos(), QStringList{s(c.recusa)});
        }
    }

    // Deleting the requests frees the line again; with none there is nothing to delete.
    b.Sql(s("DELETE FROM TAB_SOLI_ESTOQUE"));
    solicitacao("SOLICITADO");
    EXPECT_EQ(itens->StatusSolicitacao(11), s("SOLICITADO"));
    b.msg.respostas = {true};
    ASSERT_TRUE(sol.Apagar(11));
    EXPECT_EQ(itens->StatusSolicitacao(11), s("NAO CONSTA"));
    b.msg.ditas.clear();
    EXPECT_FALSE(sol.Apagar(11));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhuma solicitação para ser apagada.")});
}

TEST_F(InsumosSolicitacoesVenda, SolicitarEmVendaEmAndamentoSalvaAntes)
{
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_NUM_ORC = NULL WHERE CM_COD_VND = 1"));
    v->Rele();
    TSolicitacoesVenda sol(*b.dm, *v, *itens);
    int abertas = 0;
    sol.AbreJanela = [&](const QString&, const Janelas::Propriedades&) { ++abertas; };
    b.msg.respostas = {false};
    EXPECT_FALSE(sol.Solicitar(11));
    EXPECT_EQ(abertas, 0);
    b.msg.respostas = {true};
    ASSERT_TRUE(sol.Solicitar(11));
    EXPECT_EQ(abertas, 1);
    EXPECT_GT(v->Numero(), 0);
}

TEST_F(InsumosSolicitacoesVenda, DadosDeCompraSoDoAvulso)
{
    TDetProdVenda det(*b.dm, 1);
    det.Abre();
    ASSERT_EQ(det.Linhas().size(), 2);
    // A registered product: refused, both columns back to 0.
    ASSERT_TRUE(det.GravaCompra(11, s("123"), TCentavos::DeCentavos(1500)));
    EXPECT_TRUE(b.msg.Textos().contains(s("Você não pode informar o valor de compra para produtos cadastrados no estoque.")));
    EXPECT_EQ(det.Linhas()[0].valCmp, TCentavos());
    EXPECT_EQ(det.Linhas()[0].totCmp, TCentavos());
    EXPECT_EQ(det.Linhas()[0].sNumNF, s("123"));
    // A loose line: the purchase total follows the quantity.
    ASSERT_TRUE(det.GravaCompra(12, s("77"), TCentavos::DeCentavos(333)));
    EXPECT_EQ(det.Linhas()[1].valCmp, TCentavos::DeCentavos(333));
    EXPECT_EQ(det.Linhas()[1].totCmp, TCentavos::DeCentavos(666));

    b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (4, 'DISTRIBUIDORA')"));
    det.AbreFornecedores = [] { return std::optional<TFornecedorEscolhido>(TFornecedorEscolhido{4, s("DISTRIBUIDORA")}); };
    ASSERT_TRUE(det.DefineFornecedor(12));
    EXPECT_EQ(det.Linhas()[1].sFornecedor, s("DISTRIBUIDORA"));
    b.msg.ditas.clear();
    EXPECT_FALSE(det.RemoveFornecedor(11));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Produto selecionado não está com o fornecedor definido.")});
    b.msg.respostas = {true};
    ASSERT_TRUE(det.RemoveFornecedor(12));
    EXPECT_EQ(det.Linhas()[1].iCodFor, -1);
}

} // namespace
