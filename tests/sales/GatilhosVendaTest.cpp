// The rules the database keeps on a counter sale: the status gives its lines' and supplies' kind
// and so the product's five counters, an invoiced sale keeps its status, a sale stays a sale,
// a sale holding stock is never deleted, a deleted line takes its stock-room requests, and the
// generators start past what a database already holds.
#include "core/Utf8.h"
#include "support/Ambiente.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TContadoresGatilhosVenda {
    double ent, sai, est, rsv, dsp;
    bool operator==(const TContadoresGatilhosVenda&) const = default;
};

void PrintTo(const TContadoresGatilhosVenda& c, std::ostream* os)
{
    *os << "{ent " << c.ent << ", sai " << c.sai << ", est " << c.est << ", rsv " << c.rsv << ", dsp " << c.dsp << "}";
}

// Product 1 starts with 15 entered, 5 taken out, 10 on hand. The open sale 1 holds a line of 2
// and a supply of 1 of it, both reserved.
class GatilhosVenda : public ::testing::Test {
public:
    TTesteBanco b;

    void SetUp() override
    {
        b.Sql(s("INSERT INTO TAB_CAD_PROD (CM_COD_EST, CM_DES_PROD, CM_STA_TUS, CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, "
                "CM_QTD_RSV, CM_QTD_DSP) VALUES (1, 'OLEO', 'AT', 15, 5, 10, 0, 10)"));
        b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_DAT_VND) "
                "VALUES (1, 41, 'VENDA', 'EM ABERTO', TIMESTAMP '2026-03-11 09:30:00')"));
        b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_QTD_ITE, CM_VAL_UNI, CM_TIP) "
                "VALUES (1, 1, 1, 2, 10, 'RS')"));
        b.Sql(s("INSERT INTO TAB_INSUMO_VND (CM_COD_INSUMO_VND, CM_COD_VND, CM_COD_EST, CM_QTD, CM_VAL_UNIT, CM_TIPO) "
                "VALUES (1, 1, 1, 1, 4, 'RS')"));
    }

    TContadoresGatilhosVenda contadores()
    {
        const QVariantMap l = b.Linha(s("SELECT CM_ENT_EST, CM_SAI_EST, CM_QTD_EST, CM_QTD_RSV, CM_QTD_DSP "
                                        "FROM TAB_CAD_PROD WHERE CM_COD_EST = 1"));
        return {l.value(s("CM_ENT_EST")).toDouble(), l.value(s("CM_SAI_EST")).toDouble(), l.value(s("CM_QTD_EST")).toDouble(),
                l.value(s("CM_QTD_RSV")).toDouble(), l.value(s("CM_QTD_DSP")).toDouble()};
    }
    QString status() { return b.Valor(s("SELECT CM_STA_TUS FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toString(); }
    void fatura(const char* tipo)
    {
        b.Sql(s("INSERT INTO TAB_FATURA (CM_COD_FATURA, CM_STA_TUS, CM_TIPO_FATURA) VALUES (7, 'EM', ?)"),
              {tipo ? QVariant(s(tipo)) : QVariant()});
        b.Sql(s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_VND) "
                "VALUES (1, 7, 'VENDA', 1)"));
    }
};

const TContadoresGatilhosVenda kReservadoGatilhosVenda{15, 5, 10, 3, 7};
const TContadoresGatilhosVenda kSaiuGatilhosVenda{15, 8, 7, 0, 7};
const TContadoresGatilhosVenda kInicioGatilhosVenda{15, 5, 10, 0, 10};

struct TCasoStatusGatilhosVenda {
    const char* nome;
    const char* tipoDoc; // CM_TIPO of the row
    const char* statusAntes; // set first, when not null
    const char* status;
    const char* tipoLinhas;
    bool dataSaida; // the lines' output date is the sale's
    TContadoresGatilhosVenda contadores;
};

void PrintTo(const TCasoStatusGatilhosVenda& c, std::ostream* os) { *os << c.nome; }

class StatusVenda : public GatilhosVenda, public ::testing::WithParamInterface<TCasoStatusGatilhosVenda> {};

TEST_P(StatusVenda, ReescreveOTipoDasLinhasEInsumos)
{
    const TCasoStatusGatilhosVenda& c = GetParam();
    if (c.tipoDoc)
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_TIPO = ? WHERE CM_COD_VND = 1"), {s(c.tipoDoc)});
    if (c.statusAntes)
        b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = 1"), {s(c.statusAntes)});
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = 1"), {s(c.status)});
    const QVariantMap item = b.Linha(s("SELECT CM_TIP, CM_DAT_SAI FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 1"));
    EXPECT_EQ(item.value(s("CM_TIP")).toString(), s(c.tipoLinhas));
    EXPECT_EQ(b.Valor(s("SELECT CM_TIPO FROM TAB_INSUMO_VND WHERE CM_COD_INSUMO_VND = 1")).toString(), s(c.tipoLinhas));
    if (c.dataSaida)
        EXPECT_EQ(item.value(s("CM_DAT_SAI")).toDateTime(), QDateTime(QDate(2026, 3, 11), QTime(9, 30)));
    EXPECT_EQ(contadores(), c.contadores);
}

INSTANTIATE_TEST_SUITE_P(
    Status, StatusVenda,
    ::testing::Values(TCasoStatusGatilhosVenda{"em_aberto", nullptr, "CAIXA", "EM ABERTO", "RS", false, kReservadoGatilhosVenda},
                      TCasoStatusGatilhosVenda{"caixa", nullptr, nullptr, "CAIXA", "VD", true, kSaiuGatilhosVenda},
                      TCasoStatusGatilhosVenda{"carteira", nullptr, nullptr, "CARTEIRA", "VD", true, kSaiuGatilhosVenda},
                      TCasoStatusGatilhosVenda{"faturada", nullptr, nullptr, "FATURADA", "VD", true, kSaiuGatilhosVenda},
                      TCasoStatusGatilhosVenda{"quitada", nullptr, nullptr, "QUITADA", "VD", true, kSaiuGatilhosVenda},
                      TCasoStatusGatilhosVenda{"cancelada", nullptr, nullptr, "CANCELADA", "OC", false, kInicioGatilhosVenda},
                      // A correction leaves the lines as they were, reserved or taken out.
                      TCasoStatusGatilhosVenda{"corrigindo_aberta", nullptr, nullptr, "CORRIGINDO", "RS", false, kReservadoGatilhosVenda},
                      TCasoStatusGatilhosVenda{"corrigindo_caixa", nullptr, "CAIXA", "CORRIGINDO", "VD", true, kSaiuGatilhosVenda},
                      // The short forms the invoice triggers write are stored in full.
                      TCasoStatusGatilhosVenda{"curta_caix", nullptr, nullptr, "CAIX", "VD", true, kSaiuGatilhosVenda}),
    [](const ::testing::TestParamInfo<TCasoStatusGatilhosVenda>& i) { return std::string(i.param.nome); });

TEST_F(GatilhosVenda, OrcamentoAbertoNaoReservaEVendaContinuaVenda)
{
    // A row born a quote holds nothing while open; a sale stays a sale.
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_TIPO, CM_STA_TUS) VALUES (2, ?, 'EM ABERTO')"), {s("ORÇAMENTO")});
    b.Sql(s("INSERT INTO TAB_ITE_VND (CM_COD_ITE_VND, CM_COD_VND, CM_COD_EST, CM_QTD_ITE, CM_TIP) VALUES (2, 2, 1, 4, 'OC')"));
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_OBS_VND = 'X' WHERE CM_COD_VND = 2"));
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 2")).toString(), s("OC"));
    EXPECT_EQ(contadores(), kReservadoGatilhosVenda);

    b.Sql(s("UPDATE TAB_VND_BAL SET CM_TIPO = ? WHERE CM_COD_VND = 1"), {s("ORÇAMENTO")});
    EXPECT_EQ(b.Valor(s("SELECT CM_TIPO FROM TAB_VND_BAL WHERE CM_COD_VND = 1")).toString(), s("VENDA"));
    // The quote converted into a sale becomes one and reserves.
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_TIPO = 'VENDA' WHERE CM_COD_VND = 2"));
    EXPECT_EQ(b.Valor(s("SELECT CM_TIP FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 2")).toString(), s("RS"));
}

struct TCasoFaturaGatilhosVenda {
    const char* nome;
    const char* tipoFatura; // null: a column left empty, read as "NORMAL"
    const char* novo;
    const char* esperado;
};

class FaturaVenda : public GatilhosVenda, public ::testing::WithParamInterface<TCasoFaturaGatilhosVenda> {};

TEST_P(FaturaVenda, StatusDeVendaFaturadaSoVoltaPelasFormasCurtas)
{
    const TCasoFaturaGatilhosVenda& c = GetParam();
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'FATURADA' WHERE CM_COD_VND = 1"));
    fatura(c.tipoFatura);
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = ? WHERE CM_COD_VND = 1"), {s(c.novo)});
    EXPECT_EQ(status(), s(c.esperado));
}

INSTANTIATE_TEST_SUITE_P(Fatura, FaturaVenda,
                         ::testing::Values(TCasoFaturaGatilhosVenda{"normal_aberto", "NORMAL", "EM ABERTO", "FATURADA"},
                                           TCasoFaturaGatilhosVenda{"vazia_caixa", nullptr, "CAIXA", "FATURADA"},
                                           TCasoFaturaGatilhosVenda{"normal_carteira", "NORMAL", "CARTEIRA", "FATURADA"},
                                           TCasoFaturaGatilhosVenda{"normal_quitada", "NORMAL", "QUITADA", "QUITADA"},
                                           TCasoFaturaGatilhosVenda{"normal_curta_aberto", "NORMAL", "ABERTO", "EM ABERTO"},
                                           TCasoFaturaGatilhosVenda{"normal_curta_cart", "NORMAL", "CART", "CARTEIRA"},
                                           TCasoFaturaGatilhosVenda{"sinal_aberto", "SINAL", "EM ABERTO", "EM ABERTO"},
                                           TCasoFaturaGatilhosVenda{"sinal_carteira", "SINAL", "CARTEIRA", "CARTEIRA"}),
                         [](const ::testing::TestParamInfo<TCasoFaturaGatilhosVenda>& i) { return std::string(i.param.nome); });

TEST_F(GatilhosVenda, VendaComEstoqueNaoSeApaga)
{
    auto apaga = [&] { b.Sql(s("DELETE FROM TAB_VND_BAL WHERE CM_COD_VND = 1")); };
    b.Sql(s("INSERT INTO TAB_COMISSOES (CM_COD_CMS, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO) VALUES (1, -1, 1, 1, 'GERV')"));
    try {
        apaga();
        FAIL() << "apagou uma venda com itens";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Nao e possivel excluir uma venda com itens"), std::string::npos) << e.what();
    }
    // With the lines gone, the supply still holds its reservation.
    b.Sql(s("DELETE FROM TAB_ITE_VND WHERE CM_COD_VND = 1"));
    EXPECT_ANY_THROW(apaga());
    EXPECT_EQ(contadores(), (TContadoresGatilhosVenda{15, 5, 10, 1, 9}));
    b.Sql(s("DELETE FROM TAB_INSUMO_VND WHERE CM_COD_VND = 1"));
    apaga();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_VND_BAL")).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_COMISSOES")).toInt(), 0);
    EXPECT_EQ(contadores(), kInicioGatilhosVenda);
}

TEST_F(GatilhosVenda, VendaCanceladaSeApaga)
{
    // Lines of kind "OC" hold no stock, so they do not stop the delete.
    b.Sql(s("UPDATE TAB_VND_BAL SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_VND = 1"));
    b.Sql(s("DELETE FROM TAB_VND_BAL WHERE CM_COD_VND = 1"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_VND_BAL")).toInt(), 0);
}

TEST_F(GatilhosVenda, LinhaApagadaLevaSuasSolicitacoes)
{
    for (int k : {1, 2})
        b.Sql(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_TIP_ORIG) "
                "VALUES (?, -1, 1, 1, ?, 'VENDA')"),
              {k, k == 1 ? s("SOLICITADO") : s("ENTREGUE")});
    // Another sale's request for a line of the same key stays.
    b.Sql(s("INSERT INTO TAB_SOLI_ESTOQUE (CM_COD_SOLI_ESTOQUE, CM_COD_OS, CM_COD_VND, CM_COD_PK, CM_TIPO, CM_TIP_ORIG) "
            "VALUES (3, -1, 2, 1, 'SOLICITADO', 'VENDA')"));
    b.Sql(s("DELETE FROM TAB_ITE_VND WHERE CM_COD_ITE_VND = 1"));
    EXPECT_EQ(b.Valor(s("SELECT LIST(CM_COD_SOLI_ESTOQUE) FROM TAB_SOLI_ESTOQUE")).toString(), s("3"));
}

TEST(GeradoresVenda, NumerosSeguemDepoisDoQueOBancoTem)
{
    TTesteBanco b;
    // A new database starts its keys and both number series at 1 or after.
    EXPECT_GE(b.dm->GeraSequence(QString(), s("GEN_COD_VND")), 1);
    const int venda = b.dm->GeraSequence(QString(), s("GEN_NUM_VND"));
    const int orc = b.dm->GeraSequence(QString(), s("GEN_NUM_ORC"));
    EXPECT_GE(venda, 1);
    EXPECT_GE(orc, 1);
    EXPECT_EQ(b.dm->GeraSequence(QString(), s("GEN_NUM_VND")), venda + 1);
    EXPECT_EQ(b.dm->GeraSequence(QString(), s("GEN_NUM_ORC")), orc + 1);
}

// A database that already holds sales (and lacks a column of the sale row): the scripts run again
// keep every row, add what is missing and start the key and both number series past what it holds.
TEST(GeradoresVenda, BancoComVendasContinuaDepoisDelas)
{
    TTesteBanco b;
    b.Sql(s("ALTER TABLE TAB_VND_BAL DROP CM_OBS_INT"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS, CM_NOM_CLI) VALUES (500, 300, 'VENDA', 'QUITADA', 'ANA')"));
    b.Sql(s("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_NUM_ORC, CM_TIPO, CM_STA_TUS) VALUES (501, 40, ?, 'EM ABERTO')"), {s("ORÇAMENTO")});
    for (int script : {1200, 1202})
        b.Sql(s("DELETE FROM TAB_VER_SCRIPT WHERE CM_NUM_SCR = ?"), {script});
    ASSERT_TRUE(b.dm->ExecutaScriptsPendentes()) << b.msg.Textos().join(s("\n")).toStdString();
    EXPECT_EQ(b.Valor(s("SELECT CM_NOM_CLI FROM TAB_VND_BAL WHERE CM_COD_VND = 500")).toString(), s("ANA"));
    EXPECT_TRUE(b.Valor(s("SELECT CM_OBS_INT FROM TAB_VND_BAL WHERE CM_COD_VND = 500")).isNull());
    EXPECT_GT(b.dm->GeraSequence(QString(), s("GEN_COD_VND")), 501);
    EXPECT_EQ(b.dm->GeraSequence(QString(), s("GEN_NUM_VND")), 301);
    EXPECT_EQ(b.dm->GeraSequence(QString(), s("GEN_NUM_ORC")), 41);
}

} // namespace
