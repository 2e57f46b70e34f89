// Stock counters of TAB_CAD_PROD kept by the triggers of the order lines: product lines take
// out of stock while they are of kind "OS", consumables of kind "OS" or "MA" take out and "RS"
// reserves, and each insert, update and delete moves on hand, reserved, available and taken
// out by what the line adds or gives back, on a fresh database.
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Contadores {
    double est, rsv, dsp, sai;
};

bool operator==(const Contadores& a, const Contadores& b)
{
    return a.est == b.est && a.rsv == b.rsv && a.dsp == b.dsp && a.sai == b.sai;
}

void PrintTo(const Contadores& c, std::ostream* os)
{
    *os << "{est " << c.est << ", rsv " << c.rsv << ", dsp " << c.dsp << ", sai " << c.sai << "}";
}

// Products 1 and 2 start consistent: 15 entered, 5 taken out, 10 on hand, nothing reserved.
// Product 3 was stored without counters, as an import may leave it.
const Contadores kInicio{10, 0, 10, 5};
constexpr double kEntrada = 15;

class EstoqueOs : public ::testing::Test {
public:
    TTesteBanco b;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_STA_TUS) VALUES (1, 'OS', 1, 'EM ABERTO')"));
        for (int cod : {1, 2})
            b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, "
                    "CM_QTD_RSV, CM_QTD_DSP) VALUES (%1, 'OLEO %1', 'AT', 15, 5, 10, 0, 10)")
                      .arg(cod));
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS) VALUES (3, 'FILTRO', 'AT')"));
    }

    Contadores contadores(int cod)
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("SELECT CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP, CM_SAI_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = ?"));
        q.addBindValue(cod);
        EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        return {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
    }
    double entrada(int cod) { return b.Valor(s("SELECT CM_ENT_EST FROM TAB_CAD_PROD WHERE CM_COD_EST = %1").arg(cod)).toDouble(); }
};

// Statements over product lines, written short: key, kind, product, quantity ("NULL" allowed).
// Every piece comes from the case tables below, fixed text of the test, so the steps are spelled
// out as the SQL they are rather than bound: each case reads as the statements a window would run.
std::string Pec(int cod, const char* tip, int est, const char* qtd)
{
    return "INSERT INTO TAB_PEC_OS (CM_COD_POS, CM_COD_OS, CM_NUM_OS, CM_TIP, CM_COD_EST, CM_QTD_POS, CM_VAL_UNI) VALUES ("
        + std::to_string(cod) + ", 1, 1, '" + tip + "', " + std::to_string(est) + ", " + qtd + ", 10)";
}
std::string PecSet(int cod, const char* set) { return "UPDATE TAB_PEC_OS SET " + std::string(set) + " WHERE CM_COD_POS = " + std::to_string(cod); }
std::string PecDel(int cod) { return "DELETE FROM TAB_PEC_OS WHERE CM_COD_POS = " + std::to_string(cod); }

// The same for consumables.
std::string Ins(int cod, const char* tip, int est, const char* qtd)
{
    return "INSERT INTO TAB_INSUMO_OS (CM_COD_INSUMO_OS, CM_COD_OS, CM_TIPO, CM_COD_EST, CM_QTD, CM_VAL_UNIT, CM_INCLUSAO, "
           "CM_COD_SOS) VALUES ("
        + std::to_string(cod) + ", 1, '" + tip + "', " + std::to_string(est) + ", " + qtd + ", 10, 'MANUAL', -1)";
}
std::string InsSet(int cod, const char* set)
{
    return "UPDATE TAB_INSUMO_OS SET " + std::string(set) + " WHERE CM_COD_INSUMO_OS = " + std::to_string(cod);
}
std::string InsDel(int cod) { return "DELETE FROM TAB_INSUMO_OS WHERE CM_COD_INSUMO_OS = " + std::to_string(cod); }

struct Caso {
    const char* nome;
    std::vector<std::string> sql;
    Contadores p1, p2;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }
std::string NomeDoCaso(const ::testing::TestParamInfo<Caso>& i) { return i.param.nome; }

void Roda(EstoqueOs& t, const Caso& c)
{
    for (const std::string& sql : c.sql)
        t.b.Sql(QString::fromStdString(sql));
    EXPECT_EQ(t.contadores(1), c.p1);
    EXPECT_EQ(t.contadores(2), c.p2);
    for (int cod : {1, 2}) {
        // Lines never enter stock, and on hand and available stay what the rule derives.
        const Contadores k = t.contadores(cod);
        EXPECT_EQ(t.entrada(cod), kEntrada);
        EXPECT_EQ(k.est, kEntrada - k.sai) << "produto " << cod;
        EXPECT_EQ(k.dsp, k.est - k.rsv) << "produto " << cod;
    }
}

class EstoquePecasOs : public EstoqueOs, public ::testing::WithParamInterface<Caso> {};
class EstoqueInsumosOs : public EstoqueOs, public ::testing::WithParamInterface<Caso> {};

TEST_P(EstoquePecasOs, ContadoresSeguemAsLinhas) { Roda(*this, GetParam()); }
TEST_P(EstoqueInsumosOs, ContadoresSeguemAsLinhas) { Roda(*this, GetParam()); }

const Contadores kMenos2{8, 0, 8, 7};

INSTANTIATE_TEST_SUITE_P(
    Casos, EstoquePecasOs,
    ::testing::Values(
        Caso{"inclui_OS_baixa", {Pec(1, "OS", 1, "2")}, kMenos2, kInicio},
        Caso{"inclui_OC_nada", {Pec(1, "OC", 1, "2")}, kInicio, kInicio},
        Caso{"inclui_RS_nada_pecas_nao_reservam", {Pec(1, "RS", 1, "2")}, kInicio, kInicio},
        Caso{"exclui_OS_devolve", {Pec(1, "OS", 1, "2"), PecDel(1)}, kInicio, kInicio},
        Caso{"exclui_OC_nada", {Pec(1, "OC", 1, "2"), PecDel(1)}, kInicio, kInicio},
        Caso{"quantidade_2_para_5_move_a_diferenca", {Pec(1, "OS", 1, "2"), PecSet(1, "CM_QTD_POS = 5")}, {5, 0, 5, 10}, kInicio},
        Caso{"quantidade_5_para_2_devolve_3", {Pec(1, "OS", 1, "5"), PecSet(1, "CM_QTD_POS = 2")}, kMenos2, kInicio},
        Caso{"cancelada_OS_para_OC_devolve", {Pec(1, "OS", 1, "2"), PecSet(1, "CM_TIP = 'OC'")}, kInicio, kInicio},
        Caso{"reaberta_OC_para_OS_baixa_de_novo", {Pec(1, "OS", 1, "2"), PecSet(1, "CM_TIP = 'OC'"), PecSet(1, "CM_TIP = 'OS'")}, kMenos2, kInicio},
        Caso{"orcamento_vira_OS_baixa", {Pec(1, "OC", 1, "3"), PecSet(1, "CM_TIP = 'OS', CM_NUM_OS = 7")}, {7, 0, 7, 8}, kInicio},
        Caso{"cancela_OS_com_duas_linhas_do_mesmo_produto",
             {Pec(1, "OS", 1, "2"), Pec(2, "OS", 1, "3"), "UPDATE TAB_PEC_OS SET CM_TIP = 'OC' WHERE CM_COD_OS = 1"}, kInicio, kInicio},
        Caso{"troca_de_produto_move_do_antigo_ao_novo", {Pec(1, "OS", 1, "2"), PecSet(1, "CM_COD_EST = 2")}, kInicio, kMenos2},
        Caso{"troca_de_produto_e_quantidade_juntas", {Pec(1, "OS", 1, "2"), PecSet(1, "CM_COD_EST = 2, CM_QTD_POS = 4")}, kInicio, {6, 0, 6, 9}},
        Caso{"troca_de_produto_e_tipo_juntas", {Pec(1, "OS", 1, "2"), PecSet(1, "CM_COD_EST = 2, CM_TIP = 'OC'")}, kInicio, kInicio},
        Caso{"produto_menos_1_nada", {Pec(1, "OS", -1, "2"), PecSet(1, "CM_QTD_POS = 4"), PecDel(1)}, kInicio, kInicio},
        Caso{"linha_livre_ligada_ao_produto_baixa", {Pec(1, "OS", -1, "2"), PecSet(1, "CM_COD_EST = 1")}, kMenos2, kInicio},
        Caso{"linha_desligada_do_produto_devolve", {Pec(1, "OS", 1, "2"), PecSet(1, "CM_COD_EST = -1")}, kInicio, kInicio},
        Caso{"produto_inexistente_nada", {Pec(1, "OS", 99, "2"), PecSet(1, "CM_QTD_POS = 4"), PecDel(1)}, kInicio, kInicio},
        Caso{"quantidade_nula_nada", {Pec(1, "OS", 1, "NULL"), PecSet(1, "CM_TIP = 'OC'"), PecDel(1)}, kInicio, kInicio},
        Caso{"quantidade_nula_depois_informada", {Pec(1, "OS", 1, "NULL"), PecSet(1, "CM_QTD_POS = 2")}, kMenos2, kInicio},
        Caso{"quantidade_anulada_devolve", {Pec(1, "OS", 1, "2"), PecSet(1, "CM_QTD_POS = NULL")}, kInicio, kInicio},
        Caso{"outra_coluna_nao_move", {Pec(1, "OS", 1, "2"), PecSet(1, "CM_VAL_LIQ = 18, CM_PLC_VEC = 'ABC1234'")}, kMenos2, kInicio},
        Caso{"saida_maior_que_o_estoque_fica_negativa", {Pec(1, "OS", 1, "12")}, {-2, 0, -2, 17}, kInicio}),
    NomeDoCaso);

const Contadores kReserva2{10, 2, 8, 5};

INSTANTIATE_TEST_SUITE_P(
    Casos, EstoqueInsumosOs,
    ::testing::Values(
        Caso{"inclui_OS_baixa", {Ins(1, "OS", 1, "2")}, kMenos2, kInicio},
        Caso{"inclui_MA_baixa", {Ins(1, "MA", 1, "2")}, kMenos2, kInicio},
        Caso{"inclui_RS_reserva", {Ins(1, "RS", 1, "2")}, kReserva2, kInicio},
        Caso{"inclui_OC_nada", {Ins(1, "OC", 1, "2")}, kInicio, kInicio},
        Caso{"exclui_OS_devolve", {Ins(1, "OS", 1, "2"), InsDel(1)}, kInicio, kInicio},
        Caso{"exclui_RS_libera", {Ins(1, "RS", 1, "2"), InsDel(1)}, kInicio, kInicio},
        Caso{"exclui_OC_nada", {Ins(1, "OC", 1, "2"), InsDel(1)}, kInicio, kInicio},
        Caso{"reservado_RS_para_OS_baixa", {Ins(1, "RS", 1, "2"), InsSet(1, "CM_TIPO = 'OS'")}, kMenos2, kInicio},
        Caso{"baixado_OS_para_RS_reserva", {Ins(1, "OS", 1, "2"), InsSet(1, "CM_TIPO = 'RS'")}, kReserva2, kInicio},
        Caso{"cancelado_OS_para_OC_devolve", {Ins(1, "OS", 1, "2"), InsSet(1, "CM_TIPO = 'OC'")}, kInicio, kInicio},
        Caso{"reaberto_OC_para_OS_baixa", {Ins(1, "OS", 1, "2"), InsSet(1, "CM_TIPO = 'OC'"), InsSet(1, "CM_TIPO = 'OS'")}, kMenos2, kInicio},
        Caso{"cancelado_RS_para_OC_libera", {Ins(1, "RS", 1, "2"), InsSet(1, "CM_TIPO = 'OC'")}, kInicio, kInicio},
        Caso{"quantidade_OS_2_para_5", {Ins(1, "OS", 1, "2"), InsSet(1, "CM_QTD = 5")}, {5, 0, 5, 10}, kInicio},
        Caso{"quantidade_RS_2_para_5", {Ins(1, "RS", 1, "2"), InsSet(1, "CM_QTD = 5")}, {10, 5, 5, 5}, kInicio},
        Caso{"troca_de_produto_OS", {Ins(1, "OS", 1, "2"), InsSet(1, "CM_COD_EST = 2")}, kInicio, kMenos2},
        Caso{"troca_de_produto_RS", {Ins(1, "RS", 1, "2"), InsSet(1, "CM_COD_EST = 2")}, kInicio, kReserva2},
        Caso{"troca_de_produto_quantidade_e_tipo", {Ins(1, "RS", 1, "2"), InsSet(1, "CM_COD_EST = 2, CM_QTD = 3, CM_TIPO = 'OS'")},
             kInicio, {7, 0, 7, 8}},
        Caso{"produto_menos_1_nada", {Ins(1, "OS", -1, "2"), Ins(2, "RS", -1, "2"), InsSet(1, "CM_QTD = 4"), InsDel(2)}, kInicio, kInicio},
        Caso{"quantidade_nula_nada", {Ins(1, "RS", 1, "NULL"), InsSet(1, "CM_TIPO = 'OS'"), InsDel(1)}, kInicio, kInicio},
        Caso{"outra_coluna_nao_move", {Ins(1, "RS", 1, "2"), InsSet(1, "CM_VAL_UNIT = 12, CM_VAL_TOT = 24")}, kReserva2, kInicio},
        Caso{"linhas_de_tipos_diferentes_somam",
             {Ins(1, "OS", 1, "2"), Ins(2, "RS", 1, "3"), Ins(3, "OC", 1, "4"), Ins(4, "RS", 2, "1")}, {8, 3, 5, 7}, {10, 1, 9, 5}}),
    NomeDoCaso);

// The consumables a service line lays out from its service's list take the line's kind, so an
// order's service moves stock through them and a budget's does not until it becomes an order.
// Service 10 uses 2 of product 1 and a loose item per unit.
class EstoqueInsumosDoServico : public EstoqueOs, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        EstoqueOs::SetUp();
        b.Sql(s("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_VAL_SV) VALUES (10, 'TROCA DE OLEO', 50)"));
        b.Sql(s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_COD_EST, CM_QTD, CM_UNID, CM_DESCRICAO) "
                "VALUES (1, 10, 1, 2, 'LT', 'OLEO 1')"));
        b.Sql(s("INSERT INTO TAB_INSUMO_SV (CM_COD_INSUMO_SV, CM_COD_SV, CM_COD_EST, CM_QTD, CM_UNID, CM_DESCRICAO) "
                "VALUES (2, 10, -1, 1, 'UN', 'ESTOPA')"));
    }
};

TEST_P(EstoqueInsumosDoServico, ContadoresSeguemAsLinhas) { Roda(*this, GetParam()); }

std::string Svc(int cod, const char* tip, const char* qtd)
{
    return "INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_TIP, CM_COD_SV, CM_QTD_SV, CM_VAL_SVS, CM_TER_CRO) VALUES ("
        + std::to_string(cod) + ", 1, '" + tip + "', 10, " + qtd + ", 50, 'N')";
}
std::string SvcSet(int cod, const char* set) { return "UPDATE TAB_SVC_OS SET " + std::string(set) + " WHERE CM_COD_SOS = " + std::to_string(cod); }

const Contadores kMenos4{6, 0, 6, 9};

INSTANTIATE_TEST_SUITE_P(
    Casos, EstoqueInsumosDoServico,
    ::testing::Values(
        Caso{"servico_da_OS_baixa", {Svc(1, "OS", "1")}, {8, 0, 8, 7}, kInicio},
        Caso{"quantidade_do_servico_refaz_a_baixa", {Svc(1, "OS", "1"), SvcSet(1, "CM_QTD_SV = 2")}, kMenos4, kInicio},
        Caso{"servico_excluido_devolve", {Svc(1, "OS", "2"), "DELETE FROM TAB_SVC_OS WHERE CM_COD_SOS = 1"}, kInicio, kInicio},
        Caso{"servico_do_orcamento_nada", {Svc(1, "OC", "2")}, kInicio, kInicio},
        Caso{"orcamento_vira_OS_baixa", {Svc(1, "OC", "2"), SvcSet(1, "CM_TIP = 'OS'")}, kMenos4, kInicio},
        Caso{"servico_terceirizado_nada", {Svc(1, "OS", "2"), SvcSet(1, "CM_TER_CRO = 'S'")}, kInicio, kInicio},
        Caso{"consumo_manual_fica", {Svc(1, "OS", "1"), Ins(50, "OS", 2, "1"), SvcSet(1, "CM_QTD_SV = 2")}, kMenos4, {9, 0, 9, 6}}),
    NomeDoCaso);

// A reservation applied by an update derives the available quantity from on hand minus
// reserved, so a product whose available count had drifted is put right by it.
TEST_F(EstoqueOs, ReservaAlteradaAcertaODisponivel)
{
    b.Sql(s("UPDATE TAB_CAD_PROD SET CM_QTD_DSP = 3 WHERE CM_COD_EST = 1"));
    b.Sql(QString::fromStdString(Ins(1, "RS", 1, "2")));
    EXPECT_EQ(contadores(1), (Contadores{10, 2, 1, 5}));
    b.Sql(QString::fromStdString(InsSet(1, "CM_QTD = 4")));
    EXPECT_EQ(contadores(1), (Contadores{10, 4, 6, 5}));
}

// The counters move inside the statement that writes the line: a line the engine refuses
// (here a key already used) moves nothing.
TEST_F(EstoqueOs, LinhaRecusadaNaoMove)
{
    b.Sql(QString::fromStdString(Pec(1, "OS", 1, "2")));
    EXPECT_ANY_THROW(b.Sql(QString::fromStdString(Pec(1, "OS", 1, "3"))));
    b.Sql(QString::fromStdString(Ins(1, "RS", 2, "2")));
    EXPECT_ANY_THROW(b.Sql(QString::fromStdString(Ins(1, "OS", 2, "4"))));
    EXPECT_EQ(contadores(1), kMenos2);
    EXPECT_EQ(contadores(2), kReserva2);
}

// A product stored without counters still counts the line: a null counter is taken as 0
// instead of swallowing the move and staying null.
TEST_F(EstoqueOs, ContadoresNulosContamComoZero)
{
    b.Sql(QString::fromStdString(Pec(1, "OS", 3, "2")));
    EXPECT_EQ(contadores(3), (Contadores{-2, 0, -2, 2}));
    b.Sql(QString::fromStdString(PecDel(1)));
    EXPECT_EQ(contadores(3), (Contadores{0, 0, 0, 0}));
}

// Saving an order rewrites every line (number, plate, exit date, net value); a change that
// leaves kind, quantity and product alone does not write the product row, so other stations
// working on the same product are not blocked by it.
TEST_F(EstoqueOs, AlteracaoSemEfeitoNaoGravaOProduto)
{
    b.Sql(QString::fromStdString(Pec(1, "OS", 1, "2")));
    const QString versao = s("SELECT RDB$RECORD_VERSION FROM TAB_CAD_PROD WHERE CM_COD_EST = 1");
    const QVariant antes = b.Valor(versao);
    b.Sql(QString::fromStdString(PecSet(1, "CM_NUM_OS = 5, CM_SAI_OS = CURRENT_DATE, CM_VAL_LIQ = 17, CM_TIP = 'OS'")));
    EXPECT_EQ(b.Valor(versao), antes);
    b.Sql(QString::fromStdString(PecSet(1, "CM_QTD_POS = 3")));
    EXPECT_NE(b.Valor(versao), antes);
}

// Deleting a product unlinks its order lines (CM_COD_EST -1) from inside the product's own
// delete; the line triggers then give the quantity back to the row being deleted, which must
// not stop the delete.
TEST_F(EstoqueOs, ExcluirProdutoComLinhaDeOs)
{
    b.Sql(QString::fromStdString(Pec(1, "OS", 1, "2")));
    b.Sql(s("DELETE FROM TAB_CAD_PROD WHERE CM_COD_EST = 1"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAD_PROD WHERE CM_COD_EST = 1")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_EST FROM TAB_PEC_OS WHERE CM_COD_POS = 1")).toInt(), -1);
    b.Sql(QString::fromStdString(PecSet(1, "CM_QTD_POS = 4")));
    b.Sql(QString::fromStdString(PecDel(1)));
    EXPECT_EQ(contadores(2), kInicio);
}

} // namespace
