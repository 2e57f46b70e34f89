// The stock rule over every kind of document line: the five counters of the product follow each
// insert, quantity change, product swap, move to "OC" and delete of a line, the sale header turns
// its lines' kind with its status, and the exit history, the stock at a date and the weighted
// averages read the same lines, on a fresh database.
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QDateTime>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Contadores {
    double ent, sai, est, rsv, dsp;
};

bool operator==(const Contadores& a, const Contadores& b)
{
    return a.ent == b.ent && a.sai == b.sai && a.est == b.est && a.rsv == b.rsv && a.dsp == b.dsp;
}

void PrintTo(const Contadores& c, std::ostream* os)
{
    *os << "{ent " << c.ent << ", sai " << c.sai << ", est " << c.est << ", rsv " << c.rsv << ", dsp " << c.dsp << "}";
}

// Products 1 and 2 start with 15 entered, 5 taken out, 10 on hand, nothing reserved.
const Contadores kInicio{15, 5, 10, 0, 10};

// One line table: how its row is written and which kind column decides its effect.
struct Tabela {
    const char* nome;
    const char* chave;
    const char* tipo;
    const char* qtd;
    const char* colunas; // the rest of an inserted row, columns then values
    const char* valores;
};

const Tabela kPecOs{"TAB_PEC_OS", "CM_COD_POS", "CM_TIP", "CM_QTD_POS", "CM_COD_OS, CM_NUM_OS, CM_VAL_UNI", "1, 1, 10"};
const Tabela kInsumoOs{"TAB_INSUMO_OS", "CM_COD_INSUMO_OS", "CM_TIPO", "CM_QTD",
                       "CM_COD_OS, CM_VAL_UNIT, CM_INCLUSAO, CM_COD_SOS", "1, 10, 'MANUAL', -1"};
const Tabela kIteVnd{"TAB_ITE_VND", "CM_COD_ITE_VND", "CM_TIP", "CM_QTD_ITE", "CM_COD_VND, CM_VAL_UNI", "1, 10"};
const Tabela kSaidaManual{"TAB_ITE_VND", "CM_COD_ITE_VND", "CM_TIP", "CM_QTD_ITE", "CM_VAL_UNI, CM_DAT_SAI",
                          "10, CURRENT_TIMESTAMP"};
const Tabela kInsumoVnd{"TAB_INSUMO_VND", "CM_COD_INSUMO_VND", "CM_TIPO", "CM_QTD", "CM_COD_VND, CM_VAL_UNIT", "1, 10"};
const Tabela kSaidaManualInsumo{"TAB_INSUMO_VND", "CM_COD_INSUMO_VND", "CM_TIPO", "CM_QTD", "CM_VAL_UNIT, CM_DATA",
                                "10, CURRENT_DATE"};

// What one step does to the line of key 1, spelled as the SQL a window would run.
enum class Passo { Inclui, Quantidade5, TrocaProduto, ParaOC, Exclui };

struct Caso {
    const char* nome;
    const Tabela* tabela;
    const char* tipo; // kind of the inserted line
    std::vector<Passo> passos;
    Contadores p1, p2;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
std::string NomeDoCaso(const ::testing::TestParamInfo<Caso>& i) { return i.param.nome; }

class BaseEstoque : public ::testing::Test {
public:
    TTesteBanco b;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS, CM_DAT_SAI) "
                "VALUES (1, 'OS', 1, 'EM ABERTO', DATE '2026-03-10')"));
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_DAT_VND) "
                "VALUES (1, 41, 'VENDA', 'EM ABERTO', TIMESTAMP '2026-03-11 09:30:00')"));
        for (int cod : {1, 2})
            b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, "
                    "CM_QTD_RSV, CM_QTD_DSP) VALUES (%1, 'OLEO %1', 'AT', 15, 5, 10, 0, 10)")
                      .arg(cod));
    }

    Contadores contadores(int cod)
    {
        const QVariantMap l = b.Linha(s("SELECT CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP "
                                        "FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"),
                                      {cod});
        return {l.value(s("CM_ENT_EST")).toDouble(), l.value(s("CM_SAI_EST")).toDouble(), l.value(s("CM_QTD_EST")).toDouble(),
                l.value(s("CM_QTD_RSV")).toDouble(), l.value(s("CM_QTD_DSP")).toDouble()};
    }

    void Roda(const Tabela& t, const char* tipo, Passo p)
    {
        const QString onde = s(" WHERE %1 = 1").arg(s(t.chave));
        switch (p) {
        case Passo::Inclui:
            b.Sql(s("INSERT INTO %1 (%2, %3, CM_COD_EST, %4, %5) VALUES (1, '%6', 1, 2, %7)")
                      .arg(s(t.nome), s(t.chave), s(t.tipo), s(t.qtd), s(t.colunas), s(tipo), s(t.valores)));
            break;
        case Passo::Quantidade5:
            b.Sql(s("UPDATE %1 SET %2 = 5").arg(s(t.nome), s(t.qtd)) + onde);
            break;
        case Passo::TrocaProduto:
            b.Sql(s("UPDATE %1 SET CM_COD_EST = 2").arg(s(t.nome)) + onde);
            break;
        case Passo::ParaOC:
            b.Sql(s("UPDATE %1 SET %2 = 'OC'").arg(s(t.nome), s(t.tipo)) + onde);
            break;
        case Passo::Exclui:
            b.Sql(s("DELETE FROM %1").arg(s(t.nome)) + onde);
            break;
        }
    }
};

class RegraEstoque : public BaseEstoque, public ::testing::WithParamInterface<Caso> {};

TEST_P(RegraEstoque, OsCincoContadoresSeguemALinha)
{
    const Caso& c = GetParam();
    for (Passo p : c.passos)
        Roda(*c.tabela, c.tipo, p);
    EXPECT_EQ(contadores(1), c.p1);
    EXPECT_EQ(contadores(2), c.p2);
    for (int cod : {1, 2}) {
        // The invariant: on hand is entered less taken out, available is on hand less reserved.
        const Contadores k = contadores(cod);
        EXPECT_EQ(k.est, k.ent - k.sai) << "produto " << cod;
        EXPECT_EQ(k.dsp, k.est - k.rsv) << "produto " << cod;
    }
}

using P = Passo;
const std::vector<Passo> kInclui{P::Inclui};
const std::vector<Passo> kQtd{P::Inclui, P::Quantidade5};
const std::vector<Passo> kTroca{P::Inclui, P::TrocaProduto};
const std::vector<Passo> kOC{P::Inclui, P::ParaOC};
const std::vector<Passo> kExclui{P::Inclui, P::Exclui};
const std::vector<Passo> kTudo{P::Inclui, P::Quantidade5, P::TrocaProduto, P::ParaOC, P::Exclui};

const Contadores kSaiu2{15, 7, 8, 0, 8};
const Contadores kSaiu5{15, 10, 5, 0, 5};
const Contadores kReservou2{15, 5, 10, 2, 8};
const Contadores kReservou5{15, 5, 10, 5, 5};

INSTANTIATE_TEST_SUITE_P(
    Linhas, RegraEstoque,
    ::testing::Values(
        // Parts of a service order take out at once; a budget's ("OC") hold nothing.
        Caso{"pecas_OS_inclui", &kPecOs, "OS", kInclui, kSaiu2, kInicio},
        Caso{"pecas_OS_quantidade", &kPecOs, "OS", kQtd, kSaiu5, kInicio},
        Caso{"pecas_OS_troca_produto", &kPecOs, "OS", kTroca, kInicio, kSaiu2},
        Caso{"pecas_OS_para_OC", &kPecOs, "OS", kOC, kInicio, kInicio},
        Caso{"pecas_OS_exclui", &kPecOs, "OS", kExclui, kInicio, kInicio},
        Caso{"pecas_OC_tudo", &kPecOs, "OC", kTudo, kInicio, kInicio},
        // Consumables of orders: "OS" takes out, "RS" reserves.
        Caso{"insumos_OS_inclui", &kInsumoOs, "OS", kInclui, kSaiu2, kInicio},
        Caso{"insumos_OS_quantidade", &kInsumoOs, "OS", kQtd, kSaiu5, kInicio},
        Caso{"insumos_OS_troca_produto", &kInsumoOs, "OS", kTroca, kInicio, kSaiu2},
        Caso{"insumos_OS_para_OC", &kInsumoOs, "OS", kOC, kInicio, kInicio},
        Caso{"insumos_RS_inclui", &kInsumoOs, "RS", kInclui, kReservou2, kInicio},
        Caso{"insumos_RS_quantidade", &kInsumoOs, "RS", kQtd, kReservou5, kInicio},
        Caso{"insumos_RS_troca_produto", &kInsumoOs, "RS", kTroca, kInicio, kReservou2},
        Caso{"insumos_RS_exclui", &kInsumoOs, "RS", kExclui, kInicio, kInicio},
        // Counter-sale lines: "RS" while the sale is open, "VD" once it left "EM ABERTO".
        Caso{"venda_RS_inclui", &kIteVnd, "RS", kInclui, kReservou2, kInicio},
        Caso{"venda_RS_quantidade", &kIteVnd, "RS", kQtd, kReservou5, kInicio},
        Caso{"venda_RS_troca_produto", &kIteVnd, "RS", kTroca, kInicio, kReservou2},
        Caso{"venda_RS_para_OC", &kIteVnd, "RS", kOC, kInicio, kInicio},
        Caso{"venda_RS_exclui", &kIteVnd, "RS", kExclui, kInicio, kInicio},
        Caso{"venda_VD_inclui", &kIteVnd, "VD", kInclui, kSaiu2, kInicio},
        // A customer's return lowers the quantity of the line the goods left by.
        Caso{"venda_VD_quantidade", &kIteVnd, "VD", kQtd, kSaiu5, kInicio},
        Caso{"venda_VD_troca_produto", &kIteVnd, "VD", kTroca, kInicio, kSaiu2},
        Caso{"venda_VD_para_OC", &kIteVnd, "VD", kOC, kInicio, kInicio},
        Caso{"venda_VD_exclui", &kIteVnd, "VD", kExclui, kInicio, kInicio},
        Caso{"venda_OC_tudo", &kIteVnd, "OC", kTudo, kInicio, kInicio},
        // Manual exits belong to no sale and take out.
        Caso{"saida_manual_inclui", &kSaidaManual, "MA", kInclui, kSaiu2, kInicio},
        Caso{"saida_manual_quantidade", &kSaidaManual, "MA", kQtd, kSaiu5, kInicio},
        Caso{"saida_manual_troca_produto", &kSaidaManual, "MA", kTroca, kInicio, kSaiu2},
        Caso{"saida_manual_exclui", &kSaidaManual, "MA", kExclui, kInicio, kInicio},
        // Consumables of a counter sale follow the sale's lines; their manual exits take out.
        Caso{"insumos_venda_RS_inclui", &kInsumoVnd, "RS", kInclui, kReservou2, kInicio},
        Caso{"insumos_venda_RS_quantidade", &kInsumoVnd, "RS", kQtd, kReservou5, kInicio},
        Caso{"insumos_venda_RS_troca_produto", &kInsumoVnd, "RS", kTroca, kInicio, kReservou2},
        Caso{"insumos_venda_RS_para_OC", &kInsumoVnd, "RS", kOC, kInicio, kInicio},
        Caso{"insumos_venda_RS_exclui", &kInsumoVnd, "RS", kExclui, kInicio, kInicio},
        Caso{"insumos_venda_VD_inclui", &kInsumoVnd, "VD", kInclui, kSaiu2, kInicio},
        Caso{"insumos_venda_VD_quantidade", &kInsumoVnd, "VD", kQtd, kSaiu5, kInicio},
        Caso{"insumos_venda_VD_para_OC", &kInsumoVnd, "VD", kOC, kInicio, kInicio},
        Caso{"insumos_venda_VD_exclui", &kInsumoVnd, "VD", kExclui, kInicio, kInicio},
        Caso{"insumos_venda_OC_tudo", &kInsumoVnd, "OC", kTudo, kInicio, kInicio},
        Caso{"saida_manual_insumo_inclui", &kSaidaManualInsumo, "MA", kInclui, kSaiu2, kInicio},
        Caso{"saida_manual_insumo_quantidade", &kSaidaManualInsumo, "MA", kQtd, kSaiu5, kInicio},
        Caso{"saida_manual_insumo_troca_produto", &kSaidaManualInsumo, "MA", kTroca, kInicio, kSaiu2},
        Caso{"saida_manual_insumo_exclui", &kSaidaManualInsumo, "MA", kExclui, kInicio, kInicio}),
    NomeDoCaso);

class RegraEstoqueVenda : public BaseEstoque {
protected:
    void Status(const char* status) { b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = '%1' WHERE CM_COD_VND = 1").arg(s(status))); }
};

TEST_F(RegraEstoqueVenda, AbrirReservaEnviarBaixaECancelarDevolve)
{
    Roda(kIteVnd, "RS", Passo::Inclui);
    EXPECT_EQ(contadores(1), kReservou2);
    Status("CAIXA");
    EXPECT_EQ(contadores(1), kSaiu2);
    EXPECT_EQ(b.Valor(s("SELECT CM_DAT_SAI FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 1")).toDateTime(),
              QDateTime(QDate(2026, 3, 11), QTime(9, 30)));
    Status("EM ABERTO");
    EXPECT_EQ(contadores(1), kReservou2);
    Status("QUITADA");
    EXPECT_EQ(contadores(1), kSaiu2);
    Status("CANCELADA");
    EXPECT_EQ(contadores(1), kInicio);
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 1")).toString(), s("OC"));
}

TEST_F(RegraEstoqueVenda, CadaStatusDaAsLinhasOSeuTipo)
{
    struct {
        const char* tipoVenda;
        const char* status;
        const char* tipoLinha;
    } casos[] = {
        // A sale stays a sale (TAB_VND_BAL_BU3): made a quote, its open lines stay reserved.
        {"VENDA", "EM ABERTO", "RS"}, {"ORCAMENTO", "EM ABERTO", "RS"}, {"VENDA", "CARTEIRA", "VD"},
        {"VENDA", "CAIXA", "VD"},     {"VENDA", "FATURADA", "VD"},     {"VENDA", "QUITADA", "VD"},
        {"VENDA", "CANCELADA", "OC"}, {"VENDA", "OUTRO", "OC"}, // any other status leaves the lines alone
    };
    Roda(kIteVnd, "OC", Passo::Inclui);
    for (const auto& c : casos) {
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_TIPO = '%1', CM_STA_TUS = '%2' WHERE CM_COD_VND = 1").arg(s(c.tipoVenda), s(c.status)));
        EXPECT_EQ(b.Valor(s("SELECT CM_TIP FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 1")).toString(), s(c.tipoLinha))
            << c.tipoVenda << " " << c.status;
    }
}

TEST_F(RegraEstoqueVenda, OsInsumosDaVendaSeguemOStatusComoAsLinhas)
{
    Roda(kInsumoVnd, "RS", Passo::Inclui);
    // A manual exit has no sale: the sale's status never touches it.
    b.Sql(s("INSERT INTO TAB_INSUMO_VND (CM_COD_INSUMO_VND, CM_TIPO, CM_COD_EST, CM_QTD, CM_DATA) "
            "VALUES (2, 'MA', 2, 2, CURRENT_DATE)"));
    EXPECT_EQ(contadores(1), kReservou2);
    EXPECT_EQ(contadores(2), kSaiu2);
    Status("CAIXA");
    EXPECT_EQ(contadores(1), kSaiu2);
    Status("EM ABERTO");
    EXPECT_EQ(contadores(1), kReservou2);
    Status("CANCELADA");
    EXPECT_EQ(contadores(1), kInicio);
    EXPECT_EQ(contadores(2), kSaiu2);
    EXPECT_EQ(b.Valor(s("SELECT CM_TIPO FROM TAB_INSUMO_VND WHERE CM_COD_VND = 1")).toString(), s("OC"));
    EXPECT_EQ(b.Valor(s("SELECT CM_TIPO FROM TAB_INSUMO_VND WHERE CM_COD_VND IS NULL")).toString(), s("MA"));
}

TEST_F(RegraEstoqueVenda, SalvarOCabecalhoAbertoDeNovoNaoMoveNada)
{
    Roda(kIteVnd, "RS", Passo::Inclui);
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_NOM_CLI = 'FULANO' WHERE CM_COD_VND = 1"));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_VAL_TOT = 20 WHERE CM_COD_VND = 1"));
    EXPECT_EQ(contadores(1), kReservou2);
}

TEST_F(RegraEstoqueVenda, SaidaManualNuncaMudaComAVenda)
{
    Roda(kSaidaManual, "MA", Passo::Inclui);
    Status("CANCELADA");
    Status("CAIXA");
    EXPECT_EQ(contadores(1), kSaiu2);
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 1")).toString(), s("MA"));
}

TEST_F(BaseEstoque, SaidaManualAbaixoDeZeroFicaNegativa)
{
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_DAT_SAI) "
            "VALUES (1, 'MA', 1, 12, 0, CURRENT_TIMESTAMP)"));
    EXPECT_EQ(contadores(1), (Contadores{15, 17, -2, 0, -2}));
}

TEST_F(BaseEstoque, HistoricoDeSaidasListaCadaSaidaUmaVez)
{
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_QTD_CAN, CM_VAL_UNI, "
            "CM_VAL_TOT, CM_VAL_LIQ) VALUES (1, 1, 'RS', 1, 2, 0, 10, 20, 18)"));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_VND = 1"));
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_DAT_SAI, "
            "CM_OBS) VALUES (2, 'MA', 1, 3, 10.5, 31.5, TIMESTAMP '2026-03-12 15:00:00', 'QUEBRA')"));
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_QTD_POS, CM_VAL_UNI, "
            "CM_VAL_TOT, CM_VAL_LIQ, CM_SAI_OS) VALUES (3, 1, 1, 'OS', 1, 1, 10, 10, 9, DATE '2026-03-10')"));
    b.Sql(s("INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_TIPO, CM_COD_EST, CM_QTD, CM_VAL_UNIT, CM_VAL_TOT, "
            "CM_INCLUSAO, CM_COD_SOS) VALUES (4, 1, 'OS', 1, 4, 1, 4, 'MANUAL', -1)"));
    // Lines that hold nothing are no exits.
    b.Sql(s("INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_TIPO, CM_COD_EST, CM_QTD, CM_INCLUSAO, CM_COD_SOS) "
            "VALUES (5, 1, 'RS', 1, 7, 'MANUAL', -1)"));
    b.Sql(s("INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_QTD_POS) VALUES (6, 1, 1, 'OC', 1, 7)"));

    QStringList linhas;
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT PROV, NUM, DATA, QTD, VALLIQ, OBS, CODTAB, CODPAI FROM HIST_SAI_TOT WHERE CODEST = 1 "
                         "ORDER BY CODTAB")));
    while (q.next())
        linhas << s("%1|%2|%3|%4|%5|%6|%7|%8")
                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toDate().toString(Qt::ISODate))
                      .arg(q.value(3).toDouble())
                      .arg(q.value(4).toDouble())
                      .arg(q.value(5).toString())
                      .arg(q.value(6).toInt())
                      .arg(q.value(7).toInt());
    EXPECT_EQ(linhas, (QStringList{s("VENDA|41|2026-03-11|2|18||1|1"), s("SAIDA MANUAL|S/N|2026-03-12|3|31.5|QUEBRA|2|-1"),
                                   s("ORDEM DE SERVICO|1|2026-03-10|1|9||3|1"), s("ORDEM DE SERVICO|1|2026-03-10|4|4||4|1")}));
    // What the history lists is what the counters took out.
    EXPECT_EQ(b.Valor(s("SELECT SUM(QTD) FROM HIST_SAI_TOT WHERE CODEST = 1")).toDouble(), contadores(1).sai - kInicio.sai);
    // The older list has no consumables.
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM HIST_SAI WHERE CODEST = 1")).toInt(), 3);

    // Stock at a date counts the exits up to that day; with no entries it goes negative.
    auto posicao = [&](const char* data) {
        return b.Valor(s("SELECT QTDE FROM POSICAOESTOQUE(1, DATE '%1')").arg(s(data))).toDouble();
    };
    EXPECT_EQ(posicao("2026-03-09"), 0);
    EXPECT_EQ(posicao("2026-03-10"), -5);
    EXPECT_EQ(posicao("2026-03-12"), -10);
    EXPECT_EQ(b.Valor(s("SELECT QTDE FROM ESTOQUENOPERIODO(1, DATE '2026-03-11', DATE '2026-03-11')")).toDouble(), -2);
}

TEST_F(BaseEstoque, ProdutoSemMovimentoDaZeroEmTudo)
{
    EXPECT_EQ(b.Valor(s("SELECT QTDE FROM POSICAOESTOQUE(2, CURRENT_DATE)")).toDouble(), 0);
    EXPECT_EQ(b.Valor(s("SELECT QTDE FROM ESTOQUENOPERIODO(2, DATE '2000-01-01', CURRENT_DATE)")).toDouble(), 0);
    const QVariantMap m = b.Linha(s("SELECT COMPRA, CUSTO FROM CALC_PROD_PONDERADA(2)"));
    EXPECT_EQ(m.value(s("COMPRA")).toDouble(), 0);
    EXPECT_EQ(m.value(s("CUSTO")).toDouble(), 0);
}

// Purchase and manual entries are rows of TAB_ITE_NF.
TEST_F(BaseEstoque, MediaPonderadaPesaCadaEntradaPeloEstoqueAntesDela)
{
    const QString entrada = s("INSERT INTO TAB_ITE_NF (CM_COD_ITE, CM_COD_EST, CM_QTD_PEC, CM_VAL_UNI, CM_CUSTO_UNI, CM_DAT_ENT) "
                              "VALUES (?, 2, 10, ?, ?, ?)");
    b.Sql(entrada, {1, 5.0, 5.5, QDate(2026, 3, 1)});
    b.Sql(entrada, {2, 7.0, 8.5, QDate(2026, 3, 5)});
    QVariantMap m = b.Linha(s("SELECT COMPRA, CUSTO FROM CALC_PROD_PONDERADA(2)"));
    EXPECT_NEAR(m.value(s("COMPRA")).toDouble(), 6.0, 0.00001);
    EXPECT_NEAR(m.value(s("CUSTO")).toDouble(), 7.0, 0.00001);
    EXPECT_EQ(b.Valor(s("SELECT QTDE FROM POSICAOESTOQUE(2, DATE '2026-03-04')")).toDouble(), 10);
    EXPECT_EQ(b.Valor(s("SELECT QTDE FROM ESTOQUENOPERIODO(2, DATE '2026-03-02', DATE '2026-03-05')")).toDouble(), 10);

    // Five taken out between the entries: the second one weighs 5 before against its own 10.
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_DAT_SAI) "
            "VALUES (1, 'MA', 2, 5, TIMESTAMP '2026-03-03 10:00:00')"));
    m = b.Linha(s("SELECT COMPRA, CUSTO FROM CALC_PROD_PONDERADA(2)"));
    EXPECT_NEAR(m.value(s("COMPRA")).toDouble(), (5 * 5.0 + 10 * 7.0) / 15, 0.0001);
    EXPECT_NEAR(m.value(s("CUSTO")).toDouble(), (5 * 5.5 + 10 * 8.5) / 15, 0.0001);
}

// Consumables of a sale and manual consumable exits are exits too, and each exit names its
// table: a supply line and a sale line with the same key stay two distinct exits.
TEST_F(BaseEstoque, HistoricoNomeiaATabelaDeCadaSaida)
{
    b.Sql(s("INSERT INTO TAB_INSUMO_VND (CM_COD_INSUMO_VND, CM_COD_VND, CM_TIPO, CM_COD_EST, CM_QTD, CM_VAL_UNIT, "
            "CM_VAL_TOT) VALUES (1, 1, 'RS', 1, 2, 3, 6)"));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'FATURADA' WHERE CM_COD_VND = 1"));
    b.Sql(s("INSERT INTO TAB_INSUMO_VND (CM_COD_INSUMO_VND, CM_TIPO, CM_COD_EST, CM_QTD, CM_VAL_UNIT, CM_VAL_TOT, CM_DATA, "
            "CM_OBS) VALUES (2, 'MA', 1, 4, 2.5, 10, DATE '2026-03-13', 'USO INTERNO')"));
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE, CM_VAL_UNI, CM_VAL_TOT, CM_DAT_SAI) "
            "VALUES (2, 'MA', 1, 1, 9, 9, TIMESTAMP '2026-03-14 08:00:00')"));
    QStringList linhas;
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT PROV, NUM, DATA, QTD, VALLIQ, OBS, CODTAB, CODPAI, TABELA FROM HIST_SAI_TOT "
                         "WHERE CODEST = 1 ORDER BY DATA")));
    while (q.next())
        linhas << s("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                      .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toDate().toString(Qt::ISODate))
                      .arg(q.value(3).toDouble())
                      .arg(q.value(4).toDouble())
                      .arg(q.value(5).toString())
                      .arg(q.value(6).toInt())
                      .arg(q.value(7).toInt())
                      .arg(q.value(8).toString().trimmed());
    EXPECT_EQ(linhas, (QStringList{s("VENDA|41|2026-03-11|2|6||1|1|TAB_INSUMO_VND"),
                                   s("SAIDA MANUAL|S/N|2026-03-13|4|10|USO INTERNO|2|-1|TAB_INSUMO_VND"),
                                   s("SAIDA MANUAL|S/N|2026-03-14|1|9||2|-1|TAB_ITE_VND")}));
    EXPECT_EQ(b.Valor(s("SELECT SUM(QTD) FROM HIST_SAI_TOT WHERE CODEST = 1")).toDouble(), contadores(1).sai - kInicio.sai);
    EXPECT_EQ(b.Valor(s("SELECT QTDE FROM POSICAOESTOQUE(1, DATE '2026-03-13')")).toDouble(), -6);
}

// One definition of reserved: the counter the triggers keep is what the reservations list holds,
// whichever table reserves.
TEST_F(BaseEstoque, ReservadoEOQueAsReservasListam)
{
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_TIP, CM_COD_EST, CM_QTD_ITE) VALUES (1, 1, 'RS', 1, 2)"));
    b.Sql(s("INSERT INTO TAB_INSUMO_VND (CM_COD_INSUMO_VND, CM_COD_VND, CM_TIPO, CM_COD_EST, CM_QTD) VALUES (1, 1, 'RS', 1, 3)"));
    b.Sql(s("INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_TIPO, CM_COD_EST, CM_QTD, CM_INCLUSAO, CM_COD_SOS) "
            "VALUES (1, 1, 'RS', 1, 4, 'MANUAL', -1)"));
    b.Sql(s("INSERT INTO TAB_INSUMO_VND (CM_COD_INSUMO_VND, CM_TIPO, CM_COD_EST, CM_QTD) VALUES (2, 'OC', 1, 7)"));
    EXPECT_EQ(contadores(1), (Contadores{15, 5, 10, 9, 1}));
    EXPECT_EQ(b.Valor(s("SELECT SUM(QTD) FROM RESERVAS_ESTOQUE WHERE CODEST = 1")).toDouble(), 9);
}

} // namespace
