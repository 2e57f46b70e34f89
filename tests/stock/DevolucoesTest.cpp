// Returns to suppliers: their lines take stock out through the triggers and give it back when
// changed or deleted, the exit history lists them, the header's date carries the lines' dates,
// a line's quantity may be a fraction above 0, and a return bound to an NF-e that is not
// cancelled stays.
#include "core/Utf8.h"
#include "stock/Devolucoes.h"
#include "support/Ambiente.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct EstoqueDev {
    double ent, sai, est, dsp;
};

class Devolucao : public ::testing::Test {
public:
    TTesteBanco b;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (7, 'AUTOPECAS SUL')"));
        for (int cod : {1, 2})
            b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_COD_FOR, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, "
                    "CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_VAL_CMP) VALUES (%1, 'FILTRO %1', 'F-%1', 'AT', 15, 5, 10, 0, 10, 4.5)")
                      .arg(cod));
        b.Sql(s("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_NUM_DEV, CM_DAT_DEV, CM_COD_FOR) VALUES (1, 'D1', DATE '2026-03-10', 7)"));
    }

    EstoqueDev estoque(int cod)
    {
        const QVariantMap l = b.Linha(s("SELECT CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_DSP FROM TAB_CAD_PROD "
                                        "WHERE CM_COD_EST = ?"),
                                      {cod});
        return {l.value(s("CM_ENT_EST")).toDouble(), l.value(s("CM_SAI_EST")).toDouble(),
                l.value(s("CM_QTD_EST")).toDouble(), l.value(s("CM_QTD_DSP")).toDouble()};
    }
};

// What one statement on the return line of key 1 does to the two products' stock.
struct CasoDev {
    const char* nome;
    std::vector<const char*> sql;
    double sai1, sai2; // exits of products 1 and 2 afterwards (both started at 5 of 15)
};

class DevolucaoEstoque : public Devolucao, public ::testing::WithParamInterface<CasoDev> {};

TEST_P(DevolucaoEstoque, ALinhaDeDevolucaoEhUmaSaida)
{
    for (const char* sql : GetParam().sql)
        b.Sql(s(sql));
    const EstoqueDev p1 = estoque(1), p2 = estoque(2);
    EXPECT_DOUBLE_EQ(p1.sai, GetParam().sai1);
    EXPECT_DOUBLE_EQ(p2.sai, GetParam().sai2);
    for (const EstoqueDev& p : {p1, p2}) {
        EXPECT_DOUBLE_EQ(p.est, p.ent - p.sai);
        EXPECT_DOUBLE_EQ(p.dsp, p.est);
    }
}

const char* const kInsereLinha = "INSERT INTO TAB_ITE_DEV (CM_COD_ITE_DEV, CM_COD_DEV, CM_COD_EST, CM_QTD_PEC, CM_VAL_UNI, "
                                 "CM_VAL_TOT, CM_DAT_SAI) VALUES (1, 1, 1, 2.5, 4, 10, DATE '2026-03-10')";

INSTANTIATE_TEST_SUITE_P(
    Linhas, DevolucaoEstoque,
    ::testing::Values(CasoDev{"inclui", {kInsereLinha}, 7.5, 5},
                      CasoDev{"quantidade", {kInsereLinha, "UPDATE TAB_ITE_DEV SET CM_QTD_PEC = 4"}, 9, 5},
                      CasoDev{"troca_produto", {kInsereLinha, "UPDATE TAB_ITE_DEV SET CM_COD_EST = 2"}, 5, 7.5},
                      CasoDev{"valor_nao_move", {kInsereLinha, "UPDATE TAB_ITE_DEV SET CM_VAL_UNI = 9"}, 7.5, 5},
                      CasoDev{"exclui", {kInsereLinha, "DELETE FROM TAB_ITE_DEV"}, 5, 5},
                      CasoDev{"exclui_devolucao_inteira",
                              {kInsereLinha, "DELETE FROM TAB_ITE_DEV WHERE CM_COD_DEV = 1", "DELETE FROM TAB_CAD_DEV"}, 5, 5},
                      CasoDev{"item_nao_cadastrado",
                              {"INSERT INTO TAB_ITE_DEV (CM_COD_ITE_DEV, CM_COD_DEV, CM_COD_EST, CM_QTD_PEC) VALUES (1, 1, -1, 3)",
                               "DELETE FROM TAB_ITE_DEV"},
                              5, 5}),
    [](const ::testing::TestParamInfo<CasoDev>& i) { return std::string(i.param.nome); });

TEST_F(Devolucao, OHistoricoDeSaidasListaALinhaPeloNumeroDaDevolucao)
{
    b.Sql(s(kInsereLinha));
    const QVariantMap h = b.Linha(s("SELECT NUM, DATA, QTD, VALTOT, PROV, CODTAB, TABELA FROM HIST_SAI_TOT WHERE CODEST = 1"));
    EXPECT_EQ(h.value(s("NUM")).toString(), s("D1"));
    EXPECT_EQ(h.value(s("DATA")).toDate(), QDate(2026, 3, 10));
    EXPECT_DOUBLE_EQ(h.value(s("QTD")).toDouble(), 2.5);
    EXPECT_EQ(h.value(s("PROV")).toString(), s("DEVOLUCAO"));
    EXPECT_EQ(h.value(s("TABELA")).toString(), s("TAB_ITE_DEV"));
    // The stock at a date counts it from its date on.
    EXPECT_DOUBLE_EQ(b.Valor(s("SELECT QTDE FROM POSICAOESTOQUE(1, DATE '2026-03-09')")).toDouble(),
                     b.Valor(s("SELECT QTDE FROM POSICAOESTOQUE(1, DATE '2026-03-10')")).toDouble() + 2.5);
}

TEST(DevolucaoNumero, DaEntradaEhFornecedorTracoChave)
{
    EXPECT_EQ(Devolucoes::NumeroDeEntrada(7, 31), s("7_31"));
    EXPECT_EQ(Devolucoes::NumeroDeEntrada(12, 345), s("12_345"));
    // Longer than the column's 10 characters: the key alone, which fits and stays unique.
    EXPECT_EQ(Devolucoes::NumeroDeEntrada(123456, 98765), s("98765"));
}

TEST_F(Devolucao, OCabecalhoEhConferidoEADataLevaAsLinhas)
{
    TDevolucoes d(*b.dm);
    Devolucoes::TCabecalho c;
    c.data = QDate(2026, 4, 1);
    c.iCodFor = 7;
    EXPECT_EQ(d.Salva(c), -1);
    c.sNumDev = s("  ");
    c.iCodFor = 0;
    d.Salva(c);
    c.sNumDev = s("D2");
    d.Salva(c);
    c.iCodFor = 7;
    c.data = QDate();
    d.Salva(c);
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("O número da devolução deve ser preenchido."),
                                           s("O número da devolução deve ser preenchido."),
                                           s("O fornecedor deve ser selecionado."),
                                           s("A data da devolução deve ser preenchida.")}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_DEV")).toInt(), 1);
    c.data = QDate(2026, 4, 1);
    const int nova = d.Salva(c);
    ASSERT_GT(nova, 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_NUM_DEV FROM TAB_CAD_DEV WHERE CM_COD_DEV = ?"), {nova}).toString(), s("D2"));
    b.Sql(s("DELETE FROM TAB_CAD_DEV WHERE CM_COD_DEV = ?"), {nova});

    b.Sql(s(kInsereLinha));
    c = d.Filtra({}).value(0);
    ASSERT_EQ(c.iCodDev, 1);
    EXPECT_EQ(c.sFornecedor, s("AUTOPECAS SUL"));
    c.data = QDate(2026, 3, 20);
    EXPECT_EQ(d.Salva(c), 1);
    EXPECT_EQ(b.Valor(s("SELECT CM_DAT_SAI FROM TAB_ITE_DEV")).toDate(), QDate(2026, 3, 20));
}

TEST_F(Devolucao, LinhasSomamAoMesmoProdutoEAQuantidadePodeSerFracionada)
{
    TDevolucoes d(*b.dm);
    ASSERT_TRUE(d.IncluiItem(1, s("2"), 1, TCentavos::DeCentavos(450)));
    // The same product again adds to the line and keeps its unit value.
    ASSERT_TRUE(d.IncluiItem(1, s("1,5"), 1, TCentavos::DeCentavos(999)));
    QList<Devolucoes::TLinha> l = d.Linhas(1);
    ASSERT_EQ(l.size(), 1);
    EXPECT_DOUBLE_EQ(l[0].dQtd, 3.5);
    EXPECT_EQ(l[0].valorUni, TCentavos::DeCentavos(450));
    EXPECT_EQ(l[0].valorTot, TCentavos::DeCentavos(1575));
    EXPECT_EQ(l[0].sCodProd, s("F-1"));
    EXPECT_DOUBLE_EQ(estoque(1).sai, 8.5);
    EXPECT_FALSE(d.IncluiItem(1, s("abc"), 1, TCentavos()));
    EXPECT_EQ(b.msg.Textos().last(), s("Quantidade inválida!"));

    // 0,3 and 0,5 are returns; 0 and a negative quantity are not.
    for (double q : {0.3, 0.5}) {
        l[0].dQtd = q;
        l[0].sDesProd = s("OUTRO NOME");
        EXPECT_TRUE(d.SalvaLinha(l[0])) << q;
        EXPECT_DOUBLE_EQ(b.Valor(s("SELECT CM_QTD_PEC FROM TAB_ITE_DEV")).toDouble(), q);
    }
    // A registered product's description comes back.
    EXPECT_EQ(b.Valor(s("SELECT CM_DES_PROD FROM TAB_ITE_DEV")).toString(), s("FILTRO 1"));
    for (double q : {0.0, -1.0}) {
        b.msg.ditas.clear();
        l[0].dQtd = q;
        EXPECT_FALSE(d.SalvaLinha(l[0]));
        EXPECT_EQ(b.msg.Textos(), QStringList{s("A Quantidade deve ser maior que zero.")});
    }
    EXPECT_DOUBLE_EQ(estoque(1).sai, 5.5);

    // An unregistered item keeps its typed description and moves no stock.
    const int livre = d.IncluiNaoCadastrado(1, s("junta especial"));
    ASSERT_GT(livre, 0);
    l = d.Linhas(1);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].sDesProd, s("JUNTA ESPECIAL"));
    EXPECT_EQ(l[1].iCodEst, -1);
    l[1].dQtd = 2;
    l[1].valorUni = TCentavos::DeCentavos(1000);
    ASSERT_TRUE(d.SalvaLinha(l[1]));
    EXPECT_EQ(d.Linhas(1)[1].sDesProd, s("JUNTA ESPECIAL"));
    EXPECT_EQ(d.Total(1), TCentavos::DeCentavos(225 + 2000));
}

TEST_F(Devolucao, UmaNFeQueNaoEstaCanceladaPrendeADevolucao)
{
    TDevolucoes d(*b.dm);
    b.Sql(s(kInsereLinha));
    b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_COD_DEV) VALUES (1, 1)"));
    b.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_DEV) VALUES (1, 1, 1)"));
    // Prepared, without a batch yet: it stays.
    EXPECT_FALSE(d.Exclui(1));
    b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (1, 1, 'DN')"));
    EXPECT_FALSE(d.Exclui(1));
    b.Sql(s("UPDATE TAB_LOTE_DANFE SET CM_STA_TUS = 'CN'"));
    // A new NF-e made after the cancelled one binds it again.
    b.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_DEV) VALUES (2, 2, 1)"));
    EXPECT_FALSE(d.Exclui(1));
    b.Sql(s("DELETE FROM TAB_CTR_DANFE WHERE CM_COD_CTR_DANFE = 2"));
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(d.Exclui(1));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Existe um documento de NFE(Cancelada) anexo a essa devolução. Deseja "
                                             "apagar essa devolução?")});
    b.msg.respostas = {true};
    EXPECT_TRUE(d.Exclui(1));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_DEV")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_DEV")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CTR_DANFE")).toInt(), 1);
    EXPECT_DOUBLE_EQ(estoque(1).sai, 5);
}

// While the question about the cancelled NF-e is open here, another station makes a new NF-e of
// the return: the return stays, or the new NF-e would go out for goods whose return is gone.
TEST_F(Devolucao, UmaNFeFeitaEmOutraEstacaoDuranteAPerguntaPrendeADevolucao)
{
    TDevolucoes d(*b.dm);
    b.Sql(s(kInsereLinha));
    b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_COD_DEV) VALUES (1, 1)"));
    b.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_DEV) VALUES (1, 1, 1)"));
    b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (1, 1, 'CN')"));
    b.msg.aoPerguntar = [&](const QString&) {
        b.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_DEV) VALUES (2, 2, 1)"));
    };
    b.msg.respostas = {true};
    EXPECT_FALSE(d.Exclui(1));
    b.msg.aoPerguntar = nullptr;
    EXPECT_EQ(b.msg.Textos().value(1), s("Existe um documento de NFE anexo a essa devolução, portanto essa devolução não pode "
                                         "ser excluída."));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_DEV")).toInt(), 1);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_ITE_DEV")).toInt(), 1);
    EXPECT_DOUBLE_EQ(estoque(1).sai, 5 + 2.5);
}

// Once an NF-e of the return is sent or authorised, no road changes the return or moves its stock:
// not its number, date or supplier, not its lines (added by the search, unregistered, typed in
// the grid, deleted). Its status still changes. A prepared, cancelled or denied NF-e binds nothing.
TEST_F(Devolucao, UmaNFeEnviadaOuAutorizadaPrendeADevolucao)
{
    b.Sql(s("INSERT INTO TAB_CAD_FOR (CM_COD_FOR, CM_RAZ_SOC) VALUES (8, 'DISTRIBUIDORA NORTE')"));
    b.Sql(s("INSERT INTO TAB_STA_TUS_DEV (CM_COD_STA_TUS, CM_STA_TUS) VALUES (1, 'ENVIADA')"));
    TDevolucoes d(*b.dm);
    // The return as stored, its lines and the two products' exits, as one text.
    const auto retrato = [&] {
        QStringList r;
        const QVariantMap c = b.Linha(s("SELECT CM_NUM_DEV, CM_DAT_DEV, CM_COD_FOR FROM TAB_CAD_DEV WHERE CM_COD_DEV = 1"));
        r << c.value(s("CM_NUM_DEV")).toString() << c.value(s("CM_DAT_DEV")).toDate().toString(Qt::ISODate)
          << c.value(s("CM_COD_FOR")).toString();
        for (const Devolucoes::TLinha& l : d.Linhas(1))
            r << s("%1:%2:%3:%4:%5").arg(l.iCodEst).arg(l.sDesProd).arg(l.dQtd).arg(l.valorUni.Texto(), l.valorTot.Texto());
        r << QString::number(estoque(1).sai) << QString::number(estoque(2).sai);
        return r.join(QLatin1Char('|'));
    };
    const auto cabecalho = [&] {
        const QList<Devolucoes::TCabecalho> l = d.Filtra({});
        return l.isEmpty() ? Devolucoes::TCabecalho{} : l.first();
    };
    struct Caminho {
        const char* nome;
        std::function<bool()> faz; // true when it wrote
    };
    const std::vector<Caminho> caminhos = {
        {"número", [&] { auto c = cabecalho(); c.sNumDev = s("D1-B"); return d.Salva(c) == 1; }},
        {"data", [&] { auto c = cabecalho(); c.data = QDate(2026, 3, 20); return d.Salva(c) == 1; }},
        {"fornecedor", [&] { auto c = cabecalho(); c.iCodFor = 8; return d.Salva(c) == 1; }},
        {"pesquisa, o mesmo produto", [&] { return d.IncluiItem(1, s("3"), 1, TCentavos::DeCentavos(400)); }},
        {"pesquisa, outro produto", [&] { return d.IncluiItem(1, s("2"), 2, TCentavos::DeCentavos(700)); }},
        {"item não cadastrado", [&] { return d.IncluiNaoCadastrado(1, s("junta")) > 0; }},
        {"quantidade na grade", [&] { auto l = d.Linhas(1).value(0); l.dQtd = 7; return d.SalvaLinha(l); }},
        {"valor na grade", [&] { auto l = d.Linhas(1).value(0); l.valorUni = TCentavos::DeCentavos(900); return d.SalvaLinha(l); }},
        {"excluir produto", [&] { return d.ExcluiLinha(d.Linhas(1).value(0).iCodIteDev); }},
    };
    struct Caso {
        const char* lote; // "": no NF-e; "-": an NF-e prepared without a batch row
        bool bPresa;
    };
    const Caso casos[] = {{"", false},  {"-", false}, {"PR", false}, {"CN", false}, {"DN", false},
                          {"EV", true}, {"ED", true}, {"AT", true},  {"AD", true},  {"AO", true}};
    for (const Caso& c : casos) {
        for (const Caminho& k : caminhos) {
            SCOPED_TRACE(std::string(c.lote) + " / " + k.nome);
            b.Sql(s("DELETE FROM TAB_ITE_DEV"));
            b.Sql(s("DELETE FROM TAB_LOTE_DANFE"));
            b.Sql(s("DELETE FROM TAB_CTR_DANFE"));
            b.Sql(s("DELETE FROM TAB_CAB_DANFE"));
            b.Sql(s("UPDATE TAB_CAD_DEV SET CM_NUM_DEV = 'D1', CM_DAT_DEV = DATE '2026-03-10', CM_COD_FOR = 7, "
                    "CM_COD_STA_TUS = NULL"));
            b.Sql(s(kInsereLinha));
            if (*c.lote) {
                b.Sql(s("INSERT INTO TAB_CAB_DANFE (CM_COD_DANFE, CM_COD_DEV) VALUES (1, 1)"));
                b.Sql(s("INSERT INTO TAB_CTR_DANFE (CM_COD_CTR_DANFE, CM_COD_DANFE, CM_COD_DEV) VALUES (1, 1, 1)"));
            }
            if (*c.lote && std::string(c.lote) != "-")
                b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (1, 1, ?)"), {s(c.lote)});
            EXPECT_EQ(d.Presa(1), c.bPresa);
            EXPECT_EQ(cabecalho().bPresa, c.bPresa);
            const QString antes = retrato();
            b.msg.ditas.clear();
            b.msg.respostas.clear();
            const bool bEscreveu = k.faz();
            EXPECT_EQ(bEscreveu, !c.bPresa);
            if (c.bPresa) {
                EXPECT_EQ(retrato(), antes);
                EXPECT_EQ(b.msg.Textos(), QStringList{TDevolucoes::kPresa});
            } else {
                EXPECT_NE(retrato(), antes);
            }
        }
        // The status, the shop's own bookkeeping, is taken whatever the NF-e.
        SCOPED_TRACE(c.lote);
        auto cab = cabecalho();
        cab.iCodStatus = 1;
        EXPECT_EQ(d.Salva(cab), 1);
        EXPECT_EQ(b.Valor(s("SELECT CM_COD_STA_TUS FROM TAB_CAD_DEV WHERE CM_COD_DEV = 1")).toInt(), 1);
    }
}

TEST_F(Devolucao, OFiltroTomaONumeroComoTextoEOContadorIgnoraOStatus)
{
    b.Sql(s("INSERT INTO TAB_STA_TUS_DEV (CM_COD_STA_TUS, CM_STA_TUS) VALUES (1, 'ENVIADA')"));
    b.Sql(s("INSERT INTO TAB_CAD_DEV (CM_COD_DEV, CM_NUM_DEV, CM_DAT_DEV, CM_COD_FOR, CM_COD_STA_TUS) "
            "VALUES (2, '7_31', DATE '2026-03-12', 7, 1)"));
    TDevolucoes d(*b.dm);
    Devolucoes::TFiltro f;
    f.sNumero = s("_3");
    f.bComeca = false;
    EXPECT_EQ(d.Filtra(f).size(), 1);
    f.sNumero = s("%");
    EXPECT_EQ(d.Filtra(f).size(), 0);
    f.sNumero.clear();
    f.sStatus = s("ENVIADA");
    ASSERT_EQ(d.Filtra(f).size(), 1);
    EXPECT_EQ(d.Filtra(f)[0].sNumDev, s("7_31"));
    EXPECT_EQ(d.Conta(f), 2);
    EXPECT_TRUE(d.StatusEmUso(1));
}

} // namespace
